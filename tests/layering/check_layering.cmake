# Nothing above the platform layers may use the libraries that they wrap: the program, the speech
# server, the uninstaller and the generators' shared code include only our own headers and the
# standard library.
# Run as a test: cmake -DROOT=<source tree> -P check_layering.cmake
set(wrapped "SDL|cairo|pango|glib|fontconfig|xkbcommon|espeak|jpeglib|X11/|libspeechd|speech-dispatcher/|sqlite3")
file(GLOB_RECURSE sources ${ROOT}/parlomat/*.h ${ROOT}/parlomat/*.cpp ${ROOT}/voxhost/*.h ${ROOT}/voxhost/*.cpp
  ${ROOT}/common/*.h ${ROOT}/common/*.cpp ${ROOT}/uninstaller/*.h ${ROOT}/uninstaller/*.cpp)
set(offenders "")
foreach(source ${sources})
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](${wrapped})")
  if(lines)
    list(APPEND offenders "${source}: ${lines}")
  endif()
endforeach()
if(offenders)
  list(JOIN offenders "\n" report)
  message(FATAL_ERROR "These include a library that only platform/ may use:\n${report}")
endif()
