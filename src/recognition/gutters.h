#ifndef FOLIOSCAN_RECOGNITION_GUTTERS_H_
#define FOLIOSCAN_RECOGNITION_GUTTERS_H_

// Where the engine's layout took a column for a gutter, or a gutter for
// none: its lines mended on our side of the reading.

#include <vector>

#include "recognition/layout.h"

namespace folioscan {

// Puts back together the lines of `layout` that the engine's layout cut in
// two at a column that is none: in a fixed width the word spaces of many
// lines fall on one column, a white stretch down the page that the engine
// takes for a gutter, and the lines' ends go to a block read after the rest.
// A line of a block read later that starts on the same row no further
// right of a line's end than a word space and a half is its end; one that
// starts closer than half a word space finishes its last word. (A mark read
// later left of a line, a speck or an icon, is no start of it.) So does a
// line read later that starts past one of a form's `fields` after a line's
// end: a line to write on (one of the page's horizontal rules, wiped before
// the reading) or a box to tick. It is the next label on the row ("Имя ____
// Отчество ____", "Тип: [] постоянный [] временный"). Returns how many it
// joined.
int joinLinesCutApart(PageLayout& layout, const std::vector<Box>& fields = {});

// Puts the ends of a list's lines back on them: a list's times, dates or
// counts set flush right at the far side of a pane (a chat list's "12:41",
// "вчера"), which the engine reads as blocks of their own after the whole
// list. Three or more lines of a word or two, each the one line of its
// block or all in a block of such lines (a till slip's sums), whose right
// sides line up, three in four of them on the row of a line read before
// them, left of them: each goes to the end of that line. Returns how many
// it joined.
int joinRowEnds(PageLayout& layout);

// Splits the lines of `layout` that the engine ran across a gutter it did
// not see (a web page's main column and the card of links beside it): a
// white stretch at least two line heights and four word spaces wide, free
// of words down a run of three lines or more that have words on both sides
// of it, left of which the lines are running text, or each side of which
// has lines of its own between those run across it (a side bar beside a
// pane, a letter's addressee beside its letterhead). The pieces right of it
// go, top to bottom, to a block of their own read after the blocks the run
// came from. Returns the boxes of the pieces on both sides, which the
// engine read as parts of one line and may read better apart. `gutters`,
// when given, gets each gutter split at, as a line down its middle from the
// first line cut there to the last: no table of the page runs across it.
std::vector<Box> splitAtGutters(PageLayout& layout, std::vector<Box>* gutters = nullptr);

// Reads a form's rows across: a label and the field beside it, which the
// engine read as a column of labels and a column of fields after it ("Имя"
// … "Телефон", then "Вера" … "+7 921 …"). A line of a few words, and the
// nearest line right of it on its row, of a block read later, further off
// than a word space and a half and starting no more than 24 word heights
// right of the label's start, are one row of a form where neither has a line
// above or below it closer than two word heights (the field boxes hold them
// apart, where running text and lists, set closer, are columns), every line
// of the label's block is a label so and every line of the field's block a
// field, and the page has three such rows or more. A programme's times
// ("9:30", "10.00"), a block of nothing else, each level with its item's
// first line, go to the start of those lines, however close the items' lines
// stand. Returns how many it joined.
int joinFormRows(PageLayout& layout);

// Splits the lines of `layout` that the engine ran across one of `edges`,
// the edges drawn where a screen's panes of two shades meet (an editor's
// file list beside its code): the engine may take the panes for a table's
// columns and read across them. The pieces right of an edge go, top to
// bottom, to a block of their own read after the blocks the lines came
// from. Returns the boxes of the pieces on both sides.
std::vector<Box> splitAtPaneEdges(PageLayout& layout, std::vector<Box> edges);

// Gives each line of `layout` whose box is `boxes[i]` the words of
// `reread[i]` (the same piece read again on its own) where the engine is
// surer of those and they are no fewer. `reread` may be empty (too many
// pieces to read again).
void takeSurerReadings(PageLayout& layout, const std::vector<Box>& boxes,
                       const std::vector<Line>& reread);

// The boxes of the lines of `layout` the engine was unsure of: half of
// their words or more read with a confidence under 50. Read within the
// whole page, a line of small print under a row of tiny marks (a slide's
// footer under its navigation symbols) may be taken together with them,
// and read as junk; read on its own, it reads clean.
std::vector<Box> unsureLines(const PageLayout& layout);

}  // namespace folioscan

#endif  // FOLIOSCAN_RECOGNITION_GUTTERS_H_
