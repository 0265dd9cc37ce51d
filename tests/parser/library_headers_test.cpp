// Headers of C++ libraries the system packages (scripts/setup installs
// them): each library is imported into an object base of its own (a copy of
// its headers, so that generation writes beside the copy) and generated; the
// generated headers imported and generated again give the same bytes.
// Whether the generated headers compile where the installed ones do, and
// declare what they declare, is checked outside CI:
// scripts/check-library-headers runs it on every tenth header, with --full on
// every header (ZUB_LIBRARY_HEADERS_FULL=1), and adds the further libraries
// below (ZUB_LIBRARY_HEADERS_MORE=1). Each library's lines give its modules,
// those whose second generation differs, its methods before and after the
// round, the headers that compile as installed and after it, those clang
// reads and those whose declarations changed.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "tests/parser/compile_check.h"
#include "tests/parser/declared_members.h"
#include "tests/parser/parser_fixture.h"

namespace testparser {
namespace {

namespace fs = std::filesystem;

struct Library {
    const char* name;
    const char* root;        // the include directory the headers are named from
    const char* directory;   // the library's headers below it ("." for all of it)
    const char* options = "";  // what its users compile with beside the root (include folders, macros)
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
    // GUI toolkits (one with its 'setup.h' in a folder of its own, one read
    // from its own include folder) and a signal library with a config folder.
    {"wxWidgets", "/usr/include/wx-3.2", "wx",
     "-I/usr/lib/x86_64-linux-gnu/wx/include/gtk3-unicode-3.2 -D_FILE_OFFSET_BITS=64 -DWXUSINGDLL -D__WXGTK__"},
    {"FOX", "/usr/include/fox-1.6", "."},
    {"sigc++", "/usr/include/sigc++-2.0", "sigc++", "-I/usr/lib/x86_64-linux-gnu/sigc++-2.0/include"},
    // 3D, scene graph, physics and asset libraries.
    {"OpenSceneGraph", "/usr/include", "osg"},
    {"OGRE", "/usr/include/OGRE", "."},
    {"Bullet", "/usr/include/bullet", "."},
    {"Irrlicht", "/usr/include/irrlicht", "."},
    {"Assimp", "/usr/include", "assimp"},
    {"ODE", "/usr/include", "ode"},
    // Geospatial.
    {"GDAL", "/usr/include/gdal", "."},
    {"GEOS", "/usr/include", "geos"},
    {"PROJ", "/usr/include", "proj"},
    {"libosmium", "/usr/include", "osmium"},
    // XML and XSLT, middleware with heavy macros ('.inl' files beside the
    // headers, '.hh' files), a parser runtime and a packet library.
    {"Xalan-C", "/usr/include", "xalanc"},
    {"ACE", "/usr/include", "ace"},
    {"Ice", "/usr/include", "Ice"},
    {"IceUtil", "/usr/include", "IceUtil"},
    {"omniORB", "/usr/include", "omniORB4"},
    {"protobuf", "/usr/include", "google/protobuf"},
    {"ANTLR4 runtime", "/usr/include/antlr4-runtime", "."},
    {"libtins", "/usr/include", "tins"},
    // Template-heavy: linear algebra, arrays, ranges, serialization and
    // streams.
    {"Eigen", "/usr/include/eigen3", "Eigen"},
    {"xtensor", "/usr/include", "xtensor"},
    {"Blitz++", "/usr/include", "blitz", "-DBZ_HAVE_STD"},
    {"range-v3", "/usr/include", "range"},
    {"Boost.Serialization", "/usr/include", "boost/serialization"},
    {"Boost.Iostreams", "/usr/include", "boost/iostreams"},
    // Crypto, compression and databases.
    {"Crypto++", "/usr/include", "crypto++"},
    {"Botan", "/usr/include/botan-2", "botan"},
    {"zipios++", "/usr/include", "zipios++"},
    {"LevelDB", "/usr/include", "leveldb"},
    {"RocksDB", "/usr/include", "rocksdb"},
    // Audio, image and media metadata.
    {"TagLib", "/usr/include/taglib", "."},
    {"STK", "/usr/include/stk", "."},
    {"OpenEXR", "/usr/include/OpenEXR", ".", "-I/usr/include/Imath"},
    {"Imath", "/usr/include/Imath", "."},
    {"Exiv2", "/usr/include", "exiv2"},
    {"LibRaw", "/usr/include", "libraw"},
    {"Magick++", "/usr/include/ImageMagick-6", "Magick++",
     "-I/usr/include/x86_64-linux-gnu/ImageMagick-6 -DMAGICKCORE_HDRI_ENABLE=0 -DMAGICKCORE_QUANTUM_DEPTH=16"},
    // Testing.
    {"Catch2", "/usr/include", "catch2"},
    {"doctest", "/usr/include", "doctest"},
    {"CppUTest", "/usr/include", "CppUTest"},
    {"UnitTest++", "/usr/include", "UnitTest++"},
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

// The words of a library's options.
std::vector<std::string> Words(const char* text) {
    std::vector<std::string> words;
    std::istringstream in(text ? text : "");
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Jobs run on as many threads as there are cores, while more are added;
// Finish (and the destructor) waits for all of them.
class Workers {
public:
    Workers() {
        for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t)
            threads_.emplace_back([this] { Run(); });
    }
    ~Workers() { Finish(); }
    void Add(std::function<void()> job) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        added_.notify_one();
    }
    void Finish() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            closed_ = true;
        }
        added_.notify_all();
        for (std::thread& thread : threads_)
            if (thread.joinable()) thread.join();
    }

private:
    void Run() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                added_.wait(lock, [this] { return closed_ || !jobs_.empty(); });
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }
    std::mutex mutex_;
    std::condition_variable added_;
    std::deque<std::function<void()>> jobs_;
    bool closed_ = false;
    std::vector<std::thread> threads_;
};

// A header of a library checked: g++ on the installed one and, where that
// compiles, on the generated one; where both compile, clang's reading of
// the declarations of both.
struct HeaderCheck {
    std::string relative;      // below the library's root
    std::string before;        // g++'s first error as installed ("" when it compiles)
    std::string after;         // the same after the round
    bool read = false;         // clang read the installed header (and so compared it)
    std::vector<std::string> changes;  // what clang read otherwise after the round
};

// Where clang reads a library's headers: the folder holding the installed
// copy ("installed") and the generated one ("first"), each below it named
// as below the library's root, the root and the library's options after
// them.
struct ClangTrees {
    fs::path folder;
    std::string root;
    std::vector<std::string> options;
};

// clang's readings of the headers (paths below the tree) in the tree, a few
// files in one run: where the run fails, each alone. An empty error for each
// reading made. Each header is read through a file that includes it, as its
// users do: clang, unlike g++, reads a '#pragma once' header again where the
// header itself is the file compiled.
std::vector<DeclaredMembers> ReadTree(const ClangTrees& trees, const std::string& tree,
                                      const std::vector<std::string>& headers, std::vector<std::string>* errors) {
    std::vector<std::string> files;
    for (const std::string& header : headers) {
        files.push_back("use/" + tree + "/" + header);
        fs::create_directories((trees.folder / files.back()).parent_path());
        testsupport::WriteFileBytes(trees.folder / files.back(), "#include <" + header + ">\n");
    }
    const std::vector<std::string> roots{tree, trees.root};
    std::vector<DeclaredMembers> readings(files.size());
    errors->assign(files.size(), std::string());
    std::vector<std::string> dumps;
    std::string error;
    if (DumpDeclarations(trees.folder, files, roots, &dumps, &error, trees.options)) {
        for (size_t i = 0; i < files.size(); ++i) readings[i] = ReadDeclaredMembers(dumps[i]);
        return readings;
    }
    if (files.size() == 1) {
        (*errors)[0] = error.empty() ? "error" : error;
        return readings;
    }
    for (size_t i = 0; i < files.size(); ++i) {
        dumps.clear();
        if (DumpDeclarations(trees.folder, {files[i]}, roots, &dumps, &(*errors)[i], trees.options))
            readings[i] = ReadDeclaredMembers(dumps[0]);
        else if ((*errors)[i].empty())
            (*errors)[i] = "error";
    }
    return readings;
}

// Compares clang's reading of each header of the installed tree with that
// of the generated one (the headers whose installed copy clang reads).
void CompareDeclarations(const ClangTrees& trees, std::vector<HeaderCheck*> headers) {
    std::vector<std::string> paths;
    for (const HeaderCheck* header : headers) paths.push_back(header->relative);
    std::vector<std::string> errorsBefore, errorsAfter;
    const std::vector<DeclaredMembers> before = ReadTree(trees, "installed", paths, &errorsBefore);
    std::vector<std::string> read;
    for (size_t i = 0; i < paths.size(); ++i)
        if (errorsBefore[i].empty()) read.push_back(paths[i]);
    const std::vector<DeclaredMembers> after = read.empty() ? std::vector<DeclaredMembers>()
                                                            : ReadTree(trees, "first", read, &errorsAfter);
    for (size_t i = 0, j = 0; i < paths.size(); ++i) {
        if (!errorsBefore[i].empty()) continue;
        HeaderCheck& header = *headers[i];
        header.read = true;
        if (!errorsAfter[j].empty())
            header.changes.push_back("clang: does not compile after the round: " + errorsAfter[j]);
        else
            header.changes = ChangedMembers(before[i], after[j]);
        ++j;
    }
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
    // and after the round; those clang read as installed, and those whose
    // declarations changed.
    struct Compiled {
        int before = 0, after = 0, read = 0, changed = 0;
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
        // ZUB_LIBRARY_HEADERS_PART=k/n keeps every n-th library from the k-th,
        // so that several runs share the libraries.
        if (const char* part = std::getenv("ZUB_LIBRARY_HEADERS_PART")) {
            unsigned k = 0, n = 1;
            if (std::sscanf(part, "%u/%u", &k, &n) != 2 || n == 0 || k >= n) {
                ADD_FAILURE() << "ZUB_LIBRARY_HEADERS_PART is not k/n with k < n: " << part;
                return {};
            }
            std::vector<Library> kept;
            for (size_t i = k; i < libraries.size(); i += n) kept.push_back(libraries[i]);
            libraries = kept;
        }
        return libraries;
    }
};

// One round over the libraries: imported, generated, imported and generated
// again; with compile, the generated headers are compiled where the installed
// ones compile (every header, or every tenth) and clang's reading of their
// declarations compared, the headers of all libraries on all cores.
void LibraryHeadersTest::RunLibraries(const std::vector<Library>& libraries, bool compile, bool everyHeader,
                                      Compiled* result) {
    // ZUB_LIBRARY_HEADERS_KEEP names a folder that keeps the trees for a look.
    const char* keep = std::getenv("ZUB_LIBRARY_HEADERS_KEEP");
    const fs::path work = keep ? fs::path(keep) : fs::path(dir.Str());
    const char* only = std::getenv("ZUB_LIBRARY_HEADERS_ONLY");
    // A library whose headers are compiled: its trees, its headers and what
    // was found of each.
    struct Checked {
        const Library* library = nullptr;
        fs::path folder;  // holds the trees: "installed", "first" (generated in place) and "second"
        std::vector<HeaderCheck> headers;
        std::atomic<size_t> left{0};  // its batches not done
        std::string changes;          // each change once with the headers it shows in
    };
    // A library's counts.
    auto counted = [](const Checked& library) {
        Compiled counts;
        for (const HeaderCheck& header : library.headers) {
            counts.before += header.before.empty();
            counts.after += header.before.empty() && header.after.empty();
            counts.read += header.read;
            counts.changed += header.read && !header.changes.empty();
        }
        return counts;
    };
    // A library's faults, by header in its folder ("declarations.txt"),
    // and its changes each once with the headers they show in
    // ("changes.txt").
    auto report = [](Checked& library) {
        std::map<std::string, std::vector<std::string>> headersOf;  // change -> headers
        std::ofstream details(library.folder / "declarations.txt");
        for (const HeaderCheck& header : library.headers) {
            if (header.before.empty() && !header.after.empty())
                details << header.relative << "\n  does not compile after the round: " << header.after << "\n";
            if (header.changes.empty()) continue;
            details << header.relative << "\n";
            for (const std::string& change : header.changes) {
                details << "  " << change << "\n";
                headersOf[change].push_back(header.relative);
            }
        }
        for (const auto& [change, headers] : headersOf)
            library.changes += "\n  " + change + "\n    in " + std::to_string(headers.size()) + " header(s), first " +
                               headers.front();
        std::ofstream(library.folder / "changes.txt") << library.changes << "\n";
    };
    // A few headers of a library: the installed ones compiled, the generated
    // ones where the installed one compiles, and clang's readings of both
    // where both do. The library's last batch prints its counts and writes
    // its faults.
    auto checkBatch = [&counted, &report](Checked& checked, size_t from, size_t to) {
        const Library& library = *checked.library;
        const std::vector<std::string> options = Words(library.options);
        const fs::path first = checked.folder / "first";
        std::vector<HeaderCheck*> compiled;
        for (size_t h = from; h < to; ++h) {
            HeaderCheck& header = checked.headers[h];
            std::string error;
            if (!CompilesAlone(fs::path(library.root) / header.relative, {library.root}, &error, options)) {
                header.before = error.empty() ? "error" : error;
                continue;
            }
            // The library's root after the copy: what the library reads beside it.
            if (!CompilesAlone(first / header.relative, {first, library.root}, &error, options)) {
                header.after = error.empty() ? "error" : error;
                continue;
            }
            compiled.push_back(&header);
        }
        if (!compiled.empty()) CompareDeclarations({checked.folder, library.root, options}, compiled);
        if (--checked.left != 0) return;
        report(checked);
        const Compiled counts = counted(checked);
        std::printf("[ library headers ] %s: %zu headers compiled, %d compile as installed, %d after the round, %d "
                    "read by clang, %d with declarations changed\n",
                    library.name, checked.headers.size(), counts.before, counts.after, counts.read, counts.changed);
        std::fflush(stdout);
    };
    std::deque<Checked> checked;
    // The headers of each library are checked on all cores while the next
    // libraries are imported.
    std::optional<Workers> workers;
    if (compile) workers.emplace();
    int libraryCount = 0, headerCount = 0, moduleCount = 0, differing = 0;
    for (const Library& library : libraries) {
        const fs::path original = fs::path(library.root) / library.directory;
        if (!fs::is_directory(original) || (only && std::string(only) != library.name)) continue;
        SCOPED_TRACE(library.name);
        ++libraryCount;
        // 1. A copy of the headers, imported and generated in place.
        const fs::path folder = work / library.name;
        const fs::path first = folder / "first";
        fs::remove_all(folder);
        fs::create_directories(first / library.directory);
        fs::copy(original, first / library.directory, fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(first))
            headerCount += entry.is_regular_file() && IsHeader(entry.path());
        ObjectBase base1;
        const std::map<std::string, std::string> one = ImportAndGenerate(base1, first);
        ASSERT_FALSE(one.empty());
        moduleCount += static_cast<int>(one.size());
        // 2. The generated headers in a second tree, imported and generated again.
        const fs::path second = folder / "second";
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
        std::fflush(stdout);
        if (!compile) continue;
        // 3. The headers to compile (every header in full mode, else every
        // tenth), the installed copy clang reads them from, and their batches.
        Checked& entry = checked.emplace_back();
        entry.library = &library;
        entry.folder = folder;
        size_t index = 0;
        for (const auto& [relative, bytes] : one)
            if (everyHeader || index++ % 10 == 0) entry.headers.emplace_back().relative = relative;
        fs::create_directories(folder / "installed" / library.directory);
        fs::copy(original, folder / "installed" / library.directory, fs::copy_options::recursive);
        const size_t batchSize = 4;
        entry.left = (entry.headers.size() + batchSize - 1) / batchSize;
        for (size_t at = 0; at < entry.headers.size(); at += batchSize)
            workers->Add([&checkBatch, &entry, at, to = std::min(at + batchSize, entry.headers.size())] {
                checkBatch(entry, at, to);
            });
    }
    if (workers) workers->Finish();
    if (libraryCount == 0) GTEST_SKIP() << "no library headers installed";
    if (!compile) {
        std::printf("[ library headers ] %d libraries, %d headers, %d modules, %d differ in the second generation\n",
                    libraryCount, headerCount, moduleCount, differing);
        return;
    }
    // 5. Each library's faults, and the counts of all.
    Compiled total;
    int compiledCount = 0;
    for (const Checked& library : checked) {
        SCOPED_TRACE(library.library->name);
        const Compiled counts = counted(library);
        for (const HeaderCheck& header : library.headers)
            if (header.before.empty() && !header.after.empty())
                ADD_FAILURE() << "does not compile after the round: " << (library.folder / "first" / header.relative).string()
                              << "\n " << header.after;
        if (!library.changes.empty())
            ADD_FAILURE() << counts.changed << " header(s) whose declarations changed ("
                          << (library.folder / "declarations.txt").string() << "):" << library.changes;
        compiledCount += static_cast<int>(library.headers.size());
        total.before += counts.before;
        total.after += counts.after;
        total.read += counts.read;
        total.changed += counts.changed;
    }
    if (result) *result = total;
    std::printf("[ library headers ] %d libraries, %d headers, %d modules, %d differ in the second generation\n",
                libraryCount, headerCount, moduleCount, differing);
    std::printf("[ library headers ] %d headers compiled, %d compile as installed, %d after the round, %d read by clang, "
                "%d with declarations changed\n",
                compiledCount, total.before, total.after, total.read, total.changed);
}

TEST_F(LibraryHeadersTest, ImportedLibrariesGenerateTheSameBytesTwice) {
    RunLibraries(InstalledLibraries(), false, false);
}

TEST_F(LibraryHeadersTest, DISABLED_GeneratedHeadersCompileWhereTheInstalledOnesDo) {
    RunLibraries(InstalledLibraries(), true, std::getenv("ZUB_LIBRARY_HEADERS_FULL") != nullptr);
}

// clang's readings of an installed and a generated tree, several headers in
// one run and each alone where one of them does not compile: what was lost,
// added or changed is told by header, a header that compiles only as
// installed is told, one that does not compile as installed is not read,
// and the library's options reach clang.
TEST_F(LibraryHeadersTest, DeclarationsOfTheInstalledAndTheGeneratedTreeAreCompared) {
    const fs::path folder = fs::path(dir.Str()) / "trees";
    const struct {
        const char* path;
        const char* installed;
        const char* generated;
    } files[] = {
        {"lib/a.h", "#pragma once\nstruct S { void f(); int g(int x = 1); };\n",
         "#pragma once\nstruct S { int g(int x); };\n"},
        {"lib/b.h", "#pragma once\n#include \"a.h\"\nclass T : public S { public: int h; };\nLIB_API int k();\n",
         "#pragma once\n#include \"a.h\"\nclass T : public S { int h; };\nLIB_API int k();\nint added();\n"},
        {"lib/c.h", "#pragma once\nint c();\n", "#pragma once\nint c(;\n"},
        {"lib/d.h", "#pragma once\nint d(;\n", "#pragma once\nint d(;\n"},
        {"lib/e.h", "#pragma once\ninline int e() { return 1; }\n", "#pragma once\nint e();\n"},
        // A name a macro pastes is placed by the pastes before it: one more
        // changes no declaration.
        {"lib/f.h", "#pragma once\n#define DECL(n) struct n##_t { int v; };\nDECL(foo)\n",
         "#pragma once\n#define DECL(n) struct n##_t { int v; };\n#define CAT(a, b) a##b\n"
         "static_assert(CAT(1, 0) == 10, \"\");\nDECL(foo)\n"},
        // Read as its users read it: the header it includes includes it again.
        {"lib/g-inl.h", "#pragma once\n#include \"g.h\"\ninline int g() { return 1; }\n",
         "#pragma once\n#include \"g.h\"\ninline int g() { return 1; }\n"},
        {"lib/g.h", "#pragma once\nint g();\n#include \"g-inl.h\"\n", "#pragma once\nint g();\n#include \"g-inl.h\"\n"},
        // Where a destructor's noexcept is worked out, clang writes it.
        {"lib/h.h", "#pragma once\nstruct H { virtual ~H(); };\nstatic_assert(noexcept(((H*)nullptr)->~H()), \"\");\n",
         "#pragma once\nstruct H { virtual ~H(); };\n"},
        // A class a macro names with its line stands on another line.
        {"lib/i.h", "#pragma once\n#define AT(n) struct check_##n { int v; };\n#define CHECK(n) AT(n)\nCHECK(__LINE__)\n",
         "#pragma once\n#define AT(n) struct check_##n { int v; };\n#define CHECK(n) AT(n)\n\nCHECK(__LINE__)\n"},
    };
    std::vector<HeaderCheck> headers;
    for (const auto& file : files) {
        for (const char* tree : {"installed", "first"}) fs::create_directories((folder / tree / file.path).parent_path());
        testsupport::WriteFileBytes(folder / "installed" / file.path, file.installed);
        testsupport::WriteFileBytes(folder / "first" / file.path, file.generated);
        headers.emplace_back().relative = file.path;
    }
    std::vector<HeaderCheck*> checked;
    for (HeaderCheck& header : headers) checked.push_back(&header);
    CompareDeclarations({folder, "/nowhere", {"-DLIB_API=extern"}}, checked);
    auto has = [](const HeaderCheck& header, const std::string& start) {
        for (const std::string& change : header.changes)
            if (change.compare(0, start.size(), start) == 0) return true;
        return false;
    };
    const HeaderCheck &a = headers[0], &b = headers[1], &c = headers[2], &d = headers[3], &e = headers[4],
                      &f = headers[5], &g = headers[6], &h = headers[8], &i = headers[9];
    EXPECT_TRUE(a.read && b.read && c.read && e.read && f.read && g.read && h.read);
    EXPECT_FALSE(d.read);
    EXPECT_TRUE(d.changes.empty());
    EXPECT_EQ(a.changes.size(), 2u);
    EXPECT_TRUE(has(a, "lost: S | CXXMethod f 'void ()' (public)"));
    EXPECT_TRUE(has(a, "default arguments 1 -> 0: S | CXXMethod g"));
    // What a header includes of its library counts too.
    EXPECT_TRUE(has(b, "lost: S | CXXMethod f"));
    EXPECT_TRUE(has(b, "access public -> private: T | Field h 'int'"));
    EXPECT_TRUE(has(b, "added:  | Function added 'int ()'"));
    EXPECT_FALSE(has(b, "lost:  | Function k"));
    ASSERT_EQ(c.changes.size(), 1u);
    EXPECT_TRUE(has(c, "clang: does not compile after the round: "));
    EXPECT_EQ(e.changes, std::vector<std::string>{"definition lost:  | Function e 'int ()'"});
    EXPECT_EQ(f.changes, std::vector<std::string>());
    EXPECT_EQ(g.changes, std::vector<std::string>());
    EXPECT_EQ(h.changes, std::vector<std::string>());
    EXPECT_TRUE(i.read);
    EXPECT_EQ(i.changes, std::vector<std::string>());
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
