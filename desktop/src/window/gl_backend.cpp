// The two OpenGL back ends: the toolkit's OpenGL 3 renderer over GLX, and its OpenGL ES 3 build over EGL.
#include "window/backend.hpp"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

// Set before gl3.h is included, so the header gives the types, constants and function pointer
// types but declares no functions. The calls made here then go through pointers fetched at run
// time, and no GLES library has to be linked for them.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#include <cstring>
#include <vector>

// The OpenGL ES 3 build of the toolkit's renderer, compiled with its names changed so that it links beside
// the desktop one.
bool ImGui_ImplOpenGLES3_Init(const char *glsl_version);
void ImGui_ImplOpenGLES3_Shutdown();
void ImGui_ImplOpenGLES3_NewFrame();
void ImGui_ImplOpenGLES3_RenderDrawData(ImDrawData *draw_data);
bool ImGui_ImplOpenGLES3_CreateFontsTexture();
void ImGui_ImplOpenGLES3_DestroyFontsTexture();

namespace kolvane {

namespace {

// The toolkit renderer's entry points as a table, so that one GlBackend serves both builds.
// kDesktop and kEs fill it by position, so a field moved here must be moved in both.
struct Renderer {
    bool (*init)(const char *);
    void (*shutdown)();
    void (*new_frame)();
    void (*render)(ImDrawData *);
    bool (*create_fonts)();
    void (*destroy_fonts)();
};

constexpr Renderer kDesktop{ImGui_ImplOpenGL3_Init,
                            ImGui_ImplOpenGL3_Shutdown,
                            ImGui_ImplOpenGL3_NewFrame,
                            ImGui_ImplOpenGL3_RenderDrawData,
                            ImGui_ImplOpenGL3_CreateFontsTexture,
                            ImGui_ImplOpenGL3_DestroyFontsTexture};
constexpr Renderer kEs{ImGui_ImplOpenGLES3_Init,
                       ImGui_ImplOpenGLES3_Shutdown,
                       ImGui_ImplOpenGLES3_NewFrame,
                       ImGui_ImplOpenGLES3_RenderDrawData,
                       ImGui_ImplOpenGLES3_CreateFontsTexture,
                       ImGui_ImplOpenGLES3_DestroyFontsTexture};

// The few calls made here, taken from the current context so that one table serves GLX and EGL.
struct GlCalls {
    PFNGLGENTEXTURESPROC gen_textures = nullptr;
    PFNGLDELETETEXTURESPROC delete_textures = nullptr;
    PFNGLBINDTEXTUREPROC bind_texture = nullptr;
    PFNGLTEXPARAMETERIPROC tex_parameteri = nullptr;
    PFNGLTEXIMAGE2DPROC tex_image_2d = nullptr;
    PFNGLPIXELSTOREIPROC pixel_storei = nullptr;
    PFNGLREADPIXELSPROC read_pixels = nullptr;
    PFNGLVIEWPORTPROC viewport = nullptr;
    PFNGLCLEARCOLORPROC clear_color = nullptr;
    PFNGLCLEARPROC clear = nullptr;
    PFNGLGETINTEGERVPROC get_integerv = nullptr;

    // Needs a current context, because glfwGetProcAddress looks names up in it. Stops at the first
    // missing function and returns false; the slots after it stay null, so a table that failed to
    // load must not be used.
    bool load() {
        auto get = [](auto &slot, const char *name) {
            slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(glfwGetProcAddress(name));
            return slot != nullptr;
        };
        return get(gen_textures, "glGenTextures") && get(delete_textures, "glDeleteTextures") &&
               get(bind_texture, "glBindTexture") && get(tex_parameteri, "glTexParameteri") &&
               get(tex_image_2d, "glTexImage2D") && get(pixel_storei, "glPixelStorei") &&
               get(read_pixels, "glReadPixels") && get(viewport, "glViewport") &&
               get(clear_color, "glClearColor") && get(clear, "glClear") &&
               get(get_integerv, "glGetIntegerv");
    }
};

// Takes over a renderer that make_gl_backend has already started, and shuts it down when
// destroyed. The window's context must therefore still exist and be current at that time.
class GlBackend final : public Backend {
public:
    GlBackend(GLFWwindow *window, const Renderer &renderer, const GlCalls &gl)
        : window_(window), renderer_(renderer), gl_(gl) {}
    ~GlBackend() override { renderer_.shutdown(); }

    void new_frame() override { renderer_.new_frame(); }

    void refresh_fonts() override {
        renderer_.destroy_fonts();
        renderer_.create_fonts();
    }

    void render(ImDrawData *draw_data, WindowPicture *picture) override {
        int width = 0, height = 0;
        glfwGetFramebufferSize(window_, &width, &height);
        // The viewport follows the framebuffer's present size in pixels, so a resized window needs
        // no separate handling.
        gl_.viewport(0, 0, width, height);
        gl_.clear_color(0.0f, 0.0f, 0.0f, 1.0f);
        gl_.clear(GL_COLOR_BUFFER_BIT);
        renderer_.render(draw_data);
        // Read before the swap, since the back buffer's contents are undefined after it.
        if (picture != nullptr)
            read_back(width, height, *picture);
        glfwSwapBuffers(window_);
    }

    void *create_texture(const std::uint8_t *rgba, std::uint32_t width, std::uint32_t height) override {
        // The binding found here is put back at the end, so that an upload does not disturb the
        // state of other code using the context.
        GLint previous = 0;
        gl_.get_integerv(GL_TEXTURE_BINDING_2D, &previous);
        GLuint id = 0;
        gl_.gen_textures(1, &id);
        gl_.bind_texture(GL_TEXTURE_2D, id);
        // Just level 0 is uploaded, and the default minifying filter expects mipmaps; without this
        // line the texture would be incomplete and would not sample properly.
        gl_.tex_parameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl_.tex_parameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl_.tex_parameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl_.tex_parameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl_.pixel_storei(GL_UNPACK_ALIGNMENT, 1);
        gl_.tex_image_2d(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(width), static_cast<GLsizei>(height),
                         0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        gl_.bind_texture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
        // The texture name travels inside the pointer value itself; destroy_texture converts it
        // back the same way. It is not an address and must not be dereferenced.
        return reinterpret_cast<void *>(static_cast<std::uintptr_t>(id));
    }

    void destroy_texture(void *id) override {
        GLuint name = static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(id));
        gl_.delete_textures(1, &name);
    }

private:
    // The framebuffer's rows come bottom-up; pictures are top-down and opaque.
    void read_back(int width, int height, WindowPicture &picture) {
        // With an empty framebuffer the picture is left as the caller passed it.
        if (width <= 0 || height <= 0)
            return;
        // Four bytes a pixel: 1320 by 860 gives rows of 5280 bytes and 4540800 bytes in total.
        std::size_t row = static_cast<std::size_t>(width) * 4;
        std::vector<std::uint8_t> raw(row * static_cast<std::size_t>(height));
        gl_.pixel_storei(GL_PACK_ALIGNMENT, 1);
        gl_.read_pixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
        picture.width = static_cast<std::uint32_t>(width);
        picture.height = static_cast<std::uint32_t>(height);
        picture.rgba.resize(raw.size());
        // Row 0 of the picture comes from the last row read; at height 860, y = 0 takes row 859
        // and y = 859 takes row 0.
        for (int y = 0; y < height; ++y)
            std::memcpy(picture.rgba.data() + static_cast<std::size_t>(y) * row,
                        raw.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
        // Alpha is the fourth byte of each pixel, at 3, 7, 11 and so on.
        for (std::size_t i = 3; i < picture.rgba.size(); i += 4)
            picture.rgba[i] = 255;
    }

    GLFWwindow *window_;
    Renderer renderer_;
    GlCalls gl_;
};

} // namespace

// The order matters: the context is made current first, because the swap interval, the function
// lookup and the renderer's start all act on the current context.
std::expected<std::unique_ptr<Backend>, std::string> make_gl_backend(GLFWwindow *window, bool es) {
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);
    GlCalls gl;
    // Checked before the renderer starts, so a failure here leaves nothing to shut down.
    if (!gl.load())
        return std::unexpected(std::string("the OpenGL functions could not be loaded"));
    const Renderer &renderer = es ? kEs : kDesktop;
    // The shader version line has to suit the context: GLSL ES 3.00 for OpenGL ES 3.0, GLSL 1.30
    // for desktop OpenGL 3.0.
    if (!renderer.init(es ? "#version 300 es" : "#version 130"))
        return std::unexpected(
            std::string(es ? "the OpenGL ES renderer did not start" : "the OpenGL renderer did not start"));
    return std::make_unique<GlBackend>(window, renderer, gl);
}

} // namespace kolvane
