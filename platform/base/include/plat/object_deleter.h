// The layer has one DeleteObject (win/icon.h). Libraries with objects of
// their own (pens, brushes and bitmaps of the device contexts) register a
// deleter for them, so that whichever header a caller sees, one function
// frees every kind.
#pragma once

#include "win/types.h"

namespace plat {

// -1 when the handle is not of the deleter's kinds, else 1 (freed) or 0
// (refused, e.g. still selected into a device context).
typedef int (*ObjectDeleter)(void* object);
PCL_EXPORT void RegisterObjectDeleter(ObjectDeleter deleter);

}  // namespace plat
