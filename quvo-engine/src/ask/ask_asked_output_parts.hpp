// What the pieces of the asked output share: file-local helpers one piece defines and another uses.
#pragma once

#include "ask/ask_entry.hpp"
#include "ask/ask_english.hpp"
#include "ask/ask_reader.hpp"

#include <quvo/num_read.hpp>
#include <quvo/unicode.hpp>

#include <limits>
#include <fmt/format.h>
#include <fmt/ranges.h>

namespace quvo::reader {

namespace asked_output_parts {

constexpr std::string_view kNoResultNamed = "the question does not name a result this capability gives";
const std::vector<std::pair<std::string_view, std::string_view>> &scope_words();

// Nouns that surely name a quantity of one kind ("what resistance?", "the delay"), with that kind and a
// word of results that are such a quantity told otherwise (the power lost is a loss, a delay a lag).
// Only a plain name of the kind picks the one result of that kind: a distance is no wavelength.
struct KindNoun {
    std::string_view noun, kind, also;
    bool picks;
};
const KindNoun *kind_named_by(std::string_view noun);
std::string joined_word(std::string_view text);
std::string meaning_head(std::string_view meaning);
WordSet qualifier_set(const OutputSpec &o);
std::vector<const OutputSpec *> outputs_led_by(const std::vector<OutputSpec> &outputs, std::string_view word);
WordSet lead_initials(std::string_view meaning);
void add_initials(WordSet &out, const std::vector<std::string> &run);

// The symbol of the one output that fits, or none where none or several do.
template <class Fits> std::optional<std::string> only_output(const Procedure &proc, Fits fits) {
    std::optional<std::string> found;
    for (const OutputSpec &o : proc.outputs) {
        if (!fits(o))
            continue;
        if (found)
            return std::nullopt;
        found = o.symbol;
    }
    return found;
}

} // namespace asked_output_parts

std::optional<std::size_t> plural_of_all_asked(const Procedure &proc, const std::vector<QuestionToken> &asked);

using namespace asked_output_parts;

} // namespace quvo::reader
