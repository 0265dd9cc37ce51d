/*
 * Builds a small object base, opens slot pages on it and measures what an OK did by comparing
 * counters before and after. The constructor creates the classes, the enumeration and two separate
 * modules. A test then picks a flavour, adds a slot and opens its page. Watch stores the baseline
 * and Observed turns the differences into flags, so Watch has to run after the preparation and
 * before the edit. The notice counter is registered with the object base for the fixture's
 * lifetime.
 */
#include "tests/dialogs/slot_pages/value_page_fixture.h"

#include "dialogs/slot_pages/value_pages.h"
#include "model/container_class.h"
#include "gui/modeless_dialog.h"
#include "model/datatype.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {

std::string SupportName(Support support) {
    switch (support) {
    case Support::Plain: return "Plain";
    case Support::Poet: return "Poet";
    case Support::ObjectStore: return "ObjectStore";
    case Support::Sql: return "Sql";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

// GoogleTest uses this to print both sides of a failed comparison, with the flags as 0 or 1.
std::ostream& operator<<(std::ostream& out, const Effects& e) {
    return out << "{stamped " << e.stamped << ", notified " << e.notified << ", header " << e.header
               << ", definition " << e.definition << ", constructors " << e.constructors << ", modified "
               << e.modified << ", schema " << e.schema << "}";
}

ValuePageTest::ValuePageTest() {
    InstallValuePages();
    // The object base now holds a pointer to a member of this fixture, which the destructor has to
    // take out again.
    base->GetBrowserWindows().Append(&notices_);
    base->GetContainerClassList().Append(new ContainerClass(base, "m", "ZubList", true));
    base->GetContainerClassList().Append(new ContainerClass(base, "v", "ZubVector", true));
    shape = AddClass("Shape");
    point = AddClass("Point");
    circle = AddClass("Circle");
    // The constructor's definition lives in a module of its own, so that
    // marking it is told apart from marking the slot's definition.
    constructorModule = new Module(base, StringI("shape_ctor"));
    constructorModule->SetFileName("shape_ctor.cpp");
    // A method with the name of its class is the constructor.
    constructor = AddMethod(shape, "Shape", "", "");
    constructor->MoveDefinition(constructorModule);
    color = base->ImportEnumeration("Color", "Red, Green, Blue");
    // The preparation above changes the object base, so the mark is cleared last.
    base->SetModified(false);
}

ValuePageTest::~ValuePageTest() {
    // Pages go first, while the slots they show still exist, since the model is torn down after
    // this body. The counter stays registered until then and can still receive notices.
    DeleteModelessDialogs();
    Pump();
    base->GetBrowserWindows().Remove(&notices_);
}

void ValuePageTest::SetSupport(Support support) {
    // All three are set on every call, so the previous flavour is switched off and Plain leaves
    // none on.
    base->SetPoetSupport(support == Support::Poet);
    base->SetObjectStoreSupport(support == Support::ObjectStore);
    base->SetSqlSupport(support == Support::Sql);
}

Slot* ValuePageTest::AddDataSlot(const char* name, bool isStatic) {
    Slot* slot = AddSlot(shape, name, SlotInteger);
    slot->SetStatic(isStatic);
    return slot;
}

Slot* ValuePageTest::AddReference(const char* name, ModelClass* valueClass, uint32_t kind) {
    Slot* slot = AddSlot(shape, name, kind);
    slot->SetValueClass(valueClass);
    return slot;
}

Slot* ValuePageTest::AddEnumSlot(const char* name, bool isStatic) {
    Slot* slot = AddSlot(shape, name, SlotUserDefined);
    // The type is given by name, so the slot itself is handed no pointer to the enumeration.
    slot->SetUserTypeText("Color");
    slot->SetStatic(isStatic);
    return slot;
}

Window* ValuePageTest::Open(Slot* slot) {
    Window* page = OpenSlotPage(slot);
    // ASSERT_NE cannot be used in a function that returns a value, so callers that go on to use
    // the page must check for null themselves.
    EXPECT_NE(page, nullptr) << "no page for " << slot->GetName().GetStr();
    return page;
}

void ValuePageTest::Activate(Window* page) {
    auto* dialog = dynamic_cast<ModelessDialogBase*>(page);
    ASSERT_NE(dialog, nullptr);
    dialog->Activate();
}

void ValuePageTest::Watch(Slot* slot) {
    watched_ = slot;
    base->SetModified(false);
    // Zero stands for "not set", so any other value found later means that the schema was stamped.
    base->SetSchemaChangeTime(0);
    slotCount_ = slot->GetChangeCount();
    noticeCount_ = notices_.count;
    headerCount_ = header->GetChangeCount();
    sourceCount_ = source->GetChangeCount();
    constructorCount_ = constructorModule->GetChangeCount();
}

// The counts are compared for inequality, so two notices give the same flag as one. Nothing is
// reset, and a second call still measures from the last Watch.
Effects ValuePageTest::Observed() const {
    Effects e;
    e.stamped = watched_ && watched_->GetChangeCount() != slotCount_;
    e.notified = notices_.count != noticeCount_;
    e.header = header->GetChangeCount() != headerCount_;
    e.definition = source->GetChangeCount() != sourceCount_;
    e.constructors = constructorModule->GetChangeCount() != constructorCount_;
    e.modified = base->IsModified();
    e.schema = base->GetSchemaChangeTime() != 0;
    return e;
}

}  // namespace dialogtest
