// Resources by type and number: the text libraries ("zubres1.dll" and its
// siblings, shared objects beside the program) and the program's own module.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/tools/string.h"

// Binary interface of a resource library: the library exports
// `const ZubResDirectory* ZubResTable()`, whose entries, sorted by type and
// then id, point into one block of resource data.
extern "C" {
struct ZubResEntry {
    uint16_t type;
    uint16_t id;
    uint32_t offset;   // into ZubResDirectory::data
    uint32_t size;     // stored size, a multiple of 4
};

struct ZubResDirectory {
    uint32_t magic;    // ZubResMagic
    uint32_t version;  // ZubResVersion
    uint32_t count;
    uint32_t dataSize;
    const ZubResEntry* entries;
    const unsigned char* data;
    const char* moduleName;   // e.g. "ZUBRES.DLL"
};

typedef const ZubResDirectory* (*ZubResTableFn)();
}

inline constexpr uint32_t ZubResMagic = 0x5345525Au;   // "ZRES" little-endian
inline constexpr uint32_t ZubResVersion = 1;

// Resource type numbers (the class-name table of the text libraries).
enum ResourceType : uint16_t {
    RSC_CLASSNAMETABLE = 258,
    RSC_APPLICATION = 259,
    RSC_RESOURCE = 272,
    RSC_STRING = 273,
    RSC_ICON = 274,
    RSC_BITMAP = 275,
    RSC_POINTER = 276,
    RSC_BRUSH = 277,
    RSC_COLOR = 278,
    RSC_FONT = 279,
    RSC_PEN = 280,
    RSC_MAPMODE = 281,
    RSC_ACCELERATOR = 282,
    RSC_ACCELERATORITEM = 283,
    RSC_MENU = 284,
    RSC_MENUITEM = 285,
    RSC_OUTPUTDEVICE = 286,
    RSC_KEYCODE = 287,
    RSC_TIME = 288,
    RSC_DATE = 289,
    RSC_INTERNATIONAL = 290,
    RSC_MESSBOX = 304,
    RSC_INFOBOX = 305,
    RSC_WARNINGBOX = 306,
    RSC_ERRORBOX = 307,
    RSC_QUERYBOX = 308,
    RSC_WINDOW = 309,
    RSC_SYSTEMWINDOW = 310,
    RSC_WORKWINDOW = 311,
    RSC_MDIWINDOW = 312,
    RSC_MODELESSDIALOG = 314,
    RSC_MODALDIALOG = 315,
    RSC_SYSTEMDIALOG = 316,
    RSC_FILEDIALOG = 317,
    RSC_PRINTERSETUPDIALOG = 318,
    RSC_PRINTDIALOG = 319,
    RSC_COLORDIALOG = 320,
    RSC_FONTDIALOG = 321,
    RSC_CONTROL = 322,
    RSC_BUTTON = 323,
    RSC_PUSHBUTTON = 324,
    RSC_OKBUTTON = 325,
    RSC_CANCELBUTTON = 326,
    RSC_HELPBUTTON = 327,
    RSC_MENUBUTTON = 328,
    RSC_MOREBUTTON = 329,
    RSC_SYMBOLBUTTON = 330,
    RSC_BITMAPBUTTON = 331,
    RSC_SPINBUTTON = 332,
    RSC_RADIOBUTTON = 333,
    RSC_CHECKBOX = 334,
    RSC_TRISTATEBOX = 335,
    RSC_EDIT = 336,
    RSC_MULTILINEEDIT = 337,
    RSC_COMBOBOX = 338,
    RSC_LISTBOX = 339,
    RSC_MULTILISTBOX = 340,
    RSC_FIXEDTEXT = 341,
    RSC_FIXEDBITMAP = 342,
    RSC_FIXEDICON = 343,
    RSC_GROUPBOX = 344,
    RSC_SCROLLBAR = 345,
    RSC_SPLITTER = 346,
    RSC_SPLITBAR = 347,
    RSC_SPINFIELD = 348,
    RSC_PATTERNFIELD = 349,
    RSC_NUMERICFIELD = 350,
    RSC_METRICFIELD = 351,
    RSC_CURRENCYFIELD = 352,
    RSC_DATEFIELD = 353,
    RSC_TIMEFIELD = 354,
    RSC_PATTERNBOX = 355,
    RSC_NUMERICBOX = 356,
    RSC_METRICBOX = 357,
    RSC_CURRENCYBOX = 358,
    RSC_DATEBOX = 359,
    RSC_TIMEBOX = 360,
    RSC_TOOLBOXITEM = 361,
    RSC_TOOLBOX = 362,
    RSC_STATUSBAR = 363,
    RSC_FLOATINGWINDOW = 364,
};

class ResId {
public:
    ResId(uint32_t id, uint16_t type = RSC_STRING) : id_(id), type_(type) {}
    uint32_t GetId() const { return id_; }
    uint16_t GetType() const { return type_; }

private:
    uint32_t id_;
    uint16_t type_;
};

class ResMgr {
public:
    // A library by its program name ("zubres1.dll", any case): the shared
    // object lib<name>.so in the program's directory. A library that cannot be
    // loaded, or whose directory is inconsistent, leaves the manager empty.
    explicit ResMgr(const char* libraryName);
    // An empty manager.
    ResMgr() = default;
    // A directory in this process (checked like a library's).
    explicit ResMgr(const ZubResDirectory* directory);
    ~ResMgr();
    ResMgr(const ResMgr&) = delete;
    ResMgr& operator=(const ResMgr&) = delete;

    // False for an empty manager. A text (RSC_STRING) counts only when its
    // record is well-formed.
    bool IsAvailable(const ResId& id) const;
    bool IsAvailable(uint16_t type, uint32_t id) const;

    // The text of a type-273 record; empty when absent or malformed.
    String LoadString(uint32_t id) const;

    // The stored bytes of a resource and their size; nullptr (size 0) when
    // absent. Valid while the manager lives.
    const void* GetResource(uint16_t type, uint32_t id, size_t& size) const;

    // True when a library or a directory was loaded and checked.
    bool IsLoaded() const { return dir_ != nullptr; }
    // The shared object looked for ("" for the empty and in-process managers).
    const String& GetPath() const { return path_; }
    // The module name the library reports ("" when none).
    String GetModuleName() const;

private:
    const ZubResEntry* Find(uint16_t type, uint32_t id) const;

    String path_;
    void* handle_ = nullptr;
    const ZubResDirectory* dir_ = nullptr;
};

// The process-wide current resource manager (may be null).
class Resource {
public:
    static ResMgr* GetResManager();
    static void SetResManager(ResMgr* mgr);
};
