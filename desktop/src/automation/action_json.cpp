/*
 * Turns one JSON value into an Action, or into a message saying what is wrong with it. A string
 * goes to parse_action_line as it stands. For an object, parse_action_json lower-cases the
 * "action" name, reads "seconds" where the name takes it, and hands both in a Step to
 * read_object_kind, which picks a reader. Some readers build the kind from the JSON fields, others
 * write a line for the text form. "wait" and "hold" then go around the finished kind.
 */
#include "automation/action_json.hpp"

#include "automation/action_args.hpp"
#include "automation/action_text.hpp"
#include "automation/words.hpp"

#include <fmt/format.h>

namespace kolvane {

namespace {

using K = ActionKind;
using quvo::Json;
using Result = std::expected<ActionKind, std::string>;

// Blank text counts as missing, but only this test trims: callers store the text as it was given.
bool holds_text(std::string_view text) {
    return !trim(text).empty();
}

// A JSON number from 0 to 600 read as seconds; empty for anything else.
std::optional<float> seconds_value(const Json &value) {
    // A quoted "3" is refused. Both limits belong to the range: 0 and 600 pass, 600.5 does not.
    if (!value.is_number())
        return std::nullopt;
    auto x = read_finite_f32(value.number_text());
    if (!x || *x < 0.0f || *x > 600.0f)
        return std::nullopt;
    return x;
}

// A JSON number written as a whole number (digits only), within 64 bits.
std::optional<std::uint64_t> whole_number(const Json &value) {
    if (!value.is_number())
        return std::nullopt;
    // Reading the source text instead of a double keeps every digit of numbers above 2^53.
    return read_whole_u64(value.number_text());
}

// The first key present wins, whatever the type of its value: {"seconds": "x", "secs": 3} yields
// "x", and the caller then reports the range error.
const Json *find_first(const Json &object, std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys)
        if (const Json *value = object.find(key))
            return value;
    return nullptr;
}

// Borrows the object and the lower-case name, so both must outlive it. The seconds are set only
// for names that takes_seconds accepts.
struct Step {
    const Json &object;
    std::string_view name;
    std::optional<float> seconds;
};

Result read_intent(const Step &step, bool run) {
    auto text = json_text_arg(step.object, {"text", "sentence"});
    if (!text || !holds_text(*text))
        return std::unexpected("intent needs \"text\"");
    // "run" can only switch a run off: "do" with "run": false gives the same intent as "plan",
    // while "plan" stays false even with "run": true.
    if (run) {
        const Json *flag = step.object.find("run");
        if (flag && flag->is_bool())
            run = flag->as_bool();
    }
    return K::Intent{*text, run};
}

Result read_set(const Step &step) {
    auto input = json_text_arg(step.object, {"input", "symbol"});
    if (!input)
        return std::unexpected("set needs \"input\"");
    auto value = json_text_arg(step.object, {"value"});
    if (!value)
        return std::unexpected("set needs \"value\"");
    return K::Set{*input, *value, json_text_arg(step.object, {"unit"})};
}

// A boolean "show" decides before "value" is looked at; without either, parse_show_hide_arg gets
// an empty word.
Result read_nav(const Step &step) {
    const Json *show = step.object.find("show");
    if (show && show->is_bool())
        return K::Nav{show->as_bool() ? NavChoice::Show : NavChoice::Hide};
    auto mode = parse_show_hide_arg(json_text_arg(step.object, {"value"}).value_or(""));
    if (!mode)
        return std::unexpected(mode.error());
    return K::Nav{*mode};
}

// "model" takes priority over "path" and is not split at a slash. A path goes through the text
// form, where "amp/gain" becomes model "amp" with capability "gain".
Result read_open(const Step &step) {
    if (auto model = json_text_arg(step.object, {"model"})) {
        auto capability = json_text_arg(step.object, {"capability"});
        if (capability && capability->empty())
            capability.reset();
        return K::Open{*model, capability};
    }
    auto path = json_text_arg(step.object, {"path"});
    if (!path)
        return std::unexpected("open needs \"model\" (and \"capability\") or \"path\"");
    return parse_action_line(fmt::format("open {}", *path));
}

// Only a number made of digits gives a timed wait; a missing "ms", a string or 1.5 gives WaitIdle.
Result read_wait(const Step &step) {
    const Json *ms = step.object.find("ms");
    if (!ms)
        return K::WaitIdle{};
    // Digits beyond 64 bits are still a whole number above the limit.
    if (ms->is_number() && !ms->number_text().empty() &&
        ms->number_text().find_first_not_of("0123456789") == std::string_view::npos) {
        // The digits were checked above, so an empty result means overflow and gets the same
        // message as 600001.
        auto value = whole_number(*ms);
        if (!value || *value > 600000)
            return std::unexpected("wait at most 600000 ms");
        return K::Wait{*value};
    }
    return K::WaitIdle{};
}

Result read_title(const Step &step) {
    auto title = json_text_arg(step.object, {"title", "text"});
    if (!title || !holds_text(*title))
        return std::unexpected("title needs \"title\"");
    K::Title result{*title, json_text_arg(step.object, {"subtitle", "sub"}).value_or(""), std::nullopt,
                    *title, step.seconds};
    auto narrate = json_text_arg(step.object, {"narrate", "say"});
    if (narrate && holds_text(*narrate))
        result.narrate = narrate;
    // The chapter starts as the title's own text. Null or false clears it, a string replaces it
    // and true keeps it; numbers, arrays and objects are errors.
    if (const Json *chapter = step.object.find("chapter")) {
        if (chapter->is_null() || (chapter->is_bool() && !chapter->as_bool()))
            result.chapter.reset();
        else if (chapter->is_string())
            result.chapter = chapter->as_string();
        else if (!chapter->is_bool())
            return std::unexpected("\"chapter\" is a title, or false");
    }
    return result;
}

Result read_narrate(const Step &step) {
    auto text = json_text_arg(step.object, {"text", "say"});
    if (!text || !holds_text(*text))
        return std::unexpected("narrate needs \"text\"");
    K::Narrate result{*text, std::nullopt, false};
    // True repeats the narrated text as the caption, a string is taken even when empty, and null
    // or false leaves none.
    if (const Json *caption = step.object.find("caption")) {
        if (caption->is_bool() && caption->as_bool())
            result.caption = *text;
        else if (caption->is_string())
            result.caption = caption->as_string();
        else if (!caption->is_null() && !caption->is_bool())
            return std::unexpected("\"caption\" is true, false or a text");
    }
    const Json *block = step.object.find("block");
    if (block && block->is_bool())
        result.block = block->as_bool();
    return result;
}

// An empty "file" is an error even when "path" has a name, because json_text_arg stops at the
// first text it finds, empty or not.
Result read_screenshot(const Step &step) {
    auto file = json_text_arg(step.object, {"file", "path"});
    if (!file || file->empty())
        return std::unexpected("screenshot needs \"file\"");
    auto region = json_text_arg(step.object, {"region"});
    if (region && region->empty())
        region.reset();
    return K::Screenshot{*file, region};
}

// Both fields become text first, so a JSON number such as 300 passes through the same
// parse_scroll_amount as the text form.
Result read_scroll(const Step &step) {
    auto region_text = json_text_arg(step.object, {"region"});
    if (!region_text)
        return std::unexpected("scroll needs \"region\"");
    auto region = parse_scroll_target(*region_text);
    if (!region)
        return std::unexpected(region.error());
    auto amount_text = json_text_arg(step.object, {"amount", "by"});
    if (!amount_text)
        return std::unexpected("scroll needs \"amount\"");
    auto amount = parse_scroll_amount(*amount_text);
    if (!amount)
        return std::unexpected(amount.error());
    return K::Scroll{*region, *amount};
}

Result read_resize(const Step &step) {
    const Json *width = step.object.find("width");
    const Json *height = step.object.find("height");
    std::optional<std::string> size;
    // Two numbers are joined into one size text so that parse_size_arg checks both ways of giving
    // a size. Otherwise "size" is used.
    if (width && height && width->is_number() && height->is_number())
        size = fmt::format("{}x{}", format_f64(width->as_double().value_or(0)),
                           format_f64(height->as_double().value_or(0)));
    else
        size = json_text_arg(step.object, {"size"});
    if (!size)
        return std::unexpected("resize needs \"width\" and \"height\" or \"size\"");
    auto parsed = parse_size_arg(*size);
    if (!parsed)
        return std::unexpected(parsed.error());
    return K::Resize{parsed->width, parsed->height};
}

// A record start when "file" gives a text; empty when the name goes to the text form instead.
std::optional<Result> read_record(const Step &step) {
    // The optional tells who answers, the Result inside it whether reading worked: a bad "fps"
    // fills the optional with an error, so read_as_line is not tried.
    auto file = json_text_arg(step.object, {"file"});
    if (!file)
        return std::nullopt;
    K::RecordStart start{*file, std::nullopt};
    if (const Json *fps_value = step.object.find("fps")) {
        // The value is written back as JSON, so 30 arrives as the text 30, while a string keeps
        // its quotes.
        auto fps = parse_fps_arg(quvo::json_write(*fps_value));
        if (!fps)
            return std::unexpected(fps.error());
        start.fps = *fps;
    }
    return start;
}

// Serves names without a reader of their own by writing a text line: "toggle" with "args": "theme"
// becomes "toggle theme". The text is pasted in unquoted, so an argument with white space must
// bring its own quotes.
Result read_as_line(const Step &step) {
    auto text = json_text_arg(step.object, {"text", "args"});
    if (!text)
        return parse_action_line(step.name);
    return parse_action_line(fmt::format("{} {}", step.name, *text));
}

template <class Kind> Result item_kind(const Step &step) {
    auto item = parse_item_ref_json(step.object);
    if (!item)
        return std::unexpected(item.error());
    return Kind{*item};
}

// The first matching name returns its result, except a record without "file", which falls through
// to read_as_line.
Result read_object_kind(const Step &step) {
    std::string_view name = step.name;
    if (name == "do" || name == "intent")
        return read_intent(step, true);
    if (name == "plan")
        return read_intent(step, false);
    if (name == "ask") {
        auto question = json_text_arg(step.object, {"question", "text"});
        if (!question || !holds_text(*question))
            return std::unexpected("ask needs \"question\"");
        return K::Ask{*question};
    }
    if (name == "set")
        return read_set(step);
    if (name == "tab") {
        auto tab = parse_tab_arg(json_text_arg(step.object, {"tab", "name"}).value_or(""));
        if (!tab)
            return std::unexpected(tab.error());
        return K::Tab{*tab};
    }
    if (name == "nav" || name == "navigation" || name == "toggle nav")
        return read_nav(step);
    if (name == "theme") {
        auto theme = parse_theme_arg(json_text_arg(step.object, {"theme", "value"}).value_or(""));
        if (!theme)
            return std::unexpected(theme.error());
        return K::Theme{*theme};
    }
    if (name == "search")
        return K::Search{json_text_arg(step.object, {"text", "query"}).value_or("")};
    if (name == "choose") {
        const Json *index_value = step.object.find("index");
        auto index = index_value ? whole_number(*index_value) : std::nullopt;
        if (!index || *index == 0)
            return std::unexpected("choose needs \"index\" (from 1)");
        return K::Choose{*index};
    }
    if (name == "figure")
        return item_kind<K::Figure>(step);
    if (name == "enlarge")
        return item_kind<K::Enlarge>(step);
    if (name == "reading")
        return item_kind<K::Reading>(step);
    if (name == "open")
        return read_open(step);
    if (name == "find") {
        auto symbol = json_text_arg(step.object, {"symbol", "input"});
        if (!symbol)
            return std::unexpected("find needs \"symbol\"");
        return K::Find{*symbol};
    }
    if (name == "wait")
        return read_wait(step);
    if (name == "zoom") {
        // A missing, empty or "out" region gives a Zoom without region, as "zoom out" does in the
        // text form.
        auto region = json_text_arg(step.object, {"region"});
        if (region && (region->empty() || *region == "out"))
            region.reset();
        return K::Zoom{region, step.seconds};
    }
    if (name == "highlight") {
        auto region = json_text_arg(step.object, {"region"});
        if (!region)
            return std::unexpected("highlight needs \"region\"");
        return K::Highlight{*region, step.seconds};
    }
    if (name == "caption")
        return K::Caption{json_text_arg(step.object, {"text"}).value_or(""), step.seconds};
    if (name == "title")
        return read_title(step);
    if (name == "narrate" || name == "say")
        return read_narrate(step);
    if (name == "chapter") {
        auto title = json_text_arg(step.object, {"title", "text"});
        if (!title || !holds_text(*title))
            return std::unexpected("chapter needs \"title\"");
        return K::Chapter{*title};
    }
    if (name == "state") {
        auto file = json_text_arg(step.object, {"file"});
        if (file && file->empty())
            file.reset();
        return K::State{file};
    }
    if (name == "screenshot")
        return read_screenshot(step);
    if (name == "scroll")
        return read_scroll(step);
    if (name == "resize")
        return read_resize(step);
    // "record" with "text": "stop" has no file, so it goes on to read_as_line as "record stop".
    if (name == "record" || name == "record start") {
        if (auto start = read_record(step))
            return *start;
    }
    return read_as_line(step);
}

// For other names "seconds" is not looked at, so a bad value there raises no error.
bool takes_seconds(std::string_view name) {
    return name == "title" || name == "zoom" || name == "highlight" || name == "caption";
}

} // namespace

// Null, arrays and objects are passed over: {"text": null, "sentence": "hi"} gives "hi". An empty
// string counts as found and ends the search, so callers that need content must test for it.
std::optional<std::string> json_text_arg(const Json &object, std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) {
        const Json *value = object.find(key);
        if (!value)
            continue;
        if (value->is_string())
            return value->as_string();
        if (value->is_number())
            return std::string(value->number_text());
        if (value->is_bool())
            return std::string(value->as_bool() ? "true" : "false");
    }
    return std::nullopt;
}

// The first number key present decides alone: {"index": 0, "title": "Gain"} is an error, with no
// second try by title.
std::expected<ItemRef, std::string> parse_item_ref_json(const Json &object) {
    for (std::string_view key : {"index", "number"}) {
        const Json *value = object.find(key);
        if (!value)
            continue;
        auto index = whole_number(*value);
        if (!index || *index == 0)
            return std::unexpected(fmt::format("\"{}\" is a whole number from 1", key));
        return ItemRef{ItemRef::Index{*index}};
    }
    auto text = json_text_arg(object, {"title", "name", "text"});
    if (!text)
        return std::unexpected("give \"index\" (from 1) or \"title\"");
    return parse_item_ref(*text);
}

std::expected<Action, std::string> parse_action_json(const Json &value) {
    if (value.is_string()) {
        auto kind = parse_action_line(value.as_string());
        if (!kind)
            return std::unexpected(kind.error());
        return Action{std::move(*kind), std::nullopt, true};
    }
    if (!value.is_object())
        return std::unexpected("an action is a string or an object {\"action\": ...}");

    bool wait = true;
    if (const Json *flag = value.find("wait"); flag && flag->is_bool())
        wait = flag->as_bool();
    auto name = json_text_arg(value, {"action"});
    if (!name)
        return std::unexpected("the object has no \"action\"");
    std::string lowered = lower_ascii(*name);
    Step step{value, lowered, std::nullopt};
    // This must run before read_object_kind, whose readers copy the seconds into the kind. A
    // present but unusable value is an error.
    if (takes_seconds(lowered)) {
        if (const Json *seconds = find_first(value, {"seconds", "secs"})) {
            step.seconds = seconds_value(*seconds);
            if (!step.seconds)
                return std::unexpected("\"seconds\" is 0 to 600");
        }
    }
    auto kind = read_object_kind(step);
    if (!kind)
        return std::unexpected(kind.error());

    Action action{std::move(*kind), std::nullopt, wait};
    if (const Json *hold = value.find("hold")) {
        // Any "hold" present must be a number in range, so even null is an error, while a "wait"
        // of the wrong type is ignored.
        action.hold = seconds_value(*hold);
        if (!action.hold)
            return std::unexpected("\"hold\" is seconds of video, 0 to 600");
    }
    // These two kinds wait whatever "wait" says, so this has to follow the reading of both flag
    // and kind.
    if (action.kind.get_if<K::WaitIdle>() || action.kind.get_if<K::Screenshot>())
        action.wait = true;
    return action;
}

} // namespace kolvane
