// Units and model expressions in the solver's terms.
#include "engine_model.hpp"

#include "expr.hpp"
#include <quvo/units.hpp>

#include <array>
#include <string>

namespace quvo {

namespace {

std::optional<UnitRead> parse_unit_read(std::string_view text) {
    auto unit = parse_unit(text);
    if (!unit)
        return std::nullopt;
    UnitRead out;
    for (std::size_t i = 0; i < Dimension::kCount; ++i) {
        out.dim.num[i] = unit->dim.exps[i].num;
        out.dim.den[i] = unit->dim.exps[i].den;
    }
    out.scale = unit->scale;
    out.offset = unit->offset;
    return out;
}

} // namespace

// Requests name the same few units again and again, and reading one costs far more than a lookup,
// so each thread keeps the last short unit texts it read.
std::optional<UnitRead> read_unit(std::string_view text) {
    struct Recent {
        bool used = false;
        std::string text;
        std::optional<UnitRead> unit;
    };
    constexpr std::size_t kRecent = 16;
    constexpr std::size_t kLongest = 32;
    thread_local std::array<Recent, kRecent> recent;
    thread_local std::size_t next = 0;
    if (text.size() > kLongest)
        return parse_unit_read(text);
    for (const Recent &r : recent) {
        if (r.used && r.text == text)
            return r.unit;
    }
    Recent &slot = recent[next];
    next = (next + 1) % kRecent;
    slot.used = true;
    slot.text.assign(text);
    slot.unit = parse_unit_read(text);
    return slot.unit;
}

std::optional<Complex> eval_complex(const ModelExpr &e, const SiValues &values) {
    auto z = eval_expr_complex(e, values);
    if (!z)
        return std::nullopt;
    return Complex(z->re, z->im);
}

std::optional<double> log10_magnitude(const ModelExpr &e, const SiValues &values) {
    return expr_log10_magnitude(e, values);
}

double complex_abs(Complex z) {
    return cx_abs(z.real(), z.imag());
}

} // namespace quvo
