#include "views/details_panel.hpp"

#include "views/formula.hpp"

namespace kolvane {

const std::string *shown_explanation(const std::optional<ComputeResult> &result) {
    if (!result || !result->solved || !result->explanation)
        return nullptr;
    return &*result->explanation;
}

bool has_formula(const CapData &cap) {
    return !cap.eq.empty() || cap.math.has_value();
}

const quvo::Json *condition_tree(const CapData &cap, std::size_t i) {
    if (i >= cap.cond_math.size() || !cap.cond_math[i])
        return nullptr;
    const quvo::Json &node = *cap.cond_math[i];
    if (node.is_null() || validate_formula(node))
        return nullptr;
    return &node;
}

std::string condition_text(const quvo::Json &condition) {
    return condition.is_string() ? condition.as_string() : quvo::json_write(condition);
}

} // namespace kolvane
