// A frame around contents whose height is known only after they are drawn, and a text field on a
// std::string.
#pragma once

#include "shell/regions.hpp"
#include "views/palette.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <optional>
#include <string>

namespace kolvane {

struct FrameLook {
    Rgba fill;
    std::optional<Rgba> outline; // 1 point wide unless outline_width says otherwise
    float outline_width = 1.0f;
    float rounding = 0.0f;
    float left = 0, right = 0, top = 0, bottom = 0; // inner margins
};

// Opens at the cursor with the given outer width; contents are drawn in between; close() paints the
// background under them (through draw-list channels) and moves the cursor below the frame.
class FrameArea {
public:
    FrameArea(const FrameLook &look, float width);
    ~FrameArea();
    FrameArea(const FrameArea &) = delete;
    FrameArea &operator=(const FrameArea &) = delete;

    // The width left for the contents.
    float inner_width() const { return inner_width_; }
    // Ends the contents; returns the frame's rectangle. Further calls return the same rectangle.
    ImRect close();

    // Paints something more under the frame (a shadow), in rectangle coordinates of the closed frame.
    template <class Paint> ImRect close_with(Paint &&paint_under) {
        under_ = [](void *self, ImDrawList *list, const ImRect &rect) {
            (*static_cast<Paint *>(self))(list, rect);
        };
        under_self_ = &paint_under;
        return close();
    }

private:
    FrameLook look_;
    ImDrawList *list_ = nullptr;
    ImDrawListSplitter splitter_;
    ImVec2 start_;
    float width_ = 0, inner_width_ = 0;
    bool open_ = true;
    ImRect rect_;
    void (*under_)(void *, ImDrawList *, const ImRect &) = nullptr;
    void *under_self_ = nullptr;
};

Rect as_rect(const ImRect &r);
// The draw list's clip rectangle as a region clip.
Rect clip_of(ImDrawList *list);

// A text field on a std::string that grows as needed; extra flags and a callback may be given (the
// callback sees every event but resizing).
bool input_string(const char *label, std::string &text, ImGuiInputTextFlags flags = 0,
                  ImGuiInputTextCallback callback = nullptr, void *user = nullptr, ImVec2 size = ImVec2(0, 0),
                  bool multiline = false);

} // namespace kolvane
