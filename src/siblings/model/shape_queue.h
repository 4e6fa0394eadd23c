#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/handles.h"
#include "siblings/model/load_events.h"
#include "siblings/renderer/sheet_builder.h"

namespace mivra {

// Turns a sheet's paths and texts into its geometry, in the order in which they are added. That is as
// much work as reading their XML, so for a large sheet it is done meanwhile, on a second thread.
//
// Faulty path data is thrown as a LoadFailure by some later call, at the latest by Finish.
class ShapeQueue : Immovable {
public:
    ShapeQueue() = default;
    ~ShapeQueue();

    // The line is the one to name should the data be faulty.
    void AddPath(std::wstring_view data, const ShapeAttributes& attributes, UINT line);
    // The style's family must outlive the queue.
    void AddText(std::wstring_view text, MivraPoint origin, const TextStyle& style, const ShapeAttributes& attributes);
    // Nothing can be added afterwards.
    std::shared_ptr<const SheetGeometry> Finish();

private:
    struct Batch {
        struct Entry {
            ShapeAttributes attributes;
            size_t length;
            UINT line;
            bool isText;
        };
        struct Placement {
            MivraPoint origin;
            TextStyle style;
        };

        void AddTo(SheetBuilder& builder) const;
        void Clear();

        std::vector<Entry> entries;
        // The entries' path data and texts, one after the other.
        std::wstring characters;
        // One for each text.
        std::vector<Placement> placements;
    };

    // What the second thread is to do.
    enum class Order { kWait, kBuild, kBuildAndFinish, kStop };
    enum class Turn { kReader, kWorker };

    void Add(std::wstring_view characters, const Batch::Entry& entry);
    void HandOver(Order order);
    // Throws what has stopped the second thread, if anything has.
    void AwaitWorker();
    void AwaitTurn(Turn turn);
    void SetOrder(Order order);
    void Work();
    void FollowOrders();

    Batch filling_;
    std::thread worker_;

    std::mutex mutex_;
    std::condition_variable orderChanged_;
    std::atomic<Order> order_ = Order::kWait;
    // The second thread's while it has an order other than to wait.
    Batch building_;
    std::shared_ptr<const SheetGeometry> geometry_;
    std::optional<LoadFailure> failure_;
    HRESULT result_ = S_OK;
};

} // namespace mivra
