// The output asked for: by its symbol, its meaning, the unit it is asked in or "how long"; the primary
// when the capability is named without an output; the level when a bare ratio is asked; and doubts
// when the question asks for a result this capability does not give.
#include "ask/ask_reader.hpp"

#include "ask/ask_units.hpp"
#include "ask/ask_words.hpp"

#include <quvo/unicode.hpp>

#include <algorithm>
#include <fmt/format.h>

namespace quvo::reader {

const OutputSpec *Reader::target_output() const {
    if (!out_.target)
        return nullptr;
    auto it = std::find_if(proc_.outputs.begin(), proc_.outputs.end(),
                           [&](const OutputSpec &o) { return o.symbol == *out_.target; });
    return it == proc_.outputs.end() ? nullptr : &*it;
}

// The asked phrase names the capability itself ("the DC gain of", "a moving average of"): its primary.
std::optional<std::string> Reader::primary_if_named() const {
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
bool Reader::said_key(const std::vector<std::string> &head) const {
    WordSet key, said;
    add_split_words(key, proc_.key, '_');
    for (const std::string &h : head)
        said.insert(normalize_word(h));
    return !key.empty() && said == key;
}

// The question names the result by its symbol ("SQNR", "BER", "rms"), or asks for the capability by
// a word of its name and gets its primary result.
bool Reader::result_named(const OutputSpec &o) const {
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
bool Reader::all_named(const std::vector<std::string> &head, const WordSet &set) {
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
std::optional<std::string> Reader::output_in_asked_unit() const {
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
std::optional<std::string> Reader::output_by_symbol() const {
    std::vector<std::string> head = asked_words(ask_tok_);
    // "peak |X[k]|": with other words beside it, the symbol is one word of a longer name.
    std::size_t content = static_cast<std::size_t>(std::count_if(head.begin(), head.end(), [](const std::string &h) {
        std::string n = normalize_word(h);
        return unicode::code_point_count(n) >= 2 && !is_stop_word(n) && !is_generic_word(n);
    }));
    if (content > 1)
        return std::nullopt;
    // "Design a 4th-order filter": an "a" before a number or a word is the article, not the symbol a.
    std::size_t end = asked_phrase(ask_tok_).head_end;
    bool article = end > 0 && end < ask_tok_.size() && ask_tok_[end - 1].text == "a" &&
                   (ask_tok_[end].kind == TokenKind::Number ||
                    (ask_tok_[end].kind == TokenKind::Word && ask_tok_[end].lower != "and"));
    for (const std::string &h : head) {
        if (article && h == "a")
            continue;
        for (const OutputSpec &o : proc_.outputs) {
            if (unicode::lower(o.symbol) == h)
                return o.symbol;
        }
    }
    return std::nullopt;
}

// "3-point moving average of [3, 6, 9]", "group delay of b = [1, 2] at 50 Hz": no asking words, but
// the question names the capability by two of its rarer words, or by all of them.
bool Reader::names_capability() const {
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
bool Reader::asks_how_long(std::size_t k) const {
    return k > 0 && tok_[k].lower == "long" && tok_[k - 1].lower == "how";
}

std::optional<std::string> Reader::output_for_how_long() const {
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

void Reader::asked_target() {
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
void Reader::level_when_scale_unsaid() {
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
bool Reader::other_output_named() const {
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

void Reader::asked_target_chosen() {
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

} // namespace quvo::reader
