#pragma once

#include "vcl/controls/controlstyle.h"
#include "vcl/controls/notifyevent.h"
#include "vcl/controls/vcltypes.h"
#include "vcl/forms/formhost.h"

#include <QHash>
#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace vcl {

// Where a window whose Position is poScreenCenter goes at its first showing: its outer top left
// corner, centred on the screen by its outer size, each half truncated toward zero and never
// left of or above the screen.
QPoint screenCenterPosition(const QRect& screen, const QSize& outer);

// A window of the program, built from its layout data when it is created (see layoutreader.h).
// The widget's own size is the client area; Width and Height are the outer size, frame and
// title bar included, which on X11 only the window manager knows once the window is mapped.
//
// Enabled is the VCL's, not QWidget's: a disabled form takes no mouse, keyboard, wheel,
// context-menu, tooltip or close input, for itself and its controls, and looks unchanged; the
// main window's close still ends the program.
// Activation that reaches a disabled form passes on to the topmost visible enabled form.
//
// Layout settings: Caption, Left, Top, Width, Height, ClientWidth, ClientHeight, Position,
// BorderStyle, BorderIcons, WindowState, Color, Font, ShowHint, Enabled, PixelsPerInch,
// TextHeight; the events OnActivate, OnDeactivate and OnClose.
class TForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(int ClientWidth READ ClientWidth WRITE SetClientWidth)
    Q_PROPERTY(int ClientHeight READ ClientHeight WRITE SetClientHeight)
    Q_PROPERTY(vcl::TPosition Position READ Position WRITE SetPosition)
    Q_PROPERTY(vcl::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(vcl::TBorderIcons BorderIcons READ BorderIcons WRITE SetBorderIcons)
    Q_PROPERTY(vcl::TWindowState WindowState READ WindowState WRITE SetWindowState)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(vcl::TFont Font READ Font WRITE SetFont)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(int PixelsPerInch READ PixelsPerInch WRITE SetPixelsPerInch)
    Q_PROPERTY(int TextHeight READ TextHeight WRITE SetTextHeight)
    Q_PROPERTY(vcl::TNotifyEvent OnActivate READ OnActivate WRITE SetOnActivate)
    Q_PROPERTY(vcl::TNotifyEvent OnDeactivate READ OnDeactivate WRITE SetOnDeactivate)
    Q_PROPERTY(vcl::TNotifyEvent OnClose READ OnClose WRITE SetOnClose)

public:
    // The layout resource is the name of the window's layout data, such as "TFORM1".
    TForm(FormHost& host, QString layoutResource, QWidget* parent = nullptr);
    ~TForm() override;

    TApplication& Application() const { return host_.Application(); }
    // Whether this is the program's main window.
    bool IsMainForm() const { return host_.MainForm() == this; }
    QString LayoutResource() const { return layoutResource_; }

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    int Left() const { return x(); }
    void SetLeft(int left) { move(left, y()); }
    int Top() const { return y(); }
    void SetTop(int top) { move(x(), top); }
    int Width() const { return OuterSize().width(); }
    // Without a client size in the layout, the outer size stands for it.
    void SetWidth(int width);
    int Height() const { return OuterSize().height(); }
    void SetHeight(int height);
    int ClientWidth() const { return width(); }
    void SetClientWidth(int width);
    int ClientHeight() const { return height(); }
    void SetClientHeight(int height);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    QColor Color() const { return style_.Color(); }
    void SetColor(const QColor& color);
    TFont Font() const { return style_.Font(); }
    void SetFont(const TFont& font) { style_.SetFont(font); }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool showHint) { showHint_ = showHint; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Layout figures are Qt's device-independent pixels, which are pixels at 96 dpi; layout data
    // for another density is refused.
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int pixelsPerInch);
    // The text height of the form's font on the screen the layout was made for: the form's font
    // is sized so that a line of it, ascent and descent together, is this high.
    int TextHeight() const { return textHeight_; }
    void SetTextHeight(int textHeight);
    TNotifyEvent OnActivate() const { return onActivate_; }
    void SetOnActivate(TNotifyEvent handler) { onActivate_ = std::move(handler); }
    TNotifyEvent OnDeactivate() const { return onDeactivate_; }
    void SetOnDeactivate(TNotifyEvent handler) { onDeactivate_ = std::move(handler); }
    TNotifyEvent OnClose() const { return onClose_; }
    void SetOnClose(TNotifyEvent handler) { onClose_ = std::move(handler); }

    // Displays the window in its window state, on top, and makes it the active window. At its
    // first showing it is first cut to the screen's available area where it is larger, and
    // centred in that area where Position asks.
    void Show();
    // The first showing of a main window started minimized: placed, minimized, not activated.
    void ShowMinimizedWithoutActivation();
    // Hides the window; when it was the active window, the topmost visible enabled form of the
    // program becomes active.
    void Hide();
    // The main window's close is the application's quit request; any other window runs its
    // OnClose and hides.
    void Close() { close(); }

    // The outer size: the client area and the frame around it (see FrameMargins).
    QSize OuterSize() const;
    // The frame as the platform reports it; before it knows (X11 before the first mapping), the
    // frame the layout's outer and client sizes imply, else that of a visible form.
    QMargins FrameMargins() const;

    // What the layout reader needs of the form.
    //
    // The handler of that name, going through the application's dispatch; empty when the form
    // has none.
    TNotifyEvent Handler(const QString& name) const;
    enum class FieldBinding { NoField, Bound, WrongClass };
    // Sets the form's field of that name (see RegisterField) to the component.
    FieldBinding BindField(const QString& name, QObject* component);
    // The fields no component was bound to.
    QStringList UnboundFields() const;
    // Aligned controls of the form follow its client area: alTop ones over the full width at
    // their own heights from the top, alBottom ones likewise from the bottom, alLeft and alRight
    // over the height left at their own widths, alClient over what remains.
    void SetControlAlign(QWidget* control, TAlign align);
    TAlign ControlAlign(const QWidget* control) const;
    void Arrange();

protected:
    // The form's own table of handlers, by the names layout data binds events to.
    template <class Form>
    void RegisterHandler(const QString& name, void (Form::*method)(QObject*)) {
        handlers_.insert(
            name, [this, method](QObject* sender) { (static_cast<Form*>(this)->*method)(sender); });
    }
    // A field that reading the layout sets to the component of that name and class.
    template <class Component> void RegisterField(const QString& name, Component*& field) {
        fields_.insert(name, Field{[&field](QObject* component) {
                                       auto* typed = qobject_cast<Component*>(component);
                                       field = typed;
                                       return typed != nullptr;
                                   },
                                   false});
    }

    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class InputBlocker;
    struct Field {
        std::function<bool(QObject*)> bind;
        bool bound;
    };
    struct Aligned {
        QPointer<QWidget> control;
        TAlign align;
    };

    // The shown aligned controls of each alignment, in the order they stack from their edge.
    // One list for each alignment, alNone's included.
    static constexpr std::size_t kAlignments = static_cast<std::size_t>(TAlign::alClient) + 1;
    using AlignedByKind = std::array<std::vector<QWidget*>, kAlignments>;
    AlignedByKind AlignedControls() const;
    void ApplyBorder();
    void ApplySize(QSize size);
    void PlaceForFirstShowing();
    bool HasFocusableControl() const;

    FormHost& host_;
    QString layoutResource_;
    ControlStyle style_;
    std::unique_ptr<InputBlocker> blocker_;
    QHash<QString, TNotifyEvent> handlers_;
    QHash<QString, Field> fields_;
    std::vector<Aligned> aligned_;
    bool arranging_ = false;
    TPosition position_ = TPosition::poDesigned;
    TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
    TBorderIcons borderIcons_ =
        TBorderIcon::biSystemMenu | TBorderIcon::biMinimize | TBorderIcon::biMaximize;
    // The outer and client sizes the layout gives, each figure -1 where it gives none.
    QSize layoutOuter_;
    QSize layoutClient_;
    bool showHint_ = false;
    bool enabled_ = true;
    bool shownBefore_ = false;
    int pixelsPerInch_;
    int textHeight_ = 0;
    TNotifyEvent onActivate_;
    TNotifyEvent onDeactivate_;
    TNotifyEvent onClose_;
};

} // namespace vcl
