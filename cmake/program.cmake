# The program's modules: one static library that the program and the tests of
# program modules link. The libraries are not linked: the program binds them at
# run time by file name (platform/dynlib.cpp).
set(ORV_PROGRAM_DIRS app editors instrfiles datasets export panels windows files decode link frame platform)
set(_core_src)
foreach(_d ${ORV_PROGRAM_DIRS})
  file(GLOB_RECURSE _s CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${_d}/*.cpp)
  list(APPEND _core_src ${_s})
endforeach()
list(REMOVE_ITEM _core_src ${PROJECT_SOURCE_DIR}/app/main.cpp ${PROJECT_SOURCE_DIR}/app/fmlogobake.cpp)
# The splash picture, drawn by the build so that the program shows it without
# fonts or painting: a small tool draws it and writes its pixels as a source.
add_executable(orvlogobake ${PROJECT_SOURCE_DIR}/app/fmlogobake.cpp ${PROJECT_SOURCE_DIR}/app/fmlogodraw.cpp)
target_include_directories(orvlogobake PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(orvlogobake PRIVATE Qt6::Gui)
set_target_properties(orvlogobake PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(_logo_baked ${CMAKE_BINARY_DIR}/generated/fmlogobaked.cpp)
add_custom_command(OUTPUT ${_logo_baked}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:orvlogobake> ${_logo_baked}
  DEPENDS orvlogobake
  COMMENT "Drawing the splash picture")
set_source_files_properties(${_logo_baked} PROPERTIES GENERATED TRUE SKIP_AUTOMOC TRUE SKIP_AUTOUIC TRUE)
list(APPEND _core_src ${_logo_baked})
# The program's pictures: SVG drawings compiled into the program.
list(APPEND _core_src ${PROJECT_SOURCE_DIR}/frame/icons/pictures.qrc)

set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)
add_library(orvcore STATIC ${_core_src})
target_include_directories(orvcore PUBLIC
  ${PROJECT_SOURCE_DIR}
  ${PROJECT_SOURCE_DIR}/libs/include
  ${PROJECT_SOURCE_DIR}/libs/orvgen/include
  ${PROJECT_SOURCE_DIR}/libs/orvwav/include
  ${PROJECT_SOURCE_DIR}/libs/orvlng/include
  ${PROJECT_SOURCE_DIR}/libs/orvimg/include)
target_compile_definitions(orvcore PUBLIC ORV_PROGRAM_BINDING=1)
target_link_libraries(orvcore PUBLIC Qt6::Widgets Qt6::PrintSupport Qt6::Network Qt6::Svg ${CMAKE_DL_LIBS})
# The libraries must sit beside whatever links orvcore.
add_dependencies(orvcore orvgen orvlng orvwav orvimg)

if(EXISTS ${PROJECT_SOURCE_DIR}/app/main.cpp)
  add_executable(orvista ${PROJECT_SOURCE_DIR}/app/main.cpp)
  target_link_libraries(orvista PRIVATE orvcore)
endif()
set(CMAKE_AUTOMOC OFF)

# The maker's web address that the Help menu opens; empty: the item only
# reports that there is none.
set(ORV_MAKER_URL "" CACHE STRING "Web address opened by the Help menu's web site item")
set_source_files_properties(${PROJECT_SOURCE_DIR}/frame/help.cpp PROPERTIES
  COMPILE_DEFINITIONS "ORV_MAKER_URL=\"${ORV_MAKER_URL}\"")

# Installed: the program in its program folder, the launcher in bin/ (it finds
# the program folder relative to itself), the desktop entry and the icon.
if(TARGET orvista)
  orv_install_program_files(orvista)
  file(RELATIVE_PATH ORV_BIN_TO_PROGRAM /_/${CMAKE_INSTALL_BINDIR} /_/${ORV_INSTALL_PROGRAM_DIR})
  configure_file(${PROJECT_SOURCE_DIR}/packaging/orvista.in ${CMAKE_BINARY_DIR}/packaging/orvista @ONLY)
  install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/orvista DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/frame/icons/orvista.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(CODE "
    set(ORV_DESKTOP_IN \"${PROJECT_SOURCE_DIR}/packaging/orvista.desktop.in\")
    set(ORV_DESKTOP_TMP \"${CMAKE_BINARY_DIR}/packaging/install\")
    set(ORV_DESKTOP_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
    set(ORV_DESKTOP_APPSDIR \"${CMAKE_INSTALL_DATADIR}/applications\")
    include(\"${PROJECT_SOURCE_DIR}/packaging/desktop.cmake\")")
endif()
