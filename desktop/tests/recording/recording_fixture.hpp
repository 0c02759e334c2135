// Pictures, folders and environment settings shared by the recording tests.
#pragma once

#include "recording/recorder.hpp"
#include "small_disk.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

// Fontconfig keeps process-wide caches that it never frees; they are not the recorder's leaks.
extern "C" const char *__lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace kolvane::testing {

inline RgbaPicture solid_picture(std::uint32_t width, std::uint32_t height, std::uint8_t r, std::uint8_t g,
                                 std::uint8_t b, std::uint8_t a = 255) {
    RgbaPicture picture{width, height, std::vector<std::uint8_t>(std::size_t{width} * height * 4)};
    for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
        picture.pixels[i] = r;
        picture.pixels[i + 1] = g;
        picture.pixels[i + 2] = b;
        picture.pixels[i + 3] = a;
    }
    return picture;
}

inline const std::uint8_t *pixel_at(const std::vector<std::uint8_t> &pixels, std::uint32_t width,
                                    std::uint32_t x, std::uint32_t y) {
    return &pixels[(std::size_t{y} * width + x) * 4];
}

inline std::string read_text(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh folder for one test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() / ("kolvane-rec-" + std::to_string(::getpid()) + "-" +
                                                          info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path &path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Sets (or with nullopt unsets) an environment variable for one scope.
class EnvSetting {
public:
    EnvSetting(const char *name, std::optional<std::string> value) : name_(name) {
        if (const char *old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~EnvSetting() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char *name_;
    std::optional<std::string> old_;
};

// Pictures of noise, one unlike the other, that no encoder makes small.
inline RgbaPicture noise_picture(std::uint32_t width, std::uint32_t height, std::uint32_t seed) {
    RgbaPicture picture{width, height, std::vector<std::uint8_t>(std::size_t{width} * height * 4)};
    std::uint32_t state = seed * 2654435761u + 1;
    for (std::uint8_t &byte : picture.pixels) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return picture;
}

// A recorder that writes nothing, on a solid picture.
inline Recorder discard_recorder(std::uint32_t width = 640, std::uint32_t height = 480,
                                 std::uint32_t fps = 30, bool pointer = true) {
    RecordingStart start;
    start.fps = fps;
    start.pointer = pointer;
    auto recorder = start_recording(start, solid_picture(width, height, 40, 80, 120));
    EXPECT_TRUE(recorder.has_value());
    return std::move(*recorder);
}

} // namespace kolvane::testing
