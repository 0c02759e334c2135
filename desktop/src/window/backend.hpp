// A renderer back end of the GLFW window: draws the toolkit's frames, holds textures, reads pictures.
#pragma once

#include "shell/gui_port.hpp"

#include <cstdint>
#include <expected>
#include <memory>
#include <string>

struct GLFWwindow;
struct ImDrawData;

namespace kolvane {

class Backend {
public:
    virtual ~Backend() = default;
    // Before the toolkit's new frame: device objects are made on first use.
    virtual void new_frame() = 0;
    // The font atlas was rebuilt: its texture is made again.
    virtual void refresh_fonts() = 0;
    // Draws the frame into the framebuffer; fills the picture from what was drawn when asked, then shows it.
    virtual void render(ImDrawData *draw_data, WindowPicture *picture) = 0;
    // Straight RGBA rows from the top; the toolkit's texture id.
    virtual void *create_texture(const std::uint8_t *rgba, std::uint32_t width, std::uint32_t height) = 0;
    virtual void destroy_texture(void *id) = 0;
};

// OpenGL ES 3 through EGL (es) or desktop OpenGL 3 through GLX; the window's context is current.
std::expected<std::unique_ptr<Backend>, std::string> make_gl_backend(GLFWwindow *window, bool es);
// Vulkan on a window made without a client API.
std::expected<std::unique_ptr<Backend>, std::string> make_vulkan_backend(GLFWwindow *window);

} // namespace kolvane
