// The query window: model elements of one object base found by name (exact,
// or a prefix ending in "*") in one of six scopes, the generated text of the
// chosen one beside them; and the symbol query of the editors built on it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "classwin/list_window.h"
#include "gui/key_navigator.h"
#include "gui/layouts/select_symbol_dialog_layout.h"
#include "gui/object_list_box.h"
#include "gui/outline_list.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/gui/listbox.h"
#include "platform/gui/splitter.h"

class EditorControl;
class ModuleElement;
class ObjectBase;

// Query types: the positions of the type list.
enum QueryType : int { QueryAll = 0, QueryClasses = 1, QuerySlots = 2, QueryDatatypes = 3, QueryInstances = 4,
                       QueryDefinitions = 5 };

// The elements whose names match, each once, in the order found. Exact: the
// name equals the pattern; otherwise the name begins with it (with case).
std::vector<ModuleElement*> CollectQueryMatches(ObjectBase& base, const String& pattern, bool exact, int type);

// The name history of the query field: the text moved to the front, at most
// 20 entries, none twice.
void AddQueryHistory(std::vector<String>& history, const String& text);

class QueryWin : public ListWindow {
public:
    static constexpr size_t HistorySize = 20;

    // Shown normally or minimised; the object base keeps the window.
    QueryWin(ObjectBase* base, bool showNormally);
    ~QueryWin() override;

    void Resize() override;
    void Activate() override;
    void Deactivate() override;
    bool Close() override;
    bool ExecuteCommand(uint16_t) override { return false; }
    ObjectBase* GetObjectBase() override { return base_; }
    const char* GetKindName() override { return "QueryWin"; }
    void UpdateTitle() override;

    // Remembers the name, exactness and type; the matches into the list.
    bool Search(const String& name, bool exact, int type, std::vector<ModuleElement*>& result);
    void SetQueryName(const String& name);
    // The query button.
    void RunQuery();
    // Drops results whose element is gone, refreshes the others' texts.
    void CheckResults();
    void ShowSelectedText();
    void EditSelected();

    // For tests and the layout.
    ComboBox& GetTypeList() { return typeList_; }
    ObjectComboBox& GetNameField() { return nameField_; }
    OutlineList& GetResultList() { return resultList_; }
    EditorControl& GetEditor() { return *editor_; }
    std::vector<String> GetHistory() const;
    // The element of a result line (none for "No match" or a gone element).
    ModuleElement* GetResultElement(uint16_t pos) const;

private:
    long QueryClicked(void*);
    long ResultSelected(void*);
    long ResultDoubleClick(void*);
    long SplitMoved(void*);
    void AddResult(ModuleElement* element, uint16_t pos = OutlineList::NoPos);

    ObjectBase* base_;
    GroupBox group_;
    FixedText typeLabel_;
    ComboBox typeList_;
    FixedText nameLabel_;
    ObjectComboBox nameField_;
    PushButton queryButton_;
    OutlineList resultList_;
    Splitter splitter_;
    std::unique_ptr<EditorControl> editor_;
    KeyNavigator navigator_;
    String pattern_;
    bool exact_ = true;
    int type_ = QueryAll;
};

// "More than one symbol found": the candidates, the first selected; OK
// edits the selected one.
class SelectSymbolDialog : public SelectSymbolDialogLayout {
public:
    SelectSymbolDialog(Window* parent, const std::vector<ModuleElement*>& candidates);
    void EditSelected();
    OutlineList& GetList() { return outlineList524; }

private:
    long OkClicked(void*);
    ObjectBase* base_ = nullptr;
};

// The object base's query window, made (minimised) when it has none.
QueryWin* GetOrMakeQueryWindow(ObjectBase& base, bool showNormally);
// The symbol query: one definition opens its edit dialog, several the
// selection dialog, none asks whether to open the query window with the name.
void QuerySymbol(ObjectBase& base, const String& name);

// The picture of a module element kind for list lines (none when missing).
const Bitmap* QueryElementPicture(uint16_t id);
