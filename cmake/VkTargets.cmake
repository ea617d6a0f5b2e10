# Helpers that give every folder the same kind of target.
#
#   vk_platform_library(NAME SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
#     a shared library of the platform stand-in: one copy per process, shared
#     by the host and the modules it loads.
#   vk_test(NAME SOURCES ... [DEPS ...] [LABEL unit|e2e] [SHARED_FOLDER])
#     a GoogleTest executable registered with CTest, each test on its own
#     (in the sanitizer build, a few shares of its tests);
#     with SHARED_FOLDER its tests find in VK_TEST_SHARED_DIR a folder that
#     every test process of one CTest run shares (emptied before the first,
#     removed after the last), where what they all read (the end-to-end
#     exports of the sample house) is made once per run, and they start
#     before the short tests.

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
  cmake_parse_arguments(ARG "SHARED_FOLDER" "LABEL" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${VK_INCLUDE_ROOTS} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    VK_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VK_BIN_DIR="${VK_BIN_DIR}")
  set(properties LABELS ${ARG_LABEL} TIMEOUT 300)
  if(ARG_SHARED_FOLDER)
    # One process per test lets CTest spread the long end-to-end tests over
    # every core; the folder keeps what they share from being made once per
    # process. A high cost starts them before the many short tests, which
    # then fill the cores that the last long ones leave idle.
    set(shared ${CMAKE_CURRENT_BINARY_DIR}/${name}-shared)
    add_test(NAME ${name}/empty-shared-folder COMMAND ${CMAKE_COMMAND} -E rm -rf ${shared})
    add_test(NAME ${name}/remove-shared-folder COMMAND ${CMAKE_COMMAND} -E rm -rf ${shared})
    set_tests_properties(${name}/empty-shared-folder PROPERTIES LABELS ${ARG_LABEL} FIXTURES_SETUP ${name}-shared)
    set_tests_properties(${name}/remove-shared-folder PROPERTIES LABELS ${ARG_LABEL} FIXTURES_CLEANUP ${name}-shared)
    set(properties LABELS ${ARG_LABEL} TIMEOUT 600 COST 1000 FIXTURES_REQUIRED ${name}-shared
      ENVIRONMENT VK_TEST_SHARED_DIR=${shared})
  elseif(VK_SANITIZE)
    # Under the sanitizers a process takes about a third of a second to start
    # and end, longer than most unit tests run: each executable runs as a few
    # processes, each of a share of its tests. The plain build runs each test
    # on its own, which also shows that none leans on what another left.
    set(shares 4)
    math(EXPR last "${shares} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${name}/${shard} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
      set_tests_properties(${name}/${shard} PROPERTIES LABELS ${ARG_LABEL} TIMEOUT 600
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${shares};GTEST_SHARD_INDEX=${shard}")
    endforeach()
    return()
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ${properties})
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
