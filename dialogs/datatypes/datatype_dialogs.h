// The datatype dialogs plug into the model: "Edit Datatype" for global
// datatypes and as the page of a kind-17 slot's local datatype, and the
// object base's "Edit datatypes" list, which the "Datatypes" command opens.
#pragma once

class ObjectBase;
class Window;

// Fills the maker editDatatype and registers the datatype page (256).
void InstallDatatypeDialogs();
// Empties the maker and forgets the page again.
void UninstallDatatypeDialogs();

// "Datatypes" (command 686): the object base's datatype list, made on first
// use and kept by the object base, shown and brought to the front.
void ShowDatatypeList(ObjectBase& base, Window* parent);
