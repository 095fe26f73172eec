#pragma once
// Draws the 3D scene: every active object's ShapeRenderer as a flat-shaded shape, or the model of
// content/models/ that models.json names for it, the sea and the sky colour of the time of day, with
// sun shadows from a shadow map so that depth reads. Shapes and models are batched by mesh and
// drawn instanced, so a city of thousands of objects is a dozen draw calls. Facades get windows
// (lit at night) and streets their markings in the shader, from where their pixels lie.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/ModelLibrary.h"
#include "frontend/SceneEffects.h"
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
  int triangles = 0;  // over every pass
  int models = 0;     // objects drawn as a model
  // With pass timing on: milliseconds spent gathering and sorting, then in the shadow, opaque and
  // transparent passes and the copy over the window, each waited out with glFinish.
  double collectMs = 0, shadowMs = 0, opaqueMs = 0, transparentMs = 0, stretchMs = 0;
  double shadedPerPixel = 0;  // opaque pixels that passed the depth test, over the window's pixels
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
  // The 3D scene is drawn at this fraction of the window's size (0.25..1) and stretched over it;
  // the HUD stays sharp at full size. Below 1 for renderers that shade every pixel on the CPU.
  void SetRenderScale(float scale);
  float renderScale() const { return renderScale_; }
  // Draws the scene only this far (metres; 0: out to the camera's far plane). The far city fades
  // into the sky before the cut.
  void SetDrawDistance(float metres) { reachLimit_ = metres; }
  float drawDistance() const { return drawDistance_; }
  // The colours of what lights up at night: lit windows, lanterns and the pool under a lamp.
  void SetGlow(const Color& window, const Color& lantern, const Color& lampPool) {
    litWindow_ = window;
    lantern_ = lantern;
    lampPool_ = lampPool;
  }
  // Waits for the GPU after each pass and times it (slows the frame a little; for measuring).
  void SetPassTiming(bool on) { passTiming_ = on; }
  // Who holds the gun up this frame (the officer aiming or shooting), or null.
  void SetAiming(const GameObject* who) { aiming_ = who; }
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
    float params[4];  // x: emissive, z: light bar flashing, w: seed
  };
  // The programs, one per kind of surface.
  // kPool: light thrown on the ground (under a street lamp, before a car's headlights), added to
  // what is there. kBeacon: a glowing outline on the ground, or a column of light fading upwards.
  // kPuff: a soft round particle facing the camera (spray, smoke, sparks).
  enum Surface { kPlain = 0, kFacade = 1, kStreet = 2, kSea = 3, kModel = 4, kPool = 5, kBeacon = 6, kPuff = 7 };
  static constexpr int kPrograms = 8;
  struct Mesh {
    unsigned vao = 0, vbo = 0, ibo = 0, instances = 0;
    int indexCount = 0;
    int program = 0;     // which of programs_ draws it
    bool limbs = false;  // people whose arms and legs swing
    bool door = false;   // cars whose driver's door swings open
    bool alias = false;  // shares another mesh's vertices
    int glass = -1;      // a model's windows, drawn see-through after everything solid
    bool lantern = false;  // a street lamp's model: it lights the ground under `light` at night
    Vector3 light;         // where the lantern hangs, in the model's own space
  };
  static constexpr int kShapes = 5;  // box, sphere, capsule, cylinder, plane; the models follow
  static constexpr int kPlaneMesh = 4, kFacadeMesh = 5, kStreetMesh = 6, kSeaMesh = 7, kGroundMesh = 8,
                       kPoolMesh = 9, kBeaconMesh = 10, kPuffMesh = 11;
  // The shadow map's size: smaller while the scene is drawn small (its fill is most of the shadow
  // pass, and the smaller scene would not show the finer shadows).
  static constexpr int kShadowSize = 768, kSmallShadowSize = 512;
  static constexpr float kSmallShadowScale = 0.6f;  // at or below this render scale
  int shadowSize_ = kShadowSize;
  static constexpr float kShadowDepth = 250.f;  // the sun's box reaches this far either side of its middle

  // A shape ready to draw, with what the culling needs.
  struct Cached {
    Instance instance;
    Vector3 centre;
    float radius = 0;
    float reach = 0;  // drawn only this near (0: up to the far plane)
    int mesh = 0;
    bool casts = false;
    bool transparent = false;
    bool lamp = false;  // lights a pool on the ground around `pool` at night
    Vector3 pool;
  };
  struct StaticShape {
    Cached shape;
    int layer = 0;
  };
  // Where a walker's legs are in their stride.
  struct WalkState {
    Vector3 last;
    float phase = 0, swing = 0;
    bool seen = false;
  };
  // An object drawn as a model; `paint` is the part whose colour paints it.
  struct ModelDraw {
    Ref<GameObject> go, paint;
    int rule = 0;
    WalkState stride;
    float door = 0;        // how far the driver's door stood open when last in use, 0 shut to 1
    double doorUsed = -1;  // the game time it was last in use
    Ref<GameObject> gun;   // a pistol the figure carries ("gun"): his gun arm is up while it is out
    int build = -1;        // the rule's variant the figure is drawn as (-1: its model)
    // A police car's siren lamps ("SirenLights") and light bar: the bar flashes while the siren is on.
    Ref<GameObject> siren, bar;
    // Where each tyre last left a skid mark, while it slides.
    std::array<Vector3, 4> tyre{};
    std::array<bool, 4> sliding{};
  };
  // An object an effect is drawn over (models.json's effects).
  struct Emitter {
    Ref<GameObject> go;
    EffectKind kind = EffectKind::Smoke;
    float carry = 0;
    bool wasActive = false;
  };
  using Buckets = std::vector<std::vector<Instance>>;
  static constexpr float kMinAngle = 0.003f;     // radius over distance below which a shape is left out
  static constexpr float kShadowReach = 160.f;   // casters further from the camera than this cast nothing
  static constexpr int kRefreshFrames = 30;
  // Pools of light are drawn this near the camera, and this wide; a car's headlights throw one
  // kHeadlightReach ahead of it.
  static constexpr float kPoolReach = 90.f, kPoolRadius = 6.5f, kHeadlightReach = 7.f;
  static constexpr float kDoorOpenAngle = 1.15f;  // radians
  // The city's streets run on a grid of this spacing: junctions at its crossings get no lines and
  // zebra crossings before them.
  static constexpr float kStreetGrid = 100.f, kStreetHalfWidth = 8.f;

  static Instance MakeInstance(const Vector3& centre, const Vector3 axes[3], const Color& color, bool emissive);
  static bool IsStatic(const GameObject* go);
  static Cached Prepare(const ShapeRenderer& s, const Vector3& pos, const Quaternion& rot, const Vector3& scale);
  void LoadModels();
  int UploadMesh(const MeshData& data, int program = kPlain);
  int AliasMesh(int mesh, int program);
  int AddMesh(Mesh m, const Vector3& lo, const Vector3& hi);
  // The rule the object matches, or -1.
  int MatchRule(const GameObject* go) const;
  // True when a model drawn for the object or one of its parents stands for this shape's object.
  bool HiddenByModel(const GameObject* go) const;
  Cached PrepareModel(const ModelRule& rule, const GameObject& go, const ShapeRenderer* shape, const Color& paint,
                      int mesh = -1, const Quaternion* facing = nullptr) const;
  // The pose of someone getting into a vehicle: the reaching figure, drawn going over to the
  // driver's door in the first half of the way in and turned along the car (its door noted, so
  // that it opens as he gets there), or -1 when not at a door.
  int DoorPose(const ModelRule& rule, const GameObject& go, Vector3& at, Quaternion& facing);
  // A model's glass goes to a mesh of its own, drawn blended; the rest stays in `data`.
  int UploadModel(MeshData data);
  // Adds a model and its glass.
  void AddModel(const Cached& c);
  void Add(const Cached& c);
  // A pool of light on the ground at `centre`, `across` by `along` metres, along `forward`.
  void AddPool(const Vector3& centre, const Vector3& forward, float across, float along, const Color& light);
  // A car's headlights at night: a pool on the road ahead while it moves or the officer drives it.
  void AddHeadlights(const GameObject& car, const Cached& drawn);
  // Moves the walker's stride on by how far it went; the swing angle for the shader (plus 10 while
  // aiming, when the gun arm is raised).
  static float Stride(WalkState& w, const GameObject& go, float dt, bool aiming);
  void Refresh(Engine& engine);
  // Moves the effects on and emits from what stands in the scene; adds them and the skid marks to
  // this frame's draw.
  void CollectEffects(Engine& engine, const ViewCamera& camera);
  // Leaves a skid mark under each tyre of the car that slides.
  void TrackSkids(ModelDraw& m, const GameObject& car, double now);
  // A gun in a model-drawn figure's hand; when the figure lies on the ground, it lies beside him.
  void AddGun(const GameObject& gun);
  void Collect(Engine& engine, const ViewCamera& camera);
  void Upload(int mesh, const std::vector<Instance>& items);
  // One instanced draw of items over what is drawn, blended, not writing depth.
  void DrawBlendedInstances(int mesh, int program, const std::vector<Instance>& items, unsigned source,
                            unsigned destination);
  void DrawBuckets(const Buckets& buckets, bool blend, bool shadow = false);

  bool ready_ = false;
  std::array<unsigned, kPrograms> programs_{};
  unsigned shadowProgram_ = 0;
  unsigned shadowFbo_ = 0, shadowTex_ = 0;
  std::vector<Mesh> meshes_;
  std::vector<size_t> drawOrder_;  // buckets in the order the opaque pass draws them
  std::vector<Vector3> meshMin_, meshMax_;
  std::vector<ModelRule> rules_;
  std::vector<std::string> facades_, streets_, runways_, taxiways_;
  Buckets opaque_, transparent_, casters_;
  std::vector<ModelDraw> modelDraws_, previousDraws_;
  // Vehicles someone is getting into or out of: their doors open (this frame's list is read by
  // the next frame's cars).
  struct DoorInUse {
    const GameObject* vehicle;
    float open;  // 0 shut to 1
  };
  std::vector<DoorInUse> doorsInUse_, doorsInUseNext_;
  const GameObject* aiming_ = nullptr;
  std::vector<Instance> glows_;
  std::vector<StaticShape> statics_;
  std::vector<Ref<GameObject>> dynamic_, lines_, beacons_, guns_;
  std::vector<EffectRule> effectRules_;
  std::vector<Emitter> emitters_, previousEmitters_;
  SceneEffects effects_;
  double effectsTime_ = -1;
  std::vector<Instance> puffs_;  // this frame's particles, one blended draw
  std::vector<std::string> beaconNames_;
  std::vector<Instance> pools_;  // this frame's pools of light, one draw
  float night_ = 0;              // 0 by day, 1 at night
  Color litWindow_{1.f, 0.83f, 0.52f, 1}, lantern_{1.f, 0.86f, 0.55f, 1}, lampPool_{0.62f, 0.47f, 0.25f, 1};
  std::vector<ShapeRenderer*> shapes_;
  size_t objectCount_ = 0;
  std::string scene_;
  int sinceRefresh_ = 0;
  float drawDistance_ = 1000.f;
  float reachLimit_ = 0;
  static constexpr float kHazeStart = 0.6f;  // of the draw distance, where the haze begins
  Mat4 viewProj_, lightViewProj_;
  std::array<std::array<float, 4>, 6> viewPlanes_{}, lightPlanes_{};
  Vector3 cameraPos_;
  float time_ = 0;
  int width_ = 1, height_ = 1;
  Rect viewportPx_;
  RenderStats stats_;
  bool passTiming_ = false;
  unsigned samplesQuery_ = 0;
  // The target the scene is drawn into, at the render scale.
  float renderScale_ = 1.f;
  unsigned sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
  unsigned stretchProgram_ = 0, stretchVao_ = 0, stretchVbo_ = 0;
  int sceneW_ = 0, sceneH_ = 0;
  bool sceneComplete_ = false;
  bool EnsureSceneTarget(int width, int height);
};

}  // namespace pd::render
