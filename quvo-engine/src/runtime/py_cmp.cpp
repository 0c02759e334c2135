// Equality, identity and ordering of values.
#include "py_ops.hpp"

#include "py_layers.hpp"

#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>

namespace quvo {

namespace {

bool is_small_int(const Value &v) {
    return v.is(ValueKind::Bool) || v.is(ValueKind::Int);
}
std::int64_t small_int(const Value &v) {
    return v.is(ValueKind::Bool) ? v.as_bool() : v.as_int();
}
bool is_exact_kind(const Value &v) {
    return v.is(ValueKind::BigInt) || v.is(ValueKind::Fraction);
}
bool is_bif(const Value &v) {
    return is_small_int(v) || v.is(ValueKind::Float);
}

std::partial_ordering double_order(double x, double y) {
    return x <=> y;
}

// Bool, Int and Float pairs: integers exactly, an Int against a Float exactly (so that
// 2**53 + 1 and 2.0**53 stay distinct), two Floats as doubles.
std::partial_ordering bif_order(const Value &a, const Value &b) {
    if (is_small_int(a) && is_small_int(b))
        return small_int(a) <=> small_int(b);
    if (is_small_int(a))
        return int_float_cmp(small_int(a), b.as_float());
    // The operands are swapped here, so comparing 0 with the result turns less into greater and
    // back; unordered stays unordered.
    if (is_small_int(b))
        return 0 <=> int_float_cmp(small_int(b), a.as_float());
    return double_order(a.as_float(), b.as_float());
}

// Only ordering reports this error. Equality has no way to fail, so at the same depth it answers
// false.
PyError nested_too_deep() {
    return PyError::other("maximum recursion depth exceeded in comparison");
}

// Containers that share their elements (a set of lists holding the same set, nested a few dozen
// times) would take time exponential in their nesting if every path were walked again. A pair of
// container bodies is only reached twice when one of them is held twice, so the answers for such
// pairs are remembered within one walk. Past the memo's capacity a step budget ends the walk
// (nothing more is equal); flat or unshared data of any size never meets it.
constexpr std::size_t kMaxMemoPairs = std::size_t{1} << 20;
// Counts calls of eq, not containers: once the memo holds its 1048576 pairs, 16777216 further
// calls are allowed.
constexpr std::uint64_t kMaxStepsPastMemo = std::uint64_t{1} << 24;

bool is_container(const Value &v) {
    return v.is(ValueKind::List) || v.is(ValueKind::Tuple) || v.is(ValueKind::Set) || v.is(ValueKind::Dict);
}

struct BodyPairHash {
    std::size_t operator()(const std::pair<const Body *, const Body *> &p) const noexcept {
        const auto x = reinterpret_cast<std::uintptr_t>(p.first),
                   y = reinterpret_cast<std::uintptr_t>(p.second);
        // The multiplication makes the hash depend on the order of the pair. With a plain xor,
        // every pair of a body with itself would hash the same.
        return std::hash<std::uintptr_t>{}(x * 0x9E3779B97F4A7C15u ^ y);
    }
};

// One comparison over nested values, bounded in depth; shared bodies are compared once.
class Walk {
public:
    bool eq(const Value &a, const Value &b, int depth);
    PyResultOf<std::weak_ordering> cmp(const Value &a, const Value &b, int depth);
    bool contains(const std::vector<Value> &haystack, const Value &needle, int depth);

private:
    // eq guards the depth and consults the memo, kind_eq handles operands of the same kind, and
    // general_eq takes what is left. The helpers for containers call back into eq at depth + 1, so
    // no nested value escapes the bound.
    bool kind_eq(const Value &a, const Value &b, int depth);
    bool seq_eq(const std::vector<Value> &x, const std::vector<Value> &y, int depth);
    bool dict_eq(DictBody &x, DictBody &y, int depth);
    bool general_eq(const Value &a, const Value &b, int depth);
    PyResultOf<std::weak_ordering> seq_cmp(const Value &a, const Value &b, int depth);

    // Keyed by the ordered pair of body addresses, so (x, y) and (y, x) are separate entries. The
    // answers hold only for the one walk, as bodies may change or go away afterwards.
    std::unordered_map<std::pair<const Body *, const Body *>, bool, BodyPairHash> memo_;
    std::uint64_t steps_left_ = kMaxStepsPastMemo;
};

bool Walk::seq_eq(const std::vector<Value> &x, const std::vector<Value> &y, int depth) {
    if (x.size() != y.size())
        return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (!eq(x[i], y[i], depth + 1))
            return false;
    return true;
}

bool Walk::contains(const std::vector<Value> &haystack, const Value &needle, int depth) {
    for (const Value &v : haystack)
        if (eq(needle, v, depth + 1))
            return true;
    return false;
}

// Insertion order does not matter: {1: 2, 3: 4} equals {3: 4, 1: 2}. With equal sizes and distinct
// keys, finding each entry of x in y is enough. The scan is quadratic in the number of entries.
bool Walk::dict_eq(DictBody &x, DictBody &y, int depth) {
    ReadBorrow rx(x.borrow), ry(y.borrow);
    if (x.items.size() != y.items.size())
        return false;
    for (const auto &[k, v] : x.items) {
        bool found = false;
        for (const auto &[j, w] : y.items) {
            if (eq(k, j, depth + 1) && eq(v, w, depth + 1)) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

// Rules that do not depend on the kind of a.
bool Walk::general_eq(const Value &a, const Value &b, int depth) {
    // Tested before all other rules, so an Mpf on the right is compared as an Mpf whatever a is.
    // An Mpf on the left was settled in kind_eq.
    if (b.is(ValueKind::Mpf))
        return mpf_value_cmp(a, b) == std::partial_ordering::equivalent;
    // Two Polys were compared in kind_eq, so a Poly here faces another kind.
    if (a.is(ValueKind::Poly) || b.is(ValueKind::Poly))
        return false;
    if (a.is(ValueKind::Expr) || b.is(ValueKind::Expr)) {
        auto x = value_as_expr(a);
        auto y = x ? value_as_expr(b) : std::nullopt;
        return x && y && expr_body_eq(*x, *y);
    }
    if (a.is(ValueKind::Dict) && b.is(ValueKind::Dict))
        return dict_eq(a.dict(), b.dict(), depth);
    // Both parts are compared as doubles, so a NaN part makes the values unequal. If either side
    // has no complex form, the rules below still apply.
    if (a.is(ValueKind::Complex) || b.is(ValueKind::Complex)) {
        auto z = value_as_complex(a);
        auto w = z ? value_as_complex(b) : std::nullopt;
        if (z && w)
            return z->real() == w->real() && z->imag() == w->imag();
    }
    // A failed comparison means unequal here, not an error: a BigInt against a Str is simply
    // false.
    if (is_exact_kind(a) || is_exact_kind(b)) {
        auto r = exact_num_cmp(a, b);
        return r && *r == std::partial_ordering::equivalent;
    }
    if (is_bif(a) && is_bif(b))
        return bif_order(a, b) == std::partial_ordering::equivalent;
    return false;
}

bool Walk::eq(const Value &a, const Value &b, int depth) {
    // A list that holds itself would recurse without end; past the bound nothing is equal. That
    // answer is remembered like any other, so a cycle is walked down once, not once per path.
    if (depth > kMaxNestingDepth)
        return false;
    if (memo_.size() >= kMaxMemoPairs) {
        if (steps_left_ == 0)
            return false;
        --steps_left_;
    }
    // The kind test comes first because body() is read only for containers. The outermost pair is
    // not remembered, and neither is a pair whose bodies are both held once, which keeps the memo
    // small for plain data.
    const bool shared_pair =
        depth > 0 && is_container(a) && a.kind() == b.kind() && (a.body()->refs > 1 || b.body()->refs > 1);
    if (!shared_pair)
        return kind_eq(a, b, depth);
    const std::pair<const Body *, const Body *> key{a.body(), b.body()};
    if (auto it = memo_.find(key); it != memo_.end())
        return it->second;
    const bool r = kind_eq(a, b, depth);
    // The size is checked again because the nested walk may have filled the memo. For a cycle the
    // same pair may already have been stored deeper down, and emplace then leaves that entry in
    // place.
    if (memo_.size() < kMaxMemoPairs)
        memo_.emplace(key, r);
    return r;
}

// A case whose kinds differ breaks out instead of returning false, because the rules for mixed
// pairs are in general_eq.
bool Walk::kind_eq(const Value &a, const Value &b, int depth) {
    switch (a.kind()) {
    case ValueKind::None:
        if (b.is(ValueKind::None))
            return true;
        break;
    case ValueKind::Str:
        if (b.is(ValueKind::Str))
            return a.same_body(b) || a.str() == b.str();
        break;
    case ValueKind::List:
        if (b.is(ValueKind::List)) {
            ReadBorrow ra(a.list().borrow), rb(b.list().borrow);
            return seq_eq(a.list().items, b.list().items, depth);
        }
        break;
    case ValueKind::Tuple:
        if (b.is(ValueKind::Tuple))
            return seq_eq(a.tuple().items, b.tuple().items, depth);
        break;
    case ValueKind::Set:
        if (b.is(ValueKind::Set)) {
            ReadBorrow ra(a.set().borrow), rb(b.set().borrow);
            // Equal sizes and one-way containment suffice because a set holds no two equal items:
            // {1, 2} equals {2, 1} in any stored order.
            if (a.set().items.size() != b.set().items.size())
                return false;
            for (const Value &v : a.set().items)
                if (!contains(b.set().items, v, depth))
                    return false;
            return true;
        }
        break;
    case ValueKind::Poly:
        if (b.is(ValueKind::Poly))
            return poly_body_eq(a, b);
        break;
    case ValueKind::Mpf:
        return mpf_value_cmp(a, b) == std::partial_ordering::equivalent;
    default:
        break;
    }
    return general_eq(a, b, depth);
}

// Exact value of a number for exact_num_cmp: a rational, NaN (empty), or a failure.
PyResultOf<std::optional<mpq_class>> exact_operand(const Value &v) {
    // The three outcomes must stay apart: 2.5 gives 5/2, NaN gives an empty optional, and a value
    // that is no number gives an error. Infinities have no ratio, so exact_num_cmp settles them
    // before calling this.
    if (v.is(ValueKind::Float)) {
        if (std::isnan(v.as_float()))
            return std::optional<mpq_class>{};
        auto ratio = float_as_integer_ratio(v.as_float());
        if (!ratio)
            return fail(ratio.error());
        mpq_class q(ratio->first, ratio->second);
        // GMP expects rationals in canonical form, and building one from two integers does not
        // reduce it.
        q.canonicalize();
        return std::optional<mpq_class>(std::move(q));
    }
    if (auto q = value_as_rational(v))
        return std::optional<mpq_class>(std::move(*q));
    return fail(unsupported_operand("<"));
}

// A weak ordering has no unordered value, so a comparison with NaN has to become an error;
// nan_text is its message.
PyResultOf<std::weak_ordering> ordered(std::partial_ordering o, const char *nan_text) {
    if (o == std::partial_ordering::unordered)
        return fail(PyError::unsupported(nan_text));
    if (o == std::partial_ordering::less)
        return std::weak_ordering::less;
    if (o == std::partial_ordering::greater)
        return std::weak_ordering::greater;
    return std::weak_ordering::equivalent;
}

// Used when an Expr takes part: both sides must convert to a double, and a failure on the left is
// reported first.
PyResultOf<std::weak_ordering> double_rule(const Value &a, const Value &b) {
    auto x = value_to_f64(a);
    if (!x)
        return fail(x.error());
    auto y = value_to_f64(b);
    if (!y)
        return fail(y.error());
    return ordered(double_order(*x, *y), "nan");
}

// The first unequal pair decides: [1, 2, 9] is less than [1, 3] because 2 < 3. If one sequence is
// a prefix of the other, the shorter is less.
PyResultOf<std::weak_ordering> Walk::seq_cmp(const Value &a, const Value &b, int depth) {
    auto xs = py_to_vec(a);
    if (!xs)
        return fail(xs.error());
    auto ys = py_to_vec(b);
    if (!ys)
        return fail(ys.error());
    const std::size_t n = std::min(xs->size(), ys->size());
    // Equality is asked first because it also works for kinds without an order: [None, 1] against
    // [None, 2] passes over the None pair, which cmp would reject.
    for (std::size_t i = 0; i < n; ++i)
        if (!eq((*xs)[i], (*ys)[i], depth + 1))
            return cmp((*xs)[i], (*ys)[i], depth + 1);
    return xs->size() <=> ys->size();
}

// The order of the tests sets which rule wins for mixed kinds: an Mpf beats an Expr, and an Expr
// against a BigInt is compared as doubles, not exactly.
PyResultOf<std::weak_ordering> Walk::cmp(const Value &a, const Value &b, int depth) {
    if (depth > kMaxNestingDepth)
        return fail(nested_too_deep());
    if (is_small_int(a) && is_small_int(b))
        return small_int(a) <=> small_int(b);
    if (a.is(ValueKind::Mpf) || b.is(ValueKind::Mpf))
        return ordered(mpf_value_cmp(a, b), "nan or not a number");
    if (a.is(ValueKind::Expr) || b.is(ValueKind::Expr))
        return double_rule(a, b);
    if (is_exact_kind(a) || is_exact_kind(b)) {
        auto r = exact_num_cmp(a, b);
        if (!r)
            return fail(r.error());
        return ordered(*r, "nan");
    }
    if (is_bif(a) && is_bif(b))
        return ordered(bif_order(a, b), "nan");
    if (a.is(ValueKind::Str) && b.is(ValueKind::Str))
        return a.str().compare(b.str()) <=> 0;
    // Only like kinds have an order; a List against a Tuple ends in the type error below, as do
    // sets and dicts.
    if ((a.is(ValueKind::List) && b.is(ValueKind::List)) ||
        (a.is(ValueKind::Tuple) && b.is(ValueKind::Tuple)))
        return seq_cmp(a, b, depth);
    return fail(PyError::type("'<' not supported"));
}

bool is_real_or_mpf(const Value &v) {
    return is_bif(v) || v.is(ValueKind::BigInt) || v.is(ValueKind::Mpf);
}

// The double comparison of < and <= on real numbers; Int against Float stays exact.
std::partial_ordering real_order(const Value &a, const Value &b) {
    if (is_bif(a) && is_bif(b))
        return bif_order(a, b);
    // A value that does not convert counts as unordered, so the caller's < or <= is false and no
    // error is raised.
    auto x = value_to_f64(a);
    auto y = value_to_f64(b);
    if (!x || !y)
        return std::partial_ordering::unordered;
    return double_order(*x, *y);
}

} // namespace

// Gives the order of i relative to f without rounding i. For i = 2**53 + 1 and f = 2.0**53 a plain
// cast would round i to 2**53 and call them equal; here f becomes the integer 2**53 and i is
// greater.
std::partial_ordering int_float_cmp(std::int64_t i, double f) noexcept {
    if (std::isnan(f))
        return std::partial_ordering::unordered;
    // Every Int of at most 53 bits is exactly a double.
    constexpr std::int64_t kExact = std::int64_t{1} << 53;
    if (i >= -kExact && i <= kExact)
        return static_cast<double>(i) <=> f;
    // 2**63 is exactly a double; anything at or beyond it lies outside the Int range.
    if (f >= 9223372036854775808.0)
        return std::partial_ordering::less;
    // The test is strict because -2**63 itself is a valid Int. Both range tests must precede the
    // cast below, which is undefined for a double outside the Int range.
    if (f < -9223372036854775808.0)
        return std::partial_ordering::greater;
    const double t = std::trunc(f);
    const auto n = static_cast<std::int64_t>(t);
    if (i != n)
        return i <=> n;
    // Equal integer parts: the fraction of f decides.
    return 0.0 <=> (f - t);
}

// Each call starts a new Walk, so no remembered answer outlives the comparison.
bool py_eq(const Value &a, const Value &b) {
    return Walk().eq(a, b, 0);
}

bool py_is(const Value &a, const Value &b) {
    switch (a.kind()) {
    case ValueKind::None:
        return b.is(ValueKind::None);
    case ValueKind::Bool:
        return b.is(ValueKind::Bool) && a.as_bool() == b.as_bool();
    case ValueKind::Int:
        // Follows CPython's cache of small integers: 256 is 256 holds, but 257 is 257 does not,
        // even for one and the same value. True is 1 is false because the kinds differ.
        return b.is(ValueKind::Int) && a.as_int() == b.as_int() && a.as_int() >= -5 && a.as_int() <= 256;
    case ValueKind::Str:
    case ValueKind::List:
    case ValueKind::Tuple:
    case ValueKind::Dict:
    case ValueKind::Set:
        return a.same_body(b);
    default:
        return false;
    }
}

PyResultOf<std::weak_ordering> py_cmp(const Value &a, const Value &b) {
    return Walk().cmp(a, b, 0);
}

// Meant for pairs with a BigInt or Fraction on one side, as the callers here ensure. Two
// infinities would not come out equal, since the sign of b alone decides.
PyResultOf<std::partial_ordering> exact_num_cmp(const Value &a, const Value &b) {
    // Infinities are decided before any conversion: 2**100 < inf needs no ratio of inf.
    if (b.is(ValueKind::Float) && std::isinf(b.as_float()))
        return b.as_float() > 0 ? std::partial_ordering::less : std::partial_ordering::greater;
    if (a.is(ValueKind::Float) && std::isinf(a.as_float()))
        return a.as_float() > 0 ? std::partial_ordering::greater : std::partial_ordering::less;
    auto x = exact_operand(a);
    if (!x)
        return fail(x.error());
    auto y = exact_operand(b);
    if (!y)
        return fail(y.error());
    // The outer results have succeeded by now; an empty inner optional marks a NaN.
    if (!*x || !*y)
        return std::partial_ordering::unordered;
    const int c = cmp(**x, **y);
    return c <=> 0;
}

// Operands that mpf_compare cannot order count as unordered, so == and < are false, while cmp
// turns the same answer into an error.
std::partial_ordering mpf_value_cmp(const Value &a, const Value &b) {
    return mpf_compare(a, b).value_or(std::partial_ordering::unordered);
}

bool set_is_subset(SetBody &s, SetBody &t) {
    ReadBorrow rs(s.borrow), rt(t.borrow);
    // One Walk serves all the items, so answers for shared bodies carry over from one item to the
    // next. An empty s is a subset of every t.
    Walk walk;
    for (const Value &v : s.items)
        if (!walk.contains(t.items, v, 0))
            return false;
    return true;
}

PyResultOf<bool> py_lt(const Value &a, const Value &b) {
    if (auto step = count_work_step(); !step)
        return fail(step.error());
    const bool sa = a.is(ValueKind::Set), sb = b.is(ValueKind::Set);
    // A strict subset is contained one way but not the other: {1} < {1, 2} is true and {1} < {1}
    // is false.
    if (sa && sb)
        return set_is_subset(a.set(), b.set()) && !set_is_subset(b.set(), a.set());
    if (sa || sb)
        return fail(unsupported_operand("<"));
    if (a.is(ValueKind::Mpf) || b.is(ValueKind::Mpf))
        return mpf_value_cmp(a, b) == std::partial_ordering::less;
    const bool floats = a.is(ValueKind::Float) || b.is(ValueKind::Float);
    const bool bigs = a.is(ValueKind::BigInt) || b.is(ValueKind::BigInt);
    // NaN makes this false, whereas py_cmp would report an error. A Float against a BigInt is left
    // to py_cmp, which compares them exactly.
    if (floats && !bigs && is_bif(a) && is_bif(b))
        return real_order(a, b) == std::partial_ordering::less;
    auto c = py_cmp(a, b);
    if (!c)
        return fail(c.error());
    return *c == std::weak_ordering::less;
}

PyResultOf<bool> py_le(const Value &a, const Value &b) {
    if (auto step = count_work_step(); !step)
        return fail(step.error());
    const bool sa = a.is(ValueKind::Set), sb = b.is(ValueKind::Set);
    if (sa && sb)
        return set_is_subset(a.set(), b.set());
    if (sa || sb)
        return fail(unsupported_operand("<="));
    if (is_real_or_mpf(a) && is_real_or_mpf(b)) {
        const bool a_int = is_small_int(a), b_int = is_small_int(b) || b.is(ValueKind::BigInt);
        const bool a_float = a.is(ValueKind::Float) || a.is(ValueKind::Mpf);
        // True for each pair with a BigInt in it and for two small integers, so 1.5 <= 2**70 goes
        // to py_cmp. The other pairs use real_order, where NaN gives false and not an error.
        const bool exact =
            (a_int && b_int) || a.is(ValueKind::BigInt) || (a_float && b.is(ValueKind::BigInt));
        if (!exact) {
            const auto o = real_order(a, b);
            return o == std::partial_ordering::less || o == std::partial_ordering::equivalent;
        }
    }
    auto c = py_cmp(a, b);
    if (!c)
        return fail(c.error());
    // A weak ordering has no unordered case, so not greater means less or equivalent.
    return *c != std::weak_ordering::greater;
}

} // namespace quvo
