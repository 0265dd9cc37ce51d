// The help viewer. There is no help file: the topic of a help id is made from what the
// program holds for it. For a dialog (a running one, else its registered resource) or a
// window: its title, then each control's label and help text in dialog order. For a
// menu command: its text, its help text and its key. Help id 1 (HELP_INDEX) lists the
// topics there are; HELP_HELPONHELP explains the viewer; any other id without a source
// gives a topic that says there is no help for it.
//
// Help::Start (F1, Help buttons, the help commands) shows the topic in the one viewer
// window of the program.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/tools/string.h"

struct HelpViewerEntry {
    String label;        // a control's label or a command's text ("~" removed)
    String text;         // its help text
    uint32_t link = 0;   // another topic this entry leads to (0: none)
};

struct HelpViewerTopic {
    uint32_t id = 0;
    bool found = false;   // false: no source for the id
    String title;
    std::vector<HelpViewerEntry> entries;
};

class HelpViewer {
public:
    // The topic of a help id, made now.
    static HelpViewerTopic MakeTopic(uint32_t helpId);
    // Shows the topic in the viewer window (opened and raised when needed).
    static void ShowTopic(uint32_t helpId);
    static bool IsVisible();
    static void Close();
    // The topic the viewer shows (id 0 before the first).
    static const HelpViewerTopic& GetShownTopic();
    // The viewer's text as the user reads it.
    static String GetShownText();
};
