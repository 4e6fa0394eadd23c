#include "control/viewer_scope.h"

#include "control/page_viewer.h"

namespace mivra {

ViewerScope::ViewerScope(CVnPageViewer& viewer)
{
    // The destructor's own helpers may still come by; there is nothing left to keep alive then.
    if (viewer.releasing_) return;
    reference_ = viewer.KeepAlive();
    viewer_ = &viewer;
    ++viewer.scopeDepth_;
}

ViewerScope::~ViewerScope()
{
    if (viewer_) viewer_->LeaveScope();
}

ViewerLink::ViewerLink(CVnPageViewer& viewer) : lifetime_(viewer.Lifetime()), viewer_(&viewer) {}

ViewerScope ViewerLink::Lock() const
{
    return lifetime_.expired() ? ViewerScope() : ViewerScope(*viewer_);
}

} // namespace mivra
