// Units and model expressions in the solver's terms.
#include "engine_model.hpp"

#include "expr.hpp"
#include <quvo/units.hpp>

namespace quvo {

std::optional<UnitRead> read_unit(std::string_view text) {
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
