#include "framework/com_server.h"
#include "siblings/helpers/command_framework.h"
#include "siblings/helpers/download_stream.h"
#include "siblings/helpers/host_helper.h"
#include "siblings/helpers/item_collection.h"
#include "siblings/helpers/open_save_component.h"
#include "siblings/helpers/recent_files_list.h"
#include "siblings/helpers/small_objects.h"
#include "siblings/helpers/url_parameter_helper.h"

namespace mivra {

std::span<const ClassEntry> ClassTable()
{
    static const ClassEntry classes[] = {
        {CLSID_VnHandledFlag, L"VnCommon.VnHandledFlag", L"Handled flag", CreateObject<HandledFlagObject>},
        {CLSID_VnItemCollection, L"VnCommon.VnItemCollection", L"Item collection", CreateObject<ItemCollection>},
        {CLSID_VnInfoItem, L"VnCommon.VnInfoItem", L"Information item", CreateObject<InfoItemObject>},
        {CLSID_VnProperty, L"VnCommon.VnProperty", L"Property", CreateObject<PropertyObject>},
        {CLSID_UrlParameterHelper, L"VnCommon.UrlParameterHelper", L"URL and parameter helper",
         CreateObject<CUrlParameterHelper>},
        {CLSID_DownloadStreamOpener, L"VnCommon.DownloadStreamOpener", L"Download stream",
         CreateObject<CDownloadStream>},
        {CLSID_HostHelper, L"VnCommon.HostHelper", L"Host helper", CreateObject<CHostHelper>},
        {CLSID_VnServiceHandlerFinder, L"VnCommon.VnServiceHandlerFinder", L"Service handler finder",
         CreateObject<CServiceHandlerFinder>},
        {CLSID_RecentFilesList, L"VnCommon.RecentFilesList", L"Recent files", CreateObject<CRecentFilesList>},
        {CLSID_OpenSaveComponent, L"VnCommon.OpenSaveComponent", L"Open and Save As", CreateObject<COpenSaveComponent>},
        {CLSID_DataChangeCommandTransmitter, L"Commands.DataChangeCommandTransmitter", L"Command transmitter",
         CreateObject<CCommandTransmitter>},
        {CLSID_UndoableExecutingReceiver, L"Commands.UndoableExecutingReceiver", L"Undoable command receiver",
         CreateObject<CUndoableReceiver>},
        {CLSID_ResetCommand, L"Commands.ResetCommand", L"Reset command", CreateObject<CResetCommand>},
    };
    return classes;
}

} // namespace mivra
