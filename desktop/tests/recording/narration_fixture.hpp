// WAV files and stand-in programs for the narration tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolvane::testing {

// The defaults describe mono 16-bit PCM at 22050 Hz, which gives a block of 2 bytes and a byte
// rate of 44100 in the header.
struct WavFormat {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
};

// Low byte first: 0x1234 in 2 bytes comes out as 34 12. Bits above the requested width are dropped
// silently, and `bytes` must stay at 8 or below because a wider shift of a 64-bit value is
// undefined.
inline void put_le(std::string &out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// A WAV file with the given fmt and data bodies; `declared` overrides the data chunk's size field.
inline std::string wav_file(const WavFormat &format, std::string_view data,
                            std::optional<std::uint32_t> declared = std::nullopt) {
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36. It follows the real body even when `declared` differs.
    put_le(out, 36 + data.size(), 4);
    out += "WAVEfmt ";
    put_le(out, 16, 4);
    put_le(out, format.tag, 2);
    put_le(out, format.channels, 2);
    put_le(out, format.rate, 4);
    put_le(out, std::uint64_t{format.rate} * format.channels * format.bits / 8, 4);
    put_le(out, format.channels * format.bits / 8, 2);
    put_le(out, format.bits, 2);
    out += "data";
    put_le(out, declared.value_or(static_cast<std::uint32_t>(data.size())), 4);
    out += data;
    return out;
}

inline std::string pcm16(const std::vector<std::int16_t> &samples) {
    std::string out;
    // Negative samples go through their two's complement form: -2 becomes 0xfffe, stored as FE FF.
    for (std::int16_t s : samples)
        put_le(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

// Mono 16-bit samples: `count` samples of `value` between silence.
inline std::vector<std::int16_t> burst(std::size_t before, std::size_t count, std::size_t after,
                                       std::int16_t value = 3000) {
    std::vector<std::int16_t> samples(before, 0);
    samples.insert(samples.end(), count, value);
    samples.insert(samples.end(), after, 0);
    return samples;
}

inline void write_file(const std::filesystem::path &path, std::string_view bytes, bool executable = false) {
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the mode changes or a test runs the program.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    if (executable)
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

inline std::vector<std::uint8_t> bytes_of(std::string_view text) {
    return {text.begin(), text.end()};
}

} // namespace kolvane::testing
