#pragma once

#include <map>
#include <string>
#include <string_view>

#include "framework/handles.h"
#include "siblings/renderer/sheet_geometry.h"

namespace mivra {

struct FontChoice {
    std::wstring name;
    // The first font asked for, when none of the named ones is installed.
    std::wstring missing;
};

// The system's fonts, for one thread.
class FontEngine {
public:
    // Texts are measured and outlined with an em of so many units.
    static constexpr int kReferenceEm = 2048;

    // Picks from a list of names and generic families, as in CSS.
    FontChoice Choose(std::wstring_view families);
    TextLayout Measure(const FontFace& face, std::wstring_view text);
    // The glyphs as a path, with the start of the baseline at the origin.
    PathData Outline(const FontFace& face, std::wstring_view text);
    // The angle is in tenths of a degree, anticlockwise. The font stays valid through the next call
    // of this function, so that it can stay selected until its successor is.
    HFONT Font(const FontFace& face, int em, int angle);

private:
    struct FontKey {
        FontFace face;
        int em;
        int angle;

        auto operator<=>(const FontKey&) const = default;
    };

    HFONT CachedFont(const FontKey& key);
    HDC ReferenceDc();
    bool IsInstalled(const std::wstring& name);

    std::map<FontKey, UniqueFont> fonts_;
    HFONT lastFont_ = nullptr;
    UniqueDc referenceDc_;
};

} // namespace mivra
