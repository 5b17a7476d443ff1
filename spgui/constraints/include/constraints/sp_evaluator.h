// The special-pages constraint flags: settings "SP_CNST_..." valued "True"
// or "False" that tell the host driver which covers, inserted sheets and
// exception pages carry a paper that clashes with its finishing. The
// evaluator resets every flag, then runs the rules for every element of the
// special-pages list; rules only switch flags on.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "constraints/cst_dmm.h"
#include "constraints/target.h"

namespace Qzpf {

// One special page as the rules read it.
class ISPCstElement {
 public:
  virtual ~ISPCstElement() = default;
  // 1 front cover, 2 back cover, 3 inserted sheets, 4 exception pages.
  virtual int GetKind() const = 0;
  // The cover option the cover was made under; empty for other kinds.
  virtual NString GetCoverOption() const = 0;
  virtual NString GetPaperSize() const = 0;
  virtual NString GetPaperType() const = 0;
  // A cover's printing option; empty for other kinds.
  virtual NString GetPrintingOption() const = 0;
  // "On" when the sheet comes from the inserter; empty for exception pages.
  virtual NString GetInserter() const = 0;
  // An exception page's duplex option; empty for other kinds.
  virtual NString GetDuplexOption() const = 0;
};

// What the evaluator needs of the dialog's data manager and its
// special-pages list.
class ISPConstraintHost {
 public:
  virtual ~ISPConstraintHost() = default;
  // The setting's text; empty when it cannot be read.
  virtual NString GetOption(const NString& feature) = 0;
  virtual HRESULT SetOption(const NString& feature, const NString& option) = 0;
  virtual uint32_t GetFeatureAction(const NString& feature) = 0;
  virtual bool EvaluateMacro(const NString& macro, const NString& feature, OptionList* list) = 0;
  virtual bool GetConstrainedOptions(const NString& feature, CCstOptionsInfo* options) = 0;
  // The elements of the special-pages list in display order.
  virtual std::vector<const ISPCstElement*> GetElements() = 0;
};

class CSPConstraintEvaluator {
 public:
  // Evaluates every condition macro once.
  explicit CSPConstraintEvaluator(ISPConstraintHost* host);

  // Writes "False" to every flag.
  void ResetFlags();
  // Resets, runs the rules for every element and the list-wide rule, and
  // marks a non-empty list.
  void Evaluate();
  // False for a macro without an entry; else whether its list lacks the
  // option.
  bool IsNotInMacroList(const NString& macro, const NString& option) const;

  // Every flag, in reset order.
  static const std::vector<NString>& Flags();
  // The condition macros, in evaluation order.
  static std::vector<NString> ConditionMacros();
  // Every flag some rule writes (its own, companions and copies), in rule
  // order; a flag of several rows is listed once per row.
  static std::vector<NString> RuleFlags();

 private:
  void RunRules(const ISPCstElement& element);
  void CheckInserterUsedByAnyPage();

  ISPConstraintHost* host_;
  std::map<NString, OptionList> macros_;
};

// Whether a special page uses an option that the ordinary constraints hide
// or grey. One process-wide instance; its lists are only appended to.
class CSPConstraintMgr {
 public:
  virtual bool IsElementConstrained(ISPConstraintHost* host, const ISPCstElement& element);
  virtual ~CSPConstraintMgr() = default;
  virtual void LoadCoverConstraints(ISPConstraintHost* host);
  virtual void LoadInsertConstraints(ISPConstraintHost* host) { (void)host; }
  virtual void LoadExceptionConstraints(ISPConstraintHost* host);
  virtual void LoadPaperConstraints(ISPConstraintHost* host);
  // Appends the feature's options marked DIMOUT or HIDE.
  virtual void CollectConstrainedOptions(ISPConstraintHost* host, const NString& feature, std::vector<NString>* list);

  static CSPConstraintMgr& GetInstance();

 protected:
  CSPConstraintMgr() = default;

 private:
  std::vector<NString> cover_, printing_, duplex_, sizes_, types_;
};

}  // namespace Qzpf
