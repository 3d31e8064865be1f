/*
 * Checks the wording and the order of steps of the engine check without a real engine, by handing
 * engineAutopsy fake probes. An Engine value scripts what the fakes return or throw, and a Calls
 * value records what was asked of them, so a test can compare the returned diagnosis and also
 * prove that a probe was left alone. The fixture pins the process-wide control text and languages
 * around each such test. The last test is different: it calls computeDevice itself and so depends
 * on the machine it runs on.
 */
#include "engine_check/engine_check.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/process.h"

namespace folioscan {
namespace {

// Spelled out here in full, so that a changed word in the diagnosis fails a test. The first line
// carries no indent because the expected strings that use it already end in a line feed and three
// spaces.
const char kAbsentDeviceLines[] =
    "Metal-устройство: НЕТ (MTLCreateSystemDefaultDevice = nil)\n"
    "   Vision считает нейросеть на Neural Engine или GPU. Оба идут через "
    "IOKit,\n"
    "   а в этой песочнице закрыт iokit-open-user-client и mach-lookup к\n"
    "   com.apple.aned / com.apple.ANECompilerService / "
    "com.apple.MTLCompilerService.\n"
    "   Без вычислителя сеть не поднимается — распознавать нечем.\n"
    "   Проверить самому: bin/folioscan --selftest";

// Marks the image the fake control image hands out, so the fake engine can
// tell that it was given that very image.
constexpr int kFakeImageWidth = 17;

// How the fake engine behaves.
struct Engine {
  // The case tables fill this struct by position: image drawn, lines, error, device. Reordering
  // the fields would change what those cases mean.
  bool drawsControlImage = true;
  std::vector<std::string> lines;  // what the line pass reads
  const char* error = nullptr;     // the line pass throws this instead
  // Left empty, it plays a machine with no compute device.
  std::optional<std::string> device;
};

// What the engine check asked of the fake.
struct Calls {
  int controlImage = 0;
  int computeDevice = 0;
  // One entry for each call, so an empty vector proves that the line pass never ran.
  std::vector<std::vector<std::string>> legacyLinesLangs;
  std::vector<int> legacyLinesImageWidths;
};

// The lambdas hold references to both arguments, so `engine` and `calls` must outlive the returned
// probes.
EngineProbes fakeProbes(const Engine& engine, Calls& calls) {
  EngineProbes probes;
  probes.controlImage = [&engine, &calls]() -> std::optional<Bitmap> {
    ++calls.controlImage;
    if (!engine.drawsControlImage) return std::nullopt;
    Bitmap image;
    // Only the width is set, as the fake line pass looks at nothing else in the image.
    image.width = kFakeImageWidth;
    return image;
  };
  probes.legacyLines = [&engine, &calls](
                           const Bitmap& image,
                           const std::vector<std::string>& langs) {
    // Recorded before the throw below, so a failing pass still leaves its trace in `calls`.
    calls.legacyLinesLangs.push_back(langs);
    calls.legacyLinesImageWidths.push_back(image.width);
    if (engine.error != nullptr) throw std::runtime_error(engine.error);
    return engine.lines;
  };
  probes.computeDevice = [&engine, &calls] {
    ++calls.computeDevice;
    return engine.device;
  };
  return probes;
}

// Keeps empty pieces: "a\n" gives "a" and "", and an empty text gives one empty line. A trailing
// line feed would therefore raise the line count.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    // On the last piece `end` is npos, and substr cuts the oversized length down to what is left.
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

// Sets the process-wide values the check reads, and puts them back.
class EngineAutopsy : public ::testing::Test {
 protected:
  void SetUp() override {
    savedControlText_ = CONTROL_TEXT;
    savedLangs_ = LANGS;
    CONTROL_TEXT = "HELLO WORLD 12345";
    // Two languages on purpose: if the check passed LANGS on to the engine, the English-only test
    // would see both and fail.
    LANGS = {"ru-RU", "en-US"};
  }
  void TearDown() override {
    CONTROL_TEXT = savedControlText_;
    LANGS = savedLangs_;
  }

 private:
  std::string savedControlText_;
  std::vector<std::string> savedLangs_;
};

// The check joins the lines with a space and then drops every space: "HELLO WOR" and "LD" become
// "HELLOWORLD". The noisy case becomes "~~xHELLOWORLDx.", which passes because the words may stand
// anywhere in the text.
TEST_F(EngineAutopsy, PassesWhenTheControlWordsAreReadHoweverSplit) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"one line", {"HELLO WORLD 12345"}},
      {"two lines", {"HELLO", "WORLD 12345"}},
      {"split inside a word", {"HELLO WOR", "LD"}},
      {"without the digits", {"HELLO WORLD"}},
      {"digits misread", {"HELLO WORLD I2E4S"}},
      {"among noise", {"~~", "xHELLO  WORLDx", "."}},
  };
  for (const Case& c : cases) {
    Engine engine;
    engine.lines = c.lines;  // no device: it must not matter when read
    Calls calls;
    EXPECT_EQ(engineAutopsy(fakeProbes(engine, calls)), std::nullopt) << c.name;
    EXPECT_EQ(calls.computeDevice, 0) << c.name;
  }
}

TEST_F(EngineAutopsy, DiagnosesAFailedEngineWordForWord) {
  struct Case {
    const char* name;
    Engine engine;
    std::string want;
  };
  // The search is case-sensitive and needs the ten letters unbroken, so "HelloWorld12345" and
  // "HELOWORLD12345" both fail. A tab or no-break space stays in the compacted text and keeps the
  // two words apart.
  const Case cases[] = {
      {"line pass error, device present",
       {true, {}, "tesseract: Init failed for eng", "AMD EPYC 7B13"},
       "контрольная картинка дала ошибку: tesseract: Init failed for eng\n"
       "   Metal-устройство: AMD EPYC 7B13"},
      {"line pass error, no device",
       {true, {}, "tesseract: Init failed for eng", std::nullopt},
       std::string("контрольная картинка дала ошибку: tesseract: Init failed "
                   "for eng\n   ") +
           kAbsentDeviceLines},
      {"mixed case is not the control text, device present",
       {true, {"Hello World 12345"}, nullptr, "aarch64"},
       "контрольная строка «HELLO WORLD 12345» не распозналась (получено: "
       "«Hello World 12345»)\n"
       "   Metal-устройство: aarch64"},
      {"no lines at all, no device",
       {true, {}, nullptr, std::nullopt},
       std::string("контрольная строка «HELLO WORLD 12345» не распозналась "
                   "(получено: «»)\n   ") +
           kAbsentDeviceLines},
      {"misspelt, shown with its spaces",
       {true, {"HELO WORLD", "12345"}, nullptr, "AMD EPYC 7B13"},
       "контрольная строка «HELLO WORLD 12345» не распозналась (получено: "
       "«HELO WORLD 12345»)\n"
       "   Metal-устройство: AMD EPYC 7B13"},
      {"only U+0020 is dropped, not a tab or no-break space",
       {true, {"HELLO\tWORLD", "HELLO\u00A0WORLD"}, nullptr, "x86_64"},
       "контрольная строка «HELLO WORLD 12345» не распозналась (получено: "
       "«HELLO\tWORLD HELLO\u00A0WORLD»)\n"
       "   Metal-устройство: x86_64"},
  };
  for (const Case& c : cases) {
    Calls calls;
    EXPECT_EQ(engineAutopsy(fakeProbes(c.engine, calls)), c.want) << c.name;
    // Exactly one device query for each failure, whether the engine threw or misread.
    EXPECT_EQ(calls.computeDevice, 1) << c.name;
  }
}

TEST_F(EngineAutopsy, MissingControlImageIsTheOnlyLineAndNothingElseIsAsked) {
  Engine engine;
  engine.drawsControlImage = false;  // and no device either
  Calls calls;
  EXPECT_EQ(engineAutopsy(fakeProbes(engine, calls)),
            "не удалось построить контрольную картинку (нет отрисовки текста в "
            "этом процессе)");
  // Without an image there is nothing to read, so the check must return before it reaches the
  // engine.
  EXPECT_TRUE(calls.legacyLinesLangs.empty());
  EXPECT_EQ(calls.computeDevice, 0);
}

TEST_F(EngineAutopsy, ReadsTheControlImageInEnglishOnly) {
  Engine engine;
  engine.lines = {"HELLO WORLD 12345"};
  Calls calls;
  EXPECT_EQ(engineAutopsy(fakeProbes(engine, calls)), std::nullopt);
  EXPECT_EQ(calls.controlImage, 1);
  EXPECT_EQ(calls.legacyLinesLangs,
            std::vector<std::vector<std::string>>{{"en-US"}});
  // The marker width shows that the image from the first probe reached the line pass.
  EXPECT_EQ(calls.legacyLinesImageWidths, std::vector<int>{kFakeImageWidth});
}

// Two lines are the failure and the device name. Seven are the failure, the line saying there is
// no device, and five lines of explanation. "HELL0" ends in a zero, so it counts as misread.
TEST_F(EngineAutopsy, HasTwoLinesWithADeviceAndSevenWithoutAllAligned) {
  struct Case {
    const char* name;
    Engine engine;
    std::size_t lines;
  };
  const Case cases[] = {
      {"error, device", {true, {}, "boom", "cpu"}, 2},
      {"error, no device", {true, {}, "boom", std::nullopt}, 7},
      {"misread, device", {true, {"HELL0"}, nullptr, "cpu"}, 2},
      {"misread, no device", {true, {"HELL0"}, nullptr, std::nullopt}, 7},
  };
  for (const Case& c : cases) {
    Calls calls;
    std::optional<std::string> diagnosis =
        engineAutopsy(fakeProbes(c.engine, calls));
    // Asserted, not expected: the lines below dereference the optional and call front and back on
    // its string.
    ASSERT_TRUE(diagnosis.has_value()) << c.name;
    ASSERT_FALSE(diagnosis->empty()) << c.name;
    EXPECT_NE(diagnosis->back(), '\n') << c.name;
    EXPECT_NE(diagnosis->front(), ' ') << c.name;
    const std::vector<std::string> lines = splitLines(*diagnosis);
    EXPECT_EQ(lines.size(), c.lines) << c.name;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      // With position 0, rfind tests only the start of the line. The next check then rules out a
      // fourth space, so the indent is exactly three.
      EXPECT_EQ(lines[i].rfind("   ", 0), 0u) << c.name << ", line " << i;
      EXPECT_NE(lines[i][3], ' ') << c.name << ", line " << i;
    }
  }
}

TEST(ComputeDevice, NamesThisMachinesProcessorOnOneTrimmedLine) {
  std::optional<std::string> device = computeDevice();
  ASSERT_TRUE(device.has_value());
  ASSERT_FALSE(device->empty());
  EXPECT_EQ(device->find('\n'), std::string::npos);
  EXPECT_NE(device->front(), ' ');
  EXPECT_NE(device->back(), ' ');

  // Reads the file a second time as a cross-check on the name. Where no line starts with "model
  // name", the loop ends without comparing, and only the shape checks above apply.
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line)) {
    if (line.rfind("model name", 0) == 0) {
      EXPECT_NE(line.find(": " + *device), std::string::npos) << line;
      return;
    }
  }
}

}  // namespace
}  // namespace folioscan
