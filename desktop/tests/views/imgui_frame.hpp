// A headless ImGui context for drawing tests: fonts built, one frame open.
#pragma once

#include <imgui.h>

namespace kolvane::testing {

class HeadlessImGui {
public:
    HeadlessImGui() : context_(ImGui::CreateContext()) {
        ImGuiIO &io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1200.0f, 900.0f);
        io.DeltaTime = 1.0f / 60.0f;
        unsigned char *pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    ~HeadlessImGui() {
        if (in_frame_)
            ImGui::EndFrame();
        ImGui::DestroyContext(context_);
    }
    HeadlessImGui(const HeadlessImGui &) = delete;
    HeadlessImGui &operator=(const HeadlessImGui &) = delete;

    ImGuiContext &context() { return *context_; }

    // Starts a frame with one undecorated window at (100, 50) whose content region is `width` wide.
    ImDrawList &begin_window(float width, float height = 600.0f) {
        ImGui::NewFrame();
        in_frame_ = true;
        const float pad = ImGui::GetStyle().WindowPadding.x;
        ImGui::SetNextWindowPos(ImVec2(100.0f, 50.0f));
        ImGui::SetNextWindowSize(ImVec2(width + 2.0f * pad, height));
        ImGui::Begin("formula", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        return *ImGui::GetWindowDrawList();
    }
    void end_window() {
        ImGui::End();
        ImGui::EndFrame();
        in_frame_ = false;
    }

private:
    ImGuiContext *context_;
    bool in_frame_ = false;
};

} // namespace kolvane::testing
