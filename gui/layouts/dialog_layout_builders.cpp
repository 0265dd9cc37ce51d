/*
 * Maps a dialog resource number to a freshly built layout object. BuildDialogLayout searches the
 * constant table kBuilders for the number and calls the function stored beside it; that function,
 * an instance of Build, creates a Built object around the layout class and returns it as a Window.
 * Built exists because a layout may be abstract, and it then supplies the one missing method.
 * Nothing is cached, so each successful call yields a new object owned by the caller. A new layout
 * needs its header included here and a row in the table.
 */
#include "gui/layouts/dialog_layout_builders.h"

#include <type_traits>

#include "platform/gui/window.h"
#include "gui/layouts/about_dialog_layout.h"
#include "gui/layouts/add_existing_subclass_dialog_layout.h"
#include "gui/layouts/add_instance_dialog_layout.h"
#include "gui/layouts/add_new_class_dialog_layout.h"
#include "gui/layouts/add_new_subclass_dialog_layout.h"
#include "gui/layouts/auto_save_dialog_layout.h"
#include "gui/layouts/backup_files_dialog_layout.h"
#include "gui/layouts/change_grid_dialog_layout.h"
#include "gui/layouts/code_generator_options_dialog_layout.h"
#include "gui/layouts/configure_docu_dialog_layout.h"
#include "gui/layouts/container_class_dialog_layout.h"
#include "gui/layouts/container_classes_dialog_layout.h"
#include "gui/layouts/contents_settings_dialog_layout.h"
#include "gui/layouts/copy_layout_style_dialog_layout.h"
#include "gui/layouts/create_relationship_dialog_layout.h"
#include "gui/layouts/default_inheritance_dialog_layout.h"
#include "gui/layouts/documentation_contents_dialog_layout.h"
#include "gui/layouts/documentation_dialog_layout.h"
#include "gui/layouts/duplicate_class_names_dialog_layout.h"
#include "gui/layouts/edit_access_dialog_layout.h"
#include "gui/layouts/edit_class_dialog_layout.h"
#include "gui/layouts/edit_class_info_dialog_layout.h"
#include "gui/layouts/edit_comment_element_dialog_layout.h"
#include "gui/layouts/edit_constructor_dialog_layout.h"
#include "gui/layouts/edit_data_slot_dialog_layout.h"
#include "gui/layouts/edit_datatype_dialog_layout.h"
#include "gui/layouts/edit_datatypes_dialog_layout.h"
#include "gui/layouts/edit_default_comments_dialog_layout.h"
#include "gui/layouts/edit_destructor_dialog_layout.h"
#include "gui/layouts/edit_enum_slot_dialog_layout.h"
#include "gui/layouts/edit_global_filenames_dialog_layout.h"
#include "gui/layouts/edit_group_dialog_layout.h"
#include "gui/layouts/edit_include_dialog_layout.h"
#include "gui/layouts/edit_include_slot_dialog_layout.h"
#include "gui/layouts/edit_inheritance_dialog_layout.h"
#include "gui/layouts/edit_instance_dialog_layout.h"
#include "gui/layouts/edit_label_dialog_layout.h"
#include "gui/layouts/edit_message_map_dialog_layout.h"
#include "gui/layouts/edit_meta_command_dialog_layout.h"
#include "gui/layouts/edit_method_dialog_layout.h"
#include "gui/layouts/edit_module_comment_dialog_layout.h"
#include "gui/layouts/edit_module_dialog_layout.h"
#include "gui/layouts/edit_modules_dialog_layout.h"
#include "gui/layouts/edit_multiple_classes_dialog_layout.h"
#include "gui/layouts/edit_preprocessor_dialog_layout.h"
#include "gui/layouts/edit_preprocessor_slot_dialog_layout.h"
#include "gui/layouts/edit_reference_dialog_layout.h"
#include "gui/layouts/edit_relationship_dialog_layout.h"
#include "gui/layouts/edit_response_table_dialog_layout.h"
#include "gui/layouts/edit_slot_comment_dialog_layout.h"
#include "gui/layouts/edit_slot_dialog_layout.h"
#include "gui/layouts/edit_slots_dialog_layout.h"
#include "gui/layouts/edit_sql_conversion_dialog_layout.h"
#include "gui/layouts/edit_user_dialog_layout.h"
#include "gui/layouts/edit_user_entry_dialog_layout.h"
#include "gui/layouts/edit_user_entry_slot_dialog_layout.h"
#include "gui/layouts/edit_view_dialog_layout.h"
#include "gui/layouts/edit_views_dialog_layout.h"
#include "gui/layouts/editor_options_dialog_layout.h"
#include "gui/layouts/execute_dialog_layout.h"
#include "gui/layouts/find_class_dialog_layout.h"
#include "gui/layouts/find_replace_dialog_layout.h"
#include "gui/layouts/found_dialog_layout.h"
#include "gui/layouts/generated_files_dialog_layout.h"
#include "gui/layouts/import_object_base_dialog_layout.h"
#include "gui/layouts/import_source_dialog_layout.h"
#include "gui/layouts/login_dialog_layout.h"
#include "gui/layouts/makefile_options_dialog_layout.h"
#include "gui/layouts/mfc_method_dialog_layout.h"
#include "gui/layouts/move_in_dialog_layout.h"
#include "gui/layouts/move_out_dialog_layout.h"
#include "gui/layouts/new_layout_style_dialog_layout.h"
#include "gui/layouts/new_object_base_dialog_layout.h"
#include "gui/layouts/object_base_info_dialog_layout.h"
#include "gui/layouts/object_store_options_dialog_layout.h"
#include "gui/layouts/order_items_dialog_layout.h"
#include "gui/layouts/os_data_slot_dialog_layout.h"
#include "gui/layouts/os_enum_slot_dialog_layout.h"
#include "gui/layouts/os_reference_dialog_layout.h"
#include "gui/layouts/owl_method_dialog_layout.h"
#include "gui/layouts/page_margins_dialog_layout.h"
#include "gui/layouts/poet_data_slot_dialog_layout.h"
#include "gui/layouts/poet_enum_slot_dialog_layout.h"
#include "gui/layouts/poet_reference_dialog_layout.h"
#include "gui/layouts/print_graphic_dialog_layout.h"
#include "gui/layouts/print_progress_dialog_layout.h"
#include "gui/layouts/select_import_files_dialog_layout.h"
#include "gui/layouts/select_symbol_dialog_layout.h"
#include "gui/layouts/select_view_dialog_layout.h"
#include "gui/layouts/slot_list_options_dialog_layout.h"
#include "gui/layouts/sql_class_options_dialog_layout.h"
#include "gui/layouts/sql_data_slot_dialog_layout.h"
#include "gui/layouts/sql_default_inheritance_dialog_layout.h"
#include "gui/layouts/sql_edit_inheritance_dialog_layout.h"
#include "gui/layouts/sql_enum_slot_dialog_layout.h"
#include "gui/layouts/sql_options_dialog_layout.h"
#include "gui/layouts/sql_reference_dialog_layout.h"
#include "gui/layouts/sql_type_conversions_dialog_layout.h"
#include "gui/layouts/user_group_list_dialog_layout.h"
#include "gui/progress_dialog.h"

namespace {

// Makes a layout class that can be created without arguments. Abstract is worked out from Layout
// by default, so naming Built with a layout alone picks this form for a concrete class and the
// specialization below for an abstract one. The check needs the complete class, which is why the
// layout headers are included and forward declarations would not do.
template <class Layout, bool Abstract = std::is_abstract_v<Layout>>
class Built final : public Layout {
public:
    // Passes only a null parent, so the layout's own default arguments choose the resource and
    // freeResource. For ContainerClassDialogLayout that gives ResId(8951, RSC_MODALDIALOG) and
    // true. A layout whose constructor cannot be called with one pointer does not compile here.
    Built() : Layout(nullptr) {}
};

// Chosen when the layout still has a pure virtual method. It fills in GetModelStamp and nothing
// more, so a layout with a second pure virtual method would leave this class abstract too, and
// make_unique in Build would fail to compile.
template <class Layout>
class Built<Layout, true> final : public Layout {
public:
    // While the Layout constructor runs, the object is not yet a Built, so virtual calls made from
    // it do not reach the GetModelStamp below; the override takes effect once the base part is
    // complete.
    Built() : Layout(nullptr) {}
    // The 0 is a fixed answer that lets the class be created; it is not read from any model. The
    // override keyword makes the build fail if the base declares no matching virtual method, so a
    // changed signature is caught at once.
    int32_t GetModelStamp() override { return 0; }
};

// Each layout gets its own instance of this function, all with the same signature, so their
// addresses fit the build field of Builder. Naming an instance in kBuilders also compiles the
// Built class for that layout, and a layout that cannot be created this way is found during
// compilation, not when its number is asked for.
template <class Layout>
std::unique_ptr<Window> Build() {
    // make_unique returns a pointer to the derived type, which converts to a Window pointer on
    // return. The object is later deleted through that Window pointer, so Window needs a virtual
    // destructor. The result is never null: a failed allocation or a throwing constructor leaves
    // as an exception.
    return std::make_unique<Built<Layout>>();
}

// One row of the table: a number and the function that builds its layout. It is a plain aggregate
// of constants, so kBuilders can be constexpr and rows can be written as brace pairs; no layout
// object exists until a row's function is called.
struct Builder {
    // Taken from the layout class's ResourceId, so the number is kept in one place. Numbers have
    // to be unique in the table, since a second row with the same one would never be reached.
    uint16_t resourceId;
    // A function pointer, not a ready object, so listing a layout costs no construction. It is
    // called without a null check, so each row must name a function.
    std::unique_ptr<Window> (*build)();
};

// In the order of the layout index.
constexpr Builder kBuilders[] = {
    {EditClassDialogLayout::ResourceId, &Build<EditClassDialogLayout>},
    {EditClassInfoDialogLayout::ResourceId, &Build<EditClassInfoDialogLayout>},
    {EditMultipleClassesDialogLayout::ResourceId, &Build<EditMultipleClassesDialogLayout>},
    {DuplicateClassNamesDialogLayout::ResourceId, &Build<DuplicateClassNamesDialogLayout>},
    {SqlClassOptionsDialogLayout::ResourceId, &Build<SqlClassOptionsDialogLayout>},
    {EditDatatypesDialogLayout::ResourceId, &Build<EditDatatypesDialogLayout>},
    {EditDatatypeDialogLayout::ResourceId, &Build<EditDatatypeDialogLayout>},
    {ContainerClassesDialogLayout::ResourceId, &Build<ContainerClassesDialogLayout>},
    {ContainerClassDialogLayout::ResourceId, &Build<ContainerClassDialogLayout>},
    {CreateRelationshipDialogLayout::ResourceId, &Build<CreateRelationshipDialogLayout>},
    {EditRelationshipDialogLayout::ResourceId, &Build<EditRelationshipDialogLayout>},
    {EditSlotsDialogLayout::ResourceId, &Build<EditSlotsDialogLayout>},
    {ObjectStoreOptionsDialogLayout::ResourceId, &Build<ObjectStoreOptionsDialogLayout>},
    {EditSlotDialogLayout::ResourceId, &Build<EditSlotDialogLayout>},
    {EditDataSlotDialogLayout::ResourceId, &Build<EditDataSlotDialogLayout>},
    {EditReferenceDialogLayout::ResourceId, &Build<EditReferenceDialogLayout>},
    {EditEnumSlotDialogLayout::ResourceId, &Build<EditEnumSlotDialogLayout>},
    {PoetDataSlotDialogLayout::ResourceId, &Build<PoetDataSlotDialogLayout>},
    {PoetEnumSlotDialogLayout::ResourceId, &Build<PoetEnumSlotDialogLayout>},
    {PoetReferenceDialogLayout::ResourceId, &Build<PoetReferenceDialogLayout>},
    {OsDataSlotDialogLayout::ResourceId, &Build<OsDataSlotDialogLayout>},
    {OsEnumSlotDialogLayout::ResourceId, &Build<OsEnumSlotDialogLayout>},
    {OsReferenceDialogLayout::ResourceId, &Build<OsReferenceDialogLayout>},
    {SqlDataSlotDialogLayout::ResourceId, &Build<SqlDataSlotDialogLayout>},
    {SqlReferenceDialogLayout::ResourceId, &Build<SqlReferenceDialogLayout>},
    {SqlEnumSlotDialogLayout::ResourceId, &Build<SqlEnumSlotDialogLayout>},
    {EditSlotCommentDialogLayout::ResourceId, &Build<EditSlotCommentDialogLayout>},
    {EditConstructorDialogLayout::ResourceId, &Build<EditConstructorDialogLayout>},
    {EditDestructorDialogLayout::ResourceId, &Build<EditDestructorDialogLayout>},
    {EditMethodDialogLayout::ResourceId, &Build<EditMethodDialogLayout>},
    {OwlMethodDialogLayout::ResourceId, &Build<OwlMethodDialogLayout>},
    {MfcMethodDialogLayout::ResourceId, &Build<MfcMethodDialogLayout>},
    {EditMessageMapDialogLayout::ResourceId, &Build<EditMessageMapDialogLayout>},
    {EditResponseTableDialogLayout::ResourceId, &Build<EditResponseTableDialogLayout>},
    {NewObjectBaseDialogLayout::ResourceId, &Build<NewObjectBaseDialogLayout>},
    {ObjectBaseInfoDialogLayout::ResourceId, &Build<ObjectBaseInfoDialogLayout>},
    {EditGlobalFilenamesDialogLayout::ResourceId, &Build<EditGlobalFilenamesDialogLayout>},
    {MakefileOptionsDialogLayout::ResourceId, &Build<MakefileOptionsDialogLayout>},
    {ExecuteDialogLayout::ResourceId, &Build<ExecuteDialogLayout>},
    {CodeGeneratorOptionsDialogLayout::ResourceId, &Build<CodeGeneratorOptionsDialogLayout>},
    {EditDefaultCommentsDialogLayout::ResourceId, &Build<EditDefaultCommentsDialogLayout>},
    {EditAccessDialogLayout::ResourceId, &Build<EditAccessDialogLayout>},
    {SlotListOptionsDialogLayout::ResourceId, &Build<SlotListOptionsDialogLayout>},
    {EditorOptionsDialogLayout::ResourceId, &Build<EditorOptionsDialogLayout>},
    {AutoSaveDialogLayout::ResourceId, &Build<AutoSaveDialogLayout>},
    {BackupFilesDialogLayout::ResourceId, &Build<BackupFilesDialogLayout>},
    {ChangeGridDialogLayout::ResourceId, &Build<ChangeGridDialogLayout>},
    {DocumentationContentsDialogLayout::ResourceId, &Build<DocumentationContentsDialogLayout>},
    {OrderItemsDialogLayout::ResourceId, &Build<OrderItemsDialogLayout>},
    {AboutDialogLayout::ResourceId, &Build<AboutDialogLayout>},
    {AddNewClassDialogLayout::ResourceId, &Build<AddNewClassDialogLayout>},
    {AddExistingSubclassDialogLayout::ResourceId, &Build<AddExistingSubclassDialogLayout>},
    {AddNewSubclassDialogLayout::ResourceId, &Build<AddNewSubclassDialogLayout>},
    {AddInstanceDialogLayout::ResourceId, &Build<AddInstanceDialogLayout>},
    {DefaultInheritanceDialogLayout::ResourceId, &Build<DefaultInheritanceDialogLayout>},
    {SqlDefaultInheritanceDialogLayout::ResourceId, &Build<SqlDefaultInheritanceDialogLayout>},
    {EditInheritanceDialogLayout::ResourceId, &Build<EditInheritanceDialogLayout>},
    {SqlEditInheritanceDialogLayout::ResourceId, &Build<SqlEditInheritanceDialogLayout>},
    {EditInstanceDialogLayout::ResourceId, &Build<EditInstanceDialogLayout>},
    {EditModulesDialogLayout::ResourceId, &Build<EditModulesDialogLayout>},
    {EditModuleDialogLayout::ResourceId, &Build<EditModuleDialogLayout>},
    {EditModuleCommentDialogLayout::ResourceId, &Build<EditModuleCommentDialogLayout>},
    {MoveInDialogLayout::ResourceId, &Build<MoveInDialogLayout>},
    {MoveOutDialogLayout::ResourceId, &Build<MoveOutDialogLayout>},
    {GeneratedFilesDialogLayout::ResourceId, &Build<GeneratedFilesDialogLayout>},
    {EditCommentElementDialogLayout::ResourceId, &Build<EditCommentElementDialogLayout>},
    {EditIncludeDialogLayout::ResourceId, &Build<EditIncludeDialogLayout>},
    {EditPreprocessorDialogLayout::ResourceId, &Build<EditPreprocessorDialogLayout>},
    {EditUserEntryDialogLayout::ResourceId, &Build<EditUserEntryDialogLayout>},
    {EditMetaCommandDialogLayout::ResourceId, &Build<EditMetaCommandDialogLayout>},
    {EditIncludeSlotDialogLayout::ResourceId, &Build<EditIncludeSlotDialogLayout>},
    {EditPreprocessorSlotDialogLayout::ResourceId, &Build<EditPreprocessorSlotDialogLayout>},
    {EditUserEntrySlotDialogLayout::ResourceId, &Build<EditUserEntrySlotDialogLayout>},
    {SelectViewDialogLayout::ResourceId, &Build<SelectViewDialogLayout>},
    {EditViewsDialogLayout::ResourceId, &Build<EditViewsDialogLayout>},
    {EditViewDialogLayout::ResourceId, &Build<EditViewDialogLayout>},
    {FindClassDialogLayout::ResourceId, &Build<FindClassDialogLayout>},
    {LoginDialogLayout::ResourceId, &Build<LoginDialogLayout>},
    {EditUserDialogLayout::ResourceId, &Build<EditUserDialogLayout>},
    {EditGroupDialogLayout::ResourceId, &Build<EditGroupDialogLayout>},
    {UserGroupListDialogLayout::ResourceId, &Build<UserGroupListDialogLayout>},
    {ImportObjectBaseDialogLayout::ResourceId, &Build<ImportObjectBaseDialogLayout>},
    {SelectImportFilesDialogLayout::ResourceId, &Build<SelectImportFilesDialogLayout>},
    {ImportSourceDialogLayout::ResourceId, &Build<ImportSourceDialogLayout>},
    {ProgressDialogLayout::ResourceId, &Build<ProgressDialogLayout>},
    {EditLabelDialogLayout::ResourceId, &Build<EditLabelDialogLayout>},
    {SqlOptionsDialogLayout::ResourceId, &Build<SqlOptionsDialogLayout>},
    {SqlTypeConversionsDialogLayout::ResourceId, &Build<SqlTypeConversionsDialogLayout>},
    {EditSqlConversionDialogLayout::ResourceId, &Build<EditSqlConversionDialogLayout>},
    {FindReplaceDialogLayout::ResourceId, &Build<FindReplaceDialogLayout>},
    {FoundDialogLayout::ResourceId, &Build<FoundDialogLayout>},
    {SelectSymbolDialogLayout::ResourceId, &Build<SelectSymbolDialogLayout>},
    {PrintProgressDialogLayout::ResourceId, &Build<PrintProgressDialogLayout>},
    {DocumentationDialogLayout::ResourceId, &Build<DocumentationDialogLayout>},
    {ConfigureDocuDialogLayout::ResourceId, &Build<ConfigureDocuDialogLayout>},
    {CopyLayoutStyleDialogLayout::ResourceId, &Build<CopyLayoutStyleDialogLayout>},
    {NewLayoutStyleDialogLayout::ResourceId, &Build<NewLayoutStyleDialogLayout>},
    {ContentsSettingsDialogLayout::ResourceId, &Build<ContentsSettingsDialogLayout>},
    {PrintGraphicDialogLayout::ResourceId, &Build<PrintGraphicDialogLayout>},
    {PageMarginsDialogLayout::ResourceId, &Build<PageMarginsDialogLayout>},
};

}  // namespace

// Hands ownership to the caller, who needs the full Window definition when the pointer is
// destroyed, as the header only declares the class. The parameter has 16 bits, so a larger integer
// is reduced modulo 65536 before the search: 65795 arrives as 259 and yields the layout of
// EditClassDialogLayout.
std::unique_ptr<Window> BuildDialogLayout(uint16_t resourceId) {
    // A linear search in table order that stops at the first match. For 259 the first row,
    // EditClassDialogLayout, already matches and its function runs. The rows are not sorted by
    // number (8951 stands before 880), so a binary search would need the table reordered first.
    for (const Builder& b : kBuilders)
        if (b.resourceId == resourceId) return b.build();
    // Reached only when no row has the number, as a built layout is never null. Callers can
    // therefore read null as an unknown number and must test for it before using the result; a
    // failure while building shows up as an exception.
    return nullptr;
}
