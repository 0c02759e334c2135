// The renderer order, the renderer file and the attempts of the window start.
#include "shell/window_start.hpp"

#include "child.hpp"
#include "shell/log.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace kolvane {
namespace {

// Checks which renderers a window start tries, in what order, and what it writes down about them.
// A preference and the text of the renderer file are turned into an ordered list, and run_window
// then calls the given attempt for each kind until one succeeds. The order tests call the parsing
// directly, while the run tests work in a child process with its own data folder and environment,
// and the parent reads the log and the renderer file afterwards. This helper joins the short names
// so that a whole order compares as one string.
std::string names(const std::vector<RendererKind> &kinds) {
    std::string out;
    for (RendererKind kind : kinds) {
        if (!out.empty())
            out += ", ";
        out += renderer_short_name(kind);
    }
    return out;
}

TEST(RendererOrder, PreferredFixedAndAvoided) {
    struct Row {
        const char *name;
        std::optional<std::string_view> preferred;
        std::optional<std::string_view> file;
        const char *order;
        bool reset;
    };
    // A preferred renderer goes to the front, and avoided ones move behind the rest in their
    // default order: avoiding brisk and then vk gives gl, vulkan, brisk. If everything is avoided,
    // the default order returns and the file is to be reset. The preference may have blanks and
    // capitals, but a line counts only if it starts exactly with avoid= in small letters. A
    // preference wins over the file.
    const Row rows[] = {
        {"nothing given", std::nullopt, std::nullopt, "vulkan, gl, brisk", false},
        {"preferred with blanks", " BRISK ", std::nullopt, "brisk, vulkan, gl", false},
        {"direct3d only when asked", "dx12", std::nullopt, "dx12, vulkan, gl, brisk", false},
        {"unknown preference", "metal", std::nullopt, "vulkan, gl, brisk", false},
        {"one avoided", std::nullopt, "avoid=vulkan\n", "gl, brisk, vulkan", false},
        {"unknown piece skipped", std::nullopt, "avoid=vk,GL,nothing", "brisk, vulkan, gl", false},
        {"all avoided", std::nullopt, "avoid=vulkan,gles,opengl\n", "vulkan, gl, brisk", true},
        {"lines add up", std::nullopt, "avoid=brisk\r\nother=gl\r\navoid=vk\r\n", "gl, vulkan, brisk", false},
        {"preferred avoided stays first", "vk", "avoid=vulkan\n", "vulkan, gl, brisk", false},
        {"blank before avoid", std::nullopt, " avoid=vulkan\n", "vulkan, gl, brisk", false},
        {"capital AVOID", std::nullopt, "AVOID=vulkan\n", "vulkan, gl, brisk", false},
        {"empty avoid line", std::nullopt, "avoid=\n", "vulkan, gl, brisk", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        RendererOrder order = renderer_try_list(row.preferred, row.file);
        EXPECT_EQ(names(order.kinds), row.order);
        EXPECT_EQ(order.reset_file, row.reset);
    }
}

TEST(RendererOrder, AvoidedRenderersComeInFileOrder) {
    // The line x is passed over, the next one yields gl and brisk with the unknown piece skipped,
    // the empty line yields nothing, and the last yields vk between two empty pieces. None
    // therefore means the end of the text, not an unknown name.
    AvoidCursor cursor{"x\r\navoid=gl, nothing ,brisk\r\navoid=\r\navoid=,vk,", std::nullopt};
    std::vector<RendererKind> seen;
    for (RendererKind kind = next_avoided_renderer(cursor); kind != RendererKind::None;
         kind = next_avoided_renderer(cursor))
        seen.push_back(kind);
    EXPECT_EQ(names(seen), "gl, brisk, vulkan");
    // A finished cursor stays finished and does not start again.
    EXPECT_EQ(next_avoided_renderer(cursor), RendererKind::None);
}

// Each attempt is logged; a failure moves on, the first window that runs ends the list, and the file that
// avoids everything is reset.
TEST(RunWindow, TriesInOrderAndLogs) {
    testing::TempDir dir;
    auto end = testing::run_child([&] {
        ::setenv("XDG_DATA_HOME", dir.path.c_str(), 1);
        ::setenv("KOLVANE_RENDERER", " BRISK ", 1);
        std::filesystem::create_directories(dir.path / "kolvane");
        std::ofstream(dir.path / "kolvane" / "renderer.txt") << "avoid=vulkan,gles,opengl\r\n";
        std::vector<RendererKind> tried;
        // Noted inside each attempt and compared with tried below: current_renderer must already
        // name the kind being attempted when the attempt begins.
        std::vector<RendererKind> current;
        auto ran = run_window(LaunchOptions{}, [&](RendererKind kind, const LaunchOptions &) {
            tried.push_back(kind);
            current.push_back(current_renderer());
            if (kind == RendererKind::Gles)
                return std::expected<void, std::string>();
            return std::expected<void, std::string>(std::unexpect,
                                                    "no " + std::string(renderer_short_name(kind)));
        });
        // The child's variables are out of the parent's reach, so all checks are folded into one
        // exit code. The preferred brisk comes first, and the list ends with gl because that
        // attempt succeeds.
        bool ok = ran.has_value() && names(tried) == "brisk, vulkan, gl" && current == tried;
        return ok ? 0 : 1;
    });
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.status, 0);
    // The file named every renderer as avoided, so it is rewritten with an empty list.
    EXPECT_EQ(testing::read_text(dir.path / "kolvane" / "renderer.txt"), "avoid=\n");
    std::string log = testing::read_text(dir.path / "kolvane" / "kolvane.log");
    for (const char *line :
         {" start KOLVANE Signal Processing 1.5.0; renderers to try: brisk, vulkan, gl\n",
          " renderer brisk did not start: no brisk\n", " renderer vulkan did not start: no vulkan\n",
          " closed normally (renderer gl)\n"}) {
        SCOPED_TRACE(line);
        EXPECT_NE(log.find(line), std::string::npos) << log;
    }
}

TEST(RunWindow, EveryRendererFailingGivesTheLastError) {
    testing::TempDir dir;
    auto end = testing::run_child([&] {
        ::setenv("XDG_DATA_HOME", dir.path.c_str(), 1);
        ::unsetenv("KOLVANE_RENDERER");
        LaunchOptions options;
        options.renderer = "nothing"; // names no renderer, and still keeps the variable from being read
        ::setenv("KOLVANE_RENDERER", "brisk", 1);
        int attempts = 0;
        auto ran = run_window(options, [&](RendererKind kind, const LaunchOptions &) {
            ++attempts;
            return std::expected<void, std::string>(std::unexpect,
                                                    std::string(renderer_short_name(kind)) + " failed");
        });
        // The order vulkan, gl, brisk ends with the error of brisk. Had the variable been read,
        // brisk would have come first and the last error would be that of gl. Three attempts show
        // that none was repeated.
        return !ran && ran.error() == "brisk failed" && attempts == 3 ? 0 : 1;
    });
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.status, 0);
    std::string log = testing::read_text(dir.path / "kolvane" / "kolvane.log");
    EXPECT_NE(log.find("renderers to try: vulkan, gl, brisk\n"), std::string::npos) << log;
}

} // namespace
} // namespace kolvane
