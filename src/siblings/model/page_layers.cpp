/*
 * Switches the layers of a page by single number, by list of patterns, by literal names or by an
 * expression, and lists them again as text. The setters build a complete new vector of
 * visibilities and hand it to ChangeLayers, which compares it with the old one, updates the scene
 * and raises events for what differs. An expression starts from the sheet's own visibilities,
 * while the other setters start from the current ones.
 */
#include <unordered_set>

#include "siblings/model/layer_list.h"
#include "siblings/model/page.h"

namespace mivra {

void Page::SetLayerVisible(uint32_t layer, bool visible)
{
    // A copy is needed because ChangeLayers finds the changes by comparing with layers_.
    std::vector<bool> layers = layers_;
    layers[layer] = visible;
    ChangeLayers(std::move(layers));
}

HRESULT Page::ListLayers(bool visible, BSTR* out) const
{
    return Boundary([&] {
        std::wstring list;
        for (size_t i = 0; i < layers_.size(); ++i) {
            if (layers_[i] == visible) AppendToLayerList(list, sheet_->layers[i].name);
        }
        return ReturnText(list, out);
    });
}

HRESULT Page::SwitchLayers(BSTR list, bool visible)
{
    return Boundary([&] {
        std::vector<bool> layers = layers_;
        // The patterns are all applied before the change is made, so a layer matched by two of
        // them still raises one event.
        for (const std::wstring_view pattern : SplitLayerList(TextOf(list))) ApplyPattern(layers, pattern, visible);
        ChangeLayers(std::move(layers));
    });
}

HRESULT Page::SwitchLiteralLayers(BSTR list, bool visible)
{
    return Boundary([&] {
        const std::vector<std::wstring_view> entries = SplitLiteralLayerList(TextOf(list));
        // The views point into the caller's string, which lasts for the whole call.
        std::unordered_set<std::wstring_view> names(entries.begin(), entries.end());
        std::vector<bool> layers = layers_;

        // Encoded names go first: one of them may be what another layer is really called.
        if (const auto helper = CreateInstance<IUrlParameterHelper>(CLSID_UrlParameterHelper)) {
            for (size_t i = 0; i < layers.size(); ++i) {
                const Bstr name(sheet_->layers[i].name);
                // Erasing uses the entry up, so the second loop cannot match it again. If layer 0
                // is encoded as X and layer 1 is called X, the entry X switches layer 0 alone.
                if (names.erase(GetText(helper, &IUrlParameterHelper::EncodeLayerName, name.Get())))
                    layers[i] = visible;
            }
        }
        for (size_t i = 0; i < layers.size(); ++i) {
            if (names.contains(sheet_->layers[i].name)) layers[i] = visible;
        }
        ChangeLayers(std::move(layers));
    });
}

STDMETHODIMP Page::get_LayersExpression(BSTR* out)
{
    return Boundary([&] {
        if (!layersExpression_.empty()) return ReturnText(layersExpression_, out);
        std::wstring expression;
        for (size_t i = 0; i < layers_.size(); ++i) {
            const LayerData& layer = sheet_->layers[i];
            // Only differences from the sheet are listed. With A on and B off in the sheet, and
            // both off now, the result names A with a minus and leaves B out.
            if (layers_[i] != layer.visible) AppendToLayerList(expression, layer.name, layers_[i] ? L"+" : L"-");
        }
        return ReturnText(expression, out);
    });
}

STDMETHODIMP Page::put_LayersExpression(BSTR expression)
{
    return Boundary([&] {
        std::vector<bool> layers;
        // Starting from the sheet makes the result independent of earlier switching: a layer that
        // the expression does not mention returns to its own default.
        for (const LayerData& layer : sheet_->layers) layers.push_back(layer.visible);
        for (const std::wstring_view entry : SplitLayerList(TextOf(expression))) {
            // Leaves before ChangeLayers, so a bad entry anywhere in the list changes nothing,
            // even if the entries before it were good.
            if (entry[0] != L'+' && entry[0] != L'-') return E_INVALIDARG;
            ApplyPattern(layers, entry.substr(1), entry[0] == L'+');
        }
        ChangeLayers(std::move(layers), std::wstring(TextOf(expression)));
        return S_OK;
    });
}

STDMETHODIMP Page::ClearLayerExpressions()
{
    // Only the text is forgotten and no layer is switched. The getter then derives an expression
    // from the current state.
    layersExpression_.clear();
    return S_OK;
}

void Page::ApplyPattern(std::vector<bool>& layers, std::wstring_view pattern, bool visible) const
{
    // A list may name every layer of the sheet.
    if (const std::optional<std::wstring> name = ExactLayerName(pattern)) {
        const auto layer = sheet_->layerNumbers.find(*name);
        // A name that the sheet does not have is passed over without an error.
        if (layer != sheet_->layerNumbers.end()) layers[layer->second] = visible;
        return;
    }
    for (size_t i = 0; i < layers.size(); ++i) {
        if (MatchesLayerPattern(pattern, sheet_->layers[i].name)) layers[i] = visible;
    }
}

void Page::ChangeLayers(std::vector<bool> layers, std::wstring expression)
{
    std::vector<uint32_t> changed;
    for (uint32_t i = 0; i < layers.size(); ++i) {
        if (layers[i] != layers_[i]) changed.push_back(i);
    }
    // The new state is stored before the scene and the listeners are told, so whoever reads the
    // page in response sees it complete.
    layers_ = std::move(layers);
    layersExpression_ = std::move(expression);
    for (const uint32_t layer : changed) scene_.SetLayerVisible(layer, layers_[layer]);

    // One event for each layer keeps a list's selection and order; a flood of them would fill the
    // listener's message queue.
    constexpr size_t kMostSingleChanges = 100;
    // A listener may let go of the last reference to the page while the events are being raised.
    const auto self = KeepAlive();
    // 100 changes raise 100 events; 101 raise a single one with an empty name, which stands for
    // the whole collection.
    if (changed.size() > kMostSingleChanges) return RaiseCollectionChanged(kLayersEntry, L"");
    for (const uint32_t layer : changed) RaiseCollectionChanged(kLayersEntry, sheet_->layers[layer].name);
}

void Page::ShowLayers()
{
    // Sends every layer without comparing and raises no event, since the page's own state does not
    // change.
    for (uint32_t i = 0; i < layers_.size(); ++i) scene_.SetLayerVisible(i, layers_[i]);
}

} // namespace mivra
