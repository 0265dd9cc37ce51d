#include "dialogs/project/generated_files_dialog.h"

#include "gui/center_window.h"

GeneratedFilesDialog::GeneratedFilesDialog(Window* parent) : GeneratedFilesDialogLayout(parent) {
    // The resource has no title; the window list and task bar show this one.
    if (GetText().IsEmpty()) SetText(String("Generate files"));
    CenterWindow(this);
    pushButton7891.ChangeClickHdl(Link(this, &GeneratedFilesDialog::OnRemove));
}

void GeneratedFilesDialog::AddFile(const String& path) { objectMultiListBox1.InsertEntry(path); }

bool GeneratedFilesDialog::IsListed(const String& path) const {
    const ObjectMultiListBox& list = objectMultiListBox1;
    for (uint16_t pos = 0; pos < list.GetEntryCount(); ++pos)
        if (list.GetEntry(pos) == path) return true;
    return false;
}

long GeneratedFilesDialog::OnRemove(void*) {
    while (objectMultiListBox1.GetSelectEntryCount() > 0)
        objectMultiListBox1.RemoveEntryPos(objectMultiListBox1.GetSelectEntryPos(0));
    return 1;
}
