// The two hypertext commands of the documentation job.
#include <cstring>
#include <string>
#include <vector>

#include "hyperdoc/hypertext_builder.h"
#include "model/object_base.h"
#include "platform/tools/direntry.h"
#include "services/busy_indicator.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace {

enum CommandTextId : long {
    TextPreparing = 2316,
    TextProjectNote = 2317,
    TextNotWritten = 12310,
    TextReplaceFiles = 12311,
};
constexpr uint32_t ProjectNoteHelpId = 121;

Window* CommandParent(HypertextJob& job) {
    Window* parent = job.GetMessageParent();
    return parent ? parent : GetApplicationWindow();
}

// The text with each "%s" replaced, in order, by the next value.
String FillIn(const String& text, const std::vector<std::string>& values) {
    std::string out;
    const std::string& s = text.Std();
    size_t next = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 1 < s.size() && s[i + 1] == 's' && next < values.size()) {
            out += values[next++];
            ++i;
        } else {
            out += s[i];
        }
    }
    return String(out);
}

void ShowWriteError(HypertextJob& job, const String& path, const std::string& error) {
    ErrorMessageBox box(CommandParent(job), MessageStyleOk, FillIn(LoadResString(TextNotWritten), {path.Std(), error}));
    ShowMessageBox(&box);
}

// Asks before the project replaces files of the same base name (an earlier
// document of another kind may have used the name); false: leave them.
bool MayReplaceProjectFiles(HypertextJob& job, const String& path) {
    // The extension is cut first because SaveWinHelp derives its names the same way: for
    // "model.hpj" the loop tests model.rtf, model.hpj and model.bat.
    DirEntry entry(path);
    entry.CutExtension('.');
    const String basePath = entry.GetFull();
    std::string existing;
    for (const char* extension : {".rtf", ".hpj", ".bat"}) {
        const DirEntry file(basePath + extension);
        if (!file.Exists()) continue;
        existing += "\n" + file.GetFull().Std();
    }
    if (existing.empty()) return true;
    // No is the default button, and any result other than Yes counts as a refusal.
    QueryMessageBox box(CommandParent(job), MessageStyleYesNo | MessageStyleDefNo,
                        FillIn(LoadResString(TextReplaceFiles), {existing}));
    return ShowMessageBox(&box) == MessageResultYes;
}

}  // namespace

std::unique_ptr<HypertextBuilder> BuildHelpDocument(ObjectBase& base, HypertextJob& job) {
    auto builder = std::make_unique<HypertextBuilder>(base, job);
    BusyIndicator& busy = GetBusyIndicator();
    BusyPhase phase(GetApplicationWindow(), LoadResString(TextPreparing));
    busy.Reschedule();
    busy.SetStatusText("%d %%", 0);
    builder->AddStyles();
    builder->AddContentsTopic();
    builder->AddClassTopics();
    builder->AddDatatypeTopics();
    // Ended before the return because the save calls that follow run under a busy phase of their
    // own.
    phase.End();
    return builder;
}

bool WriteWinHelpDocumentation(ObjectBase& base, HypertextJob& job, const String& path) {
    // Asked before the build, so a refusal costs no work. It returns false just as a write error
    // does, but without an error box.
    if (!MayReplaceProjectFiles(job, path)) return false;
    std::unique_ptr<HypertextBuilder> builder = BuildHelpDocument(base, job);
    if (const char* error = builder->SaveWinHelp(path)) {
        ShowWriteError(job, path, error);
        return false;
    }
    // Destroys the document before the note opens, so its memory is not held while the box waits
    // for the user.
    builder.reset();
    InfoMessageBox box(CommandParent(job), LoadResString(TextProjectNote));
    box.ChangeHelpId(ProjectNoteHelpId);
    ShowMessageBox(&box);
    return true;
}

bool WriteHtmlDocumentation(ObjectBase& base, HypertextJob& job, const String& path, bool shortNames) {
    std::unique_ptr<HypertextBuilder> builder = BuildHelpDocument(base, job);
    if (const char* error = builder->SaveHtml(path, shortNames)) {
        // A file that could not be written is named with the system's reason.
        const HelpDocument& document = builder->GetDocument();
        // An empty failed path means that the error is not tied to one file, so the requested path
        // is named. Otherwise the box names the file that failed and adds the strerror text of the
        // saved error number.
        if (document.GetFailedPath().IsEmpty())
            ShowWriteError(job, path, error);
        else
            ShowWriteError(job, document.GetFailedPath(),
                           std::string(error) + ": " + std::strerror(document.GetFailedError()));
        return false;
    }
    return true;
}
