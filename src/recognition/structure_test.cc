#include "recognition/structure.h"

#include <gtest/gtest.h>

namespace folioscan {
namespace {

// A blank 2x2 ruled grid: three rules across, three down.
Rulings blankGrid() {
  Rulings rulings;
  rulings.thickness = 3;
  for (int y : {100, 200, 300}) rulings.horizontal.push_back({100, y, 700, y + 2});
  for (int x : {100, 400, 700}) rulings.vertical.push_back({x, 100, x + 2, 302});
  return rulings;
}

TEST(PageStructure, RulesOfAPictureMakeNoTable) {
  const PageLayout nothingRead;
  // A blank form's grid is a table even with nothing read in it...
  EXPECT_EQ(pageStructure(nothingRead, blankGrid()).document.tables.size(), 1u);
  // ...but the same lines framing a chart are the chart's.
  Rulings chart = blankGrid();
  chart.pictures.push_back({100, 100, 702, 302});
  EXPECT_TRUE(pageStructure(nothingRead, chart).document.tables.empty());
  // A picture elsewhere on the page leaves the grid alone.
  Rulings elsewhere = blankGrid();
  elsewhere.pictures.push_back({100, 400, 700, 760});
  EXPECT_EQ(pageStructure(nothingRead, elsewhere).document.tables.size(), 1u);
}

}  // namespace
}  // namespace folioscan
