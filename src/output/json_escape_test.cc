/*
 * Drives jsonEscape with tables of input and exact expected output, then feeds its result to a
 * JSON parser. The direct tables fix which escape form is chosen and how many U+FFFD a broken
 * sequence gives. The parser then shows that the escaped body, once quoted, reads back as the same
 * text apart from those replacements.
 */
#include "output/json_escape.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace folioscan {
namespace {

const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The texts are std::string, not const char*, so that a case can hold a NUL byte.
struct Case {
  const char* name;
  std::string in;
  std::string want;
};

TEST(JsonEscape, EscapesOnlyWhatJsonCannotHold) {
  // The cases stand on both sides of the escaped range: 0x1F is escaped, while 0x20 and 0x7F are
  // copied. U+0085 is copied as well, because the limit applies to the decoded value and only
  // values below 0x20 fall under it.
  const Case cases[] = {
      {"empty", "", ""},
      {"latin, digits and solidus untouched", "a/b 123 ~", "a/b 123 ~"},
      {"cyrillic untouched", "Привет, мир", "Привет, мир"},
      {"emoji is four bytes copied", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"combining accent copied", "e\xCC\x81", "e\xCC\x81"},
      {"quotation mark", "say \"hi\"", "say \\\"hi\\\""},
      {"backslash", "a\\b", "a\\\\b"},
      {"backslash then quote", "\\\"", "\\\\\\\""},
      {"tab", "\t", "\\t"},
      {"line feed", "\n", "\\n"},
      {"crlf is two escapes", "\r\n", "\\r\\n"},
      {"nul keeps going", std::string("a\0b\"", 4), "a\\u0000b\\\""},
      {"backspace takes the long form", "\b", "\\u0008"},
      {"form feed takes the long form", "\f", "\\u000c"},
      {"vertical tab", "\v", "\\u000b"},
      {"escape, lower-case hex", "\x1B", "\\u001b"},
      {"unit separator", "\x1F", "\\u001f"},
      {"space is not a control", " ", " "},
      {"del copied", "\x7F", "\x7F"},
      {"c1 control next line copied", "\xC2\x85", "\xC2\x85"},
      {"line and paragraph separators copied", "\xE2\x80\xA8\xE2\x80\xA9",
       "\xE2\x80\xA8\xE2\x80\xA9"},
      {"replacement character itself copied", kReplacement, kReplacement},
  };
  for (const Case& c : cases) EXPECT_EQ(jsonEscape(c.in), c.want) << c.name;
}

// An ill-formed sequence stands for one U+FFFD and must never swallow the
// ASCII byte after it: that byte may be a quote or a line feed that still
// needs its escape.
TEST(JsonEscape, ReplacesIllFormedUtf8) {
  const std::string r = kReplacement;
  // The number of replacements depends on how far a sequence could still be valid. E2 9A is a good
  // beginning cut short, so it gives one; C0 can start nothing, so C0 AF gives two; F4 90 already
  // leaves the Unicode range, so all four bytes count singly. The literal before "A" is split
  // because \x9A would otherwise take the A as another hex digit.
  const Case cases[] = {
      {"lone continuation byte", "a\x80z", "a" + r + "z"},
      {"lead byte at the end", "a\xD0", "a" + r},
      {"truncated three-byte form is one replacement",
       "\xE2\x9A"
       "A",
       r + "A"},
      {"truncated form before a quote", "\xE2\"", r + "\\\""},
      {"truncated form before a line feed", "\xF0\x9F\x98\n", r + "\\n"},
      {"overlong slash", "\xC0\xAF", r + r},
      {"encoded surrogate", "\xED\xA0\x80", r + r + r},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
      {"byte that never occurs", "\xFF", r},
      {"good text around bad survives", "Да\xFFнет", "Да" + r + "нет"},
  };
  for (const Case& c : cases) EXPECT_EQ(jsonEscape(c.in), c.want) << c.name;
}

TEST(JsonEscape, LeavesNoControlCharacterRaw) {
  for (int value = 0; value < 0x20; ++value) {
    const std::string escaped = jsonEscape(std::string(1, char(value)));
    ASSERT_FALSE(escaped.empty()) << value;
    EXPECT_EQ(escaped[0], '\\') << value;
    for (char byte : escaped) {
      EXPECT_GE(static_cast<unsigned char>(byte), 0x20) << value;
    }
  }
}

TEST(JsonEscape, RoundTripsThroughAJsonParser) {
  std::string allControls;
  for (int value = 0; value < 0x20; ++value) allControls += char(value);
  const Case cases[] = {
      // `want` is what the parsed string must hold.
      {"every control character", allControls, allControls},
      {"quotes and backslashes", "\\\"\\\\\"/", "\\\"\\\\\"/"},
      {"cyrillic with crlf", "Строка 1\r\nСтрока 2", "Строка 1\r\nСтрока 2"},
      {"emoji and separators", "\xF0\x9F\x98\x80\xE2\x80\xA8",
       "\xF0\x9F\x98\x80\xE2\x80\xA8"},
      {"ill-formed utf-8", "a\xE2\x9A\"\xC0\xAF",
       "a" + kReplacement + "\"" + kReplacement + kReplacement},
  };
  for (const Case& c : cases) {
    const std::string document = "\"" + jsonEscape(c.in) + "\"";
    nlohmann::json parsed;
    // Ends the test at a parse failure, since get on the null value left behind would throw
    // instead of naming the case.
    ASSERT_NO_THROW(parsed = nlohmann::json::parse(document)) << c.name;
    EXPECT_EQ(parsed.get<std::string>(), c.want) << c.name;
  }
}

}  // namespace
}  // namespace folioscan
