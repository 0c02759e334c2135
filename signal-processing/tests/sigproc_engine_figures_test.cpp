// The engine's own figures on worked examples of the pack: which kinds come back, what they show, that
// the reply is repeatable and that every document renders.
#include <sigproc/pack.hpp>

#include <quvo/engine.hpp>
#include <quvo/json.hpp>
#include <quvo/runtime.hpp>

#include <svg_render.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace sigproc {
namespace {

struct Drawn {
    std::string kind;
    std::string title;
    std::string svg;
    std::string caption;
};

// The engine's figures (slugs "<stem>-live-<n>") of one request, after computing it.
std::vector<Drawn> engine_figures(const std::string &request, std::string *reply = nullptr) {
    const std::string answer = quvo::compute_json(request);
    EXPECT_NE(answer.find(R"("outcome":"SOLVED")"), std::string::npos) << answer;
    const std::string text = quvo::figures_json(request);
    if (reply)
        *reply = text;
    auto json = quvo::json_parse(text);
    EXPECT_TRUE(json.has_value() && json->is_array()) << text.substr(0, 200);
    std::vector<Drawn> out;
    if (!json || !json->is_array())
        return out;
    for (const quvo::Json &f : json->as_array()) {
        const std::string slug = f.find("slug")->as_string();
        if (slug.find("-live-") == std::string::npos)
            continue;
        out.push_back({f.find("kind")->as_string(), f.find("title")->as_string(), f.find("svg")->as_string(),
                       f.find("caption")->as_string()});
    }
    return out;
}

const Drawn *first_of(const std::vector<Drawn> &figures, std::string_view kind) {
    for (const Drawn &d : figures)
        if (d.kind == kind)
            return &d;
    return nullptr;
}

class EngineFigures : public ::testing::Test {
protected:
    void SetUp() override { quvo::set_pack_model_accessor(pack_model); }
};

TEST_F(EngineFigures, WorkedExamplesGetTheirFigures) {
    struct Case {
        const char *name;
        std::string request;
        std::vector<std::string> kinds; // kinds that must be among the engine's figures
    };
    const Case cases[] = {
        {"alias",
         R"({"key":"alias_frequency","inputs":{"f":"7000 Hz","fs":"10000 Hz"},"clock":false})",
         {"curve"}},
        {"window",
         R"({"key":"window_coefficients","inputs":{"window":"hann","N":4,"form":"periodic"},"clock":false})",
         {"bars", "series"}},
        {"periodogram",
         R"({"key":"periodogram","inputs":{"x":"1, 0, -1, 0, 1, 0, -1, 0","fs":"8 Hz"},"clock":false})",
         {"series"}},
        {"poles",
         R"({"key":"second_order_poles","inputs":{"a1":-1.2,"a2":0.5},"clock":false})",
         {"complex", "decision"}},
        {"haar",
         R"({"key":"haar_dwt","inputs":{"x":"4, 6, 10, 12, 8, 6, 5, 5","levels":1},"clock":false})",
         {"matrix"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string first, second;
        const std::vector<Drawn> figures = engine_figures(c.request, &first);
        engine_figures(c.request, &second);
        EXPECT_EQ(first, second);
        EXPECT_LE(figures.size(), 4u);
        for (const std::string &kind : c.kinds)
            EXPECT_TRUE(first_of(figures, kind)) << kind;
        for (const Drawn &d : figures) {
            const quvo::testing::SvgRender r = quvo::testing::render_svg(d.svg);
            EXPECT_TRUE(r.ok) << d.kind << ": " << r.error;
        }
    }
}

// A marker names the output by its own symbol and the varied input by the input's; an output that shares
// its symbol with an input is named as the answer's, so the two never read as one name.
TEST_F(EngineFigures, MarkerNamesOutputAndInputApart) {
    struct Case {
        const char *request;
        const char *label;
    };
    const Case cases[] = {
        {R"({"key":"noise_figure_cascade","inputs":{"nf_db":"2, 6, 10","gain_db":"15, 10, 20"},"clock":false})",
         ">answer nf_db = 2.324 at nf_db[0] = 2<"},
        {R"({"key":"noise_figure_cascade","inputs":{"nf_db":"2, 6, 10","gain_db":"15, 10, 20"},"clock":false})",
         ">answer nf_db = 2.324 at gain_db[0] = 15<"},
        {R"({"key":"alias_frequency","inputs":{"f":"7000 Hz","fs":"10000 Hz"},"clock":false})",
         ">f_alias = 3000 at f = 7000<"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        bool found = false;
        for (const Drawn &d : engine_figures(c.request))
            found = found || d.svg.find(c.label) != std::string::npos;
        EXPECT_TRUE(found);
    }
}

TEST_F(EngineFigures, WhatTheFiguresShow) {
    auto alias =
        engine_figures(R"({"key":"alias_frequency","inputs":{"f":"7000 Hz","fs":"10000 Hz"},"clock":false})");
    const Drawn *curve = first_of(alias, "curve");
    ASSERT_TRUE(curve);
    EXPECT_EQ(curve->caption.rfind("Apparent (principal alias) frequency as f runs from", 0), 0u)
        << curve->caption;

    auto window = engine_figures(
        R"({"key":"window_coefficients","inputs":{"window":"hann","N":4,"form":"periodic"},"clock":false})");
    const Drawn *bars = first_of(window, "bars");
    ASSERT_TRUE(bars);
    EXPECT_NE(bars->caption.find("for every choice of window"), std::string::npos) << bars->caption;
    EXPECT_NE(bars->caption.find("hann: "), std::string::npos);

    auto poles =
        engine_figures(R"({"key":"second_order_poles","inputs":{"a1":-1.2,"a2":0.5},"clock":false})");
    const Drawn *complex = first_of(poles, "complex");
    ASSERT_TRUE(complex);
    EXPECT_NE(complex->caption.find("Dashed: the unit circle."), std::string::npos) << complex->caption;
}

// A live sweep of the alias frequency draws at least eight solutions to a fold period of the saw-tooth,
// however many periods the entered ratio f/fs puts in the default range: a window closed in around the
// point, or no curve, never a false zigzag.
TEST_F(EngineFigures, AliasSweepsResolveTheirFolds) {
    struct Case {
        const char *f, *fs; // as written
        double f_hz, fs_hz;
        bool drawn; // a curve must come back
    };
    const Case cases[] = {
        {"100 kHz", "1 kHz", 100e3, 1e3, true},
        {"1 MHz", "44.1 kHz", 1e6, 44.1e3, true},
        {"7000 Hz", "10000 Hz", 7e3, 10e3, true},
        {"100000.0 Hz", "1000.0 Hz", 100e3, 1e3, false},
        {"10 MHz", "8 kHz", 10e6, 8e3, false},
        {"3.3 GHz", "1 kHz", 3.3e9, 1e3, false},
        {"1 kHz", "1 MHz", 1e3, 1e6, true},
        {"44.1 kHz", "48 kHz", 44.1e3, 48e3, true},
        {"2.5 MHz", "96 kHz", 2.5e6, 96e3, false},
    };
    const std::regex range(R"(as (fs?) runs from ([0-9.e+-]+) (\w*Hz)? ?to ([0-9.e+-]+) (\w*Hz)?.*\((\d+) solutions\))");
    auto hz = [](double x, const std::string &unit) {
        const char p = unit.size() > 2 ? unit[0] : ' ';
        return x * (p == 'k' ? 1e3 : p == 'M' ? 1e6 : p == 'G' ? 1e9 : 1.0);
    };
    for (const Case &c : cases) {
        const std::string request = std::string(R"({"key":"alias_frequency","inputs":{"f":")") + c.f +
                                    R"(","fs":")" + c.fs + R"("},"clock":false})";
        SCOPED_TRACE(request);
        int curves = 0;
        for (const Drawn &d : engine_figures(request)) {
            if (d.kind != "curve")
                continue;
            std::smatch m;
            ASSERT_TRUE(std::regex_search(d.caption, m, range)) << d.caption;
            // The caption's unit of the upper end serves both ends when the lower one has none.
            const std::string hi_unit = m[5].str(), lo_unit = m[3].matched ? m[3].str() : hi_unit;
            const double lo = hz(std::stod(m[2].str()), lo_unit), hi = hz(std::stod(m[4].str()), hi_unit);
            const double solutions = std::stod(m[6].str());
            // Fold periods over the range: every fs along f; along fs, the count of k f / fs crossings.
            const double periods = m[1].str() == "f" ? (hi - lo) / c.fs_hz : c.f_hz / lo - c.f_hz / hi;
            EXPECT_GE(solutions, 7.5 * std::max(periods, 1.0)) << d.caption;
            ++curves;
        }
        if (c.drawn) {
            EXPECT_GE(curves, 1);
        }
    }
}

} // namespace
} // namespace sigproc
