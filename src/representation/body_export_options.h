#pragma once
// The choices of one body build, given by the exporter that asks for the
// body: whether to look for extrusions (and, where none is found, for swept
// solids), whether the body may move to the placement of the element's
// extrusion record, whether coarse geometry is enough, whether the swept
// profiles are collected per material and whether the items go unstyled.

namespace WQ_IFCEXPORT {

class BodyExportOptions {
 public:
  // Coarse geometry is enough when the run's LevelOfDetail is at most
  // detailThreshold.
  BodyExportOptions(bool tryExtrusion, int detailThreshold);

  bool tryExtrusion() const { return m_tryExtrusion; }
  bool adjustPlacement() const { return m_adjustPlacement; }
  // 1 when coarse geometry is enough, else 0; readers test for exactly 1.
  int coarseGeometry() const { return m_coarseGeometry; }
  bool collectsMaterialProfiles() const { return m_collectMaterialProfiles; }
  bool noStyles() const { return m_noStyles; }

  void setTryExtrusion(bool tryExtrusion) { m_tryExtrusion = tryExtrusion; }
  void setAdjustPlacement(bool adjust) { m_adjustPlacement = adjust; }
  void setCollectMaterialProfiles(bool collect) { m_collectMaterialProfiles = collect; }
  void setNoStyles(bool noStyles) { m_noStyles = noStyles; }

 private:
  bool m_tryExtrusion;
  bool m_adjustPlacement = true;
  int m_coarseGeometry;
  bool m_collectMaterialProfiles = false;
  bool m_noStyles = false;
};

}  // namespace WQ_IFCEXPORT
