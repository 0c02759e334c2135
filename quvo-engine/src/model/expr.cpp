// Reading expression trees from the model document's JSON.
#include "expr.hpp"

#include <quvo/json.hpp>

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace quvo {

namespace {

using ReadResult = std::expected<ModelExpr, std::string>;

struct FnName {
    std::string_view name;
    ModelFn fn;
};

// Names match exactly, case included, so "Abs" and "LambertW" need their capitals. LambertWLower
// has no row because read_call selects it from the branch argument.
constexpr FnName kFunctions[] = {
    {"sin", ModelFn::Sin},     {"cos", ModelFn::Cos},     {"tan", ModelFn::Tan},
    {"asin", ModelFn::Asin},   {"acos", ModelFn::Acos},   {"atan", ModelFn::Atan},
    {"exp", ModelFn::Exp},     {"expm1", ModelFn::Expm1}, {"log", ModelFn::Log},
    {"log1p", ModelFn::Log1p}, {"Abs", ModelFn::Abs},     {"sinh", ModelFn::Sinh},
    {"cosh", ModelFn::Cosh},   {"tanh", ModelFn::Tanh},   {"LambertW", ModelFn::LambertW},
};

std::optional<ModelFn> function_kind(std::string_view name) {
    for (const FnName& f : kFunctions)
        if (f.name == name) return f.fn;
    return std::nullopt;
}

// A JSON number as a finite double; empty for anything else (1e400 included).
std::optional<double> finite_number(const Json* j) {
    if (!j || !j->is_number()) return std::nullopt;
    auto v = j->as_double();
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

// Element i of a "q" or "c" pair, or the fallback when it is missing or no finite number.
double pair_element(const Json& array, std::size_t i, double fallback) {
    // The array is indexed only after the size check, so short pairs are accepted: {"q": [3]}
    // reads as 3/1 and {"c": [2]} as 2 + 0i.
    const auto& items = array.as_array();
    if (i >= items.size()) return fallback;
    return finite_number(&items[i]).value_or(fallback);
}

std::string shortest_text(double x) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, res.ptr);
}

// Declared ahead because nodes and lists read each other recursively.
ReadResult read_node(const Json& node, int depth);

// Keeps document order and stops at the first bad element, handing its message up unchanged. An
// empty array gives an empty list, not an error.
std::expected<std::vector<ModelExpr>, std::string> read_list(const Json& json, int depth) {
    if (!json.is_array()) return std::unexpected("bad list");
    std::vector<ModelExpr> out;
    out.reserve(json.as_array().size());
    for (const Json& item : json.as_array()) {
        // The depth is passed as it is; read_node does the counting, so a list adds no level of
        // its own.
        auto e = read_node(item, depth);
        if (!e) return std::unexpected(std::move(e.error()));
        out.push_back(std::move(*e));
    }
    return out;
}

ReadResult read_call(const Json& f, const Json& a, int depth) {
    // A name that is not a string becomes empty, which matches no table row and ends as an
    // unsupported function.
    std::string name = f.is_string() ? f.as_string() : std::string();
    auto fn = function_kind(name);
    if (!fn) return std::unexpected(fmt::format("unsupported function {}", name));
    if (*fn == ModelFn::LambertW) {
        if (!a.is_array() || a.as_array().empty() || a.as_array().size() > 2)
            return std::unexpected("bad LambertW arguments");
        // The branch must be a literal number node: {"n": -1} selects the lower branch, {"n": 0}
        // or no second argument keeps the principal one, and {"n": 2} is refused.
        if (a.as_array().size() == 2) {
            const Json& branch = a.as_array()[1];
            const Json* n = branch.is_object() ? branch.find("n") : nullptr;
            if (!n || !n->is_number()) return std::unexpected("bad LambertW branch");
            // An unreadable number becomes NaN, which is unequal to both -1 and 0 and so lands in
            // the refusal below.
            double k = n->as_double().value_or(NAN);
            if (k == -1.0)
                fn = ModelFn::LambertWLower;
            else if (k != 0.0)
                return std::unexpected(fmt::format("unsupported LambertW branch {}", shortest_text(k)));
        }
    }
    // The whole array is read, so a branch node stays in the arguments after it has chosen fn.
    auto args = read_list(a, depth);
    if (!args) return std::unexpected(std::move(args.error()));
    return ModelExpr{ModelExpr::Call{*fn, std::move(*args)}};
}

// Keys are tested in a fixed order and the first usable one decides, so a node with both "n" and
// "s" is a number. Reordering the tests would change how such nodes read.
ReadResult read_node(const Json& node, int depth) {
    if (!node.is_object()) return std::unexpected("an expression node must be an object");
    // The root has depth 0, so 256 levels pass and a node at depth 256 is refused before its
    // children are visited. This bounds the recursion here as well as later walks.
    if (depth >= kMaxExprDepth) return std::unexpected("expression nested too deeply");
    ++depth;

    if (const Json* n = node.find("n")) {
        auto v = finite_number(n);
        if (!v) return std::unexpected("bad number");
        return ModelExpr{ModelExpr::Num{*v}};
    }
    // A "k" that is not a string falls through to the later keys, as does a "q" that is not an
    // array; "c" and "s" of the wrong type are errors instead.
    if (const Json* k = node.find("k"); k && k->is_string()) {
        if (k->as_string() == "e") return ModelExpr{ModelExpr::Num{2.718281828459045}};
        if (k->as_string() == "pi") return ModelExpr{ModelExpr::Num{3.141592653589793}};
        return std::unexpected(fmt::format("unknown constant {}", k->as_string()));
    }
    if (const Json* q = node.find("q"); q && q->is_array())
        return ModelExpr{ModelExpr::Ratio{pair_element(*q, 0, 0.0), pair_element(*q, 1, 1.0)}};
    if (const Json* c = node.find("c")) {
        if (!c->is_array()) return std::unexpected("bad complex");
        return ModelExpr{ModelExpr::Cplx{pair_element(*c, 0, 0.0), pair_element(*c, 1, 0.0)}};
    }
    if (const Json* s = node.find("s")) {
        if (!s->is_string()) return std::unexpected("bad symbol");
        return ModelExpr{ModelExpr::Sym{s->as_string()}};
    }
    if (const Json* sum = node.find("+")) {
        auto terms = read_list(*sum, depth);
        if (!terms) return std::unexpected(std::move(terms.error()));
        return ModelExpr{ModelExpr::Sum{std::move(*terms)}};
    }
    if (const Json* prod = node.find("*")) {
        auto factors = read_list(*prod, depth);
        if (!factors) return std::unexpected(std::move(factors.error()));
        return ModelExpr{ModelExpr::Prod{std::move(*factors)}};
    }
    if (const Json* pow = node.find("^")) {
        auto parts = read_list(*pow, depth);
        if (!parts) return std::unexpected(std::move(parts.error()));
        // Every element has already been read, so a bad leading one still fails the node although
        // it would be dropped: [a, b, c] gives b^c. The size check also keeps n - 2 from wrapping
        // around.
        std::size_t n = parts->size();
        if (n < 2) return std::unexpected("bad power");
        // Only the last two count: the base and the exponent.
        return ModelExpr{ModelExpr::Power{ExprBox<ModelExpr>(std::move((*parts)[n - 2])),
                                          ExprBox<ModelExpr>(std::move((*parts)[n - 1]))}};
    }
    const Json* f = node.find("f");
    const Json* a = node.find("a");
    if (f && a) return read_call(*f, *a, depth);
    return std::unexpected("unknown expression node");
}

}  // namespace

std::expected<ModelExpr, std::string> expr_from_json(const Json& node) { return read_node(node, 0); }

// Each element starts at depth 0 as its own root, so the list itself uses up none of the nesting
// limit.
std::expected<std::vector<ModelExpr>, std::string> expr_node_list(const Json& json) {
    return read_list(json, 0);
}

}  // namespace quvo
