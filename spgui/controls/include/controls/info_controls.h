// What the library asks the printer itself, and the controls that use it:
// the printer information read through the device probe (installed
// options, the paper in each tray, the printer's address and community),
// the main tab's status and web-page button, the live-link picture, the
// button that asks the printer for its configuration, and the paper size
// and input bin menus that show what the trays hold.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/controls.h"
#include "controls/paper_controls.h"
#include "framework/menus.h"
#include "statinfo/stat_records.h"

namespace Qzpf {

// Setting name -> option keyword, in byte order of the names.
using DeviceTrayMap = std::map<NString, NString>;

// Selection modes of the device probe.
constexpr uint16_t kProbePortOrWizard = 1;
constexpr uint16_t kProbeAddressOrWizard = 2;
constexpr uint16_t kProbeAddressOnly = 3;

// One user action's conversation with the printer: made on the stack of a
// handler, one operation run, destroyed. Every operation closes the
// device before it returns; nothing is opened between them.
class CADCInfomationControl {
 public:
  CADCInfomationControl(HWND owner, IDataMgr* data);
  virtual ~CADCInfomationControl();
  CADCInfomationControl(const CADCInfomationControl&) = delete;
  CADCInfomationControl& operator=(const CADCInfomationControl&) = delete;

  // Connects in `mode` and reads the address and community; except in
  // mode 2 also the installed options, the trays and the settings the
  // constraints then require. S_OK with the address, or E_FAIL with
  // nothing changed.
  virtual HRESULT QueryDevice(uint16_t mode, NString* address);
  // QueryDevice in mode 1, and the communication switches and the stored
  // address after its outcome.
  virtual void UpdateCommunicationSettings(NString* address);
  // The paper, feed, type and colour of each tray the printer reports.
  virtual HRESULT GetTrayInformation(DeviceTrayMap* map);

  // The option keyword of a tray's paper size: the first paper of the
  // description within 1 mm, "*Size:<short>,<long>" in thousandths of a
  // millimetre, or "*Undefined".
  NString TrayPaperSize(const STAT_TRAY_RECORD& record);
  static NString TrayPaperType(const STAT_TRAY_RECORD& record);
  static NString TrayPaperColor(const STAT_TRAY_RECORD& record);
  // "a.b.c" as ((a << 8 | b) << 8) | c; 0 for a text of 32 characters or more.
  static uint32_t ParseRomVersion(const NString& text);
  // A tray's two dimensions in thousandths of a millimetre, by the unit
  // of the record (hundredths of an inch, micrometres, or none given);
  // false for a unit this library does not know or a size out of range.
  static bool TrayDimensions(const STAT_TRAY_RECORD& record, int32_t* first, int32_t* second);

 private:
  bool Connect();
  bool ReadPrinterNames();
  void* OpenDeviceProbe();
  void CloseDevice();
  void ApplyInstallableOptions(const std::vector<NString>& features);
  NString GetBooleanText(const char* option);
  void ApplyBooleanOption(const NString& feature, const char* option);
  bool ReadInteger(const char* option, int32_t* value);
  void ApplyRomVersion();
  void ApplyFinisher();
  bool ReadString(const char* name, NString* value);

  IDataMgr* data_;
  void* device_ = nullptr;
  HWND owner_;
  uint16_t languageId_ = 0;
  uint16_t mode_ = 0;
  NString statusLibrary_;
  NString deviceFilter_;
  NString probePath_;
  NString addressLibrary_;
  NString driverName_;
  NString portName_;
  NString networkAddress_;
  NString communityName_;
};

// A tray's custom size "*Size:<width>,<length>" as the paper texts show it,
// in the unit of the "Units" feature's default; false when it is no such
// size.
bool FormatTrayCustomSize(IDataMgr* data, const NString& option, WString* text);

// The main tab's status and web-page button: with the feature
// "InvokeBidi" it starts the status program, with any other it opens the
// web page of the printer the device probe finds.
class CButton_PrinterWebPage : public CButton_PrinterStatus {
 public:
  using CButton_PrinterStatus::CButton_PrinterStatus;
  bool OpenWebPage() override;
};

// The printer's web page for a device address: "http://" + address + "/",
// only for a host name, a dotted IPv4 address or a bracketed IPv6 address
// with an optional port. Empty for anything else.
WString PrinterWebPageAddress(const NString& address);

// The picture shown while the status program reports a live link to the
// printer; a click starts the status program.
class CActionBitmap_BidiLink : public CActionBitmap {
 public:
  using CActionBitmap::CActionBitmap;
  ~CActionBitmap_BidiLink() override;
  bool Initialize(CToolTip* tooltip) override;
  LRESULT Refresh(CMsgInfo* message) override;
  LRESULT WindowProc(CMsgInfo* message) override;
  bool RunAction(CMsgInfo* message) override;
  DisplayState AdjustState(DisplayState state) override;
  // The link state the last tick read: 1 live, 2 failed, 0 unknown.
  DWORD LinkStatus() const { return status_; }
  // Reads the status program's link value now, as a tick does.
  void ReadLinkStatus();

 private:
  bool polling_ = false;
  HANDLE printer_ = nullptr;
  DWORD status_ = 0;
};

// The status program's link value "BidiLink" for the printer: under the
// current user's key that the printer's data "UserEntrySubPath" names,
// subkey "Printer Bidi". False when there is none.
bool ReadStatusProgramLink(HANDLE printer, DWORD* value);

// Asks the printer for its configuration (communication in mode 1).
class CButton_GetprinterInfomation : public CButton {
 public:
  using CButton::CButton;
  LRESULT OnCommand(CMsgInfo* message) override;
};

// The select-paper button: opens its menu below the paper summary.
class CButton_SelectPaper : public CButton {
 public:
  CButton_SelectPaper(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name,
                      const NString& container)
      : CButton(info, data, dialog, name, container) {}
  void OpenMenu(const NString& name) override;
};

// The paper sizes, with one separator between the built-in sizes and the
// forms after them; "SpecifySize" opens its dialog instead of selecting.
class CMenuItems_PaperSize : public CMenuItems {
 public:
  using CMenuItems::CMenuItems;
  bool OnMenuCommand(uint16_t id) override;
  WString GetItemText(WString* text, uint32_t index) override;
  bool HasSeparatorAfter(uint32_t index) override;
  uint16_t IndexOfCommand(uint16_t id) override;

 private:
  uint16_t separatorId_ = 0;
};

// The input bins, each with the paper the printer reports in it while
// tray information is on.
class CMenuItems_InputBin : public CMenuItems {
 public:
  CMenuItems_InputBin(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, uint16_t firstId)
      : CMenuItems(info, data, dialog, name, firstId), trayPaper_(IsBidiCommunicationOn(data)) {}
  WString GetItemText(WString* text, uint32_t index) override;
  // The paper of tray `tray` ("PaperSize_Tray"n and its kin): its parts
  // joined with ", ", empty when the printer reported nothing.
  WString TrayText(uint32_t tray);

 private:
  bool trayPaper_;
};

// Menu items that open a dialog and carry a check mark while its function
// is in use.
class CMenuAction_TransparencySeparators : public CMenuAction {
 public:
  using CMenuAction::CMenuAction;
  UINT GetItemState() override;
};
class CMenuAction_MixedSizeSettings : public CMenuAction {
 public:
  using CMenuAction::CMenuAction;
  UINT GetItemState() override;
};
class CMenuAction_SeparatorsCovers : public CMenuAction {
 public:
  using CMenuAction::CMenuAction;
  UINT GetItemState() override;
};

// Registers the classes above by their layout item names.
void InstallPrinterInfoClasses();

}  // namespace Qzpf
