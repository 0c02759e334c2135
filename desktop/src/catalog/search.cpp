// search: the engine's ranking with titles and topics from the index, behind a one-entry cache;
// read_question: the engine's reading of a typed question as a reading or a not-read message.
#include "catalog/search.hpp"

#include "automation/words.hpp"

#include "catalog/catalog.hpp"

#include <quvo/engine.hpp>
#include <quvo/unicode.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

namespace kolvane {

namespace {

using quvo::Json;

// Ranks capabilities for a query, and turns a typed question into either a reading or a message
// with the closest matches. Both paths strip the text first and then call the engine through the
// replaceable entries g_ask and g_search. The JSON replies are read leniently: a missing or
// mistyped member gives an empty value or a skipped hit, not an error. make_hit takes titles and
// topics from the catalog index. The latest search result sits in one process-wide cache entry
// behind a mutex, which read_question shares when it falls back to search.
constexpr std::string_view kBuiltinId = "signal_processing";
// Caps the alternatives of a Read and the closest hits of a NotRead, and is the limit passed to
// the fallback search.
constexpr std::size_t kClosest = 6;
// How deep reading_score looks for the capability; one ranked below this gets score 0.
constexpr std::size_t kScoreHits = 20;

// Atomic pointers, so that installing other entries does not race with a search running on another
// thread.
std::atomic<std::string (*)(std::string_view)> g_ask{quvo::ask};
std::atomic<std::string (*)(std::string_view, std::size_t)> g_search{quvo::search_capabilities};

// The one cache entry; a thread that fails while holding the lock marks it broken for good.
struct SearchCache {
    std::mutex mutex;
    bool broken = false;
    std::optional<SearchCacheEntry> entry;
};

SearchCache &new_search_cache() {
    static SearchCache cache;
    return cache;
}

SearchCache &SEARCH_CACHE() {
    return new_search_cache();
}

// Runs f under the cache lock unless the cache is broken; a failure inside marks it broken.
template <class F> void with_cache(F &&f) {
    // f runs with the lock held and the mutex is not recursive, so f must not call search or
    // with_cache again. With a broken cache f is skipped without notice: a lookup then finds
    // nothing, a store is lost, and search asks the engine each time.
    SearchCache &cache = SEARCH_CACHE();
    std::lock_guard lock(cache.mutex);
    if (cache.broken)
        return;
    try {
        f(cache.entry);
    } catch (...) {
        cache.broken = true;
        throw;
    }
}

// The text without leading (and, when asked, trailing) Unicode White_Space.
std::string_view strip(std::string_view text, bool trailing) {
    // Text that is not valid UTF-8 cannot be decoded by code point, so there only ASCII bytes can
    // count as white space and each byte is stepped over singly.
    bool valid = quvo::unicode::is_valid_utf8(text);
    // Moves pos past one character and tells whether it was white space, so callers must keep the
    // old position if they still need it.
    auto next_space = [&](std::size_t &pos) {
        if (!valid) {
            auto byte = static_cast<unsigned char>(text[pos++]);
            return byte < 0x80 && is_white_space(byte);
        }
        return is_white_space(quvo::unicode::decode_at(text, pos));
    };
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t pos = begin;
        if (!next_space(pos))
            break;
        begin = pos;
    }
    std::size_t end = text.size();
    if (trailing) {
        // One forward pass: end moves up after each character that is not white space, so spaces
        // inside the text stay and only the last run is cut. For " a b " begin is 1 and end stops
        // at 4, giving "a b". All-blank text leaves end at begin, an empty view.
        end = begin;
        for (std::size_t pos = begin; pos < text.size();)
            if (!next_space(pos))
                end = pos;
    }
    return text.substr(begin, end - begin);
}

// A reply that does not parse becomes JSON null, on which member finds nothing, so the callers
// need no error path of their own.
Json parse_or_null(const std::string &text) {
    auto parsed = quvo::json_parse(text);
    return parsed ? std::move(*parsed) : Json();
}

const Json *member(const Json &j, std::string_view key) {
    return j.is_object() ? j.find(key) : nullptr;
}

std::string string_member(const Json &j, std::string_view key) {
    const Json *v = member(j, key);
    return v && v->is_string() ? v->as_string() : std::string();
}

// A number as the nearest 32-bit float; 0 for anything else or a value that is not finite.
float score_of(const Json *v) {
    if (!v || !v->is_number())
        return 0.0f;
    double x = v->as_double().value_or(NAN);
    return std::isfinite(x) ? static_cast<float>(x) : 0.0f;
}

// Compares bytes as unsigned, so that non-ASCII text sorts after ASCII whether or not plain char
// is signed.
bool byte_less(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

std::vector<SearchResult> engine_search(std::string_view q, std::size_t limit) {
    BUILTIN_PACKS();
    sigproc::force_pack_model();
    Json reply = parse_or_null(g_search.load()(q, limit));
    std::vector<SearchResult> hits;
    if (reply.is_array()) {
        for (const Json &e : reply.as_array()) {
            const Json *key = member(e, "key");
            if (!key || !key->is_string())
                continue;
            hits.push_back(make_hit(kBuiltinId, key->as_string(), string_member(e, "name"),
                                    score_of(member(e, "score")), string_member(e, "topic")));
        }
    }
    // Best score first, then model and key in byte order, so that equal scores come out in the
    // same order each time. score_of has already turned values that are not finite into 0; a NaN
    // here would break the ordering the sort relies on.
    std::stable_sort(hits.begin(), hits.end(), [](const SearchResult &a, const SearchResult &b) {
        if (a.score != b.score)
            return a.score > b.score;
        if (a.model != b.model)
            return byte_less(a.model, b.model);
        return byte_less(a.key, b.key);
    });
    // Cut only after sorting, so the hits dropped are the lowest ranked ones even if the engine
    // returned more than it was asked for.
    if (hits.size() > limit)
        hits.resize(limit);
    return hits;
}

// The engine's alternatives as hits of score 0, in order.
std::vector<SearchResult> alternatives_of(const Json &reply) {
    std::vector<SearchResult> out;
    const Json *alts = member(reply, "alternatives");
    if (!alts || !alts->is_array())
        return out;
    for (const Json &e : alts->as_array()) {
        const Json *cap = member(e, "capability");
        if (cap && cap->is_string())
            out.push_back(make_hit(kBuiltinId, cap->as_string(), string_member(e, "name"), 0.0f, ""));
    }
    return out;
}

// A question's reply is scored by searching for the same text and taking the score of the hit with
// this key. It goes straight to the engine entry, so the cached search is neither used nor
// replaced.
float reading_score(std::string_view q, std::string_view capability) {
    Json hits = parse_or_null(g_search.load()(q, kScoreHits));
    if (!hits.is_array())
        return 0.0f;
    for (const Json &e : hits.as_array()) {
        const Json *key = member(e, "key");
        if (key && key->is_string() && key->as_string() == capability)
            return score_of(member(e, "score"));
    }
    return 0.0f;
}

// Builds the reading from whatever parts the reply holds; absent parts leave their fields empty.
Read make_read(const Json &reply, const std::string &capability, float score) {
    Read r;
    const Json *request = member(reply, "request");
    const Json *inputs = request ? member(*request, "inputs") : nullptr;
    // The inputs under "request" are preferred; those at the top level serve only when the request
    // has none in object form.
    if (!inputs || !inputs->is_object())
        inputs = member(reply, "inputs");
    if (inputs && inputs->is_object()) {
        for (const quvo::JsonMember &m : inputs->as_object()) {
            auto [value, unit] = input_text_from_json(m.value);
            r.inputs.push_back({m.key, std::move(value), std::move(unit)});
        }
    }
    if (const Json *target = request ? member(*request, "target") : nullptr; target && target->is_string())
        r.target = target->as_string();
    // The values are rows whose first element is the output's name: with [["fc", 10], ["Q", 2]]
    // the leading output is "fc".
    if (const Json *values = reply.pointer("/answer/values"); values && values->is_array() &&
                                                                !values->as_array().empty()) {
        const Json &first = values->as_array().front();
        if (first.is_array() && !first.as_array().empty() && first.as_array().front().is_string())
            r.leading_output = first.as_array().front().as_string();
    }
    // The capability that was read and repeated keys are skipped before they count, so the list
    // can still reach kClosest when the engine names such entries early.
    for (SearchResult &h : alternatives_of(reply)) {
        if (r.alternatives.size() == kClosest)
            break;
        if (h.model == kBuiltinId && h.key == capability)
            continue;
        bool repeat = std::any_of(r.alternatives.begin(), r.alternatives.end(), [&](const SearchResult &a) {
            return a.model == h.model && a.key == h.key;
        });
        if (!repeat)
            r.alternatives.push_back(std::move(h));
    }
    r.outcome = string_member(reply, "outcome");
    const Json *answer = member(reply, "answer");
    // An ambiguous outcome is not answered even if the reply carries an answer. r.outcome has to
    // be filled before this line.
    r.answered = r.outcome != "AMBIGUOUS" && answer && !answer->is_null();
    r.hit = make_hit(kBuiltinId, capability, string_member(reply, "name"), score, "");
    r.message = string_member(reply, "message");
    r.needs = json_string_list(member(reply, "needs"));
    return r;
}

bool is_number_char(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}
bool is_ascii_digit(char c) {
    return c >= '0' && c <= '9';
}

// Splits a leading number from the unit after it, and only where white space stands between them:
// "10 V" gives "10" and "V", while "10V" stays whole with no unit.
std::pair<std::string, std::string> split_value_text(std::string_view s) {
    std::string_view t = strip(s, true);
    std::size_t p = !t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0;
    std::size_t n = p;
    while (n < t.size() && is_number_char(t[n]))
        ++n;
    // An exponent belongs to the number only if a digit follows: in "1e3 Hz" n moves from 1 to 3,
    // while in "2eV" it stays at 1 and the text is then returned whole.
    if (n > p && n < t.size() && (t[n] == 'e' || t[n] == 'E')) {
        std::size_t e = n + 1;
        if (e < t.size() && (t[e] == '+' || t[e] == '-'))
            ++e;
        if (e < t.size() && is_ascii_digit(t[e])) {
            while (e < t.size() && is_ascii_digit(t[e]))
                ++e;
            n = e;
        }
    }
    // A sign or a point alone is not a number, so such text is returned whole.
    bool has_digit = std::any_of(t.begin() + p, t.begin() + n, is_ascii_digit);
    if (has_digit && n < t.size()) {
        std::size_t after = n;
        bool blank = quvo::unicode::is_valid_utf8(t) ? is_white_space(quvo::unicode::decode_at(t, after))
                                                     : t[n] == ' ';
        std::string_view rest = strip(t.substr(n), true);
        if (blank && !rest.empty())
            return {std::string(t.substr(0, n)), std::string(rest)};
    }
    return {std::string(t), {}};
}

} // namespace

QuestionEngine set_question_engine(QuestionEngine engine) {
    return {g_ask.exchange(engine.ask), g_search.exchange(engine.search_capabilities)};
}

SearchResult make_hit(std::string_view model, std::string_view key, std::string_view name, float score,
                      std::string_view topic) {
    // The view passed as model may die before the hit does, so only the table's id or the constant
    // is stored. An id the table does not list falls back to kBuiltinId.
    SearchResult hit;
    // The model text is the pack table's own, so that it outlives every hit.
    hit.model = kBuiltinId;
    for (const sigproc::PackEntry &e : BUILTIN_PACKS())
        if (e.id == model)
            hit.model = e.id;
    hit.key = std::string(key);
    hit.score = score;
    const auto &index = CATALOG_INDEX();
    auto pack =
        std::find_if(index.begin(), index.end(), [model](const IndexModel &m) { return m.id == model; });
    bool found = false;
    // The first topic listing the key supplies title and topic; the caller's name and topic count
    // only when the index lacks the key, and an empty name then gives way to the key itself.
    if (pack != index.end()) {
        for (const IndexTopic &t : pack->topics) {
            auto triple =
                std::find_if(t.caps.begin(), t.caps.end(), [key](const CapTriple &c) { return c.id == key; });
            if (triple != t.caps.end()) {
                hit.title = triple->title;
                hit.topic = t.name;
                found = true;
                break;
            }
        }
    }
    if (!found) {
        hit.title = std::string(name.empty() ? key : name);
        hit.topic = std::string(topic);
    }
    hit.model_title = pack != index.end() ? pack->display : std::string(model);
    return hit;
}

std::vector<SearchResult> search(std::string_view query, std::size_t limit) {
    // Trailing white space stays in q and so in the cache key: "fir" and "fir " are two different
    // queries. The second strip only tests for a blank query, which returns before cache or engine
    // is touched.
    std::string_view q = strip(query, false);
    if (strip(q, true).empty())
        return {};
    std::optional<std::vector<SearchResult>> cached;
    with_cache([&](std::optional<SearchCacheEntry> &entry) {
        // The limit is part of the key, because hits cut to a smaller limit cannot serve a larger
        // one. The hits are copied while the lock is held, as another thread may replace the entry
        // right after.
        if (entry && entry->query == q && entry->limit == limit)
            cached = entry->hits;
    });
    if (cached)
        return std::move(*cached);
    // The engine runs outside the lock, so a slow search does not block other threads. Two threads
    // may then compute at once, and the later store stays in the cache.
    std::vector<SearchResult> hits = engine_search(q, limit);
    with_cache([&](std::optional<SearchCacheEntry> &entry) {
        // q is a view into the caller's text, so the entry keeps its own copy.
        entry = SearchCacheEntry{std::string(q), limit, hits};
    });
    return hits;
}

QuestionReading read_question(std::string_view question) {
    std::string_view q = strip(question, true);
    if (q.empty())
        return NotRead{"Type a question, e.g. one of the worked examples.", {}};
    BUILTIN_PACKS();
    sigproc::force_pack_model();
    Json reply = parse_or_null(g_ask.load()(q));
    // A capability key in the reply is what makes it a reading, whether or not it was answered;
    // without one the result is a NotRead.
    if (const Json *cap = member(reply, "capability"); cap && cap->is_string())
        return make_read(reply, cap->as_string(), reading_score(q, cap->as_string()));

    NotRead n;
    std::vector<SearchResult> alternatives = alternatives_of(reply);
    // Only an ambiguous reply passes its message on. In other cases, or when that message is
    // empty, the general advice below is used.
    if (string_member(reply, "outcome") == "AMBIGUOUS")
        n.message = string_member(reply, "message");
    n.closest = alternatives.empty() ? search(q, kClosest) : std::move(alternatives);
    if (n.closest.size() > kClosest)
        n.closest.resize(kClosest);
    if (n.message.empty())
        n.message = "No model reads this question. Try other words, use a worked example's wording, or "
                    "search on the left.";
    return n;
}

std::pair<std::string, std::string> input_text_from_json(const Json &v) {
    switch (v.kind()) {
    case Json::Kind::Null:
        return {};
    case Json::Kind::Bool:
        return {v.as_bool() ? "true" : "false", {}};
    case Json::Kind::String:
        // Only a string can carry a unit, so the other kinds return an empty unit text.
        return split_value_text(v.as_string());
    case Json::Kind::Number:
        return {std::string(v.number_text()), {}};
    case Json::Kind::Array: {
        const Json::Array &items = v.as_array();
        // Nested arrays and objects stay JSON text; a flat array becomes a comma list with its
        // strings unquoted, so ["a", true] reads "a, true".
        if (std::any_of(items.begin(), items.end(),
                        [](const Json &e) { return e.is_array() || e.is_object(); }))
            return {quvo::json_write(v), {}};
        std::string out;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i)
                out += ", ";
            out += items[i].is_string() ? items[i].as_string() : quvo::json_write(items[i]);
        }
        return {out, {}};
    }
    case Json::Kind::Object:
        return {quvo::json_write(v), {}};
    }
    return {};
}

std::vector<std::string> json_string_list(const Json *value) {
    std::vector<std::string> out;
    if (!value || !value->is_array())
        return out;
    for (const Json &e : value->as_array())
        if (e.is_string())
            out.push_back(e.as_string());
    return out;
}

bool doubted_reading(const Read &read) {
    if (read.answered || read.outcome == "SOLVED" || read.message.empty())
        return false;
    if (read.needs.empty())
        return true;
    // With inputs missing, the reading is still doubted when its message gives any reason beyond them: a
    // value it could not place or a doubt, which filling the inputs does not settle.
    constexpr std::string_view open = ", but the question could not be read completely (";
    constexpr std::string_view close = "). Check the inputs and solve it from the form.";
    const std::string_view message = read.message;
    const std::size_t from = message.find(open);
    if (from == std::string_view::npos || !message.ends_with(close))
        return false;
    const std::size_t start = from + open.size();
    // Keeps the length computed below from wrapping around when the closing text starts before the
    // opening one ends.
    if (start > message.size() - close.size())
        return false;
    // Rebuilds the reason as it reads when missing inputs are all there is. With needs R and C
    // that is "it needs: R, C"; if the bracket holds exactly this the reading is not doubted,
    // while any other wording makes it doubted.
    std::string needs_only = "it needs: ";
    for (std::size_t i = 0; i < read.needs.size(); ++i)
        needs_only += (i ? ", " : "") + read.needs[i];
    return message.substr(start, message.size() - close.size() - start) != needs_only;
}

} // namespace kolvane
