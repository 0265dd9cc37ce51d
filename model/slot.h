// A slot: one member of a model class (data member, reference, member object,
// method, local datatype, nested class) or one of the other entries a class
// body holds (include, preprocessor statement, comment, user entry, the two
// AFX message markers). A slot always belongs to one owner class and sits in
// its slot list, whose order is the declaration order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <cstdio>

#include "foundation/stringi.h"
#include "model/element_stamp.h"
#include "model/method_signature.h"
#include "model/module_element.h"

struct FileFormat;
class ObjectBaseRoot;
class Datatype;
class ModelClass;
class Module;
class ObjectBase;
class ObjectBaseWindow;
class Relationship;
class ClassIndexTable;
class FileClassTable;
class FindSession;
class SlotListOptions;
class SlotTransferTables;
class SlotTypeRecord;
class TransferArchive;
class Window;

// The 26 slot kinds.
enum SlotKind : uint32_t {
    SlotInteger = 0,
    SlotFloat = 1,
    SlotChar = 2,
    SlotCharPointer = 3,
    SlotReference = 4,
    SlotMethod = 5,
    SlotLong = 6,
    SlotUserDefined = 7,
    SlotMemberClass = 8,
    SlotSignedChar = 9,
    SlotUnsignedChar = 10,
    SlotShort = 11,
    SlotUnsignedShort = 12,
    SlotUnsignedInt = 13,
    SlotUnsignedLong = 14,
    SlotDouble = 15,
    SlotLongDouble = 16,
    SlotDatatype = 17,
    SlotOfSlotType = 18,
    SlotAfxMsgBegin = 19,
    SlotAfxMsgEnd = 20,
    SlotComment = 21,
    SlotPreprocessor = 22,
    SlotInclude = 23,
    SlotUserEntry = 24,
    SlotNestedClass = 25,
};

// The name lists show for a kind, and the type text generated code uses
// ("" where the type text is built otherwise); "" for a kind outside 0 to 25.
const char* SlotKindDisplayName(uint32_t kind);
const char* SlotKindCppName(uint32_t kind);

// Slot access values.
enum SlotAccess : uint32_t { AccessPrivate = 0, AccessPublic = 1, AccessProtected = 2 };
// "Public", "Protected" or "Private".
const char* AccessName(uint32_t access);

class Slot : public ElementStamp {
public:
    // A new slot at the end of the owner's slot list, with the defaults:
    // protected, cardinality 1..1, the object base's default comments, a
    // local datatype. The creator sets the kind next.
    explicit Slot(ModelClass* owner);
    ~Slot() override;
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    // ---- Virtual operations -------------------------------------------------------------
    // Without owner the stamp decides; with an owner, the owner's right, and
    // the right on the module of the definition when it is placed in one.
    bool MayModify() const override;
    // Stamps the slot, marks its definition changed and, with an owner, tells
    // the owner; with notify also the relationship level, the modified flag
    // and the windows.
    virtual void Changed(bool notify);
    // Whether the value may become the initial value; every value here.
    virtual bool AcceptInitialValue(const char* value);

    // ---- Owner ----------------------------------------------------------------------------
    ModelClass* GetOwnerClass() const { return ownerClass_; }
    // Leaves the old owner's list and joins the new one's at the end, each
    // owner told; either may be none.
    void SetOwnerClass(ModelClass* owner);
    ObjectBase* GetObjectBase() const;

    // ---- Plain fields (setters store only; the editor calls Changed) ----------------------
    const StringI& GetName() const { return name_; }
    void SetName(const char* name) { name_ = name ? name : ""; }
    void SetName(const StringI& name) { name_ = name; }
    uint32_t GetAccess() const { return access_; }
    void SetAccess(uint32_t access) { access_ = access; }
    // False for kinds 19 to 25 whatever the flag says.
    bool IsStatic() const;
    void SetStatic(bool on) { isStatic_ = on; }
    uint32_t GetDeclaredKind() const { return kind_; }
    // The stored kind; kind 18 behaves as its slot type's kind (a kind-18 slot
    // whose slot type is missing behaves as userdefined, 7).
    uint32_t GetKind() const;
    // A kind outside 0 to 25 is stored as userdefined (7).
    void SetKind(uint32_t kind);
    SlotTypeRecord* GetSlotType() const { return slotType_; }
    void SetSlotType(SlotTypeRecord* type) { slotType_ = type; }
    const StringI& GetComment() const { return comment_; }
    StringI& GetComment() { return comment_; }
    void SetComment(const char* text) { comment_ = text ? text : ""; }
    const StringI& GetImplementationComment() const { return implementationComment_; }
    StringI& GetImplementationComment() { return implementationComment_; }
    void SetImplementationComment(const char* text) { implementationComment_ = text ? text : ""; }
    bool IsVirtual() const { return isVirtual_; }
    void SetVirtual(bool on) { isVirtual_ = on; }
    const StringI& GetReturnType() const { return returnType_; }
    void SetReturnType(const char* text) { returnType_ = text ? text : ""; }
    const StringI& GetBody() const { return body_; }
    void SetBody(const char* text) { body_ = text ? text : ""; }
    bool IsInline() const { return isInline_; }
    void SetInline(bool on) { isInline_ = on; }
    bool IsConst() const { return isConst_; }
    void SetConst(bool on) { isConst_ = on; }
    uint32_t GetMinCardinality() const { return minCardinality_; }
    void SetMinCardinality(uint32_t value) { minCardinality_ = value; }
    const StringI& GetMaxCardinality() const { return maxCardinality_; }
    void SetMaxCardinality(const char* text) { maxCardinality_ = text ? text : ""; }
    const StringI& GetInitialValue() const { return initialValue_; }
    // Asks AcceptInitialValue (false: refused, nothing changed); an equal value
    // changes nothing; a new one marks the definitions of the owner's
    // constructors changed, since their initializer lists depend on it (made
    // where missing), unless a static member's value is read by the import
    // (refreshStatic false): that value is no constructor's.
    bool SetInitialValue(const char* value, bool refreshStatic = true);
    // The value class; one that has left the object base's class list is
    // forgotten and reads as none.
    ModelClass* GetValueClass() const;
    void SetValueClass(ModelClass* cls) { valueClass_ = cls; }
    // The stored pointer, unchecked.
    ModelClass* GetValueClassUnchecked() const { return valueClass_; }
    // The class of exactly that qualified name, or none.
    void SetValueClassByName(const char* name);
    const StringI& GetValueClassTemplateParameters() const { return templateParameters_; }
    void SetValueClassTemplateParameters(const char* text) { templateParameters_ = text ? text : ""; }
    const StringI& GetUserTypeName() const { return userTypeText_; }
    void SetUserTypeText(const char* text) {
        userTypeText_ = text ? text : "";
        UpdateTypeIndex();
    }
    void SetUserTypeName(const char* text) { SetUserTypeText(text); }
    const StringI& GetEnumValue() const { return enumValue_; }
    void SetEnumValue(const char* text) { enumValue_ = text ? text : ""; }
    Datatype* GetLocalDatatype() const { return localDatatype_; }

    // Parameters of a method.
    MethodSignature& GetParameterList() { return parameters_; }
    const MethodSignature& GetParameterList() const { return parameters_; }
    StringI GetParameterText() const { return parameters_.GetText(true); }
    StringI GetParameterTextNoDefaults() const { return parameters_.GetText(false); }
    void SetParameters(const char* text) { parameters_.Parse(text ? text : ""); }
    void SetParameterList(const MethodSignature& signature) { parameters_ = signature; }
    void SetSignature(const MethodSignature& signature) { SetParameterList(signature); }
    // Takes the new parameters and keeps the old default values where the
    // new ones have none.
    void ReplaceParameters(const MethodSignature& signature);
    void ReplaceSignatureKeepDefaults(const MethodSignature& signature) { ReplaceParameters(signature); }
    void TakeDefaultValues(const MethodSignature& signature) { parameters_.TakeDefaultValues(signature); }
    void TakeSignatureDefaults(const MethodSignature& signature) { TakeDefaultValues(signature); }
    bool HasSameParameterTypes(const MethodSignature& signature) const { return parameters_.HasSameTypes(signature); }

    // The definition element and its module.
    SlotDefinitionElement& GetDefinitionElement() { return definitionElement_; }
    const SlotDefinitionElement& GetDefinitionElement() const { return definitionElement_; }
    // The module of the definition; with create, a slot that needs a
    // definition and has none is placed in its owner's implementation module.
    Module* GetDefinitionModule(bool create);
    void SetDefinitionModule(Module* module) { definitionElement_.SetModule(module); }
    // Within the module: to the end of its list; else into the module.
    void MoveDefinition(Module* module) { definitionElement_.MoveToEnd(module); }

    // Flags.
    bool IsCppReference() const { return cppReference_; }
    void SetCppReference(bool on) { cppReference_ = on; }
    bool IsTransient() const { return transient_; }
    void SetTransient(bool on) { transient_ = on; }
    bool IsOnDemand() const { return onDemand_; }
    void SetOnDemand(bool on) { onDemand_ = on; }
    bool IsDepend() const { return depend_; }
    void SetDepend(bool on) { depend_ = on; }
    bool IsAfxMsg() const { return afxMsg_; }
    void SetAfxMsg(bool on) { afxMsg_ = on; }
    bool HasThrowList() const { return hasThrowList_; }
    void SetHasThrowList(bool on) { hasThrowList_ = on; }
    void SetThrowList(bool on) { SetHasThrowList(on); }
    bool IsLibraryInclude() const { return libraryInclude_; }
    void SetLibraryInclude(bool on) { libraryInclude_ = on; }
    bool IsSqlPrimaryKey() const { return sqlPrimaryKey_; }
    void SetSqlPrimaryKey(bool on) { sqlPrimaryKey_ = on; }
    bool IsSqlNotNull() const { return sqlNotNull_; }
    void SetSqlNotNull(bool on) { sqlNotNull_ = on; }
    bool IsSqlSeparateTable() const { return sqlSeparateTable_; }
    void SetSqlSeparateTable(bool on) { sqlSeparateTable_ = on; }
    bool IsTemplateMethod() const { return isTemplateMethod_; }
    void SetTemplateMethod(bool on) { isTemplateMethod_ = on; }
    // False without ObjectStore support and for kinds 5, 17 and 25.
    bool IsIndexable() const;
    void SetIndexable(bool on) { indexable_ = on; }
    bool GetIndexableFlag() const { return indexable_; }
    bool IsUserEntryMarked() const { return userEntryMarked_; }
    void SetUserEntryMarked(bool on) { userEntryMarked_ = on; }

    // Further texts.
    const StringI& GetThrowList() const { return throwList_; }
    void SetThrowList(const char* text) { throwList_ = text ? text : ""; }
    const StringI& GetDdvtIndex() const { return ddvtIndex_; }
    void SetDdvtIndex(const char* text) { ddvtIndex_ = text ? text : ""; }
    const StringI& GetPreprocessorStatement() const { return preprocessorStatement_; }
    void SetPreprocessorStatement(const char* text) { preprocessorStatement_ = text ? text : ""; }
    const StringI& GetUserEntryText() const { return userEntryText_; }
    void SetUserEntryText(const char* text) { userEntryText_ = text ? text : ""; }
    StringI GetSqlConstraints() const { return sqlConstraints_; }
    void SetSqlConstraints(const char* text) { sqlConstraints_ = text ? text : ""; }
    StringI GetSqlDefault() const { return sqlDefault_; }
    void SetSqlDefault(const char* text) { sqlDefault_ = text ? text : ""; }
    StringI GetSqlType() const { return sqlType_; }
    void SetSqlType(const char* text) { sqlType_ = text ? text : ""; }
    StringI GetSqlForeignKeyConstraints() const { return sqlForeignKeyConstraints_; }
    void SetSqlForeignKeyConstraints(const char* text) { sqlForeignKeyConstraints_ = text ? text : ""; }

    // References.
    Module* GetIncludeModule() const { return includeModule_; }
    // Another module drops the written name.
    void SetIncludeModule(Module* module) {
        if (module != includeModule_) includeWritten_.clear();
        includeModule_ = module;
    }
    // The name the #include was written with (the import's; the object base
    // file does not hold it).
    const std::string& GetIncludeWrittenName() const { return includeWritten_; }
    void SetIncludeWrittenName(std::string name) { includeWritten_ = std::move(name); }
    ModelClass* GetNestedClass() const { return nestedClass_; }
    void SetNestedClass(ModelClass* cls) { nestedClass_ = cls; }
    Relationship* GetRelationship() const { return relationship_; }
    void SetRelationship(Relationship* relationship) { relationship_ = relationship; }
    Slot* GetInverseSlot() const { return inverseSlot_; }
    void SetInverseSlot(Slot* slot) { inverseSlot_ = slot; }

    // ---- Derived queries ----------------------------------------------------------------------
    // Owner's qualified name, "::", the slot name.
    StringI GetQualifiedName() const;
    bool IsConstructor() const;
    bool IsDestructor() const;
    bool IsDestructorOf(const char* className) const;
    // A method of that name.
    bool HasName(const char* name) const;
    // 1 constructor, 2 destructor, 0 other.
    int32_t GetSpecialMethodKind() const;
    bool IsPureVirtual() const;
    // The body without the blanks and line ends around it: what the
    // declaration of a pure virtual method writes after its parameters.
    StringI GetPureSpecifier() const;
    bool IsFriend() const;
    bool IsMaxCardinalityOne() const;
    // The maximum cardinality names a container class of the object base.
    bool HasContainerCardinality() const;
    bool HasFixedArrayCardinality() const;
    // Whether the slot has a definition in a source module.
    bool HasDefinition() const;

    // Type texts: as lists show it, as C++ (the kind's C++ name in place of its
    // display name), and the display form with the value class qualified.
    StringI GetTypeDisplayText() const;
    StringI GetCppTypeText() const;
    StringI GetCopyTypeText() const;

    // Buffer forms (at most size - 1 characters and a NUL; nothing for size 0).
    void CopyQualifiedName(char* buffer, size_t size) const;
    void CopyTypeText(char* buffer, size_t size) const;
    void CopyComment(char* buffer, size_t size) const;
    void CopyReturnType(char* buffer, size_t size) const;
    void CopyParameterText(char* buffer, size_t size) const;
    void CopyMaxCardinality(char* buffer, size_t size) const;
    void CopyUserTypeText(char* buffer, size_t size) const;
    void CopyValueClassName(char* buffer, size_t size) const;
    uint32_t GetCommentLength() const { return comment_.Length(); }
    uint32_t GetReturnTypeLength() const { return returnType_.Length(); }
    uint32_t GetInitialValueLength() const { return initialValue_.Length(); }

    // Sets the kind and type fields from a type text as the user or the parser
    // gives it.
    void SetType(const char* text);
    // The value class's qualified name and its template arguments ("<...>").
    StringI GetValueClassText() const;
    // The one-line list texts: by the options' display mode, and of modes 0
    // (analysis), 1 (design) and 2 (C++), with or without the class prefix.
    StringI GetDisplayText(const SlotListOptions& options) const;
    StringI GetListTextByName(bool classPrefix) const;
    StringI GetListTextDeclaration(bool classPrefix) const;
    StringI GetListTextCpp(bool classPrefix) const;
    // The description of the slot for the quick reference.
    StringI GetInfoText() const;

    // ---- Object base file record ------------------------------------------------------------------
    // Value classes and nested classes are named by their class numbers.
    void Write(FILE* file, const ClassIndexTable& classes) const;
    void Read(FILE* file, const FileFormat& format, FileClassTable& classes);
    // Reads past a slot record whose class the file does not name, as Read
    // reads it under the object base's persistence switches.
    static void Skip(FILE* file, const FileFormat& format, FileClassTable& classes, const ObjectBaseRoot& base);

    // ---- Find and replace ------------------------------------------------------------------------
    // The find visit: the slot's texts, then its local datatype's and its
    // relationship's; each replaced text has its field's effect (the change
    // notice, the definitions or the schema time). False when the search
    // stops; a find-only search then opens the Edit slot dialog.
    bool FindText(FindSession& found);
    // Replaces in the slot's texts by kind; each text changed calls
    // Changed(true) once, an SQL text also touches the schema time.
    void ReplaceText(const char* find, const char* replacement, bool wholeWords);

    // ---- Copy and merge -------------------------------------------------------------------------
    // Import: this new slot of a class of this object base becomes a copy of
    // a slot of another object base; references are resolved by name here.
    Slot* CopyFrom(const Slot& source);
    // Takes the bodies, comments and module position of a matching slot;
    // with full also its name, signature or type fields.
    void MergeFrom(const Slot& source, bool full);
    void TakeOverFrom(const Slot& source, bool full) { MergeFrom(source, full); }

    // ---- Transfer record ------------------------------------------------------------------------
    static constexpr int32_t TransferVersion = 0;
    // The slot record, with the local datatype (kind 17) and the nested
    // class (kind 25) written to the tables' archives when there are tables.
    void WriteTransfer(TransferArchive& archive, SlotTransferTables* tables) const;
    // Fills a slot just made in its target class from a record; a record of
    // another version is not read.
    void ReadTransfer(TransferArchive& archive, SlotTransferTables* tables);

    // ---- Dialogs ----------------------------------------------------------------------------------
    // The "Edit slot" dialog, made on first use, shown with the focus.
    void ShowEditDialog(Window* parent);
    // The dialog of the slot's kind and the object base's persistence
    // flavour, made on first use and kept, shown with the focus; a
    // nested-class slot shows its class's window instead.
    void ShowPropertiesDialog(Window* parent);
    ObjectBaseWindow* GetEditDialog() const { return editDialog_; }
    ObjectBaseWindow* GetPropertiesDialog() const { return propertiesDialog_; }
    void SetPropertiesDialog(ObjectBaseWindow* dialog) { propertiesDialog_ = dialog; }
    void ForgetEditDialog() { editDialog_ = nullptr; }
    // The dialog went: the slot forgets it when it is its properties dialog.
    void ForgetPropertiesDialog(const ObjectBaseWindow* dialog) {
        if (propertiesDialog_ == dialog) propertiesDialog_ = nullptr;
    }
    void DeletePropertiesDialog();
    // Deletes the open dialog of the relationship the slot implements.
    void DeleteRelationshipDialog();
    void PrepareEditDialog(ObjectBaseWindow* /*dialog*/) {}

    // Marks the definition of every constructor of the owner changed.
    void MarkConstructorDefinitionsChanged();

private:
    void ReadRecord(FILE* file, const FileFormat& format, FileClassTable& classes, bool poet, bool objectStore);
    // Keeps the object base's user type index in step with the user type
    // text and the owner; called after either changed.
    void UpdateTypeIndex();
    bool IsClosing() const;
    // After the name changed: a nested class takes it too.
    void NameChanged();
    static void DeleteDialogOf(ObjectBaseWindow*& dialog);

    StringI sqlConstraints_;
    StringI sqlDefault_;
    StringI sqlType_;
    StringI sqlForeignKeyConstraints_;
    StringI name_;
    StringI maxCardinality_;
    ModelClass* valueClass_ = nullptr;
    StringI userTypeText_;
    ObjectBase* typeIndexBase_ = nullptr;   // the index the slot is entered in, under typeIndexText_
    std::string typeIndexText_;
    StringI enumValue_;
    Module* includeModule_ = nullptr;
    std::string includeWritten_;
    StringI preprocessorStatement_;
    StringI userEntryText_;
    ModelClass* nestedClass_ = nullptr;
    StringI ddvtIndex_;
    ModelClass* ownerClass_ = nullptr;
    SlotTypeRecord* slotType_ = nullptr;
    StringI comment_;
    StringI implementationComment_;
    StringI returnType_;
    MethodSignature parameters_;
    StringI body_;
    StringI initialValue_;
    Datatype* localDatatype_ = nullptr;
    Relationship* relationship_ = nullptr;
    Slot* inverseSlot_ = nullptr;
    StringI templateParameters_;
    StringI throwList_;
    ObjectBaseWindow* editDialog_ = nullptr;
    ObjectBaseWindow* propertiesDialog_ = nullptr;
    // The flags and numbers together, without padding between them.
    uint32_t access_ = AccessProtected;
    uint32_t kind_ = SlotUserDefined;
    uint32_t minCardinality_ = 1;
    bool sqlPrimaryKey_ = false;
    bool sqlNotNull_ = false;
    bool sqlSeparateTable_ = false;
    bool libraryInclude_ = false;
    bool userEntryMarked_ = true;
    bool indexable_ = false;
    bool cppReference_ = false;
    bool afxMsg_ = false;
    bool transient_ = false;
    bool onDemand_ = false;
    bool depend_ = false;
    bool isStatic_ = false;
    bool isVirtual_ = false;
    bool isInline_ = false;
    bool isConst_ = false;
    bool isTemplateMethod_ = false;
    bool hasThrowList_ = false;
    // Last, so that it goes first: its module may still ask about the slot.
    SlotDefinitionElement definitionElement_;
};
