// What classes and slots tell the relationship level and the views, and ask of
// the slot lists, through one registry that those parts fill. Unfilled, a
// notice does nothing (an object base without relationships and views has
// nothing to bring into line) and a question gets the answer of such a base.
#pragma once

#include <functional>

class ModelClass;
class ObjectBase;
class Slot;
class View;

struct ModelHooks {
    // The relationship level: a class goes (ObjectBaseRelations::OnClassRemoved),
    // a slot changed its kind or value class (OnSlotChanged), a slot goes
    // (OnSlotRemoved).
    std::function<void(ObjectBase* base, ModelClass* cls)> onClassRemoved;
    std::function<void(ObjectBase* base, ModelClass* cls, Slot* slot)> onSlotChanged;
    std::function<void(ObjectBase* base, ModelClass* cls, Slot* slot)> onSlotRemoved;
    // The views: the class leaves every view of the object base (View::RemoveClass).
    std::function<void(ObjectBase* base, ModelClass* cls)> removeClassFromViews;
    // Whether the view lists the class (View::ContainsClass).
    std::function<bool(View* view, const ModelClass* cls)> viewContainsClass;
};

ModelHooks& GetModelHooks();
void ResetModelHooks();
