# The one version number of the product (project(VERSION) in the top
# CMakeLists.txt): a generated header for the version resources and the
# code, and a version resource for each Windows tool.

if(NOT PROJECT_VERSION_TWEAK)
  set(PROJECT_VERSION_TWEAK 0)
endif()
set(tivrel_version_dir ${PROJECT_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${tivrel_version_dir}/tivrel_version.h @ONLY)
add_library(tivrel_version INTERFACE)
target_include_directories(tivrel_version INTERFACE ${tivrel_version_dir})

if(WIN32)
  enable_language(RC)
endif()

# tivrel_tool_version(TARGET DESCRIPTION): a version resource for a Windows
# executable, named after its output name.
function(tivrel_tool_version target description)
  if(NOT WIN32)
    return()
  endif()
  set(tivrel_name ${target})
  set(tivrel_description ${description})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/tool_version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  target_link_libraries(${target} PRIVATE tivrel_version)
endfunction()
