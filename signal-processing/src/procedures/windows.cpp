// Cosine-sum windows: their samples and coherent gain, and their tabulated main-lobe widths.
#include "procedures.hpp"
#include "procedures/outputs.hpp"
#include "procedures/filters.hpp"
#include "procedures/spectral.hpp"
#include "procedures/spectral_kernels.hpp"
#include "validate.hpp"

#include <quvo/runtime.hpp>

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sigproc {

using quvo::fail;
using quvo::PyError;

namespace {

// Samples cosine-sum windows and reports their main-lobe widths. Both procedures first put the
// window name through known_window, which checks it against the per-thread table.
// window_coefficients then picks the cosine weights, adds each sample's terms in an ExactSum and
// adds the finished samples once more for the gain. window_mainlobe_width reads the width from the
// table that known_window returns and converts it to hertz when a sampling rate is given.
constexpr double kPi = 3.141592653589793;

Value f(double x) {
    return Value::floating(x);
}
Value i(std::int64_t n) {
    return Value::integer(n);
}

// The window table's names, or the refusal that lists them.
PyResult known_window(const Value &window) {
    auto names = QUVO_TRY(window_names());
    if (QUVO_TRY(quvo::py_contains(names, window)))
        return names;
    const Value listed[] = {QUVO_TRY(window_names_2())};
    auto joined = QUVO_TRY(quvo::py_call_method(quvo::value_str_new(", "), "join", listed));
    return fail(PyError::value("window must be one of " + std::string(joined.str())));
}

// Any name not matched here gets the single weight 1.0 of the rectangular window, so known_window
// must have accepted the name beforehand.
std::vector<double> cosine_coefficients(const Value &window) {
    if (quvo::py_eq(window, quvo::value_str_new("hann")))
        return {0.5, 0.5};
    if (quvo::py_eq(window, quvo::value_str_new("hamming")))
        return {0.54, 0.46};
    if (quvo::py_eq(window, quvo::value_str_new("blackman")))
        return {0.42, 0.5, 0.08};
    return {1.0};
}

} // namespace

PyResult window_coefficients(std::span<const Value> args) {
    const Value &window = args[0];
    QUVO_CHECK(known_window(window));
    const Value symmetric = quvo::value_str_new("symmetric");
    if (!quvo::py_eq(args[2], symmetric) && !quvo::py_eq(args[2], quvo::value_str_new("periodic")))
        return fail(PyError::value("form must be symmetric or periodic"));
    auto N = QUVO_TRY(require_whole(args[1], "window length N", 2, 100000));
    const std::int64_t n = N.as_int();
    // The symmetric form divides by n - 1, so the last sample completes the period and repeats the
    // first; the periodic form stops one sample short of that. For hann with n = 4 the samples are
    // about 0, 0.75, 0.75, 0 and 0, 0.5, 1, 0.5. M is at least 1 because n is at least 2.
    const std::int64_t M = quvo::py_eq(args[2], symmetric) ? n - 1 : n;
    const std::vector<double> a = cosine_coefficients(window);

    // Every sample from the formula itself: mirroring one half would not give the same bits.
    const double two_pi = 2.0 * kPi;
    std::vector<double> w;
    w.reserve(static_cast<std::size_t>(n));
    ExactSum sum;
    for (std::int64_t k = 0; k < n; ++k) {
        sum.clear();
        for (std::size_t c = 0; c < a.size(); ++c) {
            // Odd terms are subtracted: blackman at k = 0 is 0.42 - 0.5 + 0.08, zero up to
            // rounding.
            const double sign = c % 2 ? -1.0 : 1.0;
            const double angle =
                ((two_pi * static_cast<double>(c)) * static_cast<double>(k)) / static_cast<double>(M);
            auto cosine = QUVO_TRY(quvo::math_call("cos", f(angle)));
            for (int step = 0; step < 4; ++step)
                QUVO_CHECK(quvo::count_work_step());
            sum.add((sign * a[c]) * cosine.as_float());
        }
        w.push_back(QUVO_TRY(sum.result()));
    }
    // The accumulator still holds the last sample's terms, which would otherwise be counted in the
    // gain.
    sum.clear();
    for (double x : w)
        sum.add(x);
    const double gain = QUVO_TRY(sum.result()) / static_cast<double>(n);
    return output_dict({{"w", quvo::value_list_of_floats(w)}, {"coherent_gain", f(gain)}});
}

PyResult window_mainlobe_width(std::span<const Value> args) {
    auto names = QUVO_TRY(known_window(args[0]));
    auto N = QUVO_TRY(require_whole(args[1], "window length N", 8, std::nullopt));
    auto width = QUVO_TRY(quvo::py_float(QUVO_TRY(quvo::py_getitem(names, args[0]))));
    // The first null lies half a main lobe from the centre: hann's 4.0 bins give 2.0.
    std::vector<std::pair<std::string_view, Value>> out{
        {"width_bins", width}, {"first_null_bins", QUVO_TRY(quvo::py_truediv(width, i(2)))}};
    if (!args[2].is(quvo::ValueKind::None)) {
        auto fs = QUVO_TRY(require_positive(args[2], "sampling rate"));
        // width fs may pass the double range while width fs / N does not.
        const double hz = scaled_product_quotient(fs.as_float(), width.as_float(), QUVO_TRY(quvo::value_to_f64(N)));
        QUVO_CHECK(refuse_unless_finite({hz}));
        out.emplace_back("width_hz", Value::floating(hz));
    }
    return output_dict(std::move(out));
}

} // namespace sigproc
