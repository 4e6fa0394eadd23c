#pragma once

#include "siblings/browser/element.h"

namespace mivra {

/// Reads a file of well-formed markup and answers its root element; throws when it cannot.
ComPtr<Element> ReadMarkup(const std::wstring& path, const std::weak_ptr<ElementOwner>& owner);

} // namespace mivra
