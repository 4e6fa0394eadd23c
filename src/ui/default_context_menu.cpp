/*
 * Fills a context menu from a fixed table, leaving out the rows whose work the host does itself.
 * FillDefaultContextMenu empties the menu, walks the table from top to bottom, asks IsOffered
 * about each row and appends those that pass. The order of the table is therefore the order of the
 * menu. The string keys for image, mnemonic and shortcut are not in the table but derived as each
 * row is inserted.
 */
#include "ui/default_context_menu.h"

#include "ui/context_menu.h"

namespace mivra {
namespace {

// kWithoutHostNavigator is the narrowest condition: the host may have neither a frame nor a
// navigator.
enum Offered { kAlways, kWithoutHostFrame, kWithoutHostNavigator };
enum Picture { kNoImage, kImage };

/// The keys of a row's image, mnemonic and shortcut are its text key followed by I, M and S.
struct DefaultRow {
    std::wstring_view id;
    std::wstring_view command;
    std::wstring_view textKey;
    // The text itself, unlike textKey, which is the key of a string.
    std::wstring_view rollover;
    Picture picture;
    Offered offered = kAlways;
};

// A separator has only an id. The number in it keeps the ids distinct, because
// CVnMivraContextMenu::InsertNewItem replaces an earlier row that has the same id.
constexpr DefaultRow Separator(std::wstring_view id, Offered offered = kAlways)
{
    return {id, L"", L"", L"", kNoImage, offered};
}

// A submenu row stands before the rows whose ids extend its own, as Root.Go does before
// Root.Go.Previous. Separators 5 and 10 carry the condition of the row that follows them, so that
// leaving out the row does not leave two separators together or one at the end.
constexpr DefaultRow kDefaultRows[] = {
    {L"Root.Copy", L"COPY", L"_CM_Copy", L"Copy Image", kImage},
    Separator(L"Root.4_Separator"),
    {L"Root.Select", L"SELECT", L"_CM_Select", L"Select", kImage},
    {L"Root.Pan", L"PAN", L"_CM_Pan", L"Pan", kImage},
    {L"Root.Zoom", L"ZOOM", L"_CM_Zoom", L"Zoom", kImage},
    {L"Root.ZoomRect", L"ZOOMRECT", L"_CM_ZoomRect", L"Zoom Rectangle", kImage},
    {L"Root.FitToWindow", L"FITTOWINDOW", L"_CM_FitToWindow", L"Fit to Window", kImage},
    Separator(L"Root.5_Separator", kWithoutHostNavigator),
    {L"Root.Navigator", L"NAVIGATION", L"_CM_Navigator", L"Navigator", kNoImage, kWithoutHostNavigator},
    Separator(L"Root.6_Separator"),
    {L"Root.Go", kCascadeCommand, L"_CM_Go", L"Go", kNoImage},
    {L"Root.Go.Previous", L"PREVIOUS", L"_CM_Previous", L"Previous", kImage},
    {L"Root.Go.Next", L"NEXT", L"_CM_Next", L"Next", kImage},
    Separator(L"Root.Go.1_Separator"),
    {L"Root.Go.PreviousView", L"PREVIOUSVIEW", L"_CM_PreviousView", L"Previous View", kImage},
    {L"Root.Go.NextView", L"NEXTVIEW", L"_CM_NextView", L"Next View", kImage},
    {L"Root.Show", kCascadeCommand, L"_CM_Show", L"Show", kNoImage},
    {L"Root.Show.Toolbar_CHECKMENU", L"TOOLBAR", L"_CM_Toolbar", L"Toolbar", kNoImage},
    {L"Root.Show.Hyperlinks_CHECKMENU", L"HYPERLINKS", L"_CM_Hyperlinks", L"Hyperlinks", kNoImage},
    {L"Root.Show.Markups_CHECKMENU", L"MARKUPS", L"_CM_Markups", L"Markups", kNoImage},
    {L"Root.Show.Tiles_CHECKMENU", L"TILES", L"_CM_Tiles", L"Page Tiles", kNoImage},
    {L"Root.Show.Paper_CHECKMENU", L"PAPER", L"_CM_Paper", L"Paper Background", kNoImage},
    Separator(L"Root.7_Separator"),
    {L"Root.Print", L"PRINT", L"_CM_Print", L"Print", kImage},
    {L"Root.SaveAs", L"SAVEAS", L"_CM_SaveAs", L"Save As", kImage, kWithoutHostFrame},
    Separator(L"Root.8_Separator"),
    {L"Root.Options", L"PREFERENCES", L"_CM_Options", L"Options", kNoImage},
    Separator(L"Root.9_Separator"),
    {L"Root.Help", L"HELP", L"_CM_Help", L"Help", kNoImage},
    {L"Root.About", L"ABOUT", L"_CM_About", L"About", kNoImage},
    Separator(L"Root.10_Separator", kWithoutHostFrame),
    {L"Root.FullView", L"FULLVIEW", L"_CM_FullView", L"Full View", kNoImage, kWithoutHostFrame},
};

bool IsOffered(Offered offered, HostFeatures host)
{
    // With a frame only the kAlways rows remain. With a navigator but no frame, Save As is offered
    // and Navigator is not.
    return offered == kAlways || (!host.frame && (offered == kWithoutHostFrame || !host.navigator));
}

} // namespace

void FillDefaultContextMenu(IVnContextMenu& menu, HostFeatures host)
{
    // Not a valid position, which makes InsertNewItem append.
    constexpr long kAtEnd = -1;
    menu.ClearAllItems();
    for (const DefaultRow& row : kDefaultRows) {
        if (!IsOffered(row.offered, host)) continue;
        // For "_CM_Copy" this gives "_CM_CopyI", "_CM_CopyM" and "_CM_CopyS". The result is empty
        // when the key is not wanted or the row has no text key, as with separators.
        const auto key = [&](bool wanted, wchar_t suffix) {
            return Bstr(wanted && !row.textKey.empty() ? std::wstring(row.textKey) + suffix : std::wstring());
        };
        // A submenu row gets no shortcut key: "_CM_Go" yields only "_CM_GoM".
        menu.InsertNewItem(kAtEnd, Bstr(row.id), Bstr(row.command), key(row.picture == kImage, L'I'), Bstr(row.textKey),
                           key(true, L'M'), key(row.command != kCascadeCommand, L'S'), Bstr(row.rollover));
    }
}

} // namespace mivra
