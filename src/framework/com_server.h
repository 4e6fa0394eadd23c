#pragma once

#include "framework/com_object.h"

#include <span>

namespace mivra {

enum class Registration {
    kObject,
    kControl,
    /// A control that is also safe for scripting and for initialising.
    kSafeControl,
    /// An object whose threading model is left empty.
    kMainThreadObject,
};

/// Makes an object, aggregated when `outer` is given, and answers its own IUnknown; throws when it cannot.
using ObjectCreator = ComPtr<IUnknown> (*)(IUnknown* outer);

template <class Class>
ComPtr<IUnknown> CreateObject(IUnknown* outer)
{
    return ComIdentity::Launch(new Class, outer);
}

/// One creatable class: `{CLSID_CPanTool, L"MivraViewer.PanTool", L"CPanTool Object", CreateObject<CPanTool>}`.
struct ClassEntry {
    const CLSID& classId;
    /// Without the version; ".1" is registered beside it.
    const wchar_t* progId;
    const wchar_t* description;
    ObjectCreator create;
    Registration registration = Registration::kObject;
};

/// The classes of this library. Each COM library defines it once; the four standard exports are served from it.
std::span<const ClassEntry> ClassTable();

const ClassEntry* FindClass(REFCLSID classId);
HRESULT GetClassObject(REFCLSID classId, REFIID iid, void** out);

HRESULT RegisterComClass(const ClassEntry& entry);
HRESULT UnregisterComClass(const ClassEntry& entry);

/// Every class in table order, then the module's type library when it has one. Stops at the first failure.
HRESULT RegisterServer();
HRESULT UnregisterServer();

} // namespace mivra
