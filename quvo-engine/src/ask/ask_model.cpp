// Building the reader model of a pack and the process-wide cache that shares it.
#include "ask/ask_model.hpp"

#include "ask/ask_evidence.hpp"
#include "ask/ask_words.hpp"

#include "model/lib.hpp"

#include <quvo/unicode.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <mutex>

namespace quvo {

namespace {

// Turns a pack's relations and procedures into one table of weighted words, derives the lookup
// maps from it, and shares the result between callers. build_ask_model works in stages:
// capabilities first, then word weights counted over them, then the maps that read both. ask_model
// fingerprints the pack, searches the cache under its mutex and builds only on a miss. A finished
// model is handed out as a pointer to const, so the mutex guards the cache entries and not the
// model's contents.
AskCapability relation_entry(const Relation &r) {
    AskCapability c;
    c.id = r.key;
    c.name = r.name;
    c.topic = r.family.empty() ? "formulas" : underscores_as_blanks(r.family);
    c.kind = "formula";
    c.method = r.equation;
    c.texts = r.examples;
    c.texts.push_back(r.equation);
    std::vector<std::string> symbol_texts;
    for (const RelationSymbol &s : r.symbols)
        symbol_texts.push_back(underscores_as_blanks(s.kind) + " " + s.desc);
    // The weights rank where a word was found: 4 for the name down to 0.7 for an assumption. A
    // word in several sets keeps one weight per set.
    add_word_set(c.word_sets, {r.name}, 4.0f);
    add_word_set(c.word_sets, {underscores_as_blanks(r.key)}, 3.5f);
    // Takes the family itself, not c.topic, so the fallback topic "formulas" does not become a
    // word that questions match.
    add_word_set(c.word_sets, {underscores_as_blanks(r.family)}, 2.0f);
    add_word_set(c.word_sets, symbol_texts, 1.5f);
    add_word_set(c.word_sets, r.examples, 1.0f);
    add_word_set(c.word_sets, r.assumptions, 0.7f);
    return c;
}

// Uses the same weight scale as relation_entry, with keywords at 3.0 between the key and the
// topic. The method text goes last at 0.7, as its prose says least about what is asked.
AskCapability procedure_entry(const Procedure &p) {
    AskCapability c;
    c.id = p.key;
    c.name = p.name;
    c.topic = p.topic.empty() ? "other" : underscores_as_blanks(p.topic);
    c.kind = "procedure";
    c.method = p.method;
    c.texts = p.templates;
    c.texts.insert(c.texts.end(), p.questions.begin(), p.questions.end());
    c.texts.push_back(p.method);
    std::vector<std::string> meanings;
    for (const InputSpec &in : p.inputs)
        meanings.push_back(in.meaning);
    for (const OutputSpec &out : p.outputs)
        meanings.push_back(out.meaning);
    std::vector<std::string> examples = p.templates;
    examples.insert(examples.end(), p.questions.begin(), p.questions.end());
    add_word_set(c.word_sets, {p.name}, 4.0f);
    add_word_set(c.word_sets, {underscores_as_blanks(p.key)}, 3.5f);
    add_word_set(c.word_sets, p.keywords, 3.0f);
    add_word_set(c.word_sets, {underscores_as_blanks(p.topic)}, 2.0f);
    add_word_set(c.word_sets, meanings, 1.5f);
    add_word_set(c.word_sets, examples, 1.0f);
    add_word_set(c.word_sets, {p.method}, 0.7f);
    return c;
}

// The byte 0xff never occurs in valid UTF-8, so it marks where a text ends: "ab", "c" and "a",
// "bc" feed different bytes.
void feed(std::string &bytes, std::string_view text) {
    bytes += text;
    bytes += '\xff';
}

// Writes eight bytes, lowest first, whatever the machine's byte order: 258 becomes 02 01 and six
// zeros. The fixed width needs no end mark.
void feed(std::string &bytes, std::uint64_t n) {
    for (int i = 0; i < 8; ++i)
        bytes += static_cast<char>((n >> (8 * i)) & 0xff);
}

std::atomic<std::uint64_t> &build_count() {
    static std::atomic<std::uint64_t> count{0};
    return count;
}

// The identity pointer is only compared, never followed, so an entry may outlive the pack model it
// was built from.
struct CacheEntry {
    const PackModel *identity;
    std::uint64_t serial;
    std::uint64_t fingerprint;
    std::shared_ptr<const AskModel> model;
};

// ASK_MODEL_CACHE: oldest entry first.
struct AskModelCache {
    std::mutex mutex;
    std::deque<CacheEntry> entries;
};

AskModelCache &ask_model_cache() {
    static AskModelCache cache;
    return cache;
}

} // namespace

// "convolved" ends in "ed" and its first six letters "convol" lead to "convolution". The word must
// be in lower case, as the stems are. The result points into the model and is valid only as long
// as the model is.
const std::string *action_noun(const AskModel &model, std::string_view word) {
    static constexpr std::string_view kEndings[] = {"e", "es", "ed", "ing", "ate", "ates", "ated", "ating"};
    // Seven letters are the six of the stem and at least one of an ending.
    if (word.size() < 7 ||
        std::none_of(std::begin(kEndings), std::end(kEndings), [&](std::string_view e) { return word.ends_with(e); }))
        return nullptr;
    auto it = model.action_nouns.find(std::string(word.substr(0, 6)));
    return it == model.action_nouns.end() ? nullptr : &it->second;
}

// A word repeated across the phrases is held once. A set is added even when there are no phrases.
void add_word_set(std::vector<WeightedWordSet> &sets, const std::vector<std::string> &phrases, float weight) {
    WeightedWordSet set;
    set.weight = weight;
    for (const std::string &phrase : phrases) {
        for (std::string &w : word_set(phrase))
            set.words.insert(std::move(w));
    }
    sets.push_back(std::move(set));
}

// Sorting makes the order of declaration irrelevant, so procedures with the same inputs in another
// order share a signature. Repeats stay: two frequency inputs give two equal pairs.
InputSignature input_signature(const std::vector<InputSpec> &inputs, bool required_only) {
    InputSignature out;
    for (const InputSpec &in : inputs) {
        if (required_only && !in.required)
            continue;
        out.emplace_back(in.type.empty() ? "number" : in.type, in.kind);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Stores positions in the capabilities vector, so it must run again after that vector or its word
// sets change. A word in two sets of one capability gets two holders, one per weight.
void index_word_holders(AskModel &model) {
    model.word_holders.clear();
    for (std::size_t i = 0; i < model.capabilities.size(); ++i) {
        for (const WeightedWordSet &s : model.capabilities[i].word_sets) {
            for (const std::string &w : s.words)
                model.word_holders[w].push_back({i, s.weight});
        }
    }
}

AskModel build_ask_model(const PackModel &model) {
    AskModel m;
    for (const Relation &r : model.relations)
        m.capabilities.push_back(relation_entry(r));
    for (const Procedure &p : model.procedures) {
        m.capabilities.push_back(procedure_entry(p));
        m.evidence_words.emplace(p.key, capability_words(p));
    }
    for (const auto &[key, words] : m.evidence_words)
        for (const std::string &w : words)
            ++m.evidence_owners[w];

    // Counts capabilities, not occurrences: the sets of each are merged first, so a word in both
    // name and examples adds one.
    std::unordered_map<std::string, std::size_t> df;
    for (const AskCapability &c : m.capabilities) {
        std::unordered_set<std::string> all;
        for (const WeightedWordSet &s : c.word_sets)
            all.insert(s.words.begin(), s.words.end());
        for (const std::string &w : all)
            ++df[w];
    }
    m.vocabulary.reserve(df.size());
    for (const auto &[word, count] : df)
        m.vocabulary.push_back(word);
    // The map yields its words in no fixed order; sorting gives the same vocabulary on every
    // build.
    std::sort(m.vocabulary.begin(), m.vocabulary.end());
    // Rare words weigh more: ln(N / df + 1), in single precision as the scores are.
    float n = m.capabilities.empty() ? 1.0f : static_cast<float>(m.capabilities.size());
    // With 100 capabilities, a word in one of them weighs ln(101), about 4.62, and a word in all
    // of them ln(2), about 0.69, so no weight falls to zero.
    for (const auto &[word, count] : df)
        m.word_weights[word] = std::log(n / static_cast<float>(count) + 1.0f);

    index_word_holders(m);
    {
        // A stem shared by two nouns names neither: "compression" and "comprehension" both start
        // with "compre", so that stem is erased once all are counted.
        std::unordered_map<std::string, std::size_t> nouns;
        for (const std::string &w : m.vocabulary)
            if (w.size() >= 8 && (w.ends_with("tion") || w.ends_with("sion")) &&
                std::all_of(w.begin(), w.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; })) {
                std::string stem = w.substr(0, 6);
                if (++nouns[stem] == 1)
                    m.action_nouns[stem] = w;
            }
        for (const auto &[stem, count] : nouns)
            if (count > 1)
                m.action_nouns.erase(stem);
    }

    // A form that does not compile is skipped, so positions in m.forms need not match those in the
    // pack.
    for (const Json &form : model.forms) {
        if (auto compiled = compile_form(form, model))
            m.forms.push_back(std::move(*compiled));
    }
    for (const Relation &r : model.relations) {
        for (const RelationSymbol &s : r.symbols)
            m.symbols.insert(unicode::lower(s.name));
    }
    for (const Procedure &p : model.procedures) {
        for (const InputSpec &in : p.inputs)
            m.symbols.insert(unicode::lower(in.symbol));
    }
    for (const AskCapability &c : m.capabilities) {
        NameWords nw;
        nw.words = word_set(c.name);
        // std::unique drops only neighbouring repeats, hence the sort first. Without it a repeated
        // word would count twice in the total.
        std::sort(nw.words.begin(), nw.words.end());
        nw.words.erase(std::unique(nw.words.begin(), nw.words.end()), nw.words.end());
        for (const std::string &w : nw.words) {
            auto it = m.word_weights.find(w);
            nw.total += it == m.word_weights.end() ? 0.0f : it->second;
        }
        m.name_words.push_back(std::move(nw));
    }
    for (const Procedure &p : model.procedures) {
        // Each procedure is filed twice: by its required inputs, and by all its inputs with a
        // ("*", "all") pair at the end. The marker keeps the two apart when no input is optional.
        // It is added after the sort, so a lookup must append it the same way.
        m.signatures[input_signature(p.inputs, true)].push_back(p.key);
        InputSignature all = input_signature(p.inputs, false);
        all.emplace_back("*", "all");
        m.signatures[all].push_back(p.key);
    }
    auto add = [](std::unordered_map<std::string, std::vector<std::string>> &map, const std::string &word,
                  const std::string &key) {
        std::vector<std::string> &keys = map[normalize_word(word)];
        if (!one_of(keys, key))
            keys.push_back(key);
    };
    for (const Procedure &p : model.procedures) {
        // sibling_capability_ids receives the half-built model: signatures are complete by now,
        // while naming_words and symbol_words are still being filled.
        m.siblings[p.key] = sibling_capability_ids(m, model, p);
        for (const std::string &w : name_words(p.name))
            add(m.naming_words, w, p.key);
        for (const std::string &k : p.keywords)
            for (const std::string &w : name_words(k))
                add(m.naming_words, w, p.key);
        for (const InputSpec &in : p.inputs)
            for (const std::string &w : name_words(unicode::lower(in.symbol)))
                add(m.symbol_words, w, p.key);
    }
    return m;
}

std::uint64_t siphash13(std::string_view bytes) {
    auto rotl = [](std::uint64_t x, int b) { return (x << b) | (x >> (64 - b)); };
    std::uint64_t v0 = 0x736f6d6570736575ULL, v1 = 0x646f72616e646f6dULL;
    std::uint64_t v2 = 0x6c7967656e657261ULL, v3 = 0x7465646279746573ULL;
    auto round = [&] {
        v0 += v1;
        v1 = rotl(v1, 13);
        v1 ^= v0;
        v0 = rotl(v0, 32);
        v2 += v3;
        v3 = rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = rotl(v1, 17);
        v1 ^= v2;
        v2 = rotl(v2, 32);
    };
    auto compress = [&](std::uint64_t m) {
        v3 ^= m;
        round();
        v0 ^= m;
    };
    // For 19 bytes, whole is 16: two full words go through the loop and three bytes are left for
    // the last word.
    std::size_t whole = bytes.size() / 8 * 8;
    for (std::size_t i = 0; i < whole; i += 8) {
        std::uint64_t m = 0;
        // The cast to unsigned char stops a byte of 0x80 or more from being sign-extended over the
        // higher bytes.
        for (int b = 0; b < 8; ++b)
            m |= std::uint64_t(static_cast<unsigned char>(bytes[i + b])) << (8 * b);
        compress(m);
    }
    // The length modulo 256 takes the top byte, and the tail, seven bytes at most, fills those
    // below. This word is compressed even when the tail is empty.
    std::uint64_t last = std::uint64_t(bytes.size() & 0xff) << 56;
    for (std::size_t b = 0; whole + b < bytes.size(); ++b) {
        last |= std::uint64_t(static_cast<unsigned char>(bytes[whole + b])) << (8 * b);
    }
    compress(last);
    v2 ^= 0xff;
    for (int i = 0; i < 3; ++i)
        round();
    return v0 ^ v1 ^ v2 ^ v3;
}

// Hashes names, keys and counts rather than the full contents, which keeps it cheap enough to run
// on every request. Texts such as equations and input meanings do not affect it.
std::uint64_t ask_model_fingerprint(const PackModel &model) {
    std::string bytes;
    feed(bytes, model.model);
    feed(bytes, model.version);
    feed(bytes, static_cast<std::uint64_t>(model.forms.size()));
    for (const Relation &r : model.relations)
        feed(bytes, r.key);
    for (const Procedure &p : model.procedures) {
        feed(bytes, p.key);
        feed(bytes, p.name);
        feed(bytes, static_cast<std::uint64_t>(p.templates.size()));
        feed(bytes, static_cast<std::uint64_t>(p.inputs.size()));
    }
    return siphash13(bytes);
}

// Two threads that miss together may both build and both add an entry; later lookups then find the
// older one. Callers share ownership, so a model dropped from the cache lives until its last user
// lets go.
std::shared_ptr<const AskModel> ask_model(const PackModel &model) {
    std::uint64_t fingerprint = ask_model_fingerprint(model);
    std::uint64_t serial = model.serial.value();
    AskModelCache &cache = ask_model_cache();
    {
        std::lock_guard lock(cache.mutex);
        for (const CacheEntry &e : cache.entries) {
            // The serial tells apart models built one after another at the same address.
            if (e.identity == &model && e.serial == serial && e.fingerprint == fingerprint)
                return e.model;
        }
    }
    // Built without the lock: a slow build never holds up requests for other models.
    auto built = std::make_shared<const AskModel>(build_ask_model(model));
    build_count().fetch_add(1);
    std::lock_guard lock(cache.mutex);
    // Eviction follows insertion, not use: a hit does not move its entry, and with 64 held the
    // next insertion drops the oldest.
    if (cache.entries.size() >= kAskModelCacheSize)
        cache.entries.pop_front();
    cache.entries.push_back({&model, serial, fingerprint, built});
    return built;
}

std::shared_ptr<const AskModel> ask_model() {
    return ask_model(current_pack_model());
}

std::uint64_t ask_model_builds() {
    return build_count().load();
}

} // namespace quvo
