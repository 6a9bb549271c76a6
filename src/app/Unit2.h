#pragma once

#include "vcl/forms/tform.h"

namespace vcl {
class TApplication;
class TButton;
class TImage;
class TLabel;
} // namespace vcl

// The About window: the program's name, version, author and contact address beside its
// picture, and an Ok button. While it is shown the viewer window is disabled; every way of
// dismissing it enables the viewer window again, then hides this one. Its layout is the
// resource TFORM2.
class TForm2 : public vcl::TForm {
    Q_OBJECT

public:
    explicit TForm2(vcl::TApplication& application);

    // Set when the window reads its layout; valid for the window's lifetime.
    vcl::TLabel* Label1 = nullptr;
    vcl::TLabel* Label2 = nullptr;
    vcl::TLabel* Label3 = nullptr;
    vcl::TLabel* Label4 = nullptr;
    vcl::TLabel* Label5 = nullptr;
    vcl::TImage* Image1 = nullptr;
    vcl::TButton* Button1 = nullptr;

    // Ok: enables the viewer window, then closes this one.
    void Button1Click(QObject* Sender);
    // The window's own close (close box, window menu, Alt+F4) enables the viewer window first.
    void FormClose(QObject* Sender);
};

extern TForm2* Form2;
