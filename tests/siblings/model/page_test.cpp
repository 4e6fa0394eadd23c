/*
 * Puts a page through loading, views, layers, copying, hit testing, markups and scripting, and
 * checks it from outside. The page tests write a small sheet as text, act on it through the COM
 * interfaces, and compare getter answers, pixels from Draw and the events noted meanwhile.
 * TakeEvents empties the shared event list, so each comparison covers only what happened since the
 * one before, and moving a call changes what the next one sees. One test stands apart and reads
 * the export table of the model library.
 */
#include "framework/text.h"
#include "tests/siblings/model/model_fixture.h"

namespace mivra {
namespace {

using PageTest = ModelTest;
using Texts = std::vector<std::wstring>;

// A complete load, with result 0 at its end. The aborted loads further down have no paper event
// between begin and end.
const Events kPageLoad{L"page begin", L"paper FFFFFF", L"page end 0"};

long StateOf(IVnPage* page)
{
    return Get(page, &IVnPage::get_LoadState);
}

TEST_F(PageTest, LoadsUnloadsAndLoadsAgain)
{
    const auto page = OpenSheet("<path d='M0,0H50V50z'/>");
    // Neither call has a counterpart yet. Both must leave the page as it was, so that the Acquire
    // after them still counts as the first.
    page->Relinquish();
    page->Resume();
    EXPECT_EQ(page->Acquire(), S_OK);
    // S_FALSE means the page was already acquired and no further claim was added: the single
    // Relinquish below is enough for Unload to succeed.
    EXPECT_EQ(page->Acquire(), S_FALSE);

    page->Load();
    // While held, the page stays in the loading state however many messages are pumped. Only after
    // Resume does the next pump bring the paper and the end.
    page->Hold();
    PumpMessages();
    EXPECT_EQ(StateOf(page), PAGE_LOAD_STATE_LOADING);
    page->Resume();
    PumpMessages();
    EXPECT_EQ(TakeEvents(), kPageLoad);
    EXPECT_EQ(StateOf(page), PAGE_LOAD_STATE_READY);

    EXPECT_EQ(page->Unload(), S_FALSE) << "in use";
    page->Relinquish();
    EXPECT_EQ(page->Unload(), S_OK);
    EXPECT_TRUE(SceneOf(page).IsEmpty());

    // Each Draw has to report a whole load of its own, so the second pass proves that a page can
    // be loaded again after it was drawn.
    for (int time = 0; time < 2; ++time) {
        EXPECT_EQ(Draw(page).At(40, 10), kInk);
        EXPECT_EQ(TakeEvents(), kPageLoad);
    }
    // The scene is emptied directly, not through the page, and the page's state has to follow.
    SceneOf(page).Clear();
    EXPECT_EQ(StateOf(page), PAGE_LOAD_STATE_UNLOADED);
}

TEST_F(PageTest, AnAbortedLoadEndsOnceAndADroppedOneNever)
{
    const auto page = OpenSheet("");
    EXPECT_EQ(page->Abort(kLoadAborted), S_FALSE);
    const Events aborted{L"page begin", L"page end -22"};

    // No messages are pumped before the events are taken, so begin and end must both come from
    // within these calls. The second request to abort must not add another end.
    page->Load();
    page->Abort(kLoadAborted);
    page->PostAbort();
    EXPECT_EQ(TakeEvents(), aborted);

    // The same must hold for a load that is on hold: the abort ends it without a Resume, and
    // pumping afterwards brings nothing more.
    page->Load();
    page->Hold();
    page->Abort(kLoadAborted);
    PumpMessages();
    EXPECT_EQ(TakeEvents(), aborted);
    EXPECT_EQ(StateOf(page), PAGE_LOAD_STATE_UNLOADED);

    // Drop gives the load up silently. The begin has already been reported, but no end follows it
    // even when messages are pumped.
    page->Load();
    page->Drop();
    PumpMessages();
    EXPECT_EQ(TakeEvents(), Events{L"page begin"});
}

TEST_F(PageTest, ViewsAreNamesOrFourNumbersInPaperCoordinates)
{
    const auto page = OpenSheet("<view name='Initial' width='50' height='50'/>"
                                "<view name='Door' x='10' y='20' width='30' height='40'/>");
    const auto text = [&] { return GetText(page, &IVnPage::get_ViewText); };
    EXPECT_EQ(text(), L"Initial");

    const auto door = ComCollection::GetItemByName<IVnPageView>(Entry(page, kViewsEntry), L"Door");
    EXPECT_EQ(page->put_View(door), S_OK);
    const auto shown = GetObjectAs<IVnPageView>(page, &IVnPage::get_View);
    // The sheet measures y downwards from its top edge, paper coordinates upwards from the bottom.
    // Door starts at y 20 and is 40 high on a sheet of 100, so its top is 100 - 20 = 80 and its
    // bottom 80 - 40 = 40.
    EXPECT_EQ(GetText(shown, &IVnPageView::get_Name), L"Door");
    EXPECT_EQ(Get(shown, &IVnPageView::get_Bottom), 40);
    EXPECT_EQ(Get(shown, &IVnPageView::get_Top), 80);

    // Commas and spaces both separate the numbers, and the getter answers with commas alone.
    EXPECT_EQ(page->put_ViewText(L"-1.25, 2 30,40"_bstr), S_OK);
    // Refused are an empty text, a name the page lacks, too few numbers, a view without width (5
    // to 5) and a number too large for a double. None of them may change the view or raise an
    // event, which the text and the two events below confirm.
    for (const wchar_t* refused : {L"", L"Window", L"1,2,3", L"5,0,5,10", L"0,0,1e999,1"})
        EXPECT_EQ(page->put_ViewText(Bstr(refused)), E_INVALIDARG) << refused;
    EXPECT_EQ(page->put_View(page), E_INVALIDARG);
    EXPECT_EQ(text(), L"-1.25,2,30,40");
    EXPECT_EQ(TakeEvents(), (Events{L"view 'Door'", L"view ''"}));

    const auto made = CreateInstance<IVnPageView>(CLSID_CVnPageView);
    EXPECT_EQ(page->put_View(made), E_INVALIDARG) << "no extent yet";
    // A view that is not one of the page's own is shown by its numbers, even though it carries a
    // name.
    made->SetExtent(kPaperSpace, 1, 2, 3, 4, L"Stranger"_bstr);
    page->put_View(made);
    EXPECT_EQ(text(), L"1,2,3,4");

    // Reset undoes SetExtent: left goes from 1 back to the 10 that the document gives, and the
    // kind is that of a document's view again.
    door->SetExtent(kPaperSpace, 1, 2, 3, 4, nullptr);
    door->Reset();
    EXPECT_EQ(Get(door, &IVnPageView::get_Left), 10);
    EXPECT_EQ(Get(door, &IVnPageView::get_Kind), VIEW_KIND_DOCUMENT);
}

// Grid starts hidden and paints x 0 to 20, Wall 1 paints x 30 to 50. Wall 2 and the last layer
// paint nothing; the latter is there for its comma and asterisk, which lists would otherwise read
// as separator and wildcard.
const std::string kLayers = "<layer name='Grid' visible='false'/><path layer='Grid' d='M0,0h20v20h-20z'/>"
                            "<g layer='Wall 1'><path d='M30,0h20v20h-20z'/><g layer='Wall 2'/></g><g layer='a,b* 5%'/>";

// The steps build on each other, so their order matters. The expression lists only what differs
// from the document: after the first step Grid is off too, but it began that way and is left out.
TEST_F(PageTest, LayersAreSwitchedByListsExpressionsAndLiteralNames)
{
    const auto page = OpenSheet(kLayers);
    const auto helper = CreateInstance<IUrlParameterHelper>(CLSID_UrlParameterHelper);
    const std::wstring encoded = GetText(helper, &IUrlParameterHelper::EncodeLayerName, L"a,b* 5%"_bstr.Get());
    const struct {
        decltype(&IVnPage::put_LayersOn) setter;
        std::wstring text;
        std::wstring off;
        std::wstring expression;
    } steps[] = {
        {&IVnPage::put_LayersOff, L"Wall*", L"Grid,Wall 1,Wall 2", L"-Wall 1,-Wall 2"},
        {&IVnPage::put_LayersOn, L" G?id , *2,none,Wall", L"Wall 1", L"+Grid,-Wall 1"},
        {&IVnPage::put_LiteralLayersOff, L"\x1F" + encoded + L"\x1FW*", L"Wall 1,a\\,b\\* 5%",
         L"+Grid,-Wall 1,-a\\,b\\* 5%"},
        {&IVnPage::put_LiteralLayersOn, L"\x1FWall 1", L"a\\,b\\* 5%", L"+Grid,-a\\,b\\* 5%"},
        {&IVnPage::put_LayersExpression, L"-*,+a\\,b\\* 5%", L"Grid,Wall 1,Wall 2", L"-Wall 1,-Wall 2"},
        {&IVnPage::put_LayersExpression, L"", L"Grid", L""},
    };
    for (const auto& step : steps) {
        EXPECT_EQ((page->*step.setter)(Bstr(step.text)), S_OK);
        // This must not undo the switching: the getters below still have to answer with the state
        // just reached.
        page->ClearLayerExpressions();
        EXPECT_EQ(GetText(page, &IVnPage::get_LayersOff), step.off) << step.text;
        EXPECT_EQ(GetText(page, &IVnPage::get_LayersExpression), step.expression) << step.text;
    }
    // The second entry lacks its sign. The whole expression is refused, so Wall 1 is not switched
    // off either and still shows ink at x 40.
    EXPECT_EQ(page->put_LayersExpression(L"-Wall 1,Grid"_bstr), E_INVALIDARG);
    ExpectPixels(Draw(page), {{10, 10, kPaper}, {40, 10, kInk}});

    TakeEvents();
    ComCollection::GetItemByName<IVnPageLayer>(Entry(page, kLayersEntry), L"Grid")->put_Visible(VARIANT_TRUE);
    // Every layer is on by now, so this changes nothing and only the call before it leaves an
    // event.
    page->put_LayersOn(L"*"_bstr);
    EXPECT_EQ(TakeEvents(), Events{L"LAYERS Grid"});
    EXPECT_EQ(Draw(page).At(10, 10), kInk);
}

TEST_F(PageTest, ACopyStartsLikeItsPageAndThenGoesItsOwnWay)
{
    const auto page = OpenSheet(kLayers + "<markup id='m'><path d='M60,0h20v20h-20z'/></markup>");
    page->Acquire();
    page->put_LayersOn(L"Grid"_bstr);
    page->put_MarkupsVisible(VARIANT_FALSE);
    TakeEvents();

    // Create hands over a reference, hence Adopt. The copy takes on the layers and the hidden
    // markups set above, but not the claim of Acquire: its own first one answers S_OK.
    const auto copy = ComPtr<IVnPage>::Adopt(CVnPageUtil::Create(page));
    EXPECT_EQ(copy->Acquire(), S_OK);
    EXPECT_FALSE(Get(copy, &IVnMivraPage::get_PrintsThroughCopy));
    copy->put_LayersOff(L"Wall*"_bstr);
    ExpectPixels(Draw(copy), {{10, 10, kInk}, {40, 10, kPaper}, {70, 10, kPaper}});
    EXPECT_EQ(TakeEvents(), Events{});
    EXPECT_EQ(StateOf(page), PAGE_LOAD_STATE_UNLOADED);

    // Setting the source again brings the source's layers back, so Wall 1, switched off in the
    // copy alone, is drawn once more.
    EXPECT_EQ(copy->put_SourcePage(page), S_OK);
    EXPECT_EQ(Draw(copy).At(40, 10), kInk);
    EXPECT_EQ(copy->put_SourcePage(OpenSheet("")), E_INVALIDARG);
    EXPECT_EQ(CVnPageUtil::Create(document_), nullptr);
    EXPECT_EQ(CVnPageUtil::Create(nullptr), nullptr);
}

// The library's names, as the loader reads them from its export table.
std::vector<std::string> ExportedNames(HMODULE module)
{
    // A module handle is the address at which the image is mapped, and the offsets in its headers
    // and tables count from there.
    const auto* base = reinterpret_cast<const BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& table = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + table.VirtualAddress);
    const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    std::vector<std::string> found;
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
        found.emplace_back(reinterpret_cast<const char*>(base + names[i]));
    return found;
}

// Names in an export table are sorted by their bytes, so the list can be compared in order, and
// one export more or less fails the test. The last name encodes namespace, class and parameter
// type; changing any of these breaks clients linked to it.
TEST(ModelLibrary, ExportsThePageCopyBesideTheServerEntryPoints)
{
    const HMODULE model = GetModuleHandleW(L"MivraModel.dll");
    ASSERT_TRUE(model);
    EXPECT_EQ(ExportedNames(model),
              (std::vector<std::string>{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                        "DllUnregisterServer", "_ZN5mivra11CVnPageUtil6CreateEP8IUnknown"}));
}

TEST_F(PageTest, WhatIsHitLeadsToItsLinkAndObject)
{
    const auto page = OpenSheet(R"(
        <object id='door'><property name='Width' value='950'/></object>
        <node object='door'><path d='M0,0h20v20h-20z'/></node>
        <node><path d='M30,0h20v20h-20z'/></node>
        <node object='door'><path d='M60,0h20v20h-20z'/></node>
        <link href='#a'><url href='#b' description='B'/><path d='M0,50h20v20h-20z' fill='none'/></link>)");
    // Fills the scene first, for the canvas below selects in that same scene. At 100 by 100
    // pixels, one pixel is one millimetre of the sheet.
    Draw(page);
    MivraSelectCanvas canvas;
    canvas.SetSize(100, 100);
    canvas.SetScene(&SceneOf(page));

    // The point lies in the middle of a square without fill, so a link is hit by its area and not
    // just by its painted pixels.
    IVnPageLink* link = canvas.SelectLink(10, 60);
    ASSERT_EQ(link, ComCollection::GetItemByIndex<IVnPageLink>(Entry(page, kLinksEntry), 1).Get());
    EXPECT_EQ(Get(link, &IVnPageLink::get_Count), 2);
    EXPECT_EQ(GetText(link, &IVnPageLink::get_Url, 1) + GetText(link, &IVnPageLink::get_Description, 2), L"#aB");
    // Addresses count from 1. With two of them, 0 and 3 are the nearest indexes outside.
    for (const short index : {0, 3}) EXPECT_EQ(link->get_Url(index, Bstr().Put()), E_INVALIDARG);

    // Goes from a pixel to its object: the node gives id and group key, these give the definition,
    // and id and definition together give the objects. A node without an object, like the second
    // one, still has a definition but ends in null.
    const auto objectAt = [&](int x) {
        IVnPageObjectNode* node = canvas.SelectObject(x, 10);
        const long id = Get(node, &IVnPageObjectNode::get_Id);
        const auto finder = page.As<IVnMivraPage>();
        ComPtr<IVnObjectDefinition> definition;
        finder->FindDefinition(Get(node, &IVnPageObjectNode::get_GroupKey), id, definition.Put());
        EXPECT_EQ(GetText(definition, &IVnObjectDefinition::get_TypeName), kObjectDefinitionType);
        ComPtr<IDispatch> objects;
        finder->FindObjects(Bstr(std::to_wstring(id)), definition, objects.Put());
        return ComCollection::GetItemByIndex<IVnPageObject>(objects.As<IVnItemCollection>(), 1);
    };
    EXPECT_FALSE(objectAt(40));
    const auto door = objectAt(70);
    ASSERT_EQ(door.Get(), ComCollection::GetItemByName<IVnPageObject>(Entry(page, kObjectsEntry), L"door").Get());
    Variant ids;
    door->get_NodeIds(ids.Put());
    EXPECT_EQ(TextsOf(ids), (Texts{L"1", L"3"}));
    EXPECT_EQ(Rows(GetObjectAs<IVnItemCollection>(door, &IVnPageObject::get_Properties)), Texts{L"Width=950"});

    canvas.SelectObject(40, 10)->put_Visible(VARIANT_FALSE);
    EXPECT_EQ(Draw(page).At(40, 10), kPaper);
    page.As<IVnPageSelection>()->put_AllHidden(VARIANT_FALSE);
    EXPECT_EQ(Draw(page).At(40, 10), kInk);
}

TEST_F(PageTest, MarkupsAreSelectedChangedAndDeleted)
{
    const auto page = OpenSheet("<object id='o'/><markup id='m' label='Why?' x='10' y='20' width='30' height='40'>"
                                "<property name='Author' value='A'/><path d='M10,10h20v20h-20z'/></markup>");
    const auto markup = ComCollection::GetItemByName<IVnPageObject>(Entry(page, kObjectsEntry), L"m");
    const auto properties = [&] { return GetObjectAs<IVnItemCollection>(markup, &IVnPageObject::get_Properties); };
    // The getter gives a list made for the caller. Clearing it must not touch the markup, whose
    // rows are complete when asked for again.
    properties()->Clear();
    EXPECT_EQ(Rows(properties()), (Texts{L"Status=<None>", L"Label=Why?", L"hidden_view=10 40 40 80", L"Author=A"}));

    const auto editor = document_.As<IVnMarkupEditor>();
    const auto sheet = L"s"_bstr;
    // Selects the same markup from within its own selection event. Only one such event may result,
    // or the two would call each other without end.
    listener_ = [&](const std::wstring& event) {
        if (event == L"selected s/m") editor->SelectMarkup(markup, sheet);
    };
    editor->SetMarkupStatus(markup, Bstr(kMarkupSelected), sheet);
    editor->SelectMarkup(nullptr, nullptr);
    editor->SetMarkupStatus(markup, L"Done"_bstr, sheet);
    EXPECT_EQ(Rows(properties()).front(), L"Status=Done");

    const auto object = ComCollection::GetItemByName(Entry(page, kObjectsEntry), L"o");
    // An object that is no markup, a wrong sheet and a markup already deleted are refused, and
    // none of the three leaves an event.
    EXPECT_EQ(editor->DeleteMarkup(object, sheet), E_INVALIDARG);
    EXPECT_EQ(editor->DeleteMarkup(markup, L"other"_bstr), E_INVALIDARG);
    EXPECT_EQ(editor->DeleteMarkup(markup, sheet), S_OK);
    EXPECT_EQ(editor->DeleteMarkup(markup, sheet), E_INVALIDARG);
    EXPECT_EQ(TakeEvents(),
              (Events{L"selected s/m", L"selected /", L"modified s/m", L"deleting s/m", L"OBJECTNODES "}));
    EXPECT_EQ(ComCollection::GetCount(Entry(page, kObjectNodesEntry)), 0);
    EXPECT_EQ(Draw(page).Inked().right, 0);
    // A copy made after the deletion must not bring the markup back from the document.
    EXPECT_EQ(Draw(ComPtr<IVnPage>::Adopt(CVnPageUtil::Create(page))).Inked().right, 0);
}

// A script calls by name through IDispatch. Content such as layers answers, while setting the
// source path, loading or dropping fails.
TEST_F(PageTest, AScriptReachesTheContentButNotTheViewersMembers)
{
    Load(Zpx(Sheet(kLayers)));
    const auto item = [](const Variant& collection, Variant key) {
        Variant found;
        CallMethod(ObjectOf<IDispatch>(collection), L"Item", {key}, &found);
        return ObjectOf<IDispatch>(found);
    };
    auto page = item(GetProperty(document_, L"Pages"), 1);
    const auto layer = item(item(GetProperty(page, L"Items"), kLayersEntry), L"Grid");
    EXPECT_EQ(PutProperty(layer, L"Visible", true), S_OK);
    EXPECT_EQ(TextOf(GetProperty(page, L"LayersExpression")), L"+Grid");

    EXPECT_TRUE(FAILED(PutProperty(document_, L"SourcePath", L"C:\\other.zpx")));
    EXPECT_TRUE(FAILED(CallMethod(document_, L"Load")));
    EXPECT_TRUE(FAILED(CallMethod(page, L"Drop")));

    // Both page and document are let go while the layer is still held. The layer can still tell
    // its name, but has nothing left to switch.
    page.Reset();
    ReleaseDocument();
    EXPECT_EQ(TextOf(GetProperty(layer, L"Name")), L"Grid");
    EXPECT_EQ(PutProperty(layer, L"Visible", false), CO_E_OBJNOTCONNECTED);
}

} // namespace
} // namespace mivra
