// The shell's items and the Explorer-style file dialog objects: made
// through the component calls, answered by the script like the classic
// dialogs, the chosen file handed back as an item.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "plat/sysroot.h"
#include "ui_fixture.h"
#include "win/error.h"
#include "win/module.h"
#include "win/shell_items.h"

namespace {

// Makes shell items and file dialogs through the component calls, lets the script answer the
// dialogs, and checks the items they hand back, the recorded calls and the error codes. The
// helpers return objects whose one reference belongs to the test, which releases it. Answers are
// pushed before Show, because Show uses them up and returns when the dialog has ended. Out
// pointers are often preset to 1, so that a failing call is seen to clear them.
class ShellDialogsTest : public pcltest::UiTest {
 protected:
  // The save dialog is asked for by its own interface and returned as the IFileDialog it derives
  // from. On failure the pointer stays null, so callers check it before use.
  IFileDialog* Make(bool save) {
    IFileDialog* dialog = nullptr;
    EXPECT_EQ(S_OK, CoCreateInstance(save ? CLSID_FileSaveDialog : CLSID_FileOpenDialog, nullptr,
                                     CLSCTX_INPROC_SERVER, save ? IID_IFileSaveDialog : IID_IFileDialog,
                                     reinterpret_cast<void**>(&dialog)));
    return dialog;
  }
  static std::u16string Name(IShellItem* item, SIGDN kind) {
    LPWSTR text = nullptr;
    // A failure becomes a text of its own, so the comparison in the test shows it.
    if (FAILED(item->GetDisplayName(kind, &text))) return u"(failed)";
    std::u16string answer = text;
    // The text was allocated for the caller, so it is copied first and then freed.
    CoTaskMemFree(text);
    return answer;
  }
  IShellItem* Item(const char16_t* path) {
    IShellItem* item = nullptr;
    EXPECT_EQ(S_OK, plat::ui::CreateShellItem(path, IID_IShellItem, reinterpret_cast<void**>(&item))) << plat::WideToUtf8(path);
    return item;
  }
};

TEST_F(ShellDialogsTest, ItemsNameExistingPathsOnly) {
  // Makes both C:\Stamps and the folder Old in it.
  std::filesystem::create_directories(plat::ToHostPath(u"C:\\Stamps\\Old"));
  // A full path that does not exist is "not found", while a relative or empty one is a bad
  // argument, whether or not a folder of that name exists.
  const struct {
    const char16_t* path;
    HRESULT made;
  } cases[] = {
      {u"C:\\Stamps\\", S_OK},
      {u"C:\\", S_OK},
      {u"C:\\Nothing\\", HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
      {u"Stamps", E_INVALIDARG},
      {u"", E_INVALIDARG},
  };
  for (const auto& c : cases) {
    void* item = reinterpret_cast<void*>(1);
    EXPECT_EQ(c.made, plat::ui::CreateShellItem(c.path, IID_IShellItem, &item)) << plat::WideToUtf8(c.path);
    if (c.made != S_OK) {
      EXPECT_EQ(nullptr, item);
    } else if (item) {
      static_cast<IShellItem*>(item)->Release();
    }
  }
  IShellItem* old = Item(u"C:\\Stamps\\Old\\");
  ASSERT_NE(nullptr, old);
  // The closing backslash given to Item is dropped for a folder; the root of the drive, further
  // down, keeps its own.
  EXPECT_EQ(u"C:\\Stamps\\Old", Name(old, SIGDN_FILESYSPATH));
  EXPECT_EQ(u"Old", Name(old, SIGDN_NORMALDISPLAY));
  IShellItem* parent = nullptr;
  ASSERT_EQ(S_OK, old->GetParent(&parent));
  EXPECT_EQ(u"C:\\Stamps", Name(parent, SIGDN_FILESYSPATH));
  IShellItem* root = nullptr;
  ASSERT_EQ(S_OK, parent->GetParent(&root));
  EXPECT_EQ(u"C:\\", Name(root, SIGDN_FILESYSPATH));
  IShellItem* none = reinterpret_cast<IShellItem*>(1);
  // The root is the end of the chain: it has no parent, and the out pointer is cleared.
  EXPECT_EQ(E_FAIL, root->GetParent(&none));
  EXPECT_EQ(nullptr, none);
  void* dialog = nullptr;
  EXPECT_EQ(E_NOINTERFACE, old->QueryInterface(IID_IFileDialog, &dialog));
  // Each GetParent gave a reference of its own, so every item is released by itself.
  root->Release();
  parent->Release();
  old->Release();
}

TEST_F(ShellDialogsTest, TheShellLibraryHandsOutTheItems) {
  // Loaded by its name beside the programs, as the file dialogs' users do.
  HMODULE shell = LoadLibraryExW(u"Shell32.dll", nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  ASSERT_NE(nullptr, shell);
  auto create = reinterpret_cast<PFN_SHCreateItemFromParsingName>(
      reinterpret_cast<void*>(GetProcAddress(shell, "SHCreateItemFromParsingName")));
  ASSERT_NE(nullptr, create);
  IShellItem* item = nullptr;
  ASSERT_EQ(S_OK, create(u"C:\\", nullptr, IID_IShellItem, reinterpret_cast<void**>(&item)));
  FreeLibrary(shell);
  // The item outlives the library: it is the layer's own.
  EXPECT_EQ(u"C:\\", Name(item, SIGDN_FILESYSPATH));
  item->Release();
}

TEST_F(ShellDialogsTest, DialogsTakeWhatTheClassicOnesWouldAndRecordWhatTheyWereGiven) {
  // The dialog takes a file that exists, so one letter of content will do.
  std::ofstream(plat::ToHostPath(u"C:\\stamp.bmp")) << "x";
  IFileDialog* open = Make(false);
  ASSERT_NE(nullptr, open);
  DWORD options = 0;
  open->GetOptions(&options);
  EXPECT_EQ(static_cast<DWORD>(FOS_PATHMUSTEXIST | FOS_FILEMUSTEXIST | FOS_NOCHANGEDIR), options);
  const COMDLG_FILTERSPEC types[] = {{u"Bitmap", u"*.bmp"}, {u"All files", u"*.*"}};
  EXPECT_EQ(S_OK, open->SetFileTypes(2, types));
  EXPECT_EQ(E_UNEXPECTED, open->SetFileTypes(2, types)) << "the list is set once";
  IShellItem* folder = Item(u"C:\\");
  EXPECT_EQ(S_OK, open->SetFolder(folder));
  // The test gives up its reference before Show, so the dialog has to keep the folder by itself;
  // the recorded folder shows that it did.
  folder->Release();
  open->SetTitle(u"Picture");
  IShellItem* chosen = reinterpret_cast<IShellItem*>(1);
  EXPECT_EQ(E_UNEXPECTED, open->GetResult(&chosen)) << "nothing chosen before Show";
  // A file that is not there is refused, a bare name lies in the folder.
  plat::ui::PushActions({plat::ui::FileAnswer(u"C:\\missing.bmp"), plat::ui::FileAnswer(u"stamp.bmp")});
  // One Show uses both answers: the missing file is refused and the dialog stays open, then
  // "stamp.bmp" is completed with the folder to C:\stamp.bmp.
  ASSERT_EQ(S_OK, open->Show(Parent()));
  ASSERT_EQ(S_OK, open->GetResult(&chosen));
  EXPECT_EQ(u"C:\\stamp.bmp", Name(chosen, SIGDN_FILESYSPATH));
  EXPECT_EQ(u"stamp.bmp", Name(chosen, SIGDN_NORMALDISPLAY));
  chosen->Release();
  auto played = plat::ui::PlayedActions();
  ASSERT_EQ(2u, played.size());
  // The refused answer counts as played but not as done, and the record further down still holds a
  // single dialog.
  EXPECT_FALSE(played[0].done);
  auto calls = plat::ui::DialogCalls();
  ASSERT_EQ(1u, calls.size());
  EXPECT_EQ("open", calls[0].kind);
  EXPECT_EQ("explorer", calls[0].style);
  EXPECT_EQ(u"Picture", calls[0].title);
  EXPECT_EQ(u"C:\\", calls[0].folder);
  ASSERT_EQ(2u, calls[0].filters.size());
  // Each filter is a pair of the shown name and its pattern.
  EXPECT_EQ(u"Bitmap", calls[0].filters[0].first);
  EXPECT_EQ(u"*.*", calls[0].filters[1].second);
  EXPECT_EQ(u"C:\\stamp.bmp", calls[0].answer);
  open->Release();

  // Save: an existing file asks first; a cancel answers ERROR_CANCELLED.
  IFileDialog* save = Make(true);
  ASSERT_NE(nullptr, save);
  // No to the overwrite question leaves the dialog open, so the next action, the cancel, is what
  // ends it.
  plat::ui::PushMessageBoxAnswer(IDNO);
  plat::ui::PushActions({plat::ui::FileAnswer(u"C:\\stamp.bmp"), plat::ui::CancelAnswer()});
  EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_CANCELLED), save->Show(Parent()));
  EXPECT_EQ(E_UNEXPECTED, save->GetResult(&chosen));
  // No title was set on this dialog, so it shows its default.
  EXPECT_EQ(u"Save As", plat::ui::DialogCalls().back().title);
  EXPECT_FALSE(plat::ui::DialogCalls().back().accepted);
  // Without the prompt the same file is taken.
  save->SetOptions(FOS_PATHMUSTEXIST);
  plat::ui::PushAction(plat::ui::FileAnswer(u"C:\\stamp.bmp"));
  // The same object can be shown again after a cancel, and now ends with a file.
  EXPECT_EQ(S_OK, save->Show(Parent()));
  void* asOpen = nullptr;
  EXPECT_EQ(S_OK, save->QueryInterface(IID_IFileDialog, &asOpen));
  // QueryInterface added a reference, which is given back here; the one from Make goes on the next
  // line.
  static_cast<IFileDialog*>(asOpen)->Release();
  save->Release();
  IFileDialog* notSave = Make(false);
  void* asSave = reinterpret_cast<void*>(1);
  EXPECT_EQ(E_NOINTERFACE, notSave->QueryInterface(IID_IFileSaveDialog, &asSave));
  EXPECT_EQ(nullptr, asSave);
  notSave->Release();
}

TEST_F(ShellDialogsTest, ComponentCallsRefuseWhatNoClassOffers) {
  void* object = reinterpret_cast<void*>(1);
  // A non-null outer object asks for aggregation, which is refused before any dialog is made.
  EXPECT_EQ(CLASS_E_NOAGGREGATION,
            CoCreateInstance(CLSID_FileOpenDialog, reinterpret_cast<void*>(8), CLSCTX_INPROC_SERVER, IID_IFileDialog, &object));
  EXPECT_EQ(nullptr, object);
  // The class is known here but does not offer the interface; in the last case an interface's ID
  // stands where a class is wanted, so no class is found.
  EXPECT_EQ(E_NOINTERFACE, CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IShellItem, &object));
  EXPECT_EQ(nullptr, object);
  EXPECT_EQ(REGDB_E_CLASSNOTREG, CoCreateInstance(IID_IShellItem, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object));
}

}  // namespace
