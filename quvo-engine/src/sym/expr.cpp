// The expression nodes, their shared ownership, the total order and the basic queries.
#include "expr.hpp"

#include <algorithm>
#include <array>

namespace quvo {

// Everything that touches a node directly is here: the factories, reference counting, the
// accessors, the comparison and the read-only walks. A factory makes a new node with a count of 1
// and gives it to one Expr; copies raise the count, and release lowers it and frees the node at
// zero. A node's contents stay fixed from the time its factory returns until it is freed, which is
// what lets expressions share subtrees. The sum and product constructors rely on expr_cmp both to
// find like terms and to order them.
struct ExprNode {
    // Starts at 1 for the Expr the factory wraps around the node, so the private constructor must
    // not raise it again.
    std::uint64_t refs = 1;
    ExprKind kind;
    // Meaningful only when kind is Func; other nodes keep this default, so kind has to be checked
    // first.
    FuncKind func = FuncKind::Sin;
    std::uint32_t depth = 1;
    mpq_class num;
    std::string name;
    std::vector<Expr> args;

    explicit ExprNode(ExprKind k) : kind(k) {}
};

namespace {

// Indexed by the numeric value of FuncKind, so the names must follow the enum's order. A surplus
// name fails to compile, but a missing one would just leave an empty entry at the end.
constexpr std::array<std::string_view, kFuncKindCount> kFuncNames = {
    "sin",  "cos",  "tan",  "sec",  "csc", "cot", "asin", "acos",
    "atan", "sinh", "cosh", "tanh", "exp", "log", "Abs",
};

// Reads the depth stored in each direct child, so the cost does not grow with the size of the
// subtrees. An empty list gives 1, the same as a leaf.
std::uint32_t depth_over(std::span<const Expr> items) {
    std::uint32_t d = 0;
    for (const Expr &x : items)
        d = std::max(d, x.depth());
    return d + 1;
}

} // namespace

std::string_view func_kind_name(FuncKind kind) noexcept {
    return kFuncNames[static_cast<std::size_t>(kind)];
}

// The match is exact and case-sensitive: "Abs" is found, "abs" gives none.
std::optional<FuncKind> func_kind_from_name(std::string_view name) noexcept {
    for (std::size_t i = 0; i < kFuncNames.size(); ++i)
        if (kFuncNames[i] == name)
            return static_cast<FuncKind>(i);
    return std::nullopt;
}

// ---- Ownership ----

Expr::Expr(const Expr &other) noexcept : n_(other.n_) {
    // A moved-from Expr holds no node; copying it just makes another empty one. The accessors do
    // not check for this.
    if (n_)
        ++n_->refs;
}

Expr &Expr::operator=(const Expr &other) noexcept {
    // The new reference is counted before the old one is dropped; otherwise assigning a sole owner
    // to itself would free the node it is about to keep.
    if (other.n_)
        ++other.n_->refs;
    release();
    n_ = other.n_;
    return *this;
}

Expr &Expr::operator=(Expr &&other) noexcept {
    // Without this test a self-move would release the node and then leave the expression empty.
    if (this != &other) {
        release();
        n_ = other.n_;
        other.n_ = nullptr;
    }
    return *this;
}

void Expr::release() noexcept {
    // When other references remain, n_ is left as it was; this works because both assignments
    // overwrite it and the destructor never reads it again.
    if (!n_ || --n_->refs != 0)
        return;
    // Children whose last reference goes with their parent are freed from a work list instead of
    // by recursion.
    std::vector<ExprNode *> dead{n_};
    n_ = nullptr;
    while (!dead.empty()) {
        ExprNode *node = dead.back();
        dead.pop_back();
        for (Expr &child : node->args) {
            if (child.n_ && --child.n_->refs == 0)
                dead.push_back(child.n_);
            // The child's reference has already been counted down above. Clearing the pointer
            // keeps the destructors that run on delete from counting it twice.
            child.n_ = nullptr;
        }
        delete node;
    }
}

// ---- Construction ----

Expr Expr::number(mpq_class q) {
    auto *n = new ExprNode(ExprKind::Number);
    // q must be in lowest terms with a positive denominator, since is_number, is_integer and the
    // comparison read its parts as they stand.
    n->num = std::move(q);
    return Expr(n);
}
Expr Expr::integer(long i) {
    return number(mpq_class(i));
}
Expr Expr::rational(long num, long den) {
    mpq_class q(num, den);
    // The two-argument constructor does not reduce: 4/2 would keep denominator 2 and fail
    // is_integer. den must not be 0.
    q.canonicalize();
    return number(std::move(q));
}
// Each call makes a separate node, so two values of pi are equal by expr_cmp but not by same_node.
Expr Expr::pi() {
    return Expr(new ExprNode(ExprKind::Pi));
}
Expr Expr::e() {
    return Expr(new ExprNode(ExprKind::E));
}
Expr Expr::zoo() {
    return Expr(new ExprNode(ExprKind::ComplexInfinity));
}
Expr Expr::nan() {
    return Expr(new ExprNode(ExprKind::NaN));
}
Expr Expr::symbol(std::string_view name) {
    auto *n = new ExprNode(ExprKind::Symbol);
    n->name = std::string(name);
    return Expr(n);
}

Expr Expr::make_list(ExprKind kind, std::vector<Expr> items) {
    auto *n = new ExprNode(kind);
    // The depth has to be taken before the items are moved into the node, or it would be computed
    // from an emptied vector.
    n->depth = depth_over(items);
    n->args = std::move(items);
    return Expr(n);
}

Expr Expr::make_pow(Expr base, Expr exp) {
    auto *n = new ExprNode(ExprKind::Pow);
    n->args.reserve(2);
    n->args.push_back(std::move(base));
    n->args.push_back(std::move(exp));
    n->depth = depth_over(n->args);
    return Expr(n);
}

Expr Expr::make_func(FuncKind kind, Expr arg) {
    auto *n = new ExprNode(ExprKind::Func);
    n->func = kind;
    n->args.push_back(std::move(arg));
    n->depth = depth_over(n->args);
    return Expr(n);
}

// ---- Access ----

ExprKind Expr::kind() const noexcept {
    return n_->kind;
}
std::uint32_t Expr::depth() const noexcept {
    return n_->depth;
}
const mpq_class &Expr::num() const noexcept {
    return n_->num;
}
const std::string &Expr::name() const noexcept {
    return n_->name;
}
std::span<const Expr> Expr::args() const noexcept {
    return n_->args;
}
FuncKind Expr::func() const noexcept {
    return n_->func;
}

bool Expr::is_number(long v) const noexcept {
    return n_->kind == ExprKind::Number && mpz_cmp_ui(n_->num.get_den_mpz_t(), 1) == 0 &&
           mpz_cmp_si(n_->num.get_num_mpz_t(), v) == 0;
}

bool Expr::is_integer() const noexcept {
    return n_->kind == ExprKind::Number && mpz_cmp_ui(n_->num.get_den_mpz_t(), 1) == 0;
}

// ---- Order and equality ----

int expr_cmp(const Expr &a, const Expr &b) noexcept {
    // Shared subtrees are settled here without walking them.
    if (a.same_node(b))
        return 0;
    if (a.kind() != b.kind())
        return a.kind() < b.kind() ? -1 : 1;
    switch (a.kind()) {
    case ExprKind::Number: {
        int c = cmp(a.num(), b.num());
        // cmp promises only the sign of its result, so it is reduced to -1, 0 or 1.
        return (c > 0) - (c < 0);
    }
    case ExprKind::Symbol: {
        int c = a.name().compare(b.name());
        return (c > 0) - (c < 0);
    }
    case ExprKind::Func:
        if (a.func() != b.func())
            return a.func() < b.func() ? -1 : 1;
        return expr_cmp(a.arg(), b.arg());
    case ExprKind::Add:
    case ExprKind::Mul:
    case ExprKind::Pow: {
        auto xs = a.args();
        auto ys = b.args();
        std::size_t n = std::min(xs.size(), ys.size());
        for (std::size_t i = 0; i < n; ++i)
            if (int c = expr_cmp(xs[i], ys[i]); c != 0)
                return c;
        // When one list is a prefix of the other, the shorter ranks first: x + y comes before x +
        // y + z.
        return xs.size() < ys.size() ? -1 : (xs.size() > ys.size() ? 1 : 0);
    }
    // Pi, E, ComplexInfinity and NaN carry no payload, so the same kind means equal. NaN therefore
    // equals NaN here, unlike in floating point, and the order stays total.
    default:
        return 0;
    }
}

bool expr_eq(const Expr &a, const Expr &b) noexcept {
    return expr_cmp(a, b) == 0;
}

// ---- Queries ----

std::pair<mpq_class, Expr> expr_split_coeff(const Expr &e) {
    if (e.is(ExprKind::Number))
        return {e.num(), Expr::integer(1)};
    if (e.is(ExprKind::Mul) && e.args()[0].is(ExprKind::Number)) {
        auto fs = e.args();
        // The rest of 2*x must be plain x, not a product of one factor, or expr_add would not file
        // it under the same key as a bare x.
        if (fs.size() == 2)
            return {fs[0].num(), fs[1]};
        // Dropping the leading number leaves the other factors in sorted order, so the new list
        // needs no canonicalisation.
        return {fs[0].num(), Expr::make_list(ExprKind::Mul, std::vector<Expr>(fs.begin() + 1, fs.end()))};
    }
    return {mpq_class(1), e};
}

void expr_free_symbols(const Expr &e, std::vector<std::string> &names) {
    switch (e.kind()) {
    case ExprKind::Symbol:
        if (std::find(names.begin(), names.end(), e.name()) == names.end())
            names.push_back(e.name());
        return;
    case ExprKind::Add:
    case ExprKind::Mul:
    case ExprKind::Pow:
    case ExprKind::Func:
        for (const Expr &x : e.args())
            expr_free_symbols(x, names);
        return;
    default:
        return;
    }
}

bool expr_is_symbol_free(const Expr &e) {
    switch (e.kind()) {
    case ExprKind::Symbol:
        return false;
    case ExprKind::Add:
    case ExprKind::Mul:
    case ExprKind::Pow:
    case ExprKind::Func:
        return std::all_of(e.args().begin(), e.args().end(),
                           [](const Expr &x) { return expr_is_symbol_free(x); });
    // Numbers, the constants, ComplexInfinity and NaN hold no symbol, so pi + 2 counts as
    // symbol-free.
    default:
        return true;
    }
}

// Only whole nodes are compared, so x + y is not found in x + y + z, though x alone is.
bool expr_has(const Expr &e, const Expr &sub) {
    if (expr_eq(e, sub))
        return true;
    switch (e.kind()) {
    case ExprKind::Add:
    case ExprKind::Mul:
    case ExprKind::Pow:
    case ExprKind::Func:
        return std::any_of(e.args().begin(), e.args().end(), [&](const Expr &x) { return expr_has(x, sub); });
    default:
        return false;
    }
}

} // namespace quvo
