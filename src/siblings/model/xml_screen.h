#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace mivra {

// Looks through a document's bytes before the XML parser does, piece by piece, and stops with a reason
// that a person can act on at a control character, an unknown reference or a document type.
//
// It also blanks the byte order mark and turns the XML declaration into an instruction without
// meaning, because the parser is given a declaration of ours ahead of the document. No instruction
// whose name begins with x gets through.
class XmlScreen {
public:
    // Between the ampersand and the semicolon.
    static constexpr size_t kLongestReference = 15;
    static constexpr wchar_t kControlCharacter[] = L"a control character is not allowed";

    // Answers how many of the bytes may go on to the parser: all, unless there is a fault.
    size_t Pass(std::span<char> bytes);
    // Null while all is well.
    const wchar_t* Fault() const { return fault_; }
    // What would end the comment, instruction or CDATA section that the bytes so far leave open.
    std::string_view OpenTerminator() const { return state_ == State::kVerbatim ? terminator_ : ""; }

private:
    enum class State { kStart, kContent, kReference, kAfterBang, kInstructionName, kVerbatim };

    void Step(char& c);
    void StepInContent(char c);
    void StepInReference(char c);
    void EnterVerbatim(std::string_view terminator);

    State state_ = State::kStart;
    char previous_ = 0;
    // The mark or reference so far, or the last characters of a comment, instruction or CDATA section.
    std::string seen_;
    std::string_view terminator_;
    const wchar_t* fault_ = nullptr;
};

} // namespace mivra
