#include "siblings/model/xml_cursor.h"

#include <algorithm>

#include "framework/text.h"
#include "siblings/model/mivra_model.h"
#include "siblings/model/value_scanner.h"

namespace mivra {
namespace {

std::wstring Where(UINT line)
{
    return L"line " + std::to_wstring(line);
}

[[noreturn]] void RefuseAt(UINT line, std::wstring_view reason)
{
    throw LoadFailure{kLoadMalformed, Where(line) + L": " + std::wstring(reason)};
}

} // namespace

XmlCursor::XmlCursor(IStream& stream, LoadListener& listener) : source_(Make<SourceStream>(stream, listener))
{
    ThrowIfFailed(CreateXmlReader(__uuidof(IXmlReader), reader_.PutVoid(), allocator_));
    ThrowIfFailed(reader_->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit));
    ThrowIfFailed(reader_->SetInput(source_));
}

bool XmlCursor::MoveToRoot()
{
    if (SkipToElement() == S_OK) {
        TakeElement();
        return true;
    }
    // Any binary file has control characters, and is better called a stranger than damaged.
    if (source_->Fault() != XmlScreen::kControlCharacter) ThrowIfStopped();
    return false;
}

void XmlCursor::Finish()
{
    const HRESULT result = SkipToElement();
    ThrowIfStopped();
    if (result != S_FALSE || source_->HasLooseEnd()) Refuse(L"something follows the end of the document");
}

std::wstring XmlCursor::ReadText()
{
    std::wstring text;
    if (Enter()) {
        while (MoveToChild(&text)) Skip();
    }
    return text;
}

const std::wstring* XmlCursor::Find(std::wstring_view attribute) const
{
    for (size_t i = 0; i < attributeCount_; ++i) {
        if (attributes_[i].name == attribute) return &attributes_[i].value;
    }
    return nullptr;
}

std::wstring XmlCursor::Text(std::wstring_view attribute) const
{
    const std::wstring* value = Find(attribute);
    return value ? *value : std::wstring();
}

const std::wstring& XmlCursor::Required(std::wstring_view attribute) const
{
    const std::wstring* value = Find(attribute);
    if (!value || value->empty()) Refuse(L"<" + name_ + L"> needs the attribute " + std::wstring(attribute));
    return *value;
}

double XmlCursor::Number(std::wstring_view attribute, std::optional<double> fallback) const
{
    if (fallback && !Find(attribute)) return *fallback;
    double number = 0;
    if (!ParseNumbers(Required(attribute), {&number, 1})) RefuseAttribute(attribute);
    return number;
}

double XmlCursor::PositiveNumber(std::wstring_view attribute, std::optional<double> fallback) const
{
    // Sizes are divided by; one that is barely above zero would overflow the quotient.
    const double number = Number(attribute, fallback);
    if (number < 1 / kLargestNumber) RefuseAttribute(attribute);
    return number;
}

size_t XmlCursor::Choice(std::wstring_view attribute, std::initializer_list<std::wstring_view> choices,
                         size_t fallback) const
{
    const std::wstring* value = Find(attribute);
    if (!value) return fallback;
    const auto choice = std::ranges::find(choices, *value);
    if (choice == choices.end()) RefuseAttribute(attribute);
    return static_cast<size_t>(choice - choices.begin());
}

bool XmlCursor::Flag(std::wstring_view attribute, bool fallback) const
{
    return Choice(attribute, {L"false", L"true"}, fallback);
}

Bytes XmlCursor::ReadBytes()
{
    const std::wstring element = name_;
    std::optional<Bytes> bytes = ParseBase64(ReadText());
    if (!bytes) Refuse(L"the text of <" + element + L"> is not Base64");
    return std::move(*bytes);
}

UINT XmlCursor::Line() const
{
    UINT line = 0;
    reader_->GetLineNumber(&line);
    return std::max(line, 1u);
}

void XmlCursor::Refuse(std::wstring_view reason) const
{
    RefuseAt(Line(), reason);
}

void XmlCursor::RefuseAttribute(std::wstring_view attribute) const
{
    RefuseAttribute(Line(), name_, attribute);
}

void XmlCursor::RefuseAttribute(UINT line, std::wstring_view element, std::wstring_view attribute)
{
    RefuseAt(line, L"the attribute " + std::wstring(attribute) + L" of <" + std::wstring(element) + L"> is not valid");
}

// S_FALSE at the end of the input.
HRESULT XmlCursor::ReadNode(XmlNodeType& type)
{
    const HRESULT result = reader_->Read(&type);
    if (result != S_OK || !source_->IsExhausted()) return result;
    const bool atMark = type == XmlNodeType_ProcessingInstruction && NodeName() == SourceStream::kEndMark;
    return atMark || source_->IsOverrun() ? S_FALSE : S_OK;
}

HRESULT XmlCursor::SkipToElement()
{
    XmlNodeType type = XmlNodeType_None;
    HRESULT result = S_OK;
    while (result == S_OK && type != XmlNodeType_Element) result = ReadNode(type);
    return result;
}

bool XmlCursor::Enter()
{
    if (!std::exchange(unread_, false)) return false;
    if (++depth_ > kDeepestNesting) Refuse(L"elements are nested too deeply");
    return true;
}

// False at the end of the element that was entered last.
bool XmlCursor::MoveToChild(std::wstring* text)
{
    for (;;) {
        XmlNodeType type = XmlNodeType_None;
        Check(ReadNode(type));
        switch (type) {
        case XmlNodeType_Element: TakeElement(); return true;
        case XmlNodeType_EndElement: --depth_; return false;
        case XmlNodeType_Text:
        case XmlNodeType_CDATA:
        case XmlNodeType_Whitespace:
            if (text) text->append(NodeValue());
            break;
        default: break;
        }
    }
}

void XmlCursor::Skip()
{
    ForEachChild([] {});
}

void XmlCursor::TakeElement()
{
    name_ = NodeName();
    unread_ = !reader_->IsEmptyElement();
    attributeCount_ = 0;
    for (HRESULT more = reader_->MoveToFirstAttribute(); more != S_FALSE; more = reader_->MoveToNextAttribute()) {
        Check(more);
        if (attributeCount_ == attributes_.size()) attributes_.emplace_back();
        Attribute& attribute = attributes_[attributeCount_++];
        attribute.name = NodeName();
        attribute.value = NodeValue();
    }
}

std::wstring_view XmlCursor::NodeName() const
{
    const wchar_t* name = nullptr;
    UINT length = 0;
    Check(reader_->GetQualifiedName(&name, &length));
    return {name, length};
}

std::wstring_view XmlCursor::NodeValue() const
{
    const wchar_t* value = nullptr;
    UINT length = 0;
    Check(reader_->GetValue(&value, &length));
    return {value, length};
}

void XmlCursor::Check(HRESULT result) const
{
    if (result == S_OK) return;
    ThrowIfStopped();
    if (result == E_OUTOFMEMORY) throw std::bad_alloc();
    if (source_->IsExhausted()) throw LoadFailure{kLoadTruncated, Where(Line())};
    Refuse(L"the XML is not well-formed");
}

// Throws if the parser has run into an end that is not the document's own.
void XmlCursor::ThrowIfStopped() const
{
    if (!source_->IsExhausted()) return;
    if (source_->Fault()) Refuse(source_->Fault());
    if (FAILED(source_->Failure()))
        throw LoadFailure{kLoadReadFailed, Where(Line()) + FormatText(L": error 0x%08lX", source_->Failure())};
}

} // namespace mivra
