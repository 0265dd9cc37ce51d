/*
 * Keeps one process-wide set of service callbacks, created on first use and emptied by assignment.
 */
#include "objectbase/object_base_services.h"

ObjectBaseFileServices& GetObjectBaseFileServices() {
    static ObjectBaseFileServices services;
    return services;
}

void ResetObjectBaseFileServices() { GetObjectBaseFileServices() = ObjectBaseFileServices(); }
