// The search-path probe for the speech program. Debian ships an unrelated GTK program named piper, so a
// program that merely starts is not enough: its help must name the options the speech command line uses.
#include "recording/narration.hpp"

#include "shell/process.hpp"

namespace kolvane {

namespace {

constexpr std::size_t kHelpLimit = 1 << 16;
constexpr std::chrono::seconds kProbeTime{10};

// Runs the program with one argument; its standard output and error together, or empty when it did not start.
std::optional<std::string> run_for_output(const char *program, const char *argument) {
    ProcessOptions options;
    options.error = OutputMode::Merge;
    options.time_limit = kProbeTime;
    options.output_cap = kHelpLimit;
    auto result = run_process({program, argument}, options);
    if (!result)
        return std::nullopt;
    return std::move(result->output);
}

} // namespace

bool piper_on_path() {
    auto help = run_for_output("piper", "--help");
    if (!help)
        return false;
    return help->find("--model") != std::string::npos || help->find("--output_file") != std::string::npos;
}

} // namespace kolvane
