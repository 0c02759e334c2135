// Helpers for reading laid-out formulas in tests.
#pragma once

#include "views/formula.hpp"

#include "fake_shaper.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace kolvane::testing {

// Turns a formula written as JSON text into a layout that a test can take apart. LayoutFixture
// parses the tree, checks it with validate_formula and lays it out through a shaper and context
// that stay alive between calls, so the record of shaper calls grows with each layout. The readers
// then walk the runs of the result in order and either copy out one kind of shape or print the
// whole layout as text. Problems are reported as non-fatal test failures, after which a helper
// still returns a value and the test goes on.
inline quvo::Json J(std::string_view text) {
    auto parsed = quvo::json_parse(text);
    EXPECT_TRUE(parsed) << text;
    return parsed ? *parsed : quvo::Json();
}

// Holds copies, so it can be read from a temporary layout and kept after that layout is gone.
struct PlacedText {
    std::string text;
    float x;
    float y; // top of the block
    float size;
};

// Keeps the order of the runs and skips the other shapes. Positions count from the left end of the
// baseline with y growing downwards, so text on the baseline has a negative y.
inline std::vector<PlacedText> texts(const FormulaLayout &l) {
    std::vector<PlacedText> out;
    for (const FormulaRun &run : l.runs)
        if (auto *t = std::get_if<FormulaRun::Text>(&run.shape))
            out.push_back({t->block->text, t->pos.x, t->pos.y, t->block->size});
    return out;
}

// The placed text with this content; fails the test when absent.
inline PlacedText text_of(const FormulaLayout &l, std::string_view text) {
    // The first match wins, so a tree that repeats a string can only be asked about its earliest
    // run.
    for (const PlacedText &t : texts(l))
        if (t.text == text)
            return t;
    // The failure is not fatal: the caller receives zeros and its own comparisons may fail as
    // well.
    ADD_FAILURE() << "no text run " << text;
    return {};
}

// T has to be one of the alternatives of run.shape, or std::get_if does not compile.
template <typename T> std::vector<T> shapes(const FormulaLayout &l) {
    std::vector<T> out;
    for (const FormulaRun &run : l.runs)
        if (auto *s = std::get_if<T>(&run.shape))
            out.push_back(*s);
    return out;
}

// Every run and the box, rounded, so that two layouts can be compared as texts.
inline std::string describe(const FormulaLayout &l) {
    // Three decimals hide the small float differences between two ways of summing the same
    // position. Run order counts in the comparison, but the family and colour of a text are not
    // printed.
    std::string out =
        fmt::format("box {:.3f} {:.3f} {:.3f} {}\n", l.width, l.ascent, l.descent, l.single_letter);
    for (const FormulaRun &run : l.runs) {
        if (auto *t = std::get_if<FormulaRun::Text>(&run.shape)) {
            out += fmt::format("text '{}' {:.3f} at {:.3f} {:.3f}\n", t->block->text, t->block->size,
                               t->pos.x, t->pos.y);
        } else if (auto *b = std::get_if<FormulaRun::Bar>(&run.shape)) {
            out += fmt::format("bar {:.3f} {:.3f} {:.3f} {:.3f}\n", b->p0.x, b->p0.y, b->p1.x, b->p1.y);
        } else if (auto *s = std::get_if<FormulaRun::Stroke>(&run.shape)) {
            out += fmt::format("stroke {:.3f}", s->width);
            for (FormulaPoint p : s->points)
                out += fmt::format(" ({:.3f} {:.3f})", p.x, p.y);
            out += "\n";
        } else if (auto *d = std::get_if<FormulaRun::Dot>(&run.shape)) {
            out += fmt::format("dot {:.3f} {:.3f} r {:.3f}\n", d->centre.x, d->centre.y, d->radius);
        } else if (auto *r = std::get_if<FormulaRun::Ring>(&run.shape)) {
            out += fmt::format("ring {:.3f} {:.3f} r {:.3f} w {:.3f}\n", r->centre.x, r->centre.y, r->radius,
                               r->width);
        }
    }
    return out;
}

// Lays formulas out over the exact-geometry shaper, checking each tree first.
struct LayoutFixture {
    // Declared before ctx because members are initialised in declaration order and ctx is built
    // from it.
    FakeShaper shaper;
    FormulaContext ctx;
    float size;
    LayoutFixture(FormulaColour ink, FormulaColour prose, float size) : ctx{shaper, ink, prose}, size(size) {}
    // The style is the current size, the base size that bounds reductions, and the display flag.
    FormulaLayout lay(std::string_view tree) { return lay(tree, {size, size, true}); }
    FormulaLayout lay(std::string_view tree, FormulaStyle style) {
        quvo::Json node = J(tree);
        // EXPECT rather than ASSERT, since a fatal assertion needs a function returning void. A
        // rejected tree is therefore still laid out after the failure.
        EXPECT_EQ(validate_formula(node), std::nullopt) << tree;
        return layout_formula(ctx, node, style);
    }
};

} // namespace kolvane::testing
