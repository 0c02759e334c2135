// Units after numbers and written lists in question text.
#include "ask/ask_units.hpp"

#include <quvo/num_read.hpp>
#include <quvo/unicode.hpp>

#include <cmath>

namespace quvo {

std::optional<UnitReading> read_unit_after(const std::vector<QuestionToken> &tokens, std::size_t index) {
    constexpr std::size_t kMaxUnitTokens = 7;
    std::optional<UnitReading> best;
    std::string text;
    for (std::size_t i = 1; i <= kMaxUnitTokens && index + i < tokens.size(); ++i) {
        const QuestionToken &t = tokens[index + i];
        // Only the first unit token may follow whitespace: "10 m/s wind" stops before "wind".
        if (i > 1 && t.spaced)
            break;
        if (t.kind == TokenKind::List)
            break;
        if (t.kind == TokenKind::Symbol) {
            static constexpr std::string_view kInside[] = {"/", "^", "*", "(", ")", "°", "%", "-"};
            bool allowed = false;
            for (std::string_view s : kInside)
                allowed = allowed || t.text == s;
            if (!allowed || (i == 1 && t.text != "%" && t.text != "°"))
                break;
        }
        if (t.kind == TokenKind::Number && i == 1)
            break;
        text += t.text;
        char last = text.back();
        if (last == '(' || last == '*' || last == '-' || last == '/' || last == '^')
            continue;
        if (auto parsed = parse_unit(text))
            best = UnitReading{text, i, *parsed};
    }
    return best;
}

namespace {

bool is_number_char(char32_t c) {
    return (c >= U'0' && c <= U'9') || c == U'+' || c == U'-' || c == U'.' || c == U'e' || c == U'E';
}

void skip_space(std::u32string_view chars, std::size_t &pos) {
    while (pos < chars.size() && is_question_whitespace(chars[pos]))
        ++pos;
}

// A list of at most 2000 numbers or lists, the lists themselves valid one level deeper, three levels in all.
bool valid_list(const Json &v, int level) {
    if (!v.is_array() || v.as_array().size() > kMaxListElements)
        return false;
    for (const Json &e : v.as_array()) {
        if (e.is_number())
            continue;
        if (level >= 2 || !valid_list(e, level + 1))
            return false;
    }
    return true;
}

} // namespace

std::optional<Json> read_bracket_list(std::u32string_view chars, std::size_t &pos, int level) {
    if (level > 3 || pos >= chars.size() || chars[pos] != U'[')
        return std::nullopt;
    ++pos;
    Json list = Json::array();
    skip_space(chars, pos);
    if (pos < chars.size() && chars[pos] == U']') {
        ++pos;
        return list;
    }
    while (true) {
        if (list.as_array().size() == kMaxListElements)
            return std::nullopt;
        if (pos < chars.size() && chars[pos] == U'[') {
            auto inner = read_bracket_list(chars, pos, level + 1);
            if (!inner)
                return std::nullopt;
            list.push_back(std::move(*inner));
        } else {
            std::size_t start = pos;
            while (pos < chars.size() && is_number_char(chars[pos]))
                ++pos;
            std::string run(chars.begin() + static_cast<std::ptrdiff_t>(start),
                            chars.begin() + static_cast<std::ptrdiff_t>(pos));
            double x = 0.0;
            if (run.empty() || !read_double(run, x) || !std::isfinite(x))
                return std::nullopt;
            list.push_back(Json::number(x));
        }
        skip_space(chars, pos);
        if (pos >= chars.size())
            return std::nullopt;
        if (chars[pos] == U']') {
            ++pos;
            return list;
        }
        if (chars[pos] != U',')
            return std::nullopt;
        ++pos;
        skip_space(chars, pos);
        // A trailing comma before "]" is accepted.
        if (pos < chars.size() && chars[pos] == U']') {
            ++pos;
            return list;
        }
    }
}

std::optional<Json> parse_list_value(std::string_view text) {
    std::string valid = unicode::replace_invalid_utf8(text);
    std::u32string chars;
    for (std::size_t pos = 0; pos < valid.size();)
        chars.push_back(unicode::decode_at(valid, pos));
    std::size_t first = 0, last = chars.size();
    while (first < last && is_question_whitespace(chars[first]))
        ++first;
    while (last > first && is_question_whitespace(chars[last - 1]))
        --last;
    chars = chars.substr(first, last - first);
    if (chars.size() >= 2 && chars.front() == U'(' && chars.back() == U')') {
        chars.front() = U'[';
        chars.back() = U']';
    }
    std::string utf8;
    for (char32_t c : chars)
        unicode::append_utf8(utf8, c);
    std::optional<Json> list;
    if (auto parsed = json_parse(utf8)) {
        list = std::move(*parsed);
    } else {
        std::size_t pos = 0;
        auto lenient = read_bracket_list(chars, pos, 0);
        if (lenient && pos == chars.size())
            list = std::move(lenient);
    }
    if (!list || !valid_list(*list, 0))
        return std::nullopt;
    return list;
}

std::size_t list_depth(const Json &list) {
    std::size_t depth = 0;
    const Json *at = &list;
    while (at->is_array()) {
        ++depth;
        if (at->as_array().empty())
            break;
        at = &at->as_array().front();
    }
    return depth;
}

bool same_dimension(const Dimension &a, const Dimension &b) {
    return a == b;
}

bool same_dimension(const KindDimension &a, const Dimension &b) {
    for (std::size_t i = 0; i < Dimension::kCount; ++i) {
        if (a.num[i] != b.exps[i].num || a.den[i] != b.exps[i].den)
            return false;
    }
    return true;
}

bool is_dimensionless(const Dimension &d) {
    for (const Rational &r : d.exps) {
        if (r.num != 0 || r.den != 1)
            return false;
    }
    return true;
}

bool is_dimensionless(const KindDimension &d) {
    for (std::size_t i = 0; i < Dimension::kCount; ++i) {
        if (d.num[i] != 0 || d.den[i] != 1)
            return false;
    }
    return true;
}

} // namespace quvo
