// The find visit that datatypes, container classes and instances share: each
// text field of the element is searched (and replaced on request) under a
// label of the element's kind text, its display name and the field's label.
#pragma once

#include <functional>
#include <vector>

#include "foundation/stringi.h"

class FindSession;

struct FindField {
    StringI* text;
    long labelText;   // 0: the context label alone
};

// Runs the visit: nothing when the element was visited in this search
// already; `changed` after any field changed; `openDialog` when the user
// stopped a find-only search. False when the search stops.
bool RunFindVisit(FindSession& found, const void* element, long kindText, const StringI& displayName,
                  bool mayModify, const std::vector<FindField>& fields, const std::function<void()>& changed,
                  const std::function<void()>& openDialog);

class ContainerClass;
// The find visit of a container class (always modifiable; no dialog).
bool FindTextInContainerClass(ContainerClass& container, FindSession& found);
