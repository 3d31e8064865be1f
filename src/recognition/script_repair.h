#ifndef FOLIOSCAN_RECOGNITION_SCRIPT_REPAIR_H_
#define FOLIOSCAN_RECOGNITION_SCRIPT_REPAIR_H_

// Reading Russian and English at once, the engine spells words with the
// other script's look-alike letters: "СО" with Cyrillic С and О in an English
// line, "cтол" with a Latin c in a Russian one. A word can only be one
// script, so a word mixing the two is put back into the script most of its
// letters are in.

#include <string>
#include <string_view>
#include <vector>

namespace folioscan {

// `text` with every word (a run between spaces or line breaks) that mixes
// Latin and Cyrillic letters rewritten in the script of its majority, its
// look-alike letters swapped (Latin "C" for Cyrillic "С" and back). A letter
// with no look-alike ("д", "L") cannot be a misreading, so letters of that
// kind from one script alone decide; otherwise all letters count. Letters
// without a look-alike stay as they are; a tie is decided the same way by
// all of `text`, and left alone when that ties too. Words in one script,
// digits and punctuation are untouched, and so is anything not valid UTF-8.
std::string repairScripts(std::string_view text);

// The same for a line given as its words (none holding white space): each
// word repaired, a tie decided by the majority of the whole line.
std::vector<std::string> repairScripts(const std::vector<std::string>& words);

}  // namespace folioscan

#endif  // FOLIOSCAN_RECOGNITION_SCRIPT_REPAIR_H_
