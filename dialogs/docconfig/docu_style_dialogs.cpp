/*
 * Manages the named layout styles and contents settings kept in the user settings. The two Run
 * functions carry out a menu command: they ask for a name or a confirmation, open the editing
 * dialog, and then bring the list box, the name vector and the stored name list into line. A new
 * name is entered only after its editing dialog has ended with 1, so cancelling adds nothing to
 * the lists. The dialogs check their input on OK and stay open when it is refused; callers read
 * the results after the modal run ends.
 */
#include "dialogs/docconfig/docu_style_dialogs.h"

#include <algorithm>

#include "dialogs/docconfig/configure_docu_dialog.h"
#include "platform/tools/config.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

// Null when there is no application object. Callers handle this themselves: the list fillers fall
// back to built-in names, the contents dialog keeps its default flags and the menu commands do
// nothing.
Config* UserSettingsOfDocuStyles() {
    ZubAppServices* app = GetZubApp();
    return app ? &app->GetUserSettings() : nullptr;
}

void ShowDocuStyleError(Window* parent, long text, uint32_t helpId) {
    ErrorMessageBox box(parent, 16, LoadResString(text));
    box.ChangeHelpId(helpId);
    ShowMessageBox(&box);
}

// Any answer other than Yes counts as a refusal, so the delete commands go ahead only on an
// explicit Yes.
bool AskDocuStyleQuestion(Window* parent, long text, uint32_t helpId) {
    QueryMessageBox box(parent, 0x80, LoadResString(text));
    box.ChangeHelpId(helpId);
    return ShowMessageBox(&box) == MessageResultYes;
}

// Replaces the contents of both, so that the name vector holds the same names as were put into the
// list box.
void FillDocuNameList(const std::vector<String>& read, std::vector<String>& names, ObjectListBox& list) {
    list.Clear();
    names = read;
    for (const String& name : names) list.InsertEntry(name);
}

// A name as it becomes part of a settings group: blanks around it would make
// another style's group ("Design " is "DocuConfig_Design").
String DocuStyleNameOf(const Edit& field) {
    // Line breaks become blanks before the ends are trimmed, so a break at either end disappears
    // as well, while "A", a line feed and "B" become "A B". Input made up only of blanks and
    // breaks comes out empty, which the OK handlers refuse.
    String name = field.GetText();
    name.SearchAndReplaceAll("\r", " ");
    name.SearchAndReplaceAll("\n", " ");
    name.EraseLeadingChars(' ');
    name.EraseTrailingChars(' ');
    return name;
}

// A name that is not in the vector is ignored.
void RemoveDocuName(std::vector<String>& names, const String& name) {
    const auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) names.erase(it);
}

}  // namespace

void FillDocuLayoutStyleList(std::vector<String>& names, ObjectListBox& list) {
    Config* ini = UserSettingsOfDocuStyles();
    FillDocuNameList(ini ? ReadDocuLayoutStyleNames(*ini) : std::vector<String>{"Analysis", "Design", "Implementation"},
                     names, list);
}

void FillDocuSettingStyleList(std::vector<String>& names, ObjectListBox& list) {
    Config* ini = UserSettingsOfDocuStyles();
    FillDocuNameList(ini ? ReadDocuSettingStyleNames(*ini) : std::vector<String>{"Standard"}, names, list);
}

// --- NewLayoutDialog --------------------------------------------------------------

NewLayoutDialog::NewLayoutDialog(Window* parent, const std::vector<String>& names, const String& current)
    : NewLayoutStyleDialogLayout(parent), names_(names) {
    for (const String& name : names_) objectListBox1.InsertEntry(name);
    objectListBox1.SelectEntry(current);
    // If the current name is empty or not in the list, the first style serves as the base.
    if (objectListBox1.GetSelectEntryCount() == 0) objectListBox1.SelectEntryPos(0);
    okButton1.ChangeClickHdl(Link(this, &NewLayoutDialog::OkHdl));
}

NewLayoutDialog::~NewLayoutDialog() = default;

// Returning 0 without EndDialog leaves the dialog open after an error, so the user can correct the
// name. The results are set only when both checks have passed.
long NewLayoutDialog::OkHdl(void*) {
    const String name = DocuStyleNameOf(edit1);
    if (name.IsEmpty()) {
        ShowDocuStyleError(this, 11005, 3225);
        return 0;
    }
    // A name already in use is refused, because the name selects the settings group and two styles
    // of one name would share it.
    if (std::find(names_.begin(), names_.end(), name) != names_.end()) {
        ShowDocuStyleError(this, 11006, 3229);
        return 0;
    }
    newName_ = name;
    basedOn_ = objectListBox1.GetSelectEntry();
    EndDialog(1);
    return 1;
}

// --- NewContentsSettingDialog -------------------------------------------------------

NewContentsSettingDialog::NewContentsSettingDialog(Window* parent, const std::vector<String>& names)
    : ContentsSettingsDialogLayout(parent), names_(names) {
    okButton1.ChangeClickHdl(Link(this, &NewContentsSettingDialog::OkHdl));
}

// Makes the same checks as NewLayoutDialog::OkHdl, but has no base to record; the new setting is
// filled in by the contents dialog that the caller opens next.
long NewContentsSettingDialog::OkHdl(void*) {
    const String name = DocuStyleNameOf(edit1);
    if (name.IsEmpty()) {
        ShowDocuStyleError(this, 11005, 3228);
        return 0;
    }
    if (std::find(names_.begin(), names_.end(), name) != names_.end()) {
        ShowDocuStyleError(this, 11006, 3230);
        return 0;
    }
    newName_ = name;
    EndDialog(1);
    return 1;
}

// --- CopyLayoutDialog ----------------------------------------------------------------

CopyLayoutDialog::CopyLayoutDialog(Window* parent, DocuConfig& target, DocuTableLayout* table)
    : CopyLayoutStyleDialogLayout(parent), target_(&target), table_(table) {
    std::vector<String> names;
    FillDocuLayoutStyleList(names, objectListBox1);
    objectListBox1.RemoveEntry(target.GetName());
    // Copying only the current table is the preset choice.
    radioButton4.Check(true);
    objectListBox1.SelectEntryPos(0);
    okButton1.ChangeClickHdl(Link(this, &CopyLayoutDialog::OkHdl));
}

// Reads the selected style from the user settings and copies either all of it or just the table
// with the same id. If that table is not found, or no table is shown, nothing is copied, yet the
// dialog still ends with 1.
long CopyLayoutDialog::OkHdl(void*) {
    Config* ini = UserSettingsOfDocuStyles();
    if (ini && objectListBox1.GetSelectEntryCount() == 1) {
        const DocuConfig source(*ini, objectListBox1.GetSelectEntry());
        if (radioButton5.IsChecked()) *target_ = source;
        else if (table_)
            if (const DocuTableLayout* from = source.GetTable(table_->tableId)) *table_ = *from;
    }
    EndDialog(1);
    return 1;
}

// --- DocumentationContentsDialog ---------------------------------------------------

DocumentationContentsDialog::DocumentationContentsDialog(Window* parent, const String& name)
    : DocumentationContentsDialogLayout(parent), name_(name) {
    okButton1.ChangeClickHdl(Link(this, &DocumentationContentsDialog::OnOk));
    // Without user settings the flags keep the values of a default DocuSettings.
    if (Config* ini = UserSettingsOfDocuStyles()) settings_.Read(*ini, name_);
    Fill();
}

// The position in this array is the only link between a flag and its box: index 0 is checkBox567,
// index 12 is checkBox1. A further flag needs its box at the same index, or a null pointer would
// be dereferenced. The index is not checked and must lie from 0 to kFlagCount - 1.
CheckBox& DocumentationContentsDialog::GetFlagBox(int index) {
    CheckBox* boxes[DocuSettings::kFlagCount] = {&checkBox567, &checkBox8964, &checkBox573, &checkBox393, &checkBox394,
                                                 &checkBox395, &checkBox569,  &checkBox570, &checkBox571, &checkBox572,
                                                 &checkBox392, &checkBox576,  &checkBox1};
    return *boxes[index];
}

void DocumentationContentsDialog::Fill() {
    for (int i = 0; i < DocuSettings::kFlagCount; ++i) GetFlagBox(i).Check(settings_.Flag(i) != 0);
}

long DocumentationContentsDialog::OnOk(void*) {
    // Flags are stored as 1 or 0, so another nonzero value, shown as checked, is written back as
    // 1.
    for (int i = 0; i < DocuSettings::kFlagCount; ++i) settings_.Flag(i) = GetFlagBox(i).IsChecked() ? 1 : 0;
    if (Config* ini = UserSettingsOfDocuStyles()) settings_.Write(*ini, name_);
    EndDialog(1);
    return 1;
}

// --- The two menus ---------------------------------------------------------------------

void RunDocuLayoutMenu(Window* parent, uint16_t item, ObjectListBox& list, std::vector<String>& names) {
    Config* ini = UserSettingsOfDocuStyles();
    if (!ini) return;
    // Held as a copy, because the name is still needed after its entry has been removed from the
    // list.
    const String current = list.GetSelectEntry();
    if (item == dsmNew) {
        // The inner block destroys the name dialog before the configuration dialog opens, so its
        // results are copied out into strings that outlive it.
        String newName, basedOn;
        {
            NewLayoutDialog dialog(parent, names, current);
            if (RunModal(&dialog) == 0) return;
            newName = dialog.GetNewName();
            basedOn = dialog.GetBasedOnName();
        }
        // The style is opened under the new name first and then takes over the contents of the
        // base, so the configuration dialog starts from the base's layout.
        DocuConfig style(*ini, newName);
        const DocuConfig base(*ini, basedOn);
        style = base;
        // OK in that dialog has already written the style, so only the name remains to be added to
        // the list box, the vector and the stored list.
        if (ShowConfigureDocumentation(parent, style) == 1) {
            list.InsertEntry(newName);
            names.push_back(newName);
            WriteDocuLayoutStyleNames(*ini, names);
            list.SelectEntry(newName);
        }
    } else if (item == dsmEdit) {
        if (current.IsEmpty()) return;
        DocuConfig style(*ini, current);
        ShowConfigureDocumentation(parent, style);
    } else if (item == dsmDelete) {
        if (current.IsEmpty()) return;
        const DocuLayoutPhase phase = DocuConfig::PhaseOfName(current);
        // A name that belongs to no phase is a user's own style and is removed altogether. A name
        // with a phase stays in the list and is only reset to that phase's defaults.
        if (phase == dlpAny) {
            if (!AskDocuStyleQuestion(parent, 11000, 3227)) return;
            ini->DeleteGroup(String("DocuConfig_") + current);
            list.RemoveEntry(current);
            RemoveDocuName(names, current);
            WriteDocuLayoutStyleNames(*ini, names);
            list.SelectEntryPos(0);
        } else {
            if (!AskDocuStyleQuestion(parent, 11001, 3226)) return;
            // The group is deleted before the defaults are written: the other way round the fresh
            // defaults would be lost, and without the deletion old entries that Write does not
            // replace could remain.
            ini->DeleteGroup(String("DocuConfig_") + current);
            DocuConfig style(*ini, current);
            style = DocuConfig(phase);
            style.Write();
        }
    }
}

void RunDocuContentsMenu(Window* parent, uint16_t item, ObjectListBox& list, std::vector<String>& names) {
    Config* ini = UserSettingsOfDocuStyles();
    if (!ini) return;
    const String current = list.GetSelectEntry();
    if (item == dsmNew) {
        String newName;
        {
            NewContentsSettingDialog dialog(parent, names);
            if (RunModal(&dialog) == 0) return;
            newName = dialog.GetNewName();
        }
        // Opened under the new name; its OK handler writes the flags, after which the name is
        // added to the lists.
        DocumentationContentsDialog contents(parent, newName);
        if (contents.Execute() == 1) {
            list.InsertEntry(newName);
            names.push_back(newName);
            WriteDocuSettingStyleNames(*ini, names);
            list.SelectEntry(newName);
        }
    } else if (item == dsmEdit) {
        if (current.IsEmpty()) return;
        DocumentationContentsDialog contents(parent, current);
        // The result is not needed, since OnOk stores the flags itself and the name lists do not
        // change.
        contents.Execute();
    } else if (item == dsmDelete) {
        if (current.IsEmpty()) return;
        // "Standard" cannot be removed: deleting it overwrites its flags with those of a default
        // DocuSettings and leaves the lists alone.
        if (current == "Standard") {
            if (!AskDocuStyleQuestion(parent, 11001, 3231)) return;
            DocuSettings().Write(*ini, current);
        } else {
            if (!AskDocuStyleQuestion(parent, 11000, 3232)) return;
            ini->DeleteGroup(DocuSettings::GroupOf(current));
            list.RemoveEntry(current);
            RemoveDocuName(names, current);
            WriteDocuSettingStyleNames(*ini, names);
            list.SelectEntryPos(0);
        }
    }
}
