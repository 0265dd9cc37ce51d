#include <cstdint>

#include "foundation/transfer_archive.h"
#include "gui/services/text_loader.h"
#include "platform/tools/exchange.h"

namespace {

struct Formats {
    bool registered = false;
    uint32_t slot = 0, cls = 0, datatype = 0, moduleElement = 0, viewInfo = 0, view = 0, sortList = 0;
};

// A format needs a name; a missing text falls back to a fixed one.
uint32_t RegisterText(long number, const char* fallback) {
    String name = LoadResString(number);
    return Exchange::RegisterFormatName(name.IsEmpty() ? String(fallback) : name);
}

Formats gFormats;

Formats& State() { return gFormats; }

}  // namespace

const uint32_t& DatatypeFormat = gFormats.datatype;

void RegisterExchangeFormats() {
    Formats& f = State();
    if (f.registered) return;
    // Texts below 1434 come from the first text library.
    f.slot = RegisterText(1402, "ZubSlots");
    f.cls = RegisterText(1403, "ZubClasses");
    f.datatype = RegisterText(1404, "ZubDatatypes");
    f.moduleElement = Exchange::RegisterFormatName("ZubModuleElement");
    f.viewInfo = Exchange::RegisterFormatName("ZubViewInfo");
    f.view = Exchange::RegisterFormatName("ZubView");
    f.sortList = Exchange::RegisterFormatName("ZubSortList");
    f.registered = true;
}

bool AreExchangeFormatsRegistered() { return State().registered; }
uint32_t GetSlotFormat() { return State().slot; }
uint32_t GetClassFormat() { return State().cls; }
uint32_t GetDatatypeFormat() { return State().datatype; }
uint32_t GetModuleElementFormat() { return State().moduleElement; }
uint32_t GetViewInfoFormat() { return State().viewInfo; }
uint32_t GetViewFormat() { return State().view; }
uint32_t GetSortListFormat() { return State().sortList; }
