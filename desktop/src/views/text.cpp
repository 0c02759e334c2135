// Text drawing through the program's families, with an optional per-thread log for tests.
#include "views/text.hpp"

#include <algorithm>
#include <cfloat>

namespace kolvane {

namespace {

thread_local TextLog *current_log = nullptr;

ImFont *usable_font(Family family, float size) {
    if (!ImGui::GetCurrentContext())
        return nullptr;
    if (ImFont *font = font_for(family, size))
        return font;
    ImGuiContext &g = *ImGui::GetCurrentContext();
    if (g.Font)
        return g.Font;
    ImFontAtlas *atlas = ImGui::GetIO().Fonts;
    return atlas && !atlas->Fonts.empty() && atlas->IsBuilt() ? atlas->Fonts[0] : nullptr;
}

std::uint32_t faded(Rgba colour) {
    float alpha = ImGui::GetCurrentContext() ? ImGui::GetStyle().Alpha : 1.0f;
    if (alpha < 1.0f)
        colour.a =
            static_cast<std::uint8_t>(static_cast<float>(colour.a) * std::clamp(alpha, 0.0f, 1.0f) + 0.5f);
    return colour.packed();
}

bool is_digit(unsigned int c) {
    return c >= '0' && c <= '9';
}
bool is_sign(unsigned int c) {
    return c == '-' || c == '+' || c == 0x2212;
}
bool is_letter(unsigned int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_blank(unsigned int c) {
    return c == ' ' || c == '\t' || c == 0x3000; // the toolkit's blanks
}
bool is_opening(unsigned int c) {
    return c == '[' || c == '(';
}

// The scalar value at byte i and its length in bytes (a stray byte counts as one).
unsigned int scalar_at(std::string_view text, std::size_t i, std::size_t *length = nullptr) {
    if (i >= text.size()) {
        if (length)
            *length = 0;
        return 0;
    }
    unsigned int c = static_cast<unsigned char>(text[i]);
    std::size_t n = 1;
    if (c >= 0x80) {
        n = static_cast<std::size_t>(ImTextCharFromUtf8(&c, text.data() + i, text.data() + text.size()));
        n = std::max<std::size_t>(n, 1);
    }
    if (length)
        *length = n;
    return c;
}

// The start of the scalar value that ends at byte i (i > 0).
std::size_t scalar_start_before(std::string_view text, std::size_t i) {
    std::size_t j = i - 1;
    while (j > 0 && i - j < 4 && (static_cast<unsigned char>(text[j]) & 0xC0u) == 0x80u)
        --j;
    return j;
}

// The toolkit's word wrap for one line from `start`, with the number rule added: where a line would end
// inside a number, it ends at the last earlier place outside one. Widths are in the advance's units.
template <class Advance>
std::size_t line_end(std::string_view text, std::size_t start, float wrap, const Advance &advance) {
    constexpr std::size_t none = std::string_view::npos;
    float line_width = 0, word_width = 0, blank_width = 0;
    std::size_t word_end = start, prev_word_end = none;
    bool inside_word = true;
    std::size_t i = start;
    while (i < text.size()) {
        std::size_t n = 1;
        const unsigned int c = scalar_at(text, i, &n);
        const std::size_t next = i + n;
        if (c == '\n' || c == 0)
            return i;
        if (c == '\r') {
            i = next;
            continue;
        }
        const float w = advance(c);
        if (is_blank(c)) {
            if (inside_word) {
                line_width += blank_width;
                blank_width = 0;
                word_end = i;
            }
            blank_width += w;
            inside_word = false;
        } else {
            word_width += w;
            if (inside_word) {
                word_end = next;
            } else {
                prev_word_end = word_end;
                line_width += word_width + blank_width;
                word_width = blank_width = 0;
            }
            // An opening quote stays with the word it opens; a closing one may end a line.
            const bool opening_quote = c == '"' && (i == 0 || is_blank(static_cast<unsigned char>(text[i - 1])) ||
                                                    text[i - 1] == '(' || text[i - 1] == '=' || text[i - 1] == ':');
            const bool punctuation =
                c == '.' || c == ',' || c == ';' || c == '!' || c == '?' || (c == '"' && !opening_quote);
            inside_word = !punctuation || inside_number(text, next);
        }
        if (line_width + word_width > wrap) {
            std::size_t cut = word_width < wrap ? (prev_word_end != none ? prev_word_end : word_end) : i;
            for (std::size_t b = cut; inside_number(text, b) && b > start;) {
                b = scalar_start_before(text, b);
                if (b > start && !inside_number(text, b))
                    cut = b;
            }
            return cut;
        }
        i = next;
    }
    return i;
}

template <class Advance>
std::vector<LineSpan> wrap_spans(std::string_view text, float wrap, const Advance &advance, bool *broken) {
    std::vector<LineSpan> lines;
    if (broken)
        *broken = false;
    std::size_t pos = 0;
    const std::size_t n = text.size();
    while (pos <= n) {
        std::size_t eol = line_end(text, pos, wrap, advance);
        if (eol == pos && pos < n && text[pos] != '\n' && text[pos] != '\0') {
            std::size_t len = 1;
            scalar_at(text, pos, &len);
            eol = pos + len; // one scalar value when nothing fits, as the toolkit does
        }
        if (eol >= n || text[eol] == '\0') {
            lines.push_back({pos, eol});
            break;
        }
        if (text[eol] == '\n') {
            lines.push_back({pos, eol});
            pos = eol + 1;
            if (pos == n) {
                lines.push_back({n, n});
                break;
            }
            continue;
        }
        std::size_t e = eol;
        while (e > pos && (text[e - 1] == ' ' || text[e - 1] == '\t'))
            --e;
        lines.push_back({pos, e});
        if (broken)
            *broken = true;
        // Blanks after a wrap, and one newline right after them, are swallowed as the toolkit does.
        pos = eol;
        while (pos < n && (text[pos] == ' ' || text[pos] == '\t'))
            ++pos;
        if (pos < n && text[pos] == '\n')
            ++pos;
        if (pos >= n)
            break;
    }
    return lines;
}

// The text with a newline at each place its wrapping ends a line; the text itself when nothing wraps.
std::string_view wrapped(const ImFont &font, float size, std::string_view text, float wrap,
                         std::string &storage) {
    const float scale = size / font.FontSize;
    bool broken = false;
    // Unscaled advances against the unscaled width, as the toolkit compares them.
    const auto advance = [&font](unsigned int c) { return font.GetCharAdvance(static_cast<ImWchar>(c)); };
    const std::vector<LineSpan> lines = wrap_spans(text, wrap / scale, advance, &broken);
    if (!broken)
        return text;
    storage.clear();
    storage.reserve(text.size() + lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (k)
            storage += '\n';
        storage.append(text.substr(lines[k].begin, lines[k].end - lines[k].begin));
    }
    return storage;
}

// The lines of a text from the first that reaches `top` to the last that starts above `bottom`, and the
// y of the first: the toolkit would draw every line, seen or not, and a long answer would pass the 65,536
// vertices one draw list can index.
std::string_view shown_lines(std::string_view text, float size, float &y, float top, float bottom) {
    std::size_t begin = 0;
    while (y + size < top) {
        const std::size_t nl = text.find('\n', begin);
        if (nl == std::string_view::npos)
            return {};
        begin = nl + 1;
        y += size;
    }
    std::size_t end = begin;
    float line_y = y;
    while (end < text.size() && line_y <= bottom) {
        const std::size_t nl = text.find('\n', end);
        end = nl == std::string_view::npos ? text.size() : nl + 1;
        line_y += size;
    }
    return text.substr(begin, end - begin);
}

// Short texts are drawn as they are; the walk pays off once a text could fill more than a screen.
constexpr std::size_t kShownLinesFrom = 2048;

} // namespace

TextLog::TextLog() : outer_(current_log) {
    current_log = this;
}
TextLog::~TextLog() {
    current_log = outer_;
}

std::vector<TextRecord> TextLog::find(std::string_view text) const {
    std::vector<TextRecord> out;
    for (const TextRecord &r : records)
        if (r.text == text)
            out.push_back(r);
    return out;
}

bool inside_number(std::string_view text, std::size_t at) {
    if (at == 0 || at >= text.size())
        return false;
    const std::size_t a_at = scalar_start_before(text, at);
    const unsigned int a = scalar_at(text, a_at);
    const unsigned int before_a = a_at > 0 ? scalar_at(text, scalar_start_before(text, a_at)) : 0;
    std::size_t b_length = 1;
    const unsigned int b = scalar_at(text, at, &b_length);
    const unsigned int after_b = scalar_at(text, at + b_length);
    // A comma between digits groups thousands ("3,438") when exactly three digits follow it; in
    // "[0.5,0.25]" it separates items.
    auto groups_thousands = [&](std::size_t comma) {
        for (std::size_t k = 1; k <= 3; ++k)
            if (!is_digit(scalar_at(text, comma + k)))
                return false;
        return !is_digit(scalar_at(text, comma + 4));
    };
    if (is_digit(a)) {
        if (b == ',')
            return groups_thousands(at);
        return is_digit(b) || b == '.' || is_letter(b);
    }
    if (is_digit(b)) {
        if (a == '.' || is_sign(a) || is_opening(a))
            return true;
        if (a == ',')
            return is_digit(before_a) && groups_thousands(a_at);
        return (a == 'e' || a == 'E') && is_digit(before_a);
    }
    if (b == '.')
        return ((is_sign(a) || is_opening(a)) && is_digit(after_b)) || (a == '.' && is_digit(before_a));
    if (is_sign(b)) {
        if ((a == 'e' || a == 'E') && is_digit(before_a))
            return true;
        return is_opening(a) && (is_digit(after_b) || after_b == '.');
    }
    return a == '[' && b == '[';
}

std::vector<LineSpan> wrap_lines(std::string_view text, float wrap,
                                 const std::function<float(unsigned int)> &advance) {
    return wrap_spans(text, wrap, advance, nullptr);
}

ImVec2 measure_text(Family family, float size, std::string_view text, float wrap_width) {
    ImFont *font = usable_font(family, size);
    if (!font || text.empty())
        return ImVec2(0.0f, text.empty() || !font ? 0.0f : size);
    std::string storage;
    if (wrap_width > 0.0f)
        text = wrapped(*font, size, text, wrap_width, storage);
    return font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
}

ImRect paint_text(ImDrawList *list, ImVec2 pos, Family family, float size, Rgba colour, std::string_view text,
                  float wrap_width) {
    ImFont *font = usable_font(family, size);
    std::string storage;
    std::string_view lines = text;
    if (font && wrap_width > 0.0f && !text.empty())
        lines = wrapped(*font, size, text, wrap_width, storage);
    const ImVec2 extent = !font || text.empty() ? ImVec2(0.0f, text.empty() || !font ? 0.0f : size)
                                                : font->CalcTextSizeA(size, FLT_MAX, 0.0f, lines.data(),
                                                                      lines.data() + lines.size());
    ImRect rect(pos, ImVec2(pos.x + extent.x, pos.y + extent.y));
    if (current_log)
        current_log->records.push_back(TextRecord{std::string(text), family, size, colour, rect});
    if (!list || !font || text.empty())
        return rect;
    // Nothing of a text outside the clip (or below the screen) is drawn: only seen lines cost vertices.
    float top = list->GetClipRectMin().y, bottom = list->GetClipRectMax().y;
    if (ImGui::GetCurrentContext()) {
        top = std::max(top, 0.0f);
        bottom = std::min(bottom, ImGui::GetIO().DisplaySize.y);
    }
    if (rect.Max.y < top || rect.Min.y > bottom)
        return rect;
    if (lines.size() >= kShownLinesFrom)
        lines = shown_lines(lines, size, pos.y, top, bottom);
    list->AddText(font, size, pos, faded(colour), lines.data(), lines.data() + lines.size());
    return rect;
}

ImRect text_item(Family family, float size, Rgba colour, std::string_view text, float wrap_width) {
    ImGuiWindow *window = ImGui::GetCurrentWindow();
    if (!window || window->SkipItems)
        return ImRect();
    ImVec2 pos = window->DC.CursorPos;
    ImVec2 extent = measure_text(family, size, text, wrap_width);
    ImRect rect(pos, ImVec2(pos.x + extent.x, pos.y + extent.y));
    ImGui::ItemSize(extent);
    if (!ImGui::ItemAdd(rect, 0))
        return rect;
    return paint_text(window->DrawList, pos, family, size, colour, text, wrap_width);
}

ImRect text_item(TextStyle style, Rgba colour, std::string_view text, float wrap_width) {
    TextFont font = theme_state().styles().of(style);
    return text_item(font.family, font.size, colour, text, wrap_width);
}

} // namespace kolvane
