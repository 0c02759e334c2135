// Child processes over posix_spawn. Every pipe end is close-on-exec, so a child started later never holds
// an earlier child's input open (ffmpeg would otherwise never see the end of its frames).
#include "shell/process.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts child processes, feeds their input and collects their output and exit state. run_process
// shows the whole path: spawn makes the pipes and starts the program, write_input sends the input
// while draining the outputs, and wait closes the input, drains until the child ends and hands
// over the result. Our pipe ends do not block; poll does the waiting, bounded by a deadline if one
// is set. A ChildProcess owns its process id and descriptors, and reaped_ records that the id may
// no longer be signalled or waited for.
extern char **environ;

namespace kolvane {

namespace {

using Clock = std::chrono::steady_clock;

// The -1 makes a second call harmless and keeps a reused descriptor number from being closed by
// mistake.
void close_fd(int &fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// drain reads until nothing is left, which would hang on a blocking descriptor.
void set_nonblocking(int fd) {
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

// Milliseconds left before the deadline, at most `chunk`; -1 when there is no deadline and no chunk.
int poll_timeout(std::optional<Clock::time_point> deadline, int chunk) {
    if (!deadline)
        return chunk;
    // Rounded up, so 0.4 ms left waits 1 ms instead of spinning with a timeout of 0. A deadline
    // already past must give 0, as poll takes a negative value as no limit.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count();
    left = std::max<long long>(left, 0);
    if (chunk >= 0)
        left = std::min<long long>(left, chunk);
    return static_cast<int>(left);
}

bool passed(std::optional<Clock::time_point> deadline) {
    return deadline && Clock::now() >= *deadline;
}

// Closes whatever ends it still holds. spawn swaps our ends out and leaves the child's ends here,
// so they close on return; if we kept an output's write end, the end of that output would not be
// seen.
struct Pipe {
    int read = -1;
    int write = -1;
    ~Pipe() {
        close_fd(read);
        close_fd(write);
    }
    bool open() {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return false;
        read = ends[0];
        write = ends[1];
        return true;
    }
};

// Adds the file action that points `target` at the mode's destination.
void direct_output(posix_spawn_file_actions_t &actions, OutputMode mode, int pipe_end, int target) {
    switch (mode) {
    case OutputMode::Pipe:
        posix_spawn_file_actions_adddup2(&actions, pipe_end, target);
        break;
    case OutputMode::Discard:
        posix_spawn_file_actions_addopen(&actions, target, "/dev/null", O_WRONLY, 0);
        break;
    case OutputMode::Merge:
        // Copies the child's descriptor 1 as it is at that point, so the action for standard
        // output must be added first.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, target);
        break;
    case OutputMode::Inherit:
        break;
    }
}

} // namespace

// Without this, writing to a child that has closed its input would kill our process; now write
// fails with EPIPE and write_input returns Closed.
void ignore_sigpipe() {
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });
}

void open_standard_descriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        // F_GETFD changes nothing and fails with EBADF for a closed descriptor. Going upwards from
        // 0 keeps the lower ones filled when the next is opened.
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF)
            continue;
        // The lowest free descriptor is the closed one.
        int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

std::string self_executable() {
    std::array<char, 4096> buffer{};
    ssize_t got = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (got <= 0)
        return "/proc/self/exe";
    // readlink adds no end mark, so the length it returned sets the string.
    return std::string(buffer.data(), static_cast<std::size_t>(got));
}

std::expected<ChildProcess, std::string> ChildProcess::spawn(const std::vector<std::string> &argv,
                                                             const ProcessOptions &options) {
    if (argv.empty() || argv.front().empty())
        return std::unexpected("no program to start");
    if (options.output == OutputMode::Merge)
        return std::unexpected("standard output cannot be merged into itself");
    ignore_sigpipe();

    Pipe input, output, error;
    if ((options.input == InputMode::Pipe && !input.open()) ||
        (options.output == OutputMode::Pipe && !output.open()) ||
        (options.error == OutputMode::Pipe && !error.open()))
        return std::unexpected(std::string("cannot make a pipe: ") + std::strerror(errno));

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (options.input == InputMode::Pipe)
        posix_spawn_file_actions_adddup2(&actions, input.read, STDIN_FILENO);
    else if (options.input == InputMode::Null)
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    direct_output(actions, options.output, output.write, STDOUT_FILENO);
    direct_output(actions, options.error, error.write, STDERR_FILENO);
    if (options.working_directory)
        posix_spawn_file_actions_addchdir_np(&actions, options.working_directory->c_str());

    // We ignore SIGPIPE ourselves; the child gets the default action and an empty signal mask back.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults, empty;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigemptyset(&empty);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &empty);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<char *> args;
    args.reserve(argv.size() + 1);
    for (const auto &arg : argv)
        args.push_back(const_cast<char *>(arg.c_str()));
    args.push_back(nullptr);

    pid_t pid = -1;
    // posix_spawnp returns the error number itself, so errno is not used.
    int spawned = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0)
        return std::unexpected("cannot start " + argv.front() + ": " + std::strerror(spawned));

    ChildProcess child;
    child.pid_ = pid;
    child.cap_ = options.output_cap;
    if (options.time_limit)
        child.deadline_ = Clock::now() + *options.time_limit;
    std::swap(child.input_fd_, input.write);
    std::swap(child.output_fd_, output.read);
    std::swap(child.error_fd_, error.read);
    for (int fd : {child.input_fd_, child.output_fd_, child.error_fd_})
        if (fd >= 0)
            set_nonblocking(fd);
    return child;
}

ChildProcess::ChildProcess(ChildProcess &&other) noexcept {
    *this = std::move(other);
}

// Swapping hands this object's old child to the other one, whose destructor then kills and reaps
// it.
ChildProcess &ChildProcess::operator=(ChildProcess &&other) noexcept {
    if (this != &other) {
        std::swap(deadline_, other.deadline_);
        std::swap(pid_, other.pid_);
        std::swap(input_fd_, other.input_fd_);
        std::swap(output_fd_, other.output_fd_);
        std::swap(error_fd_, other.error_fd_);
        std::swap(cap_, other.cap_);
        std::swap(reaped_, other.reaped_);
        std::swap(result_, other.result_);
    }
    return *this;
}

ChildProcess::~ChildProcess() {
    // After reaping, the system may give the id to another process, so it must not be signalled. A
    // child still running is killed and waited for, leaving no zombie.
    if (pid_ > 0 && !reaped_) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    close_all();
}

void ChildProcess::close_all() {
    close_fd(input_fd_);
    close_fd(output_fd_);
    close_fd(error_fd_);
}

void ChildProcess::kill() {
    if (pid_ > 0 && !reaped_)
        ::kill(pid_, SIGKILL);
}

void ChildProcess::close_input() {
    close_fd(input_fd_);
}

// Reads what the outputs hold, waiting at most `timeout_ms` (-1: until something arrives).
// False once both outputs have ended.
bool ChildProcess::drain(int timeout_ms) {
    std::array<pollfd, 2> fds{};
    nfds_t count = 0;
    if (output_fd_ >= 0)
        fds[count++] = {output_fd_, POLLIN, 0};
    if (error_fd_ >= 0)
        fds[count++] = {error_fd_, POLLIN, 0};
    if (count == 0)
        return false;
    int ready = ::poll(fds.data(), count, timeout_ms);
    if (ready <= 0)
        return true;
    for (nfds_t i = 0; i < count; ++i) {
        // A closed far end sets POLLHUP without being asked for, so the end is noticed here too.
        if (fds[i].revents == 0)
            continue;
        bool is_output = fds[i].fd == output_fd_;
        std::array<char, 65536> buffer;
        while (true) {
            ssize_t got = ::read(fds[i].fd, buffer.data(), buffer.size());
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                break;
            if (got <= 0) {
                close_fd(is_output ? output_fd_ : error_fd_);
                break;
            }
            auto size = static_cast<std::size_t>(got);
            if (is_output) {
                // Output keeps its first cap_ bytes. With a cap of 10 and 8 held, 5 more find room
                // for 2; the rest is read and dropped so the child does not block on a full pipe.
                std::size_t room = cap_ - std::min(cap_, result_.output.size());
                if (size > room)
                    result_.output_truncated = true;
                result_.output.append(buffer.data(), std::min(size, room));
            } else {
                result_.error.append(buffer.data(), size);
                // Errors keep their last cap_ bytes instead: 8 held and 5 more make 13, and a cap
                // of 10 drops the oldest 3.
                if (result_.error.size() > cap_) {
                    result_.error.erase(0, result_.error.size() - cap_);
                    result_.error_truncated = true;
                }
            }
        }
    }
    return output_fd_ >= 0 || error_fd_ >= 0;
}

WriteStatus ChildProcess::write_input(std::string_view text) {
    return write_input(std::span(reinterpret_cast<const std::uint8_t *>(text.data()), text.size()));
}

WriteStatus ChildProcess::write_input(std::span<const std::uint8_t> bytes) {
    if (input_fd_ < 0 || reaped_)
        return WriteStatus::Closed;
    std::size_t done = 0;
    while (done < bytes.size()) {
        // The child is just killed here; wait or the destructor still has to reap it.
        if (passed(deadline_)) {
            kill();
            return WriteStatus::TimedOut;
        }
        // Rebuilt each round because drain may have closed an output.
        std::array<pollfd, 3> fds{};
        nfds_t count = 0;
        fds[count++] = {input_fd_, POLLOUT, 0};
        if (output_fd_ >= 0)
            fds[count++] = {output_fd_, POLLIN, 0};
        if (error_fd_ >= 0)
            fds[count++] = {error_fd_, POLLIN, 0};
        int ready = ::poll(fds.data(), count, poll_timeout(deadline_, 1000));
        if (ready < 0 && errno != EINTR)
            return WriteStatus::Failed;
        if (ready <= 0)
            continue;
        // A child stuck on a full output pipe would stop reading its input, and both sides would
        // wait for ever; draining between writes prevents that.
        if (count > 1 && (fds[1].revents || (count > 2 && fds[2].revents)))
            drain(0);
        if (fds[0].revents == 0)
            continue;
        ssize_t wrote = ::write(input_fd_, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            if (errno == EPIPE)
                return WriteStatus::Closed;
            return WriteStatus::Failed;
        }
        // write may accept just a part; the next round goes on from there.
        done += static_cast<std::size_t>(wrote);
    }
    return WriteStatus::Ok;
}

// Closing the input first lets a child that reads to the end finish. The earlier of the spawn
// deadline and the limit applies, and passing it kills the child.
ProcessResult ChildProcess::wait(std::optional<std::chrono::milliseconds> limit) {
    close_input();
    auto deadline = deadline_;
    if (limit) {
        auto until = Clock::now() + *limit;
        deadline = deadline ? std::min(*deadline, until) : until;
    }
    int status = 0;
    while (pid_ > 0 && !reaped_) {
        if (passed(deadline)) {
            kill();
            result_.timed_out = true;
            while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
            reaped_ = true;
            break;
        }
        // Outputs are drained while waiting, so a child never blocks on a full pipe; a grandchild that
        // keeps a pipe open does not hold us once the child itself has exited.
        bool open = drain(poll_timeout(deadline, 50));
        // Both outputs have ended and no time limit applies, so a blocking wait is enough.
        if (!open && !deadline) {
            while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
            reaped_ = true;
            break;
        }
        // Gives 0 while the child runs. An error other than an interruption also ends the loop,
        // since there is nothing left to wait for.
        pid_t got = ::waitpid(pid_, &status, WNOHANG);
        if (got == pid_ || (got < 0 && errno != EINTR))
            reaped_ = true;
        else if (!open)
            ::poll(nullptr, 0, poll_timeout(deadline, 10));
    }
    // Picks up what the child wrote between the last drain and its exit.
    drain(0);
    close_all();
    if (WIFEXITED(status))
        result_.exit_code = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result_.signal = WTERMSIG(status);
    return std::move(result_);
}

std::expected<ProcessResult, std::string> run_process(const std::vector<std::string> &argv,
                                                      const ProcessOptions &options, std::string_view input) {
    auto child = ChildProcess::spawn(argv, options);
    if (!child)
        return std::unexpected(child.error());
    if (options.input == InputMode::Pipe && !input.empty()) {
        // A child that stops reading early is not a failure here; its exit status tells.
        (void)child->write_input(input);
    }
    // If the deadline passed during the write, the child has already been killed; wait sees the
    // same deadline and reports timed_out.
    return child->wait();
}

} // namespace kolvane
