# The face-list, style and tessellated face-set tests of the representation folder.
vk_test(face_sets_tests
  SOURCES
    ../ifc/ifc_test_model.cpp
    ../geometry/geometry_run.cpp
    ../geometry/extrusion_shapes.cpp
    tessellation_fixtures.cpp
    faceted_face_lists_test.cpp
    presentation_styles_test.cpp
    tessellated_face_sets_test.cpp
    tessellated_representation_test.cpp
  DEPS wq_core)
