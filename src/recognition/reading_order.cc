#include "recognition/reading_order.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace folioscan {
namespace {

// Where the page's text stands: all of its blocks.
Box textExtent(const PageLayout& layout) {
  Box text;
  for (const Block& block : layout.blocks) text = unite(text, block.box);
  return text;
}

}  // namespace

int readPageTopFirst(PageLayout& layout, const std::vector<Box>& dividers) {
  std::vector<Block>& blocks = layout.blocks;
  std::vector<std::size_t> byTop;
  for (std::size_t i = 0; i < blocks.size(); ++i)
    if (!blocks[i].box.empty()) byTop.push_back(i);
  std::stable_sort(byTop.begin(), byTop.end(), [&](std::size_t a, std::size_t b) {
    return blocks[a].box.top < blocks[b].box.top;
  });
  // The fewest blocks from the top whose lowest bottom clears the top of
  // every block left.
  std::vector<bool> top(blocks.size(), false);
  int bottom = std::numeric_limits<int>::min();
  for (std::size_t k = 0; k + 1 < byTop.size(); ++k) {
    bottom = std::max(bottom, blocks[byTop[k]].box.bottom);
    if (bottom > blocks[byTop[k + 1]].box.top) continue;
    for (std::size_t j = 0; j <= k; ++j) top[byTop[j]] = true;
    break;
  }
  // A pane's head is read with its pane: it stays where it is when a
  // divider stands between it and a block read before it.
  auto apart = [&](const Box& a, const Box& b) {
    return std::any_of(dividers.begin(), dividers.end(), [&](const Box& divider) {
      const bool between = (a.right <= divider.left && divider.right <= b.left) ||
                           (b.right <= divider.left && divider.right <= a.left);
      return between && divider.top < b.bottom && b.top < divider.bottom;
    });
  };
  for (std::size_t i = 0; i < blocks.size(); ++i)
    for (std::size_t before = 0; before < i && top[i]; ++before)
      if (!top[before] && apart(blocks[i].box, blocks[before].box)) top[i] = false;
  int moved = 0;
  std::vector<Block> ordered, rest;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (top[i]) {
      moved += !rest.empty();
      ordered.push_back(std::move(blocks[i]));
    } else {
      rest.push_back(std::move(blocks[i]));
    }
  }
  for (Block& block : rest) ordered.push_back(std::move(block));
  blocks = std::move(ordered);
  return moved;
}

int readAboveRulesFirst(PageLayout& layout, const std::vector<Box>& rules) {
  const Box text = textExtent(layout);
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

int readLoneLinesInTheirRow(PageLayout& layout, const std::vector<Box>& dividers) {
  std::vector<Block>& blocks = layout.blocks;
  auto oneLine = [](const Block& block) {
    return block.paragraphs.size() == 1 && block.paragraphs[0].lines.size() == 1;
  };
  // Nothing for a block left without lines.
  auto lastLine = [](const Block& block) -> const Line* {
    if (block.paragraphs.empty() || block.paragraphs.back().lines.empty()) return nullptr;
    return &block.paragraphs.back().lines.back();
  };
  const Box text = textExtent(layout);
  int moved = 0;
  for (std::size_t j = 1; j < blocks.size(); ++j) {
    if (!oneLine(blocks[j])) continue;
    const Box line = blocks[j].box;
    // Only at the right of the page: a line at the foot of a page's second
    // column or in a pane of a window may be level with another pane's.
    if (line.right < text.right - text.width() / 10) continue;
    // Short: a pane's whole row beside a side bar's item is no end of it.
    if (3 * line.width() > 2 * text.width()) continue;
    const int reach = 3 * line.height(), slack = line.height() / 2;
    bool inColumn = false;
    for (std::size_t o = 0; o < blocks.size() && !inColumn; ++o) {
      const Box& other = blocks[o].box;
      // A bar across the page (an address bar over a shop's header) ends
      // where the line does, yet is no cell.
      if (3 * other.width() > 2 * text.width()) continue;
      const bool near = o != j && other.top < line.bottom + reach && other.bottom > line.top - reach;
      inColumn = near && (std::abs(other.left - line.left) <= slack ||
                          std::abs(other.right - line.right) <= slack);
    }
    if (inColumn) continue;
    // Another pane's row is no row of its own pane's.
    const int middle = (line.top + line.bottom) / 2;
    auto parted = [&](const Box& last) {
      return std::any_of(dividers.begin(), dividers.end(), [&](const Box& divider) {
        return divider.top <= middle && middle < divider.bottom && divider.left >= last.right &&
               divider.right <= line.left;
      });
    };
    std::size_t beside = j;
    for (std::size_t i = 0; i < j; ++i) {
      const Line* last = lastLine(blocks[i]);
      if (last && last->box.right <= line.left && onOneRow(last->box, line) && !parted(last->box))
        beside = i;
    }
    if (beside + 1 >= j) continue;
    std::rotate(blocks.begin() + long(beside) + 1, blocks.begin() + long(j),
                blocks.begin() + long(j) + 1);
    ++moved;
  }
  return moved;
}

}  // namespace folioscan
