// The second process of the clipboard test. "copy <file>": a class "Source"
// with a method "area" (returns double, body "return 0;") and an int "count"
// is opened in a class window and both slots are copied into the clipboard
// file. "paste <file>": the clipboard file's slots are pasted into a new
// class's window and each is printed as "name|return type|kind" per line.
#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "gui/gui_services.h"
#include "gui/modeless_dialog.h"
#include "model/model_class.h"
#include "platform/gui/application.h"
#include "tests/gui/gui_test_app.h"
#include "model/slot.h"
#include "tests/classwin/classwin_fixture.h"

namespace {

struct Peer : classwintest::ClassWinTest {
    void TestBody() override {}
    int Run(const std::string& role, const std::string& file) {
        classwintest::FileClipboardBackend clipboard(file);
        Clipboard::SetBackend(&clipboard);
        int result = 1;
        if (role == "copy") {
            ModelClass* cls = AddClass("Source");
            Slot* area = AddMethod(cls, "area", "double");
            area->SetBody("return 0;");
            Slot* count = AddSlot(cls, "count", SlotInteger);
            ClassWin* window = OpenClassWindow(cls);
            if (window) {
                SelectSlots(*window, {area, count});
                result = window->CopySlots() ? 0 : 2;
            }
        } else if (role == "paste") {
            ModelClass* cls = AddClass("Target");
            ClassWin* window = OpenClassWindow(cls);
            if (window && window->PasteSlots()) {
                for (Slot* slot : cls->GetSlotList().Items<Slot>())
                    std::printf("%s|%s|%u\n", slot->GetName().GetStr(), slot->GetReturnType().GetStr(),
                                unsigned(slot->GetKind()));
                result = 0;
            }
        }
        Clipboard::SetBackend(nullptr);
        return result;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 64;
    // What the test programs' environment does before their tests.
    int result = 1;
    {
        App();
        Application::InitToolkit();
        InstallGuiServices();
        Peer peer;
        result = peer.Run(argv[1], argv[2]);
    }
    DeleteModelessDialogs();
    UninstallGuiServices();
    return result;
}
