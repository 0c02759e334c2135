// The model document read into a PackModel: every default of a missing member and every refusal.
#include "pack.hpp"

#include "coerce.hpp"
#include "engine.hpp"
#include "expr.hpp"
#include <quvo/units.hpp>

#include <quvo/num_read.hpp>
#include <quvo/value.hpp>

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace quvo {

namespace {

using LoadError = std::unexpected<std::string>;

// Stands in for every absent value: member() hands it out by reference, so the readers below can
// chain lookups and test only the kind of what they get. They come in two sorts. text_field,
// text_list, flag, read_bound and read_count turn a wrong kind into a default or nothing, while
// those returning std::expected stop at their first error, which travels up to load_pack_model and
// ends the load.
const Json kNull;

// The value of a key, or null when the key is missing or `obj` is not an object.
const Json &member(const Json &obj, std::string_view key) {
    const Json *found = obj.find(key);
    return found ? *found : kNull;
}

// A value of the wrong kind reads like an absent one, as empty text, so callers cannot tell a
// missing member from an empty one.
std::string text_field(const Json &obj, std::string_view key) {
    const Json &v = member(obj, key);
    return v.is_string() ? v.as_string() : std::string();
}

// Items that are not text are dropped without an error and later ones move up: ["a", 3, "b"] gives
// two entries, with "b" at index 1.
std::vector<std::string> text_list(const Json &obj, std::string_view key) {
    std::vector<std::string> out;
    const Json &v = member(obj, key);
    if (!v.is_array())
        return out;
    for (const Json &item : v.as_array()) {
        if (item.is_string())
            out.push_back(item.as_string());
    }
    return out;
}

// Only a JSON boolean counts; the number 1 or the text "true" gives the fallback.
bool flag(const Json &obj, std::string_view key, bool fallback) {
    const Json &v = member(obj, key);
    return v.is_bool() ? v.as_bool() : fallback;
}

// Stricter than text_list: an absent key arrives here as null and is refused, so a list without
// expressions has to be written as []. One bad item refuses the whole list.
std::expected<std::vector<ModelExprPtr>, std::string> expr_list(const Json &v) {
    if (!v.is_array())
        return LoadError("expected a list");
    std::vector<ModelExprPtr> out;
    for (const Json &item : v.as_array()) {
        auto e = shared_expr_from_json(item);
        if (!e)
            return LoadError(std::move(e.error()));
        out.push_back(std::move(*e));
    }
    return out;
}

// A required expression: an absent key is read as null, which the expression reader refuses.
std::expected<ModelExprPtr, std::string> required_expr(const Json &obj, std::string_view key) {
    return shared_expr_from_json(member(obj, key));
}

std::optional<InputBound> read_bound(const Json &v) {
    if (!v.is_number())
        return std::nullopt;
    // Whole numbers are tried first so that the text keeps each digit even where the double
    // cannot: 9007199254740993 is compared as 9007199254740992.0 but still shown ending in 3.
    if (auto whole = i64_from_number_text(v.number_text())) {
        return InputBound{static_cast<double>(*whole), fmt::format("{}", *whole)};
    }
    double x = 0.0;
    // A bound with no finite double, such as 1e999, is dropped, which leaves the input unbounded
    // on that side instead of failing the load.
    if (!read_double(v.number_text(), x) || !std::isfinite(x))
        return std::nullopt;
    return InputBound{x, fmt_float_repr(x)};
}

// Takes plain digits only: 12 is a count, while 12.0, 1e3 and -1 give none. For the length limits
// of an input, none means no limit; vector_stand_in then uses 0 as the minimum and the largest
// 64-bit value as the maximum.
std::optional<std::uint64_t> read_count(const Json &v) {
    if (!v.is_number())
        return std::nullopt;
    std::string_view text = v.number_text();
    if (text.starts_with('+'))
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    std::uint64_t count = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
    // After the digit scan only the size can fail: 18446744073709551616, one past the largest
    // 64-bit value, gives no count rather than a wrapped one.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return count;
}

std::expected<QuantityKind, std::string> read_kind(const std::string &name, const Json &obj) {
    QuantityKind kind;
    kind.name = name;
    std::vector<std::string> dims = text_list(obj, "dim");
    // At most eight exponents are read, by position. A shorter list leaves the remaining slots as
    // QuantityKind sets them, and entries after the eighth are ignored. They must be written as
    // texts, since text_list drops bare numbers and would shift the rest.
    for (std::size_t i = 0; i < 8 && i < dims.size(); ++i) {
        auto r = parse_rational(dims[i]);
        if (!r)
            return LoadError(fmt::format("bad dimension of {}", name));
        // Numerator and denominator are stored apart, so a fractional exponent stays exact.
        kind.dim.num[i] = r->num;
        kind.dim.den[i] = r->den;
    }
    kind.unit = text_field(obj, "unit");
    kind.difference = flag(obj, "difference", false);
    return kind;
}

// A default's "value": a number, or a text read with the decimal float syntax.
std::expected<double, std::string> read_default_value(const Json &v, const std::string &relation_key) {
    if (v.is_number()) {
        double x = 0.0;
        // A number too large for a finite double gives 0.0 here, whereas a text that cannot be
        // read is refused below.
        if (!read_double(v.number_text(), x) || !std::isfinite(x))
            return 0.0;
        return x;
    }
    if (v.is_string()) {
        std::string_view text = trim_space(v.as_string());
        if (text.empty())
            return LoadError("cannot parse float from empty string");
        auto x = read_decimal_float(text);
        if (!x)
            return LoadError("invalid float literal");
        return *x;
    }
    // Reached for a missing "value" too, so a default object without one fails the load.
    return LoadError(fmt::format("{}: bad default", relation_key));
}

std::expected<RelationSymbol, std::string> read_symbol(const std::string &name, const Json &s,
                                                       const std::string &relation_key) {
    RelationSymbol sym;
    const Json &d = member(s, "default");
    // Anything but an object means the symbol has no default, and default_ stays empty. Once the
    // object is there, its value has to be readable.
    if (d.is_object()) {
        auto value = read_default_value(member(d, "value"), relation_key);
        if (!value)
            return LoadError(std::move(value.error()));
        SymbolDefault def;
        def.value = *value;
        def.unit = text_field(d, "unit");
        // Left unset when absent, which keeps "no assumption" distinct from an empty one.
        if (const Json &a = member(d, "assumption"); a.is_string())
            def.assumption = a.as_string();
        def.unless = text_list(d, "unless");
        sym.default_ = std::move(def);
    }
    sym.name = name;
    sym.kind = text_field(s, "kind");
    sym.role = text_field(s, "role");
    // A missing and an empty role end up the same, so code that uses the symbol never meets an
    // empty role; "sign" is treated likewise. "kind" has no such fallback and may stay empty.
    if (sym.role.empty())
        sym.role = "plain";
    sym.sign = text_field(s, "sign");
    if (sym.sign.empty())
        sym.sign = "any";
    sym.desc = text_field(s, "desc");
    return sym;
}

// "alt" and "variants" may be left out, but "form", "terms" and "bounded_terms" must be present,
// the last two at least as [].
std::expected<SolvedForm, std::string> read_solved_form(const Json &f) {
    SolvedForm out;
    // Only an object is read as an alternative; a value of another kind is passed over, not
    // refused.
    if (const Json &alt = member(f, "alt"); alt.is_object()) {
        auto e = shared_expr_from_json(alt);
        if (!e)
            return LoadError(std::move(e.error()));
        out.alt = std::move(*e);
    }
    if (const Json &variants = member(f, "variants"); variants.is_array()) {
        // Once the list is there, one unreadable variant refuses the form, and with it the
        // relation and the document.
        for (const Json &item : variants.as_array()) {
            auto e = shared_expr_from_json(item);
            if (!e)
                return LoadError(std::move(e.error()));
            out.variants.push_back(std::move(*e));
        }
    }
    auto form = required_expr(f, "form");
    if (!form)
        return LoadError(std::move(form.error()));
    out.form = std::move(*form);
    auto terms = expr_list(member(f, "terms"));
    if (!terms)
        return LoadError(std::move(terms.error()));
    out.terms = std::move(*terms);
    auto bounded = expr_list(member(f, "bounded_terms"));
    if (!bounded)
        return LoadError(std::move(bounded.error()));
    out.bounded_terms = std::move(*bounded);
    return out;
}

std::expected<Relation, std::string> read_relation(const Json &r) {
    Relation rel;
    rel.key = text_field(r, "key");
    const Json &symbols = member(r, "symbols");
    if (!symbols.is_object())
        return LoadError("no symbols");
    // "order" decides both which symbols are loaded and their sequence in rel.symbols. A symbol it
    // does not name is never read, so mistakes in that symbol go unreported, and an absent order
    // gives a relation with no symbols.
    for (const std::string &name : text_list(r, "order")) {
        const Json *s = symbols.find(name);
        // The document is ours; a name without its symbol is a broken document, not a guess.
        if (!s)
            return LoadError(fmt::format("{}: no symbol {} for its order", rel.key, name));
        auto sym = read_symbol(name, *s, rel.key);
        if (!sym)
            return LoadError(std::move(sym.error()));
        rel.symbols.push_back(std::move(*sym));
    }
    const Json &forms = member(r, "forms");
    if (!forms.is_object())
        return LoadError("no forms");
    // The member names are kept as keys without being compared with the symbols read above.
    for (const JsonMember &m : forms.as_object()) {
        if (!m.value.is_array())
            return LoadError("bad forms");
        std::vector<SolvedForm> list;
        for (const Json &f : m.value.as_array()) {
            auto form = read_solved_form(f);
            if (!form)
                return LoadError(std::move(form.error()));
            list.push_back(std::move(*form));
        }
        // An empty list still makes an entry, so finding a key in rel.forms does not promise a
        // form under it.
        rel.forms[m.key] = std::move(list);
    }
    rel.name = text_field(r, "name");
    rel.equation = text_field(r, "equation");
    rel.lhs = text_field(r, "lhs");
    rel.assumptions = text_list(r, "assumptions");
    rel.requires_ = text_list(r, "requires");
    rel.excludes = text_list(r, "excludes");
    rel.dimensions_consistent = flag(r, "dimensions_consistent", false);
    // Both residual lists are required, even if empty, because expr_list refuses null.
    auto residual_terms = expr_list(member(r, "residual_terms"));
    if (!residual_terms)
        return LoadError(std::move(residual_terms.error()));
    rel.residual_terms = std::move(*residual_terms);
    auto residual_bounded = expr_list(member(r, "residual_bounded"));
    if (!residual_bounded)
        return LoadError(std::move(residual_bounded.error()));
    rel.residual_bounded = std::move(*residual_bounded);
    rel.family = text_field(r, "family");
    rel.examples = text_list(r, "examples");
    return rel;
}

// Has no failure path: whatever is missing or of the wrong kind takes its default, so even an item
// that is not an object yields an InputSpec, with an empty symbol.
InputSpec read_input(const Json &obj) {
    InputSpec in;
    in.symbol = text_field(obj, "symbol");
    in.kind = text_field(obj, "kind");
    in.meaning = text_field(obj, "meaning");
    // An input is required unless the document says false outright.
    in.required = flag(obj, "required", true);
    // May stay empty; input_stand_in counts the empty type among those that take one value.
    in.type = text_field(obj, "type");
    in.choices = text_list(obj, "choices");
    in.min = read_bound(member(obj, "min"));
    in.max = read_bound(member(obj, "max"));
    in.min_length = read_count(member(obj, "min_length"));
    in.max_length = read_count(member(obj, "max_length"));
    return in;
}

// The four lists are optional as a whole, but an expression inside a listed item that cannot be
// read refuses the procedure.
std::expected<Procedure, std::string> read_procedure(const Json &p) {
    Procedure proc;
    if (const Json &inputs = member(p, "inputs"); inputs.is_array()) {
        for (const Json &item : inputs.as_array())
            proc.inputs.push_back(read_input(item));
    }
    if (const Json &outputs = member(p, "outputs"); outputs.is_array()) {
        for (const Json &item : outputs.as_array()) {
            OutputSpec out;
            // An absent or null "expr" is allowed and leaves out.expr unset, so users of an output
            // must check it first. Any other value has to read as an expression.
            if (const Json &e = member(item, "expr"); !e.is_null()) {
                auto expr = shared_expr_from_json(e);
                if (!expr)
                    return LoadError(std::move(expr.error()));
                out.expr = std::move(*expr);
            }
            out.symbol = text_field(item, "symbol");
            out.kind = text_field(item, "kind");
            out.meaning = text_field(item, "meaning");
            proc.outputs.push_back(std::move(out));
        }
    }
    if (const Json &conditions = member(p, "conditions"); conditions.is_array()) {
        for (const Json &item : conditions.as_array()) {
            ProcedureCondition c;
            c.text = text_field(item, "text");
            auto diff = required_expr(item, "diff");
            if (!diff)
                return LoadError(std::move(diff.error()));
            c.diff = std::move(*diff);
            // Kept as written: an unknown or missing operator passes the load and is left to
            // whoever evaluates the condition.
            c.op = text_field(item, "op");
            proc.conditions.push_back(std::move(c));
        }
    }
    if (const Json &equations = member(p, "equations"); equations.is_array()) {
        for (const Json &item : equations.as_array()) {
            // Both sides are read before anything is stored, so proc.equations never holds half an
            // equation.
            auto lhs = required_expr(item, "lhs");
            if (!lhs)
                return LoadError(std::move(lhs.error()));
            auto rhs = required_expr(item, "rhs");
            if (!rhs)
                return LoadError(std::move(rhs.error()));
            proc.equations.push_back({std::move(*lhs), std::move(*rhs)});
        }
    }
    proc.key = text_field(p, "key");
    proc.name = text_field(p, "name");
    proc.method = text_field(p, "method");
    proc.primary = text_field(p, "primary");
    proc.assumptions = text_list(p, "assumptions");
    proc.structured_example = text_field(p, "structured_example");
    proc.native = flag(p, "native", false);
    proc.topic = text_field(p, "topic");
    proc.keywords = text_list(p, "keywords");
    proc.templates = text_list(p, "templates");
    proc.questions = text_list(p, "questions");
    return proc;
}

} // namespace

// The tree is moved, not copied, into a const shared node. Copies of the model can then share its
// expressions, and nobody can change one through this pointer.
std::expected<ModelExprPtr, std::string> shared_expr_from_json(const Json &node) {
    auto e = expr_from_json(node);
    if (!e)
        return LoadError(std::move(e.error()));
    return std::make_shared<const ModelExpr>(std::move(*e));
}

// Sections are read in a fixed order and the first error is returned, so a fault in "kinds" hides
// any in "relations". The model is handed over only when complete. "kinds" and "relations" must be
// present, though they may be empty; the other sections may be missing.
std::expected<PackModel, std::string> load_pack_model(std::string_view document) {
    auto parsed = json_parse(document);
    if (!parsed)
        return LoadError(parsed.error().text());
    const Json &root = *parsed;
    PackModel model;

    const Json &kinds = member(root, "kinds");
    if (!kinds.is_object())
        return LoadError("no kinds");
    for (const JsonMember &m : kinds.as_object()) {
        auto kind = read_kind(m.key, m.value);
        if (!kind)
            return LoadError(std::move(kind.error()));
        model.kinds.insert_or_assign(m.key, std::move(*kind));
    }

    const Json &relations = member(root, "relations");
    if (!relations.is_array())
        return LoadError("no relations");
    for (const Json &r : relations.as_array()) {
        auto rel = read_relation(r);
        if (!rel)
            return LoadError(std::move(rel.error()));
        // Relations, like procedures below, keep document order, and repeated keys are not checked
        // here.
        model.relations.push_back(std::move(*rel));
    }

    if (const Json &procedures = member(root, "procedures"); procedures.is_array()) {
        for (const Json &p : procedures.as_array()) {
            auto proc = read_procedure(p);
            if (!proc)
                return LoadError(std::move(proc.error()));
            model.procedures.push_back(std::move(*proc));
        }
    }

    if (const Json &labels = member(root, "labels"); labels.is_object()) {
        for (const JsonMember &m : labels.as_object()) {
            // Labels are read leniently: an entry that is not a list of exactly two is skipped,
            // while one with a part that is not text is kept with that part empty, so ["length",
            // null] becomes ("length", "").
            if (!m.value.is_array() || m.value.as_array().size() != 2)
                continue;
            const Json &kind = m.value.as_array()[0];
            const Json &role = m.value.as_array()[1];
            model.labels.insert_or_assign(m.key,
                                          std::pair{kind.is_string() ? kind.as_string() : std::string(),
                                                    role.is_string() ? role.as_string() : std::string()});
        }
    }

    model.model = text_field(root, "model");
    model.distribution = text_field(root, "distribution");
    model.version = text_field(root, "version");
    // Copied out of the parsed document, which ends with this function, and kept as raw JSON; null
    // when absent.
    model.terms = member(root, "terms");
    // These are the top-level forms, stored unread, not the solved forms that read_relation turns
    // into expressions.
    if (const Json &forms = member(root, "forms"); forms.is_array())
        model.forms = forms.as_array();
    return model;
}

} // namespace quvo
