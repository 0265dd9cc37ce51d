# Records what .ci/check-layers needs from a configured build; include it from
# the top-level CMakeLists.txt (any place: the recording waits for the end of
# the top-level directory, when every target exists).
#
#  - A CMake File API query (client "zub-layers": codemodel-v2), answered from
#    the next generate step on, in <build>/.cmake/api/v1/reply/: each target's
#    type, source files (generated ones marked) and include directories. The
#    query is read before configuring, so the first configure of a new build
#    directory gives no answer yet; check-layers then runs "cmake <build>" once.
#  - <build>/zub-layers-links.json: for each target its own link items as
#    written (LINK_LIBRARIES and INTERFACE_LINK_LIBRARIES, generator expressions
#    not evaluated), its own source files (SOURCES, INTERFACE_SOURCES, header
#    sets) and INTERFACE_INCLUDE_DIRECTORIES; and which names used in link
#    items are ALIAS targets. The File API of CMake 3.25 has no direct link
#    dependencies (its "dependencies" mix in transitive and add_dependencies()
#    ones), lists the INTERFACE_SOURCES of linked targets among a target's own
#    sources, and leaves out interface libraries.

set(_zub_layers_query ${CMAKE_BINARY_DIR}/.cmake/api/v1/query/client-zub-layers/codemodel-v2)
if(NOT EXISTS ${_zub_layers_query})
  file(WRITE ${_zub_layers_query} "")
endif()

function(_zub_layers_json_string out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  string(REPLACE "\n" "\\n" value "${value}")
  string(REPLACE "\t" "\\t" value "${value}")
  set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

function(_zub_layers_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _zub_layers_targets(${sub} sub_targets)
    list(APPEND targets ${sub_targets})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(_zub_layers_json_list out value)
  set(items "")
  foreach(item IN LISTS value)
    _zub_layers_json_string(q "${item}")
    if(items)
      string(APPEND items ", ")
    endif()
    string(APPEND items "${q}")
  endforeach()
  set(${out} "[${items}]" PARENT_SCOPE)
endfunction()

function(_zub_layers_record)
  _zub_layers_targets(${CMAKE_SOURCE_DIR} targets)
  set(entries "")
  set(words "")
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "UTILITY")
      continue()
    endif()
    # The files of its header sets (target_sources(... FILE_SET ...)).
    set(header_set_files "")
    foreach(prop HEADER_SETS INTERFACE_HEADER_SETS)
      get_target_property(sets ${t} ${prop})
      foreach(set_name IN LISTS sets)
        if(set_name STREQUAL "HEADERS")
          get_target_property(files ${t} HEADER_SET)
        else()
          get_target_property(files ${t} HEADER_SET_${set_name})
        endif()
        if(files)
          list(APPEND header_set_files ${files})
        endif()
      endforeach()
    endforeach()
    _zub_layers_json_string(q "${t}")
    if(entries)
      string(APPEND entries ",\n")
    endif()
    string(APPEND entries "    ${q}: {")
    foreach(prop TYPE SOURCE_DIR LINK_LIBRARIES INTERFACE_LINK_LIBRARIES SOURCES INTERFACE_SOURCES
                 HEADER_SET_FILES INTERFACE_INCLUDE_DIRECTORIES)
      if(prop STREQUAL "HEADER_SET_FILES")
        set(value "${header_set_files}")
      else()
        get_target_property(value ${t} ${prop})
        if(NOT value)
          set(value "")
        endif()
      endif()
      if(prop MATCHES "^(TYPE|SOURCE_DIR)$")
        _zub_layers_json_string(q "${value}")
        string(APPEND entries "\"${prop}\": ${q}")
      else()
        _zub_layers_json_list(q "${value}")
        string(APPEND entries ", \"${prop}\": ${q}")
      endif()
      if(prop STREQUAL "TYPE")
        string(APPEND entries ", ")
      endif()
      if(prop MATCHES "LINK_LIBRARIES$")
        string(REGEX MATCHALL "[A-Za-z0-9_.+:-]+" item_words "${value}")
        list(APPEND words ${item_words})
      endif()
    endforeach()
    string(APPEND entries "}")
  endforeach()
  # Names used in link items that are ALIAS targets, with the target they stand for.
  set(aliases "")
  list(REMOVE_DUPLICATES words)
  foreach(w IN LISTS words)
    if(TARGET "${w}")
      get_target_property(real "${w}" ALIASED_TARGET)
      if(real)
        _zub_layers_json_string(qw "${w}")
        _zub_layers_json_string(qr "${real}")
        if(aliases)
          string(APPEND aliases ",\n")
        endif()
        string(APPEND aliases "    ${qw}: ${qr}")
      endif()
    endif()
  endforeach()
  _zub_layers_json_string(qsrc "${CMAKE_SOURCE_DIR}")
  _zub_layers_json_string(qbin "${CMAKE_BINARY_DIR}")
  file(WRITE ${CMAKE_BINARY_DIR}/zub-layers-links.json
    "{\n  \"format\": 2,\n  \"source\": ${qsrc},\n  \"build\": ${qbin},\n  \"targets\": {\n${entries}\n  },\n  \"aliases\": {\n${aliases}\n  }\n}\n")
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _zub_layers_record)
