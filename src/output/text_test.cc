/*
 * Checks trimming, the blank test and UTF-8 decoding on well-formed and broken input. Trimming
 * steps through the text with the decoder, and blankness is defined by trimming, so a decoder
 * change can fail all three tests. Most inputs are spelled as bytes because the characters are
 * invisible or ill-formed.
 */
#include "output/text.h"

#include <gtest/gtest.h>

#include <string>

namespace folioscan {
namespace {

TEST(OutputText, TrimsTheWhiteSpaceSetFromBothEndsOnly) {
  struct Case {
    const char* name;
    std::string in;
    std::string want;
  };
  // Literals are split before "a" because a hex escape would take that letter as one more digit.
  // In " \xE2\x80 " the last space cannot continue the sequence, so the two bytes read as one
  // ill-formed unit and the space is still trimmed.
  const Case cases[] = {
      {"empty", "", ""},
      {"nothing to trim", "a b", "a b"},
      {"ascii controls from tab to carriage return", "\t\n\v\f\r a \r\n", "a"},
      {"inner runs stay", "  a \t  b  ", "a \t  b"},
      {"no-break space",
       "\xC2\xA0"
       "a"
       "\xC2\xA0",
       "a"},
      {"next line",
       "\xC2\x85"
       "a"
       "\xC2\x85",
       "a"},
      {"ogham space mark",
       "\xE1\x9A\x80"
       "a",
       "a"},
      {"en quad and hair space",
       "\xE2\x80\x80"
       "a"
       "\xE2\x80\x8A",
       "a"},
      {"line and paragraph separators",
       "\xE2\x80\xA8"
       "a"
       "\xE2\x80\xA9",
       "a"},
      {"narrow no-break and math spaces",
       "\xE2\x80\xAF"
       "a"
       "\xE2\x81\x9F",
       "a"},
      {"ideographic space",
       "\xE3\x80\x80"
       "Да"
       "\xE3\x80\x80",
       "Да"},
      // Format characters and information separators look empty but are
      // not category Z; trimming them would hide text the engine returned.
      {"zero width space kept",
       "\xE2\x80\x8B"
       "a",
       "\xE2\x80\x8B"
       "a"},
      {"byte order mark kept", "a\xEF\xBB\xBF", "a\xEF\xBB\xBF"},
      {"mongolian vowel separator kept", "\xE1\xA0\x8E", "\xE1\xA0\x8E"},
      {"file separator kept",
       "\x1C"
       "a",
       "\x1C"
       "a"},
      {"ill-formed bytes kept", " \xE2\x80 ", "\xE2\x80"},
      {"truncated space keeps its lead", "a\xE3\x80", "a\xE3\x80"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(trimWhiteSpace(c.in)), c.want) << c.name;
  }
}

TEST(OutputText, BlankMeansNothingLeftAfterTrimming) {
  struct Case {
    const char* name;
    std::string in;
    bool blank;
  };
  // The nul case builds its string by count: a plain "\0" literal would convert to an empty
  // string, which is blank.
  const Case cases[] = {
      {"empty", "", true},
      {"spaces", "  ", true},
      {"line breaks and tabs", "\r\n\t", true},
      {"unicode spaces", "\xC2\xA0\xE3\x80\x80\xE2\x80\xA8", true},
      {"one letter", " x ", false},
      {"zero width space", "\xE2\x80\x8B", false},
      {"nul", std::string(1, '\0'), false},
      {"ill-formed byte", "\x80", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isBlank(c.in), c.blank) << c.name;
}

TEST(OutputText, DecodesCodePointsAndMaximalIllFormedParts) {
  struct Case {
    const char* name;
    std::string in;
    char32_t value;
    std::size_t length;
  };
  // Ж is D0 96: 0x10 shifted left by 6, plus 0x16, gives 0x416. E0 80 and ED A0 fail at the second
  // byte, outside the narrowed range, so only the lead is covered; F0 9F 98 runs out of text after
  // three good bytes.
  const Case cases[] = {
      {"ascii", "A", U'A', 1},
      {"two bytes", "Ж", U'Ж', 2},
      {"three bytes", "\xE2\x9A\xA0", 0x26A0, 3},
      {"four bytes", "\xF0\x9F\x98\x80", 0x1F600, 4},
      {"highest code point", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
      {"truncated at the end", "\xF0\x9F\x98", kReplacementCharacter, 3},
      {"stops before a bad byte",
       "\xE2\x9A"
       "A",
       kReplacementCharacter, 2},
      {"overlong lead", "\xC1\xBF", kReplacementCharacter, 1},
      {"overlong three bytes", "\xE0\x80\x80", kReplacementCharacter, 1},
      {"surrogate", "\xED\xA0\x80", kReplacementCharacter, 1},
      {"continuation alone", "\xBF", kReplacementCharacter, 1},
  };
  for (const Case& c : cases) {
    // Every input holds at least one byte, as the decoder requires of the position it is given.
    const CodePoint got = decodeUtf8(c.in, 0);
    EXPECT_EQ(got.value, c.value) << c.name;
    // The ill-formed cases share one value, so only the length tells them apart.
    EXPECT_EQ(got.length, c.length) << c.name;
  }
}

}  // namespace
}  // namespace folioscan
