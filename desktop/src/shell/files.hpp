// Whole-file reads with a size cap and whole-or-nothing writes, shared by every reader and writer of files.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kolvane {

// Script, course, settings and pronunciation files are far smaller; a device or a runaway file is not read.
inline constexpr std::uint64_t kReadFileLimit = 16u << 20;

// The reason a name cannot be used for a file: a NUL inside it (the system would cut the name there).
std::optional<std::string> file_name_problem(const std::filesystem::path &path);

// The whole regular file, at most `limit` bytes; otherwise the reason alone (the system's text, "Is a
// directory", "it is not a regular file", "it is larger than 16 MB"), without the file's name.
std::expected<std::string, std::string> read_file_capped(const std::filesystem::path &path,
                                                         std::uint64_t limit = kReadFileLimit);

// Why nothing may be written at `path`, checked before anything is: a NUL in the name, a symbolic link at the
// name, or, for a name inside the folder `root`, a symbolic link among its folders that leads out of `root`
// (an empty root checks the name alone). The reason alone, without the file's name.
std::optional<std::string> write_path_problem(const std::filesystem::path &path,
                                              const std::filesystem::path &root = {});

// Writes `bytes` to a new file in the same folder and renames it over `path` once written, flushed and
// closed, so the name holds either the old file or the whole new one. A name that `write_path_problem`
// refuses is not written. The error is the reason alone (the system's text), without the file's name.
std::expected<void, std::string> write_file_whole(const std::filesystem::path &path,
                                                  std::span<const std::uint8_t> bytes,
                                                  const std::filesystem::path &root = {});
std::expected<void, std::string> write_file_whole(const std::filesystem::path &path, std::string_view text,
                                                  const std::filesystem::path &root = {});

// A new empty file beside `path`, made by us (created exclusively, never through a link), for a program
// that writes a file by name; its name ends in `suffix`, which tells the program the format. Renamed over
// `path` with `keep_file_whole` once the program has written it whole, else removed.
std::expected<std::filesystem::path, std::string> make_file_beside(const std::filesystem::path &path,
                                                                   std::string_view suffix);
std::expected<void, std::string> keep_file_whole(const std::filesystem::path &written,
                                                 const std::filesystem::path &path);

// Why a program could not finish the file it wrote: what the system answers when more is added to it (a
// full disk, a size limit), or none when the file takes more. The bytes added are taken off again.
std::optional<std::string> file_growth_refusal(const std::filesystem::path &path);

// Why an MP4 file is not whole: its top-level boxes do not fill the file exactly, or it has no index
// ("moov"), as when ffmpeg ran out of room. None for a whole one.
std::optional<std::string> mp4_file_problem(const std::filesystem::path &path);

// The picture formats a file may be written in.
enum class PictureFormat { Png, Jpg, Bmp, Tga };

// An RGBA picture (rows of width * 4 bytes) encoded in memory; the encoder's failure as text.
std::expected<std::vector<std::uint8_t>, std::string> encode_picture(PictureFormat format, std::uint32_t width,
                                                                     std::uint32_t height,
                                                                     std::span<const std::uint8_t> rgba);

// Tests: every write after this call fails with `error` (an errno value) once part of the bytes is written,
// as on a full disk; 0 puts writes back.
void fail_file_writes_for_tests(int error);

} // namespace kolvane
