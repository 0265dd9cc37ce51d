// Small helpers the parts of the C++ import share: the old-slot bookkeeping of
// a class body being read, and the path and name rules of included files.
#pragma once

#include <functional>
#include <string>

#include "foundation/indexed_list.h"
#include "model/model_class.h"
#include "model/slot.h"
#include "platform/tools/string.h"

class InheritanceLink;
class Module;
class ObjectBase;

namespace parser_support {

// The first slot of the old slots that passes the test, taken out of them;
// none when there is none (or no list).
template <class Test> Slot* TakeOldSlot(IndexedRefList* oldSlots, Test test) {
    if (!oldSlots) return nullptr;
    for (Slot* slot : oldSlots->Items<Slot>()) {
        if (!test(slot)) continue;
        oldSlots->Remove(slot);
        return slot;
    }
    return nullptr;
}

inline void ForgetOldSlot(IndexedRefList* oldSlots, Slot* slot) {
    if (oldSlots && slot) oldSlots->Remove(slot);
}

// Adds a class made by the import to the object base: registered with it
// and its views, and in its class list in any case. A class about to become
// another's member (named so far only by its own name) takes no member of
// another class for its own.
void RegisterClass(ObjectBase& base, ModelClass* cls, bool becomesMember = false);

// The module of a file name relative to the object base's directory; the
// global types module (made when first asked for) when the name is its file's.
// With a filter, only a module the filter accepts.
Module* FindModuleOfFile(ObjectBase& base, const std::string& name,
                         const std::function<bool(Module*)>& accept = nullptr);

// The file along the include path, else in the object base's directory,
// else from the current directory: its full path.
bool FindSourceFile(ObjectBase& base, const String& path, String& full);
// Whether the module stands for another file than the one of that full
// path: a module only library includes name ('<dirent.h>', '<semaphore.h>')
// stands for the file the include path finds for its name, or for a file of
// the compiler's path when there is none, never for a file of the run whose
// name merely ends like it ('mylib/dirent.h', 'mylib/Semaphore.h').
bool StandsForAnotherFile(ObjectBase& base, Module& module, const String& full);

// Moves the slot to the end of its class's slot list.
void MoveSlotToEnd(ModelClass* cls, Slot* slot);

// The class's member of that name that holds data: no method, local
// datatype, nested class or non-member entry (kinds 19 to 24).
Slot* FindDataMember(ModelClass* cls, const std::string& name);

// Whether the link's superclass bears the name (simple or qualified).
bool LinkNames(InheritanceLink* link, const char* name);

// The path relative to the directory when it lies in it, else the path.
String RelativeTo(const String& path, const String& directory);
// The name with the extension "hcd" taken as "hxx".
std::string PoetHeaderName(const std::string& name);
// The file name's extension begins with 'h' (any case): "x.h", "x.hpp", "x.hxx".
bool HasHeaderExtension(const std::string& name);
// The source file beside a header: the extension's 'h' becomes 'c' (x.h ->
// x.c, x.hpp -> x.cpp); empty for a file without a header extension.
std::string CompanionSourceName(const std::string& path);
// What an include name has in front of the name an #include wrote for it,
// when the written name is its tail ("include/sub/foo.h" written "sub/foo.h"
// gives "include"); empty otherwise.
std::string LeftOutDirectory(const std::string& includeName, const std::string& written);
// Whether the ';'-separated list holds the entry.
bool PathListHas(const std::string& list, const std::string& entry);

}  // namespace parser_support
