/*
 * Exports two functions that decode a picture from a stream or a file into a bitmap for a device
 * context. Both go through CreateBitmapFrom, which differs only in how the decoder is opened: the
 * first frame is converted to 32-bit pixels, laid over white and turned into a bitmap. Failures
 * inside are thrown and become the returned HRESULT at the Boundary. The calling thread must have
 * COM initialised, as the WIC factory is created there.
 */
#include "framework/boundary.h"
#include "framework/com_ptr.h"
#include "framework/handles.h"

#include <wincodec.h>

#include <cstdint>
#include <vector>

namespace mivra {
namespace {

/// A few bytes of a document can claim a picture of any size.
constexpr std::uint64_t kMostPixels = 4096 * 4096;

struct Picture {
    UINT width = 0;
    UINT height = 0;
    /// From the top row down. The fourth byte is the opacity.
    std::vector<RGBQUAD> pixels;
};

ComPtr<IWICImagingFactory> CreateFactory()
{
    ComPtr<IWICImagingFactory> factory;
    // The first factory class is the one that every system with WIC has.
    ThrowIfFailed(CoCreateInstance(CLSID_WICImagingFactory1, nullptr, CLSCTX_INPROC_SERVER,
                                   __uuidof(IWICImagingFactory), factory.PutVoid()));
    return factory;
}

Picture Decode(IWICImagingFactory& factory, IWICBitmapDecoder& decoder)
{
    ComPtr<IWICBitmapFrameDecode> frame;
    // Only the first frame is used, whatever else an animation or a multi-page file holds.
    ThrowIfFailed(decoder.GetFrame(0, frame.Put()));

    Picture picture;
    ThrowIfFailed(frame->GetSize(&picture.width, &picture.height));
    // Multiplied in 64 bits: 65536 by 65536 would wrap to 0 in 32.
    const std::uint64_t count = std::uint64_t{picture.width} * picture.height;
    // Checked before anything is allocated. The limit is on the area, so 16000 by 1000 passes. It
    // also keeps the byte count below at 64 MiB or less, well within a UINT.
    if (count == 0 || count > kMostPixels) throw ComError{WINCODEC_ERR_IMAGESIZEOUTOFRANGE};

    ComPtr<IWICFormatConverter> converter;
    ThrowIfFailed(factory.CreateFormatConverter(converter.Put()));
    // This format stores blue, green, red, opacity, the same order as the fields of RGBQUAD, with
    // colours not yet multiplied by the opacity.
    ThrowIfFailed(converter->Initialize(frame, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                        WICBitmapPaletteTypeCustom));
    picture.pixels.resize(count);
    // Four bytes per pixel keep every row aligned to a DWORD, so rows need no padding.
    const UINT stride = picture.width * sizeof(RGBQUAD);
    ThrowIfFailed(converter->CopyPixels(nullptr, stride, stride * picture.height,
                                        reinterpret_cast<BYTE*>(picture.pixels.data())));
    return picture;
}

void LayOverWhite(Picture& picture)
{
    constexpr int kFull = 255;
    for (RGBQUAD& pixel : picture.pixels) {
        // Clears the fourth byte of opaque pixels too, as this happens before they are skipped.
        const int opacity = std::exchange(pixel.rgbReserved, 0);
        if (opacity == kFull) continue;
        // Scales the distance from white. A channel of 55 at opacity 128 is 200 away; 200 * 128 /
        // 255 is 100, which gives 155. Opacity 0 gives 255.
        for (BYTE* channel : {&pixel.rgbRed, &pixel.rgbGreen, &pixel.rgbBlue})
            *channel = static_cast<BYTE>(kFull - (kFull - *channel) * opacity / kFull);
    }
}

UniqueBitmap ToBitmap(const Picture& picture, HDC dc)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = static_cast<LONG>(picture.width);
    // A negative height marks the rows as running from the top down, as Picture keeps them.
    info.bmiHeader.biHeight = -static_cast<LONG>(picture.height);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 8 * sizeof(RGBQUAD);
    UniqueBitmap bitmap(CreateDIBitmap(dc, &info.bmiHeader, CBM_INIT, picture.pixels.data(), &info, DIB_RGB_COLORS));
    if (!bitmap) throw ComError{E_OUTOFMEMORY};
    return bitmap;
}

/// `open` makes the decoder of the source with the factory that it is given.
template <class Open>
HRESULT CreateBitmapFrom(HBITMAP* bitmap, const void* source, HDC dc, Open open)
{
    if (!bitmap) return E_POINTER;
    *bitmap = nullptr;
    if (!source || !dc) return E_INVALIDARG;
    return Boundary([&] {
        const ComPtr<IWICImagingFactory> factory = CreateFactory();
        ComPtr<IWICBitmapDecoder> decoder;
        ThrowIfFailed(open(*factory, decoder.Put()));
        Picture picture = Decode(*factory, *decoder);
        LayOverWhite(picture);
        *bitmap = ToBitmap(picture, dc).release();
    });
}

} // namespace

// ImagingServices finds this function by its plain name and casts it to a matching signature, so
// name, parameters and calling convention must change in both places together.
extern "C" __declspec(dllexport) HRESULT __cdecl VnCreateBitmapFromImage(HBITMAP* bitmap, IUnknown* image, HDC dc)
{
    return CreateBitmapFrom(bitmap, image, dc, [&](IWICImagingFactory& factory, IWICBitmapDecoder** decoder) {
        const auto stream = QueryInterfaceOrNull<IStream>(image);
        if (!stream) return E_NOINTERFACE;
        // The caller may have read from the stream already, and decoding begins at the current
        // position.
        ThrowIfFailed(stream->Seek({}, STREAM_SEEK_SET, nullptr));
        return factory.CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, decoder);
    });
}

extern "C" __declspec(dllexport) HRESULT __cdecl VnCreateBitmapFromFile(HBITMAP* bitmap, const wchar_t* path, HDC dc)
{
    return CreateBitmapFrom(bitmap, path, dc, [&](IWICImagingFactory& factory, IWICBitmapDecoder** decoder) {
        return factory.CreateDecoderFromFilename(path, nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand, decoder);
    });
}

} // namespace mivra
