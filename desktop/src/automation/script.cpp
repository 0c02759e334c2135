/*
 * Parses the JSON text of a script into a Script. parse_script takes two document shapes, a bare
 * list of steps or an object with "steps", and for the object read_settings fills in the run's
 * settings before the steps are looked at. The steps then go one by one, in list order, through
 * parse_action_json. Errors travel up as text in std::unexpected and the first one ends the parse,
 * so a caller gets a complete Script or one message.
 */
#include "automation/script.hpp"

#include "automation/action_args.hpp"
#include "automation/action_json.hpp"
#include "automation/words.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <quvo/engine.hpp>

namespace kolvane {

namespace {

using quvo::Json;

// A bare string is the file name, with the other fields at their defaults. In the object form only
// a bad "fps" is an error; the other keys keep their default when their type is wrong, so `file`
// can come back empty.
std::expected<RecordSettings, std::string> read_record(const Json &value) {
    if (value.is_string())
        return RecordSettings{value.as_string()};
    if (!value.is_object())
        return std::unexpected("\"record\" is a file name or {\"file\": ..., \"fps\": ...}");
    RecordSettings record;
    if (const Json *fps = value.find("fps")) {
        // The value is written back to JSON text because the argument parser takes text: 30
        // arrives as 30, while a JSON string would arrive with its quotes.
        auto parsed = parse_fps_arg(quvo::json_write(*fps));
        if (!parsed)
            return std::unexpected(parsed.error());
        record.fps = *parsed;
    }
    if (const Json *hold = value.find("hold"); hold && hold->is_number()) {
        // Out-of-range seconds are clamped, not refused: 900 becomes 600 and -1 becomes 0.
        double seconds = hold->as_double().value_or(0);
        // NaN cannot come from JSON text; an infinite value clamps like any other.
        record.hold = narrow_to_f32(std::clamp(seconds, 0.0, 600.0));
    }
    if (const Json *pointer = value.find("pointer"); pointer && pointer->is_bool())
        record.pointer = pointer->as_bool();
    if (const Json *frames = value.find("frames"); frames && frames->is_bool())
        record.frames = frames->as_bool();
    if (const Json *file = value.find("file"); file && file->is_string())
        record.file = file->as_string();
    return record;
}

// Fills `script` in place and stops at the first error, which can leave it half filled;
// parse_script then returns the error and drops it.
std::expected<void, std::string> read_settings(const Json &document, Script &script) {
    if (const Json *size = document.find("size"); size && size->is_string()) {
        auto parsed = parse_size_arg(size->as_string());
        if (!parsed)
            return std::unexpected(parsed.error());
        script.size = std::pair{parsed->width, parsed->height};
    }
    if (const Json *theme = document.find("theme"); theme && theme->is_string()) {
        auto parsed = parse_theme_arg(theme->as_string());
        if (!parsed)
            return std::unexpected(parsed.error());
        // The parsed theme serves only as a check; what is stored is the script's own word in
        // lower case.
        script.theme = lower_ascii(theme->as_string());
    }
    if (const Json *renderer = document.find("renderer"); renderer && renderer->is_string())
        script.renderer = renderer->as_string();
    if (const Json *narration = document.find("narration"))
        script.narration = *narration;
    if (const Json *record = document.find("record")) {
        auto parsed = read_record(*record);
        if (!parsed)
            return std::unexpected(parsed.error());
        script.record = *parsed;
    }
    if (const Json *scale = document.find("scale")) {
        // Unlike the settings above, a value of the wrong type is an error here, because `x` then
        // stays empty. Both ends, 0.5 and 4, are accepted.
        std::optional<double> x;
        if (scale->is_number())
            x = read_finite_f64(scale->number_text());
        if (!x || *x < 0.5 || *x > 4.0)
            return std::unexpected(
                "\"scale\" is a number from 0.5 to 4 (1.5 draws the interface half as large again)");
        script.scale = narrow_to_f32(*x);
    }
    return {};
}

// Only a string starting with '#' after leading blanks counts; any other string goes on to
// parse_action_json as a step.
bool is_comment(const Json &step) {
    return step.is_string() && trim_start(step.as_string()).starts_with('#');
}

} // namespace

std::expected<Script, std::string> parse_script(std::string_view text) {
    if (auto too_long = quvo::oversized_request_message(text))
        return std::unexpected(std::move(*too_long));
    auto document = quvo::json_parse(text);
    if (!document)
        return std::unexpected(fmt::format("the script is not valid JSON: {}", document.error().text()));

    Script script;
    // Points into `document`, which therefore has to live until the loop below has ended.
    const Json *steps = nullptr;
    if (document->is_array()) {
        steps = &*document;
    } else if (document->is_object()) {
        if (auto settings = read_settings(*document, script); !settings)
            return std::unexpected(settings.error());
        steps = document->find("steps");
        if (!steps || !steps->is_array())
            return std::unexpected("the script has no \"steps\" list");
    } else {
        return std::unexpected("a script is a list of actions or an object with \"steps\"");
    }

    std::size_t number = 0;
    for (const Json &step : steps->as_array()) {
        // Counted before comments are skipped, so the number in a message is the place in the
        // list: a bad action after one comment is reported as step 2.
        ++number;
        if (is_comment(step))
            continue;
        auto action = parse_action_json(step);
        if (!action)
            return std::unexpected(fmt::format("step {}: {}", number, action.error()));
        script.steps.push_back(std::move(*action));
    }
    return script;
}

} // namespace kolvane
