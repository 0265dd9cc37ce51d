// One run of find and replace over element texts, as the elements' find visits
// see it. The "Found..." dialog implements it; the visits hand it each text
// with a label and read back whether the user stopped.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/stringi.h"
#include "platform/tools/string.h"

class Window;

class FindSession {
public:
    virtual ~FindSession() = default;

    // Searches the text for the find text with the run's options, shows each
    // hit under the label and replaces on request when replacing is allowed.
    // True when the text was changed. Quitting sets the stop flag.
    virtual bool SearchText(StringI& text, const String& label, bool replaceAllowed) = 0;
    // Why a name may not be given: the text number and help id of the
    // message that says so; none (0) when it may.
    struct NameRefusal {
        long text = 0;
        uint32_t helpId = 0;
        explicit operator bool() const { return text != 0; }
    };
    // The same for a name: a replacement whose resulting text the check
    // refuses (an empty or a taken name, one with a line break) is passed
    // over, and a name typed in its place is refused with the message.
    using NameCheck = std::function<NameRefusal(const StringI& candidate)>;
    // The text number of the refusal of a name that holds a line break.
    static constexpr long TextNameLineBreak = 11033;
    static bool HoldsLineBreak(const StringI& name) {
        for (const char* c = name.GetStr(); *c; ++c)
            if (*c == '\r' || *c == '\n') return true;
        return false;
    }
    virtual bool SearchName(StringI& text, const String& label, bool replaceAllowed, const NameCheck& accept) {
        (void)accept;
        return SearchText(text, label, replaceAllowed);
    }
    // True when the element was searched already in this run (it is then
    // skipped); otherwise it is recorded and the result is false.
    virtual bool MarkSearched(const void* element) = 0;
    virtual bool IsStopped() const = 0;
    // The "Find only" option of the request.
    virtual bool IsFindOnly() const = 0;
    // Parent of the edit dialogs opened when the search stops.
    virtual Window* GetParent() const = 0;
};
