#ifndef FOLIOSCAN_RECOGNITION_SCRIPT_REPAIR_H_
#define FOLIOSCAN_RECOGNITION_SCRIPT_REPAIR_H_

// Reading Russian and English at once, the engine spells words with the
// other script's look-alike letters: "СО" with Cyrillic С and О in an English
// line, "cтол" with a Latin c in a Russian one. A word can only be one
// script, so a word mixing the two is put back into the script most of its
// letters are in.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "recognition/layout.h"

namespace folioscan {

// `text` with every word (a run between spaces or line breaks) that mixes
// Latin and Cyrillic letters rewritten in the script of its majority, its
// look-alike letters swapped (Latin "C" for Cyrillic "С" and back). A letter
// with no look-alike ("д", "L") cannot be a misreading, so letters of that
// kind from one script alone decide; otherwise all letters count. Letters
// without a look-alike stay as they are; a tie is decided the same way by
// all of `text`, and left alone when that ties too. Words in one script,
// digits and punctuation are untouched, and so is anything not valid UTF-8.
std::string repairScripts(std::string_view text);

// The same for a line given as its words (none holding white space): each
// word repaired, a tie decided by the majority of the whole line.
std::vector<std::string> repairScripts(const std::vector<std::string>& words);

// Beyond look-alikes: on a page in one language, the engine also reads
// short words of it wholly in the other script ("RM" as "КМ", "by" as "Бу",
// "на" as "Ha"), and their letters then cannot say which script is right.
// The page can: these tell such words, for reading them again in the
// page's script alone.

enum class Script { kNone, kLatin, kCyrillic };

// The texts of the words of `lines`, and of all the page's, in order.
std::vector<std::string> wordTexts(const std::vector<Line>& lines);
std::vector<std::string> wordTexts(const PageLayout& layout);

// The script of a word whose letters are all in one script, a "№" counting
// as Cyrillic; kNone for a word of no letters or of both.
Script scriptOfWord(std::string_view word);

// The script nearly all of `words` are in: at least ten of them, and four
// times as many as in the other. Otherwise, for too few words to tell or
// for text of two languages (or of many misread words), `fallback`: a
// receipt's short or garbled paragraph is judged by its page.
Script dominantScript(const std::vector<std::string>& words, Script fallback);

// `word` with each letter of the script other than `script` swapped for
// its look-alike ("СО" for "CO" into Latin); nothing when some letter has
// none ("ЕД") or when it holds no letter of that other script ("№").
std::optional<std::string> inLookAlikes(std::string_view word, Script script);

// How many letters of the two scripts `word` holds.
int letterCount(std::string_view word);

// `word` without what stands before its first letter or digit and after
// its last: "проф" of "(проф.),". Empty for a word of neither.
std::string_view lettersAndDigits(std::string_view word);

// Whether a line of text in `script` holds words that may be misread
// into the other script: some word is wholly in the other script, and each
// such word is short (three letters at most) or made only of look-alike
// letters ("МОРЕР" for "MOPED"). Any other is taken for a word of that
// language, and its line left alone.
bool holdsStrayWords(const std::vector<std::string>& line, Script script);

// Joins the pieces of a word that the engine read as two ("Гара нтия":
// enlarged screen print, whose letters stand a little wider apart than the
// engine expects): neighbours on a line closer than a third of their height
// (a word space is half of it or more), of letters alone in one script (the
// second may end in punctuation), that make together a word `isWord` knows
// in that script, and are not each one already. A sum's decimals the
// engine set apart, their box under the end of the figures and mark before
// them ("=2172," "53"), join them too, and so do a till's decimals a word
// space after the comma of a sum marked by "=" or of no kopecks ("=720,"
// "00", "1249," "00"). Returns how many it joined.
int joinWordPieces(PageLayout& layout,
                   const std::function<bool(const std::string& word, Script script)>& isWord);

// The rouble sign, which neither language's model knows, comes out as the
// letter it looks like, Latin "P" or Cyrillic "Р", after a sum ("390 P",
// "310P"). On a page with Russian words, outside English text (a
// paragraph's, or its page's when the paragraph is too short to tell), a
// capital P standing alone after a figure, or straight after the figures
// of a sum (a sign before them or not: "-412P"), or alone after a Russian
// name and its comma (a column's unit: "Цена, P"), is that sign, and is put
// back as "₽" ("390 ₽", "310 ₽"): a bilingual menu's prices too. So is a
// question mark run into the figures of a sum ("от 9 150?"), as the models
// read the sign in some fonts; a question of a Russian sentence that ends
// in a bare number ("Вам 150?") is read so too. Returns how many it put
// back.
int restoreRoubleSigns(PageLayout& layout);

// Short Russian words read as Latin look-alikes in capitals: "на", "от",
// "не" came out as "Ha", "OT", "He" (a small "н" is a capital "H"
// shrunk). A word of two or three Latin letters, a capital first, all of
// them look-alikes of Cyrillic ones, beside a Russian word on its line,
// whose Cyrillic reading is one of Russian's short words ("на", "от", "не",
// "нет", "как" and a few more), is that word: in capitals on a line of
// capitals, with a capital first where it starts a sentence, else in small
// letters. Returns how many it put back.
int restoreShortRussianWords(PageLayout& layout);

// Russian capitals whose small letters have the same shapes ("ИТОГ",
// "ИНН") come out small ("итог"). A label starting a short line (four
// words at most), read in such small letters alone, none reaching above or
// below the x-height, whose ink (measured by `inkHeight` in a word's box;
// 0 for none) stands as tall as the figures on its line (three quarters of
// it is a small letter's height), is in capitals: "итог =2727,54" is
// "ИТОГ =2727,54". The engine's word boxes will not do for it: they stand
// as tall for "магазина" as for "2024". In running text a sign's pieces
// ("5%") and print of other sizes make the measure unsure, and a word
// with a mark ("итого,") has it reach below. Returns how many it put back.
int restoreCapitalsReadSmall(PageLayout& layout, const std::function<int(const Box&)>& inkHeight);

// A receipt's count and its times sign read as one word, the space
// between them lost: "1X 5.20", "2х 89.90" (a weighed "0.482X" too). A word
// of figures ending in x or X, Latin or Cyrillic, or in "×", followed on
// its line by a word of figures, is parted into the count and the sign,
// the sign as it was read. "6х40" (a size) and "2x Latte" stay as they
// are. Returns how many it parted.
int splitCountsFromTimesSigns(PageLayout& layout);

// A "g" (grams) after a quantity read as the figure 9: "58.4 9" is
// "58.4 g". In English text only, and only where the "9" reaches below the
// quantity's figures, as the g's tail does and a figure never does.
// Returns how many it put back.
int restoreGramsReadAsNines(PageLayout& layout);

// A company's form before its name in quotes read with figures or Latin
// letters for its own: "000 «ЗООЛЕНД»" is "ООО «ЗООЛЕНД»", and so are ОАО,
// ЗАО, ПАО and АО. In Russian text only, and not after a figure ("90 000
// «…»" is a sum). Returns how many it put back.
int restoreCompanyForms(PageLayout& layout);

// A web address whose scheme lost a slash to the engine ("https:/www.…",
// the two strokes read as one) has it back. Returns how many it mended.
int mendAddressSchemes(PageLayout& layout);

}  // namespace folioscan

#endif  // FOLIOSCAN_RECOGNITION_SCRIPT_REPAIR_H_
