// Decibels and levels: powers, power and amplitude ratios, dBm and dBW, sums of levels.
#include "procedures.hpp"
#include "procedures/outputs.hpp"
#include "validate.hpp"

#include <quvo/runtime.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace sigproc {

using quvo::fail;
using quvo::PyError;
using quvo::PyErrorKind;

namespace {

constexpr double kMilliwatt = 0.001;  // the dBm reference, in watts

Value f(double x) { return Value::floating(x); }

// 10 ** (level / divisor). A level too high for the double range is the user's number, not a fault
// of the computation, so it is refused as an input.
PyResult level_to_ratio(const Value& level, double divisor, std::string_view what) {
    auto exponent = quvo::py_truediv(level, f(divisor));
    if (!exponent) return exponent;
    auto ratio = quvo::py_pow(f(10.0), *exponent);
    if (!ratio && ratio.error().kind == PyErrorKind::Overflow) {
        return fail(PyError::value(std::string(what) + " is too large for this calculation"));
    }
    return ratio;
}

}  // namespace

PyResult watts_to_dbm(std::span<const Value> args) {
    auto P = require_positive(args[0], "power");
    if (!P) return P;
    auto in_mw = quvo::py_truediv(*P, f(kMilliwatt));
    if (!in_mw) return in_mw;
    // Near the top of the double range P / 1 mW overflows; an infinite dBm is no answer.
    if (in_mw->is(quvo::ValueKind::Float) && std::isinf(in_mw->as_float()))
        return fail(PyError::value("power is too large for this calculation"));
    auto dBm = power_db(*in_mw);
    if (!dBm) return dBm;
    auto dBW = power_db(*P);
    if (!dBW) return dBW;
    return output_dict({{"dBm", *dBm}, {"dBW", *dBW}});
}

PyResult snr_from_powers(std::span<const Value> args) {
    auto Ps = require_positive(args[0], "signal power");
    if (!Ps) return Ps;
    auto Pn = require_positive(args[1], "noise power");
    if (!Pn) return Pn;
    auto snr = quvo::py_truediv(*Ps, *Pn);
    if (!snr) return snr;
    auto again = quvo::py_truediv(*Ps, *Pn);
    if (!again) return again;
    const double ratio = again->as_float();
    // A ratio past the double range, or below its normal numbers, is still a finite level: the
    // difference of the two levels.
    if (std::isinf(ratio) || ratio < DBL_MIN) {
        const double db = 10.0 * (std::log10(Ps->as_float()) - std::log10(Pn->as_float()));
        return output_dict({{"snr", *snr}, {"snr_db", f(db)}});
    }
    auto snr_db = power_db(*again);
    if (!snr_db) return snr_db;
    return output_dict({{"snr", *snr}, {"snr_db", *snr_db}});
}

PyResult power_ratio_to_db(std::span<const Value> args) {
    auto r = require_positive(args[0], "power ratio");
    if (!r) return r;
    auto dB = power_db(*r);
    if (!dB) return dB;
    return output_dict({{"dB", *dB}});
}

PyResult amplitude_ratio_to_db(std::span<const Value> args) {
    auto r = require_positive(args[0], "amplitude ratio");
    if (!r) return r;
    auto dB = amplitude_db(*r);
    if (!dB) return dB;
    return output_dict({{"dB", *dB}});
}

PyResult db_to_power_ratio(std::span<const Value> args) {
    auto L = require_real(args[0], "level in dB");
    if (!L) return L;
    auto ratio = level_to_ratio(*L, 10.0, "level in dB");
    if (!ratio) return ratio;
    return output_dict({{"ratio", *ratio}});
}

PyResult db_to_amplitude_ratio(std::span<const Value> args) {
    auto L = require_real(args[0], "level in dB");
    if (!L) return L;
    auto ratio = level_to_ratio(*L, 20.0, "level in dB");
    if (!ratio) return ratio;
    return output_dict({{"ratio", *ratio}});
}

PyResult dbm_to_watts(std::span<const Value> args) {
    auto L = require_real(args[0], "power level in dBm");
    if (!L) return L;
    auto ratio = level_to_ratio(*L, 10.0, "power level in dBm");
    if (!ratio) return ratio;
    auto P = quvo::py_mul(f(kMilliwatt), *ratio);
    if (!P) return P;
    auto dBW = quvo::py_sub(*L, f(30.0));
    if (!dBW) return dBW;
    return output_dict({{"P", *P}, {"dBW", *dBW}});
}

PyResult dbm_power_sum(std::span<const Value> args) {
    auto Ls = require_number_list(args[0], "power levels in dBm", 1, std::nullopt);
    if (!Ls) return Ls;
    std::vector<Value> milliwatts;
    for (const Value& L : Ls->list().items) {
        auto p = level_to_ratio(L, 10.0, "a power level in dBm");
        if (!p) return p;
        milliwatts.push_back(std::move(*p));
    }
    auto S = quvo::py_fsum(quvo::value_list_new(std::move(milliwatts)));
    // Finite levels whose powers add up beyond the double range: the sum is the user's, not a fault.
    bool beyond = S ? S->is(quvo::ValueKind::Float) && !std::isfinite(S->as_float())
                    : S.error().kind == PyErrorKind::Overflow;
    if (beyond) return fail(PyError::value("the total of the power levels in dBm is too large for this calculation"));
    if (!S) return S;
    // Powers whose sum falls below the normal doubles: the level of the sum from the largest level
    // and the others' powers relative to it.
    if (S->is(quvo::ValueKind::Float) && S->as_float() < DBL_MIN) {
        double top = -HUGE_VAL;
        for (const Value& L : Ls->list().items) top = std::max(top, L.as_float());
        double rest = 0.0;
        for (const Value& L : Ls->list().items) rest += std::pow(10.0, (L.as_float() - top) / 10.0);
        auto total_W = quvo::py_mul(*S, f(kMilliwatt));
        if (!total_W) return total_W;
        return output_dict({{"total_dBm", f(top + 10.0 * std::log10(rest))}, {"total_W", *total_W}});
    }
    auto total_W = quvo::py_mul(*S, f(kMilliwatt));
    if (!total_W) return total_W;
    auto in_mw = quvo::py_truediv(*total_W, f(kMilliwatt));
    if (!in_mw) return in_mw;
    auto total_dBm = power_db(*in_mw);
    if (!total_dBm) return total_dBm;
    return output_dict({{"total_dBm", *total_dBm}, {"total_W", *total_W}});
}

}  // namespace sigproc
