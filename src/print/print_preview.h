#pragma once

#include "framework/window.h"
#include "print/page_ranges.h"
#include "print/preview_geometry.h"
#include "print/printed_viewer.h"
#include "siblings/renderer/mivra_renderer.h"
#include "support/event_receiver.h"

#include <array>

namespace mivra {

// The preview pane of the print dialog: one page of the print on a picture of its paper. Like the printer it draws a
// private copy of the page, so the view keeps its scene, colours and highlights. It starts hidden, and what it is
// told while hidden takes effect when it is shown.
class MivraPrintPreview : Immovable {
public:
    MivraPrintPreview(PrintedViewer& viewer, HWND dialog);
    ~MivraPrintPreview();

    void Show(bool show);
    // Redraws only when something has changed.
    void Update(const PageList& pageList, const CPrintSettings& settings);

    // Positions count the entries of the page list from 0; one outside it is ignored.
    int Position() const { return position_; }
    void GoTo(int position);

    // Ends a running page load before it returns.
    void StopLoading();

    // The dialog's messages that may concern the pane.
    Reply OnDialogMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    enum class Phase { Empty, Loading, Stopped, Failed, Ready };

    HWND Item(int id) const { return GetDlgItem(dialog_, id); }
    void SetPageList(const PageList& pageList);
    void SetPage(int number, int position);
    void UpdateNavigation();
    void CatchUp();

    void LoadPage();
    void OnPageLoadBegin(IDispatch* page);
    void OnPageLoadEnd(IDispatch* page, long result);
    void EndLoad(Phase phase);
    void EnterPhase(Phase phase);
    void OnMouseUp(POINT point);

    // Layout and drawing: print_preview_drawing.cpp
    void Layout();
    PreviewView PlacePage(const PageShape& page, const PrintChoices& choices, const PrinterMetrics& metrics) const;
    void WriteTexts(const PageShape& page, const PrintChoices& choices, TenthsSize sheet);
    void Invalidate();
    void PaintPicture(HDC dc);
    void DrawDimensions(HDC dc);

    PrintedViewer& viewer_;
    const HWND dialog_;
    // The room for the paper picture, in the dialog.
    const RECT pictureArea_;
    const std::vector<ComPtr<IVnPage>> pages_;
    std::array<UniqueBitmap, 6> frames_;
    UniqueBitmap stopImage_, retryImage_;

    bool shown_ = false;
    PageList pageList_;
    int pageNumber_ = -1;
    int position_ = 0;
    CPrintSettings settings_;
    bool pagePending_ = false;
    bool relayoutPending_ = false;

    Phase phase_ = Phase::Empty;
    size_t frameIndex_ = 0;
    POINT mouseDown_ = {-1, -1};
    std::unique_ptr<PageCopy> page_;
    MivraDisplayCanvas canvas_;

    PagePlan plan_;
    // All the sheets that the page needs, side by side, and the unit in which they are labelled.
    double paperWidthMm_ = 0, paperHeightMm_ = 0;
    PaperUnits paperUnits_ = PaperUnits::Millimetres;
    PreviewView view_;

    EventReceiver events_;
};

} // namespace mivra
