// Control mode: the "control-input" thread reading command lines from standard input, and one line's action.
#pragma once

#include "automation/action.hpp"
#include "automation/channel.hpp"

#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kolvane {

using ControlSender = Sender<std::string>;
using ControlReceiver = Receiver<std::string>;

// Sends every line of fd 0 (line feed and one carriage return before it removed), UTF-8 or not, until the
// input ends or the receiver is gone; asks for a repaint after each line and once at the end.
void control_stdin_reader(ControlSender sender, std::function<void()> request_repaint);
// The same body reading from any descriptor.
void control_fd_reader(int fd, ControlSender sender, std::function<void()> request_repaint);
// Starts the reader on a detached thread named "control-input".
void spawn_control_input(ControlSender sender, std::function<void()> request_repaint, int fd = 0);

// One received line: nothing for a blank line, else the action or a message (also for bytes that are not
// UTF-8).
std::optional<std::expected<Action, std::string>> read_control_line(std::string_view line);

} // namespace kolvane
