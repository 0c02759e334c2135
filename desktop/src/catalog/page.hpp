// The page of an open capability: its inputs with their first values, and a formula's target.
#pragma once

#include "catalog/catalog.hpp"

#include <quvo/model.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolvane {

struct InputField {
    std::string symbol;
    std::string label;
    std::string unit_default; // the kind's SI unit, "1" when dimensionless, empty for an unknown kind
    std::string type;
    std::vector<std::string> choices;
    std::string value;
    std::string unit;
    std::string example_value;
    std::string example_unit;
    bool required = true;
    friend bool operator==(const InputField &, const InputField &) = default;
};

struct CapPage {
    std::string key;
    std::vector<InputField> inputs;
    std::optional<std::string> target;
    std::optional<std::string> default_target;
    // On a page filled from a question: the output the question asks for, shown first.
    std::optional<std::string> leading_output;
    std::string_view model = "signal_processing";
    bool formula = false;
    friend bool operator==(const CapPage &, const CapPage &) = default;
};

// A page of the built-in pack, or none when the pack has no capability with that id.
std::optional<CapPage> cap_page(std::string_view id);
// The same on a given model and display data.
std::optional<CapPage> cap_page(const quvo::PackModel &model, const PackData &data, std::string_view id);

// The refusal of a name that several inputs match alike, differing only by case (their symbols given).
std::string inputs_alike_message(std::string_view name, const std::vector<std::string> &symbols);

// The SI unit of a quantity kind of the model; empty when the model has no such kind.
std::string page_kind_unit(const quvo::PackModel &model, std::string_view kind);

} // namespace kolvane
