/*
 * Checks what sound documents turn into: pixels, page properties, bookmarks, extracted resources
 * and fonts. The drawing tests open a sheet of 100 by 100 units and draw it on as many pixels, so
 * coordinates in the markup can be read as pixel positions. Several compare two spellings of the
 * same content instead of fixed pictures, which holds whatever the exact rendering is. The other
 * tests read the loaded document back through its COM interfaces, with Rows and Outline turning
 * collections into text.
 */
#include <random>

#include "framework/text.h"
#include "tests/siblings/model/model_fixture.h"

namespace mivra {
namespace {

using Content = ModelTest;
using Texts = std::vector<std::wstring>;

TEST_F(Content, EveryPathCommandDrawsLikeItsPlainForm)
{
    // Each pair is a compact spelling and the same path in absolute commands. In the fourth,
    // "+10.l.3e2-.5.5,3E+1" reads as 10, then l with 30 and -0.5, then 0.5 and 30, which gives the
    // points 40,9.5 and 40.5,39.5. In the last, the arc flags need no separators: "1020,5" is the
    // flags 1 and 0 and then the step 20,5. An S after a Q, or a T after an S, has no control
    // point to mirror and uses the current point.
    const std::pair<std::string, std::string> cases[] = {
        {"m10,10 30,0 0,30", "M10,10 L40,10 L40,40"},
        {"M10,10H40V40h-20v-10", "M10,10 L40,10 L40,40 L20,40 L20,30"},
        {"M10,10 40,10 40,40z l0,50 m20,0 h5", "M10,10 L40,10 L40,40 Z M10,10 L10,60 M30,60 L35,60"},
        {" M 1e1 , +10.l.3e2-.5.5,3E+1\n", "M10,10 L40,9.5 L40.5,39.5"},
        {"M10,10L00000000000000000000000040.00000000000000000000001,400000000000000000000000e-22", "M10,10 L40,40"},
        {"M10,50c0-30 30-30 30,0s30,30 30,0", "M10,50 C10,20 40,20 40,50 C40,80 70,80 70,50"},
        {"M10,50q15-30 30,0t30,0T90,50", "M10,50 Q25,20 40,50 Q55,80 70,50 Q85,20 90,50"},
        {"M10,50 Q25,20 40,50 S70,80 70,50 T90,50", "M10,50 Q25,20 40,50 C40,50 70,80 70,50 Q70,50 90,50"},
        {"M30,50a20,10 30 1020,5", "M30,50 A20,10 30 1 0 50,55"},
    };
    const auto draw = [&](const std::string& data) {
        return Draw(OpenSheet("<path stroke='black' fill='none' d='" + data + "'/>"));
    };
    for (const auto& [written, plain] : cases) {
        const Pixels pixels = draw(written);
        // Two blank pictures would also be equal, so something must have been drawn.
        EXPECT_GT(pixels.Inked().right, 0) << written;
        EXPECT_EQ(pixels.Differences(draw(plain)), 0) << written;
    }
    // Left to right with the sweep flag is over the top; the large arc is the one around the centre below.
    EXPECT_NEAR(draw("M30,50 A20,20 0 0 1 70,50").Inked().top, 30, 1);
    // Half the chord is 20 and the radius 25, so the centre lies 15 below the chord at y = 65, and
    // the arc reaches down to 65 + 25 = 90.
    EXPECT_NEAR(draw("M30,50 A25,25 0 1 0 70,50").Inked().bottom, 90, 1);
}

TEST_F(Content, StylesAreInheritedAndEndWithTheirGroup)
{
    const auto page = OpenSheet(R"(
        <g fill='#f00' stroke='blue' stroke-width='6'>
          <g fill='#00A000'><path d='M10,10h20v20h-20z'/></g>
          <path d='M40,10h20v20h-20z' stroke='none'/>
          <other:path xmlns:other='x' d='M0,0H100V100z'/>
        </g>
        <path d='M70,10h20v20h-20z'/><path d=''/>
        <g font-size='20' text-anchor='end'><text x='50' y='90'> I
           I </text></g>)");
    const Pixels pixels = Draw(page);
    // The stroke of width 6 is centred on the edge, so the first square is blue from x = 7 to 13,
    // which shows that the inner group inherits it. The second square would be blue at 38 without
    // its stroke='none'. That point also lies inside the triangle of the foreign namespace, so it
    // stays paper only if that element is ignored. The last square is back to the default fill.
    ExpectPixels(pixels, {{20, 20, kGreen}, {8, 20, kBlue}, {50, 20, kRed}, {38, 20, kPaper}, {80, 20, kInk}});

    // Collects the bounds of the text. The shapes end well above y = 50, so whatever is inked
    // below belongs to the text. UnionRect ignores an empty rectangle, so the first pixel sets the
    // bounds.
    RECT text{};
    pixels.ForEach([&](int x, int y) {
        const RECT pixel{x, y, x + 1, y + 1};
        if (y > 50 && pixels.At(x, y) != kPaper) UnionRect(&text, &text, &pixel);
    });
    // The text ends at x = 50 and has its baseline at y = 90. The line break and blanks between
    // the letters must shrink to one space and the outer blanks vanish, or the left or right edge
    // would shift.
    EXPECT_NEAR(text.right, 49, 2);
    EXPECT_NEAR(text.left, 35, 3);
    EXPECT_NEAR(text.bottom, 90, 1);
}

// White space makes the sheet large enough to be built on a second thread, in many batches.
TEST_F(Content, ALargeSheetDrawsLikeASmallOne)
{
    const auto draw = [&](const std::string& padding) {
        std::string content;
        for (int i = 0; i < 80; ++i) {
            // The fill stays within three digits: i = 79 gives 100 + 869 = 969.
            const std::string at = std::to_string(i), fill = std::to_string(100 + i * 11);
            content += "<path fill='#" + fill + "' d='M" + at + "," + at + padding + "h20v20h-20z'/>";
            if (i % 8 == 0) content += "<text font-family='serif' x='" + at + "' y='" + at + "'>" + fill + "</text>";
        }
        return Draw(OpenSheet(content));
    };
    const Pixels large = draw(std::string(20'000, ' '));
    // The squares 76 to 79 cover this point, and the last one must be on top: its fill #969 is 99
    // 66 99. Batches put together in the wrong order would show another colour.
    EXPECT_EQ(large.At(95, 95), RGB(0x99, 0x66, 0x99));
    EXPECT_EQ(large.Differences(draw(" ")), 0);
}

TEST_F(Content, ASheetTellsItsPaperUnitsPropertiesAndThumbnail)
{
    ASSERT_EQ(Load(Zpx("<property name='author' value='Zo\xC3\xAB &amp; co'/>"
                       "<sheet id='a' name='Plan' width='11' height='8.5' units='in' paper='#102030' document='true'>"
                       "<property name='Area' value='12' suffix=' m2' category='Size'/>"
                       "<property name='Notes'>one\n&lt;two&gt;</property>"
                       "<model-units matrix='2 0 0 -2 1 8'/><thumbnail>UE5H\n IQ==</thumbnail></sheet>" +
                       Sheet("", "b"))),
              0);
    const auto a = PageNamed(L"a");
    const auto paper = GetPagePaper(a);
    EXPECT_EQ(GetText(a, &IVnPage::get_Title), L"Plan");
    EXPECT_EQ(Get(paper, &IVnPagePaper::get_Height), 8.5);
    EXPECT_EQ(Get(paper, &IVnPagePaper::get_Units), PAPER_UNITS_INCHES);
    // Setting a colour must not change the one read back, which remains the colour given in the
    // file.
    paper->put_Color(kRed);
    EXPECT_EQ(Get(paper, &IVnPagePaper::get_Color), RGB(0x10, 0x20, 0x30)) << "an override must be revocable";
    EXPECT_TRUE(Get(a, &IVnMivraPage::get_UsesDocumentName));
    // The document's author comes first because this sheet has document='true'; sheet b has no
    // such attribute and gets no rows. The category stands directly before the name, and a line
    // feed is read back as a Windows line break.
    EXPECT_EQ(Rows(Entry(a, kPropertiesEntry)),
              (Texts{L"author=Zo\u00EB & co", L"SizeArea=12 m2", L"Notes=one\r\n<two>"}));
    // With the matrix 2 0 0 -2 1 8 the point 3,1 becomes x = 2*3 + 1 = 7 and y = -2*1 + 8 = 6.
    const MivraPoint3 point = SceneOf(a).GetUnits().ToDrawing({3, 1, 0});
    EXPECT_EQ((MivraPoint{point.x, point.y}), (MivraPoint{7, 6}));

    char picture[8]{};
    // At most 7 of the 8 zeroed bytes are filled, so the text stays terminated. Adopt takes over
    // the reference that the getter returned.
    ComPtr<IUnknown>::Adopt(Get(a, &IVnMivraPage::get_Thumbnail)).As<IStream>()->Read(picture, 7, nullptr);
    EXPECT_STREQ(picture, "PNG!");

    const auto b = PageNamed(L"b");
    ComPtr<IUnknown> none;
    // A sheet without a thumbnail answers S_FALSE, which is not a failure, and one without a name
    // uses its id as the title.
    EXPECT_EQ(b.As<IVnMivraPage>()->get_Thumbnail(none.Put()), S_FALSE);
    EXPECT_EQ(GetText(b, &IVnPage::get_Title), L"b");
    EXPECT_EQ(Rows(Entry(b, kPropertiesEntry)), Texts{});
}

// Texts many times as long as a piece of the parser's input, mixed so that a piece ends in each token.
TEST_F(Content, LongTextsSurviveEveryBufferBoundary)
{
    const std::pair<const char*, const wchar_t*> tokens[] = {
        {"&amp;", L"&"},
        {"&#233;", L"\u00E9"},
        {"&#x20AC;", L"\u20AC"},
        {"&quot;", L"\""},
        {"a", L"a"},
        {"\xC3\xA9", L"\u00E9"},
        {"-", L"-"},
        {"\xE2\x82\xAC", L"\u20AC"},
        {"\xF0\x9F\x93\x90", L"\U0001F4D0"},
        {" ", L" "},
        {">", L">"},
    };
    for (unsigned seed = 0; seed < 22; ++seed) {
        std::mt19937 random(seed);
        std::string written;
        std::wstring expected;
        while (written.size() < 40'000) {
            // Seed 0 draws on the first token alone, seed 1 on the first two, and seed 10 on all
            // eleven; seeds 11 to 21 repeat this with other random orders.
            const auto& [from, to] = tokens[random() % (1 + seed % std::size(tokens))];
            written += from;
            expected += to;
        }
        const auto page =
            OpenSheet("<property name='a' value='" + written + "'/><property name='b'>" + written + "</property>");
        ASSERT_TRUE(Rows(Entry(page, kPropertiesEntry)) == (Texts{L"a=" + expected, L"b=" + expected})) << seed;
    }
}

// Writes a bookmark as title, address and its children in parentheses, depth first, so that a
// whole tree can be compared as one string. Collections count from 1.
std::wstring Outline(IVnBookmark* bookmark)
{
    std::wstring text = GetText(bookmark, &IVnBookmark::get_Title) + GetText(bookmark, &IVnBookmark::get_Url) + L"(";
    const auto children = GetObjectAs<IVnItemCollection>(bookmark, &IVnBookmark::get_Children);
    for (long i = 1; i <= ComCollection::GetCount(children); ++i)
        text += Outline(ComCollection::GetItemByIndex<IVnBookmark>(children, i));
    return text + L")";
}

TEST_F(Content, BookmarksAroundTheSheetsMakeOneTree)
{
    Load(Zpx("<bookmark title='A'><bookmark title='B' href='#v'/></bookmark>" + Sheet("") + "<bookmark title='C'/>"));
    const auto items = GetObjectAs<IVnItemCollection>(document_, &IVnMivraDocument::get_Items);
    // The root has neither title nor address, hence the bare outer parentheses. A stands before
    // the sheet and C after it, and both must end up under the same root.
    EXPECT_EQ(Outline(ComCollection::GetItemByName<IVnBookmark>(items, kBookmarksEntry)), L"(A(B#v())C())");
}

TEST_F(Content, AResourceIsWrittenOnRequestAndGoesWithTheDocument)
{
    Load(Zpx(Sheet("") + "<resource section='docs' name='a b.txt'>aGVsbG8=</resource>"));
    const auto extract = [&](const wchar_t* name) {
        return GetText(document_.As<IVnMivraDocument>(), &IVnMivraDocument::ExtractResource, Bstr(name).Get());
    };
    // A path with a step up in it yields no file, even though it ends in a name that exists.
    EXPECT_EQ(extract(L"docs\\..\\a b.txt"), L"");
    const std::wstring file = extract(L"docs\\a b.txt");
    ASSERT_TRUE(file.ends_with(L"\\a b.txt"));
    EXPECT_EQ(ReadWholeFile(file), "hello");
    // Asking again gives the same file, not a second copy.
    EXPECT_EQ(extract(L"docs\\a b.txt"), file);

    // The folder must go with the document, so the path is cut at its last backslash to ask for
    // the folder itself.
    ReleaseDocument();
    EXPECT_EQ(GetFileAttributesW(file.substr(0, file.rfind(L'\\')).c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(Content, OnlyTheSampleThatIsMeantToLacksAFont)
{
    const std::pair<const wchar_t*, size_t> samples[] = {{L"office.zpx", 0}, {L"missing-font.zpx", 1}};
    for (const auto& [name, missing] : samples) {
        ASSERT_EQ(Load(ReadWholeFile(ProjectPath(L"samples\\" + std::wstring(name)))), 0) << errorDetail_;
        const auto pages = GetObjectAs<IVnItemCollection>(document_, &IVnDocument::get_Pages);
        for (long i = 1; i <= PageCount(); ++i) {
            const auto page = ComCollection::GetItemByIndex<IVnPage>(pages, i);
            // Draw loads the page before it returns, so the map read next belongs to a scene that
            // is complete.
            Draw(page);
            EXPECT_EQ(SceneOf(page).GetEmbeddedFonts()->GetMissingFontMap().size(), missing) << name << i;
        }
    }
}

} // namespace
} // namespace mivra
