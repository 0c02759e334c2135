// The formula reader: text normalisation, implicit multiplication, and the conversion of the
// parse tree into a canonical expression.
#include "symparse.hpp"

#include "runtime/py_convert.hpp"
#include "runtime/pyre.hpp"
#include "sym_eval.hpp"

#include <quvo/runtime.hpp>
#include <quvo/unicode.hpp>

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quvo {

namespace {

using unicode::code_point_count;
using unicode::decode_at;
using unicode::is_space;

// The FuncKind applied by each formula function name; sqrt has none.
struct FormulaFunction {
    std::string_view name;
    // Empty makes Converter::call() take the square root path instead of expr_apply().
    std::optional<FuncKind> kind;
};
// This one table drives the conversion of calls, the pattern for function powers and the choice of
// identifiers left whole, so a new row reaches all three. Row order is free, since
// function_alternation() sorts by length.
constexpr std::array<FormulaFunction, 19> kFormulaFunctions = {{
    {"arcsin", FuncKind::Asin}, {"arccos", FuncKind::Acos}, {"arctan", FuncKind::Atan},
    {"sinh", FuncKind::Sinh},   {"cosh", FuncKind::Cosh},   {"tanh", FuncKind::Tanh},
    {"asin", FuncKind::Asin},   {"acos", FuncKind::Acos},   {"atan", FuncKind::Atan},
    {"sqrt", std::nullopt},     {"sin", FuncKind::Sin},     {"cos", FuncKind::Cos},
    {"tan", FuncKind::Tan},     {"sec", FuncKind::Sec},     {"csc", FuncKind::Csc},
    {"cot", FuncKind::Cot},     {"exp", FuncKind::Exp},     {"log", FuncKind::Log},
    {"ln", FuncKind::Log},
}};
// The same letters are spelled out again in only_symbol_letters(), rewrite_identifiers() and the
// message in name(); a new symbol must be added in those places too.
constexpr std::array<std::string_view, 4> kFormulaSymbols = {"x", "y", "z", "t"};

const FormulaFunction *find_function(std::string_view name) {
    for (const auto &f : kFormulaFunctions)
        if (f.name == name)
            return &f;
    return nullptr;
}

std::string unsupported(std::string_view original) {
    return fmt::format("unsupported syntax in {}", fmt_str_repr(original));
}

// Converts a tree bottom-up by recursion, passing the first fault straight up. original is a
// borrowed view used for messages, so errors quote what was typed and not the rewritten text.
struct Converter {
    std::string_view original;

    std::expected<Expr, std::string> run(const FormulaNode &n) const {
        switch (n.kind) {
        case FormulaNodeKind::Int:
            return Expr::number(mpq_class(n.int_value));
        case FormulaNodeKind::Float: {
            // A float literal enters the expression as a rational number; a value with no such
            // fraction is refused as unsupported.
            auto q = float_to_decimal_fraction(n.float_value);
            if (!q)
                return std::unexpected(unsupported(original));
            return Expr::number(std::move(*q));
        }
        case FormulaNodeKind::Name:
            return name(n.text);
        case FormulaNodeKind::UnaryOp: {
            auto v = run(*n.children[0]);
            // One return serves two cases: a fault is passed on, and unary plus leaves its operand
            // as it is.
            if (!v || n.op == '+')
                return v;
            return expr_neg(std::move(*v));
        }
        case FormulaNodeKind::BinOp:
            return binary(n);
        case FormulaNodeKind::Call:
            return call(n);
        // These kinds have no expression form, so they fall out of the switch to the unsupported
        // message.
        case FormulaNodeKind::Constant:
        case FormulaNodeKind::Opaque:
            break;
        }
        return std::unexpected(unsupported(original));
    }

    // The constants come before the symbols, so "e" is read as the constant and cannot be used as
    // a variable.
    std::expected<Expr, std::string> name(const std::string &text) const {
        if (text == "pi")
            return Expr::pi();
        if (text == "e")
            return Expr::e();
        for (auto s : kFormulaSymbols)
            if (s == text)
                return Expr::symbol(text);
        return std::unexpected(
            fmt::format("unknown name {} (this capability uses {})", fmt_str_repr(text), "x, y, z, t"));
    }

    // Operands are converted left first, so when both are faulty the message is about the left
    // one.
    std::expected<Expr, std::string> binary(const FormulaNode &n) const {
        auto l = run(*n.children[0]);
        if (!l)
            return l;
        auto r = run(*n.children[1]);
        if (!r)
            return r;
        switch (n.op) {
        case '+':
            return expr_add_pair(std::move(*l), std::move(*r));
        case '-':
            return expr_sub(std::move(*l), std::move(*r));
        case '*':
            return expr_mul_pair(std::move(*l), std::move(*r));
        case '/':
            // Tests the converted divisor rather than its text, and does so before expr_div() sees
            // it.
            if (r->is_number(0))
                return std::unexpected(std::string("division by zero in the expression"));
            return expr_div(std::move(*l), std::move(*r));
        default:
            // The limit is applied before the power is built, so a huge one is not computed first.
            // 2^64 passes because 64 is not above the limit, and 2^65 is refused. An exponent
            // without a size, such as y in x^y, is not limited.
            if (auto size = exponent_size(*r); size && *size > MAX_EXPONENT_SIZE)
                return std::unexpected(std::string("exponents are limited to 64 in size"));
            return expr_pow(std::move(*l), std::move(*r));
        }
    }

    std::expected<Expr, std::string> call(const FormulaNode &n) const {
        const FormulaFunction *f = find_function(n.text);
        // A call needs a known name, exactly one positional argument and no keywords (a keyword
        // shows up as a nonzero weight). sin(x, y) is therefore unsupported.
        if (!f || n.children.size() != 1 || n.weight != 0)
            return std::unexpected(unsupported(original));
        auto a = run(*n.children[0]);
        if (!a)
            return a;
        if (!f->kind)
            return expr_sqrt(std::move(*a));
        return expr_apply(*f->kind, std::move(*a));
    }
};

// The reader's fixed patterns always compile; a failure is a defect of the program.
// A Pattern value from the runtime's per-thread cache. The reader's patterns are constants, so a
// failure to compile one is a defect of the program, not of the input.
Value fixed_pattern(std::string_view source) {
    auto p = re_compile(source);
    if (!p) {
        std::fputs("a fixed pattern\n", stderr);
        std::abort();
    }
    return std::move(*p);
}

// Alternatives are tried in order, so longer names go first and "sinh" is tried before its prefix
// "sin". The stable sort keeps table order among names of equal length.
std::string function_alternation() {
    std::vector<std::string_view> names;
    for (const auto &f : kFormulaFunctions)
        names.push_back(f.name);
    std::stable_sort(names.begin(), names.end(), [](auto a, auto b) { return a.size() > b.size(); });
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i)
            out += '|';
        out += names[i];
    }
    return out;
}

// The search resumes after the inserted text, so a replacement is not scanned again. from must not
// be empty, since it would match without end.
std::string replace_all(std::string text, std::string_view from, std::string_view to) {
    std::size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos += to.size();
    }
    return text;
}

// Brings typed signs down to the ASCII forms that the later patterns look for: "x²" becomes
// "x**2". No replacement contains a character that another row looks for, so the order of rows
// does not affect the result.
std::string normalise_characters(std::string text) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> table = {{
        {"^", "**"},
        {"\u2212", "-"},
        {"\u00B7", "*"},
        {"\u00D7", "*"},
        {"\u03C0", "pi"},
        {"\u00B2", "**2"},
        {"\u00B3", "**3"},
        {"\u03B8", "theta"},
        {"{", "("},
        {"}", ")"},
        {"[", "("},
        {"]", ")"},
    }};
    for (const auto &[from, to] : table)
        text = replace_all(std::move(text), from, to);
    return text;
}

// sin**2(x) becomes (sin(x))**2, at most MAX_POWER_REWRITES times.
std::string rewrite_function_powers(std::string text) {
    // Group 1 is the function name and group 2 the exponent digits. The match ends on the opening
    // parenthesis, which is how its position is found below. The string is built once and reused.
    static const std::string pattern = fmt::format(R"(\b({})\s*\*\*\s*(\d+)\s*\()", function_alternation());
    const Value pv = fixed_pattern(pattern);
    const auto &p = pv.body_as<CompiledPattern>();
    for (int round = 0; round < MAX_POWER_REWRITES; ++round) {
        auto m = re_exec(p, ReForm::Search, text, 0);
        if (!m || !*m)
            break;
        const ReSpans &spans = **m;
        // The span's end is exclusive, so one less is the parenthesis itself. Counting starts
        // there, and the close is where the depth returns to zero, which steps over nested calls
        // in the argument.
        const std::size_t open = spans[0]->second - 1;
        int depth = 0;
        std::size_t close = std::string::npos;
        for (std::size_t i = open; i < text.size(); ++i) {
            if (text[i] == '(')
                ++depth;
            if (text[i] == ')' && --depth == 0) {
                close = i;
                break;
            }
        }
        // Without a matching close there is no argument to move, so the text stays as it stands.
        if (close == std::string::npos)
            break;
        auto piece = [&](std::size_t g) {
            return text.substr(spans[g]->first, spans[g]->second - spans[g]->first);
        };
        // For "sin**2(x)+1" the parts are "sin", "(x)", "2" and "+1", giving "(sin(x))**2+1". The
        // exponent no longer follows the name, so the next round finds another match, possibly one
        // inside this argument.
        text = fmt::format("{}({}{})**{}{}", text.substr(0, spans[0]->first), piece(1),
                           text.substr(open, close + 1 - open), piece(2), text.substr(close + 1));
    }
    return text;
}

// "e" counts as a letter here, so "xe" splits into x*e.
bool only_symbol_letters(std::string_view id) {
    return id.find_first_not_of("xyzte") == std::string_view::npos;
}

// xy becomes x*y, e( becomes e*(; function names and other identifiers stay.
std::string rewrite_identifiers(const std::string &text) {
    // Digits are not part of a match, so the "e" of "2e5" is seen alone and put back unchanged.
    const Value pv = fixed_pattern("[A-Za-z_]+");
    const auto &p = pv.body_as<CompiledPattern>();
    auto matches = regex_captures_all(p, text);
    if (!matches)
        return text;
    std::string out;
    std::size_t last = 0;
    for (const ReSpans &m : *matches) {
        auto [b, e] = *m[0];
        out.append(text, last, b - last);
        std::string_view id = std::string_view(text).substr(b, e - b);
        // Set when a parenthesis touches the name. It is added after symbols and constants, where
        // "x(" means a product, and not after function names, where "sin(" must remain a call.
        std::string_view suffix = e < text.size() && text[e] == '(' ? "*" : "";
        if (find_function(id)) {
            out += id;
        } else if (id == "e" || id == "x" || id == "y" || id == "z" || id == "t" || id == "pi") {
            // "pi" needs its own test because its letters are not symbol letters; otherwise "pi("
            // would get no star.
            out.append(id).append(suffix);
        } else if (only_symbol_letters(id)) {
            // "xyz(" becomes "x*y*z*(": stars between the letters, then the suffix.
            for (std::size_t i = 0; i < id.size(); ++i) {
                if (i)
                    out += '*';
                out += id[i];
            }
            out += suffix;
        } else {
            // Kept whole so that a later message can name it in full.
            out += id;
        }
        last = e;
    }
    // Copies what follows the last match, or the whole text when there was none.
    out.append(text, last, std::string::npos);
    return out;
}

} // namespace

std::string implicit_mul_rewrite(std::string_view pattern, std::string_view replacement,
                                 const std::string &text) {
    const Value pv = fixed_pattern(pattern);
    const auto &p = pv.body_as<CompiledPattern>();
    auto r = re_sub(p, value_str_new(replacement), value_str_new(text));
    if (!r || !r->is(ValueKind::Str))
        return text;
    return std::string(r->str());
}

std::optional<double> exponent_size(const Expr &e) {
    // A missing size has two causes, a symbol in the exponent or a failed evaluation, and binary()
    // lets both through. The absolute value makes -65 as large as 65.
    if (!expr_is_symbol_free(e))
        return std::nullopt;
    auto v = expr_evalf(e, no_symbols());
    if (!v)
        return std::nullopt;
    return std::fabs(*v);
}

std::expected<Expr, std::string> parse_to_expr(const FormulaNode &node, std::string_view original) {
    return Converter{original}.run(node);
}

// Looks through the arguments of compound expressions, so one undefined part at any depth makes
// the whole undefined. Other kinds have no parts to search.
bool expr_is_undefined(const Expr &e) {
    if (e.is(ExprKind::ComplexInfinity) || e.is(ExprKind::NaN))
        return true;
    switch (e.kind()) {
    case ExprKind::Add:
    case ExprKind::Mul:
    case ExprKind::Pow:
    case ExprKind::Func:
        for (const Expr &c : e.args())
            if (expr_is_undefined(c))
                return true;
        return false;
    default:
        return false;
    }
}

namespace {

std::expected<Expr, std::string> too_long_or_missing() {
    return std::unexpected(std::string("the expression is missing or too long"));
}

} // namespace

std::expected<Expr, std::string> sympify(std::string_view given) {
    // A character takes at most four bytes, so a longer text is refused without reading it.
    if (given.size() > 4 * MAX_FORMULA_CHARS)
        return too_long_or_missing();
    std::size_t start = 0;
    std::size_t end = 0;
    bool seen = false;
    for (std::size_t pos = 0; pos < given.size();) {
        std::size_t at = pos;
        if (!is_space(decode_at(given, pos))) {
            if (!seen)
                start = at;
            seen = true;
            end = pos;
        }
    }
    // Counts characters of the whole input, surrounding spaces included. 300 are accepted and 301
    // refused, and the rewriting below may lengthen the text past that.
    if (!seen || code_point_count(given) > MAX_FORMULA_CHARS)
        return too_long_or_missing();

    // Each rewrite relies on the one before. "2x^2 + sin²(x)" becomes "2x**2 + sin**2(x)", then
    // "2x**2 + (sin(x))**2", and finally "2*x**2 + (sin(x))**2".
    std::string text = normalise_characters(std::string(given.substr(start, end - start)));
    // Must precede the digit rule below, which would turn the "2(" of "sin**2(x)" into "2*(" and
    // break the call apart.
    text = rewrite_function_powers(std::move(text));
    text = rewrite_identifiers(text);
    // A digit before a letter or parenthesis gets a star: "2x" becomes "2*x". The lookahead spares
    // exponents, so "2e5" and "2e-5" stay numbers while "2e" becomes "2*e".
    text = implicit_mul_rewrite(R"((\d)\s*(?![eE][-+]?\d)([A-Za-z(]))", R"(\1*\2)", text);
    // Covers products after a closing parenthesis: "(x+1)(x-1)" becomes "(x+1)*(x-1)".
    text = implicit_mul_rewrite(R"(\)\s*([A-Za-z0-9(]))", R"()*\1)", text);

    auto tokens = tokenize_formula(text);
    // A lexical fault and a parse fault both end as an empty tree and share one message.
    auto tree = tokens ? parse_formula(*tokens) : std::nullopt;
    if (!tree)
        return std::unexpected(fmt::format("cannot read the expression {}", fmt_str_repr(given)));
    // Weighed before conversion, so an oversized tree costs no symbolic work. A weight of exactly
    // 160 is already refused.
    if (parse_tree_weight(**tree) >= MAX_FORMULA_WEIGHT)
        return std::unexpected(std::string("the expression is too complex"));
    auto e = parse_to_expr(**tree, given);
    if (!e)
        return e;
    // Conversion can succeed and still hold an infinity or NaN, so this test comes after it.
    if (expr_is_undefined(*e))
        return std::unexpected(std::string("the expression is undefined"));
    return e;
}

} // namespace quvo
