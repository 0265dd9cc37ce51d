// The relationship dialogs plug into the relationship services of the model:
// Relationship::ShowEditDialog then opens "Edit relationship", and the
// relationship diagram's "Create relationship" asks for the target class.
#pragma once

// Fills the services editRelationship and runCreateRelationship.
void InstallRelationshipDialogs();
// Empties them again.
void UninstallRelationshipDialogs();
