// The one object all editors share: the editor font and style settings, the
// editor menu bar (3901) and popup menu (4108), the list of open engines with
// the running number of "untitled" editors, the two links back to the
// application, and the "~Font..." command. Beside it, at program scope, the
// choice of an external editor program.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "editor/engine/editor_host.h"
#include "editor/engine/editor_style_settings.h"
#include "editor/external_editor.h"
#include "platform/tools/font.h"
#include "platform/tools/link.h"
#include "platform/tools/string.h"

class Config;
class EditorEngine;
class EditorWindowHost;
class EditorMDIWindow;
class MenuBar;
class PopupMenu;
class TemplateVariables;
class Window;

class EditorService : public EditorEngineServices {
public:
    // The Config must outlive the service; the table may be null (no
    // "Variable" submenus then).
    EditorService(Config* config, TemplateVariables* variables);
    ~EditorService() override;
    EditorService(const EditorService&) = delete;
    EditorService& operator=(const EditorService&) = delete;

    // ---- EditorEngineServices
    Config* GetConfig() override { return config_; }
    EditorStyleSettings& GetStyleSettings() override { return *settings_; }
    void AddEditor(EditorEngine* engine) override;
    void RemoveEditor(EditorEngine* engine) override;
    int NextUntitledNumber() override { return ++untitled_; }
    uint16_t GetUntitledNumber() const { return untitled_; }

    const std::vector<EditorEngine*>& GetEditors() const { return editors_; }
    int GetEditorCount() const { return static_cast<int>(editors_.size()); }
    Font GetFont() const { return font_; }
    MenuBar* GetMenuBar() const { return menuBar_.get(); }
    PopupMenu* GetPopupMenu() const { return popupMenu_.get(); }

    // Asks every editor its save question and closes its window; true when
    // none is left. Cancel does not keep an editor open.
    bool CloseEditors();
    // Asks every modified editor window (file editors and the windows of
    // "Editor..." buttons, never a dialog's editor control) its save question
    // before the program ends; false when the user cancelled one.
    bool QueryCloseEditors();
    void ApplyFontToAll();
    // "~Font...": a fixed-pitch font in tenths of a point for all editors.
    void ChooseFont(EditorHost* host, Window* window);

    Link SetActivateHdl(const Link& link);
    Link SetLastClosedHdl(const Link& link);
    long CallActivateHdl(EditorMDIWindow* window);
    long CallLastClosedHdl();

    // The "Variable" submenu of a context kind (null for 0); the caller owns it.
    PopupMenu* BuildVariableMenu(int32_t kind) const;
    String GetVariableText(uint16_t id) const;

    // The first service constructed; controls and buttons use it.
    static EditorService* GetCurrent();

private:
    Config* config_;
    TemplateVariables* variables_;
    std::unique_ptr<EditorStyleSettings> settings_;
    uint16_t untitled_ = 0;
    std::vector<EditorEngine*> editors_;
    Font font_;
    Link activate_;
    Link lastClosed_;
    std::unique_ptr<MenuBar> menuBar_;
    std::unique_ptr<PopupMenu> popupMenu_;
};


// Registers the menu resources 3901 and 4108 (done by the service's constructor).
void RegisterEditorMenus();
// Ids of the editor menus.
namespace EditorMenuId {
inline constexpr uint16_t MenuBar = 3901, PopupMenu = 4108, FilePopup = 3915, WindowPopup = 3917,
                          VariableItem = 4199, FirstVariable = 3961;
}
