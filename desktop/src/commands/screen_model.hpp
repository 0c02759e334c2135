// The command reader's private model of the window, changed clause by clause as the actions would.
#pragma once

#include <quvo/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kolvane::intent {

struct InputRow {
    std::string symbol;
    std::string meaning;
    std::string value;
    std::string unit;
    std::string type;
    std::vector<std::string> choices;
    bool has_unit = false;
    friend bool operator==(const InputRow &, const InputRow &) = default;
};

struct AnswerRow {
    std::string symbol;
    std::string meaning;
    std::string value;
    std::string unit;
    friend bool operator==(const AnswerRow &, const AnswerRow &) = default;
};

struct ScreenModel {
    std::string view;
    bool dark = true;
    std::optional<std::string> model_id;
    std::optional<std::string> open_key; // "model/capability"
    std::string capability_name;
    bool find_open = false;
    std::vector<InputRow> inputs;
    std::string answer_state;
    std::vector<AnswerRow> answer_values;
    std::string answer_message;
    std::vector<std::string> figure_titles;
    bool one_at_a_time = false;
    std::optional<std::size_t> current_figure;
    std::optional<std::size_t> enlarged_figure;
    bool about_open = false;
    std::string search_text;
    std::vector<std::pair<std::string, std::string>> search_results; // (name, open key)
    std::vector<std::string> other_readings;
    std::vector<std::string> closest;
    bool banner_shown = false;
    std::optional<std::string> explanation;
    std::vector<std::string> rect_names;
    std::string app_version;
    std::vector<std::string> path_names;
    bool has_tab = false;
    bool dirty = false;       // the inputs changed; the answer and figures are out of date
    bool rects_stale = false; // the page changed; rect_names no longer describes the screen
    std::optional<std::string> last_set_symbol;
};

// Null as the empty text, a string's characters, anything else as compact JSON.
std::string json_value_text(const quvo::Json &value);

} // namespace kolvane::intent
