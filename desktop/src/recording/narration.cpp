/*
 * Turns a script's narration object and the environment into one settings value, and rewrites text
 * into its spoken form before it reaches the speech program. parse_narration passes the same
 * settings through one reader after another and stops at the first error; where both exist, a
 * script value wins over its environment variable. A number out of range or a malformed
 * pronunciation list is an error, whereas a missing program or voice only leaves the command unset
 * with a reason beside it, so the recording can go on silently. parse_pronunciations sorts its
 * list longest first, and apply_pronunciations depends on that order.
 */
#include "recording/narration.hpp"

#include "automation/words.hpp"
#include "shell/files.hpp"

#include <quvo/unicode.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <system_error>
#include <unistd.h>

namespace kolvane {

namespace {

using quvo::Json;
namespace fs = std::filesystem;

// A variable that is set but empty comes back as an empty text, not as missing, and so still takes
// the place of the fallback.
std::optional<std::string> env_text(const char *name) {
    const char *value = std::getenv(name);
    if (!value)
        return std::nullopt;
    return std::string(value);
}

std::optional<double> finite_number(const Json &value) {
    if (!value.is_number())
        return std::nullopt;
    return read_finite_f64(value.number_text());
}

// Looks at the entry itself without following a link. A status that cannot be read counts as not
// there.
bool entry_exists(const fs::path &path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

std::expected<std::string, std::string> read_file(const fs::path &path) {
    auto text = read_file_capped(path);
    if (!text)
        return std::unexpected(fmt::format("could not read {}: {}", path.string(), text.error()));
    return text;
}

std::expected<void, std::string> read_pad(const Json &object, NarrationSettings &settings) {
    const Json *pad = object.find("pad");
    if (!pad)
        return {};
    auto seconds = finite_number(*pad);
    // Both ends are allowed. The range is tested on the double, before narrowing to float. A
    // missing "pad" leaves the settings' default as it is.
    if (!seconds || *seconds < 0 || *seconds > 5)
        return std::unexpected("\"pad\" is 0 to 5 seconds");
    settings.pad = narrow_to_f32(*seconds);
    return {};
}

std::expected<void, std::string> read_loudness(const Json &object, NarrationSettings &settings) {
    const Json *loudness = object.find("loudness");
    if (!loudness)
        return {};
    // Null and false both clear the value, while a missing member keeps the default. True is not a
    // number and so ends in the error below.
    if (loudness->is_null() || (loudness->is_bool() && !loudness->as_bool())) {
        settings.loudness.reset();
        return {};
    }
    auto lufs = finite_number(*loudness);
    if (!lufs || *lufs < -40 || *lufs > -5)
        return std::unexpected("\"loudness\" is -40 to -5 LUFS, or false");
    settings.loudness = narrow_to_f32(*lufs);
    return {};
}

std::expected<void, std::string> read_pronunciation_member(const Json &object, const fs::path &base,
                                                           NarrationSettings &settings) {
    // A file name wins, and an inline "pronunciation" list beside it is then not read. When
    // "pronunciations" is not a string, the inline list gets its turn.
    if (const Json *file = object.find("pronunciations"); file && file->is_string()) {
        fs::path path = resolve_path(base, file->as_string());
        auto text = read_file(path);
        if (!text)
            return std::unexpected(text.error());
        auto json = quvo::json_parse(*text);
        if (!json)
            return std::unexpected(fmt::format("{}: {}", path.string(), json.error().text()));
        auto list = parse_pronunciations(*json);
        if (!list)
            return std::unexpected(list.error());
        settings.pronunciations = std::move(*list);
    } else if (const Json *inline_list = object.find("pronunciation")) {
        auto list = parse_pronunciations(*inline_list);
        if (!list)
            return std::unexpected(list.error());
        settings.pronunciations = std::move(*list);
    }
    return {};
}

// The text after a Piper option: shortest round trip, never an exponent, no fraction when whole.
std::vector<std::string> piper_options(const Json &object) {
    // The table fixes the order of the options, whatever order the script writes them in, so
    // reordering the script does not change the command or the cache name made from it. A script
    // with "speaker" 3 and "length_scale" 1.1 gives --length_scale 1.1 --speaker 3.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> options{{
        {"length_scale", "--length_scale"},
        {"noise_scale", "--noise_scale"},
        {"noise_w", "--noise_w"},
        {"speaker", "--speaker"},
        {"sentence_silence", "--sentence_silence"},
    }};
    std::vector<std::string> words;
    for (auto [member, option] : options) {
        const Json *value = object.find(member);
        // A member that is missing or not a finite number is left out, and the program uses its
        // own default.
        auto x = value ? finite_number(*value) : std::nullopt;
        if (!x)
            continue;
        words.emplace_back(option);
        words.push_back(format_f64(*x));
    }
    return words;
}

// Clears the command along with setting the reason, because narrate_step goes silent on an unset
// command and puts `problem` into its note.
void set_problem(NarrationSettings &settings, std::string problem) {
    settings.command.reset();
    settings.problem = std::move(problem);
}

std::expected<void, std::string> read_command(const Json &object, const fs::path &base,
                                              NarrationSettings &settings) {
    // A "command" list wins over Piper and the environment. Elements that are not strings are
    // dropped, and a list with none left is an error rather than a silent run.
    if (const Json *command = object.find("command"); command && command->is_array()) {
        std::vector<std::string> words;
        for (const Json &element : command->as_array())
            if (element.is_string())
                words.push_back(element.as_string());
        if (words.empty())
            return std::unexpected(
                "\"command\" is a list: the program and its arguments, with {wav} for the file");
        // Must come before the move below, since the fallback name is read from the first word.
        settings.voice_name = voice_name_from_json(object).value_or(words.front());
        settings.command = std::move(words);
        return {};
    }

    std::optional<fs::path> program;
    // A path from the script is resolved against `base`; one from the environment is taken as
    // written, so a relative one counts from the working directory.
    if (const Json *piper = object.find("piper"); piper && piper->is_string())
        program = resolve_path(base, piper->as_string());
    else if (auto env = env_text("KOLVANE_PIPER"))
        program = fs::path(*env);
    std::optional<fs::path> voice;
    if (const Json *member = object.find("voice"); member && member->is_string())
        voice = resolve_path(base, member->as_string());
    else if (auto env = env_text("KOLVANE_PIPER_VOICE"))
        voice = fs::path(*env);

    // A program that was named but is missing is reported as such; the search on the PATH happens
    // only when none was named.
    if (program && !entry_exists(*program)) {
        set_problem(settings, fmt::format("the Piper program {} is not there", program->string()));
        return {};
    }
    if (!program) {
        if (!piper_on_path()) {
            set_problem(settings, "no text-to-speech program was found (\"piper\" in the script's narration, "
                                  "KOLVANE_PIPER, or piper on the PATH)");
            return {};
        }
        program = fs::path("piper");
    }
    if (!voice) {
        set_problem(settings,
                    "no voice is given (\"voice\" in the script's narration, or KOLVANE_PIPER_VOICE)");
        return {};
    }
    if (!entry_exists(*voice)) {
        set_problem(settings, fmt::format("the voice {} is not there", voice->string()));
        return {};
    }
    // {wav} stays a placeholder here: run_speech puts the part file's path in its place for each
    // run, and the cache name is made from the unfilled words.
    std::vector<std::string> words{program->string(), "--model", voice->string(),
                                   "--output_file",   "{wav}",   "--quiet"};
    for (std::string &word : piper_options(object))
        words.push_back(std::move(word));
    settings.command = std::move(words);
    settings.voice_name = voice_name_from_json(object).value_or(voice_name_from_path(*voice));
    return {};
}

// Decides where words begin and end for apply_pronunciations. Underscores, hyphens and other
// punctuation are not part of a word, so they are boundaries.
bool is_alphanumeric(char32_t c) {
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    return quvo::unicode::is_alphabetic(c) || quvo::unicode::is_numeric(c);
}

bool is_ascii_digit(char32_t c) {
    return c >= '0' && c <= '9';
}

std::u32string decode(std::string_view text) {
    std::u32string out;
    // The loop has no step of its own: decode_at moves `pos` past the code point it read.
    for (std::size_t pos = 0; pos < text.size();)
        out += quvo::unicode::decode_at(text, pos);
    return out;
}

} // namespace

fs::path resolve_path(const fs::path &base, std::string_view text) {
    if (text.starts_with('/'))
        return fs::path(text);
    return base / fs::path(text);
}

std::optional<std::string> voice_name_from_json(const Json &object) {
    const Json *name = object.find("voice_name");
    if (!name || !name->is_string())
        return std::nullopt;
    return name->as_string();
}

std::string voice_name_from_path(const fs::path &path) {
    std::string text = path.native();
    // Trailing separators and "." components name the folder before them.
    while (true) {
        if (text.size() > 1 && text.ends_with('/')) {
            text.pop_back();
        } else if (text == "." || text.ends_with("/.")) {
            text.pop_back();
        } else {
            break;
        }
    }
    std::size_t slash = text.rfind('/');
    std::string name = slash == std::string::npos ? text : text.substr(slash + 1);
    if (name.empty() || name == "..")
        return {};
    std::size_t dot = name.rfind('.');
    // Cuts only the last extension, so "en.low.onnx" gives "en.low". A dot at the very front
    // belongs to the name and is not an extension.
    if (dot != std::string::npos && dot != 0)
        name.resize(dot);
    std::string stem = quvo::unicode::replace_invalid_utf8(name);
    // Takes off endings that are still there after the first cut: "en.onnx.onnx" was cut to
    // "en.onnx" and becomes "en".
    while (stem.ends_with(".onnx"))
        stem.resize(stem.size() - 5);
    return stem;
}

std::expected<Pronunciations, std::string> parse_pronunciations(const Json &value) {
    Pronunciations list;
    if (value.is_object()) {
        for (const quvo::JsonMember &member : value.as_object()) {
            // Keys that start with an underscore are passed over before their value is checked, so
            // they may hold anything. The array form has no such exception.
            if (member.key.starts_with('_'))
                continue;
            if (!member.value.is_string())
                return std::unexpected(fmt::format("\"{}\": the spoken form is text", member.key));
            list.emplace_back(member.key, member.value.as_string());
        }
    } else if (value.is_array()) {
        for (const Json &entry : value.as_array()) {
            const bool pair = entry.is_array() && entry.as_array().size() == 2 &&
                              entry.as_array()[0].is_string() && entry.as_array()[1].is_string();
            if (!pair)
                return std::unexpected("each entry is [\"written\", \"spoken\"]");
            list.emplace_back(entry.as_array()[0].as_string(), entry.as_array()[1].as_string());
        }
    } else {
        return std::unexpected("a pronunciation list is an object {\"written\": \"spoken\"}");
    }
    // An empty written form would match at a word boundary without moving forward, and
    // apply_pronunciations would never end.
    std::erase_if(list, [](const auto &entry) { return entry.first.empty(); });
    // Longest first, counted in code points, because the first match is taken: "C" also fits at
    // the start of "C++" and would win if it came earlier. Equal lengths go by bytes, and for the
    // same written form the stable sort keeps the one listed first ahead.
    std::stable_sort(list.begin(), list.end(), [](const auto &a, const auto &b) {
        std::size_t count_a = quvo::unicode::code_point_count(a.first);
        std::size_t count_b = quvo::unicode::code_point_count(b.first);
        if (count_a != count_b)
            return count_a > count_b;
        return a.first < b.first;
    });
    return list;
}

// Works on code points, so that the tests for letters and digits see whole characters and not
// UTF-8 bytes. Expects the list as parse_pronunciations leaves it, without empty written forms.
std::string apply_pronunciations(const Pronunciations &list, std::string_view text) {
    if (list.empty())
        return std::string(text);
    std::vector<std::u32string> written;
    written.reserve(list.size());
    for (const auto &entry : list)
        written.push_back(decode(entry.first));
    std::u32string chars = decode(text);

    std::string out;
    std::size_t i = 0;
    while (i < chars.size()) {
        const bool after_digit = i > 0 && is_ascii_digit(chars[i - 1]);
        // A match may start at a word's beginning, or at a unit right behind a number. With "kg"
        // in the list, "5kg" matches at the k; "3" does not match inside "mp3", nor "5" inside
        // "15".
        const bool may_start =
            i == 0 || !is_alphanumeric(chars[i - 1]) || (after_digit && !is_ascii_digit(chars[i]));
        std::size_t matched = list.size();
        if (may_start) {
            for (std::size_t k = 0; k < list.size(); ++k) {
                const std::u32string &w = written[k];
                // compare stops at the end of the text, so a written form longer than what is left
                // is unequal and nothing is read beyond the end.
                if (chars.compare(i, w.size(), w) != 0)
                    continue;
                std::size_t end = i + w.size();
                // The match must end a word as well: "kg" is not replaced in "kgs".
                if (end == chars.size() || !is_alphanumeric(chars[end])) {
                    matched = k;
                    break;
                }
            }
        }
        // The list's size stands for no match, and the character is copied as it is.
        if (matched == list.size()) {
            quvo::unicode::append_utf8(out, chars[i]);
            ++i;
            continue;
        }
        // Separates the spoken form from the number before it: "5kg" with "kg" spoken as
        // "kilograms" becomes "5 kilograms".
        if (after_digit)
            out += ' ';
        // The spoken form goes straight to the output and is not searched again, so entries cannot
        // chain or loop. The boundary tests keep looking at the written text.
        out += list[matched].second;
        i += written[matched].size();
    }
    return out;
}

std::expected<NarrationSettings, std::string> parse_narration(const Json *value, const fs::path &base) {
    Json empty = Json::object();
    // A script without a narration object is read as an empty one, so the environment variables
    // still apply. `empty` has to live as long as this reference to it.
    const Json &object = value ? *value : empty;
    if (!object.is_object())
        return std::unexpected(
            "\"narration\" is an object: {\"piper\": ..., \"voice\": ..., \"pronunciations\": ...}");
    NarrationSettings settings;
    if (auto pad = read_pad(object, settings); !pad)
        return std::unexpected(pad.error());
    if (auto loudness = read_loudness(object, settings); !loudness)
        return std::unexpected(loudness.error());
    if (auto list = read_pronunciation_member(object, base, settings); !list)
        return std::unexpected(list.error());
    // Left unset when neither gives a folder, and speaking then uses the user's default cache.
    if (const Json *cache = object.find("cache"); cache && cache->is_string())
        settings.cache = resolve_path(base, cache->as_string());
    else if (auto env = env_text("KOLVANE_TTS_CACHE"))
        settings.cache = fs::path(*env);
    if (auto command = read_command(object, base, settings); !command)
        return std::unexpected(command.error());
    return settings;
}

} // namespace kolvane
