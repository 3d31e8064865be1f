// The one file that talks to libtesseract. It turns the program's bitmaps
// into Leptonica images, runs the engine, and hands back plain layouts and
// strings; every engine failure leaves it as a std::runtime_error carrying
// the engine's own words.

#include <omp.h>
#include <sys/mman.h>
#include <unistd.h>

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "output/text.h"
#include "recognition/bullets.h"
#include "recognition/engine.h"
#include "recognition/gutters.h"
#include "recognition/layout.h"
#include "recognition/orientation.h"
#include "recognition/page_prep.h"
#include "recognition/pix.h"
#include "recognition/reading_order.h"
#include "recognition/script_repair.h"
#include "recognition/structure.h"
#include "recognition/table_rulings.h"
#include "recognition/unread_ink.h"

namespace folioscan {
namespace {

// The engine writes its messages (missing language data, resolution
// guesses) through one debug file. Pointing that file at an in-memory file
// keeps them off the user's stderr and lets an error quote them.
struct EngineLog {
  int fd = -1;
  off_t readUpTo = 0;
};

EngineLog& engineLog() {
  static EngineLog log = [] {
    EngineLog made;
    made.fd = memfd_create("folioscan-engine-log", MFD_CLOEXEC);
    return made;
  }();
  return log;
}

std::string engineLogPath() {
  const int fd = engineLog().fd;
  return fd >= 0 ? "/proc/self/fd/" + std::to_string(fd) : "/dev/null";
}

// What the engine has written since the last call, trimmed, lines joined
// with "; " so that an error stays one readable sentence.
std::string takeEngineWords() {
  static std::mutex& taking = *new std::mutex;
  const std::lock_guard<std::mutex> hold(taking);
  EngineLog& log = engineLog();
  if (log.fd < 0) return "";
  std::fflush(nullptr);  // the engine's log is a buffered FILE we cannot name
  std::string words;
  char buffer[4096];
  for (;;) {
    ssize_t n = ::pread(log.fd, buffer, sizeof buffer, log.readUpTo);
    if (n <= 0) break;
    log.readUpTo += n;
    words.append(buffer, std::size_t(n));
  }
  std::string joined;
  std::size_t start = 0;
  while (start < words.size()) {
    std::size_t end = words.find('\n', start);
    if (end == std::string::npos) end = words.size();
    std::string line = words.substr(start, end - start);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
      line.pop_back();
    if (!line.empty()) joined += (joined.empty() ? "" : "; ") + line;
    start = end + 1;
  }
  return joined;
}

// The single translator of engine failures into exceptions.
[[noreturn]] void engineFailure(const std::string& what) {
  std::string words = takeEngineWords();
  throw std::runtime_error(words.empty() ? what : what + ": " + words);
}

std::string engineLanguage(const std::string& identifier) {
  static const std::map<std::string, std::string> kNames = {
      {"ru-RU", "rus"}, {"ru", "rus"}, {"en-US", "eng"}, {"en", "eng"}};
  auto found = kNames.find(identifier);
  if (found == kNames.end())
    throw std::runtime_error("неизвестный язык распознавания: " + identifier);
  return found->second;
}

std::string engineLanguages(const std::vector<std::string>& langs) {
  std::string joined;
  for (const std::string& identifier : langs) {
    if (!joined.empty()) joined += '+';
    joined += engineLanguage(identifier);
  }
  return joined;
}

// A new engine writing its messages to the engine's log. The log's name is
// the engine's one process-wide setting: given once, before the first
// engine loads, so that a missing language file is reported into it, and
// never written again while another thread's engine reads it.
std::unique_ptr<tesseract::TessBaseAPI> newEngine() {
  static std::once_flag logNamed;
  silenceLeptonica();
  auto api = std::make_unique<tesseract::TessBaseAPI>();
  std::call_once(logNamed, [&] { api->SetVariable("debug_file", engineLogPath().c_str()); });
  return api;
}

tesseract::TessBaseAPI* startEngine(const std::string& languages) {
  auto api = newEngine();
  takeEngineWords();
  if (api->Init(nullptr, languages.c_str(), tesseract::OEM_LSTM_ONLY) != 0)
    engineFailure("tesseract не загрузил языки «" + languages + "»");
  // Init succeeds with only some of the languages loaded; a missing one
  // would silently cost a whole script.
  std::vector<std::string> loaded;
  api->GetLoadedLanguagesAsVector(&loaded);
  std::string missing;
  std::size_t from = 0;
  while (from <= languages.size()) {
    std::size_t plus = languages.find('+', from);
    if (plus == std::string::npos) plus = languages.size();
    std::string language = languages.substr(from, plus - from);
    if (std::find(loaded.begin(), loaded.end(), language) == loaded.end())
      missing += (missing.empty() ? "" : ", ") + language;
    from = plus + 1;
  }
  if (!missing.empty())
    engineFailure("tesseract не загрузил язык " + missing + " (просили «" +
                  languages + "»)");
  takeEngineWords();
  return api.release();
}

// One engine per language set, started on first use and kept for the
// process: loading language data is the largest fixed cost of a run. Never
// destroyed, so a process that ends from the page thread tears nothing down
// under it. Any thread may ask: a set another thread is loading is waited
// for, not loaded twice. A set that failed to load is tried again by the
// next caller, whose error then carries the engine's words of its own try.
tesseract::TessBaseAPI& engineFor(const std::vector<std::string>& langs) {
  struct Started {
    std::mutex lock;
    std::map<std::string, std::shared_future<tesseract::TessBaseAPI*>> engines;
  };
  static Started& started = *new Started;
  const std::string languages = engineLanguages(langs);
  std::promise<tesseract::TessBaseAPI*> loading;
  {
    std::unique_lock<std::mutex> hold(started.lock);
    auto found = started.engines.find(languages);
    if (found != started.engines.end()) {
      std::shared_future<tesseract::TessBaseAPI*> engine = found->second;
      hold.unlock();
      return *engine.get();
    }
    started.engines.emplace(languages, loading.get_future().share());
  }
  try {
    tesseract::TessBaseAPI* api = startEngine(languages);
    loading.set_value(api);
    return *api;
  } catch (...) {
    loading.set_exception(std::current_exception());
    const std::lock_guard<std::mutex> hold(started.lock);
    started.engines.erase(languages);
    throw;
  }
}

// Loads, on a thread of its own, the engines a page in `langs` may ask
// for: the set, then each of its languages alone, for words read again in
// one script. Its destructor waits for the load under way and starts no
// more: a page done with before it asked for them would wait for them all.
// A load that failed is left for the page's own call to report.
class PageEnginesLoading {
 public:
  explicit PageEnginesLoading(const std::vector<std::string>& langs)
      // Where no thread can be had, nothing is loaded ahead: the page's
      // own calls load what it asks for.
      : loading_(std::async(std::launch::async | std::launch::deferred, [this, langs] {
          std::vector<std::vector<std::string>> sets = {langs};
          if (langs.size() > 1)
            for (const std::string& identifier : langs) sets.push_back({identifier});
          try {
            for (const auto& set : sets)
              if (!done_) engineFor(set);
          } catch (const std::exception&) {
          }
        })) {}
  ~PageEnginesLoading() {
    done_ = true;
    loading_.wait();
  }
  PageEnginesLoading(const PageEnginesLoading&) = delete;
  PageEnginesLoading& operator=(const PageEnginesLoading&) = delete;

 private:
  std::atomic<bool> done_ = false;
  std::future<void> loading_;
};

// Debian's libtesseract uses an OpenMP pool that costs more than it gives
// on two cores. Its parallel loops ask for their thread count outright, which
// overrides omp_set_num_threads; allowing no active parallel level makes
// every one of them run on the calling thread. The setting belongs to the
// calling thread, so every call into the engine makes it.
void singleThreaded() {
  omp_set_max_active_levels(0);
  omp_set_num_threads(1);
}

Box boxOf(const tesseract::PageIterator& it, tesseract::PageIteratorLevel level) {
  Box box;
  it.BoundingBox(level, &box.left, &box.top, &box.right, &box.bottom);
  return box;
}

std::string textOf(const tesseract::ResultIterator& it,
                   tesseract::PageIteratorLevel level) {
  std::unique_ptr<char[]> text(it.GetUTF8Text(level));
  return text ? std::string(text.get()) : std::string();
}

// Hands `page` to the engine with its resolution, when it has one, so the
// engine does not guess it.
void showPage(tesseract::TessBaseAPI& api, Pix* page) {
  api.SetImage(page);
  if (pixGetXRes(page) > 0) api.SetSourceResolution(pixGetXRes(page));
}

void recognize(tesseract::TessBaseAPI& api, Pix* page) {
  showPage(api, page);
  if (api.Recognize(nullptr) != 0) engineFailure("tesseract не распознал страницу");
  takeEngineWords();  // resolution guesses and the like: not ours to show
}

struct EngineRun {
  bool foundBlocks = false;  // false when the layout found no block at all
  bool turned = false;       // the page was turned upright before the reading
};

// Whether the engine's last reading found the text running down the page:
// most of its words of three letters or more taller than wide. It reads a
// page lying on its side well enough that way, but in pieces, out of order.
bool readDownThePage(tesseract::TessBaseAPI& api) {
  std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
  if (!it || it->Empty(tesseract::RIL_WORD)) return false;
  int words = 0, down = 0;
  do {
    if (codePointCount(textOf(*it, tesseract::RIL_WORD)) < 3) continue;
    const Box box = boxOf(*it, tesseract::RIL_WORD);
    ++words;
    down += box.height() > box.width();
  } while (it->Next(tesseract::RIL_WORD));
  return words > 0 && 2 * down > words;
}

// `run` with whether the engine's last reading found any block.
EngineRun finished(tesseract::TessBaseAPI& api, EngineRun run) {
  std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
  run.foundBlocks = it && !it->Empty(tesseract::RIL_BLOCK);
  return run;
}

// Runs the engine on `page`. A page that reads poorly, or down the page,
// and that the engine finds turned is turned upright in place and read
// again. Turned only for its poor reading, it must read better so: on a
// page of few letters the engine may be sure of a turn that is wrong.
EngineRun runEngine(tesseract::TessBaseAPI& api, Pix* page,
                    tesseract::PageSegMode segmentation) {
  singleThreaded();
  api.SetPageSegMode(segmentation);
  recognize(api, page);
  EngineRun run;
  const int confidence = api.MeanTextConf();
  const bool down = readDownThePage(api);
  if (!down && !readingIsPoor(confidence)) return finished(api, run);
  PixPtr asItCame(down ? nullptr : pixCopy(nullptr, page));
  if (turnUpright(page)) {
    run.turned = true;
    recognize(api, page);
    if (asItCame && api.MeanTextConf() <= confidence) {
      // Back as it came, in place as it was turned; should that fail, the
      // turned page and its reading stand together.
      Pix* back = asItCame.release();
      if (pixTransferAllData(page, &back, 0, 0) == 0) {
        run.turned = false;
        recognize(api, page);
      } else {
        pixDestroy(&back);
      }
    }
  }
  return finished(api, run);
}

// The engine's last result as our own layout, text blocks only: ruling
// lines and pictures come back as blocks of their own with blank text.
PageLayout layoutOf(tesseract::TessBaseAPI& api, Pix* page) {
  PageLayout layout;
  layout.width = pixGetWidth(page);
  layout.height = pixGetHeight(page);
  std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
  if (!it || it->Empty(tesseract::RIL_WORD)) return layout;
  do {
    if (!PTIsTextType(it->BlockType())) continue;
    if (it->IsAtBeginningOf(tesseract::RIL_BLOCK) || layout.blocks.empty()) {
      Block block;
      block.box = boxOf(*it, tesseract::RIL_BLOCK);
      block.engineSaysTable = it->BlockType() == tesseract::PT_TABLE;
      block.sideways = it->BlockType() == tesseract::PT_VERTICAL_TEXT;
      layout.blocks.push_back(std::move(block));
    }
    Block& block = layout.blocks.back();
    if (it->IsAtBeginningOf(tesseract::RIL_PARA) || block.paragraphs.empty()) {
      block.paragraphs.push_back({{}, boxOf(*it, tesseract::RIL_PARA)});
    }
    Paragraph& paragraph = block.paragraphs.back();
    if (it->IsAtBeginningOf(tesseract::RIL_TEXTLINE) || paragraph.lines.empty()) {
      paragraph.lines.push_back({{}, boxOf(*it, tesseract::RIL_TEXTLINE)});
    }
    std::string text = textOf(*it, tesseract::RIL_WORD);
    if (text.empty()) continue;
    paragraph.lines.back().words.push_back(
        {std::move(text), boxOf(*it, tesseract::RIL_WORD),
         it->Confidence(tesseract::RIL_WORD)});
  } while (it->Next(tesseract::RIL_WORD));
  // Words that mix Latin and Cyrillic look-alikes, put back in one script;
  // the line decides a tie.
  for (Block& block : layout.blocks)
    for (Paragraph& paragraph : block.paragraphs)
      for (Line& line : paragraph.lines) {
        std::vector<std::string> texts;
        for (const Word& word : line.words) texts.push_back(word.text);
        texts = repairScripts(texts);
        for (std::size_t i = 0; i < texts.size(); ++i)
          line.words[i].text = std::move(texts[i]);
      }
  return layout;
}

// `box` widened by `pad` on each side, as far as `page` goes.
Box regionAround(Pix* page, const Box& box, int pad) {
  return {std::max(0, box.left - pad), std::max(0, box.top - pad),
          std::min(pixGetWidth(page), box.right + pad), std::min(pixGetHeight(page), box.bottom + pad)};
}

// Points the engine at `box` of `page` widened by `pad` on each side, as far
// as the page goes.
void showRegion(tesseract::TessBaseAPI& api, Pix* page, const Box& box, int pad) {
  const Box region = regionAround(page, box, pad);
  api.SetRectangle(region.left, region.top, region.width(), region.height());
}

// The words of the engine's last reading, with their boxes and confidence.
std::vector<Word> wordsRead(tesseract::TessBaseAPI& api) {
  std::vector<Word> words;
  std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
  if (!it || it->Empty(tesseract::RIL_WORD)) return words;
  do {
    words.push_back({textOf(*it, tesseract::RIL_WORD), boxOf(*it, tesseract::RIL_WORD),
                     it->Confidence(tesseract::RIL_WORD)});
  } while (it->Next(tesseract::RIL_WORD));
  return words;
}

// Lines of print lower than this are too small for the engine: the page's
// larger text set its scale (a slide's footer under its title and lines).
constexpr int kSmallLine = 16;
constexpr double kEnlargedLine = 32;
constexpr double kMostLineEnlarging = 4;

// The words the engine reads in `box` of `page` (shown to it already),
// widened by `pad`, from a copy of that piece enlarged to a line
// kEnlargedLine high, their boxes in the page's terms. The page is shown to
// the engine again after.
std::vector<Word> readEnlarged(tesseract::TessBaseAPI& api, Pix* page, const Box& box, int pad) {
  const Box region = regionAround(page, box, pad);
  std::vector<Word> words;
  if (region.empty()) return words;
  BOX* clip = boxCreate(region.left, region.top, region.width(), region.height());
  PixPtr piece(clip ? pixClipRectangle(page, clip, nullptr) : nullptr);
  boxDestroy(&clip);
  const double scale =
      std::min(kMostLineEnlarging, kEnlargedLine / std::max(1, box.height()));
  PixPtr enlarged(piece ? pixScale(piece.get(), float(scale), float(scale)) : nullptr);
  if (!enlarged) return words;
  if (pixGetXRes(page) > 0) {
    const int dpi = int(std::lround(pixGetXRes(page) * scale));
    pixSetResolution(enlarged.get(), dpi, dpi);
  }
  showPage(api, enlarged.get());
  if (api.Recognize(nullptr) == 0) words = wordsRead(api);
  for (Word& word : words)
    word.box = Box{region.left + int(word.box.left / scale), region.top + int(word.box.top / scale),
                   region.left + int(std::ceil(word.box.right / scale)),
                   region.top + int(std::ceil(word.box.bottom / scale))};
  showPage(api, page);
  return words;
}

// What the engine reads in each of `groups` on its own, a line each: a lone
// figure ("9" in a column of numbers) that no reading of the whole page
// takes for text, or a run of words on a ground of their own that the
// page's one threshold lost. Each is read on the threshold of its own
// surroundings; a word is taken only when the engine is fairly sure of it
// and it holds a letter or a digit.
std::vector<Line> readEach(tesseract::TessBaseAPI& api, Pix* page,
                           const std::vector<Box>& groups) {
  // Each is a small reading; a page of hundreds of marks is a picture.
  constexpr std::size_t kMostGroups = 60;
  constexpr float kLeastConfidence = 60;
  std::vector<Line> lines;
  if (groups.empty() || groups.size() > kMostGroups) return lines;
  singleThreaded();
  showPage(api, page);
  for (const Box& group : groups) {
    // A group no wider than a few letters is one word (a lone figure): read
    // as a line, the engine's choice of language for it is poorer.
    const bool aLine = group.width() > 3 * group.height();
    api.SetPageSegMode(aLine ? tesseract::PSM_SINGLE_LINE : tesseract::PSM_SINGLE_WORD);
    // A line of small print is read enlarged; a lone figure reads as it
    // is (enlarged, a table's "1" was read as nothing).
    const int pad = std::max(2, group.height() / 3);
    std::vector<Word> read;
    if (aLine && group.height() < kSmallLine) {
      read = readEnlarged(api, page, group, pad);
    } else {
      showRegion(api, page, group, pad);
      if (api.Recognize(nullptr) == 0) read = wordsRead(api);
    }
    std::vector<std::string> texts;
    Line line;
    for (Word& word : read) {
      if (!hasLetterOrDigit(word.text) || word.confidence < kLeastConfidence) continue;
      texts.push_back(word.text);
      line.box = unite(line.box, word.box);
      line.words.push_back(std::move(word));
    }
    texts = repairScripts(texts);
    for (std::size_t i = 0; i < line.words.size(); ++i) line.words[i].text = std::move(texts[i]);
    lines.push_back(std::move(line));
  }
  takeEngineWords();
  return lines;
}

// Where lines the engine ran across a pane's bounds are cut: the edges
// where two shades meet, and the faint lines, a dark theme's too, where
// they stand in three columns at most (more are a spreadsheet's grid,
// whose rows are read across).
std::vector<Box> paneBounds(const PaneDividers& panes) {
  std::vector<Box> bounds = panes.edges;
  std::vector<int> columns;
  for (const Box& piece : panes.lines)
    if (std::none_of(columns.begin(), columns.end(),
                     [&](int x) { return std::abs(x - piece.left) <= 2; }))
      columns.push_back(piece.left);
  if (columns.size() <= 3) bounds.insert(bounds.end(), panes.lines.begin(), panes.lines.end());
  return bounds;
}

// Whether any word of `layout` overlaps `box`.
bool standsOnWords(const Box& box, const PageLayout& layout) {
  for (const Block& block : layout.blocks)
    for (const Paragraph& paragraph : block.paragraphs)
      for (const Line& line : paragraph.lines)
        for (const Word& word : line.words)
          if (overlaps(word.box, box)) return true;
  return false;
}

// The mean confidence of the words of `lines`, or -1 when they have none.
double meanConfidence(const std::vector<Line>& lines) {
  double sum = 0;
  int words = 0;
  for (const Line& line : lines)
    for (const Word& word : line.words) {
      sum += word.confidence;
      ++words;
    }
  return words > 0 ? sum / words : -1;
}

// Blocks the engine read as text running down the page, read again upright,
// and dropped when the engine is surer of that reading: their marks are then
// ink no word covers, which the look at columns of unread letters reads
// where they stand. The numbers of a numbered list, one under another
// beside their items, look to the engine like a line of sideways text
// ("1. 2. 3. 4." read as "a7 F YN P"); text truly printed sideways (a
// journal's margin note) reads as junk upright and stays. Such a column
// stands taller than wide. A strip wider than tall holds no line running
// down the page: upright print the engine took for one reads surer upright
// and would be dropped, and a texture (a brick wall, a window's icons) reads
// as junk either way, and costs seconds to read again. It is dropped unread.
void readSidewaysUpright(tesseract::TessBaseAPI& api, Pix* page, PageLayout& layout) {
  // Surer by this much, on the 0..100 scale.
  constexpr double kLeastGain = 15;
  std::erase_if(layout.blocks, [](const Block& block) {
    return block.sideways && block.box.height() <= block.box.width();
  });
  if (std::none_of(layout.blocks.begin(), layout.blocks.end(),
                   [](const Block& block) { return block.sideways; }))
    return;
  singleThreaded();
  showPage(api, page);
  api.SetPageSegMode(tesseract::PSM_SINGLE_BLOCK);
  for (auto block = layout.blocks.begin(); block != layout.blocks.end();) {
    if (!block->sideways) {
      ++block;
      continue;
    }
    std::vector<Line> read;
    showRegion(api, page, block->box, 0);
    if (api.Recognize(nullptr) == 0)
      for (Block& found : layoutOf(api, page).blocks)
        for (Paragraph& paragraph : found.paragraphs)
          for (Line& line : paragraph.lines)
            if (!line.words.empty()) read.push_back(std::move(line));
    std::vector<Line> sideways;
    for (const Paragraph& paragraph : block->paragraphs)
      sideways.insert(sideways.end(), paragraph.lines.begin(), paragraph.lines.end());
    if (read.empty() || meanConfidence(read) < meanConfidence(sideways) + kLeastGain) {
      ++block;
      continue;
    }
    block = layout.blocks.erase(block);
  }
  takeEngineWords();
}

// Whether the dictionary of `api`'s language holds `word`, punctuation at
// its ends aside.
bool inDictionary(tesseract::TessBaseAPI& api, std::string_view word) {
  const std::string bare(lettersAndDigits(word));
  return !bare.empty() && api.IsValidWord(bare.c_str()) != 0;
}

// Whether the dictionary of the language of `langs` written in `script`
// holds `word`. An engine looks words up in its first language's
// dictionary: the page's engine serves when that language comes first.
bool inDictionaryOf(const std::vector<std::string>& langs, const std::string& word,
                    Script script) {
  const char* name = script == Script::kCyrillic ? "rus" : script == Script::kLatin ? "eng" : "";
  for (const std::string& id : langs)
    if (engineLanguage(id) == name)
      return inDictionary(engineLanguage(langs.front()) == name ? engineFor(langs) : engineFor({id}),
                          word);
  return false;
}

// What a word misread into the other script becomes, given the word read
// at its place on a second reading; nothing when that reading is no better.
using Rereading = std::function<std::optional<std::string>(const std::string& word,
                                                           const std::string& reread)>;

// Reads `lines` again with `api`, and gives each of their words that
// `stray` picks what `rereading` makes of the word read at its place.
void readAgain(Pix* page, const std::vector<Line*>& lines, tesseract::TessBaseAPI& api,
               const std::function<bool(const std::string&)>& stray,
               const Rereading& rereading) {
  singleThreaded();
  api.SetPageSegMode(tesseract::PSM_SINGLE_LINE);
  showPage(api, page);
  for (Line* line : lines) {
    showRegion(api, page, line->box, std::max(2, line->box.height() / 4));
    if (api.Recognize(nullptr) != 0) continue;
    const std::vector<Word> reread = wordsRead(api);
    std::vector<bool> taken(reread.size(), false);
    for (Word& word : line->words) {
      if (!stray(word.text)) continue;
      // The same word read again: the one standing most over it, each
      // taken once, so that a word read as part of a longer one is not
      // copied twice.
      std::size_t best = reread.size();
      double bestShare = 0.5;
      for (std::size_t i = 0; i < reread.size(); ++i) {
        const double share = sharedWidth(reread[i].box, word.box);
        if (!taken[i] && share > bestShare) best = i, bestShare = share;
      }
      if (best == reread.size()) continue;
      // Read together with a word beside it ("75cm" over "75" and "ст"),
      // it is read again alone: taken as it is, the word beside would be
      // written twice.
      const bool overOthers = std::any_of(line->words.begin(), line->words.end(), [&](const Word& other) {
        return &other != &word && sharedWidth(reread[best].box, other.box) > 0.5;
      });
      std::string again = reread[best].text;
      if (overOthers) {
        api.SetPageSegMode(tesseract::PSM_SINGLE_WORD);
        showRegion(api, page, word.box, std::max(2, word.box.height() / 4));
        const std::vector<Word> alone =
            api.Recognize(nullptr) == 0 ? wordsRead(api) : std::vector<Word>{};
        api.SetPageSegMode(tesseract::PSM_SINGLE_LINE);
        if (alone.size() != 1) continue;
        again = alone.front().text;
      }
      std::optional<std::string> better = rereading(word.text, again);
      if (!better) continue;
      if (!overOthers) taken[best] = true;
      word.text = std::move(*better);
    }
  }
  takeEngineWords();
}

// A short word of English text misread in Cyrillic, given its reading by
// English alone: that reading when it is in Latin letters and no more than
// two longer (a line read anew from a picture gives long junk; "¢" for "г:"
// is no reading of it).
std::optional<std::string> englishReading(const std::string& word, const std::string& reread) {
  if (scriptOfWord(reread) != Script::kLatin || codePointCount(reread) > codePointCount(word) + 2)
    return std::nullopt;
  // A capitalised word of look-alikes alone read again with small letters
  // ("CoO" for "СО") is rather those capitals in Latin; a reading in
  // capitals keeps its letters ("FEMIP" for "РЕМР").
  auto small = [](std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::islower(c); });
  };
  if (std::optional<std::string> swapped = inLookAlikes(word, Script::kLatin))
    if (!small(*swapped) && small(reread)) return swapped;
  return reread;
}

// `word` with its letters replaced by those of `reread`, when that is a
// word in `script` of as many letters that `dictionary` holds; the word's
// punctuation stays (the reading may take in a stroke beside the word).
std::optional<std::string> dictionaryReading(tesseract::TessBaseAPI& dictionary, Script script,
                                             const std::string& word, const std::string& reread) {
  const std::string_view letters = lettersAndDigits(word);
  const std::string_view readLetters = lettersAndDigits(reread);
  if (scriptOfWord(reread) != script || codePointCount(readLetters) != codePointCount(letters) ||
      !inDictionary(dictionary, readLetters))
    return std::nullopt;
  const std::size_t at = letters.data() - word.data();
  return word.substr(0, at) + std::string(readLetters) + word.substr(at + letters.size());
}

// Words read wholly in the script other than their text's, read again with
// their line by the other language alone. The letters of such a word
// cannot tell which script is right, but the text around it can: its
// paragraph, or its page when the paragraph is too short to tell.
// In English text these are short words ("КМ" for "RM" on a receipt, "у."
// for "v." in a citation, "оп" for "on"), and a reading in Latin letters no
// more than two longer is taken ("1X" for "1Х", not "¢" for "г:"): a line
// read anew from a picture gives long junk.
// In Russian text a Latin word is mostly what it seems ("20XX", "2N", "tg",
// a name), so only a word that starts with a letter and is no English word
// is read again ("npod." for "проф.", "CN6." for "СПб."), and only a Russian
// word of as many letters found in the dictionary is taken, in place of the
// letters alone (the reading may take in a stroke beside the word).
// Text of both languages (a chat, a form, buttons) cannot tell; there a word
// of either script that its language's dictionary lacks is read in the
// other language, and taken only as a word of that dictionary, of as many
// letters ("Виу пом" for "Buy now").
// Only when the languages asked for are both Russian and English.
void rereadStrayWords(Pix* page, PageLayout& layout, const std::vector<std::string>& langs) {
  auto languageOf = [&](const char* name) -> const std::string* {
    for (const std::string& id : langs)
      if (engineLanguage(id) == name) return &id;
    return nullptr;
  };
  const std::string* english = languageOf("eng");
  const std::string* russian = languageOf("rus");
  if (!english || !russian) return;
  const Script pageScript = dominantScript(wordTexts(layout), Script::kNone);

  // A word of the script its dictionary lacks, a letter first: figures and
  // formulas ("2N", "20XX") are no misread words.
  auto unknown = [&](const std::string& w, Script script) {
    const std::string_view letters = lettersAndDigits(w);
    return scriptOfWord(w) == script && !letters.empty() &&
           !std::isdigit((unsigned char)letters.front()) && !inDictionaryOf(langs, w, script);
  };
  auto notEnglish = [&](const std::string& w) { return unknown(w, Script::kLatin); };
  auto notRussian = [&](const std::string& w) { return unknown(w, Script::kCyrillic); };
  auto isCyrillic = [](const std::string& w) { return scriptOfWord(w) == Script::kCyrillic; };

  // Lines to read again: in English alone, those of English text with short
  // Cyrillic words and those of text of both languages with Cyrillic words
  // the Russian dictionary lacks; in Russian alone, those of Russian text or
  // of both languages with Latin words the English dictionary lacks.
  std::vector<Line*> inEnglish, cyrillicInBoth, inRussian;
  for (Block& block : layout.blocks)
    for (Paragraph& paragraph : block.paragraphs) {
      const Script script = dominantScript(wordTexts(paragraph.lines), pageScript);
      for (Line& line : paragraph.lines) {
        std::vector<std::string> texts;
        for (const Word& word : line.words) texts.push_back(word.text);
        auto any = [&](const auto& test) { return std::any_of(texts.begin(), texts.end(), test); };
        if (script == Script::kLatin && holdsStrayWords(texts, Script::kLatin))
          inEnglish.push_back(&line);
        if (script == Script::kNone && any(notRussian)) cyrillicInBoth.push_back(&line);
        if (script != Script::kLatin && any(notEnglish)) inRussian.push_back(&line);
      }
    }
  // A line read again costs a fiftieth or so of a page's reading; past this
  // many the page is better read as it is than twice over.
  constexpr std::size_t kMostLines = 80;
  for (auto* lines : {&inEnglish, &cyrillicInBoth, &inRussian})
    if (lines->size() > kMostLines) lines->resize(kMostLines);

  // Each engine is started only for a page that needs it.
  auto inEnglishAlone = [&]() -> tesseract::TessBaseAPI& { return engineFor({*english}); };
  auto inRussianAlone = [&]() -> tesseract::TessBaseAPI& { return engineFor({*russian}); };
  auto russianWord = [&](const std::string& word, const std::string& reread) {
    return dictionaryReading(inRussianAlone(), Script::kCyrillic, word, reread);
  };
  auto englishWord = [&](const std::string& word, const std::string& reread) {
    return dictionaryReading(inEnglishAlone(), Script::kLatin, word, reread);
  };
  if (!inEnglish.empty()) readAgain(page, inEnglish, inEnglishAlone(), isCyrillic, englishReading);
  if (!inRussian.empty()) readAgain(page, inRussian, inRussianAlone(), notEnglish, russianWord);
  if (!cyrillicInBoth.empty())
    readAgain(page, cyrillicInBoth, inEnglishAlone(), notRussian, englishWord);
}

}  // namespace

std::optional<OrientationGuess> detectOrientation(Pix* page) {
  // Its own engine on the orientation data: the page's engine is started on
  // the languages and cannot switch. Held for the process as the others are;
  // null for good when the data is missing.
  static tesseract::TessBaseAPI* osd = [] {
    auto api = newEngine();
    const bool started =
        api->Init(nullptr, "osd", tesseract::OEM_TESSERACT_ONLY) == 0;
    takeEngineWords();
    return started ? api.release() : nullptr;
  }();
  if (!osd) return std::nullopt;
  singleThreaded();
  osd->SetPageSegMode(tesseract::PSM_OSD_ONLY);
  showPage(*osd, page);
  OrientationGuess guess;
  const char* script = nullptr;
  float scriptConfidence = 0;
  const bool found = osd->DetectOrientationScript(
      &guess.clockwiseDegrees, &guess.confidence, &script, &scriptConfidence);
  osd->Clear();
  takeEngineWords();  // "too few characters" and the like
  if (!found) return std::nullopt;
  return guess;
}

std::vector<DocumentObservation> recognizeDocument(
    const Bitmap& page, const std::vector<std::string>& langs) {
  // The reading runs on one core; the engines load on the other while the
  // page is prepared and read. Leptonica is silenced first: its setting is
  // a global the page's own calls read.
  silenceLeptonica();
  const PageEnginesLoading loading(langs);
  PixPtr grey = greyFromBitmap(page);
  if (!grey) throw std::runtime_error("нет памяти под страницу");
  // Rules found first, before preparation wipes the thin clean ones, and
  // whitened out of what the engine reads: read with the text, they come
  // back as "|", "_" and "—" and break cells' lines apart.
  Rulings found = findRulings(grey.get());
  bool straightened = false;
  std::vector<Box> rulesDown;
  PixPtr prepared = preparePage(grey.get(), &straightened, &rulesDown);
  Rulings rulings = carryRulings(std::move(found), pixGetWidth(grey.get()),
                                 pixGetHeight(grey.get()), prepared.get(), straightened);
  // Judged while the page's grid is still drawn: a table's rule meets it.
  wipeSlantedColumnRules(prepared.get());
  PixPtr unruled = withoutRulings(prepared.get(), rulings);
  // Panes are a screen's. A photo's grain leaves the search for faint
  // lines no stretch of ground to pass over: on a 12-megapixel photo it
  // took 40 to 90 ms to find none.
  const bool screen = flatGround(grey.get());
  if (screen) rulings.panes = drawPaneDividers(unruled.get());
  tesseract::TessBaseAPI& api = engineFor(langs);
  const EngineRun run = runEngine(api, unruled.get(), tesseract::PSM_AUTO);
  // Rules were found on the page as it came; on a page the engine turned
  // they stand elsewhere, and the tables there are left to the words.
  if (run.turned) rulings = Rulings{};
  PageLayout layout;
  std::vector<Box> gutters;  // between the page's columns, where the engine ran lines across
  if (run.foundBlocks) {
    layout = layoutOf(api, unruled.get());
    readSidewaysUpright(api, unruled.get(), layout);
    dropUnprintedWords(unruled.get(), layout);
    restoreMiddleDots(unruled.get(), layout);
    joinLoneMarkers(layout);
    // Letters the layout passed over are read again by a reading that
    // looks for text anywhere, and only what stands on them is taken. That
    // costs as much as the first reading: worth it where the layout passed
    // over a tenth as many letters as it read words, not for stray marks,
    // or where it passed over grey letters, which are never stray.
    // Light text on dark panels counts as well, and grey text beside black:
    // looked at on a copy with the panels lightened and the grey darkened,
    // where they are ink like the rest. A framed chart's hatching and bars
    // are no letters: wiped from it.
    PixPtr lookAgain = withDarkPanelsLightened(unruled.get(), layout);
    if (!lookAgain) throw std::runtime_error("нет памяти под страницу");
    for (const Box& picture : rulings.pictures)
      pixRasterop(lookAgain.get(), picture.left, picture.top, picture.width(), picture.height(),
                  PIX_SET, nullptr, 0, 0);
    const std::vector<Box> greyLetters = darkenFaintLetters(lookAgain.get(), layout);
    const std::vector<Box> unread = unreadLetters(lookAgain.get(), layout);
    const bool manyUnread = unread.size() >= 8 && unread.size() * 10 >= wordCount(layout);
    if (manyUnread || countWithin(unread, greyLetters) >= 3) {
      // Where the layout passed over more letters than it read words (a
      // screenshot's small print, softened by rescaling, came back as
      // blocks of empty lines), windows around them cut their words in
      // two: the second reading is of the whole page, and its words are
      // taken wherever the layout has none (the fields' letters, run
      // together, leave no letter-sized mark to stand on). Not a photo's,
      // whose grain it would read as thousands of junk words.
      const bool mostUnread = unread.size() > 2 * wordCount(layout) && screen;
      PixPtr around = mostUnread
                          ? PixPtr(pixClone(lookAgain.get()))
                          : onlyAround(lookAgain.get(), unread, 3 * medianWordHeight(layout));
      if (!around) throw std::runtime_error("нет памяти под страницу");
      api.SetPageSegMode(tesseract::PSM_SPARSE_TEXT);
      recognize(api, around.get());
      const PageLayout sparse = layoutOf(api, around.get());
      if (mostUnread)
        addWordsTheLayoutLacks(layout, sparse);
      else
        addUnreadWords(layout, sparse, unread);
      addLines(layout, readEach(api, lookAgain.get(), unreadGroups(unread, layout)));
    } else if (std::vector<Box> column = inColumns(unreadGroups(unread, layout), layout);
               !column.empty()) {
      // Too few letters for a second reading of the page, but in a column:
      // read where they stand, and nowhere else. A list number's full stop
      // is no letter and stands just right of its group.
      for (Box& group : column) group.right += group.height() / 3;
      joinOrAddLines(layout, readEach(api, lookAgain.get(), column));
    }
    // Fine print under text several times its size, which the layout
    // passed over whole: read row by row, enlarged.
    if (const std::vector<Box> rows = smallPrintRows(lookAgain.get(), layout); !rows.empty())
      addLines(layout, readEach(api, lookAgain.get(), rows));
    // A table's cells of a dash alone ("—" for none) the layout dropped as
    // specks.
    addWords(layout, unreadDashes(lookAgain.get(), layout));
    // A form's empty boxes to tick were read as junk words; taken out only
    // after the readings, the boxes kept the engine's lines whole. Where it
    // cut a row at them, its labels join again across them, as across the
    // lines to write on.
    const std::vector<Box> ticks = tickBoxes(unruled.get(), medianWordHeight(layout));
    dropWordsOnTickBoxes(layout, ticks);
    std::vector<Box> fields = rulings.horizontal;
    fields.insert(fields.end(), ticks.begin(), ticks.end());
    // After the second reading, whose pieces of lines may stand cut apart
    // like the engine's own.
    joinLinesCutApart(layout, fields);
    joinRowEnds(layout);
    joinFormRows(layout);
    // Lines run across a gutter were read as one, the smaller print of the
    // column beside with the text's own line height: read again apart.
    if (const std::vector<Box> pieces = splitAtGutters(layout, &gutters); !pieces.empty())
      takeSurerReadings(layout, pieces, readEach(api, unruled.get(), pieces));
    // The engine may take two panes for a table's columns, and read across
    // the edge drawn between them, or the faint line.
    if (const std::vector<Box> pieces = splitAtPaneEdges(layout, paneBounds(rulings.panes));
        !pieces.empty())
      takeSurerReadings(layout, pieces, readEach(api, unruled.get(), pieces));
    if (const std::vector<Box> unsure = unsureLines(layout); !unsure.empty())
      takeSurerReadings(layout, unsure, readEach(api, unruled.get(), unsure));
    dropJunkInPictures(layout, rulings.pictures);
    dropRulesReadAsLetters(layout);
    rereadStrayWords(unruled.get(), layout, langs);
    joinWordPieces(layout, [&](const std::string& word, Script script) {
      return inDictionaryOf(langs, word, script);
    });
    restoreShortRussianWords(layout);
    restoreRoubleSigns(layout);
    restoreCompanyForms(layout);
    mendAddressSchemes(layout);
    splitCountsFromTimesSigns(layout);
    restoreGramsReadAsNines(layout);
    restoreCapitalsReadSmall(layout, [&](const Box& box) { return inkHeightIn(unruled.get(), box); });
    std::vector<Box> dividers = rulings.panes.lines;
    dividers.insert(dividers.end(), rulings.panes.edges.begin(), rulings.panes.edges.end());
    dropEdgeMarks(layout, dividers);
    dropWordsOnRulesDown(layout, rulesDown);
    restoreBullets(unruled.get(), layout);
    readPageTopFirst(layout, dividers);
    readAboveRulesFirst(layout, rulings.horizontal);
    readLoneLinesInTheirRow(layout, dividers);
    readColumnsInTurn(layout);
    readColumnsDownward(layout);
  }
  // Lines of a side bar and of the pane beside it, read apart, still line
  // up as a table's rows would: the gutter parts them as a pane's divider.
  rulings.panes.lines.insert(rulings.panes.lines.end(), gutters.begin(), gutters.end());
  // So does a dashed rule down the page, where one cuts a sheet of price
  // tags or coupons apart; one down a table's columns, with cells on both
  // sides of it, parts no panes, and figures stacked in a column (a
  // statement's dates) that looked like one stand on words.
  for (const Box& rule : rulesDown)
    if (!standsOnWords(rule, layout)) rulings.panes.lines.push_back(rule);
  DocumentObservation observation = pageStructure(layout, rulings);
  // A blank ruled form leaves the engine nothing to read, yet its grid is
  // a table.
  if (!run.foundBlocks && observation.document.tables.empty()) return {};
  return {observation};
}

std::vector<std::string> legacyLines(const Bitmap& image,
                                     const std::vector<std::string>& langs) {
  tesseract::TessBaseAPI& api = engineFor(langs);
  PixPtr grey = greyFromBitmap(image);
  if (!grey) throw std::runtime_error("нет памяти под страницу");
  PixPtr prepared = preparePageForLines(grey.get());
  std::vector<std::string> lines;
  // Sparse text: as much text as can be found, in no layout. This pass runs
  // when the page's layout gave nothing, so it must not depend on it.
  if (!runEngine(api, prepared.get(), tesseract::PSM_SPARSE_TEXT).foundBlocks)
    return lines;
  // On a blank window its buttons are all there is to read.
  PageLayout layout = layoutOf(api, prepared.get());
  dropUnprintedWords(prepared.get(), layout);
  restoreMiddleDots(prepared.get(), layout);
  for (const Block& block : layout.blocks)
    for (const Paragraph& paragraph : block.paragraphs)
      for (const Line& line : paragraph.lines) lines.push_back(lineText(line));
  return lines;
}

}  // namespace folioscan
