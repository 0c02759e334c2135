// Steps shared by the line, link, radar and communication procedures.
#include "procedures/rf_comm.hpp"
#include "procedures/outputs.hpp"

#include <quvo/runtime.hpp>

#include <cmath>
#include <vector>

namespace sigproc::rf {

Value outputs(std::initializer_list<std::pair<std::string_view, Value>> entries) {
    // Making a Dict cannot fail.
    return *output_dict(entries);
}

// An overflow, which the self-check answers as inputs outside the range of the calculation.
quvo::PyError out_of_range() {
    return quvo::PyError::overflow();
}

quvo::PyResultOf<void> require_in_range(const Value &v) {
    if (v.is(quvo::ValueKind::Float) && !std::isfinite(v.as_float()))
        return quvo::fail(out_of_range());
    return {};
}

PrecisionGuard::PrecisionGuard() noexcept : saved_(quvo::working_precision()) {}

PrecisionGuard::~PrecisionGuard() {
    restore();
}

void PrecisionGuard::restore() noexcept {
    if (restored_)
        return;
    restored_ = true;
    // The saved value was a valid precision, so writing it back cannot fail.
    (void)quvo::set_working_precision("workprec", Value::integer(static_cast<std::int64_t>(saved_)));
}

} // namespace sigproc::rf
