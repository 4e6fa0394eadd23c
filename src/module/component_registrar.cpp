#include "module/component_registrar.h"

#include "framework/text.h"

namespace mivra {
namespace {

const ClassEntry& EntryNamed(BSTR text)
{
    CLSID classId;
    ThrowIfFailed(CLSIDFromString(text, &classId));
    const ClassEntry* entry = FindClass(classId);
    if (!entry) throw ComError{CLASS_E_CLASSNOTAVAILABLE};
    return *entry;
}

} // namespace

STDMETHODIMP CCompReg::GetComponents(SAFEARRAY** classIds, SAFEARRAY** descriptions)
{
    return Boundary([&] {
        if (!classIds || !descriptions) return E_POINTER;
        std::vector<std::wstring> ids, names;
        for (const ClassEntry& entry : ClassTable()) {
            ids.push_back(GuidText(entry.classId));
            names.push_back(entry.description);
        }
        Variant idArray = Variant::Texts(ids), nameArray = Variant::Texts(names);
        *classIds = idArray.Detach().parray;
        *descriptions = nameArray.Detach().parray;
        return S_OK;
    });
}

STDMETHODIMP CCompReg::RegisterComponent(BSTR classId)
{
    return Boundary([&] { return RegisterComClass(EntryNamed(classId)); });
}

STDMETHODIMP CCompReg::UnregisterComponent(BSTR classId)
{
    return Boundary([&] { return UnregisterComClass(EntryNamed(classId)); });
}

} // namespace mivra
