// Number texts: integer and float reprs, complex components and significant-digit display.
#include <quvo/runtime.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace quvo {

namespace {

// A finite non-zero |x| written by to_chars in scientific form, split into its digit string
// (point removed) and its decimal exponent.
struct Decimal {
    // Never empty for the finite non-zero input expected here; lay_out reads the first digit
    // without checking.
    std::string digits;
    // The power of ten of the first digit, so digits 125 with exponent 2 mean 125.
    int exponent = 0;
};

// Reads "1.25e+02" as digits 125 and exponent 2.
Decimal split_scientific(const char *first, const char *last) {
    Decimal d;
    const char *p = first;
    for (; p != last && *p != 'e'; ++p)
        if (*p != '.')
            d.digits += *p;
    if (p != last) {
        ++p;
        if (p != last && *p == '+')
            ++p; // from_chars takes no '+'; the buffer has no terminator
        std::from_chars(p, last, d.exponent);
    }
    return d;
}

// A text of zeros alone would become empty, which is why the callers handle 0.0 before they get
// here.
void strip_trailing_zeros(std::string &s) {
    while (!s.empty() && s.back() == '0')
        s.pop_back();
}

// Pads the exponent to at least two digits: 5 gives e+05 and -7 gives e-07.
void append_exponent(std::string &out, int e) {
    out += 'e';
    out += e < 0 ? '-' : '+';
    int a = std::abs(e);
    if (a < 10)
        out += '0';
    out += std::to_string(a);
}

// The layout shared by repr and format_sig: exponent form outside [-4, limit), positional inside.
std::string lay_out(const std::string &digits, int e, int limit, bool keep_point_zero) {
    std::string out;
    // With digits 125 and limit 16, exponent 16 gives 1.25e+16, -2 gives 0.0125, 1 gives 12.5 and
    // 2 gives 125, followed by .0 if keep_point_zero is set.
    if (e < -4 || e >= limit) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        append_exponent(out, e);
    } else if (e < 0) {
        out = "0.";
        out.append(static_cast<std::size_t>(-e - 1), '0');
        out += digits;
    } else if (static_cast<int>(digits.size()) > e + 1) {
        out.append(digits, 0, static_cast<std::size_t>(e + 1));
        out += '.';
        out.append(digits, static_cast<std::size_t>(e + 1));
    } else {
        out = digits;
        out.append(static_cast<std::size_t>(e + 1 - static_cast<int>(digits.size())), '0');
        if (keep_point_zero)
            out += ".0";
    }
    return out;
}

} // namespace

std::string fmt_i64(std::int64_t i) {
    // The longest 64-bit integer text has 20 characters with its sign, so the buffer always
    // suffices.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, i);
    return std::string(buf, r.ptr);
}

std::string fmt_float_repr(double x) {
    if (std::isnan(x))
        return "nan";
    if (std::isinf(x))
        return x > 0 ? "inf" : "-inf";
    if (x == 0.0)
        return std::signbit(x) ? "-0.0" : "0.0";
    char buf[64];
    // Without a precision, to_chars writes the shortest digits that read back as the same double.
    // The sign is left out here and put back after the layout.
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
    Decimal d = split_scientific(buf, r.ptr);
    strip_trailing_zeros(d.digits);
    std::string body = lay_out(d.digits, d.exponent, 16, true);
    return x < 0 ? "-" + body : body;
}

// Drops the ".0" that repr adds to whole numbers: 2.0 gives 2 and -0.0 gives -0, while 1e+16 has
// no such ending and stays as it is.
std::string float_component_text(double x) {
    if (std::isnan(x))
        return "nan";
    if (std::isinf(x))
        return x > 0 ? "inf" : "-inf";
    std::string s = fmt_float_repr(x);
    if (s.size() >= 2 && s.compare(s.size() - 2, 2, ".0") == 0)
        s.resize(s.size() - 2);
    return s;
}

// Rounds to sig significant digits, with zero treated as one. The digit count is also the limit
// for positional form: 1234.5 gives 1234.5 at 6 digits but 1.23e+03 at 3.
std::string format_sig(double x, unsigned sig) {
    if (std::isnan(x))
        return "nan";
    if (std::isinf(x))
        return x > 0 ? "inf" : "-inf";
    if (x == 0.0)
        return std::signbit(x) ? "-0" : "0";
    // The formatter takes at most 65,535 digits after the point.
    unsigned p = std::min(std::max(sig, 1u), 65536u);
    // The 32 extra characters leave room for the point and the exponent.
    std::string buf(p + 32, '\0');
    // The precision counts digits after the point, and one digit stands before it, hence p - 1.
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(x), std::chars_format::scientific,
                           static_cast<int>(p - 1));
    Decimal d = split_scientific(buf.data(), r.ptr);
    strip_trailing_zeros(d.digits);
    std::string body = lay_out(d.digits, d.exponent, static_cast<int>(p), false);
    return std::signbit(x) ? "-" + body : body;
}

// The bit length is tested first, so a huge integer is refused without the cost of converting it.
PyResultOf<std::string> fmt_bigint(const mpz_class &n) {
    std::size_t bits = mpz_sizeinbase(n.get_mpz_t(), 2);
    // 14,284 bits always fit in 4,300 digits; above 14,288 bits there are always more.
    if (bits <= 14288) {
        std::string s = n.get_str(10);
        // The minus sign does not count towards the digit limit.
        std::size_t digits = s.size() - (s[0] == '-' ? 1 : 0);
        if (digits <= kMaxIntStrDigits)
            return s;
    }
    return fail(PyError::value("Exceeds the limit (4300 digits) for integer string conversion; "
                               "use sys.set_int_max_str_digits() to increase the limit"));
}

} // namespace quvo
