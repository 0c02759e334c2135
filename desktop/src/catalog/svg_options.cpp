// The private font configuration for SVG rendering and its installation on rendering threads.
#include "catalog/svg_options.hpp"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <sys/mman.h>
#include <unistd.h>

#include <quvo/figures.hpp>

#include <fmt/format.h>

#include <array>
#include <mutex>

// Loads the fonts linked into the program into private Fontconfig configurations and makes Pango
// draw with them. Each face lies between a begin and an end symbol; make_svg_options copies the
// chosen faces into memory files, adds them to a fresh configuration and writes the family aliases
// as XML. font_data and FigureSvgOptions::get each build one such set on first use and keep it for
// the life of the process. A set takes effect only on a thread that has passed it to
// use_svg_options_on_this_thread, so that call must come before drawing.
#define KOLVANE_FACE(name)                                                                                   \
    extern const unsigned char kolvane_font_##name##_begin[], kolvane_font_##name##_end[];
extern "C" {
// C linkage keeps these names unmangled, so they match the symbols around the embedded bytes. The
// size of a face is end minus begin.
KOLVANE_FACE(ui)
KOLVANE_FACE(ui_bold)
KOLVANE_FACE(ui_mono)
KOLVANE_FACE(sans)
KOLVANE_FACE(sans_bold)
KOLVANE_FACE(mono)
KOLVANE_FACE(serif)
KOLVANE_FACE(serif_it)
KOLVANE_FACE(serif_bf)
KOLVANE_FACE(mono_bold)
}
#undef KOLVANE_FACE

namespace kolvane {

namespace {

// Fontconfig and the shaper open fonts by path, so each embedded file lives in an anonymous memory
// file that stays open for the life of the process; nothing is written to disk.
bool add_memory_font(FcConfig *config, const FontFile &font) {
    std::string label = fmt::format("kolvane-{}", font.name);
    // Close-on-exec keeps the descriptors out of programs this process starts.
    int fd = memfd_create(label.c_str(), MFD_CLOEXEC);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < font.bytes.size()) {
        ssize_t n = write(fd, font.bytes.data() + done, font.bytes.size() - done);
        // write may take only part of the bytes, hence the loop. A result of 0 counts as failure
        // as well, since the loop would not advance on it.
        if (n <= 0) {
            close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // The path names the file only through the open descriptor. Were fd closed after success, its
    // number could be reused and the path would lead to something else, so only the failure
    // branches close it.
    std::string path = fmt::format("/proc/self/fd/{}", fd);
    if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8 *>(path.c_str()))) {
        close(fd);
        return false;
    }
    return true;
}

} // namespace

SvgOptions make_svg_options(std::span<const FontFile> fonts, std::span<const FamilyAlias> aliases,
                            std::string_view default_family) {
    SvgOptions options;
    options.default_family = std::string(default_family);
    // A new configuration has no system settings or font directories loaded, so it knows only the
    // aliases and files added below.
    options.config = FcConfigCreate();
    std::string xml = "<?xml version=\"1.0\"?><fontconfig>";
    // With binding "same" the replacement is matched as strongly as the family it stands for.
    // Names are escaped because they go into XML text.
    for (const FamilyAlias &a : aliases)
        xml += fmt::format("<alias binding=\"same\"><family>{}</family><prefer><family>{}</family></prefer>"
                           "</alias>",
                           quvo::xml_escape(a.generic), quvo::xml_escape(a.family));
    // Whatever a document asks for, the default family is the last resort.
    if (!default_family.empty())
        xml += fmt::format("<match target=\"pattern\"><edit name=\"family\" mode=\"append_last\">"
                           "<string>{}</string></edit></match>",
                           quvo::xml_escape(default_family));
    xml += "</fontconfig>";
    FcConfigParseAndLoadFromMemory(options.config, reinterpret_cast<const FcChar8 *>(xml.c_str()), FcTrue);
    FcConfigBuildFonts(options.config);
    // A font that cannot be added is left out and the rest still load; fonts_loaded tells how many
    // made it.
    for (const FontFile &f : fonts)
        if (add_memory_font(options.config, f))
            ++options.fonts_loaded;
    return options;
}

void use_svg_options_on_this_thread(const SvgOptions &options) {
    // Remembers which configuration this thread has, compared by pointer. A thread alternating
    // between two option sets gets a new font map at each switch.
    thread_local FcConfig *installed = nullptr;
    if (installed == options.config)
        return;
    // The FreeType kind is asked for by name because the Fontconfig cast below needs a map of that
    // family.
    PangoFontMap *map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (!map)
        return;
    // The configuration is set before the map becomes the default, so no text on this thread is
    // laid out with the map's original fonts. Pango keeps the default font map per thread and
    // holds its own reference, which is why ours is dropped.
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), options.config);
    pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(map));
    g_object_unref(map);
    // Recorded only after success, so a failed attempt is made again on the next call.
    installed = options.config;
}

std::span<const FontFile> embedded_fonts() {
    auto span = [](const unsigned char *b, const unsigned char *e) {
        return std::span<const unsigned char>(b, static_cast<std::size_t>(e - b));
    };
    // Static because the returned span points into this array.
    static const std::array<FontFile, 4> fonts = {
        FontFile{"DejaVuSans.ttf", span(kolvane_font_sans_begin, kolvane_font_sans_end)},
        FontFile{"DejaVuSans-Bold.ttf", span(kolvane_font_sans_bold_begin, kolvane_font_sans_bold_end)},
        FontFile{"DejaVuSansMono.ttf", span(kolvane_font_mono_begin, kolvane_font_mono_end)},
        FontFile{"DejaVuSansMono-Bold.ttf", span(kolvane_font_mono_bold_begin, kolvane_font_mono_bold_end)},
    };
    return fonts;
}

std::span<const FontFile> builtin_faces() {
    auto span = [](const unsigned char *b, const unsigned char *e) {
        return std::span<const unsigned char>(b, static_cast<std::size_t>(e - b));
    };
// The label is the name builtin_face looks up, and it can differ from the symbol: "bold" is the
// symbol sans_bold.
#define KOLVANE_FACE(label, name)                                                                            \
    FontFile {                                                                                               \
        label, span(kolvane_font_##name##_begin, kolvane_font_##name##_end)                                  \
    }
    static const std::array<FontFile, 10> faces = {
        KOLVANE_FACE("ui", ui),
        KOLVANE_FACE("ui-bold", ui_bold),
        KOLVANE_FACE("ui-mono", ui_mono),
        KOLVANE_FACE("sans", sans),
        KOLVANE_FACE("bold", sans_bold),
        KOLVANE_FACE("mono", mono),
        KOLVANE_FACE("serif", serif),
        KOLVANE_FACE("serif-it", serif_it),
        KOLVANE_FACE("serif-bf", serif_bf),
        KOLVANE_FACE("mono-bold", mono_bold),
    };
#undef KOLVANE_FACE
    return faces;
}

std::span<const unsigned char> builtin_face(std::string_view name) {
    for (const FontFile &f : builtin_faces())
        if (f.name == name)
            return f.bytes;
    return {};
}

const SvgOptions &font_data() {
    static const SvgOptions options = [] {
        // The file names only label the memory files; the bytes are picked by face name.
        const std::array<FontFile, 4> fonts = {
            FontFile{"LiberationSans-Regular.ttf", builtin_face("ui")},
            FontFile{"LiberationSans-Bold.ttf", builtin_face("ui-bold")},
            FontFile{"DejaVuSans.ttf", builtin_face("sans")},
            FontFile{"DejaVuSans-Bold.ttf", builtin_face("bold")},
        };
        const std::array<FamilyAlias, 1> aliases = {FamilyAlias{"sans-serif", "Liberation Sans"}};
        return make_svg_options(fonts, aliases, "Liberation Sans");
    }();
    return options;
}

const SvgOptions &FigureSvgOptions::get() const {
    static const SvgOptions options = [] {
        // All three generic families get an alias because this set holds no serif face: without
        // one, "serif" would rest on the appended default alone.
        const std::array<FamilyAlias, 3> aliases = {FamilyAlias{"serif", "DejaVu Sans"},
                                                    FamilyAlias{"sans-serif", "DejaVu Sans"},
                                                    FamilyAlias{"monospace", "DejaVu Sans Mono"}};
        return make_svg_options(embedded_fonts(), aliases, "DejaVu Sans");
    }();
    return options;
}

} // namespace kolvane
