// A request text looked over before it is read into values: the size limit, and lists that solve
// would refuse cut down to what gives the same refusal (engine-internal).
#pragma once

#include <quvo/engine.hpp>
#include <quvo/json.hpp>
#include <quvo/model.hpp>

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace quvo {

// A shorter request that every entry point answers as it would answer `request_text`, or none when
// the text is to be read as it is. A parsed element costs tens of times its text, so a list that
// cannot be an input is refused by its first element that cannot be one, or by its length, without
// the rest being read into values: a refused request costs one reading of its text. Members no entry
// reads and inputs after one that is certainly refused are left out, and a long list or object that
// is refused, or read as null, is cut down to what quotes or reads the same. `followed`
// tells whether the text was read through as JSON; when not (it is not JSON, or nested deeper than
// this reading goes), the reader decides.
std::optional<std::string> screened_request(const PackModel &model, std::string_view request_text,
                                            bool &followed);

// A request text as the entry points read it: screened when it is long (shorter texts cost little
// more as values than as text), long lists of numbers held as blocks, and a long text that is not
// JSON refused before any value is made.
inline constexpr std::size_t kScreenFrom = std::size_t{64} << 10;
std::expected<Json, JsonError> read_request(const PackModel &model, std::string_view request_text);

} // namespace quvo
