// The command reader: one typed sentence and the screen's snapshot to actions or a reply.
#pragma once

#include "commands/screen_model.hpp"
#include "commands/words.hpp"

#include <quvo/json.hpp>

#include <string_view>
#include <variant>

namespace kolvane::intent {

// Either a reply alone, or actions (possibly none) with an optional note.
struct IntentOutcome {
    std::variant<Reply, ClauseActions> value;

    bool is_reply() const noexcept { return std::holds_alternative<Reply>(value); }
};

// A longer sentence, or one of more clauses, is refused at once: real commands are a line of a few clauses,
// and reading a runaway one would hold the window's thread.
inline constexpr std::size_t kMaxSentenceChars = 2000;
inline constexpr std::size_t kMaxSentenceClauses = 50;

// Never fails: every refusal is a reply. Runs searches and recomputations on the calling thread.
IntentOutcome read_intent(std::string_view sentence, const quvo::Json &snapshot);

// The fixed tests that run on a clause before the recognizer chain (help, quit, home, navigation panel,
// theme, about and version, screenshot, copy, closing).
ClauseResult fixed_clause_tests(std::span<const CommandWord> clause, ScreenModel &model);
// The recognizers in their order; the first that claims the clause answers.
ClauseResult recognizer_chain(std::span<const CommandWord> clause, ScreenModel &model,
                              std::span<const std::string> later_symbols);
// What an action does to the reader's model, so that later clauses see the page it leads to.
void apply_to_model(const ActionKind &action, ScreenModel &model);

} // namespace kolvane::intent
