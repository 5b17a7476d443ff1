// The component object model, as far as the driver asks for it: in-process
// servers only. A class is created from the library its registration names
// (HKEY_CLASSES_ROOT\CLSID\{class}\InprocServer32, found through the
// registry layer's locator); a class nobody registered fails with
// REGDB_E_CLASSNOTREG.
#pragma once
#include "types.h"

#define COINIT_APARTMENTTHREADED 0x2
#define COINIT_MULTITHREADED 0x0
#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_INPROC_HANDLER 0x2
#define RPC_E_CHANGED_MODE ((HRESULT)0x80010106L)

PCL_EXPORT HRESULT CoInitialize(LPVOID reserved);
PCL_EXPORT HRESULT CoInitializeEx(LPVOID reserved, DWORD coInit);
PCL_EXPORT void CoUninitialize(void);
PCL_EXPORT HRESULT CoCreateInstance(REFCLSID clsid, void* outer, DWORD context, REFIID iid, LPVOID* object);

// The class factory every in-process server hands out.
inline constexpr IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Where a class's in-process server lives: the library's path into `path`
// (`chars` characters), false when the class is not registered. The
// registry layer installs the one that reads the registrations.
typedef bool (*PLATCOM_SERVER_LOCATOR)(REFCLSID clsid, LPWSTR path, DWORD chars);
PCL_EXPORT void PlatCom_SetServerLocator(PLATCOM_SERVER_LOCATOR locator);
