// set_input_intent, relative_change_intent and the input lookups they share.
#include "commands/input_values.hpp"

#include "catalog/page.hpp"
#include "catalog/page_services.hpp"
#include "commands/screen_reading.hpp"
#include "commands/word_match.hpp"

#include <quvo/num_read.hpp>
#include <quvo/unicode.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace kolvane::intent {

namespace {

// Turns the words of one command clause into an action that sets an input of the open capability.
// set_input_intent handles new values ("set R1 to 120 ohm", "use Hann") and relative_change_intent
// handles changes to the present one ("double it"). Both look for number phrases, let find_input
// resolve the remaining words, and return actions, a Reply explaining a refusal, or NotMine when
// the clause is not theirs. The last set symbol in the model resolves "it". No input row is
// changed here: the new value leaves as an action.
std::vector<std::string> lowers_of(std::span<const CommandWord> words) {
    std::vector<std::string> out;
    for (const CommandWord &w : words)
        out.push_back(w.lower);
    return out;
}

// content_words of the words, each cut at "-" and stemmed; empty stems dropped.
std::vector<std::string> key_stems(std::span<const CommandWord> words) {
    std::vector<std::string> out;
    for (const std::string &w : content_words(lowers_of(words))) {
        std::size_t from = 0;
        // Walks from dash to dash: for "cut-off" the first piece is the 3 characters from 0 and
        // from becomes 4, then the rest, "off", ends the loop. Order and repeats are kept, because
        // find_input compares the list with an input's meaning.
        while (true) {
            std::size_t dash = w.find('-', from);
            std::string stem =
                word_stem(std::string_view(w).substr(from, dash == std::string::npos ? dash : dash - from));
            if (!stem.empty())
                out.push_back(std::move(stem));
            if (dash == std::string::npos)
                break;
            from = dash + 1;
        }
    }
    return out;
}

bool contains(const std::vector<std::string> &list, std::string_view item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

std::vector<std::string> input_symbols(const ScreenModel &model) {
    std::vector<std::string> out;
    for (const InputRow &row : model.inputs)
        out.push_back(row.symbol);
    return out;
}

// The inputs a word names: the one spelt exactly so, else those spelt so in another case (a one-letter
// symbol only ever as spelt, so that "a" or "T" in a sentence is no input).
std::vector<const InputRow *> inputs_named(std::span<const InputRow> inputs, const CommandWord &word) {
    // An exact spelling wins outright, so two symbols that differ only in case can both be reached
    // by typing them as shown.
    for (const InputRow &input : inputs)
        if (input.symbol == word.text)
            return {&input};
    std::vector<const InputRow *> alike;
    for (const InputRow &input : inputs)
        if (input.symbol.size() > 1 && quvo::unicode::lower(input.symbol) == word.lower)
            alike.push_back(&input);
    return alike;
}

// A boolean is shown with fixed options instead of its choices list; option_from_words takes on,
// off, yes and no for it as well.
std::string options_text(const InputRow &input) {
    return input.type == "boolean" ? std::string("true, false") : comma_list(input.choices);
}

bool is_choice_like(const InputRow &input) {
    return input.type == "choice" || input.type == "boolean";
}

const InputRow *row_with_symbol(const ScreenModel &model, std::string_view symbol) {
    for (const InputRow &row : model.inputs)
        if (row.symbol == symbol)
            return &row;
    return nullptr;
}

std::string no_such_input(const ScreenModel &model, std::span<const CommandWord> names) {
    return fmt::format("the open capability has no input \"{}\": its inputs are {}", typed_text(names),
                       comma_list(input_symbols(model)));
}

std::string which_input(const ScreenModel &model) {
    return fmt::format("which input? The inputs are {}", comma_list(input_symbols(model)));
}

// Shared last step for a number meant for an input: a refusal from quantity_for_input becomes the
// Reply, anything else one set action.
ClauseResult set_result(const InputRow &input, const NumberPhrase &number) {
    auto q = quantity_for_input(input, number);
    if (auto *message = std::get_if<std::string>(&q))
        return Reply{*message};
    auto &quantity = std::get<Quantity>(q);
    return ClauseActions{{set_action(input.symbol, quantity.value, quantity.unit)}, std::nullopt};
}

// Decodes the first code point, not the first byte, so a non-ASCII first letter is raised whole.
// The text must not be empty, which describe checks before calling.
std::string capitalised(std::string_view text) {
    std::size_t pos = 0;
    char32_t first = quvo::unicode::decode_at(text, pos);
    std::string head;
    quvo::unicode::append_utf8(head, first);
    return quvo::unicode::upper(head) + std::string(text.substr(pos));
}

// Works for input and answer rows alike. Meaning "cutoff frequency", symbol fc, value 10 and unit
// kHz give "Cutoff frequency fc is 10 kHz."; with no meaning the sentence starts at the symbol.
template <class Row> std::string describe(const Row &row) {
    std::string name = row.meaning.empty() ? row.symbol : capitalised(row.meaning) + " " + row.symbol;
    std::string unit = row.unit.empty() ? std::string() : " " + row.unit;
    return fmt::format("{} is {}{}.", name, row.value, unit);
}

} // namespace

// Has three outcomes: a copy of the one input meant, an empty optional when the words name none,
// or a message when they fit several. Symbols are tried before meanings.
InputLookup find_input(std::span<const InputRow> inputs, std::span<const CommandWord> words) {
    if (inputs.empty() || words.empty())
        return std::optional<InputRow>();
    const std::vector<std::string> keys = key_stems(words);
    // The first word that names an input settles the lookup; later words are not tried as symbols,
    // and the search by meaning is not reached.
    for (const CommandWord &w : words) {
        std::vector<const InputRow *> named = inputs_named(inputs, w);
        if (named.empty())
            continue;
        if (named.size() > 1) {
            std::vector<std::string> symbols;
            for (const InputRow *input : named)
                symbols.push_back(input->symbol);
            return inputs_alike_message(w.text, symbols);
        }
        const InputRow &input = *named.front();
        const std::string symbol_stem = word_stem(input.symbol);
        const std::vector<std::string> meaning = text_stems(input.meaning);
        // The other words must agree with the symbol. For R1 meaning "load resistance", "R1
        // resistance" fits, while "R1 colour" gives no input, so a sentence that merely mentions a
        // symbol is not taken as naming it.
        bool fits = std::all_of(keys.begin(), keys.end(), [&](const std::string &k) {
            return k == symbol_stem || contains(meaning, k) || k == "input" || k == "value";
        });
        return fits ? std::optional<InputRow>(input) : std::nullopt;
    }
    // This check is needed because all_of holds for an empty list: without it, words that leave no
    // stems would match each input.
    if (keys.empty())
        return std::optional<InputRow>();
    // Without a symbol, an input is a candidate when its meaning contains each typed stem. If
    // several are, one whose meaning is exactly the typed stems wins: "frequency" picks an input
    // meaning "frequency" over one meaning "cutoff frequency". With no single exact match the user
    // is asked to give the symbol.
    std::vector<const InputRow *> candidates, exact;
    for (const InputRow &input : inputs) {
        const std::vector<std::string> meaning = text_stems(input.meaning);
        if (!std::all_of(keys.begin(), keys.end(),
                         [&](const std::string &k) { return contains(meaning, k); }))
            continue;
        candidates.push_back(&input);
        if (meaning == keys)
            exact.push_back(&input);
    }
    if (candidates.empty())
        return std::optional<InputRow>();
    if (candidates.size() == 1)
        return std::optional<InputRow>(*candidates[0]);
    if (exact.size() == 1)
        return std::optional<InputRow>(*exact[0]);
    std::vector<std::string> named;
    for (const InputRow *c : candidates)
        named.push_back(fmt::format("{} ({})", c->symbol, c->meaning));
    return fmt::format("\"{}\" fits more than one input: {}; name it by its symbol", typed_text(words),
                       comma_list(named));
}

// Pairs the typed number with a unit the input can take, or returns the text of a refusal. The
// number is passed on as typed; nothing is converted here.
std::variant<Quantity, std::string> quantity_for_input(const InputRow &input, const NumberPhrase &number) {
    const std::string &symbol = input.symbol;
    if (!number.unit) {
        // A number typed without a unit is taken to be in the input's own unit.
        std::optional<std::string> unit;
        if (input.has_unit && !input.unit.empty())
            unit = input.unit;
        return Quantity{number.text, unit};
    }
    std::string u = *number.unit;
    if (u == "%")
        return fmt::format("{} takes a value, not a percentage (say \"increase {} by 10%\")", symbol, symbol);
    // A bare "k" or "M" is a prefix that needs a unit to stand in front of, so it is joined to the
    // base of the input's unit: for an input in ohm, "10 k" becomes 10 kohm.
    if (u == "k" || u == "M") {
        auto base = unit_symbol(input.unit);
        if (!base)
            return fmt::format("{} has no unit to put \"k\" in front of", symbol);
        std::string joined = base->base == "ohm" ? (u == "k" ? "kohm" : "Mohm") : u + base->base;
        if (!unit_symbol(joined))
            return fmt::format("{} is not a unit", joined);
        u = std::move(joined);
    }
    // A unit is accepted when the input has one or its type is neither blank, number nor integer.
    // It is refused here only if both units are known and their bases differ; a unit that
    // unit_symbol does not know passes through as typed.
    if (input.has_unit || (!input.type.empty() && input.type != "number" && input.type != "integer")) {
        auto given = unit_symbol(u), own = unit_symbol(input.unit);
        if (given && own && given->base != own->base)
            return fmt::format("{} ({}) is in {}; {} {} is another quantity", symbol, input.meaning,
                               input.unit, number.text, u);
        return Quantity{number.text, u};
    }
    return fmt::format("{} is a pure number: it takes no unit ({})", symbol, u);
}

std::optional<std::string> option_from_words(const InputRow &input, std::span<const CommandWord> words) {
    if (input.type == "boolean") {
        static constexpr std::array<std::string_view, 3> kTrue = {"on", "true", "yes"};
        static constexpr std::array<std::string_view, 3> kFalse = {"false", "off", "no"};
        // The words for true are tried first, so a clause holding both "on" and "off" reads as
        // true.
        if (any_word(words, kTrue))
            return "true";
        if (any_word(words, kFalse))
            return "false";
        return std::nullopt;
    }
    // Words are run together and spaces, hyphens and underscores are dropped from the options, so
    // the typed words "band pass" find the choice "Band-pass".
    std::string joined;
    for (const CommandWord &w : words)
        joined += w.lower;
    std::vector<const std::string *> options;
    for (const std::string &c : input.choices)
        options.push_back(&c);
    std::stable_sort(options.begin(), options.end(),
                     [](const std::string *a, const std::string *b) { return a->size() > b->size(); });
    for (const std::string *option : options) {
        std::string compact = quvo::unicode::lower(*option);
        std::erase_if(compact, [](char c) { return c == ' ' || c == '-' || c == '_'; });
        // An option with nothing to compare (an empty choice) would fit any words at all.
        if (!compact.empty() && joined.find(compact) != std::string::npos)
            return *option;
    }
    return std::nullopt;
}

namespace {

// A clause that starts with one of these counts as a command, so a name that cannot be found may
// be answered with a message instead of being left to others.
constexpr std::array<std::string_view, 14> kVerbs = {"set",    "put",    "use",    "let",   "try",
                                                     "make",   "type",   "give",   "fill",  "enter",
                                                     "change", "assign", "update", "switch"};
// The verbs of kVerbs plus the articles. A verb added to one list belongs in the other too, or it
// would be left in the input's name.
constexpr std::array<std::string_view, 17> kLeadWords = {
    "set",   "put",    "use",    "let",    "try",    "make", "type", "give", "fill",
    "enter", "change", "assign", "update", "switch", "a",    "an",   "the"};

// Counts the opening words that carry no name: 2 for "set the R1 to 5". The result can equal the
// number of words, leaving an empty rest.
std::size_t lead_count(std::span<const CommandWord> words) {
    std::size_t lead = 0;
    while (lead < words.size() && one_of(words[lead].lower, kLeadWords))
        ++lead;
    return lead;
}

} // namespace

// Handles a choice given without its input, as in "use Hann". It needs a leading verb, since an
// option's name may turn up in ordinary sentences.
ClauseResult set_unnamed_choice(std::span<const CommandWord> words, const ScreenModel &model, bool verb_led) {
    if (!verb_led)
        return NotMine{};
    std::span<const CommandWord> rest = words.subspan(lead_count(words));
    const InputRow *found = nullptr;
    std::optional<std::string> option;
    for (const InputRow &input : model.inputs) {
        // Booleans are left out: their words name no particular input, so a bare "on" would fit
        // each of them.
        if (input.type != "choice")
            continue;
        if (auto o = option_from_words(input, rest)) {
            // An option that fits a second input is ambiguous, so the clause is given up rather
            // than the first input chosen.
            if (found)
                return NotMine{};
            found = &input;
            option = std::move(o);
        }
    }
    if (!found)
        return NotMine{};
    return ClauseActions{{set_action(found->symbol, *option, std::nullopt)}, std::nullopt};
}

std::string describe_value(const InputRow &row) {
    return describe(row);
}
std::string describe_value(const AnswerRow &row) {
    return describe(row);
}

ActionKind set_action(std::string symbol, std::string value, std::optional<std::string> unit) {
    return ActionKind(ActionKind::Set{std::move(symbol), std::move(value), std::move(unit)});
}

std::string comma_list(std::span<const std::string> texts) {
    std::string out;
    for (const std::string &t : texts)
        out += (out.empty() ? "" : ", ") + t;
    return out;
}

// Tells a likely symbol from an ordinary word: a single word of at most 6 bytes that has a digit
// or is two or more capitals. "R9" and "VCC" pass, "window" and "T" do not. Callers use it to
// decide whether an unknown name deserves a "no such input" reply.
bool symbol_like(std::span<const CommandWord> words) {
    if (words.size() != 1)
        return false;
    const std::string &t = words[0].text;
    if (t.size() > 6)
        return false;
    bool digit = std::any_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    bool capitals =
        t.size() >= 2 && std::all_of(t.begin(), t.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    return digit || capitals;
}

// Drops the words that link a name to its value, so that "R1 to" leaves "R1". An empty result
// means no input was named, which the caller treats like "it".
std::vector<CommandWord> name_words(std::span<const CommandWord> words) {
    static constexpr std::array<std::string_view, 20> kSkipped = {
        "to",      "=",    "at",   "as", "be", "is", "equal", "equals", "of",  "should",
        "becomes", "into", "with", "on", "a",  "an", "the",   "its",    "now", "value"};
    std::vector<CommandWord> out;
    for (const CommandWord &w : words)
        if (!one_of(w.lower, kSkipped))
            out.push_back(w);
    return out;
}

// Tries three shapes in turn: number before "for", number at the end, and connector followed by an
// option or text. The order matters, because the third shape relies on no number being left in the
// words.
ClauseResult set_input_intent(std::span<const CommandWord> words, const ScreenModel &model) {
    static constexpr std::array<std::string_view, 10> kQuestion = {
        "a", "an", "how", "why", "what", "find", "which", "compute", "calculate", "determine"};
    static constexpr std::array<std::string_view, 14> kConnectors = {
        "to",     "=",  "at",     "as",      "be",   "is",   "equal",
        "equals", "of", "should", "becomes", "into", "with", "on"};
    static constexpr std::array<std::string_view, 6> kTrailing = {".",      "!",      "now",
                                                                  "please", "thanks", "instead"};
    static constexpr std::array<std::string_view, 3> kPronouns = {"it", "that", "this"};
    // "a" and "an" are refused as the first word although lead_count skips them: a clause opening
    // with them is taken as a question or description, while "set a ..." still passes.
    if (words.empty() || one_of(words[0].lower, kQuestion))
        return NotMine{};
    const std::size_t lead = lead_count(words);
    const bool verb_led = one_of(words[0].lower, kVerbs);

    // "use 10 V for VCC"
    auto for_at =
        std::find_if(words.begin(), words.end(), [](const CommandWord &w) { return w.lower == "for"; });
    if (for_at != words.end()) {
        const auto f = static_cast<std::size_t>(for_at - words.begin());
        // In "use 10 V for VCC" lead is 1 and "for" is at 3; the phrase at 1 spans 2 words and 1 +
        // 2 = 3, so it ends right before "for" and VCC is looked up. Parsing sees only the words
        // before "for". If the first number ends elsewhere, the clause goes on to the next shape.
        for (std::size_t p = lead; p < f; ++p) {
            auto number = parse_number_words(words.first(f), p);
            if (!number)
                continue;
            if (p + number->words == f) {
                std::span<const CommandWord> after = words.subspan(f + 1);
                InputLookup lookup = find_input(model.inputs, after);
                if (auto *message = std::get_if<std::string>(&lookup))
                    return Reply{*message};
                const auto &input = std::get<std::optional<InputRow>>(lookup);
                if (!input) {
                    if (verb_led && !model.inputs.empty())
                        return Reply{no_such_input(model, after)};
                    return NotMine{};
                }
                return set_result(*input, *number);
            }
            break;
        }
    }

    // "set R1 to 120 ohm", "R1 = 5"
    for (std::size_t p = lead; p < words.size(); ++p) {
        auto number = parse_number_words(words, p);
        if (!number)
            continue;
        // After the number only closing words such as "please" may follow; anything else means the
        // clause says more than this shape can read.
        for (std::size_t i = p + number->words; i < words.size(); ++i)
            if (!one_of(words[i].lower, kTrailing))
                return NotMine{};
        // For "set R1 to 120 ohm" lead is 1 and p is 3, so the words R1 and "to" are passed on and
        // R1 remains.
        std::vector<CommandWord> names = name_words(words.subspan(lead, p - lead));
        std::optional<InputRow> input;
        if (names.empty() || (names.size() == 1 && one_of(names[0].lower, kPronouns))) {
            const InputRow *last =
                model.last_set_symbol ? row_with_symbol(model, *model.last_set_symbol) : nullptr;
            if (last) {
                // A bare number is not enough to change the last set input: "set 5" does, "5"
                // alone does not. With a pronoun, as in "it = 5", no verb is needed.
                if (names.empty() && !verb_led)
                    return NotMine{};
                input = *last;
            } else if (names.size() == 1 && !model.inputs.empty()) {
                return Reply{which_input(model)};
            } else {
                return NotMine{};
            }
        } else {
            InputLookup lookup = find_input(model.inputs, names);
            if (auto *message = std::get_if<std::string>(&lookup))
                return Reply{*message};
            input = std::get<std::optional<InputRow>>(lookup);
            if (!input) {
                // "R9 = 5" is as clear a command as "set R9 to 5", so an equals sign right before
                // the number earns the same reply about an unknown input as a leading verb does.
                bool after_equals = p > 0 && words[p - 1].lower == "=";
                if ((verb_led || after_equals) && symbol_like(names)) {
                    if (model.inputs.empty())
                        return Reply{
                            fmt::format("no capability is open, so there is no input \"{}\" (open one first)",
                                        typed_text(names))};
                    return Reply{no_such_input(model, names)};
                }
                return NotMine{};
            }
            if (is_choice_like(*input)) {
                // A number that is itself one of the choices ("set M to 16") is that choice.
                if (input->type == "choice" && contains(input->choices, number->text))
                    return ClauseActions{{set_action(input->symbol, number->text, std::nullopt)},
                                         std::nullopt};
                return Reply{fmt::format("{} is one of: {}", input->symbol, options_text(*input))};
            }
        }
        return set_result(*input, *number);
    }

    // "change the window to Hann"
    auto connector = std::find_if(words.begin(), words.end(),
                                  [](const CommandWord &w) { return one_of(w.lower, kConnectors); });
    if (connector == words.end())
        return set_unnamed_choice(words, model, verb_led);
    const auto c = static_cast<std::size_t>(connector - words.begin());
    // No connector is also a lead word, so c is never below lead. In "set to Hann" they are equal:
    // the name is empty, find_input returns nothing, and the option is looked for among all choice
    // inputs.
    InputLookup lookup =
        find_input(model.inputs, c > lead ? words.subspan(lead, c - lead) : std::span<const CommandWord>());
    if (auto *message = std::get_if<std::string>(&lookup))
        return Reply{*message};
    const auto &input = std::get<std::optional<InputRow>>(lookup);
    if (!input)
        return set_unnamed_choice(words, model, verb_led);
    std::span<const CommandWord> after = words.subspan(c + 1);
    if (is_choice_like(*input)) {
        if (auto option = option_from_words(*input, after))
            return ClauseActions{{set_action(input->symbol, *option, std::nullopt)}, std::nullopt};
        return Reply{fmt::format("{} is one of: {}", input->symbol, options_text(*input))};
    }
    // The loop above returns on any number it can parse, so none is left here and a numeric input
    // has nothing to take. Inputs of other types get the words after the connector as typed.
    if (input->type == "number" || input->type == "integer" || after.empty())
        return NotMine{};
    return ClauseActions{{set_action(input->symbol, typed_text(after), std::nullopt)}, std::nullopt};
}

// Gives the amount in the input's own unit, or a message when the two cannot be compared. An
// amount without a unit is taken to be in that unit already.
std::variant<double, std::string> unit_compatible(const InputRow &input, const NumberPhrase &amount) {
    if (!amount.unit)
        return amount.value;
    auto given = unit_symbol(*amount.unit);
    if (!given)
        return fmt::format("\"{}\" is not a unit for {}", *amount.unit, input.symbol);
    auto own = unit_symbol(input.unit);
    if (!own)
        return fmt::format("{} has no unit to compare {} with", input.symbol, *amount.unit);
    if (given->base != own->base)
        return fmt::format("{} is in {}; {} is another quantity", input.symbol, input.unit, *amount.unit);
    // Through the shared base unit: 100 ohm for an input in kohm is 100 * 1 / 1000 = 0.1.
    return amount.value * given->factor / own->factor;
}

bool next_is_number(std::span<const CommandWord> words, std::size_t position) {
    return position + 1 < words.size() && parse_number_words(words, position + 1).has_value();
}

std::string divide_by_zero_text() {
    return "dividing by zero is not a value";
}

// Changes an input relative to its present value. The model is not const because intent_recompute
// may have to run before the figures can be checked.
ClauseResult relative_change_intent(std::span<const CommandWord> words, ScreenModel &model) {
    static constexpr std::array<std::pair<std::string_view, double>, 6> kFactors = {
        {{"double", 2}, {"twice", 2}, {"triple", 3}, {"treble", 3}, {"quadruple", 4}, {"halve", 0.5}}};
    static constexpr std::array<std::string_view, 3> kMultiply = {"multiplied", "multiply", "times"};
    static constexpr std::array<std::string_view, 2> kDivide = {"divided", "divide"};
    static constexpr std::array<std::string_view, 2> kAdd = {"plus", "add"};
    static constexpr std::array<std::string_view, 3> kSubtract = {"take", "minus", "subtract"};
    static constexpr std::array<std::string_view, 12> kUp = {"up",     "more",   "grow",    "lift",
                                                             "bump",   "raise",  "boost",   "bigger",
                                                             "larger", "higher", "greater", "increase"};
    static constexpr std::array<std::string_view, 11> kDown = {"cut",     "less",     "drop",     "down",
                                                               "lower",   "reduce",   "shrink",   "lessen",
                                                               "smaller", "decrease", "decrement"};
    static constexpr std::array<std::string_view, 4> kSmall = {"slightly", "somewhat", "little", "bit"};
    static constexpr std::array<std::string_view, 3> kLarge = {"lot", "way", "much"};
    static constexpr std::array<std::string_view, 2> kPronouns = {"it", "that"};
    // Words that are never part of an input's name. The multiply, divide, add, subtract, small and
    // large words must be listed here as well, since the loop below skips only kUp, kDown,
    // kFactors and this list; one left out would be taken for a name and spoil the lookup.
    static constexpr std::array<std::string_view, 57> kFiller = {
        "make",    "set",    "change", "the",      "a",     "bit",     "little",   "slightly",   "much",
        "lot",     "way",    "by",     "to",       "it",    "times",   "multiply", "multiplied", "divide",
        "divided", "add",    "plus",   "subtract", "minus", "take",    "from",     "in",         "half",
        "of",      "and",    "please", "value",    "some",  "more",    "less",     "than",       "is",
        "be",      "should", "turn",   "go",       "push",  "pull",    "can",      "you",        "would",
        "could",   "get",    "rather", "somewhat", "even",  "percent", "%",        "factor",     "fold",
        "away",    "off",    "x"};

    std::optional<double> factor;
    // The first match in table order wins, not the first in the clause.
    for (const auto &[word, value] : kFactors)
        if (has_word(words, word)) {
            factor = value;
            break;
        }
    if (!factor && (find_words(words, "in half") || find_words(words, "by half")))
        factor = 0.5;
    const bool multiply = any_word(words, kMultiply), divide = any_word(words, kDivide);
    const bool add = any_word(words, kAdd), subtract = any_word(words, kSubtract);
    const bool up = any_word(words, kUp), down = any_word(words, kDown);
    // Words for both directions contradict each other, and without any change word the clause is
    // not a relative change.
    if ((up && down) || !(factor || multiply || divide || add || subtract || up || down))
        return NotMine{};

    std::optional<NumberPhrase> amount;
    std::vector<CommandWord> names;
    // Sorts the words into amount and name: "increase R1 by 10%" leaves 10 with unit "%" as the
    // amount and R1 as the name. Of several numbers the last one counts.
    for (std::size_t i = 0; i < words.size();) {
        if (auto number = parse_number_words(words, i)) {
            i += number->words;
            amount = std::move(number);
            continue;
        }
        const std::string &w = words[i].lower;
        bool factor_word =
            std::any_of(kFactors.begin(), kFactors.end(), [&](const auto &f) { return f.first == w; });
        if (!one_of(w, kUp) && !one_of(w, kDown) && !factor_word && !one_of(w, kFiller))
            names.push_back(words[i]);
        ++i;
    }

    InputLookup lookup = find_input(model.inputs, names);
    if (auto *message = std::get_if<std::string>(&lookup))
        return Reply{*message};
    std::optional<InputRow> input = std::get<std::optional<InputRow>>(lookup);
    if (!input) {
        const bool pronoun = any_word(words, kPronouns);
        auto which = [&]() -> ClauseResult {
            if (model.inputs.empty())
                return NotMine{};
            return Reply{which_input(model)};
        };
        // "that" is not among the filler words, so "double that" leaves it in names; the pronoun
        // test lets it still mean the last set input.
        if (model.last_set_symbol && (names.empty() || pronoun)) {
            const InputRow *last = row_with_symbol(model, *model.last_set_symbol);
            if (!last)
                return NotMine{};
            input = *last;
        } else if (pronoun && names.empty()) {
            // With no input set yet, "make it smaller" while a figure is enlarged closes that
            // figure.
            if (!amount && model.enlarged_figure && down)
                return ClauseActions{{ActionKind(ActionKind::Close{})}, std::nullopt};
            // "make it bigger" with figures on screen enlarges a figure rather than asking for an input.
            if (!amount && (has_word(words, "bigger") || has_word(words, "larger"))) {
                // The titles are filled by the computation, so it has to run before they are
                // tested; otherwise a page not yet computed would seem to have no figures.
                intent_recompute(model);
                if (!model.figure_titles.empty())
                    return NotMine{};
            }
            return which();
        } else if (names.empty() && factor) {
            return which();
        } else if (!names.empty()) {
            // Only a name that looks like a symbol gets a reply, so that an ordinary sentence with
            // a word like "more" in it is left to others.
            if (!model.inputs.empty() && symbol_like(names))
                return Reply{no_such_input(model, names)};
            return NotMine{};
        } else {
            return NotMine{};
        }
    }

    double current = 0;
    std::string_view shown = trim_white(input->value);
    // The present value must read as a plain number, because the steps below calculate with it.
    if (!quvo::read_double(shown, current))
        return Reply{fmt::format("{} is \"{}\" now: only a number can be made larger or smaller",
                                 input->symbol, input->value)};
    if (!std::isfinite(current))
        return Reply{fmt::format("{} is \"{}\" now: only a finite number can be made larger or smaller",
                                 input->symbol, input->value)};

    double next = 0;
    // A factor word outranks any number in the clause; next come multiply and divide, then an
    // amount to add or take off, and last a bare direction.
    if (factor) {
        next = current * *factor;
    } else if (amount && multiply) {
        next = current * amount->value;
    } else if (amount && divide) {
        if (amount->value == 0)
            return Reply{divide_by_zero_text()};
        next = current / amount->value;
    } else if (amount) {
        // An explicit add or subtract word decides the sign before the direction does; an amount
        // with "up" or no direction is added.
        double sign = add ? 1.0 : subtract ? -1.0 : down ? -1.0 : 1.0;
        auto to =
            std::find_if(words.begin(), words.end(), [](const CommandWord &w) { return w.lower == "to"; });
        bool percent = amount->unit == std::optional<std::string>("%");
        // "raise R1 to 200 ohm" names the target, not the step, so it is set like a plain value. A
        // percentage after "to" is still handled as a change.
        if (to != words.end() && next_is_number(words, static_cast<std::size_t>(to - words.begin())) &&
            !percent)
            return set_result(*input, *amount);
        if (percent) {
            // From 50, up by 10% is 50 * (10 / 100 + 1), about 55; down by 10% is 50 * (-10 / 100
            // + 1), about 45.
            next = current * (sign * amount->value / 100 + 1);
        } else {
            auto converted = unit_compatible(*input, *amount);
            if (auto *message = std::get_if<std::string>(&converted))
                return Reply{*message};
            next = current + sign * std::get<double>(converted);
        }
    } else if (up || down) {
        // Without an amount the wording sets the step: from 50, "increase" gives 100, "slightly"
        // about 55 and "a lot" 500. Small words win if both kinds occur.
        const bool small = any_word(words, kSmall), large = any_word(words, kLarge);
        if (up)
            next = current * (small ? 1.1 : large ? 10.0 : 2.0);
        else
            next = current * (small ? 0.9 : large ? 0.1 : 0.5);
    } else {
        // An operation word without its number, such as "multiply R1", says nothing that can be
        // calculated.
        return NotMine{};
    }
    // An overflowing change would otherwise be written as "0"; the value itself was finite.
    if (!std::isfinite(next))
        return Reply{fmt::format("{} is \"{}\" now: the change would make it too large, beyond the largest "
                                 "number this program can represent (about 1.8e308)",
                                 input->symbol, input->value)};

    // An integer input gets a rounded result, halves away from zero: 5 halved is 2.5 and becomes
    // 3. The conversion saturates, because a plain cast of a double beyond the 64-bit range is
    // undefined.
    std::string text = input->type == "integer" ? std::to_string(quvo::saturating_i64(std::round(next)))
                                                : format_number(next);
    // The calculation was done in the input's own unit, so that unit goes with the new value even
    // if the amount was typed in another one.
    std::optional<std::string> unit;
    if (input->has_unit && !input->unit.empty())
        unit = input->unit;
    return ClauseActions{{set_action(input->symbol, std::move(text), std::move(unit))}, std::nullopt};
}

} // namespace kolvane::intent
