#include "recognition/pix.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace folioscan {
namespace {

// Letters stand at least this many grey levels off their ground; the grain
// of a shadow or of a coloured band stays within it.
constexpr int kLetterContrast = 64;
// How far the blend of an area's edge into the page runs each way, in
// pixels.
constexpr int kRimWidth = 3;

}  // namespace

void silenceLeptonica() {
  static std::once_flag silenced;
  std::call_once(silenced, [] { setMsgSeverity(L_SEVERITY_NONE); });
}

PixPtr greyFromBitmap(const Bitmap& bitmap) {
  PixPtr grey(pixCreate(bitmap.width, bitmap.height, 8));
  if (!grey) return nullptr;
  pixSetResolution(grey.get(), bitmap.dpi, bitmap.dpi);
  const int wpl = pixGetWpl(grey.get());
  l_uint32* data = pixGetData(grey.get());
  for (int y = 0; y < bitmap.height; ++y) {
    const std::uint8_t* in = bitmap.pixels.data() + std::size_t(y) * bitmap.stride;
    l_uint32* out = data + std::size_t(y) * wpl;
    for (int x = 0; x < bitmap.width; ++x, in += 4) {
      // Premultiplied, so laying the pixel on white adds what alpha leaves.
      const int clear = 255 - in[3];
      const int r = std::min(255, in[0] + clear);
      const int g = std::min(255, in[1] + clear);
      const int b = std::min(255, in[2] + clear);
      SET_DATA_BYTE(out, x, (r * 299 + g * 587 + b * 114 + 500) / 1000);
    }
  }
  return grey;
}

Bitmap bitmapFromPix(Pix* pix) {
  PixPtr rgb(pixGetSpp(pix) == 4 && pixGetDepth(pix) == 32
                 ? pixAlphaBlendUniform(pix, 0xffffff00)
                 : pixConvertTo32(pix));
  Bitmap bitmap;
  if (!rgb) return bitmap;
  bitmap.width = pixGetWidth(rgb.get());
  bitmap.height = pixGetHeight(rgb.get());
  bitmap.stride = bitmap.width * 4;
  bitmap.dpi = pixGetXRes(pix);
  bitmap.pixels.resize(std::size_t(bitmap.stride) * bitmap.height);
  const int wpl = pixGetWpl(rgb.get());
  const l_uint32* data = pixGetData(rgb.get());
  for (int y = 0; y < bitmap.height; ++y) {
    const l_uint32* in = data + std::size_t(y) * wpl;
    std::uint8_t* out = bitmap.pixels.data() + std::size_t(y) * bitmap.stride;
    for (int x = 0; x < bitmap.width; ++x, out += 4) {
      out[0] = static_cast<std::uint8_t>(in[x] >> 24);
      out[1] = static_cast<std::uint8_t>(in[x] >> 16);
      out[2] = static_cast<std::uint8_t>(in[x] >> 8);
      out[3] = 255;
    }
  }
  return bitmap;
}

namespace {

// Sets pixels `from` to `to` (past the end) of a 1-bit row, a word at a time.
void setRun(l_uint32* line, int from, int to) {
  for (int word = from >> 5; word <= (to - 1) >> 5; ++word) {
    const int first = std::max(from, word << 5) & 31;
    const int last = std::min(to, (word + 1) << 5) - (word << 5);  // 1 to 32
    const l_uint32 fromFirst = ~0u >> first;
    const l_uint32 beforeLast = last == 32 ? ~0u : ~(~0u >> last);
    line[word] |= fromFirst & beforeLast;
  }
}

// Calls `run(from, to)` for each run of set pixels of a 1-bit row `width`
// long, from the words themselves: bit 31 of a word is its leftmost pixel,
// and the bits past the row's end are not looked at.
template <typename Run>
void forEachRun(const l_uint32* line, int width, Run run) {
  const int words = (width + 31) >> 5;
  int start = -1;
  for (int word = 0; word < words; ++word) {
    l_uint32 bits = line[word];
    if (const int tail = width - (word << 5); tail < 32) bits &= ~(~0u >> tail);
    int at = 0;  // the next bit of the word to look at
    while (at < 32) {
      // Looking for the run's first set pixel, or for its end.
      const l_uint32 rest = (start < 0 ? bits : ~bits) << at;
      if (rest == 0) break;
      at += __builtin_clz(rest);
      if (start < 0) {
        start = (word << 5) + at;
      } else {
        run(start, (word << 5) + at);
        start = -1;
      }
    }
  }
  if (start >= 0) run(start, width);
}

}  // namespace

PixPtr runsAtLeast(Pix* ink, int length) {
  const int width = pixGetWidth(ink), height = pixGetHeight(ink);
  PixPtr runs(pixCreateTemplate(ink));
  if (!runs) return nullptr;
  const int wpl = pixGetWpl(ink);
  for (int y = 0; y < height; ++y) {
    l_uint32* out = pixGetData(runs.get()) + std::size_t(y) * wpl;
    forEachRun(pixGetData(ink) + std::size_t(y) * wpl, width, [&](int from, int to) {
      if (to - from >= length) setRun(out, from, to);
    });
  }
  return runs;
}

PixPtr runsDownAtLeast(Pix* ink, int length) {
  if (length < 1) return nullptr;
  const int height = pixGetHeight(ink), wpl = pixGetWpl(ink);
  PixPtr runs(pixCreateTemplate(ink));
  if (!runs) return nullptr;
  // A word's 32 columns at once, in doublings: rows where `span` rows of
  // ink start, for spans 1, 2, 4... up to `length`, then the rows those
  // runs cover, again by doublings. Some twelve passes over the page for
  // a run of 40, however much ink it holds.
  const std::size_t words = std::size_t(height) * wpl;
  const l_uint32* from = pixGetData(ink);
  std::vector<l_uint32> starts(from, from + words), next(words);
  auto row = [&](std::vector<l_uint32>& of, int y) { return of.data() + std::size_t(y) * wpl; };
  // `to` = `a` AND (or OR) `a` `by` rows further down (up).
  auto combine = [&](std::vector<l_uint32>& to, std::vector<l_uint32>& a, int by, bool down) {
    for (int y = 0; y < height; ++y) {
      const int other = down ? y + by : y - by;
      l_uint32* out = row(to, y);
      const l_uint32* self = row(a, y);
      if (other < 0 || other >= height) {
        for (int i = 0; i < wpl; ++i) out[i] = down ? 0 : self[i];
        continue;
      }
      const l_uint32* there = row(a, other);
      for (int i = 0; i < wpl; ++i) out[i] = down ? self[i] & there[i] : self[i] | there[i];
    }
  };
  // Spans 1, 2, 4... and the rest up to `length`.
  auto inDoublings = [&](bool down) {
    int span = 1;
    for (; 2 * span <= length; span *= 2) {
      combine(next, starts, span, down);
      starts.swap(next);
    }
    if (span < length) {
      combine(next, starts, length - span, down);
      starts.swap(next);
    }
  };
  inDoublings(true);
  inDoublings(false);
  std::copy(starts.begin(), starts.end(), pixGetData(runs.get()));
  pixSetPadBits(runs.get(), 0);
  return runs;
}

PixPtr rectanglesWithin(Pix* ink, int width, int height) {
  const int w = pixGetWidth(ink), h = pixGetHeight(ink), wpl = pixGetWpl(ink);
  if (width < 1 || height < 1) return nullptr;
  // Where a rectangle may have its left side: the first pixels of each run
  // along a row that leave it room.
  PixPtr corners(pixCreateTemplate(ink));
  if (!corners) return nullptr;
  for (int y = 0; y < h; ++y) {
    l_uint32* out = pixGetData(corners.get()) + std::size_t(y) * wpl;
    forEachRun(pixGetData(ink) + std::size_t(y) * wpl, w, [&](int from, int to) {
      if (to - from >= width) setRun(out, from, to - width + 1);
    });
  }
  // Rooms as high as the rectangle: the corners' runs down that long, each
  // whole, since every pixel of it is under a rectangle standing there.
  PixPtr down = runsDownAtLeast(corners.get(), height);
  if (!down) return nullptr;
  // The rectangles' width, out from the corners.
  PixPtr within(pixCreateTemplate(ink));
  if (!within) return nullptr;
  for (int y = 0; y < h; ++y) {
    l_uint32* out = pixGetData(within.get()) + std::size_t(y) * wpl;
    forEachRun(pixGetData(down.get()) + std::size_t(y) * wpl, w, [&](int from, int to) {
      setRun(out, from, std::min(w, to + width - 1));
    });
  }
  return within;
}

PixPtr closedSafely(Pix* ink, int width, int height) {
  if (width < 1 || height < 1) return nullptr;
  // The gaps a rectangle fits in, paper beyond the sides counting as gap,
  // are what stays clear: around the page, room for a whole rectangle.
  const int border = std::max(width, height);
  PixPtr gaps(pixAddBorder(ink, border, 0));
  if (!gaps) return nullptr;
  pixInvert(gaps.get(), gaps.get());
  PixPtr clear = rectanglesWithin(gaps.get(), width, height);
  if (!clear) return nullptr;
  PixPtr closed(pixRemoveBorder(clear.get(), border));
  if (closed) pixInvert(closed.get(), closed.get());
  return closed;
}

PixPtr closedWithin(Pix* ink, int width, int height) {
  PixPtr closed = closedSafely(ink, width, height);
  if (!closed) return nullptr;
  // The brick's middle is its origin: so many rows and columns at the
  // image's sides are closed against the paper beyond them, and cleared.
  const int left = width / 2, right = width - 1 - left;
  const int top = height / 2, bottom = height - 1 - top;
  const int w = pixGetWidth(closed.get()), h = pixGetHeight(closed.get());
  pixRasterop(closed.get(), 0, 0, left, h, PIX_CLR, nullptr, 0, 0);
  pixRasterop(closed.get(), w - right, 0, right, h, PIX_CLR, nullptr, 0, 0);
  pixRasterop(closed.get(), 0, 0, w, top, PIX_CLR, nullptr, 0, 0);
  pixRasterop(closed.get(), 0, h - bottom, w, bottom, PIX_CLR, nullptr, 0, 0);
  return closed;
}

PixPtr gapsClosedAlong(Pix* ink, int length) {
  const int width = pixGetWidth(ink), height = pixGetHeight(ink);
  PixPtr closed(pixCreateTemplate(ink));
  if (!closed || length < 1) return closed;
  // The brick's middle is its origin: so many pixels at either end of a
  // row are closed against the paper beyond it, and cleared.
  const int before = length / 2, after = length - 1 - before;
  const int wpl = pixGetWpl(ink);
  for (int y = 0; y < height; ++y) {
    l_uint32* out = pixGetData(closed.get()) + std::size_t(y) * wpl;
    int from = -1, to = -1;
    auto flush = [&] {
      const int left = std::max(from, before), right = std::min(to, width - after);
      if (from >= 0 && left < right) setRun(out, left, right);
    };
    forEachRun(pixGetData(ink) + std::size_t(y) * wpl, width, [&](int start, int end) {
      if (from >= 0 && start - to < length) {
        to = end;
        return;
      }
      flush();
      from = start, to = end;
    });
    flush();
  }
  return closed;
}

std::vector<Box> blobBoxes(Pix* ink) {
  const int width = pixGetWidth(ink), height = pixGetHeight(ink);
  const int wpl = pixGetWpl(ink);
  // Each run of ink along a row, in the order met; runs that touch, a row
  // apart and side by side or corner to corner, are one blob, named by its
  // first run, where a scan of the page first meets it.
  struct Run {
    int y, from, to;
  };
  std::vector<Run> runs;
  std::vector<int> first;  // each run's blob, by its first run so far
  auto blobOf = [&](int run) {
    while (first[run] != run) run = first[run] = first[first[run]];
    return run;
  };
  auto join = [&](int a, int b) {
    a = blobOf(a), b = blobOf(b);
    if (a != b) first[std::max(a, b)] = std::min(a, b);
  };
  std::size_t above = 0, begin = 0;  // the previous row's runs: [above, begin)
  for (int y = 0; y < height; ++y) {
    begin = runs.size();
    std::size_t near = above;
    forEachRun(pixGetData(ink) + std::size_t(y) * wpl, width, [&](int from, int to) {
      const int self = int(runs.size());
      runs.push_back({y, from, to});
      first.push_back(self);
      while (near < begin && runs[near].to < from) ++near;
      for (std::size_t other = near; other < begin && runs[other].from <= to; ++other)
        join(self, int(other));
    });
    above = begin;
  }
  std::vector<Box> boxes;
  std::vector<int> boxOf(runs.size(), -1);
  for (int run = 0; run < int(runs.size()); ++run) {
    const Run& piece = runs[run];
    const int blob = blobOf(run);
    if (blob == run) {
      boxOf[run] = int(boxes.size());
      boxes.push_back({piece.from, piece.y, piece.to, piece.y + 1});
      continue;
    }
    Box& box = boxes[boxOf[blob]];
    box.left = std::min(box.left, piece.from);
    box.right = std::max(box.right, piece.to);
    box.bottom = std::max(box.bottom, piece.y + 1);
  }
  return boxes;
}

int greyAt(Pix* pix, int x, int y) {
  if (x < 0 || y < 0 || x >= pixGetWidth(pix) || y >= pixGetHeight(pix)) return 0;
  if (pixGetDepth(pix) == 8)
    return int(GET_DATA_BYTE(pixGetData(pix) + std::size_t(y) * pixGetWpl(pix), x));
  l_uint32 value = 0;
  pixGetPixel(pix, x, y, &value);
  return int(value);
}

bool inkAt(Pix* ink, int x, int y) {
  if (x < 0 || y < 0 || x >= pixGetWidth(ink) || y >= pixGetHeight(ink)) return false;
  return GET_DATA_BIT(pixGetData(ink) + std::size_t(y) * pixGetWpl(ink), x) != 0;
}

void countGreys(Pix* grey, const Box& area, int step, std::array<std::uint32_t, 256>& counts) {
  const int left = std::max(0, area.left), top = std::max(0, area.top);
  const int right = std::min(pixGetWidth(grey), area.right);
  const int bottom = std::min(pixGetHeight(grey), area.bottom);
  // Four sets of counters, filled in turn: paper is one grey over long
  // runs, and one counter would keep each count waiting on the one before.
  std::array<std::array<std::uint32_t, 256>, 4> parts{};
  const l_uint32* data = pixGetData(grey);
  const int wpl = pixGetWpl(grey);
  for (int y = top; y < bottom; y += step) {
    const l_uint32* line = data + std::size_t(y) * wpl;
    int x = left;
    for (; x + 3 * step < right; x += 4 * step) {
      ++parts[0][GET_DATA_BYTE(line, x)];
      ++parts[1][GET_DATA_BYTE(line, x + step)];
      ++parts[2][GET_DATA_BYTE(line, x + 2 * step)];
      ++parts[3][GET_DATA_BYTE(line, x + 3 * step)];
    }
    for (; x < right; x += step) ++parts[0][GET_DATA_BYTE(line, x)];
  }
  for (int level = 0; level < 256; ++level)
    counts[level] += parts[0][level] + parts[1][level] + parts[2][level] + parts[3][level];
}

NUMA* greyHistogramIn(Pix* grey, const Box& area) {
  std::array<std::uint32_t, 256> counts{};
  countGreys(grey, area, 1, counts);
  NUMA* histogram = numaCreate(256);
  if (!histogram) return nullptr;
  for (std::uint32_t count : counts) numaAddNumber(histogram, l_float32(count));
  return histogram;
}

void lightenDarkArea(Pix* page, const Box& found, int inkLevel) {
  // With the rim round it, as far as the page goes.
  const Box box = {std::max(0, found.left - kRimWidth), std::max(0, found.top - kRimWidth),
                   std::min(pixGetWidth(page), found.right + kRimWidth),
                   std::min(pixGetHeight(page), found.bottom + kRimWidth)};
  if (box.width() <= 0 || box.height() <= 0) return;
  BOX* region = boxCreate(box.left, box.top, box.width(), box.height());
  PixPtr area(pixClipRectangle(page, region, nullptr));
  boxDestroy(&region);
  if (!area) return;
  // The area itself with the letters it encloses; what is left is outside.
  PixPtr dark(pixThresholdToBinary(area.get(), inkLevel));
  PixPtr inside(dark ? pixFillClosedBorders(dark.get(), 4) : nullptr);
  if (!inside) return;
  // The area's ground is the bulk of it. Found on the page as it came, the
  // area may be dark no more (a photo's shadow, since evened out), or be
  // dark ground under darker letters (a shadow left as it was): either
  // turned around would lose its letters. Only light letters on a dark
  // ground are turned.
  l_uint32 ground = 0;
  pixGetRankValue(area.get(), 1, 0.5f, &ground);
  if (int(ground) >= inkLevel) return;
  NUMA* counts = pixGetGrayHistogramMasked(area.get(), inside.get(), 0, 0, 1);
  if (!counts) return;
  double lighter = 0, darker = 0;
  for (int level = 0; level < 256; ++level) {
    l_float32 count = 0;
    numaGetFValue(counts, level, &count);
    if (level > int(ground) + kLetterContrast) lighter += count;
    if (level < int(ground) - kLetterContrast) darker += count;
  }
  numaDestroy(&counts);
  if (darker >= lighter) return;
  PixPtr outside(pixInvert(nullptr, inside.get()));
  PixPtr original(pixCopy(nullptr, area.get()));
  pixInvert(area.get(), area.get());
  if (ground < 255) pixMultConstantGray(area.get(), 255.0f / (255 - ground));
  if (outside && original) pixCombineMasked(area.get(), original.get(), outside.get());
  // The area's anti-aliased rim, half ground and half page, would stay as a
  // grey outline round the lightened area, which the engine reads as "|" or
  // "—" beside its first letters: it goes white with the ground.
  const int reach = 2 * kRimWidth + 1;
  PixPtr grownIn(pixDilateBrick(nullptr, inside.get(), reach, reach));
  PixPtr grownOut(outside ? pixDilateBrick(nullptr, outside.get(), reach, reach) : nullptr);
  if (grownIn && grownOut) {
    PixPtr rim(pixAnd(nullptr, grownIn.get(), grownOut.get()));
    if (rim) pixSetMasked(area.get(), rim.get(), 255);
  }
  pixRasterop(page, box.left, box.top, box.width(), box.height(), PIX_SRC, area.get(), 0, 0);
}

}  // namespace folioscan
