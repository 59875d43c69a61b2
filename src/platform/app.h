// The application object: title, the windows created at start, the message
// loop, pending-message processing, and the one guard through which every
// event handler is entered.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include <QRect>

#include "core/messages.h"

namespace plat {

class TForm;

class TApplication {
public:
    // Installs its pump for the data code's long loops (core/view.h).
    TApplication();

    // The caption of the program's own boxes, kept where the data code's messages read it.
    std::string& Title = ApplicationTitle();

    // Creates a window owned by the application; the first one is the main window.
    template <class F>
    void CreateForm(F*& ref) {
        auto f = std::make_unique<F>();
        ref = f.get();
        adopt(std::move(f));
    }
    TForm* MainForm() const { return mainForm_; }

    // Shows the main window and runs the message loop until it closes; then
    // waits (processing messages) for workers still finishing.
    void Run();
    bool Terminated() const { return terminated_; }
    void Terminate();

    // Processes pending messages without waiting. Throttled by time, so a long
    // loop may call it per line at no cost; Now() always processes.
    void ProcessMessages();
    void ProcessMessagesNow();
    void SetThrottleMs(int ms) { throttleMs_ = ms; }

    // The exception box for the exception being handled (call inside catch).
    void HandleException(std::exception_ptr e) noexcept;
    static std::string ExceptionText(std::exception_ptr e);

    template <class Fn>
    void Guard(Fn&& fn) noexcept {
        try {
            fn();
        } catch (...) {
            HandleException(std::current_exception());
        }
    }

    // Destroys the windows created by CreateForm (end of program, tests).
    void DestroyForms();

private:
    void adopt(std::unique_ptr<TForm> f);
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    int throttleMs_ = 20;
    long long lastPumpMs_ = -1000000;
};

extern TApplication Application;

// The desktop work area (tests fix it).
QRect WorkArea();
void SetWorkArea(const QRect& r);   // empty rectangle: the real screen

// Runs fn when it goes out of scope (idle looks restored on every exit path).
template <class Fn>
class ScopeGuard {
public:
    explicit ScopeGuard(Fn fn) : fn_(std::move(fn)) {}
    ~ScopeGuard() { fn_(); }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;
private:
    Fn fn_;
};

// Font families of the original windows mapped to installed metric twins.
void InstallFontSubstitutes();

// Qt's stock dialogs (print dialog, calendar, file-system views) speak Polish,
// with Qt's own translation; the program's own boxes keep their fixed texts.
// False when the translation is not installed (the dialogs stay in English).
bool InstallTranslations();

}  // namespace plat
