// compute_json: a request text solved into an answer text, and the thread's last_answer slot.
#include "lib.hpp"

#include "engine.hpp"
#include "runtime/py_json.hpp"

#include <quvo/engine.hpp>
#include <quvo/value.hpp>

#include <fmt/format.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <utility>

namespace quvo {

namespace {

thread_local std::optional<LastAnswer> tl_last_answer;

std::atomic<PackModelAccessor> g_model_accessor{nullptr};

const Json &member_or_null(const Json &request, std::string_view key) {
    static const Json null;
    const Json *found = request.find(key);
    return found ? *found : null;
}

// A request value as a given value. Arrays and objects, the large ones, are moved rather than copied;
// the request gets them back if its key text is needed.
InputValue take_input(Json &value) {
    if (value.is_array() || value.is_object())
        return InputValue::from_json(std::exchange(value, Json()));
    return json_to_input(value);
}

// Where each moved value came from, to put it back.
using TakenFrom = std::vector<std::pair<Json *, std::size_t>>; // (request slot, index into the inputs)

void take_into(Json &slot, std::string name, NamedInputs &out, TakenFrom &taken) {
    if (slot.is_array() || slot.is_object())
        taken.emplace_back(&slot, out.size());
    out.emplace_back(std::move(name), take_input(slot));
}

NamedInputs take_inputs(Json *inputs, TakenFrom &taken) {
    NamedInputs out;
    if (!inputs)
        return out;
    if (inputs->is_object()) {
        for (JsonMember &m : inputs->as_object())
            take_into(m.value, m.key, out, taken);
    } else if (inputs->is_array()) {
        // [name, value, ...]: a missing name is empty, a missing value null.
        static Json missing;
        for (Json &element : inputs->as_array()) {
            std::string name;
            Json *value = &missing;
            if (element.is_array()) {
                Json::Array &items = element.as_array();
                if (!items.empty() && items[0].is_string())
                    name = items[0].as_string();
                if (items.size() >= 2)
                    value = &items[1];
            }
            if (value == &missing)
                out.emplace_back(std::move(name), json_to_input(missing));
            else
                take_into(*value, std::move(name), out, taken);
        }
    }
    return out;
}

void give_back(NamedInputs &inputs, const TakenFrom &taken) {
    for (auto [slot, index] : taken)
        *slot = std::move(std::get<0>(inputs[index].second.payload));
}

// A request of long lists builds and frees megabytes. By default glibc gives such memory back to the
// system after each request, and the next one faults it in again page by page, which on virtual
// machines costs more than the request's own work. Blocks up to 32 MiB come from the heap, and up to
// 64 MiB of freed memory stays there for the next request.
void keep_freed_memory() {
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
    });
#endif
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

namespace {

// Written member by member: an array of the members would first copy the inputs.
std::string key_text(const Json &key, const Json &inputs, const Json &target) {
    return "[" + json_write(key) + "," + json_write(inputs) + "," + json_write(target) + "]";
}

} // namespace

std::string LastAnswer::cache_key() const {
    const Json::Array &parts = key_parts.as_array();
    return key_text(parts[0], parts[1], parts[2]);
}

std::string request_cache_key(const Json &request) {
    return key_text(member_or_null(request, "key"), member_or_null(request, "inputs"),
                    member_or_null(request, "target"));
}

namespace {

// Writes the answer object straight into text: building a Json tree first would copy every output
// array once more.
class AnswerWriter {
public:
    // Below glibc's large-request size (1,024 bytes), which would first consolidate every small
    // block freed since: a short answer fits, a long one grows.
    AnswerWriter() { out_.reserve(960); }
    // Keys are this file's own short names, written as literals in plain ASCII with nothing to
    // escape: separator, quoted key and colon go out in one append.
    template <std::size_t N> void key(const char (&k)[N]) {
        constexpr std::size_t length = N - 1;
        char buffer[length + 4];
        buffer[0] = first_ ? '{' : ',';
        first_ = false;
        buffer[1] = '"';
        std::memcpy(buffer + 2, k, length);
        buffer[length + 2] = '"';
        buffer[length + 3] = ':';
        out_.append(buffer, length + 4);
    }
    template <std::size_t N> void string(const char (&k)[N], std::string_view v) {
        key(k);
        json_quote_to(out_, v);
    }
    template <std::size_t N> void json(const char (&k)[N], const Json &v) {
        key(k);
        json_write_to(out_, v);
    }
    std::string &raw() { return out_; }
    std::string finish() {
        out_ += first_ ? "{}" : "}";
        return std::move(out_);
    }

private:
    std::string out_;
    bool first_ = true;
};

} // namespace

std::string answer_to_json(const Answer &a) {
    AnswerWriter w;
    w.string("outcome", a.outcome);
    w.string("message", a.message);
    w.key("value");
    if (a.value)
        json_float_to(w.raw(), *a.value);
    else
        w.raw() += "null";
    if (a.unit)
        w.string("unit", *a.unit);
    else
        w.json("unit", Json::null());
    if (a.solved_for)
        w.string("solved_for", *a.solved_for);
    if (!a.si.empty()) {
        w.key("si");
        std::string &out = w.raw();
        for (std::size_t i = 0; i < a.si.size(); ++i) {
            out += i == 0 ? "[[" : ",[";
            json_quote_to(out, a.si[i].symbol);
            out += ',';
            json_float_to(out, a.si[i].value);
            out += ']';
        }
        out += ']';
    }
    if (!a.values.empty()) {
        w.key("values");
        std::string &out = w.raw();
        // Long lists are megabytes of text: one allocation for them all, not a copy per list.
        std::size_t blocks_room = 0;
        for (const OutputValue &v : a.values)
            if (const JsonNumberBlock *block = v.value.number_block())
                blocks_room += json_block_room(*block);
        if (blocks_room > 0)
            out.reserve(out.size() + blocks_room + 1024);
        for (std::size_t i = 0; i < a.values.size(); ++i) {
            const OutputValue &v = a.values[i];
            out += i == 0 ? "[[" : ",[";
            json_quote_to(out, v.symbol);
            out += ',';
            json_write_to(out, v.value);
            out += ',';
            json_quote_to(out, v.unit);
            out += ']';
        }
        out += ']';
    }
    if (a.target)
        w.string("target", *a.target);
    if (!a.phrase.empty())
        w.string("phrase", a.phrase);
    if (!a.assumptions.empty()) {
        w.key("assumptions");
        std::string &out = w.raw();
        for (std::size_t i = 0; i < a.assumptions.size(); ++i) {
            out += i == 0 ? '[' : ',';
            json_quote_to(out, a.assumptions[i]);
        }
        out += ']';
    }
    if (!a.name.empty())
        w.string("name", a.name);
    if (!a.equation.empty())
        w.string("equation", a.equation);
    return w.finish();
}

std::string compute_json(const PackModel &model, std::string_view request_text) {
    keep_freed_memory();
    // Checked before parsing: a parsed element costs many times its text.
    if (std::optional<std::string> refusal = oversized_request_message(request_text)) {
        tl_last_answer.reset();
        return answer_to_json(answer_with_message("INVALID_INPUT", std::move(*refusal)));
    }
    // Long lists of samples are read as one block each, not one value per number.
    auto parsed = read_request(model, request_text);
    if (!parsed) {
        return json_write(
            Json::object({{"outcome", Json::string("UNRECOGNIZED_FORMAT")},
                          {"message", Json::string("not a JSON request: " + parsed.error().text())}}));
    }
    Json &request = *parsed;
    TakenFrom taken;
    NamedInputs inputs = take_inputs(request.find("inputs"), taken);
    const Json &key_json = member_or_null(request, "key");
    std::string key = key_json.is_string() ? key_json.as_string() : std::string();
    std::optional<std::string> target;
    if (const Json &t = member_or_null(request, "target"); t.is_string())
        target = t.as_string();

    std::uint64_t steps_before = work_steps();
    const auto solve_start = std::chrono::steady_clock::now();
    Answer answer = solve(model, key, inputs, target);
    const auto solve_took = std::chrono::steady_clock::now() - solve_start;
    std::uint64_t steps_after = work_steps();

    std::string text = answer_to_json(answer);
    if (answer.outcome == "SOLVED") {
        give_back(inputs, taken);
        // The reply is written, so the slot takes the answer itself rather than a copy.
        auto take = [&request](std::string_view name) {
            Json *member = request.find(name);
            return member ? std::exchange(*member, Json()) : Json();
        };
        Json::Array key_parts; // pushed one by one: a braced list would copy the inputs
        key_parts.reserve(3);
        for (std::string_view name : {"key", "inputs", "target"})
            key_parts.push_back(take(name));
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(solve_took).count();
        tl_last_answer = LastAnswer{std::move(answer), Json::array(std::move(key_parts)),
                                    steps_after - steps_before, static_cast<std::uint64_t>(micros)};
    } else {
        tl_last_answer.reset();
    }
    return text;
}

std::string compute_json(std::string_view request) {
    return compute_json(current_pack_model(), request);
}

} // namespace quvo
