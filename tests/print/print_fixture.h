#pragma once

#include "print/dialog_items.h"
#include "resources/ids/print.h"
#include "support/registry.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_printer.h"

#include <deque>

namespace mivra {

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255), kBlack = RGB(0, 0, 0);

// Three A4 pages in portrait, each with a square in its own colour: red, green and blue.
extern const std::string_view kColouredPages;
// One page of the given size and content.
std::string OnePage(std::string_view attributes, std::string_view content);

// A dialog as its user handles it.
class OpenDialog {
public:
    explicit OpenDialog(HWND window) : window_(window) {}

    // The visible dialog of this thread that has this control; false when there is none.
    static OpenDialog With(int id);
    explicit operator bool() const { return window_ != nullptr; }
    HWND Handle() const { return window_; }
    HWND Item(int id) const { return GetDlgItem(window_, id); }

    void Click(int id) const;
    void Type(int id, const wchar_t* text) const;
    void Choose(int id, const std::wstring& row) const;
    void UseScale(const wchar_t* percent) const;

    std::wstring Text(int id) const { return WindowText(Item(id)); }
    bool IsChecked(int id) const { return IsDlgButtonChecked(window_, id); }
    bool IsEnabled(int id) const { return IsWindowEnabled(Item(id)); }
    bool IsVisible(int id) const { return IsWindowVisible(Item(id)); }

private:
    HWND window_;
};

// A control with a printer and without saved print settings. Modal dialogs are handled by steps, which run in
// order, each as soon as its dialog is there.
class PrintFixture : public testing::Test {
protected:
    using Step = std::function<void(const OpenDialog&)>;
    static constexpr int kMessageText = 0xFFFF;

    PrintFixture();
    ~PrintFixture() override;

    // Activates the control, which then knows the printers installed so far, and loads the document.
    bool Open(std::string_view document);

    void Expect(int controlId, Step step) { steps_.emplace_back(controlId, std::move(step)); }
    void ExpectMessage(const wchar_t* words, int answer);

    // Runs `step` in the print dialog and closes it with `button`. The question about large pages is answered with OK.
    HRESULT RunDialog(Step step, int button);
    // The same with OK, and waits until the print has ended.
    void Print(Step step = {});
    void WaitUntilPrinted();

    RegistryKey SavedSettings() const;
    bool IsPrinting() const;
    bool CanOpenAndPrint() const;
    // The texts of the errors that the host was told of.
    std::vector<std::wstring> Errors() const;
    // For each sheet, the first letter of the colour of kColouredPages that it shows.
    static std::string PageColours(const TestPrinter& printer);

    TestPrinter printer;
    RecordingHost host{{.activate = false, .services = true}};

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);

    static inline PrintFixture* current_ = nullptr;
    std::deque<std::pair<int, Step>> steps_;
    UINT_PTR timer_;
};

} // namespace mivra
