// The question reader's model of a pack: weighted capability words, compiled forms and input
// signatures, built once per pack model and shared read-only through a small cache.
#pragma once

#include "ask/ask_forms.hpp"

#include <quvo/model.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace quvo {

struct WeightedWordSet {
    std::unordered_set<std::string> words;
    float weight = 0.0f;
};

struct AskCapability {
    std::string id;
    std::string name;
    std::string topic; // underscores as blanks; "other" or "formulas" when empty
    std::vector<WeightedWordSet> word_sets;
    std::vector<std::string> texts;
    std::string method;
    std::string_view kind; // "procedure" or "formula"
};

// A capability whose word set holds a word, with that set's weight.
struct WordHolder {
    std::size_t capability;
    float weight;
};

struct NameWords {
    std::vector<std::string> words; // sorted, distinct
    float total = 0.0f;
};

// (type, kind) pairs of a procedure's inputs, sorted.
using InputSignature = std::vector<std::pair<std::string, std::string>>;

struct AskModel {
    std::vector<AskCapability> capabilities; // relations first, then procedures
    std::vector<std::string> vocabulary;     // sorted by bytes
    std::vector<CompiledForm> forms;
    std::vector<NameWords> name_words; // one per capability
    std::unordered_map<std::string, float> word_weights;
    std::unordered_map<std::string, std::vector<WordHolder>> word_holders; // from index_word_holders
    std::unordered_set<std::string> symbols;
    std::map<InputSignature, std::vector<std::string>> signatures;
    // Per procedure key: the capabilities that read the same inputs, or give the same results from one
    // input more or fewer.
    std::unordered_map<std::string, std::vector<std::string>> siblings;
    // Normalised words of procedures' names and keywords, and of their input symbols: the keys that hold them.
    std::unordered_map<std::string, std::vector<std::string>> naming_words;
    std::unordered_map<std::string, std::vector<std::string>> symbol_words;
    // Per procedure key: every word of its name, keywords, inputs and outputs, which a question must share
    // with it to be answered by it.
    std::unordered_map<std::string, std::unordered_set<std::string>> evidence_words;
    // Per word: how many procedures' evidence words hold it (counted once, not per question).
    std::unordered_map<std::string, std::size_t> evidence_owners;
    // The first six letters of a vocabulary noun in "-tion" or "-sion" ("convol"): that noun, where one noun
    // alone has them; a verb written with the same letters ("convolved") says it.
    std::unordered_map<std::string, std::string> action_nouns;
};

// The noun of the action a verb form names ("convolved", "correlate", "quantizing"), as the vocabulary
// writes it, or none.
const std::string *action_noun(const AskModel &model, std::string_view word);

// How many procedures' evidence words hold `word`.
inline std::size_t evidence_owner_count(const AskModel &model, const std::string &word) {
    auto it = model.evidence_owners.find(word);
    return it == model.evidence_owners.end() ? 0 : it->second;
}

void add_word_set(std::vector<WeightedWordSet> &sets, const std::vector<std::string> &phrases, float weight);
InputSignature input_signature(const std::vector<InputSpec> &inputs, bool required_only);
// Fills word_holders from the capabilities' word sets.
void index_word_holders(AskModel &model);
AskModel build_ask_model(const PackModel &model);

// The shared reader model of a pack model, built on its first request and then reused.
std::shared_ptr<const AskModel> ask_model(const PackModel &model);
// The reader model of the installed pack.
std::shared_ptr<const AskModel> ask_model();

inline constexpr std::size_t kAskModelCacheSize = 64;

// How many reader models ask_model has built in this process.
std::uint64_t ask_model_builds();

// SipHash-1-3 with a zero key.
std::uint64_t siphash13(std::string_view bytes);
// The fingerprint of the model's name, version, form count and capability keys, names and counts.
std::uint64_t ask_model_fingerprint(const PackModel &model);

} // namespace quvo
