// Reading the state snapshot into the screen model, and the readers the recognizers share.
#include "commands/screen_reading.hpp"

#include "catalog/page_services.hpp"

#include <quvo/num_read.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace kolvane::intent {

namespace {

// Turns the JSON state snapshot into a ScreenModel and supplies the small readers that recognizers
// use to match words against it. Path lookups go through one helper that falls back to kNull, so a
// missing or oddly typed part of the snapshot becomes an empty field rather than an error. The
// model is then plain data, and the word helpers work on command words alone. Figure picking joins
// the two sides: it brings the model up to date first, then matches numbers or title words against
// the figure titles.
const quvo::Json kNull;

// Walks one object key per path entry and stops at the first step that is not an object or lacks
// the key. The result refers into root or to kNull, so root must outlive it.
const quvo::Json &at(const quvo::Json &root, std::initializer_list<std::string_view> path) {
    const quvo::Json *v = &root;
    for (std::string_view key : path) {
        const quvo::Json *next = v->is_object() ? v->find(key) : nullptr;
        if (!next)
            return kNull;
        v = next;
    }
    return *v;
}

std::string text_at(const quvo::Json &root, std::initializer_list<std::string_view> path) {
    return json_value_text(at(root, path));
}

// Returns a reference, so the fallback has to be a static array that outlives the call.
const quvo::Json::Array &list_at(const quvo::Json &root, std::initializer_list<std::string_view> path) {
    static const quvo::Json::Array empty;
    const quvo::Json &v = at(root, path);
    return v.is_array() ? v.as_array() : empty;
}

// Keeps "absent or not a string" apart from an empty string, which text_at would merge.
std::optional<std::string> string_at(const quvo::Json &root, std::initializer_list<std::string_view> path) {
    const quvo::Json &v = at(root, path);
    return v.is_string() ? std::optional<std::string>(v.as_string()) : std::nullopt;
}

// Accepts only finite, non-negative whole numbers: 2.0 gives 2, while 2.5, -1 and NaN give
// nothing. Very large values saturate, since casting an out-of-range double directly would be
// undefined.
std::optional<std::size_t> whole_at(const quvo::Json &root, std::initializer_list<std::string_view> path) {
    auto x = at(root, path).as_double();
    if (!x || !std::isfinite(*x) || *x < 0 || std::floor(*x) != *x)
        return std::nullopt;
    return static_cast<std::size_t>(quvo::saturating_u64(*x));
}

// An entry without the key still adds an empty text, so positions in the result match positions in
// the array. Figure numbers depend on this.
std::vector<std::string> names_of(const quvo::Json::Array &items, std::string_view key) {
    std::vector<std::string> out;
    for (const quvo::Json &e : items)
        out.push_back(text_at(e, {key}));
    return out;
}

template <class Row> std::vector<std::string> labels(std::span<const Row> rows) {
    std::vector<std::string> out;
    for (const Row &r : rows)
        out.push_back(fmt::format("{} ({})", r.meaning, r.symbol));
    return out;
}

// Reads decimal digits with one optional leading plus; empty text, a lone "+", any other character
// or an overflow gives nothing.
std::optional<std::uint64_t> read_unsigned(std::string_view text) {
    if (text.starts_with('+'))
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    std::uint64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        auto d = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, because unsigned arithmetic would wrap silently. With n at
        // 1844674407370955161, a next digit of 5 just fits in 64 bits and a 6 is refused.
        if (n > (UINT64_MAX - d) / 10)
            return std::nullopt;
        n = n * 10 + d;
    }
    return n;
}

} // namespace

ScreenModel screen_model_from_snapshot(const quvo::Json &s) {
    // Fields the snapshot does not fill, such as dirty, rects_stale and last_set_symbol, keep
    // their defaults, so a new model starts with its answer and rects counted as current.
    ScreenModel m;
    m.view = text_at(s, {"view"});
    const quvo::Json &theme = at(s, {"window", "theme"});
    // Anything but the exact string "light", including a missing theme, counts as dark.
    m.dark = !(theme.is_string() && theme.as_string() == "light");
    m.model_id = string_at(s, {"model", "id"});
    m.open_key = string_at(s, {"capability", "open"});
    m.capability_name = text_at(s, {"capability", "name"});
    m.find_open = at(s, {"inputs", "find"}).is_object();
    for (const quvo::Json &f : list_at(s, {"inputs", "fields"})) {
        InputRow row;
        row.symbol = text_at(f, {"symbol"});
        row.meaning = text_at(f, {"meaning"});
        row.value = text_at(f, {"value"});
        std::string unit = text_at(f, {"unit"}), unit_default = text_at(f, {"unit_default"});
        // The field's own unit wins and the default fills in only when it is empty; has_unit is
        // true if either one was given.
        row.unit = unit.empty() ? unit_default : unit;
        row.type = text_at(f, {"type"});
        for (const quvo::Json &c : list_at(f, {"choices"}))
            row.choices.push_back(json_value_text(c));
        row.has_unit = !unit.empty() || !unit_default.empty();
        m.inputs.push_back(std::move(row));
    }
    m.answer_state = text_at(s, {"answer", "state"});
    for (const quvo::Json &v : list_at(s, {"answer", "values"}))
        m.answer_values.push_back(
            {text_at(v, {"symbol"}), text_at(v, {"meaning"}), text_at(v, {"value"}), text_at(v, {"unit"})});
    m.answer_message = text_at(s, {"answer", "message"});
    m.figure_titles = names_of(list_at(s, {"figures", "items"}), "title");
    const quvo::Json &shown = at(s, {"figures", "shown"});
    m.one_at_a_time = shown.is_string() && shown.as_string() == "one at a time";
    m.current_figure = whole_at(s, {"figures", "current"});
    m.enlarged_figure = whole_at(s, {"enlarged", "index"});
    m.about_open = at(s, {"about"}).is_object();
    m.search_text = text_at(s, {"search", "text"});
    m.search_results = name_open_pairs(&at(s, {"search", "results"}));
    m.other_readings = names_of(list_at(s, {"reading", "other_readings"}), "name");
    m.closest = names_of(list_at(s, {"not_read", "closest"}), "name");
    m.banner_shown = at(s, {"reading"}).is_object() || at(s, {"not_read"}).is_object();
    m.explanation = string_at(s, {"explanation", "text"});
    if (const quvo::Json &rects = at(s, {"rects"}); rects.is_object())
        for (const auto &member : rects.as_object())
            m.rect_names.push_back(member.key);
    m.app_version = text_at(s, {"app", "version"});
    m.path_names = names_of(list_at(s, {"path"}), "name");
    m.has_tab = at(s, {"capability", "tab"}).is_string();
    return m;
}

// A null pointer or a value that is not an array gives an empty list.
std::vector<std::pair<std::string, std::string>> name_open_pairs(const quvo::Json *value) {
    std::vector<std::pair<std::string, std::string>> out;
    if (value && value->is_array())
        for (const quvo::Json &e : value->as_array())
            out.emplace_back(text_at(e, {"name"}), text_at(e, {"open"}));
    return out;
}

// Stems both sides, so different endings of one word can match.
bool words_contain_stem(std::span<const std::string> words, std::string_view name) {
    std::string stem = word_stem(name);
    return std::any_of(words.begin(), words.end(),
                       [&](const std::string &w) { return word_stem(w) == stem; });
}

// The comparison is exact, so the words must already be in lower case.
bool pronoun_ref(std::span<const std::string> words) {
    return std::any_of(words.begin(), words.end(),
                       [](const std::string &w) { return w == "this" || w == "that" || w == "it"; });
}

std::string typed_text(std::span<const CommandWord> words) {
    std::string out;
    for (const CommandWord &w : words)
        out += (out.empty() ? "" : " ") + w.text;
    return out;
}

std::vector<std::string> row_labels(std::span<const AnswerRow> rows) {
    return labels(rows);
}
std::vector<std::string> row_labels(std::span<const InputRow> rows) {
    return labels(rows);
}

// Gives a 1-based figure number, nothing when the words point to no figure, or an error text when
// the number is out of range or several titles fit equally well.
std::expected<std::optional<std::size_t>, std::string> pick_figure(std::span<const CommandWord> words,
                                                                   ScreenModel &model) {
    static constexpr std::array<std::string_view, 9> kNouns = {
        "plot", "graph", "chart", "image", "figure", "figures", "diagram", "picture", "drawing"};
    static constexpr std::array<std::string_view, 4> kNumbered = {"plot", "graph", "chart", "figure"};
    static constexpr std::array<std::string_view, 48> kFigureWords = {
        "figure",  "figures", "graph",      "plot",    "chart",    "diagram",    "picture", "image",
        "drawing", "show",    "me",         "bigger",  "larger",   "enlarge",    "zoom",    "into",
        "full",    "screen",  "fullscreen", "make",    "view",     "open",       "see",     "blow",
        "up",      "expand",  "maximize",   "magnify", "take",     "screenshot", "big",     "large",
        "please",  "let",     "look",       "closer",  "close",    "at",         "the",     "a",
        "of",      "on",      "in",         "larger",  "enlarged", "display",    "versus",  "vs"};
    auto is = [](std::string_view w, auto &list) {
        return std::find(list.begin(), list.end(), w) != list.end();
    };
    // Must come before the count and titles are read, as both are taken from the model this call
    // may change.
    intent_recompute(model);
    const std::uint64_t n = model.figure_titles.size();
    auto out_of_range = [&](std::uint64_t p) { return fmt::format("there are {} figures, not {}", n, p); };
    bool noun =
        std::any_of(words.begin(), words.end(), [&](const CommandWord &w) { return is(w.lower, kNouns); });
    if (noun) {
        if (auto p = ordinal_word(words, n)) {
            if (*p >= 1 && *p <= n)
                return *p;
            return std::unexpected(out_of_range(*p));
        }
        // Looks for a number right after the first noun in kNumbered and then stops. With 3
        // figures, "figure 2" gives 2 and "figure 0" gives the out-of-range error; a noun with no
        // number goes on to title matching.
        for (std::size_t i = 0; i + 1 < words.size(); ++i) {
            if (!is(words[i].lower, kNumbered))
                continue;
            if (auto v = read_unsigned(words[i + 1].lower)) {
                if (*v >= 1 && *v <= n)
                    return *v;
                return std::unexpected(out_of_range(*v));
            }
            break;
        }
    }
    // Drops command and filler words, so "enlarge the impulse response" leaves only "impulse" and
    // "response" to match.
    std::vector<std::string> lowers;
    for (const CommandWord &w : words)
        if (!is(w.lower, kFigureWords))
            lowers.push_back(w.lower);
    std::vector<std::string> stems;
    for (const std::string &w : content_words(lowers))
        if (std::string s = word_stem(w); !s.empty())
            stems.push_back(std::move(s));
    // Without this exit, all_of over an empty list would be true and every title would fit.
    if (stems.empty())
        return std::nullopt;
    struct Fit {
        std::size_t number, title_stems;
    };
    std::vector<Fit> fits;
    for (std::size_t i = 0; i < model.figure_titles.size(); ++i) {
        std::vector<std::string> title = text_stems(model.figure_titles[i]);
        // Every remaining stem must occur in the title, in any order; extra title words are
        // allowed.
        if (std::all_of(stems.begin(), stems.end(), [&](const std::string &s) {
                return std::find(title.begin(), title.end(), s) != title.end();
            }))
            fits.push_back({i + 1, title.size()});
    }
    std::stable_sort(fits.begin(), fits.end(),
                     [](const Fit &a, const Fit &b) { return a.title_stems < b.title_stems; });
    if (fits.empty())
        return std::nullopt;
    // The title with the fewest stems is the closest fit: between fitting titles of 2 and 3 stems
    // the first wins, while two of 2 stems are ambiguous. Testing the size first keeps fits[1]
    // from being read when there is one fit.
    if (fits.size() == 1 || fits[0].title_stems < fits[1].title_stems)
        return fits[0].number;
    // Lists all the page's titles, not just the ones that fit.
    std::string all;
    for (const std::string &t : model.figure_titles)
        all += (all.empty() ? "" : "; ") + t;
    return std::unexpected(fmt::format("more than one figure fits: {}", all));
}

} // namespace kolvane::intent
