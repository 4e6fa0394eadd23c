/*
 * Parses UTF-8 bytes into UTF-16 nodes, one for each successful Read. The token functions move
 * next_ forward and answer kDone, kNeedMore or kBad. On kNeedMore, Read goes back to the token's
 * first byte, has Refill fetch more, and starts the token over. A token function may therefore
 * change lasting state such as depth_, open_ and rootSeen_ only once nothing can stop it any more;
 * all else it writes must be set anew on the next try.
 */
#include "siblings/model/xml_parser.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>

namespace mivra {
namespace {

// A read asks for this much; a token that is longer makes the next read longer still.
constexpr size_t kPieceSize = 64 * 1024;
// Between the ampersand and the semicolon; a character's number may have leading zeros.
constexpr size_t kLongestReference = 32;
// Beyond this many attributes, duplicates are found by sorting.
constexpr size_t kFewAttributes = 16;

constexpr bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Bytes that stand for themselves in a run of text or of an attribute's value.
constexpr auto PlainBytes(std::string_view excluded)
{
    std::array<bool, 256> plain{};
    // Control characters, line ends and bytes from 0x80 up stay false, so they leave the fast
    // loops and reach ReadCharacter, which counts lines and decodes.
    for (unsigned c = ' '; c < 0x80; ++c) plain[c] = excluded.find(static_cast<char>(c)) == excluded.npos;
    return plain;
}
// "]" is left out because "]]>" is not allowed in text and has to be looked for.
constexpr auto kPlainText = PlainBytes("<&]");
// Both quotes are left out, so that one table serves values in either kind.
constexpr auto kPlainValue = PlainBytes("<&'\"");

constexpr auto kAsciiNameBytes = [] {
    // 1 for a byte that may begin a name, 2 for one that may only follow.
    std::array<char, 128> kinds{};
    // Bytes that stay 0 end a name.
    for (unsigned c = 0; c < kinds.size(); ++c) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':')
            kinds[c] = 1;
        else if ((c >= '0' && c <= '9') || c == '-' || c == '.')
            kinds[c] = 2;
    }
    return kinds;
}();

// Covers what lies beyond ASCII, for which ReadName has its table. The 0 that Decode returns for a
// bad sequence is in none of the ranges, so it ends the name.
bool CanBeginName(char32_t c)
{
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool CanContinueName(char32_t c)
{
    return CanBeginName(c) || c == 0xB7 || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// Leaves out surrogates, U+FFFE, U+FFFF and control characters other than tab and line ends.
bool IsCharacter(char32_t c)
{
    return c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

void AppendCharacter(std::wstring& text, char32_t c)
{
    if (c < 0x10000) {
        text += static_cast<wchar_t>(c);
    } else {
        // U+1F600 leaves 0xF600, whose upper bits 0x3D and lower bits 0x200 give the pair D83D
        // DE00.
        c -= 0x10000;
        text += static_cast<wchar_t>(0xD800 + (c >> 10));
        text += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
    }
}

void AppendAscii(std::wstring& text, const char* from, const char* to)
{
    const size_t start = text.size();
    // Grows the text once for the whole run. The bytes must be below 0x80, where each one is its
    // own UTF-16 unit.
    text.resize(start + static_cast<size_t>(to - from));
    std::copy(from, to, text.begin() + static_cast<ptrdiff_t>(start));
}

// The number of bytes of the UTF-8 sequence that this byte begins, or 0 for one that begins none.
size_t SequenceLength(unsigned char first)
{
    // C0 and C1 could begin only overlong forms, and F5 and above only numbers beyond U+10FFFF.
    if (first >= 0xC2 && first <= 0xDF) return 2;
    if (first >= 0xE0 && first <= 0xEF) return 3;
    return first >= 0xF0 && first <= 0xF4 ? 4 : 0;
}

// Of a complete sequence; 0 for one that is overlong or is no character.
char32_t Decode(const unsigned char* bytes, size_t length)
{
    // Indexed by length: a smaller result would have fitted into a shorter sequence.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // The mask keeps the payload of the first byte, 0x1F, 0x0F or 0x07 for two, three or four
    // bytes. E2 82 AC gives 2, then 130, then 0x20AC.
    char32_t c = bytes[0] & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80) return 0;
        c = c << 6 | (bytes[i] & 0x3F);
    }
    return c >= kSmallest[length] && IsCharacter(c) ? c : 0;
}

std::optional<char32_t> ParseCharacterReference(std::string_view digits)
{
    const bool hexadecimal = digits.starts_with('x');
    if (hexadecimal) digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    char32_t c = 0;
    for (const char digit : digits) {
        int value = -1;
        if (digit >= '0' && digit <= '9')
            value = digit - '0';
        else if (hexadecimal && (digit | 0x20) >= 'a' && (digit | 0x20) <= 'f')
            value = (digit | 0x20) - 'a' + 10;
        if (value < 0) return std::nullopt;
        c = c * (hexadecimal ? 16 : 10) + static_cast<char32_t>(value);
        // Tested at each digit, so that c cannot overflow however many digits follow.
        if (c > 0x10FFFF) return std::nullopt;
    }
    return IsCharacter(c) ? std::optional(c) : std::nullopt;
}

std::optional<wchar_t> ParseEntityReference(std::string_view name)
{
    constexpr std::pair<std::string_view, wchar_t> kEntities[] = {
        {"amp", L'&'}, {"lt", L'<'}, {"gt", L'>'}, {"quot", L'"'}, {"apos", L'\''},
    };
    for (const auto& [entity, c] : kEntities) {
        if (name == entity) return c;
    }
    return std::nullopt;
}

bool IsReservedTarget(std::wstring_view name)
{
    // Setting bit 0x20 folds upper case into lower, so the name matches in any mix of cases.
    return name.size() == 3 && (name[0] | 0x20) == L'x' && (name[1] | 0x20) == L'm' && (name[2] | 0x20) == L'l';
}

} // namespace

XmlParser::Result XmlParser::Read()
{
    for (;;) {
        const char* const start = next_;
        const UINT line = line_;
        // A finished node reports the line where it begins; a failure below reports the line where
        // reading stopped.
        nodeLine_ = line_;
        const Status status = More() ? ReadToken() : Status::kNeedMore;
        if (status == Status::kDone) {
            atStart_ = false;
            // Comments and the declaration are complete tokens without a node, so the loop goes on
            // to the next one.
            if (hasNode_) return Result::kNode;
            continue;
        }
        if (status == Status::kBad) {
            nodeLine_ = line_;
            return Result::kMalformed;
        }
        // The token is read again once more has arrived.
        next_ = start;
        // Otherwise line breaks inside the token would be counted again on the next try.
        line_ = line;
        // A text at the very end is complete once the end is known, so that token is tried once more.
        const bool hadEnded = sourceEnded_;
        // The read that first finds the end still allows one more try if bytes are left. A line
        // break after the root needs it: ReadText cannot finish it until sourceEnded_ is set. If
        // that try falls short as well, hadEnded is true and the token is malformed.
        if (!Refill() && (hadEnded || !More())) {
            nodeLine_ = line_;
            // The end is proper only if no bytes are left and the root was seen and closed.
            return !More() && rootSeen_ && depth_ == 0 ? Result::kEnd : Result::kMalformed;
        }
    }
}

bool XmlParser::Refill()
{
    if (sourceEnded_) return false;
    // next_ is null before the first read.
    const size_t consumed = next_ ? static_cast<size_t>(next_ - buffer_.data()) : 0;
    buffer_.erase(0, consumed);
    const size_t kept = buffer_.size();
    // A long token makes the reads longer, so that reading it again each time costs little. Otherwise one
    // read is enough, because a slow source should not keep back what has arrived.
    size_t added = 0;
    do {
        buffer_.resize(kept + added + kPieceSize);
        ULONG read = 0;
        const HRESULT result = source_.Read(buffer_.data() + kept + added, kPieceSize, &read);
        // A failure counts as the end here; XmlCursor asks the stream for the cause.
        if (FAILED(result) || read == 0) {
            sourceEnded_ = true;
            break;
        }
        // With 200 KB kept, reads go on until at least as much is added. The buffer thus doubles
        // at least, and the total spent on rereading stays in proportion to the token's length.
        added += std::min<size_t>(read, kPieceSize);
    } while (added < kept);
    buffer_.resize(kept + added);
    // Erasing and resizing may have moved the bytes, so both pointers are set anew.
    next_ = buffer_.data();
    end_ = next_ + buffer_.size();
    return added > 0;
}

XmlParser::Status XmlParser::ReadToken()
{
    // Assumed for each token; ReadComment and ReadInstruction take it back where there is nothing
    // to report.
    hasNode_ = true;
    return *next_ == '<' ? ReadMarkup() : ReadText();
}

XmlParser::Status XmlParser::ReadMarkup()
{
    // Gives the bytes at hand, up to the length of the opening, and not a yes or no.
    const auto startsWith = [&](std::string_view opening) {
        return std::string_view(next_, std::min(opening.size(), static_cast<size_t>(end_ - next_)));
    };
    if (end_ - next_ < 2) return Status::kNeedMore;
    switch (next_[1]) {
    case '/': return ReadEndTag();
    case '?': return ReadInstruction();
    case '!':
        for (const std::string_view opening : {std::string_view("<!--"), std::string_view("<![CDATA[")}) {
            const std::string_view there = startsWith(opening);
            // "<![C" may still become "<![CDATA[", so it has to wait; "<!D" fits neither opening.
            if (there.size() < opening.size() && opening.starts_with(there)) return Status::kNeedMore;
            if (there == opening) {
                next_ += opening.size();
                // The length tells the two apart: "<!--" has four bytes and the other nine.
                return opening.size() == 4 ? ReadComment() : ReadCData();
            }
        }
        // A document type declaration ends up here too, so a document cannot define entities of
        // its own.
        return Status::kBad;
    default: return ReadStartTag();
    }
}

XmlParser::Status XmlParser::ReadStartTag()
{
    // There is only one root.
    if (depth_ == 0 && rootSeen_) return Status::kBad;
    ++next_;
    if (const Status status = ReadName(name_); status != Status::kDone) return status;
    attributeCount_ = 0;
    for (;;) {
        const bool spaced = SkipSpace();
        if (!More()) return Status::kNeedMore;
        if (*next_ == '>' || *next_ == '/') {
            // Steps over the character; after "/" a ">" has to follow at once.
            empty_ = *next_++ == '/';
            if (!empty_) break;
            if (!More()) return Status::kNeedMore;
            if (*next_++ != '>') return Status::kBad;
            break;
        }
        // Attributes need white space before them, so a="1"b="2" is refused.
        if (!spaced) return Status::kBad;
        // Slots are reused from element to element, and attributeCount_ says how many are valid.
        // Growing comes before the reference is taken, which would otherwise dangle.
        if (attributeCount_ == attributes_.size()) attributes_.emplace_back();
        Attribute& attribute = attributes_[attributeCount_++];
        if (const Status status = ReadName(attribute.name); status != Status::kDone) return status;
        SkipSpace();
        if (!More()) return Status::kNeedMore;
        if (*next_++ != '=') return Status::kBad;
        SkipSpace();
        if (!More()) return Status::kNeedMore;
        const char quote = *next_++;
        if (quote != '"' && quote != '\'') return Status::kBad;
        if (const Status status = ReadAttributeValue(quote, attribute.value); status != Status::kDone) return status;
        // Comparing with all earlier names costs at most 120 comparisons for 16 attributes.
        if (attributeCount_ <= kFewAttributes) {
            for (size_t i = 0; i + 1 < attributeCount_; ++i) {
                if (attributes_[i].name == attribute.name) return Status::kBad;
            }
        }
    }
    if (attributeCount_ > kFewAttributes) {
        // Sorting the indices leaves the attributes themselves in document order. Equal names end
        // up side by side, where adjacent_find sees them.
        std::vector<size_t> order(attributeCount_);
        std::iota(order.begin(), order.end(), size_t{0});
        const auto name = [&](size_t i) -> const std::wstring& { return attributes_[i].name; };
        std::ranges::sort(order, {}, name);
        const auto same = [&](size_t a, size_t b) { return name(a) == name(b); };
        if (std::ranges::adjacent_find(order, same) != order.end()) return Status::kBad;
    }

    type_ = Node::kElement;
    rootSeen_ = true;
    // An empty element is not put on the stack, and no kEndElement follows it.
    if (!empty_) {
        // open_ never shrinks here; its first depth_ entries are the open elements, and the rest
        // are spare strings.
        if (depth_ == open_.size()) open_.emplace_back();
        open_[depth_++] = name_;
    }
    return Status::kDone;
}

XmlParser::Status XmlParser::ReadEndTag()
{
    next_ += 2;
    if (const Status status = ReadName(name_); status != Status::kDone) return status;
    SkipSpace();
    if (!More()) return Status::kNeedMore;
    // The depth is tested before the index, because an end tag outside the root has no entry to
    // compare with.
    if (*next_++ != '>' || depth_ == 0 || open_[depth_ - 1] != name_) return Status::kBad;
    --depth_;
    type_ = Node::kEndElement;
    return Status::kDone;
}

XmlParser::Status XmlParser::ReadComment()
{
    hasNode_ = false;
    // Stops at the first "--", which ">" must follow, so a comment with "--" in its middle is
    // refused.
    if (const Status status = ReadVerbatim("--", nullptr); status != Status::kDone) return status;
    if (!More()) return Status::kNeedMore;
    return *next_++ == '>' ? Status::kDone : Status::kBad;
}

XmlParser::Status XmlParser::ReadCData()
{
    if (depth_ == 0) return Status::kBad;
    value_.clear();
    type_ = Node::kText;
    // The section is a text node of its own, even between other text; XmlCursor joins such
    // neighbours.
    return ReadVerbatim("]]>", &value_);
}

XmlParser::Status XmlParser::ReadInstruction()
{
    next_ += 2;
    if (const Status status = ReadName(name_); status != Status::kDone) return status;
    // The declaration may only stand first.
    const bool declaration = IsReservedTarget(name_);
    if (declaration && !atStart_) return Status::kBad;
    // Without white space the name must be followed directly by "?>", which ReadVerbatim then
    // consumes with an empty value.
    if (!SkipSpace()) {
        if (end_ - next_ < 2) return Status::kNeedMore;
        if (next_[0] != '?' || next_[1] != '>') return Status::kBad;
    }
    value_.clear();
    type_ = Node::kInstruction;
    // The declaration is read to its end but not reported, and its encoding has no effect: the
    // bytes are decoded as UTF-8.
    hasNode_ = !declaration;
    return ReadVerbatim("?>", &value_);
}

XmlParser::Status XmlParser::ReadText()
{
    value_.clear();
    for (;;) {
        const char* const run = next_;
        while (next_ < end_ && kPlainText[static_cast<unsigned char>(*next_)]) ++next_;
        AppendAscii(value_, run, next_);
        if (!More()) {
            // The text may go on in the next read, so it is not handed out in parts. At the end of
            // the source it is complete without a "<".
            if (!sourceEnded_) return Status::kNeedMore;
            break;
        }
        const char c = *next_;
        if (c == '<') break;
        if (c == '&') {
            if (const Status status = ReadReference(value_); status != Status::kDone) return status;
        } else if (c == ']') {
            // Three bytes are needed to tell "]]>" from a plain bracket.
            if (end_ - next_ < 3 && !sourceEnded_) return Status::kNeedMore;
            if (std::string_view(next_, std::min<size_t>(3, static_cast<size_t>(end_ - next_))) == "]]>")
                return Status::kBad;
            value_ += L']';
            ++next_;
        } else if (const Status status = ReadCharacter(&value_); status != Status::kDone) {
            return status;
        }
    }
    // Outside the root element there may only be white space.
    if (depth_ == 0 && value_.find_first_not_of(L" \t\n") != value_.npos) return Status::kBad;
    type_ = Node::kText;
    return Status::kDone;
}

XmlParser::Status XmlParser::ReadAttributeValue(char quote, std::wstring& value)
{
    value.clear();
    for (;;) {
        const char* const run = next_;
        while (next_ < end_ && kPlainValue[static_cast<unsigned char>(*next_)]) ++next_;
        AppendAscii(value, run, next_);
        // At the end of the source this cannot be satisfied, and Read then reports the unclosed
        // value as malformed.
        if (!More()) return Status::kNeedMore;
        const char c = *next_;
        if (c == quote) {
            ++next_;
            return Status::kDone;
        }
        if (c == '<') return Status::kBad;
        if (c == '&') {
            if (const Status status = ReadReference(value); status != Status::kDone) return status;
        } else if (c == '"' || c == '\'') {
            value += static_cast<wchar_t>(c);
            ++next_;
        } else {
            const size_t start = value.size();
            if (const Status status = ReadCharacter(&value); status != Status::kDone) return status;
            // Literal white space is a blank; a reference to it is not.
            if (value.size() == start + 1 && value.back() < L' ') value.back() = L' ';
        }
    }
}

XmlParser::Status XmlParser::ReadReference(std::wstring& into)
{
    // The window holds the ampersand, 32 bytes and the semicolon, so a stray ampersand does not
    // cause a search through the whole buffer.
    const char* const last = next_ + std::min(kLongestReference + 2, static_cast<size_t>(end_ - next_));
    const char* const semicolon = std::find(next_ + 1, last, ';');
    // If the window was cut off by the end of the buffer, the semicolon may still arrive; if it
    // was full, the reference is too long.
    if (semicolon == last) return last == end_ && !sourceEnded_ ? Status::kNeedMore : Status::kBad;
    const std::string_view name(next_ + 1, static_cast<size_t>(semicolon - next_ - 1));
    if (name.starts_with('#')) {
        const std::optional<char32_t> c = ParseCharacterReference(name.substr(1));
        if (!c) return Status::kBad;
        // The character goes straight into the value and is not looked at again, so a reference to
        // "<" cannot open a tag. In "&#x41;" the digits "x41" give "A".
        AppendCharacter(into, *c);
    } else {
        const std::optional<wchar_t> c = ParseEntityReference(name);
        if (!c) return Status::kBad;
        into += *c;
    }
    next_ = semicolon + 1;
    return Status::kDone;
}

XmlParser::Status XmlParser::ReadName(std::wstring& name)
{
    name.clear();
    for (;;) {
        if (!More()) return Status::kNeedMore;
        const auto byte = static_cast<unsigned char>(*next_);
        if (byte < 0x80) {
            const char kind = kAsciiNameBytes[byte];
            // A digit, "-" or "." at the beginning leaves the name empty, which is refused below.
            // The byte that ends a name stays for the caller.
            if (kind == 0 || (kind == 2 && name.empty())) break;
            name += static_cast<wchar_t>(byte);
            ++next_;
            continue;
        }
        const size_t length = SequenceLength(byte);
        if (length == 0) return Status::kBad;
        // A sequence cut off by the buffer waits for its remaining bytes; one cut off by the end
        // of the source is bad.
        if (static_cast<size_t>(end_ - next_) < length) return sourceEnded_ ? Status::kBad : Status::kNeedMore;
        const char32_t c = Decode(reinterpret_cast<const unsigned char*>(next_), length);
        if (!(name.empty() ? CanBeginName(c) : CanContinueName(c))) break;
        AppendCharacter(name, c);
        next_ += length;
    }
    return name.empty() ? Status::kBad : Status::kDone;
}

XmlParser::Status XmlParser::ReadVerbatim(std::string_view terminator, std::wstring* into)
{
    for (;;) {
        if (!More()) return Status::kNeedMore;
        if (*next_ == terminator[0]) {
            // Any byte that could begin the terminator waits until the whole of it can be
            // compared.
            if (static_cast<size_t>(end_ - next_) < terminator.size()) return Status::kNeedMore;
            if (std::string_view(next_, terminator.size()) == terminator) {
                next_ += terminator.size();
                return Status::kDone;
            }
        }
        const auto byte = static_cast<unsigned char>(*next_);
        // A byte that only looked like the terminator's beginning is taken alone. In "]]]>" the
        // first "]" becomes content and the next three bytes then match.
        if (byte >= ' ' && byte < 0x80) {
            // Comments pass null: their characters are still checked, but not kept.
            if (into) *into += static_cast<wchar_t>(byte);
            ++next_;
        } else if (const Status status = ReadCharacter(into); status != Status::kDone) {
            return status;
        }
    }
}

// Takes one character that is not plain ASCII: a line end, a tab or a UTF-8 sequence.
XmlParser::Status XmlParser::ReadCharacter(std::wstring* into)
{
    const auto byte = static_cast<unsigned char>(*next_);
    if (byte == '\r' || byte == '\n') {
        // "\r\n" is one line end. If "\r" is the last byte in the buffer, the token cannot be
        // finished yet, and is read again with the "\n" in sight.
        next_ += byte == '\r' && next_ + 1 < end_ && next_[1] == '\n' ? 2 : 1;
        ++line_;
        if (into) *into += L'\n';
        return Status::kDone;
    }
    if (byte == '\t') {
        if (into) *into += L'\t';
        ++next_;
        return Status::kDone;
    }
    const size_t length = SequenceLength(byte);
    // Other control characters and stray continuation bytes are refused here.
    if (length == 0) return Status::kBad;
    if (static_cast<size_t>(end_ - next_) < length) return sourceEnded_ ? Status::kBad : Status::kNeedMore;
    const char32_t c = Decode(reinterpret_cast<const unsigned char*>(next_), length);
    if (c == 0) return Status::kBad;
    if (into) AppendCharacter(*into, c);
    next_ += length;
    return Status::kDone;
}

bool XmlParser::SkipSpace()
{
    const char* const start = next_;
    for (; More() && IsSpace(*next_); ++next_) {
        // A "\r" before "\n" is not counted, so that the pair makes one line.
        if (*next_ == '\n' || (*next_ == '\r' && (next_ + 1 == end_ || next_[1] != '\n'))) ++line_;
    }
    return next_ != start;
}

} // namespace mivra
