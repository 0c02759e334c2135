// Figure layout arithmetic, kept apart from drawing so that every rule can be checked alone.
#include "views/figure_layout.hpp"

#include <quvo/num_read.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kolvane {

namespace {

// The smaller of two fits, the first when the second is not a number.
double smaller_fit(double first, double second) {
    // A NaN in `first` still comes through; callers stop it with at_least or a comparison that NaN
    // fails.
    return std::isnan(second) ? first : std::min(first, second);
}

double at_least(double value, double floor) {
    return value >= floor ? value : floor;
} // NaN too

} // namespace

// Tries each column count from 1 to `n` and keeps the one with the widest cell, taking the first
// figure's proportions for the whole grid. Five figures in two columns need (5 + 1) / 2 = 3 rows.
ColumnChoice choose_columns(std::size_t n, float first_width, float first_height, float w, float h) {
    ColumnChoice best;
    const double aspect = static_cast<double>(first_height) / static_cast<double>(first_width);
    for (std::size_t c = 1; c <= n; ++c) {
        const std::size_t rows = (n + c - 1) / c;
        const double dc = static_cast<double>(c), dr = static_cast<double>(rows);
        const double by_width = (static_cast<double>(w) - static_cast<double>(kFigureGap) * (dc - 1.0)) / dc;
        const double by_height =
            ((static_cast<double>(h) - static_cast<double>(kFigureGap) * (dr - 1.0)) / dr - 24.0) / aspect;
        const double cell = smaller_fit(by_width, by_height);
        // Strictly greater, so on a tie the smaller number of columns stays. NaN fails the test
        // too, and if no count passes, `best` keeps its defaults.
        if (cell > static_cast<double>(best.best_cell)) {
            best.columns = c;
            best.best_cell = static_cast<float>(cell);
        }
    }
    return best;
}

FigureLayout choose_figure_layout(std::size_t n, float first_width, float first_height, float w, float h) {
    if (n <= 1)
        return FigureLayout{false, 1};
    ColumnChoice choice = choose_columns(n, first_width, first_height, w, h);
    // A grid whose best cell is below kSmallestGridCell is given up for tabs with one figure at a
    // time.
    if (!(choice.best_cell >= kSmallestGridCell))
        return FigureLayout{true, 1};
    return FigureLayout{false, choice.columns};
}

float figures_content_height(const FigureLayout &layout, std::size_t n, float aspect, float w, float h,
                             float tabs_height) {
    // Without figures or a usable aspect no height can be worked out, so the height on hand is
    // kept.
    if (n == 0 || !(aspect > 0.0f) || !std::isfinite(aspect))
        return h;
    const std::size_t columns = layout.tabs ? 1 : std::max<std::size_t>(layout.columns, 1);
    const float cell_w = (w - kFigureGap * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    // The width a figure should at least get, but never more than its column offers.
    const float target = std::min(kMinFigureWidth, cell_w);
    float need = 0.0f;
    if (layout.tabs) {
        need = tabs_height + 10.0f + aspect * target;
    } else {
        const auto rows = static_cast<float>((n + columns - 1) / columns);
        // The 24 points per row are the same as in choose_columns; the two must agree for the
        // chosen grid to fit the height.
        need = rows * (aspect * target + 24.0f) + kFigureGap * (rows - 1.0f);
    }
    // The content grows past `h` but doesn't shrink below it. In tabs, aspect 0.75, a target of
    // 300 and tabs 30 high need 30 + 10 + 225 = 265, so an `h` of 200 becomes 265 and one of 400
    // stays.
    return std::max(h, need);
}

// Cells fill row by row: with three columns, index 4 falls in column 1 of row 1, counted from 0.
// Zero columns or figures are treated as one, which avoids dividing by zero.
CellBox grid_cell(std::size_t i, std::size_t columns, std::size_t n, float x, float y, float w, float h) {
    columns = std::max<std::size_t>(columns, 1);
    const std::size_t rows = std::max<std::size_t>((n + columns - 1) / columns, 1);
    const float cw = (w - kFigureGap * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    const float ch = (h - kFigureGap * static_cast<float>(rows - 1)) / static_cast<float>(rows);
    const float left = x + static_cast<float>(i % columns) * (cw + kFigureGap);
    const float top = y + static_cast<float>(i / columns) * (ch + kFigureGap);
    return CellBox{left, top, left + cw, top + ch};
}

std::string tab_title(std::string_view title) {
    // Characters are counted as UTF-8 sequences: every byte that is not a continuation byte starts one.
    std::size_t chars = 0, cut = title.size();
    for (std::size_t i = 0; i < title.size(); ++i) {
        if ((static_cast<unsigned char>(title[i]) & 0xC0) == 0x80)
            continue;
        // Remembers the byte where the 33rd character begins, so a cut never splits a UTF-8
        // sequence.
        if (chars == 32)
            cut = i;
        ++chars;
    }
    // Titles of 33 or 34 characters stay whole; one of 35 becomes 32 characters and "…".
    if (chars <= 34)
        return std::string(title);
    return std::string(title.substr(0, cut)) + "…";
}

namespace {

bool continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Characters (UTF-8 sequences) the two texts share from their start; a sequence that only starts alike
// differs.
std::size_t common_chars(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    // Steps back to the start of a half-matched sequence: "é" and "è" share their first byte in
    // UTF-8, yet count as no common character.
    while (i > 0 && i < a.size() && continuation(a[i]))
        --i;
    return static_cast<std::size_t>(std::count_if(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(i),
                                                  [](char c) { return !continuation(c); }));
}

// The byte where the word holding character `chars` starts (0 for the first word).
std::size_t word_start(std::string_view text, std::size_t chars) {
    // `chars` counts characters but the result is a byte offset. Past the end, the search starts
    // from the end and finds the last word.
    std::size_t seen = 0, at = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (continuation(text[i]))
            continue;
        if (seen == chars) {
            at = i;
            break;
        }
        ++seen;
    }
    // For "Gain of H1" and 9 characters, it steps back from the "1" to byte 8, where "H1" starts.
    while (at > 0 && text[at - 1] != ' ')
        --at;
    return at;
}

} // namespace

std::vector<std::string> tab_titles(const std::vector<std::string> &titles) {
    const std::size_t n = titles.size();
    std::vector<std::string> cut;
    for (const std::string &title : titles)
        cut.push_back(tab_title(title));
    std::vector<std::string> out = cut;
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t shared = 0;
        bool alike = false;
        for (std::size_t j = 0; j < n; ++j)
            if (j != i && cut[j] == cut[i]) {
                alike = true;
                shared = std::max(shared, common_chars(titles[i], titles[j]));
            }
        if (!alike)
            continue;
        const std::size_t start = word_start(titles[i], shared);
        // Start 0 means the titles part within the first word, so dropping the beginning gains
        // nothing and the plain cut stays.
        if (start > 0 && start < titles[i].size())
            out[i] = "…" + tab_title(std::string_view(titles[i]).substr(start));
    }
    // Titles that are the same whole are numbered.
    std::vector<std::string> numbered = out;
    for (std::size_t i = 0; i < n; ++i) {
        // Counts are taken in `out`, which this loop doesn't change, so three equal names become
        // (1), (2) and (3) in order.
        if (std::count(out.begin(), out.end(), out[i]) < 2)
            continue;
        const auto k = std::count(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(i), out[i]) + 1;
        numbered[i] = out[i] + " (" + std::to_string(k) + ")";
    }
    return numbered;
}

namespace {

// A figure drawn as one input varies: what it shows, and the input as the caption names it.
struct Sweep {
    std::string output, input;
};

std::size_t char_count(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !continuation(c); }));
}

// Text without its parenthetical parts ("Gain (dB) of H" reads "Gain of H").
std::string without_brackets(std::string_view text) {
    std::string out;
    int depth = 0;
    for (char c : text) {
        // An opening bracket that is never closed drops the rest of the text; a closing one
        // without an opening is kept.
        if (c == '(')
            ++depth;
        else if (c == ')' && depth > 0)
            --depth;
        else if (depth == 0)
            out += c;
    }
    std::string squeezed;
    // Removing a bracketed part leaves two blanks in a row; they are merged here, and blanks at
    // the start dropped.
    for (char c : out)
        if (!(c == ' ' && (squeezed.empty() || squeezed.back() == ' ')))
            squeezed += c;
    while (!squeezed.empty() && squeezed.back() == ' ')
        squeezed.pop_back();
    return squeezed;
}

std::optional<Sweep> sweep_of(std::string_view title, std::string_view caption) {
    constexpr std::string_view varies = " varies", as = " as ", runs = " runs from ";
    if (!title.ends_with(varies))
        return std::nullopt;
    // The last " as " is used, since the output's own words may contain one. "Gain (dB) of H as
    // frequency varies" gives output "Gain of H" and input "frequency".
    const std::size_t as_at = title.rfind(as);
    if (as_at == std::string_view::npos || as_at == 0)
        return std::nullopt;
    Sweep sweep;
    sweep.output = without_brackets(title.substr(0, as_at));
    sweep.input = title.substr(as_at + as.size(), title.size() - varies.size() - as_at - as.size());
    // The caption names the input by its symbol: "… as x[4] runs from 0 to 1 …".
    if (const std::size_t runs_at = caption.find(runs); runs_at != std::string_view::npos) {
        const std::size_t caption_as = caption.substr(0, runs_at).rfind(as);
        if (caption_as != std::string_view::npos) {
            const std::string_view symbol =
                caption.substr(caption_as + as.size(), runs_at - caption_as - as.size());
            // An empty symbol or one of more than 24 characters is ignored, and the input named in
            // the title stays.
            if (!symbol.empty() && char_count(symbol) <= 24)
                sweep.input = std::string(symbol);
        }
    }
    return sweep;
}

// "{output} as {input} varies" within a tab's 34 characters, the output's words cut first.
std::string output_and_input(const Sweep &sweep) {
    const std::string tail = " as " + sweep.input + " varies";
    std::string output = sweep.output;
    if (char_count(output) + char_count(tail) <= 34)
        return output + tail;
    // One character is kept for the "…". For input "x" the tail has 12 characters, leaving 21:
    // "Voltage across the load resistor" becomes "Voltage across the… as x varies". The comparison
    // comes first because the subtraction is unsigned and would wrap on a long tail.
    const std::size_t room = 34 > char_count(tail) + 1 ? 34 - char_count(tail) - 1 : 0;
    std::string cut;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find(' ', start);
        if (end == std::string::npos)
            end = output.size();
        const std::string word = output.substr(start, end - start);
        if (char_count(cut) + (cut.empty() ? 0 : 1) + char_count(word) > room)
            break;
        cut += (cut.empty() ? "" : " ") + word;
        start = end + 1;
    }
    if (cut.empty())
        return sweep.output; // no word fits: the whole output, cut as a tab is
    return cut + "\u2026" + tail;
}

} // namespace

std::vector<std::string> figure_tab_names(const std::vector<std::string> &titles,
                                          const std::vector<std::string> &captions) {
    const std::size_t n = titles.size();
    std::vector<std::optional<Sweep>> sweeps(n);
    std::vector<std::string> names(n);
    for (std::size_t i = 0; i < n; ++i) {
        // A caption list shorter than the titles is allowed; missing captions count as empty, and
        // the input then comes from the title.
        sweeps[i] =
            sweep_of(titles[i], i < captions.size() ? std::string_view(captions[i]) : std::string_view());
        names[i] = sweeps[i] ? sweeps[i]->input + " varies" : titles[i];
    }
    std::vector<std::string> named = names;
    // Only short names that collide get the output added: "Gain as x varies" and "Phase as x
    // varies" would both be "x varies", so both are spelled out. Counting in `names`, not in the
    // changing `named`, treats each of them alike.
    for (std::size_t i = 0; i < n; ++i)
        if (sweeps[i] && std::count(names.begin(), names.end(), names[i]) > 1)
            named[i] = output_and_input(*sweeps[i]);
    // Still needed after naming: it cuts long names and tells apart those that remain equal.
    return tab_titles(named);
}

float cell_scale(float cell_width, float available_height, float figure_width, float figure_height) {
    const double s = smaller_fit(static_cast<double>(cell_width) / static_cast<double>(figure_width),
                                 static_cast<double>(available_height) / static_cast<double>(figure_height));
    // The floor keeps a cell without room, or a NaN ratio, from giving a zero or negative scale.
    return static_cast<float>(at_least(s, 0.05));
}

// On a screen of 1280 by 800 the room is 1100.8 by 550, so a figure of 640 by 480 gets min(1.72,
// 1.146) = 1.146. On very low screens room_h turns negative and the floor of 0.2 takes over.
float enlarged_scale(float screen_width, float screen_height, float figure_width, float figure_height) {
    const double room_w = 0.86 * static_cast<double>(screen_width);
    const double room_h = 0.8 * static_cast<double>(screen_height) - 90.0;
    const double s =
        smaller_fit(room_w / static_cast<double>(figure_width), room_h / static_cast<double>(figure_height));
    return static_cast<float>(at_least(s, 0.2));
}

EnlargedFit enlarged_fit(float screen_width, float screen_height, float room_w, float room_h,
                         float figure_width, float figure_height, float stacked_h, float column_w) {
    const double fw = figure_width, fh = figure_height;
    // Stacked, the picture is held both by the general scale and by the height that header and
    // caption leave, of which at least 40 points are assumed.
    const double stacked =
        std::min<double>(enlarged_scale(screen_width, screen_height, figure_width, figure_height),
                         std::max(static_cast<double>(room_h - stacked_h), 40.0) / fh);
    const double beside = smaller_fit((static_cast<double>(room_w) - column_w - kBesideGap) / fw,
                                      static_cast<double>(room_h) / fh);
    // The side column is used only when stacking makes the picture small and the column really
    // makes it larger. With room_h 744 and a figure 1600 high, the height allows 744 / 1600 =
    // 0.465 beside.
    if (stacked < kBesideBelowScale && beside > stacked)
        return {static_cast<float>(beside), true};
    return {static_cast<float>(at_least(stacked, 0.05)), false};
}

std::size_t telling_start(const std::vector<std::string> &titles, std::size_t i) {
    if (i >= titles.size())
        return 0;
    std::size_t shared = 0;
    // The longest shared start with any other title counts, so the part returned differs from the
    // closest neighbour too. "Gain of H1" next to "Gain of H2" shares 9 characters and gives byte
    // 8.
    for (std::size_t j = 0; j < titles.size(); ++j)
        if (j != i)
            shared = std::max(shared, common_chars(titles[i], titles[j]));
    // A title the same as another, or the start of one, has nothing that tells it apart.
    if (shared == 0 || shared >= char_count(titles[i]))
        return 0;
    return word_start(titles[i], shared);
}

std::uint32_t figure_pixel_width(float width_points, float pixels_per_point) {
    const double pixels =
        at_least(static_cast<double>(width_points) * static_cast<double>(pixels_per_point), 64.0);
    // Rounds up to steps of 48, so that small resizes ask for the same width: 300 points at 1.5
    // are 450 pixels and give 480. The minimum of 64 becomes 96.
    const double steps = std::ceil(pixels / 48.0) * 48.0;
    // Saturating comes before the cap, since converting a double too large for the integer type is
    // undefined in C++.
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(quvo::saturating_u64(steps), 4096));
}

std::string thousands(std::uint64_t n) {
    std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when a multiple of three digits remains: 1234567 gets them
        // with 6 and 3 left, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

} // namespace kolvane
