/*
 * Keeps the registry of live editor engines together with what they share: menus, font, style
 * settings and the links the application hooks in. Closing and font changes walk a copy of the
 * registry, because an engine may leave it on the way. Template variables become menu items by
 * adding 2254 to their text number, and the same offset is taken off when one is chosen. The
 * external-editor choice at the end is global to the program and outlives any single service.
 */
#include "editor/editor_service.h"

#include <algorithm>

#include "codegen/template_variables.h"
#include "editor/editor_button.h"
#include "editor/editor_window_host.h"
#include "gui/modeless_dialog.h"
#include "platform/gui/fontdialog.h"
#include "platform/gui/menu.h"
#include "platform/gui/window.h"
#include "foundation/consistency.h"
#include "platform/tools/resmgr.h"

namespace {

EditorService* currentService = nullptr;
bool externalEditor = false;
// A local static is built on first use, so code running during static initialisation can call this
// too.
String& ExternalCommand() {
    static String command;
    return command;
}

// Calls a link of the application with the resource manager switched off.
long CallWithoutResources(const Link& link, void* arg) {
    // The manager is global, so the previous one is remembered and put back before returning;
    // nested calls then restore correctly.
    ResMgr* manager = Resource::GetResManager();
    Resource::SetResManager(nullptr);
    const long result = link.Call(arg);
    Resource::SetResManager(manager);
    return result;
}

// The template variables of a context kind, as text numbers.
std::vector<int> VariablesOfKind(int32_t kind) {
    std::vector<int> ids;
    // Both ends are included. Kind 1 gives 3 + 2 + 4 = 9 ids; kind 4 gives 3 + 1 + 18 = 22.
    auto add = [&](int from, int to) {
        for (int id = from; id <= to; ++id) ids.push_back(id);
    };
    add(1707, 1709);
    switch (kind) {
    case 2: add(1710, 1712); break;
    case 3: add(1713, 1717); break;
    case 4: add(1718, 1718); break;
    case 5: add(1719, 1726); break;
    case 6: add(1727, 1733); break;
    case 7: add(1719, 1726); add(1734, 1738); break;
    case 8: add(1739, 1744); break;
    default: break;
    }
    add(1749, 1750);
    add(1759, 1762);
    if (kind != 1) {
        add(1745, 1748);
        add(1751, 1758);
    }
    // The ranges are added out of order, 1749 before 1745 for instance, and the menu shows them in
    // the order returned.
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace

// The settings are built from *config, so config must not be null. Null variables are allowed;
// lookups then use the global table.
EditorService::EditorService(Config* config, TemplateVariables* variables)
    : config_(config), variables_(variables), settings_(std::make_unique<EditorStyleSettings>(*config)) {
    // The newest service is the current one (a new application start makes one).
    currentService = this;
    RegisterEditorMenus();
    menuBar_ = std::make_unique<MenuBar>(ResId(EditorMenuId::MenuBar, RSC_MENU));
    popupMenu_ = std::make_unique<PopupMenu>(ResId(EditorMenuId::PopupMenu, RSC_MENU));
    font_ = settings_->GetFont();
}

EditorService::~EditorService() {
    // Editors go first, while the menu bar that their windows use still exists.
    CloseEditors();
    ZUB_CHECK(editors_.empty(), "EDITORWI", 687);
    // The program ends: no external edit cycle goes on.
    EditorButton::RemoveTempFiles();
    popupMenu_.reset();
    menuBar_.reset();
    // A newer service may have taken over, and its entry must stay.
    if (currentService == this) currentService = nullptr;
}

EditorService* EditorService::GetCurrent() { return currentService; }

void EditorService::AddEditor(EditorEngine* engine) { editors_.push_back(engine); }

// An engine that is not listed is ignored, so removing it twice does no harm.
void EditorService::RemoveEditor(EditorEngine* engine) {
    auto it = std::find(editors_.begin(), editors_.end(), engine);
    if (it != editors_.end()) editors_.erase(it);
}

bool EditorService::CloseEditors() {
    if (editors_.empty()) return true;
    const std::vector<EditorEngine*> copy = editors_;
    for (EditorEngine* engine : copy) {
        // Closing one editor can take others with it. The copied pointer is only compared here,
        // and used only if it is still registered.
        if (std::find(editors_.begin(), editors_.end(), engine) == editors_.end()) continue;
        engine->QueryClose();
        // Whatever the answer, the editor goes with its window.
        auto* host = dynamic_cast<EditorWindowHost*>(engine->GetHost());
        if (std::find(editors_.begin(), editors_.end(), engine) == editors_.end()) {
            // The window closed itself; make its deferred deletion happen now.
            if (host && host->GetHostWindow() && IsDeferredDeletePending(host->GetHostWindow())) {
                // Deleting the window while its deletion is still queued would delete it a second
                // time later.
                CancelDeferredDelete(host->GetHostWindow());
                delete host->GetHostWindow();
            }
            continue;
        }
        if (host && host->GetHostWindow()) {
            Window* window = host->GetHostWindow();
            CancelDeferredDelete(window);
            delete window;
        } else {
            // A host without a window of its own, such as a dialog's control, is not deleted here;
            // its engine just leaves the list.
            RemoveEditor(engine);
        }
    }
    return editors_.empty();
}

bool EditorService::QueryCloseEditors() {
    const std::vector<EditorEngine*> copy = editors_;
    for (EditorEngine* engine : copy) {
        if (std::find(editors_.begin(), editors_.end(), engine) == editors_.end()) continue;
        // Only editors in windows of their own are asked: the text of a
        // dialog's editor control belongs to the dialog, which applies or
        // drops it when it closes.
        if (engine->GetHostKind() == EditorHostControl || !engine->IsModified()) continue;
        // The first refusal ends the round, and the remaining editors are not asked.
        if (!engine->QueryClose()) return false;
    }
    return true;
}

void EditorService::ApplyFontToAll() {
    for (EditorEngine* engine : std::vector<EditorEngine*>(editors_)) {
        engine->ApplyFont(true);
        engine->ApplyStyleTable(true);
    }
}

void EditorService::ChooseFont(EditorHost* host, Window* window) {
    FontDialog dialog(host ? host->GetFrameWindow() : window);
    dialog.ChangeHelpId(51);
    Font font = settings_->GetFont();
    // Pixels to points, in tenths.
    const Size pixels = window ? window->LogicToPixel(font.GetSize()) : font.GetSize();
    const Size points = window ? window->PixelToLogic(pixels, MapMode(MAP_POINT)) : pixels;
    // The dialog works in tenths of a point: 12 points go in as 120. On the way back the integer
    // division drops fractions, so 125 becomes 12. Without a window there is no conversion, only
    // the factor of ten.
    font.ChangeSize(Size(points.Width() * 10, points.Height() * 10));
    dialog.ChangeFont(font);
    dialog.ChangeFixedFontsOnly(true);
    if (!dialog.Execute()) return;
    font = dialog.GetFont();
    Size chosen(font.GetSize().Width() / 10, font.GetSize().Height() / 10);
    if (window) chosen = window->PixelToLogic(window->LogicToPixel(chosen, MapMode(MAP_POINT)));
    font.ChangeSize(chosen);
    font_ = font;
    settings_->SetFont(font);
    // The class fonts must be rebuilt from the new font before the editors are told to apply it.
    settings_->BuildClassFonts();
    ApplyFontToAll();
}

// The previous link is returned so that the caller can restore it.
Link EditorService::SetActivateHdl(const Link& link) {
    Link previous = activate_;
    activate_ = link;
    return previous;
}

Link EditorService::SetLastClosedHdl(const Link& link) {
    Link previous = lastClosed_;
    lastClosed_ = link;
    return previous;
}

long EditorService::CallActivateHdl(EditorMDIWindow* window) { return CallWithoutResources(activate_, window); }

long EditorService::CallLastClosedHdl() { return CallWithoutResources(lastClosed_, nullptr); }

// The caller owns the returned menu. Kind 0 or a missing table gives null, not an empty menu.
PopupMenu* EditorService::BuildVariableMenu(int32_t kind) const {
    const TemplateVariables* table = variables_ ? variables_ : GetTemplateVariables();
    if (kind == 0 || !table) return nullptr;
    auto* menu = new PopupMenu();
    for (int id : VariablesOfKind(kind))
        menu->InsertItem(static_cast<uint16_t>(id + 2254), String(table->GetName(id).GetStr()));
    return menu;
}

// Item 3961 leads back to text 1707, whose name is put after "@@". Without a table the result is
// "@@" alone.
String EditorService::GetVariableText(uint16_t id) const {
    const TemplateVariables* table = variables_ ? variables_ : GetTemplateVariables();
    String text("@@");
    if (table) text += String(table->GetName(id - 2254).GetStr());
    return text;
}

bool IsExternalEditor() { return externalEditor; }

void UseInternalEditor() {
    externalEditor = false;
    ExternalCommand() = String();
}

// An empty command still switches the external editor on; the installed shell service therefore
// sends empty text to UseInternalEditor.
void SetExternalEditor(const String& commandLine) {
    externalEditor = true;
    ExternalCommand() = commandLine;
}

String GetExternalEditorName() { return ExternalCommand(); }
