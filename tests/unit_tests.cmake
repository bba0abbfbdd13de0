# add_unit_tests(<library> [LIBRARIES ...] [LABELS ...] [SOURCES ...]): the *_test.cpp files of
# the calling directory as gtest executables linked to <library>, one per directory, as each
# executable costs a link, a test listing and its own build of the SOURCES. The files named *_threads_test.cpp get an executable of their own, so that the
# ThreadSanitizer build compiles only them. Every case is labelled "unit" (run again under
# ASan and UBSan); the cases of the *_threads_test.cpp files, or every case when LABELS names
# "threads", are labelled "threads" too and run again under ThreadSanitizer. ctest still runs
# each case in a process of its own, with the offscreen Qt platform and the source folder.
#
# The executables are <directory>_tests and <directory>_threads_tests; their names are left
# in UNIT_TEST_TARGETS for the calling directory to add its own options. The files of one
# directory share an executable, so two files there cannot name different fixtures alike (the
# test listing after the link stops on it): name a fixture after its file's subject.
function(add_unit_tests library)
  # A build without the GUI has no mf_app: its test directories have nothing to test.
  if(NOT TARGET ${library})
    set(UNIT_TEST_TARGETS "" PARENT_SCOPE)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LABELS;LIBRARIES;SOURCES" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  get_filename_component(area ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(labels unit ${ARG_LABELS})
  list(REMOVE_DUPLICATES labels)
  set(unit_sources ${tests})
  set(thread_sources "")
  if(NOT threads IN_LIST labels)
    list(FILTER unit_sources EXCLUDE REGEX "_threads_test\\.cpp$")
    set(thread_sources ${tests})
    list(FILTER thread_sources INCLUDE REGEX "_threads_test\\.cpp$")
  endif()
  set(targets "")
  if(unit_sources)
    _add_unit_test_executable(${area}_tests "${labels}" ${unit_sources})
    list(APPEND targets ${area}_tests)
    # Qt's headers are half of a Qt test file's compile time. Precompiled, they pay for
    # themselves from about five files on (a test directory that uses Qt has found it by
    # now); the few thread test files and gtest alone would not repay the header's build.
    list(LENGTH unit_sources files)
    if(TARGET Qt6::Widgets AND files GREATER_EQUAL 5)
      target_link_libraries(${area}_tests PRIVATE Qt6::Widgets)
      target_precompile_headers(${area}_tests PRIVATE <gtest/gtest.h> ${MEMEFINDER_QT_PRECOMPILED})
    endif()
  endif()
  if(thread_sources)
    set(thread_labels ${labels} threads)
    _add_unit_test_executable(${area}_threads_tests "${thread_labels}" ${thread_sources})
    list(APPEND targets ${area}_threads_tests)
  endif()
  set(UNIT_TEST_TARGETS ${targets} PARENT_SCOPE)
endfunction()

# One executable of the given test files; reads library and ARG_* from add_unit_tests.
function(_add_unit_test_executable name labels)
  add_executable(${name} ${ARGN} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${library} ${ARG_LIBRARIES} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE MEMEFINDER_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # The test files drive the code under test, which keeps the build's -O2; optimised, their
  # tables of cases and assertions took half as long again to compile, in every build, for
  # nothing a case measures. The sanitizers check them unoptimised all the same.
  target_compile_options(${name} PRIVATE -O0)
  add_dependencies(unit_tests ${name})
  if(threads IN_LIST labels)
    add_dependencies(thread_tests ${name})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_LIST ${name}_cases)
  # gtest_discover_tests flattens list-valued properties, so they are set on the discovered
  # cases by a file of our own that ctest reads after the discovered list.
  set(properties_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
  file(WRITE ${properties_file}
    "if(${name}_cases)\n"
    "  set_tests_properties(\${${name}_cases} PROPERTIES LABELS \"${labels}\" TIMEOUT 120\n"
    "    ENVIRONMENT \"QT_QPA_PLATFORM=offscreen;MEMEFINDER_SOURCE_DIR=${PROJECT_SOURCE_DIR}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${properties_file})
endfunction()
