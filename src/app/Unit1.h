#pragma once

#include "vcl/forms/tform.h"

namespace vcl {
class TApplication;
class TCoolBar;
class TMenuItem;
class TPopupMenu;
class TRichEdit;
class TSpeedButton;
class TStatusBar;
class TToolBar;
} // namespace vcl

// The viewer window: a cool bar with the zoom and copy buttons, the viewer, the status bar
// with the document path, and the viewer's context menu. Its layout is the resource TFORM1.
class TForm1 : public vcl::TForm {
    Q_OBJECT

public:
    explicit TForm1(vcl::TApplication& application);

    // Set when the window reads its layout; valid for the window's lifetime.
    vcl::TStatusBar* StatusBar1 = nullptr;
    vcl::TCoolBar* CoolBar1 = nullptr;
    vcl::TToolBar* ToolBar1 = nullptr;
    vcl::TSpeedButton* SpeedButton3 = nullptr;
    vcl::TSpeedButton* SpeedButton1 = nullptr;
    vcl::TSpeedButton* SpeedButton2 = nullptr;
    vcl::TRichEdit* Memo = nullptr;
    vcl::TPopupMenu* PopupMenu1 = nullptr;
    vcl::TMenuItem* About1 = nullptr;
    vcl::TMenuItem* Quit1 = nullptr;
    vcl::TMenuItem* Copy1 = nullptr;

    // Loads the document that the command line names.
    void FormActivate(QObject* Sender);
    // Zoom In and Zoom Out.
    void SpeedButton1Click(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);
    void Quit1Click(QObject* Sender);
    void About1Click(QObject* Sender);
    // Copy To Clipboard, from the tool bar and from the context menu.
    void SpeedButton3Click(QObject* Sender);
    void Copy1Click(QObject* Sender);
};

extern TForm1* Form1;
