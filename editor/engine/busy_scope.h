// The wait pointer for the length of a scope (nested scopes keep it on).
#pragma once

#include "services/busy_indicator.h"

class BusyPointerScope {
public:
    BusyPointerScope() { GetBusyIndicator().BeginWait(); }
    ~BusyPointerScope() { GetBusyIndicator().EndWait(); }
    BusyPointerScope(const BusyPointerScope&) = delete;
    BusyPointerScope& operator=(const BusyPointerScope&) = delete;
};
