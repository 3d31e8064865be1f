#ifndef FOLIOSCAN_RECOGNITION_DOCUMENT_H_
#define FOLIOSCAN_RECOGNITION_DOCUMENT_H_

// The shapes a recognised page is handed over in. Plain values, no engine
// types: the output module and the tests build and read them without ever
// starting the recogniser.

#include <string>
#include <vector>

namespace folioscan {

struct Cell;

// One paragraph (or one line of a cell); `transcript` may hold line feeds.
struct Text {
  std::string transcript;
};

// Rows top to bottom, cells left to right. Rows may differ in length.
struct Table {
  std::vector<std::vector<Cell>> rows;
};

struct Container {
  std::vector<Text> paragraphs;  // reading order
  std::vector<Table> tables;     // reading order
};

struct Cell {
  Container content;
};

struct DocumentObservation {
  Container document;
};

}  // namespace folioscan

#endif  // FOLIOSCAN_RECOGNITION_DOCUMENT_H_
