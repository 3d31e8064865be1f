#ifndef FOLIOSCAN_RECOGNITION_TABLE_RULINGS_H_
#define FOLIOSCAN_RECOGNITION_TABLE_RULINGS_H_

// Ruling lines of a page, found by morphology before the engine reads it:
// they give ruled tables their grid, and are whitened out of the image the
// engine reads so that they never come back as "|", "_" or "—".

#include <vector>

#include "recognition/layout.h"
#include "recognition/pix.h"

namespace folioscan {

struct PaneDividers {
  std::vector<Box> lines;  // faint lines, drawn where they are
  std::vector<Box> edges;  // where two shades meet, drawn along the middle
};

struct Rulings {
  std::vector<Box> horizontal;  // thin, long, in page pixels
  std::vector<Box> vertical;
  std::vector<Box> dark;  // solid bands light text may be printed on
  // Framed pictures: a chart in its frame, whose hatching and bars the
  // engine reads as rows of junk once the frame is wiped.
  std::vector<Box> pictures;
  int thickness = 0;  // the thickest a rule may be at this page's resolution
  // What divides a screen's panes, drawn for the engine. No table runs
  // across one of its lines; its edges only part the lines the engine ran
  // across them (a spreadsheet's selected column has two).
  PaneDividers panes;
};

// The rules of a grey page. Solid areas (shaded header rows, bars, photos)
// are no rules, nor are letters: a vertical stroke counts only when it is
// long or runs from one horizontal rule to another.
Rulings findRulings(Pix* grey);

// The rules of `found`, taken from a page `width` x `height` pixels, on
// `page`: the same page scaled (and, when `straightened`, turned straight)
// since. Page preparation may wipe thin clean rules, so they are found
// before it and carried over. Rules found on a tilted page are only pieces
// of it, and no longer fall on its rules once it is straight: then the
// rules are found anew on `page`, greyed as turning leaves them (though
// never as light as its paper) when `found` held any, and leaning a little
// as a sheet photographed in perspective still does once straight.
Rulings carryRulings(Rulings found, int width, int height, Pix* page, bool straightened);

// A copy of the grey page with the rules painted white and the dark bands
// turned light, so that light text on them reads as dark text does. Never
// null when `grey` is not.
PixPtr withoutRulings(Pix* grey, const Rulings& rulings);

// Draws black, on grey `page`, the faint lines that divide a screen into
// panes (a mail client's folder list, message list and message): thin
// vertical lines a few levels darker than the clean light ground on both
// sides, running down half the page or more uncrossed, and the edges where
// panes of two light shades meet (an editor's file list beside its code).
// Too faint for the engine to see, they left it free to run lines across
// the panes; seen, they keep its columns apart. The edge of a dark panel
// on the light ground (an app's side bar) is one of its lines too: the
// engine sees it, but the lines read on either side may line up as a
// table's rows would. Where rows cross a line (a
// selected row's highlight, a band between panes) it is drawn in pieces, a
// box each, those a tenth of the page or longer. Returns what it drew.
PaneDividers drawPaneDividers(Pix* page);

// Wipes, on grey `page`, the long thin lines that divide its columns but
// lean too far to be found as rules (a page photographed in perspective):
// read with the text, they come out as "|" and leave the engine free to run
// lines across the columns. Lines that meet other rules belong to a table
// and are left. Returns how many it wiped.
int wipeSlantedColumnRules(Pix* page);

}  // namespace folioscan

#endif  // FOLIOSCAN_RECOGNITION_TABLE_RULINGS_H_
