#pragma once

#include "print/papers.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace mivra {

class CHpipJob;
class RegistryKey;

// The instant-printing paper of settings that never had one.
inline constexpr int kNoHpipMedia = -1;

enum class PrintWhat { Sheet = 0, View = 1 };
// What becomes of a page that is larger than the printable area.
enum class PrintHow { Tile = 0, Clip = 1 };
enum class RangeMode { All = 0, CurrentPage = 1, Ranges = 2 };

// The choices that decide what a print looks like.
struct PrintChoices {
    PrintHow printHow = PrintHow::Tile;
    PrintWhat printWhat = PrintWhat::Sheet;
    bool fitToPaper = true;
    // In percent. `scale` is what prints; `zoomFactor` is the user's own value, kept while fitting.
    int scale = 100;
    int zoomFactor = 100;
    WORD paperId = 0xFFFF;
    TenthsSize paperSize = {-1, -1};
    Orientation orientation = Orientation::Unset;
    int copies = 1;
    RangeMode rangeMode = RangeMode::CurrentPage;
    bool reverseOrder = false;
    bool collate = false;
    bool printBW = false;
    std::wstring rangeText;
    bool useZPXPaperSize = false;
    bool useHPIP = false;
    int HPIPMediaID = kNoHpipMedia;
    // Set only for the length of a print.
    std::shared_ptr<CHpipJob> hpipJob;
    std::optional<std::wstring> HPIPDevice;
    std::wstring printerName;

    bool operator==(const PrintChoices&) const = default;
};

// Two records are equal when their choices are.
struct CPrintSettings : PrintChoices {
    // A context of the chosen printer, shared by the copies of the record.
    std::shared_ptr<std::remove_pointer_t<HDC>> printerIC;
    bool showPreview = false;
    // A dialog has prepared the record; from then on its values win over the registry.
    bool changed = false;
    bool loaded = false;

    // Stops at the first value that is missing. True when the record counts as loaded.
    bool Load(const RegistryKey& key);
    // Writes nothing until a dialog has prepared the record.
    bool Save(RegistryKey& key) const;
    void PrepareForDialog();
};

// Both use the "Printing" key of the named product.
bool LoadPrintSettings(CPrintSettings& settings, const std::wstring& productName);
bool SavePrintSettings(const CPrintSettings& settings, const std::wstring& productName);

} // namespace mivra
