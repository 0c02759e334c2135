// coerce_input: text, choice, boolean, integer, vector, matrix and edges inputs with their messages.
#include "coerce.hpp"

#include "runtime/py_convert.hpp"

#include <quvo/num_read.hpp>
#include <quvo/unicode.hpp>
#include <quvo/value.hpp>

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace quvo {

namespace {

// Turns one given value into the typed value an InputSpec asks for, or into a refusal whose
// message names the input. coerce_input picks a reader by spec.type; the readers split text or
// JSON into cells, turn cells into numbers through read_number_input or a quicker equivalent, and
// then check lengths, bounds or shape. Refusals show the offending value through the quoted_
// functions, which cut it to a bounded length. The one piece of shared state is a constant table
// of ASCII spaces, built on first use.
constexpr std::string_view kMinusSign = "\u2212";
constexpr double kMaxExactInteger = 9007199254740992.0; // 2^53: above it not every integer is a double

using CoerceResult = std::expected<CoercedValue, CoerceError>;

// Takes a finished message, so callers put the input's symbol in front themselves.
std::unexpected<CoerceError> refuse(std::string message) {
    return std::unexpected(CoerceError::with_message(std::move(message)));
}

// For a value whose kind cannot be read as the wanted type at all, such as a JSON null given for a
// vector; no message is written here.
std::unexpected<CoerceError> mismatch() {
    return std::unexpected(CoerceError::mismatch());
}

bool is_ascii_digit(char32_t c) {
    return c >= '0' && c <= '9';
}

// The code points of a text as one-character texts.
std::vector<InputValue> characters(std::string_view text) {
    // Used when a list holds a text where a row was expected: the text "AB" becomes the two cells
    // "A" and "B", which makes it an edge from A to B.
    std::vector<InputValue> out;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t start = pos;
        // decode_at moves pos past the code point, so start to pos spans all its bytes and a
        // multi-byte character stays whole.
        unicode::decode_at(text, pos);
        out.push_back(InputValue::from_text(std::string(text.substr(start, pos - start))));
    }
    return out;
}

// unicode::is_space of each ASCII byte, from a table made by it: long lists are mostly ASCII.
const std::array<bool, 128> &ascii_spaces() {
    // Built once, on the first call; the language makes concurrent first calls wait for that one
    // initialization, so no lock is needed here.
    static const std::array<bool, 128> table = [] {
        std::array<bool, 128> t{};
        for (char32_t c = 0; c < 128; ++c)
            t[c] = unicode::is_space(c);
        return t;
    }();
    return table;
}

// The byte must be below 0x80, because the table has 128 entries; callers test that first.
bool is_ascii_space(unsigned char byte) {
    return ascii_spaces()[byte];
}

// The code point at pos and whether it is a space; pos moves past it.
bool space_at(std::string_view text, std::size_t &pos, char32_t &c) {
    // pos must be inside the text. The cast matters where char is signed: a byte of a multi-byte
    // character would otherwise turn negative and pass the ASCII test.
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
        ++pos;
        c = byte;
        return is_ascii_space(byte);
    }
    c = unicode::decode_at(text, pos);
    return unicode::is_space(c);
}

// Each cell of split_cells in order, without collecting them.
template <class F> void visit_cells(std::string_view text, F &&each) {
    // The cells handed to each are views into the caller's text, so a callback that keeps one must
    // copy it. Runs of separators make no empty cells: "1,, 2" gives "1" and "2".
    text = trim_space(text);
    if (unicode::code_point_count(text) >= 2 && text.front() == '[' && text.back() == ']')
        text = text.substr(1, text.size() - 2);
    std::size_t cell_start = 0;
    std::size_t cell_end = 0; // empty cell while equal to cell_start
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t start = pos;
        char32_t c = 0;
        const bool space = space_at(text, pos, c);
        if (c == U',' || c == U';' || space) {
            // A separator closes the open cell, if there is one, and both marks then move past it.
            // In "a, b" the comma emits bytes 0 to 1, the blank emits nothing, and "b" is left for
            // the check after the loop.
            if (cell_end > cell_start)
                each(text.substr(cell_start, cell_end - cell_start));
            cell_start = cell_end = pos;
        } else {
            // The first character of a cell fixes its start; later ones only move the end.
            if (cell_end == cell_start)
                cell_start = start;
            cell_end = pos;
        }
    }
    // The last cell has no separator after it, so it is emitted here.
    if (cell_end > cell_start)
        each(text.substr(cell_start, cell_end - cell_start));
}

// from must not be empty: find would then hit at pos each time without moving on, and the loop
// would not end.
std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    std::size_t pos = 0;
    while (true) {
        std::size_t hit = text.find(from, pos);
        if (hit == std::string_view::npos)
            break;
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

// Compares single bytes, so drop should hold ASCII characters only; a byte of a longer character
// in it would tear other characters apart.
std::string without_chars(std::string_view text, std::string_view drop) {
    std::string out;
    for (char c : text) {
        if (drop.find(c) == std::string_view::npos)
            out += c;
    }
    return out;
}

std::string join_reprs(const std::vector<InputValue> &row) {
    std::string out = "[";
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0)
            out += ", ";
        out += input_repr(row[i]);
    }
    return out + "]";
}

// Both limits are optional and inclusive. The caller decides what is counted: code points for a
// text, cells for a vector, edges for an edge list.
std::optional<CoerceError> check_length(const InputSpec &spec, std::size_t count) {
    if (spec.min_length && count < *spec.min_length) {
        return CoerceError::with_message(
            fmt::format("{}: needs at least {} entries, got {}", spec.symbol, *spec.min_length, count));
    }
    if (spec.max_length && count > *spec.max_length) {
        return CoerceError::with_message(
            fmt::format("{}: allows at most {} entries, got {}", spec.symbol, *spec.max_length, count));
    }
    return std::nullopt;
}

CoerceResult coerce_text(const InputSpec &spec, const InputValue &value) {
    if (value.is_text()) {
        // Length is measured in code points, so an accented letter stored as one code point counts
        // once however many bytes it takes.
        if (auto e = check_length(spec, unicode::code_point_count(value.text())))
            return std::unexpected(*e);
        return CoercedValue::text(value.text());
    }
    if (value.is_json() && value.json().is_string())
        return CoercedValue::text(value.json().as_string());
    return refuse(fmt::format("{}: expected text, got {}", spec.symbol, quoted_input(value)));
}

CoerceResult coerce_choice(const InputSpec &spec, const InputValue &value) {
    // Both sides are lowered before comparing, and the given value is trimmed. The result is the
    // choice as the spec spells it, not as it was typed, so later code can compare it exactly. The
    // first match wins if two choices differ only in case.
    std::string given = unicode::lower(trim_space(input_as_text(value)));
    for (const std::string &choice : spec.choices) {
        if (unicode::lower(choice) == given)
            return CoercedValue::text(choice);
    }
    return refuse(
        fmt::format("{}: one of {}; got {}", spec.symbol, fmt::join(spec.choices, ", "), quoted_input(value)));
}

CoerceResult coerce_boolean(const InputSpec &spec, const InputValue &value) {
    // A JSON boolean is taken directly, because its text form goes through the general
    // representation. Other values are compared by their text, trimmed and lowered, so " YES "
    // reads as true.
    if (value.is_json() && value.json().is_bool())
        return CoercedValue::boolean(value.json().as_bool());
    std::string given = unicode::lower(trim_space(input_as_text(value)));
    if (given == "1" || given == "yes" || given == "true")
        return CoercedValue::boolean(true);
    if (given == "0" || given == "no" || given == "false")
        return CoercedValue::boolean(false);
    return refuse(fmt::format("{}: expected true or false, got {}", spec.symbol, quoted_input(value)));
}

// from_chars accepts a leading '-' but not '+', so the plus is dropped by hand. Text left over
// after the digits, an empty text and a value outside 64 bits all give an empty result.
std::optional<std::int64_t> read_i64_with_sign(std::string_view text) {
    if (text.starts_with('+'))
        text.remove_prefix(1);
    std::int64_t out = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return out;
}

// Whole comes with the value. Fractional and TooLarge come with a placeholder 0 that must not be
// used; integer_value turns both into the same refusal.
enum class ExactInteger : std::uint8_t { Whole, Fractional, TooLarge };

// A decimal literal ("12", "-1_000.00", "9007199254740993.0", "1.5e3") read without rounding; empty when
// the text is not such a literal (inf, nan).
std::optional<std::pair<ExactInteger, std::int64_t>> exact_decimal_integer(std::string_view text) {
    // integer_value calls this after parse_float_text has accepted the text, so the scan does not
    // check where underscores stand or whether there is a digit at all.
    text = trim_space(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::string digits;        // integer and fraction digits together
    std::int64_t fraction = 0; // how many of them follow the point
    std::size_t i = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '_')
            continue;
        // A second point falls through to the break below, and the text is then rejected because
        // it does not go on with an exponent.
        if (c == '.' && !point) {
            point = true;
        } else if (is_ascii_digit(static_cast<unsigned char>(c))) {
            if (!digits.empty() || c != '0')
                digits += c; // leading zeros carry nothing
            // Counts skipped zeros too. For "0.05e2" digits is "5" but fraction is 2, so with
            // exponent 2 the shift is 0 and the value is 5.
            fraction += point ? 1 : 0;
        } else {
            break;
        }
    }
    std::int64_t exponent = 0;
    if (i < text.size()) {
        if (text[i] != 'e' && text[i] != 'E')
            return std::nullopt;
        ++i;
        bool exp_negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            exp_negative = text[i++] == '-';
        // An exponent mark needs at least one character after it and its sign.
        if (i == text.size())
            return std::nullopt;
        for (; i < text.size(); ++i) {
            if (text[i] == '_')
                continue;
            if (!is_ascii_digit(static_cast<unsigned char>(text[i])))
                return std::nullopt;
            // The cap keeps a very long exponent from overflowing. 2^40 is already far beyond what
            // the digit count check lets through, so capping does not turn a huge number into an
            // acceptable one.
            exponent = std::min<std::int64_t>(exponent * 10 + (text[i] - '0'), std::int64_t{1} << 40);
        }
        if (exp_negative)
            exponent = -exponent;
    }
    // No digit was kept, so the number is zero whatever its exponent says: "0.000e9" is a whole 0.
    if (digits.empty())
        return std::pair{ExactInteger::Whole, std::int64_t{0}};
    // Leading zeros after the point were not kept, but they still count as fraction digits.
    std::int64_t shift = exponent - fraction;
    if (shift < 0) {
        auto drop = static_cast<std::uint64_t>(-shift);
        // Places to the right of the point may be dropped only if they are all zeros. "12.00" has
        // digits "1200" and drop 2, which leaves "12"; "12.50" ends in "50" and is Fractional. If
        // drop exceeds the digits, the nonzero number is below 1.
        if (drop > digits.size() || digits.find_first_not_of('0', digits.size() - drop) != std::string::npos)
            return std::pair{ExactInteger::Fractional, std::int64_t{0}};
        digits.resize(digits.size() - drop);
        shift = 0;
    }
    // The largest 64-bit integer has 19 digits. Checking before the append also keeps an exponent
    // such as 1e999999 from building an enormous string.
    if (static_cast<std::int64_t>(digits.size()) + shift > 19)
        return std::pair{ExactInteger::TooLarge, std::int64_t{0}};
    // A positive shift writes out the power of ten: "1.5e3" has digits "15" and shift 2, so the
    // text becomes "1500".
    digits.append(static_cast<std::size_t>(shift), '0');
    if (negative)
        digits.insert(digits.begin(), '-');
    std::int64_t out = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    // Nineteen digits can still exceed the 64-bit range, which from_chars reports here.
    if (ec != std::errc() || end != digits.data() + digits.size())
        return std::pair{ExactInteger::TooLarge, std::int64_t{0}};
    return std::pair{ExactInteger::Whole, out};
}

// The whole number a given value stands for, before the bounds.
std::expected<std::int64_t, CoerceError> integer_value(const InputSpec &spec, const InputValue &value) {
    // Built on demand, since quoting the value costs work that a successful read does not need.
    auto not_exact = [&] {
        return CoerceError::with_message(fmt::format("{}: expected a whole number written exactly, got {}",
                                                     spec.symbol, quoted_input(value)));
    };
    if (value.is_json() && value.json().is_bool()) {
        return std::unexpected(CoerceError::with_message(
            fmt::format("{}: expected a whole number, got {}", spec.symbol, quoted_json(value.json()))));
    }
    if (value.is_int())
        return value.int_value();
    // The steps go from exact to inexact. Plain digits, with a sign and separators allowed, are
    // read as a 64-bit integer; "1,000" becomes 1000. If that fails the number is out of range,
    // and it is refused here instead of being passed on to the double path, which would round it.
    if (value.is_text() && is_whole_number_text(value.text())) {
        std::string digits = without_chars(replace_all(trim_space(value.text()), kMinusSign, "-"), ",_");
        if (auto i = read_i64_with_sign(digits))
            return *i;
        return std::unexpected(not_exact());
    }
    // A JSON integer that fits is done here; forms such as 1e3 or 2.0, and integers beyond 64
    // bits, go on to the exact decimal reading.
    if (value.is_json() && value.json().is_number()) {
        if (auto i = i64_from_number_text(value.json().number_text()))
            return *i;
    }
    // A written number is read exactly: through a double, 9007199254740993.0 would become ...992.
    std::optional<std::string> written;
    if (value.is_text() || (value.is_json() && value.json().is_string()))
        written = without_chars(
            replace_all(value.is_text() ? value.text() : value.json().as_string(), kMinusSign, "-"), ",");
    else if (value.is_json() && value.json().is_number())
        written = value.json().number_text();
    if (written) {
        auto parsed = parse_float_text(*written);
        // Texts that are no number, or overflow to infinity, skip this block so that
        // read_number_input can word the refusal.
        if (parsed && std::isfinite(*parsed)) {
            if (auto exact = exact_decimal_integer(*written)) {
                if (exact->first != ExactInteger::Whole)
                    return std::unexpected(not_exact());
                return exact->second;
            }
        }
    }
    // Reached by floating-point values and by texts the exact reading did not take.
    auto x = read_number_input(value, spec.symbol);
    if (!x)
        return std::unexpected(CoerceError::with_message(std::move(x.error())));
    // A double beyond 2^53 may already stand for a neighbouring integer, so it is refused even
    // when it has no fraction. The range check also keeps the cast below well defined.
    if (*x != std::trunc(*x) || std::abs(*x) > kMaxExactInteger)
        return std::unexpected(not_exact());
    return static_cast<std::int64_t>(*x);
}

CoerceResult coerce_integer(const InputSpec &spec, const InputValue &value) {
    auto i = integer_value(spec, value);
    if (!i)
        return std::unexpected(std::move(i.error()));
    // The bounds are inclusive and are compared as doubles, the form the spec stores them in.
    // Messages show the bound with the spec's own text.
    double x = static_cast<double>(*i);
    if (spec.min && x < spec.min->value) {
        return refuse(
            fmt::format("{}: must be at least {}, got {}", spec.symbol, spec.min->text, format_sig(x, 6)));
    }
    if (spec.max && x > spec.max->value) {
        return refuse(
            fmt::format("{}: must be at most {}, got {}", spec.symbol, spec.max->text, format_sig(x, 6)));
    }
    return CoercedValue::integer(*i);
}

std::vector<InputValue> text_cells(std::string_view text) {
    std::vector<InputValue> out;
    for (std::string &cell : split_cells(text))
        out.push_back(InputValue::from_text(std::move(cell)));
    return out;
}

// Stops at the first cell that is not a number, so the message is about the earliest bad one.
std::expected<std::vector<double>, CoerceError> read_cells(const InputSpec &spec,
                                                           const std::vector<InputValue> &cells) {
    std::vector<double> out;
    out.reserve(cells.size());
    for (const InputValue &cell : cells) {
        auto x = read_number_input(cell, spec.symbol);
        if (!x)
            return std::unexpected(CoerceError::with_message(std::move(x.error())));
        out.push_back(*x);
    }
    return out;
}

// A JSON number that reads straight to a finite nonzero double, as input_from_number and
// read_number_input would read it. Anything else goes the general way: 1e400 for its message, and
// zero because the integer "-0" reads as 0.0 there.
std::optional<double> plain_finite_text(std::string_view text) {
    double x = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), x);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(x) || x == 0.0)
        return std::nullopt;
    return x;
}

std::optional<double> plain_finite_number(const Json &item) {
    // from_chars also accepts forms JSON does not allow, such as ".5", so the quick reading is
    // kept to texts whose grammar was checked before.
    if (!item.is_number() || !item.number_grammar_checked())
        return std::nullopt;
    return plain_finite_text(item.number_text());
}

// A cell that is a plain decimal literal ("-0.25", "1e-3", ".5") with a finite value, read as
// read_number_input reads it but without its copies; empty for anything else, which goes that way.
std::optional<double> plain_cell_number(std::string_view cell) {
    bool negative = false;
    // from_chars does not accept '+', so the sign is taken off here and applied to the result;
    // "-0" thus gives a negative zero.
    if (!cell.empty() && (cell.front() == '+' || cell.front() == '-')) {
        negative = cell.front() == '-';
        cell.remove_prefix(1);
    }
    std::size_t i = 0;
    std::size_t digits = 0;
    auto skip_digits = [&] {
        while (i < cell.size() && cell[i] >= '0' && cell[i] <= '9')
            ++i, ++digits;
    };
    skip_digits();
    if (i < cell.size() && cell[i] == '.') {
        ++i;
        skip_digits();
    }
    // At least one digit is needed before or after the point, so ".", "+" and an empty cell are
    // turned away while "5." and ".5" pass.
    if (digits == 0)
        return std::nullopt;
    if (i < cell.size() && (cell[i] == 'e' || cell[i] == 'E')) {
        ++i;
        if (i < cell.size() && (cell[i] == '+' || cell[i] == '-'))
            ++i;
        // The counter is reused for the exponent, so "1e" and "1e+" are turned away.
        digits = 0;
        skip_digits();
        if (digits == 0)
            return std::nullopt;
    }
    // Something follows the literal, for example the underscore in "1_000"; the general reader
    // decides about it.
    if (i != cell.size())
        return std::nullopt;
    // Both readers round correctly; the general one also takes what overflows or underflows.
    double x = 0.0;
    const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), x);
    if ((ec != std::errc() || end != cell.data() + cell.size()) && !read_double(cell, x))
        return std::nullopt;
    // An overflow such as "1e400" is left to read_number_input, which has the message for numbers
    // that are too large.
    if (!std::isfinite(x))
        return std::nullopt;
    return negative ? -x : x;
}

// A list text made only of ASCII separators and plain decimal cells ("0.5, -1e-3; 2"), read in one
// pass as visit_cells and plain_cell_number would read it. False, with xs left empty, for anything
// else (brackets, other spaces, a cell the quick reading does not take, more than `limit` cells):
// that text goes the general way from its start.
bool read_plain_cells(std::string_view text, std::uint64_t limit, std::vector<double> &xs) {
    const std::array<bool, 128> &spaces = ascii_spaces();
    auto separator = [&spaces](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == ',' || c == ';' || (byte < 0x80 && spaces[byte]);
    };
    auto give_up = [&xs] {
        xs.clear();
        return false;
    };
    // xs must come in empty: the early return for a bracket leaves it as it is, and the limit
    // check below counts what it holds.
    text = trim_space(text);
    if (!text.empty() && text.front() == '[')
        return false;
    const char *at = text.data();
    const char *const end = at + text.size();
    for (;;) {
        while (at < end && separator(*at))
            ++at;
        if (at == end)
            return true;
        // Tested once another cell is known to start, so exactly limit cells followed by
        // separators still succeed. With limit 2, "1, 2," is read and "1, 2, 3" is given up.
        if (xs.size() >= limit)
            return give_up();
        const bool negative = *at == '-';
        if (*at == '+' || *at == '-')
            ++at;
        // Looking at the first character keeps out "inf" and "nan", which from_chars would read,
        // and a doubled sign such as "+-1".
        if (at == end || !((*at >= '0' && *at <= '9') || *at == '.'))
            return give_up();
        double x = 0.0;
        const auto [stop, ec] = std::from_chars(at, end, x);
        // The number must end at a separator or at the end of the text. In "1_000" from_chars
        // stops at the underscore, and the whole text goes the general way.
        if (ec != std::errc() || !std::isfinite(x) || (stop != end && !separator(*stop)))
            return give_up();
        xs.push_back(negative ? -x : x);
        at = stop;
    }
}

// One array element as a given value, the way json_to_input reads a top-level value.
InputValue list_item(const Json &item) {
    // Numbers and strings lose their JSON wrapping here; booleans, null and nested containers keep
    // it, and read_number_input or the row readers judge them later.
    if (item.is_number())
        return input_from_number(item);
    if (item.is_string())
        return InputValue::from_text(item.as_string());
    return InputValue::from_json(item);
}

// Cells are read one at a time and, past the declared maximum, only counted: a list far beyond it
// costs no cells.
CoerceResult coerce_vector(const InputSpec &spec, const InputValue &value) {
    // Without a declared maximum the limit is the largest count, so it never stops the reading in
    // practice.
    const std::uint64_t limit = spec.max_length.value_or(std::numeric_limits<std::uint64_t>::max());
    std::vector<double> xs;
    std::uint64_t count = 0;
    // Holds the first unreadable cell's message. It ends the reading, and it is reported ahead of
    // a wrong length.
    std::optional<std::string> failure;
    auto read = [&](const InputValue &cell) {
        auto x = read_number_input(cell, spec.symbol);
        if (x)
            xs.push_back(*x);
        else
            failure = std::move(x.error());
    };
    // Shared by all branches: no more cells are converted after a failure or once the limit is
    // reached.
    auto reading = [&] { return !failure && count < limit; };
    if (value.is_text() && read_plain_cells(value.text(), limit, xs)) {
        count = xs.size();
    } else if (value.is_text()) {
        // visit_cells cannot be stopped from the callback, so cells past the limit or after a
        // failure still arrive here and are merely counted.
        visit_cells(value.text(), [&](std::string_view cell) {
            if (reading()) {
                // plain_cell_number is tried first because it needs no copy of the cell; what it
                // turns down is copied and read by the general reader, which also words the
                // refusal.
                if (auto x = plain_cell_number(cell))
                    xs.push_back(*x);
                else
                    read(InputValue::from_text(std::string(cell)));
            }
            ++count;
        });
    } else if (const JsonNumberBlock *block = value.is_json() ? value.json().number_block() : nullptr) {
        // Straight from the texts into doubles; an item the quick reading does not take goes the
        // general way as its own value.
        const char *at = block->texts.data();
        const char *const end = at + block->texts.size();
        // at stays on the start of the item numbered count; both ways through the body move it
        // past the following comma.
        for (; count < block->count && reading(); ++count) {
            // Each text is a JSON number, which from_chars reads whole, up to its comma.
            double x = 0.0;
            const auto [stop, ec] = std::from_chars(at, end, x);
            // Zero is sent the general way because the text "-0" reads there as the integer 0,
            // without the sign. Overflow goes that way for its message.
            if (ec == std::errc() && std::isfinite(x) && x != 0.0 && (stop == end || *stop == ',')) {
                xs.push_back(x);
                at = stop == end ? end : stop + 1;
                continue;
            }
            const char *comma = std::find(at, end, ',');
            read(list_item(*Json::checked_number_text(std::string_view(at, comma))));
            at = comma == end ? end : comma + 1;
        }
        // The loop may have stopped early, so the full length is restored for the check. With a
        // maximum of 3 and 10 items, xs holds 3 numbers while the message says it got 10.
        count = block->count;
    } else if (value.is_json() && value.json().is_array()) {
        const Json::Array &items = value.json().as_array();
        for (; count < items.size() && reading(); ++count) {
            if (auto x = plain_finite_number(items[count]))
                xs.push_back(*x);
            else
                read(list_item(items[count]));
        }
        count = items.size();
    } else if (value.is_json() && value.json().is_object()) {
        // An object is read as the list of its keys, as as_input_list does; the member values are
        // not looked at.
        const Json::Object &members = value.json().as_object();
        for (; count < members.size() && reading(); ++count)
            read(InputValue::from_text(members[count].key));
        count = members.size();
    } else {
        return mismatch();
    }
    // Past both checks, each counted cell has been read, so xs and count agree in size.
    if (failure)
        return refuse(std::move(*failure));
    if (auto e = check_length(spec, count))
        return std::unexpected(*e);
    return CoercedValue::vector(std::move(xs));
}

bool is_bracket(char c) {
    return c == '[' || c == ']';
}

// "[[1, 2], [3, 4]]": the outer brackets dropped, rows cut at "]" + optional ", " + "[".
std::vector<std::string> bracket_rows(std::string_view text) {
    // All brackets at both ends go at once. "[[1, 2], [3, 4]]" becomes "1, 2], [3, 4", so the
    // first and last rows need no special handling in the loop.
    while (!text.empty() && is_bracket(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_bracket(text.back()))
        text.remove_suffix(1);
    std::vector<std::string> rows;
    std::string row;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == ']') {
            // Looks ahead without moving pos, since a ']' that is not followed by a new row is
            // kept as ordinary text. In the example above, skip passes the comma and the blank,
            // finds '[', and row "1, 2" is stored; reading goes on at "3, 4".
            std::size_t skip = pos + 1;
            auto skip_space = [&] {
                while (skip < text.size()) {
                    std::size_t next = skip;
                    if (!unicode::is_space(unicode::decode_at(text, next)))
                        break;
                    skip = next;
                }
            };
            skip_space();
            if (skip < text.size() && text[skip] == ',')
                ++skip;
            skip_space();
            if (skip < text.size() && text[skip] == '[') {
                rows.push_back(std::move(row));
                row.clear();
                pos = skip + 1;
                continue;
            }
        }
        row += text[pos];
        ++pos;
    }
    // The last row has no '[' after it, so it is stored here, even when it is empty.
    rows.push_back(std::move(row));
    return rows;
}

// Returns at least one piece, and pieces may be blank: "1 2; 3 4;" gives three, the last one
// empty. matrix_rows skips the blank ones.
std::vector<std::string> semicolon_rows(std::string_view text) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    while (true) {
        std::size_t cut = text.find(';', start);
        rows.emplace_back(
            text.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
        if (cut == std::string_view::npos)
            break;
        start = cut + 1;
    }
    return rows;
}

std::expected<std::vector<std::vector<InputValue>>, CoerceError> matrix_rows(const InputValue &value) {
    std::vector<std::vector<InputValue>> rows;
    if (value.is_text()) {
        std::string_view text = trim_space(value.text());
        // Only a text that begins with "[[" is cut at brackets. A single list such as "[1, 2]"
        // comes back from semicolon_rows as one piece, and split_cells then drops its brackets,
        // which gives a matrix of one row.
        std::vector<std::string> pieces = text.starts_with("[[") ? bracket_rows(text) : semicolon_rows(text);
        for (const std::string &piece : pieces) {
            if (trim_space(piece).empty())
                continue;
            rows.push_back(text_cells(piece));
        }
        return rows;
    }
    auto list = as_input_list(value);
    if (!list)
        return std::unexpected(CoerceError::mismatch());
    for (const InputValue &row : *list) {
        // A text inside a JSON list is a row of its characters, so ["12", "34"] is the matrix with
        // rows 1, 2 and 3, 4.
        if (row.is_text()) {
            rows.push_back(characters(row.text()));
        } else if (auto cells = as_input_list(row)) {
            rows.push_back(std::move(*cells));
        } else {
            return std::unexpected(CoerceError::mismatch());
        }
    }
    return rows;
}

CoerceResult coerce_matrix(const InputSpec &spec, const InputValue &value) {
    auto rows = matrix_rows(value);
    if (!rows)
        return std::unexpected(std::move(rows.error()));
    std::vector<std::vector<double>> matrix;
    for (const auto &row : *rows) {
        auto xs = read_cells(spec, row);
        if (!xs)
            return std::unexpected(std::move(xs.error()));
        matrix.push_back(std::move(*xs));
    }
    // A matrix without rows, or with an empty first row, is refused along with ragged ones. The
    // empty test comes first because front() needs a row.
    bool rectangular = !matrix.empty() && !matrix.front().empty();
    for (const auto &row : matrix)
        rectangular = rectangular && row.size() == matrix.front().size();
    if (!rectangular)
        return refuse(fmt::format("{}: expected a rectangular matrix (rows of equal length)", spec.symbol));
    return CoercedValue::matrix(std::move(matrix));
}

// ---- Edges written as text ----

// A text cut into code points, for matching the edge forms.
struct CodePoints {
    std::vector<char32_t> cps;
    std::vector<std::size_t> offsets; // byte offset of each code point, and the end
    // A view, not a copy: the text passed in must outlive this object.
    std::string_view text;

    explicit CodePoints(std::string_view t) : text(t) {
        for (std::size_t pos = 0; pos < t.size();) {
            offsets.push_back(pos);
            cps.push_back(unicode::decode_at(t, pos));
        }
        // The extra end offset lets slice take to equal to the number of code points.
        offsets.push_back(t.size());
    }
    // from and to are code point indexes, with to excluded; the result is a copy of the original
    // bytes.
    std::string slice(std::size_t from, std::size_t to) const {
        return std::string(text.substr(offsets[from], offsets[to] - offsets[from]));
    }
};

// Hyphen and en dash. The minus sign U+2212 is not among them: is_weight takes it as a sign, and
// the hyphen form lets it be part of a name.
bool is_dash(char32_t c) {
    return c == U'-' || c == U'\u2013';
}

// A weight: [-+−]?[\d.]+(?:[eE][-+]?\d+)? matching the whole range.
bool is_weight(const CodePoints &p, std::size_t from, std::size_t to) {
    // Checks the shape only. "1.2.3" passes here and is judged when coerce_edges reads the weight
    // as a number.
    std::size_t i = from;
    if (i < to && (p.cps[i] == U'-' || p.cps[i] == U'+' || p.cps[i] == U'\u2212'))
        ++i;
    std::size_t run = i;
    while (i < to && (unicode::is_decimal(p.cps[i]) || p.cps[i] == U'.'))
        ++i;
    if (i == run)
        return false;
    if (i == to)
        return true;
    if (p.cps[i] != U'e' && p.cps[i] != U'E')
        return false;
    ++i;
    if (i < to && (p.cps[i] == U'-' || p.cps[i] == U'+'))
        ++i;
    std::size_t digits = i;
    while (i < to && unicode::is_decimal(p.cps[i]))
        ++i;
    // An exponent needs at least one digit, and nothing may follow it.
    return i > digits && i == to;
}

using EdgeRow = std::vector<InputValue>;

// "A-B 4" (or "A–B"): names without blanks or dashes, joined by a dash, then an optional weight.
std::optional<EdgeRow> match_hyphen_form(const CodePoints &p) {
    // Works through the code points from left to right: name, dash, name, weight, with blanks
    // allowed around the dash. For "A-B 4" the names are "A" and "B", after is 4, and the weight
    // is the range 4 to 5.
    std::size_t n = p.cps.size();
    auto name_char = [&](std::size_t i) { return !unicode::is_space(p.cps[i]) && !is_dash(p.cps[i]); };
    auto skip_space = [&](std::size_t i) {
        while (i < n && unicode::is_space(p.cps[i]))
            ++i;
        return i;
    };
    std::size_t i = skip_space(0);
    std::size_t u_start = i;
    while (i < n && name_char(i))
        ++i;
    if (i == u_start)
        return std::nullopt;
    std::size_t u_end = i;
    i = skip_space(i);
    // Without a dash after the first name this is not the hyphen form; "A B 4" leaves here and is
    // tried as the space form.
    if (i == n || !is_dash(p.cps[i]))
        return std::nullopt;
    i = skip_space(i + 1);
    std::size_t v_start = i;
    while (i < n && name_char(i))
        ++i;
    if (i == v_start)
        return std::nullopt;
    EdgeRow row{InputValue::from_text(p.slice(u_start, u_end)), InputValue::from_text(p.slice(v_start, i))};
    std::size_t after = skip_space(i);
    if (after == n)
        return row;
    // The second name ended at something other than a blank, which can only be another dash, so
    // "A-B-C" is refused.
    if (after == i)
        return std::nullopt; // the weight needs white space before it
    std::size_t w_end = after;
    while (w_end < n && !unicode::is_space(p.cps[w_end]))
        ++w_end;
    // Only blanks may follow the weight, so "A-B 4 5" does not match.
    if (skip_space(w_end) != n || !is_weight(p, after, w_end))
        return std::nullopt;
    row.push_back(InputValue::from_text(p.slice(after, w_end)));
    return row;
}

// "A B 4": two names and an optional weight, separated by white space.
std::optional<EdgeRow> match_space_form(const CodePoints &p) {
    // The start and end of each word as code point indexes, end excluded.
    std::vector<std::pair<std::size_t, std::size_t>> words;
    std::size_t n = p.cps.size();
    for (std::size_t i = 0; i < n;) {
        if (unicode::is_space(p.cps[i])) {
            ++i;
            continue;
        }
        std::size_t start = i;
        while (i < n && !unicode::is_space(p.cps[i]))
            ++i;
        words.emplace_back(start, i);
    }
    if (words.size() != 2 && words.size() != 3)
        return std::nullopt;
    // Three words are an edge only if the third looks like a weight, so "A B C" does not match.
    // With two words both are names.
    if (words.size() == 3 && !is_weight(p, words[2].first, words[2].second))
        return std::nullopt;
    EdgeRow row;
    for (auto [from, to] : words)
        row.push_back(InputValue::from_text(p.slice(from, to)));
    return row;
}

std::expected<std::vector<EdgeRow>, CoerceError> edge_rows_from_text(const InputSpec &spec,
                                                                     std::string_view text) {
    std::vector<EdgeRow> rows;
    text = trim_space(text);
    std::size_t start = 0;
    // The comparison includes the size so that the piece after a final separator is visited as
    // well; start is set one past the size to end the loop. Blank pieces are skipped, so "A-B; "
    // gives one edge and an empty text gives none.
    while (start <= text.size()) {
        // A comma parts edges just as a semicolon does, so a weight in this form cannot contain
        // one.
        std::size_t cut = text.find_first_of(";,", start);
        std::string_view piece =
            text.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start);
        start = cut == std::string_view::npos ? text.size() + 1 : cut + 1;
        std::string_view trimmed = trim_space(piece);
        if (trimmed.empty())
            continue;
        CodePoints cps(piece);
        // The hyphen form comes first, and the order decides some texts: "A -3" is an edge from A
        // to 3, where the space form would take "-3" as a name.
        auto row = match_hyphen_form(cps);
        if (!row)
            row = match_space_form(cps);
        if (!row) {
            return std::unexpected(
                CoerceError::with_message(fmt::format("{}: cannot read the edge {}; write 'A-B 4' or 'A B 4'",
                                                      spec.symbol, quoted_text(fmt_str_repr(trimmed)))));
        }
        rows.push_back(std::move(*row));
    }
    return rows;
}

std::expected<std::vector<EdgeRow>, CoerceError> edge_rows(const InputSpec &spec, const InputValue &value) {
    if (value.is_text())
        return edge_rows_from_text(spec, value.text());
    auto list = as_input_list(value);
    if (!list)
        return std::unexpected(CoerceError::mismatch());
    std::vector<EdgeRow> rows;
    for (const InputValue &element : *list) {
        if (element.is_text()) {
            // The text "AB" stands for an edge from A to B, and "AB4" adds the weight 4.
            rows.push_back(characters(element.text()));
        } else if (element.is_json() && (element.json().is_array() || element.json().is_object())) {
            // The dereference needs no check, since as_input_list always returns a list for arrays
            // and objects.
            rows.push_back(*as_input_list(element));
        } else {
            return std::unexpected(CoerceError::mismatch());
        }
    }
    return rows;
}

CoerceResult coerce_edges(const InputSpec &spec, const InputValue &value) {
    auto rows = edge_rows(spec, value);
    if (!rows)
        return std::unexpected(std::move(rows.error()));
    std::vector<Edge> edges;
    for (const EdgeRow &row : *rows) {
        if (row.size() != 2 && row.size() != 3) {
            return refuse(fmt::format("{}: each edge is (u, v) or (u, v, weight); got {}", spec.symbol,
                                      quoted_text(join_reprs(row))));
        }
        Edge e;
        // Node names are compared and kept as text, so a node given as the number 1 gets the name
        // "1". Surrounding space is dropped and may leave nothing, hence the check that follows.
        e.u = trim_space(input_as_text(row[0]));
        e.v = trim_space(input_as_text(row[1]));
        if (e.u.empty() || e.v.empty()) {
            return refuse(
                fmt::format("{}: an edge needs two node names; got {}", spec.symbol, quoted_text(join_reprs(row))));
        }
        if (row.size() == 3) {
            auto w = read_number_input(row[2], spec.symbol);
            if (!w)
                return refuse(std::move(w.error()));
            e.weight = *w;
        }
        edges.push_back(std::move(e));
    }
    // Weights must be all present or all absent, because a bare edge has no number to stand in for
    // it. An empty edge list sets neither flag and passes on to the length check.
    bool some_weighted = false;
    bool some_bare = false;
    // The conditional picks which of the two flags is set.
    for (const Edge &e : edges)
        (e.weight ? some_weighted : some_bare) = true;
    if (some_weighted && some_bare)
        return refuse(fmt::format("{}: give a weight for every edge or for none", spec.symbol));
    if (auto e = check_length(spec, edges.size()))
        return std::unexpected(*e);
    return CoercedValue::edges(std::move(edges));
}

} // namespace

std::string_view trim_space(std::string_view text) {
    // Common and quick: a text that starts and ends with an ASCII non-space has nothing to trim.
    const auto ascii_solid = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x80 && !is_ascii_space(byte);
    };
    if (!text.empty() && ascii_solid(text.front()) && ascii_solid(text.back()))
        return text;
    // begin starts at the size to mean that no character other than a space was seen yet.
    std::size_t begin = text.size();
    std::size_t end = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t start = pos;
        char32_t c = 0;
        if (!space_at(text, pos, c)) {
            if (begin == text.size())
                begin = start;
            // Moves at each non-space character and so ends just past the last one. For " a b "
            // begin is 1 and end is 4, which gives "a b" with its inner blank kept.
            end = pos;
        }
    }
    // A text that is empty or all spaces leaves begin at the size and end at 0. The result is
    // otherwise a view into the caller's text.
    return begin >= end ? std::string_view() : text.substr(begin, end - begin);
}

// Takes an optional minus and digits, nothing else, so "1.0" and "1e3" give an empty result, as
// does a value outside 64 bits. Callers then read the text as a decimal or a double. "-0" gives 0.
std::optional<std::int64_t> i64_from_number_text(std::string_view text) {
    std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    if (digits.empty())
        return std::nullopt;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

InputValue input_from_number(const Json &number) {
    // An integer that fits stays an integer, which keeps digits a double would round away above
    // 2^53.
    if (auto i = i64_from_number_text(number.number_text()))
        return InputValue::from_int(*i);
    double x = 0.0;
    // 1e400 and unreadable texts become NaN, which every numeric reader refuses.
    if (!read_double(number.number_text(), x) || !std::isfinite(x))
        x = std::nan("");
    return InputValue::from_float(x);
}

namespace {

// Writes null and the booleans in Python's spelling.
std::string json_scalar_repr(const Json &value) {
    switch (value.kind()) {
    case Json::Kind::Null:
        return "None";
    case Json::Kind::Bool:
        return value.as_bool() ? "True" : "False";
    case Json::Kind::Number: {
        // Integers outside 64 bits, like fractions, are shown through a double and may lose
        // digits.
        if (auto i = i64_from_number_text(value.number_text()))
            return fmt_i64(*i);
        double x = 0.0;
        if (!read_double(value.number_text(), x) || !std::isfinite(x))
            x = std::nan("");
        return fmt_float_repr(x);
    }
    case Json::Kind::String:
        return fmt_str_repr(value.as_string());
    // Containers give an empty text here; json_repr writes them itself and does not pass them in.
    case Json::Kind::Array:
    case Json::Kind::Object:
        break;
    }
    return {};
}

} // namespace

// Iterative, so a deeply nested input costs heap, not stack, when a refusal shows it. Past `limit`
// characters it stops writing.
std::string json_repr(const Json &value, std::size_t limit) {
    struct Open {
        // An opened container and the index of its next child. The pointers refer into value,
        // which stays unchanged during the call.
        const Json *node;
        std::size_t next;
    };
    std::string out;
    std::vector<Open> stack;
    // Writes a scalar in full, but for a container just the opening bracket; its children follow
    // as the loop takes them from the stack.
    auto write = [&](const Json &v) {
        if (v.is_array()) {
            out += '[';
            stack.push_back({&v, 0});
        } else if (v.is_object()) {
            out += '{';
            stack.push_back({&v, 0});
        } else {
            out += json_scalar_repr(v);
        }
    };
    write(value);
    // The length is tested between items, so the result can run past limit by one item and may
    // lack closing brackets. Callers that show it cut it.
    while (!stack.empty() && out.size() <= limit) {
        // Refers to the Json node and not to the stack entry: write may push, which can move the
        // entries. For the same reason next is advanced before anything is written.
        const Json &node = *stack.back().node;
        std::size_t k = stack.back().next++;
        std::size_t size = node.is_array() ? node.as_array().size() : node.as_object().size();
        // All children are written, so the container is closed and the loop returns to its parent.
        if (k == size) {
            out += node.is_array() ? ']' : '}';
            stack.pop_back();
            continue;
        }
        if (k > 0)
            out += ", ";
        if (node.is_array()) {
            write(node.as_array()[k]);
        } else {
            const JsonMember &m = node.as_object()[k];
            out += fmt_str_repr(m.key);
            out += ": ";
            write(m.value);
        }
    }
    return out;
}

std::string input_repr(const InputValue &value) {
    if (value.is_text())
        return fmt_str_repr(value.text());
    if (value.is_int())
        return fmt_i64(value.int_value());
    if (value.is_float())
        return fmt_float_repr(value.float_value());
    return json_repr(value.json());
}

namespace {

// Counted in bytes; the ellipsis comes on top.
constexpr std::size_t kShown = 200;

// Cut between characters, never inside one.
std::string cut_shown(std::string text) {
    if (text.size() <= kShown)
        return text;
    std::size_t cut = kShown;
    // Bytes of the form 10xxxxxx continue a UTF-8 character. The cut steps back while the first
    // byte to be dropped is one of them: for a three-byte character at bytes 198 to 200, it moves
    // from 200 to 198 and the character is left out whole.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    text.resize(cut);
    return text + "\u2026";
}

} // namespace

std::string quoted_input(const InputValue &value) {
    // JSON takes its own way so that a huge value is not written out in full just to be cut.
    return value.is_json() ? quoted_json(value.json()) : cut_shown(input_repr(value));
}

std::string quoted_json(const Json &value) {
    // json_repr stops early only after passing kShown, so a shortened value is always long enough
    // for cut_shown to mark it with the ellipsis.
    return cut_shown(json_repr(value, kShown));
}

std::string quoted_text(std::string_view text) {
    // One byte more than is shown, which is enough for cut_shown to see that the text was longer
    // without copying all of it.
    return cut_shown(std::string(text.substr(0, kShown + 1)));
}

std::string input_as_text(const InputValue &value) {
    // A text is returned as it is; other kinds get the representation that messages use.
    if (value.is_text())
        return value.text();
    return input_repr(value);
}

std::optional<std::vector<InputValue>> as_input_list(const InputValue &value) {
    // Texts, integers and floats are not lists here; callers deal with texts before or after this
    // call.
    if (!value.is_json())
        return std::nullopt;
    const Json &j = value.json();
    std::vector<InputValue> out;
    if (j.is_array()) {
        for (const Json &item : j.as_array())
            out.push_back(list_item(item));
        return out;
    }
    if (j.is_object()) {
        // An object counts as the list of its keys, in the order as_object holds them.
        for (const JsonMember &m : j.as_object())
            out.push_back(InputValue::from_text(m.key));
        return out;
    }
    return std::nullopt;
}

// Copies each cell, so the result does not depend on the text staying alive.
std::vector<std::string> split_cells(std::string_view text) {
    std::vector<std::string> cells;
    visit_cells(text, [&](std::string_view cell) { cells.emplace_back(cell); });
    return cells;
}

bool is_whole_number_text(std::string_view text) {
    text = trim_space(text);
    if (text.starts_with('+') || text.starts_with('-')) {
        text.remove_prefix(1);
    } else if (text.starts_with(kMinusSign)) {
        text.remove_prefix(kMinusSign.size());
    }
    // The first character after the sign must be a digit, which rules out ",5" and "_1".
    if (text.empty() || !is_ascii_digit(static_cast<unsigned char>(text.front())))
        return false;
    // Separators may stand at any later place, and grouping is not checked: "1,2" counts as whole
    // and integer_value reads it as 12. Size is not checked either.
    for (char c : text) {
        if (!is_ascii_digit(static_cast<unsigned char>(c)) && c != ',' && c != '_')
            return false;
    }
    return true;
}

std::expected<double, std::string> read_number_input(const InputValue &value, std::string_view symbol) {
    double x = 0.0;
    if (value.is_int()) {
        x = static_cast<double>(value.int_value());
    } else if (value.is_float()) {
        // May be the NaN that input_from_number stores for an unusable number; the check at the
        // end refuses it.
        x = value.float_value();
    } else if (value.is_text() || value.json().is_string()) {
        std::string_view given = value.is_text() ? value.text() : value.json().as_string();
        // The typographic minus becomes '-' and commas are dropped, so "−1,500" reads as -1500.
        auto parsed = parse_float_text(without_chars(replace_all(given, kMinusSign, "-"), ","));
        if (!parsed)
            return std::unexpected(fmt::format("{}: {} is not a number", symbol, quoted_input(value)));
        // Separates a number too large for a double, such as "1e400", from a text that says
        // infinity outright. The latter goes on to the finite check below and gets that message.
        if (std::isinf(*parsed) && written_in_digits(given))
            return std::unexpected(too_large_message(fmt::format("{}: {}", symbol, quoted_input(value))));
        x = *parsed;
    } else if (value.json().is_bool()) {
        return std::unexpected(fmt::format("{}: expected a number, got {}", symbol, quoted_json(value.json())));
    } else if (value.json().is_number()) {
        if (!read_double(value.json().number_text(), x) || !std::isfinite(x)) {
            return std::unexpected(fmt::format("{}: {} is not a number", symbol, quoted_json(value.json())));
        }
    } else {
        return std::unexpected(fmt::format("{}: {} is not a number", symbol, quoted_json(value.json())));
    }
    if (!std::isfinite(x))
        return std::unexpected(fmt::format("{}: {} is not a finite number", symbol, quoted_input(value)));
    return x;
}

bool written_in_digits(std::string_view text) {
    text = trim_space(text);
    if (text.starts_with('+') || text.starts_with('-'))
        text.remove_prefix(1);
    else if (text.starts_with(kMinusSign))
        text.remove_prefix(kMinusSign.size());
    // One leading point is skipped so that ".5e400" counts as digits, while "inf" does not.
    if (text.starts_with('.'))
        text.remove_prefix(1);
    return !text.empty() && is_ascii_digit(static_cast<unsigned char>(text.front()));
}

// given is expected to carry the symbol and the quoted value already.
std::string too_large_message(std::string_view given) {
    return fmt::format(
        "{} is too large: beyond the largest number this program can represent (about 1.8e308)", given);
}

std::expected<CoercedValue, CoerceError> coerce_input(const InputSpec &spec, const InputValue &value) {
    // Type names are matched exactly, including case, and an unknown one is refused instead of
    // being read as text.
    const std::string &type = spec.type;
    if (type == "text")
        return coerce_text(spec, value);
    if (type == "edges")
        return coerce_edges(spec, value);
    if (type == "vector")
        return coerce_vector(spec, value);
    if (type == "matrix")
        return coerce_matrix(spec, value);
    if (type == "choice")
        return coerce_choice(spec, value);
    if (type == "integer")
        return coerce_integer(spec, value);
    if (type == "boolean")
        return coerce_boolean(spec, value);
    return refuse(fmt::format("{}: unknown input type {}", spec.symbol, fmt_str_repr(type)));
}

} // namespace quvo
