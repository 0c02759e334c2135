// The formula parser: recursive descent after Python's expression grammar. Only the arithmetic
// subset becomes real nodes; every other construct is an Opaque node with a weight.
#include "symparse.hpp"

#include <quvo/num_read.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>

namespace quvo {

namespace {

using NodePtr = FormulaNodePtr;

// Turns a flat token list into one node tree, with a method per precedence level that calls the
// next tighter one, from formula and expression down to atom. They share the cursor i_, which
// moves only forward, without backtracking. A null node means a syntax error and is passed
// straight up until parse_formula returns nullopt. Numbers, names, the four arithmetic operators,
// powers, unary signs and simple calls on a name keep their structure. Most other constructs
// shrink to one Opaque node, whose weight is summed from its parts before those are dropped.
constexpr std::array<std::string_view, 35> kKeywords = {
    "False", "None",     "True",  "and",    "as",   "assert", "async",  "await",    "break",
    "class", "continue", "def",   "del",    "elif", "else",   "except", "finally",  "for",
    "from",  "global",   "if",    "import", "in",   "is",     "lambda", "nonlocal", "not",
    "or",    "pass",     "raise", "return", "try",  "while",  "with",   "yield"};

// Keywords arrive as ordinary Name tokens, so places that need an identifier must rule them out
// with this test.
bool is_keyword(std::string_view s) {
    return std::find(kKeywords.begin(), kKeywords.end(), s) != kKeywords.end();
}

NodePtr node(FormulaNodeKind kind) {
    auto n = std::make_unique<FormulaNode>();
    n->kind = kind;
    return n;
}

// The parts are not kept as children, so the weight given here is all that remains of them.
NodePtr opaque(std::uint64_t weight) {
    auto n = node(FormulaNodeKind::Opaque);
    n->weight = weight;
    return n;
}

// Dereferences the node, so callers must check for null first and read the weight before moving
// the node away.
std::uint64_t w(const NodePtr &n) {
    return parse_tree_weight(*n);
}

// op is '^' for a power, which is written ** in the source. The source operator ^ never gets here:
// binary_level makes it opaque.
NodePtr binop(char op, NodePtr l, NodePtr r) {
    auto n = node(FormulaNodeKind::BinOp);
    n->op = op;
    n->children.push_back(std::move(l));
    n->children.push_back(std::move(r));
    return n;
}

// The cast matters: isxdigit is undefined for negative values, which a plain char can hold.
bool hexdigit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

std::optional<std::string> strip_digit_underscores(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '_') {
            // An underscore must stand between two digits: 1_000 becomes 1000, while 1_ and 1__0
            // are refused. Hex digits count for every radix, as the caller checks the digits
            // against the radix later.
            if (i == 0 || i + 1 == s.size() || !hexdigit(s[i - 1]) || !hexdigit(s[i + 1]))
                return std::nullopt;
            continue;
        }
        out += s[i];
    }
    return out;
}

// Empty text is refused, so an exponent without digits, as in 1e, fails in parse_number_literal.
bool all_digits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Returns null for malformed text. Lowercasing first lets 0XFF, 1E5 and 2J take the same paths as
// their lowercase forms.
NodePtr parse_number_literal(std::string_view raw) {
    std::string t(raw);
    for (char &c : t)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t.size() >= 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'o' || t[1] == 'b')) {
        int radix = t[1] == 'x' ? 16 : (t[1] == 'o' ? 8 : 2);
        std::string_view rest = std::string_view(t).substr(2);
        // One underscore may follow the prefix, as in 0x_ff. It is removed here because
        // strip_digit_underscores refuses one at the start.
        if (!rest.empty() && rest[0] == '_')
            rest.remove_prefix(1);
        auto digits = strip_digit_underscores(rest);
        if (!digits || digits->empty())
            return nullptr;
        for (char c : *digits) {
            // 99 exceeds each radix, so a character that is no digit fails the test below together
            // with digits too large for the radix, such as the 8 in 0o8.
            int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                                                                : (c >= 'a' && c <= 'f' ? c - 'a' + 10 : 99);
            if (d >= radix)
                return nullptr;
        }
        auto n = node(FormulaNodeKind::Int);
        n->int_value.set_str(*digits, radix);
        return n;
    }
    // An imaginary literal is checked by parsing the part before the j, but its value is dropped:
    // 3j becomes a Constant of weight 1.
    if (!t.empty() && t.back() == 'j') {
        if (!parse_number_literal(std::string_view(t).substr(0, t.size() - 1)))
            return nullptr;
        return node(FormulaNodeKind::Constant);
    }
    auto s = strip_digit_underscores(t);
    if (!s)
        return nullptr;
    if (all_digits(*s)) {
        // A nonzero integer may not start with 0: 007 is refused, while 0 and 000 both give 0.
        if (s->size() > 1 && (*s)[0] == '0' && s->find_first_not_of('0') != std::string::npos)
            return nullptr;
        auto n = node(FormulaNodeKind::Int);
        n->int_value.set_str(*s, 10);
        return n;
    }
    std::string_view mant = *s;
    if (auto e = s->find('e'); e != std::string::npos) {
        // For 1e-5, ex ends up as 5 and mant as 1. The sign is taken off because all_digits
        // accepts digits alone.
        std::string_view ex = std::string_view(*s).substr(e + 1);
        if (!ex.empty() && (ex[0] == '+' || ex[0] == '-'))
            ex.remove_prefix(1);
        if (!all_digits(ex))
            return nullptr;
        mant = std::string_view(*s).substr(0, e);
    }
    // Checking the shape first keeps words such as inf away from read_double. 1. and .5 pass, a
    // lone dot does not.
    if (mant.empty() || mant == "." || std::count(mant.begin(), mant.end(), '.') > 1 ||
        !std::all_of(mant.begin(), mant.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); }))
        return nullptr;
    double v = 0;
    if (!read_double(*s, v))
        return nullptr;
    auto n = node(FormulaNodeKind::Float);
    n->float_value = v;
    return n;
}

class Parser {
public:
    explicit Parser(const std::vector<FormulaToken> &toks) : t_(toks) {}

    NodePtr formula() {
        if (at_end())
            return nullptr;
        NodePtr first = item();
        if (!first)
            return nullptr;
        // A bare comma makes a tuple: "a, b" weighs 2 + 2 + 2 = 6. A trailing comma is allowed, so
        // "a," is a tuple of weight 4.
        if (is_op(",")) {
            std::uint64_t sum = w(first);
            while (is_op(",")) {
                ++i_;
                if (at_end())
                    break;
                NodePtr next = item();
                if (!next)
                    return nullptr;
                sum += w(next);
            }
            first = opaque(2 + sum);
        }
        // Leftover tokens are an error, so "a b" fails here after a was parsed.
        if (!at_end())
            return nullptr;
        return first;
    }

private:
    // There is no bounds check. Methods step over a token only after matching it as something
    // other than End, so the End token that parse_formula insists on stops the cursor.
    const FormulaToken &cur() const { return t_[i_]; }
    bool at_end() const { return cur().kind == FormulaTokenKind::End; }
    bool is_op(std::string_view o) const { return cur().kind == FormulaTokenKind::Op && cur().text == o; }
    bool is_name(std::string_view n) const { return cur().kind == FormulaTokenKind::Name && cur().text == n; }
    bool take_op(std::string_view o) {
        if (!is_op(o))
            return false;
        ++i_;
        return true;
    }
    bool take_name(std::string_view n) {
        if (!is_name(n))
            return false;
        ++i_;
        return true;
    }

    // An element of a tuple, list or pair of parentheses: an expression that may be starred or
    // followed by :=. "x := 1" weighs 2 + 1 + 1 = 4.
    NodePtr item() {
        if (take_op("*")) {
            NodePtr v = binary_level(0);
            return v ? opaque(w(v) + 2) : nullptr;
        }
        NodePtr e = expression();
        if (!e)
            return nullptr;
        if (take_op(":=")) {
            NodePtr e2 = expression();
            return e2 ? opaque(w(e) + w(e2) + 1) : nullptr;
        }
        return e;
    }

    NodePtr expression() {
        if (take_name("lambda"))
            return lambda_form();
        NodePtr v = bool_level(true);
        if (!v)
            return nullptr;
        // The value comes before the if, so it is already parsed when the conditional shows
        // itself. The condition is read with bool_level, which leaves else alone, and the last
        // part recurses, so chained conditionals group to the right. "a if b else c" weighs 7.
        if (take_name("if")) {
            NodePtr cond = bool_level(true);
            if (!cond || !take_name("else"))
                return nullptr;
            NodePtr alt = expression();
            return alt ? opaque(w(v) + w(cond) + w(alt) + 1) : nullptr;
        }
        return v;
    }

    // Runs after lambda was taken. Parameters are scanned token by token and counted, not built
    // into nodes: "lambda x, y: x" weighs 2 + 2 * 2 + 2 = 8. An End token matches neither branch,
    // so a missing colon returns null and the loop cannot run on.
    NodePtr lambda_form() {
        std::uint64_t params = 0;
        while (!is_op(":")) {
            const FormulaToken &tok = cur();
            if (tok.kind == FormulaTokenKind::Name && !is_keyword(tok.text))
                ++params;
            else if (!(tok.kind == FormulaTokenKind::Op &&
                       (tok.text == "*" || tok.text == "**" || tok.text == "," || tok.text == "/" ||
                        tok.text == "=")))
                return nullptr;
            ++i_;
        }
        ++i_;
        NodePtr body = expression();
        return body ? opaque(w(body) + 2 * params + 2) : nullptr;
    }

    // `or` when is_or, else `and`.
    NodePtr bool_level(bool is_or) {
        const std::string_view word = is_or ? "or" : "and";
        NodePtr first = is_or ? bool_level(false) : not_level();
        // Without the word, the operand goes back unchanged, so plain arithmetic passes through
        // this level and keeps its structure.
        if (!first || !is_name(word))
            return first;
        std::uint64_t sum = w(first);
        while (take_name(word)) {
            NodePtr next = is_or ? bool_level(false) : not_level();
            if (!next)
                return nullptr;
            sum += w(next);
        }
        // A chain is one flat node with a single surcharge: "a or b or c" weighs 6 + 2 = 8, not
        // two nested pairs.
        return opaque(sum + 2);
    }

    bool take_comparison() {
        static constexpr std::array<std::string_view, 6> ops = {"==", "!=", "<=", ">=", "<", ">"};
        if (cur().kind == FormulaTokenKind::Op &&
            std::find(ops.begin(), ops.end(), cur().text) != ops.end()) {
            ++i_;
            return true;
        }
        if (take_name("in"))
            return true;
        if (take_name("is")) {
            // "is not" is one operator, so the not is taken if present; left behind, it would
            // break the operand that follows.
            take_name("not");
            return true;
        }
        return false;
    }

    // not binds looser than comparisons: "not a == b" takes the whole comparison as its operand.
    NodePtr not_level() {
        if (take_name("not")) {
            NodePtr v = not_level();
            return v ? opaque(w(v) + 2) : nullptr;
        }
        NodePtr first = binary_level(0);
        if (!first)
            return nullptr;
        std::uint64_t k = 0;
        std::uint64_t sum = w(first);
        for (;;) {
            // After an operand, not can only begin "not in"; anything else is a syntax error.
            if (is_name("not")) {
                ++i_;
                if (!take_name("in"))
                    return nullptr;
            } else if (!take_comparison()) {
                break;
            }
            NodePtr next = binary_level(0);
            if (!next)
                return nullptr;
            ++k;
            sum += w(next);
        }
        // A chained comparison is a single node: "a < b < c" has k = 2 and sum = 6, so it weighs
        // 9. With no comparison the operand itself is returned.
        return k ? opaque(k + sum + 1) : std::move(first);
    }

    // Levels 0..5: | ^ & shifts additive term, then the factor.
    NodePtr binary_level(int level) {
        static const std::array<std::initializer_list<std::string_view>, 6> ops = {{
            {"|"},
            {"^"},
            {"&"},
            {"<<", ">>"},
            {"+", "-"},
            {"*", "/", "//", "%", "@"},
        }};
        // Each level reads its operands from the next tighter one, and the loop below folds them
        // to the left: "a - b - c" becomes (a - b) - c.
        auto next = [&]() { return level == 5 ? factor() : binary_level(level + 1); };
        NodePtr left = next();
        if (!left)
            return nullptr;
        for (;;) {
            if (cur().kind != FormulaTokenKind::Op)
                return left;
            const auto &list = ops[static_cast<std::size_t>(level)];
            auto it = std::find(list.begin(), list.end(), cur().text);
            if (it == list.end())
                return left;
            std::string_view o = *it;
            ++i_;
            NodePtr right = next();
            if (!right)
                return nullptr;
            // Only these four become real nodes. The others get the sum of both sides plus 2, the
            // same weight that parse_tree_weight gives a BinOp. The whole text is compared, so //
            // is not taken for /.
            if (o == "+" || o == "-" || o == "*" || o == "/")
                left = binop(o[0], std::move(left), std::move(right));
            else
                left = opaque(w(left) + w(right) + 2);
        }
    }

    // A sign takes a whole factor, power included, so -a**2 is -(a**2).
    NodePtr factor() {
        if (is_op("+") || is_op("-")) {
            char op = cur().text[0];
            ++i_;
            NodePtr v = factor();
            if (!v)
                return nullptr;
            auto n = node(FormulaNodeKind::UnaryOp);
            n->op = op;
            n->children.push_back(std::move(v));
            return n;
        }
        if (take_op("~")) {
            NodePtr v = factor();
            return v ? opaque(w(v) + 2) : nullptr;
        }
        if (is_name("await"))
            return nullptr;
        NodePtr p = primary();
        if (!p)
            return nullptr;
        if (take_op("**")) {
            // The exponent is read as a factor, not a primary. That allows 2**-1 and makes powers
            // group to the right: a**b**c is a**(b**c).
            NodePtr r = factor();
            if (!r)
                return nullptr;
            return binop('^', std::move(p), std::move(r));
        }
        return p;
    }

    NodePtr primary() {
        NodePtr base = atom();
        // Applies trailers from left to right, so a.b(c) calls the opaque node made for a.b. A
        // trailer that fails leaves base null, which ends the loop and returns the error.
        while (base) {
            if (take_op(".")) {
                if (cur().kind != FormulaTokenKind::Name || is_keyword(cur().text))
                    return nullptr;
                ++i_;
                base = opaque(w(base) + 2);
            } else if (take_op("[")) {
                base = subscript(std::move(base));
            } else if (take_op("(")) {
                base = call(std::move(base));
            } else {
                break;
            }
        }
        return base;
    }

    NodePtr atom() {
        // The reference is to an element of the token vector, not to the cursor, so tok stays the
        // same token after i_ moves on.
        const FormulaToken &tok = cur();
        switch (tok.kind) {
        case FormulaTokenKind::End:
            return nullptr;
        case FormulaTokenKind::Name: {
            ++i_;
            if (tok.text == "True" || tok.text == "False" || tok.text == "None")
                return node(FormulaNodeKind::Constant);
            // Operators spelled as words that turn up where an operand is due fail here, such as
            // the not in "a + not b".
            if (is_keyword(tok.text))
                return nullptr;
            auto n = node(FormulaNodeKind::Name);
            n->text = tok.text;
            return n;
        }
        case FormulaTokenKind::String:
            // Adjacent string literals join into one, so a run of them yields a single Constant.
            while (cur().kind == FormulaTokenKind::String)
                ++i_;
            return node(FormulaNodeKind::Constant);
        case FormulaTokenKind::Num:
            ++i_;
            return parse_number_literal(tok.text);
        case FormulaTokenKind::Op:
            break;
        }
        if (take_op("..."))
            return node(FormulaNodeKind::Constant);
        if (take_op("("))
            return paren();
        if (take_op("["))
            return list_display();
        if (take_op("{"))
            return dict_display();
        return nullptr;
    }

    // Entered with the opening parenthesis already taken, as the list, dict, subscript and call
    // methods are with their own brackets.
    NodePtr paren() {
        if (take_op(")"))
            return opaque(2);
        NodePtr first = item();
        if (!first)
            return nullptr;
        if (is_name("for")) {
            NodePtr comp = comprehension(std::move(first));
            return comp && take_op(")") ? std::move(comp) : nullptr;
        }
        // Plain grouping leaves no node of its own: (a + b) returns the BinOp itself, and the
        // tree's shape carries the grouping.
        if (take_op(")"))
            return first;
        std::uint64_t sum = w(first);
        while (take_op(",")) {
            // Permits a trailing comma: (a,) is a tuple of weight 2 + 2 = 4, while (a) is just a.
            if (is_op(")"))
                break;
            NodePtr next = item();
            if (!next)
                return nullptr;
            sum += w(next);
        }
        return take_op(")") ? opaque(2 + sum) : nullptr;
    }

    NodePtr list_display() {
        std::uint64_t sum = 0;
        while (!take_op("]")) {
            NodePtr it = item();
            if (!it)
                return nullptr;
            if (is_name("for")) {
                NodePtr comp = comprehension(std::move(it));
                if (!comp || !take_op("]"))
                    return nullptr;
                sum += w(comp);
                break;
            }
            sum += w(it);
            if (take_op(","))
                continue;
            // The closing bracket is only looked at here; the loop condition takes it on the next
            // pass. The list [1, 2] weighs 2 + 1 + 1 = 4.
            if (!is_op("]"))
                return nullptr;
        }
        return opaque(2 + sum);
    }

    // Handles sets and dicts alike: keys, values and plain elements go into one list, since only
    // their total weight matters. {a: b} weighs 1 + 2 + 2 = 5.
    NodePtr dict_display() {
        std::vector<NodePtr> nodes;
        while (!take_op("}")) {
            take_op("**");
            NodePtr it = item();
            if (!it)
                return nullptr;
            nodes.push_back(std::move(it));
            if (take_op(":")) {
                NodePtr v = expression();
                if (!v)
                    return nullptr;
                nodes.push_back(std::move(v));
            }
            if (take_op(","))
                continue;
            if (is_op("}"))
                continue;
            if (!is_name("for"))
                return nullptr;
            // The comprehension takes over the last node, which is the value in a dict, while the
            // key stays in the list. The moved-from slot must be filled again before the sum
            // below, which dereferences each node.
            NodePtr comp = comprehension(std::move(nodes.back()));
            if (!comp || !take_op("}"))
                return nullptr;
            nodes.back() = std::move(comp);
            break;
        }
        std::uint64_t sum = 1;
        for (const auto &n : nodes)
            sum += w(n);
        return opaque(sum);
    }

    // Callers must have seen for at the cursor. "x for x in a if x" weighs (2 + 1) + (2 + 2 + 1) +
    // 2 = 10, and each further for clause adds to the same total.
    NodePtr comprehension(NodePtr element) {
        std::uint64_t running = w(element) + 1;
        while (take_name("for")) {
            // The target is read below the comparison level; otherwise its in would be swallowed
            // as an operator and the clause never found.
            NodePtr target = binary_level(0);
            if (!target || !take_name("in"))
                return nullptr;
            // bool_level stops before an if, which then starts a filter. expression would take it
            // for a conditional and demand an else.
            NodePtr iter = bool_level(true);
            if (!iter)
                return nullptr;
            running += w(target) + w(iter) + 1;
            while (take_name("if")) {
                NodePtr cond = bool_level(true);
                if (!cond)
                    return nullptr;
                running += w(cond);
            }
        }
        return opaque(running);
    }

    // Tells whether a slice bound was left out, as in a[:], a[1:] or a[:, 0].
    bool slice_end() const { return is_op(",") || is_op(":") || is_op("]"); }

    NodePtr subscript(NodePtr base) {
        std::uint64_t sum = 0;
        while (!is_op("]")) {
            if (!slice_end()) {
                NodePtr e = expression();
                if (!e)
                    return nullptr;
                sum += w(e);
            }
            bool slice = false;
            while (take_op(":")) {
                slice = true;
                if (!slice_end()) {
                    NodePtr e = expression();
                    if (!e)
                        return nullptr;
                    sum += w(e);
                }
            }
            // A slice costs one extra however many colons it has: a[1:2] weighs 2 + (1 + 1 + 1) +
            // 2 = 7.
            if (slice)
                ++sum;
            if (!take_op(","))
                break;
        }
        if (!take_op("]"))
            return nullptr;
        return opaque(w(base) + sum + 2);
    }

    NodePtr call(NodePtr base) {
        std::vector<NodePtr> positional;
        std::uint64_t kw = 0;
        std::uint64_t star = 0;
        bool kw_mode = false;
        while (!take_op(")")) {
            // Looking one token ahead stays in range, because the current token is a Name and End
            // must still follow. f(a == b) is not mistaken for a keyword argument, since == is a
            // different token text.
            if (cur().kind == FormulaTokenKind::Name && t_[i_ + 1].kind == FormulaTokenKind::Op &&
                t_[i_ + 1].text == "=") {
                i_ += 2;
                NodePtr v = expression();
                if (!v)
                    return nullptr;
                kw += w(v) + 1;
                kw_mode = true;
            } else if (take_op("*")) {
                NodePtr v = expression();
                if (!v)
                    return nullptr;
                star += w(v) + 2;
            } else if (take_op("**")) {
                NodePtr v = expression();
                if (!v)
                    return nullptr;
                star += w(v) + 1;
                // Both name=value and ** forbid later positional arguments; a single * does not.
                kw_mode = true;
            } else {
                NodePtr v = expression();
                if (!v)
                    return nullptr;
                if (is_name("for")) {
                    NodePtr comp = comprehension(std::move(v));
                    if (!comp)
                        return nullptr;
                    // A generator argument counts as star, which makes the call opaque below.
                    star += w(comp);
                } else {
                    if (kw_mode)
                        return nullptr;
                    positional.push_back(std::move(v));
                }
            }
            if (take_op(","))
                continue;
            if (!is_op(")"))
                return nullptr;
        }
        // A call keeps its structure only on a bare name without starred or generator arguments.
        // Keyword arguments survive merely as weight: f(x, k=1) has the child x and weight 1 + 1 =
        // 2.
        if (star == 0 && base->kind == FormulaNodeKind::Name) {
            auto n = node(FormulaNodeKind::Call);
            n->text = base->text;
            n->children = std::move(positional);
            n->weight = kw;
            return n;
        }
        // Matches the weight of a structured call: the 3 in parse_tree_weight is the 2 of the name
        // plus this 1.
        std::uint64_t sum = kw + star + w(base) + 1;
        for (const auto &p : positional)
            sum += w(p);
        return opaque(sum);
    }

    // Borrowed, so the caller's vector must outlive the parser.
    const std::vector<FormulaToken> &t_;
    std::size_t i_ = 0;
};

} // namespace

// Sums the tree recursively, while an Opaque node answers with its stored weight. "a * b + 1"
// weighs 2 + (2 + 2 + 2) + 1 = 9. Children must be present and non-null; the parser ensures this
// by giving up on the first null operand.
std::uint64_t parse_tree_weight(const FormulaNode &n) {
    switch (n.kind) {
    case FormulaNodeKind::Int:
    case FormulaNodeKind::Float:
    case FormulaNodeKind::Constant:
        return 1;
    case FormulaNodeKind::Name:
        return 2;
    case FormulaNodeKind::BinOp:
        return 2 + parse_tree_weight(*n.children[0]) + parse_tree_weight(*n.children[1]);
    case FormulaNodeKind::UnaryOp:
        return 2 + parse_tree_weight(*n.children[0]);
    case FormulaNodeKind::Call: {
        std::uint64_t sum = 3 + n.weight;
        for (const auto &c : n.children)
            sum += parse_tree_weight(*c);
        return sum;
    }
    case FormulaNodeKind::Opaque:
        return n.weight;
    }
    return 0;
}

std::optional<FormulaNodePtr> parse_formula(const std::vector<FormulaToken> &tokens) {
    // The parser reads tokens without bounds checks and relies on a closing End, so a list without
    // one is turned away before it starts.
    if (tokens.empty() || tokens.back().kind != FormulaTokenKind::End)
        return std::nullopt;
    NodePtr n = Parser(tokens).formula();
    if (!n)
        return std::nullopt;
    return n;
}

} // namespace quvo
