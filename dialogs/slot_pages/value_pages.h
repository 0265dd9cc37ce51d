// The slot pages of data slots, references and enumeration slots in the four
// support flavours (plain, POET, ObjectStore, SQL), and their registration
// with the slot page registry.
#pragma once

#include "dialogs/slot_pages/value_slot_page.h"

class Window;

// Registers the makers of the pages 266, 267, 268 (plain), 272, 273, 274
// (POET), 8604, 8605, 8606 (ObjectStore) and 9018, 9019, 9020 (SQL).
void InstallValuePages();

// The window argument of the constructors is not used: every page belongs to
// the application window.

class EditDataSlotDialog : public ValueSlotPage<EditDataSlotDialogLayout, ValueKind::Data, SupportFlavour::Plain> {
public:
    EditDataSlotDialog(Window* parent, Slot* slot);
};
class EditReferenceDialog
    : public ValueSlotPage<EditReferenceDialogLayout, ValueKind::Reference, SupportFlavour::Plain> {
public:
    EditReferenceDialog(Window* parent, Slot* slot);
};
class EditEnumSlotDialog
    : public ValueSlotPage<EditEnumSlotDialogLayout, ValueKind::Enumeration, SupportFlavour::Plain> {
public:
    EditEnumSlotDialog(Window* parent, Slot* slot, Datatype* datatype);
};

class PoetDataSlotDialog : public ValueSlotPage<PoetDataSlotDialogLayout, ValueKind::Data, SupportFlavour::Poet> {
public:
    PoetDataSlotDialog(Window* parent, Slot* slot);
};
class PoetReferenceDialog
    : public ValueSlotPage<PoetReferenceDialogLayout, ValueKind::Reference, SupportFlavour::Poet> {
public:
    PoetReferenceDialog(Window* parent, Slot* slot);
};
class PoetEnumSlotDialog
    : public ValueSlotPage<PoetEnumSlotDialogLayout, ValueKind::Enumeration, SupportFlavour::Poet> {
public:
    PoetEnumSlotDialog(Window* parent, Slot* slot, Datatype* datatype);
};

class OsDataSlotDialog : public ValueSlotPage<OsDataSlotDialogLayout, ValueKind::Data, SupportFlavour::ObjectStore> {
public:
    OsDataSlotDialog(Window* parent, Slot* slot);
};
class OsReferenceDialog
    : public ValueSlotPage<OsReferenceDialogLayout, ValueKind::Reference, SupportFlavour::ObjectStore> {
public:
    OsReferenceDialog(Window* parent, Slot* slot);
};
class OsEnumSlotDialog
    : public ValueSlotPage<OsEnumSlotDialogLayout, ValueKind::Enumeration, SupportFlavour::ObjectStore> {
public:
    OsEnumSlotDialog(Window* parent, Slot* slot, Datatype* datatype);
};

class SqlDataSlotDialog : public ValueSlotPage<SqlDataSlotDialogLayout, ValueKind::Data, SupportFlavour::Sql> {
public:
    SqlDataSlotDialog(Window* parent, Slot* slot);
};
class SqlReferenceDialog
    : public ValueSlotPage<SqlReferenceDialogLayout, ValueKind::Reference, SupportFlavour::Sql> {
public:
    SqlReferenceDialog(Window* parent, Slot* slot);
};
class SqlEnumSlotDialog
    : public ValueSlotPage<SqlEnumSlotDialogLayout, ValueKind::Enumeration, SupportFlavour::Sql> {
public:
    SqlEnumSlotDialog(Window* parent, Slot* slot, Datatype* datatype);
};
