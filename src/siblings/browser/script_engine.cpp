#include "siblings/browser/script_engine.h"

#include "framework/dispatch.h"

namespace mivra {
namespace {

constexpr wchar_t kGlobalsName[] = L"window";

class ScriptSite : public ComObject<IActiveScriptSite> {
public:
    explicit ScriptSite(IDispatch* globals) : globals_(globals) {}

    STDMETHODIMP GetItemInfo(LPCOLESTR, DWORD wanted, IUnknown** item, ITypeInfo**) override
    {
        return wanted == SCRIPTINFO_IUNKNOWN ? globals_.CopyTo(item) : TYPE_E_ELEMENTNOTFOUND;
    }

    STDMETHODIMP OnScriptError(IActiveScriptError* error) override
    {
        return Boundary([&] {
            EXCEPINFO exception{};
            ThrowIfFailed(error->GetExceptionInfo(&exception));
            const ExceptionTexts texts(exception);
            OutputDebugStringW((L"Page script: " + texts.description.Text() + L"\n").c_str());
        });
    }

    STDMETHODIMP GetLCID(LCID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetDocVersionString(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP OnScriptTerminate(const VARIANT*, const EXCEPINFO*) override { return S_OK; }
    STDMETHODIMP OnStateChange(SCRIPTSTATE) override { return S_OK; }
    STDMETHODIMP OnEnterScript() override { return S_OK; }
    STDMETHODIMP OnLeaveScript() override { return S_OK; }

private:
    ComPtr<IDispatch> globals_;
};

} // namespace

ScriptEngine::ScriptEngine(IDispatch* globals)
    : engine_(CreateInstance<IActiveScript>(L"JScript")), parser_(engine_.As<IActiveScriptParse>())
{
    if (!parser_) throw ComError{REGDB_E_CLASSNOTREG};
    ThrowIfFailed(parser_->InitNew());
    ThrowIfFailed(engine_->SetScriptSite(Make<ScriptSite>(globals)));
    ThrowIfFailed(engine_->AddNamedItem(kGlobalsName, SCRIPTITEM_ISVISIBLE | SCRIPTITEM_GLOBALMEMBERS));
    ThrowIfFailed(engine_->SetScriptState(SCRIPTSTATE_STARTED));
}

ScriptEngine::~ScriptEngine()
{
    engine_->Close();
}

void ScriptEngine::Run(const std::wstring& script)
{
    parser_->ParseScriptText(script.c_str(), nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
}

} // namespace mivra
