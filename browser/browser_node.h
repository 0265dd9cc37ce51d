// The nodes of the browser's trees: each entry of a tree carries one node that
// knows one thing of the object base (the object base itself, a folder, a
// class, slot, datatype, module or module element) and answers the window's
// questions about it: texts, image, editor text, children, validity, copy,
// popup commands and how an edited text goes back into the model.
//
// A tree entry owns its node. A node keeps a plain pointer to its model object
// and asks IsValid before the object is used after the model may have changed.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/object.h"
#include "platform/tools/string.h"

class Bitmap;
struct ApplyTrial;
class BrowseWin;
class BrowserPane;
class Datatype;
class ModelClass;
class Module;
class ModuleElement;
class ObjectBase;
class Slot;
class TreeListControl;
class TreeListEntry;

enum BrowserNodeKind : uint16_t {
    NodeRoot = 1,
    NodeClasses = 2,
    NodeModules = 3,
    NodeDatatypes = 4,
    NodeClass = 5,
    NodeSlot = 6,
    NodeDatatype = 7,
    NodeModule = 8,
    NodeElement = 9,
    NodeQueryRoot = 10,
    NodeHistoryRoot = 11,
};

// Popup command ids (also the numbers of their menu-item resources).
enum BrowserCommand : uint16_t {
    CmdBrowserCollapse = 9141,
    CmdBrowserExpand = 9142,
    CmdBrowserCollapseParent = 9143,
    CmdBrowserContext = 9144,
    CmdBrowserNewContext = 9145,
    CmdBrowserNewFromHere = 9146,
    CmdBrowserCloseContext = 9147,
    CmdBrowserQuery = 9148,
    CmdBrowserSlotFilter = 9151,
    CmdBrowserNewClass = 9153,
    CmdBrowserNewModule = 9154,
    CmdBrowserNewDatatype = 9155,
    CmdBrowserEditSlots = 9156,
    CmdBrowserEditClass = 9157,
    CmdBrowserEditClassInfo = 9158,
    CmdBrowserNewSlot = 9159,
    CmdBrowserDeleteClass = 9160,
    CmdBrowserEditSlot = 9161,
    CmdBrowserEditSlotImplementation = 9162,
    CmdBrowserDeleteSlot = 9163,
    CmdBrowserEditDatatype = 9164,
    CmdBrowserDeleteDatatype = 9165,
    CmdBrowserEditModule = 9166,
    CmdBrowserDeleteModule = 9167,
    CmdBrowserEditElement = 9168,
    CmdBrowserDeleteElement = 9169,
};

class BrowserNode : public Object {
public:
    BrowserNode(BrowseWin* browser, void* object, bool editable);
    BrowserNode(const BrowserNode& other) = default;
    BrowserNode& operator=(const BrowserNode&) = delete;
    ~BrowserNode() override;

    virtual String GetEditText();
    // False when nothing was applied.
    virtual bool ApplyEditText(const String& text);
    virtual String GetText() = 0;
    virtual uint16_t GetKind() const = 0;
    // The shared bitmap number of the entry's image.
    virtual uint16_t GetImageId() = 0;
    const Bitmap* GetImage();
    const Bitmap* GetExpandedImage() { return GetImage(); }
    // Inserts the entry's children.
    virtual void Expand(TreeListControl& tree, TreeListEntry* entry);
    // The model object still exists where the entry shows it.
    virtual bool IsValid(TreeListEntry* entry);
    virtual BrowserNode* Clone() const = 0;
    // A popup command; ids a kind does not handle go to the base.
    virtual void ExecuteCommand(uint16_t id, BrowserPane& pane);
    void* GetObject() const { return object_; }
    virtual String GetStatusText();
    // The kind's step of applying a text: the old element is replaced by what
    // the parse put into the temporary module; false when the text gave
    // nothing that can stand in its place (the old element then stays).
    virtual bool ReplaceElement(ModuleElement* oldElement, Module* parsed);

    BrowseWin* GetBrowser() const { return browser_; }
    bool IsEditable() const { return editable_; }
    ObjectBase* GetObjectBase() const;

    // Applying an edited text: the bracket check (with its question), the
    // parse into a temporary module, and the replacement of the old element.
    bool CheckText(const String& text);
    // The temporary module holding the parsed elements, or none.
    Module* ParseText(const String& text);
    bool ReplaceElementText(const String& text, ModuleElement* oldElement);

protected:
    // An error box with the text and help id; false.
    bool Refuse(long textNumber, uint32_t helpId);
    // The error box for an apply that could not be tried, or that would
    // take over another class or slot; false.
    bool RefuseTrial(const ApplyTrial& trial);
    // The apply tried on a copy: refused with a message (no trial possible,
    // a class or slot it would take over, a class name that is empty or
    // taken), given nothing (false without a message), or asked about the
    // slots it deletes. A class text that names a new class gives that name
    // to rename the class to.
    bool ApproveApply(ObjectBase& base, ModuleElement& oldElement, const String& text, std::string& newClassName);
    // The delete commands: refused without the right (message), confirmed
    // when warnings are on; true when the object may go.
    bool ConfirmDelete(long textNumber, bool mayModify);
    // Whether the element is in a module and the user may change it.
    static bool ElementEditable(ModuleElement& element, bool mayModify);

private:
    BrowseWin* browser_;
    void* object_;
    bool editable_;
};

class BrowserRootNode : public BrowserNode {
public:
    BrowserRootNode(BrowseWin* browser, ObjectBase* base) : BrowserNode(browser, base, false) {}
    String GetText() override;
    uint16_t GetKind() const override { return NodeRoot; }
    uint16_t GetImageId() override { return 9127; }
    void Expand(TreeListControl& tree, TreeListEntry* entry) override;
    BrowserNode* Clone() const override { return new BrowserRootNode(*this); }
};

// The three folders under the root.
class BrowserClassesNode : public BrowserNode {
public:
    BrowserClassesNode(BrowseWin* browser, ObjectBase* base) : BrowserNode(browser, base, false) {}
    String GetText() override;
    uint16_t GetKind() const override { return NodeClasses; }
    uint16_t GetImageId() override { return 9125; }
    void Expand(TreeListControl& tree, TreeListEntry* entry) override;
    BrowserNode* Clone() const override { return new BrowserClassesNode(*this); }
    void ExecuteCommand(uint16_t id, BrowserPane& pane) override;
};

class BrowserModulesNode : public BrowserNode {
public:
    BrowserModulesNode(BrowseWin* browser, ObjectBase* base) : BrowserNode(browser, base, false) {}
    String GetText() override;
    uint16_t GetKind() const override { return NodeModules; }
    uint16_t GetImageId() override { return 9126; }
    void Expand(TreeListControl& tree, TreeListEntry* entry) override;
    BrowserNode* Clone() const override { return new BrowserModulesNode(*this); }
    void ExecuteCommand(uint16_t id, BrowserPane& pane) override;
};

class BrowserDatatypesNode : public BrowserNode {
public:
    BrowserDatatypesNode(BrowseWin* browser, ObjectBase* base) : BrowserNode(browser, base, false) {}
    String GetText() override;
    uint16_t GetKind() const override { return NodeDatatypes; }
    uint16_t GetImageId() override { return 9124; }
    void Expand(TreeListControl& tree, TreeListEntry* entry) override;
    BrowserNode* Clone() const override { return new BrowserDatatypesNode(*this); }
    void ExecuteCommand(uint16_t id, BrowserPane& pane) override;
};

class BrowserClassNode : public BrowserNode {
public:
    BrowserClassNode(BrowseWin* browser, ModelClass* cls);
    ModelClass* GetClass() const { return static_cast<ModelClass*>(GetObject()); }
    String GetEditText() override;
    bool ApplyEditText(const String& text) override;
    String GetText() override;
    uint16_t GetKind() const override { return NodeClass; }
    uint16_t GetImageId() override;
    void Expand(TreeListControl& tree, TreeListEntry* entry) override;
    bool IsValid(TreeListEntry* entry) override;
    BrowserNode* Clone() const override { return new BrowserClassNode(*this); }
    void ExecuteCommand(uint16_t id, BrowserPane& pane) override;
    String GetStatusText() override;
    bool ReplaceElement(ModuleElement* oldElement, Module* parsed) override;
};

class BrowserSlotNode : public BrowserNode {
public:
    BrowserSlotNode(BrowseWin* browser, Slot* slot);
    Slot* GetSlot() const { return static_cast<Slot*>(GetObject()); }
    String GetEditText() override;
    bool ApplyEditText(const String& text) override;
    String GetText() override;
    uint16_t GetKind() const override { return NodeSlot; }
    uint16_t GetImageId() override;
    bool IsValid(TreeListEntry* entry) override;
    BrowserNode* Clone() const override { return new BrowserSlotNode(*this); }
    void ExecuteCommand(uint16_t id, BrowserPane& pane) override;
    String GetStatusText() override;
    bool ReplaceElement(ModuleElement* oldElement, Module* parsed) override;
};

class BrowserDatatypeNode : public BrowserNode {
public:
    BrowserDatatypeNode(BrowseWin* browser, Datatype* datatype);
    Datatype* GetDatatype() const { return static_cast<Datatype*>(GetObject()); }
    String GetEditText() override;
    bool ApplyEditText(const String& text) override;
    String GetText() override;
    uint16_t GetKind() const override { return NodeDatatype; }
    uint16_t GetImageId() override;
    bool IsValid(TreeListEntry* entry) override;
    BrowserNode* Clone() const override { return new BrowserDatatypeNode(*this); }
    void ExecuteCommand(uint16_t id, BrowserPane& pane) override;
    String GetStatusText() override;
    bool ReplaceElement(ModuleElement* oldElement, Module* parsed) override;
};

class BrowserModuleNode : public BrowserNode {
public:
    BrowserModuleNode(BrowseWin* browser, Module* module) : BrowserNode(browser, module, false) {}
    Module* GetModule() const { return static_cast<Module*>(GetObject()); }
    bool ApplyEditText(const String&) override { return false; }
    String GetText() override;
    uint16_t GetKind() const override { return NodeModule; }
    uint16_t GetImageId() override { return 8211; }
    void Expand(TreeListControl& tree, TreeListEntry* entry) override;
    bool IsValid(TreeListEntry* entry) override;
    BrowserNode* Clone() const override { return new BrowserModuleNode(*this); }
    void ExecuteCommand(uint16_t id, BrowserPane& pane) override;
};

class BrowserElementNode : public BrowserNode {
public:
    BrowserElementNode(BrowseWin* browser, ModuleElement* element);
    ModuleElement* GetElement() const { return static_cast<ModuleElement*>(GetObject()); }
    String GetEditText() override;
    bool ApplyEditText(const String& text) override;
    String GetText() override;
    uint16_t GetKind() const override { return NodeElement; }
    uint16_t GetImageId() override;
    bool IsValid(TreeListEntry* entry) override;
    BrowserNode* Clone() const override { return new BrowserElementNode(*this); }
    void ExecuteCommand(uint16_t id, BrowserPane& pane) override;
    String GetStatusText() override;
    bool ReplaceElement(ModuleElement* oldElement, Module* parsed) override;
};

class BrowserQueryRootNode : public BrowserNode {
public:
    BrowserQueryRootNode(BrowseWin* browser, ObjectBase* base) : BrowserNode(browser, base, false) {}
    String GetText() override;
    uint16_t GetKind() const override { return NodeQueryRoot; }
    uint16_t GetImageId() override { return 9128; }
    BrowserNode* Clone() const override { return new BrowserQueryRootNode(*this); }
};

class BrowserHistoryRootNode : public BrowserNode {
public:
    BrowserHistoryRootNode(BrowseWin* browser, ObjectBase* base) : BrowserNode(browser, base, false) {}
    String GetText() override;
    uint16_t GetKind() const override { return NodeHistoryRoot; }
    uint16_t GetImageId() override { return 9129; }
    BrowserNode* Clone() const override { return new BrowserHistoryRootNode(*this); }
};

// Sibling order of sorted insertion: -1 when the existing text sorts before
// the new one (case ignored), 1 when after, 0 when equal. Siblings inserted by
// it stand in descending order of their texts.
int CompareNodeTexts(const String& newText, const String& existingText);

// The text check before a parse: the text followed by one "}" (on a new line)
// scans as correctly nested brackets that end exactly at that brace.
bool CheckBracketBalance(const char* text);

// Whether the user may change the element (its owner decides).
bool BrowserElementMayModify(ModuleElement& element);

// The shared bitmap of a number, or none when the library has no picture.
const Bitmap* BrowserPicture(uint16_t id);
