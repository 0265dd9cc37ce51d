/*
 * Registers seven exchange format names and keeps the returned ids in one shared record that the
 * getters read. Three names come from the caller, with fixed fallbacks for empty ones; the other
 * four are fixed. RegisterExchangeFormatNames must run first: until then the getters return 0.
 */
#include <cstdint>

#include "foundation/transfer_archive.h"
#include "platform/tools/exchange.h"

namespace {

struct Formats {
    bool registered = false;
    uint32_t slot = 0, cls = 0, datatype = 0, moduleElement = 0, viewInfo = 0, view = 0, sortList = 0;
};

// A format needs a name; a missing one falls back to a fixed one.
uint32_t RegisterName(const String& name, const char* fallback) {
    return Exchange::RegisterFormatName(name.IsEmpty() ? String(fallback) : name);
}

Formats gFormats;

Formats& State() { return gFormats; }

}  // namespace

// A reference to the field, not a copy: it reads 0 before registration and the id afterwards.
const uint32_t& DatatypeFormat = gFormats.datatype;

void RegisterExchangeFormatNames(const String& slotName, const String& className, const String& datatypeName) {
    Formats& f = State();
    // The first call decides the names; a later call with other names changes nothing.
    if (f.registered) return;
    f.slot = RegisterName(slotName, "ZubSlots");
    f.cls = RegisterName(className, "ZubClasses");
    f.datatype = RegisterName(datatypeName, "ZubDatatypes");
    f.moduleElement = Exchange::RegisterFormatName("ZubModuleElement");
    f.viewInfo = Exchange::RegisterFormatName("ZubViewInfo");
    f.view = Exchange::RegisterFormatName("ZubView");
    f.sortList = Exchange::RegisterFormatName("ZubSortList");
    // Set last, so the flag is true only when all seven ids are stored.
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
