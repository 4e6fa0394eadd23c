#include "siblings/browser/page.h"

#include "framework/control.h"
#include "siblings/browser/markup_reader.h"

#include <shlwapi.h>

#include <algorithm>

namespace mivra {
namespace {

constexpr int kFontHeight = -11;
constexpr std::wstring_view kClassIdScheme = L"clsid:";

/// Stands for the window, the document and the body, of which the page's script needs one member each.
class PageObject : public ComObject<ScriptObject<PageObject>> {
public:
    explicit PageObject(std::weak_ptr<Page> page) : page_(std::move(page)) {}

    static std::span<const ScriptMember<PageObject>> Members()
    {
        constexpr auto itself = [](PageObject& self, ScriptArguments) -> Variant { return &self; };
        static constexpr ScriptMember<PageObject> kMembers[] = {
            {L"document", itself},
            {L"body", itself},
            {L"clientHeight", [](PageObject& self, ScriptArguments) -> Variant { return self.Live()->ClientHeight(); }},
            {L"getElementById",
             [](PageObject& self, ScriptArguments given) -> Variant {
                 return self.Live()->FindElement(AsText(given[0]));
             }},
        };
        return kMembers;
    }

private:
    std::shared_ptr<Page> Live() const { return std::shared_ptr<Page>(page_); }

    std::weak_ptr<Page> page_;
};

ComPtr<IPicture> LoadPicture(const std::wstring& path)
{
    ComPtr<IStream> file;
    ComPtr<IPicture> picture;
    if (SUCCEEDED(SHCreateStreamOnFileW(path.c_str(), STGM_READ | STGM_SHARE_DENY_WRITE, file.Put())))
        OleLoadPicture(file, 0, FALSE, IID_IPicture, picture.PutVoid());
    return picture;
}

} // namespace

Page::Page(HWND window, const std::wstring& path)
    : window_(window), folder_(path.substr(0, path.rfind(L'\\') + 1)),
      font_(CreateFontW(kFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma")),
      measuring_(CreateCompatibleDC(nullptr))
{
    SelectObject(measuring_.get(), font_.get());
}

std::shared_ptr<Page> Page::Load(HWND window, const std::wstring& path)
{
    const auto page = std::make_shared<Page>(window, path);
    std::wstring script;
    page->Adopt(ReadMarkup(path, page), script);
    if (!page->body_) throw ComError{E_FAIL};
    page->engine_.emplace(page->Document());
    page->RunScript(script);
    page->body_->RunHandler(L"onload");
    return page;
}

void Page::Adopt(const ComPtr<Element>& element, std::wstring& script)
{
    if (const std::wstring id = element->Attribute(L"id"); !id.empty()) byId_.emplace(id, element);
    if (element->tag == L"body") body_ = element;
    if (element->tag == L"style") styles_.Add(element->text);
    if (element->tag == L"script") script += element->text + L'\n';
    if (const std::wstring named = element->Attribute(L"classid"); StartsWithIgnoringCase(named, kClassIdScheme)) {
        CLSID classId;
        if (SUCCEEDED(CLSIDFromString((L'{' + named.substr(kClassIdScheme.size()) + L'}').c_str(), &classId)))
            sites_[element].Host(window_, {}, classId);
    }
    for (const auto& child : element->children) Adopt(child, script);
}

ComPtr<IDispatch> Page::Document()
{
    return Make<PageObject>(weak_from_this());
}

Element* Page::FindElement(std::wstring_view id) const
{
    const auto found = byId_.find(id);
    return found == byId_.end() ? nullptr : found->second.Get();
}

void Page::OnIdChanged(Element& element, const std::wstring& before)
{
    if (const auto found = byId_.find(before); found != byId_.end() && found->second.Get() == &element)
        byId_.erase(found);
    if (const std::wstring id = element.Attribute(L"id"); !id.empty()) byId_.insert_or_assign(id, &element);
}

void Page::OnElementChanged()
{
    if (!std::exchange(arrangeDue_, true)) PostMessageW(window_, kArrangeMessage, 0, 0);
}

int Page::WidthOf(const Element& element)
{
    return Layout(styles_, measuring_.get()).ContentWidth(element);
}

ComPtr<IDispatch> Page::ControlOf(const Element& element)
{
    for (const auto& [object, site] : sites_)
        if (object.Get() == &element) return site.Control<IDispatch>();
    return nullptr;
}

void Page::Arrange()
{
    arrangeDue_ = false;
    boxes_ = Layout(styles_, measuring_.get()).Arrange(*body_, ClientRectOf(window_));
    for (const auto& [object, site] : sites_) {
        const auto box = std::find_if(boxes_.begin(), boxes_.end(),
                                      [wanted = object.Get()](const Box& each) { return each.element == wanted; });
        const bool shown = box != boxes_.end();
        if (shown) {
            if (const RECT old = PlaceInParent(site.Handle()); !EqualRect(&old, &box->area))
                MoveTo(site.Handle(), box->area);
            // A pane hides itself and leaves it to its container to show it.
            ShowWindow(site.ControlWindow(), SW_SHOWNA);
        }
        ShowWindow(site.Handle(), shown ? SW_SHOWNA : SW_HIDE);
    }
    InvalidateRect(window_, nullptr, FALSE);
}

void Page::Resize()
{
    body_->RunHandler(L"onresize");
    Arrange();
}

void Page::Paint(HDC dc)
{
    const SavedDc saved(dc);
    SelectObject(dc, font_.get());
    SetBkMode(dc, TRANSPARENT);
    for (const Box& box : boxes_) {
        if (box.background) FillRect(dc, &box.area, UniqueBrush(CreateSolidBrush(*box.background)).get());
        if (box.element->tag == L"img") PaintPicture(dc, box);
        RECT line{box.contentLeft, box.area.top, box.area.right, box.area.bottom};
        SetTextColor(dc, box.color);
        DrawTextW(dc, box.element->text.c_str(), -1, &line, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
}

void Page::PaintPicture(HDC dc, const Box& box)
{
    const std::wstring source = box.element->Attribute(L"src");
    const auto [entry, isNew] = pictures_.try_emplace(source);
    if (isNew) entry->second = LoadPicture(folder_ + source);
    IPicture* picture = entry->second;
    SIZEL extent{};
    if (!picture || FAILED(picture->get_Width(&extent.cx)) || FAILED(picture->get_Height(&extent.cy))) return;
    const int side = Width(box.area);
    // Pictures are square, and measure upwards from their bottom.
    picture->Render(dc, box.area.left, box.area.top + (Height(box.area) - side) / 2, side, side, 0, extent.cy,
                    extent.cx, -extent.cy, nullptr);
}

Element* Page::ClickTarget(POINT point) const
{
    for (auto box = boxes_.rbegin(); box != boxes_.rend(); ++box)
        if (PtInRect(&box->area, point) && !box->element->Attribute(L"onclick").empty()) return box->element;
    return nullptr;
}

void Page::Click(POINT point)
{
    if (const ComPtr target = ClickTarget(point)) target->RunHandler(L"onclick");
}

void Page::FocusControl() const
{
    for (const Box& box : boxes_) {
        const auto site = sites_.find(box.element);
        if (site == sites_.end() || IsRectEmpty(&box.area)) continue;
        SetFocus(site->second.Handle());
        return;
    }
}

} // namespace mivra
