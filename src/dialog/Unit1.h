#pragma once
// The settings dialog of a /c start: text or clock, the text, the letter depth, the motion style
// and the font. Every control writes its value straight into SaverSettings as it changes; OK
// stores them in the configuration file for the next saver run.

#include "platform/win/Controls.h"
#include "platform/win/FontDialog.h"
#include "platform/win/Form.h"

class TForm1 final : public Form {
public:
    TForm1();

    GroupBox GroupBox1;
    RadioButton RadioButton1;
    RadioButton RadioButton2;
    Edit Edit1;
    GroupBox GroupBox2;
    TrackBar TrackBar1;
    StaticText StaticText1;
    StaticText StaticText2;
    GroupBox GroupBox3;
    ComboBox ComboBox1;
    Button Button1;
    Button Button2;
    Button Button3;
    FontDialog FontDialog1;

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    void RadioButton1Click();
    void RadioButton2Click();
    void Edit1Change();
    void TrackBar1Change();
    void ComboBox1Change();
    void Button1Click();
    void Button2Click();
    void Button3Click();
};

// Set as soon as the dialog object exists, before its create handler runs.
extern TForm1* Form1;
