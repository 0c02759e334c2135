// Which of the engine's own figures a solved answer gets, in which order and with how many points.
#include "figures/cells.hpp"
#include "figures/choice.hpp"
#include "figures/complex.hpp"
#include "figures/curve.hpp"
#include "figures/decision.hpp"
#include "figures/graph.hpp"
#include "figures/points.hpp"
#include "figures/probe.hpp"
#include "figures/punnett.hpp"
#include "figures/textfig.hpp"
#include "figures/truth.hpp"

#include <algorithm>
#include <array>

namespace quvo {

namespace {

// At most two figures come from the ranked list, so it cannot fill all four places by itself.
constexpr std::size_t kMaxEngine = 4;
constexpr std::size_t kSecondRank = 2;

std::string_view curve_kind(const SweepCandidate &c) {
    return c.kind == CandidateKind::entry ? "sensitivity" : "curve";
}

} // namespace

// Figures are appended in order of preference and share one budget, so moving a step changes both
// which figures fit and how many samples are left for later ones.
void choose_engine_figures(SampleBudget &budget, const FigureSubject &subject, std::string_view caption_tail,
                           std::string_view stem, std::vector<Figure> &engine, std::size_t pack_count) {
    std::vector<SweepCandidate> candidates = sweep_candidates(budget, subject);
    auto room = [&] { return engine.size() < kMaxEngine; };
    auto add = [&](std::string_view kind, std::optional<FigurePiece> piece) {
        add_figure(caption_tail, stem, engine, kind, std::move(piece));
    };

    bool first_curve = false;
    // With nothing left to spend, the candidates are dropped, which also turns off the decision
    // figure and the further curves and leaves complex_figure to draw markers without traces.
    if (!budget_allows(budget)) {
        candidates.clear();
    } else if (!candidates.empty() && room()) {
        const std::uint64_t a = sample_allowance(budget);
        // The first curve takes 40 percent of the allowance, but at least 9 points where that many
        // are left, and never more than 41: an allowance of 10 gives 9, 50 gives 20, and 120 gives
        // 48, cut to 41.
        const std::uint64_t n =
            std::min<std::uint64_t>(std::max<std::uint64_t>(std::min<std::uint64_t>(a, 9), a * 4 / 10), 41);
        std::optional<FigurePiece> piece = curve_figure(budget, subject, candidates.front(), n);
        first_curve = piece.has_value();
        add(curve_kind(candidates.front()), std::move(piece));
    }

    if (!subject.tracked.empty() && room())
        add("bars", choice_bars(budget, subject));

    if (room())
        add("truth", truth_figure(budget, subject));

    if (room())
        for (FigurePiece &piece : punnett_figure(budget, subject))
            add("punnett", std::move(piece));

    // The initialiser runs from top to bottom, so the order is the ranking as well as the order of
    // work. Pieces beyond the second one present are discarded, though what complex_figure sampled
    // stays spent.
    if (room()) {
        // Every second-rank piece is drawn; the first two present are kept.
        std::array<std::pair<std::string_view, std::optional<FigurePiece>>, 7> ranked = {{
            {"graph", graph_figure(subject)},
            {"points", points_figure(subject)},
            {"complex", complex_figure(budget, subject, candidates)},
            {"series", series_figure(subject)},
            {"matrix", matrix_figure(subject)},
            {"bars", record_bars(subject, 2)},
            {"series", letter_shift_figure(subject)},
        }};
        std::size_t added = 0;
        for (auto &[kind, piece] : ranked) {
            if (added == kSecondRank || !room())
                break;
            if (!piece)
                continue;
            add(kind, std::move(piece));
            added += 1;
        }
    }

    if (candidates.size() >= 2 && room()) {
        // Needs two candidates that vary whole inputs without a text template, the first of them
        // with a shade_output.
        const SweepCandidate &a = candidates[0], &b = candidates[1];
        if (a.shade_output && a.kind == CandidateKind::whole && b.kind == CandidateKind::whole &&
            !a.text_template && !b.text_template)
            add("decision", decision_figure(budget, subject, a, b));
    }

    // Index of the next candidate to draw: past the first one if its curve exists, otherwise the
    // first again, now with a different number of points.
    const std::size_t used = first_curve ? 1 : 0;
    // Together the two size tests let this step run only with two figures or fewer.
    if (used < candidates.size() && engine.size() < kMaxEngine && engine.size() != 3) {
        auto further = [&](const SweepCandidate &c) {
            const std::uint64_t a = sample_allowance(budget);
            // Takes 60 percent of what is left, between 9 and 29 points where possible: 40 left
            // gives 24. Fewer than 5 points are refused before any sample is spent.
            const std::uint64_t n = std::max<std::uint64_t>(std::min<std::uint64_t>(a, 9), a * 6 / 10);
            if (n < 5)
                return false;
            std::optional<FigurePiece> piece =
                curve_figure(budget, subject, c, std::min<std::uint64_t>(n, 29));
            const bool drawn = piece.has_value();
            add(curve_kind(c), std::move(piece));
            return drawn;
        };
        // One more candidate is tried when this one draws nothing; the search ends there, whatever
        // the outcome.
        if (!further(candidates[used]) && used + 1 < candidates.size() && engine.size() <= 2)
            further(candidates[used + 1]);
    }

    // From here on are fillers, used only while there are fewer than two figures.
    if (engine.size() >= 2)
        return;
    if (!subject.tracked.empty())
        add("series", prefix_figure(budget, subject));
    add("bars", unit_values_figure(subject, 2));
    // Records and unit groups with a single value are accepted only when neither the engine nor
    // the pack has any figure, so a lone bar never stands beside a better one.
    if (engine.empty() && pack_count == 0) {
        add("bars", record_bars(subject, 1));
        if (engine.empty())
            add("bars", unit_values_figure(subject, 1));
    }
}

} // namespace quvo
