/*
 * Looks up an installer message by number in a single switch and builds the text anew on each
 * call, so nothing is shared between callers. A number without a case gives an empty String, which
 * is how a caller can tell that there is no text.
 */
#include "installer/setup_texts.h"

String GetSetupText(int number) {
    switch (number) {
    case 1000:
        return "Installation is incomplete. You must run the setup program again to complete in installation "
               "process.\n\nExit setup now?";
    case 1001: return "Setup already running!";
    case 1002:
        return "Morvik/32 is not supported in the WIN32S environment.  Please install the 16-bit version of "
               "Morvik.\n\nSetup will now exit.";
    case 1003: return "Morvik/32 installation complete!\n\nDo you want to run Morvik/32 now?";
    // The texts from 1111 to 1117 each say that the installation is not complete, so none needs a
    // second message to add it.
    case 1111: return "Invalid target filename specified.  Installation is not complete.";
    case 1112: return "Directory access error.  Installation is not complete.";
    case 1113: return "User aborted file copy.  Installation is not complete.";
    case 1114: return "Error creating target directory.  Installation is not complete.";
    case 1115: return "Error writing program files.  Installation is not complete.";
    case 1116: return "Error reading program source files.  Installation is not complete.";
    case 1117:
        return "Morvik is currently running from the directory you specified.  Close down Morvik and all related "
               "files and try installing again.\n\nInstallation is not complete.";
    case 1203:
        return "Windows was unable to automatically create program groups or program items.  You should create "
               "the groups and items manually.";
    default: return String();
    }
}
