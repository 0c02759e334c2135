// Buttons drawn by hand so that their look is the program's in both themes.
#include "views/buttons.hpp"

#include "views/text.hpp"

#include <algorithm>

namespace kolvane {

namespace {

// Everything styled_button needs beyond the text. A fill or stroke with zero alpha is not drawn,
// min_size is a floor that longer text can exceed, and hand asks for the hand cursor while
// hovered.
struct ButtonLook {
    Family family;
    float text_size;
    Rgba text;
    Rgba fill;
    float stroke_width;
    Rgba stroke;
    float rounding;
    ImVec2 min_size;
    bool hand;
};

// Draw list calls take a packed colour as it is, so the style's alpha has to be multiplied in
// here; otherwise a disabled area would not fade the button's shape. Adding 0.5 rounds to nearest:
// alpha 255 at half strength gives 128.
std::uint32_t with_style_alpha(Rgba colour) {
    colour.a = static_cast<std::uint8_t>(
        static_cast<float>(colour.a) * std::clamp(ImGui::GetStyle().Alpha, 0.0f, 1.0f) + 0.5f);
    return colour.packed();
}

Response styled_button(std::string_view text, const ButtonLook &look) {
    Response response;
    ImGuiWindow *window = ImGui::GetCurrentWindow();
    if (!window || window->SkipItems)
        return response;
    const ImGuiStyle &style = ImGui::GetStyle();
    // The id comes from the text and the current id scope, so two buttons with equal text in one
    // scope would clash, and a button whose text changes becomes a new item.
    const ImGuiID id = window->GetID(text.data(), text.data() + text.size());
    const ImVec2 extent = measure_text(look.family, look.text_size, text);
    const ImVec2 size(std::max(look.min_size.x, extent.x + 2.0f * style.FramePadding.x),
                      std::max(look.min_size.y, extent.y + 2.0f * style.FramePadding.y));
    const ImVec2 pos = window->DC.CursorPos;
    response.rect = ImRect(pos, ImVec2(pos.x + size.x, pos.y + size.y));
    // The layout advances before the visibility test, so a clipped button still takes up its room.
    // It then returns with its rectangle set but neither clicked nor hovered.
    ImGui::ItemSize(size, style.FramePadding.y);
    if (!ImGui::ItemAdd(response.rect, id))
        return response;
    bool held = false;
    // Input is handled before drawing, so the hover state is already known when the cursor shape
    // is chosen below.
    response.clicked = ImGui::ButtonBehavior(response.rect, id, &response.hovered, &held);
    ImDrawList *list = window->DrawList;
    if (look.fill.a)
        list->AddRectFilled(response.rect.Min, response.rect.Max, with_style_alpha(look.fill), look.rounding);
    if (look.stroke_width > 0.0f && look.stroke.a)
        list->AddRect(response.rect.Min, response.rect.Max, with_style_alpha(look.stroke), look.rounding, 0,
                      look.stroke_width);
    // Centred by the measured extent; where the text sets the size, this leaves exactly the frame
    // padding on each side.
    const ImVec2 text_pos(pos.x + (size.x - extent.x) * 0.5f, pos.y + (size.y - extent.y) * 0.5f);
    paint_text(list, text_pos, look.family, look.text_size, look.text, text);
    if (look.hand && response.hovered)
        ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    return response;
}

} // namespace

// The rounding of 255 is far more than half the height, and the draw list limits it to what the
// rectangle allows, which gives the round ends.
Response tab_button(const Palette &p, std::string_view text, bool selected) {
    return styled_button(text, ButtonLook{Family::proportional, 13.0f, selected ? p.accent : p.text,
                                          selected ? p.accent_bg : p.raised, 1.0f,
                                          selected ? scaled(p.accent, 0.5f) : p.border, 255.0f,
                                          ImVec2(0.0f, 28.0f), true});
}

Response accent_button(const Palette &p, std::string_view text, bool enabled, float min_width,
                       float min_height) {
    ButtonLook look{Family::bold,
                    14.5f,
                    enabled ? rgb(255, 255, 255) : scaled(p.accent, 0.75f),
                    enabled ? rgb(224, 42, 111) : p.accent_bg,
                    0.0f,
                    Rgba{0, 0, 0, 0},
                    10.0f,
                    ImVec2(min_width, min_height),
                    true};
    // The disabled state covers this button only; what follows keeps the area's own state.
    if (enabled)
        return styled_button(text, look);
    // The disabled scope also lowers the style alpha, so the fill fades through with_style_alpha
    // on top of the paler colours chosen above.
    ImGui::BeginDisabled(true);
    Response response = styled_button(text, look);
    ImGui::EndDisabled();
    return response;
}

// The fill has zero alpha, so styled_button skips it and whatever lies behind shows through.
Response outline_button(Rgba stroke, Rgba text_colour, std::string_view text) {
    return styled_button(text, ButtonLook{Family::proportional, 13.0f, text_colour, Rgba{0, 0, 0, 0}, 1.0f,
                                          stroke, 8.0f, ImVec2(0.0f, 28.0f), false});
}

ImRect bold_text(Rgba colour, std::string_view text) {
    return text_item(Family::bold, 11.5f, colour, text);
}

} // namespace kolvane
