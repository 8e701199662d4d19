# The ready-to-install folder build/win32/dist: the plug-in, libhunspell.dll
# and the dictionary, exactly what a user copies next to the host's plug-ins.
# The same run-time files also go into bin/ of every build, because the tools
# and tests look for them beside their own module.

set(TIVREL_DICTIONARY_DIR /usr/share/hunspell CACHE PATH
  "Folder with the Serbian Cyrillic Hunspell dictionary sr_RS.aff/.dic")
set(TIVREL_HUNSPELL_DLL ${PROJECT_SOURCE_DIR}/build/deps/hunspell-win32/libhunspell.dll CACHE FILEPATH
  "libhunspell.dll cross-built by scripts/build-hunspell-dll")
set(TIVREL_SPECIAL_WORDS ${PROJECT_SOURCE_DIR}/data/sr_BA_cyr.wqsw)

set(tivrel_dict_aff ${TIVREL_DICTIONARY_DIR}/sr_RS.aff)
set(tivrel_dict_dic ${TIVREL_DICTIONARY_DIR}/sr_RS.dic)
foreach(f ${tivrel_dict_aff} ${tivrel_dict_dic})
  if(NOT EXISTS ${f})
    message(FATAL_ERROR "Dictionary file ${f} not found (package hunspell-sr; run scripts/bootstrap)")
  endif()
endforeach()

# The special-words file is optional; adding it later must reconfigure, so
# the folder that will hold it is watched.
if(EXISTS ${TIVREL_SPECIAL_WORDS})
  set(tivrel_special_words ${TIVREL_SPECIAL_WORDS})
else()
  set(tivrel_special_words "")
endif()
get_filename_component(tivrel_special_words_dir ${TIVREL_SPECIAL_WORDS} DIRECTORY)
if(EXISTS ${tivrel_special_words_dir})
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${tivrel_special_words_dir})
else()
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR})
endif()

# tivrel_copy_file(FROM TO LISTVAR): a build step copying FROM to TO whenever
# FROM changes; TO is appended to LISTVAR. The touch keeps the copy newer than
# its input even where the copy preserves the time stamp.
function(tivrel_copy_file from to listvar)
  add_custom_command(OUTPUT ${to}
    COMMAND ${CMAKE_COMMAND} -E copy ${from} ${to}
    COMMAND ${CMAKE_COMMAND} -E touch ${to}
    DEPENDS ${from}
    COMMENT "Copying ${to}"
    VERBATIM)
  set(${listvar} ${${listvar}} ${to} PARENT_SCOPE)
endfunction()

# Dictionary and special words under the plug-in's names, beside the binaries.
set(tivrel_bin_dir ${CMAKE_BINARY_DIR}/bin)
set(tivrel_bin_files "")
tivrel_copy_file(${tivrel_dict_aff} ${tivrel_bin_dir}/sr_BA_cyr.aff tivrel_bin_files)
tivrel_copy_file(${tivrel_dict_dic} ${tivrel_bin_dir}/sr_BA_cyr.dic tivrel_bin_files)
if(tivrel_special_words)
  tivrel_copy_file(${tivrel_special_words} ${tivrel_bin_dir}/sr_BA_cyr.wqsw tivrel_bin_files)
endif()

if(WIN32)
  # The DLL is built outside CMake (Debian's source, its own flags); this step
  # only runs the script when the DLL is missing or the script or one of its
  # inputs (exports, patches, the shared runtime release) changed. The Wine smoke test stays with
  # scripts/bootstrap, so a build never needs Wine.
  file(GLOB tivrel_hunspell_dll_inputs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/scripts/hunspell-dll/*)
  # The runtime release that the plug-in and the library share.
  list(APPEND tivrel_hunspell_dll_inputs ${PROJECT_SOURCE_DIR}/src/plugin/static_runtime_win32.cpp
    ${PROJECT_SOURCE_DIR}/src/plugin/static_runtime_win32.h)
  add_custom_command(OUTPUT ${TIVREL_HUNSPELL_DLL}
    COMMAND ${CMAKE_COMMAND} -E env TIVREL_SKIP_HUNSPELL_SMOKE=1 ${PROJECT_SOURCE_DIR}/scripts/build-hunspell-dll
    DEPENDS ${PROJECT_SOURCE_DIR}/scripts/build-hunspell-dll ${tivrel_hunspell_dll_inputs}
    COMMENT "Cross-building libhunspell.dll"
    VERBATIM)
  tivrel_copy_file(${TIVREL_HUNSPELL_DLL} ${tivrel_bin_dir}/libhunspell.dll tivrel_bin_files)

  set(tivrel_dist_dir ${CMAKE_BINARY_DIR}/dist)
  set(tivrel_dist_files "")
  tivrel_copy_file(${TIVREL_HUNSPELL_DLL} ${tivrel_dist_dir}/libhunspell.dll tivrel_dist_files)
  tivrel_copy_file(${tivrel_dict_aff} ${tivrel_dist_dir}/sr_BA_cyr.aff tivrel_dist_files)
  tivrel_copy_file(${tivrel_dict_dic} ${tivrel_dist_dir}/sr_BA_cyr.dic tivrel_dist_files)
  if(tivrel_special_words)
    tivrel_copy_file(${tivrel_special_words} ${tivrel_dist_dir}/sr_BA_cyr.wqsw tivrel_dist_files)
  endif()
  # The user manual, compiled from docs/help with Free Pascal's chmcmd
  # (Debian's fp-utils) in a copy of the sources, so that the source tree
  # stays clean.
  find_program(TIVREL_CHMCMD chmcmd)
  if(NOT TIVREL_CHMCMD)
    message(FATAL_ERROR "chmcmd not found (package fp-utils; run scripts/bootstrap)")
  endif()
  file(GLOB tivrel_help_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/help/*)
  set(tivrel_help_dir ${CMAKE_BINARY_DIR}/help)
  set(tivrel_help_chm ${tivrel_help_dir}/TivrelSpellerOLH.chm)
  file(MAKE_DIRECTORY ${tivrel_help_dir})
  add_custom_command(OUTPUT ${tivrel_help_chm}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/docs/help ${tivrel_help_dir}
    COMMAND ${TIVREL_CHMCMD} --verbosity 1 TivrelSpellerOLH.hhp
    COMMAND ${CMAKE_COMMAND} -E touch ${tivrel_help_chm}
    WORKING_DIRECTORY ${tivrel_help_dir}
    DEPENDS ${tivrel_help_sources}
    COMMENT "Compiling the help file TivrelSpellerOLH.chm"
    VERBATIM)
  tivrel_copy_file(${tivrel_help_chm} ${tivrel_dist_dir}/TivrelSpellerOLH.chm tivrel_dist_files)
  tivrel_copy_file(${tivrel_help_chm} ${tivrel_bin_dir}/TivrelSpellerOLH.chm tivrel_bin_files)
  add_custom_target(dist ALL DEPENDS ${tivrel_dist_files})

  # The plug-in joins dist at the end of the top-level directory, so that it
  # is found wherever and whenever the target is defined.
  function(tivrel_dist_plugin)
    if(TARGET tivrel_plugin_dll)
      set(plugin ${CMAKE_BINARY_DIR}/dist/TivrelQASpellerH_sr_BA_cyr.dll)
      set(built ${CMAKE_BINARY_DIR}/bin/TivrelQASpellerH_sr_BA_cyr.dll)
      add_custom_command(OUTPUT ${plugin}
        COMMAND ${CMAKE_COMMAND} -E copy ${built} ${plugin}
        COMMAND ${CMAKE_COMMAND} -E touch ${plugin}
        DEPENDS tivrel_plugin_dll ${built}
        COMMENT "Copying ${plugin}"
        VERBATIM)
      add_custom_target(tivrel_dist_plugin DEPENDS ${plugin})
      add_dependencies(dist tivrel_dist_plugin)
    else()
      message(STATUS "dist: no target tivrel_plugin_dll yet; dist holds the library and dictionary only")
    endif()
  endfunction()
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL tivrel_dist_plugin)
endif()

add_custom_target(tivrel_runtime_files ALL DEPENDS ${tivrel_bin_files})
