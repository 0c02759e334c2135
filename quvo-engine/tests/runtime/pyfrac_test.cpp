/*
 * Runs read_decimal_fraction over a table of texts, comparing first whether a fraction came back
 * at all and then, for accepted texts, its printed base-10 form.
 */
#include "runtime/pyfrac.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace quvo;

// Decimal texts become exact rationals in lowest terms; anything else is refused.
TEST(ReadDecimalFraction, Texts) {
    struct Row {
        const char *text;
        std::optional<std::string> expected;
    } rows[] = {
        {"0.1", "1/10"},
        {"1e-05", "1/100000"},
        {"2.5", "5/2"},
        {"-2.50", "-5/2"},
        {"+3", "3"},
        {"1.5e+3", "1500"},
        {"1.5E3", "1500"},
        {"12.", "12"},
        {".25", "1/4"},
        {"-0.0", "0"},
        {"0e-7", "0"},
        {"1e+300", "1" + std::string(300, '0')},
        {"", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"e5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1 ", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e99999999999999999999", std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        auto q = read_decimal_fraction(row.text);
        // A mismatch ends the test here, so later rows do not run. Once it passes, a present q
        // guarantees that row.expected can be dereferenced below.
        ASSERT_EQ(q.has_value(), row.expected.has_value());
        if (q) {
            // get_str leaves out a denominator of one, so "+3" is expected as "3".
            EXPECT_EQ(q->get_str(10), *row.expected);
        }
    }
}
