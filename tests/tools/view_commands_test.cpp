/*
 * Runs the view commands through a transmitter and an undoable receiver, as well as through the
 * control's named commands, and watches the view and the history. Transmit builds a command, puts
 * the canvas in front of its parameters and sends it; the receiver executes it and keeps it for
 * Undo and Redo. Further tests cover the host's own back and forward history and how a command
 * stores its parameters.
 */
#include "idl/helpers.h"
#include "tests/tools/tool_fixture.h"

namespace mivra {
namespace {

class ViewCommands : public ToolFixture {
protected:
    void SetUp() override
    {
        // Has to come first, because it opens the document whose canvas the commands work on.
        ToolFixture::SetUp();
        ASSERT_EQ(transmitter_->AddReceiver(receiver_), S_OK);
    }

    void Transmit(REFCLSID commandClass, std::vector<Variant> parameters)
    {
        const auto command = CreateInstance<IDataChangeCommand>(commandClass);
        // Parameters count from 1 and the canvas is the first, so {10, -5} for a pan arrives as
        // parameters 2 and 3.
        parameters.insert(parameters.begin(), Variant::Pointer(Canvas()));
        for (unsigned long i = 0; i < parameters.size(); ++i)
            ASSERT_EQ(command->put_Param(i + 1, &parameters[i]), S_OK);
        ASSERT_EQ(transmitter_->Transmit(command), S_OK);
    }

    const ComPtr<IDataChangeCommandTransmitter> transmitter_ =
        CreateInstance<IDataChangeCommandTransmitter>(L"Commands.DataChangeCommandTransmitter.1");
    const ComPtr<IDataChangeCommandReceiver> receiver_ =
        CreateInstance<IDataChangeCommandReceiver>(L"Commands.UndoableExecutingReceiver.1");
    // Another interface of the same receiver. It is declared after receiver_ because members are
    // initialised in that order.
    const ComPtr<IUndoHistory> history_ = receiver_.As<IUndoHistory>();
};

TEST_F(ViewCommands, UndoAndRedoRetraceEveryView)
{
    std::vector<Viewport> views{View()};
    // Each step must change the view; otherwise undoing it would prove nothing.
    const auto step = [&](REFCLSID command, std::vector<Variant> parameters) {
        Transmit(command, std::move(parameters));
        EXPECT_FALSE(View() == views.back());
        views.push_back(View());
    };
    RECT band{100, 100, 300, 200};
    step(CLSID_CPanCmd, {10, -5});
    step(CLSID_CZoomRectCmd, {Variant::Pointer(&band)});
    // The command was given only a pointer to the rectangle. Clearing it now means that Redo can
    // bring the view back only from what the command kept for itself.
    band = {};
    step(CLSID_CZoomCmd, {0, -120});
    step(CLSID_CFitToWindowCmd, {});

    // With five views, i takes the values 3, 2, 1 and 0, one for each of the four commands. The
    // test comes before the decrement because a size_t cannot go below 0.
    for (size_t i = views.size() - 1; i-- > 0;) {
        EXPECT_EQ(history_->Undo(), S_OK);
        EXPECT_EQ(View(), views[i]) << i;
    }
    EXPECT_EQ(history_->Undo(), S_FALSE);
    for (size_t i = 1; i < views.size(); ++i) {
        EXPECT_EQ(history_->Redo(), S_OK);
        EXPECT_EQ(View(), views[i]) << i;
    }

    // Leaves three steps to undo and one to redo, so the reset has something to clear on both
    // sides.
    history_->Undo();
    receiver_->Receive(CreateInstance<IDataChangeCommand>(L"Commands.ResetCommand.1"));
    EXPECT_EQ(history_->Undo(), S_FALSE);
    EXPECT_EQ(history_->Redo(), S_FALSE);
}

TEST_F(ViewCommands, OneWithAWrongParameterDoesNothing)
{
    const Viewport start = View();
    // Differs from a working zoom only in the type of its 0, a short instead of an int. The pan
    // lacks its second number and the rectangle is null. Transmitting still succeeds in all three
    // cases, and however many entries the history holds, undoing them must leave the view alone.
    Transmit(CLSID_CZoomCmd, {short{0}, -120});
    Transmit(CLSID_CPanCmd, {10});
    Transmit(CLSID_CZoomRectCmd, {Variant::Pointer(nullptr)});
    while (history_->Undo() == S_OK) EXPECT_EQ(View(), start);
}

TEST_F(ViewCommands, UndoOutlivesTheDocumentAndTheControl)
{
    Transmit(CLSID_CZoomCmd, {0, -120});
    // Two zooms, so that one can be undone after the document has changed and the other after the
    // control has closed.
    Transmit(CLSID_CZoomCmd, {0, -120});
    ASSERT_TRUE(host_.Open(R"(<zpx version="1"><sheet id="other" width="10" height="10"/></zpx>)"));
    const double width = View().Width();
    EXPECT_EQ(history_->Undo(), S_OK);
    // The undone view is applied to the new document, whose sheet is only 10 millimetres wide, so
    // the view grows.
    EXPECT_GT(View().Width(), width);
    host_.Close();
    EXPECT_EQ(history_->Undo(), S_OK);
}

TEST_F(ViewCommands, HistoryStepsFollowTheHostsHistory)
{
    RecordingServices& services = host_.Services();
    const auto enabled = [&](const wchar_t* command) {
        // Starts as false, so a failed query reads as disabled.
        VARIANT_BOOL answer = VARIANT_FALSE;
        host_->get__CommandEnabled(Bstr(command), &answer);
        return answer == VARIANT_TRUE;
    };
    // After a step, PREVIOUSVIEW is enabled unless the host is at the start of its history, and
    // NEXTVIEW unless it is at the end.
    const struct {
        const wchar_t* command;
        bool atStart, atEnd;
        bool previousEnabled, nextEnabled;
    } steps[] = {
        {L"PREVIOUSVIEW", true, false, false, true},
        {L"NEXTVIEW", false, false, true, true},
        {L"NEXTVIEW", false, true, true, false},
        {L"PREVIOUSVIEW", false, false, true, true},
    };
    for (const auto& [command, atStart, atEnd, previousEnabled, nextEnabled] : steps) {
        services.atStart = atStart;
        services.atEnd = atEnd;
        // An earlier row may have disabled this command, and it has to be available for the step
        // to run.
        host_->EnableCommand(Bstr(command), VARIANT_TRUE);
        Command(command);
        EXPECT_EQ(enabled(L"PREVIOUSVIEW"), previousEnabled) << command;
        EXPECT_EQ(enabled(L"NEXTVIEW"), nextEnabled) << command;
    }

    // The host opens the document of the view that it went back to, which is in its history already.
    const std::wstring earlier =
        host_.WriteFile(R"(<zpx version="1"><sheet id="earlier" width="10" height="10"/></zpx>)");
    // Plays the host that loads the earlier document while it is still being asked to go back.
    services.onCall = [&](const std::string& call) {
        if (call == "_GoBack") host_->put_SourcePath(Bstr(earlier));
    };
    services.calls.clear();
    Command(L"PREVIOUSVIEW");
    ASSERT_TRUE(host_.WaitUntilLoaded());
    PumpMessages();
    EXPECT_EQ(host_.PageName(), L"earlier");
    // Saving here would enter the same view a second time.
    EXPECT_EQ(services.Count("_SaveHistory"), 0u);
}

TEST(ViewCommandParameters, AreCopiedAndStayTheCommands)
{
    const auto command = CreateInstance<IDataChangeCommand>(L"MivraViewer.PanCmd");
    VARIANT kept{};
    EXPECT_EQ(command->get_Param(7, &kept), E_FAIL);
    // The temporary is gone when the statement ends, so what get_Param returns later has to come
    // from a copy. The second put replaces the first value.
    command->put_Param(7, &(Variant() = 1));
    command->put_Param(7, &(Variant() = L"second"));
    ASSERT_EQ(command->get_Param(7, &kept), S_OK);
    EXPECT_EQ(TextOf(kept), L"second");

    for (const VARTYPE element : {VT_R8, VT_I4}) {
        const Unique<SAFEARRAY*, SafeArrayDestroy> array(SafeArrayCreateVector(element, 0, 2));
        VARIANT value{};
        value.vt = VT_SAFEARRAY;
        // Only lends the array to the variant; the wrapper above destroys it, so the variant must
        // not be cleared.
        value.parray = array.get();
        ASSERT_EQ(command->put_Param(8, &value), S_OK);
        command->get_Param(8, &kept);
        EXPECT_NE(kept.parray, array.get());
        // An array of doubles is copied. One of longs is accepted with S_OK too, but is kept as a
        // null array.
        EXPECT_EQ(kept.parray != nullptr, element == VT_R8);
    }
    VARIANT unknownType{};
    unknownType.vt = VT_USERDEFINED;
    EXPECT_EQ(command->put_Param(9, &unknownType), E_FAIL);
    EXPECT_EQ(command->RestoreViewState(nullptr), E_FAIL);
}

} // namespace
} // namespace mivra
