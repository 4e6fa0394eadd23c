#pragma once

#include <memory>

#include "framework/com_ptr.h"

namespace mivra {

class CVnPageViewer;

// Any event lets the host close the control, release it or load another document. While a scope
// lives, the control stays alive, and so does all that it tears down meanwhile: the UI object, the
// frame, the print manager, the tools, a replaced document or page. They go when the outermost
// scope ends. Open one wherever code is entered from outside and may reach the host.
class ViewerScope {
public:
    ViewerScope() = default;
    explicit ViewerScope(CVnPageViewer& viewer);
    ViewerScope(const ViewerScope&) = delete;
    ViewerScope& operator=(const ViewerScope&) = delete;
    ~ViewerScope();

    explicit operator bool() const { return viewer_ != nullptr; }
    CVnPageViewer* operator->() const { return viewer_; }
    CVnPageViewer& operator*() const { return *viewer_; }

private:
    ComPtr<IUnknown> reference_;
    CVnPageViewer* viewer_ = nullptr;
};

// A pointer to the control that holds no reference and knows when the control is gone, for objects
// that a script or an undo history may keep longer than the control lives.
class ViewerLink {
public:
    ViewerLink() = default;
    explicit ViewerLink(CVnPageViewer& viewer);

    // An empty scope when the control is gone or the link was never made.
    ViewerScope Lock() const;

private:
    std::weak_ptr<void> lifetime_;
    CVnPageViewer* viewer_ = nullptr;
};

} // namespace mivra
