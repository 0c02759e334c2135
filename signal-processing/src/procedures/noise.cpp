// Noise figure of cascaded stages by the Friis formula.
#include "procedures/rf_comm.hpp"
#include "validate.hpp"

#include <quvo/runtime.hpp>

#include <vector>

namespace sigproc {

using quvo::fail;
using quvo::PyError;

namespace {

Value I(std::int64_t n) {
    return Value::integer(n);
}

// 10 ** (x / 10) for every element of a list of Floats.
quvo::PyResultOf<std::vector<Value>> linear_values(const Value &dbs) {
    std::vector<Value> out;
    for (const Value &x : dbs.list().items) {
        auto exponent = QUVO_TRY(quvo::py_truediv(x, I(10)));
        out.push_back(QUVO_TRY(quvo::py_pow(I(10), exponent)));
    }
    return out;
}

} // namespace

PyResult noise_figure_cascade(std::span<const Value> args) {
    auto nf = QUVO_TRY(require_number_list(args[0], "noise figures in dB", 1, 100));
    auto g = QUVO_TRY(require_number_list(args[1], "gains in dB", 1, 100));
    if (nf.list().items.size() != g.list().items.size()) {
        return fail(PyError::value("give one noise figure and one gain per stage"));
    }
    for (const Value &x : nf.list().items) {
        if (QUVO_TRY(quvo::py_lt(x, I(0))))
            return fail(PyError::value("a noise figure in dB is never negative"));
    }
    auto F = QUVO_TRY(linear_values(nf));
    auto G = QUVO_TRY(linear_values(g));
    // Each stage's noise is divided by the gain of the stages before it; the last gain enters no term.
    std::vector<Value> terms{F[0]};
    Value gain = G[0];
    for (std::size_t i = 1; i < F.size(); ++i) {
        auto excess = QUVO_TRY(quvo::py_sub(F[i], I(1)));
        terms.push_back(QUVO_TRY(quvo::py_truediv(excess, gain)));
        gain = QUVO_TRY(quvo::py_mul(gain, G[i]));
    }
    auto F_total = QUVO_TRY(quvo::py_fsum(quvo::value_list_new(std::move(terms))));
    QUVO_CHECK(rf::require_in_range(F_total));
    auto nf_db = QUVO_TRY(power_db(F_total));
    auto T0 = QUVO_TRY(t0());
    auto excess = QUVO_TRY(quvo::py_sub(F_total, I(1)));
    auto Te = QUVO_TRY(quvo::py_mul(T0, excess));
    auto gain_db = QUVO_TRY(quvo::py_fsum(g));
    return rf::outputs({{"nf_db", nf_db}, {"F", F_total}, {"Te", Te}, {"gain_db", gain_db}});
}

} // namespace sigproc
