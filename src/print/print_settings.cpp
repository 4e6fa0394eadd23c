/*
 * Moves the print settings between their record and the registry, and readies the record for a
 * dialog. Two flags steer this: Load leaves a record alone once it is loaded or changed, and Save
 * writes only a changed one. PrepareForDialog sets both, so loading has to come before it.
 */
#include "print/print_settings.h"

#include "support/registry.h"

namespace mivra {
namespace {

constexpr wchar_t kDeviceValue[] = L"HPIPDevice";

// Calls `visit(name, field)` for the saved numbers up to "showPreview", until one call answers false.
template <class Settings, class Visit>
bool VisitBasicValues(Settings& s, Visit visit)
{
    // One list serves both directions, because `s` is a const record when Save calls this. The
    // order matters: the first false ends the chain and leaves the later values untouched.
    return visit(L"printWhat", s.printWhat) && visit(L"printHow", s.printHow) && visit(L"fitToPaper", s.fitToPaper) &&
           visit(L"zoomFactor", s.zoomFactor) && visit(L"printBW", s.printBW) &&
           visit(L"useZPXPaperSize", s.useZPXPaperSize) && visit(L"useHPIP", s.useHPIP) &&
           visit(L"showPreview", s.showPreview);
}

} // namespace

bool CPrintSettings::Load(const RegistryKey& key)
{
    if (loaded || changed) return true;
    const auto read = [&]<class Field>(const wchar_t* name, Field& field) {
        DWORD value = 0;
        // The field keeps its present value when the number cannot be read.
        if (!key.ReadDword(name, value)) return false;
        // Numbers are kept as they were written, also where the dialog offers fewer.
        field = static_cast<Field>(static_cast<int>(value));
        return true;
    };
    const bool basicsRead = VisitBasicValues(*this, read);
    const bool mediaRead = basicsRead && read(L"HPIPMediaID", HPIPMediaID);
    // The device name is optional; its absence does not make the load fail.
    if (std::wstring device; mediaRead && key.ReadString(kDeviceValue, device)) HPIPDevice = device;
    // The media number is required only with useHPIP on: if it alone is missing, the record still
    // counts as loaded when useHPIP is off.
    return loaded = useHPIP ? mediaRead : basicsRead;
}

bool CPrintSettings::Save(RegistryKey& key) const
{
    const auto write = [&](const wchar_t* name, auto field) { return key.WriteDword(name, static_cast<DWORD>(field)); };
    return changed && VisitBasicValues(*this, write) && write(L"HPIPMediaID", HPIPMediaID) &&
           (!HPIPDevice || key.WriteString(kDeviceValue, *HPIPDevice));
}

void CPrintSettings::PrepareForDialog()
{
    if (changed) return;
    // Half-read saved values are not trusted.
    if (!loaded) *this = {};
    // From here on Load changes nothing and a second call of this method returns at once.
    changed = loaded = true;
    copies = 1;
    orientation = Orientation::Unset;
    rangeMode = RangeMode::CurrentPage;
    reverseOrder = collate = false;
    printerIC.reset();
    // Printing starts from the user's own percentage: a saved zoomFactor of 75 makes the scale 75.
    scale = zoomFactor;
}

bool LoadPrintSettings(CPrintSettings& settings, const std::wstring& productName)
{
    RegistryKey key;
    return !settings.changed && RegistryStore::OpenPrintingKey(key, productName) == ERROR_SUCCESS && settings.Load(key);
}

bool SavePrintSettings(const CPrintSettings& settings, const std::wstring& productName)
{
    RegistryKey key;
    return RegistryStore::OpenPrintingKey(key, productName) == ERROR_SUCCESS && settings.Save(key);
}

} // namespace mivra
