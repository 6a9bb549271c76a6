#pragma once

#include <QtGlobal>
#include <functional>

namespace vcl {

class TApplication;
class TForm;

// What a form asks of the application object that owns it. The application object is the one
// host; forms know it only by this, so that the two do not include each other.
class FormHost {
public:
    // The application object itself, for the program's own windows.
    virtual TApplication& Application() = 0;
    virtual TForm* MainForm() const = 0;
    // The quit request.
    virtual void Terminate() = 0;
    // Runs a handler; a failure that leaves it is shown in the error box. Returns whether the
    // handler ran to its end.
    virtual bool DispatchHandler(const std::function<void()>& handler) noexcept = 0;
    // A form was hidden while active: the topmost remaining form becomes active.
    virtual void ActivateTopmost() = 0;
    // The window system activated the form.
    virtual void FormActivated(TForm& form, bool hasFocusableControl) = 0;
    // The form was minimized, maximized or restored.
    virtual void FormStateChanged(TForm& form, Qt::WindowStates oldState) = 0;

protected:
    ~FormHost() = default;
};

} // namespace vcl
