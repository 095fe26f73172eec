/*
 * Flattens a glTF binary into one triangle mesh, and turns the model table's JSON into rules for
 * the renderer. For a mesh, ReadGlb finds the two chunks, AddNode walks the scene from its roots
 * multiplying transforms, and AddMesh appends each primitive's vertices, already transformed, to
 * the shared MeshData, fetching its arrays through Accessors. The first failure there ends the
 * whole read, and `out` may then hold part of a mesh. ReadModelTable is more lenient: it drops a
 * bad entry and goes on with the next.
 */
#include "frontend/ModelLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "frontend/RenderMath.h"
#include "platform/content/ContentReader.h"

namespace pd::render {

// Peels the number apart from the top: thousands are the joint, tens the limb, units the material.
// For example 92034 gives joint 92, limb 3 (LeftArm) and material 4, with the joint at 0.92 m. A
// door's 460050 gives (460 - 500) / 100 = -0.4 m; the 500 offset lets a hinge lie behind the
// origin while the code stays positive. Rounding first absorbs small float errors, negative values
// count as 0, and a limb outside 1 to 5 becomes None with joint 0.
PartCode DecodePart(float material) {
  PartCode c;
  float v = std::max(0.f, std::round(material));
  float joint = std::floor(v / 1000.f);
  float rest = v - joint * 1000.f;
  float limb = std::floor(rest / 10.f);
  c.material = static_cast<int>(rest - limb * 10.f);
  c.limb = limb >= 1.f && limb <= 5.f ? static_cast<Limb>(static_cast<int>(limb)) : Limb::None;
  c.joint = c.limb == Limb::None ? 0.f : c.limb == Limb::Door ? (joint - 500.f) / 100.f : joint / 100.f;
  return c;
}


namespace {

using json = nlohmann::json;

// Little-endian whatever the host's byte order. The top byte is cast before its shift because as a
// plain int a value of 128 or more would reach the sign bit.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

// Returns 0 for other types, such as the matrix ones, which Read then refuses.
int Components(const std::string& type) {
  if (type == "SCALAR") return 1;
  if (type == "VEC2") return 2;
  if (type == "VEC3") return 3;
  if (type == "VEC4") return 4;
  return 0;
}

// An accessor's elements as floats (or whole numbers for indices), checked against the buffer.
class Accessors {
 public:
  // Keeps a reference and a pointer, not copies, so the document and the file's bytes must outlive
  // this object. `bin` may be null when `binSize` is 0, since Read then refuses an accessor with
  // elements.
  Accessors(const json& doc, const uint8_t* bin, size_t binSize) : doc_(doc), bin_(bin), binSize_(binSize) {}

  // Fills `out` with count x components floats, tightly packed however the file spaces them. Pass
  // 0 as `wantComponents` to accept any known width, as COLOR_0 does; the caller must then work
  // out the width from the size.
  bool Read(int index, int wantComponents, std::vector<float>& out, std::string& error) const {
    const json& accs = doc_.value("accessors", json::array());
    if (index < 0 || static_cast<size_t>(index) >= accs.size()) return Fail(error, "accessor out of range");
    const json& a = accs[static_cast<size_t>(index)];
    int comps = Components(a.value("type", ""));
    int ctype = a.value("componentType", 0);
    size_t count = a.value("count", size_t{0});
    if (comps == 0 || (wantComponents && comps != wantComponents)) return Fail(error, "accessor of the wrong type");
    size_t csize = ctype == 5126 || ctype == 5125 ? 4 : ctype == 5123 || ctype == 5122 ? 2 : ctype == 5121 || ctype == 5120 ? 1 : 0;
    if (!csize) return Fail(error, "unknown component type");
    if (!a.contains("bufferView")) return Fail(error, "accessor without a buffer view");
    const json& views = doc_.value("bufferViews", json::array());
    size_t vi = a.value("bufferView", size_t{0});
    if (vi >= views.size()) return Fail(error, "buffer view out of range");
    const json& view = views[vi];
    if (view.value("buffer", 0) != 0) return Fail(error, "only the binary chunk's buffer is read");
    size_t offset = view.value("byteOffset", size_t{0}) + a.value("byteOffset", size_t{0});
    size_t elem = csize * static_cast<size_t>(comps);
    // Without a byteStride the elements are packed end to end; with one, other attributes may sit
    // between them.
    size_t stride = view.value("byteStride", elem);
    if (stride < elem) return Fail(error, "byte stride shorter than an element");
    // The last element needs only its own bytes, not a full stride: three 12-byte elements at
    // stride 16 take 2 x 16 + 12 = 44 bytes. The offset is compared first so that the subtraction
    // cannot wrap below zero.
    if (count > 0 && (offset > binSize_ || (count - 1) * stride + elem > binSize_ - offset))
      return Fail(error, "accessor runs past the binary chunk");
    bool normalized = a.value("normalized", false);
    out.resize(count * static_cast<size_t>(comps));
    for (size_t k = 0; k < count; ++k)
      for (int c = 0; c < comps; ++c) {
        const uint8_t* p = bin_ + offset + k * stride + static_cast<size_t>(c) * csize;
        float v = 0;
        switch (ctype) {
          // Copied bytewise because nothing here ensures that `p` is aligned for a float.
          case 5126: std::memcpy(&v, p, 4); break;
          case 5125: v = static_cast<float>(U32(p)); break;
          case 5123: v = static_cast<float>(p[0] | (p[1] << 8)); if (normalized) v /= 65535.f; break;
          // Normalized integers map their full range to 0..1, so a byte of 255 becomes 1.0; others
          // keep their whole value.
          case 5121: v = p[0]; if (normalized) v /= 255.f; break;
          default: v = 0; break;
        }
        out[k * static_cast<size_t>(comps) + static_cast<size_t>(c)] = v;
      }
    return true;
  }

 private:
  static bool Fail(std::string& error, const char* what) {
    error = what;
    return false;
  }
  const json& doc_;
  const uint8_t* bin_;
  size_t binSize_;
};

Vector3 Vec3(const json& a) { return {a.at(0).get<float>(), a.at(1).get<float>(), a.at(2).get<float>()}; }

// A node's own transform relative to its parent. A 16-number matrix wins over separate parts, and
// missing parts count as identity. An array that is too short makes `at` throw, which ReadGlb
// turns into an error.
Mat4 NodeMatrix(const json& node) {
  Mat4 m;
  if (node.contains("matrix") && node["matrix"].is_array() && node["matrix"].size() == 16) {
    // glTF stores matrices column by column, as Mat4 does, so the numbers go straight across.
    for (size_t k = 0; k < 16; ++k) m.m[k] = node["matrix"][k].get<float>();
    return m;
  }
  Vector3 t, s = Vector3::one();
  Quaternion r = Quaternion::identity();
  if (node.contains("translation")) t = Vec3(node["translation"]);
  if (node.contains("scale")) s = Vec3(node["scale"]);
  if (node.contains("rotation")) {
    const json& q = node["rotation"];
    r = {q.at(0).get<float>(), q.at(1).get<float>(), q.at(2).get<float>(), q.at(3).get<float>()};
  }
  // Each column is a scaled axis after rotation, which gives translation x rotation x scale
  // without multiplying three matrices: a vertex is scaled first, then turned, then moved.
  Vector3 axes[3] = {r * Vector3{s.x, 0, 0}, r * Vector3{0, s.y, 0}, r * Vector3{0, 0, s.z}};
  for (int c = 0; c < 3; ++c) {
    m.at(0, c) = axes[c].x;
    m.at(1, c) = axes[c].y;
    m.at(2, c) = axes[c].z;
  }
  m.at(0, 3) = t.x;
  m.at(1, 3) = t.y;
  m.at(2, 3) = t.z;
  return m;
}

Vector3 Point(const Mat4& m, const Vector3& p) {
  auto a = m.Apply(p);
  return {a[0], a[1], a[2]};
}

// Leaves out the translation column, since moving a model must not change its normals. The length
// is not kept at 1 under scaling, so the caller normalizes.
Vector3 Direction(const Mat4& m, const Vector3& d) {
  return {m.at(0, 0) * d.x + m.at(0, 1) * d.y + m.at(0, 2) * d.z, m.at(1, 0) * d.x + m.at(1, 1) * d.y + m.at(1, 2) * d.z,
          m.at(2, 0) * d.x + m.at(2, 1) * d.y + m.at(2, 2) * d.z};
}

// Appends one mesh's triangle primitives to `out` in model space. Vertices go in before the
// indices are checked, so a false return can leave some behind.
bool AddMesh(const json& doc, const Accessors& acc, size_t meshIndex, const Mat4& m, MeshData& out, std::string& error) {
  const json& meshes = doc.value("meshes", json::array());
  if (meshIndex >= meshes.size()) {
    error = "mesh out of range";
    return false;
  }
  for (const json& prim : meshes[meshIndex].value("primitives", json::array())) {
    if (prim.value("mode", 4) != 4) continue;  // triangles only
    const json& at = prim.value("attributes", json::object());
    if (!at.contains("POSITION")) {
      error = "a primitive without POSITION";
      return false;
    }
    std::vector<float> pos, nrm, col, mat, idx;
    if (!acc.Read(at["POSITION"].get<int>(), 3, pos, error)) return false;
    size_t n = pos.size() / 3;
    if (at.contains("NORMAL") && (!acc.Read(at["NORMAL"].get<int>(), 3, nrm, error) || nrm.size() != n * 3)) return false;
    if (at.contains("COLOR_0")) {
      if (!acc.Read(at["COLOR_0"].get<int>(), 0, col, error)) return false;
      if (col.size() != n * 4 && col.size() != n * 3) {
        error = "COLOR_0 of the wrong size";
        return false;
      }
    }
    if (at.contains("_MATERIAL") && (!acc.Read(at["_MATERIAL"].get<int>(), 1, mat, error) || mat.size() != n)) return false;
    if (prim.contains("indices")) {
      if (!acc.Read(prim["indices"].get<int>(), 1, idx, error)) return false;
    } else {
      // Without indices every three vertices in order form a triangle: six vertices give 0 to 5,
      // two triangles.
      for (size_t k = 0; k < n; ++k) idx.push_back(static_cast<float>(k));
    }
    // Alpha stays 0 when the material's colour is used, so the object's own colour does not
    // replace it; the loop below copies just red, green and blue.
    float base[4] = {1, 1, 1, 0};
    if (prim.contains("material")) {
      const json& mats = doc.value("materials", json::array());
      size_t mi = prim["material"].get<size_t>();
      if (mi < mats.size()) {
        const json& f = mats[mi].value("pbrMetallicRoughness", json::object()).value("baseColorFactor", json::array());
        for (size_t c = 0; c < 3 && c < f.size(); ++c) base[c] = f[c].get<float>();
      }
    }
    // Indices in the file count from the primitive's own first vertex, so each is shifted by what
    // `out` already holds: after 100 earlier vertices, index 2 becomes 102.
    auto first = static_cast<uint32_t>(out.v.size());
    for (size_t k = 0; k < n; ++k) {
      Vector3 p = Point(m, {pos[k * 3], pos[k * 3 + 1], pos[k * 3 + 2]});
      // The upward normal is a placeholder: the file's normal replaces it here, or the flat normal
      // does once a triangle uses the vertex.
      MeshVertex v{{p.x, p.y, p.z}, {0, 1, 0}, {base[0], base[1], base[2], base[3]}, 0};
      if (!nrm.empty()) {
        Vector3 q = Direction(m, {nrm[k * 3], nrm[k * 3 + 1], nrm[k * 3 + 2]}).normalized();
        v.n[0] = q.x, v.n[1] = q.y, v.n[2] = q.z;
      }
      if (!col.empty()) {
        // COLOR_0 replaces the material's colour rather than tinting it. Three components leave
        // alpha at 0, while four set it too. With no vertices this loop does not run, so `n` is
        // not 0 in the division.
        size_t cs = col.size() / n;
        for (size_t c = 0; c < cs; ++c) v.c[c] = col[k * cs + c];
      }
      if (!mat.empty()) v.material = mat[k];
      out.v.push_back(v);
    }
    if (idx.size() % 3) {
      error = "index count not a multiple of three";
      return false;
    }
    for (size_t k = 0; k < idx.size(); k += 3) {
      uint32_t a = static_cast<uint32_t>(idx[k]), b = static_cast<uint32_t>(idx[k + 1]), c = static_cast<uint32_t>(idx[k + 2]);
      // Must come before the flat normals, which read the vertices at these indices.
      if (a >= n || b >= n || c >= n) {
        error = "index past the vertices";
        return false;
      }
      if (nrm.empty()) {
        // Flat: the face's normal on its three corners (shared corners take the last face's).
        auto P = [&](uint32_t i) { const float* p = out.v[first + i].p; return Vector3{p[0], p[1], p[2]}; };
        Vector3 fn = Vector3::Cross(P(b) - P(a), P(c) - P(a)).normalized();
        for (uint32_t i : {a, b, c}) {
          out.v[first + i].n[0] = fn.x, out.v[first + i].n[1] = fn.y, out.v[first + i].n[2] = fn.z;
        }
      }
      out.i.insert(out.i.end(), {first + a, first + b, first + c});
    }
  }
  return true;
}

// Adds a node's mesh, then its children with this node's combined matrix as their parent. A mesh
// used by two nodes is appended twice, once under each transform.
bool AddNode(const json& doc, const Accessors& acc, size_t index, const Mat4& parent, int depth, MeshData& out,
             std::string& error) {
  const json& nodes = doc.value("nodes", json::array());
  // Roots are at depth 0, so 33 levels are allowed. The limit also ends the recursion when a node
  // lists itself or an ancestor as a child.
  if (index >= nodes.size() || depth > 32) {
    error = "node out of range or nested too deep";
    return false;
  }
  const json& node = nodes[index];
  Mat4 m = parent * NodeMatrix(node);
  if (node.contains("mesh") && !AddMesh(doc, acc, node["mesh"].get<size_t>(), m, out, error)) return false;
  for (const json& c : node.value("children", json::array()))
    if (!AddNode(doc, acc, c.get<size_t>(), m, depth + 1, out, error)) return false;
  return true;
}

}  // namespace

// The file header takes 12 bytes, then the first chunk's length is at 12, its type at 16 and its
// JSON at 20, hence the minimum size of 20.
bool ReadGlb(const std::vector<uint8_t>& bytes, MeshData& out, std::string& error) {
  out = {};
  if (bytes.size() < 20 || U32(bytes.data()) != 0x46546C67 || U32(bytes.data() + 4) != 2) {
    error = "not a glTF 2.0 binary";
    return false;
  }
  size_t jsonLen = U32(bytes.data() + 12);
  if (U32(bytes.data() + 16) != 0x4E4F534A || jsonLen > bytes.size() - 20) {
    error = "no JSON chunk";
    return false;
  }
  const uint8_t* bin = nullptr;
  size_t binLen = 0;
  size_t at = 20 + jsonLen;
  // The binary chunk may be absent. After 1000 bytes of JSON, its length is at 1020, its type at
  // 1024 and its data at 1028.
  if (at + 8 <= bytes.size() && U32(bytes.data() + at + 4) == 0x004E4942) {
    binLen = U32(bytes.data() + at);
    if (binLen > bytes.size() - at - 8) {
      error = "binary chunk runs past the file";
      return false;
    }
    bin = bytes.data() + at + 8;
  }
  // Parse errors and fields of an unexpected type surface as JSON exceptions anywhere in the walk;
  // they are caught here so that callers just see false and a reason.
  try {
    json doc = json::parse(bytes.begin() + 20, bytes.begin() + 20 + static_cast<std::ptrdiff_t>(jsonLen));
    Accessors acc(doc, bin, binLen);
    size_t scene = doc.value("scene", size_t{0});
    const json& scenes = doc.value("scenes", json::array());
    std::vector<size_t> roots;
    // A scene that does not exist gives no roots, and the read then ends at "no triangles" below.
    if (scene < scenes.size())
      for (const json& n : scenes[scene].value("nodes", json::array())) roots.push_back(n.get<size_t>());
    for (size_t r : roots)
      if (!AddNode(doc, acc, r, Mat4{}, 0, out, error)) return false;
  } catch (const json::exception& e) {
    error = std::string("glTF JSON: ") + e.what();
    return false;
  }
  if (out.i.empty()) {
    error = "no triangles";
    return false;
  }
  // Indices were checked against the vertices, so having one means v[0] exists. Starting from it
  // instead of zero keeps the origin out of the bounds of a mesh that lies away from it. Vertices
  // that no triangle uses still count.
  out.min = out.max = {out.v[0].p[0], out.v[0].p[1], out.v[0].p[2]};
  for (const MeshVertex& v : out.v) {
    Vector3 p{v.p[0], v.p[1], v.p[2]};
    out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y), std::min(out.min.z, p.z)};
    out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y), std::max(out.max.z, p.z)};
  }
  return true;
}

// Opened as binary so that no line-ending translation alters the bytes. ReadGlb's reason gets the
// path in front.
bool ReadGlbFile(const std::string& path, MeshData& out, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = "cannot open " + path;
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (!ReadGlb(bytes, out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

ModelTable ReadModelTable(const std::string& text, const std::string& file, std::vector<std::string>& errors) {
  ModelTable table;
  std::vector<ModelRule>& rules = table.rules;
  ContentReader r(file);
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    errors.push_back(file + ": not JSON");
    return table;
  }
  r.Texts(doc, "facades", "", table.facades, false);
  r.Texts(doc, "streets", "", table.streets, false);
  r.Texts(doc, "beacons", "", table.beacons, false);
  r.Texts(doc, "runways", "", table.runways, false);
  r.Texts(doc, "taxiways", "", table.taxiways, false);
  if (const json* list = r.List(doc, "effects", "", false)) {
    static const std::pair<const char*, EffectKind> kinds[] = {
        {"water", EffectKind::Water}, {"smoke", EffectKind::Smoke}, {"nitro", EffectKind::Nitro}, {"blast", EffectKind::Blast}};
    for (size_t k = 0; k < list->size(); ++k) {
      const json& e = (*list)[k];
      std::string entry = ContentReader::Index("effects", k);
      EffectRule rule;
      std::string kind;
      // The reader gathers errors for the whole file, so a grown count is what marks this entry as
      // bad.
      size_t before = r.errors().size();
      r.Text(e, "object", entry, rule.object, true, true);
      r.Text(e, "effect", entry, kind, true, true);
      if (r.errors().size() != before) continue;
      auto it = std::find_if(std::begin(kinds), std::end(kinds), [&](const auto& p) { return kind == p.first; });
      if (it == std::end(kinds)) {
        r.Fail(entry, "effect \"" + kind + "\" is not one of water, smoke, nitro, blast");
        continue;
      }
      rule.kind = it->second;
      table.effects.push_back(std::move(rule));
    }
  }
  if (const json* list = r.List(doc, "models", "")) {
    for (size_t k = 0; k < list->size(); ++k) {
      const json& e = (*list)[k];
      std::string entry = ContentReader::Index("models", k);
      ModelRule rule;
      size_t before = r.errors().size();
      r.Text(e, "model", entry, rule.model, true, true);
      r.Text(e, "object", entry, rule.object, false);
      r.Text(e, "child", entry, rule.child, false);
      r.Text(e, "paint", entry, rule.paint, false);
      r.Texts(e, "hide", entry, rule.hide, false);
      r.Bool(e, "fit", entry, rule.fit, false);
      r.Bool(e, "flash", entry, rule.flash, false);
      // The table can give 1 or more; 0, meaning no limit, is the field's default.
      r.Number(e, "reach", entry, 1, 100000, rule.reach, false);
      r.Text(e, "seated", entry, rule.seated, false);
      r.Number(e, "seatLift", entry, -5, 5, rule.seatLift, false);
      r.Text(e, "door", entry, rule.door, false);
      r.Texts(e, "variants", entry, rule.variants, false);
      // Slashes, backslashes and dots are refused, so "car2" passes but "../car2" and "car2.glb"
      // do not.
      for (const std::string& v : rule.variants)
        if (v.empty() || v.find_first_of("/\\.") != std::string::npos) {
          r.Fail(entry, "variants: a variant is a plain model name");
          break;
        }
      if (const json* poses = r.Object(e, "poses", entry, false))
        for (auto it = poses->begin(); it != poses->end(); ++it) {
          if (!it.value().is_string() || it.value().get<std::string>().find_first_of("/\\.") != std::string::npos) {
            r.Fail(entry, "poses: a pose is a plain model name");
            continue;
          }
          rule.poses.emplace_back(it.key(), it.value().get<std::string>());
        }
      if (rule.object.empty() && rule.child.empty()) r.Fail(entry, "names neither an object nor a child");
      // `seated` and `door` may be empty, as an empty string contains none of these characters.
      for (const std::string* name : {&rule.model, &rule.seated, &rule.door})
        if (name->find_first_of("/\\.") != std::string::npos) {
          r.Fail(entry, "a model is a plain name");
          break;
        }
      // Kept only if no check above added an error; the rules that pass stay in file order.
      if (r.errors().size() == before) rules.push_back(std::move(rule));
    }
  }
  for (const std::string& e : r.errors()) errors.push_back(e);
  return table;
}

}  // namespace pd::render
