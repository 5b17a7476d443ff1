// Forms: the built-in list and the forms that users and drivers add,
// machine-wide. An added form is one value below the Forms key, named by
// the form, of 28 bytes: flags, width, height, then the imageable area's
// left, top, right and bottom, each 32 bits little-endian.
#include "spooler_internal.h"
#include "win/error.h"

namespace plat {
namespace spl {
namespace {

// Serves the calls that list, look up, add, change and delete printer forms, keeping no copy of
// them in memory. Each entry point takes the spooler lock, checks the handle and then rebuilds the
// whole list with AllForms, so registry changes show on the next call. Reads go from that list
// through PutForm into a Layout that fills the caller's buffer. Writes pass TakeForm and
// StoreForm, or delete the value, and need an administrator. Built-in forms come from a table and
// can be neither changed nor deleted.
constexpr size_t kStoredFormBytes = 28;

struct Form {
  std::u16string name;
  DWORD flags = FORM_USER;
  SIZEL size{};
  RECTL area{};
};

void PutLe32(BYTE* p, uint32_t v) {
  // Shifting makes the byte order independent of the host: 0x0102 is stored as 02 01 00 00.
  for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}

uint32_t GetLe32(const BYTE* p) {
  // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or more
  // would be shifted into the sign bit.
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

std::vector<BYTE> EncodeForm(const Form& f) {
  std::vector<BYTE> b(kStoredFormBytes);
  const uint32_t fields[7] = {f.flags,
                              static_cast<uint32_t>(f.size.cx),
                              static_cast<uint32_t>(f.size.cy),
                              static_cast<uint32_t>(f.area.left),
                              static_cast<uint32_t>(f.area.top),
                              static_cast<uint32_t>(f.area.right),
                              static_cast<uint32_t>(f.area.bottom)};
  // Field i lands at offset 4 * i, so area.left (i = 3) is at 12, where DecodeForm reads it. The
  // order of the array is the stored format: changing it would misread forms already saved.
  for (int i = 0; i < 7; ++i) PutLe32(&b[4 * i], fields[i]);
  return b;
}

// Checks only the length and the flags, not the sizes. On false, `f` may already be partly filled,
// so the caller must discard it.
bool DecodeForm(const std::vector<BYTE>& b, Form* f) {
  if (b.size() != kStoredFormBytes) return false;
  f->flags = GetLe32(&b[0]);
  f->size.cx = static_cast<LONG>(GetLe32(&b[4]));
  f->size.cy = static_cast<LONG>(GetLe32(&b[8]));
  f->area.left = static_cast<LONG>(GetLe32(&b[12]));
  f->area.top = static_cast<LONG>(GetLe32(&b[16]));
  f->area.right = static_cast<LONG>(GetLe32(&b[20]));
  f->area.bottom = static_cast<LONG>(GetLe32(&b[24]));
  // FORM_BUILTIN is refused here, so that flag in a listed form proves it came from the table;
  // SetFormW and DeleteFormW rely on this.
  return f->flags == FORM_USER || f->flags == FORM_PRINTER;
}

bool IsBuiltinName(const std::u16string& name) {
  size_t n = 0;
  const BuiltinForm* forms = BuiltinForms(&n);
  for (size_t i = 0; i < n; ++i) {
    if (EqualNoCase(name, forms[i].name)) return true;
  }
  return false;
}

// Every form in list order: the built-in ones, then the added ones in the
// order they were first added. Stored values that are not forms are left out.
std::vector<Form> AllForms() {
  std::vector<Form> out;
  size_t n = 0;
  const BuiltinForm* forms = BuiltinForms(&n);
  for (size_t i = 0; i < n; ++i) {
    Form f;
    f.name = forms[i].name;
    f.flags = FORM_BUILTIN;
    f.size = {forms[i].cx, forms[i].cy};
    // A built-in form has no margins: its imageable area is the whole sheet.
    f.area = {0, 0, forms[i].cx, forms[i].cy};
    out.push_back(f);
  }
  Key k;
  // Without a Forms key nothing was added yet, and the built-in forms alone are the full answer.
  if (k.Open(HKEY_LOCAL_MACHINE, kFormsKey) != ERROR_SUCCESS) return out;
  for (const auto& name : k.ValueNames()) {
    std::u16string valid;
    std::vector<BYTE> bytes;
    Form f;
    // A value named like a built-in form is skipped, so it can't appear twice or stand in for the
    // built-in one.
    if (!ParseFormName(name.c_str(), &valid) || valid != name || IsBuiltinName(name)) continue;
    if (!k.GetBinary(name.c_str(), &bytes) || !DecodeForm(bytes, &f)) continue;
    f.name = name;
    out.push_back(f);
  }
  return out;
}

// The form of a name (compared without case), or NULL.
const Form* FindForm(const std::vector<Form>& forms, const std::u16string& name) {
  for (const auto& f : forms) {
    // The pointer leads into `forms` and holds only while that vector lives unchanged.
    if (EqualNoCase(f.name, name)) return &f;
  }
  return nullptr;
}

void PutForm(Layout& out, size_t at, const Form& f) {
  FORM_INFO_1W s{};
  s.Flags = f.flags;
  s.Size = f.size;
  s.ImageableArea = f.area;
  out.Put(at, s);
  out.Text(at + offsetof(FORM_INFO_1W, pName), f.name);
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// A caller's form record for AddFormW and SetFormW: its flags and sizes
// checked. False with the error set.
bool TakeForm(const FORM_INFO_1W& in, Form* f) {
  if (in.Flags != FORM_USER && in.Flags != FORM_PRINTER) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  const RECTL& a = in.ImageableArea;
  // The area must be non-empty and lie within the sheet. For a 1000 x 2000 form, 0, 0, 1000, 2000
  // passes, while right = 1001 or left = right fails.
  if (in.Size.cx <= 0 || in.Size.cy <= 0 || a.left < 0 || a.top < 0 || a.right <= a.left || a.bottom <= a.top ||
      a.right > in.Size.cx || a.bottom > in.Size.cy) {
    SetLastError(ERROR_INVALID_FORM_SIZE);
    return false;
  }
  f->flags = in.Flags;
  f->size = in.Size;
  f->area = in.ImageableArea;
  return true;
}

// Adds or overwrites, since the value's name is the form's identity. Returns the registry's code
// and leaves setting the last error to the caller.
LONG StoreForm(const Form& f) {
  Key k;
  LONG rc = k.Create(HKEY_LOCAL_MACHINE, kFormsKey);
  if (rc != ERROR_SUCCESS) return rc;
  std::vector<BYTE> bytes = EncodeForm(f);
  return k.SetBinary(f.name.c_str(), bytes.data(), bytes.size());
}

}  // namespace
}  // namespace spl
}  // namespace plat

using namespace plat::spl;

BOOL EnumFormsW(HANDLE hPrinter, DWORD Level, LPBYTE pForm, DWORD cbBuf, LPDWORD pcbNeeded, LPDWORD pcReturned) {
  std::lock_guard<SpoolerLock> g(Lock());
  if (!LookupPrinter(hPrinter)) return FALSE;
  if (Level != 1) return Fail(ERROR_INVALID_LEVEL);
  if (!pcReturned) return Fail(ERROR_INVALID_PARAMETER);
  *pcReturned = 0;
  if (!CheckOutArgs(pForm, cbBuf, pcbNeeded)) return FALSE;
  const std::vector<Form> forms = AllForms();
  // The records form one array at the front, with record i at i * sizeof(FORM_INFO_1W); the names
  // are added through Text.
  Layout out(forms.size() * sizeof(FORM_INFO_1W));
  for (size_t i = 0; i < forms.size(); ++i) PutForm(out, i * sizeof(FORM_INFO_1W), forms[i]);
  // When delivery fails, `*pcReturned` stays at the 0 set above.
  if (!out.Deliver(pForm, cbBuf, pcbNeeded)) return FALSE;
  *pcReturned = static_cast<DWORD>(forms.size());
  return TRUE;
}

BOOL GetFormW(HANDLE hPrinter, LPWSTR pFormName, DWORD Level, LPBYTE pForm, DWORD cbBuf, LPDWORD pcbNeeded) {
  std::lock_guard<SpoolerLock> g(Lock());
  if (!LookupPrinter(hPrinter)) return FALSE;
  if (Level != 1) return Fail(ERROR_INVALID_LEVEL);
  if (!CheckOutArgs(pForm, cbBuf, pcbNeeded)) return FALSE;
  *pcbNeeded = 0;
  std::u16string name;
  if (!ParseFormName(pFormName, &name)) return Fail(ERROR_INVALID_FORM_NAME);
  const std::vector<Form> forms = AllForms();
  const Form* f = FindForm(forms, name);
  if (!f) return Fail(ERROR_INVALID_FORM_NAME);
  Layout out(sizeof(FORM_INFO_1W));
  PutForm(out, 0, *f);
  return out.Deliver(pForm, cbBuf, pcbNeeded);
}

BOOL AddFormW(HANDLE hPrinter, DWORD Level, LPBYTE pForm) {
  std::lock_guard<SpoolerLock> g(Lock());
  if (!LookupPrinter(hPrinter)) return FALSE;
  if (Level != 1) return Fail(ERROR_INVALID_LEVEL);
  if (!pForm) return Fail(ERROR_INVALID_PARAMETER);
  if (!UserIsAdmin()) return Fail(ERROR_ACCESS_DENIED);
  FORM_INFO_1W in;
  // Copied out because a byte pointer promises no alignment for the structure.
  std::memcpy(&in, pForm, sizeof in);
  Form f;
  if (!ParseFormName(in.pName, &f.name)) return Fail(ERROR_INVALID_FORM_NAME);
  if (!TakeForm(in, &f)) return FALSE;
  // The list is a temporary gone after this statement, so the result is only tested for null. The
  // lock is held from this check through the store, which keeps two adds of one name from both
  // passing.
  if (FindForm(AllForms(), f.name)) return Fail(ERROR_FILE_EXISTS);
  LONG rc = StoreForm(f);
  if (rc != ERROR_SUCCESS) return Fail(static_cast<DWORD>(rc));
  return TRUE;
}

BOOL SetFormW(HANDLE hPrinter, LPWSTR pFormName, DWORD Level, LPBYTE pForm) {
  std::lock_guard<SpoolerLock> g(Lock());
  if (!LookupPrinter(hPrinter)) return FALSE;
  if (Level != 1) return Fail(ERROR_INVALID_LEVEL);
  if (!pForm) return Fail(ERROR_INVALID_PARAMETER);
  if (!UserIsAdmin()) return Fail(ERROR_ACCESS_DENIED);
  std::u16string name;
  if (!ParseFormName(pFormName, &name)) return Fail(ERROR_INVALID_FORM_NAME);
  const std::vector<Form> forms = AllForms();
  const Form* existing = FindForm(forms, name);
  if (!existing) return Fail(ERROR_INVALID_FORM_NAME);
  if (existing->flags == FORM_BUILTIN) return Fail(ERROR_INVALID_PARAMETER);
  // The record's own pName is ignored: this call can't rename a form.
  FORM_INFO_1W in;
  std::memcpy(&in, pForm, sizeof in);
  Form f;
  f.name = existing->name;  // the value keeps its name and its place in the list
  if (!TakeForm(in, &f)) return FALSE;
  LONG rc = StoreForm(f);
  if (rc != ERROR_SUCCESS) return Fail(static_cast<DWORD>(rc));
  return TRUE;
}

BOOL DeleteFormW(HANDLE hPrinter, LPWSTR pFormName) {
  std::lock_guard<SpoolerLock> g(Lock());
  if (!LookupPrinter(hPrinter)) return FALSE;
  if (!UserIsAdmin()) return Fail(ERROR_ACCESS_DENIED);
  std::u16string name;
  if (!ParseFormName(pFormName, &name)) return Fail(ERROR_INVALID_FORM_NAME);
  const std::vector<Form> forms = AllForms();
  const Form* existing = FindForm(forms, name);
  if (!existing) return Fail(ERROR_INVALID_FORM_NAME);
  if (existing->flags == FORM_BUILTIN) return Fail(ERROR_INVALID_PARAMETER);
  Key k;
  LONG rc = k.Open(HKEY_LOCAL_MACHINE, kFormsKey, KEY_ALL_ACCESS);
  // Deletes by the stored spelling, not the caller's, which may differ in case.
  if (rc == ERROR_SUCCESS) rc = RegDeleteValueW(k.get(), existing->name.c_str());
  if (rc != ERROR_SUCCESS) return Fail(static_cast<DWORD>(rc));
  return TRUE;
}
