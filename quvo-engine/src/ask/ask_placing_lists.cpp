// Lists written in words placed on inputs: counted, repeated, labelled and uniform lists, index
// values, ordinal words, subscripts and runs of numbers.
#include "ask/ask_placing_parts.hpp"

namespace quvo::reader {

// Counts said in words: "four carriers", "two signals".
constexpr std::string_view kCounts[] = {"two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};

// "two signals of 10 dBm each": the value as many times as counted.
// "four carriers at 30 dBm each": several values, which a capability without a list input does not take.
void Reader::counted_values() {
    // "the last 3 samples": a response gives its first samples, not the ones that end it.
    static constexpr std::string_view kSampleNouns[] = {"sample", "samples", "value", "values", "output", "outputs",
                                                        "term", "terms", "point", "points"};
    for (std::size_t k = 1; k + 1 < tok_.size(); ++k)
        if (tok_[k].kind == TokenKind::Number && (tok_[k - 1].lower == "last" || tok_[k - 1].lower == "final") &&
            one_of(kSampleNouns, tok_[k + 1].lower) &&
            std::any_of(proc_.inputs.begin(), proc_.inputs.end(),
                        [](const InputSpec &in) { return unicode::lower(in.meaning) == "number of samples"; })) {
            doubt(fmt::format("the {} {} {} are not the first ones this capability gives", tok_[k - 1].text,
                              tok_[k].text, tok_[k + 1].text));
            break;
        }
    if (std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) { return is_list_type(in.type); }))
        return;
    for (std::size_t i = 1; i < tok_.size(); ++i) {
        // "two antennas face each other": one another, no value for each.
        if (tok_[i].lower != "each" || (i + 1 < tok_.size() && tok_[i + 1].lower == "other"))
            continue;
        // "two towers 12 km apart, each 40 m tall": a value of each thing that no input took describes
        // the things, not an input.
        std::size_t each_value = i + 1;
        while (each_value < tok_.size() && each_value < i + 4 && tok_[each_value].kind == TokenKind::Word &&
               is_stop_word(tok_[each_value].lower))
            ++each_value;
        if (each_value < tok_.size() && tok_[each_value].kind == TokenKind::Number && !used_[each_value] &&
            !one_of(values_placed_, each_value))
            continue;
        for (std::size_t back = i; back > 0 && i - back < 10; --back)
            if (one_of(kCounts, tok_[back - 1].lower)) {
                doubt(fmt::format("'{} ... each' gives several values, which this capability does not take", tok_[back - 1].text));
                return;
            }
        // "the sidebands each 2 V": a plural noun's each, however many.
        if (const QuestionToken &noun = tok_[i - 1]; noun.kind == TokenKind::Word && noun.lower.size() > 4 &&
                                                    noun.lower.ends_with("s") && normalize_word(noun.lower) != noun.lower &&
                                                    !parse_unit(noun.text)) {
            doubt(fmt::format("'{} each' gives several values, which this capability does not take", noun.text));
            return;
        }
    }
    // "Three carriers ...: 10 dBm, 13 dBm and 7 dBm": a count of the values listed after it, where this
    // reading left some of them unread.
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || (k > 0 && tok_[k - 1].text == ","))
            continue;
        std::vector<std::size_t> run = number_run(k);
        if (run.size() < 2 || std::all_of(run.begin(), run.end(), [&](std::size_t j) { return used_[j] != 0; }))
            continue;
        for (std::size_t c = 0; c + 1 < k; ++c) {
            auto at = std::find(std::begin(kCounts), std::end(kCounts), tok_[c].lower);
            if (at == std::end(kCounts) || used_[c] || tok_[c + 1].kind != TokenKind::Word ||
                static_cast<std::size_t>(at - std::begin(kCounts)) + 2 != run.size())
                continue;
            doubt(fmt::format("'{}' counts the values listed, which this capability does not take", tok_[c].text));
            return;
        }
        // "Combined power of 20 dBm, 20 dBm and 17 dBm", "the sum of ...", "... added together": the values
        // listed are joined, which a reading that leaves some of them unread does not do.
        static constexpr std::string_view kJoining[] = {"combined", "combine", "total", "sum", "summed",
                                                        "aggregate", "together", "add", "adding", "added"};
        for (std::size_t c = 0; c < tok_.size(); ++c)
            if (tok_[c].kind == TokenKind::Word && one_of(kJoining, tok_[c].lower)) {
                doubt(fmt::format("'{}' joins the values listed, which this capability does not take", tok_[c].text));
                return;
            }
        k = run.back();
    }
}

// "x = 1, 0, -1, 0 repeated four times (16 samples)": a list said to repeat a counted number of times is the
// list written out that many times, when one list was placed; a length said in brackets after it is that list's.
void Reader::repeated_list_counts() {
    static constexpr std::string_view kTimes[] = {"twice", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
    for (std::size_t e = 1; e + 1 < tok_.size(); ++e) {
        if ((tok_[e].lower != "repeated" && tok_[e].lower != "repeating") || used_[e] ||
            !(tok_[e - 1].kind == TokenKind::Number || tok_[e - 1].kind == TokenKind::List || tok_[e - 1].text == "]"))
            continue;
        std::size_t times = 0, said = 2;
        const QuestionToken &c = tok_[e + 1];
        if (auto w = std::find(std::begin(kTimes), std::end(kTimes), c.lower); w != std::end(kTimes))
            times = w == std::begin(kTimes) ? 2 : static_cast<std::size_t>(w - std::begin(kTimes)) + 1;
        else if (c.kind == TokenKind::Number && c.value >= 2.0 && c.value <= 64.0 && c.value == std::floor(c.value))
            times = static_cast<std::size_t>(c.value);
        if (times == 0)
            return;
        InputValue *one = nullptr;
        for (auto &[symbol, value] : placed_)
            if (value.is_json() && value.json().is_array() && !value.json().as_array().empty()) {
                if (one)
                    return;
                one = &value;
            }
        if (!one)
            return;
        Json::Array once = one->json().as_array(), tiled;
        for (std::size_t t = 0; t < times; ++t)
            tiled.insert(tiled.end(), once.begin(), once.end());
        mark_used(e, e + said);
        std::size_t b = e + said;
        if (b + 3 < tok_.size() && tok_[b].text == "(" && tok_[b + 1].kind == TokenKind::Number &&
            tok_[b + 1].value == static_cast<double>(tiled.size()) && normalize_word(tok_[b + 2].lower) == "sample" && tok_[b + 3].text == ")")
            mark_used(b, b + 4);
        *one = InputValue::from_json(Json::array(std::move(tiled)));
        return;
    }
}

void Reader::repeated_lists(std::vector<std::pair<std::size_t, Json>> &values) {
    for (std::size_t i = 1; i < tok_.size(); ++i) {
        if (tok_[i].lower != "each")
            continue;
        std::size_t j = i - 1;
        if (tok_[j].kind == TokenKind::Word && j > 0)
            --j;
        // "four carriers, each at 13 dBm": the value after "each", with its unit.
        std::size_t end = i; // the tokens from j up to here belong to the value
        // "4 tones each at -12 dBm": a count before a noun, no value of each.
        bool counted_noun = j + 1 < i && tok_[j].kind == TokenKind::Number && !read_unit_after(tok_, j) &&
                            !tok_[j + 1].lower.starts_with("db");
        if (tok_[j].kind != TokenKind::Number || counted_noun) {
            std::size_t k = i + 1;
            if (k < tok_.size() && (tok_[k].lower == "at" || tok_[k].lower == "of" || tok_[k].lower == "is"))
                ++k;
            // "each putting out 40 dBm", "each delivering 2 W": a verb of giving out between.
            else if (k + 1 < tok_.size() && tok_[k].kind == TokenKind::Word &&
                     (tok_[k].lower.ends_with("ing") || tok_[k].lower.ends_with("s")) && tok_[k].lower != "is")
                k += tok_[k + 1].lower == "out" && k + 2 < tok_.size() ? 2 : 1;
            if (k >= tok_.size() || tok_[k].kind != TokenKind::Number)
                continue;
            j = k;
            std::optional<UnitReading> unit = read_unit_after(tok_, k);
            end = k + 1 + (unit ? unit->count : 0);
            used_[i] = 1;
        }
        if (tok_[j].kind != TokenKind::Number || used_[j])
            continue;
        // "3 stages of 10 dB each": a level in decibels is a list only of levels in decibels, and a value in a
        // unit is no filter's coefficient.
        bool decibels = j + 1 < tok_.size() && tok_[j + 1].lower.starts_with("db");
        std::optional<UnitReading> unit = read_unit_after(tok_, j);
        if (std::none_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
                std::string m = unicode::lower(in.meaning);
                return is_list_type(in.type) && (decibels ? m.find(" db") != std::string::npos
                                                          : !(unit && !unit->prefix_only) || m.find("coefficient") == std::string::npos);
            }))
            continue;
        for (std::size_t back = std::min(i, j); back > 0 && std::min(i, j) - back < 8; --back) {
            const QuestionToken &t = tok_[back - 1];
            std::size_t count = 0;
            auto word = std::find(std::begin(kCounts), std::end(kCounts), t.lower);
            if (word != std::end(kCounts))
                count = static_cast<std::size_t>(word - std::begin(kCounts)) + 2;
            // "4 PAs, each ...": a small whole number right before a plural noun counts them.
            if (t.kind == TokenKind::Number && back < tok_.size() && tok_[back].kind == TokenKind::Word &&
                tok_[back].lower.size() > 2 && tok_[back].lower.ends_with("s") && !read_unit_after(tok_, back - 1) &&
                t.value >= 2.0 && t.value <= 16.0 && t.value == std::floor(t.value) && t.text.find('.') == std::string::npos)
                count = static_cast<std::size_t>(t.value), used_[back - 1] = 1;
            if (count == 0)
                continue;
            Json::Array items(count, Json::number(tok_[j].value * run_scale(j)));
            used_[j] = 1;
            mark_used(j + 1, end);
            values.emplace_back(j, Json::array(std::move(items)));
            break;
        }
    }
}

// "NF 2 dB and 15 dB gain, then NF 6 dB and 20 dB gain": numbers each labelled by a word of one list
// input, gathered in order into that input's list. "stage 2:" numbers a stage, no value; "G" labels a gain.
// For stages' noise figures and gains, "2 dB of cable loss" is a passive stage whose gain is -2 dB and
// whose noise figure is 2 dB; then every stage must be one noise figure and one gain written together.
bool Reader::labelled_lists(const std::vector<const InputSpec *> &open) {
    std::vector<WordSet> words;
    for (const InputSpec *in : open)
        words.push_back(input_words(*in));
    std::optional<std::size_t> nf_list, gain_list;
    for (std::size_t c = 0; c < open.size(); ++c) {
        std::string m = unicode::lower(open[c]->meaning);
        if (m.find("noise figure") != std::string::npos && m.find("each stage") != std::string::npos)
            nf_list = c;
        else if (m.find("gain") != std::string::npos && m.find("each stage") != std::string::npos)
            gain_list = c;
    }
    bool stages = nf_list && gain_list && open.size() == 2;
    constexpr std::size_t kLoss = SIZE_MAX;
    auto label_of = [&](std::size_t i) -> std::optional<std::size_t> {
        if (i >= tok_.size() || tok_[i].kind != TokenKind::Word)
            return std::nullopt;
        std::string w = normalize_word(without_apostrophes(tok_[i].lower));
        if (w.starts_with("db-")) // "2 dB-loss"
            w = normalize_word(w.substr(3));
        if (stages && (w == "loss" || w == "attenuation"))
            return kLoss;
        // "G 18"; a lower-case "g" only as a label right before its number ("nf 1.2 g 18").
        if (stages && (tok_[i].text == "G" ||
                       (tok_[i].text == "g" && i + 1 < tok_.size() &&
                        (tok_[i + 1].kind == TokenKind::Number || tok_[i + 1].text == "="))))
            return gain_list;
        if (w == "db" || is_stop_word(w))
            return std::nullopt;
        std::optional<std::size_t> found;
        for (std::size_t c = 0; c < open.size(); ++c) {
            if (!words[c].contains(w))
                continue;
            if (found)
                return std::nullopt;
            found = c;
        }
        return found;
    };
    auto link = [&](std::size_t i) {
        return i < tok_.size() && (tok_[i].lower == "of" || tok_[i].lower == "is" || tok_[i].text == "=");
    };
    struct Labelled {
        std::size_t k;
        std::size_t c;
    };
    // The word that says a value is a loss, read by making the value a passive stage.
    auto loss_word = [&](std::size_t k) -> std::optional<std::size_t> {
        for (std::size_t i = k >= 2 ? k - 2 : 0; i < tok_.size() && i <= k + 5; ++i)
            if (i != k && label_of(i) == kLoss)
                return i;
        return std::nullopt;
    };
    // "nf 1.2 g 18": the "g" labels the next number; it is no unit of this one.
    auto g_label = [&](std::size_t k) { return stages && k + 1 < tok_.size() && tok_[k + 1].text == "g" && label_of(k + 1) == gain_list; };
    auto value = [&](std::size_t k) { return g_label(k) ? tok_[k].value : tok_[k].value * run_scale(k); };
    std::vector<Labelled> order;
    // "LNA 1.5/20, mixer 7/8 (NF dB / gain dB)": the two labels a legend pairs by a slash, which label the two
    // values of each slashed pair.
    std::optional<std::pair<std::size_t, std::size_t>> legend;
    std::vector<std::size_t> slashes; // read with the pairs
    for (std::size_t i = 0; stages && i + 2 < tok_.size() && !legend; ++i) {
        std::optional<std::size_t> first = label_of(i);
        if (!first || *first == kLoss)
            continue;
        std::size_t j = i + 1 + (tok_[i + 1].lower == "db");
        if (!text_is(j, "/"))
            continue;
        if (std::optional<std::size_t> second = label_of(j + 1); second && *second != kLoss && *second != *first) {
            legend.emplace(*first, *second);
            slashes.push_back(j);
        }
    }
    // The first value of a slashed pair at k ("7/8", "8dB/-6dB") ends at `after`; the second follows a slash.
    auto slashed_first = [&](std::size_t after) {
        return stages && text_is(after, "/") && after + 1 < tok_.size() && tok_[after + 1].kind == TokenKind::Number;
    };
    auto slashed_second = [&](std::size_t k) {
        if (!stages || k < 2 || !text_is(k - 1, "/"))
            return false;
        std::size_t j = k - 2 - (tok_[k - 2].lower == "db" && k >= 3);
        return tok_[j].kind == TokenKind::Number;
    };
    std::vector<std::size_t> stage_numbers, set_against;
    std::optional<std::size_t> stage_count;
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || (k > 0 && tok_[k - 1].text == "^") ||
            (k > 1 && tok_[k - 1].text == "-" && tok_[k - 2].text == "^")) // "z^-2"
            continue;
        std::optional<UnitReading> unit = read_unit_after(tok_, k);
        // "stage 1 NF 2 dB": a label read as a unit ("nF") is the next value's label.
        if (g_label(k) || (stages && unit && unit->count == 1 && label_of(k + 1)))
            unit.reset();
        // "the 1.5 GHz feed": a value of a physical kind is no noise figure or gain; it is left to be set
        // aside by its own words, or counted unplaced.
        if (stages && unit && !unit->prefix_only && !is_dimensionless(unit->parsed.dim))
            continue;
        // "stage 2 NF 6 dB" numbers a stage; "second stage 10 dB noise figure" gives it a value.
        if (stages && k > 0 && !unit && is_whole(tok_[k].value) && normalize_word(tok_[k - 1].lower) == "stage" &&
            !(k + 1 < tok_.size() && tok_[k + 1].lower.starts_with("db"))) {
            stage_numbers.push_back(k);
            continue;
        }
        // "a 2 stage chain", "a 2-stage chain": the count of stages, checked against the stages read.
        std::size_t noun = k + 1 < tok_.size() && tok_[k + 1].text == "-" && !tok_[k + 1].spaced ? k + 2 : k + 1;
        if (stages && !unit && is_whole(tok_[k].value) && noun < tok_.size() &&
            normalize_word(tok_[noun].lower) == "stage") {
            if (stage_count)
                return false;
            stage_count = k;
            continue;
        }
        std::size_t after = k + 1 + (unit ? unit->count : 0);
        if (after < tok_.size() && tok_[after].kind == TokenKind::Word && !unit && tok_[after].lower == "db")
            ++after; // "2 dB gain"
        std::optional<std::size_t> before = k > 0 ? label_of(k - 1) : std::nullopt;
        // "a noise figure of 3 dB", "12 dB of gain": a label over "of".
        if (stages && !before && k > 1 && link(k - 1))
            before = label_of(k - 2);
        std::optional<std::size_t> next = label_of(after);
        if (stages && !next && link(after))
            next = label_of(after + 1);
        // "2 dB of cable loss": the loss a word further on.
        if (stages && !next && link(after) && label_of(after + 2) == kLoss)
            next = kLoss;
        // "6 dB conversion loss", "2 dB cable loss": one word naming the loss between.
        if (stages && !next && after < tok_.size() && tok_[after].kind == TokenKind::Word &&
            !is_stop_word(tok_[after].lower) && label_of(after + 1) == kLoss)
            next = kLoss;
        // "NF 0.8 dB gain 18 dB": a label right before the next number is that number's.
        if (before && next && *before != *next && after + 1 < tok_.size() &&
            tok_[after + 1].kind == TokenKind::Number)
            next.reset();
        if (before && next && *before != *next)
            return false;
        std::optional<std::size_t> c = before ? before : next;
        // "NF 1.5 dB max but measured 1.1 dB", "NF 1.0 dB typical, 1.6 dB max - use the max": a second value
        // of the figure just read, said against it; the one the words pick stands for it, the other is read.
        if (!c && stages && !order.empty() && order.back().c != kLoss && !unit &&
            read_unit_after(tok_, order.back().k).has_value() == unit.has_value() &&
            after > k + 1 && tok_[after - 1].lower == "db" && order.back().k + 1 < tok_.size() &&
            tok_[order.back().k + 1].lower == "db")
            if (std::optional<std::size_t> picked = picked_of_two(order.back().k, k, true)) {
                set_against.push_back(*picked == k ? order.back().k : k);
                order.back().k = *picked;
                continue;
            }
        // "LNA NF 1dB G 20dB, mixer 8dB/-6dB": with no legend, a slashed pair is read in the order the first
        // stage's two labelled values were written.
        if (!c && !unit && !legend && slashed_first(after) && order.size() >= 2 && order[0].c != order[1].c &&
            order[0].c != kLoss && order[1].c != kLoss)
            legend.emplace(order[0].c, order[1].c);
        // A slashed pair without labels of its own, as the legend pairs them.
        if (!c && !unit && legend && (slashed_first(after) || slashed_second(k))) {
            c = slashed_first(after) ? legend->first : legend->second;
            if (slashed_first(after))
                slashes.push_back(after);
        }
        if (!c)
            return false;
        order.push_back({k, *c});
    }
    // "The second stage has 12 dB of gain and a 7 dB NF; the first stage has ...": stages each named by their
    // number, with no word placing one after another, are put in the order of their numbers.
    auto in_stage_order = [&]() {
        static constexpr std::string_view kOrdinalWords[] = {"first", "second", "third", "fourth", "fifth", "sixth"};
        static constexpr std::string_view kPlacing[] = {"after", "behind", "follows", "follow", "following", "preceded",
                                                        "fed", "driven", "last", "final", "previous", "before",
                                                        "ahead", "precedes", "preceding"};
        std::vector<std::pair<std::size_t, std::size_t>> named; // token, stage number
        for (std::size_t i = 0; i + 1 < tok_.size(); ++i) {
            if (one_of(kPlacing, tok_[i].lower))
                return false;
            auto o = std::find(std::begin(kOrdinalWords), std::end(kOrdinalWords), tok_[i].lower);
            if (o != std::end(kOrdinalWords) && normalize_word(tok_[i + 1].lower) == "stage")
                named.emplace_back(i, static_cast<std::size_t>(o - std::begin(kOrdinalWords)) + 1);
            else if (tok_[i].kind == TokenKind::Number && i > 0 && normalize_word(tok_[i - 1].lower) == "stage" &&
                     is_whole(tok_[i].value) && !(i + 1 < tok_.size() && tok_[i + 1].lower.starts_with("db"))) // "stage 10 dB": a value
                named.emplace_back(i, static_cast<std::size_t>(saturating_u64(tok_[i].value)));
        }
        std::vector<std::size_t> stage_of(order.size(), 0), nf(named.size() + 1, 0), gain(named.size() + 1, 0);
        for (std::size_t v = 0; v < order.size(); ++v) {
            for (const auto &[i, n] : named)
                if (i < order[v].k)
                    stage_of[v] = n;
            if (stage_of[v] == 0 || stage_of[v] > named.size() || order[v].c == kLoss)
                return false;
            ++(order[v].c == *nf_list ? nf : gain)[stage_of[v]];
        }
        for (std::size_t n = 1; n <= named.size(); ++n)
            if (nf[n] != 1 || gain[n] != 1)
                return false;
        std::vector<std::size_t> index(order.size());
        for (std::size_t v = 0; v < order.size(); ++v)
            index[v] = v;
        std::stable_sort(index.begin(), index.end(), [&](std::size_t x, std::size_t y) { return stage_of[x] < stage_of[y]; });
        std::vector<Labelled> sorted;
        for (std::size_t v : index)
            sorted.push_back(order[v]);
        order = std::move(sorted);
        return true;
    };
    // "The mixer has NF 7 dB and 10 dB gain; it is preceded by an LNA with NF 1.5 dB and 20 dB gain": two
    // stages, the second written placed before the first by one word between them, are read swapped.
    auto swapped_by_word = [&]() {
        if (order.size() != 4 || order[0].c == order[1].c || order[2].c == order[3].c ||
            std::any_of(order.begin(), order.end(), [&](const Labelled &l) { return l.c == kLoss; }))
            return false;
        static constexpr std::string_view kBack[] = {"preceded", "follows", "after", "behind", "fed", "driven"};
        static constexpr std::string_view kOther[] = {"then", "followed", "following", "last", "final", "previous",
                                                      "before", "ahead", "precedes", "preceding", "feeds", "drives",
                                                      "into", "first", "next"};
        std::optional<std::size_t> back;
        for (std::size_t i = 0; i < tok_.size(); ++i) {
            const std::string &w = tok_[i].lower;
            if (one_of(kOther, w))
                return false;
            if (!one_of(kBack, w))
                continue;
            if (back)
                return false;
            back = i;
        }
        if (!back || *back < order[1].k || *back > order[2].k || *back + 1 >= tok_.size())
            return false;
        const std::string &w = tok_[*back].lower, &n = tok_[*back + 1].lower;
        bool by = w == "preceded" || w == "fed" || w == "driven";
        if ((by && n != "by") || n == "it" || n == "that" || n == "this" || n == "them" || n == "which")
            return false;
        // A stage named by its number must be named for the place it is read in.
        static constexpr std::string_view kOrdinalWords[] = {"first", "second"};
        for (std::size_t i = 0; i + 1 < tok_.size(); ++i) {
            auto o = std::find(std::begin(kOrdinalWords), std::end(kOrdinalWords), tok_[i].lower);
            bool named = o != std::end(kOrdinalWords) && normalize_word(tok_[i + 1].lower) == "stage";
            if (!named && normalize_word(tok_[i].lower) == "stage" && tok_[i + 1].kind == TokenKind::Number &&
                !(i + 2 < tok_.size() && tok_[i + 2].lower.starts_with("db")))
                return false;
            if (named && (o - std::begin(kOrdinalWords) == 1) != (i < *back))
                return false;
        }
        order = {order[2], order[3], order[0], order[1]};
        return true;
    };
    // "The IF amp (NF 10 dB, G 30 dB) follows the mixer (NF 7 dB, G 8 dB), which follows the LNA (...)": each
    // stage written before the one it comes after, one word between every two, the chain read back to front.
    auto reversed_by_words = [&]() {
        if (order.size() < 6 || order.size() % 2 != 0)
            return false;
        for (std::size_t v = 0; v < order.size(); v += 2)
            if (order[v].c == kLoss || order[v + 1].c == kLoss || order[v].c == order[v + 1].c)
                return false;
        static constexpr std::string_view kBack[] = {"preceded", "follows", "after", "behind", "fed", "driven"};
        static constexpr std::string_view kOther[] = {"then", "followed", "following", "last", "final", "previous",
                                                      "before", "ahead", "precedes", "preceding", "feeds", "drives",
                                                      "into", "first", "next", "second", "stage"};
        std::size_t gaps = 0;
        for (std::size_t i = 0; i < tok_.size(); ++i) {
            const std::string &w = tok_[i].lower;
            if (one_of(kOther, normalize_word(w)))
                return false;
            if (!one_of(kBack, w))
                continue;
            const std::string &next = i + 1 < tok_.size() ? tok_[i + 1].lower : std::string();
            bool by = w == "preceded" || w == "fed" || w == "driven";
            if ((by && next != "by") || next == "it" || next == "that" || next == "this" || next == "them")
                return false;
            // One word in each gap between two stages, and none elsewhere.
            std::size_t gap = 0;
            for (std::size_t v = 1; v + 1 < order.size(); v += 2)
                if (order[v].k < i && i < order[v + 1].k)
                    gap = v;
            if (gap == 0 || gaps != (gap - 1) / 2)
                return false;
            ++gaps;
        }
        if (gaps != order.size() / 2 - 1)
            return false;
        std::vector<Labelled> reversed;
        for (std::size_t v = order.size(); v >= 2; v -= 2)
            reversed.insert(reversed.end(), {order[v - 2], order[v - 1]});
        order = std::move(reversed);
        return true;
    };
    if (stages && !stages_in_written_order() && !in_stage_order() && !swapped_by_word() && !reversed_by_words())
        return false;
    std::vector<std::vector<std::pair<std::size_t, double>>> gathered(open.size());
    bool losses = std::any_of(order.begin(), order.end(), [&](const Labelled &l) { return l.c == kLoss; });
    auto one_clause = [&](std::size_t a, std::size_t b) {
        for (std::size_t i = a + 1; i < b; ++i) {
            const std::string &w = tok_[i].lower;
            if (w == ";" || w == "." || w == "then" || w == "followed" || w == "into" || w == "feeds" ||
                w == "feeding" || w == "next" || w == "after" || w == "before")
                return false;
        }
        return true;
    };
    std::vector<std::size_t> merged; // a passive stage's noise figure, the same as its loss
    if (!losses) {
        for (const Labelled &l : order)
            gathered[l.c].emplace_back(l.k, value(l.k));
    } else {
        // Stage by stage: a loss alone, a loss with a noise figure equal to it, or a noise figure and a gain.
        for (std::size_t i = 0; i < order.size();) {
            const Labelled &l = order[i];
            double x = value(l.k);
            if (l.c == kLoss) {
                if (x < 0.0)
                    return false;
                gathered[*nf_list].emplace_back(l.k, x);
                gathered[*gain_list].emplace_back(l.k, -x);
                if (std::optional<std::size_t> w = loss_word(l.k))
                    out_.qualifiers_read.push_back(*w);
                ++i;
                // "filter loss 2 dB (NF 2 dB, gain -2 dB)": the passive stage's own figures said again in
                // its clause are that stage, not another one.
                std::size_t again = i;
                bool nf_again = false, gain_again = false;
                while (again < order.size() && again < i + 2 && one_clause(l.k, order[again].k)) {
                    double y = value(order[again].k);
                    if (order[again].c == *nf_list && !nf_again && y == x)
                        nf_again = true;
                    else if (order[again].c == *gain_list && !gain_again && y == -x)
                        gain_again = true;
                    else
                        break;
                    ++again;
                }
                if (gain_again) {
                    for (std::size_t j = i; j < again; ++j)
                        merged.push_back(order[j].k);
                    i = again;
                    continue;
                }
                if (i < order.size() && order[i].c == *nf_list &&
                    (i + 1 == order.size() || order[i + 1].c != *gain_list)) {
                    if (value(order[i].k) != x)
                        return false; // the passive stage's own noise figure, said otherwise
                    merged.push_back(order[i].k);
                    ++i;
                }
                continue;
            }
            // "a mixer with 7 dB NF and 6 dB conversion loss": a noise figure and the loss of its own stage,
            // said in one clause.
            if (l.c == *nf_list && i + 1 < order.size() && order[i + 1].c == kLoss &&
                one_clause(l.k, order[i + 1].k) && value(order[i + 1].k) >= 0.0) {
                gathered[l.c].emplace_back(l.k, x);
                gathered[*gain_list].emplace_back(order[i + 1].k, -value(order[i + 1].k));
                if (std::optional<std::size_t> w = loss_word(order[i + 1].k))
                    out_.qualifiers_read.push_back(*w);
                i += 2;
                continue;
            }
            if (i + 1 >= order.size() || order[i + 1].c == kLoss || order[i + 1].c == l.c)
                return false;
            gathered[l.c].emplace_back(l.k, x);
            gathered[order[i + 1].c].emplace_back(order[i + 1].k, value(order[i + 1].k));
            i += 2;
        }
    }
    // "two identical stages, each NF 3 dB and gain 10 dB": one stage's figures said of a counted run of
    // alike stages are every stage's.
    if (stages && !losses && gathered[*nf_list].size() == 1 && gathered[*gain_list].size() == 1) {
        static constexpr std::string_view kStages[] = {"stage", "amplifier", "amp", "lna", "block", "module", "unit"};
        bool alike = std::any_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
            return t.lower == "identical" || t.lower == "each" || t.lower == "same";
        });
        std::optional<std::size_t> count;
        bool several = false;
        for (std::size_t c = 0; c + 1 < tok_.size(); ++c) {
            auto word = std::find(std::begin(kCounts), std::end(kCounts), tok_[c].lower);
            if (word == std::end(kCounts))
                continue;
            for (std::size_t d = 1; d <= 2 && c + d < tok_.size(); ++d) {
                const std::string &noun = tok_[c + d].lower;
                if (noun.size() > 1 && noun.ends_with("s") && one_of(kStages, normalize_word(noun))) {
                    several = several || count.has_value();
                    count = static_cast<std::size_t>(word - std::begin(kCounts)) + 2;
                    break;
                }
            }
        }
        if (!count && stage_count && is_whole(tok_[*stage_count].value) && tok_[*stage_count].value >= 2.0 &&
            tok_[*stage_count].value <= 10.0)
            count = static_cast<std::size_t>(tok_[*stage_count].value);
        if (alike && count && !several)
            for (auto &g : gathered)
                g.assign(*count, g.front());
    }
    for (const auto &g : gathered) {
        if (g.size() < 2 || g.size() != gathered.front().size())
            return false;
    }
    if (stage_count && tok_[*stage_count].value != static_cast<double>(gathered.front().size()))
        return false;
    for (std::size_t c = 0; c < open.size(); ++c) {
        Json::Array items;
        for (const auto &[k, x] : gathered[c]) {
            items.push_back(Json::number(x));
            used_[k] = 1;
        }
        placed_.insert_or_assign(open[c]->symbol, InputValue::from_json(Json::array(std::move(items))));
    }
    for (std::size_t k : stage_numbers)
        used_[k] = 1;
    if (stage_count)
        used_[*stage_count] = 1;
    for (std::size_t k : merged)
        used_[k] = 1;
    for (std::size_t k : set_against)
        used_[k] = 1;
    for (std::size_t k : slashes)
        used_[k] = 1;
    return true;
}

// Stages gathered in the order they are written are in signal order only when no word says otherwise:
// stages numbered out of order ("the second stage ..., the first stage ..."), or one placed by a word
// that looks back ("after the LNA", "preceded by", "a cable ahead of it").
bool Reader::stages_in_written_order() const {
    static constexpr std::string_view kOrdinalWords[] = {"first", "second", "third", "fourth", "fifth", "sixth"};
    static constexpr std::string_view kBackward[] = {"after", "behind", "follows", "follow", "following", "preceded",
                                                     "fed", "driven", "last", "final", "previous"};
    static constexpr std::string_view kForward[] = {"before", "ahead", "precedes", "preceding"};
    std::size_t last = 0;
    for (std::size_t i = 0; i < tok_.size(); ++i) {
        const std::string &w = tok_[i].lower;
        std::size_t at = 0;
        // "the second stage", "the 2nd stage", "stage 2"; not "input first".
        auto stage_at = [&](std::size_t j) { return j < tok_.size() && normalize_word(tok_[j].lower) == "stage"; };
        if (auto o = std::find(std::begin(kOrdinalWords), std::end(kOrdinalWords), w);
            o != std::end(kOrdinalWords) && stage_at(i + 1))
            at = static_cast<std::size_t>(o - std::begin(kOrdinalWords)) + 1;
        else if (tok_[i].kind == TokenKind::Number && is_whole(tok_[i].value) && i + 1 < tok_.size() &&
                 !tok_[i + 1].spaced && is_ordinal_suffix(tok_[i + 1].lower) && stage_at(i + 2))
            at = static_cast<std::size_t>(saturating_u64(tok_[i].value));
        else if (tok_[i].kind == TokenKind::Number && is_whole(tok_[i].value) && i > 0 &&
                 normalize_word(tok_[i - 1].lower) == "stage")
            at = static_cast<std::size_t>(tok_[i].value);
        if (at != 0) {
            if (at <= last)
                return false;
            last = at;
        }
        if (one_of(kBackward, w)) {
            // "... 10 dB gain. Last an IF amp": a sentence opening with "Last" after stages written with their
            // values puts the one it names last, where it is written.
            bool stated_before = std::any_of(tok_.begin(), tok_.begin() + static_cast<std::ptrdiff_t>(i),
                                             [](const QuestionToken &t) { return t.kind == TokenKind::Number; });
            bool opens = i > 0 && tok_[i - 1].text == ".";
            bool closing = (w == "last" || w == "final") && opens && i + 1 < tok_.size() && normalize_word(tok_[i + 1].lower) != "stage";
            if (!stated_before || !closing)
                return false;
        }
        if (one_of(kForward, w)) {
            std::size_t j = i + 1 + (i + 1 < tok_.size() && tok_[i + 1].lower == "of");
            if (j >= tok_.size() || tok_[j].lower == "it" || tok_[j].lower == "them")
                return false;
        }
    }
    return true;
}

// "numerator coefficient 0.2", "a numerator of 0.5": one number that a filter's coefficient list is named by
// is that list, of one coefficient.
void Reader::lone_coefficients() {
    auto joined = [&](std::size_t i) { return i < tok_.size() && (tok_[i].text == "," || tok_[i].lower == "and"); };
    for (std::size_t k = 1; k < tok_.size(); ++k) {
        // "numerator 1 3 3 1" is no list the reader reads, and no one coefficient either.
        if (tok_[k].kind != TokenKind::Number || used_[k] || read_unit_after(tok_, k) || counts_parts(k) ||
            (k + 1 < tok_.size() && tok_[k + 1].kind == TokenKind::Number) || tok_[k - 1].kind == TokenKind::Number ||
            (joined(k + 1) && k + 2 < tok_.size() && tok_[k + 2].kind == TokenKind::Number) ||
            (k >= 2 && joined(k - 1) && tok_[k - 2].kind == TokenKind::Number))
            continue;
        std::string w;
        for (std::size_t j = k, words = 0; j > 0 && words < 4; --j) {
            const QuestionToken &t = tok_[j - 1];
            std::string n = t.kind == TokenKind::Word ? normalize_word(t.lower) : t.text;
            if (n == "=" || n == "is" || n == "of" || n == "coefficient" || n == "a" || n == "the" || n == "just" ||
                n == "only" || n == "single") {
                words += t.kind == TokenKind::Word;
                continue;
            }
            if (t.kind == TokenKind::Word)
                w = n;
            break;
        }
        if (w.empty())
            continue;
        const InputSpec *named = nullptr;
        std::size_t found = 0;
        for (const InputSpec &in : proc_.inputs)
            if (in.type == "vector" && !placed_.contains(in.symbol) &&
                unicode::lower(in.meaning).find("coefficient") != std::string::npos && list_words(in).contains(w))
                named = &in, ++found;
        if (found != 1)
            continue;
        placed_.insert_or_assign(named->symbol, InputValue::from_json(Json::array({Json::number(tok_[k].value)})));
        used_[k] = 1;
    }
}

// "real parts all zero", "four taps all 0.25", "eight samples all equal to 1": a list said as one value
// repeated. Its length comes from a count said with it, or from the other list where the capability
// takes lists of one length; with neither, or where the two disagree, it stays open.
void Reader::uniform_lists() {
    static constexpr std::string_view kCounts[] = {"two", "three", "four", "five", "six", "seven", "eight",
                                                   "nine", "ten", "eleven", "twelve", "sixteen"};
    auto count_at = [&](std::size_t c) -> std::size_t {
        const QuestionToken &t = tok_[c];
        if (t.kind == TokenKind::Word) {
            auto at = std::find(std::begin(kCounts), std::end(kCounts), t.lower);
            if (at == std::end(kCounts))
                return 0;
            std::size_t i = static_cast<std::size_t>(at - std::begin(kCounts));
            return i + 2 == 13 ? 16 : i + 2;
        }
        if (t.kind == TokenKind::Number && !used_[c] && t.value >= 1.0 && t.value <= 64.0 && is_whole(t.value) &&
            t.text.find('.') == std::string::npos && !read_unit_after(tok_, c))
            return static_cast<std::size_t>(t.value);
        return 0;
    };
    bool equal_lengths = std::any_of(proc_.assumptions.begin(), proc_.assumptions.end(), [](const std::string &a) {
        std::string l = unicode::lower(a);
        return l.find("same length") != std::string::npos || l.find("equal length") != std::string::npos;
    });
    const std::size_t n = tok_.size();
    for (std::size_t i = 1; i + 1 < n; ++i) {
        if (tok_[i].lower != "all" || used_[i])
            continue;
        // The value: "all 0.25", "all equal to 1", "all = 0", "all zero", "all zeros".
        std::size_t v = i + 1;
        if (v + 1 < n && (tok_[v].lower == "equal" || tok_[v].lower == "equals" || tok_[v].lower == "set"))
            v += (tok_[v + 1].lower == "to") ? 2 : 1;
        else if (tok_[v].text == "=")
            ++v;
        if (v >= n)
            continue;
        double value = 0.0;
        if (tok_[v].kind == TokenKind::Number) {
            if (used_[v] || read_unit_after(tok_, v))
                continue;
            value = tok_[v].value;
        } else if (tok_[v].lower == "zero" || tok_[v].lower == "zeros" || tok_[v].lower == "zeroes") {
            value = 0.0;
        } else {
            continue;
        }
        // The words naming the list, right before "all"; a count among them is its length.
        std::vector<std::size_t> words;
        std::size_t count = 0, count_token = n;
        bool negated = false;
        for (std::size_t j = i; j > 0 && i - j < 5; --j) {
            const QuestionToken &t = tok_[j - 1];
            if (t.kind == TokenKind::List || (t.kind == TokenKind::Number && !count_at(j - 1)) || t.text == "." ||
                t.text == ";")
                break;
            if (t.lower == "not" || t.lower == "nearly" || t.lower == "almost" || t.lower == "but")
                negated = true;
            if (std::size_t c = count_at(j - 1); c && count == 0 && j < i) {
                count = c, count_token = j - 1;
                break;
            }
            if (t.kind == TokenKind::Word)
                words.push_back(j - 1);
        }
        if (negated || words.empty())
            continue;
        // "the 3-tap FIR whose coefficients are all 0.25", "a three-tap filter with taps all 1": the count of
        // taps joined to its noun a few words before, where the words name the taps.
        for (std::size_t j = i; count == 0 && j > 0 && i - j < 8; --j) {
            const QuestionToken &t = tok_[j - 1];
            if (t.kind == TokenKind::List || t.text == "." || t.text == ";")
                break;
            std::size_t c = 0;
            if (t.kind == TokenKind::Word && (t.lower == "tap" || t.lower == "taps") && j >= 3 && text_is(j - 2, "-") &&
                !tok_[j - 1].spaced && !tok_[j - 2].spaced)
                c = count_at(j - 3), count_token = j - 3;
            if (c)
                count = c;
            else
                count_token = n;
        }
        // "(4 of them)", ", eight of them": a count after the value.
        for (std::size_t a = v + 1; a + 2 < n && a <= v + 2; ++a)
            if (std::size_t c = count_at(a); c && tok_[a + 1].lower == "of" && tok_[a + 2].lower == "them") {
                if (count && count != c)
                    count = 0, count_token = n;
                else
                    count = c, count_token = a;
                break;
            }
        const InputSpec *best = nullptr;
        std::size_t best_score = 0, rival = 0;
        for (const InputSpec &in : proc_.inputs) {
            if (!is_list_type(in.type) || in.type != "vector" || placed_.contains(in.symbol))
                continue;
            WordSet named = list_words(in);
            std::size_t score = 0;
            for (std::size_t w : words)
                score += named.contains(normalize_word(tok_[w].lower));
            if (score > best_score)
                rival = best_score, best_score = score, best = &in;
            else
                rival = std::max(rival, score);
        }
        if (!best || best_score == 0 || rival == best_score)
            continue;
        std::size_t length = count;
        if (equal_lengths) {
            for (const InputSpec &in : proc_.inputs) {
                auto other = placed_.find(in.symbol);
                if (&in == best || !is_list_type(in.type) || other == placed_.end())
                    continue;
                Json json = input_to_json(other->second);
                if (!json.is_array() || json.as_array().empty())
                    continue;
                std::size_t m = json.as_array().size();
                if (length && length != m) {
                    doubt(fmt::format("'{} all {}' is not as long as {}", tok_[words.front()].text, tok_[v].text, in.symbol));
                    length = 0;
                    used_[i] = used_[v] = 1;
                    break;
                }
                length = m;
            }
        }
        if (length == 0 || length > 4096)
            continue;
        placed_.insert_or_assign(best->symbol,
                                 InputValue::from_json(Json::array(Json::Array(length, Json::number(value)))));
        used_[i] = used_[v] = 1;
        if (count_token < n)
            used_[count_token] = 1;
    }
}

// "I push six samples of 1 into it": a count of samples of one value is that many of it, on the one open
// list of samples.
void Reader::counted_constant_lists() {
    const std::size_t n = tok_.size();
    for (std::size_t c = 0; c + 3 < n; ++c) {
        const QuestionToken &count = tok_[c];
        if (count.kind != TokenKind::Number || used_[c] || !is_whole(count.value) || count.value < 2.0 ||
            count.value > 64.0 || (tok_[c + 1].lower != "samples" && tok_[c + 1].lower != "values") ||
            tok_[c + 2].lower != "of")
            continue;
        std::size_t v = c + 3;
        if (tok_[v].kind != TokenKind::Number || used_[v] || read_unit_after(tok_, v))
            continue;
        const InputSpec *target = nullptr;
        std::size_t found = 0;
        for (const InputSpec &in : proc_.inputs)
            if (in.type == "vector" && !placed_.contains(in.symbol) && list_words(in).contains("sample"))
                target = &in, ++found;
        if (found != 1)
            continue;
        auto length = static_cast<std::size_t>(count.value);
        placed_.insert_or_assign(target->symbol,
                                 InputValue::from_json(Json::array(Json::Array(length, Json::number(tok_[v].value)))));
        used_[c] = used_[v] = 1;
    }
}

// "which denominator coefficients [1, a1, a2]": a list written as a result's meaning writes its items names
// the form of that result, no value.
bool Reader::names_result_form(std::string_view text) const {
    if (text.size() < 3 || !(text.front() == '[' || text.front() == '(') || !(text.back() == ']' || text.back() == ')'))
        return false;
    std::string items = remove_whitespace(text.substr(1, text.size() - 2));
    if (std::none_of(items.begin(), items.end(), [](char c) { return c >= 'a' && c <= 'z'; }) || items.find(',') == std::string::npos)
        return false;
    // the meaning with no space beside a comma, other words kept apart
    auto squeezed = [](std::string_view t) {
        std::string out;
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (t[i] == ' ') {
                std::size_t next = t.find_first_not_of(' ', i);
                if ((!out.empty() && out.back() == ',') || (next != std::string_view::npos && t[next] == ','))
                    continue;
            }
            out += t[i];
        }
        return out;
    };
    return std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
        std::string m = squeezed(o.meaning);
        std::size_t at = m.find(items);
        // whole items only: "1,a1,a2" is not found inside "11,a1,a2"
        return at != std::string::npos && (at == 0 || !std::isalnum(static_cast<unsigned char>(m[at - 1]))) &&
               (at + items.size() == m.size() || !std::isalnum(static_cast<unsigned char>(m[at + items.size()])));
    });
}

// "real parts [0, 4, 0, 0] and zero imaginary parts", "the imaginary parts are all zero": a list of
// imaginary parts said to be zero is as many zeros as the real parts placed.
void Reader::zero_imaginary_parts() {
    const InputSpec *imaginary = nullptr, *real = nullptr;
    for (const InputSpec &in : proc_.inputs) {
        std::string m = unicode::lower(in.meaning);
        if (is_list_type(in.type) && m.starts_with("imaginary part"))
            imaginary = &in;
        else if (is_list_type(in.type) && m.starts_with("real part"))
            real = &in;
    }
    if (!imaginary || !real || placed_.contains(imaginary->symbol))
        return;
    auto it = placed_.find(real->symbol);
    if (it == placed_.end() || !it->second.is_json() || !it->second.json().is_array() || it->second.json().as_array().empty())
        return;
    std::size_t length = it->second.json().as_array().size();
    const std::size_t n = tok_.size();
    auto zero_word = [&](std::size_t j) {
        return j < n && !used_[j] && (tok_[j].lower == "zero" || tok_[j].lower == "zeros" || tok_[j].lower == "zeroes");
    };
    for (std::size_t k = 0; k < n; ++k) {
        if (used_[k] || !tok_[k].lower.starts_with("imaginary"))
            continue;
        std::vector<std::size_t> said;
        if (k > 0 && zero_word(k - 1))
            said.push_back(k - 1);
        std::size_t j = k + 1;
        while (j < n && (tok_[j].lower == "are" || tok_[j].lower == "is" || tok_[j].lower == "all"))
            ++j;
        if (said.empty() && zero_word(j))
            said.push_back(j);
        if (said.empty())
            continue;
        placed_.insert_or_assign(imaginary->symbol, InputValue::from_json(Json::array(Json::Array(length, Json::number(0.0)))));
        used_[said.front()] = used_[k] = 1;
        return;
    }
}

// The question calls its filter an FIR and says no word of feedback.
bool Reader::fir_said() const {
    static constexpr std::string_view kFir[] = {"fir", "nonrecursive", "non-recursive", "transversal"};
    if (fir_feedback_said())
        return false;
    return std::any_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
        return t.kind == TokenKind::Word && one_of(kFir, t.lower);
    });
}

bool Reader::fir_feedback_said() const {
    static constexpr std::string_view kFeedback[] = {"iir", "recursive", "feedback", "denominator", "den", "denom",
                                                     "autoregressive", "resonator", "biquad"};
    return std::any_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
        return t.kind == TokenKind::Word && one_of(kFeedback, t.lower);
    });
}

// "the 3-tap filter h = [1, -1, 0.5]": a filter given by its taps alone is an FIR, where no word speaks of
// feedback.
bool Reader::taps_said() const {
    bool taps = std::any_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
        return t.kind == TokenKind::Word && (t.lower == "tap" || t.lower == "taps");
    });
    return taps && !fir_feedback_said();
}

// "the step response of the FIR [1, 1, 1]": an FIR's denominator is 1, where its numerator is placed and
// no word speaks of feedback.
void Reader::fir_denominator() {
    if (!fir_said())
        return;
    const InputSpec *den = nullptr;
    bool numerator = false;
    for (const InputSpec &in : proc_.inputs) {
        std::string m = unicode::lower(in.meaning);
        if (in.type == "vector" && m.find("denominator") != std::string::npos && !placed_.contains(in.symbol))
            den = &in;
        numerator = numerator || (m.find("numerator") != std::string::npos && placed_.contains(in.symbol));
    }
    if (den && den->required && numerator)
        placed_.insert_or_assign(den->symbol, InputValue::from_json(Json::array({Json::number(1.0)})));
}

// A list written with spaces or semicolons between its numbers: "[5 5 5 5]", "[1 -1]", "[1 ; 0.05]".
std::optional<Json> Reader::spaced_list(std::string_view text) {
    if (text.size() < 2 || text.front() != '[' || text.back() != ']')
        return std::nullopt;
    std::string inner(text.substr(1, text.size() - 2));
    std::replace(inner.begin(), inner.end(), ',', ' ');
    std::replace(inner.begin(), inner.end(), ';', ' ');
    Json::Array items;
    std::size_t pos = 0;
    while (pos < inner.size()) {
        std::size_t start = inner.find_first_not_of(' ', pos);
        if (start == std::string::npos)
            break;
        std::size_t end = inner.find(' ', start);
        std::string piece = inner.substr(start, end == std::string::npos ? std::string::npos : end - start);
        double x = 0.0;
        if (!read_double(piece, x) || items.size() == kMaxListElements)
            return std::nullopt;
        items.push_back(Json::number(x));
        pos = end == std::string::npos ? inner.size() : end;
    }
    if (items.empty())
        return std::nullopt;
    return Json::array(std::move(items));
}

// "h[0..6]" of 7 taps: the range says the output's length again, as its meaning ("h[0..N-1]") writes it
// from an input. A range of another length is a value this reading does not honour.
void Reader::output_index_ranges() {
    for (const auto &[output, last] : output_ranges_) {
        const std::string &meaning = output->meaning;
        if (meaning.find(output->symbol + "[0..") == std::string::npos) {
            std::optional<std::size_t> length = input_samples_length(*output);
            if (!length || static_cast<double>(*length) - 1.0 != last)
                ++out_.unread;
            continue;
        }
        std::size_t from = meaning.find(output->symbol + "[0..") + output->symbol.size() + 4;
        std::size_t close = meaning.find(']', from);
        std::string bound = meaning.substr(from, close == std::string::npos ? 0 : close - from);
        double less = 0.0;
        if (bound.ends_with("-1"))
            bound.resize(bound.size() - 2), less = 1.0;
        auto it = placed_.find(bound);
        std::optional<double> size;
        if (it != placed_.end() && it->second.is_int())
            size = static_cast<double>(it->second.int_value());
        else if (it != placed_.end() && it->second.is_float())
            size = it->second.float_value();
        // "y[0..N-1]" with N no input ("the cyclic convolution y[0..4]" of two 5-point blocks): the length
        // every list given has.
        if (!size && !is_input_symbol(bound)) {
            std::optional<std::size_t> common;
            bool same = true;
            for (const InputSpec &in : proc_.inputs)
                if (auto p = placed_.find(in.symbol); p != placed_.end() && is_list_type(in.type) && p->second.is_json() &&
                                                      p->second.json().is_array()) {
                    std::size_t n = p->second.json().as_array().size();
                    same = same && (!common || *common == n);
                    common = n;
                }
            if (common && same)
                size = static_cast<double>(*common);
        }
        if (!size || *size - less != last)
            ++out_.unread;
    }
}

// Some list is placed, and every list placed has `n` items (placed so far, or in the reading's inputs).
bool Reader::lists_all_of_length(double n) const {
    bool any = false;
    auto counts = [&](const InputSpec &in, const InputValue &value) {
        if (!is_list_type(in.type) || !value.is_json() || !value.json().is_array())
            return true;
        any = true;
        return static_cast<double>(value.json().as_array().size()) == n;
    };
    for (const InputSpec &in : proc_.inputs) {
        if (auto p = placed_.find(in.symbol); p != placed_.end() && !counts(in, p->second))
            return false;
        for (const auto &[symbol, value] : out_.inputs)
            if (symbol == in.symbol && !counts(in, value))
                return false;
    }
    return any;
}

// "X[1]": one whole number indexing a name is the value of the one open index input.
void Reader::index_value(std::size_t k) {
    std::vector<QuestionToken> in = tokenize_question(std::string_view(tok_[k].text).substr(1, tok_[k].text.size() - 2));
    // "h[0] through h[9]", "h[0]..h[3]": the same name indexed at both ends of a span is that span.
    static constexpr std::string_view kSpan[] = {"to", "through", "thru", "until", "till", "..", "-", "…"};
    // ("s[0]...s[4]": the dots may come as more than one token)
    std::size_t name = k + 1;
    if (name < tok_.size() && one_of(kSpan, tok_[name].lower))
        for (++name; name < tok_.size() && name < k + 4 && (tok_[name].text == "." || tok_[name].text == "..");)
            ++name;
    else if (k + 2 < tok_.size() && tok_[k + 1].text == "." && tok_[k + 2].text == ".")
        for (name = k + 1; name < tok_.size() && name < k + 4 && tok_[name].text == ".";)
            ++name;
    // (only an output's samples: an input's named so are the list's, never a count)
    const std::string &indexed = tok_[k - 1].text;
    bool output_name = !is_input_symbol(indexed) &&
                       (indexed == "y" || indexed == "h" || indexed == "s" || output_named(indexed));
    if (in.size() == 1 && in[0].kind == TokenKind::Number && name > k + 1 && name + 1 < tok_.size() && output_name &&
        tok_[name].kind == TokenKind::Word && tok_[name].text == tok_[k - 1].text &&
        tok_[name + 1].kind == TokenKind::List && !tok_[name + 1].spaced && tok_[name + 1].text.starts_with("[")) {
        std::vector<QuestionToken> end =
            tokenize_question(std::string_view(tok_[name + 1].text).substr(1, tok_[name + 1].text.size() - 2));
        if (end.size() == 1 && end[0].kind == TokenKind::Number) {
            mark_used(k + 1, name + 2);
            in = {in[0], QuestionToken{"..", "..", std::nan(""), false, TokenKind::Symbol}, end[0]};
        }
    }
    // "h[0..3]": the samples from 0 to 3 are 4 samples.
    if (in.size() == 3 && in[1].text == ".." && in[0].kind == TokenKind::Number && in[2].kind == TokenKind::Number) {
        const InputSpec *count = nullptr;
        for (const InputSpec &s : proc_.inputs)
            if (!placed_.contains(s.symbol) && unicode::lower(s.meaning).find("number of samples") != std::string::npos)
                count = &s;
        if (count && in[0].value == 0.0 && is_whole(in[2].value) && in[2].value >= 0.0) {
            placed_.insert_or_assign(count->symbol, InputValue::from_int(saturating_i64(in[2].value + 1.0)));
            return;
        }
        // "numerator coefficients b[0..4]" of a 4th-order design: the indices of the output asked, checked
        // against its length once the sizes are read.
        auto output = std::find_if(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
            return o.symbol == tok_[k - 1].text && (o.meaning.find(o.symbol + "[0..") != std::string::npos ||
                                                    unicode::lower(o.meaning).starts_with("output samples"));
        });
        if (output != proc_.outputs.end() && in[0].value == 0.0 && is_whole(in[2].value)) {
            output_ranges_.emplace_back(&*output, in[2].value);
            return;
        }
        // "8-point FFT magnitudes X[0..7]" of 8 samples: the indices of every list given, said again (checked
        // once the lists are placed).
        if (in[0].value == 0.0 && is_whole(in[2].value) && !is_input_symbol(tok_[k - 1].text)) {
            lengths_said_.push_back(k);
            return;
        }
        ++out_.unread;
        return;
    }
    std::optional<Json> inside = parse_list_value(tok_[k].text);
    if (!inside || inside->as_array().size() != 1 || !inside->as_array()[0].is_number())
        return;
    place_index(*inside->as_array()[0].as_double());
}

// "two envelope detectors", "two orthogonal tones": the two of a binary scheme's symbols, which its
// capability has already.
bool Reader::binary_parts(std::size_t k) const {
    static constexpr std::string_view kParts[] = {"tone",     "tones",     "frequency", "frequencies", "detector",
                                                  "detectors", "correlator", "correlators"};
    std::string name = unicode::lower(proc_.name);
    if (name.find("bfsk") == std::string::npos && name.find("bpsk") == std::string::npos &&
        name.find("binary") == std::string::npos)
        return false;
    for (std::size_t j = k + 1; j < tok_.size() && j <= k + 3 && tok_[j].kind == TokenKind::Word; ++j)
        if (one_of(kParts, tok_[j].lower))
            return true;
    return false;
}

// A count that says no more than the question already does: the pair of things compared by how they differ
// ("two signals differ by 43 dB", "the difference between the two levels"), the poles of a second-order
// system ("a two-pole resonator"), the two ends of a radio link ("two antennas 100 m apart").
bool Reader::count_says_what_is_read(std::size_t k, std::size_t n) const {
    // The noun counted: joined by a dash, or within the three words after the count.
    std::vector<std::string> nouns;
    if (std::size_t dash = tok_[k].lower.find('-'); dash != std::string::npos)
        nouns.push_back(normalize_word(std::string_view(tok_[k].lower).substr(dash + 1)));
    else
        for (std::size_t i = k + 1; i <= k + 3 && !word_at(tok_, i).empty(); ++i)
            nouns.push_back(normalize_word(word_at(tok_, i)));
    auto counts = [&](std::initializer_list<std::string_view> of) {
        return std::any_of(nouns.begin(), nouns.end(), [&](const std::string &w) { return one_of(of, w); });
    };
    if (n == 2 && !tok_[k].lower.contains('-')) {
        for (std::size_t i = k + 1; i <= k + 5 && i < tok_.size(); ++i)
            if (word_at(tok_, i).starts_with("differ"))
                return true;
        std::size_t b = k;
        if (b > 0 && word_at(tok_, b - 1) == "the")
            --b;
        if (b > 0 && word_at(tok_, b - 1) == "between")
            for (std::size_t i = b - 1; i-- > 0 && i + 4 >= b;)
                if (word_at(tok_, i).starts_with("differ") || word_at(tok_, i) == "ratio")
                    return true;
    }
    std::string name = unicode::lower(proc_.name);
    if (counts({"pole"}) && ((n == 2 && name.contains("second-order")) || (n == 1 && name.contains("first-order"))))
        return true;
    if (n == 2 && counts({"antenna", "station", "dish", "radio", "terminal", "transceiver"}))
        return std::any_of(proc_.inputs.begin(), proc_.inputs.end(),
                           [](const InputSpec &in) { return unicode::lower(in.meaning) == "distance"; });
    return false;
}

// "a divide-by-two counter", "with two antennas combined": a count in words the reading did not place
// changes the question. A count of the lists or values stated ("the two sequences [..] and [..]") only
// says them again.
void Reader::unread_counts() {
    static constexpr std::string_view kCounts[] = {"two", "three", "four",   "five",   "six",  "seven",
                                                   "eight", "nine", "ten", "eleven", "twelve", "twice"};
    std::size_t lists = 0, numbers = 0;
    for (const QuestionToken &t : tok_) {
        lists += t.kind == TokenKind::List;
        numbers += t.kind == TokenKind::Number;
    }
    // "three carriers at [-10, -10, -7] dBm", "four carriers at 30 dBm each": the length of a list placed.
    std::vector<std::size_t> lengths;
    for (const auto &[symbol, value] : placed_) {
        Json json = input_to_json(value);
        if (json.is_array())
            lengths.push_back(json.as_array().size());
    }
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Word || used_[k])
            continue;
        for (std::string_view piece : split_all(tok_[k].lower, '-')) {
            auto at = std::find(std::begin(kCounts), std::end(kCounts), piece);
            if (at == std::end(kCounts))
                continue;
            auto n = static_cast<std::size_t>(at - std::begin(kCounts)) + 2;
            // "two 5-point blocks x = [..] and h = [..]": as many lists as placed, each of the length after it,
            // say the lists again.
            if (n == lengths.size() && k + 1 < tok_.size() && tok_[k + 1].kind == TokenKind::Number &&
                std::all_of(lengths.begin(), lengths.end(),
                            [&](std::size_t m) { return static_cast<double>(m) == tok_[k + 1].value; }))
                out_.qualifiers_read.push_back(k);
            // "Two mic recordings: x = 0, 1, 3 and y = 1, 3, 1": as many lists as the reading placed.
            if (n == lists || n == numbers || n == lengths.size() || one_of(lengths, n))
                continue;
            if ((n == 2 && binary_parts(k)) || count_says_what_is_read(k, n))
                continue;
            // "two tones 3 Hz apart": a spacing is said of a pair; the count says no more than "apart".
            if (n == 2 && tok_[k].lower == "two" && k + 4 < tok_.size() && tok_[k + 1].kind == TokenKind::Word &&
                tok_[k + 2].kind == TokenKind::Number && (tok_[k + 4].lower == "apart" ||
                                                          (k + 5 < tok_.size() && tok_[k + 5].lower == "apart")))
                continue;
            // "a 400 V three-phase supply": the kind of mains, no count of anything computed.
            if (tok_[k].lower.ends_with("-phase") && !is_input_symbol("phase") &&
                std::none_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
                    return unicode::lower(in.meaning).find("phase") != std::string::npos;
                }))
                continue;
            // "Two steps: first ...", "a two-way radar path": a count of the question's own steps, or of the ways an
            // echo travels where the capability is a radar's.
            static constexpr std::string_view kOwn[] = {"step", "part", "question", "thing", "way"};
            const std::string counted = tok_[k].lower.find('-') != std::string::npos ? std::string(split_all(tok_[k].lower, '-').back())
                                        : k + 1 < tok_.size() ? tok_[k + 1].lower : std::string();
            const std::string noun = normalize_word(counted);
            if (one_of(kOwn, noun) &&
                (noun != "way" || unicode::lower(proc_.name).find("radar") != std::string::npos))
                continue;
            doubt(fmt::format("the count '{}' is not read", tok_[k].text));
            return;
        }
    }
}

// "the third harmonic" is harmonic 3, "the fundamental" harmonic 1; "the second bin" or "the fifth
// sample" counts from 0 or from 1, so it is a value this reader does not place. A counted word
// stands for a value too: "bin two".
void Reader::ordinal_words() {
    static constexpr std::string_view kOrdinals[] = {
        "first",    "second",    "third",      "fourth",     "fifth",     "sixth",     "seventh",
        "eighth",   "ninth",     "tenth",      "eleventh",   "twelfth",   "thirteenth", "fourteenth",
        "fifteenth", "sixteenth", "seventeenth", "eighteenth", "nineteenth", "twentieth"};
    static constexpr std::string_view kCounted[] = {"bin", "harmonic", "sample", "tap", "coefficient", "element"};
    auto harmonic_input = [&]() -> const InputSpec * {
        for (const InputSpec &in : proc_.inputs)
            if (in.type == "integer" && !placed_.contains(in.symbol) &&
                unicode::lower(in.meaning).find("harmonic") != std::string::npos)
                return &in;
        return nullptr;
    };
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Word || used_[k] || tok_[k + 1].kind != TokenKind::Word)
            continue;
        auto at = std::find(std::begin(kOrdinals), std::end(kOrdinals), tok_[k].lower);
        std::string noun = normalize_word(tok_[k + 1].lower);
        // "the first pair of sidebands", "the third side frequency": the number of the one open input
        // that counts them.
        if (at != std::end(kOrdinals) && noun == "pair" && k + 3 < tok_.size() && tok_[k + 2].lower == "of")
            noun = normalize_word(tok_[k + 3].lower);
        if (at != std::end(kOrdinals) && noun.size() >= 4 && !one_of(kCounted, noun)) {
            const InputSpec *counted = nullptr;
            std::size_t found = 0;
            for (const InputSpec &in : proc_.inputs)
                if (in.type == "integer" && !placed_.contains(in.symbol) &&
                    unicode::lower(in.meaning).find(noun) != std::string::npos)
                    counted = &in, ++found;
            if (found == 1) {
                placed_.insert_or_assign(counted->symbol, InputValue::from_int(at - std::begin(kOrdinals) + 1));
                used_[k] = 1;
            }
            // "the 2nd side frequency, J2": the number already placed, said again.
            for (const InputSpec &in : proc_.inputs)
                if (auto it = placed_.find(in.symbol); found == 0 && in.type == "integer" && it != placed_.end() &&
                    it->second.is_int() && it->second.int_value() == at - std::begin(kOrdinals) + 1 &&
                    unicode::lower(in.meaning).find(noun) != std::string::npos)
                    used_[k] = 1;
            continue;
        }
        if (at == std::end(kOrdinals) || !one_of(kCounted, noun))
            continue;
        // "zeros before the first sample", "zero history before the first input": the rest every filter
        // here starts from, said again; no sample is picked.
        std::size_t before = k >= 2 && tok_[k - 1].lower == "the" ? k - 2 : k - 1;
        if (at == std::begin(kOrdinals) && before >= 1 && before < k && tok_[before].lower == "before" &&
            noun != "bin" && noun != "harmonic") {
            bool rest = false;
            for (std::size_t i = before, n = 0; i > 0 && n < 4 && !rest; --i, ++n) {
                const QuestionToken &t = tok_[i - 1];
                if (t.kind != TokenKind::Word)
                    break;
                rest = t.lower == "zero" || t.lower == "zeros" || t.lower == "zeroes";
            }
            if (rest) {
                used_[k] = 1;
                continue;
            }
        }
        used_[k] = 1;
        const InputSpec *in = noun == "harmonic" ? harmonic_input() : nullptr;
        if (in)
            placed_.insert_or_assign(in->symbol, InputValue::from_int(at - std::begin(kOrdinals) + 1));
        else
            ++out_.unread;
    }
    // "bin two", "harmonic 3" written as a word: the index of the one open input that counts it.
    static constexpr std::string_view kNumbers[] = {"zero", "one", "two", "three", "four",  "five", "six",
                                                    "seven", "eight", "nine", "ten", "eleven", "twelve"};
    for (std::size_t k = 1; k < tok_.size(); ++k) {
        auto at = std::find(std::begin(kNumbers), std::end(kNumbers), tok_[k].lower);
        std::string noun = normalize_word(tok_[k - 1].lower);
        if (at == std::end(kNumbers) || used_[k] || tok_[k - 1].kind != TokenKind::Word ||
            !one_of(kCounted, noun))
            continue;
        used_[k] = 1;
        const InputSpec *counted = nullptr;
        for (const InputSpec &in : proc_.inputs) {
            std::string meaning = unicode::lower(in.meaning);
            if (in.type == "integer" && !placed_.contains(in.symbol) &&
                (meaning.find(noun) != std::string::npos || meaning.find("index") != std::string::npos))
                counted = counted ? nullptr : &in;
        }
        if (counted)
            placed_.insert_or_assign(counted->symbol, InputValue::from_int(at - std::begin(kNumbers)));
        else
            ++out_.unread;
    }
    // "each second-order side frequency", "the 2nd-order sidebands": where no input counts an order, the
    // order said of a counted thing is its number. A counted thing the words number but no value reaches
    // is doubted below, never left at its default.
    bool counts_order = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
        return in.type == "integer" && unicode::lower(in.meaning).find("order") != std::string::npos;
    });
    // The one integer input whose meaning holds the noun at `n` ("the pair of sidebands": the noun after "of").
    auto numbered_input = [&](std::size_t n) -> const InputSpec * {
        if (n >= tok_.size() || tok_[n].kind != TokenKind::Word)
            return nullptr;
        std::string noun = normalize_word(tok_[n].lower);
        if (noun.size() < 4 || (noun != "harmonic" && one_of(kCounted, noun)))
            return nullptr;
        const InputSpec *only = nullptr;
        for (const InputSpec &in : proc_.inputs)
            if (in.type == "integer" && unicode::lower(in.meaning).find(noun) != std::string::npos) {
                if (only)
                    return nullptr;
                only = &in;
            }
        return only;
    };
    // An ordinal at k with the noun it numbers: "third sideband", "second-order side frequency", "2nd-order sidebands".
    struct Numbered {
        std::int64_t value;
        std::size_t end; // the token after the ordinal
    };
    auto ordinal_at = [&](std::size_t k) -> std::optional<Numbered> {
        const std::string &w = tok_[k].lower;
        if (tok_[k].kind == TokenKind::Word) {
            std::size_t dash = w.find('-');
            std::string head = w.substr(0, dash);
            auto at = std::find(std::begin(kOrdinals), std::end(kOrdinals), head);
            if (at == std::end(kOrdinals) || (dash != std::string::npos && normalize_word(w.substr(dash + 1)) != "order"))
                return std::nullopt;
            return Numbered{at - std::begin(kOrdinals) + 1, k + 1};
        }
        if (tok_[k].kind == TokenKind::Number && k + 1 < tok_.size() && !tok_[k + 1].spaced && is_whole(tok_[k].value) &&
            tok_[k].value >= 1.0 && tok_[k].value <= 100.0) {
            const std::string &s = tok_[k + 1].lower;
            if (s.size() > 3 && is_ordinal_suffix(s.substr(0, 2)) && normalize_word(s.substr(2)) == "-order")
                return Numbered{static_cast<std::int64_t>(tok_[k].value), k + 2};
        }
        return std::nullopt;
    };
    for (std::size_t k = 0; !counts_order && k + 1 < tok_.size(); ++k) {
        bool hyphened = tok_[k].lower.find('-') != std::string::npos || tok_[k].kind == TokenKind::Number;
        std::optional<Numbered> o = hyphened && !used_[k] ? ordinal_at(k) : std::nullopt;
        const InputSpec *in = o ? numbered_input(o->end) : nullptr;
        if (!in)
            continue;
        auto placed = placed_.find(in->symbol);
        if (placed != placed_.end() && (!placed->second.is_int() || placed->second.int_value() != o->value)) {
            doubt(fmt::format("'{}' numbers the {} another way than {}", tok_[k].text, tok_[o->end].text, in->symbol));
            continue;
        }
        placed_.insert_or_assign(in->symbol, InputValue::from_int(o->value));
        mark_used(k, o->end);
        numbered_by_order_ = in->symbol;
    }
    // "a first-order filter", "a two-level transform": the count, where the capability takes one.
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        const std::string &w = tok_[k].lower;
        std::size_t dash = w.find('-');
        if (tok_[k].kind != TokenKind::Word || used_[k] || dash == std::string::npos)
            continue;
        std::string noun = normalize_word(w.substr(dash + 1));
        std::int64_t count = 0;
        if (auto at = std::find(std::begin(kOrdinals), std::end(kOrdinals), w.substr(0, dash)); at != std::end(kOrdinals) && noun == "order")
            count = at - std::begin(kOrdinals) + 1;
        else if (auto n = std::find(std::begin(kNumbers), std::end(kNumbers), w.substr(0, dash)); n != std::end(kNumbers) && n != std::begin(kNumbers))
            count = n - std::begin(kNumbers);
        else if (w.substr(0, dash) == "single")
            count = 1;
        if (count == 0 || noun.size() < 3)
            continue;
        for (const InputSpec &in : proc_.inputs) {
            if (in.type != "integer" || unicode::lower(in.meaning).find(noun) == std::string::npos)
                continue;
            // "a two-level transform ... after the second level": the count agrees with the value placed.
            auto placed = placed_.find(in.symbol);
            if (placed == placed_.end())
                placed_.insert_or_assign(in.symbol, InputValue::from_int(count));
            else if (!placed->second.is_int() || placed->second.int_value() != count)
                continue;
            used_[k] = 1;
            break;
        }
        // "each second-order side frequency": the ordinal numbers the noun after it, where no input counts
        // orders and one open integer input counts that noun.
        if (!used_[k] && noun == "order" && k + 1 < tok_.size() && tok_[k + 1].kind == TokenKind::Word &&
            one_of(kOrdinals, w.substr(0, dash))) {
            std::string counted_noun = normalize_word(tok_[k + 1].lower);
            const InputSpec *counted = nullptr;
            std::size_t found = 0;
            for (const InputSpec &in : proc_.inputs)
                if (in.type == "integer" && !placed_.contains(in.symbol) && counted_noun.size() >= 4 &&
                    unicode::lower(in.meaning).find(counted_noun) != std::string::npos)
                    counted = &in, ++found;
            if (found == 1) {
                placed_.insert_or_assign(counted->symbol, InputValue::from_int(count));
                used_[k] = 1;
            }
        }
    }
    // "the first six outputs", "list eight output samples": a count in words of the samples a response
    // gives, as "the first 6 samples" gives it in digits. Only the input counting samples takes it.
    static constexpr std::string_view kSampleNouns[] = {"sample", "output", "value", "term", "point"};
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
        auto at = std::find(std::begin(kNumbers) + 2, std::end(kNumbers), tok_[k].lower);
        if (at == std::end(kNumbers) || used_[k] || tok_[k + 1].kind != TokenKind::Word)
            continue;
        std::string noun = normalize_word(tok_[k + 1].lower);
        if (!one_of(kSampleNouns, noun))
            continue;
        for (const InputSpec &in : proc_.inputs) {
            if (in.type == "integer" && !placed_.contains(in.symbol) &&
                unicode::lower(in.meaning) == "number of samples") {
                placed_.insert_or_assign(in.symbol, InputValue::from_int(at - std::begin(kNumbers)));
                used_[k] = 1;
                break;
            }
        }
    }
    // "three levels of decomposition", "two decomposition levels": a count in words before the noun (or
    // the noun after one more word) of the one integer input counting it. A tap, sample or bin names one
    // of many ("tap two"), so a count of them ("eleven taps") goes only to an input that is their number.
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
        int count = tok_[k].kind == TokenKind::Word ? cardinal_word(tok_[k].lower) : -1;
        if (count <= 0 || used_[k] || tok_[k + 1].kind != TokenKind::Word)
            continue;
        const InputSpec *counted = nullptr;
        std::size_t found = 0;
        for (std::size_t n = k + 1; n <= k + 2 && n < tok_.size() && found == 0; ++n) {
            std::string noun = normalize_word(tok_[n].lower);
            bool one_of_many = one_of(kCounted, noun);
            if (tok_[n].kind != TokenKind::Word || (noun.size() < 4 && !one_of_many) || (one_of_many && n > k + 1))
                break;
            for (const InputSpec &in : proc_.inputs) {
                std::string meaning = unicode::lower(in.meaning);
                if (in.type == "integer" && meaning.find(noun) != std::string::npos &&
                    (!one_of_many || meaning.starts_with("number of")))
                    counted = &in, ++found;
            }
            if (one_of_many)
                break;
        }
        if (found == 1 && !placed_.contains(counted->symbol)) {
            placed_.insert_or_assign(counted->symbol, InputValue::from_int(count));
            used_[k] = 1;
        } else if (found == 1) {
            doubt(fmt::format("the count '{}' before '{}' is not read", tok_[k].text, tok_[k + 1].text));
        }
    }
    // "a single Haar wavelet step", "one pass of the transform", "a two-stage DWT": a step, stage, pass or
    // iteration of a transform is one of its levels, the words between (if any) the capability's own.
    auto level_noun = [](const std::string &n) {
        return n == "level" || n == "step" || n == "stage" || n == "pass" || n == "iteration" || n == "round";
    };
    const InputSpec *levels = nullptr;
    for (const InputSpec &in : proc_.inputs)
        if (in.type == "integer" && unicode::lower(in.meaning).find("level") != std::string::npos)
            levels = levels ? nullptr : &in;
    WordSet own_words;
    if (levels)
        add_words(own_words, proc_.name);
    for (std::size_t k = 0; levels && !placed_.contains(levels->symbol) && k < tok_.size(); ++k) {
        const std::string &w = tok_[k].lower;
        std::size_t dash = w.find('-');
        std::string count = dash == std::string::npos ? w : w.substr(0, dash);
        auto at = std::find(std::begin(kNumbers) + 1, std::end(kNumbers), count);
        if (tok_[k].kind != TokenKind::Word || used_[k] || (count != "single" && at == std::end(kNumbers)))
            continue;
        std::int64_t n = count == "single" ? 1 : at - std::begin(kNumbers);
        if (dash != std::string::npos) {
            if (!level_noun(normalize_word(w.substr(dash + 1))))
                continue;
        } else {
            std::size_t j = k + 1;
            while (j < tok_.size() && j <= k + 3 && tok_[j].kind == TokenKind::Word && !level_noun(normalize_word(tok_[j].lower)) &&
                   own_words.contains(normalize_word(tok_[j].lower)))
                ++j;
            if (j >= tok_.size() || tok_[j].kind != TokenKind::Word || !level_noun(normalize_word(tok_[j].lower)))
                continue;
        }
        placed_.insert_or_assign(levels->symbol, InputValue::from_int(n));
        used_[k] = 1;
    }
    // "the fundamental" is harmonic 1, unless a numbered harmonic is written too ("the 3rd harmonic relative
    // to the fundamental").
    const InputSpec *in = harmonic_input();
    bool numbered = false;
    for (std::size_t k = 0; k + 2 < tok_.size(); ++k)
        numbered = numbered || (tok_[k].kind == TokenKind::Number && !tok_[k + 1].spaced &&
                                is_ordinal_suffix(tok_[k + 1].lower) && normalize_word(tok_[k + 2].lower) == "harmonic");
    // "the fifth harmonic": a harmonic numbered in words.
    static constexpr std::string_view kHarmonicOrdinals[] = {"second", "third", "fourth", "fifth", "sixth", "seventh",
                                                             "eighth", "ninth", "tenth", "eleventh", "twelfth"};
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k)
        numbered = numbered || (one_of(kHarmonicOrdinals, tok_[k].lower) &&
                                normalize_word(tok_[k + 1].lower) == "harmonic");
    bool fundamental = std::any_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) { return t.lower == "fundamental"; });
    if (in && !numbered && unicode::lower(in->meaning).find("fundamental") != std::string::npos && fundamental)
        placed_.insert_or_assign(in->symbol, InputValue::from_int(1));
    bool counts_harmonics = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &i) {
        return i.type == "integer" && unicode::lower(i.meaning).find("fundamental") != std::string::npos;
    });
    fundamental_beside_harmonic_ = counts_harmonics && numbered && fundamental;
    // "the thirtieth side frequency", unread: the thing the words number would be answered at the
    // default of the input counting it.
    for (std::size_t k = 0; k + 1 < tok_.size(); ++k) {
        std::optional<Numbered> o = used_[k] ? std::nullopt : ordinal_at(k);
        // "the twenty-first side frequency", "the thirtieth": an ordinal this reader does not count.
        const std::string &w = tok_[k].lower;
        if (!o && !used_[k] && tok_[k].kind == TokenKind::Word &&
            (w.ends_with("ieth") || (w.rfind('-') != std::string::npos &&
                                     one_of(kOrdinals, w.substr(w.rfind('-') + 1)))))
            o = Numbered{0, k + 1};
        const InputSpec *in = o ? numbered_input(o->end) : nullptr;
        if (in && !in->required && !placed_.contains(in->symbol)) {
            doubt(fmt::format("'{}' numbers the {}, which is not read as {}", tok_[k].text, tok_[o->end].text, in->symbol));
            break;
        }
    }
    // "order-20 FIR", "a 10th-order FIR", "FIR of order 16": an FIR of order M has M + 1 taps.
    auto taps = std::find_if(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
        return in.type == "integer" && !placed_.contains(in.symbol) && unicode::lower(in.meaning) == "number of taps";
    });
    auto word = [&](std::size_t i) { return i < tok_.size() ? std::string_view(tok_[i].lower) : std::string_view(); };
    for (std::size_t k = 0; taps != proc_.inputs.end() && k < tok_.size(); ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || !is_whole(tok_[k].value) || tok_[k].value < 1.0)
            continue;
        std::size_t from = k, to = k + 1;
        if (k >= 1 && word(k - 1) == "order")
            from = k - 1;
        else if (k >= 2 && (word(k - 1) == "-" || word(k - 1) == "=" || word(k - 1) == "of") && word(k - 2) == "order")
            from = k - 2;
        else if (k + 1 < tok_.size() && !tok_[k + 1].spaced && word(k + 1).size() >= 2 &&
                 is_ordinal_suffix(word(k + 1).substr(0, 2)) &&
                 (word(k + 1).substr(2) == "-order" || (word(k + 1).size() == 2 && word(k + 2) == "order")))
            to = word(k + 1).size() == 2 ? k + 3 : k + 2;
        else
            continue;
        // Said of the FIR, not of another filter the question names ("4th order Butterworth ... an FIR").
        bool of_fir = false;
        for (std::size_t j = from >= 3 ? from - 3 : 0; j <= to + 1 && j < tok_.size(); ++j)
            of_fir = of_fir || word(j) == "fir";
        if (!of_fir)
            continue;
        placed_.insert_or_assign(taps->symbol, InputValue::from_int(saturating_i64(tok_[k].value + 1.0)));
        mark_used(from, to);
        break;
    }
}

bool Reader::is_single_number(const std::string &text) {
    std::optional<Json> inside = parse_list_value(text);
    return inside && inside->is_array() && inside->as_array().size() == 1 && inside->as_array()[0].is_number();
}

// "X_1", "X2", "h_3": a sequence's or a spectrum's name with a subscript indexes it as brackets do;
// a name given to a list ("x1 = [..]") is no subscript, there or where it is said again.
void Reader::subscripts() {
    std::vector<std::string> list_names;
    for (std::size_t k = 0; k + 2 < tok_.size(); ++k)
        if (tok_[k].kind == TokenKind::Word && (tok_[k + 1].text == "=" || tok_[k + 1].text == ":") &&
            tok_[k + 2].kind == TokenKind::List)
            list_names.push_back(tok_[k].text);
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        const QuestionToken &t = tok_[k];
        if (t.kind != TokenKind::Word || used_[k] || t.text.size() < 2 || std::string_view("xXhHyY").find(t.text[0]) == std::string_view::npos ||
            one_of(list_names, t.text))
            continue;
        std::size_t digits = t.text[1] == '_' ? 2 : 1;
        if (digits >= t.text.size() ||
            !std::all_of(t.text.begin() + static_cast<std::ptrdiff_t>(digits), t.text.end(),
                         [](char c) { return c >= '0' && c <= '9'; }) ||
            output_named(t.text) || input_named(t.text))
            continue;
        double x = 0.0;
        if (read_double(t.text.substr(digits), x))
            place_index(x);
    }
    // "what is J2?": the number written into the output's symbol is the input its letter stands for.
    for (std::size_t k = 0; k < tok_.size(); ++k) {
        std::int64_t index = 0;
        const OutputSpec *o = used_[k] ? nullptr : output_at_index(tok_[k], &index);
        if (o == nullptr || (k + 1 < tok_.size() && (tok_[k + 1].text == "=" || tok_[k + 1].text == ":")))
            continue;
        std::string letter = o->symbol.substr(o->symbol.size() - 1);
        if (auto it = placed_.find(letter); it != placed_.end()) {
            // A different number stated for the letter as well: which one is meant is not clear.
            Json stated = input_to_json(it->second);
            if (!stated.is_number() || stated.as_double() != static_cast<double>(index))
                doubt(fmt::format("the question writes {}, but states another {}", tok_[k].text, letter));
            continue;
        }
        placed_.insert_or_assign(letter, InputValue::from_int(index));
        used_[k] = 1;
    }
}

// "J2", "J_3": an output whose symbol ends in the letter of a whole-number input ("Jn" of n), written
// with that letter replaced by a number, is that output at the number.
const OutputSpec *Reader::output_at_index(const QuestionToken &t, std::int64_t *index) const {
    if (t.kind != TokenKind::Word)
        return nullptr;
    for (const OutputSpec &o : proc_.outputs) {
        if (o.symbol.size() < 2)
            continue;
        std::string_view stem = std::string_view(o.symbol).substr(0, o.symbol.size() - 1);
        std::string letter = o.symbol.substr(o.symbol.size() - 1);
        bool indexed = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
            return in.symbol == letter && in.type == "integer";
        });
        std::string_view rest = t.text;
        // "j3" typed in lower case is still "J3", unless the small stem names an input itself ("x3").
        std::string small_stem = unicode::lower(stem);
        bool small = t.text == t.lower && small_stem != stem && rest.starts_with(small_stem) &&
                     !input_named(small_stem);
        if (!indexed || stem.ends_with('_') || (!rest.starts_with(stem) && !small))
            continue;
        rest.remove_prefix(stem.size());
        if (rest.starts_with('_'))
            rest.remove_prefix(1);
        if (rest.empty() || rest.size() > 3 || !std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        double x = 0.0;
        if (!read_double(std::string(rest), x))
            continue;
        // "J0" written in the carrier's meaning ("J_0(beta)") is that output, not this one at 0.
        std::string written = std::string(stem) + "_" + std::string(rest), plain = std::string(stem) + std::string(rest);
        if (std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &other) {
                return other.meaning.find(written) != std::string::npos || other.meaning.find(plain) != std::string::npos;
            }))
            return nullptr;
        *index = static_cast<std::int64_t>(x);
        return &o;
    }
    return nullptr;
}

void Reader::place_index(double x) {
    const InputSpec *only = nullptr;
    std::size_t count = 0;
    for (const InputSpec &in : proc_.inputs) {
        if (in.type == "integer" && !placed_.contains(in.symbol) &&
            unicode::lower(in.meaning).find("index") != std::string::npos) {
            only = &in;
            ++count;
        }
    }
    if (count == 1 && is_whole(x)) {
        placed_.insert_or_assign(only->symbol, InputValue::from_int(saturating_i64(x)));
        return;
    }
    // "looking at bin 2 ... X[2]": the index already given, said again.
    bool again = count == 0 && std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
        auto it = placed_.find(in.symbol);
        if (in.type != "integer" || it == placed_.end() || unicode::lower(in.meaning).find("index") == std::string::npos)
            return false;
        Json stated = input_to_json(it->second);
        return stated.is_number() && stated.as_double() == x;
    });
    if (!again)
        ++out_.unread;
}

// A unit or a label word repeated after every number of a list: "-95 dBm, -98 dBm and -92 dBm",
// "0.5 V, 0.3 V and 0.1 V".
std::size_t Reader::run_unit_count(std::size_t j) const {
    if (std::optional<UnitReading> unit = read_unit_after(tok_, j); unit && !unit->prefix_only)
        return unit->count;
    std::size_t next = j + 1;
    if (next < tok_.size() && tok_[next].kind == TokenKind::Word && tok_[next].lower != "and" &&
        !label_after_first_.empty() && label_after_first_ == tok_[next].lower)
        return 1;
    return 0;
}

double Reader::run_scale(std::size_t j) const {
    std::optional<UnitReading> unit = read_unit_after(tok_, j);
    return unit && !unit->prefix_only && !is_dimensionless(unit->parsed.dim) ? unit->parsed.scale : 1.0;
}

// Two numbers make a list when the words before them name a list input, or nothing else takes them.
bool Reader::pair_is_list(std::size_t k) const {
    bool numbers_wanted = std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
        return is_number_type(in.type) && !placed_.contains(in.symbol);
    });
    // "the FIR 0.5, 0.5", "the differencer 1, -1": two numbers right after the filter they write are its taps
    // (a differencer is read as "difference").
    static constexpr std::string_view kFilters[] = {"fir", "filter", "averager", "differencer", "difference", "differentiator", "smoother"};
    if (k > 0 && tok_[k - 1].kind == TokenKind::Word && one_of(kFilters, tok_[k - 1].lower) &&
        std::any_of(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &in) {
            return is_list_type(in.type) && !placed_.contains(in.symbol) &&
                   unicode::lower(in.meaning).find("coefficient") != std::string::npos;
        }))
        return true;
    std::vector<ContextWord> before = context_words(tok_, k, 0);
    float list_score = 0.0f, number_score = 0.0f;
    for (const InputSpec &in : proc_.inputs) {
        if (placed_.contains(in.symbol))
            continue;
        float sc = context_score(before, input_words(in), model_.word_weights);
        (is_list_type(in.type) ? list_score : number_score) = std::max(
            is_list_type(in.type) ? list_score : number_score, sc);
    }
    return list_score > 0.0f ? list_score > number_score : !numbers_wanted;
}

// "a = [1, -1.2, 0.5]", "the denominator [1, 0.3, -0.4]" with no numerator: the one list is the
// denominator 1 + a1 z^-1 + a2 z^-2 of a capability that takes its a1, a2, ...; a numerator left unsaid
// moves no pole.
bool Reader::all_pole_denominator(std::size_t k, const Json &list) {
    if (!list.is_array() || list.as_array().size() < 2 || proc_.inputs.size() + 1 != list.as_array().size())
        return false;
    for (std::size_t i = 0; i < proc_.inputs.size(); ++i)
        if (proc_.inputs[i].symbol != fmt::format("a{}", i + 1) || !is_number_type(proc_.inputs[i].type) ||
            placed_.contains(proc_.inputs[i].symbol))
            return false;
    std::size_t label = k > 0 && (tok_[k - 1].text == "=" || tok_[k - 1].text == ":") ? k - 1 : k;
    bool named_a = label > 0 && label < k && tok_[label - 1].kind == TokenKind::Word && tok_[label - 1].text == "a";
    std::vector<ContextWord> context = list_context(k);
    bool denominator = std::any_of(context.begin(), context.end(), [](const ContextWord &c) {
        return c.word == normalize_word("denominator");
    });
    if (!named_a && !denominator)
        return false;
    const Json::Array &items = list.as_array();
    if (!items[0].as_double() || *items[0].as_double() == 0.0)
        return false;
    for (const Json &x : items)
        if (!x.as_double() || !std::isfinite(*x.as_double()))
            return false;
    for (std::size_t i = 1; i < items.size(); ++i)
        placed_.insert_or_assign(fmt::format("a{}", i), InputValue::from_float(*items[i].as_double() / *items[0].as_double()));
    if (named_a)
        used_[label - 1] = 1;
    return true;
}

// Numbers joined by ",", "and" or ", and", up to 2000; "and" brings the last one.
std::vector<std::size_t> Reader::number_run(std::size_t k) {
    std::size_t n = tok_.size();
    std::vector<std::size_t> run{k};
    label_after_first_.clear();
    // "-3 dBm + -3 dBm + 0 dBm": power levels added are a list of them too.
    auto level = [&](std::string_view w) { return w == "dbm" || w == "dbw"; };
    if (k + 2 < n && tok_[k + 1].kind == TokenKind::Word && !read_unit_after(tok_, k) &&
        (tok_[k + 2].text == "," || tok_[k + 2].lower == "and" || (tok_[k + 2].text == "+" && level(tok_[k + 1].lower))))
        label_after_first_ = tok_[k + 1].lower;
    std::size_t first_units = run_unit_count(k);
    // "2; -1; 2; -1": semicolons part a list when every number is parted by one; a clause after a
    // semicolon ("fs = 8000; 256 points") is no item.
    bool semicolons = first_units == 0 && text_is(k + 1, ";");
    while (run.size() < kMaxListElements) {
        std::size_t units = run_unit_count(run.back());
        if (units != first_units)
            break;
        std::size_t p = run.back() + 1 + units;
        bool comma = semicolons ? text_is(p, ";")
                                : text_is(p, ",") || (text_is(p, "+") && level(label_after_first_));
        if (comma)
            ++p;
        if (semicolons && !comma)
            break;
        bool last = p < n && tok_[p].lower == "and";
        if (last)
            ++p;
        if (!comma && !last)
            break;
        if (p >= n || tok_[p].kind != TokenKind::Number || used_[p])
            break;
        // "1, 2 and 3, 4": a comma and a number after the last one part two lists; "-10 dBm, -13 dBm and
        // -7 dBm, result in dBm" ends the one, and so does "3, 6, 9, 12 and 15, starting from rest" (words
        // after the comma begin a clause).
        if (std::size_t after = p + 1 + run_unit_count(p);
            last && text_is(after, ",") && after + 1 < n && tok_[after + 1].kind == TokenKind::Number)
            break;
        // "1.2, 1.4, 1.1, 1.3 V": a voltage's or a current's unit written once, after the last number, is
        // every number's.
        if (run_unit_count(p) != first_units) {
            std::size_t after = p + 1 + run_unit_count(p);
            bool ends = !(text_is(after, ",") && after + 1 < n && tok_[after + 1].kind == TokenKind::Number) &&
                        !(after < n && tok_[after].lower == "and");
            std::optional<UnitReading> unit = read_unit_after(tok_, p);
            // "21, 22, 24, 23 °C": a temperature's unit too.
            static const std::optional<Dimension> kelvin = unit_dimension("K");
            bool temperature = unit && kelvin && same_dimension(unit->parsed.dim, *kelvin);
            if (first_units == 0 && run.size() >= 2 && ends && label_after_first_.empty() && unit &&
                !unit->prefix_only && (is_signal_level(unit->parsed.dim) || temperature))
                run.push_back(p);
            break;
        }
        // "a = 1, -0.9, 8 samples": a whole number before the things it counts is a count, no item.
        if (first_units == 0 && p + 1 < n && is_whole(tok_[p].value) && tok_[p].value >= 1.0) {
            static constexpr std::string_view kCounted[] = {"samples", "points", "outputs", "terms", "values", "taps"};
            if (one_of(kCounted, tok_[p + 1].lower))
                break;
        }
        // "a 1 V, 1 ms pulse": values in units of different kinds are no sequence.
        if (first_units > 0) {
            std::optional<UnitReading> a = read_unit_after(tok_, k), b = read_unit_after(tok_, p);
            if (a && b && !same_dimension(a->parsed.dim, b->parsed.dim))
                break;
        }
        run.push_back(p);
        if (last)
            break;
    }
    if (semicolons && run.size() < 3)
        run.resize(1);
    return run;
}

// "loses 3.7 dB; convert that -3.7 dB into a power ratio", "reaches 2 W; what is that 2 W in dBm?": a value
// after "that" or "this", of the size and in the unit of one said before it, points back to it. The two are
// one value; the one pointed with, signed as the question wants it, is read.
void Reader::values_said_again() {
    std::size_t n = tok_.size();
    auto unit_text = [&](std::size_t k) {
        std::optional<UnitReading> u = read_unit_after(tok_, k);
        std::size_t count = u ? u->count : (k + 1 < n && tok_[k + 1].lower.starts_with("db") ? 1 : 0);
        std::string text;
        for (std::size_t i = k + 1; i <= k + count && i < n; ++i)
            text += tok_[i].lower;
        return std::pair{text, count};
    };
    for (std::size_t k = 2; k < n; ++k) {
        if (tok_[k].kind != TokenKind::Number || used_[k] || tok_[k - 1].kind != TokenKind::Word ||
            (tok_[k - 1].lower != "that" && tok_[k - 1].lower != "this"))
            continue;
        auto [unit, count] = unit_text(k);
        if (unit.empty())
            continue;
        for (std::size_t j = k - 1; j-- > 0;) {
            if (tok_[j].kind != TokenKind::Number || used_[j])
                continue;
            auto [before, before_count] = unit_text(j);
            break;
        }
    }
}

} // namespace quvo::reader
