// Every dialog layout of the program built offscreen from its resource: each
// member finds its control by kind and id with the texts, help texts and flags
// of its table row, no control of the resource is left without a member, the
// dialog has the title and help id of the index, and the controls are laid out
// without overlapping or clipping at the normal and at a large font; and
// dump-dialogs lists every member under the class the layout declares.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "gui/dialog_base.h"
#include "gui/dialog_layout.h"
#include "gui/docu_column_width_editor.h"
#include "gui/drag_outline_list.h"
#include "editor/editor_button.h"
#include "editor/editor_control.h"
#include "gui/modeless_dialog.h"
#include "gui/outline_list.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/gui/listbox.h"
#include "platform/gui/qt_bridge.h"
#include "tests/gui/gui_test_app.h"
#include "tests/gui/layouts/layout_table.h"

namespace {

std::string Std(const String& s) { return s.ToUtf8(); }

// The resource kind that holds a member of the class, as in the object names.
std::string ResourceKindOf(const std::string& member) {
    static const std::map<std::string, std::string> kinds = {
        {"ObjectListBox", "ListBox"},     {"ObjectMultiListBox", "MultiListBox"}, {"ObjectComboBox", "ComboBox"},
        {"EditorButton", "PushButton"},   {"EditorControl", "Control"},          {"OutlineList", "Control"},
        {"DragOutlineList", "Control"},   {"DocuColumnWidthEditor", "Control"},
    };
    auto it = kinds.find(member);
    return it == kinds.end() ? member : it->second;
}

bool IsProgramControl(const std::string& member) {
    return member == "EditorButton" || ResourceKindOf(member) == "Control";
}

// Whether the window a member attached to its control is of the member's class,
// and says so.
bool IsOfMemberClass(const std::string& member, Window* w) {
    if (GetControlKindName(w) != member) return false;
    if (member == "EditorControl") return dynamic_cast<EditorControl*>(w) != nullptr;
    if (member == "OutlineList") return dynamic_cast<OutlineList*>(w) && !dynamic_cast<DragOutlineList*>(w);
    if (member == "DragOutlineList") return dynamic_cast<DragOutlineList*>(w) != nullptr;
    if (member == "DocuColumnWidthEditor") return dynamic_cast<DocuColumnWidthEditor*>(w) != nullptr;
    if (member == "EditorButton") return dynamic_cast<EditorButton*>(w) != nullptr;
    if (member == "PushButton" && dynamic_cast<EditorButton*>(w)) return false;
    return ResourceKindOf(member) == GetWindowTypeName(w->GetType());
}

std::vector<std::string> SplitFlags(const std::string& flags) {
    std::vector<std::string> out;
    std::stringstream in(flags);
    std::string part;
    while (std::getline(in, part, ',')) {
        const size_t b = part.find_first_not_of(' ');
        const size_t e = part.find_last_not_of(' ');
        if (b != std::string::npos) out.push_back(part.substr(b, e - b + 1));
    }
    return out;
}

// The named controls of a dialog's form ("<Kind>_<id>") by object name.
std::map<std::string, QWidget*> FormControls(QWidget* root, std::vector<std::string>& duplicates) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z]+_[0-9]+$"));
    std::map<std::string, QWidget*> controls;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!pattern.match(w->objectName()).hasMatch()) continue;
        if (!controls.emplace(w->objectName().toStdString(), w).second) duplicates.push_back(w->objectName().toStdString());
    }
    return controls;
}

void CheckFlags(const LayoutMemberRow& row, Window* w, const std::string& where) {
    const std::string kind = ResourceKindOf(row.kind);
    std::set<std::string> flags;
    long rangeMin = 0, rangeMax = 0;
    bool ranged = false;
    for (const std::string& f : SplitFlags(row.flags)) {
        long lo = 0, hi = 0;
        char tail = 0;
        if (std::sscanf(f.c_str(), "%ld to %ld%c", &lo, &hi, &tail) == 2) {
            ranged = true;
            rangeMin = lo;
            rangeMax = hi;
            continue;
        }
        EXPECT_TRUE(f == "sorted" || f == "read-only" || f == "password" || f == "selected")
            << where << ": unknown flag \"" << f << "\"";
        flags.insert(f);
    }
    if (auto* list = dynamic_cast<ListBox*>(w)) {
        EXPECT_EQ(list->IsSorted(), flags.count("sorted") == 1) << where;
    }
    if (auto* combo = dynamic_cast<ComboBox*>(w)) {
        EXPECT_EQ(combo->IsSorted(), flags.count("sorted") == 1) << where;
    }
    if (auto* edit = dynamic_cast<Edit*>(w)) {
        EXPECT_EQ(edit->IsReadOnly(), flags.count("read-only") == 1) << where;
        EXPECT_EQ(edit->IsPassword(), flags.count("password") == 1) << where;
    }
    if (auto* check = dynamic_cast<CheckBox*>(w)) {
        EXPECT_EQ(check->IsChecked(), flags.count("selected") == 1) << where;
    }
    if (auto* radio = dynamic_cast<RadioButton*>(w)) {
        EXPECT_EQ(radio->IsChecked(), flags.count("selected") == 1) << where;
    }
    if (auto* numeric = dynamic_cast<NumericField*>(w); numeric && ranged) {
        EXPECT_EQ(numeric->GetMin(), rangeMin) << where;
        EXPECT_EQ(numeric->GetMax(), rangeMax) << where;
    }
    EXPECT_TRUE(!ranged || kind == "NumericField") << where << ": a value range on a " << row.kind;
    if (auto* menu = dynamic_cast<MenuButton*>(w)) {
        std::vector<std::pair<uint16_t, std::string>> expected;
        std::stringstream in(row.popupItems);
        std::string item;
        while (std::getline(in, item, ';')) {
            const size_t colon = item.find(':');
            ASSERT_NE(colon, std::string::npos) << where << ": popup item \"" << item << "\"";
            expected.emplace_back(static_cast<uint16_t>(std::stoul(item.substr(0, colon))), item.substr(colon + 1));
        }
        std::vector<std::pair<uint16_t, std::string>> actual;
        for (uint16_t pos = 0; pos < menu->GetItemCount(); ++pos) {
            const uint16_t id = menu->GetItemId(pos);
            actual.emplace_back(id, Std(menu->GetItemText(id)));
        }
        EXPECT_EQ(actual, expected) << where;
    } else {
        EXPECT_STREQ(row.popupItems, "") << where << ": popup items on a " << row.kind;
    }
}

std::string CaseName(const testing::TestParamInfo<size_t>& info) {
    return GetLayoutCases()[info.param].className;
}

class LayoutTest : public testing::TestWithParam<size_t> {
protected:
    void SetUp() override { App().Reset(); }
    void TearDown() override {
        Pump();
        App().Reset();
    }
    const LayoutCase& Case() const { return GetLayoutCases()[GetParam()]; }
};

TEST_P(LayoutTest, MembersFindTheirControlsWithTheirTablesData) {
    const LayoutCase& c = Case();
    const DialogLayoutInfo* info = FindDialogLayout(c.resourceId);
    ASSERT_NE(info, nullptr) << c.resourceId << " is not in the index of the layouts";

    std::unique_ptr<Window> dialog = c.build();
    EXPECT_TRUE(App().exceptions.empty()) << "a member found no control of its kind and id";
    EXPECT_EQ(Std(dialog->GetText()), info->title ? info->title : "");
    EXPECT_EQ(dialog->GetHelpId(), info->helpId);
    switch (info->kind) {
    case DialogLayoutKind::Modeless:
        EXPECT_NE(dynamic_cast<ModelessDialogBase*>(dialog.get()), nullptr);
        break;
    case DialogLayoutKind::Modal:
        EXPECT_NE(dynamic_cast<DialogBase*>(dialog.get()), nullptr);
        break;
    case DialogLayoutKind::PlainModal:
        EXPECT_NE(dynamic_cast<ModalDialog*>(dialog.get()), nullptr);
        EXPECT_EQ(dynamic_cast<DialogBase*>(dialog.get()), nullptr);
        break;
    }
    EXPECT_EQ(dialog->IsVisible(), info->showsItself);

    QWidget* root = GetFrameWidget(dialog.get());
    ASSERT_NE(root, nullptr);
    std::vector<std::string> duplicates;
    std::map<std::string, QWidget*> controls = FormControls(root, duplicates);
    EXPECT_TRUE(duplicates.empty()) << "controls of the same name: " << testing::PrintToString(duplicates);

    std::set<std::string> rows;
    for (const LayoutMemberRow& row : c.members) {
        const std::string name = ResourceKindOf(row.kind) + "_" + std::to_string(row.id);
        const std::string where = std::string(row.kind) + " " + std::to_string(row.id);
        EXPECT_TRUE(rows.insert(name).second) << where << ": two members of one resource kind and id";
        auto it = controls.find(name);
        if (it == controls.end()) {
            ADD_FAILURE() << where << ": the resource has no control " << name;
            continue;
        }
        QWidget* widget = it->second;
        controls.erase(it);

        const QString zubKind = widget->property("zubKind").toString();
        if (IsProgramControl(row.kind) || !zubKind.isEmpty()) {
            EXPECT_EQ(zubKind.toStdString(), row.kind) << where << ": property zubKind";
        }
        Window* w = GetWindow(widget);
        if (!w) {
            ADD_FAILURE() << where << ": no member took the control";
            continue;
        }
        EXPECT_EQ(w->GetResId(), row.id) << where;
        EXPECT_TRUE(IsOfMemberClass(row.kind, w)) << where << ": taken by a " << GetControlKindName(w);

        // Standard buttons without a text show the standard captions; a
        // numeric field always shows a value.
        std::string text = row.text;
        const std::string kind = row.kind;
        if (text.empty() && kind == "OKButton") text = "OK";
        if (text.empty() && kind == "CancelButton") text = "Cancel";
        if (text.empty() && kind == "HelpButton") text = "Help";
        if (!text.empty() || kind != "NumericField") {
            EXPECT_EQ(Std(w->GetText()), text) << where << ": text";
        }
        EXPECT_EQ(Std(w->GetHelpText()), row.helpText) << where << ": help text";
        CheckFlags(row, w, where);
    }
    for (const auto& [name, widget] : controls) ADD_FAILURE() << "the control " << name << " has no member";

    // A label with a mnemonic leads to a control.
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (QtMnemonicChar(label->text()) != QChar()) {
            EXPECT_NE(label->buddy(), nullptr) << label->objectName().toStdString() << " leads to no control";
        }
    }
}

bool IsAncestor(const QWidget* a, const QWidget* b) {
    for (const QWidget* p = b->parentWidget(); p; p = p->parentWidget())
        if (p == a) return true;
    return false;
}

// The controls lie inside the dialog, get at least the room their contents
// need and do not overlap (a control inside a group box lies inside it), at
// the normal font and at a large one.
TEST_P(LayoutTest, ControlsAreLaidOutWithoutOverlapAtAnyFont) {
    const LayoutCase& c = Case();
    const QFont normal = QApplication::font();
    for (int pointSize : {0, 16}) {
        if (pointSize) {
            QFont large = normal;
            large.setPointSize(pointSize);
            QApplication::setFont(large);
        }
        std::unique_ptr<Window> dialog = c.build();
        QWidget* root = GetFrameWidget(dialog.get());
        ASSERT_NE(root, nullptr);
        // A form that gives its geometry in dialog units places its controls
        // itself; every other one is laid out by Qt layouts.
        const bool placedInUnits = root->property("dialogUnits").toBool();
        ASSERT_TRUE(placedInUnits || root->layout()) << "the dialog has no layout";
        // Lays out the dialog and the group boxes in it as showing it would.
        root->grab();

        std::vector<std::string> duplicates;
        std::vector<std::pair<QWidget*, QRect>> placed;
        for (const auto& [name, w] : FormControls(root, duplicates)) {
            if (!w->isVisibleTo(root)) continue;
            const QRect r(w->mapTo(root, QPoint(0, 0)), w->size());
            const std::string where = name + " at point size " + std::to_string(pointSize);
            EXPECT_FALSE(r.isEmpty()) << where;
            EXPECT_TRUE(root->rect().contains(r)) << where << " lies outside the dialog";
            const QSize need = w->minimumSizeHint();
            if (!placedInUnits && (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w))) {
                EXPECT_TRUE(w->width() >= need.width() && w->height() >= need.height()) << where << " is clipped";
            }
            placed.emplace_back(w, r);
        }
        for (size_t i = 0; i < placed.size(); ++i)
            for (size_t j = i + 1; j < placed.size(); ++j) {
                QWidget* a = placed[i].first;
                QWidget* b = placed[j].first;
                if (IsAncestor(a, b) || IsAncestor(b, a)) continue;
                // A group box placed by coordinates frames the controls it contains.
                if (qobject_cast<QGroupBox*>(a) && placed[i].second.contains(placed[j].second)) continue;
                if (qobject_cast<QGroupBox*>(b) && placed[j].second.contains(placed[i].second)) continue;
                EXPECT_FALSE(placed[i].second.intersects(placed[j].second))
                    << a->objectName().toStdString() << " and " << b->objectName().toStdString() << " overlap";
            }
        dialog.reset();
        Pump();
        QApplication::setFont(normal);
    }
}

// The radio buttons of one group, by its button group or as the auto-exclusive
// radio buttons of one parent.
std::set<QAbstractButton*> RadioGroupOf(QRadioButton* radio) {
    std::set<QAbstractButton*> group{radio};
    if (QButtonGroup* buttons = radio->group()) {
        for (QAbstractButton* b : buttons->buttons()) group.insert(b);
    } else if (radio->autoExclusive()) {
        for (QRadioButton* other : radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (!other->group() && other->autoExclusive()) group.insert(other);
    }
    return group;
}

// Choosing a radio button clears the others of its group and no other radio
// button; no radio button stands alone in its group.
TEST_P(LayoutTest, RadioButtonsFormGroups) {
    std::unique_ptr<Window> dialog = Case().build();
    QWidget* root = GetFrameWidget(dialog.get());
    ASSERT_NE(root, nullptr);
    const QList<QRadioButton*> radios = root->findChildren<QRadioButton*>();
    for (QRadioButton* radio : radios) {
        const std::string name = radio->objectName().toStdString();
        const std::set<QAbstractButton*> group = RadioGroupOf(radio);
        EXPECT_GE(group.size(), 2u) << name << " stands alone";
        std::map<QRadioButton*, bool> before;
        for (QRadioButton* other : radios) before[other] = other->isChecked();
        radio->setChecked(true);
        for (QRadioButton* other : radios) {
            if (other == radio) continue;
            if (group.count(other)) {
                EXPECT_FALSE(other->isChecked()) << "choosing " << name << " leaves " << other->objectName().toStdString();
            } else {
                EXPECT_EQ(other->isChecked(), before[other])
                    << "choosing " << name << " changes " << other->objectName().toStdString();
            }
        }
    }
}

// What dump-dialogs (beside this program) prints for the resources of every
// layout: the "<kind> <id>" of each control line, in the order printed, by
// resource number. The tool runs once for all of them; `status` is its exit
// status (-1 when it cannot run).
struct DumpedDialogs {
    int status = -1;
    std::map<uint16_t, std::vector<std::string>> controls;
};

const DumpedDialogs& DumpedControls() {
    static const DumpedDialogs dumped = [] {
        DumpedDialogs result;
        const std::filesystem::path tool =
            std::filesystem::read_symlink("/proc/self/exe").parent_path() / "dump-dialogs";
        if (!std::filesystem::exists(tool)) return result;
        std::string command = "'" + tool.string() + "'";
        for (const LayoutCase& c : GetLayoutCases()) command += " " + std::to_string(c.resourceId);
        FILE* out = ::popen((command + " 2>/dev/null").c_str(), "r");
        if (!out) return result;
        std::vector<std::string>* current = nullptr;
        char line[4096];
        while (std::fgets(line, sizeof line, out)) {
            char kind[64];
            unsigned id = 0;
            if (line[0] != ' ') {
                current = std::sscanf(line, "%u ", &id) == 1 ? &result.controls[static_cast<uint16_t>(id)] : nullptr;
            } else if (current && std::sscanf(line, " %63[A-Za-z] %u ", kind, &id) == 2) {
                current->push_back(std::string(kind) + " " + std::to_string(id));
            }
        }
        result.status = ::pclose(out);
        return result;
    }();
    return dumped;
}

// dump-dialogs prints each control of a layout's resource under the class of
// the member that takes it (an ObjectComboBox, not the combo box of its form).
TEST_P(LayoutTest, DumpDialogsListsEveryMemberUnderItsDeclaredKind) {
    const LayoutCase& c = Case();
    const DumpedDialogs& all = DumpedControls();
    ASSERT_EQ(all.status, 0) << "dump-dialogs failed or is not built beside the test program";
    auto it = all.controls.find(c.resourceId);
    ASSERT_NE(it, all.controls.end()) << "dump-dialogs printed no dialog " << c.resourceId;
    std::vector<std::string> dumped = it->second;
    std::vector<std::string> declared;
    for (const LayoutMemberRow& row : c.members) declared.push_back(std::string(row.kind) + " " + std::to_string(row.id));
    std::sort(dumped.begin(), dumped.end());
    std::sort(declared.begin(), declared.end());
    EXPECT_EQ(dumped, declared);
}

INSTANTIATE_TEST_SUITE_P(AllLayouts, LayoutTest, testing::Range(size_t(0), GetLayoutCases().size()), CaseName);

// Every layout of the index has its table here, once.
TEST(LayoutTableTest, CoversTheIndex) {
    std::multiset<uint16_t> tabled;
    for (const LayoutCase& c : GetLayoutCases()) tabled.insert(c.resourceId);
    for (const DialogLayoutInfo& info : GetDialogLayoutIndex())
        EXPECT_EQ(tabled.count(info.resourceId), 1u) << info.className;
    EXPECT_EQ(tabled.size(), GetDialogLayoutIndex().size());
}

}  // namespace
