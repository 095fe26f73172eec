#pragma once
// Draws the 3D scene: every active object's ShapeRenderer as a flat-shaded shape, the sea and the
// sky colour of the time of day, with sun shadows from a shadow map so that depth reads. Shapes are
// batched by kind and drawn instanced, so a city of thousands of objects is a dozen draw calls.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/RenderMath.h"
#include "frontend/ViewCamera.h"
#include "platform/core/Ref.h"

namespace pd {
class Engine;
class GameObject;
class ShapeRenderer;
}

namespace pd::render {

struct RenderStats {
  int drawn = 0;      // shapes that passed the view test
  int shadowed = 0;   // shapes in the shadow pass
  int drawCalls = 0;
};

class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Needs a current GL 3.3 context with the entry points loaded. False with a message on failure.
  bool Init(std::string* error);
  // Draws into the bound framebuffer of the given pixel size.
  void Draw(Engine& engine, const ViewCamera& camera, int width, int height);
  const RenderStats& stats() const { return stats_; }
  // Glowing effects for the next frame only (muzzle flashes, tracers, sparks): a box of `size`
  // at `centre`, turned by `rotation`.
  void AddGlow(const Vector3& centre, const Vector3& size, const Quaternion& rotation, const Color& color);
  // A thin glowing bar from a to b.
  void AddBeam(const Vector3& a, const Vector3& b, float width, const Color& color);
  // World to window pixels (top-left origin) for the last drawn frame; false behind the camera.
  bool WorldToScreen(const Vector3& world, Vector2& out) const;

 private:
  struct Instance {
    float model[16];
    float color[4];
    float params[4];  // x: emissive
  };
  struct Mesh {
    unsigned vao = 0, vbo = 0, ibo = 0, instances = 0;
    int indexCount = 0;
  };
  static constexpr int kMeshes = 5;  // box, sphere, capsule, cylinder, plane
  static constexpr int kShadowSize = 1024;

  // A shape ready to draw, with what the culling needs.
  struct Cached {
    Instance instance;
    Vector3 centre;
    float radius = 0;
    int mesh = 0;
    bool casts = false;
    bool transparent = false;
  };
  struct StaticShape {
    Cached shape;
    int layer = 0;
  };
  static constexpr float kMinAngle = 0.003f;     // radius over distance below which a shape is left out
  static constexpr float kShadowReach = 160.f;   // casters further from the camera than this cast nothing
  static constexpr int kRefreshFrames = 30;

  static Instance MakeInstance(const Vector3& centre, const Vector3 axes[3], const Color& color, bool emissive);
  static bool IsStatic(const GameObject* go);
  static Cached Prepare(const ShapeRenderer& s, const Vector3& pos, const Quaternion& rot, const Vector3& scale);
  void Add(const Cached& c);
  void Refresh(Engine& engine);
  void Collect(Engine& engine, const ViewCamera& camera);
  void Upload(int mesh, const std::vector<Instance>& items);
  // `uploaded`: the instance buffers already hold these buckets (the depth pass drew them).
  void DrawBuckets(const std::array<std::vector<Instance>, kMeshes>& buckets, bool blend, bool uploaded = false);

  bool ready_ = false;
  unsigned program_ = 0, shadowProgram_ = 0;
  unsigned shadowFbo_ = 0, shadowTex_ = 0;
  std::array<Mesh, kMeshes> meshes_{};
  std::array<std::vector<Instance>, kMeshes> opaque_, transparent_, casters_;
  std::vector<Instance> glows_;
  std::vector<StaticShape> statics_;
  std::vector<Ref<GameObject>> dynamic_, lines_;
  std::vector<ShapeRenderer*> shapes_;
  size_t objectCount_ = 0;
  std::string scene_;
  int sinceRefresh_ = 0;
  float drawDistance_ = 1000.f;
  Mat4 viewProj_, lightViewProj_;
  std::array<std::array<float, 4>, 6> viewPlanes_{}, lightPlanes_{};
  Vector3 cameraPos_;
  int width_ = 1, height_ = 1;
  Rect viewportPx_;
  RenderStats stats_;
};

}  // namespace pd::render
