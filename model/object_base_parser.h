// The second layer of an object base: the state of the C++ source import and
// the parser's file services. It makes parsed method slots and declares the
// imports of files, which the document layer implements.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/indexed_list.h"
#include "foundation/stringi.h"
#include "model/object_base_root.h"

class ObjectBaseWindow;

class ObjectBaseParser : public ObjectBaseRoot {
public:
    static constexpr uint32_t FileBufferSize = 30000;
    static constexpr uint32_t DefaultImportMode = 626;

    // Sets up the parser state and reads [Path Options] of "zub.ini".
    ObjectBaseParser();
    ~ObjectBaseParser() override;

    Slot* AddParsedSlot(ModelClass* cls, const char* name, int32_t access, bool isStatic, bool isVirtual,
                        const char* type, const char* parameters, const char* body, bool isConst, bool isInline,
                        bool isTemplate, const char* templateParameters, const char* valueClassArguments,
                        const char* initializerList, const char* dispatchIndex, bool isAfxMsg, bool hasThrow,
                        const char* throwList, IndexedRefList* oldSlots) override;
    // Imports one file (explicit: a file of the run's list rather than an
    // #include met by the parser).
    virtual void ImportSources(const char* path, bool isExplicit) = 0;
    // Imports the blank-separated files of a list relative to a directory.
    virtual bool RunSourceImport(const char* directory, const char* fileList, Window* parent) = 0;
    void ImportSourceFile(const char* path, bool isExplicit) { ImportSources(path, isExplicit); }
    bool ImportFileList(const char* directory, const char* fileList, Window* parent) {
        return RunSourceImport(directory, fileList, parent);
    }

    // Whether a file of that path was parsed in the running import.
    bool IsFileParsed(const char* path);
    bool WasParsed(const char* path) { return IsFileParsed(path); }
    // Whether an entry of the pending files has this full path (MakeFullPath
    // of the entry, compared exactly).
    bool IsFilePending(const String& fullPath);
    // Finds the file along the ';'-separated directories and opens it for
    // reading; none when it is not found or cannot be opened.
    FILE* OpenInDirectory(const char* fileName, int openMode, int shareMode, const char* searchPath);
    FILE* OpenSourceFile(const char* fileName, const char* searchPath);

    // The import's lists: the files parsed (their paths, owned) and the stack
    // of files still to parse (owned, the top at the end).
    IndexedList& GetParsedFiles() { return parsedFiles_; }
    IndexedList& GetPendingFiles() { return pendingFiles_; }
    ObjectBaseWindow* GetProgressWindow() const { return progressWindow; }

    // Resets the declaration state before an import run.
    void ResetParserState();

    // Application-wide options of the source import ("Import as Library" and
    // "source in OEM-font"), off at start: everything imported is marked as
    // library; the second is only kept.
    static bool IsImportAsLibrary();
    static void SetImportAsLibrary(bool on);
    static bool IsSourceInOemFont();
    static void SetSourceInOemFont(bool on);

    // Parser state.
    StringI* commentTarget = nullptr;
    uint32_t fileBufferSize = FileBufferSize;
    uint8_t stopRequest = 0;
    uint32_t importMode = DefaultImportMode;
    int32_t parserValue = 0;
    void* importPointer = nullptr;
    uint8_t inExternBlock = 0;
    int32_t importValue = 0;
    uint8_t keepComments = 1;
    uint8_t selectionFlag = 0;
    StringI pendingComment;
    ObjectBaseWindow* progressWindow = nullptr;
    int32_t tokenCountdown = 50;
    int32_t currentHalfSeconds = 0;
    int32_t lastProgressTime = 0;
    int32_t lastTokenClass = 0;
    StringI commentText;
    int32_t commentKind = 0;
    uint8_t commentStartsWithFirstLine = 0;
    uint32_t commentResumePos = 0;
    // The name of the file being imported.
    StringI currentFile;
    // The macros the running import met defined as a keyword and more
    // ('#define M inline ...', '#define T template <...>'), by name: the
    // keyword (not stored), or "undecided" for one whose definitions stand
    // for different things. Declarations after them are kept as written.
    // These lists start empty with each import.
    std::unordered_map<std::string, std::string> keywordMacros;
    // The macros with parameters the running import met defined ('#define
    // M(x) ...'): 'M(...);' in a class body is their call, kept as written.
    std::unordered_set<std::string> functionMacros;
    // The bodies of their definitions C++ reads, by name: they tell whether
    // a call without its ';' stands alone.
    std::unordered_map<std::string, std::vector<std::string>> functionMacroBodies;
    // The classes whose bodies the running import read at file level, by
    // qualified name: the module of the file that defined them.
    std::unordered_map<std::string, const Module*> classesDefinedInRun;
    // The same for the file-level typedefs and enumerations, by name.
    std::unordered_map<std::string, const Module*> datatypesDefinedInRun;
    // The namespace (its full name, empty for the global one) in which the
    // running import read the body of each class it holds, by qualified
    // name; and the full names (namespace and name) of every class body it
    // read at file level, those kept as written included.
    std::unordered_map<std::string, std::string> classNamespacesInRun;
    std::unordered_set<std::string> classFullNamesInRun;
    // The namespaces open where the import reads, the including files' first:
    // each one's name, empty for one whose members the namespace around it
    // holds as well (unnamed, inline).
    std::vector<std::string> openNamespaces;
    // The 'using namespace' directives in force there: how many of those
    // namespaces were open where each stands, and the name it gives.
    std::vector<std::pair<size_t, std::string>> usingDirectives;
    // The files being read, inside each other.
    int32_t filesBeingRead = 0;

private:
    IndexedList parsedFiles_;
    IndexedList pendingFiles_;
    // The parsed files' full paths in capitals, as of the list's counts.
    std::unordered_set<std::string> parsedKeys_;
    uint64_t parsedKeysChanges_ = 0;
    uint64_t parsedKeysAppends_ = 0;
    // The pending files' full paths, as of the list's counts, and the full
    // paths of absolute entries already made.
    std::unordered_multiset<std::string> pendingKeys_;
    std::unordered_map<std::string, std::string> absoluteFullPaths_;
    uint64_t pendingKeysChanges_ = 0;
    uint64_t pendingKeysAppends_ = 0;
};
