// The multiprecision float (Mpf on MPFR), the per-thread working precision and the Mpf layer's
// conversions between runtime values and multiprecision floats (engine-internal).
#pragma once

#include <mpfr.h>

#include <quvo/runtime.hpp>

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace quvo {

// Rounding of one multiprecision operation; every operation names it.
enum class Rounding : std::uint8_t { Nearest, TowardZero };
mpfr_rnd_t to_mpfr_rounding(Rounding r) noexcept;

// An operation asked for p bits works at p rounded up to whole 64-bit words and rounds there;
// mpf_round_bits is what brings a value to exactly p significant bits.
std::uint64_t word_bits(std::uint64_t p) noexcept;

// ---- Work steps ----
// Multiprecision work counts toward the thread's work limit in proportion to its cost, so the limit
// bounds its time as it bounds float arithmetic: one step per 64-bit word for each series term, or
// per pass over the words, of the operation.
// An elementary function (exp, log, sin, atan, ...) at p bits: about 2·sqrt(p) series terms.
std::uint64_t mp_elementary_steps(std::uint64_t p) noexcept;
// One multiplication (about 1 + log2(w) / 2 passes); a division costs four.
std::uint64_t mp_mul_steps(std::uint64_t p) noexcept;

// Upper bound on every precision asked of this layer: far below MPFR's own limit, so guarded
// and extra-bit precisions built on top of it never overflow or ask for impossible memory.
inline constexpr std::uint64_t kMaxWorkingPrecision = std::uint64_t{1} << 20;

// An owned MPFR float with its own precision. Copies are deep; moved-from values are empty and
// may only be destroyed or assigned.
class Mpf {
public:
    // NaN at the given precision (at least MPFR_PREC_MIN).
    explicit Mpf(std::uint64_t prec);
    Mpf(const Mpf &other);
    Mpf(Mpf &&other) noexcept;
    Mpf &operator=(const Mpf &other);
    Mpf &operator=(Mpf &&other) noexcept;
    ~Mpf();

    mpfr_ptr raw() noexcept { return x_; }
    mpfr_srcptr raw() const noexcept { return x_; }
    std::uint64_t prec() const noexcept { return static_cast<std::uint64_t>(mpfr_get_prec(x_)); }

    bool is_nan() const noexcept { return mpfr_nan_p(x_) != 0; }
    bool is_inf() const noexcept { return mpfr_inf_p(x_) != 0; }
    bool is_zero() const noexcept { return mpfr_zero_p(x_) != 0; }
    bool is_finite() const noexcept { return mpfr_number_p(x_) != 0; }
    // Sign bit (set for negative values, -0 and -inf); false for NaN.
    bool is_negative() const noexcept { return !is_nan() && mpfr_signbit(x_) != 0; }

private:
    // MPFR keeps its limbs on the heap, so the struct itself moves bitwise.
    mpfr_t x_;
    bool live_ = false;
};

// ---- Construction (exact where the precision holds the value) ----
Mpf mpf_from_f64(double x, std::uint64_t prec, Rounding rnd);
Mpf mpf_from_i64(std::int64_t x, std::uint64_t prec, Rounding rnd);
Mpf mpf_from_mpz(const mpz_class &n, std::uint64_t prec, Rounding rnd);
Mpf mpf_zero(std::uint64_t prec);
Mpf mpf_one(std::uint64_t prec);
Mpf mpf_inf(bool negative, std::uint64_t prec);

// ---- Arithmetic at prec bits (word-rounded) ----
Mpf mpf_add(const Mpf &a, const Mpf &b, std::uint64_t prec, Rounding rnd);
Mpf mpf_sub(const Mpf &a, const Mpf &b, std::uint64_t prec, Rounding rnd);
Mpf mpf_mul(const Mpf &a, const Mpf &b, std::uint64_t prec, Rounding rnd);
Mpf mpf_div(const Mpf &a, const Mpf &b, std::uint64_t prec, Rounding rnd);
Mpf mpf_sqrt(const Mpf &a, std::uint64_t prec, Rounding rnd);
Mpf mpf_pow_int(const Mpf &a, std::int64_t n, std::uint64_t prec, Rounding rnd);
Mpf mpf_pow(const Mpf &a, const Mpf &b, std::uint64_t prec, Rounding rnd);
// Exact: the operand's precision is kept.
Mpf mpf_neg(const Mpf &a);
Mpf mpf_abs(const Mpf &a);
// -1, 0 or 1; nullopt when either side is NaN (zeros of either sign are equal).
std::optional<int> mpf_cmp(const Mpf &a, const Mpf &b) noexcept;
// Has the value no fractional bits (finite values only).
bool mpf_is_integer(const Mpf &a) noexcept;

// Functions of MPFR that every transcendental path shares.
enum class MpfFn : std::uint8_t { Exp, Log, Sin, Cos, Tan, Asin, Acos, Atan, Sinh, Cosh, Tanh };
Mpf mpf_apply_platform(MpfFn fn, const Mpf &a, std::uint64_t prec, Rounding rnd);

// ---- Per-thread state ----
struct MpContext {
    std::uint64_t precision = 53; // the working precision in bits
    std::vector<std::pair<std::uint64_t, Value>> pi_value_cache;
    struct FixedConstant {
        int kind;
        std::uint64_t bits;
        mpz_class value;
    };
    std::vector<FixedConstant> fixed_constants;
};
MpContext &mp_context() noexcept;

// ---- Conversions ----
// The MpfBody of an Mpf value.
struct MpfBody : Body {
    explicit MpfBody(Mpf v) : value(std::move(v)) {}
    Mpf value;
};
const Mpf &value_mpf(const Value &v) noexcept; // v must be an Mpf

std::optional<Mpf> value_to_mpf(const Value &v);
Mpf mpf_from_decimal(std::string_view text, std::uint64_t prec);
Mpf int_to_mpf(const mpz_class &n, std::uint64_t prec);
PyResult make_mpf(const Value &v);
Value mpf_result_value(Mpf x);
Mpf mpf_round_bits(const Mpf &x, std::uint64_t p);
double mpf_to_f64(const Mpf &x) noexcept;

// The guarded precision of runtime arithmetic at working precision p.
inline std::uint64_t guarded_bits(std::uint64_t p) noexcept {
    return p <= 53 ? 117 : p + 64;
}

// ---- Constants ----
Mpf mpf_pi_bits(std::uint64_t p);
Mpf mpf_e_bits(std::uint64_t p);
Mpf mpf_ln2_bits(std::uint64_t p);
PyResult mp_pi();

} // namespace quvo
