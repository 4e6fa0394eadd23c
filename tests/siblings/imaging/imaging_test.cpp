/*
 * Converts pictures from streams and files into GDI bitmaps through ImagingServices and checks the
 * pixels. The fixture loads the imaging library, and its Convert method turns a source into the
 * colours of the first row, so a test compares plain vectors. A refused picture gives an empty
 * row, which is how the failure cases are recognised.
 */
#include "siblings/imaging/imaging_services.h"

#include "framework/com_ptr.h"
#include "tests/support/test_environment.h"

#include <shlwapi.h>

namespace mivra {
namespace {

using namespace std::string_view_literals;

/// Three pixels side by side: red, clear, and half-transparent black.
constexpr std::string_view kPng =
    "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x03\x00\x00\x00\x01"
    "\x08\x06\x00\x00\x00\x1B\xE0\x14\xB4\x00\x00\x00\x10\x49\x44\x41\x54\x78\xDA\x63\xF8\xCF\xC0\x00"
    "\x44\x60\xD0\x00\x00\x15\x78\x02\x7F\x05\x12\x45\x29\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60"
    "\x82"sv;

ComPtr<IStream> StreamOf(std::string_view bytes)
{
    // SHCreateMemStream returns a reference that the caller owns, so it is adopted rather than
    // counted again.
    return ComPtr<IStream>::Adopt(
        SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size())));
}

class Imaging : public testing::Test {
protected:
    /// The first row of the picture; empty when the conversion fails.
    template <class Source>
    std::vector<COLORREF> Convert(Source source)
    {
        HBITMAP handle = nullptr;
        const HRESULT result = ImagingServices::CreateCompatibleBitmap(handle, source, WindowDc(nullptr));
        // Success and a bitmap must go together: no handle on failure, and no success without one.
        EXPECT_EQ(SUCCEEDED(result), handle != nullptr);
        const UniqueBitmap bitmap(handle);
        // On failure the handle is null and this stays zero, so the loop over the width adds
        // nothing and the row comes back empty.
        BITMAP header{};
        GetObjectW(handle, sizeof header, &header);
        const UniqueDc dc(CreateCompatibleDC(nullptr));
        // Locals end in reverse order: the selection first, then the DC and last the bitmap, which
        // GDI would not delete while it is selected.
        const SelectedObject selected(dc.get(), handle);
        std::vector<COLORREF> row;
        for (int x = 0; x < header.bmWidth; ++x) row.push_back(GetPixel(dc.get(), x, 0));
        return row;
    }

    UniqueLibrary library_{LoadLibraryW(ViewerPath(std::wstring(L"..\\") + ImagingServices::kLibraryName).c_str())};
};

TEST_F(Imaging, LaysAPictureOverWhiteFromAStreamOrAFile)
{
    // Over white, the clear pixel becomes white, and black at half strength leaves 127 of 255.
    const std::vector<COLORREF> expected{RGB(255, 0, 0), RGB(255, 255, 255), RGB(127, 127, 127)};
    const auto stream = StreamOf(kPng);
    EXPECT_EQ(Convert<IUnknown*>(stream), expected);
    EXPECT_EQ(Convert<IUnknown*>(stream), expected) << "a stream that has been read is read from its start";
    // The temporary folder lives until the end of the full expression, so the file is still there
    // while Convert reads it.
    EXPECT_EQ(Convert(TemporaryFolder().Write(L"picture.png", kPng).c_str()), expected);
}

TEST_F(Imaging, RefusesWhatIsNoPicture)
{
    // A bitmap file's headers that claim 20,000 by 20,000 pixels.
    constexpr std::string_view kHuge =
        "\x42\x4D\x36\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00\x20\x4E\x00\x00\x20\x4E"
        "\x00\x00\x01\x00\x18\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00"sv;
    // The cut-off picture starts with a valid signature, so that alone must not be enough. The
    // huge one would need 400 million pixels, and has to be refused rather than allocated.
    for (const std::string_view bytes : {"not a picture"sv, ""sv, kPng.substr(0, 40), kHuge})
        EXPECT_TRUE(Convert<IUnknown*>(StreamOf(bytes)).empty());
    // A missing stream or file is an ordinary failure too, with no bitmap and no crash.
    EXPECT_TRUE(Convert<IUnknown*>(nullptr).empty());
    EXPECT_TRUE(Convert(L"C:\\no such picture.png").empty());
}

} // namespace
} // namespace mivra
