// Small helpers shared by the signal and transform procedures.
#pragma once

#include <quvo/runtime.hpp>

#include <cmath>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace sigproc {

// The Str of an output or parameter name. Every run builds the same few names, so the thread keeps
// one of each and hands out references to it.
quvo::Value name_text(std::string_view name);

// A result Dict whose keys keep the order given.
inline quvo::PyResult output_dict(std::span<const std::pair<std::string_view, quvo::Value>> entries) {
    std::vector<std::pair<quvo::Value, quvo::Value>> pairs;
    pairs.reserve(entries.size());
    for (const auto &[key, value] : entries)
        pairs.emplace_back(name_text(key), value);
    return quvo::value_dict_new(std::move(pairs));
}
// Written in place: a braced list of entries needs no vector of its own.
inline quvo::PyResult output_dict(std::initializer_list<std::pair<std::string_view, quvo::Value>> entries) {
    return output_dict(std::span(entries.begin(), entries.size()));
}

// The doubles of a List of Floats that a list validator gave.
inline std::vector<double> floats_of(const quvo::Value &list) {
    std::vector<double> out;
    out.reserve(list.list().items.size());
    for (const quvo::Value &v : list.list().items)
        out.push_back(v.as_float());
    return out;
}

// x * k / d where x * k alone may pass the double range while the quotient does not: x as a mantissa
// and a power of two. Wherever the plain product is finite these are its bits.
inline double scaled_product_quotient(double x, double k, double d) {
    if (std::isfinite(x * k))
        return (x * k) / d;
    int e = 0;
    const double m = std::frexp(x, &e);
    return std::ldexp((m * k) / d, e);
}

// A result past the double range has no value to show: refused as out of range.
inline quvo::PyResultOf<void> refuse_unless_finite(std::initializer_list<double> xs) {
    for (double x : xs)
        if (!std::isfinite(x))
            return quvo::fail(quvo::PyError::overflow());
    return {};
}

// A Float result of the runtime as a double.
inline quvo::PyResultOf<double> float_of(const quvo::PyResult &r) {
    if (!r)
        return quvo::fail(r.error());
    return quvo::value_to_f64(*r);
}

} // namespace sigproc
