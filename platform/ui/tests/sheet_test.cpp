// Property sheets and wizards: which page hears what, in which order, for
// tab changes, Apply, OK and Cancel, pages that refuse, and Back, Next and
// Finish.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui_fixture.h"
#include "win/prsht.h"

namespace {

// Compiles dialog templates, runs property sheets and wizards over them with scripted clicks, and
// compares what the pages were told with an expected list. Several tests share one path: the
// fixture gives each page a record of its name and answers, Run builds the sheet, and PageProc
// logs each notification and answers from that record. Actions are pushed before a modal sheet is
// run, since that call returns after the sheet has closed; when they run out, the sheet ends as
// Cancel. The other tests build their own sheets to look at the frame, nested dialogs, ANSI
// records, focus and record sizes.
const char kScript[] = R"(
DIALOG 201 0 0 200 120
  STYLE WS_CHILD
  CAPTION "Paper"
  AUTOCHECKBOX "&Duplex" 1001 7 7 80 10
END
DIALOG 202 0 0 180 100
  STYLE WS_CHILD
  CAPTION "Finishing"
  EDITTEXT 1002 7 7 80 12
END
DIALOG 204 0 0 120 60
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION
  CAPTION "Sub"
  EDITTEXT 1005 7 7 80 12
  DEFPUSHBUTTON "OK" IDOK 7 30 50 14
END
DIALOG 203 0 0 180 100
  STYLE WS_CHILD
  CAPTION "Third"
  LTEXT "Third" 1003 7 7 80 12
END
)";

// One page's behaviour and the log all pages write to.
struct PageData {
  // Points at a log owned by the test. It and the name stay the first two members, as one test
  // fills them by position with {&log_, "P"}.
  std::vector<std::string>* log;
  std::string name;
  // From here on, the answers PageProc gives to the notification of the same name; the defaults,
  // all zero, let the sheet go on.
  LONG_PTR onKillActive = 0;
  LONG_PTR onApply = PSNRET_NOERROR;
  LONG_PTR onSetActive = 0;
  // Zero moves to the following page; a template ID moves to the page made from that template.
  LONG_PTR onNext = 0;
  LONG_PTR onFinish = 0;
  LONG_PTR onQueryCancel = 0;
};

std::string CodeName(UINT code) {
  switch (code) {
    case PSN_SETACTIVE: return "SETACTIVE";
    case PSN_KILLACTIVE: return "KILLACTIVE";
    case PSN_APPLY: return "APPLY";
    case PSN_RESET: return "RESET";
    case PSN_QUERYCANCEL: return "QUERYCANCEL";
    case PSN_WIZBACK: return "WIZBACK";
    case PSN_WIZNEXT: return "WIZNEXT";
    case PSN_WIZFINISH: return "WIZFINISH";
    case PSN_HELP: return "HELP";
    // A notification that no test expects still gets an entry in the log, and so breaks the
    // comparison.
    default: return "other";
  }
}

// Logs what the page hears and answers from its PageData. The record arrives once, with
// WM_INITDIALOG, and is kept in DWLP_USER for the messages after that.
INT_PTR CALLBACK PageProc(HWND page, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_INITDIALOG) {
    // A page gets its PROPSHEETPAGE record as the lParam here, and the test's own pointer sits one
    // step further, in that record's lParam.
    auto* psp = reinterpret_cast<PROPSHEETPAGEW*>(l);
    SetWindowLongPtrW(page, DWLP_USER, psp->lParam);
    auto* d = reinterpret_cast<PageData*>(psp->lParam);
    d->log->push_back(d->name + " INIT");
    return TRUE;
  }
  auto* d = reinterpret_cast<PageData*>(GetWindowLongPtrW(page, DWLP_USER));
  // Messages can reach a dialog procedure before WM_INITDIALOG, when there is no record to log to.
  if (!d) return FALSE;
  // The high word holds the control's notification code, so messages from an edit, which have
  // other codes, do not count as a click.
  if (m == WM_COMMAND && HIWORD(w) == BN_CLICKED) {
    // Tells the sheet that this page has something to apply.
    PropSheet_Changed(GetParent(page), page);
    d->log->push_back(d->name + " CHANGED");
    return TRUE;
  }
  if (m != WM_NOTIFY) return FALSE;
  auto* n = reinterpret_cast<PSHNOTIFY*>(l);
  std::string entry = d->name + " " + CodeName(n->hdr.code);
  // The lParam of these two tells OK from the rest: pressing OK logs "KILLACTIVE(ok)", while a tab
  // change or Apply logs plain "KILLACTIVE".
  if (n->hdr.code == PSN_APPLY || n->hdr.code == PSN_KILLACTIVE) entry += n->lParam ? "(ok)" : "";
  d->log->push_back(entry);
  LONG_PTR r = 0;
  switch (n->hdr.code) {
    case PSN_SETACTIVE: r = d->onSetActive; break;
    case PSN_KILLACTIVE: r = d->onKillActive; break;
    case PSN_APPLY: r = d->onApply; break;
    case PSN_WIZNEXT: r = d->onNext; break;
    case PSN_WIZFINISH: r = d->onFinish; break;
    case PSN_QUERYCANCEL: r = d->onQueryCancel; break;
    default: break;
  }
  // The return value of a dialog procedure just says that the message was handled; the sheet reads
  // the answer here. It is written for zero too, so that an earlier refusal does not linger.
  SetWindowLongPtrW(page, DWLP_MSGRESULT, r);
  return TRUE;
}

class SheetTest : public pcltest::UiTest {
 protected:
  void SetUp() override {
    module_ = pcltest::CompileModule(root_, kScript);
    for (int i = 0; i < 3; ++i) {
      data_[i].log = &log_;
      // The pages are called A, B and C, in the order of their templates 201, 202 and 203.
      data_[i].name = std::string(1, static_cast<char>('A' + i));
    }
  }
  // Runs a modal sheet over the first pages of data_ and returns what PropertySheetW gave. There
  // can be at most three pages, as data_ has three entries and the templates 201 to 203 follow
  // each other.
  INT_PTR Run(DWORD flags, int pages = 2) {
    std::vector<PROPSHEETPAGEW> psp(static_cast<size_t>(pages));
    for (int i = 0; i < pages; ++i) {
      PROPSHEETPAGEW& p = psp[static_cast<size_t>(i)];
      p = PROPSHEETPAGEW{};
      p.dwSize = PROPSHEETPAGEW_V3_SIZE;  // an older record: the sheet steps by each record's size
      p.hInstance = module_;
      p.pszTemplate = MAKEINTRESOURCEW(201 + i);
      p.pfnDlgProc = PageProc;
      p.lParam = reinterpret_cast<LPARAM>(&data_[i]);
    }
    // Records of 96 bytes laid one after another.
    std::vector<uint8_t> packed(static_cast<size_t>(pages) * PROPSHEETPAGEW_V3_SIZE);
    // Record i starts at byte i * PROPSHEETPAGEW_V3_SIZE and the newer members at its end are left
    // out. A sheet that stepped by its own, larger record would read page B from the wrong place.
    for (int i = 0; i < pages; ++i) memcpy(&packed[static_cast<size_t>(i) * PROPSHEETPAGEW_V3_SIZE], &psp[static_cast<size_t>(i)], PROPSHEETPAGEW_V3_SIZE);
    PROPSHEETHEADERW h{};
    h.dwSize = sizeof h;
    // PSH_PROPSHEETPAGE says that the header points at records and not at page handles.
    h.dwFlags = PSH_PROPSHEETPAGE | flags;
    h.hInstance = module_;
    h.pszCaption = u"Printing Preferences";
    h.nPages = static_cast<UINT>(pages);
    h.ppsp = reinterpret_cast<const PROPSHEETPAGEW*>(packed.data());
    return PropertySheetW(&h);
  }
  HMODULE module_ = nullptr;
  PageData data_[3];
  std::vector<std::string> log_;
};

using V = std::vector<std::string>;

TEST_F(SheetTest, TabChangeThenOkAppliesEveryPageThatWasMade) {
  plat::ui::PushActions({plat::ui::Check(1001), plat::ui::ChooseTab(1), plat::ui::Click(IDOK)});
  EXPECT_EQ(1, Run(0));
  // B is made when its tab is first chosen, so its INIT comes after A has let go. On OK just the
  // current page is asked to let go, and then both pages apply in page order.
  EXPECT_EQ((V{"A INIT", "A SETACTIVE", "A CHANGED", "A KILLACTIVE", "B INIT", "B SETACTIVE", "B KILLACTIVE(ok)",
               "A APPLY(ok)", "B APPLY(ok)"}),
            log_);
}

TEST_F(SheetTest, ApplyKeepsTheSheetOpenAndCancelResetsThePages) {
  plat::ui::PushActions({plat::ui::Check(1001), plat::ui::Click(ID_APPLY_NOW), plat::ui::Click(IDCANCEL)});
  EXPECT_EQ(1, Run(0)) << "a page was applied before Cancel";
  // Apply asks A to let go and to apply, both without "(ok)", and A stays current without a second
  // SETACTIVE. B was not shown, so it has no entry.
  EXPECT_EQ((V{"A INIT", "A SETACTIVE", "A CHANGED", "A KILLACTIVE", "A APPLY", "A QUERYCANCEL", "A RESET"}), log_);
}

TEST_F(SheetTest, AnEmptyScriptCancelsAndPagesNeverShownHearNothing) {
  EXPECT_EQ(0, Run(0));
  EXPECT_EQ((V{"A INIT", "A SETACTIVE", "A QUERYCANCEL", "A RESET"}), log_);
  auto played = plat::ui::PlayedActions();
  ASSERT_EQ(1u, played.size());
  // The one action on record is the Cancel that the empty script supplied.
  EXPECT_FALSE(played[0].fromScript);
  EXPECT_EQ(u"Printing Preferences", played[0].windowTitle);
}

TEST_F(SheetTest, PagesThatRefuseKeepTheSheetWhereItIs) {
  data_[0].onKillActive = TRUE;  // A will not let go
  plat::ui::PushActions({plat::ui::ChooseTab(1), plat::ui::Click(IDOK)});
  EXPECT_EQ(0, Run(0));
  // The tab change and then OK each ask A to let go and are refused, so B is not made and nothing
  // is applied before the empty script cancels.
  EXPECT_EQ((V{"A INIT", "A SETACTIVE", "A KILLACTIVE", "A KILLACTIVE(ok)", "A QUERYCANCEL", "A RESET"}), log_);
  auto played = plat::ui::PlayedActions();
  ASSERT_GE(played.size(), 2u);
  EXPECT_EQ("tab change refused", played[0].effect);
}

TEST_F(SheetTest, AnInvalidApplyShowsThatPageAndTheSheetStays) {
  data_[1].onApply = PSNRET_INVALID;
  // B is visited first because a page that was not made is not asked to apply, and could not
  // refuse.
  plat::ui::PushActions({plat::ui::ChooseTab(1), plat::ui::ChooseTab(0), plat::ui::Click(IDOK)});
  EXPECT_EQ(0, Run(0));
  // OK from A: A and B asked to apply, B refuses and becomes current; the
  // empty script then cancels from B.
  EXPECT_EQ((V{"A INIT", "A SETACTIVE", "A KILLACTIVE", "B INIT", "B SETACTIVE", "B KILLACTIVE", "A SETACTIVE",
               "A KILLACTIVE(ok)", "A APPLY(ok)", "B APPLY(ok)", "A KILLACTIVE", "B SETACTIVE", "B QUERYCANCEL",
               "A RESET", "B RESET"}),
            log_);
}

TEST_F(SheetTest, TheFrameAnswersItsMessages) {
  struct Probe {
    // Questions the frame from inside a page. As a static member it sees nothing of the test's
    // variables and gets its log through the record's lParam.
    static INT_PTR CALLBACK Proc(HWND page, UINT m, WPARAM, LPARAM l) {
      if (m == WM_INITDIALOG) {
        HWND sheet = GetParent(page);
        HWND tab = PropSheet_GetTabControl(sheet);
        auto* d = reinterpret_cast<PageData*>(reinterpret_cast<PROPSHEETPAGEW*>(l)->lParam);
        // The tab control and its entries must be there before the first page is initialised,
        // although the second page is not made yet.
        d->log->push_back(tab && GetDlgCtrlID(tab) == IDC_PS_TABCONTROL ? "tab" : "no tab");
        d->log->push_back(std::to_string(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0)) + " tabs");
        return TRUE;
      }
      if (m == WM_NOTIFY && reinterpret_cast<NMHDR*>(l)->code == PSN_SETACTIVE) {
        // The page being activated is already the sheet's current page.
        HWND current = PropSheet_GetCurrentPageHwnd(GetParent(page));
        // Zero accepts. With -1 the sheet would pass on to another page, whose INITDIALOG would
        // log a second pair of entries and fail the test.
        SetWindowLongPtrW(page, DWLP_MSGRESULT, current == page ? 0 : -1);
        return TRUE;
      }
      return FALSE;
    }
  };
  PageData d{&log_, "P"};
  PROPSHEETPAGEW p{};
  p.dwSize = sizeof p;
  p.hInstance = module_;
  p.pszTemplate = MAKEINTRESOURCEW(201);
  p.pfnDlgProc = Probe::Proc;
  p.lParam = reinterpret_cast<LPARAM>(&d);
  HPROPSHEETPAGE pages[2] = {CreatePropertySheetPageW(&p), nullptr};
  // The same record is used again for the second page with just the template changed, so the first
  // handle must not depend on p any more.
  p.pszTemplate = MAKEINTRESOURCEW(202);
  pages[1] = CreatePropertySheetPageW(&p);
  PROPSHEETHEADERW h{};
  h.dwSize = sizeof h;
  h.hInstance = module_;
  h.pszCaption = u"Probe";
  h.nPages = 2;
  // Without PSH_PROPSHEETPAGE in the flags the header is read as a list of handles.
  h.phpage = pages;
  EXPECT_EQ(0, PropertySheetW(&h));
  EXPECT_EQ((V{"tab", "2 tabs"}), log_);
}

// Tabs that do not fit one row wrap into rows that fill the sheet's
// width, the chosen tab's row next to the pages; the frame grows by the
// rows, so a page has the room it has under a single row.
TEST_F(SheetTest, TabsThatDoNotFitWrapIntoRowsAndThePagesKeepTheirRoom) {
  // What one look at an open sheet found. The tops of the tabs are in the tab control's own
  // coordinates, tabBottom and okTop in screen coordinates, so the two groups are not compared
  // with each other.
  struct Seen {
    int rows = 0;
    bool inside = true;
    LONG chosenTop = 0, lowestTop = 0, pageHeight = 0, tabBottom = 0, okTop = 0;
  };
  // Makes an action that measures the sheet while it is open. The Seen is written through a
  // pointer when the action is played, so it must live until PropertySheetW returns.
  auto look = [](Seen* seen, int chosen) {
    return plat::ui::Look([seen, chosen](HWND sheet) {
      HWND tab = PropSheet_GetTabControl(sheet);
      seen->rows = static_cast<int>(SendMessageW(tab, TCM_GETROWCOUNT, 0, 0));
      RECT client;
      GetClientRect(tab, &client);
      const int count = static_cast<int>(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0));
      for (int i = 0; i < count; ++i) {
        RECT r{};
        SendMessageW(tab, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        // One tab outside the control's width turns this false for good.
        seen->inside = seen->inside && r.left >= 0 && r.right <= client.right;
        seen->lowestTop = std::max(seen->lowestTop, r.top);
        if (i == chosen) seen->chosenTop = r.top;
      }
      RECT page, tabRect, ok;
      GetClientRect(PropSheet_GetCurrentPageHwnd(sheet), &page);
      GetWindowRect(tab, &tabRect);
      GetWindowRect(GetDlgItem(sheet, IDOK), &ok);
      seen->pageHeight = page.bottom;
      seen->tabBottom = tabRect.bottom;
      seen->okTop = ok.top;
    });
  };
  auto run = [&](int pages, int chosen, Seen* seen) {
    std::vector<std::u16string> titles;
    // All titles are built before any record points at one, since a growing vector could move
    // them.
    for (int i = 0; i < pages; ++i) titles.push_back(u"Settings page " + std::u16string(1, u'A' + i));
    std::vector<HPROPSHEETPAGE> made;
    for (int i = 0; i < pages; ++i) {
      PROPSHEETPAGEW p{};
      p.dwSize = sizeof p;
      p.dwFlags = PSP_USETITLE;
      p.hInstance = module_;
      p.pszTemplate = MAKEINTRESOURCEW(201);
      p.pszTitle = titles[static_cast<size_t>(i)].c_str();
      made.push_back(CreatePropertySheetPageW(&p));
    }
    PROPSHEETHEADERW h{};
    h.dwSize = sizeof h;
    h.hInstance = module_;
    h.pszCaption = u"Rows";
    h.nPages = static_cast<UINT>(pages);
    h.phpage = made.data();
    // The tab is chosen before the look, as the rows are arranged around the chosen tab, and
    // Cancel then closes the sheet.
    plat::ui::PushActions({plat::ui::ChooseTab(chosen), look(seen, chosen), plat::ui::Click(IDCANCEL)});
    PropertySheetW(&h);
  };
  Seen one, first, last;
  // Two pages fit one row and give the page height to compare with; twelve pages are then tried
  // with the first and with the last tab chosen.
  run(2, 1, &one);
  run(12, 0, &first);
  run(12, 11, &last);
  EXPECT_EQ(one.rows, 1);
  EXPECT_GT(first.rows, 1);
  for (const Seen* seen : {&first, &last}) {
    EXPECT_EQ(seen->rows, first.rows);
    EXPECT_TRUE(seen->inside);
    EXPECT_EQ(seen->chosenTop, seen->lowestTop);  // the chosen row is next to the pages
    // The extra rows may not be taken from the page.
    EXPECT_EQ(seen->pageHeight, one.pageHeight);
    EXPECT_GE(seen->okTop, seen->tabBottom);
  }
}

TEST_F(SheetTest, AWizardGoesNextBackAndFinishes) {
  data_[1].onNext = 203;  // B jumps to the third page by its template ID
  // The clicks lead from A to B, to C, back to B and to C again. The fifth, Next on the last page,
  // is heard by C but leads nowhere, so the log has no KILLACTIVE between C's WIZNEXT and its
  // WIZFINISH.
  plat::ui::PushActions({plat::ui::Click(ID_WIZNEXT), plat::ui::Click(ID_WIZNEXT), plat::ui::Click(ID_WIZBACK),
                         plat::ui::Click(ID_WIZNEXT), plat::ui::Click(ID_WIZNEXT), plat::ui::Click(ID_WIZFINISH)});
  data_[2].onSetActive = 0;
  EXPECT_EQ(1, Run(PSH_WIZARD | PSH_WIZARDHASFINISH, 3));
  EXPECT_EQ((V{"A INIT", "A SETACTIVE", "A WIZNEXT", "A KILLACTIVE", "B INIT", "B SETACTIVE", "B WIZNEXT",
               "B KILLACTIVE", "C INIT", "C SETACTIVE", "C WIZBACK", "C KILLACTIVE", "B SETACTIVE", "B WIZNEXT",
               "B KILLACTIVE", "C SETACTIVE", "C WIZNEXT", "C WIZFINISH"}),
            log_);
}

INT_PTR CALLBACK SubProc(HWND dlg, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_INITDIALOG) {
    SetWindowLongPtrW(dlg, DWLP_USER, l);
    return TRUE;
  }
  if (m == WM_COMMAND && LOWORD(w) == IDOK) {
    WCHAR buf[32];
    // Takes up to 31 characters and the closing zero, and must run before EndDialog, while the
    // edit can still be read.
    GetDlgItemTextW(dlg, 1005, buf, 32);
    *reinterpret_cast<std::u16string*>(GetWindowLongPtrW(dlg, DWLP_USER)) = buf;
    EndDialog(dlg, IDOK);
    return TRUE;
  }
  return FALSE;
}

TEST_F(SheetTest, ADialogOpenedFromAPageTakesTheActionsMeantForIt) {
  struct Local {
    static INT_PTR CALLBACK Proc(HWND page, UINT m, WPARAM w, LPARAM l) {
      if (m == WM_INITDIALOG) {
        SetWindowLongPtrW(page, DWLP_USER, reinterpret_cast<PROPSHEETPAGEW*>(l)->lParam);
        return TRUE;
      }
      if (m == WM_COMMAND && LOWORD(w) == 1001 && HIWORD(w) == BN_CLICKED) {
        auto* out = reinterpret_cast<std::u16string*>(GetWindowLongPtrW(page, DWLP_USER));
        HINSTANCE inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(page, GWLP_HINSTANCE));
        // This call runs its own message loop inside the click's handler and returns when the
        // sub-dialog has ended; until then the page's click is not finished. SubProc writes the
        // text through out, and the result is appended after it.
        INT_PTR r = DialogBoxParamW(inst, MAKEINTRESOURCEW(204), page, SubProc, reinterpret_cast<LPARAM>(out));
        *out += r == IDOK ? u" ok" : u" cancelled";
        return TRUE;
      }
      return FALSE;
    }
  };
  std::u16string typed;
  PROPSHEETPAGEW p{};
  p.dwSize = sizeof p;
  p.hInstance = module_;
  p.pszTemplate = MAKEINTRESOURCEW(201);
  p.pfnDlgProc = Local::Proc;
  p.lParam = reinterpret_cast<LPARAM>(&typed);
  PROPSHEETHEADERW h{};
  h.dwSize = sizeof h;
  h.dwFlags = PSH_PROPSHEETPAGE;
  h.hInstance = module_;
  h.nPages = 1;
  h.ppsp = &p;
  // The sub-dialog's loop plays the two actions after the click; the sheet's the last.
  plat::ui::PushActions({plat::ui::Click(1001), plat::ui::Type(1005, u"Draft"), plat::ui::Key(VK_RETURN),
                         plat::ui::Click(1001), plat::ui::Click(IDCANCEL)});
  EXPECT_EQ(0, PropertySheetW(&h));
  EXPECT_EQ(u"Draft ok cancelled", typed) << "the second sub-dialog had no action left and ended as Cancel";
  auto played = plat::ui::PlayedActions();
  // Five pushed actions and two Cancels from the empty script, one for the second sub-dialog and
  // one for the sheet.
  ASSERT_EQ(7u, played.size());
  EXPECT_EQ(u"Sub", played[1].windowTitle);
  // In the order they were played: the first click opened the sub-dialog,
  // whose loop played the next two; the second click's sub-dialog found
  // no button 2 and then nothing left.
  const char* effects[] = {"clicked 1001", nullptr, "key 13", "clicked 1001", "no control 2",
                           "script empty: ended as Cancel", "script empty: ended as Cancel"};
  for (size_t i = 0; i < played.size(); ++i) {
    // A null entry leaves the wording for the typed text unchecked.
    if (effects[i]) {
      EXPECT_EQ(effects[i], played[i].effect) << i;
    }
  }
  EXPECT_EQ(u"Sub", played[4].windowTitle);
  EXPECT_FALSE(played[5].fromScript);
  EXPECT_EQ(u"Sub", played[5].windowTitle);
  EXPECT_FALSE(played[6].fromScript);
}

TEST_F(SheetTest, AnAnsiSheetShowsItsTextsAndHandsTheAnsiRecordToThePage) {
  struct Local {
    static INT_PTR CALLBACK Proc(HWND page, UINT m, WPARAM, LPARAM l) {
      if (m == WM_INITDIALOG) {
        // The page must get back the ANSI record it was described with; read as a wide one, the
        // title would be garbage.
        auto* a = reinterpret_cast<PROPSHEETPAGEA*>(l);
        *reinterpret_cast<std::string*>(a->lParam) = a->pszTitle;
        HWND tab = PropSheet_GetTabControl(GetParent(page));
        WCHAR buf[32] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = buf;
        item.cchTextMax = 32;
        // Reads the tab's text as wide characters, which shows that the title was converted for
        // the frame.
        SendMessageW(tab, TCM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        *reinterpret_cast<std::string*>(a->lParam) += buf[0] == u'P' ? " shown as Paper" : " not shown";
        return TRUE;
      }
      return FALSE;
    }
  };
  std::string seen;
  PROPSHEETPAGEA p{};
  p.dwSize = sizeof p;
  p.dwFlags = PSP_USETITLE;
  p.hInstance = module_;
  // The template is a number in a pointer's place, so the cast changes its type and converts no
  // text.
  p.pszTemplate = reinterpret_cast<LPCSTR>(MAKEINTRESOURCEW(201));
  p.pszTitle = "Paper";
  p.pfnDlgProc = Local::Proc;
  p.lParam = reinterpret_cast<LPARAM>(&seen);
  PROPSHEETHEADERA h{};
  h.dwSize = sizeof h;
  h.dwFlags = PSH_PROPSHEETPAGE;
  h.hInstance = module_;
  h.pszCaption = "Search";
  h.nPages = 1;
  h.ppsp = &p;
  EXPECT_EQ(0, PropertySheetA(&h));
  EXPECT_EQ("Paper shown as Paper", seen);
  auto played = plat::ui::PlayedActions();
  ASSERT_EQ(1u, played.size());
  EXPECT_EQ(u"Search", played[0].windowTitle);
}

TEST_F(SheetTest, TabMovesFromThePagesControlsToTheFrames) {
  PROPSHEETPAGEW p{};
  p.dwSize = sizeof p;
  p.hInstance = module_;
  p.pszTemplate = MAKEINTRESOURCEW(202);
  // Answering TRUE to WM_INITDIALOG leaves it to the dialog to give its first control the focus.
  p.pfnDlgProc = [](HWND, UINT m, WPARAM, LPARAM) -> INT_PTR { return m == WM_INITDIALOG; };
  PROPSHEETHEADERW h{};
  h.dwSize = sizeof h;
  h.dwFlags = PSH_PROPSHEETPAGE | PSH_MODELESS;
  h.hInstance = module_;
  h.nPages = 1;
  h.ppsp = &p;
  // With PSH_MODELESS the call returns at once with the sheet's window, so the test plays each
  // action itself and looks at the focus in between.
  HWND sheet = reinterpret_cast<HWND>(PropertySheetW(&h));
  ASSERT_NE(nullptr, sheet);
  HWND edit = GetDlgItem(PropSheet_GetCurrentPageHwnd(sheet), 1002);
  EXPECT_EQ(edit, GetFocus()) << "the page's first control";
  plat::ui::PushActions({plat::ui::Key(VK_TAB), plat::ui::Key(VK_TAB)});
  ASSERT_TRUE(plat::ui::PlayNextOn(sheet));
  // The page has a single control that takes the focus, so one Tab leaves it for the frame's tab
  // control, and the next goes on to OK.
  EXPECT_EQ(PropSheet_GetTabControl(sheet), GetFocus());
  ASSERT_TRUE(plat::ui::PlayNextOn(sheet));
  EXPECT_EQ(GetDlgItem(sheet, IDOK), GetFocus());
  // No modal loop closes this sheet, so the test has to.
  DestroyWindow(sheet);
}

TEST_F(SheetTest, RecordsOfAnUnknownSizeMakeNoSheet) {
  PROPSHEETHEADERW h{};
  // The size tells the versions of a record apart, as Run's older one shows; 50 here and 40 below
  // match none, and each call has its own way to fail, -1 and null.
  h.dwSize = 50;
  EXPECT_EQ(-1, PropertySheetW(&h));
  PROPSHEETPAGEW p{};
  p.dwSize = 40;
  p.pszTemplate = MAKEINTRESOURCEW(201);
  EXPECT_EQ(nullptr, CreatePropertySheetPageW(&p));
}

}  // namespace
