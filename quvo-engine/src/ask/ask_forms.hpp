// Documented question forms compiled into matchers, and matching a question against one.
#pragma once

#include "ask/ask_tokens.hpp"

#include <quvo/json.hpp>
#include <quvo/model.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace quvo {

// How the value at a form's value position is read.
struct SlotReading {
    enum class Kind : std::uint8_t { Plain, Percent, UnitText, ConvertedUnit, ListElement, List, ListText };
    Kind kind = Kind::Plain;
    bool integer = false;   // Plain, ListElement: the form writes a whole number
    std::string unit;       // UnitText, ConvertedUnit
    bool negate = false;    // UnitText: the question states the value's negative
    std::size_t index = 0;  // ListElement
    bool bracketed = false; // ListText: the form's text starts with "["

    friend bool operator==(const SlotReading &, const SlotReading &) = default;
};

struct SlotSource {
    struct Fixed {
        Json value;
    };
    struct Read {
        std::size_t token;
        SlotReading reading;
    };
    std::variant<Fixed, Read> source;

    bool is_read() const noexcept { return source.index() == 1; }
    const Fixed &fixed() const { return std::get<0>(source); }
    const Read &read() const { return std::get<1>(source); }
};

struct FormSlot {
    std::string name;
    SlotSource source;
};

struct CompiledForm {
    std::vector<QuestionToken> tokens; // the body of "q"
    std::vector<std::uint8_t> unit_marks;
    std::string outcome;
    std::string key;
    std::vector<FormSlot> slots;
    std::optional<std::string> target;
};

// A possible place of one input value while a form compiles.
struct FormCandidate {
    std::string name;
    std::size_t position;
    std::optional<std::size_t> element;
    SlotReading reading;
};

std::optional<CompiledForm> compile_form(const Json &form, const PackModel &model);
bool values_agree(const Json &a, const Json &b, bool loose);
std::vector<std::size_t> differing_positions(const std::vector<QuestionToken> &a,
                                             const std::vector<QuestionToken> &b);
std::set<std::string> changed_inputs(const Json &form_inputs, const Json &check_inputs, bool loose);
std::vector<FormCandidate> slots_at_position(const std::vector<FormCandidate> &candidates,
                                             std::size_t position);
// `model` finds a formula form's symbol kinds, whose difference flag drops a unit's offset.
bool verify_check_slots(const std::vector<FormCandidate> &at_position, const std::set<std::string> &changed,
                        const std::vector<QuestionToken> &check_tokens, const Json &check_inputs,
                        const std::string &form_key, bool loose, const PackModel &model);
void keep_verified(std::vector<FormCandidate> &candidates, const std::set<std::string> &verified,
                   const std::set<std::string> &failed);

// The inputs a question states in a form's wording, in the order of the form's slots, or nothing.
std::optional<NamedInputs> match_form(const CompiledForm &form, const std::vector<QuestionToken> &body);
Json input_to_json(const InputValue &value);

} // namespace quvo
