// The narrate step: speech through an outside program, kept in a cache by command line and text.
#include "recording/narrate_step.hpp"

#include "recording/compose.hpp"
#include "recording/stop.hpp"
#include "recording/text.hpp"
#include "recording/title_caption.hpp"
#include "shell/files.hpp"
#include "shell/process.hpp"

#include <quvo/unicode.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kolvane {

namespace fs = std::filesystem;

namespace {

// The starting value of the 64-bit FNV-1a hash. It goes into each cache file's name, so changing
// it leaves earlier clips unfound and speaks their texts again.
constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ull;
// A sample counts as sound above this distance from zero, on the 16-bit scale that ends at 32767.
// A sample of exactly 180 is still silence.
constexpr int kLoudSample = 180;

std::string system_error_text(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// Little-endian, as WAV stores numbers: the bytes 34 12 give 0x1234. The caller must have checked
// that at + 1 is inside the span.
std::uint16_t u16_at(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Each byte is widened before its shift, because a plain byte becomes a signed int and a top byte
// of 0x80 or more would reach the sign bit. The caller checks that four bytes are there.
std::uint32_t u32_at(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// Compares without a bounds check of its own, so callers make sure the whole tag lies inside the
// bytes first.
bool tag_at(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view tag) {
    return std::equal(tag.begin(), tag.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

std::expected<std::vector<std::uint8_t>, std::string> read_bytes(const fs::path &path) {
    // A clip is at most two minutes of speech; the cap only keeps a device or a runaway file out.
    constexpr std::uint64_t kClipLimit = std::uint64_t{1} << 30;
    auto text = read_file_capped(path, kClipLimit);
    if (!text)
        return std::unexpected(fmt::format("could not read {}: {}", path.string(), text.error()));
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

// An existing folder is accepted only when it is a real folder of this user: in a shared temporary folder
// anyone could have made the name first.
std::expected<void, std::string> check_own_folder(const fs::path &folder) {
    // lstat looks at the name itself, so a link to a folder is refused here even when its target
    // belongs to this user.
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0)
        return std::unexpected(
            fmt::format("could not make {}: {}", folder.string(), system_error_text(errno)));
    if (!S_ISDIR(info.st_mode))
        return std::unexpected(fmt::format("could not make {}: it is not a folder", folder.string()));
    if (info.st_uid != ::geteuid())
        return std::unexpected(fmt::format("could not make {}: another user owns it", folder.string()));
    return {};
}

std::expected<fs::path, std::string> make_cache_folder(const NarrationSettings &settings) {
    if (!settings.cache)
        return default_speech_cache();
    std::error_code error;
    // A folder that is already there is no error for create_directories; missing parents are made
    // along the way.
    fs::create_directories(*settings.cache, error);
    if (error)
        return std::unexpected(
            fmt::format("could not make {}: {}", settings.cache->string(), error.message()));
    return *settings.cache;
}

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement that itself contains `from` is
    // not replaced again and the loop ends.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A part file of our own: a unique name made with O_EXCL, so a second writer or a planted link is never
// written through.
std::expected<fs::path, std::string> make_part_file(const fs::path &folder, std::string_view name) {
    std::string pattern = (folder / fmt::format("{}.XXXXXX.part.wav", name)).string();
    // The 9 is the length of ".part.wav", which mkstemps leaves alone while it fills in the six X
    // before it. If the ending changes, this number and the pattern in remove_stale_speech_parts
    // must change with it.
    int fd = ::mkstemps(pattern.data(), 9);
    if (fd < 0)
        return std::unexpected(write_failed_message(pattern, system_error_text(errno)));
    ::close(fd);
    // mkstemps wrote the chosen characters into `pattern`, so this is the real name. Only the name
    // is kept: the speech program opens the file itself.
    return fs::path(pattern);
}

// The data chunk promises more bytes than the file holds: the writer was stopped before the end. The
// sizes a writer puts while it does not know the length yet (0, all ones) promise nothing.
bool wav_data_cut(std::span<const std::uint8_t> bytes) {
    bool cut = false; // a later data chunk replaces an earlier one, as in reading
    // Starts behind the 12-byte RIFF header and needs 8 bytes for each chunk header. The 64-bit
    // offset keeps a size near 4 GiB from wrapping around and sending the walk backwards.
    for (std::uint64_t offset = 12; offset + 8 <= bytes.size();) {
        std::uint32_t size = u32_at(bytes, offset + 4);
        std::uint64_t body = offset + 8;
        if (tag_at(bytes, offset, "data"))
            cut = size != 0 && size != 0xffffffffu && body + size > bytes.size();
        // Chunks start at even offsets, so an odd size has one pad byte behind it: a body of 5
        // bytes takes up 6.
        offset = body + size + (size & 1);
    }
    return cut;
}

// A file whose size cannot be read counts as empty, which run_speech treats as a failed program.
std::uintmax_t file_size_or_zero(const fs::path &path) {
    std::error_code error;
    std::uintmax_t size = fs::file_size(path, error);
    return error ? 0 : size;
}

// Runs the speech program into the part file and renames it to `wav`.
std::expected<void, std::string> run_speech(const std::vector<std::string> &command, std::string_view spoken,
                                            const fs::path &folder, std::string_view name,
                                            const fs::path &wav) {
    // The part file lies in the cache folder itself, so the rename at the end stays within one
    // file system and `wav` appears whole or not at all.
    auto part = make_part_file(folder, name);
    if (!part)
        return std::unexpected(part.error());
    // Each failure after this point goes through here, so that no part file stays behind. The
    // removal's own error is dropped in favour of the message that explains the failure.
    auto fail = [&](std::string message) -> std::expected<void, std::string> {
        std::error_code ignored;
        fs::remove(*part, ignored);
        return std::unexpected(std::move(message));
    };

    // The program's name is taken as it is; {wav} is filled in only in the arguments, at each
    // place it occurs. The speech program therefore writes to the part file and never to the cache
    // name.
    std::vector<std::string> argv{command.front()};
    for (std::size_t i = 1; i < command.size(); ++i)
        argv.push_back(replace_all(command[i], "{wav}", part->string()));
    ProcessOptions options;
    options.input = InputMode::Pipe;
    options.output = OutputMode::Discard;
    options.error = OutputMode::Pipe;
    options.time_limit = kSpeechTimeLimit;
    auto child = ChildProcess::spawn(argv, options);
    if (!child) {
        // The process helper names the program itself; the message wants the system's reason alone.
        std::string reason = child.error();
        std::string prefix = "cannot start " + argv.front() + ": ";
        if (reason.starts_with(prefix))
            reason.erase(0, prefix.size());
        return fail(fmt::format("could not start the text-to-speech program {}: {}", argv.front(), reason));
    }
    auto timed_out = [&] {
        return fmt::format("{} did not finish within {} s", argv.front(), kSpeechTimeLimit.count());
    };
    // The text goes in as one line ended by a newline.
    std::string input = std::string(spoken) + "\n";
    switch (child->write_input(input)) {
    case WriteStatus::Ok:
        break;
    case WriteStatus::TimedOut:
        return fail(timed_out());
    case WriteStatus::Closed:
        return fail(
            fmt::format("the text-to-speech program did not take the text: {}", system_error_text(EPIPE)));
    case WriteStatus::Failed:
        return fail(
            fmt::format("the text-to-speech program did not take the text: {}", system_error_text(EIO)));
    }
    // The time limit is tested before the exit status, since a program killed for being late would
    // otherwise be reported as one that failed.
    ProcessResult result = child->wait();
    if (result.timed_out)
        return fail(timed_out());
    // The part file exists from the start, so an empty one means the program wrote nothing.
    if (result.exit_code != 0 || file_size_or_zero(*part) == 0)
        return fail(fmt::format("the text-to-speech program failed ({}): {}", exit_status_text(result),
                                first_error_line(result.error)));
    // A full disk or a size limit cuts the clip while the program may still end well; a cut clip in the
    // cache would be spoken cut in every later run.
    if (auto refused = file_growth_refusal(*part))
        return fail(write_failed_message(wav, *refused));
    // If the part file cannot be read here the check is passed over; speak_text reads the renamed
    // file next and reports the read error.
    if (auto bytes = read_bytes(*part); bytes && wav_data_cut(*bytes))
        return fail(write_failed_message(wav, "the clip is cut off"));
    std::error_code error;
    fs::rename(*part, wav, error);
    if (error)
        return fail(keep_error(wav, error.message()));
    return {};
}

// Stops at the first frame that fails and hands its error on; the frames captured before it stay
// in the recording. A count of 0 does nothing.
std::expected<void, std::string> capture_frames(Recorder &recorder, std::uint64_t count) {
    for (std::uint64_t i = 0; i < count; ++i)
        if (auto done = capture_frame(recorder); !done)
            return done;
    return {};
}

// The comparison comes first because the numbers are unsigned: a frame already in the past would
// wrap to a huge count instead of 0.
std::uint64_t frames_until(std::uint64_t frame, std::uint64_t now) {
    return frame > now ? frame - now : 0;
}

} // namespace

std::string text_to_speech_error(std::string_view error) {
    return fmt::format("text-to-speech: {}", error);
}

std::string keep_error(const fs::path &path, std::string_view error) {
    return fmt::format("could not keep {}: {}", path.string(), error);
}

std::string no_speech_program_text() {
    return "no text-to-speech program";
}

std::string exit_status_text(const ProcessResult &result) {
    if (result.exit_code)
        return fmt::format("exit status: {}", *result.exit_code);
    return fmt::format("signal: {}", result.signal);
}

std::string first_error_line(std::string_view error) {
    // Invalid bytes are replaced before the trim and the cut, so the line can go into a message or
    // JSON as valid UTF-8.
    std::string text = quvo::unicode::replace_invalid_utf8(error);
    std::string_view trimmed = trim_white_space(text);
    std::string_view line = trimmed.substr(0, trimmed.find('\n'));
    // A line that ended in CR LF still has its CR after the cut at LF.
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    // `line` points into the local `text`, so it has to be copied before returning.
    return std::string(line);
}

// The hash takes in the command as configured, with {wav} still unfilled; the random part name
// would otherwise give a new cache name on each run. Changing a voice, an option or a
// pronunciation that occurs in the text gives another name, so an old clip is not reused for it.
std::string speech_cache_name(const std::vector<std::string> &command, std::string_view spoken) {
    std::uint64_t hash = kFnvOffset;
    auto add = [&](std::string_view bytes) {
        for (char c : bytes) {
            // The cast matters where char is signed: a byte such as 0xC3 would become negative and
            // flip the upper bits of the hash as well, giving other names than on a platform with
            // unsigned char.
            hash ^= static_cast<std::uint8_t>(c);
            hash *= kFnvPrime;
        }
    };
    for (std::size_t i = 0; i < command.size(); ++i) {
        // The separator keeps word boundaries in the hash: without it the commands "a", "bc" and
        // "ab", "c" would feed in the same bytes and share a clip.
        if (i > 0)
            add("\x01");
        add(command[i]);
    }
    add("\x01");
    add(spoken);
    // Padded to 16 hex digits, so names have one length even when the hash begins with zeros.
    return fmt::format("{:016x}", hash);
}

void remove_stale_speech_parts(const fs::path &folder, fs::file_time_type now) {
    constexpr std::string_view kPartEnd = ".part.wav";
    std::error_code error;
    // The error_code forms do not throw. A folder that cannot be listed simply ends the sweep,
    // since a leftover part file does not stop the speaking.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Only our own pattern: a cache name, a dot, six random characters, then the end.
        if (!name.ends_with(kPartEnd) || name.size() < kPartEnd.size() + 7 ||
            name[name.size() - kPartEnd.size() - 7] != '.')
            continue;
        std::error_code status_error;
        if (!it->is_regular_file(status_error) || it->is_symlink(status_error))
            continue;
        fs::file_time_type changed = it->last_write_time(status_error);
        // Twice the limit is 240 s. A running program is stopped after 120 s, so a part file
        // unchanged for longer than that pair of limits belongs to no live run.
        if (!status_error && changed < now - 2 * kSpeechTimeLimit)
            fs::remove(it->path(), status_error);
    }
}

std::expected<fs::path, std::string> default_speech_cache() {
    fs::path folder;
    const char *xdg = std::getenv("XDG_CACHE_HOME");
    const char *home = std::getenv("HOME");
    // Only absolute values are taken; an empty or relative variable falls through to the next
    // choice instead of placing the cache under the working directory.
    if (xdg && *xdg == '/')
        folder = fs::path(xdg) / "kolvane" / "tts";
    else if (home && *home == '/')
        folder = fs::path(home) / ".cache" / "kolvane" / "tts";
    else
        folder = fs::temp_directory_path() / fmt::format("kolvane-tts-{}", ::geteuid());
    std::error_code error;
    // Only the parents are made here. The last folder is left to mkdir below, which sets its mode
    // to 0700 at the moment it appears.
    fs::create_directories(folder.parent_path(), error);
    if (error)
        return std::unexpected(fmt::format("could not make {}: {}", folder.string(), error.message()));
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return std::unexpected(
            fmt::format("could not make {}: {}", folder.string(), system_error_text(errno)));
    // Runs also when the folder was just made. After EEXIST it is the only thing that tells this
    // user's folder from a file, a link or another user's folder.
    if (auto own = check_own_folder(folder); !own)
        return std::unexpected(own.error());
    return folder;
}

std::vector<std::int16_t> read_pcm16_samples(std::span<const std::uint8_t> data, std::uint16_t channels) {
    std::vector<std::int16_t> samples;
    // Zero channels would make the frame size 0 and the division below fail.
    if (channels == 0)
        return samples;
    std::size_t frame_bytes = std::size_t{channels} * 2;
    // Rounds down, so trailing bytes that do not fill a whole frame are dropped: 11 bytes of
    // stereo give two frames of 4 bytes.
    std::size_t frames = data.size() / frame_bytes;
    samples.reserve(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        // 32 bits are enough even for 65535 channels at -32768, a sum of -2147450880. Stereo
        // samples 3 and -6 add up to -3 and give -1.
        std::int32_t sum = 0;
        for (std::size_t c = 0; c < channels; ++c)
            sum += static_cast<std::int16_t>(u16_at(data, f * frame_bytes + c * 2));
        samples.push_back(static_cast<std::int16_t>(sum / static_cast<std::int32_t>(channels)));
    }
    return samples;
}

std::expected<WavClip, std::string> read_wav(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || !tag_at(bytes, 0, "RIFF") || !tag_at(bytes, 8, "WAVE"))
        return std::unexpected("not a WAV file");
    // 20 bytes are the 12-byte header and one chunk header; a shorter file cannot hold any chunk.
    if (bytes.size() < 20)
        return std::unexpected("no fmt chunk");
    struct Format {
        std::uint16_t tag, channels, bits;
        std::uint32_t rate;
    };
    std::optional<Format> format;
    std::optional<std::span<const std::uint8_t>> data;
    std::uint64_t offset = 12;
    // Walks the chunks in whatever order they come and skips unknown ones by their size. When a
    // kind occurs twice, the later one replaces the earlier.
    while (offset + 8 <= bytes.size()) {
        std::uint32_t size = u32_at(bytes, offset + 4);
        std::uint64_t body = offset + 8;
        if (tag_at(bytes, offset, "fmt ")) {
            // The fields read below reach up to byte 16 of the chunk body, and the loop condition
            // has only vouched for the 8 header bytes.
            if (body + 16 > bytes.size())
                return std::unexpected("bad fmt");
            format = Format{u16_at(bytes, body), u16_at(bytes, body + 2), u16_at(bytes, body + 14),
                            u32_at(bytes, body + 4)};
        } else if (tag_at(bytes, offset, "data")) {
            // A size that runs past the end gives the samples that are there. This also reads
            // clips whose writer left all ones as the size; `body` is never beyond the end, so the
            // length cannot go negative.
            std::uint64_t end = std::min<std::uint64_t>(body + size, bytes.size());
            data = bytes.subspan(body, end - body);
        }
        offset = body + size + (size & 1);
    }
    if (!format)
        return std::unexpected("no fmt chunk");
    if (!data)
        return std::unexpected("no data chunk");
    // Checked after the walk, so a file without a data chunk is reported as that before its format
    // is judged.
    if ((format->tag != 1 && format->tag != 65534) || format->channels < 1 || format->bits != 16)
        return std::unexpected(
            fmt::format("only 16-bit PCM is read (format {}, {} bits)", format->tag, format->bits));
    return WavClip{read_pcm16_samples(*data, format->channels), format->rate};
}

std::vector<std::int16_t> trim_silence(const std::vector<std::int16_t> &samples, std::uint32_t rate) {
    auto loud = [](std::int16_t s) { return std::abs(static_cast<int>(s)) > kLoudSample; };
    // 50 ms as samples: a rate of 22050 gives 1102.
    std::size_t lead = rate / 20;
    auto first = std::find_if(samples.begin(), samples.end(), loud);
    if (first == samples.end())
        return samples;
    auto last = std::find_if(samples.rbegin(), samples.rend(), loud);
    std::size_t first_index = static_cast<std::size_t>(first - samples.begin());
    std::size_t last_index = samples.size() - 1 - static_cast<std::size_t>(last - samples.rbegin());
    // At a rate of 1000 the lead is 50. With 1000 samples, the first sound at 100 and the last at
    // 980, the result runs from 50 up to 1000, because 981 + 50 passes the end. The test before
    // the subtraction keeps an unsigned start from wrapping.
    std::size_t start = first_index > lead ? first_index - lead : 0;
    std::size_t end = std::min(last_index + 1 + lead, samples.size());
    return {samples.begin() + static_cast<std::ptrdiff_t>(start),
            samples.begin() + static_cast<std::ptrdiff_t>(end)};
}

std::expected<WavClip, std::string> speak_text(const NarrationSettings &settings, std::string_view spoken) {
    if (!settings.command || settings.command->empty())
        return std::unexpected(settings.problem.value_or(no_speech_program_text()));
    auto folder = make_cache_folder(settings);
    if (!folder)
        return std::unexpected(folder.error());
    // Swept before the lookup on each call, so part files of killed runs do not pile up in the
    // cache.
    remove_stale_speech_parts(*folder, fs::file_time_type::clock::now());
    std::string name = speech_cache_name(*settings.command, spoken);
    fs::path wav = *folder / (name + ".wav");
    std::error_code error;
    // An error during the test counts as not cached, and the text is spoken.
    bool cached = fs::exists(wav, error);
    // Runs at most twice: a second pass happens only after a cached file could not be parsed, and
    // it sets `cached` to false, so a fresh clip that cannot be parsed is returned as an error
    // instead of looping.
    while (true) {
        if (!cached)
            if (auto made = run_speech(*settings.command, spoken, *folder, name, wav); !made)
                return std::unexpected(made.error());
        // A file that cannot be read at all is an error straight away; only one that reads but
        // does not parse is removed and spoken again.
        auto bytes = read_bytes(wav);
        if (!bytes)
            return std::unexpected(bytes.error());
        auto clip = read_wav(*bytes);
        if (clip)
            return clip;
        if (!cached)
            return std::unexpected(fmt::format("{}: {}", wav.string(), clip.error()));
        // A damaged cache file would fail this text for ever: it is spoken once more.
        fs::remove(wav, error);
        cached = false;
    }
}

std::expected<quvo::Json, std::string> narrate_step(Recorder *recorder, const NarrationSettings &settings,
                                                    bool &silence_announced, std::string_view text,
                                                    std::optional<std::string_view> caption, bool block) {
    // Stays empty when no speech program is set, which makes the step silent but successful. A
    // program that is set and fails ends the step with an error.
    std::optional<WavClip> clip;
    if (settings.command) {
        auto spoken = speak_text(settings, apply_pronunciations(settings.pronunciations, text));
        if (!spoken)
            return std::unexpected(spoken.error());
        clip = WavClip{trim_silence(spoken->samples, spoken->rate), spoken->rate};
    }
    // Tested only after speaking, so the clip is already in the cache and a speech error is
    // reported even when nothing is recorded.
    if (!recorder)
        return std::unexpected("nothing is being recorded");

    // An earlier step that did not block may still be talking or showing its caption. With the
    // clock at 120, its narration ending at 150 and its caption at 160, 40 frames are captured
    // first, so that the two do not overlap.
    std::uint64_t catch_up = frames_until(recorder->narration_end_frame, recorder->video_clock);
    if (recorder->caption)
        catch_up = std::max(catch_up, frames_until(recorder->caption->end, recorder->video_clock));
    if (auto done = capture_frames(*recorder, catch_up); !done)
        return std::unexpected(done.error());

    float length = 0;
    if (clip) {
        // The length is that of the trimmed clip, and the rate is raised to at least 1 so that a
        // header with rate 0 cannot divide by zero.
        length = static_cast<float>(clip->samples.size()) /
                 static_cast<float>(std::max<std::uint32_t>(clip->rate, 1));
    } else {
        recorder->unspoken += 1;
        // Without a clip the time is estimated from the words: 10 words get 4 s, and a single word
        // gets the minimum of 0.8 s rather than 0.4 s.
        length = std::max(static_cast<float>(split_white_space(text).size()) / 2.5f, 0.8f);
    }
    // Read after the catch-up frames, since the narration, its subtitle and its clip all start at
    // this frame.
    const std::uint64_t start = recorder->video_clock;
    const float pad = recorder->narration.pad;
    const float total = length + pad;
    // At least one frame long, so the end always lies after the start even for an empty clip with
    // no pause.
    recorder->narration_end_frame =
        start + std::max<std::uint64_t>(frames_for_seconds(recorder->fps, std::max(total, 0.0f)), 1);
    // The subtitle keeps at most 0.3 s of the pause: a 2 s clip with a pause of 0.5 s holds the
    // narration for 2.5 s but its text for 2.3 s.
    const std::uint64_t entry_end =
        start + std::max<std::uint64_t>(
                    frames_for_seconds(recorder->fps, std::max(length + std::min(pad, 0.3f), 0.0f)), 1);
    // Stores the text as written, not the pronounced form that went to the speech program.
    recorder->narration_texts.push_back({start, entry_end, std::string(trim_white_space(text))});
    if (clip)
        recorder->spoken_clips.push_back({start, std::move(clip->samples), clip->rate});

    // A caption of white space alone counts as none. A real one is shown for the narration and its
    // pause together.
    if (caption && !trim_white_space(*caption).empty())
        if (auto shown = draw_caption_bar(*recorder, *caption, total); !shown)
            return std::unexpected(shown.error());
    // Without `block` the step returns with the narration still running, so later steps are
    // recorded under the voice; the next narrate step does the waiting.
    if (block)
        if (auto done =
                capture_frames(*recorder, frames_until(recorder->narration_end_frame, recorder->video_clock));
            !done)
            return std::unexpected(done.error());

    quvo::Json result = quvo::Json::object();
    // Rounded to whole milliseconds in double, so the result shows 2.346 and not a long float
    // tail.
    result.set("seconds", float_json(std::round(static_cast<double>(total) * 1000) / 1000));
    result.set("spoken", quvo::Json::boolean(clip.has_value()));
    if (!clip) {
        std::string reason = settings.problem.value_or(no_speech_program_text());
        result.set("note", quvo::Json::string(fmt::format(
                               "{}: the video stays silent here; the text goes into the subtitles and the "
                               "narration script",
                               reason)));
        // The flag belongs to the caller and outlives this call: the line on standard error comes
        // once, while each silent step still gets its own "note".
        if (!silence_announced) {
            silence_announced = true;
            std::string line = fmt::format(
                "narration: {}; the video is made silent, with subtitles and a narration script\n", reason);
            std::fputs(line.c_str(), stderr);
            std::fflush(stderr);
        }
    }
    return result;
}

} // namespace kolvane
