/*
 * Records a drawing into an in-memory metafile and packs it as a global block whose ownership
 * passes to the storage medium.
 */
#include "framework/metafile_picture.h"

#include "framework/control.h"

namespace mivra {

void RenderMetafilePicture(SIZEL extent, const std::function<HRESULT(HDC dc, const RECT& bounds)>& draw,
                           STGMEDIUM& medium)
{
    const SIZE size = HimetricToPixels(extent);
    const HDC recorder = CreateMetaFileW(nullptr);
    if (!recorder) throw ComError{E_FAIL};
    SetWindowOrgEx(recorder, 0, 0, nullptr);
    SetWindowExtEx(recorder, size.cx, size.cy, nullptr);
    // A failure is held back until the recorder has been closed and its metafile has an owner;
    // throwing here would leak the recording.
    const HRESULT drawn = Boundary([&] { return draw(recorder, {0, 0, size.cx, size.cy}); });
    Unique<HMETAFILE, DeleteMetaFile> metafile(CloseMetaFile(recorder));
    ThrowIfFailed(drawn);
    UniqueGlobal memory(GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT)));
    if (!metafile || !memory) throw ComError{STG_E_MEDIUMFULL};

    *LockedGlobal<METAFILEPICT>(memory.get()).Get() = {MM_ANISOTROPIC, extent.cx, extent.cy, metafile.release()};
    // Nothing can fail from here on, so `medium` is changed only on success.
    medium = {};
    medium.tymed = TYMED_MFPICT;
    medium.hMetaFilePict = memory.release();
}

} // namespace mivra
