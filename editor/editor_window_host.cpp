/*
 * Joins an editor engine to a platform window. Mouse, paint and resize events run the window's
 * default handling first and then go to the engine, while key input goes straight to it. In the
 * other direction the engine draws, scrolls and asks its questions through this host, and
 * ViewStateChanged copies its scroll, status and caret values into the child controls. The view is
 * attached before an engine is set and detached before the view window goes; outside that span
 * engine_ or view_ is null, which is why methods test them. Handlers pushed on the shared menu are
 * counted so that teardown can take them off again.
 */
#include "editor/editor_window_host.h"

#include <algorithm>
#include <memory>
#include <string>

#include "editor/editor_service.h"
#include "editor/find_dialogs.h"
#include "editor/goto_line_dialog.h"
#include "gui/dialog_base.h"
#include "platform/gui/accel.h"
#include "platform/gui/button.h"
#include "platform/gui/cursor.h"
#include "platform/gui/filedialog.h"
#include "platform/gui/menu.h"
#include "platform/gui/scrollbar.h"
#include "platform/gui/sound.h"
#include "platform/gui/statusbar.h"
#include "platform/gui/window.h"
#include "platform/tools/clipboard_data.h"
#include "platform/tools/direntry.h"
#include "services/modal_tracker.h"
#include "services/text_loader.h"

namespace {

// Pixels the engine is told to reserve for either scroll bar; it also stands in for the status
// bar's height while there is no status bar.
constexpr long kBarSize = 16;

long TextWidth(const Window& window, uint16_t text) { return window.GetTextSize(LoadResString(text)).Width(); }

}  // namespace

EditorWindowHost::EditorWindowHost(EditorService* service) : service_(service) {}

// A derived class may already have called DetachView; a second run finds null pointers and does
// nothing.
EditorWindowHost::~EditorWindowHost() { DetachView(); }

// The order matters. The key claim goes first because its link points to this host. DropEngine
// then needs both view_ and caret_ to take the caret off the window, so the caret and the bars are
// deleted only afterwards, and view_ is cleared last.
void EditorWindowHost::DetachView() {
    if (view_) SetAccelKeyClaim(view_, Link());
    DropEngine();
    caret_.reset();
    status_.reset();
    hBar_.reset();
    vBar_.reset();
    view_ = nullptr;
}

void EditorWindowHost::DropEngine() {
    // PopMenuHandlers returns without counting down when menu_ is null, so the loop must not start
    // without a menu: it would never end.
    if (menu_ && handlersPushed_ > 0) {
        while (handlersPushed_ > 0) PopMenuHandlers();
    }
    engine_.reset();
    // The view holds a plain pointer to the caret, which DetachView deletes next; it must let go
    // of it first.
    if (view_ && caret_) view_->ChangeCursor(nullptr);
}

void EditorWindowHost::AttachView(Window* view) {
    view_ = view;
    vBar_ = std::make_unique<ScrollBar>(view, WB_VERT | WB_DRAG);
    hBar_ = std::make_unique<ScrollBar>(view, WB_HORZ | WB_DRAG);
    status_ = std::make_unique<StatusBar>(view, 0);
    // Both links point to this host, so the bars must not outlive it; DetachView deletes them.
    vBar_->ChangeScrollHdl(Link(this, &EditorWindowHost::OnVScroll));
    hBar_->ChangeScrollHdl(Link(this, &EditorWindowHost::OnHScroll));
    vBar_->ChangeLineSize(1);
    hBar_->ChangeLineSize(1);
    vBar_->Show();
    hBar_->Show();
    // Cursor position, insert mode, modified mark, key prefix.
    status_->InsertItem(2, TextWidth(*status_, 12020), SIB_LEFT);
    // This item shows one of two alternative texts, so it takes the wider one plus a fixed extra:
    // widths of 30 and 40 with an extra of 10 give 50. The numbers 1 to 4 are ids, not positions;
    // ViewStateChanged fills the items by these ids.
    status_->InsertItem(1, std::max(TextWidth(*status_, 12003), TextWidth(*status_, 12004)) + TextWidth(*status_, 12021),
                        SIB_LEFT);
    status_->InsertItem(3, TextWidth(*status_, 12022), SIB_LEFT);
    status_->InsertItem(4, TextWidth(*status_, 12023), SIB_LEFT);
    status_->Show();
    caret_ = std::make_unique<Cursor>();
    view->ChangeCursor(caret_.get());
    view->SetPointer(Pointer(POINTER_TEXT));
}

void EditorWindowHost::KeepMappedKeys() {
    if (view_) SetAccelKeyClaim(view_, Link(this, &EditorWindowHost::IsMappedKey));
}

// Answers the accelerator claim: nonzero keeps the key for the editor. Without an engine no key is
// claimed.
long EditorWindowHost::IsMappedKey(KeyEvent* key) {
    if (!engine_ || !key) return 0;
    KeyMap probe = engine_->GetKeyMap();   // a copy: a pending prefix stays as it is
    return probe.Translate(*key) != KeyMap::NoCommand;
}

// Takes ownership of the engine; one set earlier is deleted.
void EditorWindowHost::SetEngine(EditorEngine* engine) { engine_.reset(engine); }

// A host without an engine counts as cancelled, so a caller need not test for the engine
// separately.
bool EditorWindowHost::IsOpenCancelled() const { return !engine_ || engine_->IsOpenCancelled(); }

// Makes the menu on first use and keeps a plain pointer that this class does not delete. After
// ForgetMenu the next call creates a menu again.
Menu* EditorWindowHost::GetMenu() {
    if (!menu_) menu_ = CreateMenu();
    return menu_;
}

bool EditorWindowHost::Close() { return engine_ && engine_->Close(); }

void EditorWindowHost::ApplyBackground(EditorService* service) {
    if (!view_ || !service) return;
    view_->ChangeBackgroundBrush(service->GetStyleSettings().GetBackground());
    view_->Invalidate();
}

// ---------------------------------------------------------------------------
// Menus

void EditorWindowHost::ActivateEditorMenu() {
    // Handlers go on before the menu is activated, so that it already reports to this host by
    // then.
    PushMenuHandlers();
    ActivateMenu();
}

void EditorWindowHost::DeactivateEditorMenu() { PopMenuHandlers(); }

namespace {

// The popups a menu bar opens (the items of a bar are all popups).
template <class Fn>
void ForEachBarPopup(Menu* menu, Fn fn) {
    // Does nothing for a popup menu, which takes its activate handler directly instead.
    if (!dynamic_cast<MenuBar*>(menu)) return;
    for (uint16_t pos = 0; pos < menu->GetItemCount(); ++pos)
        if (PopupMenu* popup = menu->GetPopupMenu(menu->GetItemId(pos))) fn(popup);
}

}  // namespace

// A menu bar is updated through its popups, since the application window that
// shows it keeps the bar's own activate handler for itself; a popup menu is
// updated as a whole when it opens.
void EditorWindowHost::PushMenuHandlers() {
    Menu* menu = GetMenu();
    if (!menu) return;
    menu->PushSelectHdl(Link(this, &EditorWindowHost::MenuSelect));
    if (dynamic_cast<MenuBar*>(menu))
        ForEachBarPopup(menu, [this](PopupMenu* popup) {
            popup->PushActivateHdl(Link(this, &EditorWindowHost::UpdatePopup));
        });
    else
        menu->PushActivateHdl(Link(this, &EditorWindowHost::UpdateMenu));
    // Counts complete pushes, each one select handler plus the activate handlers; PopMenuHandlers
    // takes off exactly one such set.
    ++handlersPushed_;
}

void EditorWindowHost::PopMenuHandlers() {
    // Uses menu_ rather than GetMenu, so that popping never creates a menu. At a count of zero it
    // leaves alone the handlers that others pushed.
    if (!menu_ || handlersPushed_ == 0) return;
    menu_->PopSelectHdl();
    if (dynamic_cast<MenuBar*>(menu_))
        ForEachBarPopup(menu_, [](PopupMenu* popup) { popup->PopActivateHdl(); });
    else
        menu_->PopActivateHdl();
    --handlersPushed_;
}

long EditorWindowHost::UpdatePopup(Menu* popup) {
    UpdateMenu(popup);
    return 0;
}

bool EditorWindowHost::QueryClose() { return engine_ && engine_->QueryClose(); }

long EditorWindowHost::MenuSelect(Menu* menu) {
    ExecuteMenuCommand(menu->GetCurItemId());
    return 1;
}

// ---------------------------------------------------------------------------
// Events

void EditorWindowHost::MouseMove(const MouseEvent& event) {
    DefaultMouseMoveEvent(event);
    if (engine_) engine_->MouseMove(EditorMouseEvent::From(event));
}

void EditorWindowHost::MouseButtonUp(const MouseEvent& event) {
    DefaultMouseButtonUp(event);
    if (engine_) engine_->MouseButtonUp(EditorMouseEvent::From(event));
}

void EditorWindowHost::MouseButtonDown(const MouseEvent& event) {
    DefaultMouseButtonDown(event);
    if (!engine_) return;
    // A press in the corner rectangle ends here: it neither opens the context menu nor reaches the
    // engine.
    if (engine_->GetCornerRect().IsInside(event.GetPosPixel())) return;
    // Only hosts with popup_ set open a context menu; the engine never sees that right click. In
    // other hosts it gets the right click like any other press.
    if (popup_ && event.IsRight()) {
        ExecuteContextMenu(event.GetPosPixel());
        return;
    }
    engine_->MouseButtonDown(EditorMouseEvent::From(event));
}

void EditorWindowHost::KeyInput(const KeyEvent& event) {
    if (engine_) engine_->KeyInput(event);
}

void EditorWindowHost::Paint(const Rectangle& rect) {
    DefaultPaint(rect);
    if (engine_) engine_->Paint(rect);
}

void EditorWindowHost::Resize() {
    DefaultResize();
    if (engine_) engine_->Resize();
    // Comes after the engine's own Resize, since the bars are placed by rectangles read from the
    // engine.
    ViewStateChanged();
}

// Rebuilds a platform event from the engine's one and hands it to the default handling only. Going
// through MouseMove instead would send it back to the engine.
void EditorWindowHost::DefaultMouseMove(const EditorMouseEvent& event) {
    DefaultMouseMoveEvent(MouseEvent(event.GetPosPixel(), event.GetClicks(), MOUSE_SIMPLEMOVE, event.GetButtons(),
                                     event.GetModifier()));
}

void EditorWindowHost::ExecuteContextMenu(const Point& pos) {
    Menu* menu = GetMenu();
    // A host whose menu is a menu bar has no context menu and stops here.
    auto* popup = dynamic_cast<PopupMenu*>(menu);
    if (!popup || !view_) return;
    PopupMenu* variables = nullptr;
    if (contextKind_ != 0 && service_) {
        // The submenu belongs to this method. It is built anew for each opening and is null when
        // the service has none for this kind.
        variables = service_->BuildVariableMenu(contextKind_);
        if (variables) {
            popup->InsertItem(EditorMenuId::VariableItem, String("Variable"));
            popup->ChangePopupMenu(EditorMenuId::VariableItem, variables);
        }
    }
    PushMenuHandlers();
    // Runs until the menu is closed, so the handlers must be on before it and the submenu must
    // live until after it.
    popup->Execute(view_->OutputToScreenPixel(pos));
    if (variables) {
        // The popup is kept for the next opening, so the extra item has to go or it would appear
        // twice. The submenu is detached before it is deleted, leaving the popup no pointer to it.
        // Removal takes a position, not an id, hence the lookup.
        popup->ChangePopupMenu(EditorMenuId::VariableItem, nullptr);
        const uint16_t at = popup->GetItemPos(EditorMenuId::VariableItem);
        if (at != MENU_ITEM_NOTFOUND) popup->RemoveItem(at);
        delete variables;
    }
    PopMenuHandlers();
}

// ---------------------------------------------------------------------------
// Drag and drop

bool EditorWindowHost::IsSourceFileName(const String& path) {
    static const char* const kExtensions[] = {"cxx", "hxx", "cpp", "hpp", "hcd", "txt", "c", "h"};
    // The comparison is exact: "main.cpp" passes, "main.CPP" and a name without an extension do
    // not.
    const String extension = DirEntry(path).GetExtension();
    for (const char* e : kExtensions)
        if (extension == String(e)) return true;
    return false;
}

bool EditorWindowHost::HostQueryDrop(DropEvent& event) {
    if (!engine_ || event.IsLeaveWindow()) return false;
    bool accepted = DragServer::HasFormat(0, FORMAT_STRING);
    // When the drag offers a file as well as text, the file's name decides, overriding the answer
    // for the text.
    if (DragServer::HasFormat(0, FORMAT_FILE))
        accepted = IsSourceFileName(DirEntry(DragServer::PasteFile(0)).GetFull());
    // Lets the engine follow the pointer during the drag, with a made-up event of one click and no
    // buttons or modifiers.
    if (accepted) engine_->TrackMouse(EditorMouseEvent(event.GetPosPixel(), 1, 0, 0));
    return accepted;
}

bool EditorWindowHost::HostDrop(const DropEvent& event) {
    if (!engine_) return false;
    // One insertion per drop: the text when there is one, else the file.
    if (DragServer::HasFormat(0, FORMAT_STRING)) {
        InsertDrop(event.GetAction(), DragServer::PasteString(0));
        return true;
    }
    if (DragServer::HasFormat(0, FORMAT_FILE)) {
        const String path = DirEntry(DragServer::PasteFile(0)).GetFull();
        if (!IsSourceFileName(path)) return false;
        // The caller owns the returned string; null means there is no text to insert, and the drop
        // is refused.
        String* text = engine_->GetDocument().ReadFileText(path);
        if (!text) return false;
        InsertDrop(event.GetAction(), *text);
        delete text;
        return true;
    }
    return false;
}

// Inserts dropped text at the engine's cursor. A drag out of this same engine needs care, because
// deleting or inserting shifts the positions behind the change; the order of the steps therefore
// depends on which side of the selection the drop falls. The three positions are read before any
// edit.
void EditorWindowHost::InsertDrop(uint16_t action, const String& text) {
    EditorEngine& e = *engine_;
    const bool move = action == DROP_MOVE;
    const TextPosition s = e.GetSelectionStart();
    const TextPosition end = e.GetSelectionEnd();
    const TextPosition c = e.GetCursorPosition();
    const bool own = e.IsDragging() && e.IsSelectionShown();
    // A move onto its own selection leaves the text as it is.
    if (own && move && !(c < s) && !(end < c)) {
        e.SetSelection(TextPosition(), TextPosition());
        return;
    }
    // Stays on during all the engine commands of this drop; the early return above comes before
    // it, so the flag is never left set.
    e.SetDropping(true);
    // Dropped ahead of the selection: a move deletes the block first, which leaves the earlier
    // position c valid. In "abcdef" with "ef" selected and a drop at 1, the deletion gives "abcd"
    // and the paste "aefbcd".
    if (own && c < s) {
        if (move) {
            e.Execute(EditorCmd::DeleteBlock);
            e.GotoPosition(false, c);
        }
        // The paste takes its text from here, so the drop does not pass through the clipboard.
        e.SetPendingBlockText(text.View());
        e.Execute(EditorCmd::Paste);
        if (move) e.SetSelection(TextPosition(), TextPosition());
    } else if (own) {
        // Dropped behind the selection, or a copy onto it. For a move the insertion lies behind
        // the block, so s and end still mark it afterwards: "abcdef" with "ab" selected and a drop
        // at 4 becomes "abcdabef" with the first "ab" selected. The block is not deleted here.
        e.SetPendingBlockText(text.View());
        e.Execute(EditorCmd::Paste);
        if (move) e.SetSelection(s, end);
    } else {
        e.SetPendingBlockText(text.View());
        e.Execute(EditorCmd::Paste);
    }
    e.SetDropping(false);
}

// ---------------------------------------------------------------------------
// Forwarders

void EditorWindowHost::SetTypeQueryHdl(const Link& link) {
    typeQuery_ = link;
    if (engine_) engine_->GetScanner().SetTypeQueryHdl(link);
}

// The link is stored only in the engine, so a call before SetEngine has no effect. The same holds
// for the close link, read-only state and syntax highlighting below.
void EditorWindowHost::SetSymbolQueryHdl(const Link& link) {
    if (engine_) engine_->SetSymbolQueryHdl(link);
}

const Link& EditorWindowHost::GetSymbolQueryHdl() const {
    // An empty link that lives as long as the program, so the returned reference stays valid
    // without an engine.
    static const Link none;
    return engine_ ? engine_->GetSymbolQueryHdl() : none;
}

void EditorWindowHost::SetCloseHdl(const Link& link) {
    if (engine_) engine_->SetCloseHdl(link);
}

void EditorWindowHost::SetReadOnly(bool on) {
    if (engine_) engine_->SetReadOnly(on);
}

bool EditorWindowHost::IsReadOnly() const { return engine_ && engine_->IsReadOnly(); }

void EditorWindowHost::SetSyntaxHighlighting(bool on) {
    if (engine_) engine_->SetSyntaxHighlighting(on);
}

bool EditorWindowHost::IsSyntaxHighlighting() const { return engine_ && engine_->IsSyntaxHighlighting(); }

void EditorWindowHost::SetWordWrap(bool on) {
    // Remembered even without an engine, so that GetWordWrap can answer with it.
    wordWrap_ = on;
    if (!engine_) return;
    engine_->SetWordWrap(on);
    InvalidateAll();
}

bool EditorWindowHost::GetWordWrap() const { return engine_ && engine_->IsWordWrapOn() ? true : wordWrap_; }

void EditorWindowHost::ReplaceSelection(const String& text) {
    if (!engine_) return;
    engine_->DeleteBlock();
    engine_->Paste(&text, nullptr);
}

// Without a shown selection both ends are the cursor's offset, which gives an empty selection
// there. For the lines "ab" and "cd" the cursor before "c" is at offset 4: two characters and a
// line end of 2.
Selection EditorWindowHost::GetSelection() const {
    Selection result;
    if (!engine_) return result;
    SourceDocument& document = engine_->GetDocument();
    if (engine_->IsSelectionShown()) {
        const TextPosition s = engine_->GetSelectionStart(), e = engine_->GetSelectionEnd();
        result = Selection(document.OffsetOf(s.column, s.line), document.OffsetOf(e.column, e.line));
    } else {
        const TextPosition c = engine_->GetCursorPosition();
        result = Selection(document.OffsetOf(c.column, c.line), document.OffsetOf(c.column, c.line));
    }
    return result;
}

// Returns the earlier selection, so that a caller can put it back. Ends given in reverse are
// swapped: 9 and 4 select from 4 to 9.
Selection EditorWindowHost::SetSelection(const Selection& selection) {
    const Selection previous = GetSelection();
    if (!engine_) return previous;
    SourceDocument& document = engine_->GetDocument();
    const auto low = static_cast<int32_t>(std::min(selection.Min(), selection.Max()));
    const auto high = static_cast<int32_t>(std::max(selection.Min(), selection.Max()));
    const TextPosition start = document.PositionOf(low);
    const TextPosition end = document.PositionOf(high);
    // The old selection is cleared before the cursor moves, and the new one is set only after the
    // move. The text is centred only if the new cursor position is out of view, so a nearby
    // selection does not make it jump.
    engine_->SetSelection(TextPosition(), TextPosition());
    engine_->GotoPosition(false, start);
    if (!engine_->IsVisible()) engine_->CenterCursor();
    engine_->SetSelection(start, end);
    InvalidateAll();
    Update();
    return previous;
}

// ---------------------------------------------------------------------------
// The engine's dialogs

bool EditorWindowHost::RunFileDialog(uint16_t style, const String& title, uint32_t helpId, bool createButton,
                                     String& path) {
    // Only this bit of the style is examined; it chooses between saving and opening.
    const bool saving = style & 0x2000;
    FileDialog dialog(GetFrameWindow(), (saving ? WB_SAVEAS : WB_OPEN) | WB_STDDIALOG);
    if (!title.IsEmpty()) dialog.SetText(title);
    dialog.ChangeHelpId(helpId);
    if (!path.IsEmpty()) dialog.SetPath(path);
    // "~Create": an editor without a file. Twice as large as its text, on a
    // row of its own at the dialog's lower left.
    std::unique_ptr<PushButton> create;
    // Tells the create button apart from a normal confirmation, since both end the dialog with a
    // nonzero result.
    bool created = false;
    if (createButton && !saving) {
        create = std::make_unique<PushButton>(&dialog);
        const String text = LoadResString(12075);
        create->SetText(text);
        const Size textSize = dialog.GetTextSize(text);
        create->SetSizePixel(Size(textSize.Width() * 2, textSize.Height() * 2));
        dialog.AddControl(*create);
        // The link captures local variables by reference, which holds because it runs only while
        // the dialog below is executing. The button is declared after the dialog and so is
        // destroyed before its parent.
        create->ChangeClickHdl(Link([&created, &dialog](void*) -> long {
            created = true;
            dialog.EndDialog(1);
            return 1;
        }));
        create->Show();
    }
    bool chosen;
    {
        // The block ends the modal level as soon as the dialog returns, before the result is
        // evaluated.
        ModalLevel level(&dialog);
        chosen = dialog.Execute() != 0;
    }
    // Must be tested before chosen, or the path would be read from the dialog. True with an empty
    // path means an editor without a file; on cancel the result is false and the path keeps its
    // value.
    if (created) {
        path = String();
        return true;
    }
    if (chosen) path = dialog.GetPath();
    return chosen;
}

bool EditorWindowHost::RunGotoLineDialog(int32_t maxLine, int32_t& line) {
    GotoLineDialog dialog(GetFrameWindow(), maxLine);
    // On any other result the caller's line stays unchanged.
    if (RunModal(&dialog) != 1) return false;
    line = dialog.GetLine();
    return true;
}

int EditorWindowHost::RunFindDialog(FindOptions& options, String& findText) {
    return RunFindTextDialog(GetFrameWindow(), options, findText);
}

int EditorWindowHost::RunReplaceDialog(FindOptions& options, String& findText, String& replaceText) {
    return RunReplaceTextDialog(GetFrameWindow(), options, findText, replaceText);
}

int EditorWindowHost::RunConfirmDialog(const String& findText, bool& confirm) {
    return RunConfirmReplacementDialog(GetFrameWindow(), findText, confirm);
}

// ---------------------------------------------------------------------------
// The text-area window

OutputDevice& EditorWindowHost::GetDevice() { return *view_; }

void EditorWindowHost::Invalidate(const Rectangle& rect) {
    if (view_) view_->Invalidate(rect);
}

void EditorWindowHost::InvalidateAll() {
    // Covers only the engine's text rectangle, so the bars around it are not repainted.
    if (view_ && engine_) view_->Invalidate(engine_->GetTextRect());
}

void EditorWindowHost::Update() {
    if (view_) view_->Update();
}

void EditorWindowHost::Scroll(long dx, long dy, const Rectangle& area) {
    if (view_) view_->Scroll(dx, dy, area);
}

void EditorWindowHost::CaptureMouse() {
    if (view_) view_->CaptureMouse();
}

void EditorWindowHost::ReleaseMouse() {
    if (view_) view_->ReleaseMouse();
}

uint16_t EditorWindowHost::ExecuteDrag(uint16_t options) { return view_ ? view_->ExecuteDrag(options) : DROP_NONE; }

void EditorWindowHost::Beep() { Sound::Beep(); }

long EditorWindowHost::GetScrollBarWidth() const { return kBarSize; }

long EditorWindowHost::GetScrollBarHeight() const { return kBarSize; }

long EditorWindowHost::GetStatusBarHeight() const { return status_ ? status_->GetSizePixel().Height() : kBarSize; }

// Copies one way, from the engine's values to the controls. It can be called again at any time,
// and does nothing until there are both an engine and a view.
void EditorWindowHost::ViewStateChanged() {
    if (!engine_ || !view_) return;
    const EditorEngine& e = *engine_;
    auto place = [](Window& w, const Rectangle& r) {
        // An empty rectangle leaves the control where it was.
        if (r.IsEmpty()) return;
        w.SetPosSizePixel(r.TopLeft(), r.GetSize());
    };
    for (auto [bar, values] : {std::pair{vBar_.get(), &e.GetVScrollBar()}, std::pair{hBar_.get(), &e.GetHScrollBar()}}) {
        if (!bar) continue;
        place(*bar, values->placement);
        const long page = std::max<long>(values->pageSize, 1);
        // A thumb stops at the end of the range less the visible size, so the page is added to
        // keep the engine's maximum reachable: a maximum of 100 with a page of 20 gives a range up
        // to 120 and a last thumb position of 100.
        bar->ChangeRange(Range(values->rangeMin, values->rangeMax + page));
        bar->ChangeVisibleSize(page);
        bar->ChangePageSize(page);
        bar->ChangeLineSize(values->lineSize);
        bar->ChangeThumbPos(values->thumb);
    }
    if (status_) {
        place(*status_, e.GetStatusBarRect());
        for (uint16_t item = 1; item <= 4; ++item) {
            // A prefix dropped by a menu leaves no "^K" behind.
            const String text = item == 4 && !engine_->GetKeyMap().IsPrefixPending() ? String() : e.GetStatusItem(item);
            // Sets only texts that changed, which spares the status bar needless repainting as
            // this runs often.
            if (status_->GetItemText(item) != text) status_->SetItemText(item, text);
        }
    }
    if (caret_) {
        const EditorCaret& c = e.GetCaret();
        // Size and position are set before the caret is shown, so it does not appear in its old
        // place.
        caret_->SetSize(c.size);
        caret_->SetPos(c.pos);
        // A visible caret is shown on each call while the view has the focus; without the focus,
        // only if it is hidden at the moment.
        if (c.visible && view_->HasFocus())
            caret_->Show();
        else if (c.visible && !caret_->IsVisible())
            caret_->Show();
        else if (!c.visible)
            caret_->Hide();
    }
}

// Hands the engine both the position reached and the distance moved.
long EditorWindowHost::OnVScroll(ScrollBar* bar) {
    if (engine_) engine_->VScroll(bar->GetThumbPos(), bar->GetDelta());
    return 0;
}

long EditorWindowHost::OnHScroll(ScrollBar* bar) {
    if (engine_) engine_->HScroll(bar->GetThumbPos(), bar->GetDelta());
    return 0;
}
