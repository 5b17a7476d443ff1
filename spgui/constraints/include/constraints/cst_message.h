// Conflict and input messages: message boxes assembled from the string
// modules of the description. CMessage is one box (caption and paragraphs
// with inserts); the CCstMessage classes know the strings, inserts and
// style of each message; CCstMessageCreator picks the message for the
// action code of a constraint check.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "constraints/cst_dmm.h"
#include "model/conversions.h"
#include "model/resource_handler.h"
#include "win/types.h"

namespace Qzpf {

// What the messages need of the data manager: strings by identifier,
// display names, attributes and current options.
class ICstMessageHost {
 public:
  virtual ~ICstMessageHost() = default;
  // The string from the first of the comma-separated modules that has it.
  virtual bool LoadString(const WString& modules, UINT id, WString* text) = 0;
  virtual bool GetFeatureDisplayName(const NString& feature, WString* name) = 0;
  virtual bool GetOptionDisplayName(const NString& feature, const NString& option, WString* name) = 0;
  virtual HRESULT GetFeatureAttribute(const NString& feature, const NString& attribute,
                                      std::vector<NString>* values) = 0;
  virtual HRESULT GetOption(const NString& feature, NString* option) = 0;
  virtual HRESULT GetDeviceAttribute(const NString& name, NString* value) = 0;
};

// The host over a device-model manager and a resource handler (neither
// owned).
class CCstMessageHost : public ICstMessageHost {
 public:
  CCstMessageHost(IDeviceModelMgr* manager, IResourceHandler* resources) : manager_(manager), resources_(resources) {}
  bool LoadString(const WString& modules, UINT id, WString* text) override {
    return resources_ && resources_->LoadString(modules, id, text);
  }
  bool GetFeatureDisplayName(const NString& feature, WString* name) override {
    return manager_->GetFeatureDisplayName(feature, name);
  }
  bool GetOptionDisplayName(const NString& feature, const NString& option, WString* name) override {
    return manager_->GetOptionDisplayName(feature, option, name);
  }
  HRESULT GetFeatureAttribute(const NString& feature, const NString& attribute,
                              std::vector<NString>* values) override {
    return manager_->GetFeatureAttribute(feature, attribute, values);
  }
  HRESULT GetOption(const NString& feature, NString* option) override { return manager_->GetOption(feature, option, 0); }
  HRESULT GetDeviceAttribute(const NString& name, NString* value) override {
    return manager_->GetDeviceAttribute(name, value);
  }

 private:
  IDeviceModelMgr* manager_;
  IResourceHandler* resources_;
};

// Message-box styles the messages use.
enum : UINT {
  kStyleWarning = 48,          // OK, warning icon
  kStyleWarningOkCancel = 49,  // OK and Cancel, warning icon
  kStyleInfo = 64,             // OK, information icon
  kStyleInfoOkCancel = 65,     // OK and Cancel, information icon
  kStyleInfoYesNo = 68,        // Yes and No, information icon
};

// The insert-formatting of message texts: %1 to %99 stand for the inserts
// (an optional !format! after the number is passed over), %% is a percent
// sign, %n a line break and %0 ends the text. A number beyond the inserts
// stays as written.
WString FormatInserts(const WString& text, const std::vector<WString>& inserts);

// The text of a display name that messages show: the variant with an
// empty qualifier, else the general text.
WString MessageForm(const WString& displayName);

class CMessage {
 public:
  CMessage(ICstMessageHost* host, const WString& modules, HWND owner, UINT style)
      : host_(host), modules_(modules), owner_(owner), style_(style) {}
  virtual ~CMessage() = default;
  virtual void SetCaption(const WString& text) { caption_ = text; }
  // Loads the caption; on failure it keeps its text.
  virtual bool SetCaptionById(UINT id);
  virtual void AddText(const WString& text, const std::vector<WString>& inserts);
  // Loads a paragraph; a failed load adds an empty one.
  virtual bool AddTextById(UINT id, const std::vector<WString>& inserts);
  // Shows the box; the platform's answer.
  virtual int Show();
  // The text the box shows.
  WString BoxText() const;

 private:
  struct Paragraph {
    WString text;
    std::vector<WString> inserts;
  };
  ICstMessageHost* host_;
  WString modules_;
  HWND owner_;
  UINT style_;
  WString caption_;
  std::vector<Paragraph> paragraphs_;
};

using PairList = std::vector<CstSettingEntry>;

// The base message shows nothing and confirms everything.
class CCstMessage {
 public:
  CCstMessage(ICstMessageHost* host, const WString& modules, HWND owner)
      : host_(host), modules_(modules), owner_(owner) {}
  virtual ~CCstMessage() = default;
  virtual int Show() { return 0; }
  // True when the change of the feature to the option may go on.
  virtual bool Confirm(const NString& feature, const NString& option, const PairList& pairs);
  // Appends the feature's message text and the option's message form.
  virtual void GetFeatureOptionTexts(const NString& feature, const NString& option, std::vector<WString>* inserts);
  // The feature's display name in message form without accelerators.
  virtual void GetFeatureText(const NString& feature, WString* text);
  // "*MinLength:" ("0" when absent) and "*MaxLength:"; false, maximum
  // untouched, without a maximum.
  virtual bool GetLengthLimits(const NString& feature, WString* minimum, WString* maximum);
  virtual ICstMessageHost* GetDataMgr() const { return host_; }
  virtual const WString& GetStringModules() const { return modules_; }
  virtual HWND GetOwner() const { return owner_; }

 protected:
  // One box: caption, then each paragraph with its inserts.
  int ShowBox(UINT caption, const std::vector<std::pair<UINT, std::vector<WString>>>& texts, UINT style);
  // The maximum text's leading digits halved, as decimal.
  static WString HalfOf(const WString& maximum);
  WString FeatureText(const NString& feature);

 private:
  ICstMessageHost* host_;
  WString modules_;
  HWND owner_;
};

// Refusal of a change, with the settings that cause it.
class CCstMessage_07 : public CCstMessage {
 public:
  using CCstMessage::CCstMessage;
  bool Confirm(const NString& feature, const NString& option, const PairList& pairs) override;
};

// Information (style 64) or question (style 68) about the further settings
// a change makes.
class CCstMessage_08 : public CCstMessage {
 public:
  CCstMessage_08(ICstMessageHost* host, const WString& modules, HWND owner, UINT style)
      : CCstMessage(host, modules, owner), style_(style) {}
  bool Confirm(const NString& feature, const NString& option, const PairList& pairs) override;

 private:
  UINT style_;
};

// The messages below differ only in their strings and inserts; each shows
// its box and returns the platform's answer.
class CCstMessage_01 : public CCstMessage {
 public:
  using CCstMessage::CCstMessage;
  int ShowWithArgs(const WString& a, const WString& b, const WString& c);
};

class CCstMessage_10 : public CCstMessage {
 public:
  CCstMessage_10(ICstMessageHost* host, const WString& modules, HWND owner, const WString& replacement, UINT style)
      : CCstMessage(host, modules, owner), replacement_(replacement), style_(style) {}
  // The first "[%1]" of the text becomes the replacement; no formatting.
  int ShowWithArgs(UINT caption, UINT text);

 private:
  const WString& replacement_;
  UINT style_;
};

// Messages about one feature, optionally with a number or a text.
class CCstFeatureMessage : public CCstMessage {
 public:
  CCstFeatureMessage(ICstMessageHost* host, const WString& modules, HWND owner, const NString& feature)
      : CCstMessage(host, modules, owner), feature_(feature) {}

 protected:
  const NString& feature_;
};

class CCstMessage_24 : public CCstFeatureMessage {
 public:
  using CCstFeatureMessage::CCstFeatureMessage;
  int Show() override;
};
class CCstMessage_29 : public CCstMessage {
 public:
  CCstMessage_29(ICstMessageHost* host, const WString& modules, HWND owner, const NString& feature, int32_t number)
      : CCstMessage(host, modules, owner), feature_(feature), number_(number) {}
  int Show() override;

 private:
  NString feature_;
  int32_t number_;
};
class CCstMessage_30 : public CCstMessage {
 public:
  CCstMessage_30(ICstMessageHost* host, const WString& modules, HWND owner, const NString& feature, const WString& text)
      : CCstMessage(host, modules, owner), feature_(feature), text_(text) {}
  int Show() override;

 protected:
  NString feature_;
  WString text_;
};
class CCstMessage_57 : public CCstMessage_30 {
 public:
  using CCstMessage_30::CCstMessage_30;
  int Show() override;
};
class CCstMessage_36 : public CCstFeatureMessage {
 public:
  using CCstFeatureMessage::CCstFeatureMessage;
  int Show() override;
};
class CCstMessage_41 : public CCstFeatureMessage {
 public:
  using CCstFeatureMessage::CCstFeatureMessage;
  int Show() override;
};
class CCstMessage_54 : public CCstFeatureMessage {
 public:
  using CCstFeatureMessage::CCstFeatureMessage;
  int Show() override;
};
class CCstMessage_90 : public CCstFeatureMessage {
 public:
  using CCstFeatureMessage::CCstFeatureMessage;
  int ShowWithArgs(UINT caption, UINT text);
};
class CCstMessage_48 : public CCstMessage {
 public:
  using CCstMessage::CCstMessage;
  int Show() override;
};
class CCstMessage_55 : public CCstMessage {
 public:
  using CCstMessage::CCstMessage;
  int ShowWithArgs(const NString& feature, int32_t number);
};
class CCstMessage_86 : public CCstMessage {
 public:
  using CCstMessage::CCstMessage;
  int ShowWithArgs(const NString& feature, const WString& a, const WString& b);
};
class CCstMessage_96 : public CCstMessage {
 public:
  using CCstMessage::CCstMessage;
  int ShowWithArgs(const NString& feature);
};
class CCstMessage_97 : public CCstMessage {
 public:
  using CCstMessage::CCstMessage;
  int ShowWithArgs(UINT caption, UINT text, const WString& a);
};
class CCstMessage_98 : public CCstMessage {
 public:
  using CCstMessage::CCstMessage;
  int ShowWithArgs(const WString& a);
};
// A box of fixed caption and text (caption + 1) without inserts.
template <UINT Caption>
class CCstPlainMessage : public CCstMessage {
 public:
  using CCstMessage::CCstMessage;
  int Show() override { return ShowBox(Caption, {{Caption + 1, {}}}, kStyleWarning); }
};
using CCstMessage_68 = CCstPlainMessage<4043>;
using CCstMessage_70 = CCstPlainMessage<4045>;
using CCstMessage_75 = CCstPlainMessage<4036>;
using CCstMessage_80 = CCstPlainMessage<4073>;
using CCstMessage_81 = CCstPlainMessage<4071>;
using CCstMessage_87 = CCstPlainMessage<4047>;
// Boxes whose caption and text the caller gives, without inserts.
class CCstMessage_94 : public CCstMessage {
 public:
  using CCstMessage::CCstMessage;
  int ShowWithArgs(UINT caption, UINT text) { return ShowBox(caption, {{text, {}}}, kStyleInfoYesNo); }
};
class CCstMessage_102 : public CCstMessage {
 public:
  using CCstMessage::CCstMessage;
  int ShowWithArgs(UINT caption, UINT text) { return ShowBox(caption, {{text, {}}}, kStyleInfoOkCancel); }
};
// Too many common forms.
class CCstMessage_99 : public CCstMessage {
 public:
  using CCstMessage::CCstMessage;
  bool Confirm(const NString& feature, const NString& option, const PairList& pairs) override;
};
// Too many forms of the kind the user shares; false, without a box, when
// the sharing setting cannot be read.
class CCstMessage_100 : public CCstMessage {
 public:
  using CCstMessage::CCstMessage;
  bool Confirm(const NString& feature, const NString& option, const PairList& pairs) override;
};

class CCstMessageCreator {
 public:
  CCstMessageCreator(ICstMessageHost* host, const WString& modules, HWND owner)
      : host_(host), modules_(modules), owner_(owner) {}
  virtual ~CCstMessageCreator() = default;
  // The message for an action code; the caller owns it. The base choice
  // looks at the kind alone.
  virtual std::unique_ptr<CCstMessage> Create(uint32_t kind, const NString& reason);

 protected:
  ICstMessageHost* host_;
  WString modules_;
  HWND owner_;
};

}  // namespace Qzpf
