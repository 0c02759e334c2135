// The byte layer of the re module: dialect translation, PCRE2 programs, match iteration, templates.
#include "pyre.hpp"

#include <pcre2.h>

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace quvo {

namespace {

bool is_ascii_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte length of the UTF-8 sequence that starts at `pos` (1 for a stray byte, so scanning always advances).
std::size_t char_len_at(std::string_view text, std::size_t pos) {
    std::size_t n = 1;
    while (pos + n < text.size() && is_continuation(text[pos + n]))
        ++n;
    return n;
}

bool all_digits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), is_ascii_digit);
}

// The text between "{" and "}" when Python reads it as a repetition, rewritten for PCRE2; empty otherwise.
std::optional<std::string> repetition_body(std::string_view inner) {
    auto comma = inner.find(',');
    if (comma == std::string_view::npos) {
        if (all_digits(inner))
            return std::string(inner);
        return std::nullopt;
    }
    auto low = inner.substr(0, comma);
    auto high = inner.substr(comma + 1);
    if (all_digits(low) && (high.empty() || all_digits(high)))
        return std::string(inner);
    if (low.empty() && all_digits(high))
        return "0," + std::string(high); // PCRE2 reads {,n} literally
    return std::nullopt;
}

std::string engine_message(int code) {
    PCRE2_UCHAR buf[256];
    int n = pcre2_get_error_message(code, buf, sizeof buf);
    if (n < 0)
        return fmt::format("engine error {}", code);
    return std::string(reinterpret_cast<const char *>(buf), static_cast<std::size_t>(n));
}

ReGroupNames read_group_names(const pcre2_code *code) {
    std::uint32_t count = 0, entry_size = 0;
    PCRE2_SPTR table = nullptr;
    pcre2_pattern_info(code, PCRE2_INFO_NAMECOUNT, &count);
    pcre2_pattern_info(code, PCRE2_INFO_NAMEENTRYSIZE, &entry_size);
    pcre2_pattern_info(code, PCRE2_INFO_NAMETABLE, &table);
    ReGroupNames names;
    for (std::uint32_t i = 0; i < count; ++i) {
        PCRE2_SPTR entry = table + static_cast<std::size_t>(i) * entry_size;
        int number = (entry[0] << 8) | entry[1];
        names.emplace_back(std::string(reinterpret_cast<const char *>(entry + 2)), number);
    }
    // The engine's table is sorted by name; callers want group-number order.
    std::stable_sort(names.begin(), names.end(),
                     [](const auto &a, const auto &b) { return a.second < b.second; });
    return names;
}

// The engine's backtracking limit stays its default; its memory for backtracking is capped far below the
// default (about 20 GB), so a pattern that nests deeply on a long text fails instead of exhausting memory.
constexpr std::uint32_t kHeapLimitKiB = 256 * 1024;

// Shared read-only by every thread, as the engine allows for a context nobody changes.
pcre2_match_context *match_context() {
    struct Context {
        pcre2_match_context *ctx = pcre2_match_context_create(nullptr);
        Context() {
            if (ctx != nullptr)
                pcre2_set_heap_limit(ctx, kHeapLimitKiB);
        }
        ~Context() { pcre2_match_context_free(ctx); }
    };
    static const Context context;
    return context.ctx;
}

// One reusable match block for a series of searches with one program.
class Matcher {
public:
    explicit Matcher(const pcre2_code *code)
        : code_(code), data_(pcre2_match_data_create_from_pattern(code, nullptr)) {
        std::size_t jit_size = 0;
        pcre2_pattern_info(code_, PCRE2_INFO_JITSIZE, &jit_size);
        jitted_ = jit_size != 0;
    }
    ~Matcher() { pcre2_match_data_free(data_); }
    Matcher(const Matcher &) = delete;
    Matcher &operator=(const Matcher &) = delete;

    PyResultOf<std::optional<ReSpans>> run(std::string_view text, std::size_t start, bool anchored) {
        if (data_ == nullptr)
            return fail(re_error("out of memory"));
        // PCRE2 refuses a null subject pointer even with length 0.
        auto subject = reinterpret_cast<PCRE2_SPTR>(text.data() != nullptr ? text.data() : "");
        std::uint32_t options = anchored ? PCRE2_ANCHORED : 0;
        // The UTF-8 check is linear in the text; once it has passed, later searches skip it.
        if (utf_checked_)
            options |= PCRE2_NO_UTF_CHECK;
        int rc = pcre2_match(code_, subject, text.size(), start, options, data_, match_context());
        // The compiled program counts its backtracking differently and has a small stack of its own:
        // where it gives up, the interpreter decides, so limits fail exactly where they always did.
        if (jitted_ && (rc == PCRE2_ERROR_JIT_STACKLIMIT || rc == PCRE2_ERROR_MATCHLIMIT))
            rc = pcre2_match(code_, subject, text.size(), start, options | PCRE2_NO_JIT, data_,
                             match_context());
        if (rc == PCRE2_ERROR_NOMATCH) {
            utf_checked_ = true;
            return std::nullopt;
        }
        if (rc < 0)
            return fail(re_error(engine_message(rc)));
        utf_checked_ = true;
        std::uint32_t pairs = pcre2_get_ovector_count(data_);
        const PCRE2_SIZE *ov = pcre2_get_ovector_pointer(data_);
        std::uint32_t groups = 0;
        pcre2_pattern_info(code_, PCRE2_INFO_CAPTURECOUNT, &groups);
        ReSpans spans(groups + 1);
        for (std::uint32_t g = 0; g <= groups && g < pairs; ++g) {
            if (static_cast<int>(g) >= rc || ov[2 * g] == PCRE2_UNSET)
                continue;
            // \K can move a start past its end; keep every span well-formed.
            std::size_t s = ov[2 * g], e = std::max(ov[2 * g], ov[2 * g + 1]);
            spans[g] = std::pair{s, e};
        }
        return spans;
    }

private:
    const pcre2_code *code_;
    pcre2_match_data *data_;
    bool utf_checked_ = false;
    bool jitted_ = false;
};

// Next search start after a match ending at `end`: one character further after an empty match;
// past the end of the text means the search is over.
std::size_t next_start(std::string_view text, std::size_t search_start, std::size_t start, std::size_t end) {
    // A match ends at or after where its search began; the guard keeps a surprise from looping forever.
    if (end != start)
        return std::max(end, search_start + 1);
    return end < text.size() ? end + char_len_at(text, end) : text.size() + 1;
}

std::string_view group_text(const ReSpans &spans, std::size_t g, std::string_view subject) {
    if (g >= spans.size() || !spans[g])
        return {};
    return subject.substr(spans[g]->first, spans[g]->second - spans[g]->first);
}

PyResultOf<void> append_group(std::string &out, std::uint64_t g, const ReSpans &spans,
                              std::string_view subject) {
    if (g >= spans.size())
        return fail(re_error(fmt::format("invalid group reference {}", g)));
    out += group_text(spans, g, subject);
    return {};
}

// A \g<...> name: a group number when it is ASCII digits after at most one "+" and fits 64 bits.
std::optional<std::uint64_t> group_number(std::string_view name) {
    if (!name.empty() && name.front() == '+')
        name.remove_prefix(1);
    if (!all_digits(name))
        return std::nullopt;
    std::uint64_t n = 0;
    auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    if (ec != std::errc() || ptr != name.data() + name.size())
        return std::nullopt;
    return n;
}

char control_escape(char c) {
    switch (c) {
    case 'a':
        return '\a';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'v':
        return '\v';
    default:
        return 0;
    }
}

} // namespace

CompiledPattern::~CompiledPattern() {
    for (auto *code : forms)
        pcre2_code_free(code);
}

PyError re_error(std::string_view detail) {
    return PyError::other(fmt::format("re.error: {}", detail));
}

PyResultOf<std::string> re_translate(std::string_view pattern) {
    std::string out;
    out.reserve(pattern.size() + 16);
    bool in_class = false;
    std::size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c == '\\') {
            if (i + 1 == pattern.size())
                return fail(re_error("bad escape (end of pattern)"));
            std::size_t n = char_len_at(pattern, i + 1);
            if (!in_class && pattern[i + 1] == 'Z') {
                out += "\\z"; // Python's \Z is the very end, never before a final newline
            } else {
                out += pattern.substr(i, 1 + n);
            }
            i += 1 + n;
            continue;
        }
        if (in_class) {
            if (c == '[') {
                out += "\\["; // Python has no [:alpha:] classes inside a class
            } else {
                out += c;
                if (c == ']')
                    in_class = false;
            }
            ++i;
            continue;
        }
        switch (c) {
        case '$':
            // The engine's own "$" (newline fixed to LF at compile time) is Python's: the end, or just
            // before a final newline; under (?m) also before every newline, which a rewrite would lose.
            out += '$';
            ++i;
            break;
        case '[':
            out += '[';
            in_class = true;
            ++i;
            if (i < pattern.size() && pattern[i] == '^') {
                out += '^';
                ++i;
            }
            if (i < pattern.size() && pattern[i] == ']') {
                out += "\\]"; // a leading "]" is a member
                ++i;
            }
            break;
        case '{': {
            auto close = pattern.find('}', i + 1);
            std::optional<std::string> body;
            if (close != std::string_view::npos)
                body = repetition_body(pattern.substr(i + 1, close - i - 1));
            if (body) {
                out += '{';
                out += *body;
                out += '}';
                i = close + 1;
            } else {
                out += "\\{";
                ++i;
            }
            break;
        }
        case '}':
            out += "\\}";
            ++i;
            break;
        default:
            out += c;
            ++i;
        }
    }
    return out;
}

PyResultOf<std::unique_ptr<CompiledPattern>> re_build(std::string_view pattern) {
    auto translated = re_translate(pattern);
    if (!translated)
        return fail(translated.error());
    const std::string &t = *translated;
    // The anchored forms are T under the engine's anchoring options rather than T inside \A(?:...)\z:
    // wrapping text around T breaks patterns whose tail swallows it, such as a (?x) comment running to
    // the end of the pattern or an unterminated \Q quote, and hides leading (*VERB)s.
    constexpr std::array<std::uint32_t, 4> anchoring = {0, PCRE2_ANCHORED, PCRE2_ANCHORED | PCRE2_ENDANCHORED,
                                                        PCRE2_ENDANCHORED};
    std::unique_ptr<pcre2_compile_context, decltype(&pcre2_compile_context_free)> context(
        pcre2_compile_context_create(nullptr), &pcre2_compile_context_free);
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_LF);
    auto p = std::make_unique<CompiledPattern>();
    for (std::size_t f = 0; f < anchoring.size(); ++f) {
        int error = 0;
        PCRE2_SIZE offset = 0;
        p->forms[f] = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(t.data()), t.size(),
                                    PCRE2_UTF | PCRE2_UCP | anchoring[f], &error, &offset, context.get());
        if (p->forms[f] == nullptr)
            return fail(re_error(engine_message(error)));
    }
    // The unanchored form serves findall, search, split and sub over long texts: compile it to machine
    // code where the platform allows (a failure leaves the interpreter in charge).
    pcre2_jit_compile(p->forms[static_cast<std::size_t>(ReForm::Search)], PCRE2_JIT_COMPLETE);
    std::uint32_t count = 0;
    pcre2_pattern_info(p->forms[0], PCRE2_INFO_CAPTURECOUNT, &count);
    p->group_count = static_cast<int>(count);
    p->group_names = read_group_names(p->forms[0]);
    p->source = std::string(pattern);
    return p;
}

PyResultOf<std::optional<ReSpans>> re_exec(const CompiledPattern &p, ReForm form, std::string_view text,
                                           std::size_t start, bool anchored) {
    Matcher m(p.forms[static_cast<std::size_t>(form)]);
    return m.run(text, std::min(start, text.size()), anchored);
}

PyResultOf<std::vector<ReSpans>> regex_captures_all(const CompiledPattern &p, std::string_view text,
                                                    std::size_t max_matches) {
    Matcher m(p.forms[static_cast<std::size_t>(ReForm::Search)]);
    std::vector<ReSpans> found;
    std::optional<std::size_t> prev_end;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto r = m.run(text, start, false);
        if (!r)
            return fail(r.error());
        if (!*r)
            break;
        auto [s, e] = *(**r)[0];
        bool adjacent_empty = s == e && prev_end == s;
        if (!adjacent_empty) {
            found.push_back(std::move(**r));
            if (found.size() > max_matches)
                break;
        }
        start = next_start(text, start, s, e);
        prev_end = e;
    }
    return found;
}

PyResultOf<std::vector<ReSpans>> re_matches_from(const CompiledPattern &p, std::string_view text,
                                                 std::size_t start, std::size_t max_matches) {
    Matcher m(p.forms[static_cast<std::size_t>(ReForm::Search)]);
    std::vector<ReSpans> found;
    while (start <= text.size()) {
        auto r = m.run(text, start, false);
        if (!r)
            return fail(r.error());
        if (!*r)
            break;
        auto [s, e] = *(**r)[0];
        found.push_back(std::move(**r));
        if (found.size() > max_matches)
            break;
        start = next_start(text, start, s, e);
    }
    return found;
}

PyResultOf<std::string> re_expand_template(std::string_view tmpl, const ReSpans &spans,
                                           std::string_view subject, const ReGroupNames &names) {
    std::string out;
    std::size_t i = 0;
    while (i < tmpl.size()) {
        char c = tmpl[i];
        if (c != '\\') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 == tmpl.size()) {
            out += '\\';
            break;
        }
        char d = tmpl[i + 1];
        if (is_ascii_digit(d)) {
            std::uint64_t g = static_cast<std::uint64_t>(d - '0');
            i += 2;
            if (i < tmpl.size() && is_ascii_digit(tmpl[i]))
                g = g * 10 + static_cast<std::uint64_t>(tmpl[i++] - '0');
            if (auto r = append_group(out, g, spans, subject); !r)
                return fail(r.error());
        } else if (d == '\\') {
            out += '\\';
            i += 2;
        } else if (char ctl = control_escape(d)) {
            out += ctl;
            i += 2;
        } else if (d == 'g') {
            auto gt = tmpl.find('>', i + 2);
            if (gt == std::string_view::npos)
                return fail(re_error("missing >"));
            // "\g>" leaves no room for a name between the opening character and ">".
            if (gt == i + 2)
                return fail(re_error("missing group name"));
            // The name starts after the character that follows "g", whatever its width.
            std::size_t name_at = i + 2 + char_len_at(tmpl, i + 2);
            auto name = tmpl.substr(name_at, gt - name_at);
            if (auto g = group_number(name)) {
                if (auto r = append_group(out, *g, spans, subject); !r)
                    return fail(r.error());
            } else {
                auto it =
                    std::find_if(names.begin(), names.end(), [&](const auto &n) { return n.first == name; });
                if (it == names.end())
                    return fail(re_error(fmt::format("unknown group name '{}'", name)));
                out += group_text(spans, static_cast<std::size_t>(it->second), subject);
            }
            i = gt + 1;
        } else if (is_ascii_letter(d)) {
            return fail(re_error(fmt::format("bad escape \\{}", d)));
        } else {
            std::size_t n = char_len_at(tmpl, i + 1);
            out += tmpl.substr(i, 1 + n);
            i += 1 + n;
        }
    }
    return out;
}

std::size_t re_char_to_byte(std::string_view text, std::int64_t pos) noexcept {
    if (pos <= 0)
        return 0;
    std::size_t i = 0;
    for (std::int64_t k = 0; k < pos && i < text.size(); ++k)
        i += char_len_at(text, i);
    return i;
}

std::int64_t re_byte_to_char(std::string_view text, std::size_t byte) noexcept {
    byte = std::min(byte, text.size());
    std::int64_t n = 0;
    for (std::size_t i = 0; i < byte; ++i)
        if (!is_continuation(text[i]))
            ++n;
    return n;
}

} // namespace quvo
