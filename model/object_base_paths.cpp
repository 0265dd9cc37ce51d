// The path settings of an object base ([Path Options] of "zub.ini") and the
// file services of the source import.
#include <cstring>
#include <vector>

#include "foundation/file_utils.h"
#include "model/module.h"
#include "model/object_base_parser.h"
#include "platform/tools/config.h"
#include "platform/tools/direntry.h"
#include "services/zub_app_services.h"

namespace {

const char PathOptionsGroup[] = "Path Options";

// The components of a path, without a drive; both separators count.
std::vector<String> PathComponents(const String& path) {
    std::vector<String> parts;
    std::string_view text = path.View();
    if (text.size() >= 2 && text[1] == ':') text.remove_prefix(2);
    String part;
    for (char c : text) {
        if (c == '/' || c == '\\') {
            if (!part.IsEmpty()) parts.push_back(part);
            part = "";
        } else {
            part += c;
        }
    }
    if (!part.IsEmpty()) parts.push_back(part);
    return parts;
}

}  // namespace

void ObjectBaseRoot::ReadPathOptions() {
    String headerPath, sourcePath, headerExtension, sourceExtension;
    if (ZubAppServices* app = GetZubApp()) {
        Config& config = app->GetUserSettings();
        config.SetGroup(PathOptionsGroup);
        headerPath = config.ReadKey("DefHPPPath");
        sourcePath = config.ReadKey("DefCPPPath");
        headerExtension = config.ReadKey("DefHPPExtension");
        sourceExtension = config.ReadKey("DefCPPExtension");
    }
    headerPath_ = headerPath;
    sourcePath_ = sourcePath;
    headerExtension_ = headerExtension.IsEmpty() ? "hpp" : headerExtension.GetStr();
    sourceExtension_ = sourceExtension.IsEmpty() ? "cpp" : sourceExtension.GetStr();
}

void ObjectBaseRoot::WritePathOptions() {
    ZubAppServices* app = GetZubApp();
    if (!app) return;
    Config& config = app->GetUserSettings();
    config.SetGroup(PathOptionsGroup);
    config.WriteKey("DefHPPPath", headerPath_.AsString());
    config.WriteKey("DefCPPPath", sourcePath_.AsString());
    config.WriteKey("DefHPPExtension", String(headerExtension_.Get()));
    config.WriteKey("DefCPPExtension", String(sourceExtension_.Get()));
}

Module* ObjectBaseRoot::FindModuleByFileName(const char* path) {
    if (!path || !*path) return nullptr;
    String wanted(path);
    std::vector<String> wantedParts = PathComponents(wanted);
    for (Module* module : modules_.Items<Module>()) {
        String fileName = module->GetFileName().AsString();
        // A module without a file name stands for no file.
        if (fileName.IsEmpty()) continue;
        if (MakeFullPath(fileName).EqualsIgnoreCase(MakeFullPath(wanted))) return module;
        std::vector<String> parts = PathComponents(fileName);
        if (parts.empty() || wantedParts.empty()) continue;
        bool same = true;
        for (size_t i = parts.size(), j = wantedParts.size(); i > 0 && j > 0; --i, --j) {
            if (!parts[i - 1].EqualsIgnoreCase(wantedParts[j - 1])) {
                same = false;
                break;
            }
        }
        if (same) return module;
    }
    return nullptr;
}

bool ObjectBaseParser::IsFileParsed(const char* path) {
    if (!path || !*path) return false;
    String wanted = MakeFullPath(String(path));
    for (StringI* parsed : parsedFiles_.Items<StringI>()) {
        if (MakeFullPath(parsed->AsString()).EqualsIgnoreCase(wanted)) return true;
    }
    return false;
}

FILE* ObjectBaseParser::OpenInDirectory(const char* fileName, int openMode, int shareMode, const char* searchPath) {
    if (!fileName || !*fileName) return nullptr;
    DirEntry entry{String(fileName)};
    if (!entry.Find(String(searchPath ? searchPath : ""))) return nullptr;
    return OpenReadFile(entry.GetFull(), openMode, shareMode);
}
