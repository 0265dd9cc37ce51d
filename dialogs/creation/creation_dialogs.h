// The inheritance mode dialogs and the class, inheritance and instance
// creation dialogs, as the model and the diagram windows open them.
#pragma once

class ObjectBase;
class Window;

// Fills the model's makers runAddNewClass, runAddInstance, runAddNewSubclass,
// runAddExistingSubclass, editInheritance, sqlEditInheritance and
// edgeTargetClass, and the relationship window's new-class entries
// (createClassesInGraph, addNewClassAtPoint).
void InstallCreationDialogs();
// Empties them again.
void UninstallCreationDialogs();

// "Inheritance..." (command 740) and the New ObjectBase dialog's "Default
// inheritance...": the object base's default inheritance mode, in the SQL
// variant when the object base has SQL support. Modal.
void RunDefaultInheritance(ObjectBase& base, Window* parent);
