#include "diagrams/window/diagram_window_services.h"

#include "diagrams/relationship_graph.h"
#include "gui/dialog_base.h"
#include "platform/gui/fontdialog.h"
#include "services/message_box.h"

void InstallDiagramWindowServices() {
    SetFontChooser([](Font& font, OutputDevice* /*device*/, const String& title) {
        FontDialog dialog(GetApplicationWindow());
        dialog.SetText(title);
        dialog.ChangeFont(font);
        if (RunModal(&dialog) != 1) return false;
        font = dialog.GetFont();
        return true;
    });
}

void UninstallDiagramWindowServices() { SetFontChooser(nullptr); }
