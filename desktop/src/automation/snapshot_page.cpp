// The open capability's page in the screen description: reading, answer, inputs, figures, explanation and
// the enlarged figure.
#include "automation/lookups.hpp"
#include "automation/snapshot.hpp"
#include "automation/words.hpp"
#include "catalog/compute.hpp"
#include "views/answer_panel.hpp"
#include "views/details_panel.hpp"
#include "views/reading_panel.hpp"

namespace kolvane {
namespace {

using quvo::Json;

Json text(std::string_view s) {
    return Json::string(std::string(s));
}

Json whole(std::size_t n) {
    return Json::integer(static_cast<std::int64_t>(n));
}

Json text_list(const std::vector<std::string> &texts) {
    Json list = Json::array();
    for (const std::string &t : texts)
        list.push_back(text(t));
    return list;
}

// A default unit of "1" means the same as an empty one.
bool dimensionless(const InputField &input) {
    return input.unit_default.empty() || input.unit_default == "1";
}

// Both parts must match; the key alone is not taken as enough to identify a capability.
bool is_open(const SearchResult &hit, const CapView &cap) {
    return hit.model == cap.model_id && hit.key == cap.key;
}

// A reading whose own capability has neither an answer nor a firm reading is only the closest match.
std::string_view reading_status(const Read &read, bool same) {
    // An empty outcome counts as unsure too. For the page's own capability, NEEDS_INPUT without an
    // answer gives "closest match"; once answered, or on another capability's page, the status is
    // "read as".
    const bool unsure =
        read.outcome.empty() || read.outcome == "NEEDS_INPUT" || read.outcome == "AMBIGUOUS";
    return same && !read.answered && unsure ? "closest match" : "read as";
}

// Null when no reading is on screen. Otherwise `same` steers the result: it tells whether the open
// page is the capability the question was read as, or another one.
Json reading_snapshot(const App &app, const CapView &cap) {
    const Read *read = reading_on_screen(app);
    if (read == nullptr)
        return Json::null();
    const bool same = is_open(read->hit, cap);
    Json values = Json::array();
    // The values belong to the capability that was read, so on another page the list stays empty
    // instead of showing them against the wrong inputs.
    if (same)
        for (const ReadingInput &input : read->inputs) {
            Json value = Json::object();
            value.set("symbol", text(input.name));
            value.set("value", Json::string(trim_point_zero(input.value)));
            value.set("unit", text(input.unit));
            values.push_back(std::move(value));
        }
    // The red line as the reading panel draws it.
    const bool message = show_reading_message(*read, same, cap.answer);
    Json others = Json::array();
    // The open page's ids go in along with the reading, and the entries are numbered from 1 in the
    // order returned.
    const std::vector<SearchResult> hits = other_inputs(*read, cap.model_id, cap.key);
    for (std::size_t p = 0; p < hits.size(); ++p)
        others.push_back(result_snapshot(hits[p], p));

    Json reading = Json::object();
    reading.set("question", text(app.asked_question));
    reading.set("status", text(reading_status(*read, same)));
    reading.set("capability", text(cap.title));
    // True when the open page is not the one the question was read as.
    reading.set("your_choice", Json::boolean(!same));
    reading.set("values", std::move(values));
    reading.set("message", message ? text(read->message) : Json::null());
    // The reader's doubt about the question, for as long as the page holds the reading it doubts: in the
    // answer card before the user computes, beside the answer after.
    reading.set("doubt", same && doubted_reading(*read) ? text(read->message) : Json::null());
    reading.set("other_readings", std::move(others));
    return reading;
}

// The keys present depend on how far the answer has come. Without a result there are only "state"
// and "title"; a refused one adds "outcome", "worked_example", "confirmed" and "message"; a solved
// one has "values", "method" and "assumptions" in place of "message".
Json answer_snapshot(const CapView &cap) {
    Json answer = Json::object();
    if (!cap.answer) {
        answer.set("state", text("computing"));
        answer.set("title", text("Computing"));
        return answer;
    }
    const ComputeResult &result = *cap.answer;
    // A running computation takes precedence over the result still held. The state is then
    // "computing" while the title, outcome and values below still describe the held result, so a
    // reader has to check the state before using them.
    answer.set("state", text(cap.computing ? "computing" : result.solved ? "answer" : "refused"));
    answer.set("title", text(result.solved ? std::string_view("Answer") : outcome_heading(result.outcome)));
    answer.set("outcome", text(result.outcome));
    // The page counts as the worked example until the user edits it.
    answer.set("worked_example", Json::boolean(!cap.edited));
    // False while the page holds a doubted reading that the user has not computed yet.
    answer.set("confirmed", Json::boolean(!cap.unconfirmed));
    if (!result.solved) {
        answer.set("message", text(result.message));
        return answer;
    }
    Json values = Json::array();
    for (const AnswerRow &row : result.rows) {
        Json value = Json::object();
        value.set("symbol", text(row.symbol));
        value.set("meaning", text(row.label));
        value.set("value", text(display_value(row.value_text))); // as shown; "digits" holds every one
        value.set("unit", text(row.unit));
        value.set("digits", text(row.plain_text));
        values.push_back(std::move(value));
    }
    answer.set("values", std::move(values));
    answer.set("method", text(result.title));
    answer.set("assumptions", text_list(result.assumptions));
    return answer;
}

// Splits the page's inputs in two: the target symbol being solved for goes under "find", the
// others under "fields". "find" is null when the page has no formula.
Json inputs_snapshot(const CapView &cap) {
    const CapPage &page = cap.page;
    Json find = Json::null();
    if (page.formula) {
        // Stays empty when there is no target or no input carries its symbol; "find" then still
        // has both keys, with empty text.
        std::string_view meaning;
        if (page.target)
            for (const InputField &input : page.inputs)
                if (input.symbol == *page.target) {
                    meaning = input.label;
                    break;
                }
        find = Json::object();
        find.set("symbol", text(page.target ? std::string_view(*page.target) : std::string_view()));
        find.set("meaning", text(meaning));
    }
    Json fields = Json::array();
    // Without a target every input is listed.
    for (const InputField &input : page.inputs)
        if (!page.target || input.symbol != *page.target)
            fields.push_back(input_snapshot(input));
    Json inputs = Json::object();
    inputs.set("find", std::move(find));
    inputs.set("fields", std::move(fields));
    return inputs;
}

Json figures_snapshot(const App &app, const CapView &cap) {
    const std::size_t n = cap.figures.size();
    // Comes from the last frame drawn, since the layout decides whether the figures are paged.
    const bool paged = app.last_regions.figures_one_at_a_time;
    Json items = Json::array();
    for (std::size_t i = 0; i < n; ++i) {
        const PageFigure &figure = cap.figures[i].figure;
        Json item = Json::object();
        item.set("index", whole(i + 1));
        item.set("title", text(figure.title));
        item.set("kind", text(figure.slug));
        item.set("caption", text(figure.caption));
        items.push_back(std::move(item));
    }
    Json figures = Json::object();
    figures.set("count", whole(n));
    // Having no figures is tested first, so "none" wins over the paged layout.
    figures.set("shown", text(n == 0 ? "none" : paged ? "one at a time" : "all"));
    // The cursor counts from 0 and the output from 1, matching "index" in the items: cursor 2 is
    // reported as 3. Null when all figures are shown together, as none is then the current one.
    figures.set("current", paged ? whole(cap.figure_cursor + 1) : Json::null());
    figures.set("items", std::move(items));
    return figures;
}

Json explanation_snapshot(const CapView &cap) {
    // All three are needed: a refused result gives no explanation text even if it carries one.
    const bool explained = cap.answer && cap.answer->solved && cap.answer->explanation;
    Json formula = Json::null();
    Json holds_when = Json::array();
    if (cap.cap_data != nullptr) {
        std::string line = formula_text(cap.cap_data->eq);
        // A formula that is blank after trimming stays null, so a reader need not test for an
        // empty string.
        if (!line.empty())
            formula = Json::string(std::move(line));
        // Conditions that are not strings are written out as JSON text, so each element of the
        // list is a string: the number 3 becomes "3".
        for (const Json &condition : cap.cap_data->conditions)
            holds_when.push_back(condition.is_string() ? condition : Json::string(quvo::json_write(condition)));
    }
    Json explanation = Json::object();
    // The text as the card shows it: long lists shortened.
    explanation.set("text", explained ? text(shorten_lists(*cap.answer->explanation)) : Json::null());
    explanation.set("formula", std::move(formula));
    // Empty text, not null, when the capability's data is absent, unlike "formula".
    explanation.set("purpose", text(cap.cap_data != nullptr ? std::string_view(cap.cap_data->purpose) : ""));
    explanation.set("holds_when", std::move(holds_when));
    return explanation;
}

Json enlarged_snapshot(const App &app, const CapView &cap) {
    // The figures may have changed under a kept index: then nothing is enlarged.
    if (!app.enlarged || *app.enlarged >= cap.figures.size())
        return Json::null();
    const PageFigure &figure = cap.figures[*app.enlarged].figure;
    Json enlarged = Json::object();
    // Counted from 1 to go with "of": the second of three figures reads 2 of 3.
    enlarged.set("index", whole(*app.enlarged + 1));
    enlarged.set("of", whole(cap.figures.size()));
    enlarged.set("title", text(figure.title));
    // As its lines read: a long title is cut, keeping the end that tells it from the page's others.
    enlarged.set("title_shown", text(app.last_regions.enlarged_title));
    enlarged.set("caption", text(figure.caption));
    return enlarged;
}

} // namespace

// For a dimensionless input both unit keys are present but empty, even if `unit` holds text, so a
// default of "1" never shows up as a unit.
Json input_snapshot(const InputField &input) {
    const bool no_unit = dimensionless(input);
    Json row = Json::object();
    row.set("symbol", text(input.symbol));
    row.set("meaning", text(input.label));
    row.set("value", text(input.value));
    row.set("unit", text(no_unit ? std::string_view() : std::string_view(input.unit)));
    row.set("unit_default", text(no_unit ? std::string_view() : std::string_view(input.unit_default)));
    row.set("type", text(input.type));
    row.set("optional", Json::boolean(!input.required));
    row.set("choices", text_list(input.choices));
    return row;
}

// Runs are joined in order with no separator: "x" in plain style followed by "2" in style 1 gives
// "x^(2)". Styles other than 1 and 2 are taken as plain text, and trimming is done once on the
// whole line, so blanks between runs survive.
std::string formula_text(std::span<const EqRun> runs) {
    std::string line;
    for (const EqRun &run : runs) {
        if (run.style == 1)
            line += "^(" + run.text + ")";
        else if (run.style == 2)
            line += "_(" + run.text + ")";
        else
            line += run.text;
    }
    return std::string(trim(line));
}

// All six keys are set on each call; a part with nothing to show, such as "reading" or "enlarged",
// is null instead of missing.
void add_page_keys(Json &doc, const App &app, const CapView &cap) {
    doc.set("reading", reading_snapshot(app, cap));
    doc.set("answer", answer_snapshot(cap));
    doc.set("inputs", inputs_snapshot(cap));
    doc.set("figures", figures_snapshot(app, cap));
    doc.set("explanation", explanation_snapshot(cap));
    doc.set("enlarged", enlarged_snapshot(app, cap));
}

} // namespace kolvane
