// The re module: Python's pattern dialect on PCRE2; byte offsets inside, code points at the runtime's edge.
#pragma once

#include <quvo/value.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct pcre2_real_code_8; // PCRE2's compiled program, kept out of this header

namespace quvo {

// Byte range of one group in the subject; empty when the group did not take part.
using ReSpan = std::optional<std::pair<std::size_t, std::size_t>>;
// Spans of groups 0..n of one match.
using ReSpans = std::vector<ReSpan>;
// (name, group number) of the named groups, in group-number order.
using ReGroupNames = std::vector<std::pair<std::string, int>>;

// The four compiled forms of a pattern T, each matching as the text shown (built with the engine's
// anchoring options, not by wrapping T).
enum class ReForm : std::uint8_t {
    Search, // T
    Match,  // \A(?:T)
    Full,   // \A(?:T)\z
    Tail,   // (?:T)\z
};

// Payload of a Pattern value: immutable once built.
struct CompiledPattern : Body {
    CompiledPattern() = default;
    ~CompiledPattern() override;
    std::array<pcre2_real_code_8 *, 4> forms{}; // indexed by ReForm
    ReGroupNames group_names;
    int group_count = 0;
    std::string source;
};

// Payload of a Match value: immutable; the subject is the searched Str itself, not a copy.
struct MatchData : Body {
    ReSpans spans; // groups 0..n
    ReGroupNames group_names;
    Value subject;
    std::string_view text() const noexcept { return subject.str(); }
};

// ---- Byte layer (no Values; engine callers such as the formula reader use it) ----

// "re.error: {}" around a detail, as a PyError::Other.
PyError re_error(std::string_view detail);

// The pattern rewritten from Python's dialect into PCRE2's.
PyResultOf<std::string> re_translate(std::string_view pattern);
// Translates and compiles the four forms, without the cache.
PyResultOf<std::unique_ptr<CompiledPattern>> re_build(std::string_view pattern);

// The leftmost match of a form at or after byte `start` (or exactly at it when anchored); the whole text
// stays visible to look-behind and anchors. Empty when there is none.
PyResultOf<std::optional<ReSpans>> re_exec(const CompiledPattern &p, ReForm form, std::string_view text,
                                           std::size_t start, bool anchored = false);
// Every match over the whole text, in order, without empty matches adjacent to the previous match.
// Both collectors stop after max_matches + 1 matches, so a caller can tell "more than it wants".
PyResultOf<std::vector<ReSpans>> regex_captures_all(const CompiledPattern &p, std::string_view text,
                                                    std::size_t max_matches = SIZE_MAX);
// Every match from byte `start` on, empty matches right after a previous match included.
PyResultOf<std::vector<ReSpans>> re_matches_from(const CompiledPattern &p, std::string_view text,
                                                 std::size_t start, std::size_t max_matches = SIZE_MAX);
// A replacement template expanded for one match.
PyResultOf<std::string> re_expand_template(std::string_view tmpl, const ReSpans &spans,
                                           std::string_view subject, const ReGroupNames &names);

// Code-point index (negative counts as 0, past the end as the length) to byte offset, and back.
std::size_t re_char_to_byte(std::string_view text, std::int64_t pos) noexcept;
std::int64_t re_byte_to_char(std::string_view text, std::size_t byte) noexcept;

// ---- Runtime layer ----

// A Pattern value for the text, compiled once per thread (the per-thread `re_cache`, which keeps the
// 512 most recently used patterns).
PyResult re_compile(std::string_view pattern);
// How many patterns this thread's cache holds.
std::size_t re_cache_size() noexcept;
// "search", "match" or "fullmatch" of a Str from a character position: a Match or None.
PyResult re_pattern_call(const CompiledPattern &p, std::string_view op, const Value &subject,
                         std::int64_t pos);
// findall: a List of texts or of tuples of group texts.
PyResult re_collect_matches(const CompiledPattern &p, const Value &subject, std::int64_t pos);
PyResult re_split(const CompiledPattern &p, const Value &subject, std::int64_t maxsplit);
// Every match replaced by a template Str or by str() of a Function's result on the Match.
PyResult re_sub(const CompiledPattern &p, const Value &repl, const Value &subject);
PyResult re_match_method(const MatchData &m, std::string_view name, std::span<const Value> args);
// A group's text, None when it did not take part, or PyError::Index for a bad key.
PyResult match_group(const MatchData &m, const Value &key);

// Method calls on a Pattern or Match receiver, with their argument checks.
PyResult pattern_method(const Value &pattern, std::string_view name, std::span<const Value> args);
PyResult match_method(const Value &match, std::string_view name, std::span<const Value> args);
// The module's functions: compile(pattern), and the Pattern methods with the pattern text first.
PyResult re_call(std::string_view name, std::span<const Value> args);

// What value_repr needs: the pattern's source text, and the whole "<re.Match object; ...>" text.
std::string_view pattern_source(const CompiledPattern &p);
std::string match_repr(const MatchData &m);

} // namespace quvo
