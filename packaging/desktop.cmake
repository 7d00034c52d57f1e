# Run at install time: writes the desktop entry with the absolute path of the
# launcher under the prefix installed to (known only then), quoted and escaped
# as desktop entries require.
# In: ORV_DESKTOP_IN (template), ORV_DESKTOP_TMP (folder for the made file),
#     ORV_DESKTOP_BINDIR and ORV_DESKTOP_APPSDIR (below the prefix).
set(_launcher "${CMAKE_INSTALL_PREFIX}/${ORV_DESKTOP_BINDIR}/orvista")
if(_launcher MATCHES "[\n\r]")
  message(FATAL_ERROR "The install prefix contains a line break; a desktop entry cannot name it.")
endif()
# Inside the quoted argument: \ " ` $ take a backslash; % doubles.
string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" _exec "${_launcher}")
string(REPLACE "%" "%%" _exec "${_exec}")
# Then the value's own escape: every backslash doubles.
string(REPLACE "\\" "\\\\" ORV_DESKTOP_EXEC "\"${_exec}\"")
configure_file("${ORV_DESKTOP_IN}" "${ORV_DESKTOP_TMP}/orvista.desktop" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${ORV_DESKTOP_APPSDIR}" TYPE FILE
  FILES "${ORV_DESKTOP_TMP}/orvista.desktop")
