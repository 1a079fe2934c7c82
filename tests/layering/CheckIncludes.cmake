# Fails, naming the files, when code includes a library its layer must not
# see: the application includes no platform or JSON library, directly or
# through the headers it includes, and no header of the engine or of the
# shared code shows a platform library to its users (those stay in the
# implementation files, linked privately).
#   cmake -DSOURCE_DIR=... -P CheckIncludes.cmake

cmake_minimum_required(VERSION 3.20)

set(platform "SDL|curl/|spng|apriltag|libv4l2|linux/videodev2|simdjson|zbar")
# Headers that only their library's own source files include, working on the
# library's types directly.
set(internal engine/front/SurfaceCompositor.h common/WireReader.h)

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

# The headers through which the application's registration code reaches the
# JSON readers of its components: the composition root may include them, the
# rest of the application includes none of them.
set(json_gateways engine/scene/ComponentRegistry.h)

# The project headers `file` includes directly (by their path from the
# source folder) go to <file>_local, its other includes to <file>_libraries;
# each file is read once.
macro(read_includes file)
  if(NOT DEFINED "${file}_read")
    set("${file}_read" TRUE)
    set("${file}_local" "")
    set("${file}_libraries" "")
    file(STRINGS ${SOURCE_DIR}/${file} found_lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(found_line IN LISTS found_lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" included "${found_line}")
      if(found_line MATCHES "\"" AND EXISTS ${SOURCE_DIR}/${included})
        list(APPEND "${file}_local" ${included})
      else()
        list(APPEND "${file}_libraries" ${included})
      endif()
    endforeach()
  endif()
endmacro()

# Appends to `offending` every application file that reaches `libraries`
# through the project headers it includes, however deep, naming the header
# that includes the library; the walk does not enter `stops`.
macro(check_reach libraries stops)
  file(GLOB_RECURSE app_files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp)
  foreach(start IN LISTS app_files)
    set(seen ${start})
    set(todo ${start})
    set(reached "")
    while(todo AND NOT reached)
      list(POP_BACK todo current)
      read_includes(${current})
      foreach(library IN LISTS ${current}_libraries)
        if(library MATCHES "^(${libraries})" AND NOT current IN_LIST internal)
          set(reached "${current}: <${library}>")
          break()
        endif()
      endforeach()
      foreach(next IN LISTS ${current}_local)
        if(NOT next IN_LIST seen AND NOT next IN_LIST ${stops})
          list(APPEND seen ${next})
          list(APPEND todo ${next})
        endif()
      endforeach()
    endwhile()
    if(reached AND NOT start STREQUAL current)
      list(APPEND offending "${start} reaches ${reached}")
    endif()
  endforeach()
endmacro()

set(offending "")
check_includes("${platform}|nlohmann/" "app/*.h" "app/*.cpp")
check_includes("${platform}" "engine/*.h" "common/*.h")
set(no_stops "")
check_reach("${platform}" no_stops)
check_reach("nlohmann/" json_gateways)

if(offending)
  list(JOIN offending "\n  " text)
  message(FATAL_ERROR "includes across the layers:\n  ${text}")
endif()
