/*
 * Turns the names and numbers written in a step into things the App knows: a model, a capability,
 * a figure, an input or a choice. Lookups try the stricter match before the looser one, so a loose
 * match cannot hide an exact one. A miss comes back as a message, or as null or nothing where the
 * caller words it or does not mind. The rest reads or updates small parts of the view and page and
 * builds the details and messages that steps report. Numbers in steps start at 1, while the
 * indices handed to callers start at 0.
 */
#include "automation/lookups.hpp"

#include "automation/words.hpp"
#include "catalog/catalog.hpp"

#include <quvo/unicode.hpp>

#include <algorithm>
#include <fmt/format.h>

namespace kolvane {
namespace {

// Compared with normalised names, so it has to stay in the form normalise_name produces: lower
// case with underscores.
constexpr std::string_view kBuiltin = "signal_processing";

// Matches the id exactly, without normalising, and returns null for an unknown one.
const IndexModel *index_model(std::string_view id) {
    for (const IndexModel &model : CATALOG_INDEX())
        if (model.id == id)
            return &model;
    return nullptr;
}

// The pieces of `text` between runs of white space.
std::vector<std::string_view> words_of(std::string_view text) {
    // The pieces are views into the text, which has to outlive them. "low  pass" gives "low" and
    // "pass": a run of spaces makes no empty piece.
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    std::size_t start = std::string_view::npos;
    while (pos < text.size()) {
        // Decoding moves pos past the character, so its first byte is remembered here. A word can
        // then end before a space of several bytes.
        std::size_t here = pos;
        char32_t c = quvo::unicode::decode_at(text, pos);
        if (is_white_space(c)) {
            if (start != std::string_view::npos)
                words.push_back(text.substr(start, here - start));
            start = std::string_view::npos;
        } else if (start == std::string_view::npos) {
            start = here;
        }
    }
    // A word that runs to the end of the text has no space after it to close it.
    if (start != std::string_view::npos)
        words.push_back(text.substr(start));
    return words;
}

} // namespace

// Makes spellings comparable: " Low-Pass filter" becomes "low_pass_filter". Trimming comes before
// the replacement, or spaces at the edges would turn into underscores. Each inner space gives its
// own underscore, so two spaces do not match one.
std::string normalise_name(std::string_view name) {
    std::string text = quvo::unicode::lower(trim(quvo::unicode::replace_invalid_utf8(name)));
    std::replace(text.begin(), text.end(), '-', '_');
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

// Accepts the built-in model's id or its display name, both in normalised form. If the index has
// no entry for the model, the id alone still works.
std::expected<const sigproc::PackEntry *, std::string> find_model_by_name(std::string_view name) {
    const std::string wanted = normalise_name(name);
    bool found = wanted == kBuiltin;
    if (!found)
        if (const IndexModel *model = index_model(kBuiltin))
            found = normalise_name(model->display) == wanted;
    if (!found)
        return std::unexpected(fmt::format("no model \"{}\" in this app", name));
    return &sigproc::pack_entry();
}

// Returns the id whichever way the capability was named, so callers can compare and open it
// without normalising again.
std::expected<std::string, std::string> find_capability_by_name(std::string_view model,
                                                                std::string_view name) {
    const IndexModel *entry = index_model(model);
    if (entry == nullptr)
        return std::unexpected(std::string("this model has no index"));
    const std::string q = normalise_name(name);
    // Ids are tried across all topics before any title, so a title in an early topic cannot take
    // the place of an id in a later one.
    for (const IndexTopic &topic : entry->topics)
        for (const CapTriple &cap : topic.caps)
            if (cap.id == name || normalise_name(cap.id) == q)
                return cap.id;
    for (const IndexTopic &topic : entry->topics)
        for (const CapTriple &cap : topic.caps)
            if (normalise_name(cap.title) == q)
                return cap.id;
    return std::unexpected(fmt::format("no capability \"{}\" in {}", name, entry->display));
}

// For callers to whom a miss is an ordinary outcome; the message is dropped.
std::optional<std::string> capability_id_if_found(std::string_view model, std::string_view name) {
    auto found = find_capability_by_name(model, name);
    if (!found)
        return std::nullopt;
    return std::move(*found);
}

// The result indexes the given titles, so callers must build them in the same order as the things
// they stand for.
std::expected<std::size_t, std::string> resolve_by_index_or_title(const ItemRef &item,
                                                                  std::span<const std::string> titles) {
    // With three titles, number 3 gives index 2, while 0 and 4 are refused.
    if (const auto *index = std::get_if<ItemRef::Index>(&item.value)) {
        if (index->index >= 1 && index->index <= titles.size())
            return static_cast<std::size_t>(index->index - 1);
        return std::unexpected(
            fmt::format("there is no number {}: {} on screen", index->index, titles.size()));
    }
    const std::string &words = std::get<ItemRef::Title>(item.value).words;
    const std::string wanted = quvo::unicode::lower(quvo::unicode::replace_invalid_utf8(words));
    std::vector<std::string> lowered;
    lowered.reserve(titles.size());
    for (const std::string &title : titles)
        lowered.push_back(quvo::unicode::lower(quvo::unicode::replace_invalid_utf8(title)));
    // A whole title wins over a partial one: "gain" finds "Gain" even when "Gain margin" is listed
    // before it.
    for (std::size_t i = 0; i < lowered.size(); ++i)
        if (lowered[i] == wanted)
            return i;
    // Otherwise the first title that contains every word is taken, in any order and also inside
    // longer words: "resp pha" finds "Phase response".
    const std::vector<std::string_view> pieces = words_of(wanted);
    for (std::size_t i = 0; i < lowered.size(); ++i)
        if (std::ranges::all_of(pieces, [&](std::string_view w) { return lowered[i].contains(w); }))
            return i;
    return std::unexpected(fmt::format("nothing titled \"{}\" on screen", words));
}

// A list that is returned has at least one title; callers rely on this and on a capability being
// open.
std::expected<std::vector<std::string>, std::string> figure_titles(const View &view) {
    const auto *open = std::get_if<ViewCapability>(&view);
    if (open == nullptr || !open->cap)
        return std::unexpected(std::string("no capability is open"));
    if (open->cap->figures.empty())
        return std::unexpected(std::string("there is no figure on screen"));
    std::vector<std::string> titles;
    for (const FigureEntry &entry : open->cap->figures)
        titles.push_back(entry.figure.title);
    return titles;
}

// Gives the number as a person counts, from 1, or nothing when the figure cannot be found.
std::optional<std::size_t> figure_number(const View &view, const ItemRef &item) {
    auto titles = figure_titles(view);
    if (!titles)
        return std::nullopt;
    auto index = resolve_by_index_or_title(item, *titles);
    if (!index)
        return std::nullopt;
    return *index + 1;
}

// The index is first brought into range, as it may come from a longer list: with 3 figures, 7
// becomes 1. Going back adds the count before taking 1 off, so index 0 goes to 2 and the unsigned
// value does not wrap below zero.
std::size_t cycle_index(CycleWay way, std::size_t count, std::size_t index) {
    if (count == 0)
        return 0;
    index %= count;
    return way == CycleWay::Next ? (index + 1) % count : (index + count - 1) % count;
}

std::string choose_range_message(std::size_t count, std::uint64_t requested) {
    if (count == 0)
        return "there are no search results (search first)";
    return fmt::format("there are {} search results, not {}", count, requested);
}

std::string closest_error(std::string_view message) {
    return fmt::format("closest capabilities: {}", message);
}

std::string other_readings_error(std::string_view message) {
    return fmt::format("other readings: {}", message);
}

// A reading counts as on screen only while the page it was opened for is still the open one;
// moving to another capability hides it without clearing it.
const Read *reading_on_screen(const App &app) {
    const CapView *cap = app.cap();
    if (cap == nullptr || !app.reading_key || !app.reading)
        return nullptr;
    if (app.reading_key->first != cap->page.model || app.reading_key->second != cap->key)
        return nullptr;
    // The stored outcome of a question can be of another kind than a reading, and then there is
    // nothing to show.
    const Read *read = std::get_if<Read>(&*app.reading);
    if (read == nullptr)
        return nullptr;
    auto is_open = [&](const SearchResult &hit) {
        return hit.model == cap->page.model && hit.key == cap->key;
    };
    // The key alone is not enough: the reading must also name the open page, as its main hit or
    // among its alternatives.
    if (is_open(read->hit) || std::ranges::any_of(read->alternatives, is_open))
        return read;
    return nullptr;
}

std::vector<SearchResult> other_inputs(const Read &reading, std::string_view model, std::string_view key) {
    std::vector<SearchResult> list;
    // Both model and key must match for a hit to be left out; the same key in another model stays
    // in the list.
    auto keep = [&](const SearchResult &hit) {
        if (!(hit.model == model && hit.key == key))
            list.push_back(hit);
    };
    // The main hit goes first, so it is number 1 unless it is the open page.
    keep(reading.hit);
    for (const SearchResult &hit : reading.alternatives)
        keep(hit);
    return list;
}

// Letters outside ASCII must match byte for byte. Lowering ASCII keeps the length, so texts of
// different length are ruled out first.
bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && lower_ascii(a) == lower_ascii(b);
}

// Has three outcomes: the input, null when no symbol matches, or a message when several do. The
// pointer leads into the given vector and holds until that is resized.
std::expected<InputField *, std::string> find_input(std::vector<InputField> &inputs, std::string_view name) {
    for (InputField &input : inputs)
        if (input.symbol == name)
            return &input;
    // Reached when no symbol is exactly equal. With inputs "r" and "R" either can still be named
    // exactly; the message is for a spelling that equals neither but resembles both.
    std::vector<InputField *> alike;
    for (InputField &input : inputs)
        if (equals_ignoring_ascii_case(input.symbol, name))
            alike.push_back(&input);
    if (alike.size() <= 1)
        return alike.empty() ? nullptr : alike.front();
    std::vector<std::string> symbols;
    for (const InputField *input : alike)
        symbols.push_back(input->symbol);
    return std::unexpected(inputs_alike_message(name, symbols));
}

// Returns null both for an unknown name and for the symbol being solved for, whose value is
// computed and not set.
std::expected<InputField *, std::string> find_settable_input(std::vector<InputField> &inputs,
                                                             const std::optional<std::string> &target,
                                                             std::string_view name) {
    auto found = find_input(inputs, name);
    // Another spelling is never taken for the target: the name still names the target.
    if (found && *found != nullptr && target && (*found)->symbol == *target)
        return nullptr;
    return found;
}

// Returns a copy in the list's own spelling, for the caller to store in place of the typed text.
std::optional<std::string> find_choice(std::span<const std::string> choices, std::string_view text) {
    for (const std::string &choice : choices)
        if (equals_ignoring_ascii_case(choice, text))
            return choice;
    return std::nullopt;
}

// An item's open text has the form "model/capability"; items without one do not match.
bool entry_visible(const RegionMap &regions, std::string_view model, std::string_view capability) {
    const std::string target = fmt::format("{}/{}", model, capability);
    return std::ranges::any_of(regions.items, [&](const VisibleItem &item) {
        return item.visible && item.open && *item.open == target;
    });
}

// The target is restored along with the values and units, which undoes an earlier find step too.
void restore_saved_inputs(CapPage &page) {
    for (InputField &input : page.inputs) {
        input.value = input.example_value;
        input.unit = input.example_unit;
    }
    page.target = page.default_target;
}

// Does nothing when the view has no open capability.
void remember_changed_input(View &view, std::string_view name) {
    if (auto *open = std::get_if<ViewCapability>(&view); open != nullptr && open->cap)
        open->cap->input_to_reveal = std::string(name);
}

quvo::Json recording_detail(quvo::Json report) {
    quvo::Json detail = quvo::Json::object();
    detail.set("recording", std::move(report));
    return detail;
}

// A path need not be valid UTF-8 but the JSON text should be, so bad bytes are replaced and the
// reported name can differ from the one on disk.
quvo::Json file_detail(const std::filesystem::path &path) {
    quvo::Json detail = quvo::Json::object();
    detail.set("file", quvo::Json::string(quvo::unicode::replace_invalid_utf8(path.string())));
    return detail;
}

// The line is copied, so the pair does not depend on the caller's buffer.
std::pair<std::string, std::string> failed_control_line(std::string_view line, std::string message) {
    return {std::string(trim(line)), std::move(message)};
}

} // namespace kolvane
