#pragma once

#include "control/viewer_scope.h"
#include "framework/window.h"

#include <string>

namespace mivra {

/// The popup above the pointer: a link's text, and below it how to follow the link.
class CHyperlinkTooltip final : private Window {
public:
    explicit CHyperlinkTooltip(ViewerLink viewer);

    /// `pointer` is in screen coordinates.
    void Show(POINT pointer, std::wstring text, std::wstring hint);
    void Hide() { Destroy(); }

private:
    Reply OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PassToView(UINT message, WPARAM keys, POINT point);
    SIZE Measure(const RECT& screen);
    void Draw(HDC dc) const;

    ViewerLink viewer_;
    UniqueBrush background_;
    /// Null where the typeface is missing; the system font then stands in.
    UniqueFont textFont_;
    UniqueFont hintFont_;
    std::wstring text_;
    std::wstring hint_;
    long textHeight_ = 1;
};

} // namespace mivra
