// One reading of a question by one procedure, in a fixed order of steps over the question's tokens.
#include "ask/ask_reading.hpp"

#include "ask/ask_units.hpp"
#include "ask/ask_words.hpp"

#include <quvo/num_read.hpp>
#include <quvo/unicode.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>
#include <map>
#include <unordered_map>

namespace quvo {

float rare_word_threshold(const AskModel &model) {
    return std::log(static_cast<float>(model.capabilities.size()) / 15.0f + 1.0f);
}

namespace {

std::string without_apostrophes(std::string_view text) {
    std::string out(text);
    std::erase(out, '\'');
    return out;
}

std::vector<std::string_view> dash_pieces(std::string_view text) {
    std::vector<std::string_view> out;
    while (true) {
        std::size_t at = text.find('-');
        out.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return out;
        text.remove_prefix(at + 1);
    }
}

void add_words(WordSet &set, std::string_view text) {
    for (std::string &w : word_set(text))
        set.insert(std::move(w));
}

bool is_whole(double x) {
    return std::isfinite(x) && std::floor(x) == x;
}

// Two or more characters, each a digit or an upper-case letter; a capital word has a letter among them.
bool is_acronym(std::string_view text, bool need_letter) {
    std::size_t pos = 0, count = 0;
    bool letter = false;
    while (pos < text.size()) {
        char32_t c = unicode::decode_at(text, pos);
        bool digit = c >= U'0' && c <= U'9';
        bool upper = (c >= U'A' && c <= U'Z') || unicode::is_upper(c);
        if (!digit && !upper)
            return false;
        letter = letter || upper;
        ++count;
    }
    return count >= 2 && (letter || !need_letter);
}

struct ValuePosition {
    std::size_t token;
    std::optional<UnitReading> unit;
    bool percent;
    std::vector<ContextWord> context;
    double value = 0.0;  // the number, or a ratio "2:1" worked out
    std::string text;    // as written
    std::size_t span = 0; // tokens after the number that belong to it
    bool quotient = false; // "2:1" worked out by division: a Float even when whole
    bool decibels = false; // "13 dB": a level, never a plain ratio
};

bool is_bit_rate(std::string_view unit) {
    return unit.ends_with("bps") || unit.ends_with("bit/s") || unit.ends_with("bits/s") || unit.ends_with("b/s") ||
           unit.ends_with("BPS");
}

bool is_percent_unit(const std::optional<UnitReading> &unit) {
    return unit && unit->unit == "%";
}

class Reader {
public:
    Reader(const AskModel &model, const PackModel &pack, const Procedure &procedure,
           const std::vector<QuestionToken> &tokens)
        : model_(model), pack_(pack), proc_(procedure), tok_(tokens), ask_tok_(tokens), used_(tokens.size(), 0),
          t_(rare_word_threshold(model)) {
        out_.capability = procedure.key;
        for (const std::string &w : token_words(tokens)) {
            std::string n = normalize_word(w);
            qw_.insert(n);
        }
        for (const QuestionToken &t : tokens) {
            if (t.kind != TokenKind::Word)
                continue;
            std::string w = without_apostrophes(t.lower);
            if (w.find('-') == std::string::npos)
                qp_.insert(normalize_word(w));
            else
                qh_.insert(std::move(w));
        }
        unit_token_.assign(tokens.size(), 0);
        for (std::size_t k = 0; k < tokens.size(); ++k) {
            if (tokens[k].kind != TokenKind::Number)
                continue;
            if (std::optional<UnitReading> unit = read_unit_after(tokens, k)) {
                for (std::size_t j = k + 1; j <= k + unit->count && j < tokens.size(); ++j)
                    unit_token_[j] = 1;
            }
        }
        own_ = own_words(procedure);
        for (const std::string &w : name_words(procedure.name))
            name_words_.insert(normalize_word(w));
        // The capability's key ("haar_dwt", "coax_impedance") names it as much as its name.
        add_split_words(own_, procedure.key, '_');
        own_.insert(name_words_.begin(), name_words_.end());
    }

    AskCandidate run() {
        explicit_assignments();
        numeric_choices();
        z_polynomial();
        lists();
        subscripts();
        if (first_label_ < ask_tok_.size())
            ask_tok_.resize(first_label_);
        complex_values();
        range_values();
        wave_fractions();
        ordinal_words();
        scalar_values();
        choices();
        inputs_and_needs();
        asked_target();
        unknown_words();
        foreign_words();
        sibling_capabilities();
        asked_words_score();
        capability_words();
        return std::move(out_);
    }

private:
    const AskModel &model_;
    const PackModel &pack_;
    const Procedure &proc_;
    const std::vector<QuestionToken> &tok_;
    std::size_t first_label_ = SIZE_MAX; // a symbol naming the list after it: no part of the asked phrase
    std::vector<QuestionToken> ask_tok_; // tok_ up to the first symbol that labels a value after it
    std::vector<std::uint8_t> used_;
    std::unordered_map<std::string, InputValue> placed_;
    float t_;
    WordSet qw_, qp_, qh_;
    std::vector<std::uint8_t> unit_token_; // read as the unit of a number
    WordSet own_;                          // symbols and options of the capability, as words
    WordSet name_words_;
    NounPhrase asked_;
    AskCandidate out_;
    std::string label_after_first_;
    std::size_t asked_head_end_ = 0;
    bool asks_ = false; // the asked clause opens with an asking verb
    bool target_by_unit_ = false;   // the question asks for the target's unit ("in dBW")
    bool target_by_symbol_ = false; // the asked head is the target's symbol ("zeros", "VSWR")
    bool named_without_asking_ = false; // the target is the primary of a capability named, not asked // the word after a list's first number, when each number has it

    void doubt(std::string text) { out_.doubts.push_back(std::move(text)); }

    // The capability's symbols ("snr_db" gives snr_db, snr and db) and choice options ("low-pass" also as
    // lowpass) are its own words, as much as the words of its name.
    static WordSet own_words(const Procedure &p) {
        WordSet out;
        auto add_symbol = [&](const std::string &symbol) {
            std::string lower = unicode::lower(symbol);
            out.insert(normalize_word(lower));
            add_split_words(out, lower, '_');
        };
        for (const InputSpec &in : p.inputs) {
            add_symbol(in.symbol);
            for (const std::string &option : in.choices) {
                std::string lower = unicode::lower(option);
                out.insert(normalize_word(lower));
                std::string joined = lower;
                std::erase(joined, '-');
                out.insert(normalize_word(joined));
                for (std::string_view piece : dash_pieces(lower))
                    out.insert(normalize_word(piece));
            }
        }
        for (const OutputSpec &o : p.outputs)
            add_symbol(o.symbol);
        return out;
    }

    // "Eb/N0", "m/s": a "/" written between two words without spaces is part of a ratio's name.
    bool is_word_ratio(std::size_t i) const {
        return i > 0 && i + 1 < tok_.size() && tok_[i].text == "/" && !tok_[i].spaced && !tok_[i + 1].spaced &&
               tok_[i - 1].kind == TokenKind::Word && tok_[i + 1].kind == TokenKind::Word;
    }

    // A word of a ratio written "Eb/N0" whose joined name ("ebn0") is the capability's own.
    bool in_word_ratio(std::size_t k) const {
        std::size_t slash = k + 1 < tok_.size() && is_word_ratio(k + 1) ? k + 1 : k > 0 && is_word_ratio(k - 1) ? k - 1 : 0;
        if (slash == 0)
            return false;
        std::string joined = normalize_word(without_apostrophes(tok_[slash - 1].lower + tok_[slash + 1].lower));
        return own_.contains(joined) || std::any_of(own_.begin(), own_.end(), [&](const std::string &w) {
                   return w.starts_with(joined);
               });
    }

    // Words of the way a question is asked: "how much", "how many", "I need", "we want".
    bool asking_word(std::size_t i) const {
        const std::string &w = tok_[i].lower;
        std::string before = i > 0 ? tok_[i - 1].lower : std::string();
        return ((w == "much" || w == "many") && before == "how") ||
               ((w == "need" || w == "want") && (before == "i" || before == "we"));
    }

    bool known_word(std::size_t index, const std::string &w) const {
        auto known = [&](const std::string &x) {
            return own_.contains(x) || is_capability_word(model_, index, x) || short_form_in(x, own_);
        };
        if (known(w))
            return true;
        std::vector<std::string> forms = other_forms(w);
        if (std::any_of(forms.begin(), forms.end(), known))
            return true;
        // "lowpass" is said by "low-pass", "bandwidth" by "band width".
        for (std::size_t cut = 3; cut + 3 <= w.size(); ++cut)
            if (known(w.substr(0, cut)) && known(w.substr(cut)))
                return true;
        return false;
    }

    // "sampled" is said by "sampling" and "sample", "filtered" by "filter": the other forms of a verb.
    static std::vector<std::string> other_forms(const std::string &w) {
        std::vector<std::string> bases;
        if (w.size() >= 5 && w.ends_with("ed"))
            bases = {w.substr(0, w.size() - 2), w.substr(0, w.size() - 1)};
        else if (w.size() >= 6 && w.ends_with("ing"))
            bases = {w.substr(0, w.size() - 3), w.substr(0, w.size() - 3) + "e"};
        else if (w.size() >= 4)
            bases = {w, w.ends_with("e") ? w.substr(0, w.size() - 1) : w};
        std::vector<std::string> out;
        for (const std::string &b : bases) {
            for (std::string_view end : {"", "e", "ed", "ing", "er", "ion"}) {
                std::string x = b + std::string(end);
                if (x != w && std::find(out.begin(), out.end(), x) == out.end())
                    out.push_back(std::move(x));
            }
        }
        return out;
    }

    // "4th", "2nd-order": the letters after an ordinal's digits, the first piece of the word.
    bool ordinal_suffix(std::size_t k, std::string_view piece) const {
        return k > 0 && tok_[k - 1].kind == TokenKind::Number && !tok_[k].spaced &&
               tok_[k].lower.starts_with(piece) && is_ordinal_suffix(piece);
    }

    // "coax" for coaxial, "max" for maximum, "freq" for frequency: the first letters of a word of the set.
    static bool short_form_in(const std::string &w, const WordSet &set) {
        if (w.size() < 3)
            return false;
        return std::any_of(set.begin(), set.end(),
                           [&](const std::string &x) { return x.size() > w.size() && x.starts_with(w); });
    }

    const QuantityKind *kind_of(const InputSpec &in) const {
        auto it = pack_.kinds.find(in.kind);
        return it == pack_.kinds.end() ? nullptr : &it->second;
    }

    bool dimensioned(const InputSpec &in) const {
        const QuantityKind *k = kind_of(in);
        return k != nullptr && !is_dimensionless(k->dim);
    }

    bool text_is(std::size_t i, std::string_view text) const {
        return i < tok_.size() && tok_[i].text == text;
    }

    bool reaches_threshold(const std::string &w) const {
        auto it = model_.word_weights.find(w);
        return it != model_.word_weights.end() && it->second >= t_;
    }

    void explicit_assignments() {
        std::size_t n = tok_.size();
        if (n < 3)
            return;
        for (std::size_t i = 0; i + 2 < n; ++i) {
            if (tok_[i].kind != TokenKind::Word || !(tok_[i + 1].text == "=" || tok_[i + 1].text == ":"))
                continue;
            // With inputs D and d, "d = 3 mm" is d: the symbol as written first, then ignoring case.
            auto input = std::find_if(proc_.inputs.begin(), proc_.inputs.end(),
                                      [&](const InputSpec &in) { return in.symbol == tok_[i].text; });
            if (input == proc_.inputs.end())
                input = std::find_if(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                    return unicode::lower(in.symbol) == tok_[i].lower;
                });
            std::size_t v = i + 2;
            if (input == proc_.inputs.end()) {
                if (model_.symbols.contains(tok_[i].lower) &&
                    (tok_[v].kind == TokenKind::Number || tok_[v].kind == TokenKind::List)) {
                    used_[v] = 1;
                    ++out_.unread;
                }
                continue;
            }
            const InputSpec &s = *input;
            std::optional<UnitReading> unit = read_unit_after(tok_, v);
            std::optional<InputValue> value;
            switch (tok_[v].kind) {
            case TokenKind::Word:
                if (s.type == "choice" || s.type == "text") {
                    static constexpr std::string_view kEnds[] = {"!", ",", ".", ";", "?"};
                    bool ends =
                        v + 1 == n ||
                        std::find(std::begin(kEnds), std::end(kEnds), tok_[v + 1].text) != std::end(kEnds) ||
                        tok_[v + 1].lower == "and";
                    if (ends)
                        value = InputValue::from_text(tok_[v].text);
                    else
                        doubt(fmt::format("{} is written as an expression this reader does not read",
                                          s.symbol));
                }
                break;
            case TokenKind::Number:
                if (s.type == "choice") {
                    if (std::optional<std::string> option = numeric_option(s, tok_[v]))
                        value = InputValue::from_text(*option);
                    break;
                }
                if (!is_number_type(s.type))
                    break;
                if (dimensioned(s)) {
                    if (unit && unit->prefix_only && !is_time(s)) { // "fs = 96k"
                        ValuePosition p{v, unit, false, {}, tok_[v].value, tok_[v].text};
                        value = InputValue::from_text(prefixed_text(p, s));
                        used_[v + 1] = 1;
                    } else if (unit && same_dimension(kind_of(s)->dim, unit->parsed.dim)) {
                        value = InputValue::from_text(fmt::format("{} {}", tok_[v].text, unit->unit));
                        for (std::size_t k = v + 1; k < v + 1 + unit->count && k < n; ++k)
                            used_[k] = 1;
                    } else {
                        doubt(fmt::format("{} needs a unit of its kind", s.symbol));
                    }
                } else if (!unit || is_dimensionless(unit->parsed.dim)) {
                    double x = tok_[v].value;
                    if (text_is(v + 1, "%") || is_percent_unit(unit)) {
                        used_[v + 1] = 1;
                        x /= 100.0;
                    } else if (unit) { // "C = 10 Mbps", "N = 4k"
                        x *= unit->parsed.scale;
                        for (std::size_t k = v + 1; k < v + 1 + unit->count && k < n; ++k)
                            used_[k] = 1;
                    }
                    value = InputValue::from_float(x);
                } else {
                    doubt(fmt::format("{} is a pure number, but a unit is written after it", s.symbol));
                }
                break;
            case TokenKind::List:
                if (!is_number_type(s.type)) {
                    if (std::optional<Json> list = parse_list_value(tok_[v].text))
                        value = InputValue::from_json(std::move(*list));
                }
                break;
            case TokenKind::Symbol:
                break;
            }
            if (!value)
                continue;
            if (placed_.contains(s.symbol))
                doubt(fmt::format("{} is given twice", s.symbol));
            placed_.insert_or_assign(s.symbol, std::move(*value));
            used_[i] = used_[i + 1] = used_[v] = 1;
        }
    }

    // A choice whose options are numbers ("M = 16") takes a number equal to one of them.
    static std::optional<std::string> numeric_option(const InputSpec &in, const QuestionToken &t) {
        for (const std::string &option : in.choices) {
            double x = 0.0;
            if (read_double(option, x) && x == t.value)
                return option;
        }
        return std::nullopt;
    }

    // "16-QAM", "an 8-PSK system": a number joined by "-" to a word of the capability's name names the
    // option of a numeric choice input.
    void numeric_choices() {
        for (const InputSpec &in : proc_.inputs) {
            if (in.type != "choice" || placed_.contains(in.symbol))
                continue;
            std::vector<std::size_t> found;
            for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
                if (tok_[k].kind != TokenKind::Number || used_[k] || !numeric_option(in, tok_[k]))
                    continue;
                const QuestionToken &next = tok_[k + 1];
                std::string word;
                if (next.kind == TokenKind::Word && !next.spaced && next.lower.starts_with("-"))
                    word = next.lower.substr(1);
                else if (next.kind == TokenKind::Word && !next.spaced) // "8PSK"
                    word = next.lower;
                else if (next.text == "-" && !next.spaced && k + 2 < tok_.size() &&
                         tok_[k + 2].kind == TokenKind::Word && !tok_[k + 2].spaced)
                    word = tok_[k + 2].lower;
                if (!word.empty() && name_words_.contains(normalize_word(word)))
                    found.push_back(k);
            }
            if (found.size() == 1) {
                placed_.insert_or_assign(in.symbol,
                                         InputValue::from_text(*numeric_option(in, tok_[found.front()])));
                used_[found.front()] = 1;
            } else if (found.size() > 1) {
                doubt(fmt::format("several values of {} are written", in.symbol));
                for (std::size_t k : found)
                    used_[k] = 1;
            }
        }
    }

    static bool depth_fits(const Json &list, std::string_view type) {
        std::size_t depth = list_depth(list);
        return type == "vector" ? depth == 1 : depth == 2;
    }

    void lists() {
        std::size_t n = tok_.size();
        bool has_list_input = std::any_of(proc_.inputs.begin(), proc_.inputs.end(),
                                          [](const InputSpec &in) { return is_list_type(in.type); });
        std::size_t pairs =
            static_cast<std::size_t>(std::count_if(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
                return t.kind == TokenKind::List && t.text.starts_with("(");
            }));
        std::vector<std::pair<std::size_t, Json>> values;
        for (std::size_t k = 0; k < n;) {
            const QuestionToken &t = tok_[k];
            if (t.kind == TokenKind::List && !used_[k]) {
                used_[k] = 1;
                // "x[n]", "X[k]", "X[1]": brackets right after a name index it; they are no list.
                if (k > 0 && !t.spaced && tok_[k - 1].kind == TokenKind::Word &&
                    (t.text.starts_with("[") || (t.text.starts_with("(") && is_single_number(t.text)))) {
                    index_value(k);
                    ++k;
                    continue;
                }
                if (t.text.starts_with("(") && pairs >= 2)
                    doubt("points written as pairs are read only by a documented form");
                if (std::optional<Json> list = parse_list_value(t.text))
                    values.emplace_back(k, std::move(*list));
                else if (std::optional<Json> spaced = spaced_list(t.text)) // "[1 0 -1 0]"
                    values.emplace_back(k, std::move(*spaced));
                else
                    doubt("a list that is not a list of numbers");
                ++k;
                continue;
            }
            if (t.kind == TokenKind::Number && !used_[k] && has_list_input) {
                std::vector<std::size_t> run = number_run(k);
                // Two numbers each with a label word ("NF 2 dB and 15 dB gain") are two values, not a list.
                if (run.size() >= 3 || (run.size() == 2 && label_after_first_.empty() && pair_is_list(k))) {
                    Json::Array items;
                    for (std::size_t j : run) {
                        items.push_back(Json::number(tok_[j].value * run_scale(j)));
                        used_[j] = 1;
                        for (std::size_t u = 0; u < run_unit_count(j); ++u)
                            used_[j + 1 + u] = 1;
                    }
                    values.emplace_back(k, Json::array(std::move(items)));
                    k = run.back() + 1;
                    continue;
                }
            }
            ++k;
        }

        std::vector<const InputSpec *> open;
        for (const InputSpec &in : proc_.inputs) {
            if (is_list_type(in.type) && !placed_.contains(in.symbol))
                open.push_back(&in);
        }
        if (has_list_input)
            repeated_lists(values);
        if (values.empty() && open.size() >= 2 && labelled_lists(open))
            return;
        // "cA [5 5 5 5] cD [1 -1 1 -1]": a list right after an input's own symbol is that input's.
        for (auto it = values.begin(); it != values.end();) {
            std::size_t k = it->first;
            auto named = k > 0 && tok_[k - 1].kind == TokenKind::Word
                             ? std::find_if(open.begin(), open.end(),
                                            [&](const InputSpec *in) {
                                                return unicode::lower(in->symbol) == tok_[k - 1].lower &&
                                                       depth_fits(it->second, in->type);
                                            })
                             : open.end();
            if (named == open.end()) {
                ++it;
                continue;
            }
            placed_.insert_or_assign((*named)->symbol, InputValue::from_json(it->second));
            used_[k - 1] = 1;
            first_label_ = std::min(first_label_, k - 1);
            open.erase(named);
            it = values.erase(it);
        }
        if (values.size() >= 2 && open.size() >= 2) {
            std::vector<std::vector<float>> scores(values.size(), std::vector<float>(open.size(), 0.0f));
            bool any = false;
            for (std::size_t r = 0; r < values.size(); ++r) {
                std::vector<ContextWord> context = context_words(tok_, values[r].first, 0);
                for (std::size_t c = 0; c < open.size(); ++c) {
                    if (depth_fits(values[r].second, open[c]->type))
                        scores[r][c] = context_score(context, input_words(*open[c]), model_.word_weights);
                    any = any || scores[r][c] > 0.0f;
                }
            }
            Assignment a = assign_values(scores, 1.25f);
            if (a.pairs.size() == values.size()) {
                for (auto [r, c] : a.pairs)
                    placed_.insert_or_assign(open[c]->symbol, InputValue::from_json(values[r].second));
                return;
            }
            if (any || lists_interchangeable(values, open))
                doubt("which list is which is not clear from the words before them");
        }
        // "a filter whose denominator is [1, -0.8]": one list that its words give to one input.
        if (values.size() == 1 && open.size() >= 2) {
            std::vector<ContextWord> context = context_words(tok_, values[0].first, 0);
            std::vector<float> score;
            for (const InputSpec *in : open)
                score.push_back(depth_fits(values[0].second, in->type)
                                    ? context_score(context, input_words(*in), model_.word_weights)
                                    : 0.0f);
            auto best = std::max_element(score.begin(), score.end());
            float rival = 0.0f;
            for (auto it = score.begin(); it != score.end(); ++it)
                if (it != best)
                    rival = std::max(rival, *it);
            if (*best > 0.0f && *best > 1.5f * rival) {
                placed_.insert_or_assign(open[static_cast<std::size_t>(best - score.begin())]->symbol,
                                         InputValue::from_json(values[0].second));
                return;
            }
        }
        std::size_t p = 0;
        for (auto &[first, list] : values) {
            std::size_t q = p;
            while (q < open.size() && !depth_fits(list, open[q]->type) && !open[q]->required)
                ++q;
            if (q == open.size()) {
                ++out_.unread;
            } else if (depth_fits(list, open[q]->type)) {
                placed_.insert_or_assign(open[q]->symbol, InputValue::from_json(list));
                p = q + 1;
            } else {
                ++out_.unread;
            }
        }
    }

    // Two lists with no words, where two required inputs of the same shape could take either: the order
    // they are written in says nothing of which is which, unless the inputs are themselves the first and
    // the second sequence.
    static bool lists_interchangeable(const std::vector<std::pair<std::size_t, Json>> &values,
                                      const std::vector<const InputSpec *> &open) {
        std::size_t both = 0;
        for (const InputSpec *in : open) {
            std::string m = unicode::lower(in->meaning);
            if (m.starts_with("first ") || m.starts_with("second "))
                return false;
            both += in->required && std::all_of(values.begin(), values.end(), [&](const auto &v) {
                        return depth_fits(v.second, in->type);
                    });
        }
        return both >= 2;
    }

    // "two signals of 10 dBm each": the value as many times as counted.
    void repeated_lists(std::vector<std::pair<std::size_t, Json>> &values) {
        static constexpr std::string_view kCounts[] = {"two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
        for (std::size_t i = 1; i < tok_.size(); ++i) {
            if (tok_[i].lower != "each")
                continue;
            std::size_t j = i - 1;
            if (tok_[j].kind == TokenKind::Word && j > 0)
                --j;
            if (tok_[j].kind != TokenKind::Number || used_[j])
                continue;
            for (std::size_t back = j; back > 0 && j - back < 8; --back) {
                const QuestionToken &t = tok_[back - 1];
                std::size_t count = 0;
                auto word = std::find(std::begin(kCounts), std::end(kCounts), t.lower);
                if (word != std::end(kCounts))
                    count = static_cast<std::size_t>(word - std::begin(kCounts)) + 2;
                if (count == 0)
                    continue;
                Json::Array items(count, Json::number(tok_[j].value * run_scale(j)));
                used_[j] = 1;
                for (std::size_t u = j + 1; u < i; ++u)
                    used_[u] = 1;
                values.emplace_back(j, Json::array(std::move(items)));
                break;
            }
        }
    }

    // "NF 2 dB and 15 dB gain, then NF 6 dB and 20 dB gain": numbers each labelled by a word of one list
    // input, gathered in order into that input's list.
    bool labelled_lists(const std::vector<const InputSpec *> &open) {
        std::vector<WordSet> words;
        for (const InputSpec *in : open)
            words.push_back(input_words(*in));
        std::vector<std::vector<std::size_t>> gathered(open.size());
        auto label_of = [&](std::size_t i) -> std::optional<std::size_t> {
            if (i >= tok_.size() || tok_[i].kind != TokenKind::Word)
                return std::nullopt;
            std::string w = normalize_word(without_apostrophes(tok_[i].lower));
            if (w == "db" || is_stop_word(w))
                return std::nullopt;
            std::optional<std::size_t> found;
            for (std::size_t c = 0; c < open.size(); ++c) {
                if (!words[c].contains(w))
                    continue;
                if (found)
                    return std::nullopt;
                found = c;
            }
            return found;
        };
        for (std::size_t k = 0; k < tok_.size(); ++k) {
            if (tok_[k].kind != TokenKind::Number || used_[k] || (k > 0 && tok_[k - 1].text == "^"))
                continue;
            std::optional<UnitReading> unit = read_unit_after(tok_, k);
            std::size_t after = k + 1 + (unit ? unit->count : 0);
            if (after < tok_.size() && tok_[after].kind == TokenKind::Word && !unit && tok_[after].lower == "db")
                ++after; // "2 dB gain"
            std::optional<std::size_t> before = k > 0 ? label_of(k - 1) : std::nullopt;
            std::optional<std::size_t> next = label_of(after);
            if (before && next && *before != *next)
                return false;
            std::optional<std::size_t> c = before ? before : next;
            if (!c)
                return false;
            gathered[*c].push_back(k);
        }
        for (const std::vector<std::size_t> &g : gathered) {
            if (g.size() < 2 || g.size() != gathered.front().size())
                return false;
        }
        for (std::size_t c = 0; c < open.size(); ++c) {
            Json::Array items;
            for (std::size_t k : gathered[c]) {
                items.push_back(Json::number(tok_[k].value * run_scale(k)));
                used_[k] = 1;
            }
            placed_.insert_or_assign(open[c]->symbol, InputValue::from_json(Json::array(std::move(items))));
        }
        return true;
    }

    // "H(z) = 1/(1 - 1.2z^-1 + 0.5z^-2)": the coefficients of the powers of z^-1 are a1, a2, ...
    void z_polynomial() {
        std::map<long long, double> coefficient;
        std::vector<std::size_t> taken;
        for (std::size_t i = 1; i + 3 < tok_.size(); ++i) {
            if (tok_[i].lower != "z" || tok_[i + 1].text != "^")
                continue;
            std::size_t e = i + 2;
            double power = 0.0;
            if (tok_[e].text == "-" && tok_[e + 1].kind == TokenKind::Number) {
                power = tok_[e + 1].value;
                ++e;
            } else if (tok_[e].kind == TokenKind::Number && tok_[e].value < 0) {
                power = -tok_[e].value;
            } else {
                continue;
            }
            if (tok_[i - 1].kind != TokenKind::Number || !is_whole(power) || power < 1 || power > 8)
                continue;
            double c = tok_[i - 1].value;
            std::size_t first = i - 1;
            if (i >= 2 && (tok_[i - 2].text == "-" || tok_[i - 2].text == "+")) {
                c = tok_[i - 2].text == "-" ? -c : c;
                first = i - 2;
            }
            coefficient[static_cast<long long>(power)] = c;
            for (std::size_t u = first; u <= e; ++u)
                taken.push_back(u);
        }
        if (coefficient.empty())
            return;
        long long highest = coefficient.rbegin()->first;
        std::vector<const InputSpec *> targets;
        for (long long k = 1; k <= highest; ++k) {
            auto in = std::find_if(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &x) {
                return x.symbol == fmt::format("a{}", k) && is_number_type(x.type);
            });
            if (in == proc_.inputs.end() || placed_.contains(in->symbol))
                return;
            targets.push_back(&*in);
        }
        for (long long k = 1; k <= highest; ++k)
            placed_.insert_or_assign(targets[static_cast<std::size_t>(k - 1)]->symbol,
                                     InputValue::from_float(coefficient.contains(k) ? coefficient[k] : 0.0));
        for (std::size_t u : taken)
            used_[u] = 1;
        // The "1/(1" around the sum are its numerator and leading term.
        for (std::size_t k = 0; k + 3 < tok_.size(); ++k) {
            if (tok_[k].kind == TokenKind::Number && tok_[k].value == 1.0 && tok_[k + 1].text == "/" &&
                tok_[k + 2].text == "(" && tok_[k + 3].kind == TokenKind::Number && tok_[k + 3].value == 1.0) {
                used_[k] = used_[k + 3] = 1;
                used_[k + 1] = 1;
            }
        }
    }

    // A list written with spaces between its numbers: "[5 5 5 5]", "[1 -1]".
    static std::optional<Json> spaced_list(std::string_view text) {
        if (text.size() < 2 || text.front() != '[' || text.back() != ']')
            return std::nullopt;
        std::string inner(text.substr(1, text.size() - 2));
        std::replace(inner.begin(), inner.end(), ',', ' ');
        Json::Array items;
        std::size_t pos = 0;
        while (pos < inner.size()) {
            std::size_t start = inner.find_first_not_of(' ', pos);
            if (start == std::string::npos)
                break;
            std::size_t end = inner.find(' ', start);
            std::string piece = inner.substr(start, end == std::string::npos ? std::string::npos : end - start);
            double x = 0.0;
            if (!read_double(piece, x) || items.size() == kMaxListElements)
                return std::nullopt;
            items.push_back(Json::number(x));
            pos = end == std::string::npos ? inner.size() : end;
        }
        if (items.empty())
            return std::nullopt;
        return Json::array(std::move(items));
    }

    // "X[1]": one whole number indexing a name is the value of the one open index input.
    void index_value(std::size_t k) {
        std::optional<Json> inside = parse_list_value(tok_[k].text);
        if (!inside || inside->as_array().size() != 1 || !inside->as_array()[0].is_number())
            return;
        place_index(*inside->as_array()[0].as_double());
    }

    // "the third harmonic" is harmonic 3, "the fundamental" harmonic 1; "the second bin" or "the fifth
    // sample" counts from 0 or from 1, so it is a value this reader does not place. A counted word
    // stands for a value too: "bin two".
    void ordinal_words() {
        static constexpr std::string_view kOrdinals[] = {"first", "second", "third",   "fourth", "fifth",
                                                         "sixth", "seventh", "eighth", "ninth",  "tenth"};
        static constexpr std::string_view kCounted[] = {"bin", "harmonic", "sample", "tap", "coefficient", "element"};
        auto harmonic_input = [&]() -> const InputSpec * {
            for (const InputSpec &in : proc_.inputs)
                if (in.type == "integer" && !placed_.contains(in.symbol) &&
                    unicode::lower(in.meaning).find("harmonic") != std::string::npos)
                    return &in;
            return nullptr;
        };
        for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
            if (tok_[k].kind != TokenKind::Word || used_[k] || tok_[k + 1].kind != TokenKind::Word)
                continue;
            auto at = std::find(std::begin(kOrdinals), std::end(kOrdinals), tok_[k].lower);
            std::string noun = normalize_word(tok_[k + 1].lower);
            if (at == std::end(kOrdinals) ||
                std::find(std::begin(kCounted), std::end(kCounted), noun) == std::end(kCounted))
                continue;
            used_[k] = 1;
            const InputSpec *in = noun == "harmonic" ? harmonic_input() : nullptr;
            if (in)
                placed_.insert_or_assign(in->symbol, InputValue::from_int(at - std::begin(kOrdinals) + 1));
            else
                ++out_.unread;
        }
        // "bin two", "harmonic 3" written as a word: the index of the one open input that counts it.
        static constexpr std::string_view kNumbers[] = {"zero", "one", "two", "three", "four",  "five", "six",
                                                        "seven", "eight", "nine", "ten", "eleven", "twelve"};
        for (std::size_t k = 1; k < tok_.size(); ++k) {
            auto at = std::find(std::begin(kNumbers), std::end(kNumbers), tok_[k].lower);
            std::string noun = normalize_word(tok_[k - 1].lower);
            if (at == std::end(kNumbers) || used_[k] || tok_[k - 1].kind != TokenKind::Word ||
                std::find(std::begin(kCounted), std::end(kCounted), noun) == std::end(kCounted))
                continue;
            used_[k] = 1;
            const InputSpec *counted = nullptr;
            for (const InputSpec &in : proc_.inputs) {
                std::string meaning = unicode::lower(in.meaning);
                if (in.type == "integer" && !placed_.contains(in.symbol) &&
                    (meaning.find(noun) != std::string::npos || meaning.find("index") != std::string::npos))
                    counted = counted ? nullptr : &in;
            }
            if (counted)
                placed_.insert_or_assign(counted->symbol, InputValue::from_int(at - std::begin(kNumbers)));
            else
                ++out_.unread;
        }
        // "a first-order filter", "a two-level transform": the count, where the capability takes one.
        for (std::size_t k = 0; k < tok_.size(); ++k) {
            const std::string &w = tok_[k].lower;
            std::size_t dash = w.find('-');
            if (tok_[k].kind != TokenKind::Word || used_[k] || dash == std::string::npos)
                continue;
            std::string noun = normalize_word(w.substr(dash + 1));
            std::int64_t count = 0;
            if (auto at = std::find(std::begin(kOrdinals), std::end(kOrdinals), w.substr(0, dash)); at != std::end(kOrdinals) && noun == "order")
                count = at - std::begin(kOrdinals) + 1;
            else if (auto n = std::find(std::begin(kNumbers), std::end(kNumbers), w.substr(0, dash)); n != std::end(kNumbers) && n != std::begin(kNumbers))
                count = n - std::begin(kNumbers);
            if (count == 0 || noun.size() < 3)
                continue;
            for (const InputSpec &in : proc_.inputs) {
                if (in.type == "integer" && !placed_.contains(in.symbol) &&
                    unicode::lower(in.meaning).find(noun) != std::string::npos) {
                    placed_.insert_or_assign(in.symbol, InputValue::from_int(count));
                    used_[k] = 1;
                    break;
                }
            }
        }
        const InputSpec *in = harmonic_input();
        if (in && unicode::lower(in->meaning).find("fundamental") != std::string::npos &&
            std::any_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) { return t.lower == "fundamental"; }))
            placed_.insert_or_assign(in->symbol, InputValue::from_int(1));
    }

    static bool is_single_number(const std::string &text) {
        std::optional<Json> inside = parse_list_value(text);
        return inside && inside->is_array() && inside->as_array().size() == 1 && inside->as_array()[0].is_number();
    }

    // "X_1", "X2", "h_3": a sequence's or a spectrum's name with a subscript indexes it as brackets do.
    void subscripts() {
        for (const QuestionToken &t : tok_) {
            if (t.kind != TokenKind::Word || t.text.size() < 2 || std::string_view("xXhHyY").find(t.text[0]) == std::string_view::npos)
                continue;
            std::size_t digits = t.text[1] == '_' ? 2 : 1;
            if (digits >= t.text.size() ||
                !std::all_of(t.text.begin() + static_cast<std::ptrdiff_t>(digits), t.text.end(),
                             [](char c) { return c >= '0' && c <= '9'; }) ||
                std::any_of(proc_.outputs.begin(), proc_.outputs.end(),
                            [&](const OutputSpec &o) { return o.symbol == t.text; }) ||
                std::any_of(proc_.inputs.begin(), proc_.inputs.end(),
                            [&](const InputSpec &in) { return in.symbol == t.text; }))
                continue;
            double x = 0.0;
            if (read_double(t.text.substr(digits), x))
                place_index(x);
        }
    }

    void place_index(double x) {
        const InputSpec *only = nullptr;
        std::size_t count = 0;
        for (const InputSpec &in : proc_.inputs) {
            if (in.type == "integer" && !placed_.contains(in.symbol) &&
                unicode::lower(in.meaning).find("index") != std::string::npos) {
                only = &in;
                ++count;
            }
        }
        if (count == 1 && is_whole(x))
            placed_.insert_or_assign(only->symbol, InputValue::from_int(saturating_i64(x)));
        else
            ++out_.unread;
    }

    // A unit or a label word repeated after every number of a list: "-95 dBm, -98 dBm and -92 dBm",
    // "0.5 V, 0.3 V and 0.1 V".
    std::size_t run_unit_count(std::size_t j) const {
        if (std::optional<UnitReading> unit = read_unit_after(tok_, j); unit && !unit->prefix_only)
            return unit->count;
        std::size_t next = j + 1;
        if (next < tok_.size() && tok_[next].kind == TokenKind::Word && tok_[next].lower != "and" &&
            !label_after_first_.empty() && label_after_first_ == tok_[next].lower)
            return 1;
        return 0;
    }

    double run_scale(std::size_t j) const {
        std::optional<UnitReading> unit = read_unit_after(tok_, j);
        return unit && !unit->prefix_only && !is_dimensionless(unit->parsed.dim) ? unit->parsed.scale : 1.0;
    }

    // Two numbers make a list when the words before them name a list input, or nothing else takes them.
    bool pair_is_list(std::size_t k) const {
        bool numbers_wanted = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
            return is_number_type(in.type) && !placed_.contains(in.symbol);
        });
        std::vector<ContextWord> before = context_words(tok_, k, 0);
        float list_score = 0.0f, number_score = 0.0f;
        for (const InputSpec &in : proc_.inputs) {
            if (placed_.contains(in.symbol))
                continue;
            float sc = context_score(before, input_words(in), model_.word_weights);
            (is_list_type(in.type) ? list_score : number_score) = std::max(
                is_list_type(in.type) ? list_score : number_score, sc);
        }
        return list_score > 0.0f ? list_score > number_score : !numbers_wanted;
    }

    // Numbers joined by ",", "and" or ", and", up to 2000; "and" brings the last one.
    std::vector<std::size_t> number_run(std::size_t k) {
        std::size_t n = tok_.size();
        std::vector<std::size_t> run{k};
        label_after_first_.clear();
        if (k + 2 < n && tok_[k + 1].kind == TokenKind::Word && !read_unit_after(tok_, k) &&
            (tok_[k + 2].text == "," || tok_[k + 2].lower == "and"))
            label_after_first_ = tok_[k + 1].lower;
        std::size_t first_units = run_unit_count(k);
        while (run.size() < kMaxListElements) {
            std::size_t units = run_unit_count(run.back());
            if (units != first_units)
                break;
            std::size_t p = run.back() + 1 + units;
            bool comma = text_is(p, ",");
            if (comma)
                ++p;
            bool last = p < n && tok_[p].lower == "and";
            if (last)
                ++p;
            if (!comma && !last)
                break;
            if (p >= n || tok_[p].kind != TokenKind::Number || used_[p])
                break;
            if (last && text_is(p + 1 + run_unit_count(p), ","))
                break;
            if (run_unit_count(p) != first_units)
                break;
            run.push_back(p);
            if (last)
                break;
        }
        return run;
    }

    // A pure time: nobody writes "2k" for 2 kiloseconds.
    bool is_time(const InputSpec &c) const {
        const QuantityKind *k = kind_of(c);
        if (!k)
            return false;
        KindDimension time;
        time.num[2] = 1;
        return k->dim == time;
    }

    bool compatible(const ValuePosition &v, const InputSpec &c) const {
        bool fits = v.unit && v.unit->prefix_only
                        ? !is_time(c)
                        : dimensioned(c) ? v.unit && same_dimension(kind_of(c)->dim, v.unit->parsed.dim)
                                         : !v.unit || is_dimensionless(v.unit->parsed.dim);
        // A bit rate goes only to an input counted in bit/s.
        if (fits && v.unit && is_bit_rate(v.unit->unit))
            fits = unicode::lower(c.meaning).find("bit") != std::string::npos;
        // "13 dB" is a level: it goes to an input given in dB, never to a plain ratio; "3k" is no level.
        std::string said = unicode::lower(c.meaning) + " " + unicode::lower(c.symbol);
        bool in_db = said.find("db") != std::string::npos || said.find("decibel") != std::string::npos;
        if (fits && v.decibels)
            fits = in_db;
        if (fits && v.unit && v.unit->prefix_only && in_db)
            fits = false;
        if (fits && c.type == "integer")
            fits = is_whole(v.value * (v.unit && !v.percent ? v.unit->parsed.scale : 1.0)) && !v.percent;
        return fits;
    }

    // The text of a value with a bare prefix in the unit of the input's kind: "96k" for a frequency is
    // "96 kHz"; a compound unit takes the number in SI ("2.5e-05 m/s^2").
    std::string prefixed_text(const ValuePosition &v, const InputSpec &in) const {
        const QuantityKind *k = kind_of(in);
        std::string unit = k ? k->unit : std::string();
        if (std::string prefixed = v.unit->unit + unit; !unit.empty() && parse_unit(prefixed) &&
                                                        parse_unit(unit) &&
                                                        same_dimension(k->dim, parse_unit(prefixed)->dim))
            return fmt::format("{} {}", v.text, prefixed);
        return fmt::format("{} {}", v.value * v.unit->parsed.scale, unit);
    }

    // The value a pure-number input takes: a percent over 100 unless the input is itself in percent, a
    // scaled unit ("10 Mbps", "2k") times its scale.
    InputValue plain_value(const ValuePosition &v, const InputSpec &in) const {
        double x = v.value;
        if (v.percent) {
            if (unicode::lower(in.meaning).find("percent") == std::string::npos)
                x /= 100.0;
        } else if (v.unit) {
            x *= v.unit->parsed.scale;
        }
        if (in.type == "integer" && !v.percent)
            return InputValue::from_int(saturating_i64(x));
        if (v.quotient) // written as a Float, "2.0", as a division gives it
            return InputValue::from_json(Json::float_number(x));
        return InputValue::from_float(x);
    }

    bool lone_value_fits(const ValuePosition &v, const std::vector<float> &row, const InputSpec &c) const {
        if (std::any_of(row.begin(), row.end(), [](float x) { return x != 0.0f; }) || !compatible(v, c))
            return false;
        if (dimensioned(c) || (v.unit && !is_dimensionless(v.unit->parsed.dim)))
            return false;
        if (c.type == "integer" && !is_whole(v.value))
            return false;
        for (const std::string &w : word_set(c.meaning)) {
            if (!is_generic_word(w) && unicode::code_point_count(w) >= 2)
                return false;
        }
        return std::none_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
            return context_score(v.context, meaning_and_symbol_words(o.meaning, o.symbol),
                                 model_.word_weights) > 0.0f;
        });
    }

    // A value whose unit fits exactly one open input, which no other open value fits, is that input's.
    void place_by_unit(const std::vector<ValuePosition> &values, const std::vector<const InputSpec *> &open,
                       const std::vector<std::vector<float>> &scores, Assignment &a) const {
        auto fits = [&](std::size_t r, std::size_t c) {
            const std::optional<UnitReading> &u = values[r].unit;
            if (u && is_bit_rate(u->unit)) // a rate in bit/s fits only an input counted in bit/s
                return compatible(values[r], *open[c]);
            return u && (u->prefix_only || !is_dimensionless(u->parsed.dim)) && dimensioned(*open[c]) &&
                   compatible(values[r], *open[c]);
        };
        std::vector<std::size_t> left;
        for (std::size_t r : a.rows_left) {
            // Words that point the value at an input already taken leave it unread.
            bool taken = false;
            for (std::size_t c = 0; c < open.size(); ++c) {
                bool free = std::find(a.columns_left.begin(), a.columns_left.end(), c) != a.columns_left.end();
                taken = taken || (!free && scores[r][c] > 0.0f);
            }
            if (taken) {
                left.push_back(r);
                continue;
            }
            std::vector<std::size_t> cols;
            for (std::size_t c : a.columns_left) {
                if (fits(r, c))
                    cols.push_back(c);
            }
            if (cols.size() > 1) // "a 100 ohm load": the load resistance before the optional reactance
                std::erase_if(cols, [&](std::size_t c) { return !open[c]->required; });
            bool alone = cols.size() == 1 && std::none_of(a.rows_left.begin(), a.rows_left.end(), [&](std::size_t o) {
                             return o != r && fits(o, cols.front());
                         });
            if (alone) {
                a.pairs.emplace_back(r, cols.front());
                std::erase(a.columns_left, cols.front());
            } else {
                left.push_back(r);
            }
        }
        a.rows_left = std::move(left);
    }

    // "10 mhz" could be mHz or MHz: say so rather than guess.
    void doubt_unit_spelling(std::size_t k) {
        if (k + 1 >= tok_.size() || tok_[k + 1].kind != TokenKind::Word || read_unit_after(tok_, k))
            return;
        UnitSpelling spelling = unit_spelling(tok_[k + 1].text);
        if (spelling.rivals.size() >= 2)
            doubt(fmt::format("the unit '{}' could be {}", tok_[k + 1].text, fmt::join(spelling.rivals, " or ")));
    }

    // The word right before a value, or right after it and its unit, names the input: "vswr 1.8", "16 bit".
    bool named_next_to(const ValuePosition &v, const WordSet &input) const {
        std::size_t span = v.span;
        auto names = [&](std::size_t i) {
            if (i >= tok_.size() || tok_[i].kind != TokenKind::Word)
                return false;
            for (std::string_view piece : dash_pieces(tok_[i].lower)) {
                std::string p = normalize_word(without_apostrophes(piece));
                if (!is_stop_word(p) && input.contains(p))
                    return true;
            }
            return false;
        };
        std::size_t after = v.token + span + 1;
        if (after + 1 < tok_.size() && tok_[after].text == "-" && !tok_[after].spaced) // "16-bit"
            ++after;
        return (v.token > 0 && names(v.token - 1)) || names(after);
    }

    // "at 10 GHz", "for a 1024-pt window": a value brought in by a preposition is a condition the question
    // sets, not a description of the result.
    bool brought_by_preposition(const ValuePosition &v) const {
        static constexpr std::string_view kPrepositions[] = {"at", "for", "with", "from", "over", "to",
                                                             "on", "by", "using", "into", "through"};
        for (std::size_t i = v.token; i > 0; --i) {
            const QuestionToken &t = tok_[i - 1];
            if (t.kind != TokenKind::Word)
                return false;
            if (t.lower == "a" || t.lower == "an" || t.lower == "the")
                continue;
            return std::find(std::begin(kPrepositions), std::end(kPrepositions), t.lower) !=
                   std::end(kPrepositions);
        }
        return false;
    }

    // A value with a unit describes a result only of the same kind: "period of a 50 Hz signal".
    bool could_be(const ValuePosition &v, const OutputSpec &o) const {
        if (v.unit && is_bit_rate(v.unit->unit)) // "10 Mbps" describes only a result in bit/s
            return unicode::lower(o.meaning).find("bit") != std::string::npos;
        if (!v.unit || is_dimensionless(v.unit->parsed.dim) || o.kind.empty()) // no kind: it may be
            return true;
        auto it = pack_.kinds.find(o.kind); // a named kind not in the map ("number") is a pure number
        return it != pack_.kinds.end() && same_dimension(it->second.dim, v.unit->parsed.dim);
    }

    // The open input of the unit's kind whose meaning holds `word`, when exactly one does.
    const InputSpec *open_input_saying(std::string_view word, const Dimension &dim) const {
        const InputSpec *found = nullptr;
        for (const InputSpec &in : proc_.inputs) {
            if (!is_number_type(in.type) || placed_.contains(in.symbol) || !dimensioned(in) ||
                !same_dimension(kind_of(in)->dim, dim))
                continue;
            std::string text = unicode::lower(in.meaning) + " " + unicode::lower(in.symbol);
            if (text.find(word) == std::string::npos)
                continue;
            if (found)
                return nullptr;
            found = &in;
        }
        return found;
    }

    // "30+j40 ohm", "25 - j10 Ω": a complex impedance is a resistance and a reactance.
    void complex_values() {
        std::size_t n = tok_.size();
        for (std::size_t k = 0; k + 2 < n; ++k) {
            if (tok_[k].kind != TokenKind::Number || used_[k] || !(tok_[k + 1].text == "+" || tok_[k + 1].text == "-"))
                continue;
            std::size_t j = k + 2;
            std::string imag;
            if (tok_[j].kind == TokenKind::Word && tok_[j].lower.size() > 1 && tok_[j].lower[0] == 'j') {
                imag = tok_[j].text.substr(1);
            } else if (tok_[j].lower == "j" && j + 1 < n && tok_[j + 1].kind == TokenKind::Number &&
                       !tok_[j + 1].spaced) {
                imag = tok_[++j].text;
            } else {
                continue;
            }
            double x = 0.0;
            if (!read_double(imag, x))
                continue;
            std::optional<UnitReading> unit = read_unit_after(tok_, j);
            if (!unit || unit->prefix_only || is_dimensionless(unit->parsed.dim))
                continue;
            std::string im = (tok_[k + 1].text == "-" ? "-" : "") + imag;
            for (std::size_t u = k; u <= j + unit->count; ++u)
                used_[u] = 1;
            const InputSpec *re_in = open_input_saying("resistance", unit->parsed.dim);
            const InputSpec *im_in = open_input_saying("reactance", unit->parsed.dim);
            if (!re_in || !im_in) {
                ++out_.unread;
                continue;
            }
            placed_.insert_or_assign(re_in->symbol, InputValue::from_text(fmt::format("{} {}", tok_[k].text, unit->unit)));
            placed_.insert_or_assign(im_in->symbol, InputValue::from_text(fmt::format("{} {}", im, unit->unit)));
        }
    }

    // "a quarter-wave line", "a half-wave section": a length in wavelengths said in words.
    void wave_fractions() {
        static constexpr std::pair<std::string_view, double> kFractions[] = {
            {"quarter-wave", 0.25}, {"half-wave", 0.5}, {"eighth-wave", 0.125}};
        for (const InputSpec &in : proc_.inputs) {
            if (!is_number_type(in.type) || placed_.contains(in.symbol) ||
                unicode::lower(in.meaning).find("in wavelengths") == std::string::npos)
                continue;
            for (std::size_t k = 0; k < tok_.size(); ++k) {
                for (auto [word, x] : kFractions) {
                    if (tok_[k].kind == TokenKind::Word && tok_[k].lower == word) {
                        placed_.insert_or_assign(in.symbol, InputValue::from_float(x));
                        used_[k] = 1;
                        return;
                    }
                }
            }
        }
    }

    // "between 40 mV and 160 mV", "from 2 V to 10 V": the larger is the maximum, the smaller the minimum.
    void range_values() {
        std::size_t n = tok_.size();
        for (std::size_t k = 0; k + 3 < n; ++k) {
            if (tok_[k].kind != TokenKind::Word || !(tok_[k].lower == "between" || tok_[k].lower == "from"))
                continue;
            std::size_t a = k + 1;
            if (tok_[a].kind != TokenKind::Number || used_[a])
                continue;
            std::optional<UnitReading> ua = read_unit_after(tok_, a);
            std::size_t link = a + 1 + (ua ? ua->count : 0);
            if (link + 1 >= n || !(tok_[link].lower == (tok_[k].lower == "between" ? "and" : "to")))
                continue;
            std::size_t b = link + 1;
            if (tok_[b].kind != TokenKind::Number || used_[b])
                continue;
            std::optional<UnitReading> ub = read_unit_after(tok_, b);
            if (!ub || ub->prefix_only || is_dimensionless(ub->parsed.dim))
                continue;
            if (!ua)
                ua = ub; // "between 40 and 160 mV"
            if (ua->prefix_only || !same_dimension(ua->parsed.dim, ub->parsed.dim))
                continue;
            const InputSpec *hi = open_input_saying("max", ub->parsed.dim);
            const InputSpec *lo = open_input_saying("min", ub->parsed.dim);
            if (!hi || !lo || hi == lo)
                continue;
            double xa = tok_[a].value * ua->parsed.scale, xb = tok_[b].value * ub->parsed.scale;
            std::string ta = fmt::format("{} {}", tok_[a].text, ua->unit), tb = fmt::format("{} {}", tok_[b].text, ub->unit);
            placed_.insert_or_assign(hi->symbol, InputValue::from_text(xa >= xb ? ta : tb));
            placed_.insert_or_assign(lo->symbol, InputValue::from_text(xa >= xb ? tb : ta));
            for (std::size_t u = a; u <= b + ub->count; ++u)
                used_[u] = 1;
        }
    }

    // The words that name what is asked ("What minimum analog Butterworth order meets a 1 dB ...") describe
    // the result, not a value stated after them.
    std::size_t words_after_asked(std::size_t k) const {
        if (asked_head_end_ == 0 || asked_head_end_ > k)
            return SIZE_MAX;
        std::size_t words = 0, content = 0;
        for (std::size_t i = asked_head_end_; i < k; ++i) {
            if (tok_[i].kind != TokenKind::Word)
                continue;
            ++words;
            content += !is_stop_word(normalize_word(without_apostrophes(tok_[i].lower)));
        }
        // "which frequency bin 5": the head's last word names a value right after it; a statement
        // ("the depth is 50 %") names its value by its head.
        if (asks_)
            return std::max<std::size_t>(words, 1);
        return content == 0 ? words + 1 : words;
    }

    // The words that name an input's value: its own, and the words engineers say of it ("a 50 ohm line" is
    // the line's characteristic impedance, "terminated in 100 ohm" the load).
    static WordSet value_words(const InputSpec &in) {
        static constexpr std::pair<std::string_view, std::array<std::string_view, 4>> kSaid[] = {
            {"load", {"terminated", "termination", "terminating", "terminate"}},
            {"characteristic", {"line", "cable", "coax", "feedline"}},
            {"minimum", {"min", "least", "", ""}},
            {"maximum", {"max", "most", "", ""}},
            {"stopband", {"stop", "rejection", "reject", "attenuation"}},
            {"passband", {"pass", "ripple", "", ""}},
            {"maximum", {"more", "", "", ""}},
            {"sinusoid", {"tone", "sine", "sinewave", "cosine"}},
            {"length", {"sample", "point", "", ""}},
            {"modulating", {"tone", "message", "audio", ""}},
        };
        WordSet out = input_words(in);
        for (const auto &[word, said] : kSaid)
            if (out.contains(std::string(word)))
                for (std::string_view w : said)
                    if (!w.empty())
                        out.emplace(w);
        return out;
    }

    // The words right before a value that are its own: at most three, none of another value's half, none
    // of what a question asks ("What is the spectrum magnitude of a 10 us pulse": "of a").
    std::vector<ContextWord> own_words_before(std::size_t k) const {
        std::size_t limit = std::min<std::size_t>(3, nearer_words_before(tok_, k));
        if (asks_ && asked_head_end_ != 0 && asked_head_end_ <= k) {
            std::size_t words = 0;
            for (std::size_t i = asked_head_end_; i < k; ++i)
                words += tok_[i].kind == TokenKind::Word;
            limit = std::min(limit, std::max<std::size_t>(words, 1));
        }
        std::vector<ContextWord> out;
        std::size_t taken = 0;
        for (std::size_t i = k; i > 0 && taken < limit; --i) {
            const QuestionToken &t = tok_[i - 1];
            if (ends_context(t))
                break;
            if (t.kind != TokenKind::Word)
                continue;
            ++taken;
            for (std::string_view piece : dash_pieces(t.lower)) {
                std::string p = normalize_word(without_apostrophes(piece));
                if (!is_stop_word(p))
                    out.push_back({std::move(p), 1.0f});
            }
        }
        return out;
    }

    // "sampled at 10 kHz" is the sampling rate's, though "the sampled sinusoid" describes the frequency
    // too: a verb's participle belongs to the input named by the verb's -ing form.
    static std::vector<WordSet> value_word_sets(const std::vector<const InputSpec *> &open) {
        std::vector<WordSet> words;
        for (const InputSpec *in : open)
            words.push_back(value_words(*in));
        std::vector<std::pair<std::size_t, std::string>> moved;
        for (std::size_t c = 0; c < open.size(); ++c) {
            for (const std::string &w : input_words(*open[c])) {
                bool shared = std::any_of(open.begin(), open.end(), [&](const InputSpec *o) {
                    return o != open[c] && input_words(*o).contains(w);
                });
                if (w.size() < 6 || !w.ends_with("ing") || shared)
                    continue;
                std::string base = w.substr(0, w.size() - 3);
                for (std::string form : {base + "ed", base + "e", base + "es"})
                    moved.emplace_back(c, std::move(form));
            }
        }
        for (const auto &[c, form] : moved) {
            for (std::size_t o = 0; o < words.size(); ++o)
                if (o != c)
                    words[o].erase(form);
            words[c].insert(form);
        }
        return words;
    }

    // "60 dB of rejection at 30 kHz", "at least 40 dB attenuation at 2 kHz": the frequency a level is
    // given at is described by the level's words.
    void add_edge_words(const ValuePosition &level, ValuePosition &v) const {
        static constexpr std::string_view kAt[] = {"at", "to", "from", "up", "until", "beyond", "above", "below", "over"};
        if (!level.decibels || v.decibels || v.token == 0 || tok_[v.token - 1].kind != TokenKind::Word ||
            std::find(std::begin(kAt), std::end(kAt), tok_[v.token - 1].lower) == std::end(kAt))
            return;
        for (std::size_t i = level.token + level.span + 2; i < v.token; ++i) {
            if (tok_[i].kind != TokenKind::Word)
                return;
            std::string w = normalize_word(without_apostrophes(tok_[i].lower));
            if (!is_stop_word(w))
                v.context.push_back({std::move(w), 0.8f});
        }
        for (ContextWord &c : own_words_before(level.token))
            v.context.push_back({std::move(c.word), 0.8f});
    }

    // Values that block each other one by one ("no more than 3 dB attenuation ... at least 40 dB"): the
    // pairing of the values left with the inputs left whose scores sum highest, when it beats every other
    // pairing by half again and gives each value a word of its input.
    static void assign_jointly(const std::vector<std::vector<float>> &scores, Assignment &a) {
        std::vector<std::size_t> rows, cols;
        for (std::size_t r : a.rows_left)
            if (std::any_of(a.columns_left.begin(), a.columns_left.end(), [&](std::size_t c) { return scores[r][c] > 0.0f; }))
                rows.push_back(r);
        for (std::size_t c : a.columns_left)
            if (std::any_of(rows.begin(), rows.end(), [&](std::size_t r) { return scores[r][c] > 0.0f; }))
                cols.push_back(c);
        if (rows.size() < 2 || rows.size() > 5 || cols.size() < rows.size() || cols.size() > 6)
            return;
        // Every way of giving each row its own column.
        float best = -1.0f, second = -1.0f;
        std::vector<std::size_t> best_cols, pick(rows.size());
        std::vector<bool> taken(cols.size(), false);
        auto walk = [&](auto &&self, std::size_t i, float sum) -> void {
            if (i == rows.size()) {
                if (sum > best) {
                    second = best;
                    best = sum;
                    best_cols = pick;
                } else if (sum > second) {
                    second = sum;
                }
                return;
            }
            for (std::size_t j = 0; j < cols.size(); ++j) {
                if (taken[j])
                    continue;
                taken[j] = true;
                pick[i] = j;
                self(self, i + 1, sum + scores[rows[i]][cols[j]]);
                taken[j] = false;
            }
        };
        walk(walk, 0, 0.0f);
        if (best <= 0.0f || best < 1.5f * second)
            return;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (scores[rows[i]][cols[best_cols[i]]] <= 0.0f)
                return;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            a.pairs.emplace_back(rows[i], cols[best_cols[i]]);
            std::erase(a.rows_left, rows[i]);
            std::erase(a.columns_left, cols[best_cols[i]]);
        }
    }

    // Neighbouring content words around a value, in the question's order: the stretch before it that is
    // its own and three words after it.
    std::vector<std::string> context_pairs(const ValuePosition &v) const {
        std::size_t limit = std::min(nearer_words_before(tok_, v.token), words_after_asked(v.token));
        // At most `count` words from `i` on, backwards or forwards, until the stretch ends.
        auto walk = [&](std::size_t i, bool back, std::size_t count) {
            std::vector<std::string> side;
            for (std::size_t taken = 0; taken < count && (back ? i > 0 : i < tok_.size());) {
                const QuestionToken &t = back ? tok_[--i] : tok_[i++];
                if (ends_context(t))
                    break;
                if (t.kind != TokenKind::Word)
                    continue;
                ++taken;
                if (std::string w = normalize_word(without_apostrophes(t.lower)); !is_stop_word(w))
                    side.push_back(std::move(w));
            }
            return side;
        };
        std::vector<std::string> before = walk(v.token, true, std::min<std::size_t>(limit, 6));
        std::reverse(before.begin(), before.end());
        std::vector<std::string> after = walk(v.token + v.span + 1, false, 3);
        std::vector<std::string> pairs;
        for (const std::vector<std::string> *side : {&before, &after})
            for (std::size_t i = 0; i + 1 < side->size(); ++i)
                pairs.push_back((*side)[i] + " " + (*side)[i + 1]);
        return pairs;
    }

    static std::vector<std::string> meaning_pairs(const InputSpec &in) {
        std::vector<std::string> words = word_set(in.meaning), pairs;
        for (std::size_t i = 0; i + 1 < words.size(); ++i)
            pairs.push_back(words[i] + " " + words[i + 1]);
        return pairs;
    }

    // Each pair said in both counts its two words' weights once more.
    float shared_pairs_weight(const std::vector<std::string> &a, const std::vector<std::string> &b) const {
        float sum = 0.0f;
        for (const std::string &p : a) {
            if (std::find(b.begin(), b.end(), p) == b.end())
                continue;
            std::size_t space = p.find(' ');
            for (const std::string &w : {p.substr(0, space), p.substr(space + 1)}) {
                auto it = model_.word_weights.find(w);
                sum += it == model_.word_weights.end() || std::isnan(it->second) ? 1.0f : std::max(0.5f, it->second);
            }
        }
        return sum;
    }

    // A word that is one of the capability's input symbols, with a number right after it.
    bool labels_next_value(std::size_t i) const {
        if (i + 1 >= tok_.size() || tok_[i].kind != TokenKind::Word || tok_[i + 1].kind != TokenKind::Number)
            return false;
        return std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
            return unicode::lower(in.symbol) == tok_[i].lower;
        });
    }

    void scalar_values() {
        asked_head_end_ = asked_phrase(ask_tok_).head_end;
        std::size_t start = asked_clause(ask_tok_).first;
        asks_ = start < ask_tok_.size() && (is_question_verb(ask_tok_[start].lower) || asking_word(start));
        std::vector<ValuePosition> values;
        for (std::size_t k = 0; k < tok_.size(); ++k) {
            if (tok_[k].kind != TokenKind::Number || used_[k] || (k > 0 && tok_[k - 1].text == "^"))
                continue;
            ValuePosition v{k, read_unit_after(tok_, k), text_is(k + 1, "%"), {}, tok_[k].value, tok_[k].text};
            // "2:1" is the ratio 2.
            if (text_is(k + 1, ":") && !tok_[k + 1].spaced && k + 2 < tok_.size() &&
                tok_[k + 2].kind == TokenKind::Number && !tok_[k + 2].spaced && !used_[k + 2] &&
                tok_[k + 2].value != 0.0) {
                v.unit.reset();
                v.value = tok_[k].value / tok_[k + 2].value;
                v.text = tok_[k].text + ":" + tok_[k + 2].text;
                v.quotient = true;
                used_[k + 1] = used_[k + 2] = 1;
                v.span = 2;
            } else {
                if (v.unit && k + 1 < tok_.size() && (tok_[k + 1].lower == "pt" || tok_[k + 1].lower == "pts"))
                    v.unit.reset(); // "4096 pt": points, not pints or picotesla
                if (v.unit && labels_next_value(k + 1)) // "order 3 fc 500 Hz": fc names 500, it is no unit
                    v.unit.reset();
                v.percent = v.percent || is_percent_unit(v.unit);
                v.span = v.unit ? v.unit->count : v.percent ? 1 : 0;
            }
            v.decibels = !v.unit && k + 1 < tok_.size() &&
                         (tok_[k + 1].lower == "db" || tok_[k + 1].lower == "dbi" || tok_[k + 1].lower == "dbd");
            // "vmax 1.5v vmin 0.5v": a symbol right after the value names the next one. The "dB" of a
            // level is its unit, no word about it.
            std::size_t after = k + v.span + 1;
            bool next_labelled = labels_next_value(after);
            std::size_t span = next_labelled || v.decibels ? v.span + 1 : v.span;
            std::size_t limit = std::min(nearer_words_before(tok_, k), words_after_asked(k));
            // "at 1 kHz with fs 8 kHz": the words after a value stop at the next value's symbol.
            std::size_t label = after + 1;
            while (label < tok_.size() && label <= after + 3 && tok_[label].kind == TokenKind::Word &&
                   !labels_next_value(label))
                ++label;
            if (!next_labelled && label < tok_.size() && label <= after + 3 && labels_next_value(label)) {
                std::vector<QuestionToken> head(tok_.begin(), tok_.begin() + static_cast<std::ptrdiff_t>(label));
                v.context = context_words(head, k, span, limit);
            } else {
                v.context = context_words(tok_, k, span, limit);
            }
            if (v.decibels) // it still tells an input in dB from one that is not
                v.context.push_back({tok_[k + 1].lower, 0.5f});
            if (!values.empty())
                add_edge_words(values.back(), v);
            // "±12 V", "±5 kHz": a swing either way is a peak or a deviation.
            if (k > 0 && (tok_[k - 1].text == "±" || tok_[k - 1].text == "+/-"))
                for (const char *w : {"peak", "amplitude", "deviation"})
                    v.context.push_back({w, 1.0f});
            values.push_back(std::move(v));
        }
        std::vector<const InputSpec *> open;
        for (const InputSpec &in : proc_.inputs) {
            if (is_number_type(in.type) && !placed_.contains(in.symbol))
                open.push_back(&in);
        }
        std::vector<WordSet> words = value_word_sets(open);
        std::vector<std::vector<float>> scores(values.size(), std::vector<float>(open.size(), 0.0f));
        std::vector<std::vector<std::string>> value_pairs;
        for (const ValuePosition &v : values)
            value_pairs.push_back(context_pairs(v));
        for (std::size_t r = 0; r < values.size(); ++r) {
            std::size_t k = values[r].token;
            for (std::size_t c = 0; c < open.size(); ++c) {
                if (!compatible(values[r], *open[c]))
                    continue;
                // "match 100 ohm to 50 ohm": an input that is what something is matched or converted to is
                // named by the "to" before its value, and by nothing else.
                if (unicode::lower(open[c]->meaning).ends_with(" to")) {
                    if (k > 0 && tok_[k - 1].lower == "to")
                        scores[r][c] = 5.0f;
                    continue;
                }
                scores[r][c] = context_score(values[r].context, words[c], model_.word_weights);
                // "the inner conductor" is d, "the outer conductor with inner diameter" D: two words in the
                // order the input's meaning has them.
                scores[r][c] += shared_pairs_weight(value_pairs[r], meaning_pairs(*open[c]));
                // "Rp 3 dB As 30 dB": the input's own symbol, as written, right before the number.
                if (k > 0 && tok_[k - 1].kind == TokenKind::Word && tok_[k - 1].text == open[c]->symbol)
                    scores[r][c] += 5.0f;
            }
        }
        Assignment a = assign_values(scores, 1.5f);
        assign_jointly(scores, a);
        if (a.rows_left.size() == 1) {
            std::vector<std::size_t> required;
            for (std::size_t c : a.columns_left) {
                if (open[c]->required)
                    required.push_back(c);
            }
            std::size_t r = a.rows_left.front();
            if (required.size() == 1 && lone_value_fits(values[r], scores[r], *open[required.front()])) {
                a.pairs.emplace_back(r, required.front());
                a.rows_left.clear();
            }
        }
        place_by_unit(values, open, scores, a);
        for (std::size_t r : a.rows_left)
            doubt_unit_spelling(values[r].token);
        for (auto [r, c] : a.pairs) {
            // Only the words that belong to the value speak for a result: "the SNR when the signal is
            // 2 mW" describes 2 mW by "the signal is", not by the "SNR" asked before it.
            std::vector<ContextWord> own_words = own_words_before(values[r].token);
            float own = context_score(values[r].context, words[c], model_.word_weights);
            if (named_next_to(values[r], words[c]) || brought_by_preposition(values[r]))
                continue;
            for (const OutputSpec &o : proc_.outputs) {
                if (!could_be(values[r], o)) // "10 us" describes no magnitude
                    continue;
                if (context_score(own_words, meaning_and_symbol_words(o.meaning, o.symbol),
                                  model_.word_weights) > std::max(own, context_score(own_words, words[c], model_.word_weights))) {
                    doubt(fmt::format("the words before {} describe a result, not {}", values[r].text,
                                      open[c]->symbol));
                    break;
                }
            }
        }
        for (auto [r, c] : a.pairs) {
            const ValuePosition &v = values[r];
            const InputSpec &in = *open[c];
            InputValue value = plain_value(v, in);
            if (dimensioned(in) && v.unit)
                value = InputValue::from_text(v.unit->prefix_only ? prefixed_text(v, in)
                                                                  : fmt::format("{} {}", v.text, v.unit->unit));
            placed_.insert_or_assign(in.symbol, std::move(value));
        }
        out_.unread += a.rows_left.size();
    }

    void choices() {
        std::vector<std::string> q = token_words(tok_);
        std::vector<std::string> qn;
        for (const std::string &w : q)
            qn.push_back(normalize_word(w));
        WordSet joined;
        for (const QuestionToken &t : tok_) {
            if (t.kind == TokenKind::Word && t.lower.find('-') != std::string::npos) {
                std::string w = without_apostrophes(t.lower);
                std::erase(w, '-');
                joined.insert(std::move(w));
            }
        }
        for (const InputSpec &in : proc_.inputs) {
            if (in.type != "choice" || placed_.contains(in.symbol))
                continue;
            std::vector<std::string> matching;
            for (const std::string &option : in.choices) {
                if (contains_run(q, option_words(option)))
                    matching.push_back(option);
            }
            if (matching.empty())
                matching = named_choices(in.choices, qn);
            if (matching.empty()) { // "low-pass" names the option "lowpass"
                for (const std::string &option : in.choices) {
                    if (joined.contains(unicode::lower(option)))
                        matching.push_back(option);
                }
            }
            if (matching.size() == 1)
                placed_.insert_or_assign(in.symbol, InputValue::from_text(matching.front()));
            else if (matching.size() > 1)
                doubt(fmt::format("several values of {} are written", in.symbol));
        }
    }

    // "load" of a "100 ohm load" is the load resistance's word as much as the optional load reactance's;
    // "width" asked of a main-lobe width is the result's.
    bool said_of_another(const InputSpec &optional, const std::string &w) const {
        for (const InputSpec &in : proc_.inputs) {
            if (&in != &optional && placed_.contains(in.symbol) && input_words(in).contains(w))
                return true;
        }
        return std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
            return meaning_and_symbol_words(o.meaning, o.symbol).contains(w);
        });
    }

    void inputs_and_needs() {
        for (const InputSpec &in : proc_.inputs) {
            if (auto it = placed_.find(in.symbol); it != placed_.end()) {
                out_.inputs.emplace_back(in.symbol, std::move(it->second));
            } else if (in.required) {
                out_.needs.push_back(in.symbol);
            } else if (in.type != "choice") {
                for (const std::string &w : word_set(in.meaning)) {
                    if (!is_generic_word(w) && qw_.contains(w) && reaches_threshold(w) &&
                        !said_of_another(in, w)) {
                        doubt(fmt::format(
                            "the question mentions '{}' of the optional input {}, which is not read", w,
                            in.symbol));
                        break;
                    }
                }
            }
        }
        placed_.clear();
    }

    const OutputSpec *target_output() const {
        if (!out_.target)
            return nullptr;
        auto it = std::find_if(proc_.outputs.begin(), proc_.outputs.end(),
                               [&](const OutputSpec &o) { return o.symbol == *out_.target; });
        return it == proc_.outputs.end() ? nullptr : &*it;
    }

    // The asked phrase names the capability itself ("the DC gain of", "a moving average of"): its primary.
    std::optional<std::string> primary_if_named() const {
        std::vector<std::string> head = asked_words(ask_tok_);
        if (head.empty() || proc_.primary.empty())
            return std::nullopt;
        if (said_key(head))
            return proc_.primary;
        WordSet named;
        add_words(named, proc_.name);
        for (const std::string &k : proc_.keywords)
            add_words(named, k);
        for (const OutputSpec &o : proc_.outputs) {
            if (o.symbol == proc_.primary) {
                add_words(named, o.meaning);
                add_split_words(named, unicode::lower(o.symbol), '_');
            }
        }
        return all_named(head, named) ? std::optional(proc_.primary) : std::nullopt;
    }

    // The asked head is the capability's key word for word: "haar idwt" is haar_idwt.
    bool said_key(const std::vector<std::string> &head) const {
        WordSet key, said;
        add_split_words(key, proc_.key, '_');
        for (const std::string &h : head)
            said.insert(normalize_word(h));
        return !key.empty() && said == key;
    }

    // The question names the result by its symbol ("SQNR", "BER", "rms"), or asks for the capability by
    // a word of its name and gets its primary result.
    bool result_named(const OutputSpec &o) const {
        WordSet pieces;
        add_split_words(pieces, unicode::lower(o.symbol), '_');
        for (const std::string &piece : pieces) {
            if (piece.size() >= 2 && qw_.contains(piece))
                return true;
        }
        if (o.symbol != proc_.primary)
            return false;
        std::vector<std::string> head = asked_words(ask_tok_);
        if (head.empty())
            return false;
        WordSet name;
        add_words(name, proc_.name);
        return all_named(head, name);
    }

    // Every content word of the asked head (each piece of a hyphenated one) is in the set.
    static bool all_named(const std::vector<std::string> &head, const WordSet &set) {
        bool any = false;
        for (const std::string &h : head) {
            for (std::string_view piece : dash_pieces(h)) {
                std::string p = normalize_word(without_apostrophes(piece));
                if (p.empty() || is_stop_word(p) || is_generic_word(p))
                    continue;
                if (!set.contains(p))
                    return false;
                any = true;
            }
        }
        return any;
    }

    // "in Hz", "in percent", "in dB", "as a linear ratio": the unit the answer is asked in picks the output
    // given in it, among the outputs of the asked quantity.
    std::optional<std::string> output_in_asked_unit() const {
        static constexpr std::pair<std::string_view, std::string_view> kUnits[] = {
            {"hz", "in hz"},       {"khz", "in hz"},      {"percent", "in percent"}, {"%", "in percent"},
            {"db", "in db"},       {"dbm", "in dbm"},     {"dbw", "in dbw"},         {"dbi", "in dbi"},
            {"second", "in seconds"}, {"seconds", "in seconds"}, {"sample", "in samples"},
            {"samples", "in samples"}, {"radian", "in radians"}, {"radians", "in radians"},
            {"degree", "in degrees"}, {"degrees", "in degrees"}, {"linear", "ratio"},
            {"watt", "in watts"},  {"watts", "in watts"}, {"w", "in watts"},     {"mw", "in watts"},
            {"kw", "in watts"}};
        auto [start, end] = asked_clause(tok_);
        std::optional<std::string_view> wanted;
        for (std::size_t i = 0; i + 1 < tok_.size(); ++i) {
            if (!(tok_[i].lower == "in" || tok_[i].lower == "as"))
                continue;
            std::size_t j = i + 1;
            while (j < tok_.size() && (tok_[j].lower == "a" || tok_[j].lower == "plain"))
                ++j;
            if (j >= tok_.size())
                break;
            for (auto [word, phrase] : kUnits) {
                if (tok_[j].lower == word)
                    wanted = phrase;
            }
        }
        (void)start;
        (void)end;
        if (!wanted)
            return std::nullopt;
        std::string suffix = *wanted == "in hz" ? "_hz" : *wanted == "in db" ? "_db" : *wanted == "in dbm" ? "_dbm" : "";
        std::vector<const OutputSpec *> given;
        for (const OutputSpec &o : proc_.outputs) {
            std::string meaning = unicode::lower(o.meaning);
            std::string symbol = unicode::lower(o.symbol);
            // A power in watts is the output counted as a power, not its level in dBm.
            bool in_unit = *wanted == "in watts" ? o.kind == "power"
                           : *wanted == "ratio"  ? meaning.find("ratio") != std::string::npos ||
                                                      meaning.find("linear") != std::string::npos
                                                : meaning.find(*wanted) != std::string::npos ||
                                                    (!suffix.empty() && symbol.ends_with(suffix)) ||
                                                    (*wanted == "in percent" && symbol == "percent");
            if (in_unit)
                given.push_back(&o);
        }
        if (given.size() == 1)
            return given.front()->symbol;
        return std::nullopt;
    }

    // The asked head is an output's own symbol: "What's a1?".
    std::optional<std::string> output_by_symbol() const {
        std::vector<std::string> head = asked_words(ask_tok_);
        // "peak |X[k]|": with other words beside it, the symbol is one word of a longer name.
        std::size_t content = static_cast<std::size_t>(std::count_if(head.begin(), head.end(), [](const std::string &h) {
            std::string n = normalize_word(h);
            return unicode::code_point_count(n) >= 2 && !is_stop_word(n) && !is_generic_word(n);
        }));
        if (content > 1)
            return std::nullopt;
        for (const std::string &h : head) {
            for (const OutputSpec &o : proc_.outputs) {
                if (unicode::lower(o.symbol) == h)
                    return o.symbol;
            }
        }
        return std::nullopt;
    }

    // "3-point moving average of [3, 6, 9]", "group delay of b = [1, 2] at 50 Hz": no asking words, but
    // the question names the capability by two of its rarer words, or by all of them.
    bool names_capability() const {
        std::vector<ContentWord> words = content_words(proc_.name);
        std::size_t said = 0, rare = 0;
        for (const ContentWord &c : words) {
            if (!qw_.contains(c.word))
                continue;
            ++said;
            rare += reaches_threshold(c.word);
        }
        return !words.empty() && (rare >= 2 || said == words.size());
    }

    // "how long is the section", "how long is the record": a length or a duration.
    bool asks_how_long(std::size_t k) const {
        return k > 0 && tok_[k].lower == "long" && tok_[k - 1].lower == "how";
    }

    std::optional<std::string> output_for_how_long() const {
        bool asked = false;
        for (std::size_t k = 1; k < tok_.size(); ++k)
            asked = asked || asks_how_long(k);
        if (!asked)
            return std::nullopt;
        std::optional<std::string> found;
        for (const OutputSpec &o : proc_.outputs) {
            std::string m = unicode::lower(o.meaning);
            if (m.find("length") == std::string::npos && m.find("duration") == std::string::npos)
                continue;
            if (found)
                return std::nullopt;
            found = o.symbol;
        }
        return found;
    }

    void asked_target() {
        asked_target_chosen();
        level_when_scale_unsaid();
        // "free space path loss wavelength": the asked head ends in the output's own symbol.
        std::vector<std::string> head = asked_words(ask_tok_);
        bool head_ends_in_symbol = out_.target && !head.empty() &&
                                   normalize_word(head.back()) == normalize_word(unicode::lower(*out_.target));
        out_.target_named = out_.target && (target_by_unit_ || *out_.target == proc_.primary ||
                                            output_in_asked_unit() == out_.target ||
                                            ((target_by_symbol_ || head_ends_in_symbol) && !other_output_named()));
    }

    // "the SNR" of a capability whose result is the SNR in dB beside the plain ratio: an engineer's bare
    // "SNR" or "gain" is the level, so the ratio leads only when the question says it wants the ratio.
    void level_when_scale_unsaid() {
        if (!out_.target || target_by_unit_ || *out_.target == proc_.primary || output_in_asked_unit())
            return;
        std::string t = unicode::lower(*out_.target);
        std::string primary = unicode::lower(proc_.primary);
        static constexpr std::string_view kSuffixes[] = {"_db", "_dbm", "_dbw", "_dbi"};
        if (std::none_of(std::begin(kSuffixes), std::end(kSuffixes),
                         [&](std::string_view suf) { return primary == t + std::string(suf); }))
            return;
        for (std::string_view w : {"ratio", "linear", "times", "plain", "factor", "fold"})
            if (qw_.contains(std::string(w)))
                return;
        out_.target = proc_.primary;
    }

    // "the poles ... and the largest pole radius": another output is asked too, by its symbol or by two
    // words of its meaning.
    bool other_output_named() const {
        for (const OutputSpec &o : proc_.outputs) {
            if (out_.target && o.symbol == *out_.target)
                continue;
            if (qw_.contains(normalize_word(unicode::lower(o.symbol))))
                return true;
            std::size_t said = 0;
            for (const ContentWord &c : content_words(o.meaning))
                said += !is_generic_word(c.word) && qw_.contains(c.word);
            if (said >= 2)
                return true;
        }
        return false;
    }

    void asked_target_chosen() {
        out_.target = output_by_symbol();
        target_by_symbol_ = out_.target.has_value();
        if (!out_.target)
            out_.target = output_for_how_long();
        if (!out_.target)
            out_.target = asked_output(proc_, ask_tok_);
        if (!out_.target)
            out_.target = primary_if_named();
        if (!out_.target && asked_words(ask_tok_).empty() && names_capability()) {
            out_.target = proc_.primary;
            named_without_asking_ = true;
            return;
        }
        if (out_.target) {
            if (std::optional<std::string> in_unit = output_in_asked_unit(); in_unit && *in_unit != *out_.target) {
                // Only a sibling of the asked result: "the THD in percent", "the path loss as a ratio".
                const OutputSpec *now = target_output();
                auto it = std::find_if(proc_.outputs.begin(), proc_.outputs.end(),
                                       [&](const OutputSpec &o) { return o.symbol == *in_unit; });
                if (now && it != proc_.outputs.end()) {
                    WordSet a = meaning_and_symbol_words(now->meaning, now->symbol);
                    WordSet b = meaning_and_symbol_words(it->meaning, it->symbol);
                    std::erase_if(a, [](const std::string &w) { return w == "db" || w == "hz" || w == "percent" || w == "ratio"; });
                    if (shared_word_count(a, b) > 0) {
                        out_.target = *in_unit;
                        target_by_unit_ = true;
                        return;
                    }
                }
            }
        }
        if (!out_.target) {
            doubt("the question does not name a result this capability gives");
            return;
        }
        const OutputSpec *o = target_output();
        if (o == nullptr || result_named(*o) || (o->symbol == proc_.primary && said_key(asked_words(ask_tok_))))
            return;
        std::vector<QuestionToken> meaning = tokenize_question(o->meaning);
        std::vector<std::string> heads = noun_phrase(meaning, 0, meaning.size()).head;
        for (std::size_t h = 0; h + 1 < heads.size(); ++h) {
            for (std::string_view piece : dash_pieces(heads[h])) {
                std::string p(piece);
                if (p.ends_with("s") && o->meaning.find(p.substr(0, p.size() - 1) + "'s") != std::string::npos)
                    p.pop_back(); // "Carson's" is said by "Carson"
                bool shortened = std::any_of(qw_.begin(), qw_.end(), [&](const std::string &q) {
                    return q.size() >= 3 && p.size() > q.size() && p.starts_with(q);
                });
                if (unicode::code_point_count(p) > 2 && !is_stop_word(p) && !is_generic_word(p) &&
                    !qw_.contains(p) && !shortened) {
                    doubt(fmt::format("the result is the '{}' one, which the question does not say", p));
                    return;
                }
            }
        }
    }

    void unknown_words() {
        std::optional<std::size_t> index = model_index();
        if (!index)
            return;
        auto unknown = [&](const std::string &w) {
            doubt(fmt::format("the question asks about '{}', which this capability does not mention", w));
        };
        for (std::size_t k = 0; k < tok_.size(); ++k) {
            const QuestionToken &t = tok_[k];
            if (t.kind != TokenKind::Word || !is_acronym(t.text, true) || unit_token_[k] || in_word_ratio(k))
                continue;
            std::string w = normalize_word(t.lower);
            if (model_.word_weights.contains(w) && !known_word(*index, w)) {
                unknown(w);
                return;
            }
        }
        auto [start, end] = asked_clause(tok_);
        for (std::size_t i = start; i < end; ++i) {
            const QuestionToken &t = tok_[i];
            if (t.kind == TokenKind::Symbol) {
                if (unit_token_[i] || is_word_ratio(i) || used_[i]) // "+" of "30+j40 ohm" is the value's
                    continue;
                // "0.5 dB NF / 18 dB gain": a spaced slash between a label and the next value separates them.
                if (t.text == "/" && t.spaced && i > 0 && i + 1 < tok_.size() && tok_[i + 1].spaced &&
                    tok_[i - 1].kind == TokenKind::Word && tok_[i + 1].kind == TokenKind::Number)
                    continue;
                if (t.text == "/" || t.text == "+" || t.text == "*" || t.text == "|") {
                    unknown(t.text);
                    return;
                }
                continue;
            }
            if (t.kind != TokenKind::Word || unit_token_[i] || in_word_ratio(i) || asking_word(i) || asks_how_long(i))
                continue;
            bool acronym = is_acronym(t.text, false);
            for (std::string_view piece : dash_pieces(t.lower)) {
                if (ordinal_suffix(i, piece))
                    continue;
                std::string p = normalize_word(without_apostrophes(piece));
                if (is_stop_word(p) || unicode::code_point_count(p) < 2)
                    continue;
                bool arithmetic =
                    std::find(ARITHMETIC_WORDS.begin(), ARITHMETIC_WORDS.end(), p) != ARITHMETIC_WORDS.end();
                bool flagged = acronym || arithmetic ? !known_word(*index, p)
                                                     : reaches_threshold(p) && !known_word(*index, p);
                if (flagged) {
                    unknown(p);
                    return;
                }
            }
        }
    }

    // This capability's place in the reader model.
    std::optional<std::size_t> model_index() const {
        auto at = std::find_if(model_.capabilities.begin(), model_.capabilities.end(),
                               [&](const AskCapability &c) { return c.id == proc_.key; });
        if (at == model_.capabilities.end())
            return std::nullopt;
        return static_cast<std::size_t>(at - model_.capabilities.begin());
    }

    void foreign_words() {
        std::optional<std::size_t> index = model_index();
        if (!index)
            return;
        for (std::size_t k = 0; k < tok_.size(); ++k) {
            const QuestionToken &t = tok_[k];
            if (t.kind != TokenKind::Word || unit_token_[k] || used_[k] || in_word_ratio(k) || asks_how_long(k))
                continue;
            bool acronym = is_acronym(t.text, true);
            for (std::string_view piece : dash_pieces(t.lower)) {
                if (ordinal_suffix(k, piece))
                    continue;
                std::string p = normalize_word(without_apostrophes(piece));
                if (is_stop_word(p) || is_generic_word(p) || unicode::code_point_count(p) < 2)
                    continue;
                bool rare = acronym ? model_.word_weights.contains(p) : reaches_threshold(p);
                if (rare && !known_word(*index, p) &&
                    std::find(out_.foreign.begin(), out_.foreign.end(), p) == out_.foreign.end())
                    out_.foreign.push_back(std::move(p));
            }
        }
    }

    void sibling_capabilities() {
        std::vector<std::string> same = sibling_capability_ids(model_, pack_, proc_);
        if (same.size() < 2)
            return;
        std::vector<ContentWord> own = content_words(proc_.name);
        std::size_t examined = 0;
        for (const std::string &id : same) {
            if (id == proc_.key)
                continue;
            if (examined++ == 64)
                break;
            auto other = std::find_if(pack_.procedures.begin(), pack_.procedures.end(),
                                      [&](const Procedure &p) { return p.key == id; });
            if (other == pack_.procedures.end())
                continue;
            WordSet theirs;
            for (const ContentWord &c : content_words(other->name))
                theirs.insert(c.word);
            std::vector<ContentWord> distinguishing;
            for (const ContentWord &c : own) {
                if (!theirs.contains(c.word))
                    distinguishing.push_back(c);
            }
            if (distinguishing.empty())
                continue;
            sort_content_words(distinguishing);
            bool said = std::any_of(distinguishing.begin(), distinguishing.end(), [&](const ContentWord &c) {
                return c.whole ? qp_.contains(c.word) || qh_.contains(*c.whole) : qw_.contains(c.word);
            });
            if (!said) {
                doubt(fmt::format("the question does not say '{}', which tells this capability from {}",
                                  distinguishing.front().word, other->name));
                return;
            }
        }
    }

    void asked_words_score() {
        asked_ = asked_phrase(ask_tok_);
        // Without asking words, a question that names the capability and its result says what it asks.
        // A yes/no question ("Is the alias frequency below 5 kHz?") still asks for no quantity.
        bool yes_no = !tok_.empty() && tok_.front().kind == TokenKind::Word &&
                      std::find(NOT_ASKING_WORDS.begin(), NOT_ASKING_WORDS.end(), tok_.front().lower) !=
                          NOT_ASKING_WORDS.end();
        if (asked_.head.empty() && !named_without_asking_ && !(out_.target && !yes_no && names_capability()))
            doubt("the question does not say which quantity it asks for");
        WordSet asked;
        for (const std::string &w : asked_.head)
            add_asked_word(asked, w);
        for (const std::string &w : asked_.complement)
            add_asked_word(asked, w);
        const OutputSpec *o = target_output();
        if (!out_.target)
            return;
        WordSet target;
        if (o != nullptr)
            add_words(target, o->meaning);
        target.insert(normalize_word(unicode::lower(*out_.target)));
        std::size_t m = shared_word_count(asked, target);
        out_.reading_score = static_cast<float>(m) + (*out_.target == proc_.primary ? 1.5f : 0.0f);
        // The words after "of" say what the result is of, which is often an input: only the head decides.
        WordSet head;
        for (const std::string &w : asked_.head)
            add_asked_word(head, w);
        std::size_t head_m = shared_word_count(head, target);
        if (primary_if_named()) // "bin 1 of the DFT": the capability itself is asked for
            return;
        for (const InputSpec &in : proc_.inputs) {
            if (shared_word_count(head, input_words(in)) > head_m) {
                doubt(fmt::format("the asked quantity is the input {}", in.symbol));
                return;
            }
        }
    }

    // "how many dB", "how much power": the asked word is an amount in a unit or of a quantity.
    bool asks_amount() const {
        auto [start, end] = asked_clause(tok_);
        return start + 1 < end && tok_[start].lower == "how" &&
               (tok_[start + 1].lower == "many" || tok_[start + 1].lower == "much");
    }

    void capability_words() {
        WordSet c;
        add_words(c, proc_.name);
        add_words(c, proc_.topic);
        for (const std::string &k : proc_.keywords)
            add_words(c, k);
        if (out_.target) {
            if (const OutputSpec *o = target_output())
                add_words(c, o->meaning);
            std::string symbol = unicode::lower(*out_.target);
            add_split_words(c, symbol, '_');
            c.insert(normalize_word(symbol));
        }
        c.insert(own_.begin(), own_.end());
        for (std::size_t k = 0; k < asked_.head.size(); ++k) {
            const std::string &h = asked_.head[k];
            std::string n = normalize_word(h);
            if (is_stop_word(n) || is_generic_word(n))
                continue;
            // "DC gain", "AM modulation index", "how many dB": a short word of the capability that is not
            // the asked symbol itself.
            bool modifier = k + 1 < asked_.head.size() || asks_amount();
            bool output_symbol = std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
                return unicode::lower(o.symbol) == h;
            });
            if (output_symbol) // "what's a1?", "b0": the result named by its own symbol
                continue;
            if (unicode::code_point_count(n) < 3 && !(modifier && c.contains(n))) {
                doubt(fmt::format("the asked quantity is written as the symbol '{}'", n));
                break;
            }
            bool known = c.contains(n) || unicode::code_point_count(n) < 3 || short_form_in(n, c);
            if (!known && h.find('-') != std::string::npos) {
                known = true;
                for (std::string_view piece : dash_pieces(h)) {
                    std::string p = normalize_word(piece);
                    if (unicode::code_point_count(p) >= 3 && !is_stop_word(p) && !is_generic_word(p))
                        known = known && c.contains(p);
                }
            }
            // A word no capability of the pack uses ("meet", "reconstruct") tells no other reading apart.
            if (!known && h.find('-') == std::string::npos && !model_.word_weights.contains(n))
                continue;
            if (!known) {
                doubt(fmt::format("the asked '{}' is not a word of this capability", n));
                break;
            }
        }
        if (asked_.complement.empty())
            return;
        WordSet x;
        add_words(x, proc_.name);
        for (const OutputSpec &o : proc_.outputs) {
            add_words(x, o.meaning);
            x.insert(normalize_word(unicode::lower(o.symbol)));
        }
        for (const InputSpec &in : proc_.inputs)
            add_words(x, in.meaning);
        for (const std::string &k : proc_.keywords)
            add_words(x, k);
        x.insert(own_.begin(), own_.end());
        static constexpr std::string_view kCounts[] = {"two", "three", "four", "five", "six",
                                                       "seven", "eight", "nine", "ten", "several"};
        WordSet value_words; // words read as a value ("quarter-wave") are the value's, not the result's
        for (std::size_t k = 0; k < tok_.size(); ++k)
            if (used_[k] && tok_[k].kind == TokenKind::Word)
                value_words.insert(without_apostrophes(tok_[k].lower));
        for (const std::string &q : asked_.complement) {
            if (value_words.contains(q))
                continue;
            for (std::string_view piece : dash_pieces(q)) {
                std::string p(piece);
                // "of two signals", "of H(z)": a count or a one-letter name says nothing of the result.
                if (p.empty() || is_stop_word(p) || is_generic_word(p) || x.contains(p) ||
                    x.contains(normalize_word(p)) || unicode::code_point_count(p) < 2 || short_form_in(p, x) ||
                    std::find(std::begin(kCounts), std::end(kCounts), p) != std::end(kCounts))
                    continue;
                doubt(fmt::format(
                    "the question asks about a result of '{}', which this capability does not name", p));
                return;
            }
        }
    }
};

} // namespace

AskCandidate read_with_capability(const AskModel &model, const PackModel &pack, const Procedure &procedure,
                                  const std::vector<QuestionToken> &tokens) {
    return Reader(model, pack, procedure, tokens).run();
}

} // namespace quvo
