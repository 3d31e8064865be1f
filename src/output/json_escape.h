#ifndef FOLIOSCAN_OUTPUT_JSON_ESCAPE_H_
#define FOLIOSCAN_OUTPUT_JSON_ESCAPE_H_

#include <string>
#include <string_view>

namespace folioscan {

// What may stand between the quotation marks of a JSON string: the quotation
// mark, the backslash and U+0000..U+001F escaped, everything else copied as
// UTF-8. An ill-formed UTF-8 sequence becomes U+FFFD, so the result is always
// a valid JSON string body.
std::string jsonEscape(std::string_view text);

}  // namespace folioscan

#endif  // FOLIOSCAN_OUTPUT_JSON_ESCAPE_H_
