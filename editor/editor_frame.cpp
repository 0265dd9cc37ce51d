// The frame around the engine: the editor menus' item states and the command
// dispatcher of menus, accelerators and tool-box buttons.
#include <cstdint>

#include "editor/color_settings_dialog.h"
#include "editor/editor_button_window.h"
#include "editor/editor_mdi_window.h"
#include "editor/editor_service.h"
#include "editor/editor_window_host.h"
#include "gui/dialog_base.h"
#include "platform/gui/application.h"
#include "platform/gui/menu.h"
#include "platform/gui/window.h"
#include "platform/tools/clipboard_data.h"

namespace {

// The id travels as the pointer value itself, so nothing is allocated or freed; the receiver must
// cast it back instead of dereferencing it. With no application the command is silently dropped.
void PostToApplication(uint16_t id) {
    if (Application* app = GetpApp()) app->PostUserEvent(3, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
}

// The ten listed ids are the application's items of the File and Help menus in
// RegisterEditorMenus; 8500 to 8504 appear in neither editor menu. ExecuteMenuCommand asks this
// last, so a new item meant for the application must be added here, or it is reported as
// unhandled.
bool IsApplicationCommand(uint16_t id) {
    switch (id) {
    case 361: case 654: case 655: case 682: case 693: case 711: case 712: case 717: case 8609: case 8866:
        return true;
    default:
        return id >= 8500 && id <= 8504;
    }
}

// The engine command of an Edit, Search or File item; 0 for none.
uint16_t EngineCommandOf(uint16_t id) {
    // Save (3920) and Save As (3929) are absent because ExecuteMenuCommand calls engine methods
    // for them. 3927 carries the same menu text as 3929 but writes the selected block.
    switch (id) {
    case 3910: return EditorCmd::Close;
    case 3928: return EditorCmd::ReadBlock;
    case 3921: return EditorCmd::Undo;
    case 3922: return EditorCmd::Redo;
    case 3923: return EditorCmd::Cut;
    case 3924: return EditorCmd::Copy;
    case 3926: return EditorCmd::Paste;
    case 3925: return EditorCmd::DeleteBlock;
    case 3936: return EditorCmd::SelectAll;
    case 3927: return EditorCmd::WriteBlock;
    case 3931: return EditorCmd::Find;
    case 3932: return EditorCmd::Replace;
    case 3933: return EditorCmd::SearchAgain;
    case 3934: return EditorCmd::GotoLine;
    case 3935: return EditorCmd::MatchBrace;
    case 3942: return EditorCmd::SymbolQuery;
    default: return 0;
    }
}


}  // namespace

// One routine serves both the menu bar and the popup, although the popup lacks some of the ids set
// here. It returns 1 on every path, also without an engine or menu.
long EditorWindowHost::UpdateMenu(Menu* menu) {
    if (!engine_ || !menu) return 1;
    EditorEngine& e = *engine_;
    // A half-entered key sequence is given up here, so the next key is not read as its
    // continuation.
    if (e.GetKeyMap().IsPrefixPending()) {
        e.GetKeyMap().Reset();
        ViewStateChanged();
    }
    for (uint16_t id : {3903, 3929, 3910, 3928, 3936, 3931, 3932, 3934, 3940}) menu->EnableItem(id, true);
    // Searching again needs the scope of an earlier search, so the item stays grey until there is
    // one.
    menu->EnableItem(3933, e.GetFindState().GetScope() != nullptr);
    menu->EnableItem(3920, e.IsFileEditor());
    menu->EnableItem(3921, e.GetActionList().CanUndo());
    menu->EnableItem(3922, e.GetActionList().CanRedo());
    for (uint16_t id : {3923, 3924, 3925, 3927}) menu->EnableItem(id, e.IsSelectionShown());
    menu->EnableItem(3926, Clipboard::HasFormat(FORMAT_STRING));
    menu->EnableItem(3942, e.GetSymbolQueryHdl().IsSet());
    // Both strings are only there to receive output; the item depends on the result alone.
    String own, partner;
    menu->EnableItem(3935, e.GetDocument().GetBracketPair(e.GetCursorPosition(), own, partner));
    menu->CheckItem(3940, e.IsSyntaxHighlighting());
    return 1;
}

// True means the id is consumed, even if nothing could be done for it; false leaves it to the
// caller. The order is variable items, engine commands, host commands, then application commands.
bool EditorWindowHost::ExecuteMenuCommand(uint16_t id) {
    if (!engine_) return false;
    EditorEngine& e = *engine_;
    if (e.GetKeyMap().IsPrefixPending()) {
        e.GetKeyMap().Reset();
        ViewStateChanged();
    }
    if (id >= EditorMenuId::FirstVariable && id <= EditorMenuId::VariableItem) {
        // The variable item itself has no text to insert, and without a service there is nothing
        // to look up; both count as handled.
        if (id == EditorMenuId::VariableItem || !service_) return true;
        const String text = service_->GetVariableText(id);
        // Paste takes the text from the pending block, so the block must be set before the command
        // runs.
        e.SetPendingBlockText(text.View());
        e.Execute(EditorCmd::Paste);
        return true;
    }
    if (const uint16_t command = EngineCommandOf(id)) {
        e.Execute(command);
        return true;
    }
    // Null when the application is not an MDI one; the window arrangement items then do nothing
    // but still count as handled.
    auto* mdi = dynamic_cast<MDIApplication*>(GetpApp());
    switch (id) {
    case 3920: e.Save(nullptr); return true;
    case 3929: e.SaveAs(); return true;
    case 3940:
        e.SetSyntaxHighlighting(!e.IsSyntaxHighlighting());
        return true;
    case 3941:
        if (service_) service_->ChooseFont(this, view_);
        return true;
    case 3943:
        if (service_) {
            ColorSettingsDialog dialog(view_, service_);
            RunModal(&dialog);
            // Runs whatever the dialog returned, and reaches every registered editor, not just
            // this one.
            service_->ApplyFontToAll();
        }
        return true;
    case 3905: if (mdi) mdi->Cascade(); return true;
    case 3906: if (mdi) mdi->Arrange(); return true;
    case 3908: if (mdi) mdi->Tile(); return true;
    case 3937: if (mdi) mdi->Horizontal(); return true;
    case 3938: if (mdi) mdi->Vertical(); return true;
    case 3909: if (Application* app = GetpApp()) app->QueryExit(); return true;
    case 3902:
    case 3903: {
        // The new window is of the same kind as this one; an editor of another kind, such as a
        // dialog control, opens nothing. 3902 passes an empty file name, which makes a file dialog
        // ask, while 3903 starts untitled.
        const int kind = e.GetHostKind();
        Window* parent = GetpApp() ? GetpApp()->GetAppWindow() : nullptr;
        if (kind == EditorHostMDIWindow) {
            auto* window = id == 3902 ? new EditorMDIWindow(parent, service_, String(), String(), String())
                                      : new EditorMDIWindow(parent, service_);
            // A window whose opening was cancelled was never shown and has no other owner here, so
            // it is deleted at once.
            if (window->IsOpenCancelled()) delete window;
            else window->ShowWindow();
        } else if (kind == EditorHostButtonWindow) {
            auto* window = id == 3902 ? new EditorButtonWindow(parent, service_, String(), String(), String())
                                      : new EditorButtonWindow(parent, service_);
            if (window->IsOpenCancelled()) delete window;
            else window->ShowWindow();
        }
        return true;
    }
    case 3904:
        if (Application* app = GetpApp())
            if (auto* frame = dynamic_cast<SysWin*>(app->GetAppWindow())) frame->Close();
        return true;
    case 3960: return true;
    default:
        break;
    }
    if (IsApplicationCommand(id)) {
        PostToApplication(id);
        return true;
    }
    return false;
}
