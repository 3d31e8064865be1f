/*
 * Box geometry in page pixels, and walks over a page's tree of blocks, paragraphs, lines and
 * words. The walks gather a count, a median height or text; dropEmpty alone changes what it is
 * given. Nothing is kept between calls, so no order of calls is needed.
 */
#include "recognition/layout.h"

#include <algorithm>
#include <cctype>

namespace folioscan {

Box unite(const Box& a, const Box& b) {
  // Without these checks a default Box would stretch the union to the page's corner at 0,0;
  // boxOfWords starts from one and relies on this.
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top),
          std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

bool hasLetterOrDigit(const std::string& text) {
  // Unsigned, because isalnum is undefined for negative values other than EOF. Continuation bytes,
  // 0x80 to 0xBF, stay below the range tested here.
  for (unsigned char c : text) {
    if (std::isalnum(c)) return true;
    // Lead bytes of U+00C0..U+052F: accented Latin, Greek, Cyrillic.
    if (c >= 0xC3 && c <= 0xD4) return true;
  }
  return false;
}

bool overlaps(const Box& a, const Box& b) {
  return std::min(a.right, b.right) > std::max(a.left, b.left) &&
         std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
}

bool onOneRow(const Box& a, const Box& b) {
  // Both ways are needed: a box from 0 to 100 holds the middle of one from 0 to 20, but its own
  // middle, 50, falls outside that one.
  const int middleA = (a.top + a.bottom) / 2, middleB = (b.top + b.bottom) / 2;
  return middleA >= b.top && middleA <= b.bottom && middleB >= a.top && middleB <= a.bottom;
}

double sharedWidth(const Box& a, const Box& b) {
  const int shared = std::min(a.right, b.right) - std::max(a.left, b.left);
  // Past this point both widths are positive, so the division cannot be by zero.
  if (shared <= 0) return 0;
  return double(shared) / std::min(a.width(), b.width());
}

Box boxOfWords(const std::vector<Word>& words) {
  Box box;
  for (const Word& word : words) box = unite(box, word.box);
  return box;
}

std::size_t wordCount(const PageLayout& layout) {
  std::size_t count = 0;
  for (const Block& block : layout.blocks)
    for (const Paragraph& paragraph : block.paragraphs)
      for (const Line& line : paragraph.lines) count += line.words.size();
  return count;
}

int medianWordHeight(const PageLayout& layout) {
  std::vector<int> heights;
  for (const Block& block : layout.blocks)
    for (const Paragraph& paragraph : block.paragraphs)
      for (const Line& line : paragraph.lines)
        for (const Word& word : line.words) heights.push_back(word.box.height());
  if (heights.empty()) return 0;
  // Only the middle element gets its sorted place; with an even count it is the upper one, so 10
  // and 20 give 20.
  std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
  return heights[heights.size() / 2];
}

std::string lineText(const Line& line) {
  std::string text;
  for (const Word& word : line.words) {
    if (!text.empty()) text += ' ';
    text += word.text;
  }
  return text;
}

std::string paragraphTranscript(const Paragraph& paragraph) {
  std::string text;
  for (std::size_t i = 0; i < paragraph.lines.size(); ++i) {
    // Goes by index, not by the text so far, so an empty first line keeps its line feed.
    if (i > 0) text += '\n';
    text += lineText(paragraph.lines[i]);
  }
  return text;
}

void dropEmpty(PageLayout& layout) {
  // Works from the inside out, since removing lines can empty a paragraph, and removing paragraphs
  // a block.
  for (Block& block : layout.blocks) {
    for (Paragraph& paragraph : block.paragraphs)
      std::erase_if(paragraph.lines, [](const Line& line) { return line.words.empty(); });
    std::erase_if(block.paragraphs,
                  [](const Paragraph& paragraph) { return paragraph.lines.empty(); });
  }
  std::erase_if(layout.blocks, [](const Block& block) { return block.paragraphs.empty(); });
}

bool isListMarker(const std::string& text) {
  static const char* const kBullets[] = {"•", "◦", "▪", "‣", "·", "–", "—", "-", "*", "o"};
  for (const char* bullet : kBullets)
    if (text == bullet) return true;
  // 1.  12)  a)  (3)  [4]  iv.
  std::string core = text;
  if (!core.empty() && (core.front() == '(' || core.front() == '[')) core.erase(0, 1);
  // Leaves one to four characters before the closing sign: "(12)" is "12)" here and "12" after
  // pop_back. An empty core would pass all_of as digits.
  if (core.size() < 2 || core.size() > 5) return false;
  const char end = core.back();
  if (end != '.' && end != ')' && end != ']') return false;
  core.pop_back();
  bool digits = std::all_of(core.begin(), core.end(),
                            [](unsigned char c) { return std::isdigit(c); });
  bool letter = core.size() == 1 && std::isalpha(static_cast<unsigned char>(core[0]));
  return digits || letter;
}

}  // namespace folioscan
