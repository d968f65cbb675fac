# What keeps a build from a fresh clone short on a two-core machine: shared
# precompiled headers, a fast linker, light debug information in the tests.
# Figures in bench/README.md ("Build time").

# mold links the hundred-odd programs several times faster than ld.bfd.
find_program(TAVRIX_MOLD mold)
if(TAVRIX_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# Qt's test library defines each test's own source and build folders for
# QFINDTESTDATA, which no test uses; with them every test would need its own
# precompiled header, since GCC refuses one made under other definitions.
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)

# Two precompiled headers, each compiled once and reused by every target of its
# kind (REUSE_FROM needs the same compile definitions, which these share):
# the screens' libraries and tools, and the test programs.
function(tavrix_pch_source name header)
  add_library(${name} OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch/anchor.cpp)
  target_link_libraries(${name} PRIVATE Qt6::Widgets ${ARGN})
  target_precompile_headers(${name} PRIVATE ${CMAKE_SOURCE_DIR}/${header})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
endfunction()
tavrix_pch_source(tavrix_pch_widgets cmake/pch/widgets.h)
tavrix_pch_source(tavrix_pch_tests cmake/pch/tests.h Qt6::Test)

# Test programs are optimised less than the code they test: their own speed
# does not matter, and -O1 compiles them a fifth faster.
set(TAVRIX_TEST_OPTIONS $<$<CONFIG:RelWithDebInfo,Release>:-O1>)
target_compile_options(tavrix_pch_tests PRIVATE ${TAVRIX_TEST_OPTIONS})

# tavrix_moc_included(target source...): a test program's one QObject class
# is in its source, which includes "<name>.moc" itself. moc runs on that
# source alone, without Qt's include paths: the output is the same, and it
# takes a tenth of AUTOMOC's run (which reads all of Qt's headers) and no
# extra unit to compile. Call it in the folder that defines the target.
function(tavrix_moc_included target)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc)
  foreach(s ${ARGN})
    if(NOT s MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(source ${s} ABSOLUTE)
    get_filename_component(base ${s} NAME_WE)
    add_custom_command(OUTPUT ${dir}/${base}.moc
                       COMMAND Qt6::moc ${source} -o ${dir}/${base}.moc
                       DEPENDS ${source} Qt6::moc
                       COMMENT "moc ${base}.cpp" VERBATIM)
    target_sources(${target} PRIVATE ${dir}/${base}.moc)
    set_source_files_properties(${dir}/${base}.moc PROPERTIES HEADER_FILE_ONLY ON)
  endforeach()
  target_include_directories(${target} PRIVATE ${dir})
endfunction()

# Called once every target exists: each Qt target reuses the header of its
# kind. Targets without moc are the server and its tools (no Qt), tavrix_data
# is Qt Core only and must not see the widgets: neither takes a header.
function(tavrix_targets_under dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    tavrix_targets_under(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(tavrix_use_precompiled_headers)
  tavrix_targets_under(${CMAKE_SOURCE_DIR} targets)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    get_target_property(automoc ${t} AUTOMOC)
    get_target_property(links ${t} LINK_LIBRARIES)
    set(test_kind OFF)
    if(t STREQUAL "tavrix_test_support" OR "tavrix_test_support" IN_LIST links OR "Qt6::Test" IN_LIST links)
      set(test_kind ON)
    endif()
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" OR (NOT automoc AND NOT test_kind)
       OR t STREQUAL "tavrix_data")
      continue()
    endif()
    if(test_kind)
      target_precompile_headers(${t} REUSE_FROM tavrix_pch_tests)
      target_compile_options(${t} PRIVATE ${TAVRIX_TEST_OPTIONS})
      # Their moc output is included by the test's own source: the unit left is
      # empty, and loading the header into it would cost more than it does.
      get_target_property(sources ${t} SOURCES)
      list(FILTER sources INCLUDE REGEX "\\.h$")
      if(automoc AND NOT sources)
        get_target_property(bindir ${t} BINARY_DIR)
        set_source_files_properties(${bindir}/${t}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${t}
                                    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
    else()
      target_precompile_headers(${t} REUSE_FROM tavrix_pch_widgets)
      if(type STREQUAL "STATIC_LIBRARY")
        set_target_properties(${t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
      endif()
    endif()
  endforeach()
endfunction()
