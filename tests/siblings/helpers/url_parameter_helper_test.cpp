/*
 * Tests the helper that parses, writes and merges the parameters of a viewer's address, and
 * follows links. Parameter lists are IVnItemCollection objects whose items are IVnParameter
 * objects. A RecordingViewer stands for the control and notes the calls that Navigate makes on it,
 * in order. The mail test differs: it replaces the user's mailto command in the registry for its
 * duration and watches what is started.
 */
#include "framework/variant.h"
#include "host/viewer_defaults.h"
#include "idl/helpers.h"
#include "tests/support/test_environment.h"

#include <algorithm>

namespace mivra {
namespace {

// Overrides just the source path and the calls that Navigate is expected to make; the rest comes
// from ViewerDefaults.
class RecordingViewer : public ComObject<ViewerDefaults> {
public:
    explicit RecordingViewer(std::wstring source) : source_(std::move(source)) {}

    STDMETHODIMP get_SourcePath(BSTR* path) override { return ReturnText(source_, path); }
    STDMETHODIMP put_SourcePath(BSTR path) override { return Record(L"open", path); }
    STDMETHODIMP put__ViewerParams(BSTR query) override { return Record(L"params", query); }
    STDMETHODIMP NavigateToUrl(BSTR url) override { return Record(L"navigate", url); }

    std::wstring calls;

private:
    HRESULT Record(const std::wstring& call, BSTR text)
    {
        // Calls are joined by ", " so that one comparison checks their number, order and
        // arguments.
        calls += (calls.empty() ? L"" : L", ") + call + L' ' + text;
        return S_OK;
    }

    std::wstring source_;
};

class UrlParameterHelperTest : public testing::Test {
protected:
    ComPtr<IVnItemCollection> Parse(std::wstring_view text)
    {
        ComPtr<IVnItemCollection> list;
        EXPECT_EQ(helper_->Parse(Bstr(text), list.Put()), S_OK);
        return list;
    }

    /// "name:value|" for each parameter.
    std::wstring Read(std::wstring_view text)
    {
        const auto list = Parse(text);
        std::wstring entries;
        Variant item;
        // Indexes start at 1, and the first one that get_Item refuses ends the loop.
        for (long index = 1; list->get_Item(Variant(index), item.Put()) == S_OK; ++index)
            entries += GetText(list, &IVnItemCollection::get_ItemName, index) + L':' +
                       GetText(ObjectOf<IVnParameter>(item), &IVnParameter::get_Value) + L'|';
        return entries;
    }

    const ComPtr<IUrlParameterHelper> helper_ = CreateInstance<IUrlParameterHelper>(CLSID_UrlParameterHelper);
};

TEST_F(UrlParameterHelperTest, ReadsQuotedAndEncodedValues)
{
    // Names come back in lower case. A quoted value is taken literally, so %25 stays, and its
    // closing quote is the one before an & or the end, which lets "Tom's R&D" through; a quote
    // never closed belongs to the value. Unquoted values are decoded as UTF-8, with + and broken
    // escapes left alone. A part without a name is dropped, and a repeated name replaces the value
    // in its first place: a=1&b=2&A=3 gives a:3, b:2.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"", L""},
        {L"?doctype=mivra&PAGE=Sheet%202", L"doctype:mivra|page:Sheet 2|"},
        {L"?View='Plan'&Page='Sheet 2'", L"view:Plan|page:Sheet 2|"},
        {L"View='Tom's R&D 50%25'&page=''", L"view:Tom's R&D 50%25|page:|"},
        {L"view='open&page=1", L"view:'open|page:1|"},
        {L"a=%C3%A4\u00F6+%zz%4&&=x&flag", L"a:\u00E4\u00F6+%zz%4|flag:|"},
        {L"a=1&b=2&A=3", L"a:3|b:2|"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Read(text), expected) << text;
}

TEST_F(UrlParameterHelperTest, WritesWhatItCanReadBack)
{
    const auto list = Parse(L"");
    EXPECT_EQ(GetText(helper_, &IUrlParameterHelper::ToString, list), L"");
    // Holds what the syntax uses itself, an escape that must not turn into "A", and a character
    // that takes two UTF-16 units.
    const std::wstring awkward = L"'a'&b=c %41 \u4E2D\U0001F600?#";
    helper_->SetValue(list, L"Page"_bstr, L"first"_bstr);
    // Names match without case, so this replaces "first" rather than adding a second page.
    helper_->SetValue(list, L"page"_bstr, Bstr(awkward));
    const std::wstring text = GetText(helper_, &IUrlParameterHelper::ToString, list);
    EXPECT_TRUE(text.starts_with(L"?page="));
    EXPECT_EQ(Read(text), L"page:" + awkward + L'|');

    // The first text wins where both have a name, so view becomes B, written without its quotes;
    // the other parameter of the second text is kept.
    EXPECT_EQ(GetText(helper_, &IUrlParameterHelper::Merge, L"?View='B'"_bstr, L"?view=A&layersexpression=-*"_bstr),
              L"?view=B&layersexpression=-*");
}

TEST_F(UrlParameterHelperTest, TitleIsTheFileName)
{
    // A file path is not decoded, so # and %25 stay in its title. In a URL the query and fragment
    // go first, or the slash in "a/b" would be taken for the last one, and then %20 is decoded.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {LR"(C:\Plans\Site #2 100%25.zpx)", L"Site #2 100%25.zpx"},
        {LR"(\\?\C:\Plans\site.zpx)", L"site.zpx"},
        {L"https://example.com/a/Site%20plan.zpx?from=a/b#top", L"Site plan.zpx"},
        {L"", L""},
    };
    for (const auto& [name, title] : cases)
        EXPECT_EQ(GetText(helper_, &IUrlParameterHelper::GetDocumentTitle, Bstr(name)), title);
}

TEST_F(UrlParameterHelperTest, NavigatesToQueriesAndDocuments)
{
    constexpr wchar_t kFile[] = LR"(C:\Plans\a\site.zpx)";
    constexpr wchar_t kUrl[] = L"https://example.com/a/site.zpx?key=1";
    const struct {
        const wchar_t *source, *link, *calls;
    } cases[] = {
        {kFile, L"?View='Plan'", L"params ?View='Plan'"},
        {kFile, L"../b/other.ZPX", LR"(open C:\Plans\b\other.ZPX)"},
        {kFile, L"other.zpx?page=2", LR"(open C:\Plans\a\other.zpx, params ?page=2)"},
        {kFile, L"other.zpx#Plan", LR"(open C:\Plans\a\other.zpx, navigate #Plan)"},
        {kFile, L"file:///D:/other.zpx", L"open file:///D:/other.zpx"},
        {kUrl, L"../b/other.zpx?page=2", L"open https://example.com/b/other.zpx?page=2, params ?page=2"},
    };
    for (const auto& [source, link, calls] : cases) {
        // A new viewer for each case, so the calls start out empty.
        const auto viewer = Make<RecordingViewer>(source);
        EXPECT_EQ(helper_->Navigate(nullptr, viewer->KeepAlive(), Bstr(link)), S_OK) << link;
        EXPECT_EQ(viewer->calls, calls);
    }
}

TEST_F(UrlParameterHelperTest, ALinkNeverRunsAScriptOrAProgram)
{
    using namespace std::literals;
    const auto viewer = Make<RecordingViewer>(LR"(C:\Plans\site.zpx)");
    // A .zpx in a comment, in the query or behind a null character does not make a document of a
    // link. The sv suffix matters for the last of these, as a plain literal would end at the null.
    for (const std::wstring_view link :
         {L"javascript:alert(1)//.zpx"sv, L" VBScript:x"sv, L"notepad.exe"sv, LR"(\\server\share\run.bat)"sv,
          L"file:///C:/windows/notepad.exe"sv, L"notepad.exe?x.zpx"sv, L"notepad.exe\0.zpx"sv, L"ms-help://a.zpx"sv}) {
        EXPECT_TRUE(FAILED(helper_->Navigate(nullptr, viewer->KeepAlive(), Bstr(link)))) << link.data();
    }
    // Failing is not enough: the viewer must not have been called for any of the links either.
    EXPECT_EQ(viewer->calls, L"");
}

TEST_F(UrlParameterHelperTest, HandsMailAddressesToTheUsersProgramAsOneArgument)
{
    const TemporaryFolder folder;
    const std::wstring output = folder.Path() + L"address.txt";
    // The shell puts the address in place of %1, and echo writes the argument with its quotes to
    // the file.
    const std::wstring command = L"cmd.exe /c echo \"%1\"> \"" + output + L'"';
    constexpr wchar_t kKey[] = LR"(mailto\shell\open\command)";
    wchar_t original[MAX_PATH] = L"";
    LONG bytes = sizeof original;
    RegQueryValueW(HKEY_CLASSES_ROOT, kKey, original, &bytes);
    // Set up before the value is replaced, so the user's command comes back even when an assertion
    // leaves the test early.
    const ScopeExit restore([&] { RegSetValueW(HKEY_CLASSES_ROOT, kKey, REG_SZ, original, 0); });
    ASSERT_EQ(RegSetValueW(HKEY_CLASSES_ROOT, kKey, REG_SZ, command.c_str(), 0), ERROR_SUCCESS);

    // The quote inside the address would close the quoted %1 and turn -x into an argument of its
    // own if it were passed on as it is.
    ASSERT_EQ(helper_->Navigate(nullptr, Make<RecordingViewer>(L"")->KeepAlive(), L"mailto:a@example.com\" -x"_bstr),
              S_OK);
    // The file exists before echo has finished, so the wait is for the line's end and not for the
    // file.
    ASSERT_TRUE(PumpUntil([&] { return ReadWholeFile(output).ends_with('\n'); }));
    const std::string argument = ReadWholeFile(output);
    EXPECT_TRUE(argument.starts_with("\"mailto:a@example.com")) << argument;
    // Just the two quotes of the command itself may be left.
    EXPECT_EQ(std::ranges::count(argument, '"'), 2) << argument;
}

} // namespace
} // namespace mivra
