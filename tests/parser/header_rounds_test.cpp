// Small libraries of headers in a folder 'mylib/' under the object base's
// folder: imported in the order given, generated, the generated files imported
// into a fresh object base and generated again, three times. The header named
// by each case compiles as generated (the original folder behind it on the
// include path), and the rounds give the same bytes. clang reads the
// declarations of the original and of the first round: every function,
// variable and type of the original is there with its class, each member
// with its access.
#include <filesystem>
#include <future>
#include <map>

#include "codegen/module_generation.h"
#include "tests/parser/compile_check.h"
#include "tests/parser/declared_members.h"
#include "tests/parser/parser_fixture.h"

namespace testparser {
namespace {

namespace fs = std::filesystem;

// Takes small header libraries through three rounds of import and generation and compares text,
// compilation and declarations. ExpectRounds writes a case to the folder 'original' and to 'gen1',
// where Round imports the files and generates them in place; the result is the input of 'gen2',
// and that of 'gen2' the input of 'gen3'. Each round's header has to compile, and the bytes have
// to equal those of the round before. Meanwhile clang reads 'original' and then 'gen1' through
// ReadDeclarations on other threads, and ExpectSameDeclarations compares the two readings last.
// The suites derived from this class add nothing but a name.
class HeaderRoundsTest : public ParserTest {
protected:
    using Files = std::vector<std::pair<std::string, std::string>>;
    // The tables initialise a Case member by member in this order. A member put in between would
    // shift the values of the tables; a new one belongs at the end with a default, as linesOf has,
    // so that the cases ending with 'lines' still compile.
    struct Case {
        // Names the case in failure messages and also its folder below the test's directory. Two
        // cases of one name in a test would therefore write into the same folders.
        const char* name;
        // Round imports them in exactly this order. Some libraries stand in a table twice with the
        // order changed, because a class, a macro or its call may be met before or after the text
        // that explains it.
        Files imported;      // path under the root -> text, in import order
        // Written to 'original' and not to the folders of the rounds. The import is given no text
        // of them, while the compiler finds them on the include path; so a case can use a macro
        // whose definition the import has not read.
        Files onDiskOnly;    // headers beside them that are not imported
        // Written as an include names it, from the root of a folder on the include path. It may be
        // a source file as well: 'mylib/text.cpp' is compiled through use.h like a header, and the
        // header it includes comes along.
        const char* header;  // the header compiled
        // Looked for in the first round's text of the header. An empty list asks for no particular
        // line; compiling, equal bytes and equal declarations are still required.
        std::vector<std::string> lines;  // lines (trimmed) the generated header holds, in order
        // Files of a case without an entry here are not searched for lines. An entry for a file
        // that was not generated is compared with an empty text, so its lines count as absent.
        std::map<std::string, std::vector<std::string>> linesOf = {};  // the same for other files, by path
    };

    // Imports the files from the folder into a fresh object base there and
    // generates their modules in place: path under the folder -> bytes.
    std::map<std::string, std::string> Round(const fs::path& folder, const Files& files) {
        // A new object base for each call: no model is carried from one round to the next, so what
        // this round knows of a class or a macro comes from the text in the folder.
        ObjectBase round;
        round.SetDirectory(folder.string().c_str());
        round.SetFileName("test.zub");
        round.importMode = SelectedOnly;
        std::vector<String> list;
        for (const auto& [path, text] : files) list.push_back(String((folder / path).string()));
        // The order of the case goes to the import unchanged; no sorting of headers before sources
        // takes place here, for the order is part of what a case tests.
        ImportFiles(round, list, nullptr);
        std::map<std::string, std::string> generated;
        for (const auto& [path, text] : files) {
            // Looked up by path instead of walking over the modules: a file that gave no module is
            // reported by its name, the others are still generated, and the map returned has no
            // entry for it.
            Module* module = round.FindModuleByFileName((folder / path).string().c_str());
            EXPECT_NE(module, nullptr) << path;
            if (!module) continue;
            // Generation writes over the file that was imported. That is why a round works in a
            // folder of its own and why the text of the case survives in 'original' alone.
            EXPECT_TRUE(GenerateModule(*module, false)) << path;
            // The bytes on disk are taken, since the same text is what ExpectRounds writes out as
            // the next round's input.
            generated[path] = testsupport::ReadFileBytes(folder / path);
        }
        return generated;
    }

    // What clang reads of a file of a case: the header (path "") or an
    // imported file the header does not reach; of the round before, the
    // reading of the original.
    struct Reading {
        // Empty for use.h, which stands for the header of the case. The second reading takes its
        // list of files from this member, so it also ties a file of 'gen1' to the same file of
        // 'original'.
        std::string path;
        // While this is false, 'members' stays empty and 'error' holds what clang said.
        bool compiled = false;
        std::string error;
        DeclaredMembers members;
        // The three values from here on are filled in the second reading. In a reading of the
        // original they keep their defaults, so such a reading handed to ExpectSameDeclarations
        // would be reported as a case that does not compile.
        bool compiledBefore = false;
        std::string errorBefore;
        DeclaredMembers before;
    };

    // Reads the declarations of the header in the folder under the case's
    // root, and those of the imported files it does not reach that compile
    // alone; with the readings of the original given, of the same files.
    static std::vector<Reading> ReadDeclarations(const fs::path& root, const Case& c, const std::string& folder,
                                                 const std::vector<std::string>& includeRoots,
                                                 std::vector<Reading> original) {
        // All in one run of clang; where one does not compile, each alone.
        auto read = [&](const std::vector<std::string>& paths) {
            // Three lists run in step: files[i] is the path given to clang for paths[i], and
            // dumps[i] is what clang printed for it. Nothing may be dropped from one of them
            // alone.
            std::vector<std::string> files, dumps;
            for (const std::string& path : paths) files.push_back(path.empty() ? "use.h" : folder + "/" + path);
            std::vector<Reading> readings(paths.size());
            std::string error;
            // A file that does not compile makes the whole run count as failed. When the run
            // succeeds, the dumps of all files are there at the price of one start of clang.
            const bool compiled = DumpDeclarations(root, files, includeRoots, &dumps, &error);
            for (size_t i = 0; i < paths.size(); ++i) {
                Reading& reading = readings[i];
                reading.path = paths[i];
                if (compiled) {
                    reading.compiled = true;
                    reading.members = ReadDeclaredMembers(dumps[i]);
                    continue;
                }
                std::vector<std::string> alone;
                // Take two files of which the second does not compile: the common run fails, then
                // each is run alone, the first gets its dump and the second its own error. With a
                // single path the common run was already the run alone, so it is not repeated and
                // its error is taken over in the next line.
                reading.compiled = paths.size() > 1 && DumpDeclarations(root, {files[i]}, includeRoots, &alone, &reading.error);
                if (paths.size() == 1) reading.error = error;
                if (reading.compiled) reading.members = ReadDeclaredMembers(alone[0]);
            }
            return readings;
        };
        // The first reading returns at least the entry of use.h, so an empty vector can stand for
        // 'nothing read yet'. Later the files are taken from that reading and not chosen again:
        // what the generated header reaches might differ, and index i must mean the same file in
        // both readings.
        if (!original.empty()) {
            std::vector<std::string> paths;
            for (const Reading& before : original) paths.push_back(before.path);
            std::vector<Reading> readings = read(paths);
            for (size_t i = 0; i < readings.size(); ++i) {
                readings[i].compiledBefore = original[i].compiled;
                readings[i].errorBefore = original[i].error;
                // Moved and not copied: 'original' is this call's own vector, and its declarations
                // are not read again after this line.
                readings[i].before = std::move(original[i].members);
            }
            return readings;
        }
        std::vector<std::string> dumps;
        std::vector<Reading> readings(1);
        // When the case's header does not compile, its one entry goes back with the error in it,
        // and the files beside it are not read at all.
        readings[0].compiled = DumpDeclarations(root, {"use.h"}, includeRoots, &dumps, &readings[0].error);
        if (!readings[0].compiled) return readings;
        readings[0].members = ReadDeclaredMembers(dumps[0]);
        // The dump names the file of a declaration as folder, path and a colon, such as
        // 'original/mylib/uri.h:'. A file whose name does not occur was not included by the
        // header, or gave it no declaration, and gets a reading of its own. The colon keeps
        // 'text.h' from being found in 'text.hpp'.
        std::vector<std::string> unreached;
        for (const auto& [path, text] : c.imported)
            if (dumps[0].find(folder + "/" + path + ":") == std::string::npos) unreached.push_back(path);
        // Without this return the lambda would start clang with an empty list of files.
        if (unreached.empty()) return readings;
        // Files that do not compile alone are dropped here, in the reading of the original. A
        // fragment such as 'mylib/lock-defs.h', which defines members of a Lock it does not
        // declare, is no translation unit by itself; lock-impl.h beside it is one and stays.
        for (Reading& reading : read(unreached))
            if (reading.compiled) readings.push_back(std::move(reading));
        return readings;
    }

    // Every function, variable and type of the original is there after the
    // first round, with its class, its access, its definition and its
    // default arguments.
    static void ExpectSameDeclarations(const Case& c, const std::vector<Reading>& readings) {
        for (const Reading& reading : readings) {
            const std::string file = reading.path.empty() ? c.header : reading.path;
            // The other files cannot be judged either when the case does not compile as given, so
            // the comparison ends here. This can happen for the header's entry alone, since
            // ReadDeclarations keeps no other file that failed.
            if (!reading.compiledBefore) {
                ADD_FAILURE() << "the case itself does not compile with clang: " << reading.errorBefore;
                return;
            }
            // A file that stopped compiling does not end the loop: the remaining files of the case
            // are still compared.
            if (!reading.compiled) {
                ADD_FAILURE() << file << " does not compile with clang after the round: " << reading.error;
                continue;
            }
            // The changes are gathered into one text, so a file with several changed members gives
            // one failure that shows them together.
            std::string changes;
            for (const std::string& change : ChangedMembers(reading.before, reading.members)) changes += "\n  " + change;
            EXPECT_TRUE(changes.empty()) << file << ": declarations changed:" << changes;
        }
    }

    // The steps depend on their order: the original is written first, then shown to compile, and
    // only then taken through the rounds, so a failure later on points at the import or the
    // generation and not at the case. Two threads use the case by reference; both futures come
    // from std::async, whose futures wait in their destructors, so even an early return leaves no
    // thread behind that still reads it.
    void ExpectRounds(const Case& c) {
        SCOPED_TRACE(c.name);
        const fs::path root = dir / c.name;
        const fs::path original = root / "original";
        // Imported files and files only on disk go to 'original' alike: it has to be a complete
        // library, both for the first compilation and as the folder behind the generated ones.
        for (const Files* files : {&c.imported, &c.onDiskOnly})
            for (const auto& [path, text] : *files) {
                fs::create_directories((original / path).parent_path());
                testsupport::WriteFileBytes(original / path, text);
            }
        // The file lies beside the folders and not in one of them. With angle brackets the search
        // goes by the include path alone, so the same use.h reads 'original' or a round, depending
        // on the folders passed.
        testsupport::WriteFileBytes(root / "use.h", std::string("#include <") + c.header + ">\n");
        // clang reads the declarations of the original beside the first round.
        std::future<std::vector<Reading>> declaredBefore = std::async(std::launch::async, [&c, root] {
            // The empty last argument tells ReadDeclarations that this is the first reading and
            // that it has to choose the files itself.
            return ReadDeclarations(root, c, "original", {"original"}, {});
        });
        // Declared after declaredBefore so that it is destroyed before it: its task holds a
        // reference to declaredBefore, and its destructor waits for that task. With the two
        // swapped, an exception in the loop could leave the task a future that is already gone.
        std::future<std::vector<Reading>> declaredAfter;
        std::string error;
        // Fatal: rounds over a library that does not compile as given would report failures that
        // say nothing about generation.
        ASSERT_TRUE(CompilesAlone(root / "use.h", {original}, &error)) << "the case itself: " << error;
        // A header not imported is found in its own folder, as beside its includer.
        std::vector<fs::path> notImported;
        // A header 'mylib/export.h' that is not imported exists in 'original/mylib' alone. When
        // 'gen1/mylib/half.h' says '#include "export.h"', there is no such file beside it, and
        // this folder on the include path supplies it. Folders may occur twice in the list, which
        // changes nothing in the search.
        for (const auto& [path, text] : c.onDiskOnly) notImported.push_back((original / path).parent_path());

        // A copy, because the texts are replaced after each round while the case itself must keep
        // what was written in the table.
        Files input = c.imported;
        std::map<std::string, std::string> previous;
        // Three rounds give two comparisons: the second with the first and the third with the
        // second. The first round may still change spelling and move bodies; from then on the text
        // has to stand still.
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            // A folder for each round keeps the three results side by side and lets clang read
            // 'gen1' while later rounds are written.
            const fs::path folder = root / ("gen" + std::to_string(round));
            for (const auto& [path, text] : input) {
                fs::create_directories((folder / path).parent_path());
                // In the first round these are the texts of the case, afterwards the bytes
                // generated before. Files which are not imported are not written here.
                testsupport::WriteFileBytes(folder / path, text);
            }
            const std::map<std::string, std::string> generated = Round(folder, input);
            // The order decides which file an include finds: the round's own file comes first, and
            // 'original' is asked for what the round does not hold. The other way round, the
            // compiler would read the original headers and the check would say nothing about the
            // generated ones.
            std::vector<fs::path> includePath{folder, original};
            includePath.insert(includePath.end(), notImported.begin(), notImported.end());
            if (round == 1) {
                // ... and of the first round's files beside the next rounds.
                declaredBefore.wait();
                // The same folders as for the compiler, but named from the root, as 'original' and
                // 'gen1' are: a header only on disk in 'original/mylib' is passed on as just that.
                std::vector<std::string> roots{"gen1", "original"};
                for (const fs::path& own : notImported) roots.push_back(fs::relative(own, root).string());
                // Started in the first round alone: get() hands out the result of a future once,
                // and 'gen1' is the folder to compare. The lines of this round and the next two
                // rounds go on while clang reads.
                declaredAfter = std::async(std::launch::async, [&c, root, roots, &declaredBefore] {
                    return ReadDeclarations(root, c, "gen1", roots, declaredBefore.get());
                });
            }
            // The message carries the compiler's words and the generated header, so a failure can
            // be judged without the temporary folder. If the header was not generated, Round has
            // already said so and an empty text is printed.
            EXPECT_TRUE(CompilesAlone(root / "use.h", includePath, &error))
                << error << "\n" << (generated.count(c.header) ? generated.at(c.header) : std::string());
            // The lines are looked up once. Later rounds are compared byte for byte with this one,
            // so they hold the same lines if that comparison passes.
            if (round == 1 && generated.count(c.header)) ExpectLinesInOrder(generated.at(c.header), c.lines);
            // Unlike the header above, a file missing from the result is not passed over here: it
            // is searched as an empty text.
            if (round == 1)
                for (const auto& [path, lines] : c.linesOf)
                    ExpectLinesInOrder(generated.count(path) ? generated.at(path) : std::string(), lines);
            // 'previous' is empty in the first round, so nothing is compared then. A file that
            // vanishes in a later round makes at() throw, which gtest reports as a failure of the
            // test.
            for (const auto& [path, bytes] : previous) EXPECT_EQ(generated.at(path), bytes) << path;
            previous = generated;
            // A file without generated bytes keeps the text it had, so the next round still starts
            // from the complete set of files.
            for (auto& [path, text] : input)
                if (generated.count(path)) text = generated.at(path);
        }
        // get() waits for clang and passes on an exception of its thread. The comparison runs on
        // the test's own thread, where the trace with the case's name is in force; the traces of
        // the rounds have ended by now.
        ExpectSameDeclarations(c, declaredAfter.get());
    }
};

// The cases of the table are cut into suites: each suite runs in a process
// of its own, beside the others.
class HeaderRoundsFirstCasesTest : public HeaderRoundsTest {};

// A method with a body usually comes back in two places: a declaration in the class and a
// definition after it, with the class's name in front. Counter's 'decltype(auto) value() const {
// ... }' becomes 'inline decltype(auto) value () const;' in the class and 'inline decltype(auto)
// Counter::value () const' behind it. The expected lines also show the generator's spacing, such
// as the blank before a parameter list, so they are compared as text and not as tokens.
TEST_F(HeaderRoundsFirstCasesTest, ClassicConstructsComeBackCompiling) {
    // In the first case 'struct ShapeData&' stands in a parameter before ShapeData is defined;
    // there the key 'struct' is what introduces the name, so it has to stay. 'operator,' has a
    // comma that separates nothing. ReverseIter's bare name is enough in the class, but the return
    // type of a definition out of it becomes 'typename Text::ReverseIter< T >::iterator_type'. The
    // member 'fgDefault[]' keeps its open bound, which comes back as '[ ]', and the parameter that
    // names it keeps its qualified default.
    const Case cases[] = {
        {"elaborated parameter type",
         {{"mylib/shape.h",
           "#ifndef MYLIB_SHAPE_H\n#define MYLIB_SHAPE_H\n\nclass Shape\n{\npublic:\n\tvoid load(struct ShapeData& data);\n};\n\n"
           "struct ShapeData\n{\n\tint size;\n};\n\ninline void Shape::load(ShapeData& data)\n{\n\tdata.size = 0;\n}\n\n#endif\n"}},
         {},
         "mylib/shape.h",
         {"inline void load (struct ShapeData& data);",
          "inline void Shape::load (struct ShapeData& data)"}},
        {"decltype(auto) return type",
         {{"mylib/functor.h",
           "#ifndef MYLIB_FUNCTOR_H\n#define MYLIB_FUNCTOR_H\n\ntemplate <typename T>\nclass Functor\n{\npublic:\n"
           "\tdecltype(auto) operator()(T& obj) const\n\t{\n\t\treturn obj.run();\n\t}\n};\n\nclass Counter\n{\npublic:\n"
           "\tdecltype(auto) value() const\n\t{\n\t\treturn _value;\n\t}\n\nprivate:\n\tint _value;\n};\n\n#endif\n"}},
         {},
         "mylib/functor.h",
         {"decltype(auto) operator() (T& obj) const;",
          "inline decltype(auto) Functor< T >::operator() (T& obj) const",
          "inline decltype(auto) value () const;",
          "inline decltype(auto) Counter::value () const"}},
        {"comma operator defined out of the class",
         {{"mylib/joiner.h",
           "#ifndef MYLIB_JOINER_H\n#define MYLIB_JOINER_H\n\nclass Joiner\n{\npublic:\n"
           "\tJoiner operator,(const Joiner& other) const;\n};\n\n"
           "inline Joiner Joiner::operator,(const Joiner& other) const\n{\n\treturn other;\n}\n\n#endif\n"}},
         {},
         "mylib/joiner.h",
         {"inline Joiner operator, (const Joiner& other) const;",
          "inline Joiner Joiner::operator, (const Joiner& other) const"}},
        {"return type qualified by a nested class template's bare name",
         {{"mylib/text.h",
           "#ifndef MYLIB_TEXT_H\n#define MYLIB_TEXT_H\n\nclass Text\n{\npublic:\n\ttemplate <typename T>\n\tclass ReverseIter\n"
           "\t{\n\tpublic:\n\t\ttypedef T iterator_type;\n\n\t\tReverseIter::iterator_type base() const { return m_cur; }\n\n"
           "\tprivate:\n\t\tT m_cur;\n\t};\n};\n\n#endif\n"}},
         {},
         "mylib/text.h",
         {"ReverseIter::iterator_type base () const;",
          "inline typename Text::ReverseIter< T >::iterator_type Text::ReverseIter< T >::base () const"}},
        {"static array member with an unspecified bound",
         {{"mylib/names.h",
           "#ifndef MYLIB_NAMES_H\n#define MYLIB_NAMES_H\n\nclass Names\n{\npublic:\n\tstatic const char fgDefault[];\n};\n\n"
           "class Widget\n{\npublic:\n\tvoid open(const char* const name = Names::fgDefault);\n};\n\n#endif\n"}},
         {},
         "mylib/names.h",
         {"static const char fgDefault [ ];",
          "void open (const char* const name = Names::fgDefault);"}},
        {"long declaration with a qualified default argument",
         {{"mylib/widget.h",
           "#ifndef MYLIB_WIDGET_H\n#define MYLIB_WIDGET_H\n\nclass Allocator;\n\nstruct Platform\n{\n"
           "\tstatic Allocator* fgDefaultAllocator;\n};\n\nclass Stream\n{\npublic:\n\tenum Options { Copy, Adopt };\n\n"
           "\tStream(const unsigned char* const initData, const unsigned long capacity, const Options option = Copy, "
           "Allocator* const allocator = Platform::fgDefaultAllocator);\n};\n\n#endif\n"}},
         {},
         "mylib/widget.h",
         {"::fgDefaultAllocator);"}},
        {"array bound over lines with comments",
         {{"mylib/context.h",
           "#ifndef MYLIB_CONTEXT_H\n#define MYLIB_CONTEXT_H\n\nclass Context\n{\npublic:\n\tContext();\n\nprivate:\n"
           "\tint _state;\n\tchar _padding[64\n\t\t- sizeof(int)   // _state\n\t\t- sizeof(void*) // _owner\n\t];\n"
           "\tvoid* _owner;\n\npublic:\n\tint state() const;\n};\n\n#endif\n"}},
         {},
         "mylib/context.h",
         {"char _padding[64",
          "- sizeof(int)   // _state",
          "- sizeof(void*) // _owner",
          "];",
          "void * _owner;",
          "int state () const;"}},
        {"macro whose body holds a comment over lines",
         {{"mylib/unary.h",
           "#ifndef MYLIB_UNARY_H\n#define MYLIB_UNARY_H\n\n#define MYLIB_DECLARE_UNARY(NAME, DETAILS) \\\n"
           "  /** \\returns the NAME of \\a x\n\n    DETAILS\n\n"
           "    \\sa <a href=\"functions.html#NAME\">functions</a>, class Unary\n    */ \\\n"
           "  inline int NAME(int x) { return x; }\n\nMYLIB_DECLARE_UNARY(identity, \"identity\")\n\n#endif\n"}},
         {},
         "mylib/unary.h",
         {"#define MYLIB_DECLARE_UNARY(NAME, DETAILS) \\",
          "DETAILS",
          "*/ \\",
          "inline int NAME(int x) { return x; }",
          "MYLIB_DECLARE_UNARY(identity, \"identity\")"}},
        {"macro ending in a backslash before an empty line",
         {{"mylib/widget.h",
           "#ifndef MYLIB_WIDGET_H\n#define MYLIB_WIDGET_H\n\n#define MYLIB_DECLARE_VALUE(T) \\\n    T value; \\\n\n"
           "#define MYLIB_VALUE_TYPE int\n\nstruct Widget\n{\n    MYLIB_VALUE_TYPE size;\n};\n\n#endif\n"}},
         {},
         "mylib/widget.h",
         {"T value; \\",
          "#define MYLIB_VALUE_TYPE int",
          "MYLIB_VALUE_TYPE size;"}},
        {"macro ending in a backslash before an empty line and a comment",
         {{"mylib/widget.h",
           "#ifndef MYLIB_WIDGET_H\n#define MYLIB_WIDGET_H\n\n#define MYLIB_DECLARE_VALUE(T) \\\n    T value; \\\n\n"
           "//\n// Widget\n//\nstruct Widget\n{\n    MYLIB_DECLARE_VALUE(int)\n};\n\n#endif\n"}},
         {},
         "mylib/widget.h",
         {"T value; \\",
          "// Widget",
          "MYLIB_DECLARE_VALUE(int)"}},
        {"explicit instantiation through a macro",
         {{"mylib/holder.h",
           "#define LIB_TEMPLATE_CLASS template class\ntemplate <class T, bool Aligned = false>\n"
           "class Holder { public: T value; T Get () const { return value; } };\n"
           "LIB_TEMPLATE_CLASS Holder<int>;\nLIB_TEMPLATE_CLASS Holder<long, true>;\n"}},
         {},
         "mylib/holder.h",
         {"inline T Holder< T, Aligned >::Get () const",
          "LIB_TEMPLATE_CLASS Holder<int>;",
          "LIB_TEMPLATE_CLASS Holder<long, true>;"}},
    };
    // Several of these cases depend on line ends. The bound of _padding runs over lines with '//'
    // comments; joined into one line, the first comment would swallow the rest of the expression.
    // A macro whose last line ends in a backslash is finished by the empty line after it, so
    // '#define MYLIB_VALUE_TYPE int' is a directive of its own and must not become part of the
    // macro. A case that fails fatally leaves ExpectRounds alone, and the loop goes on with the
    // next one.
    for (const Case& c : cases) ExpectRounds(c);
}

// Cases about a declaration and a definition that differ in their parameters, and about directives
// that cut through a declaration.
class HeaderRoundsSecondCasesTest : public HeaderRoundsTest {};

// When a declaration and its definition differ in their parameter names, the model needs one list
// for both. A name given on one side alone is used on both sides, as long as the body does not use
// that name for something else.
TEST_F(HeaderRoundsSecondCasesTest, ClassicConstructsComeBackCompiling) {
    // Handler's definition 'characters (const char* const, const unsigned)' takes the names chars
    // and length from its declaration. In the next case that is not possible for b: its body
    // declares a local 'int name', which a parameter called name would clash with, so the
    // declaration gives its name up instead and both say 'const char* const, int count'.
    // ConstPtr::h is kept as written, because 'char* const' in the class and 'char*' in the
    // definition differ in whether the body may change the pointer.
    const Case cases[] = {
        {"definitions with unnamed parameters",
         {{"mylib/handler.h",
           "class Handler {\npublic:\n    virtual void characters (const char* const chars, const unsigned length);\n"
           "    virtual void endElement (const char* const name);\n    virtual ~Handler () {}\n};\n"
           "inline void Handler::characters (const char* const, const unsigned) {}\n"
           "inline void Handler::endElement (const char* const) {}\n"}},
         {},
         "mylib/handler.h",
         {"virtual inline void characters (const char* const chars, const unsigned length);",
          "virtual inline void endElement (const char* const name);",
          "};",
          "inline void Handler::characters (const char* const chars, const unsigned length)",
          "inline void Handler::endElement (const char* const name)"}},
        {"unnamed parameters of a definition that names them otherwise",
         {{"mylib/item.h",
           "struct Item { int v; };\nclass Handler {\npublic:\n    void a (const Item item);\n"
           "    void b (const char* const name, int count);\n};\n"
           "inline void Handler::a (const Item) {}\n"
           "inline void Handler::b (const char* const, int count) { int name = count; (void)name; }\n"}},
         {},
         "mylib/item.h",
         {"inline void a (const Item item);",
          "inline void b (const char* const, int count);",
          "};",
          "inline void Handler::a (const Item item)",
          "inline void Handler::b (const char* const, int count)"}},
        {"attribute macro before a template parameter's type",
         {{"mylib/pool.h",
           "#if __cplusplus >= 201703L\n#define LIB_NODISCARD [[nodiscard]]\n#else\n#define LIB_NODISCARD\n#endif\n"
           "template <class T>\nclass Pool {\npublic:\n    LIB_NODISCARD T* allocate (unsigned n) { return new T[n]; }\n"
           "    LIB_NODISCARD bool empty () const { return count == 0; }\n    unsigned count = 0;\n};\n"}},
         {},
         "mylib/pool.h",
         {"LIB_NODISCARD T * allocate (unsigned n);",
          "LIB_NODISCARD bool empty () const;",
          "LIB_NODISCARD inline T * Pool< T >::allocate (unsigned n)",
          "LIB_NODISCARD inline bool Pool< T >::empty () const"}},
        {"conditional enumerators",
         {{"mylib/usage.h",
           "enum key_usage {\n    key_per_instance\n    , no_key\n#if LIB_RESUMABLE\n    , suspend_aware\n#endif\n};\n"}},
         {},
         "mylib/usage.h",
         {"key_per_instance,", "no_key,", "#if LIB_RESUMABLE", "suspend_aware", "#endif", "};"}},
        {"conditional enumerators after a comment and in an unnamed enumeration",
         {{"mylib/mixed.h",
           "#define LIB_FLAG 1\nenum Mixed {\n    m_a,\n#if LIB_FLAG\n    m_b, // the b\n#endif\n    m_c\n#if LIB_FLAG\n"
           "    // the d\n    , m_d\n#endif\n};\nstruct S {\n    enum { s_a\n#if LIB_FLAG\n      , s_b\n#endif\n    };\n"
           "    int x;\n};\n"}},
         {},
         "mylib/mixed.h",
         {"m_b, // the b", "#endif", "m_c,", "#if LIB_FLAG", "// the d", "m_d", "#endif", "};",
          "enum { s_a,", "#if LIB_FLAG", "s_b", "#endif", "};", "int x;"}},
        {"member of an unnamed enumeration",
         {{"mylib/mode.h",
           "struct Mode { int depth; };\nstruct DelayMode : Mode {\n    enum { begin = 0, run, pass } my_delay;\n"
           "    DelayMode () : my_delay (begin) {}\n};\nenum { fa = 0, fb } file_mode;\n"
           "struct Cache {\n    mutable enum { idle, busy } state;\n    int after;\n};\nstatic enum { sa, sb } file_state;\n"}},
         {},
         "mylib/mode.h",
         {"enum { begin = 0, run, pass } my_delay;",
          "inline DelayMode ();",
          ": my_delay (begin)",
          "enum { fa = 0, fb } file_mode;",
          "mutable enum { idle, busy } state;",
          "int after;",
          "static enum { sa, sb } file_state;"}},
        {"directives inside template arguments",
         {{"mylib/pack.h",
           "#include <tuple>\n#define LIB_VARIADIC_MAX 6\n"
           "template <typename T0, typename T1, typename T2 = int, typename T3 = int>\nstruct Pack {\n"
           "    typedef std::tuple<T0, T1 /* more would not fit */\n#if LIB_VARIADIC_MAX >= 3\n        , T2\n#endif\n"
           "#if LIB_VARIADIC_MAX >= 4\n        , T3\n#endif\n        > tuple_type;\n    tuple_type items;\n};\n"}},
         {},
         "mylib/pack.h",
         {"typedef std::tuple<T0, T1 /* more would not fit */",
          "#if LIB_VARIADIC_MAX >= 3",
          ", T2",
          "#endif",
          "#if LIB_VARIADIC_MAX >= 4",
          ", T3",
          "#endif",
          "> tuple_type;",
          "tuple_type items;"}},
        {"directives inside template arguments of a member, a variable and a file-level typedef",
         {{"mylib/lists.h",
           "#define LIB_MAX 6\ntemplate <class... T> struct List {};\n"
           "typedef List<int, long\n#if LIB_MAX > 2\n    , short\n#endif\n    > file_list;\n"
           "List<int\n#if LIB_MAX > 2\n    , short\n#endif\n    > file_var;\n"
           "template <typename T0, typename T1>\nstruct Pair {\n    List<T0\n#if LIB_MAX > 2\n        , T1\n#endif\n"
           "        > member;\n};\n"}},
         {},
         "mylib/lists.h",
         {"typedef List<int, long", "#if LIB_MAX > 2", ", short", "#endif", "> file_list;",
          "List<int", "#if LIB_MAX > 2", ", short", "#endif", "> file_var;",
          "List<T0", "#if LIB_MAX > 2", ", T1", "#endif", "> member;"}},
        {"parameter names only the declaration gives",
         {{"mylib/setter.h",
           "struct Foo { int v; };\nclass Setter {\npublic:\n    void set (const Foo& value);\n"
           "    void put (char* buffer, int size);\n    void names (const char* const* list, int count);\n};\n"
           "inline void Setter::set (const Foo&) {}\ninline void Setter::put (char*, int) {}\n"
           "inline void Setter::names (const char* const*, int) {}\n"}},
         {},
         "mylib/setter.h",
         {"inline void set (const Foo& value);",
          "inline void put (char* buffer, int size);",
          "inline void names (const char* const* list, int count);",
          "inline void Setter::set (const Foo& value)",
          "inline void Setter::put (char* buffer, int size)",
          "inline void Setter::names (const char* const* list, int count)"}},
        {"parameters that differ in a top-level const",
         {{"mylib/constptr.h",
           "class ConstPtr {\npublic:\n    void g (const char* const name, int count);\n"
           "    void h (char* const buffer);\n};\n"
           "inline void ConstPtr::g (const char*, int) {}\ninline void ConstPtr::h (char* buffer) { (void)buffer; }\n"}},
         {},
         "mylib/constptr.h",
         {"public:",
          "inline void g (const char* const name, int count);",
          "void h (char* const buffer);",
          "};",
          "inline void ConstPtr::g (const char* const name, int count)",
          "inline void ConstPtr::h (char* buffer) { (void)buffer; }"}},
        {"attribute macros before static, virtual and inline",
         {{"mylib/maker.h",
           "#if __cplusplus >= 201703L\n#define DS_NODISCARD [[nodiscard]]\n#define lib_nodiscard_ [[nodiscard]]\n"
           "#elif defined(__GNUC__)\n#define DS_NODISCARD\n#define lib_nodiscard_ __attribute__((warn_unused_result))\n"
           "#else\n#define DS_NODISCARD\n#define lib_nodiscard_\n#endif\n"
           "#ifdef _MSC_VER\n#define lib_export_ __declspec(dllexport)\n#else\n"
           "#define lib_export_ __attribute__((visibility(\"default\")))\n#endif\n"
           "#define lib_checked_ lib_nodiscard_\n"
           "class Maker {\npublic:\n    DS_NODISCARD static Maker* make ();\n    DS_NODISCARD virtual int size () const;\n"
           "    lib_export_ static int count ();\n    lib_checked_ virtual int depth () const;\n};\n"
           "template <class T>\nclass Handle {\npublic:\n    lib_nodiscard_ bool empty () const { return p == 0; }\n"
           "    lib_nodiscard_ static Handle* create ();\n    T* p = 0;\n};\n"}},
         {},
         "mylib/maker.h",
         {"DS_NODISCARD static Maker * make ();",
          "DS_NODISCARD virtual int size () const;",
          "lib_export_ static int count ();",
          "lib_checked_ virtual int depth () const;",
          "lib_nodiscard_ bool empty () const;",
          "lib_nodiscard_ static Handle * create ();",
          "lib_nodiscard_ inline bool Handle< T >::empty () const"}},
        {"directive lines in a class head and a base list",
         {{"mylib/head.h",
           "#include <tuple>\n#define N 3\ntemplate <class A\n#if N > 2\n, class C = int\n#endif\n> struct Head {\n"
           "    A a;\n    A get () const { return a; }\n};\n"
           "struct Derived : std::tuple<int\n#if N > 1\n, long\n#endif\n> {\n    int d;\n};\n"}},
         {},
         "mylib/head.h",
         {"template < class A", "#if N > 2", ", class C = int", "#endif", ">", "struct Head",
          "A get () const { return a; }",
          "struct Derived : public std::tuple< int", "#if N > 1", ", long", "#endif", ">", "int d;"}},
        {"nested class member naming a typedef its base class template also declares",
         {{"mylib/ring.h",
           "template <class T>\nclass Group {\npublic:\n    typedef T Element;\n    typedef T* Pointer;\n};\n"
           "template <class T>\nclass Ring {\npublic:\n    typedef T Element;\nprivate:\n"
           "    class MultT : public Group<T> {\n    public:\n"
           "        const Element& Identity () const { return one; }\n"
           "        typename Group<T>::Pointer Raw () const { return 0; }\n        Element one;\n    };\n"
           "    MultT mult;\n};\n"}},
         {},
         "mylib/ring.h",
         {"inline const Element & Identity () const;",
          "inline typename Group<T>::Pointer Raw () const;",
          "inline const typename Ring< T >::Element & Ring< T >::MultT::Identity () const",
          "inline typename Group<T>::Pointer Ring< T >::MultT::Raw () const"}},
        {"object-like macro lines of their own in a class body",
         {{"mylib/resolver.h",
           "#include <mylib/quiet.h>\n#define LIB_QUIET _Pragma(\"GCC diagnostic ignored \\\"-Wshadow\\\"\")\n"
           "namespace Style { enum Kind { Light, Average }; }\nclass File;\nclass Resolver {\nLIB_QUIET\npublic:\n"
           "    virtual File* create (const char* name, Style::Kind kind = Style::Average) const = 0;\n"
           "    int count () const;\n};\n"
           "class Loader {\npublic:\n    LIB_QUIET\n    static int level ();\n    LIB_LOUD\nprotected:\n"
           "    int depth () const;\n    LIB_API\n    int size () const;\n    Style::Kind\n    kind;\n"
           "    LIB_API\n    template <class T> void put (T) {}\n    LIB_API\n    enum Mode { fast, slow };\n"
           "    LIB_API\n    // the mode\n    Mode mode;\n};\n"}},
         {{"mylib/quiet.h",
           "#define LIB_PRAGMA(x) _Pragma(#x)\n#define LIB_LOUD LIB_PRAGMA(GCC diagnostic warning \"-Wshadow\")\n"
           "#define LIB_API\n"}},
         "mylib/resolver.h",
         {"private:", "LIB_QUIET", "public:",
          "virtual File * create (const char* name, Style::Kind kind = Style::Average) const =0;",
          "int count () const;", "public:", "LIB_QUIET", "static int level ();", "LIB_LOUD", "protected:",
          "int depth () const;", "LIB_API int size () const;", "Style::Kind kind;", "LIB_API",
          "template < class T > inline void put (T);", "LIB_API", "enum Mode", "LIB_API", "// the mode", "Mode mode;",
          "inline void Loader::put (T)"}},
    };
    // Enumerators written with leading commas come back with trailing ones: ', no_key' turns into
    // 'no_key,' and the one in the '#if' follows without a comma. With LIB_RESUMABLE off,
    // 'no_key,' is then the last entry, which C++ allows. Directives inside template arguments
    // keep lines of their own, as in 'List<int, long', '#if LIB_MAX > 2', ', short'. In the last
    // case quiet.h is not imported, so LIB_LOUD and LIB_API are mere words in the class body,
    // while LIB_QUIET is defined in the file.
    for (const Case& c : cases) ExpectRounds(c);
}

// Cases about class heads that hold macros, and about definitions which name things otherwise than
// the class does.
class HeaderRoundsThirdCasesTest : public HeaderRoundsTest {};

// The recurring question here is whether a definition written with other words may be rewritten
// with those of the class. Where the meaning stays the same it takes the class's parameter names;
// where a word in the body would change its meaning it is left as it was.
TEST_F(HeaderRoundsThirdCasesTest, ClassicConstructsComeBackCompiling) {
    // Walker shows both sides. Its definitions use the parameters C and N, and jump comes back
    // with 'Container* g = graph;'. The body of limit, however, says 'Container::limit' and means
    // the struct of that name; with C renamed to Container it would mean the template parameter,
    // so this definition keeps 'template <typename C, typename N>'. In Pool the renaming reaches
    // into bodies and initializers: 'sizeof (I) * S' becomes 'sizeof (Item) * Size'.
    // Cursor::advance goes the other way and gives the declaration the definition's name steps.
    const Case cases[] = {
        {"class marked final through a macro",
         {{"mylib/buffer.h",
           "#define LIB_API\n#define LIB_FINAL final\nclass Base { public: virtual ~Base () {} };\n"
           "class LIB_API Buffer LIB_FINAL {\npublic:\n    int get () const { return n; }\n    int twice () const;\n"
           "    int n = 0;\n};\ninline int Buffer::twice () const { return 2 * n; }\n"
           "class LIB_API Stream LIB_FINAL : public Base {\npublic:\n    int size () const { return 0; }\n};\n"
           "inline Buffer* make () { return new Buffer; }\ninline Stream* open () { return new Stream; }\n"}},
         {},
         "mylib/buffer.h",
         {"virtual inline ~Base ();", "inline  Base::~Base ()", "class LIB_API Buffer LIB_FINAL {",
          "int get () const { return n; }", "int twice () const;", "inline int Buffer::twice () const { return 2 * n; }",
          "class LIB_API Stream LIB_FINAL : public Base {",
          "int size () const { return 0; }", "inline Buffer * make()", "inline Stream * open()"}},
        {"macros standing for a linkage or an attribute before const and inline",
         {{"mylib/listing.h",
           "#define LIB_CFUNC extern \"C\"\n#define LIB_NODISCARD [[nodiscard]]\nstruct Listing;\n"
           "LIB_CFUNC const char* listing_next (Listing* listing, int* length);\n"
           "LIB_CFUNC int listing_count (Listing* listing);\n"
           "LIB_CFUNC inline int listing_size (Listing* listing) { return listing ? 1 : 0; }\n"
           "LIB_NODISCARD const char* listing_name (Listing* listing);\n"}},
         {},
         "mylib/listing.h",
         {"LIB_CFUNC const char * listing_next(Listing* listing, int* length);",
          "LIB_CFUNC int listing_count(Listing* listing);", "LIB_CFUNC inline int listing_size(Listing* listing)",
          "LIB_NODISCARD const char * listing_name(Listing* listing);"}},
        {"attribute macro before static and const of members",
         {{"mylib/kind.h",
           "#define LIB_DEPRECATED [[deprecated]]\nclass Kind {\npublic:\n    LIB_DEPRECATED static const Kind null;\n"
           "    LIB_DEPRECATED const Kind* kinds;\n    LIB_DEPRECATED static const int limit;\n"
           "    LIB_DEPRECATED const Kind* first () const;\n    int get () const;\n};\nconst int Kind::limit = 5;\n"}},
         {},
         "mylib/kind.h",
         {"LIB_DEPRECATED static const Kind null;", "LIB_DEPRECATED const Kind * kinds;",
          "LIB_DEPRECATED static const int limit;", "LIB_DEPRECATED const Kind * first () const;", "int get () const;",
          "LIB_DEPRECATED const int Kind::limit = 5;"}},
        {"long parameter lists wrapped before a number and a prefixed literal",
         {{"mylib/painter.h",
           "class Painter {\npublic:\n    void draw (const char* label_" + std::string(115, 'x') +
               ", float alpha = 0.6f);\n    void fill (const char* label_" + std::string(107, 'x') +
               ", const wchar_t* text = L\"a b\" L\"c d\");\n};\n"
               "inline void Painter::draw (const char* label_" + std::string(115, 'x') + ", float alpha) {}\n"}},
         {},
         "mylib/painter.h",
         {"inline void draw (const char* label_" + std::string(115, 'x') + ", float alpha =", "0.6f);",
          "void fill (const char* label_" + std::string(107, 'x') + ", const wchar_t* text =", "L\"a b\" L\"c d\");",
          "inline void Painter::draw (const char* label_" + std::string(115, 'x') + ", float alpha)"}},
        {"nested class defined after its class",
         {{"mylib/frame.h",
           "#ifndef MYLIB_FRAME_H\n#define MYLIB_FRAME_H\n\nclass Header { public: int h; };\n\n"
           "class Frame {\npublic:\n    class Header;\n    Frame ();\n    Header* first () const;\nprivate:\n"
           "    Header* head;\n};\n\nclass Frame::Header {\npublic:\n    Header () : length (0) {}\n"
           "    int count () const;\n    Header* next;\nprivate:\n    int length;\n};\n\n"
           "inline int Frame::Header::count () const { return length; }\n\n#endif\n"}},
         {},
         "mylib/frame.h",
         {"class Header", "int h;",
          "class Frame", "class Header;", "Frame ();", "Header * first () const;", "Header* head;", "};",
          "class Frame::Header {", "Header () : length (0) {}", "int count () const;", "Header* next;", "int length;",
          "};",
          "inline int Frame::Header::count () const { return length; }"}},
        {"static members of a partial specialization defined out of it",
         {{"mylib/cache.h",
           "#include <cstddef>\ntemplate <std::size_t... N> struct Fixed { };\n"
           "template <class S, class Flag>\nclass Cache {\npublic:\n    static const S shape;\n    static int hits;\n"
           "    int size () const { return 0; }\n};\n"
           "template <std::size_t... N, class Flag>\nclass Cache<Fixed<N...>, Flag> {\npublic:\n"
           "    static constexpr Fixed<N...> shape = Fixed<N...> ();\n    static int hits;\n};\n"
           "template <class S, class Flag>\nconst S Cache<S, Flag>::shape = S ();\n"
           "template <class S, class Flag>\nint Cache<S, Flag>::hits = 0;\n"
           "template <std::size_t... N, class Flag>\nconstexpr Fixed<N...> Cache<Fixed<N...>, Flag>::shape;\n"
           "template <std::size_t... N, class Flag>\nint Cache<Fixed<N...>, Flag>::hits = 1;\n"}},
         {},
         "mylib/cache.h",
         {"class Cache", "static const S shape;", "static int hits;", "int size () const;",
          "inline int Cache< S, Flag >::size () const",
          "class Cache<Fixed<N...>, Flag> {", "static constexpr Fixed<N...> shape = Fixed<N...> ();",
          "const S Cache< S, Flag >::shape = S ();",
          "int Cache< S, Flag >::hits = 0;",
          "template <std::size_t... N, class Flag>", "constexpr Fixed<N...> Cache<Fixed<N...>, Flag>::shape;",
          "template <std::size_t... N, class Flag>", "int Cache<Fixed<N...>, Flag>::hits = 1;"}},
        {"declaration and definition spelled differently",
         {{"mylib/cursor.h",
           "class Position {\npublic:\n    inline int index (void) const;\n    int at;\n};\n"
           "inline int Position::index () const { return at; }\n"
           "template <class T>\nclass Cursor {\npublic:\n    using self_type = Cursor<T>;\n"
           "    bool operator== (const self_type& other) const;\n    bool operator!= (const Cursor& other) const;\n"
           "    self_type& advance (int n);\n    T* p;\n};\n"
           "template <class T>\nbool Cursor<T>::operator== (const Cursor& other) const { return p == other.p; }\n"
           "template <class T>\nbool Cursor<T>::operator!= (const Cursor<T>& other) const { return !(*this == other); }\n"
           "template <class T>\nCursor<T>& Cursor<T>::advance (int steps) { p += steps; return *this; }\n"
           "template <class T>\nclass Mark {\npublic:\n    typedef Mark<T> self_type;\n"
           "    bool before (const self_type& other) const;\n    T v;\n};\n"
           "template <class T>\nbool Mark<T>::before (const Mark<T>& that) const { return v < that.v; }\n"}},
         {},
         "mylib/cursor.h",
         {"inline int index (void) const;", "};",
          "inline int Position::index (void) const",
          "bool operator== (const self_type& other) const;",
          "bool operator!= (const Cursor& other) const;",
          "self_type & advance (int steps);", "};",
          "bool Cursor< T >::operator== (const self_type& other) const",
          "bool Cursor< T >::operator!= (const Cursor& other) const",
          "typename Cursor< T >::self_type & Cursor< T >::advance (int steps)",
          "bool before (const self_type& that) const;", "};",
          "bool Mark< T >::before (const self_type& that) const"}},
        {"class template's members defined under other parameter names in an including file",
         {{"mylib/walker.h",
           "#ifndef MYLIB_WALKER_H\n#define MYLIB_WALKER_H\n\nstruct Container { static const int limit = 8; };\n\n"
           "template <typename Container, typename Node>\n"
           "class Walker {\npublic:\n    Walker (Container* g, bool start);\n    Node* current () const;\n"
           "    void jump (Node* to);\n    int limit () const;\nprivate:\n    Container* graph;\n    Node* node;\n};\n\n"
           "#endif\n"},
          {"mylib/walker_ops.h",
           "#ifndef MYLIB_WALKER_OPS_H\n#define MYLIB_WALKER_OPS_H\n\n#include <mylib/walker.h>\n\n"
           "template <typename C, typename N>\nWalker<C, N>::Walker (C* g, bool start) : graph (g), node (0)\n"
           "{\n    if (start) node = static_cast<N*> (g->first ());\n}\n\n"
           "template <typename C, typename N>\nN* Walker<C, N>::current () const\n{\n    return node;\n}\n\n"
           "template <typename C, typename N>\nvoid Walker<C, N>::jump (N* to)\n{\n    C* g = graph;\n    node = to ? to : g->first ();\n}\n\n"
           "template <typename C, typename N>\nint Walker<C, N>::limit () const\n{\n    return Container::limit;\n}\n\n"
           "#endif\n"}},
         {},
         "mylib/walker_ops.h",
         {"template < typename Container, typename Node >",
          "Walker< Container, Node >::Walker (Container* g, bool start)",
          "if (start) node = static_cast<Node*> (g->first ());",
          "Node * Walker< Container, Node >::current () const",
          "void Walker< Container, Node >::jump (Node* to)", "Container* g = graph;",
          "template <typename C, typename N>", "int Walker<C, N>::limit () const", "return Container::limit;"}},
        {"class template's static members and member class defined under other parameter names",
         {{"mylib/pool.h",
           "template <typename Item, int Size>\nclass Pool {\npublic:\n    static int count;\n    static Item* first;\n"
           "    static const int limit;\n    Item get (Item fallback = Item ()) const;\n"
           "    class Cell {\n    public:\n        Item* next ();\n        Item* at;\n    };\n};\n"
           "template <typename I, int S>\nI* Pool<I, S>::Cell::next () { I* r = at; return r + S; }\n"
           "template <typename I, int S>\nint Pool<I, S>::count = sizeof (I) * S;\n"
           "template <typename I, int S>\nI* Pool<I, S>::first;\n"
           "template <typename I, int S>\nconst int Pool<I, S>::limit = S;\n"
           "template <typename I, int S>\nI Pool<I, S>::get (I fallback) const { return fallback; }\n"}},
         {},
         "mylib/pool.h",
         {"static int count;", "static Item * first;", "static const int limit;",
          "Item get (Item fallback = Item ()) const;", "class Cell", "Item * next ();", "Item * at;", "};",
          "Item * Pool< Item, Size >::Cell::next ()", "Item* r = at; return r + Size;",
          "int Pool< Item, Size >::count = sizeof (Item) * Size;", "Item * Pool< Item, Size >::first;",
          "const int Pool< Item, Size >::limit = Size;", "Item Pool< Item, Size >::get (Item fallback) const"}},
        {"unnamed struct with a declarator in an unnamed union with a declarator",
         {{"mylib/value.h",
           "class Value {\npublic:\n    int kind () const { return k; }\n"
           "    union {\n        struct {\n            int* data;\n            int size;\n        } array;\n"
           "        double number;\n    } value;\n    int k;\n};\n"
           "struct Shape {\n    struct Part {\n        union {\n            struct { struct { int q; } in; } deep;\n"
           "            long whole;\n        } u;\n    } part;\n};\n"}},
         {},
         "mylib/value.h",
         {"inline int kind () const;",
          "union {", "struct {", "int* data;", "int size;", "} array;", "double number;", "} value;",
          "int k;",
          "union {", "struct { struct { int q; } in; } deep;", "long whole;", "} u;",
          "Shape::Part part;"}},
    };
    // The classes with LIB_FINAL after their name keep their methods inside, 'int get () const {
    // return n; }', instead of having them moved out. Frame::Header is defined behind Frame
    // although another Header exists at file level, so its definition must keep the full name. In
    // Painter the names of 115 and 107 letters push the line to where it is wrapped: the break has
    // to fall before '0.6f' or before 'L"a b"', not inside them, or the header would no longer
    // compile.
    for (const Case& c : cases) ExpectRounds(c);
}

// The cases of several files belong here in the main: headers included inside a class body or a
// namespace, classes of one name in two namespaces, and definitions in a file other than the
// class's.
TEST_F(HeaderRoundsTest, ClassicConstructsComeBackCompiling) {
    // query_part.h is included in the middle of class Query, so its classes are nested in Query. A
    // definition moved behind Part would stand inside Query's body, where C++ does not take it;
    // therefore the methods of Part, Cursor and Flag keep their bodies in place, while Query's own
    // methods move out. GuardFunc has pointers to member functions as template parameters, whose
    // parentheses and 'const' must not end the list early; its last definition calls them lf and
    // uf and gets the class's names.
    const Case cases[] = {
        {"header included in a class body",
         {{"mylib/query.h",
           "#ifndef MYLIB_QUERY_H\n#define MYLIB_QUERY_H\n\nclass Query {\npublic:\n    Query ();\n"
           "#include \"query_part.h\"\n    Part<int> first;\n    int count () const;\n"
           "    int first_value () const { return first.get (); }\n    void reset () { first.set (0); }\n};\n\n#endif\n"},
          {"mylib/query_part.h",
           "template <class T>\nclass Part {\npublic:\n    Part () : value (), count (0) {}\n"
           "    ~Part () { count = 0; }\n    // Reads the value.\n    T get () const { return value; }\n"
           "    void set (T v) {\n        value = v;\n\n        ++count;\n    }\n"
           "    template <class U> U as () const { return static_cast<U> (value); }\n"
           "    class Cursor {\n    public:\n        int at () const { return pos; }\n        int pos;\n    };\n"
           "    T value;\n    int count;\n};\n"
           "class Flag {\npublic:\n    Flag (bool s) : state (s) {}\n    bool on () const { return state; }\n    bool state;\n};\n"}},
         {},
         "mylib/query.h",
         {"Query ();", "#include \"query_part.h\"", "Part<int> first;", "int count () const;",
          "inline int first_value () const;", "inline void reset ();",
          "inline int Query::first_value () const", "inline void Query::reset ()"},
         {{"mylib/query_part.h",
           {"template < class T >", "class Part", "{", "public:",
            "Part ()", ": value (), count (0)", "{", "}",
            "~Part ()", "{", "count = 0;", "}",
            "// Reads the value.", "T get () const", "{", "return value;", "}",
            "void set (T v)", "{", "value = v;", "++count;", "}",
            "template <class U> U as () const { return static_cast<U> (value); }",
            "class Cursor", "{", "public:", "int at () const", "{", "return pos;", "}", "int pos;", "};",
            "T value;", "int count;", "};",
            "class Flag", "{", "public:", "Flag (bool s)", ": state (s)", "{", "}",
            "bool on () const", "{", "return state;", "}", "bool state;", "};"}}}},
        {"template parameters that are pointers to member functions",
         {{"mylib/guard.h",
           "#ifndef MYLIB_GUARD_H\n#define MYLIB_GUARD_H\n\n"
           "template <typename Lock, void (Lock::* lock_func) () const,\n    void (Lock::* unlock_func) () const>\n"
           "class GuardFunc\n{\npublic:\n\tGuardFunc (Lock const& l);\n\t~GuardFunc ();\n\tbool held () const;\n\n"
           "private:\n\tLock const* _l;\n};\n\ntemplate <typename Lock, void (Lock::* lock_func) () const,\n"
           "    void (Lock::* unlock_func) () const>\ninline\n"
           "GuardFunc<Lock, lock_func, unlock_func>::GuardFunc (Lock const& l)\n\t: _l (&l)\n{\n"
           "\t(_l->*lock_func) ();\n}\n\ntemplate <typename Lock, void (Lock::* lock_func) () const,\n"
           "    void (Lock::* unlock_func) () const>\ninline\n"
           "GuardFunc<Lock, lock_func, unlock_func>::~GuardFunc ()\n{\n\t(_l->*unlock_func) ();\n}\n\n"
           "template <typename L, void (L::* lf) () const, void (L::* uf) () const>\n"
           "inline bool GuardFunc<L, lf, uf>::held () const\n{\n\treturn _l != 0;\n}\n\n#endif\n"}},
         {},
         "mylib/guard.h",
         {"template < typename Lock, void (Lock::* lock_func) () const, void (Lock::* unlock_func) () const >",
          "class GuardFunc", "GuardFunc (Lock const& l);", "~GuardFunc ();", "bool held () const;",
          "inline  GuardFunc< Lock, lock_func, unlock_func >::GuardFunc (Lock const& l)", "(_l->*lock_func) ();",
          "inline  GuardFunc< Lock, lock_func, unlock_func >::~GuardFunc ()", "(_l->*unlock_func) ();",
          "inline bool GuardFunc< Lock, lock_func, unlock_func >::held () const", "return _l != 0;"}},
        {"pointer members of a class template of two-word builtin types",
         {{"mylib/registry.h",
           "#ifndef MYLIB_REGISTRY_H\n#define MYLIB_REGISTRY_H\n\ntemplate <class T>\nclass List\n{\npublic:\n"
           "\tT* first;\n};\n\nclass Registry\n{\npublic:\n\tList<unsigned int>* ids () const;\n\nprivate:\n"
           "\tList<unsigned int>* _ids;\n\tstatic List<unsigned short>* _codes;\n\tList<unsigned long> _sizes;\n};\n"
           "\ninline List<unsigned int>* Registry::ids () const\n{\n\treturn _ids;\n}\n\n#endif\n"}},
         {},
         "mylib/registry.h",
         {"inline List<unsigned int>* ids () const;", "List<unsigned int>* _ids;",
          "static List<unsigned short>* _codes;", "List<unsigned long> _sizes;",
          "inline List<unsigned int>* Registry::ids () const", "return _ids;"}},
        {"enumerators with leading commas, comment lines and continued directives between them",
         {{"mylib/flags.h",
           "#ifndef MYLIB_FLAGS_H\n#define MYLIB_FLAGS_H\n\n#define LIB_WIDE 1\n#define LIB_UNICODE 1\n\n"
           "class Formatter\n{\npublic:\n\tenum Escapes\n\t{\n\t\tNoEscapes\n\t\t, StdEscapes\n\t\t, CharEscapes\n\n"
           "\t\t// Special values, don't use directly\n\t\t, Escapes_Count\n\t\t, DefaultEscape = 999\n\t};\n\n"
           "\tenum Flags\n\t{\n\t\tfShift = 3\n\t\t, fMask = 0x3\n\t\t, fPlain = (0 << fShift)\n"
           "#if defined (LIB_WIDE) \\\n    && defined (LIB_UNICODE)\n\t\t, fWide = (1 << fShift)\n#endif\n"
           "#if defined (LIB_UNICODE)\n\t\t, fUtf = (2 << fShift)\n#endif\n\t};\n\n"
           "\tFormatter (Escapes escapes, int flags = fPlain);\n\tEscapes escapes () const;\n};\n\n#endif\n"}},
         {},
         "mylib/flags.h",
         {"NoEscapes,", "StdEscapes,", "CharEscapes,", "// Special values, don't use directly", "Escapes_Count,",
          "DefaultEscape = 999", "fShift = 3,", "fMask = 0x3,", "fPlain = (0 << fShift),",
          "#if defined (LIB_WIDE) \\", "&& defined (LIB_UNICODE)", "fWide = (1 << fShift),", "#endif",
          "#if defined (LIB_UNICODE)", "fUtf = (2 << fShift)", "#endif",
          "Formatter (Escapes escapes, int flags = fPlain);", "Escapes escapes () const;"}},
        {"array member of bound 1",
         {{"mylib/pool.h",
           "#ifndef MYLIB_POOL_H\n#define MYLIB_POOL_H\n\n#include <cstddef>\n\ntypedef char16_t Ch;\n\n"
           "struct PoolEntry\n{\n\tPoolEntry* next;\n\tstd::size_t length;\n\tCh text[1];\n\tint sizes[1][1];\n};\n\n"
           "inline const Ch* textOf (const PoolEntry* entry)\n{\n\treturn entry->text;\n}\n\n#endif\n"}},
         {},
         "mylib/pool.h",
         {"PoolEntry* next;", "std::size_t length;", "Ch text[1];", "int sizes [1][1];",
          "inline const Ch * textOf(const PoolEntry* entry)", "return entry->text;"}},
        {"linkage macro reached through other macros",
         {{"mylib/listing.h",
           "#ifndef MYLIB_LISTING_H\n#define MYLIB_LISTING_H\n\n#ifdef __cplusplus\n#define LIB_CFUNC extern \"C\"\n#else\n"
           "#define LIB_CFUNC extern\n#endif\n#define LIB_EXPORT __attribute__((visibility(\"default\")))\n"
           "#define LIB_CAPI LIB_CFUNC LIB_EXPORT\n#define LIB_DEPRECATED LIB_CAPI __attribute__((deprecated))\n"
           "#ifdef LIB_CHECKED\n#define LIB_STR __attribute__((nonnull))\n#else\n#define LIB_STR char*\n#endif\n\n"
           "typedef struct Listing Listing;\n\nLIB_CAPI const char* listing_next (Listing* listing, int* length);\n"
           "LIB_DEPRECATED const char* listing_name (const Listing* listing);\n"
           "LIB_CAPI int listing_count (const Listing* listing);\n"
           "inline const LIB_STR* listing_names ()\n{\n\tstatic const char* all[] = { \"one\", \"two\" };\n\treturn all;\n}\n\n"
           "#endif\n"}},
         {},
         "mylib/listing.h",
         {"LIB_CAPI const char * listing_next(Listing* listing, int* length);",
          "LIB_DEPRECATED const char * listing_name(const Listing* listing);",
          "LIB_CAPI int listing_count(const Listing* listing);",
          "inline const LIB_STR * listing_names()"}},
        {"namespace macro lines before static and const declarations",
         {{"mylib/config.h",
           "#ifndef MYLIB_CONFIG_H\n#define MYLIB_CONFIG_H\n#define LIB_NS_BEGIN namespace mylib {\n#define LIB_NS_END }\n"
           "namespace mylib { }\n#endif\n"},
          {"mylib/casts.h",
           "#ifndef MYLIB_CASTS_H\n#define MYLIB_CASTS_H\n\n#include \"mylib/config.h\"\n\nLIB_NS_BEGIN\n\n"
           "static inline const int* asInts (const void* p)\n{\n\treturn static_cast<const int*>(p);\n}\n\n"
           "class Table\n{\npublic:\n\tint size () const;\n};\n\nLIB_NS_END\n\nstatic const int gLimit = 8;\n\n"
           "LIB_NS_BEGIN\n\nconst char gNames[][8] = { \"one\", \"two\" };\n\n"
           "inline int Table::size () const\n{\n\treturn gLimit;\n}\n\nLIB_NS_END\n\n#endif\n"}},
         {},
         "mylib/casts.h",
         {"LIB_NS_BEGIN", "inline const static int * asInts(const void* p)", "class Table", "inline int size () const;",
          "};", "LIB_NS_END", "const static int gLimit = 8;", "LIB_NS_BEGIN", "const char gNames[ ][8] = { \"one\", \"two\" };",
          "inline int Table::size () const", "LIB_NS_END"}},
        {"macro before constructors and a destructor defined out of the class",
         {{"mylib/mutex.h",
           "#ifndef MYLIB_MUTEX_H\n#define MYLIB_MUTEX_H\n\n#define LIB_INLINE inline\n\nclass Mutex\n{\npublic:\n\tMutex ();\n"
           "\tMutex (int spin);\n\t~Mutex ();\n\tvoid lock () const;\n\nprivate:\n\tint _spin;\n};\n\n"
           "LIB_INLINE\nMutex::Mutex ()\n\t: _spin (0)\n{\n}\n\nLIB_INLINE\nMutex::Mutex (int spin)\n{\n\t_spin = spin;\n}\n\n"
           "LIB_INLINE\nMutex::~Mutex ()\n{\n}\n\nLIB_INLINE\nvoid\nMutex::lock () const\n{\n}\n\n#endif\n"}},
         {},
         "mylib/mutex.h",
         {"Mutex ();", "Mutex (int spin);", "~Mutex ();", "void lock () const;", "};",
          "LIB_INLINE", "Mutex::Mutex ()", ": _spin (0)",
          "LIB_INLINE", "Mutex::Mutex (int spin)", "_spin = spin;",
          "LIB_INLINE", "Mutex::~Mutex ()",
          "LIB_INLINE", "void", "Mutex::lock () const"}},
        {"parameter name written through a macro call in a definition",
         {{"mylib/event.h",
           "#ifndef MYLIB_EVENT_H\n#define MYLIB_EVENT_H\n\n#include <mylib/config.h>\n\n#define LIB_INLINE inline\n"
           "#define lib_used(x) x\n\nnamespace mylib {\n\nclass Event\n{\npublic:\n\tbool wait (unsigned long msec) const;\n"
           "\tvoid notify (int count, bool all);\n\tvoid reset ();\n\nprivate:\n\tbool _set;\n};\n\n}\n\n#endif\n"},
          {"mylib/event-impl.h",
           "#ifndef MYLIB_EVENT_IMPL_H\n#define MYLIB_EVENT_IMPL_H\n\n#include <mylib/event.h>\n\nnamespace mylib {\n\n"
           "LIB_INLINE bool\nEvent::wait (unsigned long LIB_USED (msec)) const\n{\n\treturn _set;\n}\n\n"
           "LIB_INLINE void\nEvent::notify (int lib_used (count), bool all)\n{\n\t_set = all;\n}\n\n"
           "LIB_INLINE void\nEvent::reset ()\n{\n\t_set = false;\n}\n\n}\n\n#endif\n"}},
         {{"mylib/config.h", "#define LIB_USED(x) x\n"}},
         "mylib/event-impl.h",
         {"namespace mylib {", "LIB_INLINE bool", "Event::wait (unsigned long LIB_USED (msec)) const", "return _set;",
          "LIB_INLINE void", "Event::notify (int lib_used (count), bool all)", "_set = all;",
          "LIB_INLINE void", "Event::reset ()", "_set = false;"},
         {{"mylib/event.h",
           {"class Event", "{", "public:", "bool wait (unsigned long msec) const;", "void notify (int count, bool all);",
            "void reset ();", "private:", "bool _set;", "};"}}}},
        {"out-of-class definitions of a class of one name in another namespace",
         {{"mylib/dom/event.h",
           "#ifndef MYLIB_DOM_EVENT_H\n#define MYLIB_DOM_EVENT_H\n\nnamespace mylib {\nnamespace dom {\n\n"
           "enum EventType { Click, Key };\n\nclass Event\n{\npublic:\n\tEventType type () const;\n"
           "\tbool typed () const;\n\nprivate:\n\tEventType _type;\n};\n\n"
           "inline EventType Event::type () const\n{\n\treturn _type;\n}\n\n}\n}\n\n#endif\n"},
          {"mylib/event.h",
           "#ifndef MYLIB_EVENT_H\n#define MYLIB_EVENT_H\n\nnamespace mylib {\n\n"
           "enum Mode { Manual, Automatic };\n\nclass Event\n{\npublic:\n\tEvent ();\n\tvoid set (Mode mode);\n"
           "\n\tstatic const char* name;\n\nprivate:\n\tMode _mode;\n};\n\ninline void Event::set (Mode mode)\n"
           "{\n\t_mode = mode;\n}\n\nconst char* Event::name = \"event\";\n\n}\n\n#endif\n"},
          {"mylib/event_cast.h",
           "#ifndef MYLIB_EVENT_CAST_H\n#define MYLIB_EVENT_CAST_H\n\n#include \"mylib/dom/event.h\"\n"
           "#include \"mylib/event.h\"\n\nusing namespace mylib::dom;\n\ninline bool Event::typed () const\n{\n"
           "\treturn _type != Click;\n}\n\n#endif\n"}},
         {},
         "mylib/event_cast.h",
         {"using namespace mylib::dom;", "inline bool Event::typed () const"},
         {{"mylib/dom/event.h",
           {"namespace dom {", "class Event", "inline EventType type () const;", "inline bool typed () const;",
            "private:", "EventType _type;", "};", "inline EventType Event::type () const"}},
          {"mylib/event.h",
           {"class Event", "Event ();", "void set (Mode mode);", "static const char* name;",
            "inline void Event::set (Mode mode)", "const char* Event::name = \"event\";"}}}},
        {"out-of-class definitions of a class of one name in another namespace, read in the other order",
         {{"mylib/event.h",
           "#ifndef MYLIB_EVENT_H\n#define MYLIB_EVENT_H\n\nnamespace mylib {\n\n"
           "enum Mode { Manual, Automatic };\n\nclass Event\n{\npublic:\n\tEvent ();\n\tvoid set (Mode mode);\n"
           "\n\tstatic const char* name;\n\nprivate:\n\tMode _mode;\n};\n\ninline void Event::set (Mode mode)\n"
           "{\n\t_mode = mode;\n}\n\nconst char* Event::name = \"event\";\n\n}\n\n#endif\n"},
          {"mylib/dom/event.h",
           "#ifndef MYLIB_DOM_EVENT_H\n#define MYLIB_DOM_EVENT_H\n\nnamespace mylib {\nnamespace dom {\n\n"
           "enum EventType { Click, Key };\n\nclass Event\n{\npublic:\n\tEventType type () const;\n"
           "\tbool typed () const;\n\nprivate:\n\tEventType _type;\n};\n\n"
           "inline EventType Event::type () const\n{\n\treturn _type;\n}\n\n}\n}\n\n#endif\n"},
          {"mylib/event_cast.h",
           "#ifndef MYLIB_EVENT_CAST_H\n#define MYLIB_EVENT_CAST_H\n\n#include \"mylib/dom/event.h\"\n"
           "#include \"mylib/event.h\"\n\nusing namespace mylib::dom;\n\ninline bool Event::typed () const\n{\n"
           "\treturn _type != Click;\n}\n\n#endif\n"}},
         {},
         "mylib/event_cast.h",
         {"using namespace mylib::dom;", "inline bool Event::typed () const"},
         {{"mylib/dom/event.h",
           {"class Event", "EventType type () const;", "bool typed () const;", "EventType _type;", "};",
            "inline EventType Event::type () const"}},
          {"mylib/event.h",
           {"class Event", "Event ();", "inline void set (Mode mode);", "static const char * name;", "private:",
            "Mode _mode;", "};", "inline void Event::set (Mode mode)", "const char * Event::name = \"event\";"}}}},
        {"definitions in a file included inside namespaces, a class of their name in another",
         {{"mylib/a_registry.h",
           "#ifndef MYLIB_A_REGISTRY_H\n#define MYLIB_A_REGISTRY_H\n\n#include \"mylib/lock.h\"\n\n"
           "class Registry\n{\npublic:\n\tmylib::Lock lock;\n};\n\n#endif\n"},
          {"mylib/lock-cxx.h",
           "// Included by lock-impl.h after its classes.\nnamespace mylib { namespace impl {\n\n"
           "#include \"mylib/lock-defs.h\"\n\n} }\n"},
          {"mylib/lock-defs.h",
           "// Included inside the namespaces by lock-impl.h.\ninline\nLock::Lock ()\n\t: _count (0)\n{\n}\n\n"
           "inline\nvoid\nLock::acquire () const\n{\n\t_count += 1;\n}\n"},
          {"mylib/lock-impl.h",
           "#ifndef MYLIB_LOCK_IMPL_H\n#define MYLIB_LOCK_IMPL_H\n\n#include \"mylib/lock.h\"\n\n"
           "namespace mylib { namespace impl {\n\nclass Lock\n{\npublic:\n\tLock ();\n\tvoid acquire () const;\n"
           "\nprivate:\n\tmutable int _count;\n};\n\n} }\n\n#include \"mylib/lock-cxx.h\"\n\n#endif\n"},
          {"mylib/lock-inl.h",
           "#ifndef MYLIB_LOCK_INL_H\n#define MYLIB_LOCK_INL_H\n\n#include \"mylib/lock.h\"\n\n"
           "namespace mylib {\n\ninline\nLock::Lock ()\n\t: _impl (nullptr)\n{\n}\n\ninline\nvoid\n"
           "Lock::acquire () const\n{\n}\n\n}\n\n#endif\n"},
          {"mylib/lock.h",
           "#ifndef MYLIB_LOCK_H\n#define MYLIB_LOCK_H\n\nnamespace mylib {\n\nclass Lock\n{\npublic:\n"
           "\tLock ();\n\tvoid acquire () const;\n\nprivate:\n\tvoid* _impl;\n};\n\n}\n\n"
           "#include \"mylib/lock-inl.h\"\n\n#endif\n"}},
         {},
         "mylib/a_registry.h",
         {"class Registry", "mylib::Lock lock;"},
         {{"mylib/lock-defs.h",
           {"Lock::Lock ()", ": _count (0)", "Lock::acquire () const", "_count += 1;"}},
          {"mylib/lock-cxx.h",
           {"namespace impl {", "#include \"mylib/lock-defs.h\""}},
          {"mylib/lock-impl.h",
           {"namespace impl {", "class Lock", "Lock ();", "void acquire () const;", "mutable int _count;", "};",
            "#include \"mylib/lock-cxx.h\""}},
          {"mylib/lock-inl.h",
           {"inline  Lock::Lock ()", ": _impl (nullptr)", "inline void Lock::acquire () const"}},
          {"mylib/lock.h",
           {"inline Lock ();", "inline void acquire () const;", "void * _impl;"}}}},
        {"definitions in a file included inside namespaces, their own class read first",
         {{"mylib/lock-impl.h",
           "#ifndef MYLIB_LOCK_IMPL_H\n#define MYLIB_LOCK_IMPL_H\n\nnamespace mylib { namespace impl {\n\n"
           "class Lock\n{\npublic:\n\tLock ();\n\tvoid acquire () const;\n\nprivate:\n\tmutable int _count;\n"
           "};\n\n#include \"mylib/lock-defs.h\"\n\n} }\n\n#endif\n"},
          {"mylib/a_registry.h",
           "#ifndef MYLIB_A_REGISTRY_H\n#define MYLIB_A_REGISTRY_H\n\n#include \"mylib/lock-impl.h\"\n"
           "#include \"mylib/lock.h\"\n\nclass Registry\n{\npublic:\n\tmylib::Lock lock;\n"
           "\tmylib::impl::Lock inner;\n};\n\n#endif\n"},
          {"mylib/lock-defs.h",
           "// Included inside the namespaces by lock-impl.h.\ninline\nLock::Lock ()\n\t: _count (0)\n{\n}\n\n"
           "inline\nvoid\nLock::acquire () const\n{\n\t_count += 1;\n}\n"},
          {"mylib/lock-inl.h",
           "#ifndef MYLIB_LOCK_INL_H\n#define MYLIB_LOCK_INL_H\n\n#include \"mylib/lock.h\"\n\n"
           "namespace mylib {\n\ninline\nLock::Lock ()\n\t: _impl (nullptr)\n{\n}\n\ninline\nvoid\n"
           "Lock::acquire () const\n{\n}\n\n}\n\n#endif\n"},
          {"mylib/lock.h",
           "#ifndef MYLIB_LOCK_H\n#define MYLIB_LOCK_H\n\nnamespace mylib {\n\nclass Lock\n{\npublic:\n"
           "\tLock ();\n\tvoid acquire () const;\n\nprivate:\n\tvoid* _impl;\n};\n\n}\n\n"
           "#include \"mylib/lock-inl.h\"\n\n#endif\n"}},
         {},
         "mylib/a_registry.h",
         {"class Registry", "mylib::Lock lock;", "mylib::impl::Lock inner;"},
         {{"mylib/lock-defs.h",
           {"inline  Lock::Lock ()", ": _count (0)", "inline void Lock::acquire () const", "_count += 1;"}},
          {"mylib/lock-impl.h",
           {"inline Lock ();", "inline void acquire () const;", "mutable int _count;",
            "#include \"mylib/lock-defs.h\""}},
          {"mylib/lock-inl.h",
           {"Lock::Lock ()", ": _impl (nullptr)", "Lock::acquire () const"}},
          {"mylib/lock.h",
           {"Lock ();", "void acquire () const;", "void* _impl;"}}}},
        {"member template and non-template overloads of one name and parameters",
         {{"mylib/parser.h",
           "#ifndef MYLIB_PARSER_H\n#define MYLIB_PARSER_H\n\n#include <string>\n\nclass Parser\n{\npublic:\n"
           "\tstd::string& value ();\n\tconst std::string& value () const;\n"
           "\ttemplate <typename T> T value () const;\n\nprivate:\n\tstd::string* _value;\n};\n\n"
           "inline std::string& Parser::value ()\n{\n\treturn *_value;\n}\n\n"
           "inline const std::string& Parser::value () const\n{\n\treturn *_value;\n}\n\ntemplate <typename T>\n"
           "inline T Parser::value () const\n{\n\treturn T (value ());\n}\n\n#endif\n"}},
         {},
         "mylib/parser.h",
         {"inline std::string & value ();", "inline const std::string & value () const;",
          "template < typename T > inline T value () const;", "inline std::string & Parser::value ()",
          "inline const std::string & Parser::value () const", "template < typename T >",
          "inline T Parser::value () const", "return T (value ());"}},
        {"member template and non-template overloads in a class template and its member class",
         {{"mylib/parser.h",
           "#ifndef MYLIB_PARSER_H\n#define MYLIB_PARSER_H\n\ntemplate <class C>\nclass Parser\n{\npublic:\n"
           "\tC& value ();\n\tconst C& value () const;\n\ttemplate <typename T> T value () const;\n\n"
           "\tclass Item\n\t{\n\tpublic:\n\t\tint size () const;\n\t\ttemplate <typename T> T size () const;\n"
           "\t};\n\nprivate:\n\tC* _value;\n};\n\ntemplate <class C>\ninline C& Parser<C>::value ()\n{\n"
           "\treturn *_value;\n}\n\ntemplate <class C>\ninline const C& Parser<C>::value () const\n{\n"
           "\treturn *_value;\n}\n\ntemplate <class C>\ntemplate <typename T>\n"
           "inline T Parser<C>::value () const\n{\n\treturn T (value ());\n}\n\ntemplate <class C>\n"
           "int Parser<C>::Item::size () const\n{\n\treturn 1;\n}\n\ntemplate <class C>\ntemplate <typename T>\n"
           "T Parser<C>::Item::size () const\n{\n\treturn T (size ());\n}\n\n#endif\n"}},
         {},
         "mylib/parser.h",
         {"C & value ();", "const C & value () const;", "template <typename T> T value () const;",
          "int size () const;", "template < typename T > T size () const;", "inline C & Parser< C >::value ()",
          "inline const C & Parser< C >::value () const", "template <typename T>",
          "inline T Parser<C>::value () const", "int Parser< C >::Item::size () const",
          "template < typename T >", "T Parser< C >::Item::size () const"}},
        // ---- members a class body includes; includes as written
        {"includes of files beside them, in another folder and not imported",
         {{"common/types.h", "#ifndef COMMON_TYPES_H\n#define COMMON_TYPES_H\n\ntypedef int gadget_id;\n\n#endif\n"},
          {"inclass/gadget_part.h", "#ifndef INCLASS_GADGET_PART_H\n#define INCLASS_GADGET_PART_H\n\n"
                                    "struct GadgetPart\n{\n    int n;\n};\n\n#endif\n"},
          {"inclass/gadget.h",
           "#ifndef INCLASS_GADGET_H\n#define INCLASS_GADGET_H\n\n#include \"gadget_macros.h\"\n#include \"gadget_part.h\"\n"
           "#include \"../common/types.h\"\n\nclass Gadget\n{\npublic:\n    gadget_id id () const;\n\nprivate:\n"
           "    GadgetPart parts[GADGET_PARTS];\n};\n\n#endif\n"},
          {"inclass/gadget.cpp", "#include \"gadget.h\"\n\ngadget_id Gadget::id () const\n{\n    return parts[0].n;\n}\n"}},
         {{"inclass/gadget_macros.h", "#define GADGET_PARTS 4\n"}},
         "inclass/gadget.h",
         {"#include \"gadget_macros.h\"", "#include \"gadget_part.h\"", "#include \"../common/types.h\"",
          "class Gadget", "public:", "gadget_id id () const;", "private:", "GadgetPart parts [GADGET_PARTS];"},
         {{"inclass/gadget.cpp", {"#include \"gadget.h\"", "gadget_id Gadget::id () const"}}}},
        {"members declared in a file the class body includes, defined in a source",
         {{"inclass/shape.h",
           "#ifndef INCLASS_SHAPE_H\n#define INCLASS_SHAPE_H\n\nclass Shape {\npublic:\n    Shape ();\n"
           "#include \"shape_members.h\"\n    int id () const;\nprivate:\n    int m_id;\n};\n\n#endif\n"},
          {"inclass/shape_members.h", "    double area () const;\n    double perimeter () const;\n"},
          {"inclass/shape.cpp",
           "#include \"shape.h\"\n\nShape::Shape () : m_id (0) {}\n\ndouble Shape::area () const { return 1.0; }\n\n"
           "double Shape::perimeter () const { return 4.0; }\n\nint Shape::id () const { return m_id; }\n"}},
         {},
         "inclass/shape.h",
         {"class Shape", "{", "public:", "Shape ();", "#include \"shape_members.h\"", "int id () const;",
          "private:", "int m_id;", "};"},
         {{"inclass/shape_members.h", {"double area() const;", "double perimeter() const;"}},
          {"inclass/shape.cpp",
           {"#include \"shape.h\"", "Shape::Shape ()", "double Shape::area () const { return 1.0; }",
            "double Shape::perimeter () const { return 4.0; }", "int Shape::id () const"}}}},
        {"members declared in a file not imported that the class body includes, defined in a source",
         {{"inclass/shape.h",
           "#ifndef INCLASS_SHAPE_H\n#define INCLASS_SHAPE_H\n\nclass Shape {\npublic:\n    Shape ();\n"
           "#include \"shape_members.h\"\n    int id () const;\nprivate:\n    int m_id;\n};\n\n#endif\n"},
          {"inclass/shape.cpp",
           "#include \"shape.h\"\n\nShape::Shape () : m_id (0) {}\n\ndouble Shape::area () const { return 1.0; }\n\n"
           "double Shape::perimeter () const { return 4.0; }\n\nint Shape::id () const { return m_id; }\n"}},
         {{"inclass/shape_members.h", "    double area () const;\n    double perimeter () const;\n"}},
         "inclass/shape.h",
         {"class Shape", "{", "public:", "Shape ();", "#include \"shape_members.h\"", "int id () const;",
          "private:", "int m_id;", "};"},
         {{"inclass/shape.cpp",
           {"#include \"shape.h\"", "Shape::Shape ()", "double Shape::area () const { return 1.0; }",
            "double Shape::perimeter () const { return 4.0; }", "int Shape::id () const"}}}},
    };
    // The event cases come in two orders. 'Event::typed' in event_cast.h follows 'using namespace
    // mylib::dom' and belongs to dom::Event, though mylib::Event is held as well. In the lock
    // cases a_registry.h does not reach lock-impl.h, so clang reads that file separately. For the
    // gadget, gadget.cpp is read separately too: in 'gen1' its header finds gadget_macros.h not
    // beside itself but in 'original/inclass', which is on the include path for this purpose.
    for (const Case& c : cases) ExpectRounds(c);
}

// Declarators macros wrap, types of using-declarations, macro calls beside
// access labels, comments ending in a backslash: a suite of their own.
class HeaderRoundsKeptTextTest : public HeaderRoundsTest {};

// What the model cannot take apart is kept as text, and the rest of the class is still modelled
// around it. The cases mix both kinds in one class, so that text kept in the wrong place, or
// modelled members lost beside it, would show.
TEST_F(HeaderRoundsKeptTextTest, ClassicConstructsComeBackCompiling) {
    // 'Iter LIB_NOTHROW(keys_end(...) const) { return _n; }' hides the whole declarator in a macro
    // call and stays as it is, while size beside it moves out. In Holder the call
    // LIB_HIDDEN(Holder) expands to text with 'private:', so the 'public:' after it has to survive
    // although the struct was public before the call. For Widget the call stands before the first
    // label and comes back under 'private:', the access a class begins with.
    const Case cases[] = {
        // ---- macro calls and declarators, using-declarations, comments ending in a backslash
        {"macro around a member's whole declarator",
         {{"mylib/set.h",
           "#ifndef MYLIB_SET_H\n#define MYLIB_SET_H\n\n#define SET_NOTHROW(D) D noexcept __attribute__((__nothrow__))\n\n"
           "class Set\n{\npublic:\n\tint SET_NOTHROW(count(int from = 0) const) { return _n - from; }\n"
           "\tbool SET_NOTHROW(operator==(const Set & other) const) { return _n == other._n; }\n\n"
           "private:\n\tint _n;\n};\n\n#endif\n"},
          {"mylib/dict.h",
           "#ifndef MYLIB_DICT_H\n#define MYLIB_DICT_H\n\n#include \"mylib/config.h\"\n#include \"mylib/set.h\"\n\n"
           "struct Key\n{\n\tint code;\n};\n\nclass Dict\n{\npublic:\n\ttypedef int Iter;\n\n"
           "\tIter LIB_NOTHROW(keys_end(const Key & = Key()) const) { return _n; }\n"
           "\tIter LIB_NOTHROW(keys_begin() const);\n\tLIB_NOTHROW(void reset()) { _n = 0; }\n"
           "\tint size () const { return _n; }\n\nprivate:\n\tint _n;\n};\n\n#endif\n"}},
         {{"mylib/config.h", "#define LIB_NOTHROW(D) D noexcept __attribute__((__nothrow__))\n"}},
         "mylib/dict.h",
         {"class Dict", "public:", "typedef int Iter;",
          "Iter LIB_NOTHROW(keys_end(const Key & = Key()) const) { return _n; }",
          "Iter LIB_NOTHROW(keys_begin() const);", "LIB_NOTHROW(void reset()) { _n = 0; }", "inline int size () const;",
          "private:", "int _n;", "};", "inline int Dict::size () const"},
         {{"mylib/set.h",
           {"class Set", "public:", "int SET_NOTHROW(count(int from = 0) const) { return _n - from; }",
            "bool SET_NOTHROW(operator==(const Set & other) const) { return _n == other._n; }", "private:",
            "int _n;", "};"}}}},
        {"macro calls without a semicolon before and after access labels",
         {{"mylib/config.h",
           "#ifndef MYLIB_CONFIG_H\n#define MYLIB_CONFIG_H\n\n"
           "#define LIB_OBJECT(name) public: static const char* className () { return #name; }\n"
           "#define LIB_PRIVATE_PTR(T, name) T* name;\n#define LIB_DECLARE_PRIVATE(name) private: void* d_ptr;\n"
           "#define LIB_DEPRECATED(text) __attribute__((deprecated(text)))\n\n#endif\n"},
          {"mylib/logger.h",
           "#ifndef MYLIB_LOGGER_H\n#define MYLIB_LOGGER_H\n\n#include \"mylib/config.h\"\n#include \"mylib/private.h\"\n\n"
           "class Impl;\n\nclass Logger\n{\npublic:\n\tLIB_OBJECT(Logger)\n\n\tLogger ();\n\t~Logger ();\n\n"
           "private:\n\tLIB_PRIVATE_PTR(Impl, m_priv)\n\n\tLogger (const Logger&);\n\tLogger& operator= (const Logger&);\n};\n\n"
           "class Widget\n{\n\tLIB_DECLARE_PRIVATE(Widget)\npublic:\n\tWidget ();\n\tint size () const;\n"
           "\tLIB_DEPRECATED(\"use size\")\n\tint count () const;\nprotected:\n\tint _count;\n};\n\n"
           "class Button : public Widget\n{\npublic:\n\tButton () {}\n\tint twice () const { return 2 * size (); }\n};\n\n"
           "struct Holder\n{\n\tLIB_HIDDEN(Holder)\npublic:\n\tint value () const;\n};\n\n"
           "class Counter\n{\npublic:\n\tLIB_OBJECT(Counter)\nprivate:\n\tint _n;\npublic:\n\tint get () const;\n};\n\n"
           "inline int valueOf (const Holder& holder, const Counter& counter) { return holder.value () + counter.get (); }\n"
           "\n#endif\n"}},
         {{"mylib/private.h", "#define LIB_HIDDEN(name) private: int name##_hidden;\n"}},
         "mylib/logger.h",
         {"class Logger", "public:", "LIB_OBJECT(Logger)", "Logger ();", "~Logger ();", "private:",
          "LIB_PRIVATE_PTR(Impl, m_priv)", "Logger (const Logger&);", "Logger & operator= (const Logger&);", "};",
          "class Widget", "private:", "LIB_DECLARE_PRIVATE(Widget)", "public:", "Widget ();", "int size () const;",
          "LIB_DEPRECATED(\"use size\")", "int count () const;", "protected:", "int _count;", "};",
          "class Button : public Widget", "public:", "inline Button ();", "inline int twice () const;", "};", "struct Holder", "public:", "LIB_HIDDEN(Holder)",
          "public:", "int value () const;", "};", "class Counter", "public:", "LIB_OBJECT(Counter)", "private:",
          "int _n;", "public:", "int get () const;", "};"}},
        {"return types brought in by using-declarations from a header not imported",
         {{"mylib/walker.h",
           "#ifndef MYLIB_WALKER_H\n#define MYLIB_WALKER_H\n\n#include \"mylib/cursor.h\"\n\n"
           "class Walker : public Cursor\n{\npublic:\n\tusing Cursor::difference_type;\n\n"
           "\tdifference_type distance (const Walker& other) const { return _pos - other._pos; }\n\n"
           "private:\n\tlong _pos;\n};\n\ntemplate <class T>\nclass Stepper : public Step<T>\n{\npublic:\n"
           "\tusing typename Step<T>::size_type;\n\tusing Step<T>::Step;\n\n\tsize_type steps () const { return _n; }\n\n"
           "private:\n\tsize_type _n;\n};\n\n#endif\n"}},
         {{"mylib/cursor.h",
           "class Cursor\n{\npublic:\n\ttypedef long difference_type;\n};\n\ntemplate <class T>\nclass Step\n{\npublic:\n"
           "\tStep () {}\n\ttypedef unsigned size_type;\n};\n"}},
         "mylib/walker.h",
         {"class Walker : public Cursor", "public:", "using Cursor::difference_type;",
          "inline difference_type distance (const Walker& other) const;", "private:", "long _pos;",
          "inline Walker::difference_type Walker::distance (const Walker& other) const",
          "class Stepper : public Step< T >", "public:", "using typename Step<T>::size_type;", "using Step<T>::Step;",
          "size_type steps () const;", "private:", "size_type _n;",
          "inline typename Stepper< T >::size_type Stepper< T >::steps () const"}},
        {"return types an imported base declares by an alias",
         {{"mylib/cursor.h",
           "#ifndef MYLIB_CURSOR_H\n#define MYLIB_CURSOR_H\n\nclass Cursor\n{\npublic:\n"
           "\tusing difference_type = long;\n};\n\n#endif\n"},
          {"mylib/walker.h",
           "#ifndef MYLIB_WALKER_H\n#define MYLIB_WALKER_H\n\n#include \"mylib/cursor.h\"\n\n"
           "class Walker : public Cursor\n{\npublic:\n"
           "\tdifference_type distance (const Walker& other) const { return _pos - other._pos; }\n\n"
           "private:\n\tlong _pos;\n};\n\n#endif\n"}},
         {},
         "mylib/walker.h",
         {"class Walker : public Cursor", "public:", "inline difference_type distance (const Walker& other) const;",
          "private:", "long _pos;", "inline Walker::difference_type Walker::distance (const Walker& other) const"},
         {{"mylib/cursor.h", {"class Cursor", "public:", "using difference_type = long;", "};"}}}},
        {"a definition whose template parameter is named like a member of its class",
         {{"mylib/option.h",
           "#ifndef MYLIB_OPTION_H\n#define MYLIB_OPTION_H\n\ntemplate <typename OT>\nclass Option\n{\npublic:\n"
           "    typedef OT OptionType;\n    Option(const Option<OptionType>& other);\n    OT value;\n};\n\n"
           "template <typename OptionType>\nOption<OptionType>::Option(const Option<OptionType>& other)\n"
           "    : value(other.value)\n{\n}\n\n#endif\n"}},
         {},
         "mylib/option.h",
         {"class Option", "public:", "typedef OT OptionType;", "Option (const Option<OptionType>& other);", "OT value;",
          "};", "template <typename OptionType>", "Option<OptionType>::Option(const Option<OptionType>& other)",
          ": value(other.value)"}},
        {"comment lines ending in a backslash",
         {{"mylib/path.h",
           "#ifndef MYLIB_PATH_H\n#define MYLIB_PATH_H\n\n// Paths of both systems: C:\\\n// and /usr\nclass Path\n{\npublic:\n"
           "\t/** The separator on Windows is \\\n\t * and on others it is /\n\t */\n\tchar separator () const;\n\n"
           "\t/** Root of a drive: C:\\\n\t */\n\tint root () const;\n\t/* Two of them: C:\\\\ */\n\tint two () const;\n"
           "\t/// Ends in a backslash: \\\n\n\tint last () const;\n\tenum Kind { Drive, Share };\n"
           "\t//: Kinds of roots, C:\\\n\t//. and //server\n\nprivate:\n\t// A line comment: C:\\\n\t// and one more\n"
           "\tint _drive;\n};\n\n#endif\n"}},
         {},
         "mylib/path.h",
         {"//+ Paths of both systems: C:\\\\\\", "//.", "// and /usr", "class Path", "public:",
          "//+ * The separator on Windows is \\", "char separator () const;",
          "//+ * Root of a drive: C:\\\\\\", "//.", "int root () const;", "//+ Two of them: C:\\\\\\\\", "//.",
          "int two () const;",
          "//+ / Ends in a backslash: \\\\\\", "//.", "int last () const;", "enum Kind", "//: Kinds of roots, C:\\",
          "//. and //server", "{", "Drive,", "Share", "};", "private:",
          "//+ A line comment: C:\\\\\\", "//.", "// and one more", "int _drive;"}},
    };
    // A line comment whose last character is a backslash would continue into the next line and
    // swallow it. Such a comment comes back in the form '//+' with its backslashes doubled, ended
    // by one more and a '//.' line: 'C:\' in the source becomes 'C:\\\' and then '//.'. Without
    // that line, 'class Path' or 'int root () const;' could end up inside a comment. The second
    // round must read this form back to the same comment, or the backslashes would grow from round
    // to round.
    for (const Case& c : cases) ExpectRounds(c);
}

// Words the import never saw defined, and conversions: a suite of their own.
class HeaderRoundsUnreadWordsTest : public HeaderRoundsTest {};

// The macros here stand in config.h, which the import does not get. It has to decide from the
// position of a word whether it is an attribute, a 'final' or a call, and when in doubt keep the
// text.
TEST_F(HeaderRoundsUnreadWordsTest, ClassicConstructsComeBackCompiling) {
    // The position decides between two treatments. Widget has its unknown words before the name,
    // so it is modelled and width moves out of the class. Pointer has LIB_FINAL after the name and
    // is kept whole, with 'int get () const { return n; }' still inside. The same holds one level
    // down in Holder: Inner stays as written, Part is modelled. 'static LIB_STATIC_DECLARE(count)'
    // keeps its leading word and gets no ';', because the macro brings its own.
    const Case cases[] = {
        // ---- words defined in headers not imported
        {"class heads with export and final words defined in a header not imported",
         {{"mylib/pointer.h",
           "#ifndef MYLIB_POINTER_H\n#define MYLIB_POINTER_H\n\n#include <mylib/config.h>\n\n"
           "class Base { public: virtual ~Base () {} };\n\n"
           "class LIB_API Pointer LIB_FINAL {\npublic:\n    int get () const { return n; }\n    int twice () const;\n\n"
           "private:\n    int n = 0;\n};\n\ninline int Pointer::twice () const { return 2 * n; }\n\n"
           "class LIB_API Stream LIB_FINAL : public Base {\npublic:\n    int size () const { return 0; }\n};\n\n"
           "class Shape LIB_FINAL {\n    int sides;\n};\n\n"
           "class LIB_API LIB_DEPRECATED Widget : public Base {\npublic:\n    int width () const { return 1; }\n};\n\n"
           "class Holder {\npublic:\n    class LIB_API Inner LIB_FINAL {\n    public:\n        int get () const { return 1; }\n"
           "    };\n    class LIB_API Part {\n    public:\n        int size () const { return 2; }\n    };\n};\n\n#endif\n"}},
         {{"mylib/config.h",
           "#define LIB_API __attribute__((visibility(\"default\")))\n#define LIB_FINAL final\n"
           "#define LIB_DEPRECATED __attribute__((deprecated))\n"}},
         "mylib/pointer.h",
         {"class LIB_API Pointer LIB_FINAL {", "public:", "int get () const { return n; }", "int twice () const;",
          "private:", "int n = 0;", "inline int Pointer::twice () const { return 2 * n; }",
          "class LIB_API Stream LIB_FINAL : public Base {", "int size () const { return 0; }",
          "class Shape LIB_FINAL {", "int sides;",
          "class LIB_API LIB_DEPRECATED Widget : public Base", "public:", "inline int width () const;",
          "inline int Widget::width () const",
          "class Holder", "public:", "class LIB_API Inner LIB_FINAL {", "public:", "int get () const { return 1; }",
          "class LIB_API Part", "public:", "inline int size () const;", "inline int Holder::Part::size () const"}},
        {"class head over lines and specifiers before calls of macros defined in a header not imported",
         {{"mylib/matrix.h",
           "#ifndef MYLIB_MATRIX_H\n#define MYLIB_MATRIX_H\n\n#include <mylib/config.h>\n\n"
           "class Object {\npublic:\n    virtual ~Object () {}\n};\n\n"
           "class\nlibDEPRECATED_EXPORT(\"use Affine instead\")\nMatrix: public Object\n{\npublic:\n    Matrix ();\n"
           "    double at (int row, int column) const { return row + column; }\n\nprivate:\n    double m_cells[9];\n};\n\n"
           "class\nlibDEPRECATED_EXPORT(\"use Path instead\")\nLine LIB_FINAL : public Object\n{\npublic:\n"
           "    double length () const { return 1; }\n};\n\n"
           "class Canvas {\npublic:\n    class\n    libDEPRECATED_EXPORT(\"use Layer\")\n    Sheet : public Object\n    {\n"
           "    public:\n        int id () const { return 1; }\n    };\n};\n\n"
           "inline LIB_DEPRECATED(\"use second\")\nint first () { return 1; }\n\n"
           "class Calls {\npublic:\n    static LIB_STATIC_DECLARE(count)\n    virtual LIB_DECLARE(size)\n    int n;\n};\n\n"
           "class Sized : public Calls {\npublic:\n    int size () const override { return n; }\n};\n\n#endif\n"}},
         {{"mylib/config.h",
           "#define libDEPRECATED_EXPORT(msg) __attribute__((visibility(\"default\"), deprecated(msg)))\n"
           "#define LIB_FINAL final\n#define LIB_DEPRECATED(msg) __attribute__((deprecated(msg)))\n"
           "#define LIB_STATIC_DECLARE(name) int name ();\n#define LIB_DECLARE(name) int name () const;\n"}},
         "mylib/matrix.h",
         {"class libDEPRECATED_EXPORT(\"use Affine instead\") Matrix : public Object", "public:", "Matrix ();",
          "inline double at (int row, int column) const;", "private:", "double m_cells [9];",
          "inline double Matrix::at (int row, int column) const",
          "class", "libDEPRECATED_EXPORT(\"use Path instead\")", "Line LIB_FINAL : public Object", "public:",
          "double length () const { return 1; }",
          "class Canvas", "public:", "class libDEPRECATED_EXPORT(\"use Layer\") Sheet : public Object", "public:",
          "inline int id () const;", "inline int Canvas::Sheet::id () const",
          "inline LIB_DEPRECATED(\"use second\")", "int first () { return 1; }", "public:",
          "static LIB_STATIC_DECLARE(count)", "virtual LIB_DECLARE(size)", "int n;"}},
        {"declaration words after macros defined in a header not imported",
         {{"mylib/errors.h",
           "#ifndef MYLIB_ERRORS_H\n#define MYLIB_ERRORS_H\n\n#include <mylib/config.h>\n\n"
           "LIB_CAPI const char* LIB_CALL lib_error_name (int code);\n"
           "LIB_CAPI inline int lib_error_count () { return 3; }\nLIB_API extern int lib_error_last;\n"
           "LIB_API static inline int lib_error_first () { return 0; }\n"
           "LIB_EMPTY template <class T> T lib_error_twice (T v) { return v + v; }\n\n"
           "class Errors {\npublic:\n    LIB_API const char* name (int code) const;\n    LIB_API static int count ();\n"
           "    LIB_API virtual int first ();\n    libAPI inline int last () { return 2; }\n    LIB_API const int* values;\n"
           "    LIB_EMPTY template <class T> void put (T) {}\n\n"
           "private:\n    LIB_API static int total;\n};\n\n#endif\n"}},
         {{"mylib/config.h",
           "#define LIB_CAPI extern \"C\"\n#define LIB_CALL\n#define LIB_API [[deprecated]]\n#define libAPI [[deprecated]]\n"
           "#define LIB_EMPTY\n"}},
         "mylib/errors.h",
         {"LIB_CAPI const char * LIB_CALL lib_error_name(int code);", "LIB_CAPI inline int lib_error_count()",
          "LIB_API extern int lib_error_last;", "LIB_API static inline int lib_error_first()",
          "LIB_EMPTY template <class T> T lib_error_twice (T v) { return v + v; }", "public:", "LIB_API const char * name (int code) const;",
          "LIB_API static int count ();", "LIB_API virtual int first ();", "libAPI inline int last () { return 2; }",
          "LIB_API const int * values;", "LIB_EMPTY template <class T> void put (T) {}", "private:",
          "LIB_API static int total;"}},
        // ---- conversions to an elaborated type
        {"conversions to a class named with its key beside a function of its name",
         {{"mylib/record.h",
           "#ifndef MYLIB_RECORD_H\n#define MYLIB_RECORD_H\n\nstruct rec_info { int size; };\nint rec_info (int code);\n"
           "union rec_cell { int i; float f; };\nvoid rec_cell (int code);\n\n"
           "class Record {\npublic:\n    operator struct rec_info *();\n    operator const struct rec_info * () const;\n"
           "    operator struct rec_info & () { return m_info; }\n    operator union rec_cell * ();\n\n"
           "private:\n    struct rec_info m_info;\n    union rec_cell m_cell;\n};\n\n"
           "inline Record::operator struct rec_info *() { return &m_info; }\n"
           "inline Record::operator union rec_cell *() { return &m_cell; }\n\n#endif\n"}},
         {},
         "mylib/record.h",
         {"public:", "inline operator struct rec_info* ();", "operator const struct rec_info* () const;",
          "inline operator struct rec_info& ();", "inline operator union rec_cell* ();", "private:",
          "inline  Record::operator struct rec_info& ()", "inline  Record::operator struct rec_info* ()",
          "inline  Record::operator union rec_cell* ()"}},
    };
    // In record.h a function named rec_info hides the struct of that name, so the conversion has
    // to say 'operator struct rec_info*'; without the key the word would name the function and the
    // class would not compile. The union rec_cell is in the same position. In errors.h the order
    // of words matters: LIB_CAPI stands for 'extern "C"' and must come before 'const', and the
    // attribute LIB_API must open the declaration, since neither could follow the type.
    for (const Case& c : cases) ExpectRounds(c);
}

// Members kept in their class: what out of it would name something else, or
// what a macro the import never expands may declare. A suite of their own.
class HeaderRoundsKeptInClassTest : public HeaderRoundsTest {};

// A body moved out of its class is read in another scope: words before the member's name are
// looked up outside the class. Where a word would then mean something else, or where its origin is
// unknown, the body has to stay.
TEST_F(HeaderRoundsKeptInClassTest, ClassicConstructsComeBackCompiling) {
    // Info has a typedef T and a struct Data, and its member templates use T and Data as parameter
    // names. Out of the class these words could name the class's types, so add and resolve keep
    // their bodies, while get with its parameter U moves out. Settings finds such a T in its base
    // ns::Value. In Params the words reference and pointer come from std::iterator, which the
    // model does not hold: members returning them stay, but valid, str and length, whose types are
    // known, move out.
    const Case cases[] = {
        // ---- members kept in their class
        {"member templates whose parameters are named like types of their class",
         {{"mylib/info.h",
           "#ifndef MYLIB_INFO_H\n#define MYLIB_INFO_H\n\n#include <cstddef>\n\n"
           "class Info\n{\npublic:\n    struct Data { int n; };\n    typedef int T;\n\n"
           "    template <typename T>\n    Info& add(const T& value)\n    {\n        (void)value;\n        return *this;\n    }\n\n"
           "    template <std::size_t Index, typename T, typename Data>\n    static void resolve(const T& value, Data& data)\n"
           "    {\n        data.n = Index + value;\n    }\n\n"
           "    template <typename U>\n    U get() const\n    {\n        return U();\n    }\n\n"
           "    class Part\n    {\n    public:\n        template <class Data> int size(const Data& d) const { return d.n; }\n"
           "    };\n};\n\nnamespace ns {\nclass Value\n{\npublic:\n    enum T { t_none, t_int } t;\n};\n}\n\n"
           "class Settings : public ns::Value\n{\npublic:\n    template <typename T>\n"
           "    bool get(T& value) const\n    {\n        return value.n == t;\n    }\n};\n\n#endif\n"}},
         {},
         "mylib/info.h",
         {"class Info", "public:", "struct Data", "typedef int T;", "template < typename T > Info & add (const T& value)",
          "{", "(void)value;", "return *this;", "}",
          "template < std::size_t Index, typename T, typename Data > static void resolve (const T& value, Data& data)",
          "{", "data.n = Index + value;", "}", "template < typename U > inline U get () const;", "class Part", "public:",
          "template < class Data > int size (const Data& d) const", "{", "return d.n;", "}",
          "template < typename U >", "inline U Info::get () const", "class Settings : public ns::Value", "public:",
          "template < typename T > bool get (T& value) const", "{", "return value.n == t;", "}"}},
        {"member templates defined after the helpers they use, of a class with a base named by its namespace",
         {{"mylib/writer.h",
           "#ifndef MYLIB_WRITER_H\n#define MYLIB_WRITER_H\n\n#include <string>\n\nnamespace lib {\nnamespace detail {\n"
           "class Focus\n{\npublic:\n    virtual ~Focus() {}\n};\n}\n\n"
           "class Writer : public detail::Focus\n{\npublic:\n"
           "    template <typename IT> std::string generate(IT begin, IT end) const;\n};\n\n"
           "namespace detail {\ntemplate <typename IT> class Escaper\n{\npublic:\n"
           "    std::string operator()(IT i) const { return std::string(1, *i); }\n};\n}\n\n"
           "template <typename IT>\ninline std::string Writer::generate(IT begin, IT end) const\n{\n"
           "    std::string s;\n    for (; begin != end; ++begin) s += detail::Escaper<IT>{}(begin);\n    return s;\n}\n"
           "}\n\n#endif\n"}},
         {},
         "mylib/writer.h",
         {"namespace lib {", "namespace detail {", "class Focus", "}", "class Writer : public detail::Focus", "public:",
          "template < typename IT > inline std::string generate (IT begin, IT end) const;", "};",
          "namespace detail {", "class Escaper", "}", "template < typename IT >",
          "inline std::string Writer::generate (IT begin, IT end) const",
          "for (; begin != end; ++begin) s += detail::Escaper<IT>{}(begin);", "}"}},
        {"return types a base outside the model declares",
         {{"mylib/params.h",
           "#ifndef MYLIB_PARAMS_H\n#define MYLIB_PARAMS_H\n\n#include <cstddef>\n#include <iterator>\n#include <string>\n\n"
           "class Params\n{\npublic:\n    class const_iterator\n      : public std::iterator<std::bidirectional_iterator_tag, const std::string>\n"
           "    {\n    protected:\n        const std::string* p;\n    public:\n        reference operator*() const { return *p; }\n"
           "        pointer operator->() const { return p; }\n        const pointer first() const { return p; }\n"
           "        bool valid() const { return p != 0; }\n        const std::string& str() const { return *p; }\n"
           "        std::size_t length() const { return p->size(); }\n        reference last() const;\n"
           "        pointer next() const;\n    };\n"
           "    class reverse_iterator : public const_iterator\n    {\n    public:\n"
           "        reference back() const { return p[-1]; }\n        bool done() const { return p == 0; }\n    };\n"
           "    size_t count() const { return 1; }\n};\n\n"
           "inline Params::const_iterator::reference Params::const_iterator::last() const { return p[1]; }\n\n"
           "class Counter\n{\npublic:\n    size_t count() const { return 2; }\n};\n\n"
           "class Walker : public std::iterator<std::forward_iterator_tag, int>\n{\npublic:\n"
           "    class Step\n    {\n    public:\n        value_type get() const { return 1; }\n"
           "        int twice() const { return 2; }\n    };\n};\n\n#endif\n"},
          {"mylib/params.cpp",
           "#include <mylib/params.h>\n\nParams::const_iterator::pointer Params::const_iterator::next() const { return p + 1; }\n"}},
         {},
         "mylib/params.h",
         {"class Params", "public:",
          "class const_iterator : public std::iterator< std::bidirectional_iterator_tag, const std::string >",
          "protected:", "const std::string * p;", "public:", "reference operator* () const", "{", "return *p;", "}",
          "pointer operator-> () const", "{", "return p;", "}", "const pointer first () const", "{", "return p;", "}",
          "inline bool valid () const;", "inline const std::string & str () const;", "inline std::size_t length () const;",
          "reference last () const;", "pointer next () const;",
          "class reverse_iterator : public const_iterator", "public:", "reference back () const", "{",
          "return p[-1];", "}", "inline bool done () const;", "inline size_t count () const;",
          "inline bool Params::const_iterator::valid () const",
          "inline const std::string & Params::const_iterator::str () const",
          "inline std::size_t Params::const_iterator::length () const", "inline bool Params::reverse_iterator::done () const",
          "inline size_t Params::count () const",
          "inline Params::const_iterator::reference Params::const_iterator::last() const { return p[1]; }", "class Counter", "public:",
          "inline size_t count () const;", "inline size_t Counter::count () const",
          "class Walker : public std::iterator< std::forward_iterator_tag, int >", "public:", "class Step", "public:",
          "value_type get () const", "{", "return 1;", "}", "inline int twice () const;",
          "inline int Walker::Step::twice () const"},
         {{"mylib/params.cpp",
           {"Params::const_iterator::pointer Params::const_iterator::next() const { return p + 1; }"}}}},
        {"definitions of members a macro not imported declares",
         {{"mylib/calls.h",
           "#ifndef MYLIB_CALLS_H\n#define MYLIB_CALLS_H\n\n#include <mylib/declare.h>\n\n"
           "class Calls {\npublic:\n    static LIB_STATIC_DECLARE(count)\n    LIB_DECLARE(size)\n    int twice () const;\n    int n;\n};\n\n"
           "inline int Calls::count () { return 3; }\n\ninline int Calls::size () const { return n; }\n\n"
           "inline int Calls::twice () const { return 2 * n; }\n\n"
           "class Named {\n    LIB_NAMED\npublic:\n    int n;\n};\n\n"
           "inline const char* Named::name () const { return \"named\"; }\n\n#endif\n"},
          {"mylib/calls.cpp", "#include <mylib/calls.h>\n\nint Calls::created = 0;\n\nint Calls::total () { return created; }\n"}},
         {{"mylib/declare.h",
           "#define LIB_STATIC_DECLARE(name) int name (); static int total (); static int created;\n"
           "#define LIB_DECLARE(name) int name () const;\n#define LIB_NAMED public: const char* name () const;\n"}},
         "mylib/calls.h",
         {"class Calls", "public:", "static LIB_STATIC_DECLARE(count)", "LIB_DECLARE(size)", "inline int twice () const;",
          "int n;", "};", "inline int Calls::count () { return 3; }", "inline int Calls::size () const { return n; }",
          "inline int Calls::twice () const", "class Named", "private:", "LIB_NAMED", "public:", "int n;",
          "inline const char* Named::name () const { return \"named\"; }"},
         {{"mylib/calls.cpp",
           {"#include <mylib/calls.h>", "int Calls::created = 0;", "int Calls::total () { return created; }"}}}},
    };
    // In writer.h the definition of generate uses detail::Escaper, which is defined after the
    // class; written directly behind Writer it would name a template that does not exist yet, so
    // the expected lines place it after Escaper. In calls.h the members count, size and name come
    // from macros the import has not read. Their definitions match no declaration it knows and are
    // kept as written, in the header as in calls.cpp, whereas twice is declared in plain text and
    // is treated as a member.
    for (const Case& c : cases) ExpectRounds(c);
}

// Generated headers read back: a suite of its own too.
class HeaderRoundsReadBackTest : public HeaderRoundsTest {};

// These texts are harder to read after generation than before it: out of the class come
// 'typename', 'template' and wrapped comments which the source did not have. The second and third
// round have to recognise them and arrive at the same bytes.
TEST_F(HeaderRoundsReadBackTest, GeneratedHeadersReadBackGiveTheSameBytes) {
    // 'Iter& operator++()' in a member template returns, out of the class, 'typename Table< K
    // >::template Iter< IsConst > &': both words are needed because Iter depends on K. Read back,
    // this long type must be taken for the short 'Iter &' of the declaration. The comment in
    // escaper.h is long enough to be wrapped right at a backslash, and the one in widget.h begins
    // with a brace; both must be one comment again in the next round and not be wrapped anew.
    const Case cases[] = {
        {"nested class template returning itself",
         {{"mylib/table.h",
           "#ifndef MYLIB_TABLE_H\n#define MYLIB_TABLE_H\n\ntemplate <class K>\nclass Table\n{\npublic:\n\ttemplate <bool IsConst>\n"
           "\tclass Iter\n\t{\n\tpublic:\n\t\tIter& operator++() { ++_p; return *this; }\n\n\tprivate:\n\t\tconst K* _p;\n\t};\n};\n\n"
           "#endif\n"}},
         {},
         "mylib/table.h",
         {"Iter & operator++ ();",
          "inline typename Table< K >::template Iter< IsConst > & Table< K >::Iter< IsConst >::operator++ ()"}},
        {"member typedef used through typename",
         {{"mylib/view.h",
           "#ifndef MYLIB_VIEW_H\n#define MYLIB_VIEW_H\n\ntemplate <typename M>\nclass View\n{\npublic:\n\ttypedef M MatrixType;\n\n"
           "\ttypename MatrixType::Diagonal diagonal() const { return _m.diagonal(); }\n\nprivate:\n\tMatrixType _m;\n};\n\n#endif\n"}},
         {},
         "mylib/view.h",
         {"typename MatrixType::Diagonal diagonal () const;",
          "inline typename View< M >::MatrixType::Diagonal View< M >::diagonal () const"}},
        {"comma operator defined in the class",
         {{"mylib/joiner.h",
           "#ifndef MYLIB_JOINER_H\n#define MYLIB_JOINER_H\n\nclass Joiner\n{\npublic:\n"
           "\tJoiner operator,(const Joiner& other) const { return other; }\n};\n\n#endif\n"}},
         {},
         "mylib/joiner.h",
         {"inline Joiner operator, (const Joiner& other) const;",
          "inline Joiner Joiner::operator, (const Joiner& other) const"}},
        {"nested class template returning its own typedef",
         {{"mylib/text.h",
           "#ifndef MYLIB_TEXT_H\n#define MYLIB_TEXT_H\n\nclass Text\n{\npublic:\n\ttemplate <typename T>\n\tclass ReverseIter\n"
           "\t{\n\tpublic:\n\t\ttypedef T iterator_type;\n\n\t\titerator_type base() const { return m_cur; }\n\n"
           "\tprivate:\n\t\tT m_cur;\n\t};\n};\n\n#endif\n"}},
         {},
         "mylib/text.h",
         {"iterator_type base () const;",
          "inline typename Text::ReverseIter< T >::iterator_type Text::ReverseIter< T >::base () const"}},
        {"comment wrapped after a backslash",
         {{"mylib/escaper.h",
           "#ifndef MYLIB_ESCAPER_H\n#define MYLIB_ESCAPER_H\n\nclass Escaper\n{\npublic:\n\tstatic int escape(const char* text);\n"
           "\t\t/// If xxxxxxxxx strict, \\a and \\v will be written to \\\\u0007 and \\\\u000B\n};\n\n#endif\n"}},
         {},
         "mylib/escaper.h",
         {"//+ / If xxxxxxxxx strict, \\a and \\v will be written to \\\\u0007 and \\\\",
          "//. \\\\u000B"}},
        {"wrapped comment starting with a brace",
         {{"mylib/widget.h",
           "#ifndef MYLIB_WIDGET_H\n#define MYLIB_WIDGET_H\n\nclass Widget\n{\npublic:\n"
           "    // returns the left part of a location:\n"
           "    // {it returns \"file:folder/archive.zip\" for \"file:folder/archive.zip#zip:/README.txt\"}\n"
           "    static const char* LeftPart(const char* location);\n};\n\n#endif\n"}},
         {},
         "mylib/widget.h",
         {"// returns the left part of a location:",
          "//{it returns \"file:folder/archive.zip\" for \"file:folder/archive.zip#zip\\\\",
          "//. :/README.txt\"}"}},
        {"line continuation in a template parameter list",
         {{"mylib/pair.h",
           "#ifndef MYLIB_PAIR_H\n#define MYLIB_PAIR_H\n\ntemplate<typename A, \\\ntypename B>\nstruct Pair\n{\n\tA first;\n"
           "\tB second;\n};\n\n#endif\n"}},
         {},
         "mylib/pair.h",
         {"template < typename A, typename B >"}},
        {"macro call without a semicolon learned from a later file",
         {{"mylib/pair.h",
           "#ifndef MYLIB_PAIR_H\n#define MYLIB_PAIR_H\n\n#include <mylib/streamable.h>\n\nclass Pair\n{\npublic:\n    Pair();\n\n"
           "    MYLIB_STREAMABLE(Pair)\n\nprivate:\n    Pair& operator=(const Pair&);\n};\n\n#endif\n"},
          {"mylib/uri.h",
           "#ifndef MYLIB_URI_H\n#define MYLIB_URI_H\n\n#include <mylib/streamable.h>\n\nclass Uri\n{\npublic:\n"
           "    MYLIB_STREAMABLE(Uri)\n\n    Uri();\n};\n\n#endif\n"}},
         {{"mylib/streamable.h",
           "#ifndef MYLIB_STREAMABLE_H\n#define MYLIB_STREAMABLE_H\n\n#define MYLIB_STREAMABLE(name) \\\npublic: \\\n"
           "    void save() const;\n\n#endif\n"}},
         "mylib/pair.h",
         {"MYLIB_STREAMABLE(Pair)",
          "private:",
          "Pair & operator= (const Pair&);"}},
        {"macro call without a semicolon before a blank line and an unnamed enumeration",
         {{"mylib/array.h",
           "#include <mylib/interface.h>\nclass Array\n{\npublic:\n    LIB_INTERFACE(Array)\n\n    enum { fixed = 1 };\n    int n;\n};\n"},
          {"mylib/list.h", "#include <mylib/interface.h>\nclass List\n{\npublic:\n    LIB_INTERFACE(List)\n\n    List();\n};\n"}},
         {{"mylib/interface.h", "#define LIB_INTERFACE(name) int size() const;\n"}},
         "mylib/array.h",
         {"LIB_INTERFACE(Array)", "enum { fixed = 1 };", "int n;"}},
        // ---- found in the library check
        {"elaborated type of a struct out of the class in a member's return type",
         {{"mylib/addr.h",
           "#ifndef MYLIB_ADDR_H\n#define MYLIB_ADDR_H\n\nstruct addrinfo { int flags; };\n\nclass AddrInfo\n{\npublic:\n"
           "    const struct addrinfo* get_info_ptr() const { return addrs; }\n    struct addrinfo* first() { return addrs; }\n\n"
           "private:\n    struct addrinfo* addrs = nullptr;\n};\n\n#endif\n"}},
         {},
         "mylib/addr.h",
         {"public:", "inline const struct addrinfo * get_info_ptr () const;", "inline struct addrinfo * first ();", "private:",
          "struct addrinfo* addrs = nullptr;", "inline const struct addrinfo * AddrInfo::get_info_ptr () const",
          "inline struct addrinfo * AddrInfo::first ()"}},
        // ---- types of a member template of a class template, as clang reads them
        {"member class template of a class template returning its own typedef",
         {{"mylib/table.h",
           "#ifndef MYLIB_TABLE_H\n#define MYLIB_TABLE_H\n\ntemplate <class K>\nclass Table\n{\npublic:\n\ttemplate <bool IsConst>\n"
           "\tclass Iter\n\t{\n\tpublic:\n\t\ttypedef const K* pointer;\n\n\t\tpointer get() const { return _p; }\n"
           "\t\tIter& operator--() { --_p; return *this; }\n\n\tprivate:\n\t\tpointer _p;\n\t};\n};\n\n#endif\n"}},
         {},
         "mylib/table.h",
         {"pointer get () const;", "Iter & operator-- ();", "private:", "pointer _p;",
          "inline typename Table< K >::template Iter< IsConst >::pointer Table< K >::Iter< IsConst >::get () const",
          "inline typename Table< K >::template Iter< IsConst > & Table< K >::Iter< IsConst >::operator-- ()"}},
        {"member template of a nested class of a class template defined in it",
         {{"mylib/map.h",
           "template <class K, class V>\nclass Map\n{\npublic:\n\tstruct Node\n\t{\n\t\tK key;\n"
           "\t\ttemplate <class F> void each(F f) { f(key); }\n\t\tNode* find(const K& k) { return key == k ? this : 0; }\n"
           "\t};\n};\n"}},
         {},
         "mylib/map.h",
         {"template < class F > inline void each (F f);",
          "template < class K, class V >", "template < class F >", "inline void Map< K, V >::Node::each (F f)",
          "template < class K, class V >", "inline typename Map< K, V >::Node * Map< K, V >::Node::find (const K& k)"}},
    };
    // MYLIB_STREAMABLE(Pair) has no ';' and is followed by 'private:'; the same macro is met again
    // in uri.h, which is read later. The call must neither swallow the label nor gain a semicolon.
    // In array.h a blank line and 'enum { fixed = 1 };' follow such a call instead. In map.h the
    // definition of each carries two template heads, 'class K, class V' for the class and 'class
    // F' for the member, and they must keep this order.
    for (const Case& c : cases) ExpectRounds(c);
}

// Definitions out of a class that match none of its declarations, static
// members' definitions and extern objects: a definition never declares, and
// a declaration never becomes a definition. A suite of their own.
class HeaderRoundsDefinitionsTest : public HeaderRoundsTest {};

// A definition that matches no declaration is kept as text and must not add a member to the class.
// The sign of a match is the declaration: it gains 'inline' from its definition, and where the two
// were not joined it stays without.
TEST_F(HeaderRoundsDefinitionsTest, DefinitionsDeclareNothing) {
    // 'Ring::Next(void*& c)' defines what the class declares as 'Next(Handle& c)'. The types are
    // the same, the words are not, so the definition stays as written and the declaration shows no
    // 'inline'; Size matches and has it. Array bounds are different: 'const T in[9]' and 'const T
    // in[4]' are both pointers as parameters, so Pack is joined and takes the bound 4. Box::Take
    // uses the struct Item in its body, which renaming W to Item would hide, so it remains as it
    // was.
    const Case cases[] = {
        // ---- definitions spelled otherwise than their declarations
        {"definition naming a parameter's type through the typedef's own type",
         {{"mylib/ring.h",
           "#ifndef MYLIB_RING_H\n#define MYLIB_RING_H\n\ntypedef void* Handle;\n\nclass Ring\n{\npublic:\n"
           "    void* Next(Handle& c);\n    int Size() const;\n\nprivate:\n    int _n;\n};\n\n"
           "inline void* Ring::Next(void*& c)\n{\n    return c;\n}\n\ninline int Ring::Size() const\n{\n    return _n;\n}\n\n"
           "#endif\n"},
          {"mylib/ring.cpp",
           "#include \"mylib/ring.h\"\n\nstruct Cursor\n{\npublic:\n    void Move(Handle to);\n    static int Count(long n);\n};\n\n"
           "void Cursor::Move(void* to)\n{\n    (void)to;\n}\n\nint Cursor::Count(long int n)\n{\n    return (int)n;\n}\n"}},
         {},
         "mylib/ring.h",
         {"public:", "void * Next (Handle& c);", "inline int Size () const;", "private:", "int _n;", "};",
          "inline void* Ring::Next(void*& c)", "inline int Ring::Size () const"},
         {{"mylib/ring.cpp",
           {"void Move (Handle to);", "static int Count (long n);", "};", "void Cursor::Move(void* to)",
            "int Cursor::Count(long int n)"}}}},
        {"definitions with other array bounds in their parameters",
         {{"mylib/grid.h",
           "#ifndef MYLIB_GRID_H\n#define MYLIB_GRID_H\n\nclass Grid\n{\npublic:\n"
           "    template <class T> void Pack(const T in[4], T out[9]);\n    static int Count(const int cells[4]);\n"
           "    int Sum(const int rows[2][3]) const;\n};\n\n"
           "template <class T> void Grid::Pack(const T in[9], T out[9])\n{\n    out[0] = in[0];\n}\n\n"
           "inline int Grid::Count(const int values[])\n{\n    return values[0];\n}\n\n"
           "inline int Grid::Sum(const int rows[][3]) const\n{\n    return rows[0][0];\n}\n\n#endif\n"}},
         {},
         "mylib/grid.h",
         {"public:", "template < class T > void Pack (const T in[4], T out[9]);",
          "static inline int Count (const int values[4]);", "inline int Sum (const int rows[2][3]) const;", "};",
          "template < class T >", "void Grid::Pack (const T in[4], T out[9])", "inline int Grid::Count (const int values[4])",
          "inline int Grid::Sum (const int rows[2][3]) const"}},
        {"member template defined under another name for its template parameter",
         {{"mylib/box.h",
           "#ifndef MYLIB_BOX_H\n#define MYLIB_BOX_H\n\nstruct Item\n{\n    int n;\n};\n\nclass Box\n{\npublic:\n"
           "    template <class T> void Put(const T& value);\n    template <typename K, int N> int Fill(K (&keys)[N]);\n"
           "    template <class Item> int Take(const Item& item);\n\n"
           "private:\n    int _n;\n};\n\n"
           "template <class U> void Box::Put(const U& value)\n{\n    _n = sizeof(U) + sizeof(value);\n}\n\n"
           "template <class V, int M> int Box::Fill(V (&keys)[M])\n{\n    return M + sizeof(keys[0]);\n}\n\n"
           "template <class W> int Box::Take(const W& item)\n{\n    Item first = {1};\n    return first.n + sizeof(item);\n}\n\n"
           "#endif\n"}},
         {},
         "mylib/box.h",
         {"public:", "template < class T > void Put (const T& value);",
          "template < typename K, int N > int Fill (K (&keys)[N]);", "template < class Item > int Take (const Item& item);",
          "private:", "int _n;", "};", "template < class T >", "void Box::Put (const T& value)",
          "_n = sizeof(T) + sizeof(value);", "template < typename K, int N >", "int Box::Fill (K (&keys)[N])",
          "return N + sizeof(keys[0]);", "template <class W> int Box::Take(const W& item)", "Item first = {1};"}},
        {"definition naming a parameter's type through an object-like macro",
         {{"mylib/buffer.h",
           "#ifndef MYLIB_BUFFER_H\n#define MYLIB_BUFFER_H\n\n#define MYLIB_SIZE unsigned long\n\nclass Buffer\n{\npublic:\n"
           "    void Resize(MYLIB_SIZE n);\n    static void Grow(unsigned long n);\n};\n\n"
           "inline void Buffer::Resize(unsigned long n)\n{\n    (void)n;\n}\n\n"
           "inline void Buffer::Grow(MYLIB_SIZE n)\n{\n    (void)n;\n}\n\n#endif\n"}},
         {},
         "mylib/buffer.h",
         {"public:", "void Resize (MYLIB_SIZE n);", "static void Grow (unsigned long n);", "};",
          "inline void Buffer::Resize(unsigned long n)", "inline void Buffer::Grow(MYLIB_SIZE n)"}},
        // ---- extern declarations of objects of a class
        {"extern object of a class declared ahead only",
         {{"mylib/defaults.h",
           "#ifndef MYLIB_DEFAULTS_H\n#define MYLIB_DEFAULTS_H\n\nstruct Defaults;\nextern Defaults default_values;\n\n"
           "const Defaults& defaults();\n\n#endif\n"}},
         {},
         "mylib/defaults.h",
         {"struct Defaults;", "extern Defaults default_values;", "const Defaults & defaults();"}},
        {"extern object of a class defined before it",
         {{"mylib/options.h",
           "#ifndef MYLIB_OPTIONS_H\n#define MYLIB_OPTIONS_H\n\nstruct Options\n{\n    int size;\n};\n\n"
           "extern Options default_options;\nextern Options table[4];\nextern \"C\" Options c_options;\n"
           "extern Options first_options = {1};\nOptions local_options;\n\n#endif\n"}},
         {},
         "mylib/options.h",
         {"int size;", "};", "extern Options default_options;", "extern Options table[4];",
          "extern \"C\" Options c_options;", "extern Options first_options = {1};", "Options local_options;"}},
        // ---- definitions of static members and of objects of a namespace
        {"static members defined spelled otherwise than declared",
         {{"mylib/table.h",
           "#ifndef MYLIB_TABLE_H\n#define MYLIB_TABLE_H\n\ntypedef void* Handle;\n\nstruct Cell\n{\n    Cell(int n) : n(n) {}\n"
           "    int n;\n};\n\nclass Table\n{\npublic:\n    typedef unsigned size_type;\n\n    static size_type count;\n"
           "    static int cells[];\n    static Handle first;\n    static Cell origin;\n    static const char* names[2];\n};\n\n"
           "Table::size_type Table::count;\nint Table::cells[4];\nvoid* Table::first;\nCell Table::origin(1);\n"
           "const char* Table::names[2];\n\n#endif\n"}},
         {},
         "mylib/table.h",
         {"public:", "typedef unsigned size_type;", "static size_type count;", "static int cells [ ];",
          "static Handle first;", "static Cell origin;", "static const char * names [2];", "};",
          "Table::size_type Table::count;", "int Table::cells[4];", "void* Table::first;", "Cell Table::origin(1);",
          "const char * Table::names[2];"}},
        {"object of a namespace defined with its qualified name",
         {{"mylib/units.h",
           "#ifndef MYLIB_UNITS_H\n#define MYLIB_UNITS_H\n\nstruct Unit\n{\n    int scale;\n};\n\n"
           "namespace units\n{\nextern Unit metre;\n}\n\nUnit units::metre = {1};\n\n#endif\n"}},
         {},
         "mylib/units.h",
         {"namespace units {", "extern Unit metre;", "}", "Unit units::metre = {1};"}},
    };
    // 'extern Defaults default_values;' names a class that is declared but not defined; without
    // 'extern' it would define an object of an incomplete type and not compile. In options.h five
    // similar objects differ just in linkage and initializer, and 'extern Options first_options =
    // {1};' is a definition in spite of its 'extern'. 'Unit units::metre = {1};' defines an object
    // of a namespace, so 'units' must not be taken for a class that lacks a member metre.
    for (const Case& c : cases) ExpectRounds(c);
}

// A suite for a file name that also occurs among the files the import itself uses.
class HeaderRoundsOwnModulesTest : public HeaderRoundsTest {};

// A module found by the end of its name alone could be the wrong one here, so the include has to
// be kept by what the source wrote.
TEST_F(HeaderRoundsOwnModulesTest, ClassicConstructsComeBackCompiling) {
    // net/types.hpp is not imported, so to the import 'peer' is a word without a class. The
    // include line must come back exactly, because peer is declared nowhere else: were it lost or
    // replaced, the members remote and _peer would not compile.
    const Case cases[] = {
        {"an include of a file not imported named like the import's own types file",
         {{"mylib/client.hpp",
           "#ifndef MYLIB_CLIENT_HPP\n#define MYLIB_CLIENT_HPP\n\n#include \"net/types.hpp\"\n\n"
           "namespace net {\nclass Client\n{\npublic:\n    peer remote() const { return _peer; }\n"
           "    std::string name() const { return _peer.name; }\n\nprivate:\n    peer _peer;\n};\n}\n\n#endif\n"}},
         {{"net/types.hpp",
           "#ifndef NET_TYPES_HPP\n#define NET_TYPES_HPP\n\n#include <string>\n\n"
           "namespace net {\nstruct peer\n{\n    std::string name;\n    int port;\n};\n}\n\n#endif\n"}},
         "mylib/client.hpp",
         {"#include \"net/types.hpp\"", "namespace net {", "class Client", "public:", "inline peer remote () const;",
          "private:", "peer _peer;"}},
    };
    // The quoted path 'net/types.hpp' does not exist beside the generated client.hpp. The compiler
    // finds it from the root of 'original', the second folder on the include path.
    for (const Case& c : cases) ExpectRounds(c);
}

// Braces inside a declaration, and calls of a macro the import cannot tell
// alone in a class body.
class HeaderRoundsBracesAndCallsTest : public HeaderRoundsTest {};

// Two things a reader of text may cut too early or too late: a declaration that holds braces of
// its own, and a macro call whose ';' may or may not be there. A semicolon too many would mostly
// still compile, so it takes the expected lines to notice one.
TEST_F(HeaderRoundsBracesAndCallsTest, DeclarationsKeepTheirBracesAndCallsTheirSemicolons) {
    // A call with its ';' before and after a class whose call has none, in
    // the file read first and in the one read last.
    const std::string fog =
        "#ifndef MYLIB_FOG_H\n#define MYLIB_FOG_H\n\n#include <mylib/meta.h>\n\n"
        "class Fog\n{\npublic:\n    META_ATTR(gfx, Fog, FOG);\n    int density;\n};\n\n"
        "class Mist\n{\npublic:\n    META_ATTR(gfx, Mist, MIST)\n    float level;\n};\n\n"
        "class Haze\n{\npublic:\n    Haze(int n);\n    META_ATTR(gfx, Haze, HAZE);\n\nprivate:\n    int n;\n};\n\n#endif\n";
    // The call stands before a constructor and has its ';'. fog.h calls the same macro in both
    // ways, so whichever file is read first must not settle the question for the other.
    const std::string cloud =
        "#include <mylib/meta.h>\n\nclass Cloud\n{\npublic:\n    META_ATTR(gfx, Cloud, CLOUD);\n    Cloud();\n};\n";
    // The macro expands to a complete function: META_ATTR(gfx, Fog, FOG) gives a static FogTag
    // that returns "gfx.FOG". Since a function body needs no ';' after it, the call compiles with
    // and without one.
    const std::string meta =
        "#ifndef MYLIB_META_H\n#define MYLIB_META_H\n\n"
        "#define META_ATTR(lib, name, tag) static const char* name##Tag() { return #lib \".\" #tag; }\n\n#endif\n";
    // Fog and Haze have the semicolon, Mist between them has none. The lines ask for this
    // difference call by call.
    const std::vector<std::string> callLines = {"class Fog", "META_ATTR(gfx, Fog, FOG);", "int density;",
                                                "class Mist", "META_ATTR(gfx, Mist, MIST)", "float level;",
                                                "class Haze", "Haze (int n);", "META_ATTR(gfx, Haze, HAZE);",
                                                "private:", "int n;"};
    // Shared by the two orders below, so both must arrive at the same text for cloud.h.
    const std::vector<std::string> cloudLines = {"META_ATTR(gfx, Cloud, CLOUD);", "Cloud ();"};
    // 'std::is_enum<T>{}' has braces inside template arguments. Taken for the start of a body, the
    // first of them would end the head of Number's constructor in the middle of the list. The same
    // form stands in a default argument, 'Pair p = Pair{1, 2}', in the initializer 'Pair{4, 5}.x',
    // in an array bound and in base lists. EnumFlag's base is a class template and is modelled,
    // which shows in the added 'public'; Tagged's base is the member '::type' of one and stays as
    // written.
    const Case cases[] = {
        {"braces in a default template argument before functions and data members",
         {{"mylib/number.h",
           "#ifndef MYLIB_NUMBER_H\n#define MYLIB_NUMBER_H\n\n#include <type_traits>\n\nstruct Pair\n{\n    int x;\n    int y;\n};\n\n"
           "class Number\n{\npublic:\n"
           "    template <typename T, typename = typename std::enable_if<std::is_enum<T>{}>::type>\n"
           "    Number(T e) : value(static_cast<int>(e)) {}\n"
           "    template <typename T, typename std::enable_if<std::is_integral<T>{}, int>::type = 0>\n"
           "    void set(T v) { value = static_cast<int>(v); }\n"
           "    int scaled(Pair p = Pair{1, 2}) const { return value * p.y; }\n    int get() const;\n\n"
           "    int value = Pair{4, 5}.x;\n    static constexpr int count = std::integral_constant<int, 3>{} + 1;\n"
           "    char buffer[sizeof(Pair{})];\n\nprivate:\n    int hidden;\n};\n\n"
           "inline int Number::get() const { return value + hidden; }\n\n"
           "template <typename T, typename = typename std::enable_if<std::is_enum<T>{}>::type>\n"
           "inline int convert(T e) { return static_cast<int>(e); }\n\n"
           "template <typename T>\nstruct EnumFlag : std::integral_constant<bool, std::is_enum<T>{}>\n{\n    int flag;\n};\n\n"
           "template <typename T>\nstruct Tagged : std::enable_if<std::is_enum<T>{}, Pair>::type\n{\n    int tag;\n};\n\n#endif\n"}},
         {},
         "mylib/number.h",
         {"class Number", "public:",
          "template < typename T, typename = typename std::enable_if<std::is_enum<T>{}>::type > inline Number (T e);",
          "template < typename T, typename std::enable_if<std::is_integral<T>{}, int>::type = 0 > inline void set (T v);",
          "inline int scaled (Pair p = Pair{1, 2}) const;", "inline int get () const;", "int value = Pair{4, 5}.x;",
          "static constexpr int count = std::integral_constant<int, 3>{} + 1;", "char buffer [sizeof(Pair{})];",
          "private:", "int hidden;", "};", "inline  Number::Number (T e)", "inline void Number::set (T v)",
          "template <typename T, typename = typename std::enable_if<std::is_enum<T>{}>::type> inline int convert(T e)",
          "struct EnumFlag : public std::integral_constant< bool, std::is_enum<T>{} >", "int flag;",
          "struct Tagged : std::enable_if<std::is_enum<T>{}, Pair>::type", "int tag;"}},
        {"macro calls alone with and without their semicolon, the file with them first",
         {{"mylib/fog.h", fog},
          {"mylib/cloud.h", cloud}},
         {{"mylib/meta.h", meta}},
         "mylib/fog.h",
         callLines,
         {{"mylib/cloud.h", cloudLines}}},
        {"macro calls alone with and without their semicolon, the file with them last",
         {{"mylib/cloud.h", cloud},
          {"mylib/fog.h", fog}},
         {{"mylib/meta.h", meta}},
         "mylib/fog.h",
         callLines,
         {{"mylib/cloud.h", cloudLines}}},
    };
    // The last two cases are one library in two orders, with equal expectations for both files.
    // cloud.h is not included by fog.h, so clang reads it separately, and meta.h reaches the
    // compiler from 'original' alone.
    for (const Case& c : cases) ExpectRounds(c);
}

// A class whose head a macro of the file gives, its '};' written after the
// members: the ';' stays after the brace, and so does one after a namespace;
// a constructor with an initializer list there stays as written.
TEST_F(HeaderRoundsBracesAndCallsTest, BracesClosingAMacroOpenedClassKeepTheirSemicolon) {
    // MYLIB_ATTRIBUTE(_deleted, bool) expands to a struct head with its opening brace, so in the
    // file itself the '};' after the constructor closes a brace that is not to be seen. The
    // constructor also has its initializer 'wrapper(value) {}' on a separate line. Dropping the
    // ';' would leave the struct without its end and break the compilation; the ';' after the
    // closing brace of namespace more is needless for C++, but is part of the text and stays.
    const Case cases[] = {
        {"classes opened by a macro in a namespace",
         {{"mylib/attr.h",
           "#ifndef MYLIB_ATTR_H\n#define MYLIB_ATTR_H\n\nnamespace detail {\ntemplate <typename T> struct wrapper {\n"
           "    T value;\n    constexpr explicit wrapper(const T& v) : value(v) {}\n};\n}\n\n"
           "#define MYLIB_ATTRIBUTE(_name, _type) \\\n    struct _name : public detail::wrapper<_type> { \\\n"
           "        using handler = int;\n\nnamespace attr {\n\n    MYLIB_ATTRIBUTE(_deleted, bool)\n"
           "        constexpr explicit _deleted(bool value = true) noexcept :\n            wrapper(value) {}\n    };\n\n"
           "    MYLIB_ATTRIBUTE(_visible, bool)\n        constexpr explicit _visible(bool value = true) noexcept :\n"
           "            wrapper(value) {}\n    };\n\n    MYLIB_ATTRIBUTE(_stamp, long)\n"
           "        constexpr explicit _stamp(long value) noexcept :\n            wrapper(value) {}\n"
           "        explicit _stamp(const char* value) :\n            wrapper(value ? 1 : 0) {}\n    };\n\n"
           "    int after(int);\n}\n\nnamespace more {\nint last(int);\n};\n\n#endif\n"}},
         {},
         "mylib/attr.h",
         {"MYLIB_ATTRIBUTE(_deleted, bool)", "wrapper(value) {}", "};", "MYLIB_ATTRIBUTE(_visible, bool)",
          "wrapper(value) {}", "};", "MYLIB_ATTRIBUTE(_stamp, long)", "explicit _stamp(const char* value) :",
          "wrapper(value ? 1 : 0) {}", "};", "int after(int);", "}", "int last(int);", "};"}},
    };
    // Three structs opened this way follow one another, the last with two constructors, so a brace
    // counted wrongly in one would move the ends of those after it. 'int after(int);' and 'int
    // last(int);' are there to show that reading goes on properly behind them.
    for (const Case& c : cases) ExpectRounds(c);
}

// Methods whose heads hold words that may mean otherwise out of their class:
// their bodies stay in it, and where they move out they read back the same.
class HeaderRoundsHeadWordsTest : public HeaderRoundsTest {};

// The rule under test: a body may leave the class if the head, read after the class and with the
// class's name added where needed, means the same. The cases go through the kinds of words which
// can fail this: unknown macros, macros with a limited life, members, and types of a base.
TEST_F(HeaderRoundsHeadWordsTest, BodiesMoveOutOnlyWhereEveryWordOfTheHeadMeansTheSame) {
    // In Bytes, LIB_FORCE_INLINE comes from a header not imported and keeps its bodies inside,
    // while LIB_CX is defined in the file as constexpr and size moves out with it. LIM_CONSTEXPR
    // is undefined again before the class ends, so behind the class the word would have no
    // meaning: Small and Large stay, Middle moves. Tagged names its own members IsTag, Plain and
    // Size in heads, as in 'std::array<int, Size> pair() const', and those bodies stay as well.
    const Case cases[] = {
        {"a word not read beside the specifiers of an inline method",
         {{"mylib/bytes.h",
           "#ifndef MYLIB_BYTES_H\n#define MYLIB_BYTES_H\n\n#include \"config.h\"\n\n#define LIB_CX constexpr\n\nclass Bytes\n{\npublic:\n"
           "    static LIB_FORCE_INLINE unsigned short swap16(unsigned short v) { return (unsigned short)((v << 8) | (v >> 8)); }\n"
           "    LIB_FORCE_INLINE int twice(int v) const { return 2 * v; }\n"
           "    LIB_CX int size() const { return 4; }\n"
           "    static unsigned short swapped(unsigned short v) { return swap16(v); }\n};\n\n#endif\n"}},
         {{"mylib/config.h", "#define LIB_FORCE_INLINE inline __attribute__((always_inline))\n"}},
         "mylib/bytes.h",
         {"class Bytes", "public:", "static LIB_FORCE_INLINE unsigned short swap16 (unsigned short v)", "{",
          "return (unsigned short)((v << 8) | (v >> 8));", "}", "LIB_FORCE_INLINE int twice (int v) const", "{",
          "return 2 * v;", "}", "LIB_CX inline int size () const;", "static inline unsigned short swapped (unsigned short v);",
          "};", "LIB_CX inline int Bytes::size () const", "inline unsigned short Bytes::swapped (unsigned short v)"}},
        {"a macro defined and undefined in the class",
         {{"mylib/limits.h",
           "#ifndef MYLIB_LIMITS_H\n#define MYLIB_LIMITS_H\n\nclass Limits\n{\npublic:\n#define LIM_CONSTEXPR constexpr\n"
           "    static LIM_CONSTEXPR double Small() { return 1e-9; }\n    static LIM_CONSTEXPR double Large() { return 1e9; }\n"
           "#undef LIM_CONSTEXPR\n    static double Middle() { return 1.0; }\n};\n\n#endif\n"}},
         {},
         "mylib/limits.h",
         {"class Limits", "public:", "#define LIM_CONSTEXPR constexpr", "static LIM_CONSTEXPR double Small ()", "{",
          "return 1e-9;", "}", "static LIM_CONSTEXPR double Large ()", "{", "return 1e9;", "}", "#undef LIM_CONSTEXPR",
          "static inline double Middle ();", "};", "inline double Limits::Middle ()"}},
        {"members named in the heads of member templates",
         {{"mylib/tagged.h",
           "#ifndef MYLIB_TAGGED_H\n#define MYLIB_TAGGED_H\n\n#include <array>\n#include <type_traits>\n\nclass Tagged\n{\npublic:\n"
           "    template <class T> struct IsTag;\n    template <class T> using Plain = typename std::remove_cv<T>::type;\n"
           "    enum { Size = 2 };\n\n"
           "    template <class T, typename std::enable_if<IsTag<T>::value, int>::type = 0>\n"
           "    Tagged(const T& t) : n(0) { (void)t; }\n\n"
           "    template <class T, typename std::enable_if<!IsTag<Plain<T> >::value, int>::type = 0>\n"
           "    int get(const T& t) const { (void)t; return n; }\n\n"
           "    std::array<int, Size> pair() const { return {{n, n}}; }\n"
           "    template <class T> T twice(const T& t) const { return t + t; }\n\n    int n;\n};\n\n"
           "template <class T> struct Tagged::IsTag { static const bool value = false; };\n\n#endif\n"}},
         {},
         "mylib/tagged.h",
         {"class Tagged", "public:", "template <class T> struct IsTag;",
          "template < class T, typename std::enable_if<IsTag<T>::value, int>::type = 0 > Tagged (const T& t)",
          ": n(0)", "{", "(void)t;", "}",
          "template < class T, typename std::enable_if<!IsTag<Plain<T> >::value, int>::type = 0 > int get (const T& t) const",
          "{", "std::array<int, Size> pair () const", "{", "return {{n, n}};", "}",
          "template < class T > inline T twice (const T& t) const;", "int n;", "};", "template < class T >",
          "inline T Tagged::twice (const T& t) const",
          "template <class T> struct Tagged::IsTag { static const bool value = false; };"}},
        {"a type nested in a base of the class around",
         {{"mylib/any.h",
           "#ifndef MYLIB_ANY_H\n#define MYLIB_ANY_H\n\nclass Any\n{\npublic:\n    class placeholder\n    {\n    public:\n"
           "        virtual ~placeholder() {}\n        virtual placeholder* clone() const = 0;\n    };\n};\n\n"
           "class Number : public Any\n{\n    class Holder : public placeholder\n    {\n    public:\n"
           "        virtual placeholder* clone() const { return new Holder(*this); }\n    };\n};\n\n#endif\n"}},
         {},
         "mylib/any.h",
         {"class Number : public Any", "private:", "class Holder : public placeholder", "public:",
          "virtual inline placeholder * clone () const;", "};", "inline Number::placeholder * Number::Holder::clone () const"}},
        {"types a base named through its namespace declares",
         {{"mylib/band.h",
           "#ifndef MYLIB_BAND_H\n#define MYLIB_BAND_H\n\nnamespace lib {\nnamespace detail {\nclass Base\n{\npublic:\n"
           "    typedef long Index;\n    typedef double Scalar;\n};\n}\n\n"
           "class Wrapper : public detail::Base\n{\npublic:\n"
           "    const Scalar* data() const { return &_s; }\n    Index size() const { return 1; }\nprivate:\n    Scalar _s;\n};\n\n"
           "template <typename D>\nclass BandBase : public detail::Base\n{\npublic:\n    Index supers() const { return 1; }\n"
           "};\n}\n\n#endif\n"}},
         {},
         "mylib/band.h",
         {"class Wrapper : public detail::Base", "public:", "inline const Scalar * data () const;", "inline Index size () const;",
          "private:", "Scalar _s;", "};", "inline const Wrapper::Scalar * Wrapper::data () const",
          "inline Wrapper::Index Wrapper::size () const", "class BandBase : public detail::Base", "public:",
          "Index supers () const;", "};", "template < typename D >",
          "inline typename BandBase< D >::Index BandBase< D >::supers () const"}},
    };
    // The last two cases let the body go, but with a qualified type. placeholder is a class nested
    // in Any, which Number inherits, so Holder's method returns 'Number::placeholder *' out of its
    // class. In band.h, Index and Scalar come from detail::Base: Wrapper::size returns
    // 'Wrapper::Index', and in the template BandBase, whose base does not depend on D, the type is
    // 'typename BandBase< D >::Index'.
    for (const Case& c : cases) ExpectRounds(c);
}

// A member template of a class with a base the model does not hold,
// defined after a declaration its body uses: the definition stays where it
// was written, after that declaration.
TEST_F(HeaderRoundsHeadWordsTest, MemberTemplatesDefinedAfterWhatTheyUseStayThere) {
    // ShowThenDo passes EVT_CLOSED, which is declared between the class and the definition. The
    // name does not depend on the template's parameter, so it must be declared before the
    // definition is read, not merely before a call. Moved up directly behind the class, the
    // definition would not compile. The base std::string is a library class without a counterpart
    // in the model.
    const Case cases[] = {
        {"a dialog's member template using an event declared after the class",
         {{"mylib/dialog.h",
           "#ifndef MYLIB_DIALOG_H\n#define MYLIB_DIALOG_H\n\n#include <string>\n\n"
           "class Dialog : public std::string\n{\npublic:\n    void ShowModal();\n    template <typename Functor>\n"
           "    void ShowThenDo(const Functor& onEnd);\n    int code;\n};\n\nextern const int EVT_CLOSED;\n\n"
           "template <typename Functor>\nvoid Dialog::ShowThenDo(const Functor& onEnd)\n{\n    onEnd(EVT_CLOSED);\n"
           "    ShowModal();\n}\n\n#endif\n"}},
         {},
         "mylib/dialog.h",
         {"template < typename Functor > void ShowThenDo (const Functor& onEnd);", "};",
          "extern const int EVT_CLOSED;", "void Dialog::ShowThenDo (const Functor& onEnd)", "onEnd(EVT_CLOSED);"}},
    };
    // The expected lines fix the order: end of the class, then EVT_CLOSED, then the definition.
    // Later rounds start from that text and may not move it either.
    for (const Case& c : cases) ExpectRounds(c);
}

// Declarations and definitions that stand at file level: objects, static members of a
// specialization, and members defined in branches of a conditional.
class HeaderRoundsFileLevelFormsTest : public HeaderRoundsTest {};

// Objects of a model class come back declaring the same objects, whichever
// way they are initialised: written with '=', the initializer keeps it.
TEST_F(HeaderRoundsFileLevelFormsTest, ObjectsComeBackWithTheirInitializers) {
    // The forms are not interchangeable. 'Options b = 3;' converts through the constructor and
    // gives size 3, 'Options c(4, 5);' gives 9, and 'Options a = Options();' gives 0. In the
    // source file 'Options m(4, 5)' comes back spelled 'm ( 4, 5 )', whereas the forms with braces
    // or '=' keep their text. 'Holder<int> k = Holder<int>();' shows the same for an instance of a
    // class template.
    const Case cases[] = {
        {"objects of a class initialised in every form",
         {{"mylib/options.h",
           "#ifndef MYLIB_OPTIONS_H\n#define MYLIB_OPTIONS_H\n\nstruct Options\n{\n    Options() : size(0) {}\n"
           "    Options(int n, int m = 0) : size(n + m) {}\n    int size;\n};\n\n"
           "template <class T>\nstruct Holder\n{\n    T value;\n};\n\n"
           "Options a = Options();\nOptions b = 3;\nOptions c(4, 5);\nOptions d{6, 7};\nOptions e = {8};\n"
           "Options f = Options(9);\nOptions g = Options{};\nOptions h = Options{1, 2};\nOptions i{};\n"
           "Options j = {};\n"
           "Holder<int> k = Holder<int>();\nextern Options l;\n\n#endif\n"},
          {"mylib/options.cpp",
           "#include \"mylib/options.h\"\n\n"
           "Options l = Options();\nOptions m(4, 5);\nOptions n{6, 7};\nOptions o = {8};\nOptions p = Options(9);\n"
           "Holder<long> q = Holder<long>{};\nextern \"C\" Options r(1, 2);\n"}},
         {},
         "mylib/options.h",
         {"Options a = Options();", "Options b = 3;", "Options c(4, 5);", "Options d{6, 7};", "Options e = {8};",
          "Options f = Options(9);", "Options g = Options{};", "Options h = Options{1, 2};", "Options i{};",
          "Options j = {};", "Holder<int> k = Holder<int>();", "extern Options l;"},
         {{"mylib/options.cpp",
           {"Options l = Options();", "Options m ( 4, 5 );", "Options n{6, 7};", "Options o = {8};",
            "Options p = Options(9);", "Holder<long> q = Holder<long>{};", "extern \"C\" Options r(1, 2);"}}}},
    };
    // options.cpp includes its header and is not reached by it, so clang reads it separately. It
    // defines the object l, which the header declares with 'extern'; if that word were lost, the
    // source file would see two definitions of l and stop compiling.
    for (const Case& c : cases) ExpectRounds(c);
}

// Static members of a specialization of a library's class template,
// defined out of it: each definition comes back as written, 'inline' and
// the specialization's arguments where they stand.
TEST_F(HeaderRoundsFileLevelFormsTest, MembersOfAnUnheldSpecializationComeBackAsWritten) {
    // The specialization belongs to namespace std, and its primary template is not part of the
    // model. 'numeric_limits<::mylib::diff_t>' has '<::', which C++ since C++11 reads as '<' and
    // '::'; it comes back without a blank put in. One of the definitions begins with 'inline
    // constexpr' and the other with 'constexpr' alone, over two lines, and each keeps its own
    // words.
    const Case cases[] = {
        {"numeric_limits of a class of the library",
         {{"mylib/diff.h",
           "#ifndef MYLIB_DIFF_H\n#define MYLIB_DIFF_H\n\n#include <limits>\n\nnamespace mylib {\nstruct diff_t { long v; };\n}\n\n"
           "namespace std\n{\n    template<>\n    struct numeric_limits<::mylib::diff_t>\n    {\n"
           "        static constexpr bool is_signed = true;\n"
           "        static constexpr std::float_round_style round_style = std::round_toward_zero;\n    };\n\n"
           "    inline constexpr bool numeric_limits<::mylib::diff_t>::is_signed;\n"
           "    constexpr std::float_round_style\n        numeric_limits<::mylib::diff_t>::round_style;\n}\n\n"
           "int after(int);\n\n#endif\n"}},
         {},
         "mylib/diff.h",
         {"inline constexpr bool numeric_limits<::mylib::diff_t>::is_signed;", "constexpr std::float_round_style",
          "numeric_limits<::mylib::diff_t>::round_style;", "int after(int);"}},
    };
    // The function after the namespace is asked for as well: a definition whose owner is unknown
    // must not take along the text that follows it.
    for (const Case& c : cases) ExpectRounds(c);
}

// A member defined in several branches of a conditional keeps its
// declaration; each definition comes back as written in its branch. A
// second header defines the first branch's macro and includes the first:
// clang reads it alone, so the definitions compile in both branches.
TEST_F(HeaderRoundsFileLevelFormsTest, DefinitionsInBranchesComeBackAsWritten) {
    // Builds a header that defines one macro and then includes the header under test. Read by
    // clang alone, it shows the branch which the plain header skips. The include guard is the same
    // in each header built this way, so one translation unit can take just one of them.
    auto defining = [](const char* macro, const std::string& included) {
        return "#ifndef MYLIB_DEFINED_H\n#define MYLIB_DEFINED_H\n\n#define " + std::string(macro) + "\n#include \"" +
               included + "\"\n\n#endif\n";
    };
    // Clock::now has a body in both branches. Neither can be the one body of the member, so both
    // stay as written and the declaration shows no 'inline'. Meter::then is defined in the '#elif'
    // branch alone and is taken as the member's: its declaration becomes 'inline long then ()
    // const;' and the definition gets the generator's spacing, but stays in its branch. In Stamp
    // the two definitions stand in separate conditionals, so the first is joined to the member and
    // the second kept as text.
    const Case cases[] = {
        {"two definitions of a method under #if and #else",
         {{"mylib/clock.h",
           "#ifndef MYLIB_CLOCK_H\n#define MYLIB_CLOCK_H\n\nclass Clock\n{\npublic:\n    long now() const;\n};\n\n"
           "#if defined(USE_FAST_CLOCK)\ninline long Clock::now() const { return 1; }\n#else\n"
           "inline long Clock::now() const { return 2; }\n#endif\n\n#endif\n"},
          {"mylib/fast.h", defining("USE_FAST_CLOCK", "mylib/clock.h")}},
         {},
         "mylib/clock.h",
         {"public:", "long now () const;", "};", "#if defined(USE_FAST_CLOCK)",
          "inline long Clock::now() const { return 1; }", "#else", "inline long Clock::now() const { return 2; }",
          "#endif"}},
        {"definitions under #ifdef, #elif and #else",
         {{"mylib/meter.h",
           "#ifndef MYLIB_METER_H\n#define MYLIB_METER_H\n\nclass Meter\n{\npublic:\n    Meter();\n    ~Meter();\n"
           "    bool operator==(const Meter& other) const;\n    long now() const;\n    long then() const;\n\n"
           "private:\n    long _n;\n};\n\n"
           "#ifdef USE_FAST_CLOCK\ninline Meter::Meter() : _n(1) {}\ninline Meter::~Meter() {}\n"
           "inline bool Meter::operator==(const Meter& other) const { return _n == other._n; }\n"
           "inline long Meter::now() const { return 1; }\n"
           "#elif defined(USE_SLOW_CLOCK)\ninline Meter::Meter() : _n(2) {}\ninline Meter::~Meter() { _n = 0; }\n"
           "inline long Meter::now() const { return 2; }\ninline long Meter::then() const { return 2; }\n"
           "#else\ninline Meter::Meter() : _n(3) {}\ninline Meter::~Meter() {}\n"
           "inline bool Meter::operator==(const Meter&) const { return false; }\n"
           "inline long Meter::now() const { return 3; }\n#endif\n\n#endif\n"},
          {"mylib/fast.h", defining("USE_FAST_CLOCK", "mylib/meter.h")},
          {"mylib/slow.h", defining("USE_SLOW_CLOCK", "mylib/meter.h")}},
         {},
         "mylib/meter.h",
         {"public:", "Meter ();", "~Meter ();", "bool operator== (const Meter& other) const;", "long now () const;",
          "inline long then () const;", "private:", "long _n;", "};", "#ifdef USE_FAST_CLOCK",
          "inline Meter::Meter() : _n(1) {}", "inline Meter::~Meter() {}",
          "inline bool Meter::operator==(const Meter& other) const { return _n == other._n; }",
          "inline long Meter::now() const { return 1; }", "#elif defined(USE_SLOW_CLOCK)",
          "inline Meter::Meter() : _n(2) {}", "inline Meter::~Meter() { _n = 0; }",
          "inline long Meter::now() const { return 2; }", "inline long Meter::then () const", "return 2;", "#else",
          "inline Meter::Meter() : _n(3) {}", "inline Meter::~Meter() {}",
          "inline bool Meter::operator==(const Meter&) const { return false; }",
          "inline long Meter::now() const { return 3; }", "#endif"}},
        {"static members defined under #if and #else",
         {{"mylib/ticks.h",
           "#ifndef MYLIB_TICKS_H\n#define MYLIB_TICKS_H\n\nclass Ticks\n{\npublic:\n    static long start;\n"
           "    static long step;\n};\n\n#if defined(USE_FAST_CLOCK)\nlong Ticks::start = 1;\nlong Ticks::step;\n"
           "#else\n"
           "long Ticks::start = 2;\nlong Ticks::step;\n#endif\n\n#endif\n"},
          {"mylib/fast.h", defining("USE_FAST_CLOCK", "mylib/ticks.h")}},
         {},
         "mylib/ticks.h",
         {"public:", "static long start;", "static long step;", "};", "#if defined(USE_FAST_CLOCK)",
          "long Ticks::start = 1;", "long Ticks::step;", "#else", "long Ticks::start = 2;", "long Ticks::step;",
          "#endif"}},
        {"a method defined in its class under #ifdef and out of it under #else",
         {{"mylib/timer.h",
           "#ifndef MYLIB_TIMER_H\n#define MYLIB_TIMER_H\n\n#ifdef USE_FAST_CLOCK\nclass Timer\n{\npublic:\n"
           "    long now() const { return 1; }\n};\n#else\nclass Timer\n{\npublic:\n    long now() const;\n};\n"
           "inline long Timer::now() const { return 2; }\n#endif\n\n#endif\n"},
          {"mylib/fast.h", defining("USE_FAST_CLOCK", "mylib/timer.h")}},
         {},
         "mylib/timer.h",
         {"#ifdef USE_FAST_CLOCK", "class Timer", "public:", "long now() const { return 1; }", "};", "#else",
          "class Timer", "long now() const;", "};", "inline long Timer::now() const { return 2; }", "#endif"}},
        // Two conditionals: the first definition is the member's, the
        // second stays as written.
        {"a method defined under #ifdef and again under #ifndef",
         {{"mylib/stamp.h",
           "#ifndef MYLIB_STAMP_H\n#define MYLIB_STAMP_H\n\nclass Stamp\n{\npublic:\n    long now() const;\n};\n\n"
           "#ifdef USE_FAST_CLOCK\ninline long Stamp::now() const { return 1; }\n#endif\n\n"
           "#ifndef USE_FAST_CLOCK\ninline long Stamp::now() const { return 2; }\n#endif\n\n#endif\n"},
          {"mylib/fast.h", defining("USE_FAST_CLOCK", "mylib/stamp.h")}},
         {},
         "mylib/stamp.h",
         {"public:", "inline long now () const;", "};", "#ifdef USE_FAST_CLOCK", "inline long Stamp::now () const",
          "return 1;", "#endif", "#ifndef USE_FAST_CLOCK", "inline long Stamp::now() const { return 2; }", "#endif"}},
    };
    // The case's header does not include fast.h or slow.h, so ReadDeclarations takes them as files
    // of their own. For clock.h clang thus sees 'return 2' through use.h and 'return 1' through
    // fast.h. A definition that slipped out of its branch would be there twice in one of these
    // readings and not compile.
    for (const Case& c : cases) ExpectRounds(c);
}

// A call of a word the import cannot tell, alone at file level, after a
// class body of another file met the word without ';': the call keeps its
// own ';', and one without stays without, in either order of the files.
class HeaderRoundsFileLevelCallsTest : public HeaderRoundsTest {};

// Whether a call without ';' is complete cannot be told from one call alone when the macro is
// unknown. What one file shows about the word may help to read another, but must not change the
// semicolons written there.
TEST_F(HeaderRoundsFileLevelCallsTest, CallsKeepTheirSemicolonsInEitherOrder) {
    // Two calls without ';', one in the class body and one at file level directly before 'int
    // piers;'. The second is the delicate one: taken together, the call and the next line could
    // pass for one declaration.
    const std::string dock =
        "#ifndef MYLIB_DOCK_H\n#define MYLIB_DOCK_H\n\n#include <mylib/meta.h>\n\n"
        "class Dock\n{\npublic:\n    declare_type(Dock)\n    int berths;\n};\n\n"
        "declare_type(Pier)\nint piers;\n\n#endif\n";
    // The counterpart: the word occurs at file level alone and has its ';'.
    const std::string boat =
        "#ifndef MYLIB_BOAT_H\n#define MYLIB_BOAT_H\n\n#include <mylib/meta.h>\n\n"
        "class Boat\n{\npublic:\n    int length;\n};\n\ndeclare_type(Boat);\n\n#endif\n";
    // The macro gives a whole struct with its own semicolon: declare_type(Boat) declares BoatInfo.
    // A further ';' is then an empty declaration, so both ways of writing the call compile.
    const Files meta{{"mylib/meta.h", "#define declare_type(name) struct name##Info { int id; };\n"}};
    // The ';' after the last call is the point of this list.
    const std::vector<std::string> boatLines = {"class Boat", "public:", "int length;", "};", "declare_type(Boat);"};
    // dock.h is not the header of these cases, so its lines are asked for through linesOf.
    const std::map<std::string, std::vector<std::string>> dockLines = {
        {"mylib/dock.h", {"class Dock", "public:", "declare_type(Dock)", "int berths;", "};", "declare_type(Pier)",
                          "int piers;"}}};
    // The two cases differ in the order of the import and in nothing else; texts, header and
    // expected lines are the same objects.
    const Case cases[] = {
        {"a call with its semicolon at file level, the class body without one read first",
         {{"mylib/dock.h", dock}, {"mylib/boat.h", boat}}, meta, "mylib/boat.h", boatLines, dockLines},
        {"a call with its semicolon at file level, the class body without one read last",
         {{"mylib/boat.h", boat}, {"mylib/dock.h", dock}}, meta, "mylib/boat.h", boatLines, dockLines},
    };
    // boat.h does not include dock.h, so clang reads dock.h separately, and the structs DockInfo
    // and PierInfo are compared there.
    for (const Case& c : cases) ExpectRounds(c);
}

// Which words a declaration and its definition use for one type, and when the two may be brought
// together.
class HeaderRoundsDeclarationWordsTest : public HeaderRoundsTest {};

// A declaration in its class keeps the words it was read with: a type a base
// declares is qualified only in a definition written out of the class.
TEST_F(HeaderRoundsDeclarationWordsTest, DeclarationsKeepTheTypesOfBasesAsWritten) {
    // C++ looks up a return type before it knows the class, but the parameters after it. So 'const
    // Scalar& at(const Scalar& s) const' becomes 'inline const Wrapper::Scalar & Wrapper::at
    // (const Scalar& s) const': the class's name is added to the return type and not to the
    // parameter. In the class both stay 'Scalar', although the typedef belongs to Base. For the
    // nested Inner the type is found through the class around it, so twice returns
    // 'Wrapper::Scalar'.
    const Case cases[] = {
        {"types a base declares in methods, data members and a nested class",
         {{"mylib/wrapper.h",
           "#ifndef MYLIB_WRAPPER_H\n#define MYLIB_WRAPPER_H\n\nstruct Base\n{\n    typedef int Scalar;\n"
           "    struct Node { int v; };\n};\n\nstruct Wrapper : public Base\n{\n"
           "    const Scalar* data() const;\n    Scalar get() const { return _s; }\n"
           "    const Scalar& at(const Scalar& s) const { return s; }\n    Node* node() { return &_n; }\n"
           "    Scalar _s;\n    Node _n;\n    static Scalar count;\n    struct Inner\n    {\n"
           "        Scalar twice(Scalar v) const { return v + v; }\n    };\n};\n\n"
           "inline const Wrapper::Scalar* Wrapper::data() const\n{\n    return &_s;\n}\n\n#endif\n"}},
         {},
         "mylib/wrapper.h",
         {"struct Wrapper : public Base", "public:", "inline const Scalar * data () const;", "inline Scalar get () const;",
          "inline const Scalar & at (const Scalar& s) const;", "inline Node * node ();", "Scalar _s;", "Node _n;",
          "static Scalar count;", "struct Inner", "public:", "inline Scalar twice (Scalar v) const;", "};", "};",
          "inline Wrapper::Scalar Wrapper::get () const", "inline const Wrapper::Scalar & Wrapper::at (const Scalar& s) const",
          "inline Wrapper::Node * Wrapper::node ()", "inline Wrapper::Scalar Wrapper::Inner::twice (Scalar v) const",
          "inline const Wrapper::Scalar * Wrapper::data () const"}},
        {"types of a base named through its namespace and of a base class template",
         {{"mylib/band.h",
           "#ifndef MYLIB_BAND_H\n#define MYLIB_BAND_H\n\nnamespace lib {\nnamespace detail {\n"
           "struct Base { typedef double Scalar; };\n}\n\ntemplate <typename T>\nstruct Holder { typedef T Item; };\n\n"
           "struct Wrapper : public detail::Base\n{\n    Scalar get() const { return _s; }\n"
           "    const Scalar* data() const { return &_s; }\n    Scalar _s;\n};\n\n"
           "struct Numbers : public Holder<int>\n{\n    Item first() const { return _i; }\n"
           "    const Item* data() const { return &_i; }\n    void put(const Item& i) { _i = i; }\n"
           "    Item _i;\n};\n}\n\n#endif\n"}},
         {},
         "mylib/band.h",
         {"struct Wrapper : public detail::Base", "public:", "inline Scalar get () const;",
          "inline const Scalar * data () const;", "Scalar _s;", "};", "inline Wrapper::Scalar Wrapper::get () const",
          "inline const Wrapper::Scalar * Wrapper::data () const", "struct Numbers : public Holder< int >", "public:",
          "inline Item first () const;", "inline const Item * data () const;", "inline void put (const Item& i);",
          "Item _i;", "};", "inline Numbers::Item Numbers::first () const",
          "inline const Numbers::Item * Numbers::data () const", "inline void Numbers::put (const Item& i)"}},
        {"a class template whose base is a template",
         {{"mylib/list.h",
           "#ifndef MYLIB_LIST_H\n#define MYLIB_LIST_H\n\ntemplate <typename T>\nstruct Holder { typedef T Item; };\n\n"
           "template <typename T>\nstruct List : public Holder<T>\n{\n    typedef typename Holder<T>::Item Item;\n"
           "    const Item* data() const { return &_i; }\n    Item first() const { return _i; }\n"
           "    typename Holder<T>::Item last() const { return _i; }\n    Item _i;\n};\n\n#endif\n"}},
         {},
         "mylib/list.h",
         {"struct List : public Holder< T >", "public:", "const Item * data () const;", "Item first () const;",
          "typename Holder<T>::Item last () const;", "Item _i;", "};",
          "inline const typename List< T >::Item * List< T >::data () const",
          "inline typename List< T >::Item List< T >::first () const",
          "inline typename Holder<T>::Item List< T >::last () const"}},
        // In the nested class the base's type hides the one of the class around.
        {"a nested class whose base and the class around declare a type of one name",
         {{"mylib/outer.h",
           "#ifndef MYLIB_OUTER_H\n#define MYLIB_OUTER_H\n\n#include <vector>\n\nstruct Group { typedef short Element; };\n\n"
           "class Outer\n{\npublic:\n    typedef long Element;\n    class In : public Group\n    {\n    public:\n"
           "        Element get() const { return 1; }\n"
           "        std::vector<Element> all() const { return std::vector<Element>(1, get()); }\n"
           "        template <class U> Element put(U u, Element e) { return e + u; }\n    };\n"
           "    Element size() const { return 2; }\n};\n\n#endif\n"}},
         {},
         "mylib/outer.h",
         {"class In : public Group", "public:", "inline Element get () const;", "inline std::vector<Element> all () const;",
          "template < class U > inline Element put (U u, Element e);", "};", "inline Element size () const;", "};",
          "inline Outer::In::Element Outer::In::get () const", "inline std::vector<Outer::In::Element> Outer::In::all () const",
          "template < class U >", "inline Outer::In::Element Outer::In::put (U u, Element e)",
          "inline Outer::Element Outer::size () const"}},
    };
    // The last case tells two types of one name apart: Element is long in Outer, but in the nested
    // class In it is the short of In's base Group. Moved out, In's methods must say
    // 'Outer::In::Element', also within 'std::vector<Outer::In::Element>'; with 'Outer::Element'
    // the definition would return long and match no declaration. Outer's own size keeps
    // 'Outer::Element'.
    for (const Case& c : cases) ExpectRounds(c);
}

// A definition out of the class takes its declaration's words, where the
// definition is then written right with them; otherwise it is kept as
// written and the declaration stays as read.
TEST_F(HeaderRoundsDeclarationWordsTest, DefinitionsSpelledOtherwiseLeaveTheDeclarationAsRead) {
    // Text::size is declared with int and defined with 'Text::size_type', length the other way
    // round. Both definitions stay as written and their declarations as read. count uses size_type
    // on both sides and is joined. For resize, 'Text::size_type n' and 'size_type n' are the same
    // words apart from the class's name, so the definition takes the shorter form. The body of
    // fill advances its parameter with 'buffer++'; with the declaration's 'char* const buffer' it
    // would not compile, so it is kept.
    const Case cases[] = {
        {"definitions in the header spelling types otherwise",
         {{"mylib/text.h",
           "#ifndef MYLIB_TEXT_H\n#define MYLIB_TEXT_H\n\nclass Text\n{\npublic:\n    typedef int size_type;\n"
           "    int size() const;\n    size_type length() const;\n    size_type count() const;\n"
           "    void resize(size_type n);\n    void fill(char* const buffer);\n\nprivate:\n    int _n;\n};\n\n"
           "inline Text::size_type Text::size() const\n{\n    return _n;\n}\n\n"
           "inline int Text::length() const\n{\n    return _n;\n}\n\n"
           "inline Text::size_type Text::count() const\n{\n    return _n;\n}\n\n"
           "inline void Text::resize(Text::size_type n)\n{\n    _n = n;\n}\n\n"
           "inline void Text::fill(char* buffer)\n{\n    *buffer++ = 0;\n}\n\n#endif\n"}},
         {},
         "mylib/text.h",
         {"public:", "typedef int size_type;", "int size () const;", "size_type length () const;",
          "inline size_type count () const;", "inline void resize (size_type n);", "void fill (char* const buffer);",
          "private:", "int _n;", "};", "inline Text::size_type Text::size() const", "return _n;",
          "inline int Text::length() const", "return _n;", "inline Text::size_type Text::count () const", "return _n;",
          "inline void Text::resize (size_type n)", "_n = n;", "inline void Text::fill(char* buffer)",
          "*buffer++ = 0;"}},
        // The source file is compiled through the header that includes it.
        {"definitions in a source file spelling types otherwise",
         {{"mylib/text.h",
           "#ifndef MYLIB_TEXT_H\n#define MYLIB_TEXT_H\n\nclass Text\n{\npublic:\n    typedef int size_type;\n"
           "    int size() const;\n    size_type length() const;\n    size_type count() const;\n"
           "    void resize(size_type n);\n    static size_type total;\n\nprivate:\n    int _n;\n};\n\n#endif\n"},
          {"mylib/text.cpp",
           "#include \"text.h\"\n\nText::size_type Text::total;\n\nText::size_type Text::size() const\n{\n"
           "    return _n;\n}\n\nint Text::length() const\n{\n    return _n;\n}\n\n"
           "Text::size_type Text::count() const\n{\n    return _n;\n}\n\n"
           "void Text::resize(Text::size_type n)\n{\n    _n = n;\n}\n"}},
         {},
         "mylib/text.cpp",
         {"Text::size_type Text::total;", "Text::size_type Text::size() const", "return _n;", "int Text::length() const",
          "return _n;", "Text::size_type Text::count () const", "return _n;", "void Text::resize (size_type n)",
          "_n = n;"},
         {{"mylib/text.h",
           {"public:", "typedef int size_type;", "int size () const;", "size_type length () const;",
            "size_type count () const;", "void resize (size_type n);", "static size_type total;", "private:",
            "int _n;", "};"}}}},
    };
    // In the second case use.h includes the source file, which finds text.h beside itself in the
    // folder of the round. The header is thereby reached and needs no reading of its own, and its
    // declarations show no 'inline', since the definitions in text.cpp have none.
    for (const Case& c : cases) ExpectRounds(c);
}

// Pure virtual members with a definition, and macro calls between the members of a class.
class HeaderRoundsPureAndCallsTest : public HeaderRoundsTest {};

// A pure virtual member defined out of its class stays pure; its definition
// comes back as written in its place.
TEST_F(HeaderRoundsPureAndCallsTest, PureMembersDefinedOutOfTheClassStayPure) {
    // The text opens the include guard and leaves it open; each case adds what should follow the
    // classes and its own '#endif'. The destructor of Listener is pure and still needs a body,
    // because the destructor of a derived class calls it.
    const std::string engine =
        "#ifndef MYLIB_ENGINE_H\n#define MYLIB_ENGINE_H\n\nclass Engine;\n\n"
        "class Listener\n{\npublic:\n    virtual ~Listener() = 0;\n};\n\n"
        "class Serializable\n{\npublic:\n    virtual void serialize(Engine&) = 0;\n"
        "    virtual int version() const = 0;\n};\n\n";
    // C++ has no form that gives a member '= 0' and a body at once in the class. A definition
    // taken as the member's body would therefore cost either the '= 0' or the body. So the
    // declaration comes back as 'virtual ~Listener () =0;' without 'inline', and the definition as
    // text, 'inline Listener::~Listener() {}'. serialize has an unnamed parameter on both sides,
    // and none is invented for it.
    const Case cases[] = {
        {"pure members defined in the header",
         {{"mylib/engine.h",
           engine + "inline Listener::~Listener() {}\n\ninline void Serializable::serialize(Engine&) {}\n\n#endif\n"}},
         {},
         "mylib/engine.h",
         {"class Listener", "public:", "virtual ~Listener () =0;", "};", "class Serializable", "public:",
          "virtual void serialize (Engine&) =0;", "virtual int version () const =0;", "};",
          "inline Listener::~Listener() {}", "inline void Serializable::serialize(Engine&) {}"}},
        // The source file is compiled through the header that includes it.
        {"pure members defined in a source file",
         {{"mylib/engine.h", engine + "#endif\n"},
          {"mylib/engine.cpp",
           "#include \"engine.h\"\n\nListener::~Listener()\n{\n}\n\n"
           "int Serializable::version() const\n{\n    return 1;\n}\n"}},
         {},
         "mylib/engine.cpp",
         {"Listener::~Listener()", "{", "}", "int Serializable::version() const", "{", "return 1;", "}"},
         {{"mylib/engine.h",
           {"class Listener", "public:", "virtual ~Listener () =0;", "};", "class Serializable", "public:",
            "virtual void serialize (Engine&) =0;", "virtual int version () const =0;", "};"}}}},
    };
    // With the source file as the case's header, the compiler reads engine.cpp and through it
    // engine.h from the same round. version is pure in the class and returns 1 in the source;
    // serialize is defined in the first case and stays without a body in the second.
    for (const Case& c : cases) ExpectRounds(c);
}

// Calls of configured macros in a class body, given by a header not
// imported: each comes back with its arguments, with its ';' where it had
// one, and the member after it stays.
TEST_F(HeaderRoundsPureAndCallsTest, ConfiguredMacroCallsInAClassBodyComeBackAsWritten) {
    // window_macros.h is not imported, so the names have to be known to the import beforehand or
    // be kept as plain calls. _CLASSDEF(Window) has a ';' and _CLASSDEF(Frame) has none, although
    // the macro brings its own; DECLARE_RESPONSE_TABLE appears in both ways too, in two classes.
    // Each call is followed by a data member that would disappear if the reader looked for the end
    // of the call too far on.
    const Case cases[] = {
        {"configured macros called with and without a semicolon",
         {{"mylib/window.h",
           "#ifndef MYLIB_WINDOW_H\n#define MYLIB_WINDOW_H\n\n#include \"window_macros.h\"\n\n"
           "class Frame;\n\nclass Window\n{\npublic:\n    _CLASSDEF(Window);\n    int width;\n"
           "    _CLASSDEF(Frame)\n    int height;\n    DECLARE_RESPONSE_TABLE(Window)\n    int z;\n};\n\n"
           "class Frame\n{\npublic:\n    DECLARE_RESPONSE_TABLE(Frame);\n    int w;\n};\n\n#endif\n"}},
         {{"mylib/window_macros.h",
           "#define _CLASSDEF(name) typedef name* P##name;\n"
           "#define DECLARE_RESPONSE_TABLE(name) static int name##Table;\n"}},
         "mylib/window.h",
         {"class Window", "public:", "_CLASSDEF(Window);", "int width;", "_CLASSDEF(Frame)", "int height;",
          "DECLARE_RESPONSE_TABLE(Window)", "int z;", "};", "class Frame", "public:",
          "DECLARE_RESPONSE_TABLE(Frame);", "int w;", "};"}},
    };
    // The quoted include of window_macros.h is answered from 'original/mylib'. There the calls
    // become the typedefs PWindow and PFrame and the static members WindowTable and FrameTable.
    for (const Case& c : cases) ExpectRounds(c);
}


// Classes, unions, enumerations and namespaces that have no name in the source.
class HeaderRoundsUnnamedTypesTest : public HeaderRoundsTest {};

// Classes and enumerations without a name come back without one, with their
// declarators and their access.
TEST_F(HeaderRoundsUnnamedTypesTest, UnnamedTypesComeBackUnnamed) {
    // The lists of expected lines are empty here: what counts is that clang finds the same
    // declarations. The unnamed structs stack and heap in one union both have a member flags, so
    // they must not be merged for want of a name. '_pos, *_last' are two declarators of one
    // unnamed type and cannot be split into two declarations, which would give them two types.
    // 'static union' at file level needs its 'static', without which C++ does not allow an
    // anonymous union there.
    const Case cases[] = {
        {"unnamed enumerations at file level, in a namespace and in a class",
         {{"mylib/style.h",
           "#ifndef MYLIB_STYLE_H\n#define MYLIB_STYLE_H\n\nenum { SOLID, DASH };\nenum { DOT = 4 };\n\n"
           "namespace draw\n{\nenum { THIN, WIDE };\n}\n\n"
           "class Stream\n{\npublic:\n    enum { Ready, Done };\n    int state() const { return Ready; }\n\n"
           "private:\n    enum { BufferSize = 16 };\n    char _buffer[BufferSize];\n};\n\n#endif\n"}},
         {},
         "mylib/style.h",
         {}},
        {"a union with unnamed structs as members",
         {{"mylib/text.h",
           "#ifndef MYLIB_TEXT_H\n#define MYLIB_TEXT_H\n\nunion Fields\n{\n    struct\n    {\n        short flags;\n"
           "        char buffer[27];\n    } stack;\n    struct\n    {\n        short flags;\n        int length;\n"
           "        char* array;\n    } heap;\n};\n\nclass Text\n{\nprivate:\n    union StackOrHeap\n    {\n"
           "        struct\n        {\n            short flags;\n            char buffer[27];\n        } stack;\n"
           "        struct\n        {\n            short flags;\n            char* array;\n        } heap;\n    } _fields;\n"
           "    struct { int x, y; } _pos, *_last;\n};\n\n#endif\n"}},
         {},
         "mylib/text.h",
         {}},
        {"anonymous unions and structs in a class",
         {{"mylib/value.h",
           "#ifndef MYLIB_VALUE_H\n#define MYLIB_VALUE_H\n\nclass Value\n{\npublic:\n    union\n    {\n        int i;\n"
           "        float f;\n    };\n\nprotected:\n    struct\n    {\n        int low, high;\n    };\n};\n\n"
           "static union\n{\n    int shared_i;\n    long shared_l;\n};\n\n#endif\n"}},
         {},
         "mylib/value.h",
         {}},
        {"typedefs of unnamed structs and enumerations",
         {{"mylib/point.h",
           "#ifndef MYLIB_POINT_H\n#define MYLIB_POINT_H\n\ntypedef struct\n{\n    int x, y;\n} Point;\n\n"
           "typedef enum\n{\n    Left,\n    Right\n} Side;\n\nclass Shape\n{\npublic:\n    typedef struct { int w, h; } Size;\n"
           "    typedef enum { Round, Square } Corner;\n    Size size;\n};\n\n#endif\n"}},
         {},
         "mylib/point.h",
         {}},
        {"unnamed structs with declarators and initializers",
         {{"mylib/table.h",
           "#ifndef MYLIB_TABLE_H\n#define MYLIB_TABLE_H\n\nstatic const struct\n{\n    const char* name;\n    int code;\n"
           "} table[] = {{\"a\", 1}, {\"b\", 2}};\n\nstruct\n{\n    int x;\n} origin;\n\nstruct { int w; } size1, *size2;\n\n"
           "enum { Off, On } power;\n\n#endif\n"}},
         {},
         "mylib/table.h",
         {}},
        {"unnamed enumerations with an underlying type and as template defaults",
         {{"mylib/sizes.h",
           "#ifndef MYLIB_SIZES_H\n#define MYLIB_SIZES_H\n\nenum : int { Small = 8 };\n\nenum { Default = 4 };\n\n"
           "template <int N = Default>\nstruct Buffer\n{\n    char data[N];\n};\n\n"
           "class Pool\n{\npublic:\n    enum : unsigned char { Max = 2 };\n    enum { Min = 1 };\n"
           "    template <int M = Min>\n    struct Block\n    {\n        char data[M];\n    };\n};\n\n#endif\n"}},
         {},
         "mylib/sizes.h",
         {}},
        {"unnamed namespaces",
         {{"mylib/helper.h",
           "#ifndef MYLIB_HELPER_H\n#define MYLIB_HELPER_H\n\nnamespace\n{\nint helper()\n{\n    return 1;\n}\n"
           "enum { Local = 3 };\nstruct Item\n{\n    int v;\n};\n}\n\nnamespace outer\n{\nnamespace\n{\nconst int limit = 4;\n}\n}\n\n#endif\n"}},
         {},
         "mylib/helper.h",
         {}},
    };
    // Some of these types are used again further on: BufferSize is an array bound, Default and Min
    // are defaults of template parameters, so an enumeration that comes back too late or under
    // another access breaks the compilation. The table without a written bound takes its size,
    // two, from its initializer, which therefore has to stay with it.
    for (const Case& c : cases) ExpectRounds(c);
}

// Access labels and the conditionals around them.
class HeaderRoundsBranchAccessTest : public HeaderRoundsTest {};

// Access labels in branches of a conditional: each branch's members keep the
// access the compiler gives them in that branch, and after it.
TEST_F(HeaderRoundsBranchAccessTest, LabelsInConditionalBranchesComeBackWhereTheyWere) {
    // In Device the two branches set the access in opposite order: with MYLIB_ABI at 10301 or
    // more, 'public:' comes before the destructor, otherwise after it. Undefined, the macro counts
    // as 0 in '#if', so the compiler takes the second branch: a protected destructor, and public
    // members from there on. In App, 'protected:' stands in the '#else' branch and again after the
    // '#endif'; the second one looks repeated but is needed for the other branch, where addRepaint
    // was public.
    const Case cases[] = {
        {"the same label in several branches, and a label closing an else branch",
         {{"mylib/chooser.h",
           "#ifndef MYLIB_CHOOSER_H\n#define MYLIB_CHOOSER_H\n\n#include \"export.h\"\n\n"
           "class MYLIB_EXPORT Chooser\n{\npublic:\n    int show();\n#ifdef _WIN32\nprivate:\n    int _btype;\n#endif\n"
           "#ifdef __APPLE__\nprivate:\n    int _panel;\n#endif\n#if !defined(__APPLE__) && !defined(_WIN32)\nprivate:\n"
           "    static int looked;\n    int _options;\n#endif\n};\n\n"
           "class MYLIB_EXPORT Device\n{\n#ifndef __APPLE__\n    friend class Chooser;\n    void draw(int x);\n#endif\n"
           "public:\n    int width;\nprotected:\n    int offset;\n#if MYLIB_ABI >= 10301\npublic:\n"
           "    virtual ~Device() {}\n#else\n    virtual ~Device() {}\npublic:\n#endif\n"
           "    static const char* class_id;\n    virtual int start_job(int count);\n};\n\n"
           "class MYLIB_EXPORT App\n{\npublic:\n    void run();\n#ifndef _WIN32\n    void addRepaint(int x);\n#else\n"
           "    static long wndproc(int msg);\nprotected:\n    virtual long dispatchEvent(int msg);\n#endif\n\n"
           "protected:\n    virtual bool getNextEvent(bool blocking = true);\n\npublic:\n    long onCmdQuit();\n};\n\n#endif\n"}},
         {{"mylib/export.h", "#define MYLIB_EXPORT\n"}},
         "mylib/chooser.h",
         {"public:", "int show ();", "#ifdef _WIN32", "private:", "int _btype;", "#endif", "#ifdef __APPLE__", "private:",
          "int _panel;", "#endif", "#if !defined(__APPLE__) && !defined(_WIN32)", "private:", "static int looked;",
          "#endif", "#if MYLIB_ABI >= 10301", "public:", "#else", "public:", "#endif", "static const char * class_id;",
          "class MYLIB_EXPORT App", "#else", "protected:", "#endif", "protected:", "virtual bool getNextEvent (bool blocking = true);"}},
    };
    // On a system that defines neither __APPLE__ nor _WIN32 the third conditional of Chooser
    // applies, so clang sees looked and _options as private. Labels in the branches it skips are
    // checked through the expected lines alone.
    for (const Case& c : cases) ExpectRounds(c);
}

// One class name with two definitions in separate headers.
class HeaderRoundsClassDefinedTwiceTest : public HeaderRoundsTest {};

// A class defined in two headers of which a user includes one: the model
// holds the first, the second stays as written with its members' definitions.
TEST_F(HeaderRoundsClassDefinedTwiceTest, DefinitionsOfTheSecondDefinitionStayWithIt) {
    // The same class text goes into both headers, so that the two definitions differ in the header
    // around them and in their members' bodies, not in the class.
    const std::string head = "namespace lib\n{\nclass EnvImpl\n{\nprotected:\n    static bool isNaNImpl(float value);\n"
                             "    static int modeImpl();\n};\n\n";
    // fp_dummy.h is read first, so its EnvImpl becomes the model's class and isNaNImpl is joined
    // to it. modeImpl has a body in fp_c99.h alone. That body belongs to the second definition:
    // given to the first, it would turn up in fp_dummy.h, or at least add 'inline' to the
    // declaration there, which has to stay 'static int modeImpl ();'.
    const Case cases[] = {
        {"the same class in a header for each platform",
         {{"mylib/fp_dummy.h", "#ifndef MYLIB_FP_DUMMY_H\n#define MYLIB_FP_DUMMY_H\n\n" + head +
                                   "inline bool EnvImpl::isNaNImpl(float)\n{\n    return false;\n}\n}\n\n#endif\n"},
          {"mylib/fp_c99.h", "#ifndef MYLIB_FP_C99_H\n#define MYLIB_FP_C99_H\n\n#include <cmath>\n\n" + head +
                                 "inline bool EnvImpl::isNaNImpl(float value)\n{\n    return std::isnan(value) != 0;\n}\n\n"
                                 "inline int EnvImpl::modeImpl()\n{\n    return 1;\n}\n}\n\n#endif\n"}},
         {},
         "mylib/fp_c99.h",
         {"class EnvImpl", "static bool isNaNImpl(float value);", "inline bool EnvImpl::isNaNImpl(float value)",
          "return std::isnan(value) != 0;", "inline int EnvImpl::modeImpl()", "return 1;"},
         {{"mylib/fp_dummy.h", {"class EnvImpl", "static inline bool isNaNImpl (float value);", "static int modeImpl ();",
                                "inline bool EnvImpl::isNaNImpl (float value)", "return false;"}}}},
    };
    // The headers do not include each other, as two definitions of EnvImpl cannot stand in one
    // translation unit. clang reads fp_c99.h through use.h and fp_dummy.h as a file by itself.
    for (const Case& c : cases) ExpectRounds(c);
}


// Classes whose base list cannot be turned into links between classes of the model and is
// therefore kept as text.
class HeaderRoundsConditionalBasesTest : public HeaderRoundsTest {};

// A class whose base list holds a conditional or another preprocessor line
// comes back as written, with every base of each branch, at file level and
// nested; its members defined out of it stay as written too.
TEST_F(HeaderRoundsConditionalBasesTest, BaseListsWithDirectivesComeBackAsWritten) {
    // SocketAppender has its second base inside '#if ! defined (LIB_SINGLE_THREADED)', with the
    // comma in the branch. Were the list reduced to the bases, either the directive or the comma
    // would be left over. The class therefore stays whole with its bodies, and close, defined
    // behind it, as well. TcpAppender derives from it with a plain list and is modelled normally:
    // retries moves out. In Reader the condition chooses the first base, and in Box the comma
    // follows the base in the branch.
    const Case cases[] = {
        {"a later base in a conditional of an exported class",
         {{"mylib/socket.h",
           "#ifndef MYLIB_SOCKET_H\n#define MYLIB_SOCKET_H\n\n#include \"config.h\"\n\n"
           "namespace helpers {\nclass IConnectorThreadClient\n{\npublic:\n    virtual ~IConnectorThreadClient() {}\n};\n}\n\n"
           "class LIB_EXPORT Appender\n{\npublic:\n    virtual ~Appender() {}\n};\n\n"
           "class LIB_EXPORT SocketAppender\n    : public Appender\n#if ! defined (LIB_SINGLE_THREADED)\n"
           "    , protected virtual helpers::IConnectorThreadClient\n#endif\n{\npublic:\n    SocketAppender() {}\n"
           "    int port() const { return 1; }\n    void close();\n};\n\n"
           "inline void SocketAppender::close() {}\n\n"
           "class LIB_EXPORT TcpAppender : public SocketAppender\n{\npublic:\n    int retries() const { return 2; }\n};\n\n"
           "#endif\n"}},
         {{"mylib/config.h", "#define LIB_EXPORT __attribute__((visibility(\"default\")))\n"}},
         "mylib/socket.h",
         {"class LIB_EXPORT SocketAppender", ": public Appender", "#if ! defined (LIB_SINGLE_THREADED)",
          ", protected virtual helpers::IConnectorThreadClient", "#endif", "{", "public:", "SocketAppender() {}",
          "int port() const { return 1; }", "void close();", "};", "inline void SocketAppender::close() {}",
          "class LIB_EXPORT TcpAppender : public SocketAppender", "inline int retries () const;", "};",
          "inline int TcpAppender::retries () const"}},
        {"the first base conditional, with '#if', '#else' and '#endif' and with '#ifdef'",
         {{"mylib/reader.h",
           "#ifndef MYLIB_READER_H\n#define MYLIB_READER_H\n\n#include \"config.h\"\n\n"
           "class Counted\n{\npublic:\n    int count;\n};\n\nclass WideSource\n{\npublic:\n    int width;\n};\n\n"
           "class NarrowSource\n{\npublic:\n    int narrow;\n};\n\nclass Locked\n{\npublic:\n    int lock;\n};\n\n"
           "template <class T>\nclass Holder\n{\npublic:\n    T held;\n};\n\n"
           "class Reader :\n#if defined(LIB_WIDE)\n    public WideSource\n#else\n    public NarrowSource\n#endif\n"
           "    , public Counted\n{\npublic:\n    int next() { return count++; }\n};\n\n"
           "template <class T>\nclass Box :\n#ifdef LIB_THREADS\n    public Locked,\n#endif\n    public Holder<T>\n"
           "{\npublic:\n    T get() const { return this->held; }\n};\n\n#endif\n"}},
         {{"mylib/config.h", "#define LIB_THREADS 1\n"}},
         "mylib/reader.h",
         {"class Reader :", "#if defined(LIB_WIDE)", "public WideSource", "#else", "public NarrowSource", "#endif",
          ", public Counted", "{", "public:", "int next() { return count++; }", "};", "template <class T>", "class Box :",
          "#ifdef LIB_THREADS", "public Locked,", "#endif", "public Holder<T>", "{", "public:",
          "T get() const { return this->held; }", "};"}},
        {"conditional bases of nested classes, and another directive among the bases",
         {{"mylib/outer.h",
           "#ifndef MYLIB_OUTER_H\n#define MYLIB_OUTER_H\n\n#include \"config.h\"\n\n"
           "struct Counted\n{\n    int count;\n};\n\nstruct Traced\n{\n    int trace;\n};\n\nstruct Listed\n{\n    int index;\n};\n\n"
           "class Outer\n{\npublic:\n    struct Inner : Counted\n#ifdef LIB_TRACE\n        , Traced\n#else\n        , Listed\n#endif\n"
           "    {\n        int get() const { return 1; }\n    };\n\n    class Part\n#ifndef LIB_TRACE\n        : public Traced\n"
           "#endif\n    {\n    };\n\n    Inner inner;\n    int size() const { return 2; }\n};\n\n"
           "struct Tagged : Counted\n#define LIB_TAGGED 3\n    , Listed\n{\n    int tag() const { return LIB_TAGGED; }\n};\n\n"
           "#endif\n"}},
         {{"mylib/config.h", "#define LIB_TRACE\n"}},
         "mylib/outer.h",
         {"class Outer", "public:", "struct Inner : Counted", "#ifdef LIB_TRACE", ", Traced", "#else", ", Listed",
          "#endif", "{", "int get() const { return 1; }", "};", "class Part", "#ifndef LIB_TRACE", ": public Traced",
          "#endif", "{", "};", "Inner inner;", "inline int size () const;", "};", "inline int Outer::size () const",
          "struct Tagged : Counted", "#define LIB_TAGGED 3", ", Listed", "{", "int tag() const { return LIB_TAGGED; }",
          "};"}},
    };
    // The branch that is taken depends on config.h, which the compiler reads and the import does
    // not: LIB_TRACE is defined there, so Inner has the base Traced, and LIB_THREADS gives Box the
    // base Locked. Tagged has a '#define' between its bases, and its method uses that macro, so
    // the line must stay where it is, before the body.
    for (const Case& c : cases) ExpectRounds(c);
}

// A base list naming one class template twice ('Symbol<0>', 'Symbol<1>'):
// the model links a class to a base once, so the class comes back as
// written, at file level and nested, with both bases.
TEST_F(HeaderRoundsConditionalBasesTest, BaseListsNamingAClassTwiceComeBackAsWritten) {
    // Value has the bases SymbolBaseN<0> and SymbolBaseN<1>, two different classes from one
    // template. A model with a single link would write one of them and lose the other. Row in
    // Table has the same shape one level down, with the arguments 2 and 3 and no access words; it
    // is kept inside Table.
    const Case cases[] = {
        {"two instances of one class template as bases",
         {{"mylib/symbol.h",
           "#ifndef MYLIB_SYMBOL_H\n#define MYLIB_SYMBOL_H\n\nnamespace internal {\ntemplate <int N> struct SymbolBaseN { int n; };\n}\n\n"
           "class Value : private internal::SymbolBaseN<0>,\n              private internal::SymbolBaseN<1> {\n public:\n"
           "  int number() const { return 1; }\n};\n\nclass Table {\n public:\n"
           "  struct Row : internal::SymbolBaseN<2>, internal::SymbolBaseN<3> { int cells; };\n  int rows;\n};\n\n"
           "int after(int);\n\n#endif\n"}},
         {},
         "mylib/symbol.h",
         {"class Value : private internal::SymbolBaseN<0>,", "private internal::SymbolBaseN<1> {",
          "int number() const { return 1; }", "struct Row : internal::SymbolBaseN<2>, internal::SymbolBaseN<3> { int cells; };",
          "int after(int);"}},
    };
    // A lost base would still compile here, since the methods use no member of it, so the lines
    // that name both bases are what guards them.
    for (const Case& c : cases) ExpectRounds(c);
}

// A base naming a member of a template's instance ('mode_of<Device>::type'
// in a class template, 'mode_of<int>::type' anywhere) names no class the
// model holds: the nested class comes back as written.
TEST_F(HeaderRoundsConditionalBasesTest, BasesNamingAMemberOfAnInstanceComeBackAsWritten) {
    // 'mode_of<Device>::type' is a class inside an instance, not the template mode_of. Linking
    // category to mode_of would change the base. In adapter the argument is the parameter of the
    // template; in plain and in top it is a plain type, and the text is kept there too. In a base
    // list C++ needs no 'typename' before such a name, so none may be added.
    const Case cases[] = {
        {"nested classes whose bases are members of instances",
         {{"mylib/adapter.h",
           "#ifndef MYLIB_ADAPTER_H\n#define MYLIB_ADAPTER_H\n\ntemplate <class T> struct mode_of { struct type {}; };\n"
           "struct device_tag {};\n\ntemplate <typename Device>\nclass adapter {\npublic:\n"
           "    struct category : mode_of<Device>::type, device_tag { };\n    int read() const { return 1; }\n};\n\n"
           "class plain {\npublic:\n    struct category : mode_of<int>::type, device_tag { };\n    int n;\n};\n\n"
           "class top : public mode_of<long>::type { public: int t; };\n\nint after(int);\n\n#endif\n"}},
         {},
         "mylib/adapter.h",
         {"struct category : mode_of<Device>::type, device_tag { };", "struct category : mode_of<int>::type, device_tag { };",
          "class top : public mode_of<long>::type { public: int t; };", "int after(int);"}},
    };
    // adapter and plain both have a nested struct called category with two bases; they must remain
    // with their own class, each with its own argument, Device or int.
    for (const Case& c : cases) ExpectRounds(c);
}

// A base named through a macro's call, the macro given by a header not
// imported: the class comes back as written, at file level and nested.
TEST_F(HeaderRoundsConditionalBasesTest, BasesNamedThroughAMacroCallComeBackAsWritten) {
    // The macro puts a namespace before its argument: MYLIB_NS(proxyObjectFactory) means
    // omni::proxyObjectFactory. Shared as the list of files that are only on disk.
    const Files sysdep = {{"mylib/sysdep.h", "#define MYLIB_NS(x) omni::x\n"}};
    // The call stands in the base list and again in the constructor's initializer,
    // 'MYLIB_NS(proxyObjectFactory)("id")', where two pairs of parentheses follow each other: the
    // macro's argument and the base's. proxyObjectFactory has no default constructor, so an
    // initializer that got lost would end in a compile error. The nested struct In repeats this on
    // a single line.
    const Case cases[] = {
        {"a proxy factory's base named through a namespace macro",
         {{"mylib/poa.h",
           "#ifndef MYLIB_POA_H\n#define MYLIB_POA_H\n\n#include \"sysdep.h\"\n\n"
           "namespace omni { class proxyObjectFactory { public: proxyObjectFactory(const char*) {} }; }\n\n"
           "class pof_Activator : public MYLIB_NS(proxyObjectFactory) {\npublic:\n"
           "  inline pof_Activator() : MYLIB_NS(proxyObjectFactory)(\"id\") {}\n  int kind;\n};\n\n"
           "class Holder {\npublic:\n  struct In : public MYLIB_NS(proxyObjectFactory) { In() : MYLIB_NS(proxyObjectFactory)(\"x\") {} };\n"
           "  int held;\n};\n\nint after(int);\n\n#endif\n"}},
         sysdep,
         "mylib/poa.h",
         {"class pof_Activator : public MYLIB_NS(proxyObjectFactory) {",
          "struct In : public MYLIB_NS(proxyObjectFactory) { In() : MYLIB_NS(proxyObjectFactory)(\"x\") {} };",
          "int after(int);"}},
    };
    // sysdep.h is included with quotes and found in 'original/mylib'. Since the definition of the
    // macro is out of the import's reach, the name of the base is known to the compiler alone.
    for (const Case& c : cases) ExpectRounds(c);
}

// Class templates whose parameters, bases or member templates change what a word means outside the
// class.
class HeaderRoundsTemplateParameterWordsTest : public HeaderRoundsTest {};

// A class template's parameter named like a type its base class template
// declares: out of the class the word is the parameter, not the base's type.
TEST_F(HeaderRoundsTemplateParameterWordsTest, ParametersNamedLikeABaseTypeStayParameters) {
    // OptionTrait has a parameter OptionType, and its base Option<OptionType> a typedef of the
    // same name. The base depends on the parameter, so in the class the word means the parameter,
    // and the return type of value out of it must be plain 'OptionType', without 'OptionTrait< ...
    // >::' before it. The definitions in option.inl call the second parameter option, which is
    // replaced by the class's opt.
    const Case cases[] = {
        {"a parameter named like a typedef of the base class template",
         {{"mylib/option.h",
           "#ifndef MYLIB_OPTION_H\n#define MYLIB_OPTION_H\n\nnamespace lib\n{\ntemplate <class OT>\nclass Option\n{\n"
           "public:\n    typedef OT OptionType;\n    Option(int option) : mOption(option) {}\n    virtual ~Option() {}\n"
           "    virtual Option* clone() const = 0;\n\nprivate:\n    int mOption;\n};\n\n"
           "template <typename OptionType, int opt>\nclass OptionTrait : public Option<OptionType>\n{\npublic:\n"
           "    OptionTrait() : Option<OptionType>(opt) {}\n    virtual OptionTrait* clone() const;\n"
           "    OptionType value() const;\n};\n}\n\n#include \"option.inl\"\n\n#endif\n"},
          {"mylib/option.inl",
           "namespace lib\n{\ntemplate <typename OptionType, int option>\nOptionTrait<OptionType, option>*\n"
           "OptionTrait<OptionType, option>::clone() const\n{\n    return new OptionTrait<OptionType, option>();\n}\n\n"
           "template <typename OptionType, int option>\nOptionType OptionTrait<OptionType, option>::value() const\n{\n"
           "    return OptionType();\n}\n}\n"}},
         {},
         "mylib/option.h",
         {"class OptionTrait : public Option< OptionType >", "virtual OptionTrait * clone () const;"},
         {{"mylib/option.inl",
           {"OptionTrait< OptionType, opt > * OptionTrait< OptionType, opt >::clone () const",
            "OptionType OptionTrait< OptionType, opt >::value () const"}}}},
    };
    // option.h includes option.inl at its end, so clang reads both in one go. Both files are
    // generated in the same folder, and the quoted include finds the generated option.inl beside
    // the header.
    for (const Case& c : cases) ExpectRounds(c);
}

// A class template whose base depends on its parameter: a type the base
// declares is not what the bare name finds in the class (the namespace's
// type of that name is): no body is written with the class's name before
// it; a base that does not depend on it is searched.
TEST_F(HeaderRoundsTemplateParameterWordsTest, TypesOfADependentBaseAreNotTheClasss) {
    // In Diagonal the base is Base<Derived>. C++ does not look into a dependent base for a bare
    // name, so Index is the namespace's typedef there; 'Diagonal< Derived >::Index' would be
    // another, dependent type. rows and cols keep their bodies in the class. Fixed has the base
    // Base<int>, which does not depend on Derived: its Small is found, and count moves out with
    // 'typename Fixed< Derived >::Small'.
    const Case cases[] = {
        {"a namespace's Index beside a dependent base's",
         {{"mylib/diagonal.h",
           "#ifndef MYLIB_DIAGONAL_H\n#define MYLIB_DIAGONAL_H\n\nnamespace mylib {\ntypedef long Index;\n\n"
           "template <typename Derived> struct Base {\n    typedef mylib::Index Index;\n    typedef int Small;\n"
           "    Index size() const { return 1; }\n};\n\n"
           "template <typename Derived> class Diagonal : public Base<Derived> {\npublic:\n"
           "    inline Index rows() const { return 2; }\n    inline Index cols() const { return 3; }\n};\n\n"
           "template <typename Derived> class Fixed : public Base<int> {\npublic:\n"
           "    inline Small count() const { return 4; }\n};\n}\n\n#endif\n"}},
         {},
         "mylib/diagonal.h",
         {"Index rows () const", "return 2;", "Index cols () const", "return 3;", "Small count () const;",
          "inline typename Fixed< Derived >::Small Fixed< Derived >::count () const"}},
    };
    // Both typedefs called Index are long, so the types would agree in an instance; the difference
    // lies in how the template itself is declared, and a definition has to match that.
    for (const Case& c : cases) ExpectRounds(c);
}

// A class template's member type after 'typename' inside template
// arguments: out of the class the class's name comes between, with one
// 'typename'.
TEST_F(HeaderRoundsTemplateParameterWordsTest, MemberTypesAfterTypenameInArgumentsKeepOneTypename) {
    // The return type has a 'typename' of its own for '::type' and another inside the arguments.
    // Out of the class 'typename IndicesType::Nested' becomes 'typename Wrapper< Indices
    // >::IndicesType::Nested': the class's name is put after the existing word. Put before it, or
    // with a second 'typename', the type would not parse.
    const Case cases[] = {
        {"a member type's nested type in a return type's arguments",
         {{"mylib/perm.h",
           "#ifndef MYLIB_PERM_H\n#define MYLIB_PERM_H\n\nnamespace mylib {\n"
           "template <typename T> struct remove_all { typedef T type; };\n\n"
           "template <typename Indices> class Wrapper {\npublic:\n    typedef Indices IndicesType;\n"
           "    explicit Wrapper(const IndicesType& i) : m_indices(i) {}\n"
           "    const typename remove_all<typename IndicesType::Nested>::type& indices() const { return m_indices; }\n"
           "protected:\n    typename IndicesType::Nested m_indices;\n};\n\n"
           "struct Ints { typedef int Nested; };\ninline int first(const Wrapper<Ints>& w) { return w.indices(); }\n}\n\n"
           "#endif\n"}},
         {},
         "mylib/perm.h",
         {"const typename remove_all<typename IndicesType::Nested>::type & indices () const;",
          "inline const typename remove_all<typename Wrapper< Indices >::IndicesType::Nested>::type & "
          "Wrapper< Indices >::indices () const"}},
    };
    // The function first uses Wrapper<Ints>, so the compiler has to instantiate indices and to
    // resolve Nested to int; a template that is merely declared would leave this unchecked.
    for (const Case& c : cases) ExpectRounds(c);
}

// A member template of a class template named in a head ('cursor<false>
// begin_cursor()') and a member alias template named in a nested class's
// head after a constructor with a comment before its initializer list: the
// bodies stay in their classes (out of them the names need the class's and
// 'template').
TEST_F(HeaderRoundsTemplateParameterWordsTest, MemberTemplatesNamedInAHeadKeepTheBodyInTheClass) {
    // begin_cursor returns cursor<false>, a member template. Out of the class this would have to
    // be 'typename product_view< ... >::template cursor<false>', so the body stays. read in the
    // nested cursor uses the alias template constify_if in its head and stays for the same reason.
    // Before it stands a constructor with '// begin' between its parameters and the ':' of the
    // initializer list; the comment must not hide the list.
    const Case cases[] = {
        {"a view's cursor template and its alias template",
         {{"mylib/product.h",
           "#ifndef MYLIB_PRODUCT_H\n#define MYLIB_PRODUCT_H\n\n#include <tuple>\n#include <type_traits>\n\n"
           "namespace mylib {\nstruct begin_tag {};\n\ntemplate <typename... Views> struct product_view {\n"
           "    template <bool IsConst_> struct cursor {\n    private:\n        template <typename T>\n"
           "        using constify_if = typename std::conditional<IsConst_, const T, T>::type;\n"
           "        std::tuple<constify_if<Views>*...> its_;\n    public:\n        cursor() = default;\n"
           "        cursor(begin_tag, int n) // begin\n          : its_()\n        {\n            (void)n;\n        }\n"
           "        std::tuple<std::add_pointer_t<constify_if<Views>>...> read() const { return its_; }\n    };\n"
           "    cursor<false> begin_cursor() { return cursor<false>{begin_tag{}, 0}; }\n};\n\n"
           "inline int after(product_view<int>& v) { v.begin_cursor().read(); return 0; }\n}\n\n#endif\n"}},
         {},
         "mylib/product.h",
         {"using constify_if = typename std::conditional<IsConst_, const T, T>::type;",
          "std::tuple<std::add_pointer_t<constify_if<Views>>...> read () const", "return its_;",
          "cursor<false> begin_cursor ()", "return cursor<false>{begin_tag{}, 0};"}},
    };
    // after calls both begin_cursor and read on a product_view<int>, so the bodies are
    // instantiated and not just parsed.
    for (const Case& c : cases) ExpectRounds(c);
}

// A member of a class template with a dependent base, returning a type that
// a base which is no template declares: the type does not depend on the
// template's parameters, so the body stays in the class (through the
// template's name out of it the type would be a dependent one, which clang
// tells from the declaration's).
TEST_F(HeaderRoundsTemplateParameterWordsTest, TypesOfABaseThatIsNoTemplateKeepTheBodyInTheClass) {
    // IV_Requirement is declared by Keying, an ordinary class which Hash reaches through Code.
    // Hash has a dependent base as well, Info<Wide>. Written as 'typename Hash< C, Wide
    // >::IV_Requirement', the type would depend on the parameters and no longer be the one
    // declared. So IVRequirement keeps its body, while length, which returns int, moves out even
    // though its body uses the dependent base.
    const Case cases[] = {
        {"a hash template returning its keying base's enumeration",
         {{"mylib/sip.h",
           "#ifndef MYLIB_SIP_H\n#define MYLIB_SIP_H\n\nnamespace mylib {\nclass Keying {\npublic:\n"
           "    enum IV_Requirement { UNIQUE_IV, NOT_RESYNCHRONIZABLE };\n    virtual ~Keying() {}\n};\n\n"
           "class Code : public Keying {\npublic:\n    int code;\n};\n\n"
           "template <bool Wide> struct Info {\n    static const int LENGTH = Wide ? 16 : 8;\n};\n\n"
           "template <unsigned int C, bool Wide>\nclass Hash : public Code, public Info<Wide> {\npublic:\n"
           "    virtual IV_Requirement IVRequirement() const { return Keying::NOT_RESYNCHRONIZABLE; }\n"
           "    int length() const { return Info<Wide>::LENGTH; }\n};\n}\n\n#endif\n"}},
         {},
         "mylib/sip.h",
         {"virtual IV_Requirement IVRequirement () const", "return Keying::NOT_RESYNCHRONIZABLE;",
          "inline int Hash< C, Wide >::length () const"}},
    };
    // The comparison of declarations tells the enumeration from a dependent name, and a changed
    // return type would therefore be reported as a changed member.
    for (const Case& c : cases) ExpectRounds(c);
}

// Texts that may look right after the first generation and have to be read back to the same model
// in the second.
class HeaderRoundsSecondRoundTest : public HeaderRoundsTest {};

// Words of macros alone in a class body, the last of them before the class's
// '}': each comes back in its place, with the access it had.
TEST_F(HeaderRoundsSecondRoundTest, MacroWordsLastInAClassBodyStay) {
    // MAKE_HELPERS gives a static member template. OPAQUE_DATA sets 'private:' itself, declares a
    // struct and a pointer to it, and ends with 'private:' again. Both are called without
    // parentheses, so in a class body they are single words with nothing to mark them as macros.
    const std::string macros =
        "#ifndef MYLIB_UTIL_H\n#define MYLIB_UTIL_H\n\n"
        "#define MAKE_HELPERS \\\n    template <typename T> static T* make() { return new T(); }\n\n"
        "#define OPAQUE_DATA \\\n  private: \\\n    struct Private; \\\n    Private* d; \\\n\\\n  private:\n\n#endif\n";
    // In both classes a macro word is the last thing before '};', with no member behind it to
    // carry it along. In Frame one word follows a constructor and the other stands alone under its
    // own 'private:'.
    const std::string frame =
        "#ifndef MYLIB_FRAME_H\n#define MYLIB_FRAME_H\n\n#include \"mylib/util.h\"\n\n"
        "class Frame\n{\n  public:\n    int size() const;\n\n  protected:\n    explicit Frame(int n);\n    MAKE_HELPERS\n\n"
        "  private:\n    OPAQUE_DATA\n};\n\nclass Point\n{\n  public:\n    int x;\n\n  protected:\n    MAKE_HELPERS\n};\n\n#endif\n";
    // MAKE_HELPERS must appear under 'protected:' in both classes; had the label been dropped as
    // empty, the word would fall under the access before it.
    const std::vector<std::string> lines = {"class Frame", "public:", "int size () const;", "protected:",
                                            "explicit Frame(int n);", "MAKE_HELPERS", "private:", "OPAQUE_DATA", "};",
                                            "class Point", "public:", "int x;", "protected:", "MAKE_HELPERS", "};"};
    // The same class with its macros once read by the import and once not. The expected lines are
    // the same, so knowing the definition must not lead to a different text.
    const Case cases[] = {
        {"macros of a header imported with the class", {{"mylib/util.h", macros}, {"mylib/frame.h", frame}}, {},
         "mylib/frame.h", lines},
        {"macros of a header not imported", {{"mylib/frame.h", frame}}, {{"mylib/util.h", macros}}, "mylib/frame.h",
         lines},
    };
    // In the second case util.h comes from 'original' in the compilation, in the first from the
    // folder of the round, where it has been generated as well.
    for (const Case& c : cases) ExpectRounds(c);
}

// What a file-level declaration read with 'extern' leaves ends with it: the
// typedefs in the branches of a conditional after it come back once each,
// and a header's include guard after its comment stays its guard.
TEST_F(HeaderRoundsSecondRoundTest, DeclarationsAfterAnExternDeclarationComeBackOnce) {
    // 'extern "C" struct Window;' is a complete declaration. If its 'extern' still applied to what
    // follows, the typedefs in the branches would be taken for something else and written twice.
    // MYLIB_PLATFORM is not defined, so the compiler takes the '#else' branch; NativeHandle is
    // declared nowhere and may stand in the skipped branch alone. A typedef that left its branch
    // would therefore break the compilation.
    const Case cases[] = {
        {"typedefs in the branches of a conditional in a namespace and a class",
         {{"mylib/app.h",
           "#ifndef MYLIB_APP_H\n#define MYLIB_APP_H\n\nextern \"C\" struct Window;\n\nnamespace bites\n{\n"
           "#if MYLIB_PLATFORM == 2\n    typedef NativeHandle WindowType;\n#else\n    typedef Window WindowType;\n#endif\n\n"
           "    struct WindowPair\n    {\n#if MYLIB_PLATFORM == 2\n        typedef NativeHandle Handle;\n#else\n"
           "        typedef Window Handle;\n#endif\n        WindowType* native;\n    };\n}\n\n#endif\n"}},
         {},
         "mylib/app.h",
         {"namespace bites {", "#if MYLIB_PLATFORM == 2", "typedef NativeHandle WindowType;", "#else",
          "typedef Window WindowType;", "#endif", "struct WindowPair", "#if MYLIB_PLATFORM == 2",
          "typedef NativeHandle Handle;", "#else", "typedef Window Handle;", "#endif", "WindowType * native;"}},
        {"an include guard after the file's comment",
         {{"mylib/funcs.h",
           "#ifndef MYLIB_FUNCS_H\n#define MYLIB_FUNCS_H\n\nclass Plugin;\n\n#include \"mylib/funcs_c.h\"\n\n#endif\n"},
          {"mylib/funcs_c.h",
           "/*\n * Functions for C\n */\n\n#ifndef MYLIB_FUNCS_C_H\n#define MYLIB_FUNCS_C_H\n\n"
           "#ifdef __cplusplus\nextern \"C\" {\n#endif\n\nextern \"C\" struct Window;\n\ntypedef void* PlatformFile;\n\n"
           "#ifdef __cplusplus\n}\n#endif\n\n#endif /* MYLIB_FUNCS_C_H */\n"}},
         {},
         "mylib/funcs.h",
         {"class Plugin;", "#include \"mylib/funcs_c.h\"", "#endif"},
         {{"mylib/funcs_c.h",
           {"#ifndef MYLIB_FUNCS_C_H", "#define MYLIB_FUNCS_C_H", "#ifdef __cplusplus", "extern \"C\" {", "#endif",
            "typedef void * PlatformFile;", "#ifdef __cplusplus", "}", "#endif", "#endif"}}}},
    };
    // In funcs_c.h the guard begins after a comment, and the file has two further conditionals
    // around the opening and the closing brace of 'extern "C"'. The expected lines end with two
    // '#endif': the one of the last conditional and the one of the guard. If the guard were no
    // longer recognised, a second generation could put another around it.
    for (const Case& c : cases) ExpectRounds(c);
}

// Variables, lists and classes declared with 'extern' or with a linkage, and what follows them.
class HeaderRoundsExternTest : public HeaderRoundsTest {};

// Every declarator of an extern declaration stays extern, nothing after it
// becomes one, and a declaration the model cannot hold (a pointer to a
// function, words before the class key) comes back as written. The export
// macro is given by a header not imported.
TEST_F(HeaderRoundsExternTest, ExternDeclarationsStayExternAndGiveItToNoOther) {
    // Empty for the compiler, unknown to the import: 'extern MYLIB_EXPORT int left' has one word
    // more than a plain declaration, and the reader cannot know whether it is part of the type.
    const Files exportHeader = {{"mylib/glut_export.h", "#define MYLIB_EXPORT\n"}};
    // '(*idle_function)()' is a variable and no function, and the list of bitmap fonts runs over
    // three lines behind one 'struct BitmapFont'. Each of the four names is extern; written as
    // separate declarations they would need 'extern' four times, and one without it would define
    // an object. In shapes.h the static function twice stands between extern declarations and must
    // not become extern itself. Its list of expected lines is empty, so there the declarations
    // read by clang decide.
    const Case cases[] = {
        {"a toolkit header's extern variables with an export macro",
         {{"mylib/glut.h",
           "#ifndef MYLIB_GLUT_H\n#define MYLIB_GLUT_H\n\n#include \"glut_export.h\"\n\nclass Window;\ntypedef int Font;\n\n"
           "extern MYLIB_EXPORT Window *current_window;\nextern MYLIB_EXPORT void (*idle_function)();\n"
           "extern MYLIB_EXPORT void (*menu_function)(int);\nMYLIB_EXPORT void init(int *argc, char **argv);\n"
           "struct BitmapFont {Font font; int size;};\nextern MYLIB_EXPORT struct BitmapFont\n"
           "  bitmap9By15, bitmap8By13, timesRoman10,\n  helvetica18;\n"
           "extern const char *(*name_of)(int);\nextern \"C\" void (*c_callback)();\nint after(int);\n\n#endif\n"}},
         exportHeader,
         "mylib/glut.h",
         {"extern MYLIB_EXPORT void (*idle_function)();", "extern MYLIB_EXPORT void (*menu_function)(int);",
          "MYLIB_EXPORT void init(int *argc, char **argv);", "extern MYLIB_EXPORT struct BitmapFont",
          "bitmap9By15, bitmap8By13, timesRoman10,", "helvetica18;", "extern const char *(*name_of)(int);",
          "extern \"C\" void (*c_callback)();", "int after(int);"}},
        {"lists of extern declarators",
         {{"mylib/shapes.h",
           "#ifndef MYLIB_SHAPES_H\n#define MYLIB_SHAPES_H\n\n#include \"glut_export.h\"\n\n"
           "struct Point { int x, y; };\nclass Counter\n{\npublic:\n    int n;\n};\n\n"
           "extern int width, height, depth;\nextern MYLIB_EXPORT int left, right, top;\n"
           "extern \"C\" int c_width, c_height, c_depth;\nextern struct Point *origin, corners[4];\n"
           "extern struct Point first, *second, third;\nextern Counter hits, misses, *last;\n"
           "extern int count, (*counter)();\nstatic inline int twice(int v) { return 2 * v; }\n"
           "extern struct Extent { int w, h; } extent, *extents;\nextern enum Mode { On, Off } mode, modes[2];\n\n"
           "#endif\n"}},
         exportHeader,
         "mylib/shapes.h",
         {}},
        {"extern and static declarations in a namespace",
         {{"mylib/draw.h",
           "#ifndef MYLIB_DRAW_H\n#define MYLIB_DRAW_H\n\n#include \"glut_export.h\"\n\nnamespace draw\n{\n"
           "struct Brush { int style; };\nextern MYLIB_EXPORT void (*on_paint)();\n"
           "static inline int paints(int v) { return v; }\nextern MYLIB_EXPORT struct Brush solid, hatched, dotted;\n"
           "extern int a, b, c;\nextern struct Pen { int w; } pen, *pens;\nstatic void (*on_clear)();\n"
           "static struct Brush plain, striped;\nstatic int s1, s2;\nint after(int);\n}\n\n#endif\n"}},
         exportHeader,
         "mylib/draw.h",
         {"extern MYLIB_EXPORT void (*on_paint)();", "extern MYLIB_EXPORT struct Brush solid, hatched, dotted;",
          "static void (*on_clear)();", "static struct Brush plain, striped;"}},
    };
    // draw.h repeats these forms inside a namespace and mixes them with 'static'. 'extern struct
    // Pen { int w; } pen, *pens;' defines a type and declares two variables with it, and the next
    // line is static: neither word may be carried over to the line after.
    for (const Case& c : cases) ExpectRounds(c);
}

// A declarator of a list that comes back as written (an array with an
// attribute macro after it) follows those taken before with the list's
// words; none of them comes back twice.
TEST_F(HeaderRoundsExternTest, ListDeclaratorsKeptAsWrittenAreNotRepeated) {
    // 'int c, d[2] MYLIB_DEPRECATED;' is split: c is taken into the model as 'int c;', and the
    // array with the attribute stays text and needs the words of the list before it, 'int d[2]
    // MYLIB_DEPRECATED;'. For p2 the words are 'extern "C" const char', and the '*' belongs to its
    // own declarator, not to the list, so the line reads 'const char *p2[3]'.
    const Case cases[] = {
        {"arrays with an attribute macro after earlier declarators",
         {{"mylib/old.h",
           "#ifndef MYLIB_OLD_H\n#define MYLIB_OLD_H\n\n#define MYLIB_DEPRECATED __attribute__((deprecated))\n\n"
           "struct Point { int x, y; };\nint c, d[2] MYLIB_DEPRECATED;\nextern int a, b[2] MYLIB_DEPRECATED;\n"
           "extern \"C\" const char* p1, *p2[3] MYLIB_DEPRECATED;\nPoint q1, q2[2] MYLIB_DEPRECATED;\nint after(int);\n\n"
           "#endif\n"}},
         {},
         "mylib/old.h",
         {"int c;", "int d[2] MYLIB_DEPRECATED;", "extern int a;", "extern int b[2] MYLIB_DEPRECATED;",
          "extern \"C\" const char *p2[3] MYLIB_DEPRECATED;", "Point q2[2] MYLIB_DEPRECATED;", "int after(int);"}},
    };
    // If c were written again together with the rest of its list, 'int c;' would define the
    // variable twice and the header would not compile.
    for (const Case& c : cases) ExpectRounds(c);
}

// A class declared with a linkage keeps it.
TEST_F(HeaderRoundsExternTest, ClassDeclarationsWithALinkageKeepIt) {
    // The struct is declared with 'extern "C"', defined without it, and then used for a variable
    // with the linkage. The three lines have to stay three: the forward declaration is not
    // replaced by the definition that follows.
    const Case cases[] = {
        {"a forward declaration in extern \"C\"",
         {{"mylib/handle.h",
           "#ifndef MYLIB_HANDLE_H\n#define MYLIB_HANDLE_H\n\nextern \"C\" struct Handle;\n"
           "struct Handle { int id; };\nextern \"C\" Handle current_handle;\nint after(int);\n\n#endif\n"}},
         {},
         "mylib/handle.h",
         {"extern \"C\" struct Handle;", "int id;", "extern \"C\" Handle current_handle;", "int after(int);"}},
    };
    // A single declaration behind 'extern "C"' counts as if it said 'extern', so current_handle is
    // declared here and not defined. Written without the linkage it would become a definition,
    // which the reading of the declarations can tell apart.
    for (const Case& c : cases) ExpectRounds(c);
}

// A comment after a macro's call standing alone in a class body comes back
// once, before the member it precedes.
TEST_F(HeaderRoundsSecondRoundTest, CommentsAfterAMacroCallInAClassBodyComeBackOnce) {
    // After DECLARE_INTERFACE(Reporter) without ';' comes a blank line and a comment. The comment
    // belongs to active_contexts below it; taken for the rest of the call as well, it would be
    // written twice. The block comment after DECLARE_MUTEX(mutex) comes back as the line comment
    // '// a block comment', and in the second round this new form must be attached to total in the
    // same way.
    const Case cases[] = {
        {"line and block comments after calls of macros not imported",
         {{"mylib/reporter.h",
           "#ifndef MYLIB_REPORTER_H\n#define MYLIB_REPORTER_H\n\n#include \"macros.h\"\n\nstruct Reporter\n{\n"
           "    virtual void skipped(int) = 0;\n\n    DECLARE_INTERFACE(Reporter)\n\n"
           "    // can list the active contexts\n    static int active_contexts();\n\n    DECLARE_MUTEX(mutex)\n"
           "    /* a block comment */\n    int total;\n};\n\nnamespace detail {\nint registerReporter(const char* name);\n}\n\n"
           "#endif\n"}},
         {{"mylib/macros.h",
           "#define DECLARE_INTERFACE(name) virtual ~name() = default;\n#define DECLARE_MUTEX(name) int name;\n"}},
         "mylib/reporter.h",
         {"struct Reporter", "DECLARE_INTERFACE(Reporter)", "// can list the active contexts",
          "static int active_contexts ();", "DECLARE_MUTEX(mutex)", "// a block comment", "int total;", "};",
          "namespace detail {"}},
    };
    // The namespace after the struct is among the expected lines, so a class body that ended too
    // late would show. The macros give Reporter a virtual destructor and the member mutex, which
    // clang sees and the import does not.
    for (const Case& c : cases) ExpectRounds(c);
}

// Definitions whose written form after the first round differs from the source so much that
// joining them to their declarations again is the difficulty.
class HeaderRoundsSecondRoundDefinitionsTest : public HeaderRoundsTest {};

// Definitions the first round writes out of their classes are read back
// as the definitions of their declarations: the second round writes the
// same bytes, and no member loses its body.
TEST_F(HeaderRoundsSecondRoundDefinitionsTest, DefinitionsMovedOutReadBackAsTheirMembers) {
    // The comments in the template heads hold what a careless reader would take for syntax: a
    // comma in '(bool) sizeof(Cur), a default' and angle brackets in 'is_big<T>()'. They must not
    // split the list or close it. The second parameter of flag has no name, but a definition out
    // of the class has to write 'flag< T, ... >'; so it is called unnamed_2 after its position,
    // and the next round reads that as an ordinary name. An alias through a member template again
    // needs 'typename' and 'template'.
    const Case cases[] = {
        {"comments in template parameter lists",
         {{"mylib/cursor.h",
           "#ifndef MYLIB_CURSOR_H\n#define MYLIB_CURSOR_H\n\n#include <vector>\n\n"
           "template <typename Cur, bool IsReadable /*= (bool) sizeof(Cur), a default */>\n"
           "struct cursor_base\n{\n    cursor_base(Cur&& cur) : c(cur) {}\n    Cur get() const { return c; }\n"
           "    Cur c;\n};\n\n"
           "template <typename T, bool /* enabled, or not: is_big<T>() */>\nstruct flag : std::vector<T>\n{\n"
           "    typedef T item;\n    item value() const { return item(); }\n};\n\n"
           "template <typename R>\nstruct cycled\n{\n    template <bool IsConst /* = is_const<R>() */>\n"
           "    struct cursor : std::vector<R>\n    {\n        typedef R item;\n"
           "        item first() const { return item(); }\n    };\n};\n\n#endif\n"}},
         {},
         "mylib/cursor.h",
         {"template < typename Cur, bool IsReadable /* = (bool) sizeof(Cur), a default */ >", "struct cursor_base",
          "Cur get () const;", "};",
          "template < typename Cur, bool IsReadable /* = (bool) sizeof(Cur), a default */ >",
          "inline Cur cursor_base< Cur, IsReadable >::get () const",
          "template < typename T, bool unnamed_2 /* enabled, or not: is_big<T>() */ >",
          "inline typename flag< T, unnamed_2 >::item flag< T, unnamed_2 >::value () const",
          "template < bool IsConst /* = is_const<R>() */ >",
          "inline typename cycled< R >::template cursor< IsConst >::item cycled< R >::cursor< IsConst >::first () const"}},
        {"a macro one of whose definitions is no attribute before and after static",
         {{"mylib/config.h",
           "#ifndef MYLIB_CONFIG_H\n#define MYLIB_CONFIG_H\n\n#if defined(MYLIB_SYCL)\n"
           "#define MYLIB_DEVICE __attribute__((flatten))\n#elif defined(MYLIB_CUDA)\n"
           "#define MYLIB_DEVICE __host__ __device__\n#else\n#define MYLIB_DEVICE\n#endif\n\n"
           "#if defined(_MSC_VER)\n#define MYLIB_NOINLINE __declspec(noinline)\n#else\n"
           "#define MYLIB_NOINLINE __attribute__((noinline))\n#endif\n\n#endif\n"},
          {"mylib/packet.h",
           "#ifndef MYLIB_PACKET_H\n#define MYLIB_PACKET_H\n\n#include \"config.h\"\n\n"
           "template <typename Packet>\nstruct ptrue_impl\n{\n"
           "    static MYLIB_DEVICE inline Packet run(const Packet& a) { return a; }\n"
           "    MYLIB_DEVICE static int count();\n};\n\n"
           "template <typename Scalar>\nstruct product\n{\n"
           "    static MYLIB_NOINLINE MYLIB_DEVICE void run(Scalar* res, Scalar alpha);\n};\n\n"
           "template <typename Scalar>\nMYLIB_NOINLINE MYLIB_DEVICE void product<Scalar>::run(Scalar* res, Scalar alpha)\n"
           "{\n    *res = alpha;\n}\n\n#endif\n"}},
         {},
         "mylib/packet.h",
         {"static MYLIB_DEVICE Packet run (const Packet& a);", "MYLIB_DEVICE static int count();",
          "MYLIB_DEVICE inline Packet ptrue_impl< Packet >::run (const Packet& a)",
          "MYLIB_NOINLINE static MYLIB_DEVICE void run (Scalar* res, Scalar alpha);",
          "MYLIB_NOINLINE MYLIB_DEVICE void product< Scalar >::run (Scalar* res, Scalar alpha)"}},
        {"class template parameters named like types of a base template",
         {{"mylib/option.h",
           "#ifndef MYLIB_OPTION_H\n#define MYLIB_OPTION_H\n\n"
           "template <typename OT>\nclass Option\n{\npublic:\n    typedef OT OptionType;\n    typedef OT* pointer;\n"
           "    virtual ~Option() {}\n};\n\n"
           "template <typename OptionType, int opt>\nclass OptionTrait : public Option<OptionType>\n{\npublic:\n"
           "    typedef typename Option<OptionType>::pointer pointer;\n    virtual OptionTrait* clone() const;\n"
           "    pointer first() const { return 0; }\n};\n\n"
           "template <typename OptionType, int option>\n"
           "OptionTrait<OptionType, option>* OptionTrait<OptionType, option>::clone() const\n{\n"
           "    return new OptionTrait<OptionType, option>();\n}\n\n#endif\n"}},
         {},
         "mylib/option.h",
         {"inline typename OptionTrait< OptionType, opt >::pointer OptionTrait< OptionType, opt >::first () const",
          "OptionTrait< OptionType, opt > * OptionTrait< OptionType, opt >::clone () const"}},
        {"a friend and a static member template of one name and parameters",
         {{"mylib/access.h",
           "#ifndef MYLIB_ACCESS_H\n#define MYLIB_ACCESS_H\n\nclass access\n{\npublic:\n"
           "    template <class Archive, class T>\n    friend inline void serialize(Archive& ar, T& t, const unsigned int v);\n"
           "    template <class Archive, class T>\n"
           "    static void serialize(Archive& ar, T& t, const unsigned int v)\n    {\n        t.serialize(ar, v);\n    }\n"
           "    template <class T>\n    static void destroy(const T* t)\n    {\n        delete t;\n    }\n};\n\n#endif\n"}},
         {},
         "mylib/access.h",
         {"template < class Archive, class T > inline friend void serialize (Archive& ar, T& t, const unsigned int v);",
          "template < class Archive, class T > static inline void serialize (Archive& ar, T& t, const unsigned int v);",
          "inline void access::serialize (Archive& ar, T& t, const unsigned int v)"}},
        {"overloads on pairs that differ in a const of their arguments",
         {{"mylib/tags.h",
           "#ifndef MYLIB_TAGS_H\n#define MYLIB_TAGS_H\n\n#include <utility>\n\nclass TagList\n{\npublic:\n"
           "    void add(const char* key, const char* value) { _last = key; _value = value; }\n"
           "    void add(const std::pair<const char* const, const char* const>& tag) { add(tag.first, tag.second); }\n"
           "    void add(const std::pair<const char* const, const char*>& tag) { add(tag.first, tag.second); }\n"
           "    void add(const std::pair<const char*, const char* const>& tag) { add(tag.first, tag.second); }\n"
           "    void add(const std::pair<const char*, const char*>& tag) { add(tag.first, tag.second); }\n\n"
           "private:\n    const char* _last;\n    const char* _value;\n};\n\n#endif\n"}},
         {},
         "mylib/tags.h",
         {"inline void TagList::add (const std::pair<const char*, const char* const>& tag)",
          "inline void TagList::add (const std::pair<const char*, const char*>& tag)"}},
    };
    // TagList has four overloads of add for pairs which differ in a 'const' inside the template
    // arguments. Such a const makes a different type, unlike one on a parameter itself, so each
    // definition must find its own declaration; two taken for the same would cost one its body. In
    // access.h a friend and a static member share name and parameters, and the body belongs to the
    // static one. In packet.h MYLIB_DEVICE has one definition made of unknown words, so its place
    // before or after 'static' is kept.
    for (const Case& c : cases) ExpectRounds(c);
}

// Conditionals that cut through a function: between its head and body, through its head, or
// through its initializer list.
class HeaderRoundsBranchBodiesTest : public HeaderRoundsTest {};

// A member whose body is written once in each branch of a conditional after
// its head, in a branch of another conditional: kept as written up to the
// '#endif', and the class goes on after it with its nested class template.
TEST_F(HeaderRoundsBranchBodiesTest, BodiesInBranchesAfterTheHeadKeepTheClassWhole) {
    // The head of find_first_of is followed by '#if MYLIB_WIDE', and each branch holds a whole
    // body. A reader that ends the member after the first closing brace would leave '#else' and
    // the second body without a head. The whole piece up to '#endif' is kept as text, comment
    // included. Behind it come other, the nested template Buffer and m_char; Buffer is modelled,
    // and its constructor moves out of both classes.
    const Case cases[] = {
        {"a body in each branch after the head, in a branch of an outer conditional",
         {{"mylib/str.h",
           "#ifndef MYLIB_STR_H\n#define MYLIB_STR_H\n\n#include <stddef.h>\n#include <stdlib.h>\n\nclass Str\n{\npublic:\n"
           "    size_t find(const char* s) const { return s ? 0 : 1; }\n#if MYLIB_USE_STD\n"
           "    size_t find_first_of(const Str& str, size_t nStart = 0) const\n    { return find(\"s\"); }\n#else\n"
           "    size_t find_first_of(const Str& str, size_t nStart = 0) const\n#if MYLIB_WIDE // wide\n"
           "    { return find(\"w\"); }\n#else\n    { return find(\"n\"); }\n#endif\n    // same as above\n#endif\n"
           "    size_t other() const;\n\nprivate:\n    template <typename T>\n    struct Buffer\n    {\n"
           "        Buffer() : m_str(NULL) {}\n        ~Buffer() { free(m_str); }\n        T* m_str;\n    };\n"
           "    Buffer<char> m_char;\n};\n\n#endif\n"}},
         {},
         "mylib/str.h",
         {"#if MYLIB_WIDE // wide", "{ return find(\"w\"); }", "#else", "{ return find(\"n\"); }", "#endif",
          "size_t other () const;", "Buffer<char> m_char;", "};", "inline  Str::Buffer< T >::Buffer ()"}},
    };
    // Neither MYLIB_USE_STD nor MYLIB_WIDE is defined, so the compiler sees one of the three
    // definitions, the one returning find("n"). The others are covered by the lines and by the
    // comparison of bytes.
    for (const Case& c : cases) ExpectRounds(c);
}

// A function whose head, with a linkage, is written in each branch of a
// conditional before one body: kept as written, with no brace more.
TEST_F(HeaderRoundsBranchBodiesTest, HeadsWithALinkageInBranchesShareTheirBody) {
    // Both branches open a brace, and the one '}' after 'return run(argc, 0);' closes whichever
    // was compiled. Counted over the text there are two opening braces and one closing; a
    // generator that evened this out would write a '}' too many. The first head also has a linkage
    // without braces, 'extern "C"', which must not be mistaken for a linkage block that the '{'
    // opens.
    const Case cases[] = {
        {"an extern \"C\" head and a plain one before one body",
         {{"mylib/entry.h",
           "#ifndef MYLIB_ENTRY_H\n#define MYLIB_ENTRY_H\n\nint run(int argc, char* argv[]);\n\n#ifdef MYLIB_MAIN\n"
           "#if defined(MYLIB_WIDE)\nextern \"C\" int wmain(int argc, wchar_t* argv[], wchar_t* []) {\n#else\n"
           "int main(int argc, char* argv[]) {\n#endif\n    return run(argc, 0);\n}\n#endif\n\n"
           "namespace entry {\nint after();\n}\n\n#endif\n"}},
         {},
         "mylib/entry.h",
         {"extern \"C\" int wmain(int argc, wchar_t* argv[], wchar_t* []) {", "int main(int argc, char* argv[]) {",
          "return run(argc, 0);", "}", "int after();"}},
    };
    // MYLIB_MAIN is not defined, so the compiler skips the whole piece and could not notice a
    // brace too many in it. That leaves the check to the lines in order and to the next rounds,
    // which have to read the namespace entry after it.
    for (const Case& c : cases) ExpectRounds(c);
}

// A '#' with only a comment after it is a line of its own: the conditional
// on the next line stays one, at file level and in a class.
TEST_F(HeaderRoundsBranchBodiesTest, CommentedNullDirectivesTakeNoNextLine) {
    // A '#' alone on its line is a directive without effect. With a comment behind it, the search
    // for the directive's name must stop at the line's end; going on, it would find the '#' of the
    // next line and lose '# if defined(MYLIB_CXX11)'. The generator writes these lines without the
    // blank, '#// In C++11 ...', and the directives lose their indentation: '# if' becomes '#if'.
    const Case cases[] = {
        {"a null directive with a comment before a conditional",
         {{"mylib/optional.h",
           "#ifndef MYLIB_OPTIONAL_H\n#define MYLIB_OPTIONAL_H\n\n# // In C++11 constexpr implies const\n"
           "# if defined(MYLIB_CXX11)\n#   define MYLIB_CONSTEXPR\n# else\n#   define MYLIB_CONSTEXPR constexpr\n# endif\n\n"
           "# /* block */\nclass Holder {\npublic:\n# // members\n#if defined(MYLIB_WIDE)\n    long value;\n#else\n"
           "    int value;\n#endif\n};\n\nint after(int);\n\n#endif\n"}},
         {},
         "mylib/optional.h",
         {"#// In C++11 constexpr implies const", "#if defined(MYLIB_CXX11)", "#/* block */", "#// members",
          "#if defined(MYLIB_WIDE)", "int after(int);"}},
    };
    // Three such lines are spread over the file: before a conditional, before a class and in its
    // body before another conditional. The last one decides about the type of value, long or int,
    // so a lost '#if' would declare the member twice.
    for (const Case& c : cases) ExpectRounds(c);
}

// A constructor's initializer list that opens with a conditional: the
// directive keeps a line of its own after the ':' moved out of the class.
TEST_F(HeaderRoundsBranchBodiesTest, InitializerListsOpeningWithADirectiveKeepItsLine) {
    // The ':' of Map's constructor stands alone on its line and '#ifndef' follows. Moved out of
    // the class, the initializer list is written again, and if the directive came on the line of
    // the ':', the '#' would no longer begin a line and the preprocessor would not take it.
    // 'Shared(),' has its comma inside the branch, so the list is complete with and without it.
    const Case cases[] = {
        {"a base initialized in one branch only",
         {{"mylib/metrics.h",
           "#ifndef MYLIB_METRICS_H\n#define MYLIB_METRICS_H\n\nclass Shared {\npublic:\n    Shared() {}\n};\n\n"
           "class Map : public Shared {\npublic:\n    Map(const Map& other)\n        :\n#ifndef MYLIB_SHARED_PTR\n"
           "        Shared(),\n#endif\n        _count(other._count)\n    {\n    }\n    int _count;\n};\n\n#endif\n"}},
         {},
         "mylib/metrics.h",
         {"int _count;", "#ifndef MYLIB_SHARED_PTR", "Shared(),", "_count(other._count)"}},
    };
    // MYLIB_SHARED_PTR is not defined, so the branch is compiled and the base is initialised
    // explicitly.
    for (const Case& c : cases) ExpectRounds(c);
}

// A class template's own name, which inside the class stands for the current instance.
class HeaderRoundsInjectedNameTest : public HeaderRoundsTest {};

// A class template's own name without arguments in a member's head names the
// class inside it and the template out of it: such a body stays in the class.
TEST_F(HeaderRoundsInjectedNameTest, OwnNameInTemplateArgumentsKeepsTheBodyInTheClass) {
    // In signal0, 'bound_functor<result_type, signal0>' means the instance signal0<T_return,
    // T_accumulator>. In a return type out of the class the bare name is the template itself,
    // which is no type argument, so make_slot keeps its body. self returns 'signal0&' directly;
    // there the arguments can be added, and it moves out as 'signal0< T_return, T_accumulator >&'.
    // emit, used through '&signal0::emit' in the body, is free to move.
    const Case cases[] = {
        {"the class template's own name as a template argument of the return type",
         {{"mylib/sig.h",
           "#ifndef MYLIB_SIG_H\n#define MYLIB_SIG_H\n\nnamespace sig\n{\ntemplate <class T_return, class T_obj>\n"
           "class bound_functor\n{\npublic:\n    bound_functor(const T_obj& obj, T_return (T_obj::*func)() const)"
           " : obj_(obj), func_(func) {}\n    const T_obj& obj_;\n    T_return (T_obj::*func_)() const;\n};\n\n"
           "template <class T_return, class T_accumulator>\nclass signal0\n{\npublic:\n    typedef T_return result_type;\n"
           "    result_type emit() const { return result_type(); }\n    bound_functor<result_type, signal0> make_slot() const\n"
           "    { return bound_functor<result_type, signal0>(*this, &signal0::emit); }\n"
           "    signal0& self() { return *this; }\n};\n}\n\n#endif\n"}},
         {},
         "mylib/sig.h",
         {"bound_functor<result_type, signal0> make_slot () const", "return bound_functor<result_type, signal0>(*this, &signal0::emit);",
          "};", "inline signal0< T_return, T_accumulator >& signal0< T_return, T_accumulator >::self ()"}},
    };
    // bound_functor stands before signal0 in the same file and has a pointer to a member function
    // as a member and as a parameter; it is not among the expected lines, but compiling and the
    // comparison of declarations cover it.
    for (const Case& c : cases) ExpectRounds(c);
}

// Conditionals at the end of an unnamed enumeration.
class HeaderRoundsEnumBranchesTest : public HeaderRoundsTest {};

// Unnamed enumerations whose last enumerator stands in a conditional: the
// '#endif' keeps a line of its own.
TEST_F(HeaderRoundsEnumBranchesTest, DirectivesAfterTheLastEnumeratorKeepTheirLines) {
    // The last enumerator stands between '#ifndef' and '#endif'. A '#endif' written behind
    // 'FACE_NORMALS = MESH_NORMALS,' on the same line would be no directive, and the conditional
    // would run on to the end of the file. The comments behind the directive and above the
    // enumerator stay in the branch. In Mesh the enumeration starts on the line of its first
    // enumerator K1, and its '};' has to follow the '#endif' on a new line too.
    const Case cases[] = {
        {"a conditional last enumerator at file level and in a class",
         {{"mylib/mesh.h",
           "#ifndef MYLIB_MESH_H\n#define MYLIB_MESH_H\n\nenum\n{\n    MESH_MIN,\n    MESH_NORMALS = MESH_MIN,\n    MESH_MAX,\n\n"
           "#ifndef FACE_NORMALS // old name\n    // kept for older code\n    FACE_NORMALS = MESH_NORMALS,\n#endif\n};\n\n"
           "class Mesh\n{\npublic:\n    enum { K1,\n#if MYLIB_K2\n      K2,\n#endif\n    };\n};\n\n#endif\n"}},
         {},
         "mylib/mesh.h",
         {"#ifndef FACE_NORMALS // old name", "FACE_NORMALS = MESH_NORMALS,", "#endif", "};", "class Mesh", "#if MYLIB_K2",
          "K2,", "#endif", "};"}},
    };
    // FACE_NORMALS is not defined as a macro, so the enumerator exists and has the value of
    // MESH_NORMALS, which is 0. MYLIB_K2 is not defined either: the compiler sees K1 alone, with a
    // trailing comma, and K2 is checked by its line.
    for (const Case& c : cases) ExpectRounds(c);
}

// Members whose declaration says more than the import can tell: a default hidden in a macro, a
// pure override without 'virtual'.
class HeaderRoundsDefaultsAndPureTest : public HeaderRoundsTest {};

// A parameter followed by a macro of another header (its default, which the
// import cannot tell): the body stays in the class, for a definition out of
// it would give the default again. A member that overrides without
// 'virtual' keeps its '= 0'.
TEST_F(HeaderRoundsDefaultsAndPureTest, UntoldDefaultsAndPureOverridesComeBackAsWritten) {
    // MYLIB_GROUP_INIT expands to '= "General"'. In C++ a default argument may be given once, so a
    // declaration and a moved definition that both carried the word would not compile, and the
    // import cannot know which of them should drop it. exists and level therefore keep their
    // bodies in the class. unload has no body, is declared once and can be modelled with the word
    // after its parameter.
    const Case cases[] = {
        {"a macro after a parameter of a member with a body",
         {{"mylib/manager.h",
           "#ifndef MYLIB_MANAGER_H\n#define MYLIB_MANAGER_H\n\n#include \"group_init.h\"\n\nclass Manager\n{\npublic:\n"
           "    bool exists(const char* name, const char* group MYLIB_GROUP_INIT)\n    {\n"
           "        return name == group;\n    }\n"
           "    int level(int name, int level MYLIB_LEVEL_INIT) const { return name + level; }\n"
           "    void unload(const char* name, const char* group MYLIB_GROUP_INIT);\n};\n\n#endif\n"}},
         {{"mylib/group_init.h",
           "#ifndef MYLIB_GROUP_INIT_H\n#define MYLIB_GROUP_INIT_H\n\n#define MYLIB_GROUP_INIT = \"General\"\n"
           "#define MYLIB_LEVEL_INIT = 1\n\n#endif\n"}},
         "mylib/manager.h",
         {"bool exists(const char* name, const char* group MYLIB_GROUP_INIT)", "return name == group;",
          "int level(int name, int level MYLIB_LEVEL_INIT) const { return name + level; }",
          "void unload (const char* name, const char* group MYLIB_GROUP_INIT);", "};"}},
        {"a pure member that overrides without 'virtual'",
         {{"mylib/shadow.h",
           "#ifndef MYLIB_SHADOW_H\n#define MYLIB_SHADOW_H\n\nclass Renderable\n{\npublic:\n"
           "    virtual ~Renderable() {}\n    virtual void transforms(float* out) const = 0;\n};\n\n"
           "class Shadow : public Renderable\n{\npublic:\n    /// the light's\n"
           "    void transforms(float* out) const = 0;\n    int count() const { return 1; }\n};\n\n#endif\n"}},
         {},
         "mylib/shadow.h",
         {"virtual void transforms (float* out) const =0;", "class Shadow : public Renderable",
          "void transforms(float* out) const = 0;", "inline int count () const;", "};",
          "inline int Shadow::count () const"}},
    };
    // In Shadow, transforms overrides a virtual function and is therefore virtual without saying
    // so. 'void transforms(float* out) const = 0;' comes back with its '= 0' and without an added
    // 'virtual'; losing the '= 0' would leave a function without a definition and make Shadow a
    // class that is no longer abstract. The comment above it has an apostrophe, which must not
    // open a character literal.
    for (const Case& c : cases) ExpectRounds(c);
}

// Types and bases written with words that have no counterpart in the model, or with words that
// look like its own.
class HeaderRoundsTypeWordsTest : public HeaderRoundsTest {};

// Words of a member's type or a class's bases the model has no place for:
// kept as the source writes them, and the header still compiles.
TEST_F(HeaderRoundsTypeWordsTest, TypeAndBaseWordsStayAsWritten) {
    // cursor_value and plain derive from a 'decltype(...)', an expression and no class name, so
    // both stay as text while size beside them moves out. In iter.h the typedefs are called
    // reference, iterator_ptr, pointer and integer; as member types they must be read as the names
    // the class declares. In diag.h a macro word and 'inline const' come before a return type
    // whose arguments hold the call MYLIB_PRODUCT_TYPE(VectorType, Scalar): its parentheses must
    // not be taken for the parameter list of the function.
    const Case cases[] = {
        {"nested classes whose base is a decltype",
         {{"mylib/access.h",
           "#ifndef MYLIB_ACCESS_H\n#define MYLIB_ACCESS_H\n\n#include <utility>\n\nstruct access\n{\nprivate:\n"
           "    template <typename T>\n    static std::pair<T, int> value_of(long);\n\n"
           "    template <typename Cur>\n    struct cursor_value : decltype(access::value_of<Cur>(42))\n    {};\n\n"
           "    struct plain : decltype(std::pair<int, int>())\n    {\n"
           "        int first_of() const { return first; }\n    };\npublic:\n"
           "    template <typename Cur>\n    using cursor_value_t = typename cursor_value<Cur>::first_type;\n"
           "    int size() const { return 0; }\n};\n\n#endif\n"}},
         {},
         "mylib/access.h",
         {"struct cursor_value : decltype(access::value_of<Cur>(42))", "{};",
          "struct plain : decltype(std::pair<int, int>())", "int first_of() const { return first; }",
          "inline int size () const;", "inline int access::size () const"}},
        {"members typed by words the model names its kinds with",
         {{"mylib/iter.h",
           "#ifndef MYLIB_ITER_H\n#define MYLIB_ITER_H\n\ntemplate <typename T>\nstruct row_of\n{\n    typedef T type;\n};\n\n"
           "template <typename XprType, int Direction>\nclass sub_iterator\n{\npublic:\n"
           "    typedef typename row_of<XprType>::type reference;\n    typedef long integer;\n\nprivate:\n"
           "    class iterator_ptr\n    {\n    public:\n"
           "        iterator_ptr(const reference &subvector) : m_subvector(subvector) {}\n"
           "        reference* operator->() { return &m_subvector; }\n    private:\n"
           "        reference m_subvector;\n        integer m_count;\n    };\npublic:\n"
           "    typedef iterator_ptr pointer;\n    reference& first() { return m_first; }\n\nprivate:\n"
           "    reference m_first;\n    integer m_index;\n};\n\n#endif\n"}},
         {},
         "mylib/iter.h",
         {"reference m_subvector;", "integer m_count;", "reference m_first;", "integer m_index;"}},
        {"a return type's template arguments after a macro's word and specifiers",
         {{"mylib/diag.h",
           "#ifndef MYLIB_DIAG_H\n#define MYLIB_DIAG_H\n\n#define MYLIB_DEVICE\n#define MYLIB_PRODUCT_TYPE(A, B) A\n\n"
           "template <typename T>\nclass Wrapper\n{\npublic:\n    Wrapper(const T& t) : value(t) {}\n    T value;\n};\n\n"
           "template <typename Derived>\nclass DiagBase\n{\npublic:\n    typedef Derived VectorType;\n"
           "    typedef int Scalar;\n    const VectorType& diagonal() const { return vec; }\n\n    MYLIB_DEVICE\n"
           "    inline const Wrapper<const MYLIB_PRODUCT_TYPE(VectorType, Scalar) >\n"
           "    operator*(const Scalar& scalar) const\n    {\n"
           "        return Wrapper<const MYLIB_PRODUCT_TYPE(VectorType, Scalar) >(diagonal());\n    }\n"
           "    MYLIB_DEVICE Wrapper<Scalar> operator-() const { return Wrapper<Scalar>(0); }\n"
           "    VectorType vec;\n};\n\n#endif\n"}},
         {},
         "mylib/diag.h",
         {"MYLIB_DEVICE const Wrapper<const MYLIB_PRODUCT_TYPE(VectorType, Scalar) > operator* (const Scalar& scalar) const;",
          "MYLIB_DEVICE Wrapper<Scalar> operator- () const;"}},
    };
    // Of diag.h the lines ask that MYLIB_DEVICE, which stood on its own line, stays in front of
    // the declaration, and that the operator's parameter list follows the name 'operator*' and not
    // the macro call in its type.
    for (const Case& c : cases) ExpectRounds(c);
}

// A typedef whose type is a macro's call names the word after the call's
// parentheses: a body using that type is qualified by its class out of it.
TEST_F(HeaderRoundsTypeWordsTest, TypedefsOfAMacroCallNameTheWordAfterIt) {
    // Two typedefs with parentheses, to be read differently. In 'typedef MYLIB_PROMOTE(T_numtype1,
    // T_numtype2) T_numtype;' the parentheses belong to a macro call and the new name follows
    // them. In 'typedef void (handler_type)(int);' the new name is inside the first pair. Taken
    // wrongly in the first, T_numtype would be unknown as a member of Min, and the return type of
    // apply would not be qualified.
    const Case cases[] = {
        {"a member typedef of a promotion macro in a class template",
         {{"mylib/promote.h",
           "#ifndef MYLIB_PROMOTE_H\n#define MYLIB_PROMOTE_H\n\ntemplate <class A, class B> struct promote_trait { typedef A T_promote; };\n"
           "#define MYLIB_PROMOTE(A, B) typename promote_trait<A, B>::T_promote\n\n"
           "template <typename T_numtype1, typename T_numtype2>\nstruct Min {\n"
           "    typedef MYLIB_PROMOTE(T_numtype1, T_numtype2) T_numtype;\n\n"
           "    static inline T_numtype\n    apply(T_numtype1 a, T_numtype2 b)\n    { return (a < b ? a : b); }\n};\n\n"
           "typedef void (handler_type)(int);\nint after(int);\n\n#endif\n"}},
         {},
         "mylib/promote.h",
         {"typedef MYLIB_PROMOTE(T_numtype1, T_numtype2) T_numtype;", "static T_numtype apply (T_numtype1 a, T_numtype2 b);",
          "inline typename Min< T_numtype1, T_numtype2 >::T_numtype Min< T_numtype1, T_numtype2 >::apply (T_numtype1 a, "
          "T_numtype2 b)"}},
    };
    // Out of the class apply returns 'typename Min< T_numtype1, T_numtype2 >::T_numtype': the
    // class's arguments are added because the typedef is a member, and 'typename' because it
    // depends on them. 'static' stays in the declaration, since a definition out of the class may
    // not repeat it.
    for (const Case& c : cases) ExpectRounds(c);
}

// A declarator in parentheses that begins with '&' (a function returning a
// reference to an array, a reference to an array) keeps its bounds.
TEST_F(HeaderRoundsTypeWordsTest, ReferencesToArraysKeepTheirBounds) {
    // 'char (& check_increment(tag) )[2]' is a function that returns a reference to an array of
    // two chars. The bound stands at the end, behind the closing parenthesis, and belongs to the
    // return type; without it the function would return a reference to one char. Beside it stands
    // a template of the same name that returns char, so the two differ by their result. In Probe
    // the same form is a member and comes back as 'char ( &probe(int)) [2];'.
    const Case cases[] = {
        {"references to arrays in a namespace and in a class",
         {{"mylib/deref.h",
           "#ifndef MYLIB_DEREF_H\n#define MYLIB_DEREF_H\n\nnamespace detail {\nstruct tag {};\n"
           "char (& check_increment(tag) )[2];\ntemplate <class T> char check_increment(T const&);\n}\n\n"
           "struct Probe {\n    char (&probe(int))[2];\n    int n;\n};\n\nint after(int);\n\n#endif\n"}},
         {},
         "mylib/deref.h",
         {"char (& check_increment(tag) )[2];", "char ( &probe(int)) [2];", "int after(int);"}},
    };
    // 'int after(int);' follows both, so a declarator whose end was not found would show in the
    // line that comes next.
    for (const Case& c : cases) ExpectRounds(c);
}

// An enumeration with a macro word between 'enum' and its name, the macro
// given by a header not imported: kept as written with its key, and still
// the class's type where a member of a class in it names it.
TEST_F(HeaderRoundsTypeWordsTest, EnumerationsWithAMacroWordBeforeTheNameKeepTheirKey) {
    // The macro is empty, so to the compiler this is a plain enumeration. The import sees 'enum'
    // with two names and has to find out which of them is the enumeration's.
    const Files exportHeader = {{"mylib/export.h", "#define MYLIB_EXPORT_ENUM\n"}};
    // FromBitsTag is the type of the constructor's first parameter, which has no name. If the
    // macro's word were taken for the enumeration's name, FromBitsTag would be an unknown word
    // there. In Manifest the nested Group uses Lifetime as a member type, a return type and a
    // parameter type. Out of the class the return type needs the name of the class around it, so
    // the enumeration must be known as Manifest's although it is kept as text.
    const Case cases[] = {
        {"a tag enumeration of a class and one at file level",
         {{"mylib/half.h",
           "#ifndef MYLIB_HALF_H\n#define MYLIB_HALF_H\n\n#include \"export.h\"\n\nclass half {\npublic:\n"
           "    enum MYLIB_EXPORT_ENUM FromBitsTag\n    {\n        FromBits\n    };\n"
           "    constexpr half(FromBitsTag, unsigned short bits) : _h(bits) {}\n    unsigned short _h;\n};\n\n"
           "enum MYLIB_EXPORT_ENUM Rounding { Nearest };\n\nint after(int);\n\n#endif\n"}},
         exportHeader,
         "mylib/half.h",
         {"enum MYLIB_EXPORT_ENUM FromBitsTag", "FromBits", "enum MYLIB_EXPORT_ENUM Rounding { Nearest };", "int after(int);"}},
        {"a class's enumeration named by the members of a class in it",
         {{"mylib/manifest.h",
           "#ifndef MYLIB_MANIFEST_H\n#define MYLIB_MANIFEST_H\n\n#include \"export.h\"\n\nclass Manifest {\npublic:\n"
           "    enum MYLIB_EXPORT_ENUM Lifetime\n    {\n        Stable,\n        Changing\n    };\n"
           "    class Group {\n        Lifetime _life;\n    public:\n"
           "        Lifetime life() const { return _life; }\n"
           "        void setLife(const Lifetime& l) { _life = l; }\n    };\n    Group group;\n};\n\n#endif\n"}},
         exportHeader,
         "mylib/manifest.h",
         {"enum MYLIB_EXPORT_ENUM Lifetime", "Changing", "Group group;"}},
    };
    // Changing is asked for as the second enumerator, which shows that the body of the kept
    // enumeration came back whole. Whether life and setLife are declared as before is left to the
    // compiler and the comparison of members.
    for (const Case& c : cases) ExpectRounds(c);
}

// A friend whose return type carries a class key.
class HeaderRoundsFriendClassKeyTest : public HeaderRoundsTest {};

// A friend function whose return type names its class with a class key after
// a macro word: kept as written, the key where it stands.
TEST_F(HeaderRoundsFriendClassKeyTest, ClassKeyAfterAMacroWordOfAFriendStays) {
    // Two friend operators follow each other, both with MYLIB_EXPORT and a line break after
    // 'friend'. In the second, 'class Stream&' is the return type: the word 'class' behind a macro
    // word must not be read as the start of a nested class or of a friend class. The key stands in
    // the parameter list as well, and both stay.
    const Case cases[] = {
        {"friend operators with an export macro and an elaborated return type",
         {{"mylib/long.h",
           "#ifndef MYLIB_LONG_H\n#define MYLIB_LONG_H\n\n#include \"export.h\"\n\nclass Stream;\n\nclass Long\n{\npublic:\n"
           "    friend MYLIB_EXPORT\n    Long& operator<<(Long&, const Long&);\n    friend MYLIB_EXPORT\n"
           "    class Stream& operator<<(class Stream&, const Long&);\n    int v;\n};\n\n#endif\n"}},
         {{"mylib/export.h", "#define MYLIB_EXPORT\n"}},
         "mylib/long.h",
         {"class Long", "friend MYLIB_EXPORT", "class Stream& operator<<(class Stream&, const Long&);", "int v;"}},
    };
    // Stream is declared ahead and not defined, which is enough for references to it. The data
    // member v after the friends shows that the class body was read to its end.
    for (const Case& c : cases) ExpectRounds(c);
}

}  // namespace
}  // namespace testparser
