#ifndef FOLIOSCAN_RECOGNITION_PAGE_TASK_H_
#define FOLIOSCAN_RECOGNITION_PAGE_TASK_H_

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "recognition/bitmap.h"
#include "recognition/document.h"

namespace folioscan {

// What one page goes through. The real passes are the default; tests hand
// in their own to walk every road without a broken engine.
struct PagePasses {
  std::function<std::vector<DocumentObservation>(
      const Bitmap&, const std::vector<std::string>&)>
      recognizeDocument;
  std::function<std::vector<std::string>(const Bitmap&,
                                         const std::vector<std::string>&)>
      legacyLines;
  std::function<std::optional<std::string>()> engineAutopsy;
};

PagePasses realPagePasses();

// Takes one page down its road: the structured result, else the line
// result, else a verified empty page; returns when one of those has been
// written. When the engine cannot be shown to work it does not return: the
// failure report ends the process with status 3.
void recognizePage(const Bitmap& page, const PagePasses& passes);

// Runs recognizePage with the real passes on a thread of its own and
// signals `sem` when it returns. The caller waits on `sem`.
void startPageTask(Bitmap page);

}  // namespace folioscan

#endif  // FOLIOSCAN_RECOGNITION_PAGE_TASK_H_
