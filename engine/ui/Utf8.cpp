// UTF-8 decoding for text entry (RFC 3629: at most four bytes, no surrogates, no overlongs).
#include "engine/ui/Utf8.h"

#include <cstdint>

namespace bk::utf8 {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed sequence at s[i] and its code point, or 0 when it is not one.
size_t DecodeAt(std::string_view s, size_t i, uint32_t* cp) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  size_t len;
  uint32_t v;
  uint32_t minimum;
  if (b0 < 0x80) {
    *cp = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    len = 2, v = b0 & 0x1Fu, minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, v = b0 & 0x0Fu, minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, v = b0 & 0x07u, minimum = 0x10000;
  } else {
    return 0;
  }
  if (i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if (!IsContinuation(b)) return 0;
    v = (v << 6) | (b & 0x3Fu);
  }
  if (v < minimum || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
  *cp = v;
  return len;
}

}  // namespace

std::string Sanitize(std::string_view in, bool dropControls) {
  std::string out;
  out.reserve(in.size());
  size_t i = 0;
  while (i < in.size()) {
    uint32_t cp = 0;
    const size_t len = DecodeAt(in, i, &cp);
    if (len == 0) {
      ++i;  // resynchronise on the next byte
      continue;
    }
    if (!(dropControls && (cp < 0x20 || cp == 0x7F))) out.append(in.substr(i, len));
    i += len;
  }
  return out;
}

size_t CountCodePoints(std::string_view s) {
  size_t n = 0;
  for (char c : s)
    if (!IsContinuation(static_cast<unsigned char>(c))) ++n;
  return n;
}

size_t PrefixBytes(std::string_view s, size_t n) {
  size_t seen = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (IsContinuation(static_cast<unsigned char>(s[i]))) continue;
    if (seen == n) return i;
    ++seen;
  }
  return s.size();
}

bool PopBack(std::string& s) {
  if (s.empty()) return false;
  // Walk back over at most three continuation bytes to the lead byte; a stray continuation
  // run longer than that (only possible in text set around the sanitizer) goes a byte at a time.
  size_t i = s.size() - 1;
  for (int k = 0; k < 3 && i > 0 && IsContinuation(static_cast<unsigned char>(s[i])); ++k) --i;
  if (IsContinuation(static_cast<unsigned char>(s[i]))) i = s.size() - 1;
  s.erase(i);
  return true;
}

}  // namespace bk::utf8
