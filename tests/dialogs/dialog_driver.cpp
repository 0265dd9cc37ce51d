/*
 * Operates a dialog for the tests by finding its controls in the Qt widget tree rather than
 * through the dialog's own members. ControlsOf gathers the wrapped controls afresh for each
 * lookup, Find picks one by resource id and kind name, and the other methods cast the result to a
 * concrete control class to act on it or read it. Actions set the control's state first and notify
 * afterwards, so that handlers see the new state. A failed lookup is recorded as a non-fatal test
 * failure and yields null, which the methods cope with. PumpEvents works apart from any dialog.
 */
#include "tests/dialogs/dialog_driver.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTextDocument>
#include <QWidget>

#include "editor/editor_control.h"
#include "gui/outline_list.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/listbox.h"
#include "platform/gui/qt_bridge.h"
#include "platform/gui/window.h"
#include <QCoreApplication>
#include <QEvent>

#include "platform/gui/application.h"

namespace dialogtest {

namespace {

// A control without a kind name gives an empty string, because building a std::string from a null
// pointer is undefined.
std::string KindOf(const Window* w) {
    const char* kind = GetControlKindName(w);
    return kind ? kind : "";
}

std::vector<Window*> ControlsOf(const Window& dialog) {
    std::vector<Window*> controls;
    QWidget* root = GetFrameWidget(&dialog);
    if (!root) return controls;
    // The search is recursive, so controls nested inside other widgets are found too.
    for (QWidget* w : root->findChildren<QWidget*>()) {
        Window* control = GetWindow(w);
        // A widget counts only if it is its control's frame widget. This keeps inner widgets that
        // lead back to the same control from listing it twice.
        if (control && control != &dialog && GetFrameWidget(control) == w) controls.push_back(control);
    }
    return controls;
}

// Selects one line of an outline list as a click does and tells its owner.
void ChooseOutlinePos(OutlineList& list, uint16_t pos) {
    // Clearing first leaves the chosen line as the sole selection.
    list.SetNoSelection();
    list.SelectItemPos(pos);
    // The setter returns the handler it replaces, so setting an empty one is how the current
    // handler is read. The next line must put it back, or the list would stay disconnected.
    const Link handler = list.ChangeSelectHdl(Link());
    list.ChangeSelectHdl(handler);
    if (handler.IsSet()) handler.Call(&list);
}

}  // namespace

Window* DialogDriver::Find(const char* kind, uint16_t id) const {
    for (Window* control : ControlsOf(dialog_)) {
        // The first match wins. The kind is compared as text, not by pointer.
        if (control->GetResId() == id && KindOf(control) == kind) return control;
    }
    // ADD_FAILURE does not leave the function, so the caller goes on with null.
    ADD_FAILURE() << "the dialog has no " << kind << " " << id;
    return nullptr;
}

// Searches as Find does but records no failure, which lets a test assert that a control is absent.
bool DialogDriver::Has(const char* kind, uint16_t id) const {
    for (Window* control : ControlsOf(dialog_)) {
        if (control->GetResId() == id && KindOf(control) == kind) return true;
    }
    return false;
}

void DialogDriver::Type(const char* kind, uint16_t id, const std::string& text) {
    Window* w = Find(kind, id);
    if (!w) return;
    if (auto* editor = dynamic_cast<EditorControl*>(w)) {
        editor->SetText(String(text));
        // The editor is marked as modified here, while the other two branches call Modify after
        // setting the text.
        editor->SetModified(true);
    } else if (auto* edit = dynamic_cast<Edit*>(w)) {
        edit->SetText(String(text));
        edit->Modify();
    } else if (auto* combo = dynamic_cast<ComboBox*>(w)) {
        combo->SetText(String(text));
        combo->Modify();
    } else {
        ADD_FAILURE() << kind << " " << id << " takes no typing";
    }
}

void DialogDriver::Choose(const char* kind, uint16_t id, const std::string& entry) {
    Window* w = Find(kind, id);
    if (!w) return;
    if (auto* list = dynamic_cast<ListBox*>(w)) {
        const uint16_t pos = list->GetEntryPos(String(entry));
        // A fatal assertion returns from this method only; the calling test continues unless it
        // checks for the failure itself.
        ASSERT_NE(pos, LISTBOX_ENTRY_NOTFOUND) << kind << " " << id << " has no entry \"" << entry << "\"";
        list->SelectEntryPos(pos);
        list->Select();
    } else if (auto* combo = dynamic_cast<ComboBox*>(w)) {
        const uint16_t pos = combo->GetEntryPos(String(entry));
        ASSERT_NE(pos, LISTBOX_ENTRY_NOTFOUND) << kind << " " << id << " has no entry \"" << entry << "\"";
        combo->SelectEntryPos(pos);
        combo->Select();
    } else if (auto* outline = dynamic_cast<OutlineList*>(w)) {
        uint16_t pos = OutlineList::NoPos;
        // Stops at the first line with this text, so of two equal lines the upper one is chosen.
        for (uint16_t i = 0; i < outline->GetItemCount() && pos == OutlineList::NoPos; ++i)
            if (outline->GetItemText(i).Std() == entry) pos = i;
        ASSERT_NE(pos, OutlineList::NoPos) << kind << " " << id << " has no entry \"" << entry << "\"";
        ChooseOutlinePos(*outline, pos);
    } else {
        ADD_FAILURE() << kind << " " << id << " is no list";
    }
}

void DialogDriver::ChoosePos(const char* kind, uint16_t id, uint16_t pos) {
    Window* w = Find(kind, id);
    if (!w) return;
    if (auto* list = dynamic_cast<ListBox*>(w)) {
        // This also rejects position 0 in an empty list.
        ASSERT_LT(pos, list->GetEntryCount());
        list->SelectEntryPos(pos);
        list->Select();
    } else if (auto* combo = dynamic_cast<ComboBox*>(w)) {
        ASSERT_LT(pos, combo->GetEntryCount());
        combo->SelectEntryPos(pos);
        combo->Select();
    } else if (auto* outline = dynamic_cast<OutlineList*>(w)) {
        ASSERT_LT(pos, outline->GetItemCount());
        ChooseOutlinePos(*outline, pos);
    } else {
        ADD_FAILURE() << kind << " " << id << " is no list";
    }
}

void DialogDriver::Check(const char* kind, uint16_t id, bool checked) {
    Window* w = Find(kind, id);
    if (!w) return;
    if (auto* radio = dynamic_cast<RadioButton*>(w)) {
        radio->Check(checked);
        radio->Click();
    } else if (auto* box = dynamic_cast<CheckBox*>(w)) {
        box->Check(checked);
        // The box gets its state outright and its handler is called separately, even if the state
        // was already the one asked for.
        if (const Link& click = box->GetClickHdl(); click.IsSet()) click.Call(box);
    } else {
        ADD_FAILURE() << kind << " " << id << " is no check box";
    }
}

void DialogDriver::Press(const char* kind, uint16_t id) {
    Window* w = Find(kind, id);
    if (!w) return;
    auto* button = dynamic_cast<Button*>(w);
    ASSERT_NE(button, nullptr) << kind << " " << id << " is no button";
    // A user could not press a disabled button, so this ends the press instead of calling the
    // handler.
    ASSERT_TRUE(button->IsEnabled()) << kind << " " << id << " is disabled";
    button->Click();
}

std::string DialogDriver::Text(const char* kind, uint16_t id) const {
    Window* w = Find(kind, id);
    // A missing control and an empty text both give an empty string; the failure from Find tells
    // them apart.
    return w ? w->GetText().Std() : std::string();
}

std::string DialogDriver::Shown(const char* kind, uint16_t id) const {
    Window* w = Find(kind, id);
    auto* label = w ? qobject_cast<QLabel*>(GetFrameWidget(w)) : nullptr;
    if (!label) {
        ADD_FAILURE() << kind << " " << id << " is no label";
        return std::string();
    }
    QString text = label->text();
    // Under AutoText a QLabel decides by the text itself whether it is markup, so the same Qt test
    // is used here.
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (rich) {
        QTextDocument doc;
        doc.setHtml(text);
        text = doc.toPlainText();
    } else if (label->buddy()) {
        // QLabel takes an ampersand as a mnemonic marker only when it has a buddy; without one the
        // text stays as it is.
        QString plain;
        for (qsizetype i = 0; i < text.size(); ++i) {
            // Skips the marker and keeps what follows: "&Name" gives "Name" and "A && B" gives "A
            // & B". An ampersand at the very end has nothing to mark and is kept.
            if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
            plain += text[i];
        }
        text = plain;
    }
    return text.toStdString();
}

std::string DialogDriver::Selected(const char* kind, uint16_t id) const {
    Window* w = Find(kind, id);
    if (auto* list = dynamic_cast<ListBox*>(w)) {
        return list->GetSelectEntryCount() ? list->GetSelectEntry().Std() : std::string();
    }
    if (auto* combo = dynamic_cast<ComboBox*>(w)) {
        const uint16_t pos = combo->GetSelectEntryPos();
        return pos == LISTBOX_ENTRY_NOTFOUND ? std::string() : combo->GetEntry(pos).Std();
    }
    if (auto* outline = dynamic_cast<OutlineList*>(w)) {
        // With several lines selected, the first one is reported.
        return outline->GetSelectCount() ? outline->GetSelectText(0).Std() : std::string();
    }
    return std::string();
}

std::vector<std::string> DialogDriver::Entries(const char* kind, uint16_t id) const {
    std::vector<std::string> entries;
    Window* w = Find(kind, id);
    // Casting a null pointer yields null, so a missing control falls through to an empty result.
    if (auto* list = dynamic_cast<ListBox*>(w)) {
        for (uint16_t i = 0; i < list->GetEntryCount(); ++i) entries.push_back(list->GetEntry(i).Std());
    } else if (auto* combo = dynamic_cast<ComboBox*>(w)) {
        for (uint16_t i = 0; i < combo->GetEntryCount(); ++i) entries.push_back(combo->GetEntry(i).Std());
    } else if (auto* outline = dynamic_cast<OutlineList*>(w)) {
        for (uint16_t i = 0; i < outline->GetItemCount(); ++i) entries.push_back(outline->GetItemText(i).Std());
    }
    return entries;
}

bool DialogDriver::IsChecked(const char* kind, uint16_t id) const {
    // Find runs again for the radio button, so a missing control records two failures.
    auto* box = dynamic_cast<CheckBox*>(Find(kind, id));
    if (box) return box->IsChecked();
    auto* radio = dynamic_cast<RadioButton*>(Find(kind, id));
    return radio && radio->IsChecked();
}

bool DialogDriver::IsEnabled(const char* kind, uint16_t id) const {
    Window* w = Find(kind, id);
    // False may also mean that the control is missing, but Find has then already failed the test.
    return w && w->IsEnabled();
}

bool DialogDriver::IsVisible(const char* kind, uint16_t id) const {
    Window* w = Find(kind, id);
    return w && w->IsVisible();
}

bool DialogDriver::IsReadOnly(const char* kind, uint16_t id) const {
    Window* w = Find(kind, id);
    if (auto* editor = dynamic_cast<EditorControl*>(w)) return editor->IsReadOnly();
    if (auto* edit = dynamic_cast<Edit*>(w)) return edit->IsReadOnly();
    return false;
}

std::vector<std::string> DialogDriver::Controls() const {
    std::vector<std::string> names;
    for (Window* control : ControlsOf(dialog_)) names.push_back(KindOf(control) + " " + std::to_string(control->GetResId()));
    return names;
}

void PumpEvents() {
    // Several rounds are run because handling events can post new ones, such as the deletion of a
    // dialog that has just closed.
    for (int i = 0; i < 3; ++i) {
        // Deferred deletions are sent explicitly, since ordinary event processing may hold them
        // back until control returns to an outer event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (Application* app = GetpApp()) app->Reschedule();
    }
}

}  // namespace dialogtest
