/*
 * Works out the geometry of a page as plain arithmetic, drawing nothing and keeping no state.
 * central_layout splits an area into cards from an answer height, such as answer_estimate gives,
 * and from the proportions of the first figure, asking page_best_cell how large the pictures can
 * get. figures_take_answer_room and inputs_take_answer_room then change a finished narrow layout
 * in place, so they come after it. The column count and the shortened example text at the end
 * stand apart from this.
 */
#include "views/page_layout.hpp"

#include <quvo/num_read.hpp>
#include <quvo/unicode.hpp>

#include <algorithm>
#include <cmath>

namespace kolvane {

std::string_view page_layout_name(PageLayout layout) {
    switch (layout) {
    case PageLayout::Narrow:
        return "narrow";
    case PageLayout::Wide:
        return "wide";
    case PageLayout::WideTabs:
        return "wide, figures and explanation as tabs";
    }
    return "narrow";
}

float answer_estimate(const std::optional<ComputeResult> &result, std::string_view method) {
    if (!result) {
        return 150.0f;
    }
    if (!result->solved) {
        // Rounds up to lines of 70 bytes: a message of 150 bytes takes 3 lines and gives 170
        // points, an empty one gives 110.
        const std::size_t lines = (result->message.size() + 69) / 70;
        return 110.0f + 20.0f * static_cast<float>(lines);
    }
    const std::size_t k = result->rows.size();
    float base = 142.0f;
    if (k > 0 && quvo::unicode::code_point_count(result->rows.front().value_text) > 40) {
        base = 156.0f;
    }
    // The base already covers the first row and each further row adds 30. Three short rows with a
    // method give 60 + 142 + 26 = 228.
    float e = (k > 1 ? static_cast<float>(k - 1) * 30.0f : 0.0f) + base;
    if (!method.empty()) {
        e += 26.0f;
    }
    return e;
}

// Tries each column count and keeps the widest picture that fits both ways; a is height over
// width. For n = 2, a = 0.5, w = 636 and f = 400, one column is held to 276 by the height and two
// to 294 by the width, so two win. On a tie the fewer columns stay.
PageCell page_best_cell(std::size_t n, float a, float w, float f) {
    PageCell out;
    for (std::size_t c = 1; c <= n; ++c) {
        const std::size_t r = (n + c - 1) / c;
        const float cf = static_cast<float>(c);
        const float rf = static_cast<float>(r);
        const float by_width = (w - 36.0f - 12.0f * (cf - 1.0f)) / cf;
        const float by_height = ((f - 64.0f - 12.0f * (rf - 1.0f)) / rf - 24.0f) / a;
        const float cell = std::isnan(by_height) ? by_width : std::min(by_width, by_height);
        if (cell > out.best) {
            out.best = cell;
            out.columns = c;
        }
    }
    return out;
}

bool figures_take_answer_room(CentralLayout &layout) {
    if (layout.layout != PageLayout::Narrow || !(layout.content.y1 - layout.content.y0 < kNarrowFigureRoom))
        return false;
    const float top = layout.answer.y0;
    // The answer shrinks to no height and the tabs and content move up to its top; the content's
    // bottom stays, so it gains the room.
    layout.answer = {layout.answer.x0, top, layout.answer.x1, top};
    layout.tabs = {layout.tabs.x0, top, layout.tabs.x1, top + 34.0f};
    layout.content = {layout.content.x0, top + 42.0f, layout.content.x1, layout.content.y1};
    return true;
}

bool inputs_take_answer_room(CentralLayout &layout, float need) {
    const float short_by = need - (layout.content.y1 - layout.content.y0);
    const float answer_h = layout.answer.y1 - layout.answer.y0;
    const float give = std::min(short_by, answer_h - kSmallestAnswer);
    // A give of zero or less means that the content has enough room or the answer is already at
    // its smallest, and nothing moves.
    if (layout.layout != PageLayout::Narrow || !(give > 0.0f))
        return false;
    layout.answer.y1 -= give;
    layout.tabs.y0 -= give;
    layout.tabs.y1 -= give;
    layout.content.y0 -= give;
    return true;
}

CentralLayout central_layout(PageRect area, float estimate, std::size_t figures, float first_width,
                             float first_height) {
    CentralLayout out;
    const float top = area.y0;
    const float h_all = area.y1 - top;
    const float w_all = area.x1 - area.x0;
    if (!(w_all >= kWideLayoutWidth)) {
        out.layout = PageLayout::Narrow;
        // The inner max keeps the upper bound of clamp from falling below the lower, which would
        // be undefined. With a height of 600 and an estimate of 300 the answer gets 0.38 * 600 =
        // 228; at 300 the last bound brings it down to 110.
        const float h = std::min(std::clamp(estimate, 130.0f, std::max(0.38f * h_all, 130.0f)),
                                 std::max(h_all - 252.0f, 110.0f));
        out.answer = {area.x0, top, area.x1, top + h};
        out.tabs = {area.x0, top + h + 10.0f, area.x1, top + h + 44.0f};
        out.content = {area.x0, top + h + 52.0f, area.x1, area.y1};
        return out;
    }
    const float left_w = std::clamp(0.42f * w_all, 360.0f, 600.0f);
    const float h = std::clamp(estimate, 140.0f, std::max(0.5f * h_all, 140.0f));
    out.answer = {area.x0, top, area.x0 + left_w, top + h};
    out.inputs = {area.x0, top + h + 14.0f, area.x0 + left_w, area.y1};
    const float x0 = area.x0 + left_w + 14.0f;
    const float w2 = area.x1 - x0;
    out.layout = PageLayout::Wide;
    float f = 0.0f;
    if (figures == 0) {
        f = std::min(0.3f * h_all, 120.0f);
    } else {
        const float a = first_height / first_width;
        // The figures get 64 % of the height, but 184 points are kept back below them: a height of
        // 700 gives 448, one of 300 only 116.
        const float fa = std::min(std::max(0.64f * h_all, 220.0f), std::max(h_all - 184.0f, 0.0f));
        // On a page that is not tall, pictures under 250 points wide send figures and explanation
        // into tabs that share the full height.
        if (h_all < kTallPageHeight && page_best_cell(figures, a, w2, fa).best < 250.0f) {
            out.layout = PageLayout::WideTabs;
            out.tabs = {x0, top, x0 + w2, top + 32.0f};
            out.content = {x0, top + 40.0f, area.x1, area.y1};
            return out;
        }
        f = h_all >= kTallPageHeight ? std::max(0.64f * h_all, 220.0f) : fa;
        const PageCell cell = page_best_cell(figures, a, w2, f);
        if (figures == 1 || cell.best >= 250.0f) {
            const float rows = static_cast<float>((figures + cell.columns - 1) / cell.columns);
            // The height the pictures really use, so the details card can take the rest. One row
            // of 294-point pictures with a = 0.5 needs 147 + 24 + 64 + 6 = 241.
            const float fit = (a * cell.best + 24.0f) * rows + 12.0f * (rows - 1.0f) + 64.0f + 6.0f;
            // A picture without a usable size gives no fit; the card keeps its height then.
            if (!std::isnan(fit)) {
                f = std::min(f, fit);
            }
        }
    }
    out.figures = {x0, top, x0 + w2, top + f};
    out.details = {x0, top + f + 14.0f, area.x1, area.y1};
    return out;
}

std::size_t model_column_count(float available_width) {
    const double w = static_cast<double>(available_width) - 6.0;
    // A width of 686 is the first to give two columns and 1026 the first to give three.
    const std::int64_t c = quvo::saturating_i64(std::floor(w / 340.0));
    return static_cast<std::size_t>(std::clamp<std::int64_t>(c, 1, 3));
}

std::string cut_example(std::string_view example, float w) {
    std::int64_t n = std::max<std::int64_t>(quvo::saturating_i64(static_cast<double>(w) / 7.4), 0);
    n = std::max<std::int64_t>(n - 18, 0);
    // Estimates the characters that fit at 7.4 points each, less 18, but allows at least 20. A
    // width of 400 gives 54 - 18 = 36, one of 200 gives 20.
    const std::size_t limit = n >= 21 ? static_cast<std::size_t>(n) : 20;
    if (quvo::unicode::code_point_count(example) <= limit) {
        return std::string(example);
    }
    // The limit counts code points, so it is turned into a byte offset to avoid cutting through a
    // character.
    std::string head(example.substr(0, quvo::unicode::byte_offset(example, limit)));
    // Drop trailing white space a code point at a time, from the last one back.
    while (!head.empty()) {
        std::size_t start = head.size() - 1;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so this steps back to the byte
        // that begins it.
        while (start > 0 && (static_cast<unsigned char>(head[start]) & 0xC0) == 0x80) {
            --start;
        }
        std::size_t pos = start;
        const char32_t c = quvo::unicode::decode_at(head, pos);
        if (!quvo::unicode::is_white_space(c)) {
            break;
        }
        head.resize(start);
    }
    head += "…";
    return head;
}

} // namespace kolvane
