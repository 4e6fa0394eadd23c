#pragma once

#include "tests/support/test_environment.h"

#include <optional>
#include <string>
#include <vector>

namespace mivra {

/// In millimetres from the top left corner of a sheet.
struct SheetBox {
    double left = 0, top = 0, right = 0, bottom = 0;

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
};

/// A printed sheet as Ghostscript renders it. It is always upright: a print in landscape lies on its side.
class PrintedSheet {
public:
    /// From a binary PPM file.
    PrintedSheet(std::string picture, int dpi);

    double WidthMm() const { return width_ * mmPerPixel_; }
    double HeightMm() const { return height_ * mmPerPixel_; }
    /// Around everything of this colour; nothing when the sheet has none.
    std::optional<SheetBox> BoxOf(COLORREF color) const { return Box(color, true); }
    /// Around everything that is not white.
    std::optional<SheetBox> Ink() const { return Box(RGB(255, 255, 255), false); }
    COLORREF ColorAt(double x, double y) const;

private:
    std::optional<SheetBox> Box(COLORREF color, bool equal) const;

    std::string pixels_;
    int width_ = 0, height_ = 0;
    double mmPerPixel_;
};

/// A printer of the real spooler, and the default one, for as long as the object lives. See file_printer.h for its
/// papers.
class TestPrinter : Immovable {
public:
    enum class Kind {
        kOrdinary,
        /// HPIP.dll accepts it.
        kHp,
        /// It has no paper but A4.
        kSmall,
        /// It takes pages but cannot deliver the document.
        kBroken
    };

    explicit TestPrinter(std::wstring name = L"Test printer", Kind kind = Kind::kOrdinary);
    ~TestPrinter();

    static void RemoveAllPrinters();

    /// The name given, and a number.
    const std::wstring& Name() const { return name_; }
    void MakeDefault() const;

    /// The last document; empty when none has arrived.
    std::string PostScript() const;
    std::vector<PrintedSheet> Sheets(int dpi = 40) const;
    /// What the document prints as text, and not as outlines or pictures.
    std::string Text() const;

private:
    void RunGhostscript(const std::wstring& options, const TemporaryFolder& output) const;

    std::wstring name_;
    TemporaryFolder folder_;
};

} // namespace mivra
