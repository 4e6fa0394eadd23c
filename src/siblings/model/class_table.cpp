/*
 * Lists the two COM classes of this library, each with its identifiers, description and creating
 * function.
 */
#include "framework/com_server.h"
#include "siblings/model/document.h"
#include "siblings/model/page_view.h"

namespace mivra {

std::span<const ClassEntry> ClassTable()
{
    // Static, because the returned span only refers to it.
    static const ClassEntry kClasses[] = {
        {CLSID_ModelDocument, L"MivraModel.Document", L"Mivra Document", CreateObject<Document>},
        {CLSID_CVnPageView, L"MivraModel.PageView", L"Mivra Page View", CreateObject<PageView>},
    };
    return kClasses;
}

} // namespace mivra
