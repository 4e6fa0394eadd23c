#include "siblings/browser/markup_reader.h"

#include <shlwapi.h>
#include <xmllite.h>

namespace mivra {
namespace {

std::wstring Read(IXmlReader& reader, decltype(&IXmlReader::GetValue) part)
{
    const wchar_t* text = nullptr;
    UINT length = 0;
    ThrowIfFailed((reader.*part)(&text, &length));
    return {text, length};
}

void ReadAttributes(IXmlReader& reader, Element& element)
{
    while (reader.MoveToNextAttribute() == S_OK)
        element.SetAttribute(Read(reader, &IXmlReader::GetLocalName), Read(reader, &IXmlReader::GetValue));
    element.style = ParseDeclarations(element.Attribute(L"style"));
}

} // namespace

ComPtr<Element> ReadMarkup(const std::wstring& path, const std::weak_ptr<ElementOwner>& owner)
{
    ComPtr<IStream> file;
    ThrowIfFailed(SHCreateStreamOnFileW(path.c_str(), STGM_READ | STGM_SHARE_DENY_WRITE, file.Put()));
    ComPtr<IXmlReader> reader;
    ThrowIfFailed(CreateXmlReader(__uuidof(IXmlReader), reader.PutVoid(), nullptr));
    ThrowIfFailed(reader->SetInput(file));

    std::vector<ComPtr<Element>> open{Make<Element>(owner, L"")};
    for (XmlNodeType node; ThrowIfFailed(reader->Read(&node)) == S_OK;) {
        if (node == XmlNodeType_Element) {
            const bool empty = reader->IsEmptyElement();
            const auto element = open.back()->Insert(-1, Read(*reader, &IXmlReader::GetLocalName));
            ReadAttributes(*reader, *element);
            if (!empty) open.push_back(element);
        } else if (node == XmlNodeType_EndElement) {
            open.pop_back();
        } else if (node == XmlNodeType_Text || node == XmlNodeType_CDATA) {
            open.back()->text += Read(*reader, &IXmlReader::GetValue);
        }
    }
    if (open.front()->children.empty()) throw ComError{E_FAIL};
    return open.front()->children.front();
}

} // namespace mivra
