// Menus and common dialogs answered by the script, shell and help calls
// recorded, and script files of actions.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "plat/sysroot.h"
#include "ui_fixture.h"
#include "win/commdlg.h"
#include "win/htmlhelp.h"
#include "win/shellapi.h"
#include "win/wingdi.h"

namespace {

// Checks the parts of the interface that would normally need a user or another program: popup
// menus, common dialogs, shell and help calls, and the text form of the scripts. The tests queue
// actions, make the ordinary Windows call, which takes its answer from the queue, and then read
// the result or the record of calls. An empty queue stands for a user who dismisses the menu or
// dialog. The last test feeds script text to the parser and checks the actions it yields.
class OutsideTest : public pcltest::UiTest {};

TEST_F(OutsideTest, PopupMenusTakeTheScriptsPick) {
  HMENU menu = CreatePopupMenu();
  HMENU sub = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, 100, u"&Edit...");
  AppendMenuW(menu, MF_STRING | MF_GRAYED, 101, u"&Delete");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(sub, MF_STRING, 200, u"Copy");
  AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"More");
  EXPECT_EQ(4, GetMenuItemCount(menu));
  EXPECT_EQ(static_cast<UINT>(MF_GRAYED), GetMenuState(menu, 101, MF_BYCOMMAND) & MF_GRAYED);
  HWND owner = Parent();
  // Each call below takes one pick. The refused one for the greyed item is used up as well, or the
  // third call would not reach "copy".
  plat::ui::PushActions({plat::ui::MenuCommand(100), plat::ui::MenuCommand(101), plat::ui::MenuText(u"copy")});
  EXPECT_EQ(100, TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner, nullptr));
  EXPECT_EQ(0, TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner, nullptr)) << "a greyed item is not picked";
  // Without TPM_RETURNCMD the result only tells success, and the chosen command goes to the owner
  // as WM_COMMAND. The text matches without case and is found in the submenu.
  EXPECT_TRUE(TrackPopupMenu(menu, 0, 0, 0, 0, owner, nullptr));
  MSG m;
  ASSERT_TRUE(PeekMessageW(&m, owner, WM_COMMAND, WM_COMMAND, PM_REMOVE)) << "the pick is posted";
  EXPECT_EQ(200, LOWORD(m.wParam));
  EXPECT_EQ(0, TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner, nullptr)) << "an empty script dismisses it";
  auto calls = plat::ui::DialogCalls();
  // The dismissed menu is recorded too, which makes four.
  ASSERT_EQ(4u, calls.size());
  EXPECT_TRUE(calls[0].accepted);
  EXPECT_FALSE(calls[1].accepted);
  EXPECT_EQ(u"Copy", calls[2].title);
  EXPECT_TRUE(DestroyMenu(menu));
  EXPECT_FALSE(IsMenu(sub)) << "submenus go with their menu";
}

TEST_F(OutsideTest, MenusComeFromCompiledResources) {
  HMODULE module = pcltest::CompileModule(root_, R"(
MENU 300
  POPUP "Stamp"
    MENUITEM "&New" 301
    MENUITEM SEPARATOR
    MENUITEM "&Remove" 302 GRAYED
  END
END
)");
  HMENU bar = LoadMenuW(module, MAKEINTRESOURCEW(300));
  ASSERT_NE(nullptr, bar);
  HMENU popup = GetSubMenu(bar, 0);
  ASSERT_NE(nullptr, popup);
  // The separator counts as an item.
  EXPECT_EQ(3, GetMenuItemCount(popup));
  EXPECT_EQ(301u, GetMenuItemID(popup, 0));
  WCHAR buf[16];
  GetMenuStringW(popup, 302, buf, 16, MF_BYCOMMAND);
  EXPECT_EQ(std::u16string(u"&Remove"), buf);
  EXPECT_TRUE(GetMenuState(popup, 302, MF_BYCOMMAND) & MF_GRAYED);
  // An unknown menu ID gives null.
  EXPECT_EQ(nullptr, LoadMenuW(module, MAKEINTRESOURCEW(999)));
  DestroyMenu(bar);
}

TEST_F(OutsideTest, FileDialogsTakeScriptedNamesTheyWouldAccept) {
  std::string host = plat::ToHostPath(u"C:\\stamp.bmp");
  // The temporary stream is closed at the end of the statement, so the file exists before the
  // dialog checks for it.
  std::ofstream(host) << "x";
  WCHAR file[MAX_PATH] = {};
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.lpstrFile = file;
  ofn.nMaxFile = MAX_PATH;
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
  // The missing file is refused under OFN_FILEMUSTEXIST and the dialog stays open, so a single
  // call uses both answers.
  plat::ui::PushActions({plat::ui::FileAnswer(u"C:\\missing.bmp"), plat::ui::FileAnswer(u"C:\\stamp.bmp")});
  ASSERT_TRUE(GetOpenFileNameW(&ofn));
  EXPECT_EQ(std::u16string(u"C:\\stamp.bmp"), file);
  // Both offsets count characters from the start: "C:\" is 3 long, and "stamp." adds 6, which puts
  // the extension at 9.
  EXPECT_EQ(3, ofn.nFileOffset);
  EXPECT_EQ(9, ofn.nFileExtension);
  auto played = plat::ui::PlayedActions();
  ASSERT_EQ(2u, played.size());
  EXPECT_FALSE(played[0].done) << "a file that does not exist is refused";
  // Save: an existing file asks first; "No" keeps the dialog, the next answer is taken.
  plat::ui::PushMessageBoxAnswer(IDNO);
  ofn.Flags = OFN_OVERWRITEPROMPT;
  // The "No" to the overwrite question keeps the dialog open, and the cancel answer then closes
  // it.
  plat::ui::PushActions({plat::ui::FileAnswer(u"C:\\stamp.bmp"), plat::ui::CancelAnswer()});
  EXPECT_FALSE(GetSaveFileNameW(&ofn));
  // Zero tells a cancelled dialog from a failed one, as both return false.
  EXPECT_EQ(0u, CommDlgExtendedError());
  // Four characters cannot hold the path of 12 and its terminator, so even an existing file ends
  // in an error.
  ofn.nMaxFile = 4;
  plat::ui::PushAction(plat::ui::FileAnswer(u"C:\\stamp.bmp"));
  EXPECT_FALSE(GetOpenFileNameW(&ofn));
  EXPECT_EQ(static_cast<DWORD>(FNERR_BUFFERTOOSMALL), CommDlgExtendedError());
}

TEST_F(OutsideTest, ColourAndFontDialogsTakeScriptedAnswers) {
  CHOOSECOLORW cc{};
  cc.lStructSize = sizeof cc;
  plat::ui::PushAction(plat::ui::ColorAnswer(RGB(10, 20, 30)));
  ASSERT_TRUE(ChooseColorW(&cc));
  EXPECT_EQ(static_cast<DWORD>(RGB(10, 20, 30)), cc.rgbResult);
  EXPECT_FALSE(ChooseColorW(&cc)) << "no answer: Cancel";
  LOGFONTW lf{};
  CHOOSEFONTW cf{};
  cf.lStructSize = sizeof cf;
  cf.lpLogFont = &lf;
  plat::ui::PushAction(plat::ui::FontAnswer(u"DejaVu Sans", 12, 700, true));
  ASSERT_TRUE(ChooseFontW(&cf));
  EXPECT_EQ(std::u16string(u"DejaVu Sans"), lf.lfFaceName);
  // 12 points at 96 dots per inch are 12 * 96 / 72 = 16 pixels; the minus sign marks a character
  // height.
  EXPECT_EQ(-16, lf.lfHeight);
  EXPECT_EQ(700, lf.lfWeight);
  // The point size is given in tenths, so 12 points read as 120.
  EXPECT_EQ(120, cf.iPointSize);
}

// A font chooser's hook: told the chooser's window and the program's data
// at the start, it asks that window for the picked font at OK and keeps
// the chooser open by answering non-zero; the font is given back only once
// the hook lets it pass.
struct HookLog {
  std::vector<LONG> heights;
  LPARAM data = 0;
};
UINT_PTR RefuseSmallFonts(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // The hook has no other place for its state: lCustData is seen only at the start, so it is
    // kept in the window's user data for the later messages.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<const CHOOSEFONTW*>(lParam)->lCustData);
    return 0;
  }
  // Zero lets a message pass, so every message but OK goes on as usual.
  if (message != WM_COMMAND || LOWORD(wParam) != IDOK) return 0;
  auto* log = reinterpret_cast<HookLog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  LOGFONTW picked{};
  SendMessageW(window, WM_CHOOSEFONT_GETLOGFONT, 0, reinterpret_cast<LPARAM>(&picked));
  log->heights.push_back(picked.lfHeight);
  // Heights are negative, so a smaller font has the greater value: -7 is above -10 and is refused,
  // -32 passes.
  return picked.lfHeight > -10 ? 1 : 0;
}

TEST_F(OutsideTest, AFontChoosersHookCanKeepItOpen) {
  HookLog log;
  LOGFONTW lf{};
  lf.lfHeight = -40;
  CHOOSEFONTW cf{};
  cf.lStructSize = sizeof cf;
  cf.lpLogFont = &lf;
  cf.Flags = CF_ENABLEHOOK | CF_INITTOLOGFONTSTRUCT;
  cf.lpfnHook = RefuseSmallFonts;
  cf.lCustData = reinterpret_cast<LPARAM>(&log);
  plat::ui::PushActions({plat::ui::FontAnswer(u"Small", 5, 0, false), plat::ui::FontAnswer(u"Large", 24, 0, false)});
  ASSERT_TRUE(ChooseFontW(&cf));
  // 5 points are 5 * 96 / 72 = 6.67, rounded to 7 pixels, and 24 points are 32. Two entries show
  // that the hook was asked again after its refusal.
  EXPECT_EQ(log.heights, (std::vector<LONG>{-7, -32}));
  EXPECT_EQ(std::u16string(u"Large"), lf.lfFaceName);
  EXPECT_EQ(-32, lf.lfHeight);

  // Refused and then no answer: Cancel, and the font as it was.
  log.heights.clear();
  plat::ui::PushAction(plat::ui::FontAnswer(u"Small", 5, 0, false));
  EXPECT_FALSE(ChooseFontW(&cf));
  // The hook ran once and refused, and with no further answer the chooser ends without touching
  // lf.
  EXPECT_EQ(log.heights, (std::vector<LONG>{-7}));
  EXPECT_EQ(std::u16string(u"Large"), lf.lfFaceName);
}

TEST_F(OutsideTest, ShellAndHelpCallsAreRecordedNotRun) {
  HINSTANCE r = ShellExecuteW(nullptr, u"open", u"http://printer.local/", nullptr, nullptr, SW_SHOW);
  // ShellExecuteW reports success by a value above 32; SE_ERR_NOASSOC below is one of the error
  // values under it.
  EXPECT_GT(reinterpret_cast<INT_PTR>(r), 32);
  plat::ui::PushShellAnswer(SE_ERR_NOASSOC);
  EXPECT_EQ(SE_ERR_NOASSOC, reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, nullptr, u"x.xyz", nullptr, nullptr, 1)));
  auto shell = plat::ui::ShellCalls();
  ASSERT_EQ(2u, shell.size());
  EXPECT_EQ(u"open", shell[0].verb);
  EXPECT_EQ(u"http://printer.local/", shell[0].file);
  EXPECT_NE(nullptr, HtmlHelpW(nullptr, u"C:\\help.chm", HH_HELP_CONTEXT, 1234));
  // Closing all help windows returns null because there is no window to give, but the call is
  // recorded like the first.
  EXPECT_EQ(nullptr, HtmlHelpW(nullptr, nullptr, HH_CLOSE_ALL, 0));
  auto help = plat::ui::HelpCalls();
  ASSERT_EQ(2u, help.size());
  EXPECT_EQ(1234u, help[0].data);
}

TEST_F(OutsideTest, ScriptFilesReadIntoActions) {
  std::vector<plat::ui::Action> actions;
  std::string error;
  ASSERT_TRUE(plat::ui::ParseScript(
      "# a comment\n"
      "tab \"Paper\"\n"
      "pick 1007 \"A4\"\n"
      "pick 1007 2\n"
      "check 1001\n"
      "uncheck 1001\n"
      "type 1002 \"12\"\n"
      "key RETURN\n"
      "wait 250\n"
      "color 0a141e\n"
      "ok\n"
      "dblclick 1010 2\n"
      "dblclick 1011\n",
      &actions, &error))
      << error;
  // Thirteen lines give twelve actions, as the comment line yields none.
  ASSERT_EQ(12u, actions.size());
  EXPECT_EQ(plat::ui::ActionKind::kChooseTab, actions[0].kind);
  EXPECT_EQ(u"Paper", actions[0].text);
  // A quoted argument picks by text and a bare number by index, which the next check shows.
  EXPECT_EQ(plat::ui::ActionKind::kPickText, actions[1].kind);
  EXPECT_EQ(2, actions[2].index);
  EXPECT_EQ(0, actions[4].index);
  EXPECT_EQ(static_cast<UINT>(VK_RETURN), actions[6].key);
  EXPECT_EQ(250u, actions[7].ms);
  // The digits are hexadecimal with red first: 0a, 14 and 1e are 10, 20 and 30.
  EXPECT_EQ(static_cast<DWORD>(RGB(10, 20, 30)), actions[8].color);
  EXPECT_EQ(IDOK, actions[9].id);
  EXPECT_EQ(plat::ui::ActionKind::kDoubleClick, actions[10].kind);
  EXPECT_EQ(1010, actions[10].id);
  EXPECT_EQ(2, actions[10].index);
  // Without a row in the line the index is -1, which keeps it apart from row 0.
  EXPECT_EQ(-1, actions[11].index);
  EXPECT_EQ(0u, actions[2].keysHeld);
  // Keys held on a pick, in any case and order.
  const struct {
    const char* line;
    UINT held;
  } held[] = {{"pick 4530 1 ctrl\n", MK_CONTROL},
              {"pick 4530 \"Row\" SHIFT\n", MK_SHIFT},
              {"pick 4530 1 shift+ctrl\n", MK_CONTROL | MK_SHIFT}};
  for (const auto& h : held) {
    std::vector<plat::ui::Action> one;
    ASSERT_TRUE(plat::ui::ParseScript(h.line, &one, &error)) << error;
    ASSERT_EQ(1u, one.size());
    EXPECT_EQ(h.held, one[0].keysHeld) << h.line;
  }
  // Numbers beyond an int are refused, not cut to their low bits
  // (4294967297 would be control 1); so are lines no script has.
  const std::string bads[] = {"click\n", "type 5 unquoted\n", "pick x 1\n", "key NOSUCHKEY\n", "fly 3\n",
                              "type 1 \"open\n", "click 4294967297\n", "click 0x100000001\n",
                              "check 1001 4294967296\n", "pick 1007 -4294967295\n", "tab 99999999999999999999\n",
                              "wait 4294967296\n", "scroll 1 2147483648\n", "dblclick 1 x\n", "font \"Arial\" 4294967308\n",
                              "pick 1 2 alt\n", "pick 1 2 ctrl+ctrl\n", "pick 1 2 ctrl+\n",
                              "pick 1 2 \"ctrl\"\n", "pick 1 2 ctrl shift\n",
                              "type 1 \"" + std::string(70000, 'x') + "\"\n", std::string("click 1\0", 8) + "\n"};
  for (const std::string& bad : bads) {
    std::vector<plat::ui::Action> none;
    // Only the first 40 characters are shown, since one of the lines holds 70000.
    EXPECT_FALSE(plat::ui::ParseScript(bad, &none, &error)) << bad.substr(0, 40);
    EXPECT_TRUE(none.empty());
    // The message starts with the number of the refused line, and each text here has just one.
    EXPECT_EQ("1: ", error.substr(0, 3)) << error;
  }
}

}  // namespace
