# The extrusion, profile and sweep sources of the geometry folder.
target_sources(wq_geometry PRIVATE
  brep_extrusion.cpp
  curve_loop_profiles.cpp
  extrusion_profile_data.cpp
  loop_tree.cpp
  surface_model_body.cpp
  sweep_path_frames.cpp
  swept_solid_analyzer.cpp
  swept_solid_exporter.cpp)
