// The library's file dialogs over the scripted user: filters in the order
// of their descriptions at any length, the save dialog's folder made
// before it opens, and the chosen file split into folder and name.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/file_dialogs.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "sysroot_fixture.h"

namespace {

class FileDialogsTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    pcltest::SysRootTest::SetUp();
    plat::ui::ResetScript();
  }
  void TearDown() override { plat::ui::ResetScript(); }
};

TEST_F(FileDialogsTest, FiltersComeInDescriptionOrderWhateverTheirLength) {
  std::map<Qzpf::WString, Qzpf::WString> filters{{u"Text", u"*.txt"}, {u"Bitmap", u"*.bmp"}};
  EXPECT_EQ(Qzpf::FilterText(filters), Qzpf::WString(u"Bitmap\0*.bmp\0Text\0*.txt\0\0", 25));
  // Many long patterns are kept whole, beyond any fixed buffer.
  std::map<Qzpf::WString, Qzpf::WString> many;
  for (int i = 0; i < 40; ++i) many[u"Kind " + plat::Utf8ToWide(std::to_string(i))] = Qzpf::WString(20, u'x');
  EXPECT_GT(Qzpf::FilterText(many).size(), 260u * 3);
}

TEST_F(FileDialogsTest, TheChosenFileIsSplitAndACancelKeepsTheResults) {
  const struct {
    const char* script;
    bool chosen;
    const char16_t* folder;
    const char16_t* name;
  } cases[] = {
      {"file \"C:\\\\Users\\\\me\\\\export.fav\"\n", true, u"C:\\Users\\me\\", u"export.fav"},
      {"cancel\n", false, u"before", u"before"},
  };
  for (const auto& c : cases) {
    std::vector<plat::ui::Action> actions;
    std::string error;
    ASSERT_TRUE(plat::ui::ParseScript(c.script, &actions, &error)) << error;
    plat::ui::PushActions(actions);
    Qzpf::CCommSaveFileDlg dialog;
    dialog.SetTitle(u"Export");
    dialog.AddFilter(u"Favorites", u"*.fav");
    Qzpf::WString folder = u"before", name = u"before";
    EXPECT_EQ(dialog.Show(&folder, &name), c.chosen) << c.script;
    EXPECT_EQ(folder, c.folder) << c.script;
    EXPECT_EQ(name, c.name) << c.script;
    plat::ui::ResetScript();
  }
}

TEST_F(FileDialogsTest, TheSaveDialogMakesItsFolderAndTheOpenDialogFallsBack) {
  const std::u16string folder = plat::ToWinPath(plat::SysRoot()) + u"\\exports\\favorites\\";
  Qzpf::CCommSaveFileDlg save;
  Qzpf::WString prepared = folder;
  EXPECT_TRUE(save.PrepareFolder(&prepared));
  EXPECT_TRUE(std::filesystem::is_directory(plat::ToHostPath(folder)));
  Qzpf::CCommOpenFileDlg open;
  Qzpf::WString missing = folder + u"nothing\\";
  EXPECT_FALSE(open.PrepareFolder(&missing));
  EXPECT_NE(missing, folder + u"nothing\\");
}

}  // namespace
