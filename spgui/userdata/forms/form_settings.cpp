// The settings of the form being entered, and the record made of them.
#include <utility>

#include "constraints/cst_message.h"
#include "framework/data_mgr_wiring.h"
#include "userdata/custom_forms.h"

namespace Qzpf {

namespace {

// Carries a paper form between the dialog's settings and a FormRecord, and decides what the
// store's room and the user's rights permit. Settings count tenths of a millimetre and records
// thousandths, so one direction divides by 100 and the other multiplies. The constraint handlers
// ask their base class first and then adjust its answer from the store's present state. For the
// add check box the refusal is passed on as a key, which the message creator at the end turns into
// the message to show.
constexpr UINT kDefaultNameId = 20504;
// Both are in tenths of a millimetre, the unit of the settings: 2100 is 210 mm.
constexpr int32_t kA4Width = 2100;
constexpr int32_t kA4Length = 2970;

WString DefaultName(IDataMgr* data) {
  WString modules, name;
  data->GetResourceDllName("String", &modules);
  data->LoadString(modules, kDefaultNameId, &name);
  return name;
}

}  // namespace

// Null data is accepted and asks for the instance of a null handle. Callers get a reference and do
// not own the store.
CForm& FormStoreOf(IDataMgr* data) { return CForm::Instance(data ? static_cast<HANDLE>(data->GetOwner()) : nullptr); }

WString SizePartOf(const WString& displayText) {
  // The search runs from the end because the name before the size may hold brackets too: "Card
  // (blue) (100 x 150)" yields "(100 x 150)".
  const size_t open = displayText.rfind(u'(');
  return open == WString::npos ? WString() : displayText.substr(open);
}

void ApplyFormRecord(IDataMgr* data, const FormRecord& form) {
  data->SetOptionW("CustomFormName", form.name);
  // Integer division drops anything below a tenth of a millimetre: 215900 and 215950 both become
  // 2159.
  data->SetOptionInt("CustomFormWidth", form.width / 100);
  data->SetOptionInt("CustomFormLength", form.length / 100);
  data->SetOption("ShareCustomForm", form.kind == 1 ? "On" : "Off");
  data->SetOption("CustomFormListView", form.key);
  data->SetOptionW("CustomFormSizeInfo", SizePartOf(form.displayText));
  // A form just loaded has no edit to save. The size boxes enable Save on typing only while this
  // setting is "Disable", so it must be put back here.
  data->SetOption("SaveCustomForm", "Disable");
  data->SetOption("AddCustomForm", "Off");
}

// AddCustomForm keeps its value here, whereas ApplyFormRecord turns it off.
void ResetCustomFormSettings(IDataMgr* data) {
  data->SetOptionW("CustomFormName", DefaultName(data));
  data->SetOptionInt("CustomFormWidth", kA4Width);
  data->SetOptionInt("CustomFormLength", kA4Length);
  data->SetOption("ShareCustomForm", "On");
  // "None" is the value the handlers test for before they look a form up by its key.
  data->SetOption("CustomFormListView", "None");
  data->SetOptionW("CustomFormSizeInfo", WString());
  data->SetOption("SaveCustomForm", "Disable");
}

// A false answer after the swap tells the caller to stop although the settings are now in order.
// Width 2970 and length 2100 become 2100 and 2970, and a second call with those values returns
// true.
bool EnsureWidthNotAboveLength(IDataMgr* data, HWND owner) {
  int32_t width = 0, length = 0;
  if (data->GetOptionInt("CustomFormWidth", &width) != S_OK || data->GetOptionInt("CustomFormLength", &length) != S_OK)
    return false;
  if (length >= width) return true;
  WString modules;
  data->GetResourceDllName("String", &modules);
  CFacadeMessageHost host(data);
  CCstMessage_87(&host, modules, owner).Show();
  data->SetOptionInt("CustomFormWidth", length);
  data->SetOptionInt("CustomFormLength", width);
  return false;
}

// Only name, size, area and kind are filled in; the key, the display text and the spooler flags
// keep the record's defaults.
FormRecord BuildFormRecord(IDataMgr* data) {
  FormRecord form;
  data->GetOptionW("CustomFormName", &form.name);
  int32_t width = 0, length = 0;
  data->GetOptionInt("CustomFormWidth", &width);
  data->GetOptionInt("CustomFormLength", &length);
  // Tenths become thousandths of a millimetre: 2100 gives 210000.
  form.width = width * 100;
  form.length = length * 100;
  form.left = 0;
  form.top = 0;
  form.right = form.width;
  form.bottom = form.length;
  NString share;
  data->GetOption("ShareCustomForm", &share);
  form.kind = share == "On" ? 1 : 2;
  return form;
}

// ---- the rules ----

FormRoom FormRoom::Of(CForm& forms) {
  // The counts are a snapshot. The handlers take a new one for each question, so a form stored or
  // deleted in between is taken into account.
  FormRoom room;
  room.user = forms.CountLocal();
  room.shared = forms.CountCommon();
  room.maxUser = forms.GetMaxLocal();
  room.maxShared = forms.GetMaxCommon();
  room.access = forms.GetDatabaseAccess();
  return room;
}

// The tests run from the narrowest case to the widest. With the shared store full, the user's
// store at 3 of 10 and sharing on, the second test asks with WARNING_99; with sharing off, none of
// the three applies and only the access right is looked at.
bool CCstHandler_AddCustomForm::CheckOptionChange(const void* devmode, uint32_t size, const NString& feature,
                                                  const NString& option, dmgr::CWhyCstInfo* info) {
  if (!CFormCstHandler::CheckOptionChange(devmode, size, feature, option, info)) return false;
  NString add, share;
  data_->GetOption("AddCustomForm", &add);
  if (add == "On") return true;  // turning it off is never refused
  data_->GetOption("ShareCustomForm", &share);
  const FormRoom room = FormRoom::Of(*forms_);
  // Any value other than "Off" counts as sharing.
  const bool sharing = share != "Off";
  if (room.SharedFull() && room.UserFull()) {
    info->action = dmgr::kCstNotAllow;
    info->explanation = "WARNING_100";
    return true;
  }
  if (room.SharedFull() && sharing) {
    info->action = dmgr::kCstSelection;
    info->explanation = "WARNING_99";
    return true;
  }
  if (room.UserFull() && !sharing) {
    info->action = dmgr::kCstNotAllow;
    info->explanation = "WARNING_100";
    return true;
  }
  // Room where the form goes: a user who may not change shared forms gets
  // it as a form of his own, without being asked.
  if (room.access != 3) info->action = dmgr::kCstSilentChange;
  return true;
}

bool CCstHandler_AddCustomForm::FindFinalSolutions(const void* devmode, uint32_t size, const NString& feature,
                                                   const NString& option, dmgr::CFinalSolutionsInfo* info) {
  if (!CFormCstHandler::FindFinalSolutions(devmode, size, feature, option, info)) return false;
  NString share;
  data_->GetOption("ShareCustomForm", &share);
  const FormRoom room = FormRoom::Of(*forms_);
  // An existing ShareCustomForm entry is overwritten rather than joined by a second one, so the
  // list does not gain two answers for one feature and calling this twice does no harm.
  auto setOff = [info]() {
    for (auto& pair : info->solutions) {
      if (pair.first == "ShareCustomForm") {
        pair.second = "Off";
        return;
      }
    }
    info->solutions.emplace_back("ShareCustomForm", "Off");
  };
  if (room.SharedFull() && room.user <= room.maxUser && share == "On") setOff();
  if (room.access != 3) setOff();
  return true;
}

uint32_t CCstHandler_ShareCustomForm::GetFeatureAction(const NString& feature) {
  uint32_t action = CFormCstHandler::GetFeatureAction(feature);
  const FormRoom room = FormRoom::Of(*forms_);
  // The action is only ever raised. A base answer at or above kCstDimOut stays as it is, so this
  // handler cannot loosen a stricter constraint.
  if (action < dmgr::kCstDimOut && room.access != 3) action = dmgr::kCstDimOut;
  NString add;
  data_->GetOption("AddCustomForm", &add);
  // With the shared store full and the user's at 3 of 10, a form being added can only become the
  // user's own, so the choice is taken away.
  if (room.SharedFull() && room.user < room.maxUser && add == "On" && action < dmgr::kCstDimOut)
    action = dmgr::kCstDimOut;
  return action;
}

uint32_t CCstHandler_DeleteCustomForm::GetFeatureAction(const NString& feature) {
  uint32_t action = CFormCstHandler::GetFeatureAction(feature);
  NString selected;
  data_->GetOption("CustomFormListView", &selected);
  FormRecord form;
  // The order matters: form is read only after FindByKey has filled it. A user's own form has
  // another kind than 1 and is not dimmed by this test, whatever the access right.
  if (selected != "None" && forms_->FindByKey(selected, &form) && form.kind == 1 &&
      (forms_->GetDatabaseAccess() != 3 || form.spoolerFlags == 2) && action < dmgr::kCstDimOut) {
    action = dmgr::kCstDimOut;
  }
  return action;
}

// ---- the messages of the add check box ----

namespace {

class CCstMessageCreator_AddCustomForm : public CCstMessageCreator {
 public:
  using CCstMessageCreator::CCstMessageCreator;
  std::unique_ptr<CCstMessage> Create(uint32_t kind, const NString& key) override {
    // These keys are the explanations set by CCstHandler_AddCustomForm::CheckOptionChange; the
    // spelling must match on both sides.
    if (key == "WARNING_99") return std::make_unique<CCstMessage_99>(host_, modules_, owner_);
    if (key == "WARNING_100") return std::make_unique<CCstMessage_100>(host_, modules_, owner_);
    return CCstMessageCreator::Create(kind, key);
  }
};

class CAddFormMessages : public dmgr::ICstMessageCreator {
 public:
  CAddFormMessages(IDataMgr* data, const WString& modules, HWND owner) : host_(data), creator_(&host_, modules, owner) {}
  std::unique_ptr<dmgr::ICstMessage> Create(uint32_t action, const NString& key) override {
    std::unique_ptr<CCstMessage> message = creator_.Create(action, key);
    // The null check keeps an adapter from being built around no message.
    if (!message) return nullptr;
    return std::make_unique<CEngineMessageAdapter>(std::move(message));
  }

 private:
  // Must stay declared before creator_, whose constructor is given this member's address; members
  // are initialised in the order of declaration.
  CFacadeMessageHost host_;
  CCstMessageCreator_AddCustomForm creator_;
};

}  // namespace

std::unique_ptr<dmgr::ICstMessageCreator> MakeAddCustomFormMessages(IDataMgr* data, HWND owner) {
  WString modules;
  data->GetResourceDllName("String", &modules);
  return std::make_unique<CAddFormMessages>(data, modules, owner);
}

}  // namespace Qzpf
