#include "siblings/renderer/palette.h"

namespace mivra {
namespace {

constexpr double kFadedPart = 0.7;
constexpr double kGreekedPart = 0.5;
// An emphasised area is only tinted, so that the lines and texts on it can still be told from it.
constexpr double kTintPart = 0.2;
constexpr double kEmphasisWidth = 2;
constexpr int kHalfBrightness = 128;

COLORREF Blend(COLORREF from, COLORREF to, double part)
{
    const auto channel = [&](int a, int b) { return RoundToPixel(a + (b - a) * part); };
    return RGB(channel(GetRValue(from), GetRValue(to)), channel(GetGValue(from), GetGValue(to)),
               channel(GetBValue(from), GetBValue(to)));
}

int Brightness(COLORREF color)
{
    return (299 * GetRValue(color) + 587 * GetGValue(color) + 114 * GetBValue(color)) / 1000;
}

} // namespace

Palette::Palette(const Appearance& look, const ColorOptions& options)
    : look_(look), highlights_(options.highlights && look.highlightsVisible),
      paper_(options.whitePaper || look.blackAndWhite ? kWhite : look.paperOverride.value_or(look.paperColor)),
      backdrop_(look.paperVisible ? paper_ : options.background)
{
}

Ink Palette::InkFor(const ShapeAttributes& shape, double scale) const
{
    Ink ink;
    if (!look_.Shows(shape)) return ink;

    ink.width = std::max<LONG>(1, RoundToPixel(PaintedWidth(shape) * scale));
    if (shape.stroke != kNoPaint) ink.stroke = LineColor(shape.stroke);
    if (shape.fill != kNoPaint) {
        ink.fill = AreaColor(shape.fill);
        ink.text = LineColor(shape.fill);
    }

    const COLORREF status = look_.statusColor[shape.markup];
    const bool painted = ink.stroke != kNoPaint || ink.fill != kNoPaint;
    if (status != kNoPaint && painted && look_.statusVisible && !look_.blackAndWhite) ink.halo = Adjusted(status);

    if (const COLORREF emphasis = Emphasis(shape); emphasis != kNoPaint) {
        ink.stroke = ink.text = emphasis;
        if (ink.fill != kNoPaint) ink.fill = Blend(ink.fill, emphasis, kTintPart);
        ink.width = std::max(ink.width, kEmphasisWidth);
    }
    return ink;
}

COLORREF Palette::Greeked(COLORREF text) const
{
    return look_.blackAndWhite ? text : Blend(text, backdrop_, kGreekedPart);
}

COLORREF Palette::LineColor(COLORREF authored) const
{
    const COLORREF meantPaper = look_.authoredPaperColor;
    // Lines and texts in the paper's own colour are knocked out of something dark.
    if (look_.blackAndWhite) return Adjusted(authored == meantPaper ? kWhite : kBlack);
    // A paper colour of the user's choice must not swallow the lines that share it.
    const bool swallowed = authored == backdrop_ && look_.paperOverride == backdrop_;
    return Adjusted(swallowed ? meantPaper : authored);
}

COLORREF Palette::AreaColor(COLORREF authored) const
{
    if (!look_.blackAndWhite) return Adjusted(authored);
    // Pale areas in black would bury the lines and texts on them.
    const int contrast = std::abs(Brightness(authored) - Brightness(look_.authoredPaperColor));
    return Adjusted(contrast < kHalfBrightness ? kWhite : kBlack);
}

COLORREF Palette::Adjusted(COLORREF color) const
{
    for (const auto& [from, to] : look_.swaps) {
        if (color == from) {
            color = to;
            break;
        }
    }
    // The fading serves the highlights, so it goes where they do.
    return look_.faded && highlights_ ? Blend(color, backdrop_, kFadedPart) : color;
}

COLORREF Palette::Emphasis(const ShapeAttributes& shape) const
{
    if (!highlights_) return kNoPaint;
    if (look_.nodeSelected[shape.node]) return look_.selectColor;
    if (look_.nodeHighlighted[shape.node]) return look_.highlightColor;
    return look_.linkHighlighted[shape.link] ? look_.hyperlinkColor : kNoPaint;
}

} // namespace mivra
