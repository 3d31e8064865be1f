#ifndef FOLIOSCAN_TESTS_RUN_TOOL_H_
#define FOLIOSCAN_TESTS_RUN_TOOL_H_

// Runs the built folioscan binary as a user would and keeps what it wrote.

#include <map>
#include <string>
#include <vector>

namespace folioscan::testing {

struct ToolRun {
  int status = -1;  // exit status; 128 + signal when killed by one
  std::string out;
  std::string err;
};

// bin/folioscan with `arguments`, stdin closed. `environment` entries are
// set on top of the test's own environment (an empty value unsets). With a
// `stdoutFile` stdout goes there, opened for writing, and `out` stays empty.
ToolRun runTool(const std::vector<std::string>& arguments,
                const std::map<std::string, std::string>& environment = {},
                const std::string& stdoutFile = "");

// A fixture image under tests/testdata.
std::string testdata(const std::string& name);

}  // namespace folioscan::testing

#endif  // FOLIOSCAN_TESTS_RUN_TOOL_H_
