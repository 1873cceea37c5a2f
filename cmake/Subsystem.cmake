# One library per folder: every .cpp beside the CMakeLists is part of it, every .cpp in tests/
# goes into one GoogleTest program for it. DEPENDS are the libraries it may include and link.
function(add_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;TEST_DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  # A library of headers only is an interface library until it gets sources.
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope}
    "${CMAKE_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/generated")
  target_link_libraries(${name} ${scope} ${ARG_DEPENDS})

  file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp")
  # A fuzz tree builds only the fuzz targets; the unit tests run in the sanitizer tree.
  if(tests AND NOT FUZZ)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${name} testsupport ${ARG_TEST_DEPENDS}
      GTest::gtest GTest::gtest_main)
    target_compile_definitions(${name}_tests PRIVATE
      TESTDATA_DIR="${CMAKE_SOURCE_DIR}/testdata")
    gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
