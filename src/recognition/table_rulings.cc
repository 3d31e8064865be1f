#include "recognition/table_rulings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "recognition/page_prep.h"
#include "recognition/table_grid.h"

namespace folioscan {
namespace {

// Darker than this is ink. Light shading of header rows stays paper, so
// only its text is seen.
constexpr int kInkBelow = 160;
// A page straightened since it came has its thin rules turned too, and
// turning smears a rule a pixel wide into a grey one: looked for on that
// page, rules are ink up to this level, or they come apart into pieces that
// are neither found nor wiped (and then read as "|").
constexpr int kTurnedRuleBelow = 200;
// A photo's paper may itself be greyer than that: there a turned rule is
// ink only this far below the paper, or the whole sheet would be one solid
// area and its rules lost in it.
constexpr int kTurnedRuleUnderPaper = 15;

// The grey of the page's paper: the most common light grey, counted in
// bands of eight levels so that the white a turn brings in at the corners
// does not outweigh a grey sheet's spread-out levels. Darker ground (a desk
// around the sheet) is no paper.
int paperGrey(Pix* grey) {
  constexpr int kBand = 8;
  constexpr int kDarkestPaper = 128;
  NUMA* counts = pixGetGrayHistogram(grey, 2);
  if (!counts) return 255;
  int best = 255 / kBand;
  l_float32 bestCount = -1;
  for (int band = kDarkestPaper / kBand; band < 256 / kBand; ++band) {
    l_float32 sum = 0;
    numaGetSumOnInterval(counts, band * kBand, band * kBand + kBand - 1, &sum);
    if (sum > bestCount) bestCount = sum, best = band;
  }
  numaDestroy(&counts);
  return best * kBand + kBand / 2;
}

// Pixels per inch: what the file states when that is believable, else what
// the letters' size says (ordinary print, x-height about 1/12 inch).
int pageResolution(Pix* page, std::optional<double> letters) {
  const int stated = pixGetXRes(page);
  if (stated >= 100 && stated <= 1200) return stated;
  if (letters) return std::max(100, int(*letters * 12.5));
  const int longest = std::max(pixGetWidth(page), pixGetHeight(page));
  return std::max(100, longest * 10 / 110);
}

// The rule whose box in `lines` is `box`, as pieces as thin as the rule
// itself. A photographed rule is seldom quite level even on a straightened page (the
// sheet was held at a slant to the lens): over a table's width it drifts by
// more than its thickness, and its box is then as tall as a band of text. Such
// a rule is cut into pieces along its length, each drifting by at most a
// third of the `thickness`, so that wiping it spares the letters beside it;
// one piece follows on from the next, as a rule broken where another
// crosses it does. Leaning by more than one in 25 (two degrees), it is no
// rule; nor is any leaning line unless `leaning`, on a page straightened
// since it came: on a page as it came, level as a whole, a long leaning
// line is a sheet's edge or a book's curved page. Empty when `box` is not a
// rule.
std::vector<Box> rulePieces(Pix* lines, const Box& box, bool level, int thickness,
                            bool leaning) {
  const int length = level ? box.width() : box.height();
  const int across = level ? box.height() : box.width();
  if (across <= thickness) return {box};
  if (!leaning || across * 25 > length) return {};
  const int pieces = (3 * across + thickness - 1) / thickness;
  const int step = (length + pieces - 1) / pieces;
  std::vector<Box> found;
  for (int from = 0; from < length; from += step) {
    const int to = std::min(length, from + step);
    BOX* stretch = level ? boxCreate(box.left + from, box.top, to - from, across)
                         : boxCreate(box.left, box.top + from, across, to - from);
    BOX* ink = nullptr;
    if (stretch) pixClipBoxToForeground(lines, stretch, nullptr, &ink);
    boxDestroy(&stretch);
    if (!ink) continue;
    l_int32 x, y, w, h;
    boxGetGeometry(ink, &x, &y, &w, &h);
    boxDestroy(&ink);
    // Still too thick: no thin line but ink run together.
    if ((level ? h : w) > thickness) return {};
    found.push_back({x, y, x + w, y + h});
  }
  return found;
}

// Whether a vertical stroke starts and ends on horizontal rules.
bool betweenRules(const Box& stroke, const std::vector<Box>& rules, int reach) {
  bool top = false, bottom = false;
  for (const Box& rule : rules) {
    if (stroke.right < rule.left - reach || stroke.left > rule.right + reach)
      continue;
    if (std::abs(stroke.top - rule.top) <= reach ||
        std::abs(stroke.top - rule.bottom) <= reach)
      top = true;
    if (std::abs(stroke.bottom - rule.top) <= reach ||
        std::abs(stroke.bottom - rule.bottom) <= reach)
      bottom = true;
  }
  return top && bottom;
}

// Whether the ink inside `frame` (rules wiped, solid areas taken out) is a
// picture's: it holds a mark that is no letter, four times as tall as the
// marks there mostly are and a third as tall as the frame, and that is no
// solid block. A table's cells hold letters no taller than a row.
bool framesPicture(Pix* ink, const Box& frame) {
  constexpr int kLeastMarkHeight = 3;  // below it, specks and the rims of rules
  constexpr double kMostFill = 0.8;
  BOX* region = boxCreate(frame.left, frame.top, frame.width(), frame.height());
  PixPtr inside(region ? pixClipRectangle(ink, region, nullptr) : nullptr);
  boxDestroy(&region);
  if (!inside) return false;
  PIXA* pieces = nullptr;
  BOXA* marks = pixConnComp(inside.get(), &pieces, 8);
  std::vector<int> heights;
  int tallest = 0;
  for (int i = 0; marks && i < boxaGetCount(marks); ++i) {
    l_int32 x, y, w, h;
    boxaGetBoxGeometry(marks, i, &x, &y, &w, &h);
    if (h < kLeastMarkHeight) continue;
    heights.push_back(h);
    PixPtr piece(pixaGetPix(pieces, i, L_CLONE));
    l_int32 pixels = 0;
    if (piece) pixCountPixels(piece.get(), &pixels, nullptr);
    if (pixels < kMostFill * w * h) tallest = std::max(tallest, int(h));
  }
  boxaDestroy(&marks);
  pixaDestroy(&pieces);
  if (heights.empty()) return false;
  std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
  const int usual = heights[heights.size() / 2];
  return tallest >= 4 * usual && tallest * 3 >= frame.height();
}

// The rules of a grey page, whose ink is darker than `inkBelow`; `leaning`
// ones too on a straightened page.
Rulings rulingsBelow(Pix* grey, int inkBelow, bool leaning) {
  Rulings rulings;
  // Measuring the letters costs more than the rest; a stated resolution
  // makes it unnecessary.
  const int stated = pixGetXRes(grey);
  const std::optional<double> letters =
      stated >= 100 && stated <= 1200 ? std::nullopt : textHeight(grey);
  const int dpi = pageResolution(grey, letters);
  // However the page is set, a rule is longer than any stroke of a letter.
  const int letter = letters ? int(*letters) : 0;
  rulings.thickness = std::max(3, dpi / 25);
  PixPtr eight(pixGetDepth(grey) == 8 && !pixGetColormap(grey) ? pixClone(grey)
                                                                : pixConvertTo8(grey, 0));
  if (!eight) return rulings;
  PixPtr ink(pixThresholdToBinary(eight.get(), inkBelow));
  if (!ink) return rulings;

  // Anything holding a square thicker than a rule is a solid area; taken
  // out first, its edges and the gaps between its letters make no rules.
  const int solidSide = rulings.thickness + 1;
  PixPtr solid = rectanglesWithin(ink.get(), solidSide, solidSide);
  PixPtr thin(pixClone(ink.get()));
  if (solid) {
    // A header row printed light on dark: wide, no taller than a few lines,
    // and mostly ink. Taller dark areas are pictures, left as they are.
    for (const Box& box : blobBoxes(solid.get())) {
      if (box.width() < dpi / 2 || box.height() < dpi / 10 || box.height() > dpi * 6 / 10)
        continue;
      BOX* region = boxCreate(box.left, box.top, box.width(), box.height());
      PixPtr inside(pixClipRectangle(solid.get(), region, nullptr));
      boxDestroy(&region);
      l_float32 share = 0;
      if (inside) pixForegroundFraction(inside.get(), &share);
      if (share >= 0.5f) rulings.dark.push_back(box);
    }
    PixPtr grown(pixDilateBrick(nullptr, solid.get(), 5, 5));
    thin.reset(pixSubtract(nullptr, ink.get(), grown.get()));
  }

  const int shortest = std::max({20, dpi * 3 / 10, letter * 4});
  const int shortestStroke = std::max({10, dpi * 12 / 100, letter * 6 / 5});
  const int tallEnough = std::max(dpi / 2, letter * 6);
  PixPtr across = runsAtLeast(thin.get(), shortest);
  PixPtr down = runsDownAtLeast(thin.get(), shortestStroke);
  if (!across || !down) return rulings;

  for (const Box& box : blobBoxes(across.get()))
    for (const Box& piece : rulePieces(across.get(), box, true, rulings.thickness, leaning))
      rulings.horizontal.push_back(piece);
  // A rule meets the rules it runs between; a letter's stem in a tight row
  // only comes near them.
  const int reach = 2;
  for (const Box& box : blobBoxes(down.get())) {
    const std::vector<Box> pieces = rulePieces(down.get(), box, false, rulings.thickness, leaning);
    if (pieces.empty()) continue;
    if (box.height() >= tallEnough ||
        betweenRules({pieces.front().left, box.top, pieces.front().right, box.bottom},
                     rulings.horizontal, reach))
      rulings.vertical.insert(rulings.vertical.end(), pieces.begin(), pieces.end());
  }

  PixPtr unruled(pixCopy(nullptr, thin.get()));
  if (!unruled) return rulings;
  for (const auto* rules : {&rulings.horizontal, &rulings.vertical})
    for (const Box& box : *rules) {
      BOX* area = boxCreate(box.left - 1, box.top - 1, box.width() + 2, box.height() + 2);
      if (area) pixClearInRect(unruled.get(), area);
      boxDestroy(&area);
    }
  for (const RuleGroup& group :
       touchingRules(rulings.horizontal, rulings.vertical, rulings.thickness + 3)) {
    if (group.horizontal.empty() || group.vertical.empty()) continue;
    Box frame;
    for (const Box& box : group.horizontal) frame = unite(frame, box);
    for (const Box& box : group.vertical) frame = unite(frame, box);
    if (framesPicture(unruled.get(), frame)) rulings.pictures.push_back(frame);
  }
  return rulings;
}

}  // namespace

Rulings findRulings(Pix* grey) { return rulingsBelow(grey, kInkBelow, false); }

Rulings carryRulings(Rulings found, int width, int height, Pix* page, bool straightened) {
  const int pageWidth = pixGetWidth(page), pageHeight = pixGetHeight(page);
  if (width <= 0 || height <= 0) return findRulings(page);
  const double sx = double(pageWidth) / width, sy = double(pageHeight) / height;
  if (std::abs(sx - sy) > 0.02 * sx) return findRulings(page);
  auto scaled = [&](const Box& box) {
    return Box{int(box.left * sx), int(box.top * sy), int(std::ceil(box.right * sx)),
               int(std::ceil(box.bottom * sy))};
  };
  for (Box& box : found.horizontal) box = scaled(box);
  for (Box& box : found.vertical) box = scaled(box);
  for (Box& box : found.dark) box = scaled(box);
  for (Box& box : found.pictures) box = scaled(box);
  found.thickness = std::max(3, int(std::lround(found.thickness * sx)));
  // Grey enough to find a turned hairline is grey enough to find a photo's
  // shadows and paper edges too: only a page that showed rules before it
  // was turned is searched so, and only for rules (on an enlarged page the
  // thick strokes of letters side by side would pass for dark bands, and be
  // turned light).
  // A page tilted by more than a degree or two showed none: its rules were
  // steps of short pieces. Straight now, it is searched as any page is.
  if (straightened) {
    const bool showedRules = !found.horizontal.empty() || !found.vertical.empty();
    const int inkBelow = showedRules
                             ? std::min(kTurnedRuleBelow, paperGrey(page) - kTurnedRuleUnderPaper)
                             : kInkBelow;
    Rulings turned = rulingsBelow(page, inkBelow, true);
    found.horizontal = std::move(turned.horizontal);
    found.vertical = std::move(turned.vertical);
  }
  return found;
}

PaneDividers drawPaneDividers(Pix* page) {
  // A divider stands out from the ground by this much (a side bar's border
  // ten levels down keeps eight once small screen text is enlarged); the
  // ground on both sides is as light as a screen's (a photo's paper is
  // not), and the line itself lighter than ink (a dark one is a rule).
  constexpr int kLeastContrast = 8;
  constexpr int kLeastGround = 225;
  // A dark theme's grey, turned light, is darker: flat on both sides, as
  // no photo's paper is.
  constexpr int kLeastFlatGround = 205;
  // Panes set apart by their shade alone (an editor's file list beside its
  // code) meet at a step this high, between two flat grounds, the darker
  // no darker than a screen's panel.
  constexpr int kLeastStep = 5;
  constexpr int kLeastPanel = 185;
  constexpr int kMostRipple = 2;
  // A dark panel beside the light ground (an app's side bar in a light
  // page) parts its panes as plainly: the engine sees that edge, but the
  // lines it reads on each side may still line up as a table's rows.
  constexpr int kDarkPanel = 110;
  // Looked for this far to each side: a hairline enlarged stays narrower.
  constexpr int kSide = 4;
  // Breaks of a few pixels (a JPEG's blocks) do not end a line.
  constexpr int kMostBreak = 3;
  const int width = pixGetWidth(page), height = pixGetHeight(page);
  if (pixGetDepth(page) != 8 || width <= 2 * kSide + 4 || height <= 0) return {};
  const l_uint32* data = pixGetData(page);
  const int wpl = pixGetWpl(page);
  auto grey = [&](int x, int y) { return int(GET_DATA_BYTE(data + std::size_t(y) * wpl, x)); };
  // For each column, the runs down the page where it is a faint ridge, or
  // the edge between two panes' grounds. A line is broken where something
  // crosses it (a selected row, a band between panes); its pieces a tenth
  // of the page long or longer are kept.
  struct Run {
    int top = 0, bottom = 0;
    int length() const { return bottom - top; }
  };
  struct Column {
    Run current;
    int lastSeen = -1;
    std::vector<Run> pieces;
    int longest = 0;
    void close(int shortest) {
      if (current.length() >= shortest) pieces.push_back(current);
      longest = std::max(longest, current.length());
      current = Run{};
    }
  };
  const int shortest = height / 10;
  auto extend = [&](Column& column, int y) {
    if (column.lastSeen < 0 || y - column.lastSeen > kMostBreak + 1) {
      column.close(shortest);
      column.current.top = y;
    }
    column.lastSeen = y;
    column.current.bottom = y + 1;
  };
  std::vector<Column> ridges(width), steps(width), panels(width);
  std::vector<std::uint8_t> row(width);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) row[x] = std::uint8_t(grey(x, y));
    for (int x = kSide + 2; x < width - kSide - 2; ++x) {
      // A pixel of the grey of both its sides is no line and no edge, and
      // most of a page is such ground: passed over a stretch at a time.
      constexpr int kStretch = 16;
      if (x + kSide + kStretch <= width &&
          std::memcmp(&row[x - kSide], &row[x], kStretch) == 0 &&
          std::memcmp(&row[x], &row[x + kSide], kStretch) == 0) {
        x += kStretch - 1;
        continue;
      }
      const int value = row[x], left = row[x - kSide], right = row[x + kSide];
      const bool flat = std::abs(left - row[x - kSide - 2]) <= kMostRipple &&
                        std::abs(right - row[x + kSide + 2]) <= kMostRipple;
      const int ground = std::min(left, right);
      if (value >= kInkBelow && (ground >= kLeastGround || (flat && ground >= kLeastFlatGround)) &&
          value + kLeastContrast <= ground)
        extend(ridges[x], y);
      if (!flat || std::max(left, right) < kLeastGround) continue;
      if (std::abs(left - right) >= kLeastStep && std::min(left, right) >= kLeastPanel)
        extend(steps[x], y);
      if (std::min(left, right) <= kDarkPanel) extend(panels[x], y);
    }
  }
  for (Column& column : ridges) column.close(shortest);
  for (Column& column : steps) column.close(shortest);
  for (Column& column : panels) column.close(shortest);
  // A line runs uncrossed down half the page somewhere. Neighbouring
  // columns are one line's width, or one edge's: a ridge is drawn where it
  // is, an edge along its middle. Returns a box for each piece of a line.
  auto draw = [&](const std::vector<Column>& columns, int widest, bool middleOnly) {
    auto isLine = [&](int x) { return 2 * columns[x].longest >= height; };
    std::vector<Box> drawn;
    for (int x = kSide; x < width - kSide;) {
      if (!isLine(x)) {
        ++x;
        continue;
      }
      int end = x;
      while (end < width - kSide && isLine(end)) ++end;
      if (end - x <= widest) {
        const int from = middleOnly ? (x + end - 1) / 2 : x;
        const int to = middleOnly ? from + 1 : end;
        std::vector<Run> spans;
        for (int u = from; u < to; ++u)
          for (const Run& piece : columns[u].pieces) {
            pixRasterop(page, u, piece.top, 1, piece.length(), PIX_CLR, nullptr, 0, 0);
            spans.push_back(piece);
          }
        std::sort(spans.begin(), spans.end(),
                  [](const Run& a, const Run& b) { return a.top < b.top; });
        for (const Run& span : spans) {
          if (!drawn.empty() && drawn.back().left == from && span.top <= drawn.back().bottom)
            drawn.back().bottom = std::max(drawn.back().bottom, span.bottom);
          else
            drawn.push_back({from, span.top, to, span.bottom});
        }
      }
      x = end;
    }
    return drawn;
  };
  std::vector<Box> lines = draw(ridges, kSide, false);
  for (const Box& edge : draw(panels, 2 * kSide + 1, true)) lines.push_back(edge);
  return {lines, draw(steps, 2 * kSide + 1, true)};
}

int wipeSlantedColumnRules(Pix* page) {
  if (pixGetDepth(page) != 8) return 0;
  const int dpi = pageResolution(page, std::nullopt);
  PixPtr ink(pixThresholdToBinary(page, kTurnedRuleBelow));
  if (!ink) return 0;
  // A letter's stem is shorter than a sixth of an inch; a slanted line
  // stands straight for longer than that where it is two pixels thick, and
  // its pieces, a pixel apart sideways, join again when closed.
  const int stem = std::max(20, dpi / 6);
  PixPtr pieces = runsDownAtLeast(ink.get(), stem);
  if (!pieces) return 0;
  PixPtr joined = closedWithin(pieces.get(), 3, stem);
  if (!joined) return 0;
  const int shortest = dpi * 3 / 2;
  const int thickest = std::max(3, dpi / 25);
  int wiped = 0;
  for (const Box& box : blobBoxes(joined.get())) {
    // Long, and leaning by less than one in ten.
    if (box.height() < shortest || box.width() * 10 > box.height()) continue;
    // A column rule stands alone: the ink that touches it is the rule
    // itself. One that meets a grid's or a frame's rules, or a picture,
    // spreads wide, and is left to the tables (so the page is looked at
    // before its rules are wiped).
    BOX* area = boxCreate(box.left, box.top, box.width(), box.height());
    PixPtr seed(pixCreate(pixGetWidth(page), pixGetHeight(page), 1));
    if (!area || !seed) {
      boxDestroy(&area);
      continue;
    }
    PixPtr part(pixClipRectangle(pieces.get(), area, nullptr));
    if (part) pixRasterop(seed.get(), box.left, box.top, box.width(), box.height(), PIX_SRC,
                          part.get(), 0, 0);
    boxDestroy(&area);
    PixPtr line(pixSeedfillBinary(nullptr, seed.get(), ink.get(), 8));
    if (!line) continue;
    l_int32 x, y, w, h;
    BOX* whole = nullptr;
    pixClipToForeground(line.get(), nullptr, &whole);
    const bool found = whole && boxGetGeometry(whole, &x, &y, &w, &h) == 0;
    boxDestroy(&whole);
    if (!found || w > box.width() + 2 * thickest || h > box.height() + 4 * thickest) continue;
    // As thin as a rule all along (a shadow along a photographed page's
    // edge is wider), and clear of the page's sides, where a photo's edge
    // runs.
    l_int32 pixels = 0;
    pixCountPixels(line.get(), &pixels, nullptr);
    if (pixels > thickest * h || x == 0 || x + w == pixGetWidth(page)) continue;
    PixPtr rim(pixDilateBrick(nullptr, line.get(), 3, 3));
    pixSetMasked(page, rim ? rim.get() : line.get(), 255);
    ++wiped;
  }
  return wiped;
}

namespace {

// Whitens the box of a rule of grey `page`, and a pixel more on each side
// for its anti-aliased rim; with `strokes`, not the columns where a letter's
// stroke runs on two pixels above and below it (struck-out text, a
// descender through an underline, a letter's own bar taken for a rule):
// whitened there, each letter would be cut in two and misread. A stroke is
// about as thick as the rule; ink on both sides for longer is a chart's
// bars or another rule.
void wipeRule(Pix* page, const Box& box, bool strokes) {
  auto whiten = [&](int from, int to) {  // columns from to to, past the end
    if (to > from)
      pixRasterop(page, from, box.top - 1, to - from, box.height() + 2, PIX_SET, nullptr, 0, 0);
  };
  if (!strokes) {
    whiten(box.left - 1, box.right + 1);
    return;
  }
  const int width = pixGetWidth(page), height = pixGetHeight(page);
  auto crossed = [&](int x) {
    return x >= 0 && x < width && box.top >= 2 && box.bottom + 1 < height &&
           greyAt(page, x, box.top - 2) < kInkBelow && greyAt(page, x, box.bottom + 1) < kInkBelow;
  };
  const int widestStroke = 2 * box.height() + 4;
  int from = box.left - 1;  // the first column neither whitened nor kept
  for (int x = from; x <= box.right;) {
    if (!crossed(x)) {
      ++x;
      continue;
    }
    int end = x;
    while (end <= box.right && crossed(end)) ++end;
    if (end - x <= widestStroke) {
      whiten(from, x);
      from = end;
    }
    x = end;
  }
  whiten(from, box.right + 1);
}

}  // namespace

PixPtr withoutRulings(Pix* grey, const Rulings& rulings) {
  PixPtr copy(pixCopy(nullptr, grey));
  if (!copy) return PixPtr(pixClone(grey));
  for (const Box& box : rulings.dark) lightenDarkArea(copy.get(), box, kInkBelow);
  for (const Box& box : rulings.horizontal) wipeRule(copy.get(), box, true);
  for (const Box& box : rulings.vertical) wipeRule(copy.get(), box, false);
  return copy;
}

}  // namespace folioscan
