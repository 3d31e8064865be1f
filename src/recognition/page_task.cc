/*
 * Takes one page image down a ladder of passes: the structured pass, then the line pass if that
 * gave neither text nor tables, then an engine check before the page may be called empty. A step
 * that yields something writes it and returns, so later steps see only what earlier ones left
 * unread. LANGS, path and sem are shared with the rest of the program, so LANGS and path must be
 * set before startPageTask and stay unchanged until sem is signalled.
 */
#include "recognition/page_task.h"

#include <exception>
#include <thread>

#include "cli/process.h"
#include "engine_check/engine_check.h"
#include "engine_check/failure_report.h"
#include "output/document.h"
#include "output/lines.h"
#include "output/text.h"
#include "recognition/engine.h"

namespace folioscan {
namespace {

// Blankness is judged on all strings joined, so one non-blank string is enough and an empty list
// has no text.
bool hasText(const std::vector<std::string>& strings) {
  std::string joined;
  for (const std::string& s : strings) joined += s;
  return !isBlank(joined);
}

}  // namespace

PagePasses realPagePasses() {
  return {[](const Bitmap& page, const std::vector<std::string>& langs) {
            return recognizeDocument(page, langs);
          },
          [](const Bitmap& page, const std::vector<std::string>& langs) {
            return legacyLines(page, langs);
          },
          [] { return engineAutopsy(); }};
}

void recognizePage(const Bitmap& page, const PagePasses& passes) {
  std::vector<std::string> paragraphs;
  std::vector<Table> tables;
  std::optional<std::string> passNote;
  try {
    std::vector<DocumentObservation> observations =
        passes.recognizeDocument(page, LANGS);
    if (observations.empty()) {
      passNote = "RecognizeDocumentsRequest не вернул DocumentObservation";
    } else {
      // A reference into `observations`, which dies with the try block; paragraphs and tables are
      // therefore copied out here.
      const Container& document = observations.front().document;
      for (const Text& paragraph : document.paragraphs)
        paragraphs.push_back(paragraph.transcript);
      tables = document.tables;
    }
  } catch (const std::exception& e) {
    passNote = "RecognizeDocumentsRequest: " + std::string(e.what());
  }

  // A table counts even when all its cells are empty; blank paragraphs don't.
  if (hasText(paragraphs) || !tables.empty()) {
    emit(paragraphs, tables);
    return;
  }
  // Unset when an observation came back but held only blanks: that falls through silently.
  if (passNote) err("структурный проход: " + *passNote);

  std::vector<std::string> lines;
  try {
    lines = passes.legacyLines(page, LANGS);
  } catch (const std::exception& e) {
    // Check the engine first: if it is dead, say that rather than the pass's
    // own error.
    std::optional<std::string> diagnosis = passes.engineAutopsy();
    die(diagnosis ? *diagnosis : "строковый проход упал: " + std::string(e.what()),
        path);
  }
  if (hasText(lines)) {
    emitLines(lines);
    return;
  }

  // Nothing read at all: only a working engine may call the page empty.
  if (std::optional<std::string> diagnosis = passes.engineAutopsy())
    die(*diagnosis, path);
  err("ℹ Страница распознана, текста на ней нет (контроль движка пройден): " + path);
}

void startPageTask(Bitmap page) {
  // The bitmap moves into the closure, so the detached thread owns its pixels after the caller
  // returns.
  std::thread([page = std::move(page)] {
    recognizePage(page, realPagePasses());
    sem.release();
  }).detach();
}

}  // namespace folioscan
