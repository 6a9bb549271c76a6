#include "vcl/forms/tapplication.h"

#include "core/title.h"
#include "vcl/controls/controlaccessible.h"
#include "vcl/controls/fontsubstitutes.h"
#include "vcl/controls/glyphpicture.h"
#include "vcl/forms/destroyedwindows.h"
#include "vcl/forms/endsignals.h"
#include "vcl/forms/layoutreader.h"
#include "vcl/forms/quitwatchdog.h"
#include "vcl/forms/tform.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <string>

using namespace Qt::StringLiterals;

namespace vcl {

namespace {

// The application's icon among the program's resources; where it is missing, the desktop's
// standard icon shows.
const auto kIconResource = u":/images/stickynote.xpm"_s;
// The exit code of a start-up whose window could not be created.
constexpr int kCreationFailedExitCode = 1;
// How long a quit request may wait for the GUI thread before the watchdog ends the process: the
// end then comes within half a second of the request.
constexpr std::chrono::milliseconds kQuitGrace{400};

char32_t lowerCase(char32_t character) {
    return QChar::toLower(character);
}

QString withFullStop(const QString& message) {
    return QString::fromStdString(ostrevel::withFullStop(message.toStdString()));
}

} // namespace

QString TApplication::CreationErrorCaption() {
    return u"Application Error"_s;
}

TApplication::TApplication(int& argc, char** argv, std::vector<std::string> arguments,
                           ComponentClasses classes)
    : QApplication(argc, argv), arguments_(std::move(arguments)), classes_(classes),
      title_(TitleFromPath(applicationFilePath())),
      quitWatchdog_(std::make_unique<QuitWatchdog>(kQuitGrace)),
      endSignals_(std::make_unique<EndSignals>(*quitWatchdog_)) {
    // The program ends by its quit request only; closing the main window makes one.
    setQuitOnLastWindowClosed(false);
    // The desktop entry that gives the taskbar entry its name and icon.
    setDesktopFileName(u"ostrevel"_s);
    // On X11 the name is the class of every window (WM_CLASS), by which task lists group and
    // name the program's windows. Qt appends only an explicit display name to captions.
    setApplicationName(title_);
    installFontSubstitutes();
    installControlAccessibility();
    hints_.SetActive(true);
    connect(this, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { FocusChanged(now); });
    connect(endSignals_.get(), &EndSignals::Received, this, &TApplication::Terminate);
    // The program cannot go on without its main window: another client destroying it is a quit
    // request.
    destroyedWindows_ = std::make_unique<DestroyedWindows>([this](WId window) {
        if (TForm* main = MainForm(); main && main->internalWinId() == window) {
            Terminate();
        }
    });
    installNativeEventFilter(destroyedWindows_.get());
}

TApplication::~TApplication() {
    End();
    // Qt's own end comes after this object's members: the watchdog outlives them to watch it.
    if (endsProcess_) {
        static std::unique_ptr<QuitWatchdog> watchingTheEnd;
        watchingTheEnd = std::move(quitWatchdog_);
    }
}

QString TApplication::TitleFromPath(const QString& executablePath) {
    const std::u32string title =
        ostrevel::applicationTitle(executablePath.toStdU32String(), &lowerCase);
    return QString::fromStdU32String(title);
}

void TApplication::Adopt(std::unique_ptr<TForm> form, std::function<void()> clearReference) {
    QString kind;
    QString message;
    try {
        if (TForm* main = MainForm()) {
            // A transient of the main window, so it has no taskbar entry of its own.
            form->setParent(main, form->windowFlags() | Qt::Window);
        }
        readLayout(*form, layoutData(form->LayoutResource()), classes_);
        // The native window is made at once, hidden.
        form->winId();
        // The program's picture, where the program carries one.
        if (forms_.empty()) {
            if (const QImage icon = readPicture(kIconResource); !icon.isNull())
                form->setWindowIcon(QIcon(QPixmap::fromImage(icon)));
        }
        order_.push_back(form.get());
        forms_.push_back({std::move(form), std::move(clearReference)});
        return;
    } catch (const ELayoutError& failure) {
        kind = failure.KindName();
        message = failure.Message();
    } catch (const Exception& failure) {
        kind = u"Exception"_s;
        message = failure.Message();
    } catch (const std::exception& failure) {
        kind = u"Exception"_s;
        message = QString::fromLocal8Bit(failure.what());
    }
    clearReference();
    form.reset();
    FailCreation(kind, message);
}

void TApplication::FailCreation(const QString& kind, const QString& message) {
    creationFailed_ = true;
    showErrorBox(CreationErrorCaption(), kind + u": "_s + withFullStop(message));
}

TForm* TApplication::MainForm() const {
    return forms_.empty() ? nullptr : forms_.front().form.get();
}

QList<TForm*> TApplication::Forms() const {
    QList<TForm*> forms;
    for (const Owned& owned : forms_)
        forms.append(owned.form.get());
    return forms;
}

int TApplication::Run(ShowState state) {
    if (creationFailed_)
        return kCreationFailedExitCode;
    // A quit request made before the loop runs ends the program at once.
    if (TForm* main = MainForm(); main && !terminated_) {
        const QScopedValueRollback showing(showingMain_, true);
        ShowMainForm(*main, state);
    }
    if (!terminated_) {
        running_ = true;
        exec();
        running_ = false;
    }
    End();
    if (endsProcess_)
        quitWatchdog_->Arm();
    else
        quitWatchdog_->Disarm();
    return 0;
}

void TApplication::ShowMainForm(TForm& main, ShowState state) {
    switch (state) {
    case ShowState::Maximized:
        main.SetWindowState(TWindowState::wsMaximized);
        main.Show();
        break;
    case ShowState::MinimizedNoActivate:
        main.ShowMinimizedWithoutActivation();
        return;
    case ShowState::Normal:
        main.Show();
        break;
    }
    // Showing activates the window, and its OnActivate runs inside the showing, before the
    // loop: nothing of the window is painted before what the handler puts in it, so its first
    // frame holds the document. The window system's activation that follows finds the form
    // entered already.
    FocusEntered(main);
}

void TApplication::Terminate() {
    terminated_ = true;
    // A handler run inside the main window's first showing is part of the run as much as one
    // run by the loop: the program ends within the same time, and the loop is never entered.
    if (running_ || showingMain_)
        quitWatchdog_->Arm();
    // Also ends the loops running inside it (an error box's); before the loop runs there is
    // nothing to end, and Qt would keep the request for a loop started later.
    if (running_)
        QCoreApplication::exit(0);
}

void TApplication::End() {
    for (const Owned& owned : forms_)
        owned.form->hide();
    hints_.SetActive(false);
    while (!forms_.empty()) {
        Owned owned = std::move(forms_.back());
        forms_.pop_back();
        owned.form.reset();
        owned.clearReference();
    }
    order_.clear();
    hiddenWithMain_.clear();
    focused_.clear();
    terminated_ = false;
}

void TApplication::Minimize() {
    if (TForm* main = MainForm())
        main->setWindowState(main->windowState() | Qt::WindowMinimized);
}

void TApplication::Restore() {
    if (TForm* main = MainForm()) {
        main->setWindowState(main->windowState() & ~Qt::WindowMinimized);
        main->activateWindow();
    }
}

void TApplication::ShowException(const QString& message) {
    const QPointer<QWidget> active = activeWindow();
    std::vector<QPointer<TForm>> disabled;
    const QWidgetList windows = topLevelWidgets();
    for (QWidget* window : windows) {
        auto* form = qobject_cast<TForm*>(window);
        if (form && form->isVisible() && form->Enabled()) {
            form->SetEnabled(false);
            disabled.emplace_back(form);
        }
    }
    showErrorBox(title_, withFullStop(message));
    for (const QPointer<TForm>& form : disabled)
        if (form)
            form->SetEnabled(true);
    if (active)
        active->activateWindow();
}

void TApplication::showErrorBox(const QString& caption, const QString& text) {
    // Without a parent widget the box is placed on the screen, not over a window.
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    // A message box's frame: a title and the close box only.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
    box.winId();
    // For the window manager a transient of the shown main window, so it has no taskbar entry
    // and goes and comes back with that window; before there is one, of the application's
    // group leader, as Qt makes any dialog without a parent.
    if (TForm* main = MainForm(); main != nullptr && main->isVisible())
        box.windowHandle()->setTransientParent(main->windowHandle());
    const QScopedValueRollback<QPointer<QWidget>> shown(errorBox_, &box);
    box.installEventFilter(this);
    box.exec();
}

bool TApplication::eventFilter(QObject* watched, QEvent* event) {
    // The error box is never minimized on its own, which would leave the program with nothing
    // to click: the application is minimized instead, and restoring it brings the box back.
    if (watched == errorBox_ && event->type() == QEvent::WindowStateChange &&
        errorBox_->isMinimized()) {
        if (TForm* main = MainForm(); main != nullptr && main->isVisible() && !main->isMinimized())
            Minimize();
    }
    return QApplication::eventFilter(watched, event);
}

QByteArray TApplication::layoutData(const QString& resource) const {
    QFile file(u":/"_s + resource);
    if (!file.open(QIODevice::ReadOnly)) {
        throw ELayoutError(LayoutFailure::ResourceNotFound,
                           u"Resource %1 not found"_s.arg(resource));
    }
    return file.readAll();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    bool result = false;
    Dispatch([&] { result = QApplication::notify(receiver, event); });
    return result;
}

bool TApplication::event(QEvent* event) {
    // Qt's own quit (the session manager's end of session among others) would close the
    // windows one by one; here it is the quit request like any other.
    if (event->type() == QEvent::Quit) {
        Terminate();
        return true;
    }
    return QApplication::event(event);
}

void TApplication::FocusChanged(QWidget* now) {
    if (now == nullptr)
        return;
    if (auto* form = qobject_cast<TForm*>(now->window()))
        FocusEntered(*form);
}

void TApplication::FocusEntered(TForm& form) {
    if (&form == focused_ || !form.Enabled() || form.isMinimized())
        return;
    const QPointer<TForm> left = focused_;
    if (left && left->OnDeactivate()) {
        const TNotifyEvent handler = left->OnDeactivate();
        Dispatch([&] { handler(left); });
    }
    // Recorded before the handler runs, so focus changes inside it do not run it again.
    focused_ = &form;
    if (form.OnActivate()) {
        const TNotifyEvent handler = form.OnActivate();
        Dispatch([&] { handler(&form); });
    }
}

void TApplication::FormActivated(TForm& form, bool hasFocusableControl) {
    std::erase_if(
        order_, [&form](const QPointer<TForm>& entry) { return entry.isNull() || entry == &form; });
    order_.insert(order_.begin(), &form);
    if (!form.Enabled()) {
        // A disabled window passes its activation on, after Qt has finished this one.
        QTimer::singleShot(0, this, &TApplication::ActivateTopmost);
        return;
    }
    // Nothing on the form takes the focus, so the form itself is where it enters.
    if (!hasFocusableControl)
        FocusEntered(form);
}

void TApplication::FormStateChanged(TForm& form, Qt::WindowStates oldState) {
    const bool wasMinimized = oldState & Qt::WindowMinimized;
    const bool minimized = form.isMinimized();
    TForm* main = MainForm();
    if (&form == main) {
        if (minimized && !wasMinimized) {
            for (const Owned& owned : forms_) {
                if (owned.form.get() != &form && owned.form->isVisible()) {
                    hiddenWithMain_.emplace_back(owned.form.get());
                    owned.form->hide();
                }
            }
            // A modal box cannot be hidden without ending it: it goes down with the window.
            if (errorBox_ && !errorBox_->isMinimized())
                errorBox_->setWindowState(errorBox_->windowState() | Qt::WindowMinimized);
        } else if (wasMinimized && !minimized) {
            for (const QPointer<TForm>& other : hiddenWithMain_) {
                if (other) {
                    // The window manager may have minimized it along with its main window;
                    // shown minimized it would take the main window down again.
                    other->setWindowState(other->windowState() & ~Qt::WindowMinimized);
                    other->show();
                    other->raise();
                }
            }
            hiddenWithMain_.clear();
            if (errorBox_) {
                errorBox_->setWindowState(errorBox_->windowState() & ~Qt::WindowMinimized);
                errorBox_->show();
                errorBox_->raise();
                errorBox_->activateWindow();
            }
        }
    } else if (minimized && !wasMinimized && main != nullptr && main->isVisible() &&
               !main->isMinimized()) {
        // Nor is any other window minimized on its own: with the main window disabled behind
        // it, the program would have nothing to click.
        Minimize();
    }
    // An active window that was minimized only now takes the focus in earnest (the first
    // restore after a minimized start).
    if (wasMinimized && !minimized && form.isActiveWindow())
        FocusEntered(form);
}

void TApplication::ActivateTopmost() {
    for (const QPointer<TForm>& form : order_) {
        if (form && form->isVisible() && form->Enabled() && !form->isMinimized()) {
            form->raise();
            form->activateWindow();
            return;
        }
    }
}

} // namespace vcl
