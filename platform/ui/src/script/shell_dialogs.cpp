// The shell's items and the Explorer-style file dialog objects. An item is
// a full path; a dialog keeps what it is given (file types, folder, name,
// title, options), plays the script's file answer on Show and hands the
// chosen file back as an item.
#include <sys/stat.h>

#include <atomic>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "plat/com_classes.h"
#include "plat/sysroot.h"
#include "script/player.h"
#include "win/error.h"
#include "win/shell_items.h"

namespace {

// A path of the layer is full when it starts at a drive ("C:\") or a share
// ("\\server\").
bool IsFullPath(const std::u16string& path) {
  if (path.size() >= 3 && path[1] == u':' && (path[2] == u'\\' || path[2] == u'/')) return true;
  return path.size() >= 3 && path[0] == u'\\' && path[1] == u'\\';
}

bool Names(const std::u16string& path) {
  struct stat st {};
  const std::string host = plat::ToHostPath(path);
  return !host.empty() && stat(host.c_str(), &st) == 0;
}

HRESULT CopyOut(const std::u16string& text, LPWSTR* out) {
  auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(WCHAR)));
  if (!copy) return E_OUTOFMEMORY;
  std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(WCHAR));
  *out = copy;
  return S_OK;
}

// The root of a path: "C:\" or "\\server\share\".
size_t RootLength(const std::u16string& path) {
  if (path.size() >= 3 && path[1] == u':') return 3;
  size_t at = path.find_first_of(u"\\/", 2);
  if (at != std::u16string::npos) at = path.find_first_of(u"\\/", at + 1);
  return at == std::u16string::npos ? path.size() : at + 1;
}

// The reference count of an object of the layer: the last Release frees it.
template <class Interface>
class Counted : public Interface {
 public:
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~Counted() = default;

 private:
  std::atomic<ULONG> refs_{1};
};

class ShellItem final : public Counted<IShellItem> {
 public:
  explicit ShellItem(std::u16string path) : path_(std::move(path)) {
    // One spelling of a folder: without its trailing separator, except a root.
    while (path_.size() > RootLength(path_) && (path_.back() == u'\\' || path_.back() == u'/')) path_.pop_back();
  }

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IShellItem)) {
      AddRef();
      *object = static_cast<IShellItem*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT GetDisplayName(SIGDN kind, LPWSTR* name) override {
    if (!name) return E_POINTER;
    *name = nullptr;
    switch (kind) {
      case SIGDN_FILESYSPATH:
        return CopyOut(path_, name);
      case SIGDN_NORMALDISPLAY:
      case SIGDN_PARENTRELATIVEPARSING: {
        const size_t root = RootLength(path_);
        if (path_.size() <= root) return CopyOut(path_, name);
        const size_t slash = path_.find_last_of(u"\\/");
        return CopyOut(slash == std::u16string::npos ? path_ : path_.substr(slash + 1), name);
      }
    }
    return E_INVALIDARG;
  }

  HRESULT GetParent(IShellItem** parent) override {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    const size_t root = RootLength(path_);
    if (path_.size() <= root) return E_FAIL;
    const size_t slash = path_.find_last_of(u"\\/");
    *parent = new ShellItem(path_.substr(0, slash < root ? root : slash));
    return S_OK;
  }

  const std::u16string& Path() const { return path_; }

 private:
  ~ShellItem() override = default;
  std::u16string path_;
};

class FileDialog final : public Counted<IFileSaveDialog> {
 public:
  explicit FileDialog(bool save)
      : save_(save),
        options_(save ? FOS_OVERWRITEPROMPT | FOS_PATHMUSTEXIST | FOS_NOREADONLYRETURN | FOS_NOCHANGEDIR
                      : FOS_PATHMUSTEXIST | FOS_FILEMUSTEXIST | FOS_NOCHANGEDIR) {}

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IFileDialog) ||
        (save_ && IsEqualGUID(iid, IID_IFileSaveDialog))) {
      AddRef();
      *object = static_cast<IFileSaveDialog*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT Show(HWND owner) override {
    plat::uiscript::FileChoice choice;
    choice.save = save_;
    choice.owner = owner;
    choice.style = "explorer";
    choice.title = !title_.empty() ? title_ : save_ ? u"Save As" : u"Open";
    choice.folder = folder_;
    choice.filters = types_;
    choice.fileName = name_;
    choice.fileMustExist = !save_ && (options_ & FOS_FILEMUSTEXIST);
    choice.pathMustExist = (options_ & FOS_PATHMUSTEXIST) != 0;
    choice.overwritePrompt = save_ && (options_ & FOS_OVERWRITEPROMPT);
    choice.relativeToFolder = true;
    std::u16string path;
    if (plat::uiscript::PlayFileChoice(choice, &path) != plat::uiscript::FileChoiceEnd::kChosen) {
      return HRESULT_FROM_WIN32(ERROR_CANCELLED);
    }
    result_ = path;
    chosen_ = true;
    return S_OK;
  }
  HRESULT SetFileTypes(UINT count, const COMDLG_FILTERSPEC* types) override {
    if (count > 0 && !types) return E_INVALIDARG;
    if (typesSet_) return E_UNEXPECTED;
    for (UINT i = 0; i < count; ++i) {
      if (!types[i].pszName || !types[i].pszSpec) return E_INVALIDARG;
    }
    for (UINT i = 0; i < count; ++i) types_.emplace_back(types[i].pszName, types[i].pszSpec);
    typesSet_ = true;
    return S_OK;
  }
  HRESULT GetFileTypeIndex(UINT* index) override {
    if (!index) return E_POINTER;
    *index = types_.empty() ? 0 : 1;
    return S_OK;
  }
  HRESULT SetOptions(DWORD options) override {
    options_ = options;
    return S_OK;
  }
  HRESULT GetOptions(DWORD* options) override {
    if (!options) return E_POINTER;
    *options = options_;
    return S_OK;
  }
  HRESULT SetFolder(IShellItem* folder) override {
    if (!folder) return E_INVALIDARG;
    LPWSTR path = nullptr;
    const HRESULT named = folder->GetDisplayName(SIGDN_FILESYSPATH, &path);
    if (FAILED(named)) return named;
    folder_ = path;
    CoTaskMemFree(path);
    return S_OK;
  }
  HRESULT SetFileName(LPCWSTR name) override {
    name_ = name ? name : u"";
    return S_OK;
  }
  HRESULT SetTitle(LPCWSTR title) override {
    title_ = title ? title : u"";
    return S_OK;
  }
  HRESULT GetResult(IShellItem** item) override {
    if (!item) return E_POINTER;
    *item = nullptr;
    if (!chosen_) return E_UNEXPECTED;
    *item = new ShellItem(result_);
    return S_OK;
  }

 private:
  ~FileDialog() override = default;
  bool save_;
  DWORD options_;
  bool typesSet_ = false;
  std::vector<std::pair<std::u16string, std::u16string>> types_;
  std::u16string folder_, name_, title_, result_;
  bool chosen_ = false;
};

template <bool Save>
HRESULT MakeFileDialog(REFIID iid, void** object) {
  auto* dialog = new FileDialog(Save);
  const HRESULT answered = dialog->QueryInterface(iid, object);
  dialog->Release();
  return answered;
}

// The dialogs can be made whenever this library is loaded.
[[maybe_unused]] const bool g_registered = [] {
  plat::RegisterComClass(CLSID_FileOpenDialog, &MakeFileDialog<false>);
  plat::RegisterComClass(CLSID_FileSaveDialog, &MakeFileDialog<true>);
  return true;
}();

}  // namespace

namespace plat {
namespace ui {

HRESULT CreateShellItem(LPCWSTR path, REFIID iid, void** item) {
  if (!item) return E_POINTER;
  *item = nullptr;
  if (!path || !IsFullPath(path)) return E_INVALIDARG;
  if (!Names(path)) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
  auto* made = new ShellItem(path);
  const HRESULT answered = made->QueryInterface(iid, item);
  made->Release();
  return answered;
}

}  // namespace ui
}  // namespace plat
