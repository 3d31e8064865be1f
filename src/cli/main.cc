// folioscan IMAGE [--json|--text|--md] | folioscan --selftest

#include <cstdlib>
#include <optional>
#include <string>

#include "cli/process.h"
#include "engine_check/engine_check.h"
#include "recognition/engine.h"
#include "recognition/page_task.h"

namespace folioscan {

constexpr int kWriteFailedStatus = 4;

namespace {

int usage() {
  errRaw("usage: folioscan IMAGE [--json|--text|--md] | folioscan --selftest\n");
  return 2;
}

// The diagnosis already indents its own later lines by three spaces, so starting it on a new line
// with the same indent keeps the whole block aligned.
int selfTest() {
  if (std::optional<std::string> diagnosis = engineAutopsy()) {
    err("SELFTEST: ПРОВАЛ\n   " + *diagnosis);
    return 5;
  }
  writeLine("SELFTEST: ОК — контрольная строка распознана, движок жив.");
  return 0;
}

int run(int argc, char** argv) {
  initProcessValues(argc, argv);
  if (args.size() < 2) return usage();
  if (args[1] == "--selftest") return selfTest();
  path = args[1];
  mode = args.size() >= 3 ? args[2] : "--md";
  int pagesInFile = 1;
  std::optional<Bitmap> page = loadImage(path, &pagesInFile);
  if (!page) {
    err("load fail: " + path);
    return 1;
  }
  // One page is read a run; the others are not to vanish unnoticed.
  if (pagesInFile > 1)
    err("⚠ Страниц в файле: " + std::to_string(pagesInFile) +
        "; распознана только первая: " + path);
  exitCode = 0;
  startPageTask(std::move(*page));
  sem.acquire();
  return exitCode;
}

}  // namespace
}  // namespace folioscan

int main(int argc, char** argv) {
  int status = folioscan::run(argc, argv);
  // The results were taken for written when the status was chosen; a disk
  // that filled up or a closed stdout lost them, and a caller must not read
  // the empty file left behind as a page without text.
  if (std::optional<std::string> why = folioscan::flushOut()) {
    folioscan::err("write fail: stdout: " + *why);
    status = folioscan::kWriteFailedStatus;
  }
  std::exit(status);
}
