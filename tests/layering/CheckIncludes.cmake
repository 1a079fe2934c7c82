# Fails, naming the files, when code includes a library its layer must not
# see: the application includes no platform or JSON library, and no header
# of the engine or of the shared code shows a platform library to its users
# (those stay in the implementation files, linked privately).
#   cmake -DSOURCE_DIR=... -P CheckIncludes.cmake

set(platform "SDL|curl/|spng|apriltag|libv4l2|linux/videodev2|simdjson|zbar")
# Headers that only their library's own source files include, working on the
# library's types directly.
set(internal engine/front/SurfaceCompositor.h)

# Appends to `offending` every include of `libraries` (alternatives) in the
# files the globs find.
function(check_includes libraries)
  set(files "")
  foreach(glob IN LISTS ARGN)
    file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${glob})
    list(APPEND files ${found})
  endforeach()
  list(REMOVE_ITEM files ${internal})
  foreach(file IN LISTS files)
    file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*<(${libraries})")
    foreach(line IN LISTS lines)
      string(STRIP "${line}" line)
      list(APPEND offending "${file}: ${line}")
    endforeach()
  endforeach()
  set(offending ${offending} PARENT_SCOPE)
endfunction()

set(offending "")
check_includes("${platform}|nlohmann/" "app/*.h" "app/*.cpp")
check_includes("${platform}" "engine/*.h" "common/*.h")

if(offending)
  list(JOIN offending "\n  " text)
  message(FATAL_ERROR "includes across the layers:\n  ${text}")
endif()
