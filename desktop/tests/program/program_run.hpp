// Running the built program as a child, with its standard output split into parsed lines.
#pragma once

#include "shell/process.hpp"

#include <quvo/json.hpp>

#include <gtest/gtest.h>

#include <stb_image.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace kolvane::testing {

// Helpers for tests that run the program and read its output line by line. run_program() starts
// the child, waits for it and fills a ProgramRun, whose lines can then go to parsed() one at a
// time. An exit code of -1 means that the child did not start or gave no exit code, and `error`
// then holds the reason for a failed start or the child's standard error.
struct ProgramRun {
    int exit_code = -1;
    std::vector<std::string> lines;
    std::string error;
};

inline ProgramRun run_program(const std::string &program, std::vector<std::string> arguments,
                              std::string_view input = {}) {
    arguments.insert(arguments.begin(), program);
    ProcessOptions options;
    // Without input the child gets the null mode and no pipe is opened.
    options.input = input.empty() ? InputMode::Null : InputMode::Pipe;
    options.time_limit = std::chrono::minutes(3);
    ProgramRun run;
    auto done = run_process(arguments, options, input);
    if (!done) {
        run.error = done.error();
        return run;
    }
    run.exit_code = done->exit_code.value_or(-1);
    run.error = done->error;
    std::size_t start = 0;
    // Splits at line ends and keeps empty lines in between. A final line end adds no empty entry:
    // "a\nb\n" and "a\nb" both give two lines.
    while (start < done->output.size()) {
        std::size_t end = done->output.find('\n', start);
        if (end == std::string::npos)
            end = done->output.size();
        run.lines.push_back(done->output.substr(start, end - start));
        start = end + 1;
    }
    return run;
}

// A line that is not JSON is recorded as a failure and an empty value returned, so the test goes
// on.
inline quvo::Json parsed(const std::string &line) {
    auto json = quvo::json_parse(line);
    EXPECT_TRUE(json) << line;
    return json ? *json : quvo::Json();
}

inline std::vector<std::string> key_list(const quvo::Json &object) {
    std::vector<std::string> names;
    for (const auto &member : object.as_object())
        names.push_back(member.key);
    return names;
}

inline std::string file_text(const std::filesystem::path &path) {
    // A file that cannot be opened gives an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Width and height of a picture file; zeros when it cannot be read.
inline std::pair<int, int> picture_size(const std::filesystem::path &path) {
    int w = 0, h = 0, channels = 0;
    if (!stbi_info(path.c_str(), &w, &h, &channels))
        return {0, 0};
    return {w, h};
}

struct OutFolder {
    // The process id keeps parallel runs apart. The test's name is read from GoogleTest, so the
    // object must be created inside a running test.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("kolvane-program-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    OutFolder() {
        // Clears what an earlier run with the same process id may have left behind.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~OutFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path write(const std::string &name, const std::string &text) const {
        std::ofstream(path / name, std::ios::binary) << text;
        return path / name;
    }
};

} // namespace kolvane::testing
