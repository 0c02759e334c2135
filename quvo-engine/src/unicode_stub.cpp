// Stand-in until the unicode module lands (it replaces this file): C1 controls are the only
// non-printable code points above ASCII it knows.
#include <quvo/unicode.hpp>

namespace quvo::unicode {
bool is_printable(char32_t c) { return !(c >= 0x80 && c < 0xa0); }
}  // namespace quvo::unicode
