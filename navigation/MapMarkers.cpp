/*
 * MakeDiscs builds a fixed pool of hidden discs, and LateUpdate reads the targets each frame and
 * shows, places, sizes and colours the ones it needs. Disc 0 is the officer's and disc i + 1
 * belongs to mark i, so the order of the pool matters.
 */
#include "navigation/MapMarkers.h"

#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace game {

void MapMarkers::MakeDiscs(pd::Engine& e) {
  discs.clear();
  // The loop includes kMax: 32 marks and the officer make 33 discs.
  for (int i = 0; i <= MapTargets::kMax; ++i) {
    pd::GameObject* go = e.CreateObject(i == 0 ? "mapMarkerOfficer" : "mapMarker" + std::to_string(i));
    go->layer = 2;  // never hit by a tap on the map
    auto* shape = go->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Cylinder, pd::Vector3{1, 0.2f, 1}, pd::Color::white());
    shape->emissive = true;
    shape->castShadows = false;
    go->SetActive(false);
    discs.emplace_back(shape);
  }
}

// Acts only when show is false; which discs appear is settled one by one in LateUpdate.
void MapMarkers::ShowAll(bool show) {
  for (auto& d : discs)
    if (pd::ShapeRenderer* s = d.get(); s && !show) s->gameObject()->SetActive(false);
}

void MapMarkers::OnEnable() { LateUpdate(); }

void MapMarkers::OnDisable() { ShowAll(false); }

void MapMarkers::LateUpdate() {
  auto* cam = GetComponent<pd::Camera>();
  targets_.Read(destinationMarker.get());
  float metresPerPixel = 1.f;
  if (cam) {
    // The perspective case takes the camera's height above y = 0 as its distance to the ground,
    // which fits a camera looking straight down.
    float h = std::fabs(transform()->position().y);
    float viewHeight = cam->orthographic ? 2.f * cam->orthographicSize
                                         : 2.f * h * std::tan(cam->fieldOfView * 0.5f * pd::Mathf::Deg2Rad);
    // An orthographic size of 270 on a view 1080 pixels high gives 540 / 1080 = 0.5 m per pixel,
    // so a 14-pixel disc is 7 m wide and the officer's 8.4 m.
    metresPerPixel = viewHeight / std::max(1.f, cam->pixelRect().height);
  }
  float size = pixels * metresPerPixel;
  auto place = [&](size_t i, bool show, const pd::Vector3& at, pd::Color colour, float scale) {
    if (i >= discs.size()) return;
    pd::ShapeRenderer* s = discs[i].get();
    if (!s) return;
    s->gameObject()->SetActive(show);
    if (!show) return;
    s->gameObject()->transform().SetPosition({at.x, at.y + 2.f, at.z});
    s->size = {size * scale, 0.2f, size * scale};
    s->color = colour;
  };
  place(0, targets_.hasOfficer, targets_.officer, officerColor, 1.2f);
  for (int i = 0; i < MapTargets::kMax; ++i) {
    bool show = i < targets_.count;
    const MapTargets::Mark& m = targets_.marks[static_cast<size_t>(i)];
    place(static_cast<size_t>(i) + 1, show, m.position, m.kind == MapTargets::Kind::Giver ? giverColor : targetColor, 1.f);
  }
}

}  // namespace game
