// Narration settings of a recording: the speech command line (or why there is none) and pronunciations.
#pragma once

#include <quvo/json.hpp>

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kolvane {

using Pronunciations = std::vector<std::pair<std::string, std::string>>; // (written, spoken)

struct NarrationSettings {
    std::string voice_name;
    Pronunciations pronunciations; // cleaned and sorted, longest written text first
    // The program and its arguments; "{wav}" stands for the output file. Absent exactly when `problem` is
    // set.
    std::optional<std::vector<std::string>> command;
    std::optional<std::string> problem;
    std::optional<std::filesystem::path> cache;
    std::optional<float> loudness = -16.0f; // LUFS; absent switches normalisation off
    float pad = 0.45f;                      // seconds of pause after each narration
    friend bool operator==(const NarrationSettings &, const NarrationSettings &) = default;
};

// Reads a script's "narration" value (none: every default) with relative paths taken from base.
std::expected<NarrationSettings, std::string> parse_narration(const quvo::Json *value,
                                                              const std::filesystem::path &base);
std::expected<Pronunciations, std::string> parse_pronunciations(const quvo::Json &value);
// Replaces whole words (and words right after digits) by their spoken form; replaced text is not rescanned.
std::string apply_pronunciations(const Pronunciations &list, std::string_view text);
// A text starting with "/" is used as it is; any other is joined to base.
std::filesystem::path resolve_path(const std::filesystem::path &base, std::string_view text);
std::optional<std::string> voice_name_from_json(const quvo::Json &object);
// The voice file's stem without ".onnx" ("voice.onnx.json" gives "voice").
std::string voice_name_from_path(const std::filesystem::path &path);

// Runs "piper --help" from the search path; true when it starts and its help names its speech options.
bool piper_on_path();

} // namespace kolvane
