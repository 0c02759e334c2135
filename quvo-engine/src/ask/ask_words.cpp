// The reader's word tables and the word operations of one reading.
#include "ask/ask_words.hpp"

#include "ask/ask_units.hpp"

#include <quvo/unicode.hpp>

#include <algorithm>
#include <iterator>
#include <cmath>
#include <limits>

namespace quvo {

const std::array<std::string_view, 27> GENERIC_WORDS = {
    "set",     "data",      "list",       "item",        "value",       "given",  "score",
    "point",   "these",     "those",      "above",       "below",       "entry",  "group",
    "sample",  "number",    "series",     "result",      "figure",      "record", "dataset",
    "reading", "following", "collection", "observation", "measurement", "estimate",
};

const std::array<std::string_view, 14> QUESTION_VERBS = {
    "how",     "what",    "find",    "give",     "which",    "state",     "obtain",
    "compute", "express", "predict", "estimate", "evaluate", "calculate", "determine",
};

const std::array<std::string_view, 50> NOT_ASKING_WORDS = {
    "verify",   "check",  "show", "prove", "decide", "test",  "confirm", "is",    "are",     "does",
    "do",       "can",    "will", "would", "should", "could", "if",      "given", "suppose", "assume",
    "consider", "let",    "use",  "using", "with",   "for",   "in",      "a",     "an",      "there",
    "we",       "i",      "you",  "they",  "it",     "here",  "this",    "that",  "these",   "those",
    "imagine",  "assess", "tell", "say",   "on",     "at",    "after",   "when",  "two",     "three",
};

const std::array<std::string_view, 30> ARITHMETIC_WORDS = {
    "divided", "divide",     "ratio",    "times",       "plus",       "minus",    "multiplied", "multiply",
    "product", "squared",    "square",   "root",        "twice",      "double",   "triple",     "half",
    "adding",  "add",        "subtract", "subtracting", "difference", "quotient", "reciprocal", "inverse",
    "percent", "percentage", "fraction", "proportion",  "total",      "combined",
};

const std::array<std::string_view, 55> PHRASE_BREAKS = {
    "given",  "with",    "when",  "if",    "where",   "using", "that",   "which", "whose",  "assuming",
    "for",    "from",    "of",    "in",    "at",      "to",    "by",     "on",    "after",  "before",
    "under",  "between", "while", "as",    "than",    "and",   "or",     "is",    "are",    "was",
    "were",   "be",      "will",  "does",  "do",      "would", "should", "can",   "could",  "must",
    "has",    "have",    "had",   "about", "around",  "over",  "across", "among", "within", "per",
    "versus", "vs",      "into",  "onto",  "through",
};

const std::array<std::string_view, 29> LEAD_IN_WORDS = {
    "a",        "is",        "an",        "be",          "are",           "was",    "the",    "its",
    "new",      "were",      "this",      "that",        "will",          "much",   "many",   "their",
    "these",    "would",     "value",     "exact",       "total",         "values", "needed", "required",
    "expected", "resulting", "numerical", "approximate", "corresponding",
};

const std::array<std::string_view, 5> COMPLEMENT_LINKS = {"of", "in", "for", "about", "around"};

const std::array<std::string_view, 10> COMPLEMENT_SKIPS = {"a",   "an",   "of",   "the",   "its",
                                                           "for", "this", "each", "these", "their"};

namespace {

bool stop_or_generic(std::string_view word) {
    return is_stop_word(word) || is_generic_word(word);
}

bool is_single_upper(std::string_view text) {
    if (text.empty())
        return false;
    std::size_t pos = 0;
    char32_t c = unicode::decode_at(text, pos);
    return pos == text.size() && ((c >= U'A' && c <= U'Z') || unicode::is_upper(c));
}

void add_context_pieces(std::vector<ContextWord> &out, const QuestionToken &t, float weight) {
    for (std::string_view piece : split_all(t.lower, '-')) {
        std::string w = normalize_word(without_apostrophes(piece));
        if (w == "pt" || w == "pts") // "a 4096 pt FFT"
            w = "point";
        else if (std::optional<std::string_view> whole = word_abbreviation(w)) // "freq 1 kHz", "2nd ord"
            w = normalize_word(*whole);
        if (!is_stop_word(w) && !is_ordinal_suffix(w) && !w.empty())
            out.push_back({std::move(w), weight});
    }
}

} // namespace

bool ends_context(const QuestionToken &t) {
    if (t.kind == TokenKind::Number || t.kind == TokenKind::List)
        return true;
    if (t.kind == TokenKind::Symbol)
        return !t.text.empty() && std::string_view(".?!;,").find(t.text) != std::string_view::npos;
    return t.lower == "and";
}

bool is_ordinal_suffix(std::string_view w) {
    return w == "st" || w == "nd" || w == "rd" || w == "th";
}

bool says_how_value_is_got(std::string_view word) {
    // ("ideal" is no such word: an ideal low-pass is the brick wall, another filter.)
    static constexpr std::array<std::string_view, 1> kHowGot = {"closed-form"};
    return one_of(kHowGot, word);
}

bool is_generic_word(std::string_view word) {
    return one_of(GENERIC_WORDS, word);
}

bool says_name_word_otherwise(std::string_view word, const std::unordered_set<std::string> &plain,
                              const std::unordered_set<std::string> &hyphened) {
    // A word that tells two capabilities apart, and the engineers' words that say it; two words apart are
    // both in the question.
    struct Otherwise {
        std::string_view word;
        std::array<std::string_view, 4> phrases;
    };
    static constexpr Otherwise kOtherwise[] = {
        {"fir", {"nonrecursive", "non-recursive", "transversal"}},
        {"iir", {"recursive"}},
        // An IIR filter is a digital one.
        {"digital", {"iir"}},
        {"butterworth", {"maximally flat", "maximally-flat"}},
        {"noncoherent", {"envelope detector", "envelope-detect", "envelope-detects", "envelope-detected"}},
        // A current gain, like a voltage gain, is a ratio of amplitudes (20 log).
        {"amplitude", {"field strength", "current gain", "current ratio", "current factor"}},
        // "the output current is 0.75 of the input current": currents compared end to end are amplitudes too.
        {"amplitude", {"input current", "output current", "load current", "source current"}},
        {"amplitude", {"field-strength", "field intensity"}},
        // A gate or a boxcar is a rectangular pulse.
        {"pulse", {"rect", "gate", "boxcar"}},
        // A convolution whose indices wrap around is the circular one.
        {"circular", {"wrap-around", "wraparound", "wrapped"}},
        {"impulse", {"delta", "kronecker", "unit-sample", "unit-pulse"}},
        // "is it stable" asks about its stability.
        {"stability", {"stable", "unstable", "stably"}},
        // The least rate that "avoids aliasing" is the Nyquist rate.
        {"nyquist", {"avoid aliasing", "avoids aliasing", "without aliasing", "alias-free"}},
        {"nyquist", {"lowest sample rate", "minimum sample rate", "slowest sampling rate", "lowest sampling rate"}},
        // What a filter does to a constant is what it does at DC.
        {"dc", {"constant input", "constant signal"}},
        // The quadrature version of a real sequence, shifted by 90 degrees, is its Hilbert transform.
        {"hilbert", {"quadrature version", "quadrature counterpart", "quadrature copy", "90-degree"}},
        // A differencer, an averager or a smoother run on samples is a filter.
        {"filter", {"differencer", "averager", "smoother", "differentiator"}},
        // A window's or a filter's weights are its coefficients.
        {"coefficient", {"weight", "weights"}},
    };
    auto said = [&](std::string_view phrase) {
        if (phrase.find('-') != std::string_view::npos)
            return hyphened.contains(std::string(phrase));
        for (std::size_t from = 0; from <= phrase.size();) {
            std::size_t space = std::min(phrase.find(' ', from), phrase.size());
            if (!plain.contains(normalize_word(phrase.substr(from, space - from))))
                return false;
            from = space + 1;
        }
        return true;
    };
    for (const Otherwise &o : kOtherwise)
        if (o.word == word && std::any_of(o.phrases.begin(), o.phrases.end(),
                                          [&](std::string_view p) { return !p.empty() && said(p); }))
            return true;
    return false;
}

// Asking words as people type them: "what's" and "whats" stand for "what is", "convert" asks for what the
// value is converted to, "generate the taps" for the taps.
constexpr std::array<std::string_view, 4> kTypedQuestionVerbs = {"what's", "whats", "convert", "generate"};

bool is_question_verb(std::string_view word) {
    return one_of(QUESTION_VERBS, word) || one_of(kTypedQuestionVerbs, word);
}

bool orders_passing_through(const std::vector<QuestionToken> &tokens) {
    static constexpr std::string_view kPass[] = {"filter", "pass", "run", "feed", "send", "put", "push"};
    // "I ran the averager on ...", "we fed the readings through ...": the order told as done.
    static constexpr std::string_view kDone[] = {"ran", "passed", "fed", "sent", "pushed", "filtered"};
    auto stop = [](const QuestionToken &t) {
        return t.kind == TokenKind::Symbol && (t.text == "." || t.text == "?" || t.text == "!" || t.text == ";");
    };
    // "For assignment 3 (...), pass x through ...": an order after a clause that opens the sentence.
    auto opens = [&](std::size_t i) {
        return i == 0 || stop(tokens[i - 1]) ||
               (tokens[i - 1].kind == TokenKind::Symbol && (tokens[i - 1].text == "," || tokens[i - 1].text == ":"));
    };
    // "I pass the readings through ...", "we run the differencer on ...": the same order said of oneself.
    auto by_oneself = [&](std::size_t i) {
        return i > 0 && (tokens[i - 1].lower == "i" || tokens[i - 1].lower == "we") && opens(i - 1);
    };
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const bool done = by_oneself(i) && one_of(kDone, tokens[i].lower);
        if (!done && (!(opens(i) || by_oneself(i)) || !one_of(kPass, tokens[i].lower)))
            continue;
        // "Filter the sequence 2, 0, -1, 3 with b = ... and a = ...": to filter given samples with a system's
        // coefficients is to pass them through it. Not "Filter with N = 4" nor "Filter design with ...".
        static constexpr std::string_view kSignal[] = {"the", "this", "these", "my", "our", "x", "input", "sequence", "signal", "samples", "data"};
        const bool filter = tokens[i].lower == "filter" && i + 1 < tokens.size() &&
                            (tokens[i + 1].kind == TokenKind::List || tokens[i + 1].kind == TokenKind::Number ||
                             one_of(kSignal, tokens[i + 1].lower));
        // "run the differencer b = [1, -1] on the readings": a system run on a signal.
        const bool run = tokens[i].lower == "run" || tokens[i].lower == "ran";
        bool samples = false;
        for (std::size_t k = i + 1; k < tokens.size() && !stop(tokens[k]); ++k) {
            if (tokens[k].lower == "through" || (run && tokens[k].lower == "on"))
                return true;
            samples = samples || tokens[k].kind == TokenKind::List || tokens[k].kind == TokenKind::Number;
            if (filter && samples && (tokens[k].lower == "with" || tokens[k].lower == "using"))
                return true;
        }
    }
    return false;
}

std::size_t opening_purpose_end(const std::vector<QuestionToken> &tokens) {
    static constexpr std::string_view kOwner[] = {"the", "my", "our", "this", "that", "your"};
    if (tokens.size() < 4 || tokens[0].lower != "for" || !one_of(kOwner, tokens[1].lower))
        return 0;
    for (std::size_t k = 2; k < tokens.size() && k < 8 && tokens[k].kind == TokenKind::Word; ++k)
        if (tokens[k].lower == "i" || tokens[k].lower == "we")
            return k;
    return 0;
}

std::size_t reference_opening(const std::vector<QuestionToken> &tokens, std::size_t k) {
    auto word = [&](std::size_t i) -> std::string_view { return i < tokens.size() ? std::string_view(tokens[i].lower) : ""; };
    std::string_view w = word(k);
    if (w == "versus" || w == "vs")
        return 1;
    if ((w == "relative" || w == "compared" || w == "referenced" || w == "referred") && word(k + 1) == "to")
        return 2;
    if (w == "compared" && word(k + 1) == "with")
        return 2;
    if (w == "with" && word(k + 1) == "respect" && word(k + 2) == "to")
        return 3;
    return 0;
}

bool qualifies_stated_value(const std::vector<QuestionToken> &tokens, std::size_t k) {
    std::size_t j = k;
    while (j > 0 && k - j < 4 &&
           (tokens[j - 1].kind == TokenKind::Symbol || tokens[j - 1].lower == "linear" ||
            tokens[j - 1].lower == "ratio"))
        --j;
    return j > 0 && tokens[j - 1].kind == TokenKind::Number;
}

void read_variant_names(std::vector<QuestionToken> &tokens) {
    auto set = [](QuestionToken &t, std::string_view w) { t.lower = t.text = std::string(w); };
    auto word = [&](std::size_t k) { return word_at(tokens, k); };
    // The words a differential detector is described with between "differential" and the modulation.
    // Differential encoding with coherent detection is another model.
    static constexpr std::string_view kDetection[] = {"coherent", "detected", "detection", "demodulated"};
    const bool convolves = std::any_of(tokens.begin(), tokens.end(), [](const QuestionToken &t) {
        return t.kind == TokenKind::Word && t.lower.starts_with("convol");
    });
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        // "bin number 3", "harmonic number 5": the number of a counted thing is its index, as "bin 3".
        if (tokens[k].lower == "number" && k > 0 && k + 1 < tokens.size() && tokens[k + 1].kind == TokenKind::Number &&
            (word(k - 1) == "bin" || word(k - 1) == "harmonic" || word(k - 1) == "coefficient")) {
            tokens[k + 1].spaced = true;
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(k));
            --k;
            continue;
        }
        // "DFT coefficient 1", "FFT coefficient number 2": one coefficient of a transform, by its index, is
        // that bin's value; the coefficients of a filter are its taps.
        if (tokens[k].lower == "coefficient" && k > 0 && (word(k - 1) == "dft" || word(k - 1) == "fft") &&
            k + 1 < tokens.size() &&
            (tokens[k + 1].kind == TokenKind::Number ||
             (tokens[k + 1].lower == "number" && k + 2 < tokens.size() && tokens[k + 2].kind == TokenKind::Number))) {
            set(tokens[k], "bin");
            continue;
        }
        // "a 1st-order LPF", "1st order": the order in digits is the order a name spells ("first-order").
        if (tokens[k].kind == TokenKind::Number && tokens[k].text == "1" && k + 1 < tokens.size() &&
            !tokens[k + 1].spaced && (tokens[k + 1].lower == "st" || tokens[k + 1].lower.starts_with("st-"))) {
            std::string_view ordinal = "first";
            // The word after the suffix: joined ("st-order"), after a hyphen ("st", "-", "order") or spaced.
            std::size_t end = k + 2;
            std::string_view rest = std::string_view(tokens[k + 1].lower).substr(2);
            if (rest.starts_with('-')) {
                rest.remove_prefix(1);
            } else if (end < tokens.size()) {
                if (tokens[end].text == "-" && !tokens[end].spaced && end + 1 < tokens.size() && !tokens[end + 1].spaced)
                    ++end;
                rest = tokens[end].lower;
                ++end;
            }
            if (rest == "order") {
                QuestionToken t = tokens[k + 1];
                t.kind = TokenKind::Word;
                t.spaced = tokens[k].spaced;
                set(t, std::string(ordinal) + "-order");
                tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(k) + 1, tokens.begin() + static_cast<std::ptrdiff_t>(end));
                tokens[k] = std::move(t);
                continue;
            }
        }
        std::string_view w = word(k);
        // A periodic convolution, or one whose indices wrap modulo N, is the circular one.
        if (convolves && (w == "periodic" || w == "modulo" || (w == "mod" && k + 1 < tokens.size() && tokens[k + 1].text == "N"))) {
            set(tokens[k], "circular");
            continue;
        }
        // "the discrete Fourier transform" is the DFT, as every capability of it is named.
        if (w == "discrete" && word(k + 1) == "fourier" && (word(k + 2) == "transform" || word(k + 2) == "transforms")) {
            set(tokens[k], "dft");
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(k) + 1, tokens.begin() + static_cast<std::ptrdiff_t>(k) + 3);
            continue;
        }
        // Window names in other spellings: "hanning" is the Hann window, a "boxcar window" the rectangular
        // one (a boxcar averager is a moving average).
        if (w == "hanning" || w == "von-hann") {
            set(tokens[k], "hann");
            continue;
        }
        // "no tapering", "untapered", "without a window": the rectangular window.
        if (w == "untapered" || ((w == "no" || w == "without") &&
                                 (word(k + 1) == "tapering" || word(k + 1) == "taper" || word(k + 1) == "windowing"))) {
            set(tokens[k], "rectangular");
            continue;
        }
        if (w == "boxcar" && (word(k + 1) == "window" || word(k + 1) == "windows")) {
            set(tokens[k], "rectangular");
            continue;
        }
        // "5-pt boxcar smoothing of [...]": smoothing by a boxcar is its moving average.
        if (w == "boxcar" && (word(k + 1) == "smoothing" || word(k + 1) == "smoother" || word(k + 1) == "averaging")) {
            set(tokens[k], "moving");
            set(tokens[k + 1], "average");
            continue;
        }
        // The "b" of binary is the default: "DBPSK" is DPSK.
        if (w == "dbpsk") {
            set(tokens[k], "dpsk");
            continue;
        }
        std::string_view first = w.substr(0, w.find('-'));
        if (first == "differential" || first == "differentially") {
            std::size_t j = k + 1;
            bool described = first != w;
            if (described && !one_of(kDetection, w.substr(first.size() + 1)))
                continue;
            while (j < tokens.size() && j <= k + 2 && one_of(kDetection, word(j)))
                ++j;
            if (word(j) != "bpsk" && word(j) != "psk")
                continue;
            set(tokens[k], "dpsk");
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(k) + 1, tokens.begin() + static_cast<std::ptrdiff_t>(j) + 1);
            continue;
        }
        // "binary PSK", "quadrature PSK", "binary phase-shift keying": the modulation's short name. Antipodal
        // binary signalling is BPSK.
        auto keying = [&](std::size_t j) {
            if (word(j) == "psk" || word(j) == "fsk")
                return j;
            return std::size_t{0};
        };
        if ((w == "binary" || w == "quadrature" || w == "quaternary") && keying(k + 1) > 0) {
            std::size_t last = keying(k + 1);
            std::string kind = word(k + 1) == "fsk" ? "fsk" : "psk";
            set(tokens[k], std::string(w == "binary" ? "b" : "q") + kind);
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(k) + 1, tokens.begin() + static_cast<std::ptrdiff_t>(last) + 1);
            continue;
        }
        if (w == "antipodal") {
            set(tokens[k], "bpsk");
            continue;
        }
        // "the sensor jumps from 0 to 1", "the input steps from 0 to 1": a unit step said as what the input
        // does. Another height scales every sample, so its numbers stay to be doubted.
        static constexpr std::string_view kJumps[] = {"jump",    "jumps",    "jumped",  "step",    "steps",
                                                      "stepped", "switch",   "switches", "switched", "goes",
                                                      "went",    "snaps",    "snapped", "rises",   "rose"};
        if (one_of(kJumps, w)) {
            std::size_t j = k + 1;
            auto number = [&](std::size_t i, double v) {
                return i < tokens.size() && tokens[i].kind == TokenKind::Number && tokens[i].value == v;
            };
            bool unitless = j + 4 >= tokens.size() || tokens[j + 4].kind != TokenKind::Word ||
                            word(j + 4) == "and" || word(j + 4) == "then" || word(j + 4) == "what" ||
                            word(j + 4) == "how" || word(j + 4) == "at" || word(j + 4) == "suddenly" ||
                            word(j + 4) == "abruptly" || word(j + 4) == "instantly";
            if (word(j) == "from" && number(j + 1, 0.0) && word(j + 2) == "to" && number(j + 3, 1.0) && unitless) {
                set(tokens[k], "step");
                tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(k) + 1,
                             tokens.begin() + static_cast<std::ptrdiff_t>(j) + 4);
                continue;
            }
            // "jumps by one unit and stays there", "steps up to 1 and holds": a rise of one that is kept.
            std::size_t i = word(j) == "up" ? j + 1 : j;
            if ((word(i) == "by" || word(i) == "to") && (number(i + 1, 1.0) || word(i + 1) == "one")) {
                std::size_t e = word(i + 2) == "unit" ? i + 3 : i + 2;
                static constexpr std::string_view kKept[] = {"stays", "stay", "holds", "hold", "remains", "remain"};
                if (word(e) == "and" && one_of(kKept, word(e + 1))) {
                    std::size_t last = word(e + 2) == "there" ? e + 2 : e + 1;
                    set(tokens[k], "step");
                    tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(k) + 1,
                                 tokens.begin() + static_cast<std::ptrdiff_t>(last) + 1);
                    continue;
                }
            }
        }
        // "unit sample response", "unit-impulse", "a Kronecker delta": the impulse.
        if (w == "unit-sample" || w == "unit-impulse" ||
            ((w == "unit" || w == "kronecker") && (word(k + 1) == "sample" || word(k + 1) == "impulse" || word(k + 1) == "delta"))) {
            bool two_words = w == "unit" || w == "kronecker";
            set(tokens[k], "impulse");
            if (two_words)
                tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(k) + 1);
            continue;
        }
        // "Will the output blow up or die away?": whether a response grows without bound or dies away asks
        // whether the system is stable.
        if ((w == "blow" || w == "blows") && word(k + 1) == "up") {
            set(tokens[k], "stable");
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(k) + 1);
            continue;
        }
        // "Will the recursion run away?": a response that runs away grows without bound.
        if ((w == "run" || w == "runs") && word(k + 1) == "away") {
            set(tokens[k], "stable");
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(k) + 1);
            continue;
        }
        // "Will it ring down or grow without bound?": a response that rings down is stable, one that grows
        // without bound is not ("without" there negates nothing asked).
        if ((w == "die" || w == "dies" || w == "ring" || w == "rings") &&
            (word(k + 1) == "away" || word(k + 1) == "out" || word(k + 1) == "down") && (w.starts_with("d") || word(k + 1) == "down")) {
            set(tokens[k], "stable");
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(k) + 1);
            // "die away after an impulse": the impulse is how stability is tried, not the response asked.
            std::size_t a = k + 1, art = word(k + 2) == "an" || word(k + 2) == "a" || word(k + 2) == "the" ? 1 : 0;
            if (word(a) == "after" && word(a + 1 + art) == "impulse")
                tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(a), tokens.begin() + static_cast<std::ptrdiff_t>(a + 2 + art));
            continue;
        }
        // "u[n]" is the unit step and "δ[n]" the unit impulse, as signal names.
        if ((tokens[k].text == "u" || tokens[k].lower == "δ") && k + 1 < tokens.size() &&
            tokens[k + 1].kind == TokenKind::List && !tokens[k + 1].spaced && tokens[k + 1].lower == "[n]") {
            set(tokens[k], tokens[k].text == "u" ? "step" : "impulse");
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(k) + 1);
        }
    }
}

namespace {

constexpr std::array<std::string_view, 8> kAuxiliaries = {"do", "does", "did", "will", "would", "should", "can", "could"};

// A stop or a colon that ends a clause; the colon of a ratio ("a 1.2:1 SWR") ends none.
bool ends_clause(const std::vector<QuestionToken> &tokens, std::size_t k) {
    const QuestionToken &t = tokens[k];
    if (t.kind != TokenKind::Symbol || t.text.size() != 1 || std::string_view(".?!;:").find(t.text) == std::string_view::npos)
        return false;
    return !(t.text == ":" && k > 0 && k + 1 < tokens.size() && tokens[k - 1].kind == TokenKind::Number &&
             tokens[k + 1].kind == TokenKind::Number);
}

// "what <noun> <auxiliary> <subject> ..." or "how much <noun> <auxiliary> ...": the noun after "what",
// "which" or "how much/many", then an auxiliary, then a subject that is no pronoun, all before `i` in
// its sentence.
bool asked_by_noun_before(const std::vector<QuestionToken> &tokens, std::size_t i) {
    // The subject may be long: "does a 4th-order analog Butterworth low-pass with 1 kHz cutoff give".
    constexpr std::size_t kSubject = 16;
    std::size_t aux = i;
    while (aux > 0 && i - aux < kSubject) {
        const QuestionToken &t = tokens[aux - 1];
        if (ends_clause(tokens, aux - 1))
            return false;
        if (one_of(kAuxiliaries, t.lower))
            break;
        if (is_question_verb(t.lower))
            return false;
        --aux;
    }
    if (aux == 0 || i - aux >= kSubject || aux == i)
        return false;
    // The subject: "16-QAM", "the filter"; never "I", "we", "you" ("how do I find ...").
    const std::string &subject = tokens[aux].lower;
    if (subject == "i" || subject == "we" || subject == "you" || subject == "they")
        return false;
    --aux; // at the auxiliary
    for (std::size_t k = aux; k > 0; --k) {
        const QuestionToken &t = tokens[k - 1];
        if (ends_clause(tokens, k - 1))
            return false;
        bool opener = t.lower == "what" || t.lower == "which" ||
                      ((t.lower == "much" || t.lower == "many") && k > 1 && tokens[k - 2].lower == "how");
        if (!opener)
            continue;
        // At least one word between the opener and the auxiliary: the noun asked.
        for (std::size_t j = k; j < aux; ++j)
            if (tokens[j].kind == TokenKind::Word && !is_stop_word(tokens[j].lower))
                return true;
        return false;
    }
    return false;
}

// A question verb, or "need" / "want" after "I" or "we" ("I need the Nyquist rate for ...").
// The particle after a verb of writing a result down ("write down", "work out"), or none.
std::string_view writing_particle(std::string_view verb) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kWriting = {
        {{"write", "down"}, {"jot", "down"}, {"note", "down"}, {"work", "out"}, {"figure", "out"}, {"write", "out"}, {"read", "off"}}};
    for (const auto &[v, particle] : kWriting)
        if (v == verb)
            return particle;
    return {};
}

bool writes_down(const std::vector<QuestionToken> &tokens, std::size_t i) {
    const std::string &w = tokens[i].lower;
    bool opens = i == 0 || tokens[i - 1].lower == "and" || tokens[i - 1].lower == "then" ||
                 (tokens[i - 1].kind == TokenKind::Symbol && std::string_view(".?!;:,").find(tokens[i - 1].text) != std::string_view::npos);
    if (!opens)
        return false;
    std::size_t next = i + 1;
    if (std::string_view particle = writing_particle(w); !particle.empty()) {
        if (next >= tokens.size() || tokens[next].lower != particle)
            return false;
        ++next;
    } else if (w != "record") {
        return false;
    }
    // "Record the ...", "write down its ...": the thing written is named next, not a value.
    static constexpr std::array<std::string_view, 5> kArticles = {"the", "its", "their", "all", "each"};
    return next < tokens.size() && one_of(kArticles, tokens[next].lower);
}

bool opens_question(const std::vector<QuestionToken> &tokens, std::size_t i) {
    const QuestionToken &t = tokens[i];
    if (t.kind != TokenKind::Word)
        return false;
    // "what error rate does 16-QAM give at ...", "how much phase shift does the filter give": the verb
    // after an auxiliary and its subject belongs to a question opened before, by a noun phrase.
    // "SER at what the receiver sees", "for what we measure", "the frequencies at which the periodogram is
    // evaluated": after a preposition and before a subject, "what" or "which" starts a clause that describes,
    // not a question.
    static constexpr std::array<std::string_view, 9> kBefore = {"at", "for", "from", "with", "of", "on", "to", "in", "by"};
    static constexpr std::array<std::string_view, 14> kSubjects = {"i", "we", "you", "they", "it", "he", "she",
                                                                   "the", "my", "our", "your", "its", "their", "this"};
    if ((t.lower == "what" || t.lower == "which") && i > 0 && i + 1 < tokens.size() && one_of(kBefore, tokens[i - 1].lower) &&
        one_of(kSubjects, tokens[i + 1].lower))
        return false;
    // "the frequencies at which periodogram is evaluated", "bin index at which magnitude spectrum peaks": so
    // does "which" between a noun and its preposition, whatever article its subject lost.
    if (t.lower == "which" && i > 1 && i + 1 < tokens.size() && one_of(kBefore, tokens[i - 1].lower) &&
        tokens[i - 2].kind == TokenKind::Word && !is_stop_word(tokens[i - 2].lower) &&
        !is_question_verb(tokens[i - 2].lower) && !one_of(NOT_ASKING_WORDS, tokens[i - 2].lower) &&
        tokens[i + 1].kind == TokenKind::Word && !one_of(kSubjects, tokens[i + 1].lower))
        return false;
    // "the Gray-coded bit error rate estimate?", "BER estimate for 64-QAM": "estimate" after a noun, closing its
    // clause or before what it is of, is the noun asked, not a verb that asks.
    if (t.lower == "estimate" && i > 0 && tokens[i - 1].kind == TokenKind::Word && !is_stop_word(tokens[i - 1].lower) &&
        !one_of(NOT_ASKING_WORDS, tokens[i - 1].lower) && tokens[i - 1].lower != "please" &&
        (i + 1 == tokens.size() || tokens[i + 1].lower == "for" || tokens[i + 1].lower == "of" ||
         (tokens[i + 1].kind == TokenKind::Symbol && std::string_view(".?!;,").find(tokens[i + 1].text) != std::string_view::npos)))
        return false;
    if (is_question_verb(t.lower))
        return t.lower == "what" || t.lower == "which" || t.lower == "how" || !asked_by_noun_before(tokens, i);
    // "Feed it a unit step and list 5 output samples": "list" as a verb, opening a sentence or after "and".
    if (t.lower == "list" && i + 1 < tokens.size() && tokens[i + 1].lower != "of" &&
        (i == 0 || tokens[i - 1].lower == "and" || std::string_view(".?!;:,").find(tokens[i - 1].text) != std::string_view::npos))
        return true;
    // "Provide the numerator taps.", "Enter the path loss in dB.": an order opening its sentence (or after a
    // comma or "and") to provide what follows asks for it.
    if ((t.lower == "provide" || t.lower == "enter") && i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Word &&
        (i == 0 || tokens[i - 1].lower == "and" ||
         (tokens[i - 1].text.size() == 1 && std::string_view(".?!;:,").find(tokens[i - 1].text) != std::string_view::npos)))
        return true;
    // "Write down the output samples", "Record the apparent frequency you expect", "work out the longest
    // interval": an order to put a result on paper, opening its sentence or clause, asks for what follows.
    if (writes_down(tokens, i))
        return true;
    // "... detail coefficients 0.5 and -0.5. Undo the Haar DWT.": a sentence that opens by asking for the way
    // back asks for what the transform came from, not for the values stated before it.
    static constexpr std::array<std::string_view, 3> kWayBack = {"undo", "invert", "reverse"};
    if (one_of(kWayBack, t.lower) && (i == 0 || std::string_view(".?!;:").find(tokens[i - 1].text) != std::string_view::npos))
        return true;
    // "Could you list the window values?", "please print the taps": an order to show a result, asked politely,
    // asks for what follows, though an earlier sentence names other things.
    static constexpr std::array<std::string_view, 6> kShowVerbs = {"list", "print", "give", "show", "tabulate", "provide"};
    if (one_of(kShowVerbs, t.lower) && i > 0 && i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Word &&
        tokens[i + 1].lower != "of") {
        std::size_t k = i;
        if (k > 1 && tokens[k - 1].lower == "you" &&
            (tokens[k - 2].lower == "can" || tokens[k - 2].lower == "could" || tokens[k - 2].lower == "would" ||
             tokens[k - 2].lower == "will"))
            return true;
    }
    // "RC corner 1.5 kHz. Bilinear-transform the first-order low-pass.": an order opening a later sentence to
    // transform what was described asks for what the transform gives.
    if ((t.lower.ends_with("-transform") || t.lower == "transform") && i > 0 && i + 1 < tokens.size() &&
        (tokens[i + 1].lower == "the" || tokens[i + 1].lower == "this" || tokens[i + 1].lower == "it") &&
        tokens[i - 1].text.size() == 1 && std::string_view(".?!;:").find(tokens[i - 1].text) != std::string_view::npos)
        return true;
    // "can you tell me the echo power", "tell us the gain": asking politely for what follows.
    if ((t.lower == "tell" || t.lower == "show") && i + 1 < tokens.size() &&
        (tokens[i + 1].lower == "me" || tokens[i + 1].lower == "us"))
        return true;
    // "Still need: the return loss", "Wanted: b and a": a colon after a word of needing sets off what is asked.
    static constexpr std::array<std::string_view, 5> kNeeding = {"need", "needed", "want", "wanted", "required"};
    // Not "How many poles does a Chebyshev I high-pass need: passband edge ...", where the verb ends a question
    // its sentence opened and the colon sets off the values.
    if (one_of(kNeeding, t.lower) && i + 2 < tokens.size() && tokens[i + 1].text == ":" && tokens[i + 2].kind == TokenKind::Word) {
        std::size_t from = i;
        while (from > 0 && !(tokens[from - 1].kind == TokenKind::Symbol &&
                             std::string_view(".?!;").find(tokens[from - 1].text) != std::string_view::npos))
            --from;
        bool asked_before = from < i && (tokens[from].lower == "how" || tokens[from].lower == "what" || tokens[from].lower == "which");
        if (!asked_before)
            return true;
    }
    // "Where is the first null ...?": "where" opening a sentence before "is" asks for a place or a value.
    if (t.lower == "where" && i + 1 < tokens.size() && (tokens[i + 1].lower == "is" || tokens[i + 1].lower == "are") &&
        (i == 0 || std::string_view(".?!,:").find(tokens[i - 1].text) != std::string_view::npos))
        return true;
    // "Where does the pole with the positive imaginary part sit?": where one thing sits or lies is its value,
    // so the thing is asked. Not "where does the tone land", whose place is another quantity than the tone,
    // nor "where does it sit in frequency", which asks a quantity of its own, nor "where do the poles lie",
    // whose plural several results may answer.
    if (t.lower == "where" && i + 2 < tokens.size() && tokens[i + 1].lower == "does" &&
        (i == 0 || std::string_view(".?!,:").find(tokens[i - 1].text) != std::string_view::npos)) {
        std::size_t end = i + 2;
        while (end < tokens.size() && std::string_view(".?!;").find(tokens[end].text) == std::string_view::npos)
            ++end;
        static constexpr std::array<std::string_view, 2> kSitting = {"sit", "lie"};
        static constexpr std::array<std::string_view, 6> kAfter = {",", "for", "given", "with", "when", "if"};
        for (std::size_t k = i + 3; k < end; ++k)
            if (one_of(kSitting, tokens[k].lower) && (k + 1 == end || one_of(kAfter, tokens[k + 1].lower)))
                return true;
    }
    // "I only care about the detail coefficients", "we're just interested in the envelope": what the asker
    // cares about is asked, read from the word after "about" / "in".
    if ((t.lower == "about" || t.lower == "in") && i > 1 &&
        tokens[i - 1].lower == (t.lower == "about" ? "care" : "interested")) {
        static constexpr std::array<std::string_view, 6> kBetween = {"only", "just", "really", "mostly", "am", "are"};
        std::size_t k = i - 1;
        while (k > 0 && i - k <= 3 && one_of(kBetween, tokens[k - 1].lower))
            --k;
        if (k > 0) {
            std::string_view who = tokens[k - 1].lower;
            if (who == "i" || who == "we" || who == "i'm" || who == "we're" || who == "im")
                return true;
        }
    }
    // "what SNR do I need": after an auxiliary the question verb came before.
    bool inverted = i > 1 && (tokens[i - 2].lower == "do" || tokens[i - 2].lower == "would" ||
                              tokens[i - 2].lower == "should" || tokens[i - 2].lower == "will");
    // "I only need", "we just want": an adverb between the asker and the verb.
    std::size_t who = i;
    if (who > 1 && (tokens[who - 1].lower == "only" || tokens[who - 1].lower == "just" || tokens[who - 1].lower == "really"))
        --who;
    // "... sampled at 1 kHz? need the psd values": a sentence that opens with the verb, typed without the
    // asker, and goes on to a definite result.
    const bool opens = i == 0 || std::string_view(".?!;").find(tokens[i - 1].text) != std::string_view::npos;
    if ((t.lower == "need" || t.lower == "want") && opens && i + 1 < tokens.size() && tokens[i + 1].lower == "the")
        return true;
    // "period measured at 20 ms, need omega in rad/s", "Need ω for the model.": the verb typed without the
    // asker, opening a sentence or a clause after a comma, asks for the quantity after it.
    // Not "need a 4th order high-pass" (the thing to design, not a result) nor "Need it to correct ..." (a
    // purpose, after the question).
    static constexpr std::array<std::string_view, 9> kNotAsked = {"to", "not", "no", "a", "an", "it", "this", "that", "them"};
    const bool clause_opens = opens || tokens[i - 1].text == ",";
    if ((t.lower == "need" || t.lower == "want") && clause_opens && i + 1 < tokens.size() &&
        tokens[i + 1].kind == TokenKind::Word && !one_of(kNotAsked, tokens[i + 1].lower))
        return true;
    return (t.lower == "need" || t.lower == "want") && who > 0 && !inverted &&
           (tokens[who - 1].lower == "i" || tokens[who - 1].lower == "we");
}

// Words that may stand between an asking verb and what it asks: "give me", "find me", "how much".
constexpr std::array<std::string_view, 4> kTypedLeadIns = {"me", "us", "much", "many"};

} // namespace

std::optional<std::size_t> conversion_target(const std::vector<QuestionToken> &tokens, std::size_t start,
                                             std::size_t end) {
    end = std::min(end, tokens.size());
    for (std::size_t j = start; j < end; ++j) {
        if (tokens[j].kind != TokenKind::Number)
            continue;
        std::size_t q = j + 1;
        while (q < end && (tokens[q].kind == TokenKind::Word || tokens[q].text == "/") && !tokens[q].spaced)
            ++q;
        // The number's unit, at most one spaced word ("30 dBm", "5 watts").
        // "a factor-of-4 increase in power": a word that is no unit ends the value; what follows states more.
        bool unit_word = q < end && (parse_unit(tokens[q].text).has_value() || unit_spelling(tokens[q].text).unit ||
                                     tokens[q].lower.starts_with("db") || tokens[q].lower == "linear" ||
                                     tokens[q].lower == "expressed" || tokens[q].lower == "converted");
        if (q < end && tokens[q].kind == TokenKind::Word && q == j + 1 && tokens[q].lower != "to" &&
            tokens[q].lower != "in" && tokens[q].lower != "as" && tokens[q].lower != "into") {
            bool arrow_next = q + 1 < end && (tokens[q + 1].text == "→" ||
                                              (q + 2 < end && tokens[q + 1].text == "-" && tokens[q + 2].text == ">"));
            if (!unit_word && !arrow_next)
                continue;
            ++q;
        }
        // "12 dB down as an amplitude ratio": the side of a level, said after its unit, belongs to the value.
        if (q > j + 1 && q < end && tokens[q - 1].lower == "db" && (tokens[q].lower == "down" || tokens[q].lower == "below"))
            ++q;
        // "VSWR 1.8 -> reflection coefficient", "→": an arrow converts too.
        std::size_t arrow = q < end && tokens[q].text == "→"                                     ? 1
                            : q + 1 < end && tokens[q].text == "-" && tokens[q + 1].text == ">" && !tokens[q + 1].spaced ? 2
                                                                                                    : 0;
        if (arrow > 0 && q + arrow < end && tokens[q + arrow].kind == TokenKind::Word)
            return q + arrow;
        // "100kbps in a 50 kHz channel" states another value: no conversion.
        bool stated = q + 2 < end && tokens[q + 2].kind == TokenKind::Number &&
                      (tokens[q + 1].lower == "a" || tokens[q + 1].lower == "an" || tokens[q + 1].lower == "the");
        // "20 dB as a ratio", "to a reflection coefficient"; not "20 dB in an AWGN channel", which says where.
        auto names_place = [&](std::size_t r) {
            // "25 W into the dummy load": what a power is delivered into is a place too.
            static constexpr std::array<std::string_view, 17> kPlaces = {
                "channel", "link", "system", "receiver", "transmitter", "environment", "medium", "line", "cable",
                "circuit", "network", "band", "load", "antenna", "resistor", "speaker", "termination"};
            std::size_t last = r;
            while (r < end && tokens[r].kind == TokenKind::Word && !one_of(PHRASE_BREAKS, tokens[r].lower))
                last = r++;
            return last < end && one_of(kPlaces, normalize_word(tokens[last].lower));
        };
        // "5.8 GHz in free space", "in air": the medium a wave crosses, said without an article.
        auto crosses_medium = [&](std::size_t r) {
            static constexpr std::array<std::string_view, 3> kMedia = {"space", "air", "vacuum"};
            std::size_t last = r;
            while (r < end && tokens[r].kind == TokenKind::Word && !one_of(PHRASE_BREAKS, tokens[r].lower))
                last = r++;
            return last < end && one_of(kMedia, tokens[last].lower);
        };
        bool article = q + 1 < end && (tokens[q + 1].lower == "a" || tokens[q + 1].lower == "an" || tokens[q + 1].lower == "the");
        // "match RL = 100 ohm to Z0 = 50 ohm": a symbol given its own value is matched to, not converted to.
        bool given = q + 2 < end && (tokens[q + 2].text == "=" || tokens[q + 2].text == ":");
        if (q + 1 < end && tokens[q].kind == TokenKind::Word &&
            (tokens[q].lower == "to" || tokens[q].lower == "in" || tokens[q].lower == "as" ||
             tokens[q].lower == "into") &&
            tokens[q + 1].kind == TokenKind::Word && !stated && !given && !(article && names_place(q + 2)) &&
            !(tokens[q].lower == "in" && crosses_medium(q + 1)))
            return q + 1;
    }
    return std::nullopt;
}

// ---- Word operations ----

std::vector<std::string> token_words(const std::vector<QuestionToken> &tokens) {
    std::vector<std::string> out;
    for (const QuestionToken &t : tokens) {
        if (t.kind != TokenKind::Word)
            continue;
        for (std::string_view piece : split_all(t.lower, '-')) {
            std::string w = without_apostrophes(piece);
            if (!w.empty())
                out.push_back(std::move(w));
        }
    }
    return out;
}

std::vector<std::string> name_words(std::string_view text) {
    std::string spaced(text);
    std::replace(spaced.begin(), spaced.end(), '-', ' ');
    std::replace(spaced.begin(), spaced.end(), '_', ' ');
    return token_words(tokenize_question(spaced));
}

std::vector<std::string> option_words(std::string_view text) {
    return name_words(unicode::lower(text));
}

std::vector<std::string> hyphen_pieces(std::string_view word) {
    std::vector<std::string> out;
    for (std::string_view piece : split_all(word, '-'))
        out.push_back(normalize_word(piece));
    return out;
}

bool is_content_word(std::string_view word) {
    return unicode::code_point_count(word) > 2 && !stop_or_generic(word);
}

void add_content_word(WordSet &set, std::string_view word) {
    std::string w = normalize_word(word);
    if (!stop_or_generic(w))
        set.insert(std::move(w));
}

void add_asked_word(WordSet &set, std::string_view word) {
    add_content_word(set, word);
}

std::vector<std::string> asked_word_forms(const std::vector<std::string> &words) {
    std::vector<std::string> out;
    auto keep = [&](std::string w) {
        if (!stop_or_generic(w))
            out.push_back(std::move(w));
    };
    for (const std::string &word : words) {
        // "decibel-watts", "decibel-milliwatts": a level's unit spelled out is its short form, no power in watts.
        if (std::vector<std::string_view> pieces = split_all(word, '-');
            pieces.size() == 2 && normalize_word(pieces[0]) == "decibel") {
            std::string ref = normalize_word(pieces[1]);
            if (ref == "watt" || ref == "milliwatt") {
                out.push_back(ref == "watt" ? "dbw" : "dbm");
                continue;
            }
        }
        keep(normalize_word(word));
        if (word.find('-') == std::string::npos)
            continue;
        for (std::string_view piece : split_all(word, '-')) {
            if (!piece.empty())
                keep(normalize_word(piece));
        }
    }
    return out;
}

std::vector<ContentWord> content_words(std::string_view text) {
    std::vector<ContentWord> out;
    for (const QuestionToken &t : tokenize_question(text)) {
        if (t.kind != TokenKind::Word)
            continue;
        std::string w = without_apostrophes(t.lower);
        if (w.find('-') != std::string::npos) {
            for (std::string_view piece : split_all(w, '-')) {
                std::string n = normalize_word(piece);
                if (is_content_word(n))
                    out.push_back({std::move(n), w});
            }
        }
        std::string n = normalize_word(w);
        if (is_content_word(n) && !is_stop_word(w))
            out.push_back({std::move(n), std::nullopt});
    }
    return out;
}

void sort_content_words(std::vector<ContentWord> &entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const ContentWord &a, const ContentWord &b) {
        if (a.word != b.word)
            return a.word < b.word;
        return a.whole < b.whole; // no whole word first
    });
}

std::size_t shared_word_count(const WordSet &a, const WordSet &b) {
    const WordSet &small = a.size() <= b.size() ? a : b;
    const WordSet &large = a.size() <= b.size() ? b : a;
    return static_cast<std::size_t>(
        std::count_if(small.begin(), small.end(), [&](const std::string &w) { return large.contains(w); }));
}

void add_split_words(WordSet &set, std::string_view text, char separator) {
    for (std::string_view piece : split_all(text, separator))
        set.insert(normalize_word(piece));
}

// ---- Noun phrases and the asked quantity ----

NounPhrase noun_phrase(const std::vector<QuestionToken> &tokens, std::size_t start, std::size_t end, bool question) {
    NounPhrase out;
    end = std::min(end, tokens.size());
    std::size_t i = start;
    bool begun = false;
    while (i < end && out.head.size() < 8) {
        const QuestionToken &t = tokens[i];
        if (t.kind == TokenKind::Word) {
            std::string w = without_apostrophes(t.lower);
            // "the first six outputs": a count in words after a word that picks samples, as in digits.
            static constexpr std::array<std::string_view, 11> kCounts = {
                "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve"};
            if (begun && out.head.size() == 1 && one_of(kCounts, w) &&
                (out.head[0] == "first" || out.head[0] == "last" || out.head[0] == "next")) {
                ++i;
                continue;
            }
            // "the length-8 Blackman window values", "an order-4 filter's taps": a size joined to its value by a
            // dash, before the noun, states that value and is not what is asked.
            if (!begun && i + 3 < end && tokens[i + 1].text == "-" && !tokens[i + 1].spaced &&
                tokens[i + 2].kind == TokenKind::Number && !tokens[i + 2].spaced && tokens[i + 3].kind == TokenKind::Word &&
                !one_of(PHRASE_BREAKS, tokens[i + 3].lower)) {
                i += 3;
                continue;
            }
            // "the b's": the plural of a letter is the letter.
            if (t.lower.size() == 3 && t.lower.ends_with("'s"))
                w = t.lower.substr(0, 1);
            // "value at the peak" is the peak value.
            if (!begun && i > start && w == "at" && (tokens[i - 1].lower == "value" || tokens[i - 1].lower == "values")) {
                std::size_t k = i + 1;
                while (k < end && (tokens[k].lower == "the" || tokens[k].lower == "its"))
                    ++k;
                if (k < end && tokens[k].kind == TokenKind::Word && !one_of(PHRASE_BREAKS, tokens[k].lower) &&
                    (k + 1 >= end || tokens[k + 1].kind != TokenKind::Word || one_of(PHRASE_BREAKS, tokens[k + 1].lower))) {
                    out.head = {without_apostrophes(tokens[k].lower), tokens[i - 1].lower};
                    out.head_end = k + 1;
                    return out;
                }
            }
            // "what total does the antenna get", "how much does the FIR amplify a constant input": after an
            // auxiliary come its subject and verb, which are not what is asked; the word before it asks, or
            // the verb's own noun does.
            // "how much of the forward power do I lose": a share of a thing, then the verb that asks.
            bool share = begun && !out.head.empty() && out.head.front() == "of";
            if ((!begun || share) && (w == "does" || w == "do" || w == "did") &&
                (i > start || (i > 0 && (tokens[i - 1].lower == "much" || tokens[i - 1].lower == "what")))) {
                static constexpr std::array<std::string_view, 3> kContent = {"total", "value", "values"};
                for (std::size_t k = start; k < i && !share; ++k)
                    if (tokens[k].kind == TokenKind::Word && one_of(kContent, tokens[k].lower)) {
                        out.head = {tokens[k].lower};
                        out.head_end = k + 1;
                        return out;
                    }
                static constexpr std::pair<std::string_view, std::string_view> kVerbs[] = {
                    {"amplify", "gain"}, {"boost", "gain"}, {"attenuate", "attenuation"}, {"lose", "loss"}};
                for (std::size_t k = i + 1; k < end && tokens[k].kind != TokenKind::Symbol; ++k)
                    for (auto [verb, noun] : kVerbs)
                        if (tokens[k].lower == verb) {
                            out.head = {std::string(noun)};
                            out.head_end = k + 1;
                            return out;
                        }
            }
            // "the total of A and B", "the sum of both": a total of nothing but the stated values' labels is
            // the total itself, not what its "of" names.
            if (!begun && (w == "total" || w == "sum") && i + 2 < end && tokens[i + 1].lower == "of") {
                static constexpr std::array<std::string_view, 10> kOnlyThem = {"and", "both", "them", "all", "the",
                                                                               "two", "three", "these", "those", "&"};
                std::size_t k = i + 2;
                bool labels = false, other = false;
                for (; k < end && std::string_view(".?!;").find(tokens[k].text) == std::string_view::npos && !other; ++k) {
                    bool letter = tokens[k].kind == TokenKind::Word && tokens[k].text.size() == 1 &&
                                  std::isupper(static_cast<unsigned char>(tokens[k].text[0]));
                    labels = labels || letter || tokens[k].lower == "both" || tokens[k].lower == "them";
                    other = !letter && !one_of(kOnlyThem, tokens[k].lower);
                }
                if (labels && !other) {
                    out.head = {"total"};
                    out.head_end = i + 1;
                    return out;
                }
            }
            // "its 3rd harmonic": the ordinal's suffix belongs to the number before it.
            bool ordinal = i > start && tokens[i - 1].kind == TokenKind::Number && !t.spaced && is_ordinal_suffix(w);
            // ("closed-form 14-bit" puts the word on a value, not on the asked noun.)
            bool how_got = says_how_value_is_got(w) && i + 1 < end && tokens[i + 1].kind == TokenKind::Word;
            if (!begun && (one_of(LEAD_IN_WORDS, w) || one_of(kTypedLeadIns, w) || how_got || ordinal)) {
                ++i;
                continue;
            }
            // "a first-order low-pass", "second order Butterworth": the order says which filter, as a count
            // would, and is not what is asked.
            static constexpr std::array<std::string_view, 8> kOrders = {"first", "second", "third", "fourth",
                                                                        "fifth", "sixth", "seventh", "eighth"};
            {
                std::size_t dash = w.find("-order");
                if (dash != std::string::npos && dash + 6 == w.size() && one_of(kOrders, std::string_view(w).substr(0, dash))) {
                    ++i;
                    continue;
                }
            }
            if (begun && one_of(PHRASE_BREAKS, w))
                break;
            // "envelope x = [...]": a symbol given a value is stated, not asked.
            if (begun && i + 1 < end && (tokens[i + 1].text == "=" || tokens[i + 1].text == ":"))
                break;
            begun = true;
            out.head.push_back(std::move(w));
            out.head_end = ++i;
            continue;
        }
        // "stage 2's gain": the possessor says whose result, the noun after it which.
        if (begun && t.kind == TokenKind::Number && i + 3 < end && tokens[i + 1].text == "'" && !tokens[i + 1].spaced &&
            tokens[i + 2].lower == "s" && !tokens[i + 2].spaced && tokens[i + 3].kind == TokenKind::Word &&
            !one_of(PHRASE_BREAKS, tokens[i + 3].lower)) {
            out.head.clear();
            i += 3;
            continue;
        }
        // "the first 5 outputs": a count after a word that picks samples belongs to the phrase.
        if (begun && t.kind == TokenKind::Number && i + 1 < end && tokens[i + 1].kind == TokenKind::Word &&
            out.head.size() == 1 && (out.head[0] == "first" || out.head[0] == "last" || out.head[0] == "next")) {
            ++i;
            continue;
        }
        // "full (linear) convolution", "the DFT-even (periodic) Hann window": a word saying which form of the
        // thing, glossed in brackets; the phrase goes on to the thing. ("the average (DC) level" keeps its
        // bracket: the gloss there names the thing itself.)
        static constexpr std::array<std::string_view, 10> kForms = {
            "full", "complete", "whole", "entire", "ordinary", "plain", "dft-even", "periodic", "symmetric", "linear"};
        if (question && begun && t.text == "(" && i + 2 < end && one_of(kForms, out.head.back())) {
            std::size_t close = i + 1;
            while (close < end && close < i + 4 && tokens[close].kind == TokenKind::Word)
                ++close;
            if (close > i + 1 && close + 1 < end && tokens[close].text == ")" && tokens[close + 1].kind == TokenKind::Word &&
                !one_of(PHRASE_BREAKS, tokens[close + 1].lower)) {
                i = close + 1;
                continue;
            }
        }
        // A value before the phrase ("a 2:1 power ratio", "a 50 % duty cycle") is no part of what is asked.
        bool ratio_colon = t.text == ":" && i > start && tokens[i - 1].kind == TokenKind::Number;
        // "the 4-point circular convolution": the dash joining a count to its word.
        bool count_dash = t.text == "-" && !t.spaced && i > start && tokens[i - 1].kind == TokenKind::Number &&
                          i + 1 < end && tokens[i + 1].kind == TokenKind::Word && !tokens[i + 1].spaced;
        if (!begun && (t.kind == TokenKind::Number || t.text == "'" || t.text == "%" || ratio_colon || count_dash)) {
            ++i;
            continue;
        }
        break;
    }
    if (i >= end || !one_of(COMPLEMENT_LINKS, tokens[i].lower))
        return out;
    for (std::size_t j = i + 1; j < end && out.complement.size() < 6; ++j) {
        if (tokens[j].kind != TokenKind::Word)
            break;
        std::string w = without_apostrophes(tokens[j].lower);
        if (one_of(COMPLEMENT_SKIPS, w))
            continue;
        if (one_of(PHRASE_BREAKS, w))
            break;
        // "of x = [1, 2]": x is a value being stated, not what the result is of.
        if (j + 1 < end && (tokens[j + 1].text == "=" || tokens[j + 1].text == ":"))
            break;
        out.complement.push_back(std::move(w));
    }
    return out;
}

namespace {

// The run of up to seven words that closes tokens[0, end) before its end marks: [start, stop).
std::pair<std::size_t, std::size_t> closing_words(const std::vector<QuestionToken> &tokens, std::size_t end) {
    std::size_t stop = end;
    while (stop > 0 && tokens[stop - 1].kind == TokenKind::Symbol && tokens[stop - 1].text.size() == 1 &&
           std::string_view(".?!").find(tokens[stop - 1].text) != std::string_view::npos)
        --stop;
    std::size_t start = stop;
    while (start > 0 && tokens[start - 1].kind == TokenKind::Word && stop - start < 7)
        --start;
    return {start, stop};
}

} // namespace

// "... is 8.49 V. Is that right? What should it be?": closing sentences that only ask whether a value given
// is right ask for the result that value was given for. Where they start, or the end of the tokens.
std::size_t checking_coda_start(const std::vector<QuestionToken> &tokens) {
    static constexpr std::array<std::string_view, 22> kChecking = {
        "is", "was", "that", "this", "it", "right", "correct", "true", "wrong", "accurate", "what", "should",
        "be", "really", "so", "or", "not", "am", "i", "the", "value", "answer"};
    // "That's what my colleague's note says.", "The design review sheet says so.": who gave the value.
    static constexpr std::array<std::string_view, 20> kReporting = {
        "says", "said", "claims", "claimed", "wrote", "that's", "my", "his", "her", "our", "their", "note",
        "report", "sheet", "review", "design", "colleague", "colleague's", "teammate", "datasheet"};
    std::size_t from = tokens.size(), found = tokens.size();
    for (int sentences = 0; sentences < 2 && from > 0; ++sentences) {
        auto [start, stop] = closing_words(tokens, from);
        if (start < 2 || start == stop || std::string_view(".?!").find(tokens[start - 1].text) == std::string_view::npos ||
            tokens[start - 1].text.size() != 1)
            break;
        bool checks = false;
        for (std::size_t k = start; k < stop; ++k) {
            if (!one_of(kChecking, tokens[k].lower) && !one_of(kReporting, tokens[k].lower)) {
                checks = false;
                break;
            }
            static constexpr std::array<std::string_view, 10> kVerdicts = {"right", "correct", "true", "wrong", "accurate",
                                                                           "should", "says", "said", "claims", "wrote"};
            checks = checks || one_of(kVerdicts, tokens[k].lower);
        }
        if (!checks)
            break;
        from = found = start;
    }
    return found;
}

namespace {

// "I need the carrier amplitude to set the detector. What is it?": a last question that names nothing
// but "it" or "that" asks for what the sentence before it asks for, when that sentence asks ("I need",
// "find"). Where that last question starts, or the end of the tokens.
std::size_t pronoun_question_start(const std::vector<QuestionToken> &tokens) {
    const std::size_t none = tokens.size();
    if (tokens.size() < 4 || tokens.back().text != "?")
        return none;
    std::size_t from = tokens.size() - 1;
    while (from > 0 && tokens[from - 1].kind == TokenKind::Word && tokens.size() - 1 - from < 6)
        --from;
    if (from < 2 || from + 1 >= tokens.size() || std::string_view(".!;").find(tokens[from - 1].text) == std::string_view::npos ||
        tokens[from - 1].text.size() != 1)
        return none;
    static constexpr std::array<std::string_view, 4> kOpen = {"what", "what's", "whats", "how"};
    static constexpr std::array<std::string_view, 3> kBack = {"it", "that", "this"};
    static constexpr std::array<std::string_view, 16> kOther = {
        "is", "was", "would", "will", "be", "then", "now", "exactly", "roughly", "approximately",
        "much", "big", "large", "please", "going", "to"};
    // "What should I get?", "what do we expect?": asks for the answer itself, as "what is it?" does.
    static constexpr std::array<std::string_view, 8> kAnswer = {"should", "do", "does", "i", "we", "you", "get", "expect"};
    bool back = false;
    for (std::size_t k = from; k + 1 < tokens.size(); ++k) {
        std::string_view w = tokens[k].lower;
        if (k == from ? !one_of(kOpen, w) : !(one_of(kBack, w) || one_of(kOther, w) || one_of(kAnswer, w)))
            return none;
        back = back || one_of(kBack, w) || w == "what's" || w == "whats" || w == "get" || w == "expect";
    }
    if (!back)
        return none;
    // The sentence before must itself ask: "I need the ...", "find the ...".
    std::size_t begin = from - 1;
    while (begin > 0 && !ends_clause(tokens, begin - 1))
        --begin;
    for (std::size_t k = begin; k + 1 < from; ++k)
        if (opens_question(tokens, k))
            return from;
    return none;
}

// "Is the filter ... stable? Please tell me.": a last sentence that only asks politely for an answer asks
// nothing of its own; the question before it asks. Where it starts, or the end of the tokens.
std::size_t polite_coda_start(const std::vector<QuestionToken> &tokens) {
    const std::size_t none = tokens.size();
    if (std::size_t check = checking_coda_start(tokens); check < none)
        return check;
    auto [from, stop] = closing_words(tokens, tokens.size());
    if (from < 2 || from == stop || tokens[from - 1].text != "?")
        return none;
    static constexpr std::array<std::string_view, 13> kPolite = {"please", "pls", "kindly", "tell", "show", "me", "us",
                                                                 "can", "could", "you", "thanks", "thank", "just"};
    bool tells = false;
    for (std::size_t k = from; k < stop; ++k) {
        if (!one_of(kPolite, tokens[k].lower))
            return none;
        tells = tells || tokens[k].lower == "tell" || tokens[k].lower == "show";
    }
    return tells ? from : none;
}

std::pair<std::size_t, std::size_t> find_asked_clause(const std::vector<QuestionToken> &tokens) {
    // "The lab sheet says the rectified average ... is 8.49 V. Is that right?": the result the value was given
    // for is asked, named after the words that say who gave it.
    if (std::size_t check = checking_coda_start(tokens); check < tokens.size()) {
        auto [start, end] = find_asked_clause(std::vector<QuestionToken>(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(check)));
        static constexpr std::array<std::string_view, 6> kGave = {"says", "said", "claims", "claimed", "lists", "wrote"};
        // "Is it right that the free-space loss ... is about 185 dB?": so after the words that doubt it.
        static constexpr std::array<std::string_view, 4> kDoubting = {"right", "true", "correct", "so"};
        for (std::size_t k = start; k + 1 < end; ++k)
            if (one_of(kGave, tokens[k].lower) || (one_of(kDoubting, tokens[k].lower) && tokens[k + 1].lower == "that")) {
                start = tokens[k + 1].lower == "that" ? k + 2 : k + 1;
                break;
            }
        return {start, end};
    }
    if (std::size_t coda = polite_coda_start(tokens); coda < tokens.size())
        return find_asked_clause(std::vector<QuestionToken>(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(coda)));
    if (std::size_t back = pronoun_question_start(tokens); back < tokens.size())
        return find_asked_clause(std::vector<QuestionToken>(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(back)));
    std::size_t start = 0;
    // "what magnitude does the filter give if ...": the verb an auxiliary waits for, with a condition after
    // it, asks no new question.
    bool opened = false, waiting = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string &w = tokens[i].lower;
        if (tokens[i].kind == TokenKind::Symbol && std::string_view(".?!;").find(tokens[i].text) != std::string_view::npos)
            opened = waiting = false;
        if (waiting && (w == "give" || w == "gives") && i + 1 < tokens.size() &&
            (tokens[i + 1].lower == "if" || tokens[i + 1].lower == "when"))
            continue;
        if (opens_question(tokens, i))
            start = i, opened = true;
        else if (opened && (w == "does" || w == "do" || w == "did" || w == "would" || w == "will" || w == "can"))
            waiting = true;
    }
    // "What is the maximum correlation value? Compute the cross-correlation of x = [...] ...": the sentence the
    // "?" closes asks; an order after it that gives values says what to work from. One with none ("I want the
    // imaginary part") says more of what is asked.
    std::size_t mark = tokens.size();
    for (std::size_t i = tokens.size(); i > 0; --i)
        if (tokens[i - 1].text == "?") {
            mark = i - 1;
            break;
        }
    bool values_after = false;
    for (std::size_t i = start; i < tokens.size() && mark < start; ++i)
        values_after = values_after || tokens[i].kind == TokenKind::Number || tokens[i].kind == TokenKind::List;
    if (mark < start && values_after) {
        std::size_t sentence = mark;
        while (sentence > 0 && !(tokens[sentence - 1].kind == TokenKind::Symbol && tokens[sentence - 1].text.size() == 1 &&
                                 std::string_view(".?!;").find(tokens[sentence - 1].text) != std::string_view::npos))
            --sentence;
        for (std::size_t i = sentence; i < mark; ++i)
            if (opens_question(tokens, i))
                start = i;
    }
    // "b = [1, 1], f = 2 kHz. Phase of H in radians: ____": a blank to fill in closing the question asks
    // for what its own sentence names, though no question word opens it.
    std::size_t blank = tokens.size();
    while (blank > 0 && (tokens[blank - 1].text == "?" || tokens[blank - 1].text == "." ||
                         (!tokens[blank - 1].text.empty() &&
                          tokens[blank - 1].text.find_first_not_of('_') == std::string::npos)))
        --blank;
    bool has_blank = false;
    for (std::size_t k = blank; k < tokens.size(); ++k)
        has_blank = has_blank || tokens[k].text.find('_') != std::string::npos;
    if (has_blank) {
        std::size_t sentence = blank;
        while (sentence > 0 && !(tokens[sentence - 1].kind == TokenKind::Symbol && tokens[sentence - 1].text.size() == 1 &&
                                 std::string_view(".?!;").find(tokens[sentence - 1].text) != std::string_view::npos))
            --sentence;
        if (sentence < blank && start < sentence)
            start = sentence;
    }
    for (std::size_t i = start + 1; i < tokens.size(); ++i) {
        const QuestionToken &t = tokens[i];
        if (t.kind == TokenKind::Symbol && !t.text.empty() &&
            std::string_view(".?!;").find(t.text) != std::string_view::npos)
            return {start, i};
    }
    return {start, tokens.size()};
}

} // namespace

void move_leading_question_last(std::vector<QuestionToken> &tokens) {
    auto ends = [&](std::size_t k) { return ends_sentence(tokens[k]); };
    std::size_t mark = tokens.size();
    for (std::size_t i = tokens.size(); i > 0 && mark == tokens.size(); --i)
        if (tokens[i - 1].text == "?")
            mark = i - 1;
    if (mark + 1 >= tokens.size())
        return;
    // "For the lab report (2023): is this IIR stable?": a label before the question keeps its place in front.
    std::size_t from = mark;
    while (from > 0 && !ends(from - 1) && tokens[from - 1].text != ":")
        --from;
    // Only statements of values follow: a clause that asks or orders of its own ("First 5 samples please", "Use
    // 30 m/s instead.") keeps its place, as does a gloss in brackets. A question that only asks for help ("Can
    // someone check my numbers? ... and want the full output sequence") leaves what is wanted to what follows.
    static constexpr std::array<std::string_view, 3> kPlease = {"please", "pls", "plz"};
    static constexpr std::array<std::string_view, 5> kWanting = {"want", "wants", "need", "needs", "needed"};
    static constexpr std::array<std::string_view, 4> kWhole = {"the", "all", "every", "its"};
    static constexpr std::array<std::string_view, 13> kHelp = {"can", "could", "would", "will", "does", "do", "did",
                                                               "is", "are", "should", "may", "anyone", "someone"};
    static constexpr std::array<std::string_view, 12> kOrders = {"use", "assume", "take", "suppose", "ignore", "replace",
                                                                 "make", "change", "set", "let", "treat", "instead"};
    static constexpr std::array<std::string_view, 5> kJoins = {"and", "then", "so", "also", "but"};
    if (from == mark || tokens[mark + 1].text == "(")
        return;
    const bool helps = one_of(kHelp, tokens[from].lower);
    bool values = false;
    for (std::size_t i = mark + 1; i < tokens.size(); ++i) {
        const QuestionToken &before = tokens[i - 1];
        // an asking word inside a clause ("without saying what kind it is", ", which samples at 2 kHz") asks nothing
        const bool opens_clause = ends(i - 1) || before.text == ":" || one_of(kJoins, before.lower) ||
                                  (before.text == "," && tokens[i].lower != "which");
        if (tokens[i].text == "!" || one_of(kPlease, tokens[i].lower) || tokens[i].lower == "instead" ||
            (opens_clause && opens_question(tokens, i)) || (ends(i - 1) && one_of(kOrders, tokens[i].lower)) ||
            (helps && one_of(kWanting, tokens[i].lower) && i + 1 < tokens.size() && one_of(kWhole, tokens[i + 1].lower)))
            return;
        values = values || tokens[i].kind == TokenKind::Number || tokens[i].kind == TokenKind::List;
    }
    if (!values)
        return;
    // "Cascade NF? LNA 0.8dB NF/18dB gain, then ...": a question of no asking word is moved only before a
    // closed sentence; put after loose values, it would read as one with them.
    bool asks = false;
    for (std::size_t i = from; i < mark && !asks; ++i)
        asks = opens_question(tokens, i);
    if (!asks && !ends(tokens.size() - 1) && tokens.back().text != ":")
        return;
    std::vector<QuestionToken> asking(tokens.begin() + static_cast<std::ptrdiff_t>(from),
                                      tokens.begin() + static_cast<std::ptrdiff_t>(mark + 1));
    tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(from), tokens.begin() + static_cast<std::ptrdiff_t>(mark + 1));
    // The values' last sentence is closed before the question, unless a colon sets the question off already.
    if (!ends(tokens.size() - 1) && tokens.back().text != ":")
        tokens.push_back({".", ".", std::numeric_limits<double>::quiet_NaN(), false, TokenKind::Symbol});
    asking.front().spaced = true;
    tokens.insert(tokens.end(), asking.begin(), asking.end());
}

// The reading asks for the clause of one question many times over; a few recent answers are kept, each
// with the tokens it was found in, compared whole.
std::pair<std::size_t, std::size_t> asked_clause(const std::vector<QuestionToken> &tokens) {
    struct Memo {
        std::vector<std::pair<TokenKind, std::string>> tokens;
        std::pair<std::size_t, std::size_t> clause;
    };
    thread_local std::array<Memo, 4> memo;
    thread_local std::size_t next = 0;
    for (const Memo &m : memo)
        if (m.tokens.size() == tokens.size() && !tokens.empty() &&
            std::equal(tokens.begin(), tokens.end(), m.tokens.begin(),
                       [](const QuestionToken &t, const auto &k) { return t.kind == k.first && t.text == k.second; }))
            return m.clause;
    std::pair<std::size_t, std::size_t> clause = find_asked_clause(tokens);
    Memo &slot = memo[next++ % memo.size()];
    slot.tokens.clear();
    for (const QuestionToken &t : tokens)
        slot.tokens.emplace_back(t.kind, t.text);
    slot.clause = clause;
    return clause;
}

void drop_asking_words(std::vector<std::string> &head) {
    // "SNR needed", "coefficients please": words after the noun that only ask.
    static constexpr std::array<std::string_view, 7> kAsking = {"needed", "required", "necessary", "please",
                                                                "wanted", "expected", "allowed"};
    while (head.size() >= 2 && one_of(kAsking, head.back()))
        head.pop_back();
    // "how much power am I losing": an auxiliary and its subject after the noun end the phrase.
    static constexpr std::array<std::string_view, 12> kAux = {"am", "is", "are", "do", "does", "did",
                                                              "will", "would", "can", "could", "should", "must"};
    static constexpr std::array<std::string_view, 7> kPronouns = {"i", "we", "you", "it", "they", "he", "she"};
    for (std::size_t k = 1; k + 1 < head.size(); ++k)
        if (one_of(kAux, head[k]) && one_of(kPronouns, head[k + 1])) {
            head.resize(k);
            break;
        }
    // "how much power reaches the gateway", "what signal arrives at the receiver": a verb of arriving after
    // the noun ends it; where it arrives says which result, as the words of the sentence do.
    static constexpr std::array<std::string_view, 4> kArriving = {"reaches", "reach", "arrives", "arrive"};
    for (std::size_t k = 1; k < head.size(); ++k)
        if (one_of(kArriving, head[k])) {
            head.resize(k);
            break;
        }
    // "which coefficients go into the recursive part", "what harmonics sit above": the verb after the noun.
    static constexpr std::array<std::string_view, 8> kPlacing = {"go", "goes", "belong", "belongs",
                                                                 "sit", "sits", "appear", "appears"};
    if (head.size() >= 2 && one_of(kPlacing, head.back()))
        head.pop_back();
    // "how much power ends up in one sideband": the phrasal verb after the noun.
    if (head.size() >= 3 && head.back() == "up" && (head[head.size() - 2] == "ends" || head[head.size() - 2] == "end"))
        head.resize(head.size() - 2);
    // "total power including both sidebands": what the amount takes in says nothing of which it is.
    static constexpr std::array<std::string_view, 3> kIncluding = {"including", "excluding", "counting"};
    for (std::size_t k = 1; k + 1 < head.size(); ++k)
        if (one_of(kIncluding, head[k])) {
            head.resize(k);
            break;
        }
    // "the loss expressed as a ratio", "the gain written in dB": the participle before the form asks nothing.
    static constexpr std::array<std::string_view, 4> kExpressed = {"expressed", "written", "quoted", "stated"};
    if (head.size() >= 2 && one_of(kExpressed, head.back()))
        head.pop_back();
}

// "|X[k]| for every bin", "all k", "every lag": the index left open takes every value, which is the whole
// result.
bool says_every_index(const std::vector<QuestionToken> &tokens) {
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        const std::string &w = tokens[i].lower;
        if (w != "every" && w != "each" && w != "all")
            continue;
        std::size_t j = i + 1;
        // "each of the bins", "all 8 bins": the whole count of them ("every 8 bins" is not).
        const bool of = (w == "each" || w == "all") && tokens[j].lower == "of" && j + 1 < tokens.size();
        if (of)
            ++j;
        if (tokens[j].lower == "the" && j + 1 < tokens.size())
            ++j;
        // "all six bins": the count in words
        static constexpr std::string_view kCounts[] = {"two", "three", "four", "five", "six", "seven", "eight",
                                                       "nine", "ten", "eleven", "twelve", "sixteen"};
        if ((tokens[j].kind == TokenKind::Number || one_of(kCounts, tokens[j].lower)) &&
            j + 1 < tokens.size() && (w == "all" || of))
            ++j;
        // "all six DFT bins": the transform's name before its bins
        if ((tokens[j].lower == "dft" || tokens[j].lower == "fft") && j + 1 < tokens.size())
            ++j;
        std::string next = normalize_word(tokens[j].lower);
        if (tokens[j].kind == TokenKind::Word && (next == "bin" || next == "index" || next == "k" || next == "lag"))
            return true;
    }
    // "|X[k]| for k = 0..7", "k = 0 to 7": the index given a range from the first bin.
    for (std::size_t i = 0; i + 3 < tokens.size(); ++i)
        if (tokens[i].lower == "k" && tokens[i + 1].text == "=" && tokens[i + 2].kind == TokenKind::Number &&
            tokens[i + 2].value == 0.0 && (tokens[i + 3].text == ".." || tokens[i + 3].lower == "to"))
            return true;
    return false;
}

// The question's last word, past a polite one and its closing marks, is "values".
bool asks_values_last(const std::vector<QuestionToken> &tokens) {
    std::size_t k = tokens.size();
    while (k > 0 && (tokens[k - 1].kind == TokenKind::Symbol || tokens[k - 1].lower == "pls" ||
                     tokens[k - 1].lower == "please" || tokens[k - 1].lower == "plz"))
        --k;
    return k > 0 && tokens[k - 1].lower == "values";
}

std::vector<std::string> asked_words(const std::vector<QuestionToken> &tokens) {
    std::vector<std::string> head = asked_phrase(tokens).head;
    drop_asking_words(head);
    // "what comes out": the output.
    if (head.size() == 2 && (head[0] == "comes" || head[0] == "come") && head[1] == "out")
        return {"output"};
    // "what does the SWR meter show", "what would a DC voltmeter read": the subject of a verb of showing is
    // what is asked; the helper verb, its article and the verb itself ask nothing.
    static constexpr std::array<std::string_view, 14> kShowing = {
        "show", "shows", "read", "reads", "display", "displays", "indicate", "indicates", "see", "sees",
        "give", "gives", "say", "says"};
    static constexpr std::array<std::string_view, 8> kHelpers = {"does", "do", "did", "the", "a", "an", "my", "your"};
    // "the SWR meter reading": the instrument and its reading are the quantity it measures.
    while (head.size() >= 2 && (head.back() == "reading" || head.back() == "readout" ||
                                (head.back() == "meter" && !one_of(kShowing, head[head.size() - 2]))))
        head.pop_back();
    // "what does its output look like": the subject is asked.
    if (head.size() >= 3 && head.back() == "like" && (head[head.size() - 2] == "look" || head[head.size() - 2] == "looks")) {
        std::vector<std::string> subject;
        for (std::size_t i = 0; i + 2 < head.size(); ++i)
            if (!one_of(kHelpers, head[i]) && head[i] != "its" && head[i] != "their")
                subject.push_back(head[i]);
        if (!subject.empty())
            return subject;
    }
    // "what does the Hilbert transform give?": the verb of showing closes the question and the asked phrase
    // after it is empty; its subject, between the helper verb and it, is what is asked.
    if (head.empty() && tokens.size() >= 4) {
        std::size_t stop = tokens.back().text == "?" ? tokens.size() - 1 : tokens.size();
        static constexpr std::array<std::string_view, 5> kAsking = {"does", "do", "did", "would", "will"};
        if (stop >= 4 && one_of(kShowing, tokens[stop - 1].lower)) {
            std::size_t from = stop - 1;
            while (from > 0 && tokens[from - 1].kind == TokenKind::Word && !one_of(kAsking, tokens[from - 1].lower))
                --from;
            if (from >= 2 && one_of(kAsking, tokens[from - 1].lower) && tokens[from - 2].lower == "what") {
                std::vector<std::string> subject;
                for (std::size_t i = from; i + 1 < stop; ++i)
                    if (!one_of(kHelpers, tokens[i].lower) && tokens[i].lower != "its" && tokens[i].lower != "their")
                        subject.push_back(tokens[i].lower);
                if (!subject.empty() && std::none_of(subject.begin(), subject.end(), [](const std::string &w) {
                        return w == "i" || w == "we" || w == "you" || w == "it" || w == "they" || w == "this" || w == "that";
                    }))
                    return subject;
            }
        }
    }
    if (head.size() >= 2 && one_of(kShowing, head.back())) {
        std::vector<std::string> subject(head.begin(), head.end() - 1);
        std::size_t lead = 0;
        while (lead < subject.size() && one_of(kHelpers, subject[lead]))
            ++lead;
        subject.erase(subject.begin(), subject.begin() + static_cast<std::ptrdiff_t>(lead));
        if (subject.size() >= 2 && subject.back() == "meter")
            subject.pop_back();
        if (!subject.empty() && std::none_of(subject.begin(), subject.end(), [](const std::string &w) {
                return w == "i" || w == "we" || w == "you" || w == "it" || w == "they";
            }))
            return subject;
    }
    return head;
}

namespace {
NounPhrase find_asked_phrase(const std::vector<QuestionToken> &tokens);
} // namespace

// Each reading asks for the asked phrase of one question many times over; as with the asked clause, a few
// recent answers are kept, each with the tokens it was found in, compared whole.
NounPhrase asked_phrase(const std::vector<QuestionToken> &tokens) {
    struct Memo {
        std::vector<QuestionToken> tokens;
        NounPhrase phrase;
    };
    thread_local std::array<Memo, 4> memo;
    thread_local std::size_t next = 0;
    auto same = [](const QuestionToken &a, const QuestionToken &b) {
        return a.kind == b.kind && a.spaced == b.spaced && a.text == b.text && a.lower == b.lower;
    };
    for (const Memo &m : memo)
        if (!tokens.empty() && m.tokens.size() == tokens.size() &&
            std::equal(tokens.begin(), tokens.end(), m.tokens.begin(), same))
            return m.phrase;
    NounPhrase phrase = find_asked_phrase(tokens);
    Memo &slot = memo[next++ % memo.size()];
    slot.tokens = tokens;
    slot.phrase = phrase;
    return phrase;
}

namespace {

NounPhrase find_asked_phrase(const std::vector<QuestionToken> &tokens) {
    // "hey, ...", "ok so ...": a greeting before the question asks nothing.
    static constexpr std::array<std::string_view, 8> kGreetings = {"hey", "hi", "hello", "ok", "okay", "so", "um", "yo"};
    std::size_t first = 0;
    while (first < tokens.size() && (one_of(kGreetings, tokens[first].lower) || tokens[first].text == ","))
        ++first;
    if (first > 0 && first < tokens.size()) {
        std::vector<QuestionToken> rest(tokens.begin() + static_cast<std::ptrdiff_t>(first), tokens.end());
        NounPhrase phrase = asked_phrase(rest);
        if (!phrase.head.empty())
            phrase.head_end += first;
        return phrase;
    }
    if (tokens.empty())
        return {};
    if (std::size_t back = std::min(pronoun_question_start(tokens), polite_coda_start(tokens)); back < tokens.size())
        return asked_phrase(std::vector<QuestionToken>(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(back)));
    // "rms of a sine with 12 V peak, in volts": a closing ", in <unit>" says the form of the answer; the
    // asked words are before it.
    {
        std::size_t stop = tokens.back().text == "?" || tokens.back().text == "." ? tokens.size() - 1 : tokens.size();
        // Only after words that name something ("..., 12 V peak, in volts"), not after a stated value
        // ("P2/P1 = 0.04, in decibels?"), which leaves the unit alone to ask.
        if (stop >= 5 && tokens[stop - 1].kind == TokenKind::Word && tokens[stop - 2].lower == "in" &&
            tokens[stop - 3].text == "," && tokens[stop - 4].kind == TokenKind::Word &&
            !parse_unit(tokens[stop - 4].text) && !unit_spelling(tokens[stop - 4].text).unit) {
            std::vector<QuestionToken> before(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(stop - 3));
            before.push_back(QuestionToken{"?", "?", std::numeric_limits<double>::quiet_NaN(), false, TokenKind::Symbol});
            if (NounPhrase phrase = asked_phrase(before); !phrase.head.empty())
                return phrase;
        }
    }
    // "amplitude of the 3rd side frequency J_3(beta), relative to the unmodulated carrier?": a closing
    // ", relative to <a thing>" says what the answer is measured against, and ", as the edges imply" what
    // tells it; the asked words are before it.
    {
        std::size_t stop = tokens.back().text == "?" || tokens.back().text == "." ? tokens.size() - 1 : tokens.size();
        std::size_t comma = stop;
        for (std::size_t k = stop; k-- > 0 && comma == stop;)
            if (tokens[k].text == ",")
                comma = k;
            else if (tokens[k].kind != TokenKind::Word)
                break;
        // ", as the edges imply": what tells the answer, said after it
        static constexpr std::string_view kTelling[] = {"imply", "implies", "suggest", "suggests", "indicate",
                                                        "indicates", "show", "shows", "say", "says", "dictate", "dictates"};
        bool relative = comma + 3 < stop && reference_opening(tokens, comma + 1) > 0;
        bool as_told = comma + 3 < stop && tokens[comma + 1].lower == "as" &&
                       one_of(kTelling, tokens[stop - 1].lower);
        if (comma >= 2 && (relative || as_told) && (tokens[comma - 1].kind == TokenKind::Word || tokens[comma - 1].text == ")")) {
            std::vector<QuestionToken> before(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(comma));
            before.push_back(QuestionToken{"?", "?", std::numeric_limits<double>::quiet_NaN(), false, TokenKind::Symbol});
            if (NounPhrase phrase = asked_phrase(before); !phrase.head.empty())
                return phrase;
        }
    }
    // "Need the BER of ..., can you work it out?": a last part that only asks for "it" points back to what
    // was named before it.
    {
        std::size_t stop = tokens.back().text == "?" ? tokens.size() - 1 : tokens.size();
        std::size_t cut = stop;
        while (cut > 0 && tokens[cut - 1].kind == TokenKind::Word && stop - cut <= 7)
            --cut;
        static constexpr std::array<std::string_view, 4> kModal = {"can", "could", "would", "will"};
        static constexpr std::array<std::string_view, 3> kBack = {"it", "this", "that"};
        bool points_back = cut > 1 && cut + 2 < stop && tokens[cut - 1].text == "," && one_of(kModal, tokens[cut].lower) &&
                           tokens[cut + 1].lower == "you" &&
                           std::any_of(tokens.begin() + static_cast<std::ptrdiff_t>(cut + 2),
                                       tokens.begin() + static_cast<std::ptrdiff_t>(stop),
                                       [](const QuestionToken &t) { return one_of(kBack, t.lower); });
        if (points_back) {
            std::vector<QuestionToken> before(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(cut - 1));
            before.push_back(tokens.back().text == "?" ? tokens.back() : QuestionToken{"?", "?", std::numeric_limits<double>::quiet_NaN(), false, TokenKind::Symbol});
            return asked_phrase(before);
        }
    }
    // "... respond to a step input? First 5 samples please.": a last sentence of words ending in "please"
    // is what is asked.
    {
        std::size_t stop = tokens.size();
        while (stop > 0 && (tokens[stop - 1].text == "." || tokens[stop - 1].text == "!" || tokens[stop - 1].text == "?"))
            --stop;
        std::size_t from = stop;
        auto ends_sentence = [](const QuestionToken &t) {
            return t.kind == TokenKind::Symbol && t.text.size() == 1 && std::string_view(".?!;:").find(t.text) != std::string_view::npos;
        };
        while (from > 0 && stop - from <= 6 && !ends_sentence(tokens[from - 1]))
            --from;
        bool plain = from < stop && stop - from <= 6 && from > 0 && ends_sentence(tokens[from - 1]) &&
                     std::all_of(tokens.begin() + static_cast<std::ptrdiff_t>(from), tokens.begin() + static_cast<std::ptrdiff_t>(stop),
                                 [](const QuestionToken &t) { return t.kind == TokenKind::Word || t.kind == TokenKind::Number; });
        // "I want a 2nd-order Butterworth high-pass ... at 80 Hz. Numerator?": a short last question of words.
        // Not "Where are poles?", whose first word asks and is no noun.
        bool short_question = plain && stop < tokens.size() && tokens[stop].text == "?" && stop - from <= 3 &&
                              tokens[from].kind == TokenKind::Word && !is_question_verb(tokens[from].lower) &&
                              !one_of(NOT_ASKING_WORDS, tokens[from].lower) && !one_of(PHRASE_BREAKS, tokens[from].lower) &&
                              tokens[from].lower != "why";
        // "The PA stage has a power gain of 8. In dB?": a last question of a unit alone asks for that unit.
        bool unit_alone = plain && stop < tokens.size() && tokens[stop].text == "?" && stop - from == 2 &&
                          (tokens[from].lower == "in" || tokens[from].lower == "as") &&
                          (tokens[from + 1].lower == "db" || tokens[from + 1].lower.starts_with("decibel"));
        if (unit_alone)
            return noun_phrase(tokens, from + 1, stop, true);
        if (plain && (tokens[stop - 1].lower == "please" || short_question)) {
            NounPhrase phrase = noun_phrase(tokens, from, stop, true);
            if (!phrase.head.empty())
                return phrase;
        }
    }
    auto [start, end] = asked_clause(tokens);
    // "stages: ... 20 dB gain. total gain of the chain?": the sentence that ends in "?" asks.
    if (end < tokens.size() && tokens[end].text != "?" && tokens.back().text == "?" && !opens_question(tokens, start)) {
        std::size_t last = tokens.size() - 1;
        while (last > end && std::string_view(".!;").find(tokens[last - 1].text) == std::string_view::npos)
            --last;
        if (last > end && last + 1 < tokens.size()) {
            std::vector<QuestionToken> sentence(tokens.begin() + static_cast<std::ptrdiff_t>(last), tokens.end());
            NounPhrase phrase = asked_phrase(sentence);
            if (!phrase.head.empty()) {
                phrase.head_end += last;
                return phrase;
            }
        }
    }
    // "the power ratio is what?", "as a power ratio that's what, roughly?": "what" asked last, after a verb of
    // being; the noun phrase before the verb is what is asked.
    if (tokens[start].lower == "what" && start > 1) {
        static constexpr std::array<std::string_view, 6> kBeing = {"is", "are", "that's", "it's", "thats", "was"};
        static constexpr std::array<std::string_view, 5> kAfter = {"roughly", "approximately", "exactly", "then", "now"};
        bool last = std::all_of(tokens.begin() + static_cast<std::ptrdiff_t>(start + 1), tokens.begin() + static_cast<std::ptrdiff_t>(end),
                                [](const QuestionToken &t) { return t.text == "," || one_of(kAfter, t.lower); });
        std::size_t verb = start - 1;
        if (last && one_of(kBeing, tokens[verb].lower)) {
            std::size_t from = verb;
            while (from > 0 && std::string_view(".?!;:,").find(tokens[from - 1].text) == std::string_view::npos)
                --from;
            while (from < verb && (tokens[from].lower == "as" || tokens[from].lower == "in" || tokens[from].lower == "into"))
                ++from;
            NounPhrase phrase = noun_phrase(tokens, from, verb, true);
            if (!phrase.head.empty() && phrase.head_end == verb)
                return phrase;
        }
    }
    if (std::optional<std::size_t> to = conversion_target(tokens, start, end))
        return noun_phrase(tokens, *to, end, true);
    // "how big is the reflection coefficient": the size of what follows the verb is asked.
    if (tokens[start].lower == "how" && start + 3 < end && (tokens[start + 1].lower == "big" || tokens[start + 1].lower == "large") &&
        (tokens[start + 2].lower == "is" || tokens[start + 2].lower == "are")) {
        // Not "how big is the 3rd harmonic compared with the fundamental": the size relative to another.
        NounPhrase subject = noun_phrase(tokens, start + 3, end, true);
        std::size_t after = subject.head_end;
        static constexpr std::array<std::string_view, 6> kRelating = {"compared", "relative", "than", "versus", "vs", "against"};
        bool relating = false;
        for (std::size_t k = start + 3; k < end && k < after + 3; ++k)
            relating = relating || one_of(kRelating, tokens[k].lower);
        if (!subject.head.empty() && !relating)
            return subject;
    }
    // "Express a 5 kW transmitter in decibels relative to one watt": the unit it is expressed in is asked.
    if (tokens[start].lower == "express" || tokens[start].lower == "convert")
        for (std::size_t k = start + 2; k + 1 < end; ++k) {
            const std::string &w = tokens[k + 1].lower;
            if ((tokens[k].lower == "in" || tokens[k].lower == "into" || tokens[k].lower == "as" || tokens[k].lower == "to") &&
                (w == "db" || w == "dbm" || w == "dbw" || w.starts_with("decibel") || w.starts_with("watt")))
                return noun_phrase(tokens, k + 1, end, true);
            // "convert the typical figure to a power ratio": what it is converted to is asked.
            if ((tokens[k].lower == "into" || tokens[k].lower == "to") && (w == "a" || w == "an") && k + 2 < end &&
                tokens[k + 2].kind == TokenKind::Word)
                if (NounPhrase to = noun_phrase(tokens, k + 1, end, true); !to.head.empty())
                    return to;
        }
    if (opens_question(tokens, start)) {
        // "Given: ... Find: the symbol error probability.": a colon after the verb sets off what it asks for.
        std::size_t from = start + 1;
        if (from + 1 < end && !writing_particle(tokens[start].lower).empty() && tokens[from].lower == writing_particle(tokens[start].lower))
            ++from;
        if (from + 1 < end && tokens[from].text == ":" && tokens[start].lower != "what" && tokens[start].lower != "which" &&
            tokens[start].lower != "how")
            ++from;
        return noun_phrase(tokens, from, end, true);
    }
    // "notch filter at 1k, Q 10, fs 8k: a coefficients": a terse question asks in its last part.
    auto terse_tail = [&]() -> NounPhrase {
        std::size_t stop = tokens.back().text == "?" ? tokens.size() - 1 : tokens.size();
        if (end < stop)
            return {};
        std::size_t cut = stop;
        // "QPSK at 6 dB - bit error rate?": a dash standing apart sets the last part off too; not the minus
        // of a complex value ("30 - j20 ohm").
        auto complex_minus = [&](const QuestionToken &t) {
            std::size_t i = static_cast<std::size_t>(&t - &tokens.front());
            return i > 0 && i + 1 < tokens.size() && tokens[i - 1].kind == TokenKind::Number &&
                   tokens[i + 1].kind == TokenKind::Word && tokens[i + 1].lower.size() > 1 && tokens[i + 1].lower[0] == 'j' &&
                   tokens[i + 1].lower[1] >= '0' && tokens[i + 1].lower[1] <= '9';
        };
        auto sets_off = [&](const QuestionToken &t) {
            return t.text == "," || t.text == ":" || t.text == "\u2014" || t.text == "\u2013" ||
                   (t.text == "-" && t.spaced && !complex_minus(t)) ||
                   (t.text == "-" && &t > &tokens.front() && (&t - 1)->text == "-") || // "--" written for a dash
                   t.text == "\u2192" || (t.text == ">" && &t > &tokens.front() && (&t - 1)->text == "-"); // "-> gain?"
        };
        while (cut > start && !sets_off(tokens[cut - 1]))
            --cut;
        bool words_only = cut > start && cut < stop &&
                          std::all_of(tokens.begin() + static_cast<std::ptrdiff_t>(cut),
                                      tokens.begin() + static_cast<std::ptrdiff_t>(stop),
                                      [](const QuestionToken &t) { return t.kind == TokenKind::Word || t.text == "%"; });
        if (words_only)
            return noun_phrase(tokens, cut, stop, true);
        // "sawtooth 10V pk, 4th harmonic rms?": an ordinal that opens the last part says which one; the
        // words after it ask.
        if (cut > start && cut + 2 < stop && tokens[cut].kind == TokenKind::Number && !tokens[cut + 1].spaced &&
            is_ordinal_suffix(tokens[cut + 1].lower) &&
            std::all_of(tokens.begin() + static_cast<std::ptrdiff_t>(cut + 2), tokens.begin() + static_cast<std::ptrdiff_t>(stop),
                        [](const QuestionToken &t) { return t.kind == TokenKind::Word; }))
            return noun_phrase(tokens, cut + 2, stop, true);
        // "...: magnitude X(f) at 100 Hz?": a noun that opens the last part asks, unless it labels a value
        // ("fs 8 kHz"), a participle opens a stated value ("sampled at 1 kHz", "terminated in 75 ohm") or the
        // part stands in brackets ("(linear, not dB)").
        // "...: the imaginary parts of x[n]?": an article before the noun.
        if (cut > start && cut + 1 < stop && (tokens[cut].lower == "the" || tokens[cut].lower == "its") &&
            tokens[cut + 1].kind == TokenKind::Word)
            ++cut;
        if (cut <= start || cut >= stop || tokens[cut].kind != TokenKind::Word || is_stop_word(tokens[cut].lower) ||
            one_of(PHRASE_BREAKS, tokens[cut].lower) || tokens[cut].lower.ends_with("ed"))
            return {};
        std::ptrdiff_t open = 0;
        for (std::size_t k = start; k < cut; ++k)
            open += tokens[k].text == "(" ? 1 : tokens[k].text == ")" ? -1 : 0;
        if (open > 0)
            return {};
        NounPhrase phrase = noun_phrase(tokens, cut, stop, true);
        std::size_t after = phrase.head_end;
        // "eb/n0 15 dB": a ratio written with a slash labels the value after it as one word would.
        std::size_t past = after;
        if (past + 1 < stop && tokens[past].text == "/" && !tokens[past].spaced && tokens[past + 1].kind == TokenKind::Word &&
            !tokens[past + 1].spaced)
            past += 2;
        // "target of 2 m² RCS": a noun whose "of" gives it a value is stated too.
        // Not "rms of 3rd harmonic", where the number is an ordinal naming which one.
        if (past + 1 < stop && tokens[past].lower == "of" && tokens[past + 1].kind == TokenKind::Number &&
            !(past + 2 < stop && !tokens[past + 2].spaced && is_ordinal_suffix(tokens[past + 2].lower)))
            ++past;
        bool labels = past < stop && (tokens[past].kind == TokenKind::Number || tokens[past].text == "=" ||
                                      tokens[past].text == ":" || tokens[past].text.starts_with("["));
        // "- sin(2π·450t)": one word with its argument is a function written in an expression.
        bool function = phrase.head.size() == 1 && after < stop && tokens[after].text == "(" && !tokens[after].spaced;
        // "X(f) at 250 Hz?", "H(z)": a capital letter of one variable names a transform's value, which is asked.
        if (function && after > 0 && after + 2 < stop && tokens[after - 1].text.size() == 1 &&
            tokens[after - 1].text[0] >= 'A' && tokens[after - 1].text[0] <= 'Z' && tokens[after + 1].kind == TokenKind::Word &&
            tokens[after + 1].text.size() == 1 && tokens[after + 2].text == ")")
            function = false;
        return !phrase.head.empty() && after > cut && !labels && !function ? phrase : NounPhrase();
    };
    // "16-QAM bit error rate", "8-PSK SER": a number joined by "-" to the word after it leads the phrase,
    // unless a terse last part asks ("8-PSK at 12 dB: approximate bit error rate?").
    // "8psk ser", "16qam SER": the number written against a word that is no unit leads it the same way.
    // Not "4th-order ..." nor "16psk eb/n0 ...", where the phrase runs into a ratio's symbol.
    bool glued = tokens.size() > 1 && tokens[1].kind == TokenKind::Word && !tokens[1].spaced &&
                 !parse_unit(tokens[1].text) && !unit_spelling(tokens[1].text).unit &&
                 !is_ordinal_suffix(std::string_view(tokens[1].lower).substr(0, tokens[1].lower.find('-')));
    if (glued) {
        std::size_t after = noun_phrase(tokens, 1, end, true).head_end;
        glued = after < tokens.size() && tokens[after].text != "/";
    }
    if (tokens.front().kind == TokenKind::Number &&
        (glued || (tokens.size() > 2 && tokens[1].text == "-" && !tokens[1].spaced && tokens[2].kind == TokenKind::Word &&
                   !tokens[2].spaced))) {
        NounPhrase joined = noun_phrase(tokens, glued ? 1 : 2, end, true);
        if (NounPhrase tail = terse_tail(); !tail.head.empty() && tail.head_end > joined.head_end)
            return tail;
        if (!joined.head.empty())
            return joined;
    }
    // "5 GHz, 2 km free space: wavelength?": the terse last part asks, whatever the question opens with.
    if (NounPhrase tail = terse_tail(); !tail.head.empty())
        return tail;
    if (tokens.front().kind != TokenKind::Word || one_of(NOT_ASKING_WORDS, tokens.front().lower))
        return {};
    NounPhrase opening = noun_phrase(tokens, start, end, true);
    // "Shannon: minimum Eb/N0 in dB for ...": words set off by a colon label the topic; the words after ask.
    std::size_t label_end = opening.head_end;
    if (!opening.head.empty() && label_end + 1 < end && tokens[label_end].text == ":" &&
        tokens[label_end + 1].kind == TokenKind::Word) {
        NounPhrase after = noun_phrase(tokens, label_end + 1, end, true);
        if (!after.head.empty())
            return after;
    }
    return opening;
}

} // namespace

std::vector<std::size_t> outputs_named_by(const std::vector<OutputSpec> &outputs, std::string_view word) {
    std::vector<std::size_t> out;
    for (std::size_t d = 0; d < outputs.size(); ++d) {
        std::vector<QuestionToken> meaning = tokenize_question(outputs[d].meaning);
        NounPhrase phrase = noun_phrase(meaning, 0, meaning.size());
        bool named = !phrase.head.empty() && normalize_word(phrase.head.back()) == word;
        if (!named) {
            std::string symbol = unicode::lower(outputs[d].symbol);
            for (std::string_view piece : split_all(symbol, '_'))
                named = named || normalize_word(piece) == word;
        }
        if (named)
            out.push_back(d);
    }
    return out;
}

WordSet meaning_and_symbol_words(std::string_view meaning, std::string_view symbol) {
    std::vector<std::string> words = word_set(meaning);
    WordSet out(words.begin(), words.end());
    std::string lower = unicode::lower(symbol);
    for (std::string_view piece : split_all(lower, '_')) {
        if (!piece.empty())
            out.insert(normalize_word(piece));
    }
    return out;
}

WordSet output_word_set(const OutputSpec &output) {
    WordSet out = meaning_and_symbol_words(output.meaning, output.symbol);
    out.insert(normalize_word(unicode::lower(output.symbol)));
    return out;
}

std::vector<OutputMatch> output_label_matches(const std::vector<std::size_t> &candidates,
                                              const std::vector<OutputSpec> &outputs,
                                              const std::vector<WordSet> &word_sets, std::string_view head,
                                              const std::vector<std::string> &asked) {
    WordSet excluded(asked.begin(), asked.end());
    std::vector<OutputMatch> out;
    for (std::size_t d : candidates) {
        if (!word_sets[d].contains(std::string(head)))
            continue;
        WordSet descriptive;
        for (std::string &w : word_set(outputs[d].meaning)) {
            if (!excluded.contains(w) && !is_generic_word(w))
                descriptive.insert(std::move(w));
        }
        for (const QuestionToken &t : tokenize_question(outputs[d].meaning)) {
            if (t.kind == TokenKind::Word && is_single_upper(t.text))
                descriptive.insert("label " + t.text);
        }
        std::size_t overlap = static_cast<std::size_t>(std::count_if(
            asked.begin(), asked.end(), [&](const std::string &w) { return word_sets[d].contains(w); }));
        out.push_back({overlap, descriptive.size(), outputs[d].symbol});
    }
    return out;
}

bool is_kind_of(std::string_view word, const WordSet &name) {
    // A biquad is a second-order recursive section: an IIR or bilinear design's whole set of coefficients.
    return word == "biquad" && (name.contains("iir") || name.contains("bilinear"));
}

std::vector<std::string_view> output_synonyms(std::string_view word) {
    static constexpr std::pair<std::string_view, std::array<std::string_view, 4>> kSynonyms[] = {
        {"maximum", {"largest", "peak", "max", "capacity"}},
        {"max", {"largest", "maximum", "peak", "capacity"}},
        {"peak", {"largest", "maximum"}},
        {"biggest", {"largest"}},
        // "the maximum time between samples": the longest interval.
        {"maximum", {"longest"}},
        {"max", {"longest"}},
        {"largest", {"longest"}},
        {"smallest", {"minimum"}},
        {"lowest", {"minimum"}},
        {"least", {"minimum"}},
        {"highest", {"largest"}},
        {"factor", {"ratio", "gain"}},
        {"fraction", {"ratio"}},
        // "what share of the power", "the proportion in the sidebands": a part of a whole is a fraction.
        {"share", {"fraction"}},
        {"proportion", {"fraction"}},
        {"times", {"ratio"}},
        {"linear", {"ratio"}},
        {"plain", {"ratio", "magnitude"}},
        // A response's magnitude |H| is the ratio of the amplitudes out and in.
        {"ratio", {"magnitude"}},
        {"sequence", {"samples", "every"}},
        {"feedback", {"denominator"}},
        {"feedforward", {"numerator"}},
        // "the unmodulated carrier amplitude": the carrier itself, without its sidebands.
        {"unmodulated", {"carrier"}},
        {"feed-back", {"denominator"}}, // as the spelling mender writes them
        {"feed-forward", {"numerator"}},
        {"shift", {"phase"}},
        // "the first null", "which index": a zero of a response, a bin of a spectrum; "the first zero of the
        // main lobe" is its first null.
        {"null", {"zero"}},
        {"zero", {"null"}},
        // "the theoretical SNR" of a converter is its SQNR.
        {"snr", {"sqnr"}},
        {"index", {"bin"}},
        // The quadrature component of a complex value is its imaginary part.
        {"quadrature", {"hilbert", "imaginary"}},
        // The in-phase component of a complex value is its real part.
        {"in-phase", {"real"}},
        {"long", {"length", "duration"}},
        // "the longest sample period" of a sampler is its sampling interval.
        {"period", {"interval"}},
        {"gain", {"magnitude", "ratio"}},
        {"magnitude", {"radius"}},
        {"voltage", {"amplitude"}},
        {"limit", {"capacity"}},
        {"rate", {"capacity"}},
        {"probability", {"rate"}},
        {"percentage", {"percent"}},
        {"average", {"mean"}},
        // "how fast", "how often", "how high does it get", "what angle": the asking word for the quantity.
        {"fast", {"velocity", "speed"}},
        {"quickly", {"velocity", "speed"}},
        {"often", {"rate", "probability"}},
        {"high", {"value"}},
        {"angle", {"phase", "argument"}},
        {"phase", {"angle", "argument"}},
        {"argument", {"phase", "angle"}},
        {"arg", {"phase", "angle", "argument"}},
        // "how many poles" of a filter is its order; "how far apart", "bin width": a spacing; "how tall": a height.
        {"pole", {"order"}},
        // "min N?" of an order design: engineers write a filter's order as N.
        {"n", {"order"}},
        {"far", {"range", "distance", "spacing", "resolution"}},
        {"away", {"range", "distance"}},
        {"width", {"spacing", "resolution"}},
        {"tall", {"amplitude", "height"}},
        // "the height of the peak": how large it is, not where it lies.
        {"height", {"value", "amplitude"}},
        // "Rx level", "system NF": a received level in dBm, the whole chain's figure.
        {"level", {"dbm"}},
        {"rx", {"received"}},
        // What a transmitter radiates is what it transmits.
        {"radiated", {"transmitted"}},
        {"system", {"overall", "equivalent"}},
        {"speed", {"velocity"}},
        {"radian", {"angular"}},
        // A filter's or a window's taps are its coefficients.
        {"tap", {"coefficient"}},
        // The effective value of a wave is its rms.
        {"effective", {"rms"}},
        // "the delay between x and y": the lag of one sequence behind another.
        {"delay", {"lag"}},
        // An antenna's capture (collecting) area is its aperture.
        {"area", {"aperture"}},
        // A filter's rejection at a frequency is its attenuation there.
        {"rejection", {"attenuation"}},
        // "the time span of a record": its length in time.
        {"span", {"duration", "length"}},
        // "the modulation depth" is its index; "how far from the origin" a pole lies is its radius.
        {"depth", {"index"}},
        {"far", {"radius"}},
        // "how far apart can the samples be": their spacing in time, the sampling interval.
        {"far", {"interval"}},
        // "out to what distance": the range; "the spacing between samples": their interval.
        {"distance", {"range"}},
        {"spacing", {"interval"}},
        // "how fine is the frequency grid": its resolution, the spacing of its bins.
        {"fine", {"resolution"}},
        {"grid", {"spacing", "resolution"}},
        // "the amplitude envelope": the instantaneous amplitude.
        {"amplitude", {"envelope"}},
        // "how strong is each component": its size.
        {"strong", {"magnitude"}},
        // "how much power returns": the echo received.
        {"return", {"echo", "received"}},
        {"returns", {"echo", "received"}},
        // A window is a taper; its values are its weights.
        {"taper", {"window"}},
        {"weight", {"coefficient", "tap"}},
        // A bilinear-transform design is an IIR one; "transmission bandwidth" of FM is Carson's.
        {"iir", {"bilinear"}},
        {"transmission", {"carson"}},
        // "how much of the amplitude survives", "linear gain": a response's magnitude.
        {"amplitude", {"magnitude"}},
        {"linear", {"magnitude"}},
        // The most a channel carries without error is its capacity; a transform of samples is the discrete one.
        // "what resistance does the transmitter see": what a source sees is the input of what it drives.
        {"see", {"input"}},
        // "the reactive part of the impedance": its reactance.
        {"reactive", {"reactance"}},
        {"resistive", {"resistance"}},
        // Of an impedance, the imaginary part is its reactance and the real part its resistance.
        {"imaginary", {"reactance"}},
        {"real", {"resistance"}},
        // "from crest to trough": a wave's swing from peak to peak.
        {"crest", {"peak"}},
        {"trough", {"peak"}},
        // "how efficient is it": its efficiency.
        {"efficient", {"efficiency"}},
        {"errorfree", {"capacity"}},
        {"error-free", {"capacity"}},
        {"discrete", {"sample", "sequence", "transform", "dft"}},
        // A wavelet step's details are its high-pass half.
        {"high-pass", {"detail"}},
        {"highpass", {"detail"}},
        // ...and its low-pass half the approximation.
        {"low-pass", {"approximation"}},
        {"lowpass", {"approximation"}},
        // What comes out of a filter is its output, smoothed or filtered.
        {"filtered", {"output"}},
        {"smoothed", {"output"}},
        // A pulse's spectral density is its transform in amplitude-seconds (volts per hertz).
        {"density", {"amplitude-seconds"}},
        // What seems to come out of sampling is the apparent one.
        {"appear", {"apparent"}},
        {"appears", {"apparent"}},
        {"seem", {"apparent"}},
        {"seems", {"apparent"}},
    };
    std::vector<std::string_view> out;
    for (const auto &[from, to] : kSynonyms) {
        if (from != word)
            continue;
        for (std::string_view t : to)
            if (!t.empty())
                out.push_back(t);
    }
    return out;
}

bool is_sample_sequence(const OutputSpec &output) {
    std::string m = unicode::lower(output.meaning);
    return m.find("samples") != std::string::npos || m.find("[0..") != std::string::npos ||
           m.find("[n]") != std::string::npos;
}

bool asks_for_samples(const std::vector<std::string> &asked) {
    static constexpr std::string_view kWhich[] = {"first", "last", "next", "initial", "output"};
    static constexpr std::string_view kSamples[] = {"sample", "value", "output", "point", "sequence", "term"};
    bool samples = false;
    for (const std::string &a : asked) {
        std::string w = normalize_word(without_apostrophes(a));
        // "the first five values": "values" is a stop word elsewhere, here the samples asked.
        bool sample = one_of(kSamples, w);
        if (is_stop_word(w) && !sample)
            continue;
        // "what comes out" is one output; "the outputs", "6 samples" are samples.
        samples = samples || (sample && (w != "output" || without_apostrophes(a) != w));
        if (!sample && !one_of(kWhich, w))
            return false;
    }
    return samples;
}

std::optional<std::string_view> word_abbreviation(std::string_view word) {
    // Only shortenings with one reading here: "amp" (amplitude, ampere, amplifier) and "mod" are left out.
    static constexpr std::pair<std::string_view, std::string_view> kShort[] = {
        {"freq", "frequency"},   {"freqs", "frequencies"}, {"avg", "average"},      {"mag", "magnitude"},
        {"ampl", "amplitude"},   {"pwr", "power"},         {"atten", "attenuation"}, {"pk", "peak"},
        {"approx", "approximate"}, {"resp", "response"},   {"dist", "distance"},    {"len", "length"},
        {"seq", "sequence"},     {"pt", "point"},          {"pts", "points"},       {"idx", "index"},
        {"denom", "denominator"}, {"lvl", "level"},        {"wavelen", "wavelength"}, {"rcvr", "receiver"},
        {"imag", "imaginary"},   {"xmit", "transmit"},    {"xmtr", "transmitter"},  {"corr", "correlation"}, {"dev", "deviation"},
        {"inv", "inverse"},      {"refl", "reflection"},
        {"ord", "order"},        {"coeff", "coefficient"}, {"coeffs", "coefficients"},
        {"temp", "temperature"}, {"equiv", "equivalent"},
        {"xform", "transform"},  {"xforms", "transforms"}, {"dopp", "doppler"},
        {"fund", "fundamental"}, {"attn", "attenuation"}, {"rcvd", "received"},
    };
    for (auto [from, to] : kShort)
        if (word == from)
            return to;
    return std::nullopt;
}

void read_spelled_out_names(std::vector<QuestionToken> &tokens) {
    struct Name {
        std::array<std::string_view, 4> words; // as the tokens' lower-case text, "" past the last
        std::string_view as;
    };
    static constexpr Name kNames[] = {
        {{"signal-to-noise", "ratio", "", ""}, "SNR"},
        {{"signal", "to", "noise", "ratio"}, "SNR"},
        {{"signal-to-noise", "", "", ""}, "SNR"},
        {{"s", "/", "n", "ratio"}, "SNR"},
        {{"s", "/", "n", ""}, "SNR"},
        {{"instantaneous", "amplitude", "", ""}, "envelope"},
        {{"energy-per-bit", "to", "noise-density", "ratio"}, "Eb/N0"},
        {{"cycle", "time", "", ""}, "period"},
        {{"quarter-wavelength", "", "", ""}, "quarter-wave"},
        {{"zero-frequency", "", "", ""}, "DC"},
        {{"unit-sample", "response", "", ""}, "impulse response"},
        {{"unit", "sample", "response", ""}, "impulse response"},
        {{"unit", "pulse", "response", ""}, "impulse response"},
        {{"unit-pulse", "response", "", ""}, "impulse response"},
        // What an AM signal spends on its sidebands is its efficiency, for transmission as for anything.
        {{"transmission", "efficiency", "", ""}, "efficiency"},
        // A window's values are its coefficients.
        {{"window", "values", "", ""}, "window coefficients"},
        {{"window", "samples", "", ""}, "window coefficients"},
        {{"kronecker", "delta", "", ""}, "unit impulse"},
        {{"wrap-around", "convolution", "", ""}, "circular convolution"},
        {{"half-wavelength", "", "", ""}, "half-wave"},
        {{"eb", "/", "no", ""}, "Eb/N0"},
        // A running or rolling mean of the last few samples is a moving average.
        {{"running", "mean", "", ""}, "moving average"},
        {{"running", "average", "", ""}, "moving average"},
        {{"rolling", "mean", "", ""}, "moving average"},
        {{"rolling", "average", "", ""}, "moving average"},
        {{"sliding", "average", "", ""}, "moving average"},
        {{"boxcar", "average", "", ""}, "moving average"},
        // The time from one sample to the next is the sampling interval.
        {{"time", "between", "samples", ""}, "sampling interval"},
        {{"spacing", "between", "samples", ""}, "sampling interval"},
        {{"interval", "between", "samples", ""}, "sampling interval"},
        {{"gap", "between", "samples", ""}, "sampling interval"},
        {{"sample", "spacing", "", ""}, "sampling interval"},
        {{"sample", "interval", "", ""}, "sampling interval"},
        {{"sample", "period", "", ""}, "sampling period"},
        {{"between", "samples", "", ""}, "sampling interval"},
        // A ratio's quantity by its symbol: "P ratio 500", "V ratio 20".
        {{"p", "ratio", "", ""}, "power ratio"},
        {{"v", "ratio", "", ""}, "voltage ratio"},
        // "mod" alone may be a modulo; before a frequency, an index or a depth it is the modulation's.
        {{"mod", "freq", "", ""}, "modulating frequency"},
        {{"mod", "frequency", "", ""}, "modulating frequency"},
        {{"mod", "index", "", ""}, "modulation index"},
        {{"mod", "idx", "", ""}, "modulation index"},
        {{"mod", "depth", "", ""}, "modulation depth"},
        // "freq res": of a frequency, "res" is its resolution.
        {{"freq", "res", "", ""}, "frequency resolution"},
        {{"frequency", "res", "", ""}, "frequency resolution"},
        // "BW" before a filter type is Butterworth; alone it is a bandwidth.
        {{"bw", "lpf", "", ""}, "Butterworth LPF"},
        {{"bw", "hpf", "", ""}, "Butterworth HPF"},
        {{"bw", "low-pass", "", ""}, "Butterworth low-pass"},
        {{"bw", "lowpass", "", ""}, "Butterworth lowpass"},
        {{"bw", "high-pass", "", ""}, "Butterworth high-pass"},
        {{"bw", "highpass", "", ""}, "Butterworth highpass"},
        {{"side", "band", "", ""}, "sideband"},
        {{"side", "bands", "", ""}, "sidebands"},
        // How far a signal swings from zero at most is its peak (absolute) value.
        {{"largest", "excursion", "", ""}, "peak"},
        {{"biggest", "excursion", "", ""}, "peak"},
        {{"maximum", "excursion", "", ""}, "peak"},
        {{"max", "excursion", "", ""}, "peak"},
        // One word written as two.
        {{"band", "width", "", ""}, "bandwidth"},
        {{"wave", "length", "", ""}, "wavelength"},
        {{"low", "pass", "", ""}, "lowpass"},
        {{"high", "pass", "", ""}, "highpass"},
        {{"band", "pass", "", ""}, "bandpass"},
        {{"band", "stop", "", ""}, "bandstop"},
        // "SNR per bit" is Eb/N0, no word of a bit error rate asked.
        {{"snr", "per", "bit", ""}, "Eb/N0"},
    };
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        // Typed shorthand "w/" is "with" and "w/o" is "without"; "10 W/Hz" (a unit) and "w/2" are not.
        if (tokens[k].lower == "w" && tokens[k].kind == TokenKind::Word && k + 1 < tokens.size() &&
            tokens[k + 1].text == "/" && !tokens[k + 1].spaced && (k == 0 || tokens[k - 1].kind != TokenKind::Number)) {
            bool without = k + 2 < tokens.size() && tokens[k + 2].lower == "o" && !tokens[k + 2].spaced;
            std::size_t after = k + (without ? 3 : 2);
            if (after >= tokens.size() || tokens[after].spaced) {
                tokens[k].text = tokens[k].lower = without ? "without" : "with";
                tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(k + 1),
                             tokens.begin() + static_cast<std::ptrdiff_t>(after));
                continue;
            }
        }
        // "a 3-pt average", "1024 pts": a count of points ("Pt" alone is a transmitted power).
        if ((tokens[k].lower == "pt" || tokens[k].lower == "pts") && k > 0 &&
            (tokens[k - 1].kind == TokenKind::Number ||
             (tokens[k - 1].text == "-" && !tokens[k].spaced && k > 1 && tokens[k - 2].kind == TokenKind::Number))) {
            tokens[k].text = tokens[k].lower = tokens[k].lower == "pt" ? "point" : "points";
            continue;
        }
        // "a 3-point MA", "MA(4)": the capitals are a moving average, not milliamperes ("5 mA").
        if (tokens[k].text == "MA" && tokens[k].kind == TokenKind::Word &&
            (k == 0 || tokens[k - 1].kind != TokenKind::Number)) {
            std::vector<QuestionToken> as = tokenize_question("moving average");
            as.front().spaced = tokens[k].spaced;
            tokens[k] = as.front();
            tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(k + 1), as[1]);
            ++k;
            continue;
        }
        // "the Fourier (series) coefficient of the 7th harmonic": the amplitude of that harmonic.
        if (tokens[k].lower == "fourier" && k + 1 < tokens.size()) {
            std::size_t c = k + 1 + (tokens[k + 1].lower == "series" && k + 2 < tokens.size() ? 1 : 0);
            bool harmonic = false;
            for (std::size_t j = c + 1; j < tokens.size() && j <= c + 5 && !harmonic; ++j)
                harmonic = tokens[j].lower == "harmonic";
            if (harmonic && (tokens[c].lower == "coefficient" || tokens[c].lower == "coefficients")) {
                std::vector<QuestionToken> as = tokenize_question("harmonic amplitude");
                as.front().spaced = tokens[k].spaced;
                tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(k), tokens.begin() + static_cast<std::ptrdiff_t>(c + 1));
                tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(k), as.begin(), as.end());
                ++k;
                continue;
            }
        }
        // "sr 10k", "SR = 44.1 kHz": the letters before a value are its sample rate (alone, a word of no
        // input here).
        if (tokens[k].lower == "sr" && tokens[k].kind == TokenKind::Word && k + 1 < tokens.size() &&
            (tokens[k + 1].kind == TokenKind::Number ||
             ((tokens[k + 1].text == "=" || tokens[k + 1].text == ":") && k + 2 < tokens.size() &&
              tokens[k + 2].kind == TokenKind::Number))) {
            std::vector<QuestionToken> as = tokenize_question("sample rate");
            as.front().spaced = tokens[k].spaced;
            tokens[k] = as.front();
            tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(k + 1), as[1]);
            ++k;
            continue;
        }
        // "the beat frequency at the mixer output" of a radar: the echo's Doppler shift.
        if (tokens[k].lower == "beat" && k + 1 < tokens.size() &&
            (tokens[k + 1].lower == "frequency" || tokens[k + 1].lower == "note" || tokens[k + 1].lower == "tone") &&
            std::any_of(tokens.begin(), tokens.end(), [](const QuestionToken &t) {
                return t.lower == "radar" || t.lower == "mixer" || t.lower == "doppler";
            })) {
            std::vector<QuestionToken> as = tokenize_question("Doppler shift");
            as.front().spaced = tokens[k].spaced;
            as.back().spaced = tokens[k + 1].spaced;
            tokens[k] = as.front();
            tokens[k + 1] = as.back();
            ++k;
            continue;
        }
        for (const Name &name : kNames) {
            std::size_t n = 0;
            while (n < name.words.size() && !name.words[n].empty())
                ++n;
            if (k + n > tokens.size())
                continue;
            bool same = true;
            for (std::size_t j = 0; j < n && same; ++j)
                same = tokens[k + j].lower == name.words[j] &&
                       (j == 0 || tokens[k + j].kind == TokenKind::Word || !tokens[k + j].spaced);
            // The next word would continue the name ("S/N ratio" is one name, read whole above).
            if (!same)
                continue;
            std::vector<QuestionToken> as = tokenize_question(name.as);
            as.front().spaced = tokens[k].spaced;
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(k),
                         tokens.begin() + static_cast<std::ptrdiff_t>(k + n));
            tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(k), as.begin(), as.end());
            k += as.size() - 1;
            break;
        }
    }
}

std::vector<std::string> read_as_output_words(const Procedure &procedure, std::vector<std::string> words) {
    if (std::none_of(words.begin(), words.end(), [](const std::string &w) { return !output_synonyms(w).empty(); }))
        return words;
    WordSet used;
    for (const OutputSpec &o : procedure.outputs)
        used.merge(output_word_set(o));
    // A word that leads no output's meaning ("average" of "average power") may still be the engineer's word
    // for an output named by the synonym itself ("mean").
    WordSet symbols, nouns;
    for (const OutputSpec &o : procedure.outputs) {
        symbols.insert(normalize_word(unicode::lower(o.symbol)));
        // "average power: energy / N" is led by "average power", whose noun is "power".
        std::string text = o.meaning;
        std::replace(text.begin(), text.end(), ':', ',');
        std::vector<QuestionToken> meaning = tokenize_question(text);
        std::vector<std::string> lead = noun_phrase(meaning, 0, meaning.size()).head;
        if (!lead.empty())
            nouns.insert(normalize_word(lead.back()));
    }
    // "the spectral efficiency limit": a bound said after a result's word is that result's bound, not the
    // capacity "limit" names alone.
    static constexpr std::string_view kBound[] = {"limit", "bound", "ceiling"};
    for (std::size_t i = 1; i < words.size(); ++i)
        if (one_of(kBound, words[i]) && used.contains(words[i - 1]) && !symbols.contains(words[i]))
            words.erase(words.begin() + static_cast<std::ptrdiff_t>(i--));
    for (std::string &w : words) {
        std::vector<std::string_view> synonyms = output_synonyms(w);
        bool names_symbol = std::any_of(synonyms.begin(), synonyms.end(),
                                        [&](std::string_view s) { return symbols.contains(normalize_word(s)); });
        if (used.contains(w) && !(names_symbol && !nouns.contains(w)))
            continue;
        // "system noise temperature": of the synonyms results use, the one said by a result that also has
        // another of the words ("equivalent input noise temperature"), else the first.
        std::optional<std::string> first, beside;
        for (std::string_view s : synonyms) {
            std::string n = normalize_word(s);
            if (!used.contains(n))
                continue;
            if (!first)
                first = n;
            for (const OutputSpec &o : procedure.outputs) {
                WordSet set = output_word_set(o);
                if (!beside && set.contains(n) && std::any_of(words.begin(), words.end(), [&](const std::string &x) {
                        return &x != &w && !is_stop_word(x) && !is_generic_word(x) && set.contains(x);
                    }))
                    beside = n;
            }
        }
        if (beside || first)
            w = beside ? *beside : *first;
    }
    return words;
}

namespace {

std::optional<std::string> output_by_clause_words(const Procedure &procedure,
                                                  const std::vector<QuestionToken> &tokens) {
    auto [start, end] = asked_clause(tokens);
    WordSet clause;
    for (std::size_t i = start; i < end; ++i) {
        if (tokens[i].kind != TokenKind::Word)
            continue;
        std::string w = normalize_word(without_apostrophes(tokens[i].lower));
        if (!stop_or_generic(w))
            clause.insert(std::move(w));
    }
    const std::vector<OutputSpec> &outputs = procedure.outputs;
    if (outputs.empty())
        return std::nullopt;
    std::vector<std::size_t> counts;
    for (const OutputSpec &o : outputs) {
        std::vector<std::string> words = word_set(o.meaning);
        WordSet set(words.begin(), words.end());
        set.insert(normalize_word(unicode::lower(o.symbol)));
        counts.push_back(shared_word_count(clause, set));
    }
    auto best = std::max_element(counts.begin(), counts.end());
    if (*best < 1)
        return std::nullopt;
    if (std::count(counts.begin(), counts.end(), *best) == 1)
        return outputs[static_cast<std::size_t>(best - counts.begin())].symbol;
    // "which frequencies": a plural as written tells the list ("frequencies k fs / N") from the one value
    // ("frequency of the largest PSD value").
    WordSet plurals;
    for (std::size_t i = start; i < end; ++i) {
        std::string w = without_apostrophes(tokens[i].lower);
        if (tokens[i].kind == TokenKind::Word && !stop_or_generic(w) && normalize_word(w) != w)
            plurals.insert(std::move(w));
    }
    std::optional<std::size_t> plural;
    for (std::size_t d = 0; d < outputs.size() && !plurals.empty(); ++d) {
        if (counts[d] != *best)
            continue;
        bool written = false;
        for (const QuestionToken &t : tokenize_question(outputs[d].meaning))
            written = written || (t.kind == TokenKind::Word && plurals.contains(t.lower));
        if (!written)
            continue;
        if (plural)
            return std::nullopt;
        plural = d;
    }
    if (plural)
        return outputs[*plural].symbol;
    return std::nullopt;
}

std::optional<std::string> output_by_name(const Procedure &procedure, std::string_view head) {
    std::vector<QuestionToken> name = tokenize_question(procedure.name);
    std::vector<std::string> words = noun_phrase(name, 0, name.size()).head;
    if (words.empty() || normalize_word(words.back()) != head || procedure.outputs.empty())
        return std::nullopt;
    for (const OutputSpec &o : procedure.outputs) {
        if (o.symbol == procedure.primary)
            return procedure.primary;
    }
    if (procedure.outputs.size() == 1)
        return procedure.outputs.front().symbol;
    return std::nullopt;
}

} // namespace

bool is_count_output(const OutputSpec &output) {
    return unicode::lower(output.meaning).starts_with("number of");
}

bool asks_count(const std::vector<QuestionToken> &tokens) {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        std::string w = normalize_word(tokens[i].lower);
        if (w == "number" || w == "count" || w == "length" || w == "long" || w == "size" ||
            (w == "many" && i > 0 && tokens[i - 1].lower == "how"))
            return true;
    }
    return false;
}

namespace {

std::optional<std::string> output_by_plural(const Procedure &procedure, const std::vector<std::string> &written,
                                            const std::vector<std::string> &asked) {
    if (written.empty() || asked.size() != 1)
        return std::nullopt;
    std::string plural = without_apostrophes(written.back());
    if (plural == asked.front() || normalize_word(plural) != asked.front())
        return std::nullopt;
    std::vector<std::string> writing;
    for (const OutputSpec &o : procedure.outputs) {
        bool writes = false;
        for (const QuestionToken &t : tokenize_question(o.meaning))
            writes = writes || (t.kind == TokenKind::Word && t.lower == plural);
        if (writes)
            writing.push_back(o.symbol);
    }
    return writing.size() == 1 ? std::optional(writing.front()) : std::nullopt;
}

} // namespace

std::optional<std::string> output_by_written_plural(const Procedure &procedure, const std::vector<QuestionToken> &tokens) {
    std::vector<std::string> written = asked_words(tokens);
    return output_by_plural(procedure, written, read_as_output_words(procedure, asked_word_forms(written)));
}

std::optional<std::string> asked_output(const Procedure &procedure,
                                        const std::vector<QuestionToken> &tokens) {
    std::vector<std::string> written = asked_words(tokens);
    std::vector<std::string> asked = read_as_output_words(procedure, asked_word_forms(written));
    std::optional<std::string> head;
    if (asked.size() == 1) {
        head = asked.front();
    } else {
        for (auto it = asked.rbegin(); it != asked.rend() && !head; ++it) {
            if (unicode::code_point_count(*it) > 1)
                head = *it;
        }
    }
    if (!head)
        return output_by_clause_words(procedure, tokens);

    if (std::optional<std::string> plural = output_by_plural(procedure, written, asked))
        return plural;
    std::vector<WordSet> sets;
    bool count_asked = asks_count(tokens);
    for (const OutputSpec &o : procedure.outputs)
        sets.push_back(is_count_output(o) && !count_asked ? WordSet() : output_word_set(o));
    // "a coefficients": an output's own short symbol written before the asked word.
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i].kind != TokenKind::Word || unicode::code_point_count(tokens[i].text) > 2 ||
            normalize_word(tokens[i + 1].lower) != *head)
            continue;
        for (const OutputSpec &o : procedure.outputs)
            if (o.symbol == tokens[i].text && output_word_set(o).contains(*head))
                return o.symbol;
    }
    // "the coefficients" of a design whose numerator and denominator coefficients are both written so: all
    // of them are asked, and the primary leads.
    // Words before the plural that name the capability's kind ("biquad coefficients") ask for no one apart.
    WordSet kind_words;
    for (const std::string &w : name_words(procedure.name))
        kind_words.insert(normalize_word(w));
    auto names_kind = [&](const std::string &w) { return kind_words.contains(w) || is_kind_of(w, kind_words); };
    bool plural_alone = asked.size() == 1 || (asked.size() > 1 && std::all_of(asked.begin(), asked.end() - 1, names_kind));
    if (plural_alone && !written.empty() && without_apostrophes(written.back()) != asked.back() &&
        normalize_word(without_apostrophes(written.back())) == asked.back()) {
        std::string plural = without_apostrophes(written.back());
        std::size_t writing = 0;
        bool primary = false;
        for (const OutputSpec &o : procedure.outputs)
            for (const QuestionToken &t : tokenize_question(o.meaning))
                if (t.kind == TokenKind::Word && t.lower == plural) {
                    ++writing;
                    primary = primary || o.symbol == procedure.primary;
                    break;
                }
        if (writing > 1 && primary)
            return procedure.primary;
    }
    std::vector<std::size_t> candidates = outputs_named_by(procedure.outputs, *head);
    std::erase_if(candidates, [&](std::size_t d) { return sets[d].empty(); });
    if (candidates.empty()) {
        for (std::size_t d = 0; d < procedure.outputs.size(); ++d)
            candidates.push_back(d);
    }
    std::vector<OutputMatch> scored = output_label_matches(candidates, procedure.outputs, sets, *head, asked);
    std::size_t most = 0;
    for (const OutputMatch &m : scored)
        most = std::max(most, m.overlap);
    // "bit error rate" is the bit error rate approximation, though only the symbol error rate ends in "rate":
    // an output that holds more of the asked words than any output the head names is the one asked.
    // "peak xcorr value": a generic word still counts where it is a piece of an output's symbol.
    // A short stop word ("design a notch filter") is no symbol "a".
    std::vector<std::string> said = asked;
    for (const std::string &w : asked_words(tokens))
        if (std::string n = normalize_word(w); !(is_stop_word(n) && unicode::code_point_count(n) < 3) &&
                                                 !one_of(said, n))
            said.push_back(std::move(n));
    // "Design a 4th-order filter": the article, not the output a ("the a coefficients" is the output).
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i)
        if (tokens[i].text == "a" && (tokens[i + 1].kind == TokenKind::Number ||
                                      (tokens[i + 1].kind == TokenKind::Word && tokens[i + 1].lower != "and" &&
                                       !normalize_word(tokens[i + 1].lower).starts_with("coefficient"))))
            std::erase(said, "a");
    // "relative to the unmodulated carrier": the words of what an output is measured against say nothing
    // of which output it is.
    std::vector<WordSet> own;
    for (std::size_t d = 0; d < procedure.outputs.size(); ++d) {
        const OutputSpec &o = procedure.outputs[d];
        std::size_t reference = o.meaning.find("relative to");
        own.push_back(reference == std::string::npos
                          ? sets[d]
                          : meaning_and_symbol_words(std::string_view(o.meaning).substr(0, reference), o.symbol));
        if (!sets[d].empty())
            own.back().insert(normalize_word(unicode::lower(o.symbol)));
    }
    auto own_count = [&](std::size_t d) {
        return static_cast<std::size_t>(
            std::count_if(said.begin(), said.end(), [&](const std::string &w) { return own[d].contains(w); }));
    };
    std::size_t most_own = 0;
    for (const OutputMatch &m : scored)
        for (std::size_t d = 0; d < procedure.outputs.size(); ++d)
            if (procedure.outputs[d].symbol == m.symbol && m.overlap == most)
                most_own = std::max(most_own, own_count(d));
    std::optional<std::size_t> fuller;
    std::size_t fullest = std::min(most, most_own);
    for (std::size_t d = 0; d < procedure.outputs.size(); ++d) {
        std::size_t n = own_count(d);
        if (n > fullest) {
            fullest = n;
            fuller = d;
        } else if (n == fullest && fuller) {
            fuller.reset();
        }
    }
    // "biggest bin magnitude": the last word is the noun asked; an output named by a word said before it
    // ("peak_bin", the bin of the largest magnitude) is of another noun when an output is named by the noun.
    auto symbol_noun = [&](std::size_t d) {
        std::string s = unicode::lower(procedure.outputs[d].symbol);
        return normalize_word(s.substr(s.rfind('_') == std::string::npos ? 0 : s.rfind('_') + 1));
    };
    // Of those, the one that holds most of the asked words is asked, and of two alike the one whose meaning
    // leads with an asked word ("largest |X[k]|" of peak_magnitude); a tie tells none.
    if (fuller && symbol_noun(*fuller) != *head && asked.size() >= 2 && asked.back() == *head &&
        asked[asked.size() - 2] == symbol_noun(*fuller)) {
        std::optional<std::size_t> by_noun;
        std::size_t best = 0;
        bool tie = false;
        for (std::size_t d = 0; d < procedure.outputs.size(); ++d) {
            if (symbol_noun(d) != *head)
                continue;
            std::string_view meaning = procedure.outputs[d].meaning;
            std::string lead = normalize_word(unicode::lower(meaning.substr(0, meaning.find(' '))));
            if (std::size_t n = 2 * own_count(d) + (one_of(said, lead));
                !by_noun || n > best) {
                by_noun = d, best = n, tie = false;
            } else if (n == best) {
                tie = true;
            }
        }
        if (by_noun)
            return tie ? std::nullopt : std::optional(procedure.outputs[*by_noun].symbol);
    }
    if (fuller && fullest > std::min(most, most_own))
        return procedure.outputs[*fuller].symbol;
    if (scored.empty())
        return output_by_name(procedure, *head);
    std::vector<const OutputMatch *> top;
    for (const OutputMatch &m : scored) {
        if (m.overlap == most)
            top.push_back(&m);
    }
    // "the delay between x and y": a word written singular asks for one value, not the list a plural
    // symbol ("lags") names.
    if (top.size() > 1 && !written.empty()) {
        std::string last = without_apostrophes(written.back());
        auto plural_symbol = [](const OutputMatch *m) {
            std::string s = unicode::lower(m->symbol);
            return normalize_word(s) != s;
        };
        if (normalize_word(last) == last && std::any_of(top.begin(), top.end(), plural_symbol) &&
            !std::all_of(top.begin(), top.end(), plural_symbol))
            std::erase_if(top, plural_symbol);
    }
    if (top.size() == 1)
        return top.front()->symbol;
    // "FFT magnitudes": the output whose symbol is the asked word itself.
    auto exact = std::find_if(top.begin(), top.end(), [&](const OutputMatch *m) {
        return normalize_word(unicode::lower(m->symbol)) == *head;
    });
    if (exact != top.end())
        return (*exact)->symbol;
    const OutputMatch *plain = nullptr;
    std::size_t plain_count = 0;
    for (const OutputMatch *m : top) {
        if (m->extra == 0) {
            plain = m;
            ++plain_count;
        }
    }
    if (plain_count == 1)
        return plain->symbol;
    return std::nullopt;
}

// ---- Placing stated values ----

bool is_list_type(std::string_view type) {
    return type == "edges" || type == "vector" || type == "matrix";
}

bool is_number_type(std::string_view type) {
    return type.empty() || type == "integer" || type == "number";
}

WordSet input_words(const InputSpec &input) {
    return meaning_and_symbol_words(input.meaning, input.symbol);
}

std::size_t nearer_words_before(const std::vector<QuestionToken> &tokens, std::size_t position) {
    std::size_t between = 0;
    std::optional<std::size_t> after_colon;
    bool label = true; // no stop word since the value
    for (std::size_t i = position; i > 0; --i) {
        const QuestionToken &t = tokens[i - 1];
        // "(er = 2.1): outer conductor ID 4.6 mm": a few nouns after a colon label the next value alone.
        if (t.kind == TokenKind::Symbol && t.text == ":" && !after_colon && label && between <= 4)
            after_colon = between;
        if (t.kind == TokenKind::Word && is_stop_word(t.lower))
            label = false;
        if (ends_context(t)) {
            if (t.kind != TokenKind::Number && t.kind != TokenKind::List)
                return 6;
            if (after_colon)
                return *after_colon;
            // The earlier value's unit ("50 Ω transmitter line drives a 20 Ω antenna") is no word between.
            std::size_t unit = 0, after = i;
            if (t.kind == TokenKind::Number) {
                // A word read as its unit that runs up to this value labels this value ("order 3 fc 500").
                if (std::optional<UnitReading> u = read_unit_after(tokens, i - 1); u && i + u->count < position) {
                    for (std::size_t j = i; j < i + u->count; ++j)
                        unit += tokens[j].kind == TokenKind::Word;
                    after = i + u->count;
                } else if (i < position && tokens[i].kind == TokenKind::Word && tokens[i].lower.starts_with("db")) {
                    unit = 1;
                    after = i + 1;
                }
                // "40 nW of signal against 0.5 nW of noise": the "of" phrase right after a value is its own.
                if (after < position && tokens[after].lower == "of")
                    for (std::size_t j = after + 1; j < position && j < after + 4 && tokens[j].kind == TokenKind::Word &&
                                                    !is_stop_word(tokens[j].lower);
                         ++j)
                        unit += 1 + (j == after + 1);
            }
            between -= std::min(between, unit);
            return (between + 1) / 2;
        }
        between += t.kind == TokenKind::Word ? 1 : 0;
    }
    return 6;
}

std::vector<ContextWord> context_words(const std::vector<QuestionToken> &tokens, std::size_t position,
                                       std::size_t span, std::size_t back_limit) {
    std::vector<ContextWord> out;
    std::size_t limit = std::min<std::size_t>(6, back_limit);
    std::size_t taken = 0;
    // "dish with 45 cm feed arm": a value that "with" brings in, with a noun of its own after it, is that
    // noun's; the words before "with" name another thing, whether or not an article stands between.
    std::size_t own_noun = position + span + 1;
    bool has_own_noun = own_noun < tokens.size() && tokens[own_noun].kind == TokenKind::Word &&
                        !is_stop_word(tokens[own_noun].lower) && !one_of(PHRASE_BREAKS, tokens[own_noun].lower);
    for (std::size_t i = position; i > 0 && taken < limit; --i) {
        const QuestionToken &t = tokens[i - 1];
        if (ends_context(t))
            break;
        if (t.kind != TokenKind::Word)
            continue;
        if (has_own_noun && t.lower == "with" && taken == 0)
            break;
        add_context_pieces(out, t, taken < 2 ? 1.0f : 0.8f);
        ++taken;
    }
    taken = 0;
    for (std::size_t i = position + span + 1; i < tokens.size() && taken < 3; ++i) {
        const QuestionToken &t = tokens[i];
        if (ends_context(t))
            break;
        if (t.kind != TokenKind::Word)
            continue;
        // "4th order", "2nd-order": the ordinal's ending is part of the number.
        if (i == position + span + 1 && !t.spaced && is_ordinal_suffix(t.lower))
            continue;
        add_context_pieces(out, t, taken == 0 ? 1.5f : 0.5f);
        ++taken;
    }
    return out;
}

float context_score(const std::vector<ContextWord> &context, const WordSet &words,
                    const std::unordered_map<std::string, float> &weights) {
    float score = 0.0f;
    WordSet counted;
    for (const ContextWord &c : context) {
        if (!words.contains(c.word) || !counted.insert(c.word).second)
            continue;
        auto it = weights.find(c.word);
        if (it == weights.end()) {
            score += c.weight;
        } else {
            float w = std::isnan(it->second) ? 0.5f : std::max(0.5f, it->second);
            score += c.weight * w;
        }
    }
    return score;
}

Assignment assign_values(const std::vector<std::vector<float>> &scores, float factor) {
    Assignment out;
    std::size_t rows = scores.size();
    std::size_t cols = rows == 0 ? 0 : scores.front().size();
    std::vector<bool> row_open(rows, true), row_blocked(rows, false);
    std::vector<bool> col_open(cols, true), col_blocked(cols, false);
    auto cell = [&](std::size_t r, std::size_t c) { return c < scores[r].size() ? scores[r][c] : 0.0f; };
    // A value already placed by words clearly its own is no rival for another input that a value names
    // at least as well: "signal power 2 mW, noise floor -30 dBm" leaves -30 dBm to the noise power.
    std::vector<float> row_took(rows, 0.0f);
    if (rows != 0 && cols != 0) {
        for (std::size_t pass = 0; pass < rows + cols; ++pass) {
            std::optional<std::pair<std::size_t, std::size_t>> best;
            float top = 0.0f;
            for (std::size_t r = 0; r < rows; ++r) {
                if (!row_open[r] || row_blocked[r])
                    continue;
                for (std::size_t c = 0; c < cols; ++c) {
                    if (col_open[c] && !col_blocked[c] && cell(r, c) > top) {
                        top = cell(r, c);
                        best = {r, c};
                    }
                }
            }
            if (!best)
                break;
            auto [r, c] = *best;
            float row_rival = 0.0f, col_rival = 0.0f;
            for (std::size_t k = 0; k < cols; ++k) {
                if (k != c && !std::isnan(cell(r, k)))
                    row_rival = std::max(row_rival, cell(r, k));
            }
            for (std::size_t k = 0; k < rows; ++k) {
                if (k != r && !std::isnan(cell(k, c)) && !(!row_open[k] && row_took[k] >= factor * cell(k, c) && scores[r][c] >= cell(k, c)))
                    col_rival = std::max(col_rival, cell(k, c));
            }
            if (row_rival * factor > top) {
                row_blocked[r] = true;
            } else if (col_rival * factor > top) {
                col_blocked[c] = true;
            } else {
                row_open[r] = false;
                col_open[c] = false;
                row_took[r] = top;
                out.pairs.emplace_back(r, c);
            }
        }
    }
    for (std::size_t r = 0; r < rows; ++r) {
        if (row_open[r])
            out.rows_left.push_back(r);
    }
    for (std::size_t c = 0; c < cols; ++c) {
        if (col_open[c])
            out.columns_left.push_back(c);
    }
    return out;
}

bool contains_run(const std::vector<std::string> &question, const std::vector<std::string> &words) {
    if (words.empty() || words.size() > question.size())
        return false;
    return std::search(question.begin(), question.end(), words.begin(), words.end()) != question.end();
}

std::vector<std::string> named_choices(const std::vector<std::string> &choices,
                                       const std::vector<std::string> &question) {
    std::vector<std::string> out;
    for (const std::string &choice : choices) {
        std::vector<std::string> words = name_words(choice);
        for (std::string &w : words)
            w = normalize_word(w);
        if (contains_run(question, words))
            out.push_back(choice);
    }
    return out;
}

bool is_capability_word(const AskModel &model, std::size_t index, const std::string &word) {
    if (index >= model.capabilities.size())
        return false;
    const auto &sets = model.capabilities[index].word_sets;
    return std::any_of(sets.begin(), sets.end(),
                       [&](const WeightedWordSet &s) { return s.words.contains(word); });
}

std::vector<std::string> same_input_capabilities(const AskModel &model,
                                                 const std::vector<InputSpec> &inputs) {
    std::vector<std::string> out;
    if (model.signatures.empty())
        return out;
    InputSignature all = input_signature(inputs, false);
    all.emplace_back("*", "all");
    for (const InputSignature &sig : {all, input_signature(inputs, true)}) {
        auto it = model.signatures.find(sig);
        if (it == model.signatures.end())
            continue;
        for (const std::string &id : it->second) {
            if (!one_of(out, id))
                out.push_back(id);
        }
    }
    return out;
}

std::vector<std::string> sibling_capability_ids(const AskModel &model, const PackModel &pack, const Procedure &procedure) {
    if (auto it = model.siblings.find(procedure.key); it != model.siblings.end())
        return it->second;
    std::vector<std::string> out = same_input_capabilities(model, procedure.inputs);
    auto required = [](const Procedure &p) {
        std::vector<std::string> symbols;
        for (const InputSpec &in : p.inputs)
            if (in.required)
                symbols.push_back(in.symbol);
        std::sort(symbols.begin(), symbols.end());
        return symbols;
    };
    auto outputs = [](const Procedure &p) {
        std::vector<std::string> symbols;
        for (const OutputSpec &o : p.outputs)
            symbols.push_back(o.symbol);
        std::sort(symbols.begin(), symbols.end());
        return symbols;
    };
    std::vector<std::string> mine = required(procedure), given = outputs(procedure);
    for (const Procedure &p : pack.procedures) {
        if (p.key == procedure.key || outputs(p) != given || one_of(out, p.key))
            continue;
        std::vector<std::string> theirs = required(p), shared;
        std::set_intersection(mine.begin(), mine.end(), theirs.begin(), theirs.end(), std::back_inserter(shared));
        if (shared.size() == std::min(mine.size(), theirs.size()) &&
            std::max(mine.size(), theirs.size()) == shared.size() + 1)
            out.push_back(p.key);
    }
    return out;
}

} // namespace quvo

namespace quvo {

namespace {

// Where the sentence holding the asked clause begins: "Total power, sidebands included?" asks in it all.
std::size_t asking_sentence_start(const std::vector<QuestionToken> &tokens, std::size_t start) {
    start = std::min(start, tokens.size());
    while (start > 0 && tokens[start - 1].text != "." && tokens[start - 1].text != "?" && tokens[start - 1].text != "!" &&
           tokens[start - 1].text != ":" && tokens[start - 1].text != ";")
        --start;
    return start;
}

} // namespace

std::vector<std::string> meaning_text_words(std::string_view text) {
    std::vector<std::string> words;
    std::string w;
    for (char c : unicode::lower(text) + " ") {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || (c & 0x80)) {
            w += c;
        } else if (!w.empty()) {
            words.push_back(normalize_word(w));
            w.clear();
        }
    }
    return words;
}

bool total_with_parts_asked(const std::vector<QuestionToken> &tokens) {
    auto says_it = [&](std::size_t start, std::size_t end) {
        bool total = false;
        for (std::size_t k = asking_sentence_start(tokens, start); k < tokens.size(); ++k) {
            const std::string &t = tokens[k].text;
            if (k >= end && (t == "." || t == "?" || t == "!" || t == ":" || t == ";"))
                break;
            const std::string &w = tokens[k].lower;
            if (w == "total")
                total = true;
            else if (total && (w == "plus" || w == "including" || w == "included" || w == "inclusive"))
                return true;
        }
        return false;
    };
    auto [start, end] = asked_clause(tokens);
    if (says_it(start, std::min(end, tokens.size())))
        return true;
    // "..., m = 0.8. Total power, sidebands included?": a sentence without a question word, closed by the mark.
    for (std::size_t k = tokens.size(); k-- > 0;)
        if (tokens[k].text == "?")
            return says_it(k, k);
    return false;
}

bool scheme_word(std::string_view w) {
    return w == "coherent" || w == "noncoherent" ||
           (w.size() >= 3 && (w.ends_with("sk") || w.ends_with("qam")) &&
            std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; }) && w != "ask" && w != "task" && w != "desk" &&
            w != "disk" && w != "risk" && w != "mask" && w != "dusk");
}

std::vector<std::string> schemes_asked(const std::vector<QuestionToken> &tokens) {
    auto [start, end] = asked_clause(tokens);
    end = std::min(end, tokens.size());
    // "DPSK and NCFSK at 10 dB: BER of noncoherent FSK?": only the asking sentence's own part names the scheme.
    std::size_t last = std::min(end, tokens.size());
    while (last > start && (tokens[last - 1].text == "?" || tokens[last - 1].text == "."))
        --last;
    start = std::max(start, asking_sentence_start(tokens, last));
    std::vector<std::string> schemes;
    auto add = [&](std::string w) {
        if (!one_of(schemes, w))
            schemes.push_back(std::move(w));
    };
    for (std::size_t k = std::min(start, end); k < end; ++k) {
        if (tokens[k].kind != TokenKind::Word)
            continue;
        const std::string &w = tokens[k].lower;
        // "NCFSK" is noncoherent BFSK; a plain "FSK" is the binary one the results name.
        if (w == "ncfsk") {
            add("noncoherent");
            add("bfsk");
        } else if (w == "fsk") {
            add("bfsk");
        } else if (scheme_word(w)) {
            add(w);
        }
    }
    return schemes;
}

bool pair_delay_said(const std::vector<QuestionToken> &tokens, std::size_t from, std::size_t to) {
    static constexpr std::string_view kPair[] = {"received", "sent", "transmitted", "echo", "reference",
                                                 "ref", "template", "pulse"};
    auto said = [&](std::string_view w) {
        return std::any_of(tokens.begin(), tokens.end(), [&](const QuestionToken &t) { return t.lower == w; });
    };
    bool delay = false;
    for (std::size_t i = from; i < to && i < tokens.size(); ++i)
        delay = delay || tokens[i].lower == "delay" || tokens[i].lower == "lag";
    return delay && !said("group") && std::count_if(std::begin(kPair), std::end(kPair), said) >= 2;
}

} // namespace quvo
