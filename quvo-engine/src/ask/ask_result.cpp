// The JSON result of a question: refusals, an answered reading, alternatives to choose from.
#include "ask/ask_result.hpp"

#include "ask/ask_choice.hpp"
#include "ask/ask_forms.hpp"
#include "model/engine.hpp"
#include "model/lib.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace quvo {

Json ask_outcome(std::string outcome, std::string message) {
    return Json::object({{"outcome", Json::string(std::move(outcome))},
                         {"capability", Json::null()},
                         {"inputs", Json::object()},
                         {"target", Json::null()},
                         {"message", Json::string(std::move(message))}});
}

Json json_string(std::string_view text) {
    return Json::string(std::string(text));
}

Json ask_alternatives(const PackModel &model, const std::vector<std::string> &ids) {
    Json out = Json::array();
    for (const std::string &id : ids) {
        out.push_back(Json::object(
            {{"capability", Json::string(id)}, {"name", Json::string(capability_display(model, id).first)}}));
    }
    return out;
}

Json answer_object(const Answer &answer) {
    // Read back from compute_json's own writer, so both replies agree byte for byte; the writer's text
    // is always valid JSON and numbers keep their written digits.
    auto parsed = json_parse(answer_to_json(answer));
    return parsed ? std::move(*parsed) : Json::object();
}

namespace {

// A question that asks for one output of a procedure is answered by that output: its row comes first
// and it is the answer's value. A compute from the page keeps the primary output first.
void lead_with_asked_output(const PackModel &model, const std::string &key, Answer &answer,
                            const std::string &asked) {
    auto row = std::find_if(answer.values.begin(), answer.values.end(),
                            [&](const OutputValue &v) { return v.symbol == asked; });
    if (row == answer.values.end())
        return;
    std::rotate(answer.values.begin(), row, row + 1);
    const OutputValue &first = answer.values.front();
    answer.target = asked;
    if (first.value.is_number()) {
        answer.value = first.value.as_double();
        answer.unit = first.unit;
        answer.solved_for = asked;
    }
    if (const Procedure *p = find_capability(model.procedures, key))
        for (const OutputSpec &o : p->outputs)
            if (o.symbol == asked)
                answer.phrase = o.meaning;
}

} // namespace

Json answer_reading(const PackModel &model, const AskCandidate &reading, std::string_view reader,
                    Json alternatives) {
    auto [name, kind] = capability_display(model, reading.capability);
    bool formula = kind == "formula";

    Json inputs = Json::object();
    for (const auto &[input, value] : reading.inputs)
        inputs.set(input, input_to_json(value));
    Json target = reading.target ? Json::string(*reading.target) : Json::null();
    Json request = Json::object({{"key", Json::string(reading.capability)},
                                 {"inputs", inputs},
                                 {"target", formula ? target : Json::null()}});

    Json result = Json::object({{"capability", Json::string(reading.capability)},
                                {"name", Json::string(name)},
                                {"kind", Json::string(kind)},
                                {"inputs", std::move(inputs)},
                                {"target", std::move(target)},
                                {"request", std::move(request)},
                                {"reading", json_string(reader)}});
    if (alternatives.is_array() && !alternatives.as_array().empty())
        result.set("alternatives", std::move(alternatives));

    if (!reading.complete()) {
        std::vector<std::string> reasons;
        if (!reading.needs.empty())
            reasons.push_back(fmt::format("it needs: {}", fmt::join(reading.needs, ", ")));
        if (reading.unread != 0)
            reasons.push_back(fmt::format("{} stated value(s) could not be placed", reading.unread));
        reasons.insert(reasons.end(), reading.doubts.begin(), reading.doubts.end());
        result.set("outcome", Json::string("NEEDS_INPUT"));
        result.set("needs", texts_to_json(reading.needs));
        result.set("message",
                   Json::string(fmt::format("This looks like {}, but the question could not be read "
                                            "completely ({}). Check the inputs and solve it from "
                                            "the form.",
                                            name, fmt::join(reasons, "; "))));
        return result;
    }

    Answer answer = solve(model, reading.capability, reading.inputs,
                          formula ? reading.target : std::optional<std::string>());
    // "How long should the section be?" without the frequency: the answer lacks the asked output, which
    // needs an input the question leaves out; the other outputs answer another question.
    if (!formula && answer.outcome == "SOLVED" && reading.target && (reading.target_named || reading.target_leads) &&
        std::none_of(answer.values.begin(), answer.values.end(),
                     [&](const OutputValue &v) { return v.symbol == *reading.target; })) {
        std::vector<std::string> left_out;
        if (const Procedure *p = find_capability(model.procedures, reading.capability))
            for (const InputSpec &in : p->inputs)
                if (!in.required && !gives_value(reading.inputs, in.symbol))
                    left_out.push_back(in.symbol);
        AskCandidate short_of = reading;
        short_of.needs = left_out;
        short_of.doubts.push_back(fmt::format("the asked {} is not given without more inputs", *reading.target));
        return answer_reading(model, short_of, reader, result.find("alternatives") ? *result.find("alternatives")
                                                                                     : Json::array());
    }
    // Unclear only when the answer would not lead with the chosen result anyway.
    if (!formula && answer.outcome == "SOLVED" && reading.target_unclear && !reading.target_named &&
        (answer.values.empty() || answer.values.front().symbol != *reading.target)) {
        AskCandidate unclear = reading;
        const Procedure *p = find_capability(model.procedures, reading.capability);
        unclear.doubts.push_back(fmt::format("the question does not say which result it asks for: {} or {}",
                                             p ? p->primary : std::string(), *reading.target));
        unclear.target_unclear = false;
        return answer_reading(model, unclear, reader, result.find("alternatives") ? *result.find("alternatives")
                                                                                  : Json::array());
    }
    if (!formula && answer.outcome == "SOLVED" && reading.target && (reading.target_named || reading.target_leads))
        lead_with_asked_output(model, reading.capability, answer, *reading.target);
    else if (!formula && answer.outcome == "SOLVED" && !answer.values.empty() && answer.target &&
             (!reading.target || *reading.target == *answer.target) && answer.values.front().symbol != *answer.target)
        // The window leads with the first row: a primary declared after other outputs comes first.
        lead_with_asked_output(model, reading.capability, answer, std::string(*answer.target));
    // The reply names the result the window shows first, not a guess the answer did not lead with.
    if (!formula && answer.outcome == "SOLVED" && !answer.values.empty())
        result.set("target", Json::string(answer.values.front().symbol));
    result.set("outcome", Json::string(answer.outcome));
    result.set("message",
               Json::string(answer.outcome == "SOLVED" ? fmt::format("{}.", name) : answer.message));
    result.set("answer", answer_object(answer));
    return result;
}

} // namespace quvo
