/*
 * Picks, loads and swaps the library that resources come from. A locale or a folder name leads to
 * a path, the path to a loaded library, and InstallResourceLanguage makes that the current
 * resource instance and frees the one before. KeepResourceInstance takes an extra loader reference
 * on the current library, so that handles in use survive a swap; FreeResourceLanguage drops these
 * references and returns to the own module.
 */
#include "support/locale_resources.h"

#include "framework/handles.h"

#include <map>
#include <mutex>

namespace mivra {
namespace {

constexpr wchar_t kEnglishFolder[] = L"ENU";
constexpr LANGID kEnglish = 0x0409;
constexpr LCID kSimplifiedChinese = 0x0804;

struct Language {
    std::wstring_view code;
    LANGID id;
};

// Full identifiers, because the primary language can be shared: PTB 0x0416 and PTG 0x0816 both
// have 0x16.
constexpr Language kLanguages[] = {
    {L"ARA", 0x0401}, {L"CAT", 0x0403}, {L"CHT", 0x0404}, {L"CHS", 0x0804}, {L"CSY", 0x0405}, {L"DAN", 0x0406},
    {L"DEU", 0x0407}, {L"ELL", 0x0408}, {L"ENU", 0x0409}, {L"ESN", 0x0C0A}, {L"ETI", 0x0425}, {L"FIN", 0x040B},
    {L"FRA", 0x040C}, {L"HEB", 0x040D}, {L"HUN", 0x040E}, {L"ITA", 0x0410}, {L"JPN", 0x0411}, {L"KOR", 0x0412},
    {L"LTH", 0x0427}, {L"LVI", 0x0426}, {L"NLD", 0x0413}, {L"NOR", 0x0414}, {L"PLK", 0x0415}, {L"PTB", 0x0416},
    {L"PTG", 0x0816}, {L"ROM", 0x0418}, {L"RUS", 0x0419}, {L"HRV", 0x041A}, {L"SKY", 0x041B}, {L"SVE", 0x041D},
    {L"THA", 0x041E}, {L"TRK", 0x041F}, {L"SLV", 0x0424}, {L"VIT", 0x042A}, {L"EUQ", 0x042D},
};

/// Controls may live on several threads.
std::mutex keptLibrariesMutex;
// At most one extra reference for a handle, however often it is kept.
std::map<HMODULE, UniqueLibrary> keptLibraries;

void ReplaceResourceInstance(HMODULE instance)
{
    const HMODULE replaced = ExchangeResourceInstance(instance);
    // Freed at the end of the scope, after the exchange, so the resource instance does not name an
    // unloaded library. The own module was not loaded here and is left alone.
    const UniqueLibrary owner(replaced == OwnModule() ? nullptr : replaced);
}

} // namespace

std::wstring LanguageFolderOfLocale(LCID locale)
{
    if (!IsValidLocale(locale, LCID_SUPPORTED)) return kEnglishFolder;
    // The primary language would not tell simplified from traditional Chinese.
    const LCID language = locale == kSimplifiedChinese ? locale : PRIMARYLANGID(locale);
    // Three letters and the terminator.
    wchar_t code[4];
    return GetLocaleInfoW(language, LOCALE_SABBREVLANGNAME, code, std::size(code)) ? code : kEnglishFolder;
}

std::wstring GetLanguageFolder(HMODULE module)
{
    if (!module) return LanguageFolderOfLocale(GetUserDefaultLCID());
    std::wstring directory = GetModuleDirectory(module);
    if (!directory.empty()) directory.pop_back();
    return directory.substr(directory.rfind(L'\\') + 1);
}

std::wstring BuildLocaleResourcePath(HMODULE module, std::wstring_view folder, std::wstring_view fileName)
{
    const std::wstring language = folder.empty() ? GetLanguageFolder(nullptr) : std::wstring(folder);
    return GetModuleDirectory(module) + language + L'\\' + std::wstring(fileName);
}

HMODULE LoadLocaleResource(HMODULE module, std::wstring_view folder, std::wstring_view fileName)
{
    for (const std::wstring_view language : {folder, std::wstring_view(kEnglishFolder)})
        if (const HMODULE library = LoadLibraryW(BuildLocaleResourcePath(module, language, fileName).c_str()))
            return library;
    const std::wstring text = L"Unable to load the following locale resource:\n" + std::wstring(fileName);
    MessageBoxW(nullptr, text.c_str(), L"Locale Resource Error", MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
}

bool InstallResourceLanguage(std::wstring_view folder)
{
    const HMODULE library = LoadLocaleResource(OwnModule(), folder, kResourceLibraryName);
    // Ownership passes on here; the next exchange frees the library.
    if (library) ReplaceResourceInstance(library);
    return library != nullptr;
}

void SwitchResourceLanguage(std::wstring_view folder)
{
    if (folder != GetLanguageFolder(ResourceInstance())) InstallResourceLanguage(folder);
}

HMODULE KeepResourceInstance()
{
    const HMODULE instance = ResourceInstance();
    // Loaded outside the mutex, which must not be held while waiting for the loader.
    UniqueLibrary reference(instance == OwnModule() ? nullptr : LoadLibraryW(GetModulePath(instance).c_str()));
    const std::lock_guard lock(keptLibrariesMutex);
    // When the handle is already kept, try_emplace leaves the new reference unmoved, and it is
    // freed on return, after the mutex is released.
    keptLibraries.try_emplace(instance, std::move(reference));
    return instance;
}

void FreeResourceLanguage()
{
    keptLibraries.clear();
    // The current library still has the reference from its installation, which this exchange gives
    // back.
    ReplaceResourceInstance(OwnModule());
}

LANGID LanguageCodeToLangId(std::wstring_view code)
{
    // The match is exact, case included, so "deu" gives English.
    for (const Language& language : kLanguages)
        if (language.code == code) return language.id;
    return kEnglish;
}

} // namespace mivra
