/*
 * Builds the text of a makefile and of the linker's response file and puts both on disk.
 * GenerateMakefile first checks settings and names, then collects the whole makefile in memory,
 * and commits it only when the include scan has met no name that make cannot express; the response
 * file follows last. The writers of rules only append to a string, so a scheme can place them at
 * its markers, and without a scheme they simply run one after the other. Building a program is the
 * same generation followed by a call of the installed make starter.
 */
#include "codegen/makefile_generator.h"

#include <cstring>
#include <utility>
#include <vector>

#include "codegen/code_generation.h"
#include "codegen/generated_file.h"
#include "codegen/generation_support.h"
#include "codegen/include_scan.h"
#include "foundation/file_utils.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "services/busy_indicator.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

// "This file name holds ';', '=', '|', a backslash or a line break ..."
constexpr long TextNotAMakeWord = 1447;

// The static is created on the first call, so a starter can be installed during the start of the
// program, whatever the order of initialisation. It is empty until SetMakeStarter fills it.
MakeStarter& Starter() {
    static MakeStarter starter;
    return starter;
}

// The modules that are compiled and linked: neither library nor header modules.
std::vector<Module*> LinkedModules(ObjectBase& base) {
    // Compile rules, link rule and response file all take their modules from here and so agree on
    // selection and order.
    std::vector<Module*> modules;
    for (Module* module : base.GetModuleList().Items<Module>())
        if (!module->IsLibrary() && !module->IsHeader()) modules.push_back(module);
    return modules;
}

// The module's file name as stored (derived when it has none).
std::string SourceName(const Module& module) {
    StringI name = module.GetFileName();
    if (name.IsEmpty()) name = module.MakeDefaultFileName();
    return name.GetStr();
}

std::string ObjectName(const std::string& name) { return ReplaceExtension(name, "obj"); }

// An empty word is not plain: RecipeWord then writes it as two quotes, where unquoted it would
// vanish from the command.
bool IsPlainShellWord(const std::string& word) {
    if (word.empty()) return false;
    for (char c : word) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           std::strchr("_-+./,=@%", c) != nullptr;
        if (!plain) return false;
    }
    return true;
}

// A file name as one argument of a recipe: quoted for the shell when it
// needs it, with make's '$' doubled.
std::string RecipeWord(const std::string& word) {
    std::string quoted;
    if (IsPlainShellWord(word)) {
        quoted = word;
    } else {
        quoted = "'";
        // Nothing can be escaped inside single quotes, so a quote closes the string, adds an
        // escaped quote and opens it again: it's becomes 'it'\''s'.
        for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        quoted += "'";
    }
    std::string out;
    // The doubling comes after the quoting because make expands the line before the shell sees it:
    // a$b is written as 'a$$b' and reaches the shell as 'a$b'.
    for (char c : quoted) {
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

// The resource text serves as the format string; a result longer than the status buffer is cut.
String Formatted(long textId, const std::string& value) {
    char buffer[BusyIndicator::StatusBufferSize];
    std::snprintf(buffer, sizeof buffer, LoadResText(textId).GetStr(), value.c_str());
    return String(buffer);
}

// Each of these values is written into a single line; a line break would turn its rest into a line
// of its own.
bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// The settings and file names that go into the two files, with the names the
// user knows them by; the first that holds a line break, or none.
const std::pair<std::string, std::string>* FirstBrokenValue(
    const std::vector<std::pair<std::string, std::string>>& values) {
    // The result points into values, so the caller has to keep that vector as long as it uses the
    // pointer.
    for (const auto& value : values)
        if (HasLineBreak(value.second)) return &value;
    return nullptr;
}

std::vector<std::pair<std::string, std::string>> WrittenValues(ObjectBase& base) {
    std::vector<std::pair<std::string, std::string>> values = {
        {"Makefile", base.GetMakefileName()},
        {"Compilername", base.GetCompilerName().GetStr()},
        {"Compiler options", base.GetCompilerOptions().GetStr()},
        {"Linkername", base.GetLinkerName()},
        {"Linker options", base.GetLinkerOptions()},
        {".EXE filename", base.GetExeFileName()},
        {".MAP filename", base.GetMapFileName()},
        {"Libraries", base.GetLibraries()},
        {".DEF filename", base.GetDefFileName()},
        {"Header path", base.GetHeaderPath().GetStr()},
        {"Source path", base.GetSourcePath().GetStr()},
    };
    // The modules follow the settings, labelled with their own names, so a broken setting is
    // reported first.
    for (Module* module : LinkedModules(base))
        values.emplace_back(module->GetName().GetStr(), module->GetFullPath(false).GetStr());
    return values;
}

// The file names that become words of the rules: the first that make cannot
// express, or none.
const char* FirstUnwritableName(ObjectBase& base, std::vector<std::string>& names) {
    // IsMakeExpressible refuses an empty name too, so a base without an executable name ends here.
    names.push_back(base.GetExeFileName());
    for (Module* module : LinkedModules(base)) {
        // Both forms are checked because both are written: the stored name in the compile rule,
        // the full path in the link rule.
        names.push_back(SourceName(*module));
        names.push_back(module->GetFullPath(false).GetStr());
    }
    // The checks start only when the vector is complete. The result points into one of its
    // strings, and a later push_back could move them; for the same reason the vector belongs to
    // the caller.
    for (const std::string& name : names)
        if (!IsMakeExpressible(name)) return name.c_str();
    return nullptr;
}

bool UsesContainerClasses(ObjectBase& base) {
    for (ModelClass* cls : base.GetClassList().Items<ModelClass>())
        if (cls->HasContainerSlot()) return true;
    return false;
}

void ShowInfo(Window* parent, const String& text, uint32_t helpId) {
    InfoMessageBox box(parent, text);
    box.ChangeHelpId(helpId);
    ShowMessageBox(&box);
}

}  // namespace

// The link recipe and GenerateMakefile both take the name from here: "prog.mak" gives "prog.lnk".
String GetResponseFileName(const ObjectBase& base) {
    return String(ReplaceExtension(base.GetMakefileName(), "lnk"));
}

// Appends one rule per linked module, a dependency line and its recipe. Names are looked for
// relative to the current directory, so GenerateMakefile changes to the base directory first.
void WriteCompileRules(ObjectBase& base, std::string& output, const uint8_t* abortFlag, std::string* refused) {
    std::string searchPath = base.GetHeaderPath().GetStr();
    // The separator is added only between two filled paths, so no empty entry arises: "inc" and
    // "src" give "inc;src", "src" alone stays "src".
    if (!base.GetHeaderPath().IsEmpty() && !base.GetSourcePath().IsEmpty()) searchPath += ";";
    searchPath += base.GetSourcePath().GetStr();
    BusyIndicator& busy = GetBusyIndicator();
    for (Module* module : LinkedModules(base)) {
        // The scan gets the same flag, so a module that is interrupted midway still receives its
        // rule, with the files found so far.
        if (abortFlag && *abortFlag) break;
        const std::string source = SourceName(*module);
        busy.Reschedule();
        busy.SetStatusText("%s", Formatted(1126, source).GetStr());
        output += ScanIncludeDependencies(String(source), String(searchPath), false, abortFlag, refused) + "\r\n";
        // The leading TAB is what marks a recipe line for make. This line goes to the shell and
        // therefore uses RecipeWord, while the dependency line is read by make itself and uses
        // EscapeForMake: a.cpp yields "-oa.obj a.cpp".
        output += "\t$(CC) $(CFLAGS) -o" + RecipeWord(ObjectName(source)) + " " + RecipeWord(source) + "\r\n\r\n";
    }
}

void WriteLinkRules(ObjectBase& base, std::string& output) {
    GetBusyIndicator().SetStatusText("%s", LoadResText(1127).GetStr());
    output += EscapeForMake(base.GetExeFileName(), true) + ":";
    for (Module* module : LinkedModules(base))
        output += " " + EscapeForMake(ObjectName(module->GetFullPath(false).GetStr()));
    output += "\r\n";
    // The linker gets only "@" and the response file's name; objects and libraries are read from
    // that file.
    output += std::string("\t") + base.GetLinkerName() + " @" + RecipeWord(GetResponseFileName(base).Std()) + "\r\n";
}

// Names are written without escapes, since neither make nor the shell reads this text. Objects are
// joined by a "+" at the line end, which the last one lacks: "a.obj+" and then "b.obj".
void WriteResponseFile(ObjectBase& base, std::string& output) {
    std::vector<Module*> modules = LinkedModules(base);
    for (size_t i = 0; i < modules.size(); ++i)
        output += ObjectName(modules[i]->GetFullPath(false).GetStr()) + (i + 1 < modules.size() ? "+\r\n" : "\r\n");
    std::string libraries;
    if (UsesContainerClasses(base)) {
        libraries = "liste.lib";
        // Joined only when libraries follow: "liste.lib+user.lib", but "liste.lib" alone.
        if (*base.GetLibraries()) libraries += "+";
    }
    libraries += base.GetLibraries();
    // An empty setting still produces its line, because only their position tells these values
    // apart.
    output += std::string(base.GetExeFileName()) + "\r\n" + base.GetMapFileName() + " " + base.GetLinkerOptions() +
              "\r\n" + libraries + "\r\n" + base.GetDefFileName() + "\r\n";
}

bool GenerateMakefile(ObjectBase& base, Window* parent) {
    if (!*base.GetMakefileName()) {
        ShowInfo(parent, LoadResString(1413), 3122);
        return false;
    }
    const auto values = WrittenValues(base);
    if (const auto* broken = FirstBrokenValue(values)) {
        codegen::ShowErrorBox(parent, String(broken->first) + ": " + LoadResString(1424), 3122);
        return false;
    }
    std::vector<std::string> names;
    if (const char* name = FirstUnwritableName(base, names)) {
        codegen::ShowErrorBox(parent, String(name) + ": " + LoadResString(TextNotAMakeWord), 3122);
        return false;
    }
    const String makefile = codegen::ResolveBaseFile(base, base.GetMakefileName());
    const String response = codegen::ResolveBaseFile(base, GetResponseFileName(base));
    // Both targets are settled before anything is opened.
    if (!ConfirmWritingOutsideBase(base, parent, {makefile, response})) return false;

    // Declared before phase, which holds its address, so that it is destroyed after it.
    uint8_t abort = 0;
    BusyIndicator& busy = GetBusyIndicator();
    BusyPhase phase(ZubMainWindow(), LoadResString(1125), true, &abort);
    base.ChangeToBaseDirectory();

    // Opened before the scan, so a target that cannot be written is reported without the wait.
    GeneratedFile output(makefile);
    if (!output.Open()) {
        phase.End();
        ShowInfo(parent, LoadResString(1001), 3123);
        return false;
    }
    // The two variables stand in front of any scheme text, because the compile recipes refer to
    // them.
    std::string text = "CC=" + std::string(base.GetCompilerName().GetStr()) + "\r\n";
    text += "CFLAGS=" + std::string(base.GetCompilerOptions().GetStr()) + "\r\n\r\n";
    std::string refused;
    FILE* scheme = OpenReadFile(codegen::ResolveBaseFile(base, base.GetMakefileScheme()), OpenModeRead, ShareAll);
    if (scheme) {
        // A piece that begins with a marker is replaced by its rules, all others are copied. A
        // scheme without a marker gets no such rules.
        codegen::ReadSchemePieces(scheme, [&](const std::string& piece) {
            if (codegen::BeginsWithMarker(piece, "@@CompileRules")) WriteCompileRules(base, text, &abort, &refused);
            else if (codegen::BeginsWithMarker(piece, "@@LinkRules")) WriteLinkRules(base, text);
            else text += piece;
        });
        CloseFile(scheme);
    } else {
        WriteCompileRules(base, text, &abort, &refused);
        WriteLinkRules(base, text);
    }
    // Names of included files are known only after the scan, so they cannot be checked with the
    // others above.
    if (!refused.empty()) {
        // An included file's name: the makefile keeps its old contents.
        phase.End();
        codegen::ShowErrorBox(parent, String(refused) + ": " + LoadResString(TextNotAMakeWord), 3122);
        return false;
    }
    if (!output.Write(text) || !output.Commit()) {
        phase.End();
        codegen::ShowErrorBox(parent, makefile + ": " + LoadResString(1412), 3123);
        return false;
    }

    busy.SetTitleText("%s", LoadResText(1129).GetStr());
    // The makefile is already committed here; a failure from now on leaves it in place and returns
    // false.
    GeneratedFile responseFile(response);
    std::string responseText;
    WriteResponseFile(base, responseText);
    if (!responseFile.Open()) {
        ShowInfo(parent, LoadResString(1002), 3124);
        phase.End();
        return false;
    }
    if (!responseFile.Write(responseText) || !responseFile.Commit()) {
        phase.End();
        codegen::ShowErrorBox(parent, response + ": " + LoadResString(1412), 3124);
        return false;
    }
    phase.End();
    return true;
}

void GenerateMakefileCommand(ObjectBase& base, Window* parent) { GenerateMakefile(base, parent); }

void BuildProgramCommand(ObjectBase& base, Window* parent) {
    if (GenerateMakefile(base, parent))
        StartMake(base, codegen::ResolveBaseFile(base, base.GetMakefileName()), parent);
}

void SetMakeStarter(MakeStarter starter) { Starter() = std::move(starter); }

// Without a starter the result is false and no message is shown.
bool StartMake(ObjectBase& base, const String& makefile, Window* parent) {
    return Starter() ? Starter()(base, makefile, parent) : false;
}
