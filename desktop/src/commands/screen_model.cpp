// Texts of the JSON values the command reader reads.
#include "commands/screen_model.hpp"

namespace kolvane::intent {

std::string json_value_text(const quvo::Json &value) {
    if (value.is_null())
        return {};
    if (value.is_string())
        return value.as_string();
    return quvo::json_write(value);
}

} // namespace kolvane::intent
