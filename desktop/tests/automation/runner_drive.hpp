// Driving a runner frame by frame on a headless window whose clock the test moves.
#pragma once

#include "automation/runner.hpp"
#include "shell/headless_port.hpp"

#include "../wait_workers.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

namespace kolvane::testing {

using namespace std::chrono_literals;

struct Folder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("kolvane-runner-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Folder() {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
};

inline Action step(ActionKind kind) {
    return Action{std::move(kind), std::nullopt, true};
}

inline RunnerSetup script_setup(std::vector<Action> steps, const std::filesystem::path &out = ".") {
    RunnerSetup setup;
    setup.script_mode = true;
    setup.queue.assign(steps.begin(), steps.end());
    setup.out = out.string();
    return setup;
}

// A port whose window keeps its size, as a screen too small for the asked size would.
class FixedSizePort : public HeadlessPort {
public:
    using HeadlessPort::HeadlessPort;
    void set_inner_size(float, float) override {}
};

inline WindowPicture plain_picture(std::uint32_t width, std::uint32_t height, std::uint8_t grey = 200) {
    return WindowPicture{width, height, 1.0f,
                         std::vector<std::uint8_t>(std::size_t{width} * height * 4, grey)};
}

// One App, one runner, frames on a moved clock; lines are collected instead of printed.
template <class Port = HeadlessPort> struct Drive {
    Port port{1280.0f, 800.0f, 1.0f};
    App app;
    RunnerBox runner;
    std::vector<std::string> lines;
    // When set, every picture the runner asks for arrives with the next frame, in this size.
    std::optional<std::pair<std::uint32_t, std::uint32_t>> answer_pictures;
    // Runs before each frame (the views' part of a real frame, as far as a test needs it).
    std::function<void(App &)> before_frame;
    int answered = 0;

    explicit Drive(RunnerSetup setup) : runner(make_runner(std::move(setup))) {
        runner->write_line = [this](std::string_view line) { lines.emplace_back(line); };
    }

    void frame(std::chrono::nanoseconds step = 16ms) {
        port.advance(step);
        if (before_frame)
            before_frame(app);
        for (; answer_pictures && answered < port.picture_requests(); ++answered)
            port.inject_picture(plain_picture(answer_pictures->first, answer_pictures->second));
        port.run_frame(FrameHooks{nullptr, nullptr, [this] {
                                      app.last_regions = std::move(app.regions);
                                      app.regions = RegionMap{};
                                      automation_step(*runner, app, port);
                                  }});
    }
    // Frames until a new line is printed (at most `limit`); the number of frames it took.
    int frames_until_line(int limit = 100, std::chrono::nanoseconds step = 16ms) {
        std::size_t before = lines.size();
        for (int i = 1; i <= limit; ++i) {
            frame(step);
            if (lines.size() > before)
                return i;
        }
        return -1;
    }
    quvo::Json line(std::size_t i) const { return *quvo::json_parse(lines.at(i)); }
    bool done() const { return std::holds_alternative<WaitState::Done>(runner->wait_state.value); }
};

inline std::vector<std::string> keys(const quvo::Json &object) {
    std::vector<std::string> names;
    for (const auto &member : object.as_object())
        names.push_back(member.key);
    return names;
}

} // namespace kolvane::testing
