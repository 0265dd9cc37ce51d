/*
 * Plays the user's part in tests by answering dialogs from a queue. All functions work on one
 * process-wide State without locking. A test calls Install, pushes answers in the order the
 * dialogs will come, and each dialog fetches its own through Take, which also logs the question.
 * Uninstall reports answers nobody asked for.
 */
#include "platform/tools/scripted_responder.h"

#include <cstdio>
#include <cstdlib>

struct ScriptedResponder::State {
    bool active = false;
    std::deque<ScriptedAnswer> queue;
    std::vector<AskedDialog> log;
    FailureHandler failure;
};

ScriptedResponder::State& ScriptedResponder::state() {
    static State s;
    return s;
}

// The failure handler stays as it was. Answers pushed before this call are lost.
void ScriptedResponder::Install() {
    State& s = state();
    s.active = true;
    s.queue.clear();
    s.log.clear();
}

void ScriptedResponder::Uninstall() {
    State& s = state();
    // Without a handler leftovers are dropped silently. ScopedResponder calls this from its
    // destructor, so a handler that throws there would terminate the program.
    if (s.active && !s.queue.empty() && s.failure)
        s.failure(std::to_string(s.queue.size()) + " scripted answer(s) left unused");
    // The log is kept, so it can still be read after Uninstall.
    s.active = false;
    s.queue.clear();
}

bool ScriptedResponder::IsActive() { return state().active; }

void ScriptedResponder::Push(ScriptedAnswer answer) { state().queue.push_back(std::move(answer)); }

void ScriptedResponder::PushButton(int code, DialogKind kind) {
    ScriptedAnswer a;
    a.kind = kind;
    a.code = code;
    Push(std::move(a));
}

void ScriptedResponder::PushFile(const String& fileName, int code) {
    ScriptedAnswer a;
    a.kind = DialogKind::File;
    a.code = code;
    a.fileName = fileName;
    Push(std::move(a));
}

static const char* KindName(DialogKind k) {
    switch (k) {
    case DialogKind::MessageBox: return "message box";
    case DialogKind::Modal: return "modal dialog";
    case DialogKind::Modeless: return "modeless dialog";
    case DialogKind::File: return "file dialog";
    case DialogKind::Font: return "font dialog";
    case DialogKind::Color: return "colour dialog";
    case DialogKind::Printer: return "printer dialog";
    case DialogKind::PopupMenu: return "popup menu";
    case DialogKind::Drag: return "drag";
    }
    return "dialog";
}

std::optional<ScriptedAnswer> ScriptedResponder::Take(const AskedDialog& asked) {
    State& s = state();
    AskedDialog entry = asked;
    // Only the front answer is considered. With a file answer queued before a message box answer,
    // a message box gets neither, and both stay queued.
    if (!s.queue.empty() && s.queue.front().kind == asked.kind) {
        ScriptedAnswer a = std::move(s.queue.front());
        s.queue.pop_front();
        entry.answer = a.code;
        s.log.push_back(entry);
        return a;
    }
    // The question is logged as cancelled before the failure is reported, because ReportFailure
    // may not return.
    entry.answer = 0;
    s.log.push_back(entry);
    std::string msg = std::string("unexpected ") + KindName(asked.kind) + " \"" + asked.title.ToUtf8() +
                      "\": " + asked.text.ToUtf8();
    if (!s.queue.empty())
        msg += std::string(" (next queued answer is for a ") + KindName(s.queue.front().kind) + ")";
    ReportFailure(msg);
    return std::nullopt;
}

void ScriptedResponder::ReportFailure(const std::string& message) {
    State& s = state();
    if (s.failure) {
        // If the handler returns, Take goes on to return nullopt; with no handler the program
        // aborts.
        s.failure(message);
    } else {
        std::fprintf(stderr, "ScriptedResponder: %s\n", message.c_str());
        std::abort();
    }
}

const std::vector<AskedDialog>& ScriptedResponder::Log() { return state().log; }
void ScriptedResponder::ClearLog() { state().log.clear(); }
size_t ScriptedResponder::Pending() { return state().queue.size(); }
void ScriptedResponder::SetFailureHandler(FailureHandler handler) { state().failure = std::move(handler); }
