/*
 * Turns skeleton JSON into a SkeletonData whose bone and slot references are resolved to indices.
 * LoadSkeletonData reads and parses the file, then hands the document to ParseSkeletonData, which
 * runs a Parser over a new object. Bones, slots, skins and animations are read in that order,
 * because each stage looks names up in what the earlier ones stored. The first bad value throws
 * out of the whole run, and ParseSkeletonData turns that into an error text and a null result, so
 * a half-filled skeleton is not handed out.
 */
#include "engine/skeletal/skeleton_json.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/skeletal/shape_geometry.hpp"
#include "engine/skeletal/skeleton_json_values.hpp"

namespace ls {
namespace {

using namespace skeleton_json;  // NOLINT: the readers are this file's vocabulary

// Writes straight into the given SkeletonData, which must start out empty: bones and slots take
// their index from their place in the JSON array, and that matches their place in the vector only
// if nothing was there before.
class Parser {
 public:
  explicit Parser(SkeletonData& d) : d_(d) {}

  // Only "bones" is required; a document without slots, skins or animations still loads.
  void Run(const json& doc) {
    Obj(doc, "(root)");
    if (const json* sk = Opt(doc, "skeleton")) {
      Obj(*sk, "skeleton");
      // An absent or empty name keeps the one ParseSkeletonData took from the file path.
      if (std::string n = Str(*sk, "name", "skeleton", false); !n.empty()) d_.name = n;
    }
    const json* bones = Opt(doc, "bones");
    if (bones == nullptr) Fail("bones", "missing");
    ParseBones(Arr(*bones, "bones"));
    if (const json* slots = Opt(doc, "slots")) ParseSlots(Arr(*slots, "slots"));
    // Called even without a "skins" entry, because it creates the default skin that later steps
    // reach through skins.front().
    ParseSkins(Opt(doc, "skins"));
    CheckSetupAttachments();
    if (const json* anims = Opt(doc, "animations")) {
      // items() walks a JSON object by sorted key, not in file order, so animations are stored
      // alphabetically.
      for (auto& [name, a] : Obj(*anims, "animations").items()) ParseAnimation(name, a, "animations." + name);
    }
  }

 private:
  // Parents are searched among the bones stored so far, so a parent's index is lower than its
  // child's and no cycle can form. A bone naming itself fails too, since it is pushed only at the
  // end of its turn.
  void ParseBones(const json& arr) {
    if (arr.empty()) Fail("bones", "a skeleton needs at least one bone");
    for (size_t i = 0; i < arr.size(); ++i) {
      const std::string p = "bones[" + std::to_string(i) + "]";
      const json& b = Obj(arr[i], p);
      BoneData bd;
      bd.name = Str(b, "name", p, true);
      bd.index = static_cast<int>(i);
      if (d_.FindBoneIndex(bd.name) >= 0) Fail(p + ".name", "duplicate bone '" + bd.name + "'");
      const std::string parent = Str(b, "parent", p, false);
      if (i == 0 && !parent.empty()) Fail(p + ".parent", "the first bone is the root and has no parent");
      if (i > 0) {
        if (parent.empty()) Fail(p + ".parent", "missing (only the first bone is a root)");
        bd.parent = d_.FindBoneIndex(parent);
        if (bd.parent < 0) Fail(p + ".parent", "unknown bone '" + parent + "' (parents must come first)");
      }
      bd.x = Num(b, "x", 0, p);
      bd.y = Num(b, "y", 0, p);
      bd.rotation = Num(b, "rotation", 0, p);
      // Scales default to 1 and the other numbers to 0, so a bone that gives only its name and
      // parent sits unchanged on its parent.
      bd.scaleX = Num(b, "scaleX", 1, p);
      bd.scaleY = Num(b, "scaleY", 1, p);
      bd.length = Num(b, "length", 0, p);
      d_.bones.push_back(bd);
    }
  }

  // Array order sets the slot index, which skins, timelines and draw orders use from here on.
  void ParseSlots(const json& arr) {
    for (size_t i = 0; i < arr.size(); ++i) {
      const std::string p = "slots[" + std::to_string(i) + "]";
      const json& s = Obj(arr[i], p);
      SlotData sd;
      sd.name = Str(s, "name", p, true);
      sd.index = static_cast<int>(i);
      if (d_.FindSlotIndex(sd.name) >= 0) Fail(p + ".name", "duplicate slot '" + sd.name + "'");
      const std::string bone = Str(s, "bone", p, true);
      sd.bone = d_.FindBoneIndex(bone);
      if (sd.bone < 0) Fail(p + ".bone", "unknown bone '" + bone + "'");
      // Kept as a bare name, because the skins are not read yet; CheckSetupAttachments looks it up
      // once they are.
      sd.attachment = Str(s, "attachment", p, false);
      sd.color = ColorField(s, "color", Color::White(), p);
      d_.slots.push_back(sd);
    }
  }

  // Each skin holds one name-to-attachment map per slot, indexed by slot index, so the slots must
  // be complete before this runs. The default skin is pushed first and stays at the front whether
  // or not the file lists it; a "default" entry fills that one instead of adding a second.
  void ParseSkins(const json* skins) {
    Skin def;
    def.name = "default";
    def.slots.resize(d_.slots.size());
    d_.skins.push_back(std::move(def));
    if (skins == nullptr) return;
    for (auto& [skinName, skin] : Obj(*skins, "skins").items()) {
      const std::string sp = "skins." + skinName;
      // Taken anew for each skin, and after the push below for a named one: push_back can move the
      // vector's elements, so a pointer kept across it would dangle.
      Skin* target = &d_.skins.front();
      if (skinName != "default") {
        d_.skins.push_back(
            {skinName, std::vector<std::unordered_map<std::string, AttachmentData>>(d_.slots.size())});
        target = &d_.skins.back();
      }
      for (auto& [slotName, atts] : Obj(skin, sp).items()) {
        const std::string slp = sp + "." + slotName;
        const int slot = d_.FindSlotIndex(slotName);
        if (slot < 0) Fail(slp, "unknown slot '" + slotName + "'");
        for (auto& [attName, a] : Obj(atts, slp).items())
          target->slots[static_cast<size_t>(slot)][attName] =
              ParseAttachment(attName, a, slp + "." + attName);
      }
    }
  }

  // Builds the outline in the attachment's own space, triangulates and strokes it there, and only
  // then bakes in offset, rotation and scale. The stored points are therefore in bone space, and
  // the stroke is scaled along with its shape.
  AttachmentData ParseAttachment(const std::string& name, const json& a, const std::string& p) {
    // Checked before the first field is read: looking a key up in a non-object finds nothing, so a
    // wrong value would pass for one full of defaults.
    Obj(a, p);
    AttachmentData ad;
    ad.name = name;
    ad.offset = {Num(a, "x", 0, p), Num(a, "y", 0, p)};
    ad.rotation = Num(a, "rotation", 0, p);
    ad.scale = {Num(a, "scaleX", 1, p), Num(a, "scaleY", 1, p)};
    ad.color = ColorField(a, "color", Color::White(), p);
    const std::string type = Str(a, "type", p, true);
    std::vector<Vec2> outline;
    if (type == "rect") {
      const float w = Num(a, "width", 0, p), h = Num(a, "height", 0, p);
      // Width and height default to 0, so leaving one out is caught here as well.
      if (w <= 0 || h <= 0) Fail(p, "a rect needs a positive width and height");
      outline = shape::RoundedRect(w, h, Num(a, "radius", 0, p));
    } else if (type == "ellipse") {
      float w = Num(a, "width", 0, p), h = Num(a, "height", 0, p);
      // A positive radius replaces both sizes, even if they are given: radius 10 makes a 20 by 20
      // ellipse.
      if (const float r = Num(a, "radius", 0, p); r > 0) w = h = 2 * r;
      if (w <= 0 || h <= 0) Fail(p, "an ellipse needs a positive width and height (or radius)");
      // The count is read as a float and cut to a whole number, so 12.9 gives 12 segments.
      outline = shape::Ellipse(w, h, static_cast<int>(Num(a, "segments", 32, p)));
    } else if (type == "polygon") {
      const json* pts = Opt(a, "points");
      if (pts == nullptr) Fail(p + ".points", "missing");
      Arr(*pts, p + ".points");
      // Points are one flat list, so [0, 0, 10, 0, 10, 5] is a triangle of six numbers; seven
      // numbers would leave an x without its y.
      if (pts->size() < 6 || pts->size() % 2 != 0)
        Fail(p + ".points", "expected x, y pairs of at least 3 points");
      for (size_t i = 0; i < pts->size(); i += 2) {
        // A bad number is reported at the index of its pair's x, whichever of the two is wrong.
        if (!(*pts)[i].is_number() || !(*pts)[i + 1].is_number())
          Fail(p + ".points[" + std::to_string(i) + "]", "expected a number");
        outline.push_back({(*pts)[i].get<float>(), (*pts)[i + 1].get<float>()});
      }
    } else if (type == "sprite") {
      // The other types leave `kind` at its default, and the Shape test further down relies on
      // that to triangulate them.
      ad.kind = AttachmentKind::Sprite;
      ad.imagePath = Str(a, "path", p, true);
      ad.width = Num(a, "width", 0, p);
      ad.height = Num(a, "height", 0, p);
      if (ad.width <= 0 || ad.height <= 0) Fail(p, "a sprite needs a positive width and height");
      if (const json* pv = Opt(a, "pivot")) {
        // The array and size tests come first, so the two elements are indexed only when they
        // exist.
        if (!pv->is_array() || pv->size() != 2 || !(*pv)[0].is_number() || !(*pv)[1].is_number())
          Fail(p + ".pivot", "expected [px, py]");
        ad.pivot = {(*pv)[0].get<float>(), (*pv)[1].get<float>()};
      }
      // The pivot is a fraction of the size, and the quad is placed so that the pivot falls on the
      // origin. Width 100, height 40 and pivot (0.5, 0) give corners from (-50, 0) to (50, 40).
      const float x0 = -ad.pivot.x * ad.width, y0 = -ad.pivot.y * ad.height;
      outline = {{x0, y0}, {x0 + ad.width, y0}, {x0 + ad.width, y0 + ad.height}, {x0, y0 + ad.height}};
      ad.uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};  // image rows run top to bottom, y runs up
      // Both triangles share the diagonal from corner 0 to corner 2; the outline, uvs and indices
      // must keep the same corner order.
      ad.triangles = {0, 1, 2, 0, 2, 3};
    } else {
      Fail(p + ".type", "unknown attachment type '" + type + "' (rect, ellipse, polygon, sprite)");
    }
    if (ad.kind == AttachmentKind::Shape) {
      ad.triangles = shape::Triangulate(outline);
      // Guarantees that a stored shape has at least one triangle to draw.
      if (ad.triangles.empty()) Fail(p, "the shape has no area");
      if (const json* st = Opt(a, "stroke")) {
        Obj(*st, p + ".stroke");
        ad.strokeWidth = Num(*st, "width", 0, p + ".stroke");
        ad.strokeColor = ColorField(*st, "color", ad.strokeColor, p + ".stroke");
        shape::Stroke(outline, ad.strokeWidth, ad.strokePoints, ad.strokeTriangles);
      }
    }
    // Triangles hold indices, so moving the points leaves them valid. Outline and stroke go
    // through the same matrix to stay aligned.
    const Affine2 m = Affine2::TRS(ad.offset, ad.rotation, ad.scale);
    for (Vec2& v : outline) v = m.Apply(v);
    for (Vec2& v : ad.strokePoints) v = m.Apply(v);
    ad.points = std::move(outline);
    return ad;
  }

  // Looks only in the default skin: a setup attachment that exists just in a named skin is an
  // error. An empty name is allowed and means the slot starts with nothing shown.
  void CheckSetupAttachments() {
    for (const SlotData& s : d_.slots)
      if (!s.attachment.empty() && d_.skins.front().Find(s.index, s.attachment) == nullptr)
        Fail("slots[" + std::to_string(s.index) + "].attachment",
             "no attachment '" + s.attachment + "' for slot '" + s.name + "' in skins.default");
  }

  // Keys of one timeline: times ascend; `read` fills the values of one key.
  template <class Read>
  Timeline Keys(TimelineType type, int target, const json& arr, const std::string& p, Read read) {
    Arr(arr, p);
    // ParseAnimation takes the last key of each timeline for the duration, so an empty timeline
    // must not get through.
    if (arr.empty()) Fail(p, "a timeline needs at least one key");
    Timeline tl;
    tl.type = type;
    tl.target = target;
    for (size_t i = 0; i < arr.size(); ++i) {
      const std::string kp = p + "[" + std::to_string(i) + "]";
      const json& k = Obj(arr[i], kp);
      TimelineKey key;
      key.time = Num(k, "time", 0, kp);
      if (key.time < 0) Fail(kp + ".time", "negative time");
      // Equal times are allowed: 0, 0.5, 0.5, 1 passes, while 0.5 followed by 0.4 fails. A key
      // without a time counts as 0, so it is accepted only while the keys before it are at 0 too.
      if (!tl.keys.empty() && key.time < tl.keys.back().time)
        Fail(kp + ".time", "key times must not go back");
      key.curve = ParseCurve(k, kp);
      // `read` also gets the timeline, so that attachment and draw order keys can add to its side
      // tables and keep just an index in the key.
      read(k, kp, key, tl);
      tl.keys.push_back(key);
    }
    return tl;
  }

  // A timeline's `target` is a bone index for translate, rotate and scale and a slot index for
  // color, alpha and attachment, so it has to be read together with the type. Unknown kinds fail
  // rather than being skipped, which catches misspelt names.
  void ParseAnimation(const std::string& name, const json& a, const std::string& p) {
    Obj(a, p);
    Animation anim;
    anim.name = name;
    if (const json* bones = Opt(a, "bones")) {
      for (auto& [boneName, tls] : Obj(*bones, p + ".bones").items()) {
        const std::string bp = p + ".bones." + boneName;
        const int bone = d_.FindBoneIndex(boneName);
        if (bone < 0) Fail(bp, "unknown bone '" + boneName + "'");
        for (auto& [kind, keys] : Obj(tls, bp).items()) {
          const std::string tp = bp + "." + kind;
          if (kind == "translate") {
            anim.timelines.push_back(
                Keys(TimelineType::Translate, bone, keys, tp, [](auto& k, auto& kp, auto& key, auto&) {
                  key.v[0] = Num(k, "x", 0, kp);
                  key.v[1] = Num(k, "y", 0, kp);
                }));
          } else if (kind == "rotate") {
            anim.timelines.push_back(
                Keys(TimelineType::Rotate, bone, keys, tp,
                     [](auto& k, auto& kp, auto& key, auto&) { key.v[0] = Num(k, "angle", 0, kp); }));
          } else if (kind == "scale") {
            anim.timelines.push_back(
                Keys(TimelineType::Scale, bone, keys, tp, [](auto& k, auto& kp, auto& key, auto&) {
                  // A missing scale axis is 1, where a missing translation axis is 0, so an axis
                  // left out has no effect.
                  key.v[0] = Num(k, "x", 1, kp);
                  key.v[1] = Num(k, "y", 1, kp);
                }));
          } else {
            Fail(tp, "unknown bone timeline '" + kind + "' (translate, rotate, scale)");
          }
        }
      }
    }
    if (const json* slots = Opt(a, "slots")) {
      for (auto& [slotName, tls] : Obj(*slots, p + ".slots").items()) {
        const std::string sp = p + ".slots." + slotName;
        const int slot = d_.FindSlotIndex(slotName);
        if (slot < 0) Fail(sp, "unknown slot '" + slotName + "'");
        for (auto& [kind, keys] : Obj(tls, sp).items()) {
          const std::string tp = sp + "." + kind;
          if (kind == "color") {
            anim.timelines.push_back(
                Keys(TimelineType::Color, slot, keys, tp, [](auto& k, auto& kp, auto& key, auto&) {
                  // Unlike alpha, which falls back to 1, a colour key must state its colour.
                  const json* c = Opt(k, "color");
                  if (c == nullptr) Fail(kp + ".color", "missing");
                  const Color col = ParseColor(*c, kp + ".color");
                  key.v[0] = col.r, key.v[1] = col.g, key.v[2] = col.b, key.v[3] = col.a;
                }));
          } else if (kind == "alpha") {
            anim.timelines.push_back(
                Keys(TimelineType::Alpha, slot, keys, tp,
                     [](auto& k, auto& kp, auto& key, auto&) { key.v[0] = Num(k, "alpha", 1, kp); }));
          } else if (kind == "attachment") {
            anim.timelines.push_back(Keys(TimelineType::Attachment, slot, keys, tp,
                                          [this, slot](auto& k, auto& kp, auto& key, Timeline& tl) {
                                            const std::string att = Str(k, "name", kp, false);
                                            if (att.empty())
                                              return;  // null or absent: the slot shows nothing
                                            if (d_.skins.front().Find(slot, att) == nullptr)
                                              Fail(kp + ".name", "no attachment '" + att +
                                                                     "' for this slot in skins.default");
                                            // The key stores the position of its name in tl.names.
                                            // Keys "open", null, "open" fill names with "open"
                                            // twice: the first key gets 0, the null key keeps its
                                            // default and the last gets 1.
                                            key.name = static_cast<int>(tl.names.size());
                                            tl.names.push_back(att);
                                          }));
          } else {
            Fail(tp, "unknown slot timeline '" + kind + "' (color, alpha, attachment)");
          }
        }
      }
    }
    if (const json* order = Opt(a, "drawOrder")) {
      // The target is a plain 0, since a draw order concerns all slots at once.
      anim.timelines.push_back(Keys(TimelineType::DrawOrder, 0, *order, p + ".drawOrder",
                                    [this](auto& k, auto& kp, auto& key, Timeline& tl) {
                                      const json* o = Opt(k, "order");
                                      if (o == nullptr) Fail(kp + ".order", "missing");
                                      Arr(*o, kp + ".order");
                                      std::vector<int> idx;
                                      for (size_t i = 0; i < o->size(); ++i) {
                                        const std::string op = kp + ".order[" + std::to_string(i) + "]";
                                        if (!(*o)[i].is_string()) Fail(op, "expected a slot name");
                                        const int s = d_.FindSlotIndex((*o)[i].get<std::string>());
                                        if (s < 0)
                                          Fail(op, "unknown slot '" + (*o)[i].get<std::string>() + "'");
                                        if (std::find(idx.begin(), idx.end(), s) != idx.end())
                                          Fail(op, "slot listed twice");
                                        idx.push_back(s);
                                      }
                                      // Unknown and repeated slots have failed already, so a
                                      // matching count proves a full permutation. With three
                                      // slots, a list of two names stops here.
                                      if (idx.size() != d_.slots.size())
                                        Fail(kp + ".order", "must list every slot exactly once");
                                      key.order = static_cast<int>(tl.orders.size());
                                      tl.orders.push_back(std::move(idx));
                                    }));
    }
    // Key times ascend, so the last key is the latest of its timeline; timelines ending at 0.8 and
    // 1.2 make the animation last at least 1.2.
    for (const Timeline& tl : anim.timelines) anim.duration = std::max(anim.duration, tl.keys.back().time);
    d_.animations.push_back(std::move(anim));
  }

  SkeletonData& d_;
};

}  // namespace

std::shared_ptr<const SkeletonData> ParseSkeletonData(const json& doc, const std::string& file,
                                                      std::string& error) {
  auto d = std::make_shared<SkeletonData>();
  d->file = file;
  // The stem of "assets/skeletons/car.json" is "car"; Run replaces it if the document has its own
  // name.
  d->name = std::filesystem::path(file).stem().string();
  try {
    Parser(*d).Run(doc);
  } catch (const ParseError& e) {
    error = "Skeleton: " + file + ": " + e.path + ": " + e.what;
    return nullptr;
  } catch (const json::exception& e) {
    error = "Skeleton: " + file + ": " + e.what();
    return nullptr;
  }
  return d;
}

std::shared_ptr<const SkeletonData> LoadSkeletonData(const std::string& path, std::string& error) {
  // Binary mode keeps line ends as they are, so the byte offset in a parse error matches the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "Skeleton: cannot open '" + path + "'";
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  json doc;
  try {
    // An empty file ends up here as an empty text, which is not valid JSON and is reported as
    // malformed.
    doc = json::parse(ss.str());
  } catch (const json::parse_error& e) {
    error = "Skeleton: " + path + ": malformed JSON at byte " + std::to_string(e.byte) + ": " + e.what();
    return nullptr;
  }
  return ParseSkeletonData(doc, path, error);
}

}  // namespace ls
