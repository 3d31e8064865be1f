#ifndef FOLIOSCAN_ENGINE_CHECK_ENGINE_CHECK_H_
#define FOLIOSCAN_ENGINE_CHECK_ENGINE_CHECK_H_

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "recognition/bitmap.h"

namespace folioscan {

// What the engine check calls out to. The real ones are the default; tests
// hand in their own to reach every diagnosis without a broken engine.
struct EngineProbes {
  std::function<std::optional<Bitmap>()> controlImage;
  // Throws std::runtime_error when the engine fails.
  std::function<std::vector<std::string>(const Bitmap&,
                                         const std::vector<std::string>&)>
      legacyLines;
  // The name of the device the recogniser computes on; nothing when none.
  std::function<std::optional<std::string>()> computeDevice;
};

// The probes that reach the real control image, engine and processor.
EngineProbes realEngineProbes();

// Nothing when the engine read the control text off the control image; else
// the diagnosis, its lines joined with "\n   ", no line feed at its end.
// The control image is read in English only, and the compute device is asked
// only once the engine has failed. Writes nothing; an engine error becomes
// the diagnosis's first line instead of leaving the call.
std::optional<std::string> engineAutopsy();
std::optional<std::string> engineAutopsy(const EngineProbes& probes);

// The processor's model name (/proc/cpuinfo), else the machine type uname
// gives; nothing when neither is known.
std::optional<std::string> computeDevice();

}  // namespace folioscan

#endif  // FOLIOSCAN_ENGINE_CHECK_ENGINE_CHECK_H_
