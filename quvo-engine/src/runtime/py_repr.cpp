// The repr and str forms of values.
#include "py_layers.hpp"
#include <quvo/runtime.hpp>

#include <quvo/unicode.hpp>

#include <algorithm>
#include <cstdio>

namespace quvo {

// Builds the text of runtime values in two forms: value_repr, which quotes and escapes a str, and
// value_str, which has its own forms for str and Fraction and otherwise hands over to value_repr.
// Containers call value_repr again for their elements, and a ReprEnter guard on the thread's
// repr_active stack stops cycles and too deep a nesting. Lists, dicts and sets also hold a read
// borrow while their live items are walked. The quoting here picks double quotes just for text
// that has a single quote and no double one, so only text with both kinds needs a quote escaped.
std::string fmt_str_repr(std::string_view s) {
    bool has_single = s.find('\'') != std::string_view::npos;
    bool has_double = s.find('"') != std::string_view::npos;
    char quote = has_single && !has_double ? '"' : '\'';
    std::string out(1, quote);
    // Byte by byte: every escaped character is ASCII, and in UTF-8 the bytes of other code points are
    // all 0x80 and above, so they pass through whole.
    for (unsigned char c : s) {
        switch (c) {
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            if (c == static_cast<unsigned char>(quote)) {
                out += '\\';
                out += static_cast<char>(c);
            } else if (c < 32 || c == 127) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\x%02x", c);
                out += buf;
            } else {
                out += static_cast<char>(c); // bytes of non-ASCII code points pass unchanged
            }
        }
    }
    out += quote;
    return out;
}

namespace {

// Containers being printed on this thread: a container met again inside itself prints as "[...]"
// (as Python does), and nesting beyond the depth bound prints as "..." instead of exhausting the stack.
thread_local std::vector<const Body *> repr_active;

// Keeps a container on repr_active for one scope. Both flags are computed before the push, so a
// container does not find itself. A blocked guard pushes nothing, and the destructor repeats the
// test so that it pops only its own entry. Guards must therefore be nested locals, released last
// in, first out.
class ReprEnter {
public:
    explicit ReprEnter(const Body *b)
        : recursive_(std::find(repr_active.begin(), repr_active.end(), b) != repr_active.end()),
          too_deep_(repr_active.size() >= static_cast<std::size_t>(kMaxNestingDepth)) {
        if (!recursive_ && !too_deep_)
            repr_active.push_back(b);
    }
    ~ReprEnter() {
        if (!recursive_ && !too_deep_)
            repr_active.pop_back();
    }
    bool blocked() const { return recursive_ || too_deep_; }
    bool recursive() const { return recursive_; }

private:
    bool recursive_;
    bool too_deep_;
};

void append_joined(std::string &out, const std::vector<Value> &items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i)
            out += ", ";
        out += value_repr(items[i]);
    }
}

// A real part of positive zero is left out, parentheses included. Since -0.0 == 0.0 holds, signbit
// is needed to keep a negative zero visible. A negative imaginary text brings its own minus and
// any other gets a plus, which gives shapes such as (1-2j) and (1+2j).
std::string complex_repr(double re, double im) {
    std::string imag = float_component_text(im);
    if (re == 0.0 && !std::signbit(re))
        return imag + "j";
    std::string sign = imag[0] == '-' ? "" : "+";
    return "(" + float_component_text(re) + sign + imag + "j)";
}

std::string bigint_repr(const mpz_class &n) {
    // When fmt_bigint gives no text, the size in bits stands in for the digits. The sign does not
    // count, so 8 and -8 both have 4 bits.
    if (auto s = fmt_bigint(n))
        return *s;
    return "<int of " + std::to_string(mpz_sizeinbase(n.get_mpz_t(), 2)) + " bits>";
}

} // namespace

std::string value_repr(const Value &v) {
    switch (v.kind()) {
    case ValueKind::None:
        return "None";
    case ValueKind::Bool:
        return v.as_bool() ? "True" : "False";
    case ValueKind::Int:
        return fmt_i64(v.as_int());
    case ValueKind::BigInt:
        return bigint_repr(v.bigint().v);
    case ValueKind::Float:
        return fmt_float_repr(v.as_float());
    case ValueKind::Complex:
        return complex_repr(v.re(), v.im());
    case ValueKind::Fraction: {
        const mpq_class &q = v.fraction().v;
        return "Fraction(" + q.get_num().get_str(10) + ", " + q.get_den().get_str(10) + ")";
    }
    case ValueKind::Str:
        return fmt_str_repr(v.str());
    case ValueKind::List: {
        // The guard comes before the borrow, so a list met inside itself is neither borrowed nor
        // walked again: a list holding just itself prints as [[...]].
        ReprEnter guard(v.body());
        if (guard.blocked())
            return guard.recursive() ? "[...]" : "...";
        ReadBorrow r(v.list().borrow);
        std::string out = "[";
        append_joined(out, v.list().items);
        return out + "]";
    }
    case ValueKind::Tuple: {
        ReprEnter guard(v.body());
        if (guard.blocked())
            return guard.recursive() ? "(...)" : "...";
        const auto &items = v.tuple().items;
        // A lone element needs the trailing comma, as in (1,), to differ from a parenthesised
        // value. An empty tuple falls through and gives ().
        if (items.size() == 1)
            return "(" + value_repr(items[0]) + ",)";
        std::string out = "(";
        append_joined(out, items);
        return out + ")";
    }
    case ValueKind::Dict: {
        ReprEnter guard(v.body());
        if (guard.blocked())
            return guard.recursive() ? "{...}" : "...";
        ReadBorrow r(v.dict().borrow);
        std::string out = "{";
        bool first = true;
        for (const auto &[key, val] : v.dict().items) {
            if (!first)
                out += ", ";
            first = false;
            out += value_repr(key);
            out += ": ";
            out += value_repr(val);
        }
        return out + "}";
    }
    case ValueKind::Set: {
        ReprEnter guard(v.body());
        if (guard.blocked())
            return guard.recursive() ? "set(...)" : "...";
        ReadBorrow r(v.set().borrow);
        // Empty braces are already the text of an empty dict, so an empty set needs its own form.
        if (v.set().items.empty())
            return "set()";
        std::string out = "{";
        append_joined(out, v.set().items);
        return out + "}";
    }
    case ValueKind::Function:
        return "<function>";
    case ValueKind::Pattern:
        return "re.compile(" + fmt_str_repr(pattern_source(v)) + ")";
    case ValueKind::Match:
        return match_repr(v);
    case ValueKind::Expr:
        return expr_to_string(v);
    case ValueKind::Poly:
        return poly_repr(v);
    case ValueKind::Mpf:
        return "mpf('" + fmt_float_repr(mpf_to_f64(v)) + "')";
    }
    return "?";
}

// A str loses its quotes only at the top level; inside a list it is printed by value_repr and
// keeps them, as in ['a'].
std::string value_str(const Value &v) {
    switch (v.kind()) {
    case ValueKind::Str:
        return std::string(v.str());
    case ValueKind::Fraction: {
        const mpq_class &q = v.fraction().v;
        if (q.get_den() == 1)
            return q.get_num().get_str(10);
        return q.get_num().get_str(10) + "/" + q.get_den().get_str(10);
    }
    default:
        return value_repr(v);
    }
}

} // namespace quvo
