// The data folder, UTC timestamps and the append-only log.
#include "shell/log.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace kolvane {

namespace {

// Picks the data folder and appends timestamped lines to a log in it. data_dir reads the
// environment once and lets choose_data_dir decide: the XDG folder, then the home folder, then a
// checked folder in the temporary directory. log_line adds the file name and passes on to
// log_line_to, which opens, writes and closes for each line, so callers share no descriptor. An
// empty folder path turns logging off.
std::optional<std::string> env_text(const char *name) {
    const char *value = std::getenv(name);
    if (value == nullptr)
        return std::nullopt;
    return std::string(value);
}

// A shared temporary folder is ours only when it is a real directory of this user that nobody else may
// write into; otherwise another user could plant links or read our reports.
bool private_dir_ok(const std::filesystem::path &path, std::uint32_t uid) {
    struct stat info {};
    // lstat looks at a link itself, so a symbolic link fails the directory test even when its
    // target would pass.
    if (::lstat(path.c_str(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == uid && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The result of mkdir is not needed: the folder may already exist, and the check below decides
// either way.
bool make_private_dir(const std::filesystem::path &path, std::uint32_t uid) {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    ::mkdir(path.c_str(), 0700);
    return private_dir_ok(path, uid);
}

} // namespace

std::optional<std::filesystem::path> choose_data_dir(const DataDirSource &source) {
    std::filesystem::path folder;
    if (source.xdg_data_home && !source.xdg_data_home->empty())
        folder = std::filesystem::path(*source.xdg_data_home) / "kolvane";
    else if (source.home)
        folder = std::filesystem::path(*source.home) / ".local" / "share" / "kolvane";
    if (!folder.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        return folder;
    }
    std::filesystem::path tmp = source.tmpdir ? std::filesystem::path(*source.tmpdir) : "/tmp";
    // The second name helps when the first belongs to someone else: for uid 1000 it is
    // "kolvane-1000".
    for (const std::string &name : {std::string("kolvane"), fmt::format("kolvane-{}", source.uid)}) {
        std::filesystem::path candidate = tmp / name;
        if (make_private_dir(candidate, source.uid))
            return candidate;
    }
    return std::nullopt;
}

const std::filesystem::path &data_dir() {
    static const std::filesystem::path folder = [] {
        DataDirSource source{env_text("XDG_DATA_HOME"), env_text("HOME"), env_text("TMPDIR"),
                             static_cast<std::uint32_t>(::getuid())};
        return choose_data_dir(source).value_or(std::filesystem::path());
    }();
    return folder;
}

std::string format_utc_timestamp(std::uint64_t seconds) {
    std::uint64_t days = seconds / 86400;
    std::uint64_t of_day = seconds % 86400;
    // Days to a proleptic Gregorian date by 400-year eras starting on 1 March.
    std::uint64_t z = days + 719468;
    std::uint64_t era = z / 146097;
    std::uint64_t doe = z - era * 146097;
    // Year of the era, with leap days taken out first. Day 11016, 29 February 2000, gives era 4,
    // doe 146096, yoe 399 and doy 365, then m 11, day 29 and month 2.
    std::uint64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::uint64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::uint64_t m = (5 * doy + 2) / 153;
    std::uint64_t day = doy - (153 * m + 2) / 5 + 1;
    std::uint64_t month = m < 10 ? m + 3 : m - 9;
    // Years here start in March, so January and February belong to the next calendar year: 399 +
    // 1600 + 1 is 2000.
    std::uint64_t year = yoe + 400 * era + (month <= 2 ? 1 : 0);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} UTC", year, month, day, of_day / 3600,
                       of_day % 3600 / 60, of_day % 60);
}

std::string log_timestamp() {
    std::time_t now = std::time(nullptr);
    return format_utc_timestamp(now < 0 ? 0 : static_cast<std::uint64_t>(now));
}

// O_CLOEXEC keeps the descriptor out of programs started later; the umask still narrows mode.
int open_private_file(const std::filesystem::path &path, int flags, unsigned mode) {
    return ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
}

void log_line_to(const std::filesystem::path &path, std::string_view text) {
    struct stat info {};
    // The size is checked before writing, so a file of exactly the limit still takes one more
    // line.
    if (::lstat(path.c_str(), &info) == 0 && static_cast<std::uint64_t>(info.st_size) > kLogSizeLimit)
        ::unlink(path.c_str());
    int fd = open_private_file(path, O_WRONLY | O_APPEND | O_CREAT, 0666);
    if (fd < 0)
        return;
    // One write on an append descriptor keeps lines of different threads whole.
    std::string line = fmt::format("{} {}\n", log_timestamp(), text);
    ssize_t ignored = ::write(fd, line.data(), line.size());
    (void)ignored;
    ::close(fd);
}

void log_line(std::string_view text) {
    const std::filesystem::path &folder = data_dir();
    if (folder.empty())
        return;
    log_line_to(folder / "kolvane.log", text);
}

} // namespace kolvane
