// Fuzzy word matches and capability scores.
#include "ask/ask_scoring.hpp"

#include <quvo/unicode.hpp>

#include <algorithm>
#include <unordered_set>

namespace quvo {

namespace {

// Longer words are compared on this many leading code points, which limits the size of the
// edit-distance rows. Two words that differ only beyond it get distance 0 and so the 0.65 weight,
// not the 1.0 of an exact match.
constexpr std::size_t kCompareChars = 40;

// The limit counts code points, not bytes, so a multi-byte character is never split. The loop has
// no increment because decode_at moves `pos` forward itself.
std::u32string first_chars(std::string_view text, std::size_t limit) {
    std::u32string out;
    for (std::size_t pos = 0; pos < text.size() && out.size() < limit;)
        out.push_back(unicode::decode_at(text, pos));
    return out;
}

// A word without a stored weight gives 0, so its matches add nothing to any score.
float word_weight(const AskModel &model, const std::string &word) {
    auto it = model.word_weights.find(word);
    return it == model.word_weights.end() ? 0.0f : it->second;
}

} // namespace

// Equal scores fall back to the capability id, so the ranking does not depend on the order of the
// input.
void sort_by_score(std::vector<CapScore> &scores, const AskModel &model) {
    std::stable_sort(scores.begin(), scores.end(), [&](const CapScore &a, const CapScore &b) {
        if (a.score != b.score)
            return a.score > b.score;
        return model.capabilities[a.index].id < model.capabilities[b.index].id;
    });
}

// The tie-break on the word decides which equal matches survive when fuzzy_word_matches cuts the
// list.
void sort_by_match(std::vector<WordMatch> &matches) {
    std::stable_sort(matches.begin(), matches.end(), [](const WordMatch &a, const WordMatch &b) {
        if (a.weight != b.weight)
            return a.weight > b.weight;
        return a.word < b.word;
    });
}

// A band of width `bound` around the diagonal is enough: cells outside it already exceed the bound,
// and a row whose cells all exceed it ends the search.
std::size_t bounded_edit_distance(std::u32string_view a, std::u32string_view b, std::size_t bound) {
    // Every distance above the bound is reported as this one value, so callers need only test `<=
    // bound`.
    const std::size_t over = bound + 1;
    std::size_t n = a.size(), m = b.size();
    // Each surplus character costs at least one edit, so the length difference alone can settle
    // it.
    if ((n > m ? n - m : m - n) > bound)
        return over;
    std::vector<std::size_t> prev(m + 1, over), cur(m + 1, over);
    for (std::size_t j = 0; j <= std::min(m, bound); ++j)
        prev[j] = j;
    for (std::size_t i = 1; i <= n; ++i) {
        std::fill(cur.begin(), cur.end(), over);
        // With bound 2, row 5 and m = 9 the band covers columns 3 to 7; neighbours outside it
        // still hold `over` from the fill.
        std::size_t lo = i > bound ? i - bound : 0;
        std::size_t hi = std::min(m, i + bound);
        std::size_t row_min = over;
        if (lo == 0)
            row_min = cur[0] = i;
        for (std::size_t j = std::max<std::size_t>(lo, 1); j <= hi; ++j) {
            std::size_t best = prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            best = std::min({best, prev[j] + 1, cur[j - 1] + 1, over});
            cur[j] = best;
            row_min = std::min(row_min, best);
        }
        if (row_min > bound)
            return over;
        // The finished row becomes `prev`, which is why the result is read from there after the
        // loop.
        std::swap(prev, cur);
    }
    return std::min(prev[m], over);
}

std::vector<WordMatch> fuzzy_word_matches(const std::vector<std::string> &vocabulary, std::string_view word,
                                          bool prefix_bonus) {
    std::vector<WordMatch> out;
    if (vocabulary.empty())
        return out;
    std::size_t n = unicode::code_point_count(word);
    const float prefix = prefix_bonus ? 0.85f : 0.7f;
    // Longer words tolerate more typing errors: two edits from seven code points on, one below
    // that. Words under four code points are not compared by edits at all.
    std::size_t bound = n >= 7 ? 2 : 1;
    std::u32string capped = n >= 4 ? first_chars(word, kCompareChars) : std::u32string();
    for (const std::string &v : vocabulary) {
        if (v == word) {
            out.push_back({v, 1.0f});
        } else if (n <= 1) {
            continue;
        } else if (v.size() > word.size() && v.starts_with(word)) {
            // A two-letter word matches by prefix only while it is being typed.
            if (n >= 3 || prefix_bonus)
                out.push_back({v, prefix});
        } else if (n >= 4) {
            // Checking the lengths first spares decoding vocabulary words that cannot be within
            // the bound.
            std::size_t vn = std::min(unicode::code_point_count(v), kCompareChars);
            if ((vn > capped.size() ? vn - capped.size() : capped.size() - vn) > bound)
                continue;
            std::size_t d = bounded_edit_distance(capped, first_chars(v, kCompareChars), bound);
            // "voltge" against "voltage" is one edit and gets 0.65; two edits, possible only from
            // seven code points on, get 0.5.
            if (d <= bound)
                out.push_back({v, d < 2 ? 0.65f : 0.5f});
        }
    }
    // Sorting must come before the cut, so that the weakest matches are the ones dropped.
    sort_by_match(out);
    if (out.size() > kMaxWordMatches)
        out.resize(kMaxWordMatches);
    return out;
}

// `query` holds one match list per question word. Scores are first summed from those matches, then
// raised for capabilities whose name words were matched exactly.
std::vector<CapScore> score_capabilities(const AskModel &model,
                                         const std::vector<std::vector<WordMatch>> &query) {
    std::vector<CapScore> out;
    if (model.capabilities.empty() || query.empty())
        return out;
    std::vector<std::vector<float>> weights(query.size());
    for (std::size_t q = 0; q < query.size(); ++q) {
        for (const WordMatch &m : query[q])
            weights[q].push_back(word_weight(model, m.word));
    }
    // Each query word's best match per capability, looked up once through the words' holders.
    std::vector<float> scores(model.capabilities.size(), 0.0f);
    std::vector<float> best(model.capabilities.size());
    for (std::size_t q = 0; q < query.size(); ++q) {
        std::fill(best.begin(), best.end(), 0.0f);
        for (std::size_t i = 0; i < query[q].size(); ++i) {
            const WordMatch &m = query[q][i];
            auto holders = model.word_holders.find(m.word);
            if (holders == model.word_holders.end())
                continue;
            // Taking the maximum keeps one question word from counting several times through
            // similar matches. With holder weight 1, an exact match of word weight 2 gives 2.0,
            // but a 0.7 prefix match of word weight 3 gives 2.1 and wins.
            for (const WordHolder &h : holders->second)
                best[h.capability] = std::max(best[h.capability], h.weight * m.weight * weights[q][i]);
        }
        for (std::size_t c = 0; c < scores.size(); ++c)
            scores[c] += best[c];
    }
    for (std::size_t c = 0; c < scores.size(); ++c) {
        // Capabilities without a positive score are left out here, so the name bonus below cannot
        // bring them back.
        if (scores[c] > 0.0f)
            out.push_back({c, scores[c]});
    }
    sort_by_score(out, model);
    std::unordered_set<std::string> exact;
    for (const auto &matches : query) {
        for (const WordMatch &m : matches) {
            if (m.weight >= 1.0f)
                exact.insert(m.word);
        }
    }
    for (CapScore &cs : out) {
        const NameWords &nw = model.name_words[cs.index];
        // Skipping a zero total also avoids dividing by it.
        if (nw.total <= 0.0f)
            continue;
        float spelled = 0.0f;
        for (const std::string &x : nw.words) {
            if (exact.count(x))
                spelled += word_weight(model, x);
        }
        // The bonus grows with the share of the name's weight that was matched exactly: 3 of a
        // total of 5 adds 4 * 3 / 5 = 2.4. This changes the ranking, so the list is sorted again.
        cs.score += 4.0f * spelled / nw.total;
    }
    sort_by_score(out, model);
    return out;
}

} // namespace quvo
