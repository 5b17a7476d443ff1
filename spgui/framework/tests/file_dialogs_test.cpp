// The library's file dialogs over the scripted user: filters in the order
// of their descriptions at any length, the save dialog's folder made
// before it opens, and the chosen file split into folder and name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/file_dialogs.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "sysroot_fixture.h"
#include "win/commdlg.h"
#include "win/file.h"

namespace {

// Answers are queued and dialog calls recorded outside the test object, so whatever one test
// leaves behind would reach the next. Hence the script is reset on both sides of each test as well
// as between passes within one.
class FileDialogsTest : public pcltest::SysRootTest {
 protected:
  // The base comes first because it sets up the system root from which the tests build their
  // folders.
  void SetUp() override {
    pcltest::SysRootTest::SetUp();
    plat::ui::ResetScript();
  }
  void TearDown() override { plat::ui::ResetScript(); }
};

TEST_F(FileDialogsTest, FiltersComeInDescriptionOrderWhateverTheirLength) {
  std::map<Qzpf::WString, Qzpf::WString> filters{{u"Text", u"*.txt"}, {u"Bitmap", u"*.bmp"}};
  // The length is given because the text has terminators inside, and a constructor without it
  // would stop after "Bitmap". It counts 6+1, 5+1, 4+1 and 5+1 for the four strings and one more
  // for the closing terminator, 25 in all. Bitmap comes before Text because the map sorts its
  // keys.
  EXPECT_EQ(Qzpf::FilterText(filters), Qzpf::WString(u"Bitmap\0*.bmp\0Text\0*.txt\0\0", 25));
  // Many long patterns are kept whole, beyond any fixed buffer.
  std::map<Qzpf::WString, Qzpf::WString> many;
  // Names of 6 or 7 characters, patterns of 20, a terminator after each and one at the end make
  // 1151 characters, well past the 780 asked for below.
  for (int i = 0; i < 40; ++i) many[u"Kind " + plat::Utf8ToWide(std::to_string(i))] = Qzpf::WString(20, u'x');
  EXPECT_GT(Qzpf::FilterText(many).size(), 260u * 3);
}

// Each way of showing the dialog gives the same results for the same
// answers: the Explorer-style objects (what this system shows) and the
// classic dialogs (what a version-5 system shows).
TEST_F(FileDialogsTest, BothStylesSplitTheChosenFileAndACancelKeepsTheResults) {
  const std::u16string root = plat::ToWinPath(plat::SysRoot());
  std::filesystem::create_directories(plat::ToHostPath(root + u"\\Users\\me"));
  // The trailing backslash matters: the chosen folder is expected back with it, so that folder and
  // name can simply be joined.
  const std::u16string folderAnswer = root + u"\\Users\\me\\";
  // A script with no answer left must act like a cancel: the result is false and both strings stay
  // as they were.
  const struct {
    const char* script;
    std::vector<plat::ui::Action> actions;
    bool chosen;
    std::u16string folder, name;
  } cases[] = {
      {"chosen", {plat::ui::FileAnswer(folderAnswer + u"export.fav")}, true, folderAnswer, u"export.fav"},
      {"cancel", {plat::ui::CancelAnswer()}, false, u"before", u"before"},
      {"no answer", {}, false, u"before", u"before"},
  };
  for (const bool explorer : {true, false}) {
    for (const auto& c : cases) {
      plat::ui::PushActions(c.actions);
      // A new dialog for each pass keeps filters and folder of the previous case out of this one.
      Qzpf::CCommSaveFileDlg dialog;
      dialog.SetTitle(u"Export");
      dialog.SetInitialFolder(folderAnswer);
      dialog.AddFilter(u"Favorites", u"*.fav");
      // The marker text tells an untouched result from one that was emptied, which a cancel must
      // not do either.
      Qzpf::WString folder = u"before", name = u"before";
      const bool chosen = explorer ? dialog.Show(&folder, &name) : dialog.ShowClassic(&folder, &name);
      EXPECT_EQ(chosen, c.chosen) << c.script << explorer;
      EXPECT_EQ(folder, c.folder) << c.script << explorer;
      EXPECT_EQ(name, c.name) << c.script << explorer;
      const auto calls = plat::ui::DialogCalls();
      // Exactly one call can be expected only because the reset at the end of each pass also
      // clears the recorded calls.
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].style, explorer ? "explorer" : "classic");
      EXPECT_EQ(calls[0].title, u"Export");
      plat::ui::ResetScript();
    }
  }
}

TEST_F(FileDialogsTest, FiltersReachTheDialogByDescriptionAndTheFolderAsPrepared) {
  const std::u16string root = plat::ToWinPath(plat::SysRoot());
  std::filesystem::create_directories(plat::ToHostPath(root + u"\\Pictures"));
  // The flags below ask for a file that exists, so the one to be chosen is made first.
  std::ofstream(plat::ToHostPath(root + u"\\Pictures\\mark.bmp")) << "BM";
  for (const bool explorer : {true, false}) {
    Qzpf::CCommOpenFileDlg dialog;
    dialog.AddFilter(u"Text", u"*.txt");
    dialog.AddFilter(u"Bitmap", u"*.bmp");
    dialog.AddFilter(u"Text", u"*.text");  // the same description: its pattern is replaced
    dialog.SetInitialFolder(root + u"\\Pictures\\");
    dialog.SetFlags(OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
    plat::ui::PushAction(plat::ui::FileAnswer(root + u"\\Pictures\\mark.bmp"));
    Qzpf::WString folder, name;
    EXPECT_TRUE(explorer ? dialog.Show(&folder, &name) : dialog.ShowClassic(&folder, &name));
    EXPECT_EQ(name, u"mark.bmp");
    const auto calls = plat::ui::DialogCalls();
    ASSERT_EQ(calls.size(), 1u);
    // Text was added first but Bitmap is listed first, and the second pattern for Text has taken
    // the place of the first without adding an entry.
    const std::vector<std::pair<std::u16string, std::u16string>> expected = {{u"Bitmap", u"*.bmp"},
                                                                             {u"Text", u"*.text"}};
    EXPECT_EQ(calls[0].filters, expected) << explorer;
    // Nine characters are the backslash and "Pictures", so the check holds whether or not the
    // dialog was given a trailing backslash.
    EXPECT_EQ(calls[0].folder.substr(0, root.size() + 9), root + u"\\Pictures") << explorer;
    plat::ui::ResetScript();
    // A folder that is not there: the open dialog starts in the current one.
    Qzpf::CCommOpenFileDlg elsewhere;
    elsewhere.SetInitialFolder(root + u"\\Nowhere\\");
    plat::ui::PushAction(plat::ui::CancelAnswer());
    EXPECT_FALSE(explorer ? elsewhere.Show(&folder, &name) : elsewhere.ShowClassic(&folder, &name));
    WCHAR current[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, current);
    ASSERT_EQ(plat::ui::DialogCalls().size(), 1u);
    // Only the drive letter and its colon are compared, so this shows the drive the dialog fell
    // back to and not the exact folder.
    EXPECT_EQ(plat::ui::DialogCalls()[0].folder.substr(0, 2), std::u16string(current).substr(0, 2)) << explorer;
    plat::ui::ResetScript();
  }
}

TEST_F(FileDialogsTest, ASaveDialogMakesItsFolderChainEvenWhenCancelled) {
  const std::u16string root = plat::ToWinPath(plat::SysRoot());
  // None of the three levels exists yet, so making just the last one would fail.
  const std::u16string folder = root + u"\\Exports\\Favorites\\2026\\";
  Qzpf::CCommSaveFileDlg dialog;
  dialog.SetInitialFolder(folder);
  // The order of the two setters counts: a name set after the folder is handed to the dialog as a
  // full path, as checked below, while one set before it stays bare.
  dialog.SetFileName(u"office.kvj");
  plat::ui::PushAction(plat::ui::CancelAnswer());
  Qzpf::WString chosenFolder = u"kept", chosenName = u"kept";
  EXPECT_FALSE(dialog.Show(&chosenFolder, &chosenName));
  EXPECT_TRUE(std::filesystem::is_directory(plat::ToHostPath(folder)));
  EXPECT_EQ(chosenFolder, u"kept");
  EXPECT_EQ(chosenName, u"kept");
  ASSERT_EQ(plat::ui::DialogCalls().size(), 1u);
  EXPECT_EQ(plat::ui::DialogCalls()[0].style, "explorer");
  EXPECT_EQ(plat::ui::DialogCalls()[0].fileName, folder + u"office.kvj");
  // A name given before the folder starts without it.
  Qzpf::CCommSaveFileDlg early;
  early.SetFileName(u"office.kvj");
  early.SetInitialFolder(folder);
  // The same object is shown twice, so the first showing must not put the folder in front of the
  // name for the second.
  for (const bool explorer : {true, false}) {
    plat::ui::ResetScript();
    plat::ui::PushAction(plat::ui::CancelAnswer());
    EXPECT_FALSE(explorer ? early.Show(&chosenFolder, &chosenName) : early.ShowClassic(&chosenFolder, &chosenName));
    ASSERT_EQ(plat::ui::DialogCalls().size(), 1u);
    EXPECT_EQ(plat::ui::DialogCalls()[0].fileName, u"office.kvj") << explorer;
  }
  // A bare name answered lies in the folder the dialog opened in.
  plat::ui::ResetScript();
  // This is the first dialog again, whose folder still holds after its cancelled showing, so a
  // bare answer can be completed from it.
  plat::ui::PushAction(plat::ui::FileAnswer(u"office.kvj"));
  EXPECT_TRUE(dialog.Show(&chosenFolder, &chosenName));
  EXPECT_EQ(chosenFolder + chosenName, folder + u"office.kvj");
}

TEST_F(FileDialogsTest, TheSaveDialogMakesItsFolderAndTheOpenDialogFallsBack) {
  const std::u16string folder = plat::ToWinPath(plat::SysRoot()) + u"\\exports\\favorites\\";
  Qzpf::CCommSaveFileDlg save;
  Qzpf::WString prepared = folder;
  // The folder is passed by pointer because preparing it may replace the text, as the open dialog
  // does below.
  EXPECT_TRUE(save.PrepareFolder(&prepared));
  EXPECT_TRUE(std::filesystem::is_directory(plat::ToHostPath(folder)));
  Qzpf::CCommOpenFileDlg open;
  Qzpf::WString missing = folder + u"nothing\\";
  // The save dialog has just made the parent, so only the last level is missing. The open dialog
  // must not create it: it returns false and puts another folder in the string.
  EXPECT_FALSE(open.PrepareFolder(&missing));
  EXPECT_NE(missing, folder + u"nothing\\");
}

}  // namespace
