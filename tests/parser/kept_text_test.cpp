// Declarations the model has no element for, or holds only in part: what the
// import keeps of them and how they come back when the module is generated.
#include <map>

#include "codegen/module_generation.h"
#include "tests/parser/compile_check.h"
#include "tests/parser/parser_fixture.h"

namespace testparser {
namespace {

// Carries small C++ sources through import, generation and a second import. Import writes a source
// below the test's folder and reads it into the fixture's object base. Generate writes the module
// back over that file and returns its bytes. Twice chains the two, then repeats the round on its
// own output in a fresh object base. ExpectKept and ExpectCompilesAfterTheRound put the assertions
// on top, and the tests are mostly tables of cases handed to one of them. The cases of a table
// share one object base and one folder, so classes imported by an earlier case are still found
// after the loop.
class KeptTextTest : public ParserTest {
protected:
    // A source and the lines (trimmed) the file generated from it holds, in their order.
    struct Case {
        // Serves as the failure label and, with ".h" added, as the name of the file written to
        // disk. It has to be usable as a file name and should differ from the other names of its
        // table: a second case with the same name would overwrite the first one's file and be
        // imported into the same module.
        const char* name;
        // Written with plain newlines, while generated text ends its lines with CR LF. For this
        // reason the generated file is compared with these bytes nowhere; only the two generated
        // texts are compared byte for byte.
        const char* source;
        // A selection, not the whole file: "null directive" lists "int a;" and "int b;" but not
        // the lone '#' lines around them. Blanks inside a line count, so the generator's own
        // spacing, as in "f ();" or "B< M >", has to be spelled exactly.
        std::vector<std::string> lines;
    };
    // Writes the file, imports it (again, when it was before) and returns its module.
    Module* Import(const std::string& name, const std::string& text) {
        // ImportFiles reads from disk, so the text must be in place first. A file of the same name
        // left by an earlier call, or by a generation, is replaced here.
        WriteFile(name, text);
        base.importMode = SelectedOnly;
        ImportFiles(base, {String(Path(name))}, nullptr);
        // The import was given the full path, the lookup takes the name relative to the object
        // base's directory. The result can be null when the import made no module, and callers
        // test for that before using it.
        return base.FindModuleByFileName(name.c_str());
    }
    // Generation writes to the module's own path, so after this call the file on disk holds the
    // generated text and no longer the source that Import wrote there. Whoever still needs the
    // source must have kept a copy elsewhere.
    std::string Generate(Module* module) {
        EXPECT_NE(module, nullptr);
        // The expectation above records the failure but does not stop the test. Returning an empty
        // text keeps the null module from being used and lets the remaining cases of the table
        // run.
        if (!module) return std::string();
        EXPECT_TRUE(GenerateModule(*module, false));
        return testsupport::ReadFileBytes(module->GetFullPath().GetStr());
    }
    // Generates, imports what was generated and generates again.
    std::string Twice(const std::string& name, const std::string& text, std::string* first = nullptr) {
        // The name must be a plain file name without a folder, because the second round puts "2"
        // in front of the whole string: "long.h" becomes "2long.h" beside it.
        const std::string one = Generate(Import(name, text));
        // Handed out before the second round starts, so the caller can still check the first text
        // when the second import yields no module.
        if (first) *first = one;
        // A new object base makes the second reading start without the classes and modules of the
        // first, so the generated text has to carry the whole meaning by itself. Macros the
        // scanner has learned are looked up on CppScanner and not on an object base, so they are
        // not reset by this.
        ObjectBase again;
        again.SetDirectory(dir.Str().c_str());
        again.SetFileName("again.zub");
        again.importMode = SelectedOnly;
        // The first round's output stays untouched under its own name, which
        // ExpectCompilesAfterTheRound relies on when it compiles that file afterwards. As the two
        // files are named differently, a generated text that mentioned its own file name would
        // make the byte comparison fail.
        testsupport::WriteFileBytes(dir / ("2" + name), one);
        ImportFiles(again, {String(Path("2" + name))}, nullptr);
        Module* module = again.FindModuleByFileName(("2" + name).c_str());
        EXPECT_NE(module, nullptr);
        // An empty result differs from the first text, so the caller's comparison fails as well
        // and names the case.
        if (!module) return std::string();
        EXPECT_TRUE(GenerateModule(*module, false));
        return testsupport::ReadFileBytes(module->GetFullPath().GetStr());
    }
    // Imports and generates the source: the generated file holds the lines
    // (trimmed) in their order, and a second import of it generates the same bytes.
    void ExpectKept(const char* name, const char* source, const std::vector<std::string>& wanted) {
        // The cases run in a loop over shared lines of code, so the line number of a failure does
        // not tell them apart; the trace adds the case's name to each message.
        SCOPED_TRACE(name);
        std::string first;
        // Twice fills in the first round's text through the pointer, so this call has to come
        // before any check of it.
        const std::string second = Twice(std::string(name) + ".h", source, &first);
        // The lines are looked for in the first text only. The equality checked next carries the
        // result over to the second text.
        ExpectLinesInOrder(first, wanted);
        // What is asked for is a fixed point: the generated form may differ from the source in
        // spacing, order or where a body stands, but generating from it again must change nothing.
        // A blank, comment or guard added on each round would show up here even if all the wanted
        // lines were present.
        EXPECT_EQ(second, first);
    }
    // As ExpectKept, for a source that compiles alone: so does the file
    // generated from it.
    void ExpectCompilesAfterTheRound(const char* name, const char* source, const std::vector<std::string>& wanted) {
        // The order of the steps matters: first the untouched source is compiled, then ExpectKept
        // runs both rounds, then the first round's file is compiled. Matching lines alone would
        // not show a definition placed before a type it needs, or a qualifier missing from a
        // return type; the compiler does.
        SCOPED_TRACE(name);
        const std::string file = std::string(name) + ".h";
        // The source goes into a folder of its own because ExpectKept writes the same file name
        // directly into the test's folder, where generation then replaces it.
        WriteFile("original/" + file, source);
        std::string error;
        // A source that does not compile would make the last check meaningless, so the case ends
        // here. The assertion returns from this helper only, and the loop of the calling test goes
        // on with its next case.
        ASSERT_TRUE(CompilesAlone(dir / "original" / file, {dir / "original"}, &error)) << "the case itself: " << error;
        ExpectKept(name, source, wanted);
        // By now this path holds the first round's output, since the second round wrote to the
        // name with "2" in front. The compiler's message and the generated text are both printed,
        // because the file is gone from view once the test has ended.
        EXPECT_TRUE(CompilesAlone(dir / file, {dir.Str()}, &error)) << error << "\n" << testsupport::ReadFileBytes(dir / file);
    }
};

// Each source is imported and generated; what the generated file must hold
// (as lines, trimmed) is listed, and a second import of the generated file
// generates the same bytes.
TEST_F(KeptTextTest, ConstructsWithoutAnElementAreKeptAsWritten) {
    // Some constructs come back verbatim, others are taken apart. "enum E { A, B } e;" yields a
    // separate member line "E e;", and "extern struct P a, b;" becomes two declarations that both
    // repeat "extern struct P". A member template with a body is split: "apply" leaves "inline
    // void apply (F f);" in the class and gets its body in "inline void T::apply (F f)" behind it.
    // In "members of both branches" the two versions of "a" and "f" must stay in their own branch,
    // although they share their names.
    const Case cases[] = {
        {"defaulted", "class M {\npublic:\n  M() = default;\n  M(const M&) = delete;\n  int z;\n};\n",
         {"M() = default;", "M(const M&) = delete;", "int z;"}},
        {"brace initializer", "class B {\npublic:\n  int x{0};\n  int z;\n};\nint after;\n",
         {"int x{0};", "int z;", "int after;"}},
        {"trailing specifiers",
         "class F {\npublic:\n  void f() noexcept(true);\n  void g() __attribute__((pure));\n  int h;\n};\n"
         "void k() noexcept(false);\nint after;\n",
         {"void f() noexcept(true);", "void g() __attribute__((pure));", "int h;", "void k() noexcept(false);",
          "int after;"}},
        {"macro call", "FOO(x)\nint b;\n", {"FOO(x)", "int b;"}},
        {"namespace", "namespace N {\nclass A { int a; };\n}\nnamespace fs = N;\n",
         {"namespace N {", "class A", "int a;", "}", "namespace fs = N;"}},
        {"enum declarators", "class C {\npublic:\n  enum E { A, B } e;\n  int y;\n};\nenum G { X } g;\n",
         {"E e;", "int y;", "G g;"}},
        {"typedef and comment", "class D {\npublic:\n  typedef int T; // note\n  int y;\n};\n",
         {"typedef int T;", "// note", "int y;"}},
        {"typedef before brace", "class D2 { typedef int T;};\nint after;\n", {"typedef int T;", "};", "int after;"}},
        {"kind names", "class S {\npublic:\n  comment c;\n  include i;\n  method m;\n};\n",
         {"comment c;", "include i;", "method m;"}},
        {"extern variables", "extern struct P a, b;\nint xx;\n", {"extern struct P a;", "extern struct P b;", "int xx;"}},
        {"static function pointer", "struct Q { static int (*fp)(int); };\n", {"static int ( *fp) (int);"}},
        {"member template",
         "class T {\npublic:\n  template <class F> void apply(F f) { f(); }\n  template <class F> F make();\n};\n",
         {"template < class F > inline void apply (F f);", "template < class F > F make ();", "template < class F >",
          "inline void T::apply (F f)"}},
        {"enumerator comments",
         "enum F {\n  One, // first, second \"q\"\n  // about two\n  Two, /* b, c */ Three // last\n};\n"
         "typedef enum { A, // a, b\n B } AB;\nint after;\n",
         {"enum F", "One, // first, second \"q\"", "// about two", "Two,", "/* b, c */ Three // last", "};", "int after;"}},
        {"unnamed enumeration comments", "enum { Lone, // x, y\n Last // end\n};\nint after;\n",
         {"enum { Lone, // x, y", "Last // end", "};", "int after;"}},
        {"scoped enumerations",
         "enum class Level : int { low, high };\nclass L {\npublic:\n  enum struct Kind { a, b };\n  enum Small : char { x };\n};\n",
         {"enum class Level : int { low, high };", "enum struct Kind { a, b };", "enum Small : char { x };"}},
        {"indented verbatim member",
         "class V {\npublic:\n    void f(int a,\n           int b) noexcept(\n        true);\n};\n",
         {"void f(int a,", "int b) noexcept(", "true);"}},
        {"template arguments of a base", "template <class M> class Sink : public Base< M > { };\n",
         {"class Sink : public Base< M >"}},
        {"comment marks and blanks",
         "// Notes:\n//    2. Push a new copy of the message to a queue (or block the caller until there is room in it).  \n"
         "/* first   \n   second (message)\"   \n */\nint a;\nclass K {\n  /* one   \n two  */\n  int b;\n};\n",
         {"// Notes:", "int a;", "int b;"}},
        {"null directive", "#\nint a;\nclass N {\n#\n  int b;\n};\n", {"int a;", "int b;"}},
        {"members of both branches",
         "class M {\n#if X\n  int a;\n  void f() { }\n#else\n  long a;\n  void f() { g(); }\n#endif\n};\n",
         {"#if X", "int a;", "void f() { }", "#else", "long a;", "void f() { g(); }", "#endif", "};"}},
        {"anonymous union", "struct U { union { int u; long v; }; struct { int s; } named; };\n",
         {"union { int u; long v; };", "struct { int s; } named;"}},
    };
    // This has to run before the lookups below: they ask the scanner and the object base what the
    // cases left behind.
    for (const Case& c : cases) ExpectKept(c.name, c.source, c.lines);
    // Nothing above was learned as a macro.
    for (const char* name : {"f", "g", "k", "FOO"}) EXPECT_EQ(CppScanner::FindMacro(String(name)), nullptr) << name;
    // The data members stay data members of their types.
    EXPECT_EQ(SlotOf(Class("S"), "c")->GetKind(), static_cast<uint32_t>(SlotUserDefined));
    // In this source "comment", "include" and "method" are type names. The member must keep
    // "method" as the name of its type, which would be lost if the word were read as a kind of
    // element.
    EXPECT_STREQ(SlotOf(Class("S"), "m")->GetUserTypeName().GetStr(), "method");
    // The variable "e" is declared behind the enumeration's closing brace, and still has to become
    // a data member of C.
    EXPECT_NE(SlotOf(Class("C"), "e"), nullptr);
    // In the sources above "a" is the name of members, parameters and enumerators, but no class is
    // called that. Finding one would mean the import had taken such a name for a type.
    EXPECT_EQ(base.FindClass("a"), nullptr);
}

// A call the import takes for a macro ('REGISTER(A)' before a member) is
// marked as guessed, and no generation depends on the guess: another object
// base's method of that name keeps its ';' and definition.
TEST_F(KeptTextTest, AGuessedMacroDoesNotChangeGeneration) {
    // "REGISTER(A)" has neither a return type nor a ';' and the next member follows on a new line.
    // No #define explains it, so the import can only guess that it is a macro call.
    Module* first = Import("a.h", "class A {\npublic:\n  REGISTER(A)\n  int x;\n};\n");
    ASSERT_NE(first, nullptr);
    // The equality covers the whole list: the call is kept as raw text by itself, and "int x;" has
    // not been swallowed into it.
    EXPECT_EQ(RawMembers(Class("A")), (std::vector<std::string>{"REGISTER(A)"}));
    // The two lookups below tell a guess from a definition: FindMacro returns the entry with its
    // learned mark set, while FindConfiguredMacro finds nothing under the same name. The pointer
    // is tested first because the mark is read through it.
    CppMacro* learned = CppScanner::FindMacro(String("REGISTER"));
    ASSERT_NE(learned, nullptr);
    EXPECT_TRUE(learned->learned);
    EXPECT_EQ(CppScanner::FindConfiguredMacro(String("REGISTER")), nullptr);

    // The scanner still knows REGISTER at this point, as was just checked, while this object base
    // has no class that uses it as a macro. That is the situation in which the guess could leak
    // from one object base into another.
    ObjectBase other;
    other.SetDirectory(dir.Str().c_str());
    other.SetFileName("other.zub");
    // Here REGISTER is an ordinary method with a return type and a body. It has the very name
    // learned above, which is the point of the case.
    testsupport::WriteFileBytes(dir / "w.h", "class W {\npublic:\n  void REGISTER() { go(); }\n};\n");
    other.importMode = SelectedOnly;
    ImportFiles(other, {String(Path("w.h"))}, nullptr);
    Module* module = other.FindModuleByFileName("w.h");
    ASSERT_NE(module, nullptr);
    ASSERT_TRUE(GenerateModule(*module, false));
    const std::string text = testsupport::ReadFileBytes(module->GetFullPath().GetStr());
    // A method defined in the class is generated in two parts, a declaration ending in ';' inside
    // the class and a definition behind it. Both must be there: "void REGISTER() { go(); }" gives
    // "inline void REGISTER ();" and "inline void W::REGISTER ()". Read as a macro call, the name
    // would get neither the ';' nor the definition.
    EXPECT_NE(text.find("inline void REGISTER ();"), std::string::npos) << text;
    EXPECT_NE(text.find("inline void W::REGISTER ()"), std::string::npos) << text;
}

// Declarations as library headers write them: template arguments of a
// qualified return type, export macros before a class name, aliases, a base
// named without an access word.
TEST_F(KeptTextTest, LibraryDeclarationsKeepTheirShape) {
    // A base without an access word gets the language's default written out, which depends on the
    // class key: "struct top : base" becomes "public base" and "class cl : base" becomes "private
    // base". The default applies to each base separately, so in "struct two : protected base,
    // other" only the second one turns into "public other". In the nested type case the body of
    // "lock" moves out of the class, where LG is no longer found by itself, and the return type
    // becomes "typename SO< T >::LG".
    const Case cases[] = {
        {"qualified template return type",
         "const std::vector<int>& items();\n"
         "template <class T> inline const std::vector<T>& all(std::vector<T>& v) { return v; }\n"
         "class H {\npublic:\n  static std::tuple<int, long> split(const int &f);\n"
         "  static INL std::tuple<int, long> split2(const int &f);\n  Base<T>::type get();\n  int z;\n};\n",
         {"const std::vector<int> & items();", "template <class T> inline const std::vector<T> & all(std::vector<T>& v)",
          "static std::tuple<int, long> split (const int &f);", "static INL std::tuple<int, long> split2 (const int &f);",
          "Base<T>::type get ();", "int z;"}},
        {"export macros",
         "#define API_X\nclass API_X logger : public sink {\npublic:\n  API_X int level();\n};\nclass API_X fwd;\n"
         "struct API_X entry { int b; };\n",
         {"#define API_X", "class API_X logger : public sink", "API_X int level ();", "class API_X fwd;",
          "struct API_X entry"}},
        {"aliases",
         "template <class T>\nusing vec_t = std::vector<T>;\nusing std::string;\nusing namespace std;\n"
         "class U : public B {\npublic:\n  using B::B;\n  using B::f;\n  template <class T> using list_t = std::vector<T>;\n"
         "  using base_t = std::map<int,\n      long>;\n  int after;\n};\n",
         {"template <class T> using vec_t = std::vector<T>;", "using std::string;", "using namespace std;", "using B::B;",
          "using B::f;", "template <class T> using list_t = std::vector<T>;", "using base_t = std::map<int,", "long>;",
          "int after;"}},
        {"base access by class key",
         "struct top : base { int f; };\nstruct two : protected base, other { int g; };\nclass cl : base { int e; };\n"
         "class outer {\npublic:\n  struct in : base { int d; };\n};\n",
         {"struct top : public base", "struct two : protected base, public other", "class cl : private base",
          "struct in : public base"}},
        {"nested return type of a template",
         "template <class T> class SO {\npublic:\n  class LG { int a; };\n  static LG lock() { return LG{}; }\n};\n",
         {"static LG lock ();", "inline typename SO< T >::LG SO< T >::lock ()"}},
        {"conditional definition with a value",
         "#ifndef LEVEL\n    #define LEVEL 0\n#endif\n#if LEVEL\n    #define TAG _diag\n#endif\nint after;\n",
         {"#ifndef LEVEL", "#define LEVEL 0", "#endif", "#if LEVEL", "#define TAG _diag", "#endif", "int after;"}},
    };
    // Sources here name bases such as "sink" and "base" without declaring them, so they cannot be
    // compiled alone and only the text is checked.
    for (const Case& c : cases) ExpectKept(c.name, c.source, c.lines);
}

// Modern declarations the model holds no element for stay as written, with
// the definitions that belong to them; nothing around them is lost or moved.
TEST_F(KeptTextTest, ModernDeclarationsStayAsWritten) {
    // Moving a member's body out of its class changes what has to be written. Default template
    // arguments may be given once only, so "template <class T, bool B = true, class... R>" is
    // repeated over the definition as "< class T, bool B, class... R >", and the class is named
    // "Q< T, B, R... >". Names of the class need their qualifier there: "Sink" in the header of
    // IV's constructor turns into "IV::Sink". Where a declaration is kept as written, for instance
    // because of a trailing "noexcept" or "override", its separate definition is kept as written
    // too.
    const Case cases[] = {
        {"trailing specifiers",
         "class E {\npublic:\n  const char *what() const MY_NOEXCEPT override;\n  int f() const noexcept;\n"
         "  virtual int g() final;\n  auto k() -> int;\n  int z;\n};\n"
         "MY_INLINE const char *E::what() const MY_NOEXCEPT { return \"x\"; }\n"
         "inline int E::f() const noexcept { return 2; }\ninline int E::g() { return 3; }\n",
         {"const char *what() const MY_NOEXCEPT override;", "int f() const noexcept;", "virtual int g() final;",
          "auto k() -> int;", "int z;", "MY_INLINE const char *E::what() const MY_NOEXCEPT { return \"x\"; }",
          "inline int E::f() const noexcept { return 2; }", "inline int E::g() { return 3; }"}},
        {"braced member initializers",
         "struct L {\n  L(int a) : x{a}, y{2} { go(); }\n  int x;\n  int y;\n};\n"
         "L::L(long a) noexcept : x{int(a)}, y{3}\n{\n  go();\n}\n",
         {"int x;", "int y;", ": x{a}, y{2}", "go();", "L::L(long a) noexcept : x{int(a)}, y{3}"}},
        {"qualified friends",
         "template <class T>\nclass B {\n  friend ::n::d::ser<B>;\n  friend d::other<B, int>;\n  friend Plain;\n"
         "  friend struct detail::iv;\n  friend class node;\n  int a;\n};\n",
         {"friend ::n::d::ser<B>;", "friend d::other<B, int>;", "friend Plain;", "friend struct detail::iv;",
          "friend class node;", "int a;"}},
        {"attributes",
         "#if M\n[[noreturn]] void Abort();\n#else\n[[noreturn]] inline void Abort() { abort(); }\n#endif\n"
         "[[nodiscard]] int f(int a);\nint g[2];\nstruct S {\n  [[nodiscard]] int h() const;\n  int k[3];\n"
         "  [[deprecated(\"x\")]] void m() { }\n};\n",
         {"#if M", "[[noreturn]] void Abort();", "#else", "[[noreturn]] inline void Abort() { abort(); }", "#endif",
          "[[nodiscard]] int f(int a);", "int g[2];", "[[nodiscard]] int h() const;", "int k [3];",
          "[[deprecated(\"x\")]] void m() { }"}},
        {"conversion to a qualified type",
         "class G {\n public:\n  operator const std::locale&() const {\n    return l;\n  }\n  operator int() const { return 1; }\n};\n",
         {"inline operator const std::locale& () const;", "inline operator int () const;", "};",
          "inline  G::operator const std::locale& () const", "return l;", "inline  G::operator int () const",
          "return 1;"}},
        {"extern templates",
         "#define END_NS }\nnamespace n {\nnamespace d {\nint x;\n#ifndef HO\nextern template API auto imp<char>(loc)\n"
         "    -> res<char>;\nextern template class V<int>;\n#endif\nEND_NS\n\n#if U\ninline int f();\n#endif\nint y;\n}\n",
         {"int x;", "#ifndef HO", "extern template API auto imp<char>(loc)", "-> res<char>;",
          "extern template class V<int>;", "#endif", "END_NS", "#if U", "inline int f();", "#endif", "int y;"}},
        {"macro words before alias templates",
         "#define NS_BEGIN namespace n {\n#define EXPORT_BEGIN\nNS_BEGIN\nEXPORT_BEGIN\n\n// older systems\n"
         "template <bool B, typename T = void>\nusing en = typename std::enable_if<B, T>::type;\n"
         "API template <class T> using vec = std::vector<T>;\nint after;\n}\n",
         {"NS_BEGIN EXPORT_BEGIN", "// older systems", "template <bool B, typename T = void> using en = typename std::enable_if<B, T>::type;",
          "API template <class T> using vec = std::vector<T>;", "int after;", "}"}},
        {"a base that is no class",
         "template <class T>\nstruct has : decltype((w::check(std::declval<T>())))\n{ };\nstruct P : public B { int a; };\n",
         {"struct has : decltype((w::check(std::declval<T>())))", "{ };", "struct P : public B", "int a;"}},
        {"a base that is a member of a template's instance",
         "template <typename C>\nstruct IsRC : public IsRCImpl<C>::type {};\nstruct Q : public std::vector<int> { int q; };\n",
         {"struct IsRC : public IsRCImpl<C>::type {};", "struct Q : public std::vector< int >", "int q;"}},
        {"a nested type in a member template's header",
         "class IV {\n  struct Sink {};\n public:\n  template <typename T, typename std::enable_if<!conv<T, Sink>::value, int>::type = 0>\n"
         "  IV(const T&) {}\n};\n",
         {"template < typename T, typename std::enable_if<!conv<T, Sink>::value, int>::type = 0 > inline IV (const T&);",
          "template < typename T, typename std::enable_if<!conv<T, IV::Sink>::value, int>::type >",
          "inline  IV::IV (const T&)"}},
        {"a definition naming the return type with fewer qualifiers",
         "namespace Y {\nclass Mark { };\nclass Node {\n public:\n  Y::Mark Mark() const;\n  const std::string& Tag() const;\n"
         "  int Size() const;\n};\ninline Mark Node::Mark() const { return Y::Mark(); }\n"
         "inline const string& Node::Tag() const { return s; }\ninline long Node::Size() const { return 1; }\n}\n",
         {"inline Y::Mark Mark () const;", "inline const std::string & Tag () const;", "int Size () const;",
          "inline Y::Mark Node::Mark () const", "inline const std::string & Node::Tag () const",
          "inline long Node::Size() const { return 1; }"}},
        {"static members of class templates and their specializations",
         "template <typename T>\nclass DV {\n public:\n  static T Get();\n private:\n  class VP {\n   public:\n    int v;\n  };\n"
         "  static VP* producer_;\n};\ntemplate <typename T>\nclass DV<T&> {\n  static T* address_;\n};\n"
         "template <typename T>\ntypename DV<T>::VP* DV<T>::producer_ = nullptr;\ntemplate <typename T>\n"
         "T* DV<T&>::address_ = nullptr;\n",
         {"static VP * producer_;", "class DV<T&> {", "typename DV< T >::VP * DV< T >::producer_ = nullptr;",
          "template <typename T>", "T* DV<T&>::address_ = nullptr;"}},
        {"a member type inside a return type's template arguments",
         "template <typename I>\nclass ia {\n public:\n  using char_type = typename traits<I>::value_type;\n"
         "  typename std::char_traits<char_type>::int_type get() {\n    return 0;\n  }\n};\n"
         "class pa {\n public:\n  using char_type = char;\n  std::char_traits<char_type>::int_type get() { return 0; }\n};\n",
         {"typename std::char_traits<char_type>::int_type get ();",
          "inline typename std::char_traits<typename ia< I >::char_type>::int_type ia< I >::get ()",
          "inline std::char_traits<char_type>::int_type get ();", "inline std::char_traits<pa::char_type>::int_type pa::get ()"}},
        {"an attribute macro before an inline method, words not read beside the type",
         "#define NORET [[noreturn]]\nstruct E {\n  NORET void fail(const char* m) { throw m; }\n  MY_API int count() { return 1; }\n"
         "  DWORD WINAPI run() { return 0; }\n};\n",
         {"NORET inline void fail (const char* m);", "MY_API int count ()", "{", "return 1;", "}", "DWORD WINAPI run ()",
          "{", "return 0;", "}", "};", "NORET inline void E::fail (const char* m)"}},
        {"a macro call on the line before a template",
         "#define END_NS }\nnamespace n {\nnamespace d {\ntemplate <class T>\nclass C {\n  void check(int id);\n};\nEND_NS\n\n"
         "template <class T>\nCONSTEXPR void\nC<T>::check(int id) {\n}\n}\n",
         {"void check (int id);", "};", "END_NS", "template <class T>", "CONSTEXPR void", "C<T>::check(int id) {"}},
        {"a definition naming parameter types with more qualifiers, and an explicit specialization",
         "namespace Y {\nclass Node {\n public:\n  void reset(const Node& rhs = Node());\n"
         "  template <typename T> void Assign(const T& rhs);\n};\ninline void Node::reset(const Y::Node& rhs) { }\n"
         "template <>\ninline void Node::Assign(const std::string& rhs) { }\n}\n",
         {"inline void reset (const Node& rhs = Node());", "template < typename T > void Assign (const T& rhs);", "};",
          "inline void Node::reset (const Node& rhs)", "template <>",
          "inline void Node::Assign(const std::string& rhs) { }"}},
        {"typedefs of types named from the global scope",
         "typedef ::std::vector<int> Ints;\nclass TSP {\n  typedef ::std::map<std::string, Loc> Map;\n  Map tests_;\n};\n",
         {"typedef ::std :: vector<int> Ints;", "typedef ::std :: map<std::string, Loc> Map;", "Map tests_;"}},
        {"explicit constructors and conversions",
         "class Node {\n public:\n  explicit Node(int t);\n  explicit operator bool() const { return ok; }\n  bool ok;\n};\n"
         "inline Node::Node(int t) : ok(t) {}\n",
         {"explicit Node(int t);", "explicit operator bool() const { return ok; }", "bool ok;", "};",
          "inline Node::Node(int t) : ok(t) {}"}},
        {"a template kept as written after a macro call on the line before",
         "#define BEGIN_NS namespace detail {\n#define END_NS }\nBEGIN_NS\ntemplate <typename T>\n"
         "constexpr auto has(T*) -> decltype(f<T>()) {\n  return true;\n}\nEND_NS\n",
         {"BEGIN_NS", "template <typename T>", "constexpr auto has(T*) -> decltype(f<T>()) {", "return true;", "}",
          "END_NS"}},
        {"a conditional inside an alias",
         "template <typename T>\nusing has_fb =\n#ifdef DEPRECATED\n    std::is_constructible<fb<T>>;\n#else\n    std::false_type;\n"
         "#endif\n\nstruct view {};\nint after;\n",
         {"template <typename T> using has_fb =", "#ifdef DEPRECATED", "std::is_constructible<fb<T>>;", "#else",
          "std::false_type;", "#endif", "struct view", "int after;"}},
        {"an enumeration whose underlying type a macro gives",
         "#define UT(type) : type\nnamespace align {\nenum type UT(unsigned char){none, left,\n    right};\n}\n"
         "using align_t = align::type;\nenum E e;\n",
         {"enum type UT(unsigned char){none, left,", "right};", "}", "using align_t = align::type;", "enum E e;"}},
        {"a macro call on the line before an enumeration",
         "#define END_NS }\nnamespace n {\nnamespace d {\nint x;\nEND_NS\n\nenum class pt : unsigned char {\n  none,\n  dec\n};\n"
         "enum plain { one };\n}\n",
         {"int x;", "END_NS", "enum class pt : unsigned char {", "none,", "dec", "};", "enum plain", "}"}},
        {"a comparison written like a template argument list",
         "namespace d {\ntemplate <typename T, int I>\n    constexpr typename std::enable_if < I<count<T>::value, int>::type size() {\n"
         "    return 1;\n}\ntemplate <typename T> struct tc { static constexpr int value{1}; };\nint after;\n}\n",
         {"template <typename T, int I>", "constexpr typename std::enable_if < I<count<T>::value, int>::type size() {",
          "return 1;", "}", "struct tc", "static constexpr int value{1};", "int after;", "}"}},
        {"a member typed by a template parameter named like a class",
         "template <typename Impl>\nclass PA {\n  Impl impl_;\n};\ntemplate <typename T>\nclass RA {\n"
         "  template <typename F>\n  class Impl {\n    T& ref_;\n  };\n  T& ref_;\n};\n",
         {"class PA", "Impl impl_;", "};", "class RA", "class Impl"}},
        {"a class template's own name in a return type",
         "template <typename T>\nclass MB {\n public:\n  MB& operator=(const MB& other) {\n    v = other.v;\n    return *this;\n  }\n"
         "  const MB* self() const { return this; }\n  T v;\n};\n",
         {"MB & operator= (const MB& other);", "const MB * self () const;", "inline MB< T > & MB< T >::operator= (const MB& other)",
          "inline const MB< T > * MB< T >::self () const"}},
        {"a definition without the const of a parameter passed by value",
         "class CL {\n public:\n  CL(const std::string& m, const char d = ' ', bool h = true);\n};\n"
         "inline CL::CL(const std::string& m, char d, bool h) {\n  go(d);\n}\n",
         {"CL (const std::string& m, const char d = ' ', bool h = true);", "};",
          "inline CL::CL(const std::string& m, char d, bool h) {", "go(d);"}},
        {"literal operator",
         "#define NN(...) __attribute__((__nonnull__(__VA_ARGS__)))\ninline namespace lit {\nNN(1)\n"
         "inline int operator \"\" _j(const char* s, int n)\n{\n    return n;\n}\n}\nint after;\n",
         {"NN(1)", "inline int operator \"\" _j(const char* s, int n)", "return n;", "}", "int after;"}},
        {"member templates that differ only in their headers",
         "struct J {\n  template <class K, typename std::enable_if<has<K>::value, int>::type = 0>\n"
         "  int erase(K&& k) { return 1; }\n"
         "  template <class K, typename std::enable_if<!has<K>::value, int>::type = 0>\n"
         "  int erase(K&& k) { return 2; }\n};\n",
         {"template < class K, typename std::enable_if<has<K>::value, int>::type = 0 > inline int erase (K&& k);",
          "template < class K, typename std::enable_if<!has<K>::value, int>::type = 0 > inline int erase (K&& k);",
          "template < class K, typename std::enable_if<has<K>::value, int>::type >", "return 1;",
          "template < class K, typename std::enable_if<!has<K>::value, int>::type >", "return 2;"}},
        {"namespace macros",
         "#define NS_BEGIN namespace n {\n#define NS_END }\nNS_BEGIN\nnamespace detail {\nstruct S { int a; };\n"
         "}  // namespace detail\nNS_END\n",
         {"NS_BEGIN", "namespace detail {", "struct S", "int a;", "}", "NS_END"}},
        {"specializations",
         "template <class T, class U> struct D { T t; };\ntemplate <class T> struct D<T, void> { int u; };\n"
         "template <> struct D<int, int> { };\ntemplate struct D<char, char>;\n"
         "struct O {\n  template <class T> struct In { T t; };\n  template <class X> struct In<X*> { X* p; };\n"
         "  int after;\n};\n",
         {"struct D", "T t;", "template <class T> struct D<T, void> { int u; };",
          "template <> struct D<int, int> { };", "template struct D<char, char>;", "struct In", "T t;",
          "template <class X> struct In<X*> { X* p; };", "int after;"}},
        {"member templates of a class template",
         "template <class K> struct M {\n  template <class A> inline\n  void save(A & a) { a(1); }\n"
         "  template <class A> void load(A & a);\n  K key;\n};\n"
         "template <class K> template <class A> void M<K>::load(A & a) { a(2); }\n",
         {"template <class A> inline", "void save(A & a) { a(1); }", "template <class A> void load(A & a);", "K key;",
          "template <class K> template <class A> void M<K>::load(A & a) { a(2); }"}},
        {"member template of a class",
         "struct Tally {\n  template <typename T>\n  static unsigned count(T n) { return 1; }\n};\n",
         {"template < typename T > static inline unsigned count (T n);", "template < typename T >",
          "inline unsigned Tally::count (T n)"}},
        {"template defaults",
         "template <class T, bool B = true, class... R> struct Q {\n  T f() { return T(); }\n};\n",
         {"template < class T, bool B = true, class... R >", "T f ();", "template < class T, bool B, class... R >",
          "inline T Q< T, B, R... >::f ()"}},
        {"initializer macro after array bounds",
         "#define NAMES {\"a\", \"b\"}\nstatic const char *names[] NAMES;\nint after;\n",
         {"static const char *names[] NAMES;", "int after;"}},
        {"type kept as written in a return type",
         "struct C {\n  using m_t = int;\n  typedef long n_t;\n  m_t get() { return 1; }\n  n_t put() { return 2; }\n};\n",
         {"using m_t = int;", "typedef long n_t;", "inline m_t get ();", "inline C::m_t C::get ()",
          "inline C::n_t C::put ()"}},
        {"static assertions",
         "static_assert(sizeof(int) == 4, \"int\");\nstruct A {\n  static_assert( sizeof(A*) > 0,\n"
         "    \"one, \" \"two\");\n  int z;\n};\n",
         {"static_assert(sizeof(int) == 4, \"int\");", "static_assert( sizeof(A*) > 0,", "\"one, \" \"two\");",
          "int z;"}},
        {"braced initializer in a namespace",
         "namespace detail {\nconstexpr int max_size{1 << 29};\ninline int twice(int v) { return 2 * v; }\n}\n",
         {"namespace detail {", "constexpr int max_size{1 << 29};", "inline int twice(int v)", "return 2 * v;", "}"}},
        {"final classes",
         "class B { };\nclass API fin final : public B\n{\npublic:\n  int x;\n};\nclass plain final { int y; };\n"
         "struct O2 {\n  struct N final { int n; };\n  int after;\n};\n",
         {"class API fin final : public B", "int x;", "class plain final { int y; };", "struct N final { int n; };",
          "int after;"}},
        {"template friends",
         "struct F {\n  template <class A, class B> friend struct ::n::W;\n  friend class ::n::V;\n  int z;\n};\n",
         {"template <class A, class B> friend struct ::n::W;", "friend class ::n::V;", "int z;"}},
        {"scoped enumeration in a class",
         "struct P {\n    enum class side\n    {\n        left,\n        right\n    };\n    int x;\n};\n",
         {"enum class side", "{", "left,", "right", "};", "int x;"}},
        {"member template defaults",
         "struct D {\n  template <class T, typename std::enable_if<sizeof(T) != 0, int>::type = 0>\n"
         "  void log(const T &m) { (void)m; }\n};\n",
         {"template < class T, typename std::enable_if<sizeof(T) != 0, int>::type = 0 > inline void log (const T &m);",
          "template < class T, typename std::enable_if<sizeof(T) != 0, int>::type >", "inline void D::log (const T &m)"}},
        {"return type of a template's definition",
         "template <typename M> class ds {\npublic:\n  std::vector<std::shared_ptr<int>> &sinks() { return s_; }\n"
         "  std::vector<std::shared_ptr<int>> s_;\n};\n",
         {"std::vector<std::shared_ptr<int>>& sinks ();", "std::vector<std::shared_ptr<int>> s_;"}},
        {"name in parentheses",
         "struct w {\n  template <class U>\n  static auto (check)( U const & t ) -> decltype( t.get(), int() );\n"
         "  static auto (check)( ... ) -> decltype( long() );\n  int x;\n};\n",
         {"template <class U>", "static auto (check)( U const & t ) -> decltype( t.get(), int() );",
          "static auto (check)( ... ) -> decltype( long() );", "int x;"}},
        {"blanks in types and macro calls",
         "MSC_PUSH_(4251 \\\n/* dll-interface */)\nstruct G {\n  const INL std::vector<int> &sinks() const;\n"
         "  ::std::ostream *stream();\n  int z;\n};\n"
         "INL const std::vector<int> &G::sinks() const { return v; }\n"
         "inline ::std::ostream *G::stream() { return 0; }\n",
         {"MSC_PUSH_(4251)", "const INL std::vector<int>& sinks () const;", "inline ::std::ostream * stream ();"}},
        {"comment in a parameter list",
         "class App;\nclass CB {\npublic:\n  virtual int to_config(const App * /*app*/, bool x) const { return x; }\n"
         "  int after;\n};\n",
         {"virtual inline int to_config (const App *, bool x) const;", "int after;",
          "inline int CB::to_config (const App *, bool x) const"}},
        {"typedefs of two branches",
         "#if defined(A)\nnamespace T {\n    typedef std::istringstream iss;\n}\n#else\nnamespace T {\n"
         "    typedef std::istrstream iss;\n}\n#endif\n",
         {"#if defined(A)", "namespace T {", "typedef std :: istringstream iss;", "}", "#else", "namespace T {",
          "typedef std :: istrstream iss;", "}", "#endif"}},
        {"initializer over several lines",
         "struct S {\n    static constexpr bool value =\n        sizeof(int) == 4 &&\n        sizeof(long) == 8;\n"
         "    int a, b = 5;\n};\n",
         {"static constexpr bool value =", "sizeof(int) == 4 &&", "sizeof(long) == 8;", "int a;", "int b = 5;"}},
        {"comments in template heads",
         "template <typename T,  // NOLINT\n          typename U = int>\nstruct TT { T t; };\n"
         "struct M2 {\n  template <typename A,\n            /* not for pointers */\n            typename B>\n"
         "  static int f(A a, B b) { return 0; }\n};\n",
         {"template < typename T, /* NOLINT */ typename U = int >", "struct TT", "T t;",
          "template < typename A, /* not for pointers */ typename B > static inline int f (A a, B b);"}},
        {"spaced template arguments",
         "template < typename T, typename U, enable_if_t < !std::is_same<T, U>::value, int > = 0 >\n"
         "T cast(U value)\n{\n    return static_cast<T>(value);\n}\nint after;\n",
         {"template <typename T, typename U, enable_if_t < !std::is_same<T, U>::value, int > = 0> T cast(U value)",
          "return static_cast<T>(value);", "int after;"}},
        {"qualified return type of a function",
         "struct util { int z; };\nutil::value_type make();\nstd::string name(int n);\n",
         {"struct util", "int z;", "util::value_type make();", "std::string name(int n);"}},
    };
    // An out-of-class definition need not repeat the declaration letter by letter. "inline Mark
    // Node::Mark() const" is matched to the declared "Y::Mark Mark() const" and comes back with
    // the fuller name. "inline long Node::Size() const" contradicts the declared "int Size()
    // const", so it stays as its own text and the declaration is left alone. Likewise the explicit
    // specialization of "Assign" stays separate from the member template it specializes.
    for (const Case& c : cases) ExpectKept(c.name, c.source, c.lines);
    // The parameter has no place for a comment: it is not made the comment
    // of the definition either.
    std::string first;
    // Twice is called directly because the check is for something absent, which a list of wanted
    // lines cannot express. The second round's text is not needed and is dropped.
    Twice("pc.h", "class CD {\npublic:\n  int f(int /*unused*/) const { return 1; }\n};\n", &first);
    // The whole file is searched, so the word may turn up neither in the parameter list nor as a
    // comment above the declaration or the definition.
    EXPECT_EQ(first.find("unused"), std::string::npos) << first;
}

// A quoted #include names the file beside the including one first: the
// module is that file, named from the object base's directory, the header
// path is left as it was, and the include comes back as it was written.
TEST_F(KeptTextTest, QuotedIncludesNameTheFileBesideTheIncluder) {
    // The same file is named in two ways: a.h, lying beside it, writes "b.h", and top.h writes its
    // path from the root in angle brackets. Both have to lead to one module.
    WriteFile("lib/sub/b.h", "struct b_type { int v; };\n");
    WriteFile("lib/sub/a.h", "#include \"b.h\"\nstruct a_type { int w; };\n");
    WriteFile("lib/top.h", "#include <lib/sub/b.h>\nstruct top_type { int t; };\n");
    base.importMode = SelectedOnly;
    // a.h is listed before b.h, so the import first meets b.h through the include and only then as
    // a file of its own.
    ImportFiles(base, {String(Path("lib/sub/a.h")), String(Path("lib/sub/b.h")), String(Path("lib/top.h"))}, nullptr);
    // Resolving the quoted name must not be done by adding "lib/sub" to the header path, since
    // that would change how other includes of the object base are found.
    EXPECT_STREQ(base.GetHeaderPath().GetStr(), "");
    Module* b = base.FindModuleByFileName("lib/sub/b.h");
    ASSERT_NE(b, nullptr);
    // The file name and the name for includes are both relative to the object base's directory.
    // The short "b.h" from the include line must not become the module's name, or a second b.h in
    // another folder could not be told from it.
    EXPECT_STREQ(b->GetFileName().GetStr(), "lib/sub/b.h");
    EXPECT_STREQ(b->GetIncludeName(nullptr).GetStr(), "lib/sub/b.h");
    ASSERT_NE(Class("b_type"), nullptr);
    // Comparing the pointers shows that the class hangs on the very module found by path, and not
    // on a second module made from the shorter name in the include.
    EXPECT_EQ(Class("b_type")->GetHeaderModule(false), b);
    // Only top.h and a.h are generated. They refer to the same module but must write different
    // include lines, so the spelling has to belong to the include and cannot be worked out from
    // the module.
    const std::string top = Generate(base.FindModuleByFileName("lib/top.h"));
    EXPECT_NE(top.find("#include <lib/sub/b.h>"), std::string::npos) << top;
    const std::string a = Generate(base.FindModuleByFileName("lib/sub/a.h"));
    EXPECT_NE(a.find("#include \"b.h\""), std::string::npos) << a;
}

// b.h, read while a.h is read, meets a.h's guard before a.h has taken it over.
TEST_F(KeptTextTest, AGuardAroundAnIncludeOfAFileStillBeingReadIsReadBack) {
    // The files include each other under opposite conditions: a.h reads b.h when ONE is defined,
    // b.h reads a.h when it is not. A preprocessor would follow just one of the two for a given
    // setting, while an import that looks into both branches runs into the circle.
    const std::map<std::string, std::string> sources = {
        {"a.h", "#ifndef A_H\n#define A_H\nint f();\n#ifdef ONE\n#include \"b.h\"\n#endif\n#endif\n"},
        {"b.h", "#pragma once\n#ifndef ONE\n#include \"a.h\"\n#endif\nint g();\n"},
    };
    // Index 0 holds the text generated from the sources, index 1 the text generated from index 0,
    // both keyed by file name.
    std::map<std::string, std::string> generated[2];
    for (int round = 0; round < 2; ++round) {
        // The rounds use separate folders, so that generating in the second one cannot overwrite
        // files of the first.
        const std::string folder = round == 0 ? "one" : "two";
        for (const auto& [name, text] : round == 0 ? sources : generated[0]) WriteFile(folder + "/" + name, text);
        ObjectBase into;
        // With the round's folder as the object base's directory, the modules are called "a.h" and
        // "b.h" in both rounds. The names written into the generated includes are then the same
        // and the texts can be compared byte for byte.
        into.SetDirectory((dir / folder).string().c_str());
        into.SetFileName("x.zub");
        into.importMode = SelectedOnly;
        // a.h has to come first: this is what makes b.h be read while a.h is still unfinished and
        // its guard A_H not yet taken over.
        ImportFiles(into, {String(Path(folder + "/a.h")), String(Path(folder + "/b.h"))}, nullptr);
        // Generation starts only after both files were imported. The names are taken from the
        // sources in both rounds, so both results have the same two keys.
        for (const auto& [name, text] : sources) {
            Module* module = into.FindModuleByFileName(name.c_str());
            ASSERT_NE(module, nullptr) << name;
            EXPECT_TRUE(GenerateModule(*module, false));
            generated[round][name] = testsupport::ReadFileBytes(module->GetFullPath().GetStr());
        }
    }
    const std::string& b = generated[0]["b.h"];
    // The source of b.h has the include directly under "#ifndef ONE". The generator adds a test of
    // the included file's guard, A_H, as an inner level. The search text spans the line ends, so
    // it also fixes that nothing stands between the five lines and that they end in CR LF.
    EXPECT_NE(b.find("#ifndef ONE\r\n#ifndef A_H\r\n#include \"a.h\"\r\n#endif\r\n#endif"), std::string::npos) << b;
    // The second round reads the added "#ifndef A_H" back. If it were kept as an ordinary
    // conditional, the generator would wrap the include once more and the file would grow by one
    // level per round.
    for (const auto& [name, text] : generated[0]) EXPECT_EQ(generated[1][name], text) << name;
}

// A comment inside a declaration kept as written, or read ahead past a macro
// call, is written once.
TEST_F(KeptTextTest, CommentsAreNotRepeated) {
    // Holds pieces of comments in place of whole lines, because what counts is how often a piece
    // occurs in the file. "kept" puts comments in front of a trailing return type, inside
    // declarations that stay as written. In "read ahead" the macro calls have no ';', so the
    // import must look past the line to see where the call ends and meets the next comment on the
    // way.
    struct CommentCase {
        const char* name;
        const char* source;
        std::vector<const char*> comments;
    } cases[] = {
        {"kept",
         "template <class B>\ninline void g(B& l)\n{\n    l = 1;\n}\n"
         "template <class B, int N>\nauto f(const B& j, int (&a)[N])  // NOLINT(one)\n-> decltype(j.get(), void())\n"
         "{\n    a[0] = j;\n}\n"
         "struct S {\n    auto h(int j)  // NOLINT(two)\n    -> decltype(j)\n    {\n        return j;\n    }\n"
         "    auto m(int j) /* three */ -> decltype(j);\n};\n",
         {"NOLINT(one)", "NOLINT(two)", "three"}},
        {"read ahead",
         "REGISTER(a::One)\nREGISTER(a::Two)\n\n// tie them\nSETUP(a::One, a::Two)\n\n// and more\nint after;\n",
         {"tie them", "and more"}},
    };
    for (const CommentCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string first;
        // The pieces are counted in the first text; the comparison at the end makes the count hold
        // for the second text as well.
        const std::string second = Twice(std::string(c.name) + ".h", c.source, &first);
        for (const char* comment : c.comments) {
            // When the piece is missing, the position is npos, the largest size_t value. Adding 1
            // below then wraps to 0, so the second search covers the whole text again, finds
            // nothing and passes. A missing comment is therefore reported once, as missing, and
            // not also as repeated.
            const size_t at = first.find(comment);
            EXPECT_NE(at, std::string::npos) << comment << "\n" << first;
            // Starting one character behind the first hit leaves that hit out, so any result other
            // than npos is a second copy.
            EXPECT_EQ(first.find(comment, at + 1), std::string::npos) << comment << "\n" << first;
        }
        EXPECT_EQ(second, first);
    }
}

// A parameter list longer than a line is wrapped where a word ends, here
// before '<'; a default holding a comma stays whole.
TEST_F(KeptTextTest, LongParameterListsComeBackAsTheyWere) {
    // Together with "const char* ", which is 12 characters, the first parameter is 131 characters
    // long. That alone pushes the second parameter over the end of the line and fixes the place of
    // the break.
    const std::string pad(119, 'p');
    // The default "G<A, B>()" has a comma within its template arguments. Splitting the list at
    // every comma would cut it into "names = G<A" and "B>()" and make three parameters out of two.
    const std::string source = "class L {\n public:\n  static bool R(const char* " + pad +
                               ", const std::vector<std::string>& names = G<A, B>()) {\n    return true;\n  }\n};\n";
    std::string first;
    const std::string second = Twice("long.h", source, &first);
    // This is the declaration in the class: the break falls between "std::vector" and '<', and the
    // default follows uncut up to the closing ");".
    EXPECT_NE(first.find("std::vector\r\n<std::string>& names = G<A, B>());"), std::string::npos) << first;
    // This is the definition behind the class, where the default must not be repeated. The
    // declaration has " = G" after "names", so the ')' directly behind the name can only match the
    // definition, and both places are checked for the same break.
    EXPECT_NE(first.find("std::vector\r\n<std::string>& names)"), std::string::npos) << first;
    // The second import has to join the wrapped type again and the generator has to break it at
    // the same place, otherwise the texts would differ.
    EXPECT_EQ(second, first);
}

// A member's type must come back with the name it was written with, whatever classes are read
// later in the same file, and a list of declarators must be taken apart without mixing up the
// types.
TEST_F(KeptTextTest, MemberTypesKeepTheirNames) {
    // A '*' belongs to its own declarator: "const Item *p, q;" gives "const Item * p;" and "const
    // Item q;", with the const repeated but not the star. Classes read later must not reshape
    // earlier types. ShapeList stays one word although a class Shape follows, and "stdx" is left
    // alone although it begins like "std". In the access macro case "PRIV:" stays between its two
    // members, and the parentheses in "(lim<long>::min)()" remain, since they keep a function-like
    // macro called min from being expanded.
    const Case cases[] = {
        {"declarators after a qualified type",
         "class C {\n  std::mutex a_, b_;\n  const Item *p, q;\n  long *r, s;\n  std::vector<int> *e, f;\n};\n"
         "std::vector<int> *g, h;\n",
         {"std::mutex a_;", "std::mutex b_;", "const Item * p;", "const Item q;", "long * r;", "long s;",
          "std::vector<int>* e;", "std::vector<int> f;", "std::vector<int> * g;", "std::vector<int> h;"}},
        {"namespace of a later base",
         "class A {\n  std::vector<unsigned char> m_data;\n  std::size_t m_size;\n  stdx m_x;\n};\n"
         "class E : public std::runtime_error { };\n",
         {"std::vector<unsigned char> m_data;", "std::size_t m_size;", "stdx m_x;"}},
        {"name a later class begins", "class H {\n  ShapeList list;\n  Shape *one;\n};\nclass Shape { };\n",
         {"ShapeList list;", "Shape* one;"}},
        {"access macro", "class P {\n  int a;\nPRIV:\n  long m = (lim<long>::min)();\npublic:\n  int after;\n};\n",
         {"int a;", "PRIV:", "long m = (lim<long>::min)();", "public:", "int after;"}},
        {"definition of a member kept as written",
         "template <typename T>\nstruct SC {\n  static INL constexpr T value{};\n};\n#ifndef CPP17\n"
         "template <typename T>\nconstexpr T SC<T>::value;\n#endif\nint after;\n",
         {"static INL constexpr T value{};", "};", "#ifndef CPP17", "template <typename T>",
          "constexpr T SC<T>::value;", "#endif", "int after;"}},
    };
    // Types such as Item, ShapeList and std::mutex are used without a declaration or a header, so
    // these sources are checked by their text and not by the compiler.
    for (const Case& c : cases) ExpectKept(c.name, c.source, c.lines);
}

// Methods of a member class of a template are defined out of the class under
// the template's header, the class named with the template's arguments.
TEST_F(KeptTextTest, MemberClassesOfTemplatesAreDefinedUnderTheTemplateHeader) {
    // Outside the class a name needs the full path of classes with their arguments, so "Q get()"
    // in P becomes "typename B< V >::P::Q B< V >::P::get ()". With a member template there are two
    // headers, the outer class's first: "template < typename V >", then "template < typename W >",
    // then "C< V >::T< W >::get". The two blanks in "inline  B< V >::P::operator V* ()" are
    // intended: a conversion has no return type, and the blank that would follow one is still
    // written. The explicit constructor is not split and stays in the class with its body.
    const Case cases[] = {
        {"member class",
         "template <typename V>\nclass B {\n  struct P {\n    explicit P(const V& x) : m_ref(x) {}\n"
         "    operator V*() { return &m_ref; }\n    struct Q { int q; };\n    Q get() { return Q{1}; }\n    V m_ref;\n"
         "  };\npublic:\n  P make() const { return P(V()); }\n};\n",
         {"explicit P(const V& x) : m_ref(x) {}", "inline operator V* ();", "template < typename V >",
          "inline  B< V >::P::operator V* ()", "template < typename V >",
          "inline typename B< V >::P::Q B< V >::P::get ()", "template < typename V >",
          "inline typename B< V >::P B< V >::make () const"}},
        {"member template", "template <typename V>\nclass C {\npublic:\n  template <typename W>\n  struct T {\n"
         "    W get() { return W(); }\n    V v;\n  };\n};\n",
         {"W get ();", "template < typename V >", "template < typename W >", "inline W C< V >::T< W >::get ()"}},
    };
    for (const Case& c : cases) ExpectKept(c.name, c.source, c.lines);
}

// Directives have to stay with the code they govern, and an odd piece of text before them must not
// throw the reader out of step. For that reason many cases end in a plain "int after;" or a small
// "#ifdef X" block: if a bracket was matched wrongly, these are swallowed or moved.
TEST_F(KeptTextTest, ConditionalsStayWhereTheyWereWritten) {
    // A '<' can be a comparison or a shift and not the start of an argument list, as in
    // "enable_if<N < sizeof(V), void>", "B<sizeof(T) <= 8>" or "o() << v<T>()". For a class
    // defined in both branches, the first definition is taken into the model and the second stays
    // text. The body of ~TB moved out of the first class must then be written before "#else";
    // after "#endif" it would also apply to the other class, which only declares its destructor.
    // Braces inside a comment, as in "// Added {} below", do not count.
    const Case cases[] = {
        {"conditional base of a class",
         "template <class C, class... A>\nclass store\n#if V && V < 409\n    : public base<C>\n#endif\n{\n"
         " private:\n  static const int n = sizeof...(A);\n};\nint after;\n",
         {"class store", "#if V && V < 409", ": public base<C>", "#endif", "{", "};", "int after;"}},
        {"comparison in template arguments",
         "template <class T>\nstruct G {\n  template <typename... A, typename = typename std::enable_if<(k < sizeof...(A))>::type>\n"
         "  void f() const { }\n  int g;\n};\nint after;\n",
         {"template <typename... A, typename = typename std::enable_if<(k < sizeof...(A))>::type>", "int g;", "};",
          "int after;"}},
        {"shift and comparison in template arguments",
         "template <class T, class = decltype(o() << v<T>()), class = decltype(p->q)>\nstruct S : B<sizeof(T) <= 8> {\n"
         "  int s;\n};\nint after;\n#define D(n) \\\n  class n { /* c */ \\\n  };\nint after2;\n",
         {"template < class T, class = decltype(o() << v<T>()), class = decltype(p->q) >",
          "struct S : public B< sizeof(T) <= 8 >", "int s;", "int after;", "#define D(n) \\", "class n { /* c */ \\",
          "};", "int after2;"}},
        {"member pointer parameter",
         "template <class C, class F>\ninline P<M<C, F>> Field(F C::*field, int m) {\n  return P<M<C, F>>();\n}\n"
         "int (A::*pm)(int);\nint after;\n#ifdef X\nint x;\n#endif\n",
         {"template <class C, class F> inline P<M<C, F>> Field(F C::*field, int m)", "return P<M<C, F>>();",
          "int (A::*pm)(int);", "int after;", "#ifdef X", "int x;", "#endif"}},
        {"comparisons in template arguments",
         "template <int N, class V>\ntypename std::enable_if<N < sizeof(V), void>::type\nload(V & v)\n{\n  load<N+1>(v);\n}\n"
         "template <class T, typename std::enable_if<sizeof(T) >= 2, int>::type = 0>\nvoid two(T t);\nint after;\n"
         "#ifdef X\nint x;\n#endif\n",
         {"template <int N, class V> typename std::enable_if<N < sizeof(V), void>::type load(V & v)", "load<N+1>(v);",
          "template <class T, typename std::enable_if<sizeof(T) >= 2, int>::type = 0> void two(T t);", "int after;",
          "#ifdef X", "int x;", "#endif"}},
        {"a class defined in both branches",
         "#if P\nclass TB {\n public:\n  virtual ~TB() {}\n  virtual void Run() = 0;\n};\n#else\n"
         "class TB : public Base {\n public:\n  TB(int r);\n  virtual ~TB();\n};\n#endif\nint after;\n",
         {"#if P", "class TB", "virtual inline ~TB ();", "virtual void Run () =0;", "inline  TB::~TB ()", "#else",
          "class TB : public Base {", "TB(int r);", "virtual ~TB();", "};", "#endif", "int after;"}},
        {"library includes whose names end alike",
         "#if EXP\n#include <experimental/filesystem>\n#elif FS\n#include <filesystem>\n#endif\nint after;\n",
         {"#if EXP", "#include <experimental/filesystem>", "#elif FS", "#include <filesystem>", "#endif", "int after;"}},
        {"macro call before a comment",
         "namespace d { struct bs { }; }\n#define END_NS\nEND_NS\n// Added {} below\n// two\nconstexpr d::bs size{};\n"
         "int after;\n",
         {"END_NS", "// Added {} below", "// two", "constexpr d::bs size{};", "int after;"}},
    };
    for (const Case& c : cases) ExpectKept(c.name, c.source, c.lines);
}

// Each source compiles alone; imported and generated it still does, and a
// second round generates the same bytes.
TEST_F(KeptTextTest, ElaboratedTypeSpecifiersKeepTheirKeyword) {
    // In these sources W, U and tm are not declared anywhere else; the words "class W" or "struct
    // tm" themselves introduce the name. Dropping the keyword would leave an unknown type at its
    // first use. When a list is split, both parts get it, so "class W *p, *q;" becomes "class W *
    // p;" and "class W * q;". A body moved out of the class repeats it too, as in "inline class W
    // * Base::as_w ()".
    const Case cases[] = {
        {"return type of a method defined in the class",
         "class Base {\npublic:\n  virtual class W* as_w() {return 0;}\n  int n;\n};\n",
         {"virtual inline class W * as_w ();", "inline class W * Base::as_w ()"}},
        {"return type of a declaration", "struct Z { int a; };\nclass B {\n  virtual struct Z* as_z();\n};\n",
         {"virtual struct Z * as_z ();"}},
        {"data members of one list", "class D {\n  class W *p, *q;\n  union U *u;\n};\n",
         {"class W * p;", "class W * q;", "union U * u;"}},
        {"function at file level", "struct tm *now_tm(const long *t);\nextern struct tm *last_tm;\n",
         {"struct tm * now_tm(const long *t);", "extern struct tm * last_tm;"}},
    };
    for (const Case& c : cases) ExpectCompilesAfterTheRound(c.name, c.source, c.lines);
}

// The preprocessor recognizes a directive only at the start of a line, so a declaration that
// contains one cannot be joined into a single line or given the generator's usual layout.
TEST_F(KeptTextTest, DirectivesInsideADeclarationStayLinesOfTheirOwn) {
    // In the first case V is 10200 and 10200 < 10301 holds, so "static" applies to count_. It must
    // stay a line of its own: the "// a comment" behind it would hide anything joined to that
    // line. In the last case both branches open a brace but just one is closed. Counted over all
    // the text, the body of "f" has three '{' and two '}', and would seem to run on into "int g;".
    // The alternatives of a conditional must therefore be counted as one.
    const Case cases[] = {
        {"between the words of a data member",
         "#define V 10200\nclass C {\n#if V < 10301\n  static // a comment\n#endif\n  int count_;\n"
         "  void f() { }\n};\n",
         {"#if V < 10301", "static // a comment", "#endif", "int count_;", "inline void f ();", "inline void C::f ()"}},
        {"in a method's parameters",
         "class P {\n  void f(int a\n#ifdef X\n     , int b\n#endif\n  );\n  int after;\n};\n",
         {"void f(int a", "#ifdef X", ", int b", "#endif", ");", "int after;"}},
        {"in a function's parameters at file level",
         "void g(int a\n#ifdef X\n     , int b\n#endif\n  );\nint after;\n",
         {"void g(int a", "#ifdef X", ", int b", "#endif", ");", "int after;"}},
        {"between the parameters and the body",
         "struct Q {\n  int g()\n#ifdef Y\n  const\n#endif\n  { return 1; }\n  void h() { }\n};\n",
         {"int g()", "#ifdef Y", "const", "#endif", "{ return 1; }", "inline void h ();"}},
        {"in a body, a brace each branch opens",
         "struct S {\n  int f(int a) {\n#if defined(X)\n    if (a > 1) {\n#else\n    if (a > 2) {\n#endif\n"
         "      return 1;\n    }\n    return 0;\n  }\n  int g;\n};\ninline int h(int a) {\n#if defined(X)\n"
         "    if (a > 1) {\n#else\n    if (a > 2) {\n#endif\n      return 1;\n    }\n    return 0;\n}\nint tail;\n",
         {"inline int f (int a);", "int g;", "};", "inline int S::f (int a)", "#else", "if (a > 2) {", "#endif",
          "return 0;", "}", "inline int h(int a)", "#else", "if (a > 2) {", "#endif", "return 0;", "}", "int tail;"}},
    };
    // The compiler sees one branch only, depending on which macros are defined, so the text of the
    // other branch is covered by the listed lines and the byte comparison.
    for (const Case& c : cases) ExpectCompilesAfterTheRound(c.name, c.source, c.lines);
}

// The return type in an out-of-class definition stands before the class name and is looked up
// outside the class, so types of any surrounding class need their qualifier there. Parameter types
// stand after the class name and are found without one. Declarations inside the class keep the
// short names.
TEST_F(KeptTextTest, TypesOfTheClassesAroundANestedClassAreNamedWithTheirClassOutOfIt) {
    // "Leaf* first()" in Outer::Node is declared unchanged but defined as "inline Outer::Leaf *
    // Outer::Node::first ()", where Leaf is qualified by the class it belongs to and not by Node.
    // In a template the type also needs "typename", and words before it keep their place: "const
    // typename object_t::key_type&" becomes "const typename it< B >::object_t::key_type &". The
    // parameter in "JOut::JOut (int s, Options const & options)" stays short, and its default is
    // left to the declaration. In the last case "Node" means A::Node in A and B::Node in B, and
    // must not be mixed up.
    const Case cases[] = {
        {"types of the class around",
         "class Outer {\npublic:\n  class Leaf { public: int v; };\n  typedef int Count;\n  enum Kind { one };\n"
         "  class Node {\n  public:\n    Node* parent() { return next; }\n    Leaf* first() { return 0; }\n"
         "    Count count() { return 1; }\n    Kind kind() { return one; }\n    Node* next;\n  };\n};\n",
         {"inline Node * parent ();", "inline Leaf * first ();", "inline Outer::Node * Outer::Node::parent ()",
          "inline Outer::Leaf * Outer::Node::first ()", "inline Outer::Count Outer::Node::count ()",
          "inline Outer::Kind Outer::Node::kind ()"}},
        {"in a class template",
         "template <class T> class TO {\npublic:\n  class Leaf { public: T v; };\n  class Node {\n  public:\n"
         "    Leaf* first() { return 0; }\n  };\n};\n",
         {"inline Leaf * first ();", "inline typename TO< T >::Leaf * TO< T >::Node::first ()"}},
        {"a type of the class before a nested name, and words before the type",
         "#define CX20 constexpr\ntemplate <class B> class it {\n  using object_t = typename B::object_t;\n public:\n"
         "  const typename object_t::key_type& key() const { return k; }\n  typename object_t::key_type k;\n};\n"
         "class big {\n  using bigit = unsigned;\n  bigit b[2];\n public:\n  CX20 bigit operator[](int i) const { return b[i]; }\n};\n",
         {"const typename object_t::key_type & key () const;",
          "inline const typename it< B >::object_t::key_type & it< B >::key () const",
          "CX20 inline big::bigit big::operator[] (int i) const"}},
        {"a nested class returning itself, used in a default argument",
         "class JOut {\n public:\n  class Options {\n   public:\n    static Options Default() { return Options(); }\n"
         "    int p_;\n  };\n  JOut(int s, Options const & options = Options::Default()) : s_(s), o_(options) {}\n"
         "  int s_;\n  Options o_;\n};\n",
         {"inline JOut::Options JOut::Options::Default ()", "inline  JOut::JOut (int s, Options const & options)"}},
        {"a scoped enumeration beside a member template",
         "class Out {\n public:\n  enum class Kind { a, b };\n  template <class T> void save(T t) { (void)t; }\n};\n",
         {"enum class Kind { a, b };", "template < class T >", "inline void Out::save (T t)"}},
        {"nested classes of one name in two classes",
         "class A {\npublic:\n  class Node { public: Node* next; int v; };\n  Node* root;\n};\n"
         "class B {\npublic:\n  class Node { public: Node* next; long w; };\n  Node* root;\n};\n",
         {"class A", "Node * next;", "int v;", "Node * root;", "class B", "Node * next;", "long w;", "Node * root;"}},
    };
    for (const Case& c : cases) ExpectCompilesAfterTheRound(c.name, c.source, c.lines);
}

// What decides is the macro's replacement, not its name. A method whose macro leads to "inline"
// and whose body stands in the class is kept there as written, and is not split into a declaration
// and a definition.
TEST_F(KeptTextTest, MethodsAfterAMacroStandingForInlineStayInTheirClass) {
    // In the last case the word is reached in two steps, QUAL to "CUDA_DEF INL" and INL to
    // "inline", and INL has a different definition in each of three branches. The second case is
    // the counterpart: "size" is only declared in the class and defined behind it in the source,
    // so it goes through the model, and both places keep the MY_INLINE in front.
    const Case cases[] = {
        {"conversion, constructor and method",
         "#ifndef MY_INLINE\n#  define MY_INLINE inline __attribute__((always_inline))\n#endif\n#define MY_CX constexpr\n"
         "template <typename Char> class fs {\n  const Char* str_;\n public:\n"
         "  MY_INLINE operator const Char*() const { return str_; }\n  MY_CX MY_INLINE fs(const Char* s) : str_(s) {}\n"
         "  MY_INLINE int size() const { return 1; }\n};\n",
         {"MY_INLINE operator const Char*() const { return str_; }", "MY_CX MY_INLINE fs(const Char* s) : str_(s) {}",
          "MY_INLINE int size() const { return 1; }"}},
        {"declared in the class, defined out of it",
         "#define MY_INLINE inline\nclass plain {\n public:\n  MY_INLINE int size() const;\n};\n"
         "MY_INLINE int plain::size() const { return 2; }\n",
         {"MY_INLINE int size () const;", "MY_INLINE int plain::size () const"}},
        {"a macro standing for inline through other macros",
         "#define CUDA_DEF\n#if defined(MSVC)\n#  define INL __forceinline\n#elif defined(__GNUC__)\n"
         "#  define INL inline __attribute__((__always_inline__))\n#else\n#  define INL inline\n#endif\n"
         "#define QUAL CUDA_DEF INL\n#define CX constexpr\n"
         "template <typename T>\nstruct S {\n  QUAL CX static bool call(T a, T b) { return a == b; }\n};\n",
         {"#define QUAL CUDA_DEF INL", "QUAL CX static bool call(T a, T b) { return a == b; }", "};"}},
    };
    for (const Case& c : cases) ExpectCompilesAfterTheRound(c.name, c.source, c.lines);
}

// Declarations of template- and macro-heavy library headers: each comes back
// as it means, compiling, and the second round gives the same bytes.
TEST_F(KeptTextTest, TemplateAndMacroHeavyDeclarationsComeBackAsTheyMean) {
    // Several cases turn on how far a name reaches. In "std::locale::id Punct<C>::id" the type
    // ends in the same word as the member, and the split must fall before "Punct". "Ch* Pop()" in
    // a member template of Reader needs "typename Reader< A >::template Stream< C >::Ch" outside,
    // since without "template" the '<' after a dependent name is read as a comparison. Validator
    // uses IValidator unqualified, because a base's name is inherited into the class; outside it
    // has to become "internal::IValidator". A conditional among a constructor's initializers moves
    // out along with them.
    const Case cases[] = {
        {"a const member function behind macros, defined with the class's arguments in a parameter type",
         "#define DECL\n#define QUAL inline\n#define CX constexpr\nenum qualifier { hp, lp };\n"
         "template <typename T, qualifier Q>\nstruct qua {\n  typedef int length_type;\n  T x[4];\n"
         "  DECL CX T & operator[](length_type i);\n  DECL CX T const& operator[](length_type i) const;\n};\n"
         "template <typename T, qualifier Q>\n"
         "QUAL CX T & qua<T, Q>::operator[](typename qua<T, Q>::length_type i) { return x[i]; }\n"
         "template <typename T, qualifier Q>\n"
         "QUAL CX T const& qua<T, Q>::operator[](typename qua<T, Q>::length_type i) const { return x[i]; }\n",
         {"public:", "DECL CX T & operator[] (length_type i);", "DECL CX T const & operator[] (length_type i) const;", "};",
          "QUAL CX T & qua<T, Q>::operator[](typename qua<T, Q>::length_type i) { return x[i]; }",
          "QUAL CX T const& qua<T, Q>::operator[](typename qua<T, Q>::length_type i) const { return x[i]; }"}},
        {"a static member whose type ends in its name",
         "#include <locale>\ntemplate <typename C>\nclass Punct : public std::locale::facet {\npublic:\n"
         "  static std::locale::id id;\n  static std::string name;\n  C c;\n};\n"
         "template <typename C> std::locale::id Punct<C>::id;\ntemplate <typename C> std::string Punct<C>::name;\n",
         {"static std::locale::id id;", "static std::string name;", "std::locale::id Punct< C >::id;",
          "std::string Punct< C >::name;"}},
        {"conversions to template types",
         "template <int N, typename T> struct Mat { T v[N]; };\ntemplate <int N, typename T> struct Vec {\n  T v[N];\n"
         "  explicit operator Mat<3, T>() const;\n  operator Vec<N, T> () const { return *this; }\n"
         "  operator Mat<N, T> () { return Mat<N, T>(); }\n};\ntemplate <int N, typename T>\n"
         "Vec<N, T>::operator Mat<3, T>() const { return Mat<3, T>(); }\n",
         {"explicit operator Mat<3, T>() const;", "operator Vec<N, T> () const;", "operator Mat<N, T> ();", "};",
          "inline  Vec< N, T >::operator Vec<N, T> () const", "return *this;",
          "inline  Vec< N, T >::operator Mat<N, T> ()", "Vec<N, T>::operator Mat<3, T>() const { return Mat<3, T>(); }"}},
        {"a constructor template taking a pointer to a member function",
         "class Runner {\npublic:\n  template <typename F>\n  Runner(F function);\n  template <typename C>\n"
         "  Runner(void (C::*method)(), C* object);\n  int (Runner::*member)(int);\nprivate:\n  void* impl;\n};\n"
         "template <typename F>\nRunner::Runner(F function) : impl(0) { function(); }\n"
         "template <typename C>\nRunner::Runner(void(C::*method)(), C* object) : impl(0) { (object->*method)(); }\n",
         {"template < typename F > Runner (F function);", "template < typename C > Runner (void(C::*method)(), C* object);",
          "int ( Runner::*member) (int);", "template < typename C >", "Runner::Runner (void(C::*method)(), C* object)",
          "(object->*method)();"}},
        {"a class template deriving from another instance of itself",
         "template <int N, typename... Ts>\nstruct Count : Count<N - 1, Ts...> {};\n"
         "template <typename... Ts>\nstruct Count<0, Ts...> { static const int value = 0; };\n"
         "inline int use() { return Count<2, int>::value; }\n",
         {"template <int N, typename... Ts>", "struct Count : Count<N - 1, Ts...> {};",
          "struct Count<0, Ts...> { static const int value = 0; };", "return Count<2, int>::value;"}},
        {"a typedef after words",
         "#if defined(X1)\n  typedef unsigned long u64;\n#elif defined(__GNUC__)\n"
         "  __extension__ typedef unsigned long long u64;\n#endif\nu64 after;\n",
         {"#if defined(X1)", "typedef unsigned long u64;", "#elif defined(__GNUC__)",
          "__extension__ typedef unsigned long long u64;", "#endif", "u64 after;"}},
        {"an opening line written in each branch, with one body",
         "class Holder {\npublic:\n#if defined(NAMED)\n  enum Kind {\n#else\n  enum {\n#endif\n    A, B };\n"
         "  int after;\n  void f() { }\n};\n#if defined(NAMED)\nenum Top {\n#else\nenum {\n#endif\n  C, D };\n"
         "#if defined(BASE)\nstruct Both : public Holder {\n#else\nstruct Both {\n#endif\n  int x;\n"
         "  int y() const { return x; }\n};\nint tail;\n",
         {"class Holder", "#if defined(NAMED)", "enum Kind {", "#else", "enum {", "#endif", "A, B };", "int after;",
          "inline void f ();", "};", "inline void Holder::f ()", "#if defined(NAMED)", "enum Top {", "#else", "enum {",
          "#endif", "C, D };", "#if defined(BASE)", "struct Both : public Holder {", "#else", "struct Both {", "#endif",
          "int x;", "int y() const { return x; }", "};", "int tail;"}},
        {"a local typedef of a member class template returned",
         "template <typename A>\nclass Reader {\npublic:\n  template <typename C>\n  class Stream {\n  public:\n"
         "    typedef C Ch;\n    Ch* Pop() { return p; }\n    Ch* p;\n  };\n};\n",
         {"typedef C Ch;", "Ch * Pop ();", "Ch * p;", "template < typename A >", "template < typename C >",
          "inline typename Reader< A >::template Stream< C >::Ch * Reader< A >::Stream< C >::Pop ()", "return p;"}},
        {"a nested class defined in both branches of a conditional",
         "#define LITTLE 1\nunion Number {\n#if LITTLE\n  struct I { int i; char pad[4]; } i;\n#else\n"
         "  struct I { char pad[4]; int i; } i;\n#endif\n  double d;\n};\n"
         "inline int use() { return Number().i.i; }\n",
         {"#if LITTLE", "struct I", "int i;", "char pad [4];", "Number::I i;", "#else",
          "struct I { char pad[4]; int i; } i;", "#endif", "double d;"}},
        {"constructors whose initializers hold a conditional",
         "template <typename T>\nclass V {\npublic:\n  V(int a)\n    : a_(a),\n      b_(0)\n#if VERBOSE\n"
         "      , depth_(0)\n#endif\n  {\n  }\n  V(int a, int b)\n    : a_(a), b_(b)\n  {\n  }\n"
         "  ~V() { a_ = 0; }\n  int a_, b_;\n#if VERBOSE\n  int depth_;\n#endif\n};\n",
         {"V (int a);", "V (int a, int b);", "~V ();", "inline  V< T >::V (int a)", "#if VERBOSE", ", depth_(0)",
          "#endif", "inline  V< T >::V (int a, int b)", "inline  V< T >::~V ()"}},
        {"a base class in a namespace returned by its own name",
         "namespace internal {\nclass IValidator {\npublic:\n  virtual ~IValidator() {}\n"
         "  virtual IValidator* Create() = 0;\n};\n}\ntemplate <typename T>\n"
         "class Validator : public internal::IValidator {\npublic:\n"
         "  virtual IValidator* Create() { return new Validator(); }\n};\n",
         {"class Validator : public internal::IValidator", "virtual IValidator * Create ();",
          "inline internal::IValidator * Validator< T >::Create ()", "return new Validator();"}},
    };
    // A qualifier, a "typename" or a "template" left out of a definition would still give stable
    // text on the second round. For these cases compiling the result is the check that matters
    // most.
    for (const Case& c : cases) ExpectCompilesAfterTheRound(c.name, c.source, c.lines);
}

// A member that carries a specifier or a form the model cannot express is kept as one piece, body
// included. Splitting it would lose the word or move the body to where its names are not found.
TEST_F(KeptTextTest, SpecifiersWithoutAPlaceInTheModelKeepTheMemberAsWritten) {
    // "constexpr u128 v(1, 2)" binds hi to 1 and lo to 2, so high() returns 1, and the
    // static_assert makes the compiler work this out while compiling. Without constexpr on the
    // constructor or on high() the file would not build. The friend "operator+" uses "diff", an
    // alias of C, unqualified, which works only while the function is defined inside the class.
    // ENABLE_IF hides a default argument in its replacement; a copy of that header over an outside
    // definition would give the default a second time.
    const Case cases[] = {
        {"constexpr constructor",
         "class u128 {\n  unsigned long lo_, hi_;\n public:\n  constexpr u128(unsigned long hi, unsigned long lo) : lo_(lo), hi_(hi) {}\n"
         "  constexpr unsigned long high() const { return hi_; }\n};\n"
         "constexpr u128 v(1, 2);\nstatic_assert(v.high() == 1, \"\");\n",
         {"constexpr u128(unsigned long hi, unsigned long lo) : lo_(lo), hi_(hi) {}"}},
        {"explicit after constexpr",
         "class n {\n  long v_;\n public:\n  template <typename T> constexpr explicit operator T() const { return static_cast<T>(v_); }\n};\n",
         {"template <typename T> constexpr explicit operator T() const { return static_cast<T>(v_); }"}},
        {"friend functions defined in the class",
         "class C {\n  int v;\n public:\n  using diff = long;\n  friend C operator+(C a, diff n) { a.v += int(n); return a; }\n};\n"
         "template <class T> class TC {\n  T v;\n public:\n  friend bool operator==(const TC& a, const TC& b) { return a.v == b.v; }\n};\n",
         {"friend C operator+(C a, diff n) { a.v += int(n); return a; }",
          "friend bool operator==(const TC& a, const TC& b) { return a.v == b.v; }"}},
        {"a macro call in a member template's header",
         "#include <type_traits>\n#define ENABLE_IF(...) typename std::enable_if<(__VA_ARGS__), int>::type = 0\n"
         "class big {\n public:\n  template <typename U, ENABLE_IF(std::is_integral<U>::value)> void mul(U v) { (void)v; }\n};\n",
         {"template <typename U, ENABLE_IF(std::is_integral<U>::value)> void mul(U v) { (void)v; }"}},
    };
    for (const Case& c : cases) ExpectCompilesAfterTheRound(c.name, c.source, c.lines);
}

// An empty argument list is part of the type: "null" without it names the template and not the
// class made from its default argument.
TEST_F(KeptTextTest, EmptyTemplateArgumentListsStay) {
    // The spelling may change but the list must remain: members and return types come back as
    // "null< >", the base as "null<>". The pointer member shows that a '*' behind the empty list
    // is still read as belonging to the declarator, giving "null< >* p;".
    const Case cases[] = {
        {"types of functions, members and bases",
         "#include <functional>\ntemplate <typename T = void> struct null {};\n"
         "inline null<> none(...) { return null<>(); }\nstruct S : null<> {\n  std::less<> cmp;\n  null<> n;\n"
         "  null<> get() { return null<>(); }\n  null<> *p;\n};\n",
         {"inline null< > none(...)", "struct S : public null<>", "std::less< > cmp;", "null< > n;",
          "inline null< > get ();", "null< >* p;"}},
    };
    for (const Case& c : cases) ExpectCompilesAfterTheRound(c.name, c.source, c.lines);
}

// Declarations at file level that combine several things, such as a class with an initialized
// array, have to survive as a unit when the model could hold only one of the parts.
TEST_F(KeptTextTest, FileLevelDeclarationsTheModelHoldsInPartStayWhole) {
    // The struct behind "table" has no name, so the array of two entries could not be declared
    // apart from it. "size2" does have a name, but its variable is static, and the declaration
    // stays on one line as well. The specialization of "put" must not be merged with the template
    // above it, whose body is also empty. In the last case TPL stands for the whole template
    // header, so it has to remain directly in front of "struct is_j<T*>", after the END_DETAIL
    // that closes the namespace.
    const Case cases[] = {
        {"an explicit specialization of a function template",
         "#include <cstdio>\ntemplate <typename C> inline void put(const C* s, FILE* f) {}\n"
         "template <> inline void put<wchar_t>(const wchar_t* s, FILE* f) { }\n",
         {"template <typename C> inline void put(const C* s, FILE* f)", "{", "}",
          "template <> inline void put<wchar_t>(const wchar_t* s, FILE* f) { }"}},
        {"variables of a class defined with them",
         "static constexpr struct {\n  int a;\n  int b;\n} table[] = {{1, 2}, {3, 4}};\n"
         "static struct size2 { int w; } one;\nconst struct size2 two = {1};\nint after;\n",
         {"static constexpr struct {", "} table[] = {{1, 2}, {3, 4}};", "static struct size2 { int w; } one;",
          "const struct size2 two = {1};", "int after;"}},
        {"a macro on the line before a class",
         "#define BEGIN_DETAIL namespace detail {\n#define END_DETAIL }\n#define TPL template <typename T>\n"
         "template <typename T> struct is_j;\nBEGIN_DETAIL\n\nstruct size { int v; };\nEND_DETAIL\n"
         "TPL\nstruct is_j<T*> { };\n",
         {"BEGIN_DETAIL", "struct size", "int v;", "END_DETAIL", "TPL", "struct is_j<T*> { };"}},
    };
    for (const Case& c : cases) ExpectCompilesAfterTheRound(c.name, c.source, c.lines);
}

// A macro call or word without a ';' is not necessarily a statement of its own. In these sources
// it belongs to the declaration that follows it, or is an access label, and moving it away would
// change the meaning or stop the file from compiling.
TEST_F(KeptTextTest, MacrosStandingForPartsOfADeclarationStayWithIt) {
    // The argument of NON_NULL is a parameter position counted from 1. "parse" in J is static and
    // has no hidden object parameter, so 2 means "s", and the attribute must stay on that
    // function. TPL hides the template header, so box is kept whole as text; "box<int> b{1}" in
    // "use" compiles only if it is still a template. After PRIVATE_UNLESS_TESTED the "public:"
    // must be written again, because "use" calls c() from outside the class.
    const Case cases[] = {
        {"a call after a member template's header",
         "#define NON_NULL(n) __attribute__((nonnull(n)))\nclass J {\n public:\n  template <typename I, typename S>\n"
         "  NON_NULL(2)\n  static bool parse(I&& i, S* s) { return s != nullptr; }\n  int after;\n};\n",
         {"template <typename I, typename S>", "NON_NULL(2)", "static bool parse(I&& i, S* s) { return s != nullptr; }",
          "int after;"}},
        {"a call after a function template's header",
         "#define NON_NULL(n) __attribute__((nonnull(n)))\ntemplate <typename I>\nNON_NULL(1)\n"
         "bool parse(I* i) { return i != nullptr; }\nint after;\n",
         {"template <typename I>", "NON_NULL(1)", "bool parse(I* i) { return i != nullptr; }", "int after;"}},
        {"a template header",
         "#define TPL template <typename T>\nTPL\nclass box {\n public:\n  T get() const { return v; }\n  T v;\n};\n"
         "inline int use() { box<int> b{1}; return b.get(); }\n",
         {"TPL", "class box {", "T get() const { return v; }", "};"}},
        {"an access label",
         "#define PRIVATE_UNLESS_TESTED private\nclass it {\n public:\n  int a() { return 1; }\n PRIVATE_UNLESS_TESTED:\n"
         "  int b;\n public:\n  int c() { return b; }\n};\ninline int use(it& i) { return i.c(); }\n",
         {"inline int a ();", "PRIVATE_UNLESS_TESTED:", "int b;", "public:", "inline int c ();"}},
    };
    for (const Case& c : cases) ExpectCompilesAfterTheRound(c.name, c.source, c.lines);
}

// A template inside a class needs its own header in the class and, for a method defined outside,
// both its own and the outer one. Unnamed parameters are a special difficulty, because the outside
// definition has to name its class with all arguments.
TEST_F(KeptTextTest, ClassTemplatesInsideClassesComeBackWithTheirHeaders) {
    // An unnamed parameter gets a name made from its position: in "template <typename M, int = 0,
    // class...>" M is the first, so the others become unnamed_2 and unnamed_3, and the class is
    // written "In< M, unnamed_2, unnamed_3... >". In the class the header keeps its unnamed form
    // with the default, and only the definition drops the default. In the last case "char...Cs"
    // must be read as a pack although no blank separates the words. For one character the array
    // has 1 + 2 = 3 elements, matching 'a', the character and the closing zero.
    const Case cases[] = {
        {"a member class template declared, then specialized",
         "#include <cstddef>\ntemplate <std::size_t...> struct Seq {};\ntemplate <typename T>\nclass Gen {\n private:\n"
         "  template <class I>\n  class Impl;\n  template <std::size_t... I>\n  class Impl<Seq<I...>> {\n   public:\n"
         "    int at() const { return 1; }\n  };\n  template <typename F> friend class Typed;\n  int g;\n};\n",
         {"template <class I> class Impl;", "template <std::size_t... I>", "class Impl<Seq<I...>> {",
          "template <typename F> friend class Typed;", "int g;"}},
        {"a member class template with an unnamed parameter",
         "#include <type_traits>\ntemplate <typename T>\nclass MB {\n public:\n"
         "  template <typename M>\n  static constexpr bool Inlined() { return sizeof(M) < 8; }\n"
         "  template <typename M, bool = MB::Inlined<M>()>\n  struct VP {\n"
         "    static const M& Get(const MB& m) { return *static_cast<const M*>(m.p); }\n  };\n  const void* p;\n};\n"
         "class Plain {\n public:\n  template <typename M, int = 0, class...>\n  struct In {\n    int get() { return 3; }\n  };\n};\n"
         "inline int use() { return Plain::In<int>().get(); }\n",
         {"template < typename M, bool = MB::Inlined<M>() >", "template < typename T >",
          "template < typename M, bool unnamed_2 >", "inline const M & MB< T >::VP< M, unnamed_2 >::Get (const MB& m)",
          "template < typename M, int unnamed_2, class... unnamed_3 >",
          "inline int Plain::In< M, unnamed_2, unnamed_3... >::get ()"}},
        {"a pack written without a blank",
         "template <char...Cs>\nstruct Chars {\n  static const int size = 2;\n  static const char str[sizeof...(Cs) + size];\n};\n"
         "template <char...Cs>\nconst char Chars<Cs...>::str[sizeof...(Cs) + size] = {'a', Cs..., '\\0'};\n",
         {"struct Chars", "template < char...Cs >", "const char Chars< Cs... >::str[sizeof...(Cs) + size] = {'a', Cs..., '\\0'};"}},
    };
    for (const Case& c : cases) ExpectCompilesAfterTheRound(c.name, c.source, c.lines);
}

// Parameter packs have to keep their dots in the header, in the parameter list and in the body,
// and "decltype(auto)" has to be read as a return type although it looks like a call.
TEST_F(KeptTextTest, MemberTemplatesOverPacksComeBack) {
    // Both members have the same template header, so it is the name and the parameters that must
    // connect each definition with its declaration. "static" is written in the class only, since
    // the language does not allow it on a member's definition outside, while "inline" appears in
    // both places.
    const Case cases[] = {
        {"a pack forwarded by a member template",
         "#include <utility>\nstruct App { int f(int a, int b) { return a + b; } };\nstruct AppFriend {\n"
         "  template <typename... Args> static decltype(auto) parse_arg(App *app, Args &&...args) {\n"
         "    return app->f(std::forward<Args>(args)...);\n  }\n"
         "  template <typename... Args> static int count(Args... args) { return sizeof...(args); }\n};\n",
         {"template < typename... Args > static inline decltype(auto) parse_arg (App *app, Args &&...args);",
          "template < typename... Args > static inline int count (Args... args);",
          "inline decltype(auto) AppFriend::parse_arg (App *app, Args &&...args)", "template < typename... Args >",
          "inline int AppFriend::count (Args... args)"}},
    };
    for (const Case& c : cases) ExpectCompilesAfterTheRound(c.name, c.source, c.lines);
}

// Text between the closing brace and the ';' is either an attribute of the class or a list of
// variables. Both must be told apart and both must end up at something that still refers to the
// class.
TEST_F(KeptTextTest, WhatFollowsAClassBodyStaysWithTheClass) {
    // An attribute moves from behind the body to between the class key and the name, where it
    // still applies to the type: "} UNUSED_ATTR;" on Seq becomes "class UNUSED_ATTR Seq".
    // Variables get declarations of their own behind the class, again with the star on its own
    // declarator: "struct T { int c; } *t1, t2;" gives "T * t1;" and "T t2;".
    const Case cases[] = {
        {"attributes after the body",
         "#define UNUSED_ATTR __attribute__((unused))\nclass Seq {\n public:\n  int a;\n"
         "  struct Sentinel { int s; } UNUSED_ATTR;\n  struct In { int i; } __attribute__((unused));\n} UNUSED_ATTR;\n"
         "struct Plain { int p; } __attribute__((unused));\n",
         {"class UNUSED_ATTR Seq", "struct UNUSED_ATTR Sentinel", "struct __attribute__((unused)) In",
          "struct __attribute__((unused)) Plain"}},
        {"variables of the class", "struct S { int b; } s1;\nstruct T { int c; } *t1, t2;\nint after;\n",
         {"struct S", "int b;", "S s1;", "struct T", "int c;", "T * t1;", "T t2;", "int after;"}},
    };
    for (const Case& c : cases) ExpectCompilesAfterTheRound(c.name, c.source, c.lines);
}

// A body that is moved out lands behind the class, and therefore behind an #undef standing in it.
// A method that uses the macro must keep its body in the class, before that line, or the macro's
// name would be left unexpanded.
TEST_F(KeptTextTest, MethodsUsingMacrosTheClassUndefinesStayInIt) {
    // Only the method that needs it is held back: "Casters()" keeps its body in the class because
    // of EMPLACE, while "size()" beside it is split as usual. The replacement of EMPLACE ends in a
    // ';', so the call is written without one and the body has to be taken over exactly as it
    // stands. In the second case the macro is both defined and undefined within the class and used
    // inside a lambda, so "down()" must stay between those two directives.
    const Case cases[] = {
        {"a macro defined before the class",
         "#include <map>\n#define EMPLACE(m, k, v) m.emplace(k, v);\nstruct Casters {\n  std::map<int, int> map;\n"
         "  Casters() {\n    EMPLACE(map, 1, 2)\n  }\n  int size() const { return int(map.size()); }\n  #undef EMPLACE\n};\n",
         {"Casters() {", "EMPLACE(map, 1, 2)", "}", "inline int size () const;", "#undef EMPLACE",
          "inline int Casters::size () const"}},
        {"a macro defined in the class, used in a lambda",
         "#include <stdexcept>\nstruct Caster {\n  template <class F> static int lookup(F f) { f(); return 0; }\n"
         "  #define FAIL(what) throw std::runtime_error(#what);\n"
         "  static int down() {\n    return lookup([&](){ FAIL(save) });\n  }\n  #undef FAIL\n};\n",
         {"#define FAIL(what) throw std::runtime_error(#what);", "static int down() {",
          "return lookup([&](){ FAIL(save) });", "#undef FAIL"}},
    };
    // Compiling is what proves the order here. With a body moved behind the #undef, the listed
    // lines could all be found somewhere in the file and the text could be stable, yet the macro
    // call in it would no longer compile.
    for (const Case& c : cases) ExpectCompilesAfterTheRound(c.name, c.source, c.lines);
}

}  // namespace
}  // namespace testparser
