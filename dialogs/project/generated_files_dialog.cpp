/*
 * Lists file paths the user can prune, with a count per text beside the list box, so a path added
 * twice counts as listed until both entries are gone.
 */
#include "dialogs/project/generated_files_dialog.h"

#include "gui/center_window.h"

GeneratedFilesDialog::GeneratedFilesDialog(Window* parent) : GeneratedFilesDialogLayout(parent) {
    // The resource has no title; the window list and task bar show this one.
    if (GetText().IsEmpty()) SetText(String("Generate files"));
    CenterWindow(this);
    pushButton7891.ChangeClickHdl(Link(this, &GeneratedFilesDialog::OnRemove));
}

void GeneratedFilesDialog::AddFile(const String& path) {
    objectMultiListBox1.InsertEntry(path);
    ++listed_[path.Std()];
}

bool GeneratedFilesDialog::IsListed(const String& path) const { return listed_.count(path.Std()) > 0; }

long GeneratedFilesDialog::OnRemove(void*) {
    // Removing an entry shifts those after it, so the first selected position is looked up again
    // each time.
    while (objectMultiListBox1.GetSelectEntryCount() > 0) {
        const uint16_t pos = objectMultiListBox1.GetSelectEntryPos(0);
        const auto it = listed_.find(objectMultiListBox1.GetEntry(pos).Std());
        if (it != listed_.end() && --it->second == 0) listed_.erase(it);
        objectMultiListBox1.RemoveEntryPos(pos);
    }
    return 1;
}
