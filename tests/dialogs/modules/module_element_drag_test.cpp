// Dragging module elements: the payload names elements by registry id, the
// drop decision, the drop reader, and synthetic drops on a module editor's
// list, including damaged, foreign and unknown-id payloads (refused, nothing
// made).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/modules/module_element_drag.h"
#include "foundation/transfer_archive.h"
#include "platform/gui/dragdrop.h"
#include "tests/dialogs/modules/module_dialog_fixture.h"

namespace dialogtest {
namespace {

// Follows dragged module elements from payload to drop. A payload holds a count, the number of the
// source module and the registry ids; beside it a drag record, held by ModuleElementDragScope,
// tells which object base the drag comes from and whether its elements can be copied. The tests
// check the writer, the reader and the accept decision alone, then drop on real editors, where
// payload and record must both be in place. The last test runs a whole drag from one editor to
// another. Refused drops must leave modules, lists and modified flags untouched.
class ModuleElementDragTest : public ModuleDialogTest {
protected:
    // The tests rely on this content: header holds first, second and third in that order, and
    // geometry holds point. The flag is cleared so that a drop is what sets it.
    ModuleElementDragTest() {
        first = AddComment(header, "first");
        second = AddStatement(header, "define SECOND 2");
        third = AddUserEntry(header, "int third;");
        geometry = AddModule("geometry", true);
        point = AddComment(geometry, "point");
        base->SetModified(false);
    }

    // The payload of these elements on the drag server.
    void PutOnDragServer(Module& from, const std::vector<ModuleElement*>& elements) {
        // Only the payload is made here; copyable is not passed on. A test states it again in the
        // ModuleElementDragScope it opens before the drop.
        TransferArchive archive;
        bool copyable = false;
        ASSERT_TRUE(WriteModuleElementPayload(from, elements, archive, copyable));
        DragServer::Clear();
        DragServer::NewItem();
        ASSERT_TRUE(archive.CopyToDragServer(GetModuleElementFormat()));
    }
    // A payload of raw 32-bit words behind the length word.
    static void PutWords(const std::vector<uint32_t>& words) {
        // Lets a test write words that the real writer would not produce. {3, 1}, for example,
        // announces three ids from module 1 and then ends.
        TransferArchive archive;
        archive.BeginWrite();
        for (uint32_t word : words) archive.WriteULong(word);
        DragServer::Clear();
        DragServer::NewItem();
        ASSERT_TRUE(archive.CopyToDragServer(GetModuleElementFormat()));
    }
    // Drops on the list's first line (0) or below the last line.
    static uint16_t DropOn(EditModuleDialog& dialog, uint16_t action, bool onFirstLine = true) {
        // Returns the action the list carried out, with DROP_NONE for a refusal. A drop on the
        // first line inserts before the first element, one far below the last line appends.
        return SimulateDrop(&dialog.GetList(), onFirstLine ? Point(20, 3) : Point(20, 2000), action);
    }
    // Every element the object base holds, for "nothing made".
    static int32_t ElementCount(ObjectBase* of) { return of->GetModuleElementList().GetCount(); }

    CommentElement* first = nullptr;
    PreprocessorElement* second = nullptr;
    UserEntryElement* third = nullptr;
    Module* geometry = nullptr;
    CommentElement* point = nullptr;
};

// Reads a written payload back word by word: count 2, module number 1, then the two ids. They were
// passed as second, first and must come back in that order, not in module order.
TEST_F(ModuleElementDragTest, ThePayloadNamesTheElementsByRegistryId) {
    TransferArchive archive;
    bool copyable = false;
    ASSERT_TRUE(WriteModuleElementPayload(*header, {second, first}, archive, copyable));
    EXPECT_TRUE(copyable);
    ASSERT_TRUE(archive.CopyToDragServer(GetModuleElementFormat()));
    TransferArchive read;
    ASSERT_TRUE(read.PasteFromDragServer(GetModuleElementFormat()));
    EXPECT_EQ(read.GetULong(), 2u);
    EXPECT_EQ(read.GetLong(), 1) << "shapes is the object base's first module";
    EXPECT_EQ(read.GetULong(), second->GetRegistryId());
    EXPECT_EQ(read.GetULong(), first->GetRegistryId());
    EXPECT_TRUE(read.IsOk());
    EXPECT_NE(first->GetRegistryId(), second->GetRegistryId());
    EXPECT_EQ(base->GetModuleElementList().Find(first->GetRegistryId()), first);

    // A class declaration cannot be copied; nothing, or an element that is
    // not in the registry, is no payload.
    ModelClass* cls = AddClass("Shape");
    // Positions count from 1: the fixture put three elements into header, so the declaration that
    // came with the class is the fourth. The kind is asserted before the element is used.
    ModuleElement* declaration = static_cast<ModuleElement*>(header->GetElements().GetObject(4));
    ASSERT_EQ(declaration->GetKind(), ElementClassDeclaration);
    // One element that cannot be copied makes the whole payload not copyable, yet it is still
    // written, since such elements can be moved within their object base.
    ASSERT_TRUE(WriteModuleElementPayload(*header, {first, declaration}, archive, copyable));
    EXPECT_FALSE(copyable);
    EXPECT_FALSE(WriteModuleElementPayload(*header, {}, archive, copyable));
    CommentElement loose(nullptr);
    EXPECT_FALSE(WriteModuleElementPayload(*header, {first, &loose}, archive, copyable));
    (void)cls;
}

// Feeds hand-made payloads to the reader. The good row has the form count, module number, ids; the
// bad ones break one rule each, such as a count that does not fit the ids, a repeated id, or an id
// that leads to no element of this object base.
TEST_F(ModuleElementDragTest, TheReaderRefusesDamagedPayloadsAndUnknownIds) {
    ObjectBase* other = AddObjectBase();
    Module* elsewhere = AddModule("elsewhere", false, other);
    CommentElement* foreign = AddComment(elsewhere, "foreign");
    // The id is read before the element is deleted, which leaves a number that was valid once and
    // must not be found any more.
    const uint32_t gone = [&] {
        auto* element = AddComment(geometry, "gone");
        const uint32_t id = element->GetRegistryId();
        delete element;
        return id;
    }();
    const uint32_t a = first->GetRegistryId();
    const uint32_t b = second->GetRegistryId();
    struct Case {
        const char* name;
        std::vector<uint32_t> words;
        bool read;
    };
    // The count must match the ids exactly. With a and b present, 3 asks for more than there is
    // and 1 leaves an id over; both are refused, not shortened to what fits.
    const std::vector<Case> cases = {
        {"two elements", {2, 1, a, b}, true},
        {"no count", {}, false},
        {"count 0", {0, 1}, false},
        {"more ids than bytes", {3, 1, a, b}, false},
        {"a huge count", {0xFFFFFFFFu, 1, a, b}, false},
        {"bytes left over", {1, 1, a, b}, false},
        {"an id twice", {2, 1, a, a}, false},
        {"id 0", {1, 1, 0}, false},
        {"an id never given", {1, 1, 0x7FFFFFF0u}, false},
        {"the id of a deleted element", {2, 1, a, gone}, false},
        {"the id of another object base's element", {1, 1, foreign->GetRegistryId()}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransferArchive archive;
        archive.BeginWrite();
        for (uint32_t word : c.words) archive.WriteULong(word);
        ASSERT_TRUE(archive.CopyToDragServer(GetModuleElementFormat()));
        TransferArchive read;
        ASSERT_TRUE(read.PasteFromDragServer(GetModuleElementFormat()));
        // Starts with an element that is in none of the payloads, so the result also shows that
        // the reader empties the vector: success leaves just first and second, failure leaves
        // nothing.
        std::vector<ModuleElement*> elements{third};
        EXPECT_EQ(ReadModuleElementPayload(read, *base, elements), c.read);
        if (c.read) EXPECT_EQ(elements, (std::vector<ModuleElement*>{first, second}));
        else EXPECT_TRUE(elements.empty());
    }
    // A payload cut inside its length word is none at all.
    const uint8_t cut[] = {8, 0};
    TransferArchive read;
    EXPECT_FALSE(read.PasteFromBytes(cut, sizeof cut));
}

// Tests the decision alone, without a window or a running drag. The rows agree on this rule: the
// format and a dragging object base are required, a move within the same object base is then
// accepted for any element, and a copy or a drop on another object base needs copyable elements.
TEST_F(ModuleElementDragTest, TheDropDecision) {
    ObjectBase* other = AddObjectBase();
    struct Case {
        const char* name;
        bool hasFormat;
        ObjectBase* dragged;
        bool copyable;
        ObjectBase* target;
        uint16_t action;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"move within the object base", true, base, false, base, DROP_MOVE, true},
        {"copy of copyable elements", true, base, true, base, DROP_COPY, true},
        {"copy of a class declaration", true, base, false, base, DROP_COPY, false},
        {"move of copyable elements to another object base", true, base, true, other, DROP_MOVE, true},
        {"move of a class declaration to another object base", true, base, false, other, DROP_MOVE, false},
        {"copy to another object base", true, base, true, other, DROP_COPY, true},
        {"no drag of module elements running", true, nullptr, true, base, DROP_MOVE, false},
        {"another format", false, base, true, base, DROP_MOVE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AcceptModuleElementDrop(c.hasFormat, ModuleElementDragRecord{c.dragged, c.copyable}, c.target,
                                          c.action),
                  c.accepted);
    }
}

// Takes the first and third elements, so header keeps the one between them. They arrive in payload
// order before point, and the open editor's list must show the same as the module.
TEST_F(ModuleElementDragTest, AMoveWithinTheObjectBaseTakesTheElementsFromTheirModule) {
    EditModuleDialog* dialog = OpenModule(geometry);
    ASSERT_NE(dialog, nullptr);
    PutOnDragServer(*header, {first, third});
    // Stands for the running drag and has to live until the drop is done; without a record the
    // drop would be refused.
    ModuleElementDragScope drag(base, true);
    EXPECT_EQ(DropOn(*dialog, DROP_MOVE), DROP_MOVE);
    EXPECT_EQ(Texts(geometry), (std::vector<std::string>{"// first", "int third;", "// point"}))
        << "inserted at the item under the drop point";
    EXPECT_EQ(ListTexts(*dialog), Texts(geometry));
    EXPECT_EQ(Texts(header), std::vector<std::string>{"#define SECOND 2"});
    EXPECT_TRUE(base->IsModified());
}

// Source and target are the same module here. The element must change its place without being
// doubled or lost, hence the count of three at the end.
TEST_F(ModuleElementDragTest, AMoveWithinItsOwnListReorders) {
    EditModuleDialog* dialog = OpenModule(header);
    ASSERT_NE(dialog, nullptr);
    PutOnDragServer(*header, {third});
    ModuleElementDragScope drag(base, true);
    EXPECT_EQ(DropOn(*dialog, DROP_MOVE), DROP_MOVE);
    EXPECT_EQ(Texts(header), (std::vector<std::string>{"int third;", "// first", "#define SECOND 2"}));
    EXPECT_EQ(ListTexts(*dialog), Texts(header));
    EXPECT_EQ(header->GetElements().GetCount(), 3);
}

// Two drops on a module of another object base, first a copy, then a move. Both make new elements
// there; the move also deletes the source element, so only the second drop marks the source's
// object base as modified.
TEST_F(ModuleElementDragTest, CopiesAndMovesToAnotherObjectBaseMakeCopies) {
    ObjectBase* other = AddObjectBase();
    Module* target = AddModule("target", false, other);
    EditModuleDialog* dialog = OpenModule(target);
    ASSERT_NE(dialog, nullptr);
    {
        PutOnDragServer(*header, {first, second});
        ModuleElementDragScope drag(base, true);
        // Dropped below the last line, which appends, so the order in target shows the order of
        // the two drops.
        EXPECT_EQ(DropOn(*dialog, DROP_COPY, false), DROP_COPY);
    }
    EXPECT_EQ(Texts(target), (std::vector<std::string>{"// first", "#define SECOND 2"}));
    EXPECT_EQ(Texts(header).size(), 3u) << "a copy leaves the source";
    EXPECT_TRUE(other->IsModified());
    EXPECT_FALSE(base->IsModified());
    {
        PutOnDragServer(*header, {third});
        ModuleElementDragScope drag(base, true);
        EXPECT_EQ(DropOn(*dialog, DROP_MOVE, false), DROP_MOVE);
    }
    EXPECT_EQ(Texts(target), (std::vector<std::string>{"// first", "#define SECOND 2", "int third;"}));
    EXPECT_EQ(Texts(header), (std::vector<std::string>{"// first", "#define SECOND 2"})) << "the source is deleted";
    EXPECT_TRUE(base->IsModified());
    // Two elements from the copy and one from the move; a higher count would mean a drop had left
    // an extra element in the object base.
    EXPECT_EQ(ElementCount(other), 3);
}

// Each row spoils one condition of a drop, in the payload, in the drag record or in the choice of
// target, and the result must be DROP_NONE with nothing changed in either object base. The rows
// share one setup, which works only because none of them may alter it.
TEST_F(ModuleElementDragTest, RefusedDropsMakeNothing) {
    ObjectBase* other = AddObjectBase();
    Module* target = AddModule("target", false, other);
    EditModuleDialog* sameBase = OpenModule(geometry);
    EditModuleDialog* otherBase = OpenModule(target);
    ASSERT_NE(sameBase, nullptr);
    ASSERT_NE(otherBase, nullptr);
    ModelClass* cls = AddClass("Shape");
    ModuleElement* declaration = static_cast<ModuleElement*>(header->GetElements().GetObject(4));
    ASSERT_EQ(declaration->GetKind(), ElementClassDeclaration);
    // Cleared again after the class was added, since the loop expects the flag to stay off in all
    // rows.
    base->SetModified(false);

    struct Case {
        const char* name;
        std::function<void()> put;    // fills the drag server
        ObjectBase* dragged;          // the drag record; none: no drag of this program runs
        bool copyable;
        EditModuleDialog* on;
        uint16_t action;
    };
    // A valid id, put before the unknown one in the row below: a payload that is only partly good
    // must be refused as a whole, with first staying in its module.
    const uint32_t a = first->GetRegistryId();
    const std::vector<Case> cases = {
        {"text from another program", [] { DragServer::Clear(); DragServer::CopyString(String("// first")); }, base,
         true, sameBase, DROP_COPY},
        {"a payload without a running drag", [&] { PutOnDragServer(*header, {first}); }, nullptr, true, sameBase,
         DROP_COPY},
        {"a damaged payload", [] { PutWords({3, 1}); }, base, true, sameBase, DROP_COPY},
        {"an unknown id", [&] { PutWords({2, 1, a, 0x7FFFFFF0u}); }, base, true, sameBase, DROP_MOVE},
        {"a class declaration copied", [&] { PutOnDragServer(*header, {declaration}); }, base, false, sameBase,
         DROP_COPY},
        {"a class declaration to another object base", [&] { PutOnDragServer(*header, {declaration}); }, base, false,
         otherBase, DROP_MOVE},
        // The record claims copyable elements; the elements themselves decide.
        {"a record that lies", [&] { PutOnDragServer(*header, {first, declaration}); }, base, true, otherBase,
         DROP_COPY},
    };
    // Taken once before the loop, so that a change made by any row also shows in the rows after
    // it.
    const std::vector<std::string> headerTexts = Texts(header);
    const std::vector<std::string> geometryTexts = Texts(geometry);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The payload is put first and the scope opened after it, because writing the payload
        // needs no record while the drop needs both. A row without a dragging object base gets a
        // record with a null base.
        c.put();
        ModuleElementDragScope drag(c.dragged, c.copyable);
        EXPECT_EQ(DropOn(*c.on, c.action), DROP_NONE);
        EXPECT_EQ(Texts(header), headerTexts);
        EXPECT_EQ(Texts(geometry), geometryTexts);
        EXPECT_TRUE(Texts(target).empty());
        // Counts in the object base as well as in the module, to catch an element that was made
        // but not placed in target.
        EXPECT_EQ(ElementCount(other), 0);
        EXPECT_EQ(ListTexts(*sameBase), geometryTexts);
        EXPECT_FALSE(base->IsModified());
        EXPECT_FALSE(other->IsModified());
    }
    (void)cls;
}

// Uses the editor's own StartDrag, which writes the payload and sets the record itself, so no
// scope is opened here.
TEST_F(ModuleElementDragTest, ADragFromOneEditorToAnother) {
    EditModuleDialog* from = OpenModule(header);
    EditModuleDialog* to = OpenModule(geometry);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    EXPECT_EQ(from->StartDrag(&from->GetList()), 0) << "nothing selected, nothing dragged";
    Select(*from, {second, third});
    // Queues the end of the drag beforehand, because StartDrag returns only when the drag is over.
    // The point lies below the last line, so the two elements follow point in their old order.
    PushDragDrop(&to->GetList(), Point(20, 2000), DROP_MOVE);
    EXPECT_EQ(from->StartDrag(&from->GetList()), 1);
    // Nothing pending means that the queued drop was really used by the drag.
    EXPECT_EQ(ScriptedResponder::Pending(), 0u);
    EXPECT_EQ(Texts(geometry), (std::vector<std::string>{"// point", "#define SECOND 2", "int third;"}));
    EXPECT_EQ(ListTexts(*to), Texts(geometry));
    EXPECT_EQ(ListTexts(*from), std::vector<std::string>{"// first"});
    EXPECT_EQ(GetModuleElementDragRecord().base, nullptr) << "the record is cleared after the drag";
    // After the drag nothing of it is accepted any more.
    EXPECT_EQ(DropOn(*to, DROP_MOVE), DROP_NONE);
}

}  // namespace
}  // namespace dialogtest
