// Date and time pickers: a line of fields laid out by a format, stepped
// and typed by a person, set and read by the program as a SYSTEMTIME.
#include <algorithm>
#include <string>
#include <vector>

#include "core/internal.h"
#include "paint/draw.h"
#include "plat/sysroot.h"
#include "win/commctrl.h"
#include "win/time.h"
#include "win/wingdi.h"

namespace plat {
namespace uiwin {

namespace {

enum class Field { kText, kDay, kMonth, kMonthName, kYear, kHour12, kHour24, kMinute, kSecond, kAmPm };

struct Part {
  Field field = Field::kText;
  int width = 0;  // letters of the field (MM 2, yyyy 4)
  std::u16string text;
};

struct PickerState {
  SYSTEMTIME time{};
  bool valid = true;
  bool started = false;
  std::u16string format;  // empty: the style's default
  int selected = -1;      // index into the fields, -1 none
  int typed = 0;          // digits typed into the selected field so far
};

const char16_t* const kMonths[12] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                     u"July",    u"August",   u"September", u"October", u"November", u"December"};

DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)); }

PickerState* PickerOf(HWND h) {
  PickerState* s = ControlState<PickerState>(h);
  if (s && !s->started) {
    s->started = true;
    GetLocalTime(&s->time);
    s->time.wMilliseconds = 0;
  }
  return s;
}

std::u16string DefaultFormat(DWORD style) {
  if ((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT) return u"HH:mm:ss";
  if (style & DTS_LONGDATEFORMAT) return u"d MMMM yyyy";
  return u"yyyy-MM-dd";
}

std::vector<Part> Parse(const std::u16string& format) {
  std::vector<Part> parts;
  auto literal = [&parts](char16_t c) {
    if (parts.empty() || parts.back().field != Field::kText) parts.push_back(Part{});
    parts.back().text += c;
  };
  for (size_t i = 0; i < format.size();) {
    const char16_t c = format[i];
    if (c == u'\'') {
      size_t j = i + 1;
      for (; j < format.size(); ++j) {
        if (format[j] != u'\'') {
          literal(format[j]);
        } else if (j + 1 < format.size() && format[j + 1] == u'\'') {
          literal(u'\'');
          ++j;
        } else {
          break;
        }
      }
      i = j + 1;
      continue;
    }
    size_t run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    Field f = Field::kText;
    switch (c) {
      case u'd': f = Field::kDay; break;
      case u'M': f = run >= 3 ? Field::kMonthName : Field::kMonth; break;
      case u'y': f = Field::kYear; break;
      case u'h': f = Field::kHour12; break;
      case u'H': f = Field::kHour24; break;
      case u'm': f = Field::kMinute; break;
      case u's': f = Field::kSecond; break;
      case u't': f = Field::kAmPm; break;
      default: break;
    }
    if (f == Field::kText) {
      literal(c);
      i += 1;
      continue;
    }
    parts.push_back(Part{f, static_cast<int>(run), {}});
    i += run;
  }
  return parts;
}

std::vector<Part> Parts(HWND h, const PickerState& s) {
  return Parse(s.format.empty() ? DefaultFormat(Style(h)) : s.format);
}

int DaysIn(int month, int year) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 31;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return days[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool Valid(const SYSTEMTIME& t) {
  return t.wMonth >= 1 && t.wMonth <= 12 && t.wDay >= 1 && t.wDay <= DaysIn(t.wMonth, t.wYear) && t.wHour < 24 &&
         t.wMinute < 60 && t.wSecond < 60 && t.wYear >= 1601 && t.wYear <= 30827;
}

// The field's value and range.
void Range(Field f, const SYSTEMTIME& t, int* low, int* high) {
  switch (f) {
    case Field::kDay: *low = 1; *high = DaysIn(t.wMonth, t.wYear); return;
    case Field::kMonth: case Field::kMonthName: *low = 1; *high = 12; return;
    case Field::kYear: *low = 1601; *high = 9999; return;
    case Field::kHour12: *low = 1; *high = 12; return;
    case Field::kHour24: *low = 0; *high = 23; return;
    case Field::kMinute: case Field::kSecond: *low = 0; *high = 59; return;
    case Field::kAmPm: *low = 0; *high = 1; return;
    case Field::kText: break;
  }
  *low = *high = 0;
}

int Get(Field f, const SYSTEMTIME& t) {
  switch (f) {
    case Field::kDay: return t.wDay;
    case Field::kMonth: case Field::kMonthName: return t.wMonth;
    case Field::kYear: return t.wYear;
    case Field::kHour12: return t.wHour % 12 == 0 ? 12 : t.wHour % 12;
    case Field::kHour24: return t.wHour;
    case Field::kMinute: return t.wMinute;
    case Field::kSecond: return t.wSecond;
    case Field::kAmPm: return t.wHour >= 12 ? 1 : 0;
    case Field::kText: break;
  }
  return 0;
}

void Set(Field f, int v, SYSTEMTIME* t) {
  switch (f) {
    case Field::kDay: t->wDay = static_cast<WORD>(v); break;
    case Field::kMonth: case Field::kMonthName: t->wMonth = static_cast<WORD>(v); break;
    case Field::kYear: t->wYear = static_cast<WORD>(v); break;
    case Field::kHour12: t->wHour = static_cast<WORD>(v % 12 + (t->wHour >= 12 ? 12 : 0)); break;
    case Field::kHour24: t->wHour = static_cast<WORD>(v); break;
    case Field::kMinute: t->wMinute = static_cast<WORD>(v); break;
    case Field::kSecond: t->wSecond = static_cast<WORD>(v); break;
    case Field::kAmPm: t->wHour = static_cast<WORD>(t->wHour % 12 + (v ? 12 : 0)); break;
    case Field::kText: break;
  }
  // A shorter month keeps the day inside it.
  t->wDay = static_cast<WORD>(std::min<int>(t->wDay, DaysIn(t->wMonth, t->wYear)));
}

std::u16string Digits(int value, int width) {
  std::u16string text;
  for (char c : std::to_string(value)) text += static_cast<char16_t>(c);
  while (static_cast<int>(text.size()) < width) text.insert(text.begin(), u'0');
  return text;
}

std::u16string Shown(const Part& p, const SYSTEMTIME& t) {
  const int two = std::min(p.width, 2);
  switch (p.field) {
    case Field::kText: return p.text;
    case Field::kDay: return Digits(t.wDay, two);
    case Field::kMonth: return Digits(t.wMonth, two);
    case Field::kMonthName: {
      const std::u16string name = t.wMonth >= 1 && t.wMonth <= 12 ? kMonths[t.wMonth - 1] : u"";
      return p.width == 3 ? name.substr(0, 3) : name;
    }
    case Field::kYear: return p.width <= 2 ? Digits(t.wYear % 100, 2) : Digits(t.wYear, 4);
    case Field::kHour12: return Digits(t.wHour % 12 == 0 ? 12 : t.wHour % 12, two);
    case Field::kHour24: return Digits(t.wHour, two);
    case Field::kMinute: return Digits(t.wMinute, two);
    case Field::kSecond: return Digits(t.wSecond, two);
    case Field::kAmPm: {
      const std::u16string mark = t.wHour >= 12 ? u"PM" : u"AM";
      return p.width == 1 ? mark.substr(0, 1) : mark;
    }
  }
  return {};
}

std::u16string ShownText(HWND h, const PickerState& s) {
  std::u16string text;
  for (const Part& p : Parts(h, s)) text += Shown(p, s.time);
  return text;
}

// The indexes into the parts of the fields a person can select.
std::vector<size_t> FieldIndexes(const std::vector<Part>& parts) {
  std::vector<size_t> fields;
  for (size_t i = 0; i < parts.size(); ++i)
    if (parts[i].field != Field::kText) fields.push_back(i);
  return fields;
}

void Changed(HWND h, PickerState* s) {
  InvalidateRect(h, nullptr, TRUE);
  NMDATETIMECHANGE change{};
  change.dwFlags = s->valid ? GDT_VALID : GDT_NONE;
  change.st = s->time;
  NotifyParentNm(h, &change.nmhdr, DTN_DATETIMECHANGE);
}

// Steps the selected field by `delta`, wrapping within its range, or puts
// it at its low or high end.
void Step(HWND h, PickerState* s, int delta, int end) {
  const std::vector<Part> parts = Parts(h, *s);
  const std::vector<size_t> fields = FieldIndexes(parts);
  if (fields.empty()) return;
  if (s->selected < 0 || s->selected >= static_cast<int>(fields.size())) s->selected = 0;
  const Field f = parts[fields[static_cast<size_t>(s->selected)]].field;
  int low = 0, high = 0;
  Range(f, s->time, &low, &high);
  int v = Get(f, s->time);
  if (end < 0) v = low;
  else if (end > 0) v = high;
  else v = low + ((v - low + delta) % (high - low + 1) + (high - low + 1)) % (high - low + 1);
  Set(f, v, &s->time);
  s->valid = true;
  s->typed = 0;
  Changed(h, s);
}

void Select(HWND h, PickerState* s, int move) {
  const std::vector<size_t> fields = FieldIndexes(Parts(h, *s));
  if (fields.empty()) return;
  const int count = static_cast<int>(fields.size());
  s->selected = s->selected < 0 ? 0 : std::min(std::max(s->selected + move, 0), count - 1);
  s->typed = 0;
  InvalidateRect(h, nullptr, TRUE);
}

// A digit typed into the selected field: the digits typed so far make its
// value; once no further digit can fit, the next field is selected.
void TypeDigit(HWND h, PickerState* s, int digit) {
  const std::vector<Part> parts = Parts(h, *s);
  const std::vector<size_t> fields = FieldIndexes(parts);
  if (fields.empty()) return;
  if (s->selected < 0) s->selected = 0;
  const Field f = parts[fields[static_cast<size_t>(s->selected)]].field;
  if (f == Field::kAmPm || f == Field::kMonthName) return;
  int low = 0, high = 0;
  Range(f, s->time, &low, &high);
  int v = (s->typed > 0 ? Get(f, s->time) * 10 : 0) + digit;
  if (v > high) v = digit;
  ++s->typed;
  if (v >= low) {
    Set(f, v, &s->time);
    s->valid = true;
    Changed(h, s);
  }
  const int widest = static_cast<int>(std::to_string(high).size());
  if (s->typed >= widest || v * 10 > high) {
    if (s->selected + 1 < static_cast<int>(fields.size())) ++s->selected;
    s->typed = 0;
    InvalidateRect(h, nullptr, TRUE);
  }
}

// The field inside the control's sunken edge, and the button part at its
// right end.
RECT Inside(HWND h) {
  RECT r;
  GetClientRect(h, &r);
  return RECT{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
}

RECT Arrows(HWND h) {
  const RECT inside = Inside(h);
  const int button = std::min<int>(16, (inside.right - inside.left) / 3);
  return RECT{inside.right - button, inside.top, inside.right, inside.bottom};
}

void DrawPicker(HWND h, HDC hdc) {
  PickerState* s = PickerOf(h);
  RECT r;
  GetClientRect(h, &r);
  const bool enabled = IsWindowEnabled(h) != 0;
  FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
  RECT inside = r;
  DrawSunkenField(hdc, &inside);
  FillSolid(hdc, inside, GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
  const RECT arrows = Arrows(h);
  if (Style(h) & DTS_UPDOWN) {
    RECT up{arrows.left, arrows.top, arrows.right, (arrows.top + arrows.bottom) / 2};
    RECT down{arrows.left, up.bottom, arrows.right, arrows.bottom};
    DrawRaisedFace(hdc, up, false, false);
    DrawRaisedFace(hdc, down, false, false);
    DrawArrow(hdc, up, 0, enabled);
    DrawArrow(hdc, down, 1, enabled);
  } else {
    DrawRaisedFace(hdc, arrows, false, false);
    DrawArrow(hdc, arrows, 1, enabled);
  }
  HFONT old = UseFont(h, hdc);
  SetBkMode(hdc, TRANSPARENT);
  const std::vector<Part> parts = Parts(h, *s);
  const std::vector<size_t> fields = FieldIndexes(parts);
  const bool focused = GetFocus() == h;
  int x = inside.left + 2;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::u16string text = s->valid || parts[i].field == Field::kText ? Shown(parts[i], s->time) : u"";
    SIZE size{};
    GetTextExtentPoint32W(hdc, text.c_str(), static_cast<int>(text.size()), &size);
    RECT cell{x, inside.top, x + size.cx, inside.bottom};
    const bool chosen = focused && s->selected >= 0 && static_cast<size_t>(s->selected) < fields.size() &&
                        fields[static_cast<size_t>(s->selected)] == i;
    if (chosen) {
      FillSolid(hdc, cell, GetSysColor(COLOR_HIGHLIGHT));
      SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
      SetTextColor(hdc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    }
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &cell,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    x = cell.right;
  }
  if (old) SelectObject(hdc, old);
}

LRESULT PickerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  PickerState* s = PickerOf(h);
  if (!s) return 0;
  switch (m) {
    case DTM_GETSYSTEMTIME: {
      if (!l) return GDT_ERROR;
      if (!s->valid) return GDT_NONE;
      *reinterpret_cast<SYSTEMTIME*>(l) = s->time;
      return GDT_VALID;
    }
    case DTM_SETSYSTEMTIME: {
      if (w == GDT_NONE) {
        if (!(Style(h) & DTS_SHOWNONE)) return FALSE;
        s->valid = false;
      } else {
        const auto* t = reinterpret_cast<const SYSTEMTIME*>(l);
        if (w != GDT_VALID || !t || !Valid(*t)) return FALSE;
        s->time = *t;
        s->valid = true;
      }
      s->typed = 0;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case DTM_SETFORMATW:
      s->format = l ? std::u16string(reinterpret_cast<const char16_t*>(l)) : std::u16string();
      s->selected = -1;
      s->typed = 0;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(ShownText(h, *s).size());
    case WM_GETTEXT: {
      if (w == 0 || !l) return 0;
      const std::u16string text = ShownText(h, *s);
      const size_t n = std::min(text.size(), static_cast<size_t>(w) - 1);
      std::copy_n(text.data(), n, reinterpret_cast<char16_t*>(l));
      reinterpret_cast<char16_t*>(l)[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_KEYDOWN:
      switch (w) {
        case VK_LEFT: Select(h, s, -1); break;
        case VK_RIGHT: Select(h, s, +1); break;
        case VK_UP: Step(h, s, +1, 0); break;
        case VK_DOWN: Step(h, s, -1, 0); break;
        case VK_HOME: Step(h, s, 0, -1); break;
        case VK_END: Step(h, s, 0, +1); break;
        default: break;
      }
      return 0;
    case WM_CHAR:
      if (w >= u'0' && w <= u'9') TypeDigit(h, s, static_cast<int>(w - u'0'));
      return 0;
    case WM_LBUTTONDOWN: {
      if (GetFocus() != h) SetFocus(h);
      // The arrows of DTS_UPDOWN step the selected field.
      const RECT arrows = Arrows(h);
      const POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
      if ((Style(h) & DTS_UPDOWN) && PtInRect(&arrows, at))
        Step(h, s, at.y < (arrows.top + arrows.bottom) / 2 ? +1 : -1, 0);
      return 0;
    }
    case WM_SETFOCUS:
      if (s->selected < 0) Select(h, s, 0);
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case WM_KILLFOCUS:
      s->typed = 0;
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_PAINT: PaintWith(h, DrawPicker); return 0;
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcW(h, m, w, l);
  }
}

}  // namespace

void RegisterDateTimeClass() { RegisterSystemClass(DATETIMEPICK_CLASSW, PickerProc, 0, CS_PARENTDC, -1); }

// A person typing a time or date into a picker: the numbers of the text,
// in order, go into the picker's number fields (names and AM/PM keep
// their value); the picker takes them only when there is one for each
// field and each lies in its range.
bool TypeIntoPicker(HWND h, const std::u16string& text, std::string* effect) {
  PickerState* s = PickerOf(h);
  const std::string id = std::to_string(GetDlgCtrlID(h));
  if (!s) return false;
  if (GetFocus() != h) SetFocus(h);
  std::vector<int> numbers;
  bool inNumber = false;
  for (char16_t c : text) {
    if (c >= u'0' && c <= u'9') {
      if (!inNumber) numbers.push_back(0);
      numbers.back() = std::min(numbers.back() * 10 + (c - u'0'), 100000);
      inNumber = true;
    } else {
      inNumber = false;
    }
  }
  const std::vector<Part> parts = Parts(h, *s);
  SYSTEMTIME t = s->time;
  size_t next = 0;
  bool fits = true;
  // The day is checked against the month typed, so days go in last.
  int day = -1;
  for (const Part& p : parts) {
    if (p.field == Field::kText || p.field == Field::kAmPm || p.field == Field::kMonthName) continue;
    if (next >= numbers.size()) {
      fits = false;
      break;
    }
    int v = numbers[next++];
    if (p.field == Field::kYear && p.width <= 2 && v < 100) v += 2000;
    if (p.field == Field::kDay) {
      day = v;
      continue;
    }
    int low = 0, high = 0;
    Range(p.field, t, &low, &high);
    if (v < low || v > high) fits = false;
    else Set(p.field, v, &t);
  }
  if (day >= 0) {
    if (day < 1 || day > DaysIn(t.wMonth, t.wYear)) fits = false;
    else t.wDay = static_cast<WORD>(day);
  }
  if (!fits || next != numbers.size()) {
    *effect = "picker " + id + " refused \"" + plat::WideToUtf8(text) + "\", still \"" +
              plat::WideToUtf8(ShownText(h, *s)) + "\"";
    return false;
  }
  s->time = t;
  s->valid = true;
  s->typed = 0;
  Changed(h, s);
  *effect = "picker " + id + " now \"" + plat::WideToUtf8(ShownText(h, *s)) + "\"";
  return true;
}

}  // namespace uiwin
}  // namespace plat
