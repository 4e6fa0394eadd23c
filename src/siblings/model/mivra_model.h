#pragma once

// What MivraModel.dll offers besides the interfaces of idl/model.idl.

#include "idl/model.h"

#ifdef MivraModel_EXPORTS
#define MIVRA_MODEL_API __declspec(dllexport)
#else
#define MIVRA_MODEL_API __declspec(dllimport)
#endif

namespace mivra {

// Entries of a page's Items.
inline constexpr wchar_t kLayersEntry[] = L"LAYERS";
inline constexpr wchar_t kLinksEntry[] = L"LINKS";
inline constexpr wchar_t kViewsEntry[] = L"VIEWS";
inline constexpr wchar_t kObjectNodesEntry[] = L"OBJECTNODES";
inline constexpr wchar_t kObjectsEntry[] = L"OBJECTS";
// An entry of both a page's and the document's Items.
inline constexpr wchar_t kPropertiesEntry[] = L"PROPERTIES";
// An entry of the document's Items.
inline constexpr wchar_t kBookmarksEntry[] = L"BOOKMARKS";

// Answers of IVnObjectDefinition::get_TypeName.
inline constexpr wchar_t kMarkupDefinitionType[] = L"markup object definition";
inline constexpr wchar_t kObjectDefinitionType[] = L"object definition";

// The status with which IVnMarkupEditor::SetMarkupStatus selects.
inline constexpr wchar_t kMarkupSelected[] = L"SELECTED";

// The first argument of IVnPageView::SetExtent.
inline constexpr long kPaperSpace = 1;

// Reports about the format's version; their data is the version times 100.
inline constexpr ULONG kVersionErrorGroup = 1;
inline constexpr long kNewerVersionWarning = static_cast<long>(0x80004010);
inline constexpr long kNewerVersionError = static_cast<long>(0x80004011);

// Every other reason for which a load fails; the data is a text that says where.
inline constexpr ULONG kLoadErrorGroup = 3;
inline constexpr long kLoadMalformed = -1;
inline constexpr long kLoadTruncated = -4;
inline constexpr long kLoadCannotOpen = -5;
inline constexpr long kLoadNotZpx = -6;
inline constexpr long kLoadReadFailed = -7;
inline constexpr long kLoadNeedsPassword = -18;
inline constexpr long kLoadAborted = -22;
inline constexpr long kLoadOutOfMemory = -23;

class CVnPageUtil {
public:
    // A private copy of any page, owned by the caller; null for a stranger. It shares the page's immutable
    // geometry, has a scene and events of its own, and starts unloaded with the page's present layers,
    // markup display and view. It may be made on any thread and belongs to that thread.
    MIVRA_MODEL_API static IVnPage* Create(IUnknown* page) noexcept;
};

} // namespace mivra
