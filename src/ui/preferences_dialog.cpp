/*
 * Shows the viewer's preferences in a modal dialog that is opened, updated and closed by the
 * host's item events. Opening copies the control's values into the swatches and check boxes, edits
 * stay in the dialog, and Apply writes them back through the property setters. The colour and
 * switch tables drive the loading, updating and applying, so their order matters. Closing is a
 * request: RequestHide posts a hide item, and OnShowUiItem ends the dialog when that item comes
 * back.
 */
#include "ui/preferences_dialog.h"

#include "control/page_viewer.h"
#include "framework/text.h"
#include "resources/ids/shell.h"
#include "support/viewer_events.h"
#include "ui/item_state.h"
#include "ui/page_viewer_ui.h"

#include <commdlg.h>

namespace mivra {
namespace {

using Viewer = IVnMivraViewer2;

/// A preference: its item in the dialog, its tag in a "PREFERENCES" update and its property.
template <class Value>
struct Preference {
    int item;
    std::wstring_view tag;
    HRESULT (STDMETHODCALLTYPE Viewer::*get)(Value*);
    HRESULT (STDMETHODCALLTYPE Viewer::*put)(Value);
};

constexpr Preference<OLE_COLOR> kColors[] = {
    {IDC_PREF_BACKGROUND_COLOR, L"BACKGROUNDCOLOR", &Viewer::get_BackColor, &Viewer::put_BackColor},
    {IDC_PREF_HYPERLINK_COLOR, L"HYPERLINKCOLOR", &Viewer::get_HyperlinkColor, &Viewer::put_HyperlinkColor},
    {IDC_PREF_HIGHLIGHT_COLOR, L"OBJECTHIGHLIGHTCOLOR", &Viewer::get_ObjectHighlightColor,
     &Viewer::put_ObjectHighlightColor},
    {IDC_PREF_SELECTED_COLOR, L"OBJECTSELECTEDCOLOR", &Viewer::get_ObjectSelectedColor,
     &Viewer::put_ObjectSelectedColor},
    {IDC_PREF_PAPER_COLOR, L"PAPERCOLOR", &Viewer::get_PaperColor, &Viewer::put_PaperColor},
};
// The paper colour must stay the last of the five, which makes this index 4. Only this colour can
// be set to PAPER_COLOR_NONE through its own check box.
constexpr size_t kPaper = std::size(kColors) - 1;

// The order counts here as well: Apply writes the first kLinkSwitchCount entries before the
// colours and the others after them.
constexpr Preference<VARIANT_BOOL> kSwitches[] = {
    {IDC_PREF_SINGLE_CLICK, L"SINGLECLICKHYPERLINK", &Viewer::get_SingleClickHyperlink,
     &Viewer::put_SingleClickHyperlink},
    {IDC_PREF_TOOLTIPS, L"HYPERLINKTOOLTIPSVISIBLE", &Viewer::get_HyperlinkTooltipsVisible,
     &Viewer::put_HyperlinkTooltipsVisible},
    {IDC_PREF_MARKUP_STATUS, L"SHOWMARKUPSTATUSHIGHLIGHTS", &Viewer::get__MarkupStatusHighlightVisible,
     &Viewer::put__MarkupStatusHighlightVisible},
    {IDC_PREF_DYNAMIC_HIGHLIGHT, L"ENABLEDYNAMICHIGHLIGHT", &Viewer::get_ObjectHighlightingEnabled,
     &Viewer::put_ObjectHighlightingEnabled},
};
/// The others may redraw the sheet, and so are set after the colours.
constexpr size_t kLinkSwitchCount = 2;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kNoPaperSwatch = RGB(192, 192, 192);
constexpr int kSwatchMargin = 5;

UniqueBitmap MakeSwatch(HWND button, COLORREF color)
{
    RECT area = ClientRectOf(button);
    area.right -= kSwatchMargin;
    area.bottom -= kSwatchMargin;
    const WindowDc screen(button);
    // Made to match the button's DC, since a new memory DC holds a monochrome bitmap and would
    // give a picture without colours.
    UniqueBitmap picture(CreateCompatibleBitmap(screen, Width(area), Height(area)));
    const UniqueDc dc(CreateCompatibleDC(screen));
    // The mask is 0x00FFFFFF and keeps the three colour bytes, with the high byte cleared for the
    // brush.
    const UniqueBrush brush(CreateSolidBrush(color & kWhite));
    const SelectedObject selected(dc.get(), picture.get());
    FillRect(dc.get(), &area, brush.get());
    return picture;
}

} // namespace

CPreferencesDialog::CPreferencesDialog(CVnPageViewer& control, CVnPageViewerUI& ui)
    : Dialog(IDD_PREFERENCES), control_(control), ui_(ui)
{
    // swatches_ is sized by the class and indexed like the table, so a colour added to one must be
    // added to the other.
    static_assert(std::size(kColors) == kColorCount);
    events_.Hook(control.Automation(), ViewerEvents::OnShowUiItem, this, &CPreferencesDialog::OnShowUiItem);
    events_.Hook(control.Automation(), ViewerEvents::OnUpdateUiItem, this, &CPreferencesDialog::OnUpdateUiItem);
}

void CPreferencesDialog::OnShowUiItem(BSTR name, const VARIANT& state, const VARIANT&, IDispatch* handled)
{
    if (!TakeItem(IsSameName(TextOf(name), UiItem::kPreferences), handled)) return;
    // Asking to show the dialog while its command is disabled counts as asking to hide it.
    const bool wanted = IsOn(state) && commandEnabled_;
    // Drops repeated requests; a second one to show would otherwise start a modal loop inside the
    // first.
    if (wanted == Exists()) return;
    if (!wanted) return End(0);
    // Does not return until the dialog has ended. The End(0) above is therefore reached from a
    // later event, raised while this call is still running.
    ui_.RunModal(*this);
    ui_.Focus();
}

void CPreferencesDialog::OnUpdateUiItem(BSTR name, const VARIANT& state, const VARIANT& data)
{
    // Called before the name is tested, so that it sees updates of other items too; it keeps the
    // commandEnabled_ that OnShowUiItem relies on.
    FollowCommandEnabled(UiItem::kPreferences, name, state, data, commandEnabled_);
    if (UiItem::kPreferences != name || !Exists()) return;

    const std::wstring_view tag = TextOf(data);
    for (size_t index = 0; index < kColorCount; ++index) {
        // An unsigned 32-bit value is taken whole. Others go through IntegerOf, and one that is no
        // number becomes 0, which is black. The new value also replaces a colour picked but not
        // yet applied.
        if (kColors[index].tag == tag) SetColor(index, state.vt == VT_UI4 ? state.ulVal : IntegerOf(state).value_or(0));
    }
    for (const auto& option : kSwitches) {
        if (option.tag == tag) SetChecked(option.item, IsOn(state));
    }
}

Reply CPreferencesDialog::OnMessage(UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        LoadFromControl();
        CenterOverOwner(Handle());
        return TRUE;
    case WM_COMMAND: return HIWORD(wParam) == BN_CLICKED ? OnButton(LOWORD(wParam)) : kUnhandled;
    case WM_CLOSE: RequestHide(); return 1;
    case WM_CONTEXTMENU: return 0;
    case WM_DESTROY:
        // Takes each picture off its button before the bitmap is freed.
        for (size_t index = 0; index < kColorCount; ++index) SetPicture(index, nullptr);
        return kUnhandled;
    default: return kUnhandled;
    }
}

Reply CPreferencesDialog::OnButton(int id)
{
    switch (id) {
    case IDCANCEL:
        // IDCANCEL hides the dialog only if WasEscapePressed confirms it.
        if (!WasEscapePressed()) return -1;
        RequestHide();
        break;
    case IDC_PREF_APPLY: Apply(); break;
    case IDC_PREF_DISCARD:
        // The hide is only posted and the dialog stays up until it is answered, so the controls go
        // back to the control's values at once.
        LoadFromControl();
        RequestHide();
        break;
    case IDC_PREF_RESTORE: RestoreDefaults(); break;
    // Ticking the box gives up the own paper colour; clearing it starts from white, since no
    // earlier colour is kept.
    case IDC_PREF_OWN_PAPER_COLOR: SetColor(kPaper, IsChecked(id) ? PAPER_COLOR_NONE : kWhite); break;
    default:
        for (size_t index = 0; index < kColorCount; ++index) {
            if (kColors[index].item == id) PickColor(index);
        }
    }
    return 0;
}

void CPreferencesDialog::LoadFromControl()
{
    Viewer* viewer = control_.Automation();
    for (size_t index = 0; index < kColorCount; ++index) {
        // A getter that fails leaves this 0, so the swatch shows black; a switch below falls back
        // to off in the same way.
        OLE_COLOR color = 0;
        (viewer->*kColors[index].get)(&color);
        SetColor(index, color);
    }
    for (const auto& option : kSwitches) {
        VARIANT_BOOL on = VARIANT_FALSE;
        (viewer->*option.get)(&on);
        SetChecked(option.item, on == VARIANT_TRUE);
    }
}

void CPreferencesDialog::SetColor(size_t index, OLE_COLOR color)
{
    // Used for values that count as settled, so both fields agree. PickColor changes edited alone.
    swatches_[index].edited = swatches_[index].committed = color;
    ShowColor(index);
}

void CPreferencesDialog::ShowColor(size_t index)
{
    const OLE_COLOR color = swatches_[index].edited;
    // PAPER_COLOR_NONE is a marker and no colour to paint, so a grey swatch stands in for it and
    // the check box is ticked to match.
    const bool sheetDecides = index == kPaper && color == PAPER_COLOR_NONE;
    SetPicture(index, MakeSwatch(Item(kColors[index].item), sheetDecides ? kNoPaperSwatch : color));
    if (index == kPaper) SetChecked(IDC_PREF_OWN_PAPER_COLOR, sheetDecides);
}

void CPreferencesDialog::SetPicture(size_t index, UniqueBitmap picture)
{
    // The button gets the new bitmap before the assignment below frees the old one. In the other
    // order it would for a moment refer to a deleted picture.
    SendMessageW(Item(kColors[index].item), BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture.get()));
    swatches_[index].picture = std::move(picture);
}

void CPreferencesDialog::PickColor(size_t index)
{
    Swatch& swatch = swatches_[index];
    CHOOSECOLORW picker{};
    picker.lStructSize = sizeof picker;
    picker.hwndOwner = Item(kColors[index].item);
    // The picker opens on the last settled colour, not on one picked since and not yet applied.
    picker.rgbResult = swatch.committed;
    picker.lpCustColors = customColors_.data();
    picker.Flags = CC_RGBINIT | CC_SOLIDCOLOR;
    // The host may close this dialog while the picker is open, and then there is no button left to
    // paint.
    if (!ChooseColorW(&picker) || !Exists()) return;
    swatch.edited = picker.rgbResult;
    ShowColor(index);
}

void CPreferencesDialog::Apply()
{
    // Read first: a setter may redraw, and the host may close the dialog from that event.
    std::array<bool, std::size(kSwitches)> switches;
    for (size_t index = 0; index < switches.size(); ++index) switches[index] = IsChecked(kSwitches[index].item);

    Viewer* viewer = control_.Automation();
    const auto putSwitches = [&](size_t first, size_t end) {
        for (size_t index = first; index < end; ++index)
            (viewer->*kSwitches[index].put)(ToVariantBool(switches[index]));
    };
    // Writes entries 0 and 1, then all colours, then entries 2 and 3.
    putSwitches(0, kLinkSwitchCount);
    for (size_t index = 0; index < kColorCount; ++index) (viewer->*kColors[index].put)(swatches_[index].edited);
    putSwitches(kLinkSwitchCount, switches.size());
    // Comes after the last setter, so that the control already holds the complete new set.
    control_.PutPreferences();
    if (IViewCanvas* canvas = control_.Canvas()) canvas->Refresh();
    RequestHide();
}

void CPreferencesDialog::RestoreDefaults()
{
    if (MessageBoxW(Handle(), LoadResourceString(IDS_RESTORE_DEFAULTS_QUESTION).c_str(),
                    LoadResourceString(IDS_RESTORE_DEFAULTS_CAPTION).c_str(), MB_OKCANCEL) != IDOK)
        return;
    control_.RestoreDefaultPreferences();
    // The check boxes and swatches are not reloaded here; WM_INITDIALOG reads the restored values
    // at the next opening.
    RequestHide();
}

// Goes through the host's item event instead of calling End, so the host learns of the closing and
// PostShowUiItem untoggles the command.
void CPreferencesDialog::RequestHide()
{
    ui_.PostShowUiItem(UiItem::kPreferences, Variant(false), Variant(0));
}

} // namespace mivra
