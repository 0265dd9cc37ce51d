// What opening, saving and closing an object base need of other subsystems:
// the save file dialog, the desktop file, the relationship diagram's cell
// measure and the source import of changed modules. The window and shell
// layers fill them at start-up. An unfilled service does the least its
// callers rely on (see each entry).
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/tools/geometry.h"
#include "platform/tools/string.h"

class Object;
class ObjectBase;
class Window;

struct ObjectBaseFileServices {
    // The file dialog for saving (help id, default extension without the dot,
    // filter pairs "name|pattern|..."), starting where `path` says (a folder
    // ending in "/"; empty: the working folder): true with the chosen path.
    // Unfilled: a cancelled dialog.
    std::function<bool(Window* parent, uint32_t helpId, const String& defaultExtension, const String& filters,
                       String& path)>
        askSavePath;
    // Writes the desktop file of the object base for the path (nothing when
    // the Save desktop file option is off). Unfilled: nothing.
    std::function<void(ObjectBase* base, const String& path)> writeDesktop;
    // The grid cell of a relationship diagram of the object base in the
    // current class font (old files store positions in cells). Unfilled: the
    // cell of the default class font, 8 x 16 pixels.
    std::function<Size(ObjectBase* base)> measureRelationshipCell;
    // Imports the files of modules changed outside the program. Unfilled:
    // nothing.
    std::function<void(ObjectBase* base, Window* parent, const std::vector<String>& paths)> importChangedModules;
    // A free text label of a relationship diagram: reads its record into a
    // new label of the object base, or writes one. Unfilled: the label is
    // kept as a GraphLabelRecord.
    std::function<Object*(ObjectBase* base, FILE* file)> loadGraphLabel;
    std::function<void(Object* label, FILE* file)> storeGraphLabel;
};

ObjectBaseFileServices& GetObjectBaseFileServices();
// Empties every service (tests).
void ResetObjectBaseFileServices();
