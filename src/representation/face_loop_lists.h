#pragma once
// A solid's faces as loops of values (points or point numbers), read in full
// before any instance is written, so that a face that cannot be read leaves
// nothing behind. One list holds every loop's values and one entry per face
// says where its loops end and which is its outer one: no list is made per
// face or loop only to be dropped once the face is written.

#include <cstddef>
#include <span>
#include <vector>

namespace WQ_IFCEXPORT {

template <class Value>
class FaceLoopLists {
 public:
  // Room for the faces of a solid, each of one loop of usualCorners values.
  void reserve(std::size_t faces, std::size_t usualCorners) {
    m_values.reserve(usualCorners * faces);
    m_loopEnds.reserve(faces);
    m_faces.reserve(faces);
  }

  void appendValue(const Value& value) { m_values.push_back(value); }
  // Ends the loop of the values appended since the last loop ended.
  void endLoop() { m_loopEnds.push_back(m_values.size()); }
  // Ends the face of the loops ended since the last face ended; outer is the
  // index of its outer loop (counted over all the faces' loops).
  void endFace(std::size_t outer) { m_faces.push_back({m_loopEnds.size(), outer}); }

  std::size_t loopCount() const { return m_loopEnds.size(); }
  // The index of the face's first loop, and of the loop after its last.
  std::size_t firstLoopOf(std::size_t face) const { return face == 0 ? 0 : m_faces[face - 1].loopsEnd; }
  std::size_t loopsEndOf(std::size_t face) const { return m_faces[face].loopsEnd; }
  std::size_t outerOf(std::size_t face) const { return m_faces[face].outer; }
  std::span<const Value> loop(std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : m_loopEnds[index - 1];
    return std::span<const Value>(m_values).subspan(begin, m_loopEnds[index] - begin);
  }

 private:
  struct FaceEnd {
    std::size_t loopsEnd;
    std::size_t outer;
  };
  std::vector<Value> m_values;
  std::vector<std::size_t> m_loopEnds;
  std::vector<FaceEnd> m_faces;
};

}  // namespace WQ_IFCEXPORT
