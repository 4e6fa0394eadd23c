/*
 * Reads a document from an envelope, a stream or a file and reports what it finds as load events.
 * ReadDocument wraps ReadSource, which runs a DocumentReader over the outer text and, if that
 * holds an envelope, a second one over the decrypted text. Failures inside are thrown as
 * LoadFailure and turned into the last event. Properties, bookmarks and resources are gathered and
 * handed over in batches, before the next sheet or at the end.
 */
#include "siblings/model/document_reader.h"

#include <shlwapi.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "siblings/model/mivra_model.h"
#include "siblings/model/resource_folder.h"
#include "siblings/model/sheet_reader.h"
#include "siblings/model/value_scanner.h"

namespace mivra {
namespace {

// Takes the attributes before it visits the children, then calls itself for nested bookmarks;
// other child elements are passed over.
BookmarkData ReadBookmark(XmlCursor& xml)
{
    BookmarkData bookmark{xml.Required(L"title"), xml.Text(L"href"), {}};
    xml.ForEachChild([&] {
        if (xml.At(L"bookmark")) bookmark.children.push_back(ReadBookmark(xml));
    });
    return bookmark;
}

ResourceData ReadResource(XmlCursor& xml)
{
    if (!IsPlainFileName(xml.Required(L"name"))) xml.RefuseAttribute(L"name");
    return {xml.Required(L"section"), xml.Required(L"name"), xml.ReadBytes()};
}

// Both bounds are inclusive, so equal bounds demand an exact length, as for the nonce and the tag.
Bytes ReadBytesAttribute(const XmlCursor& xml, std::wstring_view attribute, size_t shortest, size_t longest)
{
    const std::optional<Bytes> bytes = ParseBase64(xml.Required(attribute));
    if (!bytes || bytes->size() < shortest || bytes->size() > longest) xml.RefuseAttribute(attribute);
    return *bytes;
}

Envelope ReadEnvelope(XmlCursor& xml)
{
    if (xml.Required(L"cipher") != L"aes-256-gcm") xml.RefuseAttribute(L"cipher");
    if (xml.Required(L"kdf") != L"pbkdf2-sha256") xml.RefuseAttribute(L"kdf");
    // The range is checked before the cast below, because converting a double that does not fit
    // the integer is undefined. A fraction is cut off: 1000.9 becomes 1000.
    const double iterations = xml.Number(L"iterations");
    if (iterations < 1 || iterations > Envelope::kMostIterations) xml.RefuseAttribute(L"iterations");
    // Braces evaluate from left to right, so the attributes are taken before ReadBytes is called.
    // A call with ordinary arguments would not promise that order.
    return {
        static_cast<uint32_t>(iterations),
        ReadBytesAttribute(xml, L"salt", Envelope::kShortestSalt, Envelope::kLongestSalt),
        ReadBytesAttribute(xml, L"nonce", Envelope::kNonceSize, Envelope::kNonceSize),
        ReadBytesAttribute(xml, L"tag", Envelope::kTagSize, Envelope::kTagSize),
        xml.ReadBytes(),
    };
}

// Reads one XML text: a whole document, or the one inside an envelope.
class DocumentReader {
public:
    DocumentReader(IStream& stream, LoadListener& listener) : listener_(listener), xml_(stream, listener) {}

    // Answers the envelope of a protected document.
    std::shared_ptr<const Envelope> Read(bool decrypted)
    {
        if (!xml_.MoveToRoot() || !xml_.At(L"zpx")) throw LoadFailure{kLoadNotZpx, L"no <zpx> element at the start"};
        ReadVersion();

        std::shared_ptr<const Envelope> envelope;
        bool first = true;
        xml_.ForEachChild([&] {
            const bool isEnvelope = xml_.At(L"protected");
            // Refuses an element after the envelope, an envelope after another element, and an
            // envelope inside decrypted text, so protection cannot be nested.
            if (envelope || (isEnvelope && (decrypted || !first)))
                xml_.Refuse(L"<protected> must be the only element of the outer document");
            first = false;
            if (isEnvelope)
                envelope = std::make_shared<Envelope>(ReadEnvelope(xml_));
            else
                ReadChild();
        });
        // Hands over what followed the last sheet, which no later sheet would do.
        HandOverMatter();
        if (!envelope && sheetIds_.empty()) xml_.Refuse(L"the document has no sheet");
        xml_.Finish();
        return envelope;
    }

private:
    void ReadVersion()
    {
        constexpr double kLastVersion = 9999;
        const double number = xml_.Number(L"version");
        if (number < 1) xml_.RefuseAttribute(L"version");
        // The cap keeps the product within a long. Rounding matters because 1.15 * 100 falls just
        // below 115 in a double and would be cut to 114.
        const long version = std::lround(std::min(number, kLastVersion) * 100);
        // Only the whole number decides: 150 / 100 is 1 and is read on, while 200 / 100 is 2 and
        // fails before a VersionRead is sent.
        if (version / 100 > kFormatVersion / 100) throw LoadFailure{kNewerVersionError, {}, version};
        listener_.OnLoadEvent(VersionRead{version});
    }

    void ReadChild()
    {
        if (xml_.At(L"property")) {
            // Kept twice: matter_ is emptied with each batch, while properties_ collects them for
            // the sheet that stands for the document.
            properties_.push_back(ReadProperty(xml_));
            matter_.properties.push_back(properties_.back());
        } else if (xml_.At(L"bookmark")) {
            matter_.bookmarks.push_back(ReadBookmark(xml_));
        } else if (xml_.At(L"resource")) {
            matter_.resources.push_back(ReadResource(xml_));
        } else if (xml_.At(L"sheet")) {
            // Sent first, so the listener has the preceding resources and properties before the
            // sheet.
            HandOverMatter();
            HandOverSheet();
        }
    }

    void HandOverMatter()
    {
        if (matter_.properties.empty() && matter_.bookmarks.empty() && matter_.resources.empty()) return;
        listener_.OnLoadEvent(std::exchange(matter_, {}));
    }

    void HandOverSheet()
    {
        // The id is checked before the body is read, so a duplicate fails early.
        if (!sheetIds_.insert(xml_.Required(L"id")).second) xml_.Refuse(L"two sheets have the same id");
        auto sheet = std::make_shared<SheetData>(ReadSheet(xml_));
        if (sheet->standsForDocument) {
            if (std::exchange(hasDocumentSheet_, true)) xml_.Refuse(L"two sheets stand for the document");
            // The document's properties go in front of the sheet's own. They are those read so
            // far, and they are added while the sheet is not yet shared.
            sheet->properties.insert(sheet->properties.begin(), properties_.begin(), properties_.end());
        }
        listener_.OnLoadEvent(SheetRead{std::move(sheet)});
    }

    LoadListener& listener_;
    XmlCursor xml_;
    MatterRead matter_;
    std::vector<PropertyData> properties_;
    std::unordered_set<std::wstring> sheetIds_;
    bool hasDocumentSheet_ = false;
};

ComPtr<IStream> OpenFile(const std::wstring& path)
{
    ComPtr<IStream> file;
    if (FAILED(SHCreateStreamOnFileW(path.c_str(), STGM_READ | STGM_SHARE_DENY_NONE, file.Put())))
        throw LoadFailure{kLoadCannotOpen, path};
    return file;
}

LoadEvent ReadSource(const DocumentSource& source, LoadListener& listener)
{
    std::shared_ptr<const Envelope> envelope = source.envelope;
    if (!envelope) {
        const ComPtr<IStream> stream = source.stream ? source.stream : OpenFile(source.path);
        envelope = DocumentReader(*stream.Get(), listener).Read(false);
        if (!envelope) return ReadingFinished{};
    }
    // An empty password counts as rejected only when reading resumes from an envelope; on the
    // first pass it means that none has been given.
    if (source.password.empty()) return PasswordNeeded{envelope, source.envelope != nullptr};

    const std::optional<Bytes> text = Decrypt(*envelope, source.password);
    // Authenticated decryption fails alike for a wrong password and for damaged data, so both lead
    // to a new request.
    if (!text) return PasswordNeeded{envelope, true};
    // The temporary stream lives until the end of this full expression, and so through the whole
    // of Read.
    DocumentReader(*CreateMemoryStream(*text).Get(), listener).Read(true);
    return ReadingFinished{};
}

} // namespace

void ReadDocument(const DocumentSource& source, LoadListener& listener)
{
    LoadEvent last = ReadingFinished{};
    const HRESULT result = Boundary([&] {
        try {
            last = ReadSource(source, listener);
        } catch (LoadFailure& failure) {
            // Caught inside the Boundary to keep its code and detail; other exceptions arrive
            // below as a bare HRESULT.
            last = std::move(failure);
        }
        return S_OK;
    });
    if (FAILED(result)) last = LoadFailure{result == E_OUTOFMEMORY ? kLoadOutOfMemory : kLoadReadFailed, source.path};
    // Sent outside the Boundary, so that a failure in the listener does not produce a second final
    // event.
    listener.OnLoadEvent(std::move(last));
}

} // namespace mivra
