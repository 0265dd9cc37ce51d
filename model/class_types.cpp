/*
 * Builds the lists of class types and slot types that the settings define, and supplies the text
 * for keyword kinds. Both settings readers go through one helper that walks the numbered entries
 * of a group and hands each name and remainder to a callback, which turns the remainder into a
 * kind and appends a record. The fill functions take the settings from the running application;
 * without one, the class list gets just the built-in types and the slot list stays as it was.
 * Keyword text comes from a shared table whose macros take precedence over fixed defaults.
 */
#include "model/class_types.h"

#include <cstring>

#include "platform/tools/config.h"
#include "services/zub_app_services.h"

namespace {

// At most this many "Def" keys are looked at (a group holds no more keys).
constexpr int32_t MaxEntries = 0xFFFF;

// Calls take(name, rest) for each "Def<i>" value with a ':' in the group.
template <class F> void ReadEntries(Config& config, const char* group, F take) {
    // The selected group is state of the Config object, so the caller's group is put back after
    // the loop. The callback runs while this group is still selected and must leave it so, or
    // later keys are read from elsewhere.
    const String savedGroup = config.GetGroup();
    config.SetGroup(group);
    int32_t count = config.ReadKey("Count").ToLong();
    if (count > MaxEntries) count = MaxEntries;
    for (int32_t i = 0; i < count; ++i) {
        const String value = config.ReadKey(String("Def") + String(static_cast<long>(i)));
        const uint16_t colon = value.Search(':');
        if (colon == String::NotFound) continue;
        take(value.Copy(0, colon), value.Copy(colon + 1));
    }
    config.SetGroup(savedGroup);
}

}  // namespace

// The first letter decides, in either case: "Struct" gives the struct kind, while "x" falls back
// to class.
int32_t ClassTypeKindOfLetter(char letter) {
    switch (letter) {
    case 'i': case 'I': return ClassTypeIndex;
    case 's': case 'S': return ClassTypeStruct;
    case 'u': case 'U': return ClassTypeUnion;
    default: return ClassTypeClass;
    }
}

void AddBuiltinClassTypes(IndexedList& classTypes) {
    classTypes.Append(new ClassTypeRecord(true, "class", ClassTypeClass));
    classTypes.Append(new ClassTypeRecord(true, "struct", ClassTypeStruct));
    classTypes.Append(new ClassTypeRecord(true, "union", ClassTypeUnion));
}

void ReadClassTypes(Config& systemSettings, IndexedList& classTypes) {
    ReadEntries(systemSettings, "ClassTypes", [&](const String& name, const String& rest) {
        classTypes.Append(new ClassTypeRecord(false, name.GetStr(), ClassTypeKindOfLetter(rest.GetChar(0))));
    });
}

void ReadSlotTypes(Config& systemSettings, IndexedList& slotTypes) {
    ReadEntries(systemSettings, "SlotTypes", [&](const String& name, const String& rest) {
        String number(rest);
        number.EraseLeadingChars(' ').EraseTrailingChars(' ');
        // Nine digits at most keep the number within int32_t, whose maximum has ten, so the length
        // is tested before converting.
        if (number.IsEmpty() || !number.IsNumeric() || number.Len() > 9) return;
        const int32_t kind = number.ToLong();
        if (!IsValidSlotKind(kind) || kind == SlotKindUserType) return;
        slotTypes.Append(new ConfigSlotTypeRecord(name.GetStr(), kind));
    });
}

void FillClassTypeList(IndexedList& classTypes) {
    AddBuiltinClassTypes(classTypes);
    if (ZubAppServices* app = GetZubApp()) ReadClassTypes(app->GetSystemSettings(), classTypes);
}

void FillSlotTypeList(IndexedList& slotTypes) {
    if (ZubAppServices* app = GetZubApp()) ReadSlotTypes(app->GetSystemSettings(), slotTypes);
}

KeywordMacroTable& KeywordMacroTable::Get() {
    static KeywordMacroTable table;
    return table;
}

const char* KeywordMacroTable::GetBuiltinText(int32_t kind) {
    // The position is the kind, so the order must match the keyword kinds; 5 and 7 both give "{".
    static const char* const texts[KeywordKindCount] = {
        "unspecified", "typedef", "enum", "extern", "static", "{", "}", "{", "};", ":",
        "virtual", "=0", "public", "protected", "private", "friend", "template", "inline", "const",
    };
    return kind >= 0 && kind < KeywordKindCount ? texts[kind] : "";
}

const char* KeywordMacroTable::GetText(int32_t kind) {
    // The first macro of the kind wins, and null entries are passed over.
    for (const KeywordMacro* macro : macros_.Items<KeywordMacro>()) {
        if (macro && macro->GetKind() == kind) return macro->GetName().GetStr();
    }
    return GetBuiltinText(kind);
}
