#include "recognition/reading_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace folioscan {
namespace {

// A block of one line of one word, named by its text.
Block blockOf(const std::string& name, const Box& box) {
  Line line{{{name, box, 90}}, box};
  return Block{{{{line}, box}}, box};
}

// The names of the blocks in reading order; a block without lines has none.
std::string orderOf(const PageLayout& layout) {
  std::string order;
  for (const Block& block : layout.blocks)
    if (!block.paragraphs.empty())
      order += (order.empty() ? "" : " ") + block.paragraphs[0].lines[0].words[0].text;
  return order;
}

TEST(ReadAboveRulesFirst, MovesBlocksAcrossAWideRule) {
  // A letterhead: name left, address right, a rule across the page under
  // both; then the date, the addressee and the reference. Without the rule
  // the engine read the left side down to the salutation first.
  const std::vector<Block> letter = {
      blockOf("name", {550, 280, 1200, 400}),     blockOf("date", {350, 585, 640, 620}),
      blockOf("to", {350, 710, 780, 1000}),       blockOf("dear", {350, 1200, 660, 1250}),
      blockOf("address", {1670, 276, 2304, 396}), blockOf("ref", {1944, 585, 2303, 620}),
      blockOf("body", {345, 1300, 2304, 1400})};
  // Two rules: a title over two sections, each read by the engine before
  // what stands above it.
  const std::vector<Block> sections = {blockOf("third", {100, 520, 1900, 600}),
                                       blockOf("second", {100, 320, 1900, 400}),
                                       blockOf("first", {100, 100, 1900, 200})};
  struct Case {
    const char* what;
    std::vector<Block> blocks;
    std::vector<Box> rules;
    std::string order;
  } cases[] = {
      {"letterhead", letter, {{344, 463, 2307, 469}},
       "name address date to dear ref body"},
      {"no rule", letter, {}, "name date to dear address ref body"},
      {"a signature's line, under a third of the text's width",
       {blockOf("name", {100, 500, 600, 550}), blockOf("signed", {100, 400, 600, 440}),
        blockOf("date", {1200, 400, 1900, 550})},
       {{100, 450, 600, 452}}, "name signed date"},
      {"a rule ending under the address's start", letter, {{344, 463, 1800, 469}},
       "name date to dear address ref body"},
      {"three sections", sections, {{100, 250, 1900, 254}, {100, 450, 1900, 454}},
       "first second third"},
  };
  for (const Case& c : cases) {
    PageLayout layout;
    layout.blocks = c.blocks;
    readAboveRulesFirst(layout, c.rules);
    EXPECT_EQ(orderOf(layout), c.order) << c.what;
  }
}

TEST(ReadAboveRulesFirst, LeavesABlockAcrossTheRuleWhereItIs) {
  // A side bar down the page beside a header's rule: neither above nor
  // below it.
  PageLayout layout;
  layout.blocks = {blockOf("content", {600, 300, 1900, 900}),
                   blockOf("sidebar", {100, 50, 500, 900}),
                   blockOf("header", {600, 50, 1900, 150})};
  readAboveRulesFirst(layout, {{600, 200, 1900, 204}});
  EXPECT_EQ(orderOf(layout), "header content sidebar");
}

TEST(ReadPageTopFirst, WhatStandsAboveAllElseComesFirst) {
  const Block form = blockOf("form", {1000, 50, 1100, 80});
  const Block title = blockOf("title", {300, 150, 900, 200});
  const Block body = blockOf("body", {100, 250, 1100, 400});
  struct Case {
    const char* what;
    std::vector<Block> blocks;
    std::string order;
    std::vector<Box> dividers = {};
  } cases[] = {
      {"a form's number over its title, read after it", {title, form, body}, "form title body"},
      {"already first", {form, title, body}, "form title body"},
      {"a page's two heads side by side keep their order",
       {blockOf("left", {100, 50, 400, 80}), body, blockOf("right", {800, 50, 1100, 80})},
       "left right body"},
      {"a side bar from the top down beside the rest",
       {blockOf("header", {600, 50, 1900, 150}), blockOf("content", {600, 300, 1900, 900}),
        blockOf("sidebar", {100, 40, 500, 900})},
       "header content sidebar"},
      {"a block of no box stays where it is",
       {title, Block{}, form}, "form title"},
      // A chat's header over the right pane, above the list on the left.
      {"a pane's head past a divider stays with its pane",
       {blockOf("search", {100, 100, 500, 150}), blockOf("list", {100, 200, 500, 900}),
        blockOf("head", {700, 40, 1500, 90}), blockOf("messages", {700, 120, 1500, 900})},
       "search list head messages", {{600, 30, 602, 950}}},
  };
  for (const Case& c : cases) {
    PageLayout layout;
    layout.blocks = c.blocks;
    readPageTopFirst(layout, c.dividers);
    EXPECT_EQ(orderOf(layout), c.order) << c.what;
    EXPECT_EQ(layout.blocks.size(), c.blocks.size()) << c.what;
  }
}

TEST(ReadLoneLinesInTheirRow, PutsALineReadLateAfterTheBlockOnItsRow) {
  // A review page: tabs over a file's name, a count and "Viewed" far right
  // of them, read by the engine after the whole left side.
  Block tabs = blockOf("tabs", {80, 350, 1160, 380});
  const Box second = {80, 450, 1150, 486};
  tabs.paragraphs.push_back({{Line{{{"tabs2", second, 90}}, second}}, second});
  tabs.box = unite(tabs.box, second);
  const Block file = blockOf("file", {90, 570, 600, 595});
  const Block code = blockOf("code", {120, 680, 1110, 1056});
  struct Case {
    const char* what;
    std::vector<Block> blocks;
    std::string order;
    std::vector<Box> dividers = {};
  };
  const Case cases[] = {
      {"counts and a button, each on its row",
       {tabs, file, code, blockOf("count", {2740, 460, 2816, 477}),
        blockOf("viewed", {2590, 560, 2720, 600})},
       "tabs count file viewed code"},
      {"already in place", {file, blockOf("viewed", {2590, 560, 2720, 600}), code},
       "file viewed code"},
      {"past a block left without lines", {file, Block{{}, {90, 560, 600, 600}}, code,
        blockOf("viewed", {2590, 560, 2720, 600})},
       "file viewed code"},
      {"on the row of a block's first line, not its last",
       {tabs, file, blockOf("count", {2740, 345, 2816, 380})}, "tabs file count"},
      {"left of the line it is level with", {file, code, blockOf("mark", {10, 570, 60, 595})},
       "file code mark"},
      {"a pane's heading mid-page, level with a side bar's item",
       {file, code, blockOf("heading", {1200, 570, 1800, 595}),
        blockOf("buttons", {2600, 100, 2816, 130})},
       "file code heading buttons"},
      {"a pane's whole row, level with a side bar's item",
       {file, code, blockOf("filters", {700, 570, 2816, 595})},
       "file code filters"},
      {"a side bar's item, beyond the edge of its pane",
       {file, code, blockOf("total", {2500, 570, 2816, 595})},
       "file code total",
       {{1500, 0, 1501, 2000}}},
      // A second column's cells: one under another, each its own block.
      {"a column of cells", {file, code, blockOf("cell", {2590, 570, 2720, 595}),
        blockOf("cell2", {2590, 620, 2700, 645})},
       "file code cell cell2"},
      {"under a bar across the page that ends where it does",
       {blockOf("bar", {80, 100, 2816, 130}), blockOf("menu", {80, 150, 900, 175}), file, code,
        blockOf("phone", {2600, 150, 2816, 175})},
       "bar menu phone file code"},
      {"a column's cells set flush right", {file, code, blockOf("cell", {2590, 570, 2720, 595}),
        blockOf("cell2", {2650, 620, 2720, 645})},
       "file code cell cell2"},
  };
  for (const Case& c : cases) {
    PageLayout layout;
    layout.blocks = c.blocks;
    readLoneLinesInTheirRow(layout, c.dividers);
    EXPECT_EQ(orderOf(layout), c.order) << c.what;
  }
}

TEST(ReadColumnsDownward, EachColumnIsReadFromItsTopDown) {
  struct Case {
    const char* what;
    std::vector<Block> blocks;
    const char* order;
  };
  const Case cases[] = {
      // A form's title, read after its labels; the order summary beside
      // the form starts higher.
      {"a form's title",
       {blockOf("head", {100, 40, 900, 80}), blockOf("labels", {170, 350, 490, 1440}),
        blockOf("title", {170, 250, 700, 300}), blockOf("fields", {620, 430, 1470, 1410}),
        blockOf("summary", {2120, 240, 2910, 690})},
       "head title labels fields summary"},
      // A list's last numbers, read as a block before the whole list: they
      // go after the items above them, before those beside them.
      {"a list's numbers",
       {blockOf("page", {860, 50, 900, 80}), blockOf("numbers", {198, 1486, 243, 1590}),
        blockOf("item24", {197, 176, 1578, 330}), blockOf("item25", {197, 369, 1575, 524}),
        blockOf("item32", {284, 1485, 1429, 1522})},
       "page item24 item25 numbers item32"},
      // Two columns, the right one's top higher than the left's foot: each
      // stays where the engine read it.
      {"two columns",
       {blockOf("left", {100, 100, 900, 2000}), blockOf("right", {1000, 100, 1800, 900}),
        blockOf("rightFoot", {1000, 1000, 1800, 2000})},
       "left right rightFoot"},
      // A full-width block read after the column above it keeps its place.
      {"a foot under the columns",
       {blockOf("left", {100, 100, 900, 900}), blockOf("right", {1000, 100, 1800, 900}),
        blockOf("foot", {100, 1000, 1800, 1100})},
       "left right foot"},
  };
  for (const Case& c : cases) {
    PageLayout layout;
    layout.blocks = c.blocks;
    readColumnsDownward(layout);
    EXPECT_EQ(orderOf(layout), c.order) << c.what;
  }
}

TEST(ReadColumnsInTurn, ReadsTheLeftColumnBeforeTheRight) {
  struct Case {
    const char* name;
    std::vector<Block> blocks;  // in the engine's order
    const char* order;
  };
  const Case cases[] = {
      // A video page: the bar across the top, the player's time under a
      // picture left, then the title, description and comments; the list
      // of videos right, read in turn with them by height.
      {"a video page",
       {blockOf("bar", {20, 10, 3000, 60}), blockOf("vA", {2500, 130, 3100, 260}),
        blockOf("vB", {2500, 330, 3100, 460}), blockOf("time", {80, 780, 300, 820}),
        blockOf("vC", {2500, 720, 3100, 850}), blockOf("title", {50, 880, 1800, 940}),
        blockOf("about", {50, 1000, 2000, 1150}), blockOf("vD", {2500, 1080, 3100, 1210}),
        blockOf("comments", {50, 1200, 2000, 2000})},
       "bar time title about comments vA vB vC vD"},
      // Already read so: nothing moves.
      {"two columns read in turn",
       {blockOf("aA", {50, 100, 1000, 600}), blockOf("aB", {50, 650, 1000, 1200}),
        blockOf("bA", {1100, 100, 2050, 600}), blockOf("bB", {1100, 650, 2050, 1200})},
       "aA aB bA bB"},
      // A chat: messages left and right, one under another, never beside
      // each other.
      {"a chat",
       {blockOf("hi", {50, 100, 700, 160}), blockOf("hello", {1400, 200, 2000, 260}),
        blockOf("how", {50, 300, 800, 360}), blockOf("fine", {1300, 400, 2000, 460}),
        blockOf("bye", {50, 500, 600, 560})},
       "hi hello how fine bye"},
      // A page's head: its date at the right was read before the article,
      // the side bar after it, as it should be.
      {"a page's head",
       {blockOf("paper", {50, 20, 600, 60}), blockOf("date", {1500, 20, 1900, 60}),
        blockOf("aA", {50, 100, 1000, 400}), blockOf("aB", {50, 450, 1000, 800}),
        blockOf("bA", {1400, 100, 1900, 300}), blockOf("bB", {1400, 350, 1900, 600})},
       "paper date aA aB bA bB"},
      // A till slip's sums, and an order list's statuses set flush right,
      // each read as a block of its own after its row.
      {"a till slip's sums",
       {blockOf("bread", {50, 100, 800, 140}), blockOf("45,00", {1500, 100, 1620, 140}),
        blockOf("milk", {50, 160, 800, 200}), blockOf("120,00", {1480, 160, 1620, 200}),
        blockOf("cheese", {50, 220, 800, 260}), blockOf("1450,00", {1450, 220, 1620, 260})},
       "bread 45,00 milk 120,00 cheese 1450,00"},
      {"statuses set flush right",
       {blockOf("kettle", {50, 100, 800, 140}), blockOf("Delivered", {1450, 100, 1620, 140}),
        blockOf("lamp", {50, 160, 800, 200}), blockOf("Sent", {1540, 160, 1620, 200}),
        blockOf("chair", {50, 220, 800, 260}), blockOf("Returned", {1300, 220, 1620, 260})},
       "kettle Delivered lamp Sent chair Returned"},
      // A forum's posts: each author beside their post, both starting
      // level; the engine read the authors first.
      {"a forum's posts",
       {blockOf("anna", {50, 100, 400, 140}), blockOf("boris", {50, 500, 400, 540}),
        blockOf("hello", {500, 100, 2000, 300}), blockOf("reply", {500, 500, 2000, 700}),
        blockOf("thanks", {500, 900, 2000, 1000}), blockOf("vera", {50, 905, 400, 945})},
       "anna boris hello reply thanks vera"},
      // A picture's caption across both columns between their halves: the
      // engine's order stands.
      {"a caption across the gutter",
       {blockOf("aA", {50, 100, 1000, 600}), blockOf("bA", {1100, 100, 2050, 600}),
        blockOf("caption", {50, 650, 2050, 700}), blockOf("aB", {50, 750, 1000, 1200}),
        blockOf("bB", {1100, 750, 2050, 1200}), blockOf("aC", {50, 1250, 1000, 1700}),
        blockOf("bC", {1100, 1250, 2050, 1700})},
       "aA bA caption aB bB aC bC"},
  };
  for (const Case& c : cases) {
    PageLayout layout;
    layout.blocks = c.blocks;
    readColumnsInTurn(layout);
    EXPECT_EQ(orderOf(layout), c.order) << c.name;
  }
}

}  // namespace
}  // namespace folioscan
