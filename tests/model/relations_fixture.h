// An object base with classes, slots and relationships for the tests of the
// relationship level, the relationships and the views; fakes for the
// dialogs, windows and print job the relationship level reaches.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "model/model_class.h"
#include "model/object_base.h"
#include "model/object_base_relations.h"
#include "model/object_base_window.h"
#include "model/relationship.h"
#include "model/slot.h"
#include "model/view.h"
#include "platform/tools/scripted_responder.h"
#include "tests/model/object_base_fixture.h"

namespace testrelations {

// The reachability test of the inheritance commands, as the document layer answers it.
class TestObjectBase : public ObjectBase {
public:
    bool IsReachable(ModelClass* from, ModelClass* to, bool flag) override {
        return IsClassReachable(from, to, flag);
    }
};

// A modeless dialog or window that records its calls and its deletion.
class FakeWindow : public ObjectBaseWindow {
public:
    FakeWindow(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    ~FakeWindow() override { log_.push_back(name_ + ":deleted"); }
    int GetWindowType() const override { return WindowRelationship; }
    void Refresh(int kind) override { log_.push_back(name_ + ":Refresh" + std::to_string(kind)); }
    View* GetView() const override { return view_; }
    void Show() override { log_.push_back(name_ + ":Show"); }
    void ToTop() override { log_.push_back(name_ + ":ToTop"); }
    void GrabFocus() override { log_.push_back(name_ + ":GrabFocus"); }

    View* view_ = nullptr;

private:
    std::vector<std::string>& log_;
    std::string name_;
};

class RelationsFixture : public testmodel::ObjectBaseFixture {
protected:
    RelationsFixture() { ScriptedResponder::Install(); }
    ~RelationsFixture() override {
        ResetRelationsServices();
        ScriptedResponder::Uninstall();
    }

    ModelClass* AddClass(const char* name) {
        auto* cls = new ModelClass(&base);
        cls->SetName(name);
        base.GetClassList().Append(cls);
        return cls;
    }
    // A slot of the kind; reference and member-class slots are told to the
    // relationship level as an edit would.
    Slot* AddSlot(ModelClass* owner, const char* name, uint32_t kind, ModelClass* valueClass = nullptr) {
        auto* slot = new Slot(owner);
        slot->SetName(name);
        slot->SetKind(kind);
        slot->SetValueClass(valueClass);
        slot->Changed(true);
        return slot;
    }
    // Two reference slots that implement the two directions of one relationship.
    Relationship* AddReferencePair(ModelClass* a, const char* name, ModelClass* b, const char* inverseName,
                                   Slot** slotOut = nullptr, Slot** inverseOut = nullptr) {
        Slot* slot = AddSlot(a, name, SlotReference, b);
        auto* inverseSlot = new Slot(b);
        inverseSlot->SetName(inverseName);
        inverseSlot->SetKind(SlotReference);
        inverseSlot->SetValueClass(a);
        Relationship* primary = slot->GetRelationship();
        auto* half = new Relationship(b, a, RelationshipReference, inverseSlot);
        half->SetIsInverse(true);
        half->SetInverse(primary);
        primary->SetInverse(half);
        slot->SetInverseSlot(inverseSlot);
        inverseSlot->SetInverseSlot(slot);
        if (slotOut) *slotOut = slot;
        if (inverseOut) *inverseOut = inverseSlot;
        return primary;
    }

    int32_t CountRelationships() { return base.GetRelationshipList().Count(); }
    std::vector<Relationship*> Relationships() {
        std::vector<Relationship*> all;
        for (Relationship* relationship : base.GetRelationshipList().Items<Relationship>())
            all.push_back(relationship);
        return all;
    }
    bool HasSuperclass(ModelClass* sub, ModelClass* super) { return sub->FindSuperclassLink(super) != nullptr; }

    // The texts of the message boxes asked so far.
    std::vector<std::string> AskedTexts() {
        std::vector<std::string> texts;
        for (const auto& asked : ScriptedResponder::Log()) texts.push_back(asked.text.GetStr());
        return texts;
    }

    TestObjectBase base;
};

// A temporary binary file, removed with the object.
class TempFile {
public:
    TempFile() : file_(std::tmpfile()) {}
    ~TempFile() {
        if (file_) std::fclose(file_);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    FILE* Get() const { return file_; }
    void Rewind() { std::rewind(file_); }
    long Size() {
        long at = std::ftell(file_);
        std::fseek(file_, 0, SEEK_END);
        long size = std::ftell(file_);
        std::fseek(file_, at, SEEK_SET);
        return size;
    }

private:
    FILE* file_;
};

}  // namespace testrelations
