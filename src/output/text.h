#ifndef FOLIOSCAN_OUTPUT_TEXT_H_
#define FOLIOSCAN_OUTPUT_TEXT_H_

// UTF-8 reading and the one white-space set that both trimming a cell and
// deciding whether a paragraph is blank go by, so the two can never disagree.

#include <cstddef>
#include <string_view>

namespace folioscan {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

struct CodePoint {
  char32_t value;      // kReplacementCharacter for an ill-formed sequence
  std::size_t length;  // bytes read, at least 1
};

// The code point whose UTF-8 starts at byte `pos`, which must lie inside
// `text`. An ill-formed sequence reads as kReplacementCharacter and covers
// only its longest well-formed beginning (or one byte), so an ASCII byte that
// follows a truncated sequence is always read on its own.
CodePoint decodeUtf8(std::string_view text, std::size_t pos);

// How many code points `text` holds, an ill-formed sequence counting as one.
std::size_t codePointCount(std::string_view text);

// Unicode general category Z (Zs, Zl, Zp), U+0009..U+000D and U+0085.
bool isWhiteSpace(char32_t c);

// `text` without the white space at either end; inner white space stays.
// Ill-formed bytes are never white space.
std::string_view trimWhiteSpace(std::string_view text);

// True when trimming leaves nothing; the empty string is blank.
bool isBlank(std::string_view text);

}  // namespace folioscan

#endif  // FOLIOSCAN_OUTPUT_TEXT_H_
