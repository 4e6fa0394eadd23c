#include "siblings/model/shape_queue.h"

#include "framework/boundary.h"
#include "siblings/model/path_parser.h"
#include "siblings/model/xml_cursor.h"

namespace mivra {
namespace {

// Less than this is not worth waking a thread for, and a sheet that has no more never starts one.
constexpr size_t kSmallestBatch = 128 * 1024;
// With this much at hand, reading waits for building to catch up.
constexpr size_t kLargestBatch = 4 * kSmallestBatch;

} // namespace

void ShapeQueue::Batch::AddTo(SheetBuilder& builder) const
{
    std::wstring_view rest = characters;
    auto placement = placements.begin();
    for (const Entry& entry : entries) {
        const std::wstring_view own = rest.substr(0, entry.length);
        rest.remove_prefix(entry.length);
        if (entry.isText) {
            builder.AddText(own, placement->origin, placement->style, entry.attributes);
            ++placement;
        } else if (!mivra::AddPath(builder, own, entry.attributes)) {
            XmlCursor::RefuseAttribute(entry.line, L"path", L"d");
        }
    }
}

void ShapeQueue::Batch::Clear()
{
    entries.clear();
    characters.clear();
    placements.clear();
}

ShapeQueue::~ShapeQueue()
{
    if (!worker_.joinable()) return;
    AwaitTurn(Turn::kReader);
    SetOrder(Order::kStop);
    worker_.join();
}

void ShapeQueue::AddPath(std::wstring_view data, const ShapeAttributes& attributes, UINT line)
{
    if (!data.empty()) Add(data, {attributes, data.size(), line, false});
}

void ShapeQueue::AddText(std::wstring_view text, MivraPoint origin, const TextStyle& style,
                         const ShapeAttributes& attributes)
{
    if (text.empty()) return;
    filling_.placements.push_back({origin, style});
    Add(text, {attributes, text.size(), 0, true});
}

std::shared_ptr<const SheetGeometry> ShapeQueue::Finish()
{
    if (!worker_.joinable()) {
        SheetBuilder builder;
        filling_.AddTo(builder);
        return builder.Finish();
    }
    HandOver(Order::kBuildAndFinish);
    AwaitWorker();
    return geometry_;
}

void ShapeQueue::Add(std::wstring_view characters, const Batch::Entry& entry)
{
    filling_.characters += characters;
    filling_.entries.push_back(entry);
    const size_t size = filling_.characters.size();
    if (size >= kLargestBatch || (size >= kSmallestBatch && order_ == Order::kWait)) HandOver(Order::kBuild);
}

void ShapeQueue::HandOver(Order order)
{
    if (!worker_.joinable()) worker_ = std::thread(&ShapeQueue::Work, this);
    AwaitWorker();
    std::swap(filling_, building_);
    filling_.Clear();
    SetOrder(order);
}

void ShapeQueue::AwaitWorker()
{
    AwaitTurn(Turn::kReader);
    if (failure_) throw *failure_;
    ThrowIfFailed(result_);
}

void ShapeQueue::AwaitTurn(Turn turn)
{
    std::unique_lock lock(mutex_);
    orderChanged_.wait(lock, [&] { return (order_ == Order::kWait) == (turn == Turn::kReader); });
}

void ShapeQueue::SetOrder(Order order)
{
    const std::lock_guard lock(mutex_);
    order_ = order;
    orderChanged_.notify_all();
}

void ShapeQueue::Work()
{
    result_ = OuterBoundary([this] {
        try {
            FollowOrders();
        } catch (LoadFailure& failure) {
            failure_ = std::move(failure);
        }
    });
    SetOrder(Order::kWait);
}

void ShapeQueue::FollowOrders()
{
    // Made and destroyed here, because the device context on which it measures texts ends with its thread.
    SheetBuilder builder;
    for (;;) {
        AwaitTurn(Turn::kWorker);
        if (order_ == Order::kStop) return;
        building_.AddTo(builder);
        if (order_ == Order::kBuildAndFinish) break;
        SetOrder(Order::kWait);
    }
    geometry_ = builder.Finish();
}

} // namespace mivra
