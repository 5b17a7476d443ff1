// The favorite save dialog: the current settings stored as a user
// favorite under a typed or chosen name, with a comment.
#include <algorithm>
#include <list>
#include <vector>

#include "constraints/cst_message.h"
#include "framework/data_mgr_wiring.h"
#include "userdata/favorites_edit.h"
#include "win/locale.h"

namespace Qzpf {

namespace {

// Stores the current settings as a user favorite. The combo box lists the stored names and keeps
// the chosen or typed one in an option, and the comment box does the same for its text when it
// loses the focus. CanClose asks about blank names, replacement and the limit. OnOK reads the
// combo box once more, creates or empties the favorite, writes comment and values, and makes it
// the current one. The store object is built anew wherever it is needed.
constexpr char kFavorites[] = "Favorites";
constexpr char kNameSelect[] = "FavoriteNameSelect";

WString Modules(IDataMgr* data) {
  WString modules;
  data->GetResourceDllName("String", &modules);
  return modules;
}

// The result counts bytes of the code page, which is how IsValidName and OnEditChange measure a
// name. The constant applies when the description gives no length.
size_t MaxNameBytes(IDataMgr* data) {
  std::vector<NString> values;
  if (data->GetFeatureAttribute("SettingName", "*MaxLength:", &values) == S_OK && !values.empty())
    return std::strtoul(values[0].c_str(), nullptr, 10);
  return kFavoriteNameMax;
}

WString ComboText(HWND combo) {
  // Takes at most 256 units and the terminator; a longer text is cut.
  WCHAR buffer[257] = {};
  GetWindowTextW(combo, buffer, 257);
  return WString(buffer);
}

// The number of user favorites the description allows (the options of
// "SelectFavoriteName"); 0 when it sets no limit.
size_t FavoriteLimit(IDataMgr* data) {
  std::vector<NString> options;
  return data->GetOptionList("SelectFavoriteName", &options, 0) == S_OK ? options.size() : 0;
}

class CEditComboBox_SettingName : public CCtrlBase {
 public:
  using CCtrlBase::CCtrlBase;
  LRESULT Fill(CMsgInfo* message) override {
    CUICmd_Favorite store(data_);
    std::list<WString> names;
    store.GetStoredNames(&names);
    SendMessageW(window_, CB_RESETCONTENT, 0, 0);
    for (const WString& name : names) SendMessageW(window_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    WString current;
    data_->GetOptionW("FavoriteCurrentSelName", &current);
    // A built-in favorite cannot be overwritten, so its name is not proposed and the box starts
    // empty.
    if (store.IsDefaultFavorite(current)) current.clear();
    SetWindowTextW(window_, current.c_str());
    // Keeps the option equal to the text just put into the box, since OnEditChange falls back on
    // the option.
    data_->SetOptionW("SettingName", current);
    return Refresh(message);
  }
  LRESULT OnCommand(CMsgInfo* message) override {
    switch (HIWORD(message->wParam)) {
      case CBN_EDITCHANGE: return OnEditChange(message);
      case CBN_KILLFOCUS: return OnKillFocus(message);
      case CBN_SELCHANGE: {
        const LRESULT at = SendMessageW(window_, CB_GETCURSEL, 0, 0);
        if (at < 0) return 1;
        // While this notification runs, the edit field still shows the old text, so the new one is
        // fetched from the list by its position. The reported length leaves out the terminator,
        // hence one more.
        std::vector<WCHAR> text(static_cast<size_t>(SendMessageW(window_, CB_GETLBTEXTLEN, at, 0)) + 1, 0);
        SendMessageW(window_, CB_GETLBTEXT, at, reinterpret_cast<LPARAM>(text.data()));
        data_->SetOptionW("SettingName", WString(text.data()));
        message->PostRefresh();
        return 1;
      }
      default: return 0;
    }
  }
  bool CanClose() override {
    // The name is the box's: the settings cannot hold an empty text.
    const WString name = ComboText(window_);
    CFacadeMessageHost host(data_);
    // Spaces, tabs and line breaks alone do not make a name.
    if (name.find_first_not_of(u" \t\r\n") == WString::npos) {
      CCstMessage_24(&host, Modules(data_), dialog_, kNameSelect).Show();
      SetFocus(window_);
      return false;
    }
    CUICmd_Favorite store(data_);
    if (store.Exists(name)) {
      if (store.IsDefaultFavorite(name)) return true;  // refused at OK with its own message
      // Replacing a user favorite needs the user's consent. This branch returns before the limit
      // is looked at, because a replacement does not raise the number of favorites.
      if (CCstMessage_30(&host, Modules(data_), dialog_, kFavorites, name).Show() == IDOK) return true;
      SetFocus(window_);
      return false;
    }
    std::list<WString> stored;
    store.GetStoredNames(&stored);
    const size_t limit = FavoriteLimit(data_);
    if (limit == 0 || stored.size() != limit) return true;
    CCstMessage_29(&host, Modules(data_), dialog_, kNameSelect, static_cast<int32_t>(limit)).Show();
    SetFocus(window_);
    return false;
  }
  // Printable single bytes of the code page, half-width katakana and
  // double-byte pairs of the usual range; no more bytes than the limit.
  static bool IsValidName(const WString& text, size_t maxBytes) {
    // An empty text is not an invalid one here; CanClose is the place that turns blank names away.
    if (text.empty()) return true;
    // The first conversion only measures, so a text over the byte limit is refused before anything
    // is allocated.
    const int n =
        WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    if (n <= 0 || static_cast<size_t>(n) > maxBytes) return false;
    std::vector<char> bytes(static_cast<size_t>(n));
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), n, nullptr, nullptr);
    // A character the code page has no form for does not come back.
    std::vector<WCHAR> back(text.size() + 1, 0);
    const int m = MultiByteToWideChar(CP_ACP, 0, bytes.data(), n, back.data(), static_cast<int>(back.size()));
    if (m != static_cast<int>(text.size()) || WString(back.data(), static_cast<size_t>(m)) != text) return false;
    for (size_t i = 0; i < bytes.size(); ++i) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (IsDBCSLeadByte(b) && i + 1 < bytes.size()) {
        // The second byte is consumed here, so the loop does not test it as a character of its
        // own. Bytes 0x82 and 0xA0 make 0x82A0, which lies in the range.
        const unsigned pair = b * 256u + static_cast<unsigned char>(bytes[++i]);
        if (pair < 0x8140 || pair > 0xFCFC) return false;
      } else if (!((b >= 0x20 && b <= 0x7E) || (b >= 0xA1 && b <= 0xDF))) {
        return false;
      }
    }
    return true;
  }

 private:
  LRESULT OnEditChange(CMsgInfo* message) {
    const WString text = ComboText(window_);
    const size_t limit = MaxNameBytes(data_);
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                          nullptr, nullptr);
    // With a limit of 4, three double-byte characters measure 6 bytes and are undone. The option
    // still holds the last text that fitted, so it serves as the text to restore.
    if (bytes > 0 && static_cast<size_t>(bytes) > limit) {
      WString previous;
      data_->GetOptionW("SettingName", &previous);
      SetWindowTextW(window_, previous.c_str());
      // Equal start and end set a caret without selecting text.
      SendMessageW(window_, CB_SETEDITSEL, 0, MAKELPARAM(limit, limit));
      SetFocus(window_);
    } else {
      data_->SetOptionW("SettingName", text);
    }
    message->PostRefresh();
    return 1;
  }
  LRESULT OnKillFocus(CMsgInfo* message) {
    const WString text = ComboText(window_);
    CFacadeMessageHost host(data_);
    // Only the length is watched during typing; the characters and built-in names are checked when
    // the focus leaves. On a refusal the text stays in the box and the focus returns to it for
    // correction.
    if (CUICmd_Favorite(data_).IsDefaultFavorite(text)) {
      CCstMessage_57(&host, Modules(data_), dialog_, kFavorites, text).Show();
      SetFocus(window_);
    } else if (IsValidName(text, MaxNameBytes(data_))) {
      data_->SetOptionW("SettingName", text);
      message->PostRefresh();
    } else {
      CCstMessage_24(&host, Modules(data_), dialog_, kNameSelect).Show();
      SetFocus(window_);
    }
    return 1;
  }
};

class CEditBox_CommentSave : public CCtrlBase {
 public:
  using CCtrlBase::CCtrlBase;
  LRESULT Fill(CMsgInfo* message) override {
    WString current, comment;
    data_->GetOptionW("FavoriteCurrentSelName", &current);
    // The current favorite's comment replaces what the option held. Without one the earlier option
    // text stays, and reading it back below covers both cases.
    if (!current.empty() && CUICmd_Favorite(data_).GetComment(current, &comment))
      data_->SetOptionW("FavoriteCommentSave", comment);
    data_->GetOptionW("FavoriteCommentSave", &comment);
    SetWindowTextW(window_, comment.c_str());
    return Refresh(message);
  }
  LRESULT OnCommand(CMsgInfo* message) override {
    if (HIWORD(message->wParam) != EN_KILLFOCUS) return 0;
    // Up to 2048 units of comment and the terminator.
    WCHAR buffer[2049] = {};
    GetWindowTextW(window_, buffer, 2049);
    data_->SetOptionW("FavoriteCommentSave", WString(buffer));
    return 1;
  }
  void SetBoldFont() override {}
};

class CDlgFavoriteSaveSetting : public CDspDlg {
 public:
  using CDspDlg::CDspDlg;
  void CreateControls() override {
    IDataMgr* data = GetDataMgr();
    std::list<NString> items;
    data->EnumLayout(GetLayoutName(), &items, false);
    for (const NString& item : items) {
      // The two controls with behavior of their own are made here and the rest come from the
      // general creator. An item for which no control is made is skipped.
      CCtrlBase* control = nullptr;
      if (item == "CMB_D058_SaveSettingName")
        control = new CEditComboBox_SettingName(GetSystemUIInfo(), data, GetWindow(), item, 3);
      else if (item == "EDT_D058_FavoriteCommentSave")
        control = new CEditBox_CommentSave(GetSystemUIInfo(), data, GetWindow(), item, 3);
      else
        control = CCtrCreator(GetSystemUIInfo(), data).CreateControl(item, GetWindow(), GetLayoutName(), GetData());
      if (control) AddControl(control);
    }
  }
  LRESULT OnOK(CMsgInfo* message) override {
    // Nothing in the store has been touched when this fails.
    if (!Apply(message)) return 0;
    IDataMgr* data = GetDataMgr();
    CUICmd_Favorite store(data);
    // The combo's last text counts, also when the focus never left it.
    WString name, comment;
    for (const auto& control : Controls())
      if (control->GetName() == "CMB_D058_SaveSettingName") name = ComboText(control->GetWindow());
    if (name.empty()) return 0;
    data->SetOptionW("SettingName", name);
    // A built-in favorite's name is refused here too, so that OK never
    // replaces a built-in favorite's values under the user's hands.
    if (store.IsDefaultFavorite(name)) {
      CFacadeMessageHost host(data);
      CCstMessage_57(&host, Modules(data), GetWindow(), kFavorites, name).Show();
      return 0;
    }
    // An existing favorite is emptied first, so features skipped below do not keep values from its
    // earlier contents. If neither clearing nor adding succeeds, the dialog stays open.
    if (store.Exists(name) ? !store.ClearValues(name) : !store.Add(name)) return 0;
    data->GetOptionW("FavoriteCommentSave", &comment);
    store.SetComment(name, comment);
    for (const NString& feature : store.GetFavoriteFeatures()) {
      WString value;
      if (store.IsByteFeature(feature)) {
        uint32_t size = 0;
        // The first call asks for the size and the second fetches the bytes. With size 0 or a
        // failed fetch, an empty value is stored.
        data->GetOptionBinary(feature, nullptr, &size);
        std::vector<uint8_t> bytes(size);
        if (size && data->GetOptionBinary(feature, bytes.data(), &size) == S_OK)
          value = Utf8ToWide(EncodeHexBytes(bytes.data(), size));
      } else if (store.IsStringFeature(feature)) {
        data->GetOptionW(feature, &value);
      } else {
        NString option;
        // An ordinary option that cannot be read is left out of the favorite, not stored as empty.
        if (data->GetOption(feature, &option) != S_OK) continue;
        value = Utf8ToWide(option);
      }
      store.SetValue(name, feature, value);
    }
    // The favorite becomes current only after its comment and values have been written.
    data->SetOptionW("FavoriteCurrentSelName", name);
    return EndDialog(GetWindow(), IDOK);
  }
};

}  // namespace

// Answers null for a layout it does not know. Nothing here keeps the new dialog, so its lifetime
// is up to the caller.
CDspDlg* MakeFavoriteSaveDialog(CSystemUIInfo* info, IDataMgr* data, bool editable, const NString& layoutName) {
  if (layoutName == "DLG_D058_SaveSetting") return new CDlgFavoriteSaveSetting(info, data, layoutName, editable);
  return nullptr;
}

// The class is local to this unit, so this function is the way to use its name check from
// elsewhere.
bool IsValidFavoriteName(const WString& text, size_t maxBytes) {
  return CEditComboBox_SettingName::IsValidName(text, maxBytes);
}

}  // namespace Qzpf
