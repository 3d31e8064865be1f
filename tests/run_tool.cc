/*
 * Forks and execs the binary under test, gathers its two output streams through pipes, and reaps
 * it only after both reach end of file. One poll loop drains both pipes, so a child filling one
 * cannot stall while the parent waits on the other.
 */
#include "run_tool.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace folioscan::testing {

std::string testdata(const std::string& name) {
  return std::string(FOLIOSCAN_TESTDATA) + "/" + name;
}

ToolRun runTool(const std::vector<std::string>& arguments,
                const std::map<std::string, std::string>& environment,
                const std::string& stdoutFile) {
  int out[2], err[2];
  // Close-on-exec leaves the new program only the dup2 copies, which do not inherit the flag.
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe");
  pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork");
  if (child == 0) {
    int devnull = open("/dev/null", O_RDONLY);
    dup2(devnull, 0);
    int sink = stdoutFile.empty() ? out[1] : open(stdoutFile.c_str(), O_WRONLY);
    if (sink < 0) _exit(126);
    dup2(sink, 1);
    dup2(err[1], 2);
    for (const auto& [name, value] : environment) {
      if (value.empty()) unsetenv(name.c_str());
      else setenv(name.c_str(), value.c_str(), 1);
    }
    std::vector<char*> argv;
    std::string binary = FOLIOSCAN_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> copies = arguments;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    // Reached only if execv fails; _exit skips the exit handlers and stdio buffers inherited from
    // the test process.
    _exit(127);
  }
  // While the parent holds a write end, read never reports end of file and the loop below cannot
  // finish.
  close(out[1]);
  close(err[1]);
  ToolRun run;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* sinks[2] = {&run.out, &run.err};
  int open_fds = 2;
  while (open_fds > 0) {
    if (poll(fds, 2, -1) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[8192];
      ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, std::size_t(n));
      } else {
        close(fds[i].fd);
        // poll ignores negative descriptors, so the other stream continues alone.
        fds[i].fd = -1;
        --open_fds;
      }
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Killed by signal 9 gives 137.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

}  // namespace folioscan::testing
