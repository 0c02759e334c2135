// Str operators and methods. Positions, widths and counts are in code points; searching is on bytes.
#include "py_methods.hpp"
#include "py_ops.hpp"

#include <quvo/unicode.hpp>

#include <unicode/uchar.h>

#include <algorithm>

namespace quvo {

namespace {

// Provides the str methods and operators, each building a new str value from views of its inputs.
// str_call_method looks the name up in a table that maps it to a family, then calls the function
// of that family, which gets the name again where it has to tell variants apart. Where a position
// matters, code points are turned into byte offsets before a byte search and the hit is turned
// back afterwards. Failures travel up as error results. str_translate, str_concat and str_repeat
// are separate entry points, and the last two return an empty optional for operand kinds they do
// not handle.
Value str_value(std::string text) {
    auto *body = new StrBody;
    body->text = std::move(text);
    return Value::from_body(ValueKind::Str, body);
}

// The Unicode White_Space property.
bool is_white_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// The Unicode Alphabetic property (letters, letter numbers such as U+216B, and other alphabetics);
// the unicode module's is_alphabetic answers the narrower general categories L*.
bool is_alpha(char32_t c) {
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'))
        return true;
    // U+00AA is the first alphabetic code point beyond ASCII, so lower ones are answered without
    // the ICU lookup.
    return c >= 0xAA && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC);
}

// char_test uses this and is_lower_char to reject characters, not to require them, so digits and
// punctuation, which are neither, do not spoil isupper or islower.
bool is_upper_char(char32_t c) {
    return (c >= U'A' && c <= U'Z') || unicode::is_upper(c);
}
bool is_lower_char(char32_t c) {
    return (c >= U'a' && c <= U'z') || unicode::is_lower(c);
}

// Code points of a text with the byte offset of each; starts[n] is the text's size.
struct CodePoints {
    std::vector<char32_t> cps;
    // Has one entry more than cps, so starts[i + 1] - starts[i] is the byte length of code point
    // i, the last one included. For 'aé' it holds 0, 1, 3.
    std::vector<std::size_t> starts;
    std::size_t size() const { return cps.size(); }
};

CodePoints decode(std::string_view text) {
    CodePoints out;
    for (std::size_t pos = 0; pos < text.size();) {
        // The offset is stored first because decode_at moves pos to the next code point; that is
        // also the only step that advances this loop.
        out.starts.push_back(pos);
        out.cps.push_back(unicode::decode_at(text, pos));
    }
    out.starts.push_back(text.size());
    return out;
}

// The returned view points into the argument's own text, so it may be used only while args is
// alive.
PyResultOf<std::string_view> str_arg(std::span<const Value> args, std::size_t i) {
    if (i >= args.size())
        return fail(PyError::type("missing argument"));
    if (!args[i].is(ValueKind::Str))
        return fail(PyError::type("a str is required"));
    return args[i].str();
}

// Start of the searched part, in code points, or empty when it lies past the end of the text.
PyResultOf<std::optional<std::size_t>> str_search_start(std::span<const Value> args, std::size_t n) {
    if (args.size() < 2 || args[1].is(ValueKind::None))
        return std::optional<std::size_t>(0);
    auto s = value_to_i64(args[1]);
    if (!s)
        return fail(s.error());
    const auto len = static_cast<std::int64_t>(n);
    // A negative start counts from the end and stops at 0; a large one is cut to len + 1, which
    // marks it as past the end. With 5 code points, -2 gives 3, -9 gives 0, 5 gives 5 (an empty
    // tail that still counts as inside) and 9 gives 6, which is reported as empty.
    const std::int64_t start = *s < 0 ? std::max(len + *s, std::int64_t{0}) : std::min(*s, len + 1);
    if (start > len)
        return std::optional<std::size_t>();
    return std::optional<std::size_t>(static_cast<std::size_t>(start));
}

// ---- Stripping and padding ----

PyResult strip(std::string_view text, std::string_view name, std::span<const Value> args) {
    const CodePoints cp = decode(text);
    std::vector<char32_t> chars;
    const bool white = args.empty();
    if (!white) {
        auto set = str_arg(args, 0);
        if (!set)
            return fail(set.error());
        // The argument is a collection of single code points, not a prefix or suffix: stripping
        // 'ab' from 'abcba' leaves 'c'. An empty argument removes nothing, unlike a missing one,
        // which means white space.
        chars = decode(*set).cps;
    }
    auto removable = [&](char32_t c) {
        return white ? is_white_space(c) : std::find(chars.begin(), chars.end(), c) != chars.end();
    };
    std::size_t lo = 0, hi = cp.size();
    // Each side is skipped only for the method that leaves it alone, so strip runs both loops. If
    // everything is removable, the first loop ends with lo == hi, the second does nothing and the
    // slice is empty.
    if (name != "rstrip")
        while (lo < hi && removable(cp.cps[lo]))
            ++lo;
    if (name != "lstrip")
        while (hi > lo && removable(cp.cps[hi - 1]))
            --hi;
    return str_value(std::string(text.substr(cp.starts[lo], cp.starts[hi] - cp.starts[lo])));
}

PyResultOf<std::string> repeat_text(std::string_view unit, std::uint64_t count) {
    // The size is checked before the product is used for the reserve, so an excessive count
    // becomes an error result and not a huge allocation.
    if (auto ok = check_sequence_size(count, unit.size()); !ok)
        return fail(ok.error());
    std::string out;
    out.reserve(count * unit.size());
    for (std::uint64_t i = 0; i < count; ++i)
        out.append(unit);
    return out;
}

PyResult justify(std::string_view text, std::string_view name, std::span<const Value> args) {
    if (args.empty())
        return fail(PyError::type("width"));
    auto width = value_to_i64(args[0]);
    if (!width)
        return fail(width.error());
    std::string fill = " ";
    if (args.size() >= 2) {
        auto f = str_arg(args, 1);
        if (!f)
            return fail(f.error());
        // Only the first code point of the fill is used, so each repeat adds exactly one to the
        // width. An empty fill keeps the space.
        if (!f->empty())
            fill = std::string(f->substr(0, unicode::byte_offset(*f, 1)));
    }
    const auto n = static_cast<std::int64_t>(unicode::code_point_count(text));
    // This also takes in zero and negative widths, and it guarantees that pad is positive below.
    if (n >= *width)
        return str_value(std::string(text));
    const std::int64_t pad = *width - n;
    std::int64_t left = 0;
    // For ljust, left stays 0. For center, an odd pad puts its spare unit on the left only when
    // the width is odd too: 'ab' in width 5 has pad 3 and gets 2 left and 1 right, while 'a' in
    // width 4 also has pad 3 but gets 1 left and 2 right.
    if (name == "rjust")
        left = pad;
    else if (name == "center")
        left = pad / 2 + (pad & *width & 1);
    auto l = repeat_text(fill, static_cast<std::uint64_t>(left));
    if (!l)
        return fail(l.error());
    auto r = repeat_text(fill, static_cast<std::uint64_t>(pad - left));
    if (!r)
        return fail(r.error());
    return str_value(*l + std::string(text) + *r);
}

PyResult zfill(std::string_view text, std::span<const Value> args) {
    if (args.empty())
        return fail(PyError::type("zfill"));
    auto width = value_to_i64(args[0]);
    if (!width)
        return fail(width.error());
    const auto n = static_cast<std::int64_t>(unicode::code_point_count(text));
    if (n >= *width)
        return str_value(std::string(text));
    auto zeros = repeat_text("0", static_cast<std::uint64_t>(*width - n));
    if (!zeros)
        return fail(zeros.error());
    // A leading sign stays in front of the zeros and counts towards the width: '-7' in width 4
    // gives '-007'. A sign is one ASCII byte, so the byte offset 1 is a code-point boundary.
    const std::size_t sign = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    return str_value(std::string(text.substr(0, sign)) + *zeros + std::string(text.substr(sign)));
}

// ---- Case ----

// The first code point's full upper-case mapping (not its title case), the rest lower-cased.
// The rest is lowered together with the first code point, so a final sigma sees the letter before
// it ('AΣ' gives 'Aς'); the first code point's own lowering looks at no context and is cut off again.
std::string capitalize_piece(std::string_view text) {
    // title_text passes empty pieces for neighbouring, leading and trailing spaces, and those have
    // no first code point to take.
    if (text.empty())
        return {};
    const std::size_t first = unicode::byte_offset(text, 1);
    const std::string lowered = unicode::lower(text);
    // The cut is measured on the lowered first code point, because lowering can change its byte
    // length and the offset in the original text could then fall in the wrong place.
    const std::size_t first_lowered = unicode::lower(text.substr(0, first)).size();
    return unicode::upper(text.substr(0, first)) + lowered.substr(first_lowered);
}

// Only U+0020 separates pieces, so runs of spaces survive and tabs do not start a word.
std::string title_text(std::string_view text) {
    std::string out;
    std::size_t pos = 0;
    while (true) {
        const std::size_t space = text.find(' ', pos);
        // The piece after the last space runs to the end of the text and may be empty. 'a  b' is
        // cut into 'a', '' and 'b', with both spaces put back between them.
        out += capitalize_piece(text.substr(pos, space == std::string_view::npos ? text.npos : space - pos));
        if (space == std::string_view::npos)
            break;
        out += ' ';
        pos = space + 1;
    }
    return out;
}

// ---- Splitting ----

Value str_list(std::vector<std::string_view> pieces) {
    // The pieces are views into the caller's text; each is copied into a str of its own here, so
    // the list does not depend on that text.
    std::vector<Value> items;
    items.reserve(pieces.size());
    for (std::string_view p : pieces)
        items.push_back(str_value(std::string(p)));
    return value_list_new(std::move(items));
}

PyResult split(std::string_view text, std::span<const Value> args) {
    std::vector<std::string_view> pieces;
    if (args.empty()) {
        // Scans the bytes in place; only non-ASCII bytes are decoded.
        auto space_at = [&](std::size_t &pos) {
            // Both branches move pos past the character they classify; the loop below has no other
            // step forward.
            const auto byte = static_cast<unsigned char>(text[pos]);
            if (byte < 0x80) {
                ++pos;
                return (byte >= 0x09 && byte <= 0x0D) || byte == 0x20;
            }
            return is_white_space(unicode::decode_at(text, pos));
        };
        // begin has a meaning only while in_word is true. For ' ab c', begin becomes 1, the space
        // at 3 closes 'ab', begin becomes 4 and the end of the text closes 'c'. Runs of white
        // space give no empty pieces, and a blank text gives an empty list.
        std::size_t pos = 0, begin = 0;
        bool in_word = false;
        while (pos < text.size()) {
            const std::size_t at = pos;
            const bool space = space_at(pos);
            if (space && in_word)
                pieces.push_back(text.substr(begin, at - begin));
            else if (!space && !in_word)
                begin = at;
            in_word = !space;
        }
        if (in_word)
            pieces.push_back(text.substr(begin));
        return str_list(std::move(pieces));
    }
    auto sep = str_arg(args, 0);
    if (!sep)
        return fail(sep.error());
    if (sep->empty()) {
        // An empty separator matches at every code-point boundary, both ends included.
        const CodePoints cp = decode(text);
        // The two outer pieces are empty: 'ab' gives '', 'a', 'b', '', and an empty text gives two
        // empty strings.
        pieces.push_back(text.substr(0, 0));
        for (std::size_t i = 0; i < cp.size(); ++i)
            pieces.push_back(text.substr(cp.starts[i], cp.starts[i + 1] - cp.starts[i]));
        pieces.push_back(text.substr(text.size()));
        return str_list(std::move(pieces));
    }
    // Neighbouring separators leave empty pieces, so 'a,,b' gives 'a', '', 'b'. The tail is added
    // after the loop even when empty, so a text without the separator comes back as one piece.
    std::size_t pos = 0;
    while (true) {
        const std::size_t at = text.find(*sep, pos);
        if (at == std::string_view::npos)
            break;
        pieces.push_back(text.substr(pos, at - pos));
        pos = at + sep->size();
    }
    pieces.push_back(text.substr(pos));
    return str_list(std::move(pieces));
}

// Only a line feed ends a line; one carriage return right before it goes with it.
PyResult splitlines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    // The loop ends at the end of the text without adding a last empty line: 'a' followed by a
    // line feed gives one line, and an empty text gives none.
    while (pos < text.size()) {
        const std::size_t lf = text.find('\n', pos);
        if (lf == std::string_view::npos) {
            lines.push_back(text.substr(pos));
            break;
        }
        std::size_t end = lf;
        // For an empty line, end equals pos and there is no byte of the line to test; at the start
        // of the text, end - 1 would even lie before it.
        if (end > pos && text[end - 1] == '\r')
            --end;
        lines.push_back(text.substr(pos, end - pos));
        pos = lf + 1;
    }
    return str_list(std::move(lines));
}

// ---- Searching ----

PyResult find_like(std::string_view text, std::string_view name, std::span<const Value> args) {
    auto sub = str_arg(args, 0);
    if (!sub)
        return fail(sub.error());
    const std::size_t n = unicode::code_point_count(text);
    auto start = str_search_start(args, n);
    if (!start)
        return fail(start.error());
    // With the start past the end nothing matches, not even an empty string: find gives -1, index
    // fails and count gives 0.
    if (!*start) {
        if (name == "find")
            return Value::integer(-1);
        if (name == "index")
            return fail(PyError::value("substring not found"));
        return Value::integer(0);
    }
    const std::string_view part = text.substr(unicode::byte_offset(text, **start));
    if (name == "count") {
        // An empty string matches at every boundary from the start on, both ends included: 'abc'
        // from 1 gives 3 - 1 + 1 = 3. The loop below could not handle it, since its step would be
        // zero.
        if (sub->empty())
            return Value::integer(static_cast<std::int64_t>(n - **start + 1));
        std::int64_t count = 0;
        // The search resumes after each hit, so overlapping hits are not counted: 'aa' occurs
        // twice in 'aaaa'.
        for (std::size_t pos = part.find(*sub); pos != std::string_view::npos;
             pos = part.find(*sub, pos + sub->size()))
            ++count;
        return Value::integer(count);
    }
    const std::size_t at = part.find(*sub);
    if (at == std::string_view::npos) {
        if (name == "index")
            return fail(PyError::value("substring not found"));
        return Value::integer(-1);
    }
    // The hit is a byte offset within part, so the code points before it are counted and the start
    // is added. For 'b' in 'éab' the byte offset is 3 and the result is 2.
    return Value::integer(static_cast<std::int64_t>(**start + unicode::code_point_count(part.substr(0, at))));
}

PyResult prefix_test(std::string_view text, std::string_view name, std::span<const Value> args) {
    const bool starts = name == "startswith";
    if (args.empty())
        return fail(PyError::type("missing argument"));
    const bool tuple = args[0].is(ValueKind::Tuple);
    // A single str without a start is compared directly, which avoids counting the code points of
    // the whole text.
    if (!tuple && args.size() == 1) {
        auto affix = str_arg(args, 0);
        if (!affix)
            return fail(affix.error());
        return Value::boolean(starts ? text.starts_with(*affix) : text.ends_with(*affix));
    }
    auto start = str_search_start(args, unicode::code_point_count(text));
    if (!start)
        return fail(start.error());
    // A start past the end fails even for an empty affix, and the candidates' kinds are not looked
    // at.
    if (!*start)
        return Value::boolean(false);
    const std::string_view part = text.substr(unicode::byte_offset(text, **start));
    const std::span<const Value> candidates =
        tuple ? std::span<const Value>(args[0].tuple().items) : args.first(1);
    // Kinds are checked one by one, so a match ahead of a non-str candidate returns true before
    // the error is met. An empty tuple gives false.
    for (const Value &c : candidates) {
        if (!c.is(ValueKind::Str))
            return fail(PyError::type("a str is required"));
        if (starts ? part.starts_with(c.str()) : part.ends_with(c.str()))
            return Value::boolean(true);
    }
    return Value::boolean(false);
}

PyResult replace(std::string_view text, std::span<const Value> args) {
    auto old_text = str_arg(args, 0);
    if (!old_text)
        return fail(old_text.error());
    auto new_text = str_arg(args, 1);
    if (!new_text)
        return fail(new_text.error());
    std::vector<std::size_t> cuts; // byte offsets of the occurrences
    if (old_text->empty()) {
        // Each boundary becomes a cut, the end of the text included, so replacing '' by '-' in
        // 'ab' gives '-a-b-'.
        cuts = decode(text).starts;
    } else {
        // Occurrences do not overlap: in 'aaa' the old text 'aa' is cut once, at 0, and the last
        // 'a' stays.
        for (std::size_t pos = text.find(*old_text); pos != std::string_view::npos;
             pos = text.find(*old_text, pos + old_text->size()))
            cuts.push_back(pos);
    }
    // The result may be far longer than the text (an empty old text, a long new one): bound it.
    const std::uint64_t grown = text.size() + cuts.size() * static_cast<std::uint64_t>(new_text->size());
    if (auto ok = check_sequence_size(grown, 1); !ok)
        return fail(ok.error());
    std::string out;
    out.reserve(grown);
    std::size_t pos = 0;
    // The cuts are in ascending order, so the text between them is copied once, and pos then skips
    // the old text. The reserve is an upper bound, because grown does not subtract the replaced
    // bytes.
    for (std::size_t cut : cuts) {
        out.append(text.substr(pos, cut - pos));
        out.append(*new_text);
        pos = cut + old_text->size();
    }
    out.append(text.substr(std::min(pos, text.size())));
    return str_value(std::move(out));
}

PyResult join(std::string_view sep, std::span<const Value> args) {
    if (args.empty())
        return fail(PyError::type("join"));
    auto items = py_to_vec(args[0]);
    if (!items)
        return fail(items.error());
    // The first pass checks the kinds and adds up the size, so nothing is built for a bad item. It
    // counts a separator for every item, one more than is written: 'a' and 'b' joined by ', '
    // count as 6 bytes and give 4.
    std::uint64_t total = 0;
    for (const Value &v : *items) {
        if (!v.is(ValueKind::Str))
            return fail(PyError::type("a str is required"));
        total += v.str().size() + sep.size();
    }
    if (auto ok = check_sequence_size(total, 1); !ok)
        return fail(ok.error());
    std::string out;
    out.reserve(total);
    for (std::size_t i = 0; i < items->size(); ++i) {
        if (i > 0)
            out.append(sep);
        out.append((*items)[i].str());
    }
    return str_value(std::move(out));
}

// ---- Tests ----

PyResult char_test(std::string_view text, std::string_view name) {
    // Answered on bytes without decoding, and true for an empty text, whereas the other tests are
    // false for one.
    if (name == "isascii")
        return Value::boolean(std::all_of(text.begin(), text.end(),
                                          [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    const CodePoints cp = decode(text);
    const auto &cs = cp.cps;
    auto all = [&](auto pred) { return !cs.empty() && std::all_of(cs.begin(), cs.end(), pred); };
    if (name == "isdigit")
        return Value::boolean(all([](char32_t c) { return c >= U'0' && c <= U'9'; }));
    if (name == "isalpha")
        return Value::boolean(all(is_alpha));
    if (name == "isspace")
        return Value::boolean(all(is_white_space));
    const bool any_alpha = std::any_of(cs.begin(), cs.end(), is_alpha);
    // One alphabetic character is required and no lower-case one is allowed, so 'A1' passes and
    // '12' does not.
    if (name == "isupper")
        return Value::boolean(any_alpha && std::none_of(cs.begin(), cs.end(), is_lower_char));
    // islower is the only name of the family left at this point; a new one needs its own branch
    // above.
    return Value::boolean(any_alpha && std::none_of(cs.begin(), cs.end(), is_upper_char));
}

// Names that share a function share an entry. A new method needs a row in the table of
// str_method_of, and a new entry here also needs a case in str_call_method.
enum class StrMethod {
    Strip,
    Justify,
    Zfill,
    Upper,
    Lower,
    Capitalize,
    Title,
    Split,
    Splitlines,
    Find,
    Prefix,
    Replace,
    Join,
    Test,
};

std::optional<StrMethod> str_method_of(std::string_view name) {
    static const std::pair<std::string_view, StrMethod> table[] = {
        {"strip", StrMethod::Strip},
        {"lstrip", StrMethod::Strip},
        {"rstrip", StrMethod::Strip},
        {"center", StrMethod::Justify},
        {"ljust", StrMethod::Justify},
        {"rjust", StrMethod::Justify},
        {"zfill", StrMethod::Zfill},
        {"upper", StrMethod::Upper},
        {"lower", StrMethod::Lower},
        {"capitalize", StrMethod::Capitalize},
        {"title", StrMethod::Title},
        {"split", StrMethod::Split},
        {"splitlines", StrMethod::Splitlines},
        {"find", StrMethod::Find},
        {"index", StrMethod::Find},
        {"count", StrMethod::Find},
        {"startswith", StrMethod::Prefix},
        {"endswith", StrMethod::Prefix},
        {"replace", StrMethod::Replace},
        {"join", StrMethod::Join},
        {"isdigit", StrMethod::Test},
        {"isascii", StrMethod::Test},
        {"isalpha", StrMethod::Test},
        {"isupper", StrMethod::Test},
        {"islower", StrMethod::Test},
        {"isspace", StrMethod::Test},
    };
    for (const auto &[n, m] : table)
        if (n == name)
            return m;
    return std::nullopt;
}

// Appends the replacement for one code point to out. The returned None only signals success; the
// caller does not use it as a value.
PyResult translate_code_point(std::string &out, char32_t c, DictBody &table) {
    Value mapped;
    bool found = false;
    {
        ReadBorrow read(table.borrow);
        // Keys are compared with the number of the code point, 97 for 'a', and the first equal key
        // wins. The value is copied out, so the borrow can end with this block.
        const Value key = Value::integer(static_cast<std::int64_t>(c));
        for (const auto &[k, v] : table.items) {
            if (py_eq(k, key)) {
                mapped = v;
                found = true;
                break;
            }
        }
    }
    // The flag separates a missing entry, which keeps the character, from an entry of None, which
    // drops it.
    if (!found) {
        unicode::append_utf8(out, c);
        return Value::none();
    }
    switch (mapped.kind()) {
    case ValueKind::None:
        break;
    case ValueKind::Int: {
        const std::int64_t v = mapped.as_int();
        // The check is made on the 64-bit value, before the cast can cut it. Surrogates are
        // refused because they have no valid UTF-8 form.
        if (v < 0 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
            return fail(PyError::value("chr() arg not in range"));
        unicode::append_utf8(out, static_cast<char32_t>(v));
        break;
    }
    case ValueKind::Str:
        out.append(mapped.str());
        break;
    default:
        return fail(PyError::type("character mapping must return integer, None or str"));
    }
    return Value::none();
}

} // namespace

PyResult str_call_method(std::string_view text, std::string_view name, std::span<const Value> args) {
    // The name is resolved before any argument is looked at, so an unknown method is reported
    // first whatever the arguments are.
    const auto method = str_method_of(name);
    if (!method)
        return fail(unknown_method(ValueKind::Str, name));
    switch (*method) {
    case StrMethod::Strip:
        return strip(text, name, args);
    case StrMethod::Justify:
        return justify(text, name, args);
    case StrMethod::Zfill:
        return zfill(text, args);
    case StrMethod::Upper:
        return str_value(unicode::upper(text));
    case StrMethod::Lower:
        return str_value(unicode::lower(text));
    case StrMethod::Capitalize:
        return str_value(capitalize_piece(text));
    case StrMethod::Title:
        return str_value(title_text(text));
    case StrMethod::Split:
        return split(text, args);
    case StrMethod::Splitlines:
        return splitlines(text);
    case StrMethod::Find:
        return find_like(text, name, args);
    case StrMethod::Prefix:
        return prefix_test(text, name, args);
    case StrMethod::Replace:
        return replace(text, args);
    case StrMethod::Join:
        return join(text, args);
    case StrMethod::Test:
        return char_test(text, name);
    }
    // Each entry of the enum has a case that returns, so this is reached only if one is added
    // without a case.
    return fail(unknown_method(ValueKind::Str, name));
}

PyResult str_translate(std::string_view text, std::span<const Value> args) {
    auto table = method_arg(args, 0, "translate");
    if (!table)
        return fail(table.error());
    // An empty text returns before the kind of the table is checked, so it accepts a table of any
    // kind.
    if (text.empty())
        return str_value({});
    if (!table->is(ValueKind::Dict))
        return fail(unsupported_operand("translate"));
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        // decode_at moves pos forward, which is why the loop has no step of its own. An error ends
        // the call and the text built so far is dropped.
        auto step = translate_code_point(out, unicode::decode_at(text, pos), table->dict());
        if (!step)
            return step;
    }
    return str_value(std::move(out));
}

// The empty optional means that the operands are not two strings, which is not the same as an
// error result.
MaybePyResult str_concat(const Value &a, const Value &b) {
    if (!a.is(ValueKind::Str) || !b.is(ValueKind::Str))
        return std::nullopt;
    std::string out;
    out.reserve(a.str().size() + b.str().size());
    out.append(a.str());
    out.append(b.str());
    return PyResult(str_value(std::move(out)));
}

MaybePyResult str_repeat(const Value &a, const Value &b) {
    const Value *text = nullptr;
    const Value *count = nullptr;
    if (a.is(ValueKind::Str) && b.is(ValueKind::Int))
        text = &a, count = &b;
    else if (a.is(ValueKind::Int) && b.is(ValueKind::Str))
        text = &b, count = &a;
    else
        return std::nullopt;
    const std::string_view s = text->str();
    // Negative counts are treated as zero and give an empty str.
    const std::uint64_t n = count->as_int() > 0 ? static_cast<std::uint64_t>(count->as_int()) : 0;
    // An empty text also returns here; otherwise a very large count would loop without adding
    // anything.
    if (n == 0 || s.empty())
        return PyResult(str_value({}));
    if (auto ok = check_sequence_size(n, s.size()); !ok)
        return PyResult(fail(ok.error()));
    std::string out;
    out.reserve(n * s.size());
    for (std::uint64_t i = 0; i < n; ++i)
        out.append(s);
    return PyResult(str_value(std::move(out)));
}

} // namespace quvo
