/*
 * Starts other programs and builds the argument vectors for them. A command line goes through
 * SplitCommandTemplate, for make after its template is fetched from the system settings, and the
 * vector then goes to StartProgramIn, which uses the installed starter or else SpawnProgram. The
 * result tells only whether the program could be launched, not how it ended.
 */
#include "commands/program_start.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <memory>
#include <string>
#include <thread>

#include "model/object_base.h"
#include "platform/tools/config.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

extern char** environ;

namespace {

constexpr long TextCannotStartMake = 1008;
constexpr const char* DefaultMakeCommand = "make.pif -f%s";

}  // namespace

// Handed out by reference, so a starter is installed by assigning to the result; while it is
// empty, StartProgramIn makes the real start.
ProgramStarter& GetProgramStarter() {
    static ProgramStarter starter;
    return starter;
}

bool SpawnProgram(const std::vector<String>& argv, const String& workingDirectory, long* processId) {
    if (argv.empty() || argv[0].IsEmpty()) return false;
    std::vector<std::string> args;
    for (const String& arg : argv) args.push_back(arg.ToUtf8());
    // The pointers are taken only once args is complete: a growing vector may move its strings and
    // leave earlier pointers dangling.
    std::vector<char*> pointers;
    for (std::string& arg : args) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string directory = workingDirectory.ToUtf8();
    // The directory change happens in the child, so this process keeps its own; an empty directory
    // means the child inherits it.
    if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    pid_t pid = 0;
    const int result = posix_spawnp(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) return false;
    // A caller that asks for the process id also takes over waiting for the process.
    if (processId) {
        *processId = pid;
    } else {
        // Reaped in the background when it ends.
        std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    }
    return true;
}

bool StartProgramIn(const std::vector<String>& argv, const String& workingDirectory) {
    if (GetProgramStarter()) return GetProgramStarter()(argv, workingDirectory);
    return SpawnProgram(argv, workingDirectory);
}

// inArgument is kept apart from current so that an empty pair of quotes still counts: a "b c" ""
// gives three arguments, the last one empty. A quote left open runs to the end of the text.
std::vector<String> SplitCommandTemplate(const String& text) {
    std::vector<String> args;
    std::string current;
    bool inArgument = false, quoted = false;
    for (char c : text.Std()) {
        if (c == '"') {
            quoted = !quoted;
            inArgument = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inArgument) args.push_back(String(current));
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument) args.push_back(String(current));
    return args;
}

std::vector<String> MakeCommandArguments(ObjectBase& base) {
    String command;
    if (ZubAppServices* app = GetZubApp()) {
        Config& system = app->GetSystemSettings();
        system.SetGroup("Make");
        command = system.ReadKey("MakeCmd");
        if (command.IsEmpty()) {
            command = DefaultMakeCommand;
            system.WriteKey("MakeCmd", command);
            system.Flush();
        }
    } else {
        command = DefaultMakeCommand;
    }
    std::vector<String> args = SplitCommandTemplate(command);
    // The name goes in after the split, so its blanks cannot break the argument: "-f%s" with "my
    // app.mak" becomes the single argument "-fmy app.mak".
    const std::string makefile = base.GetMakefileName();
    for (String& arg : args) {
        std::string text = arg.Std();
        const size_t at = text.find("%s");
        if (at == std::string::npos) continue;
        text.replace(at, 2, makefile);
        arg = String(text);
        break;
    }
    if (!args.empty()) {
        std::string program = args[0].Std();
        // "make.pif" becomes "make"; a program named just ".pif" stays as it is.
        if (program.size() > 4 && String(program.substr(program.size() - 4)).EqualsIgnoreCase(".pif"))
            args[0] = String(program.substr(0, program.size() - 4));
    }
    return args;
}

bool StartInObjectBaseDirectory(ObjectBase& base, const String& commandLine) {
    return StartProgramIn(SplitCommandTemplate(commandLine), base.GetDirectory().AsString());
}

bool RunMake(ObjectBase& base) {
    const std::vector<String> args = MakeCommandArguments(base);
    if (StartProgramIn(args, base.GetDirectory().AsString())) return true;
    ZubAppServices* app = GetZubApp();
    auto box = std::make_unique<ErrorMessageBox>(app ? app->GetMainWindow() : nullptr, MessageStyleOk,
                                                 LoadResString(TextCannotStartMake));
    ShowMessageBox(box.get());
    return false;
}
