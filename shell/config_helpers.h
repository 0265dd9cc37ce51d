// Typed access to keys of a settings file: booleans, string lists, fonts and
// the tool-bar and status-bar options.
#pragma once

#include <vector>

#include "platform/tools/font.h"
#include "platform/tools/string.h"

class Config;

// The key of the current group with the default "1" or "0"; the value counts
// by its low eight bits, non-zero being true.
bool ReadConfigBool(Config& file, const String& key, bool defaultValue);
void WriteConfigBool(Config& file, const String& key, bool value);
// Every value of the group's keys in their order, each text once.
void ReadConfigStringList(Config& file, const String& group, std::vector<String>& list);
// Replaces the group by the strings under the keys "0", "1", ...
void WriteConfigStringList(Config& file, const String& group, const std::vector<String>& list);
// The seven keys prefix + Name, Family, SizeWidth, SizeHeight, Weight,
// Underline, Italic of the current group. ReadFont leaves the font as it is
// and returns false when the Name key is empty.
bool ReadFont(Config& file, const String& prefix, Font& font);
void WriteFont(Config& file, const String& prefix, const Font& font);
// [Options] ToolBar and StatusBar: an empty value counts as shown, any other
// value as shown exactly when it reads as 1.
bool ReadToolBarOption(Config& file);
bool ReadStatusBarOption(Config& file);
void WriteToolBarOption(Config& file, bool on);
void WriteStatusBarOption(Config& file, bool on);
