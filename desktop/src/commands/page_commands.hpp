// Clauses about the open page and the window: screen questions, tabs, figures, compute, reset, solve-for,
// scrolling, resizing and waiting.
#pragma once

#include "commands/screen_model.hpp"
#include "commands/words.hpp"

#include <span>
#include <string_view>

namespace kolvane::intent {

// "what is the cutoff frequency", "where am i": a note, never an action.
ClauseResult value_question_intent(std::span<const CommandWord> words, const ScreenModel &model);
// "why", "show the inputs", "show the figures".
ClauseResult tab_intent(std::span<const CommandWord> words, const ScreenModel &model);
// "next figure", "enlarge the impulse response"; records the enlarged figure in the model.
ClauseResult figure_ref_intent(std::span<const CommandWord> words, ScreenModel &model);
// "compute", "reset to the defaults".
ClauseResult compute_reset_intent(std::span<const CommandWord> words, std::string_view view);
// "solve for R2" on a page that can solve for an input.
ClauseResult solve_for_intent(std::span<const CommandWord> words, const ScreenModel &model);
// "scroll the menu up", "page down".
ClauseResult scroll_intent(std::span<const CommandWord> words, std::string_view view);
// "resize the window to 1600 by 1000".
ClauseResult resize_intent(std::span<const CommandWord> words);
// "wait 2 seconds", "wait until it is done".
ClauseResult wait_intent(std::span<const CommandWord> words);

} // namespace kolvane::intent
