# Helpers that give every folder the same kind of target.
#
#   vk_platform_library(NAME SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
#     a shared library of the platform stand-in: one copy per process, shared
#     by the host and the modules it loads.
#   vk_test(NAME SOURCES ... [DEPS ...] [LABEL unit|e2e] [SHARDS n])
#     a GoogleTest executable registered with CTest, each test on its own;
#     with SHARDS the executable runs as n CTest tests, each of a share of its
#     tests, so that what they share (the end-to-end exports) is made once per
#     process while the shares run side by side.

# What the tests, the benchmarks and the host see: the platform and every
# folder of the module. The module's own folders see less (VkLayers.cmake).
set(VK_PLATFORM_INCLUDE_ROOT ${PROJECT_SOURCE_DIR}/platform)
set(VK_INCLUDE_ROOTS ${VK_PLATFORM_INCLUDE_ROOT} ${PROJECT_SOURCE_DIR}/src)

function(vk_platform_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${VK_PLATFORM_INCLUDE_ROOT})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

function(vk_test name)
  cmake_parse_arguments(ARG "" "LABEL;SHARDS" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${VK_INCLUDE_ROOTS} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    VK_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VK_BIN_DIR="${VK_BIN_DIR}")
  if(ARG_SHARDS)
    # Tests that share what a process has made (the exported house) run as a
    # few processes, each of its share of the tests, instead of one process
    # per test; a high cost starts them first, beside the many short tests.
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${name}/${shard} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
      set_tests_properties(${name}/${shard} PROPERTIES LABELS ${ARG_LABEL} TIMEOUT 1200 COST 1000
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
  else()
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES LABELS ${ARG_LABEL} TIMEOUT 300)
  endif()
endfunction()

#   vk_loadable_module(TARGET NAME <ModuleName> SOURCES ... [DEPS ...])
#     a module the dynamic linker opens by name: lib<ModuleName>.so in the bin
#     folder, exporting only its entry points.
function(vk_loadable_module target)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_library(${target} MODULE ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${ARG_NAME} PREFIX "lib" SUFFIX ".so"
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${target} PRIVATE ${VK_INCLUDE_ROOTS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
endfunction()
