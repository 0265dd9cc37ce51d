// "Edit Datatype": what it shows of enumerations, typedefs and local
// datatypes, the elements added by OK and removed by clearing, the switch of
// the kind, what OK refuses, the rename with its replacement, the module, the
// modified flag, sorting through the order dialog and the refill.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/drag_outline_list.h"
#include "gui/modeless_dialog.h"
#include "gui/order/order_items_dialog.h"
#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "tests/dialogs/datatypes/datatype_dialog_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

using EditDatatypeTest = DatatypeDialogTest;

// Gives the name under which the module list shows a module, so that tests can choose and compare
// entries by text.
std::string ShownName(const Module* module) { return module->GetDisplayName().AsString().Std(); }

// Opens the editor for three kinds of datatype and compares every control with the row. The
// datatypes stay in the object base from row to row, but each dialog is closed before the next one
// opens.
TEST_F(EditDatatypeTest, FillShowsTheDatatype) {
    ModelClass* shape = AddClass("Shape");
    struct Row {
        const char* name;
        // A function and not a finished datatype, so that each one is made only when its row runs.
        std::function<Datatype*()> make;
        std::string shownName;
        bool library, isTypedef;
        std::vector<std::string> elements;
        std::string definition, caption;
        bool local;
    };
    const std::vector<Row> rows = {
        {"global enumeration in Global types",
         [&] {
             Datatype* color = AddEnum("Color", {"Red", "Green", "Blue"});
             color->SetLibraryType(true);
             color->SetComment("The colours of a shape.");
             return color;
         },
         "Color", true, false, {"Red", "Green", "Blue"}, "", "~enum", false},
        {"global typedef in a header module",
         [&] {
             Datatype* length = AddTypedef("Length", "double");
             length->SetModule(header);
             return length;
         },
         "Length", false, true, {}, "double", "ty~pedef", false},
        {"local enumeration of a kind-17 slot",
         [&] {
             Slot* slot = AddSlot(shape, "Kind", SlotDatatype);
             Datatype* kind = slot->GetLocalDatatype();
             kind->SetKind(DatatypeEnumeration);
             kind->AppendElement("Round");
             kind->AppendElement("Square");
             // The editor is opened directly and not as the slot's page, so the test gives the
             // local datatype its qualified name itself.
             kind->SetName(slot->GetQualifiedName());
             return kind;
         },
         "Shape::Kind", false, false, {"Round", "Square"}, "", "~enum", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Datatype* datatype = row.make();
        // Some rows change the datatype after the helper has reset the flag. Clearing it again
        // here lets the check after opening measure the opening alone.
        base->SetModified(false);
        EditDatatypeDialog* dialog = OpenEditor(datatype);
        ASSERT_NE(dialog, nullptr);
        DialogDriver d(*dialog);
        EXPECT_EQ(d.Text("Edit", 508), row.shownName);
        EXPECT_EQ(d.IsChecked("CheckBox", 593), row.library);
        EXPECT_EQ(d.IsChecked("RadioButton", 635), row.isTypedef);
        EXPECT_EQ(d.IsChecked("RadioButton", 634), !row.isTypedef);
        // The two editors of the kind: only the one of the kind is shown.
        EXPECT_EQ(d.IsVisible("ObjectComboBox", 509), !row.isTypedef);
        EXPECT_EQ(d.IsVisible("PushButton", 614), !row.isTypedef);
        EXPECT_EQ(d.IsVisible("EditorControl", 510), row.isTypedef);
        EXPECT_EQ(d.IsVisible("EditorButton", 8820), row.isTypedef);
        EXPECT_EQ(d.Text("FixedText", 106), row.caption);
        EXPECT_EQ(d.Entries("ObjectComboBox", 509), row.elements);
        // No element is chosen on opening, even when the box has entries; a text in it would count
        // as input.
        EXPECT_EQ(d.Text("ObjectComboBox", 509), "");
        if (row.isTypedef) {
            EXPECT_EQ(d.Text("EditorControl", 510), row.definition);
        }
        EXPECT_EQ(d.Text("EditorControl", 481), datatype->GetComment().GetStr());
        EXPECT_EQ(d.Text("FixedText", 527), datatype->GetCreatedLine().GetStr());
        EXPECT_EQ(d.Text("FixedText", 528), datatype->GetChangedLine().GetStr());
        // Name, library flag and module belong to the slot for a local datatype.
        EXPECT_EQ(d.IsEnabled("Edit", 508), !row.local);
        EXPECT_EQ(d.IsEnabled("CheckBox", 593), !row.local);
        EXPECT_EQ(d.IsEnabled("ObjectListBox", 7901), !row.local);
        if (!row.local) {
            // Every module but the default one; the datatype's own chosen.
            const std::vector<std::string> modules = d.Entries("ObjectListBox", 7901);
            // The three are header, source and the global types module. The count shows that
            // nothing else is listed, the loop that none of them is missing.
            EXPECT_EQ(modules.size(), 3u);
            for (const Module* module : {header, source, base->GetGlobalTypesModule()})
                EXPECT_NE(std::find(modules.begin(), modules.end(), ShownName(module)), modules.end());
            EXPECT_EQ(d.Selected("ObjectListBox", 7901), ShownName(datatype->GetModuleElement().GetModule()));
        }
        EXPECT_TRUE(d.IsEnabled("RadioButton", 634));
        EXPECT_TRUE(d.IsEnabled("PushButton", 507));
        // OK is off until something is edited.
        EXPECT_FALSE(d.IsEnabled("OKButton", 1));
        // Without the modules list installed "Modules..." is off; the full-screen editor works.
        EXPECT_FALSE(d.IsEnabled("PushButton", 7902));
        EXPECT_TRUE(d.IsEnabled("EditorButton", 532));
        EXPECT_FALSE(base->IsModified()) << "opening changes nothing";
        // Close and the pumped events let this dialog go before the next row opens its own.
        dialog->Close();
        Pump();
    }
}

// Protects the datatype before the editor opens. The simple controls are then disabled, whereas
// the two text editors are only read-only, hence the separate checks.
TEST_F(EditDatatypeTest, WithoutTheRightToChangeNothingIsEditable) {
    Datatype* color = AddEnum("Color", {"Red"});
    Protect(color);
    EditDatatypeDialog* dialog = OpenEditor(color);
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    for (const auto& [kind, id] : std::vector<std::pair<const char*, uint16_t>>{{"Edit", 508},
                                                                               {"CheckBox", 593},
                                                                               {"ObjectComboBox", 509},
                                                                               {"RadioButton", 634},
                                                                               {"RadioButton", 635},
                                                                               {"ObjectListBox", 7901},
                                                                               {"PushButton", 614},
                                                                               {"PushButton", 507}})
        EXPECT_FALSE(d.IsEnabled(kind, id)) << kind << " " << id;
    EXPECT_TRUE(d.IsReadOnly("EditorControl", 510));
    EXPECT_TRUE(d.IsReadOnly("EditorControl", 481));
    // Input is tried through the driver all the same; OK staying off means there is no way to
    // apply it.
    d.Type("EditorControl", 481, "Changed anyway");
    EXPECT_FALSE(d.IsEnabled("OKButton", 1));
}

// Follows the element box through adding, repeating, removing and retyping. The dialog works on a
// list of its own: OK first takes up a pending element and stays open, and only an OK with nothing
// pending writes the list to the datatype and closes.
TEST_F(EditDatatypeTest, ElementsAreAddedByOkAndRemovedByClearingAChosenOne) {
    Datatype* color = AddEnum("Color", {"Red", "Green"});
    EditDatatypeDialog* dialog = OpenEditor(color);
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);

    // A typed name is added by OK; the dialog stays open.
    d.Type("ObjectComboBox", 509, "Blue");
    EXPECT_TRUE(dialog->IsElementPending());
    d.Press("OKButton", 1);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_EQ(d.Entries("ObjectComboBox", 509), (std::vector<std::string>{"Red", "Green", "Blue"}));
    EXPECT_EQ(d.Text("ObjectComboBox", 509), "");
    EXPECT_EQ(Elements(color), (std::vector<std::string>{"Red", "Green"})) << "nothing is written yet";

    // The name of an element adds nothing and leaves the text; the next OK applies.
    d.Type("ObjectComboBox", 509, "Red");
    // Red is in the list already, so this OK only settles the text. Nothing is pending afterwards,
    // although the text is still there.
    d.Press("OKButton", 1);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_EQ(d.Entries("ObjectComboBox", 509), (std::vector<std::string>{"Red", "Green", "Blue"}));
    EXPECT_EQ(d.Text("ObjectComboBox", 509), "Red");
    EXPECT_FALSE(dialog->IsElementPending());

    // Choosing an element and clearing the text removes it.
    d.Choose("ObjectComboBox", 509, "Green");
    // Positions count from 0, so Green in Red, Green, Blue is at 1.
    EXPECT_EQ(dialog->GetElementPos(), 1);
    d.Type("ObjectComboBox", 509, "");
    EXPECT_EQ(d.Entries("ObjectComboBox", 509), (std::vector<std::string>{"Red", "Blue"}));
    EXPECT_EQ(dialog->GetElementPos(), EditDatatypeDialog::NoElement);
    // An edited text is a new element, not a rename of the chosen one.
    d.Choose("ObjectComboBox", 509, "Blue");
    // Blue loses its role as the chosen element as soon as the text differs. It therefore stays in
    // the list, and Cyan is added behind it, giving Red, Blue, Cyan.
    d.Type("ObjectComboBox", 509, "Cyan");
    EXPECT_EQ(dialog->GetElementPos(), EditDatatypeDialog::NoElement);
    d.Press("OKButton", 1);
    // The first press added Cyan, this one applies and closes.
    d.Press("OKButton", 1);
    Pump();
    EXPECT_EQ(color->GetEditDialog(), nullptr) << "applied and closed";
    EXPECT_EQ(Elements(color), (std::vector<std::string>{"Red", "Blue", "Cyan"}));
    EXPECT_TRUE(color->IsEnumeration());
    EXPECT_TRUE(base->IsModified());
}

// Turns a typedef into an enumeration and back. Each kind's data has its own place in the
// datatype, so the definition survives the time as an enumeration and is there again on the way
// back.
TEST_F(EditDatatypeTest, SwitchingTheKindShowsTheOtherEditorAndApplyStoresIt) {
    // A typedef becomes an enumeration: an empty element box; the old
    // definition stays stored.
    Datatype* length = AddTypedef("Length", "double");
    // A typedef with an element left in it: the box must not offer it after the switch, and
    // applying must not keep it.
    length->AppendElement("Stale");
    EditDatatypeDialog* dialog = OpenEditor(length);
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    d.Check("RadioButton", 634);
    EXPECT_TRUE(d.IsVisible("ObjectComboBox", 509));
    EXPECT_TRUE(d.IsVisible("PushButton", 614));
    EXPECT_FALSE(d.IsVisible("EditorControl", 510));
    EXPECT_FALSE(d.IsVisible("EditorButton", 8820));
    EXPECT_EQ(d.Text("FixedText", 106), "~enum");
    EXPECT_TRUE(d.Entries("ObjectComboBox", 509).empty());
    EXPECT_TRUE(d.IsEnabled("OKButton", 1));
    d.Type("ObjectComboBox", 509, "Metre");
    d.Press("OKButton", 1);
    // Metre was pending at the first press, so a second one is needed to store it.
    d.Press("OKButton", 1);
    Pump();
    EXPECT_TRUE(length->IsEnumeration());
    EXPECT_EQ(Elements(length), std::vector<std::string>{"Metre"}) << "the stored elements are replaced";
    EXPECT_STREQ(length->GetDefinition().GetStr(), "double");

    // And back: the typedef control shows the kept definition.
    dialog = OpenEditor(length);
    // The first dialog is gone, so the new one needs a driver of its own.
    DialogDriver back(*dialog);
    back.Check("RadioButton", 635);
    EXPECT_TRUE(back.IsVisible("EditorControl", 510));
    EXPECT_FALSE(back.IsVisible("ObjectComboBox", 509));
    EXPECT_EQ(back.Text("FixedText", 106), "ty~pedef");
    EXPECT_EQ(back.Text("EditorControl", 510), "double");
    back.Type("EditorControl", 510, "long double");
    // One press is enough here, as a definition has no pending step like an element has.
    back.Press("OKButton", 1);
    Pump();
    EXPECT_TRUE(length->IsTypedef());
    EXPECT_STREQ(length->GetDefinition().GetStr(), "long double");
}

// Each row makes one input that OK must turn down with a message. It then checks that the datatype
// kept its old values, that the dialog is still open and that the focus is on the control to
// correct.
TEST_F(EditDatatypeTest, OkRefusesWhatCannotBeStored) {
    ModelClass* shape = AddClass("Shape");
    Slot* kind = AddSlot(shape, "Kind", SlotDatatype);
    // Gives the local datatype the name that the third row types, so that the clash is with a
    // class's datatype and not with a global one.
    kind->GetLocalDatatype()->SetName(kind->GetQualifiedName());
    AddTypedef("Length", "double");
    Module* locked = new Module(base, StringI("locked"));
    locked->SetFileName("locked.h");
    // Protected, so it can be chosen in the list but is refused by OK.
    Protect(locked);
    struct Row {
        const char* name;
        std::function<void(DialogDriver&)> edit;
        long text;
        uint32_t helpId;
        const char* focus;
    };
    const std::vector<Row> rows = {
        {"empty name", [](DialogDriver& d) { d.Type("Edit", 508, ""); }, 1189, 3021, "Edit"},
        {"name of another datatype", [](DialogDriver& d) { d.Type("Edit", 508, "Length"); }, 962, 3022, "Edit"},
        {"name of a class's local datatype", [](DialogDriver& d) { d.Type("Edit", 508, "Shape::Kind"); }, 962, 3022,
         "Edit"},
        {"module the user may not change",
         [&](DialogDriver& d) { d.Choose("ObjectListBox", 7901, ShownName(locked)); }, 1576, 3023, "ObjectListBox"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Datatype* color = AddEnum("Color", {"Red"});
        color->SetComment("Old comment");
        ScriptedResponder::ClearLog();
        EditDatatypeDialog* dialog = OpenEditor(color);
        ASSERT_NE(dialog, nullptr);
        DialogDriver d(*dialog);
        // A valid edit goes along with the refused one. The old comment still being stored
        // afterwards shows that OK checks everything before it writes anything.
        d.Type("EditorControl", 481, "New comment");
        row.edit(d);
        // The message box comes up inside the press of OK, so its answer has to be waiting
        // already.
        ScriptedResponder::PushButton(MessageResultOk);
        d.Press("OKButton", 1);
        ASSERT_EQ(MessageCount(), 1u);
        ExpectMessage(0, row.text, row.helpId, MessageStyleOk);
        EXPECT_TRUE(dialog->IsVisible()) << "the dialog stays open with the input";
        EXPECT_STREQ(color->GetName().GetStr(), "Color");
        EXPECT_STREQ(color->GetComment().GetStr(), "Old comment");
        EXPECT_EQ(color->GetModuleElement().GetModule(), base->GetGlobalTypesModule());
        EXPECT_FALSE(base->IsModified());
        Window* focus = std::string(row.focus) == "Edit" ? d.Find("Edit", 508) : d.Find("ObjectListBox", 7901);
        EXPECT_TRUE(focus->HasFocus()) << "focus on the offending control";
        // Makes room for the next row, which adds a datatype of the same name; two of them would
        // bring in a name clash of their own.
        delete color;
        Pump();
    }
}

// Renames a datatype to Hue while a second one, Palette, uses the old name in its definition. The
// question is about replacing that text only, never about the rename itself.
TEST_F(EditDatatypeTest, RenameReplacesTheOldNameInTheObjectBaseAsAnswered) {
    struct Row {
        const char* name;
        std::string oldName;
        bool warnings;
        int answer;  // -1: no question
        bool replaced;
    };
    const Row rows[] = {
        {"warnings on, Yes", "Color", true, MessageResultYes, true},
        {"warnings on, No", "Color", true, MessageResultNo, false},
        {"warnings off", "Color", false, -1, true},
        {"the default name of new datatypes", LoadResString(1132).Std(), true, -1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        base->SetWarningsEnabled(row.warnings);
        Datatype* color = AddEnum(row.oldName.c_str(), {"Red"});
        // The old name is one word of this definition: "Color [16]" becomes "Hue [16]" when the
        // text is replaced and stays as it is otherwise.
        Datatype* palette = AddTypedef("Palette", (row.oldName + " [16]").c_str());
        ScriptedResponder::ClearLog();
        EditDatatypeDialog* dialog = OpenEditor(color);
        ASSERT_NE(dialog, nullptr);
        DialogDriver d(*dialog);
        d.Type("Edit", 508, "Hue");
        // Queued only where a question is expected, so that no answer is left over in the other
        // rows.
        if (row.answer >= 0) ScriptedResponder::PushButton(row.answer);
        d.Press("OKButton", 1);
        Pump();
        if (row.answer >= 0) {
            ASSERT_EQ(MessageCount(), 1u);
            // The question has No as its default button.
            ExpectMessage(0, 1420, 3024, MessageStyleYesNo | MessageStyleDefNo);
        } else {
            EXPECT_EQ(MessageCount(), 0u);
        }
        EXPECT_STREQ(color->GetName().GetStr(), "Hue") << "the rename happens either way";
        EXPECT_EQ(std::string(palette->GetDefinition().GetStr()),
                  row.replaced ? "Hue [16]" : row.oldName + " [16]");
        EXPECT_TRUE(base->IsModified());
        delete color;
        delete palette;
        Pump();
    }
}

TEST_F(EditDatatypeTest, TheModuleIsTheChosenOneElseGlobalTypesMadeOnFirstNeed) {
    // A datatype read without a module: none is chosen, "Global types" does not exist yet.
    auto* color = new Datatype(base, nullptr);
    color->SetName("Color");
    base->GetDatatypeList().Append(color);
    ASSERT_FALSE(base->HasGlobalTypesModule());
    EditDatatypeDialog* dialog = OpenEditor(color);
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    EXPECT_EQ(d.Selected("ObjectListBox", 7901), "");
    EXPECT_FALSE(base->HasGlobalTypesModule()) << "opening makes no module";
    // Any edit will do; it only enables OK, and it is the applying that makes the module.
    d.Type("EditorControl", 481, "Colours");
    d.Press("OKButton", 1);
    Pump();
    ASSERT_TRUE(base->HasGlobalTypesModule());
    EXPECT_EQ(color->GetModuleElement().GetModule(), base->GetGlobalTypesModule());

    // A chosen module takes the declaration.
    dialog = OpenEditor(color);
    DialogDriver again(*dialog);
    again.Choose("ObjectListBox", 7901, ShownName(header));
    again.Press("OKButton", 1);
    Pump();
    EXPECT_EQ(color->GetModuleElement().GetModule(), header);
    // Both lists are checked, since the declaration has to move: staying in the old module as well
    // would declare the datatype twice.
    EXPECT_TRUE(header->GetElements().Seek(&color->GetModuleElement()));
    EXPECT_FALSE(base->GetGlobalTypesModule()->GetElements().Seek(&color->GetModuleElement()));
}

// Applies one edit per row and compares the object base's flag. The last row is the odd one:
// typing the same name enables OK, but as no value differs nothing is stored and the flag stays
// off.
TEST_F(EditDatatypeTest, OkMarksTheObjectBaseModifiedWhenSomethingWasStored) {
    struct Row {
        const char* name;
        std::function<void(DialogDriver&)> edit;
        bool modified;
    };
    const std::vector<Row> rows = {
        {"comment", [](DialogDriver& d) { d.Type("EditorControl", 481, "Colours of a shape"); }, true},
        {"library flag alone", [](DialogDriver& d) { d.Check("CheckBox", 593); }, true},
        {"module", [&](DialogDriver& d) { d.Choose("ObjectListBox", 7901, ShownName(header)); }, true},
        {"the same name typed again", [](DialogDriver& d) { d.Type("Edit", 508, "Color"); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Datatype* color = AddEnum("Color", {"Red"});
        base->SetModified(false);
        EditDatatypeDialog* dialog = OpenEditor(color);
        ASSERT_NE(dialog, nullptr);
        DialogDriver d(*dialog);
        row.edit(d);
        ASSERT_TRUE(d.IsEnabled("OKButton", 1));
        d.Press("OKButton", 1);
        Pump();
        EXPECT_EQ(color->GetEditDialog(), nullptr);
        EXPECT_EQ(base->IsModified(), row.modified);
        // Deleted and the flag cleared, so that the next row can add its own Color and starts from
        // an unmodified object base.
        delete color;
        base->SetModified(false);
        Pump();
    }
}

// Opens the editor by way of the slot and applies an enumeration. The change has to reach the
// class that owns the slot as well, beyond the datatype and the object base.
TEST_F(EditDatatypeTest, TheLocalDatatypeIsTheSlotsPage) {
    ModelClass* shape = AddClass("Shape");
    Slot* slot = AddSlot(shape, "Kind", SlotDatatype);
    base->SetModified(false);
    // Taken before the page opens; only an increase is asked for, not a certain number of steps.
    const uint32_t classCount = shape->GetChangeCount();
    Window* page = OpenSlotPage(slot);
    auto* dialog = dynamic_cast<EditDatatypeDialog*>(page);
    ASSERT_NE(dialog, nullptr);
    Datatype* kind = slot->GetLocalDatatype();
    EXPECT_EQ(dialog->GetDatatype(), kind);
    DialogDriver d(*dialog);
    EXPECT_EQ(d.Text("Edit", 508), "Shape::Kind") << "named after the slot when opened";
    EXPECT_TRUE(d.Entries("ObjectListBox", 7901).empty());
    d.Check("RadioButton", 634);
    d.Type("ObjectComboBox", 509, "Round");
    d.Press("OKButton", 1);
    // The first press takes up Round, the second applies and closes.
    d.Press("OKButton", 1);
    Pump();
    EXPECT_EQ(slot->GetPropertiesDialog(), nullptr) << "the slot forgot its page";
    EXPECT_TRUE(kind->IsEnumeration());
    EXPECT_EQ(Elements(kind), std::vector<std::string>{"Round"});
    // Applying gives a global datatype without a module the global types one; a local datatype
    // must stay without any.
    EXPECT_EQ(kind->GetModuleElement().GetModule(), nullptr);
    EXPECT_STREQ(kind->GetName().GetStr(), "Shape::Kind");
    EXPECT_GT(shape->GetChangeCount(), classCount) << "the class changed";
    EXPECT_TRUE(base->IsModified());
}

// The slot's page and "Edit datatype" (of the browser or a find) reach the same
// dialog; none outlives the datatype when the slot goes.
TEST_F(EditDatatypeTest, ALocalDatatypeHasOneDialogWhichGoesWithItsSlot) {
    ModelClass* shape = AddClass("Shape");
    Slot* slot = AddSlot(shape, "Kind", SlotDatatype);
    Datatype* kind = slot->GetLocalDatatype();
    ASSERT_NE(kind, nullptr);
    Window* page = OpenSlotPage(slot);
    ASSERT_NE(page, nullptr);
    // The second way to the dialog, taken while the slot's page is open: it has to find that page
    // again and not make another one.
    kind->OpenEditDialog(main.get(), base);
    const std::vector<ModelessDialogBase*> open = GetModelessDialogs();
    EXPECT_EQ(open.size(), 1u) << "one dialog for the datatype";
    EXPECT_EQ(WindowOf(slot->GetPropertiesDialog()), page);
    EXPECT_TRUE(page->IsVisible());

    // Close the dialog opened last, delete the slot, then activate whatever is still open.
    open.back()->Close();
    Pump();
    delete slot;
    Pump();
    // A dialog that survived the slot would work on a deleted datatype as soon as it is activated.
    // When all is well the list is empty and the loop does nothing.
    for (ModelessDialogBase* dialog : GetModelessDialogs()) dialog->Activate();
    EXPECT_TRUE(GetModelessDialogs().empty()) << "no dialog outlives its datatype";
}

// Sorts through the order dialog twice in the same editor, cancelled first and accepted second.
// The order is only the editor's own until its OK, so the stored elements are compared after both
// passes and once more at the end.
TEST_F(EditDatatypeTest, SortOrdersTheElementsInTheOrderDialog) {
    Datatype* letters = AddEnum("Letters", {"beta", "Alpha", "gamma", "Delta"});
    EditDatatypeDialog* dialog = OpenEditor(letters);
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    struct Row {
        const char* name;
        int code;
        std::vector<std::string> entries;
    };
    const Row rows[] = {
        {"Cancel keeps the order", 0, {"beta", "Alpha", "gamma", "Delta"}},
        {"OK takes it, letters compared without case", 1, {"Alpha", "beta", "Delta", "gamma"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> shown;
        ScriptedAnswer answer;
        answer.kind = DialogKind::Modal;
        answer.code = row.code;
        // Runs while the order dialog is open, inside the press of the editor's sort button. The
        // entries are noted before sorting, so they show what the editor handed over.
        answer.action = [&shown](void* modal) {
            auto* order = dynamic_cast<OrderItemsDialog*>(static_cast<ModalDialog*>(modal));
            ASSERT_NE(order, nullptr);
            DragOutlineList& list = order->GetList();
            for (uint16_t i = 0; i < list.GetItemCount(); ++i) {
                shown.push_back(list.GetItemText(i).Std());
                // The sorting works on the selected entries, so all of them are selected first.
                list.SelectItemPos(i);
            }
            // Sorts in the order dialog; the button has the same number as the one in the editor
            // that opened it.
            DialogDriver(*order).Press("PushButton", 614);
        };
        ScriptedResponder::Push(answer);
        d.Press("PushButton", 614);
        // Equal in both rows: the cancelled sort of the first pass must not show up in the second.
        EXPECT_EQ(shown, (std::vector<std::string>{"beta", "Alpha", "gamma", "Delta"}));
        // Without regard to case Alpha, beta, Delta, gamma is the order; a plain comparison of
        // characters would put Delta before beta.
        EXPECT_EQ(d.Entries("ObjectComboBox", 509), row.entries);
        // A cancelled sort is no edit, so OK comes on only after the accepted one.
        EXPECT_EQ(d.IsEnabled("OKButton", 1), row.code == 1);
        EXPECT_EQ(Elements(letters), (std::vector<std::string>{"beta", "Alpha", "gamma", "Delta"}));
    }
    d.Press("OKButton", 1);
    Pump();
    EXPECT_EQ(Elements(letters), (std::vector<std::string>{"Alpha", "beta", "Delta", "gamma"}));
}

// Chooses "b" at position 0 and sorts, which moves it to 1. Were the old position kept, clearing
// the text would remove "a".
TEST_F(EditDatatypeTest, AChoiceKeepsItsElementWhenSortingMovesIt) {
    Datatype* letters = AddEnum("Letters", {"b", "a"});
    EditDatatypeDialog* dialog = OpenEditor(letters);
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    d.Choose("ObjectComboBox", 509, "b");
    ScriptedAnswer answer;
    answer.kind = DialogKind::Modal;
    answer.code = 1;
    answer.action = [](void* modal) {
        auto* order = dynamic_cast<OrderItemsDialog*>(static_cast<ModalDialog*>(modal));
        order->GetList().SelectItemPos(0);
        order->GetList().SelectItemPos(1);
        DialogDriver(*order).Press("PushButton", 614);
    };
    ScriptedResponder::Push(answer);
    d.Press("PushButton", 614);
    ASSERT_EQ(d.Entries("ObjectComboBox", 509), (std::vector<std::string>{"a", "b"}));
    // Clearing the text now removes "b", where it went.
    d.Type("ObjectComboBox", 509, "");
    EXPECT_EQ(d.Entries("ObjectComboBox", 509), std::vector<std::string>{"a"});
}

// Activates the editor twice, first with nothing changed and then after a change through the
// model. The refill takes everything from the datatype again, so an edit not yet applied is lost
// in the second case.
TEST_F(EditDatatypeTest, AChangeElsewhereRefillsOnActivationWithEachElementOnce) {
    Datatype* color = AddEnum("Color", {"Red", "Green"});
    EditDatatypeDialog* dialog = OpenEditor(color);
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    d.Type("EditorControl", 481, "Unapplied");
    dialog->Activate();
    EXPECT_EQ(d.Text("EditorControl", 481), "Unapplied") << "no change elsewhere: the edit stays";

    // A class's rename replaces the old name in this datatype's comment
    // through the model.
    color->AppendElement("Blue");
    color->SetComment("Drawn by the Renderer.");
    base->ReplaceText("Renderer", "Painter", true, false);
    dialog->Activate();
    // The refill has to empty the box first; adding to the old entries would list Red and Green
    // twice.
    EXPECT_EQ(d.Entries("ObjectComboBox", 509), (std::vector<std::string>{"Red", "Green", "Blue"}));
    EXPECT_EQ(d.Text("EditorControl", 481), "Drawn by the Painter.");
    // After the refill the dialog shows what is stored, so there is nothing to apply.
    EXPECT_FALSE(d.IsEnabled("OKButton", 1));
}

// The name field holds 199 characters, so a name of 250 is shown cut. As long as the field is
// untouched, OK must not take the cut text for a rename; typing 300 characters does rename, to the
// 199 that fit.
TEST_F(EditDatatypeTest, ALongNameIsShownCutAndKeptWholeUnlessRetyped) {
    base->SetWarningsEnabled(true);
    const std::string longName(250, 'L');
    const std::string cut(199, 'L');
    struct Row {
        const char* name;
        std::function<void(DialogDriver&)> edit;
        std::string stored;
    };
    const std::vector<Row> rows = {
        {"left as shown: the whole name stays, nothing asked",
         [](DialogDriver& d) { d.Type("EditorControl", 481, "Long"); }, longName},
        {"a typed name takes at most the field's length",
         [](DialogDriver& d) { d.Type("Edit", 508, std::string(300, 'M')); }, std::string(199, 'M')},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Datatype* datatype = AddTypedef(longName.c_str(), "int");
        ScriptedResponder::ClearLog();
        EditDatatypeDialog* dialog = OpenEditor(datatype);
        ASSERT_NE(dialog, nullptr);
        DialogDriver d(*dialog);
        EXPECT_EQ(d.Text("Edit", 508), cut);
        row.edit(d);
        // A rename from the long name asks (warnings on); the answer keeps the texts.
        if (row.stored != longName) ScriptedResponder::PushButton(MessageResultNo);
        d.Press("OKButton", 1);
        Pump();
        EXPECT_EQ(datatype->GetEditDialog(), nullptr);
        // The question doubles as proof of a rename: one message for the typed name, none when
        // only the comment was edited.
        EXPECT_EQ(MessageCount(), row.stored != longName ? 1u : 0u);
        EXPECT_EQ(std::string(datatype->GetName().GetStr()), row.stored);
        delete datatype;
        Pump();
    }
}

// The button puts the object base's default comment into the text in place of the old one. That
// counts as an edit like any other and is stored by OK.
TEST_F(EditDatatypeTest, DefaultPutsTheObjectBasesDatatypeComment) {
    base->SetDefaultDatatypeComment("Describe the datatype.");
    Datatype* color = AddEnum("Color", {"Red"});
    color->SetComment("Old");
    EditDatatypeDialog* dialog = OpenEditor(color);
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    d.Press("PushButton", 507);
    EXPECT_EQ(d.Text("EditorControl", 481), "Describe the datatype.");
    EXPECT_TRUE(d.IsEnabled("OKButton", 1));
    d.Press("OKButton", 1);
    Pump();
    EXPECT_STREQ(color->GetComment().GetStr(), "Describe the datatype.");
}

}  // namespace
}  // namespace dialogtest
