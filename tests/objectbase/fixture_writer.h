// A test-side writer of object base files of any format version (1 to 49) and
// of relationship parts of any part version (1 to 6), field by field from the
// version tables, independent of the program's own writer. Tests describe the
// model with the plain records below (defaults where they do not care) and
// get the bytes of a whole file or of one record.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fixture {

// Little-endian bytes of the object base file encodings.
class Bytes {
public:
    Bytes& U16(uint32_t value);
    Bytes& U32(uint32_t value);
    Bytes& Flag(bool value) { return U16(value ? 1 : 0); }
    // 32-bit count including the NUL, the bytes and the NUL.
    Bytes& Str(const std::string& text);
    Bytes& Raw(const std::string& bytes);
    const std::string& Data() const { return data_; }
    size_t Size() const { return data_.size(); }

private:
    std::string data_;
};

struct Stamp {
    std::string creator = "AB";
    uint32_t created = 100000;
    std::string group = "G1";
    std::string changer = "CD";
    uint32_t changed = 200000;
};

struct Parameter {
    std::string declaration;
    std::string defaultValue;
    std::string type;
};

struct Datatype {
    std::string name = "T";
    bool library = false;
    uint16_t kind = 1;           // 1 typedef, 0 enumeration
    std::string definition = "int";
    std::string comment;
    std::vector<std::string> elements;
    Stamp stamp;
    std::string module;          // v36 on
};

struct Slot {
    uint32_t classIndex = 1;
    std::string name = "s";
    bool isStatic = false;
    uint16_t access = 2;
    uint16_t kind = 0;
    std::string comment;
    bool isVirtual = false;
    std::string returnType;
    std::vector<Parameter> parameters;   // v40 on; older: parameterText
    std::string parameterText;
    std::string body;
    bool isInline = false;               // v12 on
    bool isConst = false;
    uint16_t minCardinality = 1;
    std::string maxCardinality = "1";    // v13 on; older: the number of maxCount
    uint16_t maxCount = 1;
    std::string initialValue;
    std::string valueClass;
    std::string userType;
    std::string enumValue;
    Stamp stamp;                         // v2 on
    bool transient = false, onDemand = false, depend = false;   // POET files, v17 on
    Datatype localDatatype;              // v17 on (POET files v18 on)
    bool templateMethod = false;         // v19 on
    std::string templateParameters;
    std::string slotTypeName;            // kind 18 only
    std::string implementationComment;   // v23 on
    std::string ddvtIndex;               // v32 on
    bool afxMsg = false;                 // v33 on
    bool indexable = false;              // ObjectStore files, v34 on
    bool cppReference = false;           // v34 on
    std::string definitionModule;        // v36 on
    uint32_t nestedClassIndex = 0;       // v37 on, kind 25
    std::string includeModule;           // kind 23
    bool libraryInclude = false;
    std::string preprocessor;            // kind 22
    std::string userEntry;               // kind 24
    bool userEntryMarked = true;         // v42 on
    bool hasThrowList = false;           // v38 on
    std::string throwList;
    bool sqlPrimaryKey = false, sqlNotNull = false;   // v46 on
    std::string sqlConstraints, sqlDefault, sqlType, sqlForeignKeys;
    bool sqlSeparateTable = false;
};

struct Class {
    std::string name = "C";
    bool nested = false;                 // v37 on
    std::string enclosing;               // v41 on, when nested
    std::string comment;
    std::string headerFile, sourceFile;  // v10 to 24
    std::string headerBase;              // v25 to 35: header module base name
    std::string headerModule, sourceModule;   // v36 on
    uint16_t persistence = 0;            // v25 on
    bool library = false;
    Stamp stamp;
    bool isTemplate = false;             // v19 on
    std::string templateParameters;
    std::string classType = "class";
    std::string implementationComment;   // v23 on
    bool showSlots = false, hideSubclasses = false;   // v24 on
    uint16_t abstract = 0;               // v39 on
    std::string modifier;
    std::string sqlConstraints;          // v46 on
};

// One record of the link section: v27 on one half (direction 0 subclass-list
// half, 1 superclass-list half); before v27 one edge, owner = superclass.
struct Link {
    uint32_t owner = 1;
    uint32_t other = 2;
    bool isVirtual = false;              // v12 on
    uint16_t access = 1;                 // v39 on u16; v12-38 a flag (1 public)
    std::string templateArguments;       // v19 on
    uint16_t direction = 0;              // v27 on
    uint16_t sqlMode = 0;                // v46 on
};

struct Instance {
    uint32_t classIndex = 1;
    std::string name = "i";
    std::string comment;                 // v2 on, with the stamp
    Stamp stamp;
    std::string constructorParameters;   // v8 on
    std::string templateParameters;      // v19 on
    std::string declarationModule, definitionModule;   // v36 on
};

struct Module {
    // v36 on
    std::string name = "m";
    std::string comment;
    std::string fileName;
    bool library = false;
    bool header = false;
    std::string includeBlocker;
    uint32_t timeStamp = 0;
    bool isDefault = false;
    // v25 to 35: one record per header/source pair
    std::string headerComment, sourceComment, headerFile, sourceFile;
    Stamp stamp;
};

struct Element {
    uint16_t kind = 0;
    std::string text;                    // kinds 0, 1, 7; names of 2, 4, 5, 9; module of 8
    bool flag = true;                    // marked (0, v42 on), single-line (1), library include (8)
    uint16_t position = 1;               // kind 3
    uint16_t command = 0;                // kind 6
};

struct ElementList {
    std::string moduleName;              // before v36 the base name
    std::vector<Element> elements;       // v36 on
    std::vector<std::string> classNames; // v27 to 35
    Stamp stamp;
};

struct View {
    std::string name = "v";
    std::string comment;
    bool addsNewClasses = true;
    std::vector<std::string> classes;
    Stamp stamp;
    bool gridEnabled = true;             // v48 on
    uint16_t gridWidth = 10, gridHeight = 10;
};

struct ContainerClass {
    std::string cardinality = "m";
    std::string className = "ZubList";
    bool isTemplate = true;
    std::string includeModule;
    bool includeFlag = false;
};

struct Settings {
    std::string globalTypesModule;       // v36 on
    std::string makefile = "makefile";   // v4 on
    std::string reservedText;
    bool classInfoFlag = false;          // v5 on
    std::string classInfoObject = "classes.";
    std::string makefileScheme = "default.mtp";   // v14 on
    std::string borlandProjectFile = "project.prj", borlandDefaultProject = "def.prj";   // v31 on
    std::string reservedString;
    std::string compiler, compilerOptions, linker, linkerOptions;   // v7 on
    std::string exe = "main.exe", map, libraries, defFile;
    std::string name, description, comment;   // v8 on
    std::vector<View> views;             // v15 on
    std::string headerPath, sourcePath, headerExtension = "hpp", sourceExtension = "cpp";   // v16 on
    bool writeContainerClasses = true;   // v20 on
    std::vector<ContainerClass> containerClasses = {ContainerClass{}};
    bool borlandProject = false;         // v21 on
    bool owl = false;                    // v32 on
    bool mfc = false;                    // v33 on
    uint16_t reservedWord = 1;           // v26 on
    bool includeForReferences = false;
    std::string obsoleteText;            // written only when not empty
    std::vector<ElementList> elementLists;   // v27 on
    bool smartIncludes = true;           // v28 on
    bool oem = false;
    uint32_t classChangeTime = 300000;   // v30 on
    uint32_t schemaChangeTime = 400000;  // v49 on
    bool objectStoreFlag = false;        // v32 on, ObjectStore files
    std::string osSchemaFile = "scheme.cpp", osSchemaScheme = "scheme.ctp", osTypesHeader = "ostypes.hpp",
                osTypesHeaderScheme = "ostypes.htp", osTypesSource = "ostypes.cpp",
                osTypesSourceScheme = "ostypes.ctp", osBackPointer = "os_bptr";   // the last from v34
    uint16_t displayFilter = 0x7FDF, displayMode = 1, sortMode = 0;   // v35 on
    bool replaceCommentVariables = false;   // v43 on
    std::vector<std::pair<std::string, std::string>> conversions;   // v46 on
    std::string sqlScript = "makedb.sql";
    bool sql = false, sqlByColumns = false;
    bool accessBasic = false;            // v47 on
    bool gridEnabled = true;             // v48 on
    uint16_t gridWidth = 10, gridHeight = 10;
};

// Relationship part.
struct Position {
    std::string view;
    int16_t x = 0, y = 0;
};

struct ClassPositions {
    std::string name;
    int16_t x = 0, y = 0;                // before part version 6: the whole diagram
    std::vector<Position> positions;     // part version 2 on
};

struct LayoutNode {
    int16_t x = 0, y = 0;
};
struct LayoutPoint {
    uint16_t node = 0;
    int16_t x = 0, y = 0;
};
struct LineLayout {
    std::string view;
    std::vector<LayoutNode> nodes;
    std::vector<LayoutPoint> points;     // part version 5 on
};

struct Relationship {
    uint16_t kind = 2;
    std::string source, slot, name, comment;
    bool inverse = false;
    std::string target, inverseSlot, inverseName;
    std::vector<LineLayout> layouts;     // part version 4 on
};

struct RelationshipType {
    std::string name;
    uint16_t kind = 2;                   // forward types only
    std::string comment;
};

struct GraphLabel {
    std::string view, text;
    int16_t left = 0, top = 0, right = 0, bottom = 0;
    std::string font = "Arial";
    int16_t values[10] = {12, 0, 0, 0, 0, 400, 0, 0, 0, 0};
};

struct RelationshipPart {
    int version = 6;
    std::vector<ClassPositions> classes;
    std::vector<GraphLabel> labels;      // part version 6 on
    std::vector<Relationship> relationships;
    std::vector<RelationshipType> forwardTypes, backwardTypes;
};

// A whole file. Counts are taken from the vectors unless set (for damaged
// files); linkCount is L, the number of edges.
struct File {
    int kind = 4713;
    int version = 49;
    std::vector<Module> modules;         // v25 on
    std::vector<Class> classes;
    std::vector<Link> links;
    int linkCount = -1;                  // default: records / 2 from v27, else records
    std::vector<Slot> slots;
    std::vector<Instance> instances;
    std::vector<Datatype> datatypes;
    Settings settings;
    bool withRelationshipPart = true;    // only for the kinds that have one
    RelationshipPart relationshipPart;
};

// Record writers; `kind` is the file's kind tag.
void WriteStamp(Bytes& out, const Stamp& stamp);
void WriteModule(Bytes& out, const Module& module, int version);
void WriteClassEntry(Bytes& out, const Class& cls, uint32_t index, int version);
void WriteLink(Bytes& out, const Link& link, int version);
void WriteSlotEntry(Bytes& out, const Slot& slot, int version, int kind);
void WriteDatatype(Bytes& out, const Datatype& datatype, int version);
void WriteInstanceEntry(Bytes& out, const Instance& instance, int version);
void WriteView(Bytes& out, const View& view, int version);
void WriteContainerClass(Bytes& out, const ContainerClass& container);
void WriteElementList(Bytes& out, const ElementList& list, int version);
void WriteSettings(Bytes& out, const Settings& settings, int version, int kind);
void WriteRelationshipPart(Bytes& out, const RelationshipPart& part);

// The whole file: kind tag, body and, for the kinds 4713, 4714 and 4716 when
// asked, the relationship part.
std::string WriteFile(const File& file);

// Appends a class nested in the class of place `enclosingIndex` (from 1), whose
// name is `enclosing`, and the kind-25 slot of that class that holds it.
void AddNestedClass(File& file, uint32_t enclosingIndex, const std::string& enclosing, const std::string& name);

}  // namespace fixture
