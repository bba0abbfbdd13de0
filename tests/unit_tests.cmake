# add_unit_tests(<library> [LIBRARIES ...] [LABELS ...] [SOURCES ...]): one gtest executable for
# every *_test.cpp in the calling directory, linked to <library>. Every case is labelled "unit"
# (run again under ASan and UBSan); files named *_threads_test.cpp, or every file when LABELS
# names "threads", are labelled "threads" too and run again under ThreadSanitizer. Every case
# gets the offscreen Qt platform and the source folder.
function(add_unit_tests library)
  cmake_parse_arguments(ARG "" "" "LABELS;LIBRARIES;SOURCES" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(source ${tests})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${library} ${ARG_LIBRARIES} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_definitions(${name} PRIVATE MEMEFINDER_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    set(labels unit ${ARG_LABELS})
    if(name MATCHES "_threads_test$")
      list(APPEND labels threads)
    endif()
    list(REMOVE_DUPLICATES labels)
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
  endforeach()
endfunction()
