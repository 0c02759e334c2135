// Values placed by their unit and what they are said to be: harmonic amplitudes, frequencies in words,
// periods, shares of the sample rate, wave fractions, ranges.
#include "ask/ask_placing_parts.hpp"

namespace quvo::reader {

namespace placing_parts {

bool is_bit_rate(std::string_view unit) {
    return unit.ends_with("bps") || unit.ends_with("bit/s") || unit.ends_with("bits/s") || unit.ends_with("b/s") ||
           unit.ends_with("BPS") || unit.ends_with("B/s") || unit.ends_with("Bps") || unit.ends_with("byte/s") ||
           unit.ends_with("bytes/s") || unit.ends_with("Byte/s") || unit.ends_with("Bytes/s");
}

// A value whose unit fits exactly one open input, which no other open value fits, is that input's.

// "the sample rate is 22.05 kHz and the corner 4 kHz": beside another frequency, the one said to be the
// sample rate is never the signal's. (Alone, the doubt about the word "sample" beside it says more.)
// "a cutoff of 3 kHz for a sampling rate of 12 kHz": words after a value that run into "of" (or "is", "=")
// before the next number are that number's label, not this value's.
bool labels_the_next_value(const std::vector<QuestionToken> &tok, const ValuePosition &v) {
    std::size_t i = v.token + v.span + 1;
    bool rate = false;
    for (; i < tok.size() && tok[i].kind == TokenKind::Word; ++i) {
        const std::string &w = tok[i].lower;
        if ((w == "of" || w == "is") && i + 1 < tok.size() && tok[i + 1].kind == TokenKind::Number)
            return rate;
        rate = rate || w == "rate";
    }
    return rate && i + 1 < tok.size() && (tok[i].text == "=" || tok[i].text == ":") &&
           tok[i + 1].kind == TokenKind::Number;
}

bool rate_for_another(const std::vector<QuestionToken> &tok, const std::vector<ValuePosition> &values,
                      const ValuePosition &v, const InputSpec &in) {
    auto hertz = [](const ValuePosition &x) { return x.unit && !x.unit->prefix_only && x.unit->unit.ends_with("Hz"); };
    auto said = [&](std::string_view w) {
        return std::any_of(v.context.begin(), v.context.end(), [&](const ContextWord &x) { return x.word == w; });
    };
    return hertz(v) && (said("sampling") || said("sample")) && said("rate") && !labels_the_next_value(tok, v) &&
           unicode::lower(in.meaning).find("sampl") == std::string::npos &&
           std::count_if(values.begin(), values.end(), hertz) > 1;
}

} // namespace placing_parts

// A pure time: nobody writes "2k" for 2 kiloseconds.
bool Reader::is_time(const InputSpec &c) const {
    const QuantityKind *k = kind_of(c);
    if (!k)
        return false;
    KindDimension time;
    time.num[2] = 1;
    return k->dim == time;
}

bool Reader::is_power(const InputSpec &c) const {
    static const std::optional<Dimension> watt = unit_dimension("W");
    const QuantityKind *k = kind_of(c);
    return k != nullptr && watt && same_dimension(k->dim, *watt);
}

// "a 3 V peak sawtooth": an amplitude given as a pure number takes a voltage or a current, in SI.
bool Reader::amplitude_in_volts(const ValuePosition &v, const InputSpec &c) const {
    std::string m = unicode::lower(c.meaning);
    // An amplitude ratio is no amplitude: "10 mV" is not a ratio of 0.01.
    return v.unit && !v.unit->prefix_only && !dimensioned(c) && c.type != "integer" &&
           is_signal_level(v.unit->parsed.dim) && m.find("amplitude") != std::string::npos &&
           m.find("ratio") == std::string::npos && m.find("gain") == std::string::npos;
}

// "1 krad/s" for an input in hertz: an angular frequency, placed as ω / 2π.
bool Reader::angular_rate(const ValuePosition &v, const InputSpec &c) const {
    static const std::optional<Dimension> hertz = unit_dimension("Hz");
    const QuantityKind *k = kind_of(c);
    return v.unit && !v.unit->prefix_only && v.unit->unit.ends_with("rad/s") && k && hertz &&
           same_dimension(k->dim, *hertz) && is_number_type(c.type);
}

// "2*pi*50", "2π·400", "pi*500": the number before the value that π multiplies it by, 0 when none.
double Reader::pi_multiple(std::size_t k) const {
    auto is_pi = [&](std::size_t i) { return tok_[i].lower == "pi" || tok_[i].lower == "π"; };
    auto joins = [&](std::size_t i) { return tok_[i].text == "*" || tok_[i].text == "·" || tok_[i].text == "×"; };
    if (k == 0)
        return 0.0;
    std::size_t i = k - 1;
    if (joins(i)) {
        if (i == 0)
            return 0.0;
        --i;
    }
    if (!is_pi(i))
        return 0.0;
    if (i >= 2 && joins(i - 1) && tok_[i - 2].kind == TokenKind::Number)
        return tok_[i - 2].value;
    if (i >= 1 && tok_[i - 1].kind == TokenKind::Number && !tok_[i].spaced)
        return tok_[i - 1].value;
    return 1.0;
}

// "(1 = Nyquist)", "(Nyquist = 1)", "of Nyquist" after the number at k: the last token that says so, 0 when none.
std::size_t Reader::nyquist_bracket_end(std::size_t k) const {
    // "0.2 of Nyquist", "0.25 times the Nyquist frequency", "0.1 × Nyquist"; the Nyquist rate is another thing.
    if (k + 2 < tok_.size() && (tok_[k + 1].lower == "of" || tok_[k + 1].lower == "times" || tok_[k + 1].text == "×" ||
                                tok_[k + 1].text == "*")) {
        std::size_t j = k + 2 + (tok_[k + 2].lower == "the");
        if (j < tok_.size() && tok_[j].lower == "nyquist") {
            if (j + 1 < tok_.size() && (tok_[j + 1].lower == "frequency" || tok_[j + 1].lower == "freq"))
                return j + 1;
            bool other = j + 1 < tok_.size() && tok_[j + 1].kind == TokenKind::Word && !is_stop_word(tok_[j + 1].lower);
            return other ? 0 : j;
        }
    }
    if (k + 5 >= tok_.size() || tok_[k + 1].text != "(" || tok_[k + 3].text != "=" || tok_[k + 5].text != ")")
        return 0;
    auto one = [&](std::size_t i) { return tok_[i].kind == TokenKind::Number && tok_[i].value == 1.0; };
    auto nyquist = [&](std::size_t i) { return tok_[i].lower == "nyquist"; };
    return (one(k + 2) && nyquist(k + 4)) || (nyquist(k + 2) && one(k + 4)) ? k + 5 : 0;
}

// The one value in hertz the question calls a sample rate ("fs = 48 kHz", "at 8 kHz sampling"), in Hz.
std::optional<double> Reader::stated_sample_rate() const {
    auto sampling = [&](std::size_t i) {
        if (i >= tok_.size())
            return false;
        const std::string &w = tok_[i].lower;
        return w == "fs" || w == "sampling" || w == "sampled" || w == "sample" || w == "samples";
    };
    std::optional<double> found;
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number)
            continue;
        std::optional<UnitReading> unit = read_unit_after(tok_, k);
        if (!unit || unit->prefix_only || unit->unit.ends_with("rad/s") || !unit->unit.ends_with("Hz"))
            continue;
        std::size_t after = k + 1 + unit->count;
        bool said = sampling(after) || (k >= 1 && sampling(k - 1)) || (k >= 2 && sampling(k - 2)) ||
                    (k >= 3 && sampling(k - 3) && tok_[k - 1].lower == "of");
        if (!said)
            continue;
        if (found)
            return std::nullopt; // two sample rates: which one is not said
        found = tok_[k].value * unit->parsed.scale;
    }
    return found;
}

// The π written after the number at k ("3000π", "500*pi"), 0 when none.
std::size_t Reader::pi_after(std::size_t k) const {
    std::size_t j = k + 1;
    if (j < tok_.size() && (tok_[j].text == "*" || tok_[j].text == "·" || tok_[j].text == "×"))
        ++j;
    else if (j < tok_.size() && tok_[j].spaced)
        return 0;
    return j < tok_.size() && (tok_[j].lower == "pi" || tok_[j].lower == "π") ? j : 0;
}

// The number in rad/s that "2*pi*" or "2π·" starting at k multiplies, 0 when k starts none.
std::size_t Reader::rate_after_pi(std::size_t k) const {
    auto is_pi = [&](std::size_t i) { return i < tok_.size() && (tok_[i].lower == "pi" || tok_[i].lower == "π"); };
    auto joins = [&](std::size_t i) {
        return i < tok_.size() && (tok_[i].text == "*" || tok_[i].text == "·" || tok_[i].text == "×");
    };
    std::size_t j = k + 1;
    if (joins(j))
        ++j;
    else if (j < tok_.size() && tok_[j].spaced)
        return 0;
    if (!is_pi(j))
        return 0;
    ++j;
    if (joins(j))
        ++j;
    if (j >= tok_.size() || tok_[j].kind != TokenKind::Number || pi_multiple(j) != tok_[k].value)
        return 0;
    std::optional<UnitReading> unit = read_unit_after(tok_, j);
    return unit && !unit->prefix_only && unit->unit.ends_with("rad/s") ? j : 0;
}

bool Reader::compatible(const ValuePosition &v, const InputSpec &c) const {
    if (angular_rate(v, c))
        return true;
    // A level in dBm or dBW is a power: an input counted in watts takes it converted, unless the power
    // is all the capability takes (a conversion to dBm and dBW answers nothing about "30 dBW").
    if (v.watts && is_power(c))
        return proc_.inputs.size() > 1;
    if (v.watts) { // and never a gain or a ratio in dB
        std::string said = unicode::lower(c.meaning) + " " + unicode::lower(c.symbol);
        if (said.find("dbm") == std::string::npos && said.find("dbw") == std::string::npos)
            return false;
    }
    if (amplitude_in_volts(v, c))
        return true;
    // "a 5.8G link": nobody writes "12M" for megametres either: a bare mega prefix or larger is no length,
    // and no speed or area ("a 24 gig radar" is no 24 Gm/s).
    static const std::optional<Dimension> metre = unit_dimension("m"), speed = unit_dimension("m/s"),
                                          area = unit_dimension("m^2");
    auto length = [&] {
        auto is = [&](const std::optional<Dimension> &d) { return d && kind_of(c) && same_dimension(kind_of(c)->dim, *d); };
        return is(metre) || is(speed) || is(area);
    };
    bool fits = v.unit && v.unit->prefix_only
                    ? !is_time(c) && !(v.unit->parsed.scale >= 1e6 && length())
                    : dimensioned(c) ? v.unit && same_dimension(kind_of(c)->dim, v.unit->parsed.dim)
                                     : !v.unit || is_dimensionless(v.unit->parsed.dim);
    // "0.25 wavelength long", "0.1λ": a length in wavelengths, which only an input counted in them takes
    // (it had been placed as a velocity factor).
    if (fits && !v.unit && v.token + 1 < tok_.size() && tok_[v.token + 1].kind == TokenKind::Word) {
        const std::string &w = tok_[v.token + 1].lower;
        if ((w.starts_with("wavelength") || w == "λ" || w == "lambda") &&
            unicode::lower(c.meaning).find("wavelength") == std::string::npos)
            fits = false;
    }
    // A bit rate goes only to an input counted in bit/s.
    if (fits && v.unit && is_bit_rate(v.unit->unit))
        fits = unicode::lower(c.meaning).find("bit") != std::string::npos;
    // "20 kS/s" is a sampling rate, never a signal's frequency.
    if (fits && v.unit && v.unit->unit.ends_with("Hz") && per_sample(tok_, v))
        fits = unicode::lower(c.meaning).find("sampl") != std::string::npos;
    // "13 dB" is a level: it goes to an input given in dB, never to a plain ratio; "3k" is no level.
    std::string said = unicode::lower(c.meaning) + " " + unicode::lower(c.symbol);
    // (a frequency "cutoff (-3 dB)" is no level)
    bool in_db = !dimensioned(c) && (said.find("db") != std::string::npos || said.find("decibel") != std::string::npos);
    if (fits && v.decibels)
        fits = in_db;
    if (fits && v.unit && v.unit->prefix_only && in_db)
        fits = false;
    if (fits && c.type == "integer")
        fits = is_whole(v.value * (v.unit && !v.percent ? v.unit->parsed.scale : 1.0)) && !v.percent;
    return fits;
}

std::vector<std::size_t> Reader::fitting_inputs(const ValuePosition &v, const std::vector<const InputSpec *> &open) const {
    std::vector<std::size_t> out;
    for (std::size_t c = 0; c < open.size(); ++c)
        if (compatible(v, *open[c]))
            out.push_back(c);
    return out;
}

// The text of a value with a bare prefix in the unit of the input's kind: "96k" for a frequency is
// "96 kHz"; a compound unit takes the number in SI ("2.5e-05 m/s^2").
std::string Reader::prefixed_text(const ValuePosition &v, const InputSpec &in) const {
    const QuantityKind *k = kind_of(in);
    std::string unit = k ? k->unit : std::string();
    if (std::string prefixed = v.unit->unit + unit; !unit.empty() && parse_unit(prefixed) &&
                                                    parse_unit(unit) &&
                                                    same_dimension(k->dim, parse_unit(prefixed)->dim))
        return fmt::format("{} {}", v.text, prefixed);
    return fmt::format("{} {}", v.value * v.unit->parsed.scale, unit);
}

// The value a pure-number input takes: a percent over 100 unless the input is itself in percent, a
// scaled unit ("10 Mbps", "2k") times its scale.
InputValue Reader::plain_value(const ValuePosition &v, const InputSpec &in) const {
    double x = v.value;
    if (v.percent) {
        if (unicode::lower(in.meaning).find("percent") == std::string::npos)
            x /= 100.0;
    } else if (v.unit) {
        x *= v.unit->parsed.scale;
    }
    if (in.type == "integer" && !v.percent)
        return InputValue::from_int(saturating_i64(x));
    if (v.quotient) // written as a Float, "2.0", as a division gives it
        return InputValue::from_json(Json::float_number(x));
    return InputValue::from_float(x);
}

bool Reader::lone_value_fits(const ValuePosition &v, const std::vector<float> &row, const InputSpec &c) const {
    if (std::any_of(row.begin(), row.end(), [](float x) { return x != 0.0f; }) || !compatible(v, c))
        return false;
    if (dimensioned(c) || (v.unit && !is_dimensionless(v.unit->parsed.dim)))
        return false;
    for (const std::string &w : word_set(c.meaning)) {
        if (!is_generic_word(w) && unicode::code_point_count(w) >= 2)
            return false;
    }
    return std::none_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
        return context_score(v.context, meaning_and_symbol_words(o.meaning, o.symbol),
                             model_.word_weights) > 0.0f;
    });
}

// "at 2 kHz with a sampling rate of 10 kHz": words after a value that lead on to the next value are that
// value's label. They point nothing at the first when its own words before it name no input.
bool Reader::words_label_later_value(const ValuePosition &v, const ValuePosition &later, const WordSet &input) const {
    std::size_t end = v.token + v.span + 1;
    if (later.token < end)
        return false;
    for (std::size_t i = end; i < later.token; ++i)
        if (ends_context(tok_[i]) || tok_[i].kind != TokenKind::Word)
            return false;
    std::vector<QuestionToken> head(tok_.begin(), tok_.begin() + static_cast<std::ptrdiff_t>(end));
    if (context_score(context_words(head, v.token, v.span), input, model_.word_weights) > 0.0f)
        return false;
    std::vector<QuestionToken> upto(tok_.begin(), tok_.begin() + static_cast<std::ptrdiff_t>(later.token + 1));
    return context_score(context_words(upto, later.token, 0), input, model_.word_weights) > 0.0f;
}

void Reader::place_by_unit(const std::vector<ValuePosition> &values,
                           const std::vector<const InputSpec *> &open,
                           const std::vector<std::vector<float>> &scores, const std::vector<WordSet> &words,
                           Assignment &a) const {
    // "the ADC samples at 48 kHz": the rate a thing samples at is a sampling rate, not the highest
    // frequency of what it samples. ("sampling at", "sampled at" are doubted where the value is read.)
    auto sampled_at = [&](std::size_t r) {
        std::size_t k = values[r].token;
        if (k < 2 || tok_[k - 1].lower != "at" || tok_[k - 2].kind != TokenKind::Word)
            return false;
        const std::string &w = tok_[k - 2].lower;
        return w == "samples" || w == "sample" || w == "digitizes" || w == "digitises";
    };
    auto fits = [&](std::size_t r, std::size_t c) {
        const std::optional<UnitReading> &u = values[r].unit;
        if (u && is_bit_rate(u->unit)) // a rate in bit/s fits only an input counted in bit/s
            return compatible(values[r], *open[c]);
        if (sampled_at(r) && unicode::lower(open[c]->meaning).find("highest") != std::string::npos)
            return false;
        return u && (u->prefix_only || !is_dimensionless(u->parsed.dim)) &&
               (dimensioned(*open[c]) || amplitude_in_volts(values[r], *open[c])) && compatible(values[r], *open[c]) &&
               !rate_for_another(tok_, values, values[r], *open[c]);
    };
    std::vector<std::size_t> left;
    auto [asked_start, asked_end] = asked_clause(ask_tok_);
    for (std::size_t r : a.rows_left) {
        // Words that point the value at an input already taken leave it unread.
        bool taken = false;
        for (std::size_t c = 0; c < open.size(); ++c) {
            bool free = one_of(a.columns_left, c);
            if (free || scores[r][c] <= 0.0f)
                continue;
            auto owner = std::find_if(a.pairs.begin(), a.pairs.end(), [&](const auto &p) { return p.second == c; });
            taken = taken || owner == a.pairs.end() || !words_label_later_value(values[r], values[owner->first], words[c]);
        }
        if (taken) {
            left.push_back(r);
            continue;
        }
        std::vector<std::size_t> cols;
        for (std::size_t c : a.columns_left) {
            if (fits(r, c))
                cols.push_back(c);
        }
        // "a 100 ohm load": the load resistance before the optional reactance. An optional input of the same
        // kind as a required one is never given a value by its unit alone ("the generator is 50 Ω" is no load
        // reactance).
        std::erase_if(cols, [&](std::size_t c) {
            return !open[c]->required && (cols.size() > 1 || std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                                              return in.required && in.kind == open[c]->kind;
                                          }));
        });
        // "a 500 kW radar": a limit (a minimum detectable power, a maximum) is always named, never
        // given by its unit alone.
        if (cols.size() > 1) {
            auto limit = [&](std::size_t c) {
                std::string m = unicode::lower(open[c]->meaning);
                return m.find("minimum") != std::string::npos || m.find("maximum") != std::string::npos;
            };
            if (std::count_if(cols.begin(), cols.end(), [&](std::size_t c) { return !limit(c); }) == 1)
                std::erase_if(cols, limit);
        }
        // "b = [1, 1] at 2 kHz": a sampling rate is named ("sampled at", "fs"), never given by its unit
        // alone beside another input of its kind.
        if (cols.size() > 1) {
            auto sampling = [&](std::size_t c) {
                std::string m = unicode::lower(open[c]->meaning);
                return m.find("sampling rate") != std::string::npos || m.find("cutoff") != std::string::npos;
            };
            if (std::count_if(cols.begin(), cols.end(), [&](std::size_t c) { return !sampling(c); }) == 1)
                std::erase_if(cols, sampling);
        }
        bool alone = cols.size() == 1 && std::none_of(a.rows_left.begin(), a.rows_left.end(), [&](std::size_t o) {
                         return o != r && fits(o, cols.front());
                     });
        // "the band goes to 100 kHz, but what is the magnitude at 40 kHz?": the point the asking clause
        // evaluates at is the input's, over values of its kind said elsewhere.
        auto in_asked = [&](std::size_t row) {
            std::size_t k = values[row].token;
            return k >= asked_start && k < asked_end;
        };
        if (!alone && cols.size() == 1 && in_asked(r) && values[r].token > 0 && tok_[values[r].token - 1].lower == "at")
            alone = std::none_of(a.rows_left.begin(), a.rows_left.end(), [&](std::size_t o) {
                return o != r && fits(o, cols.front()) && in_asked(o);
            });
        if (alone) {
            a.pairs.emplace_back(r, cols.front());
            std::erase(a.columns_left, cols.front());
        } else {
            left.push_back(r);
        }
    }
    a.rows_left = std::move(left);
}

// The word right before a value, or right after it and its unit, names the input: "vswr 1.8", "16 bit".
bool Reader::named_next_to(const ValuePosition &v, const WordSet &input) const {
    std::size_t span = v.span;
    auto names = [&](std::size_t i) {
        if (i >= tok_.size() || tok_[i].kind != TokenKind::Word)
            return false;
        for (std::string_view piece : split_all(tok_[i].lower, '-')) {
            std::string p = normalize_word(without_apostrophes(piece));
            if (!is_stop_word(p) && input.contains(p))
                return true;
        }
        return false;
    };
    std::size_t after = v.token + span + 1;
    if (after + 1 < tok_.size() && tok_[after].text == "-" && !tok_[after].spaced) // "16-bit"
        ++after;
    return (v.token > 0 && names(v.token - 1)) || names(after);
}

// "sideband pair 3", "harmonic 5", "bin 7": a whole number written right after a noun that names the
// integer it counts is that index, even when the noun is also the result's word.
bool Reader::index_named_before(const ValuePosition &v, const InputSpec &in, const WordSet &input) const {
    if (in.type != "integer" || v.unit || v.percent || v.decibels || v.quotient || v.value != std::floor(v.value))
        return false;
    std::size_t k = v.token;
    auto names = [&](std::size_t i) {
        for (std::string_view piece : split_all(tok_[i].lower, '-')) {
            std::string p = normalize_word(without_apostrophes(piece));
            if (!is_stop_word(p) && !is_generic_word(p) && input.contains(p))
                return true;
        }
        return false;
    };
    auto word = [&](std::size_t i) {
        return tok_[i].kind == TokenKind::Word && !is_stop_word(normalize_word(tok_[i].lower));
    };
    // one noun, or the counted noun and one more ("sideband pair 3", "side frequency 2")
    if (k < 1 || !word(k - 1))
        return false;
    return names(k - 1) || (k >= 2 && word(k - 2) && names(k - 2));
}

// "at 10 GHz", "for a 1024-pt window": a value brought in by a preposition is a condition the question
// sets, not a description of the result.
bool Reader::brought_by_preposition(const ValuePosition &v) const {
    static constexpr std::string_view kPrepositions[] = {"at", "for", "with", "from", "over", "to",
                                                         "on", "by", "using", "into", "through", "between", "matching"};
    for (std::size_t i = v.token; i > 0; --i) {
        const QuestionToken &t = tok_[i - 1];
        if (t.kind != TokenKind::Word)
            return false;
        if (t.lower == "a" || t.lower == "an" || t.lower == "the")
            continue;
        // "its spectrum around 1 MHz" sets where; "a power of around 5 W" says how much.
        if (t.lower == "around" || t.lower == "near") {
            static constexpr std::string_view kBeing[] = {"of", "is", "are", "was", "were", "be"};
            return i < 2 || !one_of(kBeing, tok_[i - 2].lower);
        }
        return one_of(kPrepositions, t.lower);
    }
    return false;
}

// "alias frequency of 1.9 MHz": the value is what the asked result is of, not that result.
bool Reader::of_asked_head(std::size_t k) const {
    if (asked_head_end_ == 0 || asked_head_end_ >= k || tok_[asked_head_end_].lower != "of")
        return false;
    for (std::size_t i = asked_head_end_ + 1; i < k; ++i)
        if (tok_[i].lower != "a" && tok_[i].lower != "an" && tok_[i].lower != "the")
            return false;
    return true;
}

// A value with a unit describes a result only of the same kind: "period of a 50 Hz signal".
bool Reader::could_be(const ValuePosition &v, const OutputSpec &o) const {
    if (v.unit && is_bit_rate(v.unit->unit)) // "10 Mbps" describes only a result in bit/s
        return unicode::lower(o.meaning).find("bit") != std::string::npos;
    if (!v.unit || is_dimensionless(v.unit->parsed.dim) || o.kind.empty()) // no kind: it may be
        return true;
    auto it = pack_.kinds.find(o.kind); // a named kind not in the map ("number") is a pure number
    return it != pack_.kinds.end() && same_dimension(it->second.dim, v.unit->parsed.dim);
}

// The open input of the unit's kind whose meaning holds `word`, when exactly one does.
const InputSpec *Reader::open_input_saying(std::string_view word, const Dimension &dim) const {
    const InputSpec *found = nullptr;
    for (const InputSpec &in : proc_.inputs) {
        if (!is_number_type(in.type) || placed_.contains(in.symbol) || !dimensioned(in) ||
            !same_dimension(kind_of(in)->dim, dim))
            continue;
        std::string text = unicode::lower(in.meaning) + " " + unicode::lower(in.symbol);
        if (text.find(word) == std::string::npos)
            continue;
        if (found)
            return nullptr;
        found = &in;
    }
    return found;
}

// "30+j40 ohm", "25 - j10 Ω": a complex impedance is a resistance and a reactance.
void Reader::complex_values() {
    std::size_t n = tok_.size();
    for (std::size_t k = 0; k + 2 < n; ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || !(tok_[k + 1].text == "+" || tok_[k + 1].text == "-"))
            continue;
        std::size_t j = k + 2;
        std::string imag;
        if (tok_[j].kind == TokenKind::Word && tok_[j].lower.size() > 1 && tok_[j].lower[0] == 'j') {
            imag = tok_[j].text.substr(1);
        } else if (tok_[j].kind == TokenKind::Number && j + 1 < n && !tok_[j + 1].spaced &&
                   (tok_[j + 1].lower == "j" || tok_[j + 1].lower == "i")) {
            // "40+30j", "30 + 40i": the imaginary unit written after its number
            imag = tok_[j++].text;
        } else {
            continue;
        }
        double x = 0.0;
        if (!read_double(imag, x))
            continue;
        std::optional<UnitReading> unit = read_unit_after(tok_, j);
        // "25 + j25 R": engineers write R for ohms, as in "50R".
        if (!unit && j + 1 < n && tok_[j + 1].text == "R")
            if (std::expected<ParsedUnit, std::string> ohm = parse_unit("ohm"))
                unit = UnitReading{"ohm", 1, *ohm};
        // "ZL = 30 - j40", "a load of 25 + j25": the load's symbol or name gives the unit the parts leave
        // out (a lone "z = 0.5 + j0.5" is a point of the z-plane).
        std::size_t named = k == 0 ? 0 : k - 1;
        static constexpr std::string_view kLinks[] = {"=", ":", "of", "is"};
        while (named > 0 && k - named < 3 && std::ranges::find(kLinks, tok_[named].lower) != std::end(kLinks))
            --named;
        static constexpr std::string_view kLoads[] = {"zl", "z_l", "zload", "load"};
        if (!unit && k > 0 && std::ranges::find(kLoads, tok_[named].lower) != std::end(kLoads))
            if (std::expected<ParsedUnit, std::string> ohm = parse_unit("ohm"))
                unit = UnitReading{"ohm", 0, *ohm};
        if (!unit || unit->prefix_only || is_dimensionless(unit->parsed.dim))
            continue;
        std::string im = (tok_[k + 1].text == "-" ? "-" : "") + imag;
        mark_used(k, j + unit->count + 1);
        const InputSpec *re_in = open_input_saying("resistance", unit->parsed.dim);
        const InputSpec *im_in = open_input_saying("reactance", unit->parsed.dim);
        if (!re_in || !im_in) {
            ++out_.unread;
            continue;
        }
        placed_.insert_or_assign(re_in->symbol, InputValue::from_text(fmt::format("{} {}", tok_[k].text, unit->unit)));
        placed_.insert_or_assign(im_in->symbol, InputValue::from_text(fmt::format("{} {}", im, unit->unit)));
    }
}

// "the fundamental at 2 V and harmonics of 0.1, 0.06 and 0.03 V", "fundamental 1 V, 2nd harmonic
// 3 mV, 3rd harmonic 1 mV": a list of amplitudes that starts with the fundamental.
void Reader::harmonic_amplitudes() {
    const InputSpec *list = nullptr;
    for (const InputSpec &in : proc_.inputs)
        if (in.type == "vector" && !placed_.contains(in.symbol) &&
            unicode::lower(in.meaning).find("fundamental and harmonics") != std::string::npos)
            list = &in;
    if (list == nullptr)
        return;
    std::size_t n = tok_.size();
    auto skip_link = [&](std::size_t i) {
        while (i < n && (tok_[i].lower == "of" || tok_[i].lower == "at" || tok_[i].lower == "is" ||
                         tok_[i].lower == "are" || tok_[i].text == "=" || tok_[i].text == ":"))
            ++i;
        return i;
    };
    // "harmonics come in at 10 mV", "the fundamental reads 1 V": a verb of measuring before the value.
    static constexpr std::string_view kReported[] = {"came", "come", "comes", "in", "out", "measure", "measures",
                                                     "measured", "read", "reads", "sit", "sits", "show", "shows",
                                                     "were", "was", "at"};
    auto reported = [&](std::size_t i, auto &&amp_at) {
        for (std::size_t w = i; w < n && w < i + 4 && !amp_at(i); ++w) {
            if (!one_of(kReported, tok_[w].lower))
                break;
            if (amp_at(w + 1))
                return w + 1;
        }
        return i;
    };
    // A number and its unit: the value in SI, the unit's dimension, and the token after it.
    struct Amp {
        double x;
        std::optional<Dimension> dim;
        double scale;
        std::size_t end;
    };
    static const std::optional<Dimension> watt = unit_dimension("W");
    auto is_power_dim = [&](const Dimension &d) { return watt && d == *watt; };
    auto amp = [&](std::size_t i) -> std::optional<Amp> {
        if (i >= n || tok_[i].kind != TokenKind::Number || used_[i])
            return std::nullopt;
        std::optional<UnitReading> u = read_unit_after(tok_, i);
        if (u && (u->prefix_only || !(is_signal_level(u->parsed.dim) || is_power_dim(u->parsed.dim))))
            return std::nullopt;
        // "2 Vrms", "50 mVpp": a volt with its reference written into the unit.
        if (!u && i + 1 < n)
            if (std::optional<std::string> volts = voltage_with_reference(tok_[i + 1].text))
                if (auto parsed = parse_unit(*volts))
                    return Amp{tok_[i].value, parsed->dim, parsed->scale, i + 2};
        return Amp{tok_[i].value, u ? std::optional<Dimension>(u->parsed.dim) : std::nullopt,
                   u ? u->parsed.scale : 1.0, i + 1 + (u ? u->count : 0)};
    };
    // "nothing", "none" or "zero" in a harmonic's place is an amplitude of 0 in any unit.
    auto absent = [&](std::size_t i) {
        return i < n && (tok_[i].lower == "nothing" || tok_[i].lower == "none" || tok_[i].lower == "zero");
    };
    // "V1 = 1 V, V2 = 0.05 V": the amplitudes by their symbols, when the second one is written too.
    auto says = [&](std::string_view w) {
        return std::any_of(tok_.begin(), tok_.end(), [&](const QuestionToken &t) { return t.lower == w; });
    };
    const char symbol_letter = says("v1") && says("v2") ? 'v' : 'h';
    std::optional<Amp> fundamental;
    std::size_t first = n;
    std::vector<std::size_t> fundamental_label;
    for (std::size_t k = 0; k < n && !fundamental; ++k) {
        const std::string &w = tok_[k].lower;
        bool symbol = w.size() == 2 && w[0] == symbol_letter && w[1] == '1';
        if (w != "fundamental" && w != "fund" && !symbol)
            continue;
        // "a fundamental amplitude of 2 V", "the fundamental level is 1 V": the noun of what is measured.
        std::size_t after = k + 1;
        if (after < n && (tok_[after].lower == "amplitude" || tok_[after].lower == "level"))
            ++after;
        if (std::optional<Amp> a = amp(reported(skip_link(after), amp))) {
            fundamental = a, first = reported(skip_link(after), amp);
            if (w != "fundamental")
                fundamental_label.push_back(k);
            continue;
        }
        // "a 10 V fundamental": the value and its unit just before the word.
        for (std::size_t j = k >= 4 ? k - 4 : 0; j < k && !fundamental && w == "fundamental"; ++j)
            if (std::optional<Amp> a = amp(j); a && a->dim && a->end == k)
                fundamental = a, first = j;
        // "2.0 at the fundamental", "1 V for the fundamental": the value the words after it label.
        std::size_t link = k > 0 && tok_[k - 1].lower == "the" ? k - 1 : k;
        if (!fundamental && w == "fundamental" && link > 0 &&
            (tok_[link - 1].lower == "at" || tok_[link - 1].lower == "for"))
            for (std::size_t j = link >= 5 ? link - 5 : 0; j + 1 < link && !fundamental; ++j)
                if (std::optional<Amp> a = amp(j); a && a->end == link - 1)
                    fundamental = a, first = j;
    }
    if (!fundamental) {
        amplitudes_at_harmonic_frequencies(*list);
        return;
    }
    std::vector<Amp> harmonics;
    std::vector<std::size_t> taken{first};
    static constexpr std::string_view kOrdinals[] = {"2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th"};
    std::vector<std::size_t> ordinals; // the digits of "2nd", and the words that say a harmonic is absent
    // Each harmonic by its ordinal, in any order; after one "2nd harmonic", "3rd 0.05 V" names the next.
    std::vector<std::optional<Amp>> by_order;
    // "2nd, 3rd and 4th harmonic amplitudes of 1.2 V, 0.6 V and 0.3 V": ordinals listed, then as many values
    // in their order.
    auto ordinal_at = [&](std::size_t i, std::size_t &next) -> std::optional<std::size_t> {
        if (i >= n)
            return std::nullopt;
        std::string w = tok_[i].lower;
        next = i + 1;
        if (i + 1 < n && tok_[i].kind == TokenKind::Number && !tok_[i + 1].spaced && is_ordinal_suffix(tok_[i + 1].lower))
            w = tok_[i].text + tok_[i + 1].lower, next = i + 2;
        auto at = std::find(std::begin(kOrdinals), std::end(kOrdinals), w);
        return at == std::end(kOrdinals) ? std::nullopt : std::optional<std::size_t>(at - std::begin(kOrdinals));
    };
    std::vector<std::size_t> listed_tokens; // ordinals read with such a list
    for (std::size_t k = 0; k < n && by_order.empty(); ++k) {
        std::vector<std::pair<std::size_t, std::size_t>> listed; // order, first token
        std::size_t i = k, next = 0;
        while (std::optional<std::size_t> o = ordinal_at(i, next)) {
            listed.emplace_back(*o, i);
            i = next + text_is(next, ",");
            i += i < n && tok_[i].lower == "and";
        }
        if (listed.size() < 2 || i >= n || normalize_word(tok_[i].lower) != "harmonic")
            continue;
        ++i;
        if (i < n && (normalize_word(tok_[i].lower) == "amplitude" || normalize_word(tok_[i].lower) == "level"))
            ++i;
        std::size_t v = reported(skip_link(i), amp);
        std::vector<std::size_t> run;
        for (std::optional<Amp> a; run.size() < listed.size() && (a = amp(v));) {
            run.push_back(v);
            v = a->end + text_is(a->end, ",");
            v += v < n && tok_[v].lower == "and";
        }
        if (run.size() != listed.size() || amp(v))
            return;
        for (std::size_t r = 0; r < run.size(); ++r) {
            std::size_t order = listed[r].first;
            if (by_order.size() <= order)
                by_order.resize(order + 1);
            if (by_order[order])
                return;
            by_order[order] = *amp(run[r]);
            taken.push_back(run[r]);
            listed_tokens.push_back(listed[r].second);
            if (tok_[listed[r].second].kind == TokenKind::Number)
                ordinals.push_back(listed[r].second);
        }
        k = v;
    }
    // "the 2nd through 5th harmonics at ...": the ordinals of a range before "harmonics", where the
    // first is the 2nd; the number of values after it is checked below. 0 where none is written.
    auto ordinal_value = [&](std::size_t i) -> double {
        return i + 1 < n && tok_[i].kind == TokenKind::Number && is_whole(tok_[i].value) && !tok_[i + 1].spaced &&
                       is_ordinal_suffix(tok_[i + 1].lower)
                   ? tok_[i].value
                   : 0.0;
    };
    auto ordinal_range = [&](std::size_t k) -> double {
        if (k < 5 || tok_[k].lower != "harmonics" || ordinal_value(k - 5) != 2.0 ||
            !(tok_[k - 3].lower == "to" || tok_[k - 3].lower == "through" || tok_[k - 3].lower == "thru"))
            return 0.0;
        double last = ordinal_value(k - 2);
        return last > 2.0 && last < 40.0 ? last : 0.0;
    };
    std::vector<std::size_t> range_ordinals;
    for (std::size_t k = 0; k < n; ++k)
        if (ordinal_range(k) != 0.0)
            range_ordinals.insert(range_ordinals.end(), {k - 5, k - 2});
    // "10 V at the fundamental, 0.3 V at the 2nd harmonic and 0.4 V at the 3rd": the value before "at the"
    // is the ordinal's, as it is the fundamental's.
    auto value_before_at = [&](std::size_t start) -> std::optional<std::size_t> {
        std::size_t link = start > 0 && tok_[start - 1].lower == "the" ? start - 1 : start;
        for (std::size_t j = link >= 6 ? link - 6 : 0; j + 1 < link; ++j)
            if (std::optional<Amp> a = amp(j); a && a->end == link - 1 && j != first && !one_of(taken, j))
                return j;
        return std::nullopt;
    };
    // Beside a fundamental with its value, an ordinal with a value of its own names a harmonic.
    bool named = true;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        if (one_of(listed_tokens, k)) {
            k += tok_[k].kind == TokenKind::Number;
            continue;
        }
        if (one_of(range_ordinals, k)) {
            ++k;
            continue;
        }
        std::string w = tok_[k].lower;
        std::size_t digits = n;
        if (tok_[k].kind == TokenKind::Number && k + 1 < n && !tok_[k + 1].spaced && is_ordinal_suffix(tok_[k + 1].lower))
            digits = k, w = tok_[k].text + tok_[k + 1].lower, ++k;
        // "H2 = 20 mV": the harmonic's own symbol.
        bool symbol = w.size() == 2 && w[0] == symbol_letter && w[1] >= '2' && w[1] <= '9' && tok_[k].kind == TokenKind::Word;
        if (symbol)
            w = kOrdinals[static_cast<std::size_t>(w[1] - '2')];
        // "second harmonic 3.6 mV": an ordinal in words, only right before "harmonic".
        static constexpr std::string_view kOrdinalWords[] = {"second", "third",   "fourth", "fifth",
                                                             "sixth",  "seventh", "eighth", "ninth"};
        bool spelled = false;
        if (auto o = std::find(std::begin(kOrdinalWords), std::end(kOrdinalWords), w);
            o != std::end(kOrdinalWords) && k + 1 < n &&
            (normalize_word(tok_[k + 1].lower) == "harmonic" || value_before_at(k)))
            w = kOrdinals[static_cast<std::size_t>(o - std::begin(kOrdinalWords))], spelled = true;
        auto at = std::find(std::begin(kOrdinals), std::end(kOrdinals), w);
        if (at == std::end(kOrdinals) || k + 1 >= n)
            continue;
        bool word = symbol || normalize_word(tok_[k + 1].lower) == "harmonic";
        if (!word && !named)
            continue;
        std::size_t v = skip_link(k + 1 + (word && !symbol));
        // "30 mV of 2nd and 40 mV of 3rd harmonic": the value before "of" is the ordinal's.
        std::size_t start = digits != n ? digits : k;
        if (start >= 2 && tok_[start - 1].lower == "of")
            for (std::size_t j = start >= 6 ? start - 6 : 0; j + 1 < start; ++j)
                if (std::optional<Amp> a = amp(j); a && a->end == start - 1 && j != first) {
                    v = j;
                    break;
                }
        // "a 0.05 V second harmonic": the value and its unit just before the ordinal, as with the fundamental,
        // where none follows "harmonic".
        if (word && !symbol && !absent(v) && !amp(v) && start >= 2)
            for (std::size_t j = start >= 4 ? start - 4 : 0; j < start; ++j)
                if (std::optional<Amp> a = amp(j); a && a->dim && a->end == start && j != first &&
                                                   !one_of(taken, j)) {
                    v = j;
                    break;
                }
        if (!absent(v) && !amp(v))
            if (std::optional<std::size_t> b = value_before_at(start))
                v = *b;
        if (!word && !absent(v) && !amp(v))
            continue; // a bare ordinal of something else
        named = true;
        std::size_t order = static_cast<std::size_t>(at - std::begin(kOrdinals));
        if (by_order.size() <= order)
            by_order.resize(order + 1);
        if (by_order[order])
            return;
        if (absent(v)) {
            by_order[order] = Amp{0.0, std::nullopt, 1.0, v + 1};
            ordinals.push_back(v);
        } else if (std::optional<Amp> a = amp(v)) {
            by_order[order] = *a;
            taken.push_back(v);
        } else {
            return;
        }
        if (digits != n)
            ordinals.push_back(digits);
        if (symbol || spelled)
            ordinals.push_back(k);
    }
    for (const std::optional<Amp> &h : by_order) {
        if (!h)
            return; // a harmonic between those given is not said
        harmonics.push_back(*h);
    }
    // The absent ones take the unit the others are written in.
    for (Amp &h : harmonics)
        if (h.x == 0.0 && !h.dim && fundamental->dim)
            h.dim = fundamental->dim;
    if (harmonics.empty()) {
        // "harmonics of 0.1, 0.06 and 0.03 V": the unit written once, after the last; "harmonics 2 to 5
        // at ...": as many values as the numbers name.
        for (std::size_t k = 0; k + 1 < n && harmonics.empty(); ++k) {
            if (tok_[k].lower != "harmonics")
                continue;
            std::size_t v = skip_link(k + 1);
            std::optional<std::size_t> count;
            if (double last = ordinal_range(k); last != 0.0) {
                count = static_cast<std::size_t>(last) - 1;
                ordinals.push_back(k - 5), ordinals.push_back(k - 2);
                v = reported(v, amp);
            } else if (v + 3 < n && tok_[v].kind == TokenKind::Number && tok_[v + 2].kind == TokenKind::Number &&
                (tok_[v + 1].lower == "to" || tok_[v + 1].lower == "through" || tok_[v + 1].text == "-") &&
                !read_unit_after(tok_, v + 2) && tok_[v].value == 2.0 && is_whole(tok_[v + 2].value) &&
                tok_[v + 2].value > 2.0 && tok_[v + 2].value < 40.0) {
                count = static_cast<std::size_t>(tok_[v + 2].value) - 1;
                ordinals.push_back(v), ordinals.push_back(v + 2);
                v = skip_link(v + 3);
                // "harmonics 2 to 4 came out at 0.3, 0.2 and 0.1 V", "... measure 0.2 and 0.1 V"
                static constexpr std::string_view kReport[] = {"came", "come", "out", "measure", "measured",
                                                               "read", "sit", "show", "were", "at"};
                for (std::size_t w = v; w < n && w < v + 4 && !amp(v); ++w) {
                    if (!one_of(kReport, tok_[w].lower))
                        break;
                    if (amp(w + 1))
                        v = w + 1;
                }
                // "0.04, 0.02 and 0.01 V at harmonics 2 to 4": the values the numbers label come before
                // them, as many as they name.
                std::size_t link = k > 0 && tok_[k - 1].lower == "the" ? k - 1 : k;
                if (!amp(v) && link > 0 && (tok_[link - 1].lower == "at" || tok_[link - 1].lower == "for")) {
                    std::vector<std::size_t> before;
                    for (std::size_t end = link - 1; before.size() < *count;) {
                        std::size_t found = n;
                        for (std::size_t j = end >= 4 ? end - 4 : 0; j < end && found == n; ++j)
                            if (std::optional<Amp> a = amp(j); a && a->end == end)
                                found = j;
                        if (found == n)
                            break;
                        before.push_back(found);
                        end = found;
                        if (before.size() < *count && end > 0 && tok_[end - 1].lower == "and")
                            --end;
                        if (before.size() < *count && end > 0 && text_is(end - 1, ","))
                            --end;
                        if (before.size() < *count && end == found)
                            break;
                    }
                    if (before.size() == *count && !one_of(before, first)) {
                        for (auto b = before.rbegin(); b != before.rend(); ++b) {
                            harmonics.push_back(*amp(*b));
                            taken.push_back(*b);
                        }
                        break;
                    }
                }
            }
            for (; std::optional<Amp> a = amp(v);) {
                harmonics.push_back(*a);
                taken.push_back(v);
                std::size_t next = a->end;
                bool comma = text_is(next, ",");
                next += comma;
                bool last = next < n && tok_[next].lower == "and";
                next += last;
                if (!comma && !last)
                    break;
                v = next;
            }
            if (count && harmonics.size() != *count)
                return;
        }
        if (harmonics.size() >= 2 && !harmonics.back().dim.has_value() && fundamental->dim)
            return;
        for (Amp &h : harmonics)
            if (!h.dim && harmonics.back().dim)
                h = Amp{h.x, harmonics.back().dim, harmonics.back().scale, h.end};
    }
    if (harmonics.empty())
        return;
    // All in one kind of unit, or all plain numbers.
    for (const Amp &h : harmonics)
        if (h.dim.has_value() != fundamental->dim.has_value() || (h.dim && !(*h.dim == *fundamental->dim)))
            return;
    // Powers into one load: the amplitudes go as their square roots.
    bool powers = fundamental->dim && is_power_dim(*fundamental->dim);
    auto level = [&](const Amp &a) { return powers ? std::sqrt(a.x * a.scale) : a.x * a.scale; };
    Json::Array items{Json::number(level(*fundamental))};
    for (const Amp &h : harmonics)
        items.push_back(Json::number(level(h)));
    // A reference ("Vrms", "rms", "peak") said of the amplitudes cancels in their ratio when no two say
    // different ones; different ones are left for the doubts.
    std::vector<std::size_t> references;
    std::string reference;
    bool mixed = false;
    auto note_reference = [&](std::size_t i) {
        if (i >= n || tok_[i].kind != TokenKind::Word)
            return;
        std::string_view w = tok_[i].lower;
        for (std::string_view prefix : {"mv", "uv", "v"})
            if (w.size() > prefix.size() + 1 && w.starts_with(prefix)) {
                w.remove_prefix(prefix.size());
                break;
            }
        std::string r = w == "rms" ? "rms" : w == "pk" || w == "peak" ? "peak"
                                         : w == "pp" || w == "peak-to-peak" || w == "p-p" ? "pp"
                                                                                           : "";
        if (r.empty())
            return;
        mixed = mixed || (!reference.empty() && reference != r);
        reference = r;
        references.push_back(i);
    };
    for (std::size_t t : taken) {
        std::optional<Amp> a = amp(t);
        if (!a)
            continue;
        for (std::size_t u = t + 1; u < a->end; ++u)
            note_reference(u);
        note_reference(a->end);
        // "40 mV (rms)"
        if (text_is(a->end, "(") && text_is(a->end + 2, ")"))
            note_reference(a->end + 1);
    }
    if (!mixed)
        out_.qualifiers_read.insert(out_.qualifiers_read.end(), references.begin(), references.end());
    placed_.insert_or_assign(list->symbol, InputValue::from_json(Json::array(std::move(items))));
    for (std::size_t t : taken) {
        std::optional<Amp> a = amp(t);
        for (std::size_t u = t; a && u < a->end; ++u)
            used_[u] = 1;
    }
    for (std::size_t t : ordinals)
        used_[t] = 1;
    for (std::size_t t : fundamental_label)
        used_[t] = 1;
}

// "5 V at 1 kHz, 0.1 V at 2 kHz and 0.05 V at 3 kHz": amplitudes at whole multiples of the lowest
// frequency are the fundamental's and its harmonics'; a multiple not said has none.
void Reader::amplitudes_at_harmonic_frequencies(const InputSpec &list) {
    static const std::optional<Dimension> hertz = unit_dimension("Hz");
    struct Line {
        double amplitude;
        double hz;
        std::size_t first, end;
    };
    std::vector<Line> lines;
    std::optional<Dimension> dim;
    const std::size_t n = tok_.size();
    for (std::size_t k = 0; k < n; ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k])
            continue;
        std::optional<UnitReading> u = read_unit_after(tok_, k);
        if (!u || u->prefix_only || !is_signal_level(u->parsed.dim))
            continue;
        std::size_t at = k + 1 + u->count;
        if (at + 1 >= n || tok_[at].lower != "at" || tok_[at + 1].kind != TokenKind::Number)
            continue;
        std::optional<UnitReading> f = read_unit_after(tok_, at + 1);
        if (!f || f->prefix_only || !hertz || !(f->parsed.dim == *hertz))
            continue;
        if (dim && !(*dim == u->parsed.dim))
            return;
        dim = u->parsed.dim;
        lines.push_back({tok_[k].value * u->parsed.scale, tok_[at + 1].value * f->parsed.scale, k, at + 2 + f->count});
        k = lines.back().end - 1;
    }
    if (lines.size() < 2)
        return;
    double f1 = std::min_element(lines.begin(), lines.end(), [](const Line &a, const Line &b) { return a.hz < b.hz; })->hz;
    if (!(f1 > 0.0))
        return;
    Json::Array items;
    for (const Line &l : lines) {
        double order = l.hz / f1;
        double whole = std::round(order);
        if (std::fabs(order - whole) > 1e-9 * whole || whole > 40.0)
            return;
        auto at = static_cast<std::size_t>(whole) - 1;
        if (items.size() <= at)
            items.resize(at + 1, Json::number(0.0));
        if (*items[at].as_double() != 0.0)
            return;
        items[at] = Json::number(l.amplitude);
    }
    placed_.insert_or_assign(list.symbol, InputValue::from_json(Json::array(std::move(items))));
    for (const Line &l : lines)
        mark_used(l.first, l.end);
}

// "at DC" is 0 Hz; "a wavelength of 3 cm" is c/λ: the frequency of a signal said another way.
// "the bin that sits at 1 kHz", "the DFT bin at 2 kHz" of N samples taken at fs: bin f N / fs, when that is
// a whole bin of the record and the rate is the only other frequency said.
void Reader::bin_at_frequency() {
    const InputSpec *bin = nullptr;
    std::size_t length = 0;
    for (const InputSpec &in : proc_.inputs) {
        std::string m = unicode::lower(in.meaning);
        if (in.type == "integer" && m.starts_with("bin index") && !placed_.contains(in.symbol))
            bin = &in;
        if (auto it = placed_.find(in.symbol); is_list_type(in.type) && m.starts_with("samples") &&
                                               it != placed_.end() && it->second.is_json() && it->second.json().is_array())
            length = it->second.json().as_array().size();
    }
    static const std::optional<Dimension> hertz = unit_dimension("Hz");
    if (!bin || length == 0 || !hertz)
        return;
    struct Rate {
        std::size_t token, end;
        double hz;
    };
    std::vector<Rate> rates;
    for (std::size_t k = 0; k < tok_.size(); ++k)
        if (tok_[k].kind == TokenKind::Number && !used_[k] && tok_[k].value > 0.0)
            if (std::optional<UnitReading> u = read_unit_after(tok_, k);
                u && !u->prefix_only && u->parsed.dim == *hertz && !u->unit.ends_with("rad/s"))
                rates.push_back({k, k + 1 + u->count, tok_[k].value * u->parsed.scale});
    if (rates.size() != 2)
        return;
    // The bin's frequency is the one "bin" names: "bin at", "bin that sits at", "bin centred on".
    auto names_bin = [&](std::size_t k) {
        for (std::size_t i = k, back = 0; i > 0 && back < 4 && !ends_context(tok_[i - 1]); --i, ++back)
            if (normalize_word(tok_[i - 1].lower) == "bin")
                return true;
        return false;
    };
    bool first = names_bin(rates[0].token), second = names_bin(rates[1].token);
    if (first == second)
        return;
    const Rate &f = first ? rates[0] : rates[1], &fs = first ? rates[1] : rates[0];
    double k = f.hz * static_cast<double>(length) / fs.hz;
    if (std::fabs(k - std::round(k)) > 1e-9 * std::max(1.0, k) || std::round(k) >= static_cast<double>(length))
        return;
    placed_.insert_or_assign(bin->symbol, InputValue::from_int(static_cast<std::int64_t>(std::round(k))));
    for (const Rate &r : rates)
        mark_used(r.token, r.end);
}

void Reader::frequencies_in_words() {
    const InputSpec *freq = nullptr;
    std::size_t count = 0;
    for (const InputSpec &in : proc_.inputs) {
        std::string m = unicode::lower(in.meaning);
        if (!is_number_type(in.type) || !kind_of(in) || in.kind != "frequency" || m.find("frequency") == std::string::npos)
            continue;
        for (const char *other : {"sampling", "cutoff", "edge", "deviation", "modulating", "highest", "maximum"})
            if (m.find(other) != std::string::npos)
                m.clear();
        if (m.empty())
            continue;
        ++count;
        freq = placed_.contains(in.symbol) ? nullptr : &in;
    }
    if (count != 1 || freq == nullptr)
        return;
    // "the 2nd harmonic of a 5 kHz tone" is at 10 kHz, where no input counts the harmonic itself.
    bool counts_harmonics = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
        return in.type == "integer" && unicode::lower(in.meaning).find("harmonic") != std::string::npos;
    });
    static constexpr std::string_view kOrdinalWords[] = {"second", "third", "fourth", "fifth", "sixth",
                                                         "seventh", "eighth", "ninth", "tenth"};
    static const std::optional<Dimension> hertz = unit_dimension("Hz");
    for (std::size_t k = 0; !counts_harmonics && hertz && k + 3 < tok_.size(); ++k) {
        std::size_t order = 0, at = k;
        if (auto o = std::find(std::begin(kOrdinalWords), std::end(kOrdinalWords), tok_[k].lower);
            o != std::end(kOrdinalWords))
            order = static_cast<std::size_t>(o - std::begin(kOrdinalWords)) + 2;
        else if (tok_[k].kind == TokenKind::Number && is_whole(tok_[k].value) && tok_[k].value >= 2.0 &&
                 !tok_[k + 1].spaced && is_ordinal_suffix(tok_[k + 1].lower))
            order = static_cast<std::size_t>(saturating_u64(tok_[k].value)), at = k + 1;
        if (order == 0 || at + 2 >= tok_.size() || normalize_word(tok_[at + 1].lower) != "harmonic" ||
            tok_[at + 2].lower != "of")
            continue;
        std::size_t v = at + 3;
        while (v < tok_.size() && (tok_[v].lower == "a" || tok_[v].lower == "an" || tok_[v].lower == "the"))
            ++v;
        if (v >= tok_.size() || tok_[v].kind != TokenKind::Number || used_[v] || tok_[v].value <= 0.0)
            return;
        std::optional<UnitReading> unit = read_unit_after(tok_, v);
        if (!unit || unit->prefix_only || !(unit->parsed.dim == *hertz))
            return;
        placed_.insert_or_assign(freq->symbol,
                                 InputValue::from_text(fmt::format(
                                     "{:.15g} Hz", static_cast<double>(order) * tok_[v].value * unit->parsed.scale)));
        mark_used(v, v + unit->count + 1);
        used_[k] = 1;
        return;
    }
    // "at DC", "a DC signal", "the response to DC": the frequency 0.
    static constexpr std::string_view kDcBefore[] = {"at", "for", "to"};
    static constexpr std::string_view kDcThings[] = {"signal", "input", "component", "level", "voltage"};
    auto dc_frequency = [&](std::size_t k) {
        return one_of(kDcBefore, tok_[k - 1].lower) ||
               (k + 1 < tok_.size() && one_of(kDcThings, tok_[k + 1].lower) &&
                (tok_[k - 1].lower == "a" || tok_[k - 1].lower == "the"));
    };
    for (std::size_t k = 1; k < tok_.size(); ++k) {
        if (tok_[k].lower == "dc" && dc_frequency(k) && !used_[k]) {
            placed_.insert_or_assign(freq->symbol, InputValue::from_text("0 Hz"));
            used_[k] = 1;
            return;
        }
        if (tok_[k].kind != TokenKind::Number || used_[k] || tok_[k].value <= 0.0)
            continue;
        std::optional<UnitReading> unit = read_unit_after(tok_, k);
        KindDimension length;
        length.num[1] = 1;
        if (!unit || unit->prefix_only || !same_dimension(length, unit->parsed.dim))
            continue;
        bool wave = false;
        for (std::size_t i = k, back = 0; i > 0 && back < 3 && !ends_context(tok_[i - 1]); --i, ++back) {
            const std::string &w = tok_[i - 1].lower;
            // "(3 cm wavelength) over 2 km": a bracket closed between says nothing of the length after it
            if (w == ")")
                break;
            wave = wave || w == "wavelength" || w == "λ" || w == "lambda";
        }
        // "a 12.5 cm wavelength", "a 3 cm radar (wavelength)": the word after the length it names ("a 15 cm
        // λ/2 dipole" is the dipole's length).
        auto wave_word = [&](std::size_t i) {
            return i < tok_.size() && !text_is(i + 1, "/") &&
                   (tok_[i].lower == "wavelength" || tok_[i].lower == "λ" || tok_[i].lower == "lambda");
        };
        // (Beside a frequency stated in hertz, the checks of values said again read it.)
        bool hz_stated = false;
        for (std::size_t j = 0; j < tok_.size() && !hz_stated; ++j)
            if (std::optional<UnitReading> hz = j == k || tok_[j].kind != TokenKind::Number ? std::nullopt : read_unit_after(tok_, j))
                hz_stated = !hz->prefix_only && hz->unit.ends_with("Hz");
        std::size_t after = k + 1 + unit->count;
        wave = wave || (!hz_stated && (wave_word(after) || (text_is(after, "(") && wave_word(after + 1) && text_is(after + 2, ")")) ||
                                       (after < tok_.size() && tok_[after].kind == TokenKind::Word && text_is(after + 1, "(") &&
                                        wave_word(after + 2) && text_is(after + 3, ")"))));
        if (!wave)
            continue;
        constexpr double kLight = 299792458.0;
        // "a 900 MHz link, wavelength 33.3 cm": a wavelength beside the frequency it is c/f of says that
        // frequency again; the frequency is placed, the wavelength read with it.
        double lambda = tok_[k].value * unit->parsed.scale;
        std::size_t dot = tok_[k].text.find('.');
        double step = 0.5 * std::pow(10.0, -(dot == std::string::npos ? 0.0 : static_cast<double>(tok_[k].text.size() - dot - 1))) *
                      unit->parsed.scale;
        bool beside = false;
        for (std::size_t j = 0; j < tok_.size() && !beside; ++j) {
            if (j == k || tok_[j].kind != TokenKind::Number || used_[j] || tok_[j].value <= 0.0)
                continue;
            std::optional<UnitReading> hz = read_unit_after(tok_, j);
            static const std::optional<Dimension> hertz = unit_dimension("Hz");
            if (!hz || hz->prefix_only || !hertz || !same_dimension(hz->parsed.dim, *hertz) || hz->unit.ends_with("rad/s"))
                continue;
            beside = std::fabs(kLight / (tok_[j].value * hz->parsed.scale) - lambda) <= step + 1e-3 * lambda;
        }
        if (beside)
            continue;
        placed_.insert_or_assign(freq->symbol, InputValue::from_text(fmt::format(
                                                   "{:.15g} Hz", kLight / (tok_[k].value * unit->parsed.scale))));
        mark_used(k, k + unit->count + 1);
        return;
    }
}

// "sampled every 100 µs", "a sampling interval of 20 µs": a sampling period is the sampling rate's
// inverse.
void Reader::sampling_periods() {
    const InputSpec *rate = nullptr;
    for (const InputSpec &in : proc_.inputs)
        if (is_number_type(in.type) && !placed_.contains(in.symbol) &&
            unicode::lower(in.meaning).find("sampling rate") != std::string::npos)
            rate = rate ? nullptr : &in;
    if (rate == nullptr || !kind_of(*rate))
        return;
    for (std::size_t k = 1; k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || tok_[k].value <= 0.0)
            continue;
        std::optional<UnitReading> unit = read_unit_after(tok_, k);
        KindDimension time;
        time.num[2] = 1;
        if (!unit || unit->prefix_only || !same_dimension(time, unit->parsed.dim))
            continue;
        // "T_s = 125 µs", "Ts: 20 us": the sampling period by its symbol.
        std::string symbol = k >= 2 && (text_is(k - 1, "=") || text_is(k - 1, ":")) ? tok_[k - 2].lower : std::string();
        std::erase(symbol, '_');
        bool every = tok_[k - 1].lower == "every" || symbol == "ts";
        bool period = false;
        for (std::size_t i = k, words = 0; i > 0 && words < 4 && !ends_context(tok_[i - 1]); --i) {
            const std::string &w = tok_[i - 1].lower;
            words += tok_[i - 1].kind == TokenKind::Word;
            period = period || w == "period" || w == "interval";
            every = every || (period && (w == "sampling" || w == "sample"));
        }
        // "a 125 us sample interval", "with a 1 ms sampling period": the same period named after its value
        // ("a 1 ms period" alone is the signal's).
        std::size_t after = k + 1 + unit->count;
        every = every || (after + 1 < tok_.size() &&
                          (tok_[after].lower == "sample" || tok_[after].lower == "sampling") &&
                          (tok_[after + 1].lower == "interval" || tok_[after + 1].lower == "period"));
        if (!every)
            continue;
        double hz = 1.0 / (tok_[k].value * unit->parsed.scale);
        placed_.insert_or_assign(rate->symbol, InputValue::from_text(fmt::format("{:.15g} Hz", hz)));
        mark_used(k, k + unit->count + 1);
        return;
    }
}

// "the interference has a 0.4 ms period", "a tone whose period is 250 µs": a signal's period is the
// frequency asked of it, where the capability takes one signal frequency beside other inputs, and neither
// takes nor gives a time (a period asked back from its frequency is the period's own). A carrier's
// frequency is no signal's: the frequency is one beside a sampling rate or a cutoff, or one its meaning
// says is a signal's.
void Reader::signal_periods() {
    if (proc_.inputs.size() < 2 ||
        std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [](const OutputSpec &o) { return o.kind == "time"; }))
        return;
    auto says = [](const InputSpec &in, std::initializer_list<std::string_view> words) {
        std::string m = unicode::lower(in.meaning);
        return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return m.find(w) != std::string::npos; });
    };
    const InputSpec *freq = nullptr;
    bool beside = false;
    for (const InputSpec &in : proc_.inputs) {
        if (in.kind == "time")
            return;
        if (in.kind == "frequency" && says(in, {"rate", "cutoff", "edge"}))
            beside = true;
        if (!is_number_type(in.type) || in.kind != "frequency" || says(in, {"rate", "cutoff", "edge"}))
            continue;
        if (freq || placed_.contains(in.symbol))
            return;
        freq = &in;
    }
    if (freq == nullptr || !(beside || says(*freq, {"signal", "sinusoid", "remove", "modulating"})))
        return;
    KindDimension time;
    time.num[2] = 1;
    for (std::size_t k = 1; k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || tok_[k].value <= 0.0)
            continue;
        std::optional<UnitReading> unit = read_unit_after(tok_, k);
        if (!unit || unit->prefix_only || !same_dimension(time, unit->parsed.dim))
            continue;
        std::size_t after = k + 1 + unit->count;
        bool period = (after < tok_.size() && tok_[after].lower == "period") ||
                      (k >= 2 && tok_[k - 2].lower == "period" && (tok_[k - 1].lower == "of" || tok_[k - 1].lower == "is" || text_is(k - 1, "=")));
        if (!period)
            continue;
        placed_.insert_or_assign(freq->symbol,
                                 InputValue::from_text(fmt::format("{:.15g} Hz", 1.0 / (tok_[k].value * unit->parsed.scale))));
        mark_used(k, after + 1);
        return;
    }
}

// "an RC low-pass with R = 1 kΩ and C = 1 µF", "the RC filter (10 kohm and 15 nF)": a resistor and a
// capacitor set an analog cutoff of 1/(2πRC). One of each, or the pair says no single cutoff; and only
// where the cutoff is all the reading lacks ("the RC time constant of 10 kΩ and 100 nF" asks no filter).
void Reader::cutoff_from_rc() {
    // A value in a unit of the input's kind, stated or placed.
    auto stated = [&](const InputSpec &in) {
        const QuantityKind *kind = kind_of(in);
        if (placed_.contains(in.symbol) || kind == nullptr || is_dimensionless(kind->dim))
            return true;
        for (std::size_t k = 0; k < tok_.size(); ++k)
            if (std::optional<UnitReading> unit; tok_[k].kind == TokenKind::Number && !used_[k] &&
                                                 (unit = read_unit_after(tok_, k)) && same_dimension(kind->dim, unit->parsed.dim))
                return true;
        return false;
    };
    const InputSpec *cutoff = nullptr;
    for (const InputSpec &in : proc_.inputs) {
        if (is_number_type(in.type) && in.kind == "frequency" && !placed_.contains(in.symbol) &&
            unicode::lower(in.meaning).find("cutoff") != std::string::npos)
            cutoff = &in;
        else if (in.required && !stated(in))
            return;
    }
    if (cutoff == nullptr)
        return;
    static const std::optional<Dimension> ohms = unit_dimension("ohm"), farads = unit_dimension("F");
    std::optional<std::size_t> r, c;
    std::optional<UnitReading> r_unit, c_unit;
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || tok_[k].value <= 0.0)
            continue;
        std::optional<UnitReading> unit = read_unit_after(tok_, k);
        if (!unit || unit->prefix_only)
            continue;
        bool resistor = ohms && same_dimension(unit->parsed.dim, *ohms);
        bool capacitor = farads && same_dimension(unit->parsed.dim, *farads);
        if ((resistor && r) || (capacitor && c))
            return;
        if (resistor)
            r = k, r_unit = unit;
        else if (capacitor)
            c = k, c_unit = unit;
    }
    if (!r || !c)
        return;
    double rc = tok_[*r].value * r_unit->parsed.scale * tok_[*c].value * c_unit->parsed.scale;
    placed_.insert_or_assign(cutoff->symbol,
                             InputValue::from_text(fmt::format("{:.15g} Hz", 1.0 / (2.0 * std::numbers::pi * rc))));
    mark_used(*r, *r + r_unit->count + 1);
    mark_used(*c, *c + c_unit->count + 1);
}

// "velocity factor 0.66", "εr = 2.25", "relative permittivity of 4", "a propagation speed of 2e8 m/s": how
// fast a wave runs on a line, said in whichever of these the capability does not take. Each gives the
// others exactly (vf = v/c = 1/sqrt(εr)); a line's physical length with its frequency gives its length in
// wavelengths, L f / (vf c), only where the speed is said, so no air-filled line is made up.
void Reader::line_speeds() {
    constexpr double kLight = 299792458.0;
    auto open = [&](std::string_view word) -> const InputSpec * {
        for (const InputSpec &in : proc_.inputs)
            if (is_number_type(in.type) && !placed_.contains(in.symbol) && unicode::lower(in.meaning).find(word) != std::string::npos)
                return &in;
        return nullptr;
    };
    const InputSpec *vf_in = open("velocity factor"), *er_in = open("permittivity"), *waves_in = open("in wavelengths");
    if (!vf_in && !er_in && !waves_in)
        return;
    // The value a name of the speed stands before: "vf 0.8", "εr = 2.25", "dielectric constant of 4.4".
    std::size_t name_at = 0;
    auto named_value = [&](std::initializer_list<std::string_view> names) -> std::optional<std::size_t> {
        for (std::size_t k = 1; k < tok_.size(); ++k) {
            if (tok_[k].kind != TokenKind::Number || used_[k] || tok_[k].value <= 0.0)
                continue;
            for (std::size_t i = k, back = 0; i > 0 && back < 3; --i, ++back) {
                std::string w = latin_spelling(tok_[i - 1].lower);
                std::erase(w, '_');
                // "velocity factor", "dielectric constant": a factor or a constant of nothing else
                std::string_view before = i >= 2 ? std::string_view(tok_[i - 2].lower) : std::string_view();
                bool whole = (w != "factor" || before == "velocity") && (w != "constant" || before == "dielectric");
                if (whole && std::ranges::find(names, w) != names.end()) {
                    name_at = i - 1;
                    return k;
                }
                if (w != "=" && w != ":" && w != "of" && w != "is" && w != "a")
                    break;
            }
        }
        return std::nullopt;
    };
    std::vector<std::size_t> read;
    std::optional<double> vf;
    // On a microstrip the wave runs partly in air: its speed is no plain function of the substrate's εr.
    bool filled = std::none_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
        return t.lower == "microstrip" || t.lower == "substrate" || t.lower == "pcb" || t.lower == "fr4" || t.lower == "trace";
    });
    if (std::optional<std::size_t> k = named_value({"factor", "vf"})) {
        std::optional<UnitReading> unit = read_unit_after(tok_, *k);
        vf = tok_[*k].value * (unit && unit->unit == "%" ? 0.01 : 1.0);
        read = {*k, *k + (unit && unit->unit == "%" ? unit->count : 0)};
        if (vf_in) // said as the capability takes it, placed as said
            return;
    } else if (std::optional<std::size_t> k = named_value({"permittivity", "constant", "er", "epsilonr"})) {
        vf = 1.0 / std::sqrt(tok_[*k].value);
        read = {*k, *k};
        if (er_in || !filled)
            return;
    } else {
        static const std::optional<Dimension> speed = unit_dimension("m/s");
        for (std::size_t k = 0; k < tok_.size() && !vf; ++k)
            if (std::optional<UnitReading> unit; tok_[k].kind == TokenKind::Number && !used_[k] && speed &&
                                                 (unit = read_unit_after(tok_, k)) && same_dimension(unit->parsed.dim, *speed))
                vf = tok_[k].value * unit->parsed.scale / kLight, read = {k, k + unit->count};
    }
    if (!vf || !(*vf > 0.0 && *vf <= 1.0))
        return;
    const InputSpec *target = vf_in ? vf_in : er_in;
    double value = vf_in ? *vf : 1.0 / (*vf * *vf);
    if (!target && waves_in) {
        static const std::optional<Dimension> metres = unit_dimension("m"), hertz = unit_dimension("Hz");
        std::optional<double> length, frequency;
        std::size_t said_from = read.front(), said_to = read.back();
        for (std::size_t k = 0; k < tok_.size(); ++k) {
            std::optional<UnitReading> unit;
            if (tok_[k].kind != TokenKind::Number || used_[k] || (k >= said_from && k <= said_to) ||
                !(unit = read_unit_after(tok_, k)) || unit->prefix_only)
                continue;
            bool is_length = metres && same_dimension(unit->parsed.dim, *metres);
            bool is_frequency = hertz && same_dimension(unit->parsed.dim, *hertz) && !unit->unit.ends_with("rad/s");
            if ((is_length && length) || (is_frequency && frequency))
                return;
            if (is_length || is_frequency) {
                (is_length ? length : frequency) = tok_[k].value * unit->parsed.scale;
                read.push_back(k), read.push_back(k + unit->count);
            }
        }
        if (!length || !frequency)
            return;
        target = waves_in, value = *length * *frequency / (*vf * kLight);
    }
    if (!target)
        return;
    placed_.insert_or_assign(target->symbol, InputValue::from_json(Json::number(value)));
    // The words that name the speed are read with it: "relative permittivity", "velocity factor".
    for (std::size_t i = name_at; i > 0 && i + 2 >= name_at && tok_[i].kind == TokenKind::Word; --i)
        out_.qualifiers_read.push_back(i);
    for (std::size_t i = 0; i + 1 < read.size(); i += 2)
        mark_used(read[i], read[i + 1] + 1);
}

// "2 V rms across a 50 Ω load", "0.5 V peak into 50 ohm": a voltage across a stated resistance is the power
// V²/R it delivers (a peak over √2, a peak-to-peak over 2√2 first), for a capability that takes one power and
// no voltage or resistance of its own.
void Reader::power_from_voltage() {
    const InputSpec *power = nullptr;
    for (const InputSpec &in : proc_.inputs) {
        if (in.kind == "voltage" || in.kind == "impedance")
            return;
        if (in.kind == "power" && !placed_.contains(in.symbol)) {
            if (power != nullptr)
                return;
            power = &in;
        }
    }
    // Only a power asked as a level ("in dBm"): "what power does the 8 Ω speaker take at 20 V" asks no
    // capability of the pack.
    if (power == nullptr || std::none_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) { return t.lower == "dbm" || t.lower == "dbw"; }))
        return;
    static const std::optional<Dimension> volts = unit_dimension("V"), ohms = unit_dimension("ohm");
    struct Said {
        std::size_t at, end;
        double si;
        std::string tail; // the reference glued on the unit: "rms" of "Vrms"
    };
    std::optional<Said> v, r;
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || tok_[k].value <= 0.0)
            continue;
        std::optional<UnitReading> unit = read_unit_after(tok_, k);
        std::string tail;
        if (std::optional<std::string> glued = voltage_with_reference(tok_[k + 1].text); !unit && glued)
            if (std::expected<ParsedUnit, std::string> parsed = parse_unit(*glued))
                unit = UnitReading{*glued, 1, *parsed}, tail = unicode::lower(tok_[k + 1].text.substr(glued->size()));
        if (!unit || unit->prefix_only)
            continue;
        bool volt = volts && same_dimension(unit->parsed.dim, *volts), ohm = ohms && same_dimension(unit->parsed.dim, *ohms);
        if ((volt && v) || (ohm && r))
            return;
        if (volt || ohm)
            (volt ? v : r) = Said{k, k + unit->count, tok_[k].value * unit->parsed.scale, tail};
    }
    if (!v || !r)
        return;
    // The reference on the unit or in the words right after it ("rms", "peak", "peak-to-peak", "pk-pk"); none
    // is a DC or rms value.
    std::string ref = v->tail;
    std::size_t end = v->end;
    for (std::size_t i = v->end + 1; ref.empty() && i < tok_.size() && tok_[i].kind == TokenKind::Word; )
        for (ref = tok_[i].lower, end = i; i + 2 < tok_.size() && (tok_[i + 1].text == "-" || tok_[i + 1].lower == "to"); i += 2, end = i)
            ref += tok_[i + 1].lower + tok_[i + 2].lower;
    std::erase(ref, '-');
    double share = ref == "rms" ? 1.0
                   : ref == "pp" || ref == "peaktopeak" || ref == "pkpk" || ref == "ptp" ? 0.125
                   : ref == "peak" || ref == "pk" || ref == "p" ? 0.5
                                                                : 0.0;
    if (share == 0.0)
        share = 1.0, end = v->end;
    placed_.insert_or_assign(power->symbol, InputValue::from_text(fmt::format("{:.15g} W", share * v->si * v->si / r->si)));
    mark_used(v->at, end + 1);
    for (std::size_t u = v->end + 1; u <= end; ++u)
        out_.qualifiers_read.push_back(u);
    mark_used(r->at, r->end + 1);
}

// "at ω = π/2 rad/sample", "the gain at Nyquist", "at fs/4", "cutoff at a quarter of the Nyquist frequency":
// a frequency said as a share of the sample rate, placed in hertz where that rate is stated. Without the
// rate it stays unread: no rate is made up to show one.
void Reader::shares_of_the_sample_rate() {
    const InputSpec *rate = nullptr, *freq = nullptr;
    std::size_t freqs = 0;
    for (const InputSpec &in : proc_.inputs) {
        if (!is_number_type(in.type) || in.kind != "frequency")
            continue;
        if (unicode::lower(in.meaning).find("sampling rate") != std::string::npos)
            rate = &in;
        else
            ++freqs, freq = &in;
    }
    if (rate == nullptr || freqs != 1 || placed_.contains(freq->symbol))
        return;
    std::optional<double> fs = stated_sample_rate();
    if (!fs)
        return;
    auto is_pi = [&](std::size_t i) { return i < tok_.size() && (tok_[i].lower == "pi" || tok_[i].lower == "π"); };
    auto number = [&](std::size_t i) { return i < tok_.size() && tok_[i].kind == TokenKind::Number && !used_[i]; };
    auto place = [&](double hz, std::size_t from, std::size_t to) {
        placed_.insert_or_assign(freq->symbol, InputValue::from_text(fmt::format("{:.15g} Hz", hz)));
        mark_used(from, to + 1);
    };
    static constexpr std::pair<std::string_view, double> kShares[] = {
        {"half", 0.5}, {"third", 1.0 / 3.0}, {"quarter", 0.25}, {"fifth", 0.2}, {"eighth", 0.125}, {"tenth", 0.1}};
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        // "π/2 rad/sample", "0.25π rad/sample", "3π/4 rad/sample", "ω = π/4": radians per sample, ω·fs/2π
        bool per_sample = k + 2 < tok_.size() && tok_[k].lower == "rad" && text_is(k + 1, "/") &&
                          (tok_[k + 2].lower == "sample" || tok_[k + 2].lower == "samples");
        bool omega_said = k >= 2 && (tok_[k - 2].lower == "ω" || tok_[k - 2].lower == "omega") && text_is(k - 1, "=");
        if (per_sample || omega_said) {
            std::size_t start = k, end = per_sample ? k + 2 : k;
            double w = 0.0;
            bool pi = false;
            if (per_sample) {
                // the value ends right before "rad"
                std::size_t e = k;
                if (e >= 3 && number(e - 1) && text_is(e - 2, "/") && is_pi(e - 3))
                    w = std::numbers::pi / tok_[e - 1].value, start = e - 3, pi = true;
                else if (e >= 1 && is_pi(e - 1))
                    w = std::numbers::pi, start = e - 1, pi = true;
                else if (e >= 1 && number(e - 1) && !(e >= 2 && text_is(e - 2, "/")))
                    w = tok_[e - 1].value, start = e - 1;
                else
                    continue;
                if (pi && start >= 1 && number(start - 1) && !tok_[start].spaced)
                    w *= tok_[start - 1].value, --start; // "3π/4", "0.25π"
            } else {
                // "ω = π/4", "ω = 0.5π", "ω = 3π/4" with no unit: π says it is per sample
                std::size_t b = k;
                std::size_t e = b;
                double m = 1.0;
                if (number(e) && is_pi(e + 1) && !tok_[e + 1].spaced)
                    m = tok_[e].value, ++e;
                if (!is_pi(e))
                    continue;
                w = m * std::numbers::pi, pi = true;
                if (text_is(e + 1, "/") && number(e + 2))
                    w /= tok_[e + 2].value, e += 2;
                // a unit after says otherwise ("ω = π rad/s")
                if (e + 1 < tok_.size() && (tok_[e + 1].lower == "rad" || tok_[e + 1].lower == "rad/s"))
                    continue;
                start = b, end = e;
            }
            if (!(w >= 0.0) || w > std::numbers::pi * (1.0 + 1e-12))
                continue;
            place(w * *fs / (2.0 * std::numbers::pi), start, end);
            if (omega_said)
                used_[k - 2] = used_[k - 1] = 1;
            return;
        }
        // "at fs/4", "at Fs/2": the rate's own symbol divided
        bool at = k >= 1 && (tok_[k - 1].lower == "at" || tok_[k - 1].lower == "to" || tok_[k - 1].text == "@");
        if (at && tok_[k].lower == "fs" && text_is(k + 1, "/") && number(k + 2) && is_whole(tok_[k + 2].value) &&
            tok_[k + 2].value >= 2.0 && !read_unit_after(tok_, k + 2)) {
            place(*fs / tok_[k + 2].value, k, k + 2);
            return;
        }
        // "at Nyquist", "at the Nyquist frequency", "at half the Nyquist freq", "at a quarter of the sampling
        // rate"; "the Nyquist rate" and "Nyquist is 4 kHz" are other things.
        if (!at)
            continue;
        std::size_t i = k;
        double share = 1.0;
        if (tok_[i].lower == "a" || tok_[i].lower == "one")
            ++i;
        if (i < tok_.size())
            if (auto s = std::find_if(std::begin(kShares), std::end(kShares), [&](const auto &x) { return tok_[i].lower == x.first; });
                s != std::end(kShares)) {
                if (s->first != "half" && i == k)
                    continue; // "at quarter Nyquist" reads badly; "at a quarter of"
                share = s->second, ++i;
                if (i < tok_.size() && tok_[i].lower == "of")
                    ++i;
            }
        if (i < tok_.size() && tok_[i].lower == "the")
            ++i;
        if (i >= tok_.size())
            continue;
        double of_rate = 0.0;
        std::size_t last = i;
        auto freq_word = [&](std::size_t j) {
            return j < tok_.size() && (tok_[j].lower == "frequency" || tok_[j].lower == "freq");
        };
        if (tok_[i].lower == "nyquist") {
            if (i + 1 < tok_.size() && (tok_[i + 1].lower == "rate" || tok_[i + 1].lower == "zone"))
                continue;
            of_rate = 0.5, last = freq_word(i + 1) ? i + 1 : i;
        } else if (share != 1.0 && (tok_[i].lower == "sampling" || tok_[i].lower == "sample") && i + 1 < tok_.size() &&
                   (tok_[i + 1].lower == "rate" || freq_word(i + 1))) {
            of_rate = 1.0, last = i + 1;
        } else {
            continue;
        }
        // "Nyquist is 4 kHz", "Nyquist (4 kHz)": a value said of it is read elsewhere
        if (last + 1 < tok_.size() && (text_is(last + 1, "=") || tok_[last + 1].lower == "is" || text_is(last + 1, "(") ||
                                       tok_[last + 1].kind == TokenKind::Number))
            continue;
        place(share * of_rate * *fs, k, last);
        for (std::size_t u = k; u <= last; ++u)
            out_.qualifiers_read.push_back(u);
        return;
    }
}

// "a 0.5 s record sampled at 10 kHz", "a 5 ms window at fs = 1 kHz": a count of samples said as the time
// they span, fs·T, where that is a whole number of samples.
void Reader::counts_from_durations() {
    const InputSpec *count = nullptr;
    for (const InputSpec &in : proc_.inputs) {
        std::string m = unicode::lower(in.meaning);
        if (in.type == "integer" && (m.starts_with("number of dft points") || m.starts_with("window length")))
            count = count ? nullptr : &in;
    }
    if (count == nullptr || placed_.contains(count->symbol))
        return;
    static constexpr std::string_view kSpans[] = {"record", "window", "frame", "segment", "block", "capture", "snapshot"};
    auto span_word = [&](std::size_t i) {
        return i < tok_.size() && one_of(kSpans, normalize_word(tok_[i].lower));
    };
    KindDimension time;
    time.num[2] = 1;
    std::optional<std::size_t> at;
    std::size_t end = 0;
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || !(tok_[k].value > 0.0))
            continue;
        std::optional<UnitReading> unit = read_unit_after(tok_, k);
        if (!unit)
            continue;
        std::size_t after = k + 1 + unit->count;
        if (unit->prefix_only || !same_dimension(time, unit->parsed.dim))
            continue;
        // "a 5 ms window", "a record of 0.5 s", "window length 20 ms"
        static constexpr std::string_view kWindows[] = {"hann", "hanning", "hamming", "blackman", "rectangular",
                                                        "boxcar", "bartlett", "triangular"};
        bool said = span_word(after) ||
                    (k >= 2 && (tok_[k - 1].lower == "of" || tok_[k - 1].lower == "is" || tok_[k - 1].lower == "lasts" ||
                                text_is(k - 1, "=") || text_is(k - 1, ":")) &&
                     span_word(k - 2)) ||
                    (after + 1 < tok_.size() && one_of(kWindows, tok_[after].lower) && tok_[after + 1].lower == "window") ||
                    (after + 1 < tok_.size() && tok_[after].lower == "of" &&
                     (tok_[after + 1].lower == "data" || tok_[after + 1].lower == "samples")) ||
                    (k >= 1 && span_word(k - 1)) ||
                    (k >= 2 && (tok_[k - 1].lower == "length" || tok_[k - 1].lower == "duration") && span_word(k - 2));
        if (!said)
            continue;
        if (at)
            return; // two spans: which one counts is not said
        at = k, end = after - 1;
    }
    if (!at)
        return;
    // "a 1024-point DFT of a 0.2 s record": the count is said and the span only pads or cuts it
    for (std::size_t j = 0; j + 1 < tok_.size(); ++j) {
        std::size_t w = j + 1 + (text_is(j + 1, "-") && !tok_[j + 1].spaced);
        if (tok_[j].kind == TokenKind::Number && w < tok_.size() &&
            (normalize_word(tok_[w].lower) == "point" || tok_[w].lower == "pt" || normalize_word(tok_[w].lower) == "sample" ||
             normalize_word(tok_[w].lower) == "tap"))
            return;
    }
    std::optional<double> fs = stated_sample_rate();
    // "record is 0.5 s long at 2 kS/s": where the rate is the only frequency the capability takes, the one
    // value in hertz is it
    bool rate_only = std::count_if(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
                         return in.kind == "frequency";
                     }) == 1 &&
                     std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
                         return in.kind == "frequency" && unicode::lower(in.meaning).starts_with("sampling rate");
                     });
    for (std::size_t j = 0; !fs && rate_only && j < tok_.size(); ++j) {
        if (tok_[j].kind != TokenKind::Number)
            continue;
        std::optional<UnitReading> hz = read_unit_after(tok_, j);
        static const std::optional<Dimension> hertz = unit_dimension("Hz");
        if (!hz || hz->prefix_only || !hertz || !(hz->parsed.dim == *hertz) || hz->unit.ends_with("rad/s"))
            continue;
        for (std::size_t i = j + 1; i < tok_.size(); ++i)
            if (tok_[i].kind == TokenKind::Number)
                if (std::optional<UnitReading> u = read_unit_after(tok_, i); u && !u->prefix_only && hertz && u->parsed.dim == *hertz)
                    return; // two frequencies: which is the rate is not said
        fs = tok_[j].value * hz->parsed.scale;
    }
    if (!fs)
        return;
    std::optional<UnitReading> unit = read_unit_after(tok_, *at);
    double n = tok_[*at].value * unit->parsed.scale * *fs;
    if (std::fabs(n - std::round(n)) > 1e-9 * std::max(1.0, n) || std::round(n) < 1.0) {
        doubt(fmt::format("{} {} is not a whole number of samples at the sampling rate stated", tok_[*at].text,
                          tok_[*at + 1].text));
        return;
    }
    placed_.insert_or_assign(count->symbol, InputValue::from_int(static_cast<std::int64_t>(std::round(n))));
    mark_used(*at, end + 1);
}

// "4096 quantization levels", "a 256-level quantizer": a resolution in bits said as its count of levels,
// whole bits only where the count is a power of two ("100 levels" is no converter's resolution).
void Reader::levels_as_bits() {
    const InputSpec *bits = nullptr;
    for (const InputSpec &in : proc_.inputs)
        if (in.type == "integer" && !placed_.contains(in.symbol) &&
            unicode::lower(in.meaning).find("in bits") != std::string::npos)
            bits = &in;
    if (bits == nullptr)
        return;
    static constexpr std::string_view kLevelKinds[] = {"quantization", "quantisation", "quantizing", "quantising",
                                                       "distinct", "discrete", "output", "amplitude"};
    auto said_in_bits = [&](double b) -> std::optional<bool> {
        for (std::size_t j = 0; j + 1 < tok_.size(); ++j) {
            std::size_t w = j + 1 + (text_is(j + 1, "-") && !tok_[j + 1].spaced);
            if (tok_[j].kind == TokenKind::Number && w < tok_.size() &&
                (tok_[w].lower == "bit" || tok_[w].lower == "bits"))
                return tok_[j].value == b;
        }
        return std::nullopt;
    };
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || !is_whole(tok_[k].value) || tok_[k].value < 2.0)
            continue;
        std::size_t w = k + 1 + (text_is(k + 1, "-") && !tok_[k + 1].spaced);
        if (w < tok_.size() && one_of(kLevelKinds, tok_[w].lower))
            ++w;
        if (w >= tok_.size() || (tok_[w].lower != "level" && tok_[w].lower != "levels"))
            continue;
        int exponent = 0;
        double mantissa = std::frexp(tok_[k].value, &exponent);
        if (mantissa != 0.5) {
            doubt(fmt::format("{} levels is no whole number of bits", tok_[k].text));
            return;
        }
        const double b = static_cast<double>(exponent - 1);
        // "a 12-bit ADC (4096 levels)": the levels say the bits again; they must agree.
        if (std::optional<bool> agree = said_in_bits(b); agree && !*agree) {
            doubt(fmt::format("{} levels do not agree with the bits stated", tok_[k].text));
            return;
        } else if (!agree) {
            placed_.insert_or_assign(bits->symbol, InputValue::from_int(static_cast<std::int64_t>(b)));
        }
        mark_used(k, w + 1);
        return;
    }
}

// "a quarter-wave line", "a half-wave section": a length in wavelengths said in words.
void Reader::wave_fractions() {
    static constexpr std::pair<std::string_view, double> kFractions[] = {
        {"quarter-wave", 0.25}, {"half-wave", 0.5}, {"eighth-wave", 0.125}};
    // "a λ/4 line" says the name of a quarter-wave capability: no value of it.
    if (unicode::lower(proc_.name).find("quarter-wave") != std::string::npos)
        for (std::size_t k = 0; k + 2 < tok_.size(); ++k)
            if (tok_[k].kind == TokenKind::Word && (tok_[k].lower == "λ" || tok_[k].lower == "lambda") &&
                text_is(k + 1, "/") && tok_[k + 2].kind == TokenKind::Number && tok_[k + 2].value == 4.0 &&
                !(k > 0 && tok_[k - 1].kind == TokenKind::Number && !tok_[k].spaced))
                used_[k] = used_[k + 1] = used_[k + 2] = 1;
    // "What quarter-wave section matches ...?": the section asked for is no length given.
    std::vector<std::string> asked_head = asked_phrase(tok_).head;
    for (std::string &w : asked_head)
        w = unicode::lower(w);
    for (const InputSpec &in : proc_.inputs) {
        if (!is_number_type(in.type) || placed_.contains(in.symbol) ||
            unicode::lower(in.meaning).find("in wavelengths") == std::string::npos)
            continue;
        for (std::size_t k = 0; k < tok_.size(); ++k) {
            for (auto [word, x] : kFractions) {
                if (tok_[k].kind == TokenKind::Word && tok_[k].lower == word && !one_of(asked_head, word)) {
                    placed_.insert_or_assign(in.symbol, InputValue::from_float(x));
                    used_[k] = 1;
                    return;
                }
            }
        }
        // "3/8 wavelength", "λ/4", "3λ/8", "90 electrical degrees".
        auto wave = [&](std::size_t i) {
            return i < tok_.size() && tok_[i].kind == TokenKind::Word &&
                   (tok_[i].lower == "λ" || tok_[i].lower == "lambda" || tok_[i].lower.starts_with("wavelength"));
        };
        // "an eighth of a wavelength", "a quarter wavelength", "half a wavelength": one part of a wavelength.
        static constexpr std::pair<std::string_view, double> kParts[] = {{"half", 0.5}, {"quarter", 0.25}, {"eighth", 0.125}};
        for (std::size_t k = 0; k < tok_.size(); ++k) {
            auto part = std::find_if(std::begin(kParts), std::end(kParts), [&](const auto &p) { return tok_[k].lower == p.first; });
            if (part == std::end(kParts) || tok_[k].kind != TokenKind::Word)
                continue;
            // one of them ("eighth of a wavelength", the article dropped), and not "3 eighth" ("three eighths" is
            // plural)
            if (k > 0 && tok_[k - 1].kind == TokenKind::Number)
                continue;
            std::size_t i = k + 1;
            if (i < tok_.size() && tok_[i].lower == "of")
                ++i;
            if (i < tok_.size() && (tok_[i].lower == "a" || tok_[i].lower == "one" || tok_[i].lower == "the"))
                ++i;
            if (!wave(i) || one_of(asked_head, tok_[i].lower))
                continue;
            placed_.insert_or_assign(in.symbol, InputValue::from_float(part->second));
            mark_used(k, i + 1);
            return;
        }
        auto number = [&](std::size_t i) {
            return i < tok_.size() && tok_[i].kind == TokenKind::Number && !used_[i] && tok_[i].value > 0.0;
        };
        for (std::size_t k = 0; k < tok_.size(); ++k) {
            std::optional<double> x;
            std::size_t last = k;
            // "3/8 of a wavelength", "a 3/8-wavelength line"
            std::size_t of = k + 3 < tok_.size() && tok_[k + 3].lower == "of"
                                 ? (k + 4 < tok_.size() && (tok_[k + 4].lower == "a" || tok_[k + 4].lower == "the") ? k + 5 : k + 4)
                             : k + 4 < tok_.size() && tok_[k + 3].text == "-" && !tok_[k + 3].spaced && !tok_[k + 4].spaced
                                 ? k + 4
                                 : k + 3;
            if (number(k) && text_is(k + 1, "/") && number(k + 2) && wave(of)) {
                x = tok_[k].value / tok_[k + 2].value, last = of;
            } else if (wave(k) && text_is(k + 1, "/") && number(k + 2)) {
                bool times = k > 0 && number(k - 1) && !tok_[k].spaced;
                x = (times ? tok_[k - 1].value : 1.0) / tok_[k + 2].value, last = k + 2;
                k -= times ? 1 : 0;
            }
            if (!x)
                continue;
            placed_.insert_or_assign(in.symbol, InputValue::from_float(*x));
            mark_used(k, last + 1);
            return;
        }
    }
}

// "between 40 mV and 160 mV", "from 2 V to 10 V": the larger is the maximum, the smaller the minimum.
// "occupies 300 Hz to 3.4 kHz": a band's upper edge is its highest frequency, its span its bandwidth.
void Reader::range_values() {
    std::size_t n = tok_.size();
    static const std::optional<Dimension> hertz = unit_dimension("Hz");
    for (std::size_t a = 0; hertz && a + 3 < n; ++a) {
        if (tok_[a].kind != TokenKind::Number || used_[a] || tok_[a].value == 0.0)
            continue;
        std::optional<UnitReading> ua = read_unit_after(tok_, a);
        std::size_t link = a + 1 + (ua ? ua->count : 0);
        if (link + 1 >= n || !(tok_[link].lower == "to" || tok_[link].text == "-") || used_[link + 1] ||
            tok_[link + 1].kind != TokenKind::Number)
            continue;
        std::size_t b = link + 1;
        std::optional<UnitReading> ub = read_unit_after(tok_, b);
        if (!ub || ub->prefix_only || !same_dimension(ub->parsed.dim, *hertz) ||
            (ua && (ua->prefix_only || !same_dimension(ua->parsed.dim, *hertz))))
            continue;
        double lo = tok_[a].value * (ua ? ua->parsed : ub->parsed).scale, hi = tok_[b].value * ub->parsed.scale;
        const InputSpec *top = open_input_saying("highest", *hertz), *width = open_input_saying("bandwidth", *hertz);
        // "-3 kHz to +3 kHz": a two-sided spectrum about zero reaches its upper end; what width it has is
        // left open (one side or both).
        bool two_sided = lo < 0.0 && std::abs(lo + hi) <= 1e-9 * hi;
        if (hi <= lo || (top == nullptr) == (width == nullptr) || (lo < 0.0 && !(two_sided && top)))
            continue;
        double x = top ? hi : hi - lo;
        placed_.insert_or_assign(top ? top->symbol : width->symbol, InputValue::from_text(fmt::format("{:.15g} Hz", x)));
        mark_used(a, b + ub->count + 1);
    }
    for (std::size_t k = 0; k + 3 < n; ++k) {
        if (tok_[k].kind != TokenKind::Word || !(tok_[k].lower == "between" || tok_[k].lower == "from"))
            continue;
        std::size_t a = k + 1;
        // "runs from t = -1 ms to t = +1 ms": the time each end is at.
        bool at_times = a + 2 < n && tok_[a].lower == "t" && tok_[a + 1].text == "=";
        if (at_times)
            a += 2;
        if (tok_[a].kind != TokenKind::Number || used_[a])
            continue;
        std::optional<UnitReading> ua = read_unit_after(tok_, a);
        std::size_t link = a + 1 + (ua ? ua->count : 0);
        // "from 5 V at the troughs up to 15 V at the peaks": a few words may say where each end is.
        std::string_view link_word = tok_[k].lower == "between" ? "and" : "to";
        for (std::size_t skipped = 0; ua && skipped < 4 && link + 1 < n && tok_[link].kind == TokenKind::Word &&
                                      tok_[link].lower != link_word;
             ++skipped)
            ++link;
        if (link + 1 >= n || tok_[link].lower != link_word)
            continue;
        std::size_t b = link + 1;
        if (at_times && b + 2 < n && tok_[b].lower == "t" && tok_[b + 1].text == "=")
            b += 2;
        if (tok_[b].kind != TokenKind::Number || used_[b])
            continue;
        std::optional<UnitReading> ub = read_unit_after(tok_, b);
        if (!ub || ub->prefix_only || is_dimensionless(ub->parsed.dim))
            continue;
        if (!ua)
            ua = ub; // "between 40 and 160 mV"
        if (ua->prefix_only || !same_dimension(ua->parsed.dim, ub->parsed.dim))
            continue;
        // The span of times a pulse lasts is its width.
        static const std::optional<Dimension> second = unit_dimension("s");
        const InputSpec *width = nullptr;
        for (const InputSpec &in : proc_.inputs)
            if (!placed_.contains(in.symbol) && dimensioned(in) && second && same_dimension(kind_of(in)->dim, *second) &&
                unicode::lower(in.meaning).find("width") != std::string::npos)
                width = &in;
        // "a pulse extends from -0.5 ms to +0.5 ms": with no limit to take the ends, the span is the width.
        bool limits = open_input_saying("max", ub->parsed.dim) || open_input_saying("min", ub->parsed.dim);
        if ((at_times || !limits) && width && second && same_dimension(ub->parsed.dim, *second)) {
            double span = tok_[b].value * ub->parsed.scale - tok_[a].value * ua->parsed.scale;
            if (span <= 0.0)
                continue;
            placed_.insert_or_assign(width->symbol, InputValue::from_text(fmt::format("{:.15g} s", span)));
            mark_used(k, b + ub->count + 1);
            continue;
        }
        const InputSpec *hi = open_input_saying("max", ub->parsed.dim);
        const InputSpec *lo = open_input_saying("min", ub->parsed.dim);
        if (!hi || !lo || hi == lo)
            continue;
        double xa = tok_[a].value * ua->parsed.scale, xb = tok_[b].value * ub->parsed.scale;
        std::string ta = fmt::format("{} {}", tok_[a].text, ua->unit), tb = fmt::format("{} {}", tok_[b].text, ub->unit);
        placed_.insert_or_assign(hi->symbol, InputValue::from_text(xa >= xb ? ta : tb));
        placed_.insert_or_assign(lo->symbol, InputValue::from_text(xa >= xb ? tb : ta));
        mark_used(a, b + ub->count + 1);
    }
}

// "swings between 1 V and 3 V", "from 2 V to 8 V", "min 1 V, max 7 V", "peaks at 6 V and dips to 2 V": a
// range of one wave's values that is not symmetric about zero has an offset as well as a swing. A capability
// that takes the wave's peak amplitude (and no ends of a range) cannot honour it: neither end is the peak.
void Reader::range_with_offset() {
    const std::size_t n = tok_.size();
    auto word = [&](std::size_t i) -> std::string_view { return i < n ? std::string_view(tok_[i].lower) : ""; };
    // "varies between 1 V and 3 V" is no run of two samples.
    for (const InputSpec &in : proc_.inputs) {
        auto it = placed_.find(in.symbol);
        if (!is_list_type(in.type) || it == placed_.end() || !it->second.is_json() || !it->second.json().is_array() ||
            it->second.json().as_array().size() != 2)
            continue;
        std::optional<double> x0 = it->second.json().as_array()[0].as_double(),
                              x1 = it->second.json().as_array()[1].as_double();
        for (std::size_t k = 0; x0 && x1 && k + 3 < n; ++k) {
            if (!(word(k) == "between" || word(k) == "from") || tok_[k + 1].kind != TokenKind::Number ||
                tok_[k + 1].value != *x0)
                continue;
            std::optional<UnitReading> ua = read_unit_after(tok_, k + 1);
            std::size_t link = k + 2 + (ua ? ua->count : 0);
            if (link + 1 >= n || word(link) != (word(k) == "between" ? "and" : "to") ||
                tok_[link + 1].kind != TokenKind::Number || tok_[link + 1].value != *x1)
                continue;
            std::optional<UnitReading> ub = read_unit_after(tok_, link + 1);
            if (ub && !ub->prefix_only && !is_dimensionless(ub->parsed.dim)) {
                doubt(fmt::format("{} to {} is a range, not a list of values for {}", tok_[k + 1].text,
                                  tok_[link + 1].text, in.symbol));
                range_held_.push_back(in.symbol);
                return;
            }
        }
    }
    const InputSpec *peak = nullptr;
    for (const InputSpec &in : proc_.inputs)
        if (unicode::lower(in.meaning).starts_with("peak amplitude of the"))
            peak = &in;
    if (!peak)
        return;
    struct End {
        std::size_t k;
        double si;
        Dimension dim;
        double scale;
    };
    // "raised from 3 V to 9 V" is a change of state, which the state rules read; "runs from 3 V to 9 V" a range.
    static const WordSet change = {"changed", "change",  "raised",  "raise",     "lowered",  "increased",
                                   "increase", "decreased", "decrease", "reduced", "reduce",  "switched",
                                   "stepped",  "dropped", "drop",     "rose",      "fell",     "adjusted",
                                   "turned",   "moved",   "upgraded", "degraded",  "retuned",  "bumped"};
    auto changed = [&](std::size_t k) {
        for (std::size_t i = k; i > 0; --i) {
            if (tok_[i - 1].text == "." || tok_[i - 1].text == "?" || tok_[i - 1].text == ";")
                return false;
            if (change.contains(tok_[i - 1].lower))
                return true;
        }
        return false;
    };
    bool any_used = false;
    auto end_at = [&](std::size_t k) -> std::optional<End> {
        if (k >= n || tok_[k].kind != TokenKind::Number || (used_[k] && !any_used))
            return std::nullopt;
        // "1 V" of a wave whose amplitude is a plain number is read as the number
        static const std::optional<Dimension> volt = unit_dimension("V");
        if (volts_read_as_number(k) && volt)
            return End{k, tok_[k].value, *volt, 1.0};
        std::optional<UnitReading> u = read_unit_after(tok_, k);
        if (!u || u->prefix_only || is_dimensionless(u->parsed.dim) || u->unit == "%" || u->unit == "dB" ||
            u->unit == "dBm" || u->unit == "dBV")
            return std::nullopt;
        return End{k, tok_[k].value * u->parsed.scale, u->parsed.dim, u->parsed.scale};
    };
    auto unit_end = [&](std::size_t k) {
        if (volts_read_as_number(k))
            return k + 2;
        std::optional<UnitReading> u = read_unit_after(tok_, k);
        return k + 1 + (u ? u->count : 0);
    };
    // Of the wave's own kind: a span of times or frequencies beside it is no swing.
    static const std::optional<Dimension> volt = unit_dimension("V"), ampere = unit_dimension("A");
    auto of_the_wave = [&](const Dimension &d) {
        if (dimensioned(*peak))
            return same_dimension(kind_of(*peak)->dim, d);
        return (volt && same_dimension(d, *volt)) || (ampere && same_dimension(d, *ampere));
    };
    auto offset = [&](const End &a, const End &b) {
        return same_dimension(a.dim, b.dim) && of_the_wave(a.dim) && a.si != -b.si;
    };
    // A low end said by its own word: "min 1 V", "a minimum of 3 V", "dips to 2 V", "troughs of 1 V".
    static const WordSet low_words = {"min",     "minimum", "minima",  "trough", "troughs", "dips",   "dip",
                                      "dipping", "bottoms", "bottom",  "lowest", "valley",  "valleys"};
    auto said_low = [&](std::size_t k) {
        for (std::size_t i = k, words = 0; i > 0 && words < 4; --i, ++words) {
            std::string_view w = word(i - 1);
            if (low_words.contains(std::string(w)) || (w == "down" && word(i) == "to"))
                return true;
            if (tok_[i - 1].kind != TokenKind::Word && tok_[i - 1].text != "=" && tok_[i - 1].text != ":")
                return false;
            if (!(w == "of" || w == "a" || w == "the" || w == "at" || w == "to" || w == "is" || w == "=" ||
                  w == ":" || w == "its" || w == "value" || low_words.contains(std::string(w))))
                return false;
        }
        return false;
    };
    for (std::size_t k = 0; k < n; ++k) {
        std::optional<End> a, b;
        std::string_view w = word(k);
        any_used = false;
        if (w == "between" || w == "from") {
            // "between 1 V and 3 V", "from 3 V up to 9 V", "between 2 and 8 V": the words say a range, whatever
            // else read its values.
            if (k + 1 >= n || tok_[k + 1].kind != TokenKind::Number || changed(k))
                continue;
            any_used = true;
            std::size_t link = unit_end(k + 1);
            if (word(link) == "up" || word(link) == "down")
                ++link;
            b = end_at(link + 1);
            a = end_at(k + 1);
            if (b && !a && !read_unit_after(tok_, k + 1) && !volts_read_as_number(k + 1))
                a = End{k + 1, tok_[k + 1].value * b->scale, b->dim, b->scale};
        } else if (tok_[k].kind == TokenKind::Number) {
            // "a sine of 2 V to 6 V"
            a = end_at(k);
            if (!a)
                continue;
            std::size_t link = unit_end(k);
            if (word(link) != "to" || (k > 0 && (word(k - 1) == "between" || word(k - 1) == "from")))
                continue;
            b = end_at(link + 1);
        }
        if (a && b && offset(*a, *b)) {
            doubt(fmt::format("the range between {} and {} has an offset, which this capability does not take",
                              tok_[a->k].text, tok_[b->k].text));
            range_held_.push_back(peak->symbol);
            return;
        }
    }
    any_used = false;
    // Two values of one kind, one said to be the low end.
    for (std::size_t k = 0; k < n; ++k) {
        std::optional<End> low = end_at(k);
        if (!low || !said_low(k))
            continue;
        for (std::size_t j = 0; j < n; ++j) {
            std::optional<End> other = j == k ? std::nullopt : end_at(j);
            if (other && offset(*low, *other)) {
                doubt(fmt::format("{} is the low end of a range, and the offset it gives is not taken by this capability",
                                  tok_[k].text));
                range_held_.push_back(peak->symbol);
                return;
            }
        }
    }
}

} // namespace quvo::reader
