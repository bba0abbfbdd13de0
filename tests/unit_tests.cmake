# add_unit_tests(<library> [LABELS ...]): one gtest executable for every *_test.cpp in the
# calling directory, linked to <library>, labelled "unit" (run again under ASan and UBSan).
function(add_unit_tests library)
  cmake_parse_arguments(ARG "" "" "LABELS;LIBRARIES" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(source ${tests})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${library} ${ARG_LIBRARIES} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS "unit;${ARG_LABELS}" ENVIRONMENT "MEMEFINDER_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  endforeach()
endfunction()
