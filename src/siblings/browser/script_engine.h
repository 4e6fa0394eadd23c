#pragma once

#include "framework/com_ptr.h"
#include "framework/handles.h"

#include <activscp.h>

#include <string>

namespace mivra {

/// The platform's JScript, with the members of one object as its global names.
class ScriptEngine : Immovable {
public:
    /// Throws when the system has no JScript.
    explicit ScriptEngine(IDispatch* globals);
    ~ScriptEngine();

    /// Errors go to the debugger's output.
    void Run(const std::wstring& script);

private:
    ComPtr<IActiveScript> engine_;
    ComPtr<IActiveScriptParse> parser_;
};

} // namespace mivra
