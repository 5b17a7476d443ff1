// File buttons: the dialog set up from the button's record, the chosen
// name checked against its limits and rules and stored, and what the
// button reports.
#include <gtest/gtest.h>

#include <string>

#include "core/value_access.h"
#include "framework_fixture.h"
#include "ui/framework/command_actions.h"
#include "ui/framework/file_actions.h"
#include "win/file.h"
#include "win/heap.h"

namespace {

namespace ui = plat::ui;

// Drives file buttons on a one-row page over the sample printer, with the user's answers scripted
// beforehand. The first test sends the command through UI_CommandAction and then reads the stored
// texts, the context's mode and result, and the reported features. The second calls
// UI_PrepareFileDialog directly and inspects the record it fills, and the last expands folder
// placeholders without a page. The cases of the first test share one context, one settings record
// and one script, so the loop restores the settings before an action and clears the result and the
// script after it.
constexpr uint16_t kNameFeature = 1830;
constexpr uint16_t kPathFeature = 1821;
constexpr uint16_t kFolderFeature = 1829;

int32_t g_checks = 0;
// Returning 0 refuses the name. It shows no message box itself, which is why its case expects
// none, and the counter proves that the check was reached.
int32_t RefuseAll(UI_HANDLER_CTX*, LPCWSTR, int32_t, int32_t) {
  ++g_checks;
  return 0;
}

FILE_ACTION_DATA BaseData() {
  FILE_ACTION_DATA data = {};
  data.filterNameId = UI_NO_ID;
  data.initialFolderId = UI_NO_ID;
  data.titleId = UI_NO_ID;
  data.dialogFlags = 0;
  data.defaultExtId = UI_NO_ID;
  data.folderFeature = kFolderFeature;
  data.fileNameFeature = kNameFeature;
  // With the extension cut, "overlay" has 7 characters and just fits, while "overlays" has 8 and
  // is refused. The limits count only when the matching UI_FILE_LIMIT flag is set.
  data.maxName = 7;
  data.maxFolder = 100;
  data.maxPath = 200;
  data.lengthMessageId = 4716;
  data.nameFeature = kNameFeature;
  data.pathFeature = kPathFeature;
  return data;
}

class FileActionTest : public fwtest::SamplePageTest {
 protected:
  // The context is set up last because it takes the window handles that MakeSamplePage creates.
  void SetUp() override {
    MakeSamplePage(rows_, 1);
    UI_CtxInit(&context_, window_, frame_, fwtest::kGroup, WM_COMMAND, UI_WND_PAGE);
  }
  void TearDown() override {
    // The list of changed ids belongs to the context and is released here, as the fixture's own
    // teardown knows nothing of this context.
    if (context_.changedIds != nullptr) GlobalFree(context_.changedIds);
    SamplePageTest::TearDown();
  }
  // A failed read gives "?", so it cannot be mistaken for a text that is merely unset, which gives
  // an empty string.
  std::u16string Text(uint16_t id) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    if (DM_GetValue(id, record_->current.devmode, record_->current.second, &type, &length, &slot) != 0) return u"?";
    return slot.p != nullptr ? static_cast<LPCWSTR>(slot.p) : u"";
  }
  std::vector<uint16_t> Reported() const {
    std::vector<uint16_t> out;
    // The list ends with a zero id; a null list means that nothing was reported.
    for (const uint16_t* id = context_.changedIds; id != nullptr && *id != 0; ++id) out.push_back(*id);
    return out;
  }
  const CTRL_DESC rows_[1] = {{1475, 0, nullptr, 6, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr}};
  UI_HANDLER_CTX context_ = {};
};

TEST_F(FileActionTest, TheChosenNameIsCheckedThenStored) {
  struct Case {
    const char* what;
    uint8_t flags;
    bool refusingCheck;
    // A refusal asks the user again, so a case with a refused name needs a further answer: either
    // one that fits or the cancelling "".
    std::vector<std::u16string> answers;  // the user's choices in turn; "" cancels
    uint32_t mode;                        // what the dialog answered
    std::u16string name, path;            // what is stored
    size_t boxes;
  };
  const Case cases[] = {
      {"a name that fits once its extension is cut", UI_FILE_LIMIT_NAME | UI_FILE_CUT_EXTENSION, false,
       {u"C:\\Forms\\overlay.frm"}, 1, u"overlay", u"C:\\Forms\\overlay.frm", 0},
      {"the same name counted with its extension", UI_FILE_LIMIT_NAME, false, {u"C:\\Forms\\overlay.frm", u""}, 2,
       u"", u"", 1},
      {"a refused name, then one that fits", UI_FILE_LIMIT_NAME | UI_FILE_CUT_EXTENSION, false,
       {u"C:\\Forms\\overlays.frm", u"C:\\Forms\\logo.frm"}, 1, u"logo", u"C:\\Forms\\logo.frm", 1},
      {"a folder path over its bytes", UI_FILE_LIMIT_FOLDER | UI_FILE_CUT_EXTENSION, false,
       {u"C:\\" + std::u16string(120, u'f') + u"\\a.frm", u""}, 2, u"", u"", 1},
      {"a page's own check refuses without a word", 0, true, {u"C:\\Forms\\a.frm", u""}, 2, u"", u"", 0},
      {"cancelled at once", 0, false, {u""}, 2, u"", u"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Brings back the defaults kept in saved. Otherwise the "overlay" stored by the first case
    // would still be there in the second, which expects an empty name.
    UI_SettingsCopy(&record_->current, &record_->saved);
    FILE_ACTION_DATA data = BaseData();
    data.flags = c.flags;
    data.check = c.refusingCheck ? RefuseAll : nullptr;
    const UI_COMMAND_ACTION action = {UI_ACTION_OPEN_FILE, &data};
    // The answers must be queued before the command runs, since the dialog takes them while
    // UI_CommandAction is still at work.
    for (const auto& answer : c.answers) ui::PushAction(ui::FileAnswer(answer));
    g_checks = 0;
    EXPECT_EQ(0, UI_CommandAction(&context_, WM_COMMAND, 1475, 0, &rows_[0], &action));
    EXPECT_EQ(c.mode, UI_CtxGetMode(&context_));
    EXPECT_EQ(c.name, Text(kNameFeature));
    // Cutting the extension affects the name alone: the path keeps it, as in "overlay" beside
    // "C:\Forms\overlay.frm".
    EXPECT_EQ(c.path, Text(kPathFeature));
    EXPECT_EQ(c.boxes, ui::MessageBoxCalls().size());
    if (c.refusingCheck) {
      EXPECT_EQ(1, g_checks);
    }
    // A name taken reports exactly the folder and name features; a cancel
    // reports nothing.
    EXPECT_EQ(c.mode == 1 ? std::vector<uint16_t>({kFolderFeature, kNameFeature}) : std::vector<uint16_t>(),
              Reported());
    EXPECT_EQ(c.mode == 1 ? 1 : 0, UI_CtxGetResult(&context_));
    // The context outlives the case, so its result goes back to 0; the cancelled case after a
    // successful one expects 0 and no reported ids.
    UI_CtxSetResult(&context_, 0, nullptr, nullptr);
    // Also restarts the message box count: the second and third cases each expect exactly one box.
    ui::ResetScript();
  }
}

TEST_F(FileActionTest, TheDialogStartsInTheStoredFolderOrTheExpandedDefault) {
  FILE_ACTION_DATA data = BaseData();
  const UI_COMMAND_ACTION action = {UI_ACTION_SAVE_FILE, &data};
  UI_FILE_DIALOG_REC record;
  // No stored folder: the shared documents folder.
  data.folderDefaultFeature = UI_FOLDER_SHARED_DOCUMENTS;
  // Feature 0 means that no setting holds a folder, which leaves the default chosen above to
  // decide.
  data.folderFeature = 0;
  ASSERT_EQ(1, UI_PrepareFileDialog(window_, &context_, &data, &action, &record));
  ASSERT_NE(nullptr, record.ofn.lpstrInitialDir);
  // Only a part is compared, because the front of the path depends on where the test's system root
  // lies.
  EXPECT_NE(std::u16string::npos, std::u16string(record.ofn.lpstrInitialDir).find(u"PCL Printer Driver"));
  EXPECT_EQ(static_cast<DWORD>(sizeof(OPENFILENAMEW)), record.ofn.lStructSize);
  // -1 asks for the framework's default flags instead of being passed on as a flag value.
  data.dialogFlags = -1;
  ASSERT_EQ(1, UI_PrepareFileDialog(window_, &context_, &data, &action, &record));
  EXPECT_EQ(static_cast<DWORD>(UI_FILE_DEFAULT_FLAGS), record.ofn.Flags);
}

TEST(FolderPlaceholderTest, KnownNamesExpandAndEndTheText) {
  pcltest::ScopedSysRoot root;
  WCHAR system[MAX_PATH] = {};
  ASSERT_NE(0u, GetSystemDirectoryW(system, MAX_PATH));
  const std::u16string sys = system;
  struct Case {
    const char16_t* text;
    int ok;
    std::u16string result;
  };
  // Text before a placeholder is kept and text after it is dropped: "X:%DRIVER%" keeps its "X:",
  // while "%SYSTEM%\ignored" ends at the system folder. An unknown name, an empty one or a missing
  // closing percent sign fails and leaves no text.
  const Case cases[] = {
      {u"%ICM%", 1, sys + u"\\Spool\\Drivers\\Color"},
      {u"%SYSTEM%\\ignored", 1, sys},
      {u"X:%DRIVER%", 1, u"X:" + sys + u"\\Spool\\Drivers\\x64\\3"},
      {u"C:\\Plain", 1, u"C:\\Plain"},
      {u"%TEMP%", 0, u""},
      {u"%%", 0, u""},
      {u"%ICM", 0, u""},
  };
  for (const Case& c : cases) {
    LPWSTR out = nullptr;
    // The label takes three characters because the shortest text, "%%", has just two and its
    // terminator; a longer prefix would read past its end.
    EXPECT_EQ(c.ok, UI_ExpandFolderPlaceholder(c.text, &out)) << std::string(c.text, c.text + 3);
    EXPECT_EQ(c.result, out != nullptr ? std::u16string(out) : u"");
    // An expanded text belongs to the caller and is released with GlobalFree.
    if (out != nullptr) GlobalFree(out);
  }
}

}  // namespace
