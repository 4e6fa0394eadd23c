/*
 * Tests the layers pane against the document it controls, and the drawing of its two buttons. The
 * fixture binds the pane first and opens the document afterwards, so the rows arrive through the
 * viewer's notifications. Tests then act by mouse, key, button or a direct change to a layer, and
 * compare the rows' icons with the visibility stored in the document. Selection doubles as a
 * marker: it survives a change to one row but not a sort.
 */
#include "framework/system_version.h"
#include "idl/panes.h"
#include "panes/layer_buttons.h"
#include "resources/ids/panes.h"
#include "support/com_helpers.h"
#include "support/ui_item_names.h"
#include "support/viewer_state.h"
#include "tests/support/hosted_pane.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_environment.h"

#include <commctrl.h>

namespace mivra {
namespace {

// The order and the mixed case of the names matter: sorted without regard to case they read axes,
// Beams, C, doors, while a plain comparison of codes would put axes after the capitals. Expected
// rows below follow the sorted order, where the hidden layer is row 2. The second sheet has no
// layers at all.
constexpr char kLayers[] = R"(<zpx version="1">
  <sheet id="a" width="100" height="100">
    <layer name="doors"/><layer name="C, 50% *" visible="false"/><layer name="Beams"/><layer name="axes"/>
  </sheet>
  <sheet id="b" width="100" height="100"/>
</zpx>)";

using Rows = std::vector<int>;
constexpr int kIcon = 0, kName = 1;

class Layers : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(pane_.Bind(host_.Viewer()), S_OK);
        ASSERT_TRUE(host_.Open(kLayers));
    }

    HWND List() const { return pane_.Item(IDC_LAYER_LIST); }

    ComPtr<IVnPageLayer> Layer(const std::wstring& name) const
    {
        // The layers are fetched on each call, because they change with the sheet and the
        // document.
        ComPtr<IDispatch> layers;
        host_->get_Layers(layers.Put());
        return ComCollection::GetItemByName<IVnPageLayer>(layers.As<IVnItemCollection>(), name);
    }

    /// The visibility in the document of each row's layer, which the row's icon must show.
    Rows Visible() const
    {
        Rows visible;
        for (const std::wstring& name : ListColumn(List(), kName))
            visible.push_back(GetProperty(Layer(name), L"Visible").boolVal == VARIANT_TRUE);
        // Image 1 stands for a visible layer and 0 for a hidden one, so the images compare
        // directly with the visibilities. Each call thus checks the list against the document
        // besides returning the states.
        EXPECT_EQ(ListImages(List()), visible);
        return visible;
    }

    RecordingHost host_{kPaneHost};
    // Declared after host_, so the pane is destroyed before the viewer it is bound to.
    HostedPane pane_{CLSID_CLayersCtrl};
};

TEST_F(Layers, ListsTheSheetsLayersByNameAndFollowsChanges)
{
    EXPECT_EQ(ListColumn(List(), kName), (Texts{L"axes", L"Beams", L"C, 50% *", L"doors"}));
    EXPECT_EQ(Visible(), (Rows{1, 1, 0, 1}));
    EXPECT_GE(host_.Count("OnUpdateUiItem SHOWBAND 1 LAYERSBAND"), 1u);

    // The selected row would be lost if the change below rebuilt the list.
    ClickRow(List(), 1, kName);
    host_.ClearEvents();
    Layer(L"doors")->put_Visible(VARIANT_FALSE);
    PumpMessages();
    EXPECT_EQ(Visible(), (Rows{1, 1, 0, 0}));
    EXPECT_EQ(SelectedRows(List()), Rows{1}) << "one layer's change rebuilds nothing";

    host_->put_Page(Variant(2));
    ASSERT_TRUE(host_.WaitForEvent("OnEndLoadItem SHEET page:b"));
    PumpMessages();
    EXPECT_EQ(ListView_GetItemCount(List()), 0);
    // The events were cleared while the first sheet was shown, so this says that a sheet without
    // layers does not ask for the band.
    EXPECT_EQ(host_.Count("OnUpdateUiItem SHOWBAND 1 LAYERSBAND"), 0u);
}

TEST_F(Layers, TheMouseSelectsByNameAndSwitchesByIcon)
{
    // Shift extends the selection from row 0 to row 2, and Control then takes row 1 out again,
    // which leaves 0 and 2.
    ClickRow(List(), 0, kName);
    ClickRow(List(), 2, kName, VK_SHIFT);
    ClickRow(List(), 1, kName, VK_CONTROL);
    EXPECT_EQ(SelectedRows(List()), (Rows{0, 2}));
    EXPECT_EQ(Visible(), (Rows{1, 1, 0, 1}));

    // The clicked row decides for the whole selection. Row 2 goes from hidden to visible and row
    // 0, visible already, follows it; the second click hides both.
    ClickRow(List(), 2, kIcon);
    EXPECT_EQ(Visible(), (Rows{1, 1, 1, 1}));
    ClickRow(List(), 2, kIcon);
    EXPECT_EQ(Visible(), (Rows{0, 1, 0, 1}));
    EXPECT_EQ(SelectedRows(List()), (Rows{0, 2}));

    // Row 3 lies outside the selection, so the click selects it alone and hides it without
    // touching rows 0 and 2.
    ClickRow(List(), 3, kIcon);
    EXPECT_EQ(SelectedRows(List()), Rows{3});
    DoubleClickAt(List(), CellPoint(List(), 0, kName));
    EXPECT_EQ(Visible(), (Rows{1, 1, 0, 0}));

    // This point lies below the last row, and a plain click there empties the selection.
    ClickAt(List(), {100, 200});
    EXPECT_EQ(SelectedRows(List()), Rows{});
}

TEST_F(Layers, KeysAndButtonsSwitchTheSelection)
{
    pane_.Press(VK_DOWN);
    // The second press is also offered to the pane by the host first, and must still move by just
    // one row.
    pane_.Press(VK_DOWN, 0, true);
    pane_.Press(VK_DOWN, VK_SHIFT);
    EXPECT_EQ(SelectedRows(List()), (Rows{1, 2}));
    pane_.Press(VK_SPACE);
    EXPECT_EQ(Visible(), (Rows{1, 0, 0, 1})) << "the first selected row decides";
    pane_.Press(VK_RETURN);
    EXPECT_EQ(Visible(), (Rows{1, 1, 1, 1}));

    pane_.Press('A', VK_CONTROL);
    // The click would leave the focus on the button; the pane has to give it back to the list so
    // that the keys go on working.
    ClickAt(pane_.Item(IDC_HIDE_LAYERS), {5, 5});
    EXPECT_EQ(Visible(), (Rows{0, 0, 0, 0}));
    EXPECT_EQ(GetFocus(), List());
    pane_.Press(VK_DOWN);
    ClickAt(pane_.Item(IDC_SHOW_LAYERS), {5, 5});
    EXPECT_EQ(Visible(), (Rows{0, 1, 0, 0}));
}

TEST_F(Layers, ARangeStaysWithinTheRowsWhateverItsAnchor)
{
    // With no row clicked before, the range starts at row 0.
    ClickRow(List(), 1, kName, VK_SHIFT);
    EXPECT_EQ(SelectedRows(List()), (Rows{0, 1})) << "no anchor yet";
    ClickAt(List(), {100, 200}, VK_SHIFT);
    EXPECT_EQ(SelectedRows(List()), Rows{}) << "no row under the mouse, and still no anchor";
    ClickRow(List(), 2, kName);
    ClickAt(List(), {100, 200}, VK_SHIFT);
    EXPECT_EQ(SelectedRows(List()), (Rows{0, 1, 2})) << "from below the rows, the range reaches the first one";

    ClickRow(List(), 3, kName);
    pane_.Press(VK_UP, VK_SHIFT);
    ASSERT_TRUE(host_.Open(R"(<zpx version="1"><sheet id="a" width="1" height="1">
                                <layer name="a"/><layer name="b"/></sheet></zpx>)"));
    // The anchor was row 3, which the new sheet does not have. Kept within its two rows it becomes
    // row 1, and the range covers both.
    pane_.Press(VK_DOWN, VK_SHIFT);
    EXPECT_EQ(SelectedRows(List()), (Rows{0, 1})) << "the anchor stays through a new sheet, within its rows";
}

TEST_F(Layers, HeaderClicksSortByNameOrVisibility)
{
    ClickRow(List(), 0, kName);
    // The list starts out sorted by name upwards, so the first click on that header reverses it.
    ClickHeader(List(), kName);
    EXPECT_EQ(ListColumn(List(), kName), (Texts{L"doors", L"C, 50% *", L"Beams", L"axes"}));
    EXPECT_EQ(SelectedRows(List()), Rows{});
    // Clicks on the icon header alternate: hidden layers first, then visible ones first, then
    // hidden first again.
    for (const Rows& expected : {Rows{0, 1, 1, 1}, Rows{1, 1, 1, 0}, Rows{0, 1, 1, 1}}) {
        ClickHeader(List(), kIcon);
        EXPECT_EQ(Visible(), expected);
    }
    Layer(L"axes")->put_Visible(VARIANT_FALSE);
    PumpMessages();
    // The list is not sorted again, so the newly hidden layer keeps its place in the last row.
    EXPECT_EQ(Visible(), (Rows{0, 1, 1, 0})) << "a change finds its row after a sort";
}

TEST_F(Layers, TheListLeavesRoomForTheButtonsAtEverySize)
{
    // The sizes go from roomy, to too low for all rows, to narrower than the icon column, where
    // the name column must stop at zero instead of going negative.
    for (const SIZE size : {SIZE{300, 400}, SIZE{120, 60}, SIZE{10, 40}}) {
        pane_.Resize(size);
        const RECT list = PlaceInParent(List()), button = PlaceInParent(pane_.Item(IDC_HIDE_LAYERS));
        EXPECT_LE(list.bottom, button.top);
        EXPECT_LE(button.bottom, size.cy);
        EXPECT_EQ(ListView_GetColumnWidth(List(), kName),
                  std::max(size.cx - ListView_GetColumnWidth(List(), kIcon), 0L))
            << "also where a scroll bar takes a part of the list";
    }
    pane_.Resize({120, 60});
    ClickHeader(List(), kName);
    EXPECT_EQ(ListView_GetColumnWidth(List(), kName), 120 - ListView_GetColumnWidth(List(), kIcon))
        << "a sort leaves the width alone";
}

TEST_F(Layers, AnUpdateThatNamesALayerChangesItsRowAloneWhateverCollectionItBrings)
{
    RecordingHost other{kPaneHost};
    ASSERT_TRUE(other.Open(kLayers));
    ComPtr<IDispatch> layers;
    ASSERT_EQ(other->get_Layers(layers.Put()), S_OK);
    // This hides the layer in the other viewer's document; the one in the pane's own document
    // stays visible.
    ComCollection::GetItemByName<IVnPageLayer>(layers.As<IVnItemCollection>(), L"doors")->put_Visible(VARIANT_FALSE);
    ClickRow(List(), 1, kName);
    host_->_CndUpdateUiItem(UiItem::kLayers, Variant(L"doors"), Variant(layers));
    PumpMessages();
    // The row shows the state from the collection that was passed in. Visible() would fail here,
    // because it demands that the icons match the pane's own document.
    EXPECT_EQ(ListImages(List()), (Rows{1, 1, 0, 0}));
    EXPECT_EQ(SelectedRows(List()), Rows{1}) << "nothing is rebuilt";
}

TEST_F(Layers, WhileADocumentIsAbortedTheListKeepsEveryState)
{
    ViewerState::SetState(host_.Viewer(), VIEWER_STATE_ABORTING_DOCUMENT);
    // Clears the state however the test ends, so the viewer does not go into its teardown still
    // marked as aborting.
    const ScopeExit clear([&] { ViewerState::ClearState(host_.Viewer(), VIEWER_STATE_ABORTING_DOCUMENT); });
    ASSERT_EQ(ListView_GetItemState(List(), 2, LVIS_FOCUSED), 0u);
    ListView_SetItemState(List(), 2, LVIS_FOCUSED, LVIS_FOCUSED);
    // The bit was clear before and still is, so the list refused the change.
    EXPECT_EQ(ListView_GetItemState(List(), 2, LVIS_FOCUSED), 0u);
}

/// The common controls that a host's manifest asks for, whose buttons keep an image whatever their style.
constexpr char kCommonControls6[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">
  <dependency><dependentAssembly>
    <assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls" version="6.0.0.0"
                      processorArchitecture="*" publicKeyToken="6595b64144ccf1df" language="*"/>
  </dependentAssembly></dependency>
</assembly>)";

TEST_F(Layers, EachButtonCarriesItsFace)
{
    const std::wstring manifest = host_.WriteFile(kCommonControls6);
    ACTCTXW description{};
    description.cbSize = sizeof description;
    description.lpSource = manifest.c_str();
    const HANDLE context = CreateActCtxW(&description);
    ASSERT_NE(context, INVALID_HANDLE_VALUE);
    const ScopeExit release([&] { ReleaseActCtx(context); });
    ULONG_PTR cookie = 0;
    // The context has to be active while the pane creates its controls, since that is when the
    // version of their classes is chosen. It is taken off right afterwards so that it affects
    // nothing else.
    ASSERT_TRUE(ActivateActCtx(context, &cookie));
    HostedPane pane(CLSID_CLayersCtrl);
    DeactivateActCtx(0, cookie);

    const UniqueLibrary resources(LoadLibraryW(ViewerPath(L"ENU\\MivraViewerRes.dll").c_str()));
    for (const auto& [button, face] :
         {std::pair{IDC_SHOW_LAYERS, IDB_SHOW_LAYERS}, {IDC_HIDE_LAYERS, IDB_HIDE_LAYERS}}) {
        // The button merely lends its image, so this handle is not wrapped for deletion, unlike
        // the bitmap loaded for comparison below.
        const auto image =
            reinterpret_cast<HBITMAP>(SendDlgItemMessageW(pane.Handle(), button, BM_GETIMAGE, IMAGE_BITMAP, 0));
        const UniqueBitmap expected(LoadBitmapW(resources.get(), MAKEINTRESOURCEW(face)));
        BITMAP shown{}, own{};
        ASSERT_TRUE(GetObjectW(image, sizeof shown, &shown)) << button;
        ASSERT_TRUE(GetObjectW(expected.get(), sizeof own, &own));
        // The sizes are compared, not the pixels.
        EXPECT_EQ(std::pair(shown.bmWidth, shown.bmHeight), std::pair(own.bmWidth, own.bmHeight));
    }
}

std::vector<COLORREF> ButtonPixels(UINT state, bool win9x)
{
    constexpr int kSize = 23;
    // Pretends to run on the given platform for the length of this call, which selects the way the
    // button is drawn.
    const ScopedValue platform(CurrentSystemVersion().platform,
                               win9x ? VER_PLATFORM_WIN32_WINDOWS : VER_PLATFORM_WIN32_NT);
    const UniqueDc dc(CreateCompatibleDC(nullptr));
    const UniqueBitmap bitmap(CreateCompatibleBitmap(WindowDc(nullptr), kSize, kSize));
    const SelectedObject selected(dc.get(), bitmap.get());
    EXPECT_TRUE(
        DrawLayerButton({ODT_BUTTON, IDC_SHOW_LAYERS, 0, 0, state, nullptr, dc.get(), {0, 0, kSize, kSize}, 0}));
    std::vector<COLORREF> image;
    // A pressed button draws its image one pixel further right and down. Reading 16 by 16 pixels
    // from the shifted origin makes both states comparable, and 3 + 16 stays within the 23 pixels
    // of the button.
    const int origin = state & ODS_SELECTED ? 3 : 2;
    for (int y = origin; y < origin + 16; ++y)
        for (int x = origin; x < origin + 16; ++x) image.push_back(GetPixel(dc.get(), x, y));
    return image;
}

TEST(LayerButtons, ShowTheSameImagePressedAndWithoutMaskBlt)
{
    const UniqueLibrary resources(LoadLibraryW(ViewerPath(L"ENU\\MivraViewerRes.dll").c_str()));
    // The button is drawn without a pane, so the test itself sets the module that the images come
    // from. Declared after the library, this is undone before the library is freed.
    const ScopeExit restore(
        [previous = ExchangeResourceInstance(resources.get())] { ExchangeResourceInstance(previous); });
    const std::vector<COLORREF> image = ButtonPixels(0, false);
    EXPECT_EQ(image.front(), GetSysColor(COLOR_3DFACE));
    // At least one pixel must differ from the background; otherwise empty images would pass the
    // comparisons below.
    EXPECT_LT(std::count(image.begin(), image.end(), image.front()), std::ssize(image));
    EXPECT_EQ(ButtonPixels(ODS_SELECTED, false), image);
    EXPECT_EQ(ButtonPixels(0, true), image);
}

} // namespace
} // namespace mivra
