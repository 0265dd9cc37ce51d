// The value slot pages offscreen: the model dialog fixture with the pages
// installed, a class "Shape" with a constructor defined in a module of its
// own, value classes, the enumeration "Color", the support flavours, and a
// probe that tells what a write-back did to the model.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "model/object_base_window.h"
#include "tests/dialogs/model/model_dialog_fixture.h"

class Datatype;

namespace dialogtest {

enum class Support { Plain, Poet, ObjectStore, Sql };
std::string SupportName(Support support);

// What a write-back did, seen from outside the page.
struct Effects {
    bool stamped = false;           // the slot's change count moved
    bool notified = false;          // the browser windows heard of the slot
    bool header = false;            // the class's header module was marked changed
    bool definition = false;        // the slot's definition module ("shapes_impl") was marked changed
    bool constructors = false;      // the constructor's definition module was marked changed
    bool modified = false;          // the object base is modified
    bool schema = false;            // the schema change time was set
    bool operator==(const Effects&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Effects& effects);

class ValuePageTest : public ModelDialogTest {
public:
    // Public, so that table rows reach them.
    using ModelDialogTest::AddClass;
    using ModelDialogTest::AddMethod;
    using ModelDialogTest::AddSlot;
    using ModelDialogTest::base;
    using ModelDialogTest::main;

protected:
    ValuePageTest();
    ~ValuePageTest() override;

public:

    // Switches the object base to the flavour (only one is on at a time).
    void SetSupport(Support support);

    // A data slot of type int; a reference (kind 4) or member object (kind 8)
    // of the value class; a userdefined slot of type "Color".
    Slot* AddDataSlot(const char* name, bool isStatic = false);
    Slot* AddReference(const char* name, ModelClass* valueClass, uint32_t kind = SlotReference);
    Slot* AddEnumSlot(const char* name, bool isStatic = false);

    // The slot's page through the model (a test failure when none opens).
    Window* Open(Slot* slot);
    // The page becomes the active window (the refill check runs).
    static void Activate(Window* page);

    // Starts watching: the object base unmodified, the schema time cleared,
    // the counts taken. Effects() tells what happened since.
    void Watch(Slot* slot);
    Effects Observed() const;

    ModelClass* shape = nullptr;
    ModelClass* point = nullptr;
    ModelClass* circle = nullptr;
    Slot* constructor = nullptr;
    Module* constructorModule = nullptr;
    Datatype* color = nullptr;

private:
    // Counts the slot notices the object base sends to its browser windows.
    class NoticeCounter : public ObjectBaseWindow {
    public:
        int GetWindowType() const override { return WindowBrowser; }
        void UpdateSlot(ModelClass*, Slot*, bool) override { ++count; }
        int count = 0;
    };
    NoticeCounter notices_;

    Slot* watched_ = nullptr;
    uint32_t slotCount_ = 0;
    int noticeCount_ = 0;
    uint32_t headerCount_ = 0;
    uint32_t sourceCount_ = 0;
    uint32_t constructorCount_ = 0;
};

}  // namespace dialogtest
