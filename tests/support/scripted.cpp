#include "scripted.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/app.h"
#include "core/errors.h"
#include "core/text.h"

namespace kwtest {

ScriptedDialogs::ScriptedDialogs() = default;
ScriptedDialogs::~ScriptedDialogs() = default;

ScriptedDialogs& ScriptedDialogs::OnModal(const std::string& formName, std::function<void(plat::TForm&)> act) {
    modal_.emplace(formName, std::move(act));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::OnPump(long n, std::function<void()> act) {
    pump_[n] = std::move(act);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::OnMessage(const std::string& part, std::function<void()> act) {
    onMessage_.emplace_back(part, std::move(act));
    return *this;
}

std::vector<std::string> ScriptedDialogs::Texts() const {
    std::vector<std::string> t;
    for (const auto& s : log_) t.push_back(s.text);
    return t;
}

bool ScriptedDialogs::Saw(const std::string& part) const {
    for (const auto& s : log_)
        if (s.text.find(part) != std::string::npos) return true;
    return false;
}

bool ScriptedDialogs::Message(plat::MsgKind kind, const std::string& caption, const std::string& text) {
    for (auto& [part, act] : onMessage_)
        if (text.find(part) != std::string::npos && act) act();
    bool answer = true;
    if (kind == plat::MsgKind::WarningYesNo || kind == plat::MsgKind::OwnerYesNo) {
        if (!answers_.empty()) {
            answer = answers_.front();
            answers_.pop_front();
        } else {
            answer = defaultAnswer;
        }
    }
    log_.push_back({kind, caption, text, answer});
    return answer;
}

bool ScriptedDialogs::PrintDialog() {
    ++printDialogs;
    if (printAnswers_.empty()) return false;
    const bool a = printAnswers_.front();
    printAnswers_.pop_front();
    return a;
}

void ScriptedDialogs::ModalShown(plat::TForm& f) {
    modalsShown.push_back(f.Name());
    auto it = modal_.find(f.Name());
    if (it == modal_.end()) return;
    auto act = it->second;
    modal_.erase(it);
    plat::TForm* form = &f;
    // Runs inside the window's own loop, as a user would act.
    QTimer::singleShot(0, [act, form] { plat::Application.Guard([&] { act(*form); }); });
}

void ScriptedDialogs::Pumped() {
    ++pumps;
    auto it = pump_.find(pumps);
    if (it != pump_.end()) {
        auto act = it->second;
        pump_.erase(it);
        act();
    }
}

void RecordingPrinter::SetFont(std::string_view family, int points) {
    ops.push_back({Op::Font, points, 0, std::string(family)});
}

void RecordingPrinter::BeginDoc() {
    if (failBegin) throw plat::EPrinter(plat::PrinterNotPrintingText);
    ops.push_back({Op::Begin});
}

std::vector<std::vector<RecordingPrinter::Op>> RecordingPrinter::Pages() const {
    std::vector<std::vector<Op>> pages;
    bool open = false;
    for (const auto& op : ops) {
        if (op.kind == Op::Begin) {
            pages.emplace_back();
            open = true;
        } else if (op.kind == Op::NewPage) {
            pages.emplace_back();
        } else if (op.kind == Op::Text && open) {
            pages.back().push_back(op);
        }
    }
    return pages;
}

Harness::Harness() {
    plat::SetDialogs(&dialogs);
    plat::SetPrinter(&printer);
    plat::Application.SetThrottleMs(0);
}

Harness::~Harness() {
    plat::SetDialogs(nullptr);
    plat::SetPrinter(nullptr);
    plat::Application.SetThrottleMs(20);
}

bool PumpUntil(const std::function<bool()>& pred, int ms) {
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

std::string TempDir() {
    static std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    dirs.push_back(std::make_unique<QTemporaryDir>());
    return plat::fromQ(dirs.back()->path());
}

}  // namespace kwtest
