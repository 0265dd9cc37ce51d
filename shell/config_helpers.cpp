/*
 * Converts between the text values of a settings file and booleans, string lists, fonts and bar
 * options. All of it works on the current group of the Config object, which is shared state. The
 * boolean and font functions expect the caller to have selected the group, while the list and bar
 * functions select it themselves and leave it selected. After one of those, a caller must set its
 * own group again before reading on.
 */
#include "shell/config_helpers.h"

#include <algorithm>

#include "platform/tools/config.h"

bool ReadConfigBool(Config& file, const String& key, bool defaultValue) {
    // Only the low byte counts: 256 reads as false, 257 as true.
    return (file.ReadKey(key, defaultValue ? "1" : "0").ToLong() & 0xFF) != 0;
}

void WriteConfigBool(Config& file, const String& key, bool value) { file.WriteKey(key, value ? "1" : "0"); }

void ReadConfigStringList(Config& file, const String& group, std::vector<String>& list) {
    file.SetGroup(group);
    list.clear();
    const uint16_t count = file.GetKeyCount();
    for (uint16_t i = 0; i < count; ++i) {
        const String value = file.ReadKey(i);
        // A repeated value keeps its first place, so the list can be shorter than the number of
        // keys.
        if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
    }
}

void WriteConfigStringList(Config& file, const String& group, const std::vector<String>& list) {
    // Without the deletion a shorter list would leave old keys behind: two strings written over
    // five would keep "2" to "4".
    file.DeleteGroup(group);
    file.SetGroup(group);
    for (size_t i = 0; i < list.size(); ++i) file.WriteKey(String(static_cast<unsigned long>(i)), list[i]);
}

bool ReadFont(Config& file, const String& prefix, Font& font) {
    const String name = file.ReadKey(prefix + "Name");
    // The name decides alone whether a font is stored; it is tested before the font is changed.
    if (name.IsEmpty()) return false;
    font.ChangeName(name);
    font.ChangeFamily(uint16_t(file.ReadKey(prefix + "Family").ToLong()));
    font.ChangeSize(Size(file.ReadKey(prefix + "SizeWidth").ToLong(), file.ReadKey(prefix + "SizeHeight").ToLong()));
    font.ChangeWeight(uint16_t(file.ReadKey(prefix + "Weight").ToLong()));
    font.ChangeUnderline(uint16_t(file.ReadKey(prefix + "Underline").ToLong()));
    font.ChangeItalic(file.ReadKey(prefix + "Italic").ToLong() != 0);
    return true;
}

void WriteFont(Config& file, const String& prefix, const Font& font) {
    file.WriteKey(prefix + "Name", font.GetName());
    file.WriteKey(prefix + "Family", String(long(font.GetFamily())));
    file.WriteKey(prefix + "SizeWidth", String(font.GetSize().Width()));
    file.WriteKey(prefix + "SizeHeight", String(font.GetSize().Height()));
    file.WriteKey(prefix + "Weight", String(long(font.GetWeight())));
    file.WriteKey(prefix + "Underline", String(long(font.GetUnderline())));
    file.WriteKey(prefix + "Italic", font.IsItalic() ? "1" : "0");
}

namespace {
bool ReadBarOption(Config& file, const char* key) {
    file.SetGroup("Options");
    const String value = file.ReadKey(key, "1");
    // Stricter than ReadConfigBool: "2" counts as hidden here.
    return value.IsEmpty() || value.ToLong() == 1;
}
void WriteBarOption(Config& file, const char* key, bool on) {
    file.SetGroup("Options");
    file.WriteKey(key, on ? "1" : "0");
}
}  // namespace

bool ReadToolBarOption(Config& file) { return ReadBarOption(file, "ToolBar"); }
bool ReadStatusBarOption(Config& file) { return ReadBarOption(file, "StatusBar"); }
void WriteToolBarOption(Config& file, bool on) { WriteBarOption(file, "ToolBar", on); }
void WriteStatusBarOption(Config& file, bool on) { WriteBarOption(file, "StatusBar", on); }
