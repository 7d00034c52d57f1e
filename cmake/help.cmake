# The help pages: copied beside the program with the word index that the
# search page reads (a browser opening local files cannot list or fetch them).
file(GLOB ORV_HELP_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/help/*)
set(ORV_HELP_DIR ${ORV_BIN_DIR}/help)
add_custom_command(OUTPUT ${ORV_HELP_DIR}/words.js
  COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/help -DDST=${ORV_HELP_DIR}
    -P ${PROJECT_SOURCE_DIR}/cmake/helpwords.cmake
  DEPENDS ${ORV_HELP_FILES} ${PROJECT_SOURCE_DIR}/cmake/helpwords.cmake
  COMMENT "Help pages and their word index")
add_custom_target(orvhelp ALL DEPENDS ${ORV_HELP_DIR}/words.js)
install(DIRECTORY ${ORV_HELP_DIR} DESTINATION ${ORV_INSTALL_PROGRAM_DIR})
