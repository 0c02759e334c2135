// The text entry points whose subsystems are not part of this engine yet: each answers as an engine
// without that subsystem does.
#include <quvo/engine.hpp>
#include <quvo/json.hpp>

namespace quvo {

// Without the question reader no question in words is read; the refusal says so in AskResult form.
std::string ask(std::string_view) {
    return json_write(
        Json::object({{"capability", Json::null()},
                      {"outcome", Json::string("UNRECOGNIZED_FORMAT")},
                      {"message", Json::string("questions in words are not read by this build")},
                      {"needs", Json::array()},
                      {"alternatives", Json::array()}}));
}

} // namespace quvo
