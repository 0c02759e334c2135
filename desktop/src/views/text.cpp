// Text drawing through the program's families, with an optional per-thread log for tests.
#include "views/text.hpp"

#include <algorithm>
#include <cfloat>

namespace kolvane {

namespace {

thread_local TextLog *current_log = nullptr;

ImFont *usable_font(Family family, float size) {
    if (!ImGui::GetCurrentContext())
        return nullptr;
    if (ImFont *font = font_for(family, size))
        return font;
    ImGuiContext &g = *ImGui::GetCurrentContext();
    if (g.Font)
        return g.Font;
    ImFontAtlas *atlas = ImGui::GetIO().Fonts;
    return atlas && !atlas->Fonts.empty() && atlas->IsBuilt() ? atlas->Fonts[0] : nullptr;
}

std::uint32_t faded(Rgba colour) {
    float alpha = ImGui::GetCurrentContext() ? ImGui::GetStyle().Alpha : 1.0f;
    if (alpha < 1.0f)
        colour.a =
            static_cast<std::uint8_t>(static_cast<float>(colour.a) * std::clamp(alpha, 0.0f, 1.0f) + 0.5f);
    return colour.packed();
}

} // namespace

TextLog::TextLog() : outer_(current_log) {
    current_log = this;
}
TextLog::~TextLog() {
    current_log = outer_;
}

std::vector<TextRecord> TextLog::find(std::string_view text) const {
    std::vector<TextRecord> out;
    for (const TextRecord &r : records)
        if (r.text == text)
            out.push_back(r);
    return out;
}

ImVec2 measure_text(Family family, float size, std::string_view text, float wrap_width) {
    ImFont *font = usable_font(family, size);
    if (!font || text.empty())
        return ImVec2(0.0f, text.empty() || !font ? 0.0f : size);
    return font->CalcTextSizeA(size, FLT_MAX, wrap_width > 0.0f ? wrap_width : 0.0f, text.data(),
                               text.data() + text.size());
}

ImRect paint_text(ImDrawList *list, ImVec2 pos, Family family, float size, Rgba colour, std::string_view text,
                  float wrap_width) {
    ImVec2 extent = measure_text(family, size, text, wrap_width);
    ImRect rect(pos, ImVec2(pos.x + extent.x, pos.y + extent.y));
    if (current_log)
        current_log->records.push_back(TextRecord{std::string(text), family, size, colour, rect});
    ImFont *font = usable_font(family, size);
    if (list && font && !text.empty())
        list->AddText(font, size, pos, faded(colour), text.data(), text.data() + text.size(),
                      wrap_width > 0.0f ? wrap_width : 0.0f);
    return rect;
}

ImRect text_item(Family family, float size, Rgba colour, std::string_view text, float wrap_width) {
    ImGuiWindow *window = ImGui::GetCurrentWindow();
    if (!window || window->SkipItems)
        return ImRect();
    ImVec2 pos = window->DC.CursorPos;
    ImVec2 extent = measure_text(family, size, text, wrap_width);
    ImRect rect(pos, ImVec2(pos.x + extent.x, pos.y + extent.y));
    ImGui::ItemSize(extent);
    if (!ImGui::ItemAdd(rect, 0))
        return rect;
    return paint_text(window->DrawList, pos, family, size, colour, text, wrap_width);
}

ImRect text_item(TextStyle style, Rgba colour, std::string_view text, float wrap_width) {
    TextFont font = theme_state().styles().of(style);
    return text_item(font.family, font.size, colour, text, wrap_width);
}

} // namespace kolvane
