// Views with their classes, records and windows, and the snap grid.
#include "model/view.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/file_primitives.h"
#include "model/file_version.h"
#include "tests/model/relations_fixture.h"

namespace {

using testrelations::FakeWindow;
using testrelations::RelationsFixture;
using testrelations::TempFile;

// A new grid is enabled with steps of 10, as the cases need. A coordinate halfway between two
// multiples goes to the one farther from zero: 15 becomes 20, 5 becomes 10, and -5 becomes -10,
// while -4 becomes 0. The last case is the edge of the range: the nearest multiple of 32767 would
// be 32770, but the result stays at 32767, likewise on the negative side.
TEST(SnapGridTest, SnapsToTheNearestMultipleHalvesAwayFromZero) {
    SnapGrid grid;
    struct Case {
        Point in, out;
    } cases[] = {
        {{4, 15}, {0, 20}}, {{-5, -4}, {-10, 0}}, {{5, -15}, {10, -20}}, {{14, 16}, {10, 20}},
        {{0, 0}, {0, 0}},   {{32767, -32767}, {32767, -32767}},
    };
    for (const Case& c : cases) EXPECT_EQ(grid.SnapPoint(c.in), c.out) << c.in;

    // Each axis has its own step. With 7 across, 10 lies 3 from 7 and 4 from 14, so it becomes 7;
    // with 3 down, it becomes 9.
    grid.Set(true, Size(7, 3));
    EXPECT_EQ(grid.SnapPoint(Point(10, 10)), Point(7, 9));
    // Only the position of a rectangle snaps: 11 becomes 14 and 1 becomes 0. The size 30 by 20 is
    // kept although neither side is a multiple of its step, so snapping moves a rectangle but
    // doesn't resize it.
    EXPECT_EQ(grid.SnapRectangle(Rectangle(Point(11, 1), Size(30, 20))), Rectangle(Point(14, 0), Size(30, 20)));

    // A disabled grid hands the point back as it is; enabled, the same steps would give (0, 20).
    grid.Set(false, Size(10, 10));
    EXPECT_EQ(grid.SnapPoint(Point(4, 15)), Point(4, 15));
}

TEST(SnapGridTest, SizeZeroIsTakenAsOneOnSettingAndReading) {
    SnapGrid grid;
    // Zero and negative steps both become 1, which leaves whole coordinates where they are and
    // keeps a zero out of the snapping arithmetic.
    grid.Set(true, Size(0, -3));
    EXPECT_EQ(grid.GetSize(), Size(1, 1));
    EXPECT_EQ(grid.SnapPoint(Point(-7, 9)), Point(-7, 9));

    // The record is stored by hand because Set would already have raised the zero. This way a zero
    // step reaches Read itself, which must correct it too: flag, width and height go in, and (0,
    // 25) comes out as (1, 25).
    TempFile file;
    StoreBool(file.Get(), 0);
    StoreShort(file.Get(), 0);
    StoreShort(file.Get(), 25);
    file.Rewind();
    SnapGrid read;
    read.Read(file.Get());
    EXPECT_FALSE(read.IsEnabled());
    EXPECT_EQ(read.GetSize(), Size(1, 25));
}

TEST(SnapGridTest, RecordRoundTrip) {
    SnapGrid grid;
    grid.Set(false, Size(16, 40000));   // beyond the coordinate range: the largest step
    TempFile file;
    grid.Write(file.Get());
    // The record has a fixed length. A change here would shift whatever is stored after a grid, so
    // older files would no longer be read in step.
    EXPECT_EQ(file.Size(), 6);
    file.Rewind();
    SnapGrid read;
    read.Read(file.Get());
    EXPECT_FALSE(read.IsEnabled());
    EXPECT_EQ(read.GetSize(), Size(16, SnapGrid::MaxStep));
}

TEST(SnapGridTest, ChangeGridDialogAnswersWhetherConfirmed) {
    SnapGrid grid;
    EXPECT_FALSE(ShowChangeGridDialog(&grid, nullptr));   // no dialog available
    GetRelationsServices().runChangeGrid = [](Window*, SnapGrid* g) {
        g->Set(false, Size(0, 8));
        return true;
    };
    EXPECT_TRUE(ShowChangeGridDialog(&grid, nullptr));
    EXPECT_FALSE(grid.IsEnabled());
    EXPECT_EQ(grid.GetSize(), Size(1, 8));
    // The services outlive this test, and it has no fixture of its own to restore them, so the
    // dialog is taken out by hand.
    ResetRelationsServices();
}

class ViewTest : public RelationsFixture {
protected:
    // Construction and entry in the base's view list are separate steps. Tests that need only the
    // view itself construct it directly.
    View* AddView(const char* name) {
        auto* view = new View(&base);
        view->SetName(name);
        base.GetViewList().Append(view);
        return view;
    }
    // Counts the matching records instead of asking FindViewRecord, which gives back a single
    // record and so couldn't show a duplicate.
    int RecordsFor(ModelClass* cls, View* view) {
        int n = 0;
        for (ClassViewRecord* record : cls->GetViewRecords().Items<ClassViewRecord>())
            n += record->GetView() == view;
        return n;
    }
};

TEST_F(ViewTest, NewViewHasTheDefaults) {
    View view(&base);
    EXPECT_STREQ(view.GetName().GetStr(), "Unnamed");
    EXPECT_TRUE(view.AddsNewClasses());
    EXPECT_TRUE(view.GetSnapGrid().IsEnabled());
    EXPECT_EQ(view.GetSnapGrid().GetSize(), Size(10, 10));
    // Room for three characters and the terminator, so the copied name is cut to "Unn" and still
    // ends properly.
    char buffer[4];
    view.CopyNameTo(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Unn");
}

TEST_F(ViewTest, AddClassHonoursTheAutomaticFlagUnlessForced) {
    ModelClass* a = AddClass("A");
    View* view = AddView("V");
    view->SetAddsNewClasses(false);
    // Cleared after the setup, so that the flag read below tells only what the refused AddClass
    // did.
    base.SetModified(false);
    view->AddClass(a, false);
    EXPECT_FALSE(view->ContainsClass(a));
    EXPECT_EQ(RecordsFor(a, view), 0);
    EXPECT_FALSE(base.IsModified());

    // Forcing overrides the flag. The second call must change nothing: one entry in the class list
    // and one record, not two.
    view->AddClass(a, true);
    view->AddClass(a, true);
    EXPECT_EQ(view->GetClassList().Count(), 1);
    EXPECT_EQ(RecordsFor(a, view), 1);
    ClassViewRecord* record = a->FindViewRecord(view);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetX(), 0);
    EXPECT_EQ(record->GetY(), 0);
    EXPECT_TRUE(base.IsModified());

    // The list entry and the record in the class go together; a record left behind would still
    // point to the view.
    view->RemoveClass(a);
    EXPECT_FALSE(view->ContainsClass(a));
    EXPECT_EQ(RecordsFor(a, view), 0);
}

TEST_F(ViewTest, NewClassesReachTheViewsThatTakeThem) {
    View* automatic = AddView("auto");
    View* manual = AddView("manual");
    manual->SetAddsNewClasses(false);
    ModelClass* a = AddClass("A");
    // Both views are in the list when the notice arrives, so the flag of each one alone decides
    // whether it takes the class.
    base.OnClassAdded(a);
    EXPECT_TRUE(automatic->ContainsClass(a));
    EXPECT_FALSE(manual->ContainsClass(a));
    // A class that goes leaves its views.
    delete a;
    EXPECT_EQ(automatic->GetClassList().Count(), 0);
}

// The record is built by hand in the order Read takes it: name, comment, flag, count, class names,
// stamp, grid. The count of 4 includes the names that will be skipped, so all four must be
// consumed before the stamp; the creator "XY" proves that they were. For version 47 the grid bytes
// are there but stay unread, and the view keeps its default grid.
TEST_F(ViewTest, RecordSkipsUnknownAndRepeatedClassesAndReadsTheGridFromVersion48) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    for (int32_t version : {47, 48}) {
        TempFile file;
        StoreStringI(file.Get(), StringI("Design"));
        StoreStringI(file.Get(), StringI("the core"));
        StoreBool(file.Get(), 0);
        StoreShort(file.Get(), 4);
        for (const char* name : {"A", "Gone", "A", "B"}) StoreStringI(file.Get(), StringI(name));
        ElementStamp stamp;
        stamp.SetCreator("XY");
        stamp.Write(file.Get());
        StoreBool(file.Get(), 0);
        StoreShort(file.Get(), 20);
        StoreShort(file.Get(), 5);
        file.Rewind();

        View view(&base);
        view.Read(file.Get(), &base, FileFormat{version, FileKindPlain});
        EXPECT_STREQ(view.GetName().GetStr(), "Design");
        EXPECT_STREQ(view.GetComment().GetStr(), "the core");
        EXPECT_FALSE(view.AddsNewClasses());
        ASSERT_EQ(view.GetClassList().Count(), 2);
        EXPECT_EQ(view.GetClassList().GetObject(1), a);
        EXPECT_EQ(view.GetClassList().GetObject(2), b);
        EXPECT_STREQ(view.GetCreator().GetStr(), "XY");
        if (version == 47) {
            EXPECT_TRUE(view.GetSnapGrid().IsEnabled());
            EXPECT_EQ(view.GetSnapGrid().GetSize(), Size(10, 10));
        } else {
            EXPECT_FALSE(view.GetSnapGrid().IsEnabled());
            EXPECT_EQ(view.GetSnapGrid().GetSize(), Size(20, 5));
        }
        // Reading made no records; the relationship part brings them.
        EXPECT_EQ(a->FindViewRecord(&view), nullptr);
    }
}

TEST_F(ViewTest, RecordRoundTrip) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    View written(&base);
    written.SetName("Overview");
    written.SetComment("all of it");
    // B is added before A, against the order in which the classes were made, so the check of the
    // first entry shows that the view's own order is saved.
    written.AddClass(b, true);
    written.AddClass(a, true);
    written.GetSnapGrid().Set(true, Size(8, 12));
    TempFile file;
    written.Write(file.Get());
    file.Rewind();
    View read(&base);
    read.Read(file.Get(), &base, FileFormat{});
    EXPECT_STREQ(read.GetName().GetStr(), "Overview");
    EXPECT_STREQ(read.GetComment().GetStr(), "all of it");
    ASSERT_EQ(read.GetClassList().Count(), 2);
    EXPECT_EQ(read.GetClassList().GetObject(1), b);
    EXPECT_EQ(read.GetSnapGrid().GetSize(), Size(8, 12));
    // The time must come from the record, replacing the one the new view got when it was
    // constructed.
    EXPECT_EQ(read.GetCreationTime(), written.GetCreationTime());
}

TEST_F(ViewTest, RecordHoldsAtMost32767Classes) {
    ModelClass* a = AddClass("A");
    View written(&base);
    // Appending straight to the list goes round AddClass, which would refuse the repetition. The
    // count is stored as a signed 16-bit number, so 32769 entries are two more than it can tell.
    for (int i = 0; i < 32769; ++i) written.GetClassList().Append(a);   // one class, listed again and again
    written.GetSnapGrid().Set(true, Size(8, 12));
    TempFile file;
    written.Write(file.Get());
    file.Rewind();
    View read(&base);
    read.Read(file.Get(), &base, FileFormat{});
    // What follows the names is read in its place: exactly 32767 were written.
    EXPECT_EQ(read.GetSnapGrid().GetSize(), Size(8, 12));
    EXPECT_EQ(read.GetCreationTime(), written.GetCreationTime());
    EXPECT_EQ(std::fgetc(file.Get()), EOF);
    // Reading drops repeated names, so the 32767 stored ones leave a single entry.
    EXPECT_EQ(read.GetClassList().Count(), 1);
}

TEST_F(ViewTest, DeletingAViewTurnsItsWindowsToAllClassesAndDropsItsRecordsAndLines) {
    std::vector<std::string> log;
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    View* view = AddView("V");
    view->AddClass(a, true);
    // A record without a view, beside the one AddClass made for the view. Deleting the view must
    // tell the two apart, as it must for the two line layouts below.
    a->GetViewRecords().Append(new ClassViewRecord(nullptr, 3, 4));
    Slot* slot = AddSlot(a, "b", SlotReference, b);
    slot->GetRelationship()->FindLineLayout(view, true);
    slot->GetRelationship()->FindLineLayout(nullptr, true);

    FakeWindow first(log, "w1"), second(log, "w2");
    // Stands in for the service that moves a window to another view: it leaves the old view before
    // it joins the new one. Deleting the view calls it with null, so RemoveWindow shortens the
    // window list while the view is still working through it.
    GetRelationsServices().setWindowView = [&](ObjectBaseWindow* window, View* shown) {
        auto* fake = static_cast<FakeWindow*>(window);
        if (fake->view_) fake->view_->RemoveWindow(window);
        fake->view_ = shown;
        if (shown) shown->AddWindow(window);
    };
    GetRelationsServices().setWindowView(&first, view);
    GetRelationsServices().setWindowView(&second, view);
    ASSERT_EQ(view->GetWindowList().Count(), 2);

    delete view;
    EXPECT_EQ(first.view_, nullptr);
    EXPECT_EQ(second.view_, nullptr);
    // Each window is refreshed once, in the order of joining.
    EXPECT_EQ(log, (std::vector<std::string>{"w1:Refresh0", "w2:Refresh0"}));
    EXPECT_EQ(base.GetViewList().Count(), 0);
    ASSERT_EQ(a->GetViewRecords().Count(), 1);   // the record without view stays
    EXPECT_EQ(static_cast<ClassViewRecord*>(a->GetViewRecords().GetObject(1))->GetX(), 3);
    EXPECT_EQ(slot->GetRelationship()->GetLineLayouts().Count(), 1);
}

TEST_F(ViewTest, EditDialogIsMadeOnceAndDeletedWithTheView) {
    std::vector<std::string> log;
    int made = 0;
    // The dialog is handed over to the view, which keeps it for later calls and deletes it. The
    // function refers to locals of this test, so it mustn't be called after the test has ended.
    GetRelationsServices().editView = [&](Window*, View*) {
        ++made;
        return new FakeWindow(log, "dialog");
    };
    auto* view = new View(&base);
    view->ShowEditDialog(nullptr);
    view->ShowEditDialog(nullptr);
    EXPECT_EQ(made, 1);
    // The second call shows and raises the dialog already made.
    EXPECT_EQ(log, (std::vector<std::string>{"dialog:Show", "dialog:ToTop", "dialog:Show", "dialog:ToTop"}));
    delete view;
    EXPECT_EQ(log.back(), "dialog:deleted");
}

}  // namespace
