#include "recognition/reading_order.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

#include "recognition/table_cells.h"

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

int readColumnsDownward(PageLayout& layout) {
  std::vector<Block>& blocks = layout.blocks;
  const std::size_t count = blocks.size();
  // Of two blocks, one wholly above the other and sharing half the
  // narrower's width with it.
  auto over = [](const Box& high, const Box& low) {
    const int shared = std::min(high.right, low.right) - std::max(high.left, low.left);
    return !high.empty() && !low.empty() && high.bottom <= low.top &&
           2 * shared >= std::min(high.width(), low.width());
  };
  // How many blocks each must come before: those it stands over.
  std::vector<int> above(count, 0);
  for (std::size_t i = 0; i < count; ++i)
    for (std::size_t j = 0; j < count; ++j) above[i] += over(blocks[i].box, blocks[j].box);
  // From the end: of the blocks that no block left to place must follow,
  // the one the engine read last is read last. A block read too late goes
  // up to the blocks under it, and the engine's order stands wherever the
  // columns allow it: what it read after a table's figures (a total under
  // them, the payment details below) stays where it was.
  std::vector<std::size_t> order(count);
  std::vector<bool> taken(count, false);
  for (std::size_t k = count; k-- > 0;) {
    std::size_t last = count - 1;
    while (taken[last] || above[last] > 0) --last;
    taken[last] = true;
    order[k] = last;
    for (std::size_t j = 0; j < count; ++j) above[j] -= over(blocks[j].box, blocks[last].box);
  }
  int moved = 0;
  std::vector<Block> ordered;
  for (std::size_t k = 0; k < count; ++k) {
    moved += order[k] != k;
    ordered.push_back(std::move(blocks[order[k]]));
  }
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

int readColumnsInTurn(PageLayout& layout) {
  std::vector<Block>& blocks = layout.blocks;
  std::vector<std::size_t> placed;
  for (std::size_t i = 0; i < blocks.size(); ++i)
    if (!blocks[i].box.empty()) placed.push_back(i);
  auto beside = [](const Box& a, const Box& b) {
    const int shared = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return 2 * shared >= std::min(a.height(), b.height());
  };
  // Each block's right edge is a gutter's left side; its right side the
  // nearest left edge beyond it. The widest such gutter that parts two
  // columns wins.
  std::vector<std::size_t> bestLeft, bestRight;
  int widest = 0;
  for (std::size_t edge : placed) {
    const int from = blocks[edge].box.right;
    int to = std::numeric_limits<int>::max();
    for (std::size_t i : placed)
      if (blocks[i].box.left >= from) to = std::min(to, blocks[i].box.left);
    if (to == std::numeric_limits<int>::max() || to - from <= widest) continue;
    std::vector<std::size_t> left, right, across;
    for (std::size_t i : placed) {
      const Box& box = blocks[i].box;
      (box.right <= from ? left : box.left >= to ? right : across).push_back(i);
    }
    if (left.size() < 2 || right.size() < 2) continue;
    // Down the stretch both columns share, nothing stands in the gutter.
    Box leftSpan, rightSpan;
    for (std::size_t i : left) leftSpan = unite(leftSpan, blocks[i].box);
    for (std::size_t i : right) rightSpan = unite(rightSpan, blocks[i].box);
    const int top = std::max(leftSpan.top, rightSpan.top);
    const int bottom = std::min(leftSpan.bottom, rightSpan.bottom);
    if (std::any_of(across.begin(), across.end(), [&](std::size_t i) {
          return blocks[i].box.top < bottom && top < blocks[i].box.bottom;
        }))
      continue;
    const long sideBySide = std::count_if(right.begin(), right.end(), [&](std::size_t r) {
      return std::any_of(left.begin(), left.end(),
                         [&](std::size_t l) { return beside(blocks[r].box, blocks[l].box); });
    });
    if (sideBySide < 2) continue;
    // The right side is a column of its own: most of its blocks start
    // where it starts, within a line's height (a till slip's prices, a
    // table's figures, stand flush right or anywhere).
    std::vector<int> heights;
    for (std::size_t i : right)
      for (const Paragraph& paragraph : blocks[i].paragraphs)
        for (const Line& line : paragraph.lines) heights.push_back(line.box.height());
    if (heights.empty()) continue;
    std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
    const int height = heights[heights.size() / 2];
    std::size_t aligned = 0;
    for (std::size_t r : right) {
      const long near = std::count_if(right.begin(), right.end(), [&](std::size_t o) {
        return std::abs(blocks[o].box.left - blocks[r].box.left) <= height;
      });
      aligned = std::max(aligned, std::size_t(near));
    }
    if (3 * aligned < 2 * right.size()) continue;
    // Two sides that start level time after time are a table's rows (a
    // forum's posts, each beside its author), not columns.
    int level = 0;
    for (std::size_t r : right)
      level += std::any_of(left.begin(), left.end(), [&](std::size_t l) {
        return 3 * std::abs(blocks[l].box.top - blocks[r].box.top) <= height;
      });
    if (level >= 2) continue;
    // Of words, not of figures (a till slip's sums, read as blocks apart).
    int words = 0, figures = 0;
    for (std::size_t r : right)
      for (const Paragraph& paragraph : blocks[r].paragraphs)
        for (const Line& line : paragraph.lines)
          for (const Word& word : line.words) {
            words += hasLetterOrDigit(word.text);
            figures += looksNumeric(word.text);
          }
    if (2 * figures >= words) continue;
    // And the engine read two of its blocks or more before what stands
    // level with or below them on the left (not a page's head alone).
    const long early = std::count_if(right.begin(), right.end(), [&](std::size_t r) {
      return std::any_of(left.begin(), left.end(), [&](std::size_t l) {
        return l > r && blocks[l].box.bottom > blocks[r].box.top;
      });
    });
    if (early < 2) continue;
    widest = to - from;
    bestLeft = std::move(left);
    bestRight = std::move(right);
  }
  if (bestLeft.empty()) return 0;
  // The columns' blocks take the places the engine gave them, left first.
  std::vector<std::size_t> places = bestLeft;
  places.insert(places.end(), bestRight.begin(), bestRight.end());
  std::vector<std::size_t> order = places;
  std::sort(places.begin(), places.end());
  int moved = 0;
  std::vector<Block> taken;
  for (std::size_t i : order) taken.push_back(std::move(blocks[i]));
  for (std::size_t k = 0; k < places.size(); ++k) {
    moved += places[k] != order[k];
    blocks[places[k]] = std::move(taken[k]);
  }
  return moved;
}

}  // namespace folioscan
