#include "output/json_escape.h"

#include <cstdio>

#include "output/text.h"

namespace folioscan {

std::string jsonEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const CodePoint c = decodeUtf8(text, pos);
    switch (c.value) {
      case U'"':
        out += "\\\"";
        break;
      case U'\\':
        out += "\\\\";
        break;
      case U'\t':
        out += "\\t";
        break;
      case U'\n':
        out += "\\n";
        break;
      case U'\r':
        out += "\\r";
        break;
      case kReplacementCharacter:
        // Written out rather than copied: the input bytes may be the
        // ill-formed ones it stands for.
        out += "\xEF\xBF\xBD";
        break;
      default:
        if (c.value < 0x20) {
          // Backspace and form feed too: JSON's \b and \f are left unused.
          char hex[7];
          std::snprintf(hex, sizeof hex, "\\u%04x",
                        static_cast<unsigned>(c.value));
          out += hex;
        } else {
          out.append(text.substr(pos, c.length));
        }
    }
    pos += c.length;
  }
  return out;
}

}  // namespace folioscan
