#pragma once
// Line weights: a line is drawn with a pen number (1 the thinnest), and the
// model's pen-width table gives each number its width. The database reaches
// the table through its application information of type kPenWidthTableInfo,
// which names the table element. Widths are internal lengths (feet).

#include "hv/vk_hv_element.h"
#include "kernel/vk_array.h"

// The widths of the pens at one drawing scale.
class VkHvPenInfoForScale {
 public:
  // The width of pen number (1 first); 0 for a number the table does not hold.
  double getPen(int number) const;
  int numPens() const { return static_cast<int>(m_widths.size()); }
  void setPens(VkArray<double> widths) { m_widths = std::move(widths); }

 private:
  VkArray<double> m_widths;
};

// The pens of the model: the draft pens are those of annotations, the same at
// every view scale.
class VkHvPenWidthTable {
 public:
  const VkHvPenInfoForScale& getDraftPenInfo() const { return m_draft; }
  VkHvPenInfoForScale& draftPenInfo() { return m_draft; }

 private:
  VkHvPenInfoForScale m_draft;
};

class VkHvPenWidthTableElem : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvPenWidthTableElem);

 public:
  const VkHvPenWidthTable* getPenWidthTable() const { return &m_table; }
  VkHvPenWidthTable& penWidthTable() { return m_table; }

 private:
  VkHvPenWidthTable m_table;
};

// Where the model's pen-width table is.
class VkHvPenWidthTableInfo : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkHvPenWidthTableInfo);

 public:
  // The table element; null before one is set.
  const VkHvObjectId& getPenWidthTableElemId() const { return m_table; }
  void setPenWidthTableElemId(const VkHvObjectId& id) { m_table = id; }

 private:
  VkHvObjectId m_table;
};

// The widths a model has when its file names none, pen 1 first (feet).
VkArray<double> vkhvDefaultPenWidths();
