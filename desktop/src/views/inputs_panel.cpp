/*
 * Works out the texts, entries and sizes that the inputs card draws with, without drawing or
 * changing anything itself. Each function derives its result from its arguments alone, so the
 * card's height can be asked for before the card is drawn. The order of drop_down_entries is part
 * of the contract: an optional input has "default" first, and the editor treats that index as an
 * empty value.
 */
#include "views/inputs_panel.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace kolvane {

// The pointers lead into page.inputs and go stale when that vector grows or is replaced.
std::vector<const InputField *> shown_inputs(const CapPage &page) {
    std::vector<const InputField *> out;
    for (const InputField &input : page.inputs)
        if (!(page.target && *page.target == input.symbol))
            out.push_back(&input);
    return out;
}

float inputs_card_height(std::size_t rows, float find_row) {
    // Margins 14 above and below, the 32-point heading and 4 points under it; each row and its 2 points.
    return 14.0f + 32.0f + 4.0f + find_row + static_cast<float>(rows) * (kInputRowHeight + 2.0f) + 14.0f;
}

std::size_t input_rows(const CapPage &page) {
    // A page without inputs to show still counts one row, which holds the message in the card.
    return std::max<std::size_t>(shown_inputs(page).size(), 1);
}

int input_columns(float list_width) {
    return list_width >= kTwoColumnWidth ? 2 : 1;
}

float label_cell_width(float row_width) {
    // 42 percent of the row within fixed bounds: 400 gives 168, 200 gives 96 instead of 84, and
    // 700 gives 250 instead of 294.
    return std::clamp(row_width * 0.42f, 96.0f, 250.0f);
}

bool has_unit_column(const InputField &input) {
    return !input.unit_default.empty() && input.unit_default != "1";
}

float value_editor_width(float width_after_label, bool unit_column) {
    const float unit = unit_column ? kUnitColumn + 6.0f : 0.0f;
    return std::max(width_after_label - unit - 16.0f, 50.0f);
}

std::string find_entry_text(const InputField &input) {
    return fmt::format("{}   {}", input.symbol, input.label);
}

std::string find_closed_text(const CapPage &page) {
    if (!page.target)
        return {};
    for (const InputField &input : page.inputs)
        if (input.symbol == *page.target)
            return find_entry_text(input);
    // A target that matches no input is shown by its bare symbol.
    return *page.target;
}

std::string input_label_text(const InputField &input) {
    return input.required ? input.label : input.label + " (optional)";
}

bool uses_drop_down(const InputField &input) {
    return input.type == "choice" || input.type == "boolean";
}

std::string_view empty_choice_text(const InputField &input) {
    return input.required ? "choose" : "default";
}

std::string_view value_hint(const InputField &input) {
    if (input.type == "vector")
        return "e.g. 1, 2, 3";
    if (input.type == "matrix")
        return "e.g. [[1, 2], [3, 4]]";
    return input.required ? "" : "default";
}

std::vector<std::string> drop_down_entries(const InputField &input) {
    std::vector<std::string> out;
    if (!input.required)
        out.push_back("default");
    if (input.type == "boolean") {
        out.push_back("true");
        out.push_back("false");
    } else {
        out.insert(out.end(), input.choices.begin(), input.choices.end());
    }
    return out;
}

} // namespace kolvane
