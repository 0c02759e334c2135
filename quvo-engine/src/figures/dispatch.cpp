// The figure dispatcher: one solved answer, the pack's figures, then the engine's own, numbered and wrapped.
#include "figures/figkit.hpp"
#include "figures/frame.hpp"
#include "figures/text.hpp"
#include "model/engine.hpp"

#include <quvo/text_width.hpp>

#include <cmath>

namespace quvo {

namespace {

// The code turns one solved answer into a list of figures, the pack's own first and the engine's
// after them. answer_figures takes a cached solution or solves afresh, then describes it in a
// FigureSubject: which outputs to plot, which one gives categories, the heading and the inputs.
// The subject has to be filled before the answer is moved into the pack's context. Pack and engine
// figures draw on one SampleBudget, and add_figure gives an engine piece its number and SVG
// wrapper.
constexpr std::size_t kMaxFigures = 4;

// The pointer refers into the vector, so it holds only while that vector is neither changed nor
// destroyed; null means no such symbol.
const OutputItem *find_item(const std::vector<OutputItem> &items, std::string_view symbol) {
    for (const OutputItem &item : items)
        if (item.symbol == symbol)
            return &item;
    return nullptr;
}

// The first list output (primary first) of 1 to 6 finite numbers, as entry references.
std::vector<OutputRef> tracked_entries(const std::vector<OutputItem> &outputs, std::string_view primary) {
    std::vector<const OutputItem *> order;
    for (const OutputItem &o : outputs)
        if (o.symbol == primary)
            order.push_back(&o);
    for (const OutputItem &o : outputs)
        if (o.symbol != primary)
            order.push_back(&o);
    for (const OutputItem *o : order) {
        if (!o->value.is_array())
            continue;
        const Json::Array &list = o->value.as_array();
        // A list longer than 6 is passed over whole, while one of 5 or 6 is accepted but only its
        // first 4 entries are plotted.
        if (list.empty() || list.size() > 6)
            continue;
        if (!finite_numbers(list))
            continue;
        std::vector<OutputRef> refs;
        for (std::size_t k = 0; k < list.size() && k < 4; ++k)
            refs.push_back({o->symbol, k});
        return refs;
    }
    return {};
}

} // namespace

// The primary output leads if it is a finite number, otherwise the first finite one does. With no
// finite number among the outputs, the entries of a list output are tried instead.
std::vector<OutputRef> tracked_outputs(const std::vector<OutputItem> &outputs, std::string_view primary) {
    const OutputItem *focus = nullptr;
    for (const OutputItem &o : outputs) {
        if (!finite_number(o.value))
            continue;
        if (o.symbol == primary) {
            focus = &o;
            break;
        }
        // This is only a fallback: the loop runs on, as the primary may come later in the list.
        if (!focus)
            focus = &o;
    }
    if (!focus)
        return tracked_entries(outputs, primary);
    std::vector<OutputRef> tracked{{focus->symbol, std::nullopt}};
    // Outputs without a unit have nothing to show that they are comparable, so the focus is
    // plotted alone.
    if (focus->unit.empty() || focus->unit == "1")
        return tracked;
    double m = std::fabs(*finite_number(focus->value));
    for (const OutputItem &o : outputs) {
        if (tracked.size() >= 3)
            break;
        std::optional<double> v = finite_number(o.value);
        if (!v || o.symbol == focus->symbol || o.unit != focus->unit)
            continue;
        // Beside a focus of 12, a companion of 3 is kept (ratio 4) and one of 500 is not (about
        // 42). A zero on either side has no ratio and is left out.
        double x = std::fabs(*v);
        // Companions share the focus's unit and scale, so one axis serves them all.
        if (m > 0 && x > 0 && std::max(m / x, x / m) <= 30)
            tracked.push_back({o.symbol, std::nullopt});
    }
    return tracked;
}

std::optional<std::string> category_output(const std::vector<OutputItem> &outputs) {
    for (const OutputItem &o : outputs) {
        // "form" is matched anywhere in the symbol, not just as a whole word.
        if (o.symbol.ends_with("_exact") || o.symbol.find("form") != std::string::npos)
            continue;
        if (short_text(o.value))
            return o.symbol;
    }
    return std::nullopt;
}

// The heading starts from the primary output if it has a text, else from the first tracked output,
// unless that is a single list entry. Other values join while there is room.
std::string answer_label(const std::vector<OutputItem> &outputs, std::string_view primary,
                         const std::vector<OutputRef> &tracked) {
    const OutputItem *p = nullptr;
    for (const OutputItem &o : outputs) {
        if (o.symbol == primary && value_text(o)) {
            p = &o;
            break;
        }
    }
    if (!p && !tracked.empty() && !tracked[0].entry)
        p = find_item(outputs, tracked[0].symbol);
    std::string label = p ? value_text(*p).value_or("") : std::string();
    // A companion joins the heading only when the heading still fits its line: cut short, it would end
    // in "…" where a value was.
    auto fits = [](const std::string &text) {
        return text_width(text, text_style("quvop-mt")) <= 520 - 2 * kCanvasMargin;
    };
    // After a number, companions are added until the label passes 34 characters; one that is too
    // long is skipped and the next tried. A label of 20 and a companion of 30 make 53 with the
    // separator, which ends the loop.
    if (p && finite_number(p->value)) {
        for (const OutputItem &o : outputs) {
            if (char_count(label) > 34)
                break;
            if (&o == p)
                continue;
            std::optional<std::string> t = value_text(o);
            if (t && char_count(label) + char_count(*t) < 56 && fits(label + ";  " + *t))
                label += ";  " + *t;
        }
    } else {
        // After a text, only the first finite number with a text of its own is added.
        for (const OutputItem &o : outputs) {
            if (&o == p || !finite_number(o.value))
                continue;
            std::optional<std::string> t = value_text(o);
            if (!t)
                continue;
            if (char_count(label) + char_count(*t) < 61 && fits(label + ";  " + *t))
                label += ";  " + *t;
            else
                label = *t + ";  " + label;
            break;
        }
    }
    return truncate_chars(label, 64);
}

// Procedures are looked up before relations, so a key found in both is read as a procedure; an
// unknown key gives an empty list.
std::vector<FigureInput> figure_inputs(const PackModel &model, std::string_view key) {
    std::vector<FigureInput> inputs;
    if (const Procedure *proc = find_capability(model.procedures, key)) {
        for (const InputSpec &spec : proc->inputs) {
            FigureInput in;
            if (spec.min)
                in.lower = spec.min->value;
            if (spec.max)
                in.upper = spec.max->value;
            in.declaration = spec;
            in.symbol = spec.symbol;
            in.meaning = spec.meaning;
            in.type = spec.type.empty() ? "number" : spec.type;
            in.unit = kind_unit(model, spec.kind);
            // A boolean gets its two choices here, whatever choices the declaration lists.
            in.choices = in.type == "boolean" ? std::vector<std::string>{"true", "false"} : spec.choices;
            inputs.push_back(std::move(in));
        }
        return inputs;
    }
    if (const Relation *rel = find_capability(model.relations, key)) {
        for (const RelationSymbol &sym : rel->symbols) {
            FigureInput in;
            // Both signs give the same lower bound of 0, so a positive symbol's bound is itself
            // not an allowed value. Relation symbols get no upper bound.
            if (sym.sign == "positive" || sym.sign == "nonnegative")
                in.lower = 0.0;
            in.symbol = sym.name;
            in.meaning = sym.desc;
            in.type = "number";
            in.unit = kind_si_unit(model, sym.kind);
            inputs.push_back(std::move(in));
        }
    }
    return inputs;
}

// This is a plain text search. "inf" counts only against an attribute's quote, so a label with a
// word like "information" does not reject the figure.
bool has_non_finite(std::string_view svg) {
    return svg.find("NaN") != std::string_view::npos || svg.find("inf\"") != std::string_view::npos ||
           svg.find("=\"inf") != std::string_view::npos;
}

void add_figure(std::string_view caption_tail, std::string_view stem, std::vector<Figure> &engine,
                std::string_view kind, std::optional<FigurePiece> piece) {
    // A coordinate written from NaN or an infinity would not draw; pack figures are filtered the same way.
    if (!piece || has_non_finite(piece->body))
        return;
    std::string caption = piece->caption + std::string(caption_tail);
    if (engine.size() >= kMaxFigures)
        return;
    // Numbers count accepted engine figures from 1, so a rejected piece leaves no gap. With the
    // stem "beam" the second one gets the id "quvor-beam-2" and the slug "beam-live-2".
    std::string n = std::to_string(engine.size() + 1);
    std::string id = "quvor-" + std::string(stem) + "-" + n;
    std::string slug = std::string(stem) + "-live-" + n;
    std::string svg = svg_document(id, piece->title, caption, piece->body, 340);
    // Title and caption are moved only now, after svg_document has read them.
    engine.push_back(Figure{std::move(slug), std::string(kind), std::move(piece->title), std::move(svg),
                            std::move(caption)});
}

std::vector<Figure> answer_figures(const PackModel &model, std::string_view key, const NamedInputs &inputs,
                                   const std::optional<std::string> &target,
                                   std::optional<std::uint64_t> budget, double ms, bool ms_usable,
                                   std::optional<CachedAnswer> cached, bool clock) {
    SampleBudget samples = make_sample_budget(model, std::string(key), target, budget, ms, ms_usable, clock);
    Answer answer;
    // A cached answer with another outcome is not used; the inputs are then evaluated as if
    // nothing were cached. On reuse the budget is told the steps and time of that earlier solve,
    // having run none itself.
    if (cached && cached->answer.outcome == "SOLVED") {
        budget_know_steps(samples, cached->steps);
        budget_know_prior_time(samples, cached->micros);
        answer = std::move(cached->answer);
    } else {
        std::optional<Answer> solved = evaluate_at(samples, inputs);
        if (!solved)
            return {};
        answer = std::move(*solved);
    }

    FigureSubject subject;
    subject.outputs = answer_outputs(model, key, answer);
    if (subject.outputs.empty())
        return {};
    // A procedure declares its primary output; for a relation it is the answer's target. The
    // tracked outputs depend on this name, and the heading on both, which fixes the order below.
    if (const Procedure *proc = find_capability(model.procedures, key))
        subject.primary_name = proc->primary;
    else
        subject.primary_name = answer.target.value_or("");
    subject.tracked = tracked_outputs(subject.outputs, subject.primary_name);
    subject.category_output = category_output(subject.outputs);
    subject.answer_label = answer_label(subject.outputs, subject.primary_name, subject.tracked);
    subject.inputs = figure_inputs(model, key);
    subject.request_inputs = clone_inputs(inputs);
    std::string stem = slug_stem(key);

    std::vector<Figure> figures;
    if (model.figures) {
        // The subject holds all the engine's figures need of the answer, so the context takes it whole.
        FigureContext ctx{model, std::string(key), clone_inputs(inputs), std::move(answer), target, 0,
                          400,   &samples};
        for (Figure &f : model.figures(ctx)) {
            if (figures.size() >= kMaxFigures)
                break;
            // A rejected pack figure does not use up one of the places.
            if (!has_non_finite(f.svg))
                figures.push_back(std::move(f));
        }
    }

    std::string caption_tail = describe_inputs(inputs);
    std::vector<Figure> engine;
    // The number of pack figures goes along, so the choice can take account of those already
    // drawn.
    choose_engine_figures(samples, subject, caption_tail, stem, engine, figures.size());
    for (Figure &f : engine)
        figures.push_back(std::move(f));
    return figures;
}

} // namespace quvo
