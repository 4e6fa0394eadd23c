#pragma once

#include "tests/hostile/described_object.h"
#include "tests/support/hosted_pane.h"

#include <list>
#include <map>

namespace mivra {

enum class Stage {
    kBeforeActivation,
    kLive,
    /// Closed by its host, but still held by a script.
    kClosed,
    kGone
};

/// A control, an object of every creatable class, and all that a script can get from them or from an event.
class ScriptWorld {
public:
    /// Under names that tell where each came from.
    using Objects = std::map<std::wstring, DescribedObject>;

    explicit ScriptWorld(Stage stage);

    const Objects& All() const { return objects_; }
    RecordingHost& Host() { return host_; }

    /// Gives a pane or a widget the control, if that is live.
    void Bind(const std::wstring& name);
    /// Makes a live control and its panes use whatever a script may have left in them.
    void Exercise();
    /// Brings a live control back to a sheet on display, if it has none or when asked to, and gathers its objects anew.
    void Revive(bool always = false);

private:
    void HostControls();
    void Open();
    void GatherFromControl();
    void Gather(const std::wstring& origin, IUnknown* object, Objects& found);

    Stage stage_;
    RecordingHost host_;
    std::wstring document_;
    ComPtr<IVnPageViewerState> state_;
    ULONG soundState_ = 0;
    std::list<ControlSite> sites_;
    Objects objects_;
};

} // namespace mivra
