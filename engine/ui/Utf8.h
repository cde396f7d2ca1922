// UTF-8 helpers for text entry: typed text is checked code point by code point, and limits
// count code points (what a player sees as characters), not bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bk::utf8 {

// The well-formed code points of `in`, in order. Invalid bytes, overlong forms, surrogates and
// values past U+10FFFF are dropped (each bad byte on its own, so the rest still decodes).
// With dropControls, C0 controls (below U+0020) and DEL (U+007F) go too.
std::string Sanitize(std::string_view in, bool dropControls);

// Code points in a well-formed string (for other input, the count of non-continuation bytes).
size_t CountCodePoints(std::string_view s);

// Byte length of the first `n` code points (the whole string when it has fewer).
size_t PrefixBytes(std::string_view s, size_t n);

// Removes the last code point; false when the string was already empty.
bool PopBack(std::string& s);

}  // namespace bk::utf8
