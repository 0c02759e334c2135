// open_intent, search_intent and choose_intent.
#include "commands/navigation.hpp"

#include "catalog/catalog.hpp"
#include "catalog/page.hpp"
#include "catalog/search.hpp"

#include <quvo/unicode.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace kolvane::intent {

namespace {

// Compares exactly, with no case folding, so callers pass a word's lowercase form and the lists
// here are written in lowercase.
template <std::size_t N> bool one_of(std::string_view word, const std::array<std::string_view, N> &list) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

// Looks at one word at a time, so a list given to it holds single words; phrases of several words
// go through opener instead.
template <std::size_t N>
bool any_word(std::span<const CommandWord> words, const std::array<std::string_view, N> &list) {
    return std::any_of(words.begin(), words.end(),
                       [&](const CommandWord &w) { return one_of(w.lower, list); });
}

// Counts spaces and adds one, which holds only for phrases written with single spaces and none at
// the ends: "search the app for" has three spaces and counts as 4.
std::size_t word_count(std::string_view phrase) {
    return static_cast<std::size_t>(std::count(phrase.begin(), phrase.end(), ' ')) + 1;
}

// The word count of the longest opener that starts the clause; 0 when none does.
template <std::size_t N>
std::size_t opener(std::span<const CommandWord> words, const std::array<std::string_view, N> &phrases) {
    // Keeping the maximum makes the result independent of the list's order: for "open up the
    // filter" both "open" (1) and "open up" (2) match, and 2 is returned, so "up" does not leak
    // into the name.
    std::size_t best = 0;
    for (std::string_view p : phrases) {
        std::size_t n = word_count(p);
        // The size test must come first, because first(n) is undefined for a clause shorter than
        // the phrase. Cutting the clause to n words lets only a match at its very start count.
        if (n <= words.size() && find_words(words.first(n), p) == std::optional<std::size_t>(0))
            best = std::max(best, n);
    }
    return best;
}

// Joins the words as typed, not their lowercase form, so queries and the notes that quote them
// keep the user's capitals. No words give an empty string.
std::string joined_text(std::span<const CommandWord> words) {
    std::string out;
    for (const CommandWord &w : words)
        out += (out.empty() ? "" : " ") + w.text;
    return out;
}

// Brings display names and ids to the spaced lowercase form a person types: the id
// "signal_processing" becomes "signal processing".
std::string name_key(std::string_view name) {
    std::string out = quvo::unicode::lower(name);
    std::replace(out.begin(), out.end(), '-', ' ');
    std::replace(out.begin(), out.end(), '_', ' ');
    return out;
}

bool ascii_iequal(std::string_view a, std::string_view b) {
    // The size test guards the comparison, since this form of std::equal trusts b to be at least
    // as long as a. Only A to Z are folded; other bytes, such as those of a Greek letter, must be
    // identical.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return fold(x) == fold(y);
           });
}

// Tells whether a hit's page has an input for every symbol the later clauses name. With no such
// symbols every hit passes, so nothing is filtered; with some, a hit from a model other than
// signal_processing fails without a page lookup.
bool has_named_inputs(const SearchResult &hit, std::span<const std::string> later_symbols) {
    if (later_symbols.empty())
        return true;
    if (hit.model != "signal_processing")
        return false;
    std::string_view key = hit.key;
    // cap_page is asked with the part after the first slash; a key without a slash is used whole.
    if (auto slash = key.find('/'); slash != std::string_view::npos)
        key.remove_prefix(slash + 1);
    auto page = cap_page(key);
    if (!page)
        return false;
    return std::all_of(later_symbols.begin(), later_symbols.end(), [&](const std::string &symbol) {
        return std::any_of(page->inputs.begin(), page->inputs.end(),
                           [&](const InputField &f) { return ascii_iequal(f.symbol, symbol); });
    });
}

// Shared by the two places in choose_intent that pick a reading. It ends in a reply or in one
// Reading action, never in NotMine, so calling it claims the clause.
ClauseResult reading_choice(std::span<const CommandWord> words, const std::vector<std::string> &list) {
    static constexpr std::array<std::string_view, 4> kStep = {"next", "other", "another", "alternative"};
    const std::uint64_t c = list.size();
    if (c == 0)
        return Reply{"no other reading is on screen (ask a question first)"};
    std::optional<std::uint64_t> position = ordinal_word(words, c);
    // An explicit ordinal wins; only without one do "next", "another" and the like stand for the
    // first entry of the list.
    if (!position && any_word(words, kStep))
        position = 1;
    // A reading was mentioned but not which one, so the entries are listed back and nothing is
    // chosen.
    if (!position) {
        std::string entries;
        for (const std::string &e : list)
            entries += (entries.empty() ? "" : "; ") + e;
        return Reply{fmt::format("which reading: {}", entries)};
    }
    // Positions count from 1, and ordinal_word's result is still checked here: with three
    // readings, position 4 gives "there are 3 other readings, not 4".
    if (*position == 0 || *position > c)
        return Reply{fmt::format("there are {} other readings, not {}", c, *position)};
    return ClauseActions{{ActionKind(ActionKind::Reading{ItemRef{ItemRef::Index{*position}}})}, std::nullopt};
}

} // namespace

// Tries the cheapest and surest reading first: an exact model name, then a search narrowed by
// shared stems, then by the symbols of later clauses. It ends in an Open action, in a Search
// action with a note when several hits stay close, or in a refusal.
ClauseResult open_intent(std::span<const CommandWord> words, std::span<const std::string> later_symbols) {
    static constexpr std::array<std::string_view, 17> kOpeners = {
        "open up",     "open",      "go to",  "take me to", "show me", "show", "bring up", "load",   "launch",
        "navigate to", "switch to", "i want", "jump to",    "start",   "use",  "pull up",  "display"};
    static constexpr std::array<std::string_view, 5> kLeading = {"a", "an", "up", "my", "the"};
    static constexpr std::array<std::string_view, 11> kNoise = {"capability", "calculator", "page", "one",
                                                                "model",      "tool",       "app",  "screen",
                                                                "please",     "section",    "topic"};
    static constexpr std::array<std::string_view, 6> kFigureWords = {"zoom",    "bigger",   "larger",
                                                                     "smaller", "enlarged", "fullscreen"};
    std::size_t n = opener(words, kOpeners);
    if (n == 0)
        return NotMine{};
    std::vector<CommandWord> rest;
    for (const CommandWord &w : words.subspan(n))
        if (w.lower != "?")
            rest.push_back(w);
    // Leading words are dropped only from the front, noise words anywhere: "open the signal
    // processing page" leaves "signal processing". A clause with nothing left, such as "open the
    // page", names no target and is declined.
    while (!rest.empty() && one_of(rest.front().lower, kLeading))
        rest.erase(rest.begin());
    std::erase_if(rest, [](const CommandWord &w) { return one_of(w.lower, kNoise); });
    if (rest.empty())
        return NotMine{};
    std::string query = joined_text(rest);

    // A full match with a model's display name or id opens the model itself, with no capability.
    // This runs before the figure-word test, so a model whose name held such a word could still be
    // opened.
    std::string wanted = quvo::unicode::lower(query);
    for (const IndexModel &m : CATALOG_INDEX())
        if (name_key(m.display) == wanted || name_key(m.id) == wanted)
            return ClauseActions{{ActionKind(ActionKind::Open{m.id, std::nullopt})}, std::nullopt};
    // Words like "bigger" ask for a figure to be enlarged, which figure_ref_intent reads, so the
    // clause is given up before a search could claim or refuse it.
    if (any_word(words, kFigureWords))
        return NotMine{};

    std::vector<std::string> stems = word_stems(rest);
    std::vector<SearchResult> kept;
    for (SearchResult &hit : search(query, 12)) {
        std::vector<std::string> hit_stems =
            text_stems(fmt::format("{} {} {} {}", hit.title, hit.key, hit.topic, hit.model_title));
        std::size_t count =
            static_cast<std::size_t>(std::count_if(stems.begin(), stems.end(), [&](const auto &s) {
                return std::find(hit_stems.begin(), hit_stems.end(), s) != hit_stems.end();
            }));
        // Keeps a hit that shares at least two thirds of the query's stems, in whole numbers to
        // avoid rounding. One stem must match; of two, both must (3 * 1 is less than 2 * 2); of
        // three, two are enough (6 against 6).
        if (3 * count >= 2 * stems.size())
            kept.push_back(std::move(hit));
    }
    if (kept.empty())
        return Reply{fmt::format("no capability matches \"{}\" (try search)", query)};

    // These are pointers into kept, so kept must not grow or be reordered from here on.
    std::vector<const SearchResult *> candidates;
    for (const SearchResult &hit : kept)
        if (has_named_inputs(hit, later_symbols))
            candidates.push_back(&hit);
    // When no hit has all the named inputs, the symbols are ignored rather than turned into a
    // refusal. This also guarantees that candidates[0] exists below.
    if (candidates.empty())
        for (const SearchResult &hit : kept)
            candidates.push_back(&hit);

    // Opens at once for a single candidate, for a first one clearly ahead of the second, or when
    // the later symbols ruled some hits out. With scores 10 and 7.9 the first opens, since 8
    // exceeds 7.9; with 10 and 8.5 it does not. The size test comes first so that candidates[1] is
    // read only when it exists.
    bool open_now = candidates.size() == 1 || candidates[0]->score * 0.8f > candidates[1]->score ||
                    (!later_symbols.empty() && candidates.size() < kept.size());
    if (open_now) {
        const SearchResult &first = *candidates[0];
        std::string_view key = first.key;
        if (auto slash = key.find('/'); slash != std::string_view::npos)
            key.remove_prefix(slash + 1);
        return ClauseActions{{ActionKind(ActionKind::Open{std::string(first.model), std::string(key)})},
                             std::nullopt};
    }
    std::string titles;
    // The note names four titles at most, while the search itself runs on the whole query; the
    // "choose 1" it suggests is read by choose_intent.
    for (std::size_t i = 0; i < candidates.size() && i < 4; ++i)
        titles += (i ? "; " : "") + candidates[i]->title;
    return ClauseActions{
        {ActionKind(ActionKind::Search{query})},
        fmt::format("Several capabilities match \"{}\": {}. The search shows them; say \"choose "
                    "1\" (or another number).",
                    query, titles)};
}

ClauseResult search_intent(std::span<const CommandWord> words) {
    static constexpr std::array<std::string_view, 18> kOpeners = {"search for",
                                                                  "search",
                                                                  "look for",
                                                                  "look up",
                                                                  "lookup",
                                                                  "find me",
                                                                  "search the app for",
                                                                  "is there",
                                                                  "are there",
                                                                  "where is",
                                                                  "where are",
                                                                  "show me capabilities for",
                                                                  "show me capabilities about",
                                                                  "find capabilities for",
                                                                  "find capabilities about",
                                                                  "capabilities for",
                                                                  "capabilities about",
                                                                  "find"};
    static constexpr std::array<std::string_view, 17> kFillers = {
        "a",     "an",    "on",     "to",      "the",      "for",       "any",        "some",        "with",
        "about", "stuff", "things", "related", "anything", "something", "capability", "capabilities"};
    std::size_t n = opener(words, kOpeners);
    // A bare "find" is left alone because solve_for_intent opens with it too. Longer openers such
    // as "find me" or "find capabilities for" still count as a search.
    if (n == 0 || (n == 1 && words[0].lower == "find"))
        return NotMine{};
    std::vector<CommandWord> rest;
    for (const CommandWord &w : words.subspan(n))
        if (w.lower != "?")
            rest.push_back(w);
    // Fillers go only from the front, so "search for anything about aliasing" searches for
    // "aliasing" while a "for" inside the query stays. A clause of openers and fillers alone still
    // gives a Search action, with empty text.
    while (!rest.empty() && one_of(rest.front().lower, kFillers))
        rest.erase(rest.begin());
    return ClauseActions{{ActionKind(ActionKind::Search{joined_text(rest)})}, std::nullopt};
}

ClauseResult choose_intent(std::span<const CommandWord> words, const ScreenModel &model) {
    static constexpr std::array<std::string_view, 6> kReadingWords = {
        "reading", "readings", "closest", "suggestion", "alternative", "interpretation"};
    static constexpr std::array<std::string_view, 10> kVerbs = {"go",   "use",  "try",   "pick",   "open",
                                                                "take", "show", "click", "choose", "select"};
    static constexpr std::array<std::string_view, 8> kNouns = {"one",    "hit",     "match",  "entry",
                                                               "result", "results", "option", "capability"};
    static constexpr std::array<std::string_view, 3> kChoosers = {"pick", "choose", "select"};
    static constexpr std::array<std::string_view, 2> kResultWords = {"result", "results"};
    // Reading words need no verb beside them, so "the next reading" is enough. The other readings
    // are preferred, and the closest suggestions serve only when there are none.
    if (any_word(words, kReadingWords))
        return reading_choice(words, model.other_readings.empty() ? model.closest : model.other_readings);
    // The three choosers are also in the verb list, so "choose 2" passes on its own, while "open"
    // needs a noun, as in "open the second result".
    if (!any_word(words, kVerbs) || !(any_word(words, kNouns) || any_word(words, kChoosers)))
        return NotMine{};
    const std::uint64_t n = model.search_results.size();
    // Without search results, "choose 2" can still mean one of the other readings. Failing that,
    // only a clause that says "result" is refused; the rest is left to other recognizers.
    if (n == 0) {
        if (!model.other_readings.empty())
            return reading_choice(words, model.other_readings);
        if (any_word(words, kResultWords))
            return Reply{"there are no search results (search first)"};
        return NotMine{};
    }
    std::optional<std::uint64_t> p = ordinal_word(words, n);
    // "choose 2": a bare whole number is the position when no ordinal names one.
    if (!p)
        for (const CommandWord &w : words)
            if (!w.lower.empty() &&
                std::all_of(w.lower.begin(), w.lower.end(), [](char c) { return c >= '0' && c <= '9'; }))
                if (auto whole = ordinal_word(std::array{command_word("#"), w}, n)) {
                    // The number is read by ordinal_word as if "#" had been typed before it, so
                    // "2" is taken as "# 2". The first word it accepts wins.
                    p = whole;
                    break;
                }
    if (!p)
        return NotMine{};
    // Positions run from 1 to n inclusive: with five results, "choose 5" is passed on and "choose
    // 6" is answered with the count.
    if (*p >= 1 && *p <= n)
        return ClauseActions{{ActionKind(ActionKind::Choose{*p})}, std::nullopt};
    return Reply{fmt::format("there are {} search results, not {}", n, *p)};
}

} // namespace kolvane::intent
