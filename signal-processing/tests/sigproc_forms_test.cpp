// The model document's question forms, labels and reading terms: their counts, and every documented
// question and check read back through the forms compiled from it.
#include "ask/ask_forms.hpp"

#include <quvo/json.hpp>
#include <quvo/model.hpp>
#include <quvo/unicode.hpp>
#include <sigproc/pack.hpp>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace sigproc {
namespace {

// Checks the loaded model document from three sides: the totals and shapes of its forms, whether
// each keyed form reads its own question and its checks back into the stated inputs, and whether
// labels and terms refer to kinds, roles and tags that exist. The tests share one model, held in a
// function-local static that is filled on first use and only read afterwards. If loading fails,
// the error is reported in whichever test asked first and an empty model takes its place. Reading
// back goes from compile_form through tokenize_question and skip_request_phrases to match_form,
// and the values are then compared as JSON.
const quvo::PackModel &loaded() {
    static const quvo::PackModel model = [] {
        auto m = quvo::load_pack_model(model_document());
        // EXPECT is used because an ASSERT returns nothing from its function, and this lambda has
        // to return a model.
        EXPECT_TRUE(m.has_value()) << (m ? "" : m.error());
        return m ? std::move(*m) : quvo::PackModel{};
    }();
    return model;
}

// The set makes comparisons independent of the order in which the document writes its members.
std::set<std::string> member_names(const quvo::Json &object) {
    std::set<std::string> out;
    for (const quvo::JsonMember &m : object.as_object())
        out.insert(m.key);
    return out;
}

TEST(ModelForms, Counts) {
    const quvo::PackModel &m = loaded();
    ASSERT_EQ(m.forms.size(), 202u);
    std::map<std::string, int> outcomes;
    int keyed = 0;
    for (const quvo::Json &form : m.forms) {
        // The ASSERTs guard the dereferences below them: a form without a string question or
        // outcome ends the test here.
        ASSERT_TRUE(form.is_object());
        const quvo::Json *q = form.find("q");
        ASSERT_TRUE(q && q->is_string());
        SCOPED_TRACE(q->as_string());
        const quvo::Json *outcome = form.find("outcome");
        ASSERT_TRUE(outcome && outcome->is_string());
        ++outcomes[outcome->as_string()];
        if (form.find("key")) {
            ++keyed;
            EXPECT_EQ(outcome->as_string(), "SOLVED");
            // The whole set is compared, so an unexpected extra member fails just as a missing one
            // does.
            EXPECT_EQ(member_names(form), (std::set<std::string>{"checks", "inputs", "key", "outcome", "q"}));
            const quvo::Json &checks = *form.find("checks");
            ASSERT_TRUE(checks.is_array());
            EXPECT_GE(checks.as_array().size(), 1u);
            EXPECT_LE(checks.as_array().size(), 9u);
        } else {
            EXPECT_EQ(member_names(form), (std::set<std::string>{"outcome", "q"}));
        }
    }
    // The totals hang together: 129 + 41 + 31 + 1 = 202 forms, and the 128 keyed ones are the 129
    // solved ones less the single solved question without a key. Adding a form to the document
    // means changing several of these numbers at once.
    EXPECT_EQ(keyed, 128);
    EXPECT_EQ(outcomes,
              (std::map<std::string, int>{
                  {"SOLVED", 129}, {"NEEDS_INPUT", 41}, {"INVALID_INPUT", 31}, {"UNRECOGNIZED_FORMAT", 1}}));
}

// A value the question writes as a number or a list must be read from it, not fixed to the form's.
bool written_as_number_or_list(const quvo::Json &value) {
    if (value.is_number() || value.is_array())
        return true;
    if (!value.is_string())
        return false;
    // Only the first token decides, so whatever follows a leading number does not matter. A string
    // without tokens counts as not written.
    auto tokens = quvo::tokenize_question(value.as_string());
    return !tokens.empty() && tokens[0].kind == quvo::TokenKind::Number;
}

// Being a void function, it can use ASSERT: a failed match leaves only this question, and the
// caller goes on to the next one.
void expect_reads(const quvo::CompiledForm &form, const std::string &q, const quvo::Json &inputs) {
    SCOPED_TRACE(q);
    std::vector<quvo::QuestionToken> tokens = quvo::tokenize_question(q);
    auto [start, end] = quvo::skip_request_phrases(tokens);
    // start and end bound a half-open range, so the token at end is not part of the body that is
    // matched.
    std::vector<quvo::QuestionToken> body(tokens.begin() + static_cast<std::ptrdiff_t>(start),
                                          tokens.begin() + static_cast<std::ptrdiff_t>(end));
    auto read = quvo::match_form(form, body);
    ASSERT_TRUE(read.has_value());
    // Equal sizes close the gap left by the loop below, which only looks up names that were read:
    // a stated input the form failed to read shows up here.
    ASSERT_EQ(read->size(), inputs.as_object().size());
    for (const auto &[name, value] : *read) {
        const quvo::Json *stated = inputs.find(name);
        ASSERT_NE(stated, nullptr) << name;
        quvo::Json got = quvo::input_to_json(value);
        EXPECT_TRUE(quvo::values_agree(*stated, got, false)) << name << ": " << quvo::json_write(got);
    }
}

TEST(ModelForms, EveryDocumentedQuestionReadsBack) {
    const quvo::PackModel &m = loaded();
    for (const quvo::Json &form : m.forms) {
        if (!form.find("key"))
            continue;
        SCOPED_TRACE(form.find("q")->as_string());
        const std::string &key = form.find("key")->as_string();
        const quvo::Procedure *proc = nullptr;
        for (const quvo::Procedure &p : m.procedures) {
            if (p.key == key)
                proc = &p;
        }
        ASSERT_NE(proc, nullptr) << key;
        const quvo::Json &inputs = *form.find("inputs");
        for (const quvo::JsonMember &in : inputs.as_object()) {
            // The check runs one way: each input the form states must be declared by its
            // procedure, while a declared input the form leaves out is accepted.
            bool declared = false;
            for (const quvo::InputSpec &spec : proc->inputs)
                declared = declared || spec.symbol == in.key;
            EXPECT_TRUE(declared) << in.key;
        }
        auto compiled = quvo::compile_form(form, m);
        ASSERT_TRUE(compiled.has_value());
        for (const quvo::FormSlot &slot : compiled->slots) {
            // A slot may stay fixed only if its value is neither a number nor a list. The stated
            // value is looked up only for slots that are not read.
            EXPECT_TRUE(slot.source.is_read() || !written_as_number_or_list(*inputs.find(slot.name)))
                << slot.name << " stays fixed";
        }
        expect_reads(*compiled, form.find("q")->as_string(), inputs);
        // The checks go through the same compiled form as the main question, which shows that it
        // reads other values too and not just those it was compiled from.
        for (const quvo::Json &check : form.find("checks")->as_array()) {
            EXPECT_EQ(member_names(*check.find("inputs")), member_names(inputs));
            expect_reads(*compiled, check.find("q")->as_string(), *check.find("inputs"));
        }
    }
}

// The bare BPSK question carries no key and is left out of the compiled forms; the other outcomes
// compile as wordings without values.
TEST(ModelForms, FormsWithoutValues) {
    const quvo::PackModel &m = loaded();
    int left_out = 0;
    for (const quvo::Json &form : m.forms) {
        auto compiled = quvo::compile_form(form, m);
        if (!compiled) {
            ++left_out;
            // A form that does not compile is counted rather than ending the test, and comparing
            // its question makes any other form that drops out show its own wording.
            EXPECT_EQ(form.find("q")->as_string(), "What is the bit error rate of BPSK?");
            continue;
        }
        if (compiled->outcome != "SOLVED") {
            EXPECT_TRUE(compiled->slots.empty());
            EXPECT_TRUE(compiled->key.empty());
        }
    }
    EXPECT_EQ(left_out, 1);
}

// Labels name declared kinds in lower-case phrases; the terms have the members the formula reader reads.
TEST(ModelForms, LabelsAndTerms) {
    const quvo::PackModel &m = loaded();
    EXPECT_EQ(m.labels.size(), 317u);
    std::set<std::string> kinds, roles;
    int plain = 0;
    for (const auto &[phrase, label] : m.labels) {
        EXPECT_EQ(phrase, quvo::unicode::lower(phrase));
        EXPECT_TRUE(m.kinds.count(label.first)) << phrase;
        kinds.insert(label.first);
        roles.insert(label.second);
        // The comparison adds 1 or 0, so this counts the labels whose role is "plain".
        plain += label.second == "plain";
    }
    // These are the distinct kinds and roles that labels use, not the number declared in the
    // model.
    EXPECT_EQ(kinds.size(), 45u);
    EXPECT_EQ(roles.size(), 72u);
    EXPECT_EQ(plain, 92);

    const quvo::Json &t = m.terms;
    ASSERT_TRUE(t.is_object());
    EXPECT_EQ(member_names(t), (std::set<std::string>{"context", "implied", "kind_tags", "refine",
                                                      "role_default_tags", "sign", "unsupported"}));
    // Filled from the context entries and then used as the reference for the default and kind
    // tags, so the context loop has to come first.
    std::set<std::string> tags;
    for (const quvo::Json &c : t.find("context")->as_array()) {
        ASSERT_TRUE(c.find("phrase") && c.find("phrase")->is_string());
        tags.insert(c.find("tag")->as_string());
    }
    EXPECT_EQ(t.find("context")->as_array().size(), 442u);
    EXPECT_EQ(tags.size(), 57u);
    for (const quvo::Json &tag : t.find("role_default_tags")->as_array())
        EXPECT_TRUE(tags.count(tag.as_string()));
    for (const quvo::JsonMember &kt : t.find("kind_tags")->as_object()) {
        EXPECT_TRUE(m.kinds.count(kt.key)) << kt.key;
        EXPECT_TRUE(tags.count(kt.value.as_string())) << kt.key;
    }
    for (const quvo::Json &imp : t.find("implied")->as_array()) {
        const std::string &kind = imp.find("kind")->as_string();
        const std::string &role = imp.find("role")->as_string();
        bool labelled = false;
        // Kind and role must occur together on one label; finding each on a different label is not
        // enough.
        for (const auto &[phrase, label] : m.labels)
            labelled = labelled || label == std::make_pair(kind, role);
        EXPECT_TRUE(labelled) << imp.find("phrase")->as_string();
        EXPECT_TRUE(imp.find("value")->is_number());
    }
    EXPECT_EQ(t.find("implied")->as_array().size(), 20u);
    EXPECT_EQ(t.find("kind_tags")->as_object().size(), 6u);
    EXPECT_EQ(t.find("refine")->as_array().size(), 46u);
    EXPECT_EQ(t.find("role_default_tags")->as_array().size(), 16u);
    EXPECT_EQ(t.find("sign")->as_array().size(), 7u);
    // The member has to be present, as the set of names above demands, but it holds no entries.
    EXPECT_TRUE(t.find("unsupported")->as_array().empty());
}

} // namespace
} // namespace sigproc
