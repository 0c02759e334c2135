// Truth tables and Karnaugh maps: the two drawings on their own, then the figure over a small logic
// pack whose runner records every text it is asked to compute.
#include "figures/truth.hpp"
#include "figures_stub.hpp"

#include <quvo/engine.hpp>

#include <svg_render.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quvo {
namespace {

bool has(const std::string &text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

std::size_t occurrences(const std::string &text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

void renders(const std::string &body) {
    const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="520" height="340">)" + body + "</svg>";
    auto r = testing::render_svg(svg);
    EXPECT_TRUE(r.ok) << r.error;
}

TruthColumn column(std::string name, std::vector<double> values) {
    TruthColumn c{std::move(name), {}};
    for (double v : values)
        c.cells.push_back({1, v});
    return c;
}

TEST(TruthDrawing, GrayLabels) {
    struct Case {
        std::uint64_t index;
        std::size_t width;
        const char *label;
    };
    const Case cases[] = {{0, 2, "00"}, {1, 2, "01"},  {2, 2, "11"},  {3, 2, "10"},  {0, 1, "0"},
                          {1, 1, "1"},  {5, 3, "111"}, {7, 3, "100"}, {4, 3, "110"}, {63, 6, "100000"}};
    for (const Case &c : cases)
        EXPECT_EQ(gray_label(c.index, c.width), c.label) << c.index << " " << c.width;
}

TEST(TruthDrawing, OneVariableTableGeometry) {
    const std::string body =
        truth_table_svg({"Enable signal"}, {column("output value", {0, 1})}, false, 0, "");
    // rh 24, cw 72, x0 188, y0 148, font 14; names cut to 10 characters.
    EXPECT_TRUE(
        has(body, R"(<text class="quvop-bt" x="224.0" y="165.3" text-anchor="middle" font-size="14">)" +
                      truncate_chars("Enable signal", 10) + "</text>"))
        << body;
    EXPECT_TRUE(has(body, ">" + truncate_chars("output value", 10) + "<"));
    EXPECT_FALSE(has(body, "Enable signal"));
    EXPECT_TRUE(has(body, R"(<line class="quvop-g" x1="260.0" y1="148.0" x2="260.0" y2="220.0"/>)"
                          R"(<line class="quvop-g" x1="188.0" y1="172.0" x2="332.0" y2="172.0"/>)"))
        << body;
    // Row 1: the zero cell then the one cell.
    EXPECT_TRUE(has(body, R"(<rect class="quvop-b4" x="263.0" y="173.0" width="66.0" height="22.0"/>)"));
    EXPECT_TRUE(has(body, R"(<rect class="quvop-b" x="263.0" y="197.0" width="66.0" height="22.0"/>)"));
    EXPECT_FALSE(has(body, "quvop-mt")); // no heading
    EXPECT_FALSE(has(body, "quvop-k"));  // ring off, even at index 0
    renders(body);
}

TEST(TruthDrawing, FourVariablesThreeColumns) {
    std::vector<TruthColumn> cols = {column("first column", std::vector<double>(16, 1.0)),
                                     column("second", std::vector<double>(16, 0.5)),
                                     column("third", {1, -0.0})};
    const std::string body = truth_table_svg({"A", "B", "C", "D"}, cols, true, 3, "Q & <A>");
    EXPECT_TRUE(has(body, R"(font-size="12.705882352941178")")) << body.substr(0, 400);
    EXPECT_TRUE(has(body, ">" + truncate_chars("first column", 9) + "<"));
    EXPECT_TRUE(has(body, "Q &amp; &lt;A&gt;"));
    EXPECT_TRUE(has(body, ">0.5<"));
    // The short column shows "-" in its 14 missing rows; -0.0 counts as zero.
    EXPECT_EQ(occurrences(body, ">-</text>"), 14u);
    EXPECT_EQ(occurrences(body, "quvop-b4"), 1u);
    EXPECT_EQ(occurrences(body, "quvop-k"), 1u);
    renders(body);
}

TEST(TruthDrawing, UndefinedCellsShowADash) {
    TruthColumn c{"y", {{1, 1.0}, {0, 5.0}, {1, 0.0}, {0, 0.0}}};
    const std::string body = truth_table_svg({"A", "B"}, {c}, true, 1, "");
    EXPECT_EQ(occurrences(body, ">-</text>"), 2u);
    EXPECT_FALSE(has(body, ">5<"));
    // rh 24, y0 124, x0 152: row 1's ring spans the table.
    EXPECT_TRUE(has(body, R"(<rect class="quvop-k" x="150.0" y="172.0" width="220.0" height="24.0"/>)"))
        << body;
}

TEST(TruthDrawing, FiveVariableMap) {
    std::vector<TruthCell> cells;
    for (int i = 0; i < 32; ++i)
        cells.push_back({1, static_cast<double>(i)});
    const std::string body = karnaugh_map_svg({"A", "B", "C", "D", "E"}, cells, true, 26, "");
    std::size_t at = 0;
    for (const char *label : {"000", "001", "011", "010", "110", "111", "101", "100"}) {
        at = body.find(std::string(">") + label + "<", at);
        ASSERT_NE(at, std::string::npos) << label;
    }
    for (const char *label : {">00<", ">01<", ">11<", ">10<"})
        EXPECT_TRUE(has(body, label)) << label;
    EXPECT_TRUE(has(body, R"(<text class="quvop-l" x="310.0" y="48" text-anchor="middle">C D E</text>)"))
        << body;
    EXPECT_TRUE(has(body, R"(<text class="quvop-l" x="80.0" y="68.0" text-anchor="end">A B</text>)"));
    // cs 47.5, font 14, x0 120. Map row 2 (Gray 11), column 3 (Gray 010) holds cell 26, ringed right after.
    EXPECT_TRUE(has(
        body, R"(<rect class="quvop-b" x="262.5" y="169.0" width="45.5" height="45.5"/>)"
              R"(<text class="quvop-bt" x="285.2" y="197.7" text-anchor="middle" font-size="14">26</text>)"
              R"(<rect class="quvop-k" x="260.5" y="167.0" width="49.5" height="49.5"/>)"))
        << body;
    EXPECT_TRUE(has(body, R"(<rect class="quvop-b4" x="120.0" y="74.0")"));
    renders(body);
}

TEST(TruthDrawing, SixVariableMapAndMissingCells) {
    std::vector<TruthCell> cells(10, TruthCell{1, 1.0});
    cells[0].defined = 0;
    const std::string body = karnaugh_map_svg({"A", "B", "C", "D", "E", "F"}, cells, false, 0, "");
    // cs 30, font 12, x0 190; cell 0 undefined and cells from 10 on missing are empty.
    EXPECT_TRUE(has(body, R"(<rect class="quvop-f" x="190.0" y="74.0" width="28.0" height="28.0"/>)"))
        << body;
    EXPECT_EQ(occurrences(body, "quvop-f"), 55u);
    EXPECT_TRUE(has(body, R"(font-size="12")"));
    EXPECT_FALSE(has(body, "quvop-k"));
    renders(body);
}

// ---- The figure over a small logic pack ----

constexpr std::string_view kLogicDoc = R"doc({
  "kinds": {},
  "relations": [],
  "procedures": [{
    "key": "gate", "name": "Parity gate", "method": "count", "primary": "y", "native": true,
    "assumptions": [], "structured_example": "solve('gate', bits='A=1, B=0')",
    "inputs": [{"symbol": "bits", "kind": "number", "meaning": "input assignment", "type": "text"}],
    "outputs": [{"symbol": "y", "kind": "number", "meaning": "Parity output"},
                {"symbol": "ones", "kind": "number", "meaning": "Number of ones"}]
  }, {
    "key": "logic", "name": "Logic", "method": "evaluate", "primary": "y", "native": true,
    "assumptions": [], "structured_example": "solve('logic', f='A and B')",
    "inputs": [{"symbol": "f", "kind": "number", "meaning": "first formula", "type": "text"},
               {"symbol": "g", "kind": "number", "meaning": "second formula", "type": "text",
                "required": false}],
    "outputs": [{"symbol": "y", "kind": "number", "meaning": "Formula value"}]
  }, {
    "key": "logic_words", "name": "Logic in words", "method": "evaluate", "primary": "y", "native": true,
    "assumptions": [], "structured_example": "solve('logic_words', f='A and B')",
    "inputs": [{"symbol": "f", "kind": "number", "meaning": "first formula", "type": "text"}],
    "outputs": [{"symbol": "y", "kind": "number", "meaning": "Formula value"}]
  }]
})doc";

std::vector<std::string> &seen() {
    thread_local std::vector<std::string> texts;
    return texts;
}

std::string lower(std::string_view s) {
    std::string out;
    for (char c : s)
        out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

// or / and / not over 1, 0, true, false; any other name reads as false.
struct Formula {
    std::vector<std::string> tokens;
    std::size_t at = 0;
    bool atom() {
        if (at >= tokens.size())
            return false;
        const std::string t = lower(tokens[at++]);
        if (t == "not")
            return !atom();
        if (t == "(") {
            const bool v = any();
            ++at;
            return v;
        }
        return t == "1" || t == "true";
    }
    bool all() {
        bool v = atom();
        while (at < tokens.size() && lower(tokens[at]) == "and") {
            ++at;
            v = atom() && v;
        }
        return v;
    }
    bool any() {
        bool v = all();
        while (at < tokens.size() && lower(tokens[at]) == "or") {
            ++at;
            v = all() || v;
        }
        return v;
    }
};

bool eval_formula(std::string_view text) {
    Formula f;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '(' || c == ')') {
            if (!word.empty())
                f.tokens.push_back(word);
            word.clear();
            if (c != ' ')
                f.tokens.emplace_back(1, c);
        } else {
            word += c;
        }
    }
    if (!word.empty())
        f.tokens.push_back(word);
    return f.any();
}

ProcedureResult logic_run(std::string_view key, const ProcedureInputs &inputs) {
    if (key == "gate") {
        const std::string text = std::get<std::string>(inputs.at("bits").payload);
        seen().push_back(text);
        int ones = 0;
        std::string part;
        for (char c : text + ",") {
            if (c == ',' || c == ';') {
                const std::size_t eq = part.find_first_of("=:");
                std::string word = lower(part.substr(eq + 1));
                word.erase(0, word.find_first_not_of(' '));
                word.erase(word.find_last_not_of(' ') + 1);
                ones += word == "1" || word == "t" || word == "true" ? 1 : 0;
                part.clear();
            } else {
                part += c;
            }
        }
        return ProcedureResult::solved({{"y", Json::boolean(ones % 2 == 1)}, {"ones", Json::number(ones)}},
                                       0.0);
    }
    const std::string f = std::get<std::string>(inputs.at("f").payload);
    seen().push_back(f);
    if (key == "logic_words" && f.find_first_of("01") != std::string::npos)
        return ProcedureResult::invalid("write true or false");
    return ProcedureResult::solved({{"y", Json::boolean(eval_formula(f))}}, 0.0);
}

const PackModel &logic_model() {
    static const PackModel model = [] {
        auto m = load_pack_model(kLogicDoc);
        EXPECT_TRUE(m.has_value()) << (m ? "" : m.error());
        PackModel out = std::move(*m);
        out.run = logic_run;
        return out;
    }();
    return model;
}

FigureSubject subject_of(std::vector<std::pair<std::string, std::string>> texts,
                         std::vector<OutputItem> outputs) {
    FigureSubject s;
    s.primary_name = "y";
    s.answer_label = "Value";
    for (auto &[name, text] : texts) {
        FigureInput in;
        in.symbol = name;
        in.type = "text";
        s.inputs.push_back(in);
        s.request_inputs.emplace_back(name, InputValue::from_text(text));
    }
    s.outputs = std::move(outputs);
    return s;
}

OutputItem out(std::string symbol, Json value, std::string meaning = "Formula value") {
    return OutputItem{std::move(symbol), "1", std::move(meaning), std::move(value)};
}

struct Drawn {
    std::optional<FigurePiece> piece;
    std::vector<std::string> texts;
};

Drawn draw(std::string_view key, const FigureSubject &s, std::uint64_t cap = 400) {
    SampleBudget budget =
        make_sample_budget(logic_model(), std::string(key), std::nullopt, cap, 0, false, false);
    seen().clear();
    Drawn r;
    r.piece = truth_figure(budget, s);
    r.texts = seen();
    if (r.piece)
        renders(r.piece->body);
    return r;
}

bool computed(const Drawn &r, std::string_view text) {
    return std::find(r.texts.begin(), r.texts.end(), text) != r.texts.end();
}

TEST(TruthFigure, AssignmentRowsAndTheRingedOwnRow) {
    const Drawn r =
        draw("gate", subject_of({{"bits", "A=1, B=0"}}, {out("y", Json::boolean(true), "Parity output"),
                                                         out("ones", Json::number(1))}));
    ASSERT_TRUE(r.piece);
    EXPECT_EQ(r.piece->title, "Truth table: y for every value of A, B");
    // The own row comes from the answer; the other three are computed.
    EXPECT_EQ(r.texts, (std::vector<std::string>{"A=0, B=0", "A=0, B=1", "A=1, B=1"}));
    EXPECT_TRUE(
        has(r.piece->body, R"(<rect class="quvop-k" x="150.0" y="196.0" width="220.0" height="24.0"/>)"))
        << r.piece->body;
    EXPECT_EQ(r.piece->caption,
              "Parity output for each of the 4 assignments of 0 and 1 to A, B, each computed with that "
              "assignment as bits and your other inputs as entered; 2 of 4 give a nonzero value. Ringed row: "
              "your bits (A=1, B=0) gives y = 1.");
}

TEST(TruthFigure, RowTextsKeepTheUsersForm) {
    struct Case {
        const char *text;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"a = True; b = f", {"a = False; b = f", "a = False; b = t", "a = True; b = t"}},
        {"X=TRUE, Y=1", {"X=FALSE, Y=0", "X=FALSE, Y=1", "X=TRUE, Y=0"}},
        {"P: T, q: false", {"P: F, q: false", "P: F, q: true", "P: T, q: true"}},
    };
    for (const Case &c : cases) {
        const Drawn r = draw("gate", subject_of({{"bits", c.text}}, {out("y", Json::boolean(false))}));
        ASSERT_TRUE(r.piece) << c.text;
        EXPECT_EQ(r.texts, c.rows) << c.text;
    }
}

TEST(TruthFigure, NumericOutputAndFiveVariableMap) {
    // A number primary is read as written; the own value keeps 4 significant digits.
    FigureSubject s = subject_of({{"bits", "A=1, B=0, C=1, D=0, E=1"}},
                                 {out("ones", Json::number(3.14159), "Number of ones (count)")});
    s.primary_name = "ones";
    const Drawn r = draw("gate", s);
    ASSERT_TRUE(r.piece);
    EXPECT_EQ(r.texts.size(), 31u);
    EXPECT_TRUE(has(r.piece->caption, "to A, B, C, D, E (cells ordered as a Karnaugh map), each"))
        << r.piece->caption;
    EXPECT_TRUE(has(r.piece->caption, "; 31 of 32 give a nonzero value. Ringed cell: your bits"));
    EXPECT_TRUE(has(r.piece->caption, "gives ones = 3.142."));
    EXPECT_TRUE(r.piece->caption.starts_with("Number of ones for each of the 32"));
    EXPECT_TRUE(has(r.piece->body, ">110<"));
    EXPECT_EQ(occurrences(r.piece->body, "quvop-k"), 1u);
}

TEST(TruthFigure, TooSmallAnAllowanceComputesNothing) {
    const FigureSubject gate = subject_of({{"bits", "A=1, B=0"}}, {out("y", Json::boolean(true))});
    EXPECT_FALSE(draw("gate", gate, 2).piece);
    EXPECT_TRUE(draw("gate", gate, 2).texts.empty());
    EXPECT_TRUE(draw("gate", gate, 3).piece);
    const FigureSubject formula = subject_of({{"f", "A and B"}}, {out("y", Json::boolean(false))});
    const Drawn r = draw("logic", formula, 4);
    EXPECT_FALSE(r.piece);
    EXPECT_TRUE(r.texts.empty());
}

TEST(TruthFigure, NothingWithoutAUsableOutputOrText) {
    EXPECT_FALSE(draw("gate", subject_of({{"bits", "A=1, B=0"}}, {out("y", Json::string("on"))})).piece);
    // The formula case needs a boolean answer.
    EXPECT_FALSE(draw("logic", subject_of({{"f", "A and B"}}, {out("y", Json::number(1))})).piece);
    EXPECT_FALSE(draw("logic", subject_of({{"f", "A - B"}}, {out("y", Json::boolean(true))})).piece);
    FigureSubject choice = subject_of({{"f", "A and B"}}, {out("y", Json::boolean(true))});
    choice.inputs.front().type = "choice";
    EXPECT_FALSE(draw("logic", choice).piece);
}

TEST(TruthFigure, OneFormulaInUse) {
    const Drawn r = draw("logic", subject_of({{"f", "A and B"}}, {out("y", Json::boolean(false))}));
    ASSERT_TRUE(r.piece);
    EXPECT_EQ(r.texts.front(), "1");
    EXPECT_TRUE(computed(r, "0"));
    EXPECT_TRUE(computed(r, "1 and 0"));
    EXPECT_EQ(r.texts.size(), 6u);
    EXPECT_EQ(r.piece->title, "Truth table of f over A, B");
    EXPECT_EQ(r.piece->caption,
              "Every assignment of true (1) and false (0) to A, B (4 rows), each computed with the variables "
              "of f replaced by those values. Column f: the formula's value in that row; 1 of 4 rows make it "
              "true.");
    for (const char *header : {">A<", ">B<", ">f<"})
        EXPECT_TRUE(has(r.piece->body, header)) << header;
}

TEST(TruthFigure, SecondFormulaNotInUseAndTheRing) {
    FigureSubject s =
        subject_of({{"f", "A and B or C"}, {"g", "B or C"}},
                   {out("y", Json::boolean(true)),
                    out("where", Json::object({{"A", Json::boolean(true)}, {"C", Json::number(1)}}))});
    const Drawn r = draw("logic", s);
    ASSERT_TRUE(r.piece);
    EXPECT_EQ(r.piece->title, "Truth table of f and g over A, B, C");
    EXPECT_TRUE(has(r.piece->caption, "Columns f: each formula's value in that row; column y ("))
        << r.piece->caption;
    EXPECT_TRUE(has(r.piece->caption, "): the answer for that row's values alone; 5 of 8 rows give true."));
    EXPECT_TRUE(r.piece->caption.ends_with(" Ringed: where (A = 1, B = 0, C = 1).")) << r.piece->caption;
    EXPECT_FALSE(has(r.piece->body, ">g<"));
    // rh 24 (capped), y0 76, x0 80: row 5's top is 76 + 6 * 24.
    EXPECT_TRUE(
        has(r.piece->body, R"(<rect class="quvop-k" x="78.0" y="220.0" width="364.0" height="24.0"/>)"))
        << r.piece->body;

    // A member that is no variable, or a text member, leaves the table without a ring.
    for (Json where : {Json::object({{"A", Json::boolean(true)}, {"D", Json::number(1)}}),
                       Json::object({{"A", Json::string("yes")}})}) {
        s.outputs[1].value = where;
        const Drawn plain = draw("logic", s);
        ASSERT_TRUE(plain.piece);
        EXPECT_FALSE(has(plain.piece->caption, "Ringed"));
        EXPECT_FALSE(has(plain.piece->body, "quvop-k"));
    }
}

TEST(TruthFigure, WordLiteralsWhenDigitsAreRefused) {
    const Drawn r = draw("logic_words", subject_of({{"f", "A or B"}}, {out("y", Json::boolean(true))}));
    ASSERT_TRUE(r.piece);
    EXPECT_EQ(r.texts[0], "1");
    EXPECT_EQ(r.texts[1], "true");
    EXPECT_TRUE(computed(r, "false or true"));
    EXPECT_FALSE(computed(r, "0 or 1"));
}

TEST(TruthFigure, TooManyVariablesAndFormulas) {
    EXPECT_FALSE(draw("logic", subject_of({{"f", "A and B and C and D"}, {"g", "E or F or G"}},
                                          {out("y", Json::boolean(true))}))
                     .piece);
    FormulaLiterals lit{"1", "0", 1.0};
    // A bare name is no formula; a fourth formula is left out.
    const std::vector<FormulaInput> found =
        formula_inputs({{"f", "A and B"}, {"b", "B"}, {"g", "B or C"}, {"h", "not C"}, {"k", "D or A"}}, 3);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].name, "f");
    EXPECT_EQ(found[1].name, "g");
    EXPECT_EQ(found[2].name, "h");
    // Only the formula's own variables are replaced; their bits come from the shared list.
    EXPECT_EQ(substitute_variables(found[0], {"A", "B", "C"}, 0b101, lit), "1 and 0");
    EXPECT_EQ(substitute_variables(found[2], {"A", "B", "C"}, 0b101, lit), "not 1");
    EXPECT_EQ(substitute_variables(found[1], {"A", "B", "C"}, 0b010, FormulaLiterals{"true", "false", 1.0}),
              "true or false");
}

// The hook: a figures request of the gate gets its truth table.
class TruthEntry : public testing::StubFixture {
protected:
    void SetUp() override {
        StubFixture::SetUp();
        set_pack_model_accessor(&logic_model);
    }
    void TearDown() override {
        set_pack_model_accessor(nullptr);
        StubFixture::TearDown();
    }
};

TEST_F(TruthEntry, FiguresRequestDrawsTheTable) {
    const std::string request = R"({"key":"gate","inputs":{"bits":"A=1, B=0"},"clock":false})";
    compute_json(request);
    auto reply = json_parse(figures_json(request));
    ASSERT_TRUE(reply && reply->is_array());
    bool found = false;
    for (const Json &f : reply->as_array()) {
        if (f.find("kind")->as_string() != "truth")
            continue;
        found = true;
        EXPECT_EQ(f.find("title")->as_string(), "Truth table: y for every value of A, B");
        auto r = testing::render_svg(f.find("svg")->as_string());
        EXPECT_TRUE(r.ok) << r.error;
    }
    EXPECT_TRUE(found);
}

} // namespace
} // namespace quvo
