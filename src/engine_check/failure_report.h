#ifndef FOLIOSCAN_ENGINE_CHECK_FAILURE_REPORT_H_
#define FOLIOSCAN_ENGINE_CHECK_FAILURE_REPORT_H_

#include <string>

namespace folioscan {

// The whole engine failure report for the image `page`, without the final
// line feed: headline, file, the diagnosis `engine`, and the closing line.
std::string failureReport(const std::string& engine, const std::string& page);

// Writes failureReport(...) and a line feed to stderr in one write and ends
// the process with status 3 (stdout is flushed, nothing else runs).
[[noreturn]] void die(const std::string& engine, const std::string& page);

}  // namespace folioscan

#endif  // FOLIOSCAN_ENGINE_CHECK_FAILURE_REPORT_H_
