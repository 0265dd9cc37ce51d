// Connects the subsystems built apart from the shell at start-up: the object
// base commands and dialogs, the diagrams, the source import and the code
// generation dialogs.
#pragma once

// Installs the subsystems and fills the shell services they answer. The text
// libraries must be open.
void InstallSubsystems();
