// search_capabilities: capabilities ranked for words typed into a search field.
#include "ask/ask_search.hpp"
#include "model/lib.hpp"

#include <quvo/engine.hpp>
#include <quvo/json.hpp>
#include <quvo/model.hpp>
#include <quvo/unicode.hpp>
#include <quvo/value.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace quvo {

namespace {

constexpr std::size_t kMaxQueryChars = 200;
// Counts typed words before stop words are dropped, so those use up places too. Hyphen parts don't
// count and may push the number of match lists above twelve.
constexpr std::size_t kMaxQueryWords = 12;
constexpr std::size_t kSnippetChars = 160;

// The query's first 200 characters, each ill-formed UTF-8 sequence read as U+FFFD.
std::u32string query_chars(std::string_view query) {
    std::string valid = unicode::replace_invalid_utf8(query);
    std::u32string out;
    // The loop has no step of its own: decode_at moves pos past each character it reads. The cap
    // counts characters, not bytes.
    for (std::size_t pos = 0; pos < valid.size() && out.size() < kMaxQueryChars;) {
        out.push_back(unicode::decode_at(valid, pos));
    }
    return out;
}

std::string utf8(std::u32string_view chars) {
    std::string out;
    for (char32_t c : chars)
        unicode::append_utf8(out, c);
    return out;
}

std::vector<std::vector<WordMatch>> query_words(const AskModel &model, const std::string &q, bool prefix) {
    std::vector<std::string> words;
    for (const QuestionToken &t : tokenize_question(q)) {
        if (t.kind != TokenKind::Word)
            continue;
        std::string w = t.lower;
        // "what's" becomes "whats", the same folding word_set applies to a capability's texts.
        std::erase(w, '\'');
        words.push_back(std::move(w));
        if (words.size() == kMaxQueryWords)
            break;
    }
    std::vector<std::vector<WordMatch>> out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string &word = words[i];
        // A word with no space after it may be unfinished, so it is kept even when it is a stop
        // word: "in" may be the start of "input".
        bool last = i + 1 == words.size() && prefix;
        if (is_stop_word(word) && !last)
            continue;
        out.push_back(fuzzy_word_matches(model.vocabulary, normalize_word(word), last));
        if (word.find('-') == std::string::npos)
            continue;
        // "low-pass" gives a list for the whole word, then one each for "low" and "pass". Parts
        // under two bytes are skipped, so "a-weighting" adds only "weighting", while a lone Greek
        // letter, two bytes in UTF-8, still counts.
        std::string_view rest(word);
        while (true) {
            std::size_t dash = rest.find('-');
            std::string_view part = rest.substr(0, dash);
            if (part.size() >= 2)
                out.push_back(fuzzy_word_matches(model.vocabulary, normalize_word(part), false));
            if (dash == std::string_view::npos)
                break;
            rest.remove_prefix(dash + 1);
        }
    }
    return out;
}

// Shows the first text sharing a word with the query's matches, or the method when none does.
// word_set normalises the text's words before they are compared.
std::string snippet(const AskCapability &c, const std::unordered_set<std::string> &matched) {
    const std::string *text = &c.method;
    if (!matched.empty()) {
        for (const std::string &t : c.texts) {
            std::vector<std::string> words = word_set(t);
            if (std::any_of(words.begin(), words.end(),
                            [&](const std::string &w) { return matched.count(w); })) {
                text = &t;
                break;
            }
        }
    }
    if (unicode::code_point_count(*text) <= kSnippetChars)
        return *text;
    // The limit is in code points and substr takes bytes; converting keeps the cut from splitting
    // a character.
    return text->substr(0, unicode::byte_offset(*text, kSnippetChars)) + "\u2026";
}

} // namespace

std::vector<std::vector<WordMatch>> search_query_words(const AskModel &model, std::string_view query) {
    std::u32string chars = query_chars(query);
    // Looks at the last character kept after the 200-character cut. The empty check must come
    // first, since back() needs at least one character.
    bool prefix = chars.empty() || !is_question_whitespace(chars.back());
    return query_words(model, utf8(chars), prefix);
}

std::string search_score_text(float score) {
    // 2.0625 scales to 2062.5, rounds to 2063 and gives 2.063.
    return fmt_float_repr(std::round(static_cast<double>(score) * 1000.0) / 1000.0);
}

std::string search_capabilities(const PackModel &pack, std::string_view query, std::size_t limit) {
    // Holds the model alive for as long as the reference below is used.
    std::shared_ptr<const AskModel> held = ask_model(pack);
    const AskModel &model = *held;
    std::string q = utf8(query_chars(query));
    std::vector<std::vector<WordMatch>> words = search_query_words(model, query);
    std::vector<CapScore> candidates = score_capabilities(model, words);

    std::string whole = unicode::lower(trim_whitespace(q));
    std::string as_id = whole;
    std::replace(as_id.begin(), as_id.end(), ' ', '_');
    std::size_t whole_chars = unicode::code_point_count(whole);
    // The bonuses only raise capabilities that score_capabilities already returned; they add none.
    for (CapScore &cs : candidates) {
        const AskCapability &c = model.capabilities[cs.index];
        const NameWords &nw = model.name_words[cs.index];
        if (!nw.words.empty()) {
            float covered = 0.0f;
            for (const std::string &x : nw.words) {
                // Takes the best weight over all lists, so typing a word twice earns nothing
                // extra. With one of two name words matched at weight 1.0, the bonus is 3 * 1 / 2
                // = 1.5.
                float best = 0.0f;
                for (const auto &matches : words) {
                    for (const WordMatch &m : matches) {
                        if (m.word == x)
                            best = std::max(best, m.weight);
                    }
                }
                covered += best;
            }
            cs.score += 3.0f * covered / static_cast<float>(nw.words.size());
        }
        if (whole.empty())
            continue;
        // "Noise figure" equals the id "noise_figure" here. An exact id earns 10 and not the name
        // bonus as well; the name bonus needs at least three characters, as shorter text turns up
        // inside unrelated names.
        if (as_id == unicode::lower(c.id)) {
            cs.score += 10.0f;
        } else if (whole_chars > 2 && unicode::lower(c.name).find(whole) != std::string::npos) {
            cs.score += 3.0f;
        }
    }
    // The bonuses have changed the order, so sort again before the limit cuts the list.
    sort_by_score(candidates, model);

    std::unordered_set<std::string> matched;
    for (const auto &matches : words) {
        for (const WordMatch &m : matches)
            matched.insert(m.word);
    }
    Json hits = Json::array();
    for (std::size_t i = 0; i < std::min(limit, candidates.size()); ++i) {
        const AskCapability &c = model.capabilities[candidates[i].index];
        hits.push_back(Json::object({{"key", Json::string(c.id)},
                                     {"name", Json::string(c.name)},
                                     {"kind", Json::string(std::string(c.kind))},
                                     {"topic", Json::string(c.topic)},
                                     {"score", Json::number_text(search_score_text(candidates[i].score))},
                                     {"snippet", Json::string(snippet(c, matched))}}));
    }
    return json_write(hits);
}

std::string search_capabilities(std::string_view query, std::size_t limit) {
    return search_capabilities(current_pack_model(), query, limit);
}

} // namespace quvo
