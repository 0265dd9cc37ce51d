// "Edit access" (303), the statistics dialog and "About ZUB" (287).
#pragma once

#include <vector>

#include "dialogs/objectbase/object_base_dialogs.h"
#include "gui/layouts/about_dialog_layout.h"
#include "gui/layouts/edit_access_dialog_layout.h"

class ObjectBase;
class ObjectBaseWindow;

class EditAccessDialog : public EditAccessDialogLayout {
public:
    EditAccessDialog(Window* parent, ObjectBase* base, ObjectBaseWindow* graphWindow);

    long ShowClasses(void*);
    long ShowModules(void*);
    long ShowInstances(void*);
    long ShowDatatypes(void*);
    long OnAssign(void*);
    long OnSelectObjects(void*);
    long OnSelectGraphClasses(void*);

    int GetMode() const { return mode_; }
    ObjectListBox& GetGroupList() { return objectListBox465; }
    ObjectMultiListBox& GetObjectList() { return objectMultiListBox539; }
    PushButton& GetSelectedClassesButton() { return pushButton475; }
    RadioButton& GetKindButton(int index);   // classes, modules, instances, datatypes

private:
    void ShowKind(int mode);

    ObjectBase* base_;
    ObjectBaseWindow* graphWindow_;
    int mode_ = 644;
};

// A table of texts: the columns share the width by their weights, a cell may
// hold several lines ("\r\n" between them).
class TextTableControl : public Control {
public:
    explicit TextTableControl(Window* parent);

    void SetTable(const DocTable& table);
    int32_t GetRows() const { return static_cast<int32_t>(cells_.size()); }
    const String& GetCell(int32_t row, int32_t column) const { return cells_[row][column]; }
    void Paint(const Rectangle& rect) override;

private:
    std::vector<std::vector<String>> cells_;
    std::vector<int32_t> weights_;
};

class StatisticsDialog : public DialogBase {
public:
    StatisticsDialog(Window* parent, const DocTable& table);
    TextTableControl& GetTable() { return table_; }

private:
    TextTableControl table_;
};

class AboutDialog : public AboutDialogLayout {
public:
    explicit AboutDialog(Window* parent);
};
