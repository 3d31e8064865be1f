#include "cli/process.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace folioscan {

std::vector<std::string> LANGS;
std::string CONTROL_TEXT;
std::vector<std::string> args;
std::string path;
std::string mode;
std::counting_semaphore<> sem{0};
std::int32_t exitCode = 0;

namespace {
int stdoutErrno = 0;  // why the first write to stdout failed; 0 while none has

void noteStdoutFailure() {
  if (stdoutErrno == 0) stdoutErrno = errno != 0 ? errno : EIO;
}
}  // namespace

void initProcessValues(int argc, char** argv) {
  LANGS = {"ru-RU", "en-US"};
  CONTROL_TEXT = "HELLO WORLD 12345";
  args.assign(argv, argv + argc);
}

void errRaw(const std::string& text) {
  // One write, so a message reaches stderr whole even when the process ends
  // right after it. A pipe may still take it in pieces; keep going then.
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(STDERR_FILENO, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // stderr closed or full: nowhere left to say it
    data += n;
    left -= static_cast<std::size_t>(n);
  }
}

void err(const std::string& text) { errRaw(text + "\n"); }

void writeOut(const std::string& text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
    noteStdoutFailure();
}

void writeLine(const std::string& text) { writeOut(text + "\n"); }

std::optional<std::string> flushOut() {
  errno = 0;
  if (std::fflush(stdout) != 0) noteStdoutFailure();
  if (stdoutErrno == 0 && std::ferror(stdout)) stdoutErrno = EIO;
  if (stdoutErrno == 0) return std::nullopt;
  return std::string(std::strerror(stdoutErrno));
}

}  // namespace folioscan
