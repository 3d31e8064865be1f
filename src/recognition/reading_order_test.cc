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

std::string orderOf(const PageLayout& layout) {
  std::string order;
  for (const Block& block : layout.blocks)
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

}  // namespace
}  // namespace folioscan
