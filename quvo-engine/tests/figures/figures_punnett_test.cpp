// Gene bars and the Punnett square through the figures entry of a small genetics pack, and the
// genotype readers on their own.
#include "figures/punnett.hpp"
#include "figures_stub.hpp"

#include <quvo/engine.hpp>

#include <svg_render.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quvo {
namespace {

// Both procedures take the same inputs and differ only by key, on which cross_run returns a number
// or a list. The raw string needs its own delimiter because the structured examples contain a
// parenthesis followed by a quote, which would end a plain one.
constexpr std::string_view kGeneDoc = R"doc({
  "kinds": {},
  "relations": [],
  "procedures": [{
    "key": "cross", "name": "Cross", "method": "count", "primary": "p", "native": true,
    "assumptions": [], "structured_example": "solve('cross', mother='Aa', father='Aa')",
    "inputs": [{"symbol": "mother", "kind": "number", "meaning": "mother's genotype", "type": "text"},
               {"symbol": "father", "kind": "number", "meaning": "father's genotype", "type": "text"}],
    "outputs": [{"symbol": "p", "kind": "number", "meaning": "Dominant alleles"}]
  }, {
    "key": "cross_list", "name": "Cross list", "method": "count", "primary": "p", "native": true,
    "assumptions": [], "structured_example": "solve('cross_list', mother='Aa', father='Aa')",
    "inputs": [{"symbol": "mother", "kind": "number", "meaning": "mother's genotype", "type": "text"},
               {"symbol": "father", "kind": "number", "meaning": "father's genotype", "type": "text"}],
    "outputs": [{"symbol": "p", "kind": "number", "meaning": "Dominant alleles"}]
  }]
})doc";

// Counts the runs on this thread. cross() sets it to zero once the first answer exists, so it then
// holds the solves made for the figures.
int &solves() {
    thread_local int n = 0;
    return n;
}

// The answer is the number of capital letters in both genotypes, so Aa with Aa gives 2. Both
// inputs must be present and hold text, or the lookups throw.
ProcedureResult cross_run(std::string_view key, const ProcedureInputs &inputs) {
    solves() += 1;
    double upper = 0;
    for (const char *name : {"mother", "father"})
        for (char c : std::get<std::string>(inputs.at(name).payload))
            upper += c >= 'A' && c <= 'Z' ? 1 : 0;
    // The second entry is twice the first, so a caption that names the wrong entry shows a
    // different number: Aa with Aa gives 2 and 4.
    if (key == "cross_list")
        return ProcedureResult::solved({{"p", Json::array({Json::number(upper), Json::number(2 * upper)})}},
                                       0.0);
    return ProcedureResult::solved({{"p", Json::number(upper)}}, 0.0);
}

// Built once and kept for the whole program, because the accessor hands out a reference to it. The
// run function is attached after loading, as the document holds only declarations.
const PackModel &gene_model() {
    static const PackModel model = [] {
        auto m = load_pack_model(kGeneDoc);
        EXPECT_TRUE(m.has_value()) << (m ? "" : m.error());
        PackModel out = std::move(*m);
        out.run = cross_run;
        return out;
    }();
    return model;
}

struct Drawn {
    std::string title;
    std::string svg;
    std::string caption;
};

// Drives the public JSON calls, which take no model argument and find the pack through the
// accessor installed here.
class Punnett : public testing::StubFixture {
protected:
    void SetUp() override {
        StubFixture::SetUp();
        set_pack_model_accessor(&gene_model);
    }
    void TearDown() override {
        // Taken out again so that later tests in the same program do not solve against this pack.
        set_pack_model_accessor(nullptr);
        StubFixture::TearDown();
    }

    // The "punnett" figures of a cross, and how many solves were made after the first.
    static std::vector<Drawn> cross(const std::string &mother, const std::string &father,
                                    int *nested = nullptr) {
        // The genotypes are pasted into the JSON unescaped, so callers must pass text without
        // quotes or backslashes.
        const std::string request = R"({"key":"cross","inputs":{"mother":")" + mother + R"(","father":")" +
                                    father + R"("},"clock":false})";
        // Solves the cross before the counter is reset, so the entered answer is already there
        // when the figures are asked for and is not counted with them.
        compute_json(request);
        solves() = 0;
        auto reply = json_parse(figures_json(request));
        if (nested)
            *nested = solves();
        std::vector<Drawn> out;
        // A reply that is not an array looks the same to the caller as one without Punnett
        // figures: both give an empty list.
        if (!reply || !reply->is_array())
            return out;
        for (const Json &f : reply->as_array()) {
            if (f.find("kind")->as_string() != "punnett")
                continue;
            out.push_back(
                {f.find("title")->as_string(), f.find("svg")->as_string(), f.find("caption")->as_string()});
            // Each figure kept is also rendered, so broken SVG fails the test even where only
            // titles or captions are compared.
            auto r = testing::render_svg(out.back().svg);
            EXPECT_TRUE(r.ok) << r.error;
        }
        return out;
    }
};

TEST_F(Punnett, GeneBarsThenTheSquare) {
    int nested = 0;
    // A gene has three genotypes and the entered one is already solved. That leaves 3 - 1 = 2
    // solves for the bars and 3 · 3 - 1 = 8 for the square, the 10 required at the end.
    auto got = cross("Aa", "Aa", &nested);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].title, "Dominant alleles for each genotype of each gene of father");
    // rfind with position 0 matches only at the start, so this checks the opening of the caption
    // and leaves what follows it open.
    EXPECT_EQ(got[0].caption.rfind(
                  "Each bar: dominant alleles with one gene of father changed to the genotype under "
                  "it, every other gene and input as you entered them. Highlighted: your father = "
                  "Aa, which gives p = 2.",
                  0),
              0u)
        << got[0].caption;
    for (const char *bar : {">AA<", ">Aa<", ">aa<"})
        EXPECT_NE(got[0].svg.find(bar), std::string::npos) << bar;
    EXPECT_EQ(got[1].title, "Dominant alleles for every genotype of the first gene of mother and father");
    EXPECT_EQ(
        got[1].caption.rfind("Each cell: dominant alleles with the first gene of mother (row) and of father "
                             "(column) as labelled, every other gene and input as you entered them (your "
                             "mother = Aa, father = Aa; p = 2).",
                             0),
        0u)
        << got[1].caption;
    // 2 solves for the bars and 8 for the square; the figures entry reuses the computed answer.
    EXPECT_GE(nested, 10);
}

TEST_F(Punnett, DifferentGenesDrawNothing) {
    // Both parents carry genes A and B but in a different order. Genes are matched by place, so
    // nothing is drawn.
    EXPECT_TRUE(cross("AaBb", "BbAa").empty());
    auto got = cross("AaBb", "Aabb");
    ASSERT_FALSE(got.empty());
    // Here the order agrees, and the bar figure covers both genes with three genotypes each.
    for (const char *bar : {">AA<", ">Aa<", ">aa<", ">BB<", ">Bb<", ">bb<"})
        EXPECT_NE(got[0].svg.find(bar), std::string::npos) << bar;
}

// Makes a subject without solving anything: each text becomes an input of the given type plus a
// request value of the same name.
FigureSubject genes(std::vector<std::pair<std::string, std::string>> texts, std::string type = "text") {
    FigureSubject s;
    for (auto &[name, text] : texts) {
        FigureInput in;
        in.symbol = name;
        in.type = type;
        s.inputs.push_back(in);
        s.request_inputs.emplace_back(name, InputValue::from_text(text));
    }
    return s;
}

TEST(Genotypes, WhichTextsAreGenotypes) {
    struct Case {
        const char *text;
        bool genotype;
    };
    // Letters must come in pairs of the same letter in either case, and eight pairs is the longest
    // accepted. Spaces around the text are ignored.
    const Case cases[] = {
        {"Aa", true},  {"  AaBb ", true}, {"aaBBccDDeeFFggHH", true},    {"Aab", false},
        {"A1", false}, {"Ab", false},     {"aaBBccDDeeFFggHHii", false}, {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(genotype_inputs(genes({{"m", c.text}})).size(), c.genotype ? 1u : 0u) << c.text;
    EXPECT_TRUE(genotype_inputs(genes({{"m", "Aa"}}, "choice")).empty());
    auto g = genotype_inputs(genes({{"m", " AaBb "}}));
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].text, "AaBb");
    EXPECT_EQ(gene_key(g[0]), "ab");
    // Genes are counted from 0, so gene 1 of AaBb is Bb, and the rest of the text is kept as it
    // was.
    EXPECT_EQ(replace_gene(g[0], 1, "bb"), "Aabb");
}

TEST(Genotypes, OptionsOfOneGene) {
    EXPECT_EQ(genotype_options("Aa"), (std::vector<std::string>{"AA", "Aa", "aa"}));
    // The mixed genotype keeps the spelling that was entered, so the entered value can be found
    // among the options. From BB, which has no mixed spelling, it is written Bb.
    EXPECT_EQ(genotype_options("aA"), (std::vector<std::string>{"AA", "aA", "aa"}));
    EXPECT_EQ(genotype_options("BB"), (std::vector<std::string>{"BB", "Bb", "bb"}));
}

TEST(Genotypes, AnEntryOfAListIsNamedWithItsNumber) {
    FigureSubject s = genes({{"mother", "Aa"}, {"father", "Aa"}});
    // Must agree with what cross_run returns for these parents, since the caption quotes the
    // entered answer from here and no first solve is made.
    s.outputs = {OutputItem{"p", "", "", Json::array({Json::number(2), Json::number(4)})}};
    // Tracks entry 1 of the list, counted from 0, which is the 4 that the caption must name as
    // p[1].
    s.tracked = {{"p", 1}};
    SampleBudget budget = make_sample_budget(gene_model(), "cross_list", std::nullopt, 400, 0, false, false);
    budget_know_steps(budget, 10);
    auto pieces = punnett_figure(budget, s);
    ASSERT_FALSE(pieces.empty());
    EXPECT_NE(pieces[0].caption.find("which gives p[1] = 4."), std::string::npos) << pieces[0].caption;
}

} // namespace
} // namespace quvo
