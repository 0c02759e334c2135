// figures_json: a figures request read, the thread's last answer reused, the figures written as JSON.
#include "figures/entry.hpp"
#include "figures/frame.hpp"
#include "model/engine.hpp"
#include "model/lib.hpp"
#include "model/request_screen.hpp"

#include <quvo/engine.hpp>

#include <charconv>
#include <cmath>

namespace quvo {

namespace {

constexpr std::size_t kMaxInputs = 64;

std::pair<std::string, InputValue> input_from_element(const Json &element) {
    std::string name;
    Json value;
    if (element.is_array()) {
        const Json::Array &items = element.as_array();
        if (!items.empty() && items[0].is_string())
            name = items[0].as_string();
        if (items.size() >= 2)
            value = items[1];
    }
    return {std::move(name), json_to_input(value)};
}

std::size_t given_count(const Json *inputs) {
    if (!inputs)
        return 0;
    if (inputs->is_object())
        return inputs->as_object().size();
    if (inputs->is_array())
        return inputs->as_array().size();
    return 0;
}

} // namespace

NamedInputs read_request_inputs(const Json *inputs) {
    NamedInputs out;
    if (!inputs)
        return out;
    if (inputs->is_object()) {
        for (const JsonMember &m : inputs->as_object()) {
            if (out.size() >= kMaxInputs)
                break;
            out.emplace_back(m.key, json_to_input(m.value));
        }
    } else if (inputs->is_array()) {
        for (const Json &element : inputs->as_array()) {
            if (out.size() >= kMaxInputs)
                break;
            out.push_back(input_from_element(element));
        }
    }
    return out;
}

namespace {

// Only an unsigned decimal whole number that fits 64 bits is a budget.
std::optional<std::uint64_t> read_budget(const Json *value) {
    if (!value || !value->is_number())
        return std::nullopt;
    std::string_view text = value->number_text();
    if (text.starts_with('+'))
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9')
            return std::nullopt;
    std::uint64_t n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return n;
}

std::string write_reply(const std::vector<Figure> &figures) {
    Json::Array list;
    for (const Figure &f : figures) {
        list.push_back(Json::object({{"slug", Json::string(f.slug)},
                                     {"kind", Json::string(f.kind)},
                                     {"title", Json::string(f.title)},
                                     {"svg", Json::string(f.svg)},
                                     {"caption", Json::string(f.caption)}}));
    }
    return json_write(Json::array(std::move(list)));
}

std::string answer_request(const PackModel &model, std::string_view request_text) {
    // The compute entry's limits: a request it refuses unread draws nothing, and lists it would refuse
    // are cut down before they are read.
    if (oversized_request_message(request_text))
        return "[]";
    auto parsed = read_request(model, request_text);
    if (!parsed)
        return "[]";
    const Json &request = *parsed;
    const Json *inputs_json = request.find("inputs");
    NamedInputs inputs = read_request_inputs(inputs_json);

    std::optional<std::uint64_t> budget = read_budget(request.find("budget"));
    double ms = 0.0;
    bool ms_usable = false;
    if (const Json *m = request.find("ms"); m && m->is_number()) {
        ms = m->as_double().value_or(std::nan(""));
        ms_usable = std::isfinite(ms) && ms > 0;
    }

    // The key covers every input, but only 64 are read: a longer request would pair an answer of all
    // its inputs with samples of 64, so it solves its own.
    std::optional<CachedAnswer> cached;
    if (given_count(inputs_json) <= kMaxInputs) {
        const std::optional<LastAnswer> &slot = last_answer();
        if (slot && slot->cache_key() == request_cache_key(request))
            cached = CachedAnswer{clone_answer(slot->answer), slot->work, slot->micros};
    }

    bool clock = true;
    if (const Json *c = request.find("clock"); c && c->is_bool())
        clock = c->as_bool();
    std::string key;
    if (const Json *k = request.find("key"); k && k->is_string())
        key = k->as_string();
    std::optional<std::string> target;
    if (const Json *t = request.find("target"); t && t->is_string())
        target = t->as_string();

    std::vector<Figure> figures =
        answer_figures(model, key, inputs, target, budget, ms, ms_usable, std::move(cached), clock);
    return write_reply(figures);
}

} // namespace

std::string figures_json(const PackModel &model, std::string_view request) {
    // The entry never fails: whatever goes wrong below is a shorter list, down to none.
    try {
        return answer_request(model, request);
    } catch (...) {
        return "[]";
    }
}

std::string figures_json(std::string_view request) {
    return figures_json(current_pack_model(), request);
}

} // namespace quvo
