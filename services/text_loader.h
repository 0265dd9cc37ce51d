// Texts by number from the three text libraries: numbers below 1434 from the
// first ("zubres.dll"), 1434 to 9999 from the second ("zubres1.dll"), 10000 and
// above from the third ("zubres2.dll"). A number the library does not hold
// shows an information box naming the library and the number, and gives "".
#pragma once

#include <string>

#include "foundation/stringi.h"
#include "platform/tools/string.h"

class ResMgr;

StringI LoadResText(long number);
String LoadResString(long number);
// The text with its first "%s" replaced by the value (as it is without one).
String LoadResStringWith(long number, const std::string& value);

// The application object registers the three resource managers it owns (any
// may be none); the loader only borrows them.
void SetTextLibraries(ResMgr* first, ResMgr* second, ResMgr* third);
// The manager of library 0, 1 or 2 (none when not registered).
ResMgr* GetTextLibrary(int index);
