// A job's image state: made at document start, moved with an open document
// to a new PDEV, freed at document end.
#include "colour/colour_context.h"
#include "colour/colour_detect.h"
#include "raster/blt.h"
#include "raster/image_queue.h"
#include "raster/source_rows.h"
#include "render/pdev.h"
#include "render/settings.h"
#include "core/util.h"

// Sets up, tears down and hands over the image context, queue, colour context and class holder
// that hang off a PDEV. RAST_BeginJobImages first ends any job state still there, then stores what
// it makes in the PDEV step by step, so that when a later step fails RAST_EndJobImages can free
// the earlier ones.
int RAST_BeginJobImages(PDEV* pdev) {
  if (pdev == nullptr) return -1;
  RAST_EndJobImages(pdev);
  IMAGE_CONTEXT* context = nullptr;
  IMAGE_QUEUE* queue = nullptr;
  const DWORD compression = GFX_GetSettingWord(pdev, RAST_FEATURE_IMAGE_COMPRESSION);
  HMODULE resources = UTIL_GetResourceModule();
  if (RAST_OpenImageContext(&context, &queue, compression, resources) != 0) return -1;
  pdev->imageContext = context;
  pdev->imageQueue = queue;
  pdev->colourClasses = CLR_CreateClassHolder();
  COLOUR_CONTEXT* colour = nullptr;
  if (pdev->colourClasses == nullptr || CLR_CreateColourContext(&colour, pdev, resources) != 0) {
    RAST_EndJobImages(pdev);
    return -1;
  }
  pdev->colourContext = colour;
  pdev->nextPatternId = 1;
  return 0;
}

// Clears every pointer it frees, so a second call finds nothing left to free; RAST_BeginJobImages
// relies on this.
void RAST_EndJobImages(PDEV* pdev) {
  if (pdev == nullptr) return;
  if (pdev->imageContext != nullptr || pdev->imageQueue != nullptr) {
    RAST_CloseImageContext(pdev->imageContext, static_cast<IMAGE_QUEUE*>(pdev->imageQueue));
  }
  pdev->imageContext = nullptr;
  pdev->imageQueue = nullptr;
  auto* colour = static_cast<COLOUR_CONTEXT*>(pdev->colourContext);
  if (colour != nullptr) CLR_FreeColourContext(&colour);
  pdev->colourContext = nullptr;
  CLR_FreeClassHolder(static_cast<DWORD*>(pdev->colourClasses));
  pdev->colourClasses = nullptr;
  RAST_FreeRotateBuffer(static_cast<ROTATE_BUFFER*>(pdev->rotateBuffer));
  pdev->rotateBuffer = nullptr;
  pdev->rotatedPage = 0;
}

// Ownership moves by pointer: the target's old pointers are overwritten, not freed, and the
// source's are cleared so that ending its job cannot free them too.
void RAST_MoveJobImages(PDEV* to, PDEV* from) {
  if (to == nullptr || from == nullptr || to == from) return;
  // The image queue itself moves with the PDEV's other job blocks.
  to->imageContext = from->imageContext;
  to->colourContext = from->colourContext;
  to->colourClasses = from->colourClasses;
  to->rotateBuffer = from->rotateBuffer;
  to->rotatedPage = from->rotatedPage;
  // The counter goes along so that numbering continues instead of starting again at 1.
  to->nextPatternId = from->nextPatternId;
  from->imageContext = nullptr;
  from->colourContext = nullptr;
  from->colourClasses = nullptr;
  from->rotateBuffer = nullptr;
  from->rotatedPage = 0;
}
