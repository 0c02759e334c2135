// Values a question states about something else than the capability's inputs: a year, money, a part
// or model number, a count of people or of things, or a value with a unit that its own words say belongs
// to another thing ("a 2.4 GHz link" beside a bit error rate). Such a value is set aside: it is neither
// placed nor counted as a value the reading could not place. Whenever the value's words could name an
// input, or the answer could change with it, it stays unread and the reading doubts.
#include "ask/ask_context_parts.hpp"

namespace quvo::reader {

namespace context_parts {

// "1978", "2024": four digits as written, in the years a question speaks of.
bool year_like(const QuestionToken &t) {
    return t.text.size() == 4 && all_digits(t.text) && t.value >= 1900.0 && t.value <= 2099.0;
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

bool clause_word_break(std::string_view w) {
    static constexpr std::string_view kWords[] = {"but",  "while", "whereas", "and",     "so",
                                                  "although", "though", "yet", "however", "whilst"};
    return one_of(kWords, w);
}

} // namespace context_parts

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
    auto word_at = [&](std::size_t i) { return normalized_word_at(tok_, i); };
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
               (text_is(k - 2, ",") && k >= 4 && one_of(labels_, k - 3));
    };
    // "bin 100", "harmonic #3", "sample no. 5": the first token of an index noun written right before the
    // number, where no input's meaning says that noun; SIZE_MAX otherwise.
    std::optional<WordSet> meaning_words;
    auto index_named = [&](std::size_t k) -> std::size_t {
        static constexpr std::string_view kIndexNouns[] = {"bin", "harmonic", "sample", "tap", "lag", "element", "coefficient"};
        std::size_t j = k;
        if (text_is(j - 1, "#"))
            --j;
        else if (j > 1 && text_is(j - 1, ".") && tok_[j - 2].lower == "no")
            j -= 2;
        else if (j > 0 && (tok_[j - 1].lower == "number" || tok_[j - 1].lower == "no"))
            --j;
        // "FFT index 50", "bin index 3" ("modulation index 5" is a value)
        const bool indexed = j > 1 && tok_[j - 1].lower == "index" && (one_of(kIndexNouns, tok_[j - 2].lower) || tok_[j - 2].lower == "fft" || tok_[j - 2].lower == "dft");
        // written singular: "samples 1, 2, 3" are values; "sample 7 of 20" is one of a series the question
        // comes from; "coefficient 1/3" is a value
        if (j == 0 || tok_[j - 1].kind != TokenKind::Word || !(indexed || one_of(kIndexNouns, tok_[j - 1].lower)) ||
            text_is(k + 1, ",") || text_is(k + 1, "/") ||
            (word_at(k + 1) == "of" && k + 2 < tok_.size() && tok_[k + 2].kind == TokenKind::Number && !text_is(k + 3, "-")))
            return SIZE_MAX;
        if (!meaning_words) {
            meaning_words.emplace();
            for (const InputSpec &in : proc_.inputs)
                add_words(*meaning_words, in.meaning);
        }
        return meaning_words->contains(word_at(j - 1)) ? SIZE_MAX : j - 1;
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
        bool whole = is_whole(t.value) && t.value >= 0.0;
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
                 tok_[k - 1].lower[0] == 'v' && all_digits(std::string_view(tok_[k - 1].lower).substr(1)) &&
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
                 // ("a track 60 degrees off the line of sight": an angle, written with its unit)
                 !(k + 1 < tok_.size() && (tok_[k + 1].lower == "degrees" || tok_[k + 1].lower == "deg" || tok_[k + 1].text == "\u00b0")) &&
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
        else if (!glued_before && k > 0 && whole && t.text.size() == 3 && all_digits(t.text) && !unit &&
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
                             tok_[m].text.size() == 2 && all_digits(tok_[m].text) && tok_[m].value >= 1.0 &&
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
            all_digits(std::string_view(tok_[k + 1].lower).substr(1))) {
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
                set_aside = j != k && tok_[j].kind == TokenKind::Number && is_whole(tok_[j].value) &&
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
        }
        // "(sample 7 of 20)", "Trace 3 of 10:": which one of a set of things taken, heading the question or in
        // its bracket, where no count the capability takes is said by the noun.
        if (!set_aside && whole && !unit && t.value >= 1.0 && k >= 1 && k + 3 <= tok_.size() && !opens_list(k) &&
            word_at(k + 1) == "of" && k + 2 < tok_.size() && tok_[k + 2].kind == TokenKind::Number &&
            is_whole(tok_[k + 2].value) && tok_[k + 2].value >= t.value &&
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
        // "FFT bin 100", "harmonic #3", "at sample no. 5": an index its noun names, which only an input whose
        // meaning says that noun takes ("sample 5" is no window's length).
        else if (std::size_t noun = !unit && whole ? index_named(k) : SIZE_MAX; noun != SIZE_MAX) {
            doubt(fmt::format("'{}' is an index, which no input of this reading takes", typed_text(tok_, noun, k + 1)));
        }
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
            return is_order(in) || !is_number_type(in.type) || input_named(in.symbol);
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
        if (!takes_order && x >= 1.0 && x <= 4.0 && is_whole(x) && !tok_[k + 1].spaced &&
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
            if (tok_[k].kind != TokenKind::Number || used_[k] || aside[k] || !is_whole(tok_[k].value) ||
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
    // The token after a value in hertz not yet read or set aside, or 0.
    auto after_hertz = [&](std::size_t k) -> std::size_t {
        if (tok_[k].kind != TokenKind::Number || used_[k] || aside[k])
            return 0;
        std::optional<UnitReading> unit = read_unit_after(tok_, k);
        return unit && !unit->prefix_only && unit->unit.ends_with("Hz") ? k + 1 + unit->count : 0;
    };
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
            std::size_t after = after_hertz(k), first = after;
            if (after == 0)
                continue;
            while (after < tok_.size() && after < first + 3 && one_of(kBroadcast, tok_[after].lower))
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
    for (std::size_t k = 0; modulation && !carrier_input && k < tok_.size(); ++k)
        if (std::size_t after = after_hertz(k); after != 0 && after < tok_.size() && tok_[after].lower == "carrier")
            aside[k] = 1;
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
        std::size_t after = after_hertz(k);
        if (after == 0)
            continue;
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
                 !tok_[k - 1].spaced && !tok_[k - 2].spaced && is_whole(tok_[k].value))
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
                     return in.type == "choice" && one_of(in.choices, "square");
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
        return tok_[i].kind == TokenKind::Symbol && one_of(kOperators, tok_[i].text);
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
    auto word_at = [&](std::size_t i) { return normalized_word_at(tok_, i); };
    // a two-digit part of a date, as written: "03", "11"
    auto date_part = [&](std::size_t i, double hi) {
        return number(i) && !tok_[i].spaced && tok_[i].text.size() == 2 && all_digits(tok_[i].text) &&
               tok_[i].value >= 1.0 && tok_[i].value <= hi;
    };
    auto day = [&](std::size_t i) {
        return number(i) && tok_[i].text.size() <= 2 && all_digits(tok_[i].text) && tok_[i].value >= 1.0 &&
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
        if (t.text.size() == 2 && all_digits(t.text) && t.value <= 23.0 && glued(k + 1, ":") && number(k + 2) &&
            !tok_[k + 2].spaced && tok_[k + 2].text.size() == 2 && all_digits(tok_[k + 2].text) &&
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
            all_digits(tok_[k + 2].text) && tok_[k + 2].text.size() == 3 && closes(k + 3) &&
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
            if (t.spaced && k >= 1 && dating(k - 1) && all_digits(t.text) && t.value >= 1.0 && t.value <= 31.0 &&
                t.text.size() <= 2 && month_at(k + 1)) {
                aside[k] = 1;
                if (k + 2 < n && year_like(tok_[k + 2]) && number(k + 2) && closes(k + 3))
                    aside[k + 2] = 1;
                continue;
            }
            if (t.spaced && k >= 2 && month_at(k - 1) && dating(k - 2) && all_digits(t.text) && t.value >= 1.0 &&
                t.value <= 31.0 && t.text.size() <= 2 && closes(k + 1)) {
                aside[k] = 1;
                std::size_t y = text_is(k + 1, ",") ? k + 2 : k + 1;
                if (y < n && year_like(tok_[y]) && number(y) && closes(y + 1))
                    aside[y] = 1;
                continue;
            }
        }
        // "03/11", "14/03/2025": a day and a month written with a slash, zero-padded or with their year.
        if (all_digits(t.text) && t.text.size() <= 2 && glued(k + 1, "/") && number(k + 2) &&
            !tok_[k + 2].spaced && all_digits(tok_[k + 2].text) && tok_[k + 2].text.size() <= 2) {
            double a = t.value, b = tok_[k + 2].value;
            bool valid = a >= 1.0 && b >= 1.0 && a <= 31.0 && b <= 31.0 && std::min(a, b) <= 12.0;
            bool year = glued(k + 3, "/") && number(k + 4) && !tok_[k + 4].spaced &&
                        (year_like(tok_[k + 4]) || (tok_[k + 4].text.size() == 2 && all_digits(tok_[k + 4].text)));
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
    }
    // "RX-433", "LNA-1575", "TX-AM-1": capitals glued by a dash to a whole number name a part, even when the
    // letters are words of the pack, unless they are this capability's own or could name a count it takes.
    // a count, or a choice among numbers ("M-PSK": M of 2, 4, 8, ...)
    auto count_input = [](const InputSpec &in) {
        return in.type == "integer" ||
               (in.type == "choice" && std::any_of(in.choices.begin(), in.choices.end(), [](const std::string &c) {
                    return !c.empty() && all_digits(c);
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
        return false;
    };
    for (std::size_t k = 2; k < n; ++k) {
        if (!number(k) || !glued(k - 1, "-") || tok_[k - 2].kind != TokenKind::Word || tok_[k - 1].spaced ||
            tok_[k].spaced || !all_digits(tok_[k].text) || !closes(k + 1) || text_is(k + 1, ".") ||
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
        for (std::string_view piece : split_all(tok_[k - 2].lower, '-')) {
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
        if (!number(k) || !is_whole(tok_[k].value))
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
            !output_named(tok_[k].text))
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
        std::string w = word_at(j);
        if (w.empty() || is_stop_word(w) || is_generic_word(w) || own_.contains(w) || !model_.word_weights.contains(w) ||
            word_of_inputs_or_results(w))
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

} // namespace quvo::reader
