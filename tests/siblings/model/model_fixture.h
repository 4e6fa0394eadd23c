#pragma once

#include "framework/connection_point.h"
#include "siblings/model/mivra_model.h"
#include "support/com_helpers.h"
#include "tests/siblings/renderer/test_scene.h"
#include "tests/support/test_environment.h"

namespace mivra {

using Events = std::vector<std::wstring>;

// A sheet of 100 by 100 millimetres, and a document around sheets.
std::string Sheet(const std::string& content, const std::string& id = "s");
std::string Zpx(const std::string& content);
// A comment long enough to push what precedes it through any buffer.
std::string Padding();

ComPtr<IStream> StreamOf(std::string_view text);

// The answer of a getter that must succeed.
template <class Pointer, class Interface, class Value>
Value Get(const Pointer& object, HRESULT (STDMETHODCALLTYPE Interface::*getter)(Value*))
{
    Value value{};
    EXPECT_EQ((QueryInterfaceOrNull<Interface>(object)->*getter)(&value), S_OK);
    return value;
}

template <class Result, class Pointer, class Interface>
ComPtr<Result> GetObjectAs(const Pointer& object, HRESULT (STDMETHODCALLTYPE Interface::*getter)(IDispatch**))
{
    return ComPtr<IDispatch>::Adopt(Get(object, getter)).template As<Result>();
}

ComPtr<IVnItemCollection> Entry(IVnPage* page, const wchar_t* name);
// Each property as "key=value" with its suffix.
std::vector<std::wstring> Rows(IVnItemCollection* properties);
MivraScene& SceneOf(IVnPage* page);
// Loads the page and draws it, a pixel for each millimetre of such a sheet.
Pixels Draw(IVnPage* page);

// A document whose events, and those of one page, are noted as texts.
class ModelTest : public testing::Test {
protected:
    ModelTest();
    ~ModelTest() override;

    void NewDocument();
    void ReleaseDocument();
    void Start(IStream* stream);
    void StartFile(const std::wstring& path);
    // Answers the load's result.
    long Finish();
    long Load(std::string_view text);
    // The one sheet of a sound document, with its events connected.
    ComPtr<IVnPage> OpenSheet(const std::string& content);

    ComPtr<IVnPage> PageNamed(const wchar_t* id) const;
    long PageCount() const;
    void Listen(IVnPage* page);
    bool WaitFor(const std::wstring& event);
    Events TakeEvents() { return std::exchange(events_, {}); }

    ComPtr<IVnDocument> document_;
    // Runs inside each event.
    std::function<void(const std::wstring&)> listener_;
    std::optional<long> result_;
    std::wstring errorDetail_;
    std::vector<long> progress_;

private:
    class Recorder;

    Events events_;
    ComPtr<IUnknown> recorder_;
    Connection documentConnections_[3];
    Connection pageConnection_;
};

} // namespace mivra
