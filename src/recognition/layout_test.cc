/*
 * Tables of box pairs, each box written as left, top, right, bottom, run through overlaps and
 * sharedWidth. A failed row prints its name and the loop goes on, so one run shows all the rows
 * that fail.
 */
#include "recognition/layout.h"

#include <gtest/gtest.h>

namespace folioscan {
namespace {

TEST(Overlaps, OnlyBoxesSharingArea) {
  struct Case {
    const char* name;
    Box a, b;
    bool want;
  };
  const Case cases[] = {
      {"one inside the other", {0, 0, 40, 40}, {10, 10, 20, 20}, true},
      {"corners over each other", {0, 0, 10, 10}, {9, 9, 20, 20}, true},
      {"touching edges", {0, 0, 10, 10}, {10, 0, 20, 10}, false},
      {"side by side in x, apart in y", {0, 0, 10, 10}, {5, 30, 15, 40}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(overlaps(c.a, c.b), c.want) << c.name;
    // Swapped too, since the answer must not depend on which box comes first.
    EXPECT_EQ(overlaps(c.b, c.a), c.want) << c.name << ", the other way";
  }
}

TEST(SharedWidth, IsTheOverlapOverTheNarrowerWidth) {
  struct Case {
    const char* name;
    Box a, b;
    double want;
  };
  // In the 0.6 row, 30 to 40 and 0 to 36 share 6 pixels, divided by the narrower width of 10.
  const Case cases[] = {
      {"the same box", {0, 0, 10, 10}, {0, 0, 10, 10}, 1},
      {"apart", {0, 0, 10, 10}, {20, 0, 30, 10}, 0},
      {"touching edges share nothing", {0, 0, 10, 10}, {10, 0, 20, 10}, 0},
      {"half of one over the other", {0, 0, 10, 10}, {5, 0, 15, 10}, 0.5},
      {"a word inside a longer one", {0, 0, 10, 10}, {0, 0, 40, 10}, 1},
      {"a narrow box at a wide one's end", {30, 0, 40, 10}, {0, 0, 36, 10}, 0.6},
      {"heights do not count", {0, 0, 10, 10}, {0, 20, 10, 60}, 1},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(sharedWidth(c.a, c.b), c.want) << c.name;
}

}  // namespace
}  // namespace folioscan
