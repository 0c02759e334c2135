// One step of automation (Action, ActionKind and their argument types) and its printed text form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace kolvane {

// A figure, enlarged figure or reading: by position counted from 1, or by words of its title.
struct ItemRef {
    struct Index {
        std::uint64_t index = 1;
        friend bool operator==(const Index &, const Index &) = default;
    };
    struct Title {
        std::string words;
        friend bool operator==(const Title &, const Title &) = default;
    };
    std::variant<Index, Title> value;
    friend bool operator==(const ItemRef &, const ItemRef &) = default;
};

struct ScrollAmount {
    struct By {
        float points = 0; // positive scrolls down
        friend bool operator==(const By &, const By &) = default;
    };
    struct Top {
        friend bool operator==(const Top &, const Top &) = default;
    };
    struct Bottom {
        friend bool operator==(const Bottom &, const Bottom &) = default;
    };
    std::variant<By, Top, Bottom> value;
    friend bool operator==(const ScrollAmount &, const ScrollAmount &) = default;
};

enum class PageTab : std::uint8_t { Inputs, Figures, Explanation };
enum class ThemeChoice : std::uint8_t { Light, Dark, Toggle };
enum class NavChoice : std::uint8_t { Hide, Show, Toggle };

// What an action does, with its arguments; the alternatives keep the declared order of the kinds.
struct ActionKind {
    // clang-format off
#define KOLVANE_ACTION_KIND(Name, ...)                                  \
    struct Name {                                                       \
        __VA_ARGS__                                                     \
        friend bool operator==(const Name&, const Name&) = default;     \
    };
    // clang-format on
    KOLVANE_ACTION_KIND(Home)
    KOLVANE_ACTION_KIND(Search, std::string query;)
    KOLVANE_ACTION_KIND(Choose, std::uint64_t index = 1;)
    KOLVANE_ACTION_KIND(Open, std::string model; std::optional<std::string> capability;)
    KOLVANE_ACTION_KIND(Ask, std::string question;)
    KOLVANE_ACTION_KIND(Set, std::string input; std::string value; std::optional<std::string> unit;)
    KOLVANE_ACTION_KIND(Find, std::string symbol;)
    KOLVANE_ACTION_KIND(Compute)
    KOLVANE_ACTION_KIND(Reset)
    KOLVANE_ACTION_KIND(Tab, PageTab tab = PageTab::Inputs;)
    KOLVANE_ACTION_KIND(Figure, ItemRef item;)
    KOLVANE_ACTION_KIND(Enlarge, ItemRef item;)
    KOLVANE_ACTION_KIND(NextFigure)
    KOLVANE_ACTION_KIND(PreviousFigure)
    KOLVANE_ACTION_KIND(Reading, ItemRef item;)
    KOLVANE_ACTION_KIND(CloseReading)
    KOLVANE_ACTION_KIND(Close)
    KOLVANE_ACTION_KIND(About)
    KOLVANE_ACTION_KIND(Theme, ThemeChoice theme = ThemeChoice::Toggle;)
    KOLVANE_ACTION_KIND(Nav, NavChoice mode = NavChoice::Toggle;)
    KOLVANE_ACTION_KIND(Scroll, std::string region; ScrollAmount amount;)
    KOLVANE_ACTION_KIND(Resize, float width = 0; float height = 0;)
    KOLVANE_ACTION_KIND(Wait, std::uint64_t ms = 0;)
    KOLVANE_ACTION_KIND(WaitIdle)
    KOLVANE_ACTION_KIND(Screenshot, std::string file; std::optional<std::string> region;)
    KOLVANE_ACTION_KIND(CopyAnswer)
    KOLVANE_ACTION_KIND(State, std::optional<std::string> file;)
    KOLVANE_ACTION_KIND(Quit)
    KOLVANE_ACTION_KIND(Intent, std::string text; bool run = true;)
    KOLVANE_ACTION_KIND(RecordStart, std::string file; std::optional<std::uint32_t> fps;)
    KOLVANE_ACTION_KIND(RecordStop)
    KOLVANE_ACTION_KIND(Caption, std::string text; std::optional<float> seconds;)
    KOLVANE_ACTION_KIND(Title, std::string title; std::string subtitle; std::optional<std::string> narrate;
                        std::optional<std::string> chapter; std::optional<float> seconds;)
    KOLVANE_ACTION_KIND(Narrate, std::string text; std::optional<std::string> caption; bool block = false;)
    KOLVANE_ACTION_KIND(Chapter, std::string title;)
    KOLVANE_ACTION_KIND(Zoom, std::optional<std::string> region; std::optional<float> seconds;)
    KOLVANE_ACTION_KIND(Highlight, std::string region; std::optional<float> seconds;)
#undef KOLVANE_ACTION_KIND

    using Value =
        std::variant<Home, Search, Choose, Open, Ask, Set, Find, Compute, Reset, Tab, Figure, Enlarge,
                     NextFigure, PreviousFigure, Reading, CloseReading, Close, About, Theme, Nav, Scroll,
                     Resize, Wait, WaitIdle, Screenshot, CopyAnswer, State, Quit, Intent, RecordStart,
                     RecordStop, Caption, Title, Narrate, Chapter, Zoom, Highlight>;
    static constexpr std::size_t count = std::variant_size_v<Value>;

    Value value;

    ActionKind() = default;
    // Any one kind converts to an ActionKind.
    template <class Kind, std::enable_if_t<std::is_constructible_v<Value, Kind &&> &&
                                               !std::is_same_v<std::remove_cvref_t<Kind>, ActionKind>,
                                           int> = 0>
    ActionKind(Kind &&kind) : value(std::forward<Kind>(kind)) {}

    // Position in the declared order (Home is 0, Highlight 36).
    std::size_t index() const noexcept {
        return value.index();
    }
    template <class Kind> const Kind *get_if() const noexcept {
        return std::get_if<Kind>(&value);
    }
    friend bool operator==(const ActionKind &, const ActionKind &) = default;
};

// One automation step: the kind, seconds of video to hold it when recording, and whether to settle after it.
struct Action {
    ActionKind kind;
    std::optional<float> hold;
    bool wait = true;
    friend bool operator==(const Action &, const Action &) = default;
};

// The printed line of a kind, as a step report shows it.
std::string format_action(const ActionKind &kind);
std::vector<std::string> format_actions(const std::vector<ActionKind> &kinds);
// The text in double quotes when it holds white space; nothing inside is escaped.
std::string quote_if_spaced(std::string_view text);
// " {}s" with the seconds, or the empty text.
std::string seconds_suffix(std::optional<float> seconds);

} // namespace kolvane
