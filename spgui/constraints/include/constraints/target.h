// Target expressions of constraint statements: which options or values of
// one feature a statement speaks about. CTarget::Create classifies and
// parses an expression; Test asks whether one option or value matches,
// GetValues which options the expression denotes. Every read goes through
// the settings view, so the trial values of a running check count.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "constraints/cst_dmm.h"
#include "model/description.h"

namespace Qzpf {

using OptionList = std::vector<NString>;

// Target kinds, by the separator after the feature name.
enum : uint32_t {
  kTargetFeature = 0,  // no separator
  kTargetOption = 1,   // .
  kTargetStored = 2,   // &
  kTargetLength = 3,   // $
  kTargetNumber = 4,   // #
  kTargetPaper = 5,    // ^
  kTargetEvent = 6,    // :
};

enum : uint32_t { kModeUnion = 0, kModeDifference = 1, kModeIntersection = 2 };

// First position at or after `from` of a character of `set` that stands
// outside parentheses opened after `from`; npos when there is none. With
// `operators`, a character followed by a decimal digit is a sign and is
// passed over.
size_t FindBalanced(const NString& text, size_t from, const char* set, bool operators = false);

class CTarget {
 public:
  CTarget(uint32_t kind, const NString& feature, const NString& expression, CPMLAccess* access, CCstDMM* view)
      : token_(expression), kind_(kind), feature_(feature), view_(view), access_(access) {}
  virtual ~CTarget() = default;
  CTarget(const CTarget&) = delete;
  CTarget& operator=(const CTarget&) = delete;

  // A new parsed target for the expression over the feature; never null.
  static std::unique_ptr<CTarget> Create(const NString& feature, const NString& expression, CPMLAccess* access,
                                         CCstDMM* view);
  // As above; without `logicAllowed` operators do not make a logic
  // expression.
  static std::unique_ptr<CTarget> Create(const NString& feature, const NString& expression, CPMLAccess* access,
                                         CCstDMM* view, bool logicAllowed);

  // Combines the denoted values into the list by the mode.
  virtual void Apply(OptionList* list);
  // Tests a text value; false except for text-length expressions.
  virtual bool TestText(const WString& text);
  // Tests an option name or value text.
  virtual bool Test(const NString& value) = 0;
  virtual void Parse();
  virtual void ParseMode();
  virtual void StripSeparator();
  virtual void ParseNegation();
  // The denoted values; a negated expression denotes the feature's other
  // options.
  virtual void GetValues(OptionList* list);
  virtual void GetValuesRaw(OptionList* list) = 0;

  uint32_t Kind() const { return kind_; }
  uint32_t Mode() const { return mode_; }
  bool Negated() const { return negated_; }
  const NString& Token() const { return token_; }
  const NString& Feature() const { return feature_; }

 protected:
  NString token_;
  uint32_t kind_;
  NString feature_;
  CCstDMM* view_;
  CPMLAccess* access_;
  uint32_t mode_ = kModeUnion;
  bool negated_ = false;
};

class CTarget_Option : public CTarget {
 public:
  using CTarget::CTarget;
  bool Test(const NString& value) override;
  void GetValuesRaw(OptionList* list) override;
  // Appends the item, or what its option word stands for.
  virtual void AddValue(const NString& item, OptionList* list);
};

class CTarget_String : public CTarget {
 public:
  using CTarget::CTarget;
  bool TestText(const WString& text) override;
  bool Test(const NString&) override { return false; }
  void GetValuesRaw(OptionList*) override {}
  virtual void ParseOperator();
  virtual void ParseLimit();

 private:
  uint32_t operator_ = 5;
  int32_t limit_ = 0;
};

class CTarget_Value : public CTarget {
 public:
  using CTarget::CTarget;
  bool Test(const NString& value) override;
  void GetValuesRaw(OptionList*) override {}
  virtual void ParseOperator();
  virtual void ParseOperands();
  virtual void ParsePair(double* low, double* high);

 private:
  double low_ = 0;
  double high_ = 0;
  uint32_t operator_ = 5;
};

class CTarget_PairValue : public CTarget {
 public:
  using CTarget::CTarget;
  bool Test(const NString& option) override;
  void GetValuesRaw(OptionList* list) override;
  virtual void ParseOperands();
  virtual uint32_t ParseOperator();
  virtual void ParseSingle(double* value);
  virtual void ParsePair(double* first, double* second);
  virtual void ParseQuad(double* a, double* b, double* c, double* d);

 private:
  double short_ = 0, long_ = 0, shortUpper_ = 0, longUpper_ = 0;
  uint32_t operator_ = 13;
};

class CTarget_Macro : public CTarget {
 public:
  using CTarget::CTarget;
  bool Test(const NString& value) override;
  void GetValuesRaw(OptionList* list) override;
  // The values of the selected return expression; false when the macro is
  // missing or selects no return.
  virtual bool Evaluate(OptionList* list);
  virtual bool FindMacro(CDDElement* out);
  virtual bool EvaluateSwitch(const CDDElement& element, CDDElement* out, int depth = 0);
  virtual bool EvaluateCase(const CDDElement& switchElement, CDDElement* out);
  virtual bool GetSwitchValue(const CDDElement& switchElement, NString* feature, NString* value);

 private:
  // The return element's expression as a target over our feature.
  std::unique_ptr<CTarget> SelectedReturn();
};

class CTarget_Logic : public CTarget {
 public:
  using CTarget::CTarget;
  bool Test(const NString& value) override;
  void GetValuesRaw(OptionList* list) override;
  void ParseNegation() override;
  virtual void Split(std::vector<std::unique_ptr<CTarget>>* pieces);
};

class CDeviceDescription_PlugIn;

// The values a condition macro admits for a feature, through a description
// access and settings view made for this call. False when the text is no
// macro or the macro selects no return.
bool EvaluateConditionMacro(CDeviceDescription_PlugIn* description, IDeviceModelMgr* manager,
                            const NString& macro, const NString& feature, OptionList* list);

}  // namespace Qzpf
