#pragma once

#include "framework/win32.h"

#include <objidl.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/handles.h"

namespace mivra {

// Reads XML 1.0 in UTF-8 node by node, and stops at whatever is not well-formed. There is no document
// type: a reference names one of the five predefined entities or a character. Line ends, and the white
// space of attribute values, are normalised as XML has it. Comments are passed over.
//
// It is our own because the system's parser took more than half of the time that reading a dense sheet
// takes, on both targets.
class XmlParser : Immovable {
public:
    enum class Node { kElement, kEndElement, kText, kInstruction };
    enum class Result { kNode, kEnd, kMalformed };

    struct Attribute {
        std::wstring name;
        std::wstring value;
    };

    explicit XmlParser(ISequentialStream& source) : source_(source) {}

    // kEnd once the input has ended after the root element. After kMalformed it is of no further use.
    Result Read();

    Node Type() const { return type_; }
    // Of an element, an end tag or an instruction.
    std::wstring_view Name() const { return name_; }
    // An element's attributes are kept until the next element.
    bool IsEmptyElement() const { return empty_; }
    std::span<const Attribute> Attributes() const { return {attributes_.data(), attributeCount_}; }
    // Of a text or an instruction. A text may come in several nodes.
    std::wstring_view Value() const { return value_; }
    // Where the current node begins, or where the fault is.
    UINT Line() const { return nodeLine_; }

private:
    enum class Status { kDone, kNeedMore, kBad };

    Status ReadToken();
    Status ReadMarkup();
    Status ReadStartTag();
    Status ReadEndTag();
    Status ReadComment();
    Status ReadCData();
    Status ReadInstruction();
    Status ReadText();
    Status ReadAttributeValue(char quote, std::wstring& value);
    Status ReadReference(std::wstring& into);
    Status ReadName(std::wstring& name);
    // Up to the terminator, which is passed too; line ends become "\n".
    Status ReadVerbatim(std::string_view terminator, std::wstring* into);
    // Null when the character is only to be checked.
    Status ReadCharacter(std::wstring* into);
    bool SkipSpace();
    bool More() const { return next_ < end_; }
    bool Refill();

    ISequentialStream& source_;
    std::string buffer_;
    const char* next_ = nullptr;
    const char* end_ = nullptr;
    bool sourceEnded_ = false;
    bool atStart_ = true;
    UINT line_ = 1;
    UINT nodeLine_ = 1;

    Node type_ = Node::kText;
    std::wstring name_;
    std::wstring value_;
    // Kept from element to element, so that a dense sheet is read without allocating.
    std::vector<Attribute> attributes_;
    size_t attributeCount_ = 0;
    bool empty_ = false;
    std::vector<std::wstring> open_;
    size_t depth_ = 0;
    bool rootSeen_ = false;
    // Whether the token just read is a node for the caller: comments and the declaration are not.
    bool hasNode_ = false;
};

} // namespace mivra
