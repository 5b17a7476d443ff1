// The one place where a layout name becomes a dialog object: the names of
// dialogs with behaviour of their own map to their classes, any other name
// becomes a property sheet (with its pages) or a plain modal dialog by its
// layout type.
#pragma once

#include <memory>
#include <vector>

#include "constraints/sp_evaluator.h"
#include "framework/dialogs.h"

namespace Qzpf {

// A dialog that reports it is open through a "True"/"False" setting the
// constraints may test; the destructor writes "False".
class CDspFlagDlg : public CDspDlg {
 public:
  CDspFlagDlg(CSystemUIInfo* info, IDataMgr* data, const NString& layoutName, bool editable, const char* flag,
              bool setOnInit)
      : CDspDlg(info, data, layoutName, editable), flag_(flag), setOnInit_(setOnInit) {}
  ~CDspFlagDlg() override;
  LRESULT OnInitDialog(CMsgInfo* message) override;

 private:
  const char* flag_;
  bool setOnInit_;
};

// The special-pages dialog: OK recomputes the special-pages constraint
// flags before the dialog ends.
class CDlgSepcialPage : public CDspDlg {
 public:
  using CDspDlg::CDspDlg;
  LRESULT OnOK(CMsgInfo* message) override;
  // The pages the flags are computed for; none here (the dialog of the
  // special-pages list gives its list).
  virtual std::vector<const ISPCstElement*> GetPages() { return {}; }
};

// The dialogs with behaviour of their own that another part of the
// library makes: asked first; null leaves the name to the classes here.
using DialogClassMaker = CDspDlg* (*)(CSystemUIInfo* info, IDataMgr* data, bool editable, const NString& layoutName);
void SetDialogClassMaker(DialogClassMaker maker);
// The dialogs of the library's other parts (the user's data beside the
// settings) are made by makers those parts add; a maker answers null for a
// name that is not its own. Adding a maker twice keeps one.
using DialogMaker = CDspDlg* (*)(CSystemUIInfo* info, IDataMgr* data, bool editable, const NString& layoutName);
void AddDialogMaker(DialogMaker maker);

// A new dialog for the name, owned by the caller, or null for a name that
// is no dialog or sheet (or no layout item at all).
CDspDlg* CreateDialogByLayoutName(CSystemUIInfo* info, IDataMgr* data, bool editable, const NString& layoutName);

// The pages with behaviour of their own that another part of the library
// makes; a maker answers null for a name that is not its own. Adding a
// maker twice keeps one.
using PageMaker = std::unique_ptr<CDspTab> (*)(CSystemUIInfo* info, IDataMgr* data, bool editable,
                                               const NString& layoutName);
void AddPageMaker(PageMaker maker);

// The page object of a sheet's hierarchy entry, or null for an entry that
// is no property page.
std::unique_ptr<CDspTab> CreatePageByLayoutName(CSystemUIInfo* info, IDataMgr* data, bool editable,
                                                const NString& layoutName);

}  // namespace Qzpf
