/*
 * Checks that the parser gives the same nodes, lines and verdicts however its input is cut up.
 * PieceStream deals out a text in small reads, Parse drains the parser into one line of text for
 * each node, and the tests compare these lines or the final result. The first two tests repeat
 * every document for all piece sizes, since a fault at a buffer's edge shows up only with some of
 * them.
 */
#include "siblings/model/xml_parser.h"

#include <gtest/gtest.h>

#include "framework/com_object.h"
#include "framework/text.h"

namespace mivra {
namespace {

// Hands the text over so many bytes at a time, so that any token may be cut between two reads.
class PieceStream : public ComObject<ISequentialStream> {
public:
    // Only a view is kept, so the text must outlive the stream.
    PieceStream(std::string_view text, size_t pieceSize) : text_(text), pieceSize_(pieceSize) {}

    // A read may give fewer bytes than asked for and still answer S_OK; the end is a read of zero
    // bytes with S_FALSE. "abcde" in pieces of 2 comes as 2, 2 and 1 bytes, then 0.
    STDMETHODIMP Read(void* buffer, ULONG size, ULONG* read) override
    {
        *read = static_cast<ULONG>(text_.copy(static_cast<char*>(buffer), std::min<size_t>(size, pieceSize_)));
        text_.remove_prefix(*read);
        return *read ? S_OK : S_FALSE;
    }
    STDMETHODIMP Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }

private:
    std::string_view text_;
    const size_t pieceSize_;
};

// The small sizes also cut inside multibyte characters, references and line ends. With the last
// one the stream itself cuts nothing.
constexpr size_t kPieceSizes[] = {1, 2, 3, 5, 1 << 20};

struct Parsed {
    // One line for each node, adjacent texts joined.
    std::vector<std::wstring> nodes;
    // The result that ended the reading, and the line the parser had reached by then; for a
    // malformed text that is the line of the fault.
    XmlParser::Result last;
    UINT lastLine;
};

Parsed Parse(std::string_view text, size_t pieceSize)
{
    const auto stream = Make<PieceStream>(text, pieceSize);
    XmlParser parser(*stream.Get());
    Parsed parsed;
    bool inText = false;
    while ((parsed.last = parser.Read()) == XmlParser::Result::kNode) {
        const std::wstring name(parser.Name()), value(parser.Value()), line = std::to_wstring(parser.Line());
        switch (parser.Type()) {
        case XmlParser::Node::kElement: {
            std::wstring node = line + L" <" + name;
            for (const auto& attribute : parser.Attributes())
                node += L" " + attribute.name + L"=[" + attribute.value + L"]";
            parsed.nodes.push_back(node + (parser.IsEmptyElement() ? L"/>" : L">"));
            break;
        }
        case XmlParser::Node::kEndElement: parsed.nodes.push_back(line + L" </" + name + L">"); break;
        case XmlParser::Node::kInstruction: parsed.nodes.push_back(line + L" <?" + name + L" [" + value + L"]"); break;
        case XmlParser::Node::kText:
            // The parser may split a text where a read ends, so pieces are joined under the first
            // one's line. inText is set only after a text was added, so back() has an element
            // here.
            if (inText)
                parsed.nodes.back() += value;
            else
                parsed.nodes.push_back(line + L" text " + value);
            break;
        }
        inText = parser.Type() == XmlParser::Node::kText;
    }
    parsed.lastLine = parser.Line();
    return parsed;
}

TEST(XmlParser, ReadsEveryTokenAlikeWhereverTheReadsEnd)
{
    const std::string document =
        "<?xml version=\"1.0\"?><!-- a - comment -->\r\n"
        "<r a=\"x&amp;y&#x20AC;\" b='say \"hi\"' c=\" 1\t2\r\n3&#9;4 \">\r"
        "<\xC3\xBC:n \xC3\xA9='\xC3\xA4\xE2\x82\xAC\xF0\x9D\x84\x9E'  />t&lt;&#65;&#x1F4D0;]] >\r\n"
        "<![CDATA[<&]]]]><?pi  some\r\ndata?><e></e ></r>\n<!---->\n";
    const std::vector<std::wstring> expected{
        L"1 text \n",
        L"2 <r a=[x&y\u20AC] b=[say \"hi\"] c=[ 1 2 3\t4 ]>",
        L"3 text \n",
        L"4 <\u00FC:n \u00E9=[\u00E4\u20AC\U0001D11E]/>",
        L"4 text t<A\U0001F4D0]] >\n<&]]",
        L"5 <?pi [some\ndata]",
        L"6 <e>",
        L"6 </e>",
        L"6 </r>",
        L"6 text \n\n",
    };
    for (const size_t pieceSize : kPieceSizes) {
        SCOPED_TRACE(pieceSize);
        const Parsed parsed = Parse(document, pieceSize);
        EXPECT_EQ(parsed.nodes, expected);
        EXPECT_EQ(parsed.last, XmlParser::Result::kEnd);
    }
}

TEST(XmlParser, RefusesWhatIsNotWellFormedOnItsLine)
{
    // Forty different names come before the repeated a7, so a duplicate has to be found in a long
    // list and far from its first use.
    std::string manyAttributes;
    for (int i = 0; i < 40; ++i) manyAttributes += " a" + std::to_string(i) + "='1'";
    // The byte cases are, in order, an overlong form, an encoded surrogate, U+FFFE, a cut sequence
    // and a byte that UTF-8 never uses. 1114112 is 0x110000, one past the last code point. A
    // DOCTYPE is refused although XML itself allows it.
    const std::string cases[] = {
        "<r a='1' a='2'/>",
        "<r" + manyAttributes + " a7='2'/>",
        "<r a=1/>",
        "<r a='1'b='2'/>",
        "<r a='<'/>",
        "<r a='1'/ >",
        "<1r/>",
        "<r></s>",
        "<r/><r/>",
        "<r/>x",
        "x<r/>",
        "<r>",
        "<r>]]></r>",
        "<r><!-- a -- b --></r>",
        "<r><!-- a ---></r>",
        "<r><?xml version='1.0'?></r>",
        "<![CDATA[x]]><r/>",
        "<!DOCTYPE r><r/>",
        "<r>&bogus;</r>",
        "<r>&amp</r>",
        "<r>&#xD800;</r>",
        "<r>&#1114112;</r>",
        "<r>\xC0\xAF</r>",
        "<r>\xED\xA0\x80</r>",
        "<r>\xEF\xBF\xBE</r>",
        "<r>\xE2\x82</r>",
        "<r>\xFF</r>",
        "<r>a\x01</r>",
    };
    for (const std::string& fault : cases) {
        for (const size_t pieceSize : kPieceSizes) {
            SCOPED_TRACE(fault + " in pieces of " + std::to_string(pieceSize));
            const Parsed parsed = Parse("<!--\r\n-->" + fault, pieceSize);
            EXPECT_EQ(parsed.last, XmlParser::Result::kMalformed);
            EXPECT_EQ(parsed.lastLine, 2u);
        }
    }
}

TEST(XmlParser, ATokenLongerThanManyReadsIsReadWhole)
{
    // Value and text each span at least 300 reads of 1000 bytes, so whatever holds a token has to
    // grow without losing its start.
    const std::string text(300'000, 'a');
    const Parsed parsed = Parse("<r v='" + text + "'>" + text + "</r>", 1000);
    ASSERT_EQ(parsed.nodes.size(), 3u);
    EXPECT_EQ(parsed.nodes[0], L"1 <r v=[" + Widen(text, CP_UTF8) + L"]>");
    EXPECT_EQ(parsed.nodes[1], L"1 text " + Widen(text, CP_UTF8));
    EXPECT_EQ(parsed.last, XmlParser::Result::kEnd);
}

} // namespace
} // namespace mivra
