// The question box: its frame and shadow, the field with its placeholder and history replacements, the
// Ask button and the hint line.
#include "views/ask_box.hpp"

#include "automation/words.hpp"
#include "views/buttons.hpp"
#include "views/frame_area.hpp"
#include "views/page_layout.hpp"
#include "views/text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace kolvane {

namespace {

constexpr float kFieldFont = 15.5f;
constexpr float kButtonWidth = 96.0f;
constexpr float kButtonHeight = 42.0f;
constexpr float kMaxFieldHeight = 132.0f;
constexpr float kMaxBoxWidth = 1040.0f;

struct FieldHook {
    const std::optional<std::string> *replacement = nullptr;
    bool applied = false;
};

int field_callback(ImGuiInputTextCallbackData *data) {
    auto *hook = static_cast<FieldHook *>(data->UserData);
    if (data->EventFlag == ImGuiInputTextFlags_CallbackCharFilter) {
        // Plain Enter asks (the frame update takes it); only Shift+Enter may break the line.
        return data->EventChar == '\n' && !ImGui::GetIO().KeyShift ? 1 : 0;
    }
    if (data->EventFlag == ImGuiInputTextFlags_CallbackAlways && *hook->replacement && !hook->applied) {
        const std::string &text = **hook->replacement;
        data->DeleteChars(0, data->BufTextLen);
        data->InsertChars(0, text.data(), text.data() + text.size());
        data->CursorPos = data->SelectionStart = data->SelectionEnd = data->BufTextLen;
        hook->applied = true;
    }
    return 0;
}

// What the active field shows now; it keeps its own copy while it has the focus.
std::optional<std::string> active_field_text(ImGuiID id) {
    if (GImGui->ActiveId != id)
        return std::nullopt;
    ImGuiInputTextState *state = ImGui::GetInputTextState(id);
    if (state == nullptr)
        return std::nullopt;
    std::string text(static_cast<std::size_t>(state->CurLenW) * 4 + 1, '\0');
    const int bytes = ImTextStrToUtf8(text.data(), static_cast<int>(text.size()), state->TextW.Data,
                                      state->TextW.Data + state->CurLenW);
    text.resize(static_cast<std::size_t>(std::max(bytes, 0)));
    return text;
}

void spinner(ImDrawList *list, ImVec2 centre, float radius, ImU32 colour) {
    const float start = static_cast<float>(ImGui::GetTime()) * 4.0f;
    list->PathClear();
    list->PathArcTo(centre, radius, start, start + 3.14159265f * 1.5f, 24);
    list->PathStroke(colour, 0, 2.0f);
}

// Rounded rectangles growing and fading out: a soft shadow without a blur.
void soft_shadow(ImDrawList *list, const ImRect &rect, float rounding, float blur, Rgba colour) {
    constexpr int kLayers = 8;
    const ImVec2 offset(0.0f, 4.0f);
    for (int i = kLayers; i >= 1; --i) {
        const float grow = blur * 0.5f * static_cast<float>(i) / kLayers;
        Rgba layer = colour;
        layer.a = static_cast<std::uint8_t>(std::lround(colour.a / static_cast<float>(kLayers)));
        list->AddRectFilled(ImVec2(rect.Min.x + offset.x - grow, rect.Min.y + offset.y - grow),
                            ImVec2(rect.Max.x + offset.x + grow, rect.Max.y + offset.y + grow),
                            layer.packed(), rounding + grow);
    }
}

// What an empty field shows: the example whole, or in a short window its first characters and "…".
std::string placeholder(std::string_view example, float width, bool short_window) {
    return fmt::format("Ask in words, e.g. {}",
                       short_window ? cut_example(example, width) : std::string(example));
}

// Two rows (one in a short window) or as many as the text has, up to the scrolling limit; an empty field
// also makes room for its example wrapped within the field's width.
float field_height(const std::string &text, bool short_window, float width, std::string_view example) {
    ImFont *font = font_for(Family::proportional, kFieldFont);
    const float line = font ? font->FontSize * font->Scale : ImGui::GetTextLineHeight();
    const auto lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
    const float rows = std::max(lines, short_window ? 1.0f : 2.0f);
    float height = rows * line;
    if (text.empty() && !short_window)
        height = std::max(
            height,
            measure_text(Family::proportional, kFieldFont, placeholder(example, width, false), width).y);
    return std::min(height + 8.0f, kMaxFieldHeight);
}

} // namespace

void ask_field(App &app, const Palette &palette, float width, bool short_window, std::string_view example) {
    ImGui::PushOverrideID(ask_field_scope());
    const ImGuiID id = ask_field_id();
    // History browsing and asking change ask_text behind the active field: hand it the new text.
    std::optional<std::string> replacement;
    if (auto shown = active_field_text(id); shown && *shown != app.ask_text)
        replacement = app.ask_text;
    FieldHook hook{&replacement};

    const float height = field_height(app.ask_text, short_window, width, example);
    ImFont *font = font_for(Family::proportional, kFieldFont);
    if (font)
        ImGui::PushFont(font);

    const ImVec2 pos = ImGui::GetCursorScreenPos();
    ImGui::PushStyleColor(ImGuiCol_FrameBg, ImVec4(0, 0, 0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(0.0f, 4.0f));
    // The toolkit looks for the field to focus while it is drawn, so the request goes just before it.
    if (app.focus_ask && GImGui->ActiveId != id)
        ImGui::SetKeyboardFocusHere();
    const bool changed = input_string(
        "##ask", app.ask_text, ImGuiInputTextFlags_CallbackCharFilter | ImGuiInputTextFlags_CallbackAlways,
        field_callback, &hook, ImVec2(width, height), true);
    ImGui::PopStyleVar(2);
    ImGui::PopStyleColor();
    if (font)
        ImGui::PopFont();
    ImGui::PopID();

    if (app.ask_text.empty()) {
        ImDrawList *list = ImGui::GetWindowDrawList();
        list->PushClipRect(pos, ImVec2(pos.x + width, pos.y + height), true);
        paint_text(list, ImVec2(pos.x, pos.y + 4.0f), Family::proportional, kFieldFont, palette.faint_text,
                   placeholder(example, width, short_window), short_window ? 0.0f : width);
        list->PopClipRect();
    }
    // A field clipped away (the panel has not grown to the box yet) cannot take the focus: ask again.
    if (GImGui->ActiveId == id)
        app.focus_ask = false;
    if (changed && !hook.applied)
        app.history_pos.reset();
}

void ask_button(const App &app, const Palette &palette, bool &submitted, std::vector<NamedRect> &out) {
    const bool enabled = !trim(app.ask_text).empty();
    const Response button =
        accent_button(palette, app.asking ? "Reading" : "Ask", enabled, kButtonWidth, kButtonHeight);
    if (button.hovered) {
        ImGui::BeginTooltip();
        text_item(TextStyle::body, palette.text, "Enter");
        ImGui::EndTooltip();
    }
    out.emplace_back("ask_button", as_rect(button.rect));
    if (button.clicked)
        submitted = true;
}

void ask_hint(bool asking, Rgba muted, Rgba faint_text) {
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + 6.0f);
    if (asking) {
        const ImVec2 at = ImGui::GetCursorScreenPos();
        ImGui::Dummy(ImVec2(12.0f, 12.0f));
        spinner(ImGui::GetWindowDrawList(), ImVec2(at.x + 6.0f, at.y + 6.0f), 5.0f,
                ImGui::GetColorU32(ImGuiCol_Text));
        ImGui::SameLine();
        text_item(Family::proportional, 12.0f, muted, "Reading the question");
    } else {
        text_item(Family::proportional, 12.0f, faint_text,
                  "Enter to ask  ·  Shift+Enter for a new line  ·  ↑ ↓ earlier questions  ·  Ctrl+K search");
    }
}

void ask_box(App &app, GuiPort &, const Palette &palette, bool focused, bool short_window,
             std::string_view example, bool &submitted, std::vector<NamedRect> &out) {
    // The box is at most 1040 points wide, centred in the panel.
    const float available = ImGui::GetContentRegionAvail().x;
    const float w = std::min(available, kMaxBoxWidth);
    const float margin = std::max(std::round((available - w) / 2.0f * 32.0f) / 32.0f, 0.0f);
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + margin);

    FrameLook look{palette.surface, palette.border, 1.0f, 16.0f, 16.0f, 10.0f, 10.0f, 10.0f};
    if (focused) {
        look.outline = scaled(palette.accent, 0.8f);
        look.outline_width = 1.5f;
    }
    const Rgba shadow{0, 0, 0, static_cast<std::uint8_t>(palette.dark ? 90 : 18)};
    ImRect box;
    {
        FrameArea frame(look, w);
        const float field_width = std::max(frame.inner_width() - kButtonWidth - 12.0f, 1.0f);
        const ImVec2 row = ImGui::GetCursorScreenPos();
        const float field_h = field_height(app.ask_text, short_window, field_width, example);
        const float row_height = std::max(field_h, kButtonHeight);
        ImGui::SetCursorScreenPos(ImVec2(row.x, row.y + (row_height - field_h) * 0.5f));
        ask_field(app, palette, field_width, short_window, example);
        ImGui::SetCursorScreenPos(
            ImVec2(row.x + frame.inner_width() - kButtonWidth, row.y + (row_height - kButtonHeight) * 0.5f));
        ask_button(app, palette, submitted, out);
        ImGui::SetCursorScreenPos(ImVec2(row.x, row.y));
        ImGui::Dummy(ImVec2(frame.inner_width(), row_height));
        box = frame.close_with(
            [&](ImDrawList *list, const ImRect &rect) { soft_shadow(list, rect, 16.0f, 16.0f, shadow); });
    }
    out.emplace_back("ask_box", as_rect(box));
    if (!short_window || app.asking) {
        ImGui::SetCursorScreenPos(ImVec2(box.Min.x, box.Max.y + 4.0f));
        ask_hint(app.asking, palette.muted, palette.faint_text);
    }
}

} // namespace kolvane
