// Faults found in a review of the object base files: changes made while a
// save processes pending events, files that are no regular files, and
// relationship types of an unknown kind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "foundation/file_primitives.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/slot.h"
#include "model/relationship_type.h"
#include "model/view.h"
#include "objectbase/object_base_document.h"
#include "objectbase/object_base_file.h"
#include "objectbase/object_base_services.h"
#include "platform/tools/scripted_responder.h"
#include "services/busy_indicator.h"
#include "services/message_box.h"
#include "tests/objectbase/fixture_writer.h"
#include "tests/objectbase/object_base_test_support.h"

namespace {

using testob::AddClass;
using testob::AddSlot;

// Busy hooks that run an action at one of the pending-event passes.
class ActingHooks : public BusyIndicatorHooks {
public:
    ActingHooks(int when, std::function<void()> action) : when_(when), action_(std::move(action)) {}
    void SetWaitState(bool) override {}
    bool GetWaitState() const override { return false; }
    void EnableWindow(Window*, bool) override {}
    void ShowStatusText(const String&) override {}
    void OpenProgressBox(const String&, bool) override {}
    void SetProgressTitle(const String&) override {}
    void SetProgressStatus(const String&) override {}
    void CloseProgressBox() override {}
    void Reschedule() override {
        if (++calls_ == when_ && action_) action_();
    }
    int Calls() const { return calls_; }

private:
    int when_;
    int calls_ = 0;
    std::function<void()> action_;
};

class ReviewRegressionsTest : public testob::ObjectBaseTest {
protected:
    ~ReviewRegressionsTest() override {
        GetBusyIndicator().SetHooks(oldHooks_);
        ResetObjectBaseFileServices();
        EXPECT_EQ(ScriptedResponder::Pending(), 0u) << "an expected dialog was not shown";
    }

    BusyIndicatorHooks* oldHooks_ = GetBusyIndicator().GetHooks();
};

// A change made by an event processed between the sections of a save may be
// missing from the file; the object base must stay modified, or closing it
// loses the change without a question.
TEST_F(ReviewRegressionsTest, ChangeDuringASaveKeepsTheObjectBaseModified) {
    const std::string path = Path("late.zub");
    for (int when : {3, 6, 9}) {
        ObjectBase* base = NewObjectBase();
        base->SetWarningsEnabled(false);
        AddClass(base, "A");
        base->SetModified(true);
        ActingHooks hooks(when, [base] {
            AddClass(base, "Late");
            base->SetModified(true);
        });
        GetBusyIndicator().SetHooks(&hooks);
        ASSERT_TRUE(ObjectBaseDocument::Save(*base, nullptr, String(path.c_str())));
        GetBusyIndicator().SetHooks(oldHooks_);
        ASSERT_GE(hooks.Calls(), when);
        EXPECT_TRUE(base->IsModified()) << when;

        // The close asks, and Yes writes the late class.
        ScriptedResponder::PushButton(MessageResultYes);
        ASSERT_TRUE(ObjectBaseDocument::Close(*base, false));
        ObjectBase* loaded = NewObjectBase();
        ASSERT_TRUE(ObjectBaseDocument::Open(*loaded, String(path.c_str()), nullptr));
        EXPECT_NE(loaded->FindClass("Late"), nullptr) << when;
        ObjectBaseDocument::Close(*loaded, false);
    }

    // Without a change the save still clears the flag; a failed save keeps it.
    ObjectBase* base = NewObjectBase();
    base->SetModified(true);
    ASSERT_TRUE(ObjectBaseDocument::Save(*base, nullptr, String(path.c_str())));
    EXPECT_FALSE(base->IsModified());
    base->SetModified(true);
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_FALSE(ObjectBaseDocument::Save(*base, nullptr, String(Path("missing/dir.zub").c_str())));
    EXPECT_TRUE(base->IsModified());
}

// A path that names a device (here through a link that looks like an object
// base) is refused at once instead of being read without end.
TEST_F(ReviewRegressionsTest, DeviceBehindAnObjectBaseNameIsRefused) {
    if (!std::filesystem::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero";
    std::filesystem::create_symlink("/dev/zero", dir / "device.zub");
    const std::string path = Path("device.zub");
    ObjectBase* base = NewObjectBase();
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_FALSE(ObjectBaseDocument::Open(*base, String(path.c_str()), nullptr));
    EXPECT_EQ(ScriptedResponder::Log().back().text, String(path.c_str()) + ": The file cannot be opened.");
    EXPECT_EQ(base->GetFile(), nullptr);
    ObjectBaseDocument::Close(*base, false);
}

// Relationship types of a kind outside 0 to 2 become references, as
// relationships do.
TEST_F(ReviewRegressionsTest, RelationshipTypeKindsOutsideTheRangeBecomeReferences) {
    fixture::File file;
    fixture::RelationshipType odd;
    odd.name = "odd";
    odd.kind = 7;
    fixture::RelationshipType negative;
    negative.name = "negative";
    negative.kind = 0xFFFF;
    fixture::RelationshipType member;
    member.name = "member";
    member.kind = 1;
    file.relationshipPart.forwardTypes = {odd, negative, member};
    ObjectBase* base = NewObjectBase();
    ASSERT_EQ(testob::ReadFromBytes(*base, fixture::WriteFile(file)), FileReadResult::Ok);
    IndexedList& types = base->GetForwardRelationshipTypes();
    ASSERT_EQ(types.Count(), 3);
    EXPECT_EQ(static_cast<RelationshipType*>(types.GetObject(1))->GetKind(), 2);
    EXPECT_EQ(static_cast<RelationshipType*>(types.GetObject(2))->GetKind(), 2);
    EXPECT_EQ(static_cast<RelationshipType*>(types.GetObject(3))->GetKind(), 1);
}

// Positions name their view by its name. Two views of one name each keep
// their classes and positions.
TEST_F(ReviewRegressionsTest, ViewsOfTheSameNameKeepTheirClasses) {
    ObjectBase* base = NewObjectBase();
    ModelClass* a = AddClass(base, "A");
    ModelClass* b = AddClass(base, "B");
    View* first = new View(base);
    View* second = new View(base);
    first->SetName("Overview");
    second->SetName("Overview");
    base->GetViewList().Append(first);
    base->GetViewList().Append(second);
    second->AddClass(b, true);
    first->AddClass(a, true);
    second->AddClass(a, true);
    a->FindViewRecord(first)->SetPosition(10, 20);
    a->FindViewRecord(second)->SetPosition(30, 40);
    b->FindViewRecord(second)->SetPosition(50, 60);

    ObjectBase* loaded = NewObjectBase();
    ASSERT_EQ(testob::ReadFromBytes(*loaded, testob::WriteToBytes(*base)), FileReadResult::Ok);
    ASSERT_EQ(loaded->GetViewList().Count(), 2);
    auto* one = static_cast<View*>(loaded->GetViewList().GetObject(1));
    auto* two = static_cast<View*>(loaded->GetViewList().GetObject(2));
    ModelClass* la = loaded->FindClass("A");
    ModelClass* lb = loaded->FindClass("B");
    EXPECT_EQ(one->GetClassList().Count(), 1);
    EXPECT_EQ(two->GetClassList().Count(), 2);
    EXPECT_TRUE(two->ContainsClass(lb));
    ASSERT_NE(la->FindViewRecord(one), nullptr);
    ASSERT_NE(la->FindViewRecord(two), nullptr);
    ASSERT_NE(lb->FindViewRecord(two), nullptr);
    EXPECT_EQ(lb->FindViewRecord(one), nullptr);
    EXPECT_EQ(lb->FindViewRecord(two)->GetX(), 50);
    EXPECT_EQ(lb->FindViewRecord(two)->GetY(), 60);
    EXPECT_EQ(testob::Describe(*loaded), testob::Describe(*base));
}

TEST_F(ReviewRegressionsTest, OfClassesOfOneNameTheFirstListedIsFoundAfterReading) {
    for (bool withNested : {false, true}) {
        SCOPED_TRACE(withNested ? "with a nested class" : "top-level classes only");
        ObjectBase* base = NewObjectBase();
        AddClass(base, "Twin");
        AddSlot(AddClass(base, "Twin"), "second", SlotLong);
        if (withNested) {
            Slot* slot = AddSlot(AddClass(base, "Outer"), "Inner", SlotNestedClass);
            auto* inner = new ModelClass(base, slot);
            base->GetClassList().Append(inner);
            slot->SetNestedClass(inner);
            inner->SetEnclosingSlot(slot);
        }
        ObjectBase* loaded = NewObjectBase();
        ASSERT_EQ(testob::ReadFromBytes(*loaded, testob::WriteToBytes(*base)), FileReadResult::Ok);
        auto* first = static_cast<ModelClass*>(loaded->GetClassList().GetObject(1));
        auto* second = static_cast<ModelClass*>(loaded->GetClassList().GetObject(2));
        ASSERT_EQ(second->GetSlotList().Count(), 1);
        EXPECT_EQ(loaded->FindClass("Twin"), first);
        if (withNested) {
            EXPECT_NE(loaded->FindClass("Outer::Inner"), nullptr);
        }
        // The first one renamed, the other one is found under the name.
        first->SetName(StringI("Single"));
        EXPECT_EQ(loaded->FindClass("Twin"), second);
    }
}

// A module's element list is read before its stamp: the module keeps the
// stored stamp, and changes after the reading stamp it again.
TEST_F(ReviewRegressionsTest, ModulesKeepTheStoredStampAndLaterChangesStampThem) {
    SetClockSource([] { return time_t{5000}; });
    struct ClockBack {
        ~ClockBack() { SetClockSource({}); }
    } clockBack;
    ObjectBase* base = NewObjectBase();
    auto* module = new Module(base, StringI("tools"));
    new MetaCommandElement(module, MetaModuleComment);
    new MetaCommandElement(module, MetaModuleComment);
    module->SetLastChanger("CH");
    module->SetChangeTime(222);
    ObjectBase* loaded = NewObjectBase();
    ASSERT_EQ(testob::ReadFromBytes(*loaded, testob::WriteToBytes(*base)), FileReadResult::Ok);
    Module* read = loaded->FindModule("tools");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetElements().Count(), 2);
    EXPECT_STREQ(read->GetLastChanger().GetStr(), "CH");
    EXPECT_EQ(read->GetChangeTime(), 222u);
    new MetaCommandElement(read, MetaModuleComment);
    EXPECT_EQ(read->GetChangeTime(), 5000u);
}

// A stored string count of 0xFFFFFFFF in a file that long leaves no room for
// the terminator: it is the end of the usable data, not a tiny block filled
// with four gigabytes.
TEST_F(ReviewRegressionsTest, LargestStringCountIsTheEndOfTheData) {
    const std::string path = Path("sparse.bin");
    FILE* file = std::fopen(path.c_str(), "w+b");
    ASSERT_NE(file, nullptr);
    const long long length = (1LL << 32) + 64;
    if (::ftruncate(fileno(file), length) != 0) {
        std::fclose(file);
        GTEST_SKIP() << "no sparse file of 4 GB here";
    }
    StoreLong(file, 0xFFFFFFFFu);
    std::fflush(file);
    std::rewind(file);
    StringI text("before");
    LoadStringI(file, text);
    EXPECT_TRUE(text.IsEmpty());
    uint32_t after = 1;
    LoadLong(file, after);
    EXPECT_EQ(after, 0u);
    EXPECT_TRUE(std::feof(file));
    std::fclose(file);
}

}  // namespace
