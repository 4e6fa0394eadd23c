#include "support/locale_resources.h"

#include "tests/support/test_environment.h"

namespace mivra {
namespace {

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
