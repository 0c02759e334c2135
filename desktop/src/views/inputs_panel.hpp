// The inputs card of a capability page, worked out apart from drawing: which inputs show, in how many
// columns, how wide each editor is and what an empty editor says.
#pragma once

#include "catalog/page.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace kolvane {

inline constexpr float kTwoColumnWidth = 820.0f;
inline constexpr float kUnitColumn = 74.0f;
inline constexpr float kInputRowHeight = 32.0f;

// The height the inputs card needs to show its first `rows` editor rows whole, under its heading and a
// formula's find row (`find_row` high with its space; 0 for a procedure).
float inputs_card_height(std::size_t rows, float find_row);
// How many rows a page's shown inputs take in one column (at least 1: the "needs no inputs" line).
std::size_t input_rows(const CapPage &page);

// The inputs listed for editing: every one but the formula's target.
std::vector<const InputField *> shown_inputs(const CapPage &page);

int input_columns(float list_width);

// The name-and-label cell: 42 % of the row, kept between 96 and 250 points.
float label_cell_width(float row_width);
// Whether an input gets a unit field: only a declared unit other than "1".
bool has_unit_column(const InputField &input);
// The value editor's width after the label cell (and the unit column with its spacing), at least 50.
float value_editor_width(float width_after_label, bool unit_column);

// "name   label" for the find chooser.
std::string find_entry_text(const InputField &input);
// The find chooser's closed text: the target's entry, the bare target, or nothing.
std::string find_closed_text(const CapPage &page);

// The label, with " (optional)" for an input that may stay empty.
std::string input_label_text(const InputField &input);

// A drop-down's kind ("choice", "boolean") or a text field.
bool uses_drop_down(const InputField &input);
// What a drop-down shows while its value is empty.
std::string_view empty_choice_text(const InputField &input);
// The hint of an empty text field; empty when none.
std::string_view value_hint(const InputField &input);
// The entries of a drop-down, after "default" for an optional input.
std::vector<std::string> drop_down_entries(const InputField &input);

} // namespace kolvane
