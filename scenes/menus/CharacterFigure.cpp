/*
 * Builds officers and cars out of simple coloured shapes, sized from the menu's data. DressFigure
 * shapes a body and adds head, cap and badge; BuildStageFigure starts from an empty object,
 * dresses it and adds hands. BuildStageCar works alone, scaling its parts by the car's mass.
 */
#include "scenes/menus/CharacterFigure.h"

#include "menus/MenuContent.h"
#include "platform/core/Engine.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/ShapePart.h"

namespace game {

void DressFigure(pd::Engine& e, pd::GameObject* body, const MenuCharacter& c) {
  // The torso takes 82% of the height: 1.8 gives 1.476, and an offset of half that, 0.738, puts
  // its bottom at the object's origin.
  float torso = c.height * 0.82f;
  if (auto* shape = body->GetComponent<pd::ShapeRenderer>()) {
    shape->size = {c.build, torso, c.build * 0.8f};
    shape->offset = {0.f, torso * 0.5f, 0.f};
    shape->color = c.uniform;
  } else {
    ShapePart(e, body, "body", pd::ShapeKind::Capsule, {c.build, torso, c.build * 0.8f}, {0.f, torso * 0.5f, 0.f}, c.uniform);
  }
  float head = 0.26f;
  ShapePart(e, body, "head", pd::ShapeKind::Sphere, {head, head, head}, {0.f, torso + head * 0.35f, 0.f}, c.skin);
  ShapePart(e, body, "cap", pd::ShapeKind::Cylinder, {head * 1.15f, 0.09f, head * 1.15f}, {0.f, torso + head * 0.8f, 0.f}, c.cap);
  // Depth 0.41 of the build is just in front of the torso's half depth of 0.4, so the badge is not
  // buried.
  ShapePart(e, body, "badge", pd::ShapeKind::Box, {0.09f, 0.09f, 0.02f}, {-c.build * 0.22f, torso * 0.78f, c.build * 0.41f},
       pd::Color{1.f, 0.82f, 0.3f, 1.f});
}

pd::GameObject* BuildStageFigure(pd::Engine& e, const MenuCharacter& c, pd::GameObject* parent) {
  pd::GameObject* go = e.CreateObject(c.name, parent);
  DressFigure(e, go, c);
  float torso = c.height * 0.82f;
  // The hands the menu's hand placement moves onto the weapon.
  ShapePart(e, go, "RightHand", pd::ShapeKind::Sphere, {0.1f, 0.1f, 0.1f}, {c.build * 0.55f, torso * 0.55f, 0.1f}, c.skin);
  // The menu scene finds this part by the path "<officer>/LeftHand", so the name must stay.
  ShapePart(e, go, "LeftHand", pd::ShapeKind::Sphere, {0.1f, 0.1f, 0.1f}, {-c.build * 0.55f, torso * 0.55f, 0.1f}, c.skin);
  return go;
}

pd::GameObject* BuildStageCar(pd::Engine& e, const MenuCar& c, pd::GameObject* parent) {
  pd::GameObject* go = e.CreateObject(c.name, parent);
  // A mass of exactly 2000 still gets scale 1.
  float scale = c.mass > 2000.f ? 1.25f : 1.f;
  ShapePart(e, go, "body", pd::ShapeKind::Box, {1.9f * scale, 0.8f * scale, 4.5f * scale}, {0, 0.75f * scale, 0}, c.color);
  ShapePart(e, go, "cabin", pd::ShapeKind::Box, {1.7f * scale, 0.6f * scale, 2.2f * scale}, {0, 1.45f * scale, -0.2f},
       pd::Color{c.color.r * 0.5f, c.color.g * 0.5f, c.color.b * 0.55f, 1});
  pd::GameObject* bar = ShapePart(e, go, "lightBar", pd::ShapeKind::Box, {1.2f, 0.12f, 0.3f}, {0, 1.8f * scale, -0.2f},
                             pd::Color{0.9f, 0.1f, 0.1f, 1});
  bar->GetComponent<pd::ShapeRenderer>()->emissive = true;
  for (int i = 0; i < 4; ++i) {
    // i = 0 and 1 are the left and right wheels at +z, 2 and 3 the same at -z. The height of 0.35
    // is half the unscaled wheel's 0.7, which keeps it on the ground.
    float x = (i % 2 ? 0.95f : -0.95f) * scale, z = (i < 2 ? 1.4f : -1.4f) * scale;
    pd::GameObject* w = ShapePart(e, go, "wheel", pd::ShapeKind::Cylinder, {0.7f, 0.3f, 0.7f}, {x, 0.35f, z},
                             pd::Color{0.08f, 0.08f, 0.08f, 1});
    // Tips the upright cylinder over so that its axis runs across the car.
    w->transform().SetLocalRotation(pd::Quaternion::Euler(0, 0, 90));
  }
  return go;
}

}  // namespace game
