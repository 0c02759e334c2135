// Scalar values placed by the words around them: context words against the inputs' words, jointly
// when several values compete.
#include "ask/ask_placing_parts.hpp"

namespace quvo::reader {

// The words that name what is asked ("What minimum analog Butterworth order meets a 1 dB ...") describe
// the result, not a value stated after them.
std::size_t Reader::words_after_asked(std::size_t k) const {
    if (asked_head_end_ == 0 || asked_head_end_ > k)
        return SIZE_MAX;
    std::size_t words = 0, content = 0;
    for (std::size_t i = asked_head_end_; i < k; ++i) {
        if (tok_[i].kind != TokenKind::Word)
            continue;
        ++words;
        content += !is_stop_word(normalize_word(without_apostrophes(tok_[i].lower)));
    }
    // "which frequency bin 5": the head's last word names a value right after it; a statement
    // ("the depth is 50 %") names its value by its head.
    if (asks_)
        return std::max<std::size_t>(words, 1);
    return content == 0 ? words + 1 : words;
}

// The words that name an input's value: its own, and the words engineers say of it ("a 50 ohm line" is
// the line's characteristic impedance, "terminated in 100 ohm" the load).
WordSet Reader::value_words(const InputSpec &in) {
    static constexpr std::pair<std::string_view, std::array<std::string_view, 5>> kSaid[] = {
        {"load", {"terminated", "termination", "terminating", "terminate", ""}},
        // "a line ending in 100 ohm", "shorted into a 75 ohm dipole": what a line ends in is its load.
        {"load", {"ending", "ends", "", "", ""}},
        // "feeds a 73 ohm dipole": what a line feeds is its load.
        {"load", {"dipole", "", "", "", ""}},
        // "a 12.5 ohm patch", "the patch presents 25 ohm", "the feedpoint is 300 ohm": what a line ends in.
        {"load", {"patch", "feedpoint", "presents", "", ""}},
        {"characteristic", {"line", "cable", "coax", "feedline", "system"}},
        // "the feeder is 50 ohm": the line's.
        {"characteristic", {"feeder", "", "", "", ""}},
        // "a 50 ohm lossless line": the line's own adjective.
        {"characteristic", {"lossless", "", "", "", ""}},
        {"match", {"feeder", "", "", "", ""}},
        {"minimum", {"min", "least", "lowest", "smallest", "narrowest"}},
        {"maximum", {"max", "most", "highest", "largest", "widest"}},
        {"stopband", {"stop", "rejection", "reject", "attenuation", ""}},
        {"passband", {"pass", "ripple", "flat", "keep", "within"}},
        {"maximum", {"more", "", "", "", ""}},
        {"sinusoid", {"tone", "sine", "sinewave", "cosine", ""}},
        // "a 9.5 kHz whistle", "a 440 Hz note", "a 60 Hz hum": a sound of one pitch is a sinusoid.
        {"sinusoid", {"whistle", "note", "hum", "beep", "buzz"}},
        // "a 50 kHz interferer leaks through", "a 1.3 MHz spur": an unwanted tone is sampled too.
        {"sinusoid", {"interferer", "spur", "", "", ""}},
        {"length", {"sample", "point", "coefficient", "coefficients", "size"}},
        // "the first 4 impulse response values", "6 output terms": a count of samples.
        {"sample", {"value", "output", "term", "first", ""}},
        // "the FFT size is 8192": the points of the DFT.
        {"dft", {"fft", "size", "", "", ""}},
        // "match it to our 50 ohm coax": the impedance to match to is the line's.
        {"match", {"line", "cable", "coax", "feedline", "system"}},
        {"modulating", {"tone", "message", "audio", "", ""}},
        {"envelope", {"peak", "crest", "trough", "", ""}},
        {"vswr", {"swr", "", "", "", ""}},
        {"cutoff", {"corner", "roll", "rolloff", "roll-off", ""}},
        // "reject 120 Hz hum", "suppress the 50 Hz": the frequency a notch removes.
        {"remove", {"reject", "suppress", "eliminate", "hum", ""}},
        // "a 1 kHz whistle on the line", "a 400 Hz buzz": an unwanted tone is what a notch removes.
        {"remove", {"whistle", "buzz", "whine", "squeal", "tone"}},
        // "2048 samples" is a count of points; "eff 60%", "freq 1 kHz": short forms engineers write.
        {"point", {"sample", "", "", "", ""}},
        {"efficiency", {"eff", "effy", "", "", ""}},
        {"deviation", {"dev", "", "", "", ""}},
        // "mod depth 70%", "modulated to a depth of 0.5": the depth of an AM signal is its modulation index.
        {"modulation", {"depth", "mod", "", "", ""}},
        {"frequency", {"freq", "", "", "", ""}},
        {"attenuation", {"atten", "att", "", "", ""}},
        {"diameter", {"dia", "diam", "", "", ""}},
        // "a filter running at 1 kHz" samples at 1 kHz.
        {"sampling", {"running", "clocked", "run", "clock", "runs"}},
        {"sampling", {"sample", "samples", "sampled", "", ""}},
        // "captured at 44.1 kHz", "an ADC at 1 kHz", "codec output at 48 kHz": the rate of the converter.
        {"sampling", {"captured", "digitized", "digitised", "adc", "codec"}},
        // "logging vibration at 500 Hz", "we digitize at 1 MHz", "recording at 48 kHz": the rate samples are
        // taken at ("the logged 50 Hz tone" is what was logged, so no participle here).
        {"sampling", {"logging", "recording", "capturing", "acquiring", ""}},
        {"sampling", {"digitize", "digitise", "digitizing", "digitising", ""}},
        // "our 44.1 kHz field recorder", "a stream at 96 kHz", "the 48 kHz audio path": the rate a recorder
        // or a digital stream carries samples at.
        {"sampling", {"recorder", "stream", "path", "", ""}},
        // "transmits at 3 GHz": the transmitted (carrier) frequency.
        {"transmitted", {"transmits", "transmit", "transmitting", "carrier", ""}},
        // "a 10 W transmitter": what is transmitted.
        {"transmit", {"transmitter", "", "", "", ""}},
        // "towers 12 km apart", "hop length 18 km": the distance of a link.
        {"distance", {"apart", "hop", "span", "", ""}},
        // "repeats every 25 ns": the period.
        {"period", {"repeats", "every", "", "", ""}},
        // "a 400 Hz notch", "centred at 1 kHz": the frequency a notch removes.
        {"remove", {"notch", "centred", "centered", "centre", "center"}},
        // "a receiver that needs 1e-13 W", "a sensitivity of 5e-14 W" give the minimum detectable power.
        {"detectable", {"sensitivity", "detect", "detects", "receiver", ""}},
        // "if it needs 1e-13 W", "the receiver requires 2e-14 W": what it must get to detect.
        {"detectable", {"needs", "need", "requires", "require", "needed"}},
        // "a 2-pole Butterworth" is of order 2; "a pulse 5 V tall", "of height 1" give its amplitude.
        {"order", {"pole", "", "", "", ""}},
        {"amplitude", {"tall", "height", "", "", ""}},
        // "a discharge that starts at 12", "begins at 6 V": where a decay starts is its initial value.
        {"initial", {"starts", "starting", "begins", "beginning", "start"}},
        // "the envelope dipping to 1.5 V"; "the shield's inside diameter" is the outer conductor's.
        {"minimum", {"dip", "dipping", "dips", "", ""}},
        // "0.3 lambda long", "0.1 λ": a length in wavelengths.
        {"wavelength", {"lambda", "wavelengths", "", "", ""}},
        // "9 coefficients" of a filter are its taps.
        {"tap", {"coefficient", "coefficients", "", "", ""}},
        // "the envelope rises to 3 V and falls to 1 V".
        {"maximum", {"rise", "rises", "rising", "climb", "climbs"}},
        {"minimum", {"fall", "falls", "falling", "sink", "sinks"}},
        {"minimum", {"bottom", "bottoms", "", "", ""}},
        {"minimum", {"drops", "drop", "dropping", "", ""}},
        // "passing up to 1 kHz": the verb of the passband.
        {"passband", {"passing", "passes", "passed", "", ""}},
        {"outer", {"shield", "braid", "screen", "bore", "tube"}},
        // "PTFE 2.1": a dielectric by its material.
        {"permittivity", {"ptfe", "teflon", "polyethylene", "polystyrene", ""}},
    };
    WordSet out = input_words(in);
    for (const auto &[word, said] : kSaid)
        if (out.contains(std::string(word)))
            for (std::string_view w : said)
                if (!w.empty())
                    out.emplace(w);
    // "a 0.9 mm center conductor" is the inner conductor's diameter; the dielectric fills the outer
    // conductor up to its inner diameter.
    if (unicode::lower(in.meaning).find("of the inner conductor") != std::string::npos)
        for (const char *w : {"center", "centre", "rod", "pin"})
            out.emplace(w);
    if (unicode::lower(in.meaning).find("inner diameter of the outer conductor") != std::string::npos)
        out.emplace("dielectric");
    // "the hum measures 0.3 mW", "a -100 dBm noise floor", "the music is at 1.5 W", "the wanted carrier":
    // other trades name the noise and the signal whose powers they compare by what they hear or see.
    if (unicode::lower(in.meaning) == "noise power")
        for (const char *w : {"hum", "hiss", "floor", "background"})
            out.emplace(w);
    if (unicode::lower(in.meaning) == "signal power")
        for (const char *w : {"music", "speech", "voice", "wanted", "carrier"})
            out.emplace(w);
    // "a 4-tap boxcar", "a 64-tap window": the length of a window counted in taps.
    if (in.type == "integer" && out.contains("length"))
        out.emplace("tap");
    // An envelope's peaks are its maximum, its troughs its minimum.
    if (out.contains("envelope"))
        std::erase_if(out, [&](const std::string &w) {
            return (w == "peak" || w == "crest") ? !out.contains("maximum") : w == "trough" && !out.contains("minimum");
        });
    // The adjective and the verb of a noun name its value too: "60% efficient", "deviates 5 kHz",
    // "modulated 80%".
    std::vector<std::string> forms;
    auto vowel = [](char ch) { return std::string_view("aeiou").find(ch) != std::string_view::npos; };
    for (const std::string &w : out) {
        // "transmitting 50 dBW", "loaded with 50 ohm": a verb's participles.
        if (w.size() >= 4 && std::all_of(w.begin(), w.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; }) &&
            !w.ends_with("ing") && !w.ends_with("ed") && !vowel(w.back()) && w.back() != 's' && w.back() != 'y') {
            bool doubled = vowel(w[w.size() - 2]) && !vowel(w[w.size() - 3]) && w.back() != 'w' && w.back() != 'x';
            for (const char *end : {"ing", "ed"})
                forms.push_back(doubled ? w + w.back() + end : w + end);
        }
        if (w.size() >= 8 && w.ends_with("ency"))
            forms.push_back(w.substr(0, w.size() - 4) + "ent");
        if (w.size() >= 8 && w.ends_with("ation"))
            for (const char *end : {"ate", "ated", "ating"})
                forms.push_back(w.substr(0, w.size() - 5) + end);
    }
    for (std::string &f : forms)
        out.insert(std::move(f));
    return out;
}

// The words right before a value that are its own: at most three, none of another value's half, none
// of what a question asks ("What is the spectrum magnitude of a 10 us pulse": "of a").
std::vector<ContextWord> Reader::own_words_before(std::size_t k) const {
    if (k >= 2 && used_[k - 2] && band_from_zero(k - 2))
        k -= 2;
    std::size_t limit = std::min<std::size_t>(3, nearer_words_before(tok_, k));
    if (asks_ && asked_head_end_ != 0 && asked_head_end_ <= k) {
        std::size_t words = 0;
        for (std::size_t i = asked_head_end_; i < k; ++i)
            words += tok_[i].kind == TokenKind::Word;
        limit = std::min(limit, std::max<std::size_t>(words, 1));
    }
    std::vector<ContextWord> out;
    std::size_t taken = 0;
    for (std::size_t i = k; i > 0 && taken < limit; --i) {
        const QuestionToken &t = tok_[i - 1];
        // "the power in one sideband when a 2 kW carrier is modulated": a clause opened by "when" or "if"
        // holds the value; the words before it are the main clause's.
        static constexpr std::string_view kClause[] = {"when", "if", "while", "whenever", "once"};
        if (ends_context(t) || one_of(kClause, t.lower))
            break;
        if (t.kind != TokenKind::Word)
            continue;
        ++taken;
        for (std::string_view piece : split_all(t.lower, '-')) {
            std::string p = normalize_word(without_apostrophes(piece));
            if (!is_stop_word(p))
                out.push_back({std::move(p), 1.0f});
        }
    }
    return out;
}

// "the rectified average of a sine is 9 V": the value is what "is" says of the words before the "of" phrase,
// which may name a result, not the input the value is placed on.
void Reader::stated_subject_words(std::size_t k, std::vector<ContextWord> &out) const {
    if (k < 4 || (tok_[k - 1].lower != "is" && tok_[k - 1].lower != "was" && tok_[k - 1].text != "="))
        return;
    // "the total power of an AM signal is": the "of" phrase takes an article and two words
    std::size_t of = 0;
    for (std::size_t i = k - 1, n = 0; i > 0 && n < 4; --i, ++n) {
        if (tok_[i - 1].kind != TokenKind::Word)
            return;
        if (tok_[i - 1].lower == "of") {
            of = i - 1;
            break;
        }
    }
    for (std::size_t i = of, taken = 0; i > 0 && taken < 3; --i) {
        const QuestionToken &t = tok_[i - 1];
        if (t.kind != TokenKind::Word || ends_context(t))
            break;
        std::string p = normalize_word(without_apostrophes(t.lower));
        if (is_stop_word(p))
            break;
        ++taken;
        for (std::string_view piece : split_all(t.lower, '-')) {
            std::string w = normalize_word(without_apostrophes(piece));
            if (!is_stop_word(w))
                out.push_back({std::move(w), 1.0f});
        }
    }
}

// "sampled at 10 kHz" is the sampling rate's, though "the sampled sinusoid" describes the frequency
// too: a verb's participle belongs to the input named by the verb's -ing form.
std::vector<WordSet> Reader::value_word_sets(const std::vector<const InputSpec *> &open) {
    std::vector<WordSet> words;
    for (const InputSpec *in : open)
        words.push_back(value_words(*in));
    // "a low-pass set to 2 kHz": where a filter is set is its cutoff. "amp 1": the short form of an amplitude
    // (of a ratio, "amp" is the amplifier).
    for (std::size_t c = 0; c < open.size(); ++c) {
        std::string m = unicode::lower(open[c]->meaning);
        if (m.find("cutoff") != std::string::npos)
            words[c].emplace("set");
        if (m.find("amplitude") != std::string::npos && m.find("ratio") == std::string::npos && open[c]->kind == "number")
            words[c].emplace("amp");
        // "a 112.5 ohm antenna on a 50 ohm system": the antenna a line feeds is its load. Only among the values
        // placed: an antenna's year or number is no load.
        if (m.starts_with("load resistance") || m.starts_with("load impedance"))
            for (const char *w : {"antenna", "antennas", "patch"})
                words[c].emplace(w);
    }
    std::vector<std::pair<std::size_t, std::string>> moved;
    for (std::size_t c = 0; c < open.size(); ++c) {
        for (const std::string &w : input_words(*open[c])) {
            bool shared = std::any_of(open.begin(), open.end(), [&](const InputSpec *o) {
                return o != open[c] && input_words(*o).contains(w);
            });
            if (w.size() < 6 || !w.ends_with("ing") || shared)
                continue;
            std::string base = w.substr(0, w.size() - 3);
            for (std::string form : {base + "ed", base + "e", base + "es"})
                moved.emplace_back(c, std::move(form));
        }
    }
    // Only the participle moves: "samples" is as much a count of points as the verb's form.
    for (const auto &[c, form] : moved) {
        for (std::size_t o = 0; o < words.size(); ++o)
            if (o != c && form.ends_with("ed"))
                words[o].erase(form);
        words[c].insert(form);
    }
    return words;
}

// "60 dB of rejection at 30 kHz", "at least 40 dB attenuation at 2 kHz": the frequency a level is
// given at is described by the level's words.
void Reader::add_edge_words(const ValuePosition &level, ValuePosition &v) const {
    static constexpr std::string_view kAt[] = {"at", "to", "from", "up", "until", "beyond", "above", "below", "over", "by"};
    if (!level.decibels || v.decibels || v.token == 0 || tok_[v.token - 1].kind != TokenKind::Word ||
        !one_of(kAt, tok_[v.token - 1].lower))
        return;
    for (std::size_t i = level.token + level.span + 2; i < v.token; ++i) {
        if (tok_[i].kind != TokenKind::Word)
            return;
        std::string w = normalize_word(without_apostrophes(tok_[i].lower));
        if (!is_stop_word(w))
            v.context.push_back({std::move(w), 0.8f});
    }
    for (ContextWord &c : own_words_before(level.token))
        v.context.push_back({std::move(c.word), 0.8f});
    // "its -3 dB point at 20 kHz", "3 dB down at 1 kHz": the half-power frequency is the cutoff.
    if (std::fabs(tok_[level.token].value) == 3.0 && level.token + 1 < tok_.size() && tok_[level.token + 1].lower == "db")
        v.context.push_back({"cutoff", 0.8f});
    if (db_down(level.token)) {
        bool pass = std::any_of(level.context.begin(), level.context.end(),
                                [](const ContextWord &c) { return c.word == "passband" && c.weight == 1.5f; });
        v.context.push_back({pass ? "passband" : "stopband", 0.8f});
    }
}

// "passband 0-4 kHz", "0 to 20 kHz", "pass 0-1k": a band from zero is named by its upper edge; the zero is
// no value. A bare "k" or "M" after the edge is a frequency's, as the other band edges read it.
bool Reader::band_from_zero(std::size_t k) const {
    if (k + 2 >= tok_.size() || tok_[k].kind != TokenKind::Number || tok_[k].value != 0.0 ||
        tok_[k + 2].kind != TokenKind::Number || tok_[k + 2].value <= 0.0)
        return false;
    bool dash = tok_[k + 1].text == "-" && !tok_[k + 1].spaced && !tok_[k + 2].spaced;
    if (!dash && tok_[k + 1].lower != "to")
        return false;
    std::optional<UnitReading> unit = read_unit_after(tok_, k + 2);
    static const std::optional<Dimension> hertz = unit_dimension("Hz");
    // "pass 0-1k": an edge written with a bare prefix, after a word of a pass or stop band.
    if (unit && unit->prefix_only)
        return (unit->unit == "k" || unit->unit == "M") && k > 0 && !read_unit_after(tok_, k) &&
               (tok_[k - 1].lower == "pass" || tok_[k - 1].lower == "passband" || tok_[k - 1].lower == "stop" ||
                tok_[k - 1].lower == "stopband");
    return unit && hertz && same_dimension(unit->parsed.dim, *hertz) && !read_unit_after(tok_, k);
}

// Values that block each other one by one ("no more than 3 dB attenuation ... at least 40 dB"): the
// pairing of the values left with the inputs left whose scores sum highest, when it beats every other
// pairing by half again and gives each value a word of its input. Whether it placed one value alone.
bool Reader::assign_jointly(const std::vector<std::vector<float>> &scores, Assignment &a) {
    std::vector<std::size_t> rows, cols;
    for (std::size_t r : a.rows_left)
        if (std::any_of(a.columns_left.begin(), a.columns_left.end(), [&](std::size_t c) { return scores[r][c] > 0.0f; }))
            rows.push_back(r);
    for (std::size_t c : a.columns_left)
        if (std::any_of(rows.begin(), rows.end(), [&](std::size_t r) { return scores[r][c] > 0.0f; }))
            cols.push_back(c);
    if (rows.empty() || rows.size() > 5 || cols.size() < rows.size() || cols.size() > 6)
        return false;
    // One value left, kept out only by values placed elsewhere: it takes its input when each of them names
    // its own input clearly better than the one left, and clearly better than this value names it ("1 dB
    // ripple, 50 dB attenuation": the ripple is an attenuation too, but 1 dB is the ripple's).
    auto clear_of_placed = [&](std::size_t r, std::size_t c) {
        return std::all_of(a.pairs.begin(), a.pairs.end(), [&](std::pair<std::size_t, std::size_t> p) {
            float own = scores[p.first][p.second];
            return 1.5f * scores[r][p.second] <= own && 1.5f * scores[p.first][c] <= own;
        });
    };
    // Every way of giving each row its own column.
    float best = -1.0f, second = -1.0f;
    std::vector<std::size_t> best_cols, pick(rows.size());
    std::vector<bool> taken(cols.size(), false);
    auto walk = [&](auto &&self, std::size_t i, float sum) -> void {
        if (i == rows.size()) {
            if (sum > best) {
                second = best;
                best = sum;
                best_cols = pick;
            } else if (sum > second) {
                second = sum;
            }
            return;
        }
        for (std::size_t j = 0; j < cols.size(); ++j) {
            if (taken[j])
                continue;
            taken[j] = true;
            pick[i] = j;
            self(self, i + 1, sum + scores[rows[i]][cols[j]]);
            taken[j] = false;
        }
    };
    walk(walk, 0, 0.0f);
    // "the trough of the envelope is 0.4 V, the crest 2 V": a word every input shares ("envelope")
    // tells none of them apart. Each value takes one input whichever the pairing, so what each value
    // says of all of them alike drops out; the words that differ must still favour the pairing by half
    // again, by at least a word, and give no value an input it names less well than another.
    float shared = 0.0f;
    // A value alone among inputs of its kind ("the envelope dips to 1 V") drops them out the same way.
    if (rows.size() >= 2 || cols.size() >= 2)
        for (std::size_t r : rows) {
            float least = scores[r][cols.front()];
            for (std::size_t c : cols)
                least = std::min(least, scores[r][c]);
            shared += std::max(least, 0.0f);
        }
    auto own_best = [&] {
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (std::size_t c : cols)
                if (scores[rows[i]][c] > scores[rows[i]][cols[best_cols[i]]])
                    return false;
        return true;
    };
    bool clear = best >= 1.5f * second ||
                 (shared > 0.0f && second > 0.0f && best - shared >= 1.5f * (second - shared) && best - second >= 1.0f &&
                  own_best());
    if (best <= 0.0f || !clear)
        return false;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (scores[rows[i]][cols[best_cols[i]]] <= 0.0f)
            return false;
    if (rows.size() == 1 && !clear_of_placed(rows[0], cols[best_cols[0]]))
        return false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        a.pairs.emplace_back(rows[i], cols[best_cols[i]]);
        std::erase(a.rows_left, rows[i]);
        std::erase(a.columns_left, cols[best_cols[i]]);
    }
    return rows.size() == 1;
}

// Neighbouring content words around a value, in the question's order: the stretch before it that is
// its own and three words after it.
std::vector<std::string> Reader::context_pairs(const ValuePosition &v) const {
    std::size_t limit = std::min(nearer_words_before(tok_, v.token), words_after_asked(v.token));
    // At most `count` words from `i` on, backwards or forwards, until the stretch ends.
    auto walk = [&](std::size_t i, bool back, std::size_t count) {
        std::vector<std::string> side;
        for (std::size_t taken = 0; taken < count && (back ? i > 0 : i < tok_.size());) {
            const QuestionToken &t = back ? tok_[--i] : tok_[i++];
            if (ends_context(t))
                break;
            if (t.kind != TokenKind::Word)
                continue;
            ++taken;
            if (std::string w = normalize_word(without_apostrophes(t.lower)); !is_stop_word(w))
                side.push_back(w == "inside" || w == "internal" ? "inner" : std::move(w));
        }
        return side;
    };
    std::vector<std::string> before = walk(v.token, true, std::min<std::size_t>(limit, 6));
    std::reverse(before.begin(), before.end());
    std::vector<std::string> after = walk(v.token + v.span + 1, false, 3);
    std::vector<std::string> pairs;
    for (const std::vector<std::string> *side : {&before, &after})
        for (std::size_t i = 0; i + 1 < side->size(); ++i)
            pairs.push_back((*side)[i] + " " + (*side)[i + 1]);
    return pairs;
}

std::vector<std::string> Reader::meaning_pairs(const InputSpec &in) {
    std::vector<std::string> words = word_set(in.meaning), pairs;
    for (std::size_t i = 0; i + 1 < words.size(); ++i)
        pairs.push_back(words[i] + " " + words[i + 1]);
    return pairs;
}

// Each pair said in both counts its two words' weights once more.
float Reader::shared_pairs_weight(const std::vector<std::string> &a, const std::vector<std::string> &b) const {
    float sum = 0.0f;
    for (const std::string &p : a) {
        if (!one_of(b, p))
            continue;
        std::size_t space = p.find(' ');
        for (const std::string &w : {p.substr(0, space), p.substr(space + 1)}) {
            auto it = model_.word_weights.find(w);
            sum += it == model_.word_weights.end() || std::isnan(it->second) ? 1.0f : std::max(0.5f, it->second);
        }
    }
    return sum;
}

// A word that is one of the capability's input symbols, with a number right after it.
bool Reader::labels_next_value(std::size_t i) const {
    if (i + 1 >= tok_.size() || tok_[i].kind != TokenKind::Word || tok_[i + 1].kind != TokenKind::Number)
        return false;
    return std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
        return unicode::lower(in.symbol) == tok_[i].lower;
    });
}

// "the second one", "the latter", "the first load": which of two values stated before `from` the words from
// there count back to, from 0.
std::optional<std::size_t> Reader::counted_back(std::size_t from) const {
    static constexpr std::string_view kOrder[] = {"first", "second", "former", "latter"};
    std::optional<std::size_t> found;
    for (std::size_t i = from; i + 1 < tok_.size(); ++i) {
        auto at = std::find(std::begin(kOrder), std::end(kOrder), tok_[i].lower);
        if (at == std::end(kOrder) || i == 0 || tok_[i - 1].lower != "the")
            continue;
        std::size_t n = static_cast<std::size_t>(at - std::begin(kOrder)) % 2;
        // "the second one", "the former", or "the first load" of a noun said before.
        std::string noun = tok_[i + 1].kind == TokenKind::Word ? normalize_word(tok_[i + 1].lower) : std::string();
        bool said = at - std::begin(kOrder) >= 2 || noun == "one";
        for (std::size_t j = 0; j < from && !said && !noun.empty(); ++j)
            said = tok_[j].kind == TokenKind::Word && normalize_word(tok_[j].lower) == noun;
        if (!said || (found && *found != n))
            return std::nullopt;
        found = n;
    }
    return found;
}

// A value in hertz the words call a Nyquist frequency or rate ("Nyquist is 4 kHz"), with whether it is a
// rate and whether another value in hertz, not set aside, is twice it (the sampling rate said before it).
bool Reader::nyquist_said(const std::vector<ValuePosition> &values, const std::vector<std::uint8_t> &aside,
                          std::size_t r, bool &rate, bool &pair) const {
    static const std::optional<Dimension> hertz = unit_dimension("Hz");
    auto in_hertz = [&](const ValuePosition &v) -> std::optional<double> {
        if (!hertz || !v.unit || v.unit->prefix_only || !same_dimension(v.unit->parsed.dim, *hertz))
            return std::nullopt;
        return v.value * v.unit->parsed.scale;
    };
    std::optional<double> f = in_hertz(values[r]);
    std::size_t k = values[r].token;
    bool named = false;
    rate = pair = false;
    for (std::size_t i = k, n = 0; f && i > 0 && n < 3; --i, ++n) {
        if (normalize_word(tok_[i - 1].lower) == "nyquist") {
            named = true;
            rate = i < tok_.size() && (tok_[i].lower == "rate" || tok_[i].lower == "rates");
        }
    }
    if (!named)
        return false;
    for (std::size_t o = 0; o < values.size() && !pair; ++o)
        if (std::optional<double> g = o != r && !aside[o] ? in_hertz(values[o]) : std::nullopt)
            pair = std::fabs(*g - 2.0 * *f) <= 1e-9 * *f;
    return true;
}

// Values of one kind that outnumber the open inputs they fit ("the requirement calls for 9 dB Eb/N0 but we
// measured only 7 dB. What's the BER at the measured value?", "a 14-bit and a 16-bit ADC. For the 14-bit
// part, ...", "a corner near 796 Hz. What's the magnitude at 3 kHz?"): the sentence that asks says which are
// the inputs, by a value written again, a word said beside only that value, or a value it brings by "at" or
// "for". The others are what the question tells around them. The values set aside.
std::vector<std::uint8_t> Reader::values_asked_about(std::vector<ValuePosition> &values,
                                                     const std::vector<const InputSpec *> &open,
                                                     const std::vector<WordSet> &words) const {
    std::vector<std::uint8_t> aside(values.size(), 0);
    // "The ADC runs at 8 kHz so Nyquist is 4 kHz": the rate said again is no value of its own to choose among.
    bool nyquist_input = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
        return unicode::lower(in.meaning).find("nyquist") != std::string::npos;
    });
    for (std::size_t r = 0; r < values.size() && !nyquist_input; ++r) {
        bool rate = false, pair = false;
        if (nyquist_said(values, aside, r, rate, pair) && pair)
            aside[r] = 1;
    }
    auto sentence_end = [](const QuestionToken &t) {
        return t.kind == TokenKind::Symbol && t.text.size() == 1 && std::string_view(".?!;").find(t.text) != std::string_view::npos;
    };
    std::size_t clause = asked_clause(ask_tok_).first, from = clause;
    while (from > 0 && !sentence_end(tok_[from - 1]))
        --from;
    if (from == 0)
        from = clause;
    // "... near 796 Hz. Spectrum magnitude at 3 kHz?": with no asking word, the last sentence asks.
    if (from == 0 && !tok_.empty())
        for (std::size_t i = tok_.size() - 1; i > 0; --i)
            if (sentence_end(tok_[i - 1])) {
                from = i;
                break;
            }
    if (from == 0 || values.size() < 2)
        return aside;
    // The asking sentence's words that describe a value: "at the measured value", "the power amp's figure";
    // not the things it names ("into the coupler", "the supply now").
    static constexpr std::string_view kValueNouns[] = {"value", "figure", "reading", "number", "level", "setting",
                                                       "measurement", "one", "case", "condition"};
    auto value_noun = [&](std::size_t i) {
        return i < tok_.size() && one_of(kValueNouns, normalize_word(tok_[i].lower));
    };
    // Any other word of it ("for the video link", "does the amplifier alone give") picks a value only when
    // no other value's own words name an input it could be.
    WordSet asking, loose;
    // "B's gain": the one who has it, "B".
    auto possessed = [](std::string_view piece) {
        for (std::string_view end : {"'s", "’s"})
            if (piece.size() > end.size() && piece.ends_with(end))
                return piece.substr(0, piece.size() - end.size());
        return piece;
    };
    for (std::size_t i = from; i < tok_.size(); ++i)
        if (tok_[i].kind == TokenKind::Word) {
            bool describes = value_noun(i + 1) || (value_noun(i + 2) && tok_[i + 1].kind == TokenKind::Word);
            for (std::string_view piece : split_all(tok_[i].lower, '-'))
                if (std::string w = normalize_word(without_apostrophes(possessed(piece))); !w.empty() && !is_stop_word(w))
                    (describes ? asking : loose).insert(std::move(w));
        }
    // A kind: a unit's dimension, a level in dB, or a plain number joined to one noun ("14-bit").
    auto suffix = [&](const ValuePosition &v) -> std::string {
        std::size_t j = v.token + 1;
        if (v.unit || v.percent || v.decibels || v.span != 0 || j + 1 >= tok_.size() || tok_[j].spaced)
            return {};
        if (tok_[j].text == "-")
            ++j;
        if (tok_[j].kind != TokenKind::Word || tok_[j].spaced || (j == v.token + 1 && !tok_[j].lower.starts_with("-")))
            return {};
        return normalize_word(tok_[j].lower.starts_with("-") ? tok_[j].lower.substr(1) : tok_[j].lower);
    };
    // "48 kS/s" is a sampling rate, of another kind than a frequency in hertz.
    auto same_kind = [&](const ValuePosition &x, const ValuePosition &y) {
        if (x.unit && y.unit)
            return !x.unit->prefix_only && !y.unit->prefix_only && same_dimension(x.unit->parsed.dim, y.unit->parsed.dim) &&
                   per_sample(tok_, x) == per_sample(tok_, y);
        if (x.decibels || y.decibels)
            return x.decibels && y.decibels && tok_[x.token + 1].lower == tok_[y.token + 1].lower;
        if (x.unit || y.unit || x.percent != y.percent)
            return false;
        // Bare numbers ("up to 0.2, but we measured 0.15") are of one kind too.
        auto bare = [&](const ValuePosition &v) { return v.span == 0 && !v.percent && !v.quotient && suffix(v).empty(); };
        // "16-bit words but only 12 bits are real": the noun written apart is the same kind.
        auto noun_apart = [&](const ValuePosition &v) -> std::string {
            std::size_t j = v.token + 1;
            if (v.span != 0 || v.quotient || j >= tok_.size() || tok_[j].kind != TokenKind::Word || !tok_[j].spaced)
                return {};
            return normalize_word(tok_[j].lower);
        };
        if (suffix(x).empty() != suffix(y).empty()) {
            const ValuePosition &joined = suffix(x).empty() ? y : x, &apart = suffix(x).empty() ? x : y;
            return !noun_apart(apart).empty() && noun_apart(apart) == suffix(joined);
        }
        return suffix(x) == suffix(y) && (!suffix(x).empty() || (bare(x) && bare(y)));
    };
    auto is_bare = [&](const ValuePosition &v) { return !v.unit && !v.decibels && !v.percent && suffix(v).empty(); };
    // "the peak sits in bin 50. What frequency does bin 50 correspond to?", "claims 24-bit. ... a 24 bit
    // converter": a plain number the asking sentence writes again beside the same noun is said again.
    auto noun_of = [&](const ValuePosition &v) -> std::string {
        if (v.unit || v.decibels || v.percent || v.quotient)
            return {};
        if (std::string s = suffix(v); !s.empty())
            return s;
        auto word = [&](std::size_t i) -> std::string {
            if (i >= tok_.size() || tok_[i].kind != TokenKind::Word)
                return {};
            std::string w = normalize_word(tok_[i].lower);
            return is_stop_word(w) || is_generic_word(w) ? std::string() : w;
        };
        std::string before = v.token > 0 ? word(v.token - 1) : std::string();
        return before.empty() ? word(v.token + v.span + 1) : before;
    };
    // (Beside another value of that noun, "a 14-bit and a 16-bit ADC. For the 14-bit part", the repeat
    // picks which one is asked about.)
    for (std::size_t l = 0; l < values.size(); ++l) {
        std::string noun = values[l].token >= from ? noun_of(values[l]) : std::string();
        if (noun.empty())
            continue;
        bool repeated = false, other = false;
        for (std::size_t r = 0; r < values.size(); ++r)
            if (r != l && noun_of(values[r]) == noun) {
                bool same = values[r].value == values[l].value;
                repeated = repeated || (same && values[r].token < from);
                other = other || !same;
            }
        if (repeated && !other)
            aside[l] = 1;
    }
    std::vector<std::uint8_t> grouped(values.size(), 0);
    for (std::size_t first = 0; first < values.size(); ++first) {
        if (grouped[first] || aside[first])
            continue;
        std::vector<std::size_t> stated, later;
        for (std::size_t r = first; r < values.size(); ++r)
            if (!grouped[r] && !aside[r] && same_kind(values[first], values[r])) {
                grouped[r] = 1;
                (values[r].token < from ? stated : later).push_back(r);
            }
        std::vector<std::size_t> fits;
        for (std::size_t c = 0; c < open.size(); ++c)
            if (compatible(values[first], *open[c]))
                fits.push_back(c);
        // A bare number the asking sentence writes may be a label ("stage 2's gain"), not the value again.
        if (stated.empty() || fits.empty() || (is_bare(values[first]) && !later.empty()))
            continue;
        std::vector<std::size_t> picked, repeats;
        std::size_t fresh = 0;
        bool unread = false;
        for (std::size_t l : later) {
            auto again = std::find_if(stated.begin(), stated.end(), [&](std::size_t s) { return values[s].value == values[l].value; });
            if (again != stated.end()) {
                picked.push_back(*again);
                repeats.push_back(l);
            } else if (std::size_t k = values[l].token; k > 0 && (tok_[k - 1].lower == "at" || tok_[k - 1].lower == "for")) {
                ++fresh;
            } else {
                unread = true;
            }
        }
        if (unread || stated.size() + later.size() - repeats.size() <= fits.size())
            continue;
        // "one has |Γ| = 0.2 and the other 0.45. What VSWR does the second one give?": two stated values
        // counted in order.
        if (later.empty() && stated.size() == 2)
            if (std::optional<std::size_t> nth = counted_back(from))
                picked.push_back(stated[*nth]);
        // "Stage 1 has a gain of 100 and stage 2 a gain of 20. Stage 2's gain in dB?": a noun numbered before one
        // value only, since the value before it, that the asking sentence names again with its number.
        auto is_value = [&](std::size_t i) {
            return std::any_of(values.begin(), values.end(), [&](const ValuePosition &v) { return v.token == i; });
        };
        auto numbered = [&](std::size_t i) {
            return i > 0 && tok_[i].kind == TokenKind::Number && tok_[i - 1].kind == TokenKind::Word &&
                   tok_[i].text.find_first_not_of("0123456789") == std::string::npos && !is_value(i) &&
                   !is_stop_word(normalize_word(tok_[i - 1].lower));
        };
        std::vector<std::size_t> labelled;
        for (std::size_t s : stated) {
            std::size_t k = values[s].token, stop = 0;
            for (std::size_t o : stated)
                if (values[o].token < k)
                    stop = std::max(stop, values[o].token + values[o].span + 1);
            std::optional<std::size_t> label;
            // "-3 dBm at port 1 and -9 dBm at port 2": the label right after the value, through "at" or "on".
            // (The number of such a label is read as a bare value of its own.)
            auto bare_label = [&](std::size_t i) {
                auto v = std::find_if(values.begin(), values.end(), [&](const ValuePosition &x) { return x.token == i; });
                return i > 0 && tok_[i].kind == TokenKind::Number && tok_[i - 1].kind == TokenKind::Word &&
                       tok_[i].text.find_first_not_of("0123456789") == std::string::npos &&
                       !is_stop_word(normalize_word(tok_[i - 1].lower)) &&
                       (v == values.end() || (!v->unit && !v->decibels && !v->percent && v->span == 0));
            };
            bool after = false;
            if (std::size_t j = k + values[s].span + 1 + (values[s].decibels ? 1 : 0);
                !label && j + 2 < tok_.size() && (tok_[j].lower == "at" || tok_[j].lower == "on") && bare_label(j + 2))
                label = j + 2, after = true;
            for (std::size_t i = k; i > stop + 1 && !label && !sentence_end(tok_[i - 1]); --i)
                if (numbered(i - 1))
                    label = i - 1;
            bool named = false;
            for (std::size_t i = from + 1; label && i < tok_.size() && !named; ++i)
                named = (after ? bare_label(i) : numbered(i)) && tok_[i].text == tok_[*label].text &&
                        normalize_word(tok_[i - 1].lower) == normalize_word(tok_[*label - 1].lower);
            if (named)
                labelled.push_back(s);
        }
        if (labelled.size() == 1 && !one_of(picked, labelled.front()))
            picked.push_back(labelled.front());
        // "0.5 before tuning and 0.1 after. VSWR after tuning?", "11 dB before the fade and 6.5 dB during it":
        // the one time word of the asking sentence, said right beside one stated value only.
        static constexpr std::string_view kTimes[] = {"before", "after", "during", "now"};
        auto time_word = [&](std::size_t i) {
            return i < tok_.size() && one_of(kTimes, tok_[i].lower);
        };
        std::string asked_time;
        for (std::size_t i = from; i < tok_.size(); ++i)
            if (time_word(i))
                asked_time = asked_time.empty() || asked_time == tok_[i].lower ? tok_[i].lower : "-";
        if (!asked_time.empty() && asked_time != "-") {
            std::vector<std::size_t> timed;
            for (std::size_t s : stated) {
                std::size_t k = values[s].token, after = k + values[s].span + 1;
                bool said = false;
                // Right after the value ("6.5 dB during it"), or in its own words before it ("now runs off a 50 Hz").
                for (std::size_t i = after; i < std::min(after + 2, tok_.size()) && tok_[i].kind == TokenKind::Word; ++i)
                    said = said || tok_[i].lower == asked_time;
                for (std::size_t i = k, words = 0; i > 0 && words < 4 && tok_[i - 1].kind == TokenKind::Word; --i, ++words)
                    said = said || tok_[i - 1].lower == asked_time;
                if (said)
                    timed.push_back(s);
            }
            if (timed.size() == 1 && !one_of(picked, timed.front()))
                picked.push_back(timed.front());
        }
        // "the requirement asks for 100; we measured 63. How many dB did we measure?", "what it actually sees": the
        // asking sentence asks about what was measured, and one stated value only is said to be measured.
        static constexpr std::string_view kMeasured[] = {"actually", "sees", "see", "show", "shows", "showed",
                                                         "reads", "read", "observed", "observe"};
        auto measured = [&](std::size_t i) {
            return tok_[i].lower.starts_with("measur") || one_of(kMeasured, tok_[i].lower);
        };
        bool asks_measured = false;
        for (std::size_t i = from; i < tok_.size(); ++i)
            asks_measured = asks_measured || measured(i);
        if (asks_measured) {
            std::vector<std::size_t> said;
            for (std::size_t s : stated)
                for (std::size_t i = values[s].token, words = 0; i > 0 && words < 4 && tok_[i - 1].kind == TokenKind::Word; --i, ++words)
                    if (measured(i - 1)) {
                        said.push_back(s);
                        break;
                    }
            if (said.size() == 1 && !one_of(picked, said.front()))
                picked.push_back(said.front());
        }
        // A word of the asking sentence said beside one stated value only, and of no input it could be. Its
        // other words count only when nothing else picks.
        auto names_fit = [&](const std::vector<ContextWord> &ws) {
            return std::any_of(ws.begin(), ws.end(), [&](const ContextWord &x) {
                return std::any_of(fits.begin(), fits.end(), [&](std::size_t c) { return words[c].contains(x.word); });
            });
        };
        // The one word right after a value is its own too when the asking sentence's other words pick ("leave
        // 5 MHz usable", "a 2.4 GHz LO").
        // "the output reflection coefficient is 0.35": the whole subject of a value stated by "is" is its own.
        auto before_words = [&](std::size_t s) {
            std::size_t k = values[s].token;
            std::vector<ContextWord> own = own_words_before(k);
            if (k < 2 || !(tok_[k - 1].lower == "is" || tok_[k - 1].lower == "was" || tok_[k - 1].lower == "are"))
                return own;
            // "after the splitter it is 19 dB": what the pronoun stands for was said elsewhere.
            if (tok_[k - 2].lower == "it")
                return std::vector<ContextWord>();
            for (std::size_t i = k - 1, taken = 0; i > 0 && taken < 4; --i) {
                const QuestionToken &t = tok_[i - 1];
                if (ends_context(t) || t.kind != TokenKind::Word || t.lower == "this" || t.lower == "that")
                    break;
                ++taken;
                for (std::string_view piece : split_all(t.lower, '-'))
                    if (std::string w = normalize_word(without_apostrophes(piece)); !w.empty() && !is_stop_word(w) &&
                        std::none_of(own.begin(), own.end(), [&](const ContextWord &c) { return c.word == w; }))
                        own.push_back({std::move(w), 1.0f});
            }
            return own;
        };
        // "18 dB of gain and a 1.5 dB noise figure": the noun after "of" is a level's own where every level has
        // a word of its own after it (not "20 dB of gain and B has 32 dB", which leaves the noun shared).
        auto word_after = [&](std::size_t s) {
            std::size_t a = values[s].token + values[s].span + 1 + (values[s].decibels ? 1 : 0);
            return a < tok_.size() && tok_[a].kind == TokenKind::Word && tok_[a].lower != "and" && tok_[a].lower != "but";
        };
        const bool each_said = std::all_of(stated.begin(), stated.end(), word_after);
        auto own_words = [&](std::size_t s, bool guarded) {
            std::vector<ContextWord> own = before_words(s);
            // past the "dB" of a level: "20 dB gain and a 3 dB noise figure"
            std::size_t after = values[s].token + values[s].span + 1 + (values[s].decibels ? 1 : 0);
            if (each_said && values[s].decibels && after + 1 < tok_.size() && tok_[after].lower == "of" &&
                tok_[after + 1].kind == TokenKind::Word)
                ++after;
            if (guarded && after < tok_.size() && tok_[after].kind == TokenKind::Word)
                for (std::string_view piece : split_all(tok_[after].lower, '-'))
                    if (std::string w = normalize_word(without_apostrophes(piece)); !w.empty() && !is_stop_word(w))
                        own.push_back({std::move(w), 1.0f});
            // "18 dB at the cell edge": a place said right after the value, through its preposition.
            std::size_t place = after;
            if (guarded && place + 2 < tok_.size() && (tok_[place].lower == "at" || tok_[place].lower == "on"))
                for (std::size_t i = place + 1, nouns = 0; i < std::min(place + 5, tok_.size()) && nouns < 2; ++i) {
                    if (tok_[i].kind != TokenKind::Word)
                        break;
                    std::string w = normalize_word(tok_[i].lower);
                    if (is_stop_word(w))
                        continue;
                    own.push_back({std::move(w), 1.0f});
                    ++nouns;
                }
            return own;
        };
        auto pick_by = [&](const WordSet &by, bool guarded) {
            for (std::size_t s : stated) {
                // The words before the value are its own; those after it may open the next clause ("60 Hz mains
                // but now ...").
                std::vector<ContextWord> own = own_words(s, guarded);
                // A value with no words of its own before it ("... and 6.5 dB at the edge") shares the label said
                // before it, so the words after it may pick it.
                // Only when the others' own words name every input it could be: "the sample rate is 2 kHz and the
                // interference sits at 400 Hz" leaves the notch frequency to the interference.
                std::vector<std::uint8_t> others_name(fits.size(), 0);
                for (std::size_t o : stated)
                    for (const ContextWord &x : o == s ? std::vector<ContextWord>() : own_words_before(values[o].token))
                        for (std::size_t f = 0; f < fits.size(); ++f)
                            others_name[f] = others_name[f] || words[fits[f]].contains(x.word);
                if (guarded && !before_words(s).empty() && !names_fit(own_words_before(values[s].token)) &&
                    std::all_of(others_name.begin(), others_name.end(), [](std::uint8_t n) { return n != 0; }))
                    continue;
                bool said = std::any_of(own.begin(), own.end(), [&](const ContextWord &w) {
                    // "the receiver filter ... the filtered band": the noun, or what it made of something.
                    // "the wanted signal arrives ... how much is arriving": the word's "-ing" form too (not
                    // "rated ... its rating", a value said of a rating).
                    std::string stem = w.word.ends_with("e") ? w.word.substr(0, w.word.size() - 1) : w.word;
                    bool asked = by.contains(w.word) || (guarded && by.contains(w.word + "ed")) ||
                                 (guarded && !w.word.ends_with("ed") && w.word.size() > 3 && by.contains(stem + "ing"));
                    if (!asked || is_generic_word(w.word) || own_.contains(w.word) || name_words_.contains(w.word) ||
                        std::any_of(fits.begin(), fits.end(), [&](std::size_t c) { return words[c].contains(w.word); }))
                        return false;
                    return std::none_of(stated.begin(), stated.end(), [&](std::size_t o) {
                        std::vector<ContextWord> theirs = o == s ? std::vector<ContextWord>() : own_words(o, guarded);
                        return std::any_of(theirs.begin(), theirs.end(), [&](const ContextWord &x) { return x.word == w.word; });
                    });
                });
                if (said && !one_of(picked, s))
                    picked.push_back(s);
            }
        };
        pick_by(asking, false);
        bool loosely = picked.empty();
        if (loosely)
            pick_by(loose, true);
        // "A 3 kHz tone and a 5 kHz tone are sampled at 8 kHz. Alias of the 5 kHz tone?": a stated value its own
        // words give to an input that no picked value's words name is kept; the others name only what the picked
        // values name.
        if (!picked.empty() && picked.size() + fresh < fits.size()) {
            auto named = [&](std::size_t r) {
                std::vector<std::size_t> out;
                for (std::size_t c : fits)
                    if (context_score(values[r].context, words[c], model_.word_weights) > 0.0f)
                        out.push_back(c);
                return out;
            };
            // What a picked value is: its words where the asking sentence writes it again, else its own.
            // A picked value its words give no input is another reading of the value stated just before it in
            // its sentence ("a load that is nominally 100 ohms but measures 92 ohms").
            std::vector<std::size_t> by_picked;
            for (std::size_t i = 0; i < picked.size(); ++i) {
                std::vector<std::size_t> own = named(i < repeats.size() ? repeats[i] : picked[i]);
                if (own.empty() && i >= repeats.size()) {
                    std::size_t k = values[picked[i]].token;
                    auto before = std::find_if(stated.rbegin(), stated.rend(), [&](std::size_t s) {
                        return values[s].token < k && !one_of(picked, s);
                    });
                    bool same_sentence = before != stated.rend();
                    for (std::size_t t = same_sentence ? values[*before].token : k; t < k; ++t)
                        same_sentence = same_sentence && !sentence_end(tok_[t]);
                    if (same_sentence)
                        own = named(*before);
                }
                by_picked.insert(by_picked.end(), own.begin(), own.end());
            }
            std::vector<std::size_t> kept;
            bool clear = true;
            for (std::size_t s : stated) {
                if (one_of(picked, s))
                    continue;
                std::vector<std::size_t> own = named(s);
                bool other = std::any_of(own.begin(), own.end(), [&](std::size_t c) {
                    return !one_of(by_picked, c);
                });
                if (other && own.size() == 1)
                    kept.push_back(s);
                else if (other)
                    clear = false;
            }
            if (clear && picked.size() + kept.size() + fresh == fits.size())
                picked.insert(picked.end(), kept.begin(), kept.end());
        }
        if (picked.size() + fresh != fits.size())
            continue;
        // "the gain is 15 dB typical, 12 dB minimum. Convert the minimum gain": a word of the asking sentence
        // picks one value, the occasion it names the other; neither is trusted.
        bool contradicted = false;
        for (std::size_t p : picked)
            for (std::size_t s : stated)
                if (!one_of(picked, s)) {
                    std::size_t x = std::min(values[p].token, values[s].token), y = std::max(values[p].token, values[s].token);
                    contradicted = contradicted || picked_of_two(x, y, false) == values[s].token;
                }
        if (contradicted)
            continue;
        for (std::size_t s : stated)
            if (!one_of(picked, s))
                aside[s] = 1;
        for (std::size_t l : repeats)
            aside[l] = 1;
        // "a VSWR of 2.5 before tuning and 1.2 after": the one value picked (by time, measurement or a word
        // beside it), unnamed, is another reading of the one input the values set aside all name.
        if (loosely || picked.size() != 1 || fresh != 0 || fits.size() != 1 || !repeats.empty())
            continue;
        const WordSet &input = words[fits.front()];
        ValuePosition &chosen = values[picked.front()];
        if (context_score(chosen.context, input, model_.word_weights) > 0.0f)
            continue;
        std::vector<ContextWord> naming;
        bool all_name = true;
        for (std::size_t s : stated)
            if (s != picked.front()) {
                all_name = all_name && context_score(values[s].context, input, model_.word_weights) > 0.0f;
                for (const ContextWord &c : values[s].context)
                    if (input.contains(c.word))
                        naming.push_back(c);
            }
        if (all_name)
            chosen.context.insert(chosen.context.end(), naming.begin(), naming.end());
    }
    return aside;
}

// "swings between +5 V and -5 V", "from -15 V to +15 V": a wave that goes as far either way from zero has
// that peak amplitude. The negative one says the same swing again; the positive one is the peak. A swing
// that is not symmetric ("between 0 and 5 V") holds a DC part, and both stay as written.
void Reader::symmetric_swing(std::vector<ValuePosition> &values, const std::vector<const InputSpec *> &open,
                             std::vector<std::uint8_t> &aside) const {
    bool peak = std::any_of(open.begin(), open.end(), [](const InputSpec *in) {
        return unicode::lower(in->meaning).starts_with("peak amplitude of the");
    });
    if (!peak)
        return;
    auto unit_text = [&](const ValuePosition &v) {
        return v.unit ? v.unit->unit : volts_read_as_number(v.token) ? std::string("V") : std::string();
    };
    for (std::size_t r = 0; r + 1 < values.size(); ++r) {
        ValuePosition &a = values[r];
        const ValuePosition &b = values[r + 1];
        if (aside[r] || aside[r + 1] || a.value == 0.0 || b.value != -a.value || a.percent || b.percent ||
            a.decibels || b.decibels || unit_text(a) != unit_text(b) || (a.unit && a.unit->prefix_only))
            continue;
        // joined by "and", "to" or "or", or "down to", "up to"
        std::size_t end = a.token + 1 + a.span + (volts_read_as_number(a.token) ? 1 : 0);
        if (end + 2 == b.token && (tok_[end].lower == "down" || tok_[end].lower == "up"))
            ++end;
        if (end + 1 != b.token || !(tok_[end].lower == "and" || tok_[end].lower == "to" || tok_[end].lower == "or"))
            continue;
        std::size_t negative = a.value < 0.0 ? r : r + 1;
        aside[negative] = 1;
        ValuePosition &positive = values[negative == r ? r + 1 : r];
        for (const char *w : {"peak", "amplitude"})
            positive.context.push_back({w, 1.0f});
        if (positive.text.starts_with('+'))
            positive.text.erase(0, 1);
    }
    // "centred on 0 V", "symmetric about 0 V": a wave assumed to have no DC part, said again.
    bool zero_mean = std::any_of(proc_.assumptions.begin(), proc_.assumptions.end(), [](const std::string &a) {
        std::string m = unicode::lower(a);
        return m.find("zero-mean") != std::string::npos || m.find("no dc offset") != std::string::npos;
    });
    for (std::size_t r = 0; r < values.size() && zero_mean; ++r) {
        std::size_t k = values[r].token;
        if (values[r].value == 0.0 && !values[r].percent && !values[r].decibels && k >= 2 &&
            (tok_[k - 2].lower == "centred" || tok_[k - 2].lower == "centered" || tok_[k - 2].lower == "symmetric" ||
             tok_[k - 2].lower == "symmetrical") &&
            (tok_[k - 1].lower == "on" || tok_[k - 1].lower == "at" || tok_[k - 1].lower == "around" ||
             tok_[k - 1].lower == "about"))
            aside[r] = 1;
    }
    // "+/-8 V (8 V peak)", "10 V (peak 10 V)", "±10 V (10 V peak, 50 % duty)": a bracket right after a value
    // that says it again, with no word but the peak it is up to the bracket's end or its next part, adds
    // nothing; the two would otherwise tie for the one input.
    for (std::size_t r = 1; r < values.size(); ++r) {
        const ValuePosition &before = values[r - 1], &v = values[r];
        std::size_t end = before.token + 1 + before.span + (volts_read_as_number(before.token) ? 1 : 0);
        if (aside[r] || aside[r - 1] || end >= tok_.size() || tok_[end].text != "(" || v.value != before.value ||
            unit_text(v) != unit_text(before) || v.decibels || before.decibels || v.percent || before.percent)
            continue;
        bool only_peak = true, closed = false;
        for (std::size_t i = end + 1; i < tok_.size() && !closed; ++i) {
            if (tok_[i].text == ")" || (i > v.token && (tok_[i].text == "," || tok_[i].text == ";")))
                closed = true;
            else if (i != v.token && !(i > v.token && i <= v.token + v.span + (volts_read_as_number(v.token) ? 1 : 0)))
                only_peak = only_peak && (tok_[i].lower == "peak" || tok_[i].lower == "pk" || tok_[i].lower == "amplitude");
        }
        if (closed && only_peak)
            aside[r] = 1;
    }
}

// "components at 1 kHz, 3 kHz and 5 kHz" for the highest frequency in a signal: the highest of a run of
// values that only that input takes is its value, the others what the signal holds besides.
void Reader::highest_of_a_run(const std::vector<ValuePosition> &values, const std::vector<const InputSpec *> &open,
                              std::vector<std::uint8_t> &aside) const {
    for (const InputSpec *in : open) {
        std::string m = unicode::lower(in->meaning);
        if (m.find("highest") == std::string::npos || !dimensioned(*in))
            continue;
        std::vector<std::size_t> run;
        bool alone = true;
        for (std::size_t r = 0; r < values.size(); ++r) {
            if (aside[r] || !values[r].unit || values[r].unit->prefix_only || !compatible(values[r], *in))
                continue;
            alone = alone && std::none_of(open.begin(), open.end(), [&](const InputSpec *o) {
                        return o != in && compatible(values[r], *o);
                    });
            if (!run.empty()) {
                // Joined to the one before: nothing but ",", "and" or "or" between them.
                std::size_t from = values[run.back()].token + values[run.back()].span + 1;
                for (std::size_t i = from; i < values[r].token; ++i)
                    alone = alone && (tok_[i].text == "," || tok_[i].lower == "and" || tok_[i].lower == "or");
            }
            run.push_back(r);
        }
        if (!alone || run.size() < 2)
            return;
        auto si = [&](std::size_t r) { return values[r].value * values[r].unit->parsed.scale; };
        std::size_t top = *std::max_element(run.begin(), run.end(), [&](std::size_t x, std::size_t y) { return si(x) < si(y); });
        for (std::size_t r : run)
            aside[r] = r != top;
        return;
    }
}

// "the z^-2 coefficient is 0.64", "z^-1 coefficient -1.2": the power of z written in the words before a value,
// as "z^-2".
std::optional<std::string> Reader::power_of_z_before(std::size_t k) const {
    // "-1.9 as the z^-1 coefficient": the power named right after the value by "as".
    if (std::size_t j = k + 2; k + 1 < tok_.size() && tok_[k + 1].lower == "as") {
        if (j < tok_.size() && (tok_[j].lower == "the" || tok_[j].lower == "its" || tok_[j].lower == "a"))
            ++j;
        if (j + 3 < tok_.size() && tok_[j].lower == "z" && tok_[j + 1].text == "^" && tok_[j + 2].text == "-" &&
            tok_[j + 3].kind == TokenKind::Number)
            return fmt::format("z^-{}", tok_[j + 3].text);
    }
    for (std::size_t i = k, words = 0; i >= 4 && words < 4; --i) {
        const QuestionToken &t = tok_[i - 1];
        if (t.kind == TokenKind::Number && tok_[i - 2].text == "-" && tok_[i - 3].text == "^" && tok_[i - 4].lower == "z")
            return fmt::format("z^-{}", t.text);
        if (ends_context(t))
            return std::nullopt;
        words += t.kind == TokenKind::Word;
    }
    return std::nullopt;
}

// "a notch at 50 Hz with a bandwidth of 2 Hz", "100 Hz wide": for an input that is a frequency over the
// bandwidth ("quality factor f0 / bandwidth"), the bandwidth stated gives it, once the frequency is placed.
void Reader::quotient_of_bandwidth(const std::vector<ValuePosition> &values, const std::vector<const InputSpec *> &open,
                                   Assignment &a) {
    static const std::optional<Dimension> hertz = unit_dimension("Hz");
    for (auto col = a.columns_left.begin(); col != a.columns_left.end(); ++col) {
        std::string m = unicode::lower(open[*col]->meaning);
        if (!m.ends_with("/ bandwidth") || a.rows_left.size() != 1)
            continue;
        std::size_t space = m.rfind(' ', m.size() - std::string_view("/ bandwidth").size() - 2);
        std::string over = m.substr(space + 1, m.size() - std::string_view(" / bandwidth").size() - space - 1);
        // The frequency it is a quotient of, placed by its symbol or by the values just weighed.
        std::optional<double> f;
        for (const InputSpec &in : proc_.inputs) {
            if (unicode::lower(in.symbol) != over)
                continue;
            for (auto [r, c] : a.pairs)
                if (open[c] == &in && values[r].unit && !values[r].unit->prefix_only)
                    f = values[r].value * values[r].unit->parsed.scale;
        }
        const ValuePosition &v = values[a.rows_left.front()];
        // Its words, or a bandwidth named right before it ("a -3 dB bandwidth of 2 Hz").
        bool bandwidth = std::any_of(v.context.begin(), v.context.end(), [](const ContextWord &c) {
            return c.word == "bandwidth" || c.word == "wide" || c.word == "width";
        });
        for (std::size_t i = v.token >= 2 ? v.token - 2 : 0; i < v.token; ++i)
            bandwidth = bandwidth || normalize_word(tok_[i].lower) == "bandwidth";
        if (!f || !bandwidth || !v.unit || v.unit->prefix_only || !hertz || !(v.unit->parsed.dim == *hertz) || v.value <= 0.0)
            continue;
        // "a bandwidth of ±100 Hz": twice what each side gives.
        std::string before;
        for (std::size_t i = v.token >= 3 ? v.token - 3 : 0; i < v.token; ++i)
            before += tok_[i].text;
        bool two_sided = tok_[v.token].text.starts_with("±") || before.ends_with("±") || before.ends_with("+/-") ||
                         before.ends_with("+/");
        double width = v.value * v.unit->parsed.scale * (two_sided ? 2.0 : 1.0);
        placed_.insert_or_assign(open[*col]->symbol, InputValue::from_json(Json::number(*f / width)));
        a.rows_left.clear();
        a.columns_left.erase(col);
        return;
    }
}

// "Rev B:", "Revision 2,", "Option C:", "Fig. 3": the mark after such a word names a version or a part
// of the page, no symbol and no value.
bool Reader::is_heading_mark(std::size_t k) const {
    static constexpr std::string_view kHeads[] = {"rev", "revision", "version", "ver", "option", "variant",
                                                  "scenario", "case", "part", "plan", "figure", "fig", "table",
                                                  "appendix", "section", "sheet", "page"};
    std::size_t before = k;
    if (before > 0 && tok_[before - 1].text == "." && !tok_[before - 1].spaced) // "Rev. B"
        --before;
    if (before == 0 || !one_of(kHeads, tok_[before - 1].lower))
        return false;
    // "real part 6, -1, 0": the part of a complex value, no part of the page.
    if (tok_[before - 1].lower == "part" && before > 1 &&
        (tok_[before - 2].lower == "real" || tok_[before - 2].lower.starts_with("imag")))
        return false;
    const QuestionToken &t = tok_[k];
    bool mark = t.kind == TokenKind::Word ? t.text.size() <= 2
                                          : t.kind == TokenKind::Number && is_whole(t.value) && t.value >= 0.0 &&
                                                !t.text.starts_with('-') && !t.text.starts_with('+') &&
                                                !read_unit_after(tok_, k);
    if (!mark)
        return false;
    // The mark ends its heading: "Rev B:", "case 2,", "Fig. 3)".
    static constexpr std::string_view kEnds[] = {":", ",", ".", ";", ")"};
    return k + 1 == tok_.size() || one_of(kEnds, tok_[k + 1].text);
}

// "5-tap", "3 points", "2-pole": a whole number that counts a filter's or a sequence's parts, no item of a list.
bool Reader::counts_parts(std::size_t k) const {
    static constexpr std::string_view kParts[] = {"tap", "taps", "point", "points", "pt", "pole", "poles", "zero", "zeros",
                                                  "sample", "samples", "coefficient", "coefficients", "term", "terms",
                                                  "stage", "stages", "section", "sections", "element", "elements",
                                                  "order", "bit", "bits"};
    if (tok_[k].kind != TokenKind::Number || !is_whole(tok_[k].value) || tok_[k].value <= 0.0)
        return false;
    std::size_t j = k + 1;
    if (j < tok_.size() && tok_[j].text == "-" && !tok_[j].spaced)
        ++j;
    return j < tok_.size() && tok_[j].kind == TokenKind::Word && one_of(kParts, tok_[j].lower);
}

// "6 dB per bit", "6-dB-per-bit", "6.02 dB/bit": the end of a rate in decibels per bit after the number at k,
// or 0.
std::size_t Reader::per_bit_rate_end(std::size_t k) const {
    std::string said;
    for (std::size_t i = k + 1; i < tok_.size() && i < k + 8; ++i) {
        for (char ch : tok_[i].lower)
            if (ch != '-')
                said += ch;
        if (said == "dbperbit" || said == "db/bit")
            return i + 1;
        if (!std::string_view("dbperbit").starts_with(said) && !std::string_view("db/bit").starts_with(said))
            return 0;
    }
    return 0;
}

// A year beside the question's values: "(2021)", "in 2019", "installed 2018", "the 2023 batch".
bool Reader::is_year(std::size_t k) const {
    const QuestionToken &t = tok_[k];
    if (t.text.size() != 4 || !is_whole(t.value) || t.value < 1950.0 || t.value > 2099.0 || read_unit_after(tok_, k))
        return false;
    std::string before = k > 0 ? tok_[k - 1].lower : std::string();
    std::string after = k + 1 < tok_.size() ? normalize_word(tok_[k + 1].lower) : std::string();
    if (before == "(" && after == ")")
        return true;
    static constexpr std::string_view kThings[] = {"batch", "model", "edition", "revision", "datasheet", "board",
                                                   "receiver", "logger", "design", "version", "install", "build"};
    return (before == "the" || before == "our" || before == "a") && one_of(kThings, after);
}

void Reader::scalar_values() {
    asked_head_end_ = asked_phrase(ask_tok_).head_end;
    std::size_t start = asked_clause(ask_tok_).first;
    asks_ = start < ask_tok_.size() && (is_question_verb(ask_tok_[start].lower) || asking_word(start));
    std::vector<ValuePosition> values;
    // "the reflection coefficient at port 1 is 0.12": a label's number is one of the words before the value.
    std::vector<QuestionToken> labelled;
    if (!labels_.empty()) {
        labelled = tok_;
        for (std::size_t k : labels_)
            labelled[k].kind = TokenKind::Word;
    }
    const std::vector<QuestionToken> &said = labels_.empty() ? tok_ : labelled;
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || (k > 0 && tok_[k - 1].text == "^"))
            continue;
        if (!used_[k] && k + 1 < tok_.size() && !used_[k + 1] && band_from_zero(k)) {
            used_[k] = used_[k + 1] = 1;
            continue;
        }
        // "2*pi*50 rad/s": the 2 and π belong to the angular frequency written after them.
        if (std::size_t rate = rate_after_pi(k); rate != 0) {
            mark_used(k, rate);
            continue;
        }
        // "Chebyshev type 1", "type-1": the number of a name's type is no value.
        std::size_t type_word = k >= 2 && tok_[k - 1].text == "-" && !tok_[k - 1].spaced && !tok_[k].spaced ? k - 2 : k - 1;
        if (k > 0 && tok_[type_word].lower == "type" && name_words_.contains("type") && tok_[k].value >= 1.0 &&
            tok_[k].value <= 2.0) {
            used_[k] = 1;
            continue;
        }
        // "Chebyshev 1", "chebychev-1": the first type, said by the family's name alone.
        if (k > 0 && tok_[type_word].lower.starts_with("cheb") && tok_[k].text == "1" &&
            name_words_.contains("type") && name_words_.contains("chebyshev")) {
            used_[k] = 1;
            continue;
        }
        // "the 6-dB-per-bit rule", "6.02 dB/bit": a rule's rate per bit is no value of the question.
        if (std::size_t end = per_bit_rate_end(k); end != 0) {
            mark_used(k, end);
            continue;
        }
        ValuePosition v{k, read_unit_after(tok_, k), text_is(k + 1, "%"), {}, tok_[k].value, tok_[k].text};
        // "3000π rad/s", "500*pi rad/s": the unit comes after the π that multiplies the number.
        if (std::size_t p = pi_after(k); !v.unit && p != 0)
            if (std::optional<UnitReading> unit = read_unit_after(tok_, p);
                unit && !unit->prefix_only && unit->unit.ends_with("rad/s")) {
                unit->count += p - k;
                v.unit = std::move(unit);
            }
        // "a cutoff of 0.2 (1 = Nyquist)" with the sample rate stated: that share of half the sample rate.
        if (std::size_t end = nyquist_bracket_end(k); !v.unit && !v.percent && end != 0 && tok_[k].value > 0.0 &&
                                                     tok_[k].value < 1.0)
            if (std::optional<double> fs = stated_sample_rate(); fs)
                if (auto hz = parse_unit("Hz")) {
                    v.value = tok_[k].value * *fs / 2.0;
                    v.text = fmt::format("{:.15g}", v.value);
                    v.unit = UnitReading{"Hz", end - k, *hz};
                    mark_used(k + 1, end + 1);
                }
        if (k + 2 < tok_.size() && (text_is(k + 1, ":") || (text_is(k + 1, "/") && !read_unit_after(tok_, k + 2))) &&
            !tok_[k + 1].spaced && tok_[k + 2].kind == TokenKind::Number && !tok_[k + 2].spaced &&
            !used_[k + 2] && tok_[k + 2].value != 0.0) {
            // "2:1", "1/8": a ratio written as its two terms (a unit after "1/8 W" is left as it was)
            v.unit.reset();
            v.value = tok_[k].value / tok_[k + 2].value;
            v.text = tok_[k].text + tok_[k + 1].text + tok_[k + 2].text;
            v.quotient = true;
            used_[k + 1] = used_[k + 2] = 1;
            v.span = 2;
        } else {
            if (v.unit && k + 1 < tok_.size() && (tok_[k + 1].lower == "pt" || tok_[k + 1].lower == "pts"))
                v.unit.reset(); // "4096 pt": points, not pints or picotesla
            if (v.unit && labels_next_value(k + 1)) // "order 3 fc 500 Hz": fc names 500, it is no unit
                v.unit.reset();
            v.percent = v.percent || is_percent_unit(v.unit);
            v.span = v.unit ? v.unit->count : v.percent ? 1 : 0;
        }
        // "8k sample clock", "48000 sample rate": a number of samples per second is a rate in hertz.
        static const std::optional<ParsedUnit> hertz = [] {
            std::expected<ParsedUnit, std::string> hz = parse_unit("Hz");
            return hz ? std::optional<ParsedUnit>(*hz) : std::nullopt;
        }();
        if (!v.unit && !v.percent && k + 2 < tok_.size() && hertz &&
            (tok_[k + 1].lower == "sample" || tok_[k + 1].lower == "sampling") &&
            (tok_[k + 2].lower == "clock" || tok_[k + 2].lower == "rate"))
            v.unit = UnitReading{"Hz", 0, *hertz};
        v.decibels = !v.unit && k + 1 < tok_.size() &&
                     (tok_[k + 1].lower == "db" || tok_[k + 1].lower == "dbi" || tok_[k + 1].lower == "dbd" ||
                      tok_[k + 1].lower == "dbm" || tok_[k + 1].lower == "dbw");
        // "-174 dBm/Hz", "-170 dBm per hertz": a level per hertz is a density, no power (it had been placed as a
        // noise power in watts).
        bool density = k + 3 < tok_.size() && (tok_[k + 2].text == "/" || tok_[k + 2].lower == "per") &&
                       (tok_[k + 3].lower == "hz" || tok_[k + 3].lower == "hertz");
        if (v.decibels && !density && (tok_[k + 1].lower == "dbm" || tok_[k + 1].lower == "dbw"))
            v.watts = std::pow(10.0, tok_[k].value / 10.0) * (tok_[k + 1].lower == "dbm" ? 1e-3 : 1.0);
        // "vmax 1.5v vmin 0.5v": a symbol right after the value names the next one. The "dB" of a
        // level is its unit, no word about it.
        std::size_t after = k + v.span + 1;
        bool next_labelled = labels_next_value(after);
        // "signal 50 nW noise 1 nW": where each value follows its label, the word before the next value is its.
        auto names_input = [&](std::size_t i) {
            if (i >= tok_.size() || tok_[i].kind != TokenKind::Word)
                return false;
            std::string w = normalize_word(tok_[i].lower);
            // "max 7.5 V min 2.5 V": a label may be the short form of the input's word.
            return !is_stop_word(w) && std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                WordSet words = input_words(in);
                return is_number_type(in.type) && (words.contains(w) || short_form_in(w, words));
            });
        };
        // (Not "5 taps 1 kHz cutoff": a label right after a value is that value's.)
        auto ends_value = [&](std::size_t i) {
            for (std::size_t j = i + 1; j > 0 && j + 3 > i + 1; --j)
                if (tok_[j - 1].kind == TokenKind::Number)
                    return j - 1 == i || [&] {
                        std::optional<UnitReading> u = read_unit_after(tok_, j - 1);
                        return u && j - 1 + u->count == i;
                    }();
            return false;
        };
        // "sig pwr 5 mW noise pwr 50 uW", "max=8 V min=2 V": a label of up to two words, an "=" or ":" after it.
        auto assigns = [&](std::size_t i) { return i < tok_.size() && (tok_[i].text == "=" || tok_[i].text == ":"); };
        std::size_t own_label = k > 1 && assigns(k - 1) ? k - 2 : k - 1;
        std::size_t next_value = 0;
        // Not "4pt on 1, 2, 3": a word written onto the value, or a run ending in a small word, is no label.
        for (std::size_t j = after; !next_labelled && next_value == 0 && j < after + 2 && j < tok_.size() &&
                                    tok_[j].kind == TokenKind::Word && tok_[after].spaced &&
                                    !is_stop_word(normalize_word(tok_[j].lower));
             ++j) {
            std::size_t m = j + 1 + (assigns(j + 1) ? 1 : 0);
            if (m < tok_.size() && tok_[m].kind == TokenKind::Number)
                next_value = m;
        }
        bool alternating = !next_labelled && k > 0 && next_value != 0 && tok_[own_label].kind == TokenKind::Word &&
                           (own_label < 1 || !ends_value(own_label - 1)) && names_input(own_label) && names_input(after);
        if (alternating)
            next_labelled = true;
        std::size_t span = alternating ? next_value - k - 1 : next_labelled || v.decibels ? v.span + 1 : v.span;
        // "passband 0-4 kHz": the words before the band are its edge's.
        std::size_t at = k >= 2 && used_[k - 2] && band_from_zero(k - 2) ? k - 2 : k;
        span += k - at;
        // Words after a list are no words of the list ("b = [1, 1] sampled at 8 kHz"): they are this value's.
        std::size_t before_words = nearer_words_before(said, at);
        // ...and the label of the value after such a pair is that value's whole.
        {
            std::size_t i = k > 0 && assigns(k - 1) ? k - 1 : k, n = 0;
            for (; n < 2 && i > 0 && tok_[i - 1].kind == TokenKind::Word; --i)
                ++n;
            std::size_t p = i;
            while (p > 0 && i - p < 4 && tok_[p - 1].kind != TokenKind::Number)
                --p;
            std::size_t prev_label = p > 2 && assigns(p - 2) ? p - 3 : p >= 2 ? p - 2 : SIZE_MAX;
            if (n > 0 && i > 0 && p > 0 && ends_value(i - 1) && names_input(i) && prev_label != SIZE_MAX &&
                tok_[prev_label].kind == TokenKind::Word && names_input(prev_label))
                before_words = std::max(before_words, n);
        }
        for (std::size_t i = at, words = 0; i > 0; --i) {
            const QuestionToken &t = tok_[i - 1];
            // "coefficients 0.1, 0.2, 0.1 runs at 48 kHz": so are words after a run of numbers read as a list.
            bool run_end = t.kind == TokenKind::Number && used_[i - 1] && i >= 3 && tok_[i - 3].kind == TokenKind::Number &&
                           used_[i - 3] && (tok_[i - 2].text == "," || tok_[i - 2].lower == "and");
            if ((t.kind == TokenKind::List && !(i < at && tok_[i].text == "[")) || run_end) {
                before_words = std::max(before_words, words);
                break;
            }
            if (ends_context(t))
                break;
            words += t.kind == TokenKind::Word;
        }
        std::size_t limit = std::min(before_words, words_after_asked(at));
        // "a 2 kHz passband edge (1 dB)": a value in brackets is said of the words before the bracket.
        if (k > 0 && tok_[k - 1].text == "(")
            limit = std::min<std::size_t>(3, words_after_asked(k));
        // "at 1 kHz with fs 8 kHz": the words after a value stop at the next value's symbol.
        std::size_t label = after + 1;
        while (label < tok_.size() && label <= after + 3 && tok_[label].kind == TokenKind::Word &&
               !labels_next_value(label))
            ++label;
        std::size_t cut = !next_labelled && label < tok_.size() && label <= after + 3 && labels_next_value(label)
                              ? label
                              : tok_.size();
        // "at 100 Hz when the sampling frequency is 1 kHz": a word that opens a clause ends what is said of
        // the value before it.
        for (std::size_t i = after; i < std::min({cut, after + 3, tok_.size()}); ++i) {
            const std::string &w = tok_[i].lower;
            if (tok_[i].kind == TokenKind::Word && (w == "when" || w == "if" || w == "while" || w == "whereas")) {
                cut = i;
                break;
            }
        }
        // "a 75 ohm cable is terminated with ...": the noun after a value is its own; what a verb says of
        // that noun is about another value.
        if (after < tok_.size() && tok_[after].kind == TokenKind::Word &&
            !is_stop_word(normalize_word(tok_[after].lower)))
            for (std::size_t i = after + 1; i < std::min(cut, after + 3); ++i)
                if (tok_[i].kind == TokenKind::Word &&
                    (tok_[i].lower == "is" || tok_[i].lower == "are" || tok_[i].lower == "was" || tok_[i].lower == "were")) {
                    cut = i;
                    break;
                }
        if (cut < tok_.size()) {
            std::vector<QuestionToken> head(said.begin(), said.begin() + static_cast<std::ptrdiff_t>(cut));
            v.context = context_words(head, at, span, limit);
        } else {
            v.context = context_words(said, at, span, limit);
        }
        // "(polyethylene, 2.25)", "(PTFE, 2.1)": a bracket pairing a name with a bare value says what the value is.
        if (!v.unit && !v.percent && k >= 3 && text_is(k - 1, ",") && tok_[k - 2].kind == TokenKind::Word &&
            text_is(k - 3, "(") && text_is(k + 1, ")"))
            v.context.push_back({normalize_word(tok_[k - 2].lower), 1.0f});
        // "attenuation in dB at 10 kHz", "in dB do I get at 48 kHz": the unit the answer is asked in names no
        // input of a value in another unit.
        bool asked_in_db = false;
        for (std::size_t i = k; v.unit && !v.unit->prefix_only && !v.decibels && i >= 2 && k - i < 6; --i) {
            if (ends_context(tok_[i - 1]))
                break;
            bool db = tok_[i - 1].lower == "db" || tok_[i - 1].lower == "decibels";
            asked_in_db = asked_in_db || (db && (tok_[i - 2].lower == "in" || (tok_[i - 2].text == "(" && text_is(i, ")"))));
        }
        // "attenuate at 5 kHz (dB)?", "at 5 kHz (answer in dB)", "at 5 kHz in dB?": decibels asked right after a
        // value of another unit.
        const bool in_after = after < tok_.size() && tok_[after].lower == "in";
        if (v.unit && !v.unit->prefix_only && !v.decibels && (text_is(after, "(") || in_after))
            for (std::size_t i = after + 1; i < std::min(after + 5, tok_.size()) && tok_[i].kind == TokenKind::Word; ++i)
                if ((tok_[i].lower == "db" || tok_[i].lower == "decibels") &&
                    (text_is(i + 1, ")") || (in_after && i == after + 1))) {
                    asked_in_db = true;
                    break;
                }
        if (asked_in_db)
            std::erase_if(v.context, [&](const ContextWord &c) { return c.word == "db" || c.word == "decibel"; });
        // "For a 48 kHz audio highpass": a rate above hearing, one audio is sampled at, said of the audio a
        // filter processes, is its sampling rate and no edge of the filter. ("a 32 kHz audio stream" is read
        // by its own words.)
        if (v.unit && !v.unit->prefix_only && v.unit->unit.ends_with("Hz") && after + 1 < tok_.size() &&
            tok_[after].lower == "audio" && tok_[after + 1].kind == TokenKind::Word) {
            static constexpr double kRates[] = {32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0};
            static constexpr std::string_view kSystems[] = {"filter",    "highpass",  "high-pass", "lowpass",  "low-pass",
                                                            "bandpass",  "band-pass", "notch",     "equalizer",
                                                            "plugin",    "plug-in",   "effect",    "app"};
            double hz = v.value * v.unit->parsed.scale;
            bool rate = std::any_of(std::begin(kRates), std::end(kRates), [&](double r) { return std::fabs(hz - r) < 0.5; });
            if (rate && one_of(kSystems, tok_[after + 1].lower))
                v.context = {{"sampling", 1.0f}, {"rate", 1.0f}};
        }
        // "a first-order 50 Hz low-pass", "a 500 Hz Butterworth highpass": the frequency a filter is named by
        // is its cutoff ("a low-pass at 5 kHz" may be where its response is asked).
        if (v.unit && !v.unit->prefix_only && v.unit->unit.ends_with("Hz") && !v.unit->unit.ends_with("rad/s"))
            for (std::size_t i = after; i < std::min(after + 2, tok_.size()) && tok_[i].kind == TokenKind::Word; ++i)
                if (std::string_view w = tok_[i].lower;
                    w == "low-pass" || w == "lowpass" || w == "high-pass" || w == "highpass") {
                    v.context.push_back({"cutoff", 1.5f});
                    break;
                }
        // "7 kHz sampled at 10 kHz": a verb of sampling joined by "at" to the value after it names that
        // value, the rate, and not the one before it.
        auto samples_at = [&](std::size_t i) {
            static constexpr std::string_view kVerbs[] = {"sampled",   "sampling",  "digitized", "digitised", "clocked",
                                                          "digitizing", "digitising", "logging",  "recording", "capturing",
                                                          "acquiring"};
            return i + 2 < tok_.size() && tok_[i + 1].lower == "at" && tok_[i + 2].kind == TokenKind::Number &&
                   one_of(kVerbs, tok_[i].lower);
        };
        // "a line of 50 ohm terminated in 100 ohm": likewise a participle of ending a line names the load after
        // it, and the value before it is the line's.
        auto ends_in = [&](std::size_t i) {
            static constexpr std::string_view kVerbs[] = {"terminated", "terminating", "ended", "ending", "ends", "loaded"};
            static constexpr std::string_view kJoins[] = {"in", "with", "into", "by", "on"};
            if (i + 2 >= tok_.size() || tok_[i].kind != TokenKind::Word || !one_of(kVerbs, tok_[i].lower) ||
                !one_of(kJoins, tok_[i + 1].lower))
                return false;
            // ("terminated by load 100 ohm", "terminated in a load of 100 ohm")
            std::size_t n = i + 2;
            while (n < tok_.size() && n < i + 5 && tok_[n].kind == TokenKind::Word &&
                   (tok_[n].lower == "load" || tok_[n].lower == "a" || tok_[n].lower == "the" || tok_[n].lower == "of"))
                ++n;
            return n < tok_.size() && tok_[n].kind == TokenKind::Number;
        };
        if (samples_at(after) || ends_in(after)) {
            std::string verb = normalize_word(tok_[after].lower);
            std::erase_if(v.context, [&](const ContextWord &c) { return c.word == verb || c.word == tok_[after].lower; });
        }
        // "Sampled a 7 kHz tone at 5 kHz", "a resistor terminates a 50 ohm cable", "I terminated a 75 ohm line
        // with ...": what such a verb acts on
        // is the signal sampled or the line ended, not the rate or the load the verb names.
        // "Sampled 7.3 kHz test tone with ...", "digitise 23 kHz vibration line": the article may be dropped
        // where a noun after the value says it is the thing acted on.
        bool object = k >= 1 && tok_[k - 1].kind == TokenKind::Word && after < tok_.size() &&
                      tok_[after].kind == TokenKind::Word && !is_stop_word(normalize_word(tok_[after].lower)) &&
                      tok_[after].lower != "rate" && tok_[after].lower != "clock" && !tok_[after].lower.starts_with("sampl");
        if (object) {
            static constexpr std::string_view kSampling[] = {
                "sampled", "sampling", "sample", "digitized", "digitised", "digitize", "digitise", "digitizing",
                "digitising", "captured", "capturing", "capture", "recorded", "recording", "record", "logged", "logging"};
            std::string_view verb = tok_[k - 1].lower;
            if (one_of(kSampling, verb)) {
                std::string said = normalize_word(std::string(verb));
                std::erase_if(v.context, [&](const ContextWord &c) { return c.word == said || c.word == verb; });
            }
        }
        if (k >= 2 && (tok_[k - 1].lower == "a" || tok_[k - 1].lower == "an" || tok_[k - 1].lower == "the" ||
                       tok_[k - 1].lower == "our" || tok_[k - 1].lower == "its" || tok_[k - 1].lower == "this")) {
            static constexpr std::string_view kActing[] = {
                "sampled",   "samples",   "sampling",   "sample",     "digitized", "digitised", "digitizes",
                "digitises", "digitize",  "digitise",   "digitizing", "digitising", "captured", "captures",
                "capture",   "capturing", "terminates", "terminate", "terminating", "terminated", "recorded", "recording",
                "records",   "record",    "logged",     "logging",   "logs",      "log",        "acquired",  "acquiring"};
            std::string_view verb = tok_[k - 2].lower;
            if (tok_[k - 2].kind == TokenKind::Word && one_of(kActing, verb)) {
                std::string said = normalize_word(std::string(verb));
                std::erase_if(v.context, [&](const ContextWord &c) { return c.word == said || c.word == verb; });
            }
        }
        // ...and gives its word to the value after it, though the words between two values are split.
        for (std::size_t back : {2u, 3u}) {
            if (k < back || !ends_in(k - back))
                continue;
            std::size_t i = k - back;
            bool article = tok_[i + 2].kind != TokenKind::Number;
            if (i + (article ? 3 : 2) == k) {
                std::string verb = normalize_word(tok_[i].lower);
                if (std::none_of(v.context.begin(), v.context.end(), [&](const ContextWord &c) { return c.word == verb; }))
                    v.context.push_back({verb, 1.0f});
            }
        }
        // "sample a 7 kHz signal at 10 kHz": the verb's object, a value and its noun, stands between the verb and
        // "at"; the rate after "at" is still the one it samples at.
        auto samples_object_at = [&]() {
            static constexpr std::string_view kVerbs[] = {"sample",    "samples",  "sampled",   "digitize", "digitizes",
                                                          "digitized", "digitise", "digitises", "digitised"};
            static constexpr std::string_view kDeterminers[] = {"a", "an", "the", "our", "this", "its", "that"};
            if (k < 5 || tok_[k - 1].lower != "at")
                return false;
            std::size_t numbers = 0;
            for (std::size_t i = k - 2; i + 7 >= k && i >= 1; --i) {
                if (tok_[i].kind == TokenKind::Number) {
                    ++numbers;
                    continue;
                }
                if (tok_[i].kind != TokenKind::Word || tok_[i].lower == "and" || tok_[i].lower == "or")
                    return false;
                if (one_of(kDeterminers, tok_[i].lower))
                    return numbers == 1 && one_of(kVerbs, tok_[i - 1].lower);
            }
            return false;
        };
        if (k >= 2 && (samples_at(k - 2) || samples_object_at()) &&
            std::none_of(v.context.begin(), v.context.end(), [](const ContextWord &c) { return c.word == "sampling"; }))
            v.context.push_back({"sampling", 1.0f});
        // "the sampling frequency is 1 kHz" names the sampling rate, not a signal's frequency.
        bool sampling = std::any_of(v.context.begin(), v.context.end(), [](const ContextWord &c) {
            return c.word == "sampling" || c.word == "sample";
        });
        if (sampling)
            for (ContextWord &c : v.context)
                if (c.word == "frequency" || c.word == "freq")
                    c.word = "rate";
        // "500 samples/s", "20 kS/s": a rate written in samples per second names the sampling rate.
        if (v.unit && !v.unit->prefix_only && v.unit->unit.ends_with("Hz")) {
            std::string written;
            for (std::size_t u = k + 1; u <= k + v.unit->count && u < tok_.size(); ++u)
                written += tok_[u].lower;
            if (written.ends_with("s/s") || written.ends_with("sa/s") || written.ends_with("sps") ||
                written.ends_with("samples/sec") || written.starts_with("samples") || written.starts_with("kilosamples") ||
                written.starts_with("megasamples"))
                for (const char *w : {"sampling", "rate"})
                    v.context.push_back({w, 1.0f});
            // "the 48 kHz codec", "the 16 kHz intercom": the rate a digital device runs at is its sampling rate.
            static constexpr std::string_view kDevices[] = {"codec", "intercom", "adc", "dac", "dsp", "digitizer", "daq"};
            if (std::size_t noun = k + v.unit->count + 1;
                noun < tok_.size() && one_of(kDevices, tok_[noun].lower))
                for (const char *w : {"sampling", "rate"})
                    v.context.push_back({w, 1.0f});
        }
        if (v.decibels) // it still tells an input in dB from one that is not
            v.context.push_back({tok_[k + 1].lower, 0.5f});
        // "40 dB down" is the stopband's attenuation, "3 dB down at 1 kHz in the passband" the passband's.
        if (v.decibels && db_down(k)) {
            bool pass = false;
            for (std::size_t i = k + 3; i < tok_.size() && (tok_[i].kind == TokenKind::Number || !ends_context(tok_[i])); ++i)
                pass = pass || normalize_word(tok_[i].lower) == "passband";
            v.context.push_back({pass ? "passband" : "stopband", 1.5f});
        }
        // "inside diameter" is an inner one; "Emax = 120 mV", "Vmin 40 mV": a label ending in max or min.
        for (std::size_t c = 0, n = v.context.size(); c < n; ++c) {
            std::string &w = v.context[c].word;
            if (w == "inside" || w == "internal")
                w = "inner";
            else if (w.size() >= 4 && w.size() <= 5 && (w.ends_with("max") || w.ends_with("min")))
                v.context.push_back({w.ends_with("max") ? "maximum" : "minimum", v.context[c].weight});
        }
        if (!values.empty()) {
            add_edge_words(values.back(), v);
            // "its -3 dB point at 20 kHz" with a cutoff defined at -3 dB: the level only names the cutoff.
            const ValuePosition &level = values.back();
            if (std::any_of(v.context.begin(), v.context.end(), [](const ContextWord &c) { return c.word == "cutoff"; }) &&
                level.decibels && std::fabs(level.value) == 3.0 &&
                std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                    return !placed_.contains(in.symbol) && unicode::lower(in.meaning).find("(-3 db)") != std::string::npos;
                })) {
                used_[level.token] = used_[level.token + 1] = 1;
                values.pop_back();
            }
        }
        // "16 V peak-to-peak": the reference's "peak" names no peak of an input.
        if (v.unit && !v.unit->prefix_only && k + v.span + 1 < tok_.size()) {
            const std::string &r = tok_[k + v.span + 1].lower;
            bool pp = r == "peak-to-peak" || r == "pk-pk" ||
                      (r == "peak" && k + v.span + 3 < tok_.size() && tok_[k + v.span + 2].lower == "to" &&
                       tok_[k + v.span + 3].lower == "peak");
            if (pp)
                std::erase_if(v.context, [](const ContextWord &c) { return c.word == "peak" || c.word == "pk"; });
        }
        // "knock 200 Hz down by 30 dB": a level something is brought down by is a stopband's attenuation.
        if (v.decibels && k >= 2 && tok_[k - 1].lower == "by" && tok_[k - 2].lower == "down")
            v.context.push_back({"stopband", 1.5f});
        // "detects echoes down to 1e-13 W", "as low as 2 V": the least the value goes to.
        if ((k >= 2 && tok_[k - 1].lower == "to" && tok_[k - 2].lower == "down") ||
            (k >= 3 && tok_[k - 1].lower == "as" && tok_[k - 2].lower == "low" && tok_[k - 3].lower == "as"))
            v.context.push_back({"minimum", 1.5f});
        // "16 V at its widest", "4 V at the narrowest point": a superlative after a value says it is a
        // maximum or a minimum.
        for (std::size_t i = k + v.span + 1, words = 0; i < tok_.size() && words < 3 && !ends_context(tok_[i]); ++i) {
            const std::string &w = tok_[i].lower;
            if (tok_[i].kind != TokenKind::Word || is_stop_word(w) || w == "peak-to-peak" || w == "pk-pk")
                continue;
            ++words;
            if (w == "widest" || w == "largest" || w == "highest" || w == "biggest" || w == "greatest")
                v.context.push_back({"maximum", 1.5f});
            else if (w == "narrowest" || w == "smallest" || w == "lowest")
                v.context.push_back({"minimum", 1.5f});
        }
        // "31.6 times its input", "up by a factor of 1000", "a voltage gain of 50": a plain number said to
        // multiply something is a ratio.
        // "a voltage gain of 25x", "gain 250×": the multiplication sign glued to the number says the same
        // of a gain ("grew 2.5x" is no ratio of this model's).
        auto glued_times = [&] {
            if (k + 1 >= tok_.size() || tok_[k + 1].spaced)
                return false;
            const QuestionToken &t = tok_[k + 1];
            if (t.lower != "x" && t.text != "×" &&
                !(t.text == "*" && (k + 2 >= tok_.size() || tok_[k + 2].kind != TokenKind::Number)))
                return false;
            for (std::size_t i = k, seen = 0; i > 0 && seen < 4; --i, ++seen)
                if (tok_[i - 1].lower == "gain" || tok_[i - 1].lower == "ratio")
                    return true;
            return false;
        };
        // "an amplification of 2.5e3", "passes 0.05 of the input amplitude" say the same.
        auto of_input = [&] {
            return k + 3 < tok_.size() && tok_[k + 1].lower == "of" &&
                   (tok_[k + 2].lower == "the" || tok_[k + 2].lower == "its") && tok_[k + 3].lower.starts_with("input");
        };
        if (!v.unit && !v.percent && !v.decibels && v.span == 0 &&
            ((k + 1 < tok_.size() && tok_[k + 1].lower == "times") || glued_times() || of_input() ||
             (k > 1 && tok_[k - 1].lower == "of" &&
              (tok_[k - 2].lower == "factor" || tok_[k - 2].lower == "gain" || tok_[k - 2].lower == "amplification"))) &&
            (!says_loss(tok_) ||
             // (what an attenuator passes is the ratio kept, whatever it loses; "drops the voltage to 0.35 of
             // the input" says what is left)
             (of_input() && k > 0 &&
              (tok_[k - 1].lower == "passes" || tok_[k - 1].lower == "passed" || tok_[k - 1].lower == "keeps" ||
               tok_[k - 1].lower == "delivers" || tok_[k - 1].lower == "to"))))
            v.context.push_back({"ratio", 1.0f});
        // "10b converter": bits glued to the number as a "b".
        if (!v.unit && !v.percent && v.span == 0 && k + 1 < tok_.size() && !tok_[k + 1].spaced && tok_[k + 1].text == "b" &&
            is_whole(v.value))
            v.context.push_back({"bit", 1.5f});
        // "Pout/Pin = 0.002", "Vout/Vin is 0.5": a plain number said of an output over an input is their
        // ratio, of powers or of amplitudes by the letter; it names only a ratio input of that kind.
        if (!v.unit && !v.percent && !v.decibels && v.span == 0 && k >= 4 && tok_[k - 3].text == "/" &&
            (tok_[k - 1].text == "=" || tok_[k - 1].lower == "is" || tok_[k - 1].lower == "of"))
            if (std::optional<bool> amplitude = quotient_label(tok_[k - 4].lower, tok_[k - 2].lower);
                amplitude && std::none_of(tok_.begin(), tok_.end(), [&](const QuestionToken &t) {
                    // "Vout/Vin = 0.5 as a power ratio": words of the other kind leave it unread
                    return *amplitude ? t.lower == "power" : t.lower == "voltage" || t.lower == "amplitude" || t.lower == "current";
                }))
                for (const InputSpec &in : proc_.inputs) {
                    std::string m = unicode::lower(in.meaning);
                    if (is_number_type(in.type) && m.find(*amplitude ? "amplitude ratio" : "power ratio") != std::string::npos)
                        for (const char *w : {"ratio", *amplitude ? "amplitude" : "power"})
                            v.context.push_back({w, 1.0f});
                }
        // "a 1 V, 10 ms wide pulse": a voltage read as the number of an amplitude counted in no unit says
        // its input by the unit it was written in.
        if (k + 1 < tok_.size() && tok_[k + 1].kind == TokenKind::Symbol && tok_[k + 1].text.empty() && !v.unit)
            v.context.push_back({"amplitude", 1.0f});
        // "±12 V", "±5 kHz": a swing either way is a peak or a deviation.
        if (k > 0 && (tok_[k - 1].text == "±" || tok_[k - 1].text == "+/-" ||
                      (k > 2 && tok_[k - 1].text == "-" && tok_[k - 2].text == "/" && tok_[k - 3].text == "+")))
            for (const char *w : {"peak", "amplitude", "deviation"})
                v.context.push_back({w, 1.0f});
        values.push_back(std::move(v));
    }
    // "group delay in samples at 2 kHz", "the gain in dB": "in" and an output's symbol say the result's unit,
    // nothing of a value beside it.
    for (std::size_t i = 1; i < tok_.size(); ++i) {
        if (tok_[i - 1].lower != "in" || tok_[i].kind != TokenKind::Word)
            continue;
        std::string w = normalize_word(tok_[i].lower);
        bool output = std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
            return normalize_word(unicode::lower(o.symbol)) == w;
        });
        bool elsewhere = false;
        for (std::size_t j = 0; j < tok_.size(); ++j)
            elsewhere = elsewhere || (j != i && tok_[j].kind == TokenKind::Word && normalize_word(tok_[j].lower) == w);
        // (said elsewhere too, "sample rate 2 kHz: delay in samples at 300 Hz", it still says nothing of the
        // value right beside it)
        for (ValuePosition &v : values)
            if (output && (!elsewhere || (v.token > i && v.token <= i + 3) || (v.token < i && i <= v.token + v.span + 2)))
                std::erase_if(v.context, [&](const ContextWord &c) { return c.word == w; });
    }
    std::vector<const InputSpec *> open;
    for (const InputSpec &in : proc_.inputs) {
        if (is_number_type(in.type) && !placed_.contains(in.symbol))
            open.push_back(&in);
    }
    std::vector<WordSet> words = value_word_sets(open);
    // An optional input is named only by its own words: "a 300 ohm load" is the load resistance, not
    // the optional load reactance.
    for (std::size_t c = 0; c < open.size(); ++c) {
        if (open[c]->required)
            continue;
        for (std::size_t o = 0; o < open.size(); ++o)
            if (open[o]->required && open[o]->kind == open[c]->kind)
                for (const std::string &w : words[o])
                    if (unicode::lower(open[c]->symbol) != w)
                        words[c].erase(w);
    }
    // "FM" in an FM question names the modulation, not the input fm: a symbol that is a word of the
    // capability's name names the input only as written.
    for (std::size_t c = 0; c < open.size(); ++c)
        if (symbol_only_as_name(*open[c]))
            words[c].erase(unicode::lower(open[c]->symbol));
    std::vector<std::uint8_t> aside = values_asked_about(values, open, words);
    // "a -3 dB bandwidth of 2 Hz", "100 Hz wide at -3 dB": the level that defines a bandwidth is no value, for
    // an input that is a quotient of the bandwidth.
    bool quotient = std::any_of(open.begin(), open.end(), [](const InputSpec *in) {
        return unicode::lower(in->meaning).ends_with("/ bandwidth");
    });
    for (std::size_t r = 0; r < values.size() && quotient; ++r) {
        std::size_t k = values[r].token;
        bool said = false;
        for (std::size_t i = k + 2; i < std::min(k + 4, tok_.size()); ++i) {
            std::string w = normalize_word(tok_[i].lower);
            said = said || w == "bandwidth" || w == "stopband" || w == "width" || w == "wide" || w == "notch";
        }
        for (std::size_t i = k >= 2 ? k - 2 : 0; i < k; ++i)
            said = said || tok_[i].lower == "wide";
        aside[r] = aside[r] || (values[r].decibels && std::fabs(values[r].value) == 3.0 && said);
    }
    // "a -3 dB frequency of 2 kHz", "its half-power (-3 dB) point": the level that defines a cutoff is no
    // value, for an input that is a cutoff at -3 dB by its own meaning. Another level ("-1 dB") stays.
    bool three_db_cutoff = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
        std::string m = unicode::lower(in.meaning);
        return m.find("-3 db") != std::string::npos || m == "analog cutoff frequency";
    });
    for (std::size_t r = 0; r < values.size() && three_db_cutoff; ++r) {
        std::size_t k = values[r].token;
        if (aside[r] || !values[r].decibels || std::fabs(values[r].value) != 3.0)
            continue;
        bool said = false;
        for (std::size_t i = k + 2; i < std::min(k + 4, tok_.size()) && !said; ++i) {
            if (tok_[i].kind != TokenKind::Word)
                break;
            std::string w = normalize_word(tok_[i].lower);
            said = w == "frequency" || w == "cutoff" || w == "cut-off" || w == "corner" || w == "point" ||
                   w == "half-power";
        }
        // "half-power (-3 dB)": the bracket says the name before it again
        said = said || (k >= 2 && tok_[k - 1].text == "(" && normalize_word(tok_[k - 2].lower) == "half-power");
        aside[r] = said;
    }
    // "(sampled later at 1 kHz)", "repeats at 50 Hz, but treat it as a single pulse": a rate of sampling or of
    // repeating, beside a capability that takes neither and among more frequencies than it takes, is no
    // frequency it reads.
    static const std::optional<Dimension> hertz_dim = unit_dimension("Hz");
    auto in_hertz = [&](const ValuePosition &v) {
        return hertz_dim && v.unit && !v.unit->prefix_only && v.unit->parsed.dim == *hertz_dim &&
               !v.unit->unit.ends_with("rad/s");
    };
    // (Not where the capability or what is asked is about sampling: "the sampling period", "Nyquist rate?")
    auto of_sampling = [](std::string_view text) {
        std::string m = unicode::lower(text);
        return m.find("sampl") != std::string::npos || m.find("nyquist") != std::string::npos;
    };
    bool takes_a_rate = of_sampling(proc_.name) ||
                        std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                            std::string m = unicode::lower(in.meaning);
                            return of_sampling(m) || m.find("repetition") != std::string::npos ||
                                   m.find("period") != std::string::npos;
                        }) ||
                        std::any_of(proc_.outputs.begin(), proc_.outputs.end(),
                                    [&](const OutputSpec &o) { return of_sampling(o.meaning); });
    std::size_t hertz_values = 0, hertz_inputs = 0;
    for (std::size_t r = 0; r < values.size(); ++r)
        hertz_values += !aside[r] && in_hertz(values[r]);
    for (const InputSpec *in : open)
        hertz_inputs += kind_of(*in) && hertz_dim && same_dimension(kind_of(*in)->dim, *hertz_dim);
    static constexpr std::string_view kRateVerbs[] = {"sampled", "sampling", "digitized", "digitised", "logged",
                                                      "repeats", "repeating", "repeated", "recurs", "recurring"};
    if (!takes_a_rate && hertz_values > hertz_inputs)
        for (const std::string &w : asked_phrase(ask_tok_).head)
            takes_a_rate = takes_a_rate || of_sampling(w);
    for (std::size_t r = 0; r < values.size() && !takes_a_rate && hertz_values > hertz_inputs; ++r) {
        if (aside[r] || !in_hertz(values[r]) || values[r].token < 2 || tok_[values[r].token - 1].lower != "at")
            continue;
        for (std::size_t i = values[r].token - 1, back = 0; i > 0 && back < 3 && !ends_context(tok_[i - 1]); --i, ++back)
            if (one_of(kRateVerbs, tok_[i - 1].lower)) {
                aside[r] = 1;
                --hertz_values;
                break;
            }
    }
    // "Cable jacket OD is 10.3 mm, but the dielectric is 7.25 mm across": a jacket's size, beside no input of a
    // jacket, is no diameter of the line.
    static const std::optional<Dimension> metre_dim = unit_dimension("m");
    bool takes_jacket = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
        std::string m = unicode::lower(in.meaning);
        return m.find("jacket") != std::string::npos || m.find("sheath") != std::string::npos;
    });
    for (std::size_t r = 0; r < values.size() && !takes_jacket && metre_dim; ++r) {
        const ValuePosition &v = values[r];
        if (aside[r] || !v.unit || v.unit->prefix_only || !(v.unit->parsed.dim == *metre_dim))
            continue;
        for (std::size_t i = v.token, back = 0; i > 0 && back < 4 && !ends_context(tok_[i - 1]); --i, ++back)
            if (normalize_word(tok_[i - 1].lower) == "jacket" || normalize_word(tok_[i - 1].lower) == "sheath") {
                aside[r] = 1;
                break;
            }
    }
    // "120 Hz ripple (not the 60 Hz fundamental)", "(masts 30 m tall, just FYI)": a value the question says it is
    // not about.
    for (const auto &[start, end] : ignored_clauses(tok_))
        for (std::size_t r = 0; r < values.size(); ++r)
            if (values[r].token >= start && values[r].token < end && (tok_[start].lower == "not" || tok_[end].text != "("))
                aside[r] = 1;
    // "The ADC runs at 8 kHz so Nyquist is 4 kHz": a Nyquist frequency said beside the sampling rate it is
    // half of says that rate again, where no input is a Nyquist frequency. Said alone, it is half a sampling
    // rate, never the rate itself: set aside, so that a capability taking the rate asks for it ("Nyquist
    // rate" is a rate, and is left to the other words).
    static const std::optional<Dimension> hertz = unit_dimension("Hz");
    bool nyquist_input = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
        return unicode::lower(in.meaning).find("nyquist") != std::string::npos;
    });
    bool takes_rate = std::any_of(open.begin(), open.end(), [](const InputSpec *in) {
        return unicode::lower(in->meaning).find("sampling rate") != std::string::npos ||
               unicode::lower(in->meaning).find("sampling frequency") != std::string::npos;
    });
    for (std::size_t r = 0; r < values.size() && !nyquist_input; ++r) {
        bool rate = false, pair = false;
        if (aside[r] || !nyquist_said(values, aside, r, rate, pair) || !(pair || (!rate && takes_rate)))
            continue;
        aside[r] = 1;
        // "Sampling at 8 kHz, Nyquist is 5 kHz": a Nyquist frequency that is not half the rate said disagrees
        double f = values[r].value * values[r].unit->parsed.scale;
        if (std::optional<double> fs = stated_sample_rate(); !pair && fs && std::fabs(*fs - 2.0 * f) > 1e-9 * *fs)
            doubt(fmt::format("the Nyquist frequency {} {} is not half the sampling rate stated", values[r].text,
                              values[r].unit->unit));
    }
    values_derived_beside(values, open, aside);
    values_said_again(values, open, aside);
    ratio_worked_out_beside(values, open, aside);
    symmetric_swing(values, open, aside);
    highest_of_a_run(values, open, aside);
    counts_of_another_thing(values, words, aside);
    value_changed_into(values, aside);
    values_changed_from(values, aside);
    claimed_results(values, aside);
    values_of_another_reference(values, open, aside);
    values_the_asking_sentence_restates(values, open, aside);
    superseded_values(values, open, aside);
    widths_beside_carriers(values, open, aside);
    // "the coil has a DC resistance of 2 ohm but its feedpoint resistance is 300 ohm": a resistance at DC is
    // no impedance a line sees at its frequency.
    static const std::optional<Dimension> ohm = unit_dimension("ohm");
    for (std::size_t r = 0; r < values.size() && ohm; ++r) {
        const ValuePosition &v = values[r];
        std::size_t k = v.token;
        bool dc = k >= 3 && tok_[k - 1].lower == "of" && tok_[k - 2].lower == "resistance" && tok_[k - 3].lower == "dc";
        if (dc && v.unit && !v.unit->prefix_only && same_dimension(v.unit->parsed.dim, *ohm))
            aside[r] = 1;
    }
    // "the analyser's reference level is 0 dBm and the marker reads -23 dBm": a reference level is where an
    // instrument's display tops out, no level of a signal, when another value of its kind is said.
    for (std::size_t r = 0; r < values.size(); ++r) {
        const ValuePosition &v = values[r];
        // "reference level is", "ref level of the analyser is set to": the words back to a mark
        bool reference = false;
        for (std::size_t i = v.token, n = 0; i >= 2 && n < 7 && !reference; --i, ++n) {
            if (tok_[i - 1].kind != TokenKind::Word && !text_is(i - 1, "=") && !text_is(i - 1, "'s"))
                break;
            reference = tok_[i - 1].lower == "level" && (tok_[i - 2].lower == "reference" || tok_[i - 2].lower == "ref");
        }
        if (!reference || !v.decibels)
            continue;
        bool another = false;
        for (std::size_t o = 0; o < values.size() && !another; ++o)
            another = o != r && !aside[o] && values[o].decibels && values[o].watts.has_value() == v.watts.has_value();
        if (another)
            aside[r] = 1;
    }
    // "at 44.1 kHz ... a 440 Hz note", "48 kHz carrying a 1 kHz test tone": where every frequency the
    // capability takes is a sampling rate, a frequency said of the tone analysed is not one, when another
    // frequency is said that is not a tone's.
    bool only_rates = std::any_of(open.begin(), open.end(), [](const InputSpec *in) { return in->kind == "frequency"; }) &&
                      std::all_of(open.begin(), open.end(), [](const InputSpec *in) {
                          return in->kind != "frequency" || unicode::lower(in->meaning).starts_with("sampling rate");
                      });
    auto hertz_value = [&](const ValuePosition &v) {
        return hertz && v.unit && !v.unit->prefix_only && same_dimension(v.unit->parsed.dim, *hertz);
    };
    auto tone_after = [&](const ValuePosition &v) -> std::size_t {
        static constexpr std::string_view kTone[] = {"tone", "note", "sine", "sinusoid", "sinewave", "whistle", "hum"};
        std::size_t i = v.token + v.span + 1;
        while (i < tok_.size() && (tok_[i].lower == "test" || tok_[i].lower == "pure" || tok_[i].lower == "audio"))
            ++i;
        return i < tok_.size() && one_of(kTone, tok_[i].lower) ? i : 0;
    };
    for (std::size_t r = 0; r < values.size() && only_rates; ++r) {
        std::size_t noun = hertz_value(values[r]) && !aside[r] ? tone_after(values[r]) : 0;
        if (noun == 0)
            continue;
        bool rate = false;
        for (std::size_t o = 0; o < values.size() && !rate; ++o)
            rate = o != r && !aside[o] && hertz_value(values[o]) && tone_after(values[o]) == 0;
        if (!rate)
            continue;
        aside[r] = 1;
        for (std::size_t i = values[r].token + values[r].span + 1; i <= noun; ++i)
            out_.qualifiers_read.push_back(i);
    }
    // "the instrumented range is 200 km, but the target is at 60 km": a radar's instrumented or unambiguous
    // range is how far it can show, never how far the target is.
    for (const InputSpec *in : open) {
        if (unicode::lower(in->meaning) != "range to the target")
            continue;
        auto said_of_radar = [&](const ValuePosition &v) {
            return std::any_of(v.context.begin(), v.context.end(), [](const ContextWord &c) {
                return c.word == "instrumented" || c.word == "unambiguous";
            });
        };
        for (std::size_t r = 0; r < values.size(); ++r)
            if (compatible(values[r], *in) && said_of_radar(values[r]))
                aside[r] = 1;
    }
    for (std::size_t r = values.size(); r-- > 0;)
        if (aside[r]) {
            mark_used(values[r].token, values[r].token + values[r].span + 1);
            values.erase(values.begin() + static_cast<std::ptrdiff_t>(r));
        }
    std::vector<std::vector<float>> scores(values.size(), std::vector<float>(open.size(), 0.0f));
    std::vector<std::vector<std::string>> value_pairs;
    for (const ValuePosition &v : values)
        value_pairs.push_back(context_pairs(v));
    for (std::size_t r = 0; r < values.size(); ++r) {
        std::size_t k = values[r].token;
        // "a 1024 pt fft at 8k", "the gain at 3k": a bare prefix brought by "at" is the point the thing
        // before it runs or is taken at. Those words name no count or ratio by it; only the value's own
        // words after it do ("at 8k points").
        bool at_point = values[r].unit && values[r].unit->prefix_only && k > 0 && tok_[k - 1].lower == "at";
        std::vector<ContextWord> after_only;
        if (at_point)
            after_only = context_words(tok_, k, values[r].span, 0);
        for (std::size_t c = 0; c < open.size(); ++c) {
            if (!compatible(values[r], *open[c]) || rate_for_another(tok_, values, values[r], *open[c]))
                continue;
            // "match 100 ohm to 50 ohm": an input that is what something is matched or converted to is
            // named by the "to" before its value, and by nothing else.
            if (unicode::lower(open[c]->meaning).ends_with(" to")) {
                // "75 ohm line to a 300 ohm load", "75 ohm cable to a 300 ohm dipole": a value with a noun of
                // its own is what that noun is, not what is matched to, unless the noun is this input's.
                std::size_t noun = k + values[r].span + 1;
                std::string own = noun < tok_.size() && tok_[noun].kind == TokenKind::Word ? normalize_word(tok_[noun].lower) : "";
                bool named_elsewhere = !own.empty() && !is_stop_word(own) && !words[c].contains(own);
                std::size_t to = k > 1 && (tok_[k - 1].lower == "a" || tok_[k - 1].lower == "an" || tok_[k - 1].lower == "the") ? k - 1 : k;
                // "a 200 ohm dipole onto 75 ohm line": "onto" says "to" too.
                if (to > 0 && (tok_[to - 1].lower == "to" || tok_[to - 1].lower == "onto") && !named_elsewhere)
                    scores[r][c] = 5.0f;
                continue;
            }
            if (at_point && !dimensioned(*open[c])) {
                scores[r][c] = context_score(after_only, words[c], model_.word_weights);
                continue;
            }
            scores[r][c] = context_score(values[r].context, words[c], model_.word_weights);
            // "the inner conductor" is d, "the outer conductor with inner diameter" D: two words in the
            // order the input's meaning has them.
            scores[r][c] += shared_pairs_weight(value_pairs[r], meaning_pairs(*open[c]));
            // "Rp 3 dB As 30 dB", "εr 1.5": the input's own symbol, as written or in Greek, right before the number.
            if (k > 0 && tok_[k - 1].kind == TokenKind::Word &&
                (tok_[k - 1].text == open[c]->symbol || latin_spelling(tok_[k - 1].text) == open[c]->symbol))
                scores[r][c] += 5.0f;
            // "the z^-2 coefficient is 0.64": the power of z the input's meaning names.
            if (std::optional<std::string> power = power_of_z_before(k);
                power && unicode::lower(open[c]->meaning).find(*power) != std::string::npos)
                scores[r][c] += 5.0f;
        }
    }
    Assignment a = assign_values(scores, 1.5f);
    lone_value_placed_ = assign_jointly(scores, a);
    if (a.rows_left.size() == 1) {
        std::vector<std::size_t> required;
        for (std::size_t c : a.columns_left) {
            if (open[c]->required)
                required.push_back(c);
        }
        std::size_t r = a.rows_left.front();
        if (required.size() == 1 && lone_value_fits(values[r], scores[r], *open[required.front()])) {
            a.pairs.emplace_back(r, required.front());
            a.rows_left.clear();
        }
    }
    place_by_unit(values, open, scores, words, a);
    quotient_of_bandwidth(values, open, a);
    edges_of_levels(values, open, a);
    // "the 4-point circular convolution of [...] and [...]", "a 5-tap filter with coefficients ...": a count
    // of points that no input takes is read when it is the length of every list given.
    std::erase_if(a.rows_left, [&](std::size_t r) {
        const ValuePosition &v = values[r];
        std::size_t after = v.token + 1;
        if (v.unit || v.percent || !is_whole(v.value) || v.value < 1.0 || after >= tok_.size())
            return false;
        if (tok_[after].text == "-" && !tok_[after].spaced && after + 1 < tok_.size())
            ++after;
        std::string w = tok_[after].lower;
        if (w.starts_with("-"))
            w.erase(0, 1);
        std::string noun = normalize_word(w);
        // Taps and coefficients count the filter's own list; points, samples and elements every list.
        bool taps = noun == "tap" || noun == "coefficient";
        if (!taps && noun != "point" && noun != "pt" && noun != "sample" && noun != "element")
            return false;
        std::size_t lists = 0;
        for (const auto &[symbol, value] : placed_) {
            if (!value.is_json() || !value.json().is_array())
                continue;
            bool counted = list_depth(value.json()) == 1 && value.json().as_array().size() == saturating_u64(v.value);
            if (taps && std::none_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                    return in.symbol == symbol && unicode::lower(in.meaning).find("coefficient") != std::string::npos;
                }))
                continue;
            if (!counted)
                return false;
            ++lists;
        }
        return lists > 0;
    });
    // A value said again by loose words ("0.9, call it 90%", "25 m/s, about 90 km/h") is read with the one
    // placed; where neither is, both go to the one open input that takes either.
    for (auto [first, again] : restated_pairs_) {
        auto row = [&](std::size_t token) {
            auto it = std::find_if(values.begin(), values.end(), [&](const ValuePosition &v) { return v.token == token; });
            return it == values.end() ? SIZE_MAX : static_cast<std::size_t>(it - values.begin());
        };
        std::size_t ra = row(first), rb = row(again);
        auto left = [&](std::size_t r) { return one_of(a.rows_left, r); };
        auto placed = [&](std::size_t r) {
            return std::any_of(a.pairs.begin(), a.pairs.end(), [&](auto p) { return p.first == r; });
        };
        if (ra == SIZE_MAX || rb == SIZE_MAX || !left(ra) || !left(rb)) {
            std::size_t gone = ra != SIZE_MAX && left(ra) && rb != SIZE_MAX && placed(rb) ? ra
                               : rb != SIZE_MAX && left(rb) && ra != SIZE_MAX && placed(ra) ? rb
                                                                                             : SIZE_MAX;
            if (gone != SIZE_MAX)
                std::erase(a.rows_left, gone);
            continue;
        }
        std::vector<std::size_t> takes;
        for (std::size_t c : a.columns_left)
            if (compatible(values[ra], *open[c]) && compatible(values[rb], *open[c]))
                takes.push_back(c);
        if (takes.size() != 1)
            continue;
        a.pairs.emplace_back(ra, takes.front());
        std::erase(a.columns_left, takes.front());
        std::erase(a.rows_left, ra);
        std::erase(a.rows_left, rb);
    }
    // "Averaging the last two samples, M = 2", "h[0] through h[7], the first 8 samples": a whole number left
    // that no open input takes, equal to a count placed and written again as its symbol's value or as a
    // range of indices from 0, is that count said twice.
    auto count_written_again = [&](const InputSpec &in, double count) {
        for (std::size_t i = 0; i < tok_.size(); ++i) {
            if (i + 2 < tok_.size() && tok_[i].text == in.symbol && text_is(i + 1, "=") &&
                tok_[i + 2].kind == TokenKind::Number && tok_[i + 2].value == count)
                return true;
            if (tok_[i].kind == TokenKind::Number && tok_[i].value == 0.0)
                if (std::optional<std::size_t> last = index_range_end(i); last && range_end_value(*last) + 1.0 == count)
                    return true;
            // "h[0] through h[7]", "h[0]..h[7]"
            if (tok_[i].kind == TokenKind::List && tok_[i].text == "[0]" && i > 0 && tok_[i - 1].kind == TokenKind::Word)
                for (std::size_t j = i + 1; j < tok_.size() && j < i + 6; ++j)
                    if (tok_[j].kind == TokenKind::List && tok_[j - 1].text == tok_[i - 1].text &&
                        tok_[j].text == fmt::format("[{}]", count - 1.0))
                        return true;
        }
        return false;
    };
    std::erase_if(a.rows_left, [&](std::size_t r) {
        const ValuePosition &v = values[r];
        // "n from 0 to 9, the first ten samples": both ends of a range from 0 are its count said again.
        if (!v.unit && !v.percent && !v.decibels && is_whole(v.value)) {
            std::size_t k = v.token;
            std::optional<std::size_t> last = v.value == 0.0 ? index_range_end(k) : std::nullopt;
            if (!last && k >= 2 && tok_[k - 2].kind == TokenKind::Number && tok_[k - 2].value == 0.0 &&
                index_range_end(k - 2) == k)
                last = k;
            double count = last ? range_end_value(*last) + 1.0 : 0.0;
            if (last && (std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                             auto it = placed_.find(in.symbol);
                             return in.type == "integer" && it != placed_.end() &&
                                    ((it->second.is_int() && static_cast<double>(it->second.int_value()) == count) ||
                                     (it->second.is_float() && it->second.float_value() == count));
                         }) ||
                         std::any_of(a.pairs.begin(), a.pairs.end(), [&](auto p) {
                             return open[p.second]->type == "integer" && values[p.first].value == count;
                         })))
                return true;
        }
        if (v.unit || v.percent || v.decibels || !is_whole(v.value) || v.value < 1.0 ||
            std::any_of(a.columns_left.begin(), a.columns_left.end(), [&](std::size_t c) { return compatible(v, *open[c]); }))
            return false;
        // (placed before, or by a value of this pass: "The 5 coefficients w[0]..w[4] of a 5-point window")
        bool now = std::any_of(a.pairs.begin(), a.pairs.end(), [&](auto p) {
            return open[p.second]->type == "integer" && values[p.first].value == v.value &&
                   count_written_again(*open[p.second], v.value);
        });
        return now || std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
            auto it = placed_.find(in.symbol);
            if (in.type != "integer" || it == placed_.end())
                return false;
            double placed = it->second.is_int() ? static_cast<double>(it->second.int_value())
                            : it->second.is_float() ? it->second.float_value()
                                                    : -1.0;
            return placed == v.value && count_written_again(in, placed);
        });
    });
    // A voltage read as a pure amplitude is trusted only in a reading that leaves nothing else open:
    // "the rms of a square wave with 5 V peak" asks for no harmonic.
    auto as_number = [&](std::pair<std::size_t, std::size_t> p) {
        return values[p.first].unit && !dimensioned(*open[p.second]) && !values[p.first].unit->prefix_only &&
               is_signal_level(values[p.first].unit->parsed.dim);
    };
    bool all_given = std::all_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
        return !in.required || in.type == "choice" || placed_.contains(in.symbol) || // choices come later
               std::any_of(a.pairs.begin(), a.pairs.end(), [&](auto p) { return open[p.second] == &in; });
    });
    if (!all_given) {
        for (auto it = a.pairs.begin(); it != a.pairs.end();) {
            if (as_number(*it)) {
                a.rows_left.push_back(it->first);
                it = a.pairs.erase(it);
            } else {
                ++it;
            }
        }
    }
    // "nominally 100 ohms but measures 92 ohms", "the generator is 50 ohm": a value that no word of an
    // optional input describes, in a unit other inputs take too, is not that input's; it is left unread.
    auto shares_unit = [&](const InputSpec &in) {
        const QuantityKind *k = kind_of(in);
        return k != nullptr && std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &o) {
                   const QuantityKind *ko = kind_of(o);
                   return &o != &in && o.required && ko != nullptr && ko->dim == k->dim;
               });
    };
    for (auto it = a.pairs.begin(); it != a.pairs.end();) {
        const InputSpec &in = *open[it->second];
        if (!in.required && dimensioned(in) && !placed_.contains(in.symbol) && shares_unit(in) &&
            context_score(values[it->first].context, words[it->second], model_.word_weights) <= 0.0f &&
            !named_next_to(values[it->first], words[it->second])) {
            a.rows_left.push_back(it->first);
            it = a.pairs.erase(it);
        } else {
            ++it;
        }
    }
    // "10 dB now and 13 dB last year. At 3 dB less than now, ...": a value said as an offset from another
    // of its kind is no value of the input; the one meant is worked out from both.
    for (auto [r, c] : a.pairs) {
        const ValuePosition &v = values[r];
        std::size_t after = v.token + v.span + 1 + (v.decibels ? 1 : 0);
        auto lower = [&](std::size_t i) { return i < tok_.size() ? tok_[i].lower : std::string(); };
        static constexpr std::string_view kComparative[] = {"less", "more", "lower", "higher", "fewer", "greater",
                                                            "smaller", "larger", "worse", "better"};
        if (!one_of(kComparative, lower(after)) || lower(after + 1) != "than")
            continue;
        bool another = false;
        for (std::size_t m = 0; m < tok_.size() && !another; ++m) {
            if (m == v.token || tok_[m].kind != TokenKind::Number)
                continue;
            bool db = m + 1 < tok_.size() && tok_[m + 1].lower == "db";
            std::optional<UnitReading> u = read_unit_after(tok_, m);
            another = v.decibels ? db
                                 : v.unit && !v.unit->prefix_only && u && !u->prefix_only &&
                                       same_dimension(u->parsed.dim, v.unit->parsed.dim);
        }
        if (another)
            doubt(fmt::format("{} is said as an offset from another value, not as {}", v.text, open[c]->symbol));
    }
    // "τ = 1 ms -> f?": a value written after a Greek symbol that spells another capability's input (a time
    // constant, not a period) is not this input.
    for (auto [r, c] : a.pairs) {
        std::size_t k = values[r].token;
        if (k < 2 || tok_[k - 1].text != "=" || tok_[k - 2].kind != TokenKind::Word)
            continue;
        const std::string &label = tok_[k - 2].text;
        std::string latin = latin_spelling(label);
        if (latin == label || unicode::lower(latin) == unicode::lower(open[c]->symbol))
            continue;
        bool spells_input = std::any_of(pack_.procedures.begin(), pack_.procedures.end(), [&](const Procedure &p) {
            return std::any_of(p.inputs.begin(), p.inputs.end(), [&](const InputSpec &in) { return in.symbol == latin; });
        });
        if (spells_input)
            doubt(fmt::format("the value written as {} is not {}", label, open[c]->symbol));
    }
    for (auto [r, c] : a.pairs) {
        // Only the words that belong to the value speak for a result: "the SNR when the signal is
        // 2 mW" describes 2 mW by "the signal is", not by the "SNR" asked before it.
        std::vector<ContextWord> own_words = own_words_before(values[r].token);
        stated_subject_words(values[r].token, own_words);
        float own = context_score(values[r].context, words[c], model_.word_weights);
        if (brought_by_preposition(values[r]) || of_asked_head(values[r].token) ||
            index_named_before(values[r], *open[c], words[c]))
            continue;
        // "doppler 24GHz radar, car 72 km/h": the capability's name said first, as a heading, describes no value.
        if (std::size_t k = values[r].token; values[r].unit && !values[r].unit->prefix_only && k > 0 && k <= 3 && std::all_of(tok_.begin(), tok_.begin() + static_cast<std::ptrdiff_t>(k), [&](const QuestionToken &t) {
                return t.kind == TokenKind::Word && (is_stop_word(t.lower) || name_words_.contains(normalize_word(t.lower)));
            }))
            continue;
        // "-1.9 as the z^-1 coefficient": the words after the value say what it is.
        if (std::size_t k = values[r].token; k + 1 < tok_.size() && tok_[k + 1].lower == "as" && power_of_z_before(k))
            continue;
        // "transformer 12.5 ohm to 50 ohm": the first of a pair "A to B", "from" left out, is brought by the
        // pair as the second is by "to".
        if (const ValuePosition &v = values[r]; v.unit && !v.unit->prefix_only) {
            std::size_t to = v.token + 1 + v.unit->count;
            if (to + 1 < tok_.size() && tok_[to].lower == "to" && tok_[to + 1].kind == TokenKind::Number)
                if (std::optional<UnitReading> u = read_unit_after(tok_, to + 1);
                    u && !u->prefix_only && same_dimension(u->parsed.dim, v.unit->parsed.dim))
                    continue;
        }
        // "5th harmonic of 10 V square wave": a value after "of" that the noun after it (past its unit and a
        // choice of another input) names as the input's thing is that thing's, whatever the words before ask.
        if (std::size_t k = values[r].token; k > 0 && tok_[k - 1].lower == "of") {
            std::size_t j = k + 1;
            while (j < tok_.size() && (unit_token_[j] || tok_[j].text.empty()))
                ++j;
            auto a_choice = [&](const std::string &w) {
                return std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                    return std::any_of(in.choices.begin(), in.choices.end(), [&](const std::string &ch) { return unicode::lower(ch) == w; });
                });
            };
            while (j < tok_.size() && tok_[j].kind == TokenKind::Word && a_choice(tok_[j].lower))
                ++j;
            WordSet thing;
            add_words(thing, open[c]->meaning);
            if (j > k + 1 && j < tok_.size() && tok_[j].kind == TokenKind::Word && !is_stop_word(tok_[j].lower) &&
                !is_generic_word(normalize_word(tok_[j].lower)) && thing.contains(normalize_word(tok_[j].lower)))
                continue;
        }
        // "Δf = 75 kHz", "fm = 15 kHz": a value written after the input's own symbol and "=" is that input,
        // whatever a result's words share with the line; "Δ" is how "d" of a difference is written.
        if (std::size_t k = values[r].token; k >= 2 && tok_[k - 1].text == "=" && tok_[k - 2].kind == TokenKind::Word) {
            const std::string &label = tok_[k - 2].text;
            const std::string &symbol = open[c]->symbol;
            static const std::string kDelta = "\u0394";
            if (label == symbol || (label.starts_with(kDelta) && symbol.size() >= 2 && symbol[0] == 'd' &&
                                    label.substr(kDelta.size()) == symbol.substr(1)))
                continue;
        }
        // "an angular frequency of 1000 rad/s" is what the value is as written, read by converting it.
        if (angular_rate(values[r], *open[c]))
            continue;
        // "a total power of 1.5 kW" names the input's "power" too, but "total" is only the result's.
        bool named = named_next_to(values[r], words[c]);
        // "fspl 2.4G 100m": a bare prefix is in the unit of the input it is placed on, so it describes no
        // result of another kind.
        const QuantityKind *bare_kind =
            values[r].unit && values[r].unit->prefix_only && dimensioned(*open[c]) ? kind_of(*open[c]) : nullptr;
        for (const OutputSpec &o : proc_.outputs) {
            if (!could_be(values[r], o)) // "10 us" describes no magnitude
                continue;
            if (bare_kind) {
                auto it = pack_.kinds.find(o.kind);
                if (it == pack_.kinds.end() || !(it->second.dim == bare_kind->dim))
                    continue;
            }
            // "an angular frequency of 1000 rad/s" names the value's own unit, placed as ω / 2π.
            if (angular_rate(values[r], *open[c]) && unicode::lower(o.meaning).find("angular") != std::string::npos)
                continue;
            WordSet result = meaning_and_symbol_words(o.meaning, o.symbol);
            if (named) {
                std::size_t k = values[r].token;
                std::string noun = k > 0 ? normalize_word(tok_[k - 1].lower) : std::string();
                std::string modifier = k > 1 && tok_[k - 2].kind == TokenKind::Word ? normalize_word(tok_[k - 2].lower) : std::string();
                if (!words[c].contains(noun) || !result.contains(noun) || !result.contains(modifier) ||
                    words[c].contains(modifier) || is_generic_word(modifier) || is_stop_word(modifier))
                    continue;
            }
            if (context_score(own_words, result, model_.word_weights) >
                std::max(own, context_score(own_words, words[c], model_.word_weights))) {
                doubt(fmt::format("the words before {} describe a result, not {}", values[r].text,
                                  open[c]->symbol));
                break;
            }
        }
    }
    // "from a 50 Hz tone", "with a 1 V carrier": the noun right after a value and its unit says whose value it
    // is. A tone's frequency is no sampling rate; a value of what only a result names is no input.
    for (auto [r, c] : a.pairs) {
        const ValuePosition &v = values[r];
        std::size_t after = v.token + v.span + 1;
        if (!v.unit || v.unit->prefix_only || after >= tok_.size() || tok_[after].kind != TokenKind::Word ||
            named_next_to(v, words[c]))
            continue;
        std::string noun = normalize_word(without_apostrophes(tok_[after].lower));
        static constexpr std::string_view kTones[] = {"tone", "sine", "sinusoid", "cosine", "sinewave", "note",
                                                      "signal", "wave", "square", "triangle", "sawtooth", "carrier"};
        std::string meaning = unicode::lower(open[c]->meaning);
        if (one_of(kTones, noun) && meaning.starts_with("sampling rate")) {
            doubt(fmt::format("{} {} is the {}'s frequency, not the sampling rate {}", v.text, v.unit->unit, noun,
                              open[c]->symbol));
            continue;
        }
        // Only a noun the value ends on is what it is of ("a 5.6 GHz Doppler radar" is a radar's); "rms", "pp"
        // say how the value is measured.
        static constexpr std::string_view kMeasures[] = {"rms", "pp", "pk", "peak", "avg", "average", "mean"};
        bool last = after + 1 >= tok_.size() || tok_[after + 1].kind != TokenKind::Word ||
                    is_stop_word(normalize_word(tok_[after + 1].lower));
        if (!last || one_of(kMeasures, noun) || is_stop_word(noun) || is_generic_word(noun) ||
            std::any_of(words.begin(), words.end(), [&](const WordSet &w) { return w.contains(noun); }))
            continue;
        for (const OutputSpec &o : proc_.outputs) {
            if (could_be(v, o) && meaning_and_symbol_words(o.meaning, o.symbol).contains(noun)) {
                doubt(fmt::format("{} {} is said of the {}, a result, not of {}", v.text, v.unit->unit, noun, open[c]->symbol));
                break;
            }
        }
    }
    for (auto [r, c] : a.pairs) {
        const ValuePosition &v = values[r];
        const InputSpec &in = *open[c];
        values_placed_.push_back(v.token);
        InputValue value = plain_value(v, in);
        // "half a period lasts 5 ms": the period is twice the value, a quarter four times.
        std::size_t part = 0;
        if (double times = part_of_period(v, part); times != 1.0 && dimensioned(in) && v.unit && !v.unit->prefix_only &&
                                                    unicode::lower(in.meaning).find("period") != std::string::npos) {
            placed_.insert_or_assign(in.symbol, InputValue::from_text(fmt::format("{:.15g} {}", v.value * times, v.unit->unit)));
            out_.qualifiers_read.push_back(part); // the part word is read, not ignored
            continue;
        }
        if (v.watts && is_power(in))
            value = InputValue::from_text(fmt::format("{:.15g} W", *v.watts));
        else if (angular_rate(v, in)) {
            // "2*pi*50 rad/s", "2π·400 rad/s": ω written as a multiple of π is that multiple over two in hertz.
            double times_pi = pi_after(v.token) != 0 ? 1.0 : pi_multiple(v.token);
            value = InputValue::from_text(
                times_pi > 0.0 ? fmt::format("{:.15g} Hz", times_pi * v.value * v.unit->parsed.scale / 2.0)
                               : fmt::format("{:.15g} Hz", v.value * v.unit->parsed.scale / (2.0 * std::numbers::pi)));
        }
        else if (dimensioned(in) && v.unit)
            value = InputValue::from_text(v.unit->prefix_only ? prefixed_text(v, in)
                                                              : fmt::format("{} {}", v.text, v.unit->unit));
        placed_.insert_or_assign(in.symbol, std::move(value));
    }
    values_in_the_models_order(values, a.rows_left);
    const std::vector<std::size_t> left = a.rows_left;
    set_aside_described(values, a.rows_left);
    set_aside_claimed(values, a.rows_left);
    // "-20 dBm into an amplifier with 15 dB of gain": a gain or loss in dB set aside beside a level this reading
    // converts changes the answer, unless the reading holds it already or its words mark it as a limit.
    static constexpr std::string_view kLimit[] = {"limit", "alarm", "rated", "rating", "max", "maximum", "spec", "threshold"};
    const bool converts_level = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
        return in.kind == "power" || unicode::lower(in.meaning).find("dbm") != std::string::npos;
    });
    // "Eb/N0 = 8 dB, but 2 dB implementation loss": a loss beside any other level in dB the reading takes.
    static constexpr std::string_view kLoss[] = {"loss", "losses", "margin", "penalty", "degradation"};
    const bool takes_level = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) { return in.symbol.ends_with("_db"); });
    // "a 600 kHz tone through a mixer at 100 kHz", "shifted up by 100 kHz": a value set aside of something the
    // signal passes through or is changed by.
    static constexpr std::string_view kChanging[] = {"mixer", "mixed", "mixing", "oscillator", "lo",
                                                     "shifted", "multiplier", "multiplied", "heterodyned",
                                                     "downconverted", "upconverted", "translated"};
    for (std::size_t r : left) {
        const ValuePosition &v = values[r];
        if (v.decibels || !v.unit || v.unit->prefix_only ||
            std::find(a.rows_left.begin(), a.rows_left.end(), r) != a.rows_left.end())
            continue;
        for (std::size_t i = v.token > 5 ? v.token - 5 : 0; i < std::min(tok_.size(), v.token + 5); ++i)
            if (one_of(kChanging, tok_[i].lower)) {
                doubt(fmt::format("the stated {} {} is not used by this reading", v.text, v.unit->unit));
                break;
            }
    }
    for (std::size_t r : left) {
        const ValuePosition &v = values[r];
        if ((!converts_level && !takes_level) || !v.decibels || tok_[v.token + 1].lower != "db" ||
            one_of(a.rows_left, r) ||
            std::any_of(placed_.begin(), placed_.end(), [&](const auto &p) {
                Json held = input_to_json(p.second);
                return held.is_number() && *held.as_double() == v.value;
            }))
            continue;
        bool path = false, limit = false;
        for (std::size_t i = v.token > 5 ? v.token - 5 : 0; i < std::min(tok_.size(), v.token + 5); ++i) {
            path = path || (converts_level && one_of(kLevelPathWords, tok_[i].lower)) || one_of(kLoss, tok_[i].lower);
            limit = limit || one_of(kLimit, tok_[i].lower);
        }
        if (path && !limit)
            doubt(fmt::format("the stated {} {} is not used by this reading", v.text, tok_[v.token + 1].text));
    }
    out_.unread += a.rows_left.size();
    for (std::size_t r : a.rows_left)
        values_left_.push_back(values[r].token);
}

} // namespace quvo::reader
