// Turning what a person reads off the screen (names, numbers, words of titles) into the things they name.
#pragma once

#include "automation/action.hpp"
#include "catalog/page.hpp"
#include "catalog/search.hpp"
#include "shell/app.hpp"
#include "shell/regions.hpp"

#include <sigproc/pack.hpp>

#include <cstddef>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kolvane {

// Trimmed, fully lower-cased, "-" and U+0020 turned into "_": an id and its spoken forms meet.
std::string normalise_name(std::string_view name);

// Only the built-in pack can be opened; it is found by its id or its display name.
std::expected<const sigproc::PackEntry *, std::string> find_model_by_name(std::string_view name);
// An id pass (exact or normalised), then a title pass over the model's index entry.
std::expected<std::string, std::string> find_capability_by_name(std::string_view model,
                                                                std::string_view name);
std::optional<std::string> capability_id_if_found(std::string_view model, std::string_view name);

// A 1-based number or words of a title, as an index into `titles`.
std::expected<std::size_t, std::string> resolve_by_index_or_title(const ItemRef &item,
                                                                  std::span<const std::string> titles);
std::expected<std::vector<std::string>, std::string> figure_titles(const View &view);
std::optional<std::size_t> figure_number(const View &view, const ItemRef &item);

enum class CycleWay : std::uint8_t { Next, Previous };
std::size_t cycle_index(CycleWay way, std::size_t count, std::size_t index);

std::string choose_range_message(std::size_t count, std::uint64_t requested);
std::string closest_error(std::string_view message);
std::string other_readings_error(std::string_view message);

// The kept reading whose banner belongs to the open capability, if any.
const Read *reading_on_screen(const App &app);
// The reading's own capability, then its alternatives, leaving out the open one.
std::vector<SearchResult> other_inputs(const Read &reading, std::string_view model, std::string_view key);

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b);
// The input a name names: the one spelt exactly so, else the only one spelt so ignoring ASCII case; null
// when none is. Inputs that differ only by case and match the name alike: the message naming them.
std::expected<InputField *, std::string> find_input(std::vector<InputField> &inputs, std::string_view name);
// As find_input, but the formula's current target is not settable: null when the name names it.
std::expected<InputField *, std::string> find_settable_input(std::vector<InputField> &inputs,
                                                             const std::optional<std::string> &target,
                                                             std::string_view name);
std::optional<std::string> find_choice(std::span<const std::string> choices, std::string_view text);

bool entry_visible(const RegionMap &regions, std::string_view model, std::string_view capability);
// Back to the worked example: every input's texts and the target.
void restore_saved_inputs(CapPage &page);
void remember_changed_input(View &view, std::string_view name);

quvo::Json recording_detail(quvo::Json report);
quvo::Json file_detail(const std::filesystem::path &path);
std::pair<std::string, std::string> failed_control_line(std::string_view line, std::string message);

} // namespace kolvane
