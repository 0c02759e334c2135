// What the pieces of the question entry share: the Asker class and its limits.
#pragma once

#include "ask/ask_entry.hpp"

#include "ask/ask_choice.hpp"
#include "ask/ask_english.hpp"
#include "ask/ask_evidence.hpp"
#include "ask/ask_expressions.hpp"
#include "ask/ask_formulas.hpp"
#include "ask/ask_qualifiers.hpp"
#include "ask/ask_result.hpp"
#include "ask/ask_units.hpp"
#include "ask/ask_words.hpp"
#include "model/engine.hpp"
#include "model/lib.hpp"

#include <quvo/engine.hpp>
#include <quvo/unicode.hpp>
#include <quvo/units.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <set>

namespace quvo {

namespace entry_parts {
constexpr std::size_t kMaxQueryWords = 60;
constexpr std::size_t kMaxAlternatives = 4;

struct FormMatch {
    const CompiledForm *form;
    NamedInputs values;
};
void set_text(Json &result, std::string key, std::string_view text);

class Asker {
public:
    Asker(const PackModel &pack, const AskModel &model, std::vector<QuestionToken> tokens);
    Json run();

private:
    Json in_users_words(Json result) const;
    AskCandidate form_reading(const FormMatch &m) const;

    Json answer_form(const FormMatch &m) const {
        return answer_reading(pack_, form_reading(m), "form", Json::array());
    }
    // No reading answers: the capabilities nearest the words are offered; `seen` says what stood in the way.
    Json out_of_scope(const std::vector<CapScore> &hits, std::string_view seen = "") const {
        Json result = ask_outcome("OUT_OF_SCOPE", fmt::format("No capability of this model reads this question{}. "
                                                              "Search the capabilities, or use a documented example.",
                                                              seen));
        result.set("alternatives", ask_alternatives(pack_, top_capability_ids(hits, kMaxAlternatives, model_)));
        return result;
    }
    Json choose_form(const std::vector<FormMatch> &matches) const;
    std::vector<std::vector<WordMatch>> query_words() const;
    std::optional<std::string_view> measure_word(const QuestionToken *t) const;
    bool says_sampled_without_samples() const;

    static std::optional<std::string_view> result_initials(std::string_view w) {
        static constexpr std::pair<std::string_view, std::string_view> kInitials[] = {
            {"fspl", "free space path loss"},
            {"psd", "power spectral density"},
            {"rsl", "received power"},
        };
        for (auto [from, to] : kInitials)
            if (w == from)
                return to;
        return std::nullopt;
    }
    static std::optional<std::string_view> synonym(std::string_view w);
    void credit_asked_units(std::vector<AskCandidate> &candidates) const;
    void read_cycles_as_periods();
    static void read_list_extremes(std::vector<QuestionToken> &tokens);
    static bool part_number_letters(const std::vector<QuestionToken> &tokens, std::size_t k);
    void split_qualified_acronym(std::vector<QuestionToken> &tokens, std::size_t &k) const;
    void split_named_compound(std::vector<QuestionToken> &tokens, std::size_t &k) const;
    static bool coefficients_written(const std::vector<QuestionToken> &tokens);
    void read_synonyms();
    void correct_typos();
    std::optional<std::string> single_edit_match(const std::string &w) const;
    static void read_round_indices(std::vector<QuestionToken> &tokens);
    static void read_magnitude_bars(std::vector<QuestionToken> &tokens);
    static void read_angle_marks(std::vector<QuestionToken> &tokens);
    static void read_idioms(std::vector<QuestionToken> &tokens);
    static void read_quarter_cycle_shifts(std::vector<QuestionToken> &tokens);
    static void read_transform_names(std::vector<QuestionToken> &tokens);
    bool symbols_of_one_procedure() const;
    Json read_generally();
    void drop_untold_words(std::vector<AskCandidate> &candidates) const;
    std::vector<std::size_t> examined_hits(const std::vector<CapScore> &hits) const;

    // A word of some capability's name.
    bool name_word(const std::string &w) const {
        return std::any_of(pack_.procedures.begin(), pack_.procedures.end(), [&](const Procedure &p) {
            std::vector<ContentWord> words = content_words(p.name);
            return std::any_of(words.begin(), words.end(), [&](const ContentWord &x) { return x.word == w; });
        });
    }

    bool states_a_list() const {
        return std::any_of(tokens_.begin(), tokens_.end(), [](const QuestionToken &t) { return t.kind == TokenKind::List; });
    }
    bool bare_run_of_readings() const;

    static bool places_a_list(const AskCandidate &c) {
        return std::any_of(c.inputs.begin(), c.inputs.end(),
                           [](const auto &in) { return in.second.is_json() && in.second.json().is_array(); });
    }

    // The reading's target is the result its answer would lead with: named by the question, or the primary.
    bool leads_with_target(const AskCandidate &c) const {
        if (!c.target)
            return false;
        const Procedure *p = find_capability(pack_.procedures, c.capability);
        return p && (c.target_named || *c.target == p->primary);
    }
    bool in_name(const std::string &id, const std::string &w) const;
    bool says_name_word(std::string_view name) const;
    bool says_word_not_in(std::string_view a, std::string_view b) const;
    bool says_shared_noun(std::string_view a, std::string_view b) const;

    // A word at most 15 capabilities know.
    bool rare_word(const std::string &w) const {
        if (auto it = model_.word_weights.find(w); it != model_.word_weights.end())
            return it->second >= rare_word_threshold(model_);
        std::size_t n = evidence_owner_count(model_, w);
        return n > 0 && n <= 15;
    }

    // A word of the capability's name, inputs or outputs (its examples name many things besides).
    bool knows(const AskCandidate &c, const std::string &w) const {
        auto it = model_.evidence_words.find(c.capability);
        return it != model_.evidence_words.end() && it->second.contains(w);
    }

    // "How many seconds of signal", "in milliseconds": a unit spelled out asks a result in it; it names
    // a kind of quantity that many capabilities share, never one of them.
    bool asked_in_unit_word(std::size_t i) const {
        if (i == 0 || tokens_[i].lower.find('-') != std::string::npos)
            return false;
        const std::string &before = tokens_[i - 1].lower;
        if (before != "many" && before != "in")
            return false;
        return parse_unit(tokens_[i].text).has_value() || unit_spelling(tokens_[i].lower).unit.has_value();
    }
    void doubt_rival_words(std::vector<AskCandidate> &candidates) const;
    void doubt_analog_of_sampled(std::vector<AskCandidate> &candidates) const;
    void doubt_named_siblings(std::vector<AskCandidate> &candidates) const;
    void doubt_context_words(std::vector<AskCandidate> &candidates) const;
    void doubt_synonyms_of_others(std::vector<AskCandidate> &candidates) const;
    const Procedure *shown_capability(const Json &result) const;
    static const std::vector<Json> *shown_row(const Json &result);
    static std::string own_text(const Procedure &p, bool inputs, bool outputs);

    // The answer withdrawn: the reading goes back to its form, with the reason in words.
    static Json withdrawn(Json result, std::string message) {
        result.set("outcome", Json::string("NEEDS_INPUT"));
        result.set("needs", Json::array());
        remove_answer_member(result);
        set_text(result, "message", std::move(message));
        return result;
    }

    std::string not_read_completely(const Procedure &p, std::string_view reason) const {
        return fmt::format("This looks like {}, but the question could not be read completely ({}). Check the "
                           "inputs and solve it from the form.",
                           capability_display(pack_, p.key).first, reason);
    }
    Json doubt_fraction_above_whole(Json result) const;
    Json doubt_unsummed_total(Json result) const;
    Json doubt_named_other(Json result) const;
    static std::set<std::string> meaning_words(const OutputSpec &o);

    // The result a reply is about to show: its capability, first row and that row's output; null members
    // when the reply shows none.
    struct ShownResult {
        const Procedure *capability = nullptr;
        const std::vector<Json> *row = nullptr;
        const OutputSpec *output = nullptr;
    };
    ShownResult shown_result(const Json &result) const;
    Json doubt_result_said_aside(Json result) const;
    Json doubt_no_frequency(Json result) const;
    Json doubt_other_scheme(Json result) const;
    Json doubt_other_part(Json result) const;
    void doubt_sequences_of_others(std::vector<AskCandidate> &candidates) const;
    bool asks_yes_or_no() const;
    static bool soft_doubt(const std::string &d);
    void settle_soft_doubts(std::vector<AskCandidate> &candidates) const;
    void lead_by_asked_words(AskCandidate &c) const;
    bool asks_result_of_other(const AskCandidate &c, const std::vector<AskCandidate> &candidates) const;
    void doubt_size_of_place(std::vector<AskCandidate> &candidates) const;
    bool size_asked_of_place(const Procedure &p, const std::string &symbol) const;
    bool time_asked_of_other(const Procedure &p, const std::string &symbol) const;
    bool ratio_asked_of_other(const Procedure &p, const std::string &symbol) const;

    // The capability's place in the reader model, or past its end.
    std::size_t capability_index(const std::string &id) const {
        for (std::size_t i = 0; i < model_.capabilities.size(); ++i)
            if (model_.capabilities[i].id == id)
                return i;
        return model_.capabilities.size();
    }
    bool rival_word(const AskCandidate &c, const std::vector<AskCandidate> &candidates) const;
    std::optional<std::string> best_named_output(const Procedure &p, bool &open, bool &by_plural) const;
    static std::vector<AskCandidate>::const_iterator closest(const std::vector<AskCandidate> &candidates);

    // The question names a model, a variant or a response type this reading does not cover.
    static bool names_uncovered(const AskCandidate &c) {
        return std::any_of(c.doubts.begin(), c.doubts.end(), [](const std::string &d) {
            return d.starts_with("the question names '") && d.ends_with("', which this capability does not cover");
        });
    }
    static bool ruled_out(const AskCandidate &c);
    static bool argues_against_itself(const AskCandidate &c);
    bool said_of_variant(const AskCandidate &o, const std::string &w) const;
    void drop_words_of_ruled_out(std::vector<AskCandidate> &candidates) const;
    bool gives_its_result(const AskCandidate &c) const;
    void read_response_at_zero_frequency(std::vector<AskCandidate> &candidates) const;
    void settle_pointed_readings(std::vector<AskCandidate> &candidates) const;

    // The question writes in capitals a word of another capability that this reading does not know ("FIR").
    bool misses_acronym(const AskCandidate &c) const {
        static constexpr std::string_view kHead = "the question asks about '";
        return std::any_of(c.doubts.begin(), c.doubts.end(), [&](const std::string &d) {
            if (!d.starts_with(kHead))
                return false;
            std::string w = d.substr(kHead.size(), d.find('\'', kHead.size()) - kHead.size());
            return std::any_of(tokens_.begin(), tokens_.end(), [&](const QuestionToken &t) {
                return t.kind == TokenKind::Word && t.lower == w && t.text != t.lower;
            });
        });
    }

    // The reading takes every stated value and needs nothing more.
    static bool places_everything(const AskCandidate &c) {
        return c.needs.empty() && c.unread == 0 && !c.inputs.empty();
    }
    bool written_as_index(const std::string &symbol) const;
    bool takes_the_reading_and_an_index(const Procedure &p, const AskCandidate &c) const;

    // The question says it matches one thing to another ("match", "matching"; not "matched", "mismatch").
    bool says_matching() const {
        return std::any_of(tokens_.begin(), tokens_.end(), [](const QuestionToken &t) {
            return t.kind == TokenKind::Word && (t.lower == "match" || t.lower == "matching");
        });
    }

    static bool content_words_contain(std::string_view text, std::string_view word) {
        std::vector<ContentWord> words = content_words(text);
        return std::any_of(words.begin(), words.end(), [&](const ContentWord &w) { return w.word == word; });
    }

    // A reading that places everything and whose doubts are all about wording.
    static bool settles(const AskCandidate &c) {
        return places_everything(c) && std::all_of(c.doubts.begin(), c.doubts.end(), soft_doubt);
    }
    bool asks_unknown_quantity() const;

    // The question writes a placed input with its own symbol: "b = [1, 1]".
    bool labels_an_input(const AskCandidate &c) const {
        for (const auto &[symbol, value] : c.inputs)
            for (std::size_t i = 0; i + 1 < tokens_.size(); ++i)
                if (tokens_[i].text == symbol && (tokens_[i + 1].text == "=" || tokens_[i + 1].text == ":"))
                    return true;
        return false;
    }

    // Both readings find a result, and the first gives one of the kind and symbol the second found (a power
    // "Pr", a level in dBm).
    bool same_result_kind(const AskCandidate &a, const AskCandidate &b) const {
        const OutputSpec *x = target_output(pack_, a), *y = target_output(pack_, b);
        const Procedure *p = find_capability(pack_.procedures, a.capability);
        return x && y && p && std::any_of(p->outputs.begin(), p->outputs.end(), [&](const OutputSpec &o) {
                   return o.symbol == y->symbol && o.kind == y->kind;
               });
    }
    bool states_a_stranger(const AskCandidate &c) const;
    bool labels_only_strangers() const;
    std::size_t rare_name_words_said(const AskCandidate &c, bool stems = false) const;
    Json choose(const std::vector<AskCandidate> &candidates, const std::vector<CapScore> &hits,
                const std::vector<std::string> &notes) const;
    void write_debug_lines(const std::vector<AskCandidate> &candidates) const;

    const PackModel &pack_;
    const AskModel &model_;
    std::vector<QuestionToken> tokens_;
    std::vector<QuestionToken> written_; // as typed: before synonyms and typo corrections
    std::vector<QuestionToken> body_;
};

} // namespace entry_parts

using namespace entry_parts;

} // namespace quvo
