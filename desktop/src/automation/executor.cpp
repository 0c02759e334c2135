/*
 * Carries one action out on the App and can later tell whether its result is still there. An
 * action is dispatched on its kind; a branch checks its input, changes the App's view, page or
 * flags, and gives back a JSON detail or a message for the person who wrote the step. Names and
 * numbers are resolved by the lookup functions, so what gets stored is the page's own spelling and
 * a zero-based index. After a step has run well, its effect is copied from the page, and a later
 * comparison with the App reports the first difference. The App and the port are passed in by
 * reference; no state is kept here between calls.
 */
#include "automation/executor.hpp"

#include "automation/lookups.hpp"
#include "automation/words.hpp"
#include "views/theme.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <fmt/format.h>

#include <algorithm>

namespace kolvane {
namespace {

using Result = std::expected<quvo::Json, std::string>;

// Search counts with this limit and Choose picks with it, so a number accepted by Choose lies
// within the count that Search reported for the same text.
constexpr std::size_t kSearchLimit = 60;
// The screen width from which the navigation counts as shown while nobody has chosen to show or
// hide it.
constexpr float kNavAutoWidth = 900.0f;

// Converts to any std::expected whose error is a string, so one helper serves functions with
// different value types.
std::unexpected<std::string> fail(std::string message) {
    return std::unexpected(std::move(message));
}

// A result with a value holds a non-null pointer, so callers test the result and then use the page
// directly. The page belongs to the App: writing through the pointer changes what is on screen.
std::expected<CapView *, std::string> open_page_or_message(App &app) {
    CapView *cap = app.cap();
    if (cap == nullptr)
        return fail("no capability is open (open one first)");
    return cap;
}

// A default unit of "1" counts as no unit, just like an empty one; "Hz" would count as declared.
// The set step uses this both to read its text and to refuse a unit.
bool has_declared_unit(const InputField &input) {
    return !input.unit_default.empty() && input.unit_default != "1";
}

// A text field that has the keyboard focus keeps its own copy of the text and writes it back every frame,
// over whatever a step stored in it: a step that writes the page's fields takes the focus away first. A
// question counts: its reading fills the fields when it arrives.
void release_text_focus(GuiPort &port) {
    // No context, or an active id of 0, means that no widget holds the input, so there is nothing
    // to release.
    ImGuiContext *context = port.context();
    if (context == nullptr || context->ActiveId == 0)
        return;
    // ClearActiveID works on whichever context is current, so the port's context is made current
    // for the call and the earlier one is put back afterwards.
    ImGuiContext *previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context);
    ImGui::ClearActiveID();
    ImGui::SetCurrentContext(previous);
}

// Decided at compile time from the kind alone. A new kind that changes input values, units or the
// target has to be listed here, or a focused text field may write its old text over the step's.
template <class Kind> constexpr bool writes_fields() {
    using K = ActionKind;
    return std::is_same_v<Kind, K::Search> || std::is_same_v<Kind, K::Choose> ||
           std::is_same_v<Kind, K::Open> || std::is_same_v<Kind, K::Set> || std::is_same_v<Kind, K::Find> ||
           std::is_same_v<Kind, K::Reset> || std::is_same_v<Kind, K::Reading> || std::is_same_v<Kind, K::Ask>;
}

// Called as the last change of a set or find step, once its checks have passed. The edited flag
// also decides whether a later reset replaces the answer on screen.
void mark_edited(App &app, GuiPort &port, CapView &cap) {
    cap.edited = true;
    app.edit_time = port.now();
}

// With a model alone this shows the home view and asks for that model to be revealed; with a
// capability too it opens the capability's page. Both names are resolved before anything in the
// App changes, so a wrong name leaves the view as it was.
Result do_open(App &app, GuiPort &port, const ActionKind::Open &open) {
    auto pack = find_model_by_name(open.model);
    if (!pack)
        return fail(std::move(pack.error()));
    const std::string_view model = (*pack)->id;
    // The empty second half of the key stands for the model itself, with no capability named.
    if (!open.capability) {
        app.view = ViewHome{};
        app.reveal = CapKey{model, std::string()};
        app.closest.reset();
        return quvo::Json();
    }
    // Yields the capability's id, whatever spelling or title the step used; the visibility test
    // and the opening below both need the id.
    auto capability = find_capability_by_name(model, *open.capability);
    if (!capability)
        return fail(std::move(capability.error()));
    // An entry already in view stays where it is: the list is not scrolled to it.
    const bool visible = entry_visible(app.last_regions, model, *capability);
    // Visibility is taken before this call, from the regions last recorded. The reveal request is
    // cleared after it, since clearing it earlier would not cancel one made while opening.
    open_capability_reset(app, port, model, *capability);
    if (visible)
        app.reveal.reset();
    return quvo::Json();
}

// Works in three stages: find the input, split the text into value and unit, then store by type.
// The edit is recorded only when the stages have all succeeded.
Result do_set(App &app, GuiPort &port, const ActionKind::Set &set) {
    auto cap = open_page_or_message(app);
    if (!cap)
        return fail(std::move(cap.error()));
    CapPage &page = (*cap)->page;
    // The lookup also refuses the symbol being solved for, by returning null without an error, so
    // naming the target ends in the same "has no input" message as an unknown name.
    auto found = find_settable_input(page.inputs, page.target, set.input);
    if (!found)
        return fail(std::move(found.error()));
    InputField *input = *found;
    if (input == nullptr)
        return fail(fmt::format("the open capability has no input \"{}\"", set.input));

    std::string value;
    std::string unit;
    // A unit given separately wins and both parts are trimmed, so "5 " with " Hz" gives "5" and
    // "Hz". Without one, the text is taken whole for an input that has no declared unit, and is
    // otherwise handed on to be read as a value with its unit.
    if (set.unit) {
        value = trim(set.value);
        unit = trim(*set.unit);
    } else if (!has_declared_unit(*input)) {
        value = trim(set.value);
    } else {
        std::tie(value, unit) = input_text_from_json(quvo::Json::string(set.value));
    }

    if (input->type == "boolean" || input->type == "choice") {
        // A boolean is handled as a choice between two words, so both types share the matching and
        // the error message.
        std::vector<std::string> choices =
            input->type == "boolean" ? std::vector<std::string>{"true", "false"} : input->choices;
        if (auto choice = find_choice(choices, value)) {
            // The stored text is the listed spelling and not the typed one: "TRUE" becomes "true".
            input->value = std::move(*choice);
        } else if (equals_ignoring_ascii_case(value, "default") && !input->required) {
            // An optional input goes back to its default by being left empty. The listed choices
            // were tried first, so a choice that is itself called "default" is selected instead.
            input->value.clear();
        } else {
            // The message names what would have been accepted, as in "x is one of: true, false"
            // for a boolean.
            std::string list;
            for (const std::string &c : choices)
                list += (list.empty() ? "" : ", ") + c;
            return fail(fmt::format("{} is one of: {}", set.input, list));
        }
    } else {
        // As the field itself holds no more: refused, not cut, so that no other number is computed.
        if (is_number_field(*input) && characters_prefix_bytes(value, kNumberTextLimit) < value.size())
            return fail(
                fmt::format("the value of {} is longer than {} characters", set.input, kNumberTextLimit));
        // The limit tested above counts characters while size() counts bytes: the value is too
        // long when the prefix that fits within the limit ends before the text does.
        input->value = value;
        if (!has_declared_unit(*input)) {
            // The value stays stored, as typing it would have left it.
            if (!unit.empty())
                return fail(fmt::format("{} has no unit", set.input));
        } else if (!unit.empty()) {
            // With an empty unit this is skipped and the field keeps the unit it had, which need
            // not be the default one.
            input->unit = unit;
        }
    }
    // Uses the input's symbol, since the step may have written the name in another letter case.
    remember_changed_input(app.view, input->symbol);
    mark_edited(app, port, **cap);
    return quvo::Json();
}

// Changes which symbol the formula is solved for. It leaves the inputs' values and units alone and
// starts no computation itself.
Result do_find(App &app, GuiPort &port, const ActionKind::Find &find) {
    auto cap = open_page_or_message(app);
    if (!cap)
        return fail(std::move(cap.error()));
    CapPage &page = (*cap)->page;
    if (!page.formula)
        return fail("this capability is a procedure: its outputs are fixed (find is for a formula)");
    // Unlike set, this uses the lookup that accepts the present target, so asking for the same
    // symbol twice is no error.
    auto found = find_input(page.inputs, find.symbol);
    if (!found)
        return fail(std::move(found.error()));
    InputField *input = *found;
    if (input == nullptr)
        return fail(fmt::format("the formula has no symbol \"{}\"", find.symbol));
    // The page's own spelling is stored because the target is compared exactly elsewhere, for
    // example when a set step looks for its input.
    page.target = input->symbol;
    mark_edited(app, port, **cap);
    return quvo::Json();
}

// Figure and Enlarge share this: the same lookup, then either the enlarged figure or the page's
// cursor is set, and the other one is left as it was.
Result do_pick_figure(App &app, const ItemRef &item, bool enlarge) {
    auto titles = figure_titles(app.view);
    if (!titles)
        return fail(std::move(titles.error()));
    // Gives a zero-based index: figure number 2 is stored as 1.
    auto index = resolve_by_index_or_title(item, *titles);
    if (!index)
        return fail(std::move(index.error()));
    // Titles come back only when a capability with at least one figure is open, which is why
    // app.cap() is used below without a test for null.
    if (enlarge)
        app.enlarged = *index;
    else
        app.cap()->figure_cursor = *index;
    return quvo::Json();
}

Result do_cycle_figure(App &app, CycleWay way) {
    auto titles = figure_titles(app.view);
    if (!titles)
        return fail(std::move(titles.error()));
    const std::size_t count = titles->size();
    if (app.enlarged) {
        // While a figure is enlarged the step moves that one, and the page's own cursor stays
        // where it was.
        app.enlarged = cycle_index(way, count, *app.enlarged);
    } else {
        CapView *cap = app.cap();
        cap->figure_cursor = cycle_index(way, count, cap->figure_cursor);
    }
    return quvo::Json();
}

// Picks from whichever list applies: the closest capabilities when there are some, otherwise the
// other readings of the question whose page is open. The number or title in the step refers to
// that list.
Result do_reading(App &app, GuiPort &port, const ItemRef &item) {
    if (app.closest) {
        std::vector<std::string> titles;
        // Titles are collected in the order of the hits, so the index found among them is also the
        // index of the hit.
        for (const SearchResult &hit : app.closest->closest)
            titles.push_back(hit.title);
        auto index = resolve_by_index_or_title(item, titles);
        if (!index)
            return fail(closest_error(index.error()));
        // Copied, not referenced: opening a capability receives the whole App and may replace the
        // list the hit lives in.
        const SearchResult hit = app.closest->closest[*index];
        open_capability(app, port, hit.model, hit.key, true);
        return quvo::Json();
    }
    const Read *reading = reading_on_screen(app);
    const CapView *cap = app.cap();
    if (reading == nullptr || cap == nullptr)
        return fail("no question's reading is on screen");
    // The open page is left out before numbering. If the open page is the question's main hit and
    // the alternatives are B and C, number 1 is B.
    const std::vector<SearchResult> others = other_inputs(*reading, cap->page.model, cap->key);
    std::vector<std::string> titles;
    for (const SearchResult &hit : others)
        titles.push_back(hit.title);
    auto index = resolve_by_index_or_title(item, titles);
    if (!index)
        return fail(other_readings_error(index.error()));
    const SearchResult hit = others[*index];
    open_with_reading(app, port, hit.model, hit.key);
    return quvo::Json();
}

// An explicit choice outranks the width. Unset, a width of 1000 counts as shown and 800 as hidden.
bool nav_shown_now(const App &app, const GuiPort &port) {
    if (app.nav_visible)
        return *app.nav_visible;
    return port.screen_size()[0] >= kNavAutoWidth;
}

} // namespace

// Fails unless there is a solved answer with at least one row. A row with the text "3.5" and the
// unit "Hz" gives "3.5 Hz"; with no unit there is no trailing space.
std::expected<std::string, std::string> answer_copy_text(const CapView &cap) {
    if (!cap.answer || !cap.answer->solved || cap.answer->rows.empty())
        return fail("there is no answer to copy");
    const AnswerRow &row = cap.answer->rows.front();
    std::string text = row.plain_text;
    if (!row.unit.empty())
        text += " " + row.unit;
    return text;
}

// The visitor is compiled once for each kind and keeps just that kind's branch. Branches that have
// something to report return it; the others fall out of the chain to the null detail at the end.
std::expected<quvo::Json, std::string> run_action_detail(App &app, GuiPort &port, const ActionKind &action) {
    return std::visit(
        [&]<class Kind>(const Kind &kind) -> Result {
            using K = ActionKind;
            // Has to come before the branches, because the field's copy must be gone by the time
            // they write. It also happens when the step is then refused.
            if constexpr (writes_fields<Kind>())
                release_text_focus(port);
            if constexpr (std::is_same_v<Kind, K::Home>) {
                // The closest capabilities are dropped too, so a later reading step does not pick
                // from them.
                app.view = ViewHome{};
                app.closest.reset();
            } else if constexpr (std::is_same_v<Kind, K::Search>) {
                app.search_text = kind.query;
                // The selection starts again at the first result, since the old index belonged to
                // the previous text.
                app.search_selected = 0;
                const std::size_t found = search(kind.query, kSearchLimit).size();
                quvo::Json detail = quvo::Json::object();
                detail.set("results", quvo::Json::integer(static_cast<std::int64_t>(found)));
                return detail;
            } else if constexpr (std::is_same_v<Kind, K::Choose>) {
                // No result list is kept from the search step: the stored text is searched again.
                const std::vector<SearchResult> results = search(app.search_text, kSearchLimit);
                // Results are numbered from 1. Zero is refused before 1 is subtracted below;
                // number 3 is stored as index 2.
                if (kind.index == 0 || kind.index > results.size())
                    return fail(choose_range_message(results.size(), kind.index));
                app.search_selected = static_cast<std::size_t>(kind.index - 1);
                const SearchResult &hit = results[app.search_selected];
                open_capability_reset(app, port, hit.model, hit.key);
            } else if constexpr (std::is_same_v<Kind, K::Open>) {
                return do_open(app, port, kind);
            } else if constexpr (std::is_same_v<Kind, K::Ask>) {
                // Only the test is trimmed; the question is stored as it was given. A blank one is
                // refused before the earlier text is overwritten.
                if (trim(kind.question).empty())
                    return fail("give a question");
                app.ask_text = kind.question;
                // The question is not passed as an argument, so ask_text has to be set first.
                ask_question(app, port);
            } else if constexpr (std::is_same_v<Kind, K::Set>) {
                return do_set(app, port, kind);
            } else if constexpr (std::is_same_v<Kind, K::Find>) {
                return do_find(app, port, kind);
            } else if constexpr (std::is_same_v<Kind, K::Compute>) {
                // The page itself is not needed here; the lookup just refuses the step when none
                // is open.
                if (auto cap = open_page_or_message(app); !cap)
                    return fail(std::move(cap.error()));
                start_compute(app, port);
            } else if constexpr (std::is_same_v<Kind, K::Reset>) {
                auto cap = open_page_or_message(app);
                if (!cap)
                    return fail(std::move(cap.error()));
                // Runs ahead of the compute call below, so that the computation starts from the
                // restored values, units and target.
                restore_saved_inputs((*cap)->page);
                // What is on screen answers the inputs just replaced: the worked example's own answer
                // takes its place at once, or nothing until it comes.
                if ((*cap)->edited) {
                    (*cap)->answer = (*cap)->example_answer;
                    (*cap)->figures.clear();
                    (*cap)->figure_cursor = 0;
                }
                (*cap)->edited = false;
                // Computes again even if nothing had been edited.
                start_compute(app, port);
            } else if constexpr (std::is_same_v<Kind, K::Tab>) {
                auto cap = open_page_or_message(app);
                if (!cap)
                    return fail(std::move(cap.error()));
                (*cap)->narrow_tab = static_cast<NarrowTab>(kind.tab);
                // The narrow layout's tab is set for every tab, by a cast that needs both
                // enumerations to number their tabs alike. The wide layout's flag changes for just
                // these two; any other tab leaves it as it was.
                if (kind.tab == PageTab::Figures)
                    (*cap)->wide_explanation = false;
                else if (kind.tab == PageTab::Explanation)
                    (*cap)->wide_explanation = true;
            } else if constexpr (std::is_same_v<Kind, K::Figure>) {
                return do_pick_figure(app, kind.item, false);
            } else if constexpr (std::is_same_v<Kind, K::Enlarge>) {
                return do_pick_figure(app, kind.item, true);
            } else if constexpr (std::is_same_v<Kind, K::NextFigure>) {
                return do_cycle_figure(app, CycleWay::Next);
            } else if constexpr (std::is_same_v<Kind, K::PreviousFigure>) {
                return do_cycle_figure(app, CycleWay::Previous);
            } else if constexpr (std::is_same_v<Kind, K::Reading>) {
                return do_reading(app, port, kind.item);
            } else if constexpr (std::is_same_v<Kind, K::CloseReading>) {
                // The closest capabilities go first. For a reading just its key is removed, which
                // is enough for reading_on_screen to return null; the reading itself stays stored.
                if (app.closest)
                    app.closest.reset();
                else if (reading_on_screen(app) != nullptr)
                    app.reading_key.reset();
                else
                    return fail("no question's banner is on screen");
            } else if constexpr (std::is_same_v<Kind, K::Close>) {
                // Closes one thing per step: with a figure enlarged and the About box open, the
                // figure goes first and a second close is needed for the box.
                if (app.enlarged)
                    app.enlarged.reset();
                else if (app.about_open)
                    app.about_open = false;
                else
                    return fail("nothing to close (no enlarged figure, no About box)");
            } else if constexpr (std::is_same_v<Kind, K::About>) {
                app.about_open = true;
            } else if constexpr (std::is_same_v<Kind, K::Theme>) {
                // Light and Dark set the theme outright; the remaining choice flips the current
                // one.
                app.dark = kind.theme == ThemeChoice::Light  ? false
                           : kind.theme == ThemeChoice::Dark ? true
                                                             : !app.dark;
                // The automation tweak follows the theme, so the cursor stays still even if
                // applying the theme touches that setting.
                apply_theme(port.context(), app.dark);
                if (app.automation_active)
                    automation_style_tweak(port);
            } else if constexpr (std::is_same_v<Kind, K::Nav>) {
                // Toggling reverses what is shown now, including what the width alone decided.
                // From then on the choice is stored and the width no longer counts.
                if (kind.mode == NavChoice::Toggle)
                    app.nav_visible = !nav_shown_now(app, port);
                else
                    app.nav_visible = kind.mode == NavChoice::Show;
            } else if constexpr (std::is_same_v<Kind, K::Scroll>) {
                // The home view shows the model page, so its scrolling area is the model's.
                const std::string_view region =
                    kind.region == "home" ? std::string_view("model") : std::string_view(kind.region);
                // The lookup uses the mapped region name, but the message repeats the name the
                // step gave.
                if (!app.last_regions.rects.contains(region))
                    return fail(fmt::format("the {} region is not on screen", kind.region));
                // Only recorded here, to be carried out later; a second scroll step before then
                // replaces this request.
                app.pending_scroll = ScrollRequest{std::string(region), kind.amount};
            } else if constexpr (std::is_same_v<Kind, K::Resize>) {
                port.set_inner_size(kind.width, kind.height);
            } else if constexpr (std::is_same_v<Kind, K::CopyAnswer>) {
                const CapView *cap = app.cap();
                if (cap == nullptr)
                    return fail("no capability is open");
                auto text = answer_copy_text(*cap);
                if (!text)
                    return fail(std::move(text.error()));
                // The clipboard gets the text before it is moved into the detail below.
                port.set_clipboard_text(*text);
                quvo::Json detail = quvo::Json::object();
                detail.set("copied", quvo::Json::string(std::move(*text)));
                return detail;
            }
            // The waiting, picture, recording and narration kinds are the runner's: nothing here.
            return quvo::Json();
        },
        action.value);
}

// Call it after the action has succeeded: it takes the page as it now stands for the expected
// state. Set records one field, find just the target, and the kinds that rebuild or reset the page
// record the target and every field.
std::optional<StepEffect> step_effect(App &app, const ActionKind &action) {
    using K = ActionKind;
    CapView *cap = app.cap();
    // Opening a model without a capability ends here, as the home view has no page to compare.
    if (cap == nullptr)
        return std::nullopt;
    // The target is copied in any case but compared later only if a branch below turns the check
    // on.
    StepEffect effect{cap->key, cap->page.target, false, {}};
    const auto add = [&](const InputField &input) {
        effect.fields.push_back({input.symbol, input.value, input.unit});
    };
    if (const auto *set = action.get_if<K::Set>()) {
        // The same lookup as in the set step, so it arrives at the same field.
        auto found = find_settable_input(cap->page.inputs, cap->page.target, set->input);
        if (!found || *found == nullptr)
            return std::nullopt;
        // Values come from the page and not from the action: a step that set "TRUE" on a boolean
        // expects "true".
        add(**found);
    } else if (action.get_if<K::Find>() != nullptr) {
        effect.check_target = true;
    } else if (action.get_if<K::Open>() != nullptr || action.get_if<K::Reset>() != nullptr ||
               action.get_if<K::Choose>() != nullptr || action.get_if<K::Reading>() != nullptr) {
        effect.check_target = true;
        for (const InputField &input : cap->page.inputs)
            add(input);
    } else {
        return std::nullopt;
    }
    return effect;
}

// Compares from the outside in, first the capability, then the target, then the fields, and
// reports the first difference.
std::optional<std::string> missing_effect(const App &app, const StepEffect &effect) {
    constexpr std::string_view kLost = "the window did not keep this step's change";
    const CapView *cap = app.cap();
    if (cap == nullptr || cap->key != effect.key)
        return fmt::format("{}: {} is no longer open", kLost, effect.key);
    if (effect.check_target && cap->page.target != effect.target)
        return fmt::format("{}: the formula is solved for {} instead of {}", kLost,
                           cap->page.target.value_or("nothing"), effect.target.value_or("nothing"));
    for (const StepEffect::Field &field : effect.fields) {
        // An exact comparison is enough, because the symbol was copied from the page itself.
        const auto found = std::find_if(cap->page.inputs.begin(), cap->page.inputs.end(),
                                        [&](const InputField &input) { return input.symbol == field.symbol; });
        const InputField *input = found == cap->page.inputs.end() ? nullptr : &*found;
        if (input == nullptr)
            return fmt::format("{}: the input {} is gone", kLost, field.symbol);
        // Text is compared, not numbers: "1.0" in place of "1" counts as a lost change.
        if (input->value != field.value)
            return fmt::format("{}: {} shows \"{}\" instead of \"{}\"", kLost, field.symbol, input->value,
                               field.value);
        if (input->unit != field.unit)
            return fmt::format("{}: the unit of {} shows \"{}\" instead of \"{}\"", kLost, field.symbol,
                               input->unit, field.unit);
    }
    return std::nullopt;
}

// For callers that need no detail: the JSON is dropped and just success or the message remains.
std::expected<void, std::string> run_action(App &app, GuiPort &port, const ActionKind &action) {
    auto done = run_action_detail(app, port, action);
    if (!done)
        return std::unexpected(std::move(done.error()));
    return {};
}

void automation_style_tweak(GuiPort &port) {
    ImGuiContext *context = port.context();
    if (context == nullptr)
        return;
    // This toolkit has no animation time or scroll animation; the blinking cursor is the one timed repaint.
    ImGuiContext *previous = ImGui::GetCurrentContext();
    // GetIO returns the settings of the current context, hence the same switch and return as when
    // the focus is released.
    ImGui::SetCurrentContext(context);
    ImGui::GetIO().ConfigInputTextCursorBlink = false;
    ImGui::SetCurrentContext(previous);
}

} // namespace kolvane
