# The folders of the export module (src/<folder>) as layers, from the bottom
# up. Each folder is a static library that links the folder below it, and so
# every folder below; its code sees only its own folder, the folders below it
# and the platform. README.md's Layout section lists the same order.
set(VK_EXPORT_LAYERS
  run
  ifc
  geometry
  placement
  selection
  properties
  materials
  representation
  exporters
  structure
  module)

# A folder sees what its include root holds: a link to src/<folder> for
# itself and each folder below it, nothing for the folders above. An include
# of a higher folder ("exporters/x.h" from src/geometry/) therefore fails with
# "No such file or directory", naming the file and line that asked for it.
function(vk_layer_include_root folder out)
  list(FIND VK_EXPORT_LAYERS ${folder} position)
  set(root ${CMAKE_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${root})
  set(index 0)
  foreach(layer ${VK_EXPORT_LAYERS})
    if(index LESS_EQUAL position)
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${layer} ${root}/${layer} SYMBOLIC)
    else()
      # A link left from an earlier order; removing a link leaves its target alone.
      file(REMOVE ${root}/${layer})
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

#   vk_export_folder(FOLDER SOURCES ... [DEPS ...])
#     the static library wq_<folder> of src/<folder>, linking the folder
#     below it and DEPS (libraries outside the module). Every header of the
#     folder is compiled on its own too, so that a header that includes a
#     higher folder (or misses an include) fails the build even when no
#     source of its own folder includes it.
function(vk_export_folder folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  list(FIND VK_EXPORT_LAYERS ${folder} position)
  if(position LESS 0)
    message(FATAL_ERROR "src/${folder} is not one of the layers of cmake/VkLayers.cmake")
  endif()
  vk_layer_include_root(${folder} root)

  add_library(wq_${folder} STATIC ${ARG_SOURCES})
  target_include_directories(wq_${folder} PRIVATE ${root})
  target_link_libraries(wq_${folder} PUBLIC vk_export_platform ${ARG_DEPS})
  if(position GREATER 0)
    math(EXPR below "${position} - 1")
    list(GET VK_EXPORT_LAYERS ${below} lower)
    target_link_libraries(wq_${folder} PUBLIC wq_${lower})
  endif()

  file(GLOB headers RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(checks)
  foreach(header ${headers})
    string(REPLACE ".h" ".cpp" check ${CMAKE_BINARY_DIR}/layers/checks/${folder}/${header})
    file(CONFIGURE OUTPUT ${check} CONTENT "#include \"${folder}/${header}\"\n")
    list(APPEND checks ${check})
  endforeach()
  if(checks)
    add_library(wq_${folder}_headers OBJECT ${checks})
    target_include_directories(wq_${folder}_headers PRIVATE ${root})
    target_link_libraries(wq_${folder}_headers PRIVATE vk_export_platform ${ARG_DEPS})
  endif()
endfunction()
