#pragma once

#include "idl/panes.h"
#include "panes/sheet_pane.h"
#include "panes/thumbnail_picture.h"

namespace mivra {

class RegistryKey;

/// The document's sheets as pictures with captions, in one of two sizes.
class CThumbnailCtrl : public ComObject<Dual<IThumbnailCtrl2, IThumbnailCtrl>, SheetPane> {
public:
    CThumbnailCtrl();

    STDMETHODIMP get_LargeThumbnails(VARIANT_BOOL* large) override { return Return(ToVariantBool(large_), large); }
    STDMETHODIMP put_LargeThumbnails(VARIANT_BOOL large) override;
    STDMETHODIMP SetViewer(IDispatch* viewer) override;
    STDMETHODIMP RenameSheet() override { return E_NOTIMPL; }
    STDMETHODIMP DeleteSheets() override { return E_NOTIMPL; }
    STDMETHODIMP SetSelectedSheet() override;

private:
    struct Sheet {
        ComPtr<IVnPage> page;
        Thumbnail picture;
        std::wstring label;
        bool numbered = false;
    };

    void OnCreate() override;
    void OnSize(int width, int height) override;
    Reply OnNotify(NMHDR& notification) override;
    void OnUpdateUiItem(BSTR name, const VARIANT& state, const VARIANT& data) override;

    void AddSheet(IVnPage& page, const std::wstring& name, double order) override;
    std::wstring CellText(int position, int column) const override;
    void RefreshSheet(IVnPage& page, int position) override;
    void NumberSheets() override;
    void ClearSheets() override;
    std::optional<int> MovedHotRow(int command) override;
    void RepaintRow(int row) const override;
    bool PartlyInViewIsEnough() const override { return true; }

    std::optional<std::wstring> LabelOf(IVnPage& page) const;
    void Renumber(int position);
    Thumbnail PictureOf(IVnPage& page);
    /// Shared by every sheet without a picture of its own.
    Thumbnail Placeholder(IUnknown* viewer);

    void SwitchSize(bool large);
    bool OpenSettings(RegistryKey& key);
    /// Scrolls by the height of the list.
    void TurnPage(int pages) const;
    LRESULT CustomDraw(const NMCUSTOMDRAW& draw) const;
    void DrawItem(HDC dc, int position) const;

    /// In document order.
    std::vector<Sheet> details_;
    std::wstring placeholderPath_;
    Thumbnail placeholder_;
    /// They hold no images and only tell the list the size of an item.
    UniqueImageList largeImages_;
    UniqueImageList smallImages_;
    std::wstring productName_;
    bool large_ = true;
};

} // namespace mivra
