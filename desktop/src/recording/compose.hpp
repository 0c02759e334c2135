// Composing video frames from the window picture and the overlays, and the holds and animations.
#pragma once

#include "recording/recorder.hpp"

#include <array>
#include <optional>

namespace kolvane {

struct PixelPoint {
    double x = 0, y = 0;
};

// max(frames_for_seconds(seconds), 1) at the recorder's fps.
std::uint64_t at_least_one_frame(const Recorder &recorder, float seconds);

// Composes one frame (overlays included) and emits it.
std::expected<void, std::string> capture_frame(Recorder &recorder);
std::expected<void, std::string> hold_for_ms(Recorder &recorder, std::uint64_t milliseconds);
std::expected<void, std::string> hold_for_seconds(Recorder &recorder, float seconds);

// The picture cut to the zoom view and scaled to the frame size (bilinear), opaque.
RgbaPicture zoomed_picture(const Recorder &recorder);

// The seven corners of the pointer arrow in frame pixels, tip first; the path closes back to the tip.
std::array<PixelPoint, 7> pointer_arrow_path(float scale, PixelPoint pointer, PixelPoint offset);

std::expected<void, std::string> zoom_animation(Recorder &recorder, std::optional<FracRect> region,
                                                float seconds);
std::expected<void, std::string> highlight_ring(Recorder &recorder, FracRect rect, float seconds);
std::expected<void, std::string> chapter_step(Recorder &recorder, std::string_view title);
void add_chapter(Recorder &recorder, std::string_view title);

// Whether the focus region, in frame pixels, comes near a caption placed at (x, top) of that size.
bool focus_overlaps_caption(const Recorder &recorder, double x, double top, double width, double height);

// Draws a premultiplied picture over an opaque RGBA frame at (x, y), scaled by `opacity`.
void blend_picture(std::vector<std::uint8_t> &frame, std::uint32_t frame_width, std::uint32_t frame_height,
                   const RgbaPicture &picture, std::int64_t x, std::int64_t y, float opacity);

} // namespace kolvane
