#include "recognition/bullets.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "output/text.h"

namespace folioscan {
namespace {

constexpr char kBullet[] = "\u2022";

// A filled disc covers π/4 of its box and a square all of it, each a little
// less once anti-aliased edges are thresholded; the ring of an "o" or the
// strokes of an "e", "@" or "Ш" cover far less, even in bold.
constexpr double kLeastSolidity = 0.68;
// Round or square: neither side much longer than the other.
constexpr double kMostAspect = 1.4;
// A bullet's mirror image covers nearly all of it (0.94 or more measured on
// drawn discs and squares, small and large), a bold "В" 0.8 to 0.88; and it
// has no hole, where that letter's counters hold a fifth of its ink. A few
// stray pixels of noise inside are allowed.
constexpr double kLeastMirrorAgreement = 0.9;
constexpr int kMostHoleShare = 50;
// The mark's height against the tallest word after it: a bullet is about a
// letter's size (a large disc or square up to a capital's); a full stop is
// far smaller, and solid blocks that are no bullets (a redaction bar, a
// picture) larger. The engine's line box is no measure: it may end at the
// baseline or barely clear the bullet.
constexpr double kLeastShareOfText = 0.2;
constexpr double kMostShareOfText = 1.1;
// An app's icon beside its label: up to two and a half times the label's
// height. Larger solid blocks are pictures, left to the engine.
constexpr double kMostShareOfIcon = 2.5;
// Below this a letter's hole may have closed up, so solidity says nothing.
constexpr int kLeastSide = 5;
// Specks of noise around a mark are not a second mark.
constexpr int kLeastMarkPixels = 4;

// `box` with a pixel's frame around it, within the page.
Box clippedToPage(Pix* page, const Box& box) {
  return {std::max(0, box.left - 1), std::max(0, box.top - 1),
          std::min<int>(pixGetWidth(page), box.right + 1),
          std::min<int>(pixGetHeight(page), box.bottom + 1)};
}

// The ink of `box` on `page` as a binary image: the side of the box's own
// threshold that its border is not on, so light marks on a dark ground
// count as well as dark on light.
PixPtr inkIn(Pix* page, const Box& box) {
  const Box area = clippedToPage(page, box);
  const int left = area.left, top = area.top, w = area.width(), h = area.height();
  if (w < kLeastSide || h < kLeastSide) return nullptr;
  auto grey = [&](int x, int y) { return greyAt(page, left + x, top + y); };
  int darkest = 255, lightest = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      darkest = std::min(darkest, grey(x, y));
      lightest = std::max(lightest, grey(x, y));
    }
  // A flat box holds no mark.
  if (lightest - darkest < 64) return nullptr;
  const int level = (darkest + lightest) / 2;
  int borderDark = 0, border = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1) {
        ++border;
        borderDark += grey(x, y) < level;
      }
  const bool lightOnDark = borderDark * 2 > border;
  PixPtr ink(pixCreate(w, h, 1));
  if (!ink) return nullptr;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if ((grey(x, y) < level) != lightOnDark) pixSetPixel(ink.get(), x, y, 1);
  return ink;
}

// How much of the ink of `piece` its mirror image covers, left to right or
// top to bottom, whichever is less: a disc and a square are their own
// mirror images both ways.
double mirrorAgreement(Pix* piece) {
  const int w = pixGetWidth(piece), h = pixGetHeight(piece);
  long inked = 0, leftRight = 0, topBottom = 0;
  auto ink = [&](int x, int y) { return inkAt(piece, x, y); };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!ink(x, y)) continue;
      ++inked;
      leftRight += ink(w - 1 - x, y);
      topBottom += ink(x, h - 1 - y);
    }
  if (inked == 0) return 0;
  return double(std::min(leftRight, topBottom)) / inked;
}

// Whether `piece` is a plain disc or square: no hole, and its own mirror
// image. A bold "В" or "B" is as solid and as square, but has its counters
// and its stem on one side.
bool isPlain(Pix* piece, int pixels) {
  PixPtr holes(pixHolesByFilling(piece, 4));
  l_int32 holePixels = 0;
  if (!holes || pixCountPixels(holes.get(), &holePixels, nullptr) != 0) return false;
  return holePixels * kMostHoleShare <= pixels && mirrorAgreement(piece) >= kLeastMirrorAgreement;
}

// The box of the one mark of `ink`, when it is solid, round or square, and
// between `least` and `most` times as tall as text `textHeight` pixels tall;
// and when `plain`, also a plain disc or square.
std::optional<Box> solidMark(Pix* ink, int textHeight, double least, double most, bool plain) {
  PIXA* pieces = nullptr;
  BOXA* boxes = pixConnComp(ink, &pieces, 8);
  int marks = 0;
  std::optional<Box> bullet;
  for (int i = 0; boxes && i < boxaGetCount(boxes); ++i) {
    PixPtr piece(pixaGetPix(pieces, i, L_CLONE));
    l_int32 pixels = 0;
    pixCountPixels(piece.get(), &pixels, nullptr);
    if (pixels < kLeastMarkPixels) continue;
    ++marks;
    l_int32 x, y, w, h;
    boxaGetBoxGeometry(boxes, i, &x, &y, &w, &h);
    const double share = double(h) / textHeight;
    if (w >= kLeastSide && h >= kLeastSide && std::max(w, h) <= kMostAspect * std::min(w, h) &&
        share >= least && share <= most &&
        double(pixels) / (w * h) >= kLeastSolidity && (!plain || isPlain(piece.get(), pixels)))
      bullet = Box{x, y, x + w, y + h};
  }
  boxaDestroy(&boxes);
  pixaDestroy(&pieces);
  if (marks != 1) return std::nullopt;
  return bullet;
}

// A bullet: a solid mark about a letter's size.
std::optional<Box> bulletMark(Pix* ink, int textHeight) {
  return solidMark(ink, textHeight, kLeastShareOfText, kMostShareOfText, true);
}

// The tallest of text's height the first word of `line` needs to be read
// over; 0 when the line has no other word to measure it by.
int textHeightAfterFirst(const Line& line) {
  int textHeight = 0;
  for (std::size_t i = 1; i < line.words.size(); ++i)
    textHeight = std::max(textHeight, line.words[i].box.height());
  return textHeight;
}

// Whether the first word of `line` is what the engine made of an icon: one
// solid mark taller than the words after it, or than the page's words
// (`pageTextHeight`) when it stands alone (a settings screen's square icon
// read as "@", "О" or "eS", set apart from its label). No sign is a
// solid block that size, nor are two letters. One letter may be, in bold
// (a large "В"), but has a hole or a stem on one side: read as one letter,
// the mark must be a plain disc or square.
bool isReadIcon(Pix* page, const Line& line, int pageTextHeight) {
  const Word& first = line.words.front();
  const bool letter = codePointCount(first.text) == 1 && hasLetterOrDigit(first.text);
  const int textHeight = line.words.size() >= 2 ? textHeightAfterFirst(line) : pageTextHeight;
  if (textHeight <= 0) return false;
  PixPtr ink = inkIn(page, first.box);
  // An icon may hold a sign of its own (a gear, a bell), which shows as a
  // hole: unless read as a letter, it need not be plain.
  return ink && solidMark(ink.get(), textHeight, kMostShareOfText, kMostShareOfIcon, letter);
}

// Whether the first word of `line` is a bullet read as a letter: one
// character leading other words, its ink one bullet mark. A lone mark is no
// list.
bool isReadBullet(Pix* page, const Line& line) {
  const Word& first = line.words.front();
  if (line.words.size() < 2 || codePointCount(first.text) != 1) return false;
  const int textHeight = textHeightAfterFirst(line);
  if (textHeight <= 0) return false;
  PixPtr ink = inkIn(page, first.box);
  return ink && bulletMark(ink.get(), textHeight);
}

// A bullet the engine read as nothing at all: one bullet mark alone in the
// space just left of `line`, where no word of the page stands.
std::optional<Word> unreadBullet(Pix* page, const PageLayout& layout, const Line& line) {
  // A bullet stands within about an em of its item's text.
  const Word& first = line.words.front();
  const int textHeight = line.box.height();
  const Box reach = {first.box.left - 2 * textHeight, line.box.top, first.box.left - 1,
                     line.box.bottom};
  if (reach.left < 0) return std::nullopt;
  for (const Block& block : layout.blocks)
    for (const Paragraph& paragraph : block.paragraphs)
      for (const Line& other : paragraph.lines)
        for (const Word& word : other.words)
          if (overlaps(word.box, reach)) return std::nullopt;
  PixPtr ink = inkIn(page, reach);
  if (!ink) return std::nullopt;
  std::optional<Box> mark = bulletMark(ink.get(), textHeight);
  // A mark the area cuts (an icon taller than the line) is not seen whole.
  if (!mark || mark->left == 0 || mark->top == 0 || mark->bottom == pixGetHeight(ink.get()))
    return std::nullopt;
  const Box area = clippedToPage(page, reach);
  return Word{kBullet,
              {area.left + mark->left, area.top + mark->top, area.left + mark->right,
               area.top + mark->bottom},
              first.confidence};
}

}  // namespace

int restoreBullets(Pix* page, PageLayout& layout) {
  int restored = 0;
  const int pageTextHeight = medianWordHeight(layout);
  std::vector<std::pair<Line*, Word>> unread;
  for (Block& block : layout.blocks)
    for (Paragraph& paragraph : block.paragraphs)
      for (Line& line : paragraph.lines) {
        if (line.words.empty() || line.words.front().text == kBullet) continue;
        if (isReadBullet(page, line)) {
          line.words.front().text = kBullet;
          ++restored;
        } else if (isReadIcon(page, line, pageTextHeight)) {
          line.words.erase(line.words.begin());
          line.box = boxOfWords(line.words);
        } else if (std::optional<Word> bullet = unreadBullet(page, layout, line)) {
          unread.emplace_back(&line, std::move(*bullet));
        }
      }
  // A mark the engine passed over is taken for a bullet only in a list: with
  // another bullet in line with it, one above or below. Alone it may be a
  // speck of a picture or the corner of a frame.
  std::vector<Box> bullets;
  for (const Block& block : layout.blocks)
    for (const Paragraph& paragraph : block.paragraphs)
      for (const Line& line : paragraph.lines)
        if (!line.words.empty() && line.words.front().text == kBullet)
          bullets.push_back(line.words.front().box);
  for (const auto& [line, bullet] : unread) bullets.push_back(bullet.box);
  for (auto& [line, bullet] : unread) {
    const int near = std::max(bullet.box.width(), bullet.box.height());
    const int listed = int(std::count_if(bullets.begin(), bullets.end(), [&](const Box& other) {
      return std::abs(other.left - bullet.box.left) <= near && other.top != bullet.box.top;
    }));
    if (listed == 0) continue;
    line->box = unite(line->box, bullet.box);
    line->words.insert(line->words.begin(), std::move(bullet));
    ++restored;
  }
  dropEmpty(layout);
  return restored;
}

}  // namespace folioscan
