// Every page of the driver's sheets and of the special-pages library's
// sheets, and the dialogs the document sheet's buttons open, looked at as
// the user sees them: a button's caption is drawn whole within the
// button, a label's lines within its height, no two labelled controls
// cover each other, and every control shown lies within its page.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/install.h"
#include "host/prefs.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "sysroot_fixture.h"
#include "win/wingdi.h"
#include "win/winuser.h"

namespace {

std::string Narrow(const std::u16string& s) { return plat::WideToUtf8(s); }

std::u16string TextOf(HWND h) {
  WCHAR text[512] = {};
  GetWindowTextW(h, text, 512);
  return text;
}

// The room the control's own font draws `text` in, as the control draws
// it (an ampersand marks a key and takes no room): on one line, or broken
// into lines `width` wide.
SIZE TextExtent(HWND control, const std::u16string& text, int width = 0) {
  HDC dc = GetDC(control);
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  HGDIOBJ old = font != nullptr ? SelectObject(dc, font) : nullptr;
  RECT r{0, 0, width, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
            DT_CALCRECT | DT_LEFT | (width > 0 ? DT_WORDBREAK : DT_SINGLELINE));
  if (old != nullptr) SelectObject(dc, old);
  ReleaseDC(control, dc);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

struct Look {
  std::string where;                   // the sheet and page
  std::vector<std::string>* problems;  // what the user sees cut or off its place
};

BOOL CALLBACK LookAtControl(HWND h, LPARAM data) {
  auto* look = reinterpret_cast<Look*>(data);
  if (!IsWindowVisible(h)) return TRUE;
  WCHAR cls[64] = {};
  GetClassNameW(h, cls, 64);
  const std::u16string kind = cls;
  const std::u16string text = TextOf(h);
  const std::string name = look->where + ": control " + std::to_string(GetDlgCtrlID(h)) + " \"" + Narrow(text) + "\"";
  RECT client{};
  GetClientRect(h, &client);
  const int width = client.right - client.left;
  // Within its parent's client area (a control partly outside is cut by
  // the page's edge).
  RECT box{};
  GetWindowRect(h, &box);
  HWND parent = GetParent(h);
  RECT area{};
  GetClientRect(parent, &area);
  POINT corners[2] = {{box.left, box.top}, {box.right, box.bottom}};
  MapWindowPoints(nullptr, parent, corners, 2);
  if (width > 0 && (corners[0].x < area.left || corners[0].y < area.top || corners[1].x > area.right ||
                    corners[1].y > area.bottom)) {
    look->problems->push_back(name + " lies outside its page");
  }
  // A label breaks its text into lines: the lines must fit its height.
  if (kind == u"Static" && !text.empty() && width > 0) {
    const LONG align = GetWindowLongW(h, GWL_STYLE) & SS_TYPEMASK;
    const SIZE lines = TextExtent(h, text, width);
    if ((align == SS_LEFT || align == SS_CENTER || align == SS_RIGHT) && lines.cy > client.bottom - client.top + 1) {
      look->problems->push_back(name + " needs " + std::to_string(lines.cy) + " pixels of height, has " +
                                std::to_string(client.bottom - client.top));
    }
  }
  if (kind != u"Button" || text.empty()) return TRUE;
  const DWORD style = static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE));
  if ((style & BS_MULTILINE) != 0 || (style & (BS_ICON | BS_BITMAP)) != 0) return TRUE;
  const DWORD type = style & BS_TYPEMASK;
  int room = width;
  if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
    room = width - 4;  // the raised face's edges
  } else if (type == BS_GROUPBOX) {
    room = width - 12;
  } else if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE ||
             type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
    room = width - 17;  // the box and the gap before the text
  } else {
    return TRUE;
  }
  const int needed = TextExtent(h, text).cx;
  if (needed > room) {
    look->problems->push_back(name + " needs " + std::to_string(needed) + " pixels, has " + std::to_string(room));
  }
  return TRUE;
}

// A label or button with a text of its own: two of them on one window
// must not cover each other (a group box frames others and is left out).
bool Labelled(HWND h) {
  if (!IsWindowVisible(h) || TextOf(h).empty()) return false;
  WCHAR cls[64] = {};
  GetClassNameW(h, cls, 64);
  const std::u16string kind = cls;
  if (kind == u"Static") return true;
  return kind == u"Button" && (static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)) & BS_TYPEMASK) != BS_GROUPBOX;
}

void LookAtOverlaps(HWND window, const std::string& where, std::vector<std::string>* problems) {
  std::vector<HWND> labelled;
  for (HWND h = GetWindow(window, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
    if (Labelled(h)) labelled.push_back(h);
  }
  for (size_t i = 0; i < labelled.size(); ++i) {
    for (size_t j = i + 1; j < labelled.size(); ++j) {
      RECT a{}, b{}, both{};
      GetWindowRect(labelled[i], &a);
      GetWindowRect(labelled[j], &b);
      // Neighbours that share an edge of a pixel or two (list headers
      // drawn joined) cover nothing of each other's text.
      if (!IntersectRect(&both, &a, &b) || both.right - both.left <= 2) continue;
      problems->push_back(where + ": \"" + Narrow(TextOf(labelled[i])) + "\" (" +
                          std::to_string(GetDlgCtrlID(labelled[i])) + ") and \"" + Narrow(TextOf(labelled[j])) +
                          "\" (" + std::to_string(GetDlgCtrlID(labelled[j])) + ") cover each other");
    }
  }
}

// A look at the page or dialog the script is on.
plat::ui::Action LookAtPage(const std::string& where, std::vector<std::string>* problems) {
  return plat::ui::Look([where, problems](HWND page) {
    Look look{where, problems};
    EnumChildWindows(page, LookAtControl, reinterpret_cast<LPARAM>(&look));
    LookAtOverlaps(page, where, problems);
  });
}

class CaptionsFitTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
  }
  void TearDown() override { plat::ui::ResetScript(); }
  // Looks at pages 0 .. pages-1 of the sheet the next run opens, then
  // closes it.
  static void LookAtPages(const std::string& sheet, int pages, std::vector<std::string>* problems) {
    for (int page = 0; page < pages; ++page) {
      if (page > 0) plat::ui::PushAction(plat::ui::ChooseTab(page));
      plat::ui::PushAction(LookAtPage(sheet + " page " + std::to_string(page + 1), problems));
    }
  }
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
  }
};

// Each sheet runs with the looks queued and is closed at once; the script
// lines it could not play come back.
std::vector<std::string> RunDriverSheet(bool device, const char* script = "close\n") {
  host::PrefsRequest request;
  request.deviceSheet = device;
  request.script = script;
  host::PrefsResult result;
  std::string error;
  EXPECT_TRUE(host::RunPrefs(request, &result, &error)) << error;
  return result.notes;
}

std::vector<std::string> RunSpecialPagesSheet(host::SpecialPagesView view, const char* script = "close\n") {
  host::SpecialPagesRequest request;
  request.view = view;
  request.script = script;
  host::SpecialPagesResult result;
  std::string error;
  EXPECT_TRUE(host::RunSpecialPagesPrefs(request, &result, &error)) << error;
  return result.notes;
}

TEST_F(CaptionsFitTest, EveryPageOfTheSheetsShowsEveryCaptionWhole) {
  const struct {
    const char* name;
    int pages;
    std::function<std::vector<std::string>()> run;
  } sheets[] = {
      {"document settings", 5, [] { return RunDriverSheet(false); }},
      {"device settings", 2, [] { return RunDriverSheet(true); }},
      {"special-pages document settings", 12, [] { return RunSpecialPagesSheet(host::SpecialPagesView::kDocument); }},
      {"special-pages device settings", 6, [] { return RunSpecialPagesSheet(host::SpecialPagesView::kDevice); }},
  };
  for (const auto& sheet : sheets) {
    std::vector<std::string> problems;
    LookAtPages(sheet.name, sheet.pages, &problems);
    const std::vector<std::string> notes = sheet.run();
    EXPECT_TRUE(notes.empty()) << sheet.name << ": " << notes.front();
    EXPECT_TRUE(problems.empty()) << Joined(problems);
  }
}

// The dialogs the sheets' buttons open, as the user opens them.
TEST_F(CaptionsFitTest, TheDialogsTheButtonsOpenShowEveryCaptionWhole) {
  enum Sheet { kDocument, kDevice, kSpecialDocument, kSpecialDevice };
  const struct {
    Sheet sheet;
    int tab;
    int button;
    const char* dialog;
  } dialogs[] = {
      {kDocument, 0, 3855, "paper"},
      {kDocument, 0, 1355, "favorite save"},
      {kDocument, 0, 1356, "favorites edit"},
      {kDocument, 0, 1004, "output options"},
      {kDocument, 0, 1003, "paper feed"},
      {kDocument, 1, 1505, "layout"},
      {kDocument, 1, 1660, "paper margins"},
      {kDocument, 1, 1206, "finishing position"},
      {kDocument, 1, 2786, "binding and folding"},
      {kDocument, 2, 2450, "colour profiles"},
      {kDocument, 3, 1358, "new text stamp"},
      {kDocument, 3, 1357, "new image stamp"},
      {kDocument, 3, 1547, "stamp options"},
      {kDocument, 4, 3313, "tab margin shift"},
      {kDocument, 4, 3311, "settings code"},
      {kDocument, 4, 3312, "about"},
      {kDevice, 0, 3519, "font substitution"},
      {kDevice, 0, 1065, "paper sizes"},
      {kSpecialDocument, 5, 7016, "booklet creation"},
      {kSpecialDocument, 5, 7020, "secure print"},
      {kSpecialDocument, 6, 9024, "header and footer"},
      {kSpecialDocument, 6, 9025, "image settings"},
      {kSpecialDocument, 6, 9026, "toner density"},
      {kSpecialDocument, 6, 9027, "margin shift"},
      {kSpecialDocument, 9, 7501, "trimming"},
      {kSpecialDocument, 9, 7502, "separator sheets"},
      {kSpecialDocument, 9, 7503, "transparency separators"},
      {kSpecialDocument, 10, 9501, "paper selection"},
      {kSpecialDocument, 10, 9502, "special-pages tab margin shift"},
      {kSpecialDocument, 10, 9503, "folding"},
      {kSpecialDocument, 10, 9504, "print position"},
      {kSpecialDocument, 10, 9505, "booklet finishing"},
      {kSpecialDocument, 10, 9506, "form"},
      {kSpecialDocument, 10, 9507, "form overlay"},
      {kSpecialDocument, 10, 9508, "font size"},
      {kSpecialDocument, 10, 9509, "mailbox"},
      {kSpecialDocument, 10, 9510, "e-mail notice"},
      {kSpecialDocument, 10, 9511, "colour correction"},
      {kSpecialDevice, 4, 7581, "accounting"},
      {kSpecialDevice, 4, 7582, "user details"},
      {kSpecialDevice, 5, 9701, "installable options"},
      {kSpecialDevice, 5, 9702, "printer communication"},
  };
  std::vector<std::string> problems;
  for (const auto& d : dialogs) {
    if (d.tab > 0) plat::ui::PushAction(plat::ui::ChooseTab(d.tab));
    plat::ui::PushAction(plat::ui::Click(d.button));
    plat::ui::PushAction(LookAtPage(std::string(d.dialog) + " dialog", &problems));
    // The dialog's Cancel (OK where it has only that), then the sheet's.
    const char* script = "close\nok\nclose\n";
    if (d.sheet == kSpecialDocument || d.sheet == kSpecialDevice) {
      RunSpecialPagesSheet(d.sheet == kSpecialDocument ? host::SpecialPagesView::kDocument
                                                       : host::SpecialPagesView::kDevice,
                           script);
    } else {
      RunDriverSheet(d.sheet == kDevice, script);
    }
    plat::ui::ResetScript();
  }
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

}  // namespace
