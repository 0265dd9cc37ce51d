// Headers of C++ libraries the system packages (scripts/setup installs
// them): each library is imported into an object base of its own (a copy of
// its headers, so that generation writes beside the copy) and generated; the
// generated headers imported and generated again give the same bytes.
// Whether the generated headers compile where the
// installed ones do is checked outside CI (g++ on some 1000 headers):
// scripts/check-library-headers runs it on every tenth header, with --full on
// every header (ZUB_LIBRARY_HEADERS_FULL=1), and adds the classic class
// libraries below (ZUB_LIBRARY_HEADERS_MORE=1). Each library's line gives its
// modules, those whose second generation differs, its methods before and
// after the round, and the headers that compile as installed and after it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <map>

#include "tests/parser/compile_check.h"
#include "tests/parser/parser_fixture.h"

namespace testparser {
namespace {

namespace fs = std::filesystem;

struct Library {
    const char* name;
    const char* root;        // the include directory the headers are named from
    const char* directory;   // the library's headers below it
};

const Library Libraries[] = {
    {"spdlog", "/usr/include", "spdlog"},
    {"nlohmann-json", "/usr/include", "nlohmann"},
    {"yaml-cpp", "/usr/include", "yaml-cpp"},
    {"cereal", "/usr/include", "cereal"},
    {"googletest", "/usr/include", "gtest"},
    {"googlemock", "/usr/include", "gmock"},
    {"CLI11", "/usr/include", "CLI"},
    {"fmt", "/usr/include", "fmt"},
    {"TCLAP", "/usr/include", "tclap"},
    // Template-heavy numerics with '.inl' files, a multimedia class library,
    // a physics class library and two C libraries.
    {"glm", "/usr/include", "glm"},
    {"SFML", "/usr/include", "SFML"},
    {"Box2D", "/usr/include", "box2d"},
    {"libxml2", "/usr/include/libxml2", "libxml"},
    {"libpng", "/usr/include", "libpng16"},
    // A template-heavy document library and a C library whose error list is
    // a file of macro calls included where a macro makes them entries.
    {"rapidjson", "/usr/include", "rapidjson"},
    {"freetype", "/usr/include/freetype2", "freetype"},
};

// Classic class libraries with heavy macro use (export, namespace, 'final'
// and linkage macros, '.H' headers and headers without extension), read when ZUB_LIBRARY_HEADERS_MORE is
// set: scripts/check-library-headers installs them and sets it.
const Library MoreLibraries[] = {
    {"Xerces-C", "/usr/include", "xercesc"},
    {"ICU", "/usr/include", "unicode"},
    {"FLTK", "/usr/include", "FL"},
    {"log4cplus", "/usr/include", "log4cplus"},
    {"CppUnit", "/usr/include", "cppunit"},
    {"JsonCpp", "/usr/include/jsoncpp", "json"},
    {"Poco", "/usr/include", "Poco"},
    {"OpenThreads", "/usr/include", "OpenThreads"},
    // Database clients (PostgreSQL with '.hxx' headers, MySQL, SQLite, a
    // database access library), full-text search, logging and network
    // frameworks (HTTP, RPC with '.tcc' files, a class library with '.tpp'
    // files): each library's own folder only.
    {"libpqxx", "/usr/include", "pqxx"},
    {"MySQL Connector/C++", "/usr/include", "cppconn"},
    {"SQLiteCpp", "/usr/include", "SQLiteCpp"},
    {"SOCI", "/usr/include", "soci"},
    {"Xapian", "/usr/include", "xapian"},
    {"CLucene", "/usr/include", "CLucene"},
    {"log4cxx", "/usr/include", "log4cxx"},
    {"Pistache", "/usr/include", "pistache"},
    {"curlpp", "/usr/include", "curlpp"},
    {"Thrift", "/usr/include", "thrift"},
    {"cxxtools", "/usr/include", "cxxtools"},
};

// Headers and the '.inl', '.tcc' and '.tpp' files headers include; a file
// without extension in a library's include folder is a header too
// ('<OpenThreads/Mutex>').
bool IsHeader(const fs::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".h" || extension == ".H" || extension == ".hpp" || extension == ".hxx" || extension == ".inl" ||
           extension == ".tcc" || extension == ".tpp" || extension.empty();
}

// The methods of the object base's classes.
int MethodCount(ObjectBase& base) {
    int count = 0;
    for (ModelClass* cls : base.GetClassList().Items<ModelClass>())
        for (Slot* slot : cls->GetSlotList().Items<Slot>()) count += slot->GetKind() == SlotMethod;
    return count;
}

// The headers' compile results, several at a time: empty for a header that
// compiles, else its first error.
std::vector<std::string> CompileAll(const std::vector<fs::path>& headers, const std::vector<fs::path>& roots) {
    std::vector<std::string> results(headers.size());
    const size_t batch = 4;
    for (size_t at = 0; at < headers.size(); at += batch) {
        std::vector<std::future<std::string>> running;
        for (size_t i = at; i < headers.size() && i < at + batch; ++i)
            running.push_back(std::async(std::launch::async, [&headers, &roots, i] {
                std::string error;
                return CompilesAlone(headers[i], roots, &error) ? std::string() : error.empty() ? "error" : error;
            }));
        for (size_t i = 0; i < running.size(); ++i) results[at + i] = running[i].get();
    }
    return results;
}

// The first line where the two texts differ, in both.
std::string FirstDifferentLine(const std::string& a, const std::string& b) {
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    const size_t start = a.rfind('\n', at == 0 ? 0 : at - 1);
    const size_t from = start == std::string::npos ? 0 : start + 1;
    auto line = [&](const std::string& text) { return text.substr(from, text.find('\n', from) - from); };
    return "\n first:  " + line(a) + "\n second: " + line(b);
}

class LibraryHeadersTest : public ParserTest {
protected:
    // Imports every header below the directory and generates each module:
    // path relative to the directory -> bytes.
    std::map<std::string, std::string> ImportAndGenerate(ObjectBase& into, const fs::path& directory) {
        into.SetDirectory(directory.string().c_str());
        into.SetFileName("library.zub");
        into.importMode = SelectedOnly;
        std::vector<String> files;
        for (const auto& entry : fs::recursive_directory_iterator(directory))
            if (entry.is_regular_file() && IsHeader(entry.path())) files.push_back(String(entry.path().string()));
        std::sort(files.begin(), files.end(), [](const String& a, const String& b) { return a.Std() < b.Std(); });
        ImportFiles(into, files, nullptr);
        return GenerateModulesBelow(into, directory);
    }
    // The counts of the compile check: headers that compile as installed,
    // and after the round.
    struct Compiled {
        int before = 0, after = 0;
    };
    void RunLibraries(const std::vector<Library>& libraries, bool compile, bool everyHeader,
                      Compiled* compiled = nullptr);
    // The files (path -> text) written below the root and run, compiled, as
    // one library of the folder "lib".
    Compiled RunSmallLibrary(const fs::path& root, const std::map<std::string, std::string>& files) {
        for (const auto& [name, text] : files) {
            fs::create_directories((root / name).parent_path());
            testsupport::WriteFileBytes(root / name, text);
        }
        const std::string rootText = root.string();
        Compiled compiled;
        RunLibraries({{"small", rootText.c_str(), "lib"}}, true, true, &compiled);
        return compiled;
    }
    // The installed libraries (with ZUB_LIBRARY_HEADERS_MORE the further
    // ones too), or the one ZUB_LIBRARY_HEADERS_ROOT names (its folder "t",
    // or ZUB_LIBRARY_HEADERS_DIR).
    static std::vector<Library> InstalledLibraries() {
        const char* customRoot = std::getenv("ZUB_LIBRARY_HEADERS_ROOT");
        const char* customDir = std::getenv("ZUB_LIBRARY_HEADERS_DIR");
        if (customRoot) return {{"custom", customRoot, customDir ? customDir : "t"}};
        std::vector<Library> libraries(std::begin(Libraries), std::end(Libraries));
        if (std::getenv("ZUB_LIBRARY_HEADERS_MORE"))
            libraries.insert(libraries.end(), std::begin(MoreLibraries), std::end(MoreLibraries));
        return libraries;
    }
};

// One round over the libraries: imported, generated, imported and generated
// again; with compile, the generated headers are compiled where the installed
// ones compile (every header, or every tenth).
void LibraryHeadersTest::RunLibraries(const std::vector<Library>& libraries, bool compile, bool everyHeader,
                                      Compiled* result) {
    // ZUB_LIBRARY_HEADERS_KEEP names a folder that keeps the trees for a look.
    const char* keep = std::getenv("ZUB_LIBRARY_HEADERS_KEEP");
    const fs::path work = keep ? fs::path(keep) : fs::path(dir.Str());
    const char* only = std::getenv("ZUB_LIBRARY_HEADERS_ONLY");
    int libraryCount = 0, headerCount = 0, moduleCount = 0, differing = 0, compiled = 0, compiledBefore = 0,
        compiledAfter = 0;
    for (const Library& library : libraries) {
        const fs::path original = fs::path(library.root) / library.directory;
        if (!fs::is_directory(original) || (only && std::string(only) != library.name)) continue;
        SCOPED_TRACE(library.name);
        ++libraryCount;
        // 1. A copy of the headers, imported and generated in place.
        const fs::path first = work / library.name / "first";
        fs::remove_all(work / library.name);
        fs::create_directories(first);
        fs::copy(original, first / library.directory, fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(first))
            headerCount += entry.is_regular_file() && IsHeader(entry.path());
        ObjectBase base1;
        const std::map<std::string, std::string> one = ImportAndGenerate(base1, first);
        ASSERT_FALSE(one.empty());
        moduleCount += static_cast<int>(one.size());
        // 2. The generated headers in a second tree, imported and generated again.
        const fs::path second = work / library.name / "second";
        for (const auto& [relative, bytes] : one) {
            fs::create_directories((second / relative).parent_path());
            testsupport::WriteFileBytes(second / relative, bytes);
        }
        ObjectBase base2;
        const std::map<std::string, std::string> two = ImportAndGenerate(base2, second);
        int libraryDiffering = 0;
        for (const auto& [relative, bytes] : one) {
            ASSERT_TRUE(two.count(relative)) << relative;
            if (two.at(relative) == bytes) continue;
            ++libraryDiffering;
            ADD_FAILURE() << "second generation differs: " << relative << FirstDifferentLine(bytes, two.at(relative));
        }
        differing += libraryDiffering;
        // No method is lost through the round.
        const int methodsBefore = MethodCount(base1), methodsAfter = MethodCount(base2);
        EXPECT_EQ(methodsAfter, methodsBefore) << "methods before and after the round";
        std::printf("[ library headers ] %s: %zu modules, %d differ in the second generation, %d methods before the "
                    "round, %d after\n",
                    library.name, one.size(), libraryDiffering, methodsBefore, methodsAfter);
        if (!compile) continue;
        // 3. Compiled: the original headers, then the generated ones where
        // the original compiles (every header in full mode, else every tenth).
        std::vector<fs::path> originals, generated;
        size_t index = 0;
        for (const auto& [relative, bytes] : one) {
            if (!everyHeader && index++ % 10 != 0) continue;
            originals.push_back(fs::path(library.root) / relative);
            generated.push_back(first / relative);
        }
        const std::vector<std::string> before = CompileAll(originals, {library.root});
        std::vector<fs::path> candidates;
        for (size_t i = 0; i < originals.size(); ++i)
            if (before[i].empty()) candidates.push_back(generated[i]);
        // The library's root after the copy: what the library reads beside it.
        const std::vector<std::string> after = CompileAll(candidates, {first, library.root});
        compiled += static_cast<int>(originals.size());
        int libraryBefore = 0, libraryAfter = 0;
        for (const std::string& error : before) libraryBefore += error.empty();
        for (size_t i = 0; i < candidates.size(); ++i) {
            libraryAfter += after[i].empty();
            if (!after[i].empty())
                ADD_FAILURE() << "does not compile after the round: " << candidates[i].string() << "\n " << after[i];
        }
        std::printf("[ library headers ] %s: %zu headers compiled, %d compile as installed, %d after the round\n",
                    library.name, originals.size(), libraryBefore, libraryAfter);
        compiledBefore += libraryBefore;
        compiledAfter += libraryAfter;
    }
    if (result) *result = {compiledBefore, compiledAfter};
    if (libraryCount == 0) GTEST_SKIP() << "no library headers installed";
    std::printf("[ library headers ] %d libraries, %d headers, %d modules, %d differ in the second generation\n",
                libraryCount, headerCount, moduleCount, differing);
    if (compile)
        std::printf("[ library headers ] %d headers compiled, %d compile as installed, %d after the round\n", compiled,
                    compiledBefore, compiledAfter);
}

TEST_F(LibraryHeadersTest, ImportedLibrariesGenerateTheSameBytesTwice) {
    RunLibraries(InstalledLibraries(), false, false);
}

TEST_F(LibraryHeadersTest, DISABLED_GeneratedHeadersCompileWhereTheInstalledOnesDo) {
    RunLibraries(InstalledLibraries(), true, std::getenv("ZUB_LIBRARY_HEADERS_FULL") != nullptr);
}

// Files of one library read in one run: a library include naming a file of
// the library's own name ('<fmt/chrono.h>' in 'lib/fmt/chrono.h') is the
// other file, and a class defined again by another file (in another
// namespace) stays that file's.
TEST_F(LibraryHeadersTest, FilesOfOneLibraryComeBackTogether) {
    const std::map<std::string, std::string> files = {
        {"fmt/chrono.h", "#pragma once\nstruct real_chrono { int v; };\n"},
        {"lib/fmt/chrono.h", "#pragma once\n#include <fmt/chrono.h>\ninline int lib_chrono() { return real_chrono{1}.v; }\n"},
        // Read before it: its quoted include puts 'lib' on the include path.
        {"lib/a_logger.h", "#pragma once\nint logger();\n#include \"a_logger-inl.h\"\n"},
        {"lib/a_logger-inl.h", "#pragma once\ninline int logger() { return 1; }\n"},
        {"lib/one.h", "#pragma once\nnamespace one {\nstruct visitor { int x; };\n}\n"
                      "inline int use_one(const one::visitor& v) { return v.x; }\n"},
        {"lib/two.h", "#pragma once\nnamespace two {\nstruct visitor { long y; int get() const { return int(y); } };\n}\n"
                      "inline int use_two(const two::visitor& v) { return v.get(); }\n"},
    };
    const Compiled compiled = RunSmallLibrary(fs::path(dir.Str()) / "root", files);
    EXPECT_EQ(compiled.before, 5);
    EXPECT_EQ(compiled.after, compiled.before);
}

// Small libraries, each read in one run: what compiles as installed
// compiles after the round, the second generation gives the same bytes and
// no method is lost.
TEST_F(LibraryHeadersTest, SmallLibrariesComeBackCompilingWithTheirMethods) {
    const struct {
        const char* name;
        std::map<std::string, std::string> files;
    } cases[] = {
        {"an include before the guard",
         {{"lib/err.h", "#include \"parser.h\"\n#ifndef ERR_H\n#define ERR_H\ntypedef int Error;\n#endif\n"},
          {"lib/parser.h", "#ifndef PARSER_H\n#define PARSER_H\n#include \"err.h\"\nstruct Ctx { Error e; };\n#endif\n"}}},
        {"a library include named like a file beside another",
         {{"lib/ms/inttypes.h", "#pragma once\n#include \"stdint.h\"\n"},
          {"lib/ms/stdint.h", "#pragma once\n#ifndef _MSC_VER\n#error \"for one compiler only\"\n#endif\n"},
          {"lib/r.h", "#pragma once\n#if defined(_MSC_VER)\n#include \"ms/inttypes.h\"\n#else\n#include <stdint.h>\n"
                      "#endif\ninline int64_t big() { return 1; }\n"}}},
        {"members of a specialization defined out of it",
         {{"lib/u.h", "#pragma once\ntemplate <unsigned N> class Utf;\ntemplate <> class Utf<8> {\npublic:\n"
                      "  template <typename In> static In next(In begin);\n};\n#include \"u.inl\"\n"},
          {"lib/u.inl", "template <typename In>\nIn Utf<8>::next(In begin) { return ++begin; }\n"}}},
        {"a function of a namespace a base list named",
         {{"lib/f.h", "#pragma once\nnamespace detail {\nstruct handler { int h; };\nvoid report(int code);\n}\n"
                      "struct checker : public detail::handler { int c; };\n"
                      "inline void detail::report(int code) { (void)code; }\n"}}},
        {"a call of a macro with parameters in a class",
         {{"lib/s.h", "#pragma once\n#define STATIC_CHECK(x) static_assert(x, #x)\ntemplate <typename C>\nstruct U16 {\n"
                      "  typedef C Ch;\n  STATIC_CHECK(sizeof(Ch) >= 2);\n  int n;\n};\n"
                      "inline int use() { return U16<wchar_t>().n; }\n"}}},
        {"an operator returning a class template's nested type",
         {{"lib/m.h", "#pragma once\ntemplate <int N, typename T> struct mat {\n  typedef T col_type;\n  T v[N];\n};\n"
                      "template <int N, typename T>\n"
                      "typename mat<N, T>::col_type operator*(mat<N, T> const& m, T s) { return m.v[0] * s; }\n"
                      "inline int use() { return mat<1, int>{{2}} * 3; }\n"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Compiled compiled =
            RunSmallLibrary(fs::path(dir.Str()) / ("root" + std::to_string(&c - cases)), c.files);
        EXPECT_GT(compiled.before, 0);
        EXPECT_EQ(compiled.after, compiled.before);
    }
}

}  // namespace
}  // namespace testparser
