// Helpers the toolkit lacks: wrapping blocks of mixed sizes, flowing rows, italics, spinner, scroll areas.
#include "views/widgets.hpp"

#include "views/text.hpp"
#include "views/theme.hpp"
#include "views/top_bar.hpp"

#include <algorithm>
#include <cmath>

namespace kolvane {

namespace {

// Lays out and paints what the views build from: text made of differently styled runs, rows of
// flowing blocks, slanted text, small buttons, cards and scroll areas. Runs are split into words,
// Builder places the words on lines, and the resulting layout holds offsets that paint_runs or
// runs_item later draws at a position. Layout and drawing both go through measure_text and
// paint_text, so their sizes agree. ScrollArea and NarrowContent change the toolkit's window state
// while they live and undo it in their destructors, so they must be scoped around the content they
// affect.
constexpr float kPi = 3.14159265358979f;

// Points from a line's top to its baseline for a family at a size.
float ascent_of(Family family, float size) {
    const ImFont *font = font_for(family, size);
    // Without a usable font the baseline is taken at 0.8 of the size, which also avoids a division
    // by zero.
    if (!font || font->FontSize <= 0.0f)
        return size * 0.8f;
    // Ascent is given at the font's own size, so it is scaled: an ascent of 15 at 20 becomes 7.5
    // at 10.
    return font->Ascent * size / font->FontSize;
}

// UTF-8 bytes after the first of a sequence have the form 10xxxxxx, 0x80 to 0xBF.
bool continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

// The byte length of the scalar value starting at i.
std::size_t scalar_length(std::string_view text, std::size_t i) {
    // Starts at one byte past i, so the length is at least 1 and a caller's loop moves on even
    // when i is at a stray continuation byte.
    std::size_t j = i + 1;
    while (j < text.size() && continuation(text[j]))
        ++j;
    return j - i;
}

// Words with the spaces that follow them; leading spaces form a word of their own.
std::vector<std::string_view> words_of(std::string_view text) {
    // "a  b" gives "a  " and "b"; " a" gives " " and "a". Only the space separates, so a tab or
    // newline stays within its word. The results are views into the text and live no longer than
    // it does.
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ')
            ++j;
        while (j < text.size() && text[j] == ' ')
            ++j;
        words.push_back(text.substr(i, j - i));
        i = j;
    }
    return words;
}

struct Line {
    std::vector<PlacedText> pieces; // offsets: x only, y set when the line is closed
    // A running value while words are added; finish measures it again once trailing spaces are
    // gone.
    float width = 0;
};

// Fills lines greedily: add_word takes the words in reading order, and finish closes the lines.
// finish moves the pieces out, so it is called once and last. The runs must stay at the same
// address meanwhile, because pieces are joined by comparing run pointers.
class Builder {
public:
    // The first line exists from the start, so lines_.back() is valid for the first word.
    explicit Builder(float wrap) : wrap_(wrap) { lines_.emplace_back(); }

    void add_word(const TextRun &run, std::string_view word) {
        // For a word of spaces only, find_last_not_of returns npos, and adding 1 wraps to 0, which
        // leaves bare empty.
        const std::string_view bare = word.substr(0, word.find_last_not_of(' ') + 1);
        const float bare_w = measure_text(run.family, run.size, bare).x;
        // The fit ignores trailing spaces, which may hang over the edge. With wrap 100 and x_ at
        // 80, a bare word of 25 would reach 105 and moves down. The test on x_ keeps a word
        // already at the line start from opening another line.
        if (wrap_ > 0 && x_ > 0 && x_ + bare_w > wrap_)
            new_line();
        if (x_ == 0 && bare.empty() && lines_.size() > 1)
            return; // spaces do not start a wrapped line
        // x_ is 0 by now: a word wider than the wrap would have triggered the new line above had
        // anything stood before it.
        if (wrap_ > 0 && bare_w > wrap_) {
            add_broken(run, word);
            return;
        }
        put(run, word);
    }

    // Goes through the lines in order: trims the end, measures the width, sets all pieces on a
    // common baseline and adds the line's height to the total.
    RunsLayout finish() {
        RunsLayout out;
        float top = 0;
        for (Line &line : lines_) {
            // Spaces at the end of a line take no room.
            while (!line.pieces.empty()) {
                // A piece that held only spaces becomes empty and is removed, then the piece
                // before it is trimmed in turn, so spaces spread over several runs go too.
                PlacedText &last = line.pieces.back();
                last.text.erase(last.text.find_last_not_of(' ') + 1);
                if (!last.text.empty())
                    break;
                line.pieces.pop_back();
            }
            line.width = 0;
            for (const PlacedText &p : line.pieces)
                line.width = std::max(line.width, p.offset.x + measure_text(p.family, p.size, p.text).x);
            // The largest ascent sets the baseline. With sizes 20 and 10 and ascents 16 and 8,
            // base is 16 and below is 4; the small piece sits 8 lower and the line is 20 high.
            float base = 0, below = 0;
            for (const PlacedText &p : line.pieces) {
                const float a = ascent_of(p.family, p.size);
                base = std::max(base, a);
                below = std::max(below, p.size - a);
            }
            for (PlacedText &p : line.pieces) {
                p.offset.y = top + base - ascent_of(p.family, p.size);
                out.pieces.push_back(std::move(p));
            }
            out.size.x = std::max(out.size.x, line.width);
            // A line left without pieces after trimming adds no height.
            top += line.pieces.empty() ? 0.0f : base + below;
        }
        out.size.y = top;
        return out;
    }

private:
    void new_line() {
        lines_.emplace_back();
        x_ = 0;
    }

    // Appends to the line, joining the last piece when it is of the same run.
    void put(const TextRun &run, std::string_view text) {
        Line &line = lines_.back();
        const float w = measure_text(run.family, run.size, text).x;
        // Same run means same address, not equal content; runs that merely look alike remain
        // separate pieces.
        if (!line.pieces.empty() && last_run_ == &run) {
            PlacedText &last = line.pieces.back();
            last.text += text;
            // The joined text is measured as a whole, so x_ is where the piece really ends when
            // drawn, not a sum of separately measured words.
            x_ = last.offset.x + measure_text(run.family, run.size, last.text).x;
        } else {
            line.pieces.push_back(
                PlacedText{std::string(text), run.family, run.size, run.colour, ImVec2(x_, 0)});
            x_ += w;
        }
        last_run_ = &run;
        line.width = std::max(line.width, x_);
    }

    // A word wider than a line, cut between scalar values, outside a number where the line allows.
    void add_broken(const TextRun &run, std::string_view word) {
        // start is the first byte not yet placed and i the scan position; the bytes between them
        // are the part that fits on the current line.
        std::size_t start = 0, i = 0;
        while (i < word.size()) {
            const std::size_t n = scalar_length(word, i);
            const float w = measure_text(run.family, run.size, word.substr(start, i + n - start)).x;
            // The second condition lets one scalar value stand on an empty line even if it is too
            // wide; without it a very narrow wrap would loop forever.
            if (x_ + w > wrap_ && (i > start || x_ > 0)) {
                // When the break would split a number, steps back one scalar value at a time to
                // the nearest place outside it. In "value=12345" overflowing after the 3, the
                // break moves to before the 1 if inside_number allows it there. If no such place
                // lies after start, i is unchanged and the number is cut.
                for (std::size_t b = i; b > start && inside_number(word, i);) {
                    do
                        --b;
                    while (b > start && continuation(word[b]));
                    if (b > start && !inside_number(word, b))
                        i = b;
                }
                if (i > start)
                    put(run, word.substr(start, i - start));
                new_line();
                last_run_ = nullptr;
                // i may have moved back, so the bytes from there are scanned again for the new
                // line.
                start = i;
                continue;
            }
            i += n;
        }
        // The rest stays on an open line, and the next word can follow it there.
        if (start < word.size())
            put(run, word.substr(start));
    }

    // Zero or less turns wrapping off.
    float wrap_;
    // Where the next piece starts, from the line's left edge, trailing spaces included.
    float x_ = 0;
    const TextRun *last_run_ = nullptr;
    std::vector<Line> lines_;
};

} // namespace

// One Builder takes all runs, so a run continues on the line where the previous one stopped. Words
// are split within each run, so a line can also break between two runs that have no space between
// them.
RunsLayout layout_runs(std::span<const TextRun> runs, float wrap) {
    Builder builder(wrap);
    for (const TextRun &run : runs)
        for (std::string_view word : words_of(run.text))
            builder.add_word(run, word);
    return builder.finish();
}

// Keeps whole runs while they fit, cuts the first that does not and drops the rest. With limit 100
// and widths 60, 50 and 20, the second is cut to 40 and the third is left out.
RunsLayout layout_runs_line(std::span<const TextRun> runs, float limit) {
    std::vector<TextRun> kept;
    // Keeps the shortened text alive until layout_runs has copied it into its pieces.
    std::vector<std::string> cut_texts;
    cut_texts.reserve(runs.size());
    float x = 0;
    for (const TextRun &run : runs) {
        const float w = measure_text(run.family, run.size, run.text).x;
        if (x + w <= limit) {
            kept.push_back(run);
            x += w;
            continue;
        }
        cut_texts.push_back(ellipsized(run.family, run.size, run.text, std::max(limit - x, 0.0f)));
        TextRun cut = run;
        cut.text = cut_texts.back();
        kept.push_back(cut);
        break;
    }
    // A wrap of 0 keeps everything on one line.
    return layout_runs(kept, 0.0f);
}

void paint_runs(ImDrawList *list, ImVec2 pos, const RunsLayout &layout) {
    for (const PlacedText &p : layout.pieces)
        paint_text(list, ImVec2(pos.x + p.offset.x, pos.y + p.offset.y), p.family, p.size, p.colour, p.text);
}

ImRect runs_item(const RunsLayout &layout) {
    ImGuiWindow *window = ImGui::GetCurrentWindow();
    if (!window || window->SkipItems)
        return ImRect();
    // Read before ItemSize, which moves the cursor past the item.
    const ImVec2 pos = window->DC.CursorPos;
    const ImRect rect(pos, ImVec2(pos.x + layout.size.x, pos.y + layout.size.y));
    ImGui::ItemSize(layout.size);
    // ItemAdd is false when the item is clipped away; painting is then skipped, but the space is
    // still taken and the rectangle still returned.
    if (ImGui::ItemAdd(rect, 0))
        paint_runs(window->DrawList, pos, layout);
    return rect;
}

// Sets blocks in rows from left to right, each centred in its row's height, and returns one
// position per size in the same order. With width 100, spacing 10 and widths 40, 40 and 30, the
// first two reach 90 and the third, which would reach 130, starts a new row.
std::vector<ImVec2> flow_positions(ImVec2 origin, float width, std::span<const ImVec2> sizes, ImVec2 spacing,
                                   float &height) {
    std::vector<ImVec2> out(sizes.size());
    std::size_t first = 0;
    float top = origin.y;
    while (first < sizes.size()) {
        // Measure the line, then place it.
        std::size_t end = first;
        float x = 0, line_h = 0;
        while (end < sizes.size()) {
            const float next = x + (end > first ? spacing.x : 0.0f) + sizes[end].x;
            // The first block of a row is accepted whatever its width, so a block that is too wide
            // gets its own row and the outer loop advances.
            if (end > first && next > width)
                break;
            x = next;
            line_h = std::max(line_h, sizes[end].y);
            ++end;
        }
        float left = origin.x;
        for (std::size_t i = first; i < end; ++i) {
            // In a row 30 high, a block of 20 is placed 5 lower.
            out[i] = ImVec2(left, top + (line_h - sizes[i].y) * 0.5f);
            left += sizes[i].x + spacing.x;
        }
        top += line_h;
        first = end;
        // Spacing goes only between rows, so height has none after the last row and is 0 for no
        // blocks.
        if (first < sizes.size())
            top += spacing.y;
    }
    height = top - origin.y;
    return out;
}

// Adds the same slant allowance to the width as paint_italic adds to its rectangle; the two must
// change together. Empty text gets none.
ImVec2 measure_italic(float size, std::string_view text) {
    const ImVec2 upright = measure_text(Family::proportional, size, text);
    return ImVec2(upright.x + (text.empty() ? 0.0f : kItalicSlant * size), upright.y);
}

ImRect paint_italic(ImDrawList *list, ImVec2 pos, float size, Rgba colour, std::string_view text) {
    // Marks where this text's vertices will begin, so the shear leaves everything drawn earlier in
    // the list alone.
    const int first = list ? list->VtxBuffer.Size : 0;
    ImRect rect = paint_text(list, pos, Family::proportional, size, colour, text);
    if (list) {
        // Shear the glyph quads about the baseline: the top leans right, the descenders left.
        const float baseline = pos.y + ascent_of(Family::proportional, size);
        for (int i = first; i < list->VtxBuffer.Size; ++i) {
            ImDrawVert &v = list->VtxBuffer[i];
            // A vertex 10 above the baseline moves right by 10 times the slant, one on the
            // baseline stays, and one 3 below moves left by 3 times the slant.
            v.pos.x += (baseline - v.pos.y) * kItalicSlant;
        }
    }
    rect.Max.x += text.empty() ? 0.0f : kItalicSlant * size;
    return rect;
}

// The angle comes from the clock alone, so no state is kept between frames. At 4 radians a second
// the three-quarter arc turns once in about 1.57 seconds, as long as frames keep being drawn.
void paint_spinner(ImDrawList *list, ImVec2 centre, float radius, Rgba colour) {
    const float start = static_cast<float>(ImGui::GetTime()) * 4.0f;
    list->PathClear();
    list->PathArcTo(centre, radius, start, start + kPi * 1.5f, 24);
    list->PathStroke(colour.packed(), 0, 2.0f);
}

std::string ellipsized(Family family, float size, std::string_view text, float width) {
    return cut_to_width(family, size, text, width);
}

// Opens the tooltip whenever it is called, so callers test for hover first.
void hover_text(const Palette &palette, std::string_view text, float wrap) {
    ImGui::BeginTooltip();
    text_item(Family::proportional, theme_state().styles().body.size, palette.text, text, wrap);
    ImGui::EndTooltip();
}

Response frameless_button(std::string_view id, Family family, float size, Rgba colour,
                          std::string_view text) {
    Response r;
    const ImVec2 extent = measure_text(family, size, text);
    const ImVec2 pos = ImGui::GetCursorScreenPos();
    // The id scopes the fixed "##b" label, so it must be unique within the window. Both ends are
    // passed because a string_view need not end in a null.
    ImGui::PushID(id.data(), id.data() + id.size());
    // The toolkit asserts on an invisible button of zero size, so empty text still gets 1 by 1.
    r.clicked = ImGui::InvisibleButton("##b", ImVec2(std::max(extent.x, 1.0f), std::max(extent.y, 1.0f)));
    r.hovered = ImGui::IsItemHovered();
    ImGui::PopID();
    r.rect = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    // Painted at the position saved earlier, since the button has moved the cursor.
    paint_text(ImGui::GetWindowDrawList(), pos, family, size, colour, text);
    return r;
}

Rect current_clip() {
    ImDrawList *list = ImGui::GetWindowDrawList();
    const ImVec2 lo = list->GetClipRectMin(), hi = list->GetClipRectMax();
    return Rect{lo.x, lo.y, hi.x, hi.y};
}

Rect to_rect(const ImRect &r) {
    return Rect{r.Min.x, r.Min.y, r.Max.x, r.Max.y};
}

// Index order is left, top, right, bottom, as in to_rect.
ImRect to_imrect(const Rect &r) {
    return ImRect(r[0], r[1], r[2], r[3]);
}

// The result is not clamped: for spans 0 to 10 and 20 to 30 the left is 20 and the right 10, so a
// right below the left means no overlap.
Rect intersect(Rect a, Rect b) {
    return Rect{std::max(a[0], b[0]), std::max(a[1], b[1]), std::min(a[2], b[2]), std::min(a[3], b[3])};
}

// Each side moves in, so a value of 5 takes 10 off the width and the height.
Rect shrunk(Rect r, float by) {
    return Rect{r[0] + by, r[1] + by, r[2] - by, r[3] - by};
}

void paint_card(ImDrawList *list, Rect rect, const Palette &palette) {
    // The fill goes first so that the border lies on top; both need the same radius for the
    // corners to match.
    list->AddRectFilled(ImVec2(rect[0], rect[1]), ImVec2(rect[2], rect[3]), palette.surface.packed(), 14.0f);
    list->AddRect(ImVec2(rect[0], rect[1]), ImVec2(rect[2], rect[3]), palette.border.packed(), 14.0f, 0,
                  1.0f);
}

ScrollArea::ScrollArea(App &app, const char *id, std::string_view scroll_name, ImVec2 pos, ImVec2 size)
    : app_(app), name_(scroll_name) {
    ImGui::SetCursorScreenPos(pos);
    // The scroll has to be set before BeginChild, because it applies to the next window begun. The
    // -1 leaves the horizontal position as it is.
    if (std::optional<float> offset = take_scroll_target(app.pending_scroll, app.last_regions, scroll_name))
        ImGui::SetNextWindowScroll(ImVec2(-1.0f, *offset));
    // BeginChild reads zero or negative sizes as relative to the space left, so at least 1 is
    // passed to keep a collapsed area small.
    ImGui::BeginChild(id, ImVec2(std::max(size.x, 1.0f), std::max(size.y, 1.0f)), false,
                      ImGuiWindowFlags_NoBackground);
}

ScrollArea::~ScrollArea() {
    // Read before EndChild, after which the current window is the parent again and the value would
    // be the parent's.
    const float offset = ImGui::GetScrollY();
    ImGui::EndChild();
    remember_scroll_offset(app_.regions, name_, offset);
}

// Pulls in the right edge by which items measure their free width. It must be destroyed while the
// window is still in use, and nested ones end in reverse order.
NarrowContent::NarrowContent(float by) : window_(ImGui::GetCurrentWindow()) {
    content_max_ = window_->ContentRegionRect.Max.x;
    work_max_ = window_->WorkRect.Max.x;
    window_->ContentRegionRect.Max.x -= by;
    window_->WorkRect.Max.x -= by;
}

NarrowContent::~NarrowContent() {
    // Restores the saved edges instead of adding the amount back, so no rounding error remains.
    window_->ContentRegionRect.Max.x = content_max_;
    window_->WorkRect.Max.x = work_max_;
}

} // namespace kolvane
