#include "engine_check/failure_report.h"

#include <cstdlib>

#include "cli/process.h"

namespace folioscan {
namespace {

// The exit status that means the engine does not work, and nothing else.
constexpr int kEngineFailedStatus = 3;

// Each prefix ends in the diagnosis's own separator, so that the file line,
// every line of the diagnosis and the closing line stand under one another.
constexpr char kHeadline[] =
    "⛔ ДВИЖОК РАСПОЗНАВАНИЯ НЕ РАБОТАЕТ — это НЕ пустая страница.\n   файл: ";
constexpr char kBeforeDiagnosis[] = "\n   ";
constexpr char kClosing[] =
    "\n   Текст НЕ извлечен. Считать материал пустым запрещено.";

}  // namespace

std::string failureReport(const std::string& engine, const std::string& page) {
  return kHeadline + page + kBeforeDiagnosis + engine + kClosing;
}

void die(const std::string& engine, const std::string& page) {
  // One write, so the report reaches stderr whole even though we exit next.
  errRaw(failureReport(engine, page) + "\n");
  // exit, not _exit: results already written to stdout must still reach it.
  std::exit(kEngineFailedStatus);
}

}  // namespace folioscan
