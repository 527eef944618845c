# Checks that every layer includes only what lies beneath it:
#   cmake -DSOURCE_DIR=... -DWIDGETS_INCLUDE_DIR=... -P CheckIncludes.cmake
# The component never includes a QtWidgets header, nor anything of the
# windows, the demonstration or the tools; each part of the platform layer
# includes only the parts below it.

file(GLOB widget_headers RELATIVE ${WIDGETS_INCLUDE_DIR} ${WIDGETS_INCLUDE_DIR}/*)
list(FILTER widget_headers EXCLUDE REGEX "\\.h$") # the class headers: QWidget, QTableView, ...
list(APPEND widget_headers QtWidgets)

# What a folder of src/ may include from src/, as prefixes of include paths.
set(allowed_platform_core "platform/core/")
set(allowed_platform_streaming "platform/core/;platform/streaming/")
set(allowed_platform_graphics "platform/core/;platform/graphics/")
set(allowed_platform_data "platform/core/;platform/data/")
set(allowed_platform_printing "platform/core/;platform/graphics/;platform/printing/")
set(allowed_platform_controls "platform/")
set(allowed_component "platform/;component/")

set(faults "")
foreach(folder platform/core platform/streaming platform/graphics platform/data
               platform/printing platform/controls component)
  string(REPLACE "/" "_" key ${folder})
  set(allowed ${allowed_${key}})
  file(GLOB_RECURSE files ${SOURCE_DIR}/src/${folder}/*.h ${SOURCE_DIR}/src/${folder}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${includes})
      if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(path ${CMAKE_MATCH_1})
        set(ok FALSE)
        foreach(prefix ${allowed})
          string(FIND "${path}" "${prefix}" at)
          if(at EQUAL 0)
            set(ok TRUE)
          endif()
        endforeach()
        if(NOT ok)
          string(APPEND faults "${file}: includes \"${path}\"\n")
        endif()
      elseif(folder STREQUAL "component" AND line MATCHES "#[ \t]*include[ \t]*<([^>/]+)(/[^>]*)?>")
        list(FIND widget_headers ${CMAKE_MATCH_1} at)
        if(NOT at EQUAL -1)
          string(APPEND faults "${file}: includes the widget header <${CMAKE_MATCH_1}${CMAKE_MATCH_2}>\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes that cross the layers:\n${faults}")
endif()
