// The component object model, as far as the driver asks for it. No outside
// component is installed on these machines: creating one fails with
// REGDB_E_CLASSNOTREG.
#pragma once
#include "types.h"

#define COINIT_APARTMENTTHREADED 0x2
#define COINIT_MULTITHREADED 0x0
#define CLSCTX_INPROC_SERVER 0x1
#define RPC_E_CHANGED_MODE ((HRESULT)0x80010106L)

PCL_EXPORT HRESULT CoInitialize(LPVOID reserved);
PCL_EXPORT HRESULT CoInitializeEx(LPVOID reserved, DWORD coInit);
PCL_EXPORT void CoUninitialize(void);
PCL_EXPORT HRESULT CoCreateInstance(REFCLSID clsid, void* outer, DWORD context, REFIID iid, LPVOID* object);
