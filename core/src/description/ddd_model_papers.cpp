// Description model: papers, their sizes, and finding a paper by code,
// size or name.
#include "ddd_model_internal.h"

using namespace ddd_model;

namespace {

// The paper record that the option of `value` stands for; for the paper
// feature 0x8001 the paper of that code itself. Status 1 when the record is
// no paper.
DDD_STATUS PaperOfValue(DDD_READER* mainReader, DDD_READER* linkedReader, DWORD featureId, DWORD value,
                        RecordHolder* paper) {
  DWORD type = 0;
  RecordHolder found;
  DDD_STATUS s =
      DDD_ReadFeatureRecord(DDD_MODE_BRIEF, mainReader, linkedReader, featureId, &value, &type, found.out());
  if (s != DDD_OK) return s;
  if (type == DDD_REC_PAPER) {
    paper->Reset();
    paper->r = found.release();
    return DDD_OK;
  }
  if (type != DDD_REC_OPTION && type != DDD_REC_OPTION2) return DDD_ERR_BAD;
  s = DDD_ReadLinkedRecord(DDD_MODE_BRIEF, mainReader, linkedReader, found.r, &type, paper->out());
  if (s == DDD_OK && type != DDD_REC_PAPER) {
    paper->Reset();
    return DDD_ERR_BAD;
  }
  return s;
}

// The record that the feature's default links to: that of the option
// holding the default value after the country rules, else that of the
// default option itself.
DDD_STATUS DefaultLinkedRecord(DDD_READER* mainReader, DDD_READER* linkedReader, DWORD featureId,
                               DWORD* recordType, RecordHolder* linked) {
  RecordHolder option;
  ValueHolder value;
  DDD_STATUS s = ReadDefaultOptionAndValue(mainReader, linkedReader, featureId, option.out(), &value.v);
  if (s != DDD_OK) return s;
  const DDD_RECORD* chosen = option.r;
  RecordHolder other;
  DWORD slot = 0;
  const void* key = nullptr;
  if (ValueKey(value.v, &slot, &key) && !OptionValueMatches(option.as<DDD_OPTION_RECORD>()->value, key)) {
    RecordHolder feature;
    if (ReadFeature(mainReader, linkedReader, featureId, feature.out()) == DDD_OK &&
        DDD_FindOptionByValue(DDD_MODE_BRIEF, mainReader, linkedReader, feature.r, key, nullptr, other.out()) ==
            DDD_OK) {
      chosen = other.r;
    }
  }
  return DDD_ReadLinkedRecord(DDD_MODE_BRIEF, mainReader, linkedReader, chosen, recordType, linked->out());
}

bool PaperMatches(const DDD_PAPER_RECORD* paper, int mode, const PAPER_MATCH* key) {
  switch (mode) {
    case DDD_FIND_BY_CODE:
      return paper->hdr.id == key->paperCode;
    case DDD_FIND_BY_SIZE:
      return DDD_SizesMatch(key->width, key->length, paper->slot1.first.cx, paper->slot1.first.cy) != FALSE;
    case DDD_FIND_BY_NAME:
      return EqualNoCase(paper->name, key->name);
    default:
      return false;
  }
}

// Tests one candidate record; *found when it is a paper that matches.
DDD_STATUS TestPaper(const DDD_RECORD* record, int mode, const PAPER_MATCH* key, PAPER_MATCH* match, bool* found) {
  *found = false;
  if (record->type != DDD_REC_PAPER) return DDD_OK;
  const auto* paper = reinterpret_cast<const DDD_PAPER_RECORD*>(record);
  if (!PaperMatches(paper, mode, key)) return DDD_OK;
  LPWSTR name = CopyText(paper->name);
  if (!name) return DDD_ERR_MEMORY;
  match->paperCode = paper->hdr.id;
  match->width = paper->slot1.first.cx;
  match->length = paper->slot1.first.cy;
  match->name = name;
  *found = true;
  return DDD_OK;
}

DDD_STATUS FindPaperInOptions(DDD_READER* mainReader, DDD_READER* linkedReader, DWORD featureId, int mode,
                              const PAPER_MATCH* key, PAPER_MATCH* match) {
  RecordHolder feature;
  DDD_STATUS s = ReadFeature(mainReader, linkedReader, featureId, feature.out());
  if (s != DDD_OK) return s;
  const DWORD count = feature.as<DDD_FEATURE_RECORD>()->options.count;
  for (DWORD n = 1; n <= count; ++n) {
    RecordHolder option, paper;
    s = DDD_ReadOptionOfFeature(DDD_MODE_BRIEF, FALSE, mainReader, linkedReader, feature.r, n, nullptr,
                                option.out());
    if (s == DDD_OK) s = DDD_ReadLinkedRecord(DDD_MODE_BRIEF, mainReader, linkedReader, option.r, nullptr, paper.out());
    if (s == DDD_ERR_MISSING) continue;  // an option without its records is no paper
    if (s != DDD_OK) return s;
    bool found = false;
    s = TestPaper(paper.r, mode, key, match, &found);
    if (s != DDD_OK || found) return s;
  }
  return DDD_ERR_MISSING;
}

DDD_STATUS FindPaperRecord(DDD_READER* mainReader, DDD_READER* linkedReader, int mode, const PAPER_MATCH* key,
                           PAPER_MATCH* match) {
  const DWORD count = DDD_GetRecordCount(mainReader, DDD_REC_PAPER);
  for (DWORD n = 1; n <= count; ++n) {
    RecordHolder paper;
    DDD_STATUS s = DDD_ReadRecordByIndex(DDD_MODE_BRIEF, mainReader, linkedReader, DDD_REC_PAPER, n, paper.out());
    if (s != DDD_OK) return s;
    bool found = false;
    s = TestPaper(paper.r, mode, key, match, &found);
    if (s != DDD_OK || found) return s;
  }
  return DDD_ERR_MISSING;
}

void PutSize(WORD* out, WORD v) {
  if (out) *out = v;
}

}  // namespace

extern "C" {

BOOL DDD_GetPaperSizeOfValue(DDD_MODEL* model, DWORD featureId, DWORD value, WORD* width, WORD* length,
                             WORD* width2, WORD* length2, DDD_MODEL_STATUS* status) {
  if (!ModelUsable(model)) return Answer(DDD_ERR_BAD, status);
  RecordHolder paper;
  DDD_STATUS s = PaperOfValue(model->mainReader, model->linkedReader, featureId, value, &paper);
  if (s != DDD_OK) return Answer(s, status);
  const auto* p = paper.as<DDD_PAPER_RECORD>();
  PutSize(width, p->slot1.first.cx);
  PutSize(length, p->slot1.first.cy);
  PutSize(width2, p->slot1.second.cx);
  PutSize(length2, p->slot1.second.cy);
  return Answer(DDD_OK, status);
}

BOOL DDD_GetDefaultPaperSize(DDD_MODEL* model, DWORD featureId, WORD* width, WORD* length,
                             DDD_MODEL_STATUS* status) {
  if (!ModelUsable(model)) return Answer(DDD_ERR_BAD, status);
  DWORD type = 0;
  RecordHolder paper;
  DDD_STATUS s = DefaultLinkedRecord(model->mainReader, model->linkedReader, featureId, &type, &paper);
  if (s == DDD_OK && type != DDD_REC_PAPER) s = DDD_ERR_BAD;
  if (s != DDD_OK) return Answer(s, status);
  const auto* p = paper.as<DDD_PAPER_RECORD>();
  PutSize(width, p->slot1.first.cx);
  PutSize(length, p->slot1.first.cy);
  return Answer(DDD_OK, status);
}

LPWSTR DDD_GetDefaultLinkedName(DDD_MODEL* model, DWORD featureId, DDD_MODEL_STATUS* status) {
  if (!ModelUsable(model)) {
    Answer(DDD_ERR_BAD, status);
    return nullptr;
  }
  RecordHolder linked;
  DDD_STATUS s = DefaultLinkedRecord(model->mainReader, model->linkedReader, featureId, nullptr, &linked);
  LPCWSTR name = s == DDD_OK ? DDD_GetRecordName(linked.r) : nullptr;
  if (s == DDD_OK && !name) s = DDD_ERR_BAD;
  LPWSTR copy = nullptr;
  if (s == DDD_OK) {
    copy = CopyText(name);
    if (!copy) s = DDD_ERR_MEMORY;
  }
  Answer(s, status);
  return copy;
}

BOOL DDD_FindPaper(DDD_MODEL* model, DWORD featureId, int mode, const PAPER_MATCH* key, PAPER_MATCH* match,
                   DDD_MODEL_STATUS* status) {
  if (match) memset(match, 0, sizeof(*match));
  if (!match || !key || !ModelUsable(model) || mode < DDD_FIND_BY_CODE || mode > DDD_FIND_BY_NAME ||
      (mode == DDD_FIND_BY_NAME && !key->name)) {
    return Answer(DDD_ERR_BAD, status);
  }
  const DWORD type = DDD_RecordTypeOfFeature(featureId, nullptr, nullptr);
  DDD_STATUS s;
  if (type == DDD_REC_FEATURE || type == DDD_REC_FEATURE2) {
    s = FindPaperInOptions(model->mainReader, model->linkedReader, featureId, mode, key, match);
  } else if (type == DDD_REC_PAPER) {
    s = FindPaperRecord(model->mainReader, model->linkedReader, mode, key, match);
  } else {
    s = DDD_ERR_MISSING;
  }
  return Answer(s, status);
}

void DDD_FreePaperMatch(PAPER_MATCH* match) {
  if (!match) return;
  Free(match->name);
  match->name = nullptr;
}

BOOL DDD_SizesMatch(LONG width1, LONG length1, LONG width2, LONG length2) {
  auto near = [](LONG a, LONG b) {
    const int64_t d = static_cast<int64_t>(a) - b;
    return d >= -DDD_SIZE_TOLERANCE && d <= DDD_SIZE_TOLERANCE;
  };
  const bool bothWide = width1 > length1 && width2 > length2;
  const bool bothLong = width1 < length1 && width2 < length2;
  if (bothWide || bothLong) return near(width1, width2) && near(length1, length2);
  return near(width1, length2) && near(length1, width2);
}

}  // extern "C"
