/*
 * Keeps a row of tabs along the bottom of the application window in step with its child windows.
 * MdiWindowBase calls the tab methods as a child opens, activates, changes its text and goes away;
 * a selection travels the other way, through TabSelect to the child. A tab's data pointer is the
 * child window itself, which lets both directions find their counterpart.
 */
#include "gui/main_work_window.h"

#include "gui/mdi_window_base.h"

MainWorkWindow::MainWorkWindow(Window* parent, WinBits style) : WorkWindow(parent, style) {
    tabBar_ = std::make_unique<FolderTab>(this, 1, 0);
    SetTitle(String());
    tabBar_->Show();
    tabBar_->ChangeSelectHdl(Link(this, &MainWorkWindow::TabSelect), true);
}

MainWorkWindow::~MainWorkWindow() {
    // Windows that outlive the frame keep no pointer to it.
    FolderTabStrip& strip = tabBar_->GetStrip();
    // Without this, a surviving MdiWindowBase would call RemoveWindowTab on a destroyed frame from
    // its own destructor.
    for (uint16_t i = 0; i < strip.GetTabCount(); ++i)
        if (auto* child = dynamic_cast<MdiWindowBase*>(static_cast<Window*>(strip.GetTab(i)->GetData())))
            child->DetachFrame();
    tabBar_.reset();
}

long MainWorkWindow::TabSelect(FolderTab* tabs) {
    if (auto* window = static_cast<Window*>(tabs->GetSelectedData())) {
        window->ToTop();
        window->GrabFocus();
    }
    return 0;
}

void MainWorkWindow::AddWindowTab(Window* window) {
    tabBar_->InsertTab(window->GetText(), window, FolderTab::NoPos);
    // The new tab is the last one, so numbering starts there: position 2 when there are now three
    // tabs.
    tabBar_->NumberTabs(uint16_t(tabBar_->GetTabCount() - 1));
}

void MainWorkWindow::RemoveWindowTab(Window* window) {
    tabBar_->RemoveTab(window);
    tabBar_->NumberTabs(0);
}

void MainWorkWindow::SelectWindowTab(Window* window) { tabBar_->SelectTab(window); }

void MainWorkWindow::DeselectWindowTab(Window*) { tabBar_->SelectTabPos(FolderTab::NoPos); }

void MainWorkWindow::RenameWindowTab(Window* window) {
    const short pos = tabBar_->GetTabPos(window);
    if (pos < 0) return;
    // Read before the tab is taken out, because the renamed tab must be selected again if it was
    // selected before.
    const uint16_t selected = tabBar_->GetSelectedPos();
    tabBar_->RemoveTabPos(uint16_t(pos));
    tabBar_->InsertTab(window->GetText(), window, uint16_t(pos));
    if (selected == uint16_t(pos)) tabBar_->SelectTabPos(uint16_t(pos));
    tabBar_->NumberTabs(uint16_t(pos));
}

void MainWorkWindow::SetTitle(const String& text) {
    title_ = text;
    SetText(text);
}

String MainWorkWindow::GetTitle() const { return title_; }

void MainWorkWindow::Resize() {
    const Size out = GetOutputSizePixel();
    tabBar_->SetPosSizePixel(Point(0, out.Height() - FolderTabStrip::Thickness),
                             Size(out.Width(), FolderTabStrip::Thickness));
}
