/*
 * Turns the parser's flat run of nodes into a descent from element to element. unread_ says that
 * the current element still has contents to read, and depth_ counts the elements entered but not
 * yet left. A reader calls MoveToRoot, then ForEachChild or ReadText at each level, then Finish.
 * When reading stops early, the source is asked for its reason first, so that an abort or a failed
 * read is not reported as bad XML.
 */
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

// The parser keeps reading from the stream made here, so source_ has to be declared, and thus
// constructed, before parser_.
XmlCursor::XmlCursor(IStream& stream, LoadListener& listener)
    : source_(Make<SourceStream>(stream, listener)), parser_(*source_.Get())
{
}

bool XmlCursor::MoveToRoot()
{
    if (SkipToElement() == XmlParser::Result::kNode) {
        TakeElement();
        return true;
    }
    // Any binary file has control characters, and is better called a stranger than damaged.
    if (source_->Fault() != XmlScreen::kControlCharacter) ThrowIfStopped();
    return false;
}

void XmlCursor::Finish()
{
    const XmlParser::Result result = SkipToElement();
    // This comes before the result is judged, or a read that failed after the root would be
    // reported as stray content.
    ThrowIfStopped();
    // The stream has blanked such a loose end, so the parser's result alone would not show it.
    if (result != XmlParser::Result::kEnd || source_->HasLooseEnd())
        Refuse(L"something follows the end of the document");
}

std::wstring XmlCursor::ReadText()
{
    // Text inside child elements is left out: "<a>x<b>y</b>z</a>" gives "xz".
    std::wstring text;
    if (Enter()) {
        while (MoveToChild(&text)) Skip();
    }
    return text;
}

// The pointer is good only until the cursor moves on, because the next start tag reuses the
// parser's attributes.
const std::wstring* XmlCursor::Find(std::wstring_view attribute) const
{
    for (const XmlParser::Attribute& known : parser_.Attributes()) {
        if (known.name == attribute) return &known.value;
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
    // The fallback stands in for a missing attribute; one that is present but empty is refused by
    // Required.
    if (fallback && !Find(attribute)) return *fallback;
    double number = 0;
    if (!ParseNumbers(Required(attribute), {&number, 1})) RefuseAttribute(attribute);
    return number;
}

double XmlCursor::PositiveNumber(std::wstring_view attribute, std::optional<double> fallback) const
{
    // Sizes are divided by; one that is barely above zero would overflow the quotient.
    const double number = Number(attribute, fallback);
    // The bound is 1e-9, so even 1e9 divided by the result is no more than about 1e18. A fallback
    // has to meet it too.
    if (number < 1 / kLargestNumber) RefuseAttribute(attribute);
    return number;
}

size_t XmlCursor::Choice(std::wstring_view attribute, std::initializer_list<std::wstring_view> choices,
                         size_t fallback) const
{
    const std::wstring* value = Find(attribute);
    if (!value) return fallback;
    const auto choice = std::ranges::find(choices, *value);
    // An unknown value is refused and does not become the fallback.
    if (choice == choices.end()) RefuseAttribute(attribute);
    return static_cast<size_t>(choice - choices.begin());
}

bool XmlCursor::Flag(std::wstring_view attribute, bool fallback) const
{
    // The order matters: the index, 0 or 1, is the answer itself.
    return Choice(attribute, {L"false", L"true"}, fallback);
}

Bytes XmlCursor::ReadBytes()
{
    // Copied first, because ReadText replaces name_ when it meets a child element.
    const std::wstring element = name_;
    std::optional<Bytes> bytes = ParseBase64(ReadText());
    if (!bytes) Refuse(L"the text of <" + element + L"> is not Base64");
    return std::move(*bytes);
}

UINT XmlCursor::Line() const
{
    return parser_.Line();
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

XmlParser::Result XmlCursor::ReadNode()
{
    const XmlParser::Result result = parser_.Read();
    // Until the source is exhausted, an instruction with the mark's name is the document's own and
    // passes as an ordinary node.
    if (result != XmlParser::Result::kNode || !source_->IsExhausted()) return result;
    const bool atMark = parser_.Type() == XmlParser::Node::kInstruction && parser_.Name() == SourceStream::kEndMark;
    return atMark ? XmlParser::Result::kEnd : result;
}

XmlParser::Result XmlCursor::SkipToElement()
{
    for (;;) {
        const XmlParser::Result result = ReadNode();
        if (result != XmlParser::Result::kNode || parser_.Type() == XmlParser::Node::kElement) return result;
    }
}

bool XmlCursor::Enter()
{
    // Clearing the flag lets the contents be read just once; a second ForEachChild on the same
    // element does nothing.
    if (!std::exchange(unread_, false)) return false;
    // The 64th open element is accepted and the 65th refused. Empty elements are not entered and
    // do not count.
    if (++depth_ > kDeepestNesting) Refuse(L"elements are nested too deeply");
    return true;
}

// False at the end of the element that was entered last.
bool XmlCursor::MoveToChild(std::wstring* text)
{
    for (;;) {
        // Check throws at anything but a node, so a missing end tag cannot keep this loop running.
        Check(ReadNode());
        switch (parser_.Type()) {
        case XmlParser::Node::kElement: TakeElement(); return true;
        // This is the end of the element entered last: the parser matches the tags, and children
        // were read or skipped to their own ends.
        case XmlParser::Node::kEndElement: --depth_; return false;
        case XmlParser::Node::kText:
            if (text) text->append(parser_.Value());
            break;
        case XmlParser::Node::kInstruction: break;
        }
    }
}

void XmlCursor::Skip()
{
    // ForEachChild calls Skip again for a child with contents, so this recurses; the limit in
    // Enter bounds it.
    ForEachChild([] {});
}

void XmlCursor::TakeElement()
{
    name_ = parser_.Name();
    // An empty element such as "<a/>" brings no end tag, so entering it would consume its
    // parent's.
    unread_ = !parser_.IsEmptyElement();
}

void XmlCursor::Check(XmlParser::Result result) const
{
    if (result == XmlParser::Result::kNode) return;
    ThrowIfStopped();
    // Exhausted without a fault or failure means that the document was cut short; otherwise the
    // bytes themselves are wrong.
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
