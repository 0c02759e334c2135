/*
 * Turns an automation step back into one line of command text, the word for the step followed by
 * its arguments. format_action visits the variant inside ActionKind and picks one lambda per kind,
 * while small helpers supply the words for enums, items, scroll amounts and optional seconds.
 * Nothing here keeps state or reports an error. Optional arguments that are unset leave no trace
 * in the line, not even a space.
 */
#include "automation/action.hpp"

#include "automation/words.hpp"

#include <fmt/format.h>

namespace kolvane {

namespace {

// Inherits from every lambda given and brings all their call operators into one overload set, so
// std::visit can choose by the type of the alternative. A kind that no lambda accepts is a compile
// error, so a new kind in ActionKind needs a lambda in format_action too.
template <class... Fs> struct Overloaded : Fs... { using Fs::operator()...; };

// The two forms print without a mark to tell them apart: index 3 gives 3, and title words are
// printed as they stand.
std::string item_text(const ItemRef &item) {
    if (const auto *index = std::get_if<ItemRef::Index>(&item.value))
        return std::to_string(index->index);
    return std::get<ItemRef::Title>(item.value).words;
}

const char *tab_word(PageTab tab) {
    switch (tab) {
    case PageTab::Inputs:
        return "inputs";
    case PageTab::Figures:
        return "figures";
    case PageTab::Explanation:
        return "explanation";
    }
    // Reached only by a value outside the enumerators. The switch has no default label, so a
    // compiler can still warn when a new tab is not handled. The fallback is the same tab that
    // ActionKind::Tab starts with.
    return "inputs";
}

const char *theme_word(ThemeChoice theme) {
    switch (theme) {
    case ThemeChoice::Light:
        return "light";
    case ThemeChoice::Dark:
        return "dark";
    case ThemeChoice::Toggle:
        return "toggle";
    }
    return "toggle";
}

const char *nav_word(NavChoice mode) {
    switch (mode) {
    case NavChoice::Hide:
        return "hide";
    case NavChoice::Show:
        return "show";
    case NavChoice::Toggle:
        return "toggle";
    }
    return "toggle";
}

// An amount in points keeps its sign and is printed as a number. A step read from the word up
// therefore comes out as its points, -300, and not as up.
std::string scroll_text(const ActionKind::Scroll &s) {
    if (const auto *by = std::get_if<ScrollAmount::By>(&s.amount.value))
        return fmt::format("scroll {} {}", s.region, format_f32(by->points));
    if (std::holds_alternative<ScrollAmount::Top>(s.amount.value))
        return fmt::format("scroll {} top", s.region);
    // Bottom is the one alternative left after By and Top, so a new alternative in ScrollAmount
    // would be printed as bottom until it gets its own test.
    return fmt::format("scroll {} bottom", s.region);
}

} // namespace

// A file named my clip.mp4 gets quotes, so that split_quoted_arg can take it back as one argument.
// A name without white space stays bare.
std::string quote_if_spaced(std::string_view text) {
    if (!has_white_space(text))
        return std::string(text);
    return fmt::format("\"{}\"", text);
}

// The leading space belongs to the suffix. Callers put it straight after the last word, and a step
// without seconds ends cleanly there.
std::string seconds_suffix(std::optional<float> seconds) {
    if (!seconds)
        return {};
    return fmt::format(" {}s", format_f32(*seconds));
}

// The line does not carry every field: Title leaves out narrate and chapter, and Narrate prints
// its text but not caption or block. Two kinds that compare unequal can therefore print the same
// line.
std::string format_action(const ActionKind &kind) {
    using K = ActionKind;
    // std::visit needs the same return type from every lambda. Those that return a bare literal
    // name std::string themselves, since they would otherwise be deduced as const char pointers
    // and the visit would not compile.
    return std::visit(
        Overloaded{
            [](const K::Home &) -> std::string { return "home"; },
            [](const K::Search &a) { return std::string(trim_end(fmt::format("search {}", a.query))); },
            [](const K::Choose &a) { return fmt::format("choose {}", a.index); },
            [](const K::Open &a) {
                if (!a.capability)
                    return fmt::format("open {}", a.model);
                return fmt::format("open {}/{}", a.model, *a.capability);
            },
            [](const K::Ask &a) { return fmt::format("ask {}", a.question); },
            [](const K::Set &a) {
                if (!a.unit)
                    return fmt::format("set {} {}", a.input, a.value);
                return fmt::format("set {} {} {}", a.input, a.value, *a.unit);
            },
            [](const K::Find &a) { return fmt::format("find {}", a.symbol); },
            [](const K::Compute &) -> std::string { return "compute"; },
            [](const K::Reset &) -> std::string { return "reset"; },
            [](const K::Tab &a) { return fmt::format("tab {}", tab_word(a.tab)); },
            [](const K::Figure &a) { return fmt::format("figure {}", item_text(a.item)); },
            [](const K::Enlarge &a) { return fmt::format("enlarge {}", item_text(a.item)); },
            [](const K::NextFigure &) -> std::string { return "next figure"; },
            [](const K::PreviousFigure &) -> std::string { return "previous figure"; },
            [](const K::Reading &a) { return fmt::format("reading {}", item_text(a.item)); },
            [](const K::CloseReading &) -> std::string { return "close reading"; },
            [](const K::Close &) -> std::string { return "close"; },
            [](const K::About &) -> std::string { return "about"; },
            [](const K::Theme &a) { return fmt::format("theme {}", theme_word(a.theme)); },
            [](const K::Nav &a) { return fmt::format("nav {}", nav_word(a.mode)); },
            [](const K::Scroll &a) { return scroll_text(a); },
            [](const K::Resize &a) {
                // Width and height are joined by an x without spaces, the form that parse_size_arg
                // splits.
                return fmt::format("resize {}x{}", format_f32(a.width), format_f32(a.height));
            },
            [](const K::Wait &a) { return fmt::format("wait {}", a.ms); },
            [](const K::WaitIdle &) -> std::string { return "wait idle"; },
            [](const K::Screenshot &a) {
                if (!a.region)
                    return fmt::format("screenshot {}", a.file);
                return fmt::format("screenshot {} {}", a.file, *a.region);
            },
            [](const K::CopyAnswer &) -> std::string { return "copy answer"; },
            [](const K::State &a) -> std::string {
                if (!a.file)
                    return "state";
                return fmt::format("state {}", *a.file);
            },
            [](const K::Quit &) -> std::string { return "quit"; },
            [](const K::Intent &a) { return fmt::format("{} {}", a.run ? "do" : "plan", a.text); },
            [](const K::RecordStart &a) {
                // The file is quoted when needed because a frame rate may follow it, and an
                // unquoted space would make part of the name look like the next argument.
                if (!a.fps)
                    return fmt::format("record start {}", quote_if_spaced(a.file));
                return fmt::format("record start {} {}", quote_if_spaced(a.file), *a.fps);
            },
            [](const K::RecordStop &) -> std::string { return "record stop"; },
            [](const K::Caption &a) {
                // The text is quoted even when it is one word. Unquoted, a caption such as wait 3s
                // would be read by parse_seconds_arg as the text wait held for three seconds.
                return fmt::format("caption \"{}\"{}", a.text, seconds_suffix(a.seconds));
            },
            [](const K::Title &a) {
                // Title and subtitle share one pair of quotes with a bar between them: Aliasing
                // and Why become "Aliasing | Why". Without a subtitle the bar is dropped as well.
                if (a.subtitle.empty())
                    return fmt::format("title \"{}\"{}", a.title, seconds_suffix(a.seconds));
                return fmt::format("title \"{} | {}\"{}", a.title, a.subtitle, seconds_suffix(a.seconds));
            },
            [](const K::Narrate &a) { return fmt::format("narrate {}", a.text); },
            [](const K::Chapter &a) { return fmt::format("chapter {}", a.title); },
            [](const K::Zoom &a) {
                // A zoom without a region means zooming back out, so the word out takes the place
                // of the region.
                if (!a.region)
                    return fmt::format("zoom out{}", seconds_suffix(a.seconds));
                return fmt::format("zoom {}{}", *a.region, seconds_suffix(a.seconds));
            },
            [](const K::Highlight &a) {
                return fmt::format("highlight {}{}", a.region, seconds_suffix(a.seconds));
            },
        },
        kind.value);
}

std::vector<std::string> format_actions(const std::vector<ActionKind> &kinds) {
    std::vector<std::string> lines;
    lines.reserve(kinds.size());
    for (const ActionKind &kind : kinds)
        lines.push_back(format_action(kind));
    return lines;
}

} // namespace kolvane
