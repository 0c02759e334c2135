// Screen questions, tabs, figures, compute/reset/solve-for, scrolling, resizing and waiting.
#include "commands/page_commands.hpp"

#include "automation/action_args.hpp"
#include "catalog/catalog.hpp"
#include "catalog/page_services.hpp"
#include "commands/input_values.hpp"
#include "commands/screen_reading.hpp"
#include "commands/word_match.hpp"

#include <quvo/num_read.hpp>
#include <quvo/unicode.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kolvane::intent {

namespace {

// The refusal tab_intent and compute_reset_intent give when the clause is theirs but the view is
// not a capability.
constexpr std::string_view kNoCapability = "no capability is open (open one first)";

// Gives the lowercase forms in clause order, the shape that content_words, contains and
// pronoun_ref are handed below.
std::vector<std::string> lowers_of(std::span<const CommandWord> words) {
    std::vector<std::string> out;
    for (const CommandWord &w : words)
        out.push_back(w.lower);
    return out;
}

bool contains(const std::vector<std::string> &list, std::string_view item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// An empty items list passes for any list, so callers matching stems must first check that there
// are some. Order and repeats do not matter.
bool contains_all(const std::vector<std::string> &list, const std::vector<std::string> &items) {
    return std::all_of(items.begin(), items.end(), [&](const std::string &i) { return contains(list, i); });
}

// An outcome with a note but no actions still claims the clause: it counts as answered, unlike
// NotMine.
ClauseActions note_only(std::string note) {
    return ClauseActions{{}, std::move(note)};
}

ClauseActions one_action(ActionKind action) {
    return ClauseActions{{std::move(action)}, std::nullopt};
}

// Joins the names on the path with slashes; an empty path means the home page.
std::string screen_note(const ScreenModel &model) {
    std::string path;
    for (const std::string &name : model.path_names)
        path += (path.empty() ? "" : " / ") + name;
    return fmt::format("On screen: {}.", path.empty() ? "the home page" : path);
}

} // namespace

// Answers questions about what is shown, always with a note and never with an action. The order
// goes from fixed phrases to looser matches: screen, theme, the answer as a whole, one answer row,
// an output of a refused computation, and last an input.
ClauseResult value_question_intent(std::span<const CommandWord> words, const ScreenModel &model) {
    static constexpr std::array<std::string_view, 9> kScreenQuestions = {
        "where am i",        "what is open",         "what is this",
        "what's open",       "what's on screen",     "what is on screen",
        "what page is this", "what am i looking at", "which capability is this"};
    static constexpr std::array<std::string_view, 19> kOpeners = {
        "what is",       "what's",   "whats",    "what are", "how much is", "how big is", "how large is",
        "how high is",   "tell me",  "show me",  "give me",  "read me",     "say",        "what does",
        "what value is", "what was", "how much", "what",     "value of"};
    static constexpr std::array<std::string_view, 20> kFillers = {
        "?",    "to",    "be",    "on",    "at",    "now",   "out",    "set",    "here",    "come",
        "used", "equal", "shown", "right", "given", "typed", "equals", "screen", "entered", "currently"};
    static constexpr std::array<std::string_view, 7> kScreenSubjects = {
        "open", "this", "here", "shown", "on screen", "this page", "where am i"};
    static constexpr std::array<std::string_view, 3> kThemeSubjects = {"mode", "theme", "the theme"};
    static constexpr std::array<std::string_view, 7> kAnswerSubjects = {
        "it", "answer", "result", "output", "the answer", "the result", "the output"};

    // Question marks are removed so that "where am i ?" equals the listed phrase. The whole clause
    // is compared before fillers are dropped, because "on" and "screen" are fillers and "what is
    // on screen" would otherwise lose its subject.
    std::vector<CommandWord> asked;
    for (const CommandWord &w : words)
        if (w.lower != "?")
            asked.push_back(w);
    if (one_of(clause_text(asked), kScreenQuestions))
        return note_only(screen_note(model));
    std::size_t n = longest_opener(words, kOpeners);
    if (n == 0)
        return NotMine{};
    // Fillers are dropped wherever they stand, so "what is R1 set to now" comes down to "R1".
    std::vector<CommandWord> rest;
    for (const CommandWord &w : words.subspan(n))
        if (!one_of(w.lower, kFillers))
            rest.push_back(w);
    if (rest.empty())
        return NotMine{};
    // A number or an equals sign suggests a value being given rather than asked for, so the clause
    // is declined.
    if (std::any_of(rest.begin(), rest.end(),
                    [](const CommandWord &w) { return looks_like_number(w.lower) || w.lower == "="; }))
        return NotMine{};
    const std::vector<std::string> rest_lowers = lowers_of(rest);
    const std::vector<std::string> content = content_words(rest_lowers);
    // Seven or more content words are too many for the name of a value, so the loose matching
    // below is not tried.
    if (content.size() >= 7)
        return NotMine{};
    std::string subject = clause_text(rest);
    // Articles are stripped only from subject, which is compared with the fixed lists; the row and
    // input matching below works on rest.
    while (subject.starts_with("the "))
        subject.erase(0, 4);
    while (subject.starts_with("a "))
        subject.erase(0, 2);
    if (one_of(subject, kScreenSubjects))
        return note_only(screen_note(model));
    // Screen and theme questions are answered before the view test, so they work on every view;
    // from there on a capability must be open.
    if (one_of(subject, kThemeSubjects))
        return note_only(fmt::format("The {} theme.", model.dark ? "dark" : "light"));
    if (model.view != "capability")
        return NotMine{};
    // In this state there is no number to report, so each answer branch below gives answer_message
    // as the reason instead of a value.
    const bool refused = model.answer_state == "refused";
    // "What is the result" means the first answer row, which stands for the whole answer. With no
    // rows and no refusal the clause is declined.
    if (one_of(subject, kAnswerSubjects)) {
        if (refused)
            return note_only(fmt::format("There is no number: {}", model.answer_message));
        if (!model.answer_values.empty())
            return note_only(describe_value(model.answer_values.front()));
        return NotMine{};
    }

    std::vector<std::string> stems;
    for (const std::string &w : content) {
        std::size_t from = 0;
        while (true) {
            // Splits hyphenated words so that "cut-off" is matched by the stems of "cut" and
            // "off". When no dash is left, npos is passed as the length and takes the rest of the
            // word; pieces with an empty stem are skipped.
            std::size_t dash = w.find('-', from);
            std::string s =
                word_stem(std::string_view(w).substr(from, dash == std::string::npos ? dash : dash - from));
            if (!s.empty())
                stems.push_back(std::move(s));
            if (dash == std::string::npos)
                break;
            from = dash + 1;
        }
    }
    // The first row whose symbol was typed as a word of its own, compared in lowercase.
    const AnswerRow *direct = nullptr;
    for (const AnswerRow &row : model.answer_values)
        if (contains(rest_lowers, quvo::unicode::lower(row.symbol))) {
            direct = &row;
            break;
        }
    // A covering row's meaning holds every asked stem; an exact one has the same stems in the same
    // order and nothing more. Asked for "gain", rows meaning "gain" and "gain margin" both cover
    // it, but only the first is exact. The test for empty stems matters, as contains_all would
    // otherwise let every row through.
    std::vector<const AnswerRow *> covering, exact;
    if (!stems.empty())
        for (const AnswerRow &row : model.answer_values) {
            std::vector<std::string> meaning = text_stems(row.meaning);
            if (!contains_all(meaning, stems))
                continue;
            covering.push_back(&row);
            if (meaning == stems)
                exact.push_back(&row);
        }
    // One covering row settles the question, or one exact row among several, and in both cases a
    // row named by its symbol takes precedence. With no covering row the symbol alone decides, and
    // may leave value null so that the search goes on below.
    const AnswerRow *value = nullptr;
    if (covering.size() == 1)
        value = direct ? direct : covering[0];
    else if (exact.size() == 1)
        value = direct ? direct : exact[0];
    else if (covering.empty())
        value = direct;
    else {
        // Several meanings fit equally, so the note asks which. The rows are copied because
        // row_labels takes a run of AnswerRow objects and covering holds only pointers.
        std::vector<AnswerRow> rows;
        for (const AnswerRow *r : covering)
            rows.push_back(*r);
        return note_only(
            fmt::format("Which one: {}?", comma_list(row_labels(std::span<const AnswerRow>(rows)))));
    }
    if (value) {
        // A row may be found even while the answer is refused; its value is then withheld and the
        // reason given.
        if (refused)
            return note_only(fmt::format("There is no {} now: {}", value->meaning, model.answer_message));
        return note_only(describe_value(*value));
    }

    // With a refused answer the asked quantity may have no row, so the capability's declared
    // outputs are searched for its name, by meaning or by symbol. The open key is split at its
    // first slash into the two arguments of find_cap_data; a key without a slash skips this step.
    if (refused && !stems.empty() && model.open_key) {
        std::string_view key = *model.open_key;
        std::size_t slash = key.find('/');
        const CapData *data = slash == std::string_view::npos
                                  ? nullptr
                                  : find_cap_data(key.substr(0, slash), key.substr(slash + 1));
        if (data)
            for (const Output &out : data->outputs)
                if (contains_all(text_stems(out.meaning), stems) ||
                    contains(rest_lowers, quvo::unicode::lower(out.symbol)))
                    return note_only(fmt::format("There is no {} for these inputs: {}", out.meaning,
                                                 model.answer_message));
    }
    // Inputs come last, so an answer row that matches the same words wins. Any lookup result other
    // than a found row is declined without a reply; an empty unit is left out together with its
    // space.
    InputLookup lookup = find_input(model.inputs, rest);
    if (auto *found = std::get_if<std::optional<InputRow>>(&lookup); found && *found) {
        const InputRow &row = **found;
        return note_only(fmt::format("{} ({}) is set to {}{}.", row.symbol, row.meaning, row.value,
                                     row.unit.empty() ? std::string() : " " + row.unit));
    }
    return NotMine{};
}

// The whole clause must equal a listed phrase, so "explain the answer" opens a tab while "explain
// the filter" is left to other recognizers.
ClauseResult tab_intent(std::span<const CommandWord> words, const ScreenModel &model) {
    static constexpr std::array<std::string_view, 13> kExplanation = {"why",
                                                                      "explain",
                                                                      "explain it",
                                                                      "explain this",
                                                                      "explanation",
                                                                      "what this means",
                                                                      "explain the answer",
                                                                      "what does it mean",
                                                                      "what does this mean",
                                                                      "show the explanation",
                                                                      "show what this means",
                                                                      "show me the explanation",
                                                                      "what does the answer mean"};
    static constexpr std::array<std::string_view, 6> kInputs = {
        "inputs", "the inputs", "inputs tab", "show inputs", "show the inputs", "show me the inputs"};
    static constexpr std::array<std::string_view, 8> kFigures = {
        "figures",        "the figures",     "figures tab",      "show figures",
        "show the plots", "show the graphs", "show the figures", "show me the figures"};
    const std::string text = clause_text(words);
    PageTab tab;
    if (one_of(text, kExplanation))
        tab = PageTab::Explanation;
    else if (one_of(text, kInputs))
        tab = PageTab::Inputs;
    else if (one_of(text, kFigures))
        tab = PageTab::Figures;
    else
        return NotMine{};
    // Tested only after a phrase has matched; otherwise every unrelated clause on the home page
    // would be refused here.
    if (model.view != "capability")
        return Reply{std::string(kNoCapability)};
    ClauseActions out = one_action(ActionKind::Tab{tab});
    // Asking why should also be answered in words, so this tab alone carries the model's
    // explanation as its note.
    if (tab == PageTab::Explanation)
        out.note = model.explanation;
    return out;
}

// Reads stepping, zooming and showing of figures. The model is taken by mutable reference because
// this may recompute it and records which figure was enlarged, for the clauses that follow.
ClauseResult figure_ref_intent(std::span<const CommandWord> words, ScreenModel &model) {
    static constexpr std::array<std::string_view, 3> kNext = {"following", "forward", "next"};
    static constexpr std::array<std::string_view, 6> kPrevious = {"prev",    "back",     "before",
                                                                  "earlier", "previous", "preceding"};
    static constexpr std::array<std::string_view, 8> kNouns = {"one",   "plot",   "graph",   "chart",
                                                               "image", "figure", "picture", "diagram"};
    static constexpr std::array<std::string_view, 11> kZoom = {"big",     "zoom",     "large",     "bigger",
                                                               "larger",  "expand",   "closer",    "enlarge",
                                                               "magnify", "maximize", "fullscreen"};
    static constexpr std::array<std::string_view, 7> kVerbs = {"go",   "see",  "show",   "open",
                                                               "view", "look", "display"};
    static constexpr std::array<std::string_view, 3> kPlural = {"plots", "graphs", "figures"};
    static constexpr std::array<std::string_view, 4> kNotStepping = {"home", "page", "reading", "result"};
    static constexpr std::array<std::string_view, 3> kNotFigure = {"font", "text", "window"};

    const bool noun = any_word(words, kNouns);
    const bool next = any_word(words, kNext), previous = any_word(words, kPrevious);
    // Exactly one direction must be named, in a clause of one or two words or beside a figure
    // noun. "Next" and "previous plot" step; "go back to the worked example" has neither shortness
    // nor noun and falls through, and "next page" is stopped by kNotStepping.
    if (next != previous && (words.size() < 3 || noun) && !any_word(words, kNotStepping)) {
        // Must precede the look at figure_titles, so that the refusal is judged on the titles as
        // they stand after the recomputation.
        intent_recompute(model);
        if (model.figure_titles.empty())
            return Reply{"there is no figure on screen"};
        if (next)
            return one_action(ActionKind::NextFigure{});
        // The test above let through only one direction, so if it is not next it is previous.
        return one_action(ActionKind::PreviousFigure{});
    }
    const bool zoom = any_word(words, kZoom) || find_words(words, "full screen") ||
                      find_words(words, "blow up") || find_words(words, "close up");
    bool about_figure = false;
    // With a verb, any figure word will do, plural included. Without one, a bare noun is too weak
    // and needs a position, as in "second plot". Here 99 is just the bound handed to ordinal_word,
    // and its number is discarded; pick_figure makes the choice.
    if (any_word(words, kVerbs))
        about_figure = zoom || noun || any_word(words, kPlural);
    else
        about_figure = zoom || (noun && ordinal_word(words, 99).has_value());
    // "Make the text bigger" has a zoom word but is not about a figure, so these words veto the
    // match.
    if (!about_figure || any_word(words, kNotFigure))
        return NotMine{};

    // There are three outcomes: an error to pass on as the reply, a figure number, or success with
    // no number, meaning that the clause names no particular figure.
    auto picked = pick_figure(words, model);
    if (!picked)
        return Reply{picked.error()};
    if (model.view != "capability") {
        // Off a capability page, only a clause that clearly means a figure is refused; a bare zoom
        // word is left to others.
        if (noun || *picked)
            return Reply{"there is no figure on screen (open a capability first)"};
        return NotMine{};
    }
    if (model.figure_titles.empty()) {
        if (noun || zoom)
            return Reply{"there is no figure on screen now (the answer has none)"};
        return NotMine{};
    }
    std::size_t n = 0;
    if (*picked) {
        n = **picked;
    } else if (noun || (zoom && (words.size() < 4 || pronoun_ref(lowers_of(words))))) {
        // With no figure named, the enlarged one is meant, else the current one, else the first. A
        // zoom clause without a noun gets this default only if it is shorter than four words or
        // has a pronoun, as in "make it a bit bigger".
        n = model.enlarged_figure.value_or(model.current_figure.value_or(1));
    } else if (mentions_figures(words)) {
        // A general mention such as "show the plots" picks no single figure, so it leads to the
        // Figures tab.
        return one_action(ActionKind::Tab{PageTab::Figures});
    } else {
        return NotMine{};
    }
    ItemRef item{ItemRef::Index{n}};
    // Switching to a figure makes sense only when one is shown at a time; otherwise a request for
    // one figure enlarges it. The number is stored so that a following "zoom in" refers to the
    // same figure.
    if (zoom || !model.one_at_a_time) {
        model.enlarged_figure = n;
        return one_action(ActionKind::Enlarge{item});
    }
    return one_action(ActionKind::Figure{item});
}

// Matches whole clauses only. "Calculate" alone computes, while "calculate the cutoff" is not
// listed and stays free for solve_for_intent, which has the same word among its openers.
ClauseResult compute_reset_intent(std::span<const CommandWord> words, std::string_view view) {
    static constexpr std::array<std::string_view, 27> kCompute = {"go",
                                                                  "run",
                                                                  "solve",
                                                                  "run it",
                                                                  "compute",
                                                                  "refresh",
                                                                  "solve it",
                                                                  "evaluate",
                                                                  "recompute",
                                                                  "calculate",
                                                                  "compute it",
                                                                  "solve this",
                                                                  "recalculate",
                                                                  "evaluate it",
                                                                  "work it out",
                                                                  "do the math",
                                                                  "compute now",
                                                                  "calculate it",
                                                                  "compute this",
                                                                  "calculate now",
                                                                  "compute again",
                                                                  "calculate this",
                                                                  "calculate again",
                                                                  "update the answer",
                                                                  "compute the answer",
                                                                  "run the computation",
                                                                  "calculate the answer"};
    static constexpr std::array<std::string_view, 25> kReset = {"undo",
                                                                "reset",
                                                                "revert",
                                                                "restore",
                                                                "reset it",
                                                                "undo that",
                                                                "start over",
                                                                "default values",
                                                                "undo my changes",
                                                                "original values",
                                                                "reset everything",
                                                                "reset the inputs",
                                                                "reset the values",
                                                                "reset to default",
                                                                "the default values",
                                                                "restore the example",
                                                                "restore the defaults",
                                                                "put the example back",
                                                                "reset to the defaults",
                                                                "use the worked example",
                                                                "use the original values",
                                                                "restore the worked example",
                                                                "back to the worked example",
                                                                "reset to the worked example",
                                                                "go back to the worked example"};
    const std::string text = clause_text(words);
    const bool compute = one_of(text, kCompute);
    if (!compute && !one_of(text, kReset))
        return NotMine{};
    // Checked after the phrase match, so clauses that are not about computing or resetting pass on
    // untouched.
    if (view != "capability")
        return Reply{std::string(kNoCapability)};
    if (compute)
        return one_action(ActionKind::Compute{});
    return one_action(ActionKind::Reset{});
}

ClauseResult solve_for_intent(std::span<const CommandWord> words, const ScreenModel &model) {
    static constexpr std::array<std::string_view, 6> kOpeners = {"solve for", "find", "calculate",
                                                                 "compute",   "get",  "work out"};
    std::size_t n = longest_opener(words, kOpeners);
    // An opener with nothing after it names no quantity; a lone "compute" belongs to
    // compute_reset_intent.
    if (n == 0 || n == words.size())
        return NotMine{};
    std::span<const CommandWord> rest = words.subspan(n);
    // A number or an equals sign points to a calculation with given values rather than to the
    // choice of an unknown.
    if (std::any_of(rest.begin(), rest.end(),
                    [](const CommandWord &w) { return looks_like_number(w.lower) || w.lower == "="; }))
        return NotMine{};
    // Without find_open the clause is declined silently rather than refused, so it can still be
    // read in another way.
    if (!model.find_open)
        return NotMine{};
    InputLookup lookup = find_input(model.inputs, rest);
    // The action carries the matched row's own symbol, not the words typed, so "find the
    // resistance" yields the symbol of the input it matched.
    if (auto *found = std::get_if<std::optional<InputRow>>(&lookup); found && *found)
        return one_action(ActionKind::Find{(*found)->symbol});
    return NotMine{};
}

ClauseResult scroll_intent(std::span<const CommandWord> words, std::string_view view) {
    struct Target {
        std::string_view region;
        std::array<std::string_view, 4> words;
    };
    // The order decides when words from several targets occur: "scroll the model list" goes to
    // navigation, because "list" stands in an earlier entry than "model". Entries with fewer than
    // four words leave empty slots, which the search below skips.
    static constexpr std::array<Target, 6> kTargets = {{
        {"navigation", {"menu", "list", "sidebar", "navigation"}},
        {"inputs", {"form", "inputs"}},
        {"answer", {"answer", "result"}},
        {"explanation", {"meaning", "explanation"}},
        {"home", {"models", "cards", "home"}},
        {"model", {"capabilities", "topics", "model"}},
    }};
    // "Page down" counts only at the start of the clause; anywhere else the word "scroll" is
    // required.
    const bool page_step = find_words(words, "page down") == std::optional<std::size_t>(0) ||
                           find_words(words, "page up") == std::optional<std::size_t>(0);
    if (!has_word(words, "scroll") && !page_step)
        return NotMine{};
    static constexpr std::array<std::string_view, 3> kTop = {"beginning", "start", "top"};
    static constexpr std::array<std::string_view, 2> kBottom = {"end", "bottom"};
    // The default is a step down of 300, and upward steps are negative. The ends are tested before
    // "up", so "scroll up to the top" goes to the top instead of moving one step.
    ScrollAmount amount{ScrollAmount::By{300.0f}};
    if (any_word(words, kTop))
        amount.value = ScrollAmount::Top{};
    else if (any_word(words, kBottom))
        amount.value = ScrollAmount::Bottom{};
    else if (has_word(words, "up"))
        amount.value = ScrollAmount::By{-300.0f};
    // When no region is named the view decides: the home and model views scroll themselves, and
    // any other view scrolls its inputs.
    std::string region = view == "model" ? "model" : view == "home" ? "home" : "inputs";
    for (const Target &t : kTargets)
        if (std::any_of(t.words.begin(), t.words.end(),
                        [&](std::string_view w) { return !w.empty() && has_word(words, w); })) {
            region = std::string(t.region);
            break;
        }
    return one_action(ActionKind::Scroll{std::move(region), amount});
}

// The trigger words are common, so a clause is claimed only if it also holds exactly two numbers
// and a separate "by" or "x".
ClauseResult resize_intent(std::span<const CommandWord> words) {
    static constexpr std::array<std::string_view, 3> kTrigger = {"size", "resize", "window"};
    if (!any_word(words, kTrigger))
        return NotMine{};
    std::vector<float> numbers;
    for (const CommandWord &w : words) {
        double x = 0;
        // Words that do not read as numbers are passed over, so "resize the window to 1280 by 720"
        // yields just the two sides.
        if (w.lower.empty() || !quvo::read_double(w.lower, x))
            continue;
        // Beyond the float range the conversion itself is undefined; such a side is infinite.
        if (std::isfinite(x) && std::fabs(x) > std::numeric_limits<float>::max())
            x = std::copysign(std::numeric_limits<double>::infinity(), x);
        numbers.push_back(static_cast<float>(x));
    }
    if (numbers.size() != 2 || !(has_word(words, "by") || has_word(words, "x")))
        return NotMine{};
    // The sides are put back into the "1280x720" form so that parse_size_arg decides what is
    // acceptable; its error text becomes the reply.
    auto size = parse_size_arg(fmt::format("{}x{}", numbers[0], numbers[1]));
    if (!size)
        return Reply{size.error()};
    return one_action(ActionKind::Resize{size->width, size->height});
}

ClauseResult wait_intent(std::span<const CommandWord> words) {
    static constexpr std::array<std::string_view, 3> kTrigger = {"pause", "wait", "hold"};
    if (!any_word(words, kTrigger))
        return NotMine{};
    // A lone trigger word, or "until done", waits for the work to finish instead of for a set
    // time.
    if (words.size() == 1 || find_words(words, "until done") || find_words(words, "until it is done"))
        return one_action(ActionKind::WaitIdle{});
    // Tries each position in turn and uses the first number that can be read, so words before it,
    // as in "wait for 2 seconds", do no harm.
    for (std::size_t i = 0; i < words.size(); ++i) {
        auto number = parse_number_words(words, i);
        if (!number)
            continue;
        double ms = 0;
        // A number without a unit counts as seconds: "wait 2" gives 2000 ms, and 1.5 minutes give
        // 90000 ms. Any other unit means the clause is not about time, and it is declined.
        if (!number->unit || *number->unit == "s")
            ms = number->value * 1000;
        else if (*number->unit == "ms")
            ms = number->value;
        else if (*number->unit == "min")
            ms = number->value * 60000;
        else
            return NotMine{};
        // Written as a negated range so that a NaN, which fails both comparisons, is refused as
        // well. Exactly 600000 ms is still accepted, and a negative time gets the same reply.
        if (!(ms >= 0 && ms <= 600000))
            return Reply{"a wait is at most 10 minutes"};
        // Rounds to whole milliseconds, so 2.6 ms waits 3 and 0.4 ms waits 0.
        return one_action(ActionKind::Wait{quvo::saturating_u64(std::round(ms))});
    }
    return NotMine{};
}

} // namespace kolvane::intent
