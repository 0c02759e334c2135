// Capability search with a one-entry process-wide cache, and typed questions read by the engine.
#pragma once

#include <quvo/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace kolvane {

struct SearchResult {
    std::string_view model; // the built-in pack's id, from the pack table
    std::string model_title;
    std::string key;
    std::string title;
    std::string topic;
    float score = 0.0f;
    friend bool operator==(const SearchResult &, const SearchResult &) = default;
};

struct SearchCacheEntry {
    std::string query;
    std::size_t limit = 0;
    std::vector<SearchResult> hits;
};

// The engine's question entries; tests put canned replies in front of them.
struct QuestionEngine {
    std::string (*ask)(std::string_view question);
    std::string (*search_capabilities)(std::string_view query, std::size_t limit);
};
// Installs other entries and returns the ones in use before.
QuestionEngine set_question_engine(QuestionEngine engine);

// One hit with its title and topic from the index when the index lists the key.
SearchResult make_hit(std::string_view model, std::string_view key, std::string_view name, float score,
                      std::string_view topic);

// The best hits for a query, at most `limit`; leading white space does not count, trailing does.
std::vector<SearchResult> search(std::string_view query, std::size_t limit);

struct ReadingInput {
    std::string name;
    std::string value;
    std::string unit;
    friend bool operator==(const ReadingInput &, const ReadingInput &) = default;
};

struct Read {
    SearchResult hit;
    std::vector<ReadingInput> inputs;
    std::vector<SearchResult> alternatives;
    std::string outcome;
    std::string message;
    std::vector<std::string> needs;
    std::optional<std::string> target;
    // The output the engine's answer shows first: the one the question asks for.
    std::optional<std::string> leading_output;
    bool answered = false;
};

struct NotRead {
    std::string message;
    std::vector<SearchResult> closest;
};

using QuestionReading = std::variant<Read, NotRead>;

QuestionReading read_question(std::string_view question);

// The reader doubts this reading of its question: a word it could not read, a value it could not place, a
// choice between capabilities. Such a reading is never shown as an answer until the user asks for one. The
// engine's reply names no doubts of its own, so the doubt is told from its shape: not answered, not solved,
// and a message giving a reason other than the inputs still needed.
bool doubted_reading(const Read &read);

// A value the engine read as the value and unit texts of an input field.
std::pair<std::string, std::string> input_text_from_json(const quvo::Json &value);
// The string elements of an array, in order; nothing for anything else.
std::vector<std::string> json_string_list(const quvo::Json *value);

} // namespace kolvane
