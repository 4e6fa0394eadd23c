/*
 * Loads documents with faults in them and checks the code, the line and the wording reported, and
 * how many pages were handed over by then. The inputs are strings wrapped by Sheet and Zpx and go
 * through the blocking Load of the fixture, which makes a new document each time, so a table row
 * starts without pages or events of the row before. Later tests cut a sound document at each
 * length, slide tokens across the end of a parser read, and damage documents at random, where
 * either an error or drawable pages will do.
 */
#include "framework/text.h"
#include "tests/siblings/model/model_fixture.h"
#include "tests/support/damage.h"

namespace mivra {
namespace {

using BadInput = ModelTest;

std::string Repeated(const std::string& text, int count)
{
    std::string repeated;
    for (int i = 0; i < count; ++i) repeated += text;
    return repeated;
}

TEST_F(BadInput, FaultsInASheetAreRefusedWithTheirLine)
{
    // The detail is a part of the message: the attribute with its element, or the rule that was
    // broken. Some faults show only after arithmetic: the matrix 1 2 2 4 has the determinant 1*4 -
    // 2*2 = 0 and so no inverse, and two steps of h9e8 add up to x = 1.8e9.
    const struct {
        std::string content;
        const wchar_t* detail;
    } cases[] = {
        {"<path d='L1,1'/>", L"d of <path>"},
        {"<path d='M1'/>", L"d of <path>"},
        {"<path d='M1,1,L2,2'/>", L"d of <path>"},
        {"<path d='M1,1 X2,2'/>", L"d of <path>"},
        {"<path d='M1,1 z 2,2'/>", L"d of <path>"},
        {"<path d='M1,1 L2e,2'/>", L"d of <path>"},
        {"<path d='M0,0 A1,1 0 2 0 5,5'/>", L"d of <path>"},
        {"<path d='M0,0 L1e999,0'/>", L"d of <path>"},
        {"<path d='M0,0 LNaN,0'/>", L"d of <path>"},
        {"<path d='M0,0 h9e8 h9e8'/>", L"d of <path>"},
        {"<g stroke-width='-1'/>", L"stroke-width of <g>"},
        {"<g fill='url(x.png)'/>", L"fill of <g>"},
        {"<text x='Infinity'/>", L"x of <text>"},
        {"<text font-size='0'/>", L"font-size of <text>"},
        {"<view name='v' width='0' height='1'/>", L"width of <view>"},
        {Repeated("<view name='v' width='1' height='1'/>", 2), L"same name"},
        {"<model-units matrix='1 2 2 4 0 0'/>", L"matrix of <model-units>"},
        {"<node object='none'/>", L"object of <node>"},
        {"<object id='x'/><markup id='x'/>", L"same id"},
        {"<markup id='x'><node/></markup>", L"inside <markup>"},
        {"<link/>", L"no address"},
        {"<thumbnail>!</thumbnail>", L"not Base64"},
        {Repeated("<g>", 20'000), L"nested too deeply"},
        {Repeated("<unknown>", 20'000), L"nested too deeply"},
        {"<text>&file;</text>", L"entity"},
        {"<text>&#xD800;</text>", L"entity"},
        {"<text>a" + std::string(1, 0) + "b</text>", L"control character"},
        {"<g></path>", L"not well-formed"},
    };
    for (const auto& [content, detail] : cases) {
        // Cut short because some cases are 20,000 nested tags long.
        SCOPED_TRACE(content.substr(0, 60));
        EXPECT_EQ(Load(Zpx(Sheet("", "sound") + "\n\n" + Sheet(content))), kLoadMalformed);
        EXPECT_TRUE(errorDetail_.starts_with(L"line 3: ") && errorDetail_.find(detail) != errorDetail_.npos)
            << errorDetail_;
        EXPECT_EQ(PageCount(), 1);
    }
}

// The paths of a large sheet are parsed on a second thread, well behind the reading of the XML.
TEST_F(BadInput, TheFirstFaultOfALargeSheetIsTheOneReported)
{
    const std::string paths = Repeated("<path d='M1,1" + Repeated(" L2,2", 200) + "'/>\n", 1000);
    const std::string badPath = "<path d='M1'/>\n", badGroup = "<g fill='x'/>\n";
    const std::pair<std::string, const wchar_t*> cases[] = {
        {badPath + paths + badGroup, L"line 1: the attribute d "},
        {paths + badPath + badPath + paths, L"line 1001: the attribute d "},
        {paths + badPath, L"line 1001: the attribute d "},
        {paths + badPath + badGroup, L"line 1001: the attribute d "},
        {paths + badGroup + badPath, L"line 1001: the attribute fill "},
        {badPath + badGroup, L"line 1: the attribute d "},
    };
    for (const auto& [content, detail] : cases) {
        EXPECT_EQ(Load(Zpx(Sheet(content))), kLoadMalformed);
        EXPECT_TRUE(errorDetail_.starts_with(detail)) << errorDetail_;
        // The fault lies inside the sole sheet, so no page may have been handed over, however much
        // of the sheet was sound.
        EXPECT_EQ(PageCount(), 0);
    }
}

TEST_F(BadInput, FaultsOfTheDocumentHaveTheirCodes)
{
    // The names would leave the folder, or mean something other than a plain file to Windows: a
    // colon separates a stream name, and nul is a device even with an extension.
    const auto resource = [](const std::string& name) {
        return Zpx(Sheet("") + "<resource section='s' name='" + name + "'/>");
    };
    // An envelope whose attributes are well formed gets as far as asking for a password. Sixteen
    // Base64 characters carry the 12 bytes usual for a GCM nonce, while the four of the failing
    // case carry 3.
    const auto envelope = [](const std::string& iterations, const std::string& nonce) {
        return "<protected cipher='aes-256-gcm' kdf='pbkdf2-sha256' iterations='" + iterations + "' nonce='" + nonce +
               "' salt='AAAAAAAAAAAAAAAAAAAAAA==' tag='AAAAAAAAAAAAAAAAAAAAAA=='>AAAA</protected>";
    };
    const std::string kNonce = "AAAAAAAAAAAAAAAA";
    // The row that expects 0 shows what must be let through: a byte order mark, a comment with a
    // bare ampersand and <! in it, and a CDATA section whose content would be markup elsewhere.
    const std::pair<std::string, long> cases[] = {
        {"", kLoadNotZpx},
        {"%PDF-1.4\n", kLoadNotZpx},
        {"<svg/>", kLoadNotZpx},
        {"PK\x03\x04", kLoadNotZpx},
        {"\xEF\xBB\xBF<?xml version='1.0'?><!-- R&D <!x -->" + Zpx(Sheet("<text><![CDATA[&<!]]></text>")), 0},
        {Zpx(Sheet("")) + "x", kLoadMalformed},
        {"<zpx>" + Sheet("") + "</zpx>", kLoadMalformed},
        {Zpx(""), kLoadMalformed},
        {Zpx(Sheet("") + Sheet("")), kLoadMalformed},
        {Zpx(Sheet("")) + "<zpx/>", kLoadMalformed},
        {Zpx("<sheet id='s' width='1'/>"), kLoadMalformed},
        {Zpx("<sheet id='s' width='1' height='1' units='pt'/>"), kLoadMalformed},
        {"<!DOCTYPE zpx [<!ENTITY e SYSTEM 'file:///c:/windows/win.ini'>]>" + Zpx(Sheet("<text>&e;</text>")),
         kLoadMalformed},
        {resource("..\\x.exe"), kLoadMalformed},
        {resource("a.txt:stream"), kLoadMalformed},
        {resource(".."), kLoadMalformed},
        {resource("nul.txt"), kLoadMalformed},
        {Zpx(envelope("1", kNonce)), kLoadNeedsPassword},
        {Zpx(envelope("1e9", kNonce)), kLoadMalformed},
        {Zpx(envelope("1", "AAAA")), kLoadMalformed},
        {Zpx(envelope("1", kNonce) + Sheet("")), kLoadMalformed},
    };
    for (const auto& [text, code] : cases) EXPECT_EQ(Load(text), code) << text;
}

TEST_F(BadInput, ADocumentCutAnywhereIsNeverTakenForWhole)
{
    // The uncut text has to load first, or the failures below would prove nothing about the
    // cutting.
    ASSERT_EQ(Load(kEveryFeature), 0) << errorDetail_;
    // From this length on a cut contains the root's start tag, so the text is known to be a
    // document and must be reported as truncated. A shorter cut may fail with another code, as the
    // empty text does.
    const size_t afterRoot = kEveryFeature.find("<property");
    const size_t afterSheet = kEveryFeature.find("\n<resource");
    for (size_t length = 0; length < kEveryFeature.size(); ++length) {
        const std::string cut = kEveryFeature.substr(0, length);
        const long result = Load(cut);
        ASSERT_LT(result, 0) << cut;
        if (length >= afterRoot) {
            EXPECT_EQ(result, kLoadTruncated) << cut;
        }
        // The comparison gives 0 or 1, which is also the page count expected: the page appears as
        // soon as the text reaches the end of the sheet, without waiting for what follows.
        EXPECT_EQ(PageCount(), length >= afterSheet) << cut;
    }
}

// The parser reads at most 64 KB at a time, and where it can choose a read ends with a tag. So the
// text of the property a is cut at each of its last characters in turn.
TEST_F(BadInput, NoTokenIsMisreadWhereTwoPiecesMeet)
{
    constexpr size_t kPiece = 64 * 1024;
    const std::string tail = "\xE2\x82\xAC\xF0\x9F\x93\x90&amp;&#x20AC;";
    // The tail has 20 bytes. At the first length, 65,514, filler and tail make 65,534 bytes and
    // fit into one piece; at the last, 65,538, the filler alone overruns it. In between, the end
    // of the piece moves back through the tail one byte at a time.
    for (size_t length = kPiece - tail.size() - 2; length <= kPiece + 2; ++length) {
        const std::string filler(length, ' ');
        // The same filler also stretches a comment, a processing instruction, a start tag, an end
        // tag, a CDATA section and the gaps between elements, so a piece ends inside each of these
        // too.
        const auto page =
            OpenSheet("<!--" + filler + "--><?pi" + filler + "?><g" + filler + "fill='red' stroke='none'/>" +
                      "<property name='a'>" + filler + tail + "</property" + filler + ">" +
                      "<property name='b'><![CDATA[" + filler + "]]></property>" + filler + "<g></g>" + filler +
                      "<!-- -->" + filler + "<property name='c' value='" + tail + "'/>");
        ASSERT_TRUE(page) << length;
        const std::wstring blanks(length, L' ');
        const std::wstring read = L"\u20AC\U0001F4D0&\u20AC";
        // Compared inside EXPECT_TRUE, so that a failure prints the length and not strings of 64 K
        // characters.
        EXPECT_TRUE(Rows(Entry(page, kPropertiesEntry)) ==
                    (std::vector{L"a=" + blanks + read, L"b=" + blanks, L"c=" + read}))
            << length;
    }
}

TEST_F(BadInput, DamagedDocumentsEndWithAnErrorOrDraw)
{
    const int variants = VariantCount(400);
    const std::string office = ReadWholeFile(ProjectPath(L"samples\\office.zpx"));
    const std::string locked = ReadWholeFile(ProjectPath(L"samples\\protected.zpx"));
    int sound = 0;
    // The seed alone decides the damage, so a failing seed in the trace can be repeated. The loop
    // stops at the first failure.
    for (int seed = 0; seed < variants && !HasFailure(); ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // Of 20 seeds, one damages the office sample, one the protected sample, and 18 the text
        // with every feature.
        const long result = Load(Damaged(seed % 20 == 0 ? office : seed % 20 == 1 ? locked : kEveryFeature, random));
        const Events events = TakeEvents();
        // The last event is the end of the load, and the one before it must be an error exactly
        // when the load failed.
        EXPECT_EQ(events.at(events.size() - 2).starts_with(L"error"), result < 0);
        sound += result == 0;

        // Pages are checked after a failed load as well, since those delivered before the fault
        // remain in use.
        const auto pages = GetObjectAs<IVnItemCollection>(document_, &IVnDocument::get_Pages);
        for (long i = 1; i <= PageCount(); ++i) {
            const auto page = ComCollection::GetItemByIndex<IVnPage>(pages, i);
            EXPECT_TRUE(Entry(page, kLayersEntry));
            Draw(page);
        }
    }
    // Guards the test itself: damage that never mattered, or that broke each document, would leave
    // one of the two outcomes untried.
    EXPECT_GT(sound, 0);
    EXPECT_LT(sound, variants);
}

} // namespace
} // namespace mivra
