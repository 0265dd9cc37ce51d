// The documentation job: the table print job that documents one object base
// in the tables of a layout style, the sections a contents setting chooses,
// and the class choice (all classes, those of the diagram's view, those
// selected in the diagram) that every documentation writer shares.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "doclayout/docu_layout.h"
#include "doclayout/docu_settings.h"
#include "foundation/stringi.h"
#include "platform/tools/string.h"
#include "print/table_print_job.h"

class Datatype;
class DocTable;
class ElementStamp;
class InheritanceLink;
class Instance;
class Module;
class ModelClass;
class ObjectBase;
class ObjectBaseWindow;
class PrintDevice;
class Relationship;
class Slot;

class DocumentationPrintJob : public TablePrintJob {
public:
    // The window is the diagram the command came from (or none); it gives the
    // view and the selection of the class choice and is the parent of boxes.
    DocumentationPrintJob(ObjectBaseWindow* window, PrintDevice* printer, ObjectBase* base);
    ~DocumentationPrintJob() override;

    String GetTitle() const override;
    // The whole document: the layout style by name, then the sections of the
    // contents setting in their fixed order.
    void BuildTables() override;

    // Choice 0: every class; 1: the classes of the window's view; 2: the classes
    // selected in the window; any other: none.
    bool IsClassIncluded(ModelClass* cls);
    // The classes of the object base ordered by their qualified names (case
    // folded; equal names keep the list's order). The model's list is left as
    // it is.
    std::vector<ModelClass*> SortedClasses() const;

    // The manual-style RTF file and the two hypertext forms, for the same
    // class choice; true when the files were written (failures are shown).
    bool WriteManual(const String& fileName);
    bool WriteWinHelp(const String& fileName);
    bool WriteHtml(const String& fileName, bool shortNames);

    DocuSettings& GetSettings() { return settings_; }
    const String& GetLayoutStyleName() const { return layoutStyleName_; }
    void SetLayoutStyleName(const String& name) { layoutStyleName_ = name; }
    ObjectBaseWindow* GetGraphWindow() const { return window_; }
    ObjectBase* GetDocumentedBase() const { return base_; }

    // ---- Sections ---------------------------------------------------------------------
    void AddInfoTable();
    void AddStatisticsTable();
    void AddDatatypeTables();
    void AddContainerTable();
    void AddViewTable();
    void AddRelationTable();
    void AddClassTable();
    void AddClassChapters();
    void AddModuleTables();
    void AddSourceTables();
    void AddUserTables();

    // ---- Class chapters ----------------------------------------------------------------
    // Non-zero when the build was cancelled.
    int AddClassChapter(ModelClass* cls);
    // Appends CR LF, the other end's name (with access: "virtual " and the
    // access word before it; with template arguments: " < args >" after it when
    // that class is a template). Nothing for a class outside the choice.
    int AppendInheritanceEntry(InheritanceLink* link, StringI& text, bool withAccess, bool withTemplateArguments);
    void AddLocalTypeTable(ModelClass* cls);
    void AddDataSlotTable(ModelClass* cls);
    void AddMethodTable(ModelClass* cls);
    void AddInstanceTable(ModelClass* cls);
    // The creation line and the last-change line of a stamp.
    static void GetStampLines(const ElementStamp& stamp, String& created, String& changed);

    // The current table while the document is built (none otherwise).
    DocTable* GetCurrentTable() const { return current_.get(); }

private:
    // Lets the busy indicator run; true when the build was cancelled.
    bool Cancelled();
    // Makes the current table of a table of the style for `records` records;
    // false (nothing made) when cancelled or when the layout prints none of
    // its columns.
    bool BeginTable(int32_t tableId, int32_t records);
    // Sorts the current table's records (sort column 0: none) and hands it to
    // the document under the layout's heading followed by the suffix.
    void FinishTable(int32_t tableId, int32_t sortColumn, bool repeatHeading, const String& headingSuffix = String());
    void SetCell(int32_t columnId, int32_t record, const StringI& text);
    void SetCell(int32_t columnId, int32_t record, const char* text);
    void SetCell(int32_t columnId, int32_t record, const std::string& text) { SetCell(columnId, record, text.c_str()); }

    int AddRelationshipRow(Relationship* relationship, int32_t record);
    int AddInheritanceRow(ModelClass* cls, InheritanceLink* link, int32_t record);
    int AddTypedefRow(Datatype* datatype, int32_t record);
    int AddEnumRow(Datatype* datatype, int32_t record);
    int AddClassRow(ModelClass* cls, int32_t record);
    int AddLocalTypeRow(Slot* slot, int32_t record);
    int AddDataSlotRow(Slot* slot, int32_t record);
    int AddMethodRow(Slot* slot, const StringI& className, int32_t record);
    int AddInstanceRow(Instance* instance, int32_t record);
    bool RelationshipGetsRow(Relationship* relationship);

    ObjectBase* base_;
    ObjectBaseWindow* window_;
    DocuSettings settings_;
    String layoutStyleName_;
    std::unique_ptr<DocuConfig> style_;
    std::unique_ptr<DocTable> current_;
    // During the build: the classes in document order and the choice's classes.
    std::vector<ModelClass*> classes_;
    bool choiceKnown_ = false;
    std::unordered_set<const ModelClass*> chosen_;
};

// The classes selected in a diagram window (the diagrams' selection, else
// the selection service of the statistics).
std::vector<ModelClass*> SelectedClassesOf(ObjectBaseWindow* window);
