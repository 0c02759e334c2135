// Palette, colour scaling, themes, font families and the styled buttons in a headless context.
#include "views/buttons.hpp"
#include "views/fonts.hpp"
#include "views/palette.hpp"
#include "views/text.hpp"
#include "views/theme.hpp"

#include "catalog/svg_options.hpp"

#include <gtest/gtest.h>

#include <imgui.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace kolvane {
namespace {

// A toolkit context with the program's fonts and no renderer.
class Headless {
public:
    // The framebuffer scale has to be set before install_fonts, which bakes for it: at 2.0 the
    // 14.5 point font comes out 29 pixels high. Each instance starts in the dark theme and leaves
    // its own context current.
    explicit Headless(float pixels_per_point = 1.0f) {
        context_ = ImGui::CreateContext();
        ImGui::SetCurrentContext(context_);
        ImGuiIO &io = ImGui::GetIO();
        // A null name keeps ImGui from loading or saving window settings, so no layout carries
        // over from one run to another.
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1280, 800);
        io.DisplayFramebufferScale = ImVec2(pixels_per_point, pixels_per_point);
        io.DeltaTime = 1.0f / 60.0f;
        install_fonts(context_);
        apply_theme(context_, true);
    }
    ~Headless() { ImGui::DestroyContext(context_); }
    // context_ is owned, and a copy would destroy the same context a second time.
    Headless(const Headless &) = delete;
    Headless &operator=(const Headless &) = delete;
    ImGuiContext *context() const { return context_; }

    // Runs body inside one window pinned at the origin, so a rectangle noted in one frame still
    // holds when the pointer is sent there in the next. The context is made current again because
    // constructing another Headless switches it. Render only closes the frame here, as nothing
    // draws its output.
    void frame(const std::function<void()> &body) {
        ImGui::SetCurrentContext(context_);
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(600, 400));
        ImGui::Begin("area", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
        body();
        ImGui::End();
        ImGui::Render();
    }

private:
    ImGuiContext *context_;
};

TEST(Palette, FourteenColoursOfEachTheme) {
    struct Row {
        // A pointer to member lets one row check the same field in both palettes.
        Rgba Palette::*field;
        Rgba dark, light;
    };
    const Row rows[] = {
        {&Palette::canvas, rgb(11, 11, 16), rgb(246, 244, 239)},
        {&Palette::faint, rgb(16, 16, 23), rgb(239, 236, 229)},
        {&Palette::surface, rgb(21, 21, 29), rgb(255, 255, 255)},
        {&Palette::raised, rgb(28, 28, 38), rgb(247, 245, 241)},
        {&Palette::hover, rgb(34, 34, 46), rgb(236, 232, 224)},
        {&Palette::border, rgb(38, 38, 49), rgb(226, 222, 213)},
        {&Palette::text, rgb(238, 237, 243), rgb(25, 23, 31)},
        {&Palette::muted, rgb(164, 161, 173), rgb(87, 84, 95)},
        {&Palette::faint_text, rgb(111, 108, 122), rgb(142, 138, 149)},
        {&Palette::accent, rgb(240, 52, 122), rgb(200, 21, 90)},
        {&Palette::accent_bg, rgb(58, 22, 40), rgb(251, 228, 237)},
        {&Palette::good, rgb(61, 220, 151), rgb(15, 128, 85)},
        {&Palette::bad, rgb(255, 134, 122), rgb(176, 53, 40)},
        {&Palette::bad_bg, rgb(52, 24, 26), rgb(252, 236, 233)},
    };
    const Palette dark = Palette::for_theme(true), light = Palette::for_theme(false);
    EXPECT_TRUE(dark.dark);
    EXPECT_FALSE(light.dark);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(dark.*rows[i].field, rows[i].dark) << "row " << i;
        EXPECT_EQ(light.*rows[i].field, rows[i].light) << "row " << i;
    }
}

// With factor 0.6, rgb(240, 52, 122) gives 144, 31.2 and 73.2, and the opaque alpha 255 gives 153,
// hence {144, 31, 73, 153}. Factor 2.0 takes 200 to 400, which is held at 255. The last row tells
// rounding half up from rounding to even: 0.5, 1.5 and 2.5 must become 1, 2 and 3, not 0, 2 and 2.
TEST(Palette, ScalingMultipliesEveryChannelRoundsHalfUpAndClamps) {
    struct Case {
        Rgba colour;
        float factor;
        Rgba expected;
    };
    // NaN fails every ordered comparison and has no defined conversion to an integer, so it needs
    // a result of its own: all zeros, as for zero and negative factors.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {rgb(240, 52, 122), 0.6f, Rgba{144, 31, 73, 153}},  {rgb(240, 52, 122), 0.5f, Rgba{120, 26, 61, 128}},
        {rgb(240, 52, 122), 0.75f, Rgba{180, 39, 92, 191}}, {rgb(200, 21, 90), 0.22f, Rgba{44, 5, 20, 56}},
        {rgb(200, 21, 90), 2.0f, Rgba{255, 42, 180, 255}},  {rgb(200, 21, 90), 0.0f, Rgba{0, 0, 0, 0}},
        {rgb(200, 21, 90), -1.0f, Rgba{0, 0, 0, 0}},        {rgb(200, 21, 90), nan, Rgba{0, 0, 0, 0}},
        {rgb(1, 3, 5), 0.5f, Rgba{1, 2, 3, 128}},
    };
    for (const Case &c : cases) {
        Rgba got = scaled(c.colour, c.factor);
        EXPECT_EQ(got, c.expected) << c.factor << " -> " << int(got.r) << "," << int(got.g) << ","
                                   << int(got.b) << "," << int(got.a);
    }
}

TEST(Theme, VisualsFollowThePaletteOfTheirTheme) {
    for (bool dark : {true, false}) {
        const Palette p = Palette::for_theme(dark);
        const Visuals v = theme_visuals(dark);
        EXPECT_EQ(v.dark_mode, dark);
        EXPECT_EQ(v.text_cursor, (Stroke{2.0f, p.accent}));
        EXPECT_EQ(v.panel_fill, p.canvas);
        EXPECT_EQ(v.window_fill, p.surface);
        EXPECT_EQ(v.extreme_bg, p.raised);
        EXPECT_EQ(v.noninteractive.fill, p.surface);
        EXPECT_EQ(v.inactive.fill, p.raised);
        // In the dark theme this is rgb(240, 52, 122) at 0.6, the {144, 31, 73, 153} of the
        // scaling test. Alpha shrinks with the colour channels.
        EXPECT_EQ(v.hovered.outline, (Stroke{1.0f, scaled(p.accent, 0.6f)}));
        EXPECT_EQ(v.hovered.text.width, 1.5f);
        EXPECT_EQ(v.pressed.text.width, 2.0f);
        // Some values are set per theme instead of being read from the palette: this text, the
        // warning text and the alphas of both shadows.
        EXPECT_EQ(v.open.text.colour, dark ? rgb(210, 210, 210) : rgb(0, 0, 0));
        EXPECT_EQ(v.selection_fill, scaled(p.accent, dark ? 0.4f : 0.22f));
        EXPECT_EQ(v.warning_text, dark ? rgb(255, 143, 0) : rgb(255, 100, 0));
        EXPECT_EQ(v.window_shadow.colour.a, dark ? 140 : 40);
        EXPECT_EQ(v.popup_shadow.colour.a, dark ? 120 : 30);
        EXPECT_EQ(v.inactive.corner_radius, 8.0f);
        EXPECT_EQ(v.hovered.expansion, 0.0f);
    }
}

// What one apply_theme call leaves behind: the numbers written into ImGui's style, and the
// program's own theme state.
struct StyleShot {
    std::vector<float> values;
    ThemeState state;
};

// Reads the current context, so the context under test must be current. Colours are spread into
// four floats each and followed by the sizes in a fixed order, so two whole styles compare with
// one exact vector comparison.
StyleShot shoot() {
    const ImGuiStyle &s = ImGui::GetStyle();
    StyleShot shot;
    for (const ImVec4 &c : s.Colors)
        shot.values.insert(shot.values.end(), {c.x, c.y, c.z, c.w});
    shot.values.insert(shot.values.end(),
                       {s.WindowRounding, s.PopupRounding, s.FrameRounding, s.FrameBorderSize,
                        s.WindowBorderSize, s.ItemSpacing.x, s.ItemSpacing.y, s.FramePadding.x,
                        s.FramePadding.y, s.ScrollbarSize, s.GrabMinSize});
    shot.state = theme_state();
    return shot;
}

// Goes there and back from each starting theme, so a value that only one direction sets shows up
// as a difference between before and after.
TEST(Theme, SwitchingTwiceRestoresTheVisualsAndTextSizesStay) {
    Headless gui;
    for (bool first : {true, false}) {
        apply_theme(gui.context(), first);
        StyleShot before = shoot();
        EXPECT_EQ(before.state.dark, first);
        apply_theme(gui.context(), !first);
        StyleShot other = shoot();
        // Without these two checks an apply_theme that did nothing would still pass the
        // comparisons after switching back.
        EXPECT_NE(other.values, before.values);
        EXPECT_FALSE(other.state.visuals == before.state.visuals);
        EXPECT_EQ(other.state.styles(), before.state.styles());
        apply_theme(gui.context(), first);
        StyleShot after = shoot();
        EXPECT_EQ(after.values, before.values);
        EXPECT_EQ(after.state.visuals, before.state.visuals);
        EXPECT_EQ(after.state.dark_styles, after.state.light_styles);
    }
    // The loop ends in the light theme; the background checked below is the dark one.
    apply_theme(gui.context(), true);
    const ThemeState state = theme_state();
    const TextStyles &styles = state.styles();
    EXPECT_EQ(styles.heading, (TextFont{22.0f, Family::bold}));
    EXPECT_EQ(styles.of(TextStyle::body), (TextFont{14.5f, Family::proportional}));
    EXPECT_EQ(styles.of(TextStyle::button), (TextFont{14.0f, Family::proportional}));
    EXPECT_EQ(styles.of(TextStyle::small), (TextFont{12.5f, Family::proportional}));
    EXPECT_EQ(styles.of(TextStyle::monospace), (TextFont{14.0f, Family::monospace}));
    const ImGuiStyle &s = ImGui::GetStyle();
    // ImGui keeps channels as fractions of one; scaled back, the red of the dark surface rgb(21,
    // 21, 29) must be exactly 21.
    EXPECT_EQ(s.Colors[ImGuiCol_WindowBg].x * 255.0f, 21.0f);
    EXPECT_EQ(s.WindowRounding, 14.0f);
    EXPECT_EQ(s.PopupRounding, 10.0f);
    EXPECT_EQ(s.FramePadding.x, 12.0f);
}

TEST(Fonts, FamilyNames) {
    struct Case {
        std::string_view name;
        std::optional<Family> family;
    };
    const Case cases[] = {
        {"prose", Family::proportional},  {"proportional", Family::proportional},
        {"monospace", Family::monospace}, {"bold", Family::bold},
        {"math", Family::math},           {"math-it", Family::math_it},
        {"math-bf", Family::math_bf},     {"serif", std::nullopt},
        {"Math", std::nullopt},           {"", std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(family_named(c.name), c.family) << c.name;
        // "prose" is a second name for the proportional family. The way back gives "proportional",
        // so only the other names are checked in both directions.
        if (c.family && c.name != "prose") {
            EXPECT_EQ(family_name(*c.family), c.name);
        }
    }
}

// A glyph as the atlas holds it (metrics and coverage bitmap), to tell which face it was taken from.
struct GlyphShape {
    // The texture position is left out on purpose: the same glyph lands in different places in
    // different atlases, while its metrics and pixels must match exactly.
    float advance, x0, y0, x1, y1;
    std::vector<unsigned char> bitmap;
    friend bool operator==(const GlyphShape &, const GlyphShape &) = default;
};

// Copies the glyph out of the atlas, so the result stays usable after the atlas is gone. Empty for
// a null font and for a character the font has no glyph for.
std::optional<GlyphShape> shape(ImFontAtlas &atlas, ImFont *font, ImWchar c) {
    if (!font)
        return std::nullopt;
    // The plain lookup would hand back the fallback glyph for a missing character, and a gap in
    // the font would look like a glyph.
    const ImFontGlyph *g = font->FindGlyphNoFallback(c);
    if (!g)
        return std::nullopt;
    unsigned char *pixels = nullptr;
    int w = 0, h = 0;
    atlas.GetTexDataAsAlpha8(&pixels, &w, &h);
    GlyphShape out{g->AdvanceX, g->X0, g->Y0, g->X1, g->Y1, {}};
    // Texture coordinates are fractions of the atlas size: 0.25 in a 512 pixel wide atlas is
    // column 128. Rounding matters because a product just under 128 would be truncated to 127 and
    // shift the whole bitmap by a column.
    const int u0 = static_cast<int>(std::lround(g->U0 * static_cast<float>(w)));
    const int u1 = static_cast<int>(std::lround(g->U1 * static_cast<float>(w)));
    const int v0 = static_cast<int>(std::lround(g->V0 * static_cast<float>(h)));
    const int v1 = static_cast<int>(std::lround(g->V1 * static_cast<float>(h)));
    // The right and bottom edges are exclusive. Rows are w bytes apart in the atlas, one byte per
    // pixel.
    for (int y = v0; y < v1; ++y)
        for (int x = u0; x < u1; ++x)
            out.bitmap.push_back(pixels[y * w + x]);
    return out;
}

// The same glyph from one face alone, baked the way install_fonts bakes.
std::optional<GlyphShape> alone(std::string_view face, float pixels, ImWchar c, int oversample = 1) {
    ImFontAtlas atlas;
    // Pairs of inclusive bounds ended by a zero. The second pair covers U+230A, the floor bracket
    // the tests look up. The atlas keeps only the pointer, so the array has to live until Build.
    static const ImWchar ranges[] = {0x20, 0xFF, 0x2300, 0x23FF, 0};
    ImFontConfig config;
    // The bytes come from builtin_face and were not allocated for this atlas; if it owned them,
    // its destructor would free them.
    config.FontDataOwnedByAtlas = false;
    config.OversampleH = oversample;
    config.OversampleV = 1;
    auto bytes = builtin_face(face);
    ImFont *font = atlas.AddFontFromMemoryTTF(const_cast<unsigned char *>(bytes.data()),
                                              static_cast<int>(bytes.size()), pixels, &config, ranges);
    atlas.Build();
    // The shape is copied before the local atlas is destroyed on return.
    return shape(atlas, font, c);
}

TEST(Fonts, EachFamilyTakesAGlyphFromItsFirstFaceThatHasIt) {
    Headless gui;
    // One lookup: the glyph that font_for's font holds must equal the one baked from the named
    // face alone. The g rows expect the family's own first face; the proportional floor bracket
    // row expects "sans" because "ui" has no such glyph.
    struct Case {
        Family family;
        float size;
        ImWchar glyph;
        std::string_view face;
    };
    const Case cases[] = {
        {Family::proportional, 14.5f, u'\u230A', "sans"}, // ⌊ is not in Liberation Sans
        {Family::proportional, 14.5f, u'g', "ui"},        {Family::bold, 22.0f, u'g', "ui-bold"},
        {Family::bold, 14.5f, u'\u230A', "bold"},         {Family::monospace, 14.0f, u'g', "ui-mono"},
        {Family::math, 21.0f, u'\u230A', "serif"},        {Family::math, 21.0f, u'g', "serif"},
        {Family::math_it, 21.0f, u'g', "serif-it"},       {Family::math_bf, 21.0f, u'g', "serif-bf"},
    };
    for (const Case &c : cases) {
        ImFont *font = font_for(c.family, c.size);
        ASSERT_NE(font, nullptr);
        // Shapes are only comparable at the same pixel size, so the font must be baked at exactly
        // the size asked for.
        EXPECT_EQ(font->FontSize, c.size);
        auto got = shape(*ImGui::GetIO().Fonts, font, c.glyph);
        // The three formula families are baked with twofold horizontal oversampling. The reference
        // needs the same, or equal outlines would give different bitmaps.
        const bool formula =
            c.family == Family::math || c.family == Family::math_it || c.family == Family::math_bf;
        auto want = alone(c.face, c.size, c.glyph, formula ? 2 : 1);
        // Both must hold a glyph before they are dereferenced below.
        ASSERT_TRUE(got && want) << family_name(c.family) << " " << int(c.glyph);
        EXPECT_TRUE(*got == *want) << family_name(c.family) << " " << int(c.glyph) << " from " << c.face;
    }
    // The faces differ where the table says they matter.
    EXPECT_FALSE(alone("sans", 14.5f, u'\u230A') == alone("serif", 14.5f, u'\u230A'));
    // If two faces gave the same shape, a match in the loop above would not show which one the
    // glyph came from.
    EXPECT_FALSE(alone("sans", 21.0f, u'\u230A', 2) == alone("serif", 21.0f, u'\u230A', 2));
    EXPECT_FALSE(alone("ui", 14.5f, u'g') == alone("sans", 14.5f, u'g'));
    // Here the optional itself is tested: "ui" must have no floor bracket at all, which is what
    // sends the proportional family on to its next face.
    EXPECT_FALSE(alone("ui", 14.5f, u'\u230A'));
}

// The symbols the window's buttons and menus are written with are baked, so none draws as "?".
TEST(Fonts, ButtonSymbolsHaveGlyphs) {
    Headless gui;
    // Each of these symbols is a single UTF-16 unit, so the loop over char16_t visits one whole
    // symbol at a time.
    const std::u16string symbols = u"\u2600\u263E\u2630\u25BE\u2715\u2026\u203A";  // ☀ ☾ ☰ ▾ ✕ … ›
    // No proportional font is baked at 16; that request gets the 17 point one, so three different
    // baked fonts are looked through.
    for (float size : {14.5f, 16.0f, 22.0f}) {
        ImFont *font = font_for(Family::proportional, size);
        ASSERT_NE(font, nullptr);
        for (char16_t c : symbols)
            EXPECT_NE(font->FindGlyphNoFallback(static_cast<ImWchar>(c)), nullptr) << size << " " << int(c);
    }
}

TEST(Fonts, SizesPickTheBakedFontAtOrAboveAndAreBakedInPixels) {
    {
        Headless gui;
        struct Case {
            Family family;
            float asked, baked;
        };
        // The smallest baked size not below the request wins, and past the largest one the largest
        // is used: 14.6 gives 17, 1 gives 11.5 and 90 gives 22. Both formula rows give 21, whether
        // less or more was asked for.
        const Case cases[] = {
            {Family::proportional, 14.5f, 14.5f}, {Family::proportional, 14.6f, 17.0f},
            {Family::proportional, 90.0f, 22.0f}, {Family::proportional, 1.0f, 11.5f},
            {Family::math_it, 9.0f, 21.0f},       {Family::math, 40.0f, 21.0f},
            {Family::monospace, 14.0f, 14.0f},
        };
        for (const Case &c : cases)
            EXPECT_EQ(font_for(c.family, c.asked)->FontSize, c.baked)
                << family_name(c.family) << " " << c.asked;
        EXPECT_EQ(ImGui::GetIO().FontDefault, font_for(Family::proportional, 14.5f));
        int w = 0, h = 0;
        unsigned char *pixels = nullptr;
        ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
        EXPECT_LE(w, 4096);
        EXPECT_LE(h, 4096);
    }
    Headless sharp(2.0f);
    {
        // At two pixels per point each glyph covers about four times the area, so the atlas has to
        // meet the same limit again.
        int w = 0, h = 0;
        unsigned char *pixels = nullptr;
        ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
        EXPECT_LE(w, 4096);
        EXPECT_LE(h, 4096);
    }
    ImFont *body = font_for(Family::proportional, 14.5f);
    ASSERT_NE(body, nullptr);
    // 14.5 points at two pixels per point are 29 pixels; the scale of one half brings layout back
    // to points.
    EXPECT_EQ(body->FontSize, 29.0f);
    EXPECT_EQ(body->Scale, 0.5f);
    // Drawn at its size in points, text measures the same as at one pixel per point.
    ImVec2 at2 = measure_text(Family::proportional, 14.5f, "Alias frequency");
    Headless plain;
    ImVec2 at1 = measure_text(Family::proportional, 14.5f, "Alias frequency");
    EXPECT_NEAR(at2.x, at1.x, 1.0f);
    EXPECT_NEAR(at2.y, at1.y, 1.0f);
}

TEST(Fonts, NoneBeforeInstalling) {
    // A bare context, since Headless would install the fonts whose absence is being tested. The
    // lookup must then give null, and measuring must give zero width without touching a font.
    ImGuiContext *context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    EXPECT_EQ(font_for(Family::proportional, 14.5f), nullptr);
    EXPECT_EQ(measure_text(Family::proportional, 14.5f, "x").x, 0.0f);
    ImGui::DestroyContext(context);
}

TEST(Fonts, InstallingInsideAFrameLeavesTheFontsTheFrameDrawsWith) {
    Headless gui;
    ImFont *before = font_for(Family::proportional, 14.5f);
    // Replacing the atlas in mid-frame would pull the fonts away from text already queued for
    // drawing, so the call must change nothing. The pointer compared after the frame shows that
    // the same font is still in place.
    gui.frame([&] {
        install_fonts(gui.context());
        text_item(Family::proportional, 14.5f, rgb(0, 0, 0), "still drawn");
    });
    EXPECT_EQ(font_for(Family::proportional, 14.5f), before);
    install_fonts(gui.context()); // outside a frame it rebuilds
    // Only non-null is asked for: a rebuilt font may well be placed at the old address, so
    // comparing pointers would prove nothing. The frame that follows draws with the new fonts.
    EXPECT_NE(font_for(Family::proportional, 14.5f), nullptr);
    gui.frame([] { text_item(Family::bold, 22.0f, rgb(0, 0, 0), "after"); });
}

TEST(Text, DrawnTextsAreLoggedWithFamilySizeColourAndRectangle) {
    Headless gui;
    // The log collects the texts drawn while it exists, so it has to be created before the frame.
    TextLog log;
    const Palette p = Palette::for_theme(true);
    ImRect heading, caption;
    gui.frame([&] {
        heading = text_item(TextStyle::heading, p.text, "Alias frequency");
        caption = bold_text(p.muted, "INPUTS");
    });
    // Stops the test here on a wrong count, because the records are indexed below.
    ASSERT_EQ(log.records.size(), 2u);
    const TextRecord &h = log.records[0];
    EXPECT_EQ(h.text, "Alias frequency");
    EXPECT_EQ(h.family, Family::bold);
    EXPECT_EQ(h.size, 22.0f);
    EXPECT_EQ(h.colour, p.text);
    EXPECT_EQ(h.rect.Min.x, heading.Min.x);
    EXPECT_GT(h.rect.GetWidth(), 100.0f);
    // The logged rectangle must be as wide as measure_text says for the same family and size, so
    // layouts computed from measurements fit what is drawn.
    EXPECT_NEAR(h.rect.GetWidth(), measure_text(Family::bold, 22.0f, "Alias frequency").x, 0.01f);
    const TextRecord &c = log.records[1];
    EXPECT_EQ(c.family, Family::bold);
    EXPECT_EQ(c.size, 11.5f);
    EXPECT_EQ(c.colour, p.muted);
    EXPECT_GT(c.rect.Min.y, h.rect.Max.y); // laid out below the heading
}

// Three frames: the pointer arrives, presses, releases over the point.
template <class Draw> void click_at(Headless &gui, ImVec2 point, Draw draw) {
    // This is the IO of the current context, so gui must already be current. Draw runs three
    // times, and callers therefore add up clicks over the frames instead of reading the last
    // response.
    ImGuiIO &io = ImGui::GetIO();
    io.MousePos = point;
    // Starting from a released button makes the second frame a fresh press.
    io.MouseDown[0] = false;
    gui.frame(draw);
    io.MouseDown[0] = true;
    gui.frame(draw);
    io.MouseDown[0] = false;
    gui.frame(draw);
}

TEST(Buttons, DisabledAccentButtonNeverClicksAndTheNextWidgetStillDoes) {
    Headless gui;
    const Palette p = Palette::for_theme(true);
    Response go, after;
    int go_clicks = 0, after_clicks = 0;
    bool enabled = false;
    auto draw = [&] {
        go = accent_button(p, "Compute", enabled, 120.0f, 36.0f);
        after = outline_button(p.border, p.muted, "Reset");
        // Summing over frames also catches a click reported in the wrong frame or reported twice.
        go_clicks += go.clicked;
        after_clicks += after.clicked;
    };
    // Lays the buttons out once, so that their rectangles are known before the pointer is sent to
    // them.
    gui.frame(draw);
    EXPECT_EQ(go.rect.GetWidth(), 120.0f);
    EXPECT_EQ(go.rect.GetHeight(), 36.0f);
    EXPECT_EQ(after.rect.GetHeight(), 28.0f);
    {
        TextLog log;
        click_at(gui, go.rect.GetCenter(), draw);
        EXPECT_EQ(go_clicks, 0);
        auto texts = log.find("Compute");
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back().family, Family::bold);
        EXPECT_EQ(texts.back().size, 14.5f);
        // The dark accent at 0.75 is {180, 39, 92, 191}; the enabled button below writes in full
        // white instead.
        EXPECT_EQ(texts.back().colour, scaled(p.accent, 0.75f));
    }
    click_at(gui, after.rect.GetCenter(), draw);
    EXPECT_EQ(after_clicks, 1);
    // A disabled scope left open would keep this flag set and block every widget drawn later.
    EXPECT_FALSE(ImGui::GetCurrentContext()->CurrentItemFlags & ImGuiItemFlags_Disabled);

    // draw captures this by reference, so the next frame already shows the enabled button.
    enabled = true;
    TextLog log;
    click_at(gui, go.rect.GetCenter(), draw);
    EXPECT_EQ(go_clicks, 1);
    EXPECT_EQ(log.find("Compute").back().colour, rgb(255, 255, 255));
    // ImGui resets the cursor at the start of each frame, so this comes from the last one, with
    // the pointer still resting on the button.
    EXPECT_EQ(ImGui::GetMouseCursor(), ImGuiMouseCursor_Hand);
}

TEST(Buttons, TabsShowTheSelectionAndClickOnce) {
    Headless gui;
    const Palette p = Palette::for_theme(false);
    Response inputs, figures;
    int clicks = 0;
    auto draw = [&] {
        inputs = tab_button(p, "Inputs", true);
        ImGui::SameLine();
        figures = tab_button(p, "Figures", false);
        clicks += figures.clicked;
    };
    TextLog log;
    // This point is worked out before anything has been drawn, so it comes from the initial
    // rectangle and not from the tab. These frames lay the tabs out; the second click_at then uses
    // the real place, and the total must be one click.
    click_at(gui, figures.rect.GetCenter(), draw);
    gui.frame(draw);
    click_at(gui, figures.rect.GetCenter(), draw);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(inputs.rect.GetHeight(), 28.0f);
    EXPECT_EQ(figures.rect.Min.y, inputs.rect.Min.y);
    EXPECT_GT(figures.rect.Min.x, inputs.rect.Max.x);
    EXPECT_EQ(log.find("Inputs").back().colour, p.accent);
    EXPECT_EQ(log.find("Inputs").back().size, 13.0f);
    EXPECT_EQ(log.find("Figures").back().colour, p.text);
}

} // namespace
} // namespace kolvane
