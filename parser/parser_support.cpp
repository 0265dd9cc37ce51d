/*
 * Ties the parser's file names, classes and slots to the object base. One group of functions
 * resolves a name to a module or to a file on disk, trying places in a fixed order; another
 * registers a class, reorders or looks up slots and matches inheritance links. The rest is plain
 * text work on paths, which accepts both '/' and '\' as separators and never touches the disk. No
 * state is kept here between calls: what lasts is changed in the ObjectBase and ModelClass passed
 * in.
 */
#include "parser/parser_support.h"

#include <cstring>
#include <vector>

#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/slot.h"
#include "model/object_base.h"
#include "platform/tools/direntry.h"

namespace parser_support {

namespace {

// Empty parts are dropped, so '/a//b/' gives 'a' and 'b'. The leading separator is lost too, and a
// caller that needs it must look at the path itself.
std::vector<std::string> Components(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '/' || c == '\\') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

bool SameNoCase(const std::string& a, const std::string& b) {
    return String(a.c_str()).EqualsIgnoreCase(String(b.c_str()));
}

// The position of the extension's dot in the last component, or npos.
size_t ExtensionDot(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.rfind('.');
    // A dot before the last separator belongs to a directory: 'v1.2/shape' has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string::npos;
    return dot;
}

// Whether library includes name the module and no quoted include does.
bool OnlyLibraryIncludesName(ObjectBase& base, Module& module) {
    bool library = false;
    for (IncludeModuleElement* includer : module.GetIncluders().Items<IncludeModuleElement>()) {
        if (!includer->IsLibraryInclude()) return false;
        library = true;
    }
    if (library) return true;
    // An include in a class body is no includer of the module.
    for (ModelClass* cls : base.GetClassList().Items<ModelClass>())
        for (Slot* slot : cls->GetSlotList().Items<Slot>())
            if (slot->GetKind() == SlotInclude && slot->GetIncludeModule() == &module) {
                if (!slot->IsLibraryInclude()) return false;
                library = true;
            }
    // Still false when nothing includes the module at all.
    return library;
}

}  // namespace

Module* FindModuleOfFile(ObjectBase& base, const std::string& name, const std::function<bool(Module*)>& accept) {
    // The "Global types" module the import and the generator write their
    // own declarations to stands for its own file only, never for a user's
    // file of that name ('net/types.hpp').
    auto fullPath = [&base](const String& path) {
        DirEntry entry{path};
        // A relative path is taken from the base's directory, so that both sides of the comparison
        // below are full paths.
        if (!path.IsEmpty() && path.Std()[0] != '/' && !base.GetDirectory().IsEmpty())
            entry = DirEntry(base.GetDirectory().AsString()) + entry;
        return entry.GetFull();
    };
    Module* types = base.HasGlobalTypesModule() ? base.GetGlobalTypesModule() : nullptr;
    const String typesPath = types ? types->GetFullPath().AsString() : fullPath(base.GetGlobalTypesFileName());
    const bool typesFile = fullPath(String(name)).EqualsIgnoreCase(typesPath);
    // The global types module passes only when the name resolves to its own file; other modules
    // are left to the caller's filter, which may be empty.
    auto acceptFile = [&](Module* module) { return (module != types || typesFile) && (!accept || accept(module)); };
    if (Module* module = base.FindModuleByFileName(name.c_str(), acceptFile)) return module;
    // Only a base that had no global types module yet, asked for exactly that file, goes on to get
    // one.
    if (types || !typesFile) return nullptr;
    types = base.GetGlobalTypesModule();
    return types && (!accept || accept(types)) ? types : nullptr;
}

// The first hit wins: an existing absolute path, then the include path, the base's directory and
// last the path as it stands. On failure 'full' is left untouched.
bool FindSourceFile(ObjectBase& base, const String& path, String& full) {
    DirEntry entry{path};
    if (!path.IsEmpty() && path.Std()[0] == '/' && entry.Exists()) {
        full = entry.GetFull();
        return true;
    }
    if (entry.Find(base.GetIncludePath().AsString()) ||
        (!base.GetDirectory().IsEmpty() && entry.Find(base.GetDirectory().AsString()))) {
        full = entry.GetFull();
        return true;
    }
    // Starts from the path again, so nothing the searches did to 'entry' affects this check.
    DirEntry here{path};
    if (here.Exists()) {
        full = here.GetFull();
        return true;
    }
    return false;
}

// A module whose own path is 'full', or whose file name is found there, is never taken for another
// file. Otherwise the includes decide.
bool StandsForAnotherFile(ObjectBase& base, Module& module, const String& full) {
    if (module.GetFullPath().AsString() == full) return false;
    String found;
    if (FindSourceFile(base, module.GetFileName().AsString(), found) && found == full) return false;
    return OnlyLibraryIncludesName(base, module);
}

void RegisterClass(ObjectBase& base, ModelClass* cls, bool becomesMember) {
    // The model gives a new class every slot whose type text begins with its
    // name. An imported type names the class only as the name alone or with a
    // '*' after it: 'ShapeList', 'std::size_t' and 'Shape<int>' stay as written.
    std::vector<Slot*> asWritten;
    // The slots must be collected before AddClass, while they still have the user-defined kind and
    // their type text.
    const StringI qualified = cls->GetQualifiedName();
    if (!qualified.IsEmpty()) {
        for (Slot* slot : base.FindSlotsByUserTypePrefix(qualified.GetStr())) {
            if (slot->GetKind() != SlotUserDefined) continue;
            // For a class about to become a member, every matching slot stays as written, even one
            // that names it exactly.
            if (becomesMember) {
                asWritten.push_back(slot);
                continue;
            }
            std::string rest;
            for (const char* c = slot->GetUserTypeName().GetStr() + qualified.Length(); *c; ++c)
                if (*c != ' ' && *c != '\t') rest += *c;
            // For class 'Shape', 'Shape *' leaves '*' and may be bound, while 'ShapeList' leaves
            // 'List' and 'Shape **' leaves '**', so both are kept.
            if (!rest.empty() && rest != "*") {
                asWritten.push_back(slot);
                continue;
            }
            // 'Impl impl_;' in 'template <class Impl>': the template's
            // parameter, whatever class has its name.
            for (ModelClass* owner = slot->GetOwnerClass(); owner; owner = owner->GetEnclosingClass()) {
                // The added separators make only whole parameters match: 'T, Impl' becomes ', T,
                // Impl,', which contains ', Impl,' but not ', Imp,'.
                const std::string names = std::string(", ") + owner->GetTemplateArgumentList().GetStr() + ",";
                if (owner->IsTemplate() && names.find(", " + std::string(qualified.GetStr()) + ",") != std::string::npos) {
                    asWritten.push_back(slot);
                    break;
                }
            }
        }
    }
    base.AddClass(cls, nullptr);
    for (Slot* slot : asWritten) {
        // Only slots that AddClass bound to this class are turned back.
        if (slot->GetValueClass() != cls) continue;
        slot->SetKind(SlotUserDefined);
        slot->SetValueClass(nullptr);
    }
    // Appends only when the class is not in the list yet, so it is never listed twice.
    if (!base.GetClassList().Contains(cls)) base.GetClassList().Append(cls);
}

void MoveSlotToEnd(ModelClass* cls, Slot* slot) {
    if (!cls || !slot) return;
    IndexedList& slots = cls->GetSlotList();
    // Seek makes the slot the current element that RemoveCurrent takes out, so nothing may move
    // the list between them. A slot of another class ends here and is not appended.
    if (!slots.Seek(slot)) return;
    slots.RemoveCurrent();
    slots.Append(slot);
}

Slot* FindDataMember(ModelClass* cls, const std::string& name) {
    if (!cls) return nullptr;
    for (Slot* slot : cls->GetSlotList().Items<Slot>()) {
        const uint32_t kind = slot->GetKind();
        // The last test relies on the order of the slot kinds: a kind numbered from
        // SlotAfxMsgBegin up is not a data member.
        if (kind == SlotMethod || kind == SlotDatatype || kind >= SlotAfxMsgBegin) continue;
        if (std::strcmp(slot->GetName().GetStr(), name.c_str()) == 0) return slot;
    }
    return nullptr;
}

// Either the class's own name or its qualified name matches, with case significant.
bool LinkNames(InheritanceLink* link, const char* name) {
    ModelClass* cls = link ? link->GetClass() : nullptr;
    if (!cls || !name) return false;
    return std::strcmp(cls->GetOwnName().GetStr(), name) == 0 || std::strcmp(cls->GetQualifiedNameText(), name) == 0;
}

String RelativeTo(const String& path, const String& directory) {
    if (directory.IsEmpty()) return path;
    std::string dir = directory.Std();
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    const std::string full = path.Std();
    // The separator check keeps '/src' from matching '/srcold/a.h', while '/src/net/a.h' gives
    // 'net/a.h'.
    if (full.size() > dir.size() && full.compare(0, dir.size(), dir) == 0 &&
        (full[dir.size()] == '/' || full[dir.size()] == '\\'))
        return String(full.substr(dir.size() + 1).c_str());
    if (full == dir) return String(".");
    return path;
}

// 'shape.hcd' and 'shape.HCD' both become 'shape.hxx'; other names come back unchanged.
std::string PoetHeaderName(const std::string& name) {
    const size_t dot = ExtensionDot(name);
    if (dot == std::string::npos || !SameNoCase(name.substr(dot + 1), "hcd")) return name;
    return name.substr(0, dot + 1) + "hxx";
}

// Only the first letter counts, so '.h', '.hpp' and '.HXX' all pass. The size check rejects a name
// ending in a dot.
bool HasHeaderExtension(const std::string& name) {
    const size_t dot = ExtensionDot(name);
    return dot != std::string::npos && dot + 1 < name.size() && (name[dot + 1] == 'h' || name[dot + 1] == 'H');
}

std::string CompanionSourceName(const std::string& path) {
    if (!HasHeaderExtension(path)) return std::string();
    std::string companion = path;
    const size_t dot = ExtensionDot(path);
    // Changing one letter keeps the rest of the extension and its case: '.hpp' gives '.cpp', '.H'
    // gives '.C'.
    companion[dot + 1] = companion[dot + 1] == 'H' ? 'C' : 'c';
    return companion;
}

// Compares from the last component backwards: '/usr/net/a.h' written as 'net/a.h' gives '/usr'.
// The result is empty when the written name differs or leaves nothing out.
std::string LeftOutDirectory(const std::string& includeName, const std::string& written) {
    std::vector<std::string> full = Components(includeName);
    std::vector<std::string> tail = Components(written);
    if (tail.empty() || tail.size() >= full.size()) return std::string();
    for (size_t i = 0; i < tail.size(); ++i) {
        if (!SameNoCase(full[full.size() - 1 - i], tail[tail.size() - 1 - i])) return std::string();
    }
    std::string directory;
    // Components dropped the leading separator, so an absolute name gets it back here.
    if (!includeName.empty() && (includeName[0] == '/' || includeName[0] == '\\')) directory = "/";
    for (size_t i = 0; i + tail.size() < full.size(); ++i) {
        if (i > 0) directory += "/";
        directory += full[i];
    }
    return directory;
}

bool PathListHas(const std::string& list, const std::string& entry) {
    size_t start = 0;
    // With '<=' the empty part after a final ';' is compared too, and an empty list has one empty
    // part.
    while (start <= list.size()) {
        const size_t end = list.find(';', start);
        const std::string part = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == entry) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

}  // namespace parser_support
