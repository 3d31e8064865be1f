#include "recognition/table_rulings.h"

#include <gtest/gtest.h>

namespace folioscan {
namespace {

// A white 200-dpi page on which boxes are inked black.
PixPtr page(int width, int height) {
  PixPtr pix(pixCreate(width, height, 8));
  pixSetAll(pix.get());
  pixSetResolution(pix.get(), 200, 200);
  return pix;
}

void ink(Pix* pix, const Box& box) {
  pixRasterop(pix, box.left, box.top, box.width(), box.height(), PIX_CLR, nullptr, 0, 0);
}

void fill(Pix* pix, const Box& box, int grey) {
  BOX* area = boxCreate(box.left, box.top, box.width(), box.height());
  pixSetInRectArbitrary(pix, area, grey);
  boxDestroy(&area);
}

// A 2x2 grid: three rules across, three down, 2 pixels thick.
PixPtr grid() {
  PixPtr pix = page(800, 800);
  for (int y : {100, 200, 300}) ink(pix.get(), {100, y, 700, y + 2});
  for (int x : {100, 400, 700}) ink(pix.get(), {x, 100, x + 2, 302});
  return pix;
}

TEST(Rulings, GridRulesAreFoundAndLettersAreNot) {
  PixPtr pix = grid();
  // Letter-like marks inside the cells: a stem, a bar, a dot.
  ink(pix.get(), {150, 130, 153, 160});
  ink(pix.get(), {450, 140, 480, 143});
  ink(pix.get(), {200, 250, 205, 255});
  Rulings rulings = findRulings(pix.get());
  EXPECT_EQ(rulings.horizontal.size(), 3u);
  EXPECT_EQ(rulings.vertical.size(), 3u);
  for (const Box& box : rulings.vertical) EXPECT_NE(box.left, 150);
  EXPECT_TRUE(rulings.pictures.empty());
}

// A photographed sheet held at a slant to the lens keeps its rules leaning
// a little once straightened: one drifts by 20 pixels over a table's
// width, more than a rule is thick. Found, it is wiped as the thin line it
// is, not as the band its box covers, where letters stand.
TEST(Rulings, ALeaningRuleIsFoundInThinPiecesAndWipedAlone) {
  PixPtr pix = page(1200, 400);
  for (int x = 100; x < 1100; ++x)
    ink(pix.get(), {x, 200 + (x - 100) / 50, x + 1, 203 + (x - 100) / 50});
  ink(pix.get(), {150, 212, 156, 242});  // a letter under the rule's high end
  ink(pix.get(), {1000, 185, 1006, 212});  // and one over its low end
  Rulings rulings = carryRulings(findRulings(pix.get()), 1200, 400, pix.get(), true);
  ASSERT_GE(rulings.horizontal.size(), 2u);
  for (const Box& piece : rulings.horizontal) EXPECT_LE(piece.height(), rulings.thickness);
  PixPtr wiped = withoutRulings(pix.get(), rulings);
  EXPECT_EQ(greyAt(wiped.get(), 600, 211), 255);  // the rule
  EXPECT_EQ(greyAt(wiped.get(), 1090, 219), 255);
  EXPECT_EQ(greyAt(wiped.get(), 153, 220), 0);  // the letters
  EXPECT_EQ(greyAt(wiped.get(), 1003, 205), 0);
}

// Struck-out text: the rule is wiped, but not where a letter's stroke
// runs on above and below it, or the letters come apart in two. Ink on
// both sides for longer than a stroke (a chart's bars) keeps nothing.
TEST(Rulings, ARuleAcrossLettersIsWipedBetweenTheirStrokes) {
  PixPtr pix = page(800, 400);
  ink(pix.get(), {100, 200, 700, 203});
  ink(pix.get(), {300, 180, 304, 224});  // a stem the rule strikes through
  ink(pix.get(), {500, 185, 504, 200});  // a letter standing on the rule
  ink(pix.get(), {600, 190, 680, 199});  // bars above and below
  ink(pix.get(), {600, 204, 680, 214});
  Rulings rulings;
  rulings.horizontal = {{100, 200, 700, 203}};
  PixPtr wiped = withoutRulings(pix.get(), rulings);
  EXPECT_EQ(greyAt(wiped.get(), 200, 201), 255);  // the rule
  EXPECT_EQ(greyAt(wiped.get(), 502, 201), 255);  // under the standing letter
  EXPECT_EQ(greyAt(wiped.get(), 502, 190), 0);
  EXPECT_EQ(greyAt(wiped.get(), 640, 201), 255);  // between the bars
  for (int y = 180; y < 224; ++y) EXPECT_EQ(greyAt(wiped.get(), 302, y), 0) << y;  // the stem whole
}

TEST(Rulings, StemBetweenRulesOnlyCountsWhenItMeetsThem) {
  PixPtr pix = page(800, 300);
  ink(pix.get(), {100, 100, 700, 102});
  ink(pix.get(), {100, 140, 700, 142});
  ink(pix.get(), {300, 102, 302, 140});  // meets both: a short rule
  ink(pix.get(), {500, 106, 502, 136});  // stops short: a letter's stem
  Rulings rulings = findRulings(pix.get());
  ASSERT_EQ(rulings.vertical.size(), 1u);
  EXPECT_EQ(rulings.vertical[0].left, 300);
}

TEST(Rulings, DarkBandIsNoRuleAndIsTurnedLight) {
  PixPtr pix = grid();
  // A dark header row with light "letters" in it.
  ink(pix.get(), {102, 102, 700, 160});
  for (int x = 130; x < 650; x += 40)
    pixRasterop(pix.get(), x, 115, 12, 30, PIX_SET, nullptr, 0, 0);
  Rulings rulings = findRulings(pix.get());
  for (const Box& box : rulings.horizontal) EXPECT_LE(box.height(), rulings.thickness);
  for (const Box& box : rulings.vertical)
    EXPECT_TRUE(box.left == 100 || box.left == 400 || box.left == 700) << box.left;
  ASSERT_EQ(rulings.dark.size(), 1u);

  PixPtr cleaned = withoutRulings(pix.get(), rulings);
  EXPECT_GT(greyAt(cleaned.get(), 120, 150), 200);  // the band's ground: light
  EXPECT_LT(greyAt(cleaned.get(), 135, 125), 50);   // its letters: dark
}

TEST(Rulings, AMidToneBandTurnsWhiteNotGreyAndKeepsItsCorners) {
  // A chat bubble: a blue-grey (117) band with cut corners on a white page,
  // white letters in it. Merely inverted, its ground would be a grey of 138,
  // dark enough for the engine to take it all for ink.
  PixPtr pix = page(800, 300);
  const Box bubble = {100, 100, 700, 160};
  fill(pix.get(), bubble, 117);
  for (int y = 0; y < 8; ++y)  // the top left corner cut off, page-white
    for (int x = 0; x < 8 - y; ++x) pixSetPixel(pix.get(), bubble.left + x, bubble.top + y, 255);
  for (int x = 130; x < 650; x += 40)
    pixRasterop(pix.get(), x, 115, 12, 30, PIX_SET, nullptr, 0, 0);
  Rulings rulings = findRulings(pix.get());
  ASSERT_EQ(rulings.dark.size(), 1u);

  PixPtr cleaned = withoutRulings(pix.get(), rulings);
  EXPECT_GT(greyAt(cleaned.get(), 120, 150), 240);  // the ground: white
  EXPECT_LT(greyAt(cleaned.get(), 135, 125), 50);   // the letters: dark
  EXPECT_EQ(greyAt(cleaned.get(), 101, 101), 255);  // the corner: page-white
}

TEST(Rulings, ABandsAntiAliasedRimGoesWhiteWithIt) {
  // A bubble of 117 with the blend of a drawn shape's edge round it: a ring
  // of 150 on its side of the threshold, one of 200 outside. Left grey, the
  // rim reads as "|" before the first letter.
  PixPtr pix = page(800, 300);
  const Box bubble = {100, 100, 700, 160};
  fill(pix.get(), {bubble.left - 2, bubble.top - 2, bubble.right + 2, bubble.bottom + 2}, 200);
  fill(pix.get(), {bubble.left - 1, bubble.top - 1, bubble.right + 1, bubble.bottom + 1}, 150);
  fill(pix.get(), bubble, 117);
  for (int x = 130; x < 650; x += 40) fill(pix.get(), {x, 115, x + 12, 145}, 255);
  Rulings rulings = findRulings(pix.get());
  ASSERT_EQ(rulings.dark.size(), 1u);

  PixPtr cleaned = withoutRulings(pix.get(), rulings);
  for (int x : {98, 99}) EXPECT_GT(greyAt(cleaned.get(), x, 130), 250) << x;
  for (int y : {160, 161}) EXPECT_GT(greyAt(cleaned.get(), 400, y), 250) << y;
  EXPECT_GT(greyAt(cleaned.get(), 120, 150), 240);  // the ground: white
  EXPECT_LT(greyAt(cleaned.get(), 135, 125), 50);   // the letters: dark
}

// A band found dark on the page as it came is turned light only when it is
// still dark on the page handed over and its letters are lighter than it: a
// photo's shadow holds dark letters, and once the light is evened out it is
// no dark area at all. Turned, either would lose its letters.
TEST(Rulings, OnlyLightLettersOnADarkBandAreTurnedAround) {
  struct Case {
    const char* what;
    int ground, letters;
    bool turned;
  };
  const Case cases[] = {
      {"light letters on a dark band", 40, 230, true},
      {"light letters on a mid-tone band", 117, 255, true},
      {"dark letters on a shadow", 120, 20, false},
      {"dark letters on a shadow since evened out", 200, 20, false},
  };
  for (const Case& c : cases) {
    PixPtr pix = page(800, 300);
    const Box band = {100, 100, 700, 160};
    fill(pix.get(), band, c.ground);
    for (int x = 130; x < 650; x += 40) fill(pix.get(), {x, 115, x + 12, 145}, c.letters);
    Rulings rulings;
    rulings.dark.push_back(band);
    PixPtr cleaned = withoutRulings(pix.get(), rulings);
    if (c.turned) {
      EXPECT_GT(greyAt(cleaned.get(), 120, 150), 200) << c.what;
      EXPECT_LT(greyAt(cleaned.get(), 135, 125), 50) << c.what;
    } else {
      EXPECT_EQ(greyAt(cleaned.get(), 120, 150), c.ground) << c.what;
      EXPECT_EQ(greyAt(cleaned.get(), 135, 125), c.letters) << c.what;
    }
  }
}

TEST(Rulings, ErasingWhitensRulesAndLeavesTheRest) {
  PixPtr pix = grid();
  ink(pix.get(), {150, 130, 170, 160});
  Rulings rulings = findRulings(pix.get());
  PixPtr cleaned = withoutRulings(pix.get(), rulings);
  EXPECT_EQ(greyAt(cleaned.get(), 300, 101), 255);
  EXPECT_EQ(greyAt(cleaned.get(), 401, 250), 255);
  EXPECT_EQ(greyAt(cleaned.get(), 160, 145), 0);
}

// A chart under a table: a frame, a y axis, and outlined bars filled with
// cross-hatching, the lowest a sixth of the chart's height, beside the
// axis's figures. Its frame is a picture's; the table's is not.
TEST(Rulings, AChartsFrameIsAPicture) {
  PixPtr pix = grid();
  ink(pix.get(), {150, 130, 153, 160});  // a letter in the table
  const Box chart = {100, 400, 700, 760};
  for (int y : {chart.top, chart.bottom - 2}) ink(pix.get(), {chart.left, y, chart.right, y + 2});
  for (int x : {chart.left, 160, chart.right - 2}) ink(pix.get(), {x, chart.top, x + 2, chart.bottom});
  const int heights[] = {300, 180, 60};
  for (int i = 0; i < 3; ++i) {
    const Box bar = {220 + 150 * i, chart.bottom - heights[i], 280 + 150 * i, chart.bottom};
    for (int y = bar.top; y < bar.bottom; ++y)
      for (int x = bar.left; x < bar.right; ++x)
        if ((x + y) % 10 < 2 || (x - y + 1000) % 10 < 2) pixSetPixel(pix.get(), x, y, 0);
    for (int x : {bar.left, bar.right - 2}) ink(pix.get(), {x, bar.top, x + 2, bar.bottom});
    ink(pix.get(), {bar.left, bar.top, bar.right, bar.top + 2});
  }
  for (int y = 450; y < 700; y += 50) {  // the axis's figures: "7" strokes
    ink(pix.get(), {130, y, 133, y + 20});
    ink(pix.get(), {120, y, 133, y + 3});
  }
  Rulings rulings = findRulings(pix.get());
  ASSERT_EQ(rulings.pictures.size(), 1u);
  EXPECT_EQ(rulings.pictures[0].left, chart.left);
  EXPECT_EQ(rulings.pictures[0].top, chart.top);
  EXPECT_EQ(rulings.pictures[0].bottom, chart.bottom);
}

TEST(Rulings, CarriedToAScaledPage) {
  PixPtr small = grid();
  Rulings found = findRulings(small.get());
  PixPtr twice(pixScale(small.get(), 2, 2));
  Rulings carried = carryRulings(std::move(found), 800, 800, twice.get(), false);
  ASSERT_EQ(carried.vertical.size(), 3u);
  for (const Box& box : carried.vertical) {
    EXPECT_TRUE(box.left == 200 || box.left == 800 || box.left == 1400) << box.left;
    EXPECT_GE(box.height(), 400);
  }
}

TEST(Rulings, FoundAnewOnAStraightenedPage) {
  PixPtr small = grid();
  Rulings found = findRulings(small.get());
  // The grid as it stands once the page is straightened: elsewhere, and its
  // rules greyed by the turn (grey 180, which is paper to a page's first
  // look for rules).
  PixPtr straight = page(800, 800);
  auto grey = [&](const Box& box) {
    pixRasterop(straight.get(), box.left, box.top, box.width(), box.height(), PIX_CLR,
                nullptr, 0, 0);
    PixPtr patch(pixCreate(box.width(), box.height(), 8));
    pixSetAllArbitrary(patch.get(), 180);
    pixRasterop(straight.get(), box.left, box.top, box.width(), box.height(), PIX_SRC,
                patch.get(), 0, 0);
  };
  for (int y : {100, 200, 300}) grey({160, y, 760, y + 2});
  for (int x : {160, 460, 760}) grey({x, 100, x + 2, 302});
  // And a solid stretch the size of a shaded row: on an enlarged page, two
  // letters' thick strokes side by side look so. Not looked for again.
  ink(straight.get(), {200, 500, 420, 530});
  EXPECT_TRUE(findRulings(straight.get()).vertical.empty());
  // Grey lines on a page that showed no rules before it was turned are a
  // photo's shadows and edges, not rules.
  EXPECT_TRUE(carryRulings(Rulings{}, 800, 800, straight.get(), true).vertical.empty());
  Rulings carried = carryRulings(std::move(found), 800, 800, straight.get(), true);
  ASSERT_EQ(carried.vertical.size(), 3u);
  EXPECT_EQ(carried.vertical[0].left, 160);
  EXPECT_EQ(carried.horizontal.size(), 3u);
  EXPECT_TRUE(carried.dark.empty());
}

// A photo's paper can be greyer than a turned hairline on white: the rules
// are then looked for below the paper's own grey, or the whole sheet is ink.
TEST(Rulings, FoundAnewOnAStraightenedPhotoOfGreyPaper) {
  Rulings found = findRulings(grid().get());
  PixPtr straight = page(800, 800);
  fill(straight.get(), {0, 0, 800, 800}, 188);
  for (int y : {110, 210, 310}) fill(straight.get(), {150, y, 750, y + 3}, 60);
  for (int x : {150, 450, 750}) fill(straight.get(), {x, 110, x + 3, 313}, 60);
  Rulings carried = carryRulings(std::move(found), 800, 800, straight.get(), true);
  EXPECT_EQ(carried.horizontal.size(), 3u);
  EXPECT_EQ(carried.vertical.size(), 3u);
}

TEST(PaneDividers, OnlyLongFaintLinesOnAScreensGroundAreDrawn) {
  struct Case {
    const char* what;
    int ground, line, width, top, bottom;
    bool drawn;
    int grain = 0;  // how far the ground's pixels stray from it, up and down
  };
  const Case cases[] = {
      {"a faint divider down the page", 255, 221, 2, 0, 600, true},
      {"a dark theme's hairline, inverted", 224, 204, 2, 0, 600, true},
      {"as light a photo's paper, grained", 224, 204, 2, 0, 600, false, 6},
      {"one down two thirds of it", 245, 225, 1, 100, 500, true},
      {"a hairline ten levels down, a side bar's border", 251, 241, 2, 50, 600, true},
      {"a short one: a box's side", 255, 221, 2, 100, 250, false},
      {"a dark line: a rule", 255, 90, 2, 0, 600, false},
      {"on a photo's paper", 200, 185, 2, 0, 600, false},
      {"a band, no line", 255, 221, 14, 0, 600, false},
  };
  for (const Case& c : cases) {
    PixPtr pix = page(800, 600);
    fill(pix.get(), {0, 0, 800, 600}, c.ground);
    for (int y = 0; c.grain > 0 && y < 600; ++y)
      for (int x = 0; x < 800; ++x)
        pixSetPixel(pix.get(), x, y, l_uint32(c.ground + ((x * 7 + y * 13) % 3 - 1) * c.grain));
    fill(pix.get(), {400, c.top, 400 + c.width, c.bottom}, c.line);
    // Text on both sides, up to the line but not across it.
    for (int y = 20; y < 580; y += 40) {
      fill(pix.get(), {300, y, 390, y + 12}, 30);
      fill(pix.get(), {420, y, 500, y + 12}, 30);
    }
    EXPECT_EQ(drawPaneDividers(pix.get()).lines.size(), c.drawn ? 1u : 0u) << c.what;
    EXPECT_EQ(greyAt(pix.get(), 400, (c.top + c.bottom) / 2 + 6), c.drawn ? 0 : c.line) << c.what;
    EXPECT_EQ(greyAt(pix.get(), 360, 25), 30) << c.what;  // the text stays
  }
}

TEST(PaneDividers, ADividerBrokenWhereRowsCrossItIsDrawnInPieces) {
  // A selected row's highlight and a band between two panes cross it; a
  // short piece between them (a tenth of the page or less) is left out.
  PixPtr pix = page(800, 600);
  fill(pix.get(), {0, 0, 800, 600}, 255);
  fill(pix.get(), {400, 0, 402, 600}, 221);
  fill(pix.get(), {0, 60, 800, 80}, 200);
  fill(pix.get(), {0, 420, 800, 440}, 190);
  fill(pix.get(), {0, 480, 800, 500}, 190);
  const PaneDividers found = drawPaneDividers(pix.get());
  ASSERT_EQ(found.lines.size(), 3u);
  const std::pair<int, int> pieces[] = {{0, 60}, {80, 420}, {500, 600}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(found.lines[i].top, pieces[i].first) << i;
    EXPECT_EQ(found.lines[i].bottom, pieces[i].second) << i;
    EXPECT_EQ(greyAt(pix.get(), 400, (pieces[i].first + pieces[i].second) / 2), 0) << i;
  }
  EXPECT_EQ(greyAt(pix.get(), 400, 460), 221) << "the short piece";
}

TEST(PaneDividers, TheEdgeWherePanesOfTwoShadesMeetIsDrawnApart) {
  struct Case {
    const char* what;
    int left, right, top, bottom;
    bool gradient;  // the left pane's ground shades off towards the edge
    bool drawn;
  };
  const Case cases[] = {
      {"a light theme's side bar beside white", 243, 255, 0, 600, false, true},
      {"a dark theme's, inverted", 218, 225, 100, 500, false, true},
      {"the grounds a level apart", 252, 255, 0, 600, false, false},
      {"a box's side", 243, 255, 100, 250, false, false},
      {"a photo's paper and its shadow", 190, 210, 0, 600, false, false},
      {"light falling off, no edge", 243, 255, 0, 600, true, false},
  };
  for (const Case& c : cases) {
    PixPtr pix = page(800, 600);
    fill(pix.get(), {0, 0, 800, 600}, c.right);
    fill(pix.get(), {0, c.top, 400, c.bottom}, c.left);
    if (c.gradient)
      for (int x = 0; x < 400; ++x)
        fill(pix.get(), {x, c.top, x + 1, c.bottom}, c.left + (c.right - c.left) * x / 400);
    // Text on both sides, up to the edge but not across it.
    for (int y = 20; y < 580; y += 40) {
      fill(pix.get(), {300, y, 390, y + 12}, 30);
      fill(pix.get(), {420, y, 500, y + 12}, 30);
    }
    const PaneDividers found = drawPaneDividers(pix.get());
    EXPECT_TRUE(found.lines.empty()) << c.what;
    ASSERT_EQ(found.edges.size(), c.drawn ? 1u : 0u) << c.what;
    int drawn = 0;
    for (int x = 390; x < 410; ++x) drawn += greyAt(pix.get(), x, 300) == 0;
    EXPECT_EQ(drawn, c.drawn ? 1 : 0) << c.what;
    if (c.drawn) {
      EXPECT_EQ(found.edges[0].width(), 1) << c.what;
      EXPECT_NEAR(found.edges[0].left, 400, 1) << c.what;
      EXPECT_EQ(found.edges[0].top, c.top) << c.what;
      EXPECT_EQ(found.edges[0].bottom, c.bottom) << c.what;
    }
    EXPECT_EQ(greyAt(pix.get(), 360, 25), 30) << c.what;  // the text stays
  }
}

TEST(PaneDividers, ADarkSideBarsEdgeIsALine) {
  struct Case {
    const char* what;
    int ground, panel, top, bottom;
    bool found;
  };
  const Case cases[] = {
      {"an app's dark side bar down the page", 246, 40, 0, 600, true},
      {"a grey one down two thirds of it", 255, 100, 100, 500, true},
      {"a dark picture, a box's height", 246, 40, 100, 250, false},
      {"a mid-grey panel", 246, 150, 0, 600, false},
      {"on a photo's paper", 200, 40, 0, 600, false},
  };
  for (const Case& c : cases) {
    PixPtr pix = page(800, 600);
    fill(pix.get(), {0, 0, 800, 600}, c.ground);
    fill(pix.get(), {0, c.top, 200, c.bottom}, c.panel);
    // Light items on the bar, dark text beside it, neither at its edge.
    for (int y = 20; y < 580; y += 40) {
      fill(pix.get(), {20, y, 150, y + 12}, 230);
      fill(pix.get(), {240, y, 500, y + 12}, 30);
    }
    const PaneDividers found = drawPaneDividers(pix.get());
    EXPECT_TRUE(found.edges.empty()) << c.what;
    ASSERT_EQ(found.lines.size(), c.found ? 1u : 0u) << c.what;
    if (c.found) {
      EXPECT_NEAR(found.lines[0].left, 200, 1) << c.what;
      EXPECT_EQ(found.lines[0].top, c.top) << c.what;
      EXPECT_EQ(found.lines[0].bottom, c.bottom) << c.what;
    }
    EXPECT_EQ(greyAt(pix.get(), 30, 25), 230) << c.what;  // the items stay
    EXPECT_EQ(greyAt(pix.get(), 250, 25), 30) << c.what;
  }
}

// A line `thick` pixels thick from (x, top) to (x + lean, bottom).
void slantedLine(Pix* pix, int x, int top, int bottom, int lean, int thick) {
  for (int y = top; y < bottom; ++y) {
    const int at = x + lean * (y - top) / (bottom - top);
    ink(pix, {at, y, at + thick, y + 1});
  }
}

TEST(SlantedColumnRules, OnlyALoneLongThinLeaningLineIsWiped) {
  struct Case {
    const char* what;
    int x, top, bottom, lean, thick;
    bool crossed;  // a grid's rule runs across it
    bool wiped;
  };
  const Case cases[] = {
      {"a column rule leaning 8 pixels down the page", 405, 40, 560, 8, 2, false, true},
      {"one leaning the other way", 405, 40, 560, -12, 2, false, true},
      {"a rule of a grid photographed askew", 405, 40, 560, 8, 2, true, false},
      {"a short one: a box's side", 405, 200, 320, 4, 2, false, false},
      {"one leaning too far: a drawing's stroke", 405, 40, 560, 90, 2, false, false},
      {"a shadow along a page's edge, wider than a rule", 405, 40, 560, 8, 14, false, false},
      {"a photo's edge at the side of the page", 0, 40, 560, 4, 2, false, false},
  };
  for (const Case& c : cases) {
    PixPtr pix = page(800, 600);
    // Two columns of "words" either side, clear of the line.
    for (int y = 50; y < 550; y += 40) {
      ink(pix.get(), {250, y, 380, y + 14});
      ink(pix.get(), {440, y, 580, y + 14});
    }
    slantedLine(pix.get(), c.x, c.top, c.bottom, c.lean, c.thick);
    if (c.crossed) ink(pix.get(), {200, 300, 640, 302});
    EXPECT_EQ(wipeSlantedColumnRules(pix.get()), c.wiped ? 1 : 0) << c.what;
    const int middle = (c.top + c.bottom) / 2;
    const int at = c.x + c.lean * (middle - c.top) / (c.bottom - c.top);
    EXPECT_EQ(greyAt(pix.get(), at, middle) == 255, c.wiped) << c.what;
    EXPECT_EQ(greyAt(pix.get(), 300, 55), 0) << c.what;  // the words stay
    EXPECT_EQ(greyAt(pix.get(), 500, 55), 0) << c.what;
  }
}

}  // namespace
}  // namespace folioscan
