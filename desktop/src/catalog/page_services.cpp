// intent_open_capability and intent_recompute: pages and computations on the command reader's model.
#include "catalog/page_services.hpp"

#include "catalog/catalog.hpp"
#include "catalog/compute.hpp"
#include "catalog/page.hpp"

#include <quvo/engine.hpp>

#include <atomic>

namespace kolvane {

namespace {

// Only pages under this model id get inputs and are computed; any other id can be opened but stays
// empty.
constexpr std::string_view kBuiltinId = "signal_processing";

// Atomic, so replacing the entry on one thread while another loads it is no data race.
std::atomic<FiguresEntry> g_figures{quvo::figures_json};

} // namespace

// Returns the entry that was in place, which lets the caller put it back.
FiguresEntry set_figures_entry(FiguresEntry entry) {
    return g_figures.exchange(entry);
}

FiguresEntry figures_entry() {
    return g_figures.load();
}

void intent_open_capability(intent::ScreenModel &model, std::string_view model_id,
                            std::string_view capability) {
    // The old page's state is cleared before the lookup, so an unknown capability shows no inputs
    // or answer of the one before.
    model.view = "capability";
    model.model_id = std::string(model_id);
    // intent_recompute splits this at the first slash, so the model id must not contain one.
    model.open_key = std::string(model_id) + "/" + std::string(capability);
    model.inputs.clear();
    model.answer_message.clear();
    model.answer_values.clear();
    model.answer_state.clear();
    model.figure_titles.clear();
    model.enlarged_figure.reset();
    model.explanation.reset();
    model.dirty = true;
    model.banner_shown = false;
    model.rects_stale = true;
    if (model_id != kBuiltinId)
        return;
    auto page = cap_page(capability);
    if (!page)
        return;
    model.find_open = page->formula;
    const CapData *record = find_cap_data(kBuiltinId, capability);
    model.capability_name = record ? record->name : std::string();
    for (const InputField &f : page->inputs) {
        // The target is what the formula solves for, so it gets no input row.
        if (page->target && f.symbol == *page->target)
            continue;
        // A unit of "1" or none is shown as blank, and the row is marked as having no unit.
        bool unitless = f.unit_default.empty() || f.unit_default == "1";
        model.inputs.push_back(
            {f.symbol, f.label, f.value, unitless ? std::string() : f.unit, f.type, f.choices, !unitless});
    }
}

void intent_recompute(intent::ScreenModel &model) {
    if (!model.dirty)
        return;
    // Cleared before the early returns, so a page that cannot be computed is not tried again until
    // something sets the flag.
    model.dirty = false;
    if (!model.open_key)
        return;
    std::size_t slash = model.open_key->find('/');
    if (slash == std::string::npos)
        return;
    std::string_view key = *model.open_key;
    if (key.substr(0, slash) != kBuiltinId)
        return;
    // The page is built afresh and the rows are laid over it by symbol. Fields without a row, such
    // as the target, keep their first values.
    auto page = cap_page(key.substr(slash + 1));
    if (!page)
        return;
    for (const intent::InputRow &row : model.inputs) {
        for (InputField &f : page->inputs) {
            if (f.symbol != row.symbol)
                continue;
            f.value = row.value;
            // A row without a unit holds blank text, which must not overwrite the unit the page
            // already has.
            if (row.has_unit)
                f.unit = row.unit;
            break;
        }
    }
    auto [result, request] = compute(BUILTIN_PACKS()[0], *page);
    // An unsolved computation leaves the earlier figure titles in place.
    if (!result.solved)
        return;
    // The figures entry finds the answer compute has just stored on this thread.
    auto figures = quvo::json_parse(g_figures.load()(request));
    std::vector<std::string> titles;
    if (figures && figures->is_array()) {
        for (const quvo::Json &fig : figures->as_array()) {
            const quvo::Json *title = fig.is_object() ? fig.find("title") : nullptr;
            // A figure without a title still adds an empty one, so the list matches the figures in
            // number and order.
            titles.push_back(title ? intent::json_value_text(*title) : std::string());
        }
    }
    model.figure_titles = std::move(titles);
}

} // namespace kolvane
