/*
 * Assembles the whole screen description as one JSON object. state_snapshot first works out the
 * values that several keys share, such as the model, the scale, the navigation state and the last
 * frame's regions, so that those keys agree with each other. It then adds the sections in a fixed
 * order. An open capability gets its page keys from add_page_keys, otherwise a model found in the
 * index gets its list of topics from model_page. Layout, visibility and rects come from the last
 * frame drawn, while texts and flags are read from the App as it is now.
 */
#include "automation/snapshot.hpp"

#include "automation/words.hpp"
#include "catalog/catalog.hpp"
#include "shell/launch.hpp"
#include "views/about_text.hpp"

namespace kolvane {
namespace {

using quvo::Json;

// The limit handed to search() for the hits listed under "search".
constexpr std::size_t kSearchLimit = 60;

// Null for an unknown id. state_snapshot then uses the id as the name, reports field and version
// as null and leaves out the model page.
const IndexModel *index_model(std::string_view id) {
    for (const IndexModel &model : CATALOG_INDEX())
        if (model.id == id)
            return &model;
    return nullptr;
}

Json text(std::string_view s) {
    return Json::string(std::string(s));
}

// The layout is compared as exact text, so these strings must stay equal to the ones the drawing
// code puts in RegionMap::layout. Any other layout gives null, meaning that no tab is reported.
Json tab_on_screen(std::string_view layout, const CapView &cap) {
    if (layout == "narrow") {
        switch (cap.narrow_tab) {
        case NarrowTab::Inputs:
            return text("inputs");
        case NarrowTab::Figures:
            return text("figures");
        case NarrowTab::Explanation:
            // Leaves the switch for the return below it, which also covers a value outside the
            // enumerators.
            break;
        }
        return text("explanation");
    }
    if (layout == "wide, figures and explanation as tabs")
        return text(cap.wide_explanation ? "explanation" : "figures");
    return Json::null();
}

Json model_page(const IndexModel &model, const RegionMap &regions) {
    Json page = Json::object();
    page.set("name", text(model.display));
    page.set("field", text(model.field));
    page.set("summary", text(model.summary));
    page.set("version", text(model.version));
    // Counts entries over all topics, so a capability listed under two topics counts twice.
    std::int64_t count = 0;
    Json topics = Json::array();
    for (const IndexTopic &topic : model.topics) {
        Json caps = Json::array();
        for (const CapTriple &cap : topic.caps) {
            ++count;
            Json entry = Json::object();
            entry.set("name", text(cap.title));
            entry.set("open", Json::string(model.id + "/" + cap.id));
            // Visible means that the last frame recorded a region named "capability:" plus the id;
            // the prefix must match the name used when drawing.
            entry.set("visible", Json::boolean(regions.rects.contains("capability:" + cap.id)));
            caps.push_back(std::move(entry));
        }
        Json t = Json::object();
        t.set("name", text(topic.name));
        t.set("capabilities", std::move(caps));
        topics.push_back(std::move(t));
    }
    page.set("capabilities", Json::integer(count));
    page.set("topics", std::move(topics));
    return page;
}

} // namespace

bool navigation_shown(const App &app, float content_width) {
    // An explicit setting wins in both directions: false hides the panel however wide the window
    // is.
    if (app.nav_visible)
        return *app.nav_visible;
    return content_width >= 900.0f; // false for NaN
}

Json state_snapshot(const App &app, GuiPort &port) {
    const CapView *cap = app.cap();
    // The fallback for when the view is not a model page and no capability is open.
    std::string_view model_id = "signal_processing";
    if (const auto *model = std::get_if<ViewModel>(&app.view))
        model_id = model->model;
    else if (cap != nullptr)
        model_id = cap->model_id;
    const IndexModel *entry = index_model(model_id);
    const std::string model_name = entry != nullptr ? entry->display : std::string(model_id);
    const std::array<float, 2> size = port.screen_size();
    const float scale = port.pixels_per_point();
    // Worked out once, because "window" and "navigation" both report it and must not disagree.
    const bool nav = navigation_shown(app, size[0]);
    const std::string renderer(renderer_display_name(current_renderer()));
    const RegionMap &regions = app.last_regions;

    Json doc = Json::object();
    Json a = Json::object();
    a.set("title", Json::string(window_title()));
    a.set("version", text(PROGRAM_VERSION));
    a.set("models", Json::integer(1));
    doc.set("app", std::move(a));

    Json window = Json::object();
    window.set("width", whole_measure_json(size[0]));
    window.set("height", whole_measure_json(size[1]));
    window.set("pixels_per_point", measure_json(scale));
    window.set("theme", text(app.dark ? "dark" : "light"));
    window.set("navigation", Json::boolean(nav));
    window.set("renderer", text(renderer));
    doc.set("window", std::move(window));

    doc.set("view", text(cap != nullptr ? "capability" : "model"));
    Json model = Json::object();
    model.set("id", text(model_id));
    model.set("name", text(model_name));
    model.set("field", entry != nullptr ? text(entry->field) : Json::null());
    model.set("version", entry != nullptr ? text(entry->version) : Json::null());
    doc.set("model", std::move(model));

    // The same "model/key" form as the "open" values of search results. It is used for the
    // capability and for the last step of the path.
    const std::string open = cap != nullptr ? std::string(model_id) + "/" + cap->key : std::string();
    // Without an open capability the key is left out altogether, unlike "not_read" and "about",
    // which are then null.
    if (cap != nullptr) {
        Json c = Json::object();
        c.set("id", text(cap->key));
        c.set("name", text(cap->title));
        c.set("topic", text(cap->topic));
        c.set("open", text(open));
        c.set("purpose", text(cap->cap_data != nullptr ? cap->cap_data->purpose : std::string()));
        c.set("worked_example", Json::boolean(!cap->edited));
        c.set("layout", text(regions.layout));
        c.set("tab", tab_on_screen(regions.layout, *cap));
        doc.set("capability", std::move(c));
    }

    Json path = Json::array();
    Json step = Json::object();
    step.set("name", text(model_name));
    step.set("open", text(model_id));
    path.push_back(std::move(step));
    if (cap != nullptr) {
        Json second = Json::object();
        second.set("name", text(cap->title));
        second.set("open", text(open));
        path.push_back(std::move(second));
    }
    doc.set("path", std::move(path));

    Json results = Json::array();
    // Blank search text skips the search and gives an empty list. Otherwise the search is run
    // again here, so the results follow the current text even if no frame has been drawn since it
    // changed.
    if (!trim(app.search_text).empty()) {
        const std::vector<SearchResult> hits = search(app.search_text, kSearchLimit);
        for (std::size_t p = 0; p < hits.size(); ++p) {
            Json hit = result_snapshot(hits[p], p);
            // Only the selected hit carries this key; a selection past the end of the list marks
            // none.
            if (p == app.search_selected)
                hit.set("selected", Json::boolean(true));
            results.push_back(std::move(hit));
        }
    }
    Json s = Json::object();
    s.set("text", text(app.search_text));
    s.set("results", std::move(results));
    doc.set("search", std::move(s));

    Json navigation = Json::object();
    navigation.set("shown", Json::boolean(nav));
    // Rows are listed only while the panel is shown and the search text is blank; otherwise the
    // list is empty, though "shown" may still be true.
    navigation.set("rows", nav && trim(app.search_text).empty() ? navigation_rows(regions) : Json::array());
    doc.set("navigation", std::move(navigation));

    Json ask = Json::object();
    ask.set("text", text(app.ask_text));
    ask.set("placeholder", Json::string("Ask in words, e.g. " + example_question(app)));
    ask.set("reading", Json::boolean(app.asking));
    doc.set("ask", std::move(ask));

    if (app.closest) {
        Json not_read = Json::object();
        not_read.set("question", text(app.asked_question));
        not_read.set("message", text(app.closest->message));
        Json closest = Json::array();
        // Numbered from 1 in the order held, in the same entry form as search results.
        for (std::size_t p = 0; p < app.closest->closest.size(); ++p)
            closest.push_back(result_snapshot(app.closest->closest[p], p));
        not_read.set("closest", std::move(closest));
        doc.set("not_read", std::move(not_read));
    } else {
        doc.set("not_read", Json::null());
    }

    // A page has either the capability's keys or "model_page", never both, and neither when the
    // model is not in the index.
    if (cap != nullptr)
        add_page_keys(doc, app, *cap);
    else if (entry != nullptr)
        doc.set("model_page", model_page(*entry, regions));

    if (app.about_open) {
        Json about = Json::object();
        about.set("title", Json::string(window_title()));
        about.set("version", text(PROGRAM_VERSION));
        about.set("renderer", text(renderer));
        doc.set("about", std::move(about));
    } else {
        doc.set("about", Json::null());
    }
    doc.set("idle", Json::boolean(window_is_idle(app)));
    // Uses the scale reported under "window", so dividing a rect by "pixels_per_point" leads back
    // to points, apart from rounding.
    doc.set("rects", rects_snapshot(regions, scale));
    return doc;
}

} // namespace kolvane
