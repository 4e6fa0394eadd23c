/*
 * A tree of bookmarks exposed over COM. The constructor copies title and address and calls Append,
 * which makes a Bookmark of each child and so builds the levels below by recursion. The texts are
 * fixed, while further children can be appended later.
 */
#pragma once

#include "framework/dispatch.h"
#include "siblings/model/collections.h"

namespace mivra {

class Bookmark : public ComObject<Dual<IVnBookmark>> {
public:
    // Without arguments it is a root.
    explicit Bookmark(const BookmarkData& data = {}) : title_(data.title), url_(data.url) { Append(data.children); }

    void Append(std::span<const BookmarkData> children)
    {
        for (const BookmarkData& child : children) AddItem(children_, Make<Bookmark>(child));
    }

    STDMETHODIMP get_Children(IDispatch** children) override { return children_.CopyTo(children); }
    STDMETHODIMP get_Url(BSTR* url) override { return ReturnText(url_, url); }
    STDMETHODIMP get_Title(BSTR* title) override { return ReturnText(title_, title); }

private:
    const std::wstring title_;
    const std::wstring url_;
    const ComPtr<IVnItemCollection> children_ = NewCollection(false);
};

} // namespace mivra
