// Value mechanics: holder counts, constructors, truthiness, machine conversions, iteration, work limit.
#include <quvo/runtime.hpp>

#include "py_layers.hpp"

#include <quvo/unicode.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace quvo {

// ---- Holder counts ----

namespace {

// Releasing a deeply nested structure must not recurse once per level: bodies freed while another
// body is being freed wait in this list and the outermost release frees them one after another.
// A dead body's count is free, so it holds the link to the next waiting body; the list needs no
// destructor of its own and still works while other thread-local values are destroyed at thread exit.
struct ReleaseQueue {
    // Head of the waiting list; bodies are pushed and taken at this end, so the last one queued is
    // freed first.
    Body *pending = nullptr;
    // Set while the outermost free_body on this thread is deleting, which tells nested calls to
    // queue their body and return.
    bool draining = false;
};
thread_local ReleaseQueue release_queue;
static_assert(sizeof(std::uintptr_t) <= sizeof(Body::refs), "a dead body's count must hold a pointer");

// One code point of valid UTF-8 at pos; advances pos.
char32_t utf8_next(std::string_view s, std::size_t &pos) noexcept {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = byte(pos);
    // The lead byte alone decides the length. For "é" (C3 A9) len is 2, the lead contributes 0x03,
    // and (0x03 << 6) | 0x29 gives 0xE9.
    int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
    // The size check keeps a sequence cut short by the end of the text from being read past it;
    // pos is capped at the size in the same way.
    for (int k = 1; k < len && pos + k < s.size(); ++k)
        cp = (cp << 6) | (byte(pos + k) & 0x3F);
    pos = std::min(s.size(), pos + static_cast<std::size_t>(len));
    return cp;
}

} // namespace

// Ends the process instead of returning a PyError, so no caller carries on after a conflicting
// borrow.
void BorrowState::borrow_fault() noexcept {
    std::fputs("fatal: borrow conflict on a shared list, dict or set\n", stderr);
    std::abort();
}

// Stops here because a count that wrapped round could let a body be freed while values still hold
// it.
void Value::count_overflow() noexcept {
    std::fputs("fatal: value holder count overflow\n", stderr);
    std::abort();
}

// Turns this value into None before anything is deleted, so it no longer refers to the dying body.
// For a list nested 100000 deep, deleting the outer list releases its child, whose own free_body
// call finds `draining` set and only queues the child; the loop below then frees one level per
// pass and the call stack stays shallow.
void Value::free_body() noexcept {
    Body *dead = u_.body;
    kind_ = ValueKind::None;
    u_.body = nullptr;
    ReleaseQueue &q = release_queue;
    if (q.draining) {
        dead->refs = reinterpret_cast<std::uintptr_t>(q.pending);
        q.pending = dead;
        return;
    }
    q.draining = true;
    delete dead;
    // Each delete may queue more bodies, so the head is read afresh on every pass. The link has to
    // be taken out of refs before the delete, because refs is destroyed with the body.
    while (q.pending != nullptr) {
        Body *next = q.pending;
        q.pending = reinterpret_cast<Body *>(static_cast<std::uintptr_t>(next->refs));
        delete next;
    }
    q.draining = false;
}

// This accessor and the ones after it, down to function(), cast without checking the kind. The
// caller must have tested it first, since a cast to the wrong body type is undefined behaviour.
BigIntBody &Value::bigint() const noexcept {
    return static_cast<BigIntBody &>(*u_.body);
}
FractionBody &Value::fraction() const noexcept {
    return static_cast<FractionBody &>(*u_.body);
}
StrBody &Value::str_body() const noexcept {
    return static_cast<StrBody &>(*u_.body);
}
// The view points into the body, so it is valid only while some value still holds that body and
// its text is unchanged.
std::string_view Value::str() const noexcept {
    return static_cast<StrBody &>(*u_.body).text;
}
ListBody &Value::list() const noexcept {
    return static_cast<ListBody &>(*u_.body);
}
TupleBody &Value::tuple() const noexcept {
    return static_cast<TupleBody &>(*u_.body);
}
DictBody &Value::dict() const noexcept {
    return static_cast<DictBody &>(*u_.body);
}
SetBody &Value::set() const noexcept {
    return static_cast<SetBody &>(*u_.body);
}
FunctionBody &Value::function() const noexcept {
    return static_cast<FunctionBody &>(*u_.body);
}

// ---- Errors ----

const char *error_kind_name(PyErrorKind kind) noexcept {
    switch (kind) {
    case PyErrorKind::Value:
        return "Value";
    case PyErrorKind::ZeroDivision:
        return "ZeroDivision";
    case PyErrorKind::Overflow:
        return "Overflow";
    case PyErrorKind::Type:
        return "Type";
    case PyErrorKind::Key:
        return "Key";
    case PyErrorKind::Index:
        return "Index";
    case PyErrorKind::Unsupported:
        return "Unsupported";
    case PyErrorKind::Other:
        return "Other";
    }
    return "Other";
}

// ZeroDivision, Overflow and Index count as having no message, so debug_text prints only their
// name.
bool PyError::has_message() const noexcept {
    return kind != PyErrorKind::ZeroDivision && kind != PyErrorKind::Overflow && kind != PyErrorKind::Index;
}

namespace {

// The quoted form used by the debug text: C-like escapes, other non-printables as \u{hex}.
std::string debug_quote(std::string_view s) {
    std::string out = "\"";
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t start = pos;
        char32_t c = utf8_next(s, pos);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case 0:
            out += "\\0";
            break;
        default:
            if (c < 0x20 || c == 0x7f || (c >= 0x80 && !unicode::is_printable(c))) {
                char buf[16];
                std::snprintf(buf, sizeof buf, "\\u{%x}", static_cast<unsigned>(c));
                out += buf;
            } else {
                // Copies the code point's original bytes, start up to pos, so nothing has to be
                // encoded again.
                out.append(s, start, pos - start);
            }
        }
    }
    out += '"';
    return out;
}

} // namespace

std::string PyError::debug_text(bool pretty) const {
    std::string name = error_kind_name(kind);
    if (!has_message())
        return name;
    // A Value error with message x reads Value("x"); the pretty form puts the quoted message on a
    // line of its own, indented by four spaces and followed by a comma.
    if (pretty)
        return name + "(\n    " + debug_quote(message) + ",\n)";
    return name + "(" + debug_quote(message) + ")";
}

// ---- Construction ----

Value value_clone(const Value &v) noexcept {
    // The copy is one more holder of the same body, so a cloned list is still the same list and
    // changes show through both values.
    return v;
}

Value value_str_new(std::string_view text) {
    auto *b = new StrBody;
    b->text.assign(text);
    return Value::from_body(ValueKind::Str, b);
}

Value value_list_new(std::vector<Value> items) {
    auto *b = new ListBody;
    b->items = std::move(items);
    return Value::from_body(ValueKind::List, b);
}

Value value_tuple_new(std::vector<Value> items) {
    auto *b = new TupleBody;
    b->items = std::move(items);
    return Value::from_body(ValueKind::Tuple, b);
}

// Keys must already be distinct. Lookups stop at the first equal key, so a second pair with that
// key would never be found, though py_len would count it.
Value value_dict_new(std::vector<std::pair<Value, Value>> pairs) {
    auto *b = new DictBody;
    b->items = std::move(pairs);
    return Value::from_body(ValueKind::Dict, b);
}

// Nothing here removes duplicates, so the caller must pass items that are already distinct.
Value value_set_new(std::vector<Value> distinct_items) {
    auto *b = new SetBody;
    b->items = std::move(distinct_items);
    return Value::from_body(ValueKind::Set, b);
}

Value value_list_of_floats(std::span<const double> xs) {
    std::vector<Value> items(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i)
        items[i] = Value::floating(xs[i]);
    return value_list_new(std::move(items));
}

Value value_function_new(NativeFn fn) {
    auto *b = new FunctionBody;
    b->fn = std::move(fn);
    return Value::from_body(ValueKind::Function, b);
}

// ---- Integers and rationals ----

static_assert(sizeof(long) == 8, "GMP's long must hold a 64-bit integer");

bool mpz_fits_i64(const mpz_class &n) noexcept {
    return mpz_fits_slong_p(n.get_mpz_t()) != 0;
}

// Meaningful only when mpz_fits_i64 holds; for wider numbers mpz_get_si drops the high bits
// without reporting it.
std::int64_t mpz_to_i64(const mpz_class &n) noexcept {
    return static_cast<std::int64_t>(mpz_get_si(n.get_mpz_t()));
}

// Keeps each integer in its smallest form: 2^63 - 1 becomes an Int, and 2^63 becomes a BigInt.
// Integer results should pass through here so that a BigInt stays outside the 64-bit range.
Value int_normalize(const mpz_class &n) {
    if (mpz_fits_i64(n))
        return Value::integer(mpz_to_i64(n));
    auto *b = new BigIntBody;
    b->v = n;
    return Value::from_body(ValueKind::BigInt, b);
}

Value value_fraction_new(mpq_class q) {
    // GMP's rational functions expect lowest terms and a positive denominator; 2/-4 becomes -1/2.
    // The denominator must not be zero, because canonicalizing would divide by it.
    q.canonicalize();
    auto *b = new FractionBody;
    b->v = std::move(q);
    return Value::from_body(ValueKind::Fraction, b);
}

mpz_class value_int_to_mpz(const Value &v) {
    switch (v.kind()) {
    case ValueKind::Bool:
        return mpz_class(v.as_bool() ? 1 : 0);
    case ValueKind::Int:
        return mpz_class(static_cast<long>(v.as_int()));
    case ValueKind::BigInt:
        return v.bigint().v;
    default:
        // Other kinds yield 0 with no error, so the caller has to check the kind first, as
        // value_as_rational does.
        return mpz_class(0);
    }
}

// The double nearest to mag * 2^shift_exp (mag > 0), halves to even, signed; `sticky_below` says a
// non-zero remainder was cut off below mag's last bit. Subnormal results keep fewer bits and round
// once, at their own last place; results beyond the range are infinite.
static double round_magnitude(const mpz_class &mag, long shift_exp, bool sticky_below, bool negative) {
    std::size_t bits = mpz_sizeinbase(mag.get_mpz_t(), 2);
    long e = static_cast<long>(bits) + shift_exp; // the value lies in [2^(e-1), 2^e)
    // Bits the result can keep: 53, fewer when its last place would fall below 2^-1074.
    long keep = 53;
    // For a value in [2^-1073, 2^-1072), e is -1072 and only 2 bits are kept.
    if (e - 53 < -1074)
        keep = e + 1074;
    if (keep <= 0) {
        // Nothing above 2^-1074 is kept. Only a value in [2^-1075, 2^-1074) (keep == 0) can round up
        // to the smallest subnormal; exactly 2^-1075 is a tie and goes to the even neighbour, zero.
        if (keep == 0) {
            // mag is a power of two exactly when its lowest set bit is also its top bit, at bits -
            // 1. With nothing cut off below it, the value is then the tie 2^-1075.
            bool exact_half = !sticky_below && mpz_scan1(mag.get_mpz_t(), 0) == bits - 1;
            double r = exact_half ? 0.0 : std::ldexp(1.0, -1074);
            return negative ? -r : r;
        }
        return negative ? -0.0 : 0.0;
    }
    mpz_class top;
    bool round_bit = false, sticky = sticky_below;
    long drop = static_cast<long>(bits) - keep;
    // Splits mag into the kept bits, the highest dropped bit and a flag for any set bit beneath
    // that. With keep = 3 for illustration, mag 22 (10110) has drop = 2, top = 5 (101) and
    // round_bit set; its lowest set bit is at 1, which is not below drop - 1, so sticky stays
    // false.
    if (drop > 0) {
        mpz_fdiv_q_2exp(top.get_mpz_t(), mag.get_mpz_t(), drop);
        round_bit = mpz_tstbit(mag.get_mpz_t(), drop - 1);
        if (!sticky)
            sticky = mpz_scan1(mag.get_mpz_t(), 0) < static_cast<mp_bitcnt_t>(drop - 1);
    } else {
        top = mag;
        drop = 0;
    }
    // Rounds up when the dropped part is over half, or exactly half with top odd. In the example
    // of 22, top goes from 5 to 6 and the result is 6 * 4 = 24, the even neighbour of the tie
    // between 20 and 24.
    if (round_bit && (sticky || mpz_odd_p(top.get_mpz_t())))
        top += 1;
    double m = mpz_get_d(top.get_mpz_t()); // exact: at most 54 bits, a power of two when it carried
    // The clamp makes the exponent fit an int. Both limits lie far outside the range of a double,
    // so results beyond it still become infinity or zero.
    double r = std::ldexp(m, static_cast<int>(std::clamp<long>(drop + shift_exp, -2200, 2200)));
    return negative ? -r : r;
}

double mpz_to_f64_nearest(const mpz_class &n) noexcept {
    int sign = mpz_sgn(n.get_mpz_t());
    if (sign == 0)
        return 0.0;
    // Finite doubles stay below 2^1024, so a number this long is infinite without further work.
    // Shorter ones that are still too large become infinite in round_magnitude.
    if (mpz_sizeinbase(n.get_mpz_t(), 2) > 1100)
        return sign < 0 ? -HUGE_VAL : HUGE_VAL;
    return round_magnitude(abs(n), 0, false, sign < 0);
}

double mpq_to_f64_nearest(const mpq_class &q) noexcept {
    int sign = mpz_sgn(q.get_num_mpz_t());
    if (sign == 0)
        return 0.0;
    mpz_class num = abs(q.get_num());
    const mpz_class &den = q.get_den();
    long nb = static_cast<long>(mpz_sizeinbase(num.get_mpz_t(), 2));
    long db = static_cast<long>(mpz_sizeinbase(den.get_mpz_t(), 2));
    long e = nb - db; // quotient in (2^(e-1), 2^(e+1))
    // These two exits skip the division when the exponent estimate alone settles the result: the
    // quotient is either above 2^1100 or below 2^-1199, far under half the smallest subnormal.
    if (e > 1100)
        return sign < 0 ? -HUGE_VAL : HUGE_VAL;
    if (e < -1200)
        return sign < 0 ? -0.0 : 0.0;
    // Scale so the integer quotient has at least 55 bits, then round with the remainder as sticky.
    long shift = 55 - e;
    // Scales whichever side keeps both numbers whole. For 1/3, e = -1 and shift = 56, so a = 2^56
    // and the quotient by 3 has 55 bits with remainder 1. round_magnitude then gets -56 to undo
    // the scaling, and the non-zero remainder tells it that the true value lies slightly above the
    // quotient.
    mpz_class a = num, b = den;
    if (shift > 0)
        a <<= static_cast<mp_bitcnt_t>(shift);
    else
        b <<= static_cast<mp_bitcnt_t>(-shift);
    mpz_class quo, rem;
    mpz_fdiv_qr(quo.get_mpz_t(), rem.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
    return round_magnitude(quo, -shift, rem != 0, sign < 0);
}

PyResultOf<std::pair<mpz_class, mpz_class>> float_as_integer_ratio(double x) {
    if (std::isnan(x))
        return fail(PyError::value("cannot convert NaN to integer ratio"));
    if (std::isinf(x))
        return fail(PyError::overflow());
    // Both zeros give 0/1, so the sign of -0.0 is not kept.
    if (x == 0.0)
        return std::pair{mpz_class(0), mpz_class(1)};
    int e = 0;
    double m = std::frexp(std::fabs(x), &e); // |x| = m * 2^e, m in [0.5, 1)
    // 2^53 * m is an exact integer for every double, subnormals included.
    mpz_class num(std::ldexp(m, 53));
    e -= 53;
    mpz_class den(1);
    // A non-negative exponent means x is a whole number, and the denominator stays 1.
    if (e >= 0) {
        num <<= static_cast<mp_bitcnt_t>(e);
    } else {
        // The denominator is a power of two, so cancelling shared trailing zero bits is enough to
        // reach lowest terms. For 0.75, num is 3 * 2^51 and e is -53, so cut = 51 leaves 3 over
        // 2^2, that is 3/4.
        mp_bitcnt_t tz = mpz_scan1(num.get_mpz_t(), 0);
        mp_bitcnt_t need = static_cast<mp_bitcnt_t>(-e);
        mp_bitcnt_t cut = std::min(tz, need);
        num >>= cut;
        den <<= need - cut;
    }
    if (x < 0)
        num = -num;
    return std::pair{std::move(num), std::move(den)};
}

// Accepts only the integer kinds and Fraction; a Float gives nullopt even when its value is whole.
std::optional<mpq_class> value_as_rational(const Value &v) {
    switch (v.kind()) {
    case ValueKind::Bool:
    case ValueKind::Int:
    case ValueKind::BigInt:
        return mpq_class(value_int_to_mpz(v));
    case ValueKind::Fraction:
        return v.fraction().v;
    default:
        return std::nullopt;
    }
}

// ---- Truthiness and machine conversions ----

bool py_truthy(const Value &v) {
    switch (v.kind()) {
    case ValueKind::None:
        return false;
    case ValueKind::Bool:
        return v.as_bool();
    case ValueKind::Int:
        return v.as_int() != 0;
    // A BigInt built by int_normalize lies outside the 64-bit range and so cannot be zero.
    case ValueKind::BigInt:
    case ValueKind::Function:
    case ValueKind::Pattern:
    case ValueKind::Match:
        return true;
    case ValueKind::Float:
        // NaN compares unequal to 0.0 and is therefore true, while -0.0 compares equal and is
        // false.
        return !(v.as_float() == 0.0);
    case ValueKind::Complex:
        return !(v.re() == 0.0 && v.im() == 0.0);
    case ValueKind::Fraction:
        return v.fraction().v.get_num() != 0;
    case ValueKind::Str:
        return !v.str().empty();
    case ValueKind::List: {
        ReadBorrow r(v.list().borrow);
        return !v.list().items.empty();
    }
    case ValueKind::Tuple:
        return !v.tuple().items.empty();
    case ValueKind::Dict: {
        ReadBorrow r(v.dict().borrow);
        return !v.dict().items.empty();
    }
    case ValueKind::Set: {
        ReadBorrow r(v.set().borrow);
        return !v.set().items.empty();
    }
    case ValueKind::Expr:
        return !expr_is_zero_number(v);
    case ValueKind::Poly:
        return !poly_is_zero(v);
    case ValueKind::Mpf:
        return !mpf_is_zero(v);
    }
    return true;
}

// Does not truncate: a Float is a type error even when it is whole, and a BigInt gets the separate
// unsupported error.
PyResultOf<std::int64_t> value_to_i64(const Value &v) {
    switch (v.kind()) {
    case ValueKind::Bool:
        return v.as_bool() ? 1 : 0;
    case ValueKind::Int:
        return v.as_int();
    case ValueKind::BigInt:
        return fail(PyError::unsupported("an integer beyond 64 bits"));
    default:
        return fail(PyError::type("an integer is required"));
    }
}

PyResultOf<double> value_to_f64(const Value &v) {
    switch (v.kind()) {
    case ValueKind::Bool:
        return v.as_bool() ? 1.0 : 0.0;
    case ValueKind::Int:
        // Integers beyond 2^53 may lose low bits here; 2^53 + 1 becomes 2^53.
        return static_cast<double>(v.as_int());
    case ValueKind::BigInt: {
        // Rounded once from the whole magnitude: scaling the top 64 bits would round twice.
        double x = mpz_to_f64_nearest(v.bigint().v);
        // The rounding helper reports an integer too large for a double as infinity, which is
        // turned into an overflow error here.
        if (std::isinf(x))
            return fail(PyError::overflow());
        return x;
    }
    case ValueKind::Float:
        return v.as_float();
    case ValueKind::Fraction:
        return mpq_to_f64_nearest(v.fraction().v);
    case ValueKind::Expr: {
        if (auto x = expr_evalf_f64(v))
            return *x;
        return fail(PyError::type("Cannot convert expression to float"));
    }
    case ValueKind::Mpf:
        return mpf_to_f64(v);
    default:
        return fail(PyError::type("a number is required"));
    }
}

std::optional<std::complex<double>> value_as_complex(const Value &v) {
    switch (v.kind()) {
    case ValueKind::Complex:
        return std::complex<double>(v.re(), v.im());
    case ValueKind::Bool:
    case ValueKind::Int:
    case ValueKind::BigInt:
    case ValueKind::Float:
    case ValueKind::Fraction:
    case ValueKind::Mpf:
    case ValueKind::Expr: {
        // Any conversion failure, such as a BigInt that overflows, becomes nullopt, and its error
        // is dropped.
        auto x = value_to_f64(v);
        if (!x)
            return std::nullopt;
        return std::complex<double>(*x, 0.0);
    }
    default:
        return std::nullopt;
    }
}

// ---- Iteration ----

ValueIter::ValueIter(Value list) : list_(std::move(list)), walker_(true) {}
// walker_ selects the mode of next(): true reads list_ live at each call, false hands out the
// iterator's own items_.
ValueIter::ValueIter(std::vector<Value> items) : items_(std::move(items)), walker_(false) {}

std::optional<Value> ValueIter::next() {
    if (walker_) {
        // The live list: appended elements are visited, a shortened list ends the walk.
        ListBody &body = list_.list();
        std::optional<Value> out;
        {
            // The borrow covers this one read only, so the caller can change the list between two
            // calls of next().
            ReadBorrow r(body.borrow);
            if (index_ < body.items.size())
                out = body.items[index_];
        }
        ++index_;
        return out;
    }
    if (index_ >= items_.size())
        return std::nullopt;
    // Each stored item is handed out once, so it can be moved instead of copied.
    return std::move(items_[index_++]);
}

std::optional<Value> value_iter_next(ValueIter &it) {
    return it.next();
}

// pos is a byte offset kept by the caller between calls: start it at 0 and leave it on the start
// of a code point. Nothing is returned once it reaches the end.
std::optional<Value> str_char_next(std::string_view text, std::size_t &pos) {
    if (pos >= text.size())
        return std::nullopt;
    std::size_t start = pos;
    utf8_next(text, pos);
    return value_str_new(text.substr(start, pos - start));
}

// Returns a snapshot that later changes to the container's membership do not affect, although the
// elements are still shared with it. A Str yields one string per code point, and a Dict yields its
// keys in stored order without their values.
PyResultOf<std::vector<Value>> py_to_vec(const Value &v) {
    std::vector<Value> out;
    switch (v.kind()) {
    case ValueKind::Str: {
        std::string_view text = v.str();
        std::size_t pos = 0;
        while (auto c = str_char_next(text, pos))
            out.push_back(std::move(*c));
        return out;
    }
    case ValueKind::List: {
        ReadBorrow r(v.list().borrow);
        return v.list().items;
    }
    case ValueKind::Tuple:
        return v.tuple().items;
    case ValueKind::Dict: {
        ReadBorrow r(v.dict().borrow);
        out.reserve(v.dict().items.size());
        for (const auto &[k, val] : v.dict().items)
            out.push_back(k);
        return out;
    }
    case ValueKind::Set: {
        ReadBorrow r(v.set().borrow);
        return v.set().items;
    }
    default:
        return fail(PyError::type("object is not iterable"));
    }
}

// Only a List is walked live; the other iterable kinds are copied up front, so changing a dict or
// set during the walk does not alter what is visited.
PyResultOf<ValueIter> py_iter(const Value &v) {
    if (v.is(ValueKind::List))
        return ValueIter(v);
    auto items = py_to_vec(v);
    if (!items)
        return fail(std::move(items.error()));
    return ValueIter(std::move(*items));
}

// ---- Work limit ----

namespace {

// Each thread counts its own work. The limit starts at the largest value, so counting alone does
// not fail until set_work_limit lowers it.
struct WorkState {
    std::uint64_t steps = 0;
    std::uint64_t limit = std::numeric_limits<std::uint64_t>::max();
    // Stays set until clear_work_limit_hit, so a caller can still see that the limit was reached
    // after the error itself has been handled.
    bool hit = false;
};
thread_local WorkState work_state;

} // namespace

PyResultOf<void> count_work_step() {
    WorkState &w = work_state;
    ++w.steps;
    // The limit itself is allowed: with a limit of 10, the tenth step succeeds and the eleventh
    // fails.
    if (w.steps > w.limit) {
        w.hit = true;
        return fail(PyError::unsupported("work limit"));
    }
    return {};
}

PyResultOf<void> count_work_steps(std::uint64_t n) {
    if (n == 0)
        return {};
    WorkState &w = work_state;
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    // Caps the sum at the maximum, because a sum that wrapped would come out small and slip under
    // the limit. Comparing n with the room left avoids overflowing in the test itself.
    w.steps = n > kMax - w.steps ? kMax : w.steps + n;
    if (w.steps > w.limit) {
        w.hit = true;
        return fail(PyError::unsupported("work limit"));
    }
    return {};
}

std::uint64_t work_steps() noexcept {
    return work_state.steps;
}
std::uint64_t work_limit() noexcept {
    return work_state.limit;
}
// Leaves the count and the hit flag alone. The limit applies to the thread's running total, so
// allowing 1000 further steps means passing work_steps() + 1000.
void set_work_limit(std::uint64_t limit) noexcept {
    work_state.limit = limit;
}
bool work_limit_hit() noexcept {
    return work_state.hit;
}
void clear_work_limit_hit() noexcept {
    work_state.hit = false;
}

} // namespace quvo
