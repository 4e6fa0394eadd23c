#pragma once

#include "framework/variant.h"
#include "idl/control.h"
#include "idl/model.h"
#include "idl/renderer.h"
#include "print/page_plan.h"

#include <functional>
#include <memory>
#include <vector>

namespace mivra {

class MivraScene;

// What printing needs of the control beyond its interfaces.
class PrintOwner {
public:
    virtual ~PrintOwner() = default;

    // Tells the user of an error of group 1.
    virtual void ReportError(HRESULT code) = 0;
    // Tells the page cache.
    virtual void NoteSheetInUse(const std::wstring& name) = 0;
    // Runs code that may reach the host. The control and its print manager live at least until it returns, even
    // when the host closes the control; they may be gone straight after.
    virtual void Enter(const std::function<void()>& body) = 0;
};

// The control as printing sees it. For the user-interface thread only.
class PrintedViewer {
public:
    PrintedViewer(IVnPageViewer2& viewer, IViewCanvas* canvas, std::unique_ptr<PrintOwner> owner);

    IVnPageViewer2* Get() const { return &viewer_; }
    IVnPageViewer2* operator->() const { return &viewer_; }
    PrintOwner& Owner() const { return *owner_; }
    IViewCanvas* Canvas() const { return canvas_; }

    bool InState(ULONG mask) const;
    void SetState(ULONG mask);
    void ClearState(ULONG mask);

    std::wstring GetDocumentTitle() const;
    // Each may be null.
    HWND ClientWindow() const;
    MivraScene* Scene() const;
    // The part of the current page that the view shows.
    std::optional<PageArea> ViewArea() const;
    std::optional<PageShape> CurrentPageShape() const;

    // In document order; none when any page cannot be had.
    std::vector<ComPtr<IVnPage>> Pages() const;
    // The page for an entry of a page list, given the answer of Pages; null when there is no such page.
    ComPtr<IVnPage> Resolve(int entry, const std::vector<ComPtr<IVnPage>>& pages) const;

private:
    IVnPageViewer2& viewer_;
    ComPtr<IViewCanvas> canvas_;
    std::unique_ptr<PrintOwner> owner_;
};

std::optional<PagePaper> ReadPagePaper(IVnPage* page);

// A private copy of a page. Its scene can be drawn, on any one thread, without disturbing the view.
class PageCopy : Immovable {
public:
    // Throws when the model makes none.
    explicit PageCopy(IVnPage* original);
    ~PageCopy();

    IVnPage* Get() const { return page_; }
    IVnPage* operator->() const { return page_; }
    MivraScene& Scene() const { return *scene_; }

    // Once it is loaded. Throws for a page without paper.
    PageShape Shape(const PageArea& view) const;
    // Takes away what belongs to the screen alone and sets the colours for white paper.
    void DressForPaper(bool blackAndWhite);

private:
    ComPtr<IVnPage> page_;
    MivraScene* scene_ = nullptr;
};

} // namespace mivra
