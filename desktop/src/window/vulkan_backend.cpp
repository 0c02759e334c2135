// The Vulkan back end.
#include "window/backend.hpp"

namespace kolvane {

std::expected<std::unique_ptr<Backend>, std::string> make_vulkan_backend(GLFWwindow *) {
    return std::unexpected(std::string("this build has no Vulkan renderer"));
}

} // namespace kolvane
