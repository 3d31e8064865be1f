#include "recognition/pix.h"

#include <gtest/gtest.h>

#include <random>

namespace folioscan {
namespace {

// Rows of runs of every length up to 100, at random places, some running
// off either edge, on a width that leaves part of its last word unused.
PixPtr randomRuns(int width, int height, unsigned seed) {
  PixPtr ink(pixCreate(width, height, 1));
  std::mt19937 random(seed);
  for (int y = 0; y < height; ++y) {
    const int runs = int(random() % 6);
    for (int i = 0; i < runs; ++i) {
      const int length = 1 + int(random() % 100);
      const int left = int(random() % (width + 40)) - 20;
      pixRasterop(ink.get(), left, y, length, 1, PIX_SET, nullptr, 0, 0);
    }
  }
  // A row all ink and one all paper.
  pixRasterop(ink.get(), 0, 0, width, 1, PIX_SET, nullptr, 0, 0);
  pixRasterop(ink.get(), 0, 1, width, 1, PIX_CLR, nullptr, 0, 0);
  return ink;
}

// Each of the run helpers against the brick operation of Leptonica's it
// stands for, on runs along the rows (or, turned, down the columns).
TEST(RunHelpers, GiveWhatLeptonicasBrickOperationsGive) {
  struct Case {
    const char* name;
    bool down;
    PixPtr (*ours)(Pix*, int);
    PixPtr (*leptonicas)(Pix*, int);
  };
  const Case cases[] = {
      {"runsAtLeast", false, runsAtLeast,
       [](Pix* ink, int length) { return PixPtr(pixOpenBrick(nullptr, ink, length, 1)); }},
      {"runsDownAtLeast", true, runsDownAtLeast,
       [](Pix* ink, int length) { return PixPtr(pixOpenBrick(nullptr, ink, 1, length)); }},
      {"gapsClosedAlong", false, gapsClosedAlong,
       [](Pix* ink, int length) { return PixPtr(pixCloseBrick(nullptr, ink, length, 1)); }},
  };
  for (const Case& test : cases)
    for (int size : {203, 256}) {
      PixPtr along = randomRuns(size, 120, unsigned(size));
      PixPtr ink(test.down ? pixRotate90(along.get(), 1) : pixClone(along.get()));
      for (int length : {1, 2, 3, 5, 15, 31, 32, 33, 64, 90}) {
        PixPtr mine = test.ours(ink.get(), length);
        PixPtr theirs = test.leptonicas(ink.get(), length);
        ASSERT_TRUE(mine && theirs);
        l_int32 same = 0;
        pixEqual(mine.get(), theirs.get(), &same);
        EXPECT_TRUE(same) << test.name << ", size " << size << ", length " << length;
      }
    }
}

TEST(RectangleHelpers, GiveWhatLeptonicasOpeningAndClosingsGive) {
  // Filled rectangles of every size, overlapping and off the sides, with
  // specks and holes: what a page's dark panels and letters make.
  PixPtr ink(pixCreate(203, 170, 1));
  std::mt19937 random(11);
  for (int i = 0; i < 60; ++i)
    pixRasterop(ink.get(), int(random() % 223) - 10, int(random() % 190) - 10,
                1 + int(random() % 40), 1 + int(random() % 40), PIX_SET, nullptr, 0, 0);
  for (int i = 0; i < 800; ++i) {
    const int x = int(random() % 203), y = int(random() % 170);
    pixSetPixel(ink.get(), x, y, random() % 2);
  }
  const std::pair<int, int> sizes[] = {{1, 1}, {3, 3}, {5, 2}, {2, 5}, {4, 6}, {13, 13}, {31, 9}, {3, 50}};
  for (const auto& [width, height] : sizes) {
    auto same = [](const PixPtr& a, Pix* b) {
      l_int32 equal = 0;
      return a && b && pixEqual(a.get(), b, &equal) == 0 && equal;
    };
    PixPtr opened(pixOpenBrick(nullptr, ink.get(), width, height));
    PixPtr closed(pixCloseSafeBrick(nullptr, ink.get(), width, height));
    EXPECT_TRUE(same(rectanglesWithin(ink.get(), width, height), opened.get()))
        << "opening " << width << " by " << height;
    EXPECT_TRUE(same(closedSafely(ink.get(), width, height), closed.get()))
        << "closing " << width << " by " << height;
    PixPtr unsafe(pixCloseBrick(nullptr, ink.get(), width, height));
    EXPECT_TRUE(same(closedWithin(ink.get(), width, height), unsafe.get()))
        << "closing (not safe) " << width << " by " << height;
  }
}

TEST(BlobBoxes, AreLeptonicasBoxesInLeptonicasOrder) {
  // Specks at random, a third of the pixels: blobs of every shape, with
  // arms that meet lower down, some at a corner only; and runs both ways
  // across them, to the sides.
  PixPtr ink(pixCreate(203, 150, 1));
  std::mt19937 random(9);
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 203; ++x)
      if (random() % 3 == 0) pixSetPixel(ink.get(), x, y, 1);
  PixPtr along = randomRuns(203, 150, 7);
  for (int y = 0; y < 150; y += 17) pixRasterop(ink.get(), 0, y, 203, 1, PIX_SRC, along.get(), 0, y);
  BOXA* expected = pixConnCompBB(ink.get(), 8);
  ASSERT_TRUE(expected);
  const std::vector<Box> boxes = blobBoxes(ink.get());
  ASSERT_EQ(int(boxes.size()), boxaGetCount(expected));
  EXPECT_GT(boxes.size(), 100u);
  for (int i = 0; i < boxaGetCount(expected); ++i) {
    l_int32 x, y, w, h;
    boxaGetBoxGeometry(expected, i, &x, &y, &w, &h);
    EXPECT_EQ(boxes[i].left, x) << i;
    EXPECT_EQ(boxes[i].top, y) << i;
    EXPECT_EQ(boxes[i].width(), w) << i;
    EXPECT_EQ(boxes[i].height(), h) << i;
  }
  boxaDestroy(&expected);
}

}  // namespace
}  // namespace folioscan
