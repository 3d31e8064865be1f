#include "recognition/table_columns.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "output/text.h"

namespace folioscan {
namespace {

struct Row {
  Box box;
  std::vector<int> words;  // left to right
  std::vector<Box> fills;  // fill-in lines between its words
  int pieces = 0;          // runs of words kept apart by a column-wide gap
};

int median(std::vector<int> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

int centreX(const Box& box) { return (box.left + box.right) / 2; }

// Whether `text` is a till slip's count times price: a figure first, and a
// times sign, Latin or Cyrillic x, standing apart or after a figure ("2 x
// 89.90", "1.245 x 139.90", "2х 89.90"), or a British slip's "@", which
// may stand between the figures too ("2 @ 0.89", "1@9.75"; not "3x2,5").
bool countTimesPrice(const std::string& text) {
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
  for (const char* sign : {"x", "X", "\xD1\x85", "\xD0\xA5", "\xC3\x97", "*", "@"})
    for (std::size_t at = text.find(sign, 1); at != std::string::npos;
         at = text.find(sign, at + 1)) {
      const unsigned char before = text[at - 1];
      const std::size_t after = at + std::strlen(sign);
      const bool at_ = sign[0] == '@';
      if ((before == ' ' || std::isdigit(before)) &&
          (after == text.size() || text[after] == ' ' ||
           (at_ && std::isdigit(static_cast<unsigned char>(text[after])))))
        return true;
    }
  return false;
}

// Whether `text` holds a sum of money: a figure with two decimals after a
// point or a comma ("164.00", "4,75").
bool holdsMoney(const std::string& text) {
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    const std::size_t point = word.find_first_of(".,");
    if (point == 0 || point == std::string::npos || word.size() - point != 3) continue;
    bool figure = true;
    for (std::size_t k = 0; k < word.size(); ++k)
      figure = figure && (k == point || std::isdigit(static_cast<unsigned char>(word[k])));
    if (figure) return true;
  }
  return false;
}

// Column gaps of a run of rows: stretches of x that at most `allowed` rows
// put ink into, at least `widest` wide, strictly inside [left, right).
std::vector<std::pair<int, int>> columnGaps(const std::vector<PageWord>& words,
                                            const std::vector<Row>& rows,
                                            int first, int last, int left, int right,
                                            int allowed, int widest) {
  std::vector<int> ink(right - left + 1, 0);
  for (int r = first; r <= last; ++r) {
    // A row of one piece short of the run's width (a group's heading, a
    // wrapped name) says nothing of where the columns part.
    if (rows[r].pieces < 2 && 2 * rows[r].box.width() < right - left) continue;
    std::vector<int> marked(right - left + 1, 0);
    auto mark = [&](const Box& box) {
      const int a = std::clamp(box.left, left, right) - left;
      const int b = std::clamp(box.right, left, right) - left;
      for (int x = a; x < b; ++x) marked[x] = 1;
    };
    for (int i : rows[r].words) mark(words[i].box);
    for (const Box& fill : rows[r].fills) mark(fill);
    for (std::size_t x = 0; x < ink.size(); ++x) ink[x] += marked[x];
  }
  std::vector<std::pair<int, int>> gaps;
  int x = 0;
  const int size = right - left;
  while (x < size) {
    if (ink[x] > allowed) {
      ++x;
      continue;
    }
    int end = x;
    while (end < size && ink[end] <= allowed) ++end;
    if (x > 0 && end < size && end - x >= widest) gaps.push_back({left + x, left + end});
    x = end;
  }
  return gaps;
}

bool crosses(const std::vector<PageWord>& words, const Row& row,
             const std::vector<int>& cuts) {
  for (int i : row.words)
    for (int cut : cuts)
      if (words[i].box.left < cut && words[i].box.right > cut) return true;
  for (const Box& fill : row.fills)
    for (int cut : cuts)
      if (fill.left < cut && fill.right > cut) return true;
  return false;
}

// A header's cell holds a word or two.
constexpr std::size_t kHeaderWords = 2;

// The run of rows [first, last] as a table, or nothing if it is not one.
std::optional<FoundTable> tableOfRun(const std::vector<PageWord>& words,
                                     const std::vector<Row>& rows, int first, int last,
                                     int height, int columnGap, int fixedSpace) {
  int multi = 0, left = rows[first].box.left, right = rows[first].box.right;
  for (int r = first; r <= last; ++r) {
    multi += rows[r].pieces >= 2;
    left = std::min(left, rows[r].box.left);
    right = std::max(right, rows[r].box.right);
  }
  if (multi < 3) return std::nullopt;
  // A caption or a spanning heading may run across a gap; a few may. In a
  // fixed width the word spaces of lines fall on the same columns, and a
  // stretch one space wide is free of ink down a whole listing.
  const int narrowest = std::max({3, height * 3 / 5, fixedSpace * 3 / 2});
  const std::vector<std::pair<int, int>> gaps = columnGaps(
      words, rows, first, last, left, right, (last - first + 1) / 6, narrowest);
  if (gaps.empty()) return std::nullopt;
  std::vector<int> cuts;
  for (const auto& [a, b] : gaps) cuts.push_back((a + b) / 2);

  while (first < last && crosses(words, rows[first], cuts)) ++first;
  while (last > first && crosses(words, rows[last], cuts)) --last;

  // Where the alignment stops: a row further out belongs only if it keeps
  // to the columns and keeps the rows' spacing.
  std::vector<int> steps;
  for (int r = first; r < last; ++r) steps.push_back(rows[r + 1].box.top - rows[r].box.top);
  const int reach = std::max(median(steps) * 3 / 2, height * 2);
  auto fits = [&](const Row& row) {
    return row.box.left >= left - height && row.box.right <= right + height &&
           !crosses(words, row, cuts);
  };
  // A header over groups of columns ("2007" over "N" and "% Pos") runs
  // across gaps, but the gaps between its own pieces fall on column gaps;
  // a caption above the table is one piece.
  auto heads = [&](const Row& row) {
    if (row.pieces < 2 || row.box.left < left - height || row.box.right > right + height)
      return false;
    for (std::size_t k = 1; k < row.words.size(); ++k) {
      const int from = words[row.words[k - 1]].box.right, to = words[row.words[k]].box.left;
      if (to - from < columnGap) continue;
      if (std::none_of(cuts.begin(), cuts.end(), [&](int cut) { return cut > from && cut < to; }))
        return false;
    }
    return true;
  };
  // Above it, a line of one piece belongs as close as its rows stand (a
  // header's first line); a window's title and toolbar stand further off.
  const int pitch = median(steps);
  while (first > 0) {
    // One such line, the header's first: lines of one piece above it are
    // the text the table follows, or the page's other column beside it.
    if (rows[first - 1].pieces < 2 && rows[first].pieces < 2) break;
    const int step = rows[first].box.top - rows[first - 1].box.top;
    const int within = rows[first - 1].pieces >= 2 ? reach : std::min(reach, pitch);
    if (!(step <= within && fits(rows[first - 1])) &&
        !(step <= reach * 2 && heads(rows[first - 1])))
      break;
    --first;
  }
  while (last + 1 < int(rows.size()) &&
         rows[last + 1].box.top - rows[last].box.top <= reach && fits(rows[last + 1]))
    ++last;

  // rows x columns of word numbers.
  const int columns = int(cuts.size()) + 1;
  std::vector<std::vector<std::vector<int>>> cells;
  for (int r = first; r <= last; ++r) {
    // Words closer than a column gap go together, by the middle of the
    // group: a header spanning two columns lands in one cell, whole.
    std::vector<std::vector<int>> row(columns);
    const std::vector<int>& members = rows[r].words;
    for (std::size_t k = 0; k < members.size();) {
      std::size_t end = k + 1;
      Box group = words[members[k]].box;
      while (end < members.size() &&
             words[members[end]].box.left - words[members[end - 1]].box.right < narrowest)
        group = unite(group, words[members[end++]].box);
      // A row of one piece across columns (a group's heading) stands in
      // the first of them, as a merged cell does.
      const int x = rows[r].pieces < 2 ? rows[r].box.left : centreX(group);
      auto& cell = row[std::upper_bound(cuts.begin(), cuts.end(), x) - cuts.begin()];
      cell.insert(cell.end(), members.begin() + k, members.begin() + end);
      k = end;
    }
    cells.push_back(std::move(row));
  }
  auto wordsPerCell = [&](int j) {
    std::vector<int> counts;
    for (const auto& row : cells)
      if (!row[j].empty()) counts.push_back(int(row[j].size()));
    return median(counts);
  };
  auto dropColumn = [&](int j) {
    for (auto& row : cells) row.erase(row.begin() + j);
  };
  // Items led by bullets or numbers are a list, however their text lines up.
  // Told before columns without data go: a column of bullets is one. An
  // item's wrapped lines lead nothing; a row filling two cells or more is
  // an item of its own, led or not (a mail list's messages, the unread
  // ones marked with a dot).
  auto filledCells = [](const auto& row) {
    return std::count_if(row.begin(), row.end(), [](const auto& c) { return !c.empty(); });
  };
  int led = 0, markers = 0;
  for (const auto& row : cells) {
    if (!row[0].empty()) {
      ++led;
      markers += isListMarker(words[row[0].front()].text);
    } else if (filledCells(row) >= 2) {
      ++led;
    }
  }
  if (5 * markers >= 3 * led) return std::nullopt;
  // A column of colons or bars between two others (a court caption, a
  // form) only keeps them apart; it holds no data. Nor does one of icons
  // the engine read as letters, unsure of them ("nd", "ця", "я" beside a
  // phone's list, read with a confidence of 0 to 60, its text's 80 to 97).
  constexpr double kLeastConfidence = 50;
  auto readable = [&](const std::vector<int>& cell) {
    return std::any_of(cell.begin(), cell.end(),
                       [&](int i) { return hasLetterOrDigit(words[i].text); });
  };
  auto holdsData = [&](const std::vector<int>& which) {
    double sum = 0;
    for (int i : which) sum += words[i].confidence;
    return readable(which) && sum >= kLeastConfidence * double(which.size());
  };
  // A column of the signs that lead a number ("№", "$") is part of the
  // column after it, set apart to line the signs up: "№ 5120-884".
  auto leadsNumbers = [&](const std::vector<int>& column) {
    return !column.empty() && std::all_of(column.begin(), column.end(), [&](int i) {
      const std::string& text = words[i].text;
      for (const char* sign : {"\u2116", "#", "$", "\u20AC", "\u00A3", "\u20BD"})
        if (text == sign) return true;
      return false;
    });
  };
  for (int j = int(cells.front().size()) - 1; j >= 0; --j) {
    std::vector<int> column;
    for (const auto& row : cells) column.insert(column.end(), row[j].begin(), row[j].end());
    if (holdsData(column)) continue;
    if (j + 1 < int(cells.front().size()) && leadsNumbers(column))
      for (auto& row : cells) row[j + 1].insert(row[j + 1].begin(), row[j].begin(), row[j].end());
    dropColumn(j);
  }
  // A gap that only one row shows (two words of a header set apart, a
  // stray dash read from white space) makes no column: its cells go back to
  // the column on their left.
  for (int j = int(cells.front().size()) - 1; j >= 1 && cells.front().size() > 2; --j) {
    int filled = 0;
    for (const auto& row : cells) filled += readable(row[j]);
    if (filled > 1) continue;
    for (auto& row : cells) row[j - 1].insert(row[j - 1].end(), row[j].begin(), row[j].end());
    dropColumn(j);
  }
  // The first column, having none on its left, goes to the one on its
  // right: the dots and stars marking a mail list's messages.
  const auto readableFirst = [&](const auto& row) { return readable(row[0]); };
  if (cells.front().size() > 2 && std::count_if(cells.begin(), cells.end(), readableFirst) <= 1) {
    for (auto& row : cells) row[1].insert(row[1].begin(), row[0].begin(), row[0].end());
    dropColumn(0);
  }
  // Running text beside a table (the other column of the page, an item's
  // text after its number) is no part of it. Left of a table, its lines are
  // wrapped: most of them run to the column's far side, where a column of
  // one-line entries (a mail list's subjects) ends where each entry does.
  // Right of one, a chat's messages and a listing's code beside the lists
  // and numbers they line up with are as ragged as entries.
  constexpr int kProseWords = 4;
  auto runningTextOnTheLeft = [&](int j) {
    if (wordsPerCell(j) <= kProseWords) return false;
    std::vector<Box> lines;
    Box column;
    for (const auto& row : cells) {
      if (row[j].empty()) continue;
      Box line;
      for (int i : row[j]) line = unite(line, words[i].box);
      lines.push_back(line);
      column = unite(column, line);
    }
    const auto full = std::count_if(lines.begin(), lines.end(), [&](const Box& line) {
      return line.right >= column.right - column.width() / 6;
    });
    return 3 * full >= 2 * int(lines.size());
  };
  while (!cells.empty() && cells.front().size() >= 2 && runningTextOnTheLeft(0)) dropColumn(0);
  // A reference's table of names, types and flags ends in a column that
  // describes each in a phrase, headed like the others: a header of a word
  // or two over every column of four or more.
  const bool headedDescriptions =
      cells.front().size() >= 4 && std::all_of(cells.front().begin(), cells.front().end(),
                                               [](const auto& cell) {
                                                 return !cell.empty() && cell.size() <= kHeaderWords;
                                               });
  while (!cells.empty() && cells.front().size() >= 2 && !headedDescriptions &&
         wordsPerCell(int(cells.front().size()) - 1) > kProseWords)
    dropColumn(int(cells.front().size()) - 1);
  std::erase_if(cells, [](const auto& row) {
    return std::all_of(row.begin(), row.end(), [](const auto& c) { return c.empty(); });
  });
  if (cells.empty()) return std::nullopt;
  const int kept = int(cells.front().size());
  if (kept < 2) return std::nullopt;
  // A column's cells line up on their left sides, their right sides or
  // their middles, so some x falls in all of them but a stray one (a
  // header wider than its column). Cells that stand apart are the gaps of
  // lines from unrelated places lining up: a window's search field, a
  // message's sender and time, the title of the message beside.
  for (int j = 0; j < kept; ++j) {
    std::vector<Box> spans;
    for (const auto& row : cells) {
      Box span;
      for (int i : row[j]) span = unite(span, words[i].box);
      if (!span.empty()) spans.push_back(span);
    }
    int most = 0;
    for (const Box& at : spans)
      for (int x : {at.left, at.right - 1})
        most = std::max<int>(most, std::count_if(spans.begin(), spans.end(), [&](const Box& b) {
                               return b.left <= x && b.right > x;
                             }));
    if (3 * most < 2 * int(spans.size())) return std::nullopt;
  }

  // Rows holding data in two cells or more; a cell of signs alone (a
  // logo read as ">" and "=") holds none, nor one of letters the engine is
  // unsure of (a toolbar's icons read as "ыы issu sd").
  int full = 0;
  for (const auto& row : cells) full += std::count_if(row.begin(), row.end(), holdsData) >= 2;
  if (full < 3) return std::nullopt;
  int prose = 0;
  for (int j = 0; j < kept; ++j) prose += wordsPerCell(j) > kProseWords;
  if (2 * prose >= kept) return std::nullopt;

  auto cellText = [&](const std::vector<int>& cell) { return wordsText(cell, words); };
  // Whether column `j` counts its filled cells off: 14, 15, 16... Small
  // grey line numbers are misread ("lo" for 16, "25" for 23) and a word
  // of the pane beside may join one: two in three read right will do.
  auto countsRows = [&](int j) {
    int filled = 0;
    std::map<long, int> starts;  // what the numbers say the first one was
    for (const auto& row : cells) {
      if (row[j].empty()) continue;
      if (row[j].size() <= 2) {
        std::set<long> seen;
        for (int i : row[j]) {
          const std::string& text = words[i].text;
          if (!text.empty() && text.size() <= 6 &&
              std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
            seen.insert(std::stol(text) - filled);
        }
        for (long start : seen) ++starts[start];
      }
      ++filled;
    }
    int counted = 0;
    for (const auto& [start, count] : starts) counted = std::max(counted, count);
    return counted >= 3 && 3 * counted >= 2 * filled;
  };
  // A listing's line numbers count its lines off and stand alone on its
  // blank lines, which a table's numbered rows never do: the code beside
  // them, and a pane of files left of them, are no table. (A spreadsheet's
  // row numbers do, with its columns beside them.)
  for (int j = std::max(0, kept - 2); j < kept; ++j) {
    if (!countsRows(j)) continue;
    const auto bare = std::count_if(cells.begin(), cells.end(), [&](const auto& row) {
      return !row[j].empty() &&
             std::all_of(row.begin() + j + 1, row.end(), [](const auto& c) { return c.empty(); });
    });
    if (bare >= 2) return std::nullopt;
  }
  int filledFirst = 0, labels = 0;
  for (const auto& row : cells) {
    if (row[0].empty()) continue;
    ++filledFirst;
    const std::string text = cellText(row[0]);
    labels += !text.empty() && text.back() == ':';
  }
  if (2 * labels >= filledFirst) return std::nullopt;
  // A till slip's items on a line each, a name, its count times its price
  // and the sum ("Дюбель 6х40   1 x 78.00   78.00"), line up as a table's
  // rows would, and so do its totals below; read as a table, the slip's
  // head and foot came out before its items. A column a third of whose
  // figures are counts times prices in money is a slip's (a size "3 x 2,5"
  // is no price).
  for (int j = 1; j < kept; ++j) {
    int filled = 0, items = 0;
    for (const auto& row : cells)
      if (!row[j].empty()) {
        ++filled;
        const std::string text = cellText(row[j]);
        items += countTimesPrice(text) && holdsMoney(text);
      }
    if (items >= 2 && 3 * items >= filled) return std::nullopt;
  }
  if (kept >= 3) {
    // Rows that fill only their first and last cells are label/value lines
    // (a receipt's totals, a form) that the other rows' gaps happen to cross.
    int ends = 0, rows = 0;
    for (const auto& row : cells) {
      const int filled = int(filledCells(row));
      if (filled < 2) continue;
      ++rows;
      ends += filled == 2 && !row.front().empty() && !row.back().empty();
    }
    if (3 * ends >= 2 * rows) return std::nullopt;
  }
  if (kept == 2) {
    // Two columns are a table only when one of them holds figures; two
    // columns of words are as often a form or a glossary. Numbers counting
    // the rows off in front (a listing's line numbers) are no figures.
    int figures = -1;
    for (int j = countsRows(0) ? 1 : 0; j < 2; ++j) {
      int filled = 0, numeric = 0;
      for (const auto& row : cells)
        if (!row[j].empty()) {
          ++filled;
          numeric += looksNumeric(cellText(row[j]));
        }
      if (filled > 0 && 2 * numeric >= filled) figures = j;
    }
    if (figures < 0) return std::nullopt;
    // A column of figures is filled in most rows; in half of them or
    // fewer, they are a list's badges (a mail client's folders, a few with
    // their unread counts).
    const auto counted = std::count_if(cells.begin(), cells.end(),
                                       [&](const auto& row) { return !row[figures].empty(); });
    if (2 * counted <= std::ssize(cells)) return std::nullopt;
    // A till slip sets an item's name on a line of its own and its count
    // times its price on the next ("2 x 89.90"), the sum in line with those
    // of the items that fit on one line: two such names make it a slip. In
    // a table a name without its figure (a figure missing, a group's
    // heading) is followed by another name. Whatever stands beside the
    // name does not count: a photo's speck read as a letter there.
    const int names = 1 - figures;
    int slipItems = 0;
    for (std::size_t r = 0; r + 1 < cells.size(); ++r)
      slipItems += !cells[r][names].empty() && countTimesPrice(cellText(cells[r + 1][names]));
    if (slipItems >= 2) return std::nullopt;
  }

  FoundTable table;
  table.cells = std::move(cells);
  joinWrappedRows(table, words, height);
  // Every row carrying on the one above is running text set in columns (a
  // newspaper's, narrow enough to hold few words a line): no table.
  if (table.cells.size() < 2) return std::nullopt;
  if (looksLikeChart(table, words)) return std::nullopt;
  for (const auto& row : table.cells)
    for (const auto& cell : row)
      for (int i : cell) table.box = unite(table.box, words[i].box);
  return table;
}

// Where a found table is two lists side by side that line up by chance (a
// settings window's side bar beside its pane, a form beside a panel about
// it, each set at its own line pitch): a column gap with rows on each side
// of it that have nothing on the other, and those standing between the
// other list's lines at its own pitch. Returns the x where the right-hand
// list starts. A table's rows fill both sides of its gaps, and a row filled
// on one side only (a group's heading, its sum) takes a row of its own: the
// other side leaves a row's gap there.
std::optional<int> listsSideBySide(const FoundTable& table, const std::vector<PageWord>& words) {
  const int columns = int(table.cells.front().size());
  const int rows = int(table.cells.size());
  for (int k = 1; k < columns; ++k) {
    // Each row's extent on either side of the gap, empty where it has none.
    std::vector<Box> sides[2];
    for (const auto& row : table.cells) {
      Box left, right;
      for (int j = 0; j < columns; ++j) {
        Box& side = j < k ? left : right;
        for (int i : row[j]) side = unite(side, words[i].box);
      }
      sides[0].push_back(left);
      sides[1].push_back(right);
    }
    int oneSided[2] = {0, 0}, between = 0, inGaps = 0;
    for (int s = 0; s < 2; ++s) {
      const std::vector<Box>& own = sides[s];
      const std::vector<Box>& other = sides[1 - s];
      std::vector<int> steps;
      int last = -1;
      for (int r = 0; r < rows; ++r) {
        if (other[r].empty()) continue;
        if (last >= 0) steps.push_back(other[r].top - other[last].top);
        last = r;
      }
      const int pitch = median(steps);
      for (int r = 0; r < rows; ++r) {
        if (own[r].empty() || !other[r].empty()) continue;
        ++oneSided[s];
        int above = r - 1, below = r + 1;
        while (above >= 0 && other[above].empty()) --above;
        while (below < rows && other[below].empty()) ++below;
        if (above < 0 || below >= rows) continue;
        const int step = other[below].top - other[above].top;
        (2 * step <= 3 * pitch ? between : inGaps) += 1;
      }
    }
    constexpr int kLeastRowsOnASide = 2, kLeastBetween = 3;
    if (oneSided[0] >= kLeastRowsOnASide && oneSided[1] >= kLeastRowsOnASide &&
        between >= kLeastBetween && between > 2 * inGaps) {
      int edge = table.box.right;
      for (int r = 0; r < rows; ++r)
        if (!sides[1][r].empty()) edge = std::min(edge, sides[1][r].left);
      return edge;
    }
  }
  return std::nullopt;
}

// Where a found table's column gap is the gutter between the page's own
// columns (a leaflet's text beside its list of specifications, a mail list
// beside the open message, a dashboard's card beside another): beyond the
// table, among the `page`'s rows (top to bottom), the gap stays white with
// lines on both sides of it, three or more a side, those on the right
// starting where the table's right-hand columns do, in words (the totals
// under a statement are figures), and lines running across the table's
// other gaps, before a line runs across the gutter itself. Returns the
// gutter's x. Beyond a table, lines run across all its gaps (a caption,
// the text after it) or keep to its columns (a table further on); a row of
// cards above it has gaps of its own.
std::optional<int> pageGutter(const FoundTable& table, const std::vector<PageWord>& words,
                              const std::vector<Row>& page, int height) {
  const int columns = int(table.cells.front().size());
  // Each column gap as the white between the columns on either side.
  std::vector<std::pair<int, int>> gaps;
  for (int k = 1; k < columns; ++k) {
    int from = table.box.left, to = table.box.right;
    for (const auto& row : table.cells)
      for (int j = 0; j < columns; ++j)
        for (int i : row[j]) {
          if (j < k) from = std::max(from, words[i].box.right);
          else to = std::min(to, words[i].box.left);
        }
    gaps.push_back({from, to});
  }
  auto inside = [&](const Row& row, int from, int to) {
    return std::any_of(row.words.begin(), row.words.end(), [&](int i) {
      return words[i].box.left < to && words[i].box.right > from;
    });
  };
  constexpr int kLeastLines = 3;
  for (std::size_t g = 0; g < gaps.size(); ++g) {
    const auto [from, to] = gaps[g];
    if (from >= to) continue;
    std::vector<int> others;  // the table's other gaps, by their middles
    for (std::size_t o = 0; o < gaps.size(); ++o)
      if (o != g) others.push_back((gaps[o].first + gaps[o].second) / 2);
    // The page's column left of the gutter may run wider than the table's
    // cells there: what stays white is the stretch before the right side.
    const int white = std::max(from, to - height);
    int left = 0, right = 0, across = 0;
    auto beyond = [&](const Row& row) {
      if (inside(row, white, to)) return false;
      left += words[row.words.front()].box.right <= white;
      const auto start = std::find_if(row.words.begin(), row.words.end(),
                                      [&](int i) { return words[i].box.left >= to; });
      right += start != row.words.end() && words[*start].box.left - to <= height &&
               !looksNumeric(wordsText({start, row.words.end()}, words));
      across += crosses(words, row, others);
      return true;
    };
    for (auto row = page.rbegin(); row != page.rend(); ++row)
      if (row->box.bottom <= table.box.top && !beyond(*row)) break;
    for (const Row& row : page)
      if (row.box.top >= table.box.bottom && !beyond(row)) break;
    if (left >= kLeastLines && right >= kLeastLines && across >= kLeastLines)
      return (white + to) / 2;
  }
  return std::nullopt;
}

// How the page's words are spaced: what makes a gap a column's.
struct Spacing {
  int height = 0;      // a typical word's
  int columnGap = 0;   // the narrowest gap between columns
  int fixedSpace = 0;  // a fixed width's word space, 0 in print
};

// Adds to `tables` the tables among the words of `lines` (visual rows of
// free words), and marks their words not free. A table run across one of
// `panes` (lines dividing a screen's panes) between only some of its
// columns is the panes' columns lining up: the tables are looked for on
// each side of the line instead, as they are on each side of two lists
// side by side or of the page's gutter. `page` holds the rows of the whole
// page when `lines` are some of them.
void findTables(const std::vector<PageWord>& words, std::vector<std::vector<int>> lines,
                std::vector<bool>& free, const std::vector<Box>& panes,
                const std::vector<Box>& fields, const Spacing& spacing,
                std::vector<FoundTable>& tables, const std::vector<Row>* page = nullptr) {
  std::vector<Row> rows;
  for (std::vector<int>& members : lines) {
    Row row;
    for (std::size_t k = 0; k < members.size(); ++k) {
      row.box = unite(row.box, words[members[k]].box);
      if (k == 0) {
        ++row.pieces;
        continue;
      }
      const Box& before = words[members[k - 1]].box;
      const Box& after = words[members[k]].box;
      if (after.left - before.right < spacing.columnGap) continue;
      if (std::optional<Box> fill = fillBetween(before, after, fields, spacing.height))
        row.fills.push_back(*fill);
      else
        ++row.pieces;
    }
    row.words = std::move(members);
    rows.push_back(std::move(row));
  }

  if (!page) page = &rows;
  const int n = int(rows.size());
  const int apart = spacing.height * 3;
  int r = 0;
  while (r < n) {
    if (rows[r].pieces < 2) {
      ++r;
      continue;
    }
    // A run of rows with column gaps; a single row without any (a wrapped
    // name, a group label) may stand between two that have them.
    int last = r;
    while (last + 1 < n && rows[last + 1].box.top - rows[last].box.bottom <= apart) {
      if (rows[last + 1].pieces >= 2) {
        ++last;
      } else if (last + 2 < n && rows[last + 2].pieces >= 2 &&
                 rows[last + 2].box.top - rows[last + 1].box.bottom <= apart) {
        last += 2;
      } else {
        break;
      }
    }
    auto table = tableOfRun(words, rows, r, last, spacing.height, spacing.columnGap,
                            spacing.fixedSpace);
    // No table here after all, but there may be one on each side.
    auto lookOnEachSide = [&](const std::vector<int>& left, const std::vector<int>& right) {
      findTables(words, visualRows(words, left), free, panes, fields, spacing, tables, page);
      findTables(words, visualRows(words, right), free, panes, fields, spacing, tables, page);
      table.reset();
    };
    // A faint line between some of its columns parts panes; between all of
    // them, it is a spreadsheet's grid.
    if (table) {
      std::set<int> crossing;  // where; a line crossed is drawn in pieces
      const Box* first = nullptr;
      for (const Box& pane : panes)
        if (pane.left > table->box.left && pane.right < table->box.right &&
            pane.top < table->box.bottom && pane.bottom > table->box.top) {
          crossing.insert(pane.left);
          if (!first || pane.left < first->left) first = &pane;
        }
      if (first && crossing.size() + 1 < table->cells.front().size()) {
        // Down as far as the line runs: rows mixing the panes' lines may
        // have broken the run of the table's rows off before its end.
        int bottom = first->bottom;
        for (const Box& pane : panes)
          if (std::abs(pane.left - first->left) <= 2) bottom = std::max(bottom, pane.bottom);
        int end = last;
        while (end + 1 < n && rows[end + 1].box.top < bottom) ++end;
        std::vector<int> left, right;
        for (int k = r; k <= end; ++k)
          for (int i : rows[k].words) {
            if (words[i].box.right <= first->left) left.push_back(i);
            else if (words[i].box.left >= first->right) right.push_back(i);
          }
        lookOnEachSide(left, right);
      }
    }
    if (table) {
      std::optional<int> edge = listsSideBySide(*table, words);
      if (!edge) edge = pageGutter(*table, words, *page, spacing.height);
      if (edge) {
        std::vector<int> left, right;
        for (int k = r; k <= last; ++k)
          for (int i : rows[k].words) (centreX(words[i].box) < *edge ? left : right).push_back(i);
        lookOnEachSide(left, right);
      }
    }
    if (table) {
      bool clash = false;  // rows already given to a table stay there
      for (const auto& row : table->cells)
        for (const auto& cell : row)
          for (int i : cell) clash = clash || !free[i];
      if (!clash) {
        for (const auto& row : table->cells)
          for (const auto& cell : row)
            for (int i : cell) free[i] = false;
        tables.push_back(std::move(*table));
      }
    }
    r = last + 1;
  }
}

// White gutters down the words `which` of `words`: stretches of x that no
// word stands in down a run of rows half the words' height or more, with
// words left and right of them in three of its rows or more, each a line a
// pixel wide down the middle of the widest such stretch, from the run's
// first row to its last. A screen's side bar and the pane beside it keep
// such a gutter between them when no line is drawn there.
std::vector<Box> whiteGuttersDown(const std::vector<PageWord>& words,
                                  const std::vector<int>& which, int columnGap) {
  std::vector<Box> gutters;
  if (which.empty() || columnGap <= 0) return gutters;
  Box span;
  for (int i : which) span = unite(span, words[i].box);
  const std::vector<std::vector<int>> rows = visualRows(words, which);
  std::vector<Box> boxes(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (int i : rows[r]) boxes[r] = unite(boxes[r], words[i].box);
  // Where no word of row `r` stands in x from `from` to `to`.
  auto clear = [&](std::size_t r, int from, int to) {
    return std::none_of(rows[r].begin(), rows[r].end(), [&](int i) {
      return words[i].box.left < to && words[i].box.right > from;
    });
  };
  // Candidates: the gaps between words in rows, a column gap wide or more.
  std::set<std::pair<int, int>> candidates;
  for (const std::vector<int>& row : rows) {
    std::vector<Box> sorted;
    for (int i : row) sorted.push_back(words[i].box);
    std::sort(sorted.begin(), sorted.end(), [](const Box& a, const Box& b) { return a.left < b.left; });
    for (std::size_t k = 1; k < sorted.size(); ++k)
      if (sorted[k].left - sorted[k - 1].right >= columnGap)
        candidates.insert({sorted[k - 1].right, sorted[k].left});
  }
  for (auto [from, to] : candidates) {
    // Down from each row the stretch is clear in, narrowed by the rows'
    // words to what they leave white.
    for (std::size_t first = 0; first < rows.size(); ++first) {
      if (!clear(first, from, to)) continue;
      int left = from, right = to, both = 0;
      std::size_t last = first;
      for (std::size_t r = first; r < rows.size(); ++r) {
        int l = left, rr = right;
        for (int i : rows[r]) {
          const Box& box = words[i].box;
          if (box.right <= (left + right) / 2) l = std::max(l, box.right);
          else if (box.left >= (left + right) / 2) rr = std::min(rr, box.left);
        }
        if (rr - l < columnGap || !clear(r, l, rr)) break;
        left = l, right = rr, last = r;
        const bool onLeft = boxes[r].left < left, onRight = boxes[r].right > right;
        both += onLeft && onRight;
      }
      const int top = boxes[first].top, bottom = boxes[last].bottom;
      if (2 * (bottom - top) < span.height() || both < 3) {
        // A run starting further down within this one ends no lower: on
        // from the row that ended it, so that a page of many rows and gaps
        // is passed once a gap.
        first = last;
        continue;
      }
      const int middle = (left + right) / 2;
      const bool known = std::any_of(gutters.begin(), gutters.end(), [&](const Box& gutter) {
        return gutter.left >= left && gutter.left < right;
      });
      if (!known) gutters.push_back({middle, top, middle + 1, bottom});
      break;
    }
  }
  return gutters;
}

// Of `dividers`, those that part the words `which` of `words` into a few
// wide panes, left to right; none when they do not. A divider (its pieces,
// broken where a selected row crosses it, joined) parts the page when it
// runs down half the words' height or more, and a third of the rows beside
// it or more hold words on one side of it only: each pane sets its lines at
// its own pitch, where a grid's lines have a row's cells on both sides.
// Three at the most, each pane a tenth of the words' width or more.
// `white` dividers are white gutters, no lines: each side must have rows
// of its own, those that part no panes are passed over, and of those too
// close together to part wide panes the ones with more rows of one side
// are kept.
std::vector<Box> panesDividers(const std::vector<PageWord>& words, const std::vector<int>& which,
                               const std::vector<Box>& dividers, bool white) {
  Box span;
  for (int i : which) span = unite(span, words[i].box);
  std::vector<Box> joined;
  for (const Box& piece : dividers) {
    auto same = std::find_if(joined.begin(), joined.end(),
                             [&](const Box& line) { return std::abs(line.left - piece.left) <= 2; });
    if (same == joined.end()) joined.push_back(piece);
    else *same = unite(*same, piece);
  }
  auto runsDown = [&](const Box& divider) {
    return 2 * divider.height() >= span.height() && divider.left > span.left &&
           divider.right < span.right;
  };
  // How many rows beside `divider` hold words on one side of it only, when
  // that makes it part panes; else -1.
  auto oneSidedRows = [&](const Box& divider) {
    std::vector<int> beside;
    for (int i : which) {
      const int middle = (words[i].box.top + words[i].box.bottom) / 2;
      if (middle >= divider.top && middle < divider.bottom) beside.push_back(i);
    }
    int leftOnly = 0, rightOnly = 0;
    const std::vector<std::vector<int>> rows = visualRows(words, beside);
    for (const std::vector<int>& row : rows) {
      const bool left = std::any_of(row.begin(), row.end(), [&](int i) {
        return words[i].box.right <= divider.left;
      });
      const bool right = std::any_of(row.begin(), row.end(), [&](int i) {
        return words[i].box.left >= divider.right;
      });
      leftOnly += left && !right;
      rightOnly += right && !left;
    }
    // No line is drawn down a white gutter: a table's column of figures
    // missing here and there leaves rows of names alone, but only a pane
    // beside sets rows of its own on both sides.
    const bool parts = 3 * (leftOnly + rightOnly) >= std::ssize(rows) &&
                       (!white || (leftOnly >= 2 && rightOnly >= 2));
    return parts ? leftOnly + rightOnly : -1;
  };
  auto wideEnough = [&](const std::vector<Box>& down) {
    int from = span.left;
    for (const Box& divider : down) {
      if (10 * (divider.left - from) < span.width()) return false;
      from = divider.right;
    }
    return 10 * (span.right - from) >= span.width();
  };
  auto byLeft = [](const Box& a, const Box& b) { return a.left < b.left; };
  // Drawn lines that part no panes are a grid's, and the grid is one table;
  // a white stretch that parts none is a table's own column gap.
  std::vector<std::pair<int, Box>> parting;
  for (const Box& divider : joined) {
    if (!runsDown(divider)) continue;
    if (const int rows = oneSidedRows(divider); rows >= 0) parting.push_back({rows, divider});
    else if (!white) return {};
  }
  std::vector<Box> down;
  if (!white) {
    for (const auto& [rows, divider] : parting) down.push_back(divider);
    std::sort(down.begin(), down.end(), byLeft);
    if (down.size() > 3 || !wideEnough(down)) return {};
    return down;
  }
  // A side bar's gutter, the gap of the table beside it next to it: the
  // side bar's rows stand on one side of both. The table's own rows cross
  // the gap, so the gutter with rows of one side more is the pane's edge.
  std::stable_sort(parting.begin(), parting.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [rows, divider] : parting) {
    std::vector<Box> more = down;
    more.push_back(divider);
    std::sort(more.begin(), more.end(), byLeft);
    if (more.size() <= 3 && wideEnough(more)) down = std::move(more);
  }
  return down;
}

// The words `which` of `words` in the panes that `down` (from
// panesDividers) part, left to right, the words above and below them (a
// title bar across the window) last.
std::vector<std::vector<int>> wordsInPanes(const std::vector<PageWord>& words,
                                           const std::vector<int>& which,
                                           const std::vector<Box>& down) {
  std::vector<std::vector<int>> panes(down.size() + 2);
  for (int i : which) {
    const Box& box = words[i].box;
    const int middle = (box.top + box.bottom) / 2;
    const bool beside = std::all_of(down.begin(), down.end(), [&](const Box& divider) {
      return middle >= divider.top && middle < divider.bottom;
    });
    if (!beside) {
      panes.back().push_back(i);
      continue;
    }
    const int centre = centreX(box);
    panes[std::count_if(down.begin(), down.end(),
                        [&](const Box& divider) { return divider.left <= centre; })]
        .push_back(i);
  }
  std::erase_if(panes, [](const std::vector<int>& pane) { return pane.empty(); });
  return panes;
}

}  // namespace

std::vector<FoundTable> borderlessTables(const std::vector<PageWord>& words,
                                         std::vector<bool>& free,
                                         const std::vector<Box>& panes,
                                         const std::vector<Box>& fields) {
  std::vector<FoundTable> tables;
  Spacing spacing;
  spacing.height = typicalWordHeight(words);
  if (spacing.height <= 0) return tables;
  std::vector<int> which;
  for (std::size_t i = 0; i < words.size(); ++i)
    if (free[i]) which.push_back(int(i));
  // A column gap is wider than a word space by far. In print a word space
  // is half a letter's width; in a terminal's fixed width it is a whole
  // one or more, as wide as a column gap in print, and its lines would
  // split at every word. Word spaces are the gaps narrower than two
  // letters.
  std::vector<int> advances;
  for (int i : which) {
    const int letters = int(codePointCount(words[i].text));
    if (letters >= 3) advances.push_back(words[i].box.width() / letters);
  }
  const int twoLetters = 2 * median(advances);
  std::vector<std::vector<int>> lines = visualRows(words, which);
  std::vector<int> spaces;
  for (const std::vector<int>& line : lines)
    for (std::size_t k = 1; k < line.size(); ++k) {
      const int gap = words[line[k]].box.left - words[line[k - 1]].box.right;
      if (gap > 0 && gap < twoLetters) spaces.push_back(gap);
    }
  const int wordSpace = median(spaces);
  spacing.columnGap = std::max(spacing.height * 6 / 5, 2 * wordSpace);
  // Between the boxes of words in print a space is narrower than a letter;
  // in a fixed width it is a letter and the letters' side bearings.
  spacing.fixedSpace = 2 * wordSpace >= twoLetters ? wordSpace : 0;
  // A window's panes side by side, a divider running down between them
  // (a dashboard's side bar, its table, an activity list beside), set
  // their lines at pitches of their own: rows mixing them broke the
  // table's run of rows off at the side bar's lines, and its head went
  // astray. Where few dividers part wide panes, each pane's words are
  // looked at alone; many faint lines close together are a spreadsheet's
  // grid, and are left to the table's own judgement.
  if (const std::vector<Box> down = panesDividers(words, which, panes, false); !down.empty()) {
    for (const std::vector<int>& pane : wordsInPanes(words, which, down))
      findTables(words, visualRows(words, pane), free, panes, fields, spacing, tables);
    return tables;
  }
  // Where no line is drawn, the white gutter beside a side bar parts panes
  // as well: no table runs across it (a side bar's items beside a form's
  // labels and fields). The panes are not looked at alone, though: a form's
  // grid of fields and an order's sums beside it are no tables either.
  std::vector<Box> dividers = panes;
  for (const Box& gutter :
       panesDividers(words, which, whiteGuttersDown(words, which, spacing.columnGap), true))
    dividers.push_back(gutter);
  findTables(words, std::move(lines), free, dividers, fields, spacing, tables);
  return tables;
}

}  // namespace folioscan
