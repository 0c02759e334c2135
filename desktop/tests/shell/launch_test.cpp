// Renderer names and the process-wide renderer record.
#include "shell/launch.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace kolvane {
namespace {

TEST(RendererKind, NamesAreReadTrimmedAndCaseFolded) {
    struct Case {
        const char *name;
        // Plain numbers pin the values of the enumerators, so reordering them fails here.
        int kind;
    };
    // 255 stands for a name that is not recognised. Names must match whole: "vulkan2" is refused,
    // and so is "v k", because blanks are trimmed at the ends but not removed inside.
    const Case cases[] = {
        {" VK ", 1},           {"Vulkan", 1},    {"OpenGL", 3},
        {"vanta-gl", 2},       {"d3d12", 0},     {"", 255},
        {"   ", 255},          {"DirectX", 0},   {"dx12", 0},
        {"GLES", 2},           {"\tbrisk\n", 3}, {"gl", 2},
        {"metal", 255},        {"v k", 255},     {"vulkan2", 255},
        {"\u00a0vk\u2003", 1}, // Unicode white space counts as blanks
        {"\u00c9GL", 255},     // only ASCII letters are folded
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(renderer_kind_from_name(c.name)), c.kind);
    }
}

TEST(RendererKind, ShortNames) {
    EXPECT_EQ(renderer_short_name(RendererKind::Dx12), "dx12");
    EXPECT_EQ(renderer_short_name(RendererKind::Vulkan), "vulkan");
    EXPECT_EQ(renderer_short_name(RendererKind::Gles), "gl");
    // The short names read back to the same kinds: "brisk" is 3 and "gl" is 2 in the table above.
    EXPECT_EQ(renderer_short_name(RendererKind::OpenGl), "brisk");
    EXPECT_EQ(renderer_short_name(RendererKind::None), "none yet");
}

TEST(RendererKind, CurrentRendererIsSharedBetweenThreads) {
    EXPECT_EQ(current_renderer(), RendererKind::None);
    set_current_renderer(RendererKind::Gles);
    RendererKind seen = RendererKind::None;
    // join orders the thread's write to seen before the read below, so seen needs no atomic.
    std::thread([&] { seen = current_renderer(); }).join();
    EXPECT_EQ(seen, RendererKind::Gles);
    // Put back, because the record outlives this test.
    set_current_renderer(RendererKind::None);
}

TEST(LaunchOptions, PlanPresence) {
    LaunchOptions options;
    EXPECT_FALSE(options.has_plan());
    options.plan = PlanControl{"."};
    EXPECT_TRUE(options.has_plan());
    // A default script counts as a plan too.
    options.plan = PlanScript{};
    EXPECT_TRUE(options.has_plan());
}

} // namespace
} // namespace kolvane
