// The modeler program as main runs it, for main and for the check that the
// running program reaches what its parts provide.
#pragma once

class ZubApp;

// Connects the subsystems to the application object and runs it on the
// command line: start-up, the message loop and shutdown. The result is the
// program's exit code.
int RunModeler(ZubApp& app, int argc, char** argv);
