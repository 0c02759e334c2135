// The SVG document wrapper, its stylesheet, escaping, truncation and the one coordinate writer.
#include "figures/text.hpp"

#include <quvo/figures.hpp>
#include <quvo/num_read.hpp>
#include <quvo/text_width.hpp>
#include <quvo/unicode.hpp>

#include <charconv>
#include <cmath>

namespace quvo {

// Wraps a finished drawing in an SVG element and supplies the text routines that figure texts go
// through on the way there. svg_document joins the stylesheet, an escaped title and description
// and the caller's body, after giving the clip ids in the body a name of their own. Escaping and
// truncation both decode through code_points, so ill-formed bytes turn into U+FFFD before
// characters are judged or cut. The number writers depend on their argument alone, and no function
// here changes shared state.
const std::string_view STYLESHEET =
    ".quvop-g{stroke:#8a879455;stroke-width:1}"
    ".quvop-f{fill:none;stroke:#8a8794}"
    ".quvop-t{fill:#85828f;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:14px}"
    ".quvop-l{fill:#7f7c8a;font-size:15px;font-weight:600}"
    ".quvop-c{fill:none;stroke:#e0306f;stroke-width:2.6;stroke-linejoin:round;stroke-linecap:round}"
    ".quvop-c2,.quvop-c3,.quvop-c4{fill:none;stroke-width:2.4;stroke-linejoin:round;stroke-linecap:round}"
    ".quvop-c2{stroke:#18a874}"
    ".quvop-c3{stroke:#7a5cf0}"
    ".quvop-c4{stroke:#8a8794;stroke-width:1.8}"
    ".quvop-m{fill:#18a874;stroke:#8a8794;stroke-width:1}"
    ".quvop-mt{fill:#18a874;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:15px;font-weight:600}"
    ".quvop-d{fill:#e0306f}"
    ".quvop-d2{fill:#18a874}"
    ".quvop-d3{fill:#7a5cf0}"
    ".quvop-d4{fill:#8a8794}"
    ".quvop-b{fill:#e0306f99}"
    ".quvop-b2{fill:#18a87499}"
    ".quvop-b3{fill:#7a5cf099}"
    ".quvop-b4{fill:#8a879473}"
    ".quvop-s{fill:#e0306f40}"
    ".quvop-s2{fill:#18a87440}"
    ".quvop-s3{fill:#7a5cf040}"
    ".quvop-s4{fill:#8a879440}"
    ".quvop-bt{fill:#7f7c8a;font-size:13px;font-weight:600}"
    ".quvop-lt{fill:#7f7c8a;font-size:13px}"
    ".quvop-k{fill:none;stroke:#8a8794;stroke-width:2;stroke-linejoin:round;stroke-linecap:round}"
    ".quvop-kd{fill:#8a8794}"
    ".quvop-ka{fill:#8a879424}"
    ".quvop-vt{fill:#18a874;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:13px}"
    ".quvop-hp{fill:#e0306f}"
    ".quvop-hn{fill:#7a5cf0}"
    ".quvop-ht{fill:#7f7c8a;font-family:ui-monospace,Menlo,Consolas,monospace}";

bool is_white_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

std::vector<char32_t> code_points(std::string_view text) {
    // Declared outside the if because text is re-pointed at it and is still read by the loop
    // below.
    std::string valid;
    if (!unicode::is_valid_utf8(text)) {
        valid = unicode::replace_invalid_utf8(text);
        text = valid;
    }
    std::vector<char32_t> out;
    out.reserve(text.size());
    // There is no increment in the header: decode_at moves pos past the sequence it has read.
    for (std::size_t pos = 0; pos < text.size();)
        out.push_back(unicode::decode_at(text, pos));
    return out;
}

// Takes the half-open range from..to in code points and stops at the end of cps, so a too large to
// is harmless and a from past the end gives an empty string.
std::string utf8_of(const std::vector<char32_t> &cps, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to && i < cps.size(); ++i)
        unicode::append_utf8(out, cps[i]);
    return out;
}

std::size_t char_count(std::string_view text) {
    if (unicode::is_valid_utf8(text))
        return unicode::code_point_count(text);
    return code_points(text).size();
}

std::string slug_stem(std::string_view key) {
    std::string out(key);
    for (char &c : out)
        if (c == '_')
            c = '-';
    return out;
}

namespace {

// The search resumes after the inserted text, so a replacement that contains the pattern is not
// expanded again. The pattern must not be empty: it would match at each position and the loop
// would not end.
void replace_all(std::string &text, std::string_view from, std::string_view to) {
    for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

// Characters XML 1.0 does not allow in a document, even as character references.
bool xml_forbidden(char32_t c) {
    return (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) || c == 0xFFFE || c == 0xFFFF;
}

} // namespace

// Apostrophes pass unchanged, so the result fits element text and double-quoted attributes but not
// single-quoted ones.
std::string xml_escape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    for (char32_t c : code_points(text)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            unicode::append_utf8(out, xml_forbidden(c) ? char32_t{0xFFFD} : c);
        }
    }
    return out;
}

std::string truncate_chars(std::string_view text, std::size_t n) {
    std::vector<char32_t> cps = code_points(text);
    if (cps.size() <= n)
        return utf8_of(cps, 0, cps.size());
    // Three places go to the dots: a 12-character text with n = 10 keeps at most 7 characters.
    // Below n = 3 a text that is too long becomes just the dots, which is then longer than n.
    std::size_t keep = n >= 3 ? n - 3 : 0;
    while (keep > 0 && is_white_space(cps[keep - 1]))
        --keep;
    // A number is kept whole or left out, never cut.
    keep = whole_number_head(cps, keep);
    return utf8_of(cps, 0, keep) + "...";
}

// Writes one decimal, so 12.34 becomes "12.3". Non-finite values are handled first and get fixed
// spellings.
std::string coord_text(double v) {
    if (std::isnan(v))
        return "NaN";
    if (std::isinf(v))
        return v > 0 ? "inf" : "-inf";
    // The largest double has 309 integer digits.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 1);
    // to_chars writes no terminating zero, so the length has to come from r.ptr.
    return std::string(buf, r.ptr);
}

// Without a format or precision, to_chars gives the shortest text that reads back as the same
// double, switching to an exponent where that is shorter; this is why 64 bytes are enough here.
std::string shortest_text(double v) {
    if (std::isnan(v))
        return "NaN";
    if (std::isinf(v))
        return v > 0 ? "inf" : "-inf";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Only title and desc are escaped here. The id and body are inserted as given, so the body must
// already be markup and the id must be fit for an attribute value.
std::string svg_document(std::string_view id, std::string_view title, std::string_view desc,
                         std::string_view body, double height) {
    // std::round takes halves away from zero.
    std::string h = std::to_string(saturating_i64(std::round(height)));
    std::string ids(id);
    std::string body_text(body);
    // Clip ids are built from the document's id so that several figures in one page do not share
    // them: with id "f1" the placeholder becomes "f1-k".
    replace_all(body_text, "CLIPID", ids + "-k");
    std::string out;
    out.reserve(body_text.size() + STYLESHEET.size() + 512);
    out += "<svg class=\"quvop\" viewBox=\"0 0 520 " + h + "\" role=\"img\" aria-labelledby=\"" + ids +
           "-t\" aria-describedby=\"" + ids + "-d\"";
    out += " xmlns=\"http://www.w3.org/2000/svg\"";
    out +=
        " font-family=\"system-ui, sans-serif\" font-size=\"12\" width=\"520\" height=\"" + h + "\"><style>";
    out += STYLESHEET;
    out += "</style><title id=\"" + ids + "-t\">" + xml_escape(title) + "</title><desc id=\"" + ids +
           "-d\">" + xml_escape(desc) + "</desc>";
    out += body_text;
    out += "</svg>";
    return out;
}

} // namespace quvo
