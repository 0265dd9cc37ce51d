// The application window's frame part: a work window whose bottom edge holds
// the window tab bar, one tab per MDI child window, kept in step with the
// children (they add, rename, select and remove their tabs). Selecting a tab
// brings its window to the top.
#pragma once

#include <memory>

#include "gui/folder_tab.h"
#include "platform/gui/window.h"

class MainWorkWindow : public WorkWindow {
public:
    MainWorkWindow(Window* parent, WinBits style);
    ~MainWorkWindow() override;

    virtual void AddWindowTab(Window* window);
    virtual void RemoveWindowTab(Window* window);
    virtual void SelectWindowTab(Window* window);
    virtual void DeselectWindowTab(Window* window);
    virtual void RenameWindowTab(Window* window);
    virtual void SetTitle(const String& text);
    virtual String GetTitle() const;

    FolderTab& GetTabBar() { return *tabBar_; }
    void Resize() override;

private:
    long TabSelect(FolderTab* tabs);

    std::unique_ptr<FolderTab> tabBar_;
    String title_;
};
