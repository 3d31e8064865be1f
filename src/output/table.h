#ifndef FOLIOSCAN_OUTPUT_TABLE_H_
#define FOLIOSCAN_OUTPUT_TABLE_H_

#include <string>

#include "recognition/document.h"

namespace folioscan {

// The cell's text on one line: paragraphs joined with a space, line feeds
// turned into spaces, ends trimmed. Never holds a line feed, so a
// tab-separated row of cells stays on one line.
std::string cellText(const Cell& cell);

// A Markdown pipe table (first row as header, short rows padded, "|" escaped),
// lines joined by line feeds with none after the last; empty when the table
// has no row or no cell.
std::string tableToMarkdown(const Table& table);

}  // namespace folioscan

#endif  // FOLIOSCAN_OUTPUT_TABLE_H_
