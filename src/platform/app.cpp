/*
 * The global Application installs its message pump for the data code when constructed. It owns the
 * forms made by CreateForm, runs the Qt loop, and turns exceptions into message boxes.
 * ProcessMessages is throttled against a monotonic timer that starts on first use. The work area,
 * font substitutions and Polish Qt translation are process-wide helpers.
 */
#include "platform/app.h"

#include <memory>
#include <new>
#include <stdexcept>

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QTranslator>

#include "platform/dialogs.h"
#include "core/errors.h"
#include "platform/form.h"
#include "core/text.h"
#include "core/thread.h"
#include "core/view.h"

namespace plat {

// Its constructor runs during static initialisation and installs the pump that
// plat::ProcessMessages forwards to.
TApplication Application;

namespace {
QRect& workAreaOverride() {
    static QRect r;
    return r;
}
// The timer starts on the first call, so the result is milliseconds since then.
long long nowMs() {
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t.elapsed();
}
}  // namespace

TApplication::TApplication() {
    SetMessagePump([] { Application.ProcessMessages(); });
}

void TApplication::adopt(std::unique_ptr<TForm> f) {
    if (!mainForm_) mainForm_ = f.get();
    forms_.push_back(std::move(f));
}

void TApplication::Run() {
    terminated_ = false;
    if (mainForm_) {
        // Show runs under Guard. If a handler calls Terminate during it, the message loop is
        // skipped.
        Guard([&] { mainForm_->Show(); });
        if (!terminated_) QApplication::exec();
    }
    terminated_ = true;
    // Run then waits here, processing messages, so self-freeing workers can still run their queued
    // deletion and end calls.
    TThread::WaitForAll();
}

void TApplication::Terminate() {
    terminated_ = true;
    QCoreApplication::exit(0);
}

void TApplication::ProcessMessages() {
    const long long now = nowMs();
    // With the 20 ms default, lastPumpMs_ starting at -1000000 makes the first call always pump. A
    // call at 105 after a pump at 100 returns at once. A throttle of 0 or less pumps on every
    // call.
    if (throttleMs_ > 0 && now - lastPumpMs_ < throttleMs_) return;
    ProcessMessagesNow();
}

void TApplication::ProcessMessagesNow() {
    lastPumpMs_ = nowMs();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    Dialogs().Pumped();
}

// The allocation failures are caught before the general std::exception case so they get the memory
// text. Other what() texts are read as UTF-8 and converted to CP1250.
std::string TApplication::ExceptionText(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const Exception& x) {
        return x.Message();
    } catch (const std::bad_alloc&) {
        return "Brak pamięci";
    } catch (const std::length_error&) {
        // More than a string or list can ever hold: memory that cannot be had.
        return "Brak pamięci";
    } catch (const std::exception& x) {
        return fromUtf8(x.what());
    } catch (...) {
        return "Nieznany błąd";
    }
}

void TApplication::HandleException(std::exception_ptr e) noexcept {
    try {
        std::string text = ExceptionText(e);
        // The exception box ends a message with a period unless it already ends
        // in a character not above '.'.
        if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
        // Any failure while building or showing the box is swallowed, because the method is
        // noexcept.
        Dialogs().Message(MsgKind::Exception, Title, text);
    } catch (...) {
    }
}

void TApplication::DestroyForms() {
    while (!forms_.empty()) forms_.pop_back();
    mainForm_ = nullptr;
}

QRect WorkArea() {
    // A non-empty override wins. Without a primary screen the fallback is 1024x768.
    if (!workAreaOverride().isEmpty()) return workAreaOverride();
    if (QScreen* s = QGuiApplication::primaryScreen()) return s->availableGeometry();
    return QRect(0, 0, 1024, 768);
}

void SetWorkArea(const QRect& r) { workAreaOverride() = r; }

void InstallFontSubstitutes() {
    QFont::insertSubstitutions(QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    // Tahoma's width is close to Arial's; DejaVu Sans is wide enough to cut
    // the captions of the fixed-size buttons.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

bool InstallTranslations() {
    const QLocale polski(QLocale::Polish, QLocale::Poland);
    QLocale::setDefault(polski);
    // Through the QPointer, repeated calls install the translator only once while the application
    // object, its parent, still lives.
    static QPointer<QTranslator> qt;
    if (qt) return true;
    auto t = std::make_unique<QTranslator>();
    // On failure the unique_ptr frees the translator, leaving none installed.
    if (!t->load(polski, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    qt = t.release();
    qt->setParent(qApp);   // the application frees it
    QCoreApplication::installTranslator(qt);
    return true;
}

}  // namespace plat
