/*
 * Has the control draw into memory bitmaps and onto test printers, through its own drawing and
 * printing methods as well as through IViewObject and IDataObject. Picture is the canvas: it
 * starts in one known colour, takes a drawing either through its device context or by Render, and
 * gives back single pixels. The printer tests keep a TestPrinter alive around the call and look at
 * the sheets it took or at the result code.
 */
#include "control/default_printer.h"
#include "tests/control/plan_fixture.h"
#include "tests/support/test_printer.h"

#include <algorithm>

namespace mivra {
namespace {

using DrawingTest = PlanTest;

// No colour that the tests expect from a drawing, so a pixel that still has it was not drawn on.
constexpr COLORREF kUntouched = RGB(1, 2, 3);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// 400 by 300 pixels, like the sheet.
class Picture {
public:
    Picture() { FillRect(Dc(), &kBounds, UniqueBrush(CreateSolidBrush(kUntouched)).get()); }
    HDC Dc() const { return dc_.get(); }
    COLORREF At(int x, int y) const { return GetPixel(Dc(), x, y); }

    // Asks the control for its picture and plays it.
    HRESULT Render(IUnknown* viewer, DWORD medium = TYMED_MFPICT) const
    {
        // A medium other than TYMED_MFPICT serves to see the request refused. Render then returns
        // before it touches the answer.
        FORMATETC format{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, medium};
        STGMEDIUM answer{};
        const HRESULT result = QueryInterfaceOrNull<IDataObject>(viewer)->GetData(&format, &answer);
        if (result != S_OK) return result;
        {
            // GetPixel takes logical coordinates, so the mapping mode set for playing has to be
            // undone before At is used. The block also ends before the medium is released.
            const SavedDc saved(Dc());
            SetMapMode(Dc(), MM_ANISOTROPIC);
            // In this mode the window extent is scaled to the viewport extent, so a metafile that
            // sets its window extent fills the 400 by 300 bitmap.
            SetViewportExtEx(Dc(), kBounds.right, kBounds.bottom, nullptr);
            PlayMetaFile(Dc(), LockedGlobal<METAFILEPICT>(answer.hMetaFilePict)->hMF);
        }
        // The caller of GetData owns the medium. This frees the metafile and the global memory
        // that describes it.
        ReleaseStgMedium(&answer);
        return result;
    }

    static constexpr RECT kBounds{0, 0, 400, 300};

private:
    // Made to match a window's context, since a fresh memory context is monochrome. The order of
    // the members matters: selected_ needs both handles, and as the last one it is destroyed
    // first, before the context and the bitmap.
    UniqueBitmap bitmap_{CreateCompatibleBitmap(WindowDc(nullptr), kBounds.right, kBounds.bottom)};
    UniqueDc dc_{CreateCompatibleDC(nullptr)};
    SelectedObject selected_{dc_.get(), bitmap_.get()};
};

TEST_F(DrawingTest, DrawToDcFillsJustItsRectangle)
{
    host->SetView(0, 0, 400, 300);
    const Picture picture;
    // The numbers are edges, not a position and a size: with a height of 200 the drawing would
    // reach down to 300, and the point at (210, 210) below would be covered. A GDI handle has 32
    // significant bits, so it fits in a long.
    EXPECT_EQ(host->DrawToDC(HandleToLong(picture.Dc()), 200, 100, 400, 200), S_OK);
    EXPECT_EQ(picture.At(210, 150), kPlanRed);
    EXPECT_EQ(picture.At(390, 190), kPlanPaper);
    EXPECT_EQ(picture.At(190, 150), kUntouched);
    EXPECT_EQ(picture.At(210, 210), kUntouched);
}

TEST_F(DrawingTest, PrintingOnWhiteLeavesTheDisplayAsItWas)
{
    host->put__View(Bstr(L"Corner"));
    PumpMessages();
    // Drops the events of the change of view, so that an event found later comes from printing.
    host.ClearEvents();
    const Picture picture;
    EXPECT_EQ(host->Print(picture.Dc(), 0, 0, 400, 300, Picture::kBounds, VARIANT_TRUE), S_OK);
    EXPECT_EQ(picture.At(100, 150), kPlanRed);
    EXPECT_EQ(picture.At(380, 20), RGB(0, 0, 0)) << "white graphics turn black";
    EXPECT_EQ(picture.At(380, 280), kWhite);

    EXPECT_EQ(ViewText(), L"Corner");
    EXPECT_EQ(Settled({"OnUpdateUiItem VIEW"}), EventLog{});
    EXPECT_EQ(Read(host.Viewer(), &IVnPageViewer2::get_PaperVisible), VARIANT_TRUE);
    host->SetView(0, 0, 400, 300);
    // The black of the printout was for the paper alone: on the display the same graphics are
    // still white.
    EXPECT_EQ(ColorAt(380, 20), kWhite);
    // There is no device context to print to.
    EXPECT_EQ(host->PrintEx(0, 0, 0, 1, 1, VARIANT_TRUE), E_INVALIDARG);
}

TEST_F(DrawingTest, SimplePrintTurnsThePaperToTheSheet)
{
    const TestPrinter printer;
    ASSERT_EQ(host->SimplePrint(VARIANT_TRUE, VARIANT_TRUE), S_OK);
    const auto sheets = printer.Sheets();
    ASSERT_EQ(sheets.size(), 1u);
    const auto half = sheets[0].BoxOf(kPlanRed);
    ASSERT_TRUE(half);
    // Half of the 400 by 300 sheet is 200 wide and 300 high. Turned, its box is 300 by 200, and
    // 300 / 200 = 1.5; without the turn it would be about 0.67.
    EXPECT_NEAR(half->Width() / half->Height(), 1.5, 0.05) << "the upright half lies on its side";
}

TEST_F(DrawingTest, APageIsDrawnWhateverThePrinterSaysOfPages)
{
    const TestPrinter printer;
    // Outside a print job the printer refuses to begin a page.
    const UniqueDc dc = CreateDefaultPrinterDc(false);
    // The context is declared after the printer, so it is deleted first.
    ASSERT_TRUE(dc);
    EXPECT_EQ(host->PrintEx(HandleToLong(dc.get()), 0, 0, 400, 300, VARIANT_FALSE), S_OK);
}

TEST_F(DrawingTest, AContainersDrawingSucceedsWhenThereIsNothingToDraw)
{
    const Picture picture;
    const RECTL empty{10, 10, 10, 10};
    const auto view = QueryInterfaceOrNull<IViewObject>(host.Viewer());
    // An empty rectangle is an error for a caller of DrawToDC, while the same rectangle is a
    // success through IViewObject.
    EXPECT_EQ(host->DrawToDC(HandleToLong(picture.Dc()), 10, 10, 10, 10), E_INVALIDARG);
    EXPECT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, picture.Dc(), &empty, nullptr, nullptr, 0),
              S_OK);
    EXPECT_EQ(picture.At(10, 10), kUntouched);
}

TEST_F(DrawingTest, APrinterThatFailsIsReported)
{
    const TestPrinter printer(L"Broken printer", TestPrinter::Kind::kBroken);
    EXPECT_EQ(host->SimplePrint(VARIANT_FALSE, VARIANT_FALSE), E_FAIL);
}

TEST(DefaultPrinter, NeedsDeviceDriverAndPort)
{
    // The device name may contain spaces, and the blank before the port is dropped.
    const auto address = ParsePrinterAddress(L"Plotter in room 2,winspool, Ne01:");
    ASSERT_TRUE(address);
    EXPECT_EQ(address->device + L'|' + address->driver + L'|' + address->port, L"Plotter in room 2|winspool|Ne01:");
    // Three parts are needed and none may be empty. The last entry has a third part, but it is
    // only a blank.
    for (const wchar_t* entry : {L",,,", L"", L"Plotter,winspool", L"Plotter,winspool, "})
        EXPECT_FALSE(ParsePrinterAddress(entry));
}

TEST_F(DrawingTest, TheDataObjectPicturesTheViewWithoutMarkingTheHostDirty)
{
    host->put_PaperVisible(VARIANT_FALSE);
    // Hiding the paper may itself have reached the host, so the count starts after it.
    host.Services().calls.clear();
    const Picture picture;
    EXPECT_EQ(picture.Render(host.Viewer(), TYMED_HGLOBAL), DV_E_FORMATETC);
    ASSERT_EQ(picture.Render(host.Viewer()), S_OK);
    EXPECT_EQ(picture.At(100, 150), kPlanRed);
    EXPECT_EQ(host.Services().Count("_SetDirty"), 0u);

    host->put_Page(Variant(L""));
    EXPECT_EQ(picture.Render(host.Viewer()), S_FALSE);
}

TEST(DataObject, PicturesTheKeptSourceOfAControlThatWasNeverActive)
{
    RecordingHost host({.activate = false, .frameHandler = true});
    const Picture picture;
    // A path can be kept without being looked at. That the file does not exist shows when the
    // picture is asked for.
    host->put_SourcePath(Bstr(L"C:\\no\\such.zpx"));
    EXPECT_EQ(picture.Render(host.Viewer()), S_FALSE);

    std::wstring url = L"file:///" + host.WriteFile(kPlan);
    std::replace(url.begin(), url.end(), L'\\', L'/');
    host->put_SourcePath(Bstr(url));
    // 16711680 is 255 * 65536, pure blue as a COLORREF. With layer Left off, the point that is red
    // in the plan shows this paper.
    host->put__ViewerParams(Bstr(L"?layersoff=Left&papercolor=16711680"));
    ASSERT_EQ(picture.Render(host.Viewer()), S_OK);
    EXPECT_EQ(picture.At(100, 150), RGB(0, 0, 255));

    // Replaces the earlier parameters, so the layer and paper settings do not apply to this
    // picture.
    host->put__ViewerParams(Bstr(L"?page=other"));
    ASSERT_EQ(picture.Render(host.Viewer()), S_OK);
    EXPECT_EQ(picture.At(200, 150), RGB(0, 255, 0));

    // Activation comes last, to show that the pictures taken before it did not change what the
    // control opens.
    ASSERT_EQ(host.Activate(), S_OK);
    ASSERT_TRUE(host.WaitUntilLoaded());
    EXPECT_EQ(host.PageName(), L"plan") << "the source stays kept, and the page that the picture took does not";
}

} // namespace
} // namespace mivra
