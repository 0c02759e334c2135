// Ratios and levels placed on inputs: "a ratio of 4", "3 dB more", a gain between two levels, a
// level at the asked frequency, values relative to another.
#include "ask/ask_placing_parts.hpp"

namespace quvo::reader {

namespace placing_parts {

// The input that takes a ratio of two amplitudes ("amplitude ratio V2/V1") or of two powers.
const InputSpec *stated_ratio_input(const Procedure &p, bool &amplitude) {
    for (const InputSpec &in : p.inputs) {
        std::string m = unicode::lower(in.meaning);
        if (in.required && in.type == "number" && (m.starts_with("amplitude ratio") || m.starts_with("power ratio"))) {
            amplitude = m.starts_with("amplitude");
            return &in;
        }
    }
    return nullptr;
}

// "Pout/Pin", "P2/P1", "Vo/Vi": a label that is one quantity's output over its input; true for amplitudes
// (voltages, currents), false for powers.
std::optional<bool> quotient_label(std::string_view top, std::string_view bottom) {
    if (top.size() < 2 || bottom.size() < 2 || top[0] != bottom[0] || std::string_view("pvi").find(top[0]) == std::string_view::npos)
        return std::nullopt;
    std::string_view a = top.substr(1), b = bottom.substr(1);
    if (a.starts_with('_'))
        a.remove_prefix(1);
    if (b.starts_with('_'))
        b.remove_prefix(1);
    if (!((a == "out" && b == "in") || (a == "o" && b == "i") || (a == "2" && b == "1")))
        return std::nullopt;
    return top[0] != 'p';
}

// "loss", "attenuation", "drops": the question counts the ratio the other way, as a loss in dB, which the
// conversion to dB does not give.
// With `device_named_only`, "attenuator" names the part the ratio is measured on and counts no loss: "the
// attenuator's output is one tenth of its input; its gain in dB?" asks that ratio in dB.
bool says_loss(const std::vector<QuestionToken> &tok, bool device_named_only) {
    static constexpr std::string_view kLoss[] = {"loss",       "losses",      "lose",       "loses",    "lost",
                                                 "attenuation", "attenuate",  "attenuates", "attenuator",
                                                 "attenuated", "drop",        "drops",      "dropped",  "down"};
    auto listed = [&](const std::string &w) {
        if (device_named_only && (w == "attenuator" || w == "attenuators"))
            return false;
        return one_of(kLoss, w);
    };
    return std::any_of(tok.begin(), tok.end(), [&](const QuestionToken &t) {
        std::string w = without_apostrophes(t.lower); // "attenuator's"
        return t.kind == TokenKind::Word && (listed(w) || listed(normalize_word(w)));
    });
}

struct StatedRatio {
    double ratio;                     // out / in
    std::size_t first, first_end;     // the two values with their units: [first, first_end)
    std::size_t second, second_end;
    std::vector<std::size_t> references = {}; // "rms", "peak-to-peak" read beside them
};

// "takes 20 mV in and gives 1.5 V out", "boosts 2 mW to 200 mW": two amplitudes, or two powers, whose
// words say which goes in and which comes out. Words beside either value ("100 mV rms in"), or any
// other value with a unit, leave them unread.
std::optional<StatedRatio> stated_ratio(const std::vector<QuestionToken> &tok, bool amplitude) {
    static const std::optional<Dimension> watt = unit_dimension("W");
    static const std::optional<Dimension> volt = unit_dimension("V");
    static const std::optional<Dimension> ampere = unit_dimension("A");
    struct Level {
        std::size_t token, end; // the number, and the token after its unit
        double si;
        Dimension dim; // volts and amperes make no ratio
        std::string reference = {}; // "rms", "peak" or "pp" said of an amplitude
        std::size_t said = 0;       // the token after the reference, or after the unit
    };
    // "100 mV rms", "2 V peak-to-peak", "1 V (peak)": the reference after an amplitude's unit.
    auto reference_at = [&](std::size_t i) -> std::string {
        if (i >= tok.size())
            return {};
        const std::string &w = tok[i].lower;
        return w == "rms" ? "rms" : w == "peak" || w == "pk" ? "peak" : w == "pp" || w == "p-p" || w == "peak-to-peak" ? "pp" : "";
    };
    std::vector<Level> levels;
    for (std::size_t k = 0; k < tok.size(); ++k) {
        if (tok[k].kind != TokenKind::Number)
            continue;
        std::optional<UnitReading> unit = read_unit_after(tok, k);
        // "2 Vpp", "1 Vrms": a volt with its reference written into the unit.
        std::string glued;
        if (!unit && amplitude && k + 1 < tok.size())
            if (std::optional<std::string> volts = voltage_with_reference(tok[k + 1].text))
                if (std::expected<ParsedUnit, std::string> parsed = parse_unit(*volts)) {
                    unit = UnitReading{*volts, 1, *parsed};
                    std::string tail = unicode::lower(tok[k + 1].text.substr(volts->size()));
                    glued = tail == "rms" ? "rms" : tail == "pp" ? "pp" : "peak";
                }
        if (!unit || unit->prefix_only || is_dimensionless(unit->parsed.dim))
            continue;
        const Dimension &d = unit->parsed.dim;
        bool fits = amplitude ? (volt && d == *volt) || (ampere && d == *ampere) : watt && same_dimension(d, *watt);
        // "(the supply is 5 V)", "a 12 V rail": what powers the stage is no level it passes.
        bool supply = false;
        for (std::size_t i = k, words = 0; i > 0 && words < 3; --i) {
            const QuestionToken &t = tok[i - 1];
            if (t.text == "," || t.text == ";" || t.text == "." || t.text == "(")
                break;
            if (t.kind != TokenKind::Word)
                continue;
            ++words;
            supply = supply || t.lower == "supply" || t.lower == "rail" || t.lower == "battery";
        }
        std::size_t after = k + 1 + unit->count;
        supply = supply || (after < tok.size() && (tok[after].lower == "supply" || tok[after].lower == "rail"));
        if (fits && supply)
            continue;
        if (!fits || levels.size() == 2 || (!levels.empty() && !(levels.front().dim == d)))
            return std::nullopt;
        Level level{k, k + 1 + unit->count, tok[k].value * unit->parsed.scale, d};
        level.said = level.end;
        level.reference = glued;
        if (amplitude && glued.empty()) {
            if (std::string r = reference_at(level.end); !r.empty())
                level.reference = r, level.said = level.end + 1;
            else if (level.end + 2 < tok.size() && tok[level.end].text == "(" && tok[level.end + 2].text == ")" &&
                     !(r = reference_at(level.end + 1)).empty())
                level.reference = r, level.said = level.end + 3;
        }
        levels.push_back(level);
    }
    // "the attenuator pad's gain in dB": the device named, its gain asked, is no loss asked for.
    auto device_gain = [&] {
        bool gain = false;
        for (const QuestionToken &t : tok) {
            std::string w = without_apostrophes(t.lower);
            gain = gain || w == "gain";
        }
        return gain;
    };
    if (levels.size() != 2 || !(levels[0].si > 0.0) || !(levels[1].si > 0.0) || (says_loss(tok) && !device_gain()))
        return std::nullopt;
    // "rms input 1 V, peak output 2 V": a reference said of either amplitude elsewhere than right after it.
    static constexpr std::string_view kReference[] = {"rms", "peak", "pk", "pp", "p-p", "peak-to-peak", "vpp", "vrms", "vp", "average"};
    std::size_t said_after = 0, written = 0;
    for (const Level &l : levels)
        said_after += l.said != l.end || !l.reference.empty() ? 1 : 0;
    for (std::size_t i = 0; i < tok.size(); ++i) {
        bool reference = one_of(kReference, tok[i].lower);
        // ("2 Vpp": the unit itself, with its reference)
        bool glued = std::any_of(levels.begin(), levels.end(), [&](const Level &l) { return l.said == l.end && i + 1 == l.end; });
        written += reference || (glued && voltage_with_reference(tok[i].text)) ? 1 : 0;
    }
    if (amplitude && written != said_after)
        return std::nullopt;
    // One reference said and not the other, or another than a sine's three, tells no ratio.
    if (levels[0].reference.empty() != levels[1].reference.empty())
        return std::nullopt;
    auto word = [&](std::size_t i) { return std::string(word_at(tok, i)); };
    // +1 in, -1 out, 0 unsaid; 2 when a word beside the value qualifies it.
    auto side = [&](const Level &v) {
        std::string after = word(v.said);
        // "150 mV going in", "2 V coming out"
        if ((after == "going" || after == "coming" || after == "fed") && v.said + 1 < tok.size())
            after = word(v.said + 1);
        if (after == "in" || after == "input")
            return 1;
        if (after == "out" || after == "output")
            return -1;
        // "20 V across the load", "1.2 V p-p on the scope": where a voltage is measured qualifies no side.
        if (!after.empty() && after != "and" && after != "to" && after != "across" && after != "on")
            return 2;
        std::size_t b = v.token;
        while (b > 0 && (word(b - 1) == "is" || word(b - 1) == "of" || word(b - 1) == "reads" ||
                         word(b - 1) == "measures" || tok[b - 1].text == "=" || tok[b - 1].text == ":"))
            --b;
        // "the output voltage is 4 V": the level's own noun between the side and the value.
        if (std::string noun = b > 0 ? word(b - 1) : std::string();
            b > 1 && (noun == "voltage" || noun == "current" || noun == "power" || noun == "level"))
            --b;
        std::string before = b > 0 ? word(b - 1) : std::string();
        if (before == "input")
            return 1;
        if (before == "output" || before == "out")
            return -1;
        return 0;
    };
    int a = side(levels[0]), b = side(levels[1]);
    if (a == 2 || b == 2)
        return std::nullopt;
    // "from 2 mW to 200 mW": the first goes in; "the ratio of 2 V to 8 V" is another order.
    std::string before_first = levels[0].token > 0 ? word(levels[0].token - 1) : std::string();
    bool to = a == 0 && b == 0 && levels[1].token == levels[0].said + 1 && word(levels[0].said) == "to" &&
              before_first != "of" && before_first != "between" && !before_first.empty();
    // "Mic level is 10 mV; the mixer output is 316 mV. How many dB is the mixer output above the mic level?":
    // the asking words name the level above and the one below, each by words said before one level only.
    std::optional<bool> first_above;
    if (!to && a * b != -1) {
        std::size_t above = 0;
        for (std::size_t i = levels[1].said; i < tok.size(); ++i)
            if (tok[i].lower == "above" || tok[i].lower == "over") {
                if (above != 0)
                    return std::nullopt;
                above = i;
            }
        if (above == 0)
            return std::nullopt;
        auto content = [&](std::size_t from, std::size_t to_) {
            std::vector<std::string> out;
            for (std::size_t i = from; i < to_ && i < tok.size(); ++i)
                if (tok[i].kind == TokenKind::Word && !is_stop_word(normalize_word(tok[i].lower)) && tok[i].lower != "is")
                    out.push_back(normalize_word(tok[i].lower));
            return out;
        };
        // the words before each level in its clause
        auto own = [&](const Level &l) {
            std::size_t i = l.token;
            while (i > 0 && tok[i - 1].kind == TokenKind::Word && l.token - i < 5)
                --i;
            return content(i, l.token);
        };
        std::size_t is = above;
        while (is > levels[1].said && tok[is - 1].lower != "is" && tok[is - 1].lower != "are")
            --is;
        std::size_t end = above + 1;
        while (end < tok.size() && tok[end].kind == TokenKind::Word)
            ++end;
        std::vector<std::string> upper = content(is, above), lower = content(above + 1, end);
        std::vector<std::string> own0 = own(levels[0]), own1 = own(levels[1]);
        auto names = [](const std::vector<std::string> &said, const std::vector<std::string> &of,
                        const std::vector<std::string> &other) {
            return !said.empty() && std::any_of(said.begin(), said.end(), [&](const std::string &w) {
                return one_of(of, w) && !one_of(other, w);
            });
        };
        bool up0 = names(upper, own0, own1), up1 = names(upper, own1, own0);
        bool low0 = names(lower, own0, own1), low1 = names(lower, own1, own0);
        if (up0 && low1 && !up1 && !low0)
            first_above = true;
        else if (up1 && low0 && !up0 && !low1)
            first_above = false;
        else
            return std::nullopt;
    }
    const Level &in = first_above ? (*first_above ? levels[1] : levels[0]) : to || a == 1 ? levels[0] : levels[1];
    const Level &out = &in == &levels[0] ? levels[1] : levels[0];
    // References of a sine that differ are read as its peaks: the rms is 1/sqrt(2) of the peak, the
    // peak-to-peak twice it.
    auto peak = [](const Level &l) {
        return l.reference == "rms" ? l.si * std::sqrt(2.0) : l.reference == "pp" ? l.si / 2.0 : l.si;
    };
    // (only where the words say the waves are sines)
    bool sine = std::any_of(tok.begin(), tok.end(), [](const QuestionToken &t) {
        return t.lower == "sine" || t.lower == "sines" || t.lower == "sinusoid" || t.lower == "sinusoidal" || t.lower == "sinewave";
    });
    if (in.reference != out.reference && !sine)
        return std::nullopt;
    double ratio = in.reference == out.reference ? out.si / in.si : peak(out) / peak(in);
    StatedRatio stated{ratio, levels[0].token, levels[0].said, levels[1].token, levels[1].said};
    for (const Level &l : levels)
        for (std::size_t i = l.end; i < l.said; ++i)
            if (!reference_at(i).empty())
                stated.references.push_back(i);
    return stated;
}

// "a voltage gain of 250x", "37 V/V", "Vout/Vin = 31.6", "gain_v = 31.6  # Vout/Vin": one plain number
// said to be a gain factor, of amplitudes (true) or of powers (false) by its own words: a unit over itself,
// an output-over-input label beside it, or the kind word before "gain" in its clause. A bare "gain of 250"
// tells neither kind and is left to the words, and so is a factor beside any other plain number ("a power
// gain of 100; we measured 80").
struct StatedFactor {
    double ratio;
    bool amplitude;
    std::size_t first, end;
    bool other_kind_said; // "Iout/Iin = 0.05, as a power ratio": a word of the other kind elsewhere
    bool asked_in_db;     // "... what's that in dB?": a dB that is no level's unit
};

std::optional<bool> ratio_kind(const std::string &w);

std::optional<StatedFactor> stated_factor(const std::vector<QuestionToken> &tok) {
    auto breaks = [](const QuestionToken &t) {
        return t.text == "." || t.text == "," || t.text == ";" || t.text == "?" || t.text == "!" || t.text == "(" ||
               t.text == ")" || t.text == "[" || t.text == "]" || t.text == "#";
    };
    std::optional<StatedFactor> found;
    std::size_t plain = 0;
    for (std::size_t k = 0; k < tok.size(); ++k) {
        if (tok[k].kind != TokenKind::Number)
            continue;
        // A member of a list is no factor.
        if ((k > 0 && (tok[k - 1].text == "," || tok[k - 1].text == "[" || tok[k - 1].kind == TokenKind::Number)) ||
            (k + 1 < tok.size() && tok[k + 1].kind == TokenKind::Number))
            continue;
        std::optional<bool> kind;
        std::size_t end = k + 1;
        if (k + 3 < tok.size() && tok[k + 2].text == "/" && !tok[k + 2].spaced && !tok[k + 3].spaced &&
            tok[k + 1].text == tok[k + 3].text) {
            const std::string &u = tok[k + 1].text;
            if (u == "V" || u == "A")
                kind = true;
            else if (u == "W")
                kind = false;
            end = k + 4;
        } else {
            if (read_unit_after(tok, k) ||
                (k + 1 < tok.size() && (unicode::lower(tok[k + 1].text).starts_with("db") || tok[k + 1].text == "%")))
                continue;
            bool glued = k + 1 < tok.size() && !tok[k + 1].spaced && (tok[k + 1].lower == "x" || tok[k + 1].text == "×");
            end = glued ? k + 2 : k + 1;
            // "Vout/Vin = 31.6", "Pout/Pin is 0.002"
            if (k >= 4 && tok[k - 3].text == "/" &&
                (tok[k - 1].text == "=" || tok[k - 1].text == ":" || tok[k - 1].lower == "is" || tok[k - 1].lower == "of"))
                kind = quotient_label(tok[k - 4].lower, tok[k - 2].lower);
            // "31.6  # Vout/Vin of the preamp", "31.6 (Vout/Vin)"
            std::size_t j = end;
            // (a comment mark is read as a full stop by then)
            if (j < tok.size() && (tok[j].text == "#" || tok[j].text == "(" || tok[j].text == "."))
                ++j;
            if (!kind && j + 2 < tok.size() && tok[j + 1].text == "/")
                kind = quotient_label(tok[j].lower, tok[j + 2].lower);
            // "the voltage gain of my preamp is 250x", "power gain: 40"
            for (std::size_t i = k, steps = 0; !kind && i > 1 && steps < 7; --i, ++steps) {
                const QuestionToken &t = tok[i - 1];
                if (breaks(t) || t.kind == TokenKind::Number)
                    break;
                if (normalize_word(t.lower) == "gain") {
                    kind = ratio_kind(tok[i - 2].lower);
                    break;
                }
            }
        }
        if (!kind || !(tok[k].value > 0.0)) {
            ++plain;
            continue;
        }
        if (found)
            return std::nullopt;
        found = StatedFactor{tok[k].value, *kind, k, end, false, false};
    }
    if (!found || plain != 0)
        return std::nullopt;
    for (std::size_t k = 0; k < tok.size(); ++k) {
        std::optional<bool> said = ratio_kind(tok[k].lower);
        found->other_kind_said = found->other_kind_said || (said && *said != found->amplitude);
        found->asked_in_db = found->asked_in_db ||
                             ((tok[k].lower == "db" || tok[k].lower.starts_with("decibel")) &&
                              (k == 0 || tok[k - 1].kind != TokenKind::Number));
    }
    return found;
}
std::optional<bool> said_ratio_kind(const std::vector<QuestionToken> &tok);

} // namespace placing_parts

std::vector<const Procedure *> procedures_taking_a_stated_ratio(const PackModel &pack,
                                                                const std::vector<QuestionToken> &tokens) {
    std::vector<const Procedure *> out;
    // Most questions state no two such levels: look at the procedures only when they do.
    bool amplitudes = stated_ratio(tokens, true).has_value(), powers = stated_ratio(tokens, false).has_value();
    if (std::optional<StatedFactor> factor = stated_factor(tokens);
        factor && factor->asked_in_db && !factor->other_kind_said && !says_loss(tokens))
        (factor->amplitude ? amplitudes : powers) = true;
    // "the output current is three quarters of the input current ... in dB?": a part or a multiple of a
    // quantity said in words, where no word of the capability's name is.
    if (std::optional<bool> kind = said_ratio_kind(tokens))
        (*kind ? amplitudes : powers) = true;
    // "17.5 dB. What is that as a linear V/V figure?": a level in dB asked as a unit over itself is the
    // ratio of that unit's kind.
    bool in_db = false;
    std::optional<bool> asked;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        in_db = in_db || (tokens[k].kind == TokenKind::Number && k + 1 < tokens.size() && tokens[k + 1].lower == "db");
        if (k + 2 < tokens.size() && tokens[k].kind == TokenKind::Word && tokens[k + 1].text == "/" &&
            tokens[k].text == tokens[k + 2].text && (k == 0 || tokens[k - 1].kind != TokenKind::Number)) {
            if (tokens[k].text == "V" || tokens[k].text == "A")
                asked = true;
            else if (tokens[k].text == "W")
                asked = false;
        }
    }
    if (in_db && asked)
        for (const Procedure &p : pack.procedures)
            if (p.inputs.size() == 1 && p.inputs.front().symbol == "dB" &&
                std::any_of(p.outputs.begin(), p.outputs.end(), [&](const OutputSpec &o) {
                    return unicode::lower(o.meaning).starts_with(*asked ? "amplitude ratio" : "power ratio");
                }))
                out.push_back(&p);
    if (!amplitudes && !powers)
        return out;
    for (const Procedure &p : pack.procedures) {
        bool amplitude = false;
        if (stated_ratio_input(p, amplitude) && (amplitude ? amplitudes : powers))
            out.push_back(&p);
    }
    return out;
}

namespace placing_parts {

// "1/4 of the input power", "one tenth of its input amplitude", "multiplies the voltage by 32": a ratio of
// output to input said as a fraction or a factor, and whether it is of amplitudes (true) or powers (false).
// The tokens it spans are [first, end).
struct SaidRatio {
    double ratio;
    bool amplitude;
    std::size_t first, end;
};

std::optional<bool> ratio_kind(const std::string &w) {
    std::string n = normalize_word(w);
    if (n == "power")
        return false;
    if (n == "amplitude" || n == "voltage" || n == "current")
        return true;
    return std::nullopt;
}

std::optional<SaidRatio> said_ratio(const std::vector<QuestionToken> &tok) {
    static constexpr std::pair<std::string_view, double> kParts[] = {
        {"half", 2.0},     {"third", 3.0},      {"quarter", 4.0},    {"fifth", 5.0},      {"sixth", 6.0},
        {"seventh", 7.0},  {"eighth", 8.0},     {"ninth", 9.0},      {"tenth", 10.0},     {"twentieth", 20.0},
        {"fiftieth", 50.0}, {"hundredth", 100.0}, {"thousandth", 1000.0}, {"fourth", 4.0}, {"twelfth", 12.0},
        {"sixteenth", 16.0}, {"thirtieth", 30.0}, {"fortieth", 40.0}, {"millionth", 1e6}};
    // "twice the input voltage", "3x the input power": a factor said by a word or a glued sign.
    auto factor_at = [&](std::size_t k) -> std::pair<double, std::size_t> {
        const std::string &w = tok[k].lower;
        if (tok[k].kind == TokenKind::Number && tok[k].value > 0.0 && k + 1 < tok.size() &&
            (tok[k + 1].lower == "times" || (!tok[k + 1].spaced && (tok[k + 1].lower == "x" || tok[k + 1].text == "×"))))
            return {tok[k].value, k + 2};
        if (w == "twice" || w == "double")
            return {2.0, k + 1};
        return {0.0, k};
    };
    static constexpr std::string_view kNumerators[] = {"two", "three", "four", "five", "six", "seven", "eight", "nine"};
    auto ends = [&](std::size_t i) {
        return i >= tok.size() || tok[i].text == "." || tok[i].text == ";" || tok[i].text == "?" || tok[i].text == ",";
    };
    // "quarter", "quarters": the parts a word names, or 0.
    auto parts_of = [&](std::string_view w, bool plural) {
        if (plural && w.ends_with("s"))
            w.remove_suffix(1);
        else if (plural)
            return 0.0;
        for (auto [word, parts] : kParts)
            if (w == word)
                return parts;
        return 0.0;
    };
    // "two thirds", "three-quarters": a numerator said in words over plural parts.
    auto numerator_of = [&](std::string_view w) {
        auto at = std::find(std::begin(kNumerators), std::end(kNumerators), w);
        return at == std::end(kNumerators) ? 0.0 : static_cast<double>(at - std::begin(kNumerators) + 2);
    };
    for (std::size_t k = 0; k < tok.size(); ++k) {
        double ratio = 0.0;
        std::size_t of = 0;
        bool bare_half = false; // "half the input power": no "of" needed
        std::string_view lw = tok[k].lower;
        std::size_t dash = lw.find('-');
        if (tok[k].kind == TokenKind::Number && k + 3 < tok.size() && tok[k + 1].text == "/" && !tok[k + 1].spaced &&
            tok[k + 2].kind == TokenKind::Number && !tok[k + 2].spaced && tok[k + 2].value > 0.0 &&
            tok[k].value > 0.0) {
            ratio = tok[k].value / tok[k + 2].value, of = k + 3;
        } else if ((lw == "one" || lw == "a") && k + 2 < tok.size() && parts_of(tok[k + 1].lower, false) > 0.0) {
            ratio = 1.0 / parts_of(tok[k + 1].lower, false), of = k + 2;
        } else if (lw != "half" && parts_of(lw, false) > 0.0 && k + 1 < tok.size() && tok[k + 1].lower == "of" &&
                   (k == 0 || (tok[k - 1].kind != TokenKind::Number && numerator_of(tok[k - 1].lower) == 0.0 &&
                               tok[k - 1].lower != "one" && tok[k - 1].lower != "a"))) {
            // "is third of input voltage": the article dropped
            ratio = 1.0 / parts_of(lw, false), of = k + 1;
        } else if (lw == "half" && (k == 0 || tok[k - 1].kind != TokenKind::Word ||
                                   (tok[k - 1].lower != "a" && tok[k - 1].lower != "one" && tok[k - 1].lower != "and"))) {
            ratio = 0.5, of = k + 1, bare_half = true;
        } else if (tok[k].kind == TokenKind::Number && tok[k].value > 0.0 && tok[k].value < 1.0 && k + 1 < tok.size() &&
                   tok[k + 1].lower == "of" && (k == 0 || tok[k - 1].text != "/")) {
            // "passes 0.05 of the input amplitude", "one-thousandth of the power"
            ratio = tok[k].value, of = k + 1;
        } else if (tok[k].kind == TokenKind::Number && tok[k].value > 0.0 && tok[k].value < 100.0 && k + 2 < tok.size() &&
                   (tok[k + 1].lower == "percent" || tok[k + 1].text == "%") && tok[k + 2].lower == "of" &&
                   (k == 0 || tok[k - 1].text != "/")) {
            // "20 percent of the input voltage", "60 % of the source amplitude"
            ratio = tok[k].value / 100.0, of = k + 2;
        } else if (dash != std::string_view::npos && k + 1 < tok.size()) {
            // "one-thousandth of the incident power", "two-thirds of the input voltage"
            std::string_view head = lw.substr(0, dash), rest = lw.substr(dash + 1);
            if (head == "one" && parts_of(rest, false) > 0.0)
                ratio = 1.0 / parts_of(rest, false), of = k + 1;
            else if (numerator_of(head) > 0.0 && parts_of(rest, true) > 0.0)
                ratio = numerator_of(head) / parts_of(rest, true), of = k + 1;
        }
        if (ratio > 0.0 && ratio < 1.0) {
            // "... of the input power", "... of its input amplitude", "1/8 of the power", "of the incident power"
            std::size_t i = of + 1;
            if (bare_half && of < tok.size() && (tok[of].lower == "the" || tok[of].lower == "its"))
                i = of;
            else if (of >= tok.size() || tok[of].lower != "of")
                continue;
            while (i < tok.size() && (tok[i].lower == "the" || tok[i].lower == "its" || tok[i].lower == "their"))
                ++i;
            // "0.93 of what the amp puts out", "a third of what goes in": the reference said as a clause,
            // whose kind is the subject's.
            if (i < tok.size() && tok[i].lower == "what") {
                std::size_t e = i + 1;
                while (e < tok.size() && e < i + 7 && tok[e].kind == TokenKind::Word)
                    ++e;
                if (e > i + 1 && ends(e)) {
                    std::optional<bool> kind;
                    for (std::size_t j = k, words = 0; !kind && j > 0 && words < 5 && tok[j - 1].kind == TokenKind::Word; --j, ++words)
                        kind = ratio_kind(without_apostrophes(tok[j - 1].lower));
                    if (kind)
                        return SaidRatio{ratio, *kind, k, e};
                }
                continue;
            }
            // "of the main-line power", "of the forward power", "of the source amplitude", "of the generator's
            // voltage"
            std::size_t named = i;
            auto possessive = [&](std::size_t j) { return tok[j].lower.ends_with("'s") || tok[j].lower.ends_with("’s"); };
            for (std::size_t steps = 0; steps < 2 && i < tok.size() &&
                                        (possessive(i) || (i > named && possessive(i - 1) && tok[i].lower == "output") ||
                                         (tok[i].kind == TokenKind::Word && tok[i].lower.find('-') != std::string::npos &&
                                          !ratio_kind(tok[i].lower)) ||
                                         tok[i].lower == "reference" || tok[i].lower == "supply" || tok[i].lower == "nominal" ||
                                         tok[i].lower == "available" || tok[i].lower == "sent" || tok[i].lower == "incoming" ||
                                         tok[i].lower == "input" || tok[i].lower == "incident" || tok[i].lower == "applied" ||
                                         tok[i].lower == "forward" || tok[i].lower == "main-line" || tok[i].lower == "mainline" ||
                                         tok[i].lower == "main" || tok[i].lower == "line" || tok[i].lower == "source" ||
                                         tok[i].lower == "original" || tok[i].lower == "transmitter" ||
                                         tok[i].lower == "transmitted" || tok[i].lower == "generator");
                 ++steps)
                ++i;
            if (i < tok.size())
                if (std::optional<bool> kind = ratio_kind(tok[i].lower))
                    return SaidRatio{ratio, *kind, k, i + 1};
            continue;
        }
        // "the load current is 12.5 times the DAC current": a factor over the same kind of quantity.
        if (auto [factor, after] = factor_at(k);
            factor > 0.0 && after < tok.size() && (tok[after].lower == "the" || tok[after].lower == "its")) {
            std::optional<bool> kind;
            std::size_t i = after + 1;
            for (; i < tok.size() && i < after + 5 && !ends(i) && tok[i].kind == TokenKind::Word && !kind; ++i)
                kind = ratio_kind(without_apostrophes(tok[i].lower));
            // "the output voltage is 8 times the input": the kind said of the subject
            bool closed = i >= tok.size() || ends(i) || tok[i].kind != TokenKind::Word;
            for (std::size_t j = k, words = 0; !kind && closed && j > 0 && words < 5 && tok[j - 1].kind == TokenKind::Word; --j, ++words)
                kind = ratio_kind(without_apostrophes(tok[j - 1].lower));
            // (beside another plain number of its sentence, "a power gain of 100, but we measure 80 times", the
            // words pick; "Rev C (500 units): the load current is 12.5 times ..." leaves the heading's aside)
            auto closes = [&](std::size_t j) {
                const std::string &t = tok[j].text;
                return t == "." || t == "?" || t == "!" || t == ";" || t == ":";
            };
            std::size_t from = k, to = k;
            while (from > 0 && !closes(from - 1))
                --from;
            while (to < tok.size() && !closes(to))
                ++to;
            bool alone = true;
            for (std::size_t j = from; j < to && alone; ++j)
                alone = j == k || tok[j].kind != TokenKind::Number || read_unit_after(tok, j).has_value();
            if (kind && closed && alone)
                return SaidRatio{factor, *kind, k, after};
        }
        // "the booster doubles the input power", "the voltage halves": a factor said by the verb, of the
        // kind its object or its subject names, in a sentence with no number.
        static constexpr std::pair<std::string_view, double> kVerbs[] = {
            {"doubles", 2.0}, {"doubled", 2.0}, {"halves", 0.5},     {"halved", 0.5},
            {"triples", 3.0}, {"tripled", 3.0}, {"quadruples", 4.0}, {"quadrupled", 4.0}};
        if (auto verb = std::find_if(std::begin(kVerbs), std::end(kVerbs), [&](const auto &v) { return v.first == tok[k].lower; });
            verb != std::end(kVerbs)) {
            std::size_t from = k, to = k;
            while (from > 0 && !ends(from - 1) && tok[from - 1].text != ":")
                --from;
            while (!ends(to) && tok[to].text != ":")
                ++to;
            bool numbers = false;
            for (std::size_t j = from; j < to; ++j)
                numbers = numbers || tok[j].kind == TokenKind::Number;
            std::optional<bool> kind;
            for (std::size_t j = k + 1; !kind && j < to && j < k + 5; ++j)
                kind = ratio_kind(without_apostrophes(tok[j].lower));
            for (std::size_t j = k, words = 0; !kind && j > from && words < 5; --j, ++words)
                kind = ratio_kind(without_apostrophes(tok[j - 1].lower));
            if (kind && !numbers)
                return SaidRatio{verb->second, *kind, k, k + 1};
            continue;
        }
        // "multiplies the mic's signal voltage by 32", "boosts the power by a factor of 4"
        const std::string &w = tok[k].lower;
        if (w != "multiplies" && w != "multiply" && w != "multiplied" && w != "boosts" && w != "amplifies" &&
            w != "scales")
            continue;
        std::optional<bool> kind;
        std::size_t i = k + 1;
        for (; !ends(i) && tok[i].lower != "by"; ++i)
            if (std::optional<bool> said = ratio_kind(without_apostrophes(tok[i].lower)))
                kind = said;
        if (!kind || ends(i))
            continue;
        std::size_t v = i + 1;
        if (v >= tok.size() || tok[v].kind != TokenKind::Number || !(tok[v].value > 0.0) || read_unit_after(tok, v) ||
            (v + 1 < tok.size() && unicode::lower(tok[v + 1].text).starts_with("db")))
            continue;
        return SaidRatio{tok[v].value, *kind, v, v + 1};
    }
    return std::nullopt;
}

// "The input voltage is 4 times the output voltage", "the input power is 0.5 of the output power": the
// input said as a part or multiple of the output (the factor at token `first`) is the ratio the other way
// round, and "how many dB is that" may ask either way.
bool said_of_input_over_output(const std::vector<QuestionToken> &tok, std::size_t first) {
    auto says = [&](std::size_t from, std::size_t to, std::string_view w) {
        for (std::size_t j = from; j < to && j < tok.size(); ++j)
            if (tok[j].kind == TokenKind::Word && (tok[j].lower == w || without_apostrophes(tok[j].lower) == std::string(w) + "s"))
                return true;
        return false;
    };
    auto closes = [&](std::size_t j) {
        const std::string &t = tok[j].text;
        return t == "." || t == "?" || t == "!" || t == ";" || t == ":" || t == ",";
    };
    // (a factor: "4 times", "0.5 of", "40 % of", "3x", "twice")
    const std::string next = first + 1 < tok.size() ? tok[first + 1].lower : std::string();
    if (tok[first].kind == TokenKind::Number
            ? !(next == "times" || next == "of" || next == "%" || next == "percent" || next == "x" || next == "×")
            : !(tok[first].lower == "twice" || tok[first].lower == "double" || tok[first].lower == "thrice" ||
                tok[first].lower == "triple"))
        return false;
    std::size_t start = first;
    while (start > 0 && !closes(start - 1))
        --start;
    // (the reference: the words after the factor, up to its quantity's noun)
    std::size_t end = first + 1;
    while (end < tok.size() && end < first + 8 && !closes(end) && !ratio_kind(tok[end].lower))
        ++end;
    return end < tok.size() && ratio_kind(tok[end].lower) && says(start, first, "input") && !says(start, first, "output") &&
           says(first, end, "output");
}

// The kind of a ratio said in words and asked in dB, where no loss is said.
std::optional<bool> said_ratio_kind(const std::vector<QuestionToken> &tok) {
    bool asked_in_db = false;
    for (std::size_t k = 0; k < tok.size(); ++k)
        asked_in_db = asked_in_db || ((tok[k].lower == "db" || tok[k].lower.starts_with("decibel")) &&
                                      (k == 0 || tok[k - 1].kind != TokenKind::Number));
    if (!asked_in_db || says_loss(tok, true))
        return std::nullopt;
    std::optional<SaidRatio> said = said_ratio(tok);
    return said && !said_of_input_over_output(tok, said->first) ? std::optional<bool>(said->amplitude) : std::nullopt;
}

} // namespace placing_parts

// "signal/noise 4 mW / 2 uW", "max/min 5 V / 3 V": two values written as a pair after two words written
// as a pair go in the same order, each to the one open input its word names. The nearest word is the
// second's, so without this the first value went to the second word's input.
void Reader::slashed_word_pairs() {
    std::size_t n = tok_.size();
    for (std::size_t i = 0; i + 5 < n; ++i) {
        if (tok_[i].kind != TokenKind::Word || !text_is(i + 1, "/") || tok_[i + 2].kind != TokenKind::Word)
            continue;
        // Up to two more words ("power", "envelope") and an "=" or ":" before the first value.
        std::size_t v1 = i + 3;
        while (v1 < n && v1 < i + 5 && tok_[v1].kind == TokenKind::Word)
            ++v1;
        if (v1 < n && (text_is(v1, "=") || text_is(v1, ":")))
            ++v1;
        if (v1 >= n || tok_[v1].kind != TokenKind::Number || used_[v1])
            continue;
        std::optional<UnitReading> u1 = read_unit_after(tok_, v1);
        std::size_t slash = v1 + 1 + (u1 ? u1->count : 0);
        if (!u1 && slash < n && tok_[slash].kind == TokenKind::Word && tok_[slash].lower.starts_with("db"))
            ++slash;
        std::size_t v2 = slash + 1;
        if (!text_is(slash, "/") || v2 >= n || tok_[v2].kind != TokenKind::Number || used_[v2])
            continue;
        std::optional<UnitReading> u2 = read_unit_after(tok_, v2);
        std::string w1 = normalize_word(tok_[i].lower), w2 = normalize_word(tok_[i + 2].lower);
        // The value as the input takes it: in a unit of its kind, or a pure number.
        auto value_of = [&](std::size_t v, const std::optional<UnitReading> &u, const InputSpec &in) -> std::optional<InputValue> {
            if (dimensioned(in)) {
                if (!u || u->prefix_only || !same_dimension(kind_of(in)->dim, u->parsed.dim))
                    return std::nullopt;
                return InputValue::from_text(fmt::format("{} {}", tok_[v].text, u->unit));
            }
            if (u || (in.type == "integer" && !is_whole(tok_[v].value)))
                return std::nullopt;
            return in.type == "integer" ? InputValue::from_int(saturating_i64(tok_[v].value))
                                        : InputValue::from_float(tok_[v].value);
        };
        // The one open input whose words hold this word and not the other, and that takes the value.
        auto named = [&](const std::string &w, const std::string &other, std::size_t v,
                         const std::optional<UnitReading> &u) -> const InputSpec * {
            const InputSpec *only = nullptr;
            for (const InputSpec &in : proc_.inputs) {
                if (!is_number_type(in.type) || placed_.contains(in.symbol) || !value_of(v, u, in))
                    continue;
                WordSet words = value_words(in);
                if (!words.contains(w) || words.contains(other))
                    continue;
                if (only)
                    return nullptr;
                only = &in;
            }
            return only;
        };
        const InputSpec *a = named(w1, w2, v1, u1), *b = named(w2, w1, v2, u2);
        std::optional<InputValue> x1 = a ? value_of(v1, u1, *a) : std::nullopt;
        std::optional<InputValue> x2 = b ? value_of(v2, u2, *b) : std::nullopt;
        if (!a || !b || a == b || !x1 || !x2) {
            // Two values of one kind after two words in pair are never placed the other way round.
            if (u1 && u2 && !u1->prefix_only && !u2->prefix_only && same_dimension(u1->parsed.dim, u2->parsed.dim) &&
                (a || b)) {
                doubt(fmt::format("the values written for '{}' and '{}' are not read as a pair", tok_[i].text, tok_[i + 2].text));
                used_[v1] = used_[v2] = 1;
            }
            continue;
        }
        placed_.insert_or_assign(a->symbol, std::move(*x1));
        placed_.insert_or_assign(b->symbol, std::move(*x2));
        mark_used(v1, v2 + (u2 ? u2->count : 0) + 1);
    }
}

void Reader::ratio_of_two_values() {
    bool amplitude = false;
    const InputSpec *ratio = stated_ratio_input(proc_, amplitude);
    if (!ratio || placed_.contains(ratio->symbol))
        return;
    for (std::size_t k = 0; k < tok_.size(); ++k)
        if ((tok_[k].kind == TokenKind::Number || tok_[k].lower == "twice" || tok_[k].lower == "double" ||
             tok_[k].lower == "thrice" || tok_[k].lower == "triple") &&
            !used_[k] && said_of_input_over_output(tok_, k)) {
            doubt(fmt::format("{} gives the input over the output, the ratio the other way round", tok_[k].text));
            used_[k] = 1;
            return;
        }
    std::optional<StatedRatio> r = stated_ratio(tok_, amplitude);
    // "The voltage gain is 10x. What power gain in dB?": a gain its words say is of the other kind is no
    // ratio of this one.
    std::optional<StatedFactor> factor = stated_factor(tok_);
    if (!r && factor && factor->amplitude != amplitude) {
        doubt(fmt::format("{} is a {} gain, which is no {} ratio", tok_[factor->first].text,
                          factor->amplitude ? "voltage" : "power", amplitude ? "amplitude" : "power"));
        return;
    }
    // An attenuator's "how many dB" may be its loss, a positive figure; asked as its gain, the sign is said.
    std::optional<SaidRatio> said_of_part = r ? std::nullopt : said_ratio(tok_);
    bool gain_asked = std::any_of(ask_tok_.begin(), ask_tok_.end(), [](const QuestionToken &t) {
        return t.lower == "gain" || t.lower == "gains";
    });
    // "The attenuator's output is a quarter of its input. Express this voltage ratio in dB", "... How many dB
    // is that?": the part named, and no word of a loss, asks the signed ratio in dB, as for any other part.
    // "What is its attenuation in dB?" still asks the loss, which the conversion does not give.
    bool part_named_only = said_of_part.has_value() && (gain_asked || !says_loss(ask_tok_, true));
    if (!r && !says_loss(tok_, part_named_only)) {
        // A ratio said of amplitudes places only on an amplitude ratio, one of powers on a power ratio.
        std::optional<SaidRatio> said = said_of_part;
        // "the output voltage is 8 times the input. Power gain in dB?"
        if (said && said->amplitude != amplitude) {
            doubt(fmt::format("{} is a ratio of {}, which is no {} ratio", tok_[said->first].text,
                              said->amplitude ? "amplitudes" : "powers", amplitude ? "amplitude" : "power"));
            return;
        }
        if (!said || said->amplitude != amplitude) {
            if (!factor || !factor->asked_in_db || factor->other_kind_said || used_[factor->first])
                return;
            placed_.insert_or_assign(ratio->symbol, InputValue::from_float(factor->ratio));
            mark_used(factor->first, factor->end);
            return;
        }
        for (std::size_t j = said->first; j < said->end; ++j)
            if (tok_[j].kind == TokenKind::Number && used_[j])
                return;
        placed_.insert_or_assign(ratio->symbol, InputValue::from_float(said->ratio));
        mark_used(said->first, said->end);
        // "one quarter of the input power (ratio 0.25)": the ratio said again as a number is the same value.
        for (std::size_t j = 1; j < tok_.size(); ++j) {
            std::size_t w = j - 1;
            while (w > 0 && (tok_[w].text == "=" || tok_[w].text == ":" || tok_[w].lower == "of" || tok_[w].lower == "a"))
                --w;
            if (tok_[j].kind == TokenKind::Number && !used_[j] && tok_[w].lower == "ratio" &&
                std::fabs(tok_[j].value - said->ratio) <= 1e-9 * said->ratio && !read_unit_after(tok_, j))
                used_[j] = 1;
        }
        return;
    }
    if (!r || used_[r->first] || used_[r->second])
        return;
    placed_.insert_or_assign(ratio->symbol, InputValue::from_float(r->ratio));
    out_.qualifiers_read.insert(out_.qualifiers_read.end(), r->references.begin(), r->references.end());
    mark_used(r->first, r->first_end);
    mark_used(r->second, r->second_end);
}

// The one input of a conversion from a level in decibels to a ratio, while it is still open; none for any
// other capability.
const InputSpec *Reader::open_level_of_conversion() const {
    const InputSpec *db = nullptr;
    for (const InputSpec &in : proc_.inputs)
        if (in.required && in.type == "number" && unicode::lower(in.meaning) == "level in decibels")
            db = &in;
    bool gives_ratio = std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [](const OutputSpec &o) {
        std::string m = unicode::lower(o.meaning);
        return m.starts_with("amplitude ratio") || m.starts_with("power ratio");
    });
    if (!db || !gives_ratio || proc_.inputs.size() != 1 || placed_.contains(db->symbol))
        return nullptr;
    return db;
}

// "from 10 dBV at its input to 30 dBV at its output", "takes -20 dBm in and delivers +10 dBm": two levels
// against one reference whose words say which goes in and which comes out differ by the gain in dB. Levels
// against two references ("-50 dBV in, 0 dBu out"), a loss, or any third level leave them unread.
void Reader::gain_between_two_levels() {
    const InputSpec *db = open_level_of_conversion();
    if (!db || says_loss(tok_))
        return;
    static constexpr std::string_view kReferences[] = {"dbm", "dbw", "dbv", "dbu", "dbmv", "dbuv", "dbµv", "dbμv"};
    std::vector<std::size_t> levels;
    std::string reference;
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || !tok_[k + 1].lower.starts_with("db"))
            continue;
        const std::string &r = tok_[k + 1].lower;
        if (!one_of(kReferences, r) ||
            (!reference.empty() && r != reference) || levels.size() == 2 || used_[k] || used_[k + 1])
            return;
        reference = r;
        levels.push_back(k);
    }
    if (levels.size() != 2)
        return;
    auto word_at = [&](std::size_t i) { return i < tok_.size() && tok_[i].kind == TokenKind::Word ? tok_[i].lower : std::string(); };
    // A clause ends at a mark, a joining word or another value with its unit.
    auto breaks = [&](std::size_t i) {
        const std::string &w = tok_[i].lower;
        return tok_[i].kind == TokenKind::Number || (i > 0 && tok_[i - 1].kind == TokenKind::Number) || w == "," ||
               w == ";" || w == "." || w == "?" || w == "(" || w == "and" || w == "but" || w == "while" || w == "whereas";
    };
    // +1 in, -1 out, 0 unsaid, 2 both
    auto side = [&](std::size_t k) {
        int found = 0;
        auto take = [&](int s) { found = found == 0 || found == s ? s : 2; };
        // "-20 dBm in", "10 dBV at its input", "30 dBV at the output", "-20 dBm input"
        std::size_t a = k + 2;
        if (std::string w = word_at(a); w == "in" || w == "input")
            take(1);
        else if (w == "out" || w == "output")
            take(-1);
        // "the input is 0 dBV", "output sits at 8 dBV", "delivers +10 dBm", "puts out +22 dBu", "takes a -20 dBm input"
        for (std::size_t i = k, words = 0; i > 0 && words < 4 && !breaks(i - 1) && word_at(i - 1) != "to"; --i, ++words) {
            std::string w = word_at(i - 1);
            if (w == "input" || w == "takes" || w == "accepts")
                take(1);
            else if (w == "output" || w == "out" || w == "delivers" || w == "outputs" || w == "produces")
                take(-1);
        }
        return found;
    };
    int a = side(levels[0]), b = side(levels[1]);
    // "from -60 dBm to -35 dBm", "from 10 dBV at its input to 30 dBV": the first goes in.
    bool from_to = levels[0] > 0 && word_at(levels[0] - 1) == "from" && levels[1] > 0 && word_at(levels[1] - 1) == "to";
    for (std::size_t i = levels[0] + 2; from_to && i + 1 < levels[1]; ++i)
        from_to = !breaks(i);
    if (from_to && (a == -1 || b == 1 || a == 2 || b == 2))
        return;
    if (!from_to && a * b != -1)
        return;
    std::size_t in = from_to || a == 1 ? levels[0] : levels[1], out = in == levels[0] ? levels[1] : levels[0];
    placed_.insert_or_assign(db->symbol, InputValue::from_float(tok_[out].value - tok_[in].value));
    for (std::size_t k : levels)
        used_[k] = used_[k + 1] = 1;
}

// "3 dB down at 1 kHz and 12 dB down at 10 kHz. What amplitude ratio is it at 10 kHz?": the asking sentence
// names the frequency of one of the levels, each said at its own frequency; that level is the one
// converted ("N dB down" is -N dB), and the frequencies only tell the levels apart. A level said of a loss
// without "down", or any level not said at a frequency, leaves them unread.
void Reader::level_at_the_asked_frequency() {
    const InputSpec *db = open_level_of_conversion();
    std::size_t start = last_sentence_start();
    if (!db || start == 0)
        return;
    auto word = [&](std::size_t i) { return i < tok_.size() && tok_[i].kind == TokenKind::Word ? tok_[i].lower : std::string(); };
    // "at 10 kHz": the frequency in hertz and the token after it
    auto frequency_at = [&](std::size_t i) -> std::optional<std::pair<double, std::size_t>> {
        if (word(i) != "at" || i + 1 >= tok_.size() || tok_[i + 1].kind != TokenKind::Number)
            return std::nullopt;
        std::optional<UnitReading> u = read_unit_after(tok_, i + 1);
        if (!u || u->prefix_only || !u->unit.ends_with("Hz"))
            return std::nullopt;
        return std::pair{tok_[i + 1].value * u->parsed.scale, i + 2 + u->count};
    };
    struct Level {
        std::size_t token, end;
        double value, hz;
    };
    std::vector<Level> levels;
    for (std::size_t k = 0; k + 1 < start; ++k) {
        if (tok_[k].kind != TokenKind::Number || !tok_[k + 1].lower.starts_with("db"))
            continue;
        bool down = word(k + 2) == "down" || word(k + 2) == "below";
        std::optional<std::pair<double, std::size_t>> at = frequency_at(k + 2 + (down ? 1 : 0));
        if (tok_[k + 1].lower != "db" || !at || used_[k] || (!down && says_loss(tok_)))
            return;
        levels.push_back({k, at->second, down ? -std::fabs(tok_[k].value) : tok_[k].value, at->first});
    }
    std::optional<std::pair<double, std::size_t>> asked;
    std::size_t asked_at = 0;
    for (std::size_t i = start; i < tok_.size(); ++i) {
        if (std::optional<std::pair<double, std::size_t>> at = frequency_at(i)) {
            if (asked)
                return;
            asked = at, asked_at = i;
        }
    }
    if (levels.empty() || !asked)
        return;
    auto same = [&](double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b)); };
    const Level *picked = nullptr;
    for (const Level &l : levels) {
        if (!same(l.hz, asked->first))
            continue;
        if (picked)
            return;
        picked = &l;
    }
    if (!picked)
        return;
    placed_.insert_or_assign(db->symbol, InputValue::from_float(picked->value));
    for (const Level &l : levels)
        mark_used(l.token, l.end);
    mark_used(asked_at, asked->second);
}

// "S11 reads -20 dB", "the SWR is quoted as 6 dB": a reflection coefficient or a standing wave ratio written
// as its level in dB, 20 log10 of the ratio. S11 is at most 0 dB and a VSWR at least 0 dB; a level of the
// other sign, or a second level in dB, leaves it unread.
void Reader::ratio_written_in_db() {
    const InputSpec *in = nullptr;
    bool swr = false;
    for (const InputSpec &i : proc_.inputs) {
        std::string m = unicode::lower(i.meaning);
        if (i.required && i.type == "number" && (m.starts_with("magnitude of the reflection coefficient") ||
                                                 m.starts_with("voltage standing wave ratio")))
            in = &i, swr = m.starts_with("voltage");
    }
    if (!in || proc_.inputs.size() != 1 || placed_.contains(in->symbol))
        return;
    std::optional<std::size_t> level;
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k)
        if (tok_[k].kind == TokenKind::Number && tok_[k + 1].lower.starts_with("db")) {
            if (level || tok_[k + 1].lower != "db" || used_[k])
                return;
            level = k;
        }
    if (!level)
        return;
    std::size_t k = *level;
    double x = tok_[k].value;
    if (swr && !(x > 0.0))
        return;
    // The ratio's name before the value in its clause: "S11 measured at", "VSWR expressed in dB is".
    std::optional<std::size_t> s_number; // the 11 of "S11" read as a number
    bool named = false;
    for (std::size_t i = k, words = 0; i > 0 && words < 6 && !named; --i) {
        const QuestionToken &t = tok_[i - 1];
        const std::string &w = t.lower;
        if (w == "," || w == ";" || w == "." || w == "?" || w == ":" || w == "(")
            break;
        if (t.kind == TokenKind::Number) {
            // "S11" split into the letter and its port numbers
            bool port = !swr && i >= 2 && !t.spaced && tok_[i - 2].lower == "s" && (t.text == "11" || t.text == "22");
            if (!port)
                break;
            named = true, s_number = i - 1;
            continue;
        }
        if (t.kind != TokenKind::Word)
            continue;
        ++words;
        // "the reflection coefficient is -20 dB", "|Γ| = -14 dB": the reflection coefficient's own name. It, or
        // "a return loss of 14 dB", nearer the level leaves a standing wave ratio unread.
        bool gamma = w == "γ" || w == "gamma" || (w == "coefficient" && i >= 2 && tok_[i - 2].lower == "reflection");
        if (swr && (gamma || (w == "loss" && i >= 2 && tok_[i - 2].lower == "return")))
            break;
        // "the standing wave ratio was logged as 6 dB"
        bool standing = w == "ratio" && i >= 3 && tok_[i - 2].lower == "wave" && tok_[i - 3].lower == "standing";
        named = swr ? (w == "swr" || w == "vswr" || standing) : (w == "s11" || w == "s22" || gamma);
    }
    // "a -20 dB reflection coefficient": the name after the level.
    if (!named && !swr && k + 3 < tok_.size())
        named = tok_[k + 2].lower == "reflection" && tok_[k + 3].lower == "coefficient";
    if (!named || (!swr && !(x < 0.0)))
        return;
    placed_.insert_or_assign(in->symbol, InputValue::from_float(std::pow(10.0, x / 20.0)));
    used_[k] = used_[k + 1] = 1;
    if (s_number)
        used_[*s_number] = 1;
}

// "a tone 5 kHz below Nyquist", "2 V higher than the input": a value given relative to another is no
// value of an input; levels in dB are left to the readings that convert them.
void Reader::relative_values() {
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number)
            continue;
        std::optional<UnitReading> unit = read_unit_after(tok_, k);
        std::size_t j = k + 1 + (unit ? unit->count : 0);
        if (j + 1 >= tok_.size() || tok_[j].kind != TokenKind::Word || tok_[j + 1].kind != TokenKind::Word)
            continue;
        const std::string &w = tok_[j].lower;
        bool relative = w == "below" || w == "above" || w == "beyond" ||
                        ((w == "higher" || w == "lower" || w == "more" || w == "less") && tok_[j + 1].lower == "than");
        if (relative)
            doubt(fmt::format("'{}' after {} gives the value relative to another, which this reading does not read",
                              tok_[j].text, tok_[k].text));
    }
}

} // namespace quvo::reader
