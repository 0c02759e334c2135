// The relation path: formula capabilities solved through their solved forms.
#include "engine.hpp"

namespace quvo {

// Formula capabilities are not solved yet: refused as an engine defect rather than guessed.
Answer solve_relation(const PackModel&, const Relation&, std::string_view, const NamedInputs&,
                      const std::optional<std::string>&) {
    return internal_error_answer();
}

}  // namespace quvo
