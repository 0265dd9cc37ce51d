// An edited element text is applied to a copy of the object base first, so
// that what the apply would do to the model (the class it names, classes and
// slots it would take over, slots it would delete, whether it gives anything
// at all) is known before the model itself is touched.
#pragma once

#include <cstdint>
#include <string>

#include "platform/tools/string.h"

class BrowserNode;
class Module;
class ModuleElement;
class ObjectBase;

struct ApplyTrial {
    // Why an apply could not be tried.
    enum class Untried {
        No,          // it was tried
        TooMany,     // the object base holds more than its file can (tooMany names the list)
        NoCopy,      // the copy could not be made
        NotInCopy,   // the copy does not hold the edited element
    };
    Untried untried = Untried::No;
    std::string tooMany;
    // The text gives what takes the element's place.
    bool applies = false;
    // It declares an existing class other than the edited one (and its nested classes).
    bool takesOtherClass = false;
    // It defines an existing slot that is not the edited one (for a class
    // text: not one of the class's own), or a new one of another class (for
    // a method text: any member outside the method's class, also one the
    // parse keeps as written or leaves out); its qualified name.
    std::string otherSlot;
    // The class text declares no class of the edited class's name but a new
    // one; that one's name. With more new classes it is not told which one
    // the class becomes: their names, with ", " between.
    bool namesNewClass = false;
    bool ambiguousRename = false;
    std::string className;
    // A class it adds has a name that is no C++ name (a parse of
    // 'class Round~ {...};' names it "~"); that name.
    std::string badClassName;
    // Slots of the object base the apply deletes (with their bodies and comments).
    int32_t deletedSlots = 0;

    bool Made() const { return untried == Untried::No; }
    bool TakesOver() const { return takesOtherClass || !otherSlot.empty(); }
    // The apply is refused before anything else is asked.
    bool Refused() const { return !Made() || TakesOver() || !badClassName.empty() || ambiguousRename; }
};

// The name of the temporary module a text is parsed into.
inline constexpr const char* ParserModuleName = "InternalParserModule";

// A temporary module of the object base with the text parsed into it.
Module* ParseIntoTemporaryModule(ObjectBase& base, const char* text);

// The node's replacement step on the parsed module, as an apply takes it:
// false when the text gave nothing that can take the old element's place.
// The module is the one the element was in before the parse.
bool ReplaceWithParsed(BrowserNode& node, const String& text, Module& module, ModuleElement* oldElement,
                       Module* parsed);

// The element of the copy that stands for the element of the original: the
// same class (by name), slot (its class and place), instance (its name in its
// class) or datatype (its name), or the same plain element (its place among
// its module's elements of its kind, with the same contents). None when the
// copy has no such element in a module of the original's module's name.
ModuleElement* FindElementInCopy(ObjectBase& copy, ModuleElement& original);

// The node's apply of the text to a copy of the object base. With renameTo,
// the edited class of the copy takes that name first.
ApplyTrial TryApplyOnCopy(BrowserNode& node, ObjectBase& base, ModuleElement& oldElement, const String& text,
                          const char* renameTo = nullptr);
