vk_test(tessellation_mesh_tests
  SOURCES
    ../ifc/ifc_test_model.cpp
    ../geometry/geometry_run.cpp
    solid_shapes.cpp
    mesh_test_shapes.cpp
    tessellation_mesh_test.cpp
    mesh_euler_cleanup_test.cpp
    triangle_mesh_merge_test.cpp
  DEPS wq_core)
