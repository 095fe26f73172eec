#include "frontend/SceneRenderer.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "frontend/GlFunctions.h"
#include "platform/core/Engine.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ShapeRenderer.h"

namespace pd::render {

namespace {

struct Vertex {
  float p[3];
  float n[3];
};

struct MeshData {
  std::vector<Vertex> v;
  std::vector<uint32_t> i;
  void Add(Vector3 p, Vector3 n) { v.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}}); }
};

// Unit box, -0.5..0.5.
MeshData BoxMesh() {
  MeshData m;
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& n : normals) {
    Vector3 a = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    Vector3 b = Vector3::Cross(n, a);
    auto base = static_cast<uint32_t>(m.v.size());
    for (int k = 0; k < 4; ++k) {
      float s = (k == 0 || k == 3) ? -1.f : 1.f, t = (k < 2) ? -1.f : 1.f;
      m.Add((n + a * s + b * t) * 0.5f, n);
    }
    m.i.insert(m.i.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return m;
}

// A ring-and-band body of revolution around y: profile points (radius, height, normal x, normal y).
MeshData Revolve(const std::vector<std::array<float, 4>>& profile, int segments) {
  MeshData m;
  for (const auto& pr : profile)
    for (int s = 0; s <= segments; ++s) {
      float a = 2.f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
      float c = std::cos(a), sn = std::sin(a);
      m.Add({pr[0] * c, pr[1], pr[0] * sn}, Vector3{pr[2] * c, pr[3], pr[2] * sn}.normalized());
    }
  auto ring = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r + 1 < profile.size(); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      uint32_t a = r * ring + s, b = a + ring;
      m.i.insert(m.i.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  return m;
}

// Sphere of diameter 1.
MeshData SphereMesh() {
  std::vector<std::array<float, 4>> profile;
  for (int k = 0; k <= 10; ++k) {
    float a = -Mathf::PI / 2 + Mathf::PI * static_cast<float>(k) / 10.f;
    profile.push_back({0.5f * std::cos(a), 0.5f * std::sin(a), std::cos(a), std::sin(a)});
  }
  return Revolve(profile, 16);
}

// Capsule of diameter 1 and height 2 (hemispheres of radius 0.5 on a unit cylinder).
MeshData CapsuleMesh() {
  std::vector<std::array<float, 4>> profile;
  for (int k = 0; k <= 5; ++k) {
    float a = -Mathf::PI / 2 + Mathf::PI / 2 * static_cast<float>(k) / 5.f;
    profile.push_back({0.5f * std::cos(a), -0.5f + 0.5f * std::sin(a), std::cos(a), std::sin(a)});
  }
  for (int k = 0; k <= 5; ++k) {
    float a = Mathf::PI / 2 * static_cast<float>(k) / 5.f;
    profile.push_back({0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a), std::cos(a), std::sin(a)});
  }
  return Revolve(profile, 14);
}

// Cylinder of diameter 1 and height 1 with flat caps.
MeshData CylinderMesh() {
  return Revolve({{0, -0.5f, 0, -1}, {0.5f, -0.5f, 0, -1}, {0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0},
                  {0.5f, 0.5f, 0, 1}, {0, 0.5f, 0, 1}},
                 16);
}

// Unit square in the xz plane, facing up.
MeshData PlaneMesh() {
  MeshData m;
  m.Add({-0.5f, 0, -0.5f}, {0, 1, 0});
  m.Add({0.5f, 0, -0.5f}, {0, 1, 0});
  m.Add({0.5f, 0, 0.5f}, {0, 1, 0});
  m.Add({-0.5f, 0, 0.5f}, {0, 1, 0});
  m.i = {0, 1, 2, 0, 2, 3};
  return m;
}

// The size the unit mesh of each kind has, so a shape's size maps onto it.
Vector3 MeshUnit(int mesh) { return mesh == 2 ? Vector3{1, 2, 1} : Vector3::one(); }

int MeshIndex(ShapeKind k) {
  switch (k) {
    case ShapeKind::Sphere: return 1;
    case ShapeKind::Capsule: return 2;
    case ShapeKind::Cylinder: return 3;
    case ShapeKind::Plane: return 4;
    case ShapeKind::Box:
    case ShapeKind::Mesh: return 0;  // content meshes are drawn as their bounding box
    default: return 0;
  }
  return 0;
}

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
layout(location = 5) in vec4 iM3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iParams;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out float vEmissive;
out vec4 vLight;
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 w = m * vec4(aPos, 1.0);
  vec3 s2 = vec3(dot(iM0.xyz, iM0.xyz), dot(iM1.xyz, iM1.xyz), dot(iM2.xyz, iM2.xyz));
  vNormal = mat3(m) * (aNormal / max(s2, vec3(1e-8)));
  vWorld = w.xyz;
  vColor = iColor;
  vEmissive = iParams.x;
  vLight = uLightViewProj * w;
  gl_Position = uViewProj * w;
}
)";

const char* kFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in float vEmissive;
in vec4 vLight;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCamera;
uniform vec4 uFog;       // rgb, density (0: none)
uniform float uGround;
uniform sampler2DShadow uShadow;
out vec4 fragColor;
float Shadow(vec3 n) {
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = 0.0015 + 0.002 * (1.0 - abs(dot(n, -uSunDir)));
  // One filtered lookup: the comparison sampler blends the four nearest texels.
  return texture(uShadow, vec3(p.xy, p.z - bias));
}
void main() {
  vec3 base = vColor.rgb;
  vec3 c;
  if (vEmissive > 0.5) {
    c = base;
  } else {
    vec3 n = normalize(vNormal);
    float lit = max(dot(n, -uSunDir), 0.0) * Shadow(n);
    float sky = 0.65 + 0.35 * n.y;
    // Walls darken towards the ground they stand on, a cheap stand-in for occlusion.
    float ao = mix(1.0, 0.72 + 0.28 * clamp((vWorld.y - uGround) / 2.5, 0.0, 1.0), 1.0 - abs(n.y));
    c = base * (uAmbient * sky * ao + uSunColor * lit);
  }
  if (uFog.w > 0.0) {
    float d = length(vWorld - uCamera);
    float f = exp(-d * uFog.w);
    c = mix(uFog.rgb, c, clamp(f, 0.0, 1.0));
  }
  fragColor = vec4(c, vColor.a);
}
)";

const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
layout(location = 5) in vec4 iM3;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0)); }
)";

const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

unsigned Compile(GLenum type, const char* src, std::string* error) {
  unsigned s = gl::CreateShader(type);
  gl::ShaderSource(s, 1, &src, nullptr);
  gl::CompileShader(s);
  GLint ok = 0;
  gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    gl::GetShaderInfoLog(s, sizeof log, nullptr, log);
    if (error) *error = std::string("shader: ") + log;
    gl::DeleteShader(s);
    return 0;
  }
  return s;
}

unsigned Link(const char* vs, const char* fs, std::string* error) {
  unsigned v = Compile(GL_VERTEX_SHADER, vs, error);
  unsigned f = v ? Compile(GL_FRAGMENT_SHADER, fs, error) : 0;
  if (!v || !f) return 0;
  unsigned p = gl::CreateProgram();
  gl::AttachShader(p, v);
  gl::AttachShader(p, f);
  gl::LinkProgram(p);
  gl::DeleteShader(v);
  gl::DeleteShader(f);
  GLint ok = 0;
  gl::GetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    gl::GetProgramInfoLog(p, sizeof log, nullptr, log);
    if (error) *error = std::string("program: ") + log;
    gl::DeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace

SceneRenderer::~SceneRenderer() {
  if (!ready_) return;
  for (Mesh& m : meshes_) {
    gl::DeleteBuffers(1, &m.vbo);
    gl::DeleteBuffers(1, &m.ibo);
    gl::DeleteBuffers(1, &m.instances);
    gl::DeleteVertexArrays(1, &m.vao);
  }
  gl::DeleteFramebuffers(1, &shadowFbo_);
  gl::DeleteTextures(1, &shadowTex_);
  gl::DeleteProgram(program_);
  gl::DeleteProgram(shadowProgram_);
}

bool SceneRenderer::Init(std::string* error) {
  program_ = Link(kVertex, kFragment, error);
  shadowProgram_ = program_ ? Link(kShadowVertex, kShadowFragment, error) : 0;
  if (!program_ || !shadowProgram_) return false;

  const MeshData data[kMeshes] = {BoxMesh(), SphereMesh(), CapsuleMesh(), CylinderMesh(), PlaneMesh()};
  for (int k = 0; k < kMeshes; ++k) {
    Mesh& m = meshes_[k];
    gl::GenVertexArrays(1, &m.vao);
    gl::BindVertexArray(m.vao);
    gl::GenBuffers(1, &m.vbo);
    gl::BindBuffer(GL_ARRAY_BUFFER, m.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data[k].v.size() * sizeof(Vertex)), data[k].v.data(),
                   GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, p)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, n)));
    gl::GenBuffers(1, &m.ibo);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data[k].i.size() * sizeof(uint32_t)),
                   data[k].i.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<int>(data[k].i.size());
    gl::GenBuffers(1, &m.instances);
    gl::BindBuffer(GL_ARRAY_BUFFER, m.instances);
    for (int a = 0; a < 6; ++a) {
      gl::EnableVertexAttribArray(2 + a);
      gl::VertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(static_cast<uintptr_t>(a * 4 * sizeof(float))));
      gl::VertexAttribDivisor(2 + a, 1);
    }
    gl::BindVertexArray(0);
  }

  gl::GenTextures(1, &shadowTex_);
  gl::BindTexture(GL_TEXTURE_2D, shadowTex_);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  gl::GenFramebuffers(1, &shadowFbo_);
  gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
  gl::DrawBuffer(GL_NONE);
  gl::ReadBuffer(GL_NONE);
  bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    if (error) *error = "shadow framebuffer incomplete";
    return false;
  }
  ready_ = true;
  return true;
}

SceneRenderer::Instance SceneRenderer::MakeInstance(const Vector3& centre, const Vector3 axes[3], const Color& color, bool emissive) {
  Instance in{};
  for (int c = 0; c < 3; ++c) {
    in.model[c * 4 + 0] = axes[c].x;
    in.model[c * 4 + 1] = axes[c].y;
    in.model[c * 4 + 2] = axes[c].z;
  }
  in.model[12] = centre.x;
  in.model[13] = centre.y;
  in.model[14] = centre.z;
  in.model[15] = 1;
  in.color[0] = color.r;
  in.color[1] = color.g;
  in.color[2] = color.b;
  in.color[3] = color.a;
  in.params[0] = emissive ? 1.f : 0.f;
  return in;
}

void SceneRenderer::AddGlow(const Vector3& centre, const Vector3& size, const Quaternion& rotation, const Color& color) {
  Vector3 axes[3] = {rotation * Vector3{size.x, 0, 0}, rotation * Vector3{0, size.y, 0}, rotation * Vector3{0, 0, size.z}};
  glows_.push_back(MakeInstance(centre, axes, color, true));
}

void SceneRenderer::AddBeam(const Vector3& a, const Vector3& b, float width, const Color& color) {
  Vector3 d = b - a;
  float len = d.magnitude();
  if (len < 1e-3f) return;
  AddGlow((a + b) * 0.5f, {width, width, len}, Quaternion::LookRotation(d / len), color);
}

bool SceneRenderer::IsStatic(const GameObject* go) {
  const Transform* t = &go->transform();
  while (t->parent()) t = t->parent();
  const std::string& root = t->gameObject()->name;
  return root == "City" || root == "WorldBarriers";
}

SceneRenderer::Cached SceneRenderer::Prepare(const ShapeRenderer& s, const Vector3& pos, const Quaternion& rot,
                                             const Vector3& scale) {
  int mesh = MeshIndex(s.kind);
  Vector3 unit = MeshUnit(mesh);
  Vector3 size = s.size;
  if (mesh == 4) size.y = 1;
  Vector3 ext = Vector3::Scale(scale, size);
  Cached c;
  c.centre = pos + rot * Vector3::Scale(scale, s.offset);
  c.radius = 0.5f * ext.magnitude();
  c.mesh = mesh;
  // Flat things (ground, streets, pavements) receive shadows but casting them costs the whole
  // shadow map's area for nothing.
  c.casts = s.castShadows && mesh != 4 && ext.y > 0.5f;
  c.transparent = s.color.a < 0.99f;
  Vector3 axes[3] = {rot * Vector3{ext.x / unit.x, 0, 0}, rot * Vector3{0, ext.y / unit.y, 0},
                     rot * Vector3{0, 0, ext.z / unit.z}};
  c.instance = MakeInstance(c.centre, axes, s.color, s.emissive);
  return c;
}

void SceneRenderer::Add(const Cached& c) {
  Vector3 d = c.centre - cameraPos_;
  float dist2 = d.sqrMagnitude();
  // Too far, or too small to cover a few pixels: left out (the far city's level of detail).
  float reach = drawDistance_ + c.radius;
  bool seen = dist2 < reach * reach && c.radius * c.radius > dist2 * kMinAngle * kMinAngle &&
              SphereInside(viewPlanes_, c.centre, c.radius);
  bool casts = c.casts && dist2 < kShadowReach * kShadowReach && SphereInside(lightPlanes_, c.centre, c.radius);
  if (seen) (c.transparent ? transparent_ : opaque_)[c.mesh].push_back(c.instance);
  if (casts) casters_[c.mesh].push_back(c.instance);
}

void SceneRenderer::Refresh(Engine& engine) {
  statics_.clear();
  dynamic_.clear();
  lines_.clear();
  std::vector<ShapeRenderer*> shapes;
  for (GameObject* go : engine.objects()) {
    if (go->GetComponent<LineRenderer>()) lines_.emplace_back(go);
    shapes.clear();
    go->GetComponents<ShapeRenderer>(shapes);
    if (shapes.empty()) continue;
    if (!IsStatic(go)) {
      dynamic_.emplace_back(go);
      continue;
    }
    if (!go->activeInHierarchy()) continue;
    const Transform& t = go->transform();
    for (ShapeRenderer* s : shapes)
      if (s->enabled()) statics_.push_back({Prepare(*s, t.position(), t.rotation(), t.lossyScale()), go->layer});
  }
  objectCount_ = engine.objects().size();
  scene_ = engine.activeScene();
  sinceRefresh_ = 0;
}

void SceneRenderer::Collect(Engine& engine, const ViewCamera& camera) {
  for (int k = 0; k < kMeshes; ++k) {
    opaque_[k].clear();
    transparent_[k].clear();
    casters_[k].clear();
  }
  // The city stands still: its shapes are prepared once and looked at again now and then (lights
  // switched on at night, a scene change); moving things are read every frame.
  if (engine.objects().size() != objectCount_ || engine.activeScene() != scene_ || ++sinceRefresh_ >= kRefreshFrames)
    Refresh(engine);
  auto masked = [&](int layer) {
    return camera.cullingMask != -1 && layer >= 0 && layer < 32 && !(camera.cullingMask & (1 << layer));
  };
  bool any = !statics_.empty();
  for (const StaticShape& s : statics_)
    if (!masked(s.layer)) Add(s.shape);
  for (const Ref<GameObject>& ref : dynamic_) {
    GameObject* go = ref.get();
    if (!go || !go->activeInHierarchy() || masked(go->layer)) continue;
    shapes_.clear();
    go->GetComponents<ShapeRenderer>(shapes_);
    const Transform& t = go->transform();
    Vector3 pos = t.position();
    Quaternion rot = t.rotation();
    Vector3 scale = t.lossyScale();
    for (ShapeRenderer* s : shapes_) {
      if (!s->enabled()) continue;
      any = true;
      Add(Prepare(*s, pos, rot, scale));
    }
  }
  // Lines: each segment a thin flat unlit box along it (a route on the ground, a path on the map).
  for (const Ref<GameObject>& ref : lines_) {
    GameObject* go = ref.get();
    if (!go || !go->activeInHierarchy()) continue;
    auto* line = go->GetComponent<LineRenderer>();
    if (!line || !line->enabled() || line->positionCount() < 2) continue;
    for (int i = 0; i + 1 < line->positionCount(); ++i) {
      Vector3 a = line->GetPosition(i), b = line->GetPosition(i + 1);
      Vector3 d = b - a;
      float len = d.magnitude();
      if (len < 1e-3f) continue;
      float w = 0.5f * (line->WidthAt(i) + line->WidthAt(i + 1));
      Vector3 centre = (a + b) * 0.5f;
      if (!SphereInside(viewPlanes_, centre, 0.5f * len + w)) continue;
      Vector3 fwd = d / len;
      Vector3 side = Vector3::Cross(Vector3::up(), fwd);
      if (side.sqrMagnitude() < 1e-6f) side = Vector3::right();
      side = side.normalized();
      Vector3 up = Vector3::Cross(fwd, side);
      // Overlap the joints by half a width so bends show no gaps.
      Vector3 axes[3] = {side * w, up * 0.05f, fwd * (len + w * 0.5f)};
      (line->color.a < 0.99f ? transparent_ : opaque_)[0].push_back(MakeInstance(centre, axes, line->color, true));
      any = true;
    }
  }
  for (const Instance& g : glows_) opaque_[0].push_back(g);
  glows_.clear();
  if (!any) return;
  // The sea: a wide sheet just under the sea level, following the camera so it never ends.
  const RenderLook& look = RenderSettings::look.get();
  Instance sea{};
  float extent = std::max(4000.f, camera.farPlane * 2.f);
  sea.model[0] = extent;
  sea.model[5] = 1;
  sea.model[10] = extent;
  sea.model[12] = camera.position.x;
  sea.model[13] = look.seaLevel - 0.05f;
  sea.model[14] = camera.position.z;
  sea.model[15] = 1;
  sea.color[0] = look.seaColor.r;
  sea.color[1] = look.seaColor.g;
  sea.color[2] = look.seaColor.b;
  sea.color[3] = 1;
  opaque_[4].push_back(sea);
}

void SceneRenderer::Upload(int mesh, const std::vector<Instance>& items) {
  gl::BindBuffer(GL_ARRAY_BUFFER, meshes_[mesh].instances);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(items.size() * sizeof(Instance)), items.data(),
                 GL_STREAM_DRAW);
}

void SceneRenderer::DrawBuckets(const std::array<std::vector<Instance>, kMeshes>& buckets, bool blend, bool uploaded) {
  if (blend) {
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
  }
  for (int k = 0; k < kMeshes; ++k) {
    if (buckets[k].empty()) continue;
    if (!uploaded) Upload(k, buckets[k]);
    gl::BindVertexArray(meshes_[k].vao);
    gl::DrawElementsInstanced(GL_TRIANGLES, meshes_[k].indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(buckets[k].size()));
    ++stats_.drawCalls;
  }
  gl::BindVertexArray(0);
  if (blend) {
    gl::Disable(GL_BLEND);
    gl::DepthMask(GL_TRUE);
  }
}

void SceneRenderer::Draw(Engine& engine, const ViewCamera& camera, int width, int height) {
  stats_ = {};
  width_ = width;
  height_ = height;
  const RenderLook& look = RenderSettings::look.get();
  viewportPx_ = {camera.viewport.x * static_cast<float>(width), camera.viewport.y * static_cast<float>(height),
                 camera.viewport.width * static_cast<float>(width), camera.viewport.height * static_cast<float>(height)};
  float aspect = viewportPx_.height > 0 ? viewportPx_.width / viewportPx_.height : 1.f;
  Mat4 projection = Perspective(camera.fieldOfView, aspect, camera.nearPlane, camera.farPlane);
  if (camera.orthographic) {
    // Depth from near to far mapped onto -1..1.
    float n = camera.nearPlane, f = camera.farPlane;
    projection = Orthographic(camera.orthographicSize * aspect, camera.orthographicSize, (f - n) * 0.5f);
    projection.at(2, 3) = -(f + n) / (f - n);
  }
  viewProj_ = projection * ViewMatrix(camera.position, camera.rotation);
  viewPlanes_ = FrustumPlanes(viewProj_);
  cameraPos_ = camera.position;

  // The sun's box covers the ground in front of the camera; texels snap to whole steps so shadows
  // do not shimmer as the camera moves.
  Vector3 sun = look.sunDirection.normalized();
  if (sun.sqrMagnitude() < 0.5f) sun = Vector3{-0.4f, -0.8f, 0.45f}.normalized();
  Quaternion sunRot = Quaternion::LookRotation(sun, std::fabs(sun.y) > 0.99f ? Vector3::forward() : Vector3::up());
  Vector3 fwd = camera.rotation * Vector3::forward();
  fwd.y = 0;
  Vector3 focus = camera.position + fwd.normalized() * 35.f;
  const float half = 90.f, depth = 400.f;
  Vector3 lightSpace = sunRot.inverse() * focus;
  float texel = 2.f * half / kShadowSize;
  lightSpace.x = std::floor(lightSpace.x / texel) * texel;
  lightSpace.y = std::floor(lightSpace.y / texel) * texel;
  lightViewProj_ = Orthographic(half, half, depth) * ViewMatrix(sunRot * lightSpace, sunRot);
  lightPlanes_ = FrustumPlanes(lightViewProj_);

  drawDistance_ = camera.farPlane;
  Collect(engine, camera);
  // Near first, so the depth test throws away what stands behind before it is shaded.
  auto nearer = [this](const Instance& a, const Instance& b) {
    auto d2 = [this](const Instance& i) {
      float x = i.model[12] - cameraPos_.x, y = i.model[13] - cameraPos_.y, z = i.model[14] - cameraPos_.z;
      return x * x + y * y + z * z;
    };
    return d2(a) < d2(b);
  };
  // (The planes stay in their order: the sea, under everything, comes last.)
  for (int k = 0; k < 4; ++k) std::sort(opaque_[k].begin(), opaque_[k].end(), nearer);
  for (int k = 0; k < kMeshes; ++k) {
    stats_.drawn += static_cast<int>(opaque_[k].size() + transparent_[k].size());
    stats_.shadowed += static_cast<int>(casters_[k].size());
  }

  GLint target = 0;
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  gl::Disable(GL_CULL_FACE);
  gl::Disable(GL_SCISSOR_TEST);

  // Shadow pass.
  gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  gl::Viewport(0, 0, kShadowSize, kShadowSize);
  gl::Clear(GL_DEPTH_BUFFER_BIT);
  gl::UseProgram(shadowProgram_);
  gl::UniformMatrix4fv(gl::GetUniformLocation(shadowProgram_, "uLightViewProj"), 1, GL_FALSE, lightViewProj_.data());
  gl::Enable(GL_POLYGON_OFFSET_FILL);
  gl::PolygonOffset(1.5f, 2.f);
  DrawBuckets(casters_, false);
  gl::Disable(GL_POLYGON_OFFSET_FILL);
  gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));

  // Sky, then the scene.
  gl::Viewport(0, 0, width, height);
  Color sky = look.skyColor;
  gl::ClearColor(sky.r, sky.g, sky.b, 1);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gl::Viewport(static_cast<GLint>(viewportPx_.x), static_cast<GLint>(viewportPx_.y),
               static_cast<GLsizei>(viewportPx_.width), static_cast<GLsizei>(viewportPx_.height));
  // Depth first, colour after: the software rasteriser's cost is shading, and this way every pixel
  // of the solid scene is shaded once, however many surfaces lie behind it.
  gl::UseProgram(shadowProgram_);
  gl::UniformMatrix4fv(gl::GetUniformLocation(shadowProgram_, "uLightViewProj"), 1, GL_FALSE, viewProj_.data());
  gl::ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  DrawBuckets(opaque_, false);
  gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl::UseProgram(program_);
  gl::UniformMatrix4fv(gl::GetUniformLocation(program_, "uViewProj"), 1, GL_FALSE, viewProj_.data());
  gl::UniformMatrix4fv(gl::GetUniformLocation(program_, "uLightViewProj"), 1, GL_FALSE, lightViewProj_.data());
  gl::Uniform3f(gl::GetUniformLocation(program_, "uSunDir"), sun.x, sun.y, sun.z);
  float si = look.sunIntensity;
  gl::Uniform3f(gl::GetUniformLocation(program_, "uSunColor"), look.sunColor.r * si, look.sunColor.g * si,
                look.sunColor.b * si);
  gl::Uniform3f(gl::GetUniformLocation(program_, "uAmbient"), look.ambientLight.r, look.ambientLight.g,
                look.ambientLight.b);
  gl::Uniform3f(gl::GetUniformLocation(program_, "uCamera"), camera.position.x, camera.position.y,
                camera.position.z);
  gl::Uniform4f(gl::GetUniformLocation(program_, "uFog"), look.fogColor.r, look.fogColor.g, look.fogColor.b,
                look.fog ? look.fogDensity : 0.f);
  gl::Uniform1f(gl::GetUniformLocation(program_, "uGround"), look.seaLevel);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindTexture(GL_TEXTURE_2D, shadowTex_);
  gl::Uniform1i(gl::GetUniformLocation(program_, "uShadow"), 0);
  gl::DepthMask(GL_FALSE);
  DrawBuckets(opaque_, false, /*uploaded=*/true);
  gl::DepthMask(GL_TRUE);
  DrawBuckets(transparent_, true);
  gl::UseProgram(0);
  gl::Disable(GL_DEPTH_TEST);
  gl::Viewport(0, 0, width, height);
}

bool SceneRenderer::WorldToScreen(const Vector3& world, Vector2& out) const {
  auto c = viewProj_.Apply(world);
  if (c[3] <= 1e-4f) return false;
  float nx = c[0] / c[3], ny = c[1] / c[3];
  out.x = viewportPx_.x + (nx * 0.5f + 0.5f) * viewportPx_.width;
  out.y = static_cast<float>(height_) - (viewportPx_.y + (ny * 0.5f + 0.5f) * viewportPx_.height);
  return true;
}

}  // namespace pd::render
