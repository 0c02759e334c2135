/*
 * Reads one typed line into an ActionKind or a message for the person who wrote it.
 * parse_action_line cuts off the first word, lower-cases it as the verb and packs the remainder
 * into a Line; read_verb compares the verb with the known ones and either builds the kind at once
 * or calls a reader. Readers use the lower-case word for fixed choices and the rest as typed for
 * names, files and sentences. Nothing is kept between calls, and the JSON form calls in here too.
 */
#include "automation/action_text.hpp"

#include "automation/action_args.hpp"
#include "automation/words.hpp"

#include <quvo/unicode.hpp>

#include <fmt/format.h>

namespace kolvane {

namespace {

using K = ActionKind;
using Result = std::expected<ActionKind, std::string>;

// What a verb's reader sees: the whole trimmed line for messages, the rest as typed, and its
// trimmed lower-case copy for verbs that take fixed words.
struct Line {
    // Both views point into text held by parse_action_line or its caller, so a Line must not be
    // kept after that call.
    std::string_view whole;
    std::string_view rest;
    std::string word;
};

std::unexpected<std::string> unknown(const Line &line) {
    return std::unexpected(
        fmt::format("unknown action \"{}\" (docs/DESKTOP_AUTOMATION.md lists them)", line.whole));
}

// The words of a region joined with nothing between them ("search box" is "searchbox").
std::string join_words(std::string_view text) {
    std::string out;
    // decode_at moves pos past one whole character, which is why the loop has no step of its own.
    // The bytes from start to pos are copied together, so characters of several bytes stay intact.
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t start = pos;
        if (!is_white_space(quvo::unicode::decode_at(text, pos)))
            out.append(text.substr(start, pos - start));
    }
    return out;
}

template <class Kind> Result item_kind(std::string_view rest) {
    auto item = parse_item_ref(rest);
    if (!item)
        return std::unexpected(item.error());
    return Kind{*item};
}

Result read_choose(const Line &line) {
    // A word that is no number and 0 get the same message, as results count from 1.
    auto index = read_whole_u64(trim(line.rest));
    if (!index || *index == 0)
        return std::unexpected("choose <n>: the number of a search result, from 1");
    return K::Choose{*index};
}

Result read_open(const Line &line) {
    auto text = require_text_arg(line.rest, "a model, or model/capability");
    if (!text)
        return std::unexpected(text.error());
    std::string_view whole = *text;
    // Only the first slash divides: "amp/gain/dc" gives model "amp" and capability "gain/dc". With
    // "amp/" the capability is empty and is cleared below.
    std::size_t slash = whole.find('/');
    if (slash == std::string_view::npos)
        return K::Open{std::string(whole), std::nullopt};
    K::Open open{std::string(trim(whole.substr(0, slash))), std::string(trim(whole.substr(slash + 1)))};
    if (open.capability->empty())
        open.capability.reset();
    return open;
}

Result read_set(const Line &line) {
    SplitArg split = split_quoted_arg(line.rest);
    // For "R1 = 120 ohm" the argument is "R1" and the rest "= 120 ohm", which leaves the value
    // "120 ohm": the unit stays inside the value and the separate unit field stays empty. "R1=120"
    // is one argument without a value, so it is refused.
    std::string_view value = trim(split.rest);
    if (value.starts_with('='))
        value = trim(value.substr(1));
    if (split.arg.empty() || value.empty())
        return std::unexpected("set <input> <value> [unit]");
    return K::Set{split.arg, std::string(value), std::nullopt};
}

// The word is all that follows the verb, so "close reading now" matches nothing and is an error.
Result read_close(const Line &line) {
    if (line.word.empty())
        return K::Close{};
    if (line.word == "reading" || line.word == "banner" || line.word == "question")
        return K::CloseReading{};
    return std::unexpected(fmt::format("close \"{}\": use close, or close reading", line.word));
}

Result read_toggle(const Line &line) {
    if (line.word == "nav" || line.word == "navigation")
        return K::Nav{NavChoice::Toggle};
    if (line.word == "theme")
        return K::Theme{ThemeChoice::Toggle};
    return std::unexpected(fmt::format("toggle \"{}\": use toggle nav or toggle theme", line.word));
}

Result read_scroll(const Line &line) {
    // The region is the first argument alone, so one with white space needs double quotes here;
    // what follows it is the amount.
    SplitArg split = split_quoted_arg(line.rest);
    auto region = parse_scroll_target(split.arg);
    if (!region)
        return std::unexpected(region.error());
    auto amount = parse_scroll_amount(split.rest);
    if (!amount)
        return std::unexpected(amount.error());
    return K::Scroll{*region, *amount};
}

Result read_wait(const Line &line) {
    if (line.word.empty() || line.word == "idle")
        return K::WaitIdle{};
    auto ms = parse_wait_arg(line.rest);
    if (!ms)
        return std::unexpected(ms.error());
    return K::Wait{*ms};
}

Result read_screenshot(const Line &line) {
    // Only the file needs quotes for white space, since all that follows it is the region: "my
    // shot.png" search box gives the region "search box".
    SplitArg split = split_quoted_arg(line.rest);
    if (split.arg.empty())
        return std::unexpected("screenshot <file.png> [region]");
    K::Screenshot shot{split.arg, std::string(trim(split.rest))};
    if (shot.region->empty())
        shot.region.reset();
    return shot;
}

Result read_record(const Line &line) {
    // Arguments are peeled off one at a time: "start demo.mp4 30" gives the word "start", then the
    // file "demo.mp4", then "30" for the frame rate. Words after "stop" are not looked at.
    SplitArg sub = split_quoted_arg(line.rest);
    std::string word = lower_ascii(sub.arg);
    if (word == "stop" || word == "end")
        return K::RecordStop{};
    if (word != "start")
        return std::unexpected("record start <file.mp4> [fps], or record stop");
    SplitArg file = split_quoted_arg(sub.rest);
    if (file.arg.empty())
        return std::unexpected("record start <file.mp4> [fps]");
    std::string_view fps_text = trim(file.rest);
    if (fps_text.empty())
        return K::RecordStart{file.arg, std::nullopt};
    auto fps = parse_fps_arg(fps_text);
    if (!fps)
        return std::unexpected(fps.error());
    return K::RecordStart{file.arg, *fps};
}

Result read_title(const Line &line) {
    auto parsed = parse_seconds_arg(line.rest);
    if (!parsed)
        return std::unexpected(parsed.error());
    // The time word is already off, so "Sampling | How it works 3s" arrives as "Sampling | How it
    // works" and splits at the first bar. Without a bar, substr up to npos takes the whole text.
    std::string_view text = parsed->text;
    std::size_t bar = text.find('|');
    std::string title(trim(text.substr(0, bar)));
    std::string subtitle =
        bar == std::string_view::npos ? std::string() : std::string(trim(text.substr(bar + 1)));
    if (title.empty())
        return std::unexpected("title <text> [| <line under it>] [seconds, e.g. 3s]");
    return K::Title{title, subtitle, std::nullopt, title, parsed->seconds};
}

Result read_zoom(const Line &line) {
    auto parsed = parse_seconds_arg(line.rest);
    if (!parsed)
        return std::unexpected(parsed.error());
    if (parsed->text.empty())
        return std::unexpected("zoom <region> [seconds], or zoom out [seconds]");
    // The lower-case copy serves only to spot the words for zooming out; a region name keeps its
    // case and loses its white space.
    std::string lowered = lower_ascii(parsed->text);
    if (lowered == "out" || lowered == "reset" || lowered == "window")
        return K::Zoom{std::nullopt, parsed->seconds};
    return K::Zoom{join_words(parsed->text), parsed->seconds};
}

Result read_highlight(const Line &line) {
    auto parsed = parse_seconds_arg(line.rest);
    if (!parsed)
        return std::unexpected(parsed.error());
    if (parsed->text.empty())
        return std::unexpected("highlight <region> [seconds]");
    return K::Highlight{join_words(parsed->text), parsed->seconds};
}

// A required text given to the kind, or the verb's "give" message.
template <class Kind> Result required_text(const Line &line, std::string_view usage) {
    auto text = require_text_arg(line.rest, usage);
    if (!text)
        return std::unexpected(text.error());
    return Kind{*text};
}

// Expects the verb in lower case. It comes apart from the Line because some verbs share a branch
// and "next" or "plan" must still be told from their neighbours there.
Result read_verb(std::string_view verb, const Line &line) {
    if (verb == "home")
        return K::Home{};
    if (verb == "search")
        return K::Search{std::string(trim(line.rest))};
    if (verb == "choose")
        return read_choose(line);
    if (verb == "open")
        return read_open(line);
    if (verb == "ask")
        return required_text<K::Ask>(line, "a question");
    if (verb == "set")
        return read_set(line);
    if (verb == "find")
        return required_text<K::Find>(line, "the symbol to find");
    // Like home, reset, about and quit, this ignores anything typed after the verb.
    if (verb == "compute")
        return K::Compute{};
    if (verb == "reset")
        return K::Reset{};
    if (verb == "tab") {
        auto tab = parse_tab_arg(line.rest);
        if (!tab)
            return std::unexpected(tab.error());
        return K::Tab{*tab};
    }
    if (verb == "figure")
        return item_kind<K::Figure>(line.rest);
    if (verb == "enlarge")
        return item_kind<K::Enlarge>(line.rest);
    if (verb == "next" || verb == "prev" || verb == "previous") {
        // "next" and "next figure" mean the same; any other word makes the whole line unknown.
        if (!line.word.empty() && line.word != "figure")
            return unknown(line);
        if (verb == "next")
            return K::NextFigure{};
        return K::PreviousFigure{};
    }
    if (verb == "reading")
        return item_kind<K::Reading>(line.rest);
    if (verb == "close")
        return read_close(line);
    if (verb == "about")
        return K::About{};
    if (verb == "theme") {
        auto theme = parse_theme_arg(line.rest);
        if (!theme)
            return std::unexpected(theme.error());
        return K::Theme{*theme};
    }
    if (verb == "toggle")
        return read_toggle(line);
    if (verb == "nav" || verb == "navigation") {
        auto mode = parse_show_hide_arg(line.rest);
        if (!mode)
            return std::unexpected(mode.error());
        return K::Nav{*mode};
    }
    if (verb == "scroll")
        return read_scroll(line);
    if (verb == "resize") {
        auto size = parse_size_arg(line.rest);
        if (!size)
            return std::unexpected(size.error());
        return K::Resize{size->width, size->height};
    }
    if (verb == "wait")
        return read_wait(line);
    if (verb == "screenshot")
        return read_screenshot(line);
    if (verb == "copy") {
        if (!line.word.empty() && line.word != "answer")
            return unknown(line);
        return K::CopyAnswer{};
    }
    if (verb == "state") {
        // Taken from the rest, not the lower-case word, so the file name keeps its case.
        std::string_view file = trim(line.rest);
        if (file.empty())
            return K::State{};
        return K::State{std::string(file)};
    }
    if (verb == "quit" || verb == "exit")
        return K::Quit{};
    if (verb == "do" || verb == "intent" || verb == "plan") {
        auto text = require_text_arg(line.rest, "a sentence");
        if (!text)
            return std::unexpected(text.error());
        // "do" and "intent" set the run flag; "plan" leaves it false.
        return K::Intent{*text, verb != "plan"};
    }
    if (verb == "record")
        return read_record(line);
    if (verb == "caption") {
        auto parsed = parse_seconds_arg(line.rest);
        if (!parsed)
            return std::unexpected(parsed.error());
        // An empty text is accepted here, unlike in read_title.
        return K::Caption{parsed->text, parsed->seconds};
    }
    if (verb == "title")
        return read_title(line);
    if (verb == "narrate" || verb == "say") {
        auto text = require_text_arg(line.rest, "the text to narrate");
        if (!text)
            return std::unexpected(text.error());
        // The text form gives neither a caption nor blocking; the JSON form can set both.
        return K::Narrate{*text, std::nullopt, false};
    }
    if (verb == "chapter")
        return required_text<K::Chapter>(line, "the chapter's title");
    if (verb == "zoom")
        return read_zoom(line);
    if (verb == "highlight")
        return read_highlight(line);
    return unknown(line);
}

} // namespace

Result parse_action_line(std::string_view text) {
    std::string_view whole = trim(text);
    SplitArg split = split_quoted_arg(whole);
    std::string verb = lower_ascii(split.arg);
    // Blank text ends here, before any verb is compared.
    if (verb.empty())
        return std::unexpected("empty action");
    // The rest is a view of split.rest, so split has to stay alive until read_verb returns.
    Line line{whole, split.rest, lower_ascii(trim(split.rest))};
    return read_verb(verb, line);
}

} // namespace kolvane
