// Pieces of the JSON description of the screen: measures, search result entries, navigation rows, rects.
#pragma once

#include "catalog/search.hpp"
#include "shell/app.hpp"
#include "shell/regions.hpp"

#include <quvo/json.hpp>

#include <cstddef>
#include <span>
#include <string>

namespace kolvane {

// A single-precision measure in its shortest round-trip form, ".0" kept on whole values; null when not
// finite.
quvo::Json measure_json(float x);
// The same after rounding to the nearest whole number, halves away from zero.
quvo::Json whole_measure_json(float x);

// One search result entry: "index" (from 1), "name", "model", "topic", "open".
quvo::Json result_snapshot(const SearchResult &result, std::size_t position);

// The visible navigation rows, stably sorted by their top edge.
quvo::Json navigation_rows(const RegionMap &regions);
// Every region as [x, y, w, h] in physical pixels, whole, in name order.
quvo::Json rects_snapshot(const RegionMap &regions, float pixels_per_point);

// Nothing waits to happen: no question being read, no edit waiting, no scroll or queued action, no
// computation or figure picture in flight. The runner's settle wait uses the same test.
bool window_is_idle(const App &app);

// Whether the navigation panel is on screen: the explicit setting, else a content width of 900 points or
// more.
bool navigation_shown(const App &app, float content_width);

// One row of the inputs editor: "symbol", "meaning", "value", "unit", "unit_default", "type", "optional",
// "choices"; a dimensionless input shows no unit.
quvo::Json input_snapshot(const InputField &input);
// The formula's runs on one line: superscripts as "^(…)", subscripts as "_(…)", trimmed.
std::string formula_text(std::span<const EqRun> runs);
// The open page's keys, "reading" to "enlarged", appended to the document in that order.
void add_page_keys(quvo::Json &doc, const App &app, const CapView &cap);

// The whole screen as one JSON object, keys in a fixed order; changes nothing in the App.
quvo::Json state_snapshot(const App &app, GuiPort &port);

} // namespace kolvane
