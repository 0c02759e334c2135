// About box texts built from the catalogue and the renderer.
#include "views/about_text.hpp"

#include "catalog/catalog.hpp"
#include "views/figure_layout.hpp"

#include <fmt/format.h>

namespace kolvane {

// Builds the catalogue line of the About box by adding up the capabilities of each topic in each
// model. Exactly one model gives its topic count and version as well; any other number, zero
// included, gives the model count instead.
std::string catalogue_line(std::span<const IndexModel> index) {
    std::uint64_t total = 0;
    for (const IndexModel &model : index)
        for (const IndexTopic &topic : model.topics)
            total += topic.caps.size();
    if (index.size() == 1)
        return fmt::format(
            "{} capabilities in {} topics (model version {}). The app with every KOLVANE model "
            "is at {}.",
            thousands(total), index[0].topics.size(), index[0].version, WEB_ADDRESS);
    return fmt::format("{} models, {} capabilities.", index.size(), thousands(total));
}

} // namespace kolvane
