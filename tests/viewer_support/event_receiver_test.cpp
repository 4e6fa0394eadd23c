/*
 * Tests how EventReceiver connects callbacks to a COM event source and how its sink dispatches
 * calls. Source fires a key event through a real connection point, the receiver's sink passes it
 * to the callbacks made by Record, and these append to a shared log. Comparing the log shows which
 * callbacks ran and in what order, including when listeners change during an event.
 */
#include "idl/control.h"
#include "support/viewer_events.h"
#include "tests/support/test_environment.h"

namespace mivra {
namespace {

class Source : public ComObject<EventSource> {
public:
    ConnectionPoint events{*this, DIID_IVnViewerEvents};

    std::vector<ComPtr<IDispatch>> Sinks() const
    {
        std::vector<ComPtr<IDispatch>> sinks;
        events.ForEachSink<IDispatch>([&](IDispatch* sink) {
            sinks.push_back(sink);
            return S_OK;
        });
        return sinks;
    }
    // 17 is the dispatch id of OnKeyDown; the last test calls the sink with the same number.
    HRESULT KeyDown(const Variant& key) { return events.Fire(17, {key, static_cast<IDispatch*>(nullptr)}); }
};

class Hooks : public testing::Test {
protected:
    auto Record(std::string name)
    {
        return [this, name](long key, IDispatch*) { log_.push_back(name + std::to_string(key)); };
    }

    using Log = std::vector<std::string>;
    // Callbacks write here through the captured fixture, so the log is declared before receiver_
    // and outlives it.
    Log log_;
    ComPtr<Source> source_ = Make<Source>();
    EventReceiver receiver_;
};

TEST_F(Hooks, EventsOfOneSourceShareAConnectionUntilTheLastUnhook)
{
    receiver_.Hook(source_, ViewerEvents::OnKeyDown, Record("down"));
    receiver_.Hook(source_, ViewerEvents::OnKeyUp, Record("up"));
    EXPECT_EQ(source_->Sinks().size(), 1u);
    EXPECT_EQ(source_->KeyDown(1), S_OK);
    EXPECT_EQ(receiver_.Unhook(source_, ViewerEvents::OnKeyDown), S_OK);
    EXPECT_EQ(receiver_.Unhook(source_, ViewerEvents::OnKeyDown), E_FAIL);
    // The sink is still connected for OnKeyUp, but has no callback left for this event, hence
    // S_FALSE rather than S_OK.
    EXPECT_EQ(source_->KeyDown(2), S_FALSE);
    receiver_.Unhook(source_, ViewerEvents::OnKeyUp);
    EXPECT_TRUE(source_->Sinks().empty());
    EXPECT_EQ(log_, Log{"down1"});
    EXPECT_EQ(receiver_.Hook(nullptr, ViewerEvents::OnKeyDown, Record("")), E_FAIL);
}

TEST_F(Hooks, AnEventHookedTwiceArrivesTwice)
{
    receiver_.Hook(source_, ViewerEvents::OnKeyDown, Record("a"));
    receiver_.Hook(source_, ViewerEvents::OnKeyDown, Record("b"));
    source_->KeyDown(1);
    // One Unhook removes one callback, the oldest: a goes and b stays, so the second key logs only
    // b2.
    receiver_.Unhook(source_, ViewerEvents::OnKeyDown);
    source_->KeyDown(2);
    EXPECT_EQ(log_, (Log{"a1", "b1", "b2"}));
}

TEST_F(Hooks, ListenersComeGoAndThrowDuringAnEvent)
{
    auto first = std::make_unique<EventReceiver>(), second = std::make_unique<EventReceiver>();
    EventReceiver thrower, late;
    first->Hook(source_, ViewerEvents::OnKeyDown, [&](long, IDispatch*) {
        late.Hook(source_, ViewerEvents::OnKeyDown, Record("late"));
        // This destroys the receiver whose callback is running, and the next line still uses the
        // callback's captures. The callback must therefore stay alive until it returns.
        first.reset();
        // The second receiver goes before its turn, so it logs nothing for key 1, while the one
        // hooked a moment ago logs late1 even though another listener throws in between.
        second.reset();
    });
    second->Hook(source_, ViewerEvents::OnKeyDown, Record("second"));
    thrower.Hook(source_, ViewerEvents::OnKeyDown, [](long, IDispatch*) { throw 1; });
    source_->KeyDown(1);
    // A new sink takes the first empty slot.
    receiver_.Hook(source_, ViewerEvents::OnKeyDown, Record("new"));
    source_->KeyDown(2);
    EXPECT_EQ(log_, (Log{"late1", "new2", "late2"}));
}

TEST_F(Hooks, ASubscriptionDoesNotKeepItsSourceAlive)
{
    receiver_.Hook(source_, ViewerEvents::OnKeyDown, Record(""));
    const WeakRef<Source> watched(source_);
    // Drops the only strong reference. If the hook held one too, the weak reference would still be
    // set.
    source_.Reset();
    EXPECT_FALSE(watched);
    receiver_.UnhookAll();
}

TEST_F(Hooks, TheSinkChecksAndConvertsItsArguments)
{
    receiver_.Hook(source_, ViewerEvents::OnKeyDown, Record("down"));
    const ComPtr<IDispatch> sink = source_->Sinks().at(0);
    IDispatch* const none = nullptr;
    // The name matches regardless of case and the text 12 becomes the number 12. The calls below
    // fail before reaching the callback, so the log holds down12 alone.
    EXPECT_EQ(CallMethod(sink, L"onkeydown", {L"12", none}), S_OK);
    EXPECT_EQ(CallMethod(sink, 17, {L"twelve", none}), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(CallMethod(sink, 17, {1}), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(CallMethod(sink, 0), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(CallMethod(sink, 31), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(CallMethod(sink, L"OnNothing"), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(log_, Log{"down12"});
}

} // namespace
} // namespace mivra
