# zub_dialog_resources(<target> <ui files>...)
#
#   Compiles Qt Designer forms into <target> as dialog resources. Each file's name
#   starts with the resource number ("8984.ui", "315_progress.ui"); the generated
#   code registers the form's builder under that number, so a dialog built from
#   ResId(N) finds it. For a static library the registration objects are handed to
#   every program that links the library, so the linker cannot drop them.
set(ZUB_DIALOG_RESOURCE_TEMPLATE_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "")

function(zub_dialog_resources target)
  set(ui_files ${ARGN})
  if(NOT ui_files)
    return()
  endif()
  string(MAKE_C_IDENTIFIER "${target}" tag)
  set(gen_dir ${CMAKE_CURRENT_BINARY_DIR}/${tag}_dialog_resources)
  file(MAKE_DIRECTORY ${gen_dir})

  set(includes "")
  set(registrations "")
  set(headers "")
  foreach(ui IN LISTS ui_files)
    get_filename_component(ui_abs ${ui} ABSOLUTE)
    get_filename_component(base ${ui_abs} NAME_WE)
    if(NOT base MATCHES "^([0-9]+)")
      message(FATAL_ERROR "dialog resource ${ui}: the file name must start with the resource number")
    endif()
    set(number ${CMAKE_MATCH_1})
    string(MAKE_C_IDENTIFIER "${base}" ident)
    file(READ ${ui_abs} content)
    if(NOT content MATCHES "<class>([A-Za-z_][A-Za-z0-9_]*)</class>")
      message(FATAL_ERROR "dialog resource ${ui}: no form class")
    endif()
    set(form_class ${CMAKE_MATCH_1})
    if(NOT content MATCHES "<widget class=\"([A-Za-z_][A-Za-z0-9_]*)\"")
      message(FATAL_ERROR "dialog resource ${ui}: no top-level widget")
    endif()
    set(top_class ${CMAKE_MATCH_1})
    set(header ${gen_dir}/ui_${base}.h)
    add_custom_command(OUTPUT ${header}
      COMMAND Qt6::uic -o ${header} ${ui_abs}
      MAIN_DEPENDENCY ${ui_abs}
      COMMENT "Compiling dialog resource ${base}.ui"
      VERBATIM)
    list(APPEND headers ${header})
    string(APPEND includes
      "namespace zubres_${ident} {\n#include \"ui_${base}.h\"\n}\n")
    string(APPEND registrations
      "    RegisterDialogResource(${number}, \"${base}\", [](QWidget* w) {\n"
      "        auto* top = qobject_cast<${top_class}*>(w);\n"
      "        if (!top) return false;\n"
      "        zubres_${ident}::Ui_${form_class} form;\n"
      "        form.setupUi(top);\n"
      "        return true;\n"
      "    });\n")
  endforeach()

  set(cpp ${gen_dir}/dialog_resources.cpp)
  set(ZUB_DIALOG_INCLUDES "${includes}")
  set(ZUB_DIALOG_REGISTRATIONS "${registrations}")
  set(ZUB_DIALOG_TAG "${tag}")
  configure_file(${ZUB_DIALOG_RESOURCE_TEMPLATE_DIR}/dialog_resources.cpp.in ${cpp} @ONLY)

  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "OBJECT_LIBRARY")
    set(obj ${tag}_dialog_resources)
    add_library(${obj} OBJECT ${cpp} ${headers})
    target_include_directories(${obj} PRIVATE ${gen_dir} ${PROJECT_SOURCE_DIR})
    target_link_libraries(${obj} PRIVATE zub_platform_gui)
    target_link_libraries(${target} INTERFACE $<TARGET_OBJECTS:${obj}> zub_platform_gui)
    add_dependencies(${target} ${obj})
  else()
    target_sources(${target} PRIVATE ${cpp} ${headers})
    target_include_directories(${target} PRIVATE ${gen_dir})
    target_link_libraries(${target} PRIVATE zub_platform_gui)
  endif()
  set_property(GLOBAL APPEND PROPERTY ZUB_DIALOG_RESOURCE_TARGETS ${target})
endfunction()
