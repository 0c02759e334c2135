// A text shaper with exact geometry for layout tests: every code point advances half the size, the
// block is one size high and its baseline lies 0.8 of the size below its top.
#pragma once

#include "views/formula.hpp"

#include <quvo/unicode.hpp>

#include <memory>
#include <string>
#include <vector>

namespace kolvane::testing {

inline constexpr float kFakeAdvance = 0.5f;
inline constexpr float kFakeBaseline = 0.8f;

class FakeShaper : public TextShaper {
public:
    struct Call {
        std::string text;
        std::string family;
        float size;
        FormulaColour colour;
    };
    std::vector<Call> calls;

    std::shared_ptr<const TextBlock> shape(std::string_view text, std::string_view family, float size,
                                           FormulaColour colour) override {
        calls.push_back({std::string(text), std::string(family), size, colour});
        auto block = std::make_shared<TextBlock>();
        block->text = std::string(text);
        block->size = size;
        block->colour = colour;
        block->width = kFakeAdvance * size * static_cast<float>(quvo::unicode::code_point_count(text));
        block->height = size;
        if (!text.empty())
            block->first_baseline = kFakeBaseline * size;
        return block;
    }
};

// Width of a text in the fake shaper.
inline float fake_width(std::string_view text, float size) {
    return kFakeAdvance * size * static_cast<float>(quvo::unicode::code_point_count(text));
}

} // namespace kolvane::testing
