#include "framework/control.h"

namespace mivra {
namespace {

/// Walks the fields of a dialog template, in its classic or its extended form.
class TemplateReader {
public:
    explicit TemplateReader(const WORD* words) : next_(words) {}

    WORD Word() { return *next_++; }
    DWORD Dword()
    {
        const WORD low = Word();
        return MAKELONG(low, Word());
    }
    void Skip(int words) { next_ += words; }

    /// Null for a field that holds a number in place of a text.
    const wchar_t* Text()
    {
        constexpr WORD kNumberFollows = 0xFFFF;
        const auto* text = *next_ == kNumberFollows ? nullptr : reinterpret_cast<const wchar_t*>(next_);
        Skip(text ? lstrlenW(text) + 1 : 2);
        return text;
    }

private:
    const WORD* next_;
};

/// The pixels of four dialog units across and eight down.
SIZE BaseUnits(const wchar_t* face, int points)
{
    const WindowDc screen(nullptr);
    LOGFONTW wanted{};
    wanted.lfHeight = -MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72);
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    const UniqueFont font(CreateFontIndirectW(&wanted));
    const SelectedObject selected(screen, font.get());
    constexpr std::wstring_view kLetters = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE letters{};
    GetTextExtentPoint32W(screen, kLetters.data(), kLetters.size(), &letters);
    return {MulDiv(letters.cx, 1, kLetters.size()), letters.cy};
}

std::optional<SIZE> TemplateSize(UINT templateId)
{
    const HRSRC resource = FindResourceW(ResourceInstance(), MAKEINTRESOURCEW(templateId), RT_DIALOG);
    if (!resource) return {};
    TemplateReader reader(static_cast<const WORD*>(LockResource(LoadResource(ResourceInstance(), resource))));

    constexpr DWORD kExtendedSignature = 0xFFFF0001;
    DWORD style = reader.Dword();
    const bool extended = style == kExtendedSignature;
    reader.Skip(extended ? 4 : 2); // help context and extended style
    if (extended) style = reader.Dword();
    reader.Skip(3); // item count and position
    const int width = reader.Word(), height = reader.Word();

    const LONG systemUnits = GetDialogBaseUnits();
    SIZE units{LOWORD(systemUnits), HIWORD(systemUnits)};
    if (style & DS_SETFONT) {
        for (int menuClassAndTitle = 0; menuClassAndTitle < 3; ++menuClassAndTitle) reader.Text();
        const int points = reader.Word();
        if (extended) reader.Skip(2); // weight, slant and character set
        units = BaseUnits(reader.Text(), points);
    }
    return SIZE{MulDiv(width, units.cx, 4), MulDiv(height, units.cy, 8)};
}

/// True when Tab or Shift+Tab would wrap around inside the dialog.
bool TabLeaves(HWND dialog)
{
    const HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (!first) return true;
    const HWND edge = GetKeyState(VK_SHIFT) < 0 ? first : GetNextDlgTabItem(dialog, first, TRUE);
    return GetFocus() == edge || IsChild(edge, GetFocus());
}

} // namespace

CompositeControl::CompositeControl(const ControlDescription& description, UINT templateId)
    : ActiveXControl(description), templateId_(templateId)
{
    if (const auto size = TemplateSize(templateId)) SetNaturalExtent(PixelsToHimetric(*size));
}

HWND CompositeControl::CreateControlWindow(HWND parent, const RECT&)
{
    return CreateFromTemplate(templateId_, parent);
}

STDMETHODIMP CompositeControl::TranslateAccelerator(MSG* message)
{
    return Boundary([&] {
        if (!message) return E_POINTER;
        const bool leaves = message->message == WM_KEYDOWN && message->wParam == VK_TAB && TabLeaves(Handle());
        if (!leaves && IsChild(Handle(), message->hwnd) && IsDialogMessageW(Handle(), message)) return S_OK;
        return ActiveXControl::TranslateAccelerator(message);
    });
}

Reply CompositeControl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A dialog paints itself.
    return message == WM_PAINT ? kUnhandled : ActiveXControl::OnMessage(message, wParam, lParam);
}

} // namespace mivra
