# The face-list, style and tessellated face-set tests of the representation folder.
vk_test(face_sets_tests
  SOURCES
    ../ifc/ifc_test_model.cpp
    ../geometry/geometry_run.cpp
    solid_shapes.cpp
    ../geometry/extrusion_shapes.cpp
    tessellation_fixtures.cpp
    faceted_face_lists_test.cpp
    presentation_styles_test.cpp
    tessellated_face_sets_test.cpp
    tessellated_representation_test.cpp
  DEPS wq_core)

# Writes bodies of every schema and runs the schema validator next to the checkout on them.
vk_test(face_sets_schema_tests
  SOURCES
    ../ifc/ifc_test_model.cpp
    ../geometry/geometry_run.cpp
    solid_shapes.cpp
    ../geometry/extrusion_shapes.cpp
    tessellation_fixtures.cpp
    face_sets_schema_test.cpp
  DEPS wq_core)
target_compile_definitions(face_sets_schema_tests PRIVATE IFC_TOOLS_DIR="${PROJECT_SOURCE_DIR}/../shared/tools")
