#ifndef FOLIOSCAN_RECOGNITION_UNREAD_INK_H_
#define FOLIOSCAN_RECOGNITION_UNREAD_INK_H_

// The engine's page layout can pass over whole columns of text (seen on a
// table ruled only above and below: its right two columns were never read,
// by this program or by the tesseract command). Text left out so would be
// lost without a word; these find it and take it back from a second reading
// that looks for text anywhere.

#include <cstddef>
#include <vector>

#include "recognition/layout.h"
#include "recognition/pix.h"

namespace folioscan {

// Letter-sized marks of ink on `page` (grey) that no word of `layout`
// covers: candidates for text the layout passed over. Specks, rules and
// pictures are not letter-sized and are not returned.
std::vector<Box> unreadLetters(Pix* page, const PageLayout& layout);

// The rows of print on `page` (grey) too small beside the page's words to
// count as their letters, which no word covers: a line of marks from an
// eighth to two fifths of the words' height, at least four pixels, level
// and close together, a dozen of them or more, their row ten times as wide
// as high. A slide's or a letter's fine print under text four times its
// size, which the layout passed over entirely. Specks and a picture's
// grain stand apart or out of line.
std::vector<Box> smallPrintRows(Pix* page, const PageLayout& layout);

// The dashes standing alone in a table's cells ("—" for none, a balance's
// "-"), which the engine's layout drops as specks once nothing else stands
// in their column: on `page` (grey), short thin bars of ink no word of
// `layout` covers, at the middle height of a line on their row, with no
// other unread ink beside, above or below them, in a column of words or of
// such dashes that holds a word, each within three lines of the next. Each
// comes as a word of its own: "—" when about as long as its line is tall,
// else "-"; its box as tall as that line.
std::vector<Word> unreadDashes(Pix* page, const PageLayout& layout);

// A copy of `page` (grey) white but within `reach` pixels of `marks`: what
// a second reading for the marks needs to see. Read whole, a photo's grain
// beside them is read too, as thousands of junk words, which the engine
// then spends minutes sorting into paragraphs.
PixPtr onlyAround(Pix* page, const std::vector<Box>& marks, int reach);

// A copy of `page` (grey) with its dark panels turned light: banners,
// sidebars, shaded boxes, each a solid dark area at least a line of
// `layout`'s words tall. The engine turns light-on-dark lines around itself,
// but passes over a panel whose lines run into dark-on-light text beside it;
// on this copy the panel's text is ink like any other, for unreadLetters and
// a second reading to find.
PixPtr withDarkPanelsLightened(Pix* page, const PageLayout& layout);

// Removes from `layout` the words of no letter or digit that stand taller
// than its lines ("|" read off a panel's or picture's edge across two
// lines), the bars read off the lines `drawn` on the page for the engine
// (where a screen's panes meet) or off specks, and lines, paragraphs and
// blocks left empty. Returns how many words it removed.
int dropEdgeMarks(PageLayout& layout, const std::vector<Box>& drawn = {});

// Removes from `layout` what the engine read off `rules`, the dashed and
// dotted rules running down the page (a ticket's perforation): words no
// wider than a word is high whose middle stands on a rule. Returns how many
// words it removed.
int dropWordsOnRulesDown(PageLayout& layout, const std::vector<Box>& rules);

// Drops the words of `layout` read off one of `boxes`, a form's boxes to
// tick: a word with its middle in a box, no wider than half again the box
// ("[]", "L]", "Г]", "CO"). The engine keeps the boxes' row one line, as
// it would not with the boxes wiped before it read. Returns how many words
// went; lines, paragraphs and blocks left empty go too.
int dropWordsOnTickBoxes(PageLayout& layout, const std::vector<Box>& boxes);

// Drops the words the engine read off a rule of "=" or "-" that
// preparation left standing (a till slip's double rule on a tilted photo,
// "Seisserssss", "ween eee wwe"): words of letters or figures, flat (five
// times as wide as tall or more, under three fifths of the page's word
// height) and of a confidence under 30. A line of real print is as tall as
// the page's words, or read surely (a word of small letters alone, flat too,
// reads at 40 or more). Dropped once the lines are mended: the junk may be
// what ran a line across a gutter. Returns how many words went; lines,
// paragraphs and blocks left empty go too.
int dropRulesReadAsLetters(PageLayout& layout);

// Drops the lines read inside any of `pictures` (framed charts) that are
// mostly no words: fewer than half of their words hold three letters. The
// engine reads a chart's hatching and bars as such rows of junk ("о bb
// talk | [RA"); a legend's or an axis's label ("Percentage", "in the last
// year") stays. Returns how many lines went.
int dropJunkInPictures(PageLayout& layout, const std::vector<Box>& pictures);

// Drops the words of `layout` that stand on no print: where `page` (grey,
// as the engine read it) holds fewer than a dozen grey levels between the
// lightest and the darkest of the word's box and its margin. The engine
// thresholds the page once, and on a smooth gradient (a wall, a sky, a
// slide's shaded ground) the cut runs along a JPEG's bands of one or two
// levels, whose ragged edge it reads as letters ("aaa ats"); print, even
// grey print, stands dozens of levels off its ground. Nor is a word of
// letters whose ink is two or more round dots of a size and nothing else:
// a window's buttons read as "ооо" or "ФФФ", avatars as "$660". Returns
// how many words went; lines, paragraphs and blocks left empty go too.
int dropUnprintedWords(Pix* page, PageLayout& layout);

// Puts back the middle dots ("·") the engine read as "-" or "." between two
// words of a line: an address's "тел. · e-mail", a parcel's "RU123 · Почта".
// The engine's box of such a small sign is rough (an en dash's came as
// square as a dot's), so the ink on `page` (8-bit) decides: the mark there
// no wider than half again its height, a third of the line's height at
// most, and no lower than an eighth of that below the line's middle (a
// full stop sits on the line) is a middle dot. Returns how many it put
// back.
int restoreMiddleDots(Pix* page, PageLayout& layout);

// How tall the pieces of ink in `box` on `page` (8-bit) stand, the median
// of them: its letters' or figures' height, whatever comma stands beside
// them or capital starts them; 0 for none.
int inkHeightIn(Pix* page, const Box& box);

// Darkens on `page` (grey) the faint letters that stand on a clean light
// ground, white or a screen's flat tint: grey text beside black, as
// screenshots and slides have it (a time stamp, a caption, a source line,
// a selected row's count). The engine picks one threshold for the
// whole page, and where black text and dark areas set it, grey text falls on
// the paper's side of it. Each such letter is stretched until its darkest
// pixel is black. Returns the boxes of the letters it darkened.
std::vector<Box> darkenFaintLetters(Pix* page, const PageLayout& layout);

// How many of `marks` have their centre in one of `areas`.
std::size_t countWithin(const std::vector<Box>& marks, const std::vector<Box>& areas);

// Adds to `layout` the words of `sparse` (a reading of the same page) that
// stand on one of `unread` and overlap no word `layout` already has, as
// blocks of their own, each placed where it stands among the others: before
// the first block of its column that starts below it, or at the end.
// Returns how many words it added.
int addUnreadWords(PageLayout& layout, const PageLayout& sparse,
                   const std::vector<Box>& unread);

// The same for every word of `sparse` that overlaps no word of `layout`,
// wherever it stands: for a reading of the whole page where the layout read
// little of it.
int addWordsTheLayoutLacks(PageLayout& layout, const PageLayout& sparse);

// The marks of `unread` that no word of `layout` stands on, gathered into
// word-sized groups (marks side by side on one line): what is left to read
// one group at a time.
std::vector<Box> unreadGroups(const std::vector<Box>& unread, const PageLayout& layout);

// The groups of `groups` (unread word-sized groups, as unreadGroups gives
// them) that stand in a column beside the lines of `layout`, in none of
// them: each with at least two others above or below it on lines of their
// own, sharing most of its width. The layout passes over a column of lone
// figures or short flags beside a table's wider ones, and the numbers of a
// numbered list; stray marks seldom line up so, and marks within a line
// are the edges of letters it has read.
std::vector<Box> inColumns(const std::vector<Box>& groups, const PageLayout& layout);

// Adds `lines` to `layout`: one that stands on the row of a line already
// there, no further from it than twice its height, joins that line where
// it stands left to right (a list's number, its item); the others are added
// as addLines adds them.
void joinOrAddLines(PageLayout& layout, std::vector<Line> lines);

// Joins each block of `layout` that is a list marker alone ("10.", which
// the engine may set apart as a block of its own and read first) to the
// line on its row, as joinOrAddLines joins a line; a marker with no line
// beside it stays where it is. Returns how many it joined.
int joinLoneMarkers(PageLayout& layout);

// Adds `lines` to `layout`, each a block of its own placed where it stands
// among the others, as addUnreadWords places its blocks; lines on one row
// keep their order left to right.
void addLines(PageLayout& layout, std::vector<Line> lines);

// Adds `words` to `layout` the same way, a line each.
void addWords(PageLayout& layout, const std::vector<Word>& words);

}  // namespace folioscan

#endif  // FOLIOSCAN_RECOGNITION_UNREAD_INK_H_
