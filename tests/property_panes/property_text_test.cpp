/*
 * Checks the text side of the panes: ISO 8601 dates turned into local time, rows and plain text
 * put on the clipboard, and which property names a markup keeps for itself. The date test passes
 * in its own time zone and the narrow clipboard test swaps in a system version, so those results
 * do not hang on the machine.
 */
#include "framework/system_version.h"
#include "panes/clipboard_text.h"
#include "panes/iso8601.h"
#include "panes/markup_content.h"
#include "tests/support/test_environment.h"

namespace mivra {
namespace {

TEST(Iso8601, OnlyThreeFormsWithFieldsInRangeAreDates)
{
    // Form and ranges count here, not the calendar: February 31 passes because 31 is a possible
    // day, while 32 below is not.
    for (const std::wstring text : {L"2005-04-13T17:05:09.042", L"2005-04-13T17:05:09.042Z",
                                    L"2005-02-31T23:59:59.999-11:30", L"2005-1X-13T17:05:09.042"})
        EXPECT_TRUE(ParseIso8601(text)) << text;
    for (const std::wstring text :
         {L"2005-04-13T17:05:09Z", L"2005-04-13T17:05:09.0421", L"2005-13-13T17:05:09.042", L"2005-04-32T17:05:09.042",
          L"2005-04-13T24:05:09.042", L"2005-04-13T17:60:09.042", L"2005-04-13 17:05:09.042",
          L"2005-04-13T17:05:09.042+24:00", L"2005-04-13T17:05:09.042*01:00"})
        EXPECT_FALSE(ParseIso8601(text)) << text;
}

TEST(Iso8601, LocalTimeComesWithUtcAndItsDateWhenThatDiffers)
{
    TIME_ZONE_INFORMATION oneHourEast{};
    // Bias is UTC minus local time in minutes, so -60 lies one hour east.
    oneHourEast.Bias = -60;
    const auto shown = [&](const wchar_t* text) {
        return FormatIso8601Local(*ParseIso8601(text), &oneHourEast).value_or(L"refused");
    };
    EXPECT_EQ(shown(L"2005-04-01T12:00:00.000Z"), L"4/1/2005 1:00:00 PM (12:00:00 GMT)");
    // Without a zone the text is read as UTC: 23:30 plus one hour is 0:30 on the next day, so the
    // UTC date is written out.
    EXPECT_EQ(shown(L"2005-04-01T23:30:00.000"), L"4/2/2005 12:30:00 AM (4/1/2005 23:30:00 GMT)");
    EXPECT_EQ(shown(L"2005-04-02T01:00:00.000+05:30"), L"4/1/2005 8:30:00 PM (19:30:00 GMT)");
    EXPECT_EQ(shown(L"2005-04-01T12:00:00.000-02:00"), L"4/1/2005 3:00:00 PM (14:00:00 GMT)");
    EXPECT_EQ(shown(L"1969-12-31T12:00:00.000Z"), L"refused");
    EXPECT_EQ(shown(L"2005-02-31T12:00:00.000Z"), L"refused");
    // A scan of the text stops at the letter and reads no day.
    EXPECT_EQ(shown(L"2005-1X-13T17:05:09.042"), L"refused");
    // The scan reads hour 1, stops at the X and leaves the minutes at 0, so the 30 is lost.
    EXPECT_EQ(shown(L"2005-04-01T1X:30:00.000Z"), L"4/1/2005 2:00:00 AM (1:00:00 GMT)");
    EXPECT_EQ(LocalizeIfDate(L"2005-1X-13T17:05:09.042"), L"2005-1X-13T17:05:09.042");
}

TEST(ClipboardText, FieldsThatWouldSplitTheirRowAreQuoted)
{
    // A comma or a line break brings quotes around a field; a quotation mark alone is just escaped
    // with a backslash, as in the nail's size.
    EXPECT_EQ(CommaSeparatedLine({L"", L"a,b", L"5\" nail", L"\"x\", y", L"two\nlines"}),
              L",\"a,b\",5\\\" nail,\"\\\"x\\\", y\",\"two\nlines\"\r\n");
}

TEST(ClipboardText, Windows9xGetsNarrowText)
{
    const UniqueWindow owner(CreateWindowW(L"Static", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
    const ScopedValue version(CurrentSystemVersion(), {VER_PLATFORM_WIN32_WINDOWS, 4});
    CopyTextToClipboard(L"caf\u00e9", owner.get(), CP_UTF8);

    ASSERT_TRUE(OpenClipboard(nullptr));
    // Formats are listed in the order they were set, with converted ones after them, so CF_TEXT in
    // front means that no wide text was set before it.
    EXPECT_EQ(EnumClipboardFormats(0), UINT{CF_TEXT});
    EXPECT_STREQ(LockedGlobal<char>(GetClipboardData(CF_TEXT)).Get(), "caf\xC3\xA9");
    CloseClipboard();
}

TEST(MarkupContent, APropertyIsTheMarkupsOwnByCategoryOrName)
{
    const auto reserved = [](const wchar_t* category, const wchar_t* name) {
        return IsReservedMarkupProperty({L"", category, name, L"", L""});
    };
    EXPECT_TRUE(reserved(L"", L"Author"));
    EXPECT_TRUE(reserved(L"Markup", L"Anything"));
    EXPECT_TRUE(reserved(L"hidden", L"_view"));
    EXPECT_FALSE(reserved(L"Review", L"Author"));
    EXPECT_FALSE(reserved(L"", L"author"));
    EXPECT_FALSE(reserved(L"", L"_view"));
}

} // namespace
} // namespace mivra
