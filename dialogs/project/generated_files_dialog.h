// "These files will be generated:" (8905): the absolute paths of the files
// about to be written; the user may take some off the list.
#pragma once

#include <string>
#include <unordered_map>

#include "gui/layouts/generated_files_dialog_layout.h"

class GeneratedFilesDialog : public GeneratedFilesDialogLayout {
public:
    explicit GeneratedFilesDialog(Window* parent);

    // Appends the path as an entry at the end of the list.
    void AddFile(const String& path);
    // True when an entry with exactly this text is still listed.
    bool IsListed(const String& path) const;
    // Removes the selected entries.
    long OnRemove(void*);

    // For selecting; entries are added and removed only through the dialog.
    ObjectMultiListBox& GetList() { return objectMultiListBox1; }

private:
    // How often each text is listed: IsListed in constant time.
    std::unordered_map<std::string, int> listed_;
};
