// Classes the layer's own libraries offer through CoCreateInstance: a
// library registers each class it implements while it is loaded.
#pragma once

#include "win/com.h"

namespace plat {

// Makes a new object of the class and answers the interface `iid` of it
// (one reference), or fails with E_NOINTERFACE and *object null.
using ComClassMaker = HRESULT (*)(REFIID iid, void** object);

// Later registrations of the same class replace earlier ones.
PLAT_API void RegisterComClass(const CLSID& clsid, ComClassMaker maker);

}  // namespace plat
