#include "recognition/structure.h"

namespace folioscan {

DocumentObservation pageStructure(const PageLayout& layout, Pix* /*page*/) {
  DocumentObservation observation;
  for (const Block& block : layout.blocks)
    for (const Paragraph& paragraph : block.paragraphs)
      observation.document.paragraphs.push_back({paragraphTranscript(paragraph)});
  return observation;
}

}  // namespace folioscan
