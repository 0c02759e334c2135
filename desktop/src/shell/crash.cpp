// Program faults: the hook chain run at raise time, crash reports, and the hooks for what escapes.
#include "shell/crash.hpp"

#include "catalog/catalog.hpp"
#include "shell/launch.hpp"
#include "shell/log.hpp"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <fcntl.h>
#include <mutex>
#include <new>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kolvane {

namespace {

// Reports program faults through one process-wide hook and carries them on as exceptions that a
// FaultGuard can stop. raise_fault runs the hook and then throws ProgramFault, so code that
// catches a ProgramFault must not report it again; other exceptions are reported where they are
// caught, in FaultGuard::run or on_terminate. install_crash_hook puts crash_report_hook in front
// of the hook set before it, so a report is written and the earlier hook still runs. The mutex
// guards the shared hook slot.
std::mutex &hook_mutex() {
    static std::mutex mutex;
    return mutex;
}

void default_fault_hook(const FaultInfo &info) {
    std::string text = fmt::format("thread '{}' faulted at {}:{}:{}:\n{}\n", current_thread_name(), info.file,
                                   info.line, info.column, info.message.value_or("(no message)"));
    std::fputs(text.c_str(), stderr);
}

// Callers must hold hook_mutex for as long as they use the returned reference.
FaultHook &hook_slot() {
    static FaultHook hook = default_fault_hook;
    return hook;
}

// Empty means no name has been set; current_thread_name also keeps a name it looked up here.
thread_local std::string t_thread_name;

FaultInfo info_at(std::optional<std::string> message, std::source_location where) {
    return FaultInfo{std::move(message), where.file_name(), static_cast<std::uint32_t>(where.line()),
                     static_cast<std::uint32_t>(where.column())};
}

std::string capture_backtrace() {
    void *frames[128];
    int count = ::backtrace(frames, 128);
    // The result is a single allocated block, so one free releases the array and its strings. It
    // is null on failure, and the frames are then listed as "?".
    char **symbols = ::backtrace_symbols(frames, count);
    std::string out;
    for (int i = 0; i < count; ++i)
        out += fmt::format("  {}: {}\n", i, symbols != nullptr ? symbols[i] : "?");
    std::free(symbols);
    return out;
}

bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A write may take only part: when 60 of 100 bytes went out, the loop goes on with the
        // other 40.
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

[[noreturn]] void on_terminate() {
    // Terminate can also be reached without an exception; then there is nothing to report and the
    // process just aborts.
    if (std::exception_ptr error = std::current_exception()) {
        try {
            std::rethrow_exception(error);
        } catch (const ProgramFault &) {
            // Reported when it was raised.
        } catch (...) {
            report_fault(fault_from_exception(error, std::source_location::current()));
        }
    }
    std::abort();
}

void on_allocation_failure() {
    // Report once per failure, then fail the allocation the ordinary way.
    std::set_new_handler(nullptr);
    // With the handler removed, an allocation failing inside the report throws instead of coming
    // back here. The throw at the end is needed too, since operator new tries again and calls the
    // handler again whenever it returns.
    report_fault(info_at(std::string("memory allocation failed"), std::source_location::current()));
    std::set_new_handler(on_allocation_failure);
    throw std::bad_alloc();
}

} // namespace

FaultHook fault_hook() {
    std::lock_guard lock(hook_mutex());
    return hook_slot();
}

FaultHook set_fault_hook(FaultHook hook) {
    std::lock_guard lock(hook_mutex());
    FaultHook before = std::move(hook_slot());
    hook_slot() = std::move(hook);
    return before;
}

void report_fault(const FaultInfo &info) {
    // Works on a copy taken under the lock and runs it after the lock is released, so a hook may
    // call fault_hook or set_fault_hook without a deadlock.
    FaultHook hook = fault_hook();
    if (hook)
        hook(info);
}

void raise_fault(std::string_view message, std::source_location where) {
    // The hook runs before the throw unwinds the stack, so a backtrace taken in it still shows the
    // raising code.
    report_fault(info_at(std::string(message), where));
    throw ProgramFault(std::string(message), where);
}

FaultInfo fault_from_exception(std::exception_ptr error, std::source_location where) {
    std::optional<std::string> message;
    // Rethrowing is the way to reach what(). A null pointer, or an exception not derived from
    // std::exception, leaves the message empty.
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception &e) {
        message = e.what();
    } catch (...) {
    }
    return info_at(std::move(message), where);
}

bool FaultGuard::run(const std::function<void()> &body) const {
    try {
        body();
        return true;
    } catch (const ProgramFault &) {
        return false;
    } catch (...) {
        // The stack has already unwound to this point, so the report gives the guard's own place,
        // not that of the throw.
        report_fault(fault_from_exception(std::current_exception(), where_));
        return false;
    }
}

std::string crash_report_text(const FaultInfo &info, std::string_view thread, std::string_view backtrace) {
    // The version is written out here and again as kVersion in command_line.cpp, so the two have
    // to change together.
    std::string head =
        fmt::format("{} {} ({} {})\nrenderer: {}\ntime: {}\n", window_title(), "1.5.0", "linux", "x86_64",
                    renderer_short_name(current_renderer()), log_timestamp());
    return fmt::format("{}kind: panic\nthread: {}\nmessage: {}\nat: {}:{}:{}\n\nbacktrace:\n{}\n", head,
                       thread, info.message.value_or("(no message)"), info.file, info.line, info.column,
                       backtrace);
}

std::optional<std::filesystem::path> write_crash_report(const std::filesystem::path &folder,
                                                        std::string_view timestamp, std::string_view text) {
    // Keeps only the digits, so "12:34:56" would become "123456" and the file name has no
    // separators from the time.
    std::string digits;
    for (char c : timestamp)
        if (c >= '0' && c <= '9')
            digits += c;
    // Faults within one second get their own files; an existing report is never replaced.
    for (int n = 0; n < 1000; ++n) {
        std::string name =
            n == 0 ? fmt::format("crash-{}.log", digits) : fmt::format("crash-{}-{}.log", digits, n);
        std::filesystem::path path = folder / name;
        // O_EXCL makes the check for an existing file and its creation one step, so two threads
        // cannot get the same name. A taken name moves on to the suffixes -1 to -999; other errors
        // give up at once.
        int fd = open_private_file(path, O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return std::nullopt;
        }
        bool ok = write_all(fd, text);
        ::close(fd);
        if (!ok)
            return std::nullopt;
        return path;
    }
    return std::nullopt;
}

void crash_report_hook(const FaultInfo &info, const std::filesystem::path &folder,
                       const FaultHook &previous) {
    // Without a folder no report is written, but the previous hook below still runs.
    if (!folder.empty()) {
        std::string_view thread = current_thread_name();
        std::string text = crash_report_text(info, thread, capture_backtrace());
        if (auto path = write_crash_report(folder, log_timestamp(), text))
            log_line_to(folder / "kolvane.log",
                        fmt::format("panic in thread {}: {} ({}:{}:{}); report {}", thread,
                                    info.message.value_or("(no message)"), info.file, info.line, info.column,
                                    path->string()));
    }
    if (previous)
        previous(info);
}

void install_crash_hook() {
    // Meant to be called once: a second call would chain the hook to itself and write two reports
    // for each fault.
    FaultHook previous = fault_hook();
    set_fault_hook([previous](const FaultInfo &info) { crash_report_hook(info, data_dir(), previous); });
    std::set_terminate(on_terminate);
    std::set_new_handler(on_allocation_failure);
}

void silent_panic_hook(const FaultInfo &) {}

std::string_view current_thread_name() {
    if (!t_thread_name.empty())
        return t_thread_name;
    // On Linux only the main thread's id equals the process id.
    if (::syscall(SYS_gettid) == ::getpid())
        return "main";
    // A thread named through the system (the control reader) keeps that name; others inherit the main
    // thread's name at creation and count as unnamed.
    char own[32] = {};
    char main_name[32] = {};
    if (::pthread_getname_np(::pthread_self(), own, sizeof own) == 0) {
        std::FILE *comm = std::fopen(fmt::format("/proc/self/task/{}/comm", ::getpid()).c_str(), "re");
        if (comm != nullptr) {
            if (std::fgets(main_name, sizeof main_name, comm) == nullptr)
                main_name[0] = '\0';
            std::fclose(comm);
        }
        std::string_view main_view(main_name);
        // The kernel ends this name with a newline and pthread_getname_np does not, so they would
        // never compare equal without the cut.
        if (!main_view.empty() && main_view.back() == '\n')
            main_view.remove_suffix(1);
        if (own[0] != '\0' && std::string_view(own) != main_view) {
            // The returned view points into this thread's own storage, so it holds until the name
            // is changed or the thread ends.
            t_thread_name = own;
            return t_thread_name;
        }
    }
    return "unnamed";
}

void set_current_thread_name(std::string_view name) {
    // An empty name clears the stored one, and current_thread_name goes back to looking it up.
    t_thread_name = std::string(name);
}

} // namespace kolvane
