// The formula tokenizer: names, numbers, strings, operators, comments and line joins.
#include "symparse.hpp"

#include <quvo/unicode.hpp>

#include <array>

namespace quvo {

namespace {

using unicode::decode_at;
using unicode::is_space;
using unicode::is_alphabetic;
using unicode::is_numeric;

// Operator tables are tried from longest to shortest in op(), so "**=" becomes one token instead
// of "**" followed by "=". A new operator belongs in the table of its length, or a shorter one
// would split it.
constexpr std::array<std::string_view, 5> kOps3 = {"**=", "//=", ">>=", "<<=", "..."};
constexpr std::array<std::string_view, 19> kOps2 = {
    "**", "//", "<<", ">>", "<=", ">=", "==", "!=", "->", ":=",
    "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "@="};
// A character missing here cannot stand alone as an operator. "!" is absent, so "x!" is a lexical
// fault while "x!=y" is read through kOps2.
constexpr std::string_view kOps1 = "+-*/%@&|^~<>()[]{},:.;=";

bool is_ascii_letter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_ascii_digit(char32_t c) {
    return c >= '0' && c <= '9';
}

// Walks by code point instead of byte so that multi-byte spaces are trimmed too. end is the offset
// just past the last non-space character, and a blank input gives an empty view.
std::string_view trim_space(std::string_view s) {
    std::size_t start = 0;
    std::size_t pos = 0;
    std::size_t end = 0;
    bool seen = false;
    while (pos < s.size()) {
        std::size_t at = pos;
        char32_t c = decode_at(s, pos);
        if (!is_space(c)) {
            if (!seen)
                start = at;
            seen = true;
            end = pos;
        }
    }
    return seen ? s.substr(start, end - start) : std::string_view{};
}

// One left-to-right pass over a borrowed view: step() looks at the character at pos_ and hands
// over to a reader that appends its token and moves pos_ past it. An object serves one run(),
// which moves the token list out, and the text must outlive it.
class Lexer {
public:
    explicit Lexer(std::string_view text) : s_(text) {}

    // A false step() discards the tokens gathered so far. The depth test after the loop catches an
    // unclosed bracket: "(x" reaches the end with depth_ 1 and gives none.
    std::optional<std::vector<FormulaToken>> run() {
        while (pos_ < s_.size()) {
            if (!step())
                return std::nullopt;
            if (done_)
                break;
        }
        if (depth_ != 0)
            return std::nullopt;
        out_.push_back({FormulaTokenKind::End, {}});
        return std::move(out_);
    }

private:
    // Decodes from a copy of the position, so pos_ stays put. Past the end it gives 0, which lets
    // callers look one character ahead without a bounds check.
    char32_t peek(std::size_t at) const {
        std::size_t p = at;
        return p < s_.size() ? decode_at(s_, p) : 0;
    }
    std::size_t next_pos(std::size_t at) const {
        std::size_t p = at;
        decode_at(s_, p);
        return p;
    }

    // Line breaks at depth 0 may only be followed by blank or comment lines.
    bool trailing_lines_blank() const {
        std::string_view rest = s_.substr(pos_);
        std::size_t i = 0;
        // The bound is inclusive so that i may equal the size after a final line break. For "\n"
        // the passes run at i = 0 and i = 1, both lines are empty, and i = 2 ends the loop.
        while (i <= rest.size()) {
            std::size_t nl = rest.find('\n', i);
            if (nl == std::string_view::npos)
                nl = rest.size();
            std::string_view line = trim_space(rest.substr(i, nl - i));
            if (!line.empty() && line[0] != '#')
                return false;
            i = nl + 1;
        }
        return true;
    }

    // Handles one token or one stretch of skipped text. The order of tests matters: numbers come
    // before operators so that ".5" is not read as a dot, and op() comes last because it refuses
    // what it does not know.
    bool step() {
        const char32_t c = peek(pos_);
        if (c == ' ' || c == '\t' || c == '\f') {
            ++pos_;
            return true;
        }
        if (c == '\n' || c == '\r') {
            // Inside brackets a line break is plain spacing. At depth 0 it ends the formula, and
            // done_ stops run() without moving pos_.
            if (depth_ > 0) {
                ++pos_;
                return true;
            }
            if (!trailing_lines_blank())
                return false;
            done_ = true;
            return true;
        }
        if (c == '#') {
            std::size_t nl = s_.find('\n', pos_);
            // Stops at the line break instead of after it, so the next step applies the line-break
            // rules: the formula goes on inside brackets and ends outside them.
            pos_ = nl == std::string_view::npos ? s_.size() : nl;
            return true;
        }
        if (c == '\\') {
            // A backslash joins lines only when the break follows it directly; a space in between
            // is a fault.
            if (pos_ + 1 >= s_.size() || (s_[pos_ + 1] != '\n' && s_[pos_ + 1] != '\r'))
                return false;
            pos_ += 2;
            return true;
        }
        if (is_ascii_digit(c) || (c == '.' && is_ascii_digit(peek(pos_ + 1))))
            return number();
        if (is_ascii_letter(c) || c == '_' || (c >= 0x80 && is_alphabetic(c)))
            return identifier();
        if (c == '\'' || c == '"')
            return string_literal(pos_);
        return op();
    }

    // Takes the longest run that could belong to a number without judging it: "1.2.3" comes out as
    // a single Num token with that text.
    bool number() {
        std::string lit;
        while (pos_ < s_.size()) {
            char ch = s_[pos_];
            bool take = is_ascii_letter(static_cast<unsigned char>(ch)) ||
                        is_ascii_digit(static_cast<unsigned char>(ch)) || ch == '.' || ch == '_';
            if (!take && (ch == '+' || ch == '-') && !lit.empty() &&
                (lit.back() == 'e' || lit.back() == 'E')) {
                // A sign after "e" belongs to a decimal exponent, so "1e-5" is one token. In a hex
                // literal "e" is a digit, so "0x1e+2" splits into "0x1e", "+" and "2".
                bool hex = lit.size() >= 2 && lit[0] == '0' && (lit[1] == 'x' || lit[1] == 'X');
                take = !hex;
            }
            if (!take)
                break;
            lit += ch;
            ++pos_;
        }
        out_.push_back({FormulaTokenKind::Num, std::move(lit)});
        return true;
    }

    // The first character was already accepted by step(), so it is skipped untested. Later ones
    // may also be digits or other numeric characters.
    bool identifier() {
        std::size_t start = pos_;
        pos_ = next_pos(pos_);
        while (pos_ < s_.size()) {
            char32_t c = peek(pos_);
            bool take = is_ascii_letter(c) || is_ascii_digit(c) || c == '_' ||
                        (c >= 0x80 && (is_alphabetic(c) || is_numeric(c)));
            if (!take)
                break;
            pos_ = next_pos(pos_);
        }
        std::string_view name = s_.substr(start, pos_ - start);
        // A short run of prefix letters touching a quote opens a string: r'a' gives one String
        // token and no Name. With a space before the quote, the letters remain a name.
        if (pos_ < s_.size() && (s_[pos_] == '\'' || s_[pos_] == '"') && name.size() <= 2 &&
            name.find_first_not_of("rRbBuUfF") == std::string_view::npos)
            return string_literal(pos_);
        out_.push_back({FormulaTokenKind::Name, std::string(name)});
        return true;
    }

    // at is the opening quote, after any prefix. The contents are dropped and the token has empty
    // text; pos_ moves only once the closing quote is found, and an unclosed string is a fault.
    bool string_literal(std::size_t at) {
        const char q = s_[at];
        const bool triple = at + 2 < s_.size() && s_[at + 1] == q && s_[at + 2] == q;
        if (triple) {
            if (s_.size() - at < 6)
                return false;
            std::size_t i = at + 3;
            while (i + 2 < s_.size()) {
                // Skipping two bytes keeps an escaped quote from closing the string.
                if (s_[i] == '\\') {
                    i += 2;
                    continue;
                }
                if (s_[i] == q && s_[i + 1] == q && s_[i + 2] == q) {
                    pos_ = i + 3;
                    out_.push_back({FormulaTokenKind::String, {}});
                    return true;
                }
                ++i;
            }
            return false;
        }
        std::size_t i = at + 1;
        while (i < s_.size()) {
            // The escaped character is passed over unseen, so a backslash before a line break is
            // accepted although a bare break is a fault.
            if (s_[i] == '\\') {
                i += 2;
                continue;
            }
            if (s_[i] == '\n')
                return false;
            if (s_[i] == q) {
                pos_ = i + 1;
                out_.push_back({FormulaTokenKind::String, {}});
                return true;
            }
            ++i;
        }
        return false;
    }

    bool op() {
        std::string_view rest = s_.substr(pos_);
        for (auto o : kOps3)
            if (rest.starts_with(o))
                return emit_op(o);
        for (auto o : kOps2)
            if (rest.starts_with(o))
                return emit_op(o);
        if (!rest.empty() && kOps1.find(rest[0]) != std::string_view::npos) {
            std::string_view o = rest.substr(0, 1);
            char c = o[0];
            if (c == '(' || c == '[' || c == '{')
                ++depth_;
            if (c == ')' || c == ']' || c == '}') {
                // Checked at each closer, not just at the end: "x)(" would balance to zero overall
                // but fails here at depth -1.
                if (--depth_ < 0)
                    return false;
            }
            return emit_op(o);
        }
        return false;
    }

    bool emit_op(std::string_view o) {
        out_.push_back({FormulaTokenKind::Op, std::string(o)});
        pos_ += o.size();
        return true;
    }

    // Borrowed, not owned.
    std::string_view s_;
    std::size_t pos_ = 0;
    // Open brackets of the three kinds together; it decides whether a line break is spacing or the
    // end.
    int depth_ = 0;
    bool done_ = false;
    std::vector<FormulaToken> out_;
};

} // namespace

std::optional<std::vector<FormulaToken>> tokenize_formula(std::string_view text) {
    return Lexer(text).run();
}

} // namespace quvo
