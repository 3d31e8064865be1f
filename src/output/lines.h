#ifndef FOLIOSCAN_OUTPUT_LINES_H_
#define FOLIOSCAN_OUTPUT_LINES_H_

#include <string>
#include <vector>

namespace folioscan {

// The warning that goes with every line result; ends in its own line feed.
extern const char kDegradedWarning[];

// The line result as the bytes stdout receives for `mode`: "--json" gives the
// degraded JSON document on one line, anything else the bare lines.
std::string lineDocument(const std::vector<std::string>& lines,
                         const std::string& mode);

// Writes lineDocument(...) for the process-wide mode to stdout, then the
// warning to stderr.
void emitLines(const std::vector<std::string>& lines);

}  // namespace folioscan

#endif  // FOLIOSCAN_OUTPUT_LINES_H_
