#pragma once

#include <windows.h>

#include <unknwn.h>

namespace mivra {

/// Turns encoded pictures (PNG, JPEG, BMP, GIF, TIFF) into bitmaps compatible with a device context. Transparent
/// pixels come out white. The caller owns the bitmap; it is null after a failure.
///
/// The library lies outside its users' search path, so they do not link to it: whoever knows its folder loads it,
/// and these calls fail while it is not loaded.
class ImagingServices {
public:
    static constexpr wchar_t kLibraryName[] = L"VnImagingServices3.dll";

    /// `image` offers IStream. It is read from its start.
    static HRESULT CreateCompatibleBitmap(HBITMAP& bitmap, IUnknown* image, HDC dc)
    {
        return Call("VnCreateBitmapFromImage", bitmap, image, dc);
    }

    static HRESULT CreateCompatibleBitmap(HBITMAP& bitmap, const wchar_t* path, HDC dc)
    {
        return Call("VnCreateBitmapFromFile", bitmap, path, dc);
    }

private:
    template <typename Source>
    static HRESULT Call(const char* name, HBITMAP& bitmap, Source source, HDC dc)
    {
        bitmap = nullptr;
        const HMODULE library = GetModuleHandleW(kLibraryName);
        const FARPROC entry = library ? GetProcAddress(library, name) : nullptr;
        if (!entry) return HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);
        using Function = HRESULT __cdecl(HBITMAP*, Source, HDC);
        return reinterpret_cast<Function*>(reinterpret_cast<void*>(entry))(&bitmap, source, dc);
    }
};

} // namespace mivra
