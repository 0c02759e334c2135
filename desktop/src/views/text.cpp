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

// The lines of a wrapped text from the first that reaches `top` to the last that starts above `bottom`, and
// the y of the first. ImGui draws every line of a wrapped text, seen or not, so a long answer would pass the
// 65,536 vertices one draw list can index; this walks the text as ImFont::CalcTextSizeA does and keeps
// what can show.
struct ShownLines {
    std::size_t begin = 0, end = 0;
    float y = 0;
};
ShownLines shown_lines(const ImFont &font, float size, std::string_view text, float wrap, float y, float top,
                       float bottom) {
    const float scale = size / font.FontSize;
    const char *const start = text.data();
    const char *const end = start + text.size();
    const char *s = start;
    const char *eol = nullptr;
    float line_width = 0;
    ShownLines shown{0, text.size(), y};
    bool found_first = false;
    auto line_starts = [&](const char *at) {
        if (!found_first && y + size >= top) {
            shown.begin = static_cast<std::size_t>(at - start);
            shown.y = y;
            found_first = true;
        }
        if (y > bottom) {
            shown.end = static_cast<std::size_t>(at - start);
            return false;
        }
        return true;
    };
    if (!line_starts(s))
        return shown;
    while (s < end) {
        if (!eol) {
            eol = font.CalcWordWrapPositionA(scale, s, end, wrap - line_width);
            if (eol == s)
                ++eol; // ImGui shows one character when nothing fits
        }
        if (s >= eol) {
            y += size;
            line_width = 0;
            eol = nullptr;
            while (s < end && ImCharIsBlankA(*s))
                ++s;
            if (s < end && *s == '\n')
                ++s;
            if (!line_starts(s))
                return shown;
            continue;
        }
        unsigned int c = static_cast<unsigned char>(*s);
        if (c < 0x80) {
            ++s;
        } else {
            s += ImTextCharFromUtf8(&c, s, end);
            if (c == 0)
                break;
        }
        if (c == '\n') {
            y += size;
            line_width = 0;
            if (!line_starts(s))
                return shown;
            continue;
        }
        if (c == '\r')
            continue;
        line_width += font.GetCharAdvance(static_cast<ImWchar>(c)) * scale;
    }
    if (!found_first)
        shown.begin = shown.end;
    return shown;
}

// Short texts are drawn as they are; the walk pays off once a text could fill more than a screen.
constexpr std::size_t kShownLinesFrom = 2048;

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
    if (!list || !font || text.empty())
        return rect;
    // Nothing of a text outside the clip (or below the screen) is drawn: only seen lines cost vertices.
    float top = list->GetClipRectMin().y, bottom = list->GetClipRectMax().y;
    if (ImGui::GetCurrentContext()) {
        top = std::max(top, 0.0f);
        bottom = std::min(bottom, ImGui::GetIO().DisplaySize.y);
    }
    if (rect.Max.y < top || rect.Min.y > bottom)
        return rect;
    if (wrap_width > 0.0f && text.size() >= kShownLinesFrom) {
        const ShownLines shown = shown_lines(*font, size, text, wrap_width, pos.y, top, bottom);
        pos.y = shown.y;
        text = text.substr(shown.begin, shown.end - shown.begin);
    }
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
