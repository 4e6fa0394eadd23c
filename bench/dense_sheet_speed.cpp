/*
 * Times the control on the dense sheet and adds a row for each kind of work to the table. A Viewer
 * drives a hosted control through opening, repainting, dragging and hit tests, and checks that the
 * work really took place before a time is used. Most times are divided by the peer's time, while
 * the zoomed repaint and the hit test are divided by the control's own whole repaint. The order
 * counts: memory is read around the first opening, and the whole repaint has to be known before
 * the rows that use it.
 */
#include "bench/dense_sheet.h"
#include "bench/measurements.h"
#include "siblings/renderer/scene_owner.h"
#include "tests/support/recording_host.h"

#include <psapi.h>

#include <cmath>

namespace mivra {
namespace {

constexpr SIZE kView{1131, 800};
// About 0.951, at which the sheet's 841 mm height takes 799.97 of the 800 pixels, so the whole
// sheet fits the view.
constexpr double kPixelsPerMillimetre = kView.cx / DenseSheet::kWidth;
constexpr int kOpenings = 7;
constexpr int kRepaints = 15;
constexpr int kDrags = 7;
constexpr int kFramesPerDrag = 30;

double PrivateBytes()
{
    // PagefileUsage is the memory committed to the process, whether or not it is resident at the
    // moment.
    PROCESS_MEMORY_COUNTERS counters{};
    Require(GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters), "The memory cannot be measured.");
    return static_cast<double>(counters.PagefileUsage);
}

// The control in a bare host, whose view is the size of the peers' picture.
class Viewer {
public:
    // Works off what creating the host has queued, so that it counts neither as memory of the
    // sheet nor as time to open it.
    Viewer() { PumpMessages(); }

    double Open(const std::wstring& path)
    {
        const double seconds = Painting(1, [&] { Require(host_.OpenFile(path), "The dense sheet does not open."); });
        // The middle row must have more than 565 black pixels of 1131, or the time would be that
        // of an empty or half-painted view.
        int inked = 0;
        for (int x = 0; x < kView.cx; ++x) inked += host_.ViewPixel(x, kView.cy / 2) == RGB(0, 0, 0);
        Require(inked > kView.cx / 2, "The dense sheet is not on the screen.");
        return seconds;
    }

    // Each view is a little off the last, so that no picture can be used again.
    double Repaint(double zoom)
    {
        const double width = DenseSheet::kWidth / zoom, height = DenseSheet::kHeight / zoom;
        // The shift alternates between 0.3 mm and none, starting with 0.3. Zoomed in 16 times,
        // that is about 4.6 pixels.
        const double aside = ++views_ % 2 ? 0.3 : 0;
        const double left = (DenseSheet::kWidth - width) / 2 + aside, bottom = (DenseSheet::kHeight - height) / 2;
        return Painting(1, [&] { host_->SetView(left, bottom, left + width, bottom + height); });
    }

    // The mean of the frames of one drag with the tool.
    double DragFrame(const wchar_t* tool, POINT step)
    {
        host_->ExecuteCommand(Bstr(tool));
        Repaint(1);
        // Thirty steps keep the pointer inside the view: panning goes from (377, 400) to (647,
        // 550), and zooming ends at (377, 190).
        POINT at{kView.cx / 3, kView.cy / 2};
        Send(WM_LBUTTONDOWN, MK_LBUTTON, at);
        // Send pumps messages after each move, and Painting demands 30 pictures, so moves merged
        // into fewer frames end the benchmark instead of flattering the mean. Pressing and
        // releasing the button stay outside the time.
        const double seconds = Painting(kFramesPerDrag, [&] {
            for (int frame = 0; frame < kFramesPerDrag; ++frame) {
                at = {at.x + step.x, at.y + step.y};
                Send(WM_MOUSEMOVE, MK_LBUTTON, at);
            }
        });
        Send(WM_LBUTTONUP, 0, at);
        return seconds / kFramesPerDrag;
    }

    // The mean over the points, each of which is on a node, and as many that are next to one.
    double HitTest(const std::vector<DenseSheet::Point>& points)
    {
        constexpr long kAside = 20;
        size_t hits = 0;
        const double seconds = SecondsOf([&] {
            for (const DenseSheet::Point& point : points) {
                const auto x = static_cast<long>(point.x * kPixelsPerMillimetre);
                const auto y = static_cast<long>(point.y * kPixelsPerMillimetre);
                // Only the selection on the node counts as a hit; the one 20 pixels aside is
                // timed, but its outcome is not checked. The conversion to pixels holds only while
                // the whole sheet is in view.
                hits += host_->Select(x, y, ComPtr<IDispatch>().Put()) == S_OK;
                host_->Select(x + kAside, y, ComPtr<IDispatch>().Put());
            }
        });
        Require(hits == points.size(), "A hit test missed its node.");
        return seconds / (2 * points.size());
    }

private:
    void Send(UINT message, WPARAM buttons, POINT at)
    {
        SendMessageW(host_.ViewWindow(), message, buttons, MAKELPARAM(at.x, at.y));
        PumpMessages();
    }

    // Until all that the work gives rise to is on the screen.
    double Painting(size_t pictures, const std::function<void()>& work)
    {
        // Earlier work is finished and its events are cleared first, so that neither the time nor
        // the count of pictures includes it.
        PumpMessages();
        host_.ClearEvents();
        const double seconds = SecondsOf([&] {
            work();
            PumpMessages();
            // GDI batches its calls, so without this flush some of the drawing could fall after
            // the clock stops.
            GdiFlush();
        });
        // Drawings for mere exposure do not prove that the work led to a new picture, so they are
        // taken off the count.
        const size_t repeated = host_.Count("OnEndDraw " + std::to_string(static_cast<ULONG>(DrawReason::Exposed)));
        Require(host_.Count("OnEndDraw") - repeated >= pictures, "The view was not drawn anew.");
        return seconds;
    }

    RecordingHost host_{{.size = kView}};
    int views_ = 0;
};

} // namespace

void MeasureDenseSheet(const std::wstring& path, double peerSeconds, Table& table)
{
    constexpr double kDeepZoom = 16;
    // The ratio is seconds over yardstick: an opening of 0.8 s beside a peer of 2 s gives 0.4,
    // which keeps a limit of 0.5.
    const auto add = [&](const char* work, double seconds, double limit, double yardstick, const char* name) {
        table.Add({work, Milliseconds(seconds), seconds / yardstick, limit, name});
    };
    const auto addBesidePeer = [&](const char* work, double seconds, double limit) {
        add(work, seconds, limit, peerSeconds, "of the peer");
    };

    std::optional<Viewer> viewer(std::in_place);
    const double emptyBytes = PrivateBytes();
    const double firstOpening = viewer->Open(path);
    // Read before the later openings, since memory that a destroyed viewer leaves with the
    // allocator would blur the difference.
    const double bytes = PrivateBytes() - emptyBytes;

    // emplace destroys the old viewer before it builds the next, so two never exist together. The
    // last one stays for the measurements below.
    const double laterOpening = Best(kOpenings - 1, [&] { return viewer.emplace().Open(path); });
    addBesidePeer("open until the whole sheet is painted", std::min(firstOpening, laterOpening), 0.5);
    // In turns, so that a busy moment of the machine falls on both alike.
    double whole = INFINITY, zoomed = INFINITY;
    for (int run = 0; run < kRepaints; ++run) {
        whole = std::min(whole, viewer->Repaint(1));
        zoomed = std::min(zoomed, Best(kRepaints, [&] { return viewer->Repaint(kDeepZoom); }));
    }
    addBesidePeer("repaint after a change of view", whole, 0.04);
    add("repaint zoomed in 16 times", zoomed, 0.1, whole, "of the whole repaint");
    addBesidePeer("one frame during a drag: pan",
                  Best(kDrags,
                       [&] {
                           return viewer->DragFrame(L"PAN", {9, 5});
                       }),
                  0.03);
    addBesidePeer("one frame during a drag: zoom",
                  Best(kDrags,
                       [&] {
                           return viewer->DragFrame(L"ZOOM", {0, -7});
                       }),
                  0.03);

    // The drags have moved the view, and HitTest needs the whole sheet. The shift of at most 0.3
    // mm is less than a third of a pixel.
    viewer->Repaint(1);
    const std::vector<DenseSheet::Point> points = DenseSheet().PointsOnNodes();
    add("hit test", Best(kRepaints, [&] { return viewer->HitTest(points); }), 0.005, whole, "of the whole repaint");

    constexpr double kMegabyte = 1e6;
    // With 250,000 paths of 4 segments there are a million segments, so the limit of 48 bytes a
    // segment comes to 48 MB.
    table.Add({"memory above an empty viewer", std::to_string(std::lround(bytes / kMegabyte)) + " MB",
               bytes / (DenseSheet::kPaths * DenseSheet::kSegmentsPerPath), 48, "bytes a segment"});
}

} // namespace mivra
