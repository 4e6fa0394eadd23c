#include "support/com_helpers.h"
#include "tests/hostile/attendant.h"
#include "tests/support/damage.h"
#include "tests/support/recording_host.h"

namespace mivra {
namespace {

constexpr SIZE kViewSize{320, 240};
constexpr POINT kMiddle{kViewSize.cx / 2, kViewSize.cy / 2};

// Most damage ends in the XML parser. This kind gets through it, to the views, the panes and the drawing.
std::string WithExtremeNumbers(std::string text, std::mt19937& random)
{
    static const char* const kNumbers[] = {"0", "1e9", "1e9", "-1e9", "1e-9", "1e-300", "32768", "99999999", ".0001"};
    const size_t content = text.find("<sheet");
    for (int changes = 1 + random() % 6; changes > 0 && content != text.npos; --changes) {
        const size_t at = text.find_first_of("0123456789", content + random() % (text.size() - content));
        if (at == text.npos) continue;
        text.replace(at, text.find_first_not_of("0123456789.", at) - at, kNumbers[random() % std::size(kNumbers)]);
    }
    return text;
}

class DamagedDocuments : public testing::Test {
protected:
    DamagedDocuments() { SetWindowPos(withPanes_.TopWindow(), nullptr, kViewSize.cx, 0, 0, 0, SWP_NOSIZE); }

    // True when the document loads. Either way the control must be as good as before afterwards.
    bool Try(RecordingHost& host, const std::string& document)
    {
        host.ClearEvents();
        const int dialogs = attendant_.DialogsDeclined();
        EXPECT_EQ(host->put_SourcePath(Bstr(folder_.Write(L"damaged.zpx", document))), S_OK);
        EXPECT_TRUE(host.WaitForEvent("OnEndLoadItem DOCUMENT"));
        PumpMessages();
        const bool loaded = host.Last("OnEndLoadItem DOCUMENT * 0");
        const bool askedForPassword = attendant_.DialogsDeclined() > dialogs;
        EXPECT_NE(loaded, host.Last("OnShowUiItem ERROR") || askedForPassword) << testing::PrintToString(host.Log());
        LookAtEverySheet(host, loaded);

        EXPECT_TRUE(host.OpenFile(sound_));
        EXPECT_EQ(host.ViewPixel(kMiddle.x, kMiddle.y), RGB(255, 0, 0));
        return loaded;
    }

    Attendant attendant_;
    // In a bare host the control's own panes see the document too, which takes several times as long.
    RecordingHost withPanes_{{.size = kViewSize}};
    RecordingHost withoutPanes_{{.services = true, .frameHandler = true, .size = kViewSize}};

private:
    static void LookAtEverySheet(RecordingHost& host, bool mustShow)
    {
        const long sheets = GetPageCount(host.Viewer());
        EXPECT_TRUE(sheets > 0 || !mustShow);
        for (long sheet = 1; sheet <= sheets; ++sheet) {
            host->put_Page(Variant(sheet));
            if (mustShow) {
                EXPECT_TRUE(host.WaitUntilLoaded()) << "sheet " << sheet;
            }
            PumpMessages();
            SendMessageW(host.ViewWindow(), WM_MOUSEMOVE, 0, MAKELPARAM(kMiddle.x, kMiddle.y));
            host->put__View(L"v"_bstr);
            host->ExecuteCommand(L"ZOOMIN"_bstr);
            PumpMessages();
        }
    }

    TemporaryFolder folder_;
    const std::wstring sound_ = folder_.Write(L"sound.zpx", kThreeSheets);
};

// GoogleTest's --gtest_random_seed names the first variant.
TEST_F(DamagedDocuments, EveryLoadEndsAndTheNextDocumentOpens)
{
    const std::string office = ReadWholeFile(ProjectPath(L"samples\\office.zpx"));
    const std::string locked = ReadWholeFile(ProjectPath(L"samples\\protected.zpx"));
    const std::string sign = ReadWholeFile(ProjectPath(L"samples\\missing-font.zpx"));
    const int first = GTEST_FLAG_GET(random_seed), variants = VariantCount(50);
    int loaded = 0;
    for (int seed = first; seed < first + variants && !HasFailure(); ++seed) {
        const std::string name = "variant " + std::to_string(seed);
        SCOPED_TRACE(name);
        attendant_.Begin(name);
        std::mt19937 random(seed);
        const int kind = seed / 2 % 40;
        const std::string& sample = kind == 0 ? office : kind == 1 ? locked : kind % 4 == 2 ? sign : kEveryFeature;
        loaded += Try(seed % 9 == 0 ? withPanes_ : withoutPanes_,
                      seed % 2 ? Damaged(sample, random) : WithExtremeNumbers(sample, random));
    }
    printf("%d of %d variants loaded\n", loaded, variants);
    EXPECT_GT(loaded, 0);
    EXPECT_LT(loaded, variants);
}

} // namespace
} // namespace mivra
