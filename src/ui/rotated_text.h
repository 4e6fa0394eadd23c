#pragma once

#include "framework/control.h"
#include "framework/dispatch.h"
#include "idl/shell.h"

namespace mivra {

/// One line of text that reads upwards, for the caption of a vertical bar. The mouse passes through it.
class CRotatedUIText : public ComObject<Dual<IRotatedUIText>, ActiveXControl> {
public:
    CRotatedUIText();

    STDMETHODIMP get_text(BSTR* text) override { return ReturnText(text_, text); }
    STDMETHODIMP put_text(BSTR text) override { return Keep(text, text_); }
    STDMETHODIMP get_command(BSTR* command) override { return ReturnText(command_, command); }
    STDMETHODIMP put_command(BSTR command) override { return Keep(command, command_); }
    STDMETHODIMP get_FontFace(BSTR* face) override { return ReturnText(fontFace_, face); }
    STDMETHODIMP put_FontFace(BSTR face) override { return Keep(face, fontFace_); }
    STDMETHODIMP get_FontHeight(long* height) override { return Return(fontHeight_, height); }
    STDMETHODIMP put_FontHeight(long height) override { return Return(height, &fontHeight_); }
    STDMETHODIMP Reserved(long* value) override { return Return(0, value); }

    STDMETHODIMP QueryHitPoint(DWORD, const RECT*, POINT, LONG, DWORD* hit) override
    {
        return Return(HITRESULT_OUTSIDE, hit);
    }

private:
    static HRESULT Keep(BSTR text, std::wstring& member);
    HRESULT OnDraw(const DrawInfo& info) override;

    std::wstring text_;
    std::wstring command_;
    std::wstring fontFace_ = L"Arial";
    long fontHeight_ = 12;
    /// Made at the first drawing; later changes of face and height do not reach it.
    UniqueFont font_;
};

} // namespace mivra
