#include "automation/control_input.hpp"

#include "automation/action_json.hpp"
#include "automation/action_text.hpp"
#include "automation/words.hpp"

#include <quvo/engine.hpp>
#include <quvo/json.hpp>
#include <quvo/unicode.hpp>

#include <array>
#include <cerrno>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace kolvane {

namespace {

// Reads whole lines from a descriptor; read(2) so that nothing is buffered behind the caller's back.
class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd) {}

    // The next line with its line feed, or the last bytes before the end; empty at the end or on an error.
    std::optional<std::string> next() {
        while (true) {
            std::size_t feed = pending_.find('\n', scanned_);
            if (feed != std::string::npos) {
                std::string line = pending_.substr(0, feed + 1);
                pending_.erase(0, feed + 1);
                scanned_ = 0;
                return line;
            }
            scanned_ = pending_.size();
            if (ended_)
                break;
            std::array<char, 4096> buffer{};
            ssize_t got = ::read(fd_, buffer.data(), buffer.size());
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                ended_ = true; // end of input, EBADF or any other error
                continue;
            }
            pending_.append(buffer.data(), static_cast<std::size_t>(got));
        }
        if (pending_.empty())
            return std::nullopt;
        std::string last = std::move(pending_);
        pending_.clear();
        return last;
    }

private:
    int fd_;
    std::string pending_;
    std::size_t scanned_ = 0;
    bool ended_ = false;
};

} // namespace

void control_fd_reader(int fd, ControlSender sender, std::function<void()> request_repaint) {
    LineReader reader(fd);
    // A line that is not UTF-8 is passed on all the same: the runner answers it as a failed step.
    while (auto bytes = reader.next()) {
        std::string line = std::move(*bytes);
        if (line.ends_with('\n')) {
            line.pop_back();
            if (line.ends_with('\r'))
                line.pop_back();
        }
        if (!sender.send(std::move(line)))
            break;
        if (request_repaint)
            request_repaint();
    }
    if (request_repaint)
        request_repaint();
}

void control_stdin_reader(ControlSender sender, std::function<void()> request_repaint) {
    control_fd_reader(STDIN_FILENO, std::move(sender), std::move(request_repaint));
}

void spawn_control_input(ControlSender sender, std::function<void()> request_repaint, int fd) {
    std::thread([fd, sender = std::move(sender), repaint = std::move(request_repaint)]() mutable {
        pthread_setname_np(pthread_self(), "control-input");
        control_fd_reader(fd, std::move(sender), std::move(repaint));
    }).detach();
}

std::optional<std::expected<Action, std::string>> read_control_line(std::string_view line) {
    if (!quvo::unicode::is_valid_utf8(line))
        return std::unexpected("the line is not valid UTF-8 text");
    // A line is read whole into values: past the engine's request limit it costs too much to read.
    if (auto too_long = quvo::oversized_request_message(line))
        return std::unexpected(std::move(*too_long));
    std::string_view text = trim(line);
    if (text.empty())
        return std::nullopt;
    if (text.front() == '{' || text.front() == '"') {
        auto json = quvo::json_parse(text);
        if (!json)
            return std::unexpected("not valid JSON: " + json.error().text());
        return parse_action_json(*json);
    }
    auto kind = parse_action_line(text);
    if (!kind)
        return std::unexpected(kind.error());
    return Action{std::move(*kind), std::nullopt, true};
}

} // namespace kolvane
