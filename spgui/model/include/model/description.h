// The query interface over a compiled description, under one re-entrant
// lock per description: find children by keyword, find an element by
// keyword and value, read values, list all values of a keyword (cached per
// list), walk siblings and children, split list values.
//
// Element handles carry a 16-bit index into the table; 0 is no element, 1
// the first top-level element. Value pointers and the arrays GetValues
// answers point into the description and live as long as it.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "model/conversions.h"
#include "model/pml_table.h"
#include "model/resource_handler.h"
#include "win/types.h"

namespace Qzpf {

class CDeviceDescription_PlugIn;

class CDDElement {
 public:
  CDDElement() = default;
  CDDElement(CDeviceDescription_PlugIn* description, uint16_t index) : description_(description), index_(index) {}
  virtual ~CDDElement() = default;
  CDDElement(const CDDElement&) = default;
  CDDElement& operator=(const CDDElement&) = default;
  virtual void GetIndex(uint16_t* index) const { *index = index_; }
  virtual void GetDescription(CDeviceDescription_PlugIn** description) const { *description = description_; }
  virtual void SetIndex(uint16_t index) { index_ = index; }
  virtual void SetDescription(CDeviceDescription_PlugIn* description) { description_ = description; }
  uint16_t Index() const { return index_; }

 private:
  CDeviceDescription_PlugIn* description_ = nullptr;
  uint16_t index_ = 0;
};

class CDeviceDescription_PlugIn {
 public:
  virtual ~CDeviceDescription_PlugIn() = default;
  // Values of the parent's children with the keyword (prefix match when
  // asked), as a null-ended array owned by the description. E_FAIL for a
  // null keyword.
  virtual HRESULT GetValues(const CDDElement* parent, const char* const** values, uint32_t* count,
                            const char* keyword, bool prefix) = 0;
  // The first child of the parent (none: the top level) with exactly that
  // keyword and value. E_INVALIDARG when there is none or the keyword is
  // empty, E_FAIL for a null argument.
  virtual HRESULT FindElementByValue(const CDDElement* parent, CDDElement* out, const char* keyword,
                                     const char* value) = 0;
  // The n-th (from 0) child with the keyword.
  virtual HRESULT FindChild(const CDDElement* parent, CDDElement* out, const char* keyword, uint32_t n) = 0;
  // The element's value and its length with the terminator.
  virtual HRESULT GetElementValue(const CDDElement* element, const char** value, uint32_t* length) = 0;
  virtual HRESULT GetValue(const CDDElement* parent, const char** value, uint32_t* length, const char* keyword,
                           uint32_t n) = 0;
  // Cuts "name(a,b)" into "name", "a", "b" (see the description language).
  virtual bool SplitList(const char* text, std::list<NString>* items) const;
  virtual HRESULT GetNextSibling(const CDDElement* element, CDDElement* out) = 0;
  virtual HRESULT GetFirstChild(const CDDElement* element, CDDElement* out) = 0;
  // Keeps the directory part of the path (up to its last "\").
  virtual void SetSourcePath(const WString& path);
  virtual WString GetSourceDirectory() const { return sourceDirectory_; }

 private:
  WString sourceDirectory_;
};

class CDeviceDescription_PlugIn_bin : public CDeviceDescription_PlugIn {
 public:
  explicit CDeviceDescription_PlugIn_bin(CPmlTable&& table);
  ~CDeviceDescription_PlugIn_bin() override = default;

  HRESULT GetValues(const CDDElement* parent, const char* const** values, uint32_t* count, const char* keyword,
                    bool prefix) override;
  HRESULT FindElementByValue(const CDDElement* parent, CDDElement* out, const char* keyword,
                             const char* value) override;
  HRESULT FindChild(const CDDElement* parent, CDDElement* out, const char* keyword, uint32_t n) override;
  HRESULT GetElementValue(const CDDElement* element, const char** value, uint32_t* length) override;
  HRESULT GetValue(const CDDElement* parent, const char** value, uint32_t* length, const char* keyword,
                   uint32_t n) override;
  HRESULT GetNextSibling(const CDDElement* element, CDDElement* out) override;
  HRESULT GetFirstChild(const CDDElement* element, CDDElement* out) override;
  // Number of the parent's children with the keyword; their values go to
  // *values (when given) in list order. Called under the lock.
  virtual uint32_t FindAll(const CDDElement* parent, std::vector<const char*>* values, const char* keyword,
                           bool prefix);
  virtual bool GetRoot(CDDElement* out);
  // The first element of the parent's block (none: the top level).
  virtual bool GetChildOrRoot(const CDDElement* parent, CDDElement* out);

  const CPmlTable& Table() const { return table_; }

 private:
  bool Matches(unsigned index, const char* keyword, bool prefix) const;
  // The list's first element as a table index, 0 when there is no list.
  unsigned ListOf(const CDDElement* parent);

  CPmlTable table_;
  std::map<NString, std::vector<const char*>> valueLists_;
  CDDElement cursor_;
  unsigned cursorList_ = 0;  // first element of the list the cursor stands in
  std::recursive_mutex lock_;
};

class CDDAttribute {
 public:
  CDDAttribute() = default;
  virtual ~CDDAttribute() = default;
  CDDAttribute(const CDDAttribute&) = delete;
  CDDAttribute& operator=(const CDDAttribute&) = delete;
  // Binds the attribute to the element, with a resource handler for the
  // description's source folder.
  void Attach(CDeviceDescription_PlugIn* description, const CDDElement& element);
  virtual HRESULT GetChildAttribute(const char* keyword, CDDAttribute* out);
  virtual HRESULT GetValue(const char* keyword, NString* value);
  virtual HRESULT GetResourceTexts(const char* keyword, std::list<NString>* texts);
  virtual HRESULT GetResourceTextsW(const char* keyword, std::list<WString>* texts);
  const CDDElement& Element() const { return element_; }

 private:
  CDeviceDescription_PlugIn* description_ = nullptr;
  CDDElement element_;
  std::unique_ptr<CResourceHandler> resources_;
};

// Computed values by key text: (type code, block, size); the cache owns
// the blocks.
class CDataCache {
 public:
  CDataCache() = default;
  virtual ~CDataCache() = default;
  CDataCache(const CDataCache&) = delete;
  CDataCache& operator=(const CDataCache&) = delete;
  virtual bool Find(const NString& key, uint32_t* type, const void** block, uint32_t* size) const;
  // Takes the block (allocated with new[] as bytes); a null block stores
  // nothing.
  virtual void Store(const NString& key, uint32_t type, std::unique_ptr<uint8_t[]> block, uint32_t size);

 private:
  struct Entry {
    uint32_t type = 0;
    std::unique_ptr<uint8_t[]> block;
    uint32_t size = 0;
  };
  std::map<NString, Entry> entries_;
};

// Queries that fill standard containers.
class CPMLAccess {
 public:
  explicit CPMLAccess(CDeviceDescription_PlugIn* description) : description_(description) {}
  virtual ~CPMLAccess() = default;
  virtual uint32_t GetChildElements(const CDDElement* element, const char* keyword, std::vector<CDDElement>* out);
  virtual uint32_t GetChildElementList(const CDDElement* element, const char* keyword, std::list<CDDElement>* out);
  virtual bool GetValueTexts(const CDDElement* element, const char* keyword, std::vector<NString>* out,
                             bool prefix);
  virtual bool GetValueTextList(const CDDElement* element, const char* keyword, std::list<NString>* out,
                                bool prefix);
  virtual bool FindElement(const CDDElement* element, const char* keyword, const char* value, CDDElement* out);
  virtual bool FindChildElement(const CDDElement* element, const char* keyword, uint32_t n, CDDElement* out);
  virtual bool GetElementText(const CDDElement* element, NString* out);
  virtual bool GetValueText(const CDDElement* element, const char* keyword, uint32_t n, NString* out);

 protected:
  CDeviceDescription_PlugIn* description_;
};

}  // namespace Qzpf
