// The small modeless dialogs of one module element (comment, include,
// preprocessor statement, userdefined entry, meta command) and of the
// class-body entries that play the same roles inside a class (include,
// preprocessor and userdefined slots). An element dialog is kept by its
// element and never refills; a slot dialog is the slot's properties dialog
// and refills when activated after the slot changed.
#pragma once

#include <cstdint>

#include "gui/element_dialog.h"
#include "gui/layouts/edit_comment_element_dialog_layout.h"
#include "gui/layouts/edit_include_dialog_layout.h"
#include "gui/layouts/edit_include_slot_dialog_layout.h"
#include "gui/layouts/edit_meta_command_dialog_layout.h"
#include "gui/layouts/edit_preprocessor_dialog_layout.h"
#include "gui/layouts/edit_preprocessor_slot_dialog_layout.h"
#include "gui/layouts/edit_user_entry_dialog_layout.h"
#include "gui/layouts/edit_user_entry_slot_dialog_layout.h"

class CommentElement;
class IncludeModuleElement;
class MetaCommandElement;
class Module;
class ModuleElement;
class ObjectBase;
class PreprocessorElement;
class Slot;
class UserEntryElement;

// What every element dialog shares: the element forgets the dialog when it
// goes, activation never refills, OK ends the editor's edit cycle, runs the
// check, writes what differs and closes; Cancel closes.
template <class Layout, class Element>
class ModuleElementDialog : public ElementDialog<Layout> {
public:
    ModuleElementDialog(Window* parent, Element* element);

    Element* GetElement() const { return element_; }
    using Layout::Refresh;
    int32_t GetModelStamp() override { return 0; }

    long OnOk(void*);
    long OnCancel(void*);

protected:
    // Whether the current user may change the element's module.
    bool MayModify() const;
    // OK's check; false keeps the dialog open and writes nothing.
    virtual bool Check() { return true; }
    // Writes the controls into the element; true when something changed.
    virtual bool WriteBack() = 0;
    // The "Editor..." button whose edit cycle OK ends, if any.
    virtual EditorButton* GetEditorButton() { return nullptr; }

    Element* element_;
};

class EditCommentElementDialog : public ModuleElementDialog<EditCommentElementDialogLayout, CommentElement> {
public:
    EditCommentElementDialog(Window* parent, CommentElement* element);

protected:
    bool WriteBack() override;
    EditorButton* GetEditorButton() override { return &editorButton532; }
};

class EditIncludeDialog : public ModuleElementDialog<EditIncludeDialogLayout, IncludeModuleElement> {
public:
    EditIncludeDialog(Window* parent, IncludeModuleElement* element);
    void Refresh() override;

protected:
    bool Check() override;
    bool WriteBack() override;

private:
    ObjectBase* IncludingBase() const;
};

class EditPreprocessorDialog : public ModuleElementDialog<EditPreprocessorDialogLayout, PreprocessorElement> {
public:
    EditPreprocessorDialog(Window* parent, PreprocessorElement* element);
    void Refresh() override;

protected:
    bool WriteBack() override;
    EditorButton* GetEditorButton() override { return &editorButton532; }
};

class EditUserEntryDialog : public ModuleElementDialog<EditUserEntryDialogLayout, UserEntryElement> {
public:
    EditUserEntryDialog(Window* parent, UserEntryElement* element);
    void Refresh() override;

protected:
    bool WriteBack() override;
    EditorButton* GetEditorButton() override { return &editorButton532; }
};

class EditMetaCommandDialog : public ModuleElementDialog<EditMetaCommandDialogLayout, MetaCommandElement> {
public:
    EditMetaCommandDialog(Window* parent, MetaCommandElement* element);
    void Refresh() override;
    // The sub-kind the radio buttons stand for (2 when none is checked).
    int32_t ChosenCommand() const;

protected:
    bool WriteBack() override;
};

// What the slot dialogs share: the slot forgets the dialog, activation
// refills after a change of the slot, OK as above and then the slot's
// declaration change (header module of the outermost class, Slot::Changed).
template <class Layout>
class EntrySlotDialog : public ElementDialog<Layout> {
public:
    explicit EntrySlotDialog(Slot* slot);

    Slot* GetSlot() const { return slot_; }
    using Layout::Refresh;
    int32_t GetModelStamp() override;

    long OnOk(void*);
    long OnCancel(void*);

protected:
    virtual bool Check() { return true; }
    virtual bool WriteBack() = 0;
    virtual EditorButton* GetEditorButton() { return nullptr; }

    Slot* slot_;
};

class EditIncludeSlotDialog : public EntrySlotDialog<EditIncludeSlotDialogLayout> {
public:
    explicit EditIncludeSlotDialog(Slot* slot);
    void Refresh() override;

protected:
    bool Check() override;
    bool WriteBack() override;

private:
    ObjectBase* IncludingBase() const;
};

class EditPreprocessorSlotDialog : public EntrySlotDialog<EditPreprocessorSlotDialogLayout> {
public:
    explicit EditPreprocessorSlotDialog(Slot* slot);
    void Refresh() override;

protected:
    bool WriteBack() override;
    EditorButton* GetEditorButton() override { return &editorButton532; }
};

class EditUserEntrySlotDialog : public EntrySlotDialog<EditUserEntrySlotDialogLayout> {
public:
    explicit EditUserEntrySlotDialog(Slot* slot);
    void Refresh() override;

protected:
    bool WriteBack() override;
    EditorButton* GetEditorButton() override { return &editorButton532; }
};

// The dialog of a plain element by its kind; none for the kinds owned by a
// model item.
ObjectBaseWindow* MakeModuleElementDialog(Window* parent, ModuleElement* element);
