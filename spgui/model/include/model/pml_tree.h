// The reader of the description language: text files of keyword
// statements ("*Feature: Duplex"), nested blocks in braces, comments ("*%"
// and "//" to the end of the line), includes ("*Include:" / "#include") and
// textual defines ("#define NAME TEXT"), read into one tree of statements.
// Repeated features and options merge, later plain values override earlier
// ones; compiled description files (CPmlTable) merge by the same rules.
//
// Malformed input raises CPmlError. Includes are file names relative to the
// including file's folder; they may not leave it (no absolute path, drive
// or ".."), nest at most 16 deep and never include a file that is being
// read (a cycle). Blocks nest at most kMaxBlockDepth deep. A description
// is refused as soon as it holds more elements than a compiled table can
// (kMaxElements), a text file holds a zero byte (it is no text) or is larger
// than kMaxFileBytes, or a token is longer than kMaxTokenBytes.
//
// Reading costs time in proportion to the text: each list keeps an index of
// its statements by keyword and by keyword and value, so that merging a
// statement into a long list needs no walk along it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/conversions.h"
#include "model/pml_error.h"
#include "model/printer_files.h"

namespace Qzpf {

class CPmlTable;
class CParseNode;

// The statements of one list by keyword and by keyword and value, each in
// list order (lists only grow at their end), and the list's last node.
struct CParseListIndex {
  CParseNode* last = nullptr;
  uint32_t nextPosition = 0;
  std::unordered_map<NString, std::vector<CParseNode*>> byKeyword;
  std::unordered_map<NString, std::vector<CParseNode*>> byStatement;
};

// One statement. The first node of a list (a placeholder with empty keyword
// and value) holds the parent link and owns the whole list.
class CParseNode {
 public:
  CParseNode() = default;
  virtual ~CParseNode();
  CParseNode(const CParseNode&) = delete;
  CParseNode& operator=(const CParseNode&) = delete;

  virtual CParseNode* GetFirstChild() const { return firstChild_; }
  virtual CParseNode* GetNext() const { return next_; }
  virtual const NString& GetKeyword() const { return keyword_; }
  virtual const NString& GetValue() const { return value_; }

 private:
  friend class CPmlTree;
  CParseNode* parent_ = nullptr;
  CParseNode* firstChild_ = nullptr;
  CParseNode* prev_ = nullptr;
  CParseNode* next_ = nullptr;
  NString value_;
  NString keyword_;
  uint32_t position_ = 0;                  // place in its list
  std::unique_ptr<CParseListIndex> index_;  // the first node of a list only
};

class CPmlTree {
 public:
  static constexpr int kMaxIncludeDepth = 16;
  static constexpr int kMaxBlockDepth = 256;
  static constexpr size_t kMaxElements = 65535;
  static constexpr uint64_t kMaxFileBytes = 256ull << 20;
  static constexpr size_t kMaxTokenBytes = 1u << 20;

  // Creates the root and loads the first file (text or compiled).
  explicit CPmlTree(const WString& path);
  virtual ~CPmlTree();
  CPmlTree(const CPmlTree&) = delete;
  CPmlTree& operator=(const CPmlTree&) = delete;

  // Adds one more file at the top level with no defines.
  void Load(const WString& path);

  virtual CParseNode* GetRoot() const { return root_; }
  virtual bool Dump();
  virtual void ParseFile(const WString& path);
  // Adds the elements of the list that starts at `first` (0: the top level)
  // and their blocks.
  virtual void ImportTable(const CPmlTable& table, unsigned first);
  virtual void AddStatement(const NString& keyword, const NString& value);
  // A file of at least 41 bytes that begins with two zero bytes.
  virtual bool IsCompiledFile(const WString& path);
  virtual int GetDepth() const { return depth_; }
  virtual bool LeaveBlock();
  virtual void EnterBlock();
  virtual void AppendSibling();
  virtual void SetKeywordValue(const NString& keyword, const NString& value);
  virtual void SetValue(const NString& value);
  virtual bool FindSibling(const NString& keyword, const NString& value);
  virtual bool FindSiblingByKeyword(const NString& keyword);
  virtual bool IsMergeKeyword(const NString& keyword) const;
  virtual bool IsBlockKeyword(const NString& keyword) const;
  virtual bool IsOpenBrace(const NString& token) const { return token == "{"; }
  virtual bool IsCloseBrace(const NString& token) const { return token == "}"; }
  virtual bool IsKeyword(const NString& token) const { return !token.empty() && token.back() == ':'; }
  virtual bool ReadStatement();
  virtual int SkipComment(int c);
  virtual bool IsInclude(const NString& token) const;
  virtual bool IsDefine(const NString& token) const;
  virtual NString ExpandDefines(const NString& value) const;
  virtual bool IsWholeSegment(const NString& text, size_t begin, size_t end) const;
  virtual std::vector<NString> SplitAtDots(const NString& text) const;
  virtual bool OpenInput(const WString& path);
  virtual void CloseInput();
  virtual int GetChar();
  virtual void UngetChar(int c);
  virtual bool IsEndOfInput();
  virtual WString GetDirectory(const WString& path) const;

  // The three tokens of the statement last read (for the tests).
  const NString& Token(int i) const { return tokens_[i]; }

 private:
  enum class State { kBetween, kInWord, kQuoted, kInParentheses };
  bool ReadInWord(int c, int cls);
  bool ReadBetweenTokens(int c, int cls);
  bool ReadQuoted(int c, int cls);
  bool ReadInParentheses(int c, int cls);
  static int CharClass(int c);
  void AppendChar(int c);
  void NextToken();
  [[noreturn]] void Fail(const std::string& message, int line) const;
  void ImportList(const CPmlTable& table, unsigned first, int level);
  CParseListIndex& ListIndex() const;
  void Index(CParseNode* node);
  void Unindex(CParseNode* node);
  CParseNode* Nearest(const std::vector<CParseNode*>* found) const;
  CParseNode* NewNode();
  void CountDeleted(const CParseNode* head);

  NString tokens_[3];
  int tokenIndex_ = 0;
  int parenDepth_ = 0;
  int pushedBack_ = -1;
  std::unique_ptr<CQzFile> input_;
  std::map<NString, NString> defines_;
  CParseNode* root_ = nullptr;
  int depth_ = 0;
  CParseNode* current_ = nullptr;

  State state_ = State::kBetween;
  int line_ = 1;           // line of the next character of the input
  int statementLine_ = 1;  // line where the statement last read began
  std::vector<WString> openFiles_;  // the file being read and those including it
  std::vector<CParseNode*> lists_;  // first nodes of the current list and those enclosing it
  size_t nodes_ = 0;                // nodes of the tree, placeholders included
  uint64_t fileBytes_ = 0;          // bytes read of the current file
};

}  // namespace Qzpf
