// The datatype dialogs on the model dialog fixture: their makers installed,
// the exchange formats registered, an empty clipboard, and helpers that make
// datatypes and open the dialogs through the model.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "dialogs/datatypes/datatype_dialogs.h"
#include "dialogs/datatypes/edit_datatype_dialog.h"
#include "dialogs/datatypes/edit_datatypes_dialog.h"
#include "model/datatype.h"
#include "platform/tools/clipboard_data.h"
#include "services/file_services.h"
#include "tests/dialogs/model/model_dialog_fixture.h"

namespace dialogtest {

class DatatypeDialogTest : public ModelDialogTest {
protected:
    DatatypeDialogTest() {
        InstallDatatypeDialogs();
        RegisterExchangeFormats();
        Clipboard::Clear();
        DragServer::Clear();
    }
    ~DatatypeDialogTest() override {
        Clipboard::Clear();
        DragServer::Clear();
        UninstallDatatypeDialogs();
    }

    // A global enumeration or typedef in "Global types" of the object base
    // (or another one); the object base stays unmodified.
    Datatype* AddEnum(const char* name, std::initializer_list<const char*> elements, ObjectBase* in = nullptr) {
        Datatype* datatype = AddGlobal(name, in);
        datatype->SetKind(DatatypeEnumeration);
        for (const char* element : elements) datatype->AppendElement(element);
        return datatype;
    }
    Datatype* AddTypedef(const char* name, const char* definition, ObjectBase* in = nullptr) {
        Datatype* datatype = AddGlobal(name, in);
        datatype->SetKind(DatatypeTypedef);
        datatype->SetDefinition(definition);
        return datatype;
    }
    Datatype* AddGlobal(const char* name, ObjectBase* in) {
        ObjectBase* target = in ? in : base;
        auto* datatype = new Datatype(target);
        datatype->SetName(name);
        target->GetDatatypeList().Append(datatype);
        // As every road that adds a datatype does.
        target->NotifyDatatypeChanged(datatype, false);
        target->SetModified(false);
        return datatype;
    }

    EditDatatypeDialog* OpenEditor(Datatype* datatype) {
        datatype->OpenEditDialog(main.get(), datatype->GetObjectBase());
        return dynamic_cast<EditDatatypeDialog*>(WindowOf(datatype->GetEditDialog()));
    }
    EditDatatypesDialog* OpenList(ObjectBase* of = nullptr) {
        ObjectBase* target = of ? of : base;
        ShowDatatypeList(*target, main.get());
        return dynamic_cast<EditDatatypesDialog*>(WindowOf(target->GetDatatypesDialog()));
    }

    // The names of the object base's global datatypes, in list order.
    static std::vector<std::string> Names(ObjectBase* of) {
        std::vector<std::string> names;
        for (Datatype* datatype : of->GetDatatypeList().Items<Datatype>()) names.push_back(datatype->GetName().GetStr());
        return names;
    }
    static std::vector<std::string> Elements(Datatype* datatype) {
        std::vector<std::string> names;
        for (EnumerationElement* element : datatype->GetElements().Items<EnumerationElement>())
            names.push_back(element->GetName().GetStr());
        return names;
    }

    // Draws the dialog into <resource>_<name>.png in $ZUB_DIALOG_SHOTS (else
    // the test's directory).
    void Shot(Window& dialog, const char* name) {
        const char* shots = std::getenv("ZUB_DIALOG_SHOTS");
        const std::filesystem::path folder = shots ? std::filesystem::path(shots) : dir.Path();
        std::filesystem::create_directories(folder);
        const std::filesystem::path path = folder / (std::string(name) + ".png");
        ASSERT_TRUE(dialog.SaveScreenshot(String(path.string())));
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
    }
};

}  // namespace dialogtest
