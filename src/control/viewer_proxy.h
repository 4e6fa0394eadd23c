#pragma once

#include "control/viewer_scope.h"
#include "framework/dispatch.h"
#include "idl/control.h"

namespace mivra {

// Serves the interface of earlier releases by passing each call on to the control. A script may keep it longer than
// the control lives; it answers E_FAIL then, as does one that was never attached.
class CMivraViewerProxy : public ComObject<Dual<IVnPageViewer>, ClassInfo<CLSID_CMivraViewerProxy>> {
public:
    void Attach(ViewerLink viewer) { viewer_ = std::move(viewer); }

    STDMETHODIMP Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* arguments, VARIANT* result,
                        EXCEPINFO* exception, UINT* badArgument) override;

    STDMETHODIMP get_BackColor(OLE_COLOR* value) override { return Forward(&Viewer::get_BackColor, value); }
    STDMETHODIMP put_BackColor(OLE_COLOR value) override { return Forward(&Viewer::put_BackColor, value); }
    STDMETHODIMP get_DocumentLoaded(VARIANT_BOOL* value) override
    {
        return Forward(&Viewer::get_DocumentLoaded, value);
    }
    STDMETHODIMP get_HighlightLinks(VARIANT_BOOL* value) override
    {
        return Forward(&Viewer::get_HighlightLinks, value);
    }
    STDMETHODIMP put_HighlightLinks(VARIANT_BOOL value) override { return Forward(&Viewer::put_HighlightLinks, value); }
    STDMETHODIMP get_Layers(IDispatch** value) override { return Forward(&Viewer::get_Layers, value); }
    STDMETHODIMP get_Links(IDispatch** value) override { return Forward(&Viewer::get_Links, value); }
    STDMETHODIMP get_LinksEnabled(VARIANT_BOOL* value) override { return Forward(&Viewer::get_LinksEnabled, value); }
    STDMETHODIMP put_LinksEnabled(VARIANT_BOOL value) override { return Forward(&Viewer::put_LinksEnabled, value); }
    STDMETHODIMP get_NamedViews(IDispatch** value) override { return Forward(&Viewer::get_NamedViews, value); }
    STDMETHODIMP get_NotifyMissingFonts(VARIANT_BOOL* value) override
    {
        return Forward(&Viewer::get_NotifyMissingFonts, value);
    }
    STDMETHODIMP put_NotifyMissingFonts(VARIANT_BOOL value) override
    {
        return Forward(&Viewer::put_NotifyMissingFonts, value);
    }
    STDMETHODIMP get_ObjectNodes(IDispatch** value) override { return Forward(&Viewer::get_ObjectNodes, value); }
    STDMETHODIMP get_Page(VARIANT* value) override { return Forward(&Viewer::get_Page, value); }
    STDMETHODIMP put_Page(VARIANT value) override { return Forward(&Viewer::put_Page, value); }
    STDMETHODIMP get_Pages(IDispatch** value) override { return Forward(&Viewer::get_Pages, value); }
    STDMETHODIMP get_PageLoaded(VARIANT_BOOL* value) override { return Forward(&Viewer::get_PageLoaded, value); }
    STDMETHODIMP get_PanIncrement(unsigned short* value) override
    {
        return ReadIncrement(&Viewer::get_PanIncrement, value);
    }
    STDMETHODIMP put_PanIncrement(unsigned short value) override { return Forward(&Viewer::put_PanIncrement, value); }
    STDMETHODIMP get_PaperVisible(VARIANT_BOOL* value) override { return Forward(&Viewer::get_PaperVisible, value); }
    STDMETHODIMP put_PaperVisible(VARIANT_BOOL value) override { return Forward(&Viewer::put_PaperVisible, value); }
    STDMETHODIMP get_TilesVisible(VARIANT_BOOL* value) override { return Forward(&Viewer::get_TilesVisible, value); }
    STDMETHODIMP put_TilesVisible(VARIANT_BOOL value) override { return Forward(&Viewer::put_TilesVisible, value); }
    STDMETHODIMP get_ToolbarVisible(VARIANT_BOOL* value) override
    {
        return Forward(&Viewer::get_ToolbarVisible, value);
    }
    STDMETHODIMP put_ToolbarVisible(VARIANT_BOOL value) override { return Forward(&Viewer::put_ToolbarVisible, value); }
    STDMETHODIMP get_UserInterfaceEnabled(VARIANT_BOOL* value) override
    {
        return Forward(&Viewer::get_UserInterfaceEnabled, value);
    }
    STDMETHODIMP put_UserInterfaceEnabled(VARIANT_BOOL value) override
    {
        return Forward(&Viewer::put_UserInterfaceEnabled, value);
    }
    STDMETHODIMP get_View(IDispatch** value) override { return Forward(&Viewer::get_View, value); }
    STDMETHODIMP put_View(IDispatch* value) override { return Forward(&Viewer::put_View, value); }
    STDMETHODIMP get_ZoomIncrement(unsigned short* value) override
    {
        return ReadIncrement(&Viewer::get_ZoomIncrement, value);
    }
    STDMETHODIMP put_ZoomIncrement(unsigned short value) override { return Forward(&Viewer::put_ZoomIncrement, value); }
    STDMETHODIMP get_Document(IDispatch** value) override { return Forward(&Viewer::get_Document, value); }
    STDMETHODIMP get_DocumentName(BSTR* value) override { return Forward(&Viewer::get_DocumentName, value); }
    STDMETHODIMP get_MissingFonts(IDispatch** value) override { return Forward(&Viewer::get_MissingFonts, value); }
    STDMETHODIMP get_PaperColor(OLE_COLOR* value) override { return Forward(&Viewer::get_PaperColor, value); }
    STDMETHODIMP put_PaperColor(OLE_COLOR value) override { return Forward(&Viewer::put_PaperColor, value); }
    STDMETHODIMP get_SingleClickHyperlink(VARIANT_BOOL* value) override
    {
        return Forward(&Viewer::get_SingleClickHyperlink, value);
    }
    STDMETHODIMP put_SingleClickHyperlink(VARIANT_BOOL value) override
    {
        return Forward(&Viewer::put_SingleClickHyperlink, value);
    }
    STDMETHODIMP get_HyperlinkTooltipsVisible(VARIANT_BOOL* value) override
    {
        return Forward(&Viewer::get_HyperlinkTooltipsVisible, value);
    }
    STDMETHODIMP put_HyperlinkTooltipsVisible(VARIANT_BOOL value) override
    {
        return Forward(&Viewer::put_HyperlinkTooltipsVisible, value);
    }
    STDMETHODIMP get_MarkupsVisible(VARIANT_BOOL* value) override
    {
        return Forward(&Viewer::get_MarkupsVisible, value);
    }
    STDMETHODIMP put_MarkupsVisible(VARIANT_BOOL value) override { return Forward(&Viewer::put_MarkupsVisible, value); }
    STDMETHODIMP get_HyperlinkColor(OLE_COLOR* value) override { return Forward(&Viewer::get_HyperlinkColor, value); }
    STDMETHODIMP put_HyperlinkColor(OLE_COLOR value) override { return Forward(&Viewer::put_HyperlinkColor, value); }
    STDMETHODIMP get_ObjectHighlightColor(OLE_COLOR* value) override
    {
        return Forward(&Viewer::get_ObjectHighlightColor, value);
    }
    STDMETHODIMP put_ObjectHighlightColor(OLE_COLOR value) override
    {
        return Forward(&Viewer::put_ObjectHighlightColor, value);
    }
    STDMETHODIMP get_ObjectSelectedColor(OLE_COLOR* value) override
    {
        return Forward(&Viewer::get_ObjectSelectedColor, value);
    }
    STDMETHODIMP put_ObjectSelectedColor(OLE_COLOR value) override
    {
        return Forward(&Viewer::put_ObjectSelectedColor, value);
    }
    STDMETHODIMP ExecuteCommand(BSTR command) override { return Forward(&Viewer::ExecuteCommand, command); }
    STDMETHODIMP Print() override { return E_NOTIMPL; }
    STDMETHODIMP RestoreColors() override { return Forward(&Viewer::RestoreColors); }
    STDMETHODIMP SetBlackAndWhite() override { return Forward(&Viewer::SetBlackAndWhite); }
    STDMETHODIMP SetClearScale() override { return Forward(&Viewer::SetClearScale); }
    STDMETHODIMP SetView(double left, double bottom, double right, double top) override
    {
        return Forward(&Viewer::SetView, left, bottom, right, top);
    }
    STDMETHODIMP SwapColors(OLE_COLOR oldColor, OLE_COLOR newColor) override
    {
        return Forward(&Viewer::SwapColors, oldColor, newColor);
    }
    STDMETHODIMP TransformPoint(VARIANT* srcPoint, VARIANT* dstPoint) override
    {
        return Forward(&Viewer::TransformPoint, srcPoint, dstPoint);
    }
    STDMETHODIMP TransformPointC(unsigned short srcType, double* srcPnt, unsigned short dstType,
                                 double* dstPnt) override
    {
        return Forward(&Viewer::TransformPointC, srcType, srcPnt, dstType, dstPnt);
    }
    STDMETHODIMP WaitForPageLoaded() override { return Forward(&Viewer::WaitForPageLoaded); }
    STDMETHODIMP PrintEx(long dc, double left, double bottom, double right, double top,
                         VARIANT_BOOL whiteBackground) override
    {
        return Forward(&Viewer::PrintEx, dc, left, bottom, right, top, whiteBackground);
    }
    STDMETHODIMP SimplePrint(VARIANT_BOOL fullPage, VARIANT_BOOL whiteBackground) override
    {
        return Forward(&Viewer::SimplePrint, fullPage, whiteBackground);
    }
    STDMETHODIMP Select(long x, long y, IDispatch** node) override { return Forward(&Viewer::Select, x, y, node); }
    STDMETHODIMP ShowCommand(BSTR command, VARIANT_BOOL show) override
    {
        return Forward(&Viewer::ShowCommand, command, show);
    }
    STDMETHODIMP put__EnablePrint(VARIANT_BOOL value) override { return Forward(&Viewer::put__EnablePrint, value); }
    STDMETHODIMP get__FrameWindow(VARIANT* value) override { return Forward(&Viewer::get__FrameWindow, value); }
    STDMETHODIMP put__LayersOff(BSTR value) override { return Forward(&Viewer::put__LayersOff, value); }
    STDMETHODIMP get__LayersOff(BSTR* value) override { return Forward(&Viewer::get__LayersOff, value); }
    STDMETHODIMP put__LayersOn(BSTR value) override { return Forward(&Viewer::put__LayersOn, value); }
    STDMETHODIMP get__LayersOn(BSTR* value) override { return Forward(&Viewer::get__LayersOn, value); }
    STDMETHODIMP get__LocalizedResourceHandle(VARIANT* value) override
    {
        return Forward(&Viewer::get__LocalizedResourceHandle, value);
    }
    STDMETHODIMP put__PageDescriptor(BSTR value) override { return Forward(&Viewer::put__PageDescriptor, value); }
    STDMETHODIMP get__PageDescriptor(BSTR* value) override { return Forward(&Viewer::get__PageDescriptor, value); }
    STDMETHODIMP put__Params(unsigned int paramsType, BSTR value) override
    {
        return Forward(&Viewer::put__Params, paramsType, value);
    }
    STDMETHODIMP get__Params(unsigned int paramsType, BSTR* value) override
    {
        return Forward(&Viewer::get__Params, paramsType, value);
    }
    STDMETHODIMP put__SourcePath(BSTR value) override { return Forward(&Viewer::put__SourcePath, value); }
    STDMETHODIMP get__SourcePath(BSTR* value) override { return Forward(&Viewer::get__SourcePath, value); }
    STDMETHODIMP get__StateManager(IDispatch** value) override { return Forward(&Viewer::get__StateManager, value); }
    STDMETHODIMP put__StateManager(IDispatch* value) override { return Forward(&Viewer::put__StateManager, value); }
    STDMETHODIMP put__StreamWhenLoading(VARIANT_BOOL value) override
    {
        return Forward(&Viewer::put__StreamWhenLoading, value);
    }
    STDMETHODIMP get__StreamWhenLoading(VARIANT_BOOL* value) override
    {
        return Forward(&Viewer::get__StreamWhenLoading, value);
    }
    STDMETHODIMP get__TilesEnabled(VARIANT_BOOL* value) override { return Forward(&Viewer::get__TilesEnabled, value); }
    STDMETHODIMP put__TilesEnabled(VARIANT_BOOL value) override { return Forward(&Viewer::put__TilesEnabled, value); }
    STDMETHODIMP put__View(BSTR value) override { return Forward(&Viewer::put__View, value); }
    STDMETHODIMP get__View(BSTR* value) override { return Forward(&Viewer::get__View, value); }
    STDMETHODIMP get__IsPrinting(VARIANT_BOOL* value) override { return Forward(&Viewer::get__IsPrinting, value); }
    STDMETHODIMP get__IsGreeking(VARIANT_BOOL* value) override { return Forward(&Viewer::get__IsGreeking, value); }
    STDMETHODIMP put__DocumentName(BSTR value) override { return Forward(&Viewer::put__DocumentName, value); }
    STDMETHODIMP get__ConfigDir(BSTR* value) override { return Forward(&Viewer::get__ConfigDir, value); }
    STDMETHODIMP put__EnableOpen(VARIANT_BOOL value) override { return Forward(&Viewer::put__EnableOpen, value); }
    STDMETHODIMP _AbortPageLoad() override { return Forward(&Viewer::_AbortPageLoad); }
    STDMETHODIMP _AbortDocumentLoad(VARIANT_BOOL applicationShutdown) override
    {
        return Forward(&Viewer::_AbortDocumentLoad, applicationShutdown);
    }
    STDMETHODIMP _DisplayPage(BSTR name) override { return Forward(&Viewer::_DisplayPage, name); }
    STDMETHODIMP _LoadPage(IDispatch* page, VARIANT_BOOL printing) override
    {
        return Forward(&Viewer::_LoadPage, page, printing);
    }
    STDMETHODIMP _PaperToScreen(double* x, double* y) override { return Forward(&Viewer::_PaperToScreen, x, y); }
    STDMETHODIMP _Print() override { return E_NOTIMPL; }
    STDMETHODIMP _ScreenToPaper(double* x, double* y) override { return Forward(&Viewer::_ScreenToPaper, x, y); }
    STDMETHODIMP _SetReaderThreadHandle(VARIANT thread) override
    {
        return Forward(&Viewer::_SetReaderThreadHandle, thread);
    }
    STDMETHODIMP _SaveHistory() override { return Forward(&Viewer::_SaveHistory); }

private:
    using Viewer = IVnPageViewer2;

    // Null once the control is gone.
    ComPtr<Viewer> Target() const;

    template <class Member, class... Arguments>
    HRESULT Forward(Member member, Arguments... arguments) const
    {
        const ComPtr<Viewer> viewer = Target();
        return viewer ? (viewer.Get()->*member)(arguments...) : E_FAIL;
    }

    HRESULT ReadIncrement(decltype(&Viewer::get_PanIncrement) getter, unsigned short* value) const;

    ViewerLink viewer_;
};

} // namespace mivra
