/*
 * Gives Qt's accessibility layer an interface object for several kinds of control and for forms.
 * Once the factory is installed, Qt hands it a class name and an object, and the factory picks the
 * wrapper. A wrapper keeps no copy of what it reports but reads the widget again at each query,
 * and what it does not override falls to QAccessibleWidget.
 */
#include "vcl/controls/controlaccessible.h"

#include "vcl/controls/tlabel.h"
#include "vcl/controls/tspeedbutton.h"
#include "vcl/controls/tstatusbar.h"
#include "vcl/controls/vcltypes.h"

#include <QAccessibleWidget>
#include <QLabel>

namespace vcl {

namespace {

class SpeedButtonAccessible : public QAccessibleWidget {
public:
    explicit SpeedButtonAccessible(TSpeedButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? Button()->Hint() : QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State result = QAccessibleWidget::state();
        // The bit is overwritten, not combined, so the button's own flag decides even where the
        // widget's state differs.
        result.disabled = !Button()->Enabled();
        result.focusable = false;
        result.pressed = Button()->State() == TSpeedButton::DrawState::Pressed;
        return result;
    }

    QStringList actionNames() const override {
        return Button()->Enabled() ? QStringList{pressAction()} : QStringList{};
    }

    // Names other than the press action do nothing: the base version, which would handle setting
    // the focus, is not called.
    void doAction(const QString& action) override {
        if (action == pressAction())
            Button()->Click();
    }

private:
    TSpeedButton* Button() const { return static_cast<TSpeedButton*>(widget()); }
};

class StatusBarAccessible : public QAccessibleWidget {
public:
    explicit StatusBarAccessible(TStatusBar* bar)
        : QAccessibleWidget(bar, QAccessible::StatusBar) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? static_cast<TStatusBar*>(widget())->SimpleText()
                                         : QAccessibleWidget::text(kind);
    }
};

class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(TLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? static_cast<TLabel*>(widget())->Caption()
                                         : QAccessibleWidget::text(kind);
    }
};

class HintWindowAccessible : public QAccessibleWidget {
public:
    explicit HintWindowAccessible(QLabel* window)
        : QAccessibleWidget(window, QAccessible::ToolTip) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? static_cast<QLabel*>(widget())->text()
                                         : QAccessibleWidget::text(kind);
    }
};

// A form is a window of its own to a screen reader: a frame named by its caption, or a dialog
// when it has a dialog's frame. (Qt would take a plain top-level widget for a filler.)
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(QWidget* form) : QAccessibleWidget(form, QAccessible::Window) {}

    // The style is read by property name, as the form's class is not included here, and at each
    // query, so a later change shows.
    QAccessible::Role role() const override {
        return widget()->property("BorderStyle").value<TFormBorderStyle>() ==
                       TFormBorderStyle::bsDialog
                   ? QAccessible::Dialog
                   : QAccessible::Window;
    }
};

// Qt calls this with the object's own class name first and then with those of its base classes
// until it gets an interface, so a class derived from TLabel also ends up with the label wrapper
// and the casts hold.
QAccessibleInterface* createInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(TSpeedButton::staticMetaObject.className()))
        return new SpeedButtonAccessible(static_cast<TSpeedButton*>(object));
    if (className == QLatin1String(TStatusBar::staticMetaObject.className()))
        return new StatusBarAccessible(static_cast<TStatusBar*>(object));
    if (className == QLatin1String(TLabel::staticMetaObject.className()))
        return new LabelAccessible(static_cast<TLabel*>(object));
    // Known by name, as the hint window and forms belong to the layer above the controls.
    if (className == QLatin1String("vcl::HintWindow"))
        return new HintWindowAccessible(static_cast<QLabel*>(object));
    // This looks through the whole class chain, so a derived form matches at its first name,
    // before Qt gets down to QWidget.
    if (object->inherits("vcl::TForm"))
        return new FormAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void installControlAccessibility() {
    // A static's initialiser runs once, even when threads race, so repeated calls do not install
    // the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&createInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace vcl
