/*
 * Turns a list of font families into a font that the system has, measures and outlines text with
 * it, and hands out GDI fonts for drawing. Measure, Outline and Font take their handles from one
 * cache, keyed by face, em and angle. The first two and the search for installed fonts share a
 * memory device context, made on first use. If GDI refuses a font or that context, ComError is
 * thrown.
 */
#include "siblings/renderer/font_engine.h"

#include "framework/boundary.h"
#include "framework/text.h"

namespace mivra {
namespace {

// GDI handles are a scarce resource of the host's process.
constexpr size_t kMostFonts = 128;

struct GenericFamily {
    const wchar_t* name;
    // The second has the same measures as the first, and is what free systems carry.
    std::array<const wchar_t*, 2> fonts;
};

constexpr GenericFamily kGenericFamilies[] = {
    {L"sans-serif", {L"Arial", L"Liberation Sans"}},
    {L"serif", {L"Times New Roman", L"Liberation Serif"}},
    {L"monospace", {L"Courier New", L"Liberation Mono"}},
};
constexpr const GenericFamily& kDefaultFamily = kGenericFamilies[0];

// Matches the generic name as well as its fonts, so Liberation Sans finds the sans-serif entry.
// Choose has to compare once more to learn which of the two it was.
const GenericFamily* FamilyOf(std::wstring_view name)
{
    const auto isName = [&](const wchar_t* other) { return EqualsIgnoringCase(name, other); };
    for (const GenericFamily& family : kGenericFamilies) {
        if (isName(family.name) || std::any_of(family.fonts.begin(), family.fonts.end(), isName)) return &family;
    }
    return nullptr;
}

std::wstring TakeName(std::wstring_view& list)
{
    const size_t end = std::min(list.find(L','), list.size());
    std::wstring_view name = Trimmed(list.substr(0, end));
    // The comma goes too, and the last name leaves an empty list, so each call shortens the list
    // and the loop in Choose ends.
    list.remove_prefix(std::min(end + 1, list.size()));
    if (name.size() >= 2 && name.front() == name.back() && (name.front() == L'"' || name.front() == L'\''))
        name = name.substr(1, name.size() - 2);
    return std::wstring(name);
}

LOGFONTW Describe(const std::wstring& name)
{
    LOGFONTW description{};
    description.lfCharSet = DEFAULT_CHARSET;
    // Cuts a name at 31 characters; the zero that ends it is left from the initialisation.
    name.copy(description.lfFaceName, LF_FACESIZE - 1);
    return description;
}

int CALLBACK NoteScalableFont(const LOGFONTW*, const TEXTMETRICW*, DWORD type, LPARAM found)
{
    // Bitmap fonts do not count: the enumeration goes on past them and stops at the first other
    // font.
    if (type & RASTER_FONTTYPE) return TRUE;
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}

} // namespace

FontChoice FontEngine::Choose(std::wstring_view families)
{
    const auto installedFontOf = [&](const GenericFamily& family) {
        const auto font = std::find_if(family.fonts.begin(), family.fonts.end(),
                                       [&](const wchar_t* name) { return IsInstalled(name); });
        return font == family.fonts.end() ? nullptr : *font;
    };

    std::wstring missing;
    while (!families.empty()) {
        const std::wstring name = TakeName(families);
        // GDI takes an empty face name to mean every font, so it would pass as installed.
        if (name.empty()) continue;
        if (IsInstalled(name)) return {name, {}};

        const GenericFamily* family = FamilyOf(name);
        const bool generic = family && EqualsIgnoringCase(name, family->name);
        // A font's twin is as good as the font; a generic family is only a last resort.
        if (const wchar_t* font = family ? installedFontOf(*family) : nullptr) return {font, generic ? missing : L""};
        // Only the first absent font is reported. If Foo and Bar are absent, the list "Foo, Bar,
        // serif" gives Times New Roman, where installed, with Foo as missing.
        if (missing.empty() && !generic) missing = name;
    }
    const wchar_t* font = installedFontOf(kDefaultFamily);
    return {font ? font : L"Tahoma", missing};
}

TextLayout FontEngine::Measure(const FontFace& face, std::wstring_view text)
{
    const HDC dc = ReferenceDc();
    const SelectedObject font(dc, CachedFont({face, kReferenceEm, 0}));
    std::vector<int> ends(text.size());
    SIZE size{};
    TEXTMETRICW metrics{};
    // Without a count of fitting characters the limit of 0 is ignored. Each entry gets the width
    // from the start of the text through its character; 1024 units then become 0.5 em.
    if (!GetTextExtentExPointW(dc, text.data(), static_cast<int>(text.size()), 0, nullptr, ends.data(), &size) ||
        !GetTextMetricsW(dc, &metrics))
        throw ComError{E_FAIL};

    const auto inEms = [](int length) { return static_cast<float>(length) / kReferenceEm; };
    TextLayout layout{std::vector<float>(ends.size()), inEms(metrics.tmAscent), inEms(metrics.tmDescent)};
    std::transform(ends.begin(), ends.end(), layout.ends.begin(), inEms);
    return layout;
}

PathData FontEngine::Outline(const FontFace& face, std::wstring_view text)
{
    const HDC dc = ReferenceDc();
    const SelectedObject font(dc, CachedFont({face, kReferenceEm, 0}));
    BeginPath(dc);
    TextOutW(dc, 0, 0, text.data(), static_cast<int>(text.size()));
    EndPath(dc);

    // The first call only asks for the number of points. Failure gives -1, which becomes 0 here,
    // so the result is an empty path and not an exception.
    const int count = std::max(0, GetPath(dc, nullptr, nullptr, 0));
    std::vector<POINT> points(count);
    PathData outline;
    outline.types.resize(count);
    if (GetPath(dc, points.data(), outline.types.data(), count) != count) return {};
    for (const POINT& point : points)
        outline.points.push_back({static_cast<float>(point.x), static_cast<float>(point.y)});
    return outline;
}

HFONT FontEngine::Font(const FontFace& face, int em, int angle)
{
    // Set only after the lookup, because a purge inside it must spare the previous font, which the
    // caller may still have selected.
    return lastFont_ = CachedFont({face, em, angle});
}

HFONT FontEngine::CachedFont(const FontKey& key)
{
    const auto& [face, em, angle] = key;
    // Done before the entry is looked up, so that the purge cannot take away the font about to be
    // returned.
    if (fonts_.size() >= kMostFonts)
        std::erase_if(fonts_, [&](const auto& entry) { return entry.second.get() != lastFont_; });

    UniqueFont& font = fonts_[key];
    if (!font) {
        LOGFONTW description = Describe(face.name);
        // A negative height is that of the em; a positive one would include the internal leading.
        description.lfHeight = -em;
        description.lfEscapement = description.lfOrientation = angle;
        description.lfWeight = face.bold ? FW_BOLD : FW_NORMAL;
        description.lfItalic = face.italic;
        description.lfOutPrecision = OUT_OUTLINE_PRECIS;
        description.lfQuality = ANTIALIASED_QUALITY;
        font.reset(CreateFontIndirectW(&description));
        if (!font) throw ComError{E_OUTOFMEMORY};
    }
    return font.get();
}

HDC FontEngine::ReferenceDc()
{
    if (!referenceDc_) {
        referenceDc_.reset(CreateCompatibleDC(nullptr));
        if (!referenceDc_) throw ComError{E_OUTOFMEMORY};
        // Otherwise an outline would include the rectangle behind the text.
        SetBkMode(referenceDc_.get(), TRANSPARENT);
        SetTextAlign(referenceDc_.get(), TA_BASELINE);
    }
    return referenceDc_.get();
}

bool FontEngine::IsInstalled(const std::wstring& name)
{
    LOGFONTW description = Describe(name);
    bool found = false;
    EnumFontFamiliesExW(ReferenceDc(), &description, NoteScalableFont, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

} // namespace mivra
