// The last placing steps: values changed from or to, claimed results, choice options, a filter
// specification; then the inputs still open become needs.
#include "ask/ask_placing_parts.hpp"

namespace quvo::reader {

namespace placing_parts {

// Clauses of a requirement: "everything below 50 Hz must be 40 dB down, and above 200 Hz the loss may be
// at most 1 dB" says one band in each.
bool spec_clause_break(const QuestionToken &t) {
    if (t.kind == TokenKind::Symbol)
        return t.text == "," || t.text == ";" || t.text == ":" || t.text == "." || t.text == "?" || t.text == "!";
    return t.kind == TokenKind::Word &&
           (t.lower == "and" || t.lower == "but" || t.lower == "while" || t.lower == "whereas" || t.lower == "whilst");
}

bool spec_word_in(std::string_view w, std::initializer_list<std::string_view> words) {
    return one_of(words, w);
}

// A frequency as written, its unit spelled as the unit table spells it: "3.4khz" is "3.4 kHz", "10k" "10 kHz".
std::string spec_edge_text(const std::string &number, const UnitReading &unit) {
    std::string u = unicode::lower(unit.unit);
    for (std::string_view canonical : {"Hz", "kHz", "MHz", "GHz"})
        if (u == unicode::lower(canonical) || (unit.prefix_only && u + "hz" == unicode::lower(canonical)))
            return fmt::format("{} {}", number, canonical);
    return fmt::format("{} {}", number, unit.unit);
}

} // namespace placing_parts

// "takes 15 mV in and puts 1.2 V out, so its voltage ratio is 80": the two levels a ratio input's value is
// brought as worked out from ("so", "i.e.", "giving"), equal to their quotient within the ratio's rounding,
// are that statement: read, and not left over. Levels of power for a power ratio, others for an amplitude
// ratio; a quotient that disagrees leaves them unread.
void Reader::ratio_worked_out_beside(const std::vector<ValuePosition> &values, const std::vector<const InputSpec *> &open,
                                     std::vector<std::uint8_t> &aside) const {
    const InputSpec *ratio = nullptr;
    for (const InputSpec &in : proc_.inputs)
        if (is_number_type(in.type) && !dimensioned(in) &&
            (unicode::lower(in.meaning).starts_with("amplitude ratio") || unicode::lower(in.meaning).starts_with("power ratio")))
            ratio = ratio ? nullptr : &in;
    if (!ratio)
        return;
    // "15 mV in and 1.2 V out" may be read as the ratio already: the value said again is then that ratio's.
    std::optional<double> held;
    if (auto at = placed_.find(ratio->symbol); at != placed_.end()) {
        Json json = input_to_json(at->second);
        if (!json.is_number())
            return;
        held = *json.as_double();
    } else if (!one_of(open, ratio)) {
        return;
    }
    bool power = unicode::lower(ratio->meaning).starts_with("power");
    static const std::optional<Dimension> watt = unit_dimension("W");
    static constexpr std::string_view kThen[] = {"so", "giving", "gives", "hence", "thus", "therefore", "ie"};
    for (std::size_t r = 0; r < values.size(); ++r) {
        const ValuePosition &v = values[r];
        if (aside[r] || v.unit || v.decibels || v.percent || v.value <= 0.0)
            continue;
        bool brought = false, named = false;
        for (std::size_t i = v.token, n = 0; i > 0 && n < 6 && !brought; --i, ++n) {
            const QuestionToken &t = tok_[i - 1];
            if (t.kind != TokenKind::Word && t.text != "=" && t.text != "," && t.text != "." && t.text != "(")
                break;
            std::string w = normalize_word(t.lower);
            named = named || w == "ratio" || w == "gain";
            brought = one_of(kThen, t.lower) ||
                      (t.lower == "e" && i >= 3 && tok_[i - 2].text == "." && tok_[i - 3].lower == "i");
        }
        if (!brought || !named)
            continue;
        // within half a step of the ratio's last written digit
        std::size_t dot = v.text.find('.');
        double step = dot == std::string::npos ? 1.0 : std::pow(10.0, -static_cast<double>(v.text.size() - dot - 1));
        double slack = std::max(0.5 * step, 1e-9 * v.value);
        if (held) {
            if (std::fabs(*held - v.value) <= slack)
                aside[r] = 1;
            continue;
        }
        std::vector<std::size_t> levels;
        for (std::size_t q = 0; q < values.size(); ++q) {
            const ValuePosition &l = values[q];
            if (q == r || aside[q] || l.token > v.token || !l.unit || l.unit->prefix_only || l.decibels || l.percent ||
                l.value <= 0.0)
                continue;
            levels.push_back(q);
        }
        if (levels.size() != 2)
            continue;
        const ValuePosition &p = values[levels[0]], &q = values[levels[1]];
        bool watts = watt && same_dimension(p.unit->parsed.dim, *watt);
        if (!same_dimension(p.unit->parsed.dim, q.unit->parsed.dim) || watts != power ||
            is_dimensionless(p.unit->parsed.dim))
            continue;
        double a = p.value * p.unit->parsed.scale, b = q.value * q.unit->parsed.scale;
        if (std::fabs(a / b - v.value) <= slack || std::fabs(b / a - v.value) <= slack)
            aside[levels[0]] = aside[levels[1]] = 1;
    }
}

// "coax 2.95 mm / 0.9 mm", "coax 3.5 mm and 1 mm": the only two values of one kind, which no words tell
// apart, for the only two open inputs of that kind whose order the capability fixes ("d < D"): placed the
// other way round they are no valid question, so the smaller is the lesser input's.
void Reader::values_in_the_models_order(const std::vector<ValuePosition> &values, std::vector<std::size_t> &rows_left) {
    if (rows_left.size() != 2)
        return;
    const ValuePosition &p = values[rows_left[0]], &q = values[rows_left[1]];
    auto plain_unit = [](const ValuePosition &v) {
        return v.unit && !v.unit->prefix_only && !v.percent && !v.watts && !v.decibels && !v.quotient;
    };
    if (!plain_unit(p) || !plain_unit(q) || !same_dimension(p.unit->parsed.dim, q.unit->parsed.dim) ||
        is_dimensionless(p.unit->parsed.dim))
        return;
    const Dimension &dim = p.unit->parsed.dim;
    std::size_t same_kind = std::count_if(values.begin(), values.end(), [&](const ValuePosition &v) {
        return v.unit && !v.unit->prefix_only && same_dimension(v.unit->parsed.dim, dim);
    });
    // Written as one pair ("3.5 mm and 1 mm", "2.95 mm / 0.9 mm"): not "6 V envelope, 2 V carrier".
    std::size_t first = std::min(p.token, q.token), second = std::max(p.token, q.token);
    const ValuePosition &earlier = p.token < q.token ? p : q;
    std::size_t between = first + 1 + earlier.span;
    if (!(between + 1 == second && (tok_[between].lower == "and" || text_is(between, "/") || text_is(between, ","))))
        return;
    double x = p.value * p.unit->parsed.scale, y = q.value * q.unit->parsed.scale;
    if (same_kind != 2 || !(x > 0.0) || !(y > 0.0) || x == y)
        return;
    std::vector<const InputSpec *> open;
    for (const InputSpec &in : proc_.inputs)
        if (is_number_type(in.type) && dimensioned(in) && same_dimension(kind_of(in)->dim, dim))
            open.push_back(&in);
    if (open.size() != 2 || placed_.contains(open[0]->symbol) || placed_.contains(open[1]->symbol))
        return;
    // "d < D", "0 <= Vmin < Vmax": the order as the capability's assumptions write it.
    auto below = [&](const InputSpec &lo, const InputSpec &hi) {
        std::string said = fmt::format("{} < {}", lo.symbol, hi.symbol);
        return std::any_of(proc_.assumptions.begin(), proc_.assumptions.end(), [&](const std::string &a) {
            std::size_t at = a.find(said);
            return at != std::string::npos && (at == 0 || a[at - 1] == ' ') &&
                   (at + said.size() == a.size() || a[at + said.size()] == ' ');
        });
    };
    const InputSpec *lo = below(*open[0], *open[1]) ? open[0] : below(*open[1], *open[0]) ? open[1] : nullptr;
    if (!lo)
        return;
    const InputSpec *hi = lo == open[0] ? open[1] : open[0];
    const ValuePosition &small = x < y ? p : q, &large = x < y ? q : p;
    placed_.insert_or_assign(lo->symbol, InputValue::from_text(fmt::format("{} {}", small.text, small.unit->unit)));
    placed_.insert_or_assign(hi->symbol, InputValue::from_text(fmt::format("{} {}", large.text, large.unit->unit)));
    rows_left.clear();
}

// "a 10-point Hann window, zero-padded to 16 points", "a 7-point window before a 1024-point FFT", "repeats
// every 1 ms, each pulse 0.25 ms wide": among values of one kind, one said of the transform, of padding or
// of a repetition is not a value of what the question is about, when no input is named by those words and
// another value of that kind is left. A result in bins or in hertz depends on the transform's length, so
// there a count is no other thing's.
void Reader::counts_of_another_thing(const std::vector<ValuePosition> &values, const std::vector<WordSet> &words,
                                     std::vector<std::uint8_t> &aside) const {
    static constexpr std::string_view kTransform[] = {"fft", "dft", "pad", "padded", "padding", "zero-padded"};
    static constexpr std::string_view kRepeat[] = {"every", "repeat", "repeats", "repeating", "recur", "recurs"};
    bool transform_counts = std::none_of(proc_.outputs.begin(), proc_.outputs.end(), [](const OutputSpec &o) {
        return o.kind == "frequency" || unicode::lower(o.meaning).find("bin") != std::string::npos;
    });
    // Words of a table that any input is named by say nothing of another thing.
    auto said = [&](std::size_t r, auto &table) {
        for (std::string_view t : table)
            if (std::any_of(words.begin(), words.end(), [&](const WordSet &w) { return w.contains(std::string(t)); }))
                return false;
        return std::any_of(values[r].context.begin(), values[r].context.end(), [&](const ContextWord &c) {
            return one_of(table, c.word);
        });
    };
    // The kind of a value: 0 a whole count, 1 a time, 2 other.
    static const std::optional<Dimension> seconds = unit_dimension("s");
    auto kind = [&](std::size_t r) {
        const ValuePosition &v = values[r];
        if (!v.unit && !v.percent && !v.decibels && is_whole(v.value) && v.value >= 1.0)
            return 0;
        return v.unit && !v.unit->prefix_only && seconds && same_dimension(v.unit->parsed.dim, *seconds) ? 1 : 2;
    };
    for (int k = 0; k < 2; ++k) {
        std::vector<std::size_t> other;
        bool own = false;
        for (std::size_t r = 0; r < values.size(); ++r) {
            if (aside[r] || kind(r) != k)
                continue;
            if ((k == 0 && transform_counts && said(r, kTransform)) || said(r, kRepeat))
                other.push_back(r);
            else
                own = true;
        }
        if (own)
            for (std::size_t r : other)
                aside[r] = 1;
    }
}

// "a 10 MHz reference is multiplied up to 100 MHz ... the period of the output": what a value is changed
// into is the output's value; the one it was is not, when the question asks of the output.
void Reader::value_changed_into(const std::vector<ValuePosition> &values, std::vector<std::uint8_t> &aside) const {
    static constexpr std::string_view kChange[] = {"multiplied", "divided", "converted", "translated", "mixed",
                                                   "shifted", "scaled", "doubled", "halved", "tripled"};
    auto [start, end] = asked_clause(ask_tok_);
    bool asks_output = false;
    for (std::size_t i = start; i < end && i < ask_tok_.size(); ++i)
        asks_output = asks_output || ask_tok_[i].lower == "output" || ask_tok_[i].lower == "result";
    if (!asks_output)
        return;
    for (std::size_t r = 0; r < values.size(); ++r) {
        std::size_t k = values[r].token;
        if (!values[r].unit || values[r].unit->prefix_only || k < 3 || tok_[k - 1].lower != "to")
            continue;
        std::size_t verb = k - 2;
        if (tok_[verb].lower == "up" || tok_[verb].lower == "down")
            --verb;
        if (!one_of(kChange, tok_[verb].lower))
            continue;
        // The value it was: the one of the same kind before the verb in the sentence, named by no word of
        // the output.
        for (std::size_t o = r; o-- > 0;) {
            std::size_t j = values[o].token;
            bool same = values[o].unit && !values[o].unit->prefix_only &&
                        same_dimension(values[o].unit->parsed.dim, values[r].unit->parsed.dim);
            bool crossed = false;
            for (std::size_t i = j; i < verb; ++i)
                crossed = crossed || tok_[i].text == "." || tok_[i].text == ";" || tok_[i].text == "?";
            if (crossed)
                break;
            if (same) {
                aside[o] = 1;
                break;
            }
        }
    }
}

// "has degraded to 8 dB", "drops to 16-QAM", "switched from 16-QAM to 64-QAM": the value at k is what an
// earlier value of the same input was changed to.
// A value that "falls to" or "rises to" is an extreme, and "from 200 ohm to 50 ohm" two ends: only an
// option (a modulation's order) is changed by those words.
bool Reader::changed_to(std::size_t k, bool option) const {
    static constexpr std::string_view kChange[] = {
        "degraded", "degrades", "increased", "decreased", "switched", "switches", "changed", "changes", "upgraded",
        "downgraded", "improved", "reduced", "raised", "lowered"};
    static constexpr std::string_view kOptionChange[] = {"dropped", "drops", "drop", "falls", "fell", "goes", "went",
                                                         "moves", "moved", "from"};
    if (k < 2 || tok_[k - 1].lower != "to")
        return false;
    for (std::size_t i = k - 1, n = 0; i > 0 && n < 4; --i, ++n) {
        const QuestionToken &t = tok_[i - 1];
        if (t.text == "." || t.text == ";" || t.text == "?")
            return false;
        if (one_of(kChange, t.lower) || (option && one_of(kOptionChange, t.lower)))
            return true;
    }
    return false;
}

// Whether the asking clause asks of the value as it was ("what was the BER before?").
bool Reader::asks_of_the_old_value() const {
    auto [start, end] = asked_clause(ask_tok_);
    // A sentence ending in "?" is the asking one, however short ("BER now?").
    for (std::size_t q = tok_.size(); q-- > 0;)
        if (tok_[q].text == "?") {
            end = q;
            start = q;
            while (start > 0 && tok_[start - 1].text != "." && tok_[start - 1].text != ";" && tok_[start - 1].text != "?")
                --start;
            break;
        }
    static constexpr std::string_view kOld[] = {"was", "were", "before", "old", "originally", "previously", "earlier",
                                                "initially", "formerly"};
    for (std::size_t i = start; i < end && i < tok_.size(); ++i)
        if (one_of(kOld, tok_[i].lower))
            return true;
    return false;
}

// "Show that a coax ... is close to 50 Ω: compute its characteristic impedance": the value a claim to be
// checked says something comes near is the result to check it against, no input, when its unit is one
// of a result's (a plain number only as a level in dB or a ratio "2:1").
// "They claim 40 pW at the receiver", "they quote THD = 5.1 %": the value someone is said to give, where a
// result could be it, is that claim; set aside before placing, it leaves the stated values their inputs.
void Reader::claimed_results(const std::vector<ValuePosition> &values, std::vector<std::uint8_t> &aside) {
    static constexpr std::string_view kClaim[] = {"show", "check", "verify", "confirm", "prove", "demonstrate"};
    static constexpr std::string_view kNear[] = {"near", "about", "around", "roughly", "approximately", "nearly"};
    static constexpr std::string_view kBe[] = {"is", "are", "be", "comes", "come", "gives", "give", "yields", "yield"};
    auto result_of_its_unit = [&](const ValuePosition &v) {
        bool plain = !v.unit || v.unit->prefix_only || is_dimensionless(v.unit->parsed.dim);
        if (v.percent)
            return std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [](const OutputSpec &o) {
                return unicode::lower(o.symbol + " " + o.meaning).find("percent") != std::string::npos;
            });
        if (plain && !v.decibels && !v.quotient)
            return false;
        return std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
            // a plain number's kind ("number") is no kind of the pack's
            auto kind = pack_.kinds.find(o.kind);
            if (kind == pack_.kinds.end())
                return plain;
            return plain ? is_dimensionless(kind->second.dim) : same_dimension(kind->second.dim, v.unit->parsed.dim);
        });
    };
    // the claim verb, then up to a label and "=" before the value
    for (std::size_t r = 0; r < values.size(); ++r) {
        std::size_t k = values[r].token, b = k;
        while (b > 0 && k - b < 3 && !one_of(kClaimVerbs, tok_[b - 1].lower) &&
               (tok_[b - 1].kind == TokenKind::Word || text_is(b - 1, "=")) && !ends_context(tok_[b - 1]))
            --b;
        // ("the gain is quoted as 33 dB" states a value; quoted to be checked, it is a claim)
        if (b > 0 && one_of(kClaimVerbs, tok_[b - 1].lower) && (tok_[b - 1].lower.starts_with("claim") || asks_a_verdict()) &&
            !aside[r] && result_of_its_unit(values[r])) {
            aside[r] = 1;
            claimed_.push_back(k);
        }
    }
    std::size_t n = tok_.size(), claim = n;
    for (std::size_t i = 0; i + 1 < n && claim == n; ++i)
        if (one_of(kClaim, tok_[i].lower) && tok_[i + 1].lower == "that")
            claim = i + 2;
    if (claim == n)
        return;
    std::size_t end = claim;
    while (end < n && !(text_is(end, ":") || text_is(end, ".") || text_is(end, "?") || text_is(end, ";")))
        ++end;
    for (std::size_t r = 0; r < values.size(); ++r) {
        std::size_t k = values[r].token;
        if (k < claim + 2 || k >= end)
            continue;
        // "is close to", "is near", "gives roughly"
        std::size_t a = tok_[k - 1].lower == "to" && tok_[k - 2].lower == "close" ? k - 2 : one_of(kNear, tok_[k - 1].lower) ? k - 1 : n;
        if (a == n || a < claim + 1 || !one_of(kBe, tok_[a - 1].lower))
            continue;
        if (result_of_its_unit(values[r]))
            aside[r] = 1;
    }
}

// "Eb/N0 was 12 dB and has degraded to 8 dB": the value it was changed from gives way, unless the question
// asks of the old value.
void Reader::values_changed_from(const std::vector<ValuePosition> &values, std::vector<std::uint8_t> &aside) const {
    auto same_kind = [](const ValuePosition &a, const ValuePosition &b) {
        if (a.decibels != b.decibels || a.percent != b.percent || a.unit.has_value() != b.unit.has_value())
            return false;
        return !a.unit || (!a.unit->prefix_only && !b.unit->prefix_only && same_dimension(a.unit->parsed.dim, b.unit->parsed.dim));
    };
    for (std::size_t m = 0; m < values.size(); ++m) {
        if (aside[m] || !changed_to(values[m].token, false) || asks_of_the_old_value())
            continue;
        std::vector<std::size_t> before;
        for (std::size_t r = 0; r < m; ++r)
            if (!aside[r] && same_kind(values[r], values[m]))
                before.push_back(r);
        if (before.size() == 1)
            aside[before.front()] = 1;
    }
}

// "1 MW peak and 1.2 kW average transmit power" for a peak power: of values of an input's kind said with
// different references, the one said with the input's own reference is its; the others are set aside.
void Reader::values_of_another_reference(const std::vector<ValuePosition> &values,
                                         const std::vector<const InputSpec *> &open, std::vector<std::uint8_t> &aside) {
    static constexpr std::array<std::array<std::string_view, 3>, 3> kReferences = {{
        {"peak", "pk", "crest"}, {"average", "avg", "mean"}, {"rms", "", ""}}};
    auto group_of = [&](std::string_view w) -> int {
        for (std::size_t g = 0; g < kReferences.size(); ++g)
            for (std::string_view r : kReferences[g])
                if (!r.empty() && r == w)
                    return static_cast<int>(g);
        return -1;
    };
    auto said = [&](std::size_t r, int g) {
        return std::any_of(values[r].context.begin(), values[r].context.end(),
                           [&](const ContextWord &c) { return group_of(c.word) == g; });
    };
    for (const InputSpec *in : open) {
        int own = -1;
        for (const std::string &w : name_words(in->meaning))
            if (int g = group_of(unicode::lower(w)); g >= 0)
                own = g;
        const QuantityKind *kind = kind_of(*in);
        if (own < 0 || kind == nullptr)
            continue;
        std::vector<std::size_t> rows;
        bool named = false;
        for (std::size_t r = 0; r < values.size(); ++r) {
            if (aside[r] || !values[r].unit || values[r].unit->prefix_only || !same_dimension(kind->dim, values[r].unit->parsed.dim))
                continue;
            rows.push_back(r);
            named = named || said(r, own);
        }
        if (!named)
            continue;
        for (std::size_t r : rows) {
            bool other = false;
            for (int g = 0; g < static_cast<int>(kReferences.size()); ++g)
                other = other || (g != own && said(r, g));
            if (!other || said(r, own))
                continue;
            aside[r] = 1;
            // The reference word is read: it says whose value this is.
            std::size_t k = values[r].token;
            for (std::size_t i = k >= 3 ? k - 3 : 0; i < std::min(tok_.size(), k + values[r].span + 3); ++i)
                if (int g = group_of(tok_[i].lower); g >= 0 && g != own)
                    out_.qualifiers_read.push_back(i);
        }
    }
}

// "an 11.7 GHz downlink, 36 MHz transponder", "carrier 2.6 GHz, 5 MHz channel": a frequency its own noun says
// is a channel's width is no carrier frequency, and a carrier is no bandwidth. Beside a capability that takes
// only one of the two, the frequency of the other role is set aside, so that the one left is placed.
void Reader::widths_beside_carriers(const std::vector<ValuePosition> &values, const std::vector<const InputSpec *> &open,
                                    std::vector<std::uint8_t> &aside) {
    static const std::optional<Dimension> hertz = unit_dimension("Hz");
    // (a rate of samples, "10 kS/s channel", is neither: it is the sampling rate)
    auto frequency = [&](std::size_t r) {
        const ValuePosition &v = values[r];
        return !aside[r] && hertz && v.unit && !v.unit->prefix_only && same_dimension(v.unit->parsed.dim, *hertz) &&
               !per_sample(tok_, v);
    };
    auto word_at = [&](std::size_t i) { return normalized_word_at(tok_, i); };
    // the noun right after the value, and up to three words before it in its clause
    auto after = [&](std::size_t r) { return word_at(values[r].token + values[r].span + 1); };
    auto before_has = [&](std::size_t r, std::initializer_list<std::string_view> list) {
        for (std::size_t i = values[r].token, n = 0; i > 0 && n < 3; --i, ++n) {
            const QuestionToken &t = tok_[i - 1];
            if (t.kind == TokenKind::Number || (t.kind == TokenKind::Symbol && t.text != "=" && t.text != ":"))
                return false;
            if (one_of(list, normalize_word(t.lower)))
                return true;
        }
        return false;
    };
    auto in_list = [](const std::string &w, std::initializer_list<std::string_view> list) {
        return one_of(list, w);
    };
    // "a bandwidth of 5 MHz", "BW = 5 MHz": the label right before the value
    auto labelled_width = [&](std::size_t r) {
        std::size_t i = values[r].token;
        while (i > 0 && (tok_[i - 1].text == "=" || tok_[i - 1].text == ":" ||
                         in_list(tok_[i - 1].lower, {"of", "is", "a", "an", "the"})))
            --i;
        return i > 0 && in_list(normalize_word(tok_[i - 1].lower), {"bandwidth", "bw"});
    };
    // (not "5 kHz deviation": a word of an input after the value is its own)
    auto names_open = [&](const std::string &w) {
        return !w.empty() && std::any_of(open.begin(), open.end(), [&](const InputSpec *in) {
            return input_words(*in).contains(w) || value_words(*in).contains(w);
        });
    };
    auto width = [&](std::size_t r) {
        std::string w = after(r);
        return in_list(w, {"channel", "transponder", "wide"}) ? !names_open(w) : labelled_width(r) && !names_open(w);
    };
    auto carrier = [&](std::size_t r) {
        return !width(r) && (in_list(after(r), {"carrier", "link", "uplink", "downlink"}) ||
                             before_has(r, {"carrier", "uplink", "downlink"}));
    };
    auto means = [&](const InputSpec &in, std::string_view root) {
        return unicode::lower(in.meaning).find(root) != std::string::npos;
    };
    // (a signal's highest frequency may be its bandwidth)
    bool takes_width = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
        return means(in, "bandwidth") || means(in, "highest");
    });
    bool takes_carrier = std::any_of(open.begin(), open.end(), [&](const InputSpec *in) {
        return hertz && kind_of(*in) && same_dimension(kind_of(*in)->dim, *hertz) && !means(*in, "bandwidth");
    });
    std::vector<std::size_t> frequencies;
    for (std::size_t r = 0; r < values.size(); ++r)
        if (frequency(r))
            frequencies.push_back(r);
    if (frequencies.size() < 2)
        return;
    std::vector<std::size_t> widths, carriers, others;
    for (std::size_t r : frequencies)
        (width(r) ? widths : carrier(r) ? carriers : others).push_back(r);
    std::vector<std::size_t> set;
    if (!takes_width && takes_carrier && !widths.empty() && carriers.size() + others.size() == 1)
        set = widths;
    else if (takes_width && !takes_carrier && widths.size() == 1 && others.empty())
        set = carriers;
    for (std::size_t r : set) {
        aside[r] = 1;
        // the role word is read: it says whose value this is
        std::size_t k = values[r].token;
        for (std::size_t i = k >= 3 ? k - 3 : 0; i < std::min(tok_.size(), k + values[r].span + 2); ++i)
            if (tok_[i].kind == TokenKind::Word && !unit_token_[i])
                out_.qualifiers_read.push_back(i);
    }
}

// "half a period", "a half-cycle", "a quarter of the period": how many such parts make the whole period
// that the words before the value describe; 1 when they say no part.
double Reader::part_of_period(const ValuePosition &v, std::size_t &part) const {
    double times = 1.0;
    bool period = false;
    for (std::size_t i = v.token, words = 0; i > 0 && words < 8; --i) {
        const QuestionToken &t = tok_[i - 1];
        if (ends_context(t))
            break;
        if (t.kind != TokenKind::Word)
            continue;
        ++words;
        for (std::string_view piece : split_all(t.lower, '-')) {
            std::string w = normalize_word(std::string(piece));
            if (w == "half" || w == "quarter") {
                times = w == "half" ? 2.0 : 4.0;
                part = i - 1;
            }
            period = period || w == "period" || w == "cycle";
        }
    }
    return period ? times : 1.0;
}

// "at most 3 dB loss at 1 kHz and at least 40 dB at 4 kHz", "As = 50 dB @ 25 kHz": a frequency set right after
// a level placed on a band's attenuation is that band's edge.
void Reader::edges_of_levels(const std::vector<ValuePosition> &values, const std::vector<const InputSpec *> &open,
                             Assignment &a) const {
    static constexpr std::string_view kLinks[] = {"at",    "@",     "by",    "from",  "to",        "up",
                                                  "until", "beyond", "above", "below", "over",      "of",
                                                  "loss",  "down",  "ripple", "attenuation", "rejection"};
    for (auto it = a.rows_left.begin(); it != a.rows_left.end();) {
        std::size_t r = *it;
        auto level = r > 0 ? std::find_if(a.pairs.begin(), a.pairs.end(), [&](auto p) { return p.first == r - 1; })
                           : a.pairs.end();
        bool linked = level != a.pairs.end() && values[r - 1].decibels && !values[r].decibels;
        for (std::size_t i = linked ? values[r - 1].token + values[r - 1].span + 2 : 0; linked && i < values[r].token; ++i)
            linked = (tok_[i].kind == TokenKind::Word || tok_[i].text == "@") &&
                     one_of(kLinks, tok_[i].lower);
        // "As = 50 dB @ 25 kHz": a level given by its symbol is placed before the values are weighed.
        const InputSpec *labelled = nullptr;
        if (!linked && !values[r].decibels) {
            std::size_t i = values[r].token;
            while (i > 0 && (tok_[i - 1].kind == TokenKind::Word || tok_[i - 1].text == "@") &&
                   one_of(kLinks, tok_[i - 1].lower))
                --i;
            std::size_t k = i >= 2 && tok_[i - 1].lower == "db" ? i - 2 : SIZE_MAX;
            std::size_t label = k != SIZE_MAX && k >= 2 && (tok_[k - 1].text == "=" || tok_[k - 1].text == ":") ? k - 2 : k - 1;
            if (k != SIZE_MAX && i < values[r].token && tok_[k].kind == TokenKind::Number && label < k)
                for (const InputSpec &in : proc_.inputs)
                    if (tok_[label].text == in.symbol && placed_.contains(in.symbol))
                        labelled = &in;
        }
        std::string band;
        if (linked || labelled) {
            std::string m = unicode::lower(labelled ? labelled->meaning : open[level->second]->meaning);
            band = m.find("passband") != std::string::npos ? "passband edge"
                   : m.find("stopband") != std::string::npos ? "stopband edge" : "";
        }
        auto edge = band.empty() ? a.columns_left.end()
                                 : std::find_if(a.columns_left.begin(), a.columns_left.end(), [&](std::size_t c) {
                                       return unicode::lower(open[c]->meaning).find(band) != std::string::npos &&
                                              compatible(values[r], *open[c]);
                                   });
        if (edge == a.columns_left.end()) {
            ++it;
            continue;
        }
        a.pairs.emplace_back(r, *edge);
        a.columns_left.erase(edge);
        it = a.rows_left.erase(it);
    }
}

// Doubts of placing that wait for the asked output. A value placed only because the values around it took
// their inputs is trusted where the question names what it asks, so that the answer leads with it.
void Reader::doubts_after_target() {
    // "how strong are the third-order sidebands next to the carrier": the shown result must be one of the
    // numbered things ("each n-th side frequency"), not one the number leaves alone.
    if (!numbered_by_order_.empty()) {
        std::string shown = out_.target ? *out_.target : proc_.primary;
        const OutputSpec *o = output_named(shown);
        std::string meaning = o ? unicode::lower(o->meaning) : std::string();
        std::string sym = unicode::lower(numbered_by_order_);
        if (meaning.find(sym + "-th") == std::string::npos && meaning.find(sym + "th") == std::string::npos)
            doubt(fmt::format("the question numbers what {} counts, and {} is none of them", numbered_by_order_, shown));
    }
    if (lone_value_placed_ && !(out_.target && out_.target_named))
        doubt("a value is placed only because the others took their inputs, and the question does not name "
              "the result it asks for");
    // "the 3rd harmonic compared with the fundamental" asks for one relative to the other: the result
    // given relative to the fundamental, when the question asks for no other.
    if (fundamental_beside_harmonic_) {
        auto relative = std::find_if(proc_.outputs.begin(), proc_.outputs.end(), [](const OutputSpec &o) {
            return unicode::lower(o.meaning).find("relative to the fundamental") != std::string::npos;
        });
        bool relating = false;
        for (std::size_t k = 0; k < tok_.size(); ++k) {
            if (tok_[k].lower != "fundamental")
                continue;
            for (std::size_t i = k; i > 0 && i + 4 > k; --i) {
                const std::string &w = tok_[i - 1].lower;
                // "as a fraction of the fundamental", "its ratio to the fundamental": a part of it, compared.
                relating = relating || w == "relative" || w == "compared" || w == "versus" || w == "vs" ||
                           w == "against" || w == "than" || w == "fraction" || w == "percentage" || w == "ratio";
            }
        }
        if (relative != proc_.outputs.end() && relating) {
            out_.target = relative->symbol;
            out_.target_named = true;
            // The comparison names the result the question asks for.
            std::erase(out_.doubts, std::string("the question does not name a result this capability gives"));
        }
        if (!out_.target || *out_.target != (relative != proc_.outputs.end() ? relative->symbol : std::string()))
            doubt("the question names the fundamental beside another harmonic, and may ask for one relative to the "
                  "other");
    }
}

void Reader::choices() {
    std::vector<std::string> q = token_words(tok_);
    std::vector<std::string> qn;
    for (const std::string &w : q)
        qn.push_back(normalize_word(w));
    WordSet joined;
    for (const QuestionToken &t : tok_) {
        if (t.kind == TokenKind::Word && t.lower.find('-') != std::string::npos) {
            std::string w = without_apostrophes(t.lower);
            std::erase(w, '-');
            joined.insert(std::move(w));
        }
    }
    for (const InputSpec &in : proc_.inputs) {
        if (in.type != "choice" || placed_.contains(in.symbol))
            continue;
        std::vector<std::string> matching;
        for (const std::string &option : in.choices) {
            if (contains_run(q, option_words(option)))
                matching.push_back(option);
        }
        if (matching.empty())
            matching = named_choices(in.choices, qn);
        if (matching.empty()) { // "low-pass" names the option "lowpass"
            for (const std::string &option : in.choices) {
                if (joined.contains(unicode::lower(option)))
                    matching.push_back(option);
            }
        }
        // "Instead of a Hamming window, use a Blackman one": an option said only after "instead of" or "rather
        // than" is the one left.
        if (matching.size() == 2) {
            auto left_only = [&](const std::string &option) {
                std::vector<std::string> words = option_words(option);
                bool inside = false, outside = false;
                for (std::size_t k = 0; k < tok_.size() && !words.empty(); ++k) {
                    if (tok_[k].lower != words.front())
                        continue;
                    bool scoped = false;
                    for (std::size_t j = k; j >= 2 && k - j < 4 && !scoped; --j) {
                        if (tok_[j - 1].kind == TokenKind::Symbol)
                            break;
                        scoped = (tok_[j - 2].lower == "instead" && tok_[j - 1].lower == "of") ||
                                 (tok_[j - 2].lower == "rather" && tok_[j - 1].lower == "than");
                    }
                    (scoped ? inside : outside) = true;
                }
                return inside && !outside;
            };
            std::erase_if(matching, left_only);
        }
        if (matching.size() == 1)
            placed_.insert_or_assign(in.symbol, InputValue::from_text(matching.front()));
        else if (matching.size() > 1)
            doubt(fmt::format("several values of {} are written", in.symbol));
    }
}

// "load" of a "100 ohm load" is the load resistance's word as much as the optional load reactance's;
// "width" asked of a main-lobe width is the result's.
bool Reader::said_of_another(const InputSpec &optional, const std::string &w) const {
    for (const InputSpec &in : proc_.inputs) {
        if (&in != &optional && placed_.contains(in.symbol) && input_words(in).contains(w))
            return true;
    }
    return std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
        return meaning_and_symbol_words(o.meaning, o.symbol).contains(w);
    });
}

void Reader::inputs_and_needs() {
    for (const InputSpec &in : proc_.inputs) {
        // An input a range was read into stays open: neither end is its value.
        bool held = one_of(range_held_, in.symbol);
        // (not counted as missing either: the doubt says why it is open)
        if (held)
            continue;
        if (auto it = placed_.find(in.symbol); it != placed_.end()) {
            out_.inputs.emplace_back(in.symbol, std::move(it->second));
        } else if (in.required) {
            out_.needs.push_back(in.symbol);
        } else if (in.type != "choice") {
            for (const std::string &w : word_set(in.meaning)) {
                if (!is_generic_word(w) && qw_.contains(w) && reaches_threshold(w) &&
                    !said_of_another(in, w)) {
                    doubt(fmt::format(
                        "the question mentions '{}' of the optional input {}, which is not read", w,
                        in.symbol));
                    break;
                }
            }
        }
    }
    placed_.clear();
}

// The band a clause speaks of: 1 the passband, 2 the stopband, 0 none said, -1 both. A band's own words
// ("passband", "flat", "ripple", "rejection") settle it; else the bound on its level ("at most 1 dB" is
// what the passband may lose, "at least 40 dB" what the stopband must give); else the level's noun ("1 dB
// loss", "40 dB down"). A negative level is a gain, whose bounds point the other way: they are not read.
int Reader::spec_clause_role(std::size_t from, std::size_t to, bool negative_level) const {
    int band = 0, bound = 0, noun = 0;
    std::string prev;
    for (std::size_t i = from; i < to; ++i) {
        if (tok_[i].kind != TokenKind::Word)
            continue;
        std::string w = without_apostrophes(tok_[i].lower);
        std::string next = i + 1 < to && tok_[i + 1].kind == TokenKind::Word ? tok_[i + 1].lower : std::string();
        // "low or high pass": the filter's kind, not its band.
        bool kind_word = w == "pass" && spec_word_in(prev, {"high", "low", "band", "all"});
        if (!kind_word && spec_word_in(w, {"passband", "pass", "passes", "passing", "passed", "pb", "flat", "ripple",
                                            "fp", "fpass", "wp", "rp"}))
            band |= 1;
        if (spec_word_in(w, {"stopband", "stop", "stops", "reject", "rejects", "rejected", "rejecting", "rejection",
                             "sb", "fstop", "fsb", "ws", "rs", "suppress", "suppression", "suppressed"}))
            band |= 2;
        // "which minimum order": the order asked, no bound of a level.
        bool of_order = next == "order" || next == "filter" || next == "number";
        if (!negative_level && !of_order) {
            bool denied = prev == "no" || prev == "not";
            if ((w == "most" && prev == "at") || spec_word_in(w, {"max", "maximum", "under", "within"}))
                bound |= 1;
            if ((w == "least" && prev == "at") || spec_word_in(w, {"min", "minimum"}))
                bound |= 2;
            if (spec_word_in(w, {"more", "greater"}) && next == "than")
                bound |= denied ? 1 : 2;
        }
        if (spec_word_in(w, {"loss", "lose", "loses", "losing", "droop"}))
            noun |= 1;
        if (spec_word_in(w, {"down", "attenuation", "attenuated", "attenuate", "atten", "attenuating"}))
            noun |= 2;
        prev = std::move(w);
    }
    for (int tier : {band, bound, noun})
        if (tier != 0)
            return tier == 3 ? -1 : tier;
    return 0;
}

// The bound right before a magnitude: 1 where it keeps the magnitude up ("at least 0.9", "above", ">="), the
// passband's; 2 where it holds it down ("below 0.01", "at most", "<="), the stopband's; 0 where none is said.
int Reader::spec_gain_bound(std::size_t k, std::size_t clause_start) const {
    int bound = 0;
    for (std::size_t i = k, n = 0; i > clause_start && n < 3; --i, ++n) {
        const QuestionToken &t = tok_[i - 1];
        if (t.kind == TokenKind::Number)
            break;
        if (spec_word_in(t.lower, {"least", "above", "over", "min", "minimum", "exceed", "exceeds", ">=", "≥", ">"}))
            bound |= 1;
        if (spec_word_in(t.lower, {"most", "below", "under", "max", "maximum", "<=", "≤", "<"}))
            bound |= 2;
    }
    return bound == 3 ? -1 : bound;
}

// The word that says a frequency is a sampling rate: "sampled at 44.1 kHz", "fs 8 kHz", "a 10 kHz sampler",
// "the DSP at 48 kHz", "our 48 kHz ADC", "digital at 32 kHz". SIZE_MAX when none does, or when the words before the value name
// a band.
std::size_t Reader::spec_sampling_word(std::size_t k, std::size_t span, std::size_t clause_start) const {
    auto sampling = [](std::string_view w) {
        // "ported to the DSP at 48 kHz": the processor a filter runs on is clocked at its sampling rate.
        return spec_word_in(w, {"sampled", "sampling", "sample", "samples", "sampler", "fs", "rate", "clock",
                                "clocked", "adc", "running", "runs", "digitized", "digitised", "digitizing", "dsp"});
    };
    std::size_t found = SIZE_MAX;
    for (std::size_t i = k, words = 0; i > clause_start && words < 4; --i) {
        const QuestionToken &t = tok_[i - 1];
        if (t.kind == TokenKind::Number)
            break;
        if (t.kind != TokenKind::Word)
            continue;
        ++words;
        if (spec_clause_role(i - 1, i, false) > 0 && t.lower != "max" && t.lower != "min")
            return SIZE_MAX;
        if (found == SIZE_MAX && (sampling(t.lower) || ((t.lower == "digital" || t.lower == "iir") && tok_[k - 1].lower == "at")))
            found = i - 1;
    }
    for (std::size_t i = k + span + 1, words = 0; found == SIZE_MAX && i < tok_.size() && words < 2; ++i) {
        if (tok_[i].kind != TokenKind::Word)
            break;
        ++words;
        if (sampling(tok_[i].lower))
            found = i;
    }
    return found;
}

// "passband ends at 500 Hz (max 3 dB down) and 40 dB rejection from 2 kHz up": the edges and levels of a
// filter's order placed by the words of the clause each is said in, and a level with the edge its clause
// names. Only a full reading is placed (one edge and one level of each band, the passband's loss below the
// stopband's, edges that agree with a "low-pass" or "high-pass" said); else the values are left to the
// general placing, which asks back where it cannot tell them.
void Reader::filter_specification() {
    const InputSpec *fp = nullptr, *fstop = nullptr, *rp = nullptr, *as = nullptr, *fs = nullptr;
    // Only a capability of these four inputs is read here; the meanings are written in lower case.
    if (proc_.inputs.size() < 4)
        return;
    for (const InputSpec &in : proc_.inputs) {
        const std::string &m = in.meaning;
        if (m.find("passband edge") != std::string::npos)
            fp = &in;
        else if (m.find("stopband edge") != std::string::npos)
            fstop = &in;
        else if (m.find("passband attenuation") != std::string::npos)
            rp = &in;
        else if (m.find("stopband attenuation") != std::string::npos)
            as = &in;
        else if (m.find("sampling rate") != std::string::npos)
            fs = &in;
    }
    if (!fp || !fstop || !rp || !as)
        return;
    // "fp = 10 kHz (1 dB) and fstop = 15 kHz (40 dB)": what is given by its symbol is held; the rest is read.
    // held[0] the passband's, held[1] the stopband's.
    const std::array<bool, 2> edge_held{placed_.contains(fp->symbol), placed_.contains(fstop->symbol)};
    const std::array<bool, 2> level_held{placed_.contains(rp->symbol), placed_.contains(as->symbol)};
    if (edge_held[0] && edge_held[1] && level_held[0] && level_held[1])
        return;
    static const std::optional<Dimension> hertz = unit_dimension("Hz");
    std::vector<std::size_t> clause_of(tok_.size(), 0), clause_start{0};
    for (std::size_t i = 0; i < tok_.size(); ++i) {
        if (spec_clause_break(tok_[i])) {
            clause_start.push_back(i + 1);
        }
        clause_of[i] = clause_start.size() - 1;
    }
    std::vector<SpecValue> values;
    std::vector<std::size_t> zeros, spans;
    std::size_t rate = SIZE_MAX, rate_word = SIZE_MAX, rate_span = 0;
    // "passband gain at least 0.9", "magnitude below 0.01 (linear)": a magnitude bound, read as its level in dB
    // (20 log); a power's ratio would be 10 log, so a question that says power is left alone.
    bool gain_said = false, power_said = false;
    for (const QuestionToken &t : tok_) {
        gain_said = gain_said || spec_word_in(t.lower, {"gain", "magnitude", "linear", "voltage"});
        power_said = power_said || t.lower == "power";
    }
    std::size_t in_db = 0, in_gain = 0;
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || (k > 0 && tok_[k - 1].text == "^"))
            continue;
        if (k + 1 < tok_.size() && !used_[k + 1] && band_from_zero(k)) {
            zeros.push_back(k);
            continue;
        }
        if (k + 1 < tok_.size() && tok_[k + 1].lower == "db") {
            double x = tok_[k].value;
            values.push_back({k, x, fmt::format("{:.15g}", x), true, clause_of[k]});
            spans.push_back(1);
            ++in_db;
            continue;
        }
        // "passband starts at 10k": a bare prefix is in hertz here.
        std::optional<UnitReading> unit = read_unit_after(tok_, k);
        if (!unit && gain_said && !power_said && !text_is(k + 1, "%") && tok_[k].value > 0.0 && tok_[k].value < 1.0) {
            double x = -20.0 * std::log10(tok_[k].value);
            values.push_back({k, x, fmt::format("{:.15g}", x), true, clause_of[k], true});
            spans.push_back(0);
            ++in_gain;
            continue;
        }
        bool prefix = unit && unit->prefix_only && (unit->unit == "k" || unit->unit == "M");
        if (!unit || !hertz || (!prefix && !same_dimension(unit->parsed.dim, *hertz)) ||
            unit->unit.find("rad") != std::string::npos)
            continue;
        double x = tok_[k].value * unit->parsed.scale;
        if (std::size_t w = spec_sampling_word(k, unit->count, clause_start[clause_of[k]]); w != SIZE_MAX) {
            if (rate != SIZE_MAX)
                return;
            rate = k, rate_word = w, rate_span = unit->count;
            continue;
        }
        values.push_back({k, x, spec_edge_text(tok_[k].text, *unit), false, clause_of[k]});
        spans.push_back(unit->count);
    }
    if (in_db != 0 && in_gain != 0)
        return;
    // Each band's edge and level, by the clauses that name the band.
    std::array<std::vector<std::size_t>, 2> edges, levels; // [0] the passband's, [1] the stopband's
    std::vector<std::size_t> unnamed;                      // clauses that name no band
    for (std::size_t c = 0; c < clause_start.size(); ++c) {
        std::vector<std::size_t> here;
        bool negative = false;
        for (std::size_t v = 0; v < values.size(); ++v)
            if (values[v].clause == c) {
                here.push_back(v);
                negative = negative || (values[v].level && (values[v].value < 0.0 || values[v].linear));
            }
        if (here.empty())
            continue;
        std::size_t end = c + 1 < clause_start.size() ? clause_start[c + 1] : tok_.size();
        int role = spec_clause_role(clause_start[c], end, negative);
        // "must stay above 0.9 up to 1 kHz", "below 0.01 from 2.5 kHz on": a magnitude kept up is the
        // passband's, one held down the stopband's.
        for (std::size_t v : here)
            if (role == 0 && values[v].linear)
                role = spec_gain_bound(values[v].token, clause_start[c]);
        if (role < 0)
            return;
        if (role == 0) {
            unnamed.push_back(c);
            continue;
        }
        for (std::size_t v : here)
            (values[v].level ? levels : edges)[static_cast<std::size_t>(role - 1)].push_back(v);
    }
    for (std::size_t c : unnamed) {
        std::vector<std::size_t> e, l;
        for (std::size_t v = 0; v < values.size(); ++v)
            if (values[v].clause == c)
                (values[v].level ? l : e).push_back(v);
        // "passband edge 5 kHz, stopband 3 kHz, 3 dB / 40 dB": two levels in the order of the edges, the
        // passband's the smaller.
        if (e.empty() && l.size() == 2 && unnamed.size() == 1 && levels[0].empty() && levels[1].empty() &&
            !level_held[0] && !level_held[1] && edges[0].size() == 1 && edges[1].size() == 1) {
            bool pass_first = values[edges[0][0]].token < values[edges[1][0]].token;
            std::size_t small = std::fabs(values[l[0]].value) < std::fabs(values[l[1]].value) ? 0 : 1;
            if (pass_first != (small == 0))
                return;
            levels[0].push_back(l[small]);
            levels[1].push_back(l[1 - small]);
            continue;
        }
        // "passing up to 1 kHz with 1 dB ripple and giving 45 dB at 3 kHz": the one clause left names the
        // band the others left.
        if (unnamed.size() != 1 || e.size() > 1 || l.size() > 1)
            return;
        std::vector<std::size_t> fits;
        for (std::size_t r = 0; r < 2; ++r) {
            bool edge_full = edge_held[r] || !edges[r].empty(), level_full = level_held[r] || !levels[r].empty();
            if ((e.empty() || !edge_full) && (l.empty() || !level_full) && (!e.empty() || edge_full) &&
                (!l.empty() || level_full))
                fits.push_back(r);
        }
        if (fits.size() != 1)
            return;
        for (std::size_t v : e)
            edges[fits[0]].push_back(v);
        for (std::size_t v : l)
            levels[fits[0]].push_back(v);
    }
    for (std::size_t r = 0; r < 2; ++r)
        if (edges[r].size() != (edge_held[r] ? 0u : 1u) || levels[r].size() != (level_held[r] ? 0u : 1u))
            return;
    if (edges[0].size() + edges[1].size() + levels[0].size() + levels[1].size() != values.size())
        return;
    // Checked where both are read here; the capability checks what it is given.
    if (!levels[0].empty() && !levels[1].empty() &&
        (values[levels[0][0]].value == 0.0 || std::fabs(values[levels[0][0]].value) >= std::fabs(values[levels[1][0]].value)))
        return;
    if (!edges[0].empty() && !edges[1].empty() && values[edges[0][0]].value == values[edges[1][0]].value)
        return;
    // A kind said in words must be the one the edges give.
    bool low = false, high = false;
    for (std::size_t i = 0; i < tok_.size(); ++i) {
        const std::string &w = tok_[i].lower;
        bool pass_next = i + 1 < tok_.size() && tok_[i + 1].lower == "pass";
        // "low or high pass" names both.
        bool either = i + 1 < tok_.size() && tok_[i + 1].lower == "or";
        low = low || w == "low-pass" || w == "lowpass" || w == "lpf" || (w == "low" && (pass_next || either));
        high = high || w == "high-pass" || w == "highpass" || w == "hpf" || (w == "high" && (pass_next || either));
    }
    if (!edges[0].empty() && !edges[1].empty() && low != high &&
        low != (values[edges[0][0]].value < values[edges[1][0]].value))
        return;
    // A sampling rate beside an analog filter says where the filter is used ("anti-alias for a 10 kHz
    // sampler"), where the question says the filter is analog; else it is left unread.
    bool analog = says_analog_filter();
    if (rate != SIZE_MAX) {
        if (fs && !placed_.contains(fs->symbol) && !analog) {
            placed_.insert_or_assign(fs->symbol, InputValue::from_text(spec_edge_text(tok_[rate].text, *read_unit_after(tok_, rate))));
            spec_rate_said_ = true;
            mark_used(rate, rate + rate_span + 1);
        } else if (!fs && analog) {
            mark_used(rate, rate + rate_span + 1);
            out_.qualifiers_read.push_back(rate_word);
        }
    }
    auto place = [&](const InputSpec *in, std::size_t v, bool level) {
        const SpecValue &s = values[v];
        // "0.9 (linear)", "0.9 (voltage)": the word that says the value is a magnitude is read.
        for (std::size_t i = s.token + 1; s.linear && i < tok_.size() && i <= s.token + 3; ++i)
            if (tok_[i].lower == "linear" || tok_[i].lower == "voltage")
                out_.qualifiers_read.push_back(i);
        placed_.insert_or_assign(in->symbol, level ? InputValue::from_float(std::fabs(s.value))
                                                   : InputValue::from_text(s.text));
        std::size_t span = spans[v];
        mark_used(s.token, s.token + span + 1);
    };
    for (std::size_t r = 0; r < 2; ++r) {
        if (!edges[r].empty())
            place(r == 0 ? fp : fstop, edges[r][0], false);
        if (!levels[r].empty())
            place(r == 0 ? rp : as, levels[r][0], true);
    }
    for (std::size_t z : zeros)
        used_[z] = used_[z + 1] = 1;
}

// "low-pass or high-pass?", "low or high pass", "which kind of filter does that describe?", "pass the highs
// or the lows?": a filter's requirement asked for the kind of filter it gives asks for the output that
// tells a low-pass from a high-pass, unless the question asks for the order too.
void Reader::filter_kind_asked() {
    auto kind = std::find_if(proc_.outputs.begin(), proc_.outputs.end(), [](const OutputSpec &o) {
        return o.meaning.find("lowpass") != std::string::npos && o.meaning.find("highpass") != std::string::npos;
    });
    if (kind == proc_.outputs.end())
        return;
    auto side = [&](std::size_t i) {
        const std::string &w = tok_[i].lower;
        if (spec_word_in(w, {"low", "lows", "low-pass", "lowpass", "lpf"}))
            return 1;
        if (spec_word_in(w, {"high", "highs", "high-pass", "highpass", "hpf"}))
            return 2;
        return 0;
    };
    bool asked = false, order = false;
    for (std::size_t i = 0; i < tok_.size(); ++i) {
        const std::string &w = tok_[i].lower;
        order = order || spec_word_in(w, {"order", "orders", "pole", "poles", "ordr"});
        if (int s = side(i); s != 0)
            for (std::size_t j = i + 1; j < tok_.size() && j <= i + 3; ++j) {
                if (tok_[j].lower != "or")
                    continue;
                std::size_t o = j + 1;
                while (o < tok_.size() && spec_word_in(tok_[o].lower, {"a", "an", "the"}))
                    ++o;
                asked = asked || (o < tok_.size() && side(o) == 3 - s);
                break;
            }
        std::string next = i + 1 < tok_.size() ? tok_[i + 1].lower : std::string();
        std::string after = i + 2 < tok_.size() ? tok_[i + 2].lower : std::string();
        if (spec_word_in(w, {"kind", "sort", "type"}) && next == "of" && spec_word_in(after, {"filter", "response"}))
            asked = true;
    }
    // "Is that a high-pass?": a yes/no question about one kind asks which kind it is.
    std::size_t sentence = 0;
    for (std::size_t i = 0; i + 1 < tok_.size(); ++i)
        if (tok_[i].text == "." || tok_[i].text == "?" || tok_[i].text == ":" || tok_[i].text == "!" || tok_[i].text == ";")
            sentence = i + 1;
    if (sentence < tok_.size() && spec_word_in(tok_[sentence].lower, {"is", "does", "would", "will", "should"}))
        for (std::size_t i = sentence; i < tok_.size(); ++i)
            asked = asked || side(i) != 0;
    // "Low-pass Butterworth: passband from 5 kHz ..., stopband below 2 kHz": a kind said that the edges
    // placed contradict.
    auto hertz_of = [&](std::string_view meaning) -> std::optional<double> {
        for (const InputSpec &in : proc_.inputs) {
            if (unicode::lower(in.meaning).find(meaning) == std::string::npos)
                continue;
            for (const auto &[symbol, value] : out_.inputs) {
                Json j = input_to_json(value);
                if (symbol != in.symbol || !j.is_string())
                    continue;
                const std::string &text = j.as_string();
                std::size_t space = text.find(' ');
                auto unit = parse_unit(space == std::string::npos ? std::string_view() : std::string_view(text).substr(space + 1));
                char *end = nullptr;
                double x = std::strtod(text.c_str(), &end);
                if (unit && end != text.c_str())
                    return x * unit->scale;
            }
        }
        return std::nullopt;
    };
    std::optional<double> pass = hertz_of("passband edge"), stop = hertz_of("stopband edge");
    bool low = false, high = false;
    for (std::size_t i = 0; i < tok_.size(); ++i) {
        const std::string &w = tok_[i].lower;
        bool pass_next = i + 1 < tok_.size() && tok_[i + 1].lower == "pass";
        low = low || w == "low-pass" || w == "lowpass" || w == "lpf" || (w == "low" && pass_next);
        high = high || w == "high-pass" || w == "highpass" || w == "hpf" || (w == "high" && pass_next);
    }
    if (pass && stop && !asked && low != high && low != (*pass < *stop))
        doubt(fmt::format("the question says '{}', but the edges given make a {} filter", low ? "low-pass" : "high-pass",
                          low ? "high-pass" : "low-pass"));
    // "For a Butterworth requirement ..., what filter type?": "type" there is no word of a Chebyshev type I. A family
    // said that this capability's name does not hold, where its own is unsaid, names the sibling that has it.
    auto says = [&](std::string_view w) {
        return std::any_of(tok_.begin(), tok_.end(), [&](const QuestionToken &t) { return t.lower == w; });
    };
    for (std::string_view family : {"butterworth", "chebyshev"}) {
        std::string_view own = family == "butterworth" ? "chebyshev" : "butterworth";
        if (!name_words_.contains(std::string(own)) || says(own) || !says(family))
            continue;
        for (const std::string &id : sibling_capability_ids(model_, pack_, proc_)) {
            auto other = std::find_if(pack_.procedures.begin(), pack_.procedures.end(),
                                      [&](const Procedure &p) { return p.key == id; });
            if (other == pack_.procedures.end() || id == proc_.key ||
                unicode::lower(other->name).find(family) == std::string::npos)
                continue;
            doubt(fmt::format("the question does not say '{}', which tells this capability from {}", own, other->name));
            break;
        }
    }
    if (!asked || order)
        return;
    out_.target = kind->symbol;
    target_by_qualifier_ = true;
}

} // namespace quvo::reader
