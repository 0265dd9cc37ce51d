// The path settings of an object base ([Path Options] of "zub.ini") and the
// file services of the source import.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/file_utils.h"
#include "model/module.h"
#include "model/object_base_parser.h"
#include "platform/tools/config.h"
#include "platform/tools/direntry.h"
#include "services/zub_app_services.h"

namespace {

// ReadPathOptions and WritePathOptions select this same group before they touch a key, so that
// what one writes the other finds again.
const char PathOptionsGroup[] = "Path Options";

// The components of a path, without a drive; both separators count.
std::vector<String> PathComponents(const String& path) {
    std::vector<String> parts;
    std::string_view text = path.View();
    // "C:\src\a.cpp" and "\src\a.cpp" therefore give the same components, "src" and "a.cpp".
    if (text.size() >= 2 && text[1] == ':') text.remove_prefix(2);
    String part;
    for (char c : text) {
        if (c == '/' || c == '\\') {
            // Leading, doubled and trailing separators leave no empty component: "/src//a.cpp/"
            // gives "src" and "a.cpp". A "." or ".." is kept like any other name.
            if (!part.IsEmpty()) parts.push_back(part);
            part = "";
        } else {
            part += c;
        }
    }
    // The last component has no separator after it, so the loop has not stored it yet.
    if (!part.IsEmpty()) parts.push_back(part);
    return parts;
}

}  // namespace

// The four members are set in any case. Without an application the local strings stay empty, which
// gives empty paths and the default extensions.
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

// Stores the current members under the keys that ReadPathOptions reads. A default extension taken
// on there is written out as plain "hpp" or "cpp". Without an application nothing is written.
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

namespace {

// The modules whose file name changed, in order; emptied (and the epoch
// counted on) when it grows long, which makes every index start again.
std::vector<const Module*> g_renamedModules;
// An index remembers how far into g_renamedModules it has read. Once the list is emptied that
// position means nothing, and a different epoch is how the index learns of it.
uint64_t g_moduleRenameEpoch = 0;

// The last component of a path in capitals; empty when it has none or it is
// "." or "..".
std::string LastComponentKey(const String& path) {
    std::string_view text = path.View();
    if (text.size() >= 2 && text[1] == ':') text.remove_prefix(2);
    while (!text.empty() && (text.back() == '/' || text.back() == '\\')) text.remove_suffix(1);
    // Trailing separators are gone by now, so "src/zub/" gives "ZUB" and not an empty name.
    const size_t slash = text.find_last_of("/\\");
    const std::string_view last = slash == std::string_view::npos ? text : text.substr(slash + 1);
    if (last.empty() || last == "." || last == "..") return std::string();
    std::string key(last);
    // Capitals let the map lookup disregard case, as the comparisons in FindModuleByFileName do.
    for (char& c : key) c = String::UpperChar(c);
    return key;
}

}  // namespace

// Only the pointer is noted; the new name is read later by SyncModuleFileIndex. Noting a module
// twice does no harm, as its key then already agrees.
void NoteModuleFileNameChange(const Module* module) {
    // The list is emptied before the new entry goes in, so this entry is the first of the new
    // epoch.
    if (g_renamedModules.size() >= 65536) {
        g_renamedModules.clear();
        ++g_moduleRenameEpoch;
    }
    g_renamedModules.push_back(module);
}

// Must run before moduleFileIndex_ or oddFileModules_ is read. Modules get rising numbers in list
// order and each list is sorted by them, so that a search can still return the first match in list
// order.
void ObjectBaseRoot::SyncModuleFileIndex() {
    const uint64_t changes = modules_.GetChangeCount();
    const uint64_t appends = modules_.GetAppendCount();
    // Modules whose file name ends in no plain name have no key to be found by, so they share one
    // list that FindModuleByFileName walks as well.
    auto listOf = [this](const std::string& key) -> std::vector<std::pair<uint64_t, Module*>>& {
        return key.empty() ? oddFileModules_ : moduleFileIndex_[key];
    };
    auto enter = [&](Module* module, uint64_t number) {
        std::string key = LastComponentKey(module->GetFileName().AsString());
        auto& list = listOf(key);
        // A renamed module comes back with its old number and must land in its old order: number 5
        // goes between 3 and 9, not at the end.
        list.insert(std::upper_bound(list.begin(), list.end(), std::make_pair(number, module),
                                     [](const auto& a, const auto& b) { return a.first < b.first; }),
                    {number, module});
        // The number and key are remembered so that a later rename can find the entry under its
        // old name.
        indexedModules_[module] = {number, std::move(key)};
    };
    // Anything but appends and file name changes makes the index again.
    const bool full = indexedModuleRenameEpoch_ != g_moduleRenameEpoch ||
                      changes - indexedModuleChanges_ != appends - indexedModuleAppends_;
    // Two appends since the last call raise both counts by two and keep the index. An append and a
    // removal raise them by different amounts, so everything is numbered afresh.
    if (full) {
        moduleFileIndex_.clear();
        indexedModules_.clear();
        oddFileModules_.clear();
        // The numbers go on from the last one used and do not restart at zero; only their order
        // counts.
        for (Module* module : modules_.Items<Module>()) enter(module, nextModuleNumber_++);
    } else {
        for (size_t i = indexedModuleRenames_; i < g_renamedModules.size(); ++i) {
            auto* module = const_cast<Module*>(g_renamedModules[i]);
            auto found = indexedModules_.find(module);
            // The noted pointer may belong to a module that is gone or is in another object base,
            // so it is only looked up until both tests pass. A module appended but not yet indexed
            // is skipped too; the step for appends below enters it under its current name.
            if (found == indexedModules_.end() || !modules_.Contains(module)) continue;
            // A change of directory or of case alone leaves the key as it was, and the entry may
            // stay.
            if (found->second.key == LastComponentKey(module->GetFileName().AsString())) continue;
            auto& old = listOf(found->second.key);
            old.erase(std::find(old.begin(), old.end(), std::make_pair(found->second.number, module)));
            enter(module, found->second.number);
        }
        if (appends != indexedModuleAppends_) {
            for (Module* module : modules_.LastItems<Module>(static_cast<int32_t>(appends - indexedModuleAppends_)))
                if (module) enter(module, nextModuleNumber_++);
        }
    }
    indexedModuleRenameEpoch_ = g_moduleRenameEpoch;
    indexedModuleRenames_ = g_renamedModules.size();
    indexedModuleChanges_ = changes;
    indexedModuleAppends_ = appends;
}

// Gives null for a null or empty path and when nothing matches. An empty accept takes the first
// match; otherwise a refused module is passed over and the search goes on.
Module* ObjectBaseRoot::FindModuleByFileName(const char* path, const std::function<bool(Module*)>& accept) {
    if (!path || !*path) return nullptr;
    String wanted(path);
    std::vector<String> wantedParts = PathComponents(wanted);
    const String fullWanted = MakeFullPath(wanted);
    // The first module in list order whose file is the path, or whose file
    // name's components equal the path's from the end until one runs out.
    auto matches = [&](Module* module) {
        String fileName = module->GetFileName().AsString();
        // A module without a file name stands for no file.
        if (fileName.IsEmpty()) return false;
        if (MakeFullPath(fileName).EqualsIgnoreCase(fullWanted)) return true;
        std::vector<String> parts = PathComponents(fileName);
        // With no components on one side the loop below would end at once and count as a match.
        if (parts.empty() || wantedParts.empty()) return false;
        // "zub/model/a.cpp" matches a module named "model/a.cpp", because the module's components
        // run out after two equal ones. It does not match "other/a.cpp", where "other" meets
        // "model".
        for (size_t i = parts.size(), j = wantedParts.size(); i > 0 && j > 0; --i, --j) {
            if (!parts[i - 1].EqualsIgnoreCase(wantedParts[j - 1])) return false;
        }
        return true;
    };
    const std::string key = LastComponentKey(wanted);
    // A path ending in ".." or made of a drive alone has no key, so the index cannot narrow the
    // search and every module is tried.
    if (key.empty()) {
        for (Module* module : modules_.Items<Module>())
            if (matches(module) && (!accept || accept(module))) return module;
        return nullptr;
    }
    // Only a module whose file name ends in the same name (or in no plain
    // name) can match: those, merged in list order.
    SyncModuleFileIndex();
    static const std::vector<std::pair<uint64_t, Module*>> none;
    // Looked up with find, so that asking for an unknown name does not leave an empty list in the
    // index.
    auto named = moduleFileIndex_.find(key);
    const auto& sameName = named == moduleFileIndex_.end() ? none : named->second;
    auto a = sameName.begin();
    auto b = oddFileModules_.begin();
    while (a != sameName.end() || b != oddFileModules_.end()) {
        // The smaller number goes first: 2 and 7 under the same name and 4 in the odd list are
        // tried as 2, 4, 7.
        const bool takeA = b == oddFileModules_.end() || (a != sameName.end() && a->first < b->first);
        Module* module = takeA ? (a++)->second : (b++)->second;
        if (matches(module) && (!accept || accept(module))) return module;
    }
    return nullptr;
}

bool ObjectBaseParser::IsFileParsed(const char* path) {
    if (!path || !*path) return false;
    // The full paths compared without regard to case, through their keys;
    // files only added since the keys were made are added to them.
    auto key = [](const String& text) { return MakeFullPath(text).Upper().Std(); };
    const uint64_t changes = parsedFiles_.GetChangeCount();
    const uint64_t appends = parsedFiles_.GetAppendCount();
    // The counts are compared as in SyncModuleFileIndex: equal growth means that only the last
    // entries are new, anything else makes the keys again.
    if (changes - parsedKeysChanges_ != appends - parsedKeysAppends_) {
        parsedKeys_.clear();
        for (StringI* parsed : parsedFiles_.Items<StringI>()) parsedKeys_.insert(key(parsed->AsString()));
    } else if (appends != parsedKeysAppends_) {
        for (StringI* parsed : parsedFiles_.LastItems<StringI>(static_cast<int32_t>(appends - parsedKeysAppends_)))
            if (parsed) parsedKeys_.insert(key(parsed->AsString()));
    }
    parsedKeysChanges_ = changes;
    parsedKeysAppends_ = appends;
    return parsedKeys_.count(key(String(path))) > 0;
}

// The caller passes a path that is already full. Unlike in IsFileParsed, case counts here, since
// neither side is turned to capitals.
bool ObjectBaseParser::IsFilePending(const String& fullPath) {
    auto full = [this](const String& text) -> std::string {
        // The test for an empty text comes first, so that its first character is not read. Only
        // texts starting with '/' have their full path remembered.
        if (text.IsEmpty() || text.View()[0] != '/') return MakeFullPath(text).Std();
        auto known = absoluteFullPaths_.find(text.Std());
        if (known == absoluteFullPaths_.end()) known = absoluteFullPaths_.emplace(text.Std(), MakeFullPath(text).Std()).first;
        return known->second;
    };
    const uint64_t changes = pendingFiles_.GetChangeCount();
    const uint64_t appends = pendingFiles_.GetAppendCount();
    if (changes - pendingKeysChanges_ != appends - pendingKeysAppends_) {
        // The remembered full paths are not cleared with the keys, so making the keys again costs
        // just a lookup for absolute entries met before.
        pendingKeys_.clear();
        for (StringI* entry : pendingFiles_.Items<StringI>()) pendingKeys_.insert(full(entry->AsString()));
    } else if (appends != pendingKeysAppends_) {
        for (StringI* entry : pendingFiles_.LastItems<StringI>(static_cast<int32_t>(appends - pendingKeysAppends_)))
            if (entry) pendingKeys_.insert(full(entry->AsString()));
    }
    pendingKeysChanges_ = changes;
    pendingKeysAppends_ = appends;
    return pendingKeys_.count(fullPath.Std()) > 0;
}

// Gives null for an empty file name and for a file that is not found. A null search path is handed
// on as an empty one.
FILE* ObjectBaseParser::OpenInDirectory(const char* fileName, int openMode, int shareMode, const char* searchPath) {
    if (!fileName || !*fileName) return nullptr;
    DirEntry entry{String(fileName)};
    if (!entry.Find(String(searchPath ? searchPath : ""))) return nullptr;
    return OpenReadFile(entry.GetFull(), openMode, shareMode);
}
