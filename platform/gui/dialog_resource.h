// Dialog resources: Qt Designer forms compiled into the program, registered under their
// resource numbers (see dialog_resources.cmake). Layer-internal.
//
// Conventions of the forms: every control's object name is its kind and id
// ("Edit_508", "OKButton_1"); texts use "~" for the mnemonic; the help text is the tool
// tip; the dialog's help id is the form's property "helpId"; a form whose property
// "dialogUnits" is true gives its geometry in dialog units of the application font.
// Flags of a kind are properties: "sorted", "readOnly", "password", "checked",
// "minimum"/"maximum", "popupItems" ("id:text;id:text").
#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

#include "platform/tools/geometry.h"

using DialogFormBuilder = bool (*)(QWidget* target);

// Called by the generated registration code. A second form with the same number
// replaces the first.
void RegisterDialogResource(uint16_t id, const char* name, DialogFormBuilder builder);
bool HasDialogResource(uint16_t id);
std::vector<uint16_t> GetDialogResourceIds();
const char* GetDialogResourceName(uint16_t id);

// Builds the form into the widget and applies the conventions; false when the number
// is not registered or the form does not fit the widget.
bool BuildDialogResource(uint16_t id, QWidget* target);
// Builds a form that holds the control "name" into a new holder widget (the caller
// deletes it); null when there is no such form.
QWidget* BuildControlResource(uint16_t id, const QString& name);

// "~x" -> "&x" on Qt text as it comes from a form.
QString TildeToQtMnemonic(const QString& text);

// Pixels of dialog units of the application font.
Size DialogUnitsToPixel(const Size& units);
Point DialogUnitsToPixel(const Point& units);
