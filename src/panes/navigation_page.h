#pragma once

#include "panes/page_element.h"

#include <unordered_map>

namespace mivra {

/// The number by which the page knows a band; -1 for another name.
int BandIndex(std::wstring_view bandName);

/// True when the button was changed.
bool DisableCoolButton(const PageElement& button);
bool EnableCoolButton(const PageElement& button);

/// What the navigation window does to its page: the sheet table with its counter and buttons, the look of the band
/// that has the focus, and the messages to the page's script. Sheets that come before Bind wait for it; all else is
/// dropped until then.
class NavigationPage {
public:
    /// Finds the page's own elements and shows the sheets that have waited.
    void Bind(const PageElement& document);
    /// The control that an object element hosts.
    static ComPtr<IDispatch> FindControl(const PageElement& document, const wchar_t* id);

    /// At the end for index -1. A sheet that has a row already gets no second one.
    void AddOrQueueSheetRow(long index, const std::wstring& descriptor);
    void SetActiveSheet(const std::wstring& descriptor);
    /// SetActiveSheet, and the counter works and is marked so, also while there are no rows.
    void ConfirmActiveSheet(std::wstring descriptor);
    const std::wstring& ActiveSheet() const { return activeSheet_; }
    void ClearSheetTable();

    /// The counter and the five buttons, from the number of rows and the active row; all are off for 0.
    void UpdateNavigatorButtons(long rowCount);
    void FitSheetNumberWidth();
    void OnContentBandResized();
    void SetFocusBand(std::wstring_view band, long state);

    void ShowBand(std::wstring_view band, long state);
    void OpenBand(std::wstring_view band, long state);
    void NotifyDeactivated();
    void ResetNavigator();
    void NotifyPageReady();

private:
    enum class Message { kShowBand, kOpenBand, kDeactivated, kReset, kReady };

    struct NavQueueItem {
        long index;
        std::wstring descriptor;
    };

    long FindSheetRow(const std::wstring& descriptor) const;
    void AddSheetRow(long index, const std::wstring& descriptor);
    long RowCount() const { return sheetTable_.Child(L"rows").Number(L"length"); }
    bool HasSheetElements() const { return sheetTable_ && sheetCount_ && currentSheetNumber_; }
    void Send(Message message, std::wstring_view band = {}, long state = 0);

    PageElement document_, messageCell_, contentSubBand_, sheetTable_;
    PageElement sheetCount_, currentSheetNumber_, sheetNumber_, sheetSeparator_;
    PageElement reloadButton_, firstButton_, previousButton_, nextButton_, lastButton_;

    /// Mirrors the table, which is never searched.
    std::unordered_map<std::wstring, long> rowOfSheet_;
    long currentRow_ = 0;
    std::wstring activeSheet_;
    std::vector<NavQueueItem> waitingRows_;
    std::wstring waitingActiveSheet_;
};

} // namespace mivra
