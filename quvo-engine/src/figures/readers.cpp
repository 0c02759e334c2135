// Readers of assignment lists, boolean formulas, numbers with units and JSON matrices, and the
// equal-scale window of points in the plane.
#include "figures/readers.hpp"

#include "figures/frame.hpp"
#include "figures/text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace quvo {

namespace {

// Limit in bytes, not characters, for assignment lists and boolean formulas.
constexpr std::size_t kMaxText = 400;
// Counts distinct names; a formula may use the same variable more often than this.
constexpr std::size_t kMaxVariables = 6;

bool ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool ascii_digit(char c) {
    return c >= '0' && c <= '9';
}
bool name_start(char c) {
    return ascii_letter(c) || c == '_';
}
bool name_byte(char c) {
    return ascii_letter(c) || ascii_digit(c) || c == '_';
}
// ASCII blanks only, which is enough to step through an assignment list byte by byte. The formula
// reader uses the wider Unicode test instead.
bool blank_byte(char c) {
    return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

// Bytes outside A to Z are copied as they are, so the result has the length of the input.
std::string ascii_lower(std::string_view s) {
    std::string out(s);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// One UTF-8 character at i: its code point and length; none when ill-formed.
std::optional<std::pair<char32_t, std::size_t>> next_char(std::string_view s, std::size_t i) {
    auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80)
        return std::pair{static_cast<char32_t>(b), std::size_t{1}};
    std::size_t len = b >= 0xF0 && b < 0xF5 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
    // The length is checked against the end of the text before the following bytes are read.
    if (len == 0 || i + len > s.size())
        return std::nullopt;
    // The mask keeps the payload bits of the first byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. Each later byte adds six bits, so E2 88 A7 gives 2, then 0x88, then 0x2227.
    char32_t cp = b & (0x7F >> len);
    for (std::size_t k = 1; k < len; ++k) {
        auto t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80)
            return std::nullopt;
        cp = (cp << 6) | (t & 0x3F);
    }
    // Refuses code points written with more bytes than they need, surrogates, and values above
    // 0x10FFFF.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    return std::pair{cp, len};
}

// Characters that are an operator on their own. The arrows typed in ASCII are missing here because
// they take two or three characters and are matched separately.
constexpr std::array<char32_t, 13> kOperatorChars = {U'!',   U'&',   U'^',   U'|',   U'~',   0x00AC, 0x2192,
                                                     0x2194, 0x21D2, 0x21D4, 0x2227, 0x2228, 0x2295};
// Compared in lower case, so AND and And count too and cannot serve as variable names.
constexpr std::array<std::string_view, 9> kOperatorWords = {"and",  "or",   "not", "xor",    "nor",
                                                            "nand", "xnor", "iff", "implies"};

// Trims by code point but returns a view into the caller's text, which must therefore outlive the
// result. A text of nothing but white space gives an empty view.
std::string_view trim_unicode(std::string_view s) {
    auto cps = code_points(s);
    std::size_t a = 0, b = cps.size();
    while (a < b && is_white_space(cps[a]))
        ++a;
    while (b > a && is_white_space(cps[b - 1]))
        --b;
    // Count bytes of the trimmed ends; white space is well-formed, so lengths match the text.
    std::size_t front = utf8_of(cps, 0, a).size();
    std::size_t back = utf8_of(cps, b, cps.size()).size();
    return s.substr(front, s.size() - front - back);
}

} // namespace

// The whole word must match; yes or 10 gives none, which read_assignments takes as a reason to
// refuse the list.
std::optional<bool> assignment_truth(std::string_view word) {
    std::string w = ascii_lower(word);
    if (w == "true" || w == "1" || w == "t")
        return true;
    if (w == "false" || w == "0" || w == "f")
        return false;
    return std::nullopt;
}

// A single pass over name, sign and value that gives up on the whole text at the first part it
// cannot read. For "A=1, B=0" the value spans are 2 to 3 and 7 to 8, end excluded, so a caller can
// replace a value in place.
std::optional<std::vector<AssignmentEntry>> read_assignments(std::string_view text) {
    if (text.empty() || text.size() > kMaxText)
        return std::nullopt;
    std::vector<AssignmentEntry> entries;
    std::size_t i = 0;
    const std::size_t n = text.size();
    for (;;) {
        // Separators may be repeated, mixed or plain blanks, so "A=1 B=0" reads as two entries.
        while (i < n && (blank_byte(text[i]) || text[i] == ',' || text[i] == ';'))
            ++i;
        // The only successful way out; a text of separators alone has no entries and gives none.
        if (i == n) {
            if (entries.empty())
                return std::nullopt;
            return entries;
        }
        if (!name_start(text[i]))
            return std::nullopt;
        std::size_t name_begin = i;
        while (i < n && name_byte(text[i]))
            ++i;
        std::string_view name = text.substr(name_begin, i - name_begin);
        while (i < n && blank_byte(text[i]))
            ++i;
        if (i == n || (text[i] != ':' && text[i] != '='))
            return std::nullopt;
        ++i;
        while (i < n && blank_byte(text[i]))
            ++i;
        std::size_t value_begin = i;
        while (i < n && (ascii_letter(text[i]) || ascii_digit(text[i])))
            ++i;
        if (i == value_begin || !assignment_truth(text.substr(value_begin, i - value_begin)))
            return std::nullopt;
        // Names are compared with case, so A and a are two variables, while a second A refuses the
        // list.
        bool repeated = std::any_of(entries.begin(), entries.end(),
                                    [&](const AssignmentEntry &e) { return e.name == name; });
        if (repeated || entries.size() == kMaxVariables)
            return std::nullopt;
        entries.push_back({std::string(name), value_begin, i});
    }
}

// Checks the tokens, not the grammar: bracket balance and the order of operands are not examined.
// "A -> B & A" gives variables A and B, and occurrences at 0, 5 and 9.
std::optional<FormulaReading> read_boolean_formula(std::string_view text) {
    if (text.size() > kMaxText)
        return std::nullopt;
    FormulaReading reading;
    std::size_t operators = 0;
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto at = [&](std::size_t k, char c) { return k < n && text[k] == c; };
    while (i < n) {
        auto ch = next_char(text, i);
        if (!ch)
            return std::nullopt;
        auto [cp, len] = *ch;
        if (is_white_space(cp) || cp == U'(' || cp == U')') {
            i += len;
        } else if (std::find(kOperatorChars.begin(), kOperatorChars.end(), cp) != kOperatorChars.end()) {
            ++operators;
            i += len;
        } else if (cp == U'-' || cp == U'=') {
            // A lone minus or equals sign is no boolean operator, so "A = B" is refused while "A
            // => B" passes.
            if (!at(i + 1, '>'))
                return std::nullopt;
            ++operators;
            i += 2;
        } else if (cp == U'<') {
            if (at(i + 1, '-') && at(i + 2, '>'))
                i += 3;
            else if (at(i + 1, '=') && at(i + 2, '>'))
                i += 3;
            else
                return std::nullopt;
            ++operators;
        } else if (cp == U'0' || cp == U'1') {
            ++i;
            // 0 and 1 are constants only when they stand alone; 10, 1.5 and 1a are refused.
            if (i < n && (text[i] == '.' || ascii_letter(text[i]) || ascii_digit(text[i])))
                return std::nullopt;
        } else if (cp < 0x80 && name_start(static_cast<char>(cp))) {
            std::size_t begin = i;
            while (i < n && name_byte(text[i]))
                ++i;
            std::string_view word = text.substr(begin, i - begin);
            std::string lower = ascii_lower(word);
            if (std::find(kOperatorWords.begin(), kOperatorWords.end(), lower) != kOperatorWords.end())
                ++operators;
            else if (lower != "true" && lower != "false")
                reading.occurrences.push_back({begin, i, std::string(word)});
        } else {
            return std::nullopt;
        }
    }
    for (const auto &o : reading.occurrences)
        reading.variables.push_back(o.name);
    // Sorting brings equal names together, as unique needs, and leaves the variables in byte
    // order. The occurrences keep the order of the text.
    std::sort(reading.variables.begin(), reading.variables.end());
    reading.variables.erase(std::unique(reading.variables.begin(), reading.variables.end()),
                            reading.variables.end());
    // Without an operator a plain word would pass as a formula, and without a variable there is
    // nothing to vary. Empty text fails here as well.
    if (operators == 0 || reading.variables.empty() || reading.variables.size() > kMaxVariables)
        return std::nullopt;
    return reading;
}

// Splits a text into sign, number and remaining unit; the unit may be empty.
std::optional<NumberUnit> read_number_unit(std::string_view text) {
    std::string s;
    {
        std::string_view t = trim_unicode(text);
        for (std::size_t i = 0; i < t.size();) {
            // The typographic minus becomes an ASCII one throughout, so both the sign and the
            // exponent tests below recognise it.
            if (t.substr(i, 3) == "\xE2\x88\x92") { // U+2212 minus sign
                s += '-';
                i += 3;
            } else {
                s += t[i++];
            }
        }
    }
    std::size_t i = 0;
    bool negative = false;
    // The sign is taken off by hand because from_chars does not accept a leading plus.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    const std::size_t run_begin = i;
    while (i < s.size() && (ascii_digit(s[i]) || s[i] == '.'))
        ++i;
    std::string_view run(s.data() + run_begin, i - run_begin);
    if (std::none_of(run.begin(), run.end(), ascii_digit))
        return std::nullopt;
    std::size_t number_end = i;
    // An e belongs to the number only when digits follow, after an optional sign: "2e3 m" is 2000
    // with unit m, while "5eV" is 5 with unit eV.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t k = i + 1;
        if (k < s.size() && (s[k] == '+' || s[k] == '-'))
            ++k;
        if (k < s.size() && ascii_digit(s[k])) {
            while (k < s.size() && ascii_digit(s[k]))
                ++k;
            number_end = k;
        }
    }
    double value = 0.0;
    const char *first = s.data() + run_begin;
    const char *last = s.data() + number_end;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // Parsing must use up the whole run, so 1.2.3 fails at its second point, and 1e999 fails as
    // out of range.
    if (ec != std::errc{} || ptr != last || !std::isfinite(value))
        return std::nullopt;
    if (negative)
        value = -value;
    std::string_view rest = trim_unicode(std::string_view(s).substr(number_end));
    // An operator right after the number marks an expression, so "3*4" and "12 / 5" give none and
    // are not read as a number with an odd unit.
    if (!rest.empty() && std::string_view("(*+-/^").find(rest.front()) != std::string_view::npos)
        return std::nullopt;
    return NumberUnit{value, std::string(rest)};
}

// The first row sets the width, and a row of another length refuses the whole table.
std::optional<std::vector<std::vector<double>>> matrix_from_json(const Json &value) {
    constexpr std::size_t kMaxSide = 40;
    if (!value.is_array() || value.as_array().empty() || value.as_array().size() > kMaxSide)
        return std::nullopt;
    std::vector<std::vector<double>> rows;
    for (const Json &row : value.as_array()) {
        if (!row.is_array())
            return std::nullopt;
        auto numbers = finite_numbers(row.as_array());
        if (!numbers || numbers->empty() || numbers->size() > kMaxSide)
            return std::nullopt;
        if (!rows.empty() && numbers->size() != rows.front().size())
            return std::nullopt;
        rows.push_back(std::move(*numbers));
    }
    return rows;
}

// Takes the larger of the two extents as the span for both axes, so shapes are not stretched. With
// x from 0 to 10 and y from 0 to 4 the span is 10, giving y from -3.8 to 7.8 and x from about
// -5.11 to 15.11.
PlaneWindow plane_window(const std::vector<double> &xs, const std::vector<double> &ys) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    auto extent = [](const std::vector<double> &vs) {
        double lo = kNaN, hi = kNaN;
        for (double v : vs) {
            // NaN marks a missing coordinate and is left out of the extent.
            if (std::isnan(v))
                continue;
            lo = std::isnan(lo) ? v : std::min(lo, v);
            hi = std::isnan(hi) ? v : std::max(hi, v);
        }
        return std::pair{lo, hi};
    };
    auto [xlo, xhi] = extent(xs);
    auto [ylo, yhi] = extent(ys);
    double span = 1e-300;
    for (double e : {xhi - xlo, yhi - ylo})
        if (!std::isnan(e))
            span = std::max(span, e);
    // Half the height is 0.58 of the span, which leaves 8 % of the span free on either side.
    const double h = 0.58 * span;
    // 408 by 234 is the pixel size of the box given below, 504 - 96 by 278 - 44. Scaling the half
    // width by that ratio makes one unit equally long on both axes.
    const double w = h * 408 / 234;
    auto widen = [](double lo, double hi) {
        // When the span is too small to show next to the centre, both ends round to the same
        // number. A centre of 5 then becomes 4.5 to 5.5, so the axis keeps a width.
        if (!(hi > lo) || !std::isfinite(hi - lo)) {
            double p = lo == 0 ? 1.0 : 0.1 * std::fabs(lo);
            lo -= p;
            hi += p;
        }
        return std::pair{lo, hi};
    };
    const double cx = (xlo + xhi) / 2, cy = (ylo + yhi) / 2;
    auto [x0, x1] = widen(cx - w, cx + w);
    auto [y0, y1] = widen(cy - h, cy + h);
    // The y axis runs from 278 up to 44 because pixel rows grow downwards.
    return {PlotAxis{x0, x1, 96, 504, false}, PlotAxis{y0, y1, 278, 44, false}};
}

} // namespace quvo
