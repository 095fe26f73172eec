// Draws a small known scene in the window and checks the picture where the camera says things
// are: the sky's colour, a red box, a shadow on the ground behind a tower, a green panel, a
// half-filled bar and red rich text. Runs under Xvfb with Mesa's software OpenGL.
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include <stb_image.h>

#include "app/runner/Script.h"
#include "frontend/Desktop.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Widgets.h"

namespace {

using namespace pd;

// A scene is registered, a short script loads it, runs three frames and saves a screenshot through
// RunDesktop, and main then reads the PNG back and samples it with Picture. World points become
// pixels through the scene's camera and interface points through their anchors, so the positions
// and sizes in BuildScene and the sample points in main must change together. Check prints each
// result and counts failures, which decide the final exit code.
struct Picture {
  int w = 0, h = 0;
  unsigned char* px = nullptr;
  // Pixels are three bytes each, with rows from the top: in a picture 1920 wide, (10, 2) starts at
  // byte (2 * 1920 + 10) * 3 = 11550. Points outside are clamped to the nearest edge pixel, which
  // needs a picture at least one pixel wide and high.
  Color At(float x, float yFromTop) const {
    int ix = std::clamp(static_cast<int>(x), 0, w - 1), iy = std::clamp(static_cast<int>(yFromTop), 0, h - 1);
    const unsigned char* p = px + (static_cast<size_t>(iy) * static_cast<size_t>(w) + static_cast<size_t>(ix)) * 3;
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1};
  }
};

float Luma(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

GameObject* Shape(Engine& e, const char* name, ShapeKind kind, Vector3 pos, Vector3 size, Color c) {
  GameObject* go = e.CreateObject(name);
  go->transform().SetPosition(pos);
  go->AddComponent<ShapeRenderer>(kind, size, c);
  return go;
}

RectTransform* Widget(Engine& e, const char* name, GameObject* parent, Vector2 anchor, Vector2 size) {
  GameObject* go = e.CreateObject(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->sizeDelta = size;
  return rt;
}

void BuildScene(Engine& e) {
  RenderLook look;
  look.skyColor = {0.2f, 0.4f, 0.8f, 1};
  look.sunDirection = Vector3{1.f, -1.f, 0.f}.normalized();  // shadows fall towards +x
  RenderSettings::look = look;
  GameObject* cam = e.CreateObject("Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0, 12, -22});
  cam->transform().LookAt({0, 0, 4});
  cam->AddComponent<Camera>();
  Shape(e, "Ground", ShapeKind::Plane, {0, 0, 0}, {80, 1, 80}, {0.7f, 0.7f, 0.7f, 1});
  Shape(e, "RedBox", ShapeKind::Box, {-6, 1, 0}, {2, 2, 2}, {0.9f, 0.1f, 0.1f, 1});
  Shape(e, "Tower", ShapeKind::Box, {4, 4, 0}, {2, 8, 2}, {0.8f, 0.8f, 0.8f, 1});
  Shape(e, "Ball", ShapeKind::Sphere, {0, 1, -4}, {2, 2, 2}, {0.1f, 0.8f, 0.2f, 1});
  Shape(e, "Walker", ShapeKind::Capsule, {-2, 1, 4}, {0.6f, 1.8f, 0.6f}, {0.9f, 0.8f, 0.2f, 1});

  GameObject* canvas = e.CreateObject("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  Widget(e, "GreenPanel", canvas, {0.1f, 0.9f}, {200, 120})->gameObject()->AddComponent<Image>()->color = {0, 1, 0, 1};
  auto* bar = Widget(e, "Bar", canvas, {0.5f, 0.9f}, {600, 60})->gameObject()->AddComponent<Image>();
  bar->color = {1, 1, 1, 1};
  bar->type = ImageType::Filled;
  bar->fillAmount = 0.5f;
  auto* text = Widget(e, "Warning", canvas, {0.85f, 0.9f}, {500, 100})->gameObject()->AddComponent<Text>();
  text->text = "<color=#FF0000>ALERT</color>";
  text->fontSize = 80;
}

int failures = 0;
void Check(bool ok, const std::string& what) {
  std::cout << (ok ? "ok   " : "FAIL ") << what << "\n";
  if (!ok) ++failures;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : ".";
  Engine engine;
  engine.RegisterScene("RenderCheck", BuildScene);
  if (!DesktopDisplayAvailable()) {
    std::cout << "no display: nothing to check\n";
    // A code of its own keeps a missing display apart from a failed check, which returns 1.
    return 77;
  }
  Script script;
  std::string error;
  ScriptCommands commands;
  AddWindowCommands(commands);
  // The screenshot name is joined to dir again when the picture is loaded below, so the two must
  // match.
  if (!Script::Parse("render_check", "load RenderCheck\nframes 3\nscreenshot render_check.png\n", commands, script,
                     error)) {
    std::cerr << error << "\n";
    return 2;
  }
  std::ostringstream log;
  ScriptRunner runner(engine, std::move(script), log);
  DesktopOptions options;
  options.screenshotDir = dir;
  if (RunDesktop(engine, options, &runner) != 0) {
    std::cerr << log.str();
    return 1;
  }
  Picture pic;
  int channels = 0;
  // The last argument asks for three channels whatever the file holds; the stride of 3 in At
  // relies on it.
  pic.px = stbi_load((dir + "/render_check.png").c_str(), &pic.w, &pic.h, &channels, 3);
  if (!pic.px) {
    std::cerr << "no screenshot written\n";
    return 1;
  }
  Camera* cam = Camera::main();
  // Screen points count y up from the bottom while the picture counts rows down: at height 1080, y
  // 1000 becomes row 80.
  auto screen = [&](Vector3 world) {
    Vector3 s = cam->WorldToScreenPoint(world);
    return Vector2{s.x, static_cast<float>(pic.h) - s.y};
  };
  Color sky = pic.At(static_cast<float>(pic.w) / 2, 2);
  Check(std::fabs(sky.r - 0.2f) < 0.03f && std::fabs(sky.b - 0.8f) < 0.03f, "the sky has the look's sky colour");
  // The box is 2 deep about z 0, so its face towards the camera is at z -1, and this point lies
  // just in front of it.
  Vector2 red = screen({-6, 1, -1.01f});
  Color box = pic.At(red.x, red.y);
  Check(box.r > 0.15f && box.r > 2.5f * box.g, "the red box is red where the camera sees it");
  Vector2 ball = screen({0, 1, -5.01f});
  Color b = pic.At(ball.x, ball.y);
  Check(b.g > 2 * b.r, "the ball is green");
  // Ground beside the tower on the side the sun shines towards, against open ground in front.
  Vector2 shaded = screen({8, 0, 0});
  Vector2 open = screen({8, 0, -6});
  // The sun falls at 45 degrees along x, so the tower, 8 high with its side at x 5, shades the
  // ground as far as x 13 between z -1 and 1. The point at x 8, z 0 lies inside that strip and the
  // one at z -6 outside.
  float inShadow = Luma(pic.At(shaded.x, shaded.y)), lit = Luma(pic.At(open.x, open.y));
  Check(inShadow < 0.8f * lit, "the tower's shadow darkens the ground beside it (" + std::to_string(inShadow) + " vs " +
                                   std::to_string(lit) + ")");
  // UI: canvas units are the screen here scaled by height / 1080.
  float k = static_cast<float>(pic.h) / 1080.f;
  // In a picture of 1280 by 720, k is 0.667, so the bar's left sample at -150 lands at 640 - 100 =
  // 540 across and 72 down.
  auto ui = [&](float ax, float ay, float dx) {
    return pic.At(ax * static_cast<float>(pic.w) + dx * k, static_cast<float>(pic.h) * (1 - ay));
  };
  Color panel = ui(0.1f, 0.9f, 0);
  Check(panel.g > 0.9f && panel.r < 0.1f, "the green panel is drawn at its anchor");
  Check(Luma(ui(0.5f, 0.9f, -150)) > 0.95f, "the bar is filled on its left half");
  // The bar is 600 wide, so 150 is the middle of its right half, where a white fill would give
  // about 1.
  Check(Luma(ui(0.5f, 0.9f, 150)) < 0.9f, "and empty on its right half");
  int redPixels = 0;
  for (float dx = -240; dx < 240; dx += 2)
    for (float dy = -40; dy < 40; dy += 2) {
      Color c = pic.At(0.85f * static_cast<float>(pic.w) + dx * k, static_cast<float>(pic.h) * 0.1f + dy * k);
      // The exact place of the letters is not assumed: a grid of 240 by 40 points inside the 500
      // by 100 widget is counted, and white letters would fail the green and blue limits.
      if (c.r > 0.8f && c.g < 0.25f && c.b < 0.25f) ++redPixels;
    }
  Check(redPixels > 40, "the tagged text is drawn in red, not shown as tags (" + std::to_string(redPixels) + " red)");
  stbi_image_free(pic.px);
  return failures ? 1 : 0;
}
