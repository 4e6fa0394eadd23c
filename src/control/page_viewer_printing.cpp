#include "control/page_viewer.h"

#include "control/page_cache.h"
#include "print/print_manager.h"
#include "support/ui_item_names.h"
#include "ui/error_text.h"

namespace mivra {
namespace {

class ViewerAsPrintOwner final : public PrintOwner {
public:
    explicit ViewerAsPrintOwner(CVnPageViewer& viewer) : viewer_(viewer) {}

    void ReportError(HRESULT code) override { viewer_.ReportError(kGeneralErrorGroup, code, Variant()); }
    void NoteSheetInUse(const std::wstring& name) override
    {
        viewer_.PageCache().OnBeginLoadItem(UiItem::kSheet, Variant(name));
    }
    void Enter(const std::function<void()>& body) override { viewer_.Enter(body); }

private:
    CVnPageViewer& viewer_;
};

} // namespace

void CVnPageViewer::CreatePrintManager(HWND parent)
{
    printManager_ =
        std::make_unique<CPrintMan>(*Automation(), canvas_, parent, std::make_unique<ViewerAsPrintOwner>(*this));
}

STDMETHODIMP CVnPageViewer::ShowPrintDialog()
{
    return Enter([&] { return printManager_ ? printManager_->ShowPrintDialog() : E_FAIL; });
}

void CVnPageViewer::QuickPrint()
{
    Enter([&] { return printManager_ ? printManager_->QuickPrint() : E_FAIL; });
}

} // namespace mivra
