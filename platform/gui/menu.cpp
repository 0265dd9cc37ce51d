/*
 * Keeps menus as a plain item model and mirrors each item into a QAction of a QMenuBar or QMenu;
 * changes go into the model first and ApplyItem carries them to Qt. Menus are filled from
 * registered resources or item by item, and a popup hung below an item knows its parent menu. Qt
 * signals, accelerator keys, scripted answers and direct calls meet in Choose and Highlight, which
 * record the id and call handlers from the menu concerned upwards. A handler may delete menus, so
 * each menu shares a small cell holding its address, emptied on destruction, that tells later code
 * whether the menu still exists. The same model serves the main window's bar, the MDI window list
 * and the search for a command's help.
 */
#include "platform/gui/menu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "platform/gui/application.h"
#include "platform/gui/menu_impl.h"
#include "platform/gui/window_impl.h"
#include "platform/tools/resmgr.h"
#include "platform/tools/scripted_responder.h"

// ---- resources ---------------------------------------------------------------------

namespace {

// Created on first use, so resources can be registered from static initialisers in any order, and
// not deleted, so lookups still work while the program exits.
std::map<uint16_t, const MenuResource*>& MenuResources() {
    static auto* map = new std::map<uint16_t, const MenuResource*>;
    return *map;
}

std::map<uint16_t, const MenuItemResource*>& MenuItemResources() {
    static auto* map = new std::map<uint16_t, const MenuItemResource*>;
    return *map;
}

// Null for a code outside the table; GetAccelText then gives an empty text, not a bare "Ctrl+".
const char* KeyName(uint16_t code) {
    static const struct {
        uint16_t code;
        const char* name;
    } names[] = {
        {KEY_DOWN, "Down"},       {KEY_UP, "Up"},           {KEY_LEFT, "Left"},         {KEY_RIGHT, "Right"},
        {KEY_HOME, "Home"},       {KEY_END, "End"},         {KEY_PAGEUP, "Page Up"},    {KEY_PAGEDOWN, "Page Down"},
        {KEY_RETURN, "Enter"},    {KEY_ESCAPE, "Esc"},      {KEY_TAB, "Tab"},           {KEY_BACKSPACE, "Backspace"},
        {KEY_SPACE, "Space"},     {KEY_INSERT, "Insert"},   {KEY_DELETE, "Delete"},     {KEY_ADD, "Num +"},
        {KEY_SUBTRACT, "Num -"},  {KEY_MULTIPLY, "Num *"},  {KEY_DIVIDE, "Num /"},      {KEY_POINT, "."},
        {KEY_COMMA, ","},         {KEY_LESS, "<"},          {KEY_GREATER, ">"},         {KEY_EQUAL, "="},
        {KEY_CUT, "Cut"},         {KEY_COPY, "Copy"},       {KEY_PASTE, "Paste"},       {KEY_UNDO, "Undo"},
    };
    for (const auto& n : names)
        if (n.code == code) return n.name;
    return nullptr;
}

}  // namespace

// Keeps the address, not a copy: the resource must live as long as menus are built or searched. A
// second resource with the same id replaces the first.
void RegisterMenuResource(const MenuResource& menu) { MenuResources()[menu.id] = &menu; }
void RegisterMenuItemResource(const MenuItemResource& item) { MenuItemResources()[item.id] = &item; }

const MenuResource* FindMenuResource(uint16_t id) {
    auto it = MenuResources().find(id);
    return it == MenuResources().end() ? nullptr : it->second;
}

const MenuItemResource* FindMenuItemResource(uint16_t id) {
    auto it = MenuItemResources().find(id);
    return it == MenuItemResources().end() ? nullptr : it->second;
}

// The text shown beside an item, with modifiers in the fixed order Ctrl, Shift, Alt. Letters,
// digits and function keys are computed from their distance to the first of their range: KEY_A +
// 18 with Mod1 gives "Ctrl+S", KEY_F1 + 4 gives "F5". A key without a name gives an empty text
// even when modifiers are set.
String GetAccelText(const KeyCode& key) {
    const uint16_t code = key.GetCode();
    if (!code) return String();
    std::string text;
    if (key.IsMod1()) text += "Ctrl+";
    if (key.IsShift()) text += "Shift+";
    if (key.IsMod2()) text += "Alt+";
    if (code >= KEY_A && code <= KEY_Z)
        text += char('A' + (code - KEY_A));
    else if (code >= KEY_0 && code <= KEY_9)
        text += char('0' + (code - KEY_0));
    else if (code >= KEY_F1 && code <= KEY_F24)
        text += "F" + std::to_string(code - KEY_F1 + 1);
    else if (const char* name = KeyName(code))
        text += name;
    else
        return String();
    return String(text);
}

// ---- menu data -----------------------------------------------------------------------

namespace {

// One entry of a menu. These fields are the truth; the QAction is only their picture and is
// written anew by ApplyItem, so a change made here alone does not show.
struct MenuItem {
    uint16_t id = 0;
    bool separator = false;
    String text;
    String helpText;
    uint32_t helpId = 0;
    KeyCode accel;
    uint16_t bits = 0;
    bool enabled = true;
    bool checked = false;
    // Not owned through this pointer, and possibly dangling after the popup's deletion: read it
    // through Popup(), which asks the cell first.
    PopupMenu* popup = nullptr;
    std::shared_ptr<Menu*> popupAlive;
    // Null while the menu has no Qt widget, and null again once Qt has deleted the action along
    // with its host.
    QPointer<QAction> action;

    PopupMenu* Popup() const { return popupAlive && *popupAlive ? popup : nullptr; }
};

// A popup run by Execute: the chosen id, kept past the menu's deletion.
struct ExecState {
    bool executing = false;
    // 0 means that nothing was chosen.
    uint16_t chosen = 0;
};

enum class HandlerKind { Activate, Deactivate, Highlight, Select };

// The popup that ends with the list of MDI windows. The pointer is valid only while the cell
// beside it still holds an address.
PopupMenu* g_mdiMenu = nullptr;
std::shared_ptr<Menu*> g_mdiMenuAlive;

// Every menu that exists, in order of creation.
std::vector<Menu*>& LiveMenus() {
    static auto* menus = new std::vector<Menu*>;
    return *menus;
}

}  // namespace

// The state behind a Menu, reached by the rest of the code through MenuAccess::D. A bar has qbar
// set and a popup has qmenu set; both are QPointers, as Qt may delete the widgets first.
struct MenuData {
    Menu* owner = nullptr;
    bool isBar = false;
    std::vector<MenuItem> items;
    std::vector<std::unique_ptr<PopupMenu>> owned;   // popups built from resources
    // A stack whose last element is the handler in force. It starts with one unset Link and
    // PopFrom keeps at least one, so back() is valid at any time.
    std::vector<Link> activate = std::vector<Link>(1);
    std::vector<Link> select = std::vector<Link>(1);
    Link deactivate;
    Link highlight;
    // The id last highlighted or chosen in this menu or in a popup below it.
    uint16_t curId = 0;
    Menu* parent = nullptr;
    // The parent's own cell, shared: it turns null when the parent is destroyed, which makes
    // `parent` unusable without anyone having to reset it here.
    std::shared_ptr<Menu*> parentAlive;
    // Holds the menu's address until its destructor puts null there. Callbacks keep a copy of the
    // shared pointer instead of the menu, since the cell outlives the menu.
    std::shared_ptr<Menu*> alive;
    QPointer<QMenu> qmenu;
    QPointer<QMenuBar> qbar;
    // True from the first popup opened until the bar is left, so that moving between its popups
    // does not activate the bar again.
    bool barActive = false;
    std::shared_ptr<ExecState> exec = std::make_shared<ExecState>();
    // The separator and window entries at the end of the Qt menu. They have no MenuItem, so item
    // counts and positions leave them out.
    std::vector<QPointer<QAction>> windowList;

    // The widget that carries the actions. Null until the constructor of the bar or popup has made
    // it, and after Qt has deleted it.
    QWidget* Host() const { return isBar ? static_cast<QWidget*>(qbar.data()) : static_cast<QWidget*>(qmenu.data()); }
};

struct MenuAccess {
    static MenuData& D(const Menu* m) { return *m->d_; }

    // Null for a menu at the top and also when the parent has been destroyed since.
    static Menu* Parent(const Menu* m) {
        const MenuData& d = D(m);
        return d.parentAlive && *d.parentAlive ? d.parent : nullptr;
    }

    static Menu* Root(Menu* m) {
        for (Menu* p = Parent(m); p; p = Parent(m)) m = p;
        return m;
    }

    // Looks in this menu only and takes the first match. Separators are passed over because they
    // carry id 0, which could otherwise match.
    static MenuItem* OwnItem(const Menu* m, uint16_t id) {
        for (MenuItem& item : D(m).items)
            if (!item.separator && item.id == id) return &item;
        return nullptr;
    }

    // The item with the id in the menu or its popups, depth first; `holder` gets the
    // menu that holds it.
    static MenuItem* FindItem(const Menu* m, uint16_t id, Menu** holder = nullptr, int depth = 0) {
        // A popup can be attached anywhere, even below itself; the limit ends the descent in such
        // a ring.
        if (depth > 32) return nullptr;
        // The items of this menu are tested before a popup is entered, so if an id occurs here and
        // in a submenu, the one here is found.
        if (MenuItem* item = OwnItem(m, id)) {
            if (holder) *holder = const_cast<Menu*>(m);
            return item;
        }
        for (MenuItem& item : D(m).items)
            if (PopupMenu* p = item.Popup())
                if (MenuItem* found = FindItem(p, id, holder, depth + 1)) return found;
        return nullptr;
    }

    // Null for actions without an item, such as the entries of the window list, so hovering over
    // those reports nothing.
    static MenuItem* ItemOfAction(const Menu* m, const QAction* a) {
        for (MenuItem& item : D(m).items)
            if (item.action == a) return &item;
        return nullptr;
    }

    // Qt shows what follows a tab in the shortcut column. The key is only text here and no Qt
    // shortcut is set; DispatchMenuAccel acts on the key itself.
    static QString ActionText(const MenuItem& item) {
        QString text = ToQtMnemonic(item.text);
        const String accel = GetAccelText(item.accel);
        if (accel.Len()) text += QLatin1Char('\t') + ToQString(accel);
        return text;
    }

    // Writes the whole item to its action, so it can be called after any change and repeated
    // without harm. Without an action there is nothing to do: the model keeps the values.
    static void ApplyItem(MenuItem& item) {
        QAction* a = item.action;
        if (!a) return;
        if (item.separator) {
            a->setSeparator(true);
            return;
        }
        a->setText(ActionText(item));
        a->setToolTip(ToQString(item.helpText));
        a->setStatusTip(QString());
        a->setEnabled(item.enabled);
        // A checked item is made checkable even without the bits, because Qt draws a mark only on
        // a checkable action. Without the bits, the box goes away when the item is unchecked.
        a->setCheckable(item.checked || (item.bits & (MIB_CHECKABLE | MIB_AUTOCHECK)));
        a->setChecked(item.checked);
        PopupMenu* p = item.Popup();
        // An item whose popup is gone or was taken away gets a null menu and becomes a plain entry
        // again.
        a->setMenu(p ? GetQMenu(p) : static_cast<QMenu*>(nullptr));
    }

    // The id goes to the menus above as well, so GetCurItemId on the bar also gives a choice made
    // two popups deeper.
    static void SetCurId(Menu* m, uint16_t id) {
        for (Menu* p = m; p; p = Parent(p)) D(p).curId = id;
    }

    static const Link& Handler(const Menu* m, HandlerKind kind) {
        const MenuData& d = D(m);
        switch (kind) {
        case HandlerKind::Activate: return d.activate.back();
        case HandlerKind::Deactivate: return d.deactivate;
        case HandlerKind::Highlight: return d.highlight;
        case HandlerKind::Select: return d.select.back();
        }
        return d.deactivate;
    }

    // The handler of the menu concerned, then those of the menus above it, until one
    // returns non-zero.
    static long Call(Menu* concerned, HandlerKind kind) {
        // The handler may delete the menu it is called for, so the cells are copied before the
        // call and asked after it.
        std::shared_ptr<Menu*> concernedAlive = D(concerned).alive;
        Menu* m = concerned;
        while (m) {
            std::shared_ptr<Menu*> mAlive = D(m).alive;
            // A copy, as the handler may replace itself or delete the menu that stores it.
            Link handler = Handler(m, kind);
            if (handler.IsSet()) {
                long r;
                {
                    CallbackScope scope;
                    // Handlers higher up also receive the menu concerned, not their own: a bar's
                    // handler gets the popup in which something happened.
                    r = handler.Call(concerned);
                }
                // Zero means "not handled" and lets the call climb. It must also stop when the
                // menu concerned is gone, because that menu is the argument for the next handler.
                if (r || !*concernedAlive) return r;
            }
            // The handler may have deleted the menu it belongs to, and then its parent can no
            // longer be read.
            if (!*mAlive) return 0;
            m = Parent(m);
        }
        return 0;
    }

    // The common end of a click, an accelerator, SelectItem and a scripted answer. It does not
    // test whether the item is enabled; callers must do so, and Qt does not trigger a disabled
    // action.
    static void Choose(Menu* holder, uint16_t id) {
        MenuItem* item = OwnItem(holder, id);
        if (!item) return;
        // Flipped before the handler runs, so the handler sees the new state. On a click Qt has
        // flipped its action already; ApplyItem writes the item's value, so a key press ends in
        // the same state as a click.
        if (item->bits & MIB_AUTOCHECK) {
            item->checked = !item->checked;
            ApplyItem(*item);
        }
        SetCurId(holder, id);
        Menu* root = Root(holder);
        // Only a popup run by Execute keeps the result, and it is found from a submenu by climbing
        // to the root. It is stored before the handlers run because they may delete the menu.
        if (!D(root).isBar && D(root).exec->executing) D(root).exec->chosen = id;
        // Nothing may follow that uses the item or the menu, as a handler can have removed either.
        Call(holder, HandlerKind::Select);
    }

    // The id is set first so that a handler can ask GetCurItemId for it.
    static void Highlight(Menu* holder, uint16_t id) {
        SetCurId(holder, id);
        Call(holder, HandlerKind::Highlight);
    }

    // Looks below hidden popups too, so an open submenu counts even if the one above it has
    // closed.
    static bool AnyPopupVisible(const Menu* m, int depth = 0) {
        if (depth > 32) return false;
        for (const MenuItem& item : D(m).items)
            if (PopupMenu* p = item.Popup()) {
                QMenu* q = GetQMenu(p);
                if ((q && q->isVisible()) || AnyPopupVisible(p, depth + 1)) return true;
            }
        return false;
    }

    // Runs on aboutToShow, before the menu is drawn, so an Activate handler can still change
    // items, checks and texts for this opening.
    static void PopupShown(Menu* popup) {
        std::shared_ptr<Menu*> alive = D(popup).alive;
        Menu* root = Root(popup);
        // The bar is activated before its first popup and then stays active until PopupHidden
        // finds that no popup is open.
        if (D(root).isBar && !D(root).barActive) {
            D(root).barActive = true;
            Call(root, HandlerKind::Activate);
            if (!*alive) return;
        }
        Call(popup, HandlerKind::Activate);
        if (!*alive) return;
        // Comes after the handlers, so the list shows the windows that exist once they are done.
        if (g_mdiMenuAlive && *g_mdiMenuAlive == popup) RefreshWindowList(popup);
        // The help texts are set as tool tips at any time, but shown only with balloon help on;
        // the setting is read at each opening.
        if (QMenu* q = D(popup).qmenu) q->setToolTipsVisible(GetpApp() && GetpApp()->IsBalloonHelpEnabled());
    }

    static void PopupHidden(Menu* popup) {
        std::shared_ptr<Menu*> alive = D(popup).alive;
        Menu* root = Root(popup);
        Call(popup, HandlerKind::Deactivate);
        if (!*alive || !D(root).isBar || !D(root).qbar) return;
        // Moving from one popup of the bar to the next hides one and shows the other:
        // the bar is left only when no popup follows.
        std::shared_ptr<Menu*> rootAlive = D(root).alive;
        // The bar widget is the timer's context, so the call is dropped if the widget is destroyed
        // first; the cell covers the menu itself.
        QTimer::singleShot(0, D(root).qbar.data(), [rootAlive] {
            if (!*rootAlive) return;
            Menu* bar = *rootAlive;
            // The bar may already be inactive when two popups closed in quick succession and each
            // left a timer: the first timer reports, the second stops here.
            if (!D(bar).barActive || AnyPopupVisible(bar)) return;
            D(bar).barActive = false;
            Call(bar, HandlerKind::Deactivate);
        });
    }

    // Captures the id and the cell rather than the item, because items move in memory when the
    // vector grows. Choose looks the item up again, and the connection ends with the action.
    static void Connect(Menu* m, QAction* a, uint16_t id) {
        std::shared_ptr<Menu*> alive = D(m).alive;
        QObject::connect(a, &QAction::triggered, a, [alive, id] {
            if (*alive) Choose(*alive, id);
        });
    }

    // Puts an item into the model and, if there is a widget, an action into Qt at the same place.
    // A position past the end means the end: with 3 items, 9 becomes 3.
    static void Insert(Menu* m, MenuItem item, uint16_t pos) {
        MenuData& d = D(m);
        if (pos > d.items.size()) pos = static_cast<uint16_t>(d.items.size());
        QWidget* host = d.Host();
        if (host) {
            QAction* before = pos < d.items.size() ? d.items[pos].action.data() : nullptr;
            // An item added at the end goes before the window list's separator, so the windows
            // stay last.
            if (!before && !d.windowList.empty()) before = d.windowList.front();
            auto* a = new QAction(host);
            // Must be set before ApplyItem, which reaches the action through the item.
            item.action = a;
            ApplyItem(item);
            host->insertAction(before, a);
            if (!item.separator) Connect(m, a, item.id);
        }
        // Moves or reallocates the items, so pointers from OwnItem or FindItem are no longer valid
        // after an insertion.
        d.items.insert(d.items.begin() + pos, std::move(item));
    }

    // Hangs a popup below an item, or takes it away when `popup` is null. The popup stays the
    // caller's property.
    static void AttachPopup(Menu* m, MenuItem& item, PopupMenu* popup) {
        if (PopupMenu* old = item.Popup()) {
            MenuData& od = D(old);
            // The old popup is let go only if this menu is still its parent; it may have been
            // attached to another menu in the meantime.
            if (od.parentAlive && *od.parentAlive == m) {
                od.parent = nullptr;
                od.parentAlive = nullptr;
            }
        }
        item.popup = popup;
        item.popupAlive = popup ? D(popup).alive : nullptr;
        if (popup) {
            // A popup has one parent: attached in a second place, it sends its calls up to the
            // latest one.
            D(popup).parent = m;
            D(popup).parentAlive = D(m).alive;
        }
        ApplyItem(item);
    }

    // Turns a resource entry into an item, building its submenus through BuildItems. An entry with
    // neither id nor text stands for a separator.
    static MenuItem FromResource(Menu* m, const MenuItemResource& r) {
        MenuItem item;
        if (!r.id && !r.text) {
            item.separator = true;
            return item;
        }
        item.id = r.id;
        item.text = String(r.text ? r.text : "");
        item.helpText = String(r.helpText ? r.helpText : "");
        item.helpId = r.helpId;
        item.accel = r.accel;
        item.bits = r.bits;
        item.checked = r.checked;
        item.enabled = !r.disabled;
        if (r.popup) {
            auto sub = std::make_unique<PopupMenu>();
            BuildItems(sub.get(), *r.popup, 0);
            // Linked by hand, since the item has no action yet; Insert later calls ApplyItem,
            // which gives the submenu to Qt.
            item.popup = sub.get();
            item.popupAlive = D(sub.get()).alive;
            D(sub.get()).parent = m;
            D(sub.get()).parentAlive = D(m).alive;
            // Only the unique_ptr moves, the popup itself stays where it is, so the address stored
            // in the item remains right.
            D(m).owned.push_back(std::move(sub));
        }
        return item;
    }

    // Appends to what the menu already holds; it does not clear it first.
    static void BuildItems(Menu* m, const MenuResource& res, int depth) {
        if (depth > 32) return;
        for (const MenuItemResource& r : res.items) Insert(m, FromResource(m, r), MENU_APPEND);
    }
};

// ---- Menu ------------------------------------------------------------------------------

Menu::Menu() : d_(std::make_unique<MenuData>()) {
    d_->owner = this;
    d_->alive = std::make_shared<Menu*>(this);
    LiveMenus().push_back(this);
}

// By now the destructor of a bar or popup has dealt with its Qt widget. Left to do here is to cut
// the ties to other menus while d_ still exists.
Menu::~Menu() {
    *d_->alive = nullptr;
    auto& live = LiveMenus();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (g_mdiMenuAlive && !*g_mdiMenuAlive) {
        g_mdiMenu = nullptr;
        g_mdiMenuAlive = nullptr;
    }
    for (MenuItem& item : d_->items)
        if (PopupMenu* p = item.Popup()) {
            MenuData& pd = MenuAccess::D(p);
            // Compares cells, so a popup that was since attached to another menu keeps that
            // parent.
            if (pd.parentAlive == d_->alive) {
                pd.parent = nullptr;
                pd.parentAlive = nullptr;
            }
        }
    // Submenu actions must not keep pointers to the owned popups' Qt menus.
    for (MenuItem& item : d_->items)
        if (item.action) item.action->setMenu(static_cast<QMenu*>(nullptr));
    // Last, because the loops above still reach these popups. With their parent already cleared,
    // their destructors do not come back to this menu.
    d_->owned.clear();
}

// A missing resource is reported to the application, if there is one, and leaves the menu as it
// was.
void Menu::LoadResource(const ResId& resId) {
    const MenuResource* res = FindMenuResource(static_cast<uint16_t>(resId.GetId()));
    if (!res) {
        if (Application* app = GetpApp()) app->Exception(EXC_RSCNOTLOADED);
        return;
    }
    MenuAccess::BuildItems(this, *res, 0);
}

// Ids are not checked for duplicates; later calls by id act on the first match.
void Menu::InsertItem(uint16_t id, const String& text, uint16_t bits, uint16_t pos) {
    MenuItem item;
    item.id = id;
    item.text = text;
    item.bits = bits;
    MenuAccess::Insert(this, std::move(item), pos);
}

void Menu::InsertItem(const ResId& menuItem, uint16_t pos) {
    const MenuItemResource* r = FindMenuItemResource(static_cast<uint16_t>(menuItem.GetId()));
    if (!r) {
        if (Application* app = GetpApp()) app->Exception(EXC_RSCNOTLOADED);
        return;
    }
    MenuAccess::Insert(this, MenuAccess::FromResource(this, *r), pos);
}

void Menu::InsertSeparator(uint16_t pos) {
    MenuItem item;
    item.separator = true;
    MenuAccess::Insert(this, std::move(item), pos);
}

// Works on this menu's own positions and ignores one past the end. A popup built from a resource
// stays in `owned` until the menu is destroyed, so pointers to it remain valid after the removal.
void Menu::RemoveItem(uint16_t pos) {
    if (pos >= d_->items.size()) return;
    MenuItem& item = d_->items[pos];
    if (PopupMenu* p = item.Popup()) {
        MenuData& pd = MenuAccess::D(p);
        if (pd.parentAlive == d_->alive) {
            pd.parent = nullptr;
            pd.parentAlive = nullptr;
        }
    }
    if (item.action) {
        // Unlinks the popup's Qt menu before the action goes, so that the popup can be used
        // further.
        item.action->setMenu(static_cast<QMenu*>(nullptr));
        delete item.action.data();
    }
    d_->items.erase(d_->items.begin() + pos);
}

// Goes from the last item to the first, so no removal has to shift the others.
void Menu::Clear() {
    while (!d_->items.empty()) RemoveItem(static_cast<uint16_t>(d_->items.size() - 1));
}

uint16_t Menu::GetItemCount() const { return static_cast<uint16_t>(d_->items.size()); }

// Gives 0 for a separator as well as for a position past the end.
uint16_t Menu::GetItemId(uint16_t pos) const {
    return pos < d_->items.size() && !d_->items[pos].separator ? d_->items[pos].id : 0;
}

// Searches this menu only, unlike the setters and getters by id below, which go into the popups
// too.
uint16_t Menu::GetItemPos(uint16_t id) const {
    for (size_t i = 0; i < d_->items.size(); ++i)
        if (!d_->items[i].separator && d_->items[i].id == id) return static_cast<uint16_t>(i);
    return MENU_ITEM_NOTFOUND;
}

MenuItemType Menu::GetItemType(uint16_t pos) const {
    if (pos >= d_->items.size()) return MENUITEM_DONTKNOW;
    return d_->items[pos].separator ? MENUITEM_SEPARATOR : MENUITEM_STRING;
}

// Reaches items in submenus as well, so the bar can be used to change an entry of one of its
// popups. An unknown id is ignored, as in the other setters.
void Menu::SetItemText(uint16_t id, const String& text) {
    if (MenuItem* item = MenuAccess::FindItem(this, id)) {
        item->text = text;
        MenuAccess::ApplyItem(*item);
    }
}

String Menu::GetItemText(uint16_t id) const {
    const MenuItem* item = MenuAccess::FindItem(this, id);
    return item ? item->text : String();
}

void Menu::SetHelpText(uint16_t id, const String& text) {
    if (MenuItem* item = MenuAccess::FindItem(this, id)) {
        item->helpText = text;
        MenuAccess::ApplyItem(*item);
    }
}

String Menu::GetHelpText(uint16_t id) const {
    const MenuItem* item = MenuAccess::FindItem(this, id);
    return item ? item->helpText : String();
}

void Menu::SetHelpId(uint16_t id, uint32_t helpId) {
    if (MenuItem* item = MenuAccess::FindItem(this, id)) item->helpId = helpId;
}

uint32_t Menu::GetHelpId(uint16_t id) const {
    const MenuItem* item = MenuAccess::FindItem(this, id);
    if (!item) return 0;
    // Without a help id of its own an item uses its item id: id 120 with help id 0 gives 120. An
    // unknown item gives 0.
    return item->helpId ? item->helpId : item->id;
}

void Menu::SetAccelKey(uint16_t id, const KeyCode& key) {
    if (MenuItem* item = MenuAccess::FindItem(this, id)) {
        item->accel = key;
        MenuAccess::ApplyItem(*item);
    }
}

KeyCode Menu::GetAccelKey(uint16_t id) const {
    const MenuItem* item = MenuAccess::FindItem(this, id);
    return item ? item->accel : KeyCode();
}

void Menu::EnableItem(uint16_t id, bool enable) {
    if (MenuItem* item = MenuAccess::FindItem(this, id)) {
        item->enabled = enable;
        MenuAccess::ApplyItem(*item);
    }
}

bool Menu::IsItemEnabled(uint16_t id) const {
    const MenuItem* item = MenuAccess::FindItem(this, id);
    return item && item->enabled;
}

void Menu::CheckItem(uint16_t id, bool check) {
    if (MenuItem* item = MenuAccess::FindItem(this, id)) {
        item->checked = check;
        MenuAccess::ApplyItem(*item);
    }
}

bool Menu::IsItemChecked(uint16_t id) const {
    const MenuItem* item = MenuAccess::FindItem(this, id);
    return item && item->checked;
}

// The popup's parent becomes the menu that really holds the item, which may be a submenu of this
// one; otherwise handler calls would skip the menus between. The caller keeps ownership.
void Menu::ChangePopupMenu(uint16_t id, PopupMenu* popup) {
    Menu* holder = nullptr;
    if (MenuItem* item = MenuAccess::FindItem(this, id, &holder)) MenuAccess::AttachPopup(holder, *item, popup);
}

PopupMenu* Menu::GetPopupMenu(uint16_t id) const {
    const MenuItem* item = MenuAccess::FindItem(this, id);
    return item ? item->Popup() : nullptr;
}

uint16_t Menu::GetCurItemId() const { return d_->curId; }

namespace {
// Takes the top handler but keeps the stack filled: from [A, B] it returns B and leaves [A], then
// returns A and leaves [unset], and after that returns unset Links.
Link PopFrom(std::vector<Link>& stack) {
    Link top = stack.back();
    if (stack.size() > 1)
        stack.pop_back();
    else
        stack.back() = Link();
    return top;
}
}  // namespace

// Replaces only the top of the stack and returns what was there; handlers covered by a push stay
// untouched.
Link Menu::ChangeActivateHdl(const Link& handler) { return std::exchange(d_->activate.back(), handler); }
Link Menu::ChangeDeactivateHdl(const Link& handler) { return std::exchange(d_->deactivate, handler); }
Link Menu::ChangeHighlightHdl(const Link& handler) { return std::exchange(d_->highlight, handler); }
Link Menu::ChangeSelectHdl(const Link& handler) { return std::exchange(d_->select.back(), handler); }
const Link& Menu::GetActivateHdl() const { return d_->activate.back(); }
const Link& Menu::GetDeactivateHdl() const { return d_->deactivate; }
const Link& Menu::GetHighlightHdl() const { return d_->highlight; }
const Link& Menu::GetSelectHdl() const { return d_->select.back(); }
void Menu::PushSelectHdl(const Link& handler) { d_->select.push_back(handler); }
Link Menu::PopSelectHdl() { return PopFrom(d_->select); }
void Menu::PushActivateHdl(const Link& handler) { d_->activate.push_back(handler); }
Link Menu::PopActivateHdl() { return PopFrom(d_->activate); }

Menu* Menu::GetParentMenu() const { return MenuAccess::Parent(this); }

// Reports the item as highlighted even when it is disabled, and without opening a menu on the
// screen.
void Menu::HighlightItem(uint16_t id) {
    Menu* holder = nullptr;
    if (MenuAccess::FindItem(this, id, &holder)) MenuAccess::Highlight(holder, id);
}

// Acts like a click on the item. False means that the id is unknown or the item disabled, and no
// handler was called.
bool Menu::SelectItem(uint16_t id) {
    Menu* holder = nullptr;
    MenuItem* item = MenuAccess::FindItem(this, id, &holder);
    if (!item || !item->enabled) return false;
    MenuAccess::Choose(holder, id);
    return true;
}

// ---- MenuBar ---------------------------------------------------------------------------

MenuBar::MenuBar() {
    MenuData& d = MenuAccess::D(this);
    d.isBar = true;
    auto* bar = new QMenuBar();
    // Keeps the bar inside the window on platforms that would otherwise move it to a menu bar of
    // the desktop.
    bar->setNativeMenuBar(false);
    // Has no parent yet and would be a window of its own; ShowAppMenuBar gives it a place and
    // shows it.
    bar->hide();
    d.qbar = bar;
    std::shared_ptr<Menu*> alive = d.alive;
    QObject::connect(bar, &QMenuBar::hovered, bar, [alive](QAction* a) {
        if (!*alive) return;
        Menu* self = *alive;
        // Passing the pointer over a closed bar is not a highlight; it counts once a popup of the
        // bar has opened.
        if (!MenuAccess::D(self).barActive) return;
        if (MenuItem* item = MenuAccess::ItemOfAction(self, a)) MenuAccess::Highlight(self, item->id);
    });
}

// The delegated constructor has made the Qt bar before the items are loaded, so each of them gets
// its action.
MenuBar::MenuBar(const ResId& resId) : MenuBar() { LoadResource(resId); }

MenuBar::~MenuBar() {
    // The application has to let go of the bar while it is still whole, as it would otherwise keep
    // a pointer to a deleted menu.
    Application* app = GetpApp();
    if (app && app->GetAppMenu() == this) app->ChangeAppMenu(nullptr);
    QMenuBar* bar = MenuAccess::D(this).qbar;
    *MenuAccess::D(this).alive = nullptr;
    // The cell is empty by now, so a signal sent during disposal finds no menu and does nothing.
    DisposeWidget(bar);
}

QMenuBar* GetQMenuBar(const MenuBar* bar) { return bar ? MenuAccess::D(bar).qbar.data() : nullptr; }

// ---- PopupMenu -------------------------------------------------------------------------

namespace {

// F1 in an open menu: help for the item under the keyboard or the pointer.
class MenuHelpFilter : public QObject {
public:
    MenuHelpFilter(std::shared_ptr<Menu*> alive, QObject* parent) : QObject(parent), alive_(std::move(alive)) {}
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F1 || !*alive_)
            return false;
        auto* menu = qobject_cast<QMenu*>(obj);
        const MenuItem* item = menu ? MenuAccess::ItemOfAction(*alive_, menu->activeAction()) : nullptr;
        // Read before the popups close, because the active item is lost with them.
        const uint32_t helpId = item ? (item->helpId ? item->helpId : item->id) : 0;
        // Closes nested popups from the innermost outwards, so help starts with no menu open. The
        // count ends the loop should a popup refuse to close.
        for (int i = 0; i < 16; ++i)
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        if (helpId)
            if (Application* app = GetpApp())
                if (Help* help = app->GetHelp()) {
                    CallbackScope scope;
                    help->Start(helpId);
                }
        // The key is used up even if the item has no help, so the open menu does not handle F1 as
        // well.
        return true;
    }

private:
    std::shared_ptr<Menu*> alive_;
};

}  // namespace

PopupMenu::PopupMenu() {
    MenuData& d = MenuAccess::D(this);
    auto* menu = new QMenu();
    d.qmenu = menu;
    std::shared_ptr<Menu*> alive = d.alive;
    // Child of the QMenu and deleted with it. Like the connections below, it holds the cell and
    // not the menu, since the QMenu can still send events after the PopupMenu is gone.
    menu->installEventFilter(new MenuHelpFilter(alive, menu));
    QObject::connect(menu, &QMenu::aboutToShow, menu, [alive] {
        if (*alive) MenuAccess::PopupShown(*alive);
    });
    QObject::connect(menu, &QMenu::aboutToHide, menu, [alive] {
        if (*alive) MenuAccess::PopupHidden(*alive);
    });
    QObject::connect(menu, &QMenu::hovered, menu, [alive](QAction* a) {
        if (!*alive) return;
        if (MenuItem* item = MenuAccess::ItemOfAction(*alive, a)) MenuAccess::Highlight(*alive, item->id);
    });
}

PopupMenu::PopupMenu(const ResId& resId) : PopupMenu() { LoadResource(resId); }

PopupMenu::~PopupMenu() {
    MenuData& d = MenuAccess::D(this);
    // The item that opens this menu forgets it.
    if (Menu* parent = MenuAccess::Parent(this))
        for (MenuItem& item : MenuAccess::D(parent).items)
            if (item.popup == this && item.action) item.action->setMenu(static_cast<QMenu*>(nullptr));
    *d.alive = nullptr;
    // Closing sends aboutToHide; as the cell is already empty, no Deactivate handler is called for
    // a menu half destroyed.
    if (QMenu* menu = d.qmenu) {
        menu->close();
        DisposeWidget(menu);
    }
}

QMenu* GetQMenu(const Menu* menu) { return menu ? MenuAccess::D(menu).qmenu.data() : nullptr; }

bool PopupMenu::IsInExecute() const { return MenuAccess::D(this).exec->executing; }

// Runs the popup and returns the id chosen, or 0 when it was closed without a choice or is already
// running.
uint16_t PopupMenu::Execute(const Point& screenPos) {
    MenuData& d = MenuAccess::D(this);
    // A shared copy: a handler may delete this menu, and the result must still be readable at the
    // end.
    std::shared_ptr<ExecState> st = d.exec;
    if (st->executing) return 0;
    std::shared_ptr<Menu*> alive = d.alive;
    st->executing = true;
    st->chosen = 0;

    // With a script active its answer replaces the screen. Without an answer nothing is shown, no
    // handler runs and the result is 0.
    if (ScriptedResponder::IsActive()) {
        AskedDialog asked;
        asked.kind = DialogKind::PopupMenu;
        std::string text;
        for (const MenuItem& item : d.items) {
            if (item.separator) continue;
            if (!text.empty()) text += '\n';
            text += std::string(item.text.View());
        }
        asked.text = String(text);
        std::optional<ScriptedAnswer> answer = ScriptedResponder::Take(asked);
        if (answer) {
            // Keeps the order of real use: Activate, highlight, choice, Deactivate. The cell is
            // asked between the steps because each of them may delete the menu.
            MenuAccess::Call(this, HandlerKind::Activate);
            if (*alive && answer->action) answer->action(this);
            if (*alive && answer->code) {
                Menu* holder = nullptr;
                // Looked up only after Activate and the scripted action, which may have added,
                // enabled or disabled items.
                MenuItem* item = MenuAccess::FindItem(this, static_cast<uint16_t>(answer->code), &holder);
                if (!item || !item->enabled) {
                    ScriptedResponder::ReportFailure("popup menu has no enabled item " + std::to_string(answer->code));
                } else {
                    MenuAccess::Highlight(holder, item->id);
                    if (*alive) MenuAccess::Choose(holder, static_cast<uint16_t>(answer->code));
                }
            }
            if (*alive) MenuAccess::Call(this, HandlerKind::Deactivate);
        }
    } else if (QMenu* menu = d.qmenu) {
        QPointer<QMenu> guard(menu);
        // Blocks until the menu closes. The id does not come from exec's return value but through
        // the triggered signal, which leads to Choose and sets st->chosen.
        menu->exec(ToQPoint(screenPos));
    }
    // Only `st` may be used from here on, as the menu may no longer exist.
    st->executing = false;
    return st->chosen;
}

// The position is relative to the window; without a window it is taken as a screen position.
uint16_t PopupMenu::Execute(Window* window, const Point& pos) {
    return Execute(window ? window->OutputToScreenPixel(pos) : pos);
}

// ---- the application's menu bar ------------------------------------------------------

namespace {
// Marks the widget made by ShowAppMenuBar, so that a later call reuses it instead of making
// another.
const char kMenuContainer[] = "zubMenuBarHolder";
}

// Swaps the bar inside a holder widget rather than setting it as the main window's menu widget, so
// a bar can be taken out and put back. A null bar leaves the window without a menu.
void ShowAppMenuBar(Window* appWindow, MenuBar* bar) {
    auto* main = qobject_cast<QMainWindow*>(GetFrameWidget(appWindow));
    if (!main) return;
    QWidget* holder = main->menuWidget();
    if (!holder || holder->objectName() != QLatin1String(kMenuContainer)) {
        if (!bar) return;
        holder = new QWidget(main);
        holder->setObjectName(QLatin1String(kMenuContainer));
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        main->setMenuWidget(holder);
    }
    QMenuBar* shown = holder->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    QMenuBar* next = GetQMenuBar(bar);
    if (shown == next) return;
    if (shown) {
        holder->layout()->removeWidget(shown);
        shown->hide();
        // Returns the widget to its MenuBar; left as a child, it would be destroyed together with
        // the holder.
        shown->setParent(nullptr);
    }
    if (next) {
        next->setParent(holder);
        holder->layout()->addWidget(next);
        // Needed because Qt hides a widget when its parent changes.
        next->show();
    }
    // An empty holder is hidden so that it takes no room above the window's content.
    holder->setVisible(next != nullptr);
}

// True means the key was used up. Keys count only when the receiver lies in the application's main
// window, so a dialog keeps its own.
bool DispatchMenuAccel(QWidget* receiver, const KeyEvent& key) {
    Application* app = GetpApp();
    if (!app || !app->IsMenuAccelEnabled() || !receiver) return false;
    MenuBar* bar = app->GetAppMenu();
    Window* appWindow = app->GetAppWindow();
    if (!bar || !appWindow || receiver->window() != WindowAccess::TopLevelWidget(appWindow)) return false;
    const KeyCode code = key.GetKeyCode();
    if (!code.GetCode()) return false;

    // The first item with the key, depth first.
    struct Finder {
        KeyCode code;
        Menu* holder = nullptr;
        uint16_t id = 0;
        // Enters each popup at its place among the items, so the order is that of reading the
        // menus. FindItem differs: it tests a whole menu before going deeper.
        bool Find(Menu* m, int depth) {
            if (depth > 32) return false;
            for (const MenuItem& item : MenuAccess::D(m).items) {
                if (!item.separator && item.accel.GetCode() && item.accel == code) {
                    holder = m;
                    id = item.id;
                    return true;
                }
                if (PopupMenu* p = item.Popup())
                    if (Find(p, depth + 1)) return true;
            }
            return false;
        }
    } finder{code};
    if (!finder.Find(bar, 0)) return false;

    std::shared_ptr<Menu*> alive = MenuAccess::D(finder.holder).alive;
    if (finder.holder != bar) {
        // The menu is activated as if it had been opened, so its handler can bring the enabled
        // state up to date before the key is judged. Items lying directly in the bar skip this.
        MenuAccess::Call(finder.holder, HandlerKind::Activate);
        // The key has already had an effect, so it counts as used although the menu is gone.
        if (!*alive) return true;
        MenuAccess::Call(finder.holder, HandlerKind::Deactivate);
        if (!*alive) return true;
    }
    // Looked up anew by id, because the handlers may have inserted or removed items since the
    // search.
    const MenuItem* item = MenuAccess::OwnItem(finder.holder, finder.id);
    // Returning false for a disabled item leaves the key to whoever else wants it.
    if (!item || !item->enabled) return false;
    MenuAccess::Choose(finder.holder, finder.id);
    return true;
}

// ---- the MDI window list ---------------------------------------------------------------

void RefreshWindowList(Menu* popup) {
    MenuData& d = MenuAccess::D(popup);
    // The old entries are dropped before any return below, so a popup without an MDI area ends up
    // with no stale windows.
    for (QPointer<QAction>& a : d.windowList) delete a.data();
    d.windowList.clear();
    QMenu* menu = d.qmenu;
    QMdiArea* area = GetAppMdiArea(false);
    if (!menu || !area) return;
    std::vector<MDIWindow*> windows;
    // Creation order keeps a window's number the same when another window is activated.
    for (QMdiSubWindow* s : area->subWindowList(QMdiArea::CreationOrder))
        if (!s->isHidden())
            if (MDIWindow* w = GetMdiWindow(s)) windows.push_back(w);
    // No windows, no separator: the menu does not end in an empty line.
    if (windows.empty()) return;
    auto* sep = new QAction(menu);
    sep->setSeparator(true);
    menu->addAction(sep);
    d.windowList.push_back(sep);
    MDIWindow* active = GetActiveMdiWindow();
    for (size_t i = 0; i < windows.size(); ++i) {
        QString title = ToQString(windows[i]->GetText());
        // Doubled so that Qt shows the character instead of underlining the next one. It must come
        // before the number's own mark is added.
        title.replace(QLatin1Char('&'), QLatin1String("&&"));
        // The first nine get a digit to press: a second window titled "R&D" becomes "&2 R&&D". The
        // tenth, at index 9, has only its title.
        if (i < 9) title = QLatin1Char('&') + QString::number(i + 1) + QLatin1Char(' ') + title;
        auto* a = new QAction(title, menu);
        // Only the active window carries a mark; the others show no empty box.
        a->setCheckable(windows[i] == active);
        a->setChecked(windows[i] == active);
        // The window may be closed before the entry is chosen, so the action keeps its cell and
        // not the window.
        std::shared_ptr<Window*> windowAlive = WindowAccess::Impl(windows[i]).alive;
        QObject::connect(a, &QAction::triggered, a, [windowAlive] {
            if (!*windowAlive) return;
            Window* w = *windowAlive;
            w->ToTop();
            // Asked again, since ToTop can run code that closes the window.
            if (*windowAlive) w->GrabFocus();
        });
        menu->addAction(a);
        d.windowList.push_back(a);
    }
}

// Names the popup that carries the window list and returns the one before, or null if that was
// destroyed. The old popup loses its entries at once; the new one gets them when it is next shown.
// Neither is owned here.
PopupMenu* MDIApplication::ChangeMDIMenu(PopupMenu* popup) {
    PopupMenu* old = g_mdiMenuAlive && *g_mdiMenuAlive ? g_mdiMenu : nullptr;
    if (old && old != popup) {
        MenuData& od = MenuAccess::D(old);
        for (QPointer<QAction>& a : od.windowList) delete a.data();
        od.windowList.clear();
    }
    g_mdiMenu = popup;
    g_mdiMenuAlive = popup ? MenuAccess::D(popup).alive : nullptr;
    return old;
}

PopupMenu* MDIApplication::GetMDIMenu() const { return g_mdiMenuAlive && *g_mdiMenuAlive ? g_mdiMenu : nullptr; }

// ---- help on menu commands ---------------------------------------------------------------

namespace {

// Copies the texts, so the result stays valid after the menu is gone, and puts the item id in
// place of a missing help id.
MenuCommandHelp CommandOf(const MenuItem& item) {
    MenuCommandHelp c;
    c.id = item.id;
    c.helpId = item.helpId ? item.helpId : item.id;
    c.text = item.text;
    c.helpText = item.helpText;
    c.key = item.accel;
    return c;
}

// An item that opens a submenu is listed itself, followed by what lies below it.
void CollectCommands(const Menu* m, std::vector<MenuCommandHelp>& out, int depth) {
    if (depth > 32) return;
    for (const MenuItem& item : MenuAccess::D(m).items) {
        if (item.separator) continue;
        out.push_back(CommandOf(item));
        if (PopupMenu* p = item.Popup()) CollectCommands(p, out, depth + 1);
    }
}

// Fills `out` from the first entry that matches and leaves it untouched otherwise. Separators,
// with neither id nor text, are passed over.
bool FindInResource(const MenuResource& res, uint32_t helpId, MenuCommandHelp& out, int depth) {
    if (depth > 32) return false;
    for (const MenuItemResource& r : res.items) {
        if (!r.id && !r.text) continue;
        if ((r.helpId ? r.helpId : r.id) == helpId) {
            out.id = r.id;
            out.helpId = helpId;
            out.text = String(r.text ? r.text : "");
            out.helpText = String(r.helpText ? r.helpText : "");
            out.key = r.accel;
            return true;
        }
        if (r.popup && FindInResource(*r.popup, helpId, out, depth + 1)) return true;
    }
    return false;
}

}  // namespace

std::vector<MenuCommandHelp> GetAppMenuCommands() {
    std::vector<MenuCommandHelp> out;
    if (Application* app = GetpApp())
        if (MenuBar* bar = app->GetAppMenu()) CollectCommands(bar, out, 0);
    return out;
}

// The first match wins, in order of preference: the application's menu, other existing menus, menu
// resources, single item resources. Live menus come first because the program may have changed
// their texts since loading. `out` is unchanged when the result is false.
bool FindMenuCommandHelp(uint32_t helpId, MenuCommandHelp& out) {
    std::vector<MenuCommandHelp> commands = GetAppMenuCommands();
    // Lists the application's menus a second time, and popups once more on their own; as the first
    // match is taken, the repeats change nothing.
    for (const Menu* m : LiveMenus()) CollectCommands(m, commands, 0);
    for (const MenuCommandHelp& c : commands)
        if (c.helpId == helpId) {
            out = c;
            return true;
        }
    for (const MenuResource* res : [] {
             std::vector<const MenuResource*> all;
             for (const auto& [id, r] : MenuResources()) all.push_back(r);
             return all;
         }())
        if (FindInResource(*res, helpId, out, 0)) return true;
    // Only the registered item itself is compared here; a popup it refers to is not searched.
    for (const auto& [id, item] : MenuItemResources())
        if ((item->helpId ? item->helpId : item->id) == helpId) {
            out.id = item->id;
            out.helpId = helpId;
            out.text = String(item->text ? item->text : "");
            out.helpText = String(item->helpText ? item->helpText : "");
            out.key = item->accel;
            return true;
        }
    return false;
}
