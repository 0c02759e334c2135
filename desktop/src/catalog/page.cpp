// Capability pages joined from the engine's model (inputs, kinds) and the display record (examples).
#include "catalog/page.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

namespace kolvane {

namespace {

// The first value and unit of an input: the worked example's when it has one, the kind's unit otherwise.
void apply_example(InputField &field, const CapData *record) {
    std::string value;
    std::string unit = field.unit_default;
    // Without a record, or an example entry for this symbol, the value stays empty. An entry with
    // no unit of its own keeps the kind's unit.
    if (record && !record->example.empty()) {
        if (auto it = record->example.find(field.symbol); it != record->example.end()) {
            value = it->second.first;
            if (!it->second.second.empty())
                unit = it->second.second;
        }
    }
    // The example fields are copied before the moves below give the same strings away; in the
    // other order they would lose their text.
    field.example_value = value;
    field.example_unit = unit;
    field.value = std::move(value);
    field.unit = std::move(unit);
}

// Makes a readable label from a kind's name: "angular_frequency" becomes "angular frequency".
std::string kind_in_words(std::string kind) {
    std::replace(kind.begin(), kind.end(), '_', ' ');
    return kind;
}

// Every symbol of the relation becomes an input, the target among them; code that lists the inputs
// has to leave the target out itself. A symbol with a default value is not required.
CapPage formula_page(const quvo::PackModel &model, const quvo::Relation &rel, const CapData *record) {
    CapPage page;
    page.formula = true;
    for (const quvo::RelationSymbol &s : rel.symbols) {
        InputField f;
        f.symbol = s.name;
        f.label = s.desc.empty() ? kind_in_words(s.kind) : s.desc;
        f.unit_default = page_kind_unit(model, s.kind);
        f.type = "number";
        f.required = !s.default_.has_value();
        apply_example(f, record);
        page.inputs.push_back(std::move(f));
    }
    // The record's target counts only when it names a symbol of this relation. Otherwise the left
    // side of the formula is the target.
    bool named = record && record->target &&
                 std::any_of(rel.symbols.begin(), rel.symbols.end(),
                             [&](const quvo::RelationSymbol &s) { return s.name == *record->target; });
    page.target = named ? *record->target : rel.lhs;
    return page;
}

// A procedure page has no target and leaves formula false. An input that states no type is treated
// as a number.
CapPage procedure_page(const quvo::PackModel &model, const quvo::Procedure &proc, const CapData *record) {
    CapPage page;
    for (const quvo::InputSpec &in : proc.inputs) {
        InputField f;
        f.symbol = in.symbol;
        f.label = in.meaning;
        f.unit_default = page_kind_unit(model, in.kind);
        f.type = in.type.empty() ? "number" : in.type;
        f.choices = in.choices;
        f.required = in.required;
        apply_example(f, record);
        page.inputs.push_back(std::move(f));
    }
    return page;
}

} // namespace

// For the name "FS" and the symbols Fs and fs the text begins: "FS" could be any of the inputs Fs,
// fs.
std::string inputs_alike_message(std::string_view name, const std::vector<std::string> &symbols) {
    return fmt::format("\"{}\" could be any of the inputs {}: write the symbol as shown, capitals and all", name,
                       fmt::join(symbols, ", "));
}

std::string page_kind_unit(const quvo::PackModel &model, std::string_view kind) {
    auto it = model.kinds.find(std::string(kind));
    return it == model.kinds.end() ? std::string() : it->second.unit;
}

std::optional<CapPage> cap_page(const quvo::PackModel &model, const PackData &data, std::string_view id) {
    auto rec = data.caps.find(std::string(id));
    // The display record is optional: without it the page is still built, with empty values, the
    // kinds' units and, for a formula, its own left side as target.
    const CapData *record = rec == data.caps.end() ? nullptr : &rec->second;
    std::optional<CapPage> page;
    // A formula wins over a procedure of the same id.
    auto rel = std::find_if(model.relations.begin(), model.relations.end(),
                            [id](const quvo::Relation &r) { return r.key == id; });
    if (rel != model.relations.end()) {
        page = formula_page(model, *rel, record);
    } else {
        auto proc = std::find_if(model.procedures.begin(), model.procedures.end(),
                                 [id](const quvo::Procedure &p) { return p.key == id; });
        if (proc == model.procedures.end())
            return std::nullopt;
        page = procedure_page(model, *proc, record);
    }
    // Set here for both kinds of page. The default is a copy, so changing the target later does
    // not lose the first one; on a procedure page both are empty.
    page->key = std::string(id);
    page->default_target = page->target;
    return page;
}

// Uses the first built-in pack, the same one intent_recompute hands to compute.
std::optional<CapPage> cap_page(std::string_view id) {
    return cap_page(BUILTIN_PACKS()[0].model(), builtin_pack_data(), id);
}

} // namespace kolvane
