#include "output/text.h"

namespace folioscan {

CodePoint decodeUtf8(std::string_view text, std::size_t pos) {
  auto byte = [&](std::size_t i) {
    return static_cast<unsigned char>(text[i]);
  };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) return {lead, 1};

  // The ranges of Unicode's table of well-formed byte sequences: the second
  // byte's range is narrowed after E0, ED, F0 and F4 to shut out overlong
  // forms, surrogates and values above U+10FFFF.
  std::size_t trailing;
  char32_t value;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    trailing = 1;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    trailing = 2;
    value = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    trailing = 3;
    value = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {kReplacementCharacter, 1};
  }

  std::size_t length = 1;
  for (; length <= trailing; ++length) {
    if (pos + length >= text.size()) return {kReplacementCharacter, length};
    const unsigned char next = byte(pos + length);
    if (next < low || next > high) return {kReplacementCharacter, length};
    value = (value << 6) | (next & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  return {value, length};
}

std::size_t codePointCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) pos += decodeUtf8(text, pos).length;
  return count;
}

bool isWhiteSpace(char32_t c) {
  return (c >= 0x0009 && c <= 0x000D) || c == 0x0020 || c == 0x0085 ||
         c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

std::string_view trimWhiteSpace(std::string_view text) {
  // UTF-8 cannot be read backwards safely when it may be ill-formed, so one
  // forward walk finds both ends.
  std::size_t begin = text.size();
  std::size_t end = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const CodePoint c = decodeUtf8(text, pos);
    if (!isWhiteSpace(c.value)) {
      if (begin == text.size()) begin = pos;
      end = pos + c.length;
    }
    pos += c.length;
  }
  if (begin == text.size()) return {};
  return text.substr(begin, end - begin);
}

bool isBlank(std::string_view text) { return trimWhiteSpace(text).empty(); }

}  // namespace folioscan
