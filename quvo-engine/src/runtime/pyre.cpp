// The runtime face of the re module: the per-thread pattern cache, Pattern and Match values and their
// methods.
#include "pyre.hpp"

#include "py_layers.hpp"
#include "py_ops.hpp"
#include <quvo/runtime.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>

namespace quvo {

namespace {

// Compiles, caches and runs regular expressions for the runtime. re_call takes the pattern text
// first, gets the compiled pattern from this thread's cache through re_compile, and passes the
// remaining arguments to pattern_method, which checks the subject and routes to the search,
// findall, split or sub code. A single match becomes a Match value that keeps its spans, group
// names and subject, so match_method answers later questions without running the pattern again.
// Spans count bytes while positions taken from and given to callers count characters, so they are
// converted at those edges.
struct TextHash {
    using is_transparent = void;
    // Hashing a view, together with is_transparent, lets the cache be searched without building a
    // std::string for each lookup.
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// The pattern texts compiled on this thread, at most kCapacity of them: the least recently used goes
// first, so a stream of distinct patterns cannot grow it without bound while the runtime's own few
// patterns stay. Each entry holds one count of its pattern and gives it back directly, not through a
// Value: at thread exit the value core's per-thread state may be gone already, and a CompiledPattern
// holds no Values.
struct PatternCache {
    static constexpr std::size_t kCapacity = 512;
    struct Entry {
        CompiledPattern *pattern;
        // List iterators survive splice, so this stays right while the entry moves to the front.
        std::list<const std::string *>::iterator use; // position in `recent`
    };
    // The keys' addresses do not change when the table grows, which is what lets `recent` point at
    // them.
    std::unordered_map<std::string, Entry, TextHash, std::equal_to<>> entries;
    std::list<const std::string *> recent; // most recently used first; keys owned by `entries`

    PatternCache() = default;
    // A copy would give back the same pattern counts twice and point at keys owned by the other
    // cache.
    PatternCache(const PatternCache &) = delete;
    PatternCache &operator=(const PatternCache &) = delete;
    ~PatternCache() {
        for (auto &entry : entries)
            drop(entry.second.pattern);
    }
    static void drop(CompiledPattern *p) noexcept {
        if (--p->refs == 0)
            delete p;
    }
    // Adds a count for the new Value, so the pattern outlives its cache entry if that is evicted
    // while the Value is in use.
    static Value share(CompiledPattern *p) noexcept {
        ++p->refs;
        return Value::from_body(ValueKind::Pattern, p);
    }
    // Marks the entry as most recently used by relinking its list node. The pointer returned
    // carries no count of its own: share it before anything can evict the entry.
    CompiledPattern *find(std::string_view text) {
        auto it = entries.find(text);
        if (it == entries.end())
            return nullptr;
        recent.splice(recent.begin(), recent, it->second.use);
        return it->second.pattern;
    }
    // Takes over the caller's count of p.
    void insert(std::string_view text, CompiledPattern *p) {
        // The list position is left blank here and filled in below, because the list must point at
        // the key stored in the map.
        auto [it, fresh] = entries.try_emplace(std::string(text), Entry{p, {}});
        // For a text already present, the key and list node stay; the old pattern's count is given
        // back and p takes its place.
        if (!fresh) {
            drop(it->second.pattern);
            it->second.pattern = p;
            recent.splice(recent.begin(), recent, it->second.use);
            return;
        }
        recent.push_front(&it->first);
        it->second.use = recent.begin();
        // The 513th entry pushes out the one at the back. The new entry is at the front, so it
        // cannot be the one evicted.
        if (entries.size() > kCapacity) {
            // The oldest entry has to be found before pop_back discards the pointer to its key,
            // and its pattern dropped before erase destroys the entry.
            auto oldest = entries.find(*recent.back());
            recent.pop_back();
            drop(oldest->second.pattern);
            entries.erase(oldest);
        }
    }
};

// Each thread looks up and evicts in its own cache, so no lock is needed, and a text cached on one
// thread is not found from another.
thread_local PatternCache re_cache;

enum class PatternOp { Search, Match, FullMatch, FindAll, Split, Sub };

// Has no entry for "compile", which re_call therefore tests separately.
std::optional<PatternOp> pattern_op(std::string_view name) {
    if (name == "search")
        return PatternOp::Search;
    if (name == "match")
        return PatternOp::Match;
    if (name == "fullmatch")
        return PatternOp::FullMatch;
    if (name == "findall")
        return PatternOp::FindAll;
    if (name == "split")
        return PatternOp::Split;
    if (name == "sub")
        return PatternOp::Sub;
    return std::nullopt;
}

// The Match gets its own group names and subject, so its methods need no access to the pattern.
Value make_match(const CompiledPattern &p, ReSpans spans, const Value &subject) {
    auto *m = new MatchData;
    m->spans = std::move(spans);
    m->group_names = p.group_names;
    m->subject = subject;
    return Value::from_body(ValueKind::Match, m);
}

// A group that took no part in the match gives an empty text here; group_value is the variant that
// tells it apart as None.
std::string_view span_text(std::string_view text, const ReSpan &span) {
    if (!span)
        return {};
    return text.substr(span->first, span->second - span->first);
}

Value group_value(std::string_view text, const ReSpan &span) {
    return span ? value_str_new(span_text(text, span)) : Value::none();
}

// The result is a view, so the subject has to stay alive while the text is in use.
PyResultOf<std::string_view> subject_text(const Value &subject) {
    if (!subject.is(ValueKind::Str))
        return fail(PyError::type("a str is required"));
    return subject.str();
}

// The group number a key names: an Int in 0..n or one of the group names.
std::optional<std::size_t> group_index(const MatchData &m, const Value &key) {
    if (key.is(ValueKind::Int)) {
        std::int64_t g = key.as_int();
        // spans includes the whole match as entry 0. With two groups its size is 3, so 0 to 2 pass
        // and 3 is refused; the negative test comes first because the cast would turn -1 into a
        // huge number.
        if (g < 0 || static_cast<std::uint64_t>(g) >= m.spans.size())
            return std::nullopt;
        return static_cast<std::size_t>(g);
    }
    if (key.is(ValueKind::Str)) {
        auto name = key.str();
        auto it = std::find_if(m.group_names.begin(), m.group_names.end(),
                               [&](const auto &n) { return n.first == name; });
        if (it == m.group_names.end())
            return std::nullopt;
        return static_cast<std::size_t>(it->second);
    }
    // Any other kind of key names no group, and the callers report it as an index error just like
    // an unknown name.
    return std::nullopt;
}

// The matches a findall or split may collect before its result passes the runtime's sequence bound:
// each match costs its spans while collecting, then one Value and one Str body per result item.
std::size_t match_budget(const CompiledPattern &p, std::size_t items_per_match) {
    constexpr std::size_t kStrBodyBytes = 64; // a Str body with its allocation overhead
    // One more than the groups, for the span of the whole match.
    std::size_t groups = static_cast<std::size_t>(p.group_count) + 1;
    std::size_t per_match =
        sizeof(ReSpans) + groups * sizeof(ReSpan) + items_per_match * (sizeof(Value) + kStrBodyBytes);
    return kMaxSequenceBytes / per_match;
}

// One findall element: the whole match, the only group, or a tuple of all groups.
Value findall_item(const CompiledPattern &p, std::string_view text, const ReSpans &spans) {
    if (p.group_count == 0)
        return value_str_new(span_text(text, spans[0]));
    if (p.group_count == 1)
        return value_str_new(span_text(text, spans[1]));
    std::vector<Value> items;
    items.reserve(spans.size() - 1);
    // Starts at 1 to leave out the whole match. Groups that took no part come out as empty
    // strings, not None.
    for (std::size_t g = 1; g < spans.size(); ++g)
        items.push_back(value_str_new(span_text(text, spans[g])));
    return value_tuple_new(std::move(items));
}

PyResult match_position(const MatchData &m, std::string_view name, std::span<const Value> args) {
    // Without an argument the position is that of the whole match.
    Value key = args.empty() ? Value::integer(0) : args[0];
    auto g = group_index(m, key);
    if (!g)
        return fail(PyError::index());
    const ReSpan &span = m.spans[*g];
    // A group that took no part reports -1 for both ends. Otherwise bytes become characters: in
    // the UTF-8 text "éa" the "a" lies at bytes 2 to 3 but at characters 1 to 2.
    std::int64_t start = span ? re_byte_to_char(m.text(), span->first) : -1;
    std::int64_t end = span ? re_byte_to_char(m.text(), span->second) : -1;
    if (name == "start")
        return Value::integer(start);
    if (name == "end")
        return Value::integer(end);
    return value_tuple_new({Value::integer(start), Value::integer(end)});
}

} // namespace

// A failed build returns before the insert, so only patterns that compiled are cached.
PyResult re_compile(std::string_view pattern) {
    if (CompiledPattern *cached = re_cache.find(pattern))
        return PatternCache::share(cached);
    auto built = re_build(pattern);
    if (!built)
        return fail(built.error());
    CompiledPattern *p = built->release(); // the cache's count
    re_cache.insert(pattern, p);
    // Sharing after the insert is sound because the insert evicts from the back, and p has just
    // gone to the front.
    return PatternCache::share(p);
}

std::size_t re_cache_size() noexcept {
    return re_cache.entries.size();
}

PyResult re_pattern_call(const CompiledPattern &p, std::string_view op, const Value &subject,
                         std::int64_t pos) {
    auto text = subject_text(subject);
    if (!text)
        return fail(text.error());
    // From here on positions are byte offsets, as the engine and the spans use.
    std::size_t start = re_char_to_byte(*text, pos);
    PyResultOf<std::optional<ReSpans>> r;
    // From a later position the search form runs anchored there, so the text before it stays visible.
    if (op == "search") {
        r = re_exec(p, ReForm::Search, *text, start);
    } else if (op == "match") {
        r = start == 0 ? re_exec(p, ReForm::Match, *text, 0) : re_exec(p, ReForm::Search, *text, start, true);
    } else if (op == "fullmatch") {
        r = start == 0 ? re_exec(p, ReForm::Full, *text, 0) : re_exec(p, ReForm::Tail, *text, start, true);
    } else {
        // findall, split and sub do not come through here; pattern_method sends them to their own
        // functions.
        return fail(PyError::unsupported(fmt::format("re.{}", op)));
    }
    if (!r)
        return fail(r.error());
    // Finding nothing is an ordinary result, None, while a failed run was already returned as an
    // error above.
    if (!*r)
        return Value::none();
    // An anchored run can still report a later start (\K): such a match does not start at pos.
    if (start != 0 && op != "search" && (**r)[0]->first != start)
        return Value::none();
    return make_match(p, std::move(**r), subject);
}

PyResult re_collect_matches(const CompiledPattern &p, const Value &subject, std::int64_t pos) {
    auto text = subject_text(subject);
    if (!text)
        return fail(text.error());
    std::size_t start = re_char_to_byte(*text, pos);
    // With several groups each match makes one string per group plus the tuple around them, so
    // three groups count as 4 items; otherwise it makes a single string.
    const std::size_t budget = match_budget(p, p.group_count > 1 ? std::size_t(p.group_count) + 1 : 1);
    auto found = start == 0 ? regex_captures_all(p, *text, budget) : re_matches_from(p, *text, start, budget);
    if (!found)
        return fail(found.error());
    // Too many matches is reported as an overflow, not answered with a shortened list.
    if (found->size() > budget)
        return fail(PyError::overflow());
    std::vector<Value> items;
    items.reserve(found->size());
    for (const auto &spans : *found)
        items.push_back(findall_item(p, *text, spans));
    return value_list_new(std::move(items));
}

// Builds the list from the text before each match, that match's groups, and finally the rest.
// Splitting "a1b2c" at a captured digit with maxsplit 1 gives "a", "1", "b2c".
PyResult re_split(const CompiledPattern &p, const Value &subject, std::int64_t maxsplit) {
    auto text = subject_text(subject);
    if (!text)
        return fail(text.error());
    // Each match adds the piece before it and one item per group.
    const std::size_t budget = match_budget(p, static_cast<std::size_t>(p.group_count) + 1);
    // Matches after the last split are not used, so they need not be collected.
    const bool capped = maxsplit > 0 && static_cast<std::uint64_t>(maxsplit) <= budget;
    auto found = regex_captures_all(p, *text, capped ? static_cast<std::size_t>(maxsplit) : budget);
    if (!found)
        return fail(found.error());
    // With a cap in force, reaching it is the expected end and not an overflow.
    if (!capped && found->size() > budget)
        return fail(PyError::overflow());
    std::vector<Value> items;
    std::size_t last = 0;
    std::int64_t used = 0;
    for (const auto &spans : *found) {
        if (maxsplit > 0 && used >= maxsplit)
            break;
        items.push_back(value_str_new(text->substr(last, spans[0]->first - last)));
        for (std::size_t g = 1; g < spans.size(); ++g)
            items.push_back(group_value(*text, spans[g]));
        last = spans[0]->second;
        ++used;
    }
    // The rest is added even when empty or when nothing matched, so a subject without a match
    // gives a list holding its whole text.
    items.push_back(value_str_new(text->substr(last)));
    return value_list_new(std::move(items));
}

// Collects all matches first, then copies the text between them and puts a replacement in place of
// each.
PyResult re_sub(const CompiledPattern &p, const Value &repl, const Value &subject) {
    auto text = subject_text(subject);
    if (!text)
        return fail(text.error());
    auto found = regex_captures_all(p, *text);
    if (!found)
        return fail(found.error());
    std::string out;
    std::size_t last = 0;
    for (auto &spans : *found) {
        // Copies both ends out, because the function branch below moves the spans into a Match.
        auto [s, e] = *spans[0];
        out += text->substr(last, s - last);
        last = e;
        // The kind of repl is looked at per match, so a subject without a match comes back with
        // its text unchanged whatever repl is.
        if (repl.is(ValueKind::Str)) {
            auto piece = re_expand_template(repl.str(), spans, *text, p.group_names);
            if (!piece)
                return fail(piece.error());
            out += *piece;
        } else if (repl.is(ValueKind::Function)) {
            Value match = make_match(p, std::move(spans), subject);
            auto r = repl.function().fn(std::span<const Value>(&match, 1));
            // A failing replacement ends the whole substitution, and the text built so far is
            // discarded.
            if (!r)
                return fail(r.error());
            out += value_str(*r);
        } else {
            return fail(PyError::type("repl must be a str or a function"));
        }
    }
    out += text->substr(last);
    return value_str_new(out);
}

PyResult match_group(const MatchData &m, const Value &key) {
    auto g = group_index(m, key);
    if (!g)
        return fail(PyError::index());
    return group_value(m.text(), m.spans[*g]);
}

// Answers from the stored spans. group gives a bare value for no key or one key and a tuple for
// several.
PyResult re_match_method(const MatchData &m, std::string_view name, std::span<const Value> args) {
    if (name == "group") {
        if (args.empty())
            return group_value(m.text(), m.spans[0]);
        if (args.size() == 1)
            return match_group(m, args[0]);
        std::vector<Value> items;
        for (const auto &key : args) {
            auto r = match_group(m, key);
            // One bad key fails the whole call, not just its place in the tuple.
            if (!r)
                return r;
            items.push_back(std::move(*r));
        }
        return value_tuple_new(std::move(items));
    }
    if (name == "groups" || name == "groupdict") {
        // The optional argument stands in for groups that took no part, with None as the default.
        Value fallback = args.empty() ? Value::none() : args[0];
        auto group_or_default = [&](std::size_t g) {
            return m.spans[g] ? value_str_new(span_text(m.text(), m.spans[g])) : fallback;
        };
        if (name == "groups") {
            std::vector<Value> items;
            // groups() leaves out the whole match, so counting starts at 1.
            for (std::size_t g = 1; g < m.spans.size(); ++g)
                items.push_back(group_or_default(g));
            return value_tuple_new(std::move(items));
        }
        std::vector<std::pair<Value, Value>> pairs;
        std::vector<std::string_view> seen;
        for (const auto &[group_name, g] : m.group_names) {
            // Duplicate names (allowed by the engine's (?J)) keep their first group: dict keys are distinct.
            if (std::find(seen.begin(), seen.end(), group_name) != seen.end())
                continue;
            seen.push_back(group_name);
            pairs.emplace_back(value_str_new(group_name), group_or_default(static_cast<std::size_t>(g)));
        }
        return value_dict_new(std::move(pairs));
    }
    if (name == "start" || name == "end" || name == "span")
        return match_position(m, name, args);
    return fail(PyError::unsupported(fmt::format("Match.{}", name)));
}

PyResult pattern_method(const Value &pattern, std::string_view name, std::span<const Value> args) {
    auto op = pattern_op(name);
    if (!op || !pattern.is(ValueKind::Pattern))
        return fail(PyError::unsupported(fmt::format("re.{}", name)));
    const auto &p = pattern.body_as<CompiledPattern>();
    // sub takes the replacement first and the subject second; the other methods start with the
    // subject.
    std::size_t subject_at = *op == PatternOp::Sub ? 1 : 0;
    if (args.size() <= subject_at)
        return fail(PyError::type(fmt::format("{}()", name)));
    const Value &subject = args[subject_at];
    if (!subject.is(ValueKind::Str))
        return fail(PyError::type("a str is required"));
    if (*op == PatternOp::Sub)
        return re_sub(p, args[0], subject);
    std::int64_t number = 0; // start position, or the maximum number of splits
    if (args.size() > 1) {
        auto n = value_to_i64(args[1]);
        if (!n)
            return fail(n.error());
        number = *n;
    }
    switch (*op) {
    case PatternOp::FindAll:
        return re_collect_matches(p, subject, number);
    case PatternOp::Split:
        return re_split(p, subject, number);
    // search, match and fullmatch share one function, which tells them apart again by name.
    default:
        return re_pattern_call(p, name, subject, number);
    }
}

PyResult match_method(const Value &match, std::string_view name, std::span<const Value> args) {
    if (!match.is(ValueKind::Match))
        return fail(PyError::unsupported(fmt::format("Match.{}", name)));
    return re_match_method(match.body_as<MatchData>(), name, args);
}

PyResult re_call(std::string_view name, std::span<const Value> args) {
    // The name is checked before the arguments, so an unknown function is reported as unsupported
    // even when called with none.
    if (name != "compile" && !pattern_op(name))
        return fail(PyError::unsupported(fmt::format("re.{}", name)));
    if (args.empty())
        return fail(PyError::type(fmt::format("{}()", name)));
    if (!args[0].is(ValueKind::Str))
        return fail(PyError::type("a str is required"));
    auto pattern = re_compile(args[0].str());
    // Hands back either the compile error or, for "compile", the Pattern itself.
    if (!pattern || name == "compile")
        return pattern;
    // Dropping the pattern text leaves the arguments in the order the Pattern method expects. The
    // local Value keeps its own count, so a sub function that compiles many patterns can evict the
    // cache entry without freeing the pattern still running.
    return pattern_method(*pattern, name, args.subspan(1));
}

std::string_view pattern_source(const CompiledPattern &p) {
    return p.source;
}

std::string match_repr(const MatchData &m) {
    // The whole-match span is read without a test: a Match is only made from a successful run,
    // which sets it.
    const auto &whole = m.spans[0];
    return fmt::format("<re.Match object; span=({}, {}), match={}>", re_byte_to_char(m.text(), whole->first),
                       re_byte_to_char(m.text(), whole->second), fmt_str_repr(span_text(m.text(), whole)));
}

// The kind is not checked here, so the caller must pass a Pattern value.
std::string_view pattern_source(const Value &pattern) {
    return pattern_source(pattern.body_as<CompiledPattern>());
}
// Likewise needs a value already known to be a Match.
std::string match_repr(const Value &match) {
    return match_repr(match.body_as<MatchData>());
}

} // namespace quvo
