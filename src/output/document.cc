#include "output/document.h"

#include <cstddef>

#include "cli/process.h"
#include "output/json_escape.h"
#include "output/table.h"
#include "output/text.h"

namespace folioscan {
namespace {

enum class StructuredFormat { kMarkdown, kPlainText, kJson };

// The only place the mode string is compared. "--md" is never looked for:
// anything that is not exactly "--text" or "--json", a typo or "--JSON"
// included, gets Markdown without complaint.
StructuredFormat structuredFormat(const std::string& mode) {
  if (mode == "--text") return StructuredFormat::kPlainText;
  if (mode == "--json") return StructuredFormat::kJson;
  return StructuredFormat::kMarkdown;
}

std::string markdownDocument(const std::vector<std::string>& paragraphs,
                             const std::vector<Table>& tables) {
  std::string out;
  for (const std::string& paragraph : paragraphs) {
    // Blankness only decides whether the paragraph shows; what shows is
    // untrimmed.
    if (isBlank(paragraph)) continue;
    out += paragraph;
    out += '\n';
  }
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const std::string rendered = tableToMarkdown(tables[i]);
    // An empty table still uses up its number, so a heading's number always
    // matches the table's place on the page and in the JSON document.
    if (rendered.empty()) continue;
    out += "\n<!-- таблица " + std::to_string(i + 1) + ": " +
           std::to_string(tables[i].rows.size()) + " строк -->\n";
    out += rendered;
    out += '\n';
  }
  return out;
}

// Tab-separated rows, unpadded and unquoted: a consumer splitting on tabs
// sees the cells the engine found, nothing more.
std::string plainTextDocument(const std::vector<std::string>& paragraphs,
                              const std::vector<Table>& tables) {
  std::string out;
  for (const std::string& paragraph : paragraphs) {
    out += paragraph;
    out += '\n';
  }
  for (const Table& table : tables) {
    for (const std::vector<Cell>& row : table.rows) {
      for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0) out += '\t';
        out += cellText(row[i]);
      }
      out += '\n';
    }
  }
  return out;
}

std::string jsonString(const std::string& text) {
  return "\"" + jsonEscape(text) + "\"";
}

// Built whole and written as one line, so a reader can take the first line
// of stdout as the entire document.
std::string jsonDocument(const std::vector<std::string>& paragraphs,
                         const std::vector<Table>& tables) {
  std::string out = "{\"paragraphs\":[";
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    if (i > 0) out += ',';
    out += jsonString(paragraphs[i]);
  }
  out += "],\"tables\":[";
  for (std::size_t t = 0; t < tables.size(); ++t) {
    if (t > 0) out += ',';
    out += "{\"rows\":[";
    const std::vector<std::vector<Cell>>& rows = tables[t].rows;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (r > 0) out += ',';
      out += '[';
      for (std::size_t c = 0; c < rows[r].size(); ++c) {
        if (c > 0) out += ',';
        out += jsonString(cellText(rows[r][c]));
      }
      out += ']';
    }
    out += "]}";
  }
  out += "],\"table_count\":" + std::to_string(tables.size()) + "}\n";
  return out;
}

}  // namespace

std::string structuredDocument(const std::vector<std::string>& paragraphs,
                               const std::vector<Table>& tables,
                               const std::string& mode) {
  switch (structuredFormat(mode)) {
    case StructuredFormat::kPlainText:
      return plainTextDocument(paragraphs, tables);
    case StructuredFormat::kJson:
      return jsonDocument(paragraphs, tables);
    case StructuredFormat::kMarkdown:
      break;
  }
  return markdownDocument(paragraphs, tables);
}

void emit(const std::vector<std::string>& paragraphs,
          const std::vector<Table>& tables) {
  writeOut(structuredDocument(paragraphs, tables, mode));
}

}  // namespace folioscan
