#include "recognition/unread_ink.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <utility>
#include <vector>

namespace folioscan {
namespace {

// A block of one word, as the engine gives it.
Block blockOf(const std::string& text, const Box& box) {
  Line line{{{text, box, 90}}, box};
  return Block{{{{line}, box}}, box};
}

PageLayout layoutOfWords(const std::vector<Word>& words) {
  PageLayout layout;
  addWords(layout, words);
  return layout;
}

// A white page with black rectangles where the marks are.
PixPtr pageWith(const std::vector<Box>& marks) {
  PixPtr page(pixCreate(600, 200, 8));
  pixSetAllArbitrary(page.get(), 255);
  for (const Box& m : marks) {
    BOX* box = boxCreate(m.left, m.top, m.width(), m.height());
    pixClearInRect(page.get(), box);  // 8-bit: clearing is black
    boxDestroy(&box);
  }
  return page;
}

TEST(UnreadLetters, FindsLetterSizedInkNoWordCovers) {
  const Box read = {20, 50, 80, 70};         // a word the engine read
  const Box letter = {300, 52, 310, 70};     // the same height, unread
  const Box speck = {400, 60, 402, 62};      // too small to be a letter
  const Box rule = {20, 150, 580, 153};      // a rule, not a letter
  const Box picture = {450, 10, 590, 140};   // far taller than the words
  // A figure of a price or a title set two and a half times as large as the
  // text, which the engine's layout may pass over as a picture.
  const Box headline = {200, 20, 226, 70};
  PixPtr page = pageWith({read, letter, speck, rule, picture, headline});
  PageLayout layout = layoutOfWords({{"word", read, 90}});
  std::vector<Box> unread = unreadLetters(page.get(), layout);
  std::sort(unread.begin(), unread.end(), [](const Box& a, const Box& b) { return a.left < b.left; });
  ASSERT_EQ(unread.size(), 2u);
  for (auto [found, want] : {std::pair{unread[0], headline}, {unread[1], letter}}) {
    EXPECT_EQ(found.left, want.left);
    EXPECT_EQ(found.top, want.top);
    EXPECT_EQ(found.right, want.right);
    EXPECT_EQ(found.bottom, want.bottom);
  }
}

TEST(UnreadLetters, NoneWithoutWordsToMeasureLettersBy) {
  PixPtr page = pageWith({{300, 52, 310, 70}});
  EXPECT_TRUE(unreadLetters(page.get(), PageLayout{}).empty());
}

TEST(OnlyAround, KeepsThePageNearTheMarksAndWhitensTheRest) {
  // Grain all over a grey page, two marks on it.
  PixPtr page(pixCreate(600, 200, 8));
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 600; ++x) pixSetPixel(page.get(), x, y, (x * 7 + y * 13) % 2 ? 90 : 170);
  PixPtr around = onlyAround(page.get(), {{100, 50, 110, 70}, {400, 120, 420, 130}}, 10);
  ASSERT_TRUE(around);
  for (auto [x, y, kept] : {std::tuple{105, 60, true}, {92, 45, true}, {118, 78, true},
                            {410, 125, true}, {300, 100, false}, {88, 60, false},
                            {105, 85, false}, {599, 199, false}, {0, 0, false}})
    EXPECT_EQ(greyAt(around.get(), x, y), kept ? greyAt(page.get(), x, y) : 255) << x << "," << y;
}

TEST(WithDarkPanelsLightened, TurnsPanelsLightAndLeavesTextAlone) {
  // Dark letters on white at the left; a dark panel with light letters at
  // the right.
  const Box letter = {20, 50, 32, 70};
  const Box panel = {300, 20, 560, 180};
  PixPtr page = pageWith({letter, {40, 50, 52, 70}, {60, 50, 72, 70}, panel});
  BOX* light = boxCreate(340, 60, 12, 20);
  pixSetInRectArbitrary(page.get(), light, 255);
  boxDestroy(&light);
  PageLayout layout = layoutOfWords({{"abc", {20, 50, 72, 70}, 90}});

  PixPtr lightened = withDarkPanelsLightened(page.get(), layout);
  ASSERT_TRUE(lightened);
  EXPECT_EQ(greyAt(lightened.get(), 25, 60), 0);     // a dark letter stays
  EXPECT_EQ(greyAt(lightened.get(), 100, 60), 255);  // so does the white
  EXPECT_EQ(greyAt(lightened.get(), 320, 40), 255);  // the panel is light
  EXPECT_EQ(greyAt(lightened.get(), 345, 70), 0);    // its letter is ink
  EXPECT_EQ(greyAt(page.get(), 320, 40), 0) << "the page itself is kept";

  // Its light letter is now unread ink like any other.
  std::vector<Box> unread = unreadLetters(lightened.get(), layout);
  ASSERT_EQ(unread.size(), 1u);
  EXPECT_EQ(unread[0].left, 340);
}

TEST(DarkenFaintLetters, DarkensGreyLettersOnCleanWhiteOrAFlatTintOnly) {
  struct Case {
    const char* name;
    int letter;  // the letter's grey
    int ground;  // the grey around it
    int grain;   // how far the ground's pixels stray from it, up and down
    bool darkened;
  };
  const Case cases[] = {
      {"grey text on white", 150, 255, 0, true},
      {"light decoration on white", 185, 255, 0, false},
      {"black text reads as it is", 20, 255, 0, false},
      {"grey on a selected row's tint", 150, 215, 0, true},
      {"grey on a photo's paper", 150, 215, 8, false},
      {"grey on a dark tint", 150, 190, 0, false},
  };
  for (const Case& c : cases) {
    PixPtr page(pixCreate(600, 200, 8));
    pixSetAllArbitrary(page.get(), 255);
    for (int y = 20; y < 110; ++y)
      for (int x = 250; x < 400; ++x) {
        const int stray = (x * 7 + y * 13) % 3 - 1;  // -1, 0 or 1, in a scatter
        pixSetPixel(page.get(), x, y, l_uint32(c.ground + stray * c.grain));
      }
    BOX* letter = boxCreate(300, 52, 10, 18);
    pixSetInRectArbitrary(page.get(), letter, c.letter);
    boxDestroy(&letter);
    PageLayout layout = layoutOfWords({{"word", {20, 50, 80, 70}, 90}});
    std::vector<Box> darkened = darkenFaintLetters(page.get(), layout);
    EXPECT_EQ(darkened.size(), c.darkened ? 1u : 0u) << c.name;
    EXPECT_EQ(greyAt(page.get(), 305, 60), c.darkened ? 0 : c.letter) << c.name;
  }
}

TEST(DarkenFaintLetters, ThinSmallLettersGoWithTheWordTheyStandIn) {
  // Small grey print: a capital dark enough at its core, then small thin
  // letters, packed close, none of them as dark; and the same small mark
  // alone further on, which nothing vouches for.
  PixPtr page(pixCreate(600, 200, 8));
  pixSetAllArbitrary(page.get(), 255);
  auto mark = [&](const Box& m, int grey) {
    BOX* box = boxCreate(m.left, m.top, m.width(), m.height());
    pixSetInRectArbitrary(page.get(), box, grey);
    boxDestroy(&box);
  };
  mark({300, 52, 310, 70}, 150);  // "D"
  mark({312, 63, 318, 70}, 180);  // "e"
  mark({320, 52, 323, 70}, 180);  // "l"
  mark({325, 63, 331, 70}, 180);  // "i"
  mark({450, 63, 456, 70}, 180);  // alone
  PageLayout layout = layoutOfWords({{"word", {20, 50, 80, 70}, 90}});
  const std::vector<Box> darkened = darkenFaintLetters(page.get(), layout);
  EXPECT_EQ(darkened.size(), 4u);
  for (int x : {305, 315, 321, 328}) EXPECT_EQ(greyAt(page.get(), x, 66), 0) << x;
  EXPECT_EQ(greyAt(page.get(), 453, 66), 180);
}

TEST(UnreadLetters, ATallWordOfNoLetterVouchesForNoInk) {
  // Two lines of marks under one word box: the engine's "|" from a panel's
  // edge covers both lines, real words do not.
  const Box top = {300, 52, 310, 70}, below = {300, 82, 310, 100};
  PixPtr page = pageWith({{20, 50, 80, 70}, top, below});
  struct Case {
    const char* text;
    Box box;
    std::size_t unread;
  };
  const Case cases[] = {
      {"|", {295, 48, 330, 104}, 2},  // tall and no letter: covers nothing
      {"ab", {295, 48, 330, 104}, 0}, // a word of letters covers its ink
      {"%", {295, 50, 330, 72}, 1},   // a sign of the line's size does too
  };
  for (const Case& c : cases) {
    PageLayout layout = layoutOfWords({{"one", {20, 50, 80, 70}, 90},
                                       {"two", {100, 50, 160, 70}, 90},
                                       {"six", {180, 50, 240, 70}, 90},
                                       {c.text, c.box, 50}});
    EXPECT_EQ(unreadLetters(page.get(), layout).size(), c.unread) << c.text;
  }
}

TEST(DropUnprintedWords, DropsWordsReadOffASmoothGroundOnly) {
  // A wall's gradient in bands of two levels, and on it, or on white: a
  // word in black, a word in light grey, a dash whose box is the dash
  // itself.
  PixPtr page(pixCreate(600, 200, 8));
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 600; ++x) pixSetPixel(page.get(), x, y, y < 100 ? 170 + 2 * (x / 150) : 255);
  auto paint = [&](const Box& b, int grey) {
    for (int y = b.top; y < b.bottom; ++y)
      for (int x = b.left; x < b.right; ++x) pixSetPixel(page.get(), x, y, grey);
  };
  const Box band = {130, 30, 180, 50};   // across the band edge at x = 150
  const Box black = {300, 30, 340, 50};  // black letters on the wall
  const Box grey = {20, 130, 60, 150};   // light grey on white
  const Box dash = {200, 140, 240, 141};
  paint({black.left + 5, black.top + 5, black.right - 5, black.bottom - 5}, 0);
  paint({grey.left + 5, grey.top + 5, grey.right - 5, grey.bottom - 5}, 215);
  paint({dash.left, dash.top, dash.right, dash.bottom + 1}, 0);
  PageLayout layout = layoutOfWords({{"aaa", band, 10}, {"Wall", black, 90}});
  addWords(layout, {{"grey", grey, 90}, {"—", dash, 90}});
  EXPECT_EQ(dropUnprintedWords(page.get(), layout), 1);
  std::vector<std::string> kept;
  for (const Block& block : layout.blocks)
    for (const Paragraph& paragraph : block.paragraphs)
      for (const Line& line : paragraph.lines) kept.push_back(lineText(line));
  EXPECT_EQ(kept, (std::vector<std::string>{"Wall", "grey", "—"}));
}

TEST(DropUnprintedWords, DropsWordsReadOffAWindowsButtons) {
  struct Case {
    const char* what;
    std::vector<int> radii;  // of each shape, 40 pixels apart
    char shape;              // a disc, a ring, a square, a bold "н"
    bool dropped;
  };
  const Case cases[] = {
      {"a window's three buttons", {12, 12, 12}, 'd', true},
      {"two buttons", {12, 11}, 'd', true},
      {"three rings: letters o", {12, 12, 12}, 'r', false},
      {"three blocks", {12, 12, 12}, 's', false},
      {"bold letters н, as full as a disc", {12, 12}, 'h', false},
      {"a status dot alone", {12}, 'd', false},
      {"a dot beside a big one", {12, 4}, 'd', false},
  };
  for (const Case& c : cases) {
    // The title bar's ground, a light grey; the buttons' colours greyed.
    PixPtr page(pixCreate(200, 60, 8));
    pixSetAllArbitrary(page.get(), 236);
    const int shades[] = {140, 180, 130};
    for (std::size_t i = 0; i < c.radii.size(); ++i) {
      const int cx = 30 + 40 * int(i), cy = 30, r = c.radii[i];
      for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
          const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
          const bool stem = std::abs(x - cx) >= r / 3 || std::abs(y - cy) <= r / 4;
          const bool ink = c.shape == 's' || (c.shape == 'h' && stem) ||
                           (c.shape == 'd' && d2 <= r * r) ||
                           (c.shape == 'r' && d2 <= r * r && d2 >= 49);
          if (ink) pixSetPixel(page.get(), x, y, shades[i]);
        }
    }
    const Box box = {16, 16, 30 + 40 * int(c.radii.size() - 1) + 14, 44};
    PageLayout layout = layoutOfWords({{"ооо", box, 60}});
    EXPECT_EQ(dropUnprintedWords(page.get(), layout), c.dropped ? 1 : 0) << c.what;
  }
}

TEST(UnreadDashes, OnlyABarAloneInACellOfAColumn) {
  // A table's rows 20 pixels tall, 30 apart, a label at the left of each;
  // the column's heading "2023" in the first row, the marks under it.
  auto rowTop = [](int row) { return 10 + 30 * row; };
  auto bar = [&](int row, int from, int to, int down, int thick) {
    return Box{from, rowTop(row) + down, to, rowTop(row) + down + thick};
  };
  struct Case {
    const char* what;
    std::vector<Box> marks;
    std::vector<std::string> want;  // top to bottom
    Box heading = {300, 10, 340, 30};
    Box read = {};  // where the engine read the first mark as "—"
    Word more = {};  // a word the engine read on the line left of the mark
  };
  const Case cases[] = {
      {"an em dash under the heading", {bar(1, 305, 325, 9, 3)}, {"—"}},
      {"a hyphen", {bar(1, 305, 313, 9, 2)}, {"-"}},
      {"a column of dashes runs on from its heading, row by row",
       {bar(1, 305, 325, 9, 3), bar(2, 305, 325, 9, 3), bar(3, 305, 325, 9, 3),
        bar(4, 305, 325, 9, 3), bar(5, 305, 325, 9, 3)},
       {"—", "—", "—", "—", "—"}},
      {"no word in its column", {bar(1, 305, 325, 9, 3)}, {}, {450, 10, 490, 30}},
      {"a bar at the line's foot, an underline", {bar(1, 305, 325, 17, 2)}, {}},
      {"an equals sign", {bar(1, 305, 325, 6, 2), bar(1, 305, 325, 12, 2)}, {}},
      {"a slider, longer than a dash", {bar(1, 305, 345, 9, 3)}, {}},
      {"a thin hyphen of small print", {bar(1, 305, 313, 9, 1)}, {"-"}},
      {"between the words of a line", {bar(1, 305, 325, 9, 3)}, {}, {300, 10, 340, 30}, {},
       {"Долг", {400, 40, 460, 60}, 90}},
      {"left of everything on its row, a side bar's icon", {bar(1, 2, 12, 9, 3)}, {},
       {0, 10, 16, 30}},
      {"a window's buttons: a box beside the bar",
       {bar(1, 305, 325, 9, 3), bar(1, 345, 357, 4, 12)}, {}},
      {"a dash the engine read", {bar(1, 305, 325, 9, 3)}, {}, {300, 10, 340, 30},
       bar(1, 305, 325, 9, 3)},
      {"a dash the engine read and boxed short", {bar(1, 305, 330, 9, 2)}, {},
       {300, 10, 340, 30}, {318, 47, 330, 54}},
  };
  for (const Case& c : cases) {
    std::vector<Box> ink = c.marks;
    std::vector<Word> words = {{"2023", c.heading, 90}};
    for (int row = 0; row <= 5; ++row) words.push_back({"Долг", {20, rowTop(row), 80, rowTop(row) + 20}, 90});
    if (!c.read.empty()) words.push_back({"—", c.read, 90});
    for (const Word& word : words) ink.push_back(word.box);
    PageLayout layout = layoutOfWords(words);
    if (!c.more.text.empty()) {
      ink.push_back(c.more.box);
      for (Block& block : layout.blocks)
        for (Line& line : block.paragraphs[0].lines)
          if (line.box.top == rowTop(1)) {
            line.words.push_back(c.more);
            line.box = unite(line.box, c.more.box);
          }
    }
    PixPtr page = pageWith(ink);
    const std::vector<Word> dashes = unreadDashes(page.get(), layout);
    std::vector<std::string> texts;
    for (const Word& dash : dashes) texts.push_back(dash.text);
    EXPECT_EQ(texts, c.want) << c.what;
    for (std::size_t i = 0; i < dashes.size() && i < c.marks.size(); ++i) {
      // As tall as the row's line, for the table to put it in its row.
      EXPECT_EQ(dashes[i].box.left, c.marks[i].left) << c.what;
      EXPECT_EQ(dashes[i].box.top, rowTop(int(i) + 1)) << c.what;
      EXPECT_EQ(dashes[i].box.bottom, rowTop(int(i) + 1) + 20) << c.what;
    }
  }
}

TEST(RestoreMiddleDots, OnlyARaisedDotBetweenWords) {
  // A parcel's number, a separator and its carrier on a line 28 pixels
  // tall: the separator's ink on the page, and the box the engine gave it.
  const Box line = {100, 39, 560, 67};
  const Box number = {100, 41, 300, 61}, carrier = {420, 41, 540, 61};
  struct Case {
    const char* what;
    std::string text;
    Box ink, box;
    bool first;  // the separator leads the line
    std::string want;
  };
  const Box dot = {387, 48, 391, 52};
  const Case cases[] = {
      {"a middle dot read as a hyphen", "-", dot, dot, false, "·"},
      {"a middle dot read as a full stop", ".", {387, 47, 392, 52}, {387, 47, 392, 52}, false, "·"},
      {"a hyphen: wider than thick", "-", {384, 48, 394, 51}, {384, 48, 394, 51}, false, "-"},
      {"an en dash the engine boxed as a dot", "-", {380, 48, 397, 52}, {385, 46, 392, 53}, false,
       "-"},
      {"a full stop on the line", ".", {387, 58, 391, 62}, {387, 58, 391, 62}, false, "."},
      {"an icon's blob", "-", {380, 45, 390, 55}, {380, 45, 390, 55}, false, "-"},
      {"nothing printed there", "-", {0, 0, 0, 0}, dot, false, "-"},
      {"a dash leading a list's line", "-", dot, dot, true, "-"},
      {"another sign", "*", dot, dot, false, "*"},
  };
  for (const Case& c : cases) {
    PixPtr page = pageWith({number, c.ink, carrier});
    Line read;
    read.box = line;
    if (!c.first) read.words.push_back({"RU123456789CN", number, 90});
    read.words.push_back({c.text, c.box, 90});
    read.words.push_back({"Почта", carrier, 90});
    PageLayout layout;
    layout.blocks = {Block{{Paragraph{{read}, line}}, line}};
    const int restored = restoreMiddleDots(page.get(), layout);
    EXPECT_EQ(layout.blocks[0].paragraphs[0].lines[0].words[c.first ? 0 : 1].text, c.want) << c.what;
    EXPECT_EQ(restored, c.want == "·" ? 1 : 0) << c.what;
  }
}

TEST(DropWordsOnTickBoxes, OnlyWhatWasReadOffABox) {
  // "Тип пропуска: [] постоянный [] временный", the boxes 20 pixels wide;
  // the second box read together with its label.
  const std::vector<Box> boxes = {{300, 40, 320, 60}, {500, 40, 520, 60}};
  PageLayout layout;
  Line line;
  for (const Word& word : std::vector<Word>{{"Тип", {100, 40, 160, 62}, 90},
                                            {"пропуска:", {170, 40, 280, 62}, 90},
                                            {"L]", {298, 40, 322, 61}, 40},
                                            {"постоянный", {340, 40, 480, 62}, 90},
                                            {"Гвременный", {500, 40, 650, 62}, 60}}) {
    line.words.push_back(word);
    line.box = unite(line.box, word.box);
  }
  layout.blocks = {Block{{Paragraph{{line}, line.box}}, line.box}};
  // A block of a box alone goes whole; a word twice as wide as the box it
  // stands on is more than the box.
  layout.blocks.push_back(blockOf("[]", {300, 100, 320, 120}));
  layout.blocks.push_back(blockOf("Итого", {290, 160, 330, 182}));
  EXPECT_EQ(dropWordsOnTickBoxes(
                layout, {boxes[0], boxes[1], {300, 100, 320, 120}, {300, 160, 320, 180}}),
            2);
  ASSERT_EQ(layout.blocks.size(), 2u);
  EXPECT_EQ(lineText(layout.blocks[0].paragraphs[0].lines[0]),
            "Тип пропуска: постоянный Гвременный");
  EXPECT_EQ(lineText(layout.blocks[1].paragraphs[0].lines[0]), "Итого");
}

// A paragraph of one line of `words`.
Paragraph oneLine(std::vector<Word> words) {
  Line built;
  for (const Word& word : words) built.box = unite(built.box, word.box);
  built.words = std::move(words);
  return Paragraph{{built}, built.box};
}

std::vector<std::string> paragraphTexts(const Block& block) {
  std::vector<std::string> texts;
  for (const Paragraph& paragraph : block.paragraphs) texts.push_back(paragraphTranscript(paragraph));
  return texts;
}

TEST(DropEdgeMarks, DropsSignsTallerThanTheirLineAndWhatIsLeftEmpty) {
  PageLayout layout;
  Block block;
  // "|" read off a panel's edge across two lines of text beside it.
  block.paragraphs.push_back(
      oneLine({{"договор", {10, 10, 120, 40}, 95}, {"|", {150, 10, 170, 80}, 40}}));
  // A header's own "|", a little taller than its words.
  block.paragraphs.push_back(oneLine({{"Campylobacter", {10, 100, 200, 130}, 95},
                                   {"|", {210, 98, 215, 134}, 80},
                                   {"3.2.", {220, 100, 260, 130}, 95}}));
  // A frame's edge on a line of its own, and a "-" of a line's size.
  block.paragraphs.push_back(oneLine({{"_", {10, 150, 400, 260}, 30}}));
  block.paragraphs.push_back(oneLine({{"-", {10, 300, 30, 330}, 60}}));
  layout.blocks.push_back(block);

  EXPECT_EQ(dropEdgeMarks(layout), 2);
  const std::vector<std::string> texts = paragraphTexts(layout.blocks[0]);
  EXPECT_EQ(texts, (std::vector<std::string>{"договор", "Campylobacter | 3.2.", "-"}));
  EXPECT_EQ(layout.blocks[0].paragraphs[0].lines[0].box.right, 120)
      << "the line's box shrinks to the words it kept";
}

TEST(DropEdgeMarks, DropsBarsReadOffSpecksAndTheLinesDrawnBetweenPanes) {
  PageLayout layout;
  Block block;
  // An input box's corner read as "|", and a pane divider drawn for the
  // engine read as one beside a line's first word.
  block.paragraphs.push_back(
      oneLine({{"|", {285, 100, 288, 104}, 40}, {"tanya.grig@", {314, 90, 514, 126}, 92}}));
  block.paragraphs.push_back(
      oneLine({{"|", {196, 140, 204, 176}, 50}, {"Inbox", {230, 140, 320, 176}, 95}}));
  // A bar in text, as tall as its words, away from the divider.
  block.paragraphs.push_back(oneLine({{"ls", {400, 200, 440, 236}, 95},
                                   {"|", {460, 198, 466, 238}, 80},
                                   {"grep", {480, 200, 560, 236}, 95}}));
  layout.blocks.push_back(block);
  const std::vector<Box> drawn = {{199, 0, 201, 600}};

  EXPECT_EQ(dropEdgeMarks(layout, drawn), 2);
  const std::vector<std::string> texts = paragraphTexts(layout.blocks[0]);
  EXPECT_EQ(texts, (std::vector<std::string>{"tanya.grig@", "Inbox", "ls | grep"}));
}

TEST(DropWordsOnRulesDown, DropsWhatWasReadOffAPerforation) {
  PageLayout layout;
  Block block;
  // The perforation runs down x = 500 to 503 from y = 50 to 400; the
  // engine read its dashes as "'" and "1", alone or after a line's words.
  block.paragraphs.push_back(oneLine({{"'", {497, 60, 505, 72}, 30}}));
  block.paragraphs.push_back(oneLine({{"Итого", {300, 100, 380, 130}, 95},
                                      {"412,00", {390, 100, 470, 130}, 95},
                                      {"1", {496, 100, 506, 130}, 40}}));
  // A stub's word just right of the perforation, and a word across it
  // (printed over the perforation): both are text.
  block.paragraphs.push_back(oneLine({{"Корешок", {515, 150, 640, 180}, 95}}));
  block.paragraphs.push_back(oneLine({{"ПЕРЕВОЗЧИК", {420, 200, 600, 230}, 90}}));
  // Below the perforation's end a mark of its size is no part of it.
  block.paragraphs.push_back(oneLine({{"i", {498, 420, 504, 440}, 60}}));
  layout.blocks.push_back(block);
  const std::vector<Box> rules = {{500, 50, 503, 400}};

  EXPECT_EQ(dropWordsOnRulesDown(layout, rules), 2);
  EXPECT_EQ(paragraphTexts(layout.blocks[0]),
            (std::vector<std::string>{"Итого 412,00", "Корешок", "ПЕРЕВОЗЧИК", "i"}));
}

TEST(AddUnreadWords, TakesOnlyNewWordsStandingOnUnreadInk) {
  PageLayout layout = layoutOfWords({{"Stock", {100, 50, 180, 70}, 90}});
  PageLayout sparse = layoutOfWords({
      {"Stock", {101, 50, 181, 70}, 90},  // read already
      {"Sold", {300, 50, 360, 70}, 90},   // on unread ink
      {"~", {400, 50, 410, 70}, 20},      // read from nothing we missed
  });
  const std::vector<Box> unread = {{110, 52, 120, 70}, {310, 52, 320, 70}};
  EXPECT_EQ(addUnreadWords(layout, sparse, unread), 1);
  std::vector<std::string> texts;
  for (const Block& block : layout.blocks)
    for (const Paragraph& paragraph : block.paragraphs)
      texts.push_back(paragraphTranscript(paragraph));
  EXPECT_EQ(texts, (std::vector<std::string>{"Stock", "Sold"}));
}

TEST(UnreadGroups, GathersMarksOfOneWordAndSkipsWhatWasRead) {
  PageLayout layout = layoutOfWords({{"80", {100, 50, 130, 70}, 90}});
  const std::vector<Box> unread = {
      {105, 52, 115, 70},                      // under a word now read
      {300, 52, 310, 70}, {312, 52, 322, 70},  // one word: "19"
      {300, 90, 310, 108},                     // the line below
      {400, 52, 410, 70},                      // far to the right
  };
  std::vector<Box> groups = unreadGroups(unread, layout);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].left, 300);
  EXPECT_EQ(groups[0].right, 322);
  EXPECT_EQ(groups[0].bottom, 70);
  EXPECT_EQ(groups[1].top, 90);
  EXPECT_EQ(groups[2].left, 400);
}

TEST(AddLines, PutsLinesWhereTheyStandAmongTheBlocks) {
  // A chat the first reading read only in part: two bubbles and a time.
  auto line = [](const char* text, Box box) { return Line{{{text, box, 90}}, box}; };
  PageLayout layout;
  addWords(layout, {{"Привет", {20, 40, 500, 130}, 90}});
  addWords(layout, {{"Отлично", {20, 280, 560, 370}, 90}});
  addWords(layout, {{"12:45", {320, 526, 377, 540}, 90}});
  // Read later, group by group, left to right: "Yes," and "signed it"
  // share a row though their tops differ; "lunch" stands above the time,
  // "note" in a margin no block shares.
  std::vector<Line> lines = {
      line("signed it", {355, 195, 600, 221}),
      line("lunch", {200, 435, 400, 461}),
      line("Yes,", {250, 200, 292, 220}),
      line("note", {650, 600, 720, 620}),
      line("", {0, 0, 0, 0}),
  };
  lines.back().words.clear();  // a group that read as nothing
  addLines(layout, lines);
  std::vector<std::string> texts;
  for (const Block& block : layout.blocks)
    for (const Paragraph& paragraph : block.paragraphs)
      texts.push_back(paragraphTranscript(paragraph));
  EXPECT_EQ(texts, (std::vector<std::string>{"Привет", "Yes,", "signed it", "Отлично", "lunch",
                                             "12:45", "note"}));
}

TEST(AddLines, PiecesOfOneLineReadOneByOneAreOneLineAgain) {
  // Subtitles on a busy picture: the first reading had "Ты ув", the rest
  // was read group by group; a figure far off on the next row is a cell.
  PageLayout layout;
  layout.blocks = {blockOf("Ты ув", {330, 530, 420, 560})};
  auto line = [](const char* text, Box box) { return Line{{{text, box, 90}}, box}; };
  addLines(layout, {line("ерен,", {424, 532, 500, 560}), line("что", {512, 536, 560, 560}),
                    line("это", {572, 536, 620, 560}), line("Are", {400, 580, 450, 610}),
                    line("you", {460, 584, 510, 610}), line("1,200", {900, 580, 980, 610})});
  std::vector<std::string> texts;
  for (const Block& block : layout.blocks)
    for (const Paragraph& paragraph : block.paragraphs)
      texts.push_back(paragraphTranscript(paragraph));
  EXPECT_EQ(texts, (std::vector<std::string>{"Ты ув ерен, что это", "Are you", "1,200"}));
}

TEST(AddLines, KeepsReadingOrderWithColumnsSidebarsAndRows) {
  struct Placed {
    const char* text;
    Box box;
  };
  struct Case {
    const char* name;
    std::vector<Placed> blocks;  // in the first reading's order
    Placed late;
    std::vector<std::string> want;
  };
  const std::vector<Case> cases = {
      {"the start of a line whose end was read",
       {{"отправлен в Jira", {600, 100, 1200, 130}}},
       {"Отчёт по", {170, 100, 400, 130}},
       {"Отчёт по", "отправлен в Jira"}},
      {"a chat's time stamp under the bubble it belongs to",
       {{"See you soon", {600, 200, 1000, 250}},
        {"Delivered", {1260, 350, 1410, 375}},
        {"Ok, thanks!", {574, 593, 900, 640}},
        {"Call me later", {574, 980, 990, 1033}},
        {"Seen", {1260, 1090, 1340, 1120}}},
       {"Read 9:41 AM", {1259, 720, 1493, 748}},
       {"See you soon", "Delivered", "Ok, thanks!", "Read 9:41 AM", "Call me later", "Seen"}},
      {"two columns: into its own",
       {{"L1", {50, 100, 450, 300}},
        {"L2", {50, 320, 450, 600}},
        {"R1", {500, 100, 900, 300}},
        {"R2", {500, 400, 900, 600}}},
       {"X", {500, 320, 900, 340}},
       {"L1", "L2", "R1", "X", "R2"}},
      {"a sidebar read first: after the main column's text above it",
       {{"S1", {20, 100, 150, 200}},
        {"S2", {20, 800, 150, 900}},
        {"M1", {200, 100, 600, 400}},
        {"M2", {200, 600, 600, 900}}},
       {"X", {200, 450, 600, 470}},
       {"S1", "S2", "M1", "X", "M2"}},
  };
  for (const Case& c : cases) {
    PageLayout layout;
    for (const Placed& block : c.blocks) layout.blocks.push_back(blockOf(block.text, block.box));
    addLines(layout, {Line{{{c.late.text, c.late.box, 90}}, c.late.box}});
    std::vector<std::string> texts;
    for (const Block& block : layout.blocks)
      for (const Paragraph& paragraph : block.paragraphs)
        texts.push_back(paragraphTranscript(paragraph));
    EXPECT_EQ(texts, c.want) << c.name;
  }
}

TEST(InColumns, OnlyGroupsLinedUpBesideTheLines) {
  // Three lines of a statement, 100 to 400 wide, 20 tall, 30 apart.
  PageLayout layout;
  for (int top : {100, 130, 160}) addWords(layout, {{"99,914.15", {100, top, 400, top + 20}, 90}});
  auto column = [](int left, int width, std::vector<int> tops) {
    std::vector<Box> groups;
    for (int top : tops) groups.push_back({left, top + 3, left + width, top + 17});
    return groups;
  };
  struct Case {
    const char* name;
    std::vector<Box> groups;
    std::size_t want;
  };
  std::vector<Box> wideOverNarrow = column(450, 12, {130, 160});
  wideOverNarrow.push_back({440, 103, 560, 117});
  std::vector<Box> listNumbers = column(30, 10, {100, 130});
  listNumbers.push_back({30, 163, 52, 177});  // "10." beside "9."
  const std::vector<Case> cases = {
      {"a column of flags beside the lines", column(450, 20, {100, 130, 160}), 3},
      {"numbers of a list, of two widths", listNumbers, 3},
      {"two rows are no column", column(450, 20, {100, 130}), 0},
      {"marks within the lines: letters' edges", column(200, 20, {100, 130, 160}), 0},
      {"slivers of a page's edge", column(590, 3, {100, 130, 160}), 0},
      {"a wide mark over small ones", wideOverNarrow, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(inColumns(c.groups, layout).size(), c.want) << c.name;
}

TEST(JoinOrAddLines, ALineOnAnotherOnesRowJoinsIt) {
  PageLayout layout;
  addWords(layout, {{"Соколов", {100, 100, 300, 120}, 90}});
  addWords(layout, {{"Гайдаенко", {100, 150, 320, 170}, 90}});
  auto line = [](const char* text, Box box) { return Line{{{text, box, 90}}, box}; };
  joinOrAddLines(layout, {line("1.", {60, 102, 80, 120}), line("EX", {330, 152, 350, 170}),
                          line("note", {600, 100, 650, 120}), line("2009", {100, 300, 150, 320})});
  std::vector<std::string> texts;
  for (const Block& block : layout.blocks)
    for (const Paragraph& paragraph : block.paragraphs) texts.push_back(paragraphTranscript(paragraph));
  // "note" stands too far off its row's line to join it, and goes after it;
  // "2009" on no row.
  EXPECT_EQ(texts, (std::vector<std::string>{"1. Соколов", "note", "Гайдаенко EX", "2009"}));
  EXPECT_EQ(layout.blocks[0].box.left, 60);
  EXPECT_EQ(layout.blocks[0].paragraphs[0].lines[0].box.left, 60);
}

TEST(JoinLoneMarkers, AListNumberSetApartJoinsItsItem) {
  // The engine's order: "10." read first as a block of its own, then the
  // list, then a lone marker and a lone word that stand on no line's row.
  PageLayout layout;
  layout.blocks = {blockOf("10.", {60, 302, 90, 320}), blockOf("Соколов", {100, 100, 300, 120}),
                   blockOf("Разумовский", {100, 300, 340, 320}), blockOf("11.", {60, 400, 90, 420}),
                   blockOf("Итого", {600, 100, 680, 120})};
  EXPECT_EQ(joinLoneMarkers(layout), 1);
  std::vector<std::string> texts;
  for (const Block& block : layout.blocks)
    for (const Paragraph& paragraph : block.paragraphs) texts.push_back(paragraphTranscript(paragraph));
  EXPECT_EQ(texts, (std::vector<std::string>{"Соколов", "10. Разумовский", "11.", "Итого"}));
}

// A page with a chart framed at (100, 400)-(700, 760): lines read in it
// and beside it, each given as its words, all 20 pixels tall.
PageLayout pageWithLines(const std::vector<std::pair<int, std::vector<std::string>>>& lines) {
  PageLayout layout;
  for (const auto& [top, texts] : lines) {
    Line line;
    int left = 150;
    for (const std::string& text : texts) {
      line.words.push_back({text, {left, top, left + 12 * int(text.size()), top + 20}, 80});
      line.box = unite(line.box, line.words.back().box);
      left = line.words.back().box.right + 10;
    }
    layout.blocks.push_back({{{{line}, line.box}}, line.box});
  }
  return layout;
}

TEST(DropRulesReadAsLetters, DropsFlatUnsureWordsOnly) {
  // A till slip's lines, words 24 pixels high, and what the engine made
  // of the rules between them.
  struct Case {
    const char* what;
    Word word;
    bool dropped;
  };
  const Case cases[] = {
      {"a double rule", {"Seisserssssssseasez", {240, 262, 800, 274}, 0}, true},
      {"a dashed rule", {"ween", {180, 579, 251, 585}, 24}, true},
      {"small letters of a photo read unsurely", {"sauce", {643, 686, 701, 694}, 40}, false},
      {"a line of print read unsurely", {"ЕЕЕЕЕЕЕЕ", {240, 600, 760, 624}, 10}, false},
      {"small print read surely", {"information", {240, 640, 317, 652}, 90}, false},
      {"a short word", {"we", {456, 700, 485, 707}, 29}, false},
      {"a rule's dashes", {"=--=------", {180, 720, 370, 726}, 53}, false},
  };
  for (const Case& c : cases) {
    std::vector<Word> words;
    for (int k = 0; k < 6; ++k) words.push_back({"Молоко", {100, 100 + 40 * k, 200, 124 + 40 * k}, 95});
    words.push_back(c.word);
    PageLayout layout = layoutOfWords(words);
    EXPECT_EQ(dropRulesReadAsLetters(layout), c.dropped ? 1 : 0) << c.what;
  }
}

TEST(DropJunkInPictures, DropsLinesOfNoWordsInAPictureOnly) {
  const std::vector<Box> chart = {{100, 400, 700, 760}};
  PageLayout layout = pageWithLines({
      {100, {"a", "5", "=", "Е"}},                      // above the chart: kept
      {450, {"о", "bb", "talk", "|", "[RA", ",", "bh"}},  // hatching read: junk
      {500, {"Percentage"}},                              // an axis's label
      {550, {"in", "the", "last", "year"}},               // the legend
      {600, {"5", "Е", "Ss", "="}},                       // junk
      {780, {"Figure", "3.49:", "by", "type"}},           // the caption below
  });
  EXPECT_EQ(dropJunkInPictures(layout, chart), 2);
  std::vector<std::string> kept;
  for (const Block& block : layout.blocks)
    for (const Paragraph& paragraph : block.paragraphs)
      for (const Line& line : paragraph.lines) kept.push_back(lineText(line));
  EXPECT_EQ(kept, (std::vector<std::string>{"a 5 = Е", "Percentage", "in the last year",
                                            "Figure 3.49: by type"}));
  EXPECT_EQ(dropJunkInPictures(layout, {}), 0) << "no picture, nothing dropped";
}

TEST(InkHeightIn, TheLettersHeightNotAStartsCapitalsOrACommas) {
  // "Итого," in a box 100..200 by 40..80: a capital 30 tall, four small
  // letters 21 tall, a comma reaching below the line; a sum's figures 30
  // tall beside it.
  PixPtr page = pageWith({{104, 45, 114, 75},
                          {118, 54, 128, 75}, {132, 54, 142, 75}, {146, 54, 156, 75},
                          {160, 54, 170, 75}, {174, 70, 177, 80},
                          {300, 45, 310, 75}, {314, 45, 324, 75}, {328, 72, 331, 78}});
  EXPECT_EQ(inkHeightIn(page.get(), {100, 40, 200, 84}), 21);
  EXPECT_EQ(inkHeightIn(page.get(), {296, 40, 336, 84}), 30);
  EXPECT_EQ(inkHeightIn(page.get(), {400, 40, 500, 84}), 0) << "nothing printed there";
}

}  // namespace
}  // namespace folioscan
