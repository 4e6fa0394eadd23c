#pragma once

// The public header of HPIP.dll, which chooses the device mode and the scale that put a drawing on a paper of an
// HP printer. The library is optional: callers find its functions by name. An object is used by one thread at a
// time. Lengths are tenths of a millimetre.

#include <windows.h>

#include <cstdint>

#ifdef HPIP_EXPORTS
#define HPIP_API __declspec(dllexport)
#else
#define HPIP_API
#endif

namespace HPInstantPrinting {

struct MediaRecord {
    // The paper's position in the printer's list.
    uint32_t id;
    int32_t width;
    int32_t height;
    wchar_t name[74];
};
static_assert(sizeof(MediaRecord) == 160);

class CPrinter {
public:
    // Whether the name of the printer's driver begins with "HP".
    virtual bool IsUsable() const = 0;
    // Always answers the size and number of the MediaRecord entries; true when the buffer took them.
    virtual bool GetMedia(void* buffer, DWORD size, DWORD* needed, DWORD* count, DWORD reserved) const = 0;

protected:
    ~CPrinter() = default;
};

class CJob {
public:
    virtual void SetMediaID(uint32_t id) = 0;
    // The drawing's own paper.
    virtual void SetPaperSize(int width, int height) = 0;
    // What must appear of it, from its top left corner.
    virtual void SetPrintableRect(int left, int top, int right, int bottom) = 0;
    // In percent: 100, or less when the rectangle does not fit the medium.
    virtual double GetScale() const = 0;
    // Answers the bytes needed, 0 for an unknown medium, and fills a buffer that is large enough.
    virtual DWORD GetDevMode(void* buffer, DWORD size) const = 0;
    virtual void PagePrinted(HDC dc) = 0;

protected:
    ~CJob() = default;
};

// Printed pages are noted in this file; null or empty for none.
HPIP_API void SetLogFile(const wchar_t* path);
HPIP_API void SetLangID(LANGID language);

class CHPIPFactory {
public:
    // Null for a printer that the spooler does not know.
    HPIP_API static CPrinter* CreatePrinter(const wchar_t* printerName);
    // Null for a printer that is not usable. The job does not refer to the printer object.
    HPIP_API static CJob* CreateJob(const CPrinter* printer);
    HPIP_API static void Delete(CPrinter* printer);
    HPIP_API static void Delete(CJob* job);
};

// The functions as the export table names them, on both targets.
inline constexpr char kSetLogFileName[] = "_ZN17HPInstantPrinting10SetLogFileEPKw";
inline constexpr char kSetLangIdName[] = "_ZN17HPInstantPrinting9SetLangIDEt";
inline constexpr char kCreatePrinterName[] = "_ZN17HPInstantPrinting12CHPIPFactory13CreatePrinterEPKw";
inline constexpr char kCreateJobName[] = "_ZN17HPInstantPrinting12CHPIPFactory9CreateJobEPKNS_8CPrinterE";
inline constexpr char kDeletePrinterName[] = "_ZN17HPInstantPrinting12CHPIPFactory6DeleteEPNS_8CPrinterE";
inline constexpr char kDeleteJobName[] = "_ZN17HPInstantPrinting12CHPIPFactory6DeleteEPNS_4CJobE";

} // namespace HPInstantPrinting
