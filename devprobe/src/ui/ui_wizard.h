// Wizard pages and the wizard sheet of the probe's dialogs: each page is
// one of the probe's dialog templates, moves to the page its Next or Back
// names and shows the buttons of its kind when it becomes active.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/ui_dialog.h"
#include "win/prsht.h"

namespace devprobe {

class CUiWizard;

class CUiWizPage : public CUiDialog {
 public:
  enum Kind { kFirst = 0, kMiddle = 1, kLast = 2 };

  // Page of dialog `id` in `wizard`; `previous` and `next` are the dialog
  // identifiers Back and Next go to (0: none). Copies the template in the
  // wizard's language now; a page without one cannot be created.
  CUiWizPage(CUiWizard* wizard, UINT id, UINT previous, UINT next, Kind kind);
  ~CUiWizPage() override = default;

  // The page's handle for the sheet; null when its template is missing or
  // the sheet refuses the page.
  virtual HPROPSHEETPAGE CreatePage();
  // Next and Back go to the pages named; activation shows the buttons of
  // the page's kind. 1 for those, 0 for anything else.
  INT_PTR OnNotify(int id, void* header) override;
  // A page is no dialog of its own: OK and Cancel belong to the sheet.
  INT_PTR OnCommand(int, HWND, int) override { return 0; }

  // The control shown in bold type of `points` (0: no title).
  void SetTitle(int control, int points) {
    titleControl_ = control;
    titlePoints_ = points;
  }
  void set_next(UINT id) { next_ = id; }
  UINT next() const { return next_; }
  UINT previous() const { return previous_; }
  Kind kind() const { return kind_; }
  CUiWizard* wizard() const { return wizard_; }
  // The copy of the page's dialog template (empty when it is missing).
  const std::vector<uint8_t>& templateCopy() const { return template_; }
  // The wizard's frame while the page is on it.
  HWND sheet() const;

 protected:
  static INT_PTR CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Answers the notification being handled with `value` (DWLP_MSGRESULT).
  void Answer(LONG_PTR value) const;

 private:
  void ApplyTitleFont();
  CUiWizard* wizard_;
  UINT previous_;
  UINT next_;
  Kind kind_;
  int titleControl_ = 0;
  int titlePoints_;
  std::vector<uint8_t> template_;
};

class CUiWizard {
 public:
  static constexpr size_t kMaxPages = 100;

  explicit CUiWizard(const CUiTools* tools) : tools_(tools) {}
  // Deletes the pages (and the handles no sheet took).
  virtual ~CUiWizard();
  CUiWizard(const CUiWizard&) = delete;
  CUiWizard& operator=(const CUiWizard&) = delete;

  // Takes `page` (owned from now on): true when its handle was made and a
  // place was free; otherwise the page is deleted and the answer is false.
  virtual bool AddPage(CUiWizPage* page);
  // Runs the wizard modally over `owner` from page index `start` in the
  // tools' language: the sheet's result (1 finished, 0 cancelled),
  // negative when it could not run. The pages' handles go with the sheet,
  // so a wizard runs once.
  virtual INT_PTR DoModal(HWND owner, UINT start = 0);
  // The sheet shows icon resource `id` of the probe's module.
  virtual void SetIcon(UINT id) { icon_ = id; }
  // Answers the notification `window` is handling so that the sheet moves
  // to the page of dialog `id`; a dialog no page has leaves the answer
  // alone (the sheet takes its own step).
  virtual void SetPageResult(HWND window, UINT id);
  // The page of dialog `id`, or null.
  virtual CUiWizPage* FindPage(UINT id) const;

  const CUiTools* tools() const { return tools_; }
  size_t pageCount() const { return pages_.size(); }
  UINT icon() const { return icon_; }

 private:
  const CUiTools* tools_;
  std::vector<CUiWizPage*> pages_;
  std::vector<HPROPSHEETPAGE> handles_;
  UINT icon_ = 0;
};

}  // namespace devprobe
