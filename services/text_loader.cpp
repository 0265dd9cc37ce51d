/*
 * Turns a text number into its string: the number picks one of three borrowed resource managers,
 * that manager is asked for the text, and a miss opens a message box and gives an empty string.
 * LoadResString and LoadResStringWith both go through LoadResText, so misses are reported in one
 * place. SetTextLibraries has to run first, since an unregistered library counts as a miss.
 */
#include "services/text_loader.h"

#include "platform/tools/resmgr.h"
#include "services/message_box.h"

namespace {

ResMgr* gLibraries[3] = {nullptr, nullptr, nullptr};

struct LibraryInfo {
    const char* missingPrefix;
    uint32_t helpId;
};

const LibraryInfo kLibraries[3] = {
    {"ZUBRES.DLL: String not found, ID=", 3188},
    {"ZUBRES1.DLL: String not found, ID=", 3187},
    {"ZUBRES2.DLL: String not found, ID=", 3187},
};

int LibraryOf(long number) {
    if (number >= 10000) return 2;
    if (number >= 1434) return 1;
    return 0;
}

}  // namespace

void SetTextLibraries(ResMgr* first, ResMgr* second, ResMgr* third) {
    gLibraries[0] = first;
    gLibraries[1] = second;
    gLibraries[2] = third;
}

ResMgr* GetTextLibrary(int index) { return index >= 0 && index < 3 ? gLibraries[index] : nullptr; }

StringI LoadResText(long number) {
    StringI result;
    const int library = LibraryOf(number);
    // Put back before returning, after the message box too, so the caller's resource manager stays
    // in force.
    ResMgr* previous = Resource::GetResManager();
    ResMgr* manager = gLibraries[library];
    Resource::SetResManager(manager);
    // The id is the low 16 bits, while the library comes from the whole number: 70000 picks
    // library 2 and is looked up there as 4464.
    const uint32_t id = static_cast<uint16_t>(number);
    if (manager && manager->IsAvailable(RSC_STRING, id)) {
        result = manager->LoadString(id);
    } else {
        String message(kLibraries[library].missingPrefix);
        message += String(number);
        auto* box = new InfoMessageBox(GetApplicationWindow(), message);
        box->ChangeHelpId(kLibraries[library].helpId);
        ShowMessageBox(box);
        delete box;
    }
    Resource::SetResManager(previous);
    return result;
}

String LoadResString(long number) { return LoadResText(number).AsString(); }

String LoadResStringWith(long number, const std::string& value) {
    std::string text = LoadResText(number).GetStr();
    if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, value);
    return String(text);
}
