// Window regions by name or numbers, in pixels, and screenshots of the window or of one region.
#pragma once

#include "recording/recorder.hpp"
#include "recording/steps.hpp"
#include "shell/app.hpp"

#include <quvo/json.hpp>

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolvane {

// A rectangle of a picture in whole pixels, the origin at its top left.
struct PixelBox {
    std::uint32_t x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const PixelBox &, const PixelBox &) = default;
};

// The region an action acts on, when the previous frame drew one of that name.
std::optional<std::string> action_region(const App &app, const ActionKind &action);

// A region name or an "x,y,w,h" text as pixels of the window.
std::expected<PixelRect, std::string> region_rect(const App &app, GuiPort &port, std::string_view text);
// The same within a picture of the given size, clipped to it.
std::expected<PixelBox, std::string> crop_to_region(std::string_view text, const App &app,
                                                    std::uint32_t width, std::uint32_t height,
                                                    float pixels_per_point);
// The pieces between commas that read as numbers, in order.
std::vector<float> region_numbers(std::string_view text);

std::expected<RgbaPicture, std::string> copy_picture(const WindowPicture &picture);

// Saves the picture (or the region of it) in the format its extension names; the step's detail. Nothing is
// written through a link that leads out of `root`, the output folder.
std::expected<quvo::Json, std::string> save_screenshot(const App &app, const WindowPicture &picture,
                                                       float pixels_per_point,
                                                       const std::filesystem::path &file,
                                                       const std::optional<std::string> &region,
                                                       const std::filesystem::path &root = {});

} // namespace kolvane
