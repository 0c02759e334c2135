// What the pieces of context reading share: file-local helpers one piece defines and another uses.
#pragma once

#include "ask/ask_reader.hpp"

#include <quvo/json.hpp>
#include <quvo/unicode.hpp>
#include <quvo/units.hpp>

#include <fmt/format.h>

#include <cstdlib>
#include <numbers>

namespace quvo::reader {

namespace context_parts {

bool label_word(std::string_view w);

// What a value's own words say of the occasion it holds on: measured or nominal, typical or a bound, then
// or now. Two values of one input are told apart by them.
enum State : unsigned {
    kMeasured = 1,
    kNominal = 2,
    kTypical = 4,
    kMax = 8,
    kMin = 16,
    kWorst = 32,
    kBest = 64,
    kPast = 128,
    kPresent = 256,
    kResampled = 512,
    kRequired = 1024,
};
bool clause_word_break(std::string_view w);

} // namespace context_parts

using namespace context_parts;

} // namespace quvo::reader
