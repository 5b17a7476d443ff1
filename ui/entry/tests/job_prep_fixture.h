// The fixture of the job-preparation tests: the sample printer installed in
// a fresh system root, the driver's resource module reachable from the
// driver folder, a document-event record for the printer, and a printer DC
// whose driver is a recording stand-in that answers the private escapes
// the way the graphics library does for the codes used here.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ddd_model.h"
#include "core/dm_defaults.h"
#include "core/forms.h"
#include "core/util.h"
#include "core/value_access.h"
#include "host/install.h"
#include "plat/ddi_engine.h"
#include "plat/gdi_bridge.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "sysroot_fixture.h"
#include "ui/docevent.h"
#include "ui/job_prep.h"
#include "win/heap.h"
#include "win/module.h"
#include "win/winddi.h"
#include "win/winddi_fonts.h"
#include "win/wingdi.h"
#include "win/winspool.h"

namespace uipreptest {

// One escape the stand-in driver received.
struct Escape {
  ULONG code = 0;
  std::vector<BYTE> in;
  ULONG outSize = 0;
};

// The stand-in driver's record and answers.
struct FakeDriver {
  std::vector<Escape> escapes;
  DWORD accountingFlag = 0;          // answer of 0x5009
  bool accountingFails = false;
  std::vector<BYTE> devmode;         // handed out by 0x5002 (empty: refused)
  std::vector<BYTE> cover;           // the block 0x5042 hands back (empty: none)
  int enterCoverFails = 0;           // 0x5040 with 1 refused this many times
  int leaveCoverFails = 0;           // 0x5040 with 0 refused this many times
  int pagesStarted = 0;
  int pagesSent = 0;
  int textCalls = 0;
  std::vector<LONG> textBottoms;     // the bottom of each string's box
  std::vector<std::vector<BYTE>> resets;  // the device modes ResetDCW handed over
  bool coverMode = false;
};

FakeDriver& Driver();
const PLAT_GDI_DEVICE_PROVIDER* Provider();

// Codes of the escapes received, in order.
std::vector<ULONG> Codes();

class JobPrepTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The DC of the sample printer on the stand-in driver (document open when
  // asked).
  HDC OpenDc(bool startDocument);
  // Sets a number or text of the record's job settings.
  void Set(DM_FEATURE_ID id, int64_t value);
  void SetText(DM_FEATURE_ID id, const std::u16string& text);
  int64_t Get(DM_FEATURE_ID id) const;
  std::u16string GetText(DM_FEATURE_ID id) const;
  // Host path of a file of the layer.
  static std::string Host(const std::u16string& path);
  // The driver's temporary folder (with its final backslash).
  static std::u16string TempFolder();

  HANDLE printer_ = nullptr;
  DDD_MODEL* model_ = nullptr;
  DOCEVENT_STATE* state_ = nullptr;
  HMODULE own_ = nullptr;
  HDC dc_ = nullptr;
  std::string driverFolder_;
};

}  // namespace uipreptest
