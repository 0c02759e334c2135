// Qualifiers read by converting the value. Each rule converts only where the input's meaning fixes the
// conversion (a sine's peak, a power ratio in dB, a velocity positive when approaching); anything else is
// left to the doubts of ask_evidence.cpp.
#include "ask/ask_qualifiers.hpp"
#include "ask/ask_reader.hpp"

#include "ask/ask_words.hpp"
#include "model/engine.hpp"

#include <quvo/unicode.hpp>
#include <quvo/units.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <cstdlib>
#include <expected>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quvo {

// "Vpp", "mVpp", "Vrms", "Vpk", "V-peak": a voltage unit with its reference glued on.
std::optional<std::string> voltage_with_reference(std::string_view text) {
    if (text.size() < 2 || text.find('V') == std::string_view::npos)
        return std::nullopt;
    for (std::string_view tail : {"pp", "rms", "pk", "p", "-peak", "-pk"}) {
        if (text.size() <= tail.size() || !text.ends_with(tail))
            continue;
        std::string_view unit = text.substr(0, text.size() - tail.size());
        if (unit.back() != 'V' || !parse_unit(unit))
            continue;
        return std::string(unit);
    }
    return std::nullopt;
}

namespace {

bool has(std::string_view text, std::string_view piece) { return text.find(piece) != std::string_view::npos; }

// A value the qualifiers give an input the reading needs, in the declared input order.
void place_in_order(const Procedure &p, AskCandidate &c, const std::string &symbol, InputValue value) {
    auto at = c.inputs.begin();
    for (const InputSpec &other : p.inputs) {
        if (other.symbol == symbol)
            break;
        if (at != c.inputs.end() && at->first == other.symbol)
            ++at;
    }
    c.inputs.insert(at, {symbol, std::move(value)});
    std::erase(c.needs, symbol);
}

// A doubt said once, however many values it is said of.
void doubt_once(AskCandidate &c, std::string doubt) {
    if (!one_of(c.doubts, doubt))
        c.doubts.push_back(std::move(doubt));
}

// Words that open the asking clause: after a value ("10 V, then rms?", "... and the rms?"), and right after a
// spaced dash, where "which" asks too but "so", "then" and "and" still go on about the value.
constexpr std::array<std::string_view, 11> kOpensAsking = {"what",    "whats",     "how",       "then", "so", "find",
                                                           "give",    "compute",   "calculate", "determine", "and"};
constexpr std::array<std::string_view, 9> kAskingAfterDash = {"what", "whats",   "how",       "which",    "find",
                                                              "give", "compute", "calculate", "determine"};

std::string number_text(double x) {
    if (std::abs(x) < 1e-300)
        return "0";
    return fmt::format("{}", x);
}


std::optional<ParsedUnit> power_unit(std::string_view text) {
    std::expected<ParsedUnit, std::string> u = parse_unit(text);
    std::expected<ParsedUnit, std::string> watt = parse_unit("W");
    if (!u || !watt || u->dim != watt->dim || u->offset != 0.0)
        return std::nullopt;
    return *u;
}

bool says_dbm(const InputSpec &in) { return has(unicode::lower(in.meaning), "in dbm"); }

// "a noise temperature of 35 K", "Te = 75 K": the word just before the value that names a temperature.
std::optional<std::size_t> temperature_named(const std::vector<QuestionToken> &tokens, std::size_t k) {
    for (std::size_t i = k, n = 0; i-- > 0 && n < 4; ++n) {
        if (tokens[i].kind == TokenKind::Number)
            return std::nullopt;
        std::string w = unicode::lower(tokens[i].text);
        if (w == "temperature" || w == "te" || w == "tn")
            return i;
    }
    return std::nullopt;
}

// The token of "degrees" after the number at k ("90 degrees", "90 electrical degrees", "45°"), or 0.
std::size_t degrees_after(const std::vector<QuestionToken> &tokens, std::size_t k) {
    for (std::size_t j = k + 1; j < tokens.size() && j <= k + 2; ++j) {
        std::string w = unicode::lower(tokens[j].text);
        if (w == "degrees" || w == "degree" || w == "deg" || w == "\u00b0")
            return j;
        if (w != "electrical")
            return 0;
    }
    return 0;
}

// The number and unit of a placed scalar value: "20 V" is 20 and "V".
std::optional<std::pair<double, std::string>> placed_number(const InputValue &v) {
    if (v.is_float())
        return std::pair{v.float_value(), std::string()};
    if (v.is_int())
        return std::pair{static_cast<double>(v.int_value()), std::string()};
    if (v.is_json()) {
        if (!v.json().is_number())
            return std::nullopt;
        return std::pair{*v.json().as_double(), std::string()};
    }
    const std::string &text = v.text();
    char *end = nullptr;
    double x = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(x))
        return std::nullopt;
    std::string unit(end);
    while (!unit.empty() && unit.front() == ' ')
        unit.erase(unit.begin());
    return std::pair{x, unit};
}

InputValue with_number(double x, const std::string &unit) {
    if (unit.empty())
        return InputValue::from_float(x);
    return InputValue::from_text(fmt::format("{} {}", number_text(x), unit));
}

} // namespace

// "output-to-input voltage ratio", "Pout/Pin", "the ratio of output voltage to input voltage", "the output
// voltage as a fraction of the input": the ratio asked is what comes out over what goes in (true), or, said
// as "Pin/Pout", "input-to-output", the other way round (false). Said both ways, neither is read.
std::optional<bool> asked_ratio_direction(const std::vector<QuestionToken> &tok) {
    auto side = [](std::string_view w) -> int {
        static constexpr std::array<std::string_view, 8> kOut = {"out", "output", "pout", "vout", "p2", "v2", "p_out", "v_out"};
        static constexpr std::array<std::string_view, 8> kIn = {"in", "input", "pin", "vin", "p1", "v1", "p_in", "v_in"};
        return one_of(kOut, w) ? 1 : one_of(kIn, w) ? -1 : 0;
    };
    auto quantity = [](std::string_view w) { return w == "voltage" || w == "power" || w == "amplitude"; };
    bool out_in = false, in_out = false;
    auto pair = [&](int a, int b) {
        out_in = out_in || (a == 1 && b == -1);
        in_out = in_out || (a == -1 && b == 1);
    };
    // The side named at token j, past "the", "its" and a quantity's noun after it.
    auto side_at = [&](std::size_t j) {
        while (j < tok.size() && (tok[j].lower == "the" || tok[j].lower == "its"))
            ++j;
        return j < tok.size() ? side(tok[j].lower) : 0;
    };
    for (std::size_t i = 0; i < tok.size(); ++i) {
        std::string raw = unicode::lower(tok[i].text);
        // "return loss": what comes back over what goes in, no output over input of the part.
        if (raw == "return" && i + 1 < tok.size() && (tok[i + 1].lower == "loss" || tok[i + 1].lower == "losses"))
            return std::nullopt;
        // "output-to-input", "out-to-in"
        if (std::size_t to = raw.find("-to-"); to != std::string::npos && tok[i].kind == TokenKind::Word)
            pair(side(raw.substr(0, to)), side(raw.substr(to + 4)));
        // "Pout/Pin", "out/in", "P2/P1"
        if (i + 2 < tok.size() && tok[i + 1].text == "/")
            pair(side(raw), side(unicode::lower(tok[i + 2].text)));
        // "power ratio out to in", "out over in"
        if (i + 2 < tok.size() && (raw == "out" || raw == "in") && (tok[i + 1].lower == "to" || tok[i + 1].lower == "over"))
            pair(side(raw), side(tok[i + 2].lower));
        // "the ratio of output voltage to input voltage"
        if (raw == "ratio" && i + 4 < tok.size() && tok[i + 1].lower == "of") {
            std::size_t j = i + 2;
            while (j < tok.size() && (tok[j].lower == "the" || tok[j].lower == "its"))
                ++j;
            if (j + 2 < tok.size() && side(tok[j].lower) != 0) {
                std::size_t to = j + 1 + (quantity(tok[j + 1].lower) ? 1 : 0);
                if (to + 1 < tok.size() && tok[to].lower == "to")
                    pair(side(tok[j].lower), side_at(to + 1));
            }
        }
        // "the output voltage as a fraction of the input", "the output power as a fraction of its input"
        if (raw == "fraction" && i >= 3 && i + 2 < tok.size() && tok[i - 1].lower == "a" && tok[i - 2].lower == "as" &&
            tok[i + 1].lower == "of") {
            bool subject_out = side(tok[i - 3].lower) == 1 ||
                               (i >= 4 && side(tok[i - 4].lower) == 1 && quantity(tok[i - 3].lower));
            if (subject_out)
                pair(1, side_at(i + 2));
        }
    }
    if (out_in == in_out)
        return std::nullopt;
    return out_in;
}

namespace {

class Qualifiers {
public:
    Qualifiers(const PackModel &pack, const std::vector<QuestionToken> &tokens) : pack_(pack), tok_(tokens) {
        for (const QuestionToken &t : tokens)
            words_.push_back(t.kind == TokenKind::Word ? normalize_word(joined_lower(t.text)) : std::string());
        for (std::size_t i = 0; i < tokens.size(); ++i)
            unit_.push_back(i > 0 && tokens[i - 1].kind == TokenKind::Number && is_word(i) &&
                            (parse_unit(tokens[i].text) || voltage_with_reference(tokens[i].text)));
        energy_ = energy_words();
        radiated_ = std::any_of(words_.begin(), words_.end(), [](const std::string &w) { return w == "eirp" || w == "erp"; });
        passed_share_ = passed_share();
        lost_share_ = lost_share();
        std::optional<bool> direction = asked_ratio_direction(tokens);
        out_over_in_ = direction == true;
        in_over_out_ = direction == false;
    }

    void read(AskCandidate &c) const {
        const Procedure *p = find_capability(pack_.procedures, c.capability);
        if (p == nullptr)
            return;
        // A converted value takes its doubt away: only where the answer leads with what is asked.
        bool leads = c.target && (c.target_named || *c.target == p->primary);
        for (auto &[symbol, value] : c.inputs) {
            if (!leads)
                break;
            auto spec = std::find_if(p->inputs.begin(), p->inputs.end(),
                                     [&](const InputSpec &in) { return in.symbol == symbol; });
            if (spec == p->inputs.end())
                continue;
            if (spec->type == "vector" && value.is_json()) {
                linear_levels(*spec, c, value);
                percent_list(c, value);
                continue;
            }
            if (!is_number_type(spec->type))
                continue;
            std::optional<std::pair<double, std::string>> placed = placed_number(value);
            if (!placed)
                continue;
            std::optional<std::size_t> k = token_of(placed->first, placed->second);
            if (!k)
                k = level_token_of(*spec, placed->first);
            if (!k)
                continue;
            Value v{*k, placed->first, placed->second, {}};
            // In this order: a linear Es/N0 is first a level, then per bit.
            bool changed = linear_level(*spec, v);
            changed = symbol_energy(*p, c, *spec, v) || changed;
            changed = peak_reference(*p, *spec, v) || changed;
            changed = reactance_sign(*spec, v) || changed;
            changed = loss_sign(*spec, v) || changed;
            changed = gain_sign(*spec, v) || changed;
            changed = radius(*spec, v) || changed;
            changed = electrical_degrees(*spec, v) || changed;
            changed = dipole_gain(*spec, v) || changed;
            changed = velocity_sign(*spec, v) || changed;
            changed = two_sided_width(*spec, v) || changed;
            changed = nepers(*spec, v) || changed;
            changed = times_smaller(*spec, v) || changed;
            changed = zero_crossings(*spec, v) || changed;
            if (!changed)
                continue;
            value = with_number(v.x, v.unit);
            c.qualifiers_read.insert(c.qualifiers_read.end(), v.read.begin(), v.read.end());
        }
        if (leads) {
            dft_even(*p, c);
            notch_bandwidth(*p, c);
        }
        radiated_power(*p, c, leads);
        optional_inputs_said(*p, c);
        ignored_values(c);
        unread_words(*p, c);
        energy_doubts(*p, c);
        converted_levels(*p, c);
    }

private:
    const PackModel &pack_;
    const std::vector<QuestionToken> &tok_;

    // An optional input left unread though a word of it is said: "air-dielectric", "the dielectric is air"
    // set a relative permittivity to 1, what the input takes when none is given; "Design a quarter-wave
    // section" is what is asked of it, not its design frequency.
    void optional_inputs_said(const Procedure &p, AskCandidate &c) const {
        static constexpr std::string_view kHead = "the question mentions '";
        for (const InputSpec &in : p.inputs) {
            if (in.required)
                continue;
            std::string tail = fmt::format("' of the optional input {}, which is not read", in.symbol);
            auto doubt = std::find_if(c.doubts.begin(), c.doubts.end(), [&](const std::string &d) {
                return d.starts_with(kHead) && d.ends_with(tail);
            });
            if (doubt == c.doubts.end())
                continue;
            std::string w = doubt->substr(kHead.size(), doubt->size() - kHead.size() - tail.size());
            std::string m = unicode::lower(in.meaning);
            if (is_number_type(in.type) && has(m, "permittivity") && has(m, "1 if not given") && air_said()) {
                c.doubts.erase(doubt);
            } else if (std::vector<std::string> ws = word_set(in.meaning);
                       only_verb(w) && std::none_of(words_.begin(), words_.end(), [&](const std::string &q) {
                           return q != w && !is_generic_word(q) && one_of(ws, q);
                       })) {
                c.doubts.erase(doubt);
            }
        }
    }

    // "DC offset 0.5 V (ignore it)", "the noise floor is -90 dBm (ignore it)": the values of the clause the
    // question sets aside say nothing of what is asked; a reading that took one of them doubts.
    void ignored_values(AskCandidate &c) const {
        for (const auto &[start, end] : ignored_clauses(tok_)) {
            std::vector<std::size_t> numbers;
            for (std::size_t j = start; j < end; ++j)
                if (tok_[j].kind == TokenKind::Number)
                    numbers.push_back(j);
            // A list written as one ("[4, 3, 2, 1]") takes no loose value of the question.
            bool lists_written = std::any_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) { return t.kind == TokenKind::List; });
            // "a 1 ms pulse ... (not at the 1 kHz null)": a value of another kind than the one placed is no
            // value the reading took.
            auto other_kind = [&](std::size_t j, const std::string &unit) {
                std::optional<UnitReading> u = read_unit_after(tok_, j);
                std::expected<ParsedUnit, std::string> placed = unit.empty() ? std::unexpected(std::string()) : parse_unit(unit);
                return u && !u->prefix_only && placed && !same_dimension(u->parsed.dim, placed->dim);
            };
            bool taken = std::any_of(c.inputs.begin(), c.inputs.end(), [&](const auto &input) {
                std::string unit;
                std::vector<double> xs;
                if (input.second.is_json() && input.second.json().is_array()) {
                    if (lists_written)
                        return false;
                    for (const Json &item : input.second.json().as_array())
                        if (std::optional<double> x = item.as_double())
                            xs.push_back(*x);
                } else if (std::optional<std::pair<double, std::string>> placed = placed_number(input.second)) {
                    xs.push_back(placed->first);
                    unit = placed->second;
                }
                return std::any_of(xs.begin(), xs.end(), [&](double x) {
                    return std::any_of(numbers.begin(), numbers.end(), [&](std::size_t j) {
                        return numbers_agree(tok_[j].value, x, 1e-12) && !other_kind(j, unit);
                    });
                });
            });
            if (taken) {
                c.doubts.push_back(
                    fmt::format("the question says to ignore {}, which this reading takes", tok_[numbers.front()].text));
                continue;
            }
            // The placing set a value the question is not about aside already ("index 2, not bin 1"): it was
            // never counted as unread.
            if (tok_[start].lower != "not")
                c.unread -= std::min(numbers.size(), c.unread);
        }
    }

    bool air_said() const {
        static constexpr std::array<std::string_view, 7> kAir = {"air",       "vacuum",     "airdielectric", "airspaced",
                                                                 "airfilled", "airinsulated", "airline"};
        return std::any_of(words_.begin(), words_.end(), [](const std::string &w) { return one_of(kAir, w); });
    }

    // Every time the word is said it is a verb: an article follows it ("design a filter").
    bool only_verb(const std::string &w) const {
        static constexpr std::array<std::string_view, 8> kArticles = {"a", "an", "the", "this", "our", "my", "your", "its"};
        bool said = false;
        for (std::size_t i = 0; i < words_.size(); ++i) {
            if (words_[i] != w)
                continue;
            if (i + 1 >= words_.size() || !one_of(kArticles, words_[i + 1]))
                return false;
            said = true;
        }
        return said;
    }
    std::vector<std::string> words_;
    std::vector<bool> unit_; // a unit written after a number
    struct EnergyWords {
        std::vector<std::size_t> symbol, bit, plain, other;
    };
    EnergyWords energy_;
    bool radiated_ = false; // "EIRP" or "ERP" said
    bool passed_share_ = false; // the share that gets through is asked
    bool lost_share_ = false;   // the share lost on the way is asked
    bool out_over_in_ = false;  // the ratio of output to input is asked
    bool in_over_out_ = false;  // the ratio of input to output is asked

    struct Value {
        std::size_t token;
        double x;
        std::string unit;
        std::vector<std::size_t> read; // qualifier tokens taken in
    };

    // The token of a placed value; a number written twice ("1 kW ... m = 1") is told apart by the unit
    // written after it, and "a 3 dBd antenna ... also a 3 dBd antenna" (the same value in the same unit) reads
    // the same either time.
    std::optional<std::size_t> token_of(double x, std::string_view unit = {}) const {
        std::vector<std::size_t> found;
        for (std::size_t k = 0; k < tok_.size(); ++k)
            if (tok_[k].kind == TokenKind::Number && numbers_agree(tok_[k].value, x, 1e-12))
                found.push_back(k);
        auto placed = unit.empty() ? std::expected<ParsedUnit, std::string>() : parse_unit(unit);
        if (found.size() > 1 && placed) {
            std::vector<std::size_t> in_unit = found;
            std::erase_if(in_unit, [&](std::size_t k) {
                if (k + 1 >= unit_.size() || !unit_[k + 1])
                    return true;
                auto written = parse_unit(tok_[k + 1].text);
                return !(written && written->dim == placed->dim && written->scale == placed->scale);
            });
            // A value converted from another unit ("2 dBd" placed in dBi) is written in none of the placed one.
            if (!in_unit.empty())
                found = std::move(in_unit);
        }
        auto same_word_after = [&](std::size_t k) {
            return k + 1 < tok_.size() && found.front() + 1 < tok_.size() && tok_[k + 1].kind == TokenKind::Word &&
                   tok_[k + 1].lower == tok_[found.front() + 1].lower;
        };
        if (found.empty() || !std::all_of(found.begin() + 1, found.end(), same_word_after))
            return std::nullopt;
        return found.front();
    }

    // "16-QAM at Es/N0 = 16 dB": a level in dB is the number written in dB, whatever else shares it; "3 dBd
    // at each end" writes the same level twice, and either is it.
    std::optional<std::size_t> level_token_of(const InputSpec &in, double x) const {
        if (!has(unicode::lower(in.meaning), "in db"))
            return std::nullopt;
        std::optional<std::size_t> found;
        for (std::size_t k = 0; k < tok_.size(); ++k) {
            if (tok_[k].kind != TokenKind::Number || !numbers_agree(tok_[k].value, x, 1e-12) || !written_in_db(k))
                continue;
            if (found && (tok_[*found].text != tok_[k].text ||
                          unicode::lower(tok_[*found + 1].text) != unicode::lower(tok_[k + 1].text)))
                return std::nullopt;
            if (!found)
                found = k;
        }
        return found;
    }

    bool is_word(std::size_t i) const { return i < tok_.size() && tok_[i].kind == TokenKind::Word; }

    // "10 km away" is a distance, no direction.
    bool distance_before(std::size_t i) const {
        if (i > 0 && tok_[i - 1].kind == TokenKind::Number)
            return true;
        if (i < 2 || tok_[i - 2].kind != TokenKind::Number)
            return false;
        std::expected<ParsedUnit, std::string> unit = parse_unit(tok_[i - 1].text);
        std::expected<ParsedUnit, std::string> metre = parse_unit("m");
        return unit && metre && unit->dim == metre->dim;
    }

    // The value's unit, when a word right after it is one.
    std::size_t after_unit(std::size_t k) const { return k + 1 < unit_.size() && unit_[k + 1] ? k + 2 : k + 1; }

    bool is_unit_word(std::size_t i) const { return i < unit_.size() && unit_[i]; }

    // The words that describe the value at k: up to four before it, back to the previous value or an
    // "and", and up to three after its unit, up to the next value or a comma. Small words are not counted.
    std::vector<std::size_t> described_by(std::size_t k, bool before = true) const {
        std::vector<std::size_t> out;
        std::size_t counted = 0;
        for (std::size_t i = k; before && i-- > 0 && counted < 4;) {
            // "Eb/N0" is one name.
            if (tok_[i].text == "/" && !tok_[i].spaced && i > 0 && is_word(i - 1) && is_word(i + 1) &&
                !tok_[i + 1].spaced)
                continue;
            if (!is_word(i) || is_unit_word(i) || words_[i] == "and" || words_[i] == "with")
                break;
            out.push_back(i);
            counted += is_stop_word(words_[i]) ? 0 : 1;
        }
        counted = 0;
        for (std::size_t j = after_unit(k); j < tok_.size() && counted < 3; ++j) {
            const std::string &t = tok_[j].text;
            // "a2 = 0.9 - how big is the pole radius?": a spaced dash before an asking word opens the question.
            bool asking = t == "-" && tok_[j].spaced && is_word(j + 1) && tok_[j + 1].spaced &&
                          one_of(kAskingAfterDash, words_[j + 1]);
            if (tok_[j].kind == TokenKind::Number || tok_[j].kind == TokenKind::List || t == "," || t == "." ||
                t == ";" || t == "?" || t == ":" || asking || (j > k + 1 && words_[j] == "and"))
                break;
            if (!is_word(j))
                continue;
            out.push_back(j);
            counted += is_stop_word(words_[j]) ? 0 : 1;
        }
        return out;
    }

    // Only the word right before the value and the words after its unit: "the rms of 120 V" asks for the
    // rms, it does not describe 120 V.
    std::vector<std::size_t> right_beside(std::size_t k) const {
        std::vector<std::size_t> out;
        if (k > 0 && is_word(k - 1))
            out.push_back(k - 1);
        if (is_word(k + 1) && voltage_with_reference(tok_[k + 1].text)) // "5 Vpp"
            out.push_back(k + 1);
        std::vector<std::size_t> after = described_by(k, false);
        out.insert(out.end(), after.begin(), after.end());
        return out;
    }

    bool written_in_db(std::size_t k) const {
        return k + 1 < tok_.size() && unicode::lower(tok_[k + 1].text).starts_with("db");
    }

    // A level in dB that is a power ratio by its meaning: "5 (linear)", "1000 (linear, not dB)", "10 as a
    // linear ratio" is 10 log10 of the ratio.
    bool linear_level(const InputSpec &in, Value &v) const {
        std::string m = unicode::lower(in.meaning);
        if (!has(m, "in db") || written_in_db(v.token) || v.x <= 0.0 || !v.unit.empty())
            return false;
        if (!has(m, "eb/n0") && !has(m, "noise ratio") && !has(m, "antenna gain") && !has(m, "available gain") &&
            !has(m, "noise figure"))
            return false;
        std::vector<std::size_t> said;
        for (std::size_t i : described_by(v.token)) {
            bool after = i > v.token;
            // "not dB", "not in dB": the reference said the other way round; a noise factor is the noise
            // figure as a ratio.
            if (words_[i] == "linear" || (after && (words_[i] == "ratio" || tok_[i].text == "times")) ||
                (words_[i] == "factor" && i > 0 && words_[i - 1] == "noise" && has(m, "noise figure")) ||
                (after && words_[i] == "not" && i + 1 < tok_.size() &&
                 (words_[i + 1] == "db" || (words_[i + 1] == "in" && i + 2 < tok_.size() && words_[i + 2] == "db"))))
                said.push_back(i);
        }
        // "1000:1" is a ratio, never a level.
        std::size_t k = v.token;
        bool quotient = k + 2 < tok_.size() && tok_[k + 1].text == ":" && !tok_[k + 1].spaced &&
                        tok_[k + 2].kind == TokenKind::Number && !tok_[k + 2].spaced;
        if (said.empty() && !quotient)
            return false;
        v.x = 10.0 * std::log10(v.x);
        v.read.insert(v.read.end(), said.begin(), said.end());
        return true;
    }

    // Where the question names the energy per symbol ("Es/N0", "SNR per symbol", "symbol SNR", "energy
    // per symbol"), the energy per bit ("Eb/N0", "SNR per bit") or a plain "SNR".
    EnergyWords energy_words() const {
        EnergyWords out;
        auto word = [&](std::size_t i) { return i < words_.size() ? words_[i] : std::string(); };
        for (std::size_t i = 0; i < tok_.size(); ++i) {
            std::string w = words_[i];
            if (i + 2 < tok_.size() && tok_[i + 1].text == "/" && !tok_[i + 1].spaced && !tok_[i + 2].spaced)
                w += unicode::lower(tok_[i + 2].text);
            std::string before = i > 0 ? word(i - 1) : std::string();
            // "energy-per-symbol", "symbol-energy-to-noise", "per-symbol SNR", "signal to noise ratio per symbol"
            auto per = [&](std::string_view unit) {
                return w == "per" + std::string(unit) || w.starts_with("energyper" + std::string(unit)) ||
                       w.starts_with(std::string(unit) + "energy") ||
                       (w == unit && (word(i + 1) == "snr" || word(i + 1) == "energy")) ||
                       (w == "per" && word(i + 1) == unit &&
                        (before == "snr" || before == "energy" || before == "noise" || before == "ratio"));
            };
            if (w == "esn0" || w == "esno" || w == "esn₀" || per("symbol"))
                out.symbol.push_back(i);
            else if (w == "ebn0" || w == "ebno" || w == "ebn₀" || per("bit"))
                out.bit.push_back(i);
            // "Ec/N0", "Ep/N0": the energy of a chip or a pulse, neither a bit's nor a symbol's.
            else if (w.size() == 4 && w[0] == 'e' && (w.ends_with("n0") || w.ends_with("no")) && w[1] >= 'a' &&
                     w[1] <= 'z' && w[1] != 'b' && w[1] != 's')
                out.other.push_back(i);
            else if ((w == "snr" || w == "sn" || w == "signaltonoise" || w == "cn" || w == "cnr" ||
                      w == "carriertonoise") &&
                     before != "symbol" && before != "bit" &&
                     word(i + 1) != "per")
                out.plain.push_back(i);
        }
        return out;
    }

    // Eb/N0 = Es/N0 / log2 M, where M is the constellation's size placed, or fixed by the capability (BPSK,
    // DPSK, BFSK: 1 bit; QPSK: 2); 0 when not known.
    static double bits_per_symbol(const Procedure &p, const AskCandidate &c) {
        for (const auto &[symbol, value] : c.inputs) {
            if (symbol != "M")
                continue;
            double m = 0.0;
            if (value.is_text())
                m = std::strtod(value.text().c_str(), nullptr);
            else if (std::optional<std::pair<double, std::string>> placed = placed_number(value))
                m = placed->first;
            return m >= 2.0 ? std::log2(m) : 0.0;
        }
        if (std::any_of(p.inputs.begin(), p.inputs.end(), [](const InputSpec &i) { return i.symbol == "M"; }))
            return 0.0;
        std::string name = unicode::lower(p.name);
        if (has(name, "qpsk"))
            return 2.0;
        if (has(name, "bpsk") || has(name, "dpsk") || has(name, "bfsk") || has(name, "binary"))
            return 1.0;
        return 0.0;
    }

    bool symbol_energy(const Procedure &p, const AskCandidate &c, const InputSpec &in, Value &v) const {
        if (!has(unicode::lower(in.meaning), "eb/n0"))
            return false;
        const EnergyWords &said = energy_;
        if (said.symbol.empty() || !said.bit.empty())
            return false;
        double bits = bits_per_symbol(p, c);
        if (bits == 0.0)
            return false;
        v.x -= 10.0 * std::log10(bits);
        v.read.insert(v.read.end(), said.symbol.begin(), said.symbol.end());
        return true;
    }

    // A "DFT-even" window is the periodic one.
    void dft_even(const Procedure &p, AskCandidate &c) const {
        auto said = std::find(words_.begin(), words_.end(), "dfteven");
        if (said == words_.end())
            return;
        for (const InputSpec &in : p.inputs) {
            if (!one_of(in.choices, "periodic") || gives_value(c.inputs, in.symbol))
                continue;
            place_in_order(p, c, in.symbol, InputValue::from_text("periodic"));
            c.qualifiers_read.push_back(static_cast<std::size_t>(said - words_.begin()));
        }
    }

    // A frequency in hertz, or none.
    std::optional<double> hertz_at(std::size_t k) const {
        static const std::expected<ParsedUnit, std::string> hz = parse_unit("Hz");
        if (k + 1 >= tok_.size() || tok_[k].kind != TokenKind::Number || !is_word(k + 1) || !hz)
            return std::nullopt;
        std::expected<ParsedUnit, std::string> u = parse_unit(tok_[k + 1].text);
        if (!u || u->dim != hz->dim || u->offset != 0.0 || !std::isfinite(tok_[k].value) || tok_[k].value <= 0.0)
            return std::nullopt;
        return tok_[k].value * u->scale;
    }

    // "a notch at 50 Hz with a -3 dB bandwidth of 2 Hz", "100 Hz wide": a quality factor is the centre
    // frequency over the -3 dB bandwidth. Read only where one frequency is said to be the width, with no
    // other level than 3 dB beside it, and the centre frequency is placed.
    void notch_bandwidth(const Procedure &p, AskCandidate &c) const {
        auto quality = std::find_if(p.inputs.begin(), p.inputs.end(), [](const InputSpec &in) {
            return is_number_type(in.type) && has(unicode::lower(in.meaning), "f0 / bandwidth");
        });
        if (quality == p.inputs.end() || !one_of(c.needs, quality->symbol))
            return;
        std::optional<double> centre;
        for (const auto &[symbol, value] : c.inputs) {
            std::optional<std::pair<double, std::string>> placed = symbol == "f0" ? placed_number(value) : std::nullopt;
            std::expected<ParsedUnit, std::string> u = placed ? parse_unit(placed->second)
                                                              : std::unexpected(std::string());
            if (placed && u && u->offset == 0.0)
                centre = placed->first * u->scale;
        }
        if (!centre)
            return;
        std::optional<std::size_t> width_token, said;
        std::size_t levels = 0;
        for (std::size_t k = 0; k < tok_.size(); ++k) {
            std::optional<double> hz = hertz_at(k);
            if (!hz)
                continue;
            std::optional<std::size_t> word;
            for (std::size_t i : described_by(k))
                if (i < k && (words_[i] == "bandwidth" || words_[i] == "width"))
                    word = i;
            if (!word)
                continue;
            if (width_token)
                return; // two widths: which one is not read
            width_token = k, said = word;
        }
        if (!width_token)
            return;
        // The width's level: "-3 dB" within a few tokens of it; any other level is another width.
        std::size_t from = *width_token >= 5 ? *width_token - 5 : 0;
        for (std::size_t k = from; k < tok_.size() && k <= *width_token + 5; ++k) {
            if (tok_[k].kind != TokenKind::Number || !written_in_db(k))
                continue;
            if (std::abs(std::abs(tok_[k].value) - 3.0) > 1e-12)
                return;
            ++levels;
        }
        double width = *hertz_at(*width_token);
        // "a bandwidth of ±100 Hz": twice what each side gives.
        if (two_sided_sign(*width_token))
            width *= 2.0;
        for (const auto &[symbol, value] : c.inputs)
            if (std::optional<std::pair<double, std::string>> placed = placed_number(value);
                placed && numbers_agree(placed->first, tok_[*width_token].value, 1e-12))
                return; // the width is placed on another input
        if (width >= *centre || c.unread < 1 + levels)
            return;
        place_in_order(p, c, quality->symbol, InputValue::from_float(*centre / width));
        c.unread -= 1 + levels;
        c.qualifiers_read.push_back(*said);
    }

    // An EIRP is the transmit power times the transmit antenna's gain: placed on the transmit power, it is
    // divided by that gain when the question gives it, and otherwise doubted (an ERP is over a dipole).
    void radiated_power(const Procedure &p, AskCandidate &c, bool leads) const {
        if (!radiated_)
            return;
        auto meaning = [&](const std::string &symbol) {
            for (const InputSpec &in : p.inputs)
                if (in.symbol == symbol)
                    return unicode::lower(in.meaning);
            return std::string();
        };
        const InputValue *gain = nullptr;
        for (const auto &[symbol, value] : c.inputs)
            if (has(meaning(symbol), "transmit antenna gain in db"))
                gain = &value;
        for (auto &[symbol, value] : c.inputs) {
            std::optional<std::pair<double, std::string>> placed = placed_number(value);
            if (!placed)
                continue;
            std::size_t said = SIZE_MAX;
            for (std::size_t k = 0; k < tok_.size() && said == SIZE_MAX; ++k) {
                if (tok_[k].kind != TokenKind::Number)
                    continue;
                // "30 dBm" is placed as watts: the number written, or its watts.
                std::string unit = k + 1 < tok_.size() ? unicode::lower(tok_[k + 1].text) : std::string();
                double watts = std::pow(10.0, (tok_[k].value - (unit == "dbm" ? 30.0 : 0.0)) / 10.0);
                if (!numbers_agree(tok_[k].value, placed->first, 1e-12) &&
                    !((unit == "dbm" || unit == "dbw") && numbers_agree(watts, placed->first, 1e-9)))
                    continue;
                for (std::size_t i : described_by(k))
                    if (words_[i] == "eirp" || words_[i] == "erp")
                        said = i;
            }
            if (said == SIZE_MAX)
                continue;
            std::optional<std::pair<double, std::string>> g = gain ? placed_number(*gain) : std::nullopt;
            if (leads && words_[said] == "eirp" && has(meaning(symbol), "transmit power") && g && g->second.empty()) {
                value = with_number(placed->first / std::pow(10.0, g->first / 10.0), placed->second);
                c.qualifiers_read.push_back(said);
                continue;
            }
            doubt_once(c, fmt::format("the word '{}' says {} is a radiated power, which this reading does not read",
                                       tok_[said].text, symbol));
        }
    }

    // A level converted to watts before the reading ("0 dBm" as "0.001 W") fits any capability that takes a
    // power: it is read only where the question names the asked result and the words beside the level name
    // its input ("noise floor -30 dBm" for the noise power, "Tx power 30 dBm" for the transmit power).
    void converted_levels(const Procedure &p, AskCandidate &c) const {
        bool leads = c.target && (c.target_named || *c.target == p.primary);
        for (const auto &[symbol, value] : c.inputs) {
            auto length = std::find_if(p.inputs.begin(), p.inputs.end(), [&](const InputSpec &in) {
                return in.symbol == symbol && has(unicode::lower(in.meaning), "in wavelengths");
            });
            std::optional<std::pair<double, std::string>> number = placed_number(value);
            bool from_degrees = false, electrical = false;
            for (std::size_t k = 0; k < tok_.size() && number; ++k) {
                if (tok_[k].kind != TokenKind::Number || degrees_after(tok_, k) == 0 ||
                    !numbers_agree(tok_[k].value / 360.0, number->first, 1e-12))
                    continue;
                from_degrees = true;
                // "90 electrical degrees", "an electrical length of 45 degrees": said to be a line's length.
                for (std::size_t i = k >= 4 ? k - 4 : 0; i < tok_.size() && i <= k + 2; ++i)
                    electrical = electrical || words_[i] == "electrical";
            }
            if (length != p.inputs.end() && from_degrees && !leads && !(electrical && asks_what_it_computes(p, c))) {
                doubt_once(c, fmt::format("{} is converted from degrees, and the answer would not lead with what "
                                           "is asked",
                                           symbol));
            }
            auto spec = std::find_if(p.inputs.begin(), p.inputs.end(),
                                     [&](const InputSpec &in) { return in.symbol == symbol; });
            if (spec == p.inputs.end() || spec->type == "vector" || (spec->kind != "power" && !says_dbm(*spec)))
                continue;
            std::optional<std::pair<double, std::string>> placed = placed_number(value);
            if (!placed || std::any_of(tok_.begin(), tok_.end(), [&](const QuestionToken &t) {
                    return t.kind == TokenKind::Number && numbers_agree(t.value, placed->first, 1e-12);
                }))
                continue;
            // "10^-13 W" and "2e-14W" are written, as a power of ten.
            bool power_of_ten = false;
            for (std::size_t k = 0; k + 2 < tok_.size(); ++k) {
                std::size_t e = k + 2 + (tok_[k + 2].text == "-" || tok_[k + 2].text == "+");
                bool written = tok_[k].kind == TokenKind::Number &&
                               ((tok_[k].text == "10" && tok_[k + 1].text == "^") ||
                                ((tok_[k + 1].text == "e" || tok_[k + 1].text == "E") && e == k + 3));
                double mantissa = tok_[k + 1].text == "^" ? 1.0 : tok_[k].value;
                if (written && e < tok_.size() && tok_[e].kind == TokenKind::Number &&
                    numbers_agree(mantissa * std::pow(10.0, tok_[k + 2].text == "-" ? -tok_[e].value : tok_[e].value),
                                  placed->first, 1e-12))
                    power_of_ten = true;
            }
            if (power_of_ten)
                continue;
            // "How many watts is 20 dBW?": a capability that takes that level alone needs no word for it. A
            // level its words name needs only an answer led by what is asked ("Tx 30 dBm ... rx power?").
            if ((c.target && c.target_named && p.inputs.size() == 1) || (leads && level_names(*spec, placed->first)))
                continue;
            doubt_once(c, fmt::format("{} is converted from a level, and the question does not name what it "
                                       "asks of this capability",
                                       symbol));
        }
    }

    // "Input impedance?", "Zin?" of an input impedance: the asked words are the capability's own name or an
    // output's symbol, and the answer leads with its primary, which is what it computes.
    bool asks_what_it_computes(const Procedure &p, const AskCandidate &c) const {
        if (!c.target || c.target_named || c.target_leads || c.target_unclear)
            return false;
        WordSet own;
        for (const std::string &w : name_words(unicode::lower(p.name)))
            own.insert(normalize_word(w));
        for (const OutputSpec &o : p.outputs)
            for (const std::string &w : name_words(unicode::lower(o.symbol)))
                if (w.size() >= 3)
                    own.insert(normalize_word(w));
        std::size_t asked = 0;
        for (const std::string &w : asked_phrase(tok_).head) {
            std::string n = normalize_word(unicode::lower(w));
            if (is_stop_word(n))
                continue;
            if (!own.contains(n))
                return false;
            ++asked;
        }
        return asked > 0;
    }

    // Whether the level written in dBm or dBW that converts to `watts` (or to `watts` dBm) is described by a
    // word of the input: its symbol, or a word of its meaning other than "power" (or one of its forms:
    // "transmitting", "Tx" for "transmit").
    bool level_names(const InputSpec &in, double watts) const {
        std::vector<std::string> own;
        std::string meaning = unicode::lower(in.meaning);
        for (const std::string &w : name_words(meaning))
            if (w.size() >= 3 && w != "power" && !is_stop_word(w))
                own.push_back(w);
        own.push_back(unicode::lower(in.symbol));
        // The engineers' words for a power of each meaning: a receiver's sensitivity or MDS is the least
        // signal it detects, what comes out of a radio is its transmit power, a carrier beside a noise is
        // the signal.
        // The plain signal power only: the minimum detectable signal is no carrier.
        struct Said {
            std::string_view meaning;
            bool whole;
            std::array<std::string_view, 4> words;
        };
        static constexpr Said kSaid[] = {
            {"minimum detectable", false, {"sensitivity", "mds", "", ""}},
            {"transmit power", false, {"output", "out", "pout", "ptx"}},
            {"signal power", true, {"sig", "carrier", "rssi", ""}},
        };
        for (const Said &s : kSaid)
            if (s.whole ? meaning == s.meaning : has(meaning, s.meaning))
                for (std::string_view w : s.words)
                    if (!w.empty())
                        own.emplace_back(w);
        auto names = [&](const std::string &w) {
            std::string said = w == "tx" ? "transmit" : w == "rx" ? "receive" : w;
            return std::any_of(own.begin(), own.end(), [&](const std::string &o) {
                std::size_t n = std::min<std::size_t>(5, std::min(o.size(), said.size()));
                return said == o || (n >= 5 && said.compare(0, n, o, 0, n) == 0);
            });
        };
        for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
            std::string unit = unicode::lower(tok_[k + 1].text);
            if (tok_[k].kind != TokenKind::Number || (unit != "dbm" && unit != "dbw"))
                continue;
            double x = tok_[k].value;
            bool same = numbers_agree(std::pow(10.0, (x - (unit == "dbm" ? 30.0 : 0.0)) / 10.0), watts, 1e-9) ||
                        numbers_agree(x + 30.0, watts, 1e-12);
            if (!same)
                continue;
            // "Pt = 36 dBm": the symbol before the sign.
            if (k >= 2 && (tok_[k - 1].text == "=" || tok_[k - 1].text == ":") && names(unicode::lower(tok_[k - 2].text)))
                return true;
            // "Radio sensitivity -100 dBm" beside a transmit power: a word of another level is said of it.
            static constexpr std::array<std::string_view, 5> kOther = {"sensitivity", "mds", "noise", "interference",
                                                                       "detectable"};
            // After the level, "with a noise floor of ..." is said of another value.
            std::vector<std::size_t> beside = described_by(k);
            bool other = false;
            for (std::size_t i : beside) {
                if (i > k && (words_[i] == "with" || words_[i] == "over" || words_[i] == "against" ||
                              words_[i] == "above" || words_[i] == "below"))
                    break;
                other = other || (one_of(kOther, words_[i]) && !names(words_[i]));
            }
            if (other)
                continue;
            // "a 60 dBW peak-power radar": a piece of a hyphenated word names it too.
            for (std::size_t i : beside)
                if (names(words_[i]) || names(unicode::lower(tok_[i].text)) ||
                    std::ranges::any_of(hyphen_pieces(unicode::lower(tok_[i].text)),
                                        [&](const std::string &w) { return w != "power" && names(w); }))
                    return true;
        }
        return false;
    }

    // A value on an Eb/N0 input said of the energy per symbol, or a plain SNR where a symbol carries more
    // than one bit, and not converted: the reading answers another question.
    void energy_doubts(const Procedure &p, AskCandidate &c) const {
        auto spec = std::find_if(p.inputs.begin(), p.inputs.end(),
                                 [](const InputSpec &in) { return has(unicode::lower(in.meaning), "eb/n0"); });
        if (spec == p.inputs.end() || !gives_value(c.inputs, spec->symbol))
            return;
        const EnergyWords &said = energy_;
        for (std::size_t i : said.other) {
            doubt_once(c, fmt::format("'{}{}{}' gives another energy than the Eb/N0 this reading takes",
                                       tok_[i].text, i + 2 < tok_.size() ? tok_[i + 1].text : "",
                                       i + 2 < tok_.size() ? tok_[i + 2].text : ""));
        }
        auto read_in = [&](std::size_t i) {
            return one_of(c.qualifiers_read, i);
        };
        std::optional<std::size_t> unread;
        for (std::size_t i : said.symbol)
            if (!read_in(i) && words_[i] != "es") // "Es/N0" is doubted with the models
                unread = i;
        if (!unread && said.symbol.empty() && said.bit.empty() && !said.plain.empty() && bits_per_symbol(p, c) != 1.0)
            unread = said.plain.front();
        if (!unread)
            return;
        doubt_once(c, fmt::format("the word '{}' may give the energy per symbol, not the Eb/N0 this reading takes",
                                   tok_[*unread].text));
    }

    // "gains of 100 (linear) and 20 dB": each level of a list given as a ratio.
    void linear_levels(const InputSpec &in, AskCandidate &c, InputValue &value) const {
        if (!value.json().is_array())
            return;
        Json list = value.json();
        bool changed = false;
        Json::Array out;
        for (const Json &e : list.as_array()) {
            std::optional<std::size_t> k = e.is_number() ? token_of(*e.as_double()) : std::nullopt;
            Value v{k.value_or(0), e.is_number() ? *e.as_double() : 0.0, {}, {}};
            if (k && linear_level(in, v)) {
                out.push_back(Json::number(v.x));
                c.qualifiers_read.insert(c.qualifiers_read.end(), v.read.begin(), v.read.end());
                changed = true;
            } else {
                out.push_back(e);
            }
        }
        if (changed)
            value = InputValue::from_json(Json::array(std::move(out)));
    }

    // "±500 kHz around the carrier": a bandwidth is the whole width, twice what each side gives.
    bool two_sided_width(const InputSpec &in, Value &v) const {
        std::string m = unicode::lower(in.meaning);
        if (!has(m, "bandwidth") || has(m, "deviation") || v.unit.empty() || !two_sided_sign(v.token))
            return false;
        v.x *= 2.0;
        v.read.push_back(v.token);
        return true;
    }

    bool two_sided_sign(std::size_t k) const {
        // "±5%" is a tolerance, no width.
        if (k + 1 < tok_.size() && tok_[k + 1].text == "%")
            return false;
        std::string before;
        for (std::size_t j = k >= 3 ? k - 3 : 0; j < k; ++j)
            before += tok_[j].text;
        if (tok_[k].text.starts_with("±") || before.ends_with("±") || before.ends_with("+/-") || before.ends_with("+/") ||
            before.ends_with("+-") || (k >= 3 && words_[k - 3] == "plus" && words_[k - 2] == "or" && words_[k - 1] == "minus"))
            return true;
        // "500 kHz either side of the carrier".
        for (std::size_t j = after_unit(k); j + 1 < tok_.size() && j <= after_unit(k) + 1; ++j)
            if ((words_[j] == "either" || words_[j] == "each") && words_[j + 1] == "side")
                return true;
        return false;
    }

    // A level in nepers is 20/ln 10 dB: read into a level in dB only.
    bool nepers(const InputSpec &in, Value &v) const {
        std::size_t u = v.token + 1;
        if (u >= tok_.size() || !(words_[u] == "np" || words_[u].starts_with("neper")) ||
            !has(unicode::lower(in.meaning), "in db") || !v.unit.empty())
            return false;
        v.x *= 20.0 / std::log(10.0);
        v.read.push_back(v.token);
        return true;
    }

    // "4 times smaller": a ratio of one over the number.
    bool times_smaller(const InputSpec &in, Value &v) const {
        std::string m = unicode::lower(in.meaning);
        if (!has(m, "ratio") || has(m, "in db") || !v.unit.empty() || v.x <= 0.0)
            return false;
        std::size_t next = v.token + 1;
        if (next + 1 >= tok_.size() || !(words_[next] == "time" || words_[next] == "times" || words_[next] == "x"))
            return false;
        const std::string &w = words_[next + 1];
        if (w != "smaller" && w != "less" && w != "lower" && w != "weaker")
            return false;
        v.x = 1.0 / v.x;
        v.read.push_back(v.token);
        return true;
    }

    // "crosses zero every 5 ms": two zero crossings a cycle, unless only the ones going one way are counted.
    bool zero_crossings(const InputSpec &in, Value &v) const {
        if (!has(unicode::lower(in.meaning), "period") || v.unit.empty())
            return false;
        bool crossing = false;
        for (std::size_t i = 0; i < tok_.size(); ++i) {
            const std::string &w = words_[i];
            if (w == "upward" || w == "downward" || w == "positive" || w == "negative" || w == "rising" ||
                w == "falling" || w.starts_with("positivegoing") || w.starts_with("negativegoing") || w == "same")
                return false;
            // Said of this value: within a few words of it.
            bool near = i + 6 >= v.token && i <= v.token + 6;
            crossing = crossing ||
                       (near && (w.starts_with("zerocross") ||
                                 (w == "zero" && ((i + 1 < tok_.size() && words_[i + 1].starts_with("cross")) ||
                                                  (i > 0 && words_[i - 1].starts_with("cross"))))));
        }
        if (!crossing)
            return false;
        v.x *= 2.0;
        v.read.push_back(v.token);
        return true;
    }

    // "50%, 30%, 20%": a list written in percent is the fractions.
    void percent_list(AskCandidate &c, InputValue &value) const {
        if (!value.json().is_array() || value.json().as_array().empty())
            return;
        Json::Array out;
        std::vector<std::size_t> read;
        auto in_percent = [&](std::size_t k) {
            return k + 1 < tok_.size() && (tok_[k + 1].text == "%" || words_[k + 1] == "percent");
        };
        for (const Json &e : value.json().as_array()) {
            if (!e.is_number())
                return;
            // Every time the number is written it is in percent ("20%, 60%, 20%").
            std::size_t found = 0;
            for (std::size_t k = 0; k < tok_.size(); ++k) {
                if (tok_[k].kind != TokenKind::Number || !numbers_agree(tok_[k].value, *e.as_double(), 1e-12))
                    continue;
                if (!in_percent(k))
                    return;
                read.push_back(k);
                ++found;
            }
            if (found == 0)
                return;
            out.push_back(Json::number(*e.as_double() / 100.0));
        }
        value = InputValue::from_json(Json::array(std::move(out)));
        c.qualifiers_read.insert(c.qualifiers_read.end(), read.begin(), read.end());
    }

    // "a peak-to-peak deviation of 150 kHz", "its rms voltage is 12 V": a reference said of the noun that
    // names the value. After "the" it may be what is asked ("the peak-to-peak value of a 10 V sine").
    std::optional<std::size_t> reference_before(std::size_t k) const {
        if (k < 3)
            return std::nullopt;
        // "rms value of 3rd harmonic": an ordinal says which one, and is no value measured one way or another.
        if (k + 1 < tok_.size() && !tok_[k + 1].spaced && is_word(k + 1) && is_ordinal_suffix(words_[k + 1]))
            return std::nullopt;
        const std::string &link = tok_[k - 1].text;
        // "peak-to-peak deviation 150 kHz": the noun written right before its value labels it.
        bool label = tok_[k - 1].kind == TokenKind::Word && !is_stop_word(words_[k - 1]);
        if (words_[k - 1] != "of" && words_[k - 1] != "is" && link != "=" && link != ":" && !label)
            return std::nullopt;
        // "the peak-to-peak of the sine is 9 V" states the qualifier's value: the "is" reaches over one
        // "of" phrase to the noun it says is 9 V.
        bool stated = words_[k - 1] != "of";
        // "whose peak-to-peak is 10 V", "its rms is 12 V": the noun right before "is" is the value's own.
        if (words_[k - 1] == "is" && is_word(k - 2) &&
            (words_[k - 2] == "peaktopeak" || words_[k - 2] == "pp" || words_[k - 2] == "rms"))
            return k - 2;
        bool hopped = false;
        for (std::size_t j = label ? k - 1 : k - 2, n = 0; j > 0 && n < (hopped ? 6u : 3u); --j, ++n) {
            if (!is_word(j - 1) && !is_word(j))
                return std::nullopt;
            const std::string &w = words_[j - 1];
            if (w == "of" && stated && !hopped) {
                hopped = true;
                continue;
            }
            // "rms of a sine of 10 V": a preposition between starts another noun, which the qualifier is of;
            // "rms of sine whose peak is 10 V": so does a relative word, whatever articles were dropped.
            if (w == "of" || w == "for" || w == "with" || w == "from" || w == "in" || w == "on" || w == "at" ||
                w == "whose" || w == "which")
                return std::nullopt;
            bool qualifier = w == "peaktopeak" || w == "pp" || w == "rms" || (w == "peak" && words_[j] == "to");
            if (!qualifier)
                continue;
            std::size_t at = j - 1;
            if (at > 0 && words_[at - 1] == "the" && !stated)
                return std::nullopt;
            return at;
        }
        return std::nullopt;
    }

    // "325 V peak", "20 V amplitude": the value's own word after its unit says it is a peak.
    bool own_peak_word(std::size_t k) const {
        std::size_t own = after_unit(k);
        return own < tok_.size() && is_word(own) &&
               (words_[own] == "pk" || words_[own] == "amplitude" ||
                (words_[own] == "peak" && !(own + 2 < tok_.size() && words_[own + 1] == "to" && words_[own + 2] == "peak")));
    }

    // A peak-to-peak value is twice the peak of a wave symmetric about zero; an rms value is the peak over
    // sqrt 2 only for a sine.
    bool peak_reference(const Procedure &p, const InputSpec &in, Value &v) const {
        std::string m = unicode::lower(in.meaning);
        bool peak = has(m, "peak amplitude") || has(m, "of the envelope") || has(m, "peak frequency deviation");
        if (!peak)
            return false;
        bool sine = has(m, "sinusoid") || has(m, "sine") || has(unicode::lower(p.name), "sine wave");
        std::vector<std::size_t> beside = right_beside(v.token);
        if (std::optional<std::size_t> before = reference_before(v.token))
            beside.push_back(*before);
        // "Vp = 311 V -> RMS?", "325 V peak - what's the RMS?", "10 V, then rms?": words past an arrow, a
        // dash or the words that open the asking clause name the result asked, not the value.
        // A dash opens the asking clause only where what follows it is asked ("12 V - peak to peak. RMS?" says
        // what 12 V is).
        auto asked_after = [&](std::size_t j) {
            for (std::size_t n = j + 1; n < tok_.size(); ++n) {
                const std::string &t = tok_[n].text;
                if (t == "?")
                    return true;
                // "12 V - peak to peak - what is its rms?": a pair of dashes sets off words about the value.
                if (t == "." || t == "!" || t == ";" || (t == "-" && tok_[n].spaced))
                    return false;
            }
            return true;
        };
        auto past_arrow = [&](std::size_t i) {
            for (std::size_t j = v.token + 1; j < i && j < tok_.size(); ++j)
                if (tok_[j].text == "\u2192" || (tok_[j].text == ">" && tok_[j - 1].text == "-" && !tok_[j].spaced) ||
                    (tok_[j].text == "-" && tok_[j].spaced && asked_after(j)) ||
                    (j > v.token + 1 && one_of(kOpensAsking, words_[j])))
                    return true;
            return false;
        };
        // "325 V peak", "20 V amplitude", "12 Vpk": the value's own word says it is a peak already, whatever a
        // later word says.
        if (own_peak_word(v.token))
            return false;
        for (std::size_t i : beside) {
            if (i > v.token && past_arrow(i))
                continue;
            std::string w = words_[i];
            std::size_t length = 1;
            if (w == "peak" && i + 2 < tok_.size() && words_[i + 1] == "to" && words_[i + 2] == "peak")
                w = "peaktopeak", length = 3;
            std::string glued = i == v.token + 1 ? unicode::lower(tok_[i].text) : "";
            bool pp = w == "peaktopeak" || w == "pp" || w == "ptp" || w == "pkpk" || glued.ends_with("vpp");
            // Mains voltages are given as rms.
            bool rms = w == "rms" || w == "mains" || glued.ends_with("vrms");
            if (pp) {
                v.x /= 2.0;
            } else if (rms && sine && has(m, "peak amplitude")) {
                v.x *= std::sqrt(2.0);
            } else {
                continue;
            }
            for (std::size_t n = 0; n < length; ++n)
                v.read.push_back(i + n);
            return true;
        }
        return false;
    }

    // A capacitive reactance is negative, an inductive one positive.
    bool reactance_sign(const InputSpec &in, Value &v) const {
        if (!has(unicode::lower(in.meaning), "reactance"))
            return false;
        for (std::size_t i : described_by(v.token)) {
            bool capacitive = words_[i] == "capacitive";
            if (!capacitive && words_[i] != "inductive")
                continue;
            if ((capacitive && v.x < 0.0) || (!capacitive && v.x > 0.0)) {
                v.read.push_back(i);
                return false;
            }
            if (!capacitive)
                return false; // "an inductive reactance of -40": left to doubt
            v.x = -v.x;
            v.read.push_back(i);
            return true;
        }
        return false;
    }

    // "What fraction of the power reaches the far end?": the share asked is what gets through, never what
    // is lost on the way (1 minus it).
    bool passed_share() const {
        static constexpr std::array<std::string_view, 3> kShare = {"fraction", "proportion", "percentage"};
        static constexpr std::array<std::string_view, 16> kPassed = {
            "reach", "reaches", "arrive", "arrives", "arriving", "get", "gets", "through", "pass", "passes",
            "delivered", "emerge", "emerges", "survive", "survives", "remains"};
        static constexpr std::array<std::string_view, 10> kLost = {
            "lost", "lose", "loses", "absorbed", "dissipated", "wasted", "reflected", "heat", "back", "remove"};
        bool share = false, passed = false;
        for (std::size_t i = 0; i < tok_.size(); ++i) {
            std::string raw = unicode::lower(tok_[i].text);
            auto said = [&](const auto &list) { return one_of(list, words_[i]) || one_of(list, raw); };
            share = share || said(kShare);
            passed = passed || said(kPassed);
            if (said(kLost))
                return false;
        }
        return share && passed;
    }

    // "what fraction of the power is lost?": 1 minus what gets through, which no level converts to.
    bool lost_share() const {
        static constexpr std::array<std::string_view, 3> kShare = {"fraction", "proportion", "percentage"};
        static constexpr std::array<std::string_view, 7> kLost = {"lost",   "absorbed", "dissipated", "wasted",
                                                                  "heat",   "removed",  "attenuated"};
        bool share = false;
        for (std::size_t i = 0; i < tok_.size(); ++i) {
            std::string raw = unicode::lower(tok_[i].text);
            share = share || one_of(kShare, words_[i]) || one_of(kShare, raw);
            if (share && (one_of(kLost, words_[i]) || one_of(kLost, raw)))
                return true;
        }
        return false;
    }

    // "the cable loses 3 dB": a level a signal loses is negative. "A 10 dB loss as a power ratio" may ask
    // for the loss itself (10): the noun stays a doubt.
    bool loss_sign(const InputSpec &in, Value &v) const {
        std::string m = unicode::lower(in.meaning);
        if (!m.starts_with("level in decibels") || !written_in_db(v.token) || lost_share_)
            return false;
        if (v.x <= 0.0)
            return signed_loss(v);
        // A pad or an attenuator marked in dB is its loss.
        static constexpr std::array<std::string_view, 9> kLoss = {"lose",       "loses",       "lost",
                                                                  "attenuates", "attenuated",  "attenuator",
                                                                  "attenuators", "pad",        "pads"};
        // "drops by 6 dB", "3 dB below the input", "6 dB down": a fall; "10 dB above it" keeps its sign.
        static constexpr std::array<std::string_view, 9> kFall = {"drop", "drops",   "dropped", "falls", "fell",
                                                                  "fall", "reduced", "reduces", "cut"};
        static constexpr std::array<std::string_view, 4> kFallAfter = {"below", "down", "under", "lower"};
        static constexpr std::array<std::string_view, 4> kRiseAfter = {"above", "up", "over", "higher"};
        // "6 dB of loss": the noun alone may ask for the loss itself; read only when what gets through, or the
        // output over the input, is asked.
        static constexpr std::array<std::string_view, 3> kLossNoun = {"loss", "losses", "attenuation"};
        // "the input-to-output ratio of a 6 dB pad", "attenuation 9 dB: P1/P2?": the loss counted the way it
        // is asked is positive.
        if (in_over_out_) {
            bool read = false;
            for (std::size_t i : described_by(v.token))
                if ((one_of(kLossNoun, words_[i]) || one_of(kLoss, words_[i])) && !(i > 0 && words_[i - 1] == "return")) {
                    v.read.push_back(i);
                    read = true;
                }
            return read;
        }
        for (std::size_t i : described_by(v.token)) {
            bool after = i > v.token;
            // ("20 dB of return loss" is what comes back, no fall on the way through.)
            if ((passed_share_ || out_over_in_) && one_of(kLossNoun, words_[i]) && !(i > 0 && words_[i - 1] == "return")) {
                v.x = -v.x;
                v.read.push_back(i);
                return true;
            }
            if (after && one_of(kRiseAfter, words_[i])) {
                v.read.push_back(i);
                return true;
            }
            if (!one_of(kLoss, words_[i]) && !one_of(kLoss, unicode::lower(tok_[i].text)) && !one_of(kFall, words_[i]) &&
                !(after && one_of(kFallAfter, words_[i])))
                continue;
            v.x = -v.x;
            v.read.push_back(i);
            // "The pad gives 40 dB of attenuation. The output voltage as a fraction of the input?": the loss
            // said of the pad again is the same fall.
            if (passed_share_ || out_over_in_)
                for (std::size_t j : described_by(v.token))
                    if (one_of(kLossNoun, words_[j]) && !(j > 0 && words_[j - 1] == "return"))
                        v.read.push_back(j);
            return true;
        }
        return false;
    }

    // "cable loss -3.5 dB": a loss written with its own minus sign already says the drop, and the level is
    // the value as written. A gain said of the same value ("a gain of -3 dB loss") leaves which it is open.
    bool signed_loss(Value &v) const {
        static constexpr std::array<std::string_view, 6> kLossWord = {"loss", "losses", "lose", "loses", "lost", "attenuation"};
        if (v.x >= 0.0 || !tok_[v.token].text.starts_with("-"))
            return false;
        std::optional<std::size_t> said;
        for (std::size_t i : described_by(v.token)) {
            if (!said && i < v.token && one_of(kLossWord, words_[i]))
                said = i;
        }
        if (!said)
            return false;
        v.read.push_back(*said);
        return true;
    }

    // "a stopband gain of -40 dB" for an attenuation: the attenuation is the gain's negative.
    bool gain_sign(const InputSpec &in, Value &v) const {
        std::string m = unicode::lower(in.meaning);
        if (!(has(m, "attenuation") || has(m, "loss")) || !has(m, "in db") || has(m, "gain") ||
            !written_in_db(v.token) || v.x >= 0.0)
            return false;
        for (std::size_t i : described_by(v.token)) {
            v.x = -v.x;
            v.read.push_back(i);
            return true;
        }
        return false;
    }

    // "90 electrical degrees long": a length in wavelengths is the degrees over 360.
    bool electrical_degrees(const InputSpec &in, Value &v) const {
        if (!has(unicode::lower(in.meaning), "in wavelengths") || !v.unit.empty())
            return false;
        for (std::size_t i : described_by(v.token, false)) {
            if (words_[i] != "degree" && words_[i] != "deg")
                continue;
            v.x /= 360.0;
            v.read.push_back(i);
            return true;
        }
        return false;
    }

    // A radius is half the diameter.
    bool radius(const InputSpec &in, Value &v) const {
        std::string m = unicode::lower(in.meaning);
        if (!has(m, "diameter") || v.unit.empty())
            return false;
        std::optional<std::size_t> said;
        for (std::size_t i : described_by(v.token)) {
            if (words_[i] == "diameter" || words_[i] == "diam")
                return false;
            if (words_[i] == "radius" || words_[i] == "radii")
                said = i;
        }
        // "2 mm and 7 mm conductor radii", "radii 2 mm and 7 mm": the plural said of one value of a pair says
        // the other too.
        auto joined = [&](std::size_t i) { return words_[i] == "and" || tok_[i].text == ","; };
        if (std::size_t j = after_unit(v.token); !said && j + 1 < tok_.size() && joined(j) && tok_[j + 1].kind == TokenKind::Number)
            for (std::size_t i : described_by(j + 1, false))
                if (words_[i] == "radii")
                    said = i;
        if (std::size_t j = v.token; !said && j > 1 && joined(j - 1))
            for (std::size_t p = j - 1; p > 0 && j - p <= 3 && !said; --p)
                if (tok_[p - 1].kind == TokenKind::Number && after_unit(p - 1) == j - 1)
                    for (std::size_t i : described_by(p - 1))
                        if (words_[i] == "radii")
                            said = i;
        if (!said)
            return false;
        v.x *= 2.0;
        v.read.push_back(*said);
        return true;
    }

    // A gain in dBd is over a half-wave dipole, 2.15 dB above isotropic.
    bool dipole_gain(const InputSpec &in, Value &v) const {
        if (!has(unicode::lower(in.meaning), "in dbi") || v.token + 1 >= tok_.size() ||
            unicode::lower(tok_[v.token + 1].text) != "dbd")
            return false;
        v.x += 2.15;
        v.read.push_back(v.token + 1);
        return true;
    }

    // A velocity positive when approaching is negative for a target moving away; one given with a sign
    // of its own is left as written.
    bool velocity_sign(const InputSpec &in, Value &v) const {
        static constexpr std::array<std::string_view, 8> kToward = {
            "approaching", "approaches", "closing", "towards", "toward", "incoming", "inbound", "nearing"};
        std::string m = unicode::lower(in.meaning);
        if (!has(m, "positive when approaching"))
            return false;
        std::vector<std::size_t> away;
        for (std::size_t i = 0; i < tok_.size(); ++i) {
            if (!one_of(kAwayWords, words_[i]) && !one_of(kAwayWords, unicode::lower(tok_[i].text)))
                continue;
            if (!distance_before(i))
                away.push_back(i);
        }
        // Both ways said: which one the value goes is not read.
        bool toward = std::any_of(words_.begin(), words_.end(), [](const std::string &w) { return one_of(kToward, w); });
        if (away.empty() || toward)
            return false;
        // "receding at 150 m/s (v = -150 m/s)": the sign of the value said again already says the way the
        // words say. "moving away at -20 m/s" alone leaves open whether the sign is said twice.
        bool said_unsigned = false;
        for (std::size_t i = 0; i < tok_.size() && v.x < 0.0 && !said_unsigned; ++i)
            said_unsigned = i != v.token && tok_[i].kind == TokenKind::Number && !tok_[i].text.starts_with("-") &&
                            !(i > 0 && tok_[i - 1].text == "-" && !tok_[i].spaced) &&
                            std::fabs(tok_[i].value + v.x) <= 1e-9 * -v.x;
        if (said_unsigned) {
            v.read.insert(v.read.end(), away.begin(), away.end());
            return true;
        }
        if (v.x <= 0.0 || tok_[v.token].text.starts_with("+"))
            return false;
        v.x = -v.x;
        v.read.insert(v.read.end(), away.begin(), away.end());
        return true;
    }

    // "capacitive", "inductive" or a peak power beside a value that was not converted by it and is
    // placed on an input that says no such thing, or with the other sign: the value is not what the input takes.
    void unread_words(const Procedure &p, AskCandidate &c) const {
        for (const auto &[symbol, value] : c.inputs) {
            std::optional<std::pair<double, std::string>> placed = placed_number(value);
            if (!placed)
                continue;
            std::optional<std::size_t> k = token_of(placed->first, placed->second);
            if (!k)
                continue;
            std::string m, in_kind;
            bool power = false, count = false;
            for (const InputSpec &in : p.inputs)
                if (in.symbol == symbol)
                    m = unicode::lower(in.meaning), power = in.kind == "power", in_kind = in.kind, count = in.type == "integer";
            // ("RMS of harmonic 4": a count is measured no way)
            if (std::optional<std::size_t> before = reference_before(*k);
                before && !count && !one_of(c.qualifiers_read, *before) &&
                !(words_[*before] == "rms" && has(m, "rms")) && !has(m, "peak-to-peak") &&
                // "RMS voltage of 170 V peak sine": the value's own word says what it is.
                !(own_peak_word(*k) && has(m, "peak amplitude"))) {
                doubt_once(c, fmt::format("the word '{}' before {} changes what the value means in a way this "
                                           "reading does not read",
                                           tok_[*before].text, tok_[*k].text));
            }
            for (std::size_t i : described_by(*k)) {
                const std::string &w = words_[i];
                bool reactance = w == "capacitive" || w == "inductive";
                // A peak (envelope) power is no average power.
                bool peak = power && (w == "peak" || w == "pep") && !has(m, "peak");
                bool degrees = (w == "degree" || w == "deg") && i > *k && has(m, "in wavelengths");
                // "1 kHz (angular)": an angular frequency written in hertz after the value, which no ordinary
                // frequency is.
                bool angular = w == "angular" && i > *k && in_kind == "frequency" && !has(m, "angular");
                if ((!reactance && !peak && !degrees && !angular) || one_of(c.qualifiers_read, i))
                    continue;
                // A reactance whose sign already says it ("-40 ohm capacitive") is read as written.
                if (reactance && has(m, "reactance") && (w == "inductive") == (placed->first > 0.0))
                    continue;
                doubt_once(c, fmt::format("the word '{}' beside {} changes what the value means in a way "
                                           "this reading does not read",
                                           tok_[i].text, tok_[*k].text));
            }
            // "A sine reads 230 V on my multimeter": a meter shows an rms value, unless its own words say
            // otherwise; placed as a peak or an amplitude, it is not what the input takes.
            if (in_kind == "voltage" && (has(m, "peak") || has(m, "amplitude")) && !has(m, "rms") && !one_of(c.qualifiers_read, *k)) {
                static constexpr std::array<std::string_view, 5> kMeters = {"multimeter", "voltmeter", "dmm", "meter",
                                                                            "multimetre"};
                static constexpr std::array<std::string_view, 8> kMeasured = {"peak", "pk",   "rms",  "pp",
                                                                              "vpp",  "vrms", "true", "average"};
                std::size_t from = *k, to = *k;
                while (from > 0 && !ends_sentence(tok_[from - 1]))
                    --from;
                while (to < tok_.size() && !ends_sentence(tok_[to]))
                    ++to;
                bool meter = false, measured = false;
                for (std::size_t i = from; i < to; ++i) {
                    meter = meter || one_of(kMeters, words_[i]);
                    measured = measured || words_[i] == "amplitude" ||
                               std::any_of(kMeasured.begin(), kMeasured.end(), [&](std::string_view w) { return words_[i].starts_with(w); });
                }
                if (meter && !measured)
                    c.doubts.push_back(fmt::format("a meter shows {} {} as an rms value, which this reading does not read",
                                                   tok_[*k].text, placed->second));
            }
            // A word of the value's own clause, from a table: between marks, other values and the asking sentence
            // ("What echo power does a 100 kW radar receive" speaks of the result), or none.
            auto said_in_clause = [&](const auto &table, bool asking_too = false) -> std::optional<std::size_t> {
                auto bound = [&](std::size_t i) {
                    const std::string &t = tok_[i].text;
                    return t == "," || t == "." || t == ";" || t == "?" || t == "!" || t == ":" || t == "=" || t == "(" ||
                           t == ")" || t == "-" || t == ">" || tok_[i].kind == TokenKind::Number ||
                           tok_[i].lower == "what" || tok_[i].lower == "what's" || tok_[i].lower == "how";
                };
                if (!asking_too && *k >= last_sentence_start(tok_))
                    return std::nullopt;
                for (std::size_t i = *k; i > 0 && !bound(i - 1); --i)
                    if (one_of(table, tok_[i - 1].lower))
                        return i - 1;
                for (std::size_t i = *k + 1; i < tok_.size() && !bound(i); ++i)
                    if (one_of(table, tok_[i].lower))
                        return i;
                return std::nullopt;
            };
            // "the receiver needs 1e-13 W": a power said of the receiving end, placed as what is transmitted.
            static constexpr std::array<std::string_view, 4> kReceiving = {"receiver", "receivers", "rx", "sensitivity"};
            static constexpr std::array<std::string_view, 4> kSending = {"transmit", "transmitter", "transmitted", "tx"};
            if (has(m, "transmit") && said_in_clause(kReceiving) && !said_in_clause(kSending))
                c.doubts.push_back(fmt::format("{} {} is said of the receiving end, which {} is not", tok_[*k].text,
                                               placed->second, symbol));
            // "the carrier is 10 V peak and the sidebands 2 V": a value of a part of the signal, placed as an
            // extreme of its envelope ("the carrier envelope peaks at 8 V" is the envelope's).
            static constexpr std::array<std::string_view, 6> kParts = {"carrier", "carriers", "sideband", "sidebands",
                                                                       "message", "modulating"};
            static constexpr std::array<std::string_view, 6> kEnvelope = {"envelope", "envelopes", "crest", "crests",
                                                                          "trough",   "troughs"};
            if (std::optional<std::size_t> part = has(m, "envelope") && !said_in_clause(kEnvelope, true)
                                                      ? said_in_clause(kParts, true)
                                                      : std::nullopt)
                c.doubts.push_back(fmt::format("{} {} is said of the {}, which {} is not", tok_[*k].text, placed->second,
                                               tok_[*part].text, symbol));
            // "Eb/N0 is 10 dB, but that is per symbol": an energy per symbol said, and not converted.
            if (!has(m, "eb/n0"))
                continue;
            std::vector<std::size_t> per_symbol = energy_.symbol;
            for (std::size_t i = 1; i + 1 < tok_.size(); ++i)
                // (not "2 bits per symbol", "one bit wrong per symbol error")
                if (words_[i] == "per" && words_[i + 1] == "symbol" && !(i + 2 < tok_.size() && words_[i + 2] == "error") &&
                    words_[i - 1] != "bit" && words_[i - 1] != "wrong")
                    per_symbol.push_back(i);
            bool converted = std::any_of(per_symbol.begin(), per_symbol.end(), [&](std::size_t i) { return one_of(c.qualifiers_read, i); });
            if (!converted && !per_symbol.empty())
                c.doubts.push_back(fmt::format("'{}' says the energy of a symbol, which this reading does not read",
                                               typed_text(tok_, per_symbol.front(),
                                                          per_symbol.front() + (words_[per_symbol.front()] == "per" ? 2 : 1))));
        }
    }
};

} // namespace

namespace {

// "the 2nd harmonic at -40 dBc and the 3rd at -46 dBc": harmonics in dB below the fundamental, for an input
// that lists the amplitudes with the fundamental's first, are that list relative to 1. Only when every other
// number is the harmonics' ordinals, 2, 3, ... in order.
std::optional<std::vector<QuestionToken>> harmonic_levels(const Procedure &procedure,
                                                          const std::vector<QuestionToken> &tokens) {
    bool amplitudes = std::any_of(procedure.inputs.begin(), procedure.inputs.end(), [](const InputSpec &in) {
        return in.type == "vector" && has(unicode::lower(in.meaning), "fundamental and harmonics");
    });
    if (!amplitudes)
        return std::nullopt;
    std::vector<double> levels;
    std::vector<double> ordinals;
    std::size_t first = SIZE_MAX;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].kind == TokenKind::List)
            return std::nullopt;
        if (tokens[k].kind != TokenKind::Number)
            continue;
        std::string next = k + 1 < tokens.size() ? unicode::lower(tokens[k + 1].text) : "";
        if (next == "dbc" && tokens[k].value <= 0.0) {
            levels.push_back(tokens[k].value);
            first = std::min(first, k);
        } else if (!tokens[k + 1 < tokens.size() ? k + 1 : k].spaced &&
                   (next == "nd" || next == "rd" || next == "th")) {
            ordinals.push_back(tokens[k].value);
        } else {
            return std::nullopt;
        }
    }
    if (levels.empty())
        return std::nullopt;
    if (!ordinals.empty()) {
        if (ordinals.size() != levels.size())
            return std::nullopt;
        for (std::size_t i = 0; i < ordinals.size(); ++i)
            if (ordinals[i] != static_cast<double>(i + 2))
                return std::nullopt;
    }
    std::string list = "[1";
    for (double x : levels)
        list += ", " + number_text(std::pow(10.0, x / 20.0));
    list += "]";
    std::vector<QuestionToken> out;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const QuestionToken &t = tokens[k];
        bool level = t.kind == TokenKind::Number && k + 1 < tokens.size() && unicode::lower(tokens[k + 1].text) == "dbc";
        bool ordinal = t.kind == TokenKind::Number && !level;
        if (k == first) {
            out.push_back({list, list, std::numeric_limits<double>::quiet_NaN(), t.spaced, TokenKind::List});
            ++k; // its "dBc"
        } else if (level) {
            ++k;
        } else if (ordinal) {
            ++k; // "2nd": the list's order says it
        } else {
            out.push_back(t);
        }
    }
    return out;
}

// "9% of the incident power is reflected": the share of the power reflected is |Γ|², so the reflection
// coefficient's magnitude is its square root. Only a share of the power said to be reflected or to come back,
// in a sentence that states nothing else; that sentence is read as the magnitude it gives.
std::optional<std::vector<QuestionToken>> reflected_power_share(const Procedure &procedure,
                                                                const std::vector<QuestionToken> &tokens) {
    bool magnitude = std::any_of(procedure.inputs.begin(), procedure.inputs.end(), [](const InputSpec &in) {
        return is_number_type(in.type) && has(unicode::lower(in.meaning), "magnitude of the reflection coefficient");
    });
    if (!magnitude)
        return std::nullopt;
    auto end_of_sentence = [&](std::size_t i) {
        const std::string &t = tokens[i].text;
        return t == "." || t == "?" || t == ";" || t == "!" || t == ":";
    };
    for (std::size_t k = 0; k + 1 < tokens.size(); ++k) {
        const QuestionToken &t = tokens[k];
        bool percent = tokens[k + 1].text == "%" || tokens[k + 1].lower == "percent";
        if (t.kind != TokenKind::Number || !percent || !std::isfinite(t.value) || t.value <= 0.0 || t.value >= 100.0)
            continue;
        std::size_t first = k, last = k;
        while (first > 0 && !end_of_sentence(first - 1))
            --first;
        while (last + 1 < tokens.size() && !end_of_sentence(last + 1))
            ++last;
        // "of the forward power": the share is of a power, not of a voltage; "reflected", "comes back".
        bool power = false, other = false, reflected = false;
        for (std::size_t j = first; j <= last; ++j) {
            const std::string w = normalize_word(tokens[j].lower);
            if (j != k && (tokens[j].kind == TokenKind::Number || tokens[j].kind == TokenKind::List))
                return std::nullopt;
            power = power || w == "power";
            other = other || w == "voltage" || w == "amplitude" || w == "current" || w == "wave";
            // "9% is delivered, the rest reflected": the share given is not the reflected one.
            static constexpr std::array<std::string_view, 14> kElse = {
                "transmitted", "delivered", "absorbed", "rest", "remaining", "remainder", "accepted",
                "through",     "reaches",   "passes",   "not",  "except",    "radiated",  "lost"};
            other = other || one_of(kElse, tokens[j].lower);
            reflected = reflected || tokens[j].lower == "reflected" || tokens[j].lower == "reflects" ||
                        tokens[j].lower == "back" || tokens[j].lower == "returned" || tokens[j].lower == "returns";
        }
        if (!power || other || !reflected)
            return std::nullopt;
        std::vector<QuestionToken> out(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(first));
        auto word = [&](const char *w) {
            out.push_back({w, w, std::numeric_limits<double>::quiet_NaN(), true, TokenKind::Word});
        };
        word("reflection");
        word("coefficient");
        double gamma = std::sqrt(t.value / 100.0);
        std::string text = number_text(gamma);
        out.push_back({text, text, gamma, true, TokenKind::Number});
        out.insert(out.end(), tokens.begin() + static_cast<std::ptrdiff_t>(last + 1), tokens.end());
        return out;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::vector<QuestionToken>> tokens_in_input_units(const Procedure &procedure,
                                                                const std::vector<QuestionToken> &tokens) {
    if (std::optional<std::vector<QuestionToken>> harmonics = harmonic_levels(procedure, tokens))
        return harmonics;
    if (std::optional<std::vector<QuestionToken>> reflected = reflected_power_share(procedure, tokens))
        return reflected;
    // A conversion between the units ("30 dBW in watts") is its own capability's question: rewritten,
    // its value would be converted back before it is read.
    // A lone level ("27 dBm in mW") is a conversion's question however many inputs a reading has.
    std::size_t numbers = static_cast<std::size_t>(std::count_if(
        tokens.begin(), tokens.end(), [](const QuestionToken &t) { return t.kind == TokenKind::Number; }));
    bool levels = numbers >= 2 && (procedure.inputs.size() >= 2 ||
                                   (procedure.inputs.size() == 1 && procedure.inputs[0].type == "vector"));
    bool watts = false, dbm = false, dbm_list = false, dbw = false, noise_figure = false, temperature = false;
    bool amplitude = false, voltage = false, wavelengths = false, harmonic_list = false;
    for (const InputSpec &in : procedure.inputs) {
        std::string m = unicode::lower(in.meaning);
        wavelengths = wavelengths || (has(m, "in wavelengths") && in.kind == "number");
        // An amplitude ratio is no amplitude: its volts are read as the two it compares.
        amplitude = amplitude || (in.kind == "number" && in.type == "number" && has(m, "amplitude") && !has(m, "ratio"));
        voltage = voltage || in.kind == "voltage";
        noise_figure = noise_figure || (has(m, "noise figure") && has(m, "in db"));
        temperature = temperature || in.kind == "temperature";
        watts = watts || in.kind == "power";
        dbm = dbm || says_dbm(in);
        dbm_list = dbm_list || (says_dbm(in) && in.type == "vector");
        dbw = dbw || has(m, "in dbw");
        harmonic_list = harmonic_list || (in.type == "vector" && has(m, "fundamental and harmonics"));
    }
    std::optional<std::vector<QuestionToken>> out;
    auto rewrite = [&](std::size_t k, double x, std::string_view unit) {
        if (!out)
            out = tokens;
        QuestionToken &number = (*out)[k];
        number.value = x;
        number.text = number.lower = number_text(x);
        QuestionToken &word = (*out)[k + 1];
        word.text = std::string(unit);
        word.lower = unicode::lower(unit);
    };
    // "(T0 = 290 K)", "referred to 290 K": the reference temperature noise figures are defined at, no noise
    // temperature of a stage.
    auto reference_temperature = [&](std::size_t k) {
        if (k < 2)
            return false;
        std::string label = unicode::lower(tokens[k - 2].text);
        return ((tokens[k - 1].text == "=" || tokens[k - 1].text == ":") &&
                (label == "t0" || label == "t_0" || label == "to" || label == "tref" || label == "t_ref")) ||
               (label == "referred" && tokens[k - 1].lower == "to");
    };
    for (std::size_t k = 0; k + 1 < tokens.size(); ++k) {
        const QuestionToken &t = tokens[k];
        const QuestionToken &u = tokens[k + 1];
        if (t.kind != TokenKind::Number || u.kind != TokenKind::Word || !std::isfinite(t.value))
            continue;
        // "-174 dBm/Hz" is a density, no level.
        if (k + 2 < tokens.size() && tokens[k + 2].text == "/" && !tokens[k + 2].spaced)
            continue;
        std::string unit = unicode::lower(u.text);
        std::optional<std::string> volts = voltage_with_reference(u.text);
        // Amplitudes compared in a ratio keep their reference: it cancels when they all share it.
        if (volts && (parse_unit(u.text) || harmonic_list))
            volts.reset();
        // "a square wave of 10 V": an amplitude counted in no unit takes a voltage's number.
        std::optional<ParsedUnit> in_volts;
        if (amplitude && !voltage)
            if (std::expected<ParsedUnit, std::string> v = parse_unit(volts ? *volts : u.text);
                v && parse_unit("V") && v->dim == parse_unit("V")->dim)
                in_volts = *v;
        // "90 electrical degrees long", "a 45° line": a length in wavelengths is the degrees over 360.
        std::size_t degrees = wavelengths ? degrees_after(tokens, k) : 0;
        if (degrees != 0) {
            if (!out)
                out = tokens;
            QuestionToken &number = (*out)[k];
            number.value = t.value / 360.0;
            number.text = number.lower = number_text(number.value);
            (*out)[degrees].text = (*out)[degrees].lower = "wavelengths";
        } else if (in_volts) {
            rewrite(k, t.value * in_volts->scale, "");
            (*out)[k + 1].kind = TokenKind::Symbol;
        } else if (volts) {
            if (!out)
                out = tokens;
            (*out)[k + 1].text = *volts;
            (*out)[k + 1].lower = unicode::lower(*volts);
        } else if (std::optional<std::size_t> named = u.text == "K" && !reference_temperature(k) ? temperature_named(tokens, k) : std::nullopt;
                   named && noise_figure && !temperature && t.value >= 0.0) {
            // A noise temperature is a noise figure of 10 log10(1 + T / 290 K), and named as one.
            rewrite(k, 10.0 * std::log10(1.0 + t.value / 290.0), "dB");
            bool word = unicode::lower(tokens[*named].text) == "temperature";
            (*out)[*named].text = word ? "figure" : "NF";
            (*out)[*named].lower = word ? "figure" : "nf";
        } else if (unit == "dbw" && dbm && !dbw && !watts) {
            // "How many watts is 20 dBW?": a level in dBW is the level in dBm 30 dB higher.
            rewrite(k, t.value + 30.0, "dBm");
        } else if (!levels) {
            continue;
        } else if ((unit == "dbm" || unit == "dbw") && watts && !dbm && !dbw) {
            rewrite(k, std::pow(10.0, (t.value - (unit == "dbm" ? 30.0 : 0.0)) / 10.0), "W");
        } else if (dbm_list && !watts && t.value > 0.0) {
            if (std::optional<ParsedUnit> p = power_unit(u.text))
                rewrite(k, 10.0 * std::log10(t.value * p->scale * 1e3), "dBm");
        }
    }
    return out;
}

std::vector<std::pair<std::size_t, std::size_t>> ignored_clauses(const std::vector<QuestionToken> &tokens) {
    std::vector<std::pair<std::size_t, std::size_t>> out;
    auto is = [&](std::size_t k, std::initializer_list<std::string_view> words) {
        return one_of(words, tokens[k].lower);
    };
    // A value said within the few tokens before k, in the same clause: what a ", not ..." sets the other against.
    auto value_before = [&](std::size_t k) {
        for (std::size_t n = 0; k > 0 && n < 4; --k, ++n) {
            if (tokens[k - 1].kind == TokenKind::Number)
                return true;
            if (tokens[k - 1].kind == TokenKind::Symbol && std::string_view(",;:.(").find(tokens[k - 1].text) != std::string_view::npos)
                return false;
        }
        return false;
    };
    for (std::size_t k = 1; k + 2 < tokens.size(); ++k) {
        // "the bin with index 2, not bin 1", "the 5th harmonic, not the 3rd": a value set against the one just
        // said by its label or as an ordinal, as the bracket below; the clause runs from "not" to the next
        // mark. (A bare "fs = 4 kHz, not 5 kHz" may deny more than the value, and stays a negation.)
        if (tokens[k].text == "," && is(k + 1, {"not"}) && value_before(k)) {
            std::size_t j = k + 2;
            if (j < tokens.size() && is(j, {"the", "a", "an"}))
                ++j;
            bool labelled = j + 1 < tokens.size() && tokens[j].kind == TokenKind::Word && !is_stop_word(tokens[j].lower) &&
                            tokens[j + 1].kind == TokenKind::Number;
            bool ordinal = j + 1 < tokens.size() && tokens[j].kind == TokenKind::Number && !tokens[j + 1].spaced &&
                           is(j + 1, {"st", "nd", "rd", "th"});
            if (!labelled && !ordinal)
                continue;
            if (labelled)
                ++j;
            std::size_t close = j + 1;
            while (close < tokens.size() && close <= j + 3 && tokens[close].kind == TokenKind::Word)
                ++close;
            if (j < tokens.size() && tokens[j].kind == TokenKind::Number &&
                (close == tokens.size() || tokens[close].kind == TokenKind::Symbol)) {
                out.emplace_back(k + 1, close);
                continue;
            }
        }
        if (tokens[k].text != "(")
            continue;
        // "120 Hz ripple (not the 60 Hz fundamental)", "At 10 Hz (not at the 50 Hz mains)": the one value in
        // the bracket is what the question is not about; the clause is the bracket from "not" on.
        if (is(k + 1, {"not"})) {
            std::size_t j = k + 2;
            if (j < tokens.size() && is(j, {"at", "for"}))
                ++j;
            if (j < tokens.size() && is(j, {"the", "a", "an"}))
                ++j;
            std::size_t close = j + 1;
            while (close < tokens.size() && close <= j + 4 && tokens[close].kind == TokenKind::Word)
                ++close;
            // "N = 1024 samples (not 1000)": a bare value against the one just said.
            if (j < tokens.size() && tokens[j].kind == TokenKind::Number && close < tokens.size() &&
                tokens[close].text == ")" && (close > j + 1 || value_before(k))) {
                out.emplace_back(k + 1, close);
                continue;
            }
        }
        // "(ignore it)", "(ignore)", "(irrelevant)", "(not needed)".
        std::size_t close = k + 2;
        if (is(k + 1, {"ignore", "disregard"}) && k + 3 < tokens.size() && is(k + 2, {"it", "this", "that"}))
            close = k + 3;
        else if (is(k + 1, {"not"}) && k + 3 < tokens.size() && is(k + 2, {"needed", "relevant", "used"}))
            close = k + 3;
        else if (!is(k + 1, {"ignore", "disregard", "irrelevant", "unused"}))
            continue;
        if (tokens[close].text != ")")
            continue;
        // Back to the clause's start or the value before the one set aside.
        std::size_t start = k, numbers = 0;
        while (start > 0 && !(tokens[start - 1].kind == TokenKind::Symbol &&
                              std::string_view(",;:.").find(tokens[start - 1].text) != std::string_view::npos)) {
            if (tokens[start - 1].kind == TokenKind::Number && ++numbers == 2)
                break;
            --start;
        }
        if (numbers > 0)
            out.emplace_back(start, k);
    }
    // "(the link runs at 1 Mbit/s, just FYI)", "For reference, the masts are 30 m tall.": a bracket or a
    // statement the question marks as context, whose values say nothing of what is asked.
    auto marker = [&](std::size_t k) -> std::size_t {
        auto at = [&](std::size_t j, std::initializer_list<std::string_view> words) { return j < tokens.size() && is(j, words); };
        if (at(k, {"fyi", "irrelevant", "unused"}))
            return 1;
        if (at(k, {"for"}) && at(k + 1, {"reference", "info", "information", "context"}))
            return 2;
        if (at(k, {"not"}) && at(k + 1, {"needed", "relevant", "used"}))
            return 2;
        return 0;
    };
    // The marker opens the span ("FYI: ...", "just FYI, ...") or closes it ("..., for reference").
    auto marked = [&](std::size_t from, std::size_t to) {
        std::size_t open = from < to && is(from, {"just"}) ? from + 1 : from;
        if (std::size_t n = open < to ? marker(open) : 0; n > 0 && open + n < to &&
                                                          (tokens[open + n].text == "," || tokens[open + n].text == ":"))
            return true;
        for (std::size_t k = from + 1; k < to; ++k)
            if (std::size_t n = marker(k); n > 0 && k + n == to)
                return tokens[k - 1].text == "," || (is(k - 1, {"just"}) && k >= 2 && tokens[k - 2].text == ",");
        return false;
    };
    auto numbers_in = [&](std::size_t from, std::size_t to) {
        return std::any_of(tokens.begin() + static_cast<std::ptrdiff_t>(from), tokens.begin() + static_cast<std::ptrdiff_t>(to),
                           [](const QuestionToken &t) { return t.kind == TokenKind::Number; });
    };
    auto ends = [&](std::size_t k) { return ends_sentence(tokens[k]); };
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].text == "(") {
            std::size_t close = k + 1;
            while (close < tokens.size() && close < k + 40 && tokens[close].text != ")" && tokens[close].text != "(")
                ++close;
            if (close < tokens.size() && tokens[close].text == ")" && numbers_in(k + 1, close) && marked(k + 1, close))
                out.emplace_back(k + 1, close);
            continue;
        }
        // A statement of its own, not the one that asks.
        if (k > 0 && !ends(k - 1))
            continue;
        std::size_t end = k;
        while (end < tokens.size() && !ends(end))
            ++end;
        if (end < tokens.size() && tokens[end].text != "?" && numbers_in(k, end) && marked(k, end))
            out.emplace_back(k, end);
    }
    return out;
}

void read_qualifiers(const PackModel &pack, const std::vector<QuestionToken> &written,
                     std::vector<AskCandidate> &candidates) {
    Qualifiers qualifiers(pack, written);
    for (AskCandidate &c : candidates)
        qualifiers.read(c);
}

namespace reader {

// Numbers that say again what the capability's model is: "2 bits per symbol" of QPSK, "the 90-degree
// shifted version" of the Hilbert transform. Where they agree with the model they are read; otherwise they
// stay unread values and the reading doubts them.
void Reader::numbers_the_model_fixes() {
    std::string name = unicode::lower(proc_.name);
    // The size of the constellation: M placed, or the scheme the capability's name gives.
    double m = name.find("qpsk") != std::string::npos ? 4.0 : name.find("bpsk") != std::string::npos ? 2.0 : 0.0;
    if (auto it = placed_.find("M"); it != placed_.end()) {
        Json j = input_to_json(it->second);
        if (j.is_number())
            m = *j.as_double();
        else if (j.is_string())
            m = std::strtod(j.as_string().c_str(), nullptr);
    }
    bool hilbert = name.find("hilbert") != std::string::npos;
    // "normalized so the taps sum to 1", "a DC gain of 1": the scaling a design that fixes its DC gain at 1 has.
    bool unity_dc = std::any_of(proc_.assumptions.begin(), proc_.assumptions.end(), [](const std::string &a) {
        return unicode::lower(a).find("dc gain is 1") != std::string::npos;
    });
    auto word = [&](std::size_t k) { return normalized_word_at(tok_, k); };
    auto said_before = [&](std::size_t k, std::initializer_list<std::string_view> words) {
        return k > 0 && tok_[k - 1].kind == TokenKind::Word && one_of(words, tok_[k - 1].lower);
    };
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k])
            continue;
        // "2 bits per symbol", "3 bits/symbol": log2 M.
        if (m > 1.0 && word(k + 1) == "bit" && k + 3 < tok_.size() &&
            (tok_[k + 2].lower == "per" || tok_[k + 2].text == "/") && word(k + 3) == "symbol") {
            if (std::exp2(tok_[k].value) == m)
                mark_used(k, k + 4);
            continue;
        }
        if (unity_dc && tok_[k].value == 1.0 && !read_unit_after(tok_, k)) {
            std::size_t at = k;
            bool sum = said_before(at, {"to"}) && (said_before(at - 1, {"sum", "sums", "summing", "summed"}) ||
                                                  (said_before(at - 1, {"up"}) && said_before(at - 2, {"add", "adds", "adding", "added"})));
            if (!sum && k >= 1 && (tok_[k - 1].text == "=" || said_before(k, {"of", "is"})))
                at = k - 1;
            bool gain = !sum && at >= 2 && word(at - 1) == "gain" && word(at - 2) == "dc";
            if (sum || gain) {
                used_[k] = 1;
                continue;
            }
        }
        // "90-degree phase-shifted", "(90 degree shifted)", "shifted by 90 degrees", "a 90° shift".
        if (hilbert && std::fabs(tok_[k].value) == 90.0) {
            std::size_t d = k + 1 < tok_.size() && tok_[k + 1].text == "-" && !tok_[k + 1].spaced ? k + 2 : k + 1;
            bool degrees = d < tok_.size() && (word(d) == "degree" || word(d) == "deg" || tok_[d].text == "°");
            if (!degrees)
                continue;
            auto shift = [&](std::size_t j) {
                std::string w = j < tok_.size() ? unicode::lower(tok_[j].text) : std::string();
                return w.find("shift") != std::string::npos || w == "quadrature";
            };
            if (shift(d + 1) || shift(d + 2) || (k >= 2 && word(k - 1) == "by" && shift(k - 2)) || (k >= 2 && shift(k - 2)))
                mark_used(k, d + 1);
        }
    }
}

} // namespace reader

} // namespace quvo
