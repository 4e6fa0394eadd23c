#include <shlwapi.h>

#include "bench/dense_sheet.h"
#include "framework/variant.h"
#include "idl/renderer.h"
#include "siblings/model/mivra_model.h"
#include "support/com_helpers.h"
#include "test_scene.h"
#include "tests/support/test_environment.h"

namespace mivra {
namespace {

// The display writes its pixels itself, while paper gets vectors through GDI. Both have to show a sheet
// alike. A paper picture differs on purpose where strokes are a few pixels wide, and where texts are very
// large, so the samples are compared whole, and the dense sheet, all of whose lines are thin, zoomed in too.
class DisplayBesidePaper : public testing::Test {
protected:
    static constexpr int kWidth = 1131;
    static constexpr int kHeight = 800;
    static constexpr double kLeastAgreement = 0.995;

    void SetUp() override
    {
        ShowWindow(window_.get(), SW_SHOWNA);
        canvas_ = CreateInstance<IViewCanvas>(CLSID_ViewCanvas);
        ASSERT_TRUE(canvas_);
        ASSERT_EQ(canvas_->AttachWindow(window_.get(), nullptr), S_OK);
        canvas_->SetSize(kWidth, kHeight);
    }

    void CompareEveryPage(const wchar_t* name, bool zoomedIn, const std::function<void(IVnDocument*)>& source)
    {
        const auto document = CreateInstance<IVnDocument>(CLSID_ModelDocument);
        source(document);
        ASSERT_EQ(document->LoadAndWait(), S_OK) << name;
        ComPtr<IDispatch> pages;
        ASSERT_EQ(document->get_Pages(pages.Put()), S_OK);
        const auto collection = pages.As<IVnItemCollection>();
        for (long i = 1; i <= ComCollection::GetCount(collection); ++i) {
            const auto page = ComCollection::GetItemByIndex<IVnPage>(collection, i);
            page->put_Asynchronous(VARIANT_FALSE);
            ASSERT_EQ(page->Load(), S_OK);
            Variant scene;
            ASSERT_EQ(page->get_Scene(&scene), S_OK);
            OLE_COLOR paper = 0;
            GetPagePaper(page)->get_Color(&paper);
            Compare(name, i, *static_cast<MivraScene*>(PointerOf(scene)), paper, zoomedIn);
        }
        canvas_->SetScene(Variant{});
    }

private:
    void Compare(const wchar_t* name, long page, MivraScene& scene, COLORREF paper, bool zoomedIn)
    {
        canvas_->SetBackgroundColor(paper);
        canvas_->SetScene(Variant::Pointer(&scene));
        MivraPoint min, max;
        scene.GetPageViewport(min, max);
        const MivraPoint middle{(min.x + max.x) / 2, (min.y + max.y) / 2};
        const MivraPoint quarter{(max.x - min.x) / 8, (max.y - min.y) / 8};
        const struct {
            const char* view;
            MivraPoint min, max;
        } views[] = {
            {"whole", min, max},
            {"zoomed in", {middle.x - quarter.x, middle.y - quarter.y}, {middle.x + quarter.x, middle.y + quarter.y}}};
        for (const auto& view : std::span(views, zoomedIn ? 2 : 1)) {
            SCOPED_TRACE(testing::Message()
                         << "page " << page << " of " << testing::PrintToString(name) << ", " << view.view);
            scene.SetViewFromPaper(view.min, view.max, nullptr);
            const Pixels shown = Shown();
            const Pixels printed = Printed(scene, view.min, view.max);

            int inked = 0, same = 0;
            shown.ForEach([&](int x, int y) {
                const COLORREF ours = shown.At(x, y), theirs = printed.At(x, y);
                if (ours == paper && theirs == paper) return;
                ++inked;
                same += ours == theirs;
            });
            EXPECT_GT(inked, 0);
            EXPECT_GE(same, kLeastAgreement * inked) << same << " of " << inked << " inked pixels agree";
        }
    }

    Pixels Shown()
    {
        InvalidateRect(window_.get(), nullptr, FALSE);
        UpdateWindow(window_.get());
        HBITMAP handle = nullptr;
        EXPECT_EQ(canvas_->GetBitmap(&handle), S_OK);
        const UniqueBitmap bitmap(handle);
        const UniqueDc dc(CreateCompatibleDC(nullptr));
        SelectObject(dc.get(), handle);
        Pixels pixels(kWidth, kHeight);
        BitBlt(pixels.Dc(), 0, 0, kWidth, kHeight, dc.get(), 0, 0, SRCCOPY);
        return pixels;
    }

    Pixels Printed(MivraScene& scene, MivraPoint min, MivraPoint max)
    {
        Pixels pixels(kWidth, kHeight);
        MivraPrintCanvas canvas;
        canvas.SetScene(&scene);
        canvas.SetDC(pixels.Dc());
        canvas.SetSize(kWidth, kHeight);
        EXPECT_EQ(canvas.Print(min, max, false, true, kWholePictureEdges), S_OK);
        return pixels;
    }

    UniqueWindow window_{
        CreateWindowExW(0, L"STATIC", nullptr, WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr, nullptr, nullptr)};
    ComPtr<IViewCanvas> canvas_;
};

TEST_F(DisplayBesidePaper, ShowTheSamplesAlike)
{
    for (const wchar_t* sample : {L"office.zpx", L"protected.zpx", L"missing-font.zpx"}) {
        CompareEveryPage(sample, false, [&](IVnDocument* document) {
            document->put_Password(Bstr(L"harbour"));
            document->put_SourcePath(Bstr(ProjectPath(std::wstring(L"samples\\") + sample)));
        });
    }
}

TEST_F(DisplayBesidePaper, ShowADenseSheetAlike)
{
    const std::string zpx = DenseSheet().Zpx();
    CompareEveryPage(L"the dense sheet", true, [&](IVnDocument* document) {
        const auto* bytes = reinterpret_cast<const BYTE*>(zpx.data());
        document->put_SourceStream(
            ComPtr<IStream>::Adopt(SHCreateMemStream(bytes, static_cast<UINT>(zpx.size()))).Get());
    });
}

} // namespace
} // namespace mivra
