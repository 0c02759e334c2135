// The symbolic expression: an immutable tree in canonical form, its one total order and the
// canonical constructors of sums, products, powers and function applications.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quvo {

// The variants in the order expr_cmp ranks them.
enum class ExprKind : std::uint8_t { Number, Pi, E, Symbol, Add, Mul, Pow, Func, ComplexInfinity, NaN };

enum class FuncKind : std::uint8_t {
    Sin,
    Cos,
    Tan,
    Sec,
    Csc,
    Cot,
    Asin,
    Acos,
    Atan,
    Sinh,
    Cosh,
    Tanh,
    Exp,
    Log,
    Abs,
};
inline constexpr int kFuncKindCount = 15;
std::string_view func_kind_name(FuncKind kind) noexcept;
std::optional<FuncKind> func_kind_from_name(std::string_view name) noexcept;

struct ExprNode;

// A shared reference to one immutable node. Copies take one more (non-atomic) reference; the last
// reference frees the tree iteratively, so very deep trees never exhaust the stack.
class Expr {
public:
    Expr(const Expr &other) noexcept;
    Expr(Expr &&other) noexcept : n_(other.n_) { other.n_ = nullptr; }
    Expr &operator=(const Expr &other) noexcept;
    Expr &operator=(Expr &&other) noexcept;
    ~Expr() { release(); }

    static Expr number(mpq_class q);
    static Expr integer(long i);
    static Expr rational(long num, long den);
    static Expr pi();
    static Expr e();
    static Expr symbol(std::string_view name);
    static Expr zoo();
    static Expr nan();

    ExprKind kind() const noexcept;
    bool is(ExprKind k) const noexcept { return kind() == k; }
    // Nodes on the longest path to a leaf (a leaf has depth 1).
    std::uint32_t depth() const noexcept;

    // Payloads; call only on the matching kind.
    const mpq_class &num() const noexcept;       // Number
    const std::string &name() const noexcept;    // Symbol
    std::span<const Expr> args() const noexcept; // Add terms, Mul factors, Pow {base, exp}, Func {arg}
    const Expr &base() const noexcept { return args()[0]; }
    const Expr &exponent() const noexcept { return args()[1]; }
    const Expr &arg() const noexcept { return args()[0]; }
    FuncKind func() const noexcept; // Func

    bool is_number(long v) const noexcept; // the Number v
    bool is_integer() const noexcept;      // a Number with denominator 1
    bool is_func(FuncKind k) const noexcept { return is(ExprKind::Func) && func() == k; }
    bool same_node(const Expr &other) const noexcept { return n_ == other.n_; }

    // Builders of composite nodes without canonicalisation, for the constructors that have
    // already made their operands canonical.
    static Expr make_list(ExprKind kind, std::vector<Expr> items); // Add or Mul
    static Expr make_pow(Expr base, Expr exp);
    static Expr make_func(FuncKind kind, Expr arg);

private:
    explicit Expr(ExprNode *n) noexcept : n_(n) {}
    void release() noexcept;
    ExprNode *n_;
};

// ---- The model ----
// The one total order: the variant rank, then the payload (numbers by value, names by bytes,
// lists lexicographically, powers by base then exponent, functions by kind then argument).
int expr_cmp(const Expr &a, const Expr &b) noexcept;
bool expr_eq(const Expr &a, const Expr &b) noexcept;
struct ExprLess {
    bool operator()(const Expr &a, const Expr &b) const noexcept { return expr_cmp(a, b) < 0; }
};
inline Expr expr_clone(const Expr &e) {
    return e;
}
// The rational coefficient of a term and the rest: 3 → (3, 1), -x → (-1, x), 2*x*y → (2, x*y).
std::pair<mpq_class, Expr> expr_split_coeff(const Expr &e);
// Appends every symbol name of e not yet in names, in depth-first order of first appearance.
void expr_free_symbols(const Expr &e, std::vector<std::string> &names);
bool expr_is_symbol_free(const Expr &e);
// e equals sub or holds it as a term, factor, base, exponent or argument.
bool expr_has(const Expr &e, const Expr &sub);

// ---- Canonical sums and products ----
Expr expr_add(std::vector<Expr> terms);
Expr expr_mul(std::vector<Expr> factors);
Expr expr_mul_pair(Expr a, Expr b);
Expr expr_add_pair(Expr a, Expr b);
Expr expr_sub(Expr a, Expr b);
Expr expr_coeff_times(const mpq_class &c, Expr e);
std::vector<Expr> expr_mul_terms(std::span<const Expr> terms, const mpq_class &c);

// ---- Canonical powers ----
Expr expr_pow(Expr base, Expr exp);
Expr expr_div(Expr a, Expr b);
Expr expr_neg(Expr a);
Expr expr_sqrt(Expr a);
// The exact value of b**p where it is a rational times irreducible roots; none otherwise, and none
// when the exact result would pass kMaxExactPowerBits.
std::optional<Expr> rational_pow_exact(const mpq_class &b, const mpq_class &p);
// (a, c) with n = a**q * c, every q-th power factor k**q with k <= 99999 taken out.
std::pair<mpz_class, mpz_class> split_perfect_power(const mpz_class &n, std::uint32_t q);
std::vector<Expr> expr_pow_each_factor(std::span<const Expr> factors, const Expr &exp);

// Largest exact power the constructors build, in bits; beyond it the power stays unevaluated. It
// also bounds the trial division that a later root of such a number costs.
inline constexpr std::uint64_t kMaxExactPowerBits = std::uint64_t{1} << 20;

// ---- Canonical function application ----
Expr expr_apply(FuncKind kind, Expr arg);
std::optional<Expr> exact_sin_pi(const mpq_class &c);
bool expr_reads_negative(const Expr &e);
std::optional<Expr> expr_negate_if_negative(const Expr &e);

// ---- Text ----
std::string expr_to_string(const Expr &e);
// The text of e when it takes at most max_bytes bytes, else none; either way the work is about
// max_bytes, however many times shared subtrees would repeat in the text.
std::optional<std::string> expr_to_string_within(const Expr &e, std::size_t max_bytes);
// Longest text a symbolic value prints to: far above any expression the reader, expansion or an
// exact number can make, far below what repeated shared subtrees can.
inline constexpr std::size_t kMaxExprTextBytes = std::size_t{1} << 22;

} // namespace quvo
