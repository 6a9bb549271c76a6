#include "vcl/forms/tform.h"

#include "core/units.h"
#include "vcl/controls/controlaccessible.h"
#include "vcl/failures/exception.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QScreen>
#include <QWindow>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace vcl {

namespace {

// The input a disabled form does not take.
bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::ToolTip:
    case QEvent::WhatsThis:
    case QEvent::Close:
    // Entering is input too: a disabled form shows no hover looks. Leaving passes, so a look
    // taken before the form was disabled still goes.
    case QEvent::Enter:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

} // namespace

QPoint screenCenterPosition(const QRect& screen, const QSize& outer) {
    // C++ division truncates toward zero, as the rule asks.
    const int x = (screen.width() - outer.width()) / 2;
    // On a 1920 by 1080 screen an 800 by 600 window lands at 560, 240. One 1100 high gives -10
    // here, which the next line raises to 0.
    const int y = (screen.height() - outer.height()) / 2;
    return screen.topLeft() + QPoint(std::max(0, x), std::max(0, y));
}

// Watches the whole application while its form is disabled and eats the input meant for the
// form or its controls (not for windows of their own that the form parents).
class TForm::InputBlocker : public QObject {
public:
    explicit InputBlocker(TForm& form) : form_(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!isInput(event->type()))
            return false;
        const auto* widget = qobject_cast<QWidget*>(watched);
        // A shortcut's event goes to the shortcut itself, which belongs to a control.
        if (widget == nullptr && event->type() == QEvent::Shortcut)
            widget = qobject_cast<QWidget*>(watched->parent());
        if (widget == nullptr || widget->window() != &form_)
            return false;
        // The desktop's Close of the main window (its taskbar entry's, or the close box, which
        // X11 cannot tell apart) ends the program even while the window is disabled.
        if (event->type() == QEvent::Close && form_.IsMainForm())
            return false;
        // A close event that is eaten but left accepted would still close the window.
        event->ignore();
        return true;
    }

private:
    TForm& form_;
};

TForm::TForm(FormHost& host, QString layoutResource, QWidget* parent)
    : QWidget(parent, Qt::Window), host_(host), layoutResource_(std::move(layoutResource)),
      style_(*this), blocker_(std::make_unique<InputBlocker>(*this)),
      pixelsPerInch_(ostrevel::kLayoutPixelsPerInch) {
    ApplyBorder();
}

// Defined here because unique_ptr needs the full InputBlocker to delete it, and the header only
// declares that class. Deleting the blocker also takes it off qApp, so a form may be destroyed
// while disabled.
TForm::~TForm() = default;

void TForm::SetWidth(int width) {
    layoutOuter_.setWidth(width);
    if (layoutClient_.width() < 0)
        ApplySize({width, height()});
}

void TForm::SetHeight(int height) {
    layoutOuter_.setHeight(height);
    if (layoutClient_.height() < 0)
        ApplySize({width(), height});
}

void TForm::SetClientWidth(int width) {
    layoutClient_.setWidth(width);
    ApplySize({width, height()});
}

void TForm::SetClientHeight(int height) {
    layoutClient_.setHeight(height);
    ApplySize({width(), height});
}

void TForm::ApplySize(QSize size) {
    if (borderStyle_ == TFormBorderStyle::bsDialog || borderStyle_ == TFormBorderStyle::bsSingle)
        setFixedSize(size);
    else
        resize(size);
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    borderStyle_ = style;
    ApplyBorder();
}

void TForm::SetBorderIcons(TBorderIcons icons) {
    borderIcons_ = icons;
    ApplyBorder();
}

void TForm::ApplyBorder() {
    const bool systemMenu = borderIcons_.testFlag(TBorderIcon::biSystemMenu);
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    switch (borderStyle_) {
    case TFormBorderStyle::bsNone:
        flags = Qt::Window | Qt::FramelessWindowHint;
        break;
    case TFormBorderStyle::bsDialog:
        // A dialog frame: only the close box, no icon, no minimize or maximize.
        flags |= Qt::Dialog;
        if (systemMenu)
            flags |= Qt::WindowCloseButtonHint;
        break;
    case TFormBorderStyle::bsSingle:
    case TFormBorderStyle::bsSizeable:
        flags |= Qt::Window;
        if (systemMenu) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (borderIcons_.testFlag(TBorderIcon::biMinimize))
                flags |= Qt::WindowMinimizeButtonHint;
            if (borderIcons_.testFlag(TBorderIcon::biMaximize))
                flags |= Qt::WindowMaximizeButtonHint;
        }
        break;
    }
    setWindowFlags(flags);
    if (borderStyle_ == TFormBorderStyle::bsDialog || borderStyle_ == TFormBorderStyle::bsSingle) {
        setFixedSize(size());
    } else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

TWindowState TForm::WindowState() const {
    const Qt::WindowStates state = windowState();
    if (state & Qt::WindowMinimized)
        return TWindowState::wsMinimized;
    if (state & Qt::WindowMaximized)
        return TWindowState::wsMaximized;
    return TWindowState::wsNormal;
}

void TForm::SetWindowState(TWindowState state) {
    switch (state) {
    case TWindowState::wsNormal:
        setWindowState(Qt::WindowNoState);
        break;
    case TWindowState::wsMinimized:
        setWindowState(Qt::WindowMinimized);
        break;
    case TWindowState::wsMaximized:
        setWindowState(Qt::WindowMaximized);
        break;
    }
}

void TForm::SetColor(const QColor& color) {
    style_.SetColor(color);
    setAutoFillBackground(true);
}

void TForm::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (enabled_)
        qApp->removeEventFilter(blocker_.get());
    else
        qApp->installEventFilter(blocker_.get());
}

void TForm::SetTextHeight(int textHeight) {
    textHeight_ = textHeight;
    style_.Apply();
}

void TForm::SetPixelsPerInch(int pixelsPerInch) {
    if (pixelsPerInch != ostrevel::kLayoutPixelsPerInch) {
        throw Exception(
            u"Layout figures must be for %1 pixels per inch"_s.arg(ostrevel::kLayoutPixelsPerInch));
    }
    pixelsPerInch_ = pixelsPerInch;
}

QMargins TForm::FrameMargins() const {
    if (const QWindow* window = windowHandle(); window && !window->frameMargins().isNull())
        return window->frameMargins();
    if (layoutOuter_.isValid() && layoutClient_.isValid()) {
        // As frames are drawn: borders of one width at the sides and the bottom, the title bar
        // over the top border.
        const int across = layoutOuter_.width() - layoutClient_.width();
        const int side = across / 2;
        return {side, layoutOuter_.height() - layoutClient_.height() - side, across - side, side};
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* window : windows)
        if (window != this && window->isVisible() && qobject_cast<const TForm*>(window) &&
            window->windowHandle() && !window->windowHandle()->frameMargins().isNull())
            return window->windowHandle()->frameMargins();
    return {};
}

QSize TForm::OuterSize() const {
    const QMargins frame = FrameMargins();
    return size().grownBy(frame);
}

void TForm::PlaceForFirstShowing() {
    if (shownBefore_)
        return;
    shownBefore_ = true;
    // The screen less its panels: a window laid out for a larger screen, or scaled past this
    // one, is cut to it, so its edges, scroll bars and close box stay in reach.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize outer = OuterSize();
    if (const QSize fitted = outer.boundedTo(area.size()); fitted != outer)
        ApplySize(fitted.shrunkBy(FrameMargins()));
    if (position_ == TPosition::poScreenCenter) {
        const QPoint framePosition = screenCenterPosition(area, OuterSize());
        // Once the native window exists, QWidget::move() places the client area. Where the
        // platform knows the frame it places the frame's corner itself; before that (X11 until
        // the window manager has framed the window) the client goes inside the frame the
        // layout implies.
        QWindow* window = windowHandle();
        if (window && !window->frameMargins().isNull()) {
            window->setFramePosition(framePosition);
            // The hidden native window may not have taken a size cut to the screen yet.
            setGeometry(QRect(window->geometry().topLeft(), size()));
        } else if (window) {
            const QMargins frame = FrameMargins();
            move(framePosition + QPoint(frame.left(), frame.top()));
        } else {
            move(framePosition);
        }
    }
}

void TForm::Show() {
    PlaceForFirstShowing();
    show();
    raise();
    activateWindow();
}

void TForm::ShowMinimizedWithoutActivation() {
    PlaceForFirstShowing();
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    // Adds the flag rather than calling SetWindowState, which replaces the whole state: a form
    // laid out as wsMaximized keeps that flag for when it is restored.
    setWindowState(windowState() | Qt::WindowMinimized);
    show();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
}

void TForm::Hide() {
    const bool wasActive = isActiveWindow();
    hide();
    if (wasActive)
        host_.ActivateTopmost();
}

TNotifyEvent TForm::Handler(const QString& name) const {
    const auto found = handlers_.constFind(name);
    if (found == handlers_.cend())
        return {};
    return [host = &host_, handler = *found](QObject* sender) {
        host->DispatchHandler([&] { handler(sender); });
    };
}

TForm::FieldBinding TForm::BindField(const QString& name, QObject* component) {
    const auto found = fields_.find(name);
    if (found == fields_.end())
        return FieldBinding::NoField;
    found->bound = found->bind(component);
    return found->bound ? FieldBinding::Bound : FieldBinding::WrongClass;
}

QStringList TForm::UnboundFields() const {
    QStringList names;
    for (auto field = fields_.cbegin(); field != fields_.cend(); ++field)
        if (!field->bound)
            names.append(field.key());
    names.sort();
    return names;
}

void TForm::SetControlAlign(QWidget* control, TAlign align) {
    const auto found =
        std::find_if(aligned_.begin(), aligned_.end(),
                     [control](const Aligned& entry) { return entry.control == control; });
    // One entry per control: a second call changes the alignment in place, so the filter is
    // installed once, and alNone ends the arranging without removing the entry.
    if (found != aligned_.end()) {
        found->align = align;
    } else {
        aligned_.push_back({control, align});
        control->installEventFilter(this);
    }
    Arrange();
}

TAlign TForm::ControlAlign(const QWidget* control) const {
    for (const Aligned& entry : aligned_)
        if (entry.control == control)
            return entry.align;
    return TAlign::alNone;
}

void TForm::Arrange() {
    if (arranging_)
        return;
    const QScopedValueRollback guard(arranging_, true);
    const AlignedByKind byKind = AlignedControls();
    QRect area = rect();
    for (QWidget* control : byKind[static_cast<int>(TAlign::alTop)]) {
        const int height = control->height();
        control->setGeometry(area.left(), area.top(), area.width(), height);
        area.setTop(area.top() + height);
    }
    for (QWidget* control : byKind[static_cast<int>(TAlign::alBottom)]) {
        const int height = control->height();
        control->setGeometry(area.left(), area.bottom() + 1 - height, area.width(), height);
        area.setBottom(area.bottom() - height);
    }
    for (QWidget* control : byKind[static_cast<int>(TAlign::alLeft)]) {
        const int width = control->width();
        control->setGeometry(area.left(), area.top(), width, std::max(0, area.height()));
        area.setLeft(area.left() + width);
    }
    for (QWidget* control : byKind[static_cast<int>(TAlign::alRight)]) {
        const int width = control->width();
        control->setGeometry(area.right() + 1 - width, area.top(), width,
                             std::max(0, area.height()));
        area.setRight(area.right() - width);
    }
    for (QWidget* control : byKind[static_cast<int>(TAlign::alClient)]) {
        control->setGeometry(area.left(), area.top(), std::max(0, area.width()),
                             std::max(0, area.height()));
    }
}

TForm::AlignedByKind TForm::AlignedControls() const {
    AlignedByKind byKind;
    for (const Aligned& entry : aligned_)
        if (entry.control && !entry.control->isHidden())
            byKind[static_cast<int>(entry.align)].push_back(entry.control);
    // Controls of one kind stack in the order of their positions, the nearest to their edge
    // first.
    auto stack = [&byKind](TAlign kind, auto nearer) {
        auto& controls = byKind[static_cast<int>(kind)];
        std::stable_sort(controls.begin(), controls.end(), nearer);
    };
    stack(
        TAlign::alTop, [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    stack(
        TAlign::alBottom, [](QWidget* a, QWidget* b) { return a->y() > b->y(); });
    stack(
        TAlign::alLeft, [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    stack(TAlign::alRight, [](QWidget* a, QWidget* b) { return a->x() > b->x(); });
    return byKind;
}

bool TForm::HasFocusableControl() const {
    const QList<QWidget*> controls = findChildren<QWidget*>();
    return std::any_of(controls.cbegin(), controls.cend(), [this](const QWidget* control) {
        // Controls in another window parented by the form do not count, nor do those that take
        // focus by click alone, which lack the TabFocus bit.
        return control->window() == this && control->isVisibleTo(this) && control->isEnabled() &&
               (control->focusPolicy() & Qt::TabFocus);
    });
}

bool TForm::event(QEvent* event) {
    const bool result = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate)
        host_.FormActivated(*this, HasFocusableControl());
    return result;
}

void TForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        host_.FormStateChanged(*this, static_cast<QWindowStateChangeEvent*>(event)->oldState());
}

void TForm::closeEvent(QCloseEvent* event) {
    // The window itself decides: it is never closed the Qt way, only hidden or ended with the
    // program.
    event->ignore();
    if (host_.MainForm() == this) {
        host_.Terminate();
        return;
    }
    if (onClose_ && !host_.DispatchHandler([this] { onClose_(this); }))
        return;
    Hide();
}

void TForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Arrange();
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    // Sees the controls registered by SetControlAlign. A move is not among the cases, so a control
    // that is moved stays there until the next Arrange.
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        Arrange();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vcl
