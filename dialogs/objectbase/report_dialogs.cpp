#include "dialogs/objectbase/report_dialogs.h"

#include <algorithm>
#include <memory>
#include <string>

#include "dialogs/objectbase/object_base_bridge.h"
#include "gui/center_window.h"
#include "objectbase/doc_table.h"
#include "objectbase/statistics.h"
#include "platform/gui/system.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "objectbase/users.h"
#include "services/users.h"
#include "services/zub_app_services.h"

namespace {

constexpr long TextChooseGroup = 1144;
constexpr int ModeClasses = 644;

}  // namespace

// ---------------------------------------------------------------------------
// Edit access

EditAccessDialog::EditAccessDialog(Window* parent, ObjectBase* base, ObjectBaseWindow* graphWindow)
    : EditAccessDialogLayout(parent), base_(base), graphWindow_(graphWindow) {
    CenterWindow(this);
    radioButton644.ChangeClickHdl(Link(this, &EditAccessDialog::ShowClasses));
    radioButton645.ChangeClickHdl(Link(this, &EditAccessDialog::ShowModules));
    radioButton646.ChangeClickHdl(Link(this, &EditAccessDialog::ShowInstances));
    radioButton647.ChangeClickHdl(Link(this, &EditAccessDialog::ShowDatatypes));
    pushButton463.ChangeClickHdl(Link(this, &EditAccessDialog::OnAssign));
    pushButton464.ChangeClickHdl(Link(this, &EditAccessDialog::OnSelectObjects));
    pushButton475.ChangeClickHdl(Link(this, &EditAccessDialog::OnSelectGraphClasses));
    if (ZubAppServices* app = GetZubApp()) FillGroupEntries(objectListBox465, app->GetGroupList());
    radioButton644.Check(true);
    ShowKind(ModeClasses);
}

RadioButton& EditAccessDialog::GetKindButton(int index) {
    switch (index) {
    case 1: return radioButton645;
    case 2: return radioButton646;
    case 3: return radioButton647;
    default: return radioButton644;
    }
}

void EditAccessDialog::ShowKind(int mode) {
    objectMultiListBox539.Clear();
    mode_ = mode;
    if (base_)
        for (const AccessEntry& entry : ListAccessElements(*base_, mode))
            objectMultiListBox539.InsertObject(entry.text, entry.element);
    pushButton475.Enable(mode == ModeClasses && base_ && CountSelectedClasses(*base_, graphWindow_) > 0);
}

long EditAccessDialog::ShowClasses(void*) {
    ShowKind(644);
    return 1;
}
long EditAccessDialog::ShowModules(void*) {
    ShowKind(645);
    return 1;
}
long EditAccessDialog::ShowInstances(void*) {
    ShowKind(646);
    return 1;
}
long EditAccessDialog::ShowDatatypes(void*) {
    ShowKind(647);
    return 1;
}

long EditAccessDialog::OnAssign(void*) {
    const uint16_t groupPos = objectListBox465.GetSelectEntryCount() ? objectListBox465.GetSelectEntryPos()
                                                                      : LISTBOX_ENTRY_NOTFOUND;
    auto* group = groupPos != LISTBOX_ENTRY_NOTFOUND ? static_cast<UserGroup*>(objectListBox465.GetObject(groupPos))
                                                     : nullptr;
    if (!group) {
        auto box = std::make_unique<ErrorMessageBox>(this, MessageStyleOk, LoadResString(TextChooseGroup));
        box->ChangeHelpId(3048);
        ShowMessageBox(box.get());
        return 0;
    }
    for (uint16_t pos = 0; pos < objectMultiListBox539.GetEntryCount(); ++pos) {
        if (!objectMultiListBox539.IsEntryPosSelected(pos)) continue;
        if (base_) MarkBaseModified(*base_);
        AssignAccessGroup(mode_, objectMultiListBox539.GetObject(pos), *group);
    }
    return 1;
}

long EditAccessDialog::OnSelectObjects(void*) {
    const uint16_t groupPos = objectListBox465.GetSelectEntryCount() ? objectListBox465.GetSelectEntryPos()
                                                                      : LISTBOX_ENTRY_NOTFOUND;
    auto* group = groupPos != LISTBOX_ENTRY_NOTFOUND ? static_cast<UserGroup*>(objectListBox465.GetObject(groupPos))
                                                     : nullptr;
    if (!group) {
        auto box = std::make_unique<ErrorMessageBox>(this, MessageStyleOk, LoadResString(TextChooseGroup));
        box->ChangeHelpId(3049);
        ShowMessageBox(box.get());
        return 0;
    }
    for (uint16_t pos = 0; pos < objectMultiListBox539.GetEntryCount(); ++pos)
        objectMultiListBox539.SelectEntryPos(pos, IsOwnedByGroup(mode_, objectMultiListBox539.GetObject(pos), *group));
    return 1;
}

long EditAccessDialog::OnSelectGraphClasses(void*) {
    if (mode_ != ModeClasses || !graphWindow_ || !GetSelectedClassesService()) return 0;
    for (ModelClass* cls : GetSelectedClassesService()(graphWindow_)) {
        const int16_t pos = objectMultiListBox539.GetObjectPos(cls);
        if (pos >= 0) objectMultiListBox539.SelectEntryPos(static_cast<uint16_t>(pos));
    }
    return 1;
}

void EditAccess(ObjectBase& base, Window* parent, ObjectBaseWindow* graphWindow) {
    EditAccessDialog dialog(parent, &base, graphWindow);
    RunModal(&dialog);
}

// ---------------------------------------------------------------------------
// Statistics

TextTableControl::TextTableControl(Window* parent) : Control(parent) {}

void TextTableControl::SetTable(const DocTable& table) {
    cells_.assign(static_cast<size_t>(table.GetRows()), std::vector<String>(static_cast<size_t>(table.GetColumns())));
    for (int32_t r = 0; r < table.GetRows(); ++r)
        for (int32_t c = 0; c < table.GetColumns(); ++c) cells_[r][c] = String(table.GetCell(r, c));
    weights_.clear();
    for (int32_t c = 0; c < table.GetColumns(); ++c) weights_.push_back(const_cast<DocTable&>(table).ColumnWidth(c));
    Invalidate();
}

void TextTableControl::Paint(const Rectangle&) {
    if (cells_.empty()) return;
    const Size area = GetOutputSizePixel();
    int32_t total = 0;
    for (int32_t w : weights_) total += w;
    const long lineHeight = GetTextSize(String("Xg")).Height();
    long y = 0;
    for (const std::vector<String>& row : cells_) {
        size_t lines = 1;
        for (const String& cell : row) lines = std::max<size_t>(lines, cell.GetTokenCount('\n'));
        const long height = static_cast<long>(lines) * lineHeight + 4;
        long x = 0;
        for (size_t c = 0; c < row.size(); ++c) {
            const long width = total ? area.Width() * weights_[c] / total : area.Width();
            DrawRect(Rectangle(Point(x, y), Size(width, height + 1)));
            const uint16_t count = row[c].GetTokenCount('\n');
            for (uint16_t l = 0; l < count; ++l) {
                String line = row[c].GetToken(l, '\n');
                line.EraseAllChars('\r');
                DrawText(Point(x + 3, y + 2 + l * lineHeight), line);
            }
            x += width;
        }
        y += height;
    }
}

StatisticsDialog::StatisticsDialog(Window* parent, const DocTable& table)
    : DialogBase(parent, WinBits(292)), table_(this) {
    ChangeHelpId(95);
    SetPosPixel(Point(0, 0));
    SetSizePixel(System::GetScreenSizePixel());
    const Size size = GetOutputSizePixel();
    const long bar = System::GetMenuBarHeightPixel();
    table_.SetPosPixel(Point(0, 0));
    table_.SetSizePixel(Size(size.Width() - bar, size.Height() - bar));
    table_.SetTable(table);
    table_.Show();
}

void ShowStatisticsDialog(Window* parent, const DocTable& table) {
    StatisticsDialog dialog(parent, table);
    RunModal(&dialog);
}

// ---------------------------------------------------------------------------
// About

AboutDialog::AboutDialog(Window* parent) : AboutDialogLayout(parent) {
    CenterWindow(this);
    fixedText102.SetText(String("Version: 2.1.0\nfor Windows NT"));
}

void ShowAboutDialog(Window* parent) {
    AboutDialog dialog(parent);
    RunModal(&dialog);
}
