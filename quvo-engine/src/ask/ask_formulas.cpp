// Reading a question with the formula capabilities of a model, driven by its labels and reading terms.
#include "ask/ask_formulas.hpp"

#include "ask/ask_units.hpp"
#include "ask/ask_words.hpp"
#include "model/engine.hpp"

#include <quvo/value.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <set>
#include <utility>

namespace quvo {

namespace {

// Yields a shared empty array when `terms` is not an object, the key is absent or its value is not
// an array, so callers can loop without a check. The reference otherwise points into `terms` and
// lives only as long as it does.
const Json::Array &term_list(const Json &terms, std::string_view key) {
    static const Json::Array empty;
    const Json *found = terms.is_object() ? terms.find(key) : nullptr;
    return found && found->is_array() ? found->as_array() : empty;
}

// Gives nothing for a non-object entry, an absent key or a non-string value, which lets callers
// skip a malformed entry instead of failing on it.
std::optional<std::string> text_member(const Json &entry, std::string_view key) {
    const Json *found = entry.is_object() ? entry.find(key) : nullptr;
    if (found && found->is_string())
        return found->as_string();
    return std::nullopt;
}

// A phrase is found when its words are a run of the question's words; a one-word phrase of six or more
// bytes may also begin a longer question word.
bool phrase_found(const std::vector<std::string> &question, std::string_view phrase, bool as_prefix) {
    std::vector<std::string> words = option_words(phrase);
    if (contains_run(question, words))
        return true;
    if (!as_prefix || words.size() != 1 || words[0].size() < 6)
        return false;
    return std::any_of(question.begin(), question.end(),
                       [&](const std::string &w) { return w.starts_with(words[0]); });
}

WordSet set_of(const std::vector<std::string> &words) {
    return WordSet(words.begin(), words.end());
}

// Always gives at least one piece, and keeps empty ones: "a--b" split at '-' gives "a", "" and
// "b". Callers that cannot use empty pieces must drop them.
std::vector<std::string> split_at(std::string_view text, char sep) {
    std::vector<std::string> out;
    while (true) {
        std::size_t at = text.find(sep);
        out.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return out;
        text.remove_prefix(at + 1);
    }
}

// One number from the question: its text with any unit, the dimension that decides which symbols
// it may fill, and the nearby words that choose between several fitting symbols.
struct StatedValue {
    std::string text;
    Dimension dim;
    std::vector<ContextWord> context;
};

struct AskedLabel {
    std::string kind;
    std::string role;
    std::vector<std::string> words; // normalised phrase words
};

// Reads the question once into shared members (tags, values, asked words, label) and then tries
// each retrieved relation against them. The members after `words_` are filled by the read steps
// and `choose_label`; the const methods from `choose_target` on only use them. The model, pack and
// tokens are held by reference and must outlive the reader.
class FormulaReader {
public:
    FormulaReader(const AskModel &model, const PackModel &pack, const std::vector<QuestionToken> &tokens)
        : model_(model), pack_(pack), tokens_(tokens), words_(token_words(tokens)) {}

    // The order of the steps matters. Kind tags need the values, role defaults need the tags of
    // both earlier sources, and the label needs the asked words. Notes must be complete before the
    // first `read_relation`, because each candidate copies them into its doubts.
    FormulaReadings run(const std::vector<CapScore> &hits) {
        read_wordings();
        read_context();
        read_values();
        read_kind_tags();
        read_role_defaults();
        read_asked_words();
        choose_label();
        if (label_) {
            // Only the first `kFormulaHits` hits are tried, so the order of `hits` decides which
            // relations get a chance. A skipped hit still uses up its place.
            for (std::size_t i = 0; i < std::min(hits.size(), kFormulaHits); ++i) {
                if (hits[i].index >= model_.capabilities.size())
                    continue;
                const Relation *relation =
                    find_capability(pack_.relations, model_.capabilities[hits[i].index].id);
                // A hit may name a capability that is not among the pack's relations; it is passed
                // over.
                if (!relation)
                    continue;
                if (std::optional<AskCandidate> c = read_relation(*relation, hits[i].score))
                    out_.readings.push_back(std::move(*c));
            }
        } else {
            out_.notes.push_back("the asked quantity is not named");
        }
        // `out_` is a member, so it is moved out explicitly. That leaves the reader spent: `run`
        // is meant for one call.
        return std::move(out_);
    }

private:
    // Such a wording does not stop the reading. It leaves a note that ends up as a doubt on every
    // candidate. "unsupported" phrases must match as whole words, while "sign" and "refine"
    // phrases may also match as a prefix.
    void read_wordings() {
        const Json &terms = pack_.terms;
        for (auto [key, as_prefix] : {std::pair{"unsupported", false}, {"sign", true}, {"refine", true}}) {
            for (const Json &phrase : term_list(terms, key)) {
                if (phrase.is_string() && phrase_found(words_, phrase.as_string(), as_prefix))
                    out_.notes.push_back(
                        fmt::format("the wording '{}' is not read by this reader", phrase.as_string()));
            }
        }
    }

    void read_context() {
        for (const Json &entry : term_list(pack_.terms, "context")) {
            std::optional<std::string> phrase = text_member(entry, "phrase");
            std::optional<std::string> tag = text_member(entry, "tag");
            if (phrase && tag && phrase_found(words_, *phrase, false))
                tags_.insert(*tag);
        }
    }

    void read_values() {
        for (std::size_t i = 0; i < tokens_.size(); ++i) {
            const QuestionToken &t = tokens_[i];
            if (t.kind == TokenKind::List) {
                out_.notes.push_back("a list of values");
                continue;
            }
            // A number right after "^" is an exponent, part of the notation and not a quantity the
            // question states.
            if (t.kind != TokenKind::Number || (i > 0 && tokens_[i - 1].text == "^"))
                continue;
            std::optional<UnitReading> unit = read_unit_after(tokens_, i);
            std::size_t span = unit ? unit->count : 0;
            StatedValue v;
            v.text = unit ? fmt::format("{} {}", t.text, unit->unit) : t.text;
            // A number without a unit gets the default dimension, so it can only go to a symbol
            // whose kind has that same dimension.
            v.dim = unit ? unit->parsed.dim : Dimension{};
            v.context = context_words(tokens_, i, span);
            values_.push_back(std::move(v));
            // Steps over the unit's tokens so that a digit inside the unit is not read as another
            // value. With the number at index 3 and a unit of two tokens, `i` becomes 5 and the
            // loop goes on at 6.
            i += span;
        }
    }

    // Adds a situation tag when some stated value has the dimension of the tag's kind, so a unit
    // alone can set the situation. Unknown and dimensionless kinds set no tag.
    void read_kind_tags() {
        const Json *kind_tags = pack_.terms.is_object() ? pack_.terms.find("kind_tags") : nullptr;
        if (!kind_tags || !kind_tags->is_object())
            return;
        for (const JsonMember &m : kind_tags->as_object()) {
            const QuantityKind *kind = find_kind(pack_, m.key);
            if (!m.value.is_string() || !kind || is_dimensionless(kind->dim))
                continue;
            if (std::any_of(values_.begin(), values_.end(),
                            [&](const StatedValue &v) { return same_dimension(kind->dim, v.dim); }))
                tags_.insert(m.value.as_string());
        }
    }

    // Looks only at tags already gathered, so a tag added after this step would leave no note.
    void read_role_defaults() {
        for (const Json &tag : term_list(pack_.terms, "role_default_tags")) {
            if (tag.is_string() && tags_.contains(tag.as_string()))
                out_.notes.push_back("the wording sets which state a stated quantity belongs to");
        }
    }

    void read_asked_words() {
        if (!tokens_.empty()) {
            std::size_t start = asked_clause(tokens_).first;
            // An opening "how" is put in front of the pieces so that a label phrase beginning with
            // "how" can match as a run.
            if (tokens_[start].lower == "how")
                asked_pieces_.push_back("how");
        }
        for (const std::string &word : asked_words(tokens_)) {
            for (std::string &piece : split_at(word, '-')) {
                if (!piece.empty())
                    asked_pieces_.push_back(std::move(piece));
            }
        }
        // The pieces keep their order and spelling for matching label phrases as runs. This set
        // holds the normalised words without stop words, for comparing single words.
        for (const std::string &piece : asked_pieces_) {
            std::string w = normalize_word(piece);
            if (!is_stop_word(w))
                asked_set_.insert(std::move(w));
        }
    }

    // The longest label phrase found in the asked words wins. Phrases of equal length may share a
    // kind and role; if they differ, the label stays unset and `run` yields no readings.
    void choose_label() {
        std::vector<const std::string *> phrases;
        for (const auto &entry : pack_.labels)
            phrases.push_back(&entry.first);
        // Sorting makes the choice among equally long phrases independent of the order in which
        // the label map is walked.
        std::sort(phrases.begin(), phrases.end(),
                  [](const std::string *a, const std::string *b) { return *a < *b; });
        std::optional<AskedLabel> best;
        std::size_t best_len = 0;
        bool conflict = false;
        for (const std::string *phrase : phrases) {
            std::vector<std::string> words = option_words(*phrase);
            if (words.empty() || words.size() < best_len || !contains_run(asked_pieces_, words))
                continue;
            const auto &[kind, role] = pack_.labels.at(*phrase);
            if (words.size() > best_len) {
                // Normalised only after the run match, which compares unnormalised pieces. The
                // stored words are later compared with `asked_set_`, whose words are normalised.
                for (std::string &w : words)
                    w = normalize_word(w);
                best = AskedLabel{kind, role, std::move(words)};
                best_len = best->words.size();
                // A longer phrase settles a disagreement among shorter ones: two one-word labels
                // that conflict no longer matter once a two-word label matches.
                conflict = false;
            } else if (kind != best->kind || role != best->role) {
                // `best` is set here, since the first matching phrase has at least one word and so
                // beats the initial length of 0.
                conflict = true;
            }
        }
        if (!best || conflict)
            return;
        label_ = std::move(best);
        // Keeps the asked words the label does not account for; `read_relation` turns one of them
        // into a doubt if the target does not explain it either.
        for (const std::string &w : asked_set_) {
            if (w != "how" && !one_of(label_->words, w))
                remaining_.push_back(w);
        }
        std::sort(remaining_.begin(), remaining_.end());
    }

    // Needs `label_` to be set. A "plain" label accepts a symbol of its kind in any role; any
    // other role must be equal.
    const RelationSymbol *choose_target(const Relation &relation) const {
        std::vector<const RelationSymbol *> found;
        for (const RelationSymbol &s : relation.symbols) {
            if (s.kind == label_->kind && (label_->role == "plain" || s.role == label_->role))
                found.push_back(&s);
        }
        if (found.size() <= 1)
            return found.empty() ? nullptr : found[0];
        std::vector<std::size_t> counts;
        for (const RelationSymbol *s : found)
            counts.push_back(shared_word_count(set_of(word_set(s->desc)), asked_set_));
        auto best = std::max_element(counts.begin(), counts.end());
        // Several symbols fit, so the description sharing the most asked words must win alone.
        // Counts of 2, 1, 0 pick the first symbol; 1, 1 or 0, 0 pick none, and the relation is
        // dropped.
        if (*best == 0 || std::count(counts.begin(), counts.end(), *best) != 1)
            return nullptr;
        return found[static_cast<std::size_t>(best - counts.begin())];
    }

    // Joins the description's words with those of every label phrase for the same kind and role,
    // so a value's context can match either wording.
    WordSet symbol_words(const RelationSymbol &symbol) const {
        WordSet out = set_of(word_set(symbol.desc));
        for (const auto &[phrase, kind_role] : pack_.labels) {
            if (kind_role.first == symbol.kind && kind_role.second == symbol.role) {
                for (std::string &w : word_set(phrase))
                    out.insert(std::move(w));
            }
        }
        return out;
    }

    // Null when the pack does not know the symbol's kind; such a symbol can take no stated value.
    const KindDimension *kind_dim(const RelationSymbol &symbol) const {
        const QuantityKind *kind = find_kind(pack_, symbol.kind);
        return kind ? &kind->dim : nullptr;
    }

    // Gives nothing when no target can be picked, an excluded tag is present or a stated value
    // finds no place. A missing required tag is only a doubt, and a missing input is listed in
    // `needs`.
    std::optional<AskCandidate> read_relation(const Relation &relation, float score) const {
        const RelationSymbol *target = choose_target(relation);
        if (!target)
            return std::nullopt;
        std::vector<std::string> doubts;
        for (const std::string &tag : relation.requires_) {
            if (!tags_.contains(tag))
                doubts.push_back(fmt::format("the situation '{}' is not stated", underscores_as_blanks(tag)));
        }
        if (std::any_of(relation.excludes.begin(), relation.excludes.end(),
                        [&](const std::string &tag) { return tags_.contains(tag); }))
            return std::nullopt;

        std::vector<const RelationSymbol *> open;
        for (const RelationSymbol &s : relation.symbols) {
            // Compared by address, which works because `choose_target` returns a pointer into this
            // same `relation.symbols`.
            if (&s != target)
                open.push_back(&s);
        }
        std::vector<std::optional<std::string>> placed(open.size());
        if (!place_values(open, placed))
            return std::nullopt;
        // Runs after the stated values so that an implied value fills only what they left empty.
        place_implied(open, placed);

        AskCandidate c;
        c.capability = relation.key;
        for (std::size_t j = 0; j < open.size(); ++j) {
            // An unfilled symbol is needed when it has no default or when a present tag rules the
            // default out. With a usable default it appears in neither `needs` nor `inputs`.
            if (!placed[j] && (!open[j]->default_ ||
                               std::any_of(open[j]->default_->unless.begin(), open[j]->default_->unless.end(),
                                           [&](const std::string &tag) { return tags_.contains(tag); })))
                c.needs.push_back(open[j]->name);
        }
        for (std::size_t j = 0; j < open.size(); ++j) {
            if (placed[j])
                c.inputs.emplace_back(open[j]->name, InputValue::from_text(*placed[j]));
        }
        c.doubts = std::move(doubts);
        c.doubts.insert(c.doubts.end(), out_.notes.begin(), out_.notes.end());
        c.target = target->name;
        c.score = score;

        WordSet target_words = set_of(word_set(target->desc));
        // Kind and role names are split at underscores, so a kind such as "kinetic_energy"
        // explains both "kinetic" and "energy".
        for (const std::string &piece : split_at(target->kind, '_'))
            target_words.insert(piece);
        for (const std::string &piece : split_at(target->role, '_'))
            target_words.insert(piece);
        for (const std::string &w : remaining_) {
            if (!target_words.contains(w) && !is_generic_word(w)) {
                c.doubts.push_back(fmt::format("the asked '{}' is not part of {}", w, target->desc));
                // One unexplained word is enough for a doubt. `remaining_` is sorted, so the same
                // word is named each time.
                break;
            }
        }
        return c;
    }

    // Every stated value goes to an open symbol of its dimension, or the relation is not read.
    bool place_values(const std::vector<const RelationSymbol *> &open,
                      std::vector<std::optional<std::string>> &placed) const {
        if (values_.empty())
            return true;
        // One row per stated value and one column per open symbol; pairs whose dimensions differ
        // keep a score of 0.
        std::vector<std::vector<float>> scores(values_.size(), std::vector<float>(open.size(), 0.0f));
        for (std::size_t i = 0; i < values_.size(); ++i) {
            std::size_t fitting = 0;
            for (const RelationSymbol *s : open) {
                const KindDimension *dim = kind_dim(*s);
                fitting += dim && same_dimension(*dim, values_[i].dim) ? 1 : 0;
            }
            for (std::size_t j = 0; j < open.size(); ++j) {
                const KindDimension *dim = kind_dim(*open[j]);
                if (!dim || !same_dimension(*dim, values_[i].dim))
                    continue;
                // When just one open symbol has the value's dimension, the added 1 lets the pair
                // score even if the context shares no word with the symbol. With two or more
                // fitting symbols, the words alone decide.
                scores[i][j] =
                    context_score(values_[i].context, symbol_words(*open[j]), model_.word_weights) +
                    (fitting == 1 ? 1.0f : 0.0f);
            }
        }
        Assignment a = assign_values(scores, kFormulaPlacingRatio);
        // A value without a place means the relation does not cover what the question states.
        // `placed` is still untouched at this point.
        if (!a.rows_left.empty())
            return false;
        for (auto [row, column] : a.pairs)
            placed[column] = values_[row].text;
        return true;
    }

    // Fills symbols from phrases that imply a value without stating it. Each entry fills at most
    // one symbol, the first empty one of its kind and role, and never replaces a value already
    // placed.
    void place_implied(const std::vector<const RelationSymbol *> &open,
                       std::vector<std::optional<std::string>> &placed) const {
        for (const Json &entry : term_list(pack_.terms, "implied")) {
            std::optional<std::string> phrase = text_member(entry, "phrase");
            std::optional<std::string> kind = text_member(entry, "kind");
            if (!phrase || !kind || !phrase_found(words_, *phrase, false))
                continue;
            // An entry without a role means "plain", which here must equal the symbol's role,
            // unlike in `choose_target`, where "plain" accepts any.
            std::string role = text_member(entry, "role").value_or("plain");
            for (std::size_t j = 0; j < open.size(); ++j) {
                if (placed[j] || open[j]->kind != *kind || open[j]->role != role)
                    continue;
                const Json *value = entry.find("value");
                double x = std::numeric_limits<double>::quiet_NaN();
                if (value && value->is_number())
                    x = value->as_double().value_or(x);
                placed[j] = fmt::format("{} {}", fmt_float_repr(x), text_member(entry, "unit").value_or(""));
                break;
            }
        }
    }

    const AskModel &model_;
    const PackModel &pack_;
    const std::vector<QuestionToken> &tokens_;
    std::vector<std::string> words_;
    // Situation tags from context phrases and from the dimensions of stated values; relations,
    // defaults and role notes are checked against them.
    std::set<std::string> tags_;
    std::vector<StatedValue> values_;
    std::vector<std::string> asked_pieces_;
    WordSet asked_set_;
    std::optional<AskedLabel> label_;
    std::vector<std::string> remaining_;
    FormulaReadings out_;
};

} // namespace

// Builds a new reader for each call, so no tags, values or notes carry over from one question to
// the next.
FormulaReadings read_with_formulas(const AskModel &model, const PackModel &pack,
                                   const std::vector<QuestionToken> &tokens,
                                   const std::vector<CapScore> &hits) {
    return FormulaReader(model, pack, tokens).run(hits);
}

} // namespace quvo
