#include "output/lines.h"

#include <cstddef>

#include "cli/process.h"
#include "output/json_escape.h"

namespace folioscan {

// Ends in its own line feed and is written raw, never through err(), which
// would add a second one.
const char kDegradedWarning[] =
    "⚠ Структурный проход дал пусто, текст взят строковым резервом "
    "(VNRecognizeTextRequest). Таблицы в этом выводе не размечены.\n";

namespace {

enum class LineFormat { kLines, kJson };

// The only place the mode string is compared. Markdown and plain text have
// no structure left to show here, so only "--json", exactly, differs.
LineFormat lineFormat(const std::string& mode) {
  return mode == "--json" ? LineFormat::kJson : LineFormat::kLines;
}

// The structured document's first three members, empty tables included, so a
// consumer reads both documents alike; "degraded" is what tells them apart.
std::string degradedJsonDocument(const std::vector<std::string>& lines) {
  std::string out = "{\"paragraphs\":[";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += ',';
    out += '"';
    out += jsonEscape(lines[i]);
    out += '"';
  }
  out +=
      "],\"tables\":[],\"table_count\":0,"
      "\"degraded\":\"строковый резерв: структуры таблиц нет\"}\n";
  return out;
}

std::string plainLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) {
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace

std::string lineDocument(const std::vector<std::string>& lines,
                         const std::string& mode) {
  switch (lineFormat(mode)) {
    case LineFormat::kJson:
      return degradedJsonDocument(lines);
    case LineFormat::kLines:
      break;
  }
  return plainLines(lines);
}

void emitLines(const std::vector<std::string>& lines) {
  writeOut(lineDocument(lines, mode));
  // Not flushed first: results and diagnostics are separate streams, so when
  // both go to one pipe the warning may land before the lines.
  errRaw(kDegradedWarning);
}

}  // namespace folioscan
