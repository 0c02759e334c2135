// Figures of text inputs: how far each letter moves between an input and an output text, and an output
// over growing prefixes of one or two texts (engine-internal).
#pragma once

#include "figures/frame.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quvo {

std::optional<FigurePiece> letter_shift_figure(const FigureSubject &subject);

// Text inputs of 3 to 400 characters made of letters and spaces, in request order, at most 2.
std::vector<std::pair<std::string, std::string>> letter_texts(const NamedInputs &inputs,
                                                              const std::vector<FigureInput> &declared);
// At most n prefix lengths of a text of l characters, from 1 to l.
std::vector<std::size_t> prefix_lengths(std::size_t l, std::size_t n);
std::vector<std::string> prefix_labels(const std::vector<std::size_t> &lengths, std::string_view text);
// The first tracked output over prefixes: a curve for one letter text, a grid for two.
std::optional<FigurePiece> prefix_figure(SampleBudget &budget, const FigureSubject &subject);

} // namespace quvo
