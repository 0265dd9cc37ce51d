// Opening, saving and closing an object base: the document operations that
// read and write its file and ask and tell the user about it.
#pragma once

#include "platform/tools/string.h"

class ObjectBase;
class Window;

class ObjectBaseDocument {
public:
    ObjectBaseDocument() = delete;

    // Fills the new, empty object base from the file; false (the box shown)
    // when the file cannot be opened, is of no known kind, of a newer format
    // or damaged, or is open already.
    static bool Open(ObjectBase& base, const String& path, Window* parent);
    // Writes the object base to the path; false (the box shown) when it could
    // not be written, the old file then unchanged and the object base modified.
    static bool Save(ObjectBase& base, Window* parent, const String& path);
    // The Save and "Save as" commands.
    static bool SaveCommand(ObjectBase& base, Window* parent);
    static bool SaveAsCommand(ObjectBase& base, Window* parent);
    // Asks to save a modified object base, then deletes its windows and the
    // object base; false when the user refused the close or the save failed
    // (the object base then stays as it was).
    static bool Close(ObjectBase& base, bool writeDesktop);
    // Offers to import the modules whose files changed outside the program.
    static void CheckChangedModules(ObjectBase& base);
    // The open object base (other than `except`) of the same file on disk.
    static ObjectBase* FindOpen(const String& path, const ObjectBase* except = nullptr);
};
