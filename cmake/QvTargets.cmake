# An object library made of every .cpp in the given folders (not their
# subfolders), so that a new file needs no edit here.
function(qv_object_library name)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} OBJECT ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# Embeds the files below `root` (paths relative to it, such as Image/ZAK1.BMP)
# into a generated source file as the program's resource table.
function(qv_embed_resources target root)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_table.cpp)
  set(deps)
  foreach(f IN LISTS ARGN)
    list(APPEND deps ${root}/${f})
  endforeach()
  add_custom_command(OUTPUT ${out}
    COMMAND qv_embed ${out} ${root} ${ARGN}
    DEPENDS qv_embed ${deps}
    COMMENT "Embedding ${target}")
  add_library(${target} OBJECT ${out})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()
