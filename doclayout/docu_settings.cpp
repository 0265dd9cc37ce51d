/*
 * Loads and saves the flags of one named setting as "0" or "1" under separate keys. Both
 * directions select the group first and then walk the flags by index, so the key table and the
 * array in Flag must list them in the same order.
 */
#include "doclayout/docu_settings.h"

#include "platform/tools/config.h"
#include "services/zub_app_services.h"

namespace {
const char* const kDocuSettingKeys[DocuSettings::kFlagCount] = {
    "Info",    "Statistics", "Datatypes", "Containers", "Views",   "Relations", "Classes",
    "Dataslots", "Methods",  "Instances", "Modules",    "Sources", "Userlist",
};
}  // namespace

uint8_t& DocuSettings::Flag(int index) {
    // Position pairs a flag with its key: index 7 is dataslots and "Dataslots". The index is not
    // checked and must be 0 to 12.
    uint8_t* flags[kFlagCount] = {&info,    &statistics, &datatypes, &containers, &views,   &relations, &classes,
                                  &dataslots, &methods,  &instances, &modules,    &sources, &userlist};
    return *flags[index];
}

uint8_t DocuSettings::Flag(int index) const { return const_cast<DocuSettings*>(this)->Flag(index); }

const char* DocuSettings::FlagKey(int index) { return kDocuSettingKeys[index]; }

String DocuSettings::GroupOf(const String& name) { return String("DocuSettings_") + name; }

void DocuSettings::SelectGroup(Config& config, const String& name) const { config.SetGroup(GroupOf(name)); }

// A stored "256" reads as off, since its low byte is 0, while "257" reads as on.
void DocuSettings::Read(Config& config, const String& name) {
    SelectGroup(config, name);
    // A flag counts by its low eight bits; a missing key is on.
    for (int i = 0; i < kFlagCount; ++i)
        Flag(i) = (config.ReadKey(kDocuSettingKeys[i], "1").ToLong() & 0xFF) != 0 ? 1 : 0;
}

void DocuSettings::Write(Config& config, const String& name) const {
    SelectGroup(config, name);
    for (int i = 0; i < kFlagCount; ++i) config.WriteKey(kDocuSettingKeys[i], Flag(i) ? "1" : "0");
}

// Without an application object nothing is read and the flags keep their values.
void DocuSettings::Read(const String& name) {
    if (ZubAppServices* app = GetZubApp()) Read(app->GetUserSettings(), name);
}

void DocuSettings::Write(const String& name) const {
    if (ZubAppServices* app = GetZubApp()) Write(app->GetUserSettings(), name);
}
