#include "recognition/reading_order.h"

#include <algorithm>

namespace folioscan {

int readAboveRulesFirst(PageLayout& layout, const std::vector<Box>& rules) {
  Box text;
  for (const Block& block : layout.blocks) text = unite(text, block.box);
  std::vector<Box> across;
  for (const Box& rule : rules)
    if (2 * rule.width() >= text.width()) across.push_back(rule);
  if (across.empty()) return 0;

  auto under = [](const Box& block, const Box& rule) {
    const int shared = std::min(block.right, rule.right) - std::max(block.left, rule.left);
    return 2 * shared > block.width();
  };
  // Whether block `a` stands above a rule that block `b` stands below.
  auto above = [&](const Block& a, const Block& b) {
    return std::any_of(across.begin(), across.end(), [&](const Box& rule) {
      return under(a.box, rule) && under(b.box, rule) && a.box.bottom <= rule.top &&
             b.box.top >= rule.bottom;
    });
  };
  std::vector<Block>& blocks = layout.blocks;
  int moved = 0;
  for (std::size_t j = 1; j < blocks.size(); ++j) {
    std::size_t first = j;  // the first block read earlier that stands below it
    for (std::size_t i = 0; i < j && first == j; ++i)
      if (above(blocks[j], blocks[i])) first = i;
    if (first == j) continue;
    std::rotate(blocks.begin() + first, blocks.begin() + j, blocks.begin() + j + 1);
    ++moved;
  }
  return moved;
}

}  // namespace folioscan
