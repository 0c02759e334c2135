// A script file: its steps and the window, recording and narration settings of the run.
#pragma once

#include "automation/action.hpp"
#include "recording/narration.hpp"

#include <quvo/json.hpp>

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kolvane {

// A recording request, from a script's "record" or from the command line.
struct RecordSettings {
    std::string file;
    std::uint32_t fps = 30;
    float hold = 1.2f; // seconds, 0 to 600
    bool pointer = true;
    bool frames = false;
    friend bool operator==(const RecordSettings &, const RecordSettings &) = default;
};

struct Script {
    std::vector<Action> steps;
    NarrationSettings narration_settings; // filled by the program's start-up from `narration`
    std::optional<std::pair<float, float>> size;
    std::optional<std::string> theme; // lower case
    std::optional<float> scale;
    std::optional<std::string> renderer;
    std::optional<quvo::Json> narration;
    std::optional<RecordSettings> record;
};

// The whole script text to a Script, or one message for a person (the caller adds the path).
std::expected<Script, std::string> parse_script(std::string_view text);

} // namespace kolvane
