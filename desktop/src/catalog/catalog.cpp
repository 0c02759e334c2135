// The catalog statics, built once by their first user, and the lookups the desktop shares.
#include "catalog/catalog.hpp"

#include <quvo/model.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>

// Linker symbols around the embedded index. They are declared as arrays so that each name stands
// for its address; the distance between them is the length, and no closing zero byte is needed.
extern "C" const char kolvane_pack_index_begin[];
extern "C" const char kolvane_pack_index_end[];

namespace kolvane {

namespace {

// The lookups below compare with this id and then read cell 0, so it must be the id of the first
// entry in BUILTIN_PACKS.
constexpr std::string_view kBuiltinId = "signal_processing";

// A broken built-in document means a broken build; there is nothing to recover.
[[noreturn]] void fault(std::string_view what, std::string_view detail) {
    std::string msg = fmt::format("{}: {}\n", what, detail);
    std::fwrite(msg.data(), 1, msg.size(), stderr);
    std::abort();
}

std::string_view index_document() {
    return {kolvane_pack_index_begin,
            static_cast<std::size_t>(kolvane_pack_index_end - kolvane_pack_index_begin)};
}

// One empty cell per built-in pack, in table order.
template <std::size_t... I>
std::array<PackDataCell, sizeof...(I)> new_pack_data_cell(std::index_sequence<I...>) {
    // Each cell is built in place with its own position, because a cell holds a once_flag, which
    // can be neither copied nor moved.
    return {PackDataCell(I)...};
}

bool is_builtin_pack(std::string_view id) {
    auto packs = BUILTIN_PACKS();
    return std::any_of(packs.begin(), packs.end(), [id](const sigproc::PackEntry &e) { return e.id == id; });
}

} // namespace

std::span<const sigproc::PackEntry> BUILTIN_PACKS() {
    // The static is initialised once even when threads race, and the accessor is registered as
    // part of that, before any caller receives the table.
    static const std::array<sigproc::PackEntry, kBuiltinPackCount> packs = [] {
        // The engine's text entries (compute, figures, ask, search) answer for the built-in pack.
        quvo::set_pack_model_accessor(sigproc::pack_model);
        return std::array<sigproc::PackEntry, kBuiltinPackCount>{sigproc::pack_entry()};
    }();
    return packs;
}

// Keeps the document's order and drops models that have no built-in pack. An unreadable document
// ends the program.
std::vector<IndexModel> load_index(std::string_view document) {
    auto all = read_index(document);
    if (!all)
        fault("the bundled index is valid", all.error());
    std::vector<IndexModel> kept;
    for (IndexModel &m : *all)
        if (is_builtin_pack(m.id))
            kept.push_back(std::move(m));
    return kept;
}

const std::vector<IndexModel> &CATALOG_INDEX() {
    static const std::vector<IndexModel> index = load_index(index_document());
    return index;
}

// A position out of range ends the program, but display data that cannot be read gives an empty
// PackData, in which lookups find nothing.
PackData load_pack(std::size_t position) {
    auto packs = BUILTIN_PACKS();
    if (position >= packs.size())
        fault("a built-in pack position is in range", std::to_string(position));
    auto data = read_pack_data(packs[position].display);
    return data ? std::move(*data) : PackData{};
}

const PackData &PackDataCell::get() const {
    // The pack is read on first use; other threads arriving meanwhile wait for it. Later calls
    // return the same object, so references to it stay valid as long as the cell.
    std::call_once(once_, [this] { data_ = load_pack(position_); });
    return data_;
}

std::span<PackDataCell> CATALOG_PACK_DATA() {
    static auto cells = new_pack_data_cell(std::make_index_sequence<kBuiltinPackCount>());
    return cells;
}

const PackData &builtin_pack_data() {
    return CATALOG_PACK_DATA()[0].get();
}

// Returns null for another model as well as for an unknown capability. The pointer leads into the
// static cell, so the caller must not free it.
const CapData *find_cap_data(std::string_view model, std::string_view capability) {
    if (model != kBuiltinId)
        return nullptr;
    const PackData &data = builtin_pack_data();
    auto it = data.caps.find(std::string(capability));
    return it == data.caps.end() ? nullptr : &it->second;
}

// Follows the index order, not the map's. If the topics list a, b and then c, where a has no data
// and b an empty question, the answer is c's question.
std::optional<std::string> first_example_question(std::string_view model, const PackData &data,
                                                  std::span<const IndexModel> index) {
    if (model != kBuiltinId)
        return std::nullopt;
    auto m = std::find_if(index.begin(), index.end(), [model](const IndexModel &i) { return i.id == model; });
    if (m == index.end())
        return std::nullopt;
    for (const IndexTopic &topic : m->topics) {
        for (const CapTriple &triple : topic.caps) {
            auto it = data.caps.find(triple.id);
            if (it != data.caps.end() && !it->second.question.empty())
                return it->second.question;
        }
    }
    return std::nullopt;
}

std::optional<std::string> first_example_question(std::string_view model) {
    // Tested here too, before the arguments below are evaluated, so that asking about another
    // model does not load the pack.
    if (model != kBuiltinId)
        return std::nullopt;
    return first_example_question(model, builtin_pack_data(), CATALOG_INDEX());
}

// Without the built-in model in the index the title is the bare name.
std::string window_title(std::span<const IndexModel> index) {
    for (const IndexModel &m : index)
        if (m.id == kBuiltinId)
            return fmt::format("KOLVANE {}", m.display);
    return "KOLVANE";
}

std::string window_title() {
    return window_title(CATALOG_INDEX());
}

std::string dist_id() {
    // The hyphenated name is written out, not derived from kBuiltinId, so a change to one does not
    // reach the other.
    return fmt::format("kolvane-{}", "signal-processing");
}

} // namespace kolvane
