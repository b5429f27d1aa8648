#include "dialog/Unit1.h"

#include "platform/win/Application.h"
#include "platform/win/MessageBoxes.h"
#include "platform/win/WinConfigStorage.h"
#include "platform/win/WinText.h"
#include "settings/ConfigFile.h"
#include "settings/SaverSettings.h"
#include "text/CodePageText.h"

#include <utility>

#include <commdlg.h>

TForm1* Form1 = nullptr;

namespace {

constexpr int FontDialogSize = 12; // points, the only size offered

constexpr const wchar_t* EmptyTextMessage = L"Нужно ввести текст!";
constexpr const wchar_t* TextNotCarriedMessage = L"В тексте есть символы, которых нет в кодировке системы!";
constexpr const wchar_t* TextTooLongMessage = L"Текст слишком длинный: в кодировке системы он занимает больше 10 байт!";
constexpr const wchar_t* FaceNotCarriedMessage = L"Имя этого шрифта нельзя записать в кодировке системы! Оставлен прежний шрифт.";

// The box's text as the file will hold it and the saver will draw it.
CarriedText CarryBoxText(const Edit& box)
{
    return CarryText(WideToUtf16(box.Text()), SystemCodePage(), MaxDisplayTextLength);
}

FormDesign DialogDesign()
{
    FormDesign design;
    design.ClassName = L"TForm1";
    design.Caption = L"Параметры заставки";
    design.Border = BorderStyle::Dialog;
    design.Left = 330;
    design.Top = 135;
    design.ClientWidth = 334;
    design.ClientHeight = 394;
    design.DesignedPixelsPerInch = 110;
    design.UseSystemFaceColor = true;
    design.Font = FormFont { L"MS Sans Serif", -13, RUSSIAN_CHARSET };
    design.DialogKeys = true;
    return design;
}

} // namespace

TForm1::TForm1()
    : Form(DialogDesign())
{
    RadioButton1.OnClick = [this] { RadioButton1Click(); };
    RadioButton2.OnClick = [this] { RadioButton2Click(); };
    Edit1.OnChange = [this] { Edit1Change(); };
    TrackBar1.OnChange = [this] { TrackBar1Change(); };
    ComboBox1.OnChange = [this] { ComboBox1Change(); };
    Button1.OnClick = [this] { Button1Click(); };
    Button2.OnClick = [this] { Button2Click(); };
    Button3.OnClick = [this] { Button3Click(); };
}

void TForm1::FormCreate()
{
    // Made in tab order: the order of creation is the order of the tab stops.
    GroupBox1.Create(*this, { 10, 10, 306, 100 }, L"Строка");
    RadioButton1.Create(GroupBox1, { 20, 30, 70, 20 }, L"&Текст:");
    RadioButton2.Create(GroupBox1, { 20, 59, 129, 21 }, L"Текущее вре&мя");
    Edit1.SetMaxLength(static_cast<int>(MaxDisplayTextLength));
    Edit1.SetSelectionDisplay(SelectionDisplay::KeepShown);
    Edit1.Create(GroupBox1, { 98, 30, 149, 24 });

    GroupBox2.Create(*this, { 10, 118, 306, 100 }, L"Толщина &символов");
    TrackBar1.Create(GroupBox2, { 20, 59, 267, 31 });
    TrackBar1.SetRange(0, MaxThicknessHundredths);
    TrackBar1.SetFrequency(1);
    TrackBar1.SetPosition(0);
    TrackBar1.SetLineSize(1);
    TrackBar1.SetPageSize(2);
    StaticText1.Create(GroupBox2, { 10, 30, 58, 20 }, L"Меньше");
    StaticText2.Create(GroupBox2, { 246, 30, 56, 20 }, L"Больше");

    GroupBox3.Create(*this, { 10, 226, 306, 100 }, L"Стиль &движения");
    // Sorted, the items stand in the order of the motion style numbers.
    ComboBox1.Create(GroupBox3, { 20, 39, 267, 24 }, ListOrder::Sorted);
    for (int style = 0; style < MotionStyleCount; ++style)
        ComboBox1.AddItem(Utf8ToWide(MotionStyleCaption(style)));

    Button1.Create(*this, { 10, 345, 92, 30 }, L"OK");
    Button2.Create(*this, { 118, 345, 92, 30 }, L"Cancel");
    Button3.Create(*this, { 226, 345, 93, 30 }, L"Шрифт...");

    FontDialog1.MinFontSize = FontDialogSize;
    FontDialog1.MaxFontSize = FontDialogSize;
    FontDialog1.Options = CF_ANSIONLY | CF_TTONLY | CF_FORCEFONTEXIST | CF_LIMITSIZE | CF_SCALABLEONLY;
}

void TForm1::FormShow()
{
    // Colour and pitch are not kept: the font dialog offers neither and nothing stores them.
    FontDialog1.Font.Charset = ANSI_CHARSET;
    FontDialog1.Font.SetFaceName("Arial");
    FontDialog1.Size = FontDialogSize;
    FontDialog1.Font.Bold = true;
    FontDialog1.Font.Italic = false;

    WinConfigStorage storage;
    ReadFileOptions(FontDialog1.Font, storage);

    Edit1.SetText(AnsiToWide(SaverSettings.DisplayText));
    if (SaverSettings.ShowText) {
        RadioButton1.SetChecked(true);
        RadioButton2.SetChecked(false);
        SelectNext(RadioButton1, TabDirection::Forward);
    } else {
        RadioButton1.SetChecked(false);
        RadioButton2.SetChecked(true);
        Edit1.SetSelectionDisplay(SelectionDisplay::HideWhenUnfocused);
    }
    TrackBar1.SetPosition(ThicknessToHundredths(SaverSettings.Thickness));
    ComboBox1.SetItemIndex(SaverSettings.MotionStyle);
}

void TForm1::RadioButton1Click()
{
    Edit1.SetEnabled(true);
    Edit1.SetSelectionDisplay(SelectionDisplay::KeepShown);
    SaverSettings.ShowText = true;
}

void TForm1::RadioButton2Click()
{
    Edit1.SetEnabled(false);
    Edit1.SetSelectionDisplay(SelectionDisplay::HideWhenUnfocused);
    SaverSettings.ShowText = false;
}

void TForm1::Edit1Change()
{
    // A text the code page cannot carry has no bytes to hold; OK refuses it before anything else.
    CarriedText text = CarryBoxText(Edit1);
    if (text.Fit == TextFit::Carried)
        SaverSettings.DisplayText = std::move(text.Bytes);
}

void TForm1::TrackBar1Change()
{
    SaverSettings.Thickness = HundredthsToThickness(TrackBar1.Position());
}

void TForm1::ComboBox1Change()
{
    SaverSettings.MotionStyle = static_cast<std::uint8_t>(ComboBox1.ItemIndex());
}

void TForm1::Button1Click()
{
    // The box's text is written with the clock chosen too, so it must be carried either way.
    const CarriedText text = CarryBoxText(Edit1);
    if (text.Fit != TextFit::Carried) {
        const wchar_t* message = text.Fit == TextFit::TooLong ? TextTooLongMessage : TextNotCarriedMessage;
        MessageBoxCenteredOnScreen(Handle(), message, App.Title(), MB_OK);
        return;
    }
    // Blanks count as text; only a box left empty is refused.
    if (RadioButton1.Checked() && SaverSettings.DisplayText.empty()) {
        MessageBoxCenteredOnScreen(Handle(), EmptyTextMessage, App.Title(), MB_OK);
        return;
    }
    WinConfigStorage storage;
    try {
        WriteFileOptions(text.Bytes, FontDialog1.Font, storage);
    } catch (...) {
        // The dialog closes whatever the outcome; the error box follows once it has been told to.
        Close();
        throw;
    }
    Close();
}

void TForm1::Button2Click()
{
    Close();
}

void TForm1::Button3Click()
{
    if (FontDialog1.Execute(Handle()) == FontDialog::Outcome::FaceNotCarried)
        MessageBoxCenteredOnScreen(Handle(), FaceNotCarriedMessage, App.Title(), MB_OK);
    SelectNext(Button2, TabDirection::Backward);
}
