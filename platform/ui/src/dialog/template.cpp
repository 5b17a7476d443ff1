// Reading dialog templates and menus of a resource module.
#include "dialog/template.h"

namespace plat {
namespace uiwin {

namespace {

// Decodes the bytes of dialog and menu resources into template structures. Reader is a cursor
// whose reads check the remaining size and return false when it is too short, so the parsers chain
// them with || and stop at the first failure. Both parsers demand version 1 and that the last byte
// is used up. They fill a local value and move it to the caller at the end, so a failed parse
// leaves the caller's object as it was.
class Reader {
 public:
  Reader(const uint8_t* d, size_t n) : d_(d), n_(n) {}
  bool U16(uint16_t* v) {
    // at_ moves only after a check and so never passes n_, which keeps the subtraction from
    // wrapping.
    if (n_ - at_ < 2 || at_ > n_) return false;
    *v = static_cast<uint16_t>(d_[at_] | (d_[at_ + 1] << 8));
    at_ += 2;
    return true;
  }
  bool U32(uint32_t* v) {
    uint16_t lo, hi;
    // The low half comes first: bytes 78 56 34 12 read as 0x12345678.
    if (!U16(&lo) || !U16(&hi)) return false;
    *v = lo | (static_cast<uint32_t>(hi) << 16);
    return true;
  }
  bool S16(short* v) {
    uint16_t u;
    if (!U16(&u)) return false;
    *v = static_cast<short>(u);
    return true;
  }
  bool U8(uint8_t* v) {
    if (at_ >= n_) return false;
    *v = d_[at_++];
    return true;
  }
  bool Text(std::u16string* t) {
    uint16_t len;
    if (!U16(&len)) return false;
    // Checked before memory is reserved. With 7 bytes left there is room for 3 units, so a length
    // of 4 fails; the reads in the loop then cannot.
    if ((n_ - at_) / 2 < len) return false;
    t->clear();
    t->reserve(len);
    for (uint16_t i = 0; i < len; ++i) {
      uint16_t c = 0;
      U16(&c);
      t->push_back(static_cast<char16_t>(c));
    }
    return true;
  }
  bool AtEnd() const { return at_ == n_; }

 private:
  const uint8_t* d_;
  size_t n_;
  size_t at_ = 0;
};

bool MenuList(Reader& r, std::vector<MenuTemplateItem>* out, int depth) {
  // Bounds the recursion on nested popups.
  if (depth > 16) return false;
  uint16_t count;
  if (!r.U16(&count)) return false;
  for (uint16_t i = 0; i < count; ++i) {
    MenuTemplateItem item;
    uint16_t reserved;
    uint32_t id;
    if (!r.U16(&item.flags) || !r.U16(&reserved) || !r.U32(&id) || !r.Text(&item.text)) return false;
    item.id = id;
    // The list of a popup follows directly after its own item.
    if ((item.flags & 0x10) && !MenuList(r, &item.popup, depth + 1)) return false;
    out->push_back(std::move(item));
  }
  return true;
}

}  // namespace

bool ParseDialogTemplate(const uint8_t* data, size_t size, DialogTemplate* out) {
  if (!data || !out) return false;
  Reader r(data, size);
  uint16_t version, count, reserved;
  uint8_t italic, pad;
  uint32_t style, exStyle;
  DialogTemplate t;
  // The || chain reads from left to right, so its order is the byte layout.
  if (!r.U16(&version) || version != 1 || !r.U16(&count) || !r.U32(&style) || !r.U32(&exStyle) || !r.S16(&t.x) ||
      !r.S16(&t.y) || !r.S16(&t.cx) || !r.S16(&t.cy) || !r.U16(&t.points) || !r.U16(&t.weight) || !r.U8(&italic) ||
      !r.U8(&pad) || !r.U16(&reserved) || !r.Text(&t.menu) || !r.Text(&t.cls) || !r.Text(&t.caption) ||
      !r.Text(&t.face)) {
    return false;
  }
  t.style = style;
  t.exStyle = exStyle;
  t.italic = italic != 0;
  for (uint16_t i = 0; i < count; ++i) {
    DialogItem item;
    uint32_t s, e, id;
    if (!r.U32(&s) || !r.U32(&e) || !r.S16(&item.x) || !r.S16(&item.y) || !r.S16(&item.cx) || !r.S16(&item.cy) ||
        !r.U32(&id) || !r.Text(&item.cls) || !r.Text(&item.text)) {
      return false;
    }
    // Only the dialog itself has a default class; an item must name one.
    if (item.cls.empty()) return false;
    item.style = s;
    item.exStyle = e;
    item.id = id;
    t.items.push_back(std::move(item));
  }
  if (!r.AtEnd()) return false;
  *out = std::move(t);
  return true;
}

bool ParseMenuTemplate(const uint8_t* data, size_t size, std::vector<MenuTemplateItem>* out) {
  if (!data || !out) return false;
  Reader r(data, size);
  uint16_t version, reserved;
  if (!r.U16(&version) || version != 1 || !r.U16(&reserved)) return false;
  std::vector<MenuTemplateItem> items;
  if (!MenuList(r, &items, 0) || !r.AtEnd()) return false;
  *out = std::move(items);
  return true;
}

}  // namespace uiwin
}  // namespace plat
