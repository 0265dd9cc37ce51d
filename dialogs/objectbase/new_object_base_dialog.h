// "New ObjectBase" (8827): a new object base, empty with the options chosen
// here or a copy of a template, written at once to a new file.
#pragma once

#include <functional>

#include "dialogs/objectbase/object_base_dialogs.h"
#include "gui/layouts/new_object_base_dialog_layout.h"
#include "platform/tools/direntry.h"

class ObjectBase;

class NewObjectBaseDialog : public NewObjectBaseDialogLayout {
public:
    explicit NewObjectBaseDialog(Window* parent);
    ~NewObjectBaseDialog() override;

    long OnSelectFile(void*);
    long OnTemplateSelect(void*);
    long OnComments(void*);
    long OnDefaultInheritance(void*);
    long OnFilenames(void*);
    long OnDefaultModule(void*);
    long OnMakefileOptions(void*);
    long OnOk(void*);
    long OnCancel(void*);
    // The first step of OK: false when OK goes no further.
    bool CreateObjectBase();

    // After the dialog ended with 1: the new object base (the caller takes
    // it) and the windows to open.
    ObjectBase* GetObjectBase() const { return base_; }
    bool IsInheritanceWindow() const { return checkBox8831.IsChecked(); }
    bool IsRelationshipWindow() const { return checkBox8833.IsChecked(); }

    ObjectListBox& GetTemplateList() { return objectListBox9110; }
    FixedText& GetFileNameText() { return fixedText502; }
    OKButton& GetOkButton() { return okButton1; }
    // None, SQL, ObjectStore, POET; Other, Borland OWL, MFC.
    RadioButton& GetDatabaseButton(int index);
    RadioButton& GetGuiButton(int index);
    PushButton& GetSettingsButton(int index);   // comments, filenames, inheritance, module, makefile
    CheckBox& GetBackupBox() { return checkBox8837; }
    CheckBox& GetWarningsBox() { return checkBox8838; }
    CheckBox& GetInheritanceBox() { return checkBox8831; }
    CheckBox& GetRelationshipBox() { return checkBox8833; }

    // The path the next new object base is written to (kept between runs).
    static DirEntry& NewObjectBasePath();
    // "unnamed", then "unname1" ... "unnam10": the first name whose file
    // "<name>.zub" does not exist in the directory.
    static String DefaultFileName(const String& directory);
    // "template" beside the program; `SetTemplateDirectory` puts it elsewhere
    // (tests; empty: back to the default).
    static String TemplateDirectory();
    static void SetTemplateDirectory(const String& directory);
    // What "Default inheritance..." runs on the new object base; the button is
    // disabled while nobody installed it.
    static std::function<void(ObjectBase&, Window*)>& DefaultInheritanceRunner();

private:
    void FreshObjectBase();

    ObjectBase* base_ = nullptr;
    bool handedOver_ = false;
};
