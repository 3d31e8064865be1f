/*
 * Checks the repairs of misread script and the helpers they share, each test pairing input with
 * the exact words wanted back. The repairs of plain text run over tables of cases, the label of a
 * case printed when it fails. Those of a page change the layout in place and return a count, so
 * their tests build a page with paragraphsOf, run the repair once, check the count, then read the
 * words back with lineWords. Words that must stay as they are stand on the same pages as those to
 * be repaired, so a rule grown too wide shows both in the count and in the words.
 */
#include "recognition/script_repair.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <tuple>

namespace folioscan {
namespace {

// Look-alike letters print the same, so a failing case may show two strings that seem equal; only
// their bytes differ. Keep the script of each letter when editing a case: "СO" typed in one script
// alone no longer tests anything here.
TEST(RepairScripts, PutsMixedWordsIntoTheirMajorityScript) {
  struct Case {
    const char* name;
    std::string in;
    std::string want;
  };
  // "(AМT-99)" is decided by two Latin letters to one Cyrillic, "Бxа" by its "Б", which has no
  // Latin look-alike. In the last case the escape \xFF ends at "O" because that is no hexadecimal
  // digit; a letter from A to F after it would be taken into the escape.
  const Case cases[] = {
      {"latin word with cyrillic О and С", "СOLOR", "COLOR"},
      {"latin word with cyrillic е", "invoicе", "invoice"},
      {"russian word with latin c", "cтол", "стол"},
      {"russian word with latin o and p", "дoгoвop", "договор"},
      {"cyrillic letter without a look-alike stays", "Бxа", "Бха"},
      {"digits and punctuation untouched", "(AМT-99)", "(AMT-99)"},
      {"all-cyrillic look-alikes left alone", "СО", "СО"},
      {"all-latin left alone", "COPY", "COPY"},
      {"russian left alone", "Привет", "Привет"},
      {"no letters", "42.50 %", "42.50 %"},
      {"empty", "", ""},
      {"each word on its own", "TOTАL сyмма", "TOTAL сумма"},
      {"tie goes to the line's script", "ТO SUM", "TO SUM"},
      {"tie left alone when the line ties too", "Мa", "Мa"},
      {"spacing kept", "  СOLOR\tRED \n", "  COLOR\tRED \n"},
      {"ill-formed bytes kept", "С\xFFOLOR", "C\xFFOLOR"},
  };
  for (const Case& c : cases) EXPECT_EQ(repairScripts(c.in), c.want) << c.name;
}

// Calls the overload that takes a line already cut into words. The vectors are spelled out so that
// this overload is the one chosen, not the one for a whole text.
TEST(RepairScripts, WordsOfALineShareTheTieBreak) {
  // "Ко" ties one to one; the line around it is Russian.
  EXPECT_EQ(repairScripts(std::vector<std::string>{"Кo", "мне"}),
            (std::vector<std::string>{"Ко", "мне"}));
  // The same tied word beside a Latin neighbour goes the other way, so it is the line that
  // decides. The wanted vector stands in parentheses because the preprocessor splits macro
  // arguments at commas within braces.
  EXPECT_EQ(repairScripts(std::vector<std::string>{"Кo", "me"}),
            (std::vector<std::string>{"Ko", "me"}));
}

TEST(ScriptOfWord, IsTheScriptOfAllItsLetters) {
  EXPECT_EQ(scriptOfWord("RM"), Script::kLatin);
  EXPECT_EQ(scriptOfWord("КМ"), Script::kCyrillic);
  // Brackets are no letters and do not make a word mixed.
  EXPECT_EQ(scriptOfWord("(АМТ)"), Script::kCyrillic);
  EXPECT_EQ(scriptOfWord("СOLOR"), Script::kNone) << "both scripts";
  EXPECT_EQ(scriptOfWord("13.30"), Script::kNone) << "no letters";
  // "№" counts as Cyrillic here and yet has nothing to swap: inLookAlikes gives nullopt for the
  // same word.
  EXPECT_EQ(scriptOfWord("№."), Script::kCyrillic) << "a Russian sign, an English \"No\" misread";
}

TEST(DominantScript, NeedsTenWordsFourTimesTheOther) {
  // Builds a text of so many words in each script. The figure at the end makes the list one longer
  // than the words that count, so a rule that went by the size of the list would reckon wrongly.
  auto words = [](int latin, int cyrillic) {
    std::vector<std::string> out(latin, "total");
    out.insert(out.end(), cyrillic, "итого");
    out.push_back("14.10");  // no letters: counts for neither
    return out;
  };
  struct Case {
    const char* name;
    std::vector<std::string> words;
    Script fallback, want;
  };
  // Twelve to three is the edge of the second rule: 4 × 3 = 12 is just reached, while 4 × 4 = 16
  // is not. Six words to none pass that rule but fall short of ten, so the fallback comes back
  // even though it names the other script.
  const Case cases[] = {
      {"english text", words(20, 2), Script::kNone, Script::kLatin},
      {"russian text", words(1, 12), Script::kNone, Script::kCyrillic},
      {"four to one is enough", words(12, 3), Script::kNone, Script::kLatin},
      {"two languages", words(12, 4), Script::kNone, Script::kNone},
      {"two languages take the page's", words(12, 4), Script::kLatin, Script::kLatin},
      {"too few to tell take the page's", words(6, 0), Script::kCyrillic, Script::kCyrillic},
  };
  // The fallback differs from the wanted script wherever the words themselves decide, so an answer
  // taken from it by mistake would fail.
  for (const Case& c : cases) EXPECT_EQ(dominantScript(c.words, c.fallback), c.want) << c.name;
}

TEST(HoldsStrayWords, OnlyShortWordsOfTheOtherScript) {
  using Words = std::vector<std::string>;
  // "АМТ" and "КМ" are wholly Cyrillic and of three letters at most, so each may be a misreading;
  // "(S)" is Latin and the figures are in neither script.
  EXPECT_TRUE(holdsStrayWords(Words{"TAX", "АМТ", "(S)", "6%", "КМ", "13.30"}, Script::kLatin));
  EXPECT_TRUE(holdsStrayWords(Words{"Stock", "levels", "оп", "the"}, Script::kLatin));
  EXPECT_FALSE(holdsStrayWords(Words{"TOTAL", "RM", "14.10"}, Script::kLatin)) << "none";
  // One word is enough to rule out the line: "и" is short, but "Привет" has six letters, some of
  // them without a Latin look-alike.
  EXPECT_FALSE(holdsStrayWords(Words{"see", "Привет", "и"}, Script::kLatin))
      << "a long word is Russian: its line is left alone";
  EXPECT_TRUE(holdsStrayWords(Words{"SHE", "МОРЕР.", "She", "sighed."}, Script::kLatin))
      << "a long word of look-alikes alone may be English";
  EXPECT_FALSE(holdsStrayWords(Words{"СOLOR", "RED"}, Script::kLatin))
      << "a mixed word is the look-alike repair's";
  // With no script known for the line there is no other script to stray into, so the answer is no
  // even with a Russian word in it.
  EXPECT_FALSE(holdsStrayWords(Words{"Город,", "20XX"}, Script::kNone));
}

// The swap goes by shape, not by sound or sense: "ВАНК." gives "BAHK.", for the Cyrillic "Н" looks
// like a Latin "H". It is also all or nothing: "npod" is refused whole, though its "p" and "o"
// have look-alikes.
TEST(InLookAlikes, SwapsOnlyWordsOfLookAlikesAlone) {
  const std::tuple<std::string_view, Script, std::optional<std::string>> cases[] = {
      {"СО", Script::kLatin, "CO"},
      {"(Е)", Script::kLatin, "(E)"},
      {"ВАНК.", Script::kLatin, "BAHK."},
      {"ЕД.", Script::kLatin, std::nullopt},  // "Д" looks like no Latin letter
      {"№.", Script::kLatin, std::nullopt},   // no letter: nothing to swap
      {"CO", Script::kLatin, std::nullopt},   // already Latin
      {"CO2", Script::kCyrillic, "СО2"},
      {"npod", Script::kCyrillic, std::nullopt},
  };
  for (const auto& [word, script, want] : cases) EXPECT_EQ(inLookAlikes(word, script), want) << word;
}

// Only the ends are trimmed: "к.т.н." loses its last stop and keeps the two inside. A byte that is
// not valid UTF-8 counts as neither letter nor digit, so "\xff." comes back empty.
TEST(LettersAndDigits, DropsWhatStandsAroundTheWord) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"проф.,", "проф"},      {"(Tmax)»", "Tmax"}, {"к.т.н.", "к.т.н"},
      {"CN6.", "CN6"},         {"2N", "2N"},        {"«Word»", "Word"},
      {"—", ""},               {"", ""},            {"\xff.", ""},
  };
  for (const auto& [word, want] : cases) EXPECT_EQ(lettersAndDigits(word), want) << word;
}

TEST(JoinWordPieces, JoinsAWordReadInTwoPiecesOnly) {
  // Words 20 pixels high; the second piece starts `gap` pixels after the
  // first. A word space is ten pixels or more.
  const std::set<std::string> dictionary = {"Гарантия", "гарантия", "of", "the", "ofthe",
                                            "Security", "Гаранmия"};
  // The script passed in is ignored, so these cases do not check which one the joiner asks about.
  // "ofthe" and "Гаранmия" (with a Latin "m") are in the dictionary on purpose: those pairs must
  // be refused for another reason, two whole words in the first and a piece of mixed script in the
  // second.
  auto isWord = [&](const std::string& word, Script) { return dictionary.count(word) > 0; };
  struct Case {
    const char* name;
    std::string first, second;
    // Pixels from the right edge of the first box to the left edge of the second, negative where
    // they overlap: -28 puts the second at 132 to 202 against the first's 100 to 160.
    int gap;
    std::vector<std::string> want;
  };
  // A third of the 20 pixel height is about 6.7, so pieces 4 or 5 apart are close enough and 10 is
  // too far. Decimals go by other rules: 12 pixels still join "00" to "=720,", 24 do not, and
  // "24," with "58" has neither the "=" nor the "00" that marks a sum.
  const Case cases[] = {
      {"a word's pieces close together", "Гара", "нтия", 5, {"Гарантия"}},
      {"its sentence's stop kept", "гара", "нтия.", 5, {"гарантия."}},
      {"a word space apart", "Гара", "нтия", 10, {"Гара", "нтия"}},
      {"two words set close", "of", "the", 4, {"of", "the"}},
      {"no word of the dictionary together", "Гара", "жом", 5, {"Гара", "жом"}},
      {"in English", "Secu", "rity", 5, {"Security"}},
      {"a piece of two scripts", "Гара", "нmия", 5, {"Гара", "нmия"}},
      {"figures", "Гара", "нт1я", 5, {"Гара", "нт1я"}},
      {"a mark before the second", "Гара", "(нтия", 5, {"Гара", "(нтия"}},
      {"a sum's decimals boxed under its end", "=2172,", "53", -28, {"=2172,53"}},
      {"a year and the time after it", "2024,", "09:41", 10, {"2024,", "09:41"}},
      {"figures set close after a comma", "4,", "19", 3, {"4,", "19"}},
      {"a word under a sum's end", "2172,", "руб", -20, {"2172,", "руб"}},
      {"a till's decimals a space after its sum", "=720,", "00", 12, {"=720,00"}},
      {"a sum of no kopecks", "1249,", "00", 12, {"1249,00"}},
      {"a sum's decimals a column away", "=720,", "00", 24, {"=720,", "00"}},
      {"a list of figures", "24,", "58", 12, {"24,", "58"}},
      {"three figures after", "=720,", "000", 12, {"=720,", "000"}},
  };
  for (const Case& c : cases) {
    Line line;
    // The boxes have the same widths whatever the text, so the distance between the words depends
    // on `gap` alone.
    line.words.push_back({c.first, {100, 50, 160, 70}, 90});
    line.words.push_back({c.second, {160 + c.gap, 50, 230 + c.gap, 70}, 60});
    PageLayout layout;
    // The paragraph's box is left empty, as is the line's, so distances can come only from the
    // boxes of the words.
    layout.blocks.push_back({{{{line}, {}}}, {}});
    const int joined = joinWordPieces(layout, isWord);
    std::vector<std::string> texts;
    for (const Word& word : layout.blocks[0].paragraphs[0].lines[0].words) texts.push_back(word.text);
    EXPECT_EQ(texts, c.want) << c.name;
    // Two words go in, so one word wanted means one join and two mean none.
    EXPECT_EQ(joined, c.want.size() == 1 ? 1 : 0) << c.name;
  }
}

// One paragraph a line of `lines`, words 20 pixels high and 12 a letter.
PageLayout paragraphsOf(const std::vector<std::vector<std::string>>& lines) {
  PageLayout layout;
  Block block;
  int top = 100;
  for (const auto& words : lines) {
    Line line;
    int left = 100;
    for (const std::string& text : words) {
      // size() counts bytes, and a Cyrillic letter takes two in UTF-8: "Ha" in Latin is 24 pixels
      // wide, "на" in Cyrillic 48. Tests may compare edges, but should not work out letter widths
      // from these boxes.
      const int width = 12 * int(text.size());
      line.words.push_back({text, {left, top, left + width, top + 20}, 90});
      line.box = unite(line.box, line.words.back().box);
      // Ten pixels are half the height of a word, the least that joinWordPieces counts as a word
      // space.
      left += width + 10;
    }
    // Each paragraph has a single line and so shares its box. A repair that judges a paragraph by
    // its own words sees just this line, and a short one has to be judged by its page.
    block.paragraphs.push_back({{line}, line.box});
    top += 30;
  }
  // push_back copies the block, so this has to come after the loop: paragraphs added to `block`
  // later would not reach the layout.
  layout.blocks.push_back(block);
  return layout;
}

// Reads only the first line of a paragraph in the first block, which is all that paragraphsOf
// builds. Paragraphs count from zero, and an index past the last is undefined behaviour, not a
// failed test.
std::vector<std::string> lineWords(const PageLayout& layout, std::size_t paragraph) {
  std::vector<std::string> texts;
  for (const Word& word : layout.blocks[0].paragraphs[paragraph].lines[0].words)
    texts.push_back(word.text);
  return texts;
}

TEST(RestoreRoubleSigns, PutsTheSignBackAfterASumInRussianText) {
  using Words = std::vector<std::string>;
  // Eleven words, more than the ten dominantScript asks for, give the page its Russian text. The
  // paragraphs after it have fewer than ten words each, too few to be judged by themselves.
  const Words russian = {"Меню", "кафе", "на", "каждый", "день", "недели", "с", "завтраками",
                         "обедами", "и", "ужинами"};
  PageLayout layout = paragraphsOf({russian,
                                    {"Борщ", "с", "говядиной", "450", "P"},
                                    {"Каша", "310P"},
                                    {"Такси", "-412P"},
                                    {"Итого", "1", "200", "\u0420."},
                                    {"Группа", "A", "P"},
                                    {"Cappuccino", "240", "P"},
                                    {"Легковой,", "P", "Кроссовер,", "Р", "Вариант", "A,", "P"},
                                    {"от", "9", "150?", "Итого", "4224?", "Почему", "?"}});
  // One sign in each of the paragraphs 1 to 4 and in 6, two in the column line and two from
  // question marks make nine.
  EXPECT_EQ(restoreRoubleSigns(layout), 9);
  EXPECT_EQ(lineWords(layout, 1), (Words{"Борщ", "с", "говядиной", "450", "₽"}));
  // One word becomes two here, so later words on such a line move up by one index. The boxes
  // compared at the end of this test are those of this sum and its sign.
  EXPECT_EQ(lineWords(layout, 2), (Words{"Каша", "310", "₽"}));
  EXPECT_EQ(lineWords(layout, 3), (Words{"Такси", "-412", "₽"})) << "a sum paid out";
  EXPECT_EQ(lineWords(layout, 4), (Words{"Итого", "1", "200", "₽."}));
  EXPECT_EQ(lineWords(layout, 5), (Words{"Группа", "A", "P"})) << "no sum before it";
  // A line too short to tell goes by its page, which is Russian; one that
  // is English by its own words would not ("Cappuccino 240 P" alone).
  EXPECT_EQ(lineWords(layout, 6), (Words{"Cappuccino", "240", "₽"}));
  EXPECT_EQ(lineWords(layout, 7), (Words{"Легковой,", "₽", "Кроссовер,", "₽", "Вариант", "A,", "P"}))
      << "a column's unit after its name; a letter of a list is not one";
  EXPECT_EQ(lineWords(layout, 8), (Words{"от", "9", "150", "₽", "Итого", "4224", "₽", "Почему", "?"}))
      << "a question mark run into a sum's figures; one standing alone is a question's";
  const Box& sum = layout.blocks[0].paragraphs[2].lines[0].words[1].box;
  const Box& sign = layout.blocks[0].paragraphs[2].lines[0].words[2].box;
  // Boxes that just touch pass; an overlap, or a sign placed before its sum, does not.
  EXPECT_LE(sum.right, sign.left) << "the sign stands after the figures it was run into";
}

TEST(RestoreRoubleSigns, LeavesEnglishTextAlone) {
  using Words = std::vector<std::string>;
  const Words english = {"Order", "summary", "for", "the", "table", "by", "the", "window",
                         "with", "two", "guests"};
  // "2 P", "12P" and "18:00?" have the shapes that are repaired in the test before. This page has
  // no Russian word, and that is what keeps them.
  PageLayout layout = paragraphsOf({english, {"Parking", "level", "2", "P"}, {"Room", "12P"},
                                    {"Which", "value", "is", "stored", "for", "18:00?"}});
  EXPECT_EQ(restoreRoubleSigns(layout), 0);
  // Russian words on the page, but an English paragraph keeps its P.
  PageLayout mixed = paragraphsOf({english, {"Заказ", "на", "столик"},
                                   {"Order", "summary", "for", "the", "table", "by", "the",
                                    "window", "with", "two", "guests", "at", "8", "P"}});
  // The last paragraph has well over ten English words, enough to be judged by itself, so "8 P"
  // stays although the page holds Russian words too.
  EXPECT_EQ(restoreRoubleSigns(mixed), 0);
}

TEST(RestoreShortRussianWords, PutsBackPrepositionsReadInLatinLookAlikes) {
  using Words = std::vector<std::string>;
  PageLayout layout = paragraphsOf({{"Прогноз", "Ha", "7", "дней"},
                                    {"Ha", "этой", "странице"},
                                    {"ОТЗЫВ", "OT", "МЕХАНИКА"},
                                    {"Перевод", "OT", "Ирины", "OK,", "TOP", "Hi"},
                                    {"Ha", "ha", "said", "he"}});
  // One word in each of the first four paragraphs. "TOP" is made of look-alikes and has the right
  // length, but its Cyrillic reading is none of the short words; nor is that of "OK,".
  EXPECT_EQ(restoreShortRussianWords(layout), 4);
  EXPECT_EQ(lineWords(layout, 0), (Words{"Прогноз", "на", "7", "дней"}));
  EXPECT_EQ(lineWords(layout, 1), (Words{"На", "этой", "странице"})) << "a sentence's start";
  EXPECT_EQ(lineWords(layout, 2), (Words{"ОТЗЫВ", "ОТ", "МЕХАНИКА"})) << "a line in capitals";
  // Abbreviations and "Hi" are none of the short words.
  EXPECT_EQ(lineWords(layout, 3), (Words{"Перевод", "от", "Ирины", "OK,", "TOP", "Hi"}));
  EXPECT_EQ(lineWords(layout, 4), (Words{"Ha", "ha", "said", "he"})) << "English";

  // A small "т" read as a capital, with no Russian word on its line (a
  // price's label stands apart from it): Russian text around makes it
  // Russian; an English paragraph keeps it.
  PageLayout prices = paragraphsOf({{"Без", "пересадок", "Прямые", "рейсы", "Аэрофлот", "Победа",
                                     "Россия", "Уральские", "авиалинии", "Багаж", "включён"},
                                    {"oT", "9", "150", "₽"},
                                    {"iOS", "oT", "the", "seller", "said", "to", "me", "once", "more",
                                     "and", "again", "today"}});
  // Two paragraphs hold "oT" and one is changed. The last has twelve Latin words, enough to be
  // taken for English by itself.
  EXPECT_EQ(restoreShortRussianWords(prices), 1);
  EXPECT_EQ(lineWords(prices, 1), (Words{"от", "9", "150", "₽"})) << "small as it was read";
  EXPECT_EQ(lineWords(prices, 2)[1], "oT") << "English";
}

TEST(RestoreCapitalsReadSmall, PutsCapitalsBackByTheFiguresHeight) {
  using Words = std::vector<std::string>;
  // Words 20 pixels high, as tall as the figures: "итог" beside a sum is
  // "ИТОГ"; shrunk to a small letter's 15 it stays small.
  PageLayout layout = paragraphsOf({{"итог", "=2727,54"},
                                    {"инн", "6950218437"},
                                    {"наличными", "=3000,00"},
                                    {"итог", "сумма", "без", "чисел"},
                                    {"Итого", "при", "1", "250"},
                                    {"с", "10", "до", "18"},
                                    {"включительно,", "до", "19"},
                                    {"магазина", "1-31", "мая"},
                                    {"перенос", "на", "11:00"},
                                    {"итог", "на", "11:00", "в", "зале", "номер", "2"}});
  Word& small = layout.blocks[0].paragraphs[2].lines[0].words[0];
  // Moves the top edge down and keeps the bottom, as a small letter stands on the same line as the
  // figures. The 15 pixels left are exactly three quarters of their 20, the height of a small
  // letter.
  small.box.top = small.box.bottom - 15;
  Word& heading = layout.blocks[0].paragraphs[7].lines[0].words[0];
  // Taller than the figures beside it, 34 against 20, so its height says nothing about capitals.
  heading.box.top = heading.box.bottom - 34;
  // The ink stands as tall as the box here.
  EXPECT_EQ(restoreCapitalsReadSmall(layout, [](const Box& box) { return box.height(); }), 2);
  EXPECT_EQ(lineWords(layout, 0), (Words{"ИТОГ", "=2727,54"}));
  EXPECT_EQ(lineWords(layout, 1), (Words{"ИНН", "6950218437"}));
  EXPECT_EQ(lineWords(layout, 2), (Words{"наличными", "=3000,00"})) << "small letters' height";
  // Without figures on the line there is no height to compare with, so even a known label stays
  // small.
  EXPECT_EQ(lineWords(layout, 3), (Words{"итог", "сумма", "без", "чисел"})) << "no figures";
  // A capital's box is a capital's height whatever the rest are, and "р"
  // reaches below the line.
  EXPECT_EQ(lineWords(layout, 4), (Words{"Итого", "при", "1", "250"}));
  EXPECT_EQ(lineWords(layout, 5), (Words{"с", "10", "до", "18"})) << "a single letter";
  EXPECT_EQ(lineWords(layout, 6), (Words{"включительно,", "до", "19"})) << "a comma below";
  EXPECT_EQ(lineWords(layout, 7), (Words{"магазина", "1-31", "мая"})) << "a heading's size";
  EXPECT_EQ(lineWords(layout, 8), (Words{"перенос", "на", "11:00"})) << "only a line's first word";
  // The line has seven words, and a label's line may have four at most, though the word and its
  // height are those of the first paragraph.
  EXPECT_EQ(lineWords(layout, 9)[0], "итог") << "running text";
}

TEST(SplitCountsFromTimesSigns, PartsACountFromItsSign) {
  using Words = std::vector<std::string>;
  PageLayout layout = paragraphsOf({{"9557368063013", "1X", "5.20", "5.20", "S"},
                                    {"Молоко", "2\u0425", "89.90", "179.80"},
                                    {"Сыр", "0.482x", "689.00"},
                                    {"2\u00D7", "119,00"},
                                    {"Дюбель", "6\u044540", "1", "x", "78.00"},
                                    {"2x", "Latte", "10x"},
                                    {"AX", "5", "1.2.3x", "4", "x", "9"}});
  // The first four paragraphs give one each. In the last, "AX" has no figures before its sign,
  // "1.2.3x" is not one number, and "4" already stands apart.
  EXPECT_EQ(splitCountsFromTimesSigns(layout), 4);
  EXPECT_EQ(lineWords(layout, 0), (Words{"9557368063013", "1", "X", "5.20", "5.20", "S"}));
  // The sign stays the Cyrillic letter it was read as and is not turned into a Latin "X".
  EXPECT_EQ(lineWords(layout, 1), (Words{"Молоко", "2", "\u0425", "89.90", "179.80"}));
  EXPECT_EQ(lineWords(layout, 2), (Words{"Сыр", "0.482", "x", "689.00"})) << "a weight";
  EXPECT_EQ(lineWords(layout, 3), (Words{"2", "\u00D7", "119,00"}));
  EXPECT_EQ(lineWords(layout, 4), (Words{"Дюбель", "6\u044540", "1", "x", "78.00"}))
      << "a size, and a count already apart";
  EXPECT_EQ(lineWords(layout, 5), (Words{"2x", "Latte", "10x"})) << "no price after it";
  EXPECT_EQ(lineWords(layout, 6), (Words{"AX", "5", "1.2.3x", "4", "x", "9"})) << "no count";
  const Box& count = layout.blocks[0].paragraphs[0].lines[0].words[1].box;
  const Box& sign = layout.blocks[0].paragraphs[0].lines[0].words[2].box;
  EXPECT_LE(count.right, sign.left);
  // Rules out a count left with an empty box, which the check before this one would let through.
  EXPECT_LT(count.left, count.right);
}

TEST(RestoreGramsReadAsNines, TakesANineReachingBelowItsQuantityForAG) {
  using Words = std::vector<std::string>;
  // Words 20 high: a g's tail reaches 3 to 5 below the figures'.
  auto lower = [](PageLayout& layout, int line, int word, int by) {
    // `line` picks a paragraph, each having one line. The whole box moves down with its height
    // unchanged, so its bottom edge passes that of the figures by `by` pixels.
    Box& box = layout.blocks[0].paragraphs[line].lines[0].words[word].box;
    box.top += by, box.bottom += by;
  };
  PageLayout layout = paragraphsOf({{"Carbohydrate", "58.4", "9", "26.3", "9"},
                                    {"Per", "45", "9", "serving"},
                                    {"Sizes", "8", "9", "10"},
                                    {"Fibre", "9", "pieces", "in", "9"},
                                    {"Store", "in", "a", "cool", "dry", "place", "and", "eat",
                                     "within", "four", "weeks"}});
  lower(layout, 0, 2, 5);
  lower(layout, 0, 4, 3);
  lower(layout, 1, 2, 4);
  // One pixel is too little for a tail, so this "9" stays a figure; the shifts of 3, 4 and 5
  // pixels count as one.
  lower(layout, 2, 2, 1);
  // Low enough for a tail, but the word before it is "in", not a quantity.
  lower(layout, 3, 4, 5);
  EXPECT_EQ(restoreGramsReadAsNines(layout), 3);
  EXPECT_EQ(lineWords(layout, 0), (Words{"Carbohydrate", "58.4", "g", "26.3", "g"}));
  EXPECT_EQ(lineWords(layout, 1), (Words{"Per", "45", "g", "serving"}));
  EXPECT_EQ(lineWords(layout, 2), (Words{"Sizes", "8", "9", "10"})) << "on the figures' line";
  EXPECT_EQ(lineWords(layout, 3), (Words{"Fibre", "9", "pieces", "in", "9"})) << "no quantity before";

  // Neither paragraph has ten words with letters, but together they have twelve, all Russian, so
  // the page tells the language.
  PageLayout russian =
      paragraphsOf({{"Углеводы", "58.4", "9", "на", "порцию"},
                    {"Хранить", "в", "сухом", "прохладном", "месте", "и", "съесть", "за", "месяц"}});
  // The same shift turns "9" into "g" on the English page, so here the language alone makes the
  // difference.
  lower(russian, 0, 2, 5);
  EXPECT_EQ(restoreGramsReadAsNines(russian), 0) << "Russian text writes grams as \"г\"";
}

TEST(RestoreCompanyForms, PutsBackTheFormsLettersBeforeAQuotedName) {
  using Words = std::vector<std::string>;
  // The last paragraph has its form right already: it adds Russian words to the page and must not
  // be counted as put back.
  PageLayout layout = paragraphsOf({{"000", "«ЗООЛЕНД»"},
                                    {"Поставщик:", "3A0", "\"Вектор\""},
                                    {"AO", "«Почта", "России»"},
                                    {"штраф", "50", "000", "«по", "закону»"},
                                    {"000", "рублей", "и", "100", "«А»"},
                                    {"ООО", "«Ромашка»", "и", "другие", "покупатели", "товаров"}});
  EXPECT_EQ(restoreCompanyForms(layout), 3);
  EXPECT_EQ(lineWords(layout, 0), (Words{"ООО", "«ЗООЛЕНД»"}));
  // Figures and a Latin letter together: "3" stands for "З", "A" for "А" and "0" for "О".
  EXPECT_EQ(lineWords(layout, 1), (Words{"Поставщик:", "ЗАО", "\"Вектор\""}));
  // The quoted name runs over two words, so an opening quote on the next word has to be enough.
  EXPECT_EQ(lineWords(layout, 2), (Words{"АО", "«Почта", "России»"})) << "Latin letters";
  // "000" does stand before a quote here, but "50" before it makes it the end of a number.
  EXPECT_EQ(lineWords(layout, 3), (Words{"штраф", "50", "000", "«по", "закону»"})) << "a sum";
  EXPECT_EQ(lineWords(layout, 4), (Words{"000", "рублей", "и", "100", "«А»"})) << "no name after it";
}

TEST(MendAddressSchemes, PutsBackTheSlashAnAddressLost) {
  using Words = std::vector<std::string>;
  PageLayout layout = paragraphsOf({{"Source:", "https:/www.industrydocuments.ucsf.edu/docs"},
                                    {"(http:/example.org)", "https://ok.example", "https:/"},
                                    {"xhttps:/a", "ftp:/a"}});
  // A bracket before the scheme does not hide it, while a letter does, as in "xhttps:/a". A scheme
  // with nothing after its slash is left as it is, and so is one that has both slashes.
  EXPECT_EQ(mendAddressSchemes(layout), 2);
  EXPECT_EQ(lineWords(layout, 0), (Words{"Source:", "https://www.industrydocuments.ucsf.edu/docs"}));
  EXPECT_EQ(lineWords(layout, 1), (Words{"(http://example.org)", "https://ok.example", "https:/"}));
  EXPECT_EQ(lineWords(layout, 2), (Words{"xhttps:/a", "ftp:/a"})) << "no scheme of a web address";
}

}  // namespace
}  // namespace folioscan
