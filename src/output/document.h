#ifndef FOLIOSCAN_OUTPUT_DOCUMENT_H_
#define FOLIOSCAN_OUTPUT_DOCUMENT_H_

#include <string>
#include <vector>

#include "recognition/document.h"

namespace folioscan {

// The structured result as the bytes stdout receives for `mode`: "--text"
// gives plain text, "--json" one JSON line, anything else Markdown. Every
// line ends in a line feed; Markdown or plain text may be empty.
std::string structuredDocument(const std::vector<std::string>& paragraphs,
                               const std::vector<Table>& tables,
                               const std::string& mode);

// Writes structuredDocument(...) for the process-wide mode to stdout.
void emit(const std::vector<std::string>& paragraphs,
          const std::vector<Table>& tables);

}  // namespace folioscan

#endif  // FOLIOSCAN_OUTPUT_DOCUMENT_H_
