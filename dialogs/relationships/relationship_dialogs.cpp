/*
 * Connects the model to these dialogs through two callbacks in a shared services record, so that
 * model code can open them without naming their classes. Uninstalling sets both callbacks to null,
 * which a caller has to reckon with.
 */
#include "dialogs/relationships/relationship_dialogs.h"

#include "dialogs/relationships/create_relationship_dialog.h"
#include "dialogs/relationships/edit_relationship_dialog.h"
#include "model/object_base_relations.h"

void InstallRelationshipDialogs() {
    RelationsServices& services = GetRelationsServices();
    services.editRelationship = [](Window* parent, Relationship* relationship, bool isNew) -> ObjectBaseWindow* {
        return new EditRelationshipDialog(parent, relationship, isNew);
    };
    services.runCreateRelationship = [](Window* parent, ModelClass* source) {
        return RunCreateRelationship(parent, source);
    };
}

void UninstallRelationshipDialogs() {
    RelationsServices& services = GetRelationsServices();
    services.editRelationship = nullptr;
    services.runCreateRelationship = nullptr;
}
