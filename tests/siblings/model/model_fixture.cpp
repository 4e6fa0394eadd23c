/*
 * Runs documents of the model in a test and records what they report. Recorder is connected to a
 * document, and to a page on request, and turns callbacks into short strings in events_, while the
 * result, progress and error text go to fields of their own. Start and StartFile begin a load that
 * needs messages pumped, and Finish waits for its end; Load does the whole in one blocking call.
 * The free functions build input text and read pages back as rows or pixels. The destructor
 * requires that the model has let go of its objects.
 */
#include "tests/siblings/model/model_fixture.h"

#include <shlwapi.h>

#include <algorithm>

#include "framework/text.h"

namespace mivra {

// Works on the fields of the test it was made for, so it must not be called after that test is
// gone. Methods that answer S_FALSE leave no trace in events_, which keeps the expected lists
// short.
class ModelTest::Recorder : public ComObject<IVnDocumentEvents, IVnMivraDocumentEvents, IMarkupEvents, IVnPageEvents> {
public:
    explicit Recorder(ModelTest& test) : test_(test) {}

    STDMETHODIMP OnDocumentLoadBegin(IDispatch*) override { return Note(L"begin"); }
    STDMETHODIMP OnDocumentLoadEnd(IDispatch*, long result) override
    {
        // Stored before the event is noted, so a listener called for the end already finds the
        // result.
        test_.result_ = result;
        return Note(FormatText(L"end %ld", result));
    }
    STDMETHODIMP OnVnPageAvailable(IDispatch* page) override
    {
        return Note(L"page " + GetText(QueryInterfaceOrNull<IVnPage>(page), &IVnPage::get_Name));
    }

    // Not noted, since OnVnPageAvailable records the page already and it would appear twice.
    STDMETHODIMP OnPageAvailable(IDispatch*) override { return S_FALSE; }
    STDMETHODIMP OnDocumentProgress(long percent) override
    {
        // Kept out of events_, because the number of progress calls depends on the size of the
        // input.
        test_.progress_.push_back(percent);
        return S_OK;
    }
    STDMETHODIMP OnDocumentError(ULONG group, long code, VARIANT data, VARIANT_BOOL) override
    {
        // The data is a number for some errors, such as the version 250, and a text for others.
        // The value stays until the next error; a later load that succeeds does not clear it.
        test_.errorDetail_ = data.vt == VT_I4 ? std::to_wstring(data.lVal) : std::wstring(TextOf(data));
        return Note(FormatText(L"error %lu %ld", group, code));
    }
    STDMETHODIMP OnDocumentWarning(ULONG group, long code, VARIANT data) override
    {
        return Note(FormatText(L"warning %lu %lX %ld", group, code, data.lVal));
    }
    STDMETHODIMP OnBookmarks(IDispatch*) override { return Note(L"bookmarks"); }
    STDMETHODIMP OnDocumentProperties(IDispatch*) override { return Note(L"properties"); }
    STDMETHODIMP OnDocumentVersion(long, BSTR, VARIANT_BOOL*) override { return S_FALSE; }

    STDMETHODIMP OnMarkupCreated(IDispatch* markup, BSTR page) override { return Note(L"created", markup, page); }
    STDMETHODIMP OnDeletingMarkup(IDispatch* markup, BSTR page) override { return Note(L"deleting", markup, page); }
    STDMETHODIMP OnMarkupModified(IDispatch* markup, BSTR page) override { return Note(L"modified", markup, page); }
    STDMETHODIMP OnMarkupSelected(IDispatch* markup, BSTR page) override { return Note(L"selected", markup, page); }

    STDMETHODIMP OnPageLoadBegin(IDispatch*) override { return Note(L"page begin"); }
    STDMETHODIMP OnPageLoadEnd(IDispatch*, long result) override { return Note(FormatText(L"page end %ld", result)); }
    STDMETHODIMP OnPaperColorReceived(OLE_COLOR color) override { return Note(FormatText(L"paper %06lX", color)); }
    STDMETHODIMP OnSetView(BSTR name) override { return Note(FormatText(L"view '%s'", name)); }
    STDMETHODIMP OnCollectionChanged(BSTR name, BSTR item) override { return Note(FormatText(L"%s %s", name, item)); }
    STDMETHODIMP OnBeginCanvasUpdate(ULONG, IDispatch*) override { return S_FALSE; }
    STDMETHODIMP OnEndCanvasUpdate(ULONG) override { return S_FALSE; }
    STDMETHODIMP OnPageProgress(long) override { return S_FALSE; }
    STDMETHODIMP OnUpdatedThumbnail(IDispatch*) override { return S_FALSE; }
    STDMETHODIMP OnSceneWarning(ULONG, VARIANT) override { return S_FALSE; }
    STDMETHODIMP OnSceneError(ULONG, VARIANT) override { return S_FALSE; }
    STDMETHODIMP OnResourceLoadBegin(IDispatch*, VARIANT_BOOL*) override { return S_FALSE; }
    STDMETHODIMP OnPageLoadPrivateData(IDispatch*, long) override { return S_FALSE; }
    STDMETHODIMP OnPaperChanged(IDispatch*) override { return S_FALSE; }

private:
    HRESULT Note(const std::wstring& event)
    {
        // Events must arrive on the thread that made the recorder, even though sheets are read and
        // parsed on others.
        EXPECT_EQ(GetCurrentThreadId(), thread_) << event;
        test_.events_.push_back(event);
        // Calls a copy, since a listener may replace or clear listener_ while it runs, which would
        // otherwise destroy the function being executed. The event is already in the list by then.
        if (const auto listener = test_.listener_) listener(event);
        return S_OK;
    }

    HRESULT Note(const wchar_t* what, IDispatch* markup, BSTR page)
    {
        const std::wstring name = GetText(QueryInterfaceOrNull<IVnPageObject>(markup), &IVnPageObject::get_Name);
        // Gives, for example, "created a/m" for the markup m on the page a.
        return Note(FormatText(L"%s %s/%s", what, page, name.c_str()));
    }

    ModelTest& test_;
    const DWORD thread_ = GetCurrentThreadId();
};

std::string Sheet(const std::string& content, const std::string& id)
{
    // The size equals the 100 pixels per side in Draw, so one unit is one pixel. The content goes
    // in unescaped and without added line breaks: tests rely on passing broken markup and on
    // counting lines.
    return "<sheet id='" + id + "' width='100' height='100'>" + content + "</sheet>";
}

std::string Zpx(const std::string& content)
{
    return "<zpx version='1'>" + content + "</zpx>";
}

std::string Padding()
{
    // With its delimiters this is 100,007 bytes, more than one parser read of 64 KB.
    return "<!--" + std::string(100'000, 'x') + "-->";
}

ComPtr<IStream> StreamOf(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const BYTE*>(text.data());
    // SHCreateMemStream copies the bytes, so the text may be a temporary. It returns a new
    // reference, which Adopt takes without counting it again.
    return ComPtr<IStream>::Adopt(SHCreateMemStream(bytes, static_cast<UINT>(text.size())));
}

ComPtr<IVnItemCollection> Entry(IVnPage* page, const wchar_t* name)
{
    const auto items = GetObjectAs<IVnItemCollection>(page, &IVnPage::get_Items);
    return ComCollection::GetItemByName<IVnItemCollection>(items, name);
}

std::vector<std::wstring> Rows(IVnItemCollection* properties)
{
    std::vector<std::wstring> rows;
    for (long i = 1; i <= ComCollection::GetCount(properties); ++i) {
        const auto property = ComCollection::GetItemByIndex<IVnProperty>(properties, i);
        // Gives "name=value" with the suffix directly behind. The indexed string is the category
        // and the name run together, so Area in the category Size becomes "SizeArea=12 m2".
        rows.push_back(GetIndexedString(properties, i) + L"=" + GetPropertyValue(property) +
                       GetText(property, &IVnProperty::get_ValueSuffix));
    }
    return rows;
}

MivraScene& SceneOf(IVnPage* page)
{
    // The property hands the scene over as a number. The reference does not keep the scene alive,
    // so the page must outlive its use.
    return *static_cast<MivraScene*>(PointerOf(Get(page, &IVnPage::get_Scene)));
}

Pixels Draw(IVnPage* page)
{
    constexpr int kSide = 100;
    // Makes Load return with the page complete, so that the scene can be printed in the next steps
    // without pumping messages.
    page->put_Asynchronous(VARIANT_FALSE);
    EXPECT_EQ(page->Load(), S_OK);

    Pixels pixels(kSide, kSide);
    MivraPrintCanvas canvas;
    canvas.SetScene(&SceneOf(page));
    canvas.SetDC(pixels.Dc());
    canvas.SetSize(kSide, kSide);
    const auto paper = GetPagePaper(page);
    // The whole paper is printed onto the square of pixels, whatever its size in its own units.
    const MivraPoint size{Get(paper, &IVnPagePaper::get_Width), Get(paper, &IVnPagePaper::get_Height)};
    EXPECT_EQ(canvas.Print({0, 0}, size, false, true, kWholePictureEdges), S_OK);
    return pixels;
}

ModelTest::ModelTest() : recorder_(Make<Recorder>(*this)->KeepAlive())
{
    NewDocument();
}

// No test may leave an object or a reading thread behind.
ModelTest::~ModelTest()
{
    // The document and the page connection must go first, as either can keep objects of the model
    // alive.
    ReleaseDocument();
    pageConnection_.Disconnect();
    // DllCanUnloadNow gives S_OK once the library counts no more objects in use. Messages are
    // pumped meanwhile, because a reading thread may still need a moment to finish.
    const auto canUnload = FindExport<HRESULT WINAPI()>(GetModuleHandleW(L"MivraModel.dll"), "DllCanUnloadNow");
    EXPECT_TRUE(PumpUntil([&] { return canUnload() == S_OK; }));
}

void ModelTest::NewDocument()
{
    document_ = CreateInstance<IVnDocument>(CLSID_ModelDocument);
    const IID interfaces[] = {IID_IVnDocumentEvents, IID_IVnMivraDocumentEvents, IID_IMarkupEvents};
    for (size_t i = 0; i < std::size(interfaces); ++i)
        ThrowIfFailed(documentConnections_[i].Connect(document_, interfaces[i], recorder_));
    // Cleared after the former document was replaced, so nothing it reported is left in the list.
    // The listener, the progress and the error detail keep their values.
    events_.clear();
    result_.reset();
}

void ModelTest::ReleaseDocument()
{
    // Disconnected before the release, so the document's going away is not recorded.
    for (Connection& connection : documentConnections_) connection.Disconnect();
    document_.Reset();
}

void ModelTest::Start(IStream* stream)
{
    document_->put_SourceStream(stream);
    // The temporary pointer holds the document during the call, even if document_ is reset
    // meanwhile.
    EXPECT_EQ(ComPtr(document_)->Load(), S_OK);
}

void ModelTest::StartFile(const std::wstring& path)
{
    document_->put_SourcePath(Bstr(path));
    EXPECT_EQ(document_->Load(), S_OK);
}

long ModelTest::Finish()
{
    EXPECT_TRUE(PumpUntil([&] { return result_.has_value(); }));
    // Takes the result out, so the next Finish waits for a new end. If none came, the check above
    // has failed, and E_PENDING, a negative value, is returned.
    return std::exchange(result_, {}).value_or(E_PENDING);
}

long ModelTest::Load(std::string_view text)
{
    NewDocument();
    document_->put_SourceStream(StreamOf(text));
    const HRESULT outcome = document_->LoadAndWait();
    // The end must have been reported before LoadAndWait returned; value() throws if it was not.
    const long result = std::exchange(result_, {}).value();
    // The returned HRESULT and the result of the end event must agree on success or failure.
    EXPECT_EQ(FAILED(outcome), result < 0);
    return result;
}

ComPtr<IVnPage> ModelTest::OpenSheet(const std::string& content)
{
    EXPECT_EQ(Load(Zpx(Sheet(content))), 0) << errorDetail_;
    const ComPtr<IVnPage> page = PageNamed(L"s");
    Listen(page);
    // Forgets the events of the load, so a test sees only what happens on the open page.
    events_.clear();
    return page;
}

ComPtr<IVnPage> ModelTest::PageNamed(const wchar_t* id) const
{
    // The name of a page in the collection is the id of its sheet, not its title.
    return ComCollection::GetItemByName<IVnPage>(GetObjectAs<IVnItemCollection>(document_, &IVnDocument::get_Pages),
                                                 id);
}

long ModelTest::PageCount() const
{
    return ComCollection::GetCount(GetObjectAs<IVnItemCollection>(document_, &IVnDocument::get_Pages));
}

void ModelTest::Listen(IVnPage* page)
{
    ThrowIfFailed(pageConnection_.Connect(page, IID_IVnPageEvents, recorder_));
}

bool ModelTest::WaitFor(const std::wstring& event)
{
    // Looks through the events not yet taken, so it succeeds at once if the event has come
    // already, and waits in vain if TakeEvents has removed it.
    return PumpUntil([&] { return std::ranges::find(events_, event) != events_.end(); });
}

} // namespace mivra
