// An inheritance window on an object base of a few classes, shown offscreen,
// with synthetic mouse events on its canvas and scripted answers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "diagrams/diagram_services.h"
#include "diagrams/hierarchy_layout.h"
#include "diagrams/window/diagram_window_services.h"
#include "diagrams/window/inheritance_window.h"
#include "foundation/transfer_archive.h"
#include "model/edit_dialogs.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "model/view.h"
#include "platform/gui/application.h"
#include "platform/gui/dragdrop.h"
#include "platform/gui/menu.h"
#include "platform/gui/system.h"
#include "platform/tools/clipboard_data.h"
#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"
#include "tests/support/test_support.h"

namespace testzub {

inline MDIApplication& App() {
    // One application for every fixture of the test program: the platform
    // serves only the one made last.
    static MDIApplication* app = [] {
        auto* running = dynamic_cast<MDIApplication*>(GetpApp());
        return running ? running : new MDIApplication;
    }();
    return *app;
}

inline void Pump() {
    for (int i = 0; i < 3; ++i) App().Reschedule();
}

// One item of a popup as it was offered: id and enabled state.
struct PopupItem {
    uint16_t id;
    bool enabled;
    bool operator==(const PopupItem&) const = default;
};

class InheritanceWindowTest : public testing::Test {
protected:
    void SetUp() override {
        App();
        Application::InitToolkit();
        System::SetScrollBarWidthOverride(16);
        appServices.OpenTextLibraries();
        // A user who is no supervisor: the rights checks apply.
        appServices.SetDefaultUser(false);
        RegisterExchangeFormatNames(String(), String(), String());
        InstallDiagrams();
        main = std::make_unique<WorkWindow>(nullptr);
        App().SetAppWindow(main.get());
        main->SetSizePixel(Size(1000, 800));
        main->Show();
        base = new ObjectBase();
        appServices.AppendObjectBase(base);
        base->SetWarningsEnabled(true);
        base->SetShowHandles(false);
        ScriptedResponder::Install();
        ScriptedResponder::SetFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
        ResetProcessState();
    }
    // What outlives a test in the process: hooks, dialog makers, clipboard
    // and drag contents. Each test starts from none of them.
    static void ResetProcessState() {
        ResetDiagramShellServices();
        ResetModelDialogMakers();
        Clipboard::Clear();
        DragServer::Clear();
    }
    void TearDown() override {
        delete window;
        window = nullptr;
        ScriptedResponder::SetFailureHandler(nullptr);
        ScriptedResponder::Uninstall();
        main.reset();
        App().SetAppWindow(nullptr);
        System::SetScrollBarWidthOverride(0);
        UninstallDiagrams();
        ResetProcessState();
        Pump();
    }

    ModelClass* AddClass(const char* name, bool showSlots = false) {
        auto* cls = new ModelClass(base);
        cls->SetName(name);
        cls->SetShowSlotsFlag(showSlots);
        base->GetClassList().Append(cls);
        return cls;
    }
    Slot* AddSlot(ModelClass* cls, const char* name) {
        auto* slot = new Slot(cls);
        slot->SetName(name);
        return slot;
    }
    void Inherit(ModelClass* super, ModelClass* sub) { base->AddInheritance(super, sub, false, 1, "", 0); }
    // The user may not change what the group "Other" owns.
    template <class E> void Protect(E* element) { element->SetOwnerGroupName("Other"); }

    void Open() {
        window = new ZubWin(base, main.get());
        window->SetSizePixel(Size(800, 600));
        window->Show();
        Pump();
        Settle();
    }
    // Carries out the pending rebuild or repaint.
    void Settle() {
        window->GetCanvasWindow()->Invalidate();
        window->GetCanvasWindow()->Update();
        Pump();
        // An offscreen window that was never exposed may not have painted yet.
        if (window->refreshPending) window->Paint(Rectangle(0, 0, 0, 0));
    }
    NodeFigure* NodeOf(Object* object) { return window->GetHierarchy()->FindNode(object); }
    Point Pixel(const Point& logical) { return window->GetCanvasWindow()->LogicToPixel(logical); }
    // A point inside the node's box below its title line (never on a slot line).
    Point TitleOf(NodeFigure* node) { return Point(node->GetLeft() + 4, node->GetTop() + 6); }
    Point LineCentre(NodeFigure* node, Slot* slot) {
        Rectangle r(0, 0, 0, 0);
        window->GetSlotRect(node, slot, r);
        return r.Center();
    }

    void Down(const Point& logical, uint16_t buttons = MOUSE_LEFT, uint16_t modifier = 0, uint16_t clicks = 1) {
        window->GetCanvasWindow()->MouseButtonDown(
            MouseEvent(Pixel(logical), clicks, MousePressMode(modifier), buttons, modifier));
    }
    void Move(const Point& logical, uint16_t buttons = MOUSE_LEFT, uint16_t modifier = 0) {
        window->GetCanvasWindow()->MouseMove(
            MouseEvent(Pixel(logical), 0, MouseMoveMode(buttons, modifier), buttons, modifier));
    }
    void Up(const Point& logical, uint16_t buttons = MOUSE_LEFT, uint16_t modifier = 0) {
        window->GetCanvasWindow()->MouseButtonUp(
            MouseEvent(Pixel(logical), 1, MousePressMode(modifier), buttons, modifier));
    }
    void Click(const Point& logical, uint16_t modifier = 0) {
        Down(logical, MOUSE_LEFT, modifier);
        Up(logical, MOUSE_LEFT, modifier);
    }
    // Hover: the focus node and slot follow the pointer.
    void Hover(const Point& logical) { Move(logical, 0, 0); }

    // Answers the next popup with `choose` (0: none) and records its items.
    void AnswerPopup(std::vector<PopupItem>& items, uint16_t choose = 0) {
        ScriptedAnswer answer;
        answer.kind = DialogKind::PopupMenu;
        answer.code = choose;
        answer.action = [&items](void* menu) {
            auto* popup = static_cast<PopupMenu*>(menu);
            for (uint16_t pos = 0; pos < popup->GetItemCount(); ++pos) {
                const uint16_t id = popup->GetItemId(pos);
                if (id != 0) items.push_back({id, popup->IsItemEnabled(id)});
            }
        };
        ScriptedResponder::Push(answer);
    }
    std::vector<uint32_t> AskedHelpIds() const {
        std::vector<uint32_t> ids;
        for (const AskedDialog& asked : ScriptedResponder::Log())
            if (asked.kind == DialogKind::MessageBox) ids.push_back(asked.helpId);
        return ids;
    }
    std::vector<Slot*> SlotsOf(ModelClass* cls) {
        std::vector<Slot*> slots;
        for (Slot* s : cls->GetSlotList().Items<Slot>()) slots.push_back(s);
        return slots;
    }

    testsupport::TempDir dir;
    ZubAppServices appServices{String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                               String((dir / "users.zub").string())};
    std::unique_ptr<WorkWindow> main;
    ObjectBase* base = nullptr;
    ZubWin* window = nullptr;
};

}  // namespace testzub
