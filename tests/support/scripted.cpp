/*
 * Stands in for the platform's message boxes, print dialogs and modal windows, and offers file
 * helpers for tests. ScriptedDialogs works in three steps: a test registers scripts and answers,
 * the platform's calls to Message, PrintDialog, ModalShown and Pumped use them up, and
 * ExpectAllUsed reports whatever was left. RecordingPrinter keeps each font, begin and text
 * operation in order so that tests can read the text back by page. Harness installs both as the
 * platform's dialogs and printer for its lifetime and checks the leftovers when it is destroyed.
 * The file helpers read bytes, find held files, damage files in fixed ways and list report files.
 */
#include "scripted.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>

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
    // ModalShown takes the script out of the map, so one registration serves one showing of the
    // window.
    modal_.emplace(formName, std::move(act));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectModal(const std::string& formName) {
    // The empty action does not close the window, so the window must end its own modal loop, for
    // example from its show handler or a posted key.
    return OnModal(formName, [](plat::TForm&) {});
}

ScriptedDialogs& ScriptedDialogs::AllowModal(const std::string& formName) {
    allowedModal_.insert(formName);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::OnPump(long n, std::function<void()> act) {
    // Assigning replaces any action already set for the same pass number.
    pump_[n] = std::move(act);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::OnPumpWhen(std::function<bool()> when, std::function<void()> act) {
    pumpWhen_.emplace_back(std::move(when), std::move(act));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::OnMessage(const std::string& part, std::function<void()> act) {
    onMessage_.push_back({part, std::move(act)});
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
    // Every registered part found in the text runs its action, not only the first, and it runs
    // before the answer is chosen, so the action sees the state at the moment of the question.
    for (auto& m : onMessage_)
        if (text.find(m.part) != std::string::npos && m.act) {
            m.used = true;
            m.act();
        }
    bool answer = true;
    // Only yes/no kinds take an answer from the queue, falling back to defaultAnswer when it is
    // empty; any other kind returns true and leaves the queue alone.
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
    // With no queued answer the print dialog counts as cancelled.
    if (printAnswers_.empty()) return false;
    const bool a = printAnswers_.front();
    printAnswers_.pop_front();
    return a;
}

void ScriptedDialogs::ModalShown(plat::TForm& f) {
    modalsShown.push_back(f.Name());
    plat::TForm* form = &f;
    auto it = modal_.find(f.Name());
    if (it == modal_.end()) {
        if (f.ModalResult() != plat::mrNone) return;   // closed by its show handler
        if (allowedModal_.count(f.Name())) return;
        // Nobody would ever close it: the test fails now, naming it, and goes on.
        ADD_FAILURE() << "a modal window with no script: \"" << plat::toUtf8(f.Caption()) << "\" (" << f.Name()
                      << ")";
        // The close is posted so that it runs once ShowModal's loop is taking events.
        QTimer::singleShot(0, [form] { form->Close(); });
        return;
    }
    // The action is copied out before erase destroys the map's entry.
    auto act = it->second;
    modal_.erase(it);
    // Runs inside the window's own loop, as a user would act.
    QTimer::singleShot(0, [act, form] { plat::Application.Guard([&] { act(*form); }); });
}

void ScriptedDialogs::Pumped() {
    ++pumps;
    // The counter rises before the lookup, so OnPump(1, ...) runs on the first pass.
    auto it = pump_.find(pumps);
    if (it != pump_.end()) {
        auto act = it->second;
        pump_.erase(it);
        act();
    }
    // At most one conditional action runs per pass. It is moved out and erased before it runs, so
    // if it pumps events again and re-enters this method, it cannot run a second time.
    for (std::size_t i = 0; i < pumpWhen_.size(); ++i) {
        if (!pumpWhen_[i].first()) continue;
        auto act = std::move(pumpWhen_[i].second);
        pumpWhen_.erase(pumpWhen_.begin() + static_cast<std::ptrdiff_t>(i));
        act();
        break;
    }
}

// Called from Harness's destructor, so leftovers fail the test that registered them.
void ScriptedDialogs::ExpectAllUsed() {
    for (const auto& [name, act] : modal_) ADD_FAILURE() << "the window " << name << " was never shown modal";
    if (!answers_.empty()) ADD_FAILURE() << answers_.size() << " answer(s) to a question never asked";
    if (!printAnswers_.empty()) ADD_FAILURE() << printAnswers_.size() << " answer(s) to a print dialog never shown";
    for (const auto& [n, act] : pump_)
        ADD_FAILURE() << "the action at pass " << n << " of the message pump never ran (" << pumps << " passes)";
    if (!pumpWhen_.empty())
        ADD_FAILURE() << pumpWhen_.size() << " action(s) of the message pump never found their moment";
    for (const auto& m : onMessage_)
        if (!m.used) ADD_FAILURE() << "no box said \"" << plat::toUtf8(m.part) << "\"";
}

void RecordingPrinter::SetFont(std::string_view family, int points) {
    ops.push_back({Op::Font, points, 0, std::string(family)});
}

void RecordingPrinter::BeginDoc() {
    // The throw comes before recording, so a failed begin adds no Begin and Pages gives no page
    // for it.
    if (failBegin) throw plat::EPrinter(plat::PrinterNotPrintingText);
    ops.push_back({Op::Begin});
}

std::vector<std::string> RecordingPrinter::Texts() const {
    std::vector<std::string> t;
    for (const auto& op : ops)
        if (op.kind == Op::Text) t.push_back(op.text);
    return t;
}

// Begin and NewPage each start a page, and text is kept only after the first Begin. For example,
// Text x, Begin, Text a, NewPage, Text b gives two pages, [a] and [b].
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
    // The throttle is 0 while the harness lives and is set back to 20 when it is destroyed.
    plat::SetPrinter(&printer);
    plat::Application.SetThrottleMs(0);
}

Harness::~Harness() {
    dialogs.ExpectAllUsed();
    plat::SetDialogs(nullptr);
    plat::SetPrinter(nullptr);
    plat::Application.SetThrottleMs(20);
}

bool PumpUntil(const std::function<bool()>& pred, int ms) {
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        // The time is checked only between passes, and each pass waits up to 20 ms, so the wait
        // can exceed ms by about one pass.
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

std::vector<std::string> HeldFiles(const std::string& folder) {
    namespace sfs = std::filesystem;
    // Resolving the folder lets it match the resolved targets of descriptors. The trailing '/'
    // keeps "/a/b" from matching "/a/bc".
    const std::string pod = sfs::weakly_canonical(folder).string() + "/";
    std::vector<std::string> out;
    const auto pod_folderem = [&pod](const std::string& p) { return p.compare(0, pod.size(), pod) == 0; };
    std::error_code blad;
    // If the listing fails, the loop does not run. An entry whose link cannot be read is skipped.
    for (const auto& e : sfs::directory_iterator("/proc/self/fd", blad)) {
        const auto cel = sfs::read_symlink(e.path(), blad);
        if (!blad && pod_folderem(cel.string())) out.push_back("fd " + cel.string());
    }
    std::ifstream mapy("/proc/self/maps");
    // In a maps line the mapped file's path starts at the first '/'.
    for (std::string linia; std::getline(mapy, linia);)
        if (const auto k = linia.find('/'); k != std::string::npos && pod_folderem(linia.substr(k)))
            out.push_back("map " + linia.substr(k));
    return out;
}

namespace {

// The same bytes with every digit another one: as many bytes, other content.
std::string inne(const std::string& path) {
    std::string b = FileBytes(path);
    // Each digit moves up by one and 9 wraps to 0, so "1909" becomes "2010" with the same length.
    for (char& c : b)
        if (c >= '0' && c <= '9') c = c == '9' ? '0' : static_cast<char>(c + 1);
    return b;
}

void zapisz(const std::string& path, const std::string& bajty, std::ios::openmode tryb) {
    std::ofstream out(path, std::ios::binary | tryb);
    out << bajty;
    ASSERT_TRUE(out.good()) << path;
}

}  // namespace

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void ZeroKeepingWriteTime(const std::string& path) {
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Opening in in|out mode does not truncate, so the file keeps its size and its bytes become
    // zeros.
    zapisz(path, std::string(static_cast<std::size_t>(st.st_size), '\0'), std::ios::in | std::ios::out);
    const timespec czasy[2] = {st.st_atim, st.st_mtim};
    // Putting back the saved access and write times leaves the change time as the only trace.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), czasy, 0), 0);
}

const std::vector<FileChange>& FileChanges() {
    namespace sfs = std::filesystem;
    static const std::vector<FileChange> zmiany = {
        {"cut", [](const std::string& p) { sfs::resize_file(p, sfs::file_size(p) / 3); }},
        {"copied over", [](const std::string& p) { zapisz(p, inne(p), std::ios::out | std::ios::trunc); }},
        {"rewritten in place", [](const std::string& p) { zapisz(p, inne(p), std::ios::in | std::ios::out); }},
        {"replaced",
         [](const std::string& p) {
             zapisz(p + ".new", inne(p), std::ios::out);
             // The rename puts a new file under the old path.
             sfs::rename(p + ".new", p);
         }},
        {"removed", [](const std::string& p) { sfs::remove(p); }},
        // As a second program may: the same size, its write time put back,
        // so that only the change time tells.
        {"zeroed in place, its write time put back", ZeroKeepingWriteTime},
    };
    return zmiany;
}

std::vector<std::string> ReportFiles(const std::string& folder) {
    namespace sfs = std::filesystem;
    std::vector<std::string> out;
    for (const auto& e : sfs::recursive_directory_iterator(folder)) {
        const std::string n = e.path().filename().string();
        // Only names of exactly eight characters, four digits then ".txt" such as "0042.txt", are
        // kept. The result is sorted by full path.
        if (e.is_regular_file() && n.size() == 8 && n.substr(4) == ".txt" &&
            std::all_of(n.begin(), n.begin() + 4, [](char c) { return c >= '0' && c <= '9'; }))
            out.push_back(e.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string TempDir() {
    // Each call makes a new folder, and the static vector keeps every folder in place until the
    // program exits.
    static std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    dirs.push_back(std::make_unique<QTemporaryDir>());
    return plat::fromQ(dirs.back()->path());
}

}  // namespace kwtest
