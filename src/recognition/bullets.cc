#include "recognition/bullets.h"

#include <algorithm>
#include <optional>
#include <string>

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
// The mark's height against the tallest word after it: a bullet is about a
// letter's size (a large disc or square up to a capital's); a full stop is
// far smaller, and solid blocks that are no bullets (a redaction bar, a
// picture) larger. The engine's line box is no measure: it may end at the
// baseline or barely clear the bullet.
constexpr double kLeastShareOfText = 0.2;
constexpr double kMostShareOfText = 1.1;
// Below this a letter's hole may have closed up, so solidity says nothing.
constexpr int kLeastSide = 5;
// Specks of noise around a mark are not a second mark.
constexpr int kLeastMarkPixels = 4;

// The ink of `box` on `page` as a binary image: the side of the box's own
// threshold that its border is not on, so light marks on a dark ground
// count as well as dark on light.
PixPtr inkIn(Pix* page, const Box& box) {
  const int left = std::max(0, box.left - 1), top = std::max(0, box.top - 1);
  const int right = std::min<int>(pixGetWidth(page), box.right + 1);
  const int bottom = std::min<int>(pixGetHeight(page), box.bottom + 1);
  const int w = right - left, h = bottom - top;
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

// The one mark of `ink`, when it is solid, round or square, and letter-sized
// beside text `textHeight` pixels tall.
bool isBulletMark(Pix* ink, int textHeight) {
  PIXA* pieces = nullptr;
  BOXA* boxes = pixConnComp(ink, &pieces, 8);
  int marks = 0;
  bool bullet = false;
  for (int i = 0; boxes && i < boxaGetCount(boxes); ++i) {
    PixPtr piece(pixaGetPix(pieces, i, L_CLONE));
    l_int32 pixels = 0;
    pixCountPixels(piece.get(), &pixels, nullptr);
    if (pixels < kLeastMarkPixels) continue;
    ++marks;
    l_int32 x, y, w, h;
    boxaGetBoxGeometry(boxes, i, &x, &y, &w, &h);
    const double share = double(h) / textHeight;
    bullet = w >= kLeastSide && h >= kLeastSide &&
             std::max(w, h) <= kMostAspect * std::min(w, h) &&
             share >= kLeastShareOfText && share <= kMostShareOfText &&
             double(pixels) / (w * h) >= kLeastSolidity;
  }
  boxaDestroy(&boxes);
  pixaDestroy(&pieces);
  return marks == 1 && bullet;
}

}  // namespace

int restoreBullets(Pix* page, PageLayout& layout) {
  int restored = 0;
  for (Block& block : layout.blocks)
    for (Paragraph& paragraph : block.paragraphs)
      for (Line& line : paragraph.lines) {
        // A bullet leads an item; a lone mark is no list.
        if (line.words.size() < 2) continue;
        Word& first = line.words.front();
        if (first.text == kBullet || codePointCount(first.text) != 1) continue;
        int textHeight = 0;
        for (std::size_t i = 1; i < line.words.size(); ++i)
          textHeight = std::max(textHeight, line.words[i].box.height());
        if (textHeight <= 0) continue;
        PixPtr ink = inkIn(page, first.box);
        if (!ink || !isBulletMark(ink.get(), textHeight)) continue;
        first.text = kBullet;
        ++restored;
      }
  return restored;
}

}  // namespace folioscan
