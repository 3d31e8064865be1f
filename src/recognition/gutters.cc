#include "recognition/gutters.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "output/text.h"
#include "recognition/table_cells.h"

namespace folioscan {
namespace {

// The median gap between the words of the page's lines, 0 with too few
// words to tell a word space from a gutter.
int wordSpace(const PageLayout& layout) {
  std::vector<int> spaces;
  for (const Block& block : layout.blocks)
    for (const Paragraph& paragraph : block.paragraphs)
      for (const Line& line : paragraph.lines)
        for (std::size_t k = 1; k < line.words.size(); ++k) {
          const int gap = line.words[k].box.left - line.words[k - 1].box.right;
          if (gap > 0) spaces.push_back(gap);
        }
  if (spaces.size() < 10) return 0;
  std::nth_element(spaces.begin(), spaces.begin() + spaces.size() / 2, spaces.end());
  return spaces[spaces.size() / 2];
}

double meanConfidence(const std::vector<Word>& words) {
  double sum = 0;
  for (const Word& word : words) sum += word.confidence;
  return words.empty() ? -1 : sum / double(words.size());
}

// A block's and its paragraphs' boxes fitted again to the lines left in
// them.
void fitBoxes(Block& block) {
  block.box = Box{};
  for (Paragraph& paragraph : block.paragraphs) {
    paragraph.box = Box{};
    for (const Line& line : paragraph.lines)
      if (!line.words.empty()) paragraph.box = unite(paragraph.box, line.box);
    block.box = unite(block.box, paragraph.box);
  }
}

// How many of `words` stand over or under one of `others`, across.
std::size_t standingOnWords(const std::vector<Word>& words, const std::vector<Word>& others) {
  return std::count_if(words.begin(), words.end(), [&](const Word& word) {
    return std::any_of(others.begin(), others.end(), [&](const Word& other) {
      return word.box.left < other.box.right && other.box.left < word.box.right;
    });
  });
}

struct LineAt {
  std::size_t block, paragraph, line;
};

// The page's non-empty lines, top to bottom.
class LinesDown {
 public:
  explicit LinesDown(PageLayout& layout) : layout_(layout) {
    for (std::size_t b = 0; b < layout.blocks.size(); ++b)
      for (std::size_t p = 0; p < layout.blocks[b].paragraphs.size(); ++p)
        for (std::size_t l = 0; l < layout.blocks[b].paragraphs[p].lines.size(); ++l)
          if (!layout.blocks[b].paragraphs[p].lines[l].words.empty()) at_.push_back({b, p, l});
    std::stable_sort(at_.begin(), at_.end(), [&](const LineAt& a, const LineAt& b) {
      return line(a).box.top < line(b).box.top;
    });
  }
  std::size_t size() const { return at_.size(); }
  Line& operator[](std::size_t i) const { return line(at_[i]); }
  std::size_t blockOf(std::size_t i) const { return at_[i].block; }
  bool sameParagraph(std::size_t i, std::size_t j) const {
    return at_[i].block == at_[j].block && at_[i].paragraph == at_[j].paragraph;
  }

 private:
  Line& line(const LineAt& at) const {
    return layout_.blocks[at.block].paragraphs[at.paragraph].lines[at.line];
  }
  PageLayout& layout_;
  std::vector<LineAt> at_;
};

struct Split {
  std::vector<std::size_t> members;  // in a LinesDown, top to bottom
  int from = 0, to = 0;              // the gutter; words from `to` on go
};

// Takes the words right of each split's gutter out of its lines, into a
// block of their own read after the column left of it, as far down as that
// goes; what the engine read in between on their side, below their top, is
// read after them. Returns the boxes of the pieces on both sides of the
// lines cut in two.
std::vector<Box> moveRightPieces(PageLayout& layout, const LinesDown& lines,
                                 const std::vector<Split>& splits) {
  struct Moved {
    Block block;
    // The first block its lines came from, and the last left of it.
    std::size_t first = 0, after = 0;
    int edge = 0;
    std::vector<Block> below;  // read after it
  };
  std::vector<Box> pieces;
  std::vector<Moved> moved;
  bool emptied = false;
  for (const Split& split : splits) {
    Moved right;
    right.edge = split.to;
    right.first = lines.blockOf(split.members.front());
    const int top = lines[split.members.front()].box.top;
    for (std::size_t b = 0; b < layout.blocks.size(); ++b) {
      const Box& box = layout.blocks[b].box;
      if (box.right <= split.to && box.top >= top) right.after = b;
    }
    bool wholeBefore = false;
    for (std::size_t k = 0; k < split.members.size(); ++k) {
      const std::size_t m = split.members[k];
      Line& line = lines[m];
      auto cut = std::find_if(line.words.begin(), line.words.end(),
                              [&](const Word& word) { return word.box.left >= split.to; });
      if (cut == line.words.end()) continue;  // cut at an edge further right
      const bool whole = cut == line.words.begin();
      Line piece{{cut, line.words.end()}, {}};
      piece.box = boxOfWords(piece.words);
      line.words.erase(cut, line.words.end());
      if (whole) {
        emptied = true;
      } else {
        line.box = boxOfWords(line.words);
        pieces.push_back(line.box);
        pieces.push_back(piece.box);
      }
      // Whole lines of one paragraph stay one.
      if (whole && wholeBefore && lines.sameParagraph(m, split.members[k - 1])) {
        Paragraph& paragraph = right.block.paragraphs.back();
        paragraph.lines.push_back(piece);
        paragraph.box = unite(paragraph.box, piece.box);
      } else {
        right.block.paragraphs.push_back({{piece}, piece.box});
      }
      wholeBefore = whole;
      right.block.box = unite(right.block.box, piece.box);
      right.first = std::min(right.first, lines.blockOf(m));
      right.after = std::max(right.after, lines.blockOf(m));
    }
    if (!right.block.paragraphs.empty()) moved.push_back(std::move(right));
  }
  if (moved.empty()) return pieces;

  std::vector<Block> blocks;
  for (std::size_t b = 0; b < layout.blocks.size(); ++b) {
    Block& block = layout.blocks[b];
    auto under = std::find_if(moved.begin(), moved.end(), [&](const Moved& right) {
      return b > right.first && b <= right.after && block.box.left >= right.edge &&
             block.box.top >= right.block.box.top;
    });
    if (under != moved.end()) under->below.push_back(std::move(block));
    else blocks.push_back(std::move(block));
    // Pieces cut at one line's edges are read left to right.
    for (auto right = moved.rbegin(); right != moved.rend(); ++right) {
      if (right->after != b) continue;
      blocks.push_back(std::move(right->block));
      for (Block& below : right->below) blocks.push_back(std::move(below));
    }
  }
  layout.blocks = std::move(blocks);
  if (emptied) {
    for (Block& block : layout.blocks) fitBoxes(block);
    dropEmpty(layout);
  }
  return pieces;
}

}  // namespace

int joinLinesCutApart(PageLayout& layout, const std::vector<Box>& fields) {
  const int space = wordSpace(layout);
  if (space <= 0) return 0;
  const int reach = space * 3 / 2;

  int joined = 0;
  std::vector<bool> cut(layout.blocks.size(), false);
  for (std::size_t b = 0; b < layout.blocks.size(); ++b)
    for (Paragraph& paragraph : layout.blocks[b].paragraphs)
      for (Line& end : paragraph.lines) {
        if (end.words.empty()) continue;
        Line* start = nullptr;
        Paragraph* startParagraph = nullptr;
        Block* startBlock = nullptr;
        int nearest = reach + 1;
        bool acrossField = false;
        // The end of a line is read after its start; a mark read late left
        // of a line (a speck, an icon) is no start of it.
        for (std::size_t o = 0; o < b; ++o) {
          for (Paragraph& other : layout.blocks[o].paragraphs)
            for (Line& line : other.lines) {
              if (line.words.empty()) continue;
              // Where they meet, the one line's last word and the other's
              // first stand on one row: a tilted line's box is taller than
              // its words and reaches into the rows around it. A word
              // without ascenders or descenders stands within the height of
              // one that has them.
              const Box& last = line.words.back().box;
              const Box& first = end.words.front().box;
              const int low = std::min(last.height(), first.height());
              const int high = std::max(last.height(), first.height());
              const int shared = std::min(last.bottom, first.bottom) - std::max(last.top, first.top);
              // A wiped fill-in line leaves a form's row a label, a gap
              // and the next label: it stands nearest of all.
              const bool field = fillBetween(last, first, fields, high).has_value();
              const int gap = field ? -1 : first.left - last.right;
              if (4 * shared < 3 * low || high > 2 * low || first.left < last.right ||
                  gap >= nearest)
                continue;
              nearest = gap;
              acrossField = field;
              start = &line;
              startParagraph = &other;
              startBlock = &layout.blocks[o];
            }
        }
        if (!start) continue;
        auto from = end.words.begin();
        if (!acrossField && nearest < space / 2) {
          Word& halfWord = start->words.back();
          halfWord.text += from->text;
          halfWord.box = unite(halfWord.box, from->box);
          halfWord.confidence = std::min(halfWord.confidence, from->confidence);
          ++from;
        }
        start->words.insert(start->words.end(), from, end.words.end());
        start->box = unite(start->box, end.box);
        startParagraph->box = unite(startParagraph->box, end.box);
        startBlock->box = unite(startBlock->box, end.box);
        end.words.clear();
        cut[b] = true;
        ++joined;
      }
  if (joined == 0) return 0;
  for (std::size_t b = 0; b < layout.blocks.size(); ++b)
    if (cut[b]) fitBoxes(layout.blocks[b]);
  dropEmpty(layout);
  // What the false gutter set apart above the lines (a window's title over
  // a terminal's lines) was read after them; with the lines whole again it
  // stands wholly above them, and is read first.
  for (std::size_t b = 1; b < layout.blocks.size(); ++b) {
    const Box& box = layout.blocks[b].box;
    for (std::size_t before = 0; before < b; ++before) {
      const Box& other = layout.blocks[before].box;
      if (box.bottom <= other.top && box.left < other.right && other.left < box.right) {
        std::rotate(layout.blocks.begin() + long(before), layout.blocks.begin() + long(b),
                    layout.blocks.begin() + long(b) + 1);
        break;
      }
    }
  }
  return joined;
}

int joinRowEnds(PageLayout& layout) {
  // A line's end: the one line of its block, a word or two, or a sum of
  // money in groups of figures ("-1 284,60 P", a bank's list of payments).
  constexpr int kMostWords = 2;
  constexpr std::size_t kMostLetters = 12;
  constexpr int kMostGroups = 4;
  constexpr std::size_t kMostSumLength = 16;
  constexpr int kLeastColumn = 3;
  struct End {
    std::size_t block;
    Line* line;
    Line* start = nullptr;
  };
  std::vector<End> ends;
  auto isSum = [&](const Line& line) {
    return int(line.words.size()) <= kMostGroups &&
           codePointCount(lineText(line)) <= kMostSumLength &&
           std::all_of(line.words.begin(), line.words.end(), [](const Word& word) {
             return looksNumeric(word.text) || codePointCount(word.text) == 1;
           });
  };
  auto isEnd = [&](const Line& line) {
    return !line.words.empty() && ((int(line.words.size()) <= kMostWords &&
                                    codePointCount(lineText(line)) <= kMostLetters) ||
                                   isSum(line));
  };
  // A block of such lines only, one under another, is as good: a till
  // slip's sums, which the engine reads as a column of their own.
  for (std::size_t b = 0; b < layout.blocks.size(); ++b) {
    Block& block = layout.blocks[b];
    bool allEnds = true;
    for (const Paragraph& paragraph : block.paragraphs)
      allEnds = allEnds && std::all_of(paragraph.lines.begin(), paragraph.lines.end(), isEnd);
    if (!allEnds) continue;
    for (Paragraph& paragraph : block.paragraphs)
      for (Line& line : paragraph.lines) ends.push_back({b, &line});
  }
  for (End& end : ends) {
    const Box& box = end.line->box;
    const int middle = (box.top + box.bottom) / 2;
    int nearest = 0;
    // A sum set beside an item of two lines, halfway between its name and
    // the line under it (a bank's payment and its category), stands on
    // neither row: it goes with the line it reaches into from below, the
    // item's first.
    Line* above = nullptr;
    for (std::size_t o = 0; o < end.block; ++o)
      for (Paragraph& paragraph : layout.blocks[o].paragraphs)
        for (Line& line : paragraph.lines) {
          if (line.words.empty() || &line == end.line) continue;
          const int gap = box.left - line.box.right;
          if (gap <= 0) continue;
          if (onOneRow(line.box, box)) {
            if (!end.start || gap < nearest) {
              end.start = &line;
              nearest = gap;
            }
          } else if (line.box.bottom > box.top && line.box.top + line.box.bottom < 2 * middle &&
                     line.box.bottom <= middle + 2 && (!above || line.box.top > above->box.top)) {
            above = &line;
          }
        }
    if (!end.start) end.start = above;
  }
  // Three or more, their right sides in line (a list's times and dates,
  // set flush right), most of them beside a line read earlier.
  std::vector<bool> joining(ends.size(), false);
  for (std::size_t i = 0; i < ends.size(); ++i) {
    const int slack = std::max(2, ends[i].line->box.height() / 2);
    std::vector<std::size_t> column;
    int beside = 0;
    for (std::size_t j = 0; j < ends.size(); ++j)
      if (std::abs(ends[j].line->box.right - ends[i].line->box.right) <= slack) {
        column.push_back(j);
        beside += ends[j].start != nullptr;
      }
    if (int(column.size()) < kLeastColumn || 4 * beside < 3 * int(column.size())) continue;
    for (std::size_t j : column) joining[j] = ends[j].start != nullptr;
  }
  int joined = 0;
  for (std::size_t i = 0; i < ends.size(); ++i) {
    if (!joining[i]) continue;
    Line& start = *ends[i].start;
    Line& end = *ends[i].line;
    start.words.insert(start.words.end(), end.words.begin(), end.words.end());
    start.box = unite(start.box, end.box);
    end.words.clear();
    ++joined;
  }
  if (joined == 0) return 0;
  for (Block& block : layout.blocks) fitBoxes(block);
  dropEmpty(layout);
  return joined;
}

std::vector<Box> splitAtGutters(PageLayout& layout, std::vector<Box>* gutters) {
  const int space = wordSpace(layout);
  if (space <= 0) return {};
  const LinesDown lines(layout);
  auto widest = [&](const Line& line) {
    return std::max(2 * line.box.height(), 4 * space);
  };
  // The widest gap of a line at least `least` wide, or an empty box.
  auto gapOf = [&](const Line& line, int least) {
    Box best;
    for (std::size_t k = 1; k < line.words.size(); ++k) {
      const int from = line.words[k - 1].box.right, to = line.words[k].box.left;
      if (to - from >= least && to - from > best.width()) best = {from, line.box.top, to, line.box.bottom};
    }
    return best;
  };
  auto covers = [](const Line& line, int from, int to) {
    return std::any_of(line.words.begin(), line.words.end(), [&](const Word& word) {
      return word.box.left < to && word.box.right > from;
    });
  };

  std::vector<Split> splits;
  std::vector<bool> taken(lines.size(), false);
  for (std::size_t seed = 0; seed < lines.size(); ++seed) {
    if (taken[seed]) continue;
    const Line& first = lines[seed];
    const Box gap = gapOf(first, widest(first));
    if (gap.empty()) continue;
    Split split{{seed}, gap.left, gap.right};
    // Down the page, while no line's words stand in the gutter; the lines
    // with words on both sides narrow it to what they leave white.
    std::size_t lastRight = seed;
    struct Alone {
      std::size_t line;
      bool left;
    };
    std::vector<Alone> alone;  // lines on one side of the gutter only
    for (std::size_t next = seed + 1; next < lines.size(); ++next) {
      const Line& line = lines[next];
      // A column beside runs on line by line; words right of the gap three
      // lines or more below the last there are another matter (a phone
      // list's dates, one to an item). Lines left of it alone go by.
      const bool onRight = line.words.back().box.right > split.to;
      if (onRight) {
        const Line& last = lines[lastRight];
        if (line.box.top - last.box.bottom > 3 * std::max(last.box.height(), line.box.height()))
          break;
        lastRight = next;
      }
      if (!covers(line, split.from, split.to)) {
        if (!onRight) alone.push_back({next, true});
        else if (line.words.front().box.right <= split.from) split.members.push_back(next);
        else alone.push_back({next, false});
        continue;
      }
      // A line on one side alone reaching into the gutter narrows it from
      // that side.
      Box own = gapOf(line, widest(line));
      const bool oneSide = own.empty();
      if (oneSide && !onRight)
        own = {line.words.back().box.right, line.box.top, split.to, line.box.bottom};
      else if (oneSide && line.words.front().box.left > split.from)
        own = {split.from, line.box.top, line.words.front().box.left, line.box.bottom};
      const int from = std::max(split.from, own.left), to = std::min(split.to, own.right);
      if (own.empty() || to - from < widest(line)) break;
      split.from = from;
      split.to = to;
      if (oneSide) alone.push_back({next, !onRight});
      else split.members.push_back(next);
    }
    if (split.members.size() < 3) continue;
    // Running text left of it, words right of it: not a form's labels and
    // values, nor a table's names and figures, nor an editor's code and the
    // specks of its minimap. Or words right of it, two a line or more, and
    // lines of each side's own between those the engine ran across it: a
    // side bar's items beside a pane's text, a letter's addressee beside its
    // letterhead, each side spaced its own way, which a form's or a table's
    // rows are not.
    struct Words {
      int left = 0, right = 0, figures = 0, longer = 0;
      // Words right of it, not figures, most of its lines one of three
      // letters or more.
      bool rightOf(int members) const { return 2 * figures < right && 2 * longer >= members; }
    };
    auto count = [&](const std::vector<std::size_t>& members) {
      Words words;
      for (std::size_t m : members)
        for (const Word& word : lines[m].words) {
          if (word.box.right <= split.from) {
            ++words.left;
          } else {
            ++words.right;
            words.figures += looksNumeric(word.text);
            words.longer += hasLetterOrDigit(word.text) && codePointCount(word.text) >= 3;
          }
        }
      return words;
    };
    const Words words = count(split.members);
    const int members = int(split.members.size());
    if (words.left >= 4 * members && words.rightOf(members)) {
      for (std::size_t m : split.members) taken[m] = true;
      splits.push_back(std::move(split));
      continue;
    }
    int leftAlone = 0, rightAlone = 0;
    for (const Alone& line : alone)
      if (line.line < split.members.back()) ++(line.left ? leftAlone : rightAlone);
    if (leftAlone < 2 || rightAlone < 2) continue;
    // The side's lines start at the gutter; a line spread across the page
    // (a title bar's name left, its user right) is no part of either.
    std::vector<std::size_t> beside;
    for (std::size_t m : split.members) {
      const Line& line = lines[m];
      auto right = std::find_if(line.words.begin(), line.words.end(),
                                [&](const Word& word) { return word.box.left >= split.to; });
      if (right != line.words.end() && right->box.left - split.to <= widest(line))
        beside.push_back(m);
    }
    const Words besideWords = count(beside);
    const int besideCount = int(beside.size());
    if (besideCount < 3 || besideWords.right < 2 * besideCount || !besideWords.rightOf(besideCount))
      continue;
    // The side's own lines go with it, in their order down, those between
    // and those it runs on with below.
    const std::size_t top = beside.front();
    for (const Alone& line : alone)
      if (!line.left && line.line > top) beside.push_back(line.line);
    std::sort(beside.begin(), beside.end());
    for (std::size_t m : beside) taken[m] = true;
    split.members = std::move(beside);
    splits.push_back(std::move(split));
  }
  if (gutters)
    for (const Split& split : splits) {
      const int middle = (split.from + split.to) / 2;
      Box down{middle, lines[split.members.front()].box.top, middle + 1, 0};
      for (std::size_t m : split.members) down.bottom = std::max(down.bottom, lines[m].box.bottom);
      gutters->push_back(down);
    }
  return moveRightPieces(layout, lines, splits);
}

int joinFormRows(PageLayout& layout) {
  // A label has a few words; the field beside it starts this many word
  // heights or fewer right of the label's start (the fields of a form are
  // set in line, after the longest label), and rows of fields are this many
  // apart or more.
  constexpr std::size_t kMostLabelWords = 4;
  constexpr int kFarthest = 24;
  constexpr int kLeastRowPitch = 2;
  constexpr std::size_t kLeastRows = 3;
  const int height = medianWordHeight(layout);
  const int space = wordSpace(layout);
  if (height <= 0 || space <= 0) return 0;
  const LinesDown lines(layout);
  auto level = [](const Box& a, const Box& b) {
    const int low = std::min(a.height(), b.height()), high = std::max(a.height(), b.height());
    const int shared = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return 4 * shared >= 3 * low && high <= 2 * low;
  };
  // No line above or below it, across, closer than a row of fields apart:
  // running text and lists set their lines closer.
  auto spacedApart = [&](std::size_t i) {
    const Box& box = lines[i].box;
    for (std::size_t j = 0; j < lines.size(); ++j) {
      const Box& other = lines[j].box;
      if (j == i || other.right <= box.left || box.right <= other.left) continue;
      if (std::abs((other.top + other.bottom) - (box.top + box.bottom)) < 2 * kLeastRowPitch * height)
        return false;
    }
    return true;
  };
  // A programme's times ("9:30", "10.00") down the left, each on the first
  // line of its item (a talk's title, its speaker under it): the items'
  // lines are close, and the times go to their items.
  auto isTime = [](const std::string& text) {
    if (text.size() < 4 || text.size() > 5) return false;
    const std::size_t mark = text.size() - 3;
    if (text[mark] != ':' && text[mark] != '.') return false;
    for (std::size_t k = 0; k < text.size(); ++k)
      if (k != mark && !std::isdigit(static_cast<unsigned char>(text[k]))) return false;
    return true;
  };
  std::vector<bool> times(layout.blocks.size(), true);
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].words.size() != 1 || !isTime(lines[i].words[0].text)) times[lines.blockOf(i)] = false;
  // Each label's field, where it has one.
  std::vector<std::size_t> fieldOf(lines.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& label = lines[i];
    if (label.words.size() > kMostLabelWords) continue;
    // The nearest line on its row right of it, which must be a block's
    // read later, far enough off to be no word of the label's own line.
    std::size_t nearest = lines.size();
    for (std::size_t j = 0; j < lines.size(); ++j) {
      const Line& other = lines[j];
      if (j == i || other.box.left < label.box.right ||
          !level(label.words.back().box, other.words.front().box))
        continue;
      if (nearest == lines.size() || other.box.left < lines[nearest].box.left) nearest = j;
    }
    if (nearest == lines.size() || lines.blockOf(nearest) <= lines.blockOf(i)) continue;
    const int gap = lines[nearest].box.left - label.box.right;
    if (2 * gap > 3 * space && lines[nearest].box.left - label.box.left <= kFarthest * height &&
        (times[lines.blockOf(i)] || (spacedApart(i) && spacedApart(nearest))))
      fieldOf[i] = nearest;
  }
  // A block of labels is labels all, each with its field, and a block of
  // fields holds fields alone: a list's numbers, the times of a programme
  // or a dialog's tabs meet lines beside them on a row here and there.
  std::vector<int> lineCount(layout.blocks.size(), 0), pairedCount(layout.blocks.size(), 0);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ++lineCount[lines.blockOf(i)];
    if (fieldOf[i] == lines.size()) continue;
    ++pairedCount[lines.blockOf(i)];
    ++pairedCount[lines.blockOf(fieldOf[i])];
  }
  auto allPaired = [&](std::size_t b) { return pairedCount[b] == lineCount[b]; };
  std::vector<std::size_t> rows;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (fieldOf[i] != lines.size() && allPaired(lines.blockOf(i)) &&
        (times[lines.blockOf(i)] || allPaired(lines.blockOf(fieldOf[i]))))
      rows.push_back(i);
  // A form has a few fields at least.
  if (rows.size() < kLeastRows) return 0;
  int joined = 0;
  std::vector<bool> cut(layout.blocks.size(), false);
  for (std::size_t i : rows) {
    Line& label = lines[i];
    Line& field = lines[fieldOf[i]];
    if (times[lines.blockOf(i)]) {
      field.words.insert(field.words.begin(), label.words.begin(), label.words.end());
      field.box = unite(field.box, label.box);
      label.words.clear();
    } else {
      label.words.insert(label.words.end(), field.words.begin(), field.words.end());
      label.box = unite(label.box, field.box);
      field.words.clear();
    }
    cut[lines.blockOf(i)] = cut[lines.blockOf(fieldOf[i])] = true;
    ++joined;
  }
  for (std::size_t b = 0; b < layout.blocks.size(); ++b)
    if (cut[b]) fitBoxes(layout.blocks[b]);
  dropEmpty(layout);
  return joined;
}

std::vector<Box> splitAtPaneEdges(PageLayout& layout, std::vector<Box> edges) {
  const LinesDown lines(layout);
  // Right to left: a line across two edges loses its right end first, and
  // the pieces are read left to right.
  std::sort(edges.begin(), edges.end(),
            [](const Box& a, const Box& b) { return a.left > b.left; });
  std::vector<Split> splits;
  for (const Box& edge : edges) {
    Split split{{}, edge.left, edge.right};
    auto alongside = [&](const Line& line) {
      const int middle = (line.box.top + line.box.bottom) / 2;
      return middle >= edge.top && middle < edge.bottom;
    };
    auto onEdge = [&](const Line& line) {
      return std::any_of(line.words.begin(), line.words.end(), [&](const Word& word) {
        return word.box.left < edge.right && word.box.right > edge.left;
      });
    };
    std::vector<std::size_t> across, leftOf;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const Line& line = lines[i];
      if (!alongside(line) || onEdge(line)) continue;
      if (line.words.front().box.right <= edge.left && line.words.back().box.left >= edge.right)
        across.push_back(lines.blockOf(i));
      else if (line.words.back().box.right <= edge.left)
        leftOf.push_back(lines.blockOf(i));
    }
    // A block run across the edge holds both panes, and so does one with
    // lines on both sides of it: its lines wholly right of the edge go with
    // the pieces.
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (alongside(lines[i]) && !onEdge(lines[i]) && lines[i].words.front().box.left >= edge.right &&
          std::find(leftOf.begin(), leftOf.end(), lines.blockOf(i)) != leftOf.end())
        across.push_back(lines.blockOf(i));
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const Line& line = lines[i];
      if (alongside(line) && !onEdge(line) && line.words.back().box.left >= edge.right &&
          std::find(across.begin(), across.end(), lines.blockOf(i)) != across.end())
        split.members.push_back(i);
    }
    if (!split.members.empty()) splits.push_back(std::move(split));
  }
  return moveRightPieces(layout, lines, splits);
}

void takeSurerReadings(PageLayout& layout, const std::vector<Box>& boxes,
                       const std::vector<Line>& reread) {
  if (reread.size() != boxes.size()) return;
  // A piece read again may take in words of a line beside it (a side
  // bar's item, the pane next to it): taken, they would be written twice.
  auto overOtherLines = [&](const Line& again, const Line& own) {
    for (const Block& block : layout.blocks)
      for (const Paragraph& paragraph : block.paragraphs)
        for (const Line& line : paragraph.lines) {
          if (&line == &own) continue;
          for (const Word& word : again.words)
            for (const Word& other : line.words)
              if (overlaps(word.box, other.box)) return true;
        }
    return false;
  };
  for (Block& block : layout.blocks)
    for (Paragraph& paragraph : block.paragraphs)
      for (Line& line : paragraph.lines)
        for (std::size_t i = 0; i < boxes.size(); ++i) {
          const Box& box = boxes[i];
          if (line.box.left != box.left || line.box.top != box.top ||
              line.box.right != box.right || line.box.bottom != box.bottom)
            continue;
          // Read again, a piece's unsure words are left out: never fewer.
          // Nor words that stand where the piece had none: a tall mark in
          // it (a switch beside a label) took in the line below.
          if (reread[i].words.size() >= line.words.size() &&
              meanConfidence(reread[i].words) > meanConfidence(line.words) &&
              2 * standingOnWords(reread[i].words, line.words) >= reread[i].words.size() &&
              !overOtherLines(reread[i], line))
            line.words = reread[i].words;
          break;
        }
}

std::vector<Box> unsureLines(const PageLayout& layout) {
  constexpr float kUnsure = 50;
  std::vector<Box> boxes;
  for (const Block& block : layout.blocks)
    for (const Paragraph& paragraph : block.paragraphs)
      for (const Line& line : paragraph.lines) {
        const auto unsure = std::count_if(line.words.begin(), line.words.end(),
                                          [](const Word& word) { return word.confidence < kUnsure; });
        if (line.words.size() >= 2 && 2 * std::size_t(unsure) >= line.words.size())
          boxes.push_back(line.box);
      }
  return boxes;
}

}  // namespace folioscan
