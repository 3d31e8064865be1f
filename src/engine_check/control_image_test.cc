#include "engine_check/control_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "cli/process.h"

namespace folioscan {
namespace {

constexpr int kTightStride = kControlWidth * 4;

// An opaque white page of the control size, rows `stride` bytes apart.
Bitmap whitePage(int stride = kTightStride) {
  Bitmap page;
  page.width = kControlWidth;
  page.height = kControlHeight;
  page.stride = stride;
  page.pixels.assign(static_cast<std::size_t>(stride) * kControlHeight, 0xFF);
  return page;
}

void paint(Bitmap& page, int row, int column, std::uint8_t red,
           std::uint8_t green = 0, std::uint8_t blue = 0,
           std::uint8_t alpha = 0xFF) {
  std::uint8_t* pixel =
      &page.pixels[static_cast<std::size_t>(row) * page.stride +
                   static_cast<std::size_t>(column) * 4];
  pixel[0] = red;
  pixel[1] = green;
  pixel[2] = blue;
  pixel[3] = alpha;
}

// Paints the first `count` sampled pixels (every third row and column),
// row by row, starting at `firstRow`.
void paintSamples(Bitmap& page, int count, std::uint8_t red = 0,
                  std::uint8_t green = 0, std::uint8_t blue = 0,
                  std::uint8_t alpha = 0xFF, int firstRow = 0) {
  for (int row = firstRow; row < kControlHeight && count > 0; row += 3) {
    for (int column = 0; column < kControlWidth && count > 0; column += 3) {
      paint(page, row, column, red, green, blue, alpha);
      --count;
    }
  }
}

TEST(ControlTextDrawn, NeedsMoreThanFiftyDarkSamples) {
  struct Case {
    const char* name;
    int darkSamples;
    bool want;
  };
  const Case cases[] = {
      {"blank page", 0, false},
      {"one speck", 1, false},
      {"fifty is still blank", 50, false},
      {"fifty-one is text", 51, true},
      {"every sample dark", 40000, true},
  };
  for (const Case& c : cases) {
    Bitmap page = whitePage();
    paintSamples(page, c.darkSamples);
    EXPECT_EQ(controlTextDrawn(page), c.want) << c.name;
  }
}

TEST(ControlTextDrawn, LooksOnlyAtEveryThirdRowAndColumn) {
  // Eight pixels in nine black, yet none on a sampled row and column.
  Bitmap page = whitePage();
  for (int row = 0; row < kControlHeight; ++row) {
    for (int column = 0; column < kControlWidth; ++column) {
      if (row % 3 != 0 || column % 3 != 0) paint(page, row, column, 0);
    }
  }
  EXPECT_FALSE(controlTextDrawn(page));
}

TEST(ControlTextDrawn, JudgesDarknessByTheRedByteAlone) {
  struct Case {
    const char* name;
    std::uint8_t red, green, blue, alpha;
    bool dark;
  };
  const Case cases[] = {
      {"black", 0, 0, 0, 255, true},
      {"red 127 on white green and blue", 127, 255, 255, 255, true},
      {"red 0, alpha 0", 0, 255, 255, 0, true},
      {"red 128 with black green and blue", 128, 0, 0, 255, false},
      {"pure red", 255, 0, 0, 255, false},
  };
  for (const Case& c : cases) {
    Bitmap page = whitePage();
    paintSamples(page, 51, c.red, c.green, c.blue, c.alpha);
    EXPECT_EQ(controlTextDrawn(page), c.dark) << c.name;
  }
}

TEST(ControlTextDrawn, TakesTheRowStrideFromTheBitmap) {
  // Rows twice as long as their pixels: a check that assumed 1200 * 4 bytes
  // a row would read the first half of the buffer, padding included, and
  // never reach its second half.
  const int wideStride = 2 * kTightStride;

  Bitmap inkBelowTheMiddle = whitePage(wideStride);
  paintSamples(inkBelowTheMiddle, 51, 0, 0, 0, 0xFF, /*firstRow=*/150);
  EXPECT_TRUE(controlTextDrawn(inkBelowTheMiddle));

  Bitmap inkInPadding = whitePage(wideStride);
  for (int row = 0; row < kControlHeight; ++row) {
    std::fill_n(inkInPadding.pixels.begin() +
                    static_cast<std::ptrdiff_t>(row) * wideStride +
                    kTightStride,
                kTightStride, 0);
  }
  EXPECT_FALSE(controlTextDrawn(inkInPadding));
}

TEST(ControlTextDrawn, BufferTooSmallForTheControlSizeIsNotText) {
  Bitmap page = whitePage();
  paintSamples(page, 40000);
  page.pixels.resize(page.pixels.size() - 1);
  EXPECT_FALSE(controlTextDrawn(page));
}

// Sets CONTROL_TEXT for one test and puts the old value back.
class ControlImage : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CONTROL_TEXT;
    CONTROL_TEXT = "HELLO WORLD 12345";
  }
  void TearDown() override { CONTROL_TEXT = saved_; }

 private:
  std::string saved_;
};

TEST_F(ControlImage, DrawsBlackTextOnOpaqueWhiteAlongTheBaseline) {
  std::optional<Bitmap> image = controlImage();
  ASSERT_TRUE(image.has_value())
      << "no control image: is a sans-serif font installed (fonts-dejavu)?";
  EXPECT_EQ(image->width, 1200);
  EXPECT_EQ(image->height, 300);
  ASSERT_GE(image->stride, 1200 * 4);
  ASSERT_GE(image->pixels.size(),
            static_cast<std::size_t>(image->stride) * 300);
  EXPECT_TRUE(controlTextDrawn(*image));

  int top = kControlHeight, bottom = -1, left = kControlWidth, right = -1;
  int darkest = 255;
  for (int row = 0; row < image->height; ++row) {
    for (int column = 0; column < image->width; ++column) {
      const std::uint8_t* pixel =
          &image->pixels[static_cast<std::size_t>(row) * image->stride +
                         static_cast<std::size_t>(column) * 4];
      ASSERT_EQ(pixel[3], 255) << "row " << row << " column " << column;
      ASSERT_TRUE(pixel[0] == pixel[1] && pixel[1] == pixel[2])
          << "not grey at row " << row << " column " << column;
      darkest = std::min<int>(darkest, pixel[0]);
      if (pixel[0] >= 128) continue;
      top = std::min(top, row);
      bottom = std::max(bottom, row);
      left = std::min(left, column);
      right = std::max(right, column);
    }
  }
  EXPECT_LT(darkest, 32) << "the letters are not black";
  // The baseline is 100 pixels above the bottom edge, i.e. memory row 200;
  // round letters and digits overshoot it by a pixel or two, nothing in the
  // control text descends, and capitals at 90 pixels stand well under 90.
  EXPECT_GE(bottom, 196);
  EXPECT_LE(bottom, 204);
  EXPECT_GT(top, 110);
  EXPECT_LT(top, 160);
  // The pen starts at x = 40; the text runs across most of the width.
  EXPECT_GE(left, 40);
  EXPECT_LT(left, 60);
  EXPECT_GT(right, 800);
}

TEST_F(ControlImage, GivesNothingWhenTheTextLeavesNoInk) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"empty", ""},
      {"spaces only", "     "},
      {"one dot", "."},
  };
  for (const Case& c : cases) {
    CONTROL_TEXT = c.text;
    EXPECT_FALSE(controlImage().has_value()) << c.name;
  }
}

}  // namespace
}  // namespace folioscan
