// read_intent: the sentence-level tests, the clause tests, the recognizer chain and the model updates.
#include "commands/intent.hpp"

#include "catalog/page_services.hpp"
#include "catalog/search.hpp"
#include "commands/input_values.hpp"
#include "commands/navigation.hpp"
#include "commands/page_commands.hpp"
#include "commands/screen_reading.hpp"
#include "commands/sentence.hpp"
#include "commands/word_match.hpp"

#include <quvo/unicode.hpp>

#include <fmt/format.h>

#include <algorithm>

namespace kolvane::intent {

namespace {

// Wraps one action as a claimed clause with no note, the shape most tests here return.
ClauseActions actions_of(ActionKind action) {
    return ClauseActions{{std::move(action)}, std::nullopt};
}

// An empty clause passes, as std::all_of holds over nothing, so the home test also asks for a word
// from a second list.
bool all_words_in(std::span<const CommandWord> words, auto &list) {
    return std::all_of(words.begin(), words.end(),
                       [&](const CommandWord &w) { return one_of(w.lower, list); });
}

// Help and quit compare the whole clause text with fixed phrases, so a longer sentence that merely
// contains "help" or "close" is left to the later tests. Home is looser: it accepts any order of
// words from a small vocabulary. Help yields a note without an action, which read_intent still
// counts as understood.
ClauseResult help_quit_home(std::span<const CommandWord> clause, const std::string &text) {
    static constexpr std::array<std::string_view, 10> kHelp = {"help",
                                                               "commands",
                                                               "what can i do",
                                                               "show commands",
                                                               "list commands",
                                                               "what can i say",
                                                               "what can you do",
                                                               "how do i use this",
                                                               "how does this work",
                                                               "what do you understand"};
    static constexpr std::array<std::string_view, 11> kQuit = {"quit",
                                                               "exit",
                                                               "quit kolvane",
                                                               "quit the app",
                                                               "exit the app",
                                                               "close kolvane",
                                                               "close the app",
                                                               "close the window",
                                                               "quit the program",
                                                               "exit the program",
                                                               "close the program"};
    static constexpr std::array<std::string_view, 23> kHomeWords = {
        "go",   "me",    "to",    "us",     "the",    "all",      "way",      "get",
        "back", "take",  "home",  "page",   "main",   "show",     "open",     "head",
        "jump", "start", "bring", "screen", "return", "navigate", "beginning"};
    static constexpr std::array<std::string_view, 4> kHomeNeeds = {"beginning", "start", "home", "main"};
    if (one_of(text, kHelp))
        return ClauseActions{{}, std::string(help_text)};
    if (one_of(text, kQuit))
        return actions_of(ActionKind::Quit{});
    // Both lists are needed. "take me back to the main page" uses nothing outside kHomeWords and
    // has "main", so it goes home. "go back" also stays inside the vocabulary but has no word of
    // kHomeNeeds, so it falls through to copy_and_close, which decides by the current view. A bare
    // "start" is left to the later tests.
    if (all_words_in(clause, kHomeWords) && any_word(clause, kHomeNeeds) && text != "start")
        return actions_of(ActionKind::Home{});
    return NotMine{};
}

// Tries the navigation panel first and the colour theme second. A clause that names the panel but
// gives no clear direction is not refused; it goes on to the theme tests and may end as NotMine.
ClauseResult nav_and_theme(std::span<const CommandWord> clause) {
    static constexpr std::array<std::string_view, 8> kPanel = {"nav",   "menu",   "pane",    "side",
                                                               "panel", "drawer", "sidebar", "navigation"};
    static constexpr std::array<std::string_view, 2> kNotPanel = {"theme", "figure"};
    static constexpr std::array<std::string_view, 7> kShow = {"show",   "open",   "bring",  "reveal",
                                                              "expand", "unhide", "display"};
    static constexpr std::array<std::string_view, 5> kHide = {"hide", "close", "dismiss", "collapse",
                                                              "minimize"};
    static constexpr std::array<std::string_view, 3> kToggle = {"flip", "toggle", "switch"};
    // A word such as "theme" or "figure" means that the panel word is not the object of the
    // clause, so those clauses skip the panel branch.
    if (any_word(clause, kPanel) && !any_word(clause, kNotPanel)) {
        // Show and hide count only when exactly one of them is present. With both or neither, a
        // toggle word has to settle it, otherwise no panel action is made.
        const bool show = any_word(clause, kShow), hide = any_word(clause, kHide);
        if (show && !hide)
            return actions_of(ActionKind::Nav{NavChoice::Show});
        if (hide && !show)
            return actions_of(ActionKind::Nav{NavChoice::Hide});
        if (any_word(clause, kToggle))
            return actions_of(ActionKind::Nav{NavChoice::Toggle});
    }

    static constexpr std::array<std::string_view, 4> kDark = {"dark", "black", "night", "darker"};
    static constexpr std::array<std::string_view, 6> kLight = {"day",    "light",   "white",
                                                               "bright", "lighter", "brighter"};
    static constexpr std::array<std::string_view, 11> kNoun = {"mode",   "modes",      "theme",     "themes",
                                                               "color",  "colors",     "colour",    "colours",
                                                               "scheme", "background", "appearance"};
    static constexpr std::array<std::string_view, 12> kVerb = {"go",     "use",    "set",    "put",
                                                               "turn",   "make",   "flip",   "switch",
                                                               "change", "toggle", "enable", "activate"};
    static constexpr std::array<std::string_view, 5> kOff = {"off", "exit", "leave", "disable", "deactivate"};
    static constexpr std::array<std::string_view, 2> kOther = {"opposite", "other"};
    static constexpr std::array<std::string_view, 2> kNotTheme = {"graph", "figure"};
    const bool dark = any_word(clause, kDark), light = any_word(clause, kLight);
    const bool noun = any_word(clause, kNoun), verb = any_word(clause, kVerb), off = any_word(clause, kOff);
    // Exactly one of the two shades must be named. If both are, as in "switch from dark to light",
    // neither branch applies and the clause is not claimed here. A shade word is weak evidence in
    // a long clause, so it needs a noun or verb beside it, while a clause of one or two words such
    // as "dark" stands by itself.
    if (dark != light) {
        if (noun || verb || clause.size() <= 2) {
            // An off word inverts the shade. "dark mode" gives true != false, so dark; "turn off
            // dark mode" gives true != true, so light; "turn off light mode" gives false != true,
            // so dark.
            bool to_dark = dark != off;
            return actions_of(ActionKind::Theme{to_dark ? ThemeChoice::Dark : ThemeChoice::Light});
        }
    } else if (!dark && noun && (verb || any_word(clause, kOther)) && !any_word(clause, kNotTheme)) {
        // Reached when no shade is named, as in "change the theme". The words "graph" and "figure"
        // are kept out because a request about the colours of a drawing is not one about the theme
        // of the app.
        return actions_of(ActionKind::Theme{ThemeChoice::Toggle});
    }
    return NotMine{};
}

// The about phrases must match the whole clause, while "version" may stand anywhere if an asking
// word is with it, as in "what version is this". The version is answered from the model as a note,
// so no action is sent.
ClauseResult about_and_version(std::span<const CommandWord> clause, const std::string &text,
                               const ScreenModel &model) {
    static constexpr std::array<std::string_view, 9> kAbout = {
        "about",          "about box",          "show about",         "open about",         "about the app",
        "about this app", "show the about box", "open the about box", "show about this app"};
    static constexpr std::array<std::string_view, 4> kAsking = {"which", "what", "show", "tell"};
    if (one_of(text, kAbout))
        return actions_of(ActionKind::About{});
    if (text == "version" || (has_word(clause, "version") && any_word(clause, kAsking)))
        return ClauseActions{{}, fmt::format("This is KOLVANE {}.", model.app_version)};
    return NotMine{};
}

// Works in stages: decide that a picture is wanted, pick up a file name, cut out the words that
// name the target, turn them into a region name, then check that the region is on screen. Once
// past the first test the clause is claimed, so an unknown target gets a refusal and is not
// offered to the recognizer chain.
ClauseResult screenshot_test(std::span<const CommandWord> clause, ScreenModel &model) {
    static constexpr std::array<std::string_view, 5> kPicture = {"capture", "snapshot", "screenshot",
                                                                 "screengrab", "screenshots"};
    static constexpr std::array<std::string_view, 5> kImage = {"png", "shot", "photo", "image", "picture"};
    static constexpr std::array<std::string_view, 5> kTake = {"get", "take", "save", "grab", "make"};
    static constexpr std::array<std::string_view, 4> kShotWords = {"screenshot", "screengrab", "snapshot",
                                                                   "capture"};
    static constexpr std::array<std::string_view, 5> kNotTarget = {"called", "named", "of", "as", "to"};
    static constexpr std::array<std::string_view, 4> kTargetEnds = {"called", "named", "as", "to"};
    static constexpr std::array<std::string_view, 6> kWhole = {"app",    "all",    "whole",
                                                               "window", "screen", "everything"};
    // A row with fewer than five words leaves the rest of its array as empty views, which the
    // lookup below must skip. Rows are tried in table order and the first match wins.
    struct RegionRow {
        std::array<std::string_view, 5> words;
        std::string_view region;
    };
    static constexpr std::array<RegionRow, 8> kRegions = {{
        {{"enlarged", "zoomed", "big"}, "enlarged"},
        {{"figures", "graphs", "plots", "charts", "diagrams"}, "figures"},
        {{"answer", "result", "results", "output", "outputs"}, "answer"},
        {{"inputs", "form", "values"}, "inputs"},
        {{"explanation", "meaning", "formula"}, "explanation"},
        {{"navigation", "sidebar", "menu"}, "navigation"},
        {{"search"}, "search_box"},
        {{"question", "banner"}, "reading"},
    }};
    // Words like "screenshot" are enough by themselves. Words like "image" or "picture" also occur
    // in other requests, such as "close the image", so they need a taking verb.
    if (!any_word(clause, kPicture) && !(any_word(clause, kImage) && any_word(clause, kTake)))
        return NotMine{};

    std::optional<std::string> file;
    // The first word ending in ".png" becomes the file name. The ending is tested on the
    // lower-case form, but the name is taken from the word's text.
    for (const CommandWord &w : clause)
        if (w.lower.ends_with(".png")) {
            file = w.text;
            break;
        }
    std::span<const CommandWord> target;
    // Gives the index of the first match, or clause.size() when there is none, which is why the
    // callers compare the result with the size.
    auto find = [&](auto pred) {
        return static_cast<std::size_t>(std::find_if(clause.begin(), clause.end(), pred) - clause.begin());
    };
    // Text after "of" takes precedence over text after the shot word. "take a picture of figure 2
    // as a.png" first gives "figure 2 as a.png", and the cut at "as" below leaves "figure 2". In
    // "screenshot as a.png" the word after the shot word is in kNotTarget, so the target stays
    // empty.
    if (std::size_t of = find([](const CommandWord &w) { return w.lower == "of"; }); of < clause.size()) {
        target = clause.subspan(of + 1);
    } else if (std::size_t s = find([](const CommandWord &w) { return one_of(w.lower, kShotWords); });
               s < clause.size() && s + 1 < clause.size() && !one_of(clause[s + 1].lower, kNotTarget)) {
        target = clause.subspan(s + 1);
    }
    auto end = std::find_if(target.begin(), target.end(),
                            [](const CommandWord &w) { return one_of(w.lower, kTargetEnds); });
    target = target.first(static_cast<std::size_t>(end - target.begin()));

    // No target, or a word for the whole, means a picture of the window, shown by an empty region.
    // This must come before the figure and region lookups, which would have nothing to match in an
    // empty target.
    if (target.empty() || any_word(target, kWhole))
        return actions_of(ActionKind::Screenshot{file.value_or("screenshot.png"), std::nullopt});

    std::string region;
    // There are three outcomes: an error whose message becomes the reply, a figure number, or an
    // empty value when the target names no figure. In the last case the region table is tried.
    auto picked = pick_figure(target, model);
    if (!picked)
        return Reply{picked.error()};
    if (*picked) {
        std::size_t n = **picked;
        // An enlarged figure has a region name of its own, so its number is not used then. When no
        // figure is enlarged the comparison is false and figure 2 becomes "figure:2".
        region = model.enlarged_figure == n ? std::string("enlarged_figure") : fmt::format("figure:{}", n);
    } else {
        std::vector<std::string> lowers;
        for (const CommandWord &w : target)
            lowers.push_back(w.lower);
        for (const RegionRow &row : kRegions) {
            if (std::any_of(row.words.begin(), row.words.end(), [&](std::string_view name) {
                    // The check for an empty name skips the unused places of short rows, so that
                    // they never reach the stem match.
                    return !name.empty() && words_contain_stem(lowers, name);
                })) {
                region = std::string(row.region);
                break;
            }
        }
        if (region.empty())
            return Reply{
                fmt::format("no part of the window is called \"{}\"; a picture can show the window, the "
                            "answer, the inputs, the figures, one figure or the explanation",
                            typed_text(target))};
    }
    // The region list is trusted only while it still describes the screen. An earlier clause may
    // have opened a page or the panel, and apply_to_model then marks the list stale; refusing from
    // it would reject a region that is about to appear. An empty list is likewise taken as no
    // information.
    if (!model.rects_stale && !model.rect_names.empty() &&
        std::find(model.rect_names.begin(), model.rect_names.end(), region) == model.rect_names.end()) {
        std::string spaced = region;
        std::replace(spaced.begin(), spaced.end(), '_', ' ');
        return Reply{fmt::format("the {} is not on screen now", spaced)};
    }
    // The default name is built from the region, with the colon replaced because Windows does not
    // allow one in a file name: "figure:2" gives "screenshot-figure-2.png".
    if (!file) {
        std::string dashed = region;
        std::replace(dashed.begin(), dashed.end(), ':', '-');
        file = fmt::format("screenshot-{}.png", dashed);
    }
    return actions_of(ActionKind::Screenshot{*file, region});
}

// Any clause with the word "copy" is settled here, with a refusal when no capability is open.
// Closing works on whole phrases and picks its object from what is on screen.
ClauseResult copy_and_close(std::span<const CommandWord> clause, const std::string &text,
                            const ScreenModel &model) {
    if (has_word(clause, "copy")) {
        if (model.view == "capability")
            return actions_of(ActionKind::CopyAnswer{});
        return Reply{"there is no answer to copy (open a capability first)"};
    }
    static constexpr std::array<std::string_view, 28> kCloseA = {"esc",
                                                                 "done",
                                                                 "back",
                                                                 "close",
                                                                 "escape",
                                                                 "dismiss",
                                                                 "go back",
                                                                 "close it",
                                                                 "close this",
                                                                 "close that",
                                                                 "dismiss it",
                                                                 "normal size",
                                                                 "close about",
                                                                 "back to normal",
                                                                 "shrink it back",
                                                                 "make it normal",
                                                                 "close the plot",
                                                                 "exit fullscreen",
                                                                 "close the popup",
                                                                 "close the image",
                                                                 "close the graph",
                                                                 "close the figure",
                                                                 "exit full screen",
                                                                 "close the picture",
                                                                 "leave full screen",
                                                                 "close the about box",
                                                                 "close the enlarged figure",
                                                                 "never mind"};
    static constexpr std::array<std::string_view, 8> kCloseB = {
        "hide the banner",   "close the banner",   "hide the reading",   "close the reading",
        "close the message", "close the question", "dismiss the banner", "dismiss the message"};
    if (one_of(text, kCloseA)) {
        // Something lying over the page is closed before "back" is read as navigation, so "go
        // back" with a figure enlarged closes the figure and stays on the page.
        if (model.enlarged_figure || model.about_open)
            return actions_of(ActionKind::Close{});
        // Back climbs one level: from a capability to its model's page, and from a model's page to
        // home. These words are settled before the banner test, so they do not close a banner.
        if (text == "back" || text == "go back") {
            if (model.view == "model")
                return actions_of(ActionKind::Home{});
            if (model.view == "capability" && model.model_id)
                return actions_of(ActionKind::Open{*model.model_id, std::nullopt});
            // A note, not a Reply, because a Reply would make read_intent drop the actions of the
            // other clauses.
            return ClauseActions{{}, std::string("This is the home page already.")};
        }
        if (model.banner_shown)
            return actions_of(ActionKind::CloseReading{});
        return Reply{"nothing to close: no figure is enlarged and the About box is not open"};
    }
    // These phrases name the banner or its text, so they go straight to it even when a figure is
    // enlarged or the About box is open.
    if (one_of(text, kCloseB)) {
        if (model.banner_shown)
            return actions_of(ActionKind::CloseReading{});
        return Reply{"no question's banner is on screen"};
    }
    return NotMine{};
}

// Splits "model/capability" at its first "/".
std::optional<std::pair<std::string, std::string>> split_key(const std::string &key) {
    std::size_t slash = key.find('/');
    // Without a slash there is no pair, and the callers in apply_to_model then open nothing. With
    // several, the later ones stay in the second part: "a/b/c" gives "a" and "b/c".
    if (slash == std::string::npos)
        return std::nullopt;
    return std::pair{key.substr(0, slash), key.substr(slash + 1)};
}

// The model after a change of page. Theme and version carry over and the other fields go back to
// their defaults, so inputs, answers and search results of the old page cannot be matched by a
// later clause. The regions are marked stale because they were measured on the old page.
ScreenModel fresh_model(const ScreenModel &old, std::string view) {
    ScreenModel m;
    m.view = std::move(view);
    m.dark = old.dark;
    m.app_version = old.app_version;
    m.rects_stale = true;
    return m;
}

// The symbol words of all clauses in order; those of clause k and later start at starts[k].
struct ClauseSymbols {
    std::vector<std::string> symbols;
    // Holds one entry more than there are clauses, so starts[k + 1] is valid for the last clause
    // too. Clauses with 2, 0 and 1 symbols give 0, 2, 2, 3: the first clause sees one later
    // symbol, the last sees none.
    std::vector<std::size_t> starts;
};

ClauseSymbols clause_symbols(std::span<const std::vector<CommandWord>> clauses) {
    ClauseSymbols out;
    for (const std::vector<CommandWord> &clause : clauses) {
        out.starts.push_back(out.symbols.size());
        std::size_t pos = 0;
        // The position is kept between calls within a clause and starts again at 0 for the next
        // one.
        while (auto symbol = next_symbol_word(clause, pos))
            out.symbols.push_back(std::move(*symbol));
    }
    // The closing entry, equal to the total count, makes the tail after the last clause an empty
    // span.
    out.starts.push_back(out.symbols.size());
    return out;
}

} // namespace

// Runs the fixed tests in order until one gives something other than NotMine. A Reply also stops
// the run, so a refusal by one test is not overridden by a later one. The clause text is built
// once and shared by the tests that compare whole phrases.
ClauseResult fixed_clause_tests(std::span<const CommandWord> clause, ScreenModel &model) {
    const std::string text = clause_text(clause);
    ClauseResult r = help_quit_home(clause, text);
    if (std::holds_alternative<NotMine>(r))
        r = nav_and_theme(clause);
    if (std::holds_alternative<NotMine>(r))
        r = about_and_version(clause, text, model);
    if (std::holds_alternative<NotMine>(r))
        r = screenshot_test(clause, model);
    if (std::holds_alternative<NotMine>(r))
        r = copy_and_close(clause, text, model);
    return r;
}

// Tries the grammar-like recognizers in a fixed order of priority. The model is passed as mutable
// because a relative change may recompute it. The later symbols matter to open_intent alone, which
// can take into account what the following clauses mention.
ClauseResult recognizer_chain(std::span<const CommandWord> clause, ScreenModel &model,
                              std::span<const std::string> later_symbols) {
    using Recognizer =
        ClauseResult (*)(std::span<const CommandWord>, ScreenModel &, std::span<const std::string>);
    // The recognizers differ in their parameters, so captureless lambdas adapt them to one
    // function pointer type. Order matters: moving a row changes which recognizer gets a clause
    // that two of them would accept.
    static constexpr std::array<Recognizer, 13> kChain = {
        [](auto w, ScreenModel &m, auto) { return compute_reset_intent(w, m.view); },
        [](auto w, ScreenModel &m, auto) { return tab_intent(w, m); },
        [](auto w, ScreenModel &m, auto) { return value_question_intent(w, m); },
        [](auto w, ScreenModel &m, auto) { return choose_intent(w, m); },
        [](auto w, ScreenModel &m, auto) { return relative_change_intent(w, m); },
        [](auto w, ScreenModel &m, auto) { return set_input_intent(w, m); },
        [](auto w, ScreenModel &m, auto) { return figure_ref_intent(w, m); },
        [](auto w, ScreenModel &m, auto) { return scroll_intent(w, m.view); },
        [](auto w, ScreenModel &, auto) { return resize_intent(w); },
        [](auto w, ScreenModel &, auto) { return wait_intent(w); },
        [](auto w, ScreenModel &m, auto) { return solve_for_intent(w, m); },
        [](auto w, ScreenModel &, auto) { return search_intent(w); },
        [](auto w, ScreenModel &, auto later) { return open_intent(w, later); },
    };
    // The first recognizer that claims the clause ends the search, whether it gives actions or a
    // refusal.
    for (Recognizer recognize : kChain) {
        ClauseResult r = recognize(clause, model, later_symbols);
        if (!std::holds_alternative<NotMine>(r))
            return r;
    }
    return NotMine{};
}

// Carries out an action on the model alone, so that the next clause is read against the screen as
// it will be then. After a clause that opens a page, for example, a following "set" is matched
// with that page's inputs. Kinds without a branch here, such as Quit, CopyAnswer and Screenshot,
// leave the model as it is.
void apply_to_model(const ActionKind &action, ScreenModel &model) {
    using K = ActionKind;
    if (action.get_if<K::Home>()) {
        model = fresh_model(model, "home");
    } else if (const auto *s = action.get_if<K::Search>()) {
        model.search_text = s->query;
        // The search is run here as well so that a later clause can choose a result by number.
        // Each hit is stored as its title and a "model/key" text, which the Choose branch splits
        // again.
        model.search_results.clear();
        for (const SearchResult &hit : search(s->query, 60))
            model.search_results.emplace_back(hit.title, fmt::format("{}/{}", hit.model, hit.key));
    } else if (const auto *c = action.get_if<K::Choose>()) {
        // Choices count from 1, so index 1 is element 0, and the lower bound keeps 0 from wrapping
        // round in the subtraction. An index out of range opens nothing, but the search is cleared
        // all the same.
        if (c->index >= 1 && c->index <= model.search_results.size())
            if (auto key = split_key(model.search_results[c->index - 1].second))
                intent_open_capability(model, key->first, key->second);
        model.search_results.clear();
        model.search_text.clear();
    } else if (const auto *o = action.get_if<K::Open>()) {
        if (o->capability) {
            intent_open_capability(model, o->model, *o->capability);
        } else {
            // The id must be set after the replacement, which would otherwise discard it.
            model = fresh_model(model, "model");
            model.model_id = o->model;
        }
    } else if (const auto *set = action.get_if<K::Set>()) {
        // The first row with the symbol takes the value. Its unit is kept when the action gives
        // none.
        for (InputRow &row : model.inputs)
            if (row.symbol == set->input) {
                row.value = set->value;
                if (set->unit)
                    row.unit = *set->unit;
                break;
            }
        // The old answer no longer belongs to the inputs, so it is cleared and the model is marked
        // dirty. relative_change_intent looks at that state and recomputes before it relies on
        // figures being on screen.
        model.answer_state.clear();
        model.answer_values.clear();
        model.last_set_symbol = set->input;
        model.dirty = true;
    } else if (action.get_if<K::Reset>()) {
        // Reset is modelled as opening the current capability again. split_key returns its own
        // strings, so the parts stay valid while the model that held the key is changed. With
        // nothing open this does nothing.
        if (model.open_key)
            if (auto key = split_key(*model.open_key))
                intent_open_capability(model, key->first, key->second);
    } else if (const auto *e = action.get_if<K::Enlarge>()) {
        // The number is recorded only when the item is given by index; for other kinds of
        // reference the earlier value stays. The regions go stale in both cases.
        if (const auto *index = std::get_if<ItemRef::Index>(&e->item.value))
            model.enlarged_figure = index->index;
        model.rects_stale = true;
    } else if (action.get_if<K::Figure>() || action.get_if<K::Tab>() || action.get_if<K::Nav>()) {
        // Each changes what is drawn, so the regions of the snapshot no longer hold.
        model.rects_stale = true;
    } else if (action.get_if<K::CloseReading>()) {
        model.banner_shown = false;
    } else if (action.get_if<K::Close>()) {
        // Clears both things that copy_and_close tests before it makes a Close action. The banner
        // has its own action and is not touched.
        model.enlarged_figure.reset();
        model.about_open = false;
    } else if (action.get_if<K::About>()) {
        model.about_open = true;
    } else if (const auto *t = action.get_if<K::Theme>()) {
        // Any choice other than Dark or Light flips the current shade, so two toggles in one
        // sentence cancel out.
        model.dark = t->theme == ThemeChoice::Dark    ? true
                     : t->theme == ThemeChoice::Light ? false
                                                      : !model.dark;
    }
}

// Turns a sentence into a list of actions, a reply or a question to pass on. Whole-sentence tests
// come first, then each clause is read in turn against a model that already has the earlier
// clauses applied. The result is all or nothing: a refusal in any clause discards the actions
// gathered before it.
IntentOutcome read_intent(std::string_view sentence, const quvo::Json &snapshot) {
    const std::string_view trimmed = trim_white(sentence);
    if (trimmed.empty())
        return {Reply{fmt::format("Say what to do. {}", help_text)}};
    // Counts code points, not bytes, so accented letters or symbols do not use up the limit
    // faster. A sentence of exactly the limit is accepted.
    if (quvo::unicode::code_point_count(trimmed) > kMaxSentenceChars)
        return {Reply{fmt::format("The sentence is longer than {} characters.", kMaxSentenceChars)}};
    const std::vector<CommandWord> words = strip_filler(sentence_words(normalise_sentence(trimmed)));
    ScreenModel model = screen_model_from_snapshot(snapshot);
    // Refusal and the word problem test look at the whole sentence before it is split, because its
    // parts could otherwise pass for separate commands.
    if (ClauseResult refused = refuse_out_of_scope(words); auto *reply = std::get_if<Reply>(&refused))
        return {std::move(*reply)};
    // The question is passed on as the trimmed sentence, not as the words left after filler was
    // removed.
    if (is_word_problem(words))
        return {actions_of(ActionKind::Ask{std::string(trimmed)})};

    const std::vector<std::vector<CommandWord>> clauses = split_clauses(words);
    if (clauses.size() > kMaxSentenceClauses)
        return {Reply{fmt::format("The sentence has more than {} clauses.", kMaxSentenceClauses)}};
    // One flat list shared by all clauses keeps a long sentence linear.
    const ClauseSymbols symbols = clause_symbols(clauses);
    ClauseActions out;
    for (std::size_t k = 0; k < clauses.size(); ++k) {
        // The symbols of the clauses after this one. The index k + 1 is in range because of the
        // closing entry in starts.
        const auto later = std::span<const std::string>(symbols.symbols).subspan(symbols.starts[k + 1]);
        ClauseResult r = fixed_clause_tests(clauses[k], model);
        if (std::holds_alternative<NotMine>(r))
            r = recognizer_chain(clauses[k], model, later);
        if (auto *reply = std::get_if<Reply>(&r))
            return {std::move(*reply)};
        // A clause that is still NotMine adds nothing and the loop goes on with the next.
        if (auto *got = std::get_if<ClauseActions>(&r)) {
            for (ActionKind &action : got->actions) {
                // The model must be updated before the action is moved into the result, as a
                // moved-from action can no longer be relied on.
                apply_to_model(action, model);
                out.actions.push_back(std::move(action));
            }
            // Notes of several clauses are joined with a space into one text.
            if (got->note)
                out.note = out.note ? fmt::format("{} {}", *out.note, *got->note) : *got->note;
        }
    }
    // A note without actions is a full result too, as for "help" or "version".
    if (!out.actions.empty() || out.note)
        return {std::move(out)};
    // Tried only after the clauses have claimed nothing, so a question that the screen can answer
    // is handled by its recognizer and is not sent on.
    if (looks_like_question(words))
        return {actions_of(ActionKind::Ask{std::string(trimmed)})};
    return {Reply{fmt::format("Not understood: \"{}\". {}", trimmed, help_text)}};
}

} // namespace kolvane::intent
