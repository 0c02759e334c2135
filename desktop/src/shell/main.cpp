// The kolvane program: the command line chooses a mode, then the window runs until it closes.
#include "recording/course.hpp"
#include "shell/app.hpp"
#include "shell/command_line.hpp"
#include "shell/crash.hpp"
#include "shell/log.hpp"
#include "shell/process.hpp"
#include "shell/selftest.hpp"
#include "shell/window_start.hpp"
#include "shell/workers.hpp"
#include "window/glfw_window.hpp"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>

// Sanitizer builds only: the graphics drivers, the window system and fontconfig keep process-wide caches
// until the process ends; those are not leaks of this program.
extern "C" const char *__lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libGLX_mesa.so\nleak:libEGL_mesa.so\nleak:libgallium\n"
           "leak:swrast_dri.so\nleak:libvulkan_lvp.so\nleak:libvulkan.so\nleak:libLLVM\nleak:libglapi.so\n"
           "leak:libX11.so\nleak:libxcb\nleak:libdrm.so\nleak:libglfw.so\n";
}

int main(int argc, char **argv) {
    using namespace kolvane;
    // A closed standard stream would be taken by the next file or display connection opened, and step
    // lines would be written into it.
    open_standard_descriptors();
    watch_headless_parent();
    Args args(argv + (argc > 0 ? 1 : 0), argv + argc);

    if (has_flag(args, "-V") || has_flag(args, "--version")) {
        std::fputs(version_line().c_str(), stdout);
        return 0;
    }
    if (has_flag(args, "-h") || has_flag(args, "--help")) {
        std::fputs(usage_text().c_str(), stdout);
        return 0;
    }
    // A missing value is refused before anything runs: "--do --headless" would otherwise take the flag as
    // the sentence and re-run without it, as a window that waits for nobody.
    if (auto problem = option_value_problem(args)) {
        std::fputs(fmt::format("{}\n{}", *problem, usage_text()).c_str(), stderr);
        std::exit(2);
    }
    if (has_selftest_flag(args))
        std::exit(run_selftest());
    if (auto course = option_value(args, "--course")) {
        std::string out = option_value(args, "--out").value_or(default_course_out());
        std::exit(run_course(*course, out, has_headless_flag(args), collect_only_ids(args)));
    }

    // "--headless" alone takes a picture of the first page, as "--screenshot" into the output folder.
    const std::optional<std::string> picture = headless_picture(args);
    if (picture) {
        args.push_back("--screenshot");
        args.push_back(*picture);
    }
    auto picture_taken = [&picture](int status) {
        if (picture && status == 0)
            std::fputs(fmt::format("{}\n", *picture).c_str(), stdout);
    };
    bool driven = option_value(args, "--script") || has_control_flag(args) ||
                  option_value(args, "--screenshot") || option_value(args, "--do");
    if (driven && has_headless_flag(args)) {
        if (std::optional<int> status = run_under_xvfb(args)) {
            picture_taken(*status);
            std::fflush(nullptr);
            std::exit(*status);
        }
    }
    install_crash_hook();

    auto options = read_launch_options(args);
    if (!options) {
        std::fputs(options.error().message.c_str(), stderr);
        std::exit(options.error().status);
    }
    auto ran = run_window(*options, run_glfw_window);
    if (!ran) {
        log_line(fmt::format("the window could not open: {}", ran.error()));
        std::fputs(fmt::format("KOLVANE could not open its window: {}\n", ran.error()).c_str(), stderr);
        end_process(1);
    }
    picture_taken(EXIT_STATUS.load());
    end_process(EXIT_STATUS.load());
}
