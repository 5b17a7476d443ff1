#include "model/pml_tree.h"

#include <algorithm>

#include "model/pml_table.h"

namespace Qzpf {

namespace {

// Case-insensitive (ASCII) equality of two paths, as the file system
// compares them.
bool SamePath(const WString& a, const WString& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i] == u'/' ? u'\\' : a[i];
    char16_t y = b[i] == u'/' ? u'\\' : b[i];
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x - u'A' + u'a');
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y - u'A' + u'a');
    if (x != y) return false;
  }
  return true;
}

// The index key of a statement; the length keeps keyword and value apart.
NString StatementKey(const NString& keyword, const NString& value) {
  return std::to_string(keyword.size()) + ":" + keyword + value;
}

void Remove(std::vector<CParseNode*>& nodes, CParseNode* node) {
  nodes.erase(std::remove(nodes.begin(), nodes.end(), node), nodes.end());
}

// An include names a file inside the including file's folder: no drive,
// no absolute path, no "." or ".." part.
bool StaysInFolder(const NString& name) {
  if (name.empty() || name.find(':') != NString::npos || name[0] == '\\' || name[0] == '/') return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("\\/", start);
    if (end == NString::npos) end = name.size();
    const NString part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

CParseNode::~CParseNode() {
  // The first node of a list owns its followers; it frees them one after
  // another so that a long list needs no deep recursion.
  if (!prev_) {
    CParseNode* n = next_;
    while (n) {
      CParseNode* following = n->next_;
      // Not first any more: the follower frees only itself and its block.
      n->next_ = nullptr;
      n->prev_ = this;
      delete n;
      n = following;
    }
    if (parent_ && parent_->firstChild_ == this) parent_->firstChild_ = nullptr;
  }
  if (firstChild_) {
    firstChild_->parent_ = nullptr;
    delete firstChild_;
  }
}

CPmlTree::CPmlTree(const WString& path) {
  root_ = NewNode();
  root_->index_ = std::make_unique<CParseListIndex>();
  root_->index_->nextPosition = 1;
  root_->index_->last = root_;
  lists_ = {root_};
  Index(root_);
  try {
    Load(path);
  } catch (...) {
    // No destructor runs for a constructor that fails.
    CloseInput();
    delete root_;
    throw;
  }
}

CPmlTree::~CPmlTree() {
  CloseInput();
  delete root_;
}

void CPmlTree::Load(const WString& path) {
  current_ = root_;
  depth_ = 0;
  lists_ = {root_};
  defines_.clear();
  if (IsCompiledFile(path)) {
    CPmlTable table(path);
    ImportTable(table, 0);
  } else {
    ParseFile(path);
  }
}

bool CPmlTree::Dump() {
  // Visits every node depth first; nothing is written.
  std::vector<const CParseNode*> stack = {root_};
  while (!stack.empty()) {
    const CParseNode* n = stack.back();
    stack.pop_back();
    if (n->next_) stack.push_back(n->next_);
    if (n->firstChild_) stack.push_back(n->firstChild_);
  }
  return true;
}

void CPmlTree::Fail(const std::string& message, int line) const {
  const std::string file = openFiles_.empty() ? std::string() : WideToUtf8(openFiles_.back());
  throw CPmlError(message, file, line);
}

void CPmlTree::ParseFile(const WString& path) {
  if (static_cast<int>(openFiles_.size()) >= kMaxIncludeDepth + 1) {
    Fail("includes nest deeper than 16 files at " + WideToUtf8(path), statementLine_);
  }
  for (const WString& open : openFiles_) {
    if (SamePath(open, path)) Fail(WideToUtf8(path) + " includes itself", statementLine_);
  }
  if (!OpenInput(path)) {
    throw CPmlError(WideToUtf8(path) + " is not found", openFiles_.empty() ? std::string()
                                                                        : WideToUtf8(openFiles_.back()),
                    openFiles_.empty() ? 0 : statementLine_);
  }
  openFiles_.push_back(path);
  line_ = 1;
  struct Restore {
    CPmlTree* tree;
    ~Restore() { tree->openFiles_.pop_back(); }
  } restore{this};

  std::vector<int> openBraces;  // lines of the blocks this file opened
  while (ReadStatement()) {
    const NString& first = tokens_[0];
    if (IsInclude(first)) {
      if (!StaysInFolder(tokens_[1])) {
        Fail("\"" + tokens_[1] + "\" is no file of the description folder", statementLine_);
      }
      NString name = tokens_[1];
      std::replace(name.begin(), name.end(), '/', '\\');
      const WString included = GetDirectory(path) + Utf8ToWide(name);
      // The open file and its position are set aside while the included
      // file is read.
      std::unique_ptr<CQzFile> saved = std::move(input_);
      const int savedPushed = pushedBack_;
      const int savedLine = line_;
      const int savedStatement = statementLine_;
      const uint64_t savedBytes = fileBytes_;
      try {
        ParseFile(included);
      } catch (...) {
        input_ = std::move(saved);
        throw;
      }
      input_ = std::move(saved);
      pushedBack_ = savedPushed;
      line_ = savedLine;
      statementLine_ = savedStatement;
      fileBytes_ = savedBytes;
    } else if (IsDefine(first)) {
      if (defines_.count(tokens_[1])) Fail(tokens_[1] + " is redefined", statementLine_);
      defines_[tokens_[1]] = tokens_[2];
    } else if (IsKeyword(first)) {
      AddStatement(first, ExpandDefines(tokens_[1]));
    } else if (IsOpenBrace(first)) {
      if (depth_ >= kMaxBlockDepth) Fail("blocks nest deeper than 256", statementLine_);
      EnterBlock();
      openBraces.push_back(statementLine_);
    } else if (IsCloseBrace(first)) {
      if (!LeaveBlock()) Fail("too many close braces", statementLine_);
      if (!openBraces.empty()) openBraces.pop_back();
    }
  }
  // The error points at the block left open, or at the file's end when the
  // open block began in an including file.
  if (depth_ > 0) Fail("lack of close brace", openBraces.empty() ? line_ : openBraces.back());
  CloseInput();
}

void CPmlTree::ImportTable(const CPmlTable& table, unsigned first) { ImportList(table, first, 0); }

void CPmlTree::ImportList(const CPmlTable& table, unsigned first, int level) {
  if (table.IsEmpty()) return;
  if (level > kMaxBlockDepth) throw CPmlError("blocks nest deeper than 256");
  const unsigned start = first ? first : 1;
  if (table.GetKeywordNumber(start) == 0) return;  // a list of its terminator only
  for (unsigned e = start; e; e = table.GetNext(e)) {
    AddStatement(table.GetKeyword(e), table.GetValue(e));
    if (const unsigned child = table.GetChild(e)) {
      EnterBlock();
      ImportList(table, child, level + 1);
      LeaveBlock();
    }
  }
}

void CPmlTree::AddStatement(const NString& keyword, const NString& value) {
  if (IsMergeKeyword(keyword)) {
    if (FindSibling(keyword, value)) return;
  } else if (FindSiblingByKeyword(keyword)) {
    if (!current_->firstChild_ && !IsBlockKeyword(keyword)) {
      SetValue(value);  // the last definition wins, at the place of the first
      return;
    }
    if (FindSibling(keyword, value)) {
      // A following block replaces the earlier one.
      if (current_->firstChild_) {
        CountDeleted(current_->firstChild_);
        current_->firstChild_->parent_ = nullptr;
        delete current_->firstChild_;
        current_->firstChild_ = nullptr;
      }
      return;
    }
  }
  AppendSibling();
  SetKeywordValue(keyword, value);
}

bool CPmlTree::IsCompiledFile(const WString& path) {
  if (GetFileSizeByName(path) < 41) return false;
  CQzFile file;
  if (!file.Open(path, 0)) throw CPmlError(WideToUtf8(path) + " is not found");
  unsigned char head[40] = {};
  if (file.Read(head, sizeof(head)) != sizeof(head)) return false;
  return head[0] == 0 && head[1] == 0;
}

CParseNode* CPmlTree::NewNode() {
  if (nodes_ + 1 >= kMaxElements) {
    // Element 0 and the nodes, placeholders as the lists' terminators.
    Fail("the description holds more than 65535 elements", statementLine_);
  }
  ++nodes_;
  return new CParseNode();
}

void CPmlTree::CountDeleted(const CParseNode* head) {
  std::vector<const CParseNode*> lists = {head};
  while (!lists.empty()) {
    const CParseNode* n = lists.back();
    lists.pop_back();
    for (; n; n = n->next_) {
      --nodes_;
      if (n->firstChild_) lists.push_back(n->firstChild_);
    }
  }
}

CParseListIndex& CPmlTree::ListIndex() const { return *lists_.back()->index_; }

void CPmlTree::Index(CParseNode* node) {
  CParseListIndex& index = ListIndex();
  // Nodes keep their place; a node indexed again (a new value) goes back
  // among the others by its place.
  const auto insert = [node](std::vector<CParseNode*>& nodes) {
    auto at = std::upper_bound(nodes.begin(), nodes.end(), node->position_,
                               [](uint32_t p, const CParseNode* n) { return p < n->position_; });
    nodes.insert(at, node);
  };
  insert(index.byKeyword[node->keyword_]);
  insert(index.byStatement[StatementKey(node->keyword_, node->value_)]);
}

void CPmlTree::Unindex(CParseNode* node) {
  CParseListIndex& index = ListIndex();
  const auto keyword = index.byKeyword.find(node->keyword_);
  if (keyword != index.byKeyword.end()) Remove(keyword->second, node);
  const auto statement = index.byStatement.find(StatementKey(node->keyword_, node->value_));
  if (statement != index.byStatement.end()) Remove(statement->second, node);
}

// The match that a search from the current node back to the start of the
// list, then forward after it, meets first.
CParseNode* CPmlTree::Nearest(const std::vector<CParseNode*>* found) const {
  if (!found || found->empty()) return nullptr;
  const uint32_t here = current_->position_;
  auto after = std::upper_bound(found->begin(), found->end(), here,
                                [](uint32_t p, const CParseNode* n) { return p < n->position_; });
  return after == found->begin() ? found->front() : *(after - 1);
}

bool CPmlTree::LeaveBlock() {
  if (depth_ == 0 || lists_.size() < 2) return false;
  current_ = lists_.back()->parent_;
  lists_.pop_back();
  --depth_;
  return true;
}

void CPmlTree::EnterBlock() {
  if (current_->firstChild_) {
    lists_.push_back(current_->firstChild_);
    current_ = ListIndex().last;
  } else {
    CParseNode* placeholder = NewNode();
    placeholder->parent_ = current_;
    placeholder->index_ = std::make_unique<CParseListIndex>();
    placeholder->index_->last = placeholder;
    placeholder->index_->nextPosition = 1;
    current_->firstChild_ = placeholder;
    current_ = placeholder;
    lists_.push_back(placeholder);
    Index(placeholder);
  }
  ++depth_;
}

void CPmlTree::AppendSibling() {
  CParseListIndex& index = ListIndex();
  CParseNode* last = index.last;
  CParseNode* node = NewNode();
  node->prev_ = last;
  node->position_ = index.nextPosition++;
  last->next_ = node;
  index.last = node;
  current_ = node;
  Index(node);
}

void CPmlTree::SetKeywordValue(const NString& keyword, const NString& value) {
  Unindex(current_);
  current_->keyword_ = keyword;
  current_->value_ = value;
  Index(current_);
}

void CPmlTree::SetValue(const NString& value) {
  Unindex(current_);
  current_->value_ = value;
  Index(current_);
}

bool CPmlTree::FindSibling(const NString& keyword, const NString& value) {
  const CParseListIndex& index = ListIndex();
  const auto it = index.byStatement.find(StatementKey(keyword, value));
  CParseNode* n = Nearest(it == index.byStatement.end() ? nullptr : &it->second);
  if (!n) return false;
  current_ = n;
  return true;
}

bool CPmlTree::FindSiblingByKeyword(const NString& keyword) {
  const CParseListIndex& index = ListIndex();
  const auto it = index.byKeyword.find(keyword);
  CParseNode* n = Nearest(it == index.byKeyword.end() ? nullptr : &it->second);
  if (!n) return false;
  current_ = n;
  return true;
}

bool CPmlTree::IsMergeKeyword(const NString& keyword) const {
  static const char* const kMerge[] = {"*Feature:",       "*Option:",        "*MinMaxSb:",
                                       "*MinMaxDb:",      "*InhibitCharsSb:", "*InhibitCharsDb:"};
  for (const char* k : kMerge) {
    if (keyword == k) return true;
  }
  return false;
}

bool CPmlTree::IsBlockKeyword(const NString& keyword) const {
  static const char* const kBlock[] = {"*Tab:",  "*Dialog:",     "*PropSheet:",     "*PropPage:",
                                       "*Menu:", "*Constraint:", "*MenuSeparator:"};
  for (const char* k : kBlock) {
    if (keyword == k) return true;
  }
  return false;
}

int CPmlTree::CharClass(int c) {
  switch (c) {
    case '"': return 0;
    case '(': return 1;
    case ')': return 2;
    case '{': return 3;
    case '}': return 4;
    case '\t':
    case ' ': return 6;
    case '\n':
    case '\r': return 7;
    default: return 5;
  }
}

void CPmlTree::AppendChar(int c) {
  if (tokenIndex_ >= 3) return;
  if (tokens_[tokenIndex_].size() >= kMaxTokenBytes) Fail("a word or value is longer than 1 MB", statementLine_);
  tokens_[tokenIndex_].push_back(static_cast<char>(c));
}

void CPmlTree::NextToken() {
  ++tokenIndex_;
  parenDepth_ = 0;
}

bool CPmlTree::ReadStatement() {
  for (NString& t : tokens_) t.clear();
  tokenIndex_ = 0;
  parenDepth_ = 0;
  state_ = State::kBetween;
  statementLine_ = line_;
  if (IsEndOfInput()) return false;
  for (;;) {
    int c = GetChar();
    if (state_ != State::kQuoted) c = SkipComment(c);
    if (c < 0) return true;
    const int cls = CharClass(c);
    if (cls == 7 && state_ != State::kQuoted) return true;
    if (tokenIndex_ >= 3) continue;  // a fourth token and the rest of the line are dropped
    bool more = true;
    switch (state_) {
      case State::kBetween: more = ReadBetweenTokens(c, cls); break;
      case State::kInWord: more = ReadInWord(c, cls); break;
      case State::kQuoted: more = ReadQuoted(c, cls); break;
      case State::kInParentheses: more = ReadInParentheses(c, cls); break;
    }
    if (!more) return true;
  }
}

bool CPmlTree::ReadBetweenTokens(int c, int cls) {
  switch (cls) {
    case 0: state_ = State::kQuoted; return true;
    case 1: AppendChar(c); parenDepth_ = 1; state_ = State::kInParentheses; return true;
    case 6: return true;
    case 3:
    case 4:
      if (tokenIndex_ == 0) {
        AppendChar(c);
      } else {
        UngetChar(c);
      }
      return false;
    default: AppendChar(c); state_ = State::kInWord; return true;
  }
}

bool CPmlTree::ReadInWord(int c, int cls) {
  switch (cls) {
    case 0: NextToken(); state_ = State::kQuoted; return true;
    case 1: AppendChar(c); parenDepth_ = 1; state_ = State::kInParentheses; return true;
    case 6: NextToken(); state_ = State::kBetween; return true;
    case 3:
    case 4: UngetChar(c); return false;
    default: AppendChar(c); return true;
  }
}

bool CPmlTree::ReadQuoted(int c, int cls) {
  if (cls == 0) {
    NextToken();
    state_ = State::kBetween;
  } else {
    AppendChar(c);
  }
  return true;
}

bool CPmlTree::ReadInParentheses(int c, int cls) {
  switch (cls) {
    case 1: AppendChar(c); ++parenDepth_; return true;
    case 2:
      AppendChar(c);
      if (--parenDepth_ <= 0) {
        NextToken();
        state_ = State::kBetween;
      }
      return true;
    case 6: return true;
    default: AppendChar(c); return true;
  }
}

int CPmlTree::SkipComment(int c) {
  if (c != '*' && c != '/') return c;
  const int second = GetChar();
  if ((c == '*' && second == '%') || (c == '/' && second == '/')) {
    for (;;) {
      const int d = GetChar();
      if (d < 0 || d == '\n' || d == '\r') return d;
    }
  }
  if (second >= 0) UngetChar(second);
  return c;
}

bool CPmlTree::IsInclude(const NString& token) const {
  const NString t = ToUpperAscii(token);
  return t == "*INCLUDE:" || t == "#INCLUDE";
}

bool CPmlTree::IsDefine(const NString& token) const { return ToUpperAscii(token) == "#DEFINE"; }

NString CPmlTree::ExpandDefines(const NString& value) const {
  if (defines_.empty()) return value;
  NString out;
  bool firstPart = true;
  for (const NString& part : SplitAtDots(value)) {
    if (!firstPart) out.push_back('.');
    firstPart = false;
    const auto it = defines_.find(part);
    out += it == defines_.end() ? part : it->second;
  }
  return out;
}

bool CPmlTree::IsWholeSegment(const NString& text, size_t begin, size_t end) const {
  if (begin > end || end > text.size()) return false;
  return (begin == 0 || text[begin - 1] == '.') && (end == text.size() || text[end] == '.');
}

std::vector<NString> CPmlTree::SplitAtDots(const NString& text) const {
  std::vector<NString> parts;
  size_t start = 0;
  for (;;) {
    const size_t dot = text.find('.', start);
    if (dot == NString::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, dot - start));
    start = dot + 1;
  }
}

bool CPmlTree::OpenInput(const WString& path) {
  auto file = std::make_unique<CQzFile>();
  if (!file->Open(path, 0)) return false;
  input_ = std::move(file);
  pushedBack_ = -1;
  fileBytes_ = 0;
  return true;
}

void CPmlTree::CloseInput() { input_.reset(); }

int CPmlTree::GetChar() {
  if (pushedBack_ >= 0) {
    const int c = pushedBack_;
    pushedBack_ = -1;
    return c;
  }
  const int c = input_ ? input_->GetChar() : -1;
  if (c == '\n') ++line_;
  // Description text never holds a zero byte: a file that does is damaged
  // or binary (and a device that gives zeros without end is no file).
  if (c == 0) Fail("a zero byte: this is no description text", line_);
  if (c >= 0 && ++fileBytes_ > kMaxFileBytes) Fail("the file is larger than 256 MB", line_);
  return c;
}

void CPmlTree::UngetChar(int c) {
  if (pushedBack_ < 0) pushedBack_ = c;
}

bool CPmlTree::IsEndOfInput() { return pushedBack_ < 0 && (!input_ || input_->IsAtEnd()); }

WString CPmlTree::GetDirectory(const WString& path) const {
  const size_t slash = path.rfind(u'\\');
  return slash == WString::npos ? WString() : path.substr(0, slash + 1);
}

}  // namespace Qzpf
