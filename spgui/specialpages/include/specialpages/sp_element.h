// One entry of a document's special pages: a front or back cover, a run of
// inserted sheets after one page, or a range of exception pages. An entry
// keeps the option keywords of the features that describe its paper; the
// list model owns every entry it holds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Qzpf {

class IDataMgr;

enum ElementKind : int32_t {
  kSPKindFrontCover = 1,
  kSPKindBackCover = 2,
  kSPKindInsert = 3,
  kSPKindException = 4,
};

enum ElementState : int32_t {
  kSPStateNormal = 0,
  kSPStateSelected = 2,
};

// The paper every entry has: option keywords of the paper features (of the
// second-copy features for a back cover), the units keyword, and a custom
// size in tenths of a millimetre used when the size keyword is "SpecifySize".
struct SPPaper {
  std::string size;
  std::string colour;
  std::string type;
  std::string units;
  int32_t customLength = 0;
  int32_t customWidth = 0;
};

class CSPElement {
 public:
  virtual ~CSPElement() = default;

  int32_t GetKind() const { return kind_; }
  virtual std::string GetCoverOptions() const { return {}; }
  const std::string& GetPaperSize() const { return paper_.size; }
  const std::string& GetPaperColor() const { return paper_.colour; }
  const std::string& GetPaperType() const { return paper_.type; }
  virtual std::string GetPrintingOptions() const { return {}; }
  virtual std::string GetInsertOptions() const { return {}; }
  virtual std::string GetExceptionDuplex() const { return {}; }
  virtual std::string GetTray8Inserter() const { return {}; }
  int32_t GetCustomLength() const { return paper_.customLength; }
  int32_t GetCustomWidth() const { return paper_.customWidth; }
  const std::string& GetUnits() const { return paper_.units; }
  virtual int32_t GetQuantity() const { return -1; }
  virtual int32_t GetInsertPage() const { return -1; }
  virtual int32_t GetFirstPage() const { return -1; }
  virtual int32_t GetLastPage() const { return -1; }
  int32_t GetState() const { return state_; }
  void SetState(int32_t state) { state_ = state; }

  virtual void SetFirstPage(int32_t) {}
  virtual void SetLastPage(int32_t) {}
  virtual void SetInsertPage(int32_t) {}
  virtual void SetQuantity(int32_t) {}
  void SetPaperSize(const std::string& v) { paper_.size = v; }
  void SetPaperColor(const std::string& v) { paper_.colour = v; }
  void SetPaperType(const std::string& v) { paper_.type = v; }
  virtual void SetExceptionDuplex(const std::string&) {}
  virtual void SetPrintingOptions(const std::string&) {}
  virtual void SetInsertOptions(const std::string&) {}
  virtual void SetTray8Inserter(const std::string&) {}
  void SetCustomLength(int32_t v) { paper_.customLength = v; }
  void SetCustomWidth(int32_t v) { paper_.customWidth = v; }

  // The three columns of the special pages list, in the dialog's texts:
  // where the entry goes, what it is, and its paper.
  std::u16string GetPagesText(IDataMgr* data) const;
  std::u16string GetKindText(IDataMgr* data) const;
  std::u16string GetSettingsText(IDataMgr* data) const;

  // True when `other` is null, of another kind, or differs in a field that
  // matters to the printed job; the list state is never compared.
  virtual bool Differs(const CSPElement* other) const;
  // A new entry of the same class with every field copied, the state too.
  virtual std::unique_ptr<CSPElement> Clone() const = 0;

 protected:
  CSPElement(int32_t kind, SPPaper paper) : paper_(std::move(paper)), kind_(kind) {}
  const SPPaper& Paper() const { return paper_; }
  bool PaperDiffers(const CSPElement& other) const;

 private:
  SPPaper paper_;
  int32_t kind_;
  int32_t state_ = kSPStateNormal;
};

class CSP_CoverElement : public CSPElement {
 public:
  // `kind` is kSPKindFrontCover or kSPKindBackCover.
  CSP_CoverElement(int32_t kind, SPPaper paper, std::string coverOption, std::string printing, std::string tray8)
      : CSPElement(kind, std::move(paper)),
        coverOption_(std::move(coverOption)),
        printing_(std::move(printing)),
        tray8_(std::move(tray8)) {}

  std::string GetCoverOptions() const override { return coverOption_; }
  std::string GetPrintingOptions() const override { return printing_; }
  std::string GetTray8Inserter() const override { return tray8_; }
  void SetPrintingOptions(const std::string& v) override { printing_ = v; }
  void SetTray8Inserter(const std::string& v) override { tray8_ = v; }
  void SetCoverOptions(const std::string& v) { coverOption_ = v; }
  bool Differs(const CSPElement* other) const override;
  std::unique_ptr<CSPElement> Clone() const override { return std::make_unique<CSP_CoverElement>(*this); }

 private:
  std::string coverOption_, printing_, tray8_;
};

class CSP_InsertElement : public CSPElement {
 public:
  CSP_InsertElement(SPPaper paper, std::string insertOption, std::string tray8, int32_t quantity, int32_t page)
      : CSPElement(kSPKindInsert, std::move(paper)),
        insertOption_(std::move(insertOption)),
        tray8_(std::move(tray8)),
        quantity_(quantity),
        page_(page) {}

  std::string GetInsertOptions() const override { return insertOption_; }
  std::string GetTray8Inserter() const override { return tray8_; }
  int32_t GetQuantity() const override { return quantity_; }
  int32_t GetInsertPage() const override { return page_; }
  int32_t GetFirstPage() const override { return page_; }
  void SetInsertPage(int32_t v) override { page_ = v; }
  void SetQuantity(int32_t v) override { quantity_ = v; }
  void SetInsertOptions(const std::string& v) override { insertOption_ = v; }
  void SetTray8Inserter(const std::string& v) override { tray8_ = v; }
  bool Differs(const CSPElement* other) const override;
  std::unique_ptr<CSPElement> Clone() const override { return std::make_unique<CSP_InsertElement>(*this); }

 private:
  std::string insertOption_, tray8_;
  int32_t quantity_, page_;
};

class CSP_ExceptionElement : public CSPElement {
 public:
  CSP_ExceptionElement(SPPaper paper, std::string duplex, int32_t first, int32_t last)
      : CSPElement(kSPKindException, std::move(paper)), duplex_(std::move(duplex)), first_(first), last_(last) {}

  std::string GetExceptionDuplex() const override { return duplex_; }
  int32_t GetFirstPage() const override { return first_; }
  int32_t GetLastPage() const override { return last_; }
  void SetFirstPage(int32_t v) override { first_ = v; }
  void SetLastPage(int32_t v) override { last_ = v; }
  void SetExceptionDuplex(const std::string& v) override { duplex_ = v; }
  bool Differs(const CSPElement* other) const override;
  std::unique_ptr<CSPElement> Clone() const override { return std::make_unique<CSP_ExceptionElement>(*this); }

 private:
  std::string duplex_;
  int32_t first_, last_;
};

// A custom size in tenths of a millimetre as the units keyword shows it
// ("210.0 x 297.0 mm"), with the user's decimal separator; empty for an
// unknown units keyword.
std::u16string FormatCustomSize(int32_t width, int32_t length, const std::string& units, IDataMgr* data);
// "(n)" after a tab paper's type: the tab's number in its sequence.
std::u16string GetTabNumberText(const CSPElement& element, IDataMgr* data);

}  // namespace Qzpf
