// The figures card of a capability page, the enlarged figure box and the About box.
#pragma once

#include "shell/app.hpp"
#include "shell/areas.hpp"
#include "views/buttons.hpp"
#include "views/palette.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kolvane {

// The figures card of the open capability, drawn into rect (screen points); records its regions in
// app.regions and queues figure and enlarge actions.
void figures_panel(App &app, GuiPort &port, const Palette &palette, Rect rect);

// Asks for a raster of a figure at a pixel width and theme unless the slot has finished one at that
// width and theme (picture or not) or one is in flight. Rasters run at most two at once.
void figure_texture_cache(TextureSlot &slot, const std::string &svg, std::uint32_t width_px, bool dark,
                          std::uint64_t generation, float width_points, std::size_t index, bool enlarged,
                          const WorkerSender &tx, const RepaintHandle &repaint);

// A figure's picture as a texture of the port, under its name.
TextureHandle figure_texture(GuiPort &port, std::string name, const FigureImage &image);

// The enlarged figure's contents (enlarged_figure_window draws them inside the box App::update gives);
// `title_shown` gets the title as its lines read.
void enlarged_figure_contents(std::vector<FigureEntry> &figures, std::size_t index, const Palette &palette,
                              GuiPort &port, const WorkerSender &tx, std::uint64_t generation, bool dark,
                              std::optional<ActionKind> &chosen, std::vector<NamedRect> &out,
                              std::string &title_shown);

// How the enlarged figure's header is laid out in a given width: the title beside the buttons or on its
// own lines below them, those lines, and the height of it all.
struct HeaderPlan {
    bool own_line = false;
    std::vector<std::string> lines;
    float height = 0.0f;
};
// At most `max_lines` lines of title; the part from `telling` on, which tells the title from the page's
// other titles, stays in view when the title is cut.
HeaderPlan plan_header(std::size_t count, std::size_t index, std::string_view title, std::size_t telling,
                       float width, std::size_t max_lines);
// The header of the enlarged figure, as wide as width: pager and close at the right, the title as planned.
// Returns its height.
float pager_buttons(const Palette &palette, std::vector<NamedRect> &out, std::optional<ActionKind> &chosen,
                    std::size_t count, std::size_t index, const HeaderPlan &plan, float width);

// The About box's contents and its close button; true when the button was pressed in this frame.
bool about_contents(const Palette &palette, RendererKind renderer);
bool about_close_button(const Palette &palette);

} // namespace kolvane
