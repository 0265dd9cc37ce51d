// The browser's query: its scope, the "Query" dialog with the settings and the
// history of search texts kept for the whole run, and the class collection of
// a class scope.
#pragma once

#include <cstdint>
#include <vector>

#include "browser/browser_query_dialog_layout.h"
#include "foundation/indexed_list.h"
#include "foundation/object.h"
#include "platform/tools/string.h"

class ModelClass;
class ObjectBase;

class QueryParameters : public Object {
public:
    bool all = true;
    ModelClass* cls = nullptr;
    bool withSubclasses = false;

    // The classes a class scope searches: the class, its nested classes and,
    // with subclasses, its subclasses (each with its nested classes), once each.
    void CollectClasses(IndexedRefList& list) const;
};

// The choices of the last accepted dialog and the texts entered, newest first.
struct QuerySettings {
    bool matchCase = true;
    bool wholeWord = false;
    bool definitions = true;
    std::vector<String> history;
};
QuerySettings& GetQuerySettings();
// Back to the settings at program start (tests).
void ResetQuerySettings();

class BrowserQueryDialog : public BrowserQueryDialogLayout {
public:
    // overwrite: the browser's current pane is a query pane.
    BrowserQueryDialog(Window* parent, ObjectBase* base, const QueryParameters& parameters, bool overwrite);

    QueryParameters GetParameters() const;
    String GetText() const;
    bool IsMatchCase() const;
    bool IsWholeWord() const;
    bool IsDefinitionsOnly() const;
    bool IsOverwrite() const;

private:
    long OkHdl(PushButton* button);
    long ScopeHdl(RadioButton* button);

    ObjectBase* base_;
};
