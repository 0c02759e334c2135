// Text widths of the figure fonts, so that figure texts can be fitted inside their documents.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quvo {

// The faces figure documents draw with: proportional texts in the sans family, the monospace classes in
// the monospace family; weight 600 picks the bold face.
enum class FontFace { sans, sans_bold, mono, mono_bold };

struct TextStyle {
    FontFace face = FontFace::sans;
    double size = 12.0; // px
};

// The face and size of a stylesheet text class; anything else is the document's sans 12.
TextStyle text_style(std::string_view cls);
// The advance width in px; characters the tables lack count one em, which errs on the wide side.
double text_width(std::string_view text, TextStyle style);
// The text when it is at most max_px wide, else its longest head that fits with "…" after it (empty when
// not even "…" fits). A number is never cut: the head ends before the number the cut would fall in.
std::string fit_text(std::string_view text, double max_px, TextStyle style);
// How many of the first `keep` characters remain when a cut there must not end inside or right after a
// number (a number cut short, or one an ellipsis would seem to continue): the head backs up to before
// the number and drops the blanks and list separators before it.
std::size_t whole_number_head(const std::vector<char32_t> &text, std::size_t keep);
// The labels of one axis's ticks with 4 significant digits, all in one notation: when some would have an
// exponent and some not, whole numbers below 10^7 are written out, and otherwise every label gets one.
// Where neighbouring labels would read the same, every label gets more digits until they differ.
std::vector<std::string> tick_texts(const std::vector<double> &ticks);
// The same labels with their exponents written short ("1.2e8", "3e-5").
std::vector<std::string> short_exponents(std::vector<std::string> texts);
// Tick labels that fit max_px: as tick_texts gives them, else with short exponents, else as multiples of
// one power of ten, whose factor (such as "×1e8") goes to `scale`, else as tick_texts gives them.
std::vector<std::string> fitted_tick_texts(const std::vector<double> &ticks, double max_px, TextStyle style,
                                           std::string &scale);

} // namespace quvo
