/*
 * Turns a page's title and paper into text for people, with StandsForDocument deciding whether the
 * document's file title replaces the page's own. A page that fails the first call gives nullopt,
 * which callers can tell from an empty text.
 */
#include "panes/sheet_text.h"

#include "framework/bstr.h"
#include "framework/com_ptr.h"
#include "framework/module.h"
#include "framework/text.h"
#include "framework/user_text.h"
#include "resources/ids/panes.h"

namespace mivra {
namespace {

// The space belongs to the unit, so an unknown unit gives "8.5 x 11.0" with no blank at the end.
std::wstring UnitText(long units)
{
    switch (units) {
    case PAPER_UNITS_INCHES: return L" " + LoadResourceString(IDS_UNIT_INCHES);
    case PAPER_UNITS_MILLIMETERS: return L" " + LoadResourceString(IDS_UNIT_MILLIMETRES);
    default: return {};
    }
}

} // namespace

std::wstring FileTitle(std::wstring_view path)
{
    const std::wstring_view name = WithoutFolders(path);
    // Only the last extension goes: "plan.v2.dwg" becomes "plan.v2". Without a dot, rfind gives
    // npos and substr keeps the whole name.
    return std::wstring(name.substr(0, name.rfind(L'.')));
}

bool StandsForDocument(IVnPage& page)
{
    const auto extended = QueryInterfaceOrNull<IVnMivraPage>(&page);
    VARIANT_BOOL flag = VARIANT_FALSE;
    // A page without the extended interface, or whose call fails, counts as an ordinary sheet.
    return extended && SUCCEEDED(extended->get_UsesDocumentName(&flag)) && flag == VARIANT_TRUE;
}

std::optional<std::wstring> SheetDisplayName(IVnPage& page, IVnPageViewer2* viewer)
{
    Bstr title;
    if (FAILED(page.get_Title(title.Put()))) return std::nullopt;
    if (viewer && StandsForDocument(page)) return FileTitle(GetText(viewer, &IVnPageViewer2::get_DocumentName));
    return title.Text();
}

std::optional<std::wstring> SheetPaperText(IVnPage& page)
{
    ComPtr<IDispatch> object;
    if (FAILED(page.get_Paper(object.Put()))) return std::nullopt;
    const auto paper = object.As<IVnPagePaper>();
    double width = 0, height = 0;
    long units = 0;
    if (!paper || FAILED(paper->get_Width(&width)) || FAILED(paper->get_Height(&height)) ||
        FAILED(paper->get_Units(&units)))
        return L"";
    return FormatText(L"%1.1f x %1.1f%s", width, height, UnitText(units).c_str());
}

} // namespace mivra
