#include "platform/win/FontDialog.h"

#include "platform/win/Form.h"
#include "platform/win/SystemLibrary.h"
#include "platform/win/WinText.h"
#include "text/CodePageText.h"

#include <commdlg.h>
#include <dlgs.h>

namespace {

constexpr int PointsPerInch = 72;
constexpr const wchar_t* ScriptPickedProperty = L"Scrzelk.FontDialog.ScriptPicked";

// Notes whether the user picked an entry of the script list (cmb5); the dialog itself changes
// that list by program whenever another face is chosen, which sends no notification.
UINT_PTR CALLBACK WatchScriptList(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        const auto* choice = reinterpret_cast<const CHOOSEFONTW*>(lParam);
        SetPropW(dialog, ScriptPickedProperty, reinterpret_cast<HANDLE>(choice->lCustData));
        // Lets the dialog put the focus on its first control.
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == cmb5 && HIWORD(wParam) == CBN_SELCHANGE) {
            if (auto* picked = static_cast<bool*>(GetPropW(dialog, ScriptPickedProperty)))
                *picked = true;
        }
        break;
    case WM_DESTROY:
        RemovePropW(dialog, ScriptPickedProperty);
        break;
    default:
        break;
    }
    return 0;
}

} // namespace

FontDialog::Outcome FontDialog::Execute(HWND owner)
{
    LOGFONTW logFont {};
    logFont.lfHeight = -MulDiv(Size, ScreenPixelsPerInch(), PointsPerInch);
    logFont.lfWeight = Font.Bold ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = Font.Italic ? TRUE : FALSE;
    logFont.lfCharSet = Font.Charset;
    logFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
    logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    logFont.lfQuality = DEFAULT_QUALITY;
    logFont.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    const std::wstring startFace = AnsiToWide(Font.FaceName);
    lstrcpynW(logFont.lfFaceName, startFace.c_str(), LF_FACESIZE);

    bool scriptPicked = false;
    CHOOSEFONTW choice {};
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = owner;
    choice.lpLogFont = &logFont;
    choice.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_ENABLEHOOK | Options;
    choice.nSizeMin = MinFontSize;
    choice.nSizeMax = MaxFontSize;
    choice.lpfnHook = &WatchScriptList;
    choice.lCustData = reinterpret_cast<LPARAM>(&scriptPicked);
    const auto chooseFont = SystemFunction<decltype(ChooseFontW)>(L"comdlg32.dll", "ChooseFontW");
    if (!chooseFont(&choice))
        return Outcome::Cancelled;
    const CarriedText face = CarryText(WideToUtf16(logFont.lfFaceName), SystemCodePage(), MaxFaceNameLength);
    if (face.Fit != TextFit::Carried)
        return Outcome::FaceNotCarried;

    if (lstrcmpiW(logFont.lfFaceName, startFace.c_str()) != 0 || scriptPicked)
        Font.Charset = logFont.lfCharSet;
    Font.SetFaceName(face.Bytes);
    Size = choice.iPointSize / 10;
    Font.Bold = logFont.lfWeight > FW_NORMAL;
    Font.Italic = logFont.lfItalic != FALSE;
    return Outcome::Taken;
}
