// The small dialogs of the documentation styles and contents settings: new
// layout style, new contents setting, copy layout, documentation contents;
// the list-box fillers and the commands behind the two "Edit" menu buttons
// of the documentation dialog.
#pragma once

#include <vector>

#include "doclayout/docu_layout.h"
#include "doclayout/docu_settings.h"
#include "gui/layouts/contents_settings_dialog_layout.h"
#include "gui/layouts/copy_layout_style_dialog_layout.h"
#include "gui/layouts/documentation_contents_dialog_layout.h"
#include "gui/layouts/new_layout_style_dialog_layout.h"

class Config;

// Fill a list box (emptied first) and the name list with the layout style
// names (group "DocuLayoutStyles" plus the built-in names) or the contents
// setting names (group "DocuSettingStyles" plus "Standard") of "zub.ini".
void FillDocuLayoutStyleList(std::vector<String>& names, ObjectListBox& list);
void FillDocuSettingStyleList(std::vector<String>& names, ObjectListBox& list);

class NewLayoutDialog : public NewLayoutStyleDialogLayout {
public:
    NewLayoutDialog(Window* parent, const std::vector<String>& names, const String& current);
    ~NewLayoutDialog() override;
    long OkHdl(void*);
    const String& GetNewName() const { return newName_; }
    const String& GetBasedOnName() const { return basedOn_; }
    Edit& GetNameField() { return edit1; }
    ObjectListBox& GetBasedOnList() { return objectListBox1; }

private:
    std::vector<String> names_;
    String newName_;
    String basedOn_;
};

class NewContentsSettingDialog : public ContentsSettingsDialogLayout {
public:
    NewContentsSettingDialog(Window* parent, const std::vector<String>& names);
    long OkHdl(void*);
    const String& GetNewName() const { return newName_; }
    Edit& GetNameField() { return edit1; }

private:
    std::vector<String> names_;
    String newName_;
};

class CopyLayoutDialog : public CopyLayoutStyleDialogLayout {
public:
    // table: the table shown by the configuration dialog (may be none).
    CopyLayoutDialog(Window* parent, DocuConfig& target, DocuTableLayout* table);
    long OkHdl(void*);
    ObjectListBox& GetSourceList() { return objectListBox1; }
    RadioButton& GetCurrentTableButton() { return radioButton4; }
    RadioButton& GetAllTablesButton() { return radioButton5; }

private:
    DocuConfig* target_;
    DocuTableLayout* table_;
};

class DocumentationContentsDialog : public DocumentationContentsDialogLayout {
public:
    DocumentationContentsDialog(Window* parent, const String& name);
    long OnOk(void*);
    // The check box of each flag, in the order of the flags.
    CheckBox& GetFlagBox(int index);

private:
    void Fill();

    String name_;
    DocuSettings settings_;
};

// The items of the layout menu (9105) and of the contents menu (9170).
enum DocuStyleMenuItem : uint16_t { dsmNew = 1, dsmEdit = 2, dsmDelete = 3 };

// Run a menu item on the selected name of the list box; the name list and the
// list group of "zub.ini" are kept equal to the list box.
void RunDocuLayoutMenu(Window* parent, uint16_t item, ObjectListBox& list, std::vector<String>& names);
void RunDocuContentsMenu(Window* parent, uint16_t item, ObjectListBox& list, std::vector<String>& names);
