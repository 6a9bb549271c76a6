#include "Unit1.h"

#include "Unit2.h"
#include "core/cmdline.h"
#include "vcl/controls/tcoolbar.h"
#include "vcl/controls/tmenuitem.h"
#include "vcl/controls/tpopupmenu.h"
#include "vcl/controls/tspeedbutton.h"
#include "vcl/controls/tstatusbar.h"
#include "vcl/controls/ttoolbar.h"
#include "vcl/forms/tapplication.h"
#include "vcl/richedit/trichedit.h"

#include <string>

using namespace Qt::StringLiterals;

TForm1* Form1 = nullptr;

namespace {

// The viewer's two text sizes, in points.
constexpr int kSmallSize = 10;
constexpr int kLargeSize = 15;

void setTextSize(vcl::TRichEdit& viewer, int points) {
    vcl::TFont font = viewer.Font();
    font.Size = points;
    viewer.SetFont(font);
}

} // namespace

TForm1::TForm1(vcl::TApplication& application) : TForm(application, u"TFORM1"_s) {
    RegisterField(u"StatusBar1"_s, StatusBar1);
    RegisterField(u"CoolBar1"_s, CoolBar1);
    RegisterField(u"ToolBar1"_s, ToolBar1);
    RegisterField(u"SpeedButton3"_s, SpeedButton3);
    RegisterField(u"SpeedButton1"_s, SpeedButton1);
    RegisterField(u"SpeedButton2"_s, SpeedButton2);
    RegisterField(u"Memo"_s, Memo);
    RegisterField(u"PopupMenu1"_s, PopupMenu1);
    RegisterField(u"About1"_s, About1);
    RegisterField(u"Quit1"_s, Quit1);
    RegisterField(u"Copy1"_s, Copy1);

    RegisterHandler(u"FormActivate"_s, &TForm1::FormActivate);
    RegisterHandler(u"SpeedButton1Click"_s, &TForm1::SpeedButton1Click);
    RegisterHandler(u"SpeedButton2Click"_s, &TForm1::SpeedButton2Click);
    RegisterHandler(u"Quit1Click"_s, &TForm1::Quit1Click);
    RegisterHandler(u"About1Click"_s, &TForm1::About1Click);
    RegisterHandler(u"SpeedButton3Click"_s, &TForm1::SpeedButton3Click);
    RegisterHandler(u"Copy1Click"_s, &TForm1::Copy1Click);
}

void TForm1::FormActivate(QObject*) {
    // The document is read afresh each time; the reader stays where they were in it.
    const vcl::TRichEdit::ReadingPlace place = Memo->Place();
    Memo->Clear();
    SpeedButton2->SetEnabled(false);
    SpeedButton2->SetShowHint(false);
    // Left as it is, a run after Zoom In would grey both zoom buttons with the text stuck at
    // the large size; the button that leads back to the small size stays usable. Done before
    // the load, which may fail and end the handler.
    if (Memo->Font().Size == kLargeSize) {
        SpeedButton2->SetEnabled(true);
        SpeedButton2->SetShowHint(true);
    }
    const std::string path = ostrevel::documentPath(Application().Arguments());
    Memo->LoadFromFile(QByteArray::fromStdString(path));
    Memo->GoToPlace(place);
    StatusBar1->SetSimpleText(QString::fromLocal8Bit(path));
}

void TForm1::SpeedButton1Click(QObject*) {
    setTextSize(*Memo, kLargeSize);
    SpeedButton2->SetEnabled(true);
    SpeedButton1->SetEnabled(false);
    SpeedButton2->SetShowHint(true);
    SpeedButton1->SetShowHint(false);
}

void TForm1::SpeedButton2Click(QObject*) {
    setTextSize(*Memo, kSmallSize);
    SpeedButton1->SetEnabled(true);
    SpeedButton2->SetEnabled(false);
    SpeedButton1->SetShowHint(true);
    SpeedButton2->SetShowHint(false);
}

void TForm1::Quit1Click(QObject*) {
    Application().Terminate();
}

void TForm1::About1Click(QObject*) {
    Form1->SetEnabled(false);
    Form2->Show();
}

void TForm1::SpeedButton3Click(QObject*) {
    Memo->CopyToClipboard();
}

void TForm1::Copy1Click(QObject*) {
    Memo->CopyToClipboard();
}
