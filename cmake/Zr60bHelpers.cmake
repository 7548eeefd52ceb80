# One static library per area, its sources found by glob so that adding a file needs no edit here;
# SOURCES names them instead where one folder holds two libraries, EXCLUDE leaves out files of the
# folder that belong to its program (main.cpp). The folder's parent is on the include path, so
# headers are named by area ("data/Download.h"); INCLUDES adds more folders to it.
function(zr60b_area_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES;EXCLUDE;INCLUDES" ${ARGN})
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  foreach(file ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/.. ${ARG_INCLUDES})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# Every tst_*.cpp in the calling folder becomes one Qt Test executable and one ctest test.
function(zr60b_add_tests prefix)
  cmake_parse_arguments(ARG "" "LABEL" "LIBS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(src ${tests})
    get_filename_component(base ${src} NAME_WE)
    set(target ${prefix}_${base})
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} zr60b_testsupport Qt6::Test)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME ${target} COMMAND ${target} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    set_tests_properties(${target} PROPERTIES LABELS ${ARG_LABEL} TIMEOUT 120
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZR60B_BIN_DIR=${ZR60B_PROGRAM_FOLDER}")
  endforeach()
endfunction()
