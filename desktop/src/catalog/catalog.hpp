// The built-in catalog: the pack index and the packs' display documents, read once and shared.
#pragma once

#include <sigproc/pack.hpp>

#include <quvo/json.hpp>

#include <cstddef>
#include <cstdint>
#include <expected>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kolvane {

// One capability of an index topic: id, title, kind ("procedure" or "formula").
struct CapTriple {
    std::string id;
    std::string title;
    std::string kind;
    friend bool operator==(const CapTriple &, const CapTriple &) = default;
};

struct IndexTopic {
    std::string name;
    std::vector<CapTriple> caps;
};

// One pack of the index document.
struct IndexModel {
    std::string id;
    std::string display;
    std::string field;
    std::string summary;
    std::string version;
    std::vector<IndexTopic> topics;
};

// A run of formula text: style 0 plain, 1 raised, 2 lowered.
struct EqRun {
    std::string text;
    std::uint8_t style = 0;
    friend bool operator==(const EqRun &, const EqRun &) = default;
};

struct Output {
    std::string symbol;
    std::string meaning;
    std::string unit;
};

// The display record of one capability.
struct CapData {
    std::string name;
    std::string kind;
    std::string purpose;
    std::vector<EqRun> eq;
    std::optional<quvo::Json> math;
    std::vector<quvo::Json> conditions;
    std::vector<std::optional<quvo::Json>> cond_math;
    std::vector<Output> outputs;
    std::string question;
    std::optional<std::string> target;
    // Input symbol to (value text, unit text).
    std::unordered_map<std::string, std::pair<std::string, std::string>> example;
};

struct Explain {
    std::optional<std::string> standard;
    std::optional<std::string> short_; // the document's "short"
};

// A pack's display document.
struct PackData {
    std::string id;
    std::string dist;
    std::string display;
    std::string version;
    std::unordered_map<std::string, CapData> caps;
    std::unordered_map<std::string, Explain> explain;
};

// ---- Readers: the text in, the records or the reader's error text out ----

// The index document: a JSON array of packs, every pack checked even when it is not kept.
std::expected<std::vector<IndexModel>, std::string> read_index(std::string_view text);
// A display document as one PackData object.
std::expected<PackData, std::string> read_pack_data(std::string_view text);

// ---- The built-in packs and the process-wide statics ----

inline constexpr std::size_t kBuiltinPackCount = 1;
// The built-in pack table; one entry, "signal_processing".
std::span<const sigproc::PackEntry> BUILTIN_PACKS();

// The kept index entries of a document, those whose id is a built-in pack's, in document order.
// A document that does not read is a program fault ("the bundled index is valid").
std::vector<IndexModel> load_index(std::string_view document);
// The built-in index, read on first use.
const std::vector<IndexModel> &CATALOG_INDEX();

// One display-data cell; filled by load_pack on its first access.
class PackDataCell {
public:
    explicit PackDataCell(std::size_t position) : position_(position) {}
    const PackData &get() const;

private:
    std::size_t position_;
    mutable std::once_flag once_;
    mutable PackData data_;
};

// The display document of the pack at that position; the empty PackData when it does not read.
PackData load_pack(std::size_t position);
// One empty cell per built-in pack, made on first use.
std::span<PackDataCell> CATALOG_PACK_DATA();
// The built-in pack's display data (the first cell).
const PackData &builtin_pack_data();

// ---- Lookups ----

const CapData *find_cap_data(std::string_view model, std::string_view capability);
std::optional<std::string> first_example_question(std::string_view model);
std::string window_title();
std::string dist_id();

// The lookups above on given data, so that tests can feed their own documents.
std::optional<std::string> first_example_question(std::string_view model, const PackData &data,
                                                  std::span<const IndexModel> index);
std::string window_title(std::span<const IndexModel> index);

} // namespace kolvane
