/*
 * Builds the small JSON pieces of the screen description and decides whether the window has come
 * to rest. Rows and rects are read from the RegionMap of a drawn frame, so they describe that
 * frame and not later changes in the App. Measures share one path: rects_snapshot scales and
 * rounds through whole_measure_json, which formats through measure_json.
 */
#include "automation/snapshot.hpp"

#include "automation/words.hpp"

#include <algorithm>
#include <cmath>
#include <compare>

namespace kolvane {

quvo::Json measure_json(float x) {
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(x))
        return quvo::Json::null();
    std::string text = format_f32(x);
    if (text.find('.') == std::string::npos)
        text += ".0";
    return quvo::Json::number_text(std::move(text));
}

quvo::Json whole_measure_json(float x) {
    // std::round goes halves away from zero and stays a float, so no integer conversion can overflow.
    return measure_json(std::round(x));
}

quvo::Json result_snapshot(const SearchResult &result, std::size_t position) {
    quvo::Json entry = quvo::Json::object();
    entry.set("index", quvo::Json::integer(static_cast<std::int64_t>(position) + 1));
    entry.set("name", quvo::Json::string(result.title));
    entry.set("model", quvo::Json::string(result.model_title));
    entry.set("topic", quvo::Json::string(result.topic));
    entry.set("open", quvo::Json::string(std::string(result.model) + "/" + result.key));
    return entry;
}

quvo::Json navigation_rows(const RegionMap &regions) {
    // Sorting pointers avoids copying the items; they stay valid because `regions` is not changed
    // during the call.
    std::vector<const VisibleItem *> shown;
    for (const VisibleItem &item : regions.items)
        if (item.visible)
            shown.push_back(&item);
    // A total order on the top edges, so that NaN cannot break the sort.
    std::ranges::stable_sort(shown, [](const VisibleItem *a, const VisibleItem *b) {
        // Items with the same top edge keep their order in `regions.items`, since the sort is
        // stable.
        return std::strong_order(a->rect[1], b->rect[1]) < 0;
    });
    quvo::Json rows = quvo::Json::array();
    for (const VisibleItem *item : shown) {
        quvo::Json row = quvo::Json::object();
        row.set("kind", quvo::Json::string(std::string(item->kind)));
        row.set("text", quvo::Json::string(item->text));
        if (item->open)
            row.set("open", quvo::Json::string(*item->open));
        // 1 gives true and 2 leaves the key out; other values give false.
        if (item->expanded != 2)
            row.set("expanded", quvo::Json::boolean(item->expanded == 1));
        if (item->selected)
            row.set("selected", quvo::Json::boolean(true));
        rows.push_back(std::move(row));
    }
    return rows;
}

quvo::Json rects_snapshot(const RegionMap &regions, float pixels_per_point) {
    quvo::Json rects = quvo::Json::object();
    const float s = pixels_per_point;
    for (const auto &[name, r] : regions.rects) {
        quvo::Json box = quvo::Json::array();
        // A rect holds two corners, the output a corner and a size: at scale 2, {10, 20, 110, 70}
        // becomes [20, 40, 200, 100]. Corner and size are rounded separately, so x + w can differ
        // by a pixel from the rounded right edge.
        box.push_back(whole_measure_json(r[0] * s));
        box.push_back(whole_measure_json(r[1] * s));
        box.push_back(whole_measure_json((r[2] - r[0]) * s));
        box.push_back(whole_measure_json((r[3] - r[1]) * s));
        rects.set(name, std::move(box));
    }
    return rects;
}

bool window_is_idle(const App &app) {
    if (app.asking || app.edit_time || app.pending_scroll || !app.pending_actions.empty())
        return false;
    // The last frame drawn still showed a figure on its way to its final picture, or a sliding panel.
    if (app.last_regions.unfinished)
        return false;
    const CapView *cap = app.cap();
    // Without an open capability there is no computation or figure left to wait for.
    if (cap == nullptr)
        return true;
    if (cap->computing)
        return false;
    // Each figure has two pictures, and a pending one in either keeps the window busy.
    return std::ranges::none_of(cap->figures, [](const FigureEntry &entry) {
        return entry.strip.pending.has_value() || entry.zoomed.pending.has_value();
    });
}

} // namespace kolvane
