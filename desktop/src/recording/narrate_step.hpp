// Speaking a text into the recording: the speech cache, the WAV reader and the narrate step.
#pragma once

#include "recording/recorder.hpp"

#include <quvo/json.hpp>

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kolvane {

// A speech program gets this long for one text before it is killed.
inline constexpr std::chrono::seconds kSpeechTimeLimit{120};

struct WavClip {
    std::vector<std::int16_t> samples; // mono
    std::uint32_t rate = 0;
};

std::string text_to_speech_error(std::string_view error);
std::string keep_error(const std::filesystem::path &path, std::string_view error);
std::string no_speech_program_text();
// How a child ended, as the messages write it: "exit status: 1" or "signal: 9".
std::string exit_status_text(const ProcessResult &result);
// The first line of a child's standard error, white space trimmed from the whole text first.
std::string first_error_line(std::string_view error);

// The cache file's name (without ".wav"): FNV-1a of the command words and the pronounced text.
std::string speech_cache_name(const std::vector<std::string> &command, std::string_view spoken);
// The settings' cache folder, or this user's own speech cache.
std::filesystem::path speech_cache_folder(const NarrationSettings &settings);
// The default cache folder, made private to this user; refused when someone else owns it.
std::expected<std::filesystem::path, std::string> default_speech_cache();

// Removes the part files ("{name}.XXXXXX.part.wav") that a killed run left in the cache: those last changed
// more than twice the speech time limit before `now`, so that no live run's file goes.
void remove_stale_speech_parts(const std::filesystem::path &folder, std::filesystem::file_time_type now);

// Mono samples of 16-bit PCM frames: the channels' mean, truncated toward zero.
std::vector<std::int16_t> read_pcm16_samples(std::span<const std::uint8_t> data, std::uint16_t channels);
// A WAV file's samples, or the reason it cannot be read ("not a WAV file", ...).
std::expected<WavClip, std::string> read_wav(std::span<const std::uint8_t> bytes);
// The samples from 50 ms before the first to 50 ms after the last sound; all of them when none is loud.
std::vector<std::int16_t> trim_silence(const std::vector<std::int16_t> &samples, std::uint32_t rate);

// Speaks (or reads from the cache) the pronounced text; the samples as read, untrimmed.
std::expected<WavClip, std::string> speak_text(const NarrationSettings &settings, std::string_view spoken);

// Speaks one text into the recording: {"seconds", "spoken"[, "note"]}, or why not. `recorder` is null when
// nothing is recorded; speech settings come from the runner, the pause from the recording's copy.
std::expected<quvo::Json, std::string> narrate_step(Recorder *recorder, const NarrationSettings &settings,
                                                    bool &silence_announced, std::string_view text,
                                                    std::optional<std::string_view> caption, bool block);

} // namespace kolvane
