#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 as the UI handles it. A "letter" is a code point with the combining marks that follow
// it, so an İ typed as I + U+0307 is still deleted by one backspace.
namespace utf8 {

inline constexpr uint32_t kReplacement = 0xFFFD;

// The code point starting at `pos`, moving `pos` past it. A malformed byte reads as U+FFFD and
// is skipped on its own, so broken text still shows and never stalls a loop.
uint32_t Next(std::string_view text, size_t& pos);
void Append(std::string& out, uint32_t codePoint);
bool IsCombiningMark(uint32_t codePoint);

// Byte offsets of letter boundaries around `pos` (which need not be on one).
size_t PreviousLetter(std::string_view text, size_t pos);
size_t NextLetter(std::string_view text, size_t pos);
size_t CountLetters(std::string_view text);
// The longest start of `text` holding at most `letters` letters.
size_t PrefixOfLetters(std::string_view text, size_t letters);

} // namespace utf8
} // namespace engine
