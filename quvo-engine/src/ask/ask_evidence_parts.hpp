// What the pieces of evidence share: word tables and file-local helpers.
#pragma once

#include "ask/ask_evidence.hpp"

#include "ask/ask_entry.hpp"
#include "ask/ask_english.hpp"
#include "ask/ask_forms.hpp"
#include "ask/ask_qualifiers.hpp"
#include "ask/ask_reading.hpp"
#include "ask/ask_units.hpp"
#include "ask/ask_words.hpp"
#include "model/engine.hpp"

#include <quvo/num_read.hpp>
#include <quvo/unicode.hpp>
#include <quvo/units.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace quvo {

namespace evidence_parts {

// Words naming a model, channel, filter family, waveform, response type or wave. A capability that does
// not cover the word answers another question than the one asked.
constexpr std::array<std::string_view, 128> kModelWords = {
    "autocorrelation", "rayleigh",   "rician",      "ricean",     "fading",      "multipath",  "nakagami",   "hata",
    "okumura",    "cost231",     "tworay",     "logdistance", "egli",       "elliptic",   "cauer",
    "bessel",     "chebyshev",   "chebychev",  "cheby2",     "circular",   "cyclic",     "circularly", "cyclically", "inverse",     "idft",       "ifft",       "noncoherent",
    "coherent",   "differential", "differentially", "fsk",       "bfsk",        "msk",        "gmsk",       "ook",
    "ofdm",       "square",      "triangle",   "triangular",  "sawtooth",   "highpass",   "bandpass",
    "bandstop",   "analog",      "analogue",   "digital",     "esn0",       "esno",       "halfwave",
    "fullwave",   "geometric",   "weighted",   "median",      "variance",   "deviation",  "pearson",
    "welch",      "ssb",         "dsbsc",      "vestigial",   "suppressed",
    // The AC part of a signal: its mean taken away first.
    "ac",         "removed",     "detrended",  "zeromean",
    // Other transforms and designs than the pack's.
    "dct",        "stft",        "shorttime",  "daubechies",  "db4",        "symlet",     "coiflet",
    "unnormalized", "unnormalised", "invariance", "bistatic",
    // Path loss in a built-up area is an empirical model; other lines than the coaxial one.
    "urban",      "suburban",    "rural",      "indoor",      "twinlead",   "microstrip", "stripline",
    "waveguide",  "coplanar",
    // Windows: a spectrum or design that takes none, or another window than the pack's; the s-plane of an
    // analog system.
    "hann",       "hamming",     "blackman",   "kaiser",      "bartlett",   "tukey",      "flattop",
    "harris",     "splane",
    // The mean taken away; a response that runs backwards in time.
    "removing",    "remove",     "anticausal", "acausal",
    // Averages that are not the trailing one; a steady (DC) level is no sine. A filter centred on its
    // output sample is not a causal one ("centered at 1 kHz" is a frequency).
    "centered",   "centred",     "noncausal",  "zerophase",   "exponential", "ema",       "dc",
    // Signals adding in phase are coherent; an in-phase component is a part no result here is named by.
    "inphase",
    // Wrapping around is what only the circular convolution does.
    "wraparound",
    // A meter that responds to the average and shows it scaled as rms reads neither of the wave's values.
    "averageresponding", "averagereading", "averagesensing",
    // Signals that add in voltage, not in power.
    "coherently", "correlated",
    // Filter responses that are neither low-pass nor a notch.
    "peaking",    "allpass",     "shelving",
    // A path gone out and back: the radar equation's, not a one-way link's.
    "twoway",     "roundtrip",
    // Sampling I and Q together: a complex signal, whose alias keeps its sign.
    "iq",
    // Pulse shapes other than the rectangle and the one-sided exponential; a decay in |t| is two-sided.
    "raisedcosine", "rootraisedcosine", "halfsine", "doublesided",
    // A companded quantizer is no uniform one; on-off keying is no frequency keying.
    "mulaw", "alaw", "companded", "companding", "onoff",
};

// Sound, not radio: another speed of the wave, and another field than the pack's.
constexpr std::array<std::string_view, 7> kDomainWords = {"sound", "acoustic", "siren", "whistle", "sonar",
                                                          "ultrasound", "underwater"};

// Two words that name a model together: covered only when the capability has both. (A standing-wave
// ratio is no ratio of powers or amplitudes to convert.)
constexpr std::array<std::array<std::string_view, 2>, 36> kModelPairs = {{
    {"phase", "delay"}, {"type", "ii"}, {"single", "sideband"}, {"step", "invariant"}, {"cosine", "transform"},
    {"transmission", "coefficient"}, {"two", "ray"}, {"ground", "reflection"}, {"periodic", "convolution"},
    {"in", "phase"}, {"complex", "sampling"}, {"correlation", "coefficient"}, {"normalized", "crosscorrelation"},
    {"normalised", "crosscorrelation"}, {"standing", "wave"},
    // A convolution cut to the input's length or to where the sequences overlap is not the full one.
    {"same", "convolution"}, {"samelength", "convolution"}, {"samesize", "convolution"}, {"valid", "convolution"},
    {"halflength", "convolution"}, {"truncated", "convolution"},
    // Pulses and windows of other shapes (a trapezoid display shows an AM envelope).
    {"raised", "cosine"}, {"half", "sine"}, {"cosine", "pulse"}, {"sinc", "pulse"}, {"gaussian", "pulse"},
    {"trapezoidal", "pulse"}, {"gaussian", "window"},
    // Orthogonal signals are the FSK of the coherent detector, not antipodal BPSK.
    {"orthogonal", "signalling"}, {"orthogonal", "signaling"},
    // An average over a window centred on each sample, not the trailing one.
    {"window", "centred"}, {"window", "centered"}, {"centred", "moving"}, {"centered", "moving"},
    {"centred", "average"}, {"centered", "average"}}};

// Words right beside a value that say what it is measured against or which way it goes: read only when
// the input the reading placed a value on says it too.
struct Qualifier {
    // joined, without hyphens; words of several ("troughtocrest") read over the articles between them
    std::array<std::string_view, 8> spellings;
    std::array<std::string_view, 3> covered_by;
    std::array<std::string_view, 2> against; // when set, only a value placed on an input saying one is misread
    bool reaches = false; // names the value after "of" or "at" too ("sampling at 8 kHz")
    bool measure = false; // read anywhere in the sentence or clause of a value alone there
    bool asked = false;   // no result is measured so: read in the words that ask too
    std::string_view unit = {}; // of the kind it measures: said of the only value of that kind anywhere
};
constexpr std::array<Qualifier, 12> kQualifiers = {{
    // A resistance placed as a reactance.
    {{"resistor", "resistors", "resistance", "resistive", "", ""}, {"resist", "", ""}, {"reactance", ""}},
    // (and a span between opposite ends: "trough to crest", "between min and max")
    {{"peaktopeak", "pp", "vpp", "ptp", "pkpk", "peakpeak"}, {"peaktopeak", "vpp", ""}, {}, false, true, false, "V"},
    {{"rms", "vrms", "irms", "rootmeansquare", "effectivevalue", "effectivevoltage"}, {"rms", "", ""}, {}, false, true, false, "V"},
    // A radius placed as a diameter: the diameter is twice it. (So is a span from the centre to the rim.)
    {{"radius", "radii", "halfdiameter", "fromaxis", "fromcentre", "fromcenter"}, {"radius", "", ""}, {"diameter", ""},
     false, true, false, "m"},
    // A path there and back placed as the one-way range: the range is half of it, and no result is one.
    {{"roundtrip", "twoway", "thereandback", "outandback", "targetandback"}, {"round trip", "", ""}, {"range", "distance"},
     false, true, true, "m"},
    // Mains voltages are given as rms; "60 Hz mains" is only a frequency.
    {{"mains", "", "", "", "", ""}, {"rms", "", ""}, {"amplitude", "envelope"}},
    {{"average", "avg", "mean", "", "", ""}, {"average", "mean", ""}, {}},
    {{"linear", "", "", "", "", ""}, {"linear", "ratio", ""}, {}},
    // A loss placed as a gain or as a level has the wrong sign.
    {{"loss", "losses", "loses", "lost", "attenuation", "attenuates"}, {"loss", "attenuation", ""}, {"gain", "level"}, true},
    // A sampling rate placed as a signal's frequency.
    {{"sampling", "sampled", "sampler", "samplerate", "", ""}, {"sampling", "sample rate", " fs "}, {"frequency", ""}, true},
    // A half-life placed as a time constant: the time constant is the half-life over ln 2.
    {{"halflife", "halftime"}, {"halflife", "", ""}, {"time constant", ""}, true, true, false, "s"},
    // A height ("towers 40 m tall") placed as the distance between two ends.
    {{"tall", "high", "height", "elevation", "altitude", ""}, {"height", "altitude", ""}, {"distance", "range"}},
}};
bool against(const Qualifier &q, const std::string &placed);

// The ends of a span a value may be measured between: "trough to crest" is peak to peak, "rim to centre" a radius.
constexpr std::array<std::string_view, 7> kHighEnds = {"crest", "peak", "top", "max", "maximum", "highest", "positive"};
constexpr std::array<std::string_view, 7> kLowEnds = {"trough", "bottom", "min", "minimum", "lowest", "negative", "valley"};
constexpr std::array<std::string_view, 4> kCentreEnds = {"centre", "center", "axis", "middle"};
constexpr std::array<std::string_view, 4> kEdgeEnds = {"edge", "rim", "surface", "outside"};

// Words that give a velocity's direction away from the observer which are only doubted, never converted:
// "flying off", "the range is increasing".
constexpr std::array<std::string_view, 2> kAwayDoubtedWords = {"off", "increasing"};

// Words that ask, in a clause, and say nothing of what is asked.
constexpr std::array<std::string_view, 8> kAskingWords = {"how", "much", "many", "what", "which", "give", "find", "calculate"};

// Counts written as words before a value: "ten 0 dBm signals" is ten signals, not one.
constexpr std::array<std::string_view, 16> kCountWords = {
    "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve", "fifteen",
    "twenty", "dozen", "several", "multiple"};

constexpr std::array<std::string_view, 7> kDecibelUnits = {"db", "dbm", "dbi", "dbw", "dbc", "decibel", "decibels"};

template <std::size_t N>
bool among(const std::array<std::string_view, N> &list, std::string_view w) {
    return !w.empty() && std::find(list.begin(), list.end(), w) != list.end();
}
bool model_or_domain_word(std::string_view w);
bool in_ratio(const std::vector<QuestionToken> &tokens, std::size_t k);
// The inverse whose key shares a word with a forward transform's ("dft" in inverse_dft), if the pack has one.
const Procedure *inverse_in_pack(const PackModel &pack, const Procedure &p);
// Whether a capability's name says "inverse", in any case.
bool names_inverse(std::string_view name);

// The words of the inputs a reading placed values on; the one input whose placed value is the number as
// written, and its words; whether a meaning says its value is in decibels.
std::string placed_meanings(const Procedure &p, const AskCandidate &c);
const InputSpec *input_holding(const Procedure &p, const AskCandidate &c, const QuestionToken &number);
std::string meaning_holding(const Procedure &p, const AskCandidate &c, const QuestionToken &number);
bool said_in_decibels(std::string_view meaning);

// A span between opposite ends said from token i ("trough to crest", "rim to centre"): the qualifier it
// measures by, with the tokens it takes, or none. `words` are the tokens' normalised words.
const Qualifier *span_at(const std::vector<QuestionToken> &tokens, const std::vector<std::string> &words, std::size_t i,
                         std::size_t &length);
std::optional<std::size_t> list_written_at(const Json &list, const std::vector<QuestionToken> &tokens);
// "in Hz", "as dBm", "in nepers": each place the question asks a result in a unit, with the unit read there, or
// none where it names a scale or a form no result is given in. `words` are the tokens' normalised words.
std::vector<std::pair<std::size_t, std::optional<UnitReading>>> asked_units(const std::vector<QuestionToken> &tokens,
                                                                            const std::vector<std::string> &words);

} // namespace evidence_parts

using namespace evidence_parts;

} // namespace quvo
