// The Add dialogs' settings turned into covers, inserted sheets and
// exception ranges of the list, when the dialog's OK takes them.
#include <cstdlib>

#include "constraints/sp_evaluator.h"
#include "model/data_mgr.h"
#include "specialpages/sp_list_model.h"

namespace Qzpf {

namespace {

constexpr uint32_t kActionDimOut = 7;

NString Read(IDataMgr* data, const NString& feature) {
  NString value;
  if (data->GetOption(feature, &value) != S_OK) value.clear();
  return value;
}

int32_t ReadInt(IDataMgr* data, const NString& feature) {
  int32_t value = 0;
  if (data->GetOptionInt(feature, &value) != S_OK) value = 0;
  return value;
}

// The paper of the first or second copy of the special-pages features.
SPPaper ReadPaper(IDataMgr* data, bool second) {
  const NString s = second ? "2nd" : "";
  SPPaper paper;
  paper.size = Read(data, "SPPaperSize" + s);
  paper.colour = Read(data, "SPPaperColor" + s);
  paper.type = Read(data, "SPPaperType" + s);
  paper.units = Read(data, "Units");
  paper.customLength = ReadInt(data, "SPCustomPageLength" + s);
  paper.customWidth = ReadInt(data, "SPCustomPageWidth" + s);
  return paper;
}

// The cover printing options go back to their defaults once the settings
// of an insert or exception are read.
void ResetCoverPrinting(IDataMgr* data) {
  for (const char* feature : {"CoverPrintingOptions", "BackCoverPrintingOptions"}) {
    NString value;
    if (data->GetFirstFeatureAttribute(feature, "DefaultOption", &value)) data->SetOption(feature, value);
  }
}

std::vector<PageRange> ReadPages(IDataMgr* data, const NString& feature, int32_t* maximum) {
  std::vector<PageRange> ranges;
  ParsePageRanges(Read(data, feature), &ranges);
  *maximum = data->GetFeatureAttributeNumber(feature, "*MaxValue:", 0);
  return ranges;
}

CSP_InsertElement ReadInsert(IDataMgr* data) {
  return CSP_InsertElement(ReadPaper(data, false), "After", Read(data, "SPTray8Inserter"),
                           ReadInt(data, "InsertQuantity"), 0);
}

CSP_ExceptionElement ReadException(IDataMgr* data) {
  return CSP_ExceptionElement(ReadPaper(data, false), Read(data, "ExceptionDuplex"), 0, 0);
}

bool Off(IDataMgr* data, const char* feature) { return Read(data, feature) != "On"; }

// The paper fields whose no-change setting is "Off" go to `e`.
void TakePaper(IDataMgr* data, const SPPaper& paper, CSPElement* e) {
  if (Off(data, "SPPaperSizeNoChange")) e->SetPaperSize(paper.size);
  if (Off(data, "SPPaperColorNoChange")) e->SetPaperColor(paper.colour);
  if (Off(data, "SPPaperTypeNoChange")) e->SetPaperType(paper.type);
  e->SetCustomLength(paper.customLength);
  e->SetCustomWidth(paper.customWidth);
}

CSP_ListViewDisplayInfo::ElementList CopyList(const CSP_ListViewDisplayInfo::ElementList& list) {
  CSP_ListViewDisplayInfo::ElementList copy;
  for (const auto& e : list) copy.push_back(e->Clone());
  return copy;
}

// An element of the list as the constraint rules read it.
class CstElement : public ISPCstElement {
 public:
  explicit CstElement(const CSPElement& e) : e_(e) {}
  int GetKind() const override { return e_.GetKind(); }
  NString GetCoverOption() const override { return e_.GetCoverOptions(); }
  NString GetPaperSize() const override { return e_.GetPaperSize(); }
  NString GetPaperType() const override { return e_.GetPaperType(); }
  NString GetPrintingOption() const override { return e_.GetPrintingOptions(); }
  NString GetInserter() const override { return e_.GetTray8Inserter(); }
  NString GetDuplexOption() const override { return e_.GetExceptionDuplex(); }

 private:
  const CSPElement& e_;
};

}  // namespace

template <class Add>
int32_t CSP_ListViewDisplayInfo::ReplaceSelected(Add add) {
  ElementList kept = CopyList(elements_);
  for (auto it = elements_.begin(); it != elements_.end(); ++it) {
    if ((*it)->GetState() != kSPStateSelected) continue;
    elements_.erase(it);
    break;
  }
  const int32_t result = add();
  if (result == kAdded) {
    undo_ = std::move(kept);
    listChanged_ = true;
  } else {
    elements_ = std::move(kept);
  }
  return result;
}

int32_t CSP_ListViewDisplayInfo::ApplyCoverOptions(IDataMgr* dataMgr) {
  const NString option = Read(dataMgr, "CoverOptions");
  const CSP_CoverElement front(kSPKindFrontCover, ReadPaper(dataMgr, false), option,
                               Read(dataMgr, "CoverPrintingOptions"), Read(dataMgr, "SPTray8Inserter"));
  const CSP_CoverElement back(kSPKindBackCover, ReadPaper(dataMgr, true), option,
                              Read(dataMgr, "BackCoverPrintingOptions"), Read(dataMgr, "SPTray8Inserter2nd"));
  // Anything but the four cover keywords counts as both covers.
  if (option == "None" || option == "FrontOnly" || option == "BackOnly") ApplyCovers(option, front, back);
  else ApplyCovers(option == "Both" ? "Both" : "BothDifferent", front, back);
  return 0;
}

int32_t CSP_ListViewDisplayInfo::AddInserts(IDataMgr* dataMgr) {
  const CSP_InsertElement insert = ReadInsert(dataMgr);
  ResetCoverPrinting(dataMgr);
  if (Read(dataMgr, "InsertOptions") == "Before") {
    SaveUndo();
    AddInsertBefore(insert);
    listChanged_ = true;
    return kAdded;
  }
  int32_t maximum = 0;
  const std::vector<PageRange> ranges = ReadPages(dataMgr, "InsertPages", &maximum);
  return AddInsertPages(insert, ranges, maximum);
}

bool CSP_ListViewDisplayInfo::InsertPagesChanged(IDataMgr* dataMgr, const CSPElement& insert) {
  std::vector<PageRange> ranges;
  ParsePageRanges(Read(dataMgr, "InsertPages"), &ranges);
  return !(ranges.size() == 1 && ranges[0].first == insert.GetInsertPage());
}

int32_t CSP_ListViewDisplayInfo::EditInserts(IDataMgr* dataMgr) {
  const SPPaper paper = ReadPaper(dataMgr, false);
  const int32_t quantity = ReadInt(dataMgr, "InsertQuantity");
  const NString tray8 = Read(dataMgr, "SPTray8Inserter");
  ResetCoverPrinting(dataMgr);
  int32_t count = 0;
  if (GetSelectionKind(&count) != kSPKindInsert) return kNotUniform;
  CSPElement* only = nullptr;
  for (auto& e : elements_)
    if (e->GetState() == kSPStateSelected) only = e.get();
  if (count == 1 && only && InsertPagesChanged(dataMgr, *only)) {
    return ReplaceSelected([&] { return AddInserts(dataMgr); });
  }
  SaveUndo();
  for (auto& e : elements_) {
    if (e->GetState() != kSPStateSelected) continue;
    TakePaper(dataMgr, paper, e.get());
    e->SetQuantity(quantity);
    e->SetTray8Inserter(tray8);
  }
  listChanged_ = true;
  return kAdded;
}

int32_t CSP_ListViewDisplayInfo::AddExceptions(IDataMgr* dataMgr) {
  const CSP_ExceptionElement exception = ReadException(dataMgr);
  ResetCoverPrinting(dataMgr);
  int32_t maximum = 0;
  const std::vector<PageRange> ranges = ReadPages(dataMgr, "ExceptionPages", &maximum);
  return AddExceptionRanges(exception, ranges, maximum);
}

int32_t CSP_ListViewDisplayInfo::EditExceptions(IDataMgr* dataMgr) {
  const SPPaper paper = ReadPaper(dataMgr, false);
  const NString duplex = Read(dataMgr, "ExceptionDuplex");
  ResetCoverPrinting(dataMgr);
  int32_t count = 0;
  if (GetSelectionKind(&count) != kSPKindException) return kNotUniform;
  if (count == 1) {
    return ReplaceSelected([&] { return AddExceptions(dataMgr); });
  }
  SaveUndo();
  ElementList edited, rest;
  for (auto& e : elements_) {
    if (e->GetKind() == kSPKindException && e->GetState() == kSPStateSelected) {
      TakePaper(dataMgr, paper, e.get());
      if (Off(dataMgr, "ExceptionDuplexNoChange")) e->SetExceptionDuplex(duplex);
      edited.push_back(std::move(e));
    } else {
      rest.push_back(std::move(e));
    }
  }
  elements_.swap(rest);
  // Each edited range is placed as if it were added with its own settings:
  // it merges with ranges of equal settings and wins over the others.
  ElementList others;
  for (auto& e : elements_) {
    if (e && e->GetKind() == kSPKindException) others.push_back(std::move(e));
  }
  ElementList kept;
  for (auto& e : elements_)
    if (e) kept.push_back(std::move(e));
  elements_.swap(kept);
  for (auto& e : edited) {
    ElementList same, different;
    const CSPElement& model = *e;
    for (auto& o : others) {
      if (o->GetSettingsText(dataMgr) == model.GetSettingsText(dataMgr)) same.push_back(std::move(o));
      else different.push_back(std::move(o));
    }
    same.push_back(std::move(e));
    MergeExceptionRanges(&same);
    CutExceptionRanges(&different, &same);
    others = std::move(same);
  }
  PlaceExceptions(&others);
  listChanged_ = true;
  return kAdded;
}

std::vector<std::unique_ptr<ISPCstElement>> MakeCstElements(const CSP_ListViewDisplayInfo::ElementList& list) {
  std::vector<std::unique_ptr<ISPCstElement>> out;
  for (const auto& e : list) out.push_back(std::make_unique<CstElement>(*e));
  return out;
}

bool CSP_ListViewDisplayInfo::IsUndoBlocked(IDataMgr* dataMgr, ISPConstraintHost* host) {
  if (!dataMgr) return false;
  for (const auto& e : undo_) {
    const int32_t kind = e->GetKind();
    const char* opener = kind == kSPKindInsert ? "OpenAddInserts"
                         : kind == kSPKindException ? "OpenAddExceptions"
                                                    : "OpenAddCovers";
    if (dataMgr->GetFeatureAction(opener) == kActionDimOut) return true;
    if (host && CSPConstraintMgr::GetInstance().IsElementConstrained(host, CstElement(*e))) return true;
  }
  return false;
}

bool CSP_ListViewDisplayInfo::CanUndo(IDataMgr* dataMgr, ISPConstraintHost* host) {
  return lastOperation_ != kSPOpNone && lastOperation_ != kSPOpUndone && !IsUndoBlocked(dataMgr, host);
}

}  // namespace Qzpf
