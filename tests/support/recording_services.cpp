/*
 * Turns each noted call into one text in calls, which both counts compare whole, and answers
 * service requests from the table that the test fills.
 */
#include "tests/support/recording_services.h"

#include "framework/text.h"

#include <algorithm>

namespace mivra {

size_t RecordingServices::Count(std::string_view call) const
{
    return std::count(calls.begin(), calls.end(), call);
}

size_t RecordingServices::Count(HostService service) const
{
    return Count("RequestService " + std::to_string(service));
}

STDMETHODIMP RecordingServices::RequestService(unsigned short service, VARIANT* argument)
{
    return Boundary([&] {
        // Noted before the lookup, so an answer that onCall puts in still serves this request.
        Note(L"RequestService", std::to_wstring(service));
        const auto answer = answers.find(static_cast<HostService>(service));
        if (argument && answer != answers.end()) return VariantCopy(argument, &answer->second);
        return service == HOST_SERVICE_HISTORY ? ReturnVariant(KeepAlive(), argument) : S_OK;
    });
}

HRESULT RecordingServices::Note(std::wstring_view member, std::wstring_view argument)
{
    return Boundary([&] {
        const std::string call = Narrow(member, CP_UTF8) + (argument.empty() ? "" : " ") + Narrow(argument, CP_UTF8);
        calls.push_back(call);
        // Runs on a copy, so the hook may replace or clear onCall meanwhile.
        if (const auto hook = onCall) hook(call);
    });
}

} // namespace mivra
