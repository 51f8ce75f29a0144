# Shared shapes of the project's targets.

# One precompiled header for the whole tree: every target reuses it, so Qt's
# headers are parsed once per build instead of once per target.
add_library(orvane_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
target_link_libraries(orvane_pch PUBLIC Qt5::Core Qt5::Gui)
target_precompile_headers(orvane_pch PRIVATE ${CMAKE_CURRENT_LIST_DIR}/pch.h)

function(orvane_use_pch target)
    target_link_libraries(${target} PRIVATE Qt5::Core Qt5::Gui)
    target_precompile_headers(${target} REUSE_FROM orvane_pch)
endfunction()

# orvane_add_library(<name> [EXCLUDE <files...>] LIBS <libs...>)
# Builds the shared library orvane_<name> from every source of the calling
# folder but the excluded ones; its headers are public from the folder itself. The sources are
# compiled in batches (ORVANE_UNITY_BUILD), so the headers they share are
# read once a batch: a source must not rely on another's file-local names
# staying out of its way.
function(orvane_add_library name)
    cmake_parse_arguments(ARG "" "" "EXCLUDE;LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    foreach(excluded ${ARG_EXCLUDE})
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    endforeach()
    add_library(orvane_${name} SHARED ${sources})
    target_include_directories(orvane_${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(orvane_${name} PUBLIC ${ARG_LIBS})
    orvane_use_pch(orvane_${name})
    orvane_use_unity_build(orvane_${name})
    orvane_rerun_moc_on_new_sources(orvane_${name} "${sources}")
endfunction()

# With Ninja, a target's moc step reruns only when a file it read last time
# changed, so a source or header newly added to a folder's glob would go
# without its moc output. When the target's list of sources changes, its moc
# step's stamp is removed, which makes the step run again.
function(orvane_rerun_moc_on_new_sources target sources)
    set(autogen_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen)
    set_target_properties(${target} PROPERTIES AUTOGEN_BUILD_DIR ${autogen_dir})
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
    string(REPLACE ";" "\n" lines "${sources}")
    set(previous "")
    if(EXISTS ${list_file})
        file(READ ${list_file} previous)
    endif()
    if(NOT previous STREQUAL "${lines}")
        file(WRITE ${list_file} "${lines}")
        file(REMOVE ${autogen_dir}/timestamp)
    endif()
endfunction()

function(orvane_use_unity_build target)
    set_target_properties(${target} PROPERTIES
        UNITY_BUILD ${ORVANE_UNITY_BUILD}
        UNITY_BUILD_BATCH_SIZE ${ORVANE_UNITY_BATCH_SIZE})
endfunction()
