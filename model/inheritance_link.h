// One half of an inheritance edge: the subclass keeps a link naming its
// superclass, the superclass another naming the subclass.
#pragma once

#include <cstdint>

#include "foundation/object.h"
#include "foundation/stringi.h"

class EdgeFigure;
class ModelClass;
class ObjectBaseWindow;
class Window;

// How SQL resolves the inheritance: 0 the object base's default, 1 a foreign
// key, 2 the superclass's columns.
enum InheritanceSqlMode : int32_t { SqlModeDefault = 0, SqlModeForeignKey = 1, SqlModeColumns = 2 };

class InheritanceLink : public Object {
public:
    // Access: 1 public, 2 protected, any other value private.
    InheritanceLink(ModelClass* cls, bool isVirtual, int32_t access, const char* templateParameters);
    ~InheritanceLink() override;
    InheritanceLink(const InheritanceLink&) = delete;
    InheritanceLink& operator=(const InheritanceLink&) = delete;

    // The other end: the superclass in a superclass list, the subclass in a
    // subclass list.
    ModelClass* GetClass() const { return class_; }
    bool IsVirtual() const { return virtual_; }
    void SetVirtual(bool on) { virtual_ = on; }
    int32_t GetAccess() const { return access_; }
    void SetAccess(int32_t access) { access_ = access; }
    const StringI& GetTemplateParameters() const { return templateParameters_; }
    void SetTemplateParameters(const char* text) { templateParameters_ = text ? text : ""; }
    int32_t GetSqlMode() const { return sqlMode_; }
    void SetSqlMode(int32_t mode) { sqlMode_ = mode; }

    // The "Edit inheritance" dialog of the diagram edge (its SQL variant for
    // a persistent subclass in an object base with SQL support), made on
    // first use, shown with the focus.
    void ShowEditDialog(Window* parent, EdgeFigure* edge);
    ObjectBaseWindow* GetEditDialog() const { return editDialog_; }
    void DialogClosed() { editDialog_ = nullptr; }

private:
    int32_t sqlMode_ = SqlModeDefault;
    ModelClass* class_;
    bool virtual_;
    int32_t access_;
    StringI templateParameters_;
    ObjectBaseWindow* editDialog_ = nullptr;
};
