// A model that uses what the generator can write: every slot kind, template
// classes with static members, nested classes, enumerations and typedefs,
// instances, user entries, comments, preprocessor lines, and the maps of one
// class framework (MFC or OWL), whose library is the stub header of the
// fixtures.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "model/container_class.h"
#include "services/text_loader.h"
#include "tests/codegen/codegen_fixture.h"

namespace testcodegen {

// Builds one large model in memory for tests that generate code from it and may go on to compile
// the result. BuildRichModel writes the stub files, sets the options, creates the global datatypes
// and then calls the private builders, which pass classes to each other through the protected
// pointers. Their order is fixed: the shapes refer to Point, and the framework part extends Circle
// or refers to Shape. The chosen framework decides which macros and library classes are added.
enum class Framework { Mfc, Owl };

// Derived tests call BuildRichModel first and then use the class pointers or Writable.
class RichModelTest : public CodegenTest {
protected:
    // Registers the address of a member, so the destructor has to clear it before that member is
    // destroyed; otherwise the registered pointer would dangle.
    RichModelTest() { SetTemplateVariables(&variables); }
    ~RichModelTest() override { SetTemplateVariables(nullptr); }

    // Call it once per test: the copy of the stub header throws if the target already exists, and
    // a second call would add every class again.
    void BuildRichModel(Framework framework) {
        base.SetIncludeForReferences(true);
        base.SetSmartIncludes(true);
        base.SetReplaceCommentVariables(true);
        // Exactly one of the two framework flags ends up true.
        base.SetMfcSupport(framework == Framework::Mfc);
        base.SetOwlSupport(framework == Framework::Owl);

        // The class library: a library module holding the stub header.
        std::filesystem::create_directories(dir / "stubs");
        std::filesystem::copy_file(std::filesystem::path(ZUB_CODEGEN_FIXTURES) / "frameworks.h",
                                   dir / "stubs/frameworks.h");
        library = NewModule("frameworks", "stubs/frameworks.h", true);
        // Marking it as a library keeps Writable from returning it, so the stub header is not
        // among the modules to write.
        library->SetLibrary(true);
        // Holds a bare member declaration, not a complete header: it is meant to be included
        // inside the body of Point.
        testsupport::WriteFileBytes(dir / "stubs/members.inc", "int fromInclude;\n");
        members = NewModule("members", "stubs/members.inc", false);
        members->SetLibrary(true);
        // Points every container class at the stub header, so that slots held in containers need
        // no real framework header.
        for (ContainerClass* container : base.GetContainerClassList().Items<ContainerClass>()) {
            container->SetHasIncludeModule(true);
            container->SetIncludeModule(library);
        }

        // Global datatypes.
        auto* count = new Datatype(&base);
        count->SetName("Count");
        // The definition carries the name as well as the type, as a typedef needs it. The variable
        // in the comment below is there to be replaced, since comment variables are switched on
        // above.
        count->SetDefinition("unsigned int Count");
        count->SetComment("How many of a kind (@@DatatypeName).");
        base.GetDatatypeList().Append(count);
        auto* colour = new Datatype(&base);
        colour->SetName("Colour");
        colour->SetKind(DatatypeEnumeration);
        for (const char* name : {"Red", "Green", "Blue"}) colour->AppendElement(name);
        colour->SetComment("");
        base.GetDatatypeList().Append(colour);
        auto* flags = new Datatype(&base);
        // The name is loaded from a text resource rather than spelled out, so nothing else here
        // refers to this datatype by a literal name.
        flags->SetName(LoadResText(1132));
        flags->SetKind(DatatypeEnumeration);
        for (const char* name : {"FlagA", "FlagB"}) flags->AppendElement(name);
        flags->SetComment("");
        base.GetDatatypeList().Append(flags);

        // Point comes first because the shapes use it as a value class, and the framework classes
        // come last because they use circle or shape.
        BuildPoint();
        BuildShapes(framework);
        BuildStack();
        BuildFrameworkClasses(framework);

        // Plain elements of a module of their own.
        Module* extras = NewModule("extras", "extras.cpp", false);
        auto* define = new PreprocessorElement(extras);
        // The helper below returns ZUB_VERSION, so this define is created before it.
        define->SetStatement("define ZUB_VERSION 2");
        auto* note = new CommentElement(extras);
        note->SetText("Helpers of the extras.");
        auto* helper = new UserEntryElement(extras);
        helper->SetText("static int Helper() { return ZUB_VERSION; }");
        // Only the construction matters; the cast below merely silences the unused variable
        // warning.
        auto* include = new IncludeModuleElement(extras, point->GetHeaderModule(false), false);
        (void)include;
        auto* blockComment = new CommentElement(extras);
        // Switches this element from line comments, which the note above keeps, to a block
        // comment.
        blockComment->SetLineComment(false);
        blockComment->SetText("A block comment.");
    }

    // Every module written to disk (modules that hold nothing are not).
    std::vector<Module*> Writable() {
        // The result keeps the order of the model's module list and also leaves out library
        // modules, which are input here rather than output.
        std::vector<Module*> modules;
        for (Module* module : base.GetModuleList().Items<Module>())
            if (!module->IsLibrary() && !module->IsEmpty()) modules.push_back(module);
        return modules;
    }

    // Registered by address in the constructor, so it must stay a member for as long as the
    // fixture lives.
    TemplateVariables variables;
    // These pointers stay null until BuildRichModel has run.
    Module* library = nullptr;
    Module* members = nullptr;
    ModelClass* point = nullptr;
    ModelClass* shape = nullptr;
    ModelClass* circle = nullptr;
    ModelClass* stack = nullptr;

private:
    // Definitions go where the user's definitions go: the class's source module.
    static void Define(Slot* slot) { slot->GetDefinitionModule(true); }

    // Needs the members module set up by BuildRichModel, and sets point for the later builders.
    void BuildPoint() {
        point = NewClass("Point");
        point->SetComment("A point of the plane, made by @@CreatedByUser.");
        // One protected member for each plain kind. The two SlotInteger rows must be named x and
        // y, because the loop turns their first letter into an array index.
        const std::pair<uint32_t, const char*> data[] = {
            {SlotInteger, "x"},        {SlotInteger, "y"},           {SlotFloat, "weight"},
            {SlotChar, "tag"},         {SlotCharPointer, "label"},   {SlotLong, "id"},
            {SlotSignedChar, "sc"},    {SlotUnsignedChar, "uc"},     {SlotShort, "s"},
            {SlotUnsignedShort, "us"}, {SlotUnsignedInt, "ui"},      {SlotUnsignedLong, "ul"},
            {SlotDouble, "length"},    {SlotLongDouble, "precise"},
        };
        Slot* coordinates[2] = {};
        for (const auto& [kind, name] : data) {
            Slot* slot = NewSlot(point, kind, name, AccessProtected);
            // The letter gives the index: 'x' - 'x' is 0 and 'y' - 'x' is 1. An integer row with
            // another name would write outside the two entries.
            if (kind == SlotInteger) coordinates[name[0] - 'x'] = slot;
        }
        coordinates[0]->SetInitialValue("0");
        coordinates[1]->SetInitialValue("0");
        coordinates[1]->SetComment("The second coordinate of @@SlotQualifiedName.");

        Slot* ctor = NewMethod(point, "Point", "", "int ax = 0, int ay = 0");
        // A constructor has no return type, so this field carries its member initializer list
        // instead.
        ctor->SetReturnType("x(ax)");
        // The parameter ay is otherwise unused, and this keeps a compiler from warning about it.
        ctor->SetBody("(void)ay;");
        Define(ctor);
        Slot* getX = NewMethod(point, "GetX", "int");
        getX->SetConst(true);
        getX->SetInline(true);
        getX->SetBody("return x;");
        Define(getX);
        // The friend keyword travels in the type text. As a non-member the operator takes both
        // operands as parameters.
        Slot* equal = NewMethod(point, "operator==", "friend bool", "const Point& a, const Point& b");
        Define(equal);
        Slot* plus = NewMethod(point, "operator+", "Point", "const Point& other");
        plus->SetConst(true);
        plus->SetBody("return Point(x + other.x, y + other.y);");
        Define(plus);
        Slot* instances = NewSlot(point, SlotInteger, "instances", AccessPublic);
        instances->SetStatic(true);
        instances->SetInitialValue("0");
        // A static data member needs a definition outside the class body, so it is given a
        // definition module like a method.
        Define(instances);
        Slot* names = NewSlot(point, SlotCharPointer, "names", AccessPublic);
        names->SetStatic(true);
        names->SetConst(true);
        // The cardinality makes this an array of two, matching the two strings in the initial
        // value.
        names->SetMaxCardinality("2");
        names->SetInitialValue("{ \"x\", \"y\" }");
        Define(names);
        Slot* coords = NewSlot(point, SlotDouble, "coords");
        coords->SetMaxCardinality("3");
        // The slot owns its enumeration as a local datatype. It is a type of Point and not data,
        // so a member of that type is added separately below, under the qualified name.
        Slot* mode = NewSlot(point, SlotDatatype, "Mode");
        mode->GetLocalDatatype()->SetKind(DatatypeEnumeration);
        mode->GetLocalDatatype()->AppendElement("Fixed");
        mode->GetLocalDatatype()->AppendElement("Moving");
        mode->GetLocalDatatype()->SetComment("");
        Slot* index = NewSlot(point, SlotDatatype, "Index");
        // A typedef kept inside the class, the counterpart of the enumeration above; its
        // definition names both long and Index.
        index->GetLocalDatatype()->SetKind(DatatypeTypedef);
        index->GetLocalDatatype()->SetDefinition("long Index");
        index->GetLocalDatatype()->SetComment("");
        NewData(point, "Point::Mode", "mode");
        NewData(point, "Count", "hits");
        // A slot of this kind needs a type record: it is put in the model's list first and then
        // assigned to the slot.
        auto* flagType = new SlotTypeRecord(false, "Flag", SlotInteger);
        base.GetSlotTypeList().Append(flagType);
        Slot* flag = NewSlot(point, SlotOfSlotType, "flagged");
        flag->SetSlotType(flagType);
        NewSlot(point, SlotComment, "")->SetComment("Below: what only debug builds have.");
        // Only checks may stand between this slot and the endif slot; another slot created in
        // between would fall under ZUB_DEBUG too.
        NewSlot(point, SlotPreprocessor, "")->SetPreprocessorStatement("ifdef ZUB_DEBUG");
        NewSlot(point, SlotInteger, "checks");
        NewSlot(point, SlotPreprocessor, "")->SetPreprocessorStatement("endif");
        // Brings the bare declaration of members.inc into the class body.
        Slot* include = NewSlot(point, SlotInclude, "");
        include->SetIncludeModule(members);
        include->SetLibraryInclude(true);
        Slot* entry = NewSlot(point, SlotUserEntry, "");
        // Two lines in one entry, joined by CR LF, so that a text of several lines is covered.
        entry->SetUserEntryText("int extra = 0;\r\nint Extra() const { return extra; }");
        entry->SetUserEntryMarked(true);
        Slot* thrower = NewMethod(point, "Check", "void");
        // The throw list is switched on but gets no types, which covers the empty list.
        thrower->SetHasThrowList(true);
        Define(thrower);

        auto* origin = new Instance("theOrigin");
        point->AddInstance(origin);
        // The two arguments match the constructor's ax and ay. The declaration goes to the header
        // module and the definition to the source module.
        origin->SetConstructorParameters("1, 2");
        origin->SetComment("Where @@InstanceName starts.");
        origin->SetDeclarationModule(point->GetHeaderModule(false));
        origin->SetDefinitionModule(point->GetSourceModule(true));
    }

    // Requires point. Sets shape and circle, which BuildFrameworkClasses uses.
    void BuildShapes(Framework framework) {
        shape = NewClass("Shape");
        shape->SetImplementationComment("Shapes of @@ZubBaseName.");
        Slot* draw = NewMethod(shape, "Draw", "void", "int colour = 0");
        draw->SetVirtual(true);
        draw->SetConst(true);
        // This body is the pure specifier, which makes Shape abstract. No definition module is
        // requested for it, and Circle supplies the implementation.
        draw->SetBody("=0");
        Slot* dtor = NewMethod(shape, "~Shape", "");
        dtor->SetVirtual(true);
        dtor->SetImplementationComment("Frees @@ClassName.");
        Define(dtor);
        // The three slots cover different ways to hold a Point: a single reference, an embedded
        // member and a reference with the open cardinality "m" in place of a number.
        Slot* origin = NewSlot(shape, SlotReference, "origin");
        origin->SetValueClass(point);
        Slot* centre = NewSlot(shape, SlotMemberClass, "centre");
        centre->SetValueClass(point);
        Slot* corners = NewSlot(shape, SlotReference, "corners");
        corners->SetValueClass(point);
        corners->SetMaxCardinality("m");

        circle = NewClass("Circle");
        Inherit(shape, circle);
        Slot* ctor = NewMethod(circle, "Circle", "", "const Point& at");
        // The member anchorAt is a const reference, which C++ lets a constructor bind only in its
        // initializer list.
        ctor->SetReturnType("anchorAt(at)");
        Define(ctor);
        Slot* anchor = NewSlot(circle, SlotMemberClass, "anchorAt");
        anchor->SetValueClass(point);
        anchor->SetCppReference(true);
        anchor->SetConst(true);
        Slot* radius = NewSlot(circle, SlotDouble, "radius");
        radius->SetInitialValue("1.0");
        // Name, parameters and constness repeat those of Shape's Draw; a difference would leave
        // Circle abstract.
        Slot* drawIt = NewMethod(circle, "Draw", "void", "int colour = 0");
        drawIt->SetVirtual(true);
        drawIt->SetConst(true);
        drawIt->SetBody("(void)colour;\r\nif (radius > 0)\r\n\treturn;");
        Define(drawIt);
        // A nested class with a constructor of its own, also used below as the type of a Circle
        // member.
        ModelClass* style = NewNestedClass(circle, "Style");
        NewSlot(style, SlotInteger, "width");
        Slot* styleCtor = NewMethod(style, "Style", "");
        Define(styleCtor);
        NewSlot(style, SlotInteger, "dashes")->SetInitialValue("2");
        Slot* styleSlot = NewSlot(circle, SlotMemberClass, "style");
        styleSlot->SetValueClass(style);
        if (framework == Framework::Mfc) {
            // Under MFC, Circle gets a second base after Shape. The class is declared in the
            // library module, whose header is the stub.
            auto* cview = NewClass("CView");
            cview->SetLibraryClass(true);
            cview->MoveDeclaration(library);
            Inherit(cview, circle);
        }
    }

    void BuildStack() {
        stack = NewClass("Stack");
        stack->SetTemplate(true);
        stack->SetTemplateParameters("class T, int N");
        // Definitions of a template must be visible where it is instantiated, so the header
        // doubles as the source module. This is set before the Define calls, which ask for the
        // definition module.
        stack->SetSourceModule(stack->GetHeaderModule(false));
        Slot* items = NewData(stack, "T", "items");
        // The array size is the template parameter itself, so Stack<int, 4> holds four items.
        items->SetMaxCardinality("N");
        NewSlot(stack, SlotInteger, "top")->SetInitialValue("0");
        Slot* ctor = NewMethod(stack, "Stack", "");
        Define(ctor);
        Slot* push = NewMethod(stack, "Push", "void", "const T& item");
        push->SetBody("items[top++] = item;");
        Define(push);
        // A static data member of a template, initialised from the parameter N: for Stack<int, 4>
        // it starts at 4.
        Slot* depth = NewSlot(stack, SlotInteger, "depth");
        depth->SetStatic(true);
        depth->SetInitialValue("N");
        Define(depth);
        Slot* size = NewMethod(stack, "Size", "int");
        size->SetStatic(true);
        size->SetBody("return N;");
        Define(size);
    }

    // The MFC branch extends the existing Circle and returns early; the OWL branch below creates a
    // window class of its own. Both need the classes from BuildShapes.
    void BuildFrameworkClasses(Framework framework) {
        if (framework == Framework::Mfc) {
            NewMethod(circle, "DECLARE_DYNCREATE", "");
            // This slot and the end slot bracket the message handlers, so OnPaint is created
            // between them.
            NewSlot(circle, SlotAfxMsgBegin, "");
            Slot* paint = NewMethod(circle, "OnPaint", "void", "", AccessProtected);
            paint->SetAfxMsg(true);
            Define(paint);
            NewSlot(circle, SlotAfxMsgEnd, "", AccessProtected);
            Slot* map = NewMethod(circle, "DECLARE_MESSAGE_MAP", "", "", AccessProtected);
            // For the map macro the body holds the table entries, not statements. ON_WM_PAINT
            // refers to the OnPaint handler above.
            map->SetBody("ON_WM_PAINT()");
            map->SetDefinitionModule(circle->GetSourceModule(true));
            // DECLARE_DYNCREATE needs a matching IMPLEMENT_DYNCREATE in one source file, and it is
            // supplied here as a user entry in Circle's source module.
            auto* implement = new UserEntryElement(circle->GetSourceModule(true));
            implement->SetText("IMPLEMENT_DYNCREATE(Circle, Shape)");
            return;
        }
        ModelClass* twindow = NewClass("TWindow");
        twindow->SetLibraryClass(true);
        twindow->MoveDeclaration(library);
        ModelClass* window = NewClass("MainWindow");
        Inherit(twindow, window);
        Slot* table = NewMethod(window, "DECLARE_RESPONSE_TABLE", "");
        // Entries of a response table end in a comma, even a single one. This one leads to
        // EvPaint, so that method has to exist.
        table->SetBody("EV_WM_PAINT,");
        table->SetDefinitionModule(window->GetSourceModule(true));
        // Unlike the response table, this macro is entered as a data slot with an empty type, so
        // both ways of holding a macro are covered.
        Slot* castable = NewData(window, "", "DECLARE_CASTABLE");
        castable->SetDefinitionModule(window->GetSourceModule(true));
        Slot* paint = NewMethod(window, "EvPaint", "void");
        Define(paint);
        Slot* lines = NewSlot(window, SlotReference, "lines");
        lines->SetValueClass(shape);
        // The open cardinality gives the OWL model a second class that refers to many objects,
        // here of Shape.
        lines->SetMaxCardinality("m");
    }
};

}  // namespace testcodegen
