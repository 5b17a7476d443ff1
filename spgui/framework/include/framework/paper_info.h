// The size and imageable area of one option of "PaperSize", and the zoom
// that fits a page of one paper size onto another under the current
// margin and margin-shift settings.
#pragma once

#include <cstdint>

#include "ticket/device_model_mgr.h"

namespace Qzpf {

class CPaperInfo {
 public:
  virtual ~CPaperInfo() = default;
  // The paper information of the option, loaded; null only without memory.
  static CPaperInfo* Create(IDeviceModelMgr* manager, const NString& option);
  // True when both the size and the imageable area were read.
  bool Load();
  static bool IsCurrentOption(IDeviceModelMgr* manager, const NString& feature, const NString& option);

  int32_t paperWidth = 0, paperLength = 0;
  int32_t imageableWidth = 0, imageableLength = 0;
  int32_t widthStart = 0, lengthStart = 0, widthEnd = 0, lengthEnd = 0;

 private:
  CPaperInfo(IDeviceModelMgr* manager, const NString& option) : manager_(manager), option_(option) {}
  IDeviceModelMgr* manager_;
  NString option_;
};

// The area of the target paper a page is fitted into.
bool GetPaperFitArea(IDeviceModelMgr* manager, const NString& option, int32_t* width, int32_t* length);
// The percentage that fits the source paper onto the target; 0 when it
// cannot be computed (no sizes, or a size of 0 or less).
int32_t GetFitToPaperZoom(IDeviceModelMgr* manager, const NString& source, const NString& target);

}  // namespace Qzpf
