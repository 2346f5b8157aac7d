# gkuve_library(NAME SOURCES... [DEPS ...])
#   A static library of the project, position-independent, headers found
#   from the repository root ("platform/db/database.h").
function(gkuve_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# gkuve_gtest(NAME SOURCES... [DEPS ...] [LABELS ...] [PROPERTIES ...] [TEST_PREFIX p.])
#   A GoogleTest binary whose tests CTest discovers one by one. GUI-free
#   tests still get the offscreen platform so that QtGui objects work.
#   The environment is set by running the binary through env(1): a list
#   in the ENVIRONMENT property does not survive gtest_discover_tests.
function(gkuve_gtest name)
  cmake_parse_arguments(ARG "" "TIMEOUT;TEST_PREFIX" "SOURCES;DEPS;LABELS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "/usr/bin/env;QT_QPA_PLATFORM=offscreen")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    TEST_PREFIX "${ARG_TEST_PREFIX}"
    PROPERTIES
      TIMEOUT ${ARG_TIMEOUT}
      LABELS "${ARG_LABELS}"
      ${ARG_PROPERTIES})
endfunction()

# gkuve_qtest(NAME SOURCES... [DEPS ...])
#   A Qt Test binary (widgets), run offscreen under pt_BR.UTF-8.
function(gkuve_qtest name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} Qt6::Test Qt6::Widgets)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=pt_BR.UTF-8;LC_ALL=pt_BR.UTF-8"
    TIMEOUT ${ARG_TIMEOUT}
    LABELS "${ARG_LABELS}")
endfunction()

# gkuve_glob_library(NAME DIRS... [DEPS ...])
#   A library made of every .cpp (and .ui) in the given folders, so that
#   several people can add files to one library without touching this list.
#   Dependencies that do not exist yet are skipped.
function(gkuve_glob_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(srcs)
  foreach(d IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${d}/*.cpp ${d}/*.h ${d}/*.ui ${d}/*.qrc)
    list(APPEND srcs ${found})
  endforeach()
  set(deps)
  foreach(dep IN LISTS ARG_DEPS)
    if(TARGET ${dep})
      list(APPEND deps ${dep})
    endif()
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${deps})
endfunction()

# gkuve_glob_tests(PREFIX DIR [DEPS ...])
#   Every DIR/*_test.cpp becomes a GoogleTest binary PREFIX_<file>.
function(gkuve_glob_tests prefix dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  set(deps)
  foreach(dep IN LISTS ARG_DEPS)
    if(TARGET ${dep})
      list(APPEND deps ${dep})
    endif()
  endforeach()
  foreach(t IN LISTS tests)
    get_filename_component(base ${t} NAME_WE)
    gkuve_gtest(${prefix}_${base} SOURCES ${t} DEPS ${deps})
  endforeach()
endfunction()
