#include "recognition/page_prep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

namespace folioscan {
namespace {

TEST(ScaleForTextHeight, BringsTextIntoTheEnginesRange) {
  struct Case {
    const char* name;
    double height;
    double low, high;  // the factor must lie in [low, high]
    bool flatGround = false;
  };
  const Case cases[] = {
      {"300-dpi print left alone", 24, 1, 1},
      {"200-dpi print left alone", 13, 1, 1},
      {"large print left alone", 40, 1, 1},
      {"screen text scaled up", 7, 2.5, 3.5},
      {"a small photo's print scaled up", 10, 1.8, 2.2},
      {"print of 12 left alone", 12, 1, 1},
      {"small screen text on flat ground scaled up", 10, 1.8, 2.2, true},
      {"200-dpi print on flat ground left alone", 13, 1, 1, true},
      {"tiny text scaled up no more than 4 times", 3, 4, 4},
      {"phone photo text scaled down", 90, 0.25, 0.4},
      {"poster text scaled down no more than 4 times", 400, 0.25, 0.25},
      {"no measure, no scale", 0, 1, 1},
  };
  for (const Case& c : cases) {
    const double scale = scaleForTextHeight(c.height, c.flatGround);
    EXPECT_GE(scale, c.low) << c.name;
    EXPECT_LE(scale, c.high) << c.name;
  }
}

TEST(PageIsDark, OnlyWhenNearlyEveryTileIsDark) {
  struct Case {
    const char* name;
    std::vector<int> tiles;
    bool want;
  };
  std::vector<int> darkWithLightFooter(100, 30);
  for (int i = 90; i < 100; ++i) darkWithLightFooter[i] = 240;
  const Case cases[] = {
      {"dark mode", std::vector<int>(100, 30), true},
      {"light page", std::vector<int>(100, 235), false},
      {"dark slide with a light footer strip", darkWithLightFooter, false},
      {"nothing measured", {}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(pageIsDark(c.tiles), c.want) << c.name;
}

TEST(DimGreySpan, OnlyAPhotosGreysSpanningFewLevelsShortOfWhite) {
  // A histogram of so many pixels at each grey.
  auto histogram = [](std::vector<std::pair<int, double>> greys) {
    std::vector<double> counts(256, 0);
    for (const auto& [grey, count] : greys) counts[grey] += count;
    return counts;
  };
  std::vector<std::pair<int, double>> grain;
  for (int grey = 180; grey <= 200; ++grey) grain.push_back({grey, 500});
  struct Case {
    const char* name;
    std::vector<double> histogram;
    std::optional<std::pair<int, int>> want;
  };
  const Case cases[] = {
      {"faded print on grey paper", histogram({{200, 9000}, {120, 1000}}), {{120, 200}}},
      {"a few specks beyond, one in two thousand at each end",
       histogram({{0, 5}, {120, 990}, {200, 9000}, {255, 5}}), {{120, 200}}},
      {"a photo in good light", histogram({{240, 9000}, {20, 1000}}), std::nullopt},
      {"a blank sheet's grain", histogram(grain), std::nullopt},
      {"white print on a screen's blue", histogram({{130, 9000}, {255, 1000}}), std::nullopt},
      {"nothing counted", std::vector<double>(256, 0), std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<GreySpan> span = dimGreySpan(c.histogram);
    ASSERT_EQ(span.has_value(), c.want.has_value()) << c.name;
    if (span) {
      EXPECT_EQ(span->darkest, c.want->first) << c.name;
      EXPECT_EQ(span->brightest, c.want->second) << c.name;
    }
  }
}

TEST(LightIsUneven, SmoothShadowsYesPanelsNo) {
  const int columns = 20, rows = 20;
  std::vector<int> even(columns * rows, 230), shadow, panel, slight, banner, photo;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x) {
      shadow.push_back(80 + x * 8);        // dark left, light right
      slight.push_back(220 + x / 2);       // a little light falloff
      panel.push_back(y < 8 && x % 3 ? 60 : 235);  // banner with text in it
      banner.push_back(y < 3 ? 50 : 255);  // a slide's title bar, one sharp edge
      photo.push_back(x < 3 ? 40 : 100 + x * 8);  // a shaded page on a dark table
    }
  struct Case {
    const char* name;
    const std::vector<int>& tiles;
    bool want;
  };
  const Case cases[] = {
      {"even light", even, false},
      {"shadow across the page", shadow, true},
      {"slight falloff", slight, false},
      {"dark banner with light text", panel, false},
      {"title bar of one colour", banner, false},
      {"shaded page beside a dark table", photo, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(lightIsUneven(c.tiles, columns), c.want) << c.name;
}

TEST(GroundMeetsThreshold, TextOnPaperTheThresholdWouldTakeForInk) {
  // 100 tiles; each the brightest (paper) and darkest pixel it holds.
  struct Case {
    const char* name;
    int paperOfMost, paperOfSome, darkest;
    int some;  // how many tiles have the second paper
    bool want;
  };
  const int level = 140;
  const Case cases[] = {
      {"clean page", 245, 245, 30, 0, false},
      {"corners darker than the threshold", 240, 130, 30, 10, true},
      {"corners just above it", 240, 148, 30, 10, true},
      {"corners well above it", 240, 180, 30, 10, false},
      {"one tile in a hundred", 240, 130, 30, 1, false},
      // Light text on a dark bar: its brightest pixels are the letters.
      {"title bar", 240, 250, 40, 10, false},
      // A dark table around the page holds no text: it is no paper lost.
      {"flat dark border", 240, 50, 40, 30, false},
  };
  for (const Case& c : cases) {
    std::vector<int> ground(100, c.paperOfMost), darkest(100, c.darkest);
    std::fill(ground.begin(), ground.begin() + c.some, c.paperOfSome);
    EXPECT_EQ(groundMeetsThreshold(ground, darkest, level), c.want) << c.name;
  }
}

TEST(UprightTurn, ActsOnlyOnAConfidentGuess) {
  struct Case {
    const char* name;
    std::optional<OrientationGuess> guess;
    int want;
  };
  const Case cases[] = {
      {"no guess", std::nullopt, 0},
      {"upright", OrientationGuess{0, 20}, 0},
      {"upside down", OrientationGuess{180, 9}, 180},
      {"turned a quarter clockwise", OrientationGuess{90, 9}, 270},
      {"turned a quarter counter-clockwise", OrientationGuess{270, 9}, 90},
      {"unsure", OrientationGuess{180, 0.5f}, 0},
      {"nonsense angle", OrientationGuess{45, 30}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(uprightTurn(c.guess), c.want) << c.name;
}

// A white page with `count` black letter-like blocks `height` pixels tall.
PixPtr pageOfBlocks(int height, int count) {
  PixPtr page(pixCreate(1200, 900, 8));
  pixSetAllArbitrary(page.get(), 255);
  const int width = height * 2 / 3 + 1;
  for (int i = 0; i < count; ++i) {
    const int x = 20 + (i % 30) * (width + height / 2 + 2);
    const int y = 20 + (i / 30) * height * 2;
    pixRasterop(page.get(), x, y, width, height, PIX_CLR, nullptr, 0, 0);
  }
  return page;
}

TEST(TextHeight, MeasuresLettersNotRulesOrSpecks) {
  PixPtr letters = pageOfBlocks(12, 90);
  std::optional<double> height = textHeight(letters.get());
  ASSERT_TRUE(height);
  EXPECT_EQ(*height, 12);

  // A long rule and a speck do not move the median.
  pixRasterop(letters.get(), 10, 850, 1100, 12, PIX_CLR, nullptr, 0, 0);
  pixRasterop(letters.get(), 10, 880, 2, 2, PIX_CLR, nullptr, 0, 0);
  EXPECT_EQ(textHeight(letters.get()), 12);

  PixPtr blank = pageOfBlocks(12, 3);
  EXPECT_FALSE(textHeight(blank.get())) << "three blobs are no text";
}

TEST(TextHeight, DottedLinesAreNoLetters) {
  // A few lines of text over a form's dotted fields, whose dots outnumber
  // the letters: the dots would make the text look a third its size.
  PixPtr page(pixCreate(1200, 900, 8));
  pixSetAllArbitrary(page.get(), 255);
  for (int line = 0; line < 3; ++line)
    for (int i = 0; i < 20; ++i)
      pixRasterop(page.get(), 20 + i * 12, 20 + line * 30, 10, 14, PIX_CLR, nullptr, 0, 0);
  for (int line = 0; line < 6; ++line)
    for (int x = 20; x < 1100; x += 12)
      pixRasterop(page.get(), x, 400 + line * 40, 4, 4, PIX_CLR, nullptr, 0, 0);
  EXPECT_EQ(textHeight(page.get()), 14);
}

// A desk's grain: every pixel a grey from `lowest` to `lowest + levels - 1`,
// drawn at random.
PixPtr grain(int width, int height, int lowest, int levels, unsigned seed) {
  PixPtr desk(pixCreate(width, height, 8));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      seed = seed * 1103515245u + 12345u;
      pixSetPixel(desk.get(), x, y, lowest + (seed >> 16) % levels);
    }
  return desk;
}

TEST(TextHeight, NoneOnAGrainWithoutText) {
  // A blank stretch of desk: grey 55 to 70 in specks, which one threshold
  // splits into blobs of every small size.
  PixPtr desk = grain(400, 400, 55, 16, 7);
  EXPECT_FALSE(textHeight(desk.get()));
}

TEST(TextHeight, LettersStandOutFromMoreSpecksOfGrain) {
  // Rows of blocks of the given heights, a 1200 by 900 page, and below
  // them specks (3 to 6 pixels, the smaller the more) on a grid, as a
  // photo's grain lifted by evening out the light leaves them.
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> letters;  // height, how many
    int specks;
    double want;
  };
  const Case cases[] = {
      {"letters outnumbered by grain", {{14, 90}}, 1392, 14},
      {"small screen text, capitals apart from the x-height", {{7, 200}, {11, 60}}, 0, 7},
      {"tiny print and its dots", {{4, 200}, {3, 40}}, 0, 4},
  };
  for (const Case& c : cases) {
    PixPtr page(pixCreate(1200, 900, 8));
    pixSetAllArbitrary(page.get(), 255);
    int i = 0;
    for (auto [height, count] : c.letters)
      for (int k = 0; k < count; ++k, ++i) {
        const int width = height * 2 / 3 + 1;
        pixRasterop(page.get(), 20 + (i % 40) * 28, 20 + (i / 40) * 30, width, height, PIX_CLR,
                    nullptr, 0, 0);
      }
    unsigned seed = 5;
    for (int k = 0; k < c.specks; ++k) {
      seed = seed * 1103515245u + 12345u;
      const int r = (seed >> 16) % 10;
      const int size = r < 5 ? 3 : r < 8 ? 4 : r < 9 ? 5 : 6;
      pixRasterop(page.get(), 20 + (k % 58) * 20, 400 + (k / 58) * 20, size, size, PIX_CLR,
                  nullptr, 0, 0);
    }
    EXPECT_EQ(textHeight(page.get()), c.want) << c.name;
  }
}

// `page` blurred by a Gaussian of `sigma`, reaching `half` pixels each way.
PixPtr blurred(Pix* page, int half, float sigma) {
  L_KERNEL* kernel = makeGaussianKernel(half, half, sigma, 1.0f);
  PixPtr out(kernel ? pixConvolve(page, kernel, 8, 1) : nullptr);
  kernelDestroy(&kernel);
  return out;
}

TEST(EdgeSteepness, TellsASoftenedPageFromACrispOne) {
  PixPtr crisp = pageOfBlocks(12, 90);
  PixPtr softened = blurred(crisp.get(), 2, 0.7f);
  ASSERT_TRUE(softened);
  PixPtr blank(pixCreate(400, 300, 8));
  pixSetAllArbitrary(blank.get(), 255);
  // Softened twice as much, as a large screenshot shrunk and blown up.
  PixPtr softer = blurred(crisp.get(), 4, 1.4f);
  ASSERT_TRUE(softer);
  EXPECT_GE(edgeSteepness(crisp.get()), 0.9);
  EXPECT_LE(edgeSteepness(softened.get()), 0.7);
  EXPECT_GT(edgeSteepness(softened.get()), 0.4);
  EXPECT_LE(edgeSteepness(softer.get()), 0.4);
  EXPECT_EQ(edgeSteepness(blank.get()), 1) << "no edges to say";
}

TEST(TextHeight, OnFlatGroundSpecksAreLetters) {
  // A screenshot softened by rescaling: its small print broken by the
  // threshold into fragments 3 to 6 pixels tall (more of the smaller),
  // beside a heading's letters, whole, 16 tall. On a photo the fragments
  // would be grain and the heading the letters; a screen has no grain.
  PixPtr page(pixCreate(1200, 900, 8));
  pixSetAllArbitrary(page.get(), 255);
  for (int i = 0; i < 60; ++i)
    pixRasterop(page.get(), 20 + (i % 40) * 28, 20 + (i / 40) * 30, 11, 16, PIX_CLR, nullptr, 0, 0);
  unsigned seed = 5;
  for (int k = 0; k < 600; ++k) {
    seed = seed * 1103515245u + 12345u;
    const int r = (seed >> 16) % 10;
    const int size = r < 3 ? 3 : r < 6 ? 4 : r < 8 ? 5 : 6;
    pixRasterop(page.get(), 20 + (k % 58) * 20, 400 + (k / 58) * 20, size, size, PIX_CLR,
                nullptr, 0, 0);
  }
  EXPECT_EQ(textHeight(page.get()), 16);
  EXPECT_EQ(textHeight(page.get(), true), 4);
}

TEST(TextHeight, MeasuresLightLettersOnAMostlyDarkPage) {
  // A dark-mode screen: white letters on black over most of the page, a
  // light panel over the rest.
  PixPtr page = pageOfBlocks(12, 90);
  pixInvert(page.get(), page.get());
  pixRasterop(page.get(), 0, 600, 1200, 300, PIX_SET, nullptr, 0, 0);
  EXPECT_EQ(textHeight(page.get()), 12);
}

// Blocks of `letters` grey laid, like pageOfBlocks's, on a ground of
// blotches from 50 to 130 (a picture's light and shade).
PixPtr blocksOnAPicture(int letters) {
  PixPtr page = pageOfBlocks(12, 90);
  for (int y = 0; y < 900; ++y)
    for (int x = 0; x < 1200; ++x) {
      l_uint32 value = 0;
      pixGetPixel(page.get(), x, y, &value);
      const double blotch = std::sin(x / 23.0) * std::cos(y / 31.0);
      pixSetPixel(page.get(), x, y, value == 0 ? letters : l_uint32(90 + 40 * blotch));
    }
  return page;
}

TEST(LightLettersLifted, WhitePrintOnAPictureComesOutDarkOnWhite) {
  PixPtr caption = blocksOnAPicture(250);
  PixPtr lifted = lightLettersLifted(caption.get());
  ASSERT_TRUE(lifted);
  l_uint32 letter = 0, ground = 0, between = 0;
  pixGetPixel(lifted.get(), 25, 25, &letter);   // inside the first block
  pixGetPixel(lifted.get(), 600, 700, &ground);  // below the blocks
  pixGetPixel(lifted.get(), 30, 40, &between);   // between two lines
  // What is left of the picture is a light grey, far from the letters.
  EXPECT_LT(letter, 100u);
  EXPECT_GT(ground, 180u);
  EXPECT_GT(between, 180u);

  struct Case {
    const char* name;
    PixPtr page;
  };
  Case leftAlone[] = {
      {"dark print on paper", pageOfBlocks(12, 90)},
      {"dark print on a picture", blocksOnAPicture(0)},
      {"white print beside a panel of paper with dark print", blocksOnAPicture(250)},
  };
  // The panel's dark letters would go with its paper.
  Pix* panel = leftAlone[2].page.get();
  pixRasterop(panel, 700, 500, 400, 300, PIX_SET, nullptr, 0, 0);
  for (int i = 0; i < 10; ++i)
    pixRasterop(panel, 720 + 30 * i, 520, 9, 12, PIX_CLR, nullptr, 0, 0);
  for (Case& c : leftAlone) EXPECT_FALSE(lightLettersLifted(c.page.get())) << c.name;
}

TEST(TextHeight, MeasuresDarkLettersOnAPageSmallerThanItsDesk) {
  // A photographed page, its dark desk two thirds of the photo: the letters
  // (rings, like an "o") are dark, and their holes are no letters.
  PixPtr photo(pixCreate(1200, 900, 8));
  pixRasterop(photo.get(), 300, 250, 600, 400, PIX_SET, nullptr, 0, 0);
  for (int i = 0; i < 60; ++i) {
    const int x = 320 + (i % 20) * 28, y = 280 + (i / 20) * 40;
    pixRasterop(photo.get(), x, y, 14, 16, PIX_CLR, nullptr, 0, 0);
    pixRasterop(photo.get(), x + 4, y + 4, 6, 8, PIX_SET, nullptr, 0, 0);
  }
  EXPECT_EQ(textHeight(photo.get()), 16);
}

// A photo 1200 by 900 of a desk in grain from 30 to 60, and on it, inside
// `sheet`, paper (225) with rows of dark letters.
PixPtr sheetOnADesk(const Box& sheet) {
  PixPtr photo = grain(1200, 900, 30, 31, 11);
  BOX* paper = boxCreate(sheet.left, sheet.top, sheet.width(), sheet.height());
  pixSetInRectArbitrary(photo.get(), paper, 225);
  boxDestroy(&paper);
  for (int y = sheet.top + 40; y + 16 < sheet.bottom - 40; y += 36)
    for (int x = sheet.left + 40; x + 12 < sheet.right - 40; x += 20)
      pixRasterop(photo.get(), x, y, 12, 16, PIX_CLR, nullptr, 0, 0);
  return photo;
}

// Whether each point of `points` is on `desk` as expected.
void expectDeskAt(Pix* desk, std::initializer_list<std::tuple<int, int, bool>> points) {
  l_uint32 bit = 0;
  for (auto [x, y, onDesk] : points) {
    pixGetPixel(desk, x, y, &bit);
    EXPECT_EQ(bit == 1, onDesk) << x << "," << y;
  }
}

TEST(DeskAround, OnlyASheetWhollyOnATextlessDesk) {
  const Box sheet = {300, 200, 900, 700};
  PixPtr photo = sheetOnADesk(sheet);
  PixPtr desk = deskAround(photo.get());
  ASSERT_TRUE(desk);
  ASSERT_EQ(pixGetWidth(desk.get()), 1200);
  ASSERT_EQ(pixGetHeight(desk.get()), 900);
  expectDeskAt(desk.get(), {{100, 100, true}, {1100, 800, true}, {296, 450, true},
                            {600, 450, false}, {310, 210, false}, {340, 240, false}});

  // A ruled sheet's rule, dark in a shadow, runs from edge to edge: the
  // strip below it is still the sheet, not light beside it.
  PixPtr ruled = sheetOnADesk(sheet);
  pixRasterop(ruled.get(), 300, 640, 600, 4, PIX_CLR, nullptr, 0, 0);
  EXPECT_TRUE(deskAround(ruled.get()));

  struct Case {
    const char* name;
    PixPtr photo;
  };
  Case noDesk[] = {
      {"a sheet running off the photo", sheetOnADesk({300, 200, 1200, 700})},
      {"a sheet too small among the rest", sheetOnADesk({500, 350, 800, 600})},
      {"a sheet filling nearly the whole photo", sheetOnADesk({20, 20, 1180, 880})},
      {"print in a shadow beside the sheet", sheetOnADesk(sheet)},
      {"a card beside the sheet", sheetOnADesk(sheet)},
  };
  // The page's own shaded part: dark letters on a grey no lighter than the
  // desk's brightest grain twice over.
  BOX* shade = boxCreate(40, 100, 220, 700);
  pixSetInRectArbitrary(noDesk[3].photo.get(), shade, 110);
  boxDestroy(&shade);
  for (int y = 120; y < 780; y += 36)
    for (int x = 60; x < 240; x += 20)
      pixRasterop(noDesk[3].photo.get(), x, y, 12, 16, PIX_CLR, nullptr, 0, 0);
  pixRasterop(noDesk[4].photo.get(), 980, 300, 160, 160, PIX_SET, nullptr, 0, 0);
  for (Case& c : noDesk) EXPECT_FALSE(deskAround(c.photo.get())) << c.name;
}

TEST(DeskAround, PaperInAShadowIsTheSheetsStill) {
  // A shadow falls across the sheet's right part: its paper darkens by
  // degrees from 225 to 95, under the threshold between desk and paper,
  // while its letters stay as dark as the rest.
  const Box sheet = {300, 200, 900, 700};
  PixPtr photo = sheetOnADesk(sheet);
  for (int y = sheet.top; y < sheet.bottom; ++y)
    for (int x = 600; x < sheet.right; ++x) {
      l_uint32 grey = 0;
      pixGetPixel(photo.get(), x, y, &grey);
      if (grey == 225) pixSetPixel(photo.get(), x, y, 225 - (x - 600) * 130 / 300);
    }
  bool shaded = false;
  PixPtr desk = deskAround(photo.get(), &shaded);
  ASSERT_TRUE(desk);
  EXPECT_TRUE(shaded);
  expectDeskAt(desk.get(), {{100, 100, true}, {1100, 450, true}, {920, 450, true},
                            {450, 450, false}, {860, 450, false}, {880, 250, false}});
  // In even light nothing is taken in beyond the threshold's sheet.
  PixPtr lit = sheetOnADesk(sheet);
  ASSERT_TRUE(deskAround(lit.get(), &shaded));
  EXPECT_FALSE(shaded);
}

TEST(PreparePage, TheDeskAroundASheetBecomesPaperUnderEvenLightToo) {
  // Left dark beside the sheet, the desk drew the engine's layout to take
  // the text along the sheet's edge for part of a picture.
  PixPtr photo = sheetOnADesk({300, 200, 900, 700});
  PixPtr prepared = preparePage(photo.get());
  ASSERT_TRUE(prepared);
  ASSERT_EQ(pixGetWidth(prepared.get()), 1200);
  for (auto [x, y] : {std::pair{100, 100}, {1100, 800}, {950, 450}})
    EXPECT_GE(greyAt(prepared.get(), x, y), 200) << x << "," << y;
  EXPECT_LT(greyAt(prepared.get(), 346, 248), 60);  // a letter on the sheet
  EXPECT_GE(greyAt(prepared.get(), 600, 230), 200);  // the sheet's margin
}

TEST(PreparePage, LeavesACleanPageAtItsSizeAndStatesAResolution) {
  PixPtr letters = pageOfBlocks(24, 90);
  PixPtr prepared = preparePage(letters.get());
  ASSERT_TRUE(prepared);
  EXPECT_EQ(pixGetWidth(prepared.get()), 1200);
  EXPECT_EQ(pixGetHeight(prepared.get()), 900);
  EXPECT_GT(pixGetXRes(prepared.get()), 0);

  PixPtr small = pageOfBlocks(6, 90);
  PixPtr enlarged = preparePage(small.get());
  EXPECT_GT(pixGetWidth(enlarged.get()), 2 * 1200);

  // Letters a little larger are enlarged too, on a screen's flat ground
  // and on a photo's grain; larger ones on grain are left as they are.
  PixPtr screen = pageOfBlocks(10, 90);
  EXPECT_GT(pixGetWidth(preparePage(screen.get()).get()), 1.5 * 1200);
  for (const auto& [height, enlarged] : {std::pair{10, true}, std::pair{14, false}}) {
    PixPtr photo = grain(1200, 900, 225, 24, 7);
    for (int i = 0; i < 90; ++i)
      pixRasterop(photo.get(), 20 + (i % 30) * 20, 20 + (i / 30) * 30, height * 2 / 3 + 1, height,
                  PIX_CLR, nullptr, 0, 0);
    const int width = pixGetWidth(preparePage(photo.get()).get());
    if (enlarged)
      EXPECT_GT(width, 1.5 * 1200) << height;
    else
      EXPECT_EQ(width, 1200) << height;
  }

  // A large photo of small print (a page taken from afar, the desk around
  // it) is enlarged only up to twelve megapixels: three times over it
  // would be the engine's work for minutes.
  PixPtr far(pixCreate(2400, 1800, 8));
  pixSetAllArbitrary(far.get(), 255);
  for (int i = 0; i < 400; ++i)
    pixRasterop(far.get(), 40 + (i % 40) * 12, 40 + (i / 40) * 14, 5, 6, PIX_CLR, nullptr, 0, 0);
  PixPtr capped = preparePage(far.get());
  const double pixels = double(pixGetWidth(capped.get())) * pixGetHeight(capped.get());
  EXPECT_GT(pixels, 2400.0 * 1800 * 2);
  EXPECT_LE(pixels, 12.1e6);
}

TEST(PreparePage, StraightensATiltButNotAHairsBreadth) {
  struct Case {
    const char* name;
    float degrees;
    bool turned;
  };
  const Case cases[] = {
      {"photo tilted by three degrees", 3.0f, true},
      // Within what Leptonica measures on straight pages: turning it back
      // would only soften the letters.
      {"a fifth of a degree", 0.2f, false},
  };
  for (const Case& c : cases) {
    PixPtr letters = pageOfBlocks(24, 300);
    PixPtr tilted(pixRotate(letters.get(), c.degrees * 3.14159265f / 180, L_ROTATE_AREA_MAP,
                            L_BRING_IN_WHITE, 0, 0));
    ASSERT_TRUE(tilted) << c.name;
    bool straightened = !c.turned;
    PixPtr prepared = preparePage(tilted.get(), &straightened);
    ASSERT_TRUE(prepared) << c.name;
    l_int32 same = 0;
    pixEqual(prepared.get(), tilted.get(), &same);
    EXPECT_EQ(same == 0, c.turned) << c.name;
    EXPECT_EQ(straightened, c.turned) << c.name;
  }
}

TEST(PreparePage, StraightensAFadedSlipHeldAskewOnADesk) {
  // A till slip's grey print (140) on grey paper (205), held 9 degrees
  // askew on a dark desk. Once the desk is made paper, its print is lighter
  // than where Leptonica cuts ink from paper, and the slip was left tilted:
  // the engine read it as junk.
  PixPtr photo = grain(1200, 900, 30, 31, 11);
  BOX* paper = boxCreate(420, 80, 360, 740);
  pixSetInRectArbitrary(photo.get(), paper, 205);
  boxDestroy(&paper);
  for (int y = 120; y < 780; y += 30)
    for (int x = 450; x + 10 < 750; x += 14) {
      if ((x / 14) % 6 == 5) continue;  // a word space
      BOX* letter = boxCreate(x, y, 10, 14);
      pixSetInRectArbitrary(photo.get(), letter, 140);
      boxDestroy(&letter);
    }
  PixPtr tilted(pixRotate(photo.get(), 9 * 3.14159265f / 180, L_ROTATE_AREA_MAP,
                          L_BRING_IN_BLACK, 0, 0));
  ASSERT_TRUE(tilted);
  PixPtr prepared = preparePage(tilted.get());
  ASSERT_TRUE(prepared);
  // Its rows measured between print and paper: level now.
  PixPtr ink(pixThresholdToBinary(prepared.get(), 175));
  ASSERT_TRUE(ink);
  l_float32 angle = 0, confidence = 0;
  ASSERT_EQ(pixFindSkewSweepAndSearch(ink.get(), &angle, &confidence, 2, 1, 15, 1, 0.05f), 0);
  EXPECT_LT(std::abs(angle), 1.0f) << "confidence " << confidence;
}

TEST(PreparePage, WipesBrokenRulesAcrossAndFindsThoseDown) {
  // Dashes 11 pixels long, 3 thick, every 19 pixels, beside a page of
  // letters 24 high in ten lines from y = 20 to 500, x = 20 to 950.
  struct Case {
    const char* name;
    bool down;
    int drift;  // pixels across per dash, in eighths
    std::size_t rulesDown;
  };
  const Case cases[] = {
      {"a perforation down the margin", true, 0, 1},
      // Photographed askew, a pixel off every other dash, the perforation
      // makes no straight run but is one rule all the same.
      {"a perforation photographed askew", true, 4, 1},
      {"a dashed rule across, under the text", false, 0, 0},
  };
  for (const Case& c : cases) {
    PixPtr page = pageOfBlocks(24, 300);
    std::vector<Box> dashes;
    for (int i = 0; i < 40; ++i) {
      const int along = 20 + 19 * i, across = (c.down ? 1100 : 600) + i * c.drift / 8;
      dashes.push_back(c.down ? Box{across, along, across + 3, along + 11}
                              : Box{along, across, along + 11, across + 3});
    }
    for (const Box& dash : dashes)
      pixRasterop(page.get(), dash.left, dash.top, dash.width(), dash.height(), PIX_CLR, nullptr,
                  0, 0);
    std::vector<Box> rulesDown;
    PixPtr prepared = preparePage(page.get(), nullptr, &rulesDown);
    ASSERT_TRUE(prepared) << c.name;
    ASSERT_EQ(pixGetWidth(prepared.get()), 1200) << c.name;
    ASSERT_EQ(rulesDown.size(), c.rulesDown) << c.name;
    const Box& first = dashes.front();
    const Box& last = dashes.back();
    if (c.down) {
      EXPECT_LE(rulesDown[0].top, first.top) << c.name;
      EXPECT_GE(rulesDown[0].bottom, last.bottom) << c.name;
      EXPECT_LE(rulesDown[0].left, first.left) << c.name;
      EXPECT_GE(rulesDown[0].right, last.right) << c.name;
    }
    // Down the page the dashes are left for the engine; across it wiped.
    l_uint32 grey = 0;
    pixGetPixel(prepared.get(), first.left + 1, first.top + 1, &grey);
    EXPECT_EQ(grey < 128, c.down) << c.name;
    // The letters are no rules.
    pixGetPixel(prepared.get(), 25, 25, &grey);
    EXPECT_LT(grey, 128u) << c.name;
  }
}

TEST(PreparePageForLines, OnlyWhatStandsOutFromThePaperIsLeft) {
  // A plain wall in even light: a grain of a few levels, too fine to count
  // as grain, which one threshold still cuts in two. A black mark and a
  // grey one 50 levels darker than the wall are print.
  PixPtr photo = grain(900, 700, 200, 5, 3);
  const Box black = {200, 300, 240, 324}, grey = {500, 300, 540, 324};
  pixRasterop(photo.get(), black.left, black.top, black.width(), black.height(), PIX_CLR,
              nullptr, 0, 0);
  BOX* area = boxCreate(grey.left, grey.top, grey.width(), grey.height());
  pixSetInRectArbitrary(photo.get(), area, 150);
  boxDestroy(&area);
  PixPtr page = preparePageForLines(photo.get());
  ASSERT_TRUE(page);
  ASSERT_EQ(pixGetWidth(page.get()), 900);
  auto inside = [](const Box& box, int x, int y) {
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
  };
  std::size_t left = 0;
  for (int y = 0; y < 700; ++y)
    for (int x = 0; x < 900; ++x)
      if (!inside(black, x, y) && !inside(grey, x, y)) left += greyAt(page.get(), x, y) < 255;
  EXPECT_EQ(left, 0u);
  EXPECT_LT(greyAt(page.get(), 220, 312), 60);
  EXPECT_LT(greyAt(page.get(), 520, 312), 200);
}

TEST(PreparePage, ABlankGrainyPhotoReachesTheEngineAsPaper) {
  // A wall or an empty sheet photographed in poor light: grey 150 to 190
  // in specks, light falling off to one side, nothing standing out. Cut by
  // one threshold, its grain would be read as lines of junk. A few dark
  // marks on it are print, and stay.
  struct Case {
    const char* name;
    int marks;
  };
  const Case cases[] = {{"blank", 0}, {"three dark marks", 3}};
  for (const Case& c : cases) {
    PixPtr photo = grain(900, 700, 150, 40, 11);
    for (int y = 0; y < 700; ++y)
      for (int x = 0; x < 900; ++x)
        pixSetPixel(photo.get(), x, y, greyAt(photo.get(), x, y) - x / 30);
    for (int i = 0; i < c.marks; ++i)
      pixRasterop(photo.get(), 200 + 200 * i, 300, 40, 24, PIX_CLR, nullptr, 0, 0);
    PixPtr prepared = preparePage(photo.get());
    ASSERT_TRUE(prepared) << c.name;
    ASSERT_EQ(pixGetWidth(prepared.get()), 900) << c.name;
    // Within a few pixels of a mark's edge, smoothing rounds its corners
    // and blurs its sides.
    auto nearMark = [&](int x, int y, int inset) {
      for (int i = 0; i < c.marks; ++i)
        if (x >= 200 + 200 * i + inset && x < 240 + 200 * i - inset && y >= 300 + inset &&
            y < 324 - inset)
          return true;
      return false;
    };
    std::size_t grey = 0, darkMarks = 0, markPixels = 0;
    for (int y = 0; y < 700; ++y)
      for (int x = 0; x < 900; ++x) {
        const int value = greyAt(prepared.get(), x, y);
        if (nearMark(x, y, 2)) {
          ++markPixels;
          darkMarks += value < 100;
        } else if (!nearMark(x, y, -3)) {
          grey += value < 255;
        }
      }
    EXPECT_EQ(darkMarks, markPixels) << c.name;
    EXPECT_EQ(grey, 0u) << c.name;
  }
}

TEST(TickBoxes, OnlyEmptySquaresAboutAWordHigh) {
  // Shapes drawn 2 pixels thick on white, words 24 pixels high.
  struct Case {
    const char* what;
    int side;          // the square's
    bool tick;         // a cross drawn inside
    bool openBottom;   // "П": the bottom left out
    bool middleBar;    // "Н"-like: a bar across the middle
    bool found;
    bool round = false;  // its corners cut off, as an "о"'s
  };
  const Case cases[] = {
      {"an empty box", 20, false, false, false, true},
      {"an empty box a little larger", 30, false, false, false, true},
      {"a ticked box", 20, true, false, false, false},
      {"a square letter open at the foot", 20, false, true, false, false},
      {"a square with a bar across", 20, false, false, true, false},
      {"a frame far larger than a word", 90, false, false, false, false},
      {"smaller than a word's letters", 12, false, false, false, false},
      {"an \"о\": round", 20, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    PixPtr page(pixCreate(200, 200, 8));
    pixSetAllArbitrary(page.get(), 255);
    const int x = 50, y = 50, s = c.side;
    auto bar = [&](int left, int top, int w, int h) {
      BOX* box = boxCreate(left, top, w, h);
      pixClearInRect(page.get(), box);  // 8-bit: clearing is black
      boxDestroy(&box);
    };
    bar(x, y, s, 2);
    if (!c.openBottom) bar(x, y + s - 2, s, 2);
    bar(x, y, 2, s);
    bar(x + s - 2, y, 2, s);
    if (c.middleBar) bar(x, y + s / 2 - 1, s, 2);
    if (c.tick)
      for (int k = 4; k < s - 4; ++k) {
        bar(x + k, y + k, 2, 2);
        bar(x + s - 1 - k, y + k, 2, 2);
      }
    if (c.round) {
      // A square "о" of a sans face, 3 pixels thick: its corners rounded
      // over two fifths of its side.
      BOX* square = boxCreate(x, y, s, s);
      pixSetInRectArbitrary(page.get(), square, 255);
      boxDestroy(&square);
      const double r = s / 2.5;
      for (int v = y; v < y + s; ++v)
        for (int u = x; u < x + s; ++u) {
          // Distance outside the inner square the corners are rounded about.
          const double dx = std::max({0.0, x + r - (u + 0.5), (u + 0.5) - (x + s - r)});
          const double dy = std::max({0.0, y + r - (v + 0.5), (v + 0.5) - (y + s - r)});
          const double d = std::hypot(dx, dy);
          if (d <= r && d >= r - 3) pixSetPixel(page.get(), u, v, 0);
        }
    }
    // A word beside it, for the threshold to find ink and paper.
    bar(120, 50, 40, 20);
    const std::vector<Box> found = tickBoxes(page.get(), 24);
    ASSERT_EQ(found.size(), c.found ? 1u : 0u) << c.what;
    if (c.found) {
      EXPECT_EQ(found[0].left, x) << c.what;
      EXPECT_EQ(found[0].top, y) << c.what;
      EXPECT_EQ(found[0].right, x + s) << c.what;
      EXPECT_EQ(found[0].bottom, y + s) << c.what;
    }
  }
}

}  // namespace
}  // namespace folioscan
