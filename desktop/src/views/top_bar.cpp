// The top bar: navigation toggle, home button, pack name and breadcrumb on the left; About and the
// theme switch on the right.
#include "views/top_bar.hpp"

#include "catalog/catalog.hpp"
#include "views/buttons.hpp"
#include "views/text.hpp"
#include "views/widgets.hpp"

#include <quvo/unicode.hpp>

#include <algorithm>

namespace kolvane {

namespace {

// Draws the top bar as one row, from the navigation toggle on the left to the About button on the
// right. Nothing is switched here: a click appends an action to the caller's list, and each
// button's rectangle is recorded in the region map under a fixed name. Heights and widths are
// measured before drawing, because items are centred in the row and the two right-hand buttons are
// placed from the right edge. top_bar reads the row's top and height first, and every later step
// is positioned from them.
constexpr std::string_view kBuiltinModel = "signal_processing";
// Width the breadcrumb leaves free for the theme and About buttons, which are drawn in what
// remains to its right.
constexpr float kBreadcrumbReserve = 210.0f;

Rect as_rect(const ImRect &r) {
    return Rect{r.Min.x, r.Min.y, r.Max.x, r.Max.y};
}

// Places the cursor so that an item h high sits in the middle of the row.
void centre_next(float row_top, float row_height, float h) {
    // Only y changes, so it can follow SameLine. In a row 48 high an item of 28 starts 10 below
    // the top; an item taller than the row sticks out equally above and below.
    ImGui::SetCursorScreenPos(ImVec2(ImGui::GetCursorScreenPos().x, row_top + (row_height - h) * 0.5f));
}

float body_size() {
    return theme_state().styles().body.size;
}

} // namespace

// Searches over code points instead of bytes, so the cut cannot fall inside a UTF-8 sequence. If
// not even one fits, the ellipsis comes back alone, even when it is wider than the width.
std::string cut_to_width(Family family, float size, std::string_view text, float width) {
    if (measure_text(family, size, text).x <= width)
        return std::string(text);
    // The longest prefix that fits with the ellipsis after it; none at all leaves the ellipsis alone.
    const std::size_t total = quvo::unicode::code_point_count(text);
    // The answer stays within lo to hi: lo is 0 or a count that was measured to fit, and counts
    // above hi are ruled out.
    std::size_t lo = 0, hi = total;
    auto with_ellipsis = [&](std::size_t n) {
        return std::string(text.substr(0, quvo::unicode::byte_offset(text, n))) + "…";
    };
    while (lo < hi) {
        // Rounds up so that mid is above lo. With lo 3 and hi 4, rounding down would give 3 again
        // and, if that fits, the loop would never end.
        const std::size_t mid = lo + (hi - lo + 1) / 2;
        if (measure_text(family, size, with_ellipsis(mid)).x <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    return with_ellipsis(lo);
}

// The clip is intersected with the one already in force, so the row cannot draw outside its parent
// either. An empty list draws no text but still ends the line.
void breadcrumb_row(const std::vector<std::string> &crumbs, const Palette &palette, float width) {
    const float body = body_size();
    const ImVec2 start = ImGui::GetCursorScreenPos();
    ImGui::PushClipRect(start, ImVec2(start.x + width, start.y + 40.0f), true);
    for (const std::string &crumb : crumbs) {
        text_item(Family::proportional, body, palette.faint_text, "/");
        ImGui::SameLine();
        // Room from the cursor to the right edge: with start 100, width 300 and the cursor at 120,
        // 280 remain. Past the edge it is negative and is raised to 0; the lone ellipsis then
        // falls outside the clip.
        const float left = start.x + width - ImGui::GetCursorScreenPos().x;
        text_item(Family::proportional, 14.0f, palette.text,
                  cut_to_width(Family::proportional, 14.0f, crumb, std::max(left, 0.0f)));
        ImGui::SameLine();
    }
    ImGui::PopClipRect();
    // Ends the line that the last SameLine kept open.
    ImGui::NewLine();
}

void theme_about_buttons(const Palette &palette, bool dark, std::vector<ActionKind> &actions,
                         RegionMap &regions, Rect clip) {
    // Right to left: the row is measured first, then drawn from its left end.
    const std::string_view theme_text = dark ? "☀  Light" : "☾  Dark";
    // The widths are text at size 13 plus the frame padding on both sides, 24 in all when the
    // padding is 12. They have to agree with what outline_button draws, or the gap and the right
    // edge shift.
    const float pad = 2.0f * ImGui::GetStyle().FramePadding.x;
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const float about_w = measure_text(Family::proportional, 13.0f, "About").x + pad;
    const float theme_w = measure_text(Family::proportional, 13.0f, theme_text).x + pad;
    // Position and free space are read before the first button, since drawing one moves the
    // cursor.
    const ImVec2 cursor = ImGui::GetCursorScreenPos();
    const float right = cursor.x + ImGui::GetContentRegionAvail().x;
    const float row_top = cursor.y;
    const float row_height = ImGui::GetContentRegionAvail().y;
    const float top = row_top + (row_height - 28.0f) * 0.5f;

    // With right 1000, About 60, theme 80 and spacing 8, the theme button starts at 852 and ends
    // at 932, and About starts at 940.
    ImGui::SetCursorScreenPos(ImVec2(right - about_w - spacing - theme_w, top));
    const Response theme = outline_button(palette.border, palette.muted, theme_text);
    if (theme.hovered)
        hover_text(palette, "Switch the theme");
    record_region(regions, "theme_button", as_rect(theme.rect), clip);
    // Label and action both name the theme to switch to, not the one shown.
    if (theme.clicked)
        actions.push_back(ActionKind::Theme{dark ? ThemeChoice::Light : ThemeChoice::Dark});

    // Placed from the right edge, not after the theme button, so an error in theme_w cannot move
    // About.
    ImGui::SetCursorScreenPos(ImVec2(right - about_w, top));
    const Response about = outline_button(palette.border, palette.muted, "About");
    record_region(regions, "about_button", as_rect(about.rect), clip);
    if (about.clicked)
        actions.push_back(ActionKind::About{});
}

void top_bar(const Palette &palette, bool nav_shown, bool dark, const View &view,
             std::vector<ActionKind> &pending_actions, RegionMap &regions, Rect screen) {
    const float row_top = ImGui::GetCursorScreenPos().y;
    const float row_height = ImGui::GetContentRegionAvail().y;
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    // SameLine returns to the right of the previous item, then centre_next sets y for this item's
    // own height. The height passed must be measured with the same family and size as the item
    // drawn.
    auto next_item = [&](float h) {
        ImGui::SameLine(0.0f, spacing);
        centre_next(row_top, row_height, h);
    };

    centre_next(row_top, row_height, measure_text(Family::proportional, 16.0f, "☰").y);
    const Response nav = frameless_button("nav", Family::proportional, 16.0f, palette.muted, "☰");
    if (nav.hovered)
        hover_text(palette, nav_shown ? "Hide the navigation" : "Show the navigation");
    record_region(regions, "nav_button", as_rect(nav.rect), screen);
    if (nav.clicked)
        pending_actions.push_back(ActionKind::Nav{nav_shown ? NavChoice::Hide : NavChoice::Show});

    next_item(measure_text(Family::bold, 18.0f, "KOLVANE").y);
    const Response home = frameless_button("home", Family::bold, 18.0f, palette.accent, "KOLVANE");
    if (home.hovered) {
        hover_text(palette, "Home");
        ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    }
    record_region(regions, "home_button", as_rect(home.rect), screen);
    if (home.clicked)
        pending_actions.push_back(ActionKind::Home{});

    // Shows the name of the first catalogue entry with the built-in id. Without a match nothing is
    // drawn and the breadcrumb follows the home button.
    for (const IndexModel &model : CATALOG_INDEX()) {
        if (model.id == kBuiltinModel) {
            next_item(measure_text(Family::proportional, 15.0f, model.display).y);
            text_item(Family::proportional, 15.0f, palette.text, model.display);
            break;
        }
    }

    ImGui::SameLine(0.0f, spacing + 14.0f);
    // With 600 free the crumbs get 390. With 240 free the difference is 30, so the minimum of 60
    // applies and the buttons have less than the reserve left.
    const float crumb_width = std::max(ImGui::GetContentRegionAvail().x - kBreadcrumbReserve, 60.0f);
    centre_next(row_top, row_height, 40.0f);
    std::vector<std::string> crumbs;
    // Only a capability view whose pointer is set gives a crumb; any other view leaves the list
    // empty.
    if (const auto *cap = std::get_if<ViewCapability>(&view); cap && cap->cap)
        crumbs.push_back(cap->cap->title);
    const ImVec2 crumb_pos = ImGui::GetCursorScreenPos();
    ImGui::BeginGroup();
    // breadcrumb_row takes its clip from the cursor, so the 10 points move the text and its clip
    // together.
    ImGui::SetCursorScreenPos(ImVec2(crumb_pos.x, crumb_pos.y + 10.0f));
    breadcrumb_row(crumbs, palette, crumb_width);
    ImGui::EndGroup();

    // Back to row_top, because theme_about_buttons centres its buttons between the cursor and the
    // bottom of the free region.
    ImGui::SetCursorScreenPos(ImVec2(crumb_pos.x + crumb_width, row_top));
    theme_about_buttons(palette, dark, pending_actions, regions, screen);
}

} // namespace kolvane
