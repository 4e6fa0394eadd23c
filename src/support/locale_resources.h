#pragma once

#include "framework/module.h"

#include <string>
#include <string_view>

// Texts, dialogs, menus and pictures live in one resource library per language, in a folder beside this library that
// is named by the language's three-letter code. An empty folder name stands for the user's default language.
namespace mivra {

inline constexpr wchar_t kResourceLibraryName[] = L"MivraViewerRes.dll";

/// The name of the folder that holds `module`; for null, that of the user's default language.
std::wstring GetLanguageFolder(HMODULE module);
std::wstring LanguageFolderOfLocale(LCID locale);

std::wstring BuildLocaleResourcePath(HMODULE module, std::wstring_view folder, std::wstring_view fileName);

/// Falls back to English, and tells the user when even that is missing. The caller frees the library.
HMODULE LoadLocaleResource(HMODULE module, std::wstring_view folder, std::wstring_view fileName);

/// Makes the resource library of a language folder the resource instance. False, and no change, when none loads.
bool InstallResourceLanguage(std::wstring_view folder = {});
/// The same, unless the resource instance already comes from that folder.
void SwitchResourceLanguage(std::wstring_view folder);
/// Answers the resource instance and keeps it loaded until FreeResourceLanguage, whatever replaces it. A control's
/// commands, tools and host hold on to the handle, while the next control may bring another language.
HMODULE KeepResourceInstance();
/// For the unloading of the library.
void FreeResourceLanguage();

/// English (United States) for a code that is not known.
LANGID LanguageCodeToLangId(std::wstring_view code);

} // namespace mivra
