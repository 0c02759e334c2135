// compute_json: a request text solved into an answer text, and the thread's last_answer slot.
#include "lib.hpp"

#include "engine.hpp"
#include "runtime/py_json.hpp"

#include <quvo/engine.hpp>
#include <quvo/value.hpp>

#include <atomic>

namespace quvo {

namespace {

thread_local std::optional<LastAnswer> tl_last_answer;

std::atomic<PackModelAccessor> g_model_accessor{nullptr};

const Json &member_or_null(const Json &request, std::string_view key) {
    static const Json null;
    const Json *found = request.find(key);
    return found ? *found : null;
}

// An inputs array element: [name, value, ...]; a missing name is empty, a missing value null.
std::pair<std::string, InputValue> input_from_pair(const Json &element) {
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

NamedInputs read_inputs(const Json &inputs) {
    NamedInputs out;
    if (inputs.is_object()) {
        for (const JsonMember &m : inputs.as_object())
            out.emplace_back(m.key, json_to_input(m.value));
    } else if (inputs.is_array()) {
        for (const Json &element : inputs.as_array())
            out.push_back(input_from_pair(element));
    }
    return out;
}

} // namespace

const std::optional<LastAnswer> &last_answer() {
    return tl_last_answer;
}

void set_pack_model_accessor(PackModelAccessor accessor) {
    g_model_accessor.store(accessor);
}

const PackModel &current_pack_model() {
    if (PackModelAccessor accessor = g_model_accessor.load())
        return accessor();
    static const PackModel empty;
    return empty;
}

std::string request_cache_key(const Json &request) {
    return json_write(Json::array({member_or_null(request, "key"), member_or_null(request, "inputs"),
                                   member_or_null(request, "target")}));
}

std::string answer_to_json(const Answer &a) {
    Json::Object out;
    out.push_back({"outcome", Json::string(a.outcome)});
    out.push_back({"message", Json::string(a.message)});
    out.push_back({"value", a.value ? json_float(*a.value) : Json::null()});
    out.push_back({"unit", a.unit ? Json::string(*a.unit) : Json::null()});
    if (a.solved_for)
        out.push_back({"solved_for", Json::string(*a.solved_for)});
    if (!a.si.empty()) {
        Json::Array si;
        for (const SiEntry &e : a.si)
            si.push_back(Json::array({Json::string(e.symbol), json_float(e.value)}));
        out.push_back({"si", Json::array(std::move(si))});
    }
    if (!a.values.empty()) {
        Json::Array values;
        for (const OutputValue &v : a.values) {
            values.push_back(Json::array({Json::string(v.symbol), v.value, Json::string(v.unit)}));
        }
        out.push_back({"values", Json::array(std::move(values))});
    }
    if (a.target)
        out.push_back({"target", Json::string(*a.target)});
    if (!a.phrase.empty())
        out.push_back({"phrase", Json::string(a.phrase)});
    if (!a.assumptions.empty()) {
        Json::Array list;
        for (const std::string &s : a.assumptions)
            list.push_back(Json::string(s));
        out.push_back({"assumptions", Json::array(std::move(list))});
    }
    if (!a.name.empty())
        out.push_back({"name", Json::string(a.name)});
    if (!a.equation.empty())
        out.push_back({"equation", Json::string(a.equation)});
    return json_write(Json::object(std::move(out)));
}

std::string compute_json(const PackModel &model, std::string_view request_text) {
    auto parsed = json_parse(request_text);
    if (!parsed) {
        return json_write(
            Json::object({{"outcome", Json::string("UNRECOGNIZED_FORMAT")},
                          {"message", Json::string("not a JSON request: " + parsed.error().text())}}));
    }
    const Json &request = *parsed;
    NamedInputs inputs = read_inputs(member_or_null(request, "inputs"));
    const Json &key_json = member_or_null(request, "key");
    std::string key = key_json.is_string() ? key_json.as_string() : std::string();
    std::optional<std::string> target;
    if (const Json &t = member_or_null(request, "target"); t.is_string())
        target = t.as_string();

    std::uint64_t steps_before = work_steps();
    Answer answer = solve(model, key, inputs, target);
    std::uint64_t steps_after = work_steps();

    std::string cache_key = request_cache_key(request);
    if (answer.outcome == "SOLVED") {
        tl_last_answer = LastAnswer{clone_answer(answer), std::move(cache_key), steps_after - steps_before};
    } else {
        tl_last_answer.reset();
    }
    return answer_to_json(answer);
}

std::string compute_json(std::string_view request) {
    return compute_json(current_pack_model(), request);
}

} // namespace quvo
