// Answers for modal dialogs, message boxes, the standard dialogs and drags while
// tests run. A test installs the responder, queues the answers the next
// dialogs get, and reads back what was asked. With the responder installed,
// a dialog that finds no queued answer of its kind reports a failure through
// the failure handler and gets the cancel answer, so no test waits for a person.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/tools/string.h"

// PopupMenu: a popup menu run with Execute; the answer's code is the chosen item id.
// Drag: the answer stands for what the user did with a drag the program started
// (`Window::ExecuteDrag`): its code is the drop action, its action may drop somewhere.
enum class DialogKind { MessageBox, Modal, Modeless, File, Font, Color, Printer, PopupMenu, Drag };

struct ScriptedAnswer {
    DialogKind kind = DialogKind::MessageBox;
    int code = 1;                                   // button or end code (0 = Cancel)
    std::map<std::string, String> values;           // control name -> value, for dialogs
    String fileName;                                // file dialogs
    std::function<void(void* dialog)> action;       // run on the dialog before it ends
};

struct AskedDialog {
    DialogKind kind = DialogKind::MessageBox;
    String title;
    String text;
    uint32_t helpId = 0;
    int style = 0;
    int answer = 0;
};

class ScriptedResponder {
public:
    static void Install();                          // clears queue and log
    static void Uninstall();
    static bool IsActive();

    static void Push(ScriptedAnswer answer);
    static void PushButton(int code, DialogKind kind = DialogKind::MessageBox);
    static void PushFile(const String& fileName, int code = 1);

    // Takes the next queued answer of `kind`; records the question in the log.
    // Returns nullopt (after reporting through the failure handler) when the
    // queue holds no answer of that kind.
    static std::optional<ScriptedAnswer> Take(const AskedDialog& asked);

    static const std::vector<AskedDialog>& Log();
    static void ClearLog();
    static size_t Pending();

    using FailureHandler = std::function<void(const std::string& message)>;
    static void SetFailureHandler(FailureHandler handler);
    // Reports a scripting mistake (an answer naming a control the dialog lacks ...).
    static void ReportFailure(const std::string& message);

private:
    struct State;
    static State& state();
};

// Installs the responder for the lifetime of a scope.
class ScopedResponder {
public:
    ScopedResponder() { ScriptedResponder::Install(); }
    ~ScopedResponder() { ScriptedResponder::Uninstall(); }
    ScopedResponder(const ScopedResponder&) = delete;
    ScopedResponder& operator=(const ScopedResponder&) = delete;
};
