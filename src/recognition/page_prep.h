#ifndef FOLIOSCAN_RECOGNITION_PAGE_PREP_H_
#define FOLIOSCAN_RECOGNITION_PAGE_PREP_H_

// Preparing a page for the engine: both recognition passes see the result.
// Each remedy applies only where the page shows it needs it, judged from the
// page itself; a clean, upright, light 300-dpi scan comes out as it went in.

#include <optional>
#include <vector>

#include "recognition/layout.h"
#include "recognition/orientation.h"
#include "recognition/pix.h"

namespace folioscan {

// The grey page made ready for recognition: a wholly dark page inverted,
// uneven light evened out (and the desk around a photographed sheet made
// paper), text scaled to the size the engine reads best,
// straightened, dashed and dotted rules across it wiped. The result
// carries the resolution the engine should assume. Never null when `grey`
// is not. `straightened`, when given, tells whether the page was turned
// straight (and so no longer lies as it came, only scaled). `rulesDown`,
// when given, gets the boxes of the dashed and dotted rules running down
// the prepared page, which are left on it: the engine parts the text on
// either side of them, and reads them as junk.
PixPtr preparePage(Pix* grey, bool* straightened = nullptr,
                   std::vector<Box>* rulesDown = nullptr);

// The page as preparePage gives it, for a reading of text anywhere on it,
// in no layout: a grainy page's grain made paper too. Where the layout found
// nothing, the grain left is what such a reading finds, thousands of specks
// read as words (a blank wall: minutes of junk); print stands darker.
PixPtr preparePageForLines(Pix* grey);

// Orientation is judged after a first reading, since asking the engine
// costs a good part of a clean page's run: a page read with a mean word
// confidence (0..100) for which readingIsPoor holds is handed to
// turnUpright, which turns it in place when the engine's orientation guess
// is confident, keeping its resolution, and says whether it did.
bool readingIsPoor(int meanConfidence);
bool turnUpright(Pix* page);

// The decisions behind preparePage, on numbers measured from the page.

// The median height in pixels of the letter-sized ink blobs of `grey`
// (roughly the x-height plus a little), or nothing when the page holds too
// few of them to say. Where a photo's grain outnumbers the letters, the
// height at which the letters stand out from its specks; on `flatGround`
// (a screen's, a clean scan's) there is no grain, and its specks are
// letters too.
std::optional<double> textHeight(Pix* grey, bool flatGround = false);

// The boxes to tick on a form on `page` (grey): empty squares drawn in a
// thin line, about as high as the page's words (`wordHeight`). The engine
// reads each as a word of junk ("[]", "L]", "Г]", "Е"). A box holding a
// tick or a cross is none of them: what it holds is the form's content. A
// square letter is none either: its strokes leave a side open or cross
// its middle, and an "о" is round.
std::vector<Box> tickBoxes(Pix* page, int wordHeight);

// Whether one grey covers a large share of `grey`: a screen's or a clean
// scan's ground, which no photo or JPEG scan has.
bool flatGround(Pix* grey);

// How steeply the grey of `grey` changes at its edges: of four pixels in a
// row across an edge, the largest step between two as a share of the whole
// change, the median of them all, in tenths. Crisp screen text changes in
// a step or two (0.9); softened by rescaling, across all four (0.5 to 0.6).
// 1 for a page of too few edges to say.
double edgeSteepness(Pix* grey);

// The factor to scale a page by so that text `height` pixels tall (as
// textHeight measures) lands where the engine reads best: 1 when it already
// does, above 1 for small text (a screen's, a photo sent small), below 1
// for huge photo text. On `flatGround` (a screen's) the bound differs.
double scaleForTextHeight(double height, bool flatGround = false);

// The greys of a dim or faded photo (a phone's poor exposure, a faded
// slip), which leave its ink a few dozen levels below its paper: the
// darkest and the brightest but for one pixel in a thousand at each end,
// which span less than 160 levels; to be stretched to the full range.
// Nothing for a page whose greys span more, for one where nothing stands
// out from the paper (a blank sheet's grain would come out as print), and
// for white print on a screen's coloured ground (a weather app's on its
// sky), which spans as few levels but whose white is white, as a photo's
// paper in poor light never is. `histogram` counts each of the 256 greys.
struct GreySpan {
  int darkest = 0;
  int brightest = 255;
};
std::optional<GreySpan> dimGreySpan(const std::vector<double>& histogram);

// True when nearly the whole page is dark, so it is light text on a dark
// ground. `tileMeans` holds the mean grey (0..255) of each tile of the page.
bool pageIsDark(const std::vector<int>& tileMeans);

// White print on a picture (a caption on a photo, a phone's lock screen)
// as dark letters on white: what stands brighter than its surroundings by
// a few letters' width, dark, the rest white. Null, and the page left to
// the engine, unless the page's letters are mostly light and no part of it
// is light ground, whose dark letters this would lose.
PixPtr lightLettersLifted(Pix* grey);

// The desk around a photographed sheet, as 1 bits at the size of `grey`, or
// null when the page is no sheet lying on a desk. Looked for at a quarter of
// the size, where letters are specks: the sheet is the largest light blob,
// its letters' holes filled, wholly inside the photo, with nothing else
// light beside it and no text on the dark around it (text in a shadow is
// the page's own, a screen's dark panel holds text too). Paper in a shadow
// falling across the sheet, darker than the desk's brightest, is the
// sheet's still where it darkens by degrees from the rest; `sheetShaded`,
// when given, tells whether the sheet has such paper.
PixPtr deskAround(Pix* grey, bool* sheetShaded = nullptr);

// True when the page's background brightness (`background`, one value a
// tile, rows of `columns`) changes widely but smoothly, as light and shadow
// do; abrupt changes are panels and banners, which are left alone.
bool lightIsUneven(const std::vector<int>& background, int columns);

// True when one threshold at `level` would take the paper around some of the
// text for ink: of the tiles that hold text (their `darkest` pixel far below
// their `ground`, the brightest), at least one in twenty has its ground
// within a few levels above `level`, or below it. A vignetted photo does
// this: its corners' paper is darker than the page's threshold.
bool groundMeetsThreshold(const std::vector<int>& ground, const std::vector<int>& darkest,
                          int level);

// How many degrees to turn the page clockwise to stand it upright: 0 unless
// the engine's guess is confident.
int uprightTurn(const std::optional<OrientationGuess>& guess);

}  // namespace folioscan

#endif  // FOLIOSCAN_RECOGNITION_PAGE_PREP_H_
