// Builds special-pages settings blobs as the special-pages dialog writes
// them, for the ticket tests.
#pragma once

#include <cstdint>
#include <vector>

namespace tickettest {

struct Media {
  uint16_t size = 9;
  uint8_t colour = 0;
  uint8_t type = 0;
  uint8_t tray8 = 0;
  uint8_t units = 0;
  uint16_t customY = 0;
  uint16_t customX = 0;
};

// Records land in call order, and the adding calls return the builder so they can be chained.
// Nothing is checked, so Raw can make malformed records.
class Blob {
 public:
  // Four zero bytes stand ahead of the first record.
  Blob() : bytes_(4, 0) {}
  // A cover of type 1 (front) or 2 (back).
  Blob& Cover(uint8_t type, uint8_t option, uint8_t printing, const Media& m = Media()) {
    // The length counts the whole record: 3 + 2 + 5 + 2 + 2 = 14.
    Put({type, 14, option});
    Word(m.size);
    Put({m.colour, m.type, printing, m.tray8, m.units});
    Word(m.customY);
    Word(m.customX);
    return *this;
  }
  Blob& Insert(uint8_t option, uint16_t count, uint16_t afterPage, const Media& m = Media()) {
    // 3 + 2 + 4 + four words of 2 = 17, with the count ahead of the page.
    Put({3, 17, option});
    Word(m.size);
    Put({m.colour, m.type, m.tray8, m.units});
    Word(count);
    Word(afterPage);
    Word(m.customY);
    Word(m.customX);
    return *this;
  }
  Blob& Exception(uint16_t first, uint16_t last, uint8_t duplex, const Media& m = Media()) {
    // With no option byte, the paper size starts at byte 2 instead of 3.
    Put({4, 16});
    Word(m.size);
    Put({m.colour, m.type, duplex, m.units});
    Word(first);
    Word(last);
    Word(m.customY);
    Word(m.customX);
    return *this;
  }
  Blob& Raw(std::initializer_list<uint8_t> bytes) {
    Put(bytes);
    return *this;
  }
  // The end marker goes on a copy, so the builder can still be extended.
  std::vector<uint8_t> End() const {
    std::vector<uint8_t> out = bytes_;
    out.push_back(0);
    return out;
  }
  // Without the end marker, for lists the reader must reject.
  std::vector<uint8_t> Open() const { return bytes_; }

 private:
  void Put(std::initializer_list<uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes); }
  void Word(uint16_t v) { Put({static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}); }
  std::vector<uint8_t> bytes_;
};

}  // namespace tickettest
