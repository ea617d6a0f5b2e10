# The body builder, its records, fallback chain, bounding boxes, shape
# representations and product shapes.
vk_test(body_representation_tests
  SOURCES
    ../ifc/ifc_test_model.cpp
    ../geometry/geometry_run.cpp
    solid_shapes.cpp
    ../geometry/extrusion_shapes.cpp
    body_test_run.cpp
    body_builder_test.cpp
    body_records_test.cpp
    representation_shapes_test.cpp
    surface_model_body_test.cpp
    swept_solid_export_test.cpp
    symbol_maps_test.cpp
  DEPS wq_core)
