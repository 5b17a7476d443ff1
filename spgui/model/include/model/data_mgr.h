// The data-manager facade: the one interface through which the dialogs,
// pages, controls, menus and commands of the special-pages library reach
// the device model, the constraints, the layout and the resource modules.
// Nearly every operation passes its arguments to one handler and answers
// what the handler answers; the facade adds the "UsedPSMemory" diversion
// to the print core, option bitmaps and changes under the constraints.
//
// The facade owns none of its handlers: they are made first and destroyed
// after it. A handler that is not set makes its operations fail (E_FAIL,
// false, 0 or nothing) rather than crash.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/conversions.h"
#include "model/data_mgr_handlers.h"
#include "model/description.h"
#include "ticket/device_model_mgr.h"
#include "win/types.h"

namespace Qzpf {

// Callers work against this interface, and CDataMgr implements it. Nearly all operations are pure
// virtual, so a new one must be defined in each concrete class before that class can be created.
// The small non-virtual helpers are built on the virtual calls and work with any implementation.
// Modules built separately rely on the order of the virtual functions, so inserting or moving one
// means rebuilding them all.
class IDataMgr {
 public:
  // Virtual, so that deleting through an IDataMgr pointer runs the destructor of the real class.
  virtual ~IDataMgr() = default;
  // The handler setters take plain pointers. Whoever passes one keeps it alive for as long as the
  // facade may use it, or sets another first.
  virtual void SetDeviceModelMgr(IDeviceModelMgr* manager) = 0;
  virtual void SetLayoutHandler(dmgr::ILayoutHandler* handler) = 0;
  virtual void SetCstHandler(dmgr::ICstHandler* handler) = 0;
  virtual void SetResourceHandler(IResourceHandler* handler) = 0;
  // The untyped pointer says nothing about what is expected. The reserved entries also hold places
  // in the virtual table, so dropping one would shift all the entries behind it.
  virtual void ReservedSetterA(void* pointer) = 0;
  // The interface and its object belong together and are given in one call, so that one is not
  // replaced without the other.
  virtual void SetPrintCoreContext(IPrintCoreUI* ui, void* object) = 0;
  virtual void ReservedSetterB(void* pointer) = 0;
  // CDataMgr has no field for the description, so unlike the handlers it cannot be asked back from
  // the facade.
  virtual void SetDeviceDescription(CDeviceDescription_PlugIn* description) = 0;
  virtual void ReservedSetterC(void* pointer) = 0;
  virtual void ReservedSetterD(void* pointer) = 0;

  // The size goes in by pointer here and by value in SetOptionBinary, because a reader may have to
  // be told a length.
  virtual HRESULT GetOptionBinary(const NString& feature, void* buffer, uint32_t* size) = 0;
  // The three forms that follow differ only in the type of the answer. The feature name is narrow
  // text in all of them, even where the option is UTF-16.
  virtual HRESULT GetOptionW(const NString& feature, WString* option) = 0;
  virtual HRESULT GetOptionInt(const NString& feature, int32_t* value) = 0;
  virtual HRESULT GetOption(const NString& feature, NString* option) = 0;
  // The device mode comes from the caller here, while the shorter getters take none. The answer is
  // a pointer and not a string of the caller's own, so copy it if it has to outlive the source.
  virtual HRESULT GetOptionExRaw(const void* devmode, uint32_t size, const char* feature, const char** option) = 0;
  // The parameters match those of SetOptions in the device models: an array of pairs with its
  // length, then two separate outputs for the number written and the result code. The device mode
  // is not const, since it receives the change.
  virtual HRESULT SetOptionExRaw(void* devmode, uint32_t size, bool resolve, const PRINT_FEATURE_OPTION* pairs,
                                 uint32_t count, uint32_t* written, DWORD* result) = 0;
  virtual HRESULT SetOptionBinary(const NString& feature, const void* data, uint32_t size) = 0;
  // Only the option is UTF-16; the feature keeps its narrow name, as in GetOptionW.
  virtual HRESULT SetOptionW(const NString& feature, const WString& option) = 0;
  virtual HRESULT SetOptionInt(const NString& feature, int32_t option) = 0;
  virtual HRESULT SetOption(const NString& feature, const NString& option) = 0;
  // The same kind of change as SetOptionRaw, with feature and option packed in one structure. Both
  // report through an extra result code beside the HRESULT.
  virtual HRESULT SetOptionPair(const PRINT_FEATURE_OPTION& pair, DWORD* result) = 0;
  virtual HRESULT SetOptionRaw(const char* feature, const char* option, DWORD* result) = 0;
  // Changes under the constraints: true when the change was accepted and
  // applied (the option, or the pairs that resolve its conflict).
  virtual bool ChangeOptionIntWithMessages(const NString& feature, int32_t option, dmgr::ICstHandler* handler,
                                           HWND owner) = 0;
  // The constraint handler is an argument of the call, so a change can be judged by another
  // handler than the one set on the facade. This form takes a message creator where the
  // WithMessages form takes an owner window.
  virtual bool ChangeOptionInt(const NString& feature, int32_t option, dmgr::ICstHandler* handler,
                               dmgr::ICstMessageCreator* creator) = 0;
  virtual bool ChangeOptionWithMessages(const NString& feature, const NString& option, dmgr::ICstHandler* handler,
                                        HWND owner) = 0;
  // A plain bool is the whole answer, so the caller cannot tell a refused change from one that
  // failed for another reason.
  virtual bool ChangeOption(const NString& feature, const NString& option, dmgr::ICstHandler* handler,
                            dmgr::ICstMessageCreator* creator) = 0;

  // The type of the container picks the overload. A literal nullptr fits both the vector and the
  // list form and does not compile without a cast.
  virtual HRESULT GetFeatureList(std::vector<NString>* features) = 0;
  virtual HRESULT GetFeatureList(std::list<NString>* features) = 0;
  virtual HRESULT GetFeatureNamesRaw(const char* const** names, uint32_t* count) = 0;
  virtual HRESULT GetOptionList(const NString& feature, std::vector<NString>* options, int flags) = 0;
  virtual HRESULT GetOptionList(const NString& feature, std::list<NString>* options, int flags) = 0;
  // A device attribute is answered as one text, while the attributes of features and options come
  // as a vector of texts.
  virtual HRESULT GetDeviceAttribute(const NString& keyword, NString* value) = 0;
  // The value is an untyped pointer, so look at the type and the size before reading through it.
  // The same three outputs return in the raw calls for features, options and fonts.
  virtual HRESULT GetDeviceAttributeRaw(const char* keyword, uint32_t* type, const void** value, uint32_t* size) = 0;
  virtual HRESULT GetDeviceElement(const char* keyword, CDDElement* element) = 0;
  // The order of the values matters to the helpers below, which use the first one only.
  virtual HRESULT GetFeatureAttribute(const NString& feature, const NString& keyword,
                                      std::vector<NString>* values) = 0;
  virtual HRESULT GetFeatureAttributeRaw(const char* feature, const char* keyword, uint32_t* type, const void** value,
                                         uint32_t* size) = 0;
  // "*Bitmap:" is answered by the facade: name part, then picture part.
  virtual HRESULT GetOptionAttribute(const NString& feature, const NString& option, const NString& keyword,
                                     std::vector<NString>* values) = 0;
  virtual HRESULT GetOptionAttributeRaw(const char* feature, const char* option, const char* keyword, uint32_t* type,
                                        const void** value, uint32_t* size) = 0;
  // This answer is a number and not an HRESULT, so 0 must not be read as S_OK. The raw form
  // differs only in taking a C string.
  virtual int GetFeatureType(const NString& feature) = 0;
  virtual int GetFeatureTypeRaw(const char* feature) = 0;
  virtual int GetInputType(const NString& feature) = 0;
  virtual int GetInputTypeRaw(const char* feature) = 0;
  // The answer is a uint32_t, so compare it with 0 rather than with true.
  virtual uint32_t HasOption(const NString& feature, const NString& option) = 0;
  virtual uint32_t HasOptionRaw(const char* feature, const char* option) = 0;
  // Display names are UTF-16, whereas the names that identify features and options are narrow. Use
  // the narrow ones for calls and keep the display name for showing.
  virtual bool GetFeatureDisplayName(const NString& feature, WString* name) = 0;
  virtual HRESULT GetFeatureDisplayNameRaw(const char* feature, const WCHAR** name) = 0;
  virtual bool GetOptionDisplayName(const NString& feature, const NString& option, WString* name) = 0;
  virtual HRESULT GetOptionDisplayNameRaw(const char* feature, const char* option, const WCHAR** name) = 0;
  // The pointer is not const, so edits through it change the map itself without a call of
  // SetSettings. It can be null, so test it first.
  virtual SettingsMap* GetCurrentSettings() = 0;
  virtual void SetSettings(const SettingsMap& settings) = 0;
  // Saving and loading take the same printer handle and type number, so a type used for saving is
  // the one to pass when loading.
  virtual HRESULT SaveSettings(HANDLE printer, uint32_t type) = 0;
  // The last argument is the only difference from saving: the caller decides whether loaded
  // settings are to count as modified.
  virtual HRESULT LoadSettings(HANDLE printer, uint32_t type, bool markModified) = 0;
  // The owner travels as void*, so GetOwner must be cast back to the very pointer type that was
  // passed in. Casting to another class of the same object can give a wrong address.
  virtual void SetOwner(void* owner) = 0;
  virtual void* GetOwner() = 0;
  virtual bool IsModified() = 0;
  // Untyped arguments give the compiler nothing to check in this group: a pointer of the wrong
  // kind, or two in the wrong order, still compiles.
  virtual HRESULT ModelReservedA(void* first, void* second) = 0;
  virtual HRESULT ModelReservedB(void* first, void* second) = 0;
  virtual HRESULT ModelReservedC() = 0;
  virtual HRESULT ModelReservedD(void* first) = 0;
  virtual HRESULT ModelReservedE(void* first, void* second) = 0;
  virtual HRESULT ModelReservedF(void* first, void* second, void* third) = 0;
  virtual HRESULT ModelReservedG(void* first, void* second, void* third, void* fourth, void* fifth) = 0;

  // Fills narrow names, while GetResourceDllName turns one narrow kind into a UTF-16 text.
  virtual bool GetResourceDllList(std::list<NString>* names) = 0;
  virtual bool GetResourceDllName(const NString& kind, WString* name) = 0;
  // The layout is walked by name from the top: the items from here serve as topLevel for EnumTabs,
  // and the names found there go on to the item calls below.
  virtual bool EnumTopLevels(const NString& hierarchy, std::list<NString>* items) = 0;
  virtual bool EnumTabs(const NString& topLevel, std::list<NString>* tabs) = 0;
  // The extra flag here is named unique, while EnumLayout has a plain one. Both are bool, so
  // mixing up the two calls compiles without a warning.
  virtual bool EnumLayoutTree(const NString& item, std::list<NString>* items, bool unique) = 0;
  virtual bool EnumLayout(const NString& item, std::list<NString>* items, bool flag) = 0;
  // Text and number are separate outputs of one call, for resources given either way.
  virtual HRESULT GetResource(const NString& item, const NString& keyword, WString* text, uint32_t* id) = 0;
  // Success is S_OK here but true in GetItemFeatureByName. S_OK is 0, so using this result
  // directly as a condition would turn the test round.
  virtual HRESULT GetFeature(const NString& item, NString* feature) = 0;
  virtual bool GetItemFeatureByName(const NString& name, NString* feature) = 0;
  // The four number queries have no error channel. A 0 also stands for an absent layout handler,
  // so it proves nothing about the item.
  virtual uint32_t GetLayoutTypeID(const NString& item) = 0;
  virtual uint32_t GetHelpID(const NString& item) = 0;
  virtual uint32_t GetFavoriteID(const NString& item) = 0;
  virtual uint32_t GetLayoutLevel(const NString& item) = 0;

  // The device mode is const in the constraint questions, and the caller chooses which one is
  // judged. The set keeps the names sorted and without duplicates.
  virtual bool GetConstrainedFeatures(const void* devmode, uint32_t size, std::set<NString>* features) = 0;
  virtual bool GetConstrainedOptions(const void* devmode, uint32_t size, const NString& feature,
                                     std::set<NString>* options) = 0;
  // Asks about one change without making it, and the reasons go to the info object.
  // FindFinalSolutions takes the same change but fills in solutions instead.
  virtual bool CheckOptionChange(const void* devmode, uint32_t size, const NString& feature, const NString& option,
                                 dmgr::CWhyCstInfo* info) = 0;
  virtual bool FindFinalSolutions(const void* devmode, uint32_t size, const NString& feature, const NString& option,
                                  dmgr::CFinalSolutionsInfo* info) = 0;
  // Nothing is returned, so a caller cannot see from this call whether the update took place.
  virtual void UpdateConstrainedFeatures() = 0;
  virtual uint32_t GetFeatureAction(const NString& feature) = 0;
  // A macro may give several texts; the bitmap lookup in CDataMgr takes the first.
  virtual bool EvaluateMacro(const NString& macro, const NString& argument, std::vector<NString>* texts) = 0;

  // The modules argument is the comma-separated text that GetResourceModules delivers, so the two
  // calls chain. LoadString takes the same list.
  virtual HMODULE FindResourceModule(const WString& modules, UINT id, const WCHAR* type, DWORD flags) = 0;
  virtual void SetResourceFolder(const WString& folder) = 0;
  virtual bool LoadString(const WString& modules, UINT id, WString* text) = 0;

  // The getters give direct access to the handlers. The result may be null and stays the property
  // of its owner, so callers must neither delete it nor keep it past a change of handler.
  virtual IDeviceModelMgr* GetDeviceModelMgr() = 0;
  virtual dmgr::ICstHandler* GetCstHandler() = 0;
  virtual dmgr::ILayoutHandler* GetLayoutHandler() = 0;
  virtual IResourceHandler* GetResourceHandler() = 0;

  // The comma-separated resource modules of a kind ("String", "Layout").
  bool GetResourceModules(const NString& kind, WString* modules) { return GetResourceDllName(kind, modules); }
  // One change under the constraints, its conflicts asked of the user in
  // message boxes over `owner` with the texts of the "String" modules.
  bool ChangeOptionWithOwner(const NString& feature, const NString& option, dmgr::ICstHandler* handler, HWND owner) {
    // The call is virtual, so a class that overrides ChangeOptionWithMessages changes this helper
    // as well.
    return ChangeOptionWithMessages(feature, option, handler, owner);
  }
  // The first value of a feature attribute; false without it.
  bool GetFirstFeatureAttribute(const NString& feature, const NString& keyword, NString* value) {
    std::vector<NString> values;
    // Only S_OK counts, so another success code such as S_FALSE is treated as no value. The empty
    // test must come before front(), which is undefined on an empty vector. On false *value is
    // left alone, so a default set beforehand survives.
    if (GetFeatureAttribute(feature, keyword, &values) != S_OK || values.empty()) return false;
    *value = values.front();
    return true;
  }
  // The number in the first value of a feature attribute, read as the C
  // library's atoi does (a leading sign and digits, clamped to 32 bits);
  // `fallback` without the attribute.
  int32_t GetFeatureAttributeNumber(const NString& feature, const NString& keyword, int32_t fallback);

  // The host's device fonts and font substitution. The settings of this
  // library come from its own description, which has no host font services:
  // each answers E_FAIL and gives no list, data or text.
  virtual HRESULT GetDeviceFontList(std::vector<NString>* fonts) = 0;
  // Reports through the same type, data and size outputs as the raw attribute calls.
  virtual HRESULT GetDeviceFontAttribute(const NString& font, const NString& attribute, uint32_t* type,
                                         const void** data, uint32_t* size) = 0;
  virtual HRESULT GetDeviceFontDefaults(const NString& font, std::vector<WString>* trueTypeFaces) = 0;
  virtual HRESULT GetFontSubstitution(const WString& trueTypeFace, WString* deviceFont) = 0;
  // The device font is a raw pointer here and can therefore be null, which the string in
  // GetFontSubstitution cannot express.
  virtual HRESULT SetFontSubstitution(const WString& trueTypeFace, const WCHAR* deviceFont) = 0;
};

// Holds four handler pointers and the print-core pair, and no other state of its own. Option
// values, settings and layout therefore live behind the handlers, and replacing a handler changes
// what the facade answers. GetBitmap and SetUsedPSMemory are new in this class, so they cannot be
// reached through an IDataMgr pointer.
class CDataMgr : public IDataMgr {
 public:
  // Null is accepted for a handler, since the pointers are only stored. The print-core context is
  // not among the arguments and stays null until SetPrintCoreContext is called, so SetUsedPSMemory
  // fails up to then.
  CDataMgr(IDeviceModelMgr* manager, dmgr::ICstHandler* constraints, dmgr::ILayoutHandler* layout,
           IResourceHandler* resources)
      : manager_(manager), constraints_(constraints), layout_(layout), resources_(resources) {}
  // Nothing is deleted here, because the pointers are borrowed.
  ~CDataMgr() override = default;
  // A copy would share the handlers, yet a later setter call on one object would not reach the
  // other. Pass the facade by pointer or reference.
  CDataMgr(const CDataMgr&) = delete;
  CDataMgr& operator=(const CDataMgr&) = delete;

  // These setters only assign the pointer. The old handler is neither told nor freed, and no lock
  // is taken, so threads that share the facade must agree on when to switch.
  void SetDeviceModelMgr(IDeviceModelMgr* manager) override { manager_ = manager; }
  void SetLayoutHandler(dmgr::ILayoutHandler* handler) override { layout_ = handler; }
  void SetCstHandler(dmgr::ICstHandler* handler) override { constraints_ = handler; }
  void SetResourceHandler(IResourceHandler* handler) override { resources_ = handler; }
  void ReservedSetterA(void* pointer) override;
  void SetPrintCoreContext(IPrintCoreUI* ui, void* object) override {
    // Passing null for the interface takes the context away again.
    printCore_ = ui;
    printCoreObject_ = object;
  }
  void ReservedSetterB(void* pointer) override;
  void SetDeviceDescription(CDeviceDescription_PlugIn* description) override;
  void ReservedSetterC(void* pointer) override;
  void ReservedSetterD(void* pointer) override;

  HRESULT GetOptionBinary(const NString& feature, void* buffer, uint32_t* size) override;
  HRESULT GetOptionW(const NString& feature, WString* option) override;
  HRESULT GetOptionInt(const NString& feature, int32_t* value) override;
  HRESULT GetOption(const NString& feature, NString* option) override;
  HRESULT GetOptionExRaw(const void* devmode, uint32_t size, const char* feature, const char** option) override;
  HRESULT SetOptionExRaw(void* devmode, uint32_t size, bool resolve, const PRINT_FEATURE_OPTION* pairs,
                         uint32_t count, uint32_t* written, DWORD* result) override;
  HRESULT SetOptionBinary(const NString& feature, const void* data, uint32_t size) override;
  HRESULT SetOptionW(const NString& feature, const WString& option) override;
  HRESULT SetOptionInt(const NString& feature, int32_t option) override;
  // The narrow form can carry "UsedPSMemory" with its value as text, which is what SetUsedPSMemory
  // takes.
  HRESULT SetOption(const NString& feature, const NString& option) override;
  HRESULT SetOptionPair(const PRINT_FEATURE_OPTION& pair, DWORD* result) override;
  HRESULT SetOptionRaw(const char* feature, const char* option, DWORD* result) override;
  bool ChangeOptionIntWithMessages(const NString& feature, int32_t option, dmgr::ICstHandler* handler,
                                   HWND owner) override;
  bool ChangeOptionInt(const NString& feature, int32_t option, dmgr::ICstHandler* handler,
                       dmgr::ICstMessageCreator* creator) override;
  bool ChangeOptionWithMessages(const NString& feature, const NString& option, dmgr::ICstHandler* handler,
                                HWND owner) override;
  bool ChangeOption(const NString& feature, const NString& option, dmgr::ICstHandler* handler,
                    dmgr::ICstMessageCreator* creator) override;

  HRESULT GetFeatureList(std::vector<NString>* features) override;
  // Both overloads are overridden together. A subclass that declares only one of them hides the
  // other for calls made through that subclass.
  HRESULT GetFeatureList(std::list<NString>* features) override;
  HRESULT GetFeatureNamesRaw(const char* const** names, uint32_t* count) override;
  HRESULT GetOptionList(const NString& feature, std::vector<NString>* options, int flags) override;
  HRESULT GetOptionList(const NString& feature, std::list<NString>* options, int flags) override;
  HRESULT GetDeviceAttribute(const NString& keyword, NString* value) override;
  HRESULT GetDeviceAttributeRaw(const char* keyword, uint32_t* type, const void** value, uint32_t* size) override;
  HRESULT GetDeviceElement(const char* keyword, CDDElement* element) override;
  HRESULT GetFeatureAttribute(const NString& feature, const NString& keyword, std::vector<NString>* values) override;
  HRESULT GetFeatureAttributeRaw(const char* feature, const char* keyword, uint32_t* type, const void** value,
                                 uint32_t* size) override;
  // GetBitmap returns its two parts in a vector of the same type, so a "*Bitmap:" answer fits this
  // call without conversion.
  HRESULT GetOptionAttribute(const NString& feature, const NString& option, const NString& keyword,
                             std::vector<NString>* values) override;
  HRESULT GetOptionAttributeRaw(const char* feature, const char* option, const char* keyword, uint32_t* type,
                                const void** value, uint32_t* size) override;
  int GetFeatureType(const NString& feature) override;
  int GetFeatureTypeRaw(const char* feature) override;
  int GetInputType(const NString& feature) override;
  int GetInputTypeRaw(const char* feature) override;
  uint32_t HasOption(const NString& feature, const NString& option) override;
  uint32_t HasOptionRaw(const char* feature, const char* option) override;
  bool GetFeatureDisplayName(const NString& feature, WString* name) override;
  HRESULT GetFeatureDisplayNameRaw(const char* feature, const WCHAR** name) override;
  bool GetOptionDisplayName(const NString& feature, const NString& option, WString* name) override;
  HRESULT GetOptionDisplayNameRaw(const char* feature, const char* option, const WCHAR** name) override;
  SettingsMap* GetCurrentSettings() override;
  void SetSettings(const SettingsMap& settings) override;
  HRESULT SaveSettings(HANDLE printer, uint32_t type) override;
  HRESULT LoadSettings(HANDLE printer, uint32_t type, bool markModified) override;
  void SetOwner(void* owner) override;
  void* GetOwner() override;
  bool IsModified() override;
  HRESULT ModelReservedA(void* first, void* second) override;
  HRESULT ModelReservedB(void* first, void* second) override;
  HRESULT ModelReservedC() override;
  HRESULT ModelReservedD(void* first) override;
  HRESULT ModelReservedE(void* first, void* second) override;
  HRESULT ModelReservedF(void* first, void* second, void* third) override;
  HRESULT ModelReservedG(void* first, void* second, void* third, void* fourth, void* fifth) override;

  bool GetResourceDllList(std::list<NString>* names) override;
  bool GetResourceDllName(const NString& kind, WString* name) override;
  bool EnumTopLevels(const NString& hierarchy, std::list<NString>* items) override;
  bool EnumTabs(const NString& topLevel, std::list<NString>* tabs) override;
  bool EnumLayoutTree(const NString& item, std::list<NString>* items, bool unique) override;
  bool EnumLayout(const NString& item, std::list<NString>* items, bool flag) override;
  // The default arguments of a virtual call would come from the static type; there are none here,
  // so text and id are passed in each call.
  HRESULT GetResource(const NString& item, const NString& keyword, WString* text, uint32_t* id) override;
  HRESULT GetFeature(const NString& item, NString* feature) override;
  bool GetItemFeatureByName(const NString& name, NString* feature) override;
  uint32_t GetLayoutTypeID(const NString& item) override;
  uint32_t GetHelpID(const NString& item) override;
  uint32_t GetFavoriteID(const NString& item) override;
  uint32_t GetLayoutLevel(const NString& item) override;

  bool GetConstrainedFeatures(const void* devmode, uint32_t size, std::set<NString>* features) override;
  bool GetConstrainedOptions(const void* devmode, uint32_t size, const NString& feature,
                             std::set<NString>* options) override;
  bool CheckOptionChange(const void* devmode, uint32_t size, const NString& feature, const NString& option,
                         dmgr::CWhyCstInfo* info) override;
  bool FindFinalSolutions(const void* devmode, uint32_t size, const NString& feature, const NString& option,
                          dmgr::CFinalSolutionsInfo* info) override;
  void UpdateConstrainedFeatures() override;
  uint32_t GetFeatureAction(const NString& feature) override;
  bool EvaluateMacro(const NString& macro, const NString& argument, std::vector<NString>* texts) override;

  HMODULE FindResourceModule(const WString& modules, UINT id, const WCHAR* type, DWORD flags) override;
  void SetResourceFolder(const WString& folder) override;
  bool LoadString(const WString& modules, UINT id, WString* text) override;

  // Returns the pointer held at this moment. A caller that stored an earlier answer does not
  // notice a later SetDeviceModelMgr.
  IDeviceModelMgr* GetDeviceModelMgr() override { return manager_; }
  dmgr::ICstHandler* GetCstHandler() override { return constraints_; }
  dmgr::ILayoutHandler* GetLayoutHandler() override { return layout_; }
  IResourceHandler* GetResourceHandler() override { return resources_; }

  // The font calls have no handler among the fields to go to.
  HRESULT GetDeviceFontList(std::vector<NString>* fonts) override;
  HRESULT GetDeviceFontAttribute(const NString& font, const NString& attribute, uint32_t* type, const void** data,
                                 uint32_t* size) override;
  HRESULT GetDeviceFontDefaults(const NString& font, std::vector<WString>* trueTypeFaces) override;
  HRESULT GetFontSubstitution(const WString& trueTypeFace, WString* deviceFont) override;
  HRESULT SetFontSubstitution(const WString& trueTypeFace, const WCHAR* deviceFont) override;

  // The option's "*Bitmap:" as (name part, picture part); a picture part
  // beginning "@" is replaced by the first text of that macro.
  virtual HRESULT GetBitmap(const NString& feature, const NString& option, std::vector<NString>* values);
  // Hands "%PSMemory" = value to the print core. E_FAIL without a print-core
  // context or for a value longer than 52 bytes (the 64-byte list).
  virtual HRESULT SetUsedPSMemory(const NString& value, DWORD* result);

 private:
  // The four handlers are borrowed and may be null, so test each before use. They are declared in
  // the order in which the constructor initialises them, which differs from the order of the
  // setters.
  IDeviceModelMgr* manager_;
  dmgr::ICstHandler* constraints_;
  dmgr::ILayoutHandler* layout_;
  IResourceHandler* resources_;
  // Set together with printCoreObject_, and null means there is no print core to reach. The
  // 52-byte limit of SetUsedPSMemory follows from the list layout: "%PSMemory" and its zero take
  // 10 bytes, the value and its zero up to 53, and the closing zero 1, together 64.
  IPrintCoreUI* printCore_ = nullptr;
  // Untyped and borrowed: it is kept only to accompany printCore_, and is not deleted here.
  void* printCoreObject_ = nullptr;
};

}  // namespace Qzpf
