// Starting programs: from an argument vector, never through a shell, in a
// given working directory, without waiting.
#pragma once

#include <functional>
#include <vector>

#include "platform/tools/string.h"

class ObjectBase;

// Starts argv[0] (looked up in PATH when it holds no '/') with the other
// arguments in the directory; false when it could not be started. The
// installed starter is used when there is one (tests record the calls).
bool StartProgramIn(const std::vector<String>& argv, const String& workingDirectory);
using ProgramStarter = std::function<bool(const std::vector<String>& argv, const String& workingDirectory)>;
ProgramStarter& GetProgramStarter();
// The real start (also used when no starter is installed); the process id
// of the started program is given back when asked for.
bool SpawnProgram(const std::vector<String>& argv, const String& workingDirectory, long* processId = nullptr);

// A command line template split into arguments: blanks and tabs separate,
// double quotes group (the quotes themselves dropped).
std::vector<String> SplitCommandTemplate(const String& text);
// The make command line of an object base: the [Make] MakeCmd template of
// zubsys.ini (written back as "make.pif -f%s" when missing or empty), split
// into arguments, the first "%s" replaced by the makefile name within its
// argument. A program named "*.pif" is started without that extension.
std::vector<String> MakeCommandArguments(ObjectBase& base);
// The Execute command's start: the command line typed, split as the make
// template is, started in the object base's directory.
bool StartInObjectBaseDirectory(ObjectBase& base, const String& commandLine);
// The Make command: starts make in the object base's directory; an error box
// when it cannot be started.
bool RunMake(ObjectBase& base);
