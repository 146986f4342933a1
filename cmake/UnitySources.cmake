# Compiles a target's sources a few to a translation unit. Most of a test file's compile is the
# framework's templates and the engine headers it shares with its neighbours; eight files in one
# unit compile in some 40 % of their time apart.
#
# The units are written by us rather than by CMake's own unity build, because they name their
# sources by a path relative to the unit: CMake's absolute paths would make every clone in another
# folder miss the compiler cache. Files are batched within their own folder, in name order, so that a
# new file reshuffles only its folder's units. Everything a file declares at namespace scope (its
# anonymous namespace too) is shared with the files of its unit, so test files put their helpers in
# a namespace named after the file.
#
# Files with compile definitions of their own are batched among themselves and keep them: each
# definition set gets its own units.
#
# BEFORE and AFTER give lines written around each file's #include, with @STEM@ standing for the
# file's name without its extension (the fuzz targets rename their entry points this way).
function(vantir_unity_sources target batch_size)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "BEFORE;AFTER" "")
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(unity_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_unity")
  file(MAKE_DIRECTORY "${unity_dir}")

  set(groups "")
  foreach(src IN LISTS sources)
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${src}")
      set(src "${source_dir}/${src}")
    endif()
    # A file with options of its own is compiled alone, as it stands.
    get_source_file_property(options "${src}" COMPILE_OPTIONS)
    if(options)
      continue()
    endif()
    get_source_file_property(defs "${src}" COMPILE_DEFINITIONS)
    get_filename_component(folder "${src}" DIRECTORY)
    file(RELATIVE_PATH folder_key "${source_dir}" "${folder}")
    if(defs)
      set(group "defs_${folder_key}")
    else()
      set(group "plain_${folder_key}")
    endif()
    string(MAKE_C_IDENTIFIER "${group}" group)
    if(NOT group IN_LIST groups)
      list(APPEND groups ${group})
      set(members_${group} "")
      set(defs_${group} "${defs}")
    endif()
    list(APPEND members_${group} "${src}")
  endforeach()

  set(units "")
  foreach(group IN LISTS groups)
    list(SORT members_${group})
    list(LENGTH members_${group} count)
    set(index 0)
    set(unit_number 0)
    while(index LESS count)
      set(unit "${unity_dir}/${group}_${unit_number}.cpp")
      set(text "// Written by the build: see cmake/UnitySources.cmake.\n")
      set(taken 0)
      while(index LESS count AND taken LESS batch_size)
        list(GET members_${group} ${index} src)
        file(RELATIVE_PATH relative "${unity_dir}" "${src}")
        get_filename_component(STEM "${src}" NAME_WE)
        if(arg_BEFORE)
          string(CONFIGURE "${arg_BEFORE}" before @ONLY)
          string(APPEND text "${before}\n")
        endif()
        string(APPEND text "#include \"${relative}\"\n")
        if(arg_AFTER)
          string(CONFIGURE "${arg_AFTER}" after @ONLY)
          string(APPEND text "${after}\n")
        endif()
        set_source_files_properties("${src}" PROPERTIES HEADER_FILE_ONLY ON)
        math(EXPR index "${index} + 1")
        math(EXPR taken "${taken} + 1")
      endwhile()
      # Rewritten only when it changes, so that a new configure rebuilds nothing.
      file(CONFIGURE OUTPUT "${unit}" CONTENT "${text}" @ONLY)
      if(defs_${group})
        set_source_files_properties("${unit}" PROPERTIES COMPILE_DEFINITIONS "${defs_${group}}")
      endif()
      # A unit's files are all its main file: a class of one file deriving from another's
      # file-local class is no header's doing.
      set_source_files_properties("${unit}" PROPERTIES COMPILE_OPTIONS $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
      list(APPEND units "${unit}")
      math(EXPR unit_number "${unit_number} + 1")
    endwhile()
  endforeach()
  target_sources(${target} PRIVATE ${units})
endfunction()
