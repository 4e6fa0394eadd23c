#pragma once

#include "framework/handles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace mivra {

/// A file of the checkout: `ProjectPath(L"samples\\office.zpx")`.
std::wstring ProjectPath(const std::wstring& relative);
/// A file beside the built MivraViewer.dll.
std::wstring ViewerPath(const std::wstring& name);

/// Dispatches messages until the condition holds; false when it does not within a generous limit.
[[nodiscard]] bool PumpUntil(const std::function<bool()>& condition);
/// Dispatches the messages that are waiting.
void PumpMessages();

/// True for 32-bit programs on a machine that runs them through an emulator.
bool IsEmulated();

/// A boundary turns a processor fault into a failing result, which a test could overlook. So any fault fails the
/// running test, unless an ExpectedFaults exists.
void WatchForFaults();

class ExpectedFaults : Immovable {
public:
    ExpectedFaults();
    ~ExpectedFaults();
};

/// An empty folder that is removed with its files.
class TemporaryFolder : Immovable {
public:
    TemporaryFolder();
    ~TemporaryFolder();

    /// With its trailing backslash.
    const std::wstring& Path() const { return path_; }
    /// Answers the file's path.
    std::wstring Write(const std::wstring& name, std::string_view content) const;
    std::vector<std::wstring> FileNames() const;

private:
    std::wstring path_;
};

/// Empty when the file cannot be read.
std::string ReadWholeFile(const std::wstring& path);

} // namespace mivra
