// The component object model, as far as the driver asks for it: in-process
// classes only. The classes the layer's own libraries register
// (plat/com_classes.h) are made first; any other class is created from the
// library its registration names (its InprocServer32 value under
// HKEY_CLASSES_ROOT\CLSID\{class}, found through the registry layer's
// locator); a class nobody registered fails with REGDB_E_CLASSNOTREG.
#pragma once
#include "types.h"

#define COINIT_APARTMENTTHREADED 0x2
#define COINIT_MULTITHREADED 0x0
#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_INPROC_HANDLER 0x2
#define RPC_E_CHANGED_MODE ((HRESULT)0x80010106L)
#define CLASS_E_NOAGGREGATION ((HRESULT)0x80040110L)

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

// Memory that crosses a component's boundary: what a component hands out
// this way its caller gives back with CoTaskMemFree.
PCL_EXPORT LPVOID CoTaskMemAlloc(SIZE_T size);
PCL_EXPORT void CoTaskMemFree(LPVOID memory);

#ifdef __cplusplus
#include <cstring>

inline bool IsEqualGUID(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

// The root of every component interface: the creator hands out one
// reference, each AddRef one more, each Release gives one back and the
// last frees the object.
struct IUnknown {
  virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};
// The interface identity of IUnknown itself.
inline constexpr IID IID_IUnknown = {0x5a2f0c11, 0x3e57, 0x4c9a, {0x8d, 0x21, 0x6b, 0x0e, 0x94, 0x71, 0xc3, 0x10}};
#endif
