// The names of outputs and parameters as runtime texts.
#include "procedures/outputs.hpp"

#include <functional>
#include <string>
#include <unordered_map>

namespace sigproc {

namespace {

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept {
        return std::hash<std::string_view>{}(name);
    }
};

// Far more than the pack's outputs and parameters together: a bound, not a size.
constexpr std::size_t kMaxNames = 4096;

} // namespace

quvo::Value name_text(std::string_view name) {
    // Values count their holders without atomics: one table per thread.
    thread_local std::unordered_map<std::string, quvo::Value, NameHash, std::equal_to<>> names;
    if (auto found = names.find(name); found != names.end())
        return found->second;
    quvo::Value text = quvo::value_str_new(name);
    if (names.size() < kMaxNames)
        names.emplace(std::string(name), text);
    return text;
}

} // namespace sigproc
