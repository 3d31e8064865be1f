#include "recognition/table_grid.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <numeric>
#include <optional>

namespace folioscan {
namespace {

struct Joiner {  // union-find whose representative is the smallest member
  std::vector<int> parent;
  explicit Joiner(int n) : parent(n) { std::iota(parent.begin(), parent.end(), 0); }
  int find(int i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  }
  void join(int a, int b) {
    a = find(a);
    b = find(b);
    if (a != b) parent[std::max(a, b)] = std::min(a, b);
  }
};

// A rule position across the table: where it lies and the pieces that make
// it, as [from, to) spans along the other axis.
struct Position {
  int at = 0;
  std::vector<std::pair<int, int>> pieces;
};

// Values closer than `near` are one position (a double rule, or one rule
// broken where it crosses another).
std::vector<Position> positionsOf(std::vector<std::pair<int, std::pair<int, int>>> marks,
                                  int near) {
  std::sort(marks.begin(), marks.end());
  std::vector<Position> positions;
  std::vector<int> members;
  for (const auto& [at, piece] : marks) {
    if (positions.empty() || at - members.back() > near) {
      if (!positions.empty()) {
        positions.back().at =
            std::accumulate(members.begin(), members.end(), 0) / int(members.size());
      }
      positions.push_back({});
      members.clear();
    }
    members.push_back(at);
    if (piece.second > piece.first) positions.back().pieces.push_back(piece);
  }
  if (!positions.empty())
    positions.back().at =
        std::accumulate(members.begin(), members.end(), 0) / int(members.size());
  return positions;
}

// How much of [from, to) the pieces cover, as a share.
double coverage(const std::vector<std::pair<int, int>>& pieces, int from, int to) {
  if (to <= from) return 1;
  std::vector<std::pair<int, int>> sorted = pieces;
  std::sort(sorted.begin(), sorted.end());
  int covered = 0, reached = from;
  for (const auto& [a, b] : sorted) {
    const int start = std::max(a, reached), end = std::min(b, to);
    if (end > start) {
      covered += end - start;
      reached = end;
    }
  }
  return double(covered) / (to - from);
}

bool intersects(const Box& a, const Box& b, int reach) {
  return a.left - reach < b.right && b.left - reach < a.right &&
         a.top - reach < b.bottom && b.top - reach < a.bottom;
}

constexpr double kRuledThrough = 0.85;

bool startsCapitalised(const std::string& text) {
  if (text.empty()) return false;
  const unsigned char c = text[0];
  if (std::isdigit(c) || std::isupper(c)) return true;
  // Cyrillic capitals А..Я and Ё, as UTF-8.
  if (text.size() >= 2) {
    const unsigned char d = text[1];
    if (c == 0xD0 && ((d >= 0x90 && d <= 0xAF) || d == 0x81)) return true;
  }
  return false;
}

// One cluster of touching rules turned into a table, if it is one.
std::optional<FoundTable> gridOf(const std::vector<Box>& horizontal,
                                 const std::vector<Box>& vertical, int thickness,
                                 int wordHeight, const std::vector<PageWord>& words,
                                 std::vector<bool>& taken) {
  Box frame;
  for (const Box& box : horizontal) frame = unite(frame, box);
  for (const Box& box : vertical) frame = unite(frame, box);
  const int near = std::max(thickness * 2, wordHeight / 2);
  const int slack = thickness / 2 + 2;

  std::vector<std::pair<int, std::pair<int, int>>> ys = {
      {frame.top, {0, 0}}, {frame.bottom, {0, 0}}};
  for (const Box& box : horizontal)
    ys.push_back({(box.top + box.bottom) / 2, {box.left, box.right}});
  std::vector<std::pair<int, std::pair<int, int>>> xs = {
      {frame.left, {0, 0}}, {frame.right, {0, 0}}};
  for (const Box& box : vertical)
    xs.push_back({(box.left + box.right) / 2, {box.top, box.bottom}});
  std::vector<Position> rowRules = positionsOf(ys, near);
  std::vector<Position> columnRules = positionsOf(xs, near);
  if (rowRules.size() < 2) return std::nullopt;
  const int bands = int(rowRules.size()) - 1;

  // A vertical rule divides a band only when it runs its whole height: the
  // strokes of charts and of shaded headers do not.
  auto divides = [&](const Position& rule, int band) {
    return coverage(rule.pieces, rowRules[band].at + slack,
                    rowRules[band + 1].at - slack) >= kRuledThrough;
  };
  std::vector<Position> kept = {columnRules.front()};
  for (std::size_t j = 1; j + 1 < columnRules.size(); ++j) {
    bool used = false;
    for (int band = 0; band < bands && !used; ++band)
      used = divides(columnRules[j], band);
    if (used) kept.push_back(columnRules[j]);
  }
  kept.push_back(columnRules.back());
  columnRules = std::move(kept);
  const int columns = int(columnRules.size()) - 1;
  if (columns < 2) return std::nullopt;

  // The words inside the frame, by band.
  std::vector<std::vector<int>> bandWords(bands);
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (taken[i]) continue;
    const Box& box = words[i].box;
    const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    if (cx <= frame.left || cx >= frame.right || cy <= frame.top || cy >= frame.bottom)
      continue;
    for (int band = 0; band < bands; ++band)
      if (cy < rowRules[band + 1].at) {
        bandWords[band].push_back(int(i));
        break;
      }
  }
  auto columnOf = [&](int x) {
    for (int j = 0; j < columns; ++j)
      if (x < columnRules[j + 1].at) return j;
    return columns - 1;
  };

  // Rows: each band, split where its cells agree that a new row starts.
  struct RowSpan {
    int band, top, bottom;
  };
  std::vector<RowSpan> rows;
  for (int band = 0; band < bands; ++band) {
    const int top = rowRules[band].at, bottom = rowRules[band + 1].at;
    std::vector<std::vector<int>> lines = visualRows(words, bandWords[band]);
    // Cells of this band: runs of columns with no rule between them.
    std::vector<int> cellOfColumn(columns, 0);
    for (int j = 1; j < columns; ++j)
      cellOfColumn[j] = cellOfColumn[j - 1] + (divides(columnRules[j], band) ? 1 : 0);
    const int cells = cellOfColumn.back() + 1;
    // linesIn[c][l]: cell c has words on line l.
    std::vector<std::vector<bool>> linesIn(cells, std::vector<bool>(lines.size()));
    std::vector<Box> lineBoxes(lines.size());
    // How many cells go on, on each line, with a word in lower case: a
    // header wrapped in every cell, not a new row.
    std::vector<int> goingOn(lines.size(), 0), present(lines.size(), 0);
    for (std::size_t l = 0; l < lines.size(); ++l)
      for (int i : lines[l]) {  // left to right: a cell's first word comes first
        lineBoxes[l] = unite(lineBoxes[l], words[i].box);
        const Box& box = words[i].box;
        const int c = cellOfColumn[columnOf((box.left + box.right) / 2)];
        if (linesIn[c][l]) continue;
        linesIn[c][l] = true;
        ++present[l];
        goingOn[l] += startsLowerCase(words[i].text);
      }
    std::vector<bool> filled(cells, false);
    int filledCount = 0;
    for (int c = 0; c < cells; ++c) {
      filled[c] = std::count(linesIn[c].begin(), linesIn[c].end(), true) > 0;
      filledCount += filled[c];
    }
    // The first word of the first column on each line: a name that wraps
    // goes on in lower case, a new row's name starts in capitals or digits.
    std::vector<bool> startsRow(lines.size(), false), runsOn(lines.size(), false);
    for (std::size_t l = 0; l < lines.size(); ++l)
      for (int i : lines[l]) {
        const Box& box = words[i].box;
        if (cellOfColumn[columnOf((box.left + box.right) / 2)] != 0) continue;
        startsRow[l] = startsCapitalised(words[i].text);
        runsOn[l] = startsLowerCase(words[i].text);
        break;
      }
    int from = top;
    for (std::size_t l = 0; l + 1 < lines.size(); ++l) {
      bool everyBoth = filledCount >= 2, everyNext = filledCount >= 2;
      for (int c = 0; c < cells; ++c) {
        if (!filled[c]) continue;
        everyBoth = everyBoth && linesIn[c][l] && linesIn[c][l + 1];
        everyNext = everyNext && linesIn[c][l + 1];
      }
      const bool wrapped = 2 * goingOn[l + 1] >= present[l + 1];
      everyBoth = everyBoth && !runsOn[l + 1] && !wrapped;
      const bool namedRow =
          everyNext && filled[0] && linesIn[0][l] && startsRow[l + 1] && !wrapped;
      const int gap = lineBoxes[l + 1].top - lineBoxes[l].bottom;
      if (everyBoth || namedRow || gap >= wordHeight * 4 / 5) {
        const int cut = (lineBoxes[l].bottom + lineBoxes[l + 1].top) / 2;
        rows.push_back({band, from, cut});
        from = cut;
      }
    }
    rows.push_back({band, from, bottom});
  }

  // Each word's own position first; merged cells are joined from those.
  const int count = int(rows.size());
  std::vector<std::vector<int>> raw(count * columns);
  std::vector<Box> rawBox(count * columns);
  for (int band = 0; band < bands; ++band)
    for (int i : bandWords[band]) {
      const Box& box = words[i].box;
      const int cy = (box.top + box.bottom) / 2;
      int r = 0;
      while (r + 1 < count && cy >= rows[r].bottom) ++r;
      const int at = r * columns + columnOf((box.left + box.right) / 2);
      raw[at].push_back(i);
      rawBox[at] = unite(rawBox[at], box);
    }

  // Merged cells: positions joined where no rule parts them. Down a column
  // that has no rules of its own (row names beside ruled figures), two
  // positions are one cell only when one is empty or the text runs on.
  // Where a column is ruled between most bands, a missing rule is a cell
  // drawn over two bands on purpose; where it is ruled between few (names
  // beside ruled figures), it says nothing.
  std::vector<bool> mostlyRuled(columns, false);
  for (int j = 0; j < columns && bands > 2; ++j) {
    int ruled = 0;
    for (int band = 1; band < bands; ++band)
      ruled += coverage(rowRules[band].pieces, columnRules[j].at + slack,
                        columnRules[j + 1].at - slack) >= kRuledThrough;
    mostlyRuled[j] = 2 * ruled >= bands - 1;
  }
  Joiner merged(count * columns);
  for (int r = 0; r < count; ++r) {
    for (int j = 0; j + 1 < columns; ++j)
      if (!divides(columnRules[j + 1], rows[r].band))
        merged.join(r * columns + j, r * columns + j + 1);
    if (r + 1 < count && rows[r + 1].band != rows[r].band) {
      const Position& rule = rowRules[rows[r].band + 1];
      for (int j = 0; j < columns; ++j) {
        if (coverage(rule.pieces, columnRules[j].at + slack,
                     columnRules[j + 1].at - slack) >= kRuledThrough)
          continue;
        const int above = r * columns + j, below = above + columns;
        const bool runsOn =
            raw[above].empty() || raw[below].empty() ||
            (rawBox[below].top - rawBox[above].bottom < wordHeight / 2 &&
             (mostlyRuled[j] || startsLowerCase(words[raw[below].front()].text)));
        if (runsOn) merged.join(above, below);
      }
    }
  }

  FoundTable table;
  table.cells.assign(count, std::vector<std::vector<int>>(columns));
  for (int at = 0; at < count * columns; ++at) {
    const int root = merged.find(at);
    std::vector<int>& cell = table.cells[root / columns][root % columns];
    cell.insert(cell.end(), raw[at].begin(), raw[at].end());
  }

  // A row that is one cell across the whole table at its top or bottom is a
  // title or a note, not data.
  auto spansAll = [&](int r) {
    for (int j = 0; j < columns; ++j)
      if (merged.find(r * columns + j) != merged.find(r * columns)) return false;
    return !table.cells[r][0].empty();
  };
  int first = 0, last = count;
  while (first < last && spansAll(first)) ++first;
  while (last > first && spansAll(last - 1)) --last;
  if (last - first < 1) return std::nullopt;
  // Only the top-left position of a merged cell holds words, so a cut row
  // whose cell reached into the kept rows takes its words along; those
  // words stay text.
  table.cells = {table.cells.begin() + first, table.cells.begin() + last};
  table.box = {frame.left, rows[first].top, frame.right, rows[last - 1].bottom};

  // A double rule that was not merged leaves a narrow column with nothing in it.
  for (int j = columns - 1; j >= 0; --j) {
    bool empty = true;
    for (const auto& row : table.cells) empty = empty && row[j].empty();
    const int width = columnRules[j + 1].at - columnRules[j].at;
    if (empty && width < std::max(wordHeight, thickness * 3))
      for (auto& row : table.cells) row.erase(row.begin() + j);
  }
  if (table.cells.front().size() < 2) return std::nullopt;
  if (table.cells.size() < 2 || looksLikeChart(table, words)) return std::nullopt;

  // Running text in a frame with a divider is a layout, not a table.
  std::vector<int> perLine;
  for (const auto& row : table.cells)
    for (const auto& cell : row)
      for (const auto& line : visualRows(words, cell)) perLine.push_back(int(line.size()));
  if (!perLine.empty()) {
    std::nth_element(perLine.begin(), perLine.begin() + perLine.size() / 2, perLine.end());
    if (perLine[perLine.size() / 2] > 6) return std::nullopt;
  }
  for (const auto& row : table.cells)
    for (const auto& cell : row)
      for (int i : cell) taken[i] = true;
  return table;
}

}  // namespace

std::vector<RuleGroup> touchingRules(const std::vector<Box>& horizontal,
                                     const std::vector<Box>& vertical, int reach) {
  std::vector<Box> rules = horizontal;
  rules.insert(rules.end(), vertical.begin(), vertical.end());
  const int n = int(rules.size());
  Joiner touching(n);
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b)
      if (intersects(rules[a], rules[b], reach)) touching.join(a, b);
  std::vector<RuleGroup> groups;
  for (int root = 0; root < n; ++root) {
    if (touching.find(root) != root) continue;
    RuleGroup& group = groups.emplace_back();
    for (int i = 0; i < n; ++i)
      if (touching.find(i) == root)
        (i < int(horizontal.size()) ? group.horizontal : group.vertical).push_back(rules[i]);
  }
  return groups;
}

std::vector<FoundTable> ruledTables(const std::vector<Box>& horizontal,
                                    const std::vector<Box>& vertical,
                                    int thickness,
                                    const std::vector<PageWord>& words) {
  const int wordHeight = std::max(typicalWordHeight(words), thickness * 3);
  std::vector<bool> taken(words.size(), false);
  std::vector<FoundTable> tables;
  for (const RuleGroup& group : touchingRules(horizontal, vertical, thickness + 3)) {
    if (group.horizontal.empty() || group.vertical.empty()) continue;
    if (auto table = gridOf(group.horizontal, group.vertical, thickness, wordHeight, words, taken))
      tables.push_back(std::move(*table));
  }
  return tables;
}

}  // namespace folioscan
