#include "recognition/page_prep.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>

namespace folioscan {
namespace {

// A page tilted by a few degrees can come back from the engine empty, so
// skew is searched up to this far either way. Leptonica trusts no angle
// within a degree of the end of the range it sweeps, and finds none at the
// end itself: swept up to 15, a page at 14 or 15 degrees was left tilted and
// read as nothing. Photos held at a slant reach further than scans.
constexpr float kMaxSkewDegrees = 20.0f;
// Leptonica measures straight pages as tilted by up to an eighth of a degree
// (scans, screenshots, drawn pages alike), and turning a page by that much
// gains nothing and softens crisp screen text: a sans-serif "I" then reads
// as "|". Real tilts of photos and scans measure well above this.
constexpr float kLeastSkewDegrees = 0.3f;
// Leptonica turns a page only when its best angle scores three times its
// worst; a clear tilt of a few degrees is turned from twice.
constexpr float kLeastUnsureSkewDegrees = 2.0f;
constexpr float kLeastUnsureConfidence = 2.0f;
// Where Leptonica cuts a grey page into ink and paper to measure its tilt,
// and how sure it must be of the tilt to turn the page.
constexpr int kLeptonicaInkLevel = 130;
// Paper this light takes white corners brought in by a turn as its own.
constexpr int kWhitePaper = 245;
constexpr float kLeastSureConfidence = 3.0f;

// The engine's line recogniser works best on an x-height of about 20 to 30
// pixels; textHeight sits a little above the x-height (ascenders pull the
// median up), so these bounds are in its terms. It rescales each line
// itself and reads 200-dpi print (a height of 13 to 16) as well as 300-dpi:
// scaling those up only moved its column finding and cost four times the
// pixels. So only small text is scaled up, and huge photo text down, which
// also saves time. Small is under 12: a photo sent small (shrunk to a third
// or a half, as messengers send them) measures 9 to 11 and was read as junk
// or not at all, while enlarged its lines come out whole (of 108 such
// photos, 26 read better and 5 worse; a small-print scan of 9 reads a
// little worse, an error rate of 0.015 against 0.007, and takes half as
// long again).
constexpr double kSmallestGoodHeight = 12;
// Screen text is drawn crisp on flat ground, and there the engine reads a
// height of 9 or 10 better enlarged (a spreadsheet's cells, a calendar's
// events: their error rate halved); a screen's print of 11 is left as it is.
constexpr double kSmallestGoodScreenHeight = 11;
// A page whose commonest grey covers this share of it or more is flat
// ground (measured: screens 0.32 to 0.94, clean scans over 0.9; JPEG scans
// and photos 0.15 and less).
constexpr double kLeastFlatShare = 0.25;
constexpr double kLargestGoodHeight = 48;
constexpr double kUpscaleTarget = 20;
constexpr double kDownscaleTarget = 28;
// Upscaling further only enlarges the anti-aliasing blur; downscaling
// further merges strokes.
constexpr double kMaxUpscale = 4;
constexpr double kMinDownscale = 0.25;
constexpr double kMostEnlargedPixels = 12e6;
// Stated resolutions from here up are a scanner's, and believed.
constexpr int kLeastScannerDpi = 150;
// What textHeight measures on 10-point text scanned at 300 dpi, to state a
// resolution the engine can believe for pages that carry none.
constexpr double kHeightOf10PointAt300Dpi = 25;

// Edges measured for their steepness: four pixels across which the grey
// changes by this much at least, and enough of them to say.
constexpr int kLeastEdgeRange = 60;
constexpr int kLeastEdges = 500;
// Edges this gentle are a softened screen's (measured: softened by a blur of
// 0.5 to 1 pixel, 0.5 to 0.7; crisp screens, scans, screens saved as JPEG
// or shrunk to three quarters, 0.8 to 1), and how they are sharpened: a
// 3 by 3 unsharp mask of this strength.
constexpr double kSoftEdges = 0.7;
constexpr int kSharpenHalfWidth = 1;
constexpr float kSharpenFraction = 0.7f;
// Edges of a large screenshot softened by 1.4 to 2 pixels, or a small one
// by 1.5 (0.3 to 0.4; pages turned a few degrees, photos of menus, 0.5 to
// 0.7), sharpened by a 5 by 5 mask.
constexpr double kVerySoftEdges = 0.4;
constexpr int kWideSharpenHalfWidth = 2;

// Grey levels below this count as dark for telling a dark page.
constexpr int kDarkLevel = 110;
// Share of dark tiles from which a page is wholly dark. A page with a light
// strip or panel is left to the engine's own per-line inversion, which reads
// both; inverting it whole loses the light part.
constexpr double kDarkPageShare = 0.95;

// The background map's tiles, and what counts as uneven light: a spread of
// brightness between its brighter and darker tiles wide enough to cost a
// single threshold the shaded text (a milder one does not, and evening it
// out costs a photographed receipt's print), reached by degrees more than
// by abrupt steps between neighbours.
constexpr int kBackgroundTiles = 48;
constexpr int kUnevenSpread = 100;
constexpr int kAbruptStep = 40;
constexpr int kFlatStep = 4;  // tiles this close are one level

// A tile holds text when its darkest pixel is this far below its paper;
// paper this close above the page's threshold is as good as lost to it,
// and from this share of such tiles the page is evened out.
constexpr int kTextContrast = 64;
constexpr int kThresholdMargin = 10;
constexpr int kMostTilesLost = 20;  // one in twenty

// The engine's orientation score below which its guess is not acted on; a
// wrongly turned page loses all its text, an unturned one only some.
constexpr float kMinOrientationConfidence = 2.0f;

// A rule whose ink covers more of its length than this is solid (or drawn
// with underscores), and table analysis needs it.
constexpr double kMaxRuleInk = 0.85;
// A rule's dashes or dots are alike: this share of them within a pixel of
// their median height, judged where there are this many to compare.
constexpr double kLeastAlikePieces = 0.8;
constexpr std::size_t kLeastPiecesToCompare = 6;
// Ink beside a rule, as a share of its length, above which it is an
// underline or a stroke of the letters it touches.
constexpr double kMaxInkBeside = 0.3;

// A reading whose mean word confidence is below this may be of a turned
// page: junk read from upside-down or sideways text scores lower, while
// even a poor upright photo rarely does (measured: upright pages 65 and
// up, most over 85; an upside-down label in English read as junk of
// both scripts 58).
constexpr int kPoorReadingConfidence = 70;

// Between the mean grey of a page's ink and that of its paper, at least
// this: faint print on a photographed page keeps 50 and more, a grain's
// two halves under 10.
constexpr double kLeastInkContrast = 30;

// A page whose pixels stand this far from their neighbourhood's median, as
// a rule, is grainy (measured: clean scans and screens 0, JPEG photos of
// pages 1 to 2, a faint copy under heavy grain 3 and more).
constexpr int kGrainy = 3;
// Any photo's grain, as opposed to a screen's or a clean scan's flat paper.
constexpr int kSomeGrain = 2;

// Light letters on a darker ground are taken for a page of white print when
// the tiles that hold them outnumber those of dark letters this many times
// over (measured: photos and scans of paper 0.4 at most, white print on a
// photo 6 and more; a dark chat with a few light bubbles, 3.6, reads the
// same either way).
constexpr int kLightLettersOverDark = 2;
// The ground under light letters is what is left when everything narrower
// than this many letter heights is taken off the bright side: the boldest
// heading's strokes are narrower, a panel of paper is not.
constexpr double kGroundInLetters = 3;
constexpr int kLeastGroundSize = 15;
// Ground this light is paper, whose dark letters lifting the light ones
// would lose; a page with this share of it is left as it is.
constexpr int kPaperLevel = 200;
constexpr double kMostPaperShare = 0.005;

// Evening out the light brings paper to this grey.
constexpr int kEvenedPaper = 230;

// A sheet photographed on a desk: a photo this large at least, the sheet
// standing this far above the desk and taking this share of the photo (a
// page filling the frame shows too little desk to matter, and a smaller
// light blob is as likely a screen's panel or a label). Beside it, light
// this share of the photo at most, and text on this share of the desk's
// tiles (of this many at least): the desk's grain and pattern make a few.
constexpr int kLeastSheetPhoto = 400;
constexpr double kLeastSheetContrast = 40;
constexpr double kLeastSheetShare = 0.15;
constexpr double kMostSheetShare = 0.85;
constexpr double kMostOtherLight = 0.02;
constexpr double kMostDeskText = 0.05;
constexpr int kLeastDeskTiles = 8;
// On the photo at a quarter of its size, the most the grey may change
// within three pixels over paper (its light changing by degrees, its grain
// averaged away: 3 to 11 measured) rather than at the sheet's edge (60 to
// 90) or a letter's stroke.
constexpr int kMostPaperStep = 24;
// Taking in this much more than the threshold gave, the sheet lay partly
// in shadow; less is the closing's rounding of its edge.
constexpr double kLeastShadedShare = 0.01;
// More of a sheet than this on the ink side of the page's threshold is its
// paper taken for ink: print, rules and pictures take a fifth at most.
constexpr double kMostSheetInk = 0.4;

// Too few blobs say nothing about the text's size.
constexpr std::size_t kMinBlobs = 12;

// A photo whose greys, all but the darkest and the brightest one in a
// thousand, span less than this is dim or faded (a clean photo's span 176
// to 255): stretched to the full range before it is measured.
constexpr int kLeastGreySpan = 160;
constexpr double kGreySpanTail = 0.001;
constexpr int kScreenWhite = 250;

std::vector<double> histogramOf(Pix* grey) {
  const int w = pixGetWidth(grey), h = pixGetHeight(grey);
  // Every other pixel and row is plenty for a histogram and a quarter of the
  // work on a large photo.
  const int step = double(w) * h > 4e6 ? 2 : 1;
  std::array<std::uint32_t, 256> counts{};
  countGreys(grey, {0, 0, w, h}, step, counts);
  return std::vector<double>(counts.begin(), counts.end());
}

// The best split of a histogram in two (Otsu's method): the level from which
// grey is paper, and the mean grey of each side (both 0 for a histogram of
// one grey, which no level splits).
struct OtsuSplit {
  int level = 128;
  double inkMean = 0;
  double paperMean = 0;
};

OtsuSplit otsuSplit(const std::vector<double>& histogram) {
  double total = 0, sum = 0;
  for (int i = 0; i < 256; ++i) {
    total += histogram[i];
    sum += i * histogram[i];
  }
  OtsuSplit split;
  double below = 0, sumBelow = 0, best = -1;
  for (int i = 0; i < 256; ++i) {
    below += histogram[i];
    sumBelow += i * histogram[i];
    const double above = total - below;
    if (below == 0 || above == 0) continue;
    const double meanBelow = sumBelow / below;
    const double meanAbove = (sum - sumBelow) / above;
    const double between = below * above * (meanBelow - meanAbove) * (meanBelow - meanAbove);
    if (between > best) {
      best = between;
      split = {i + 1, meanBelow, meanAbove};
    }
  }
  return split;
}

// Ink as 1 bits, cut at the page's Otsu level.
PixPtr inkOf(Pix* grey) {
  return PixPtr(pixThresholdToBinary(grey, otsuSplit(histogramOf(grey)).level));
}

// Which of `blobs` stand in a dotted or dashed line: eight or more of one
// size in a row, each half its width to three widths from the next (a
// menu's leaders, a form's dotted fields, a perforation). The letters of a
// word stand closer, and differ in height or width before eight of them go
// by.
std::vector<bool> inDottedLines(const std::vector<Box>& blobs) {
  constexpr int kLeastDots = 8;
  auto alike = [](int a, int b) { return std::abs(a - b) * 10 <= 3 * std::max(a, b) + 10; };
  // By the row of their middles, left to right.
  std::map<int, std::vector<int>> rows;
  for (int i = 0; i < int(blobs.size()); ++i)
    rows[(blobs[i].top + blobs[i].bottom) / 2].push_back(i);
  for (auto& [middle, row] : rows)
    std::sort(row.begin(), row.end(), [&](int a, int b) { return blobs[a].left < blobs[b].left; });
  // Each blob's next one along the line: on its row or a pixel off (a
  // slight tilt), of its size, the nearest to its right.
  std::vector<int> next(blobs.size(), -1), previous(blobs.size(), -1);
  for (int i = 0; i < int(blobs.size()); ++i) {
    const Box& dot = blobs[i];
    const int middle = (dot.top + dot.bottom) / 2;
    const int reach = 3 * std::max(dot.width(), dot.height());
    int best = -1;
    for (int m = middle - 1; m <= middle + 1; ++m) {
      auto row = rows.find(m);
      if (row == rows.end()) continue;
      auto after = std::upper_bound(row->second.begin(), row->second.end(), dot.right - 1,
                                    [&](int x, int j) { return x < blobs[j].left; });
      for (; after != row->second.end() && blobs[*after].left - dot.right <= reach; ++after) {
        const Box& other = blobs[*after];
        if (!alike(other.width(), dot.width()) || !alike(other.height(), dot.height())) continue;
        if (best < 0 || other.left < blobs[best].left) best = *after;
        break;
      }
    }
    // Set apart as dots are, not as a word's letters.
    if (best >= 0 && 2 * (blobs[best].left - dot.right) >= dot.width() && previous[best] < 0)
      next[i] = best, previous[best] = i;
  }
  std::vector<bool> dotted(blobs.size(), false);
  for (int i = 0; i < int(blobs.size()); ++i) {
    if (previous[i] >= 0) continue;
    std::vector<int> chain;
    for (int j = i; j >= 0; j = next[j]) chain.push_back(j);
    if (int(chain.size()) >= kLeastDots)
      for (int j : chain) dotted[j] = true;
  }
  return dotted;
}

// Where a photo's grain outnumbers its letters, the blobs' heights fall
// off from the smallest, specks, and the letters stand out beyond as a
// peak of their own: its height, or nothing when the specks do not lead or
// nothing stands out beyond them.
std::optional<int> letterPeak(const std::vector<int>& heights) {
  constexpr int kTallest = 64;
  std::vector<int> counts(kTallest + 2, 0);
  for (int h : heights)
    if (h <= kTallest) ++counts[h];
  auto around = [&](int h) { return counts[h - 1] + counts[h] + counts[h + 1]; };
  const int mode = int(std::max_element(counts.begin(), counts.end()) - counts.begin());
  if (mode > 4) return std::nullopt;
  // Down from the specks to where the counts rise again, and the highest
  // point beyond.
  int valley = std::max(mode, 1) + 1;
  while (valley < kTallest && around(valley + 1) <= around(valley)) ++valley;
  int peak = 0;
  for (int h = valley + 1; h <= kTallest; ++h)
    if (peak == 0 || around(h) > around(peak)) peak = h;
  if (peak == 0 || around(peak) < int(kMinBlobs) || around(peak) < 2 * around(valley))
    return std::nullopt;
  return int(std::max_element(counts.begin() + peak - 1, counts.begin() + peak + 2) -
             counts.begin());
}

// `grainy`: whether the page may hold a photo's grain; on flat ground it
// holds none, and its specks are letters a blur broke in the threshold.
std::optional<double> medianBlobHeight(Pix* ink, bool grainy) {
  const int pageHeight = pixGetHeight(ink);
  std::vector<Box> blobs;
  for (const Box& blob : blobBoxes(ink)) {
    // Letters and their fragments; not specks or rules. A frame or picture
    // is one blob among hundreds, and a page may be a single line.
    const int w = blob.width(), h = blob.height();
    if (h >= 3 && h <= pageHeight * 9 / 10 && w <= 3 * h) blobs.push_back(blob);
  }
  // Dotted lines are no letters, and on a menu they outnumber them: left
  // out when their dots are small beside the rest (rows of blocks alike
  // and evenly set may be the letters themselves).
  auto medianOf = [](std::vector<int> values) -> std::optional<double> {
    if (values.size() < kMinBlobs) return std::nullopt;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
  };
  const std::vector<bool> dotted = inDottedLines(blobs);
  std::vector<int> all, letters, dots;
  for (std::size_t i = 0; i < blobs.size(); ++i) {
    all.push_back(blobs[i].height());
    (dotted[i] ? dots : letters).push_back(blobs[i].height());
  }
  const std::optional<double> letterHeight = medianOf(letters);
  bool dotsApart = false;
  if (letterHeight && !dots.empty()) {
    std::nth_element(dots.begin(), dots.begin() + dots.size() / 2, dots.end());
    dotsApart = 2 * dots[dots.size() / 2] <= *letterHeight;
  }
  const std::vector<int>& measured = dotsApart ? letters : all;
  const std::optional<double> median = dotsApart ? letterHeight : medianOf(all);
  if (median && grainy)
    if (std::optional<int> peak = letterPeak(measured)) return *peak;
  return median;
}

}  // namespace

bool flatGround(Pix* grey) {
  std::array<std::uint32_t, 256> counts{};
  countGreys(grey, {0, 0, pixGetWidth(grey), pixGetHeight(grey)}, 2, counts);
  const double most = *std::max_element(counts.begin(), counts.end());
  double total = 0;
  for (std::uint32_t count : counts) total += count;
  return total > 0 && most >= kLeastFlatShare * total;
}

double edgeSteepness(Pix* grey) {
  const int w = pixGetWidth(grey), h = pixGetHeight(grey);
  std::array<int, 11> tenths{};
  int edges = 0;
  for (int y = 0; y < h; y += 2) {
    const l_uint32* line = pixGetData(grey) + std::size_t(y) * pixGetWpl(grey);
    for (int x = 0; x + 3 < w; x += 2) {
      const int a = GET_DATA_BYTE(line, x), b = GET_DATA_BYTE(line, x + 1);
      const int c = GET_DATA_BYTE(line, x + 2), d = GET_DATA_BYTE(line, x + 3);
      const int range = std::max({a, b, c, d}) - std::min({a, b, c, d});
      if (range < kLeastEdgeRange) continue;
      const int step = std::max({std::abs(a - b), std::abs(b - c), std::abs(c - d)});
      ++tenths[std::min(10, 10 * step / range)];
      ++edges;
    }
  }
  if (edges < kLeastEdges) return 1;
  int below = 0;
  for (int tenth = 0; tenth <= 10; ++tenth) {
    below += tenths[tenth];
    if (2 * below >= edges) return tenth / 10.0;
  }
  return 1;
}

namespace {

// How far the pixels of `grey` typically stand from their neighbourhood's
// median (`smooth`): none on a clean scan or screen, where only the edges
// of letters differ, and a few levels on a grainy photo, where every pixel
// does.
int grainOf(Pix* grey, Pix* smooth) {
  PixPtr difference(pixAbsDifference(grey, smooth));
  NUMA* counts = difference ? pixGetGrayHistogram(difference.get(), 1) : nullptr;
  if (!counts) return 0;
  l_float32 median = 0;
  numaGetHistogramStats(counts, 0, 1, nullptr, &median, nullptr, nullptr);
  numaDestroy(&counts);
  return int(median);
}

// The mean grey of each tile of the page, from every other pixel and row.
std::vector<int> tileMeansOf(Pix* grey) {
  const int w = pixGetWidth(grey), h = pixGetHeight(grey);
  const int tile = std::max(8, std::max(w, h) / kBackgroundTiles);
  const int columns = (w + tile - 1) / tile, rows = (h + tile - 1) / tile;
  std::vector<std::uint64_t> sums(std::size_t(columns) * rows, 0);
  std::vector<int> counts(sums.size(), 0);
  for (int y = 0; y < h; y += 2) {
    const l_uint32* line = pixGetData(grey) + std::size_t(y) * pixGetWpl(grey);
    const std::size_t row = std::size_t(y / tile) * columns;
    // Tile by tile along the row, each from its first even column.
    for (int column = 0; column < columns; ++column) {
      const int end = std::min(w, (column + 1) * tile);
      std::uint64_t sum = 0;
      int count = 0;
      for (int x = (column * tile + 1) & ~1; x < end; x += 2, ++count) sum += GET_DATA_BYTE(line, x);
      sums[row + column] += sum;
      counts[row + column] += count;
    }
  }
  std::vector<int> means(sums.size(), 255);
  for (std::size_t i = 0; i < sums.size(); ++i)
    if (counts[i] > 0) means[i] = int(double(sums[i]) / counts[i]);
  return means;
}

// The brightest and the darkest pixel of each tile of the page, row by row
// of tiles; `columns` tiles a row. The brightest is its paper, since text
// never fills a tile. Only whole tiles count, but a page narrower or lower
// than a tile is one.
struct TileExtremes {
  int columns = 0;
  std::vector<int> brightest;
  std::vector<int> darkest;
};

TileExtremes tileExtremesOf(Pix* grey) {
  const int w = pixGetWidth(grey), h = pixGetHeight(grey);
  const int side = std::max(8, std::max(w, h) / kBackgroundTiles);
  const int across = w / side > 0 ? side : w, down = h / side > 0 ? side : h;
  TileExtremes tiles;
  if (across <= 0 || down <= 0) return tiles;
  tiles.columns = w / across;
  const int rows = h / down;
  tiles.brightest.assign(std::size_t(tiles.columns) * rows, 0);
  tiles.darkest.assign(tiles.brightest.size(), 255);
  for (int y = 0; y < rows * down; ++y) {
    const l_uint32* line = pixGetData(grey) + std::size_t(y) * pixGetWpl(grey);
    int* brightest = tiles.brightest.data() + std::size_t(y / down) * tiles.columns;
    int* darkest = tiles.darkest.data() + std::size_t(y / down) * tiles.columns;
    for (int column = 0; column < tiles.columns; ++column) {
      int most = brightest[column], least = darkest[column];
      for (int x = column * across; x < (column + 1) * across; ++x) {
        const int value = GET_DATA_BYTE(line, x);
        most = std::max(most, value);
        least = std::min(least, value);
      }
      brightest[column] = most;
      darkest[column] = least;
    }
  }
  return tiles;
}

// The tiles of `grey` that hold text (a wide range of grey), counted by the
// side their letters stand on: most of a tile's pixels are ground, so its
// median lies near its brightest pixel under dark letters and near its
// darkest under light ones. A photo's grain spreads as far either way, its
// median midway: a dark desk's, its darkest specks clipped to black, would
// pass for light letters, outnumbering the sheet's dark ones.
struct LetterTiles {
  int dark = 0;
  int light = 0;
};

LetterTiles letterTilesOf(Pix* grey) {
  const int w = pixGetWidth(grey), h = pixGetHeight(grey);
  const int tile = std::max(8, std::max(w, h) / kBackgroundTiles);
  LetterTiles tiles;
  for (int top = 0; top < h; top += tile)
    for (int left = 0; left < w; left += tile) {
      std::array<std::uint32_t, 256> counts{};
      const int right = std::min(w, left + tile), bottom = std::min(h, top + tile);
      countGreys(grey, {left, top, right, bottom}, 1, counts);
      int darkest = 0, brightest = 255;
      while (counts[darkest] == 0) ++darkest;
      while (counts[brightest] == 0) --brightest;
      if (brightest - darkest < kTextContrast) continue;
      const int pixels = (right - left) * (bottom - top);
      int median = 0;
      for (int seen = 0; median < 255; ++median)
        if (2 * (seen += counts[median]) >= pixels) break;
      if (3 * (brightest - median) < brightest - darkest)
        ++tiles.dark;
      else if (3 * (median - darkest) < brightest - darkest)
        ++tiles.light;
    }
  return tiles;
}

double shareAtLeast(Pix* grey, int level) {
  const int w = pixGetWidth(grey), h = pixGetHeight(grey);
  std::size_t count = 0;
  for (int y = 0; y < h; ++y) {
    const l_uint32* line = pixGetData(grey) + std::size_t(y) * pixGetWpl(grey);
    for (int x = 0; x < w; ++x) count += GET_DATA_BYTE(line, x) >= level;
  }
  return w > 0 && h > 0 ? double(count) / (double(w) * h) : 0;
}

// Replaces `page` with `next` when there is one; Leptonica returns null on
// failure, and then the step is skipped rather than the page lost.
void adopt(PixPtr& page, Pix* next) {
  if (next) page.reset(next);
}

// Divides `page` by its background, so that its paper comes out one light
// grey wherever the light fell.
void evenOut(PixPtr& page) {
  adopt(page, pixBackgroundNormMorph(page.get(), nullptr, 4, 15, kEvenedPaper));
}

// Sets white whatever on `page` is nearer its median than print ever
// stands, or than twice the grain's own spread. The spread is taken on the
// light side of the median, which print leaves alone. Print, darker by
// more, stays.
void whitenNearPaper(Pix* page) {
  NUMA* counts = pixGetGrayHistogram(page, 2);
  if (!counts) return;
  l_float32 median = kEvenedPaper, lightest = kEvenedPaper;
  numaHistogramGetValFromRank(counts, 0.5f, &median);
  numaHistogramGetValFromRank(counts, 0.99f, &lightest);
  numaDestroy(&counts);
  const double margin = std::max(kLeastInkContrast, 2.0 * (lightest - median));
  pixThresholdToValue(page, page, int(std::lround(median - margin)), 255);
}

// Makes a blank photo's grain paper: the page's light evened out, then
// whatever is near its paper set white.
void makeGrainPaper(PixPtr& page) {
  evenOut(page);
  whitenNearPaper(page.get());
}

// Sets the `desk` of `page` to paper: the grey evening out gives paper,
// unless the sheet is darker and blotchy (crumpled, or shaded in folds).
// The desk, most of the page, then draws the page's threshold up into the
// sheet's paper, and much of the sheet would be taken for ink; the desk is
// then set to the sheet's own paper, its median grey. So it is for a sheet
// that lay partly in shadow (`sheetShaded`): evening out leaves the shaded
// paper a little darker, and the threshold drawn up by the desk took it for
// ink, in specks over the letters. And for a grainy sheet, its paper left
// greyer than the desk by its grain, where the threshold falls between the
// two papers: the engine, finding three levels, then cut below the faint
// print, and read only the bold.
void makeDeskPaper(Pix* page, Pix* desk, bool sheetShaded) {
  pixSetMasked(page, desk, kEvenedPaper);
  PixPtr sheet(pixInvert(nullptr, desk));
  NUMA* counts = sheet ? pixGetGrayHistogramMasked(page, sheet.get(), 0, 0, 2) : nullptr;
  if (!counts) return;
  const int level = otsuSplit(histogramOf(page)).level;
  l_float32 below = 0, total = 0;
  numaGetSum(counts, &total);
  numaGetSumOnInterval(counts, 0, level - 1, &below);
  l_float32 median = kEvenedPaper;
  numaGetHistogramStats(counts, 0, 1, nullptr, &median, nullptr, nullptr);
  numaDestroy(&counts);
  if (sheetShaded || below > kMostSheetInk * total || median < level + kThresholdMargin)
    pixSetMasked(page, desk, l_uint32(std::lround(median)));
}

// The share of the columns from x to x + w that hold ink anywhere in rows y
// to y + h: how much of its length a rule there covers.
double inkedColumns(Pix* ink, int x, int y, int w, int h) {
  const int width = pixGetWidth(ink), height = pixGetHeight(ink);
  const int wpl = pixGetWpl(ink);
  const l_uint32* data = pixGetData(ink);
  int inked = 0, columns = 0;
  for (int c = std::max(0, x); c < std::min(width, x + w); ++c, ++columns) {
    for (int r = std::max(0, y); r < std::min(height, y + h); ++r) {
      if (GET_DATA_BIT(data + std::size_t(r) * wpl, c)) {
        ++inked;
        break;
      }
    }
  }
  return columns > 0 ? double(inked) / columns : 0;
}

// The share of a rule's length (x, y, w, h) whose ink belongs to blobs
// taller than `maxHeight` within `reach` above and below it: letters whose
// feet or serifs line up into what looks like a rule.
double lengthInTallBlobs(Pix* ink, int x, int y, int w, int h, int reach,
                         int maxHeight) {
  const int top = std::max(0, y - reach);
  BOX* box = boxCreate(x, top, w, h + 2 * reach);
  PixPtr around(pixClipRectangle(ink, box, nullptr));
  boxDestroy(&box);
  if (!around) return 0;
  int tall = 0;
  for (const Box& blob : blobBoxes(around.get())) {
    const bool onRule = blob.top <= y - top + h && blob.bottom >= y - top;
    if (onRule && blob.height() > maxHeight) tall += blob.width();
  }
  return double(tall) / w;
}

// Whether the pieces of ink within (x, y, w, h) of `ink` are alike in
// height, as a rule's dashes or dots are: nearly all within a pixel of
// their median. A line of print a few times smaller than the page's text
// bridges into as thin a run, but its letters stand at heights of their
// own (capitals, ascenders, descenders, broken strokes).
bool piecesAlike(Pix* ink, int x, int y, int w, int h) {
  BOX* box = boxCreate(x, y, w, h);
  PixPtr run(box ? pixClipRectangle(ink, box, nullptr) : nullptr);
  boxDestroy(&box);
  if (!run) return true;
  std::vector<int> heights;
  for (const Box& blob : blobBoxes(run.get())) heights.push_back(blob.height());
  if (heights.size() < kLeastPiecesToCompare) return true;
  std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
  const int median = heights[heights.size() / 2];
  const auto alike = std::count_if(heights.begin(), heights.end(),
                                   [&](int height) { return std::abs(height - median) <= 1; });
  return double(alike) >= kLeastAlikePieces * heights.size();
}

// The ink of the dashed and dotted rules that run along the rows of `ink`
// (receipts, forms, leaders), taken from `ink` itself; null when there are
// none. A rule is a long, thin run once its gaps are bridged, and is not
// solid: solid rules are left for the table analysis.
PixPtr brokenRulesAlong(Pix* ink, double textHeight) {
  const int gap = std::max(3, int(textHeight * 0.6)) | 1;
  const int length = std::max(40, int(textHeight * 8));
  const int thick = std::max(3, int(textHeight * 0.3));
  PixPtr bridged = gapsClosedAlong(ink, gap);
  if (!bridged) return nullptr;
  PixPtr runs = runsAtLeast(bridged.get(), length);
  if (!runs) return nullptr;
  // Bridged text lines are long too, but as thick as their letters: only a
  // run that is thin all along is a rule.
  PIXA* pieces = nullptr;
  BOXA* boxes = pixConnComp(runs.get(), &pieces, 8);
  PixPtr rules(pixCreate(pixGetWidth(ink), pixGetHeight(ink), 1));
  bool any = false;
  for (int i = 0; boxes && rules && i < boxaGetCount(boxes); ++i) {
    l_int32 x, y, w, h;
    boxaGetBoxGeometry(boxes, i, &x, &y, &w, &h);
    if (w < length || h > thick) continue;
    if (inkedColumns(ink, x, y, w, h) > kMaxRuleInk) continue;
    if (!piecesAlike(ink, x, y, w, h)) continue;
    // A rule stands clear of the text: little ink in a band just above and
    // below it, where an underline has its letters' feet and a letter's
    // bar or foot has the letter itself.
    if (lengthInTallBlobs(ink, x, y, w, h, int(textHeight), h + 2) > kMaxInkBeside) continue;
    const int band = std::max(2, int(textHeight / 4));
    if (inkedColumns(ink, x, y - band, w, band) > kMaxInkBeside ||
        inkedColumns(ink, x, y + h, w, band) > kMaxInkBeside)
      continue;
    PixPtr piece(pixaGetPix(pieces, i, L_CLONE));
    pixRasterop(rules.get(), x, y, w, h, PIX_PAINT, piece.get(), 0, 0);
    any = true;
  }
  boxaDestroy(&boxes);
  pixaDestroy(&pieces);
  // Leaders photographed at a slant, or a perforation in perspective, make
  // no straight run: their dots and dashes are found one by one, in a row
  // of alike marks thinner than half a letter and no longer than one.
  if (rules) {
    std::vector<Box> dots;
    for (const Box& blob : blobBoxes(ink)) {
      const int w = blob.width(), h = blob.height();
      if (h >= 2 && 2 * h <= textHeight && w <= std::max(2.0 * h, textHeight)) dots.push_back(blob);
    }
    const std::vector<bool> dotted = inDottedLines(dots);
    for (std::size_t i = 0; i < dots.size(); ++i)
      if (dotted[i]) {
        pixRasterop(rules.get(), dots[i].left, dots[i].top, dots[i].width(), dots[i].height(),
                    PIX_SET, nullptr, 0, 0);
        any = true;
      }
  }
  if (!any) return nullptr;
  // The bridged run, widened a little across to take the rule's
  // anti-aliased edges, and only where there is ink: the letters beside it
  // are left whole.
  PixPtr near(pixDilateBrick(nullptr, rules.get(), 3, 5));
  if (near) pixAnd(near.get(), near.get(), ink);
  return near;
}

// Dashed and dotted rules read as rows of junk characters: those across
// the page are wiped. Those down it (a ticket's perforation before its
// stub, a form's dotted margin) are left, since the engine parts the text
// on either side of them as of a column, which it would otherwise run
// together line by line; their boxes go to `down`, for what the engine
// reads of them ("'", "1", "!") to be dropped.
void wipeBrokenRules(Pix* page, double textHeight, std::vector<Box>* down) {
  PixPtr ink = inkOf(page);
  if (!ink) return;
  if (PixPtr rules = brokenRulesAlong(ink.get(), textHeight)) {
    PixPtr edges(pixDilateBrick(nullptr, rules.get(), 3, 3));
    pixSetMasked(page, edges ? edges.get() : rules.get(), 255);
  }
  if (!down) return;
  PixPtr turned(pixRotate90(ink.get(), 1));
  PixPtr along(turned ? brokenRulesAlong(turned.get(), textHeight) : nullptr);
  if (!along) return;
  // Dashes up to three of their lengths apart, drifting by a pixel or two
  // from one to the next, make one rule.
  PixPtr joined = closedSafely(along.get(), int(3 * textHeight) | 1, 3);
  PixPtr rules(pixRotate90(joined ? joined.get() : along.get(), -1));
  if (!rules) return;
  const std::vector<Box> boxes = blobBoxes(rules.get());
  down->insert(down->end(), boxes.begin(), boxes.end());
}

}  // namespace

std::vector<Box> tickBoxes(Pix* page, int wordHeight) {
  std::vector<Box> found;
  PixPtr ink = inkOf(page);
  if (!ink || wordHeight <= 0) return found;
  // Boxes only, and the few of a box's size cut out: a page's letters are
  // thousands of pieces.
  for (const Box& blob : blobBoxes(ink.get())) {
    const int x = blob.left, y = blob.top, w = blob.width(), h = blob.height();
    if (5 * h < 3 * wordHeight || h > 2 * wordHeight || 5 * w < 4 * h || 4 * w > 5 * h) continue;
    BOX* area = boxCreate(x, y, w, h);
    PixPtr piece(area ? pixClipRectangle(ink.get(), area, nullptr) : nullptr);
    boxDestroy(&area);
    l_int32 count = 0;
    if (!piece || pixCountPixels(piece.get(), &count, nullptr) != 0) continue;
    // The line's thickness, from its ink over the square's outline.
    const double thick = double(count) / (2 * (w + h));
    if (thick > std::max(2.0, 0.2 * std::min(w, h))) continue;
    const int band = int(std::ceil(thick)) + 1;
    auto inked = [&](int u, int v) { return inkAt(piece.get(), u, v); };
    // Each side closed nearly all along, within the band at its edge.
    auto covered = [&](bool across, bool far) {
      const int length = across ? w : h;
      int closed = 0;
      for (int t = 0; t < length; ++t) {
        bool seen = false;
        for (int d = 0; d < band && !seen; ++d) {
          const int depth = far ? (across ? h : w) - 1 - d : d;
          seen = across ? inked(t, depth) : inked(depth, t);
        }
        closed += seen;
      }
      return 10 * closed >= 9 * length;
    };
    if (!covered(true, false) || !covered(true, true) || !covered(false, false) ||
        !covered(false, true))
      continue;
    // Straight sides out to the corners, but for a pixel or two of blur: an
    // "о" as closed is round, or rounded over a third of its side, and a
    // pixel from its corner its ink starts three or more in. How deep into
    // the square its ink starts, from one side at `t` along it:
    auto inkFrom = [&](bool across, bool far, int t) {
      const int depth = across ? h : w;
      for (int d = 0; d < depth; ++d) {
        const int k = far ? depth - 1 - d : d;
        if (across ? inked(t, k) : inked(k, t)) return d;
      }
      return depth;
    };
    auto straight = [&](bool across, bool far) {
      const int length = across ? w : h;
      const int middle = inkFrom(across, far, length / 2);
      for (int t = 1; t < length - 1; ++t)
        if (inkFrom(across, far, t) > middle + 2) return false;
      return true;
    };
    if (!straight(true, false) || !straight(true, true) || !straight(false, false) ||
        !straight(false, true))
      continue;
    // Nothing inside, touching the line or not.
    bool empty = true;
    for (int v = band; v < h - band && empty; ++v)
      for (int u = band; u < w - band && empty; ++u) empty = !inkAt(ink.get(), x + u, y + v);
    if (empty) found.push_back(blob);
  }
  return found;
}

std::optional<double> textHeight(Pix* grey, bool flatGround) {
  // Print stands far darker than its paper. A grain (a desk's wood, a
  // blank photo's noise) splits at its middle into two sides a few levels
  // apart, and its specks would pass for tiny letters, to be enlarged
  // fourfold and read as junk.
  const OtsuSplit split = otsuSplit(histogramOf(grey));
  if (split.paperMean - split.inkMean < kLeastInkContrast) return std::nullopt;
  PixPtr ink(pixThresholdToBinary(grey, split.level));
  if (!ink) return std::nullopt;
  // On a page mostly dark (a dark-mode screen with light panels, not dark
  // enough all over to be inverted first) the dark side of the threshold is
  // the ground, and the letters are on the other; but a photographed page
  // may be the smaller part of its photo, the desk around it dark, and its
  // letters are dark: turned around, it would be measured by the holes in
  // its letters.
  l_float32 inked = 0;
  pixForegroundFraction(ink.get(), &inked);
  if (inked > 0.5f) {
    const LetterTiles tiles = letterTilesOf(grey);
    if (tiles.light > tiles.dark) pixInvert(ink.get(), ink.get());
  }
  // A screenshot softened by rescaling breaks its small letters into
  // fragments at the threshold, outnumbering its headings' whole letters:
  // taken for grain, they would leave the headings to be measured, and the
  // text read unenlarged.
  const bool grainy = !flatGround;
  // On a large photo half the resolution still measures letters and costs a
  // quarter of the time.
  if (double(pixGetWidth(grey)) * pixGetHeight(grey) > 6e6) {
    PixPtr half(pixReduceRankBinary2(ink.get(), 1, nullptr));
    std::optional<double> height = half ? medianBlobHeight(half.get(), grainy) : std::nullopt;
    if (height) return *height * 2;
    return std::nullopt;
  }
  return medianBlobHeight(ink.get(), grainy);
}

double scaleForTextHeight(double height, bool flatGround) {
  if (height <= 0) return 1;
  if (height < (flatGround ? kSmallestGoodScreenHeight : kSmallestGoodHeight))
    return std::min(kMaxUpscale, kUpscaleTarget / height);
  if (height > kLargestGoodHeight)
    return std::max(kMinDownscale, kDownscaleTarget / height);
  return 1;
}

std::optional<GreySpan> dimGreySpan(const std::vector<double>& histogram) {
  if (histogram.size() != 256) return std::nullopt;
  const OtsuSplit split = otsuSplit(histogram);
  if (split.paperMean - split.inkMean < kLeastInkContrast) return std::nullopt;
  double total = 0;
  for (double count : histogram) total += count;
  const double tail = total * kGreySpanTail;
  GreySpan span{0, 255};
  for (double below = histogram[0]; span.darkest < 255 && below <= tail;)
    below += histogram[++span.darkest];
  for (double above = histogram[255]; span.brightest > 0 && above <= tail;)
    above += histogram[--span.brightest];
  if (span.brightest - span.darkest >= kLeastGreySpan || span.brightest <= span.darkest)
    return std::nullopt;
  if (span.brightest >= kScreenWhite) return std::nullopt;
  return span;
}

bool pageIsDark(const std::vector<int>& tileMeans) {
  if (tileMeans.empty()) return false;
  std::size_t dark = 0;
  for (int mean : tileMeans) dark += mean < kDarkLevel;
  return double(dark) / tileMeans.size() >= kDarkPageShare;
}

bool lightIsUneven(const std::vector<int>& background, int columns) {
  if (columns <= 0 || background.size() < 4) return false;
  std::vector<int> sorted = background;
  std::sort(sorted.begin(), sorted.end());
  const int spread = sorted[sorted.size() * 9 / 10] - sorted[sorted.size() / 10];
  if (spread < kUnevenSpread) return false;
  const int rows = int(background.size()) / columns;
  int pairs = 0, abrupt = 0, changing = 0;
  auto step = [&](int a, int b) {
    ++pairs;
    abrupt += std::abs(a - b) > kAbruptStep;
    changing += std::abs(a - b) > kFlatStep;
  };
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x) {
      const int here = background[y * columns + x];
      if (x + 1 < columns) step(here, background[y * columns + x + 1]);
      if (y + 1 < rows) step(here, background[(y + 1) * columns + x]);
    }
  // Light changes by degrees at least twice as often as by steps: a title
  // bar's or a panel's edge is all steps, and a photographed page's edge
  // against the table it lies on is a few beside its shading.
  return pairs > 0 && 2 * abrupt <= changing - abrupt;
}

bool groundMeetsThreshold(const std::vector<int>& ground, const std::vector<int>& darkest,
                          int level) {
  std::size_t text = 0, lost = 0;
  for (std::size_t i = 0; i < ground.size() && i < darkest.size(); ++i) {
    if (ground[i] - darkest[i] < kTextContrast) continue;
    ++text;
    lost += ground[i] <= level + kThresholdMargin;
  }
  return text > 0 && lost * kMostTilesLost >= text;
}

// The paper of `sheet` (a mask of `small`) and all paper that joins it
// without a step of more than kMostPaperStep, its holes filled.
PixPtr shadedPaperOf(Pix* small, Pix* sheet) {
  PixPtr lightest(pixDilateGray(small, 3, 3));
  PixPtr darkest(pixErodeGray(small, 3, 3));
  if (!lightest || !darkest) return nullptr;
  PixPtr step(pixSubtractGray(nullptr, lightest.get(), darkest.get()));
  if (!step) return nullptr;
  PixPtr even(pixThresholdToBinary(step.get(), kMostPaperStep));
  if (!even) return nullptr;
  pixOr(even.get(), even.get(), sheet);
  PixPtr reached(pixSeedfillBinary(nullptr, sheet, even.get(), 4));
  if (!reached) return nullptr;
  PixPtr closed(pixCloseSafeBrick(nullptr, reached.get(), 5, 5));
  if (!closed) return nullptr;
  PixPtr filled(pixHolesByFilling(closed.get(), 4));
  if (!filled) return nullptr;
  pixOr(filled.get(), filled.get(), closed.get());
  return filled;
}

PixPtr deskAround(Pix* grey, bool* sheetShaded) {
  if (sheetShaded) *sheetShaded = false;
  const int w = pixGetWidth(grey), h = pixGetHeight(grey);
  if (std::min(w, h) < kLeastSheetPhoto) return nullptr;
  PixPtr small(pixScaleAreaMap(grey, 0.25f, 0.25f));
  if (!small) return nullptr;
  const int sw = pixGetWidth(small.get()), sh = pixGetHeight(small.get());
  // The sheet lies wholly inside the photo, clear of all four edges.
  auto clearOfEdges = [&](l_int32 x, l_int32 y, l_int32 w, l_int32 h) {
    return x > 0 && y > 0 && x + w < sw && y + h < sh;
  };
  const OtsuSplit split = otsuSplit(histogramOf(small.get()));
  if (split.paperMean - split.inkMean < kLeastSheetContrast) return nullptr;
  PixPtr light(pixThresholdToBinary(small.get(), split.level));
  if (!light) return nullptr;
  pixInvert(light.get(), light.get());
  // A rule that runs from edge to edge of a ruled sheet, darkened by a
  // shadow, would cut a strip off it, and the strip would count as light
  // beside the sheet.
  PixPtr closed(pixCloseSafeBrick(nullptr, light.get(), 5, 5));
  if (!closed) return nullptr;
  PixPtr filled(pixHolesByFilling(closed.get(), 4));
  if (!filled) return nullptr;
  pixOr(filled.get(), filled.get(), closed.get());

  PIXA* pieces = nullptr;
  BOXA* boxes = pixConnComp(filled.get(), &pieces, 8);
  int largest = -1, largestCount = 0;
  for (int i = 0; boxes && i < boxaGetCount(boxes); ++i) {
    PixPtr piece(pixaGetPix(pieces, i, L_CLONE));
    l_int32 count = 0;
    if (piece) pixCountPixels(piece.get(), &count, nullptr);
    if (count > largestCount) largest = i, largestCount = count;
  }
  PixPtr sheet(pixCreate(sw, sh, 1));
  bool inside = false;
  if (largest >= 0 && sheet) {
    l_int32 x, y, bw, bh;
    boxaGetBoxGeometry(boxes, largest, &x, &y, &bw, &bh);
    inside = clearOfEdges(x, y, bw, bh);
    PixPtr piece(pixaGetPix(pieces, largest, L_CLONE));
    if (piece) pixRasterop(sheet.get(), x, y, bw, bh, PIX_SRC, piece.get(), 0, 0);
  }
  boxaDestroy(&boxes);
  pixaDestroy(&pieces);
  const double area = double(sw) * sh;
  double share = largestCount / area;
  if (!sheet || !inside || share < kLeastSheetShare || share > kMostSheetShare) return nullptr;
  // Where a shadow falls across the sheet, its paper sinks under the one
  // threshold with the desk, and its text would be wiped as desk. That
  // paper darkens by degrees, while the desk stands apart from the sheet
  // by its edge: the sheet takes in what it reaches without crossing a
  // step of the grey. Should it seep out to the desk through a soft edge,
  // it runs off the photo or over most of it, and the sheet stays as the
  // threshold gave it.
  if (PixPtr shaded = shadedPaperOf(small.get(), sheet.get())) {
    l_int32 count = 0;
    pixCountPixels(shaded.get(), &count, nullptr);
    l_int32 x, y, bw, bh;
    BOX* bounds = nullptr;
    pixClipToForeground(shaded.get(), nullptr, &bounds);
    const bool within =
        bounds && boxGetGeometry(bounds, &x, &y, &bw, &bh) == 0 && clearOfEdges(x, y, bw, bh);
    boxDestroy(&bounds);
    if (within && count / area <= kMostSheetShare) {
      if (sheetShaded) *sheetShaded = count > (1 + kLeastShadedShare) * largestCount;
      sheet = std::move(shaded);
      share = count / area;
    }
  }
  PixPtr otherLight(pixSubtract(nullptr, light.get(), sheet.get()));
  l_int32 other = 0;
  if (!otherLight || pixCountPixels(otherLight.get(), &other, nullptr) != 0 ||
      other > kMostOtherLight * area)
    return nullptr;

  // Tiles of the desk clear of the sheet's edge and its shadow: few may
  // span a letter's contrast.
  PixPtr near(pixDilateBrick(nullptr, sheet.get(), 9, 9));
  if (!near) return nullptr;
  constexpr int kTile = 12;
  int deskTiles = 0, textTiles = 0;
  for (int top = 0; top + kTile <= sh; top += kTile)
    for (int left = 0; left + kTile <= sw; left += kTile) {
      bool clear = true;
      int darkest = 255, brightest = 0;
      for (int y = top; y < top + kTile && clear; ++y) {
        const l_uint32* mask = pixGetData(near.get()) + std::size_t(y) * pixGetWpl(near.get());
        const l_uint32* line = pixGetData(small.get()) + std::size_t(y) * pixGetWpl(small.get());
        for (int x = left; x < left + kTile && clear; ++x) {
          clear = !GET_DATA_BIT(mask, x);
          darkest = std::min(darkest, int(GET_DATA_BYTE(line, x)));
          brightest = std::max(brightest, int(GET_DATA_BYTE(line, x)));
        }
      }
      if (!clear) continue;
      ++deskTiles;
      textTiles += brightest - darkest >= kTextContrast;
    }
  if (deskTiles < kLeastDeskTiles || textTiles > kMostDeskText * deskTiles) return nullptr;

  // The sheet's edge, blended with the desk, goes with the desk: left, it
  // reads as a rule or a row of "|".
  PixPtr desk(pixErodeBrick(nullptr, sheet.get(), 3, 3));
  if (!desk) return nullptr;
  pixInvert(desk.get(), desk.get());
  return PixPtr(pixScaleToSize(desk.get(), w, h));
}

PixPtr lightLettersLifted(Pix* grey) {
  const LetterTiles tiles = letterTilesOf(grey);
  if (tiles.light <= kLightLettersOverDark * tiles.dark) return nullptr;
  PixPtr negative(pixInvert(nullptr, grey));
  const std::optional<double> height = negative ? textHeight(negative.get()) : std::nullopt;
  if (!height) return nullptr;
  const int size = std::max(kLeastGroundSize, int(kGroundInLetters * *height)) | 1;
  PixPtr ground(pixOpenGray(grey, size, size));
  if (!ground || shareAtLeast(ground.get(), kPaperLevel) > kMostPaperShare) return nullptr;
  PixPtr letters(pixSubtractGray(nullptr, grey, ground.get()));
  if (letters) pixInvert(letters.get(), letters.get());
  return letters;
}

bool readingIsPoor(int meanConfidence) {
  return meanConfidence < kPoorReadingConfidence;
}

// Whether the threshold the engine will pick on `page` takes the paper of
// some of its text for ink.
bool thresholdTakesPaper(Pix* page) {
  const TileExtremes tiles = tileExtremesOf(page);
  return groundMeetsThreshold(tiles.brightest, tiles.darkest,
                              otsuSplit(histogramOf(page)).level);
}

// Evens out the light of `page` when the threshold the engine will pick
// would take the paper of some of its text for ink: straightening brings in
// white corners, which move the threshold up, and on a photo with darker
// corners (a vignette) their text is then lost in black.
void evenOutWhereThresholdTakesPaper(PixPtr& page) {
  if (!thresholdTakesPaper(page.get())) return;
  // Paper and the ink on it: light letters on a dark ground (a slide's on
  // its textured panel) are no paper darkened, and evened out as one, the
  // ground's texture came up to the letters' grey and the slide read as
  // junk.
  const LetterTiles letters = letterTilesOf(page.get());
  if (letters.light > letters.dark) return;
  evenOut(page);
}

// Whether the lines of `page` measure truer run down the page than across
// it (`across` the confidence of the tilt measured across): a page lying on
// its side, whose tilt across means nothing.
bool linesRunDown(Pix* page, float across) {
  PixPtr side(pixRotateOrth(page, 1));
  PixPtr ink(side ? pixConvertTo1(side.get(), 130) : nullptr);
  l_float32 angle = 0, confidence = 0;
  if (!ink || pixFindSkewSweepAndSearch(ink.get(), &angle, &confidence, 4, 2, kMaxSkewDegrees,
                                        1, 0.01f) != 0)
    return false;
  return confidence > across;
}

// `page` turned clockwise by `degrees`, the corners brought in filled with
// `paper`.
PixPtr turnedOnPaper(Pix* page, float degrees, int paper) {
  const float radians = degrees * float(M_PI / 180);
  PixPtr turned(pixRotate(page, radians, L_ROTATE_AREA_MAP, L_BRING_IN_WHITE, 0, 0));
  PixPtr whole(pixCreate(pixGetWidth(page), pixGetHeight(page), 1));
  if (!turned || !whole) return nullptr;
  pixSetAll(whole.get());
  // Turned the same way, the page's own pixels stay set; the corners come
  // in clear.
  PixPtr inside(pixRotate(whole.get(), radians, L_ROTATE_SAMPLING, L_BRING_IN_WHITE, 0, 0));
  if (!inside) return nullptr;
  pixInvert(inside.get(), inside.get());
  pixSetMasked(turned.get(), inside.get(), l_uint32(paper));
  return turned;
}

// `page` turned straight, or null when it is straight already: tilted by
// less than a hair's breadth. Leptonica turns it only when it is sure of the
// angle; otherwise this is the page itself, as it came, and is treated as
// straightened all the same (its rules looked for again, a turned page's
// light evened out).
PixPtr straightenedCopy(Pix* page) {
  l_float32 angle = 0, confidence = 0;
  PixPtr turned(pixDeskewGeneral(page, 0, kMaxSkewDegrees, 0, 0, 0, &angle, &confidence));
  // A narrow strip of text on a photo's dark ground (a till slip or a card
  // held at a slant) gives Leptonica few lines to be sure by, though the
  // tilt is plain: a few degrees, found with less confidence than it asks
  // for. Not on a page lying on its side, whose tilt across is no tilt.
  auto plainTilt = [&](float degrees, float sure) {
    return std::abs(degrees) >= kLeastUnsureSkewDegrees && sure >= kLeastUnsureConfidence &&
           !linesRunDown(page, sure);
  };
  // The page's split between ink and paper, and its paper: its commonest
  // grey on the light side of the split. Measured when needed.
  struct Split {
    int level = 0;
    int paper = 255;
  };
  std::optional<Split> measured;
  auto split = [&] {
    if (!measured) {
      const std::vector<double> histogram = histogramOf(page);
      const int level = otsuSplit(histogram).level;
      measured = Split{level, int(std::max_element(histogram.begin() + level, histogram.end()) -
                                  histogram.begin())};
    }
    return *measured;
  };
  // Turned, the page's corners are brought in white. Beside grey paper (a
  // photo's, its desk made paper) they are a third grey, lighter than the
  // paper, and may draw the engine's threshold up into the paper: all of a
  // grainy slip was taken for ink, and the page read as empty. Where they
  // do, the page's own paper is brought in.
  auto onPaper = [&](PixPtr turnedOnWhite, float degrees) {
    if (!turnedOnWhite || turnedOnWhite.get() == page || split().paper >= kWhitePaper ||
        !thresholdTakesPaper(turnedOnWhite.get()))
      return turnedOnWhite;
    PixPtr straight = turnedOnPaper(page, degrees, split().paper);
    return straight ? std::move(straight) : std::move(turnedOnWhite);
  };
  // Leptonica cuts the ink at 130. A till slip's faded print, grey ink
  // on grey paper once the desk around it is made paper, leaves it too few
  // dots to be sure by (a slip held 9 degrees askew was read as junk):
  // measured again at the page's own split between ink and paper, and
  // turned with that paper brought in at the corners, since white corners
  // beside grey paper would move the engine's threshold above the paper.
  if (turned && turned.get() == page && confidence < kLeastUnsureConfidence) {
    if (const Split pageSplit = split(); pageSplit.level > kLeptonicaInkLevel) {
      l_float32 again = 0, sure = 0;
      PixPtr ink(pixThresholdToBinary(page, pageSplit.level));
      // As sure as Leptonica asks, or a plain tilt found less surely.
      if (ink && pixFindSkewSweepAndSearch(ink.get(), &again, &sure, 4, 2, kMaxSkewDegrees, 1,
                                           0.01f) == 0 &&
          std::abs(again) >= kLeastSkewDegrees &&
          (sure >= kLeastSureConfidence || plainTilt(again, sure))) {
        if (PixPtr straight = turnedOnPaper(page, again, pageSplit.paper)) return straight;
      }
    }
  }
  if (std::abs(angle) < kLeastSkewDegrees) return nullptr;
  if (!turned || turned.get() != page || !plainTilt(angle, confidence))
    return onPaper(std::move(turned), angle);
  return onPaper(PixPtr(pixRotate(page, angle * float(M_PI / 180), L_ROTATE_AREA_MAP,
                                  L_BRING_IN_WHITE, 0, 0)),
                 angle);
}

bool turnUpright(Pix* page) {
  const int turn = uprightTurn(detectOrientation(page));
  if (turn == 0) return false;
  Pix* upright = pixRotateOrth(page, turn / 90);
  if (!upright) return false;
  // A page that lay on its side was never straightened: its lines ran down
  // the page, where the tilt is not measured. Left tilted, a photo's lines
  // came apart into pieces read out of order.
  if (turn % 180 != 0)
    if (PixPtr straight = straightenedCopy(upright)) {
      pixDestroy(&upright);
      evenOutWhereThresholdTakesPaper(straight);
      upright = straight.release();
    }
  const int dpi = pixGetXRes(page);
  // In place, so that every holder of the page sees it upright.
  if (pixTransferAllData(page, &upright, 0, 0) != 0) {
    pixDestroy(&upright);
    return false;
  }
  pixSetResolution(page, dpi, dpi);
  return true;
}

int uprightTurn(const std::optional<OrientationGuess>& guess) {
  if (!guess || guess->confidence < kMinOrientationConfidence) return 0;
  const int degrees = guess->clockwiseDegrees;
  if (degrees != 90 && degrees != 180 && degrees != 270) return 0;
  return 360 - degrees;
}

PixPtr preparePage(Pix* grey, bool* straightened, std::vector<Box>* rulesDown) {
  if (straightened) *straightened = false;
  if (rulesDown) rulesDown->clear();
  PixPtr page(pixCopy(nullptr, grey));
  if (!page) return PixPtr(pixClone(grey));
  const int statedDpi = pixGetXRes(grey);
  const bool screen = flatGround(grey);
  // A dim or faded photo, stretched: every measure below (a tile of
  // text, light that changes across the page, paper near the threshold)
  // is of greys as a photo in good light has them.
  if (const std::optional<GreySpan> dim = dimGreySpan(histogramOf(page.get())))
    pixGammaTRC(page.get(), page.get(), 1.0f, dim->darkest, dim->brightest);

  // Light on dark: inverting the whole page is cheaper than letting the
  // engine invert line by line, and safe when nearly all of it is dark.
  const bool inverted = pageIsDark(tileMeansOf(page.get()));
  if (inverted) pixInvert(page.get(), page.get());

  // White print on a photo: the engine's own inversion, line by line, sees
  // the picture's grain and light as much as the letters, and evening out
  // the light fades them, taking the brightest pixel for paper.
  bool lifted = false;
  if (!inverted)
    if (PixPtr letters = lightLettersLifted(page.get())) {
      page = std::move(letters);
      lifted = true;
    }

  // Shadows: divide by the background only where the light changes
  // smoothly across the page; applied everywhere it costs clean pages.
  const TileExtremes tiles = tileExtremesOf(page.get());
  const bool uneven = !lifted && lightIsUneven(tiles.brightest, tiles.columns);
  std::optional<double> height;
  bool sheetShaded = false;
  PixPtr desk = inverted || lifted ? nullptr : deskAround(page.get(), &sheetShaded);
  if (uneven) {
    height = textHeight(page.get(), screen);
    evenOut(page);
    // Evened out, a desk's grain is lifted to specks the size of letters,
    // which the engine reads as junk, and spends seconds on: the desk
    // becomes paper. Measured with the desk in view, the letters' height
    // may have been its grain's.
    if (desk) {
      makeDeskPaper(page.get(), desk.get(), sheetShaded);
      height.reset();
    }
  } else if (desk) {
    // Under even light the desk is left dark beside the sheet, and the
    // engine's layout takes the text along the sheet's edge for part of a
    // picture there, and reads none of it.
    makeDeskPaper(page.get(), desk.get(), sheetShaded);
  }
  // Evening out lifts the grain of a photo's darker parts (the desk around
  // the page, its pictures) to specks the size of small print, which would
  // pass for the text: it would be enlarged fourfold and read as junk.
  // Neither grain nor dots make letters look larger, so of the measures
  // before and after, the larger is the letters'.
  if (std::optional<double> evened = textHeight(page.get(), screen); !height || (evened && *evened > *height))
    height = evened;
  // Grain (a faint copy photographed in poor light) breaks into specks that
  // hide the letters' size, and the engine reads them as junk, for minutes:
  // where the letters cannot be measured for it, it is taken out, strokes
  // left whole, when that brings letters out.
  if (!height) {
    PixPtr smooth(pixMedianFilter(page.get(), 3, 3));
    const int grain = smooth ? grainOf(page.get(), smooth.get()) : 0;
    if (grain >= kGrainy) {
      height = textHeight(smooth.get());
      if (height) page = std::move(smooth);
    }
    // A blank photo (a wall, an empty sheet in poor light or on a desk):
    // nothing on it stands out from its paper, yet the engine's one
    // threshold cuts its grain, or the texture evening out leaves, in two,
    // and the specks are read as lines of junk, for minutes.
    if (smooth && !height && (grain >= kSomeGrain || uneven)) {
      makeGrainPaper(smooth);
      page = std::move(smooth);
    }
  }
  double scale = height ? scaleForTextHeight(*height, screen) : 1;
  // Enlarging multiplies the engine's work by the square of the scale, and
  // on a photo it enlarges the desk's and the paper's grain with the text:
  // a page taken from afar would grow past thirty megapixels of it. Up to
  // this size and no further.
  const double pixels = double(pixGetWidth(page.get())) * pixGetHeight(page.get());
  if (scale > 1 && pixels * scale * scale > kMostEnlargedPixels)
    scale = std::max(1.0, std::sqrt(kMostEnlargedPixels / pixels));
  // A screenshot softened by rescaling (a messenger's, a web page's
  // thumbnail) has its small print's thin strokes blurred into the ground,
  // lighter than the engine's threshold in places: enlarged as they are,
  // its letters come apart, and the engine reads junk or passes them over.
  // Sharpened first, their strokes stand whole. Edges spread over more
  // pixels (a large screenshot shrunk and blown up again, or a small one
  // blurred more) are sharpened over more. Crisp screens and scans, and
  // photos, are left alone: sharpening crisp text only frays it, and a scan
  // turned a little is as soft as the mildest softening, which is only
  // sharpened where it is to be enlarged.
  if (screen) {
    const double steepness = edgeSteepness(grey);
    const int reach = steepness <= kVerySoftEdges ? kWideSharpenHalfWidth : kSharpenHalfWidth;
    if ((scale > 1 && steepness <= kSoftEdges) || steepness <= kVerySoftEdges)
      adopt(page, pixUnsharpMaskingGray(page.get(), reach, kSharpenFraction));
  }
  if (scale != 1) adopt(page, pixScale(page.get(), float(scale), float(scale)));
  // A scanner states the page's true resolution, and the engine's layout
  // analysis is sensitive to it; a screenshot or photo states none, or a
  // screen's 72 or 96. For those, the resolution the page would have if its
  // text were ordinary 10-point print.
  int dpi = int(std::lround(statedDpi * scale));
  if (statedDpi < kLeastScannerDpi && height)
    dpi = int(std::lround(300 * (*height * scale) / kHeightOf10PointAt300Dpi));
  pixSetResolution(page.get(), dpi, dpi);

  if (PixPtr straight = straightenedCopy(page.get())) {
    page = std::move(straight);
    if (straightened) *straightened = true;
  }

  // Straightening brings in white corners, which move the page's threshold
  // up: on a photo with darker corners (a vignette) their paper then falls
  // on the ink side, and their text is lost in black. Judged on the page as
  // the engine will see it, with the threshold it will pick. Not on a dark
  // screen turned around: its panels are flat, and evening them out only
  // fades its grey text (a chat's time stamps).
  if (!uneven && !inverted && !lifted) evenOutWhereThresholdTakesPaper(page);

  if (height) wipeBrokenRules(page.get(), *height * scale, rulesDown);
  pixSetResolution(page.get(), dpi, dpi);
  return page;
}

PixPtr preparePageForLines(Pix* grey) {
  PixPtr page = preparePage(grey);
  if (page && pixGetDepth(page.get()) == 8) whitenNearPaper(page.get());
  return page;
}

}  // namespace folioscan
