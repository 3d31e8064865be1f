#ifndef FOLIOSCAN_RECOGNITION_READING_ORDER_H_
#define FOLIOSCAN_RECOGNITION_READING_ORDER_H_

// Where the engine's order of whole blocks goes against the page: the
// blocks moved, their text left as it was read.

#include <vector>

#include "recognition/layout.h"

namespace folioscan {

// Reads first the blocks that stand above all the others: a form's
// "Форма П-3" set small at the top right, a page's running head, which the
// engine reads after the title under them. The fewest blocks from the top
// whose boxes end above every other block's start keep their own order, in
// front of the rest; but a pane's head stays with its pane, read after the
// panes before it: one of `dividers` (where a screen's panes meet) stands
// between it and a block read before it. Returns how many blocks it moved.
int readPageTopFirst(PageLayout& layout, const std::vector<Box>& dividers);

// Reads what stands above a rule across the page before what stands below
// it. The rules are wiped before the engine reads the page, and without
// them it may take a letterhead's two sides for the tops of two columns:
// the sender's address came after the whole left column, down to the
// salutation. A block wholly above one of `rules` (at least half as wide as
// the page's text) and one wholly below it, both mostly under its span,
// are read in that order; otherwise the engine's order stands. Returns how
// many blocks it moved.
int readAboveRulesFirst(PageLayout& layout, const std::vector<Box>& rules);

// Reads each column from its top down: a block is read after every block
// standing over it in its column (wholly above it and sharing half the
// narrower one's width), and otherwise in the engine's order. A form's
// title the engine read after its labels goes before them, and a list's
// numbers read before the whole list go after the items above them.
// Returns how many blocks it moved.
int readColumnsDownward(PageLayout& layout);

// Reads a line standing alone at the right of the page on the row it
// stands on: a review page's "Viewed" and a letter's "Ref. No." beside the
// date, which the engine reads as blocks of their own after everything
// left of them. A one-line block at most two thirds as wide as the page's
// text, ending in the right tenth of it, goes right after the block read
// before it whose last line shares its row, left of it, unless it heads or
// ends a column of its own (a block as short, starting or ending at its
// side within three lines above or below it: a table's cells), or one of
// `dividers` (where a screen's panes meet) stands between them. Returns how
// many blocks it moved.
int readLoneLinesInTheirRow(PageLayout& layout, const std::vector<Box>& dividers);

// Reads a column of blocks before the column beside it: a video page's
// title, description and comments before the list of videos at its right,
// which the engine read one block from each side in turn, by height on the
// page, where the left side's top is a picture. Two sets of blocks, at
// least two on each side of a gutter no block stands in between their
// tops and bottoms, at least two of the right's each beside one of the
// left's (a chat's messages, one under another, are never beside each
// other), are read left then right, in the places the engine gave them,
// when most of the right's blocks start in line (a till slip's prices and
// a table's figures stand flush right, or anywhere) and the engine read
// two of them or more before left blocks level with or below them (not a
// page's head alone), and no two of them start level with a left block (a
// forum's posts, each beside its author, are rows). Blocks across the
// gutter stay where they are.
// Returns how many blocks it moved.
int readColumnsInTurn(PageLayout& layout);

}  // namespace folioscan

#endif  // FOLIOSCAN_RECOGNITION_READING_ORDER_H_
