#include "recognition/bullets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace folioscan {
namespace {

// What leads a line, drawn on a page of its own.
enum class Shape {
  kDisc, kSquare, kRing, kBar, kDot, kBigSquare, kBoldB, kBoldBClosed, kBoldEight, kBigBoldB
};

struct Case {
  const char* name;
  Shape shape;
  bool lightOnDark;
  const char* read;      // what the engine made of the mark
  const char* expected;  // what the line should start with
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The words after the mark stand from kTextTop, kTextHeight pixels tall.
constexpr int kTextTop = 25, kTextHeight = 30;
constexpr int kMarkLeft = 20;

// A 200x100 page, white (or black) with the mark in the other colour, its
// box returned. The mark sits where a lower-case letter would.
PixPtr drawMark(Shape shape, bool lightOnDark, Box& box) {
  const int ground = lightOnDark ? 0 : 255, ink = 255 - ground;
  PixPtr page(pixCreate(200, 100, 8));
  pixSetAllArbitrary(page.get(), ground);
  const int cx = kMarkLeft + 8, cy = 42;
  auto paint = [&](int x, int y) { pixSetPixel(page.get(), x, y, ink); };
  box = {kMarkLeft, cy - 8, kMarkLeft + 17, cy + 9};
  switch (shape) {
    case Shape::kDisc:
    case Shape::kRing:
      for (int y = cy - 8; y <= cy + 8; ++y)
        for (int x = cx - 8; x <= cx + 8; ++x) {
          const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
          if (d2 <= 64 && (shape == Shape::kDisc || d2 >= 25)) paint(x, y);
        }
      break;
    case Shape::kSquare:
      for (int y = cy - 7; y <= cy + 7; ++y)
        for (int x = cx - 7; x <= cx + 7; ++x) paint(x, y);
      break;
    case Shape::kBar:  // an "l" or "I": solid, but tall and thin
      box = {kMarkLeft, kTextTop, kMarkLeft + 6, kTextTop + 24};
      for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left + 1; x < box.right - 1; ++x) paint(x, y);
      break;
    case Shape::kDot:  // a full stop: solid and round, but tiny
      box = {kMarkLeft, 50, kMarkLeft + 6, 56};
      for (int y = 51; y < 55; ++y)
        for (int x = kMarkLeft + 1; x < kMarkLeft + 5; ++x) paint(x, y);
      break;
    case Shape::kBoldB:        // a bold "В": a stem, two bowls with counters
    case Shape::kBoldBClosed:  // the same so small that its counters closed
      for (int y = cy - 8; y <= cy + 8; ++y)
        for (int x = cx - 7; x <= cx + 7; ++x) {
          const int dy = y < cy ? y - (cy - 4) : y - (cy + 4);  // from its bowl's middle
          const bool bowl = x <= cx || (x - cx) * (x - cx) + 4 * dy * dy <= 64;
          const bool counter = shape == Shape::kBoldB && x >= cx - 3 && x <= cx + 2 &&
                               std::abs(dy) <= 1;
          if (bowl && !counter) paint(x, y);
        }
      break;
    case Shape::kBoldEight:  // a bold "8": its own mirror image, but for its counters
      for (int y = cy - 7; y <= cy + 7; ++y)
        for (int x = cx - 7; x <= cx + 7; ++x)
          if (std::abs(x - cx) > 2 || (std::abs(y - cy + 4) > 1 && std::abs(y - cy - 4) > 1))
            paint(x, y);
      break;
    case Shape::kBigBoldB:  // a bold "В" half as tall again as the text
      box = {kMarkLeft, 10, kMarkLeft + 40, 55};
      for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
          const int mid = (box.top + box.bottom) / 2, bowl = (box.bottom - box.top) / 4;
          const int dy = y < mid ? y - (box.top + bowl) : y - (mid + bowl);
          const int stem = box.left + 20;
          const bool inBowl = x <= stem || (x - stem) * (x - stem) + 4 * dy * dy <= 400;
          const bool counter = x >= stem - 6 && x <= stem + 8 && std::abs(dy) <= 3;
          if (inBowl && !counter) paint(x, y);
        }
      break;
    case Shape::kBigSquare:  // a filled box half as tall again as the text
      box = {kMarkLeft, 10, kMarkLeft + 45, 55};
      for (int y = box.top + 1; y < box.bottom - 1; ++y)
        for (int x = box.left + 1; x < box.right - 1; ++x) paint(x, y);
      break;
  }
  return page;
}

PageLayout lineLedBy(const std::string& read, const Box& mark) {
  Line line;
  const Box text = {70, kTextTop, 190, kTextTop + kTextHeight};
  line.box = unite(mark, text);
  line.words.push_back({read, mark, 90});
  line.words.push_back({"Перспектива", text, 95});
  PageLayout layout;
  layout.width = 200;
  layout.height = 100;
  layout.blocks.push_back({{{{line}, line.box}}, line.box});
  return layout;
}

class LeadingMark : public testing::TestWithParam<Case> {};

TEST_P(LeadingMark, IsABulletOnlyWhenSolidRoundAndLetterSized) {
  const Case& c = GetParam();
  Box mark;
  PixPtr page = drawMark(c.shape, c.lightOnDark, mark);
  PageLayout layout = lineLedBy(c.read, mark);
  const int restored = restoreBullets(page.get(), layout);
  const std::vector<Word>& words =
      layout.blocks[0].paragraphs[0].lines[0].words;
  EXPECT_EQ(words[0].text, c.expected);
  EXPECT_EQ(restored, std::string(c.read) != c.expected ? 1 : 0);
  EXPECT_EQ(words[1].text, "Перспектива");
}

INSTANTIATE_TEST_SUITE_P(
    Bullets, LeadingMark,
    testing::Values(
        Case{"disc_read_as_e", Shape::kDisc, false, "e", "•"},
        Case{"disc_read_as_at", Shape::kDisc, false, "@", "•"},
        Case{"square_read_as_sha", Shape::kSquare, false, "Ш", "•"},
        Case{"disc_on_dark_ground", Shape::kDisc, true, "®", "•"},
        Case{"ring_is_the_letter_o", Shape::kRing, false, "о", "о"},
        Case{"bar_is_a_letter_l", Shape::kBar, false, "l", "l"},
        Case{"dot_is_a_full_stop", Shape::kDot, false, ".", "."},
        Case{"letter_taller_than_the_text", Shape::kBigBoldB, false, "В", "В"},
        Case{"two_letters_are_a_word", Shape::kDisc, false, "eo", "eo"},
        Case{"bold_letter_ve", Shape::kBoldB, false, "В", "В"},
        Case{"bold_letter_ve_without_counters", Shape::kBoldBClosed, false, "В", "В"},
        Case{"bold_letter_ve_on_dark_ground", Shape::kBoldB, true, "B", "B"},
        Case{"bold_figure_eight", Shape::kBoldEight, false, "8", "8"}),
    [](const testing::TestParamInfo<Case>& info) {
      return std::string(info.param.name);
    });

// An app's square icon beside its label, read as a sign or as letters: no
// text of the page. A large bold letter, or a sign over a ring, is left as
// read.
TEST(Bullets, WhatIsReadFromAnIconIsDropped) {
  struct IconCase {
    const char* name;
    Shape shape;
    const char* read;
    bool dropped;
  };
  const IconCase cases[] = {
      {"icon_read_as_at", Shape::kBigSquare, "@", true},
      {"icon_on_dark_ground_read_as_copyright", Shape::kBigSquare, "\u00a9", true},
      {"icon_read_as_a_letter", Shape::kBigSquare, "О", true},
      {"icon_read_as_two_letters", Shape::kBigSquare, "eS", true},
      {"large_bold_letter", Shape::kBigBoldB, "В", false},
      {"at_sign_over_a_ring", Shape::kRing, "@", false},
  };
  for (const IconCase& c : cases) {
    Box mark;
    PixPtr page = drawMark(c.shape, std::string(c.name).find("dark") != std::string::npos, mark);
    PageLayout layout = lineLedBy(c.read, mark);
    restoreBullets(page.get(), layout);
    const Line& line = layout.blocks[0].paragraphs[0].lines[0];
    EXPECT_EQ(line.words.front().text, c.dropped ? "Перспектива" : c.read) << c.name;
    EXPECT_EQ(line.words.size(), c.dropped ? 1u : 2u) << c.name;
    EXPECT_EQ(line.box.left, line.words.front().box.left) << c.name;
  }
}

TEST(Bullets, AnIconReadAsALineOfItsOwnIsDropped) {
  // Set apart from its label, the icon is a line alone, measured against
  // the page's words.
  Box mark;
  PixPtr page = drawMark(Shape::kBigSquare, false, mark);
  PageLayout layout = lineLedBy("eS", mark);
  Line& line = layout.blocks[0].paragraphs[0].lines[0];
  Line label = line;
  label.words.erase(label.words.begin());
  label.box = label.words[0].box;
  line.words.pop_back();
  line.box = mark;
  layout.blocks.push_back({{{{label}, label.box}}, label.box});
  layout.blocks.push_back({{{{label}, label.box}}, label.box});
  restoreBullets(page.get(), layout);
  ASSERT_EQ(layout.blocks.size(), 2u);
  EXPECT_EQ(layout.blocks[0].paragraphs[0].lines[0].words[0].text, "Перспектива");
}

TEST(Bullets, ALineOfOneMarkIsNoList) {
  Box mark;
  PixPtr page = drawMark(Shape::kDisc, false, mark);
  PageLayout layout = lineLedBy("e", mark);
  layout.blocks[0].paragraphs[0].lines[0].words.pop_back();
  EXPECT_EQ(restoreBullets(page.get(), layout), 0);
  EXPECT_EQ(layout.blocks[0].paragraphs[0].lines[0].words[0].text, "e");
}

// Items whose bullets the engine read as nothing: a page of two lines,
// each item's text 30 pixels tall from x = 100, and what is drawn left of
// them.
struct UnreadCase {
  const char* name;
  std::vector<int> discLefts;  // one per line, drawn only where >= 0
  bool rings;                  // rings ("o") instead of discs
  bool wordOverFirstDisc;      // a word of another column stands on it
  bool firstRead;              // the first line's mark was read, as "e"
  int bullets;                 // how many the lines should be led by
  int radius = 8;              // of the discs
  bool squares = false;        // filled squares (app icons) instead of discs
};

void PrintTo(const UnreadCase& c, std::ostream* os) { *os << c.name; }

class UnreadBullets : public testing::TestWithParam<UnreadCase> {};

TEST_P(UnreadBullets, AreAddedOnlyForAList) {
  const UnreadCase& c = GetParam();
  PixPtr page(pixCreate(400, 200, 8));
  pixSetAllArbitrary(page.get(), 255);
  PageLayout layout;
  layout.width = 400;
  layout.height = 200;
  Paragraph paragraph;
  for (int i = 0; i < 2; ++i) {
    const int top = 20 + 60 * i;
    Line line;
    line.words.push_back({"Перспектива", {100, top, 250, top + 30}, 95});
    line.words.push_back({std::to_string(i + 1), {260, top, 275, top + 30}, 95});
    line.box = {100, top, 275, top + 30};
    if (i == 0 && c.firstRead) {
      line.words.insert(line.words.begin(), {"e", {c.discLefts[0], top + 8, c.discLefts[0] + 17, top + 25}, 60});
      line.box.left = c.discLefts[0];
    }
    paragraph.lines.push_back(line);
    if (c.discLefts[i] < 0) continue;
    const int r = c.radius, cx = c.discLefts[i] + r, cy = top + 16;
    for (int y = cy - r; y <= cy + r; ++y)
      for (int x = cx - r; x <= cx + r; ++x) {
        const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        if (c.squares || (d2 <= r * r && (!c.rings || d2 >= 25))) pixSetPixel(page.get(), x, y, 0);
      }
  }
  paragraph.box = unite(paragraph.lines[0].box, paragraph.lines[1].box);
  layout.blocks.push_back({{paragraph}, paragraph.box});
  if (c.wordOverFirstDisc) {
    Line other;
    other.words.push_back({"end.", {0, 20, 90, 50}, 95});
    other.box = other.words[0].box;
    layout.blocks.push_back({{{{other}, other.box}}, other.box});
  }
  EXPECT_EQ(restoreBullets(page.get(), layout), c.bullets);
  int led = 0;
  for (const Line& line : layout.blocks[0].paragraphs[0].lines) {
    ASSERT_FALSE(line.words.empty());
    if (line.words[0].text != "\u2022") continue;
    ++led;
    // The bullet stands where its mark is.
    EXPECT_EQ(line.words[0].box.left, 60);
    EXPECT_EQ(line.words[0].box.width(), 17);
    EXPECT_EQ(line.words[1].text, "Перспектива");
  }
  EXPECT_EQ(led, c.bullets);
}

INSTANTIATE_TEST_SUITE_P(
    Bullets, UnreadBullets,
    testing::Values(UnreadCase{"two_discs_in_line", {60, 60}, false, false, false, 2},
                    UnreadCase{"one_read_and_one_not", {60, 60}, false, false, true, 2},
                    UnreadCase{"one_disc_alone", {60, -1}, false, false, false, 0},
                    UnreadCase{"discs_not_in_line", {60, 80}, false, false, false, 0},
                    UnreadCase{"discs_too_far_from_the_text", {5, 5}, false, false, false, 0},
                    UnreadCase{"rings_are_letters", {60, 60}, true, false, false, 0},
                    UnreadCase{"a_word_stands_on_one", {60, 60}, false, true, false, 0},
                    // Icons taller than their line: cut to its height they
                    // would look like bullets; they are not.
                    UnreadCase{"icons_taller_than_the_line", {50, 50}, false, false, false, 0, 20,
                               true}),
    [](const testing::TestParamInfo<UnreadCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace folioscan
