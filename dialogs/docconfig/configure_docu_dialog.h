// The modal dialog "Configure Documentation": edits one documentation layout
// style table by table on an unbound working copy; OK copies the copy back
// into the style and writes it, Cancel discards it.
#pragma once

#include "doclayout/docu_layout.h"
#include "gui/layouts/configure_docu_dialog_layout.h"

class ConfigureDocuDialog : public ConfigureDocuDialogLayout {
public:
    ConfigureDocuDialog(Window* parent, DocuConfig& style);
    ~ConfigureDocuDialog() override;

    long OkHdl(void*);
    long CopyHdl(void*);
    long TableSelectHdl(void*);
    long AvailableSelectHdl(void*);
    long UsedSelectHdl(void*);
    long AddHdl(void*);
    long AddAllHdl(void*);
    long RemoveHdl(void*);
    long RemoveAllHdl(void*);
    long SmallerHdl(void*);
    long BiggerHdl(void*);
    long LeftHdl(void*);
    long RightHdl(void*);
    long ColumnHeadingHdl(void*);
    long TableSettingsHdl(void*);
    long WidthsChangedHdl(void*);

    // For the tests and the copy dialog.
    DocuConfig& GetWorkingCopy() { return copy_; }
    DocuTableLayout* GetShownTable() const;
    ObjectListBox& GetTableList() { return objectListBox1; }
    ObjectMultiListBox& GetAvailableList() { return objectMultiListBox1; }
    ObjectMultiListBox& GetUsedList() { return objectMultiListBox2; }
    DocuColumnWidthEditor& GetPreview() { return docuColumnWidthEditor1; }
    Edit& GetTableHeading() { return edit3; }
    Edit& GetColumnHeading() { return edit2; }
    CheckBox& GetFramesBox() { return checkBox1; }
    CheckBox& GetNewPageBox() { return checkBox2; }
    PushButton& GetAddButton() { return pushButton1; }
    PushButton& GetAddAllButton() { return pushButton2; }
    PushButton& GetRemoveButton() { return pushButton3; }
    PushButton& GetRemoveAllButton() { return pushButton4; }
    PushButton& GetSmallerButton() { return pushButton5; }
    PushButton& GetBiggerButton() { return pushButton6; }
    PushButton& GetCopyButton() { return pushButton7; }
    PushButton& GetLeftButton() { return pushButton8; }
    PushButton& GetRightButton() { return pushButton9; }
    FixedText& GetDescription() { return fixedText3; }

private:
    void ResetColumnControls();
    void UpdateColumnControls();
    void ResetPreviewTexts();
    // After columns moved between the lists: previews, widths, the move
    // buttons and the width editor's repaint.
    void FinishColumnMove();
    // The four move buttons, enabled where they would move something.
    void UpdateMoveButtons();
    DocuColumnLayout* UsedColumn(uint16_t pos) const;
    DocuColumnLayout* AvailableColumn(uint16_t pos) const;
    void SetDescription(const ObjectListBox& list);

    DocuConfig* style_;
    DocuConfig copy_;
    bool filling_ = false;   // controls being filled: their change handlers do nothing
};

// Runs the dialog on a style: 1 when the style was changed and written.
short ShowConfigureDocumentation(Window* parent, DocuConfig& style);
