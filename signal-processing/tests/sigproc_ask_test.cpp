// Questions in words against the shipped pack: the refusals, every documented question and its checks,
// a question the general reader answers, and the doubt that a negation raises.
#include "ask/ask_forms.hpp"
#include "ask/ask_model.hpp"

#include <quvo/json.hpp>
#include <quvo/model.hpp>
#include <quvo/unicode.hpp>
#include <sigproc/pack.hpp>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sigproc {
namespace {

quvo::Json reply(std::string_view question) {
    std::string text = quvo::ask(pack_model(), question);
    EXPECT_TRUE(quvo::unicode::is_valid_utf8(text));
    auto parsed = quvo::json_parse(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed ? std::move(*parsed) : quvo::Json();
}

std::string text_at(const quvo::Json &object, std::string_view ptr) {
    const quvo::Json *found = object.pointer(ptr);
    return found && found->is_string() ? found->as_string() : "<missing>";
}

std::string refusal(std::string_view outcome, std::string_view message) {
    return fmt::format(R"({{"outcome":"{}","capability":null,"inputs":{{}},"target":null,"message":"{}"}})",
                       outcome, message);
}

std::string repeated(std::string_view piece, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += piece;
    return out;
}

TEST(PackAsk, Refusals) {
    const char *too_long = "The question is longer than 2000 characters.";
    const char *type_one = "Type a question, e.g. one of the documented examples.";
    const char *no_words =
        "No capability of this model matches these words. Search the capabilities or use one "
        "of the documented examples.";
    struct Case {
        std::string question;
        std::string reply; // empty: anything but a refusal of the length
    };
    std::vector<Case> cases = {
        {repeated("\u00e9", 2001), refusal("INVALID_INPUT", too_long)},
        {repeated("\u00e9", 2000), ""},
        {repeated("\xff", 2001), refusal("INVALID_INPUT", too_long)}, // each ill-formed byte is one character
        {repeated("\xe2\x82", 2001), refusal("INVALID_INPUT", too_long)}, // a cut sequence too
        {repeated("x ", 400), refusal("INVALID_INPUT", "The question is too long to read.")},
        {repeated("x ", 399), ""},
        {"", refusal("UNRECOGNIZED_FORMAT", type_one)},
        {"   \t\n", refusal("UNRECOGNIZED_FORMAT", type_one)},
        {"?!.", refusal("UNRECOGNIZED_FORMAT", no_words)},
        {"the of and", refusal("UNRECOGNIZED_FORMAT", no_words)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.question.substr(0, 12) + fmt::format(" ({} bytes)", c.question.size()));
        std::string got = quvo::ask(pack_model(), c.question);
        if (c.reply.empty()) {
            EXPECT_EQ(got.find("The question is"), std::string::npos) << got;
            EXPECT_TRUE(quvo::json_parse(got).has_value());
        } else {
            EXPECT_EQ(got, c.reply);
        }
    }
}

TEST(PackAsk, InvalidBytesAreReadAsReplacementCharacters) {
    quvo::Json r = reply("f = 7 kHz, fs = 10 kHz\xff\xfe. What is the alias \xc3 frequency?");
    EXPECT_EQ(text_at(r, "/capability"), "alias_frequency");
    quvo::Json odd = reply("\xed\xa0\x80 alias \xf4\x90\x80\x80");
    EXPECT_TRUE(odd.is_object());
}

// Every documented question reads as its form: the documented outcome, and for an answered one its key
// and inputs; each check question reads with the check's inputs.
TEST(PackAsk, DocumentedQuestionsReadAsTheirForms) {
    const quvo::PackModel &pack = pack_model();
    std::size_t read = 0;
    for (const quvo::Json &form : pack.forms) {
        if (!quvo::compile_form(form, pack))
            continue;
        ++read;
        std::string q = form.find("q")->as_string();
        SCOPED_TRACE(q);
        quvo::Json r = reply(q);
        EXPECT_EQ(text_at(r, "/reading"), "form");
        std::string outcome = form.find("outcome")->as_string();
        EXPECT_EQ(text_at(r, "/outcome"), outcome.empty() ? "UNRECOGNIZED_FORMAT" : outcome);
        const quvo::Json *key = form.find("key");
        if (!key)
            continue;
        EXPECT_EQ(text_at(r, "/capability"), key->as_string());
        auto agree = [](const quvo::Json &expected, const quvo::Json &got) {
            if (!got.is_object() || got.as_object().size() != expected.as_object().size())
                return false;
            for (const quvo::JsonMember &m : expected.as_object()) {
                const quvo::Json *value = got.find(m.key);
                if (!value || !quvo::values_agree(m.value, *value, false))
                    return false;
            }
            return true;
        };
        EXPECT_TRUE(agree(*form.find("inputs"), *r.find("inputs"))) << quvo::json_write(*r.find("inputs"));
        for (const quvo::Json &check : form.find("checks")->as_array()) {
            std::string cq = check.find("q")->as_string();
            SCOPED_TRACE(cq);
            quvo::Json cr = reply(cq);
            EXPECT_EQ(text_at(cr, "/reading"), "form");
            EXPECT_EQ(text_at(cr, "/capability"), key->as_string());
            EXPECT_TRUE(agree(*check.find("inputs"), *cr.find("inputs")))
                << quvo::json_write(*cr.find("inputs"));
        }
    }
    EXPECT_GT(read, 0u);
}

TEST(PackAsk, ReaderAnswersNamedValues) {
    quvo::Json r = reply("f = 7 kHz, fs = 10 kHz. What is the alias frequency?");
    EXPECT_EQ(text_at(r, "/reading"), "reader");
    EXPECT_EQ(text_at(r, "/capability"), "alias_frequency");
    EXPECT_EQ(text_at(r, "/kind"), "procedure");
    EXPECT_EQ(quvo::json_write(*r.find("inputs")), R"({"f":"7 kHz","fs":"10 kHz"})");
    EXPECT_EQ(text_at(r, "/target"), "f_alias");
    EXPECT_EQ(quvo::json_write(*r.find("request")),
              R"({"key":"alias_frequency","inputs":{"f":"7 kHz","fs":"10 kHz"},"target":null})");
    EXPECT_EQ(text_at(r, "/outcome"), "SOLVED");
    EXPECT_EQ(text_at(r, "/message"), "Alias (apparent) frequency after sampling.");
    EXPECT_EQ(quvo::json_write(*r.find("answer")),
              quvo::compute_json(pack_model(), quvo::json_write(*r.find("request"))));
    EXPECT_EQ(r.pointer("/answer/value")->as_double(), 3000.0);
}

TEST(PackAsk, NegationLeavesEveryReadingIncomplete) {
    const std::string reasons_end =
        "the word '{}' changes the meaning in a way this reader does not read). Check "
        "the inputs and solve it from the form.";
    struct Case {
        const char *question;
        const char *word;
    };
    for (const Case &c :
         {Case{"f = 7 kHz, fs = 10 kHz. What is the alias frequency, not the tone?", "not"},
          Case{"f = 7 kHz, fs = 10 kHz, turning anti-clockwise. What is the alias frequency?", "clockwise"},
          Case{"Without fs = 10 kHz and f = 7 kHz, what is the alias frequency?", "without"}}) {
        SCOPED_TRACE(c.question);
        quvo::Json r = reply(c.question);
        EXPECT_EQ(text_at(r, "/outcome"), "NEEDS_INPUT");
        EXPECT_EQ(text_at(r, "/reading"), "reader");
        EXPECT_TRUE(text_at(r, "/message").ends_with(fmt::format(fmt::runtime(reasons_end), c.word)))
            << text_at(r, "/message");
        const quvo::Json *alternatives = r.find("alternatives");
        EXPECT_TRUE(!alternatives || alternatives->as_array().size() <= 4);
        EXPECT_FALSE(r.find("answer"));
    }
}

} // namespace
} // namespace sigproc
