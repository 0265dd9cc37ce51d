// A deleted module leaves nothing that points to it: whatever referred to it
// forgets it, so that saving afterwards writes and reads back a whole file.
// Modules that something includes are no empty modules for the save.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/container_class.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/slot.h"
#include "objectbase/object_base_document.h"
#include "platform/tools/scripted_responder.h"
#include "tests/objectbase/object_base_test_support.h"

namespace {

using testob::AddClass;
using testob::AddSlot;

// Supplies the save, close and open cycle. A check made on the returned base sees only what the
// file carried, whereas the same check on the base before saving sees the pointers in memory.
class DeletedModuleTest : public testob::ObjectBaseTest {
protected:
    // Runs after each test: an answer still waiting means that a question the test had prepared
    // for was never asked.
    ~DeletedModuleTest() override { EXPECT_EQ(ScriptedResponder::Pending(), 0u); }

    // Saved to a file, closed and opened again.
    ObjectBase* SaveAndOpen(ObjectBase* base, const std::string& name) {
        const std::string path = Path(name);
        // EXPECT is used because the ASSERT macros can't return from a function that has a result.
        // The base passed in is closed here, so callers go on with the returned one.
        EXPECT_TRUE(ObjectBaseDocument::Save(*base, nullptr, String(path.c_str()))) << name;
        EXPECT_TRUE(ObjectBaseDocument::Close(*base, false));
        ObjectBase* loaded = NewObjectBase();
        loaded->SetWarningsEnabled(false);
        EXPECT_TRUE(ObjectBaseDocument::Open(*loaded, String(path.c_str()), nullptr)) << name;
        return loaded;
    }
};

// The module isn't appended to any list here, yet FindModule is expected to find it by name later.
// Asking for the default module also makes it if there is none yet.
Module* NewModule(ObjectBase* base, const char* name) { return new Module(*base->GetDefaultModule(), StringI(name)); }

// Each case builds a reference, the module is deleted, and the check must hold twice: on the live
// base and on the one read back. The checks therefore look up everything by name or position and
// keep no pointers from the setup.
TEST_F(DeletedModuleTest, EveryReferenceGoesWithTheModule) {
    struct Case {
        const char* kind;
        // Makes the module and something that refers to it.
        std::function<Module*(ObjectBase*)> refer;
        // Holds before the save and after opening the saved file.
        std::function<void(ObjectBase*)> check;
    };
    const std::vector<Case> cases = {
        {"container class include module",
         [](ObjectBase* base) {
             Module* m = NewModule(base, "queue");
             // The container class itself must outlast its module and lose only the include.
             base->GetContainerClassList().Append(new ContainerClass(base, "q", "Queue", true, true, m));
             return m;
         },
         [](ObjectBase* base) {
             ContainerClass* container = base->FindContainerClass("q");
             ASSERT_NE(container, nullptr);
             EXPECT_EQ(container->GetIncludeModule(), nullptr);
         }},
        {"class implementation module",
         [](ObjectBase* base) {
             Module* m = NewModule(base, "impl");
             base->FindClass("A")->SetSourceModule(m);
             return m;
         },
         [](ObjectBase* base) { EXPECT_EQ(base->FindClass("A")->GetSourceModule(false), nullptr); }},
        {"include slot",
         [](ObjectBase* base) {
             Module* m = NewModule(base, "included");
             AddSlot(base->FindClass("A"), "inc", SlotInclude)->SetIncludeModule(m);
             return m;
         },
         [](ObjectBase* base) {
             // Lists count from 1, so this is the only slot of the class. It stays, without its
             // module.
             auto* slot = static_cast<Slot*>(base->FindClass("A")->GetSlotList().GetObject(1));
             ASSERT_NE(slot, nullptr);
             EXPECT_EQ(slot->GetIncludeModule(), nullptr);
         }},
        {"instance",
         [](ObjectBase* base) {
             Module* m = NewModule(base, "objects");
             auto* instance = new Instance("origin");
             base->FindClass("A")->AddInstance(instance);
             // The instance refers to the module twice. Unlike a class or a slot, it doesn't stay
             // behind with an empty reference but goes altogether.
             instance->SetDeclarationModule(m);
             instance->SetDefinitionModule(m);
             return m;
         },
         [](ObjectBase* base) { EXPECT_EQ(base->FindClass("A")->GetInstanceList().Count(), 0); }},
        {"datatype",
         [](ObjectBase* base) {
             Module* m = NewModule(base, "types");
             // A datatype lives in its module, so it is deleted with it and the list ends up
             // empty.
             auto* datatype = new Datatype(base, m);
             datatype->SetName("Count");
             base->GetDatatypeList().Append(datatype);
             return m;
         },
         [](ObjectBase* base) { EXPECT_EQ(base->GetDatatypeList().Count(), 0); }},
        {"include element",
         [](ObjectBase* base) {
             Module* m = NewModule(base, "included");
             // The element isn't kept here; it belongs to the header module of A. Deleting the
             // included module must therefore reach into another module's elements.
             new IncludeModuleElement(base->FindClass("A")->GetHeaderModule(false), m, false);
             return m;
         },
         [](ObjectBase* base) {
             for (ModuleElement* e : base->FindClass("A")->GetHeaderModule(false)->GetElements().Items<ModuleElement>())
                 EXPECT_NE(e->GetKind(), ElementIncludeModule);
         }},
        {"global types module",
         [](ObjectBase* base) { return base->GetGlobalTypesModule(); },
         [](ObjectBase* base) { EXPECT_FALSE(base->HasGlobalTypesModule()); }},
        {"default module",
         [](ObjectBase* base) { return base->GetDefaultModule(); },
         [](ObjectBase* base) {
             // Made again when it is asked for.
             Module* made = base->GetDefaultModule();
             // The module made on request must also be the one registered under the default name,
             // otherwise a search by name would miss it or find a second one.
             EXPECT_EQ(base->FindModule(Module::DefaultModuleName), made);
         }},
        {"modules of the running import",
         [](ObjectBase* base) {
             Module* m = NewModule(base, "parsed");
             // Two references at once, an entry in a list and a plain pointer. Both must be
             // cleared by the deletion, for nothing else here resets them.
             base->GetIncludeModuleList().Append(m);
             base->currentModule = m;
             return m;
         },
         [](ObjectBase* base) {
             EXPECT_EQ(base->GetIncludeModuleList().Count(), 0);
             EXPECT_EQ(base->currentModule, nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ObjectBase* base = NewObjectBase();
        base->SetWarningsEnabled(false);
        // Made before refer runs, since many of the cases look up A and use the result unchecked.
        AddClass(base, "A");
        Module* module = c.refer(base);
        ASSERT_NE(module, nullptr);
        // The deletion is the only step: nobody tells the referrers beforehand, so the module's
        // going must clear them by itself.
        delete module;
        c.check(base);
        // The position in the table gives each case its own file, "deleted-0.zub" for the first.
        // This works only because c is a reference to the element in the vector, not a copy.
        ObjectBase* loaded = SaveAndOpen(base, std::string("deleted-") + std::to_string(&c - cases.data()) + ".zub");
        EXPECT_NE(loaded->FindClass("A"), nullptr);
        c.check(loaded);
    }
}

// The save deletes the empty modules first; a module that a container class
// or an include slot includes is not one of them.
TEST_F(DeletedModuleTest, IncludedModulesSurviveTheSave) {
    ObjectBase* base = NewObjectBase();
    base->SetWarningsEnabled(false);
    ModelClass* a = AddClass(base, "A");
    Module* queue = NewModule(base, "queue");
    base->GetContainerClassList().Append(new ContainerClass(base, "q", "Queue", true, true, queue));
    Module* included = NewModule(base, "included");
    AddSlot(a, "inc", SlotInclude)->SetIncludeModule(included);
    Module* impl = NewModule(base, "impl");
    a->SetSourceModule(impl);
    NewModule(base, "unused");
    // Being included by something counts as content, though neither module holds any elements
    // here. Being the source module of a class doesn't count, so impl is still empty and the save
    // may remove it.
    EXPECT_FALSE(queue->IsEmpty());
    EXPECT_FALSE(included->IsEmpty());
    EXPECT_TRUE(impl->IsEmpty());

    // Used on the base just saved and on the one read back, because the save removes modules from
    // the live model and not just from the file. The ASSERTs leave only this function, not the
    // test.
    auto check = [](ObjectBase* b) {
        Module* q = b->FindModule("queue");
        ASSERT_NE(q, nullptr);
        // The reference must lead to the very module found by name, not to another one of the same
        // name.
        EXPECT_EQ(b->FindContainerClass("q")->GetIncludeModule(), q);
        Module* inc = b->FindModule("included");
        ASSERT_NE(inc, nullptr);
        auto* slot = static_cast<Slot*>(b->FindClass("A")->GetSlotList().GetObject(1));
        EXPECT_EQ(slot->GetIncludeModule(), inc);
        // An empty implementation module goes, and the class forgets it.
        EXPECT_EQ(b->FindModule("impl"), nullptr);
        EXPECT_EQ(b->FindClass("A")->GetSourceModule(false), nullptr);
        EXPECT_EQ(b->FindModule("unused"), nullptr);
    };
    ASSERT_TRUE(ObjectBaseDocument::Save(*base, nullptr, String(Path("included.zub").c_str())));
    check(base);
    // Saves the already cleaned model once more over the same file, so a second save must not
    // remove the included modules either.
    ObjectBase* loaded = SaveAndOpen(base, "included.zub");
    check(loaded);
}

}  // namespace
