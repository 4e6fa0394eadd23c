#pragma once

#include "framework/handles.h"
#include "idl/model.h"

#include <memory>
#include <string>
#include <vector>

namespace mivra {

/// A picture's pixels in the screen's format. Kept as bytes, because a bitmap for every sheet of a large document
/// would use up the process's GDI handles.
struct ThumbnailRecord {
    BITMAP header{};
    std::vector<BYTE> bits;
};

/// Null for no picture. Sheets without one of their own share the placeholder's.
using Thumbnail = std::shared_ptr<const ThumbnailRecord>;

/// The pixels of a bitmap that has been made. A bitmap whose pixels cannot be read gives a record without them,
/// which is drawn as the item's background alone.
Thumbnail ReadThumbnail(HBITMAP bitmap);
/// From the page's image object or, when it has none, from its thumbnail file. Null when no bitmap can be made.
Thumbnail LoadPageThumbnail(IVnPage& page);
Thumbnail LoadThumbnailFile(const std::wstring& path);

/// One item of the thumbnail list, with the rectangles that the list gives it.
struct ThumbnailItem {
    RECT bounds;
    RECT icon;
    RECT label;
    /// The size that the picture is fitted into.
    SIZE box;
    const ThumbnailRecord* picture;
    std::wstring caption;
    bool current;
};

/// Background, shadow, picture, frame and caption; the background alone for an item without a picture.
void DrawThumbnailItem(HDC dc, const ThumbnailItem& item);

} // namespace mivra
