// {fmt}'s Dragonbox with its full table of powers of ten. Debian's shared libfmt is built with the
// compressed table, which rebuilds each power from a few: about 40% slower, and replies to spectrum
// requests write tens of thousands of floats. This file compiles {fmt} header-only with the full table
// under a namespace of its own, so nothing here can meet the shared library's symbols; it must not
// take the library's precompiled header, which brings the ordinary <fmt/format.h> in first.
#define FMT_HEADER_ONLY
#define FMT_USE_FULL_CACHE_DRAGONBOX 1
#define FMT_BEGIN_NAMESPACE \
    namespace quvo_fmt_full_cache { \
    inline namespace v9 {
#define FMT_END_NAMESPACE \
    } \
    }
namespace quvo_fmt_full_cache {}
// The headers also name their own namespace as fmt:: in places.
namespace fmt = quvo_fmt_full_cache;
#include <fmt/format.h>

#include "shortest_decimal.hpp"

namespace quvo {

ShortestDecimal shortest_decimal(double x) noexcept {
    const auto decimal = quvo_fmt_full_cache::detail::dragonbox::to_decimal(x);
    return {decimal.significand, decimal.exponent};
}

}  // namespace quvo
