// What the figure tests share: counting parts of an SVG text, and solving a capability as the
// engine would before it draws.
#pragma once

#include <quvo/figures.hpp>
#include <quvo/model.hpp>
#include <sigproc/pack.hpp>

#include <svg_text_boxes.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sigproc::figure_tests {

inline std::size_t count(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t pos = text.find(part); pos != std::string_view::npos; pos = text.find(part, pos + 1))
        ++n;
    return n;
}

// The solved answer of a capability, as the engine would hand it to the figures.
inline quvo::Answer solve(const std::string &key, const quvo::NamedInputs &inputs) {
    quvo::FigureContext seed{pack_model(), key, {}, {}, std::nullopt, 0, 1, nullptr};
    std::optional<quvo::Answer> a = quvo::solve_other(seed, key, inputs);
    EXPECT_TRUE(a) << key;
    return a.value_or(quvo::Answer{});
}

// Every figure renders, carries no non-finite coordinate, keeps each text on its canvas and no two
// texts on each other.
inline void expect_trustworthy(const quvo::Figure &f) {
    SCOPED_TRACE(f.slug);
    EXPECT_EQ(f.svg.find("NaN"), std::string::npos);
    EXPECT_EQ(f.svg.find("inf\""), std::string::npos);
    EXPECT_EQ(quvo::testing::text_past_canvas(f.svg), "");
    EXPECT_EQ(quvo::testing::overlapping_texts(f.svg), "");
}

} // namespace sigproc::figure_tests
