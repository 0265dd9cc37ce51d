// Constructs of classic class libraries, each a small library in a folder of
// its own: its headers are imported, generated and compiled where the
// originals compile; the generated headers imported into a fresh object base
// and generated again give the same bytes, round after round.
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/parser/compile_check.h"
#include "tests/parser/parser_fixture.h"

namespace testparser {
namespace {

namespace fs = std::filesystem;

// Each case lives in a folder named after it, holding "original" and then "round1" to "round4".
// ExpectComesBack writes the originals and has ImportAndGenerate work on a copy of them. It then
// feeds each round's output to the next round as its only input, so a construct has to survive in
// the header text itself.
class LibraryConstructsTest : public ParserTest {
protected:
    // Files (path below the root -> text) in the order they are imported,
    // and the lines (trimmed) the last one generated holds, in their order.
    struct Case {
        // Also the name of the case's folder, so it must be unique in the table and legal as a
        // directory name. With a repeated name the copy to "round1" would meet files that already
        // exist, and fs::copy throws on those by default.
        const char* name;
        // Must not be empty, since the last entry is the one whose lines are checked. A header
        // that another one includes goes before it, as mylib/config.h does before mylib/widget.h.
        std::vector<std::pair<std::string, std::string>> files;
        // Compared with the output of round 1 only; the later rounds are held to the same text by
        // comparing bytes.
        std::vector<std::string> lines;
    };

    // Imports the files below the root into a fresh object base and
    // generates every module that is no library module: path below the
    // root -> bytes.
    static std::map<std::string, std::string> ImportAndGenerate(const fs::path& root,
                                                                const std::vector<std::string>& files) {
        // A new object base for each call: nothing the model held in an earlier round can fill in
        // for something the generated text has lost.
        ObjectBase into;
        into.SetDirectory(root.string().c_str());
        into.SetFileName("library.zub");
        into.importMode = SelectedOnly;
        std::vector<String> list;
        // Keeps the order of the case, which is the order of import.
        for (const std::string& file : files) list.push_back(String((root / file).string()));
        ImportFiles(into, list, nullptr);
        return GenerateModulesBelow(into, root);
    }

    // The case's originals compile; after the first round every header
    // still compiles (the originals behind the generated ones on the path),
    // and three more rounds give the bytes of the round before.
    void ExpectComesBack(const Case& c) {
        SCOPED_TRACE(c.name);
        const fs::path root = fs::path(dir.Str()) / c.name;
        const fs::path original = root / "original";
        // The import order is kept apart here because the maps of generated files are sorted by
        // path and would lose it.
        std::vector<std::string> files;
        for (const auto& [path, text] : c.files) {
            // The paths carry a folder such as "mylib/", which has to exist before the file can be
            // written.
            fs::create_directories((original / path).parent_path());
            testsupport::WriteFileBytes(original / path, text);
            files.push_back(path);
        }
        std::string error;
        // Checked before any import, so that a later compile failure points to the generated text
        // and not to the case. The include path is the root itself, which lets "mylib/config.h" be
        // found from mylib/widget.h. A failed ASSERT leaves this function only, so the caller goes
        // on to the next case.
        for (const std::string& file : files)
            ASSERT_TRUE(CompilesAlone(original / file, {original}, &error)) << "the case itself: " << error;
        // The import works on a copy, because the originals are needed unchanged as the second
        // include folder further down.
        fs::copy(original, root / "round1", fs::copy_options::recursive);
        std::map<std::string, std::string> previous = ImportAndGenerate(root / "round1", files);
        // Guards the at() in the next line, which would throw and end the whole test instead of
        // just this case.
        ASSERT_TRUE(previous.count(files.back())) << files.back();
        ExpectLinesInOrder(previous.at(files.back()), c.lines);
        // "round1" comes first on the include path, so a header that includes another gets the
        // generated one where there is one. EXPECT lets the loop report each header that fails,
        // together with its text.
        for (const std::string& file : files)
            EXPECT_TRUE(CompilesAlone(root / "round1" / file, {root / "round1", original}, &error))
                << error << "\n" << testsupport::ReadFileBytes(root / "round1" / file);
        // These rounds do not compile anything: bytes equal to those of round 1 have already been
        // through the compiler.
        for (int round = 2; round <= 4; ++round) {
            const fs::path folder = root / ("round" + std::to_string(round));
            for (const auto& [path, bytes] : previous) {
                fs::create_directories((folder / path).parent_path());
                testsupport::WriteFileBytes(folder / path, bytes);
            }
            std::map<std::string, std::string> next = ImportAndGenerate(folder, files);
            for (const auto& [path, bytes] : previous) {
                // A module that is no longer generated ends the case here, before at() is asked
                // for it.
                ASSERT_TRUE(next.count(path)) << path;
                EXPECT_EQ(next.at(path), bytes) << path << " in round " << round;
            }
            // The comparison is always with the round just before, so a text that keeps changing
            // fails in each round where it changes, not only in the first.
            previous = std::move(next);
        }
    }
};

// Many cases turn on where a member function's body ends up. Moved out of the class, its return
// type stands before the class scope is entered and needs qualifying: "pointer grow(T* old)"
// becomes "pointer grow (T* old);" in the class and "inline typename Alloc< T >::pointer Alloc< T
// >::grow (T* old)" below it. Where a macro supplies the typedef, the expected body directly
// follows the declarator instead.
TEST_F(LibraryConstructsTest, ClassicClassLibraryHeadersComeBackCompiling) {
    // Several cases reuse a path, such as mylib/widget.h, and stay apart only through their case
    // folders. The expected lines follow the generator's spacing, "get () const" or "T * _p;", not
    // that of the input. In the conditional cases the branch not taken must come back too:
    // MYLIB_SMALL is defined in mylib/config.h, so "return 2;" is the active code, yet "return 1;"
    // is expected before it.
    const Case cases[] = {
        {"conversion to a member typedef defined out of the class",
         {{"mylib/counter.h",
           "#ifndef MYLIB_COUNTER_H\n#define MYLIB_COUNTER_H\n\nclass Counter\n{\npublic:\n\ttypedef int ValueType;\n\n"
           "\tCounter();\n\toperator ValueType () const;\n\nprivate:\n\tint _value;\n};\n\n"
           "inline Counter::operator Counter::ValueType () const\n{\n\treturn _value;\n}\n\n#endif\n"}},
         {"inline operator ValueType () const;", "int _value;", "};", "inline  Counter::operator ValueType () const",
          "return _value;"}},
        {"constructor with a function-try-block",
         {{"mylib/holder.h",
           "#ifndef MYLIB_HOLDER_H\n#define MYLIB_HOLDER_H\n\ntemplate <class T>\nclass Holder\n{\npublic:\n"
           "\tHolder(T* p)\n\ttry:\n\t\t_p(p)\n\t{\n\t}\n\tcatch (...)\n\t{\n\t\tdelete p;\n\t}\n\nprivate:\n\tT* _p;\n};\n\n"
           "#endif\n"}},
         {"Holder(T* p)", "try:", "catch (...)", "delete p;", "private:", "T * _p;", "};"}},
        {"return type naming the enclosing class template by its bare name",
         {{"mylib/table.h",
           "#ifndef MYLIB_TABLE_H\n#define MYLIB_TABLE_H\n\ntemplate <class K>\nclass Table\n{\npublic:\n"
           "\ttypedef K key_type;\n\n\ttemplate <bool IsConst>\n\tclass Iter\n\t{\n\tpublic:\n"
           "\t\tconst typename Table::key_type& key() const { return *_p; }\n\n\tprivate:\n\t\tconst K* _p;\n\t};\n};\n\n"
           "#endif\n"}},
         {"const typename Table::key_type & key () const;",
          "inline const typename Table< K >::key_type & Table< K >::Iter< IsConst >::key () const"}},
        {"typename naming the class template's own member type",
         {{"mylib/box.h",
           "#ifndef MYLIB_BOX_H\n#define MYLIB_BOX_H\n\ntemplate <class T>\nclass Box\n{\npublic:\n\ttypedef T value_type;\n\n"
           "\tconst typename Box::value_type& get() const { return _v; }\n\nprivate:\n\tT _v;\n};\n\n#endif\n"}},
         {"const typename Box::value_type & get () const;",
          "inline const typename Box< T >::value_type & Box< T >::get () const"}},
        {"nested class as a template argument of a return type",
         {{"mylib/table.h",
           "#ifndef MYLIB_TABLE_H\n#define MYLIB_TABLE_H\n\n#include <utility>\n\ntemplate <class Value>\nclass Table\n{\n"
           "public:\n\tclass Iterator\n\t{\n\t};\n\n\tstd::pair<Iterator, bool> insert(const Value& value)\n\t{\n"
           "\t\treturn std::make_pair(Iterator(), true);\n\t}\n};\n\n#endif\n"}},
         {"std::pair<Iterator, bool> insert (const Value& value);",
          "inline std::pair<typename Table< Value >::Iterator, bool> Table< Value >::insert (const Value& value)"}},
        {"nested class inside a conditional of the class",
         {{"mylib/widget.h",
           "#ifndef MYLIB_WIDGET_H\n#define MYLIB_WIDGET_H\n\nclass Widget\n{\npublic:\n\tWidget();\n\n"
           "#if defined(MYLIB_HAVE_POLL)\n\tclass Compare\n\t{\n\tpublic:\n"
           "\t\tbool operator()(int fd) const { return fd == _fd; }\n\tprivate:\n\t\tint _fd;\n\t};\n#endif\n};\n\n"
           "#endif\n"}},
         {"#if defined(MYLIB_HAVE_POLL)", "class Compare", "bool operator()(int fd) const { return fd == _fd; }",
          "int _fd;", "#endif", "};"}},
        {"nested class in both branches of a conditional, the second taken",
         {{"mylib/config.h", "#ifndef MYLIB_CONFIG_H\n#define MYLIB_CONFIG_H\n\n#define MYLIB_SMALL\n\n#endif\n"},
          {"mylib/widget.h",
           "#ifndef MYLIB_WIDGET_H\n#define MYLIB_WIDGET_H\n\n#include \"mylib/config.h\"\n\nclass Widget\n{\npublic:\n"
           "\tWidget();\n\n#ifndef MYLIB_SMALL\n\tclass Part\n\t{\n\tpublic:\n\t\tint size() const\n\t\t{\n\t\t\treturn 1;\n"
           "\t\t}\n\t};\n#else\n\tclass Part\n\t{\n\tpublic:\n\t\tint size() const\n\t\t{\n\t\t\treturn 2;\n\t\t}\n\t};\n"
           "#endif\n};\n\n#endif\n"}},
         {"#ifndef MYLIB_SMALL", "class Part", "int size() const", "return 1;", "#else", "class Part", "return 2;",
          "#endif", "};"}},
        {"derived class template re-declaring a base typedef",
         {{"mylib/alloc.h",
           "#ifndef MYLIB_ALLOC_H\n#define MYLIB_ALLOC_H\n\ntemplate <class T>\nclass BaseAlloc\n{\npublic:\n"
           "\ttypedef T* pointer;\n};\n\ntemplate <class T>\nclass Alloc : public BaseAlloc<T>\n{\npublic:\n"
           "\ttypedef typename BaseAlloc<T>::pointer pointer;\n\n\tpointer grow(T* old)\n\t{\n\t\treturn old;\n\t}\n};\n\n"
           "#endif\n"}},
         {"pointer grow (T* old);", "inline typename Alloc< T >::pointer Alloc< T >::grow (T* old)"}},
        {"derived class template re-declaring a base typedef through a macro",
         {{"mylib/alloc.h",
           "#ifndef MYLIB_ALLOC_H\n#define MYLIB_ALLOC_H\n\n#define MYLIB_TYPEDEFS(B) typedef typename B::pointer pointer;\n\n"
           "template <class T>\nclass BaseAlloc\n{\npublic:\n\ttypedef T* pointer;\n};\n\ntemplate <class T>\n"
           "class Alloc : public BaseAlloc<T>\n{\npublic:\n\tMYLIB_TYPEDEFS(BaseAlloc<T>);\n\n\tpointer grow(T* old)\n\t{\n"
           "\t\treturn old;\n\t}\n};\n\n#endif\n"}},
         {"MYLIB_TYPEDEFS(BaseAlloc<T>);", "pointer grow (T* old)", "return old;"}},
        {"macro standing for static constexpr",
         {{"mylib/widget.h",
           "#ifndef MYLIB_WIDGET_H\n#define MYLIB_WIDGET_H\n\n#define MYLIB_STATIC_CONSTEXPR static constexpr\n\n"
           "class Widget\n{\npublic:\n\tMYLIB_STATIC_CONSTEXPR const char* StaticName() { return \"Widget\"; }\n};\n\n"
           "#endif\n"}},
         {"MYLIB_STATIC_CONSTEXPR const char* StaticName() { return \"Widget\"; }", "};"}},
        {"nested struct declared through a macro",
         {{"mylib/painter.h",
           "#ifndef MYLIB_PAINTER_H\n#define MYLIB_PAINTER_H\n\n#define MYLIB_ALIGNED16(a) a __attribute__((aligned(16)))\n\n"
           "class Painter\n{\npublic:\n\tMYLIB_ALIGNED16(struct)\n\tColors\n\t{\n\t\tint background;\n\t};\n\n"
           "\tvirtual Colors defaultColors() const\n\t{\n\t\tColors colors;\n\t\treturn colors;\n\t}\n};\n\n#endif\n"}},
         {"MYLIB_ALIGNED16(struct)", "Colors", "virtual inline Colors defaultColors () const;",
          "inline Painter::Colors Painter::defaultColors () const"}},
    };
    // One test runs the whole table, and the trace set in ExpectComesBack tells which case a
    // failure belongs to.
    for (const Case& c : cases) ExpectComesBack(c);
}

}  // namespace
}  // namespace testparser
