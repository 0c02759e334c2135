// Font families as merge chains over the built-in faces, baked per text size.
#include "views/fonts.hpp"

#include "catalog/svg_options.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <vector>

namespace kolvane {

namespace {

// Glyph ranges (inclusive pairs, zero-terminated). The window's own texts need Latin-1, punctuation and
// the few symbols the views write; formulas need Greek, arrows, mathematical and technical signs.
constexpr ImWchar UI_RANGES[] = {
    0x0020, 0x00FF, // Basic Latin and Latin-1
    0x0391, 0x03C9, // Greek letters (units and symbols in labels)
    0x2000, 0x206F, // general punctuation: dashes, quotes, "…", "›", primes
    0x2070, 0x209F, // superscripts and subscripts
    0x2122, 0x2122, // ™
    0x2126, 0x2126, // Ω
    0x2190, 0x2195, // arrows
    0x21B5, 0x21B5, // ↵
    0x21E7, 0x21E7, // ⇧
    0x2212, 0x2212, // minus
    0x2218, 0x221E, // ∘ √ ∞
    0x2248, 0x2248, // ≈
    0x2260, 0x2265, // ≠ ≤ ≥
    0x2308, 0x230B, // ceilings and floors
    0x2318, 0x2318, // ⌘
    0x23CE, 0x23CE, // ⏎
    0x25A0, 0x25A1, // squares
    0x25B2, 0x25BE, // triangles up, right, down (▾ opens a menu)
    0x25C0, 0x25C0, // triangle left
    0x25CB, 0x25CF, // circles
    0x2600, 0x2600, // ☀ (the theme button)
    0x2630, 0x2630, // ☰ (the navigation toggle)
    0x263E, 0x263E, // ☾ (the theme button)
    0x2713, 0x2717, // check and cross marks
    0,
};

constexpr ImWchar MATH_RANGES[] = {
    0x0020, 0x00FF, // Basic Latin and Latin-1
    0x0370, 0x03FF, // Greek
    0x2000, 0x206F, // general punctuation (primes)
    0x2070, 0x209F, // superscripts and subscripts
    0x2100, 0x214F, // letterlike symbols
    0x2190, 0x21FF, // arrows
    0x2200, 0x22FF, // mathematical operators
    0x2300, 0x23FF, // technical
    0x25A0, 0x25FF, // geometric shapes
    0x2700, 0x27BF, // dingbats
    0x27C0, 0x27EF, // angle brackets and other mathematical signs
    0,
};

// Faces of a family in order; "" stands for the toolkit's own default face.
constexpr std::string_view DEFAULT_FACE = "";

std::vector<std::string_view> chain(Family family) {
    const std::vector<std::string_view> proportional = {"ui", "sans", DEFAULT_FACE};
    auto after = [&](std::vector<std::string_view> head) {
        head.insert(head.end(), proportional.begin(), proportional.end());
        return head;
    };
    switch (family) {
    case Family::proportional:
        return proportional;
    case Family::monospace:
        return {"ui-mono", "mono", DEFAULT_FACE, "sans"};
    case Family::bold:
        return after({"ui-bold", "bold", "sans"});
    case Family::math:
        return after({"serif"});
    case Family::math_it:
        return after({"serif-it", "serif"});
    case Family::math_bf:
        return after({"serif-bf", "serif"});
    }
    return proportional;
}

// The sizes in points each family is baked at; the formula families once, drawn scaled.
struct Baking {
    Family family;
    std::vector<float> sizes;
    const ImWchar *ranges;
    int oversample; // horizontal; texts at their baked size need none, scaled ones some
};

const std::array<Baking, 6> &bakings() {
    static const std::array<Baking, 6> table = {
        Baking{Family::proportional, {11.5f, 12.5f, 13.0f, 14.0f, 14.5f, 17.0f, 22.0f}, UI_RANGES, 1},
        Baking{Family::monospace, {12.5f, 14.0f}, UI_RANGES, 1},
        Baking{Family::bold, {11.5f, 13.0f, 14.5f, 17.0f, 22.0f}, UI_RANGES, 1},
        Baking{Family::math, {21.0f}, MATH_RANGES, 2},
        Baking{Family::math_it, {21.0f}, MATH_RANGES, 2},
        Baking{Family::math_bf, {21.0f}, MATH_RANGES, 2},
    };
    return table;
}

struct FontSet {
    std::map<Family, std::vector<std::pair<float, ImFont *>>> baked; // by size in points, ascending
};

std::mutex registry_mutex;
std::map<ImGuiContext *, FontSet> &registry() {
    static std::map<ImGuiContext *, FontSet> sets;
    return sets;
}

// The atlas copies every face it does not own, once per size and merge step (tens of megabytes at
// start-up). It is handed the built-in faces as its own instead, and the toolkit's free leaves alone
// memory inside them, which never came from the heap.
bool inside_builtin_faces(const void *pointer) {
    static const std::pair<const unsigned char *, const unsigned char *> span = [] {
        const unsigned char *low = nullptr;
        const unsigned char *high = nullptr;
        for (const FontFile &face : builtin_faces()) {
            if (face.bytes.empty())
                continue;
            low = low ? std::min(low, face.bytes.data()) : face.bytes.data();
            high = std::max(high, face.bytes.data() + face.bytes.size());
        }
        return std::pair{low, high};
    }();
    const auto *p = static_cast<const unsigned char *>(pointer);
    return span.first != nullptr && std::less_equal<>()(span.first, p) && std::less<>()(p, span.second);
}

void *toolkit_alloc(std::size_t size, void *) {
    return std::malloc(size);
}

void toolkit_free(void *pointer, void *) {
    if (!inside_builtin_faces(pointer))
        std::free(pointer);
}

void hand_over_builtin_faces() {
    static std::once_flag once;
    std::call_once(once, [] { ImGui::SetAllocatorFunctions(toolkit_alloc, toolkit_free, nullptr); });
}

ImFont *bake(ImFontAtlas &atlas, Family family, float size, float pixels_per_point, const ImWchar *ranges,
             int oversample) {
    ImFont *font = nullptr;
    const float pixels = size * pixels_per_point;
    for (std::string_view face : chain(family)) {
        ImFontConfig config;
        config.MergeMode = font != nullptr;
        config.FontDataOwnedByAtlas = true; // never freed: see toolkit_free
        config.FontNo = 0;
        config.SizePixels = pixels;
        config.GlyphRanges = ranges;
        config.GlyphOffset = ImVec2(0, 0);
        config.OversampleH = oversample;
        config.OversampleV = 1;
        if (face == DEFAULT_FACE) {
            ImFont *added = atlas.AddFontDefault(&config);
            font = font ? font : added;
            continue;
        }
        std::span<const unsigned char> bytes = builtin_face(face);
        if (bytes.empty())
            continue;
        std::snprintf(config.Name, sizeof config.Name, "%.*s %.1f", static_cast<int>(face.size()),
                      face.data(), static_cast<double>(size));
        ImFont *added = atlas.AddFontFromMemoryTTF(const_cast<unsigned char *>(bytes.data()),
                                                   static_cast<int>(bytes.size()), pixels, &config, ranges);
        font = font ? font : added;
    }
    if (font)
        font->Scale = 1.0f / pixels_per_point; // laid out in points, rasterized in pixels
    return font;
}

} // namespace

std::optional<Family> family_named(std::string_view name) {
    static constexpr std::pair<std::string_view, Family> names[] = {
        {"proportional", Family::proportional},
        {"prose", Family::proportional},
        {"monospace", Family::monospace},
        {"bold", Family::bold},
        {"math", Family::math},
        {"math-it", Family::math_it},
        {"math-bf", Family::math_bf},
    };
    for (auto [n, f] : names)
        if (n == name)
            return f;
    return std::nullopt;
}

std::string_view family_name(Family family) {
    switch (family) {
    case Family::proportional:
        return "proportional";
    case Family::monospace:
        return "monospace";
    case Family::bold:
        return "bold";
    case Family::math:
        return "math";
    case Family::math_it:
        return "math-it";
    case Family::math_bf:
        return "math-bf";
    }
    return "proportional";
}

void install_fonts(ImGuiContext *context) {
    if (!context)
        return;
    ImGuiContext *previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO &io = ImGui::GetIO();
    float ppp = io.DisplayFramebufferScale.x;
    ppp = std::isfinite(ppp) ? std::clamp(ppp, 1.0f, 4.0f) : 1.0f;

    ImFontAtlas &atlas = *io.Fonts;
    if (atlas.Locked) {
        // Between a new frame and its end the frame still draws with the atlas's fonts: clearing it
        // would pull them away, so the fonts stay as they are.
        ImGui::SetCurrentContext(previous);
        return;
    }
    hand_over_builtin_faces();
    atlas.Clear();
    FontSet set;
    for (const Baking &b : bakings())
        for (float size : b.sizes)
            if (ImFont *font = bake(atlas, b.family, size, ppp, b.ranges, b.oversample))
                set.baked[b.family].emplace_back(size, font);
    atlas.Build();
    io.FontDefault = nullptr;
    for (auto [size, font] : set.baked[Family::proportional])
        if (size == 14.5f)
            io.FontDefault = font;
    {
        std::lock_guard lock(registry_mutex);
        registry()[context] = std::move(set);
    }
    ImGui::SetCurrentContext(previous);
}

ImFont *font_for(Family family, float size) {
    ImGuiContext *context = ImGui::GetCurrentContext();
    std::lock_guard lock(registry_mutex);
    auto set = registry().find(context);
    if (set == registry().end())
        return nullptr;
    auto sizes = set->second.baked.find(family);
    if (sizes == set->second.baked.end() || sizes->second.empty())
        return nullptr;
    ImFont *found = sizes->second.back().second;
    for (auto [baked, font] : sizes->second)
        if (baked >= size) {
            found = font;
            break;
        }
    // A context made where a destroyed one lived has a new atlas: never hand out the old fonts.
    const ImVector<ImFont *> &live = ImGui::GetIO().Fonts->Fonts;
    return std::find(live.begin(), live.end(), found) != live.end() ? found : nullptr;
}

} // namespace kolvane
