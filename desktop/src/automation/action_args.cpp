/*
 * Reads the argument text of automation commands into typed values and checks their ranges. Each
 * reader trims its input first, and those that match fixed words also lower the case, so spacing
 * and capitals do not matter there. Readers that can refuse return std::expected with a message
 * meant to be shown, while parse_time_word returns an empty optional and leaves the wording to its
 * caller. parse_seconds_arg builds on it to separate a text from the time after it. No state is
 * kept between calls.
 */
#include "automation/action_args.hpp"

#include "automation/words.hpp"

#include <quvo/num_read.hpp>
#include <quvo/unicode.hpp>

#include <array>
#include <cmath>
#include <fmt/format.h>
#include <fmt/ranges.h>

namespace kolvane {

namespace {

// Byte offset of the first white-space character at or after pos, or npos.
std::size_t find_white_space(std::string_view text, std::size_t pos = 0) {
    // decode_at moves next past one whole character, so the scan steps by characters and not by
    // bytes. pos stays on the start of the character, which is the offset to return.
    while (pos < text.size()) {
        std::size_t next = pos;
        if (is_white_space(quvo::unicode::decode_at(text, next)))
            return pos;
        pos = next;
    }
    return std::string_view::npos;
}

// A half-open byte range, from start up to but not including end. A start of npos means nothing
// was found.
struct Span {
    std::size_t start = std::string_view::npos;
    std::size_t end = 0;
};

// Scans forward, because characters are decoded from their first byte, and keeps overwriting the
// result until the last match remains. In a run of several spaces only the final one is reported,
// so the caller trims what lies before it.
Span last_white_space(std::string_view text) {
    Span found;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t start = pos;
        if (is_white_space(quvo::unicode::decode_at(text, pos)))
            found = {start, pos};
    }
    return found;
}

bool ends_with(std::string_view text, std::string_view tail) {
    return text.ends_with(tail);
}

} // namespace

// Gives the first argument and the rest of the text with its leading space removed. For "my clip"
// 30 these are my clip and 30. Empty input gives two empty parts.
SplitArg split_quoted_arg(std::string_view text) {
    text = trim_start(text);
    if (text.empty())
        return {};
    if (text.front() == '"') {
        // The search starts at 1 to step over the opening quote, so an empty pair of quotes gives
        // an empty first argument. Without a closing quote the text is split at white space as
        // usual and the quote character stays in it.
        std::size_t close = text.find('"', 1);
        if (close != std::string_view::npos)
            return {std::string(text.substr(1, close - 1)), std::string(trim_start(text.substr(close + 1)))};
    }
    std::size_t space = find_white_space(text);
    if (space == std::string_view::npos)
        return {std::string(text), {}};
    return {std::string(text.substr(0, space)), std::string(trim_start(text.substr(space)))};
}

// Accepts a number with a unit, from 0 to 600 seconds: 1500ms gives 1.5 and 3s gives 3. A bare
// number is refused because seconds is then never set, which lets parse_seconds_arg keep a
// trailing number as part of its text.
std::optional<float> parse_time_word(std::string_view word) {
    std::string lowered = lower_ascii(trim(word));
    // A view into lowered, which has to stay alive and unchanged while w is used.
    std::string_view w = lowered;
    std::optional<float> seconds;
    // ms is tested before s because it ends in s too. The other order would try to read 1500m as a
    // number.
    if (w.size() >= 2 && ends_with(w, "ms")) {
        auto ms = read_finite_f32(w.substr(0, w.size() - 2));
        if (!ms)
            return std::nullopt;
        seconds = *ms / 1000.0f;
    } else if (ends_with(w, "s")) {
        seconds = read_finite_f32(w.substr(0, w.size() - 1));
    }
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0.0f || *seconds > 600.0f)
        return std::nullopt;
    return seconds;
}

// A quoted text is read strictly: whatever follows the closing quote must be a time. An unquoted
// text is read leniently: Hello world 3s gives Hello world and 3 seconds, while Hello world is
// kept whole with no seconds. Empty input is not an error and gives an empty result.
std::expected<TextSeconds, std::string> parse_seconds_arg(std::string_view text) {
    text = trim(text);
    if (text.empty())
        return TextSeconds{};
    if (text.front() == '"') {
        std::size_t close = text.find('"', 1);
        if (close == std::string_view::npos)
            return std::unexpected("the text has no closing quote");
        TextSeconds result{std::string(text.substr(1, close - 1)), std::nullopt};
        std::string_view after = trim(text.substr(close + 1));
        if (after.empty())
            return result;
        result.seconds = parse_time_word(after);
        if (!result.seconds)
            return std::unexpected(fmt::format("\"{}\": write the time as 3s or 1500ms", after));
        return result;
    }
    // Only the last word can be the time. A single word such as 3s has no white space before it,
    // so it is taken as the text.
    Span space = last_white_space(text);
    if (space.start != std::string_view::npos) {
        if (auto seconds = parse_time_word(text.substr(space.end)))
            return TextSeconds{std::string(trim(text.substr(0, space.start))), seconds};
    }
    return TextSeconds{std::string(text), std::nullopt};
}

// usage completes the message after the word give, so callers pass a phrase that names what is
// wanted.
std::expected<std::string, std::string> require_text_arg(std::string_view text, std::string_view usage) {
    text = trim(text);
    if (text.empty())
        return std::unexpected(fmt::format("give {}", usage));
    return std::string(text);
}

std::expected<std::uint32_t, std::string> parse_fps_arg(std::string_view arg) {
    std::string_view text = trim(arg);
    while (ends_with(text, "fps"))
        text.remove_suffix(3);
    // Trimmed again because removing the suffix from 30 fps leaves a space after the number.
    auto fps = read_whole_u32(trim(text));
    if (!fps || *fps < 1 || *fps > 120)
        return std::unexpected(fmt::format("\"{}\": frames a second, 1 to 120", arg));
    return *fps;
}

std::expected<NavChoice, std::string> parse_show_hide_arg(std::string_view arg) {
    std::string word = lower_ascii(trim(arg));
    // No argument means toggle, the same value that ActionKind::Nav starts with.
    if (word.empty() || word == "toggle")
        return NavChoice::Toggle;
    if (word == "on" || word == "show" || word == "open" || word == "true")
        return NavChoice::Show;
    if (word == "off" || word == "hide" || word == "close" || word == "false")
        return NavChoice::Hide;
    return std::unexpected(fmt::format("\"{}\": use show, hide or toggle", word));
}

// Unlike the theme and the show or hide arguments, an empty one is refused here, since there is no
// tab to toggle to.
std::expected<PageTab, std::string> parse_tab_arg(std::string_view arg) {
    std::string word = lower_ascii(trim(arg));
    if (word == "input" || word == "inputs")
        return PageTab::Inputs;
    if (word == "figure" || word == "figures")
        return PageTab::Figures;
    if (word == "meaning" || word == "details" || word == "explanation" || word == "what this means")
        return PageTab::Explanation;
    return std::unexpected(fmt::format("\"{}\": use inputs, figures or explanation", word));
}

std::expected<ThemeChoice, std::string> parse_theme_arg(std::string_view arg) {
    std::string word = lower_ascii(trim(arg));
    if (word.empty() || word == "toggle")
        return ThemeChoice::Toggle;
    if (word == "light")
        return ThemeChoice::Light;
    if (word == "dark")
        return ThemeChoice::Dark;
    return std::unexpected(fmt::format("\"{}\": use dark, light or toggle", word));
}

// Splits at the first x of either case and trims both sides, so 1600 x 1000 is read like
// 1600x1000.
std::expected<WindowSize, std::string> parse_size_arg(std::string_view arg) {
    std::string_view text = trim(arg);
    std::size_t x = text.find_first_of("xX");
    auto malformed = [&] {
        return std::unexpected(fmt::format("\"{}\": write the size as WIDTHxHEIGHT, e.g. 1600x1000", arg));
    };
    if (x == std::string_view::npos)
        return malformed();
    auto width = read_finite_f32(trim(text.substr(0, x)));
    auto height = read_finite_f32(trim(text.substr(x + 1)));
    if (!width || !height)
        return malformed();
    // Both limits are inclusive. The size was readable by this point, so the message names the
    // allowed range and not the format.
    if (!(*width >= 640.0f && *width <= 7680.0f && *height >= 480.0f && *height <= 4320.0f))
        return std::unexpected(fmt::format("{}x{}: the window is between 640x480 and 7680x4320",
                                           format_f32(*width), format_f32(*height)));
    return WindowSize{*width, *height};
}

// Returns milliseconds. A bare number already counts as milliseconds, unlike in parse_time_word:
// 500 and 500ms give 500, and 2s is multiplied by 1000 to give 2000.
std::expected<std::uint64_t, std::string> parse_wait_arg(std::string_view arg) {
    std::string lowered = lower_ascii(trim(arg));
    std::string_view text = lowered;
    double factor = 1;
    if (ends_with(text, "ms")) {
        text.remove_suffix(2);
    } else if (ends_with(text, "s")) {
        text.remove_suffix(1);
        factor = 1000;
    }
    double value = 0;
    bool read = quvo::read_double(trim(text), value);
    double ms = value * factor;
    // The comparisons are negated so that a NaN, for which every comparison is false, is refused
    // too. The limit applies after scaling: 600s is exactly 600000 and passes, 601s does not.
    if (!read || !(value >= 0) || !(ms <= 600000))
        return std::unexpected(
            fmt::format("\"{}\": wait idle, or a time such as 500, 500ms or 2s (at most 10 minutes)", arg));
    // Rounds to the nearest millisecond, with halves going up, so 1.5ms waits 2.
    return quvo::saturating_u64(std::round(ms));
}

// Returns the lowered name from the fixed list, so Home and home give the same region. The error
// lists the names from that same array.
std::expected<std::string, std::string> parse_scroll_target(std::string_view arg) {
    static constexpr std::array<std::string_view, 6> names{"navigation", "home",   "model",
                                                           "answer",     "inputs", "explanation"};
    std::string word = lower_ascii(trim(arg));
    for (std::string_view name : names)
        if (word == name)
            return word;
    return std::unexpected(fmt::format("\"{}\" does not scroll: use one of {}", arg, fmt::join(names, ", ")));
}

// The words up and down stand for 300 points each way. Words are tried first and a number last,
// and the number has no range limit here.
std::expected<ScrollAmount, std::string> parse_scroll_amount(std::string_view arg) {
    std::string word = lower_ascii(trim(arg));
    if (word == "up")
        return ScrollAmount{ScrollAmount::By{-300.0f}};
    if (word == "down")
        return ScrollAmount{ScrollAmount::By{300.0f}};
    if (word == "top")
        return ScrollAmount{ScrollAmount::Top{}};
    if (word == "end" || word == "bottom")
        return ScrollAmount{ScrollAmount::Bottom{}};
    if (auto points = read_finite_f32(word))
        return ScrollAmount{ScrollAmount::By{*points}};
    return std::unexpected(fmt::format("\"{}\": give points (positive scrolls down), top or bottom", word));
}

std::expected<ItemRef, std::string> parse_item_ref(std::string_view arg) {
    std::string_view text = trim(arg);
    if (text.empty())
        return std::unexpected("give a number (from 1) or words of a title");
    // The number is tried first, so a title that is itself a whole number cannot be chosen by its
    // words: 3 is the third item. Zero is an error and is not passed on as a title.
    if (auto index = read_whole_u64(text)) {
        if (*index == 0)
            return std::unexpected("numbers count from 1");
        return ItemRef{ItemRef::Index{*index}};
    }
    return ItemRef{ItemRef::Title{std::string(text)}};
}

} // namespace kolvane
