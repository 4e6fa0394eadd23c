/*
 * Hands out class factories for the rows of ClassTable and writes or removes the registry keys by
 * which COM finds those classes. A class id is looked up to a row, and the factory made from it
 * calls that row's creator for each new object. One list of keys and values, built from a row,
 * drives both registration and unregistration, so a key added to the list is cleaned up too.
 * Helpers report failure by throwing ComError, which the functions that answer an HRESULT stop at
 * their Boundary. Later steps build on keys that earlier ones wrote or deleted, so their order
 * matters.
 */
#include "framework/com_server.h"

#include "framework/bstr.h"
#include "framework/control.h"
#include "framework/handles.h"
#include "framework/text.h"

#include <comcat.h>
#include <objsafe.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace mivra {
namespace {

class ClassFactory : public ComObject<IClassFactory> {
public:
    explicit ClassFactory(ObjectCreator create) : create_(create) {}

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override
    {
        return Boundary([&] {
            if (!out) return E_POINTER;
            *out = nullptr;
            // An aggregating caller must get the non-delegating IUnknown, as any other interface
            // would pass its reference counting on to the outer object.
            if (outer && iid != IID_IUnknown) return CLASS_E_NOAGGREGATION;
            // The temporary pointer holds the object during the query and lets go afterwards. On
            // success the caller's reference remains; with an unsupported interface the new object
            // is destroyed here.
            return create_(outer)->QueryInterface(iid, out);
        });
    }

    STDMETHODIMP LockServer(BOOL lock) override
    {
        ModuleLock::Add(lock ? 1 : -1);
        return S_OK;
    }

private:
    ObjectCreator create_;
};

/// A key below HKEY_CLASSES_ROOT, with one value or none.
struct RegistryEntry {
    std::wstring key;
    // No text means the key is created and no value written, while an empty text does write an
    // empty value.
    std::optional<std::wstring> text = {};
    // Null names the key's default value.
    const wchar_t* valueName = nullptr;
};

CATID safeCategories[] = {CATID_SafeForScripting, CATID_SafeForInitializing};

// Null when the module carries no type library as resource 1, which callers treat as normal; a
// library that is there but fails to load throws. REGKIND_NONE keeps the load from registering
// anything.
ComPtr<ITypeLib> OwnTypeLibrary()
{
    ComPtr<ITypeLib> library;
    if (FindResourceW(OwnModule(), MAKEINTRESOURCEW(1), L"TYPELIB"))
        ThrowIfFailed(LoadTypeLibEx(GetModulePath(OwnModule()).c_str(), REGKIND_NONE, library.Put()));
    return library;
}

TLIBATTR AttributesOf(ITypeLib& library)
{
    TLIBATTR* attributes = nullptr;
    ThrowIfFailed(library.GetLibAttr(&attributes));
    const ScopeExit release([&] { library.ReleaseTLibAttr(attributes); });
    // The copy is made before `release` gives the library its structure back.
    return *attributes;
}

std::wstring ClassKey(const ClassEntry& entry)
{
    return L"CLSID\\" + GuidText(entry.classId);
}

std::wstring VersionedProgId(const ClassEntry& entry)
{
    return entry.progId + std::wstring(L".1");
}

// Also read by UnregisterComClass, which takes the key names from it. A key may occur twice with
// different values, as InprocServer32 does.
std::vector<RegistryEntry> RegistryEntries(const ClassEntry& entry)
{
    const std::wstring module = GetModulePath(OwnModule());
    if (module.empty()) throw ComError{LastErrorResult()};
    const std::wstring classId = GuidText(entry.classId), key = ClassKey(entry);
    const std::wstring progId = entry.progId, versioned = VersionedProgId(entry);
    const bool control =
        entry.registration == Registration::kControl || entry.registration == Registration::kSafeControl;
    const wchar_t* threading = entry.registration == Registration::kMainThreadObject ? L"" : L"apartment";

    std::vector<RegistryEntry> entries = {
        {versioned, entry.description},    {versioned + L"\\CLSID", classId},
        {progId, entry.description},       {progId + L"\\CLSID", classId},
        {progId + L"\\CurVer", versioned}, {key, entry.description},
        {key + L"\\ProgID", versioned},    {key + L"\\VersionIndependentProgID", progId},
    };
    if (!control) entries.push_back({key + L"\\Programmable"});
    entries.push_back({key + L"\\InprocServer32", module});
    entries.push_back({key + L"\\InprocServer32", threading, L"ThreadingModel"});
    if (control) {
        entries.push_back({key + L"\\Control"});
        entries.push_back({key + L"\\ToolboxBitmap32", module + L", 1"});
        entries.push_back({key + L"\\MiscStatus", L"0"});
        // The subkey 1 is the status for DVASPECT_CONTENT; the 0 above it answers for aspects
        // without a subkey.
        entries.push_back({key + L"\\MiscStatus\\1", std::to_wstring(kControlMiscStatus)});
    }
    entries.push_back({key, L"", L"AppID"});
    if (const auto library = OwnTypeLibrary())
        entries.push_back({key + L"\\TypeLib", GuidText(AttributesOf(*library).guid)});
    if (control) entries.push_back({key + L"\\Version", L"1.0"});
    return entries;
}

void Write(const RegistryEntry& entry)
{
    HKEY opened = nullptr;
    const LSTATUS created =
        RegCreateKeyExW(HKEY_CLASSES_ROOT, entry.key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &opened, nullptr);
    ThrowIfFailed(HRESULT_FROM_WIN32(created));
    const UniqueKey key(opened);
    if (!entry.text) return;
    // REG_SZ data counts its terminating null: "1.0" is 4 characters, so 8 bytes.
    const auto bytes = static_cast<DWORD>((entry.text->size() + 1) * sizeof(wchar_t));
    const LSTATUS written =
        RegSetValueExW(opened, entry.valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(entry.text->c_str()), bytes);
    ThrowIfFailed(HRESULT_FROM_WIN32(written));
}

void DeleteTree(const std::wstring& key)
{
    const LSTATUS status = RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str());
    // A key that is already gone counts as deleted, so a first registration and a repeated
    // unregistration both get through.
    if (status != ERROR_FILE_NOT_FOUND) ThrowIfFailed(HRESULT_FROM_WIN32(status));
}

// A key that other programs may share: it goes only once nothing is left below it.
void DeleteNamedKey(const std::wstring& name)
{
    HKEY opened = nullptr;
    LSTATUS status = RegOpenKeyExW(HKEY_CLASSES_ROOT, name.c_str(), 0, KEY_READ, &opened);
    if (status == ERROR_FILE_NOT_FOUND) return;
    ThrowIfFailed(HRESULT_FROM_WIN32(status));
    DWORD subkeys = 0;
    {
        // The inner block closes the handle before the key is deleted.
        const UniqueKey key(opened);
        ThrowIfFailed(HRESULT_FROM_WIN32(RegQueryInfoKeyW(opened, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr,
                                                          nullptr, nullptr, nullptr, nullptr, nullptr)));
    }
    if (subkeys > 0) return;
    status = RegDeleteKeyW(HKEY_CLASSES_ROOT, name.c_str());
    if (status != ERROR_FILE_NOT_FOUND) ThrowIfFailed(HRESULT_FROM_WIN32(status));
}

// Counts backslashes: "MivraViewer.PanTool\CLSID" gives 1, "MivraViewer.PanTool" gives 0.
size_t Depth(const std::wstring& key)
{
    return std::ranges::count(key, L'\\');
}

ComPtr<ICatRegister> ComponentCategories()
{
    ComPtr<ICatRegister> categories;
    ThrowIfFailed(CoCreateInstance(CLSID_StdComponentCategoriesMgr, nullptr, CLSCTX_INPROC_SERVER, IID_ICatRegister,
                                   categories.PutVoid()));
    return categories;
}

void EnterSafeCategories(REFCLSID classId)
{
    // Declared first so that it outlives the category manager's pointer, which is released at the
    // end of the next statement.
    const ComApartment apartment;
    ThrowIfFailed(
        ComponentCategories()->RegisterClassImplCategories(classId, std::size(safeCategories), safeCategories));
}

void RemoveSafeCategories(REFCLSID classId)
{
    const std::wstring key = L"CLSID\\" + GuidText(classId);
    HKEY opened = nullptr;
    // Without a class key there are no categories to take away, so this is not a failure.
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return;
    const UniqueKey exists(opened);
    const ComApartment apartment;
    ThrowIfFailed(
        ComponentCategories()->UnRegisterClassImplCategories(classId, std::size(safeCategories), safeCategories));
    // Removing the categories can leave these parent keys behind empty; one that still holds other
    // categories is kept.
    for (const wchar_t* left : {L"\\Implemented Categories", L"\\Required Categories"}) DeleteNamedKey(key + left);
}

} // namespace

const ClassEntry* FindClass(REFCLSID classId)
{
    for (const ClassEntry& entry : ClassTable())
        if (entry.classId == classId) return &entry;
    return nullptr;
}

HRESULT GetClassObject(REFCLSID classId, REFIID iid, void** out)
{
    return Boundary([&] {
        if (!out) return E_POINTER;
        *out = nullptr;
        const ClassEntry* entry = FindClass(classId);
        // The factory lives on only through the reference that the query gives the caller.
        return entry ? Make<ClassFactory>(entry->create)->QueryInterface(iid, out) : CLASS_E_CLASSNOTAVAILABLE;
    });
}

HRESULT RegisterComClass(const ClassEntry& entry)
{
    return Boundary([&] {
        // Built before anything is deleted, so that a failure to find the module path or read the
        // type library leaves the earlier registration in place.
        const std::vector<RegistryEntry> entries = RegistryEntries(entry);
        DeleteTree(ClassKey(entry));
        for (const RegistryEntry& each : entries) Write(each);
        // Comes last because the categories are stored below the class key, which DeleteTree has
        // just cleared.
        if (entry.registration == Registration::kSafeControl) EnterSafeCategories(entry.classId);
    });
}

// The class's own key goes whole, as registration rebuilds it whole; the other keys that registration writes go
// one by one, deepest first, and whatever another program keeps in them stays.
HRESULT UnregisterComClass(const ClassEntry& entry)
{
    return Boundary([&] {
        // Has to precede the deletion of the class key, below which the categories are stored.
        if (entry.registration == Registration::kSafeControl) RemoveSafeCategories(entry.classId);
        const std::wstring classKey = ClassKey(entry);
        std::vector<std::wstring> keys;
        for (const RegistryEntry& each : RegistryEntries(entry)) {
            // The added backslash limits the match to real subkeys of the class key.
            const bool ownKey = each.key == classKey || each.key.starts_with(classKey + L'\\');
            if (!ownKey && std::ranges::find(keys, each.key) == keys.end()) keys.push_back(each.key);
        }
        // DeleteNamedKey keeps a key that has subkeys, so children must go first. For
        // "MivraViewer.PanTool" the three keys ending in CLSID or CurVer precede the two ProgID
        // keys themselves.
        std::ranges::stable_sort(keys, std::greater{}, Depth);
        for (const std::wstring& key : keys) DeleteNamedKey(key);
        DeleteTree(classKey);
    });
}

HRESULT RegisterServer()
{
    return Boundary([] {
        // A failure ends the loop, and classes registered before it stay registered.
        for (const ClassEntry& entry : ClassTable()) ThrowIfFailed(RegisterComClass(entry));
        const auto library = OwnTypeLibrary();
        return library ? RegisterTypeLib(library, GetModulePath(OwnModule()).data(), nullptr) : S_OK;
    });
}

HRESULT UnregisterServer()
{
    return Boundary([] {
        for (const ClassEntry& entry : ClassTable()) ThrowIfFailed(UnregisterComClass(entry));
        const auto library = OwnTypeLibrary();
        if (!library) return;
        const TLIBATTR own = AttributesOf(*library);
        Bstr path;
        // Only asks whether this version of the library is registered; if not, there is nothing to
        // undo and the answer is S_OK.
        if (FAILED(QueryPathOfRegTypeLib(own.guid, own.wMajorVerNum, own.wMinorVerNum, own.lcid, path.Put()))) return;
        ThrowIfFailed(UnRegisterTypeLib(own.guid, own.wMajorVerNum, own.wMinorVerNum, own.lcid, own.syskind));
    });
}

} // namespace mivra
