// Program faults: the crash report and log line at raise time, the hook chain, and the thread's name.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kolvane {

// What a hook is told about one fault.
struct FaultInfo {
    std::optional<std::string> message; // none when the fault carried something other than text
    std::string file;
    std::uint32_t line = 0;
    std::uint32_t column = 0;
};

using FaultHook = std::function<void(const FaultInfo &)>;

// The exception a program fault unwinds with, after the hook chain has run.
class ProgramFault : public std::runtime_error {
public:
    ProgramFault(const std::string &message, std::source_location where)
        : std::runtime_error(message), where_(where) {}
    std::source_location where() const noexcept { return where_; }

private:
    std::source_location where_;
};

// Runs the installed hook for this fault now, on this thread, then throws ProgramFault.
[[noreturn]] void raise_fault(std::string_view message,
                              std::source_location where = std::source_location::current());

// Runs the installed hook for a fault caught without having been raised through raise_fault.
void report_fault(const FaultInfo &info);
// The fault a caught exception stands for: its what() as the message, else "(no message)".
FaultInfo fault_from_exception(std::exception_ptr error, std::source_location where);

// Runs a body; a ProgramFault (already reported) or any other exception (reported here) yields false.
class FaultGuard {
public:
    explicit FaultGuard(std::source_location where = std::source_location::current()) : where_(where) {}
    // True when the body returned normally.
    bool run(const std::function<void()> &body) const;

private:
    std::source_location where_;
};

// The hook in place now (the default one prints the message on standard error).
FaultHook fault_hook();
// Replaces the hook and returns the one that was in place.
FaultHook set_fault_hook(FaultHook hook);

// Puts the crash report in front of the hook in place, and hooks the uncaught exception and the failed
// allocation to it.
void install_crash_hook();
// Writes the report into the folder, logs it there, then calls the previous hook.
void crash_report_hook(const FaultInfo &info, const std::filesystem::path &folder, const FaultHook &previous);
// Does nothing; stands in while the self-test runs.
void silent_panic_hook(const FaultInfo &info);

// The report's text: product line, renderer, time, kind, thread, message, place, call stack.
std::string crash_report_text(const FaultInfo &info, std::string_view thread, std::string_view backtrace);
// Writes the report as crash-{14 digits}.log, "-1", "-2" … when that name is taken; the path, or none.
std::optional<std::filesystem::path> write_crash_report(const std::filesystem::path &folder,
                                                        std::string_view timestamp, std::string_view text);

// This thread's name for reports: its own, "main" for the main thread, else "unnamed".
std::string_view current_thread_name();
void set_current_thread_name(std::string_view name);

} // namespace kolvane
