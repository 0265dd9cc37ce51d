// The table of all dialog layouts for the layout test: each table file
// registers its layouts with a LayoutCaseRegistrar, one MakeLayoutCase per
// layout, with one row per member in the order of the layout's members.
//
//   const LayoutCaseRegistrar registrar({
//       MakeLayoutCase<EditGroupDialogLayout>({
//           {"FixedText", 104, "~Name", ""},
//           {"Edit", 508, "", "Name of the group", "read-only"},
//           ...
//       }),
//   });
//
// Conventions of the forms the test checks: a control's object name is its
// resource kind and id ("Edit_508", "ListBox_413" for an ObjectListBox,
// "PushButton_383" for an EditorButton, "Control_481" for an EditorControl,
// OutlineList, DragOutlineList or DocuColumnWidthEditor); the dynamic property
// zubKind names the member class, and is required where the resource kind does
// not tell it (EditorButton and the "Control" kinds).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "gui/dialog_layout.h"
#include "platform/gui/window.h"

struct LayoutMemberRow {
    const char* kind;       // member class: "FixedText", "ObjectListBox", "EditorControl", ...
    uint16_t id;
    const char* text;       // the resource text, "" for none
    const char* helpText;   // "" for none
    // Comma-separated: "sorted", "read-only", "password", "selected" (starts
    // checked), "<min> to <max>" (value range of a NumericField).
    const char* flags = "";
    // A MenuButton's popup items as "id:text;id:text".
    const char* popupItems = "";
};

struct LayoutCase {
    const char* className;
    uint16_t resourceId;
    std::function<std::unique_ptr<Window>()> build;   // the layout, built with a null parent
    std::vector<LayoutMemberRow> members;
};

namespace layout_table_detail {
template <class Layout, bool Abstract = std::is_abstract_v<Layout>>
class Built : public Layout {
public:
    Built() : Layout(nullptr) {}
};
// A modeless layout leaves the model stamp to its dialog class.
template <class Layout>
class Built<Layout, true> : public Layout {
public:
    Built() : Layout(nullptr) {}
    int32_t GetModelStamp() override { return 0; }
};
const char* ClassNameOf(uint16_t resourceId);
}  // namespace layout_table_detail

template <class Layout>
LayoutCase MakeLayoutCase(std::vector<LayoutMemberRow> members) {
    return LayoutCase{layout_table_detail::ClassNameOf(Layout::ResourceId), Layout::ResourceId,
                      [] { return std::unique_ptr<Window>(new layout_table_detail::Built<Layout>()); },
                      std::move(members)};
}

std::vector<LayoutCase>& GetLayoutCases();

struct LayoutCaseRegistrar {
    explicit LayoutCaseRegistrar(std::vector<LayoutCase> cases);
};
