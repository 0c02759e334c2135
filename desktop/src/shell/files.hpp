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

// Writes `bytes` to a new file in the same folder and renames it over `path` once written, flushed and closed,
// so the name holds either the old file or the whole new one. A symbolic link at `path` is refused, not
// followed. The error is the reason alone (the system's text), without the file's name.
std::expected<void, std::string> write_file_whole(const std::filesystem::path &path,
                                                  std::span<const std::uint8_t> bytes);
std::expected<void, std::string> write_file_whole(const std::filesystem::path &path, std::string_view text);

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
