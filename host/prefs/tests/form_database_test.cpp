// The form database mode as its administrator sets it up (the settings
// file's "formdb.mode=1" and the printer-wide switch 5201): the document
// settings open with the papers of the form table, the custom size among
// them under its slot's form, and the favorites' settings tree names a
// favorite's paper by its form.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/ddd_model.h"
#include "core/forms.h"
#include "core/value_access.h"
#include "host/devmode_file.h"
#include "host/install.h"
#include "host/prefs.h"
#include "host/print.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "shown_ctrl.h"
#include "sysroot_fixture.h"
#include "win/commctrl.h"
#include "win/winspool.h"
#include "win/winuser.h"
#include "xlinspect/inspect.h"

namespace {

namespace ui = plat::ui;

using prefstest::ShownCtrl;

std::vector<std::u16string> ComboTexts(HWND combo) {
  std::vector<std::u16string> out;
  const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT n = 0; n < count; ++n) {
    WCHAR text[256] = {};
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(text));
    out.push_back(text);
  }
  return out;
}

void TreeTexts(HWND tree, HTREEITEM item, std::vector<std::u16string>* out) {
  for (; item != nullptr; item = reinterpret_cast<HTREEITEM>(
                              SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
    WCHAR text[256] = {};
    TVITEMW data = {};
    data.mask = TVIF_TEXT;
    data.hItem = item;
    data.pszText = text;
    data.cchTextMax = 256;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
    out->push_back(text);
    TreeTexts(tree,
              reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item))),
              out);
  }
}

class FormDatabaseTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
    // The administrator's settings file switches the mode on ...
    const std::string settings = plat::ToHostPath(plat::spooler::DriverFolder() + u"\\OCC45.cfg");
    std::string text;
    {
      std::ifstream in(settings, std::ios::binary);
      text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const size_t at = text.find("formdb.mode=0");
    ASSERT_NE(std::string::npos, at);
    text.replace(at, 13, "formdb.mode=1");
    std::ofstream(settings, std::ios::binary | std::ios::trunc) << text;
    // ... and so do the printer's settings.
    std::u16string name = plat::Utf8ToWide(host::kSamplePrinterName);
    PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(&name[0], &printer, &all));
    DDD_MODEL* model = DDD_OpenModel(printer);
    ASSERT_NE(nullptr, model);
    std::vector<BYTE> second(DM_SECOND_BUFFER_BYTES, 0);
    EXPECT_EQ(1, DM_GetUpgradedPrinterSettings(printer, second.data(), model));
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    EXPECT_EQ(0u, DM_GetValue(5201, nullptr, second.data(), &type, &length, &slot));
    slot.u = 1;
    EXPECT_EQ(0u, DM_SetValue(5201, nullptr, second.data(), type, length, &slot));
    EXPECT_TRUE(STORE_InitPrinterSettings(printer, second.data(), model, TRUE));
    DDD_CloseModel(model);
    ClosePrinter(printer);
  }
  void TearDown() override { ui::ResetScript(); }
};

// A paper that only the spooler's forms offer, and the custom size, chosen
// in the paper dialog: the favorites' tree names each by the form table's
// name, and the custom size prints on its slot's size.
TEST_F(FormDatabaseTest, TheSheetOffersTheFormTablesPapersAndTheTreeNamesTheForm) {
  const struct {
    const char* what;
    std::u16string paper;  // in the paper dialog's list
    std::u16string row;    // the favorite's paper row
    std::string pageInfo;  // empty: not printed
  } cases[] = {
      {"a spooler form", u"Tabloid", u"*Paper size : Tabloid", ""},
      {"the custom size", u"Custom1, 210 x 297 mm", u"*Paper size : Custom1",
       "@PJL COMMENT QZJOBINFO PAGEINFO=SIZE[210.0X297.0]:MODE[COLOR]:COLORS[0]:INTRAY[0]:DUPLEX[SIMPLEX]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui::ResetScript();
    std::vector<std::u16string> papers, tree;
    ui::PushActions({ui::Click(3855), ui::Look([&](HWND top) { papers = ComboTexts(ShownCtrl(top, 1006)); }),
                     ui::PickText(1006, c.paper), ui::Click(1092), ui::Click(1355), ui::Type(1698, u"Form paper"),
                     ui::Click(1092), ui::Click(1356), ui::PickText(1707, u"Form paper"), ui::Look([&](HWND top) {
                       HWND control = ShownCtrl(top, 1759);
                       TreeTexts(control,
                                 reinterpret_cast<HTREEITEM>(SendMessageW(control, TVM_GETNEXTITEM, TVGN_ROOT, 0)),
                                 &tree);
                     }),
                     ui::Click(1091), ui::Click(IDOK)});
    host::PrefsRequest request;
    host::PrefsResult result;
    std::string error;
    ASSERT_TRUE(host::RunPrefs(request, &result, &error)) << error;
    EXPECT_TRUE(result.accepted);
    for (const auto& note : result.notes) ADD_FAILURE() << "not played: " << note;
    // The description's papers first, then the spooler's forms the printer
    // takes; the user-defined size is not one of them.
    ASSERT_GT(papers.size(), 12u);
    EXPECT_EQ(u"A3", papers.front());
    EXPECT_EQ(u"Custom1, 210 x 297 mm", papers[11]);
    EXPECT_EQ(u"Letter Small", papers[12]);
    EXPECT_EQ(papers.end(), std::find_if(papers.begin(), papers.end(), [](const std::u16string& p) {
                return p.find(u"User defined") != std::u16string::npos;
              }));
    EXPECT_NE(tree.end(), std::find(tree.begin(), tree.end(), c.row)) << plat::WideToUtf8(c.row);
    if (c.pageInfo.empty()) continue;
    host::Document document;
    ASSERT_TRUE(host::ParseDocument("title Form\npage\nrect 100 100 400 300\n", &document, &error)) << error;
    host::PrintResult printed;
    ASSERT_TRUE(host::PrintDocument(host::kSamplePrinterName, document, "Form", &printed, &error)) << error;
    std::vector<xlinspect::Item> items;
    xlinspect::Error parseError;
    ASSERT_TRUE(xlinspect::ParseFile(printed.jobFile, &items, &parseError)) << xlinspect::FormatError(parseError);
    const std::vector<std::string> lines = xlinspect::TextLines(items);
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), c.pageInfo));
    const auto pages = xlinspect::FindOperators(items, "BeginPage");
    ASSERT_EQ(1u, pages.size());
    EXPECT_EQ(2, pages[0]->IntAttr("MediaSize").value_or(-1)) << "the A4 medium";
  }
}

// The paper chosen in the paper dialog is the paper the job prints on: a
// paper of the description by its medium's code, a paper only the
// spooler's forms offer and the custom size by their own sizes.
TEST_F(FormDatabaseTest, TheJobPrintsOnThePaperChosenFromTheFormTable) {
  const struct {
    const char* what;
    std::u16string paper;     // in the paper dialog's list
    int64_t mediaSize;        // -1: a custom size of the paper's own
    double width, length;     // millimetres, for a custom size
    std::string size;         // the job information's page size ('*': a size of its own)
  } cases[] = {
      {"a paper of the description", u"A3", 5, 0, 0, "SIZE[297.0X420.0]"},
      {"a spooler form", u"Tabloid", -1, 279.4, 431.8, "SIZE[*279.4X431.8]"},
      {"another spooler form", u"Letter Small", -1, 215.9, 279.4, "SIZE[*215.9X279.4]"},
      {"the custom size", u"Custom1, 210 x 297 mm", 2, 0, 0, "SIZE[210.0X297.0]"},
  };
  const std::string kept = root_.path() + "/application.devmode";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Stored as the user's default and printed with the printer's own
    // settings; then kept by an application as its own device mode, which
    // the job merges into the printer's.
    for (const bool withApplication : {false, true}) {
      SCOPED_TRACE(withApplication ? "the application's device mode" : "the printer's settings");
      ui::ResetScript();
      ui::PushActions({ui::Click(3855), ui::PickText(1006, c.paper), ui::Click(1092), ui::Click(IDOK)});
      host::PrefsRequest request;
      if (withApplication) request.saveFile = kept;
      host::PrefsResult result;
      std::string error;
      ASSERT_TRUE(host::RunPrefs(request, &result, &error)) << error;
      EXPECT_TRUE(result.accepted);
      for (const auto& note : result.notes) ADD_FAILURE() << "not played: " << note;
      host::Document document;
      ASSERT_TRUE(host::ParseDocument("title Form\npage\nrect 100 100 400 300\n", &document, &error)) << error;
      if (withApplication) {
        std::vector<BYTE> application;
        ASSERT_TRUE(host::ReadDevmodeFile(kept, &application, &error)) << error;
        document.settings.devmode.assign(application.begin(), application.end());
      }
      host::PrintResult printed;
      ASSERT_TRUE(host::PrintDocument(host::kSamplePrinterName, document, "Form", &printed, &error)) << error;
      std::vector<xlinspect::Item> items;
      xlinspect::Error parseError;
      ASSERT_TRUE(xlinspect::ParseFile(printed.jobFile, &items, &parseError)) << xlinspect::FormatError(parseError);
      const auto pages = xlinspect::FindOperators(items, "BeginPage");
      ASSERT_EQ(1u, pages.size());
      if (c.mediaSize >= 0) {
        EXPECT_EQ(c.mediaSize, pages[0]->IntAttr("MediaSize").value_or(-1));
        EXPECT_FALSE(pages[0]->HasAttribute("CustomMediaSize"));
      } else {
        EXPECT_FALSE(pages[0]->HasAttribute("MediaSize"));
        EXPECT_NEAR(c.width, pages[0]->RealAttr("CustomMediaSize", 0).value_or(0), 0.05);
        EXPECT_NEAR(c.length, pages[0]->RealAttr("CustomMediaSize", 1).value_or(0), 0.05);
      }
      const std::vector<std::string> lines = xlinspect::TextLines(items);
      EXPECT_NE(lines.end(), std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
                  return line.find("PAGEINFO=" + c.size) != std::string::npos;
                })) << c.size;
    }
  }
}

}  // namespace
