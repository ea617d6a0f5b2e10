# The extrusion, profile and sweep tests of the geometry folder.
vk_test(extrusion_tests
  SOURCES
    ../ifc/ifc_test_model.cpp
    geometry_run.cpp
    extrusion_shapes.cpp
    extrusion_records_test.cpp
    brep_extrusion_test.cpp
    profiles_test.cpp
    extruded_solids_test.cpp
    swept_solid_analysis_test.cpp
    sweep_path_frames_test.cpp
  DEPS wq_core)
