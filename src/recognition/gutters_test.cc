#include "recognition/gutters.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace folioscan {
namespace {

// A block of one word, as the engine gives it.
Block blockOf(const std::string& text, const Box& box) {
  Line line{{{text, box, 90}}, box};
  return Block{{{{line}, box}}, box};
}

// Lines of a fixed width (20 pixels a letter, 30 a line) as the engine read
// them with a false gutter at letter `cut`: the words from there on, and the
// end of a word running across it, go to a block of their own read after
// the rest.
PageLayout cutAtColumn(const std::vector<std::string>& lines, std::size_t cut) {
  Block left, right;
  auto add = [](Block& block, Line& line) {
    if (line.words.empty()) return;
    block.paragraphs.push_back({{line}, line.box});
    block.box = unite(block.box, line.box);
  };
  for (std::size_t row = 0; row < lines.size(); ++row) {
    const std::string& text = lines[row];
    const int top = 100 + 40 * int(row);
    Line before, after;
    for (std::size_t at = 0; at < text.size();) {
      if (text[at] == ' ') {
        ++at;
        continue;
      }
      const std::size_t end = std::min(text.find(' ', at), text.size());
      auto put = [&](Line& line, std::size_t from, std::size_t to) {
        const Box box = {20 * int(from) + 1, top, 20 * int(to) - 1, top + 30};
        line.words.push_back({text.substr(from, to - from), box, 90});
        line.box = unite(line.box, box);
      };
      if (end <= cut) {
        put(before, at, end);
      } else if (at >= cut) {
        put(after, at, end);
      } else {
        put(before, at, cut);
        put(after, cut, end);
      }
      at = end;
    }
    add(left, before);
    add(right, after);
  }
  PageLayout layout;
  layout.blocks = {left, right};
  return layout;
}

std::vector<std::string> transcripts(const PageLayout& layout) {
  std::vector<std::string> texts;
  for (const Block& block : layout.blocks)
    for (const Paragraph& paragraph : block.paragraphs)
      texts.push_back(paragraphTranscript(paragraph));
  return texts;
}

TEST(JoinLinesCutApart, ATerminalsLinesAreWholeAgain) {
  const std::vector<std::string> lines = {
      "user@host:~/project$ git status",
      "Your branch is ahead of origin/main by 2 commits.",
      "  (use git push to publish your local commits)",
      "Changes not staged for commit:",
      "  (use git add <file> to update what will be committed)",
      "user@host:~/project$ ls -l docs",
  };
  PageLayout layout = cutAtColumn(lines, 38);
  // The window's title over the lines, right of the false gutter, read
  // between the lines and their ends.
  layout.blocks.insert(layout.blocks.begin() + 1, blockOf("user@host", {800, 40, 980, 70}));
  EXPECT_EQ(joinLinesCutApart(layout), 3);
  std::vector<std::string> expected = {"user@host"};
  for (const std::string& line : lines) {
    std::string words;
    for (std::size_t at = 0; at < line.size(); ++at)
      if (line[at] != ' ' || (!words.empty() && words.back() != ' ')) words += line[at];
    expected.push_back(words);
  }
  EXPECT_EQ(transcripts(layout), expected);
}

TEST(JoinLinesCutApart, ColumnsApartByMoreThanAWordSpaceStayApart) {
  // Two columns of one fixed width, three letters apart, and a line beside
  // them in letters twice as tall.
  PageLayout layout = cutAtColumn({"the left column   and the right one",
                                   "reads down first  then this one",
                                   "and on it goes    to the end",
                                   "line after line   of it"},
                                  18);
  layout.blocks.push_back(blockOf("Heading", {1000, 140, 1200, 200}));
  const std::vector<std::string> before = transcripts(layout);
  EXPECT_EQ(joinLinesCutApart(layout), 0);
  EXPECT_EQ(transcripts(layout), before);
}

TEST(JoinLinesCutApart, AFormsLabelsOnARowJoinAcrossTheLineToWriteOn) {
  // Labels, each with a line to fill in up to the next label; the lines
  // were wiped, and the engine read the labels on the right after the
  // whole left side.
  const std::vector<std::string> form = {
      "Date of birth              Phone number",
      "Place of work here         Job title now",
      "Name of the visitor        Car plate",
      "Reason of the visit",
  };
  // Under rows 0 to 2 from past the left label to before the right one,
  // at the labels' foot (letters 20 pixels wide, rows 40 apart, 30 high).
  auto field = [](int row, int from, int to) {
    const int foot = 100 + 40 * row + 30;
    return Box{from, foot - 2, to, foot + 1};
  };
  const std::vector<Box> underGaps = {field(0, 270, 530), field(1, 370, 530),
                                      field(2, 390, 530)};
  struct Case {
    const char* what;
    std::vector<Box> fields;
    std::vector<std::string> want;
  } cases[] = {
      {"fill-in lines between the labels", underGaps,
       {"Date of birth Phone number", "Place of work here Job title now",
        "Name of the visitor Car plate", "Reason of the visit"}},
      {"no lines", {}, {}},
      {"a rule under a whole row, from under its first word", {{0, 128, 800, 131}}, {}},
      {"a line at the row's top, not its foot", {{270, 100, 530, 103}}, {}},
      {"a line half a row below its foot", {{270, 148, 530, 151}}, {}},
  };
  for (const Case& c : cases) {
    PageLayout layout = cutAtColumn(form, 27);
    const std::vector<std::string> before = transcripts(layout);
    joinLinesCutApart(layout, c.fields);
    EXPECT_EQ(transcripts(layout), c.want.empty() ? before : c.want) << c.what;
  }
}

TEST(JoinLinesCutApart, ALabelJoinsItsRowAcrossABoxToTick) {
  // "Kind of pass wanted here [] daily": the box's junk word dropped, the
  // engine had cut the row at it, two letters wider than a word space.
  const std::vector<std::string> form = {"Kind of pass wanted here   daily",
                                         "and some more words to count",
                                         "the spaces between the words by"};
  const Box box = {487, 104, 513, 130};
  for (const bool ticked : {true, false}) {
    PageLayout layout = cutAtColumn(form, 27);
    joinLinesCutApart(layout, ticked ? std::vector<Box>{box} : std::vector<Box>{});
    EXPECT_EQ(transcripts(layout).front(),
              ticked ? "Kind of pass wanted here daily" : "Kind of pass wanted here")
        << ticked;
  }
}

TEST(JoinLinesCutApart, ATiltedLineIsJoinedWhereItsWordsMeet) {
  // A photographed page: its lines climb to the left, so a line's box
  // reaches into the row above, while its words where the pieces meet stand
  // on one row. The row above ends just as close.
  auto lineOf = [](const std::vector<Word>& words) {
    Line line{words, {}};
    for (const Word& word : words) line.box = unite(line.box, word.box);
    return line;
  };
  auto blockOfLine = [](const Line& line) { return Block{{{{line}, line.box}}, line.box}; };
  PageLayout layout;
  layout.blocks = {
      blockOf("words", {100, 40, 180, 70}),
      blockOfLine(lineOf({{"above", {100, 30, 180, 60}, 90}, {"the", {190, 34, 240, 64}, 90},
                          {"push", {250, 42, 330, 72}, 90}})),
      blockOfLine(lineOf({{"for", {100, 50, 150, 80}, 90}, {"most", {160, 65, 230, 95}, 90},
                          {"of", {240, 82, 270, 112}, 90}, {"main", {280, 100, 340, 130}, 90}})),
      blockOfLine(lineOf({{"repository", {352, 101, 480, 131}, 90},
                          {"took", {490, 103, 550, 133}, 90}})),
  };
  // Enough word spaces on the page: ten more words a row further down.
  std::vector<Word> more;
  for (int i = 0; i < 11; ++i) more.push_back({"word", {100 + 70 * i, 300, 160 + 70 * i, 330}, 90});
  layout.blocks.push_back(blockOfLine(lineOf(more)));
  // A speck read late as a block of its own, just left of the line below.
  layout.blocks.push_back(blockOf("a=", {70, 300, 94, 330}));
  EXPECT_EQ(joinLinesCutApart(layout), 1);
  EXPECT_EQ(lineText(layout.blocks[2].paragraphs[0].lines[0]), "for most of main repository took");
  EXPECT_EQ(lineText(layout.blocks[1].paragraphs[0].lines[0]), "above the push");
  EXPECT_EQ(lineText(layout.blocks.back().paragraphs[0].lines[0]), "a=");
}

// A line of proportional print 20 pixels tall at `top`: each word 12
// pixels a letter, 8 apart; a word "|" stands for a jump to x = 700.
Line printLine(int top, const std::vector<std::string>& words) {
  Line line;
  int left = 50;
  for (const std::string& text : words) {
    if (text == "|") {
      left = 700;
      continue;
    }
    const Box box = {left, top, left + 12 * int(text.size()), top + 20};
    line.words.push_back({text, box, 80});
    line.box = unite(line.box, box);
    left = box.right + 8;
  }
  return line;
}

PageLayout blockOfLines(const std::vector<Line>& lines) {
  PageLayout layout;
  Block block;
  for (const Line& line : lines) {
    block.paragraphs.push_back({{line}, line.box});
    block.box = unite(block.box, line.box);
  }
  layout.blocks.push_back(block);
  return layout;
}

TEST(SplitAtGutters, ACardBesideTheTextIsReadAfterIt) {
  PageLayout layout = blockOfLines({
      printLine(100, {"when", "we", "take", "a", "photo", "of", "it", "|", "Popular"}),
      printLine(130, {"the", "camera", "sees", "no", "letters", "but", "|", "Five", "mistakes"}),
      printLine(160, {"millions", "of", "dots", "in", "colour", "|", "with", "routers"}),
      printLine(190, {"and", "the", "program", "turns", "them", "grey", "|", "News"}),
  });
  // The column goes on below the card, a block of its own.
  const Line after = printLine(230, {"first", "of", "all", "it", "evens", "out", "the", "light"});
  layout.blocks.push_back({{{{after}, after.box}}, after.box});
  std::vector<Box> gutters;
  const std::vector<Box> pieces = splitAtGutters(layout, &gutters);
  EXPECT_EQ(pieces.size(), 8u);
  // Down the white between the text (to x = 402) and the card, from the
  // first line run across it to the last: no table runs across it.
  ASSERT_EQ(gutters.size(), 1u);
  EXPECT_GT(gutters[0].left, 402);
  EXPECT_LT(gutters[0].right, 700);
  EXPECT_EQ(gutters[0].top, 100);
  EXPECT_EQ(gutters[0].bottom, 210);
  std::vector<std::string> texts;
  for (const Block& block : layout.blocks)
    for (const Paragraph& paragraph : block.paragraphs) texts.push_back(paragraphTranscript(paragraph));
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "when we take a photo of it", "the camera sees no letters but",
                       "millions of dots in colour", "and the program turns them grey",
                       "first of all it evens out the light", "Popular", "Five mistakes",
                       "with routers", "News"}));
}

TEST(SplitAtGutters, ASideBarsItemsAreReadBeforeThePaneBesideIt) {
  // The engine ran some side bar items and the pane's lines beside them
  // into one line, where they happened to stand level; each side has lines
  // of its own between, spaced its own way, and the pane's may run on well
  // below the last it ran across.
  Line titleBar = printLine(60, {"Cloud"});
  const Box name = {1500, 60, 1548, 80};
  titleBar.words.push_back({"Alex", name, 90});
  titleBar.box = unite(titleBar.box, name);
  PageLayout layout = blockOfLines({
      titleBar,
      printLine(100, {"Profile", "|", "Choose", "which", "events", "we", "tell", "you", "about"}),
      printLine(125, {"Security"}),
      printLine(140, {"|", "Email", "when", "someone", "shares", "a", "folder"}),
      printLine(165, {"|", "with", "you", "or", "asks", "for", "one"}),
      printLine(200, {"Devices", "|", "Comments", "and", "mentions", "in", "your", "files"}),
      printLine(225, {"Billing"}),
      printLine(240, {"|", "A", "weekly", "summary", "of", "the", "space", "used"}),
      printLine(270, {"Language", "|", "Service", "news", "at", "most", "once", "a", "month"}),
      printLine(300, {"|", "Push", "notifications", "come", "to", "your", "phone"}),
  });
  std::vector<Box> gutters;
  EXPECT_EQ(splitAtGutters(layout, &gutters).size(), 6u);
  // The side bar's items, which line up with the pane's lines as a
  // table's rows would, end at x = 146; the gutter runs down as far as the
  // pane's lines go with it.
  ASSERT_EQ(gutters.size(), 1u);
  EXPECT_GT(gutters[0].left, 146);
  EXPECT_LT(gutters[0].right, 700);
  EXPECT_EQ(gutters[0].top, 100);
  EXPECT_EQ(gutters[0].bottom, 320);
  EXPECT_EQ(transcripts(layout),
            (std::vector<std::string>{"Cloud Alex", "Profile", "Security", "Devices", "Billing",
                                      "Language", "Choose which events we tell you about",
                                      "Email when someone shares a folder",
                                      "with you or asks for one",
                                      "Comments and mentions in your files",
                                      "A weekly summary of the space used",
                                      "Service news at most once a month",
                                      "Push notifications come to your phone"}));
}

TEST(SplitAtGutters, ALettersAddresseeIsReadAfterItsLetterhead) {
  // The sender's letterhead at the left, the addressee's few short lines at
  // the right, each at a pitch of its own: the engine ran some of them
  // into one line, where they happened to stand level.
  PageLayout layout = blockOfLines({
      printLine(100, {"ООО", "«Северстрой»", "|", "Генеральному", "директору"}),
      printLine(125, {"191186,", "Санкт-Петербург,", "|", "АО", "«Ладожские", "системы»"}),
      printLine(150, {"ул.", "Большая", "Морская,", "д.", "18"}),
      printLine(156, {"|", "Кравцову", "И.", "С."}),
      printLine(175, {"ИНН", "7841097215"}),
      printLine(184, {"|", "188640,", "Ленинградская", "обл.,"}),
      printLine(205, {"Исх.", "№", "214/06", "|", "г.", "Всеволожск,", "Промзона,", "7"}),
  });
  EXPECT_EQ(splitAtGutters(layout).size(), 6u);
  EXPECT_EQ(transcripts(layout),
            (std::vector<std::string>{"ООО «Северстрой»", "191186, Санкт-Петербург,",
                                      "ул. Большая Морская, д. 18", "ИНН 7841097215",
                                      "Исх. № 214/06", "Генеральному директору",
                                      "АО «Ладожские системы»", "Кравцову И. С.",
                                      "188640, Ленинградская обл.,",
                                      "г. Всеволожск, Промзона, 7"}));
}

TEST(SplitAtGutters, LeavesWhatIsNoCardBesideText) {
  struct Case {
    const char* name;
    std::vector<Line> lines;
  };
  const Case cases[] = {
      {"a form's labels and values",
       {printLine(100, {"Name:", "|", "Ivan", "Petrov"}), printLine(130, {"City:", "|", "Kazan"}),
        printLine(160, {"Phone:", "|", "number", "unknown"})}},
      {"a table's names and figures",
       {printLine(100, {"rent", "of", "the", "office", "space", "|", "1200"}),
        printLine(130, {"power", "and", "water", "for", "March", "|", "310"}),
        printLine(160, {"cleaning", "of", "the", "office", "floors", "|", "95"})}},
      {"code beside its minimap's specks",
       {printLine(100, {"for", "key", "in", "keys", "do", "|", "=="}),
        printLine(130, {"if", "key", "not", "in", "data", "|", "="}),
        printLine(160, {"raise", "an", "error", "for", "it", "|", "-=-"})}},
      {"two lines beside a card",
       {printLine(100, {"when", "we", "take", "a", "photo", "of", "it", "|", "Popular"}),
        printLine(130, {"the", "camera", "sees", "no", "letters", "but", "|", "Five"})}},
      {"a list's items, each with its date at the right of its first line",
       {printLine(100, {"Headphones", "from", "the", "shop", "|", "14", "March"}),
        printLine(130, {"arrived", "at", "the", "post"}), printLine(160, {"can", "be", "collected"}),
        printLine(220, {"An", "order", "of", "books", "|", "Today"}),
        printLine(250, {"handed", "to", "the", "courier"}), printLine(280, {"on", "the", "way"}),
        printLine(340, {"A", "strap", "for", "a", "watch", "|", "Yesterday"}),
        printLine(370, {"customs", "cleared", "it", "all"})}},
      {"a glossary's terms, their definitions running on below them",
       {printLine(100, {"Gutter", "|", "the", "white", "between", "two", "columns", "of", "a"}),
        printLine(125, {"|", "page", "from", "top", "to", "bottom"}),
        printLine(150, {"Leader", "|", "a", "row", "of", "dots", "that", "leads", "the"}),
        printLine(175, {"|", "eye", "from", "a", "name", "to", "its", "price"}),
        printLine(200, {"Widow", "|", "the", "last", "line", "of", "a", "paragraph", "left"}),
        printLine(225, {"|", "alone", "on", "a", "new", "page"})}},
      {"a line across the gutter between them",
       {printLine(100, {"when", "we", "take", "a", "photo", "of", "it", "|", "Popular"}),
        printLine(130, {"the", "camera", "sees", "no", "letters", "but", "these", "words", "run",
                        "on", "across", "it", "all", "the", "way", "right"}),
        printLine(160, {"millions", "of", "dots", "in", "colour", "|", "routers"})}},
  };
  for (const Case& c : cases) {
    // Enough words on the page to tell its word space by.
    std::vector<Line> lines = c.lines;
    lines.push_back(printLine(400, {"a", "line", "of", "running", "text", "with", "many", "words",
                                    "in", "it", "to", "measure"}));
    PageLayout layout = blockOfLines(lines);
    std::vector<Box> gutters;
    EXPECT_TRUE(splitAtGutters(layout, &gutters).empty()) << c.name;
    EXPECT_TRUE(gutters.empty()) << c.name;
    EXPECT_EQ(layout.blocks.size(), 1u) << c.name;
  }
}

// One block of one paragraph, as the engine gives a table region.
Block paragraphBlock(const std::vector<Line>& lines) {
  Paragraph paragraph;
  for (const Line& line : lines) {
    paragraph.lines.push_back(line);
    paragraph.box = unite(paragraph.box, line.box);
  }
  return Block{{paragraph}, paragraph.box};
}

TEST(SplitAtPaneEdges, TheCodeBesideAFileListIsReadAfterIt) {
  // An editor: its file list left of the edge at x = 600, the code right
  // of it, the problems panel under the code. The engine took file list
  // and code for one table region and read across the edge.
  PageLayout layout;
  layout.blocks = {
      paragraphBlock({printLine(100, {"EXPLORER"}),
                      printLine(130, {"cli.py", "|", "1", "import", "os"}),
                      printLine(160, {"layout.py", "|", "2", "import", "sys"}),
                      printLine(190, {"|", "3", "MAX", "=", "6000"}),
                      printLine(220, {"a", "title", "across", "the", "edge", "of", "the", "panes",
                                      "of", "the", "editor", "window"}),
                      printLine(250, {"|", "PROBLEMS", "3"}),
                      printLine(280, {"OUTLINE"})}),
      // A line number read apart, a problem read as a block of its own,
      // the side bar's last item, the status bar across the window.
      paragraphBlock({printLine(190, {"|", "12"})}),
      paragraphBlock({printLine(310, {"|", "Ln", "3,", "Col", "1"})}),
      paragraphBlock({printLine(340, {"TIMELINE"})}),
      paragraphBlock({printLine(400, {"Ln", "21,", "Col", "17", "|", "UTF-8"})}),
  };
  const std::vector<Box> pieces = splitAtPaneEdges(layout, {{600, 90, 601, 380}});
  EXPECT_EQ(pieces.size(), 4u) << "both sides of the two lines cut in two";
  EXPECT_EQ(transcripts(layout),
            (std::vector<std::string>{
                "EXPLORER\ncli.py\nlayout.py\n"
                "a title across the edge of the panes of the editor window\nOUTLINE",
                "TIMELINE", "1 import os", "2 import sys", "3 MAX = 6000\nPROBLEMS 3", "12",
                "Ln 3, Col 1", "Ln 21, Col 17 UTF-8"}));
}

TEST(SplitAtPaneEdges, ABlockWithLinesOnBothSidesOfTheEdgeIsPartedThere) {
  // A mail list's last preview and, lower, a line of the open message
  // beside it: no line runs across the edge, but the engine took both into
  // one block, read before the rest of the message.
  PageLayout layout;
  layout.blocks = {paragraphBlock({printLine(100, {"Slides", "for", "Thursday"}),
                                   printLine(130, {"Here", "is", "the", "draft"}),
                                   printLine(150, {"|", "Could", "you", "find", "out"})}),
                   paragraphBlock({printLine(200, {"|", "people."})})};
  splitAtPaneEdges(layout, {{600, 90, 601, 380}});
  EXPECT_EQ(transcripts(layout), (std::vector<std::string>{"Slides for Thursday\nHere is the draft",
                                                           "Could you find out", "people."}));
}

TEST(SplitAtPaneEdges, LeavesBlocksNotRunAcrossTheEdge) {
  PageLayout layout;
  layout.blocks = {paragraphBlock({printLine(100, {"cli.py"}), printLine(130, {"layout.py"})}),
                   paragraphBlock({printLine(100, {"|", "1", "import", "os"}),
                                   printLine(130, {"|", "2", "import", "sys"})}),
                   // Below the edge, the status bar runs across.
                   paragraphBlock({printLine(400, {"Ln", "21,", "Col", "17", "|", "UTF-8"})})};
  const std::vector<std::string> before = transcripts(layout);
  EXPECT_TRUE(splitAtPaneEdges(layout, {{600, 90, 601, 380}}).empty());
  EXPECT_EQ(transcripts(layout), before);
}

// A block of one line at `top`, its words 12 pixels a letter and 8 apart,
// ending at `right` (flush right) or, with `left` set, starting there.
Block lineBlock(const std::string& text, int top, int right, int left = -1) {
  std::vector<std::string> words;
  std::istringstream in(text);
  int width = -8;
  for (std::string word; in >> word;) {
    words.push_back(word);
    width += 12 * int(word.size()) + 8;
  }
  Line line;
  int at = left >= 0 ? left : right - width;
  for (const std::string& word : words) {
    const Box box = {at, top, at + 12 * int(word.size()), top + 20};
    line.words.push_back({word, box, 90});
    line.box = unite(line.box, box);
    at = box.right + 8;
  }
  return paragraphBlock({line});
}

TEST(JoinRowEnds, AListsTimesFlushRightGoBackOnItsLines) {
  struct Case {
    const char* what;
    std::vector<std::string> ends;
    bool flushRight;
    std::size_t joined;
    bool oneBlock = false;  // the ends read as one block of their own
  };
  const Case cases[] = {
      {"a chat list's times and days", {"12:41", "12:15", "вчера", "12.03.2024"}, true, 4},
      {"a till slip's sums, one block", {"=179.80", "=54.00", "=186.63"}, true, 3, true},
      {"a block with a line of more words", {"=179.80", "=54.00", "the total of all three"},
       true, 0, true},
      {"three of them", {"12:41", "12:15", "вчера"}, true, 3},
      {"two: no column", {"12:41", "12:15"}, true, 0},
      {"a side bar's items, flush left", {"Home", "Blog", "Projects", "About us"}, false, 0},
      {"lines of three words", {"the last one", "read by me", "and by you"}, true, 0},
  };
  for (const Case& c : cases) {
    PageLayout layout;
    // The chats' names, each a block, then the ends, each a block.
    for (std::size_t k = 0; k < c.ends.size(); ++k)
      layout.blocks.push_back(paragraphBlock({printLine(100 + 60 * int(k), {"Repair", "on", "Lesnaya"})}));
    std::vector<Line> ends;
    for (std::size_t k = 0; k < c.ends.size(); ++k)
      ends.push_back((c.flushRight ? lineBlock(c.ends[k], 100 + 60 * int(k), 900)
                                   : lineBlock(c.ends[k], 100 + 60 * int(k), 0, 700))
                         .paragraphs[0]
                         .lines[0]);
    if (c.oneBlock)
      layout.blocks.push_back(paragraphBlock(ends));
    else
      for (const Line& end : ends) layout.blocks.push_back(paragraphBlock({end}));
    const std::size_t blocks = layout.blocks.size();
    EXPECT_EQ(joinRowEnds(layout), int(c.joined)) << c.what;
    const std::size_t emptied = c.oneBlock ? c.joined == c.ends.size() : c.joined;
    EXPECT_EQ(layout.blocks.size(), blocks - emptied) << c.what;
    if (c.joined > 0)
      EXPECT_EQ(lineText(layout.blocks[0].paragraphs[0].lines[0]), "Repair on Lesnaya " + c.ends[0])
          << c.what;
  }
}

TEST(JoinRowEnds, ABanksSumsGoBackOnTheirPaymentsNames) {
  // A bank's list: each payment a name over its category, 24 pixels apart,
  // and its sum flush right, halfway between the two, on neither row; the
  // engine read the sums as blocks of their own after the whole list.
  PageLayout layout;
  const char* names[][2] = {{"Пятёрочка", "Супермаркеты"}, {"Такси", "Транспорт"},
                            {"Аптека", "Здоровье"}};
  const char* sums[] = {"-1 284,60 P", "-412 P", "+2 500 P"};
  for (int k = 0; k < 3; ++k)
    layout.blocks.push_back(paragraphBlock(
        {printLine(100 + 70 * k, {names[k][0]}), printLine(124 + 70 * k, {names[k][1]})}));
  for (int k = 0; k < 3; ++k) layout.blocks.push_back(lineBlock(sums[k], 112 + 70 * k, 900));
  EXPECT_EQ(joinRowEnds(layout), 3);
  ASSERT_EQ(layout.blocks.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(lineText(layout.blocks[k].paragraphs[0].lines[0]),
              std::string(names[k][0]) + " " + sums[k]);
    EXPECT_EQ(lineText(layout.blocks[k].paragraphs[0].lines[1]), names[k][1]);
  }
}

TEST(JoinFormRows, ALabelAndTheFieldBesideItAreOneRow) {
  // Labels down the left, and what was typed in their fields in line right
  // of them, which the engine read as a column after the labels' column:
  // rows of a form every `pitch` pixels, the fields starting at x = `at`.
  const char* rows[][2] = {{"Имя", "Вера Гончарова"},
                           {"Телефон", "+7 921 448-17-03"},
                           {"Электронная почта", "vera@mail.ru"},
                           {"Адрес", "Санкт-Петербург, Малая Посадская ул."},
                           {"Дом", "12, корп. 2, кв. 47"}};
  auto form = [&](int pitch, int at) {
    std::vector<Line> labels, fields;
    for (int k = 0; k < 5; ++k) {
      const int top = 100 + pitch * k;
      labels.push_back(lineBlock(rows[k][0], top, 0, 50).paragraphs[0].lines[0]);
      fields.push_back(lineBlock(rows[k][1], top, 0, at).paragraphs[0].lines[0]);
    }
    PageLayout layout;
    layout.blocks = {paragraphBlock(labels), paragraphBlock(fields)};
    return layout;
  };
  PageLayout fields = form(50, 500);
  EXPECT_EQ(joinFormRows(fields), 5);
  ASSERT_EQ(fields.blocks.size(), 1u);
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(lineText(fields.blocks[0].paragraphs[0].lines[std::size_t(k)]),
              std::string(rows[k][0]) + " " + rows[k][1]);
  // Lines set as close as running text's are two columns of it; a "field"
  // far off is the page's other pane.
  PageLayout columns = form(28, 500);
  EXPECT_EQ(joinFormRows(columns), 0);
  EXPECT_EQ(columns.blocks.size(), 2u);
  PageLayout farOff = form(50, 900);
  EXPECT_EQ(joinFormRows(farOff), 0);
  // A column with a line that meets none beside it on its row (a
  // programme's times, a dialog's tabs beside its panel) is no column of
  // labels.
  PageLayout some = form(50, 500);
  std::vector<Line>& beside = some.blocks[1].paragraphs[0].lines;
  beside.erase(beside.begin() + 2);
  EXPECT_EQ(joinFormRows(some), 0);
}

TEST(JoinFormRows, AProgrammesTimesGoToTheirItems) {
  // A day's programme: its times down the left, each level with its item's
  // title, a speaker under some; the engine read the times as a column
  // before the items.
  auto line = [](const std::string& text, int top, int left) {
    return lineBlock(text, top, 0, left).paragraphs[0].lines[0];
  };
  PageLayout layout;
  layout.blocks = {
      paragraphBlock({line("9:30", 100, 50), line("10:00", 130, 50), line("10:20", 190, 50),
                      line("11:00", 250, 50)}),
      paragraphBlock({line("Registration and coffee", 100, 200),
                      line("Welcome and why open data matters", 130, 200),
                      line("Cllr Ruth Evans, Ludlow Town Council", 160, 200),
                      line("Mapping footpaths with volunteers", 190, 200),
                      line("Sam Okafor, Shropshire Ramblers", 220, 200), line("Lunch", 250, 200)})};
  EXPECT_EQ(joinFormRows(layout), 4);
  EXPECT_EQ(transcripts(layout),
            (std::vector<std::string>{"9:30 Registration and coffee\n"
                                      "10:00 Welcome and why open data matters\n"
                                      "Cllr Ruth Evans, Ludlow Town Council\n"
                                      "10:20 Mapping footpaths with volunteers\n"
                                      "Sam Okafor, Shropshire Ramblers\n"
                                      "11:00 Lunch"}));
}

TEST(TakeSurerReadings, OnlySurerAndNoFewerWords) {
  const Line first = printLine(100, {"are", "mistakes"});
  const Line second = printLine(130, {"with", "routers"});
  PageLayout layout = blockOfLines({first, second});
  for (Word& word : layout.blocks[0].paragraphs[0].lines[0].words) word.confidence = 50;
  Line surer = printLine(100, {"Five", "mistakes"});
  Line fewer = printLine(130, {"routers"});
  for (Word& word : fewer.words) word.confidence = 95;
  takeSurerReadings(layout, {first.box, second.box}, {surer, fewer});
  EXPECT_EQ(lineText(layout.blocks[0].paragraphs[0].lines[0]), "Five mistakes");
  EXPECT_EQ(lineText(layout.blocks[0].paragraphs[1].lines[0]), "with routers");

  // A piece whose box a tall mark stretched over the line below: read
  // again, that line's words come out, surer and more, where the piece had
  // none.
  Line label = printLine(200, {"Comments", "|", "@"});
  label.words.back().box.bottom = 250;
  label.box = boxOfWords(label.words);
  PageLayout withSwitch = blockOfLines({label});
  Line below = printLine(200, {"and", "mentions", "in", "your", "files"});
  for (Word& word : below.words) word.box.left += 200, word.box.right += 200, word.confidence = 95;
  takeSurerReadings(withSwitch, {label.box}, {below});
  EXPECT_EQ(lineText(withSwitch.blocks[0].paragraphs[0].lines[0]), "Comments @");

  // A side bar's item whose line ran into the pane beside: read again, it
  // takes in that pane's words, which another line holds already.
  Line item = printLine(300, {"Securi", "|", "tv"});
  for (Word& word : item.words) word.confidence = 30;
  Line pane = printLine(300, {"|", "Two-factor", "authentication"});
  pane.box.left -= 40;
  for (Word& word : pane.words) word.box.left -= 40, word.box.right -= 40;
  pane.box = boxOfWords(pane.words);
  PageLayout sideBar = blockOfLines({item, pane});
  Line twice = printLine(300, {"Security", "|", "Two-factor"});
  for (Word& word : twice.words) word.confidence = 90;
  takeSurerReadings(sideBar, {item.box}, {twice});
  EXPECT_EQ(lineText(sideBar.blocks[0].paragraphs[0].lines[0]), "Securi tv");
}

TEST(UnsureLines, LinesWithHalfTheirWordsUnsure) {
  Line footer = printLine(100, {"a", "Организации", "Город,", "20XX"});
  footer.words[0].confidence = 22;
  footer.words[1].confidence = 31;
  Line sure = printLine(130, {"Полное", "название", "организации"});
  sure.words[2].confidence = 40;
  Line lone = printLine(160, {"a"});
  lone.words[0].confidence = 20;
  const std::vector<Box> unsure = unsureLines(blockOfLines({footer, sure, lone}));
  ASSERT_EQ(unsure.size(), 1u);
  EXPECT_EQ(unsure[0].top, footer.box.top);
}

}  // namespace
}  // namespace folioscan
