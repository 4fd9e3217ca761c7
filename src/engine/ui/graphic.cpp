/*
 * Holds the mesh building and lookups that graphics share. Quads and triangles are appended to a
 * UiMesh behind whatever it already holds, so one mesh can carry many pieces.
 */
#include "engine/ui/graphic.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"

namespace ls {

void UiMesh::AddQuad(Rect r, Color c, Vec2 uvMin, Vec2 uvMax) {
  // New indices count from here: a second quad on a fresh mesh has base 4 and uses vertices 4 to
  // 7.
  const int base = static_cast<int>(vertices.size());
  // Texture v runs downwards while local y runs upwards: the top edge takes uvMin.y.
  vertices.push_back({{r.x, r.y}, c, {uvMin.x, uvMax.y}});
  vertices.push_back({{r.x, r.y + r.height}, c, {uvMin.x, uvMin.y}});
  vertices.push_back({{r.x + r.width, r.y + r.height}, c, {uvMax.x, uvMin.y}});
  vertices.push_back({{r.x + r.width, r.y}, c, {uvMax.x, uvMax.y}});
  for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void UiMesh::AddTriangle(Vertex a, Vertex b, Vertex c) {
  const int base = static_cast<int>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  for (int i : {0, 1, 2}) indices.push_back(base + i);
}

// Halves the absolute cross product of each triangle, so winding does not matter and overlapping
// triangles count twice.
float UiMesh::Area() const {
  float sum = 0.0f;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vec2 a = vertices[static_cast<size_t>(indices[i])].pos;
    const Vec2 b = vertices[static_cast<size_t>(indices[i + 1])].pos;
    const Vec2 c = vertices[static_cast<size_t>(indices[i + 2])].pos;
    sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return sum;
}

// Null when the object carries another kind of Transform, in which case Raycast reports no hit.
RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

bool Graphic::Raycast(Vec2 localPoint) const {
  const RectTransform* rt = rectTransform();
  return rt != nullptr && rt->rect().Contains(localPoint);
}

}  // namespace ls
