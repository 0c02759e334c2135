// Ordering the readings of a question, choosing among them, and writing an answered reading's members.
#include "ask/ask_choice.hpp"

#include "ask/ask_words.hpp"
#include "model/engine.hpp"
#include "runtime/py_json.hpp"

#include <quvo/unicode.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quvo {

// Ranks the candidate readings of a question, decides which of them compete with the best one, and
// writes parts of the answer as JSON. Two signals drive the choice: the score, and whether two
// readings ask for the same quantity, judged by target symbol or by the head words of the output's
// meaning. Those head words come from asked_quantity_words, which both near_best_candidates and
// is_rival_reading use, so a change there moves both decisions. No state is kept between calls.
// Filtering and near-best selection keep the order they receive, so sorting has to come first if
// their results are to be ranked.
void sort_candidates(std::vector<AskCandidate> &readings) {
    // A score that is not a number sorts last, so the order stays a strict weak one.
    auto key = [](float score) {
        return std::isnan(score) ? -std::numeric_limits<float>::infinity() : score;
    };
    std::stable_sort(readings.begin(), readings.end(), [&](const AskCandidate &a, const AskCandidate &b) {
        // Both tests go through key, so two NaN scores tie and fall through to the id. Comparing
        // raw scores would make NaN differ even from itself.
        if (key(a.score) != key(b.score))
            return key(a.score) > key(b.score);
        return a.capability < b.capability;
    });
}

// Keeps the readings whose capability is the key of one of the given relations, in their existing
// order. An empty formula list therefore removes every reading.
void retain_formula_candidates(std::vector<AskCandidate> &readings, const std::vector<Relation> &formulas) {
    std::erase_if(readings, [&](const AskCandidate &c) {
        return std::none_of(formulas.begin(), formulas.end(),
                            [&](const Relation &r) { return r.key == c.capability; });
    });
}

std::optional<std::vector<std::string>> asked_quantity_words(const std::vector<Procedure> &procedures,
                                                             const AskCandidate &reading) {
    auto proc = std::find_if(procedures.begin(), procedures.end(),
                             [&](const Procedure &p) { return p.key == reading.capability; });
    // A capability that is not a procedure, such as a formula, has no outputs to look in, so it
    // yields no words.
    if (proc == procedures.end() || !reading.target)
        return std::nullopt;
    auto out = std::find_if(proc->outputs.begin(), proc->outputs.end(),
                            [&](const OutputSpec &o) { return o.symbol == *reading.target; });
    if (out == proc->outputs.end())
        return std::nullopt;
    std::vector<QuestionToken> tokens = tokenize_question(out->meaning);
    std::vector<std::string> head = noun_phrase(tokens, 0, tokens.size()).head;
    // An empty head becomes nullopt, so callers comparing two results with == never see two empty
    // lists count as the same quantity.
    if (head.empty())
        return std::nullopt;
    // Normalising lets two meanings that differ just in word form compare equal. The comparison is
    // still by whole list, so count and order of the words matter.
    for (std::string &w : head)
        w = normalize_word(w);
    return head;
}

bool result_lists_values(const std::vector<Procedure> &procedures, const AskCandidate &reading) {
    const Procedure *proc = find_capability(procedures, reading.capability);
    if (!proc || !reading.target)
        return false;
    auto out = std::find_if(proc->outputs.begin(), proc->outputs.end(),
                            [&](const OutputSpec &o) { return o.symbol == *reading.target; });
    if (out == proc->outputs.end())
        return false;
    // The raw meaning is searched first because these marks settle the matter whatever the head
    // noun is. The matches are case-sensitive substrings.
    if (out->meaning.find("..") != std::string::npos || out->meaning.find("every") != std::string::npos ||
        out->meaning.find("each") != std::string::npos)
        return true;
    std::vector<QuestionToken> tokens = tokenize_question(out->meaning);
    std::vector<std::string> head = noun_phrase(tokens, 0, tokens.size()).head;
    if (head.empty())
        return false;
    const std::string last = unicode::lower(head.back());
    // A final s alone does not prove a plural. "gas" fails on length, and a longer word such as
    // "bias" counts as plural only if normalize_word changes it.
    return last.size() >= 4 && last.back() == 's' && normalize_word(last) != last;
}

namespace {

// The words of the procedure's result `symbol`, with those of its name when `named` (the name says what the
// primary result is: "Coefficients of a window function").
// With `results_only`, of a name "A from B" only A's words: B is what the capability is given.
WordSet result_words(const Procedure &procedure, const std::string &symbol, bool named, bool results_only = false) {
    WordSet words;
    auto out = std::find_if(procedure.outputs.begin(), procedure.outputs.end(),
                            [&](const OutputSpec &o) { return o.symbol == symbol; });
    // An unknown symbol gives an empty set even when named is true, so the procedure's name is
    // never matched on its own.
    if (out == procedure.outputs.end())
        return words;
    words = output_word_set(*out);
    std::string_view name = procedure.name;
    // When " from " is absent, find returns npos and substr keeps the whole name. "VSWR from
    // reflection coefficient" is cut to "VSWR". This has an effect only when named is also set.
    if (results_only)
        name = name.substr(0, name.find(" from "));
    if (named)
        for (const ContentWord &w : content_words(name))
            words.insert(normalize_word(w.word));
    return words;
}

// The asked word, or a model word it stands for, is one of `words`.
bool names_one_of(const WordSet &words, const std::string &asked) {
    // A generic word is rejected even if the set contains it, since sharing one says nothing about
    // which result is meant. Synonyms pass the same test.
    auto names = [&](std::string_view w) { return !is_generic_word(w) && words.contains(std::string(w)); };
    std::vector<std::string_view> also = output_synonyms(asked);
    return names(asked) || std::any_of(also.begin(), also.end(), names);
}

} // namespace

bool asked_words_name_result(const Procedure &procedure, const std::string &symbol,
                             const std::vector<std::string> &asked, bool results_only) {
    // The name is added just for the primary output. For another output, a word found only in the
    // procedure's name does not count as naming it.
    WordSet words = result_words(procedure, symbol, symbol == procedure.primary, results_only);
    std::vector<std::string> read = read_as_output_words(procedure, asked);
    return !words.empty() &&
           std::any_of(read.begin(), read.end(), [&](const std::string &w) { return names_one_of(words, w); });
}

bool asked_word_tells_apart(const Procedure &a, const Procedure &b, const std::string &symbol,
                            const std::vector<std::string> &asked) {
    // Names are included here whether or not the symbol is primary, and in full, because the name
    // may be what distinguishes two procedures sharing a symbol.
    WordSet mine = result_words(a, symbol, true), theirs = result_words(b, symbol, true);
    // One and the same word must match a and miss b. Asked "magnitude spectrum" of a "Magnitude
    // spectrum" and a "Phase spectrum", "spectrum" fits both and decides nothing, while
    // "magnitude" can decide.
    return std::any_of(asked.begin(), asked.end(), [&](const std::string &w) {
        return names_one_of(mine, w) && !names_one_of(theirs, w);
    });
}

namespace {

// "Reflection coefficient of 0.2, what's the VSWR?": a name "A from B" says what its capability is given in B,
// and B's words name none of its results.
bool asked_words_name_target(const std::vector<Procedure> &procedures, const AskCandidate &reading,
                             const std::vector<std::string> &asked) {
    const Procedure *p = find_capability(procedures, reading.capability);
    return p && reading.target && asked_words_name_result(*p, *reading.target, asked, true);
}

} // namespace

// The returned pointers refer to elements of rest, so rest must outlive them and not be resized or
// reordered while they are in use.
std::vector<const AskCandidate *> near_best_candidates(const std::vector<AskCandidate> &rest,
                                                       const AskCandidate &best, const PackModel &model,
                                                       const std::vector<std::string> &asked) {
    std::vector<const AskCandidate *> out;
    const bool best_named = !asked.empty() && asked_words_name_target(model.procedures, best, asked);
    // The outer optional records whether the lookup has run, the inner one whether it found words.
    // A failed lookup is thus remembered too and not repeated for the next reading.
    std::optional<std::optional<std::vector<std::string>>> best_words; // computed once, when needed
    for (const AskCandidate &c : rest) {
        if (best_named && !asked_words_name_target(model.procedures, c, asked))
            continue;
        // Close scores qualify whatever they compute. With best at 0.6, a reading at 0.52 gives
        // 0.624 and is kept; one at 0.45 gives 0.54 and must pass the same-quantity test below.
        if (c.score * 1.2f >= best.score) {
            out.push_back(&c);
            continue;
        }
        bool same = false;
        // Equal target symbols are enough, with no look at the wording. Otherwise the head words
        // must match exactly, and a reading without any is dropped.
        if (c.target && best.target && *c.target == *best.target) {
            same = true;
        } else {
            std::optional<std::vector<std::string>> words = asked_quantity_words(model.procedures, c);
            if (!words)
                continue;
            if (!best_words)
                best_words = asked_quantity_words(model.procedures, best);
            same = *best_words && **best_words == *words;
        }
        // The same quantity earns a wider margin, a factor of two: against 0.6, a score of 0.45
        // gives 0.9 and is kept, while 0.25 gives 0.5 and is not.
        if (same && c.score * 2.0f >= best.score)
            out.push_back(&c);
    }
    return out;
}

// Not the opposite of misses_asked_result: a reading with a target and some unrelated doubt
// satisfies neither, and no reading satisfies both.
bool finds_asked_result(const AskCandidate &reading) {
    return reading.target && reading.doubts.empty() && !reading.inputs.empty();
}

bool misses_asked_result(const AskCandidate &reading) {
    return !reading.target || std::any_of(reading.doubts.begin(), reading.doubts.end(), [](const std::string &d) {
               // Doubts are recognised by their text, so these fragments must stay in step with
               // the wording used where doubts are written; a rewording there would silently stop
               // matching. "the question asks for " counts only with one of the two endings.
               return d.starts_with("the question does not name a result") || d.starts_with("the asked '") ||
                      d.starts_with("the asked quantity is the input ") ||
                      d.starts_with("the question does not say which quantity") ||
                      (d.starts_with("the question asks for ") && d.ends_with(", which this capability does not give")) ||
                      (d.starts_with("the question asks for ") && d.ends_with(", which this reading takes as given"));
           });
}

bool is_rival_reading(const PackModel &model, const AskModel &ask, const AskCandidate &best,
                      const AskCandidate &top) {
    auto proc = std::find_if(model.procedures.begin(), model.procedures.end(),
                             [&](const Procedure &p) { return p.key == best.capability; });
    if (proc == model.procedures.end())
        return false;
    // The top reading is a rival only if it is among the capabilities returned for the best one's
    // inputs and its result has the same head words.
    std::vector<std::string> same = same_input_capabilities(ask, proc->inputs);
    if (!one_of(same, top.capability))
        return false;
    std::optional<std::vector<std::string>> top_words = asked_quantity_words(model.procedures, top);
    if (!top_words)
        return false;
    std::optional<std::vector<std::string>> best_words = asked_quantity_words(model.procedures, best);
    return best_words && *best_words == *top_words;
}

std::pair<std::string, std::string> capability_display(const PackModel &model, std::string_view id) {
    // Relations are searched first, so an id present in both lists is shown as a formula.
    for (const Relation &r : model.relations) {
        if (r.key == id)
            return {r.name, "formula"};
    }
    for (const Procedure &p : model.procedures) {
        if (p.key == id)
            return {p.name, "procedure"};
    }
    return {};
}

std::vector<std::string> top_capability_ids(const std::vector<CapScore> &scores, std::size_t n,
                                            const AskModel &ask) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < std::min(n, scores.size()); ++i) {
        // An index outside the capability list is skipped and not replaced by a later score, so
        // fewer than n ids can come back. The scores are taken in the order given.
        if (scores[i].index < ask.capabilities.size())
            out.push_back(ask.capabilities[scores[i].index].id);
    }
    return out;
}

std::vector<std::string> candidate_ids(const AskCandidate &best,
                                       const std::vector<const AskCandidate *> &retained) {
    // The best reading's id comes first, followed by the retained ones in their order.
    std::vector<std::string> out{best.capability};
    for (const AskCandidate *c : retained)
        out.push_back(c->capability);
    return out;
}

std::optional<Json> remove_answer_member(Json &object) {
    if (!object.is_object())
        return std::nullopt;
    Json::Object &members = object.as_object();
    auto it =
        std::find_if(members.begin(), members.end(), [](const JsonMember &m) { return m.key == "answer"; });
    if (it == members.end())
        return std::nullopt;
    // The value has to be moved out before the erase, which destroys or overwrites the member it
    // points to.
    Json value = std::move(it->value);
    members.erase(it);
    return value;
}

Json texts_to_json(const std::vector<std::string> &texts) {
    Json out = Json::array();
    for (const std::string &t : texts)
        push_text_value(out, t);
    return out;
}

void write_optional_text(Json &object, std::string key, const std::optional<std::string> &text) {
    // An absent text is written as null, so the member is present either way.
    object.set(std::move(key), text ? Json::string(*text) : Json::null());
}

void write_si_values(Json &object, const std::vector<SiEntry> &si) {
    Json::Array items;
    for (const SiEntry &e : si)
        items.push_back(Json::array({Json::string(e.symbol), json_float(e.value)}));
    object.set("si", Json::array(std::move(items)));
}

void write_output_values(Json &object, const std::vector<OutputValue> &values) {
    Json::Array items;
    // Each value becomes a three-element array in the fixed order symbol, value, unit, so readers
    // depend on position.
    for (const OutputValue &v : values)
        items.push_back(Json::array({Json::string(v.symbol), v.value, Json::string(v.unit)}));
    object.set("values", Json::array(std::move(items)));
}

void write_assumptions(Json &object, const std::vector<std::string> &texts) {
    object.set("assumptions", texts_to_json(texts));
}

void push_text_value(Json &array, std::string text) {
    array.push_back(Json::string(std::move(text)));
}

} // namespace quvo
