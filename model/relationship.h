// Relationships: the edges of the relationship diagram between two classes.
// Kind 0 stands for an inheritance, kind 1 for a member-class slot ("part
// of"), kind 2 for a reference slot or a reference drawn without a slot. The
// opposite direction of a slot relationship is a second object, the inverse
// half, which its primary owns.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "foundation/indexed_list.h"
#include "foundation/object.h"
#include "foundation/stringi.h"
#include "model/element_stamp.h"
#include "platform/tools/geometry.h"

class FindSession;
class ModelClass;
class ObjectBase;
class ObjectBaseWindow;
class Relationship;
class Slot;
class View;
class Window;

enum RelationshipKind : int32_t {
    RelationshipInheritance = 0,
    RelationshipMemberClass = 1,
    RelationshipReference = 2,
};

// Line end styles (Relationship::GetCardinalityKind).
enum CardinalityKind : int32_t {
    CardinalityNone = 0,         // inheritance
    CardinalityOne = 1,          // exactly one
    CardinalityOneOrMore = 2,
    CardinalityZeroOrOne = 3,
    CardinalityZeroOrMore = 4,
};

// Loads the default names of the three kinds (texts 1309, 1308, 1307) once at
// start; GetDefaultRelationshipName loads them on first use otherwise, once
// the text libraries are open.
void LoadRelationshipDefaultNames();
const StringI& GetDefaultRelationshipName(int32_t kind);

// One element centre of a drawn line.
class LineLayoutNode : public Object {
public:
    LineLayoutNode() = default;
    LineLayoutNode(int32_t x, int32_t y) : x_(x), y_(y) {}
    int32_t GetX() const { return x_; }
    int32_t GetY() const { return y_; }
    void SetX(int32_t x) { x_ = x; }
    void SetY(int32_t y) { y_ = y; }

private:
    int32_t x_ = 0;
    int32_t y_ = 0;
};

// A point of a drawn line (a label's place) and the node entry it belongs to;
// the number of node entries for a point that belongs to none.
class LineLayoutPoint : public Object {
public:
    LineLayoutPoint() = default;
    LineLayoutPoint(int32_t nodeIndex, const Point& point) : nodeIndex_(nodeIndex), point_(point) {}
    int32_t GetNodeIndex() const { return nodeIndex_; }
    void SetNodeIndex(int32_t index) { nodeIndex_ = index; }
    const Point& GetPoint() const { return point_; }
    void SetPoint(const Point& point) { point_ = point; }

private:
    int32_t nodeIndex_ = 0;
    Point point_;
};

// A routed line as the relationship diagram hands it over: the centres of the
// elements the path passes, in order, and its points, each with the index of
// the element it belongs to (-1 or any index past the elements: none).
struct LineRoute {
    struct RoutePoint {
        int32_t element = -1;
        Point point;
    };
    std::vector<Point> elements;
    std::vector<RoutePoint> points;
};

// The last drawn path of a relationship's line in the diagrams of one key (a
// view, or none for the diagram of all classes).
class RelationshipLineLayout : public Object {
public:
    RelationshipLineLayout(Relationship* owner, View* key) : owner_(owner), key_(key) {}
    ~RelationshipLineLayout() override = default;

    IndexedList& GetNodes() { return nodes_; }
    IndexedList& GetPoints() { return points_; }
    Relationship* GetRelationship() const { return owner_; }
    View* GetKey() const { return key_; }
    void SetKey(View* key) { key_ = key; }

    // A stale layout is routed afresh at the next rebuild and is not saved.
    bool IsStale() const { return stale_; }
    void SetStale(bool stale) { stale_ = stale; }
    bool IsRerouteFlagSet() const { return stale_; }
    void SetRerouteFlag(bool on) { stale_ = on; }
    void SetAutoRoute(bool on) { stale_ = on; }

    // Replaces both entry lists by the route's elements and points and clears
    // the stale flag.
    void CopyFromRoute(const LineRoute& route);

    // Nodes (count, x, y each) and, with points, the points (count, node
    // index, x, y each); coordinates are signed 16-bit in the file.
    void WriteEntries(FILE* file) const;
    void ReadEntries(FILE* file, bool withPoints);

private:
    IndexedList nodes_;    // LineLayoutNode, owned
    IndexedList points_;   // LineLayoutPoint, owned
    Relationship* owner_;
    View* key_;
    bool stale_ = false;
};

class Relationship : public ElementStamp {
public:
    // Kinds 1 and 2 keep the slot and tell it that it implements this
    // relationship; kind 0 keeps none.
    Relationship(ModelClass* source, ModelClass* target, int32_t kind, Slot* slot);
    // Empty, kind 2 (for the file reader).
    Relationship();
    // The slot forgets this relationship, the partner forgets it too; an
    // inverse half owned by this relationship goes with it.
    ~Relationship() override;
    Relationship(const Relationship&) = delete;
    Relationship& operator=(const Relationship&) = delete;

    // ---- Plain fields ------------------------------------------------------------------------
    ModelClass* GetSourceClass() const { return source_; }
    void SetSourceClass(ModelClass* cls) { source_ = cls; }
    ModelClass* GetTargetClass() const { return target_; }
    void SetTargetClass(ModelClass* cls) { target_ = cls; }
    int32_t GetKind() const { return kind_; }
    void SetKind(int32_t kind) { kind_ = kind; }
    Slot* GetSlot() const { return slot_; }
    void SetSlot(Slot* slot) { slot_ = slot; }
    Relationship* GetInverse() const { return inverse_; }
    // The old partner, when it pointed back, forgets this relationship; an
    // owned inverse half let go here belongs to the caller from then on.
    void SetInverse(Relationship* inverse);
    bool IsInverse() const { return isInverse_; }
    void SetIsInverse(bool on) { isInverse_ = on; }
    const StringI& GetStoredName() const { return name_; }
    void SetName(const StringI& name) { name_ = name; }
    void SetName(const char* name) { name_ = name ? name : ""; }
    const StringI& GetStoredComment() const { return comment_; }
    void SetStoredComment(const char* text) { comment_ = text ? text : ""; }
    // Cardinality of a joined pair in the diagram: 0 many-to-many, 1
    // one-to-many, 2 one-to-one (not stored).
    int32_t GetPairCardinality() const { return pairCardinality_; }
    void SetPairCardinality(int32_t value) { pairCardinality_ = value; }
    // This relationship owns its partner: it is the primary and the partner
    // is its inverse half.
    bool OwnsInverse() const;

    // ---- Derived values ------------------------------------------------------------------------
    // Kind 0: the kind's default name. Kinds 1 and 2: an empty stored name
    // first becomes the slot's name (without slot the kind's default name).
    StringI GetName();
    StringI GetInverseName();
    StringI GetSlotName() const;
    StringI GetInverseSlotName() const;
    StringI GetMaxCardinality() const;
    uint32_t GetMinCardinality() const;
    void SetMaxCardinality(const char* text);
    StringI GetInverseMaxCardinality() const;
    uint32_t GetInverseMinCardinality() const;
    // The slot's comment ("" without slot); setting needs a slot.
    StringI GetComment() const;
    void SetComment(const char* text);
    void CopyComment(StringI& text) const;
    void CopyInverseComment(StringI& text) const;
    // Line end styles 0 to 4 (CardinalityKind).
    int32_t GetCardinalityKind() const;
    int32_t GetInverseCardinalityKind() const;

    // ---- Dialogs -------------------------------------------------------------------------------
    // The modeless "Edit relationship" dialog, made on first use, then shown
    // in front with the focus.
    void ShowEditDialog(Window* parent, bool isNew);
    void DialogClosed() { editDialog_ = nullptr; }
    ObjectBaseWindow* GetEditDialog() const { return editDialog_; }
    // An inverse half passes the request to its partner.
    void DeleteDialog();
    // The find-and-replace visit: name and stored comment; false stops the search.
    bool FindText(FindSession& session);

    // ---- Line layouts ---------------------------------------------------------------------------
    IndexedList& GetLineLayouts() { return layouts_; }
    RelationshipLineLayout* FindLineLayout(View* key, bool create);
    // Deletes the layouts of a view that goes.
    void ForgetLineLayouts(View* key);

    // ---- Records ---------------------------------------------------------------------------------
    // The relationship record of the relationship part of the object base file.
    void Write(FILE* file);
    // False when a class it names is unknown (the record is still read to its
    // end); the caller then deletes the relationship.
    bool Read(FILE* file, ObjectBase* base, int32_t partVersion);

    // Drops the pointers into the model (slot and classes), also of an owned
    // inverse half, so that the relationship can be deleted after them.
    void DetachFromModel();

private:
    static int32_t CardinalityKindOf(const StringI& maximum, uint32_t minimum);

    IndexedList layouts_;   // RelationshipLineLayout, owned
    Slot* slot_ = nullptr;
    Relationship* inverse_ = nullptr;
    ModelClass* source_ = nullptr;
    StringI name_;
    ModelClass* target_ = nullptr;
    StringI comment_;
    ObjectBaseWindow* editDialog_ = nullptr;
    // Flags and numbers together, without padding between them.
    int32_t kind_ = RelationshipReference;
    int32_t pairCardinality_ = 0;
    bool isInverse_ = false;
};
