// The discovery wizard: when the port leads to no printer, the user either
// searches the network and picks one of the printers that answered, or
// types the printer's address. Finishing probes and connects the chosen
// printer as the selection modes do.
#pragma once

#include <cstdint>
#include <string>

#include "ui/edit_controls.h"
#include "ui/ui_wizard.h"

namespace devprobe {

class CAdcDevice;
class CAdcWizardUI;

// "Search Details" (3101): the protocol of the search and an optional IPv4
// broadcast address. Lives in the method page, so its values last while
// the wizard runs.
class CBroadcastDetailDialog : public CUiDialog {
 public:
  explicit CBroadcastDetailDialog(CAdcWizardUI* wizard);
  // The address to search and the protocol (1 or 5 IP, 2 IPX).
  void GetSearchAddress(std::string* address, int32_t* protocol) const;
  int32_t protocol() const { return protocol_; }

 protected:
  INT_PTR OnInitDialog() override;
  INT_PTR OnCommand(int id, HWND control, int code) override;

 private:
  void UpdateEnabling();
  void Save();
  CAdcWizardUI* wizard_;
  CTcpipControl address_{3301};
  int32_t protocol_;
  bool ownAddress_ = false;
  std::string broadcast_ = "255.255.255.255";
};

// "Printer Searching Method" (3002): broadcast or a typed address, the
// search details and the community.
class CSelectMethodPage : public CUiWizPage {
 public:
  explicit CSelectMethodPage(CAdcWizardUI* wizard);
  const CBroadcastDetailDialog& details() const { return details_; }

 protected:
  INT_PTR OnInitDialog() override;
  INT_PTR OnCommand(int id, HWND control, int code) override;
  INT_PTR OnNotify(int id, void* header) override;

 private:
  CAdcWizardUI* owner_;
  CBroadcastDetailDialog details_;
  CCommuNamControl community_{3309};
  bool communityShown_ = false;
};

// "Select Printer" (3003): searches each time it becomes active and lists
// "address<TAB>name" with the version code of the pass that found it.
class CBroadcastPage : public CUiWizPage {
 public:
  explicit CBroadcastPage(CAdcWizardUI* wizard);

 protected:
  INT_PTR OnNotify(int id, void* header) override;

 private:
  bool Search();
  bool Finish();
  CAdcWizardUI* owner_;
  int32_t protocol_ = 1;
};

// "Specify Address" (3004): a host name or IP address, or an IPX address.
class CInputAddressPage : public CUiWizPage {
 public:
  explicit CInputAddressPage(CAdcWizardUI* wizard);

 protected:
  INT_PTR OnInitDialog() override;
  INT_PTR OnCommand(int id, HWND control, int code) override;
  INT_PTR OnNotify(int id, void* header) override;

 private:
  void ApplyProtocol();
  bool Finish();
  CAdcWizardUI* owner_;
  int32_t protocol_;
  CInetAddrControl address_{3350};
  CIpxControl ipx_{3305};
};

class CAdcWizardUI : public CUiWizard {
 public:
  // The wizard over `device` (not owned), in the device's language.
  explicit CAdcWizardUI(CAdcDevice* device);

  // Adds the three pages and runs the sheet: its result, negative when it
  // could not run. A page that cannot be made is message 4004 and leaves
  // built() false.
  INT_PTR DoModal(HWND owner, UINT start = 0) override;

  CAdcDevice* device() const { return device_; }
  bool built() const { return built_; }
  bool ipv4() const { return ipv4_; }
  bool ipv6() const { return ipv6_; }
  bool ipx() const { return ipx_; }
  // The method page's search details (null before the pages exist).
  const CBroadcastDetailDialog* details() const;

 private:
  CAdcDevice* device_;
  bool ipv4_ = false;
  bool ipv6_ = false;
  bool ipx_ = false;
  bool built_ = false;
};

}  // namespace devprobe
