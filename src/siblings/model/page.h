/*
 * Keeps the changeable state of one sheet beside its constant, shared data and offers both to
 * scripts through COM interfaces. Layers, nodes, objects, links and markups are known by number,
 * and one number serves the sheet data, the vectors here and the scene. A change to a layer, node
 * flag or markup is recorded in these vectors and then passed to scene_, so that the page can be
 * asked for it without the scene. Layer changes and deleted markups are also announced to
 * listeners by events. Loading is continued from wakeup_, which calls ContinueLoad.
 */
#pragma once

#include "framework/connection_point.h"
#include "siblings/model/collections.h"
#include "siblings/model/mivra_model.h"
#include "siblings/model/wakeup.h"
#include "siblings/renderer/mivra_renderer.h"

namespace mivra {

// A sheet with its scene and all that can be changed about it. Its members are defined by concern:
// page.cpp (identity, view, loading), page_layers.cpp and page_objects.cpp (items, nodes, markups).
class Page : public ComObject<Dual<IVnPage>, IVnMivraPage, IVnPageMarkups, IVnPageSelection, EventSource>,
             private SceneOwner {
public:
    enum class Role { kOriginal, kCopy };
    // Each value must be a single bit, because a node's flags share one byte and SetNodeFlag flips
    // them separately. A hidden and selected node has 1 + 4 = 5.
    enum class NodeFlag : uint8_t { kHidden = 1, kHighlighted = 2, kSelected = 4 };

    Page(std::shared_ptr<const SheetData> sheet, double order, Role role = Role::kOriginal);

    // Null for any other object.
    static Page* From(IUnknown* object);
    ComPtr<Page> MakeCopy() const;

    const std::shared_ptr<const SheetData>& Sheet() const { return sheet_; }
    // Some state lives only in the scene and is reached through here, such as the visibility of
    // the paper and the highlighting of links.
    MivraScene& Scene() { return scene_; }

    // The number is not checked, so it must be below the number of layers. The same holds for the
    // node and markup numbers taken by the inline getters below.
    bool IsLayerVisible(uint32_t layer) const { return layers_[layer]; }
    void SetLayerVisible(uint32_t layer, bool visible);

    bool HasNodeFlag(uint32_t node, NodeFlag flag) const { return nodeFlags_[node] & static_cast<uint8_t>(flag); }
    void SetNodeFlag(uint32_t node, NodeFlag flag, bool set);

    // Null if the number is past the last object. The same object is returned for each call with
    // one number.
    ComPtr<IVnPageObject> ObjectAt(uint32_t object);
    // The number of a markup that is on this page; kNoPart for anything else.
    uint32_t MarkupNumber(IUnknown* markup) const;
    // The reference is to the page's own text, so copy it if the status may be changed while it is
    // in use.
    const std::wstring& MarkupStatus(uint32_t markup) const { return markups_[markup].status; }
    void SetMarkupStatus(uint32_t markup, std::wstring_view status);
    // The markup is only marked as deleted. Its entry stays, so the numbers of the other markups
    // do not shift.
    void DeleteMarkup(uint32_t markup);

    // IVnPage
    STDMETHODIMP get_Name(BSTR* descriptor) override { return ReturnText(sheet_->id, descriptor); }
    STDMETHODIMP get_Title(BSTR* title) override { return ReturnText(sheet_->name, title); }
    STDMETHODIMP get_Order(double* order) override { return Return(order_, order); }
    STDMETHODIMP get_Paper(IDispatch** paper) override { return paper_.CopyTo(paper); }
    STDMETHODIMP get_Items(IDispatch** items) override;
    STDMETHODIMP get_View(IDispatch** view) override;
    STDMETHODIMP put_View(IDispatch* view) override;
    STDMETHODIMP get_ViewText(BSTR* view) override;
    STDMETHODIMP put_ViewText(BSTR view) override;
    STDMETHODIMP get_LayersOn(BSTR* layers) override { return ListLayers(true, layers); }
    STDMETHODIMP put_LayersOn(BSTR layers) override { return SwitchLayers(layers, true); }
    STDMETHODIMP get_LayersOff(BSTR* layers) override { return ListLayers(false, layers); }
    STDMETHODIMP put_LayersOff(BSTR layers) override { return SwitchLayers(layers, false); }
    STDMETHODIMP put_LiteralLayersOn(BSTR layers) override { return SwitchLiteralLayers(layers, true); }
    STDMETHODIMP put_LiteralLayersOff(BSTR layers) override { return SwitchLiteralLayers(layers, false); }
    STDMETHODIMP get_LayersExpression(BSTR* expression) override;
    STDMETHODIMP put_LayersExpression(BSTR expression) override;
    STDMETHODIMP ClearLayerExpressions() override;
    STDMETHODIMP get_MarkupsVisible(VARIANT_BOOL* visible) override;
    STDMETHODIMP put_MarkupsVisible(VARIANT_BOOL visible) override;
    STDMETHODIMP get_LoadState(long* state) override;
    // The variant carries a plain pointer to a member of this page, so it must not be used after
    // the page is gone.
    STDMETHODIMP get_Scene(VARIANT* scene) override { return ReturnVariant(Variant::Pointer(&scene_), scene); }
    STDMETHODIMP get_SavedView(BSTR* parameters) override { return ReturnText(savedView_, parameters); }
    STDMETHODIMP put_SavedView(BSTR parameters) override;
    STDMETHODIMP put_Asynchronous(VARIANT_BOOL asynchronous) override;
    STDMETHODIMP Load() override;
    STDMETHODIMP Abort(long code) override;
    STDMETHODIMP PostAbort() override;
    STDMETHODIMP Hold() override;
    STDMETHODIMP Resume() override;
    // S_FALSE tells the caller that the page was in use already. This is a flag and not a count,
    // so a second call does not have to be matched by a second release.
    STDMETHODIMP Acquire() override { return std::exchange(inUse_, true) ? S_FALSE : S_OK; }
    STDMETHODIMP Relinquish() override;
    STDMETHODIMP Unload() override;
    STDMETHODIMP Drop() override;
    STDMETHODIMP put_SourcePage(IDispatch* page) override;

    // IVnMivraPage
    STDMETHODIMP get_UsesDocumentName(VARIANT_BOOL* flag) override;
    STDMETHODIMP get_PrintsThroughCopy(VARIANT_BOOL* flag) override;
    STDMETHODIMP get_Thumbnail(IUnknown** image) override;
    STDMETHODIMP get_ThumbnailPath(BSTR* path) override;
    STDMETHODIMP FindDefinition(long groupKey, long nodeId, IVnObjectDefinition** definition) override;
    STDMETHODIMP FindObjects(BSTR nodeId, IVnObjectDefinition* definition, IDispatch** objects) override;

    // IVnPageMarkups
    STDMETHODIMP get_StatusHighlightVisible(VARIANT_BOOL* visible) override;
    STDMETHODIMP put_StatusHighlightVisible(VARIANT_BOOL visible) override;

    // IVnPageSelection
    STDMETHODIMP put_AllHighlighted(VARIANT_BOOL highlighted) override;
    STDMETHODIMP put_AllHidden(VARIANT_BOOL hidden) override;

private:
    enum class LoadPhase { kIdle, kRunning, kAborted };

    struct MarkupState {
        std::wstring status;
        bool deleted = false;
    };

    HRESULT FinalConstruct() override;

    // SceneOwner
    IVnPagePaper* PaperObject() override { return paper_; }
    // These getters lend a pointer that the page's own ComPtr keeps alive. The scene must add a
    // reference if it wants to keep one.
    IVnPageLayer* PaperLayerObject() override { return paperLayer_; }
    IVnPageLink* LinkObject(uint32_t link) override;
    IVnPageObjectNode* NodeObject(uint32_t node) override;
    void OnBeginCanvasUpdate(DrawReason reason, const RECT& area) override;
    void OnEndCanvasUpdate(DrawReason reason) override;
    void OnViewNameChanged(const std::wstring& name) override;
    // The load state is read from the scene.
    void OnSceneCleared() override {}

    IDispatch* Dispatch() { return static_cast<IVnPage*>(this); }
    void TakeStateOf(const Page& source);
    void RaiseCollectionChanged(const wchar_t* collection, std::wstring_view item);

    ViewData ShownView() const;
    const ViewData* FindView(std::wstring_view name) const;
    void Show(const ViewData& view);

    void ContinueLoad();
    void EndLoad(long result);

    HRESULT ListLayers(bool visible, BSTR* list) const;
    HRESULT SwitchLayers(BSTR list, bool visible);
    HRESULT SwitchLiteralLayers(BSTR list, bool visible);
    // Works on the caller's vector and not on the page, so that a whole list of patterns can be
    // applied before ChangeLayers compares the result with the old state.
    void ApplyPattern(std::vector<bool>& layers, std::wstring_view pattern, bool visible) const;
    // The one place where layers_ should be replaced by a new state, since it also updates the
    // scene, the expression and the listeners. Without an expression the stored one is dropped.
    void ChangeLayers(std::vector<bool> layers, std::wstring expression = {});
    void ShowLayers();

    ComPtr<IVnItemCollection> MakeItems();
    // Does nothing until the collections have been made by MakeItems.
    void FillObjectCollections();
    bool IsDeleted(uint32_t object) const;
    // Turns an identifier used by scripts into an index; kNoPart if there is no such node or its
    // markup has been deleted.
    uint32_t NodeNumber(long id) const;
    HRESULT SetFlagOfAllNodes(NodeFlag flag, bool set);
    void ShowMarkups();

    // Shared with the parts that the page hands out, which may outlive it. It is constant, so
    // copies of a page and its parts can read it without affecting each other.
    const std::shared_ptr<const SheetData> sheet_;
    const double order_;
    const Role role_;

    // Runs parallel to sheet_->layers. Both must have the same length, because one index is used
    // for the two of them.
    std::vector<bool> layers_;
    // As it was set; empty once the layers have changed otherwise.
    std::wstring layersExpression_;
    // One byte of NodeFlag bits for each node; 0 is a visible node that is neither highlighted nor
    // selected.
    std::vector<uint8_t> nodeFlags_;
    // Indexed by the markup number found in the sheet's object data, not by the object number.
    std::vector<MarkupState> markups_;
    bool markupsVisible_ = true;
    bool statusHighlightVisible_ = true;
    std::wstring savedView_;

    LoadPhase phase_ = LoadPhase::kIdle;
    long abortCode_ = kLoadAborted;
    bool asynchronous_ = true;
    bool held_ = false;
    bool inUse_ = false;
    Wakeup wakeup_{[this] { ContinueLoad(); }};

    // Most are made when they are first asked for, and kept so that they keep their identity.
    ComPtr<IVnPagePaper> paper_;
    ComPtr<IVnPageLayer> paperLayer_;
    // These three vectors have a slot for every number from the start, and their sizes serve as
    // range checks. An empty slot means that nobody has asked for that part yet.
    std::vector<ComPtr<IVnPageLink>> links_;
    std::vector<ComPtr<IVnPageObjectNode>> nodes_;
    std::vector<ComPtr<IVnPageObject>> objects_;
    ComPtr<IVnItemCollection> items_;
    // Both are also entries of items_. They are kept here so that they can be refilled in place,
    // and a script holding one sees the new content.
    ComPtr<IVnItemCollection> nodeCollection_;
    ComPtr<IVnItemCollection> objectCollection_;

    ConnectionPoint events_{*this, IID_IVnPageEvents};
    // Whatever can be wrong with a sheet is found while the document is read, so this one stays silent.
    ConnectionPoint mivraEvents_{*this, IID_IVnMivraPageEvents};

    // Declared last, so it is built after the other members and destroyed before them. The page's
    // state is therefore there during the whole life of the scene, which is given a pointer to the
    // page.
    MivraScene scene_{this};
};

} // namespace mivra
