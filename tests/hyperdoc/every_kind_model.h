// A small object base with a class that holds a member of every kind, its
// superclasses and a subclass, a global typedef and enumeration, a library
// class and a class the job leaves out.
#pragma once

#include "model/container_class.h"
#include "model/datatype.h"
#include "services/text_loader.h"
#include "tests/hyperdoc/hypertext_fixture.h"

namespace hypertexttest {

// Fixture for tests that need one widget class with members of many slot kinds. The model lives in
// the inherited base; a test calls BuildEveryKind once and then reaches the classes and the Draw
// method through the pointers below.
class EveryKindTest : public HypertextTest {
protected:
    // Classes come first and slots second, because the slots point at baseClass, button and
    // hidden. A slot moved above its class would be given a null value class.
    void BuildEveryKind() {
        base.SetDescription("The $Demo$ model.\r\nSee %i%the widget%Widget%.");
        base.SetComment("Made by hand.");
        base.GetContainerClassList().Append(new ContainerClass(&base, "a", "ZubArray", false));

        auto* colour = new Datatype(&base);
        colour->SetName("Colour");
        colour->SetKind(DatatypeEnumeration);
        // Elements are appended in loop order, so Red precedes Green.
        for (const char* name : {"Red", "Green"}) colour->AppendElement(name);
        colour->SetComment("Two colours.");
        base.GetDatatypeList().Append(colour);
        auto* size = new Datatype(&base);
        size->SetName("Size");
        size->SetDefinition("unsigned long Size");
        // An empty comment next to the filled one of Colour, so that both forms occur among the
        // global datatypes.
        size->SetComment("");
        base.GetDatatypeList().Append(size);

        baseClass = NewClass("Base");
        baseClass->SetComment("The root.");
        mixin = NewClass("Mixin", ClassTypeStruct);
        widget = NewClass("Widget");
        widget->SetComment("A widget.\r\n$Use$\r\nDraw it with %i%Draw%Widget::Draw%.");
        widget->SetImplementationComment("Kept in @@ClassName.");
        Inherit(baseClass, widget);
        // Widget gets Base as its first superclass and Mixin as its second; together with Button
        // below this gives it relations in both directions.
        Inherit(mixin, widget, 2, true);
        button = NewClass("Button");
        Inherit(widget, button);
        library = NewClass("Library");
        library->SetLibraryClass(true);
        hidden = NewClass("Hidden");
        // Hidden stays in the model and is only entered in the job's exclusion set, so the slot
        // "secret" further down refers to a class that exists but is left out.
        job.excluded.insert(hidden);

        Slot* count = NewSlot(widget, SlotInteger, "count");
        count->SetComment("How many.");
        Slot* names = NewSlot(widget, SlotCharPointer, "names");
        names->SetStatic(true);
        names->SetConst(true);
        names->SetMaxCardinality("3");
        NewSlot(widget, SlotReference, "parent")->SetValueClass(baseClass);
        NewSlot(widget, SlotMemberClass, "holder")->SetValueClass(baseClass);
        Slot* tint = NewSlot(widget, SlotUserDefined, "tint");
        // The type is plain text that spells the name of the global datatype Colour; no pointer
        // ties the two together.
        tint->SetUserTypeText("Colour");
        Slot* children = NewSlot(widget, SlotReference, "children");
        children->SetValueClass(button);
        // Three cardinality forms occur on widget: the number "3" on names, "m" here on a class
        // reference and "a" on parts, a slot of a basic type.
        children->SetMaxCardinality("m");
        Slot* parts = NewSlot(widget, SlotShort, "parts");
        parts->SetMaxCardinality("a");
        Slot* hiddenRef = NewSlot(widget, SlotReference, "secret");
        hiddenRef->SetValueClass(hidden);
        // The list and the slot "flagged" share this one record, so it has to be created before
        // either.
        auto* flagType = new SlotTypeRecord(false, "Flag", SlotInteger);
        base.GetSlotTypeList().Append(flagType);
        NewSlot(widget, SlotOfSlotType, "flagged")->SetSlotType(flagType);
        Slot* mode = NewSlot(widget, SlotDatatype, "Mode");
        // Relies on NewSlot giving a SlotDatatype slot its local datatype at once; the pointer is
        // used without a test.
        mode->GetLocalDatatype()->SetKind(DatatypeEnumeration);
        mode->GetLocalDatatype()->AppendElement("Idle");
        mode->GetLocalDatatype()->SetComment("");
        draw = NewMethod(widget, "Draw", "void", "const Base& on, Size times = 1");
        draw->SetVirtual(true);
        draw->SetConst(true);
        // With the virtual flag and this body Draw is a pure virtual method.
        draw->SetBody("=0");
        draw->SetComment("Draws @@SlotName.");
        draw->SetImplementationComment("Pure.");
        // A method named like its class, with an empty return type, stands for a constructor; the
        // next one, with a tilde, for the destructor.
        NewMethod(widget, "Widget", "", "int n");
        NewMethod(widget, "~Widget", "")->SetVirtual(true);
        Slot* make = NewMethod(widget, "Make", "Widget*", "");
        make->SetStatic(true);
        make->SetInline(true);
        Slot* check = NewMethod(widget, "Check", "int");
        // The flag and the text of the throw list are separate settings, and both are made here.
        check->SetHasThrowList(true);
        check->SetThrowList("Base");

        // From here to Part the entries are protected, and the slots have empty names since they
        // stand for comments, preprocessor lines, includes and raw text, not for data members.
        NewSlot(widget, SlotComment, "", AccessProtected)->SetComment("Section of @@ClassName");
        NewSlot(widget, SlotPreprocessor, "", AccessProtected)->SetPreprocessorStatement("ifdef DEBUG");
        Slot* include = NewSlot(widget, SlotInclude, "", AccessProtected);
        include->SetIncludeModule(NewModule("extras", "extras.h", true));
        include->SetLibraryInclude(true);
        NewSlot(widget, SlotUserEntry, "", AccessProtected)->SetUserEntryText("int extra;");
        NewSlot(widget, SlotAfxMsgBegin, "", AccessProtected);
        NewSlot(widget, SlotAfxMsgEnd, "", AccessProtected);
        NewNestedClass(widget, "Part", AccessProtected);
        // The only private member, so that all three access levels occur.
        Slot* weight = NewSlot(widget, SlotDouble, "weight", AccessPrivate);
        weight->SetCppReference(true);
    }

    // Null until BuildEveryKind has run. These are shortcuts into the model, and the fixture
    // itself never deletes them.
    ModelClass* baseClass = nullptr;
    ModelClass* mixin = nullptr;
    ModelClass* widget = nullptr;
    ModelClass* button = nullptr;
    ModelClass* library = nullptr;
    ModelClass* hidden = nullptr;
    Slot* draw = nullptr;
};

}  // namespace hypertexttest
