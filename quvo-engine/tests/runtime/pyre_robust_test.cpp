// Arbitrary patterns, templates and texts never crash or hang the re module: each call gives a value or
// an error.
#include <quvo/runtime.hpp>
#include "runtime/pyre.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace quvo {
namespace {

// max_len bounds the number of picks, not of bytes: a pick that lands on a multi-byte character
// appends all of its bytes. The alphabet must not be empty, or size() - 1 wraps round to a huge
// index.
std::string random_text(std::mt19937 &rng, std::string_view alphabet, std::size_t max_len) {
    std::uniform_int_distribution<std::size_t> len(0, max_len);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string out;
    for (std::size_t n = len(rng); n > 0; --n) {
        std::size_t i = pick(rng);
        // Multi-byte characters are kept whole so every text is valid UTF-8.
        if (static_cast<unsigned char>(alphabet[i]) >= 0x80) {
            // A pick may land inside a character, so step back to its lead byte. Either byte of é
            // gives the whole é.
            while (i > 0 && (static_cast<unsigned char>(alphabet[i]) & 0xC0) == 0x80)
                --i;
            std::size_t j = i + 1;
            while (j < alphabet.size() && (static_cast<unsigned char>(alphabet[j]) & 0xC0) == 0x80)
                ++j;
            out += alphabet.substr(i, j - i);
        } else {
            out += alphabet[i];
        }
    }
    return out;
}

TEST(ReRobust, RandomPatterns) {
    // The fixed seed repeats the same sequence of cases on each run with the same standard
    // library.
    std::mt19937 rng(12345);
    const std::string pattern_chars = "ab()[]{}^$*+?|.\\,-0123<>=!PgZzdw\xc3\xa9";
    const std::string template_chars = "ab\\0129g<>nq\xc3\xa9";
    const std::string text_chars = "ab,\n \xc3\xa9\xe2\x82\xac";
    int compiled = 0, matched = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string pattern = random_text(rng, pattern_chars, 10);
        SCOPED_TRACE(pattern);
        auto p = re_compile(pattern);
        if (!p) {
            // A bad pattern must be reported as Other, the kind the re errors use, not as a type
            // or index error.
            EXPECT_EQ(p.error().kind, PyErrorKind::Other);
            continue;
        }
        ++compiled;
        Value text = value_str_new(random_text(rng, text_chars, 12));
        Value tmpl = value_str_new(random_text(rng, template_chars, 6));
        // Texts have at most 12 characters, so -2 to 14 covers starts before the text and past its
        // end. For split the same number is the maxsplit.
        std::int64_t pos = std::uniform_int_distribution<std::int64_t>(-2, 14)(rng);
        // Entry k holds the arguments for names[k], so both lists must keep the same order. Only
        // sub takes the template first and the text second.
        const std::vector<std::vector<Value>> calls = {
            {text, Value::integer(pos)}, {text, Value::integer(pos)}, {text, Value::integer(pos)},
            {text, Value::integer(pos)}, {text, Value::integer(pos)}, {tmpl, text}};
        const char *names[] = {"search", "match", "fullmatch", "findall", "split", "sub"};
        for (std::size_t k = 0; k < calls.size(); ++k) {
            auto r = pattern_method(*p, names[k], calls[k]);
            if (!r) {
                EXPECT_EQ(r.error().kind, PyErrorKind::Other) << names[k] << ": " << r.error().message;
                continue;
            }
            if (r->is(ValueKind::Match)) {
                ++matched;
                // These must succeed on any match, also one that is empty or has groups that took
                // no part.
                for (const char *m : {"span", "groups", "groupdict"})
                    EXPECT_TRUE(match_method(*r, m, {}).has_value());
                EXPECT_FALSE(value_repr(*r).empty());
            }
        }
    }
    // The alphabet must leave enough patterns valid and matching for the loop to test anything.
    EXPECT_GT(compiled, 500);
    // One pattern can add up to three here, through search, match and fullmatch.
    EXPECT_GT(matched, 500);
}

} // namespace
} // namespace quvo
