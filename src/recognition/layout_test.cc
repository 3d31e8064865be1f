#include "recognition/layout.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace folioscan {
namespace {

TEST(Overlaps, OnlyBoxesSharingArea) {
  struct Case {
    const char* name;
    Box a, b;
    bool want;
  };
  const Case cases[] = {
      {"one inside the other", {0, 0, 40, 40}, {10, 10, 20, 20}, true},
      {"corners over each other", {0, 0, 10, 10}, {9, 9, 20, 20}, true},
      {"touching edges", {0, 0, 10, 10}, {10, 0, 20, 10}, false},
      {"side by side in x, apart in y", {0, 0, 10, 10}, {5, 30, 15, 40}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(overlaps(c.a, c.b), c.want) << c.name;
    EXPECT_EQ(overlaps(c.b, c.a), c.want) << c.name << ", the other way";
  }
}

TEST(SharedWidth, IsTheOverlapOverTheNarrowerWidth) {
  struct Case {
    const char* name;
    Box a, b;
    double want;
  };
  const Case cases[] = {
      {"the same box", {0, 0, 10, 10}, {0, 0, 10, 10}, 1},
      {"apart", {0, 0, 10, 10}, {20, 0, 30, 10}, 0},
      {"touching edges share nothing", {0, 0, 10, 10}, {10, 0, 20, 10}, 0},
      {"half of one over the other", {0, 0, 10, 10}, {5, 0, 15, 10}, 0.5},
      {"a word inside a longer one", {0, 0, 10, 10}, {0, 0, 40, 10}, 1},
      {"a narrow box at a wide one's end", {30, 0, 40, 10}, {0, 0, 36, 10}, 0.6},
      {"heights do not count", {0, 0, 10, 10}, {0, 20, 10, 60}, 1},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(sharedWidth(c.a, c.b), c.want) << c.name;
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

}  // namespace
}  // namespace folioscan
