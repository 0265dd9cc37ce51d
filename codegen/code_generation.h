// The object base's code generation commands "Generate all..." and "Update
// source...": which module files and extra files are due, the list the user
// may shorten, and writing them in a fixed order.
#pragma once

#include <vector>

#include "platform/tools/string.h"

class ObjectBase;
class Window;

// Generates the due files of the object base (update: only those that need
// it). Everything it has to say goes to message boxes on the parent.
void GenerateCode(ObjectBase& base, Window* parent, bool update);
// The two commands.
void GenerateAllCommand(ObjectBase& base, Window* parent);
void UpdateSourceCommand(ObjectBase& base, Window* parent);

// The paths of the list that lie outside the object base's folder tree.
std::vector<String> PathsOutsideBase(const ObjectBase& base, const std::vector<String>& paths);
// Asks before files outside the object base's folder are written; true to
// write them (also when there are none).
bool ConfirmWritingOutsideBase(const ObjectBase& base, Window* parent, const std::vector<String>& paths);
