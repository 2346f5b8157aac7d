# The layer rule: a library links only libraries below it. GKUVE_LAYERS
# lists the project's libraries from the bottom up; a library may link those
# before it in the list, never one after it.
#
# Two checks enforce it:
#  - at configure time, the declared link graph: an upward link, or a cycle
#    among any of the project's libraries, stops the configuration;
#  - the test `layers_symbols`, on the built archives: no library may use a
#    symbol that only a library above it defines (a member declared low and
#    defined high, called from below, would pass the first check).
set(GKUVE_LAYERS
  platform_db platform_cipher platform_sys platform_packet platform_archive platform_web
  schema schema_build
  foundation history upgrade records movement upgrade_driver
  platform_ui platform_report dialogs reports consiste_core consiste_rules frontend_lib
)

function(_gkuve_project_deps target out)
  get_target_property(libs ${target} LINK_LIBRARIES)
  set(deps)
  if(libs)
    foreach(l IN LISTS libs)
      if(TARGET ${l})
        get_target_property(imported ${l} IMPORTED)
        if(NOT imported)
          list(APPEND deps ${l})
        endif()
      endif()
    endforeach()
  endif()
  set(${out} ${deps} PARENT_SCOPE)
endfunction()

function(_gkuve_visit target path)
  if(target IN_LIST path)
    list(APPEND path ${target})
    list(JOIN path " -> " cycle)
    message(FATAL_ERROR "Link cycle between the project's libraries: ${cycle}")
  endif()
  get_property(done GLOBAL PROPERTY _GKUVE_LAYER_DONE)
  if(target IN_LIST done)
    return()
  endif()
  _gkuve_project_deps(${target} deps)
  set(next ${path})
  list(APPEND next ${target})
  foreach(d IN LISTS deps)
    _gkuve_visit(${d} "${next}")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY _GKUVE_LAYER_DONE ${target})
endfunction()

function(gkuve_check_layers)
  get_property(targets DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
  # Every library target of the tree (the folders add their own).
  set(all)
  foreach(dir IN LISTS GKUVE_SUBDIRS)
    if(EXISTS "${PROJECT_SOURCE_DIR}/${dir}/CMakeLists.txt")
      get_property(ts DIRECTORY ${PROJECT_SOURCE_DIR}/${dir} PROPERTY BUILDSYSTEM_TARGETS)
      list(APPEND all ${ts})
      get_property(subs DIRECTORY ${PROJECT_SOURCE_DIR}/${dir} PROPERTY SUBDIRECTORIES)
      foreach(sub IN LISTS subs)
        get_property(ts DIRECTORY ${sub} PROPERTY BUILDSYSTEM_TARGETS)
        list(APPEND all ${ts})
      endforeach()
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY _GKUVE_LAYER_DONE "")
  foreach(t IN LISTS all)
    _gkuve_visit(${t} "")
  endforeach()

  set(archives)
  foreach(t IN LISTS GKUVE_LAYERS)
    if(NOT TARGET ${t})
      continue()
    endif()
    list(FIND GKUVE_LAYERS ${t} rank)
    _gkuve_project_deps(${t} deps)
    foreach(d IN LISTS deps)
      list(FIND GKUVE_LAYERS ${d} drank)
      if(drank GREATER rank)
        message(FATAL_ERROR "Upward link: ${t} links ${d}, which sits above it (see GKUVE_LAYERS in cmake/LayerCheck.cmake)")
      endif()
    endforeach()
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND archives "${t}=$<TARGET_FILE:${t}>")
    endif()
  endforeach()

  if(BUILD_TESTING)
    add_test(NAME layers_symbols
      COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/check_layers.sh ${archives})
  endif()
endfunction()
