/*
 * Copies a control's state to another through a property bag, a stream and a storage file, and
 * checks that extent and source arrive. The three Through functions share one signature, so one
 * loop can run them. State travels in two hops, from a shown control to one that is never
 * activated and on to a third, which is activated last to prove that the source still loads.
 */
#include "tests/control/control_test_support.h"

#include <map>

namespace mivra {
namespace {

class PropertyBag : public ComObject<IPropertyBag> {
public:
    STDMETHODIMP Read(LPCOLESTR name, VARIANT* value, IErrorLog*) override
    {
        const auto found = values.find(name);
        // The caller's value->vt names the type it wants: a number asked for as VT_BSTR comes back
        // as text, while VT_EMPTY (0) keeps the stored type.
        return found == values.end()
                   ? E_INVALIDARG
                   : VariantChangeType(value, &found->second, 0, value->vt ? value->vt : found->second.vt);
    }

    STDMETHODIMP Write(LPCOLESTR name, VARIANT* value) override
    {
        values[name] = *value;
        return S_OK;
    }

    std::map<std::wstring, Variant> values;
};

using Copy = void (*)(ComPtr<IUnknown> from, ComPtr<IUnknown> to);

void ThroughBag(ComPtr<IUnknown> from, ComPtr<IUnknown> to)
{
    const auto bag = Make<PropertyBag>();
    ASSERT_EQ(from.As<IPersistPropertyBag>()->Save(bag, TRUE, TRUE), S_OK);
    // The size check together with the three names rules out an extra property.
    EXPECT_TRUE(bag->values.size() == 3 && bag->values.contains(L"_cx") && bag->values.contains(L"_cy") &&
                bag->values.contains(L"Src"));
    ASSERT_EQ(to.As<IPersistPropertyBag>()->Load(bag, nullptr), S_OK);
}

void ThroughStream(ComPtr<IUnknown> from, ComPtr<IUnknown> to)
{
    ComPtr<IStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, stream.Put());
    ASSERT_EQ(from.As<IPersistStreamInit>()->Save(stream, TRUE), S_OK);
    // Save leaves the position behind the last byte, so Load would find nothing to read without
    // this rewind.
    stream->Seek({}, STREAM_SEEK_SET, nullptr);
    ASSERT_EQ(to.As<IPersistStreamInit>()->Load(stream), S_OK);
}

void ThroughStorage(ComPtr<IUnknown> from, ComPtr<IUnknown> to)
{
    ComPtr<IStorage> storage;
    // Without a name the system makes a temporary file, which the last release deletes.
    StgCreateDocfile(nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE, 0,
                     storage.Put());
    ASSERT_EQ(from.As<IPersistStorage>()->Save(storage, TRUE), S_OK);
    ASSERT_EQ(to.As<IPersistStorage>()->Load(storage), S_OK);
}

TEST(Persistence, ExtentAndSourceSurviveAlsoAControlThatWasNeverShown)
{
    RecordingHost original({.size = {321, 123}});
    ASSERT_TRUE(original.Open(kThreeSheets));
    const auto extentOf = [](const RecordingHost& host) {
        SIZEL extent{};
        QueryInterfaceOrNull<IOleObject>(host.Viewer())->GetExtent(DVASPECT_CONTENT, &extent);
        return std::pair(extent.cx, extent.cy);
    };
    for (const Copy copy : {ThroughBag, ThroughStream, ThroughStorage}) {
        RecordingHost neverShown({.activate = false}), restored({.activate = false});
        copy(original.Viewer(), neverShown.Viewer());
        copy(neverShown.Viewer(), restored.Viewer());
        EXPECT_EQ(extentOf(restored), extentOf(original));
        ASSERT_EQ(restored.Activate(), S_OK);
        ASSERT_TRUE(restored.WaitUntilLoaded());
        EXPECT_EQ(restored.PageName(), L"a");

        const auto saved = QueryInterfaceOrNull<IPersistStreamInit>(restored.Viewer());
        // S_OK means changed and S_FALSE unchanged; both are success codes, so they must be
        // compared by value.
        EXPECT_EQ(saved->IsDirty(), S_FALSE) << "opening the saved source changes nothing";
        restored->put_SourcePath(Bstr(restored.WriteFile(kThreeSheets)));
        EXPECT_EQ(saved->IsDirty(), S_OK);
    }
}

} // namespace
} // namespace mivra
