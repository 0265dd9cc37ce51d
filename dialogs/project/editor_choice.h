// The program-wide choice between the internal editor and an external one
// with its command line: the editor's own setting.
#pragma once

#include "editor/external_editor.h"
