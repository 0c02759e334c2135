// Formula layout: the dispatch by tag, text runs, rows with their operator spacing, fractions, roots
// and scripts. Every size is a fixed fraction of the current size s, in 32-bit floats.
#include "views/formula.hpp"
#include "views/formula_nodes.hpp"

#include <quvo/unicode.hpp>

#include <algorithm>
#include <cmath>

namespace kolvane {

using quvo::Json;

namespace formula_nodes {

// Accepts a value as a node only when it is a non-empty array headed by a string. The returned
// array still holds the tag at index 0, so arguments start at 1, and it points into `v`, which
// must outlive it.
const Json::Array *node_items(const Json &v) {
    if (!v.is_array() || v.as_array().empty() || !v.as_array()[0].is_string())
        return nullptr;
    return &v.as_array();
}

// Empty for anything that is not a node, so comparing the result with a non-empty tag also proves
// that node_items is non-null.
std::string_view node_tag(const Json &v) {
    const Json::Array *a = node_items(v);
    return a ? std::string_view((*a)[0].as_string()) : std::string_view();
}

// A missing or non-string argument reads as empty text. The view points into the node's own
// string.
std::string_view text_arg(const Json::Array &a, std::size_t i) {
    return i < a.size() && a[i].is_string() ? std::string_view(a[i].as_string()) : std::string_view();
}

const Json *arg(const Json::Array &a, std::size_t i) {
    return i < a.size() ? &a[i] : nullptr;
}

// `valid` is declared outside the branch because `text` may be re-pointed at it and is read until
// the loop ends. decode_at moves `pos` forward, so the loop has no step of its own.
std::u32string code_points(std::string_view text) {
    std::string valid;
    if (!quvo::unicode::is_valid_utf8(text)) {
        valid = quvo::unicode::replace_invalid_utf8(text);
        text = valid;
    }
    std::u32string out;
    for (std::size_t pos = 0; pos < text.size();)
        out.push_back(quvo::unicode::decode_at(text, pos));
    return out;
}

} // namespace formula_nodes

using namespace formula_nodes;

namespace {

constexpr std::u32string_view kTallChars = U"bdfhklt()[]{}|/∑∏∫√‖⌊⌋⌈⌉ℓ∂";
constexpr std::u32string_view kDeepChars = U"gjpqyβγζημξρφχψ()[]{}|/,;∫⌊⌋";
constexpr std::u32string_view kInfixOperators = U"+−·×÷±∓∩∪∖∧∨⊕⊗⊙∘∗∙⊔";
constexpr std::u32string_view kPrimes = U"′″‴";

bool is_tall(char32_t c) {
    return quvo::unicode::is_upper(c) || (c >= U'0' && c <= U'9') || kTallChars.find(c) != kTallChars.npos;
}

bool is_deep(char32_t c) {
    return kDeepChars.find(c) != kDeepChars.npos;
}

// Row classes after which, and tags before which, a word gets a thin space.
bool spaces_word(std::string_view cls) {
    // "close" is a row class that layout_row assigns, not a tag. "r" is absent, so two
    // neighbouring words, or a word and an opening bracket, get no thin space from here; "o" and
    // "t" are absent because their own branches add space.
    static constexpr std::string_view kClasses[] = {"close", "^_", "^", "_", "a", "d",
                                                    "f",     "g",  "i", "k", "n", "q"};
    return std::find(std::begin(kClasses), std::end(kClasses), cls) != std::end(kClasses);
}

// Two or more letters and nothing else: "sin" is a word, while "x", "2x" and "(" are not and take
// the ordinary path in layout_row.
bool is_word(std::string_view text) {
    std::u32string cps = code_points(text);
    return cps.size() >= 2 && std::all_of(cps.begin(), cps.end(), quvo::unicode::is_alphabetic);
}

FormulaLayout empty_box(float width = 0.0f) {
    FormulaLayout l;
    l.width = width;
    return l;
}

// Keeps the nesting count of the context while one node is laid out.
struct DepthGuard {
    // The context is const, but its depth is mutable. Counting down in the destructor keeps the
    // count balanced on every return path of layout_formula.
    const FormulaContext &ctx;
    explicit DepthGuard(const FormulaContext &c) : ctx(c) { ++ctx.depth; }
    ~DepthGuard() { --ctx.depth; }
};

FormulaLayout text_node(const FormulaContext &ctx, const Json::Array &a, std::string_view family, float size,
                        FormulaColour colour) {
    return layout_text_run(ctx.shaper, text_arg(a, 1), family, size, colour);
}

} // namespace

// Ascent and descent come from the characters, not from the shaped block's height, so texts of one
// kind line up whatever the font's metrics. At size 10, "x" gets 5.4 up and 0.2 down, "b" 7.4 up,
// and "g" 2.2 down.
FormulaLayout layout_text_run(TextShaper &shaper, std::string_view text, std::string_view family, float size,
                              FormulaColour colour) {
    std::shared_ptr<const TextBlock> block = shaper.shape(text, family, size, colour);
    // With no glyph there is no measured baseline, so a fixed 0.93 of the size stands in.
    const float baseline = block->first_baseline.value_or(0.93f * size);
    FormulaLayout l;
    l.width = block->width;
    bool tall = false;
    bool deep = false;
    for (char32_t c : code_points(text)) {
        tall = tall || is_tall(c);
        deep = deep || is_deep(c);
    }
    l.ascent = (tall ? 0.74f : 0.54f) * size;
    l.descent = (deep ? 0.22f : 0.02f) * size;
    // The box origin lies on the baseline, so the block's top goes at minus the baseline distance.
    // The block is moved away here, so its width and baseline must be read before this.
    l.runs.push_back(FormulaRun{FormulaRun::Text{std::move(block), FormulaPoint{0.0f, -baseline}}});
    return l;
}

// y grows downwards, so a negative dy raises the child: an ascent of 5 moved by -4 needs 9 above
// the row's baseline. The caller must set the width itself.
void extend_row(FormulaLayout &row, const FormulaLayout &child, float dx, float dy) {
    auto moved = [&](FormulaPoint p) { return FormulaPoint{p.x + dx, p.y + dy}; };
    for (const FormulaRun &run : child.runs) {
        // The child is const and may be used again, so each run is copied before it is moved; a
        // text run's copy shares its shaped block.
        FormulaRun copy = run;
        std::visit(
            [&](auto &shape) {
                using T = std::decay_t<decltype(shape)>;
                if constexpr (std::is_same_v<T, FormulaRun::Text>) {
                    shape.pos = moved(shape.pos);
                } else if constexpr (std::is_same_v<T, FormulaRun::Bar>) {
                    shape.p0 = moved(shape.p0);
                    shape.p1 = moved(shape.p1);
                } else if constexpr (std::is_same_v<T, FormulaRun::Stroke>) {
                    for (FormulaPoint &p : shape.points)
                        p = moved(p);
                } else {
                    // Reached by Dot and Ring, which both have a centre. Another shape added to
                    // the variant needs a branch of its own unless it has one too.
                    shape.centre = moved(shape.centre);
                }
            },
            copy.shape);
        row.runs.push_back(std::move(copy));
    }
    row.ascent = max_ignoring_nan(row.ascent, child.ascent - dy);
    row.descent = max_ignoring_nan(row.descent, child.descent + dy);
}

// Places the items left to right at `pen` and spaces each by its own tag, the class of the node
// before it and, for words and prose, the tag of the node after it. Items that are not nodes are
// skipped and leave `prev` as it was.
FormulaLayout layout_row(const FormulaContext &ctx, std::span<const Json> items, FormulaStyle style) {
    const float s = style.size;
    FormulaLayout row;
    float pen = 0.0f;
    std::string_view prev; // empty: no previous child
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Json::Array *a = node_items(items[i]);
        if (!a)
            continue;
        const std::string_view tag = (*a)[0].as_string();
        const std::string_view text = text_arg(*a, 1);
        std::string_view cls = tag;
        if (tag == "o") {
            // The wide default serves relations such as "=" and operators of several characters,
            // and applies even at the start of a row. Only the infix signs below can lose their
            // space.
            float sp = 0.28f * s;
            std::u32string cps = code_points(text);
            if (cps.size() == 1 && kInfixOperators.find(cps[0]) != kInfixOperators.npos) {
                // A sign with no operand before it is a prefix and sits tight: in "−x" or "(−x" it
                // gets no space, while in "a−x" at size 10 it gets 2.2 on each side.
                const bool prefix =
                    prev.empty() || prev == "open" || prev == "o" || prev == "p" || prev == "s";
                sp = prefix ? 0.0f : 0.22f * s;
            }
            // Tightens operators in scripts and other reduced parts. With a base size of 20, a
            // script at 14.2 is below 19.8, so an infix space of 3.12 becomes 1.87.
            if (s < 0.99f * style.base_size && !style.display)
                sp *= 0.6f;
            FormulaLayout op = layout_text_run(ctx.shaper, text, "math", s, ctx.colour);
            pen += sp;
            extend_row(row, op, pen, 0.0f);
            pen += op.width + sp;
        } else if (tag == "r" && is_word(text)) {
            if (spaces_word(prev))
                pen += 0.2f * s;
            FormulaLayout word = layout_text_run(ctx.shaper, text, "math", s, ctx.colour);
            extend_row(row, word, pen, 0.0f);
            pen += word.width;
            // Looks only at the next real node. The space must be added here because the branch
            // that places a fraction or letter adds none before itself.
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                if (!node_items(items[j]))
                    continue;
                if (spaces_word(node_tag(items[j])))
                    pen += 0.2f * s;
                break;
            }
        } else if (tag == "t") {
            // Words of prose between symbols ("y[n] for x[n]") are set off by a word space on each side.
            const FormulaLayout words = layout_formula(ctx, items[i], style);
            const float space = 0.28f * s;
            // No space at the start of a row or after an opening bracket; operators and explicit
            // spaces have already left their own gap.
            if (!prev.empty() && prev != "open" && prev != "o" && prev != "s")
                pen += space;
            extend_row(row, words, pen, 0.0f);
            pen += words.width;
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                const Json::Array *next = node_items(items[j]);
                if (!next)
                    continue;
                const std::string_view next_tag = node_tag(items[j]);
                const std::string_view next_text = text_arg(*next, 1);
                const bool closing = next_tag == "r" && (next_text == ")" || next_text == "]" || next_text == "}");
                // An operator brings its own space, "s" is one, and "p" and closing brackets stay
                // tight against the words. At the end of the row the loop finds no node and adds
                // nothing.
                if (next_tag != "o" && next_tag != "s" && next_tag != "p" && !closing)
                    pen += space;
                break;
            }
        } else if (tag == "p") {
            FormulaLayout p = layout_formula(ctx, items[i], style);
            extend_row(row, p, pen, 0.0f);
            // The space goes only after the mark and counts in the row's width even when the mark
            // comes last.
            pen += p.width + 0.17f * s;
        } else {
            // Brackets share the tag "r" with other text, so they get classes of their own for the
            // next item's spacing. Other delimiters, such as "|", stay "r", so a minus after one
            // is spaced as infix.
            if (tag == "r" && (text == "(" || text == "[" || text == "{"))
                cls = "open";
            else if (tag == "r" && (text == ")" || text == "]" || text == "}"))
                cls = "close";
            FormulaLayout child = layout_formula(ctx, items[i], style);
            extend_row(row, child, pen, 0.0f);
            pen += child.width;
        }
        prev = cls;
    }
    row.width = pen;
    return row;
}

FormulaLayout layout_fraction(const FormulaContext &ctx, const Json &numerator, const Json &denominator,
                              const Json *rule, FormulaStyle style) {
    const float s = style.size;
    // A display fraction keeps its parts at full size but lays them out as non-display, so nested
    // ones shrink, down to half the base size. From 20 the nested parts go 20, 14.2, 10.08, then
    // stay at 10.
    const float part = style.display ? s : max_ignoring_nan(0.71f * s, 0.5f * style.base_size);
    const FormulaStyle part_style{part, style.base_size, false};
    FormulaLayout num = layout_formula(ctx, numerator, part_style);
    FormulaLayout den = layout_formula(ctx, denominator, part_style);
    const float t = std::max(0.055f * s, 1.0f);
    const float g = style.display ? 0.16f * s : 0.1f * s;
    const float p = 0.12f * s;
    const float axis = 0.3f * s;
    const float w = 2.0f * p + std::max(num.width, den.width);
    FormulaLayout l;
    // The numerator's lowest point ends `g` above the bar and the denominator's top starts `g`
    // below it. In display style at size 20 the bar spans -6.55 to -5.45, so the numerator's
    // baseline is at -(9.75 + descent) and the denominator's at ascent - 2.25.
    extend_row(l, num, (w - num.width) / 2.0f, -(axis + t / 2.0f + g + num.descent));
    extend_row(l, den, (w - den.width) / 2.0f, t / 2.0f - axis + g + den.ascent);
    // An absent rule keeps the bar. Removing the bar leaves its thickness in the spacing, so the
    // parts do not move.
    const bool no_bar = rule && rule->as_i64() == std::optional<std::int64_t>(0);
    if (!no_bar)
        l.runs.push_back(
            FormulaRun{FormulaRun::Bar{{p / 2.0f, -axis - t / 2.0f}, {w - p / 2.0f, t / 2.0f - axis}}});
    l.width = w;
    return l;
}

FormulaLayout layout_root(const FormulaContext &ctx, const Json &radicand, const Json *index,
                          FormulaStyle style) {
    const float s = style.size;
    const float b = style.base_size;
    FormulaLayout body = layout_formula(ctx, radicand, style);
    const float w0 = 0.62f * s;
    const float top = body.ascent + 0.16f * s;
    const float bottom = body.descent + 0.04f * s;
    FormulaLayout l;
    float k = 0.0f;
    if (index) {
        // The index is reduced twice, like a script of a script, with half the base size as the
        // floor.
        const float size = max_ignoring_nan(0.71f * max_ignoring_nan(0.71f * s, 0.5f * b), 0.5f * b);
        FormulaLayout idx = layout_formula(ctx, *index, FormulaStyle{size, b, false});
        extend_row(l, idx, 0.0f, -(0.15f * top + idx.descent + 0.1f * s));
        // The index may overlap the first 35% of the sign, and only the excess pushes the sign
        // right. At size 20 the sign is 12.4 wide, so an index 10 wide gives k = 5.66 and one 4
        // wide gives 0.
        k = std::max(0.0f, idx.width - 0.35f * w0);
    }
    const float sw = std::max(0.06f * s, 1.0f);
    // One stroke draws the short tick, the fall to the bottom, the rise to the top and the line
    // over the radicand, which overhangs the body by 0.05 s at both ends.
    l.runs.push_back(FormulaRun{FormulaRun::Stroke{{{k, -0.3f * top},
                                                    {k + 0.18f * w0, -0.4f * top},
                                                    {k + 0.48f * w0, bottom},
                                                    {k + w0, -top},
                                                    {k + w0 + body.width + 0.1f * s, -top}},
                                                   sw}});
    extend_row(l, body, k + w0 + 0.05f * s, 0.0f);
    // The stroke is pushed directly, not through extend_row, so its reach has to be added to the
    // box by hand.
    l.ascent = max_ignoring_nan(l.ascent, top + sw);
    l.descent = max_ignoring_nan(l.descent, bottom);
    l.width = body.width + w0 + k + 0.16f * s;
    return l;
}

FormulaLayout layout_scripts(const FormulaContext &ctx, const Json &base, const Json *subscript,
                             const Json *superscript, FormulaStyle style) {
    const float s = style.size;
    const float b = style.base_size;
    // Scripts on a big operator become its lower and upper limits, so they are handed on before
    // the base is laid out.
    if (const Json::Array *a = node_items(base); a && node_tag(base) == "L")
        return layout_big_operator(ctx, text_arg(*a, 1), subscript, superscript, style);

    FormulaLayout base_box = layout_formula(ctx, base, style);
    // The flag means a lone italic letter, which gets a wider gap before a prime or superscript.
    // It is cleared at once because this box may itself be returned or copied into the result.
    bool f = base_box.single_letter;
    base_box.single_letter = false;

    // A prime written as the superscript (or as the first node of a superscript group) hugs the base.
    Json rest;
    if (superscript) {
        // `first` is the node tested for a prime: the superscript itself, or the first item of a
        // "g" group. An empty group leaves it null, and the superscript takes the normal path.
        const Json *first = superscript;
        const Json::Array *group = nullptr;
        if (node_tag(*superscript) == "g") {
            const Json *list = arg(*node_items(*superscript), 1);
            group = list && list->is_array() && !list->as_array().empty() ? &list->as_array() : nullptr;
            first = group ? &(*group)[0] : nullptr;
        }
        const Json::Array *fa = first ? node_items(*first) : nullptr;
        std::u32string p = fa && node_tag(*first) == "r" ? code_points(text_arg(*fa, 1)) : std::u32string();
        if (p.size() == 1 && kPrimes.find(p[0]) != kPrimes.npos) {
            FormulaLayout prime =
                layout_text_run(ctx.shaper, text_arg(*fa, 1), "math", 0.92f * s, ctx.colour);
            const float x = base_box.width + (f ? 0.17f * s : 0.04f * s);
            extend_row(base_box, prime, x, -0.06f * s);
            base_box.width = x + prime.width;
            // The prime now ends the base, so the letter's extra gap must not be applied again to
            // what remains of the superscript.
            f = false;
            superscript = nullptr;
            if (group && group->size() > 1) {
                // The remaining items are copied into `rest`, which lives outside this block
                // because `superscript` points at it until the scripts are laid out. A group of
                // "′" and "2" leaves "2" as the superscript beside the prime.
                rest = formula_group(std::vector<Json>(group->begin() + 1, group->end()));
                superscript = &rest;
            }
            if (!superscript && !subscript)
                return base_box;
        }
    }

    const float ss = max_ignoring_nan(0.71f * s, 0.5f * b);
    const FormulaStyle script_style{ss, b, false};
    std::optional<FormulaLayout> sup, sub;
    if (superscript)
        sup = layout_formula(ctx, *superscript, script_style);
    if (subscript)
        sub = layout_formula(ctx, *subscript, script_style);
    float u = 0.0f, v = 0.0f;
    // The largest of three shifts wins: a minimum, one that follows a tall base up, and one that
    // keeps the superscript's bottom at least 0.25 s above the baseline.
    if (sup)
        u = std::max({0.42f * s, base_box.ascent - 0.3f * s, 0.25f * s + sup->descent});
    // Mirrors the superscript's rule: a minimum, a deep base pushing the script down, and a top no
    // higher than 0.55 s above the baseline.
    if (sub)
        v = std::max({0.18f * s, base_box.descent + 0.06f * s, sub->ascent - 0.55f * s});
    if (sup && sub) {
        v = std::max(v, 0.25f * s);
        // Space between the superscript's bottom and the subscript's top; when short, only the
        // subscript moves. For "x" at size 20 with "g" above and "2" below, u = 8.4 and v = 5 give
        // a gap of -0.23, so v grows by 2.63 to leave 2.4.
        const float gap = (u - sup->descent) - (sub->ascent - v);
        if (gap < 0.12f * s)
            v += 0.12f * s - gap;
    }
    FormulaLayout l = base_box;
    float reach = 0.0f;
    if (sup) {
        const float off = f ? 0.06f * s : 0.02f * s;
        extend_row(l, *sup, base_box.width + off, -u);
        // Both scripts start beside the base, one above the other, so the box takes the wider
        // reach, not the sum.
        reach = std::max(reach, off + sup->width);
    }
    if (sub) {
        extend_row(l, *sub, base_box.width + 0.02f * s, v);
        reach = std::max(reach, 0.02f * s + sub->width);
    }
    l.width = base_box.width + reach + 0.04f * s;
    l.single_letter = false;
    return l;
}

// Dispatches on the tag, and the layout functions call back here for their children. A value that
// is not a node, a tag it does not know or a node with too few arguments gives an empty box, not
// an error.
FormulaLayout layout_formula(const FormulaContext &ctx, const Json &node, FormulaStyle style) {
    const Json::Array *a = node_items(node);
    // Tested before the guard counts this node, so kMaxFormulaDepth nested nodes are laid out and
    // the next level comes out empty.
    if (!a || ctx.depth >= kMaxFormulaDepth)
        return empty_box();
    DepthGuard guard(ctx);
    const std::string_view tag = (*a)[0].as_string();
    const float s = style.size;
    if (tag == "g") {
        const Json *list = arg(*a, 1);
        if (!list || !list->is_array())
            return empty_box();
        return layout_row(ctx, list->as_array(), style);
    }
    if (tag == "i") {
        FormulaLayout l = text_node(ctx, *a, "math-it", s, ctx.colour);
        // Set for "i" nodes alone and read by layout_scripts; a longer italic text does not count
        // as a letter.
        l.single_letter = code_points(text_arg(*a, 1)).size() == 1;
        return l;
    }
    if (tag == "k")
        return text_node(ctx, *a, "math-bf", s, ctx.colour);
    if (tag == "n" || tag == "o" || tag == "p" || tag == "r")
        return text_node(ctx, *a, "math", s, ctx.colour);
    if (tag == "t")
        return text_node(ctx, *a, "prose", 0.94f * s, ctx.text_colour);
    if (tag == "s") {
        const Json *em = arg(*a, 1);
        // The width is in ems of the current size: 0.5 at size 20 gives 10. A missing or
        // non-numeric argument gives no width.
        return empty_box(to_float(em ? em->as_double().value_or(0.0) : 0.0) * s);
    }
    if (tag == "f" && a->size() >= 3)
        return layout_fraction(ctx, (*a)[1], (*a)[2], arg(*a, 3), style);
    if (tag == "q" && a->size() >= 2)
        return layout_root(ctx, (*a)[1], arg(*a, 2), style);
    if (tag == "^" && a->size() >= 3)
        return layout_scripts(ctx, (*a)[1], nullptr, &(*a)[2], style);
    if (tag == "_" && a->size() >= 3)
        return layout_scripts(ctx, (*a)[1], &(*a)[2], nullptr, style);
    if (tag == "^_" && a->size() >= 4)
        return layout_scripts(ctx, (*a)[1], &(*a)[2], &(*a)[3], style);
    if (tag == "L") {
        // A JSON null counts as absent, so a node can give an upper limit without a lower one.
        auto limit = [&](std::size_t i) {
            const Json *v = arg(*a, i);
            return v && !v->is_null() ? v : nullptr;
        };
        return layout_big_operator(ctx, text_arg(*a, 1), limit(2), limit(3), style);
    }
    if (tag == "d" && a->size() >= 4) {
        // The body is laid out first because the delimiters are built from its finished box.
        FormulaLayout body = layout_formula(ctx, (*a)[3], style);
        return layout_delimited(ctx, text_arg(*a, 1), text_arg(*a, 2), body, s);
    }
    if (tag == "a" && a->size() >= 3)
        return layout_accent(ctx, text_arg(*a, 1), (*a)[2], style);
    if (tag == "m" && a->size() >= 2) {
        // text_arg would turn a missing alignment into empty text, so the default "c" is chosen
        // here.
        const std::string_view align = a->size() >= 5 && (*a)[4].is_string() ? text_arg(*a, 4) : "c";
        return layout_matrix(ctx, (*a)[1], text_arg(*a, 2), text_arg(*a, 3), s, style.base_size, align);
    }
    return empty_box();
}

} // namespace kolvane
