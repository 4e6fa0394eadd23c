#include "support/locale_resources.h"

#include "framework/com_object.h"
#include "idl/helpers.h"
#include "idl/host.h"
#include "tests/support/test_environment.h"

#include <atomic>
#include <thread>

namespace mivra {
namespace {

using namespace std::string_literals;

/// A host that keeps its own resources in a language folder, and tells where they are.
class HostWithResources : public ComObject<IServiceProvider, IVnServiceHandler> {
public:
    explicit HostWithResources(HMODULE resources) : resources_(resources) {}

    STDMETHODIMP QueryService(REFGUID service, REFIID iid, void** out) override
    {
        return service == IID_IVnServiceHandler ? QueryInterface(iid, out) : E_NOINTERFACE;
    }
    STDMETHODIMP RequestService(unsigned short service, VARIANT* answer) override
    {
        if (service != HOST_SERVICE_RESOURCE_MODULE || !answer) return E_NOTIMPL;
        answer->vt = VT_I8;
        answer->llVal = reinterpret_cast<LONG_PTR>(resources_);
        return S_OK;
    }

private:
    HMODULE resources_;
};

/// Answers the texts of the message boxes with the caption that appear while `work` runs, and closes each.
std::vector<std::wstring> MessageBoxesDuring(const wchar_t* caption, const std::function<void()>& work)
{
    std::vector<std::wstring> texts;
    std::atomic<bool> started = false, done = false;
    // A thread starts under the loader's lock, which the work may hold while its box is open.
    std::thread watcher([&] {
        for (HWND seen = nullptr; !done; Sleep(10), started = true) {
            const HWND box = FindWindowW(L"#32770", caption);
            if (!box || box == seen) continue;
            seen = box;
            EnumChildWindows(
                box,
                [](HWND child, LPARAM list) WINAPI -> BOOL {
                    wchar_t kind[16] = {}, text[512] = {};
                    GetClassNameW(child, kind, std::size(kind));
                    if (!lstrcmpiW(kind, L"Static") && GetWindowTextW(child, text, std::size(text)))
                        reinterpret_cast<std::vector<std::wstring>*>(list)->push_back(text);
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&texts));
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
    });
    while (!started) Sleep(1);
    work();
    done = true;
    watcher.join();
    return texts;
}

TEST(LocaleResources, ALocaleNamesTheFolderOfItsPrimaryLanguage)
{
    const std::pair<LCID, const wchar_t*> cases[] = {
        {0x0407, L"DEU"}, {0x0807, L"DEU"}, {0x0809, L"ENU"}, {0x0804, L"CHS"}, {0x7777, L"ENU"}};
    for (const auto& [locale, folder] : cases) EXPECT_EQ(LanguageFolderOfLocale(locale), folder) << locale;
}

TEST(LocaleResources, LanguageCodesAreExact)
{
    const std::pair<const wchar_t*, LANGID> cases[] = {
        {L"ESN", 0x0C0A}, {L"EUQ", 0x042D}, {L"deu", 0x0409}, {L"", 0x0409}};
    for (const auto& [code, language] : cases) EXPECT_EQ(LanguageCodeToLangId(code), language) << code;
}

TEST(LocaleResources, AMissingLanguageFallsBackToEnglish)
{
    const TemporaryFolder folder;
    const std::string resources = ReadWholeFile(ViewerPath(L"ENU\\MivraViewerRes.dll"));
    const UniqueLibrary library(LoadLibraryW(folder.Write(L"Library.dll", resources).c_str()));
    ASSERT_TRUE(library);
    folder.Write(L"ENU\\Texts.dll", resources);
    folder.Write(L"FRA\\Texts.dll", resources);

    for (const auto& [wanted, found] : {std::pair(L"FRA", L"FRA"), std::pair(L"DEU", L"ENU")}) {
        const UniqueLibrary loaded(LoadLocaleResource(library.get(), wanted, L"Texts.dll"));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(GetLanguageFolder(loaded.get()), found);
    }
}

TEST(LocaleResources, WithoutAnyResourcesTheLibraryTellsTheUserOnceAndDoesNotLoad)
{
    const TemporaryFolder folder;
    const std::wstring copy = folder.Write(L"Viewer.dll", ReadWholeFile(ViewerPath(L"MivraViewer.dll")));
    bool loaded = true;
    const auto texts = MessageBoxesDuring(L"Locale Resource Error",
                                          [&] { loaded = UniqueLibrary(LoadLibraryW(copy.c_str())) != nullptr; });
    EXPECT_FALSE(loaded);
    EXPECT_EQ(texts, std::vector<std::wstring>{L"Unable to load the following locale resource:\nMivraViewerRes.dll"});
}

TEST(LocaleResources, TheLibraryFollowsTheLanguageFolderOfItsHostsResources)
{
    const std::string resources = ReadWholeFile(ViewerPath(L"ENU\\MivraViewerRes.dll"));
    const TemporaryFolder host, viewer;
    const UniqueLibrary hostResources(LoadLibraryW(host.Write(L"FRA\\HostTexts.dll", resources).c_str()));
    ASSERT_TRUE(hostResources);
    const auto finder = CreateInstance<IObjectWithSite>(CLSID_VnServiceHandlerFinder);
    ASSERT_TRUE(finder);
    finder->SetSite(Make<HostWithResources>(hostResources.get())->KeepAlive());
    for (const wchar_t* language : {L"ENU", L"FRA"}) viewer.Write(language + L"\\MivraViewerRes.dll"s, resources);
    const auto isLoaded = [&](const wchar_t* language) {
        return GetModuleHandleW((viewer.Path() + language + L"\\MivraViewerRes.dll").c_str()) != nullptr;
    };

    const UniqueLibrary copy(
        LoadLibraryW(viewer.Write(L"Viewer.dll", ReadWholeFile(ViewerPath(L"MivraViewer.dll"))).c_str()));
    finder->SetSite(nullptr);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(isLoaded(L"FRA"));
    EXPECT_FALSE(isLoaded(L"ENU")) << "the library of the user's language is let go";
}

TEST(LocaleResources, ASwitchFreesTheLibraryUnlessAControlKeepsIt)
{
    const auto pathOf = [](const wchar_t* language) {
        return BuildLocaleResourcePath(OwnModule(), language, kResourceLibraryName);
    };
    const auto isLoaded = [&](const wchar_t* language) {
        return GetModuleHandleW(pathOf(language).c_str()) != nullptr;
    };
    const wchar_t* const languages[] = {L"EUQ", L"ETI", L"VIT"};
    for (const wchar_t* language : languages) {
        CreateDirectoryW((GetModuleDirectory(OwnModule()) + language).c_str(), nullptr);
        ASSERT_TRUE(CopyFileW(ViewerPath(L"ENU\\MivraViewerRes.dll").c_str(), pathOf(language).c_str(), FALSE));
    }

    SwitchResourceLanguage(L"EUQ");
    SwitchResourceLanguage(L"ETI");
    EXPECT_FALSE(isLoaded(L"EUQ"));
    EXPECT_EQ(KeepResourceInstance(), KeepResourceInstance());
    SwitchResourceLanguage(L"VIT");
    EXPECT_EQ(GetLanguageFolder(ResourceInstance()), L"VIT");
    EXPECT_TRUE(isLoaded(L"ETI"));

    FreeResourceLanguage();
    for (const wchar_t* language : languages) {
        EXPECT_FALSE(isLoaded(language)) << language;
        DeleteFileW(pathOf(language).c_str());
        RemoveDirectoryW((GetModuleDirectory(OwnModule()) + language).c_str());
    }
}

} // namespace
} // namespace mivra
