// The framework macro names and marker texts the parsers compare words with,
// loaded from the text libraries once at start-up.
#pragma once

#include <string>

enum ParserTextId : int {
    TextDeclareMessageMap = 0,   // 1550 "DECLARE_MESSAGE_MAP"
    TextUnnamed,                 // 1132, the name of unnamed classes and enumerations
    TextBeginMessageMap,         // 1551
    TextEndMessageMap,           // 1552
    TextDeclareResponseTable,    // 1548
    TextDefineResponseTable,     // 1547
    TextEndResponseTable,        // 1549
    TextImplementDyncreate,      // 1558
    TextImplementDynamic,        // 1556
    TextImplementSerial,         // 1554
    TextImplementStreamer,       // 1562
    TextImplementStreamableCtor, // 1565
    TextImplementStreamableFromBase,  // 1570
    TextImplementStreamable,     // 1569
    TextImplementAbstractStreamable,  // 1571
    TextImplementCastable,       // 1573
    TextIncludesMarker,          // 1592 "// @@Includes"
    TextForwardsMarker,          // 1593
    TextPoetForwardsMarker,      // 1660
    TextDatatypeIncludeMarker,   // 1594
    TextDeclareDispatchMap,      // 2084
    TextBeginDispatchMap,        // 2087
    TextEndDispatchMap,          // 2088
    TextGeneratedMarker,         // 1595 "// @@ZUB generated"
    ParserTextCount
};

// Loads the texts (again); texts the libraries lack keep their program
// defaults, so the parser works before and without the libraries.
void InitParserTexts();
const std::string& ParserText(ParserTextId id);
