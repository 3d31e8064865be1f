#include "engine_check/engine_check.h"

#include <sys/utsname.h>

#include <exception>
#include <fstream>

#include "cli/process.h"
#include "engine_check/control_image.h"
#include "recognition/engine.h"

namespace folioscan {
namespace {

// Every line after the first is indented to sit under the caller's prefix,
// which ends in the same separator.
constexpr char kLineSeparator[] = "\n   ";

constexpr char kNoControlImage[] =
    "не удалось построить контрольную картинку (нет отрисовки текста в этом "
    "процессе)";
constexpr char kLinePassFailed[] = "контрольная картинка дала ошибку: ";
constexpr char kNotReadBefore[] = "контрольная строка «";
constexpr char kNotReadMiddle[] = "» не распозналась (получено: «";
constexpr char kNotReadAfter[] = "»)";

// The two words of the control text with the space between them gone. A
// literal of its own: the digits are left out on purpose, since an engine
// that reads the words works whatever it makes of 12345.
constexpr char kExpectedFragment[] = "HELLOWORLD";

// The device lines keep the wording users and scripts already know from the
// Mac build, although here the device is the processor the engine runs on.
constexpr char kDevicePrefix[] = "Metal-устройство: ";
constexpr char kNoDevice[] = "НЕТ (MTLCreateSystemDefaultDevice = nil)";
constexpr const char* kNoDeviceExplanation[] = {
    "Vision считает нейросеть на Neural Engine или GPU. Оба идут через IOKit,",
    "а в этой песочнице закрыт iokit-open-user-client и mach-lookup к",
    "com.apple.aned / com.apple.ANECompilerService / "
    "com.apple.MTLCompilerService.",
    "Без вычислителя сеть не поднимается — распознавать нечем.",
    "Проверить самому: bin/folioscan --selftest",
};

// Only ASCII white space: /proc/cpuinfo and uname give nothing else.
std::string trimmed(const std::string& text) {
  constexpr char kBlank[] = " \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(kBlank);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

// The lines split by the engine put back together: joined with a space, then
// every space dropped, so "HELLO WOR" + "LD" reads as the words did.
bool holdsControlWords(const std::string& received) {
  std::string compact;
  for (char c : received) {
    if (c != ' ') compact += c;
  }
  return compact.find(kExpectedFragment) != std::string::npos;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += ' ';
    out += lines[i];
  }
  return out;
}

// `firstLine`, then what the engine would have to compute on. The device is
// asked only here, once the engine has already failed.
std::string diagnosis(const std::string& firstLine,
                      const EngineProbes& probes) {
  std::string out = firstLine + kLineSeparator + kDevicePrefix;
  std::optional<std::string> device = probes.computeDevice();
  if (device) return out + *device;
  out += kNoDevice;
  for (const char* line : kNoDeviceExplanation) {
    out += kLineSeparator;
    out += line;
  }
  return out;
}

}  // namespace

EngineProbes realEngineProbes() {
  EngineProbes probes;
  probes.controlImage = [] { return controlImage(); };
  probes.legacyLines = [](const Bitmap& image,
                          const std::vector<std::string>& langs) {
    return legacyLines(image, langs);
  };
  probes.computeDevice = [] { return computeDevice(); };
  return probes;
}

std::optional<std::string> engineAutopsy() {
  return engineAutopsy(realEngineProbes());
}

std::optional<std::string> engineAutopsy(const EngineProbes& probes) {
  std::optional<Bitmap> image = probes.controlImage();
  // Without a control image the engine cannot be judged, and a missing device
  // would explain nothing: the process cannot even draw text.
  if (!image) return kNoControlImage;

  // English only, not LANGS: the control text is English, and a second
  // language would only give the engine more ways to misread it.
  static const std::vector<std::string> kControlLangs = {"en-US"};
  std::vector<std::string> lines;
  try {
    lines = probes.legacyLines(*image, kControlLangs);
  } catch (const std::exception& e) {
    return diagnosis(kLinePassFailed + std::string(e.what()), probes);
  }

  const std::string received = joined(lines);
  if (holdsControlWords(received)) return std::nullopt;
  // The received text with its spaces, so the reader sees what the engine
  // actually made of the control image.
  return diagnosis(
      kNotReadBefore + CONTROL_TEXT + kNotReadMiddle + received + kNotReadAfter,
      probes);
}

std::optional<std::string> computeDevice() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line)) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    if (trimmed(line.substr(0, colon)) != "model name") continue;
    std::string name = trimmed(line.substr(colon + 1));
    if (!name.empty()) return name;
  }
  // Some processors (many ARM ones) have no model name in /proc/cpuinfo; the
  // machine type at least says what the engine computes on.
  utsname machine{};
  if (uname(&machine) == 0) {
    std::string name = trimmed(machine.machine);
    if (!name.empty()) return name;
  }
  return std::nullopt;
}

}  // namespace folioscan
