// Readers of single arguments of the action language: a typed value, or a message for a person.
#pragma once

#include "automation/action.hpp"

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace kolvane {

struct SplitArg {
    std::string arg;  // the first argument, without its double quotes
    std::string rest; // what follows, white space at its start removed
};

struct TextSeconds {
    std::string text;
    std::optional<float> seconds;
};

struct WindowSize {
    float width = 0;
    float height = 0;
};

// The first argument of a text; double quotes hold an argument with white space (no escapes).
SplitArg split_quoted_arg(std::string_view text);
// "3s" or "1500ms" as seconds from 0 to 600; empty when the word is no time.
std::optional<float> parse_time_word(std::string_view word);
// A text optionally followed by a time word (caption, title, zoom, highlight).
std::expected<TextSeconds, std::string> parse_seconds_arg(std::string_view text);
std::expected<std::string, std::string> require_text_arg(std::string_view text, std::string_view usage);
std::expected<std::uint32_t, std::string> parse_fps_arg(std::string_view arg);
std::expected<NavChoice, std::string> parse_show_hide_arg(std::string_view arg);
std::expected<PageTab, std::string> parse_tab_arg(std::string_view arg);
std::expected<ThemeChoice, std::string> parse_theme_arg(std::string_view arg);
std::expected<WindowSize, std::string> parse_size_arg(std::string_view arg);
// Milliseconds of a timed wait, 0 to 600000; a bare number counts milliseconds.
std::expected<std::uint64_t, std::string> parse_wait_arg(std::string_view arg);
std::expected<std::string, std::string> parse_scroll_target(std::string_view arg);
std::expected<ScrollAmount, std::string> parse_scroll_amount(std::string_view arg);
std::expected<ItemRef, std::string> parse_item_ref(std::string_view arg);

} // namespace kolvane
