// An edited element text is applied to a copy of the object base first, so
// that what the apply would do to the model (the class it names, classes it
// would take over, slots it would delete, whether it gives anything at all)
// is known before the model itself is touched.
#pragma once

#include <cstdint>
#include <string>

#include "platform/tools/string.h"

class BrowserNode;
class Module;
class ModuleElement;
class ObjectBase;

struct ApplyTrial {
    // The copy was made and holds the element.
    bool made = false;
    // The text gives what takes the element's place.
    bool applies = false;
    // It declares an existing class other than the edited one (and its nested classes).
    bool takesOtherClass = false;
    // The class text names a class the object base does not have; its name.
    bool namesNewClass = false;
    std::string className;
    // Slots of the object base the apply deletes (with their bodies and comments).
    int32_t deletedSlots = 0;
};

// A temporary module of the object base with the text parsed into it.
Module* ParseIntoTemporaryModule(ObjectBase& base, const char* text);

// The node's replacement step on the parsed module, as an apply takes it:
// false when the text gave nothing that can take the old element's place.
// The module is the one the element was in before the parse.
bool ReplaceWithParsed(BrowserNode& node, const String& text, Module& module, ModuleElement* oldElement,
                       Module* parsed);

// The node's apply of the text to a copy of the object base. With renameTo,
// the edited class of the copy takes that name first.
ApplyTrial TryApplyOnCopy(BrowserNode& node, ObjectBase& base, ModuleElement& oldElement, const String& text,
                          const char* renameTo = nullptr);
