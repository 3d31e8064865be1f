#ifndef FOLIOSCAN_RECOGNITION_LAYOUT_H_
#define FOLIOSCAN_RECOGNITION_LAYOUT_H_

// The engine's reading of a page as plain values: blocks of paragraphs of
// lines of words, each with its box in page pixels (origin top left, right
// and bottom exclusive). Our own page analysis (tables) works on this, so it
// is testable on layouts built by hand.

#include <cstddef>
#include <string>
#include <vector>

namespace folioscan {

struct Box {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
};

// The smallest box holding both; an empty box is no part of the union.
Box unite(const Box& a, const Box& b);

// Whether two boxes share some area; touching edges share none.
bool overlaps(const Box& a, const Box& b);

// Whether two boxes stand on one row: each one's middle lies within the
// other's height (a word without ascenders beside one with them does;
// lines stacked one above the other never do).
bool onOneRow(const Box& a, const Box& b);

// How much two boxes on one row stand over each other: the width they share
// over the narrower one's width, 0 for boxes apart, 1 when one spans the
// other. Word boxes of the same text read twice differ in their extent (a
// word's box may hold the space before it), so the narrower box decides.
double sharedWidth(const Box& a, const Box& b);

struct Word {
  std::string text;
  Box box;
  float confidence = 0;  // 0..100, as the engine gives it
};

struct Line {
  std::vector<Word> words;
  Box box;
};

struct Paragraph {
  std::vector<Line> lines;
  Box box;
};

struct Block {
  std::vector<Paragraph> paragraphs;
  Box box;
  bool engineSaysTable = false;  // a hint only: charts and headers get it too
  bool sideways = false;         // read as text running down the page
};

struct PageLayout {
  int width = 0;
  int height = 0;
  std::vector<Block> blocks;  // the engine's reading order
};

// The smallest box holding all of `words`; empty when there are none.
Box boxOfWords(const std::vector<Word>& words);

// How many words the page has.
std::size_t wordCount(const PageLayout& layout);

// The median height of the page's words, 0 when it has none.
int medianWordHeight(const PageLayout& layout);

// Whether `text` (UTF-8) holds a letter or a digit of the Latin or Cyrillic
// script, not only signs and rules ("|", "—", "•", "№").
bool hasLetterOrDigit(const std::string& text);

// Drops the lines left without words, then the paragraphs without lines and
// the blocks without paragraphs.
void dropEmpty(PageLayout& layout);

// Whether `text` leads a list item: a bullet or dash, or a number or
// letter closed by ".", ")" or "]" ("1.", "12)", "a)", "(3)", "[4]").
bool isListMarker(const std::string& text);

// Words joined with single spaces.
std::string lineText(const Line& line);

// Lines joined with line feeds, none at the end.
std::string paragraphTranscript(const Paragraph& paragraph);

}  // namespace folioscan

#endif  // FOLIOSCAN_RECOGNITION_LAYOUT_H_
