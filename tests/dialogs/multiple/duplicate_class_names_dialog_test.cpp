// "Duplicate class names": its buttons and answers, and a class paste that
// asks it: renaming, asking again, overwriting, never overwriting a class the
// user may not change.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/multiple/duplicate_class_names_dialog.h"
#include "foundation/transfer_archive.h"
#include "model/class_transfer.h"
#include "model/edit_dialogs.h"
#include "platform/gui/button.h"
#include "services/busy_indicator.h"
#include "tests/dialogs/multiple/multiple_dialog_fixture.h"

namespace dialogtest {
namespace {

using DuplicateUser = std::function<void(DialogDriver&, DuplicateClassNamesDialog&)>;

constexpr uint16_t DuplicateYes = 6;
constexpr uint16_t DuplicateNo = 7;
// The two "Replace" buttons are easy to mix up. By the result table below, DuplicateReplaceAll
// renames the pasted classes and DuplicateReplaceNone overwrites the existing ones.
constexpr uint16_t DuplicateReplaceAll = 450;
constexpr uint16_t DuplicateReplaceNone = 449;

// Fixture for the dialog and for the paste that opens it. The slot "copied" marks contents that
// came from the payload, while "kept" marks Shape as it was just before the paste, so a test can
// tell from the slots whether Shape was overwritten. Scripted users must be queued before the call
// that asks, since the question is answered while that call is running.
class DuplicateClassNamesTest : public MultipleDialogTest {
protected:
    DuplicateClassNamesTest() {
        shape = AddClass("Shape");
        AddSlot(shape, "copied", SlotInteger);
        circle = AddClass("Circle");
        base->SetWarningsEnabled(true);
        // Cleared last, so that building the two classes does not count as a change.
        base->SetModified(false);
    }

    // The classes as a paste reads them from the clipboard.
    static std::unique_ptr<TransferArchive> Payload(ObjectBase* base, std::vector<ModelClass*> classes) {
        TransferArchive written;
        EXPECT_TRUE(WriteClassTransfer(base, classes, written));
        // The array is owned by the unique_ptr from here on and is released when the function
        // returns.
        std::unique_ptr<uint8_t[]> bytes(written.CopyToHeap());
        // The first word counts the bytes that follow it.
        const uint32_t rest = written.GetPosition() - 4;
        // Stores the count low byte first. With 300 bytes written, rest is 296 or 0x128, so the
        // first four bytes become 0x28, 0x01, 0x00, 0x00.
        for (int i = 0; i < 4; ++i) bytes[size_t(i)] = uint8_t(rest >> (8 * i));
        auto pasted = std::make_unique<TransferArchive>();
        EXPECT_TRUE(pasted->PasteFromBytes(bytes.get(), written.GetPosition()));
        return pasted;
    }

    // Copies Shape, then renames its slot to "kept": an overwritten Shape has
    // "copied" again. Pastes with the users of the questions queued.
    void PasteShape(std::vector<DuplicateUser> users) {
        // The payload has to be written before the rename below; otherwise it would carry "kept"
        // too and an overwrite could not be seen.
        std::unique_ptr<TransferArchive> payload = Payload(base, {shape});
        shape->FindDataSlot("copied")->SetName("kept");
        // The rename is the test's own change. With the flag cleared after it, IsModified tells
        // what the paste did.
        base->SetModified(false);
        // Queued in the order in which the questions are expected. The vector is the function's
        // own copy, so moving out of it leaves the users of the parameter row intact.
        for (DuplicateUser& user : users) WhenAsked<DuplicateClassNamesDialog>(std::move(user));
        EXPECT_TRUE(ReadClassTransfer(base, nullptr, *payload));
        EXPECT_EQ(ScriptedResponder::Pending(), 0u) << "every question was asked";
    }
public:
    // Builds a scripted user that checks which class is asked about, types a name if one is given,
    // and presses the button. With a null newName the proposed name stays in the field. The lambda
    // copies the pointer and not the text, so newName must outlive the question; string literals
    // do. It is public because the parameter tables outside the class call it.
    static DuplicateUser Answer(uint16_t button, const char* newName = nullptr) {
        return [=](DialogDriver& d, DuplicateClassNamesDialog&) {
            EXPECT_EQ(d.Text("Edit", 484), "Shape");
            if (newName) d.Type("Edit", 1389, newName);
            d.Press("PushButton", button);
        };
    }

protected:
    // True once the slot from the payload is back, since PasteShape renamed Shape's own one.
    bool ShapeOverwritten() const { return shape->FindDataSlot("copied") != nullptr; }
    size_t ClassCount() const { return size_t(base->GetClassList().Count()); }

    ModelClass* shape = nullptr;
    ModelClass* circle = nullptr;
};

// ---------------------------------------------------------------------------
// The dialog

TEST_F(DuplicateClassNamesTest, OpensWithBothNamesAndEveryAnswerEnabled) {
    DuplicateClassNamesDialog dialog(main.get(), String("Shape"), String("Shape_1"));
    DialogDriver d(dialog);
    EXPECT_EQ(d.Text("Edit", 484), "Shape");
    EXPECT_TRUE(d.IsReadOnly("Edit", 484));
    EXPECT_EQ(d.Text("Edit", 1389), "Shape_1");
    EXPECT_FALSE(d.IsReadOnly("Edit", 1389));
    for (uint16_t button : {DuplicateYes, DuplicateNo, DuplicateReplaceAll, DuplicateReplaceNone})
        EXPECT_TRUE(d.IsEnabled("PushButton", button)) << button;
}

TEST_F(DuplicateClassNamesTest, AnEmptyNewNameDisablesEveryAnswer) {
    DuplicateClassNamesDialog dialog(main.get(), String("Shape"), String("Shape_1"));
    DialogDriver d(dialog);
    d.Type("Edit", 1389, "");
    for (uint16_t button : {DuplicateYes, DuplicateNo, DuplicateReplaceAll, DuplicateReplaceNone})
        EXPECT_FALSE(d.IsEnabled("PushButton", button)) << button;
    // A single character is enough to enable the four buttons again.
    d.Type("Edit", 1389, "E");
    for (uint16_t button : {DuplicateYes, DuplicateNo, DuplicateReplaceAll, DuplicateReplaceNone})
        EXPECT_TRUE(d.IsEnabled("PushButton", button)) << button;
    EXPECT_EQ(dialog.GetNewName().Std(), "E");
}

struct AnswerCase {
    const char* name;
    uint16_t button;   // 0: the window is closed
    int result;
};

class DuplicateAnswerTest : public DuplicateClassNamesTest, public ::testing::WithParamInterface<AnswerCase> {};

// Runs the question through the dialog makers, as model code reaches it, instead of building the
// dialog directly. For button 0 the user returns without pressing anything, which counts as
// closing the window and gives -1.
TEST_P(DuplicateAnswerTest, EachButtonEndsWithItsResultAndTheNameAsLeft) {
    const AnswerCase& row = GetParam();
    WhenAsked<DuplicateClassNamesDialog>([&](DialogDriver& d, DuplicateClassNamesDialog&) {
        d.Type("Edit", 1389, "Ellipse");
        if (row.button) d.Press("PushButton", row.button);
    });
    // The field works both ways: it brings in the proposal and takes back the typed name. The name
    // comes back even when the window is closed, so a caller has to look at the result before
    // using it.
    StringI field("Shape_1");
    EXPECT_EQ(GetModelDialogMakers().runDuplicateClassNames(main.get(), StringI("Shape"), field), row.result);
    EXPECT_STREQ(field.GetStr(), "Ellipse");
}

// Yes and No answer for one class; the other two carry results of their own, which the paste
// applies to later duplicates as well.
INSTANTIATE_TEST_SUITE_P(
    Buttons, DuplicateAnswerTest,
    ::testing::Values(AnswerCase{"Yes", DuplicateYes, DuplicateRename},
                      AnswerCase{"No", DuplicateNo, DuplicateOverwrite},
                      AnswerCase{"ReplaceAll", DuplicateReplaceAll, DuplicateRenameAll},
                      AnswerCase{"ReplaceNone", DuplicateReplaceNone, DuplicateOverwriteAll},
                      AnswerCase{"Closed", 0, -1}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// The wait pointer as the window layer shows it.
class WaitPointerOfTheTest : public BusyIndicatorHooks {
public:
    // The two wait state functions are the ones that matter here; the other overrides are empty
    // because the interface demands them.
    void SetWaitState(bool on) override { waiting = on; }
    bool GetWaitState() const override { return waiting; }
    void EnableWindow(Window*, bool) override {}
    void ShowStatusText(const String&) override {}
    void OpenProgressBox(const String&, bool) override {}
    void SetProgressTitle(const String&) override {}
    void SetProgressStatus(const String&) override {}
    void CloseProgressBox() override {}
    void Reschedule() override {}

    bool waiting = false;
};

// Checks the wait state at three moments: on before the question, off while the user answers, on
// again afterwards.
TEST_F(DuplicateClassNamesTest, TheQuestionIsAskedWithoutTheWaitPointer) {
    BusyIndicator& busy = GetBusyIndicator();
    // Remembered so that it can be put back at the end. The replacement is a local object, and the
    // indicator would otherwise keep a pointer to it after the test.
    BusyIndicatorHooks* installed = busy.GetHooks();
    WaitPointerOfTheTest pointer;
    busy.SetHooks(&pointer);
    // Must follow SetHooks, so that the wait state is switched on in the test's own pointer.
    busy.BeginWait();
    ASSERT_TRUE(pointer.waiting);
    WhenAsked<DuplicateClassNamesDialog>([&](DialogDriver& d, DuplicateClassNamesDialog&) {
        EXPECT_FALSE(pointer.waiting);
        d.Press("PushButton", DuplicateNo);
    });
    StringI field("Shape_1");
    EXPECT_EQ(GetModelDialogMakers().runDuplicateClassNames(main.get(), StringI("Shape"), field), DuplicateOverwrite);
    EXPECT_TRUE(pointer.waiting) << "the wait pointer is back";
    busy.EndWait();
    busy.SetHooks(installed);
}

// ---------------------------------------------------------------------------
// The paste that asks it

struct PasteCase {
    const char* name;
    bool protectShape;
    // One user for each expected question, in order. PasteShape checks that none is left over.
    std::vector<DuplicateUser> users;
    const char* madeClass;   // the class the paste made, or null
    bool overwritten;        // Shape took the pasted contents
};

class DuplicatePasteTest : public DuplicateClassNamesTest, public ::testing::WithParamInterface<PasteCase> {};

// Each row pastes a copy of Shape into a base that still has Shape. The outcome is either a third
// class holding "copied", an overwritten Shape, or no change at all.
TEST_P(DuplicatePasteTest, PasteFollowsTheAnswer) {
    const PasteCase& row = GetParam();
    // The protection has to be in place before the paste, which decides by it whether overwriting
    // is possible.
    if (row.protectShape) Protect(shape);
    PasteShape(row.users);
    EXPECT_EQ(ShapeOverwritten(), row.overwritten);
    // The reverse check: an overwrite replaces Shape's slots, so "kept" must be gone, and without
    // an overwrite it must still be there.
    EXPECT_EQ(shape->FindDataSlot("kept") != nullptr, !row.overwritten) << "Shape's own slot";
    if (row.madeClass) {
        ModelClass* made = base->FindClass(row.madeClass);
        ASSERT_NE(made, nullptr);
        EXPECT_NE(made->FindDataSlot("copied"), nullptr);
        // Shape and Circle plus the new class.
        EXPECT_EQ(ClassCount(), 3u);
    } else {
        EXPECT_EQ(ClassCount(), 2u);
    }
    // Closing the question leaves the base unmodified, although ReadClassTransfer still returns
    // true in PasteShape.
    EXPECT_EQ(base->IsModified(), row.madeClass || row.overwritten);
}

// For a protected Shape, the overwriting answers lead to a new class instead. It gets the
// generated name "Shape_1" even where "Ellipse" was typed, because a typed name counts with Yes.
INSTANTIATE_TEST_SUITE_P(
    Answers, DuplicatePasteTest,
    ::testing::Values(
        PasteCase{"YesTakesTheProposal", false, {DuplicateClassNamesTest::Answer(DuplicateYes)}, "Shape_1", false},
        PasteCase{"YesTakesTheTypedName", false, {DuplicateClassNamesTest::Answer(DuplicateYes, "Ellipse")},
                  "Ellipse", false},
        PasteCase{"YesWithATakenNameAsksAgainWithIt",
                  false,
                  {DuplicateClassNamesTest::Answer(DuplicateYes, "Circle"),
                   [](DialogDriver& d, DuplicateClassNamesDialog&) {
                       EXPECT_EQ(d.Text("Edit", 484), "Shape");
                       EXPECT_EQ(d.Text("Edit", 1389), "Circle");
                       d.Type("Edit", 1389, "Oval");
                       d.Press("PushButton", DuplicateYes);
                   }},
                  "Oval", false},
        PasteCase{"NoOverwrites", false, {DuplicateClassNamesTest::Answer(DuplicateNo)}, nullptr, true},
        PasteCase{"ReplaceNoneOverwrites", false, {DuplicateClassNamesTest::Answer(DuplicateReplaceNone)}, nullptr,
                  true},
        PasteCase{"NoNeverOverwritesAClassTheUserMayNotChange", true,
                  {DuplicateClassNamesTest::Answer(DuplicateNo, "Ellipse")}, "Shape_1", false},
        PasteCase{"ReplaceNoneNeverOverwritesAClassTheUserMayNotChange", true,
                  {DuplicateClassNamesTest::Answer(DuplicateReplaceNone)}, "Shape_1", false},
        PasteCase{"ClosedPastesNothing", false,
                  {[](DialogDriver&, DuplicateClassNamesDialog&) {}}, nullptr, false}),
    [](const ::testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.name); });

// Both pasted classes are duplicates but one user is queued. The answer given for Shape therefore
// has to cover Circle too, which gets the generated name "Circle_1".
TEST_F(DuplicateClassNamesTest, ReplaceAllRenamesEveryLaterDuplicateUnasked) {
    std::unique_ptr<TransferArchive> payload = Payload(base, {shape, circle});
    WhenAsked<DuplicateClassNamesDialog>(Answer(DuplicateReplaceAll, "Ellipse"));
    EXPECT_TRUE(ReadClassTransfer(base, nullptr, *payload));
    EXPECT_EQ(ScriptedResponder::Pending(), 0u);
    EXPECT_NE(base->FindClass("Shape_1"), nullptr) << "a generated name, not the typed one";
    EXPECT_NE(base->FindClass("Circle_1"), nullptr);
    EXPECT_EQ(base->FindClass("Ellipse"), nullptr);
    // The two originals and two renamed copies.
    EXPECT_EQ(ClassCount(), 4u);
}

TEST_F(DuplicateClassNamesTest, Screenshot) {
    DuplicateClassNamesDialog dialog(main.get(), String("GeometricShape"), String("GeometricShape_1"));
    dialog.Show();
    Shot(dialog, "1388_duplicate_class_names");
}

}  // namespace
}  // namespace dialogtest
