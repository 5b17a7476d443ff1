// Building hand-made job bytes for the inspector's tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace xltest {

using Bytes = std::vector<uint8_t>;

inline Bytes B(std::initializer_list<int> bytes) {
  Bytes out;
  for (int b : bytes) out.push_back(static_cast<uint8_t>(b));
  return out;
}

inline Bytes S(const std::string& text) { return Bytes(text.begin(), text.end()); }

inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

inline const std::string kHeader = ") HP-PCL XL;2;1;test\n";  // 21 bytes
inline const std::string kUel = "\x1b%-12345X";

// A low-byte-first stream: the header line and the body.
inline Bytes Stream(const Bytes& body) { return Cat({S(kHeader), body}); }

}  // namespace xltest
