/*
 * Keeps the shell's handlers and the announced command ids in one static object created on first
 * use.
 */
#include "services/shell_services.h"

ShellServices& GetShellServices() {
    static ShellServices services;
    return services;
}

void ResetShellServices() { GetShellServices() = ShellServices(); }

void AnnounceCommands(std::initializer_list<uint16_t> ids) {
    for (uint16_t id : ids) GetShellServices().commands.insert(id);
}

void AnnounceCommandRange(uint16_t first, uint16_t last) {
    // The counter is wider than the ids, because a 16-bit one would wrap at 65535 and loop
    // forever.
    for (uint32_t id = first; id <= last; ++id) GetShellServices().commands.insert(static_cast<uint16_t>(id));
}

bool IsCommandAnnounced(uint16_t id) { return GetShellServices().commands.count(id) != 0; }
