// Test side of the dialog service and the printer: every box is answered from
// a script and recorded; nothing ever waits for a person. A modal window with
// no script fails the test at once (and is closed); a script, answer or pump
// action left unused fails it at its end.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/print.h"

namespace kwtest {

struct Shown {
    plat::MsgKind kind;
    std::string caption;
    std::string text;
    bool answer;
};

class ScriptedDialogs final : public plat::IDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // Answers for the next questions, in order; then `defaultAnswer`.
    ScriptedDialogs& Answer(bool yes) { answers_.push_back(yes); return *this; }
    bool defaultAnswer = false;
    // Answers for the print dialog, in order; then cancel.
    ScriptedDialogs& PrintAnswer(bool accept) { printAnswers_.push_back(accept); return *this; }
    // Runs inside the modal loop of the named window, after its show handler.
    ScriptedDialogs& OnModal(const std::string& formName, std::function<void(plat::TForm&)> act);
    // The named window is to be shown modal once and to close itself.
    ScriptedDialogs& ExpectModal(const std::string& formName);
    // The named window may be shown modal any number of times (as timing
    // decides) and closes itself.
    ScriptedDialogs& AllowModal(const std::string& formName);
    // Runs at the n-th (1-based) pass of Application.ProcessMessages().
    ScriptedDialogs& OnPump(long n, std::function<void()> act);
    // Runs `act` at the first pass of Application.ProcessMessages() where `when` holds.
    ScriptedDialogs& OnPumpWhen(std::function<bool()> when, std::function<void()> act);
    // Runs when a box whose text holds `part` is shown (before it is answered).
    ScriptedDialogs& OnMessage(const std::string& part, std::function<void()> act);

    const std::vector<Shown>& Log() const { return log_; }
    std::vector<std::string> Texts() const;
    bool Saw(const std::string& part) const;
    int printDialogs = 0;
    long pumps = 0;
    std::vector<std::string> modalsShown;

    bool Message(plat::MsgKind kind, const std::string& caption, const std::string& text) override;
    bool PrintDialog() override;
    void ModalShown(plat::TForm& f) override;
    void Pumped() override;
    // Fails the running test for every script, answer and pump action not used.
    void ExpectAllUsed();

private:
    std::deque<bool> answers_;
    std::deque<bool> printAnswers_;
    std::multimap<std::string, std::function<void(plat::TForm&)>> modal_;
    std::set<std::string> allowedModal_;
    std::map<long, std::function<void()>> pump_;
    std::vector<std::pair<std::function<bool()>, std::function<void()>>> pumpWhen_;
    struct NaKomunikat {
        std::string part;
        std::function<void()> act;
        bool used = false;
    };
    std::vector<NaKomunikat> onMessage_;
    std::vector<Shown> log_;
};

// Deterministic metrics; records every call.
class RecordingPrinter final : public plat::TPrinter {
public:
    struct Op {
        enum Kind { Portrait, Font, Begin, Text, NewPage, End } kind;
        int x = 0, y = 0;
        std::string text;
    };
    int width = 4792, height = 6851, charWidth = 30, lineHeight = 57;
    bool failBegin = false;
    std::vector<Op> ops;

    void SetPortrait() override { ops.push_back({Op::Portrait}); }
    int PageWidth() override { return width; }
    int PageHeight() override { return height; }
    void SetFont(std::string_view family, int points) override;
    int TextWidth(std::string_view s) override { return charWidth * static_cast<int>(s.size()); }
    int TextHeight(std::string_view) override { return lineHeight; }
    void BeginDoc() override;
    void TextOut(int x, int y, std::string_view s) override { ops.push_back({Op::Text, x, y, std::string(s)}); }
    void NewPage() override { ops.push_back({Op::NewPage}); }
    void EndDoc() override { ops.push_back({Op::End}); }
    bool ExecuteDialog() override { return false; }
    // Text operations per page.
    std::vector<std::vector<Op>> Pages() const;
    // Every text printed, in order.
    std::vector<std::string> Texts() const;
};

// Installs the scripted dialogs and the recording printer for one test.
class Harness {
public:
    Harness();
    ~Harness();
    ScriptedDialogs dialogs;
    RecordingPrinter printer;
};

// Processes messages until pred() holds or the time is up.
bool PumpUntil(const std::function<bool()>& pred, int ms = 10000);

// A fresh empty temporary folder, removed at the end of the test program.
std::string TempDir();

// The files under `folder` (an OS path) this process holds open or mapped
// (/proc/self/fd, /proc/self/maps): what a finished read must not leave.
std::vector<std::string> HeldFiles(const std::string& folder);

// A file's bytes, read as a test reads them (an empty text when it cannot be).
std::string FileBytes(const std::string& path);

// The ways a card's file changes under a program that has read it: cut, copied
// over (emptied, then written again with other bytes), rewritten in place
// (the same size, other bytes), replaced by another file, removed, zeroed in
// place with its write time put back.
// Every byte of a file (an OS path) made NUL in place, and its write time put
// back: as a second program may change a file, so that only its change time
// tells.
void ZeroKeepingWriteTime(const std::string& path);
struct FileChange {
    const char* name;
    std::function<void(const std::string& path)> apply;   // an OS path
};
const std::vector<FileChange>& FileChanges();
// The daily report files (NNNN.txt) below `folder`, by OS path.
std::vector<std::string> ReportFiles(const std::string& folder);

}  // namespace kwtest
