// The per-user data folder and the program's log: one timestamped line per event, from any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kolvane {

// Where the data folder comes from, so that the choice can be checked without the process environment.
struct DataDirSource {
    std::optional<std::string> xdg_data_home;
    std::optional<std::string> home;
    std::optional<std::string> tmpdir;
    std::uint32_t uid = 0;
};

// The data folder chosen from the given environment (created when missing); none when no folder is safe.
std::optional<std::filesystem::path> choose_data_dir(const DataDirSource &source);
// The process's data folder, chosen once on first use; empty when no safe folder exists.
const std::filesystem::path &data_dir();

// "YYYY-MM-DD hh:mm:ss UTC" of whole seconds since 1970 (proleptic Gregorian calendar).
std::string format_utc_timestamp(std::uint64_t seconds);
// The current UTC time in that form; a clock before 1970 reads as 1970.
std::string log_timestamp();

// A log larger than this is deleted before the next line is written.
inline constexpr std::uint64_t kLogSizeLimit = 262144;

// Appends "{timestamp} {text}\n" to the log file; never fails, never blocks on a lock.
void log_line(std::string_view text);
// The same into a given log file (the data folder's "kolvane.log" for log_line).
void log_line_to(const std::filesystem::path &path, std::string_view text);

// Opens a file below a folder of ours without following a link at its last step; -1 on failure.
int open_private_file(const std::filesystem::path &path, int flags, unsigned mode);

} // namespace kolvane
