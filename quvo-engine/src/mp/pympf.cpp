// The Mpf layer: MPFR wrapper, working precision, conversions, runtime arithmetic and constants.
#include "pympf.hpp"

#include <quvo/num_read.hpp>
#include <quvo/unicode.hpp>

#include "runtime/py_layers.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>

namespace quvo {

// 64-bit integers go through MPFR's long entry points.
static_assert(sizeof(long) == sizeof(std::int64_t));

// No default case: the return after the switch serves only a value outside the two enumerators.
mpfr_rnd_t to_mpfr_rounding(Rounding r) noexcept {
    switch (r) {
    case Rounding::Nearest:
        return MPFR_RNDN;
    case Rounding::TowardZero:
        return MPFR_RNDZ;
    }
    return MPFR_RNDN;
}

namespace {

// Whole 64-bit words that hold p bits: 0 gives 1, 64 gives 1, 65 gives 2.
std::uint64_t words(std::uint64_t p) noexcept {
    return word_bits(p) / 64;
}

// Pins an overflowing product at the largest value, since a wrapped one would charge a huge
// operation only a few steps.
std::uint64_t saturating_mul(std::uint64_t a, std::uint64_t b) noexcept {
    std::uint64_t r = 0;
    return __builtin_mul_overflow(a, b, &r) ? std::numeric_limits<std::uint64_t>::max() : r;
}

} // namespace

// The cap keeps the series length within 2 * sqrt(2^22) = 4096 terms, while the word count still
// uses the full p. At p = 117 that is 2 words times 21 terms, so 42 steps. The floor of one term
// keeps p = 0 from costing nothing.
std::uint64_t mp_elementary_steps(std::uint64_t p) noexcept {
    const double bits = static_cast<double>(std::min(p, kMaxWorkingPrecision * 4));
    const auto terms = static_cast<std::uint64_t>(2 * std::sqrt(bits));
    return saturating_mul(words(p), std::max<std::uint64_t>(terms, 1));
}

// Halving the bit width of the word count stands in for log2(w) / 2. At p = 117, w = 2 has bit
// width 2, so 2 passes and 4 steps; at p = 1024, w = 16 has bit width 5, so 3 passes and 48 steps.
std::uint64_t mp_mul_steps(std::uint64_t p) noexcept {
    const std::uint64_t w = words(p);
    const auto passes = 1 + static_cast<std::uint64_t>(std::bit_width(w)) / 2;
    return saturating_mul(w, passes);
}

// Rounds up to a multiple of 64, with one word as the minimum: 0 and 53 give 64, 65 gives 128.
std::uint64_t word_bits(std::uint64_t p) noexcept {
    if (p == 0)
        return 64;
    // Adding 63 this close to the top would wrap round to a tiny precision, so p is returned as it
    // is.
    if (p > std::numeric_limits<std::uint64_t>::max() - 63)
        return p;
    return (p + 63) / 64 * 64;
}

namespace {

// A request above 4 * 2^20 = 4194304 bits gets that many without an error, so prec() tells what a
// number really holds, not the figure that was asked for.
mpfr_prec_t as_prec(std::uint64_t p) noexcept {
    if (p < MPFR_PREC_MIN)
        return MPFR_PREC_MIN;
    // Callers bound precisions well below this; the clamp keeps MPFR from aborting regardless.
    const auto top = static_cast<std::uint64_t>(kMaxWorkingPrecision) * 4;
    return static_cast<mpfr_prec_t>(p > top ? top : p);
}

} // namespace

// ---- Mpf ----

Mpf::Mpf(std::uint64_t prec) : live_(true) {
    mpfr_init2(x_, as_prec(prec));
}

Mpf::Mpf(const Mpf &other) : live_(true) {
    mpfr_init2(x_, mpfr_get_prec(other.x_));
    // Both sides have the same precision, so the copy is exact and the rounding mode has no
    // effect.
    mpfr_set(x_, other.x_, MPFR_RNDN);
}

// Takes over the limb pointer by copying the struct. Clearing the other side's live_ is what
// prevents a double free, because its x_ still points at the limbs this object now owns.
Mpf::Mpf(Mpf &&other) noexcept : live_(other.live_) {
    x_[0] = other.x_[0];
    other.live_ = false;
}

// Copies into a temporary and moves that in, so the target takes on the source's precision instead
// of rounding to its own. This also works when the target has been moved from.
Mpf &Mpf::operator=(const Mpf &other) {
    if (this != &other)
        *this = Mpf(other);
    return *this;
}

Mpf &Mpf::operator=(Mpf &&other) noexcept {
    // Without this test a self-move would free the limbs and then go on using the freed pointer.
    if (this != &other) {
        // A moved-from target owns no limbs, so there is nothing to clear.
        if (live_)
            mpfr_clear(x_);
        x_[0] = other.x_[0];
        live_ = other.live_;
        other.live_ = false;
    }
    return *this;
}

Mpf::~Mpf() {
    if (live_)
        mpfr_clear(x_);
}

// ---- Construction ----

Mpf mpf_from_f64(double x, std::uint64_t prec, Rounding rnd) {
    // word_bits gives at least 64 bits, more than a double's 53, so the conversion is exact in
    // either rounding mode.
    Mpf r(word_bits(prec));
    mpfr_set_d(r.raw(), x, to_mpfr_rounding(rnd));
    return r;
}

Mpf mpf_from_i64(std::int64_t x, std::uint64_t prec, Rounding rnd) {
    // One word already holds every 64-bit integer, so this conversion is exact too.
    Mpf r(word_bits(prec));
    mpfr_set_si(r.raw(), static_cast<long>(x), to_mpfr_rounding(rnd));
    return r;
}

Mpf mpf_from_mpz(const mpz_class &n, std::uint64_t prec, Rounding rnd) {
    Mpf r(word_bits(prec));
    // Unlike the machine types above, a big integer can be wider than the result; here the
    // rounding mode matters.
    mpfr_set_z(r.raw(), n.get_mpz_t(), to_mpfr_rounding(rnd));
    return r;
}

Mpf mpf_zero(std::uint64_t prec) {
    Mpf r(word_bits(prec));
    // The sign argument makes this +0, which mpf_power tells apart from -0.
    mpfr_set_zero(r.raw(), 1);
    return r;
}

Mpf mpf_one(std::uint64_t prec) {
    Mpf r(word_bits(prec));
    mpfr_set_ui(r.raw(), 1, MPFR_RNDN);
    return r;
}

Mpf mpf_inf(bool negative, std::uint64_t prec) {
    Mpf r(word_bits(prec));
    mpfr_set_inf(r.raw(), negative ? -1 : 1);
    return r;
}

// ---- Arithmetic ----

namespace {

using Binary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

// The operands keep their own precisions; the precision of r alone decides where the result is
// rounded, and it is rounded once.
Mpf binary(Binary op, const Mpf &a, const Mpf &b, std::uint64_t prec, Rounding rnd) {
    Mpf r(word_bits(prec));
    op(r.raw(), a.raw(), b.raw(), to_mpfr_rounding(rnd));
    return r;
}

} // namespace

Mpf mpf_add(const Mpf &a, const Mpf &b, std::uint64_t prec, Rounding rnd) {
    return binary(mpfr_add, a, b, prec, rnd);
}
Mpf mpf_sub(const Mpf &a, const Mpf &b, std::uint64_t prec, Rounding rnd) {
    return binary(mpfr_sub, a, b, prec, rnd);
}
Mpf mpf_mul(const Mpf &a, const Mpf &b, std::uint64_t prec, Rounding rnd) {
    return binary(mpfr_mul, a, b, prec, rnd);
}
Mpf mpf_div(const Mpf &a, const Mpf &b, std::uint64_t prec, Rounding rnd) {
    return binary(mpfr_div, a, b, prec, rnd);
}
Mpf mpf_pow(const Mpf &a, const Mpf &b, std::uint64_t prec, Rounding rnd) {
    // MPFR answers NaN for a negative finite base with a non-integer finite exponent. Runtime
    // powers go through mpf_power, which turns that case into an error first.
    return binary(mpfr_pow, a, b, prec, rnd);
}

Mpf mpf_sqrt(const Mpf &a, std::uint64_t prec, Rounding rnd) {
    Mpf r(word_bits(prec));
    // A negative operand gives NaN, not an error.
    mpfr_sqrt(r.raw(), a.raw(), to_mpfr_rounding(rnd));
    return r;
}

Mpf mpf_pow_int(const Mpf &a, std::int64_t n, std::uint64_t prec, Rounding rnd) {
    Mpf r(word_bits(prec));
    // A negative n gives the reciprocal power, and n = 0 gives 1 for any base, even NaN.
    mpfr_pow_si(r.raw(), a.raw(), static_cast<long>(n), to_mpfr_rounding(rnd));
    return r;
}

Mpf mpf_neg(const Mpf &a) {
    // Uses the operand's precision directly, without word rounding, so flipping the sign loses no
    // bits.
    Mpf r(a.prec());
    mpfr_neg(r.raw(), a.raw(), MPFR_RNDN);
    return r;
}

Mpf mpf_abs(const Mpf &a) {
    Mpf r(a.prec());
    mpfr_abs(r.raw(), a.raw(), MPFR_RNDN);
    return r;
}

std::optional<int> mpf_cmp(const Mpf &a, const Mpf &b) noexcept {
    // mpfr_cmp returns 0 when a side is NaN, which would read as equal, so NaN has to be caught
    // first.
    if (a.is_nan() || b.is_nan())
        return std::nullopt;
    const int c = mpfr_cmp(a.raw(), b.raw());
    // MPFR promises only the sign of its answer, so it is reduced to -1, 0 or 1 here.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool mpf_is_integer(const Mpf &a) noexcept {
    return mpfr_integer_p(a.raw()) != 0;
}

Mpf mpf_apply_platform(MpfFn fn, const Mpf &a, std::uint64_t prec, Rounding rnd) {
    using Unary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
    // Exp is also what a value outside the enumerators falls back to, so op is never unset.
    // Arguments outside a function's domain, such as the log of a negative number, come back as
    // NaN.
    Unary op = mpfr_exp;
    switch (fn) {
    case MpfFn::Exp:
        op = mpfr_exp;
        break;
    case MpfFn::Log:
        op = mpfr_log;
        break;
    case MpfFn::Sin:
        op = mpfr_sin;
        break;
    case MpfFn::Cos:
        op = mpfr_cos;
        break;
    case MpfFn::Tan:
        op = mpfr_tan;
        break;
    case MpfFn::Asin:
        op = mpfr_asin;
        break;
    case MpfFn::Acos:
        op = mpfr_acos;
        break;
    case MpfFn::Atan:
        op = mpfr_atan;
        break;
    case MpfFn::Sinh:
        op = mpfr_sinh;
        break;
    case MpfFn::Cosh:
        op = mpfr_cosh;
        break;
    case MpfFn::Tanh:
        op = mpfr_tanh;
        break;
    }
    Mpf r(word_bits(prec));
    op(r.raw(), a.raw(), to_mpfr_rounding(rnd));
    return r;
}

// ---- Per-thread state ----

namespace {

// Built by a thread's first mp_context() call, and the wider exponent range holds for that thread
// from then on.
struct ThreadMp {
    MpContext ctx;
    // Exponents are 32-bit signed (value 0.m * 2^e); MPFR's default range is half as wide and
    // kept per thread, like the caches.
    ThreadMp() {
        mpfr_set_emin(std::numeric_limits<std::int32_t>::min());
        mpfr_set_emax(std::numeric_limits<std::int32_t>::max());
    }
    // MPFR keeps its constant caches (pi, ln 2) per thread; release them with the thread.
    ~ThreadMp() { mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE); }
    ThreadMp(const ThreadMp &) = delete;
    ThreadMp &operator=(const ThreadMp &) = delete;
};

} // namespace

MpContext &mp_context() noexcept {
    thread_local ThreadMp state;
    return state.ctx;
}

std::uint64_t working_precision() noexcept { return mp_context().precision; }

// Returns the previous precision so that the caller can restore it. The context is written only
// after every check has passed, so a failure leaves it as it was. A keyword other than the three
// named ones adds bits to the current precision.
PyResultOf<std::uint64_t> set_working_precision(std::string_view keyword, const Value &value) {
    auto converted = value_to_f64(value);
    if (!converted)
        return fail(converted.error());
    const double v = *converted;
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    // Compares against the room left instead of adding first, because the unsigned sum could wrap.
    auto sat_add = [](std::uint64_t a, std::uint64_t b) { return a > kMax - b ? kMax : a + b; };
    // Bits for a count of decimal digits: (digits + 1) * log2(10), halves away from zero.
    auto dps_bits = [v] { return saturating_u64(std::round((std::trunc(v) + 1.0) * 3.3219280948873626)); };

    const std::uint64_t old = mp_context().precision;
    std::uint64_t next = 0;
    if (keyword == "workdps") {
        // 15 digits give 16 * 3.3219 = 53.15, so 53 bits; 50 digits give 169.
        next = std::max<std::uint64_t>(1, dps_bits());
    } else if (keyword == "workprec") {
        next = std::max<std::uint64_t>(1, saturating_u64(v));
    } else if (keyword == "extradps") {
        // dps_bits counts one digit more than asked, about 3.32 bits, and 3 bits are taken back
        // off. From 53 bits, 5 extra digits add 20, making 73, so next is 70. The test on the sum
        // keeps the subtraction from reaching 0 or wrapping.
        const std::uint64_t sum = sat_add(old, std::max<std::uint64_t>(1, dps_bits()));
        next = sum > 4 ? sum - 3 : 1;
    } else {
        next = std::max<std::uint64_t>(1, sat_add(old, saturating_u64(v)));
    }
    // Saturated sums land here as well, so an absurd request is an error and not a wrapped, small
    // precision.
    if (next > kMaxWorkingPrecision) {
        return fail(PyError::value(fmt::format("working precision above {} bits", kMaxWorkingPrecision)));
    }
    mp_context().precision = next;
    return old;
}

// ---- Conversions ----

const Mpf &value_mpf(const Value &v) noexcept {
    return v.body_as<MpfBody>().value;
}

std::optional<Mpf> value_to_mpf(const Value &v) {
    // At least one word, so machine integers and doubles convert exactly even at the default 53
    // bits.
    const std::uint64_t q = std::max<std::uint64_t>(64, working_precision());
    switch (v.kind()) {
    case ValueKind::Bool:
        return mpf_from_i64(v.as_bool() ? 1 : 0, q, Rounding::Nearest);
    case ValueKind::Int:
        return mpf_from_i64(v.as_int(), q, Rounding::Nearest);
    case ValueKind::BigInt:
        return mpf_from_mpz(v.bigint().v, q, Rounding::Nearest);
    case ValueKind::Float:
        return mpf_from_f64(v.as_float(), q, Rounding::Nearest);
    case ValueKind::Fraction: {
        const mpq_class &f = v.fraction().v;
        // Numerator and denominator are each rounded to q before the division rounds again; the
        // first two steps are exact while both parts fit.
        const Mpf num = mpf_from_mpz(f.get_num(), q, Rounding::Nearest);
        const Mpf den = mpf_from_mpz(f.get_den(), q, Rounding::Nearest);
        return mpf_div(num, den, q, Rounding::Nearest);
    }
    case ValueKind::Mpf:
        // Keeps the value's own precision, which may differ from q if the working precision has
        // changed since it was made.
        return value_mpf(v);
    default:
        return std::nullopt;
    }
}

Mpf mpf_from_decimal(std::string_view text, std::uint64_t prec) {
    Mpf r(word_bits(prec));
    // MPFR reads up to a terminating NUL, which a string_view need not have. A NUL inside the text
    // stops the reading early, so the end check below rejects it.
    const std::string s(text);
    char *end = nullptr;
    if (!s.empty())
        mpfr_strtofr(r.raw(), s.c_str(), &end, 10, MPFR_RNDN);
    // Any byte left over makes the whole text a failed parse.
    if (s.empty() || end != s.c_str() + s.size())
        mpfr_set_nan(r.raw());
    return r;
}

Mpf int_to_mpf(const mpz_class &n, std::uint64_t prec) {
    // Made at 64 bits or more so that small precisions round the integer instead of failing.
    const Mpf wide = mpf_from_mpz(n, std::max<std::uint64_t>(64, prec), Rounding::Nearest);
    // From 64 bits up the result stays word-rounded: prec = 100 gives a 128-bit number, not one
    // cut to 100 bits.
    return prec < 64 ? mpf_round_bits(wide, prec) : wide;
}

namespace {

std::string_view trim_unicode_space(std::string_view text) {
    // Starting with start past the end and end at 0 makes an empty or all-space text fail the
    // final comparison and give an empty view.
    std::size_t start = text.size();
    std::size_t end = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t at = pos;
        // decode_at moves pos past the character, so at is its first byte and pos the byte after
        // it. For two spaces, "1 2" and a space, start ends at 2 and end at 5, which keeps the
        // inner space.
        if (!unicode::is_space(unicode::decode_at(text, pos))) {
            start = std::min(start, at);
            end = pos;
        }
    }
    return start < end ? text.substr(start, end - start) : std::string_view{};
}

} // namespace

PyResult make_mpf(const Value &v) {
    const std::uint64_t p = working_precision();
    // Up to 53 bits a plain float stands in for an Mpf, so no Mpf value is created at these
    // precisions.
    if (p <= 53) {
        auto x = value_to_f64(v);
        if (!x)
            return fail(x.error());
        return Value::floating(*x);
    }
    if (v.is(ValueKind::Str)) {
        // NaN is how mpf_from_decimal reports a failed parse, so it is tested before the result is
        // wrapped.
        Mpf parsed = mpf_from_decimal(trim_unicode_space(v.str()), p);
        if (parsed.is_nan())
            return fail(PyError::value(fmt::format("cannot create mpf from {}", fmt_str_repr(v.str()))));
        return mpf_result_value(std::move(parsed));
    }
    auto converted = value_to_mpf(v);
    if (!converted)
        return fail(PyError::type("cannot create mpf from this value"));
    return mpf_result_value(std::move(*converted));
}

// The common exit for results: a double at 53 bits or below, otherwise an Mpf rounded to the
// current working precision, whatever precision x was computed at.
Value mpf_result_value(Mpf x) {
    const std::uint64_t p = working_precision();
    if (p <= 53)
        return Value::floating(mpf_to_f64(x));
    return Value::from_body(ValueKind::Mpf, new MpfBody(mpf_round_bits(x, p)));
}

Mpf mpf_round_bits(const Mpf &x, std::uint64_t p) {
    // Never widens: a number that already has p bits or fewer is copied as it is. p = 0 means no
    // rounding.
    if (!x.is_finite() || x.is_zero() || p == 0 || x.prec() <= p)
        return x;
    // Half to even at p bits; a carry past the largest exponent gives the signed infinity.
    Mpf r(p);
    mpfr_set(r.raw(), x.raw(), MPFR_RNDN);
    return r;
}

double mpf_to_f64(const Mpf &x) noexcept {
    if (x.is_nan())
        return std::numeric_limits<double>::quiet_NaN();
    if (x.is_inf())
        return x.is_negative() ? -HUGE_VAL : HUGE_VAL;
    // Drops the sign of a zero: -0 gives +0.0.
    if (x.is_zero())
        return 0.0;
    // Two roundings: the 53-bit mantissa first (half to even with a sticky bit), then the scaling,
    // which makes subnormal results round a second time as scalbn does.
    mpfr_t top;
    mpfr_init2(top, 53);
    mpfr_set(top, x.raw(), MPFR_RNDN);
    double result = 0.0;
    // Rounding to 53 bits can carry past the largest exponent and turn a finite x into an
    // infinity.
    if (mpfr_inf_p(top)) {
        result = mpfr_signbit(top) ? -HUGE_VAL : HUGE_VAL;
    } else {
        long exp = 0;
        // The mantissa's magnitude lies in [0.5, 1): 3.0 splits into 0.75 and exponent 2, and 0.75
        // * 4 gives 3.0 back.
        const double mant = mpfr_get_d_2exp(&exp, top, MPFR_RNDN);
        // scalbn takes an int, so clamping keeps the cast from wrapping; exponents this large end
        // as infinity or zero anyway.
        const long clamped =
            std::clamp<long>(exp, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        result = std::scalbn(mant, static_cast<int>(clamped));
    }
    // top is a bare mpfr_t with no destructor, so an early return added above must clear it too.
    mpfr_clear(top);
    return result;
}

// ---- Runtime layer ----

namespace {

enum class MpfOp : std::uint8_t { Add, Sub, Mul, Div, Pow };

// Text other than the four single characters counts as a power, so "**" needs no case of its own.
MpfOp mpf_op_of(std::string_view text) noexcept {
    if (text.size() == 1) {
        switch (text[0]) {
        case '+':
            return MpfOp::Add;
        case '-':
            return MpfOp::Sub;
        case '*':
            return MpfOp::Mul;
        case '/':
            return MpfOp::Div;
        default:
            break;
        }
    }
    return MpfOp::Pow;
}

PyResultOf<Mpf> mpf_power(const Mpf &a, const Mpf &b, std::uint64_t g) {
    // Integer exponents below 1e9 in size are settled here, whatever the sign of the base: (-2) **
    // 3 = -8. Other exponents go on to the tests below.
    if (b.is_finite() && mpf_is_integer(b)) {
        const double x = mpf_to_f64(b);
        if (std::fabs(x) < 1e9) {
            if (a.is_finite() && a.is_zero() && x < 0)
                return fail(PyError::zero_division());
            // An integer of this size is exact in a double, so the cast loses nothing and -n
            // cannot overflow.
            const auto n = static_cast<std::int64_t>(x);
            if (n >= 0)
                return mpf_pow_int(a, n, g, Rounding::Nearest);
            // Computed as one over the positive power, with each step rounded at g bits: 2 ** -3
            // is 1 / 8.
            return mpf_div(mpf_one(g), mpf_pow_int(a, -n, g, Rounding::Nearest), g, Rounding::Nearest);
        }
    }
    const bool negative = a.is_negative();
    // is_negative() is false for NaN, so NaN is named separately; it and the positive bases go to
    // MPFR directly.
    if (a.is_nan() || (!a.is_zero() && !negative))
        return mpf_pow(a, b, g, Rounding::Nearest);
    if (a.is_zero() && !negative) {
        // +0 to a negative power is a division by zero, for -inf as well as for finite exponents.
        if ((b.is_inf() && b.is_negative()) || (b.is_finite() && b.is_negative() && !b.is_zero())) {
            return fail(PyError::zero_division());
        }
        return mpf_zero(g);
    }
    // Left over are bases with the sign bit set and an exponent the integer path did not take, as
    // in (-2) ** 0.5.
    return fail(PyError::unsupported("a complex power (mpc) of a negative mpf"));
}

} // namespace

// An empty result means the operands are not for this layer and the caller may go on; a failure is
// a real error. With a complex operand it declines even if the other side is an Mpf.
MaybePyResult mpf_binary_op(const Value &left, const Value &right, std::string_view op_text) {
    if (!left.is(ValueKind::Mpf) && !right.is(ValueKind::Mpf))
        return std::nullopt;
    if (left.is(ValueKind::Complex) || right.is(ValueKind::Complex))
        return std::nullopt;
    auto a = value_to_mpf(left);
    auto b = value_to_mpf(right);
    if (!a || !b)
        return PyResult(fail(PyError::type(fmt::format("unsupported operand type(s) for {}", op_text))));

    // The 64 guard bits absorb the first rounding: at p = 100, g is 164 and the operation works at
    // 192 bits.
    const std::uint64_t g = guarded_bits(working_precision());
    // The operator counted one step already; long mantissas cost more.
    std::uint64_t steps = 0;
    switch (mpf_op_of(op_text)) {
    case MpfOp::Add:
    case MpfOp::Sub:
        // Integer division makes additions below 16 words, 1024 bits, cost nothing extra.
        steps = words(g) / 16;
        break;
    case MpfOp::Mul:
        steps = mp_mul_steps(g);
        break;
    case MpfOp::Div:
        steps = saturating_mul(mp_mul_steps(g), 4);
        break;
    case MpfOp::Pow:
        steps = saturating_mul(mp_elementary_steps(g), 2);
        break;
    }
    // Charged before the arithmetic runs, so an exhausted work limit stops a costly operation
    // before it starts.
    if (auto counted = count_work_steps(steps); !counted)
        return PyResult(fail(counted.error()));
    // The starting value is the division error: the Div case below leaves r untouched when the
    // divisor is zero.
    PyResultOf<Mpf> r = fail(PyError::zero_division());
    switch (mpf_op_of(op_text)) {
    case MpfOp::Add:
        r = mpf_add(*a, *b, g, Rounding::Nearest);
        break;
    case MpfOp::Sub:
        r = mpf_sub(*a, *b, g, Rounding::Nearest);
        break;
    case MpfOp::Mul:
        r = mpf_mul(*a, *b, g, Rounding::Nearest);
        break;
    case MpfOp::Div:
        if (!(b->is_finite() && b->is_zero()))
            r = mpf_div(*a, *b, g, Rounding::Nearest);
        break;
    case MpfOp::Pow:
        r = mpf_power(*a, *b, g);
        break;
    }
    if (!r)
        return PyResult(fail(r.error()));
    // Rounded twice: at the guarded precision above, then to the working precision.
    return PyResult(mpf_result_value(std::move(*r)));
}

double mpf_to_f64(const Value &mpf) noexcept {
    return mpf_to_f64(value_mpf(mpf));
}

bool mpf_is_zero(const Value &mpf) noexcept {
    return value_mpf(mpf).is_zero();
}

// An empty result means there is no Mpf here or a side does not convert, while unordered means
// both converted and one is NaN.
std::optional<std::partial_ordering> mpf_compare(const Value &left, const Value &right) {
    if (!left.is(ValueKind::Mpf) && !right.is(ValueKind::Mpf))
        return std::nullopt;
    auto a = value_to_mpf(left);
    auto b = value_to_mpf(right);
    if (!a || !b)
        return std::nullopt;
    const auto c = mpf_cmp(*a, *b);
    if (!c)
        return std::partial_ordering::unordered;
    return *c < 0 ? std::partial_ordering::less
                  : (*c > 0 ? std::partial_ordering::greater : std::partial_ordering::equivalent);
}

Value mpf_neg_value(const Value &v) {
    // The negation is exact, but wrapping rounds to the current working precision, so a value made
    // at a higher one can lose bits or become a float.
    return mpf_result_value(mpf_neg(value_mpf(v)));
}

Value mpf_abs_value(const Value &v) {
    return mpf_result_value(mpf_abs(value_mpf(v)));
}

// ---- Constants ----

Mpf mpf_pi_bits(std::uint64_t p) {
    // Rounded to whole words, not to p, so callers that need exactly p bits round again.
    Mpf r(word_bits(p));
    mpfr_const_pi(r.raw(), MPFR_RNDN);
    return r;
}

Mpf mpf_e_bits(std::uint64_t p) {
    Mpf r(word_bits(p));
    mpfr_set_ui(r.raw(), 1, MPFR_RNDN);
    // MPFR allows the result and the operand to be the same variable, so e is computed in place as
    // exp(1).
    mpfr_exp(r.raw(), r.raw(), MPFR_RNDN);
    return r;
}

Mpf mpf_ln2_bits(std::uint64_t p) {
    Mpf r(word_bits(p));
    mpfr_const_log2(r.raw(), MPFR_RNDN);
    return r;
}

PyResult mp_pi() {
    const std::uint64_t p = working_precision();
    if (p <= 53)
        return Value::floating(3.141592653589793);
    auto &cache = mp_context().pi_value_cache;
    // Entries match on the exact precision, because each value has been rounded to its own bits.
    for (const auto &[bits, value] : cache) {
        if (bits == p)
            return value;
    }
    Value v = mpf_result_value(mpf_pi_bits(p));
    // Holds at most 32 precisions; the next new one empties the whole cache, which costs only
    // recomputation.
    if (cache.size() > 31)
        cache.clear();
    cache.emplace_back(p, v);
    return v;
}

} // namespace quvo
