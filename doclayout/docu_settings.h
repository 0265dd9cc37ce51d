// Which sections the documentation contains: a named contents setting of 13
// flags, kept in the user settings file in the group "DocuSettings_" + name.
#pragma once

#include <cstdint>

#include "platform/tools/string.h"

class Config;

struct DocuSettings {
    uint8_t info = 1;
    uint8_t statistics = 1;
    uint8_t datatypes = 1;
    uint8_t containers = 1;
    uint8_t views = 1;
    uint8_t relations = 1;
    uint8_t classes = 1;
    uint8_t dataslots = 1;
    uint8_t methods = 1;
    uint8_t instances = 1;
    uint8_t modules = 1;
    uint8_t sources = 1;
    uint8_t userlist = 1;

    static constexpr int kFlagCount = 13;
    // The flags in their order, and their settings keys ("Info", ...).
    uint8_t& Flag(int index);
    uint8_t Flag(int index) const;
    static const char* FlagKey(int index);

    // The group of a setting's name: "DocuSettings_" + name.
    static String GroupOf(const String& name);
    void SelectGroup(Config& config, const String& name) const;

    // Every key defaults to on. Without a Config: the application's "zub.ini".
    void Read(Config& config, const String& name);
    void Write(Config& config, const String& name) const;
    void Read(const String& name);
    void Write(const String& name) const;

    friend bool operator==(const DocuSettings&, const DocuSettings&) = default;
};
