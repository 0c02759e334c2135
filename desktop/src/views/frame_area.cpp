// Frames painted after their contents, and a std::string text field.
#include "views/frame_area.hpp"

#include <algorithm>

namespace kolvane {

FrameArea::FrameArea(const FrameLook &look, float width) : look_(look) {
    list_ = ImGui::GetWindowDrawList();
    start_ = ImGui::GetCursorScreenPos();
    width_ = std::max(width, look.left + look.right + 1.0f);
    inner_width_ = width_ - look.left - look.right;
    // The contents go on the upper channel so that the background can be painted under them later.
    splitter_.Split(list_, 2);
    splitter_.SetCurrentChannel(list_, 1);
    ImGui::SetCursorScreenPos(ImVec2(start_.x + look.left, start_.y + look.top));
    ImGui::BeginGroup();
}

FrameArea::~FrameArea() {
    close();
    splitter_.ClearFreeMemory();
}

ImRect FrameArea::close() {
    if (!open_)
        return rect_;
    open_ = false;
    ImGui::EndGroup();
    const float bottom = std::max(ImGui::GetItemRectMax().y, start_.y + look_.top) + look_.bottom;
    rect_ = ImRect(start_, ImVec2(start_.x + width_, bottom));
    splitter_.SetCurrentChannel(list_, 0);
    if (under_)
        under_(under_self_, list_, rect_);
    list_->AddRectFilled(rect_.Min, rect_.Max, look_.fill.packed(), look_.rounding);
    if (look_.outline && look_.outline_width > 0.0f) {
        // The toolkit strokes on the edge; half a line inwards keeps the outline inside the frame.
        const float h = look_.outline_width * 0.5f;
        list_->AddRect(ImVec2(rect_.Min.x + h, rect_.Min.y + h), ImVec2(rect_.Max.x - h, rect_.Max.y - h),
                       look_.outline->packed(), look_.rounding, 0, look_.outline_width);
    }
    splitter_.Merge(list_);
    ImGui::SetCursorScreenPos(start_);
    ImGui::Dummy(rect_.GetSize());
    return rect_;
}

Rect as_rect(const ImRect &r) {
    return Rect{r.Min.x, r.Min.y, r.Max.x, r.Max.y};
}

Rect clip_of(ImDrawList *list) {
    const ImVec2 lo = list->GetClipRectMin(), hi = list->GetClipRectMax();
    return Rect{lo.x, lo.y, hi.x, hi.y};
}

namespace {

struct StringField {
    std::string *text;
    ImGuiInputTextCallback callback;
    void *user;
};

int string_callback(ImGuiInputTextCallbackData *data) {
    auto *field = static_cast<StringField *>(data->UserData);
    if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
        field->text->resize(static_cast<std::size_t>(data->BufTextLen));
        data->Buf = field->text->data();
        return 0;
    }
    if (!field->callback)
        return 0;
    data->UserData = field->user;
    const int result = field->callback(data);
    data->UserData = field;
    return result;
}

} // namespace

bool input_string(const char *label, std::string &text, ImGuiInputTextFlags flags,
                  ImGuiInputTextCallback callback, void *user, ImVec2 size, bool multiline) {
    StringField field{&text, callback, user};
    flags |= ImGuiInputTextFlags_CallbackResize;
    // The buffer must hold its terminating zero: std::string's data() does, one past size().
    if (multiline)
        return ImGui::InputTextMultiline(label, text.data(), text.capacity() + 1, size, flags,
                                         string_callback, &field);
    return ImGui::InputText(label, text.data(), text.capacity() + 1, flags, string_callback, &field);
}

} // namespace kolvane
