// Capped whole-file reads and whole-or-nothing writes through a temporary name and a rename.
#include "shell/files.hpp"

#include <fmt/format.h>
#include <stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace kolvane {

namespace fs = std::filesystem;

namespace {

// Zero lets writes through; any other value is the errno that write_all gives back after writing
// half. It is atomic because a test may set it while other threads write, and relaxed because no
// other data depends on it.
std::atomic<int> injected_write_error{0};

std::string system_text(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// Appends the bytes, retrying short writes; the errno value on failure.
int write_all(int fd, std::span<const std::uint8_t> bytes) {
    // Read once, so the stopping point and the returned value agree even if the setting changes
    // during the call.
    int injected = injected_write_error.load(std::memory_order_relaxed);
    // With an injected error, 10 bytes stop after 5, and a single byte writes nothing but still
    // fails.
    std::size_t stop_at = injected != 0 ? bytes.size() / 2 : bytes.size();
    std::size_t done = 0;
    while (done < stop_at) {
        ssize_t put = ::write(fd, bytes.data() + done, stop_at - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return errno;
        // A write that takes nothing sets no errno and would repeat forever, so it becomes an
        // error of its own.
        if (put == 0)
            return EIO;
        done += static_cast<std::size_t>(put);
    }
    return injected;
}

// A new file beside `path` that nobody else made: created exclusively, never through a link.
std::expected<std::pair<int, fs::path>, int> create_temporary(const fs::path &path,
                                                              std::string_view suffix = ".part") {
    // Shared by all calls and threads, so two writers of the same path in this process never try
    // the same temporary name.
    static std::atomic<std::uint64_t> counter{0};
    // A long final name would make the temporary name too long: its start is enough to tell it.
    std::string stem = path.filename().string().substr(0, 96);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // For "out/talk.mp4" in process 4242 with the counter at 7, this gives
        // "out/.talk.mp4.4242-7.part". Staying in the same folder lets the later rename replace
        // the name in one step.
        fs::path temporary =
            path.parent_path() / fmt::format(".{}.{}-{}{}", stem, ::getpid(), counter.fetch_add(1), suffix);
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0)
            return std::pair{fd, std::move(temporary)};
        // Only a taken name is worth another number; a missing folder or a denied permission would
        // fail the same way each time.
        if (errno != EEXIST)
            return std::unexpected(errno);
    }
    return std::unexpected(EEXIST);
}

// The path without a trailing separator ("out/" is "out"), so that paths compare by their parts.
fs::path without_trailing_separator(fs::path path) {
    // The second test keeps "/" as it is, since it has no file name but no parent to shorten to
    // either.
    if (!path.has_filename() && path.has_relative_path())
        path = path.parent_path();
    return path;
}

// Compares text only, without asking the file system. Against "/a/b", "/a/b/c" gives "c" and is
// inside, "/a/bc" gives "../bc" and is not, and the folder itself gives "." and counts as inside.
// An empty result means that no relative path exists, and counts as outside.
bool is_within(const fs::path &path, const fs::path &folder) {
    const fs::path relative =
        without_trailing_separator(path).lexically_relative(without_trailing_separator(folder));
    return !relative.empty() && *relative.begin() != "..";
}

std::uint64_t big_endian(const unsigned char *bytes, int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

} // namespace

std::optional<std::string> write_path_problem(const fs::path &path, const fs::path &root) {
    if (auto problem = file_name_problem(path))
        return problem;
    struct stat info {};
    // lstat describes the link itself where stat would follow it. A failed call is no problem
    // here, because a new file has nothing at its name yet.
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
        return "it is a symbolic link, which is not followed";
    if (root.empty())
        return std::nullopt;
    // Only a name inside the folder is checked: a name the user put elsewhere is the user's own choice.
    std::error_code error;
    const fs::path absolute_root = fs::absolute(root, error).lexically_normal();
    const fs::path absolute_path = fs::absolute(path, error);
    if (error || !is_within(absolute_path.lexically_normal().parent_path(), absolute_root))
        return std::nullopt;
    // Where the system puts the file: links and ".." resolved as the system resolves them.
    const fs::path real_root = fs::weakly_canonical(absolute_root, error);
    // The path goes in without being normalized first: dropping "link/.." as text would lose the
    // link, while the system enters the link before going up. The weak form also accepts folders
    // that do not exist yet.
    const fs::path real_folder =
        error ? fs::path() : fs::weakly_canonical(absolute_path.parent_path(), error);
    if (error)
        return error.message();
    // If "out/pics" links to "/tmp", then "out/pics/a.png" passes the text comparison above, but
    // its real folder is "/tmp" and it is refused here.
    if (!is_within(real_folder, real_root))
        return fmt::format("a folder of the name is a symbolic link that leads out of {}", root.string());
    return std::nullopt;
}

std::optional<std::string> file_name_problem(const fs::path &path) {
    if (path.native().find('\0') != std::string::npos)
        return "the file name contains a NUL character";
    return std::nullopt;
}

std::expected<std::string, std::string> read_file_capped(const fs::path &path, std::uint64_t limit) {
    if (auto problem = file_name_problem(path))
        return std::unexpected(std::move(*problem));
    // The shift divides by 1048576 and rounds down, so the default limit reads as 16 MB.
    const std::string too_large = fmt::format("it is larger than {} MB", limit >> 20);
    // Non-blocking, so that opening a pipe with no writer cannot hang before the type is checked.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return std::unexpected(system_text(errno));
    // Asking the open descriptor describes the very file that will be read, even if the name is
    // changed meanwhile.
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // Saved first, because close may overwrite errno.
        int error = errno;
        ::close(fd);
        return std::unexpected(system_text(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        // Opening a folder for reading succeeds, so the system's own text for it has to be
        // produced here.
        return std::unexpected(S_ISDIR(info.st_mode) ? system_text(EISDIR)
                                                     : std::string("it is not a regular file"));
    }
    if (static_cast<std::uint64_t>(info.st_size) > limit) {
        ::close(fd);
        return std::unexpected(too_large);
    }
    std::string text;
    char buffer[65536];
    // Ends when read returns 0. A file of exactly the limit is accepted; one byte more is refused.
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            int error = errno;
            ::close(fd);
            return std::unexpected(system_text(error));
        }
        if (got == 0)
            break;
        // A file may grow while it is read: the cap holds for what is read, not only the size seen.
        if (text.size() + static_cast<std::size_t>(got) > limit) {
            ::close(fd);
            return std::unexpected(too_large);
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

std::expected<void, std::string> write_file_whole(const fs::path &path, std::span<const std::uint8_t> bytes,
                                                  const fs::path &root) {
    if (auto problem = write_path_problem(path, root))
        return std::unexpected(std::move(*problem));
    auto temporary = create_temporary(path);
    if (!temporary)
        return std::unexpected(system_text(temporary.error()));
    // From here on the temporary file exists, so each failure is collected in one variable and
    // leads to the removal below instead of returning early.
    auto [fd, temporary_path] = std::move(*temporary);
    int error = write_all(fd, bytes);
    // Some file systems report a failed write only at close. An earlier error is kept, as it is
    // nearer the cause.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    // The rename replaces a link planted since the check instead of writing through it.
    if (error == 0 && ::rename(temporary_path.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary_path.c_str());
        return std::unexpected(system_text(error));
    }
    return {};
}

std::expected<void, std::string> write_file_whole(const fs::path &path, std::string_view text,
                                                  const fs::path &root) {
    return write_file_whole(
        path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t *>(text.data()), text.size()),
        root);
}

// Only the NUL check runs here; the link and root rules belong to write_path_problem, which a
// caller runs itself. The empty file stays after the close, which keeps its name taken until the
// program fills it.
std::expected<fs::path, std::string> make_file_beside(const fs::path &path, std::string_view suffix) {
    if (auto problem = file_name_problem(path))
        return std::unexpected(std::move(*problem));
    auto temporary = create_temporary(path, suffix);
    if (!temporary)
        return std::unexpected(system_text(temporary.error()));
    ::close(temporary->first);
    return std::move(temporary->second);
}

// Both names must be on the same file system for the rename to work. On failure the written file
// is removed, so the call cannot be repeated with it, and whatever was at the final name stays.
std::expected<void, std::string> keep_file_whole(const fs::path &written, const fs::path &path) {
    // The rename replaces a link at the name instead of writing through it.
    if (::rename(written.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(written.c_str());
        return std::unexpected(system_text(error));
    }
    return {};
}

std::optional<std::string> file_growth_refusal(const fs::path &path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    // A file that cannot be opened, or is not a regular one, gives no answer about growth, so the
    // result is none, as for a file that takes more.
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    static const std::vector<std::uint8_t> zeros(65536);
    int error = write_all(fd, zeros);
    // A file system may accept bytes into memory and find out about missing space only when they
    // go to the disk.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    // Runs even after a failed write, since part of the zeros may have been added. A file of 1000
    // bytes grows to 66536 and returns to 1000, so nothing else may be writing to it meanwhile.
    if (::ftruncate(fd, info.st_size) != 0 && error == 0)
        error = errno;
    ::close(fd);
    if (error == 0)
        return std::nullopt;
    return system_text(error);
}

std::optional<std::string> mp4_file_problem(const fs::path &path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return system_text(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return "it is not a regular file";
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    std::uint64_t at = 0;
    bool index = false;
    std::optional<std::string> problem;
    while (at < size && !problem) {
        unsigned char head[16] = {};
        const std::uint64_t left = size - at;
        // Sixteen bytes cover the longest header read here; near the end fewer are asked for, so
        // that a final box of 8 bytes is not taken for a short read.
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(left, sizeof head));
        if (left < 8 || ::pread(fd, head, want, static_cast<off_t>(at)) != static_cast<ssize_t>(want)) {
            problem = "the video is cut off";
            break;
        }
        // The size counts the header too: bytes 00 00 00 20 mean 32, and the next box starts 32
        // bytes further on.
        std::uint64_t box = big_endian(head, 4);
        std::uint64_t header = 8;
        // A size of 1 says that the real one follows the type as 8 bytes, which makes the header
        // 16 bytes long.
        if (box == 1) {
            if (left < 16) {
                problem = "the video is cut off";
                break;
            }
            box = big_endian(head + 8, 8);
            header = 16;
        } else if (box == 0) {
            box = left; // the last box runs to the end of the file
        }
        // A box smaller than its header could leave the position standing still, and one larger
        // than the rest would pass the end. Refusing both means that a walk without a problem ends
        // exactly at the file's size.
        if (box < header || box > left)
            problem = "the video is cut off";
        else if (std::memcmp(head + 4, "moov", 4) == 0)
            index = true;
        at += box;
    }
    ::close(fd);
    // A cut-off file keeps that reason, even when the index was not reached either.
    if (!problem && !index)
        problem = "the video has no index (moov)";
    return problem;
}

std::expected<std::vector<std::uint8_t>, std::string> encode_picture(PictureFormat format, std::uint32_t width,
                                                                     std::uint32_t height,
                                                                     std::span<const std::uint8_t> rgba) {
    constexpr std::uint32_t kIntMax = std::numeric_limits<int>::max();
    // The width limit keeps the row length, width * 4, within an int. A 1920 by 1080 picture needs
    // 8294400 bytes; a longer span is accepted and its excess ignored.
    if (width == 0 || height == 0 || width > kIntMax / 4 || height > kIntMax ||
        rgba.size() < std::size_t{width} * height * 4)
        return std::unexpected("the picture could not be encoded");
    std::vector<std::uint8_t> encoded;
    // The encoder may call this many times with pieces of the output, so each is added after the
    // last. It captures nothing, which lets it convert to the plain function pointer the library
    // takes, and the vector travels through the context.
    auto append = [](void *context, void *data, int size) {
        auto *out = static_cast<std::vector<std::uint8_t> *>(context);
        auto *from = static_cast<const std::uint8_t *>(data);
        out->insert(out->end(), from, from + size);
    };
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    int ok = 0;
    switch (format) {
    case PictureFormat::Png: {
        // Pictures of the window are mostly flat colour: rows left unfiltered come out smaller, in half
        // the time of trying every filter on every row. Set once, before any thread encodes.
        static const bool png_settings = [] {
            stbi_write_png_compression_level = 5;
            stbi_write_force_png_filter = 0;
            return true;
        }();
        (void)png_settings;
        ok = stbi_write_png_to_func(append, &encoded, w, h, 4, rgba.data(), w * 4);
        break;
    }
    case PictureFormat::Jpg:
        // The last argument is the quality, out of 100. This format has no alpha, so the fourth
        // byte of each pixel is ignored.
        ok = stbi_write_jpg_to_func(append, &encoded, w, h, 4, rgba.data(), 90);
        break;
    case PictureFormat::Bmp:
        ok = stbi_write_bmp_to_func(append, &encoded, w, h, 4, rgba.data());
        break;
    case PictureFormat::Tga:
        ok = stbi_write_tga_to_func(append, &encoded, w, h, 4, rgba.data());
        break;
    }
    if (ok == 0 || encoded.empty())
        return std::unexpected("the picture could not be encoded");
    return encoded;
}

// Reaches write_file_whole and file_growth_refusal, which both write through write_all. The
// setting holds for the whole process until it is put back.
void fail_file_writes_for_tests(int error) {
    injected_write_error.store(error, std::memory_order_relaxed);
}

} // namespace kolvane
