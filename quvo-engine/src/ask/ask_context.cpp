// Values a question states about something else than the capability's inputs: a year, money, a part
// or model number, a count of people or of things, or a value with a unit that its own words say belongs
// to another thing ("a 2.4 GHz link" beside a bit error rate). Such a value is set aside: it is neither
// placed nor counted as a value the reading could not place. Whenever the value's words could name an
// input, or the answer could change with it, it stays unread and the reading doubts.
#include "ask/ask_reader.hpp"

#include <quvo/json.hpp>
#include <quvo/unicode.hpp>
#include <quvo/units.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string_view>

namespace quvo::reader {

namespace {

template <std::size_t N> bool one_of(const std::string_view (&words)[N], std::string_view w) {
    return std::find(std::begin(words), std::end(words), w) != std::end(words);
}

bool whole_number(double x) {
    return std::isfinite(x) && std::floor(x) == x;
}

bool digits_only(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "1978", "2024": four digits as written, in the years a question speaks of.
bool year_like(const QuestionToken &t) {
    return t.text.size() == 4 && digits_only(t.text) && t.value >= 1900.0 && t.value <= 2099.0;
}

// Words after which a four-digit number is a year: "bought in 1978", "built 2015", "spring 2024".
bool before_year(std::string_view w) {
    static constexpr std::string_view kWords[] = {
        "in",        "since",    "during",   "until",     "circa",    "year",  "built",        "bought",
        "installed", "launched", "made",     "purchased", "released", "dated", "manufactured", "commissioned",
        "founded",   "survey",   "audit",    "spring",    "summer",   "fall",  "autumn",       "winter",
        "january",   "february", "march",    "april",     "may",      "june",  "july",         "august",
        "september", "october",  "november", "december",  "jan",      "feb",   "mar",          "apr",
        "jun",       "jul",      "aug",      "sep",       "sept",     "oct",   "nov",          "dec",
        "q1",        "q2",       "q3",       "q4",        "h1",       "h2",    "fy"};
    return one_of(kWords, w);
}

// "the 2019 board", "our 2022 interface": a year said as a modifier of the thing it dates.
bool determiner(std::string_view w) {
    static constexpr std::string_view kWords[] = {"the", "our", "my",  "this", "that", "their",
                                                  "his", "her", "its", "a",    "an"};
    return one_of(kWords, w);
}

// Nouns that counted things take in a question, which are never a count of samples, taps or bits.
bool counting_noun(std::string_view w) {
    static constexpr std::string_view kWords[] = {
        "sample",      "point",   "pt",     "tap",      "bit",    "level",   "bin",         "cycle", "period",
        "coefficient", "element", "term",   "harmonic", "stage",  "pole",    "zero",        "order", "symbol",
        "word",        "value",   "step",   "time",     "fold",   "section", "carrier",     "tone",  "signal",
        "channel",     "port",    "branch", "input",    "output", "reading", "measurement", "entry"};
    return one_of(kWords, w);
}

// Records and releases a number names ("record 118", "release 3"), which may as well start a count of what
// they hold ("record 1024 samples"): a label only where no counted noun follows.
bool story_label_word(std::string_view w) {
    static constexpr std::string_view kWords[] = {"record", "release", "capture", "trial", "experiment", "scenario", "note"};
    return one_of(kWords, w);
}

// Machines, vehicles and places a number tells apart, where the question's values come from: "oven 2",
// "line 3", "drone 6", "greenhouse 3", "controller 12".
bool place_word(std::string_view w) {
    static constexpr std::string_view kWords[] = {
        "oven",       "kiln",      "furnace",   "boiler",    "heater",  "line",     "drone",    "uav",
        "greenhouse", "incubator", "freezer",   "fridge",    "tank",    "reactor",  "turbine",  "compressor",
        "conveyor",   "blower",    "fan",       "lathe",     "robot",   "rover",    "truck",    "car",
        "vehicle",    "vessel",    "ship",      "boat",      "buoy",    "train",    "bus",      "aircraft",
        "plane",      "satellite", "hall",      "ward",      "plant",   "farm",     "field",    "well",
        "pipe",       "pipeline",  "controller", "camera",   "workstation", "server", "house", "warehouse",
        "store",      "shop",      "school",    "office",    "lane",    "track",    "pylon",    "chamber",
        "autoclave",  "silo",      "barn",      "garage",    "hangar",  "dock",     "engine",   "gearbox",
        "spindle",    "valve",     "tractor",   "locomotive", "crane",  "elevator", "kitchen"};
    return one_of(kWords, w);
}

// Labels a number identifies something by: "problem 7", "lab 4", "group 6", "serial 4471", "rev 7",
// "port 1", "stage 2".
bool label_word(std::string_view w) {
    static constexpr std::string_view kWords[] = {
        "problem", "exercise", "homework", "hw",       "assignment", "quiz",    "lab",   "group",
        "team",    "bench",    "room",     "site",     "board",      "serial",  "model", "part",
        "rev",     "revision", "version",  "ticket",   "complaint",  "chapter", "page",  "batch",
        "lot",     "lecture",  "week",     "building", "floor",      "desk",    "case",  "job",
        "tower",   "mast",     "prob",     "unit",     "test",       "build",   "item",  "firmware",
        "port",    "channel",  "ch",       "stage",    "fig",        "sn",      "fw",    "table",
        "eq",      "section",  "appendix", "sheet",    "issue",      "pcb",     "ecn",     "route",
        "po",      "invoice",  "highway",  "patient",  "subject",  "probe",   "sensor", "node",
        "mic",     "microphone", "question", "row", "figure", "link", "day",
        "station", "pump",    "motor",    "machine",  "rack",     "slot",    "cabinet", "bay",
        "sector",  "zone",     "id",       "dataset",  "file"};
    return one_of(kWords, w) || story_label_word(w) || place_word(w);
}

// People and things a question counts only to tell its story: "a team of 4", "500 units", "14 sites".
bool people_noun(std::string_view w) {
    static constexpr std::string_view kWords[] = {
        "engineer",   "student", "operator", "people", "person",    "member",    "user",   "customer",
        "technician", "worker",  "employee", "staff",  "volunteer", "colleague", "intern", "tester"};
    return one_of(kWords, w);
}
bool thing_noun(std::string_view w) {
    static constexpr std::string_view kWords[] = {
        "unit",    "site",     "board",     "sensor",  "gateway", "device",  "node",
        "station", "radio",    "prototype", "fixture", "module",  "channel", "kit",
        "rack",    "terminal", "handset",   "phone",   "laptop",  "tower",   "core",
        "part",    "pcs",      "pc",        "piece",   "bench",   "beacon",  "accelerometer"};
    return one_of(kWords, w);
}
// Things a bracket counts beside a heading: "(2025, 16 receivers)", "(6 runs)", "(40 hops)". Outside
// brackets such a count may be the question's own ("two antennas combined").
bool story_noun(std::string_view w) {
    static constexpr std::string_view kWords[] = {"receiver", "transmitter", "antenna", "hop",  "link",
                                                  "run",      "trial",       "radar",   "camera", "vehicle"};
    return one_of(kWords, w);
}
bool collective_noun(std::string_view w) {
    static constexpr std::string_view kWords[] = {"team",  "group", "crew",      "class", "squad",
                                                  "panel", "committee", "batch", "fleet", "shipment"};
    return one_of(kWords, w);
}

// Words that say a value is the same quantity on another occasion or as a bound ("the requirement is",
// "measured", "before the fade", "the limit"): such a value could be the one asked about.
bool occasion_word(std::string_view w) {
    static constexpr std::string_view kWords[] = {
        "spec",        "specification", "budget",    "design",     "designed",   "require",   "required",
        "requirement", "requires",      "measured",  "measure",    "actual",     "actually",  "before",
        "after",       "was",           "were",      "previously", "originally", "initially", "nominal",
        "nominally",   "expected",      "predicted", "claim",      "claimed",    "claims",    "threshold",
        "target",      "old",           "new",       "now",        "then",       "instead",   "minimum",
        "maximum",     "max",           "min",       "limit",      "typical",    "worst",     "best",
        "below",       "above",         "under",     "beyond",     "less",       "more",      "down",
        "higher",      "lower",         "backoff",   "back",       "allowed",    "allow",     "allows",
        "margin",      "planned",       "goal",      "set",        "peak",       "average",   "mean",
        "total",       "other",         "second",    "first",      "another",    "each",      "same",
        "also"};
    return one_of(kWords, w);
}

// "14 June", "2 Nov", "Sept 3": a month's name or its short form ("may" is a verb too: callers ask more).
bool month_word(std::string_view w) {
    static constexpr std::string_view kWords[] = {
        "january", "february", "march", "april", "may", "june", "july", "august", "september", "october",
        "november", "december", "jan", "feb", "mar", "apr", "jun", "jul", "aug", "sep", "sept", "oct",
        "nov", "dec"};
    return one_of(kWords, w);
}

// The noun a voltage names a supply by: "a 3.3 V rail", "28 V bus", "1.8 V core", "3.0 V coin cell".
bool supply_noun(std::string_view w) {
    static constexpr std::string_view kWords[] = {
        "supply", "supplies", "rail",      "rails",   "bus",          "core",  "reference", "ref",  "cell",
        "battery", "batteries", "ldo",     "regulator", "powered", "loop-powered", "plant", "logic",  "vcc", "vdd"};
    return one_of(kWords, w);
}

// Things a voltage is said of as the one they run from: "the 3.3 V card", "a 5 V MCU".
bool device_noun(std::string_view w) {
    static constexpr std::string_view kWords[] = {"card",    "chip",     "mcu",     "fpga",       "system",
                                                  "version", "variant",  "platform", "design",    "product",
                                                  "controller", "access", "router",  "modem",     "transceiver"};
    return one_of(kWords, w);
}

// Clocks that run a processor, never a signal or a sampling rate: "a 168 MHz core clock".
bool processor_word(std::string_view w) {
    static constexpr std::string_view kWords[] = {"core", "cpu", "mcu", "processor", "system", "dsp"};
    return one_of(kWords, w);
}

// Words inside brackets that say the bracket describes a part or a document: "(rev 4, 3.3 V)".
bool document_word(std::string_view w) {
    static constexpr std::string_view kWords[] = {"rev",   "revision", "firmware", "build", "version", "serial",
                                                  "sn",    "batch",    "lot",      "fitted", "installed",
                                                  "calibrated", "commissioned", "launch", "built"};
    return one_of(kWords, w);
}

// "U7", "Y1", "IC3", "Q12": a reference designator names a part on a board, written as capitals and digits.
bool designator(const QuestionToken &t) {
    std::size_t letters = 0;
    while (letters < t.text.size() && t.text[letters] >= 'A' && t.text[letters] <= 'Z')
        ++letters;
    return t.kind == TokenKind::Word && letters >= 1 && letters <= 3 && letters < t.text.size() &&
           std::all_of(t.text.begin() + static_cast<std::ptrdiff_t>(letters), t.text.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// Parts a designator follows, and whose brackets say what they run from: "the crystal Y1", "the
// receiver (12 V, 2 W draw)".
bool part_noun(std::string_view w) {
    static constexpr std::string_view kWords[] = {
        "crystal",   "resonator", "oscillator", "resistor",  "capacitor", "inductor", "transistor", "diode",
        "ic",        "regulator", "connector",  "relay",     "fuse",      "amp",      "amplifier",  "preamp",
        "receiver",  "transmitter", "downlink", "uplink",    "radio",     "codec",    "adc",        "dac",
        "transceiver", "modem",   "board",      "module",    "sensor",    "chip",     "detector",   "pa",
        "lna",       "driver",    "mixer",      "psu",       "dsp",       "mcu",      "fpga",       "converter",
        "radar",     "beacon",    "transponder"};
    return one_of(kWords, w);
}


// What a value's own words say of the occasion it holds on: measured or nominal, typical or a bound, then
// or now. Two values of one input are told apart by them.
enum State : unsigned {
    kMeasured = 1,
    kNominal = 2,
    kTypical = 4,
    kMax = 8,
    kMin = 16,
    kWorst = 32,
    kBest = 64,
    kPast = 128,
    kPresent = 256,
    kResampled = 512,
    kRequired = 1024,
};

unsigned state_of(std::string_view w) {
    static constexpr std::pair<std::string_view, unsigned> kWords[] = {
        {"measured", kMeasured},   {"measure", kMeasured},    {"measuring", kMeasured},
        {"measurement", kMeasured}, {"actual", kMeasured},    {"actually", kMeasured},
        {"real", kMeasured},       {"really", kMeasured},     {"observed", kMeasured},
        {"showed", kMeasured},     {"show", kMeasured},       {"recorded", kMeasured},
        {"logged", kMeasured},     {"reach", kMeasured},      {"reached", kMeasured},
        {"achieve", kMeasured},    {"achieved", kMeasured},   {"scope", kMeasured},
        {"vna", kMeasured},        {"reality", kMeasured},    {"nominal", kNominal},     {"nominally", kNominal},
        {"planned", kNominal},     {"plan", kNominal},        {"designed", kNominal},    {"budgeted", kNominal},
        {"assumed", kNominal},
        {"spec", kNominal},
        {"specd", kNominal},       {"specified", kNominal},   {"specification", kNominal},
        {"datasheet", kNominal},   {"paper", kRequired},      {"advertised", kNominal},
        {"rated", kNominal},       {"rating", kNominal},      {"nameplate", kNominal},
        {"measures", kMeasured},   {"reads", kMeasured},      {"shows", kMeasured},
        {"limit", kMax},           {"set", kNominal},         {"left", kPresent},        {"remaining", kPresent},
        {"need", kRequired},       {"needs", kRequired},      {"needed", kRequired},
        {"require", kRequired},    {"requires", kRequired},   {"required", kRequired},
        {"goal", kRequired},
        {"requirement", kRequired}, {"typical", kTypical},     {"typ", kTypical},
        {"typically", kTypical},   {"max", kMax},             {"maximum", kMax},
        {"min", kMin},             {"minimum", kMin},         {"worst", kWorst},
        {"worst-case", kWorst},    {"best", kBest},           {"was", kPast},
        {"were", kPast},           {"old", kPast},            {"previously", kPast},
        {"originally", kPast},     {"original", kPast},       {"initially", kPast},      {"earlier", kPast},
        {"formerly", kPast},       {"former", kPast},         {"had", kPast},
        {"last", kPast},           {"used", kPast},           {"before", kPast},
        {"normally", kPast},       {"usually", kPast},        {"ordinarily", kPast},         {"now", kPresent},
        {"currently", kPresent},   {"new", kPresent},         {"today", kPresent},
        {"presently", kPresent},   {"current", kPresent},     {"yesterday", kPast},   {"after", kPresent},   {"decimated", kResampled}, {"decimate", kResampled},
        {"resampled", kResampled}, {"downsampled", kResampled}, {"upsampled", kResampled}};
    for (const auto &[word, state] : kWords)
        if (word == w)
            return state;
    return 0;
}

// "has degraded to 8 dB", "switched from 16-QAM to 64-QAM", "drops to 16-QAM": a change of state.
bool change_verb(std::string_view w) {
    static constexpr std::string_view kWords[] = {
        "switched",  "switche",  "switch",   "changed",  "change",   "moved",     "upgraded",  "upgrade",
        "downgraded", "degraded", "degrade", "dropped",  "drop",     "fell",      "fall",      "fallen",
        "rose",      "rise",     "risen",    "increased", "increase", "decreased", "decrease", "reduced",
        "reduce",    "raised",   "raise",    "lowered",  "improved", "improve",   "bumped",    "stepped",
        "decimated", "decimate", "resampled", "retuned", "migrated"};
    return one_of(kWords, w);
}

// Words of a question that asks for how two values differ, or about both: no one of them is picked.
bool comparison_word(std::string_view w) {
    static constexpr std::string_view kWords[] = {
        "change",  "changed", "difference", "differ",  "compare",     "compared", "comparison",
        "versus",  "vs",      "worse",      "better",  "improvement", "improve",  "penalty",
        "degradation", "both", "each",      "increase", "decrease",   "rise",     "drop",
        "fall",    "delta"};
    return one_of(kWords, w);
}

// Words by which the asking sentence looks back to an earlier state.
bool past_cue(std::string_view w) {
    static constexpr std::string_view kWords[] = {"did", "had", "before", "used", "previous"};
    return (state_of(w) & kPast) != 0 || one_of(kWords, w);
}

// Words after which a value bounds another ("loses lock below 12 dB", "folds back above a VSWR of 3").
bool bound_word(std::string_view w) {
    // Not "over": "over a bandwidth of 22 MHz", "over 3 years" bound nothing.
    static constexpr std::string_view kWords[] = {"below", "above", "beyond", "exceed", "exceeds", "exceeding",
                                                  "exceeded"};
    return one_of(kWords, w);
}

bool desire_word(std::string_view w) {
    static constexpr std::string_view kWords[] = {"want", "wanted", "need", "needed", "must", "should"};
    return one_of(kWords, w);
}

bool clause_word_break(std::string_view w) {
    static constexpr std::string_view kWords[] = {"but",  "while", "whereas", "and",     "so",
                                                  "although", "though", "yet", "however", "whilst"};
    return one_of(kWords, w);
}

} // namespace

// Where the last sentence, the one that asks, starts: after the last ".", "?", "!" or ";" before its end.
std::size_t Reader::last_sentence_start() const {
    std::size_t end = tok_.size();
    while (end > 0 && tok_[end - 1].kind == TokenKind::Symbol)
        --end;
    std::size_t start = end;
    while (start > 0 && !(tok_[start - 1].kind == TokenKind::Symbol && tok_[start - 1].text.size() == 1 &&
                          std::string_view(".?!;").find(tok_[start - 1].text) != std::string_view::npos))
        --start;
    return start;
}

// A year, money, an identifier or a count of people and things, by its notation or the noun it counts:
// set aside before any value is placed, so that none of them is placed or counted.
void Reader::context_values() {
    // The inputs' words, gathered only when a number looks like context: most questions have none.
    std::optional<WordSet> input_words_cache;
    auto input_said = [&]() -> const WordSet & {
        if (!input_words_cache) {
            input_words_cache.emplace();
            for (const InputSpec &in : proc_.inputs)
                for (const std::string &w : value_words(in))
                    input_words_cache->insert(w);
        }
        return *input_words_cache;
    };
    bool has_list = std::any_of(proc_.inputs.begin(), proc_.inputs.end(),
                                [](const InputSpec &in) { return is_list_type(in.type); });
    // "a filter b = [...], a = [...] on 32 sensors": where every list the capability takes is written out
    // and none is as long as the count, the things counted are not the list's.
    std::size_t lists_needed = static_cast<std::size_t>(std::count_if(
        proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) { return in.required && is_list_type(in.type); }));
    std::vector<std::size_t> list_lengths;
    for (const QuestionToken &t : tok_)
        if (t.kind == TokenKind::List)
            if (std::optional<Json> list = parse_list_value(t.text); list && list->is_array())
                list_lengths.push_back(list->as_array().size());
    auto lists_apart = [&](double count) {
        return lists_needed > 0 && list_lengths.size() >= lists_needed &&
               std::none_of(list_lengths.begin(), list_lengths.end(),
                            [&](std::size_t len) { return static_cast<double>(len) == count; });
    };
    auto word_at = [&](std::size_t i) -> std::string {
        return i < tok_.size() && tok_[i].kind == TokenKind::Word ? normalize_word(tok_[i].lower)
                                                                  : std::string();
    };
    // "HW set 3", "problem set 4": the set of exercises a question comes from.
    auto coursework_set = [&](std::size_t k) {
        static constexpr std::string_view kWork[] = {"hw", "homework", "problem", "exercise", "assignment", "practice"};
        return k > 1 && tok_[k - 1].lower == "set" && one_of(kWork, tok_[k - 2].lower);
    };
    // "run 14 (2 May)", "session 3:": a run that heads what follows, never "run 1, 2, 3 through the filter"
    auto run_heading = [&](std::size_t k) {
        return k > 0 && (tok_[k - 1].lower == "run" || tok_[k - 1].lower == "session") &&
               (text_is(k + 1, "(") || text_is(k + 1, ":") || text_is(k + 1, ")"));
    };
    // "Lab 2, step 4", "test procedure step 3": a step of a procedure a label word names, not a count.
    auto labelled_step = [&](std::size_t k) {
        if (k < 1 || word_at(k - 1) != "step")
            return false;
        // "Lab sheet, step 5: ...", "Step 3 of the antenna lab": a step that heads what follows, or of a
        // procedure.
        if (text_is(k + 1, ":") || word_at(k + 1) == "of")
            return true;
        if (k < 2)
            return false;
        std::string before = word_at(k - 2);
        return label_word(before) || before == "procedure" ||
               (text_is(k - 2, ",") && k >= 4 && std::find(labels_.begin(), labels_.end(), k - 3) != labels_.end());
    };
    // A noun of the capability's inputs, a unit or a counted noun: a number before it may be a value.
    auto names_input = [&](std::size_t i) {
        if (i >= tok_.size() || unit_token_[i])
            return i < tok_.size();
        std::string w = word_at(i);
        return !w.empty() && (input_said().contains(w) || own_.contains(w) || counting_noun(w));
    };
    // "on pump 3:", "from axis 2 go into", "base station sector 2:": a whole number right after a noun
    // that no capability of the pack has a word for, said of where the question's values come from.
    // Not after a word any capability reads a quantity by ("gain 10", "order 4"), nor one joined to
    // another number or followed by what it counts.
    auto story_label = [&](std::size_t k) {
        const QuestionToken &noun = tok_[k - 1];
        std::string w = word_at(k - 1);
        if (noun.kind != TokenKind::Word || w.size() < 3 || is_stop_word(noun.lower) ||
            !std::all_of(noun.lower.begin(), noun.lower.end(), [](char c) { return c >= 'a' && c <= 'z'; }) ||
            evidence_owner_count(model_, w) > 0 || evidence_owner_count(model_, noun.lower) > 0 ||
            model_.word_weights.contains(w) || model_.word_weights.contains(noun.lower) ||
            model_.symbols.contains(noun.text) || model_.naming_words.contains(w) || counting_noun(w) ||
            people_noun(w) || month_word(w) || tok_[k].value > 999.0)
            return false;
        // where the values come from: "on" or "from" before the noun, through an article or other
        // nouns ("on base station sector 2"), or the noun that opens a sentence ("Silo 4 logged ..."); "zoom 4",
        // "at zoom 4" may be a setting of the computation, "of height 3" a quantity
        static constexpr std::string_view kWhere[] = {"on", "from", "aboard", "inside"};
        bool placed = false;
        for (std::size_t j = k - 1; j > 0 && k - 1 - j < 3 && !placed; --j) {
            const QuestionToken &b = tok_[j - 1];
            if (b.kind != TokenKind::Word)
                break;
            placed = one_of(kWhere, b.lower);
            if (!placed && !determiner(b.lower) && is_stop_word(b.lower))
                break;
        }
        if (!placed) {
            std::size_t j = k - 1;
            while (j > 0 && tok_[j - 1].kind == TokenKind::Word && determiner(tok_[j - 1].lower))
                --j;
            placed = (j == 0 || text_is(j - 1, ".") || text_is(j - 1, ";") || text_is(j - 1, "?") ||
                      text_is(j - 1, "!")) &&
                     tok_[j].text[0] >= 'A' && tok_[j].text[0] <= 'Z';
        }
        if (!placed)
            return false;
        std::size_t a = k + 1;
        if (a >= tok_.size())
            return true;
        const QuestionToken &t = tok_[a];
        // ("need 2nd ord butterworth": a suffix glued on makes the number an ordinal; "Template 2, 1 and ...":
        // the first of a list)
        if ((t.kind == TokenKind::Word && !t.spaced) ||
            (t.text == "," && a + 1 < tok_.size() && tok_[a + 1].kind == TokenKind::Number))
            return false;
        if (t.kind == TokenKind::Symbol)
            return t.text == ":" || t.text == ")" || t.text == "," || t.text == ";" ||
                   ((t.text == "." || t.text == "?") && (a + 1 >= tok_.size() || tok_[a + 1].kind != TokenKind::Number));
        static constexpr std::string_view kJoins[] = {"and", "or", "to", "by", "x", "times", "per", "of", "out", "through", "thru"};
        return t.kind == TokenKind::Word && !one_of(kJoins, t.lower) && !names_input(a) &&
               evidence_owner_count(model_, word_at(a)) == 0;
    };
    // "channel 7" beside a channel's bandwidth: a bare number is no value of an input that needs a unit.
    auto needs_unit = [&](const std::string &w) {
        return std::all_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
            return !value_words(in).contains(w) || (is_number_type(in.type) && dimensioned(in));
        });
    };
    // A noun that names no input of any capability, nor a quantity: a thing ("record", not "gain" or "loss").
    auto no_input_word = [&](std::string_view w) {
        static constexpr std::string_view kQuantities[] = {
            "offset", "margin", "bias",  "drift",  "scale",       "factor", "weight", "threshold",
            "limit",  "setting", "loss", "delay",  "attenuation", "ripple", "noise",  "spacing"};
        if (one_of(kQuantities, w))
            return false;
        for (const Procedure &p : pack_.procedures)
            for (const InputSpec &in : p.inputs)
                if (value_words(in).contains(std::string(w)))
                    return false;
        return true;
    };
    auto unknown_noun = [&](std::size_t i) {
        const QuestionToken &noun = tok_[i];
        std::string w = word_at(i);
        return noun.kind == TokenKind::Word && w.size() >= 3 && !is_stop_word(noun.lower) && !unit_token_[i] &&
               std::all_of(noun.lower.begin(), noun.lower.end(), [](char c) { return c >= 'a' && c <= 'z'; }) &&
               !model_.symbols.contains(noun.text) && !counting_noun(w) && !input_said().contains(w) &&
               !own_.contains(w) && no_input_word(w);
    };
    auto bracketed_at = [&](std::size_t k) {
        for (std::size_t i = k; i > 0; --i) {
            if (tok_[i - 1].text == ")" || tok_[i - 1].text == "." || tok_[i - 1].text == "?")
                return false;
            if (tok_[i - 1].text == "(")
                return true;
        }
        return false;
    };
    // "the record 1, -1, 1, -1", "my capture 3, 1, 4, 1, 5": a number that opens a list is the list's first
    // value, whatever word stands before it.
    auto opens_list = [&](std::size_t k) {
        std::size_t n = 0;
        for (std::size_t i = k + 1; i + 1 < tok_.size() && tok_[i].text == "," && tok_[i + 1].kind == TokenKind::Number;
             i += 2)
            ++n;
        return n >= 2;
    };
    auto rough_bin = [&](std::size_t k) {
        std::string w = k >= 2 ? word_at(k - 2) : std::string();
        return w == "near" || w == "around" || w == "nearby" || (w == "to" && k >= 3 && word_at(k - 3) == "close");
    };
    auto calendar_word = [](std::string_view w) {
        static constexpr std::string_view kWords[] = {"day", "week", "month", "year", "yr", "fortnight"};
        return one_of(kWords, w);
    };
    auto calendar_story = [](std::string_view w) {
        static constexpr std::string_view kWords[] = {"in", "into", "ago", "later", "old", "earlier", "after"};
        return one_of(kWords, w);
    };
    auto grade_word = [](std::string_view w) {
        static constexpr std::string_view kWords[] = {"grade", "mark", "final", "course", "coursework", "exam",
                                                      "module", "assessment", "credit"};
        return one_of(kWords, w);
    };
    // "Cable run to the antenna (LMR type, 30 m): ...": how long a cable is, said in the bracket that
    // describes it, beside a capability that takes no length of any kind (a line's electrical length is one).
    bool takes_length = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
        std::string m = unicode::lower(in.meaning);
        return in.kind == "length" || m.find("length") != std::string::npos || m.find("distance") != std::string::npos ||
               m.find("wavelength") != std::string::npos;
    });
    auto cable_length = [&](std::size_t k) {
        static constexpr std::string_view kCables[] = {"cable", "coax", "feeder", "feedline", "jumper", "lmr", "run"};
        if (takes_length || k + 1 >= tok_.size())
            return false;
        const std::string &u = tok_[k + 1].lower;
        if (u != "m" && u != "ft" && u != "feet" && u != "foot" && u != "metre" && u != "meter" && u != "metres" &&
            u != "meters")
            return false;
        if (!(text_is(k + 2, ")") || text_is(k + 2, ",")))
            return false;
        std::size_t open = SIZE_MAX;
        for (std::size_t i = k; i > 0 && k - i < 8; --i) {
            if (tok_[i - 1].text == ")" || tok_[i - 1].text == "." || tok_[i - 1].text == "?")
                return false;
            if (tok_[i - 1].text == "(") {
                open = i - 1;
                break;
            }
        }
        if (open == SIZE_MAX)
            return false;
        for (std::size_t i = open >= 6 ? open - 6 : 0; i < k; ++i)
            if (tok_[i].kind == TokenKind::Word && one_of(kCables, normalize_word(tok_[i].lower)))
                return true;
        return false;
    };
    bool takes_integer = std::any_of(proc_.inputs.begin(), proc_.inputs.end(),
                                     [](const InputSpec &in) { return in.type == "integer"; });
    bool takes_time = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
        return is_number_type(in.type) && dimensioned(in) && is_time(in);
    });
    auto currency_code = [&](std::size_t i) {
        static constexpr std::string_view kCodes[] = {"eur", "usd", "gbp", "chf", "jpy", "cad", "aud", "nzd",
                                                      "sek", "nok", "dkk", "inr", "cny", "rmb", "us$"};
        return i < tok_.size() && tok_[i].kind == TokenKind::Word && one_of(kCodes, tok_[i].lower) &&
               (i + 1 >= tok_.size() || tok_[i + 1].spaced);
    };
    auto currency_name = [&](std::size_t i) {
        static constexpr std::string_view kNames[] = {"euro",  "dollar", "yen",   "franc", "rupee", "buck",
                                                      "quid",  "eur",    "usd",   "gbp",   "chf"};
        return i < tok_.size() && tok_[i].kind == TokenKind::Word && tok_[i].spaced && !unit_token_[i] &&
               one_of(kNames, normalize_word(tok_[i].lower));
    };
    std::vector<std::uint8_t> aside(tok_.size(), 0);
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        const QuestionToken &t = tok_[k];
        if (t.kind != TokenKind::Number || used_[k])
            continue;
        const std::string prev = k > 0 ? tok_[k - 1].lower : std::string();
        const std::string prev_word = k > 0 ? word_at(k - 1) : std::string();
        bool glued_before = k > 0 && !t.spaced;
        bool whole = whole_number(t.value) && t.value >= 0.0;
        // "the 2021 rev F board": a revision after a year, no revolutions
        // ("500 pcs" counts pieces, no parsecs)
        // ("the 2022 UWB trial": an acronym in capitals before a label word, no microwebers)
        auto acronym_before_label = [&] {
            const std::string &a = tok_[k + 1].text;
            return a.size() >= 3 && std::all_of(a.begin(), a.end(), [](char c) { return c >= 'A' && c <= 'Z'; }) &&
                   label_word(word_at(k + 2));
        };
        bool unit = k + 1 < tok_.size() && unit_token_[k + 1] &&
                    !(year_like(t) && (tok_[k + 1].lower == "rev" || acronym_before_label())) && tok_[k + 1].lower != "pcs";
        // "worst case 3 dB", "noise figure 3 dB": a level is never a label, year or count
        if (k + 1 < tok_.size() && tok_[k + 1].lower.starts_with("db"))
            continue;
        bool set_aside = false;
        // "the 2 m band", "a 70 cm band repeater": a wavelength that names an amateur band, no length of a thing
        // ("the 40 m dipole", "a 2 m yagi": the band an antenna is for, beside a capability that takes no length)
        static constexpr std::string_view kBandAntennas[] = {"dipole", "yagi", "vertical", "beam", "quad"};
        if (unit && !text_is(k + 2, "-") && k + 1 < tok_.size() &&
            (word_at(k + 2) == "band" || (one_of(kBandAntennas, word_at(k + 2)) && !takes_length))) {
            const std::string &u = tok_[k + 1].lower;
            set_aside = u == "m" || u == "cm" || u == "mm";
        } else if (unit && cable_length(k)) {
            set_aside = true;
        } else
        // "bought for $4,000", "(model AX-3000, $129)", "about $0.20 each", "a $1,200 quadcopter": money said
        // of a thing. Money that the question is about ("bought at $40 and sold at $50") stays unread.
        if (glued_before && (prev == "$" || prev == "€" || prev == "£")) {
            std::string before = k > 1 ? tok_[k - 2].lower : std::string();
            std::size_t next =
                k + 1 + (k + 1 < tok_.size() && !tok_[k + 1].spaced && tok_[k + 1].kind == TokenKind::Word);
            std::string after = next < tok_.size() ? normalize_word(tok_[next].lower) : std::string();
            bool bracketed = false;
            for (std::size_t i = k; i > 0 && !bracketed; --i) {
                if (tok_[i - 1].text == ")" || tok_[i - 1].text == "." || tok_[i - 1].text == "?")
                    break;
                bracketed = tok_[i - 1].text == "(";
            }
            set_aside = bracketed || before == "for" || before == "about" || before == "cost" ||
                        before == "costs" || before == "costing" || before == "paid" || before == "price" ||
                        before == "priced" || before == "," || after == "each" || after == "apiece" ||
                        // "$12.50 per unit", "at $3 a piece"
                        ((after == "per" || after == "a") && next + 1 < tok_.size() &&
                         (thing_noun(normalize_word(tok_[next + 1].lower)) || tok_[next + 1].lower == "item")) ||
                        after == "budget" ||
                        (determiner(before) && next < tok_.size() && tok_[next].kind == TokenKind::Word &&
                         !is_stop_word(tok_[next].lower));
            // "$2k": the multiplier glued to it is the money's too
            if (k + 1 < tok_.size() && !tok_[k + 1].spaced && tok_[k + 1].kind == TokenKind::Word &&
                (tok_[k + 1].lower == "k" || tok_[k + 1].lower == "m"))
                aside[k + 1] = 1;
        }
        // "pump #3", "complaint #4471": a number after '#', unless the noun before it is counted by an input
        // ("bin #12"). Orders are numbered so only where the capability takes none ("work order #5512").
        else if (glued_before && prev == "#")
            set_aside = (k < 2 || !names_input(k - 2) ||
                         (word_at(k - 2) == "order" && !input_said().contains("order") && !own_.contains("order"))) &&
                        !names_input(k + 1);
        // "TX-250", "model AX-3000", "part LN-44": a number glued by a dash to capitals names a product.
        else if (glued_before && prev == "-" && k > 1 && !tok_[k - 1].spaced &&
                 tok_[k - 2].kind == TokenKind::Word) {
            const std::string &letters = tok_[k - 2].text;
            bool capitals =
                letters.size() >= 2 && letters.size() <= 5 &&
                std::all_of(letters.begin(), letters.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
            std::string lower = tok_[k - 2].lower;
            // after "part" or "model" it is one whatever its letters
            bool labelled = k > 2 && tok_[k - 3].kind == TokenKind::Word && label_word(tok_[k - 3].lower);
            // after a label word one capital is enough: "test T-117", "sync test S-44"
            bool one_capital = letters.size() == 1 && letters[0] >= 'A' && letters[0] <= 'Z';
            // and after the part or thing it names: "cable C-12", "antenna A-3", "amp B-7"
            std::string named = k > 2 ? word_at(k - 3) : std::string();
            bool thing_named = one_capital && !named.empty() &&
                               (part_noun(named) || thing_noun(named) || story_noun(named) || named == "cable" ||
                                place_word(named) || device_noun(named) ||
                                // ("Deliverable D-7", "blower F-3": a noun no capability has a word for)
                                (named.size() >= 4 && !is_stop_word(named) && !counting_noun(named) &&
                                 evidence_owner_count(model_, named) == 0 && !model_.word_weights.contains(named))) &&
                               !input_said().contains(named) && !is_input_symbol(tok_[k - 2].text);
            set_aside = thing_named ||
                        ((capitals || (labelled && one_capital)) &&
                        (labelled ||
                         (!own_.contains(lower) && !input_said().contains(lower) &&
                          !is_input_symbol(tok_[k - 2].text) && !model_.symbols.contains(tok_[k - 2].text) &&
                          !model_.naming_words.contains(lower) && !model_.word_weights.contains(lower))));
        }
        // "v3.2": a version glued to its "v".
        else if (glued_before && tok_[k - 1].kind == TokenKind::Word && tok_[k - 1].lower.size() >= 2 &&
                 tok_[k - 1].lower[0] == 'v' && digits_only(std::string_view(tok_[k - 1].lower).substr(1)) &&
                 t.text.starts_with("."))
            set_aside = true;
        // "problem 7", "lab 4", "rev 2", "problem 3.7": a number that labels what the question is about.
        // ("the real part 3" is a value: "part" labels only a part number written as one)
        else if (!glued_before && k > 0 && tok_[k - 1].kind == TokenKind::Word &&
                 (label_word(tok_[k - 1].lower) || coursework_set(k) || run_heading(k) || labelled_step(k) ||
                  // "serial number 44713", "part number 12"
                  (tok_[k - 1].lower == "number" && k > 1 && label_word(tok_[k - 2].lower) &&
                   !input_said().contains(word_at(k - 2)) && !own_.contains(word_at(k - 2))) ||
                  (whole && story_label(k)) ||
                  // "for order 4471": an order so high numbers a purchase, where the capability takes no order
                  (prev_word == "order" && whole && t.value >= 100.0 && !names_input(k + 1))) &&
                 tok_[k - 1].lower != "part" && !opens_list(k) &&
                 !(story_label_word(tok_[k - 1].lower) && (names_input(k + 1) || !whole)) &&
                 // ("a pulse train 4 samples long" counts what follows)
                 !(place_word(tok_[k - 1].lower) && (names_input(k + 1) || !whole)) &&
                 (!input_said().contains(prev_word) || needs_unit(prev_word)) &&
                 (!own_.contains(prev_word) || needs_unit(prev_word)) &&
                 t.value >= 0.0 && !unit &&
                 !text_is(k + 1, "%") &&
                 !(k + 1 < tok_.size() && tok_[k + 1].text == "-" && !tok_[k + 1].spaced)) {
            set_aside = true;
            labels_.push_back(k);
        }
        // "part no. 7731": a number after the abbreviation that says it is one.
        else if (!glued_before && k > 2 && !unit && whole && tok_[k - 1].text == "." && tok_[k - 2].lower == "no" &&
                 label_word(tok_[k - 3].lower))
            set_aside = true;
        // "ECE 310": a course's number after capitals the pack does not know.
        else if (!glued_before && k > 0 && whole && t.text.size() == 3 && digits_only(t.text) && !unit &&
                 tok_[k - 1].kind == TokenKind::Word && tok_[k - 1].text.size() >= 2 &&
                 tok_[k - 1].text.size() <= 4 &&
                 std::all_of(tok_[k - 1].text.begin(), tok_[k - 1].text.end(),
                             [](char c) { return c >= 'A' && c <= 'Z'; }) &&
                 !model_.word_weights.contains(tok_[k - 1].lower) &&
                 !model_.symbols.contains(tok_[k - 1].text) &&
                 !(k + 1 < tok_.size() && (tok_[k + 1].text == "-" || tok_[k + 1].text == "%")))
            set_aside = true;
        else if (!whole || unit || text_is(k + 1, "%")) {
            // only whole numbers without a unit are years and counts
        }
        // "bought in 1978", "the 2019 sensor board", "(rev C, 2021)", "1995-vintage": a year.
        // ("lot of 2,000 pcs" is a count)
        // ("2,000 boards" counts them too)
        else if (year_like(t) && !(prev == "of" && (thing_noun(word_at(k + 1)) || people_noun(word_at(k + 1)))) &&
                 !(k + 1 < tok_.size() && tok_[k + 1].lower != word_at(k + 1) &&
                   (thing_noun(word_at(k + 1)) || people_noun(word_at(k + 1))))) {
            std::size_t after = k + 1;
            bool dash = after < tok_.size() && tok_[after].text == "-" && !tok_[after].spaced;
            if (dash) {
                std::string w = word_at(after + 1);
                set_aside = w == "vintage" || w == "era" || w == "model" || w == "edition";
                // "log 2024-03": a year and its month, after a word and with no unit after them
                std::size_t m = after + 1;
                bool month = m < tok_.size() && tok_[m].kind == TokenKind::Number && !tok_[m].spaced &&
                             tok_[m].text.size() == 2 && digits_only(tok_[m].text) && tok_[m].value >= 1.0 &&
                             tok_[m].value <= 12.0 && k > 0 && tok_[k - 1].kind == TokenKind::Word &&
                             !names_input(k - 1) && !names_input(m + 1) && !text_is(m + 1, "-") &&
                             !(m + 1 < tok_.size() && tok_[m + 1].kind == TokenKind::Number);
                if (month) {
                    set_aside = true;
                    aside[m] = 1;
                }
            } else {
                bool ends =
                    after >= tok_.size() ||
                    (tok_[after].kind == TokenKind::Symbol &&
                     (tok_[after].text == ")" || tok_[after].text == "," || tok_[after].text == "." ||
                      tok_[after].text == ";" || tok_[after].text == ":" || tok_[after].text == "?")) ||
                    (tok_[after].kind == TokenKind::Word && !is_stop_word(tok_[after].lower) &&
                     (!names_input(after) || tok_[after].lower == "rev"));
                // "in 1978 for $4,000": a year may be followed by a stop word, but never by "to" or "and"
                // that joins it to another number
                // ("launched 2022, 9600 baud": a number with a unit after the comma is another thing)
                bool joined = after + 1 < tok_.size() && tok_[after + 1].kind == TokenKind::Number &&
                              (tok_[after].lower == "to" || tok_[after].lower == "and" ||
                               tok_[after].lower == "or" || tok_[after].text == "-" ||
                               (tok_[after].text == "," && !read_unit_after(tok_, after + 1) &&
                                !(after + 2 < tok_.size() && tok_[after + 2].kind == TokenKind::Word &&
                                  !is_stop_word(tok_[after + 2].lower)) &&
                                // "(2023, 1,000-unit run)": a dashed compound after the comma is its own thing
                                !(after + 3 < tok_.size() && tok_[after + 2].text == "-" && !tok_[after + 2].spaced &&
                                  tok_[after + 3].kind == TokenKind::Word && !tok_[after + 3].spaced)));
                bool stop_after = after < tok_.size() && tok_[after].kind == TokenKind::Word &&
                                  is_stop_word(tok_[after].lower);
                // "Design review 2023, ...", "Ground station upgrade 2026 (...)": a year closing the
                // few words that open a sentence dates them, when none of those words names an input.
                std::size_t start = k;
                while (start > 0 && k - start < 5 && tok_[start - 1].kind == TokenKind::Word &&
                       !unit_token_[start - 1] && !names_input(start - 1) &&
                       !is_stop_word(tok_[start - 1].lower))
                    --start;
                bool heading = start < k && (start == 0 || tok_[start - 1].text == "." ||
                                             tok_[start - 1].text == ";" || tok_[start - 1].text == "?");
                bool opens_aside = after < tok_.size() && (tok_[after].text == "(" || tok_[after].text == ",");
                // "2023 deep-space uplink, ...": a year opening the question dates what it names
                // A capability that takes a count may take the number itself ("Buffer 2048, fs = ...").
                bool takes_count = std::any_of(proc_.inputs.begin(), proc_.inputs.end(),
                                               [](const InputSpec &in) { return in.type == "integer"; });
                // ("EMC pre-scan 2024 (test EM-118)": a bracket after it says what the heading is, whatever
                // the capability counts)
                if (heading && opens_aside && !joined && (!takes_count || text_is(after, "(")))
                    set_aside = true;
                else if (k == 0 || prev == "." || prev == ";")
                    set_aside = after < tok_.size() && tok_[after].kind == TokenKind::Word && ends;
                else if (k > 0 && tok_[k - 1].kind == TokenKind::Word &&
                         (before_year(tok_[k - 1].lower) || tok_[k - 1].lower == "recorded" ||
                          // "a project from 1998:", "(from 2019)": a year closing what it dates
                          (tok_[k - 1].lower == "from" && (text_is(after, ":") || text_is(after, ")")))))
                    set_aside = (ends || stop_after) && !joined;
                // "For 2022 spectrum analyzer firmware", "Per 2020 rev B timing diagram": the article after the
                // preposition dropped, the year still dates the thing after it.
                else if (k > 0 && tok_[k - 1].kind == TokenKind::Word &&
                         (determiner(tok_[k - 1].lower) || tok_[k - 1].lower == "for" || tok_[k - 1].lower == "on" ||
                          tok_[k - 1].lower == "per")) {
                    // "our 2020 radar": a year before a word of the capability's own name, where the
                    // capability counts nothing the number could be
                    // ("our 2019 dish": a bare number is no value of an input that needs a unit)
                    std::string dated = word_at(after);
                    bool measured_only = std::all_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                        return !value_words(in).contains(dated) || (is_number_type(in.type) && dimensioned(in));
                    });
                    bool own_dated = !takes_count && !dated.empty() &&
                                     (own_.contains(dated) || input_said().contains(dated)) && measured_only &&
                                     !counting_noun(dated) && !unit_token_[after];
                    set_aside = after < tok_.size() && tok_[after].kind == TokenKind::Word &&
                                (ends || own_dated || acronym_before_label()) && !joined;
                }
                else if (k > 0 && (prev == "(" || prev == ",")) {
                    // "(2023 batch)", "(rev C, 2021)": inside brackets, after a word, not in a list of
                    // numbers
                    bool in_bracket = false;
                    for (std::size_t i = k; i > 0; --i) {
                        if (tok_[i - 1].text == ")")
                            break;
                        if (tok_[i - 1].text == "(") {
                            in_bracket = true;
                            break;
                        }
                    }
                    bool after_word =
                        prev == "(" || (k > 1 && (tok_[k - 2].kind == TokenKind::Word || aside[k - 2]));
                    // "(2022 design, 250 units)": one word the year dates, closed by the bracket or a comma,
                    // even a word of the capability's name, when it is no input's and counts nothing
                    std::string dated = word_at(after);
                    bool dates_word = prev == "(" && !dated.empty() && !unit_token_[after] &&
                                      !is_stop_word(dated) && !input_said().contains(dated) && !counting_noun(dated) &&
                                      (text_is(after + 1, ",") || text_is(after + 1, ")"));
                    set_aside = in_bracket && after_word && (ends || dates_word) && !joined;
                }
            }
        }
        // "a team of 4", "board 3 of 10", "one of 12 identical runs": the size of a group.
        else if (prev == "of" && k > 1 &&
                 (collective_noun(normalize_word(tok_[k - 2].lower)) || tok_[k - 2].lower == "one" ||
                  aside[k - 2]) &&
                 !names_input(k + 1) && !input_said().contains(word_at(k - 2)))
            set_aside = true;
        // "3 engineers", "8 remote units", "12 students per bench": a count of people or of things.
        else if (t.value >= 1.0) {
            // Beside a list, things counted may be the list's (eight units each at -20 dBm), unless said
            // in brackets.
            // ("(2025, lot of 40 boards)": anywhere inside the bracket)
            bool bracketed = bracketed_at(k);
            auto counted = [&](std::size_t i) {
                std::string w = word_at(i);
                if (w.ends_with("che")) // "benches"
                    w.pop_back();
                return i < tok_.size() && (!unit_token_[i] || tok_[i].lower == "pcs") &&
                       (people_noun(w) || (thing_noun(w) && (!has_list || bracketed || lists_apart(t.value))) ||
                        (bracketed && story_noun(w)));
            };
            auto modifier = [&](std::size_t i) {
                std::string w = word_at(i);
                return !w.empty() && !unit_token_[i] && !is_stop_word(w) && !counting_noun(w);
            };
            // one modifier may stand between: "8 remote units"
            std::size_t noun = counted(k + 1) ? k + 1 : modifier(k + 1) && counted(k + 2) ? k + 2 : 0;
            set_aside = noun != 0;
            for (std::size_t i = k + 1; set_aside && i <= noun; ++i)
                set_aside = !input_said().contains(word_at(i)) && !own_.contains(word_at(i));
            // "3 coaxial test fixtures": two modifiers, which may be the capability's words, before things
            // written plural
            if (noun == 0 && t.value >= 2.0 && modifier(k + 1) && modifier(k + 2) && counted(k + 3) &&
                tok_[k + 3].lower.ends_with("s") && !input_said().contains(word_at(k + 3)) &&
                !own_.contains(word_at(k + 3)))
                set_aside = true;
        }
        // "an 8-way splitter", "a 4-port coupler": how many ways a part has names the part.
        // "a 1,000-unit run", "a 500-piece order": the size of a production run.
        static constexpr std::string_view kRuns[] = {"run", "batch", "order", "lot", "production", "build"};
        if (!set_aside && whole && k + 3 < tok_.size() && tok_[k + 1].text == "-" && !tok_[k + 1].spaced &&
            !tok_[k + 2].spaced && (tok_[k + 2].lower == "unit" || tok_[k + 2].lower == "piece") &&
            one_of(kRuns, word_at(k + 3)))
            set_aside = true;
        if (!set_aside && whole && k + 2 < tok_.size() && tok_[k + 1].text == "-" && !tok_[k + 1].spaced &&
            !tok_[k + 2].spaced && (tok_[k + 2].lower == "way" || tok_[k + 2].lower == "port") &&
            !input_said().contains(tok_[k + 2].lower) && !own_.contains(tok_[k + 2].lower))
            set_aside = true;
        // "a 3-year-old modem": an age
        if (!set_aside && whole && k + 2 < tok_.size() && tok_[k + 1].text == "-" && !tok_[k + 1].spaced &&
            (tok_[k + 2].lower == "year-old" || tok_[k + 2].lower == "years-old"))
            set_aside = true;
        // "a 1x8 splitter", "2x2 MIMO": ports or antennas a part is arranged in name the part
        if (!set_aside && whole && k + 1 < tok_.size() && !tok_[k + 1].spaced && tok_[k + 1].kind == TokenKind::Word &&
            tok_[k + 1].lower.size() >= 2 && tok_[k + 1].lower[0] == 'x' &&
            digits_only(std::string_view(tok_[k + 1].lower).substr(1))) {
            set_aside = true;
            aside[k + 1] = 1;
        }
        // "$4.10 at 1k pcs": a count of pieces with its multiplier
        if (!set_aside && whole && k + 2 < tok_.size() && !tok_[k + 1].spaced &&
            (tok_[k + 1].lower == "k" || tok_[k + 1].lower == "m") &&
            (thing_noun(word_at(k + 2)) || people_noun(word_at(k + 2)))) {
            set_aside = true;
            aside[k + 1] = 1;
        }
        // "FT-2023-11": the rest of an identifier whose head is set aside, glued to it by a dash
        if (!set_aside && whole && glued_before && prev == "-" && k > 1 && !tok_[k - 1].spaced && aside[k - 2] &&
            tok_[k - 2].kind == TokenKind::Number && !unit && !text_is(k + 1, "%"))
            set_aside = true;
        // "part 12-B", "rev 3-C": a number a label word heads, dashed to a capital letter
        if (!set_aside && whole && !glued_before && k > 0 && k + 2 < tok_.size() && label_word(tok_[k - 1].lower) &&
            !input_said().contains(prev_word) && tok_[k + 1].text == "-" && !tok_[k + 1].spaced && !tok_[k + 2].spaced &&
            tok_[k + 2].kind == TokenKind::Word && tok_[k + 2].text.size() <= 2 &&
            std::all_of(tok_[k + 2].text.begin(), tok_[k + 2].text.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
            set_aside = true;
        // "pump #4, record 118:", "unit 3, capture 12)": a number after a noun the pack has no word for,
        // listed after a label already set aside and closing the list, labels the same thing.
        if (!set_aside && whole && !unit && k >= 3 && tok_[k - 2].text == "," && aside[k - 3] &&
            tok_[k - 3].kind == TokenKind::Number && unknown_noun(k - 1) &&
            (k + 1 >= tok_.size() || text_is(k + 1, ":") || text_is(k + 1, ")") || text_is(k + 1, ",")))
            set_aside = true;
        // "Radar 3 (1 MW, ...)", "Transmitter 2: 5 W": a number after the thing that opens a sentence, before
        // the bracket or colon that says what it has, names which one, where the capability counts nothing.
        // ("Order 2:", "Gain 20:" name a quantity, which may be the question's)
        if (!set_aside && whole && !unit && k >= 1 && (k == 1 || text_is(k - 2, ".") || text_is(k - 2, ";")) &&
            !takes_integer && (text_is(k + 1, ":") || text_is(k + 1, "(")) && tok_[k - 1].kind == TokenKind::Word &&
            !glued_before && !prev_word.empty() && !is_stop_word(prev_word) && !unit_token_[k - 1] &&
            !counting_noun(prev_word) && !input_said().contains(prev_word) &&
            !model_.symbols.contains(tok_[k - 1].text) && !is_input_symbol(tok_[k - 1].text) &&
            (part_noun(prev_word) || thing_noun(prev_word) || story_noun(prev_word) || prev_word == "filter"))
            set_aside = true;
        // "(the interferer sits near bin 4)": a bin said only roughly, of another thing, beside a bin the
        // question names exactly ("bin 2", "bin index 2", "k = 2").
        if (!set_aside && whole && !unit && prev_word == "bin" && rough_bin(k))
            for (std::size_t j = 2; j < tok_.size() && !set_aside; ++j)
                set_aside = j != k && tok_[j].kind == TokenKind::Number && whole_number(tok_[j].value) &&
                            ((word_at(j - 1) == "bin" && !rough_bin(j)) ||
                             (word_at(j - 1) == "index" && word_at(j - 2) == "bin") ||
                             (text_is(j - 1, "=") && tok_[j - 2].text == "k"));
        // "(EUR 38,000 each)", "the USD 450 receiver", "costs 85 euros": money written with its currency's code
        // or name, said of a thing as the '$' rule says it. Money the question is about stays unread.
        if (!set_aside && t.value > 0.0 && (currency_code(k - 1) || currency_name(k + 1))) {
            bool code = currency_code(k - 1);
            std::size_t first = code ? k - 1 : k, next = code ? k + 1 : k + 2;
            std::string before = first > 0 ? tok_[first - 1].lower : std::string();
            std::string before2 = first > 1 ? tok_[first - 2].lower : std::string();
            std::string after = word_at(next);
            static constexpr std::string_view kPriced[] = {"for",    "about",  "cost",  "costs", "costing", "paid",
                                                           "price",  "priced", "quote", "quoted", "quoting", "budget",
                                                           "worth",  ","};
            set_aside = bracketed_at(k) || one_of(kPriced, before) ||
                        (before == "at" && one_of(kPriced, before2)) || after == "each" || after == "apiece" ||
                        after == "budget" || (after == "per" && !unit) ||
                        (determiner(before) && next < tok_.size() && tok_[next].kind == TokenKind::Word &&
                         !is_stop_word(tok_[next].lower) && !unit_token_[next]);
            if (set_aside && !code)
                aside[k + 1] = 1;
        }
        // "(sample 7 of 20)", "Trace 3 of 10:": which one of a set of things taken, heading the question or in
        // its bracket, where no count the capability takes is said by the noun.
        if (!set_aside && whole && !unit && t.value >= 1.0 && k >= 1 && k + 3 <= tok_.size() && !opens_list(k) &&
            word_at(k + 1) == "of" && k + 2 < tok_.size() && tok_[k + 2].kind == TokenKind::Number &&
            whole_number(tok_[k + 2].value) && tok_[k + 2].value >= t.value &&
            (k + 3 == tok_.size() || text_is(k + 3, ")") || text_is(k + 3, ",") || text_is(k + 3, ":") ||
             text_is(k + 3, ";") || text_is(k + 3, "."))) {
            static constexpr std::string_view kTaken[] = {
                "sample", "specimen", "trace",  "run",     "trial",     "unit",  "board", "device", "shot",
                "capture", "recording", "take", "measurement", "reading", "test", "piece", "item",  "copy"};
            std::string w = word_at(k - 1);
            bool heading = k == 1 || text_is(k - 2, ".") || text_is(k - 2, ";") || text_is(k - 2, "?");
            bool counted = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                return in.type == "integer" && input_words(in).contains(w);
            });
            // ("(7 of 20)": the bracket says no more)
            bool alone = prev == "(" && text_is(k + 3, ")");
            if ((one_of(kTaken, w) && !counted && (bracketed_at(k) || heading)) || alone) {
                set_aside = true;
                aside[k + 2] = 1;
            }
        }
        // "3 engineers, 2 weeks in", "(4 months later)": time on the calendar that tells the story, beside
        // a capability that takes no time.
        if (!set_aside && whole && !takes_time && calendar_word(word_at(k + 1)) &&
            (bracketed_at(k) || calendar_story(word_at(k + 2))))
            set_aside = true;
        // "worth 10% of the grade", "(5 marks)": how much a task counts towards a course.
        if (!set_aside && text_is(k + 1, "%") &&
            (prev == "worth" || (word_at(k + 2) == "of" && (grade_word(word_at(k + 3)) ||
                                                           (word_at(k + 3) == "the" && grade_word(word_at(k + 4)))))))
            set_aside = true;
        if (!set_aside && whole && !unit && (word_at(k + 1) == "mark" || word_at(k + 1) == "credit") &&
            (bracketed_at(k) || prev == "worth" || prev == "for"))
            set_aside = true;
        // "the 3rd stage", "our 2nd board": an ordinal that says which of the things no input counts.
        if (!set_aside && whole && k + 2 < tok_.size() && !tok_[k + 1].spaced && tok_[k + 1].kind == TokenKind::Word &&
            is_ordinal_suffix(tok_[k + 1].lower)) {
            std::string w = word_at(k + 2);
            if ((label_word(w) || thing_noun(w)) && w != "harmonic" && !input_said().contains(w) && !own_.contains(w)) {
                set_aside = true;
                aside[k + 1] = 1;
            }
        }
        if (set_aside)
            aside[k] = 1;
    }
    // "the synth patch 'Bell 3'", "preset \"Vocal 1\"": a number inside a quoted name is the name's. A quote
    // that holds a value's words, a list or an assignment ("'order 4'", "'b = 1, 2'") is read as usual.
    auto quote_mark = [&](std::size_t i) {
        const std::string &q = tok_[i].text;
        return tok_[i].kind == TokenKind::Symbol && (q == "'" || q == "\"" || q == "‘" || q == "’" ||
                                                     q == "“" || q == "”");
    };
    for (std::size_t open = 0; open + 2 < tok_.size(); ++open) {
        if (!quote_mark(open) || !tok_[open].spaced || tok_[open + 1].spaced || tok_[open + 1].kind != TokenKind::Word)
            continue;
        std::size_t close = open + 2;
        while (close < tok_.size() && close <= open + 5 && !quote_mark(close) &&
               (tok_[close].kind == TokenKind::Word || tok_[close].kind == TokenKind::Number))
            ++close;
        if (close >= tok_.size() || close > open + 5 || !quote_mark(close) || tok_[close].spaced)
            continue;
        bool named = true;
        for (std::size_t i = open + 1; i < close && named; ++i)
            named = !unit_token_[i] && (tok_[i].kind == TokenKind::Number || !names_input(i));
        for (std::size_t i = open + 1; named && i < close; ++i)
            if (tok_[i].kind == TokenKind::Number && !used_[i])
                aside[i] = 1;
        open = close;
    }
    // "What is a1, with a0 = 1?": the leading denominator coefficient the capability's designed
    // denominator is normalised to, beside a capability that takes no denominator. Any other a0 changes
    // every coefficient and stays unread.
    bool normalised = std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [](const OutputSpec &o) {
        std::string m = unicode::lower(o.meaning);
        return m.find("a0 = 1") != std::string::npos || m.find("a[0] = 1") != std::string::npos;
    });
    bool takes_a = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
        std::string s = unicode::lower(in.symbol);
        return s == "a" || s == "a0";
    });
    for (std::size_t k = 2; normalised && !takes_a && k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || tok_[k].value != 1.0 || tok_[k - 1].text != "=" ||
            (k + 1 < tok_.size() && (unit_token_[k + 1] || tok_[k + 1].kind == TokenKind::Number)))
            continue;
        const QuestionToken &s = tok_[k - 2];
        if (s.kind == TokenKind::Word && (s.lower == "a0" || s.lower == "a_0"))
            aside[k] = 1;
    }
    // "the -3 dB point is 5 kHz", "-3 dB at 80 Hz": the half-power level that defines a cutoff, beside a
    // capability whose cutoff is that point and which takes no level in dB.
    bool half_power_cutoff = false, takes_db = false;
    for (const InputSpec &in : proc_.inputs) {
        std::string m = unicode::lower(in.meaning);
        half_power_cutoff =
            half_power_cutoff || m.find("(-3 db)") != std::string::npos || m.starts_with("analog cutoff");
        takes_db = takes_db || m.find("db") != std::string::npos || m.find("decibel") != std::string::npos;
    }
    static constexpr std::string_view kCutoffWords[] = {
        "point", "corner", "cutoff", "cut-off", "frequency", "bandwidth", "edge", "down", "at"};
    for (std::size_t k = 0; half_power_cutoff && !takes_db && k + 2 < tok_.size(); ++k)
        if (tok_[k].kind == TokenKind::Number && !used_[k] && std::fabs(tok_[k].value) == 3.0 &&
            tok_[k + 1].lower == "db" && one_of(kCutoffWords, tok_[k + 2].lower))
            aside[k] = 1;
    // "The PA is rated for 40 dBm but we measured 38.5 dBm": a rating beside another value of its kind
    // bounds the part; the other value is the one it runs at. Asked about ("what is it rated for"), it stays.
    auto rated = [&](std::size_t k) {
        for (std::size_t i = k, words = 0; i > 0 && words < 3; --i) {
            const QuestionToken &t = tok_[i - 1];
            if (t.kind != TokenKind::Word)
                return false;
            if (t.lower == "rated" || t.lower == "rating")
                return true;
            words += !is_stop_word(t.lower);
        }
        return false;
    };
    // the kind of a value: its unit's dimension, or the level word after it ("dBm")
    auto same_kind = [&](std::size_t a, std::size_t b) {
        std::optional<UnitReading> ua = read_unit_after(tok_, a), ub = read_unit_after(tok_, b);
        if (ua && ub)
            return !ua->prefix_only && !ub->prefix_only && same_dimension(ua->parsed.dim, ub->parsed.dim);
        return !ua && !ub && a + 1 < tok_.size() && b + 1 < tok_.size() &&
               tok_[a + 1].lower.starts_with("db") && tok_[a + 1].lower == tok_[b + 1].lower;
    };
    NounPhrase asked_head = asked_phrase(tok_);
    bool asks_rating = std::any_of(asked_head.head.begin(), asked_head.head.end(),
                                   [](const std::string &w) { return w == "rated" || w == "rating"; });
    // "Convert the rated output to watts": an asking sentence of its own that names the rating
    if (std::size_t start = last_sentence_start(); start > 0)
        for (std::size_t i = start; i < tok_.size() && !asks_rating; ++i)
            asks_rating = tok_[i].lower == "rated" || tok_[i].lower == "rating";
    for (std::size_t k = 0; !asks_rating && k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || aside[k] || !rated(k))
            continue;
        for (std::size_t j = 0; j < tok_.size(); ++j)
            if (j != k && tok_[j].kind == TokenKind::Number && !used_[j] && !aside[j] && !rated(j) &&
                same_kind(k, j)) {
                aside[k] = 1;
                break;
            }
    }
    // "three engineers", "a team of four", "one of six bought in 2021": counts in words, likewise.
    static constexpr std::string_view kCounts[] = {"two",   "three", "four", "five",   "six",    "seven",
                                                   "eight", "nine",  "ten",  "eleven", "twelve", "dozen"};
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Word || used_[k] || !one_of(kCounts, tok_[k].lower))
            continue;
        std::string next = word_at(k + 1);
        bool counted = people_noun(next) || (thing_noun(next) && !has_list);
        bool group = k > 1 && tok_[k - 1].lower == "of" &&
                     (tok_[k - 2].lower == "one" || collective_noun(normalize_word(tok_[k - 2].lower)));
        if ((counted && !input_said().contains(next) && !own_.contains(next)) ||
            (group && !names_input(k + 1)))
            aside[k] = 1;
    }
    // "a 2nd-order all-pole filter", "H(1), the gain at DC", "gain at 0 Hz": a number the capability's name
    // already says, beside a capability that takes no order and no frequency.
    std::string name = unicode::lower(proc_.name);
    auto is_order = [](const InputSpec &in) {
        return in.type == "integer" && unicode::lower(in.meaning).find("order") != std::string::npos;
    };
    bool takes_order = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), is_order);
    // A capability that takes the order and this one's values besides ("a 1st order RC low-pass" beside a
    // Butterworth design of order 1) reads the number as its own: then it stays a value.
    for (const Procedure &p : pack_.procedures) {
        if (takes_order || p.key == proc_.key || std::none_of(p.inputs.begin(), p.inputs.end(), is_order))
            continue;
        takes_order = std::all_of(p.inputs.begin(), p.inputs.end(), [&](const InputSpec &in) {
            return is_order(in) || !is_number_type(in.type) ||
                   std::any_of(proc_.inputs.begin(), proc_.inputs.end(),
                               [&](const InputSpec &mine) { return mine.symbol == in.symbol; });
        });
    }
    bool takes_quantity = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
        return is_number_type(in.type) && dimensioned(in);
    });
    static constexpr std::string_view kOrders[] = {"first", "second", "third", "fourth"};
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || aside[k])
            continue;
        double x = tok_[k].value;
        if (!takes_order && x >= 1.0 && x <= 4.0 && whole_number(x) && !tok_[k + 1].spaced &&
            tok_[k + 1].kind == TokenKind::Word) {
            std::string_view suffix = tok_[k + 1].lower;
            bool order = suffix.ends_with("-order") || (k + 2 < tok_.size() && tok_[k + 2].lower == "order");
            std::string_view ordinal = suffix.substr(0, suffix.find('-'));
            std::string said = std::string(kOrders[static_cast<std::size_t>(x) - 1]) + "-order";
            if (order && (ordinal == "st" || ordinal == "nd" || ordinal == "rd" || ordinal == "th") &&
                name.find(said) != std::string::npos)
                aside[k] = aside[k + 1] = 1;
        }
        // "the level-1 coefficients", "a 1-level transform": the one level the capability's name says.
        if (x == 1.0 && name.find("(one level)") != std::string::npos &&
            ((k >= 2 && text_is(k - 1, "-") && !tok_[k - 1].spaced && !tok_[k].spaced && tok_[k - 2].lower == "level") ||
             (text_is(k + 1, "-") && !tok_[k + 1].spaced && k + 2 < tok_.size() && !tok_[k + 2].spaced &&
              tok_[k + 2].lower == "level") ||
             tok_[k + 1].lower == "level"))
            aside[k] = 1;
        // "a type-1 Chebyshev", "Chebyshev type 2": the type the capability's name already says.
        bool after_type = k >= 1 && (tok_[k - 1].lower == "type" ||
                                     (k >= 2 && text_is(k - 1, "-") && !tok_[k - 1].spaced && !tok_[k].spaced &&
                                      tok_[k - 2].lower == "type"));
        if (after_type && (x == 1.0 || x == 2.0) && tok_[k].text.size() == 1 &&
            (name + " ").find(x == 1.0 ? "type i " : "type ii ") != std::string::npos)
            aside[k] = 1;
        bool dc = name_words_.contains("dc") && !takes_quantity;
        if (dc && x == 0.0 && unit_token_[k + 1] && tok_[k + 1].lower == "hz")
            aside[k] = 1;
        if (dc && x == 1.0 && k >= 2 && tok_[k - 1].text == "(" && !tok_[k - 1].spaced &&
            tok_[k - 2].text == "H" && text_is(k + 1, ")"))
            aside[k] = 1;
    }
    // "2 e^(-t/1 ms) for t >= 0", "(n > 0)", "and 0 for t < 0": the 0 that bounds where a signal is defined,
    // and the signal's 0 outside it, are no values.
    auto variable = [&](std::size_t i) {
        return i < tok_.size() && tok_[i].kind == TokenKind::Word &&
               (tok_[i].lower == "t" || tok_[i].lower == "n");
    };
    auto compares = [&](std::size_t i) {
        return i < tok_.size() && (tok_[i].text == ">" || tok_[i].text == "<");
    };
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || tok_[k].value != 0.0)
            continue;
        std::size_t j = k > 0 && tok_[k - 1].text == "=" && !tok_[k - 1].spaced ? k - 1 : k;
        bool bound = j >= 2 && compares(j - 1) && variable(j - 2);
        bool outside = k + 3 < tok_.size() && (tok_[k + 1].lower == "for" || tok_[k + 1].lower == "when") &&
                       variable(k + 2) && compares(k + 3);
        if (bound || outside)
            aside[k] = 1;
    }
    // "feed it a constant 1", "a step of height 1": the unit step that drives a step response, said again.
    // Another height scales every sample, so it stays unread.
    bool step_driven = std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [](const OutputSpec &o) {
        return unicode::lower(o.meaning).find("step response") != std::string::npos;
    });
    for (std::size_t k = 1; step_driven && k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || tok_[k].value != 1.0 ||
            (k + 1 < tok_.size() && unit_token_[k + 1]))
            continue;
        std::size_t j = k - 1;
        while (j > 0 && (tok_[j].lower == "of" || tok_[j].lower == "height" || tok_[j].lower == "amplitude"))
            --j;
        if (tok_[j].lower == "constant" || tok_[j].lower == "step")
            aside[k] = 1;
    }
    // "(unit price $42, 3 stages)", "($349, 2 inputs)": in a bracket that prices or dates a part, a count of
    // things no input names describes the part.
    for (std::size_t open = 0; open < tok_.size(); ++open) {
        if (tok_[open].text != "(")
            continue;
        std::size_t close = open + 1;
        bool dated = false;
        for (; close < tok_.size() && close < open + 20 && tok_[close].text != ")" && tok_[close].text != "(";
             ++close)
            dated = dated || (aside[close] && tok_[close].kind == TokenKind::Number &&
                              (year_like(tok_[close]) || (close > 0 && tok_[close - 1].text == "$")));
        if (!dated || close >= tok_.size() || tok_[close].text != ")")
            continue;
        for (std::size_t k = open + 1; k + 1 < close; ++k) {
            if (tok_[k].kind != TokenKind::Number || used_[k] || aside[k] || !whole_number(tok_[k].value) ||
                tok_[k].value < 1.0 || unit_token_[k + 1] || tok_[k + 1].kind != TokenKind::Word)
                continue;
            const std::string &w = tok_[k + 1].lower;
            std::string noun = normalize_word(w);
            bool plural = w.size() > 3 && w.back() == 's' && noun != w;
            bool named = input_said().contains(noun) ||
                         std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                             return in.type == "integer" && (input_words(in).contains(noun) ||
                                                             unicode::lower(in.meaning).find(noun) != std::string::npos);
                         });
            if (plural && !named && k + 2 <= close && (k + 2 == close || text_is(k + 2, ",")))
                aside[k] = 1;
        }
    }
    // "our 88.7 MHz station", "the 1530 kHz AM station": the frequency a broadcast station is known by,
    // beside a capability that takes no carrier: none of its inputs is a frequency, or they are FM's
    // deviation and tone.
    {
        bool takes_frequency = std::any_of(proc_.inputs.begin(), proc_.inputs.end(),
                                           [](const InputSpec &in) { return in.kind == "frequency"; });
        bool modulation_only = false, carrier = false;
        for (const InputSpec &in : proc_.inputs) {
            std::string m = unicode::lower(in.meaning);
            modulation_only = modulation_only || m.find("deviation") != std::string::npos;
            carrier = carrier || m.find("carrier") != std::string::npos || m.find("transmit") != std::string::npos;
        }
        static constexpr std::string_view kBroadcast[] = {"am", "fm", "broadcast", "radio", "commercial", "local"};
        for (std::size_t k = 0; (!takes_frequency || (modulation_only && !carrier)) && k < tok_.size(); ++k) {
            if (tok_[k].kind != TokenKind::Number || used_[k] || aside[k])
                continue;
            std::optional<UnitReading> unit = read_unit_after(tok_, k);
            if (!unit || unit->prefix_only || !unit->unit.ends_with("Hz"))
                continue;
            std::size_t after = k + 1 + unit->count;
            while (after < tok_.size() && after < k + 4 + unit->count && one_of(kBroadcast, tok_[after].lower))
                ++after;
            std::string noun = word_at(after);
            // ("our station at 88.7 MHz", "the station (1530 kHz)")
            std::size_t b = k;
            while (b > 0 && k - b < 2 && (tok_[b - 1].lower == "at" || tok_[b - 1].lower == "on" || tok_[b - 1].text == "("))
                --b;
            if (noun == "station" || noun == "broadcaster" || (b < k && (word_at(b - 1) == "station")))
                aside[k] = 1;
        }
    }
    // "a 100 MHz carrier" beside a deviation and a modulating tone: the carrier's frequency is neither.
    bool modulation = false, carrier_input = false;
    for (const InputSpec &in : proc_.inputs) {
        std::string m = unicode::lower(in.meaning);
        modulation = modulation || m.find("deviation") != std::string::npos || m.find("modulating") != std::string::npos;
        carrier_input = carrier_input || m.find("carrier") != std::string::npos;
    }
    for (std::size_t k = 0; modulation && !carrier_input && k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || aside[k])
            continue;
        std::optional<UnitReading> unit = read_unit_after(tok_, k);
        if (!unit || unit->prefix_only || !unit->unit.ends_with("Hz"))
            continue;
        std::size_t after = k + 1 + unit->count;
        if (after < tok_.size() && tok_[after].lower == "carrier")
            aside[k] = 1;
    }
    // "a 2 kHz PRF", "a 5 kHz IF bandwidth", "the 26 MHz crystal": the frequency of another part of the system,
    // beside a capability that takes a frequency its inputs name otherwise.
    bool takes_hz = false, names_role = false;
    for (const InputSpec &in : proc_.inputs) {
        std::string m = unicode::lower(in.meaning);
        takes_hz = takes_hz || m.find("frequency") != std::string::npos;
        for (std::string_view r : {"repetition", "intermediate", "crystal", "clock", "reference", "bandwidth"})
            names_role = names_role || m.find(r) != std::string::npos;
    }
    for (std::size_t k = 0; takes_hz && !names_role && k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || aside[k])
            continue;
        std::optional<UnitReading> unit = read_unit_after(tok_, k);
        if (!unit || unit->prefix_only || !unit->unit.ends_with("Hz"))
            continue;
        std::size_t after = k + 1 + unit->count;
        // (an IF alone may be the very signal a capability reads: "digitizes a 140 MHz IF")
        bool role = after < tok_.size() && tok_[after].kind == TokenKind::Word &&
                    (tok_[after].lower == "prf" || tok_[after].lower == "crystal" || tok_[after].lower == "xtal" ||
                     (tok_[after].text == "IF" && after + 1 < tok_.size() && tok_[after + 1].lower == "bandwidth"));
        // a crystal may be the very clock asked about: another frequency must be left for the capability's own
        bool another = role && tok_[after].lower != "crystal" && tok_[after].lower != "xtal";
        for (std::size_t j = 0; role && !another && j < tok_.size(); ++j) {
            if (j == k || tok_[j].kind != TokenKind::Number || used_[j] || aside[j])
                continue;
            std::optional<UnitReading> u = read_unit_after(tok_, j);
            another = u && !u->prefix_only && u->unit.ends_with("Hz");
        }
        if (role && another)
            aside[k] = 1;
    }
    // "s = 2 fs (z-1)/(z+1)", "s -> 2/T (z - 1)/(z + 1)": the substitution the capability's method makes,
    // written out; its numbers are the mapping's own, not stated values.
    if (unicode::lower(proc_.method).find("substitute s =") != std::string::npos)
        for (std::size_t k = 0; k + 2 < tok_.size(); ++k) {
            if (tok_[k].lower != "s")
                continue;
            std::size_t j = k + 1;
            if (text_is(j, "=") || text_is(j, "→"))
                ++j;
            else if (text_is(j, "-") && text_is(j + 1, ">"))
                j += 2;
            else
                continue;
            std::size_t start = j;
            bool z = false;
            for (; j < tok_.size(); ++j) {
                const QuestionToken &t = tok_[j];
                bool symbol = t.text == "(" || t.text == ")" || t.text == "/" || t.text == "-" || t.text == "+" ||
                              t.text == "^" || t.text == "*";
                bool name = t.kind == TokenKind::Word && (t.lower == "z" || t.lower == "fs" || t.lower == "t" ||
                                                          t.lower == "ts" || t.lower == "f_s" || t.lower == "t_s");
                if (t.kind != TokenKind::Number && !symbol && !name)
                    break;
                z = z || t.lower == "z";
            }
            for (std::size_t i = start; z && i < j; ++i)
                if (tok_[i].kind == TokenKind::Number && !used_[i])
                    aside[i] = 1;
        }
    own_formulas_written(aside);
    // "(0 <= k <= N/2)": the range a symbol runs over; its bounds are no values of it, nor stated values.
    {
        // the comparison at i, and the token after it
        auto comparison = [&](std::size_t i) -> std::size_t {
            if (i >= tok_.size())
                return 0;
            const std::string &t = tok_[i].text;
            if (t == "<=" || t == ">=" || t == "≤" || t == "≥")
                return i + 1;
            if (t == "<" || t == ">")
                return i + 1 < tok_.size() && tok_[i + 1].text == "=" && !tok_[i + 1].spaced ? i + 2 : i + 1;
            return 0;
        };
        auto bound = [&](std::size_t i) { // a bound: numbers, short symbols and arithmetic
            const QuestionToken &t = tok_[i];
            return t.kind == TokenKind::Number || (t.kind == TokenKind::Word && t.text.size() <= 2) || t.text == "/" ||
                   t.text == "*" || t.text == "-" || t.text == "+";
        };
        for (std::size_t k = 0; k < tok_.size(); ++k) {
            std::size_t sym = comparison(k);
            if (sym == 0 || sym >= tok_.size() || tok_[sym].kind != TokenKind::Word || tok_[sym].text.size() > 2)
                continue;
            std::size_t upper = comparison(sym + 1);
            if (upper == 0 || upper >= tok_.size())
                continue;
            std::size_t lo = k, hi = upper;
            while (lo > 0 && bound(lo - 1))
                --lo;
            while (hi < tok_.size() && bound(hi))
                ++hi;
            if (lo == k || hi == upper)
                continue;
            for (std::size_t i = lo; i < hi; ++i)
                if (!used_[i])
                    aside[i] = 1;
            k = hi;
        }
    }
    // "9600 baud": a symbol rate, beside a capability that takes no rate.
    // "tolerance 5 %", "+/-50 ppm": how far a part may stray, beside a capability that takes no tolerance.
    // "S/N 4471": a serial number.
    auto meaning_has = [&](std::initializer_list<std::string_view> roots) {
        return std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
            std::string m = unicode::lower(in.meaning);
            return std::any_of(roots.begin(), roots.end(),
                               [&](std::string_view r) { return m.find(r) != std::string::npos; });
        });
    };
    std::string results;
    for (const OutputSpec &o : proc_.outputs)
        for (char c : unicode::lower(o.meaning))
            if (c != ' ')
                results += c;
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || aside[k])
            continue;
        std::string next = k + 1 < tok_.size() ? tok_[k + 1].lower : std::string();
        if ((next == "baud" || next == "bd") && !meaning_has({"rate", "baud"}))
            aside[k] = 1;
        else if (next == "ppm" && !meaning_has({"ppm", "tolerance", "stability"}))
            aside[k] = 1;
        // "an antenna rotating at 24 rpm": how fast a part turns, beside a capability that takes no rotation
        else if (next == "rpm" && !meaning_has({"rotat", "revolution", "rpm"}) &&
                 std::any_of(tok_.begin(), tok_.end(), [](const QuestionToken &o) {
                     return o.kind == TokenKind::Word && o.text.ends_with("Hz"); // the frequency it takes is another
                 }))
            aside[k] = 1;
        else if (next == "%" && k > 0 && tok_[k - 1].lower == "tolerance" && !meaning_has({"tolerance"}))
            aside[k] = 1;
        else if (k >= 3 && tok_[k - 1].lower == "n" && text_is(k - 2, "/") && tok_[k - 3].lower == "s" &&
                 !tok_[k - 1].spaced && !tok_[k - 2].spaced && whole_number(tok_[k].value))
            aside[k] = 1;
        // "20 log10(2^N)", "20log of 2^N": the formula the capability's result is defined by, written out
        else if ((tok_[k].value == 10.0 || tok_[k].value == 20.0) && next.starts_with("log") &&
                 results.find(tok_[k].text + "log") != std::string::npos)
            aside[k] = 1;
        else if (tok_[k].value == 2.0 && text_is(k + 1, "^") && !tok_[k + 1].spaced && k + 2 < tok_.size() &&
                 tok_[k + 2].kind == TokenKind::Word && tok_[k + 2].lower.size() == 1 &&
                 results.find("2^" + tok_[k + 2].lower) != std::string::npos)
            aside[k] = 1;
        // "a 50% duty square wave", "duty cycle 0.5", "a duty cycle of 50 %", "a 50% square wave": the duty a
        // square wave has anyway
        else if (((tok_[k].value == 50.0 && next == "%") ||
                  (tok_[k].value == 0.5 && !read_unit_after(tok_, k) && next != "%")) &&
                 ((next == "%" && k + 2 < tok_.size() &&
                   (tok_[k + 2].lower == "duty" || tok_[k + 2].lower == "square" || tok_[k + 2].lower.starts_with("square-"))) ||
                  (k >= 1 && tok_[k - 1].lower == "duty") ||
                  (k >= 2 && tok_[k - 2].lower == "duty" && (tok_[k - 1].lower == "cycle" || tok_[k - 1].lower == "of")) ||
                  (k >= 3 && tok_[k - 3].lower == "duty" && tok_[k - 2].lower == "cycle" &&
                   (tok_[k - 1].lower == "of" || tok_[k - 1].lower == "is" || tok_[k - 1].text == "=" ||
                    tok_[k - 1].text == ":"))) &&
                 !meaning_has({"duty"}) &&
                 std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
                     return in.type == "choice" &&
                            std::find(in.choices.begin(), in.choices.end(), "square") != in.choices.end();
                 }) &&
                 std::any_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
                     return t.lower == "square" || t.lower.starts_with("square-"); // "a square-wave clock"
                 }))
            aside[k] = 1;
    }
    context_notations(aside);
    for (std::size_t k = 0; k < tok_.size(); ++k)
        if (aside[k])
            used_[k] = 1;
}

// "(20 log rule)", "(10 log10)", "H(z=1)", "(Vmax+Vmin)/2", "(T0 = 290 K)", "denominator 1, a1, a2": the
// capability's own formula, constant or form of its result, written out beside the values as its method,
// assumptions or results say it. Its numbers and signs are the formula's, not stated values. A formula or
// constant other than the capability's own ("10 log" of a voltage ratio, "T0 = 300 K") is not found and stays
// unread.
void Reader::own_formulas_written(std::vector<std::uint8_t> &aside) const {
    const std::size_t n = tok_.size();
    auto operator_at = [&](std::size_t i) {
        static constexpr std::string_view kOperators[] = {"(", ")", "=", "/", "^", "*", "+", "-", "|", "[", "]",
                                                          "<", ">", "<=", ">=", "≤", "≥"};
        return tok_[i].kind == TokenKind::Symbol &&
               std::find(std::begin(kOperators), std::end(kOperators), tok_[i].text) != std::end(kOperators);
    };
    auto formula_word = [&](std::size_t i) { return tok_[i].kind == TokenKind::Word && tok_[i].lower.starts_with("log"); };
    // "orthonormal, divide by root 2", "scaled by 1/sqrt(2)": the scaling the method's "/sqrt 2" already does.
    if (unicode::lower(proc_.method).find("/sqrt 2") != std::string::npos)
        for (std::size_t k = 1; k < n; ++k) {
            std::size_t r = text_is(k - 1, "(") && k >= 2 ? k - 2 : k - 1;
            if (tok_[k].kind == TokenKind::Number && tok_[k].text == "2" && !used_[k] &&
                (tok_[r].lower == "root" || tok_[r].lower == "sqrt" || tok_[r].text == "√"))
                aside[k] = 1;
        }
    // Most questions write no formula: look only where a number has an operator or a log beside it.
    bool any = false;
    for (std::size_t k = 0; k < n && !any; ++k)
        any = operator_at(k) || formula_word(k) || (tok_[k].text == "," && k + 1 < n && tok_[k + 1].kind == TokenKind::Word);
    if (!any)
        return;
    std::string own; // method, assumptions and the meanings of results and inputs, lower case, no spaces
    auto add = [&](std::string_view text) {
        own += '\n';
        for (char c : unicode::lower(text))
            if (c != ' ' && c != '_')
                own += c;
    };
    add(proc_.method);
    for (const std::string &a : proc_.assumptions)
        add(a);
    for (const OutputSpec &o : proc_.outputs)
        add(o.meaning);
    for (const InputSpec &in : proc_.inputs)
        add(in.meaning);
    auto piece = [&](std::size_t i) {
        std::string out;
        for (char c : tok_[i].lower)
            if (c != ' ' && c != '_')
                out += c;
        return out;
    };
    auto breaks = [&](std::size_t i) {
        const std::string &t = tok_[i].text;
        return t == "?" || t == ";" || t == ":" || t == "." || t == "!" || tok_[i].kind == TokenKind::List;
    };
    auto continues = [&](std::size_t i) {
        return i < n && tok_[i].kind == TokenKind::Symbol &&
               (tok_[i].text == "+" || tok_[i].text == "-" || tok_[i].text == "*" || tok_[i].text == "/" ||
                tok_[i].text == "^" || tok_[i].text == "=");
    };
    // a run that ends on an operator or a comma leaves its formula open; one that starts on one began before
    auto opens = [&](std::size_t i) { return continues(i) || tok_[i].text == "," || tok_[i].text == "(" || tok_[i].text == "["; };
    auto closes = [&](std::size_t i) {
        return (continues(i) && tok_[i].text != "-") || tok_[i].text == "," || tok_[i].text == ")" || tok_[i].text == "]";
    };
    for (std::size_t k = 0; k < n; ++k) {
        // "Gamma = (ZL - Z0)/(ZL + Z0)": a formula of symbols alone is found from its operators
        const bool sign_only = tok_[k].kind == TokenKind::Symbol &&
                               (tok_[k].text == "/" || tok_[k].text == "+" || tok_[k].text == "*" || tok_[k].text == "^");
        if ((tok_[k].kind != TokenKind::Number && !sign_only) || used_[k] || aside[k])
            continue;
        // "n = 3": a value given to an input, though the capability's text may say the same of it; "from
        // t = 0 to 4 us": a value a one-letter symbol takes is stated, whatever the text says of that symbol
        if (k >= 2 && (text_is(k - 1, "=") || text_is(k - 1, ":")) &&
            (is_input_symbol(tok_[k - 2].text) ||
             (tok_[k - 2].kind == TokenKind::Word && unicode::code_point_count(tok_[k - 2].text) == 1 &&
              !(k >= 3 && text_is(k - 3, "(")))))
            continue;
        // The widest run of tokens around the number that the capability's own text holds as written: a
        // run not found there is found by no wider one.
        std::size_t best_lo = k, best_hi = k;
        bool found = false;
        for (std::size_t lo = k + 1; lo-- > 0 && k - lo <= 8;) {
            if (breaks(lo))
                break;
            std::string text;
            for (std::size_t i = lo; i <= k; ++i)
                text += piece(i);
            if (own.find(text) == std::string::npos)
                break;
            for (std::size_t hi = k; hi < n && hi - k <= 8; ++hi) {
                if (hi > k) {
                    if (breaks(hi))
                        break;
                    text += piece(hi);
                    if (own.find(text) == std::string::npos)
                        break;
                }
                // a formula: a word beside the number and an operator, a log, or a list of the result's terms
                bool word = false, sign = false;
                std::size_t commas = 0;
                for (std::size_t i = lo; i <= hi; ++i) {
                    word = word || (tok_[i].kind == TokenKind::Word && !unit_token_[i]);
                    sign = sign || operator_at(i) || formula_word(i);
                    commas += tok_[i].text == ",";
                }
                // the whole formula: one that goes on past the run ("1, a1, a2, a3", "+ 1") is another
                bool whole = !opens(hi) && !closes(lo) && !continues(lo > 0 ? lo - 1 : n) &&
                             !continues(hi + 1) &&
                             !(hi + 2 < n && tok_[hi + 1].text == "," &&
                               (tok_[hi + 2].kind == TokenKind::Number ||
                                (tok_[hi + 2].kind == TokenKind::Word && tok_[hi + 2].text.size() <= 3)));
                if (word && whole && (sign || commas >= 2) && (!sign_only || hi - lo >= 4) && hi - lo > best_hi - best_lo)
                    best_lo = lo, best_hi = hi, found = true;
            }
        }
        if (!found)
            continue;
        for (std::size_t i = best_lo; i <= best_hi; ++i)
            if (!used_[i] && (tok_[i].kind == TokenKind::Number || tok_[i].kind == TokenKind::Symbol))
                aside[i] = 1;
        k = best_hi;
    }
}

// Numbers whose notation or own noun says they are context, whatever the capability: dates ("2024-03-11",
// "14 June 2025", "03/11"), versions ("1.9.3"), part numbers ("0042", "RX-433"), supply voltages ("a 3.3 V
// rail"), a processor's clock, and in a bracket that describes a part ("(rev 4, 3.3 V)"), values of a kind
// no input takes. A word size or a clock stays a value where the capability takes bits or a frequency.
void Reader::context_notations(std::vector<std::uint8_t> &aside) const {
    const std::size_t n = tok_.size();
    auto number = [&](std::size_t i) {
        return i < n && tok_[i].kind == TokenKind::Number && !used_[i] && !aside[i];
    };
    auto glued = [&](std::size_t i, std::string_view text) {
        return i < n && !tok_[i].spaced && tok_[i].text == text;
    };
    auto word_at = [&](std::size_t i) {
        return i < n && tok_[i].kind == TokenKind::Word ? normalize_word(tok_[i].lower) : std::string();
    };
    // a two-digit part of a date, as written: "03", "11"
    auto date_part = [&](std::size_t i, double hi) {
        return number(i) && !tok_[i].spaced && tok_[i].text.size() == 2 && digits_only(tok_[i].text) &&
               tok_[i].value >= 1.0 && tok_[i].value <= hi;
    };
    auto day = [&](std::size_t i) {
        return number(i) && tok_[i].text.size() <= 2 && digits_only(tok_[i].text) && tok_[i].value >= 1.0 &&
               tok_[i].value <= 31.0 && !(i + 1 < n && unit_token_[i + 1]);
    };
    auto closes = [&](std::size_t i) { // nothing glued on or counted after it
        return i >= n || (tok_[i].kind != TokenKind::Number && !unit_token_[i] && !glued(i, "-") &&
                          !glued(i, "/") && !glued(i, "%"));
    };
    // "firmware 1.9.3": a version of three parts is no number.
    for (std::size_t k = 1; k < n; ++k)
        if (tok_[k].kind == TokenKind::Number && !tok_[k].spaced && tok_[k].text.starts_with(".") &&
            tok_[k - 1].kind == TokenKind::Number && tok_[k - 1].text.find('.') != std::string::npos &&
            !used_[k] && !used_[k - 1])
            aside[k] = aside[k - 1] = 1;
    for (std::size_t k = 0; k < n; ++k) {
        if (!number(k))
            continue;
        const QuestionToken &t = tok_[k];
        // "Rev. 2", "Fig. 3": a label written short ("in the lab. 4 readings" ends a sentence).
        static constexpr std::string_view kShort[] = {"rev", "fig", "eq", "no", "ver", "vol", "ch", "sec", "tab", "pg"};
        if (k >= 2 && t.spaced && text_is(k - 1, ".") && !tok_[k - 1].spaced && one_of(kShort, tok_[k - 2].lower) &&
            !(k + 1 < n && unit_token_[k + 1]) && !text_is(k + 1, "%") &&
            !(k + 1 < n && tok_[k + 1].lower.starts_with("db"))) {
            aside[k] = 1;
            continue;
        }
        // "2024/03/11": a year, its month and its day.
        if (year_like(t) && glued(k + 1, "/") && date_part(k + 2, 12.0) && glued(k + 3, "/") &&
            date_part(k + 4, 31.0) && closes(k + 5)) {
            for (std::size_t i = k; i <= k + 4; ++i)
                aside[i] = 1;
            continue;
        }
        // "09:15 UTC", "at 14:30": a time of day, never a ratio.
        if (t.text.size() == 2 && digits_only(t.text) && t.value <= 23.0 && glued(k + 1, ":") && number(k + 2) &&
            !tok_[k + 2].spaced && tok_[k + 2].text.size() == 2 && digits_only(tok_[k + 2].text) &&
            tok_[k + 2].value <= 59.0 && closes(k + 3)) {
            std::string next = k + 3 < n ? tok_[k + 3].lower : std::string();
            if (t.text[0] == '0' || next == "utc" || next == "gmt" || next == "am" || next == "pm" || next == "h" ||
                next == "local" || next == "hrs" || (k > 0 && tok_[k - 1].lower == "at")) {
                for (std::size_t i = k; i <= k + 2; ++i)
                    aside[i] = 1;
                continue;
            }
        }
        // "(contract 2027-114)", "ECO 2026-041": a year and a number of three digits dashed to it number a
        // document of that year; no date or range is written so.
        if (year_like(t) && glued(k + 1, "-") && number(k + 2) && !tok_[k + 2].spaced &&
            digits_only(tok_[k + 2].text) && tok_[k + 2].text.size() == 3 && closes(k + 3) &&
            !(k > 0 && (glued(k, "-") || tok_[k - 1].kind == TokenKind::Number))) {
            aside[k] = aside[k + 2] = 1;
            continue;
        }
        // "2024-03-11", "2025-09 revision": a year and its zero-padded month, and its day.
        if (year_like(t) && glued(k + 1, "-") && date_part(k + 2, 12.0)) {
            bool has_day = glued(k + 3, "-") && date_part(k + 4, 31.0);
            std::size_t end = has_day ? k + 4 : k + 2;
            std::string prev = k > 0 ? tok_[k - 1].lower : std::string();
            bool framed = prev == "(" || prev == "," || (k > 0 && label_word(prev)) ||
                          (k > 0 && before_year(prev)) || text_is(end + 1, ")") || text_is(end + 1, ",") ||
                          document_word(word_at(end + 1));
            if (closes(end + 1) && (has_day || tok_[k + 2].text[0] == '0' || framed))
                for (std::size_t i = k; i <= end; ++i)
                    aside[i] = 1;
            continue;
        }
        // "14 June 2025", "(rev 4, 3 Jan)": a day before its month, closing a clause or before its year
        // ("3 dec of range" is no date, "2 may" a verb).
        bool apart = t.spaced || (k > 0 && tok_[k - 1].kind == TokenKind::Symbol && !glued(k - 1, "-"));
        auto framed_after = [&](std::size_t i) {
            return i >= n || text_is(i, ",") || text_is(i, ")") || text_is(i, ".") || text_is(i, ";") ||
                   text_is(i, ":") || (year_like(tok_[i]) && tok_[i].spaced);
        };
        // ("the 14 March build", "on the 2 April trial": a day after "the" and before a capitalised month)
        if (apart && day(k) && k + 1 < n && tok_[k + 1].spaced && month_word(tok_[k + 1].lower) &&
            (framed_after(k + 2) ||
             (k > 0 && tok_[k - 1].lower == "the" && tok_[k + 1].text[0] >= 'A' && tok_[k + 1].text[0] <= 'Z')) &&
            // "tested 3 May:", "(2 May)": the verb is never capitalised after a day and before a mark
            (tok_[k + 1].lower != "may" || tok_[k + 1].text == "May" || (k + 2 < n && year_like(tok_[k + 2])))) {
            aside[k] = 1;
            if (k + 2 < n && year_like(tok_[k + 2]) && number(k + 2))
                aside[k + 2] = 1;
            continue;
        }
        // "due 12 May I need", "on 21 Sept the PA", "by Oct 9 we": a day and its month after a word that
        // dates what follows, whatever comes after them. A month written small may be a verb or a unit
        // ("may", "march", "dec"), unless written out in full.
        {
            static constexpr std::string_view kDating[] = {"on",     "due",   "by",    "until", "till",
                                                           "since",  "before", "after", "dated", "from"};
            auto month_at = [&](std::size_t i) {
                if (i >= n || !tok_[i].spaced || !month_word(tok_[i].lower))
                    return false;
                const std::string &w = tok_[i].lower;
                return (tok_[i].text[0] >= 'A' && tok_[i].text[0] <= 'Z') ||
                       (w.size() >= 4 && w != "march" && w != "sept");
            };
            auto dating = [&](std::size_t i) {
                return i < n && tok_[i].kind == TokenKind::Word && one_of(kDating, tok_[i].lower);
            };
            if (t.spaced && k >= 1 && dating(k - 1) && digits_only(t.text) && t.value >= 1.0 && t.value <= 31.0 &&
                t.text.size() <= 2 && month_at(k + 1)) {
                aside[k] = 1;
                if (k + 2 < n && year_like(tok_[k + 2]) && number(k + 2) && closes(k + 3))
                    aside[k + 2] = 1;
                continue;
            }
            if (t.spaced && k >= 2 && month_at(k - 1) && dating(k - 2) && digits_only(t.text) && t.value >= 1.0 &&
                t.value <= 31.0 && t.text.size() <= 2 && closes(k + 1)) {
                aside[k] = 1;
                std::size_t y = text_is(k + 1, ",") ? k + 2 : k + 1;
                if (y < n && year_like(tok_[y]) && number(y) && closes(y + 1))
                    aside[y] = 1;
                continue;
            }
        }
        // "June 14, 2025", "on Sept 3": a month's name and the day after it.
        if (t.spaced && k > 0 && month_word(tok_[k - 1].lower) && tok_[k - 1].lower != "may" && day(k) &&
            framed_after(k + 1)) {
            aside[k] = 1;
            std::size_t y = text_is(k + 1, ",") ? k + 2 : k + 1; // "June 14, 2025"
            if (y < n && year_like(tok_[y]) && number(y) && closes(y + 1))
                aside[y] = 1;
            continue;
        }
        // "03/11", "14/03/2025": a day and a month written with a slash, zero-padded or with their year.
        if (digits_only(t.text) && t.text.size() <= 2 && glued(k + 1, "/") && number(k + 2) &&
            !tok_[k + 2].spaced && digits_only(tok_[k + 2].text) && tok_[k + 2].text.size() <= 2) {
            double a = t.value, b = tok_[k + 2].value;
            bool valid = a >= 1.0 && b >= 1.0 && a <= 31.0 && b <= 31.0 && std::min(a, b) <= 12.0;
            bool year = glued(k + 3, "/") && number(k + 4) && !tok_[k + 4].spaced &&
                        (year_like(tok_[k + 4]) || (tok_[k + 4].text.size() == 2 && digits_only(tok_[k + 4].text)));
            bool padded = t.text.size() == 2 && tok_[k + 2].text.size() == 2 &&
                          (t.text[0] == '0' || tok_[k + 2].text[0] == '0');
            std::size_t end = year ? k + 4 : k + 2;
            if (valid && (year || padded) && closes(end + 1) && !(k > 0 && glued(k, "/")) &&
                !(k > 0 && tok_[k - 1].kind == TokenKind::Number)) {
                // the slashes are the date's too: no word of the question
                for (std::size_t i = k; i <= end; ++i)
                    aside[i] = 1;
            }
            continue;
        }
        // "SN 0042", "board 0412": a whole number written with leading zeros is a serial or part number.
        if (digits_only(t.text) && t.text.size() >= 3 && t.text[0] == '0' && closes(k + 1) &&
            !text_is(k + 1, "."))
            aside[k] = 1;
    }
    // "RX-433", "LNA-1575", "TX-AM-1": capitals glued by a dash to a whole number name a part, even when the
    // letters are words of the pack, unless they are this capability's own or could name a count it takes.
    // a count, or a choice among numbers ("M-PSK": M of 2, 4, 8, ...)
    auto count_input = [](const InputSpec &in) {
        return in.type == "integer" ||
               (in.type == "choice" && std::any_of(in.choices.begin(), in.choices.end(), [](const std::string &c) {
                    return !c.empty() && digits_only(c);
                }));
    };
    bool takes_integer = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), count_input);
    // "PSK-8", "QAM-16", "FFT-1024": the word of a capability that takes a count may be followed by it
    auto count_taker = [&](const std::string &w) {
        auto takes_count = [&](std::string_view key) {
            for (const Procedure &p : pack_.procedures)
                if (p.key == key && std::any_of(p.inputs.begin(), p.inputs.end(), count_input))
                    return true;
            return false;
        };
        if (auto it = model_.naming_words.find(w); it != model_.naming_words.end())
            for (const std::string &key : it->second)
                if (takes_count(key))
                    return true;
        if (auto it = model_.word_holders.find(w); it != model_.word_holders.end())
            for (const WordHolder &h : it->second)
                if (takes_count(model_.capabilities[h.capability].id))
                    return true;
        for (const Procedure &p : pack_.procedures) {
            if (!takes_count(p.key))
                continue;
            if (own_words(p).contains(w))
                return true;
            for (const std::string &name : name_words(p.name)) {
                std::string lower = unicode::lower(name);
                for (std::string_view piece : dash_pieces(lower))
                    if (normalize_word(std::string(piece)) == w)
                        return true;
            }
        }
        return false;
    };
    for (std::size_t k = 2; k < n; ++k) {
        if (!number(k) || !glued(k - 1, "-") || tok_[k - 2].kind != TokenKind::Word || tok_[k - 1].spaced ||
            tok_[k].spaced || !digits_only(tok_[k].text) || !closes(k + 1) || text_is(k + 1, ".") ||
            (k + 1 < n && tok_[k + 1].lower.starts_with("db")))
            continue;
        const std::string &letters = tok_[k - 2].text;
        std::size_t capitals = 0;
        bool shape = letters.size() <= 8 && std::all_of(letters.begin(), letters.end(), [&](char c) {
                         capitals += c >= 'A' && c <= 'Z';
                         return (c >= 'A' && c <= 'Z') || c == '-';
                     });
        // "pump P-101", "model T-800": one capital names a part too, after the part's noun or before three
        // digits or more.
        bool tagged = k >= 3 && tok_[k - 3].kind == TokenKind::Word &&
                      (part_noun(word_at(k - 3)) || label_word(word_at(k - 3)));
        if (!shape || capitals == 0 || (capitals < 2 && !tagged && tok_[k].text.size() < 3) || letters.front() == '-' ||
            letters.back() == '-')
            continue;
        bool multi = letters.find('-') != std::string::npos;
        bool own = false, counts = false;
        for (std::string_view piece : dash_pieces(tok_[k - 2].lower)) {
            std::string w = normalize_word(std::string(piece));
            own = own || own_.contains(w) || std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                      return value_words(in).contains(w) || unicode::lower(in.symbol) == w;
                  });
            counts = counts || count_taker(w) || model_.symbol_words.contains(w);
        }
        // ("ADC-7606": no count of bits, points or levels is that large and no power of two)
        double x = tok_[k].value;
        bool no_count = x >= 100.0 && std::exp2(std::round(std::log2(x))) != x;
        // "detector DT-88", "model FG-22": capitals after the noun of the part they name
        bool named_part = k >= 3 && tok_[k - 3].kind == TokenKind::Word &&
                          (part_noun(word_at(k - 3)) || label_word(word_at(k - 3)));
        if ((own && !multi) || (counts && !multi && !no_count) ||
            (takes_integer && tok_[k].text.size() < 3 && !named_part))
            continue;
        aside[k] = 1;
    }
    static const std::optional<ParsedUnit> volt = [] {
        std::expected<ParsedUnit, std::string> v = parse_unit("V");
        return v ? std::optional<ParsedUnit>(*v) : std::nullopt;
    }();
    auto bits_input = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
        return in.type == "integer" && unicode::lower(in.meaning).find("bit") != std::string::npos;
    });
    // "12-bit", "24 bit": a word size, and the token after it
    auto word_size = [&](std::size_t k) -> std::size_t {
        if (!number(k) || !whole_number(tok_[k].value))
            return 0;
        if (glued(k + 1, "-") && k + 2 < n && !tok_[k + 2].spaced && (tok_[k + 2].lower == "bit" || tok_[k + 2].lower == "bits"))
            return k + 3;
        if (k + 1 < n && (tok_[k + 1].lower == "bit" || tok_[k + 1].lower == "bits") && !unit_token_[k + 1])
            return k + 2;
        return 0;
    };
    auto number_input_takes = [&](const ValuePosition &v) {
        return std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
            if (is_list_type(in.type)) // "amplitudes [V1, V2, ...]": a list of voltages
                return v.unit && volt && same_dimension(v.unit->parsed.dim, volt->dim) &&
                       unicode::lower(in.meaning).find("amplitude") != std::string::npos;
            return is_number_type(in.type) && compatible(v, in);
        });
    };
    // "powered from +/-15 V", "runs off 5 V", "fed by a 12 V": what a thing runs from is its supply.
    auto powered_from = [&](std::size_t k) {
        std::size_t j = k;
        while (j > 0 && tok_[j - 1].kind == TokenKind::Symbol && j + 3 > k)
            --j;
        static constexpr std::string_view kFrom[] = {"from", "by", "off", "on"};
        static constexpr std::string_view kRuns[] = {"powered", "supplied", "fed",     "runs",
                                                     "run",     "running",  "operates", "operating"};
        return j >= 2 && tok_[j - 1].kind == TokenKind::Word && one_of(kFrom, tok_[j - 1].lower) &&
               tok_[j - 2].kind == TokenKind::Word && one_of(kRuns, tok_[j - 2].lower);
    };
    // "the 24-bit ADC board": the word size of a board's converter, beside a capability that takes no bits
    // (a converter alone may be what a question of bits is about).
    for (std::size_t k = 0; k < n && !bits_input; ++k)
        if (std::size_t end = word_size(k); end != 0) {
            static constexpr std::string_view kConverters[] = {"adc", "dac", "converter", "codec", "digitizer"};
            static constexpr std::string_view kBoards[] = {"board", "card", "module", "pcb"};
            // "in front of our 24-bit ADC": the converter named as a thing of its own, by its article.
            static constexpr std::string_view kOwn[] = {"our", "my", "their", "its", "the", "this", "that"};
            if (one_of(kConverters, word_at(end)) &&
                (one_of(kBoards, word_at(end + 1)) || (k > 0 && one_of(kOwn, tok_[k - 1].lower))))
                aside[k] = 1;
        }
    // "a 12-bit ADC feeds a 32-bit DSP": where a converter's word size is said, a processor's beside it is
    // no bits of the conversion.
    if (bits_input) {
        static constexpr std::string_view kConverters[] = {"adc", "adcs", "converter", "codec", "digitizer", "digitiser", "quantizer", "quantiser"};
        static constexpr std::string_view kProcessors[] = {"dsp", "mcu", "cpu", "fpga", "processor", "microcontroller", "controller", "bus", "computer", "pc"};
        bool converter = false;
        for (std::size_t k = 0; k < n && !converter; ++k)
            if (std::size_t end = word_size(k); end != 0)
                converter = one_of(kConverters, word_at(end));
        for (std::size_t k = 0; k < n && converter; ++k)
            if (std::size_t end = word_size(k); end != 0 && one_of(kProcessors, word_at(end)))
                aside[k] = 1;
    }
    // "the crystal Y1": a designator after a part names it; it indexes nothing.
    for (std::size_t k = 1; k < n; ++k)
        if (designator(tok_[k]) && !used_[k] && part_noun(word_at(k - 1)) && !is_input_symbol(tok_[k].text) &&
            std::none_of(proc_.outputs.begin(), proc_.outputs.end(),
                         [&](const OutputSpec &o) { return o.symbol == tok_[k].text; }))
            aside[k] = 1;
    // "(amplifier gain 10, 18 Sept)": a bare number in a bracket about a part, after a word that names a
    // quantity of another capability, where this one takes no plain number and its question names no such
    // word.
    bool plain_input = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
        return is_number_type(in.type) && !dimensioned(in);
    });
    std::size_t asking = n;
    while (asking > 0 && !(tok_[asking - 1].kind == TokenKind::Symbol && tok_[asking - 1].text.size() == 1 &&
                           std::string_view(".;:").find(tok_[asking - 1].text) != std::string_view::npos))
        --asking;
    auto bare_label_of_another = [&](std::size_t k) {
        if (plain_input || k == 0)
            return false;
        std::size_t j = k - 1;
        if (j > 0 && (tok_[j].lower == "of" || text_is(j, "=") || text_is(j, ":")))
            --j;
        std::string w = word_at(j);
        if (w.empty() || is_stop_word(w) || is_generic_word(w) || own_.contains(w) || !model_.word_weights.contains(w))
            return false;
        for (const InputSpec &in : proc_.inputs)
            if (value_words(in).contains(w) || input_words(in).contains(w))
                return false;
        for (const OutputSpec &o : proc_.outputs)
            if (output_word_set(o).contains(w))
                return false;
        for (std::size_t i = std::max(asking, k + 1); i < n; ++i)
            if (word_at(i) == w)
                return false;
        return std::any_of(pack_.procedures.begin(), pack_.procedures.end(), [&](const Procedure &p) {
            return p.key != proc_.key && std::any_of(p.inputs.begin(), p.inputs.end(), [&](const InputSpec &in) {
                       return is_number_type(in.type) && input_words(in).contains(w);
                   });
        });
    };
    // "draws 3 A", "consumes 1.2 W", "(12 V, 2 W draw)": what a part takes from its supply, where no input
    // takes its kind.
    for (std::size_t k = 1; k < n; ++k) {
        if (!number(k) || !(k + 1 < n && unit_token_[k + 1]))
            continue;
        static constexpr std::string_view kDraws[] = {"draws", "draw", "drawing", "consumes", "consume", "consuming",
                                                      "dissipates", "dissipate"};
        static constexpr std::string_view kDrawn[] = {"draw", "consumption", "drain"};
        std::optional<UnitReading> unit = read_unit_after(tok_, k);
        if (!unit || unit->prefix_only || unit->unit == "%")
            continue;
        std::string prev = word_at(k - 1);
        std::size_t label = k - 1;
        if (k > 1 && (prev == "a" || prev == "about" || prev == "up" || prev == "is" || prev == "of" ||
                      text_is(k - 1, "=") || text_is(k - 1, ":"))) {
            prev = word_at(k - 2);
            label = k - 2;
        }
        // "its supply current is 15 mA", "quiescent current 2 mA"
        bool supply_current = (prev == "current" || prev == "draw") && label > 0 &&
                              (supply_noun(word_at(label - 1)) || word_at(label - 1) == "quiescent");
        if (!one_of(kDraws, prev) && !one_of(kDrawn, word_at(k + 1 + unit->count)) && !supply_current)
            continue;
        ValuePosition v{k, unit, false, {}, tok_[k].value, tok_[k].text};
        v.span = unit->count;
        if (!number_input_takes(v))
            aside[k] = 1;
    }
    std::vector<std::size_t> supplies;
    for (std::size_t k = 0; k < n; ++k) {
        if (!number(k))
            continue;
        // a capability that takes an amplitude in no unit reads "12 V" as 12 and drops its unit
        bool volts_dropped = k + 1 < n && tok_[k + 1].kind == TokenKind::Symbol && tok_[k + 1].text.empty();
        if (!volts_dropped && !(k + 1 < n && unit_token_[k + 1]))
            continue;
        std::size_t after = k + 1;
        while (after < n && (unit_token_[after] || (volts_dropped && after == k + 1)))
            ++after;
        // the noun a value's unit is followed by, through one modifier ("5 V single supply", "48 V DC plant")
        auto raw = [&](std::size_t i) {
            return i < n && tok_[i].kind == TokenKind::Word ? tok_[i].lower : std::string();
        };
        auto noun_after = [&](auto &&pred) {
            std::string a = raw(after), b = raw(after + 1);
            return (!a.empty() && pred(a)) ||
                   (!a.empty() && !is_stop_word(a) && !unit_token_[after] && !b.empty() && pred(b));
        };
        // "a 3.3 V rail", "±15 V rails", "230 V site power", "supply voltage 12 V"
        bool supply = noun_after(supply_noun) || (k > 0 && supply_noun(raw(k - 1)) && raw(k - 1) != "reference") ||
                      (k > 1 &&
                       (raw(k - 1) == "voltage" || raw(k - 1) == "is" || raw(k - 1) == "of" || raw(k - 1) == "at" ||
                        text_is(k - 1, "=") || text_is(k - 1, ":")) &&
                       supply_noun(raw(k - 2)) && raw(k - 2) != "reference") ||
                      ((raw(after) == "site" || raw(after) == "dc" || raw(after) == "mains") &&
                       raw(after + 1) == "power") ||
                      powered_from(k);
        // "a 24 V motor driver", "a 5 V full-scale ADC": a part's noun through one modifier, when the words
        // after it do not make the value its signal ("a 1 V DAC output")
        auto part_at = [&](std::size_t i) {
            static constexpr std::string_view kSignal[] = {
                "output",    "outputs", "signal", "swing",  "level", "input",    "tone",     "sine",
                "wave",      "pulse",   "reading", "peak",  "rms",   "amplitude", "offset",  "step",
                "p-p",       "pp",      "peak-to-peak", "ac", "dc",  "square",   "triangle", "sawtooth",
                "test",      "sinusoid", "signals", "carrier"};
            std::size_t noun = part_noun(word_at(i)) ? i
                               : !word_at(i).empty() && !is_stop_word(word_at(i)) && !one_of(kSignal, word_at(i)) &&
                                         part_noun(word_at(i + 1))
                                   ? i + 1
                                   : 0;
            return noun != 0 && !one_of(kSignal, word_at(noun + 1));
        };
        // "the 3.3 V board", "a 5 V module": the voltage a thing runs from, where no input takes a voltage.
        // Where an input takes an amplitude, only a part's own noun says so ("a 5 V unit step" is a signal).
        bool thing = (thing_noun(word_at(after)) || device_noun(raw(after)) || part_at(after)) &&
                     word_at(after) != "channel" &&
                     (!volts_dropped || (word_at(after) != "unit" && word_at(after) != "core" &&
                                         (part_at(after) || device_noun(raw(after)))));
        if (!supply && !thing)
            continue;
        std::optional<UnitReading> unit = volts_dropped ? std::nullopt : read_unit_after(tok_, k);
        bool volts = volts_dropped || (unit && !unit->prefix_only && volt && same_dimension(unit->parsed.dim, volt->dim));
        // "the 5 GHz access point", "a 10 W radio": any quantity of a thing, where no input takes its kind
        if (thing && !supply && unit && !unit->prefix_only && !is_dimensionless(unit->parsed.dim) &&
            unit->unit != "%") {
            ValuePosition v{k, unit, false, {}, tok_[k].value, tok_[k].text};
            v.span = unit->count;
            if (!number_input_takes(v)) {
                aside[k] = !volts;
                supply = volts;
            }
        }
        // "the 5 V board", "a 3.3 V chip": a part's voltage is what it runs from, never a signal's amplitude
        if (thing && volts && (part_at(after) || device_noun(raw(after))))
            supply = true;
        if (supply && volts)
            supplies.push_back(k);
    }
    // "with the 5 V supply ... with the 12 V supply": supplies of two values are occasions the question
    // may pick among; they stay values.
    bool one_supply = std::all_of(supplies.begin(), supplies.end(),
                                  [&](std::size_t k) { return tok_[k].value == tok_[supplies.front()].value; });
    for (std::size_t k : supplies)
        aside[k] = one_supply;
    // A bracket that describes a part or a document: after a part number, or holding a date, a version or
    // a revision. Its values of a kind no input takes are the part's.
    for (std::size_t open = 0; open < n; ++open) {
        if (tok_[open].text != "(")
            continue;
        std::size_t close = open + 1;
        while (close < n && close < open + 40 && tok_[close].text != ")" && tok_[close].text != "(")
            ++close;
        if (close >= n || tok_[close].text != ")")
            continue;
        bool describes = false;
        for (std::size_t i = open >= 3 ? open - 3 : 0; i < open && !describes; ++i)
            describes = (i + 2 >= open && tok_[i].kind == TokenKind::Word && document_word(tok_[i].lower)) ||
                        (aside[i] && tok_[i].kind == TokenKind::Number && i + 1 < n &&
                         (i + 1 == open || tok_[i + 1].kind == TokenKind::Word)) ||
                        (i + 1 == open && tok_[i].kind == TokenKind::Word && tok_[i].text.size() >= 2 &&
                         tok_[i].text[0] >= 'A' && tok_[i].text[0] <= 'Z' && std::isdigit(static_cast<unsigned char>(tok_[i].text.back())) &&
                         !is_input_symbol(tok_[i].text));
        // "the receiver (12 V, 2 W draw)", "the preamp board (U7, ...)": a bracket right after a part, or
        // one holding its designator, says what the part is and runs from.
        describes = describes || (open > 0 && part_noun(word_at(open - 1)));
        for (std::size_t i = open + 1; i < close && !describes; ++i)
            describes = (aside[i] && tok_[i].kind == TokenKind::Number) ||
                        (tok_[i].kind == TokenKind::Word &&
                         (document_word(tok_[i].lower) || (designator(tok_[i]) && !is_input_symbol(tok_[i].text))));
        if (!describes)
            continue;
        for (std::size_t k = open + 1; k < close; ++k) {
            if (!number(k))
                continue;
            if (std::size_t end = word_size(k); end != 0) {
                if (!bits_input)
                    aside[k] = 1;
                continue;
            }
            ValuePosition v{k, read_unit_after(tok_, k), text_is(k + 1, "%"), {}, tok_[k].value, tok_[k].text};
            v.decibels = !v.unit && k + 1 < n &&
                         (tok_[k + 1].lower == "db" || tok_[k + 1].lower == "dbi" || tok_[k + 1].lower == "dbd" ||
                          tok_[k + 1].lower == "dbm" || tok_[k + 1].lower == "dbw");
            if (v.decibels && (tok_[k + 1].lower == "dbm" || tok_[k + 1].lower == "dbw"))
                v.watts = std::pow(10.0, tok_[k].value / 10.0) * (tok_[k + 1].lower == "dbm" ? 1e-3 : 1.0);
            if (!v.unit && !v.decibels && !v.percent && bare_label_of_another(k)) {
                aside[k] = 1;
                continue;
            }
            // a gain or a loss in dB may change any answer; a level in dBm is a part's power
            if (v.percent || (v.decibels && !v.watts) ||
                (!v.decibels && (!v.unit || v.unit->prefix_only || v.unit->unit == "%")))
                continue;
            if (!number_input_takes(v))
                aside[k] = 1;
        }
    }
}

// A value with a unit left over once every input is placed, whose own words name another thing: "our
// 2.4 GHz telemetry link" beside a bit error rate, "antenna gain 12 dB" beside Eb/N0, "a coupler rated
// for 1000 W" beside the carrier power. True when it is set aside.
bool Reader::describes_something_else(const ValuePosition &v) const {
    // "set to 5 V but the scope shows 4.8 V" where the amplitude is counted in no unit: the volts were
    // read as the number, and the nominal one is still no value of its own.
    if (!v.unit && !v.decibels && !v.percent && volts_read_as_number(v.token))
        return std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                   return is_number_type(in.type) && placed_.contains(in.symbol) && compatible(v, in);
               }) &&
               nominal_beside_measured(v);
    // A percentage is a ratio of anything; a bare prefix ("3k") says no kind.
    if ((!v.unit && !v.decibels) || v.percent || (v.unit && (v.unit->prefix_only || v.unit->unit == "%")))
        return false;
    // "SQNR of a 12-bit ADC when the sine is 6 dB below full scale": a value said after what is asked
    // qualifies the question.
    NounPhrase asked_head = asked_phrase(ask_tok_);
    if (asked_head.head_end > 0 && v.token >= asked_head.head_end)
        return false;
    for (const InputSpec &in : proc_.inputs) {
        if (in.type == "choice")
            continue;
        if (!placed_.contains(in.symbol) && (in.required || (is_number_type(in.type) && compatible(v, in))))
            return false;
    }
    // "a 2 m band yagi", "coax for a 70 cm antenna": a radio band named by its wavelength, left over once
    // every input is placed, names the band the thing works in.
    if (v.unit && v.token + v.span + 1 < tok_.size()) {
        static constexpr double kMetreBands[] = {160, 80, 60, 40, 30, 20, 17, 15, 12, 10, 6, 4, 2};
        static constexpr double kCentimetreBands[] = {70, 33, 23, 13};
        static constexpr std::string_view kThings[] = {"band", "antenna", "yagi", "beam", "dipole", "vertical",
                                                       "rig", "repeater", "transceiver", "radio", "amplifier", "net"};
        const std::string &u = v.unit->unit;
        auto listed_band = [&](const auto &bands) {
            return std::find(std::begin(bands), std::end(bands), v.value) != std::end(bands);
        };
        bool band = (u == "m" && listed_band(kMetreBands)) || (u == "cm" && listed_band(kCentimetreBands));
        std::string next = normalize_word(tok_[v.token + v.span + 1].lower);
        if (band && (next == "band" || (one_of(kThings, next) && v.token > 0 && tok_[v.token - 1].lower == "a")))
            return true;
    }
    // Only a value of a placed input's kind is judged. One of a kind no input takes stays unread: it may
    // be what another capability reads the question by.
    bool fits_placed = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
        return is_number_type(in.type) && placed_.contains(in.symbol) && compatible(v, in);
    });
    if (fits_placed && (offset_from_another(v) || nominal_beside_measured(v)))
        return true;
    if (!fits_placed && nominal_beside_samples(v))
        return true;
    // "our 2.4 GHz telemetry link" beside a capability that takes no physical quantity at all: a
    // frequency said as the measure of the thing named right after it.
    bool no_quantity = std::none_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
        return is_list_type(in.type) || (is_number_type(in.type) && dimensioned(in));
    });
    bool carrier = !fits_placed && no_quantity && v.unit && v.unit->unit.ends_with("Hz");
    // "SWR 2.5 on my 20 m dipole", "a 1 kHz test tone": a value of a kind no input takes at all, said as
    // the measure of the thing named right after it.
    bool foreign = !fits_placed && v.unit &&
                   std::none_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                       return is_list_type(in.type) || (is_number_type(in.type) && compatible(v, in));
                   });
    if (!fits_placed && !carrier && !foreign)
        return false;
    // "Receiver test at 21 °C:", "Scope note, 23 °C, CH1:": the bench's temperature in degrees Celsius,
    // said before the asking sentence, beside a capability that takes no temperature and no list (a list
    // may be readings in °C). A question that speaks of heat, drift or temperature keeps it unread.
    if (foreign && v.unit->parsed.offset > 0.0) {
        static const std::optional<Dimension> kelvin = [] {
            std::expected<ParsedUnit, std::string> k = parse_unit("K");
            return k ? std::optional<Dimension>(k->dim) : std::nullopt;
        }();
        static constexpr std::string_view kHeat[] = {
            "temperature", "temperatures", "temp", "thermal", "heat", "heating", "hot", "cold", "warm",
            "warmer", "cooler", "cooling", "drift", "drifts", "ppm", "tempco", "kelvin", "degree", "degrees"};
        std::size_t start = last_sentence_start();
        bool bench = kelvin && same_dimension(v.unit->parsed.dim, *kelvin) && v.token < start &&
                     std::none_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
                         return t.kind == TokenKind::Word && one_of(kHeat, t.lower);
                     });
        if (bench)
            return true;
    }
    // The value's own words: the content words right before it (through prepositions and verbs) and the
    // noun right after its unit.
    std::vector<std::string> said;
    std::size_t k = v.token;
    for (std::size_t i = k, words = 0; i > 0 && words < 3; --i) {
        const QuestionToken &t = tok_[i - 1];
        // "26 dB at the lab bench but 14 dB on the roof": the words before "but" are the other value's.
        if (ends_context(t) || t.kind != TokenKind::Word || unit_token_[i - 1] || t.text == "(" ||
            t.text == ")" || t.lower == "but" || t.lower == "while" || t.lower == "whereas")
            break;
        std::string w = normalize_word(without_apostrophes(t.lower));
        if (is_stop_word(w))
            continue;
        said.push_back(w);
        ++words;
    }
    std::size_t before_count = said.size();
    auto held_elsewhere = [&](const std::string &w) {
        auto it = model_.word_holders.find(w);
        if (it == model_.word_holders.end())
            return false;
        bool here = false, there = false;
        for (const WordHolder &h : it->second) {
            bool mine = model_.capabilities[h.capability].id == proc_.key;
            here = here || mine;
            there = there || !mine;
        }
        return there && !here;
    };
    // "the link budget gives an SNR of 15 dB": a value is first what the word right before it names; words
    // further back ("budget") then say no more of it.
    if (fits_placed && before_count > 1 && !own_.contains(said.front()) &&
        model_.symbol_words.contains(said.front()) && held_elsewhere(said.front())) {
        said.erase(said.begin() + 1, said.begin() + static_cast<std::ptrdiff_t>(before_count));
        before_count = 1;
    }
    for (std::size_t i = k + v.span + 1 + (v.decibels ? 1 : 0), words = 0; i < tok_.size() && words < 2;
         ++i) {
        const QuestionToken &t = tok_[i];
        if (ends_context(t) || t.kind != TokenKind::Word)
            break;
        std::string w = normalize_word(without_apostrophes(t.lower));
        if (is_stop_word(w))
            break;
        said.push_back(w);
        ++words;
    }
    bool attributive = std::any_of(
        said.begin() + static_cast<std::ptrdiff_t>(before_count), said.end(),
        [&](const std::string &w) { return !is_generic_word(w) && model_.word_weights.contains(w); });
    if (carrier && !attributive && !foreign)
        return false;
    // The thing a foreign value measures is the noun right after its unit; words before it ("reads SWR
    // 2.5 on my") may be about the question's own values.
    if (foreign) {
        if (before_count == said.size())
            return false;
        said.erase(said.begin(), said.begin() + static_cast<std::ptrdiff_t>(before_count));
        before_count = 0;
    }
    std::erase_if(said, [](const std::string &w) { return is_generic_word(w) || w.empty(); });
    // "a coupler rated for 1000 W": what a part is rated for bounds it; it is no value it runs at.
    // Otherwise the value's words are the pack's own ("link", "antenna"): words it does not know ("motor",
    // "shaft") say the question is about something outside it.
    bool rating = std::any_of(said.begin(), said.end(),
                              [](const std::string &w) { return w == "rated" || w == "rating"; });
    // A foreign value's thing may be one the pack has no word for ("dipole"), but then the question must
    // ask for this capability or its result by name: "an 8 ohm speaker ... what power" is outside it.
    bool asks_own_result =
        std::any_of(asked_head.head.begin(), asked_head.head.end(), [&](const std::string &h) {
            std::string w = normalize_word(h);
            return !is_generic_word(w) &&
                   (name_words_.contains(w) ||
                    std::any_of(proc_.outputs.begin(), proc_.outputs.end(),
                                [&](const OutputSpec &o) { return output_word_set(o).contains(w); }));
        });
    if (said.empty() || (!rating && !(foreign && asks_own_result) &&
                         std::none_of(said.begin(), said.end(),
                                      [&](const std::string &w) { return model_.word_weights.contains(w); })))
        return false;
    // None of its words is a word of the capability's inputs or results, or is asked about.
    WordSet asked;
    for (const std::string &w : asked_head.head)
        asked.insert(normalize_word(w));
    for (const std::string &w : said) {
        if (asked.contains(w) || occasion_word(w) || own_.contains(w))
            return false;
        for (const InputSpec &in : proc_.inputs)
            if (value_words(in).contains(w) || input_words(in).contains(w))
                return false;
        for (const OutputSpec &o : proc_.outputs)
            if (output_word_set(o).contains(w))
                return false;
    }
    // "a 2 m dish", "a 1 kHz tone": a thing another capability takes a value of this kind for names what
    // that capability reads; the value is no aside.
    if (foreign && !(carrier && attributive))
        for (const Procedure &p : pack_.procedures) {
            if (p.key == proc_.key)
                continue;
            for (const InputSpec &in : p.inputs)
                if (is_number_type(in.type) && compatible(v, in) &&
                    std::any_of(said.begin(), said.end(), [&](const std::string &w) {
                        return value_words(in).contains(w) || input_words(in).contains(w);
                    }))
                    return false;
        }
    if (carrier || foreign)
        return std::none_of(said.begin(), said.end(),
                            [&](const std::string &w) { return model_.symbol_words.contains(w); });
    // Beside a placed value of its kind, it is set aside only when its words name a quantity of another
    // capability ("noise figure", "antenna gain", "rise time") and none of this one's.
    auto own = model_.evidence_words.find(proc_.key);
    bool named_elsewhere = false;
    for (const std::string &w : said) {
        if (own != model_.evidence_words.end() && own->second.contains(w))
            return false;
        named_elsewhere = named_elsewhere || model_.naming_words.contains(w) ||
                          model_.symbol_words.contains(w) ||
                          // Not its own (returned above): any owner is another's.
                          evidence_owner_count(model_, w) > 0 ||
                          held_elsewhere(w);
    }
    return named_elsewhere || rating;
}

// "Speed limit is 30 m/s; the truck approaches at 27 m/s", "a 60 cm dish with a 45 cm feed arm", "the
// wanted signal is around 100 Hz" beside a notch at 400 Hz: a value of a kind an input takes, whose own
// words name another thing, beside the value that input holds by its own words (or its symbol). The
// story's value is set aside. It stays unread where its words could give it to an input of its kind, where
// the asking sentence says it or speaks of it, where it may change the answer, or where a held value is
// placed by its unit or place alone.
bool Reader::value_of_the_story(const ValuePosition &v) const {
    if ((!v.unit && !v.decibels) || v.percent || (v.unit && (v.unit->prefix_only || v.unit->unit == "%")))
        return false;
    std::vector<const InputSpec *> kind;
    for (const InputSpec &in : proc_.inputs) {
        if (in.type == "choice")
            continue;
        bool fits = is_number_type(in.type) && compatible(v, in);
        if (!placed_.contains(in.symbol)) {
            if (in.required || fits)
                return false;
            continue;
        }
        if (fits)
            kind.push_back(&in);
    }
    if (kind.empty())
        return false;
    // The asking sentence: the one an asking word opens, else the last ("Gain?"). A value in it is the
    // question's own, unless a clause of its own stands before the asking words ("sampling at 48 kHz, a
    // fault line near 157 Hz, 4096 points - what is ..."); one that opens it ("At 6.5 dB, what ...") is not.
    auto [clause_from, clause_to] = asked_clause(ask_tok_);
    bool opened = clause_from > 0 || (!ask_tok_.empty() && is_question_verb(ask_tok_.front().lower));
    std::size_t sentence = opened ? asked_sentence().first : last_sentence_start();
    std::size_t asking_from = opened ? clause_from : sentence;
    std::size_t asking_to = opened ? clause_to : tok_.size();
    auto boundary = [&](std::size_t i) {
        return tok_[i].kind == TokenKind::Symbol && (tok_[i].text == "," || tok_[i].text == ":" || tok_[i].text == "-" ||
                                                     tok_[i].text == "(" || tok_[i].text == ")");
    };
    // A remark in a sentence after the asking one ("... Gain? (It sits on a 3 m mast.)") may be the story's,
    // unless it sets how to read the question ("Assume 30 m/s.").
    bool remark = false;
    if (v.token >= asking_to) {
        std::size_t start = asking_to;
        for (std::size_t i = asking_to; i < v.token; ++i)
            if (tok_[i].kind == TokenKind::Symbol && tok_[i].text.size() == 1 &&
                std::string_view(".?!").find(tok_[i].text) != std::string_view::npos)
                start = i + 1;
        while (start < v.token && tok_[start].kind == TokenKind::Symbol)
            ++start;
        static constexpr std::string_view kSetting[] = {
            "use",   "using", "assume", "assuming", "take", "let",  "suppose", "consider", "set", "with", "at",
            "for",   "given", "if",     "when",     "now",  "but",  "instead", "actually", "make", "no", "correction"};
        remark = start > asking_to && start < v.token && tok_[start].kind == TokenKind::Word &&
                 !one_of(kSetting, tok_[start].lower);
    }
    if (v.token >= asking_from && !remark)
        return false;
    if (v.token >= sentence && !remark) {
        bool own_clause = false, opening = true;
        for (std::size_t i = v.token + 1; i < asking_from; ++i)
            own_clause = own_clause || boundary(i);
        for (std::size_t i = sentence; i < v.token && opening; ++i)
            opening = !boundary(i);
        static constexpr std::string_view kCondition[] = {"at", "for", "with", "if", "when", "given", "assuming", "using"};
        if (!own_clause || (opening && one_of(kCondition, tok_[sentence].lower)))
            return false;
    }
    // A value's own words: the content words right before it in its clause, but none of an earlier value's
    // nearer half, and the words right after its unit, but none of a later value's nearer half.
    auto own_words = [&](std::size_t k, std::size_t after, bool halves) {
        std::vector<std::string> said;
        std::size_t near = halves ? nearer_words_before(tok_, k) : SIZE_MAX;
        for (std::size_t i = k, words = 0, taken = 0; i > 0 && words < 3 && taken < near; --i) {
            const QuestionToken &t = tok_[i - 1];
            if (ends_context(t) || t.kind != TokenKind::Word || unit_token_[i - 1] || t.lower == "but" ||
                t.lower == "while" || t.lower == "whereas")
                break;
            ++taken;
            std::string w = normalize_word(without_apostrophes(t.lower));
            if (is_stop_word(w))
                continue;
            said.push_back(w);
            ++words;
        }
        std::size_t run = after;
        while (run < tok_.size() && !ends_context(tok_[run]))
            ++run;
        std::size_t last = run;
        if (halves && run < tok_.size() && tok_[run].kind == TokenKind::Number)
            last = run - std::min(run - after, nearer_words_before(tok_, run));
        for (std::size_t i = after, words = 0; i < last && words < 2; ++i) {
            const QuestionToken &t = tok_[i];
            if (t.kind != TokenKind::Word)
                break;
            std::string w = normalize_word(without_apostrophes(t.lower));
            if (is_stop_word(w))
                break;
            said.push_back(w);
            ++words;
        }
        std::erase_if(said, [](const std::string &w) { return w.empty(); });
        return said;
    };
    auto in_set = [](const std::string &w, const WordSet &set) {
        if (set.contains(w))
            return true;
        std::vector<std::string> forms = other_forms(w);
        return std::any_of(forms.begin(), forms.end(), [&](const std::string &f) { return set.contains(f); });
    };
    std::vector<std::string> said = own_words(v.token, v.token + v.span + 1 + (v.decibels ? 1 : 0), true);
    WordSet asking;
    for (std::size_t i = asking_from; i < asking_to && i < tok_.size(); ++i)
        if (tok_[i].kind == TokenKind::Word && !unit_token_[i])
            asking.insert(normalize_word(without_apostrophes(tok_[i].lower)));
    if (opened)
        for (const std::string &w : asked_phrase(ask_tok_).head)
            asking.insert(normalize_word(w));
    // The asking sentence speaks of it, or of several values ("the total of the two").
    static constexpr std::string_view kSeveral[] = {"both", "two", "together", "combined", "sum", "all"};
    if (std::any_of(said.begin(), said.end(), [&](const std::string &w) { return in_set(w, asking); }) ||
        std::any_of(std::begin(kSeveral), std::end(kSeveral), [&](std::string_view w) { return asking.contains(std::string(w)); }))
        return false;
    // Its words name another thing: a word that is not generic, and none of the capability's own or of an
    // input of its kind.
    WordSet kind_words;
    for (const InputSpec *in : kind) {
        for (const std::string &w : value_words(*in))
            kind_words.insert(w);
        for (const std::string &w : input_words(*in))
            kind_words.insert(w);
    }
    bool another = std::any_of(said.begin(), said.end(), [](const std::string &w) { return !is_generic_word(w); }) &&
                   std::none_of(said.begin(), said.end(),
                                [&](const std::string &w) { return in_set(w, own_) || in_set(w, kind_words); });
    // Words may say a thing apart and still the value may change the answer: a value its clause adds, takes
    // off or offsets ("the interference adds another 5 uW", "a 10 cm blockage"), a power beside a noise power
    // (interference adds to it), a gain or a loss in dB. The last stays unless the asking sentence picks
    // the other.
    static constexpr std::string_view kCombining[] = {
        "add",     "adds",     "added",    "adding",  "plus",     "extra",    "additional", "another",
        "more",    "top",      "increase", "increases", "raise",  "raises",   "reduce",     "reduces",
        "reduced", "lower",    "lowers",   "block",   "blocks",   "blockage", "blocked",    "loss",
        "losses",  "lose",     "loses",    "degrade", "degrades", "combined", "sum",        "total",
        "together", "includes", "including", "minus", "subtract"};
    // (a voltage offsets or biases a signal; a frequency offset or an offset dish is a thing of its own)
    static constexpr std::string_view kOffset[] = {"offset", "offsets", "bias", "biased", "dc", "ripple"};
    bool level = v.unit && is_signal_level(v.unit->parsed.dim);
    std::size_t clause_start = v.token, clause_end = v.token;
    auto clause_break = [&](std::size_t i) {
        return tok_[i].kind == TokenKind::Symbol && !tok_[i].text.empty() &&
               std::string_view(".?!;,()").find(tok_[i].text) != std::string_view::npos;
    };
    while (clause_start > 0 && !clause_break(clause_start - 1))
        --clause_start;
    while (clause_end < tok_.size() && !clause_break(clause_end))
        ++clause_end;
    bool changes = (v.watts || (v.unit && is_power(*kind.front()))) &&
                   std::any_of(kind.begin(), kind.end(), [](const InputSpec *in) { return input_words(*in).contains("noise"); });
    for (std::size_t i = clause_start; i < clause_end && !changes; ++i)
        changes = tok_[i].kind == TokenKind::Word &&
                  (one_of(kCombining, tok_[i].lower) || (level && one_of(kOffset, tok_[i].lower)));
    if (changes)
        return false;
    another = another && !(v.decibels && !v.watts);
    // Each input of its kind holds a value that its own words or its symbol name, or that the asking
    // sentence picks: said again there ("At 6.5 dB, what ...?") or named by a word of an occasion ("at the
    // measured level"). One picked so stands beside a value with any words but the asking sentence's.
    // The held value's words are none of the story value's: else the two could be the other way round.
    for (const InputSpec *in : kind) {
        Json held = input_to_json(placed_.at(in->symbol));
        WordSet words = value_words(*in);
        bool named = false, picked = false;
        for (std::size_t j = 0; j < tok_.size(); ++j) {
            if (j == v.token || tok_[j].kind != TokenKind::Number)
                continue;
            std::optional<UnitReading> unit = read_unit_after(tok_, j);
            bool decibels = !unit && j + 1 < tok_.size() && tok_[j + 1].lower.starts_with("db");
            bool same = false;
            if (held.is_number())
                same = !unit && *held.as_double() == tok_[j].value;
            else if (held.is_string() && unit && !unit->prefix_only)
                same = held.as_string() == fmt::format("{} {}", tok_[j].text, unit->unit);
            if (!same)
                continue;
            bool symbol = false;
            for (std::size_t i = j, n = 0; i > 0 && n < 2 && !symbol; --i, ++n)
                symbol = tok_[i - 1].kind == TokenKind::Word && tok_[i - 1].text == in->symbol;
            // (its own half of the words between it and a value beside it, which may not be the story
            // value's; the whole run of words before it, which may name it)
            std::size_t after = j + (unit ? unit->count : 0) + 1 + (decibels ? 1 : 0);
            std::vector<std::string> theirs = own_words(j, after, true), naming = own_words(j, after, false);
            // "the envelope goes from 2 V up to 8 V": the range's words are both ends'.
            std::size_t to = j > 0 && (tok_[j - 1].lower == "to" || tok_[j - 1].lower == "and") ? j - 1 : j;
            if (to > 1 && tok_[to - 1].lower == "up")
                --to;
            for (std::size_t p = to, n = 0; to < j && p > 0 && n < 4; --p, ++n)
                if (tok_[p - 1].kind == TokenKind::Number) {
                    if (p > 1 && (tok_[p - 2].lower == "from" || tok_[p - 2].lower == "between"))
                        for (std::string &w : own_words(p - 2, p - 2, false))
                            naming.push_back(std::move(w));
                    break;
                }
            if (std::any_of(theirs.begin(), theirs.end(), [&](const std::string &w) {
                    return std::find(said.begin(), said.end(), w) != said.end();
                }))
                return false;
            named = named || symbol || std::any_of(naming.begin(), naming.end(), [&](const std::string &w) {
                        return in_set(w, words) || (!is_generic_word(w) && asking.contains(w));
                    });
            picked = !remark && (picked || (v.token < sentence && j >= sentence && j < asking_to) ||
                                 std::any_of(theirs.begin(), theirs.end(), [&](const std::string &w) {
                                     return occasion_word(w) && asking.contains(w);
                                 }));
        }
        if (!picked && !(another && named))
            return false;
    }
    return true;
}

// "a 3-tap kernel [1, 1, 1]", "the frame length is 4", "both length five", "n = 0..5 (six samples)": a
// count that says again how long a placed list is, or a count an input already holds for the same noun.
bool Reader::length_said_again(const ValuePosition &v) const {
    if (v.unit || v.percent || v.decibels || !whole_number(v.value) || v.value < 1.0)
        return false;
    auto word = [&](std::size_t i) {
        return i < tok_.size() && tok_[i].kind == TokenKind::Word ? normalize_word(tok_[i].lower) : std::string();
    };
    auto list_length = [](const Json &json) -> std::optional<double> {
        if (!json.is_array() || json.as_array().empty() ||
            std::any_of(json.as_array().begin(), json.as_array().end(), [](const Json &x) { return x.is_array(); }))
            return std::nullopt;
        return static_cast<double>(json.as_array().size());
    };
    static constexpr std::string_view kCounted[] = {"point", "pt", "tap", "sample", "coefficient", "element", "entry"};
    std::size_t after = v.token + 1;
    if (text_is(after, "-") && !tok_[after].spaced)
        ++after;
    std::string noun = word(after);
    // the count glued to the noun of the list written right after it (one noun may stand between)
    if (one_of(kCounted, noun))
        for (std::size_t i = after + 1; i <= after + 2 && i < tok_.size(); ++i)
            if (tok_[i].kind == TokenKind::List) {
                std::optional<Json> list = parse_list_value(tok_[i].text);
                std::optional<double> len = list ? list_length(*list) : std::nullopt;
                return len && *len == v.value;
            }
    // "a 12-sample pulse convolved with ..., x = ...", "the 8 temperature readings 20, 22, ...": a count of
    // samples a placed list holds, as long as that list, wherever the list is written. Taps or coefficients
    // are counted so only of a list its input's words call so.
    static constexpr std::string_view kHeld[] = {"point", "pt", "sample", "element", "entry", "reading", "value", "measurement"};
    std::size_t held = one_of(kHeld, noun) ? after : one_of(kHeld, word(after + 1)) && !noun.empty() ? after + 1 : 0;
    const std::string held_noun = held != 0 ? word(held) : noun == "tap" || noun == "coefficient" ? noun : std::string();
    if (!held_noun.empty())
        for (const InputSpec &in : proc_.inputs) {
            auto at = placed_.find(in.symbol);
            std::optional<double> len = at != placed_.end() ? list_length(input_to_json(at->second)) : std::nullopt;
            if (len && *len == v.value && (held != 0 || value_words(in).contains(held_noun)))
                return true;
        }
    // "the 2 mic recordings x = [...] and y = [...]": as many records as lists are placed.
    static constexpr std::string_view kRecords[] = {"recording", "record", "sequence", "list", "signal", "vector", "capture", "trace"};
    std::size_t records = one_of(kRecords, noun) ? after : one_of(kRecords, word(after + 1)) && !noun.empty() ? after + 1 : 0;
    if (records != 0 && v.value >= 2.0) {
        std::size_t lists = 0;
        for (const auto &[symbol, value] : placed_)
            lists += list_length(input_to_json(value)).has_value();
        if (static_cast<double>(lists) == v.value)
            return true;
    }
    // "amplitudes [...] for the fundamental and harmonics 2 to 4": the harmonics the placed list holds
    auto harmonics_range = [&](std::size_t first) {
        return first > 0 && word(first - 1) == "harmonic" && first + 2 < tok_.size() &&
               (word(first + 1) == "to" || word(first + 1) == "through") &&
               tok_[first + 2].kind == TokenKind::Number && whole_number(tok_[first + 2].value);
    };
    std::size_t first = harmonics_range(v.token) ? v.token
                        : v.token >= 2 && harmonics_range(v.token - 2) && tok_[v.token - 2].kind == TokenKind::Number
                            ? v.token - 2
                            : SIZE_MAX;
    if (first != SIZE_MAX) {
        double a = tok_[first].value, b = tok_[first + 2].value;
        bool fundamental = std::any_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
            return t.kind == TokenKind::Word && t.lower == "fundamental";
        });
        for (const auto &[symbol, value] : placed_)
            if (std::optional<double> len = list_length(input_to_json(value)))
                if (a >= 1.0 && b > a && *len == b - a + 1.0 + (fundamental && a == 2.0 ? 1.0 : 0.0))
                    return true;
        return false;
    }
    // "the 2nd side frequency, J2": an ordinal of the thing an integer input counts, which already holds it
    if (v.token + 2 < tok_.size() && !tok_[v.token + 1].spaced && tok_[v.token + 1].kind == TokenKind::Word &&
        is_ordinal_suffix(tok_[v.token + 1].lower)) {
        std::string counted = word(v.token + 2);
        for (const InputSpec &in : proc_.inputs)
            if (auto it = placed_.find(in.symbol); counted.size() >= 4 && in.type == "integer" && it != placed_.end() &&
                it->second.is_int() && static_cast<double>(it->second.int_value()) == v.value &&
                unicode::lower(in.meaning).find(counted) != std::string::npos)
                return true;
    }
    // "What are the two samples?" of a result that is samples: as many as the input samples placed, as each
    // placed list holds, or, for samples reconstructed from coefficients, as the coefficients together.
    if (noun == "sample") {
        std::size_t lists = 0, same = 0;
        double total = 0.0;
        for (const auto &[symbol, value] : placed_)
            if (std::optional<double> len = list_length(input_to_json(value))) {
                ++lists;
                same += *len == v.value;
                total += *len;
            }
        for (const OutputSpec &o : proc_.outputs) {
            std::string m = unicode::lower(o.meaning);
            if (m.find("samples") == std::string::npos)
                continue;
            std::optional<std::size_t> in = input_samples_length(o);
            if ((in && static_cast<double>(*in) == v.value) || (lists > 0 && same == lists) ||
                (m.find("reconstructed") != std::string::npos && total == v.value))
                return true;
        }
    }
    // "length 4", "length is 4", "of length five": the length every placed list has
    std::size_t j = v.token;
    if (j > 0 && (word(j - 1) == "is" || word(j - 1) == "of" || text_is(j - 1, "=") || text_is(j - 1, ":")))
        --j;
    bool length = j > 0 && word(j - 1) == "length";
    std::size_t lists = 0, same = 0;
    for (const auto &[symbol, value] : placed_) {
        Json json = input_to_json(value);
        if (std::optional<double> len = list_length(json)) {
            ++lists;
            same += *len == v.value;
        }
        // "(six samples)" beside n = 6: the count an input of that noun holds
        if (one_of(kCounted, noun) && json.is_number() && *json.as_double() == v.value)
            for (const InputSpec &in : proc_.inputs)
                if (in.symbol == symbol && in.type == "integer" &&
                    unicode::lower(in.meaning).find("number of " + noun) != std::string::npos)
                    return true;
    }
    return length && lists > 0 && same == lists;
}

// "50% overlap with a hop of 4 samples", "hop size 128": how a longer record is cut into frames, which a
// capability of one frame's window or size, taking no samples and no hop or overlap, gives the same
// whatever they are. (Samples filtered or averaged over overlapping frames would change.)
bool Reader::framing_of_the_frames(const ValuePosition &v) const {
    static constexpr std::string_view kFraming[] = {"hop", "overlap"};
    for (const InputSpec &in : proc_.inputs) {
        if (is_list_type(in.type))
            return false;
        for (const std::string &w : value_words(in))
            if (one_of(kFraming, w))
                return false;
    }
    if (v.unit && !v.percent)
        return false;
    auto word = [&](std::size_t i) {
        return i < tok_.size() && tok_[i].kind == TokenKind::Word ? normalize_word(tok_[i].lower) : std::string();
    };
    // "50% overlap", "75 % overlapping"
    std::size_t after = v.token + 1 + v.span;
    if (text_is(after, "%"))
        ++after;
    if (v.percent && (word(after) == "overlap" || word(after) == "overlapping"))
        return true;
    // "a hop of 4 samples", "hop size 16", "hop = 8", "hop by 8"
    std::size_t j = v.token;
    while (j > 0 && j + 3 > v.token && (word(j - 1) == "of" || word(j - 1) == "by" || word(j - 1) == "size" ||
                                        word(j - 1) == "length" || word(j - 1) == "is" || text_is(j - 1, "=") ||
                                        text_is(j - 1, ":")))
        --j;
    return j > 0 && word(j - 1) == "hop" && !v.percent;
}

// "the per-bit error approximation (SER divided by 2)" of 4-PSK: a result's own formula ("SER/log2 M") with
// the placed input's term worked out, as its meaning writes it.
bool Reader::own_divisor_worked_out(const ValuePosition &v) const {
    if (v.unit || v.percent || v.decibels || !whole_number(v.value) || v.value < 1.0)
        return false;
    std::size_t j = v.token;
    if (j >= 2 && tok_[j - 1].lower == "by" && (tok_[j - 2].lower == "divided" || tok_[j - 2].lower == "over"))
        j -= 2;
    else if (j >= 1 && (tok_[j - 1].lower == "over" || tok_[j - 1].text == "/"))
        j -= 1;
    else
        return false;
    if (j == 0 || tok_[j - 1].kind != TokenKind::Word)
        return false;
    const std::string &dividend = tok_[j - 1].lower;
    for (const OutputSpec &o : proc_.outputs) {
        std::string m = unicode::lower(o.meaning);
        std::size_t at = m.find(dividend + "/log2 ");
        if (at == std::string::npos)
            continue;
        std::string sym = o.meaning.substr(at + dividend.size() + 6);
        sym = sym.substr(0, sym.find_first_of(" ,;)"));
        auto held = placed_.find(sym);
        if (held == placed_.end())
            continue;
        Json json = input_to_json(held->second);
        double x = json.is_number() ? *json.as_double() : json.is_string() ? std::strtod(json.as_string().c_str(), nullptr) : 0.0;
        if (x > 0.0 && std::abs(std::log2(x) - v.value) < 1e-9)
            return true;
    }
    return false;
}

// "Scale them so the DC gain is exactly 1", "normalized to 0 dB at DC": the value an assumption fixes ("taps
// scaled so that the DC gain is 1"), said again beside the words of what it fixes. 0 dB is a gain of 1.
bool Reader::assumed_value_said(const ValuePosition &v) const {
    if (v.unit || v.percent)
        return false;
    for (const std::string &a : proc_.assumptions) {
        std::string text = unicode::lower(a);
        std::size_t is = text.rfind(" is ");
        if (is == std::string::npos)
            continue;
        char *end = nullptr;
        double fixed = std::strtod(text.c_str() + is + 4, &end);
        if (end == text.c_str() + is + 4 || *end != '\0')
            continue;
        bool same = v.decibels ? fixed == 1.0 && v.value == 0.0 : v.value == fixed;
        if (!same)
            continue;
        // the words of what is fixed, just before "is": "dc gain"
        std::vector<std::string> what;
        std::size_t from = text.rfind(' ', is - 1);
        from = from == std::string::npos ? 0 : from + 1;
        std::size_t before = from >= 2 ? text.rfind(' ', from - 2) : std::string::npos;
        what.push_back(text.substr(from, is - from));
        if (before != std::string::npos && text.substr(before + 1, from - 2 - before) != "the")
            what.push_back(text.substr(before + 1, from - 2 - before));
        // every word of it within a few tokens either side, or the first alone with a level in dB ("0 dB at DC")
        std::size_t lo = v.token >= 6 ? v.token - 6 : 0, hi = std::min(tok_.size(), v.token + 5);
        auto near = [&](const std::string &w) {
            for (std::size_t i = lo; i < hi; ++i)
                if (tok_[i].kind == TokenKind::Word && normalize_word(tok_[i].lower) == w)
                    return true;
            return false;
        };
        if (std::all_of(what.begin(), what.end(), near) || (v.decibels && what.size() == 2 && near(what.back())))
            return true;
    }
    return false;
}

// A capability that takes an amplitude in no unit reads "12 V" as 12: the unit's token is left empty.
bool Reader::volts_read_as_number(std::size_t k) const {
    return k + 1 < tok_.size() && tok_[k + 1].kind == TokenKind::Symbol && tok_[k + 1].text.empty();
}

// "14 dB, 3 dB above our threshold", "1.5 dB below spec", "3 dB of fade margin": a difference from another
// level of the same kind, beside the placed value of that kind. When the asking sentence names what it is
// measured from ("at the threshold"), the answer may be about that level, and it stays unread.
bool Reader::offset_from_another(const ValuePosition &v) const {
    auto word = [&](std::size_t i) {
        return i < tok_.size() && tok_[i].kind == TokenKind::Word ? normalize_word(tok_[i].lower)
                                                                  : std::string();
    };
    static constexpr std::string_view kDeterminers[] = {"the",   "our", "a",    "an",  "its",
                                                        "their", "my",  "this", "that"};
    static constexpr std::string_view kMargins[] = {"margin", "headroom"};
    std::size_t i = v.token + v.span + 1 + (v.decibels ? 1 : 0);
    std::string referent;
    bool margin_after = false; // "3 dB margin", "3 dB of fade margin", "4 dB link margin"
    for (std::size_t t = i; t < i + 3 && !word(t).empty() && !margin_after; ++t)
        margin_after = one_of(kMargins, word(t));
    if (margin_after)
        referent = "margin";
    else if (v.token > 1 && word(v.token - 1) == "of" && one_of(kMargins, word(v.token - 2)))
        referent = "margin";
    else {
        std::size_t j = 0;
        std::string w = word(i);
        if (w == "above" || w == "below" || w == "under" || w == "over")
            j = i + 1;
        else if ((w == "more" || w == "less" || w == "higher" || w == "lower") && word(i + 1) == "than")
            j = i + 2;
        if (j == 0)
            return false;
        while (one_of(kDeterminers, word(j)))
            ++j;
        if (j >= tok_.size() || unit_token_[j] || word(j).empty() || is_stop_word(word(j)))
            return false;
        referent = word(j);
    }
    // the last sentence asks; with one sentence, the value's own words are the asking ones too
    std::size_t start = last_sentence_start();
    for (std::size_t a = start; a < tok_.size(); ++a) {
        std::string w = word(a);
        if (w == referent || one_of(kMargins, w) || w == "fade" || w == "difference" || w == "offset")
            return false;
    }
    return true;
}

// "the datasheet says 1.4 max" beside "bench measured SWR is 1.7", "set to 5 V but the scope shows 4.8 V": a
// nominal value or bound beside a measured one of its kind, when the measured one is placed and the asking
// sentence does not name the nominal.
bool Reader::nominal_beside_measured(const ValuePosition &v) const {
    static constexpr std::string_view kNominal[] = {
        "nominal", "nominally", "datasheet", "spec",  "specification", "set",      "max",        "maximum",
        "min",     "minimum",   "limit",     "rated", "typical",       "required", "requirement"};
    static constexpr std::string_view kMeasured[] = {"measured", "measures", "actual", "actually",
                                                     "shows",    "showed",   "reads",  "scope",
                                                     "bench",    "recorded"};
    // the words of a value's clause: back to the value, mark or "but" before it, and two after its unit
    auto clause_words = [&](std::size_t k) {
        std::vector<std::string> out;
        for (std::size_t i = k; i > 0; --i) {
            const QuestionToken &t = tok_[i - 1];
            if (ends_context(t) || t.kind != TokenKind::Word || unit_token_[i - 1] || t.lower == "but" ||
                t.lower == "while" || t.lower == "whereas")
                break;
            out.push_back(normalize_word(t.lower));
        }
        std::optional<UnitReading> unit = read_unit_after(tok_, k);
        for (std::size_t i = k + 1 + (unit ? unit->count : 0), n = 0; i < tok_.size() && n < 2; ++i, ++n) {
            if (ends_context(tok_[i]) || tok_[i].kind != TokenKind::Word)
                break;
            out.push_back(normalize_word(tok_[i].lower));
        }
        return out;
    };
    auto says = [&](const std::vector<std::string> &words, const auto &list) {
        return std::any_of(words.begin(), words.end(), [&](const std::string &w) { return one_of(list, w); });
    };
    std::vector<std::string> own = clause_words(v.token);
    if (!says(own, kNominal) || says(own, kMeasured))
        return false;
    // the asking sentence
    std::size_t start = last_sentence_start();
    if (start == 0 || start <= v.token)
        return false;
    for (std::size_t i = start; i < tok_.size(); ++i)
        if (tok_[i].kind == TokenKind::Word && one_of(kNominal, normalize_word(tok_[i].lower)))
            return false;
    std::optional<UnitReading> vu = read_unit_after(tok_, v.token);
    for (std::size_t m = 0; m < start; ++m) {
        if (m == v.token || tok_[m].kind != TokenKind::Number)
            continue;
        std::optional<UnitReading> mu = read_unit_after(tok_, m);
        bool same =
            vu && mu ? !vu->prefix_only && !mu->prefix_only && same_dimension(vu->parsed.dim, mu->parsed.dim)
                     : !vu && !mu;
        std::vector<std::string> words = clause_words(m);
        if (!same || !says(words, kMeasured) || says(words, kNominal))
            continue;
        std::string written = mu ? fmt::format("{} {}", tok_[m].text, mu->unit) : tok_[m].text;
        for (const InputSpec &in : proc_.inputs) {
            auto at = placed_.find(in.symbol);
            if (at == placed_.end() || !is_number_type(in.type) || !compatible(v, in))
                continue;
            Json held = input_to_json(at->second);
            if ((held.is_string() && held.as_string() == written) ||
                (held.is_number() && (!mu || mu->parsed.scale == 1.0) && *held.as_double() == tok_[m].value))
                return true;
        }
    }
    return false;
}

// "The nominal amplitude is 1 V but the recorded samples are [...]": a nominal figure set against the
// samples a list input holds is what the samples were meant to be, not a value of the computation. Only
// where "but" brings the list in the same sentence and no word after the list asks about the nominal.
bool Reader::nominal_beside_samples(const ValuePosition &v) const {
    static constexpr std::string_view kNominal[] = {"nominal", "nominally", "rated", "spec", "specification",
                                                    "datasheet", "typical", "expected", "intended"};
    bool nominal = false;
    for (std::size_t i = v.token, n = 0; i > 0 && n < 6 && !nominal; --i, ++n) {
        const QuestionToken &t = tok_[i - 1];
        if (ends_context(t) || t.kind != TokenKind::Word || clause_word_break(t.lower))
            break;
        nominal = one_of(kNominal, t.lower);
    }
    if (!nominal)
        return false;
    bool but = false;
    for (std::size_t i = v.token + 1; i < tok_.size(); ++i) {
        const QuestionToken &t = tok_[i];
        if (t.kind == TokenKind::Symbol && t.text.size() == 1 && std::string_view(".?!;").find(t.text) != std::string_view::npos)
            return false;
        if (t.kind == TokenKind::Number && !unit_token_[i] && i != v.token)
            return false;
        but = but || t.lower == "but";
        if (t.kind != TokenKind::List)
            continue;
        if (!but)
            return false;
        std::optional<Json> list = parse_list_value(t.text);
        bool held = list && std::any_of(placed_.begin(), placed_.end(), [&](const auto &entry) {
            return entry.second.is_json() && json_write(entry.second.json()) == json_write(*list);
        });
        if (!held)
            return false;
        for (std::size_t j = i + 1; j < tok_.size(); ++j)
            if (tok_[j].kind == TokenKind::Word && (one_of(kNominal, tok_[j].lower) || tok_[j].lower == "deviation" ||
                                                    tok_[j].lower == "error" || tok_[j].lower == "offset"))
                return false;
        return true;
    }
    return false;
}

// At most one value with a unit is set aside: several values of things the capability does not take
// say the question asks more than it reads.
void Reader::set_aside_described(const std::vector<ValuePosition> &values,
                                 std::vector<std::size_t> &rows_left) {
    // "a square wave of +/-5 V (peak 5 V)", "cutoff 1 kHz ... lands exactly at 1 kHz": a value with a unit
    // that an input of its kind already holds, as written, says it again.
    // "looking at bin 2 ... X[2]": a whole number named by the word right before it, which an index
    // input already holds, outside the asking clause (there it may be what is asked).
    const auto [asked_start, asked_end] = asked_clause(ask_tok_);
    std::erase_if(rows_left, [&](std::size_t r) {
        const ValuePosition &v = values[r];
        bool asked_here = v.token >= asked_start && v.token < asked_end;
        if (!asked_here && !v.unit && !v.percent && !v.decibels && whole_number(v.value) && v.token > 0 &&
            tok_[v.token - 1].kind == TokenKind::Word &&
            std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                auto at = placed_.find(in.symbol);
                if (at == placed_.end() || in.type != "integer" || unicode::lower(in.meaning).find("index") == std::string::npos)
                    return false;
                Json held = input_to_json(at->second);
                return held.is_number() && held.as_double() == v.value &&
                       value_words(in).contains(normalize_word(tok_[v.token - 1].lower));
            }))
            return true;
        bool volts = !v.unit && !v.decibels && volts_read_as_number(v.token);
        if ((!v.unit && !v.decibels && !volts) || v.percent || (v.unit && v.unit->prefix_only))
            return false;
        // only where nothing else is named for it: a point brought by "at", or an aside in brackets
        // ("generator 75 ohm" beside a 75 ohm load is another thing)
        bool bracketed = false;
        for (std::size_t i = v.token; i > 0 && !bracketed; --i) {
            if (tok_[i - 1].text == ")" || tok_[i - 1].text == "." || tok_[i - 1].text == "?")
                break;
            bracketed = tok_[i - 1].text == "(";
        }
        if (!bracketed && !(v.token > 0 && tok_[v.token - 1].lower == "at"))
            return false;
        return std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
            auto at = placed_.find(in.symbol);
            if (at == placed_.end() || !is_number_type(in.type) || !compatible(v, in))
                return false;
            Json held = input_to_json(at->second);
            // an amplitude held as a plain number: "5 V" says 5 again
            if (held.is_number() && (volts || (v.unit && v.unit->parsed.scale == 1.0)))
                return *held.as_double() == v.value;
            if (held.is_string() && v.unit && !v.unit->prefix_only)
                return held.as_string() == fmt::format("{} {}", v.text, v.unit->unit);
            return json_write(held) == json_write(input_to_json(plain_value(v, in)));
        });
    });
    // "a 168 MHz core clock ... at a 96 kHz sample rate": a processor's clock is no signal's frequency once
    // every frequency the capability takes is held by a value its own words name. Else the question
    // could mean the clock by one of them, and it stays unread.
    std::erase_if(rows_left, [&](std::size_t r) {
        const ValuePosition &v = values[r];
        std::size_t after = v.token + 1 + v.span;
        auto word = [&](std::size_t i) {
            return i < tok_.size() && tok_[i].kind == TokenKind::Word ? tok_[i].lower : std::string();
        };
        if (!v.unit || v.unit->prefix_only || !v.unit->unit.ends_with("Hz") || !processor_word(word(after)) ||
            word(after + 1) != "clock")
            return false;
        return std::all_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
            if (!is_number_type(in.type) || !compatible(v, in))
                return true;
            auto at = placed_.find(in.symbol);
            if (at == placed_.end())
                return false;
            Json held = input_to_json(at->second);
            return std::any_of(values.begin(), values.end(), [&](const ValuePosition &w) {
                return w.token != v.token && w.unit && held.is_string() &&
                       held.as_string() == fmt::format("{} {}", w.text, w.unit->unit) &&
                       named_next_to(w, value_words(in));
            });
        });
    });
    std::erase_if(rows_left, [&](std::size_t r) { return role_of_another_thing(values[r]); });
    std::erase_if(rows_left, [&](std::size_t r) { return length_said_again(values[r]); });
    std::erase_if(rows_left, [&](std::size_t r) { return framing_of_the_frames(values[r]) || own_divisor_worked_out(values[r]) ||
                                                          assumed_value_said(values[r]); });
    // "kill the 50 Hz hum: notch f0 = 50 Hz": a value and its unit said again of an input that holds it
    // written just so, where no open input could take it.
    std::erase_if(rows_left, [&](std::size_t r) {
        const ValuePosition &v = values[r];
        if (!v.unit || v.unit->prefix_only || v.percent || v.decibels)
            return false;
        std::string said = fmt::format("{} {}", v.text, v.unit->unit);
        bool open_fits = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
            return !placed_.contains(in.symbol) && is_number_type(in.type) && compatible(v, in);
        });
        return !open_fits && std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                   auto at = placed_.find(in.symbol);
                   if (at == placed_.end())
                       return false;
                   Json held = input_to_json(at->second);
                   return held.is_string() && held.as_string() == said;
               });
    });
    // "(sold as 50 ohm) ... what Z0 does the geometry actually give?", "the requirement is 45 dB ... what
    // does it actually give?": a nominal figure of the result, of a kind no input takes, that the question
    // sets the actual one against.
    std::erase_if(rows_left, [&](std::size_t r) {
        const ValuePosition &v = values[r];
        if ((!v.unit && !v.decibels) || v.percent || (v.unit && v.unit->prefix_only) ||
            std::any_of(proc_.inputs.begin(), proc_.inputs.end(),
                        [&](const InputSpec &in) { return is_number_type(in.type) && compatible(v, in); }))
            return false;
        static constexpr std::string_view kNominal[] = {"sold", "rated", "nominal", "nominally", "spec", "specified",
                                                        "requirement", "required", "claimed", "advertised",
                                                        "marketed", "datasheet"};
        static constexpr std::string_view kActual[] = {"actually", "actual", "really"};
        bool nominal = false;
        for (std::size_t i = v.token, n = 0; i > 0 && n < 6 && !nominal; --i, ++n) {
            const QuestionToken &t = tok_[i - 1];
            if (t.kind == TokenKind::Symbol && t.text.size() == 1 && std::string_view(".;?!:(").find(t.text) != std::string_view::npos)
                break;
            nominal = t.kind == TokenKind::Word && one_of(kNominal, t.lower);
        }
        bool actual = false;
        for (std::size_t i = v.token + 1; i < tok_.size() && !actual; ++i)
            actual = tok_[i].kind == TokenKind::Word && one_of(kActual, tok_[i].lower);
        return nominal && actual;
    });
    frequencies_of_the_wave(values, rows_left);
    // "CNR is 18 dB" beside Eb/N0, "(at 12 dB SINAD)" beside a level, "SNR is 20 dB in 1 MHz": a value named
    // by the label of a measure this capability takes no value of, once every input it could fill holds
    // one and the asking sentence does not name the measure. The bandwidth it is said in goes with it.
    static constexpr std::string_view kMeasures[] = {
        "snr",  "cnr",  "sinad", "sinr", "sir", "cir", "enob", "sfdr", "signal-to-noise", "carrier-to-noise",
        "carrier-to-interference", "signal-to-interference"};
    auto lower_at = [&](std::size_t i) {
        return i < tok_.size() && tok_[i].kind == TokenKind::Word ? tok_[i].lower : std::string();
    };
    // the asking sentence: from the last mark that ends a sentence before the question's end
    std::size_t asking = tok_.size();
    while (asking > 0 && tok_[asking - 1].kind == TokenKind::Symbol)
        --asking;
    while (asking > 0 && !(tok_[asking - 1].kind == TokenKind::Symbol && tok_[asking - 1].text.size() == 1 &&
                           std::string_view(".;?!").find(tok_[asking - 1].text) != std::string_view::npos))
        --asking;
    auto measure_label = [&](const ValuePosition &v) -> std::string {
        std::size_t k = v.token;
        std::size_t after = k + v.span + 1 + (v.decibels ? 1 : 0);
        std::size_t j = k;
        if (j > 0 && (lower_at(j - 1) == "is" || lower_at(j - 1) == "of" || lower_at(j - 1) == "was" ||
                      text_is(j - 1, "=") || text_is(j - 1, ":")))
            --j;
        for (std::string w : {j > 0 ? lower_at(j - 1) : std::string(), lower_at(after)}) {
            if (!one_of(kMeasures, w))
                continue;
            std::string n = normalize_word(w);
            if (own_.contains(n) || own_.contains(w))
                continue;
            bool taken = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                return value_words(in).contains(n) || input_words(in).contains(n);
            });
            bool given = std::any_of(proc_.outputs.begin(), proc_.outputs.end(),
                                     [&](const OutputSpec &o) { return output_word_set(o).contains(n); });
            if (!taken && !given)
                return w;
        }
        return {};
    };
    auto inputs_held = [&](const ValuePosition &v) {
        return std::all_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
            return in.type == "choice" || placed_.contains(in.symbol) ||
                   !(in.required || (is_number_type(in.type) && compatible(v, in)));
        });
    };
    std::vector<std::size_t> measures;
    for (std::size_t r : rows_left) {
        const ValuePosition &v = values[r];
        if (v.percent || v.token >= asking)
            continue;
        std::string label = measure_label(v);
        if (label.empty() || !inputs_held(v))
            continue;
        bool asked = false;
        for (std::size_t i = asking; i < tok_.size(); ++i)
            asked = asked || lower_at(i) == label;
        if (asked)
            continue;
        measures.push_back(r);
        std::size_t after = v.token + v.span + 1 + (v.decibels ? 1 : 0);
        // the label is read with its value: it names no model the reading ignores
        for (std::size_t i = v.token >= 2 ? v.token - 2 : 0; i <= after && i < tok_.size(); ++i)
            if (lower_at(i) == label)
                out_.qualifiers_read.push_back(i);
        if (lower_at(after) == "in" || lower_at(after) == "over")
            for (std::size_t q : rows_left)
                if (values[q].token == after + 1 && values[q].unit && !values[q].unit->prefix_only &&
                    values[q].unit->unit.ends_with("Hz") && inputs_held(values[q]))
                    measures.push_back(q);
    }
    std::erase_if(rows_left, [&](std::size_t r) {
        return std::find(measures.begin(), measures.end(), r) != measures.end();
    });
    // "Receiver chain on the 1.5 GHz feed: LNA NF ... ", "Amp at 1 kHz into 8 ohm: fundamental 2.83 V, ...":
    // where the capability reads only lists, all written out, a value of a kind none of its inputs is, said
    // before the asking sentence, is the story of where the lists were taken; the question must ask for a
    // result of this capability by name.
    bool lists_only = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) { return is_list_type(in.type); }) &&
                      std::all_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                          return in.type == "choice" || (is_list_type(in.type) ? placed_.contains(in.symbol) : !in.required);
                      });
    if (lists_only) {
        NounPhrase head = asked_phrase(ask_tok_);
        bool asks_own = std::any_of(head.head.begin(), head.head.end(), [&](const std::string &h) {
            std::string w = normalize_word(h);
            return !is_generic_word(w) && (name_words_.contains(w) ||
                                           std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
                                               return output_word_set(o).contains(w);
                                           }));
        });
        std::size_t asking_from = last_sentence_start();
        std::erase_if(rows_left, [&](std::size_t r) {
            const ValuePosition &v = values[r];
            if (!asks_own || !v.unit || v.unit->prefix_only || v.percent || v.decibels || v.watts ||
                is_dimensionless(v.unit->parsed.dim) || v.token >= asking_from)
                return false;
            // the thing it is said of: a word of its clause before it ("Receiver chain at 2.4 GHz"), or the
            // noun right after it ("the 1.5 GHz feed"); "At 2.4 GHz: ..." alone names nothing
            bool thing = false;
            for (std::size_t i = v.token; i > 0 && !thing; --i) {
                const QuestionToken &t = tok_[i - 1];
                if (t.kind == TokenKind::List || t.text == ":" || t.text == "." || t.text == ";" || t.text == "?")
                    break;
                thing = t.kind == TokenKind::Word && !unit_token_[i - 1] && !is_stop_word(t.lower) &&
                        !is_stop_word(normalize_word(t.lower));
            }
            std::size_t after = v.token + 1 + v.span;
            while (after < tok_.size() && unit_token_[after])
                ++after;
            thing = thing || (after < tok_.size() && tok_[after].kind == TokenKind::Word && !is_stop_word(tok_[after].lower));
            if (!thing)
                return false;
            if (std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                    const QuantityKind *kind = kind_of(in);
                    return compatible(v, in) || (kind && same_dimension(kind->dim, v.unit->parsed.dim));
                }))
                return false;
            // "x = [...] sampled at 4 kHz. Where is the peak?": a result another capability gives from a value
            // of this kind may be what is asked.
            for (const Procedure &p : pack_.procedures) {
                if (p.key == proc_.key ||
                    std::none_of(p.inputs.begin(), p.inputs.end(), [&](const InputSpec &in) { return compatible(v, in); }))
                    continue;
                for (const OutputSpec &o : p.outputs)
                    for (const std::string &h : head.head)
                        if (!is_generic_word(normalize_word(h)) && output_word_set(o).contains(normalize_word(h)))
                            return false;
            }
            return true;
        });
    }
    // "On paper the modem needs 9.6 dB for a BER of 1e-5, but we measured 6.5 dB": a clause of what is
    // required, set by "but" against a measured value an input holds, says what the design was meant to
    // meet. Its values (the requirement and the result it was to give) are set aside, only where the
    // measured one is of the requirement's kind and the asking sentence speaks of no requirement.
    {
        static constexpr std::string_view kRequired[] = {"needs", "need", "requires", "required", "requirement",
                                                         "spec", "specification", "nominal", "nominally",
                                                         "datasheet", "paper", "target"};
        static constexpr std::string_view kMeasured[] = {"measured", "measure", "measures", "actual", "actually",
                                                         "get", "got", "see", "saw", "reads", "recorded"};
        std::size_t asking_at = last_sentence_start();
        std::size_t but = SIZE_MAX;
        for (std::size_t i = 0; i < asking_at && but == SIZE_MAX; ++i)
            if (tok_[i].lower == "but")
                but = i;
        std::size_t from = but;
        while (from != SIZE_MAX && from > 0 &&
               !(tok_[from - 1].kind == TokenKind::Symbol && tok_[from - 1].text.size() == 1 &&
                 std::string_view(".?!;:").find(tok_[from - 1].text) != std::string_view::npos))
            --from;
        std::size_t to = but;
        while (to != SIZE_MAX && to < asking_at &&
               !(tok_[to].kind == TokenKind::Symbol && tok_[to].text.size() == 1 &&
                 std::string_view(".?!;").find(tok_[to].text) != std::string_view::npos))
            ++to;
        auto says = [&](std::size_t a, std::size_t b, const auto &words) {
            for (std::size_t i = a; i < b; ++i)
                if (tok_[i].kind == TokenKind::Word && one_of(words, tok_[i].lower))
                    return true;
            return false;
        };
        bool asking_plain = !says(asking_at, tok_.size(), kRequired);
        std::vector<std::size_t> clause;
        for (std::size_t r : rows_left)
            if (but != SIZE_MAX && values[r].token >= from && values[r].token < but)
                clause.push_back(r);
        std::size_t outside = static_cast<std::size_t>(std::count_if(rows_left.begin(), rows_left.end(), [&](std::size_t r) {
            return but != SIZE_MAX && (values[r].token < from || values[r].token > but);
        }));
        if (but != SIZE_MAX && asking_plain && !clause.empty() && outside == 0 && says(from, but, kRequired) &&
            !says(from, but, kMeasured) && says(but, to, kMeasured)) {
            // the measured value: a number after "but" that an input of a clause value's kind holds
            bool measured = false;
            for (std::size_t m = but + 1; m < to && !measured; ++m) {
                if (tok_[m].kind != TokenKind::Number || unit_token_[m])
                    continue;
                for (std::size_t r : clause) {
                    const ValuePosition &v = values[r];
                    for (const InputSpec &in : proc_.inputs) {
                        auto at = placed_.find(in.symbol);
                        if (at == placed_.end() || !is_number_type(in.type) || !compatible(v, in))
                            continue;
                        Json held = input_to_json(at->second);
                        std::optional<UnitReading> mu = read_unit_after(tok_, m);
                        measured = measured ||
                                   (held.is_number() && !v.unit && (!mu || mu->parsed.scale == 1.0) && *held.as_double() == tok_[m].value) ||
                                   (held.is_string() && mu && v.unit && !mu->prefix_only &&
                                    held.as_string() == fmt::format("{} {}", tok_[m].text, mu->unit));
                    }
                }
            }
            if (measured)
                std::erase_if(rows_left, [&](std::size_t r) { return std::find(clause.begin(), clause.end(), r) != clause.end(); });
        }
    }
    // "peaks at 2 V, sometimes 2.5 V", "9 dB or 6 dB": another reading of the same thing, no other thing
    auto another_reading = [&](const ValuePosition &v) {
        static constexpr std::string_view kWords[] = {"sometimes", "occasionally", "otherwise", "or", "alternatively"};
        for (std::size_t i = v.token, n = 0; i > 0 && n < 2 && tok_[i - 1].kind == TokenKind::Word; --i, ++n)
            if (one_of(kWords, tok_[i - 1].lower))
                return true;
        return false;
    };
    std::vector<std::size_t> aside;
    for (std::size_t r : rows_left)
        if (!another_reading(values[r]) && (describes_something_else(values[r]) || value_of_the_story(values[r])))
            aside.push_back(r);
    std::size_t with_unit = 0;
    for (std::size_t r : rows_left)
        with_unit += values[r].unit || values[r].decibels || volts_read_as_number(values[r].token);
    if (aside.size() == 1 && with_unit == 1)
        std::erase(rows_left, aside.front());
}

// A capability of a wave's peak amplitude that takes no frequency, in a question with no word of sampling
// or filtering that could make the wave's frequency matter.
bool Reader::frequency_not_needed() const {
    static constexpr std::string_view kMatters[] = {
        "alias",   "aliases",   "aliasing", "nyquist",  "adc",      "dac",     "converter", "filter",
        "filtered", "cutoff",   "bandwidth", "rate",    "fs",       "clocked", "spectrum",  "slew",
        "low-pass", "lowpass",  "high-pass", "highpass", "band-pass", "bandpass"};
    bool wave = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
        return unicode::lower(in.meaning).starts_with("peak amplitude of the");
    });
    if (!wave || std::any_of(proc_.inputs.begin(), proc_.inputs.end(),
                             [](const InputSpec &in) { return in.kind == "frequency" || in.kind == "time"; }))
        return false;
    return std::none_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
        std::string w = normalize_word(t.lower);
        return t.kind == TokenKind::Word && (w.starts_with("sampl") || one_of(kMatters, w));
    });
}

// "a 1 kHz sawtooth swings +/-2 V", "the 5th harmonic, the one at 5 kHz": a capability of a wave's peak
// amplitude that takes no frequency gives the same answer at any frequency, so the wave's own frequency
// and its harmonics' are read and set aside. Only where the clause says them of the wave, no word of
// sampling or filtering could make the frequency matter, and every frequency is the fundamental or the
// harmonic asked about.
void Reader::frequencies_of_the_wave(const std::vector<ValuePosition> &values,
                                     std::vector<std::size_t> &rows_left) const {
    static constexpr std::string_view kWave[] = {"wave",  "waveform", "sine",    "sinusoid", "sinewave", "square",
                                                 "triangle", "sawtooth", "clock", "harmonic", "fundamental", "tone"};
    if (!frequency_not_needed())
        return;
    // "a period of 1 ms": the wave's period says its frequency
    static const std::optional<Dimension> seconds = [] {
        auto u = parse_unit("s");
        return u ? std::optional<Dimension>(u->dim) : std::nullopt;
    }();
    auto period = [&](const ValuePosition &v) {
        bool said = false;
        for (std::size_t i = v.token, n = 0; i > 0 && n < 3; --i, ++n)
            said = said || normalize_word(tok_[i - 1].lower) == "period";
        return said && seconds && same_dimension(v.unit->parsed.dim, *seconds);
    };
    auto is_frequency = [&](const ValuePosition &v) {
        return v.unit && !v.unit->prefix_only && (v.unit->unit.ends_with("Hz") || period(v)) &&
               std::none_of(proc_.inputs.begin(), proc_.inputs.end(),
                            [&](const InputSpec &in) { return is_number_type(in.type) && compatible(v, in); });
    };
    auto said_of_wave = [&](std::size_t k) {
        auto stop = [&](const QuestionToken &t) {
            return t.kind == TokenKind::Symbol && t.text.size() == 1 && std::string_view(".?!;").find(t.text) != std::string_view::npos;
        };
        std::size_t start = k, end = k;
        while (start > 0 && !stop(tok_[start - 1]))
            --start;
        while (end < tok_.size() && !stop(tok_[end]))
            ++end;
        for (std::size_t i = start; i < end; ++i)
            if (tok_[i].kind == TokenKind::Word && one_of(kWave, normalize_word(tok_[i].lower)))
                return true;
        return false;
    };
    std::vector<std::size_t> rows;
    for (std::size_t r : rows_left)
        if (is_frequency(values[r]))
            rows.push_back(r);
    if (rows.empty() || rows.size() > 2)
        return;
    std::vector<double> hz;
    for (std::size_t r : rows) {
        if (!said_of_wave(values[r].token))
            return;
        double x = values[r].value * values[r].unit->parsed.scale;
        if (period(values[r]))
            x = x > 0.0 ? 1.0 / x : 0.0;
        hz.push_back(x);
    }
    // a second frequency is the harmonic asked about: the fundamental times its number
    if (hz.size() == 2) {
        std::optional<double> n;
        for (const InputSpec &in : proc_.inputs)
            if (in.type == "integer" && unicode::lower(in.meaning).find("harmonic") != std::string::npos)
                if (auto at = placed_.find(in.symbol); at != placed_.end()) {
                    Json held = input_to_json(at->second);
                    if (held.is_number())
                        n = *held.as_double();
                }
        double low = std::min(hz[0], hz[1]), high = std::max(hz[0], hz[1]);
        if (!n || low <= 0.0 || std::fabs(high - *n * low) > 1e-9 * high)
            return;
    }
    std::erase_if(rows_left, [&](std::size_t r) { return std::find(rows.begin(), rows.end(), r) != rows.end(); });
}

// "Eb/N0 was 12 dB ... has degraded to 8 dB. BER now?", "nominally 100 ohm but measures 92 ohm", "in its
// 12-bit fast mode ... then?": of two values written for one input (tokens a before b), the one the
// question's words pick, or none. Never by order alone: each rule needs words on both sides, and the asking
// sentence must not ask about the change or about the other value.
std::optional<std::size_t> Reader::picked_of_two(std::size_t a, std::size_t b, bool one_input, bool *weak) const {
    if (weak)
        *weak = false;
    auto word = [&](std::size_t i) {
        return i < tok_.size() && tok_[i].kind == TokenKind::Word ? normalize_word(without_apostrophes(tok_[i].lower))
                                                                  : std::string();
    };
    auto breaks = [&](std::size_t i) {
        const QuestionToken &t = tok_[i];
        if (t.kind == TokenKind::Symbol)
            return !t.text.empty() && std::string_view(".?!;,:()").find(t.text) != std::string_view::npos;
        // "the 5th-order Butterworth", "a 16-bit ADC": a number glued to its word modifies a noun of the clause
        if (t.kind == TokenKind::Number || t.kind == TokenKind::List)
            return !used_[i] && !(i + 1 < tok_.size() && tok_[i + 1].kind == TokenKind::Word && !tok_[i + 1].spaced);
        return clause_word_break(t.lower);
    };
    // the asking sentence: the last one; both values stand before it
    std::size_t start = last_sentence_start();
    if (start == 0 || b >= start || a >= b)
        return std::nullopt;
    std::vector<std::string> asking;
    for (std::size_t i = start; i < tok_.size(); ++i)
        if (std::string w = word(i); !w.empty())
            asking.push_back(std::move(w));
    auto asks = [&](auto pred) { return std::any_of(asking.begin(), asking.end(), pred); };
    if (asks([](const std::string &w) { return comparison_word(w); }))
        return std::nullopt;
    bool looks_back = asks([](const std::string &w) { return past_cue(w); });
    // "now", "then", "in that mode": the asking sentence speaks of the state last described
    bool later = asks([](const std::string &w) {
        return w == "now" || w == "then" || w == "currently" || w == "new" || w == "after";
    });
    for (std::size_t i = start; i + 1 < tok_.size() && !later; ++i)
        later = (word(i) == "that" || word(i) == "this") &&
                (word(i + 1) == "mode" || word(i + 1) == "setting" || word(i + 1) == "configuration");
    unsigned asked_states = 0;
    for (std::size_t i = 0; i < asking.size(); ++i) {
        // "what SNR does the current rate need?": a need after "does" is the question's verb, no state
        bool verb = (asking[i] == "need" || asking[i] == "require") &&
                    std::any_of(asking.begin(), asking.begin() + static_cast<std::ptrdiff_t>(i),
                                [](const std::string &w) { return w == "does" || w == "doe" || w == "do" || w == "would" || w == "will"; });
        if (!verb)
            asked_states |= state_of(asking[i]);
        // "for the target rate": a target said of a value, not a radar's target
        static constexpr std::string_view kValueNouns[] = {"rate", "value", "level", "figure", "throughput"};
        if (asking[i] == "target" && i + 1 < asking.size() && one_of(kValueNouns, asking[i + 1]))
            asked_states |= kRequired;
    }
    // "- use the max;", "Use the worst case.": a choice said in a sentence of its own before the asking one
    for (std::size_t i = 0; i + 1 < start; ++i) {
        std::string w = word(i);
        if (w != "use" && w != "using" && w != "take" && w != "assume")
            continue;
        for (std::size_t j = i + 1, n = 0; j < start && n < 3 && !breaks(j); ++j, ++n)
            if (std::string x = word(j); !x.empty() && x != "the" && x != "a")
                asked_states |= state_of(x) & ~(kPast | kPresent);
    }

    // A value's clause: its own words back and forth to a mark, a joining word or another value.
    struct Clause {
        std::vector<std::string> words;
        std::vector<std::string> before;
        unsigned states = 0;
    };
    auto clause = [&](std::size_t k) {
        Clause c;
        for (std::size_t i = k; i > 0 && !breaks(i - 1); --i)
            if (std::string w = word(i - 1); !w.empty()) {
                c.before.push_back(w);
                c.words.push_back(w);
            }
        // "3 dB below the requirement": the words after a bound are the other level's; so are the words
        // before the next value with nothing between ("a nominal 50 ohm antenna actually measures 62 ohm")
        std::size_t i = k + 1, said = c.words.size();
        for (; i < tok_.size() && !breaks(i) && !bound_word(word(i)) && word(i) != "than"; ++i)
            if (std::string w = word(i); !w.empty())
                c.words.push_back(w);
        if (i < tok_.size() && (tok_[i].kind == TokenKind::Number || tok_[i].kind == TokenKind::List) && !used_[i])
            c.words.resize(said);
        // "was upgraded to", "had been raised": the change, not the state before it. The words before the
        // value stand in reverse; the one after a word there is the one before it in the list.
        std::size_t back = c.before.size();
        for (std::size_t i = 0; i < c.words.size(); ++i) {
            unsigned st = state_of(c.words[i]);
            const std::string &w = c.words[i];
            if ((st & kPast) && (w == "was" || w == "were" || w == "had")) {
                std::string next = i < back ? (i > 0 ? c.words[i - 1] : std::string())
                                            : (i + 1 < c.words.size() ? c.words[i + 1] : std::string());
                if (change_verb(next) || next == "been")
                    st &= ~kPast;
            }
            c.states |= st;
        }
        return c;
    };
    Clause ca = clause(a), cb = clause(b);
    auto has = [](const Clause &c, auto pred) { return std::any_of(c.words.begin(), c.words.end(), pred); };

    // "pulling away from us at 5 m/s relative": where an input is a velocity relative to the observer, the
    // relative speed is it; the others are speeds over the ground.
    bool radial = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
        std::string m = unicode::lower(in.meaning);
        return m.find("radial") != std::string::npos || m.find("relative") != std::string::npos;
    });
    auto relative = [&](const Clause &c) { return has(c, [](const std::string &w) { return w == "relative"; }); };
    if (bool ra = relative(ca), rb = relative(cb); radial && ra != rb)
        return ra ? a : b;

    // 1. The asking sentence names the state of one of them: "using the measured value", "convert the
    // typical figure", "at the decimated rate", "for its nominal resolution" (the one not measured).
    // "12 bits are real (bottom 4 are zero-padded)": a word after the first value is not said of a second
    // set against it in the same sentence; after "and" or in another sentence it may be
    bool coordinated = true, one_sentence = true;
    for (std::size_t i = a + 1; i < b; ++i) {
        const QuestionToken &t = tok_[i];
        bool mark = t.kind == TokenKind::Symbol && t.text.size() == 1;
        one_sentence = one_sentence && !(mark && std::string_view(".;:?!").find(t.text) != std::string_view::npos);
        coordinated = coordinated && !(mark && t.text == "(") && t.lower != "but" && t.lower != "whereas";
    }
    coordinated = coordinated || !one_sentence;
    std::optional<std::size_t> voted;
    bool conflict = false;
    auto vote = [&](std::size_t k) {
        conflict = conflict || (voted && *voted != k);
        voted = k;
    };
    for (unsigned f = 1; f <= kRequired; f <<= 1) {
        if (!(asked_states & f))
            continue;
        bool in_a = ca.states & f, in_b = cb.states & f;
        // "measured 8 dB on Monday and 5 dB on Tuesday": a word before the first may be said of both,
        // unless the second has a state of its own
        if (in_a != in_b && (in_b || (cb.states & ~f) || !coordinated))
            vote(in_a ? a : b);
    }
    constexpr unsigned kStated = kNominal | kTypical | kMax | kMin; // a requirement is no value of the same thing
    if ((asked_states & kNominal) && !((ca.states | cb.states) & kNominal) &&
        bool(ca.states & kMeasured) != bool(cb.states & kMeasured))
        vote(ca.states & kMeasured ? b : a);
    if ((asked_states & kMeasured) && !((ca.states | cb.states) & kMeasured) &&
        bool(ca.states & kStated) != bool(cb.states & kStated))
        vote(ca.states & kStated ? b : a);
    if (conflict)
        return std::nullopt;
    // "our 50 ohm line ... nominally 100 ohm but measures 92 ohm": a state said of one value only may set
    // it against another thing of its kind
    if (voted && weak)
        *weak = !ca.states || !cb.states;
    if (voted)
        return voted;
    if (looks_back)
        return std::nullopt;

    // 2. "has degraded to 8 dB", "drops to 16-QAM", "switched from 16-QAM to 64-QAM ... now": the state
    // changed to. A range ("swings from 2 V to 8 V") has no such verb.
    auto changed_to = [&](std::size_t k) {
        std::size_t i = k;
        while (i > 0 && (word(i - 1) == "a" || word(i - 1) == "an" || word(i - 1) == "the" || word(i - 1) == "up" ||
                         word(i - 1) == "down" || word(i - 1) == "back"))
            --i;
        if (i == 0 || word(i - 1) != "to")
            return false;
        for (std::size_t j = i - 1, n = 0; j > 0 && n < 8; --j, ++n) {
            const QuestionToken &t = tok_[j - 1];
            if (t.kind == TokenKind::Symbol && !t.text.empty() &&
                std::string_view(".?!;,:").find(t.text) != std::string_view::npos)
                break;
            if (change_verb(word(j - 1)))
                return true;
        }
        return false;
    };
    auto from = [&](std::size_t k) {
        std::size_t i = k;
        while (i > 0 && (word(i - 1) == "a" || word(i - 1) == "an" || word(i - 1) == "the"))
            --i;
        return i > 0 && word(i - 1) == "from";
    };
    // Where the two could be of two inputs, the other must be said as the state left: "from 44.1 kHz",
    // "was 12 dB", not "a 30 kHz tone".
    if (bool ta = changed_to(a), tb = changed_to(b); ta != tb) {
        std::size_t now = ta ? a : b, then = ta ? b : a;
        const Clause &left = ta ? cb : ca;
        if (!one_input && !from(then) && !(left.states & kPast))
            return std::nullopt;
        if ((!from(then) || later) && !((now == a ? ca : cb).states & kPast))
            return now;
        return std::nullopt;
    }
    // "in its 12-bit fast mode ... What SQNR does it reach then?"
    auto in_mode = [&](const Clause &c) {
        return std::find(c.words.begin(), c.words.end(), "mode") != c.words.end() &&
               std::find(c.before.begin(), c.before.end(), "in") != c.before.end();
    };
    if (later && in_mode(ca) != in_mode(cb))
        return in_mode(ca) ? a : b;

    // "We need 100 Mbit/s; the link delivers 60 Mbit/s. What does the current (measured) rate need?": what is
    // needed is not what is had; the other value, said with no state of its own, is.
    if ((asked_states & (kPresent | kMeasured)) && !(asked_states & (kRequired | kPast | kNominal))) {
        if (ca.states == kRequired && cb.states == 0)
            return b;
        if (cb.states == kRequired && ca.states == 0)
            return a;
    }
    // 3. "The old system did 20 Mbit/s; we now need 30 Mbit/s": then against now.
    bool pa = ca.states & kPast, pb = cb.states & kPast, na = ca.states & kPresent, nb = cb.states & kPresent;
    if (pa && !na && nb && !pb)
        return b;
    if (pb && !nb && na && !pa)
        return a;

    // 4. "nominally 100 ohm but measures 92 ohm": the measured value, unless the asking sentence names
    // the nominal one.
    bool sa = ca.states & kStated, sb = cb.states & kStated, ma = ca.states & kMeasured, mb = cb.states & kMeasured;
    if (!(asked_states & kStated)) {
        if (sa && !ma && mb && !sb)
            return b;
        if (sb && !mb && ma && !sa)
            return a;
    }

    // 5. "the demodulator loses lock below 12 dB", "folds back above a VSWR of 3": a bound beside the value
    // it runs at, when the asking sentence says nothing of the bound's words.
    // Not "stopband below 0.2 Hz": a bound said of an input's own thing is that input's edge.
    auto bounded = [&](const Clause &c) {
        // "below 12 dB", "above a VSWR of 3", "below an Eb/N0 of 6 dB": a few words between, articles aside
        for (std::size_t i = 0, said = 0; i < c.before.size() && said < 3; said += !is_stop_word(c.before[i]), ++i) {
            if (!bound_word(c.before[i]))
                continue;
            return std::none_of(c.before.begin() + static_cast<std::ptrdiff_t>(i) + 1, c.before.end(),
                                [&](const std::string &w) {
                                    // ("the transmitter folds back above": an article names nothing)
                                    return !is_stop_word(w) &&
                                           (own_.contains(w) ||
                                            std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                                                return value_words(in).contains(w) || input_words(in).contains(w);
                                            }));
                                });
        }
        return false;
    };
    bool ba = bounded(ca), bb = bounded(cb);
    if (ba != bb) {
        const Clause &bound = ba ? ca : cb;
        bool named = asks([&](const std::string &w) {
            return w == "threshold" || w == "limit" || w == "boundary" || w == "onset" ||
                   (!is_stop_word(w) && !is_generic_word(w) &&
                    std::find(bound.words.begin(), bound.words.end(), w) != bound.words.end());
        });
        return named ? std::nullopt : std::optional<std::size_t>(ba ? b : a);
    }

    // 6. "the voice band ends at 3.4 kHz but I want the cutoff at 3 kHz": the wanted value against another
    // said with "but", or said as nominal or past.
    bool da = has(ca, [](const std::string &w) { return desire_word(w); }),
         db = has(cb, [](const std::string &w) { return desire_word(w); });
    if (da != db) {
        const Clause &other = da ? cb : ca;
        // "ends at 3.4 kHz but I want the cutoff at 3 kHz": the two clauses meet at the "but"
        std::size_t i = a + 1;
        while (i < b && !breaks(i))
            ++i;
        while (i < b && tok_[i].text == ",")
            ++i;
        bool but = i < b && tok_[i].lower == "but";
        std::size_t j = b;
        while (j > a + 1 && !breaks(j - 1))
            --j;
        but = but && j == i + 1;
        if (but || (other.states & (kStated | kPast)))
            return da ? a : b;
    }
    return std::nullopt;
}

// "Eb/N0 is 12 dB for 16-QAM but 6.5 dB for QPSK. At 6.5 dB, what is the BER?": where the asking sentence
// restates one of the values said before it, of a kind only one input takes, the question is about that
// one; the others of the kind are context. One written once more and no other is said again, not picked.
void Reader::values_the_asking_sentence_restates(const std::vector<ValuePosition> &values,
                                                 const std::vector<const InputSpec *> &open,
                                                 std::vector<std::uint8_t> &aside) const {
    std::size_t start = last_sentence_start();
    if (start == 0 || values.size() < 3)
        return;
    for (std::size_t i = start; i < tok_.size(); ++i)
        if (tok_[i].kind == TokenKind::Word && comparison_word(normalize_word(tok_[i].lower)))
            return;
    auto fits = [&](const ValuePosition &v) { return fitting_inputs(v, open); };
    auto si = [](const ValuePosition &v) {
        return v.unit && !v.unit->prefix_only ? v.value * v.unit->parsed.scale : v.value;
    };
    auto word = [&](std::size_t i) { return i < tok_.size() && tok_[i].kind == TokenKind::Word ? tok_[i].lower : std::string(); };
    for (std::size_t q = 0; q < values.size(); ++q) {
        const ValuePosition &v = values[q];
        if (aside[q] || v.token < start || (!v.unit && !v.decibels) || v.percent || (v.unit && v.unit->prefix_only))
            continue;
        std::vector<std::size_t> kind = fits(v);
        if (kind.size() != 1)
            continue;
        // brought as the point the question is asked at, not as an offset from it ("3 dB lower")
        std::size_t k = v.token;
        std::string before = k > 0 ? word(k - 1) : std::string();
        if (before != "at" && before != "with" && before != "for" && before != "use" && before != "using" && before != "of")
            continue;
        std::string after = word(k + 1 + v.span + (v.decibels ? 1 : 0));
        if (bound_word(after) || after == "more" || after == "less" || after == "lower" || after == "higher" ||
            after == "margin" || after == "extra")
            continue;
        std::vector<std::size_t> same, other;
        bool again_here = false;
        for (std::size_t r = 0; r < values.size(); ++r) {
            if (r == q || aside[r] || fits(values[r]) != kind || values[r].decibels != v.decibels)
                continue;
            if (values[r].token >= start)
                again_here = true;
            else if (si(values[r]) == si(v))
                same.push_back(r);
            else
                other.push_back(r);
        }
        if (again_here || same.size() != 1 || other.empty())
            continue;
        for (std::size_t r : same)
            aside[r] = 1;
        for (std::size_t r : other)
            aside[r] = 1;
        return;
    }
}

// "Channel A peaks at 2 V and channel B at 1.5 V", "one sine peaks at 5 V, the other at 3 V": two values
// for one input, each named by a label of its own. The asking sentence naming one label picks that one;
// naming none, nothing ties either value to the input.
void Reader::labelled_values(const std::vector<ValuePosition> &values, const std::vector<std::vector<std::size_t>> &fits,
                             std::vector<std::uint8_t> &aside) {
    std::size_t start = last_sentence_start();
    if (start == 0 || values.size() < 2)
        return;
    auto article = [](const std::string &w) { return w == "a" || w == "an" || w == "the"; };
    // a value's label: a capital letter after a noun ("channel B"), "first"/"second"/"one"/"other" or
    // "left"/"right" before a noun, in its clause back to a mark or a joining word
    struct Label {
        std::string noun, name;
    };
    auto label_of = [&](std::size_t k) -> std::optional<Label> {
        for (std::size_t i = k, n = 0; i > 0 && n < 6; --i, ++n) {
            const QuestionToken &t = tok_[i - 1];
            if ((t.kind == TokenKind::Symbol && !t.text.empty() && std::string_view(".?!;,:()").find(t.text) != std::string_view::npos) ||
                t.lower == "and" || t.lower == "but" || t.lower == "while" || t.lower == "whereas" ||
                t.kind == TokenKind::Number || t.kind == TokenKind::List)
                break;
            if (t.kind != TokenKind::Word)
                continue;
            if (t.text.size() == 1 && t.text[0] >= 'A' && t.text[0] <= 'H' && i >= 2 && tok_[i - 2].kind == TokenKind::Word &&
                !article(tok_[i - 2].lower) && tok_[i - 2].text.size() > 1)
                return Label{normalize_word(tok_[i - 2].lower), t.text};
            if (t.lower == "first" || t.lower == "one")
                return Label{"order", "first"};
            if (t.lower == "second" || t.lower == "other" || t.lower == "another")
                return Label{"order", "second"};
            // "left channel ... right channel"
            if ((t.lower == "left" || t.lower == "right") && i < k && tok_[i].kind == TokenKind::Word)
                return Label{"side", t.lower};
        }
        return std::nullopt;
    };
    // the labels the asking sentence names
    auto names = [&](const Label &l) {
        for (std::size_t i = start; i < tok_.size(); ++i) {
            const QuestionToken &t = tok_[i];
            if (t.kind != TokenKind::Word)
                continue;
            if (l.noun == "order" || l.noun == "side") {
                if (t.lower == l.name || (l.name == "second" && t.lower == "other"))
                    return true;
                continue;
            }
            if (t.text != l.name)
                continue;
            bool after_noun = i > 0 && tok_[i - 1].kind == TokenKind::Word && normalize_word(tok_[i - 1].lower) == l.noun;
            if (after_noun || (l.name != "A" && i > start))
                return true;
        }
        return false;
    };
    for (std::size_t r = 0; r < values.size(); ++r) {
        if (aside[r] || fits[r].size() != 1 || values[r].token >= start)
            continue;
        for (std::size_t o = r + 1; o < values.size(); ++o) {
            if (aside[o] || fits[o] != fits[r] || values[o].token >= start)
                continue;
            std::size_t alike = 0;
            for (std::size_t q = 0; q < values.size(); ++q)
                alike += !aside[q] && fits[q] == fits[r];
            if (alike != 2)
                continue;
            std::optional<Label> lr = label_of(values[r].token), lo = label_of(values[o].token);
            if (!lr || !lo || lr->name == lo->name || lr->noun != lo->noun)
                continue;
            bool nr = names(*lr), no = names(*lo);
            if (nr != no)
                aside[nr ? o : r] = 1;
            else if (!nr)
                doubt(fmt::format("{} and {} could each be the value asked about, and the words do not say which",
                                  values[r].text, values[o].text));
        }
    }
}

// Of several values that only one input takes, those another one's words pick over: set aside before the
// values are placed, so that the picked one is placed and the other neither placed nor counted unread.
void Reader::superseded_values(std::vector<ValuePosition> &values, const std::vector<const InputSpec *> &open,
                               std::vector<std::uint8_t> &aside) {
    if (values.size() < 2)
        return;
    // the open inputs each value fits
    std::vector<std::vector<std::size_t>> fits(values.size());
    for (std::size_t r = 0; r < values.size(); ++r)
        if (!aside[r])
            fits[r] = fitting_inputs(values[r], open);
    // "after setting aside our 3 dB fade margin, the Eb/N0 left is 10 dB": a margin is an offset from a
    // level, never the level, where another value of its kind is said and the asking sentence does not ask
    // about the margin.
    auto margin = [&](const ValuePosition &v) {
        auto is_margin = [&](std::size_t i) {
            return i < tok_.size() && (tok_[i].lower == "margin" || tok_[i].lower == "headroom");
        };
        std::size_t i = v.token + v.span + 1 + (v.decibels ? 1 : 0);
        for (std::size_t n = 0; n < 3 && i < tok_.size() && tok_[i].kind == TokenKind::Word; ++i, ++n)
            if (is_margin(i))
                return true;
        return v.token >= 2 && tok_[v.token - 1].lower == "of" && is_margin(v.token - 2);
    };
    // "a new LNA improves it by 3 dB", "a 2 dB step up": a change of a level, no level
    auto step = [&](const ValuePosition &v) {
        std::size_t i = v.token + v.span + 1 + (v.decibels ? 1 : 0);
        for (std::size_t n = 0; n < 2 && i < tok_.size() && tok_[i].kind == TokenKind::Word; ++i, ++n)
            if (tok_[i].lower == "step" || tok_[i].lower == "steps")
                return true;
        if (v.token < 2 || tok_[v.token - 1].lower != "by")
            return false;
        // by a verb of change before it ("improves it by"), not an agent ("terminated by 200 ohm")
        static constexpr std::string_view kMore[] = {"improves", "boost",  "boosts", "cut",   "cuts",  "lifts",
                                                     "raises",   "lowers", "drops",  "falls", "rises", "grows",
                                                     "shrinks",  "increases", "decreases", "reduces", "degrades",
                                                     "up",       "down"};
        for (std::size_t i = v.token - 1, n = 0; i > 0 && n < 3 && tok_[i - 1].kind == TokenKind::Word; --i, ++n)
            if (change_verb(tok_[i - 1].lower) || one_of(kMore, tok_[i - 1].lower))
                return true;
        return false;
    };
    bool asks_margin = false;
    if (std::size_t start = last_sentence_start(); start > 0)
        for (std::size_t i = start; i < tok_.size(); ++i)
            asks_margin = asks_margin || tok_[i].lower == "margin" || tok_[i].lower == "headroom" || tok_[i].lower == "fade";
    // "coding gain adds 5 dB ... with coding?", "the spread between links is 3 dB ... the weaker link?": a
    // difference of levels, whose own words the asking sentence speaks of, asks for a level worked out from
    // the other; neither value is it.
    auto clause_words = [&](const ValuePosition &v) {
        auto ends = [&](std::size_t i) {
            const QuestionToken &t = tok_[i];
            return (t.kind == TokenKind::Symbol && !t.text.empty() && std::string_view(".?!;,:()").find(t.text) != std::string_view::npos) ||
                   t.lower == "and" || t.lower == "but" || t.kind == TokenKind::Number || t.kind == TokenKind::List;
        };
        std::vector<std::string> out;
        for (std::size_t i = v.token; i > 0 && !ends(i - 1); --i)
            if (tok_[i - 1].kind == TokenKind::Word)
                out.push_back(normalize_word(tok_[i - 1].lower));
        for (std::size_t i = v.token + v.span + 1; i < tok_.size() && !ends(i); ++i)
            if (tok_[i].kind == TokenKind::Word)
                out.push_back(normalize_word(tok_[i].lower));
        return out;
    };
    auto difference = [](const std::vector<std::string> &words) {
        static constexpr std::string_view kWords[] = {"spread", "difference", "gap", "delta", "add", "adds", "added", "plus"};
        return std::any_of(words.begin(), words.end(), [](const std::string &w) { return one_of(kWords, w); });
    };
    if (std::size_t start = last_sentence_start(); start > 0) {
        std::vector<std::string> asked;
        for (std::size_t i = start; i < tok_.size(); ++i)
            if (tok_[i].kind == TokenKind::Word)
                if (std::string w = normalize_word(tok_[i].lower); !is_stop_word(w) && !is_generic_word(w))
                    asked.push_back(std::move(w));
        for (std::size_t r = 0; r < values.size(); ++r) {
            if (fits[r].size() != 1 || aside[r] || values[r].token >= start)
                continue;
            std::vector<std::string> own = clause_words(values[r]);
            if (!difference(own))
                continue;
            for (std::size_t o = 0; o < values.size(); ++o) {
                if (o == r || aside[o] || fits[o] != fits[r] || values[o].token >= start)
                    continue;
                std::vector<std::string> theirs = clause_words(values[o]);
                if (difference(theirs))
                    continue;
                const InputSpec &in = *open[fits[r].front()];
                bool spoken = std::any_of(asked.begin(), asked.end(), [&](const std::string &w) {
                    return std::find(own.begin(), own.end(), w) != own.end() &&
                           std::find(theirs.begin(), theirs.end(), w) == theirs.end() && !value_words(in).contains(w) &&
                           !input_words(in).contains(w);
                });
                if (spoken) {
                    doubt(fmt::format("{} is a difference from {}, and the level the question asks about is not "
                                      "worked out",
                                      values[r].text, values[o].text));
                    break;
                }
            }
        }
    }
    for (std::size_t r = 0; r < values.size(); ++r) {
        if (fits[r].empty() || margin(values[r]) || !step(values[r]))
            continue;
        for (std::size_t o = 0; o < values.size(); ++o)
            if (o != r && fitting_inputs(values[o], open) == fits[r] && !step(values[o]) && !margin(values[o])) {
                doubt(fmt::format("{} is a change of {}, not a level, and the level it leads to is not worked out",
                                  values[r].text, values[o].text));
                break;
            }
    }
    for (std::size_t r = 0; r < values.size(); ++r) {
        if (fits[r].empty() || !margin(values[r]))
            continue;
        if (!asks_margin) {
            for (std::size_t o = 0; o < values.size(); ++o)
                if (o != r && !aside[o] && fits[o] == fits[r] && !margin(values[o])) {
                    aside[r] = 1;
                    break;
                }
            continue;
        }
        // "13 dB with a 4 dB fade margin. BER once the margin is used up?": the level asked is the other less
        // the margin, which is not worked out here; neither value is it, whichever the asking words pick.
        bool margin_input = std::any_of(fits[r].begin(), fits[r].end(), [&](std::size_t c) {
            std::string m = unicode::lower(open[c]->meaning);
            return m.find("margin") != std::string::npos || m.find("headroom") != std::string::npos ||
                   m.find("fade") != std::string::npos;
        });
        for (std::size_t o = 0; o < values.size() && !margin_input; ++o)
            if (o != r && fitting_inputs(values[o], open) == fits[r] && !margin(values[o])) {
                doubt(fmt::format("the question asks about what is left of {} once the margin {} is used, which this "
                                  "reading does not work out",
                                  values[o].text, values[r].text));
                break;
            }
    }
    labelled_values(values, fits, aside);
    for (std::size_t r = 0; r < values.size(); ++r)
        if (aside[r])
            fits[r].clear();
    std::vector<std::uint8_t> won(values.size(), 0), lost(values.size(), 0);
    struct Beaten {
        std::size_t winner, loser;
        bool weak;
    };
    std::vector<Beaten> beaten;
    for (std::size_t r = 0; r < values.size(); ++r) {
        if (fits[r].empty())
            continue;
        std::size_t required = 0, alike = 0;
        for (std::size_t c : fits[r])
            required += open[c]->required;
        for (std::size_t o = 0; o < values.size(); ++o)
            alike += fits[o] == fits[r];
        if (alike <= required)
            continue;
        // Two values of one quantity on two occasions are of a size: not 0.05 and "a batch of 40".
        auto si = [&](const ValuePosition &v) {
            return v.unit && !v.unit->prefix_only ? v.value * v.unit->parsed.scale : v.value;
        };
        for (std::size_t o = r + 1; o < values.size(); ++o) {
            if (fits[o] != fits[r])
                continue;
            double x = si(values[r]), y = si(values[o]);
            if (x > 0.0 && y > 0.0 && std::max(x, y) > 30.0 * std::min(x, y))
                continue;
            bool weak = false;
            std::optional<std::size_t> picked =
                picked_of_two(values[r].token, values[o].token, fits[r].size() == 1, &weak);
            if (!picked)
                continue;
            // "set to 3 V nominal but the scope measures 2.8 V peak": the other value says which amplitude
            // it is, the picked one does not
            auto reference = [&](const ValuePosition &v) {
                std::size_t i = v.token + v.span + 1;
                std::string w = i < tok_.size() ? tok_[i].lower : std::string();
                return w == "peak" || w == "pk" || w == "rms" || w == "peak-to-peak" || w == "pp" || w == "p-p" ||
                       w == "pk-pk" || w == "average" || w == "avg";
            };
            const ValuePosition &winner = *picked == values[r].token ? values[r] : values[o];
            const ValuePosition &loser = *picked == values[r].token ? values[o] : values[r];
            if (reference(loser) && !reference(winner))
                continue;
            bool first = *picked == values[r].token;
            beaten.push_back({first ? r : o, first ? o : r, weak});
        }
    }
    // Every loss, or where that leaves an input without a value, the ones set against a value with a
    // state of its own.
    auto settle = [&](bool strong_only) {
        std::fill(won.begin(), won.end(), 0);
        std::fill(lost.begin(), lost.end(), 0);
        for (const Beaten &x : beaten)
            if (!strong_only || !x.weak) {
                won[x.winner] = 1;
                lost[x.loser] = 1;
            }
        for (std::size_t r = 0; r < values.size(); ++r)
            if (lost[r] && won[r])
                return false;
        for (std::size_t r = 0; r < values.size(); ++r) {
            if (!lost[r])
                continue;
            std::size_t required = 0, left = 0;
            for (std::size_t c : fits[r])
                required += open[c]->required;
            for (std::size_t o = 0; o < values.size(); ++o)
                left += fits[o] == fits[r] && !lost[o];
            if (left < required)
                return false;
        }
        return true;
    };
    bool strong_only = false;
    if (!settle(false)) {
        strong_only = true;
        if (!settle(true))
            return;
    }
    std::erase_if(beaten, [&](const Beaten &x) { return strong_only && x.weak; });
    // "typical reflection coefficient is 0.05; the worst unit showed 0.12": the words that name the input
    // beside the value set aside name the one picked too
    auto names_input = [&](std::size_t r, const ContextWord &c) {
        return std::any_of(fits[r].begin(), fits[r].end(), [&](std::size_t i) {
            return value_words(*open[i]).contains(c.word) || input_words(*open[i]).contains(c.word);
        });
    };
    for (const Beaten &x : beaten) {
        std::size_t w = x.winner, l = x.loser;
        // only where one input takes them: else the words could name the other input
        if (fits[w].size() != 1 || std::any_of(values[w].context.begin(), values[w].context.end(),
                        [&](const ContextWord &c) { return names_input(w, c); }))
            continue;
        for (const ContextWord &c : values[l].context)
            if (names_input(l, c) && std::none_of(values[w].context.begin(), values[w].context.end(),
                                                  [&](const ContextWord &o) { return o.word == c.word; }))
                values[w].context.push_back(c);
    }
    for (std::size_t r = 0; r < values.size(); ++r) {
        if (!lost[r])
            continue;
        aside[r] = 1;
        // "rated 240 V rms": the words beside a value set aside are read with it
        std::size_t k = values[r].token;
        for (std::size_t i = k; i > 0 && k - i < 2 && tok_[i - 1].kind == TokenKind::Word; --i)
            out_.qualifiers_read.push_back(i - 1);
        for (std::size_t i = k + values[r].span + 1 + (values[r].decibels ? 1 : 0);
             i < tok_.size() && i < k + values[r].span + 5 && tok_[i].kind == TokenKind::Word; ++i)
            out_.qualifiers_read.push_back(i);
    }
}

// "anti-alias filter", "in front of an ADC", "ahead of a 10 kHz sampler": words that say the filter is the one
// before the sampling. ("An analog filter ... at a sample rate of 16 kHz" does not: the rate may be the filter's.)
bool Reader::says_analog_filter() const {
    static constexpr std::string_view kAnalog[] = {"anti-alias", "antialias", "anti-aliasing", "antialiasing"};
    static constexpr std::string_view kSampler[] = {"adc", "adcs", "sampler", "converter", "digitizer", "digitiser"};
    for (std::size_t i = 0; i < tok_.size(); ++i) {
        const std::string &w = tok_[i].lower;
        if (std::find(std::begin(kAnalog), std::end(kAnalog), w) != std::end(kAnalog))
            return true;
        bool ahead = (w == "front" && i + 1 < tok_.size() && tok_[i + 1].lower == "of") ||
                     (w == "ahead" && i + 1 < tok_.size() && tok_[i + 1].lower == "of") || w == "before" ||
                     w == "precedes" || w == "preceding" || w == "feeds" || w == "drives";
        for (std::size_t j = i + 1; ahead && j < tok_.size() && j <= i + 6; ++j) {
            const std::string &t = tok_[j].text;
            if (t == "," || t == ";" || t == "." || t == ":" || t == "?" || t == "!")
                break;
            if (std::find(std::begin(kSampler), std::end(kSampler), tok_[j].lower) != std::end(kSampler))
                return true;
        }
    }
    return false;
}

// A value left over once every input it could fill holds one, whose own role words say it measures a
// thing this capability's model does not take: "sampled at 8 kHz" beside an analog filter or an impulse
// response, "15 m up a tower" beside a dish, "recorded for 5 ms" beside a pulse's spectrum, "high for 3 us"
// beside a period, "P1dB is 30 dBm" beside summed tones, "a 100 MHz carrier" beside a deviation and a tone,
// "a 5 kHz IF bandwidth" beside a Doppler shift, "a 1 kHz test tone" beside envelope levels. Where an input's
// meaning names the role, the value could be that input's and stays unread.
// "fs = 16 kHz", "f_s: 8 kHz": the sampling rate's own symbol right before the value.
bool Reader::fs_label_before(std::size_t k) const {
    if (k > 0 && (text_is(k - 1, "=") || text_is(k - 1, ":")))
        --k;
    return k > 0 && (tok_[k - 1].lower == "fs" || tok_[k - 1].lower == "f_s");
}

bool Reader::role_of_another_thing(const ValuePosition &v) const {
    if (!v.unit && !v.decibels) {
        // "readings taken at 10 Hz" beside a capability of no quantity with a unit, which reads it bare
        std::optional<UnitReading> u = read_unit_after(tok_, v.token);
        // ("at 10 Hz: 1, 2, 3" reads "Hz" as the label of the list; it is the unit of the rate)
        if (!u && v.token + 2 < tok_.size() && tok_[v.token + 1].kind == TokenKind::Word && text_is(v.token + 2, ":"))
            if (std::expected<ParsedUnit, std::string> p = parse_unit(tok_[v.token + 1].text))
                u = UnitReading{tok_[v.token + 1].text, 1, *p};
        if (!u || u->prefix_only || !u->unit.ends_with("Hz") ||
            std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) { return dimensioned(in); }))
            return false;
        ValuePosition with_unit = v;
        with_unit.unit = u;
        with_unit.span = u->count;
        return role_of_another_thing(with_unit);
    }
    if (v.percent || (v.unit && (v.unit->prefix_only || v.unit->unit == "%")))
        return false;
    // (a count read later may still be open: only a value no input could take is judged then)
    bool open_required = false, open_other = false;
    for (const InputSpec &in : proc_.inputs)
        if (!placed_.contains(in.symbol) && in.required)
            (in.type == "integer" ? open_required : open_other) = true;
    if (open_other)
        return false;
    bool no_input_takes = std::none_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
        return is_number_type(in.type) && compatible(v, in);
    });
    if (open_required && !no_input_takes)
        return false;
    // a value said after what is asked qualifies the question
    NounPhrase asked_head = asked_phrase(ask_tok_);
    // (only where the head names a result: a clause of values alone may be taken for the asking one)
    bool head_is_result = std::any_of(asked_head.head.begin(), asked_head.head.end(), [&](const std::string &h) {
        std::string w = normalize_word(h);
        return !is_generic_word(w) && std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
                   return output_word_set(o).contains(w);
               });
    });
    // (in the head's own sentence)
    bool same_sentence = true;
    for (std::size_t i = asked_head.head_end; same_sentence && i < v.token && i < tok_.size(); ++i)
        same_sentence = !(tok_[i].kind == TokenKind::Symbol && tok_[i].text.size() == 1 &&
                          std::string_view(".;?!").find(tok_[i].text) != std::string_view::npos);
    auto kind_of = [](std::string_view unit) -> std::optional<ParsedUnit> {
        std::expected<ParsedUnit, std::string> u = parse_unit(unit);
        return u ? std::optional<ParsedUnit>(*u) : std::nullopt;
    };
    static const std::optional<ParsedUnit> hertz = kind_of("Hz"), metre = kind_of("m"), second = kind_of("s"),
                                           watt = kind_of("W"), ohm = kind_of("ohm");
    auto is_kind = [&](const std::optional<ParsedUnit> &k) {
        return v.unit && k && same_dimension(v.unit->parsed.dim, k->dim);
    };
    // the clause's words before the value, through other values and their units, and the words after its unit
    std::vector<std::string> before, after;
    for (std::size_t i = v.token, n = 0; i > 0 && n < 6; --i, ++n) {
        const QuestionToken &t = tok_[i - 1];
        if ((t.kind == TokenKind::Symbol && std::string_view(".?!;,:(").find(t.text) != std::string_view::npos &&
             !t.text.empty()) ||
            t.lower == "but" || t.lower == "while" || t.lower == "whereas")
            break;
        if (t.kind == TokenKind::Word && !unit_token_[i - 1])
            before.push_back(normalize_word(without_apostrophes(t.lower)));
    }
    std::string previous = before.empty() ? std::string() : before.front();
    for (std::size_t i = v.token + 1 + v.span + (v.decibels ? 1 : 0); i < tok_.size() && after.size() < 3; ++i) {
        const QuestionToken &t = tok_[i];
        if (t.kind != TokenKind::Word)
            break;
        after.push_back(t.text == "IF" ? std::string("intermediate") : normalize_word(without_apostrophes(t.lower)));
    }
    // an optional input of the value's kind left empty may be the value's, unless none of its words is said
    for (const InputSpec &in : proc_.inputs) {
        if (placed_.contains(in.symbol) || !is_number_type(in.type) || !compatible(v, in))
            continue;
        WordSet words = value_words(in);
        for (const std::string &w : input_words(in))
            words.insert(w);
        if (std::any_of(before.begin(), before.end(), [&](const std::string &w) { return words.contains(w); }) ||
            std::any_of(after.begin(), after.end(), [&](const std::string &w) { return words.contains(w); }))
            return false;
    }
    auto has = [](const std::vector<std::string> &words, std::initializer_list<std::string_view> list) {
        return std::any_of(words.begin(), words.end(), [&](const std::string &w) {
            return std::find(list.begin(), list.end(), w) != list.end();
        });
    };
    auto first_after = [&](std::initializer_list<std::string_view> list) {
        return !after.empty() && std::find(list.begin(), list.end(), after.front()) != list.end();
    };
    // where an input's meaning says the role, the value may be that input's
    auto meaning_says = [&](std::initializer_list<std::string_view> roots) {
        return std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
            std::string m = unicode::lower(in.meaning);
            return std::any_of(roots.begin(), roots.end(),
                               [&](std::string_view root) { return m.find(root) != std::string::npos; });
        });
    };
    // a rate of sampling
    bool sampling = is_kind(hertz) &&
                    (has(before, {"sampled", "sampling", "sampler", "clocked", "digitized", "digitised", "digitizes",
                                  "digitises", "digitizing"}) ||
                     (has(before, {"rate"}) && has(before, {"sample", "sampling"})) ||
                     (has(before, {"taken", "logged", "recorded", "captured", "acquired"}) &&
                      (has(before, {"reading", "sample"}) || previous == "at")) ||
                     first_after({"adc", "sampler", "sampling", "codec", "daq", "digitizer"}) ||
                     // "an 8 kHz sample rate", "fs = 16 kHz"
                     (after.size() >= 2 && after[0] == "sample" && (after[1] == "rate" || after[1] == "frequency")) ||
                     (previous == "at" && has(before, {"adc", "codec", "daq", "converter"})) ||
                     // "the filter with b = [...] runs at 48 kHz": the rate a digital filter runs at
                     (previous == "at" && has(before, {"run", "runs", "running", "operates", "operating"}) &&
                      std::any_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
                          return t.kind == TokenKind::Word && t.lower == "filter";
                      })));
    bool by_symbol_only = is_kind(hertz) && !sampling && fs_label_before(v.token);
    sampling = sampling || by_symbol_only;
    // (a rate said to be the sampling one qualifies no result asked before it of samples or coefficients;
    // an analog filter "at a sample rate of 16 kHz" may be meant as the digital one)
    bool of_sequences = std::any_of(proc_.inputs.begin(), proc_.inputs.end(),
                                    [](const InputSpec &in) { return in.required && is_list_type(in.type); });
    if (asked_head.head_end > 0 && v.token >= asked_head.head_end && head_is_result && same_sentence &&
        !(sampling && of_sequences))
        return false;
    // "10 ms/div", "4 V per division": a scope's setting
    {
        std::size_t i = v.token + 1 + v.span;
        bool per = (text_is(i, "/") && i + 1 < tok_.size() && tok_[i + 1].lower.starts_with("div")) ||
                   (i + 1 < tok_.size() && tok_[i].lower == "per" && tok_[i + 1].lower.starts_with("div"));
        if (per)
            return !meaning_says({"division"});
    }
    if (open_required && !is_kind(hertz))
        return false;
    if (is_kind(hertz)) {
        if (open_required && !sampling)
            return false;
        if (sampling && !meaning_says({"sampling", "sample rate"})) {
            // a sibling that takes this one's inputs and a sample rate reads the value, unless the question
            // names what tells this one from it ("analog")
            for (const Procedure &p : pack_.procedures) {
                if (p.key == proc_.key ||
                    std::none_of(p.inputs.begin(), p.inputs.end(), [](const InputSpec &in) {
                        return unicode::lower(in.meaning).find("sampling") != std::string::npos;
                    }))
                    continue;
                bool covers = std::all_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &mine) {
                    return !mine.required || std::any_of(p.inputs.begin(), p.inputs.end(), [&](const InputSpec &in) {
                               return in.symbol == mine.symbol;
                           });
                });
                if (!covers)
                    continue;
                // (the symbol "fs" alone says no more than that a rate was written: the sibling may read it)
                if (by_symbol_only)
                    return false;
                WordSet theirs;
                for (const std::string &w : name_words(p.name))
                    theirs.insert(normalize_word(unicode::lower(w)));
                bool told = false, named = false;
                for (const QuestionToken &t : tok_) {
                    std::string w = normalize_word(t.lower);
                    if (t.kind != TokenKind::Word || is_stop_word(w) || is_generic_word(w) || w.starts_with("sampl"))
                        continue;
                    told = told || (name_words_.contains(w) && !theirs.contains(w));
                    named = named || (theirs.contains(w) && !name_words_.contains(w));
                }
                if (!told || named)
                    return false;
            }
            return true;
        }
        // a carrier beside a deviation and a tone; an intermediate frequency or its bandwidth; a crystal
        if (first_after({"carrier"}) || previous == "carrier")
            return meaning_says({"deviation", "modulating"}) && !meaning_says({"carrier", "transmit"});
        // (beside a capability that takes a frequency of its own; else another may read it)
        bool takes_frequency = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
            return is_number_type(in.type) && compatible(v, in);
        });
        if (has(after, {"intermediate", "bandwidth"}) || has(before, {"intermediate", "bandwidth"}))
            return takes_frequency && !meaning_says({"bandwidth", "intermediate"});
        if (has(after, {"prf"}) || has(before, {"prf"}) || (has(before, {"repetition"}) && has(before, {"pulse"})))
            return takes_frequency && !meaning_says({"repetition", "prf"});
        // a tone beside a capability whose only frequency is a sample rate: "a 1 kHz tone sampled at 8 kHz"
        if ((first_after({"tone", "note"}) || has(before, {"tone", "note"})) && takes_frequency &&
            std::all_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                return !is_number_type(in.type) || !compatible(v, in) ||
                       unicode::lower(in.meaning).find("sampling") != std::string::npos;
            }))
            return true;
        if (first_after({"crystal", "xtal"}))
            return takes_frequency && !meaning_says({"crystal", "clock", "reference"});
        // the frequency of a tone, a clock or a test beside a capability that takes no frequency and no
        // samples: its model does not take it
        takes_frequency = takes_frequency || std::any_of(proc_.inputs.begin(), proc_.inputs.end(),
                                                         [](const InputSpec &in) { return is_list_type(in.type); });
        bool signal = first_after({"tone", "test", "sawtooth", "square", "triangle", "sine", "clock", "signal"}) ||
                      previous == "at";
        bool asks_own = std::any_of(asked_head.head.begin(), asked_head.head.end(), [&](const std::string &h) {
            std::string w = normalize_word(h);
            return !is_generic_word(w) &&
                   (name_words_.contains(w) ||
                    std::any_of(proc_.outputs.begin(), proc_.outputs.end(),
                                [&](const OutputSpec &o) { return output_word_set(o).contains(w); }));
        });
        // a capability that shares an input with this one, takes a frequency and gives what is asked could
        // read it
        auto asks_of = [&](const Procedure &p) {
            WordSet theirs;
            for (const std::string &w : name_words(p.name))
                theirs.insert(normalize_word(unicode::lower(w)));
            for (const OutputSpec &o : p.outputs)
                for (const std::string &w : output_word_set(o))
                    theirs.insert(w);
            return std::any_of(asked_head.head.begin(), asked_head.head.end(), [&](const std::string &h) {
                std::string w = normalize_word(h);
                return !is_generic_word(w) && theirs.contains(w);
            });
        };
        // (a tone's frequency is never the rate a neighbour samples at)
        bool tone = first_after({"tone", "note"}) || has(before, {"tone", "note"});
        bool neighbour = std::any_of(pack_.procedures.begin(), pack_.procedures.end(), [&](const Procedure &p) {
            return p.key != proc_.key && asks_of(p) &&
                   std::any_of(p.inputs.begin(), p.inputs.end(),
                               [&](const InputSpec &in) {
                                   return is_number_type(in.type) && compatible(v, in) &&
                                          !(tone && unicode::lower(in.meaning).find("sampling") != std::string::npos);
                               }) &&
                   std::any_of(p.inputs.begin(), p.inputs.end(), [&](const InputSpec &in) {
                       return std::any_of(proc_.inputs.begin(), proc_.inputs.end(),
                                          [&](const InputSpec &mine) { return mine.symbol == in.symbol; });
                   });
        });
        // "a 250 Hz tone", "a 5 MHz transducer": the frequency of what the samples came from, beside a
        // capability that takes only samples and gives no frequency: none of its results changes with it.
        // (A filter's coefficients respond to a tone's frequency.)
        bool samples_only = std::all_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
            std::string m = unicode::lower(in.meaning);
            return (!in.required || (is_list_type(in.type) && m.find("sample") != std::string::npos)) &&
                   m.find("coefficient") == std::string::npos && !(is_number_type(in.type) && compatible(v, in));
        }) && std::none_of(proc_.outputs.begin(), proc_.outputs.end(), [](const OutputSpec &o) {
            return o.kind == "frequency";
        });
        bool of_a_thing = !after.empty() && !is_stop_word(after.front()) && !own_.contains(after.front()) &&
                          previous != "at" && previous != "to" && previous != "of" && previous != "=";
        if (samples_only && of_a_thing && asks_own && !neighbour)
            return true;
        return signal && !takes_frequency && asks_own && !neighbour;
    }
    // a height: "15 m up a tower", "40 m tall"; a jacket's size, a reel's length
    if (is_kind(metre)) {
        if (first_after({"up", "tall", "high", "agl", "aloft"}) || has(before, {"height", "altitude"}))
            return !meaning_says({"height", "altitude", "elevation"});
        if (has(before, {"jacket", "sheath"}) || first_after({"reel", "spool"}))
            return !meaning_says({"jacket", "sheath", "reel", "spool", "length"});
        return false;
    }
    // "the generator has a 50 ohm source impedance", "the source is 50 ohm": the source's, not the load's
    if (is_kind(ohm) && (has(before, {"source", "generator"}) || first_after({"source", "generator"})))
        return !meaning_says({"source", "generator"});
    if (is_kind(second)) {
        // how long a record lasts: "recorded for 5 ms", "sampled at 1 kHz for 5 ms"
        bool record = has(before, {"recorded", "captured", "logged", "acquired", "recording", "record", "capture",
                                   "observed", "sampled"}) &&
                      (previous == "for" || previous == "over" || previous == "length" || previous == "duration");
        if (record)
            return !meaning_says({"record", "observ", "capture", "duration"});
        // how long a pulse is high, beside a period
        bool high = (previous == "for" && has(before, {"high", "on"})) || first_after({"wide"}) ||
                    has(before, {"width"});
        return high && meaning_says({"period"}) && !meaning_says({"width", "duration", "wide", "duty"});
    }
    // a part's power rating or a receiver's level: "P1dB is 30 dBm", "sensitivity -110 dBm", "reference
    // level 10 dBm", "the -100 dBm noise floor"
    if (v.watts || is_kind(watt)) {
        std::vector<std::string> words = before;
        words.insert(words.end(), after.begin(), after.end());
        // "P1dB", however it was split: "P", "1", "dB" glued together
        bool p1db = false;
        for (std::size_t i = v.token >= 6 ? v.token - 6 : 0; i < v.token; ++i)
            p1db = p1db || tok_[i].lower == "p1db" ||
                   (tok_[i].lower == "p" && i + 2 < v.token && tok_[i + 1].kind == TokenKind::Number &&
                    tok_[i + 1].value == 1.0 && !tok_[i + 1].spaced && tok_[i + 2].lower.starts_with("db") &&
                    !tok_[i + 2].spaced);
        if (p1db || has(words, {"compression", "saturation", "saturated", "p1db", "ip3", "oip3", "iip3"}))
            return !meaning_says({"compression", "saturat", "intercept"});
        if (has(words, {"sensitivity"}))
            return !meaning_says({"sensitivity", "minimum", "detectable"});
        if (has(words, {"reference"}) && has(words, {"level"}))
            return !meaning_says({"reference"});
        if (has(words, {"floor"}))
            return !meaning_says({"noise", "floor"});
        // "the rated limit is -35 dBm", "the squelch threshold is -120 dBm": a bound, no level of a signal
        if (has(words, {"limit", "threshold"}))
            return !meaning_says({"limit", "threshold", "maximum", "minimum"});
    }
    return false;
}

// "a 4th-order Butterworth low-pass in front of an ADC sampling at 8 kHz": a sampling rate beside an analog
// filter says where the filter is used. A capability of an analog filter takes none: the rate is set aside,
// and the word that says it is read. Where the words do not say the filter is the analog one, the rate
// stays unread and the reading doubts it.
void Reader::sampler_context() {
    if (proc_.name.find("analog") == std::string::npos ||
        std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
            return unicode::lower(in.meaning).find("sampling") != std::string::npos;
        }))
        return;
    static const std::optional<Dimension> hertz = [] {
        auto hz = parse_unit("Hz");
        return hz ? std::optional<Dimension>(hz->dim) : std::nullopt;
    }();
    std::size_t rate = SIZE_MAX, word = SIZE_MAX, span = 0;
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k])
            continue;
        std::optional<UnitReading> unit = read_unit_after(tok_, k);
        if (!unit || unit->prefix_only || !hertz || !same_dimension(unit->parsed.dim, *hertz))
            continue;
        if (std::size_t w = spec_sampling_word(k, unit->count, 0); w != SIZE_MAX) {
            if (rate != SIZE_MAX)
                return;
            rate = k, word = w, span = unit->count;
        }
    }
    if (rate == SIZE_MAX || !says_analog_filter())
        return;
    for (std::size_t u = rate; u <= rate + span; ++u)
        used_[u] = 1;
    out_.qualifiers_read.push_back(word);
}

// "a square wave riding on a 1 V DC offset": an offset moves only a wave's mean, the term a harmonic
// numbered from 1 never is. Beside such a capability the offset is set aside and its words are read;
// elsewhere (an RMS, a mean) it stays unread and the reading doubts it.
void Reader::dc_offset_context() {
    bool harmonic = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
        return in.type == "integer" && in.min && in.min->value >= 1.0 &&
               unicode::lower(in.meaning).find("harmonic") != std::string::npos;
    });
    bool takes_offset = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
        std::string m = unicode::lower(in.meaning);
        return m.find("offset") != std::string::npos || m.find("dc") != std::string::npos ||
               m.find("mean") != std::string::npos || m.find("bias") != std::string::npos;
    });
    // only where the question speaks of a harmonic: an offset beside a wave's RMS or mean changes it
    bool says_harmonic = std::any_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
        return t.kind == TokenKind::Word && (t.lower.starts_with("harmonic") || t.lower == "fundamental");
    });
    if (!harmonic || takes_offset || !says_harmonic)
        return;
    auto offset_word = [&](std::size_t i) {
        return i < tok_.size() && (tok_[i].lower == "offset" || tok_[i].lower == "bias");
    };
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k])
            continue;
        std::optional<UnitReading> unit = read_unit_after(tok_, k);
        std::size_t after = k + 1 + (unit ? unit->count : 0);
        while (after < tok_.size() && tok_[after].text.empty()) // a unit this reading has already taken off
            ++after;
        std::size_t dc = SIZE_MAX, offset = SIZE_MAX;
        // "1 V DC offset", "a 2 V DC bias"
        if (after + 1 < tok_.size() && tok_[after].lower == "dc" && offset_word(after + 1))
            dc = after, offset = after + 1;
        else if (unit && after > k + 1 && tok_[after - 1].lower == "dc" && offset_word(after)) // "V DC" read as a unit
            dc = after - 1, offset = after;
        // "a DC offset of 1 V", "DC offset = 0.5 V"
        else if (k >= 3 && tok_[k - 3].lower == "dc" && offset_word(k - 2) &&
                 (tok_[k - 1].lower == "of" || tok_[k - 1].text == "=" || tok_[k - 1].lower == "is"))
            dc = k - 3, offset = k - 2;
        if (dc == SIZE_MAX)
            continue;
        for (std::size_t u = k; u < after; ++u)
            used_[u] = 1;
        out_.qualifiers_read.push_back(dc);
        out_.qualifiers_read.push_back(offset);
    }
}

namespace {

// A value as said, in SI: a level in dB as its power ratio, dBm and dBW in watts, an angular rate in hertz,
// with the span its written digits allow ("7.9" is 7.85 to 7.95). No dimension: a pure number.
struct Said {
    double si = 0.0, lo = 0.0, hi = 0.0;
    std::optional<Dimension> dim;
};

double half_step(std::string_view text) {
    std::size_t e = text.find_first_of("eE");
    std::string_view mantissa = text.substr(0, e);
    double exponent = e == std::string_view::npos ? 0.0 : std::strtod(std::string(text.substr(e + 1)).c_str(), nullptr);
    std::size_t dot = mantissa.find('.');
    double decimals = dot == std::string_view::npos ? 0.0 : static_cast<double>(mantissa.size() - dot - 1);
    return 0.5 * std::pow(10.0, exponent - decimals);
}

std::optional<Said> said_value(const std::vector<QuestionToken> &tok, std::size_t k, const ValuePosition *v) {
    if (k >= tok.size() || tok[k].kind != TokenKind::Number)
        return std::nullopt;
    double x = v ? v->value : tok[k].value;
    double h = half_step(v ? v->text : tok[k].text);
    std::optional<UnitReading> unit = v ? v->unit : read_unit_after(tok, k);
    std::string next = k + 1 < tok.size() ? tok[k + 1].lower : std::string();
    Said s;
    auto map = [&](auto f) {
        s.si = f(x);
        s.lo = std::min(f(x - h), f(x + h));
        s.hi = std::max(f(x - h), f(x + h));
    };
    if (next == "dbm" || next == "dbw") {
        static const std::optional<Dimension> watts = [] {
            auto u = parse_unit("W");
            return u ? std::optional<Dimension>(u->dim) : std::nullopt;
        }();
        double scale = next == "dbm" ? 1e-3 : 1.0;
        map([&](double d) { return scale * std::pow(10.0, d / 10.0); });
        s.dim = watts;
        return watts ? std::optional<Said>(s) : std::nullopt;
    }
    if (next == "db" || next == "dbi" || next == "dbd") {
        map([](double d) { return std::pow(10.0, d / 10.0); });
        return s;
    }
    bool percent = v ? v->percent : next == "%";
    if (percent || (unit && unit->unit == "%")) {
        map([](double d) { return d / 100.0; });
        return s;
    }
    if (unit && unit->prefix_only)
        return std::nullopt;
    if (!unit) {
        map([](double d) { return d; });
        return s;
    }
    double scale = unit->parsed.scale;
    s.dim = unit->parsed.dim;
    if (unit->unit.ends_with("rad/s")) {
        static const std::optional<Dimension> hertz = [] {
            auto u = parse_unit("Hz");
            return u ? std::optional<Dimension>(u->dim) : std::nullopt;
        }();
        scale /= 2.0 * std::numbers::pi;
        s.dim = hertz;
        if (!hertz)
            return std::nullopt;
    }
    map([&](double d) { return d * scale + unit->parsed.offset; });
    return s;
}

// A value placed before the scalars are read ("48 kHz", 0.5), as said, exactly.
std::optional<Said> said_value(const InputValue &value) {
    Said s;
    if (value.is_float() || value.is_int()) {
        s.si = value.is_float() ? value.float_value() : static_cast<double>(value.int_value());
    } else if (value.is_text()) {
        const std::string &text = value.text();
        char *end = nullptr;
        s.si = std::strtod(text.c_str(), &end);
        if (end == text.c_str())
            return std::nullopt;
        std::string_view rest(end);
        while (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
        if (!rest.empty()) {
            auto u = parse_unit(rest);
            if (!u)
                return std::nullopt;
            s.si = s.si * u->scale + u->offset;
            s.dim = u->dim;
        }
    } else {
        return std::nullopt;
    }
    s.lo = s.hi = s.si;
    return s;
}

// One quantity said twice: of one dimension, equal within the rounding either's digits show, and no
// further apart than a rounding of a few digits could make them.
bool same_said(const Said &a, const Said &b) {
    if (a.dim.has_value() != b.dim.has_value() || (a.dim && !same_dimension(*a.dim, *b.dim)))
        return false;
    if (a.lo > b.hi || b.lo > a.hi)
        return false;
    return std::fabs(a.si - b.si) <= 0.05 * std::max(std::fabs(a.si), std::fabs(b.si)) + 1e-300;
}

bool same_list(const Json &a, const Json &b) {
    if (a.is_number() && b.is_number())
        return std::fabs(a.as_double().value_or(0.0) - b.as_double().value_or(0.0)) <= 1e-9 * std::max(1.0, std::fabs(a.as_double().value_or(0.0)));
    if (!a.is_array() || !b.is_array() || a.as_array().size() != b.as_array().size() || a.as_array().empty())
        return false;
    for (std::size_t i = 0; i < a.as_array().size(); ++i)
        if (!same_list(a.as_array()[i], b.as_array()[i]))
            return false;
    return true;
}

// "0.9, call it 90%", "25 m/s, about 90 km/h", "60%, so 0.6", "3% of it, a ratio of 0.03", "55%, or 0.55",
// ". So the amplitude ratio is 0.2": words that open a clause saying the value before them again, but may as
// well bring another value ("so f = 500 Hz", "or 3 dB more"); the token they open with, SIZE_MAX when none.
// Read as the same value only where the two agree.
std::size_t loose_restating_mark(const std::vector<QuestionToken> &tok, std::size_t k) {
    static constexpr std::string_view kOpen[] = {"so", "about", "roughly", "around", "approximately", "approx",
                                                 "nearly", "or", "that's", "thats", "call", "meaning", "namely"};
    for (std::size_t i = k, n = 0; i > 0 && n < 8; --i, ++n) {
        const QuestionToken &t = tok[i - 1];
        // "so 100 ohm with -50 ohm reactance": a value joined to this one by "with" or "and" is said again
        // by the same words.
        if (t.kind == TokenKind::Number) {
            std::optional<UnitReading> u = read_unit_after(tok, i - 1);
            std::size_t joint = i + (u ? u->count : 0);
            if (joint < k && (tok[joint].lower == "with" || tok[joint].lower == "and"))
                continue;
        }
        // "so m = 0.5"
        if (t.text == "=" || t.text == ":")
            continue;
        if (t.kind != TokenKind::Word)
            return SIZE_MAX;
        bool opens = std::find(std::begin(kOpen), std::end(kOpen), t.lower) != std::end(kOpen);
        // "call it 90%"
        if (t.lower == "call" && (i >= k || tok[i].lower != "it"))
            opens = false;
        // "a ratio of 0.03", "a power ratio of 0.5"
        std::size_t at = i - 1;
        if (!opens && t.lower == "a" && i + 1 < k && (tok[i].lower == "ratio" || tok[i + 1].lower == "ratio"))
            opens = true;
        if (!opens)
            continue;
        // the clause opens at the mark: after a comma, a dash, a bracket or a sentence's end
        bool clause = at == 0 || tok[at - 1].text == "," || tok[at - 1].text == ";" || tok[at - 1].text == "." ||
                      tok[at - 1].text == "-" || tok[at - 1].text == "—" || tok[at - 1].text == "(";
        if (clause)
            return at;
    }
    return SIZE_MAX;
}

} // namespace

// "2 W (33 dBm)", "10 kHz, that is 10,000 Hz", "a = [1, -0.8], i.e. ...": where the value at `k` is brought
// as the same thing said again, the token the mark opens with ("(", "i.e.", "that is"); SIZE_MAX when none.
// Past lists, the mark may open before an earlier list of the same bracket ("(real parts [..], imaginary
// parts [..])").
std::size_t Reader::restating_mark(std::size_t k, bool past_lists) const {
    for (std::size_t i = k, n = 0; i > 0 && n < (past_lists ? 10u : 8u); --i, ++n) {
        const QuestionToken &t = tok_[i - 1];
        if (t.text == "(" && t.kind == TokenKind::Symbol)
            return t.spaced || i < 2 || tok_[i - 2].kind != TokenKind::Word ? i - 1 : SIZE_MAX;
        // "i.e.", "i.e", "ie"
        if (t.text == "." && i >= 4 && tok_[i - 2].lower == "e" && tok_[i - 3].text == "." && tok_[i - 4].lower == "i")
            return i - 4;
        if (t.lower == "e" && i >= 3 && tok_[i - 2].text == "." && tok_[i - 3].lower == "i")
            return i - 3;
        if (t.lower == "ie" || t.lower == "aka" || t.lower == "equivalently")
            return i - 1;
        // ", that is 10,000 Hz", not "a load that is nominally 150 ohm"
        if (t.lower == "is" && i >= 3 && (tok_[i - 2].lower == "that" || tok_[i - 2].lower == "which") &&
            tok_[i - 3].text == ",")
            return i - 2;
        // "a linear Eb/N0 of 10": a slash between the words of a name
        bool slash = t.text == "/" && !t.spaced && i < k && tok_[i].kind == TokenKind::Word && !tok_[i].spaced;
        bool between = t.kind == TokenKind::Word || t.text == "=" || t.text == ":" || t.text == "," || slash ||
                       t.text == "~" || t.text == "≈" || (past_lists && t.kind == TokenKind::List);
        if (!between)
            break;
    }
    return SIZE_MAX;
}

// The value a restating mark says again: the number right before it, past its unit and a few words
// ("30 dB SNR (a power ratio of 1000)").
std::optional<std::size_t> Reader::restated_from(std::size_t mark) const {
    for (std::size_t i = mark, n = 0; i > 0 && n < 6; --i, ++n) {
        const QuestionToken &t = tok_[i - 1];
        if (t.kind == TokenKind::Number && !unit_token_[i - 1])
            return i - 1;
        // "12 dB Eb/N0 (15.85 linear)": the slash of a name after the value
        bool slash = t.text == "/" && !t.spaced && i < mark && tok_[i].kind == TokenKind::Word && !tok_[i].spaced;
        // "(i.e. 2:1)": the bracket the mark opens
        bool opens = i == mark && t.text == "(";
        if (t.kind != TokenKind::Word && t.text != "," && t.text != "%" && !slash && !opens && !unit_token_[i - 1])
            return std::nullopt;
    }
    return std::nullopt;
}

// "Eb/N0 of 9 dB (about 7.9 as a ratio)", "2 W (33 dBm)", "fs = 48 kHz, that is 48,000 Hz", "sin(1000 t),
// i.e. 1000 rad/s": a value brought as the one before it said again, in another unit or notation, and equal
// to it within its rounding, is that statement: read, and not placed twice. Where "i.e." brings
// a value of the same kind that disagrees, the question says two things of one quantity.
void Reader::values_said_again(const std::vector<ValuePosition> &values, const std::vector<const InputSpec *> &open,
                               std::vector<std::uint8_t> &aside) {
    auto fits = [&](const ValuePosition &v) {
        return std::any_of(open.begin(), open.end(), [&](const InputSpec *in) { return compatible(v, *in); });
    };
    auto symbol_word = [&](std::size_t i) {
        return tok_[i].kind == TokenKind::Word && std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                   return in.symbol == tok_[i].text;
               });
    };
    std::vector<WordSet> words_of_inputs; // built at the first value brought again
    restated_pairs_.clear();
    for (std::size_t o = 0; o < values.size(); ++o) {
        if (aside[o])
            continue;
        std::size_t k = values[o].token;
        std::size_t mark = restating_mark(k, false);
        bool loose = false;
        if (mark == SIZE_MAX) {
            mark = loose_restating_mark(tok_, k);
            loose = mark != SIZE_MAX;
        }
        std::optional<Said> again = mark == SIZE_MAX ? std::nullopt : said_value(tok_, k, &values[o]);
        // "A cable loses 3.01 dB. Write -3.01 dB as a power ratio.": the loss asked about with its sign.
        if (!again && mark == SIZE_MAX)
            if (std::optional<std::size_t> loss = loss_said_signed(values, aside, o, SIZE_MAX)) {
                aside[*loss] = 1;
                continue;
            }
        if (!again) {
            // "modulated to 80%, i.e. m = 0.8": said again after it, by a value placed already, where no open
            // input takes it ("a 1 kHz tone, so fs = 1 kHz" is the tone's frequency too).
            std::optional<Said> said = fits(values[o]) ? std::nullopt : said_value(tok_, k, &values[o]);
            for (std::size_t j = k + 1; said && j < tok_.size() && j < k + 12; ++j) {
                if (tok_[j].kind != TokenKind::Number)
                    continue;
                std::size_t m = restating_mark(j, false);
                if (m == SIZE_MAX)
                    m = loose_restating_mark(tok_, j);
                std::optional<Said> later = said_value(tok_, j, nullptr);
                bool in_values = std::any_of(values.begin(), values.end(), [&](const ValuePosition &v) { return v.token == j; });
                if (m != SIZE_MAX && m > k && used_[j] && !in_values && later && same_said(*said, *later))
                    aside[o] = 1;
                break;
            }
            continue;
        }
        // "n = 0 to 4, i.e. 5 samples": a range of indices from 0 said again as its count.
        if (std::optional<std::size_t> from = restated_from(mark);
            from && *from >= 2 && !again->dim && tok_[*from - 2].kind == TokenKind::Number && tok_[*from - 2].value == 0.0 &&
            index_range_end(*from - 2) == *from && range_end_value(*from) + 1.0 == values[o].value) {
            aside[o] = 1;
            continue;
        }
        std::optional<std::size_t> anchor = restated_from(mark);
        std::optional<Said> first;
        std::size_t said_first = SIZE_MAX;
        if (anchor) {
            auto r = std::find_if(values.begin(), values.end(), [&](const ValuePosition &v) { return v.token == *anchor; });
            if (r != values.end() && !aside[static_cast<std::size_t>(r - values.begin())]) {
                first = said_value(tok_, *anchor, &*r);
                said_first = static_cast<std::size_t>(r - values.begin());
            }
            else if (r == values.end() && used_[*anchor])
                first = said_value(tok_, *anchor, nullptr);
        }
        // "Only 3% of the power makes it through, a ratio of 0.03": words that may bring another value say
        // again the nearest value before them that it equals, where the one right before the mark is not it.
        if (loose && !(first && same_said(*first, *again))) {
            first.reset();
            said_first = SIZE_MAX;
            for (std::size_t r = o; r > 0 && said_first == SIZE_MAX; --r) {
                if (aside[r - 1] || values[r - 1].token >= mark)
                    continue;
                std::optional<Said> s = said_value(tok_, values[r - 1].token, &values[r - 1]);
                if (s && same_said(*s, *again)) {
                    first = s;
                    said_first = r - 1;
                    anchor = values[r - 1].token;
                }
            }
        }
        // "at 1 kHz (fs = 1 kHz)": a symbol after the mark that is not the one before the first value names
        // another input.
        bool another = false;
        std::size_t label = anchor && *anchor > 0 && (tok_[*anchor - 1].text == "=" || tok_[*anchor - 1].text == ":") ? *anchor - 1
                            : anchor ? *anchor : 0;
        // ("3%, a ratio of 0.03": loose words naming the input the first value fits name no other, where
        // the symbol is a plain word)
        auto first_fits = [&](const InputSpec &in) {
            return loose && said_first != SIZE_MAX && compatible(values[said_first], in);
        };
        auto plain_word = [&](std::size_t i) {
            const std::string &t = tok_[i].text;
            return t.size() >= 4 && std::all_of(t.begin(), t.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; });
        };
        for (std::size_t i = mark; i < k; ++i)
            another = another || (symbol_word(i) && !(label > 0 && tok_[label - 1].text == tok_[i].text) &&
                                  !(plain_word(i) && std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                                      return in.symbol == tok_[i].text && first_fits(in);
                                  })));
        // "a 2 kHz tone (sampled at 2 kHz)": a word after the mark that names an input which no word about the
        // first value names is another input's.
        if (anchor && !another) {
            auto word = [&](std::size_t i) {
                return tok_[i].kind == TokenKind::Word ? normalize_word(tok_[i].lower) : std::string();
            };
            if (words_of_inputs.empty())
                for (const InputSpec &in : proc_.inputs)
                    words_of_inputs.push_back(input_words(in));
            std::vector<std::uint8_t> near(proc_.inputs.size(), 0);
            for (std::size_t c = 0; c < proc_.inputs.size(); ++c)
                for (std::size_t i = *anchor >= 3 ? *anchor - 3 : 0; i < mark && !near[c]; ++i)
                    near[c] = !word(i).empty() && !is_stop_word(word(i)) && words_of_inputs[c].contains(word(i));
            for (std::size_t i = mark; i < k && !another; ++i) {
                std::string w = word(i);
                if (w.empty() || is_stop_word(w))
                    continue;
                bool named = false, theirs = false;
                for (std::size_t c = 0; c < proc_.inputs.size(); ++c)
                    if (words_of_inputs[c].contains(w)) {
                        named = true;
                        // ("60%, so the efficiency is 0.6": loose words naming the input the first value fits)
                        theirs = theirs || near[c] || first_fits(proc_.inputs[c]);
                    }
                another = named && !theirs;
            }
        }
        // "loses 3.5 dB, i.e. -3.5 dB", "a 3.5 dB attenuator ... (i.e. -3.5 dB)", "departing at 30 m/s
        // (v = -30 m/s)": a loss or a going away said again with its sign is one value, and the signed one is
        // what the input takes.
        if (std::optional<std::size_t> loss = loss_said_signed(values, aside, o, said_first)) {
            aside[*loss] = 1;
            continue;
        }
        if (another)
            continue;
        bool same = first && same_said(*first, *again);
        // Said again of a value placed already, where no value stands right before the mark: "sin(1000 t)
        // with t in seconds, i.e. 1000 rad/s".
        // So of one placed from words: "an eighth-wave of line, so 0.125 wavelengths", "a quarter wavelength
        // long (0.25 wavelengths)".
        if (!first)
            same = std::any_of(placed_.begin(), placed_.end(), [&](const auto &entry) {
                std::optional<Said> placed = said_value(entry.second);
                return placed && same_said(*placed, *again);
            });
        if (same) {
            // The one no input takes is the one set aside. Of loose words, where both fit, the one placed is
            // read and the other with it ("one fifth of it. So the ratio is 0.2", "0.9, call it 90%").
            bool first_aside = said_first != SIZE_MAX && fits(values[o]) && !fits(values[said_first]);
            if (loose && said_first != SIZE_MAX && fits(values[o]) && fits(values[said_first]))
                restated_pairs_.emplace_back(values[said_first].token, values[o].token);
            else
                aside[first_aside ? said_first : o] = 1;
            continue;
        }
        // Only "i.e." says the value again for certain: "that is" and "which is" may say more of it ("10 dB,
        // which is 2 dB more than ...").
        bool plain = tok_[mark].lower == "i" || tok_[mark].lower == "ie";
        if (plain && first && first->dim.has_value() == again->dim.has_value() &&
            (!first->dim || same_dimension(*first->dim, *again->dim)))
            doubt(fmt::format("{} is said again as {}, which is not the same value", tok_[*anchor].text, values[o].text));
    }
}

// The unsigned value before `o` that `o` says again with a minus sign, where words of a loss or of going
// away stand beside it: at `anchor` when the restating mark has one, else the nearest earlier value of the same unit.
std::optional<std::size_t> Reader::loss_said_signed(const std::vector<ValuePosition> &values,
                                                    const std::vector<std::uint8_t> &aside, std::size_t o,
                                                    std::size_t anchor) const {
    static constexpr std::string_view kLoss[] = {"loss",      "losses",     "lose",       "loses",      "lost",
                                                 "attenuation", "attenuate", "attenuates", "attenuated", "attenuator",
                                                 "drop",      "drops",      "dropped",    "down",       "below",
                                                 // going away, of a velocity positive when approaching
                                                 "away",      "receding",   "recedes",    "departing",  "leaving",
                                                 "retreating", "outbound"};
    const ValuePosition &b = values[o];
    if (!b.text.starts_with('-') || b.value >= 0.0)
        return std::nullopt;
    auto negates = [&](std::size_t f) {
        const ValuePosition &a = values[f];
        bool same_unit = a.decibels == b.decibels && a.percent == b.percent && a.unit.has_value() == b.unit.has_value() &&
                         (!a.unit || a.unit->unit == b.unit->unit);
        return !aside[f] && same_unit && a.value > 0.0 && !a.text.starts_with('+') &&
               std::fabs(a.value + b.value) <= 1e-9 * a.value;
    };
    std::size_t f = anchor;
    if (f == SIZE_MAX)
        for (std::size_t r = o; r > 0 && f == SIZE_MAX; --r)
            if (negates(r - 1))
                f = r - 1;
    if (f == SIZE_MAX || f >= o || !negates(f))
        return std::nullopt;
    std::size_t k = values[f].token;
    for (std::size_t i = k >= 4 ? k - 4 : 0; i < std::min(tok_.size(), k + 4); ++i)
        if (tok_[i].kind == TokenKind::Word &&
            (std::find(std::begin(kLoss), std::end(kLoss), tok_[i].lower) != std::end(kLoss) ||
             std::find(std::begin(kLoss), std::end(kLoss), normalize_word(tok_[i].lower)) != std::end(kLoss)))
            return f;
    return std::nullopt;
}

// "X = [4, 1+2j, 0, 1-1j] (real parts [4, 1, 0, 1], ...)", "H(z) = ..., i.e. b = [..]": a list brought as
// one placed already, said again.
bool Reader::list_said_again(std::size_t k, const Json &list) const {
    if (restating_mark(k, true) == SIZE_MAX)
        return false;
    return std::any_of(placed_.begin(), placed_.end(), [&](const auto &entry) {
        return entry.second.is_json() && same_list(entry.second.json(), list);
    });
}

// A frequency in hertz said again after token `end`, brought by a restating mark ("..., i.e. 1000 rad/s").
bool Reader::said_again_after(std::size_t end, double hertz) const {
    static const std::optional<Dimension> hz = [] {
        auto u = parse_unit("Hz");
        return u ? std::optional<Dimension>(u->dim) : std::nullopt;
    }();
    Said tone{hertz, hertz, hertz, hz};
    for (std::size_t k = end; k < tok_.size() && hz; ++k) {
        if (tok_[k].kind != TokenKind::Number)
            continue;
        std::size_t mark = restating_mark(k, false);
        std::optional<Said> again = mark != SIZE_MAX && mark >= end ? said_value(tok_, k, nullptr) : std::nullopt;
        if (again && same_said(tone, *again))
            return true;
    }
    return false;
}

} // namespace quvo::reader

namespace quvo::reader {

// "T = 2 ms so f = 500 Hz", "10 GHz (3 cm wavelength)", "N = 1024 at 16 kHz (bin width 15.625 Hz)", "content up
// to 20 kHz, so a Nyquist rate of 40 kHz": a value brought as worked out from others by a relation every engineer
// uses, and equal to it within the rounding its digits show, is the same statement: read, and not placed. Where
// its own name says which relation and it disagrees, the question says two things at once.
void Reader::values_derived_beside(const std::vector<ValuePosition> &values, const std::vector<const InputSpec *> &open,
                                   std::vector<std::uint8_t> &aside) {
    enum Kind { Hertz, Seconds, Metres, Count, Other };
    auto dimension = [](std::string_view unit) {
        auto u = parse_unit(unit);
        return u ? std::optional<Dimension>(u->dim) : std::nullopt;
    };
    static const std::optional<Dimension> hz = dimension("Hz"), sec = dimension("s"), metre = dimension("m");
    struct Item {
        Kind kind = Other;
        double si = 0.0, lo = 0.0, hi = 0.0;
        std::size_t row = SIZE_MAX; // into values; SIZE_MAX for a value placed already
        std::string text;
    };
    auto kind_of = [&](const Said &s, bool whole) {
        if (!s.dim)
            return whole && s.si >= 2.0 ? Count : Other;
        if (hz && same_dimension(*s.dim, *hz))
            return Hertz;
        if (sec && same_dimension(*s.dim, *sec))
            return Seconds;
        if (metre && same_dimension(*s.dim, *metre))
            return Metres;
        return Other;
    };
    std::vector<Item> items;
    for (std::size_t o = 0; o < values.size(); ++o) {
        const ValuePosition &v = values[o];
        if (aside[o] || v.percent || v.decibels || v.watts)
            continue;
        std::optional<Said> s = said_value(tok_, v.token, &v);
        bool whole = !v.unit && v.text.find_first_of(".eE") == std::string::npos && std::floor(v.value) == v.value;
        if (s && kind_of(*s, whole) != Other)
            items.push_back({kind_of(*s, whole), s->si, s->lo, s->hi, o,
                             v.unit && !v.unit->prefix_only ? fmt::format("{} {}", v.text, v.unit->unit) : v.text});
    }
    if (items.empty())
        return;
    for (const auto &[symbol, value] : placed_) {
        std::optional<Said> s = said_value(value);
        bool whole = !s || (!s->dim && std::floor(s->si) == s->si);
        if (s && kind_of(*s, whole) != Other)
            items.push_back({kind_of(*s, whole), s->si, s->si, s->si, SIZE_MAX,
                             value.is_text() ? value.text() : fmt::format("{} = {:g}", symbol, s->si)});
    }
    // The words that introduce a value as worked out: a restating mark, "so", "giving", or "=" after a value.
    static constexpr std::string_view kThen[] = {"so", "giving", "gives", "hence", "thus", "therefore"};
    auto introduced = [&](std::size_t k) {
        if (restating_mark(k, false) != SIZE_MAX)
            return true;
        if (k >= 2 && tok_[k - 1].text == "=" && (tok_[k - 2].kind == TokenKind::Number || unit_token_[k - 2]))
            return true;
        for (std::size_t i = k, n = 0; i > 0 && n < 5; --i, ++n) {
            const QuestionToken &t = tok_[i - 1];
            if (std::find(std::begin(kThen), std::end(kThen), t.lower) != std::end(kThen))
                return true;
            if (t.kind != TokenKind::Word && t.text != "=" && t.text != ":" && t.text != ",")
                return false;
        }
        return false;
    };
    // The relation's own name said of the value: "bin width 15.625 Hz", "a Nyquist rate of 40 kHz", "3 cm
    // wavelength", "125 Hz per bin".
    static constexpr std::string_view kBetween[] = {"of", "is", "a", "the", "about", "rate", "frequency", "width",
                                                    "spacing", "length", "per", "its", "be"};
    auto between = [](const std::string &w) {
        return std::find(std::begin(kBetween), std::end(kBetween), w) != std::end(kBetween);
    };
    auto named = [&](const ValuePosition &v, std::initializer_list<std::string_view> names) {
        auto name = [&](const std::string &w) { return std::find(names.begin(), names.end(), w) != names.end(); };
        std::size_t k = v.token;
        for (std::size_t i = k, n = 0; i > 0 && n < 4; --i, ++n) {
            const QuestionToken &t = tok_[i - 1];
            if (t.text == "=" || t.text == ":")
                continue;
            if (t.kind != TokenKind::Word)
                break;
            std::string w = normalize_word(t.lower);
            if (name(w))
                return true;
            if (!between(w))
                break;
        }
        std::size_t after = k + 1;
        while (after < tok_.size() && (after < k + 1 + v.span || unit_token_[after]))
            ++after;
        for (std::size_t i = after, n = 0; i < tok_.size() && n < 3; ++i, ++n) {
            if (tok_[i].kind != TokenKind::Word)
                break;
            std::string w = normalize_word(tok_[i].lower);
            if (name(w))
                return true;
            if (!between(w))
                break;
        }
        return false;
    };
    auto fits = [&](std::size_t row) {
        return row != SIZE_MAX &&
               std::any_of(open.begin(), open.end(), [&](const InputSpec *in) { return compatible(values[row], *in); });
    };
    constexpr double c = 299792458.0;
    for (const Item &d : items) {
        if (d.row == SIZE_MAX || aside[d.row])
            continue;
        const ValuePosition &v = values[d.row];
        bool marked = introduced(v.token);
        bool nyquist = named(v, {"nyquist"});
        bool bin = named(v, {"bin", "resolution", "spacing", "width"});
        bool period = named(v, {"period"});
        bool wavelength = named(v, {"wavelength", "lambda", "λ"});
        bool record = named(v, {"record", "duration", "data", "long", "length"});
        bool samples = named(v, {"sample", "point"});
        if (!marked && !nyquist && !bin && !period && !wavelength && !record && !samples)
            continue;
        auto near = [&](double x) {
            double slack = 1e-3 * std::fabs(x);
            return x >= d.lo - slack && x <= d.hi + slack;
        };
        // The sources it was worked out from, by the first relation that holds.
        std::vector<std::size_t> from;
        std::string failed;
        bool sampling = false; // worked out as a rate to sample at
        int tried = 0; // the relations its name says, tried against the values said
        for (std::size_t a = 0; a < items.size() && from.empty(); ++a) {
            const Item &s = items[a];
            if (&s == &d || s.si == 0.0)
                continue;
            // period = 1/f and f = 1/T
            if (marked && ((d.kind == Seconds && s.kind == Hertz) || (d.kind == Hertz && s.kind == Seconds))) {
                if (near(1.0 / s.si))
                    from = {a};
                else if (period && d.kind == Seconds)
                    ++tried, failed = fmt::format("the period {} is not 1/f of {}", d.text, s.text);
            }
            // wavelength = c/f
            if ((marked || wavelength) && d.kind == Metres && s.kind == Hertz) {
                if (near(c / s.si))
                    from = {a};
                else if (wavelength)
                    ++tried, failed = fmt::format("the wavelength {} is not c/f of {}", d.text, s.text);
            }
            // Nyquist frequency fs/2, Nyquist rate 2 fmax
            if (nyquist && d.kind == Hertz && s.kind == Hertz) {
                bool rate = named(v, {"rate"});
                if (near(rate ? 2.0 * s.si : 0.5 * s.si))
                    from = {a}, sampling = rate;
                else if (!rate)
                    ++tried, failed = fmt::format("the Nyquist frequency {} is not half of {}", d.text, s.text);
                else
                    ++tried, failed = fmt::format("the Nyquist rate {} is not twice {}", d.text, s.text);
            }
            for (std::size_t b = 0; b < items.size() && from.empty(); ++b) {
                const Item &t = items[b];
                if (&t == &d || b == a || t.kind != Count)
                    continue;
                // bin width fs/N, record length N/fs, samples = duration x fs
                if (bin && d.kind == Hertz && s.kind == Hertz) {
                    if (near(s.si / t.si))
                        from = {a, b};
                    else
                        ++tried, failed = fmt::format("the bin width {} is not fs/N of {} and {}", d.text, s.text, t.text);
                }
                if ((marked || record) && d.kind == Seconds && s.kind == Hertz && near(t.si / s.si))
                    from = {a, b};
            }
            if ((marked || samples) && d.kind == Count && s.kind == Seconds)
                for (std::size_t b = 0; b < items.size() && from.empty(); ++b)
                    if (&items[b] != &d && b != a && items[b].kind == Hertz && near(s.si * items[b].si))
                        from = {a, b};
        }
        if (from.empty()) {
            if (!failed.empty() && marked && tried == 1)
                doubt(failed);
            continue;
        }
        // Worked out, it is read; but a value an input takes, worked out from one no input takes, is placed
        // as usual ("period 4 ms, i.e. 250 Hz" read for the period's capability gives the frequency).
        bool sources_fit = std::all_of(from.begin(), from.end(), [&](std::size_t a) {
            return items[a].row == SIZE_MAX || fits(items[a].row);
        });
        // "sampled at the Nyquist rate of 8 kHz": a rate to sample at, where the capability takes one, is its input.
        bool takes_rate = sampling && std::any_of(open.begin(), open.end(), [&](const InputSpec *in) {
            std::string m = unicode::lower(in->meaning);
            return compatible(v, *in) && (m.find("sampling rate") != std::string::npos || m.find("sampling frequency") != std::string::npos);
        });
        if ((!fits(d.row) || sources_fit) && !takes_rate)
            aside[d.row] = 1;
    }
}

// "T = 2 ms so f = 500 Hz", "f = 10 GHz, i.e. lambda = 3 cm": a value labelled with another capability's
// symbol, brought by "so", "i.e." or a bracket as 1/x or c/x of a value said right before the mark. One that
// disagrees is doubted by the relation that fails.
bool Reader::label_worked_out(std::size_t label, std::size_t k) {
    static constexpr std::string_view kThen[] = {"so", "giving", "hence", "thus", "therefore"};
    std::size_t mark = restating_mark(label + 1, false);
    if (mark == SIZE_MAX && label > 0 &&
        std::find(std::begin(kThen), std::end(kThen), tok_[label - 1].lower) != std::end(kThen))
        mark = label - 1;
    std::optional<Said> d = said_value(tok_, k, nullptr);
    if (mark == SIZE_MAX || !d || !d->dim)
        return false;
    std::optional<std::size_t> from = restated_from(mark);
    std::optional<Said> s = from ? said_value(tok_, *from, nullptr) : std::nullopt;
    if (!s || !s->dim || s->si <= 0.0)
        return false;
    auto dimension = [](std::string_view unit) {
        auto u = parse_unit(unit);
        return u ? std::optional<Dimension>(u->dim) : std::nullopt;
    };
    static const std::optional<Dimension> hz = dimension("Hz"), sec = dimension("s"), metre = dimension("m");
    if (!hz || !sec || !metre)
        return false;
    auto is = [](const Said &x, const Dimension &dim) { return same_dimension(*x.dim, dim); };
    auto near = [&](double x) { return x >= d->lo - 1e-3 * std::fabs(x) && x <= d->hi + 1e-3 * std::fabs(x); };
    constexpr double c = 299792458.0;
    std::string said = fmt::format("{} {}", tok_[k].text, read_unit_after(tok_, k) ? read_unit_after(tok_, k)->unit : "");
    std::string before = fmt::format("{} {}", tok_[*from].text, read_unit_after(tok_, *from) ? read_unit_after(tok_, *from)->unit : "");
    if ((is(*d, *sec) && is(*s, *hz)) || (is(*d, *hz) && is(*s, *sec))) {
        if (near(1.0 / s->si))
            return true;
        doubt(fmt::format("{} = {} is not 1/{} of {}", tok_[label].text, said, is(*d, *sec) ? "f" : "T", before));
    } else if (is(*d, *metre) && is(*s, *hz)) {
        if (near(c / s->si))
            return true;
        doubt(fmt::format("the wavelength {} is not c/f of {}", said, before));
    }
    return false;
}

} // namespace quvo::reader

namespace quvo {

bool labels_a_thing(const std::vector<QuestionToken> &tokens, std::size_t k) {
    static constexpr std::string_view kBefore[] = {"from", "on", "of", "at", "in", "off", "for", "via"};
    if (k == 0 || k + 1 >= tokens.size() || tokens[k].kind != TokenKind::Word || !reader::label_word(tokens[k].lower) ||
        std::find(std::begin(kBefore), std::end(kBefore), tokens[k - 1].lower) == std::end(kBefore))
        return false;
    const QuestionToken &n = tokens[k + 1];
    // "channel 3", "board B7": a whole number written bare, or capitals with digits.
    const bool number = n.kind == TokenKind::Number && std::isfinite(n.value) && std::floor(n.value) == n.value &&
                        n.value >= 0.0 && std::all_of(n.text.begin(), n.text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const bool designated = n.kind == TokenKind::Word && n.text.size() >= 2 && n.text.size() <= 5 &&
                            n.text[0] >= 'A' && n.text[0] <= 'Z' &&
                            std::any_of(n.text.begin(), n.text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!number && !designated)
        return false;
    // "line 3 m long", "channel 2 kHz wide": a unit or a noun after the number makes it a value.
    if (k + 2 >= tokens.size())
        return true;
    const QuestionToken &after = tokens[k + 2];
    static constexpr std::string_view kJoins[] = {"through", "into", "on", "from", "at", "and", "with", "to", "by",
                                                  "for", "in", "of", "via", "is", "are", "was", "were", "gave",
                                                  "gives", "shows", "showed", "reads", "read", "returned", "returns"};
    if (after.kind == TokenKind::Symbol)
        return after.text != "-" && after.text != "%" && after.text != "/";
    return after.kind == TokenKind::Word && !parse_unit(after.text) &&
           (is_stop_word(after.lower) || std::find(std::begin(kJoins), std::end(kJoins), after.lower) != std::end(kJoins));
}

} // namespace quvo
