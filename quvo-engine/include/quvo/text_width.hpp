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
// not even "…" fits).
std::string fit_text(std::string_view text, double max_px, TextStyle style);
// The labels of one axis's ticks with 4 significant digits, all in one notation: when some would have an
// exponent and some not, whole numbers below 10^7 are written out, and otherwise every label gets one.
std::vector<std::string> tick_texts(const std::vector<double> &ticks);

} // namespace quvo
