#include "recognition/unread_ink.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "recognition/script_repair.h"

namespace folioscan {
namespace {

// Grey levels below this are ink; the page has been prepared (dark pages
// inverted, uneven light evened out) before it gets here.
constexpr int kInkLevel = 128;

// A word of no letter or digit half as tall again as the words of its line
// ("|" across two lines of a panel) is what the engine makes of an edge, a
// frame or a picture: it vouches for none of the ink under it. A "%", "—"
// or "|" of its line's size does. A line of no words measures by the
// page's words, `wordHeight`.
bool isEdgeMark(const Word& word, const Line& line, int wordHeight) {
  if (hasLetterOrDigit(word.text)) return false;
  int lineHeight = 0;
  for (const Word& other : line.words)
    if (hasLetterOrDigit(other.text)) lineHeight = std::max(lineHeight, other.box.height());
  if (lineHeight == 0) lineHeight = wordHeight;
  return word.box.height() * 2 > lineHeight * 3;
}

// A letter, a digit or a few run together: about the height of the page's
// words (`wordHeight`) or up to three times it (a price or a title in large
// print, which the engine's layout may pass over as a picture), never much
// wider than tall.
bool isLetterSized(int width, int height, int wordHeight) {
  return height * 5 >= wordHeight * 2 && height <= wordHeight * 3 && width <= height * 3;
}

// Puts `blocks` (one, or the pieces of one row) among the page's blocks
// where they stand, so that text read late still comes in reading order:
// before the first block of their column (one they share some width with)
// that starts below their middle, or that stands on their row to their
// right; else after the nearest block on their row to their left; at the
// end when none is (a sidebar, a footer). Where no other
// column runs beside them (a chat: bubbles and time stamps of all widths,
// one under another), before the first block of any width that starts below
// them, after the last of their own column above them.
void insertWhereItStands(PageLayout& layout, std::vector<Block> blocks) {
  Box box;
  for (const Block& block : blocks) box = unite(box, block.box);
  const int middle = (box.top + box.bottom) / 2;
  auto sharesWidth = [&](const Box& other) {
    return std::min(other.right, box.right) > std::max(other.left, box.left);
  };
  // Another column's words run on within a line of theirs; a chat's next
  // bubble is further off. Words, not blocks: the engine's blocks may run
  // across both columns.
  const int reach = box.height();
  bool alone = true;
  for (const Block& other : layout.blocks)
    for (const Paragraph& paragraph : other.paragraphs)
      for (const Line& line : paragraph.lines)
        for (const Word& word : line.words)
          alone = alone && (sharesWidth(word.box) ||
                            std::min(word.box.bottom, box.bottom + reach) <=
                                std::max(word.box.top, box.top - reach));
  std::size_t after = 0;
  for (std::size_t i = 0; i < layout.blocks.size(); ++i)
    if (sharesWidth(layout.blocks[i].box) && layout.blocks[i].box.bottom <= middle) after = i + 1;
  auto at = std::find_if(layout.blocks.begin(), layout.blocks.end(), [&](const Block& other) {
    const Box& o = other.box;
    const bool below = o.top > middle;
    const bool rightOnRow = o.top <= middle && middle < o.bottom && o.left >= box.right;
    return (sharesWidth(o) && below) || rightOnRow ||
           (alone && below && std::size_t(&other - layout.blocks.data()) >= after);
  });
  // Nothing of their column below them: after what stands on their row to
  // their left (a search box's text beside the page's title), if anything.
  if (at == layout.blocks.end()) {
    int nearest = -1;
    for (auto o = layout.blocks.begin(); o != layout.blocks.end(); ++o)
      if (o->box.top <= middle && middle < o->box.bottom && o->box.right <= box.left &&
          o->box.right > nearest) {
        nearest = o->box.right;
        at = o + 1;
      }
  }
  layout.blocks.insert(at, std::make_move_iterator(blocks.begin()),
                       std::make_move_iterator(blocks.end()));
}

bool holdsCentreOf(const Box& outer, const Box& inner) {
  const int x = (inner.left + inner.right) / 2, y = (inner.top + inner.bottom) / 2;
  return x >= outer.left && x < outer.right && y >= outer.top && y < outer.bottom;
}

// Of a panel's box, the share that is dark; light text takes a fifth or so,
// while a paragraph of dark text, smeared into a block by closing, is
// mostly light.
constexpr double kLeastPanelDarkness = 0.6;

// Faint ink: marks of grey below kFaintExtent around a core darker than
// kFaintCore. Grey text meant to be read keeps a contrast of about 2:1 with
// white or more (its core is darker than 170); lighter marks are
// decorations (a slide's navigation symbols, at 177), paper texture or a
// JPEG's noise.
constexpr int kFaintExtent = 200;
constexpr int kFaintCore = 170;
// A clean light ground: the mean grey around a faint letter, which a
// screenshot's or slide's white has and a photographed page's paper lacks.
constexpr int kCleanGround = 240;
// Or a tint of a screen's, lighter than the faint ink: a selected row's band,
// each pixel of it within kFlatSpread levels of its middle.
constexpr int kTintedGround = 205;
constexpr int kFlatSpread = 3;

// Print stands at least this many grey levels off its ground, the band
// edges of a smooth gradient a few.
constexpr int kLeastPrintContrast = 12;

// `box` widened by `margin` on every side, within `page`.
Box widened(Pix* page, const Box& box, int margin) {
  return {std::max(0, box.left - margin), std::max(0, box.top - margin),
          std::min(pixGetWidth(page), box.right + margin),
          std::min(pixGetHeight(page), box.bottom + margin)};
}

// The darkest and the lightest grey of `histogram`, leaving out the darkest
// and lightest half percent (a JPEG's stray pixels).
struct GreyRange {
  l_float32 darkest = 0, lightest = 0;
};
GreyRange greyRangeOf(NUMA* histogram) {
  GreyRange range;
  numaHistogramGetValFromRank(histogram, 0.005f, &range.darkest);
  numaHistogramGetValFromRank(histogram, 0.995f, &range.lightest);
  return range;
}

// The grey levels from the darkest to the lightest of `box` of `page`
// (8-bit), widened by half its height so that its ground is in it.
int contrastAround(Pix* page, const Box& box) {
  const Box area = widened(page, box, std::max(2, box.height() / 2));
  if (area.empty()) return 0;
  NUMA* histogram = greyHistogramIn(page, area);
  if (!histogram) return 0;
  const GreyRange range = greyRangeOf(histogram);
  numaDestroy(&histogram);
  return std::max(0, int(std::lround(range.lightest - range.darkest)));
}

// The median grey of a frame a few pixels wide around `box` on `page`
// (8-bit): the ground the word stands on. -1 where the box fills the page.
int groundAround(Pix* page, const Box& box) {
  const Box area = widened(page, box, std::max(2, box.height() / 4));
  NUMA* around = greyHistogramIn(page, area);
  NUMA* within = greyHistogramIn(page, box);
  int ground = -1;
  if (around && within) {
    std::array<double, 256> frame{};
    double total = 0;
    for (int v = 0; v < 256; ++v) {
      l_float32 all = 0, in = 0;
      numaGetFValue(around, v, &all);
      numaGetFValue(within, v, &in);
      frame[std::size_t(v)] = std::max(0.0, double(all) - double(in));
      total += frame[std::size_t(v)];
    }
    double seen = 0;
    for (int v = 0; v < 256 && total > 0; ++v) {
      seen += frame[std::size_t(v)];
      if (2 * seen >= total) {
        ground = v;
        break;
      }
    }
  }
  numaDestroy(&around);
  numaDestroy(&within);
  return ground;
}

// Whether `part` (1 bpp, cut to its ink) is a disc: its ink fills the
// ellipse its box holds and stays within it. A bold "н" fills as much of
// its box, but its stems reach the corners and its gaps open the ellipse;
// a bold "о" or "а" has a hole.
bool isDisc(Pix* part) {
  const int w = pixGetWidth(part), h = pixGetHeight(part);
  const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0, a = w / 2.0, b = h / 2.0;
  int inside = 0, filled = 0, outside = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool bit = inkAt(part, x, y);
      const double dx = (x - cx) / a, dy = (y - cy) / b;
      if (dx * dx + dy * dy <= 1) {
        ++inside;
        filled += bit != 0;
      } else {
        outside += bit != 0;
      }
    }
  return inside > 0 && 20 * filled >= 17 * inside && 10 * outside <= filled;
}

// The ink of `area` of `page` (8-bit), 1 bpp: what stands past halfway
// between the area's darkest and lightest, on the side away from the
// ground around `box` (light print on a dark photo is ink too). Nothing
// for a flat area, or for a box filling the page, with no ground around.
PixPtr inkIn(Pix* page, const Box& area, const Box& box) {
  if (area.empty() || box.empty()) return nullptr;
  BOX* rect = boxCreate(area.left, area.top, area.width(), area.height());
  PixPtr clip(rect ? pixClipRectangle(page, rect, nullptr) : nullptr);
  boxDestroy(&rect);
  if (!clip) return nullptr;
  NUMA* histogram = pixGetGrayHistogram(clip.get(), 1);
  if (!histogram) return nullptr;
  const GreyRange range = greyRangeOf(histogram);
  numaDestroy(&histogram);
  if (range.lightest - range.darkest < kLeastPrintContrast) return nullptr;
  const int middle = int(std::lround((range.darkest + range.lightest) / 2));
  const int ground = groundAround(page, box);
  if (ground < 0) return nullptr;
  PixPtr ink(pixThresholdToBinary(clip.get(), middle));
  if (ink && ground < middle) pixInvert(ink.get(), ink.get());
  return ink;
}

// Whether the ink of `box` on `page` (8-bit) is round dots alone, two or
// more of a size: a window's buttons, which the engine reads as "ооо",
// "eee" or "ФФФ" (light print on a dark photo is ink too: its ground is no
// dots).
bool isRowOfDots(Pix* page, const Box& box) {
  PixPtr ink = inkIn(page, box, box);
  if (!ink) return false;
  PIXA* parts = nullptr;
  BOXA* boxes = pixConnComp(ink.get(), &parts, 8);
  const int count = boxes ? boxaGetCount(boxes) : 0;
  l_int32 x, y, w, h;
  int dots = 0, largest = 0;
  for (int i = 0; i < count; ++i) {
    boxaGetBoxGeometry(boxes, i, &x, &y, &w, &h);
    largest = std::max({largest, int(w), int(h)});
  }
  bool onlyDots = count > 0;
  for (int i = 0; i < count && onlyDots; ++i) {
    boxaGetBoxGeometry(boxes, i, &x, &y, &w, &h);
    if (std::max(w, h) * 4 < largest) continue;  // a speck of anti-aliasing
    PIX* part = pixaGetPix(parts, i, L_CLONE);
    const bool round = part && w * 5 >= h * 4 && h * 5 >= w * 4 && isDisc(part);
    pixDestroy(&part);
    const bool ofASize = std::max(w, h) * 5 >= largest * 4;
    onlyDots = round && ofASize;
    ++dots;
  }
  boxaDestroy(&boxes);
  pixaDestroy(&parts);
  return onlyDots && dots >= 2;
}

// The box on `page` (8-bit) of the ink under the middle of `box`, one
// piece, looked for a line's height (`reach`) either side of it; nothing
// where no ink stands there.
std::optional<Box> markAt(Pix* page, const Box& box, int reach) {
  const Box area = {std::max(0, box.left - reach), std::max(0, box.top - reach / 2),
                    std::min(pixGetWidth(page), box.right + reach),
                    std::min(pixGetHeight(page), box.bottom + reach / 2)};
  PixPtr ink = inkIn(page, area, box);
  if (!ink) return std::nullopt;
  const int cx = (box.left + box.right) / 2 - area.left, cy = (box.top + box.bottom) / 2 - area.top;
  for (const Box& part : blobBoxes(ink.get()))
    // The engine's box may miss a thin mark by a pixel or two.
    if (cx >= part.left - 2 && cx < part.right + 2 && cy >= part.top - 2 && cy < part.bottom + 2)
      return Box{area.left + part.left, area.top + part.top, area.left + part.right,
                 area.top + part.bottom};
  return std::nullopt;
}

// Removes from `layout` the words `pick` picks, and the lines, paragraphs
// and blocks left empty. Returns how many words went.
template <typename Pick>
int dropWords(PageLayout& layout, Pick pick) {
  int dropped = 0;
  for (Block& block : layout.blocks)
    for (Paragraph& paragraph : block.paragraphs)
      for (Line& line : paragraph.lines) {
        const auto kept = std::remove_if(line.words.begin(), line.words.end(), pick);
        if (kept == line.words.end()) continue;
        dropped += int(line.words.end() - kept);
        line.words.erase(kept, line.words.end());
        line.box = boxOfWords(line.words);
      }
  dropEmpty(layout);
  return dropped;
}

}  // namespace

int dropUnprintedWords(Pix* page, PageLayout& layout) {
  return dropWords(layout, [&](const Word& word) {
    return contrastAround(page, word.box) < kLeastPrintContrast ||
           (hasLetterOrDigit(word.text) && isRowOfDots(page, word.box));
  });
}

int restoreMiddleDots(Pix* page, PageLayout& layout) {
  int restored = 0;
  for (Block& block : layout.blocks)
    for (Paragraph& paragraph : block.paragraphs)
      for (Line& line : paragraph.lines)
        for (std::size_t i = 1; i + 1 < line.words.size(); ++i) {
          Word& word = line.words[i];
          if (word.text != "-" && word.text != ".") continue;
          const std::optional<Box> mark = markAt(page, word.box, line.box.height());
          if (!mark) continue;
          const int lineHeight = line.box.height();
          const bool round = 2 * mark->width() < 3 * mark->height();
          const bool small = 3 * mark->height() <= lineHeight;
          // Twice the centres, to stay in whole pixels.
          const bool raised =
              mark->top + mark->bottom <= line.box.top + line.box.bottom + lineHeight / 4;
          if (!round || !small || !raised) continue;
          word.text = "·";
          ++restored;
        }
  return restored;
}

int inkHeightIn(Pix* page, const Box& box) {
  PixPtr ink = inkIn(page, box, box);
  if (!ink) return 0;
  std::vector<int> heights;
  for (const Box& piece : blobBoxes(ink.get())) heights.push_back(piece.height());
  if (heights.empty()) return 0;
  std::sort(heights.begin(), heights.end());
  return heights[heights.size() / 2];
}

PixPtr withDarkPanelsLightened(Pix* page, const PageLayout& layout) {
  PixPtr copy(pixCopy(nullptr, page));
  const int height = medianWordHeight(layout);
  if (!copy || height <= 0) return copy;
  PixPtr dark(pixThresholdToBinary(page, kInkLevel));
  if (!dark) return copy;
  // Light letters are thin gaps in a panel: closing fills them, and opening
  // by more than a line's height then leaves only areas too big to be dark
  // letters or rules.
  const int stroke = std::max(3, height / 2) | 1;
  PixPtr solid = closedSafely(dark.get(), stroke, stroke);
  if (solid) solid = rectanglesWithin(solid.get(), height + 1, height + 1);
  if (!solid) return copy;
  for (const Box& panel : blobBoxes(solid.get())) {
    const int w = panel.width(), h = panel.height();
    BOX* area = boxCreate(panel.left, panel.top, w, h);
    l_int32 darkPixels = 0;
    PixPtr inside(area ? pixClipRectangle(dark.get(), area, nullptr) : nullptr);
    boxDestroy(&area);
    if (inside) pixCountPixels(inside.get(), &darkPixels, nullptr);
    if (w >= 2 * height && darkPixels >= kLeastPanelDarkness * w * h)
      lightenDarkArea(copy.get(), panel, kInkLevel);
  }
  return copy;
}

int dropEdgeMarks(PageLayout& layout, const std::vector<Box>& drawn) {
  const int height = medianWordHeight(layout);
  // Bars read off a line drawn for the engine, or off a speck less than
  // half a word high (an input box's corner): a bar in text is as tall as
  // its letters.
  auto strayBar = [&](const Word& word) {
    if (word.text.empty() || word.text.find_first_not_of('|') != std::string::npos) return false;
    if (2 * word.box.height() < height) return true;
    return std::any_of(drawn.begin(), drawn.end(), [&](const Box& line) {
      return word.box.left <= line.right && word.box.right >= line.left &&
             word.box.top < line.bottom && word.box.bottom > line.top;
    });
  };
  int dropped = 0;
  for (Block& block : layout.blocks) {
    for (Paragraph& paragraph : block.paragraphs) {
      for (Line& line : paragraph.lines) {
        Line kept;
        for (const Word& word : line.words) {
          if (isEdgeMark(word, line, height) || strayBar(word)) continue;
          kept.words.push_back(word);
          kept.box = unite(kept.box, word.box);
        }
        if (kept.words.size() == line.words.size()) continue;
        dropped += int(line.words.size() - kept.words.size());
        line = std::move(kept);
      }
    }
  }
  dropEmpty(layout);
  return dropped;
}

int dropWordsOnRulesDown(PageLayout& layout, const std::vector<Box>& rules) {
  if (rules.empty()) return 0;
  const int height = medianWordHeight(layout);
  return dropWords(layout, [&](const Word& word) {
    return word.box.width() <= height &&
           std::any_of(rules.begin(), rules.end(), [&](const Box& rule) {
             const Box reach = {rule.left - height / 2, rule.top, rule.right + height / 2,
                                rule.bottom};
             return holdsCentreOf(reach, word.box);
           });
  });
}

int dropWordsOnTickBoxes(PageLayout& layout, const std::vector<Box>& boxes) {
  if (boxes.empty()) return 0;
  return dropWords(layout, [&](const Word& word) {
    return std::any_of(boxes.begin(), boxes.end(), [&](const Box& box) {
      return holdsCentreOf(box, word.box) && 2 * word.box.width() <= 3 * box.width();
    });
  });
}

int dropRulesReadAsLetters(PageLayout& layout) {
  // A word read off a rule is flat: as wide as five times its height or
  // more, under three fifths of the page's word height, and of little
  // confidence.
  constexpr float kMostConfidence = 30;
  const int height = medianWordHeight(layout);
  if (height <= 0) return 0;
  return dropWords(layout, [&](const Word& word) {
    return hasLetterOrDigit(word.text) && word.confidence < kMostConfidence &&
           5 * word.box.height() < 3 * height && word.box.width() >= 5 * word.box.height();
  });
}

int dropJunkInPictures(PageLayout& layout, const std::vector<Box>& pictures) {
  auto inPicture = [&](const Line& line) {
    return std::any_of(pictures.begin(), pictures.end(),
                       [&](const Box& picture) { return holdsCentreOf(picture, line.box); });
  };
  int dropped = 0;
  for (Block& block : layout.blocks)
    for (Paragraph& paragraph : block.paragraphs)
      for (Line& line : paragraph.lines) {
        if (!inPicture(line)) continue;
        const auto words = std::count_if(line.words.begin(), line.words.end(),
                                         [](const Word& word) { return letterCount(word.text) >= 3; });
        if (2 * std::size_t(words) >= line.words.size()) continue;
        line.words.clear();
        ++dropped;
      }
  dropEmpty(layout);
  return dropped;
}

std::vector<Box> darkenFaintLetters(Pix* page, const PageLayout& layout) {
  std::vector<Box> darkened;
  const int height = medianWordHeight(layout);
  if (height <= 0) return darkened;
  PixPtr faint(pixThresholdToBinary(page, kFaintExtent));
  if (!faint) return darkened;
  const int pageWidth = pixGetWidth(page), pageHeight = pixGetHeight(page);
  auto grey = [&](int x, int y) { return greyAt(page, x, y); };
  struct Mark {
    Box box;
    int darkest;
    bool taken;
  };
  std::vector<Mark> marks;
  for (const Box& blob : blobBoxes(faint.get())) {
    const int x = blob.left, y = blob.top, w = blob.width(), h = blob.height();
    // A small letter ("e" beside a capital) is kept for the letters beside
    // it to vouch for; specks and rules are none.
    if (h < 3 || h > 2 * height || w > 3 * h) continue;
    int darkest = 255;
    for (int v = y; v < y + h; ++v)
      for (int u = x; u < x + w; ++u) darkest = std::min(darkest, grey(u, v));
    if (darkest < kInkLevel) continue;
    // The ground around it, a band half a letter wide: its middle grey, as
    // the letters beside it take some of the band.
    const int band = std::max(2, h / 2);
    std::array<long, 256> counts{};
    long count = 0;
    for (int v = std::max(0, y - band); v < std::min(pageHeight, y + h + band); ++v)
      for (int u = std::max(0, x - band); u < std::min(pageWidth, x + w + band); ++u) {
        if (u >= x && u < x + w && v >= y && v < y + h) continue;
        ++counts[grey(u, v)];
        ++count;
      }
    long below = 0;
    int middle = 0;
    while (middle < 255 && (below += counts[middle]) * 2 < count) ++middle;
    if (count == 0) continue;
    // A highlighted row's tint is no paper either: flat, unlike a photo's.
    long flat = 0;
    for (int level = std::max(0, middle - kFlatSpread); level <= std::min(255, middle + kFlatSpread);
         ++level)
      flat += counts[level];
    if (middle < kCleanGround && !(middle >= kTintedGround && 10 * flat >= 9 * count)) continue;
    const bool letter = h >= 6 && isLetterSized(w, h, height) && darkest < kFaintCore;
    marks.push_back({blob, darkest, letter});
  }
  // Thin letters of small grey print have no pixel as dark as a thick
  // one's ("e", "l", "i" beside the "D" of "Delivered"): they are taken
  // with a letter of theirs that is, as letters of one word, side by side.
  auto besideOnItsLine = [&](const Box& a, const Box& b) {
    const int gap = std::max(a.left, b.left) - std::min(a.right, b.right);
    const int shared = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return gap <= height / 2 && shared * 2 >= std::min(a.height(), b.height());
  };
  // Marks side by side are one word: each word is taken whole when one of
  // its letters is. Sorted left to right, a mark's neighbours are the few
  // that start before it ends.
  std::sort(marks.begin(), marks.end(),
            [](const Mark& a, const Mark& b) { return a.box.left < b.box.left; });
  std::vector<std::size_t> word(marks.size());
  for (std::size_t i = 0; i < marks.size(); ++i) word[i] = i;
  auto wordOf = [&](std::size_t i) {
    while (word[i] != i) i = word[i] = word[word[i]];
    return i;
  };
  for (std::size_t i = 0; i < marks.size(); ++i)
    for (std::size_t j = i + 1; j < marks.size() && marks[j].box.left <= marks[i].box.right + height / 2; ++j)
      if (besideOnItsLine(marks[i].box, marks[j].box)) word[wordOf(j)] = wordOf(i);
  std::vector<bool> wordTaken(marks.size(), false);
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (marks[i].taken) wordTaken[wordOf(i)] = true;
  for (std::size_t i = 0; i < marks.size(); ++i) marks[i].taken = wordTaken[wordOf(i)];
  for (const Mark& mark : marks) {
    if (!mark.taken) continue;
    const Box& box = mark.box;
    for (int v = box.top; v < box.bottom; ++v)
      for (int u = box.left; u < box.right; ++u) {
        const int stretched = 255 - (255 - grey(u, v)) * 255 / (255 - mark.darkest);
        pixSetPixel(page, u, v, l_uint32(std::max(0, stretched)));
      }
    darkened.push_back(box);
  }
  return darkened;
}

namespace {

// Words cover their letters, and this much around them (`height` is the
// page's word height): accents and descenders stick out of the engine's
// box.
int coverMargin(int height) { return std::max(1, height / 4); }

// The boxes of the pieces of ink on `page` (grey) that no word of `layout`
// covers; `height` is the page's word height.
std::vector<Box> inkNoWordCovers(Pix* page, const PageLayout& layout, int height) {
  std::vector<Box> marks;
  PixPtr ink(pixThresholdToBinary(page, kInkLevel));
  if (!ink) return marks;
  const int margin = coverMargin(height);
  for (const Block& block : layout.blocks)
    for (const Paragraph& paragraph : block.paragraphs)
      for (const Line& line : paragraph.lines)
        for (const Word& word : line.words) {
          if (isEdgeMark(word, line, height)) continue;
          BOX* box = boxCreate(word.box.left - margin, word.box.top - margin,
                               word.box.width() + 2 * margin,
                               word.box.height() + 2 * margin);
          pixClearInRect(ink.get(), box);
          boxDestroy(&box);
        }
  const std::vector<Box> blobs = blobBoxes(ink.get());
  marks.insert(marks.end(), blobs.begin(), blobs.end());
  return marks;
}

}  // namespace

std::vector<Box> unreadLetters(Pix* page, const PageLayout& layout) {
  std::vector<Box> letters;
  const int height = medianWordHeight(layout);
  if (height <= 0) return letters;
  for (const Box& mark : inkNoWordCovers(page, layout, height))
    if (isLetterSized(mark.width(), mark.height(), height)) letters.push_back(mark);
  return letters;
}

std::vector<Box> smallPrintRows(Pix* page, const PageLayout& layout) {
  constexpr int kLeastMarks = 12;
  constexpr int kLeastHeight = 4;
  std::vector<Box> rows;
  const int height = medianWordHeight(layout);
  if (height <= 0) return rows;
  std::vector<Box> small;
  for (const Box& mark : inkNoWordCovers(page, layout, height))
    if (mark.height() >= std::max(kLeastHeight, height / 8) && mark.height() * 5 < height * 2 &&
        mark.width() <= 3 * mark.height())
      small.push_back(mark);
  std::sort(small.begin(), small.end(), [](const Box& a, const Box& b) { return a.left < b.left; });
  struct Row {
    Box box;
    int marks = 0;
  };
  std::vector<Row> found;
  for (const Box& mark : small) {
    // Level with the row's marks (their middles within half the row's
    // height) and within a word's space of its right end.
    auto joins = [&](const Row& row) {
      const int middle = (mark.top + mark.bottom) / 2;
      return std::abs(middle - (row.box.top + row.box.bottom) / 2) * 2 <= row.box.height() &&
             mark.left - row.box.right <= 2 * row.box.height();
    };
    auto row = std::find_if(found.begin(), found.end(), joins);
    if (row == found.end()) {
      found.push_back({mark, 1});
    } else {
      row->box = unite(row->box, mark);
      ++row->marks;
    }
  }
  for (const Row& row : found)
    if (row.marks >= kLeastMarks && row.box.width() >= 10 * row.box.height() &&
        row.box.height() * 5 < height * 2)
      rows.push_back(row.box);
  return rows;
}

std::vector<Word> unreadDashes(Pix* page, const PageLayout& layout) {
  std::vector<Word> dashes;
  const int height = medianWordHeight(layout);
  if (height <= 0) return dashes;
  const std::vector<Box> marks = inkNoWordCovers(page, layout, height);
  std::vector<const Line*> lines;
  for (const Block& block : layout.blocks)
    for (const Paragraph& paragraph : block.paragraphs)
      for (const Line& line : paragraph.lines)
        if (!line.words.empty()) lines.push_back(&line);

  struct Dash {
    Box mark;
    const Line* row;
  };
  // What is left of a dash the engine read but boxed short is no dash of
  // its own: a piece that ends where a word's cover does.
  const int cover = coverMargin(height) + 1;
  auto touchesAWord = [&](const Box& mark) {
    return std::any_of(lines.begin(), lines.end(), [&](const Line* line) {
      return std::any_of(line->words.begin(), line->words.end(), [&](const Word& word) {
        const Box& w = word.box;
        return overlaps({w.left - cover, w.top - cover, w.right + cover, w.bottom + cover}, mark);
      });
    });
  };
  // A bar three times as long as thick or more, its middle three to eight
  // tenths down a line on its row (a hyphen's height, with or without
  // descenders in the line), no thicker than a quarter of that line and from
  // a fifth of it to half again as long: a hyphen to an em dash, not a
  // speck, a rule or a slider. A cell's row starts left of it, with the
  // row's name; a side bar's icons and separators stand left of everything
  // on their row. Between the words of a line the engine keeps its dashes:
  // a bar it passed over there is a piece of letters it could not read.
  std::vector<Dash> found;
  for (const Box& mark : marks) {
    if (mark.width() < 3 * mark.height() || touchesAWord(mark)) continue;
    const Line* row = nullptr;
    int nearest = 0;
    bool startsLeft = false, withinALine = false;
    for (const Line* line : lines) {
      const Box& box = line->box;
      const int tall = box.height();
      // Twice the middle, to stay in whole pixels.
      const int middle = mark.top + mark.bottom - 2 * box.top;
      if (10 * middle < 6 * tall || 10 * middle > 16 * tall) continue;
      if (4 * mark.height() > tall || 5 * mark.width() < tall || 2 * mark.width() > 3 * tall)
        continue;
      startsLeft = startsLeft || box.left < mark.left;
      withinALine = withinALine || (box.left < mark.left && mark.right < box.right);
      const int gap = std::max({0, box.left - mark.right, mark.left - box.right});
      if (!row || gap < nearest) {
        row = line;
        nearest = gap;
      }
    }
    if (!row || !startsLeft || withinALine) continue;
    // Alone on its row and between the rows: "=", "≡", "±" and a window's
    // buttons ("— □ ×") have unread ink beside them; a speck of
    // anti-aliasing is none.
    const int tall = row->box.height();
    const Box around = {mark.left - 2 * tall, mark.top - 3 * tall / 4, mark.right + 2 * tall,
                        mark.bottom + 3 * tall / 4};
    const bool alone = std::none_of(marks.begin(), marks.end(), [&](const Box& other) {
      const bool speck = 6 * std::max(other.width(), other.height()) <= tall;
      return &other != &mark && !speck && overlaps(other, around);
    });
    if (alone) found.push_back({mark, row});
  }

  // A cell's: in a column of words or of such dashes, one at most three
  // rows off the next, that holds a word.
  auto inColumnWith = [&](const Dash& dash, const Box& other) {
    const Box& mark = dash.mark;
    const int shared = std::min(mark.right, other.right) - std::max(mark.left, other.left);
    const int apart = std::max(other.top - mark.bottom, mark.top - other.bottom);
    return 2 * shared >= std::min(mark.width(), other.width()) &&
           !onOneRow(dash.row->box, other) && apart <= 3 * dash.row->box.height();
  };
  std::vector<bool> inCell(found.size(), false);
  for (std::size_t i = 0; i < found.size(); ++i)
    for (const Line* line : lines)
      for (const Word& word : line->words) inCell[i] = inCell[i] || inColumnWith(found[i], word.box);
  for (bool more = true; more;) {
    more = false;
    for (std::size_t i = 0; i < found.size(); ++i)
      for (std::size_t j = 0; j < found.size() && !inCell[i]; ++j)
        if (inCell[j] && inColumnWith(found[i], found[j].mark)) inCell[i] = more = true;
  }
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (!inCell[i]) continue;
    const Box& mark = found[i].mark;
    const Box& row = found[i].row->box;
    const bool emDash = 5 * mark.width() >= 4 * row.height();
    dashes.push_back({emDash ? "—" : "-", {mark.left, row.top, mark.right, row.bottom}, 90});
  }
  return dashes;
}

PixPtr onlyAround(Pix* page, const std::vector<Box>& marks, int reach) {
  PixPtr copy(pixCopy(nullptr, page));
  PixPtr away(pixCreate(pixGetWidth(page), pixGetHeight(page), 1));
  if (!copy || !away) return copy;
  pixSetAll(away.get());
  for (const Box& mark : marks)
    pixRasterop(away.get(), mark.left - reach, mark.top - reach, mark.width() + 2 * reach,
                mark.height() + 2 * reach, PIX_CLR, nullptr, 0, 0);
  pixSetMasked(copy.get(), away.get(), 255);
  return copy;
}

std::size_t countWithin(const std::vector<Box>& marks, const std::vector<Box>& areas) {
  return std::count_if(marks.begin(), marks.end(), [&](const Box& mark) {
    return std::any_of(areas.begin(), areas.end(),
                       [&](const Box& area) { return holdsCentreOf(area, mark); });
  });
}

namespace {

// The words of `sparse` that `wanted` takes and that overlap no word of
// `layout`, added to it as addUnreadWords says.
template <typename Wanted>
int addNewWords(PageLayout& layout, const PageLayout& sparse, Wanted wanted) {
  const int height = medianWordHeight(layout);
  std::vector<Box> known;
  for (const Block& block : layout.blocks)
    for (const Paragraph& paragraph : block.paragraphs)
      for (const Line& line : paragraph.lines)
        for (const Word& word : line.words)
          if (!isEdgeMark(word, line, height)) known.push_back(word.box);
  int added = 0;
  for (const Block& block : sparse.blocks) {
    Block found;
    for (const Paragraph& paragraph : block.paragraphs) {
      Paragraph kept;
      for (const Line& line : paragraph.lines) {
        Line words;
        for (const Word& word : line.words) {
          const bool isNew = std::none_of(known.begin(), known.end(), [&](const Box& k) {
            return overlaps(k, word.box);
          });
          if (!wanted(word.box) || !isNew || isEdgeMark(word, line, height)) continue;
          words.words.push_back(word);
          words.box = unite(words.box, word.box);
        }
        if (words.words.empty()) continue;
        added += int(words.words.size());
        kept.box = unite(kept.box, words.box);
        kept.lines.push_back(std::move(words));
      }
      if (kept.lines.empty()) continue;
      found.box = unite(found.box, kept.box);
      found.paragraphs.push_back(std::move(kept));
    }
    if (!found.paragraphs.empty()) insertWhereItStands(layout, {std::move(found)});
  }
  return added;
}

}  // namespace

int addUnreadWords(PageLayout& layout, const PageLayout& sparse,
                   const std::vector<Box>& unread) {
  return addNewWords(layout, sparse, [&](const Box& word) {
    return std::any_of(unread.begin(), unread.end(),
                       [&](const Box& mark) { return holdsCentreOf(word, mark); });
  });
}

int addWordsTheLayoutLacks(PageLayout& layout, const PageLayout& sparse) {
  return addNewWords(layout, sparse, [](const Box&) { return true; });
}

std::vector<Box> unreadGroups(const std::vector<Box>& unread, const PageLayout& layout) {
  const int height = medianWordHeight(layout);
  std::vector<Box> left;
  for (const Box& mark : unread) {
    bool covered = false;
    for (const Block& block : layout.blocks)
      for (const Paragraph& paragraph : block.paragraphs)
        for (const Line& line : paragraph.lines)
          for (const Word& word : line.words)
            covered = covered || (!isEdgeMark(word, line, height) && holdsCentreOf(word.box, mark));
    if (!covered) left.push_back(mark);
  }
  std::sort(left.begin(), left.end(),
            [](const Box& a, const Box& b) { return a.left < b.left; });
  std::vector<Box> groups;
  for (const Box& mark : left) {
    // Beside the group, within half its height, and on the same line.
    auto joins = [&](const Box& group) {
      const bool level = std::min(group.bottom, mark.bottom) > std::max(group.top, mark.top);
      return level && mark.left - group.right <= group.height() / 2;
    };
    auto group = std::find_if(groups.begin(), groups.end(), joins);
    if (group != groups.end()) *group = unite(*group, mark);
    else groups.push_back(mark);
  }
  return groups;
}

std::vector<Box> inColumns(const std::vector<Box>& groups, const PageLayout& layout) {
  constexpr int kLeastRows = 3;
  std::vector<Box> apart;
  for (const Box& group : groups) {
    // A sliver is a page's or a picture's edge, not a letter.
    if (4 * group.width() < group.height()) continue;
    bool inLine = false;
    for (const Block& block : layout.blocks)
      for (const Paragraph& paragraph : block.paragraphs)
        for (const Line& line : paragraph.lines) inLine = inLine || holdsCentreOf(line.box, group);
    if (!inLine) apart.push_back(group);
  }
  std::vector<Box> lined;
  for (const Box& group : apart) {
    int others = 0;
    // Lined up with marks of about its width: a wide mark over a few small
    // ones is no column.
    for (const Box& other : apart)
      others += sharedWidth(group, other) >= 0.5 &&
                std::max(group.width(), other.width()) <= 3 * std::min(group.width(), other.width()) &&
                (other.top >= group.bottom || other.bottom <= group.top);
    if (1 + others >= kLeastRows) lined.push_back(group);
  }
  return lined;
}

namespace {

// Joins `line` to the line of `layout` on its row nearest to it, no
// further off than `reach`; false when there is none.
bool joinRow(PageLayout& layout, const Line& line, int reach) {
  Line* row = nullptr;
  Paragraph* rowParagraph = nullptr;
  Block* rowBlock = nullptr;
  int nearest = reach + 1;
  for (Block& block : layout.blocks)
    for (Paragraph& paragraph : block.paragraphs)
      for (Line& other : paragraph.lines) {
        const int shared =
            std::min(other.box.bottom, line.box.bottom) - std::max(other.box.top, line.box.top);
        if (other.words.empty() || 2 * shared < std::min(other.box.height(), line.box.height()))
          continue;
        const int gap = std::max(other.box.left - line.box.right, line.box.left - other.box.right);
        if (gap < nearest) {
          nearest = gap;
          row = &other;
          rowParagraph = &paragraph;
          rowBlock = &block;
        }
      }
  if (!row) return false;
  row->words.insert(row->words.end(), line.words.begin(), line.words.end());
  std::stable_sort(row->words.begin(), row->words.end(),
                   [](const Word& a, const Word& b) { return a.box.left < b.box.left; });
  row->box = unite(row->box, line.box);
  rowParagraph->box = unite(rowParagraph->box, line.box);
  rowBlock->box = unite(rowBlock->box, line.box);
  return true;
}

}  // namespace

void joinOrAddLines(PageLayout& layout, std::vector<Line> lines) {
  std::vector<Line> apart;
  for (Line& line : lines)
    if (!line.words.empty() && !joinRow(layout, line, 2 * line.box.height()))
      apart.push_back(std::move(line));
  addLines(layout, std::move(apart));
}

int joinLoneMarkers(PageLayout& layout) {
  int joined = 0;
  for (std::size_t i = 0; i < layout.blocks.size();) {
    const Block& block = layout.blocks[i];
    const bool lone = block.paragraphs.size() == 1 && block.paragraphs[0].lines.size() == 1 &&
                      block.paragraphs[0].lines[0].words.size() == 1 &&
                      isListMarker(block.paragraphs[0].lines[0].words[0].text);
    if (!lone) {
      ++i;
      continue;
    }
    Block marker = std::move(layout.blocks[i]);
    layout.blocks.erase(layout.blocks.begin() + long(i));
    const Line& alone = marker.paragraphs[0].lines[0];
    if (joinRow(layout, alone, 2 * alone.box.height())) {
      ++joined;
      continue;
    }
    layout.blocks.insert(layout.blocks.begin() + long(i), std::move(marker));
    ++i;
  }
  return joined;
}

void addLines(PageLayout& layout, std::vector<Line> lines) {
  std::erase_if(lines, [](const Line& line) { return line.words.empty(); });
  // Top to bottom; lines whose middles fall within the first of a row are
  // on that row, left to right, and go in together.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const Line& a, const Line& b) { return a.box.top < b.box.top; });
  for (auto row = lines.begin(); row != lines.end();) {
    auto end = std::find_if(row + 1, lines.end(), [&](const Line& line) {
      return (line.box.top + line.box.bottom) / 2 >= row->box.bottom;
    });
    std::stable_sort(row, end,
                     [](const Line& a, const Line& b) { return a.box.left < b.box.left; });
    // Pieces of one line read one by one (words on a busy ground, each a
    // group of its own) are one line again where they stand a word's space
    // apart, from each other or from a line read before; a table's cells
    // stand further apart and stay lines of their own.
    std::vector<Line> pieces;
    for (auto line = row; line != end; ++line) {
      if (!pieces.empty()) {
        Line& last = pieces.back();
        const int height = std::max(last.box.height(), line->box.height());
        if (line->box.left - last.box.right <= height * 3 / 4) {
          last.words.insert(last.words.end(), line->words.begin(), line->words.end());
          last.box = unite(last.box, line->box);
          continue;
        }
      }
      pieces.push_back(std::move(*line));
    }
    std::vector<Block> blocks;
    for (Line& line : pieces) {
      if (joinRow(layout, line, line.box.height() * 3 / 4)) continue;
      const Box box = line.box;
      blocks.push_back(Block{{{{std::move(line)}, box}}, box});
    }
    if (!blocks.empty()) insertWhereItStands(layout, std::move(blocks));
    row = end;
  }
}

void addWords(PageLayout& layout, const std::vector<Word>& words) {
  std::vector<Line> lines;
  for (const Word& word : words) lines.push_back({{word}, word.box});
  addLines(layout, std::move(lines));
}

}  // namespace folioscan
