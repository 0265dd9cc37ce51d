/*
 * Matches a key against id/key items and runs the select handler for each match until one returns
 * non-zero. Dispatch records the current id, key and repeat count, then calls Select, which runs
 * the top of the handler stack. That handler may change the items or the stack, or destroy the
 * accelerator, so both work on local copies.
 */
#include "platform/gui/accel.h"

#include "platform/gui/application.h"
#include "platform/gui/qt_bridge.h"

// Starts with one empty link, so back() is valid before a handler is set.
Accelerator::Accelerator() : handlers_(1), alive_(std::make_shared<Accelerator*>(this)) {}

Accelerator::~Accelerator() {
    *alive_ = nullptr;
    // The application holds raw pointers; RemoveAccel does nothing for an accelerator not
    // inserted.
    if (Application* app = GetpApp()) app->RemoveAccel(this);
}

void Accelerator::InsertItem(uint16_t id, const KeyCode& key) { items_.push_back({id, key}); }

void Accelerator::RemoveItem(uint16_t id) {
    // Only the first item with the id goes; a duplicate stays.
    for (auto it = items_.begin(); it != items_.end(); ++it)
        if (it->id == id) {
            items_.erase(it);
            return;
        }
}

void Accelerator::Clear() { items_.clear(); }
uint16_t Accelerator::GetItemCount() const { return static_cast<uint16_t>(items_.size()); }
uint16_t Accelerator::GetItemId(uint16_t pos) const { return pos < items_.size() ? items_[pos].id : 0; }

KeyCode Accelerator::GetKeyCode(uint16_t id) const {
    for (const Item& item : items_)
        if (item.id == id) return item.key;
    return KeyCode();
}

bool Accelerator::IsIdValid(uint16_t id) const {
    for (const Item& item : items_)
        if (item.id == id) return true;
    return false;
}

Link Accelerator::ChangeSelectHdl(const Link& handler) {
    Link old = handlers_.back();
    handlers_.back() = handler;
    return old;
}

void Accelerator::PushSelectHdl(const Link& handler) { handlers_.push_back(handler); }

Link Accelerator::PopSelectHdl() {
    Link top = handlers_.back();
    // The last entry is emptied, not removed, because the other methods call back() unchecked.
    if (handlers_.size() > 1)
        handlers_.pop_back();
    else
        handlers_.back() = Link();
    return top;
}

const Link& Accelerator::GetSelectHdl() const { return handlers_.back(); }

long Accelerator::Select() {
    Link handler = handlers_.back();   // the handler may change the stack
    return handler.Call(this);
}

bool Accelerator::Dispatch(const KeyCode& key, uint16_t repeat) {
    std::shared_ptr<Accelerator*> alive = alive_;
    const std::vector<Item> items = items_;   // the handler may change the items
    for (const Item& item : items) {
        if (item.key.GetFullCode() != key.GetFullCode()) continue;
        curId_ = item.id;
        curKey_ = key;
        curRepeat_ = repeat;
        long result;
        {
            CallbackScope scope;
            result = Select();
        }
        // The shared flag outlives the object: once it is null no member may be touched, and true
        // ends the key's routing.
        if (!*alive) return true;
        curId_ = 0;
        if (result) return true;
    }
    return false;
}
