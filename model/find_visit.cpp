/*
 * Runs the find visit of one element over strings the caller passes by pointer, so replacements
 * land directly in them.
 */
#include "model/find_visit.h"

#include "model/container_class.h"
#include "model/find_session.h"
#include "services/text_loader.h"

bool RunFindVisit(FindSession& found, const void* element, long kindText, const StringI& displayName,
                  bool mayModify, const std::vector<FindField>& fields, const std::function<void()>& changed,
                  const std::function<void()>& openDialog) {
    // True, because an element met twice must not end the whole search.
    if (found.MarkSearched(element)) return true;
    String context = LoadResString(kindText);
    context += displayName.AsString();
    context += ": ";
    bool anyChanged = false;
    for (const FindField& field : fields) {
        String label = context;
        if (field.labelText) label += LoadResString(field.labelText);
        if (found.SearchText(*field.text, label, mayModify)) anyChanged = true;
        if (found.IsStopped()) break;
    }
    // Called before the stop is handled, so replacements made before the user quit are still
    // noted.
    if (anyChanged && changed) changed();
    if (found.IsStopped()) {
        if (found.IsFindOnly() && openDialog) openDialog();
        return false;
    }
    return true;
}

bool FindTextInContainerClass(ContainerClass& container, FindSession& found) {
    // The search works on copies, which are written back even after a stop, since earlier hits may
    // have been replaced by then.
    const StringI display = container.GetCardinalityName();
    StringI cardinality = display;
    StringI className = container.GetContainerClassName();
    bool go = RunFindVisit(found, &container, 2065, display, true, {{&cardinality, 2066}, {&className, 2067}},
                           nullptr, nullptr);
    container.SetCardinalityName(cardinality.GetStr());
    container.SetContainerClassName(className.GetStr());
    return go;
}
