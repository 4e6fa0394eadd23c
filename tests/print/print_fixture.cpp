#include "tests/print/print_fixture.h"

#include "framework/text.h"
#include "idl/helpers.h"
#include "support/com_helpers.h"

#include <shlwapi.h>

namespace mivra {

const std::string_view kColouredPages = R"(<zpx version="1">
  <sheet id="r" width="210" height="297"><path d="M55,100 h100 v100 h-100 z" fill="#f00"/></sheet>
  <sheet id="g" width="210" height="297"><path d="M55,100 h100 v100 h-100 z" fill="#0f0"/></sheet>
  <sheet id="b" width="210" height="297"><path d="M55,100 h100 v100 h-100 z" fill="#00f"/></sheet>
</zpx>)";

std::string OnePage(std::string_view attributes, std::string_view content)
{
    return R"(<zpx version="1"><sheet id="only" )" + std::string(attributes) + ">" + std::string(content) +
           "</sheet></zpx>";
}

OpenDialog OpenDialog::With(int id)
{
    for (HWND window = nullptr; (window = FindWindowExW(nullptr, window, L"#32770", nullptr));) {
        const bool own = GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
        if (own && IsWindowVisible(window) && GetDlgItem(window, id)) return OpenDialog(window);
    }
    return OpenDialog(nullptr);
}

void OpenDialog::Click(int id) const
{
    EXPECT_TRUE(IsEnabled(id) && IsVisible(id)) << "control " << id;
    SendMessageW(Item(id), BM_CLICK, 0, 0);
}

void OpenDialog::Type(int id, const wchar_t* text) const
{
    EXPECT_TRUE(IsEnabled(id)) << "control " << id;
    SetFocus(Item(id));
    SetWindowTextW(Item(id), text);
    PumpMessages();
}

void OpenDialog::Choose(int id, const std::wstring& row) const
{
    ComboBox combo(Item(id));
    ASSERT_GE(combo.Find(row), 0) << "control " << id;
    combo.Select(combo.Find(row));
    SendMessageW(window_, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(id)));
}

void OpenDialog::UseScale(const wchar_t* percent) const
{
    Click(IDC_PRINT_FIXED_SCALE);
    Type(IDC_PRINT_SCALE, percent);
    SetFocus(Item(IDC_PRINT_HOW));
    PumpMessages();
}

PrintFixture::PrintFixture() : timer_(SetTimer(nullptr, 0, USER_TIMER_MINIMUM, OnTimer))
{
    current_ = this;
    host.Services().productName = L"Vantreel Print Test";
    SHDeleteKeyW(SavedSettings().Handle(), L"");
}

PrintFixture::~PrintFixture()
{
    KillTimer(nullptr, timer_);
    current_ = nullptr;
    EXPECT_EQ(steps_.size(), 0u) << "An expected dialog did not come.";
}

void CALLBACK PrintFixture::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (!current_) return;
    auto& steps = current_->steps_;
    if (const OpenDialog dialog = steps.empty() ? OpenDialog(nullptr) : OpenDialog::With(steps.front().first)) {
        const Step step = std::move(steps.front().second);
        steps.pop_front();
        step(dialog);
    } else if (const OpenDialog message = OpenDialog::With(kMessageText)) {
        const std::wstring text = message.Text(kMessageText);
        EXPECT_NE(text.find(L"larger than the paper"), text.npos) << "Unexpected message: " << Narrow(text, CP_UTF8);
        EndDialog(message.Handle(), IDOK);
    }
}

void PrintFixture::ExpectMessage(const wchar_t* words, int answer)
{
    Expect(kMessageText, [=](const OpenDialog& message) {
        EXPECT_NE(message.Text(kMessageText).find(words), std::wstring::npos)
            << Narrow(message.Text(kMessageText), CP_UTF8);
        EndDialog(message.Handle(), answer);
    });
}

HRESULT PrintFixture::RunDialog(Step step, int button)
{
    Expect(IDC_PRINT_PAPER, [=](const OpenDialog& dialog) {
        if (step) step(dialog);
        dialog.Click(button);
    });
    return host->ShowPrintDialog();
}

void PrintFixture::Print(Step step)
{
    EXPECT_HRESULT_SUCCEEDED(RunDialog(std::move(step), IDOK));
    WaitUntilPrinted();
    EXPECT_EQ(Errors(), std::vector<std::wstring>{});
}

void PrintFixture::WaitUntilPrinted()
{
    EXPECT_TRUE(PumpUntil([&] { return !IsPrinting(); }));
    PumpMessages();
    EXPECT_TRUE(CanOpenAndPrint());
    EXPECT_FALSE(OpenDialog::With(IDC_PRINT_PROGRESS_TEXT));
}

bool PrintFixture::Open(std::string_view document)
{
    return SUCCEEDED(host.Activate()) && host.Open(document);
}

RegistryKey PrintFixture::SavedSettings() const
{
    RegistryKey key;
    RegistryStore::OpenPrintingKey(key, host.Services().productName);
    return key;
}

bool PrintFixture::IsPrinting() const
{
    VARIANT_BOOL printing = VARIANT_FALSE;
    host->get__IsPrinting(&printing);
    return printing;
}

bool PrintFixture::CanOpenAndPrint() const
{
    VARIANT_BOOL open = VARIANT_FALSE, print = VARIANT_FALSE;
    host->get__CommandEnabled(L"OPEN"_bstr, &open);
    host->get__CommandEnabled(L"PRINT"_bstr, &print);
    EXPECT_EQ(open, print);
    return open && print;
}

std::vector<std::wstring> PrintFixture::Errors() const
{
    std::vector<std::wstring> texts;
    for (const RecordedEvent& event : host.Events())
        if (event.Matches("OnShowUiItem ERROR"))
            texts.push_back(GetText(ObjectOf<IVnInfoItem>(event.arguments[2]), &IVnInfoItem::get_Value));
    return texts;
}

std::string PrintFixture::PageColours(const TestPrinter& printer)
{
    std::string letters;
    for (const PrintedSheet& sheet : printer.Sheets(10))
        letters += sheet.BoxOf(kRed) ? 'r' : sheet.BoxOf(kGreen) ? 'g' : sheet.BoxOf(kBlue) ? 'b' : '-';
    return letters;
}

} // namespace mivra
