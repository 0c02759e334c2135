// The model page of a pack: a header card with its name and counts, and a scrolled card of topic cards
// listing its capabilities in one to three columns.
#pragma once

#include "catalog/catalog.hpp"
#include "shell/app.hpp"
#include "views/palette.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kolvane {

// Draws the page of that model into the area (screen points); nothing when the index has no such model.
void model_page(App &app, GuiPort &port, const Palette &palette, std::string_view model, Rect area);

// The scrolled contents; a click on a capability leaves its id in `clicked`.
void model_columns(const IndexModel &entry, const Palette &palette, RegionMap &regions,
                   std::optional<std::string> &clicked);

// Places the topic cards into the columns in turn (topic i into column i mod columns).
void topic_cards(std::size_t columns, float column_width, float gap, const IndexModel &entry,
                 const Palette &palette, RegionMap &regions, std::optional<std::string> &clicked);

// One topic's contents: its name and a row per capability, over the width.
void topic_card(const IndexTopic &topic, const Palette &palette, RegionMap &regions, float width,
                std::optional<std::string> &clicked);

} // namespace kolvane
