/*
 * Decides whether files carried by a document may be opened, and opens them through Explorer. One
 * function reads the permission from the settings key, another classifies a path by its last
 * extension, and the opening function repeats that classification itself. It does not ask for the
 * permission, so a caller has to check that first.
 */
#include "control/embedded_resource.h"

#include <shellapi.h>

#include "framework/text.h"
#include "framework/user_text.h"
#include "support/registry.h"

namespace mivra {
namespace {

constexpr std::wstring_view kExecutableTypes =
    L".ade;.adp;.app;.application;.appref-ms;.appx;.appxbundle;.bas;.bat;.cab;.chm;.cmd;.com;.cpl;.diagcab;.dll;.drv;"
    L".exe;.gadget;.hlp;.hta;.img;.inf;.ins;.iso;.isp;.jar;.jnlp;.js;.jse;.library-ms;.lnk;.mde;.msc;.msi;.msix;.msp;"
    L".mst;.msu;.ocx;.pif;.pl;.ps1;.ps1xml;.psc1;.psd1;.psm1;.py;.pyc;.pyw;.reg;.scf;.scr;.sct;.search-ms;"
    L".settingcontent-ms;.shb;.shs;.sys;.url;.vb;.vbe;.vbs;.vhd;.vhdx;.website;.ws;.wsc;.wsf;.wsh;.xbap;.xll";

// For ".js;.lnk" the first pass compares ".js" and drops four characters, separator included. The
// last type has no separator, so the minimum keeps remove_prefix within the view.
bool Lists(std::wstring_view types, std::wstring_view extension)
{
    while (!types.empty()) {
        const std::wstring_view type = types.substr(0, types.find(L';'));
        if (EqualsIgnoringCase(type, extension)) return true;
        types.remove_prefix(std::min(type.size() + 1, types.size()));
    }
    return false;
}

std::wstring UsersProgramTypes()
{
    // The first call counts the terminator and the second does not, so the resize cuts it off. An
    // unset variable gives an empty list.
    std::wstring types(GetEnvironmentVariableW(L"PATHEXT", nullptr, 0), L'\0');
    types.resize(GetEnvironmentVariableW(L"PATHEXT", types.data(), static_cast<DWORD>(types.size())));
    return types;
}

} // namespace

bool MayOpenEmbeddedResources()
{
    RegistryKey key;
    std::wstring permission;
    // A missing key, a missing value or any other text, even in different case, means no.
    return RegistryStore::OpenSettingsKey(key) == ERROR_SUCCESS && key.ReadString(L"Embedded Resources", permission) &&
           permission == L"Allow Open";
}

bool IsExecutablePath(std::wstring_view path)
{
    // Either character would end the quoted argument that OpenEmbeddedResource builds before the
    // path does.
    if (path.find(L'"') != path.npos || path.find(L'\0') != path.npos) return true;

    std::wstring_view name = WithoutFolders(path);
    // The file system drops trailing dots and blanks, and takes what follows a colon as a stream of the file.
    name = name.substr(0, name.find_last_not_of(L". ") + 1);
    // A name of nothing but dots and blanks ends up empty here, because npos + 1 wraps to 0.
    if (name.empty() || name.find(L':') != name.npos) return true;

    const size_t dot = name.rfind(L'.');
    if (dot == name.npos) return false;
    const std::wstring_view extension = name.substr(dot);
    // A class identifier in place of an extension chooses any handler at all.
    return extension.starts_with(L".{") || Lists(kExecutableTypes, extension) || Lists(UsersProgramTypes(), extension);
}

void OpenEmbeddedResource(HWND owner, const std::wstring& path)
{
    if (IsExecutablePath(path)) return;

    // The request only borrows this buffer, so it has to outlive the ShellExecuteExW call.
    const std::wstring quoted = L'"' + path + L'"';
    SHELLEXECUTEINFOW request{};
    request.cbSize = sizeof request;
    request.hwnd = owner;
    request.lpVerb = L"open";
    request.lpFile = L"explorer.exe";
    request.lpParameters = quoted.c_str();
    request.nShow = SW_SHOWNORMAL;
    ShellExecuteExW(&request);
}

} // namespace mivra
