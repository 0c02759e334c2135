// Sweep candidates: which input values could be varied, which of them the budget can pay to probe, and
// how strongly the answer responds to each.
#include "figures/probe.hpp"

#include "figures/frame.hpp"
#include "figures/readers.hpp"
#include "figures/text.hpp"
#include "model/coerce.hpp"

#include <quvo/num_read.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace quvo {

namespace {

// Builds sweep candidates from the request's inputs, then re-solves the problem at nearby values
// to rank them. sweep_candidates drives the work: it lists candidates, removes those that may name
// graph nodes, cuts the list to the allowance and passes the rest to probe one after another.
// probe compares each new answer with the baseline taken once by probe_watch, and writes the
// scale, step, plotted outputs and shading of the first responding group into the candidate. One
// sample budget serves all candidates and is checked again before each group, so list order
// decides who gets probed when little is left.
constexpr std::size_t kMaxCandidates = 10;
constexpr std::size_t kMaxListEntries = 6;

// The label of one entry of a list or table: titles keep 50 characters of it, so the meaning is
// shortened first and the entry's place always shows (two entries' figures are told apart by it).
std::string entry_label(const std::string &base, const std::string &place) {
    constexpr std::size_t kRoom = 50;
    std::string meaning = base;
    if (char_count(meaning) + char_count(place) > kRoom)
        meaning = strip_parenthetical(meaning);
    // The sum on the left avoids an unsigned subtraction that would wrap for a long place. ",
    // entry 3" has 9 characters, which leaves 41 for the meaning; a place of 42 or more still
    // leaves 8, so the label may then pass 50.
    const std::size_t room = kRoom > char_count(place) + 8 ? kRoom - char_count(place) : 8;
    return truncate_chars(meaning, room) + place;
}
constexpr std::size_t kMaxMatrixCells = 4;
constexpr std::size_t kMaxTextBytes = 400;
constexpr std::size_t kMaxEdges = 200;
constexpr std::size_t kMaxWatched = 4;
// Compared before a group starts, not inside it: a group that begins after 12 evaluations may run
// to 16. Groups of scale units are exempt.
constexpr std::uint64_t kPlainEvaluations = 13;
constexpr std::size_t kUnitsAnswered = 8;
// Relative changes up to this size count as no response, so rounding noise does not make an input
// look influential.
constexpr double kResponds = 1e-9;

// Returns a pointer into the caller's vector, valid as long as that vector is neither changed nor
// destroyed; null when no symbol matches.
const FigureInput *find_input(const std::vector<FigureInput> &inputs, std::string_view symbol) {
    for (const FigureInput &in : inputs)
        if (in.symbol == symbol)
            return &in;
    return nullptr;
}

bool ascii_digit(char c) {
    return c >= '0' && c <= '9';
}

// Folds two failures into one empty result: an input without a declaration, and a value that its
// declaration does not accept. Callers skip the input in both cases.
std::optional<CoercedValue> coerced(const FigureInput &in, const InputValue &value) {
    if (!in.declaration)
        return std::nullopt;
    auto c = coerce_input(*in.declaration, value);
    if (!c)
        return std::nullopt;
    return std::move(*c);
}

// Values that are tried together and judged as one. When they move the answer, the group's scale,
// and its step if it has one, pass to the candidate.
struct ProbeGroup {
    std::vector<double> values;
    std::optional<double> step;
    SweepScale scale = SweepScale::plain;
};

// The order of the groups is a ranking, because probe stops at the first one that responds. Gentle
// changes around the present value therefore come before wide or decade-sized ones.
std::vector<ProbeGroup> probe_groups(const SweepCandidate &c) {
    const double v = c.value;
    std::vector<ProbeGroup> groups;
    auto pair = [&](double a, double b, SweepScale scale = SweepScale::plain,
                    std::optional<double> step = std::nullopt) {
        groups.push_back({{a, b}, step, scale});
    };
    const bool plain_whole = c.kind == CandidateKind::whole && !c.text_template;
    if (c.integer) {
        // For v = 20 the first pair is 12 and 28, followed by 19 and 21, 18 and 22, and so on. The
        // floor of 1 matters for small values: at v = 1 the rounded distance would be 0 and both
        // probes would repeat the base value.
        const double d = std::max(1.0, std::round(0.4 * std::fabs(v)));
        for (double k : {d, 1.0, 2.0, 3.0, 4.0, 6.0})
            pair(v - k, v + k);
        // A fallback for whole numbers where the pairs above gave no response, for instance
        // because few nearby values can be solved. It walks outward in turn, v-1, v+1, v-2, v+2,
        // up to 40 away, and probe stops it early once enough values have answered.
        if (std::fabs(v) >= 10 && plain_whole) {
            ProbeGroup units{{}, std::nullopt, SweepScale::units};
            for (int k = 1; k <= 40; ++k) {
                units.values.push_back(v - k);
                units.values.push_back(v + k);
            }
            groups.push_back(std::move(units));
        }
        return groups;
    }
    // Scaling zero gives zero again, so a zero value needs absolute distances instead of
    // percentages.
    if (v != 0) {
        pair(0.6 * v, 1.4 * v);
        pair(0.9 * v, 1.1 * v);
        pair(0.99 * v, 1.01 * v);
    } else {
        pair(-0.5, 0.5);
        pair(-0.05, 0.05);
    }
    // Doubling tests for whole and half values: 2.5 gives 5 and passes, 2.3 does not. For 2.5 the
    // probes are 2 and 3 with step 0.5, then 1.5 and 3.5 with step 1, so the candidate learns
    // which grid suits it.
    const double twice = 2 * v;
    if (std::fabs(v) <= 50 && twice == std::trunc(twice) && plain_whole) {
        pair(v - 0.5, v + 0.5, SweepScale::plain, 0.5);
        pair(v - 1, v + 1, SweepScale::plain, 1.0);
    }
    // Reaches across zero: v = 5 is tried at -5 and 15. At zero the fixed distance 3 stands in,
    // since twice nothing would not move.
    const double s = v == 0 ? 3.0 : 2 * std::fabs(v);
    pair(v - s, v + s, SweepScale::wide);
    // Factors of ten and three need a positive start: v = 6 is tried at 0.6, 60, 2 and 18. Table
    // cells, recognised by their column count, are left out.
    if (v > 0 && !c.text_template && !c.columns)
        groups.push_back({{v / 10, 10 * v, v / 3, 3 * v}, std::nullopt, SweepScale::decades});
    return groups;
}

// What the probes compare against: the outputs whose values move and the texts whose category changes.
struct ProbeWatch {
    // base_values runs parallel to probed, and base_texts to watched; probe uses one index k for
    // both sides and for each answer's lists, so the lists must keep the same order and length.
    std::vector<OutputRef> probed;
    std::vector<std::string> watched;
    std::vector<std::optional<double>> base_values;
    std::vector<std::optional<std::string>> base_texts;
};

std::optional<std::string> text_of(const std::vector<OutputItem> &items, std::string_view symbol) {
    for (const OutputItem &item : items)
        if (item.symbol == symbol)
            return short_text(item.value);
    return std::nullopt;
}

ProbeWatch probe_watch(const FigureSubject &subject) {
    ProbeWatch w;
    if (!subject.tracked.empty() && subject.tracked.front().entry) {
        w.probed = subject.tracked;
    } else {
        for (const OutputItem &o : subject.outputs) {
            if (finite_number(o.value)) {
                w.probed.push_back({o.symbol, std::nullopt});
                break;
            }
        }
    }
    // The category output goes in first and counts toward the limit. probe reports the lowest
    // index that changed, so the category wins when several texts change together.
    if (subject.category_output)
        w.watched.push_back(*subject.category_output);
    for (const OutputItem &o : subject.outputs) {
        if (w.watched.size() >= kMaxWatched)
            break;
        if (!short_text(o.value) || o.symbol.ends_with("_exact"))
            continue;
        if (std::find(w.watched.begin(), w.watched.end(), o.symbol) == w.watched.end())
            w.watched.push_back(o.symbol);
    }
    // The baselines are read from the answer already at hand, which costs no evaluation. An output
    // without a finite number or short text keeps an empty slot, so the indices still line up.
    for (const OutputRef &ref : w.probed)
        w.base_values.push_back(ref_is_finite(subject.outputs, ref));
    for (const std::string &name : w.watched)
        w.base_texts.push_back(text_of(subject.outputs, name));
    return w;
}

struct ProbeAnswer {
    std::vector<std::optional<double>> values;
    std::vector<std::optional<std::string>> texts;
};

// Explicit values for a candidate that is drawn without probing.
void tight_budget_values(SweepCandidate &c, std::uint64_t allowance) {
    const double v = c.value;
    if (c.integer && c.kind == CandidateKind::whole && v >= 16 && !c.text_template) {
        if (allowance > 2)
            return;
        const double lo = c.lower.value_or(0.0);
        std::vector<double> xs;
        for (double f : {0.5, 0.25, 0.75, 0.125, 0.375, 0.0625, 0.875, 0.03125}) {
            // Rounding can make fractions coincide, hence the duplicate test. For v = 16 the list
            // becomes 8, 4, 12, 2, 6, 1, 14; the last fraction gives 0.5, which rounds to 1 and is
            // dropped. The value v itself is left out.
            double x = std::round(f * v);
            if (lo <= x && x < v && std::find(xs.begin(), xs.end(), x) == xs.end())
                xs.push_back(x);
        }
        c.explicit_values = std::move(xs);
    } else if (!c.integer && v != 0 && allowance < 6) {
        c.explicit_values = std::vector<double>{0.7 * v, 1.3 * v};
    }
}

// Probes one candidate; its score when some group responds, none when it is dropped.
std::optional<double> probe(SampleBudget &budget, const FigureSubject &subject, const ProbeWatch &w,
                            SweepCandidate &c) {
    if (sample_allowance(budget) <= 2)
        return std::nullopt;
    const SweepRange range = sweep_range(c);
    std::uint64_t made = 0;
    for (const ProbeGroup &group : probe_groups(c)) {
        const bool units = group.scale == SweepScale::units;
        // Running short between groups drops the candidate even though later groups might have
        // responded: without a response there is no score to rank it by.
        if (sample_allowance(budget) < 3 || (made > kPlainEvaluations && !units))
            return std::nullopt;
        std::vector<ProbeAnswer> answers;
        for (double x : group.values) {
            // Unit steps are checked against the declared bounds, while other integer probes must
            // stay inside the sweep range. The limit counts answers rather than attempts, so
            // values that cannot be solved do not use it up.
            if (units) {
                if (answers.size() >= kUnitsAnswered || sample_allowance(budget) < 3)
                    break;
                if ((c.lower && x < *c.lower) || (c.upper && x > *c.upper))
                    continue;
            } else if (c.integer && (x < range.lo || x > range.hi || x == c.value)) {
                continue;
            }
            // Counted before the result is known, because an attempt without an answer still took
            // an evaluation.
            made += 1;
            std::optional<Answer> answer =
                evaluate_at(budget, inputs_with_value(subject.request_inputs, c, x));
            if (!answer)
                continue;
            std::vector<OutputItem> items = answer_outputs(*budget.model, budget.key, *answer);
            ProbeAnswer p;
            for (const OutputRef &ref : w.probed)
                p.values.push_back(ref_is_finite(items, ref));
            for (const std::string &name : w.watched)
                p.texts.push_back(text_of(items, name));
            answers.push_back(std::move(p));
        }
        std::vector<double> change(w.probed.size(), 0.0);
        for (std::size_t k = 0; k < w.probed.size(); ++k) {
            if (!w.base_values[k])
                continue;
            const double b = *w.base_values[k];
            for (const ProbeAnswer &p : answers) {
                if (!p.values[k])
                    continue;
                // A symmetric relative change between 0 and 1: going from 10 to 14 gives 4 / 24,
                // about 0.17, and a change of sign gives about 1. The tiny addend keeps 0 against
                // 0 from dividing by zero.
                const double d =
                    std::fabs(*p.values[k] - b) / (std::fabs(*p.values[k]) + std::fabs(b) + 1e-300);
                if (d > change[k]) // a NaN ratio never wins
                    change[k] = d;
            }
        }
        std::optional<std::size_t> text_changed;
        // A text that appears or vanishes counts as a change too, since an empty optional differs
        // from a filled one.
        for (std::size_t k = 0; k < w.watched.size() && !text_changed; ++k)
            for (const ProbeAnswer &p : answers)
                if (p.texts[k] != w.base_texts[k]) {
                    text_changed = k;
                    break;
                }
        double score = 0.0;
        for (double d : change)
            score = std::max(score, d);
        // Numeric changes do not exceed 1, so adding 1 ranks a candidate that flips a category at
        // or above those that merely move a number.
        if (text_changed)
            score += 1.0;
        if (!(score > kResponds))
            continue;

        c.scale = group.scale;
        if (group.step)
            c.step = group.step;
        bool tracked_moved = false;
        if (!subject.tracked.empty()) {
            for (std::size_t k = 0; k < w.probed.size(); ++k)
                if (w.probed[k].symbol == subject.tracked.front().symbol &&
                    w.probed[k].entry == subject.tracked.front().entry && change[k] > kResponds)
                    tracked_moved = true;
        }
        // A tracked entry brings the whole tracked list along, even when just a text changed. A
        // tracked output without an entry must itself have moved; otherwise the plot turns to a
        // probed output that did. If nothing numeric moved, plotted stays empty and the text
        // change alone carries the candidate.
        if (!subject.tracked.empty() && (subject.tracked.front().entry || tracked_moved)) {
            c.plotted = subject.tracked;
        } else {
            std::optional<std::size_t> best;
            for (std::size_t k = 0; k < w.probed.size(); ++k)
                if (change[k] > kResponds && (!best || change[k] >= change[*best]))
                    best = k;
            c.plotted.clear();
            if (best)
                c.plotted.push_back(w.probed[*best]);
        }
        if (text_changed)
            c.shade_output = w.watched[*text_changed];
        else
            c.shade_output = subject.category_output;
        return score;
    }
    return std::nullopt;
}

} // namespace

bool candidate_is_sweepable(const std::vector<std::string> &node_names,
                            const std::vector<FigureInput> &inputs, const SweepCandidate &c) {
    // Node names are text, so the value is printed as a whole number and compared: 3.0 becomes "3"
    // and matches node "3", while 3.5 cannot match. A match blocks number and vector inputs, where
    // the value may be a label rather than a quantity; integer and text inputs pass regardless.
    bool found = false;
    const double x = c.value;
    if (std::isfinite(x) && x - std::trunc(x) == 0) {
        const std::string text = fmt::format("{}", saturating_i64(x));
        found = std::find(node_names.begin(), node_names.end(), text) != node_names.end();
    }
    const FigureInput *in = find_input(inputs, c.symbol);
    if (!in)
        return true;
    return !(found && (in->type == "number" || in->type == "vector"));
}

std::vector<std::pair<std::size_t, std::size_t>> whole_numbers_in_text(std::string_view text) {
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    std::size_t i = 0;
    while (i < text.size() && spans.size() < 2) {
        if (!ascii_digit(text[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && ascii_digit(text[j]))
            ++j;
        // Both sides of a decimal are rejected: in "3 of 12.5" the 3 is kept, 12 fails for the
        // fraction after it and 5 for the dot before it. A full stop after a number does no harm,
        // because a digit must follow the dot.
        const bool after_dot = i > 0 && text[i - 1] == '.';
        const bool before_fraction = j + 1 < text.size() && text[j] == '.' && ascii_digit(text[j + 1]);
        if (!after_dot && !before_fraction && j - i <= 6)
            spans.emplace_back(i, j);
        // Jumps past the whole run even when it was rejected, so a seven-digit number is not
        // picked up again from its second digit.
        i = j;
    }
    return spans;
}

std::vector<SweepCandidate> list_candidates(const FigureSubject &subject) {
    // a takes plain numbers and integers, b the entries of vectors and tables, c the numbers
    // inside texts. They are kept apart because they are merged by rank at the end.
    std::vector<SweepCandidate> a, b, c;
    for (const auto &[name, value] : subject.request_inputs) {
        const FigureInput *in = find_input(subject.inputs, name);
        if (!in)
            continue;
        const std::optional<std::string> display = input_display(value);
        const std::string base = in->meaning.empty() ? in->symbol : in->meaning;
        SweepCandidate cand;
        cand.symbol = in->symbol;
        cand.bounds_unit = in->unit;
        if (in->type == "number" || in->type == "integer") {
            if (!display)
                continue;
            std::optional<NumberUnit> read = read_number_unit(*display);
            if (!read)
                continue;
            cand.value = read->value;
            cand.display_label = base;
            cand.lower = in->lower;
            cand.upper = in->upper;
            if (in->type == "number") {
                cand.written_unit = read->unit;
                // The unit the user wrote takes precedence over the declared one, because the
                // value was read in that unit.
                cand.unit = read->unit.empty() ? in->unit : read->unit;
            } else {
                const double v = read->value;
                // An integer may carry no unit and no fraction. Below 1e15 doubles still represent
                // neighbouring whole numbers exactly, so v - 1 and v + 1 stay distinct; the
                // negated comparison also turns away NaN.
                if (!read->unit.empty() || v - std::trunc(v) != 0 || !(std::fabs(v) <= 1e15))
                    continue;
                cand.integer = true;
            }
            a.push_back(std::move(cand));
        } else if (in->type == "vector") {
            std::optional<CoercedValue> cv = coerced(*in, value);
            if (!cv || cv->kind() != CoercedValue::Kind::Vector)
                continue;
            const auto &list = std::get<std::vector<double>>(cv->payload);
            if (list.empty() || list.size() > 64)
                continue;
            for (std::size_t k = 0; k < list.size() && k < kMaxListEntries; ++k) {
                SweepCandidate e = cand;
                e.kind = CandidateKind::entry;
                e.entry_index = k;
                e.display_label = entry_label(base, fmt::format(", entry {}", k));
                e.unit = in->unit;
                // The full list travels with each entry's candidate, so the other entries are at
                // hand when one is varied.
                e.entries = list;
                e.value = list[k];
                b.push_back(std::move(e));
            }
        } else if (in->type == "matrix") {
            std::optional<CoercedValue> cv = coerced(*in, value);
            if (!cv || cv->kind() != CoercedValue::Kind::Matrix)
                continue;
            const auto &rows = std::get<std::vector<std::vector<double>>>(cv->payload);
            if (rows.empty())
                continue;
            const std::size_t cols = rows.front().size();
            // Dividing avoids an overflowing product, and the zero test must come first. With 3
            // columns at most 133 rows pass.
            if (cols == 0 || rows.size() > 400 / cols)
                continue;
            std::vector<double> flat;
            for (const auto &row : rows) {
                if (row.size() != cols)
                    break;
                flat.insert(flat.end(), row.begin(), row.end());
            }
            // A row of another length breaks the loop above and leaves the flat list short, which
            // this test detects; ragged tables give no candidates.
            if (flat.size() != rows.size() * cols)
                continue;
            // Cells are taken row by row, with places counted from zero: in a three-column table
            // the fourth cell is row 1 column 0.
            for (std::size_t k = 0; k < flat.size() && k < kMaxMatrixCells; ++k) {
                SweepCandidate e = cand;
                e.kind = CandidateKind::entry;
                e.entry_index = k;
                e.columns = cols;
                e.display_label = entry_label(base, fmt::format(", row {} column {}", k / cols, k % cols));
                e.unit = in->unit;
                e.entries = flat;
                e.value = flat[k];
                b.push_back(std::move(e));
            }
        } else if (in->type == "text") {
            // Texts that parse as assignments or as a boolean formula are passed over, since their
            // digits belong to a structure and are not free quantities.
            if (!display || display->size() > kMaxTextBytes || read_assignments(*display) ||
                read_boolean_formula(*display))
                continue;
            for (auto [start, end] : whole_numbers_in_text(*display)) {
                SweepCandidate t = cand;
                const std::string digits = display->substr(start, end - start);
                t.value = std::stod(digits);
                t.integer = true;
                // A span contains digits without a sign, so zero is the natural lower limit. The
                // template keeps the text and the byte span of the number to replace.
                t.lower = 0.0;
                t.text_template = TextTemplate{*display, start, end};
                t.display_label =
                    fmt::format("the number {} in {} ({})", digits, in->symbol, truncate_chars(*display, 24));
                c.push_back(std::move(t));
            }
        }
    }
    // Entries fill the places that numbers leave free, eight at most: three numbers leave room for
    // seven entries, and none still allows just eight.
    if (a.size() < kMaxCandidates) {
        const std::size_t take = std::min<std::size_t>({8, kMaxCandidates - a.size(), b.size()});
        a.insert(a.end(), b.begin(), b.begin() + static_cast<std::ptrdiff_t>(take));
    }
    // Numbers found in text are a last resort, used when there are neither numbers nor entries.
    if (a.empty())
        a.assign(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(std::min(c.size(), kMaxCandidates)));
    if (a.size() > kMaxCandidates)
        a.resize(kMaxCandidates);
    return a;
}

std::vector<std::string> node_names(const FigureSubject &subject) {
    std::vector<std::string> names;
    auto add = [&](const std::string &n) {
        if (std::find(names.begin(), names.end(), n) == names.end())
            names.push_back(n);
    };
    for (const auto &[name, value] : subject.request_inputs) {
        const FigureInput *in = find_input(subject.inputs, name);
        if (!in || in->type != "edges")
            continue;
        std::optional<CoercedValue> cv = coerced(*in, value);
        if (!cv || cv->kind() != CoercedValue::Kind::Edges)
            continue;
        const auto &edges = std::get<std::vector<Edge>>(cv->payload);
        // The limit is on edges, not names, so one input can add up to 400 names. Nodes that occur
        // in no edge are not seen here.
        for (std::size_t k = 0; k < edges.size() && k < kMaxEdges; ++k) {
            add(edges[k].u);
            add(edges[k].v);
        }
    }
    return names;
}

std::vector<SweepCandidate> sweep_candidates(SampleBudget &budget, const FigureSubject &subject) {
    std::vector<SweepCandidate> listed = list_candidates(subject);
    const std::vector<std::string> nodes = node_names(subject);
    std::vector<SweepCandidate> kept;
    for (SweepCandidate &c : listed)
        if (candidate_is_sweepable(nodes, subject.inputs, c))
            kept.push_back(std::move(c));
    const std::uint64_t a = sample_allowance(budget);
    // Reckons ten evaluations per candidate: an allowance of 47 keeps four. At least one survives,
    // and the size test below matters because resize would otherwise pad the list with blank
    // candidates.
    const std::size_t keep = static_cast<std::size_t>(std::max<std::uint64_t>(1, a / 10));
    if (kept.size() > keep)
        kept.resize(keep);
    if (kept.empty())
        return kept;

    // Too little is left to probe and still draw, so the first candidate is accepted untested,
    // with the tracked outputs and category as its plot, and with fixed values where the rules for
    // small budgets apply.
    if (a < 10) {
        kept.resize(1);
        SweepCandidate &c = kept.front();
        c.plotted = subject.tracked;
        c.shade_output = subject.category_output;
        tight_budget_values(c, a);
        return kept;
    }

    const ProbeWatch watch = probe_watch(subject);
    std::vector<std::pair<double, SweepCandidate>> scored;
    for (SweepCandidate &c : kept)
        if (std::optional<double> score = probe(budget, subject, watch, c))
            scored.emplace_back(*score, std::move(c));
    // Stable, so candidates with equal scores keep the order in which they were listed.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto &l, const auto &r) { return l.first > r.first; });
    std::vector<SweepCandidate> out;
    for (auto &[score, c] : scored)
        out.push_back(std::move(c));
    return out;
}

} // namespace quvo
