/*
 * Checks a document with a small state machine and rewrites a few bytes in place. Pass strides
 * over runs of ordinary content and gives other bytes to Step, which acts by state. The state, the
 * last byte and the characters collected so far outlive each call, so a mark, reference or
 * terminator may be split between pieces, which must come in order.
 */
#include "siblings/model/xml_screen.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace mivra {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

constexpr bool IsControl(unsigned c)
{
    return c < ' ' && c != '\t' && c != '\n' && c != '\r';
}

// The bytes that cannot change the state outside references and verbatim text: nearly all of a drawing.
constexpr auto kOrdinary = [] {
    std::array<bool, 256> ordinary{};
    for (unsigned c = 0; c < ordinary.size(); ++c) ordinary[c] = !IsControl(c) && c != '&' && c != '!' && c != '?';
    return ordinary;
}();

bool IsKnownReference(std::string_view name)
{
    if (!name.starts_with('#'))
        return name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos";

    const bool hexadecimal = name.starts_with("#x");
    name.remove_prefix(hexadecimal ? 2 : 1);
    uint32_t code = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), code, hexadecimal ? 16 : 10);
    // Refuses a number without digits, one too large for 32 bits and one with anything after its
    // digits, such as "#12a".
    if (error != std::errc() || end != name.data() + name.size()) return false;
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return !IsControl(code) && !surrogate && code != 0xFFFE && code != 0xFFFF && code <= 0x10FFFF;
}

} // namespace

size_t XmlScreen::Pass(std::span<char> bytes)
{
    const auto ordinary = [](char c) { return kOrdinary[static_cast<unsigned char>(c)]; };
    for (auto next = bytes.begin(); next != bytes.end(); ++next) {
        if (state_ == State::kContent && ordinary(*next)) {
            // Steps back to the last ordinary byte, since the loop itself moves on: in "ab<!" that
            // is '<', which previous_ must hold when '!' comes.
            next = std::find_if_not(next, bytes.end(), ordinary) - 1;
        } else {
            Step(*next);
            if (fault_) return static_cast<size_t>(next - bytes.begin());
        }
        previous_ = *next;
    }
    return bytes.size();
}

void XmlScreen::Step(char& c)
{
    if (IsControl(static_cast<unsigned char>(c))) {
        fault_ = kControlCharacter;
        return;
    }
    switch (state_) {
    case State::kStart:
        // The count of mark bytes matched so far is also the index of the next one expected.
        if (seen_.size() == kByteOrderMark.size() || c != kByteOrderMark[seen_.size()]) return StepInContent(c);
        seen_ += std::exchange(c, ' ');
        break;
    case State::kContent: return StepInContent(c);
    case State::kReference: return StepInReference(c);
    case State::kAfterBang:
        if (c == '-') return EnterVerbatim("-->");
        if (c == '[') return EnterVerbatim("]]>");
        fault_ = L"a document type declaration is not allowed";
        break;
    case State::kInstructionName:
        // c refers to the caller's buffer, so "<?xml" goes on as "<?_ml".
        if (c == 'x') c = '_';
        return EnterVerbatim("?>");
    case State::kVerbatim:
        // A window as long as the terminator slides along: after "---" a '>' makes it "-->", so an
        // extra dash does not hide the end.
        if (seen_.size() == terminator_.size()) seen_.erase(0, 1);
        seen_ += c;
        if (seen_ == terminator_) state_ = State::kContent;
        break;
    }
}

void XmlScreen::StepInContent(char c)
{
    // Leftovers of a mark, terminator or reference would otherwise begin the next reference.
    seen_.clear();
    if (c == '&')
        state_ = State::kReference;
    else if (c == '!' && previous_ == '<')
        state_ = State::kAfterBang;
    else if (c == '?' && previous_ == '<')
        state_ = State::kInstructionName;
    else
        state_ = State::kContent;
}

void XmlScreen::StepInReference(char c)
{
    // The limit keeps a stray '&' from collecting text without end: a sixteenth character other
    // than ';' is a fault.
    if (c != ';' && seen_.size() < kLongestReference)
        seen_ += c;
    else if (c == ';' && IsKnownReference(seen_))
        state_ = State::kContent;
    else
        fault_ = L"an entity or character reference is not known";
}

void XmlScreen::EnterVerbatim(std::string_view terminator)
{
    state_ = State::kVerbatim;
    terminator_ = terminator;
}

} // namespace mivra
