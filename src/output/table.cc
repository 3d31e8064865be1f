#include "output/table.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "output/text.h"

namespace folioscan {
namespace {

// CR LF is one line break, so it becomes one space rather than a space and a
// carriage return left standing inside the cell.
std::string lineBreaksToSpaces(std::string_view transcript) {
  std::string out;
  out.reserve(transcript.size());
  for (std::size_t i = 0; i < transcript.size(); ++i) {
    const char c = transcript[i];
    if (c == '\r' && i + 1 < transcript.size() && transcript[i + 1] == '\n') {
      out += ' ';
      ++i;
    } else if (c == '\n') {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

// Only the bar is escaped: it is the one character that would split the cell.
// A backslash already before it stays, so "\|" in a cell shows as "\\|".
std::string markdownCellText(const Cell& cell) {
  std::string out;
  for (char c : cellText(cell)) {
    if (c == '|') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

std::string cellText(const Cell& cell) {
  std::string joined;
  const std::vector<Text>& paragraphs = cell.content.paragraphs;
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    if (i > 0) joined += ' ';
    joined += lineBreaksToSpaces(paragraphs[i].transcript);
  }
  return std::string(trimWhiteSpace(joined));
}

std::string tableToMarkdown(const Table& table) {
  std::size_t columns = 0;
  for (const std::vector<Cell>& row : table.rows) {
    columns = std::max(columns, row.size());
  }
  if (columns == 0) return {};

  auto line = [columns](const std::vector<Cell>& row) {
    std::string out = "|";
    for (std::size_t i = 0; i < columns; ++i) {
      out += ' ';
      if (i < row.size()) out += markdownCellText(row[i]);
      out += " |";
    }
    return out;
  };

  std::string out = line(table.rows.front());
  out += "\n|";
  for (std::size_t i = 0; i < columns; ++i) out += " --- |";
  for (std::size_t r = 1; r < table.rows.size(); ++r) {
    out += '\n';
    out += line(table.rows[r]);
  }
  return out;
}

}  // namespace folioscan
