#include "model/forms.h"

#include <cstring>

#include "model/description_loader.h"
#include "model/resource_handler.h"
#include "win/error.h"
#include "win/locale.h"

namespace Qzpf {

namespace {

constexpr DWORD kFormUser = 0;
constexpr DWORD kFormBuiltin = 1;
constexpr DWORD kFormPrinter = 2;

CDeviceDescription_PlugIn_bin* DescriptionOf(HANDLE printer) {
  try {
    return CPMLSingleton::Instance().GetDeviceDescription(printer);
  } catch (const CPmlError&) {
    return nullptr;
  }
}

// A top-level value of the printer's description as a decimal number; 0
// when it is missing or no number.
uint32_t DescriptionNumber(HANDLE printer, const char* keyword) {
  CDeviceDescription_PlugIn_bin* d = DescriptionOf(printer);
  const char* value = nullptr;
  uint32_t n = 0;
  if (!d || d->GetValue(nullptr, &value, nullptr, keyword, 0) != S_OK || !value || !ParseUnsigned(value, &n)) return 0;
  return n;
}

// The string from the description's string module; false when it has none.
bool DescriptionString(HANDLE printer, UINT id, WString* text) {
  CDeviceDescription_PlugIn_bin* d = DescriptionOf(printer);
  const char* module = nullptr;
  if (!d || d->GetValue(nullptr, &module, nullptr, "*DefaultStringDLL:", 0) != S_OK || !module) return false;
  CResourceHandler handler(d->GetSourceDirectory());
  return handler.LoadString(Utf8ToWide(module), id, text);
}

// "%1" ... "%9" of a message template replaced by the inserts.
WString FormatInserts(const WString& pattern, const std::vector<WString>& inserts) {
  WString out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == u'%' && i + 1 < pattern.size() && pattern[i + 1] >= u'1' && pattern[i + 1] <= u'9') {
      const size_t n = static_cast<size_t>(pattern[i + 1] - u'1');
      if (n < inserts.size()) out += inserts[n];
      ++i;
    } else {
      out.push_back(pattern[i]);
    }
  }
  return out;
}

WString TenthsText(HANDLE printer, uint32_t value) {
  const uint32_t whole = value / 10;
  const uint32_t tenth = value - whole * 10;
  if (tenth == 0) return Utf8ToWide(std::to_string(whole));
  WString pattern;
  if (!DescriptionString(printer, 50128, &pattern)) pattern = u"%1.%2";
  return FormatInserts(pattern, {Utf8ToWide(std::to_string(whole)), Utf8ToWide(std::to_string(tenth))});
}

void FromInfo(const FORM_INFO_1W& info, FormRecord* form) {
  form->spoolerFlags = info.Flags;
  form->name = info.pName ? WString(info.pName) : WString();
  form->width = info.Size.cx;
  form->length = info.Size.cy;
  form->left = info.ImageableArea.left;
  form->top = info.ImageableArea.top;
  form->right = info.ImageableArea.right;
  form->bottom = info.ImageableArea.bottom;
}

FORM_INFO_1W ToInfo(const FormRecord& form, WString* name) {
  *name = form.name;
  FORM_INFO_1W info{};
  info.Flags = static_cast<DWORD>(form.spoolerFlags);
  info.pName = &(*name)[0];
  info.Size.cx = form.width;
  info.Size.cy = form.length;
  info.ImageableArea.left = form.left;
  info.ImageableArea.top = form.top;
  info.ImageableArea.right = form.right;
  info.ImageableArea.bottom = form.bottom;
  return info;
}

bool SameNoCase(const WString& a, const WString& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i];
    char16_t y = b[i];
    if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - u'a' + u'A');
    if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - u'a' + u'A');
    if (x != y) return false;
  }
  return true;
}

// The spooler's level-1 forms of the printer's server.
bool SpoolerForms(CFormDBAccess* db, std::vector<uint64_t>* block, DWORD* count) {
  DWORD needed = 0;
  *count = 0;
  db->EnumForms(nullptr, 0, &needed, count);
  if (needed == 0) return false;
  block->assign((needed + 7) / 8, 0);
  return db->EnumForms(reinterpret_cast<BYTE*>(block->data()), needed, &needed, count) != FALSE;
}

}  // namespace

WString FormatFormSizeText(HANDLE printer, const WString& name, uint32_t width, uint32_t length) {
  WCHAR measure[8] = {};
  const bool metric = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, measure, 8) > 0 && measure[0] == u'0' &&
                      measure[1] == 0;
  WString pattern;
  if (!DescriptionString(printer, metric ? 50126 : 50127, &pattern)) {
    pattern = metric ? u"%1 (%2 x %3 mm)" : u"%1 (%2 x %3 in)";
  }
  const uint32_t w = metric ? (width / 1000) * 10 : width / 2540;
  const uint32_t l = metric ? (length / 1000) * 10 : length / 2540;
  return FormatInserts(pattern, {name, TenthsText(printer, w), TenthsText(printer, l)});
}

// ---- the database access ----

BOOL CFormDBAccess::AddForm(FORM_INFO_1W* form) { return AddFormW(printer_, 1, reinterpret_cast<LPBYTE>(form)); }

BOOL CFormDBAccess::DeleteForm(const WString& name) {
  WString n = name;
  return DeleteFormW(printer_, &n[0]);
}

BOOL CFormDBAccess::EnumForms(BYTE* buffer, DWORD size, DWORD* needed, DWORD* count) {
  return EnumFormsW(printer_, 1, buffer, size, needed, count);
}

BOOL CFormDBAccess::SetForm(const WString& name, FORM_INFO_1W* form) {
  WString n = name;
  return SetFormW(printer_, &n[0], 1, reinterpret_cast<LPBYTE>(form));
}

BOOL CFormDBAccess::GetForm(const WString& name, BYTE* buffer, DWORD size, DWORD* needed) {
  WString n = name;
  return GetFormW(printer_, &n[0], 1, buffer, size, needed);
}

// ---- the stores ----

bool CAbstractForm::FindByName(const WString& name, FormRecord* form) const {
  for (const FormRecord& f : forms_) {
    if (f.name == name) {
      if (form) *form = f;
      return true;
    }
  }
  return false;
}

bool CAbstractForm::FindByKey(const NString& key, FormRecord* form) const {
  for (const FormRecord& f : forms_) {
    if (f.key == key) {
      if (form) *form = f;
      return true;
    }
  }
  return false;
}

void CAbstractForm::GetAll(std::list<FormRecord>* forms) const {
  if (forms) forms->insert(forms->end(), forms_.begin(), forms_.end());
}

CFormLocal::CFormLocal(HANDLE printer, uint32_t maximum, const WString& keyPath)
    : CAbstractForm(printer, 2, maximum), keyPath_(keyPath), registry_(std::make_unique<CCurrentUserRegAccess>(keyPath)) {}

// Without the printer's registry root there is no store: nothing is read or
// written (an empty path would name the user's whole hive).
bool CFormLocal::Add(const FormRecord& form) {
  if (keyPath_.empty()) return false;
  CCurrentUserRegAccess key(keyPath_ + u"\\" + EncodeHexWide(form.name));
  if (form.name.empty() || !key.SetDword(u"FormLength", static_cast<DWORD>(form.length))) return false;
  if (!key.SetDword(u"FormWidth", static_cast<DWORD>(form.width))) return false;
  Load();
  return true;
}

bool CFormLocal::Delete(const FormRecord& form) {
  if (keyPath_.empty() || form.name.empty() || !registry_->DeleteSubKey(EncodeHexWide(form.name))) return false;
  Load();
  return true;
}

bool CFormLocal::Load() {
  std::list<WString> names;
  if (keyPath_.empty() || !registry_->EnumSubKeys(&names)) return false;
  forms_.clear();
  uint32_t order = 0;
  for (const WString& sub : names) {
    if (forms_.size() >= maximum_) break;
    CCurrentUserRegAccess key(keyPath_ + u"\\" + sub);
    DWORD length = 0;
    DWORD width = 0;
    if (!key.GetDword(u"FormLength", &length) || !key.GetDword(u"FormWidth", &width)) return false;
    FormRecord f;
    f.name = DecodeHexWide(sub);
    f.paperCode = 256;
    f.width = static_cast<int32_t>(width);
    f.length = static_cast<int32_t>(length);
    f.right = f.width;
    f.bottom = f.length;
    f.kind = 2;
    f.key = MakeKey(++order);
    f.displayText = FormatFormSizeText(printer_, f.name, width, length);
    forms_.push_back(f);
  }
  return true;
}

bool CFormLocal::NameExists(const WString& name, uint32_t kind, uint64_t* flags) {
  if (kind != 2) return false;
  if (!FindByName(name, nullptr)) return false;
  if (flags) *flags = 0;
  return true;
}

CFormCommon::CFormCommon(HANDLE printer, uint32_t maximum)
    : CAbstractForm(printer, 1, maximum), database_(std::make_unique<CFormDBAccess>(printer)) {}

void CFormCommon::LoadResourceFormNames() {
  printerForms_.clear();
  for (UINT n = 0; n < 20; ++n) {
    WString text;
    DescriptionString(printer_, 20110 + n, &text);
    printerForms_.push_back(text);
  }
}

bool CFormCommon::Add(const FormRecord& form) {
  WString name;
  FORM_INFO_1W info = ToInfo(form, &name);
  if (!database_->AddForm(&info)) return false;
  Load();
  return true;
}

bool CFormCommon::Update(const FormRecord& form) {
  WString name;
  FORM_INFO_1W info = ToInfo(form, &name);
  if (!database_->SetForm(form.name, &info)) return false;
  Load();
  return true;
}

bool CFormCommon::Delete(const FormRecord& form) {
  if (!database_->DeleteForm(form.name)) return false;
  Load();
  return true;
}

bool CFormCommon::Load() {
  std::vector<uint64_t> block;
  DWORD count = 0;
  if (!SpoolerForms(database_.get(), &block, &count)) return false;
  forms_.clear();
  const auto* info = reinterpret_cast<const FORM_INFO_1W*>(block.data());
  for (DWORD i = 0; i < count && forms_.size() < maximum_; ++i) {
    const WString name = info[i].pName ? WString(info[i].pName) : WString();
    if (info[i].Flags == kFormBuiltin) continue;
    if (info[i].Flags == kFormPrinter) {
      bool listed = false;
      for (const WString& n : printerForms_) listed = listed || (!n.empty() && n == name);
      if (!listed) continue;
    }
    if (info[i].Flags == kFormUser && !name.empty() && name[0] == u'\\') continue;
    FormRecord f;
    FromInfo(info[i], &f);
    f.paperCode = i + 1;
    f.kind = 1;
    f.key = MakeKey(i + 1);
    f.displayText = FormatFormSizeText(printer_, f.name, static_cast<uint32_t>(f.width), static_cast<uint32_t>(f.length));
    forms_.push_back(f);
  }
  return true;
}

bool CFormCommon::NameExists(const WString& name, uint32_t kind, uint64_t* flags) {
  if (kind != 1) return false;
  std::vector<uint64_t> block;
  DWORD count = 0;
  if (!SpoolerForms(database_.get(), &block, &count)) return false;
  const auto* info = reinterpret_cast<const FORM_INFO_1W*>(block.data());
  for (DWORD i = 0; i < count; ++i) {
    if (info[i].pName && SameNoCase(info[i].pName, name)) {
      if (flags) *flags = info[i].Flags;
      return true;
    }
  }
  return false;
}

// ---- the facade ----

namespace {

std::recursive_mutex& FormsLock() {
  static std::recursive_mutex lock;
  return lock;
}

std::unique_ptr<CForm>& FormsInstance() {
  static std::unique_ptr<CForm> instance;
  return instance;
}

}  // namespace

CForm& CForm::Instance(HANDLE printer) {
  std::lock_guard<std::recursive_mutex> hold(FormsLock());
  if (!FormsInstance()) FormsInstance().reset(new CForm());
  FormsInstance()->Setup(printer);
  return *FormsInstance();
}

void CForm::Release() {
  std::lock_guard<std::recursive_mutex> hold(FormsLock());
  FormsInstance().reset();
}

void CForm::Setup(HANDLE printer) {
  std::lock_guard<std::recursive_mutex> hold(FormsLock());
  if (!stores_.empty()) return;
  printer_ = printer;
  auto common = std::make_unique<CFormCommon>(printer, DescriptionNumber(printer, "*MaxCommonForm:"));
  common->LoadResourceFormNames();
  stores_.push_back(std::move(common));
  const WString root = GetRegistryRoot(printer);
  stores_.push_back(std::make_unique<CFormLocal>(printer, DescriptionNumber(printer, "*MaxLocalForm:"),
                                                 root.empty() ? WString() : root + u"\\CustomForms"));
  for (auto& s : stores_) s->Load();
}

CAbstractForm* CForm::StoreOf(const FormRecord& form) {
  for (auto& s : stores_) {
    if (s->Owns(form)) return s.get();
  }
  return nullptr;
}

bool CForm::Add(const FormRecord& form) {
  std::lock_guard<std::recursive_mutex> hold(FormsLock());
  CAbstractForm* s = StoreOf(form);
  return s && s->Add(form);
}

bool CForm::Update(const FormRecord& form) {
  std::lock_guard<std::recursive_mutex> hold(FormsLock());
  CAbstractForm* s = StoreOf(form);
  return s && s->Update(form);
}

bool CForm::Delete(const FormRecord& form) {
  std::lock_guard<std::recursive_mutex> hold(FormsLock());
  CAbstractForm* s = StoreOf(form);
  return s && s->Delete(form);
}

bool CForm::FindByName(const WString& name, uint32_t kind, FormRecord* form) {
  std::lock_guard<std::recursive_mutex> hold(FormsLock());
  FormRecord probe;
  probe.kind = kind;
  if (form) form->kind = kind;
  CAbstractForm* s = StoreOf(probe);
  return s && s->FindByName(name, form);
}

bool CForm::FindByKey(const NString& key, FormRecord* form) {
  std::lock_guard<std::recursive_mutex> hold(FormsLock());
  for (auto& s : stores_) {
    if (s->FindByKey(key, form)) return true;
  }
  return false;
}

void CForm::GetAll(std::list<FormRecord>* forms, uint32_t flags) {
  std::lock_guard<std::recursive_mutex> hold(FormsLock());
  if (stores_.size() < 2) return;
  if (flags & 2) stores_[0]->GetAll(forms);
  if (flags & 1) stores_[1]->GetAll(forms);
}

bool CForm::NameExists(const WString& name, uint32_t kind, uint64_t* flags) {
  std::lock_guard<std::recursive_mutex> hold(FormsLock());
  for (auto& s : stores_) {
    if (s->NameExists(name, kind, flags)) return true;
  }
  return false;
}

int CForm::GetDatabaseAccess() {
  std::lock_guard<std::recursive_mutex> hold(FormsLock());
  if (access_ != 0) return access_;
  WString name = u"FormForTryDBAccess";
  uint64_t flags = 0;
  for (int counter = 0; NameExists(name, 1, &flags); ++counter) name += Utf8ToWide(std::to_string(counter));
  FormRecord form;
  form.kind = 1;
  form.name = name;
  form.width = 210000;
  form.length = 297000;
  form.right = 210000;
  form.bottom = 297000;
  if (!Add(form)) {
    access_ = 1;
    return access_;
  }
  form.width = 212000;
  form.length = 299000;
  form.right = 212000;
  form.bottom = 299000;
  const bool updated = Update(form);
  Delete(form);
  access_ = updated ? 3 : 2;
  return access_;
}

size_t CForm::CountLocal() {
  std::lock_guard<std::recursive_mutex> hold(FormsLock());
  return stores_.size() > 1 ? stores_[1]->Count() : 0;
}

size_t CForm::CountCommon() {
  std::lock_guard<std::recursive_mutex> hold(FormsLock());
  return stores_.empty() ? 0 : stores_[0]->Count();
}

uint32_t CForm::GetMaxLocal() { return DescriptionNumber(printer_, "*MaxLocalForm:"); }

uint32_t CForm::GetMaxCommon() { return DescriptionNumber(printer_, "*MaxCommonForm:"); }

}  // namespace Qzpf
