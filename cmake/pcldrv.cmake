# Helpers shared by the folders' CMakeLists.

# pcl_add_gtest(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest program; its tests are listed to CTest when CTest runs.
function(pcl_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_property(TARGET ${name} PROPERTY PCL_TEST_ONLY ON)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} pcl_test_support GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "PCLDRV_TEST_TMP=${CMAKE_BINARY_DIR}/test-roots")
endfunction()

# pcl_export_library(<target> <file base name>): a deliverable shared library
# named as the driver loads it ("dmaccess.so"), without the "lib" prefix.
function(pcl_export_library target base)
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${base} SUFFIX ".so")
endfunction()

# ---- resources ----
set(_PCL_TOOLS_DIR ${CMAKE_CURRENT_LIST_DIR}/../tools)

# pcl_need_rsc_tool(): makes sure the resource compiler (pclrsc) and its
# writer library (rsc_writer) are targets of this build, also in build trees
# that leave the tools folder out.
function(pcl_need_rsc_tool)
  if(NOT TARGET pclrsc)
    add_subdirectory(${_PCL_TOOLS_DIR}/rsc ${CMAKE_BINARY_DIR}/rsc)
  endif()
endfunction()

# pcl_add_resources(<target> <script>): compiles the resource script into a
# C++ source in the build tree and adds it to the target, which then carries
# the resources as its own (LoadStringW on its module handle finds them).
function(pcl_add_resources target script)
  pcl_need_rsc_tool()
  get_filename_component(script_abs ${script} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(stem ${script} NAME_WE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_${stem}_resources.cpp)
  # A deliverable's version resource (pcl_version_resource) comes with its
  # other resources: a module carries one table.
  add_custom_command(OUTPUT ${out}
    COMMAND pclrsc --cpp ${script_abs} ${out} --depfile ${out}.d
            --version "$<TARGET_PROPERTY:${target},PCL_FILE_VERSION>"
            --description "$<TARGET_PROPERTY:${target},PCL_FILE_DESCRIPTION>"
    DEPENDS pclrsc ${script_abs}
    DEPFILE ${out}.d
    COMMENT "Compiling resources ${script} for ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
  set_property(TARGET ${target} PROPERTY PCL_HAS_RESOURCES TRUE)
  # Every module carries its table under the same exported names, found on
  # its own handle; the sanitizer would take a program and a library that
  # both carry one for one global defined twice. The table is constant data
  # of our own compiler, so it is left out of the address checks.
  if(PCLDRV_SANITIZE)
    set_source_files_properties(${out} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -fno-sanitize=address)
  endif()
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "EXECUTABLE")
    # A program's resources are found through its exported symbols.
    set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
  endif()
endfunction()

# pcl_version_resource(<target> <description>): the deliverable library
# carries a version resource (FileVersion, ProductVersion: the project's
# version; FileDescription: <description>), as the version update reads from
# an installed driver's files. It joins the target's resources; a target
# without any gets a table of its own at the end of its folder's list.
function(pcl_version_resource target description)
  set_target_properties(${target} PROPERTIES PCL_FILE_VERSION ${PROJECT_VERSION}
                                             PCL_FILE_DESCRIPTION "${description}")
  cmake_language(EVAL CODE "cmake_language(DEFER CALL _pcl_version_only [[${target}]])")
endfunction()

function(_pcl_version_only target)
  get_target_property(has ${target} PCL_HAS_RESOURCES)
  if(NOT has)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rsc)
    if(NOT EXISTS ${script})
      file(WRITE ${script} "# No resources but the version resource, which pclrsc adds.\n")
    endif()
    pcl_add_resources(${target} ${script})
  endif()
endfunction()

# pcl_add_resource_module(<name> <script> <output file name>): builds the
# resource module <output file name> into <build>/bin; <name> is the target
# that makes it (part of the default build).
function(pcl_add_resource_module name script output)
  pcl_need_rsc_tool()
  get_filename_component(script_abs ${script} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  if(CMAKE_LIBRARY_OUTPUT_DIRECTORY)
    set(out ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/${output})
  else()
    set(out ${CMAKE_BINARY_DIR}/bin/${output})
  endif()
  add_custom_command(OUTPUT ${out}
    COMMAND pclrsc --module ${script_abs} ${out} --depfile ${CMAKE_CURRENT_BINARY_DIR}/${name}.d
    DEPENDS pclrsc ${script_abs}
    DEPFILE ${CMAKE_CURRENT_BINARY_DIR}/${name}.d
    COMMENT "Compiling resource module ${output}"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${out})
endfunction()

# ---- the product ----

# pcl_test_only(<targets...>): targets that only tests and benchmarks use
# (fixtures, recording variants of stand-ins, fake libraries). The product
# target leaves them out; every other target is part of the product.
function(pcl_test_only)
  foreach(t ${ARGN})
    set_property(TARGET ${t} PROPERTY PCL_TEST_ONLY ON)
  endforeach()
endfunction()

function(_pcl_collect_product dir out)
  get_property(excluded DIRECTORY ${dir} PROPERTY EXCLUDE_FROM_ALL)
  if(excluded)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  set(found "")
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(kind ${t} TYPE)
    get_target_property(test_only ${t} PCL_TEST_ONLY)
    get_target_property(not_all ${t} EXCLUDE_FROM_ALL)
    if(NOT kind STREQUAL "INTERFACE_LIBRARY" AND NOT test_only AND NOT not_all)
      list(APPEND found ${t})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _pcl_collect_product(${sub} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# pcl_add_product_target(): `product` builds what the system ships and the
# host programs run (the deliverables, the platform layer, the stand-ins,
# the host programs, the tools and the sample printer) without the tests and
# benchmarks. Called last by the top-level list, so it sees every target.
function(pcl_add_product_target)
  _pcl_collect_product(${CMAKE_SOURCE_DIR} targets)
  add_custom_target(product)
  if(targets)
    add_dependencies(product ${targets})
  endif()
endfunction()
