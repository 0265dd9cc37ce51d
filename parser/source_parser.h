// The C++ import's parser: reads C++ header and source files, token by token,
// into an object base. It is not a grammar but a token accumulator tuned to
// read back what the code generator writes and ordinary hand-written headers
// of the MFC, OWL, POET and ObjectStore kind; whatever it cannot place is kept
// verbatim, as a user entry of the module or a user-entry slot of the class.
//
// One SourceParser reads one file or text into one object base. Its
// file-level declaration state belongs to that parse alone; the per-import
// fields the object base keeps (ObjectBaseParser: comment target, pending
// comment, linkage block, comment reassembly) are reset when a top-level parse
// starts and saved and restored around the parse of an #include'd file
// (ParserStateGuard).
//
// Access values: 0 private, 1 public, 2 protected; 3 (AccessFileLevel) stands
// for a declaration at file level, outside any class body.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cpptext/cpp_scanner.h"
#include "foundation/indexed_list.h"
#include "foundation/stringi.h"

class ClassTypeRecord;
class Datatype;
class ImportProgressWindow;
class MethodSignature;
class ModelClass;
class Module;
class ObjectBase;
class Slot;

inline constexpr uint32_t AccessFileLevel = 3;

class SourceParser {
public:
    // progress: the window of the running import, or none.
    explicit SourceParser(ObjectBase& base, ImportProgressWindow* progress = nullptr);
    SourceParser(const SourceParser&) = delete;
    SourceParser& operator=(const SourceParser&) = delete;

    ObjectBase& GetObjectBase() { return base_; }

    // Clears the per-import fields of the object base (comment target,
    // pending comment, linkage block, comment reassembly, the methods awaiting
    // their bodies): at the start of every top-level parse.
    static void ResetParseState(ObjectBase& base);

    // Reads the whole input into the object base's current module: every
    // token but white space goes to ParseDeclaration, until the end or a
    // Stop. The module is not emptied here.
    void ParseInput(CppScanner& scanner);

    // ---- Token layer ------------------------------------------------------------------
    // One token, with the progress display and the reassembly of the
    // generator's multi-line comments into one comment token.
    TokenClass NextToken(CppScanner& scanner, StringI& token);
    // The next token that is neither white space nor a comment; comments met
    // on the way become the comment target's text or comment elements.
    TokenClass NextSignificantToken(CppScanner& scanner, StringI& token);
    // The same inside a class body: comments become AFX_MSG markers or
    // comment slots of the class.
    TokenClass NextMemberToken(CppScanner& scanner, StringI& token, ModelClass* cls, uint32_t access,
                               IndexedRefList* oldSlots);
    // As NextSignificantToken, but white space comes back as one blank.
    TokenClass NextTokenKeepSpace(CppScanner& scanner, StringI& token);
    // The same inside template arguments: a comment comes back as a block
    // comment to keep in the text, not as a comment of an element.
    TokenClass NextTokenInBrackets(CppScanner& scanner, StringI& token);
    // The exact source up to the matching closer (not included); nested
    // brackets are skipped whole. Returns the closer's class or TokEnd.
    TokenClass ReadBalanced(CppScanner& scanner, std::string& text, TokenClass closer);
    // The same stretch normalised: comments consumed, white space one blank.
    TokenClass ReadBalancedTokens(CppScanner& scanner, std::string& text, TokenClass closer);
    // After a '<': the normalised text up to the matching '>' (neither included).
    TokenClass ReadAngleBrackets(CppScanner& scanner, std::string& text);
    // As ReadBalancedTokens, inside a template argument list.
    TokenClass ReadBalancedInAngles(CppScanner& scanner, std::string& text, TokenClass closer);
    // Raw tokens up to the first token whose text is the stop text.
    TokenClass ReadUntilText(CppScanner& scanner, std::string& text, const char* stop);
    // A constructor's initializer list after its ':', up to and including
    // the '{' of the body: a '{' after a name or template arguments opens a
    // member's braced initializer.
    TokenClass ReadInitializerList(CppScanner& scanner, std::string& text);
    // The characters up to and including the next LF; a backslash continues
    // the line.
    TokenClass ReadRestOfLine(CppScanner& scanner, std::string& text);
    // After a '#': true when nothing but blanks and comments follow on its
    // line (the line is then read, the comments given); otherwise the
    // scanner stays where it was.
    bool NullDirective(CppScanner& scanner, std::string& comment);
    // The source from start to the end of the declaration the scanner is in:
    // its ';' at the outer level, or the '}' of a body opened at that level.
    // A '}' that opens nothing (the end of the class) is left unread.
    std::string ReadDeclarationFrom(CppScanner& scanner, uint32_t start);
    // Just after the word of an '#if', '#ifdef' or '#ifndef': whether each
    // branch of the conditional opens the same braces, the opening line of
    // one body written once per branch ('#if X' 'enum E {' '#else' 'enum {'
    // '#endif' 'A, B };'). The scanner stays where it was.
    bool OpensSharedBody(CppScanner& scanner);
    // Just after the line of an '#if', '#ifdef' or '#ifndef' at file level:
    // the members each branch of the conditional defines out of their
    // classes (DefinitionKey), kept with the conditional when it has more
    // than one branch. The scanner stays where it was.
    void NoteBranchDefinitions(CppScanner& scanner);
    // 'Clock::now' for the member of 'Clock' (the last part of the scope,
    // without its arguments), the member's name without blanks.
    static std::string DefinitionKey(const std::string& scope, const std::string& member);
    // Whether a definition of the member read here is not the only one of
    // the file: the member's definition was read before in the file, or
    // another branch of a conditional open here defines a member of that
    // name. The model holds one.
    bool DefinedElsewhere(const std::string& qualifiedName, Slot* member) const;
    // Whether a branch of a conditional open here other than the one being
    // read defines the member of that key out of its class.
    bool DefinedInAnotherBranch(const std::string& key) const;
    // Whether only blanks stand before the position on its line.
    static bool StartsLine(CppScanner& scanner, uint32_t position);
    // Just after a class's ':': whether a base is no class ('decltype(...)',
    // in a template 'B<T>::type' or another instance of the template itself).
    static bool BaseListNamesNoClass(CppScanner& scanner, bool inTemplate, const std::string& own);
    // Just after a class's ':': whether a preprocessor line stands among
    // the bases before the body's '{', elsewhere than inside a base's
    // template arguments (held with them). The scanner stays where it was.
    bool BaseListHoldsDirective(CppScanner& scanner);
    // Where the token just read starts.
    static uint32_t TokenStart(const CppScanner& scanner, const StringI& token) {
        return scanner.GetPos() - static_cast<uint32_t>(token.Length());
    }
    // The next character, left to be read (-1 at the end).
    static int PeekChar(CppScanner& scanner);
    // Just after a '[': whether a second one follows ('[[attribute]]').
    static bool OpensAttribute(CppScanner& scanner);
    // Whether the source text holds a line comment ('[64 // x' ... ']').
    static bool HoldsLineComment(const std::string& text);
    // The start of the line the position is on when only blanks stand
    // before it there, else the position itself.
    static uint32_t LineStartBefore(CppScanner& scanner, uint32_t position);
    // The words of the preprocessor lines in the text ("if", "endif", ...),
    // in their order.
    static std::vector<std::string> DirectiveWords(const std::string& text);
    // The source between the two positions, as written.
    static std::string SourceBetween(CppScanner& scanner, uint32_t from, uint32_t to);

    // ---- Import actions: slots of a class --------------------------------------------
    Slot* AddMacroMethodSlot(ModelClass* cls, uint32_t access, IndexedRefList* oldSlots, const char* macroName);
    Slot* AddAfxMsgBegin(ModelClass* cls, uint32_t access, IndexedRefList* oldSlots);
    Slot* AddAfxMsgEnd(ModelClass* cls, uint32_t access, IndexedRefList* oldSlots);
    Slot* AddCommentSlot(const char* comment, ModelClass* cls, uint32_t access, IndexedRefList* oldSlots);
    // A preprocessor statement (without '#') in a class body.
    void ParsePreprocessorLine(const std::string& statement, ModelClass* cls, uint32_t access,
                               IndexedRefList* oldSlots, IndexedRefList& preprocessorState, CppScanner& scanner);
    Slot* AddIncludeSlot(const char* fileName, bool library, ModelClass* cls, uint32_t access,
                         IndexedRefList* oldSlots);
    // Once the included file was read or not: an include slot of a module
    // not generated whose written name the model would not give after a
    // save becomes the preprocessor slot of its line.
    void KeepIncludeSlotAsWritten(ModelClass* cls, Slot* slot);
    Slot* AddUserEntrySlot(const char* text, ModelClass* cls, uint32_t access, IndexedRefList* oldSlots,
                           bool marked);
    Slot* AddNestedClassSlot(ModelClass* nested, ModelClass* cls, uint32_t access, IndexedRefList* oldSlots);
    Slot* AddDataSlot(ModelClass* cls, const char* name, uint32_t access, bool isStatic, const char* type,
                      const char* minCardinality, const char* maxCardinality, const char* templateArguments,
                      bool isConst, IndexedRefList* oldSlots);
    // Method bodies given at file level; false, nothing changed, when the
    // class does not declare the map or table and the model holds its
    // declarations (the definition is then kept as written).
    bool SetMessageMapBody(ModelClass* cls, const char* body, const char* mapMacro);
    bool SetResponseTableBody(ModelClass* cls, const char* body, const char* arguments, const char* defineMacro,
                              const char* endText);

    // ---- Import actions: elements of the current module --------------------------------
    void AddCommentElement(const char* comment);
    void AddPreprocessorElement(const char* statement);
    // A preprocessor statement (without '#') read: '#define M inline ...'
    // or '#define M template <...>' makes M one of the object base's keyword
    // macros, and so does a body MacroBodyKind names.
    void NoteMacroDefinition(const std::string& statement);
    // Follows the conditional a preprocessor statement opens, continues or
    // closes ('#ifdef __cplusplus' ... '#else' ... '#endif').
    void FollowConditional(const std::string& statement);
    // Whether the text being read lies in a branch C++ never reads ('#else'
    // of '#ifdef __cplusplus').
    bool InCOnlyBranch() const;
    // What the body of a '#define' without parameters stands for: "final"
    // ('final' alone), "extern" ('extern "C"'), "attribute" ('[[...]]',
    // '__attribute__(...)', '__declspec(...)' or such a macro), "block"
    // ('namespace N {', 'extern "C" {', '}'), "_Pragma"
    // (nothing but '_Pragma(...)' calls); else nothing. A linkage or an
    // attribute may be reached through other such macros.
    std::string MacroBodyKind(const std::string& body) const;
    // Whether a macro's body opens or closes a block ('namespace N {',
    // 'extern "C" {', '}').
    static bool OpensOrClosesBlock(const std::string& body);
    // Whether a call of the macro with parameters is a declaration of its
    // own: each of its definitions read is empty, ends in ';', '}' or an
    // access label, or is the call of such a macro, of one in capitals not
    // read or of '_Pragma'. False when none was read.
    bool CallStandsAlone(const std::string& name, int depth = 0) const;
    // Whether a word of the text is a macro standing for the keyword.
    bool NamesKeywordMacro(const std::string& text, const char* keyword) const;
    // Whether the word after a class's name is 'final' or a macro standing for it.
    bool MarksFinal(const std::string& word) const { return word == "final" || NamesKeywordMacro(word, "final"); }
    // A class head's words between its key and its '{' or ':', the last one
    // apart ('LIB_API Pointer' 'LIB_FINAL'): whether the last one is the
    // class's name as far as the import can tell. Attribute words (a call,
    // '__attribute__(...)', a macro read as attributes) stand only before
    // the name, 'final' or a macro read as 'final' only after it, one word
    // at most; where two words could be the name, one in capitals before
    // another word is a macro, and of two words alike the first is (an
    // export word). Otherwise the name is another word, or cannot be told.
    bool ClassHeadNamedByLastWord(const std::string& before, const std::string& last) const;
    // The length of the words opening the type that are macros standing for
    // a linkage ('extern "C"') or an attribute: they stay before 'const'
    // and 'inline'.
    size_t LeadingLinkageAndAttributeMacros(const std::string& type) const;
    // Whether the import cannot tell what the word means: a name that is no
    // keyword of C++ and no macro it read as a linkage or attributes.
    bool IsUntoldWord(const std::string& word) const;
    // Whether a word of the text is such a word.
    bool HoldsUntoldWord(const std::string& text) const;
    // The end of the first words of the type when one of them is untold
    // and a type follows them ('LIB_CAPI char *', 'LIB_API static int'): a
    // specifier read after them stays after them. 0 otherwise.
    size_t LeadingUntoldWords(const std::string& type, size_t words) const;
    void AddUserEntryElement(const char* text, bool marked);
    void AddMetaCommandElement(int32_t command);
    void AddIncludeElement(const char* fileName, bool library, bool noElement);
    // The initializer: the arguments of '(...)', or what follows a '=' with
    // the '=' ("= T()"); the linkage ('"C"') of an extern declaration.
    void AddInstance(const char* name, const char* className, const char* arraySize, const char* initializer,
                     bool isExtern, const char* linkage, const char* templateArguments);
    // The module of an included file, made as a library module when missing.
    Module* FindIncludedModule(const char* fileName, bool library);
    // The full path of a file a quoted #include names beside the file being
    // read, or empty when there is none there.
    std::string BesideIncluder(const std::string& written, bool library) const;
    // Whether the include written so names its module in the model: the
    // module's include name from the current module is the written one, and
    // a compiler looking for a quoted name first in the includer's folder
    // takes the module's file.
    bool IncludeNamesItsModule(Module* module, const std::string& written, bool library) const;

    // ---- Parsed slot creation -----------------------------------------------------------
    Slot* AddParsedSlot(ModelClass* cls, const char* name, int32_t access, bool isStatic, bool isVirtual,
                        const char* type, const char* parameters, const char* body, bool isConst, bool isInline,
                        bool isTemplate, const char* templateParameters, const char* valueClassArguments,
                        const char* initializerList, const char* dispatchIndex, bool isAfxMsg, bool hasThrow,
                        const char* throwList, IndexedRefList* oldSlots);

    // ---- Class bodies -------------------------------------------------------------------
    // One member declaration inside a class body. Returns TokSpace when it
    // was consumed whole, TokEnd at the end of the input, otherwise the class
    // of the token that ended it.
    TokenClass ParseMember(StringI& token, TokenClass tokenClass, uint32_t keywordCode, CppScanner& scanner,
                           ModelClass* cls, uint32_t access, IndexedRefList* oldSlots,
                           IndexedRefList& preprocessorState);
    // Whether the word that opens a member in a class body (at start) is a
    // macro's line of its own: before an access label, or alone on its
    // line when its '#define' is a '_Pragma(...)' or when, in capitals, it
    // comes before a comment, a template or an enumeration. The scanner
    // stays where it was.
    bool MacroStandsAlone(CppScanner& scanner, uint32_t start, const std::string& word);
    // Keeps the first word of a type and the built-in type words after it
    // (the type of the next declarator of a comma list).
    static void ReduceToBaseType(std::string& type);

    // ---- Class heads, class body loop, typedef and enum --------------------------------
    // The head of a class whose body is read, after its name: with a list
    // (after ':') the bases it names, without one none. The token is the
    // '{' (or the end) afterwards.
    void ReadClassHeadBases(StringI& token, CppScanner& scanner, ModelClass* cls, bool withList);
    TokenClass ParseBaseList(StringI& token, CppScanner& scanner, ModelClass* cls);
    TokenClass ParseBaseSpecifier(StringI& token, CppScanner& scanner, ModelClass* cls);
    void ParseClassBody(StringI& token, CppScanner& scanner, ModelClass* cls, ClassTypeRecord* classType);
    // The members' initial values of the generated part of the initializer
    // lists of constructors defined in the class's body, now that the body
    // has declared every member.
    void TakeBodyInitialValues(ModelClass* cls);
    // cls none and access 3 at file level.
    TokenClass ParseTypedef(ModelClass* cls, uint32_t access, StringI& token, CppScanner& scanner,
                            IndexedRefList* oldSlots);
    TokenClass ReadTypeSpecifier(StringI& token, CppScanner& scanner, std::string& type);
    TokenClass ReadDeclarator(StringI& token, CppScanner& scanner, std::string& declarator, std::string& name);
    // 1 when an enumeration was read with its ';'; 2 when declarators follow
    // it (the token then holds its name, the scanner stands before them); 0
    // when the words after "enum" were no definition (the scanner is then
    // back where it was).
    // In a class, a definition kept as written runs from memberStart when
    // words stood before 'enum' ('mutable enum {...} m;').
    int ParseEnum(ModelClass* cls, uint32_t access, StringI& token, CppScanner& scanner, IndexedRefList* oldSlots,
                  uint32_t memberStart = UINT32_MAX);

    // ---- File level ----------------------------------------------------------------------
    void ParseDeclaration(StringI& token, CppScanner& scanner, TokenClass tokenClass);

    // ---- ObjectStore macros ---------------------------------------------------------------
    void ParseRelationshipMember(CppScanner& scanner, uint32_t keywordCode, ModelClass* cls, uint32_t access,
                                 IndexedRefList* oldSlots);
    void ParseIndexableMember(CppScanner& scanner, StringI& token, ModelClass* cls, uint32_t access,
                              bool isStatic, bool isConst, IndexedRefList* oldSlots);
    void ParseRelationshipBody(CppScanner& scanner, uint32_t keywordCode);
    void ParseIndexableBody(CppScanner& scanner, StringI& token);

    // The modules the file being read included when it was read before.
    void KeepEarlierIncludes(Module& module);

    // ---- Files --------------------------------------------------------------------------------
    // A Borland project file imports each file it lists (each project once
    // per import); any other file goes to the import of one source file.
    void ImportFile(const char* path, bool isExplicit);

private:
    // The file-level declaration state of this parse.
    struct FileDeclaration {
        std::string type, name, lastWord, initializer, scopeName, arrayBounds, templateParameters;
        // The parameters of the template headers before the last one ('template
        // <class K>' 'template <class F>' of a member template of a class
        // template's member class).
        std::string outerTemplateParameters;
        // The template headers read ('template <...>' each).
        int templateHeaders = 0;
        // Where the declaration's first token began, once one was read.
        bool started = false;
        uint32_t start = 0;
        std::string valueClassArguments;
        size_t argumentPosition = 0;
        // Arguments of a scope inside lastWord when a second list followed
        // ('C<T>::In<U>'), by offset in lastWord, which then began with
        // argumentsWord: back in the word once it joins the type.
        std::string argumentsWord;
        std::vector<std::pair<size_t, std::string>> wordArguments;
        bool classKeyPending = false;
        // Words stood before the class key ('static constexpr struct {...} x[]').
        bool wordsBeforeClassKey = false;
        ClassTypeRecord* classType = nullptr;
        bool isTemplate = false, isInline = false, isConst = false;
        // 'extern' read, with its linkage ('"C"') when one followed: every
        // declarator of the declaration has them, and only its own.
        bool isExtern = false;
        std::string linkage;
        // Declarators of the list were given before this one ('int a, (*f)();'):
        // the list's words and where this declarator starts.
        bool declaratorsBefore = false;
        std::string listType;
        uint32_t declaratorStart = 0;
        // The words read before a leading 'const' and before 'inline'
        // ('LIB_CAPI const char* f()'): untold ones stay before them.
        size_t wordsBeforeConst = 0, wordsBeforeInline = 0;
        bool operatorPending = false, operatorWordPending = false;
        bool poetDepend = false, poetTransient = false;
        uint16_t poetPersistence = 0;
        bool inIncludeSection = false, inForwardSection = false;
    };

    // Comment consumption of the significant-token readers.
    void ConsumeComment(const StringI& token, ModelClass* cls, uint32_t access, IndexedRefList* oldSlots,
                        bool inClassBody);
    void Reschedule();
    // Links the two slots of a relationship pair, making the relationships
    // they lack (cardinality: the member side's, or none to leave it).
    void LinkRelationships(Slot* member, Slot* inverseSlot, ModelClass* first, ModelClass* inverse,
                           const char* cardinality);
    bool MayChange(ModelClass* cls) const;
    // A file-level datatype the import met: one the user may not change and
    // the module's re-import let go of is put back into the current module.
    Datatype* KeepGlobalDatatype(Datatype* datatype);
    // The definition of a member of a class the user may not change: put
    // back into the current module when the re-import let go of it.
    void KeepProtectedDefinition(ModelClass* cls, const std::string& name, bool method);
    // A file-level declaration the model has no element for, kept as written
    // from its first token to its end ('from' is where reading goes on); the
    // declaration state is reset.
    void KeepDeclarationAsWritten(CppScanner& scanner, uint32_t from);
    // Whether the declaration's scope carries arguments that are not all
    // template parameters of the definition ('C<Fixed<N...>, F>::m',
    // 'vec<1, T>::f'): a member of a specialization.
    bool ScopeIsSpecialization() const;
    // A class template's member defined under other names for the template's
    // parameters ('template <class C> W<C>::W(C* g)' for 'template <class
    // Container> class W'): the texts, the header and the scope's arguments
    // renamed to the class's names, which generation writes. False, nothing
    // renamed, when a class's name stands for something else in the texts.
    bool TakeClassParameterNames(ModelClass* scope, const std::vector<std::string*>& texts);
    // Whether the definition being read at file level is a member
    // template's: it has a template header more than the classes around the
    // member that are templates.
    bool DefinesMemberTemplate(const ModelClass* scope, bool isTemplate) const;
    // Whether the class body includes a file: what it declares there the
    // model does not know.
    static bool IncludesMembers(ModelClass* cls);
    // Whether the class body holds a macro's call kept as written
    // ('LIB_DECLARE(size)', 'static LIB_DECL(count)', 'LIB_OBJECT' alone): what
    // it declares the import cannot tell.
    bool HoldsMacroCall(ModelClass* cls) const;
    // Whether the class has no method of that signature (a member template
    // for the definition of one, else a function) but keeps a member of
    // that name as written, or includes a file or calls a macro that may
    // declare it.
    bool KeepsMemberAsWritten(ModelClass* cls, const std::string& qualifiedName, const std::string& parameters,
                              bool isConst) const;
    // Whether the next token is a word in capitals (a macro's call); the
    // scanner stays where it was.
    static bool MacroWordFollows(CppScanner& scanner);
    // Whether the class declares no method of that signature and a
    // parameter's name is written through a macro's call ('unsigned long
    // M (msec)'): the model holds one name, the declaration's or this.
    bool NamesParameterThroughMacro(ModelClass* cls, const std::string& qualifiedName, const std::string& parameters,
                                    bool isConst) const;
    // Whether the qualified name ('C::C', 'C::~C') names a constructor or
    // the destructor of the class.
    static bool NamesConstructorOf(const ModelClass* cls, const std::string& qualifiedName);
    // Whether the model holds the class's declarations: its body was read
    // (in this run, or in an earlier one when it is no library class) or
    // it was made in the model, not for a name only. A definition out of
    // such a class that matches none of them declares nothing.
    bool HoldsDeclarations(const ModelClass* cls) const;
    // The method a definition out of its class defines (name as
    // MethodNameIn gives it; an operator's may become the declaration's),
    // found as C++ takes the two; none when no declaration matches.
    Slot* FindDefinedMethod(ModelClass* cls, std::string& name, const MethodSignature& signature, bool isConst,
                            bool isTemplate, const char* templateParameters) const;
    // The method of the class the definition being read at file level
    // defines, with these parameters and template header; none when it
    // matches no declaration.
    Slot* DeclarationDefined(ModelClass* scope, const std::string& parameters,
                             const std::string& templateParameters) const;
    // Whether the definition being read at file level, with these
    // parameters, defines the declaration (DeclarationDefined's; false for
    // none) so that the model holds it beside the declaration's words: its
    // return type names the declaration's in words the class takes for it
    // (the qualifiers the generator writes out of the class, blanks), and
    // no parameter it names drops a top-level 'const' of the declaration's.
    // Otherwise the definition is kept as written in its place: the model
    // holds one spelling, with which the generator writes the definition.
    bool DefinitionFitsDeclaration(ModelClass* scope, Slot* declaration, const std::string& parameters) const;
    // A member template of a class that is no template defined under other
    // names for its template parameters ('template <class U> void
    // Box::Put(const U& v)' for 'template <class T> void Put(const T&)'):
    // the texts and the header renamed to the declaration's names, position
    // by position, when a declaration then matches. False, nothing renamed,
    // when none does, or when a name stands for something else in the
    // texts (the parameters among them) or names a member of the class.
    bool TakeMemberTemplateParameterNames(ModelClass* scope, const std::string& parameters,
                                          const std::vector<std::string*>& texts);
    // Whether the static data member's definition being read at file level
    // ('Table::size_type Table::count;', no initializer) restates a static
    // member the class declares: its type, 'const' and bounds as the class
    // has them. Otherwise, in a class whose declarations the model holds,
    // the definition is kept as written: it declares nothing, and the
    // declaration keeps its spelling.
    bool RestatesDataMember(ModelClass* scope) const;
    // Whether the class has no data member of that name but keeps a member
    // declaration naming it as written ('static constexpr T value{};'), or
    // includes a file or calls a macro that may declare it.
    bool KeepsDataMemberAsWritten(ModelClass* cls, const std::string& qualifiedName) const;
    // The file-level state's resets.
    void FullReset();
    void ListReset();
    void LineReset();
    void InsertPendingArguments();
    void InsertArgumentsIntoTypenameWord();
    // Pending arguments inside lastWord (its scope's) are kept aside before
    // the next list is read.
    void KeepArgumentsInsideLastWord();
    // lastWord with the arguments kept aside, for the type it joins.
    std::string LastWordWithArguments();
    void TakePendingConst();
    void PlainWord(const StringI& token);
    // Words read with no declaration after them ('NS_END' before a '}', at
    // the end of the file, or a macro's name before a directive when
    // macroOnly): kept as written; false when there are none.
    bool KeepPendingWords(bool macroOnly);
    // Whether the declaration ends in its last word with template arguments
    // after it ('MACRO Holder<int>'): a name, since nothing follows, that no
    // variable can have.
    bool NameCarriesArguments() const;
    // File-level steps.
    void FileWord(StringI& token, CppScanner& scanner);
    void FileHash(StringI& token, CppScanner& scanner);
    bool DeclarationPending() const;
    void FileOperator(StringI& token, CppScanner& scanner, TokenClass tokenClass);
    void FileDeclarationEnd(bool listGoesOn);
    void FileParenthesis(StringI& token, CppScanner& scanner);
    // 'IMPLEMENT_CASTABLE1(C, B);' of a class with its castable declaration:
    // that slot's definition is placed here.
    bool PlaceCastableDefinition(const std::string& parameters);
    void FileClassDefinition(StringI& token, CppScanner& scanner, bool withBaseList);
    // Whether another file of the running import defined the class (in
    // another namespace, say): the model holds one class of a name.
    bool DefinedByAnotherFileOfTheRun(ModelClass* cls) const;
    // The same for a file-level datatype of that name.
    bool DatatypeDefinedByAnotherFileOfTheRun(const std::string& name) const;
    // A class body read at file level under that name, in the namespaces
    // open here: the model's class held, or none when it is kept as written.
    void NoteClassBodyOfRun(const std::string& name, ModelClass* held);
    // 'using namespace N;' read at file level: in force until the namespace
    // around it closes, or the outermost file ends.
    void NoteUsingDirective(const std::string& text);
    // Whether the scope of the definition being read is not the model's
    // class of that name as C++ takes it from here (the namespaces open,
    // the directives in force): the model's class lies in a namespace the
    // definition cannot define it from, or another class the run read has
    // that name here.
    bool ScopeNamesAnotherClass(const ModelClass* scope) const;
    // After a class body: words in capitals before its ';' join the class's
    // modifier; the ';' is left to be read.
    void TakeTrailingAttributeMacros(CppScanner& scanner, ModelClass* cls);
    void FileFrameworkDefinition(StringI& token, CppScanner& scanner, uint32_t keywordCode);
    void FileComment(StringI& token);
    void FileMarker(const StringI& token);
    // The class name of a framework definition: '(' name {:: name} and the
    // token after it.
    std::string ReadMacroClassName(CppScanner& scanner, StringI& token, TokenClass& last);

    // 'namespace N {' at file level: kept as text, its '}' too.
    bool FileNamespace(StringI& token, CppScanner& scanner);
    // A file-level declaration whose variables are of a class ('extern struct
    // S a, b;'): the class key joins the type.
    bool DeclaresVariablesOfClass() const;

    ObjectBase& base_;
    ImportProgressWindow* progress_;
    FileDeclaration decl_;
    // The blocks opened at file level and not closed yet: 'e' extern "C",
    // 'n' a namespace.
    std::vector<char> openBlocks_;
    // The conditionals open at the text being read, innermost last, as far
    // as '__cplusplus' decides their branches.
    enum BranchState { BranchOther, BranchCpp, BranchCOnly };
    struct ConditionalBranch {
        BranchState state = BranchOther;
        bool cppPassed = false;   // a branch C++ always reads came before
        bool elseIsCpp = false;   // '#else' is the branch C++ reads
        // The branch being read, from 0; for a conditional of several
        // branches read at file level, the members each branch defines.
        size_t branch = 0;
        std::vector<std::set<std::string>> definitions;
    };
    std::vector<ConditionalBranch> conditionals_;
    // The definitions of the branches of the conditionals a conditional
    // read before holds, by where each one's '#if' line ends: its own
    // conditional takes them (none for one of one branch).
    std::map<uint32_t, std::vector<std::set<std::string>>> nestedDefinitions_;
    // Class bodies being read inside each other; deeper ones are kept as text.
    static constexpr int MaxClassNesting = 64;
    int classDepth_ = 0;
    // Nested class bodies being read inside a conditional of the class
    // around them: their bodies stay in them as written.
    int conditionalBodies_ = 0;
    // For each class body being read, the macros its '#undef' lines name:
    // a method using one stays in the body as written (out of the class the
    // macro would be gone).
    std::vector<std::vector<std::string>> undefinedInBodies_;
    // Initializer lists with a generated part of constructors defined in a
    // class body being read, with their class.
    std::vector<std::pair<ModelClass*, std::string>> bodyInitializers_;
    // Class bodies read so far (a member that read one may have deleted slots).
    int32_t nestedBodies_ = 0;
    // Whether the class's last member is an access macro kept as written
    // ('PRIVATE_UNLESS_TESTED:'), or a macro's word or call kept on its own,
    // which may end in an access label.
    static bool FollowsAccessMacro(ModelClass* cls);
    // The conditionals the body's preprocessor lines so far leave open.
    static int OpenConditionals(IndexedRefList& preprocessorState);
    // Takes the slots that are no longer the class's out of the list.
    static void ForgetDeletedOldSlots(ModelClass* cls, IndexedRefList& oldSlots);
    std::vector<Module*> earlierIncludes_;
    // The names of the file-level typedefs of the file being read.
    std::set<std::string> fileTypedefs_;
    // Comments of the file being read that became elements, by where they
    // end: a declaration kept as written holds its comments, so those read
    // inside it are taken back.
    struct CommentRead {
        uint32_t end;
        ModuleElement* element;
    };
    std::vector<CommentRead> commentsRead_;
    // The classes whose bodies the file being read defined.
    std::set<ModelClass*> classBodiesRead_;
    // The classes this file defines that were kept as written (the model
    // holds one of the name from elsewhere), with their namespaces.
    std::set<std::string> classBodiesKept_;
    uint32_t lastCommentEnd_ = 0;
    bool rescheduled_ = false;
    std::chrono::steady_clock::time_point lastReschedule_;
    void TakeBackCommentsFrom(uint32_t start);
};

// The declaration state the object base keeps for a running import, saved and
// cleared while an #include'd file is parsed, and given back afterwards.
class ParserStateGuard {
public:
    explicit ParserStateGuard(ObjectBase& base);
    ~ParserStateGuard();
    ParserStateGuard(const ParserStateGuard&) = delete;
    ParserStateGuard& operator=(const ParserStateGuard&) = delete;

private:
    ObjectBase& base_;
    StringI* commentTarget_;
    StringI pendingComment_;
    uint8_t inExternBlock_;
    StringI commentText_;
    IndexedRefList bodyMethods_;
};

// Free helpers of the file-level parser.
// Inserts "<" arguments ">" at the position of the text when both are there,
// and empties the arguments.
void InsertTemplateArguments(std::string& text, std::string& arguments, size_t& position);
// Inserts the text at the position, or appends it past the end.
void InsertTextAt(std::string& text, const std::string& insert, size_t position);
// Whether the name is one the parser gives an unnamed class: the unnamed text
// alone or followed by '_' and a number.
bool IsUnnamedClassName(const std::string& name, const std::string& unnamed);
// StringI::AppendToken on a std::string: a blank first when the token begins
// or the text ends with a letter or '_' ("char" "*" gives "char *", the
// spelling the slot kinds are known by).
void AppendToken(std::string& text, const std::string& token);
// A part of a member's name: an operator's symbols join "operator" without
// a blank ("operator==", "operator[]"), words as AppendToken joins them.
void AppendNamePart(std::string& name, const std::string& part);
// The text cut at the commas outside brackets ('<' included).
std::vector<std::string> SplitTopLevel(const std::string& text);
// Whether the text in parentheses after a name is a pointer's declarator,
// '*name' or 'Class::*name', and no parameters ('void (C::*f)(), C* c', 'T
// Class::*field').
bool IsPointerDeclarator(const std::string& text);
// Whether the text in parentheses after a type is a declarator of its own:
// a pointer's (above) or a reference's ('&f(tag)' in 'char (&f(tag))[2]').
bool IsGroupedDeclarator(const std::string& text);
// Whether the text ends with a letter, digit or '_' (a word, not an operator).
bool EndsWithWord(const std::string& text);
// A blank and the word; the word alone on an empty text.
void AppendWord(std::string& text, const std::string& word);
// The text without blanks, TABs, CR and LF at both ends.
std::string TrimText(const std::string& text);
// Whether the word, with arguments, can give a class an attribute:
// '__attribute__', 'alignas', '__declspec' or a macro's name in capitals.
bool IsAttributeWord(const std::string& word);
// Whether the word is one of C++'s own: a keyword of declarations or a
// built-in type.
bool IsCppKeyword(const std::string& word);
