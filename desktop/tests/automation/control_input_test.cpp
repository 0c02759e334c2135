// Control mode: lines read from a descriptor into the channel, and one received line as a command.
#include "automation/control_input.hpp"
#include "../wait_until.hpp"

#include <quvo/engine.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kolvane {
namespace {

using K = ActionKind;

// A pipe that serves as the control input and owns both ends; -1 marks an end that is not open. It
// must not be copied, since both copies would close the same descriptors.
struct Pipe {
    int read_end = -1;
    int write_end = -1;
    Pipe() {
        int ends[2];
        EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        read_end = ends[0];
        write_end = ends[1];
    }
    // Expects one call to take the whole text. Several tests write before a reader runs, so the
    // text has to fit in the pipe's buffer or the call would block.
    void write(std::string_view bytes) const {
        EXPECT_EQ(::write(write_end, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // The reader sees the end of input only after this; without it, a read on the emptied pipe
    // would wait for ever. The -1 keeps the destructor from closing the same number again.
    void close_write() {
        ::close(write_end);
        write_end = -1;
    }
    ~Pipe() {
        if (read_end >= 0)
            ::close(read_end);
        if (write_end >= 0)
            ::close(write_end);
    }
};

// Takes what is queued now, without waiting. closed is set afresh on each call and tells the two
// reasons to stop apart: true when the channel has ended, false when it is merely empty.
std::vector<std::string> drain(ControlReceiver &receiver, bool &closed) {
    std::vector<std::string> lines;
    closed = false;
    while (true) {
        auto got = receiver.try_recv();
        if (auto *line = std::get_if<std::string>(&got)) {
            lines.push_back(*line);
        } else {
            closed = std::holds_alternative<ChannelClosed>(got);
            return lines;
        }
    }
}

// Lines written before the input ends all arrive in order; a line that is not UTF-8 is passed on as it is
// (the runner answers it) and the reading goes on.
TEST(ControlInput, ReadsEveryLineUtf8OrNot) {
    Pipe pipe;
    // Six lines: the carriage return before a feed is removed, the blank line stays, and the last
    // piece, a cut-off UTF-8 sequence with no feed, is still delivered.
    pipe.write("home\r\n   \n{bad\n\xff\xfe oops\r\nb\n\xe2\x82");
    pipe.close_write();
    auto [sender, receiver] = make_channel<std::string>();
    int repaints = 0;
    // Runs on this thread and returns at the end of input. The sender is moved in, so none is left
    // here to keep the channel open and drain can see it closed.
    control_fd_reader(pipe.read_end, std::move(sender), [&] { ++repaints; });
    bool closed = false;
    EXPECT_EQ(drain(receiver, closed),
              (std::vector<std::string>{"home", "   ", "{bad", "\xff\xfe oops", "b", "\xe2\x82"}));
    EXPECT_TRUE(closed);
    EXPECT_EQ(repaints, 7); // one per line and one at the end
}

TEST(ControlInput, LastLineWithoutFeedAndBareCarriageReturns) {
    Pipe pipe;
    // One carriage return goes with the feed, so the first line keeps the other of its two. Those
    // inside a line or at the end of the last, unfinished line stay.
    pipe.write("a\r\r\nb\rc\nlast\r");
    pipe.close_write();
    auto [sender, receiver] = make_channel<std::string>();
    control_fd_reader(pipe.read_end, std::move(sender), nullptr);
    bool closed = false;
    EXPECT_EQ(drain(receiver, closed), (std::vector<std::string>{"a\r", "b\rc", "last\r"}));
    EXPECT_TRUE(closed);
}

TEST(ControlInput, ClosedDescriptorEndsTheReading) {
    auto [sender, receiver] = make_channel<std::string>();
    // A read from -1 fails at once, and that failure ends the channel just as the end of input
    // does.
    control_fd_reader(-1, std::move(sender), nullptr);
    bool closed = false;
    EXPECT_TRUE(drain(receiver, closed).empty());
    EXPECT_TRUE(closed);
}

// The reader stops once the runner's end is gone, without waiting for more input.
TEST(ControlInput, StopsWhenTheReceiverIsGone) {
    Pipe pipe;
    pipe.write("home\n");
    std::optional<ControlReceiver> receiver;
    auto channel = make_channel<std::string>();
    receiver.emplace(std::move(channel.second));
    // Destroys the receiver before the reading starts, so passing on "home" is what fails. The
    // write end stays open: a reader that went on would block.
    receiver.reset();
    control_fd_reader(pipe.read_end, std::move(channel.first), nullptr); // returns with the pipe still open
    SUCCEED();
}

TEST(ControlInput, ThreadIsNamedAndWakesTheWindow) {
    // Written by the reading thread and read by the test, hence the mutex. The callback holds its
    // own shared_ptr, which keeps this alive if the thread outlasts the test body.
    struct Seen {
        std::mutex mutex;
        std::vector<std::string> names;
    };
    auto seen = std::make_shared<Seen>();
    Pipe pipe;
    int fd = ::dup(pipe.read_end);
    auto [sender, receiver] = make_channel<std::string>();
    spawn_control_input(
        std::move(sender),
        [seen] {
            char name[32] = {};
            pthread_getname_np(pthread_self(), name, sizeof name);
            std::lock_guard lock(seen->mutex);
            seen->names.emplace_back(name);
        },
        fd);
    pipe.write("quit\n");
    pipe.close_write();
    std::vector<std::string> lines;
    bool closed = false;
    // Lines may arrive over several rounds, so those of each round are appended.
    testing::wait_until([&] {
        auto more = drain(receiver, closed);
        lines.insert(lines.end(), more.begin(), more.end());
        return closed;
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(lines, std::vector<std::string>{"quit"});
    ::close(fd);
    std::lock_guard lock(seen->mutex);
    // Two wake-ups, one for quit and one at the end. The check needs the last one to have run by
    // the time the channel reads as closed.
    EXPECT_EQ(seen->names, (std::vector<std::string>{"control-input", "control-input"}));
}

// A line has three outcomes: no value when it is blank, an action, or a message to answer with.
TEST(ReadControlLine, TextJsonAndNothing) {
    EXPECT_FALSE(read_control_line("").has_value());
    EXPECT_FALSE(read_control_line(" \t\u3000 ").has_value());

    auto home = read_control_line("  home  ");
    ASSERT_TRUE(home.has_value());
    EXPECT_EQ(home->value(), (Action{K::Home{}, std::nullopt, true}));

    auto json = read_control_line(R"( {"action": "compute", "hold": 1, "wait": false} )");
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ(json->value(), (Action{K::Compute{}, 1.0f, false}));

    // A JSON string holds a line of the text form, so 2s becomes 2000 here too.
    auto quoted = read_control_line(R"("wait 2s")");
    ASSERT_TRUE(quoted.has_value());
    EXPECT_EQ(quoted->value().kind, ActionKind{K::Wait{2000}});

    // A line that opens like an object is kept to JSON, so it gets a JSON message and not "unknown
    // action".
    auto bad = read_control_line("{bad");
    ASSERT_TRUE(bad.has_value());
    ASSERT_FALSE(bad->has_value());
    EXPECT_TRUE(bad->error().starts_with("not valid JSON: ")) << bad->error();

    // Bytes that are not UTF-8 are a message, wherever they stand and whatever the line looks like.
    for (std::string_view line : {std::string_view("\xff"), std::string_view("home \xc3"),
                                  std::string_view("{\"action\":\"home\xa0\"}"), std::string_view(" \xed\xa0\x80 ")}) {
        // The four lines hold a byte that UTF-8 never uses, a cut-off sequence, a stray
        // continuation byte and an encoded surrogate.
        auto invalid = read_control_line(line);
        ASSERT_TRUE(invalid.has_value());
        ASSERT_FALSE(invalid->has_value());
        EXPECT_EQ(invalid->error(), "the line is not valid UTF-8 text");
    }

    // A line past the engine's request limit is refused before it is read.
    std::string huge = R"({"action":"set","input":"x","value":[)";
    // Grows the text past the limit; the piece added after the loop makes it well-formed JSON
    // again, so bad syntax cannot be the reason for the refusal.
    while (huge.size() <= quvo::kMaxRequestBytes)
        huge += "{},";
    huge += "{}]}";
    auto too_long = read_control_line(huge);
    ASSERT_TRUE(too_long.has_value());
    ASSERT_FALSE(too_long->has_value());
    EXPECT_EQ(too_long->error(), quvo::oversized_request_message(huge));
    EXPECT_EQ(too_long->error(), "the request is " + std::to_string(huge.size()) +
                                     " bytes long; at most 6291456 bytes (6 MiB) are accepted");

    auto unknown = read_control_line("fly");
    ASSERT_TRUE(unknown.has_value());
    EXPECT_EQ(unknown->error(), "unknown action \"fly\" (docs/DESKTOP_AUTOMATION.md lists them)");
}

} // namespace
} // namespace kolvane
