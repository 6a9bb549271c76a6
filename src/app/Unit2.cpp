/*
 * Ties names used by the TFORM2 layout to this window's fields and handlers; both handlers reach
 * the viewer through the global Form1, which must be set before either runs.
 */
#include "Unit2.h"

#include "Unit1.h"
#include "vcl/controls/tbutton.h"
#include "vcl/controls/timage.h"
#include "vcl/controls/tlabel.h"
#include "vcl/forms/tapplication.h"

using namespace Qt::StringLiterals;

TForm2* Form2 = nullptr;

TForm2::TForm2(vcl::TApplication& application) : TForm(application, u"TFORM2"_s) {
    RegisterField(u"Label1"_s, Label1);
    RegisterField(u"Label2"_s, Label2);
    RegisterField(u"Label3"_s, Label3);
    RegisterField(u"Label4"_s, Label4);
    RegisterField(u"Label5"_s, Label5);
    RegisterField(u"Image1"_s, Image1);
    RegisterField(u"Button1"_s, Button1);

    RegisterHandler(u"Button1Click"_s, &TForm2::Button1Click);
    RegisterHandler(u"FormClose"_s, &TForm2::FormClose);
}

void TForm2::Button1Click(QObject*) {
    // The viewer is enabled while this window is still up, so it can take the focus once this one
    // goes.
    Form1->SetEnabled(true);
    Close();
}

void TForm2::FormClose(QObject*) {
    Form1->SetEnabled(true);
}
