# A shared library under the ABI rules: hidden by default, only ORV_EXPORT
# symbols are visible, found beside the program by file name.
function(orv_shared_library name)
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  add_library(${name} SHARED ${_src})
  target_include_directories(${name} PUBLIC
    ${CMAKE_CURRENT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR}/libs/include)
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  if(NOT ORV_SANITIZE AND NOT ORV_FUZZ)
    # Sanitizer runtimes resolve at load time, so only plain builds insist.
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  target_compile_definitions(${name} PRIVATE ORV_VERSION="${PROJECT_VERSION}")
  orv_export_map(${name} ${name})
endfunction()

# Links target with a version script made from library lib's export list
# (header lib.h, list LIB_FUNCTIONS): nothing else leaves the library.
function(orv_export_map target lib)
  string(TOUPPER ${lib} _upper)
  set(_gen ${target}_exportmap)
  set(_map ${CMAKE_CURRENT_BINARY_DIR}/${target}.map)
  add_executable(${_gen} ${PROJECT_SOURCE_DIR}/cmake/exportmap.cpp)
  target_include_directories(${_gen} PRIVATE
    ${PROJECT_SOURCE_DIR}/libs/${lib}/include ${PROJECT_SOURCE_DIR}/libs/include
    ${PROJECT_SOURCE_DIR}/libs/orvgen/include)
  target_compile_definitions(${_gen} PRIVATE
    ORV_MAP_HEADER="${lib}.h" ORV_MAP_LIST=${_upper}_FUNCTIONS)
  set_target_properties(${_gen} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  add_custom_command(OUTPUT ${_map} COMMAND ${_gen} > ${_map} DEPENDS ${_gen}
    COMMENT "Export list of ${target}")
  add_custom_target(${target}_map DEPENDS ${_map})
  add_dependencies(${target} ${target}_map)
  target_link_options(${target} PRIVATE -Wl,--version-script=${_map})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${_map})
endfunction()

# One test executable per folder under tests/: every *_test.cpp in it.
function(orv_test_dir name dir)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${dir}/*_test.cpp ${dir}/*_fixture.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(test_${name} ${_src})
  target_link_libraries(test_${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  gtest_discover_tests(test_${name}
    WORKING_DIRECTORY ${ORV_BIN_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# Installation: the program, its libraries and the simulator share one program
# folder below the prefix, as they share build/bin; a launcher goes to bin/.
include(GNUInstallDirs)
set(ORV_INSTALL_PROGRAM_DIR lib/orvista CACHE STRING
  "Program folder below the install prefix (program, libraries, simulator)")
function(orv_install_program_files)
  install(TARGETS ${ARGN}
    RUNTIME DESTINATION ${ORV_INSTALL_PROGRAM_DIR}
    LIBRARY DESTINATION ${ORV_INSTALL_PROGRAM_DIR})
  # Installed files bind what the built ones bind: their own folder (and, in
  # a sanitizer build, the sanitizer runtime's folder).
  set_target_properties(${ARGN} PROPERTIES INSTALL_RPATH "${CMAKE_BUILD_RPATH}")
endfunction()
