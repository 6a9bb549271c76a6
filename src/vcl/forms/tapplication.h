#pragma once

#include "vcl/failures/exception.h"
#include "vcl/forms/componentclasses.h"
#include "vcl/forms/formhost.h"
#include "vcl/forms/hintmanager.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vcl {

class DestroyedWindows;
class EndSignals;
class QuitWatchdog;
class TForm;

// The application object: one per process, made before the start-up sequence and destroyed
// last. It owns the program's windows, runs the message loop, decides when a window's OnActivate
// runs, and shows every failure that leaves a handler in the error box.
//
// Activation: whenever the keyboard focus enters a form (a control on it, or the form itself
// when nothing on it takes the focus) that is not the focused form, the focused form's
// OnDeactivate runs, the entered form becomes the focused form, and then its OnActivate runs.
// Focus that goes to other programs or to the error box changes nothing, so coming back runs
// nothing. A disabled or minimized form is not entered.
class TApplication : public QApplication, public FormHost {
    Q_OBJECT

public:
    // How Run shows the main window. The desktop hands the process no show state, so the
    // program always gets Normal; the others stay reachable for tests.
    enum class ShowState { Normal, Maximized, MinimizedNoActivate };
    Q_ENUM(ShowState)

    // The caption of the box that reports a window that could not be created.
    static QString CreationErrorCaption();

    // The arguments are the program's, as the desktop handed them over (argv[1..]): the program
    // has no options, so all belong to it. argv is Qt's, the program's name alone. The forms'
    // layouts are read with the component classes given.
    TApplication(int& argc, char** argv, std::vector<std::string> arguments,
                 ComponentClasses classes);
    ~TApplication() override;

    // The command-line arguments, byte strings in the locale's encoding.
    const std::vector<std::string>& Arguments() const { return arguments_; }

    // The application title from an executable's path: its file name up to the first dot, every
    // character after the first lower-cased by Unicode rules.
    static QString TitleFromPath(const QString& executablePath);
    // The title of this process, from its executable's file name. Never Qt's display name, which
    // Qt would append to every caption.
    QString Title() const { return title_; }

    // Everything is made with the application object; the step has nothing left to do.
    void Initialize() {}

    // Makes a window of class T (constructible from the application), sets the reference to it
    // before it reads its layout, and adopts it. The first window made is the main window. When
    // the window cannot be made, the reference is cleared, the half-built window freed, the
    // "Application Error" box shown, later CreateForm calls do nothing and Run returns 1.
    template <class T> void CreateForm(T*& reference) {
        if (creationFailed_)
            return;
        auto form = std::make_unique<T>(*this);
        reference = form.get();
        Adopt(std::move(form), [&reference] { reference = nullptr; });
    }

    // Shows the main window by the show state and runs the message loop until the quit request;
    // then hides the windows, switches tooltips off and destroys the windows, the last made
    // first. Returns the exit code: 0, or 1 after a failed CreateForm (nothing is shown then).
    int Run(ShowState state = ShowState::Normal);
    // The process ends once Run has returned: from the quit request on, the rest of the way out
    // as well (the clipboard's hand-over to a clipboard manager, the freeing of what the windows
    // held) ends within the quit's grace. Tests that go on after Run leave it off.
    void EndProcessWithRun() { endsProcess_ = true; }
    // The quit request: returns at once; the loop ends once the running handler has returned.
    // From then on the program ends within half a second, however long that handler runs.
    void Terminate() override;
    bool Terminated() const { return terminated_; }

    TForm* MainForm() const override;
    TForm* FocusedForm() const { return focused_; }
    QList<TForm*> Forms() const;
    HintManager& Hints() { return hints_; }

    // Minimizing the main window minimizes the whole application: the other windows go and
    // come back with it.
    void Minimize();
    void Restore();

    TApplication& Application() override { return *this; }

    // Runs a handler. A failure that leaves it is shown in the error box; returns whether the
    // handler ran to its end.
    template <class Call> bool Dispatch(Call&& call) noexcept {
        try {
            std::forward<Call>(call)();
            return true;
        } catch (const Exception& failure) {
            ShowException(failure.Message());
        } catch (const std::exception& failure) {
            ShowException(QString::fromLocal8Bit(failure.what()));
        }
        return false;
    }
    // The error box for a failure's message: the title as caption, the message by the full-stop
    // rule. While it is shown every visible enabled form is disabled; afterwards exactly those
    // are enabled again and the window that was active is activated again.
    void ShowException(const QString& message);

    // The last net: a failure that escapes any event handling is shown, never let through Qt.
    bool notify(QObject* receiver, QEvent* event) override;

protected:
    void SetArguments(std::vector<std::string> arguments) { arguments_ = std::move(arguments); }
    // The error box itself (a critical message box with one OK button, a transient of the main
    // window when that is shown, minimized and restored with it); tests replace it.
    virtual void showErrorBox(const QString& caption, const QString& text);
    // The layout data of a window by its resource name; throws ELayoutError when there is none.
    // Tests give other data.
    virtual QByteArray layoutData(const QString& resource) const;

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Owned {
        std::unique_ptr<TForm> form;
        std::function<void()> clearReference;
    };

    void Adopt(std::unique_ptr<TForm> form, std::function<void()> clearReference);
    void FailCreation(const QString& kind, const QString& message);
    void ShowMainForm(TForm& main, ShowState state);
    void End();
    void FocusChanged(QWidget* now);
    void FocusEntered(TForm& form);
    // From the forms.
    bool DispatchHandler(const std::function<void()>& handler) noexcept override {
        return Dispatch(handler);
    }
    void FormActivated(TForm& form, bool hasFocusableControl) override;
    void FormStateChanged(TForm& form, Qt::WindowStates oldState) override;
    void ActivateTopmost() override;

    std::vector<std::string> arguments_;
    ComponentClasses classes_;
    QString title_;
    HintManager hints_;
    std::unique_ptr<QuitWatchdog> quitWatchdog_;
    std::unique_ptr<EndSignals> endSignals_;
    std::unique_ptr<DestroyedWindows> destroyedWindows_;
    std::vector<Owned> forms_;
    // The forms in window order as far as the program knows it, the last activated first.
    std::vector<QPointer<TForm>> order_;
    QPointer<TForm> focused_;
    // The windows that went with the minimized main window.
    std::vector<QPointer<TForm>> hiddenWithMain_;
    // The error box while it is up.
    QPointer<QWidget> errorBox_;
    bool creationFailed_ = false;
    bool terminated_ = false;
    // The message loop of Run is running.
    bool running_ = false;
    bool endsProcess_ = false;
    // Run is showing the main window, which runs its OnActivate, before the loop.
    bool showingMain_ = false;
};

} // namespace vcl
