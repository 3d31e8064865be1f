#include "recognition/script_repair.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <set>
#include <utility>

#include "output/text.h"

namespace folioscan {
namespace {

// Letters that print alike in the two scripts, Latin first. Only pairs the
// engine actually confuses in ordinary fonts: shapes alike in every face.
constexpr std::array<std::pair<char32_t, char32_t>, 22> kLookAlikes = {{
    {U'A', U'А'}, {U'B', U'В'}, {U'C', U'С'}, {U'E', U'Е'}, {U'H', U'Н'},
    {U'K', U'К'}, {U'M', U'М'}, {U'O', U'О'}, {U'P', U'Р'}, {U'T', U'Т'},
    {U'X', U'Х'}, {U'Y', U'У'}, {U'a', U'а'}, {U'c', U'с'}, {U'e', U'е'},
    {U'k', U'к'}, {U'o', U'о'}, {U'p', U'р'}, {U'x', U'х'}, {U'y', U'у'},
    {U'i', U'і'}, {U'S', U'Ѕ'},
}};

// Latin here means the unaccented A to Z: an accented letter, a digit or a "№" belongs to no
// script, so it neither counts in a tally nor gets swapped.
Script scriptOf(char32_t c) {
  if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return Script::kLatin;
  if (c >= 0x0400 && c <= 0x04FF) return Script::kCyrillic;
  return Script::kNone;
}

// Gives `c` back when it has no partner in `target` or is in that script already. Callers compare
// the result with `c` to learn whether a swap took place.
char32_t inScript(char32_t c, Script target) {
  for (const auto& [latin, cyrillic] : kLookAlikes) {
    if (target == Script::kLatin && c == cyrillic) return latin;
    if (target == Script::kCyrillic && c == latin) return cyrillic;
  }
  return c;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    // Two bytes cover the Cyrillic letters: U+0410 gives 0xC0 | 0x10 = 0xD0, then 0x80 | 0x10 =
    // 0x90.
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else {
    // Only letters of the two scripts are ever written, all below U+0800;
    // anything else is copied from the input as it came.
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

bool hasLookAlike(char32_t c) {
  for (const auto& [latin, cyrillic] : kLookAlikes)
    if (c == latin || c == cyrillic) return true;
  return false;
}

struct Counts {
  int latin = 0;
  int cyrillic = 0;
  // Letters with no look-alike in the other script: the engine cannot have
  // mistaken them, so they outweigh any number of look-alikes.
  int distinctLatin = 0;
  int distinctCyrillic = 0;

  // Distinct letters decide when just one script has them: one "Ж" among three Latin look-alikes
  // makes the word Cyrillic. When both scripts have them, or neither, the larger count wins, and
  // equal counts give kNone.
  Script majority() const {
    if (distinctLatin > 0 && distinctCyrillic == 0) return Script::kLatin;
    if (distinctCyrillic > 0 && distinctLatin == 0) return Script::kCyrillic;
    if (latin > cyrillic) return Script::kLatin;
    if (cyrillic > latin) return Script::kCyrillic;
    return Script::kNone;
  }
};

// `text` with its small Cyrillic letters а to я made capitals.
std::string toUpperCyrillic(const std::string& text) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    const CodePoint c = decodeUtf8(text, pos);
    if (c.value >= 0x430 && c.value <= 0x44F) appendUtf8(out, c.value - 0x20);
    else out.append(text, pos, c.length);
    pos += c.length;
  }
  return out;
}

bool isFigure(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Parts word `k` of `line` into `figures` and, after it, a word `sign` read
// run into them ("310P", "1X"), boxed a letter wide at the word's end.
void splitOffSign(Line& line, std::size_t k, std::string figures, std::string sign) {
  Word& word = line.words[k];
  Word after{std::move(sign), word.box, word.confidence};
  after.box.left = word.box.right - std::min(word.box.width() / 2, word.box.height() * 3 / 4);
  word.box.right = after.box.left;
  word.text = std::move(figures);
  line.words.insert(line.words.begin() + std::ptrdiff_t(k) + 1, std::move(after));
}

// Which paragraphs of a page are Russian text, for the repairs of what the
// models misread there: the page holds Russian words, and the paragraph,
// or its page when the paragraph is too short to tell, is not English.
class RussianText {
 public:
  explicit RussianText(const PageLayout& layout) {
    const std::vector<std::string> all = wordTexts(layout);
    page_ = dominantScript(all, Script::kNone);
    anyRussian_ = std::any_of(all.begin(), all.end(), [](const std::string& text) {
      return scriptOfWord(text) == Script::kCyrillic;
    });
  }
  bool in(const Paragraph& paragraph) const {
    return anyRussian_ && dominantScript(wordTexts(paragraph.lines), page_) != Script::kLatin;
  }
  // Calls `onLine` with each line of the Russian paragraphs of `layout`.
  template <typename OnLine>
  void forEachLine(PageLayout& layout, OnLine onLine) const {
    for (Block& block : layout.blocks)
      for (Paragraph& paragraph : block.paragraphs)
        if (in(paragraph))
          for (Line& line : paragraph.lines) onLine(line);
  }

 private:
  Script page_ = Script::kNone;
  bool anyRussian_ = false;
};

// "2", "0.482", "1,5": figures with one decimal mark between them at most.
bool isQuantity(std::string_view text) {
  if (text.empty() || !isFigure(text.front()) || !isFigure(text.back())) return false;
  int marks = 0;
  for (char c : text)
    if (c == '.' || c == ',') ++marks;
    else if (!isFigure(c)) return false;
  return marks <= 1;
}

// "=720,", "1249,", "-15,": the figures of a sum up to its decimal comma,
// a sign or "=" before them or not.
bool isSumToItsComma(std::string_view text) {
  if (!text.empty() && (text.front() == '=' || text.front() == '-' || text.front() == '+'))
    text.remove_prefix(1);
  return text.size() >= 2 && text.back() == ',' &&
         std::all_of(text.begin(), text.end() - 1, isFigure);
}

Counts countScripts(std::string_view text) {
  Counts counts;
  for (std::size_t pos = 0; pos < text.size();) {
    CodePoint c = decodeUtf8(text, pos);
    pos += c.length;
    const bool distinct = !hasLookAlike(c.value);
    switch (scriptOf(c.value)) {
      case Script::kLatin:
        ++counts.latin;
        counts.distinctLatin += distinct;
        break;
      case Script::kCyrillic:
        ++counts.cyrillic;
        counts.distinctCyrillic += distinct;
        break;
      case Script::kNone:
        break;
    }
  }
  return counts;
}

// A word wholly in one script is returned as it is, even if the line is in the other. Letters
// without a partner in the target stay, so a word may still be mixed afterwards.
std::string repairWord(std::string_view word, Script tieBreak) {
  Counts counts = countScripts(word);
  if (counts.latin == 0 || counts.cyrillic == 0) return std::string(word);
  Script target = counts.majority();
  if (target == Script::kNone) target = tieBreak;
  if (target == Script::kNone) return std::string(word);
  std::string out;
  for (std::size_t pos = 0; pos < word.size();) {
    CodePoint c = decodeUtf8(word, pos);
    const char32_t swapped =
        c.value == kReplacementCharacter ? c.value : inScript(c.value, target);
    if (swapped != c.value)
      appendUtf8(out, swapped);
    else
      out.append(word.substr(pos, c.length));
    pos += c.length;
  }
  return out;
}

}  // namespace

std::vector<std::string> repairScripts(const std::vector<std::string>& words) {
  Counts line;
  for (const std::string& word : words) {
    Counts counts = countScripts(word);
    line.latin += counts.latin;
    line.cyrillic += counts.cyrillic;
    line.distinctLatin += counts.distinctLatin;
    line.distinctCyrillic += counts.distinctCyrillic;
  }
  std::vector<std::string> repaired;
  // The line's tally is complete before the first repair, so a word's result doesn't depend on its
  // place in the line.
  repaired.reserve(words.size());
  for (const std::string& word : words)
    repaired.push_back(repairWord(word, line.majority()));
  return repaired;
}

// All the words of `text` share one tally for ties, even if it spans several lines.
std::string repairScripts(std::string_view text) {
  // Words and the white space between them, kept apart so that the space
  // comes back byte for byte.
  std::vector<std::string> words, gaps;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t start = pos;
    while (pos < text.size()) {
      CodePoint c = decodeUtf8(text, pos);
      if (isWhiteSpace(c.value)) break;
      pos += c.length;
    }
    words.emplace_back(text.substr(start, pos - start));
    start = pos;
    while (pos < text.size()) {
      CodePoint c = decodeUtf8(text, pos);
      if (!isWhiteSpace(c.value)) break;
      pos += c.length;
    }
    // Each pass adds one word and one gap, either of which may be empty: leading white space
    // follows an empty word, and a text ending in a word gets an empty last gap. The two lists
    // thus stay equally long, as the joining loop needs.
    gaps.emplace_back(text.substr(start, pos - start));
  }
  std::vector<std::string> repaired = repairScripts(words);
  std::string out;
  for (std::size_t i = 0; i < repaired.size(); ++i) out += repaired[i] + gaps[i];
  return out;
}

namespace {

// The script of the letters of `word` alone.
Script scriptOfLetters(std::string_view word) {
  const Counts counts = countScripts(word);
  if (counts.latin > 0 && counts.cyrillic == 0) return Script::kLatin;
  if (counts.cyrillic > 0 && counts.latin == 0) return Script::kCyrillic;
  return Script::kNone;
}

}  // namespace

// The letters decide first. The sign counts just for a word without letters, such as "№5"; a word
// of mixed scripts stays kNone.
Script scriptOfWord(std::string_view word) {
  const Script script = scriptOfLetters(word);
  // "№" is Russian typography, and what the engine makes of an English
  // "No" ("№. Items: 2").
  if (script == Script::kNone && countScripts(word).latin == 0 &&
      word.find("\u2116") != std::string_view::npos)
    return Script::kCyrillic;
  return script;
}

Script dominantScript(const std::vector<std::string>& words, Script fallback) {
  constexpr int kLeastWords = 10;
  constexpr int kDominance = 4;
  int latin = 0, cyrillic = 0;
  // Words are counted by their letters: a "№" tells nothing of the text.
  for (const std::string& word : words) {
    const Script script = scriptOfLetters(word);
    latin += script == Script::kLatin;
    cyrillic += script == Script::kCyrillic;
  }
  // With 12 Latin words, 3 Cyrillic ones still leave Latin dominant (12 >= 4 * 3), but 4 bring the
  // fallback. Words of mixed scripts count for neither side.
  if (latin >= kLeastWords && latin >= kDominance * cyrillic) return Script::kLatin;
  if (cyrillic >= kLeastWords && cyrillic >= kDominance * latin) return Script::kCyrillic;
  return fallback;
}

// Rewrites the whole word or nothing: "МОРЕР" in Cyrillic becomes Latin "MOPEP", while "ДОМ" fails
// at its first letter. A word with no letter to swap also gives nullopt, so a value means that the
// text changed.
std::optional<std::string> inLookAlikes(std::string_view word, Script script) {
  std::string out;
  bool swappedAny = false;
  for (std::size_t pos = 0; pos < word.size();) {
    const CodePoint c = decodeUtf8(word, pos);
    const Script own = scriptOf(c.value);
    if (own != Script::kNone && own != script) {
      const char32_t swapped = inScript(c.value, script);
      if (swapped == c.value) return std::nullopt;
      appendUtf8(out, swapped);
      swappedAny = true;
    } else {
      out.append(word.substr(pos, c.length));
    }
    pos += c.length;
  }
  if (!swappedAny) return std::nullopt;
  return out;
}

int letterCount(std::string_view word) {
  const Counts counts = countScripts(word);
  return counts.latin + counts.cyrillic;
}

// Trims both ends but keeps what stands between: "(12-a)," gives "12-a". The result is a view into
// `word`'s own storage and must not outlive it.
std::string_view lettersAndDigits(std::string_view word) {
  auto isLetterOrDigit = [](char32_t c) {
    return scriptOf(c) != Script::kNone || (c >= U'0' && c <= U'9');
  };
  // These starting values leave `begin` past `end` or equal to it if nothing is found, which
  // yields the empty view below.
  std::size_t begin = word.size(), end = 0;
  for (std::size_t pos = 0; pos < word.size();) {
    const CodePoint c = decodeUtf8(word, pos);
    if (isLetterOrDigit(c.value)) {
      begin = std::min(begin, pos);
      end = pos + c.length;
    }
    pos += c.length;
  }
  return begin < end ? word.substr(begin, end - begin) : std::string_view();
}

bool holdsStrayWords(const std::vector<std::string>& line, Script script) {
  constexpr int kLongestStray = 3;
  if (script == Script::kNone) return false;
  bool any = false;
  for (const std::string& word : line) {
    const Script other = scriptOfWord(word);
    if (other == Script::kNone || other == script) continue;
    // Longer, it is a word of that language, unless every letter of it
    // could be a misread one of this script's ("МОРЕР" for "MOPED").
    const Counts counts = countScripts(word);
    const int letters = counts.latin + counts.cyrillic;
    const bool allLookAlike = counts.distinctLatin == 0 && counts.distinctCyrillic == 0;
    // One long word with a distinct letter clears the whole line, whatever strays came before it.
    // A lone "№" has no letters and so passes as a stray in a Latin line.
    if (letters > kLongestStray && !allLookAlike) return false;
    any = true;
  }
  return any;
}

std::vector<std::string> wordTexts(const std::vector<Line>& lines) {
  std::vector<std::string> texts;
  for (const Line& line : lines)
    for (const Word& word : line.words) texts.push_back(word.text);
  return texts;
}

std::vector<std::string> wordTexts(const PageLayout& layout) {
  std::vector<std::string> texts;
  for (const Block& block : layout.blocks)
    for (const Paragraph& paragraph : block.paragraphs)
      for (std::string& text : wordTexts(paragraph.lines)) texts.push_back(std::move(text));
  return texts;
}

int joinWordPieces(PageLayout& layout,
                   const std::function<bool(const std::string& word, Script script)>& isWord) {
  auto lettersOnly = [](std::string_view text) {
    return !text.empty() && std::none_of(text.begin(), text.end(), [](unsigned char c) {
      return std::isdigit(c);
    });
  };
  int joined = 0;
  for (Block& block : layout.blocks)
    for (Paragraph& paragraph : block.paragraphs)
      for (Line& line : paragraph.lines)
        for (std::size_t k = 1; k < line.words.size(); ++k) {
          Word& first = line.words[k - 1];
          const Word& second = line.words[k];
          const int height = std::min(first.box.height(), second.box.height());
          const int gap = second.box.left - first.box.right;
          auto join = [&] {
            first.text += second.text;
            first.box = unite(first.box, second.box);
            first.confidence = std::min(first.confidence, second.confidence);
            line.words.erase(line.words.begin() + std::ptrdiff_t(k));
            --k;
            ++joined;
          };
          // A till's sum in a fixed width: its comma takes a letter's cell,
          // and the decimals stand a word space after it ("=720," "00"). A
          // sum marked by "=", or of no kopecks, is one; "Flat 4, 19" and
          // "pages 24, 58" stay apart.
          if (gap < height && isSumToItsComma(first.text) && second.text.size() == 2 &&
              std::all_of(second.text.begin(), second.text.end(), isFigure) &&
              (first.text.front() == '=' || second.text == "00")) {
            join();
            continue;
          }
          if (3 * gap >= height) continue;
          // A sum's decimals, boxed under the end of the figures before them
          // ("=2172," over "53"), are no word of their own.
          const std::string& head = first.text;
          if (gap < 0 && head.size() >= 2 && (head.back() == ',' || head.back() == '.') &&
              isFigure(head[head.size() - 2]) && !second.text.empty() &&
              std::all_of(second.text.begin(), second.text.end(), isFigure)) {
            join();
            continue;
          }
          const Script script = scriptOfWord(first.text);
          if (script == Script::kNone || scriptOfWord(second.text) != script) continue;
          const std::string_view tail = lettersAndDigits(second.text);
          if (lettersAndDigits(first.text) != first.text || tail.data() != second.text.data() ||
              !lettersOnly(first.text) || !lettersOnly(tail))
            continue;
          const std::string whole = first.text + std::string(tail);
          // Two words set close ("of the") may make a word of the
          // dictionary's too ("ofthe"): pieces it holds both stay apart.
          if (!isWord(whole, script) || (isWord(first.text, script) && isWord(std::string(tail), script)))
            continue;
          join();
        }
  return joined;
}

int restoreRoubleSigns(PageLayout& layout) {
  static const std::string kSign = "\u20BD";
  // A capital P, Latin or Cyrillic, at the end of `text`: how many bytes
  // it takes, or 0.
  auto endsInP = [](std::string_view text) -> std::size_t {
    if (!text.empty() && text.back() == 'P') return 1;
    if (text.size() >= 2 && text.substr(text.size() - 2) == "\u0420") return 2;
    return 0;
  };
  auto afterSum = [&](const std::string& before) { return !before.empty() && isFigure(before.back()); };
  // A column's or a field's name and its unit, "Цена, ₽".
  auto namesUnit = [](const std::string& before) {
    return before.size() > 1 && before.back() == ',' && scriptOfWord(before) == Script::kCyrillic;
  };
  const RussianText russian(layout);
  int restored = 0;
  russian.forEachLine(layout, [&](Line& line) {
    for (std::size_t k = 0; k < line.words.size(); ++k) {
      Word& word = line.words[k];
      // What follows the letter: a stop or a comma at most.
      std::string_view text = word.text;
      std::size_t end = text.size();
      while (end > 0 && (text[end - 1] == '.' || text[end - 1] == ',' || text[end - 1] == ';'))
        --end;
      const std::string_view body = text.substr(0, end);
      // A sign the model took for a question mark stands run into the
      // figures ("9 150?"), never alone.
      const bool asked = !body.empty() && body.back() == '?';
      const std::size_t letter = asked ? 1 : endsInP(body);
      if (letter == 0) continue;
      const std::string_view figures = body.substr(0, body.size() - letter);
      const std::string after(text.substr(end));
      if (figures.empty()) {
        if (asked) continue;
        if (k == 0 || !(afterSum(line.words[k - 1].text) || namesUnit(line.words[k - 1].text)))
          continue;
        word.text = kSign + after;
        ++restored;
        continue;
      }
      // "310P", "-412P": the figures of a sum, the sign run into them.
      const std::size_t from = figures.front() == '-' || figures.front() == '+' ? 1 : 0;
      if (figures.size() <= from || !isFigure(figures[from]) || !isFigure(figures.back()) ||
          !std::all_of(figures.begin() + from, figures.end(),
                       [&](char c) { return isFigure(c) || c == '.' || c == ','; }))
        continue;
      splitOffSign(line, k, std::string(figures), kSign + after);
      ++k;
      ++restored;
    }
  });
  return restored;
}

int restoreShortRussianWords(PageLayout& layout) {
  constexpr std::size_t kLongest = 3;
  // The short words of Russian text written in look-alikes alone: its
  // prepositions, particles and pronouns, none of them an abbreviation's
  // letters ("ТОР", "МАХ" are words too, but as often "TOP", "MAX").
  static const std::set<std::string> kShortWords = {"на",  "не",  "но",  "он",  "от",  "во",
                                                    "ко",  "то",  "нет", "все", "как", "так"};
  auto cyrillic = [](const Word& word) { return scriptOfWord(word.text) == Script::kCyrillic; };
  auto endsSentence = [](const Line& line) {
    const std::string& last = line.words.back().text;
    return last.back() == '.' || last.back() == '!' || last.back() == '?' || last.back() == ':';
  };
  const RussianText russian(layout);
  int restored = 0;
  for (Block& block : layout.blocks)
    for (Paragraph& paragraph : block.paragraphs) {
      const bool russianText = russian.in(paragraph);
      for (std::size_t l = 0; l < paragraph.lines.size(); ++l) {
        Line& line = paragraph.lines[l];
        // A line in capitals has its short words in capitals too.
        bool capitals = false, small = false;
        for (const Word& word : line.words)
          if (cyrillic(word)) {
            const bool lower = word.text != toUpperCyrillic(word.text);
            small = small || lower;
            capitals = capitals || !lower;
          }
        capitals = capitals && !small;
        for (std::size_t k = 0; k < line.words.size(); ++k) {
          Word& word = line.words[k];
          const std::string_view core = lettersAndDigits(word.text);
          if (core.size() < 2 || core.size() > kLongest) continue;
          // A capital after a small letter ("oT"): no casing of English,
          // but a small "т" read as the capital it looks like, in Russian
          // text. Else a capital first, among Russian words: one beside it.
          const bool smallThenCapital =
              std::adjacent_find(core.begin(), core.end(), [](char a, char b) {
                return std::islower((unsigned char)a) && std::isupper((unsigned char)b);
              }) != core.end();
          if (smallThenCapital ? !russianText
                               : !std::isupper((unsigned char)core[0]) ||
                                     !((k > 0 && cyrillic(line.words[k - 1])) ||
                                       (k + 1 < line.words.size() && cyrillic(line.words[k + 1]))))
            continue;
          std::string lower;
          bool lookAlikes = true;
          for (char c : core) {
            char32_t russian = c == 'i' || c == 'S' ? char32_t(c) : inScript(char32_t(c), Script::kCyrillic);
            if (russian == char32_t(c)) lookAlikes = false;
            if (russian >= 0x410 && russian <= 0x42F) russian += 0x20;
            appendUtf8(lower, russian);
          }
          if (!lookAlikes || kShortWords.count(lower) == 0) continue;
          // A small first letter read is small ("oT"): only a capital may
          // start a sentence.
          const bool startsSentence = !smallThenCapital && k == 0 &&
                                      (l == 0 || endsSentence(paragraph.lines[l - 1]));
          std::string russian = capitals ? toUpperCyrillic(lower) : lower;
          if (!capitals && startsSentence) russian = toUpperCyrillic(lower.substr(0, 2)) + lower.substr(2);
          const std::size_t at = std::size_t(core.data() - word.text.data());
          word.text = word.text.substr(0, at) + russian + word.text.substr(at + core.size());
          ++restored;
        }
      }
    }
  return restored;
}

int restoreCapitalsReadSmall(PageLayout& layout, const std::function<int(const Box&)>& inkHeight) {
  constexpr std::size_t kMostLabelLineWords = 4;
  // Small letters standing between the line and the x-height only, the
  // shapes of their capitals but smaller; "д", "р", "у", "б" and the like
  // reach below or above it and are left out.
  static const std::u32string kFlat = U"авгежзиклмнопстхчшыьъэюя";
  auto flatSmall = [](std::string_view text) {
    if (text.empty()) return false;
    for (std::size_t pos = 0; pos < text.size();) {
      const CodePoint c = decodeUtf8(text, pos);
      if (kFlat.find(c.value) == std::u32string::npos) return false;
      pos += c.length;
    }
    return true;
  };
  // Figures and signs, whose height is a capital's.
  auto figures = [](std::string_view text) {
    return std::any_of(text.begin(), text.end(), isFigure) &&
           std::all_of(text.begin(), text.end(), [](char c) {
             return isFigure(c) || std::strchr(".,:=+-%/", c) != nullptr;
           });
  };
  int restored = 0;
  for (Block& block : layout.blocks)
    for (Paragraph& paragraph : block.paragraphs)
      for (Line& line : paragraph.lines) {
        // A label at a short line's start ("ИТОГ", "ИНН" before their
        // figures), not a word of running text, where a sign's pieces
        // ("%") or a tall heading beside make the measure unsure.
        // Letters alone: a comma or a quote reaches below or above them.
        if (line.words.empty() || line.words.size() > kMostLabelLineWords) continue;
        Word& label = line.words.front();
        if (letterCount(label.text) < 2 || !flatSmall(label.text)) continue;
        std::vector<int> capitals;
        for (const Word& word : line.words)
          if (figures(word.text))
            if (const int height = inkHeight(word.box); height > 0) capitals.push_back(height);
        if (capitals.empty()) continue;
        std::sort(capitals.begin(), capitals.end());
        const int capital = capitals[capitals.size() / 2];
        // Small letters of this kind stand about three quarters of a
        // capital's height; as tall as one, they are capitals. Taller
        // still, they are print of another size and say nothing.
        const int height = inkHeight(label.box);
        if (20 * height < 17 * capital || 20 * height > 23 * capital) continue;
        label.text = toUpperCyrillic(label.text);
        ++restored;
      }
  return restored;
}

int splitCountsFromTimesSigns(PageLayout& layout) {
  // How many bytes the times sign takes at the end of `text`, or 0.
  auto endsInSign = [](std::string_view text) -> std::size_t {
    if (!text.empty() && (text.back() == 'x' || text.back() == 'X')) return 1;
    for (std::string_view sign : {"\u0445", "\u0425", "\u00D7"})
      if (text.size() > sign.size() && text.substr(text.size() - sign.size()) == sign)
        return sign.size();
    return 0;
  };
  int parted = 0;
  for (Block& block : layout.blocks)
    for (Paragraph& paragraph : block.paragraphs)
      for (Line& line : paragraph.lines)
        for (std::size_t k = 0; k + 1 < line.words.size(); ++k) {
          Word& word = line.words[k];
          const std::size_t sign = endsInSign(word.text);
          if (sign == 0 || word.text.size() == sign) continue;
          const std::string count = word.text.substr(0, word.text.size() - sign);
          const std::string& next = line.words[k + 1].text;
          if (!isQuantity(count) || next.empty() || !isFigure(next.front())) continue;
          splitOffSign(line, k, count, word.text.substr(count.size()));
          ++k;
          ++parted;
        }
  return parted;
}

int restoreGramsReadAsNines(PageLayout& layout) {
  // Measured on a photographed label: a "g" after its quantity reaches a
  // sixth to a quarter of the figures' height below them.
  constexpr int kLeastDescentPercent = 15;
  const Script page = dominantScript(wordTexts(layout), Script::kNone);
  int restored = 0;
  for (Block& block : layout.blocks)
    for (Paragraph& paragraph : block.paragraphs) {
      if (dominantScript(wordTexts(paragraph.lines), page) != Script::kLatin) continue;
      for (Line& line : paragraph.lines)
        for (std::size_t k = 1; k < line.words.size(); ++k) {
          Word& word = line.words[k];
          const Word& quantity = line.words[k - 1];
          if (word.text != "9" || !isQuantity(quantity.text)) continue;
          const int height = quantity.box.height();
          if (height <= 0 ||
              100 * (word.box.bottom - quantity.box.bottom) < kLeastDescentPercent * height)
            continue;
          word.text = "g";
          ++restored;
        }
    }
  return restored;
}

int restoreCompanyForms(PageLayout& layout) {
  static constexpr std::string_view kForms[] = {"ООО", "ОАО", "ЗАО", "ПАО", "АО"};
  // The form's letters, where the engine read figures or Latin letters
  // for them.
  auto inLetters = [](std::string_view word) {
    std::string out;
    for (char c : word)
      if (c == '0' || c == 'O') out += "О";
      else if (c == '3') out += "З";
      else if (c == 'A') out += "А";
      else out += c;
    return out;
  };
  auto opensQuote = [](std::string_view text) {
    for (std::string_view quote : {"«", "\"", "„", "“"})
      if (text.size() > quote.size() && text.starts_with(quote)) return true;
    return false;
  };
  const RussianText russian(layout);
  int restored = 0;
  russian.forEachLine(layout, [&](Line& line) {
    for (std::size_t k = 0; k + 1 < line.words.size(); ++k) {
      Word& word = line.words[k];
      // "90 000 «…»" is a sum's thousands.
      if (!opensQuote(line.words[k + 1].text) || (k > 0 && isQuantity(line.words[k - 1].text)))
        continue;
      const std::string letters = inLetters(word.text);
      if (letters == word.text ||
          std::find(std::begin(kForms), std::end(kForms), letters) == std::end(kForms))
        continue;
      word.text = letters;
      ++restored;
    }
  });
  return restored;
}

int mendAddressSchemes(PageLayout& layout) {
  int mended = 0;
  for (Block& block : layout.blocks)
    for (Paragraph& paragraph : block.paragraphs)
      for (Line& line : paragraph.lines)
        for (Word& word : line.words)
          for (std::string_view scheme : {"https:/", "http:/"}) {
            const std::size_t at = word.text.find(scheme);
            const std::size_t after = at + scheme.size();
            // The scheme starts the word or follows a bracket or a quote.
            if (at == std::string::npos || after >= word.text.size() || word.text[after] == '/' ||
                (at > 0 && std::isalnum(static_cast<unsigned char>(word.text[at - 1]))))
              continue;
            word.text.insert(after, "/");
            ++mended;
            break;
          }
  return mended;
}

}  // namespace folioscan
