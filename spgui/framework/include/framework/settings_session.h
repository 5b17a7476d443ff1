// One opening of the special-pages library's settings for a printer: the
// device-model manager over the printer's description, the invocation
// context, the resource handler and the data manager with its layout and
// constraint handlers, made before the first dialog and deleted after the
// last one has closed.
#pragma once

#include <list>
#include <memory>

#include "framework/data_mgr_wiring.h"
#include "framework/dialogs.h"
#include "ticket/device_model_mgr_sp.h"
#include "ticket/host_callbacks.h"

namespace Qzpf {

// The invocation context of the special-pages opening.
class CSystemUIInfo_SP : public CPrintingUIInfo {
 public:
  explicit CSystemUIInfo_SP(HANDLE printer);
  ~CSystemUIInfo_SP() = default;
  // The driver's help file when it is a ".chm"; false when the driver
  // information cannot be read or names none.
  bool GetHelpFile(WString* path) override;
};

class CSettingsSession {
 public:
  // The host's callbacks are borrowed for the session's life; may be null.
  CSettingsSession(HANDLE printer, const SpecialPagesHostCallbacks* host);
  ~CSettingsSession();
  CSettingsSession(const CSettingsSession&) = delete;
  CSettingsSession& operator=(const CSettingsSession&) = delete;

  // False when the printer's description could not be loaded.
  bool IsReady() const { return data_ != nullptr; }
  IDataMgr* Data() { return data_.get(); }
  CSystemUIInfo_SP* Info() { return info_.get(); }
  CDeviceModelMgr_SP* Manager() { return manager_.get(); }

  // The dialogs and property sheets of the hierarchy ("DOCPROP" or
  // "DEVPROP"), in name order; empty without the hierarchy.
  std::list<NString> HierarchyDialogs(const NString& hierarchy);

  // The device settings of the printer: what the host carries, and the
  // description's settings of the printer's data from the library's own
  // store; the settings count as loaded, so no session start reloads them.
  void LoadDeviceSettings();

  // Opens the layout name (a dialog or property sheet) over a settings
  // backup that anything but OK restores, and on OK saves the settings of
  // the kind (the device settings also to the printer's data). 1 OK, 2 not
  // OK, 0 when the name makes no dialog.
  int Open(const NString& layoutName, HWND owner, uint32_t saveKind);
  // The two halves of Open: the dialog of the name (null when it makes
  // none), and its run.
  std::unique_ptr<CDspDlg> Make(const NString& layoutName);
  int Run(CDspDlg* dialog, HWND owner, uint32_t saveKind);
  // The settings of the kind loaded and the session started, as the
  // dialog or sheet will show them; Run does it before it backs the
  // settings up, so Cancel puts back what the user saw on opening. Only
  // the first start of a session loads (later ones find it modified).
  void Start(CDspDlg* dialog, HWND owner, uint32_t saveKind);

 private:
  HANDLE printer_;
  std::unique_ptr<CDeviceModelMgr_SP> manager_;
  std::unique_ptr<CSystemUIInfo_SP> info_;
  std::unique_ptr<CResourceHandler> resources_;
  std::unique_ptr<CDescriptionDataMgr> data_;
};

// The settings kind of the document settings and of the device settings.
constexpr uint32_t kSettingsKindDocument = kOpenContextSpecialPages;
constexpr uint32_t kSettingsKindDevice = 2;

// The special-pages dialog of the printer, run once: TRUE when it ended
// with OK (and its settings were saved). Nothing thrown inside leaves it:
// a description or layout that fails gives FALSE, no dialog.
BOOL RunSpecialPagesDialog(HWND owner, HANDLE printer, const SpecialPagesHostCallbacks* host);

}  // namespace Qzpf
