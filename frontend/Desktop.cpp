/*
 * Runs the game in an SDL window with OpenGL and ImGui, and adds the script commands that steer
 * this window. RunDesktop initialises a Desktop and publishes it through g_desktop while Run
 * loops, since the commands reach the window by that pointer. A frame passes from SDL events
 * through the input mapper into the engine's input, then on to the engine step, the audio, the 3D
 * scene, the HUD and UI, and the buffer swap. The focus pause and the pause dialog cut this short:
 * they draw without stepping the engine.
 */
#include "frontend/Desktop.h"
#include "frontend/HeadlessKeys.h"

#include <cstdlib>
#include <string_view>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "app/runner/Script.h"
#include "frontend/AudioOut.h"
#include "frontend/FrameStats.h"
#include "frontend/ResolutionGovernor.h"
#include "frontend/GlFunctions.h"
#include "frontend/HudOverlay.h"
#include "frontend/InputBindings.h"
#include "frontend/LookContent.h"
#include "frontend/SceneRenderer.h"
#include "frontend/Screenshot.h"
#include "frontend/UiRenderer.h"
#include "frontend/ViewCamera.h"
#include "platform/audio/Audio.h"
#include "platform/character/GunShot.h"
#include "platform/content/ContentFiles.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Widgets.h"

// POSIX leaves it to the program to declare this; Opener passes it on so that the child inherits
// the environment.
extern char** environ;

namespace pd {

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Tried in order, because distributions keep the same font in different folders.
const char* kFontPaths[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                            "/usr/share/fonts/TTF/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf"};
const char* kBoldFontPaths[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf", "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"};

// Loads the first path that exists. When none does the result is null, which Init hands on to the
// UI renderer as it is.
ImFont* LoadFont(const char* const* paths, size_t count, float size) {
  for (size_t i = 0; i < count; ++i)
    if (std::filesystem::exists(paths[i])) return ImGui::GetIO().Fonts->AddFontFromFileTTF(paths[i], size);
  return nullptr;
}

// Hands an address to the desktop's opener as one argument, never through a shell.
class Opener {
 public:
  // Returns as soon as the child has started, without waiting for it. The pid is kept so that a
  // later Reap can collect the child.
  void Open(const std::string& url) {
    Reap();
    pid_t pid = 0;
    std::string prog = "xdg-open";
    // The argument list must end with a null pointer. The cast is needed because the parameter
    // type lacks const, though the call does not write to the strings.
    char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0) children_.push_back(pid);
    else Log::Warning("could not start xdg-open for " + url);
  }
  void Reap() {
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [](pid_t p) {
                                     // With WNOHANG the call gives 0 while the child still runs,
                                     // and its pid stays in the list. The pid of a finished child,
                                     // or -1 on an error, takes it out. Without this, finished
                                     // children would remain as zombies.
                                     int status = 0;
                                     return waitpid(p, &status, WNOHANG) != 0;
                                   }),
                    children_.end());
  }

 private:
  std::vector<pid_t> children_;
};

class Desktop;
// Points at the window only while Run is going. It is null during Init and in headless play, so
// each command tests it before use.
Desktop* g_desktop = nullptr;

// The 3D scene's share of the window's size on a software renderer: about half the pixels.
constexpr double kSoftwareRenderScale = 0.7;
// On such a renderer the scale follows the frame time between these, aiming at 30 frames a second.
constexpr float kLowestRenderScale = 0.5f, kHighestRenderScale = 0.85f;
// A thirtieth of a second is 33.3 ms, so this leaves a little over one millisecond to spare.
constexpr double kTargetFrameMs = 32.0;

class Desktop {
 public:
  // The options are copied, but the engine and the script are not, so both must outlive this
  // object. A null script means that a player is at the controls.
  Desktop(Engine& engine, const DesktopOptions& options, ScriptRunner* script)
      : engine_(engine), options_(options), script_(script) {}
  // Also runs after a failed Init, so Shutdown has to cope with parts that were not created.
  ~Desktop() { Shutdown(); }

  bool Init(std::string& error);
  int Run();
  // Renders the current state and writes it; empty on success, else what went wrong.
  std::string Screenshot(const std::string& file);
  // "window size W H", "window fullscreen on|off", "window overlay on|off", "window night on|off".
  std::string WindowCommand(const ScriptLine& line);
  // "key NAME down|up": holds a key as if the player did, through the bindings.
  std::string KeyCommand(const ScriptLine& line);
  // "mouse left|middle|right down|up": holds a mouse button.
  std::string MouseCommand(const ScriptLine& line);
  // With `passes`, each pass is waited out and timed, and the means are printed by pass.
  void StartMeasure(int frames, bool passes) {
    // Run counts this down once per step and calls FinishMeasure at zero. All sums are cleared
    // together, so that each mean covers the same frames.
    measureLeft_ = frames;
    measured_.Clear();
    measuredStep_.Clear();
    measuredRender_.Clear();
    passTiming_ = passes;
    passSums_ = {};
    scene_.SetPassTiming(passes);
    measureCpu0_ = ProcessCpuMs();
  }

 private:
  void Shutdown();
  void ConfigureInput();
  void HandleEvent(const SDL_Event& e);
  void FeedInput();
  void ReleaseInput();
  void UpdateScreenSize();
  void Render();
  void DrawOverlay();
  void SetFocusPaused(bool paused);
  // Esc: the game's own pause button when the HUD shows one, else the window's pause dialog.
  void SetDialogPaused(bool paused);
  void DrawPauseDialog();
  void DrawNotices();
  void DrawCrosshair();
  input::DeviceState Devices();
  // Keys bound to on-screen buttons click them on the press.
  void PressOnScreenButtons(const input::Mapper::Output& out);
  bool ClickFirstShown(const std::vector<std::string>& names);
  void TrackShots();
  Vector2 ToPoints(float x, float y) const { return {x, y}; }
  void FinishMeasure();

  Engine& engine_;
  DesktopOptions options_;
  ScriptRunner* script_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  SDL_GameController* pad_ = nullptr;
  bool imgui_ = false;
  render::SceneRenderer scene_;
  std::optional<render::ResolutionGovernor> governor_;  // on software renderers unless the scale is fixed
  render::LookContent look_;  // the city's light by day and at night (content/city/look.json)
  ui::UiRenderer ui_;
  ui::HudOverlay hud_;
  audio::AudioOut audio_;
  input::Mapper mapper_;
  Opener opener_;

  // Drawable size in pixels, then window size in points. On a high-density display the first can
  // be twice the second, so the two must not be mixed.
  int drawW_ = 1, drawH_ = 1, winW_ = 1, winH_ = 1;
  bool quit_ = false;
  bool fullscreen_ = false;
  bool overlay_ = false;
  bool focusPaused_ = false;
  bool dialogPaused_ = false;
  // Whether Pause was down when last looked at, so that only a fresh press closes the dialog.
  bool pauseHeld_ = false;
  // The last state of each mapped button, from which PressOnScreenButtons finds the moment of the
  // press.
  std::map<std::string, bool> pressedBefore_;
  std::vector<input::PressSpec> presses_;
  std::vector<std::string> notices_;  // shown on screen for a while: a damaged bindings file
  Clock::time_point noticesUntil_{};
  Ref<GameObject> player_;
  // Calls of TrackShots still to pass before the player is searched for again.
  int playerLookup_ = 0;
  int undrawn_ = 0;  // frames stepped without drawing since the last drawn one
  // The gun's shot count at the last look; a different count means there is a new shot to show.
  int shotsSeen_ = 0;
  struct ShotTrace {
    Vector3 from, to;
    int framesLeft = 0;
  };
  // Used as a ring: a ninth shot overwrites the first, whether or not that one has faded.
  std::array<ShotTrace, 8> shots_{};
  size_t nextShot_ = 0;
  bool captureMouse_ = false;
  // True while a left press belongs to the UI or the HUD, which makes Devices hide that press from
  // the game.
  bool mouseOnUi_ = false;
  std::set<int> scriptKeys_;  // scancodes a script holds down
  std::set<int> scriptMouse_; // mouse buttons a script holds down
  // Summed over motion events, since several can arrive in one frame, and emptied when Devices
  // reads it.
  Vector2 mouseDelta_;
  float wheel_ = 0.f;
  // What FeedInput last wrote for each name. ReleaseInput also goes by these maps, so it lets go
  // of just what the window itself had set.
  std::map<std::string, float> axesWritten_;
  std::map<std::string, bool> buttonsWritten_;
  // Position in window points with the origin at the top left; the movement adds up until
  // FeedInput passes it on.
  struct Finger {
    Vector2 pos, delta;
    TouchPhase phase = TouchPhase::Began;
  };
  std::map<int, Finger> fingers_;
  bool touchesWritten_ = false;

  FrameStats frames_{120}, steps_{120}, renders_{120};
  int measureLeft_ = 0;
  // Kept apart from the running statistics of the overlay, so a measurement holds nothing from
  // before its start.
  FrameStats measured_, measuredStep_, measuredRender_;
  double lastStepMs_ = 0, lastRenderMs_ = 0;
  bool passTiming_ = false;
  double hudBuildMs_ = 0, hudDrawMs_ = 0;
  // Sums over the measured frames: gather, shadow, opaque, transparent, copy over the window, HUD
  // built, HUD drawn, swap, and the opaque pixels shaded.
  std::array<double, 9> passSums_{};
  // The processor time the whole process (the game and the software rasteriser's threads) had
  // used when the measurement began: what a frame costs, however busy the machine is.
  double measureCpu0_ = 0;
  // Whole seconds and nanoseconds are joined into milliseconds: 2 s and 500000 ns give 2000.5. The
  // clock adds up all threads of the process, so it can run faster than real time.
  static double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
  }
};

// Stops with false at the first step the window cannot do without. A missing look file, sound
// device or bindings file is only reported. The order matters: the scene and ImGui need the
// context and the loaded GL functions, and the input setup comes before the first event is
// handled.
bool Desktop::Init(std::string& error) {
  // Keeps SDL from echoing touches as mouse events and mouse events as touches; otherwise one tap
  // could count twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL: ") + SDL_GetError();
    return false;
  }
  // These have to be set before the window is created, because SDL picks the window's pixel format
  // from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  fullscreen_ = options_.fullscreen;
  window_ = SDL_CreateWindow("Police Duty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                             options_.height, flags);
  if (!window_) {
    error = std::string("window: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("OpenGL 3.3: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  SDL_GL_SetSwapInterval(0);  // the loop paces itself at the game's frame rate
  const char* missing = nullptr;
  // Runs after the context was made current, as GL functions are looked up for a context.
  if (!gl::Load(&SDL_GL_GetProcAddress, &missing)) {
    error = std::string("OpenGL entry point missing: ") + (missing ? missing : "?");
    return false;
  }
  if (!scene_.Init(&error)) return false;
  {
    // The city's light model: the day's look from the start, the night's for "window night on".
    std::string text, problem;
    const std::string file = "city/look.json";
    std::vector<std::string> errors;
    // The built-in look goes in as a starting point, before RenderSettings::look is replaced
    // below. In the else branch the comma joins two steps: the problem is noted, and day and night
    // both become the built-in look, so that "window night" then switches between two equal looks.
    if (ContentFiles::Read(file, text, problem)) look_ = render::ReadLook(text, ContentFiles::Shown(file), RenderSettings::look.get(), errors);
    else errors.push_back(problem + " (the built-in light is used)"), look_.day = look_.night = RenderSettings::look.get();
    for (const std::string& e : errors) Log::Warning("look: " + e);
    RenderSettings::look = look_.day;
    scene_.SetGlow(look_.litWindow, look_.lantern, look_.lampPool);
  }
  {
    // A renderer that shades every pixel on the CPU draws the 3D scene smaller and stretches it;
    // PD_RENDER_SCALE (0.25..1) chooses the fraction on any renderer.
    const auto* name = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
    std::string renderer = name ? name : "";
    // Mesa's software rasterisers give these names in the renderer string.
    bool software = renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
                    renderer.find("swrast") != std::string::npos;
    double scale = software ? kSoftwareRenderScale : 1.0;
    const char* env = std::getenv("PD_RENDER_SCALE");
    // An empty variable counts as unset. One that is not a number still counts as fixed, so the
    // governor stays off after the warning.
    bool fixed = env && *env;
    if (fixed && !ParseNumber(env, scale)) Log::Warning(std::string("PD_RENDER_SCALE is not a number: ") + env);
    // Set before the governor is made, which starts from the scale the scene reports back rather
    // than from the one asked for.
    scene_.SetRenderScale(static_cast<float>(scale));
    if (software && !fixed)
      governor_.emplace(kLowestRenderScale, kHighestRenderScale, scene_.renderScale(), kTargetFrameMs);
    if (scene_.renderScale() < 1.f)
      std::cout << "renderer " << renderer << ": the 3D scene is drawn at " << scene_.renderScale()
                << " of the window's size" << (governor_ ? ", following the frame time" : "") << "\n";
  }

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Null stops ImGui from saving window positions to a file in the working directory.
  io.IniFilename = nullptr;
  // The first font added is ImGui's default, so the overlay and the pause dialog have text even
  // where no DejaVu font is installed.
  io.Fonts->AddFontDefault();
  ImFont* regular = LoadFont(kFontPaths, std::size(kFontPaths), 40.f);
  ImFont* bold = LoadFont(kBoldFontPaths, std::size(kBoldFontPaths), 40.f);
  ui_.SetFonts(regular, bold);
  ImGui_ImplSDL2_InitForOpenGL(window_, context_);
  ImGui_ImplOpenGL3_Init("#version 330 core");
  // From here on HandleEvent passes events to ImGui, and Shutdown must take it down.
  imgui_ = true;

  if (!audio_.Open()) std::cout << "No audio device: playing silent.\n";
  ConfigureInput();
  // Takes the first joystick that SDL knows as a game controller and skips the others. One plugged
  // in later arrives as an event in HandleEvent.
  for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i)
    if (SDL_IsGameController(i)) pad_ = SDL_GameControllerOpen(i);
  // Scripted runs record addresses but open nothing on the desktop.
  if (!script_) engine_.application().SetOpener([this](const std::string& url) { opener_.Open(url); });
  // The window system may have granted another size than the one asked for, so the real one is
  // read before the first frame.
  UpdateScreenSize();
  return true;
}

// Goes backwards through Init: the ImGui backends need the window and the context, and the context
// goes before its window. Handles are cleared as they are released, so a second call does not
// release them twice.
void Desktop::Shutdown() {
  if (imgui_) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    imgui_ = false;
  }
  // The opener set in Init captures this object, so the application must drop it before the object
  // is gone.
  engine_.application().SetOpener(nullptr);
  if (pad_) SDL_GameControllerClose(pad_);
  pad_ = nullptr;
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

// Loads the bindings and gives the mapper functions that turn names into SDL codes, where -1
// stands for an unknown name. Problems do not stop the start: they gather in notes, which are
// logged and also shown on screen for twelve seconds.
void Desktop::ConfigureInput() {
  input::BindingsFile file;
  std::string used;
  std::vector<std::string> notes;
  if (!input::LoadBindings(input::BindingsSearchPath(engine_.application().dataFolder), file, used, notes))
    notes.push_back("no key bindings file found: the keys do nothing");
  input::Resolver r;
  // Goes from name to keycode to scancode, because Devices looks keys up by scancode. The second
  // step follows the keyboard layout: on a French layout "A" finds the key that types A, not the
  // one in the place it has on a US keyboard.
  r.key = [](const std::string& name) {
    SDL_Keycode k = SDL_GetKeyFromName(name.c_str());
    if (k == SDLK_UNKNOWN) return -1;
    SDL_Scancode s = SDL_GetScancodeFromKey(k);
    return s == SDL_SCANCODE_UNKNOWN ? -1 : static_cast<int>(s);
  };
  r.mouseButton = [](const std::string& name) {
    if (name == "left") return static_cast<int>(SDL_BUTTON_LEFT);
    if (name == "middle") return static_cast<int>(SDL_BUTTON_MIDDLE);
    if (name == "right") return static_cast<int>(SDL_BUTTON_RIGHT);
    return -1;
  };
  r.padButton = [](const std::string& name) {
    SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
    return b == SDL_CONTROLLER_BUTTON_INVALID ? -1 : static_cast<int>(b);
  };
  r.padAxis = [](const std::string& name) {
    SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(name.c_str());
    return a == SDL_CONTROLLER_AXIS_INVALID ? -1 : static_cast<int>(a);
  };
  // SDL reports triggers as axes and not as buttons, so the mapper has to be told which axes they
  // are.
  r.leftTrigger = SDL_CONTROLLER_AXIS_TRIGGERLEFT;
  r.rightTrigger = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  mapper_.Configure(file, r, notes);
  // Copied because the file object ends with this method, while PressOnScreenButtons needs the
  // object names for as long as the window runs.
  presses_ = file.presses;
  for (const std::string& n : notes) {
    Log::Warning("bindings: " + n);
    notices_.push_back("Key bindings: " + n);
  }
  if (!notices_.empty()) noticesUntil_ = Clock::now() + std::chrono::seconds(12);
}

void Desktop::UpdateScreenSize() {
  SDL_GetWindowSize(window_, &winW_, &winH_);
  SDL_GL_GetDrawableSize(window_, &drawW_, &drawH_);
  // A size reported as 0 becomes 1, so later code gets neither an empty picture nor a zero to
  // divide by.
  drawW_ = std::max(1, drawW_);
  drawH_ = std::max(1, drawH_);
  // The UI lays out in window points, the size the player's pointer moves in.
  engine_.application().screenWidth = std::max(1, winW_);
  engine_.application().screenHeight = std::max(1, winH_);
}

// A script ignores focus, since its run must go on with nobody at the window. Unchanged states
// return early, because minimising can bring both a minimised and a focus-lost event.
void Desktop::SetFocusPaused(bool paused) {
  if (script_ || paused == focusPaused_) return;
  focusPaused_ = paused;
  audio_.SetPaused(paused);
  if (paused) {
    // The release of a held key may go to another window and not be seen here, so whatever is down
    // is let go now.
    ReleaseInput();
    SDL_SetRelativeMouseMode(SDL_FALSE);
  } else if (captureMouse_) {
    SDL_SetRelativeMouseMode(SDL_TRUE);
  }
}

// Most events only change state here, which FeedInput and Run read later in the frame. Presses on
// the UI and the HUD are the exception and are handed over at once.
void Desktop::HandleEvent(const SDL_Event& e) {
  if (imgui_) ImGui_ImplSDL2_ProcessEvent(&e);
  switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: UpdateScreenSize(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: SetFocusPaused(true); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: SetFocusPaused(false); break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
      // A held key sends repeated key-down events; without this test, holding the fullscreen key
      // would flip the window back and forth.
      if (e.key.repeat) break;
      // The window's own keys are handled here rather than in FeedInput, which Run skips during a
      // pause, so they work then as well.
      if (static_cast<int>(e.key.keysym.scancode) == mapper_.fullscreenKey()) {
        fullscreen_ = !fullscreen_;
        SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        UpdateScreenSize();
      } else if (static_cast<int>(e.key.keysym.scancode) == mapper_.overlayKey()) {
        overlay_ = !overlay_;
      } else if (static_cast<int>(e.key.keysym.scancode) == mapper_.captureMouseKey()) {
        captureMouse_ = !captureMouse_;
        SDL_SetRelativeMouseMode(captureMouse_ ? SDL_TRUE : SDL_FALSE);
      }
      break;
    case SDL_MOUSEMOTION:
      // This id marks mouse events made from touches; fingers have their own cases below.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // The relative motion is used because a captured mouse has no position of its own that
      // moves.
      mouseDelta_ += Vector2{static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)};
      ui_.PointerMove(-1, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      hud_.PointerMove(-1, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      break;
    case SDL_MOUSEWHEEL:
      wheel_ += static_cast<float>(e.wheel.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      // A click that ends the focus pause is not passed on to the UI or the HUD as a press.
      if (focusPaused_) {
        SetFocusPaused(false);
        break;
      }
      // While the mouse is captured its position says nothing about the UI, so the press is left
      // to the game.
      if (e.button.button == SDL_BUTTON_LEFT && !captureMouse_) {
        Vector2 at{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        // The HUD is asked only if the UI did not take the press, so one click cannot work both.
        mouseOnUi_ = ui_.PointerDown(-1, at) || hud_.PointerDown(-1, at);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      if (e.button.button == SDL_BUTTON_LEFT) {
        // Both are told, whichever of them took the press, so that neither is left holding a
        // pointer.
        ui_.PointerUp(-1, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        hud_.PointerUp(-1);
        mouseOnUi_ = false;
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window: 0.5 across a window 1280 points
      // wide becomes 640.
      Vector2 p{e.tfinger.x * static_cast<float>(winW_), e.tfinger.y * static_cast<float>(winH_)};
      // Keeping the low 31 bits makes the id zero or more, so a finger cannot be mistaken for the
      // mouse, whose pointer id is -1.
      int id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
      Finger& f = fingers_[id];
      if (e.type == SDL_FINGERDOWN) {
        f = {p, {}, TouchPhase::Began};
        if (!ui_.PointerDown(id, p)) hud_.PointerDown(id, p);
      } else if (e.type == SDL_FINGERMOTION) {
        f.delta += p - f.pos;
        f.pos = p;
        // A finger that came down and moved in the same frame stays Began, so the game gets to see
        // the start of the touch.
        if (f.phase != TouchPhase::Began) f.phase = TouchPhase::Moved;
        ui_.PointerMove(id, p);
        hud_.PointerMove(id, p);
      } else {
        f.pos = p;
        // The entry is not erased here: FeedInput first has to report the end of the touch to the
        // game.
        f.phase = TouchPhase::Ended;
        ui_.PointerUp(id, p);
        hud_.PointerUp(id);
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // Here "which" is a device index, while in the removal event below it is an instance id.
      // That is why the removal compares it with the id of the open pad.
      if (!pad_) pad_ = SDL_GameControllerOpen(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
      }
      break;
    default: break;
  }
}

// Gathers the devices as small test functions for the mapper. Reading also empties the mouse
// movement, so a second call in the same frame would find none. Without a pad its two functions
// stay unset.
input::DeviceState Desktop::Devices() {
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  Uint32 mouse = SDL_GetMouseState(nullptr, nullptr);
  input::DeviceState st;
  // While an ImGui text field has the keyboard, real keys do not reach the game; keys held by a
  // script still do.
  bool typing = ImGui::GetIO().WantTextInput;
  st.keyDown = [this, keys, typing](int code) {
    return (!typing && code >= 0 && code < SDL_NUM_SCANCODES && keys[code]) || scriptKeys_.count(code) > 0;
  };
  // A press the UI took is not also a shot in the world.
  st.mouseDown = [this, mouse](int b) {
    // SDL_BUTTON turns a number into a bit: left, 1, gives 1 and right, 3, gives 4. A button held
    // by a script counts even while the UI has the real press.
    return ((mouse & SDL_BUTTON(b)) && !(b == SDL_BUTTON_LEFT && mouseOnUi_)) || scriptMouse_.count(b) > 0;
  };
  st.mouseDelta = mouseDelta_;
  mouseDelta_ = {};
  if (pad_) {
    SDL_GameController* pad = pad_;
    st.padButtonDown = [pad](int b) { return SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(b)) != 0; };
    st.padAxis = [pad](int a) {
      // SDL axes run from -32768 to 32767, so full right is exactly 1 and full left lies a hair
      // below -1.
      return static_cast<float>(SDL_GameControllerGetAxis(pad, static_cast<SDL_GameControllerAxis>(a))) / 32767.f;
    };
  }
  return st;
}

// The names stand in order of preference. An object that is missing, hidden, without a button or
// not interactable is passed over, and so is one whose Click returns false. The result tells
// whether some button took the click.
bool Desktop::ClickFirstShown(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    GameObject* go = engine_.Find(name);
    if (!go || !go->activeInHierarchy()) continue;
    auto* b = go->GetComponent<Button>();
    if (b && b->IsInteractable() && b->Click()) return true;
  }
  return false;
}

// Compares each button with its state in the last call and acts only on the change to down, so a
// key held for ten frames clicks once.
void Desktop::PressOnScreenButtons(const input::Mapper::Output& out) {
  for (const auto& [name, down] : out.buttons) {
    bool& before = pressedBefore_[name];
    bool pressed = down && !before;
    before = down;
    if (!pressed) continue;
    const input::PressSpec* spec = nullptr;
    // There is no break, so the last entry wins if a name occurs twice.
    for (const auto& p : presses_)
      if (p.name == name) spec = &p;
    bool clicked = spec && ClickFirstShown(spec->objects);
    if (name == "Pause" && !clicked) SetDialogPaused(true);
  }
}

// Works in a scripted run too, unlike the focus pause. An unchanged state returns early, so the
// message is printed once per change.
void Desktop::SetDialogPaused(bool paused) {
  if (paused == dialogPaused_) return;
  dialogPaused_ = paused;
  audio_.SetPaused(paused);
  if (paused) {
    ReleaseInput();
    SDL_SetRelativeMouseMode(SDL_FALSE);
    std::cout << "paused\n";
  } else {
    if (captureMouse_) SDL_SetRelativeMouseMode(SDL_TRUE);
    std::cout << "resumed\n";
  }
  // Output to a pipe is buffered; the flush lets a program that reads it see the change at once.
  std::fflush(stdout);
}

void Desktop::DrawPauseDialog() {
  if (!dialogPaused_) return;
  ImDrawList* bg = ImGui::GetBackgroundDrawList();
  // This goes into the background list after the HUD and the UI, which Render draws into the same
  // list first. The shade therefore covers them but stays beneath the dialog.
  bg->AddRectFilled(ImVec2(0, 0), ImVec2(static_cast<float>(winW_), static_cast<float>(winH_)), IM_COL32(8, 12, 24, 150));
  ImVec2 size(420, 230);
  ImGui::SetNextWindowPos(ImVec2((static_cast<float>(winW_) - size.x) * 0.5f, (static_cast<float>(winH_) - size.y) * 0.5f));
  ImGui::SetNextWindowSize(size);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 14.f);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(16, 28, 58, 240));
  ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(30, 90, 200, 255));
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, IM_COL32(50, 120, 230, 255));
  ImGui::Begin("pause", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove);
  const char* title = "PAUSED";
  ImGui::SetWindowFontScale(1.6f);
  // Measured after the font scale is set, since the scale changes the width. A title 100 wide
  // starts at (420 - 100) / 2 = 160.
  ImGui::SetCursorPosX((size.x - ImGui::CalcTextSize(title).x) * 0.5f);
  ImGui::TextUnformatted(title);
  ImGui::SetWindowFontScale(1.f);
  ImGui::Separator();
  ImGui::Spacing();
  ImVec2 button(size.x - 40, 56);
  ImGui::SetCursorPosX(20);
  // This changes the flag in the middle of drawing. The rest of the dialog is still built for this
  // frame, so each push and Begin meets its pop and End.
  if (ImGui::Button("RESUME  (Esc)", button)) SetDialogPaused(false);
  ImGui::Spacing();
  ImGui::SetCursorPosX(20);
  if (ImGui::Button("QUIT GAME", button)) quit_ = true;
  ImGui::Spacing();
  ImGui::TextDisabled("Keys: %s", "content/input/bindings.json");
  ImGui::End();
  // The counts must match the pushes above, or the colours would leak into windows drawn later.
  ImGui::PopStyleColor(3);
  ImGui::PopStyleVar();
}

// While aiming on foot: where the gun shoots, the middle of the view.
void Desktop::DrawCrosshair() {
  GameObject* p = player_.get();
  // Asks the engine's input and not the devices, so an Aim set by a script or the on-screen
  // controls shows the cross as well.
  if (!p || !p->activeInHierarchy() || !engine_.input().GetButton("Aim")) return;
  ImDrawList* fg = ImGui::GetForegroundDrawList();
  ImVec2 c(static_cast<float>(winW_) * 0.5f, static_cast<float>(winH_) * 0.5f);
  const ImU32 shade = IM_COL32(0, 0, 0, 140), white = IM_COL32(255, 255, 255, 230);
  // A wide dark pass goes under a narrow white one, which keeps the cross visible on bright and
  // dark ground alike.
  for (int pass = 0; pass < 2; ++pass) {
    ImU32 col = pass == 0 ? shade : white;
    float w = pass == 0 ? 4.f : 2.f;
    fg->AddCircle(c, 14.f, col, 24, w);
    fg->AddLine(ImVec2(c.x - 26, c.y), ImVec2(c.x - 8, c.y), col, w);
    fg->AddLine(ImVec2(c.x + 8, c.y), ImVec2(c.x + 26, c.y), col, w);
    fg->AddLine(ImVec2(c.x, c.y - 26), ImVec2(c.x, c.y - 8), col, w);
    fg->AddLine(ImVec2(c.x, c.y + 8), ImVec2(c.x, c.y + 26), col, w);
  }
  fg->AddCircleFilled(c, 2.f, IM_COL32(255, 60, 60, 255));
}

void Desktop::DrawNotices() {
  if (notices_.empty() || Clock::now() > noticesUntil_) return;
  ImDrawList* fg = ImGui::GetForegroundDrawList();
  // The stack grows upwards from the bottom edge: in a window 720 high, two notices start at 720 -
  // 40 - 52 = 628.
  float y = static_cast<float>(winH_) - 40.f - 26.f * static_cast<float>(notices_.size());
  for (const std::string& n : notices_) {
    ImVec2 sz = ImGui::CalcTextSize(n.c_str());
    fg->AddRectFilled(ImVec2(12, y - 4), ImVec2(28 + sz.x, y + sz.y + 4), IM_COL32(120, 20, 20, 220), 6.f);
    fg->AddText(ImVec2(20, y), IM_COL32_WHITE, n.c_str());
    y += 26.f;
  }
}

// Shots show: a flash at the muzzle, a tracer to where the bullet stopped and a spark there, for a
// few frames each.
void Desktop::TrackShots() {
  // Searches only while the player is missing or inactive, and then not on each call. After a
  // search the counter has to run from 15 down to 0, so the next one comes sixteen calls later.
  if ((!player_ || !player_->activeInHierarchy()) && playerLookup_-- <= 0) {
    playerLookup_ = 15;
    GameObject* p = engine_.FindWithTag("Player");
    player_ = Ref<GameObject>(p);
    // Shots fired before the player was found count as seen, so an old shot does not flash up now.
    if (auto* gun = p ? p->GetComponent<GunShot>() : nullptr) shotsSeen_ = gun->shotsFired();
  }
  if (GameObject* p = player_.get())
    if (auto* gun = p->GetComponent<GunShot>(); gun && gun->shotsFired() != shotsSeen_) {
      // The count is taken over as a whole: if several shots fell between two draws, only the last
      // one gets a trace.
      shotsSeen_ = gun->shotsFired();
      shots_[nextShot_] = {gun->lastShotFrom(), gun->lastShotEnd(), 6};
      nextShot_ = (nextShot_ + 1) % shots_.size();
    }
  for (ShotTrace& s : shots_) {
    if (s.framesLeft <= 0) continue;
    // Shrinks the effect at its end: k is 1 with 6, 5 or 4 frames left, then 0.75, 0.5 and 0.25.
    // The flash and tracer stop after the frame with 3 left, the spark uses all six.
    float k = std::min(1.f, static_cast<float>(s.framesLeft) / 4.f);
    if (s.framesLeft >= 3) {
      // The muzzle flash: a small hot core, a tongue of flame along the shot and a star of short
      // spikes across it, turned a little each frame.
      Vector3 along = s.to - s.from;
      // A shot that ends where it began has no direction, and normalising so short a vector would
      // give nothing useful; forward stands in for it.
      along = along.sqrMagnitude() > 1e-6f ? along.normalized() : Vector3::forward();
      Vector3 side = Vector3::Cross(Vector3::up(), along);
      // For a shot straight up or down the cross product vanishes, so a fixed side is used.
      side = side.sqrMagnitude() > 1e-6f ? side.normalized() : Vector3::right();
      Vector3 up = Vector3::Cross(along, side);
      float turn = 0.7f * static_cast<float>(s.framesLeft);
      // Turns side and up by the same angle around the line of the shot, so the two spikes stay at
      // right angles to each other.
      Vector3 a = side * std::cos(turn) + up * std::sin(turn), b = up * std::cos(turn) - side * std::sin(turn);
      const Color hot{1.f, 0.92f, 0.55f, 1}, flame{1.f, 0.68f, 0.2f, 1};
      scene_.AddGlow(s.from, Vector3::one() * 0.08f * k, Quaternion::LookRotation(along), hot);
      scene_.AddBeam(s.from, s.from + along * 0.32f * k, 0.06f * k, flame);
      scene_.AddBeam(s.from - a * 0.12f * k, s.from + a * 0.12f * k, 0.025f, flame);
      scene_.AddBeam(s.from - b * 0.12f * k, s.from + b * 0.12f * k, 0.025f, flame);
      // Begins close to where the flame ends, so the tracer seems to come out of it.
      scene_.AddBeam(s.from + along * 0.3f, s.to, 0.03f, {1.f, 0.8f, 0.4f, 1});
    }
    // The hit: a spark with short streaks thrown back from where the shot struck.
    scene_.AddGlow(s.to, Vector3::one() * 0.12f * k, Quaternion::Euler(30, 20.f * static_cast<float>(s.framesLeft), 0),
                   {1.f, 0.95f, 0.6f, 1});
    Vector3 back = s.from - s.to;
    back = back.sqrMagnitude() > 1e-6f ? back.normalized() : Vector3::up();
    for (int i = 0; i < 3; ++i) {
      // 2.1 radians are about 120 degrees, which spreads the three streaks evenly around; the
      // frame count turns them from one draw to the next.
      float ang = 2.1f * static_cast<float>(i) + static_cast<float>(s.framesLeft);
      Vector3 spray = (back + Vector3{std::cos(ang), 0.6f, std::sin(ang)} * 0.8f).normalized();
      scene_.AddBeam(s.to, s.to + spray * 0.3f * k, 0.02f, {1.f, 0.8f, 0.35f, 1});
    }
    // Counts draws and not time. Render skips this method during a pause, so the effects stand
    // still, while a screenshot, which draws twice, uses up two frames.
    --s.framesLeft;
  }
}

// Runs right before the engine's step, so the step sees this frame's input. Devices, on-screen
// controls and touches are merged here into the one input state that the game reads.
void Desktop::FeedInput() {
  InputState& in = engine_.input();
  int mx = 0, my = 0;
  SDL_GetMouseState(&mx, &my);
  // SDL counts y downwards and the game upwards: in a window 720 high, 100 becomes 620.
  in.SetMousePosition({static_cast<float>(mx), static_cast<float>(winH_ - my)});

  input::DeviceState st = Devices();
  // Wheel notches of this frame (the large map zooms with them).
  in.SetAxis("Mouse ScrollWheel", wheel_);
  // Cleared so that a notch counts for one frame; the next frame writes 0 if the wheel rests.
  wheel_ = 0.f;
  // Only changes are written, so what a script or the on-screen joystick set is not overwritten.
  input::Mapper::Output out = mapper_.Evaluate(st);
  // The on-screen controls add to what the devices hold.
  for (auto& [name, v] : out.buttons) v = v || hud_.Holds(name);
  // The sum is clamped, so a key giving 1 and a joystick at 0.8 make 1 and not 1.8.
  if (hud_.joystickActive())
    for (auto& [name, v] : out.axes) {
      if (name == "Horizontal") v = Mathf::Clamp(v + hud_.joystick().x, -1.f, 1.f);
      if (name == "Vertical") v = Mathf::Clamp(v + hud_.joystick().y, -1.f, 1.f);
    }
  for (auto& [name, v] : out.axes) {
    auto it = axesWritten_.find(name);
    // A name seen for the first time is written even when its value is 0, which gives the engine a
    // known start.
    if (it == axesWritten_.end() || it->second != v) {
      in.SetAxis(name, v);
      axesWritten_[name] = v;
    }
  }
  for (auto& [name, v] : out.buttons) {
    auto it = buttonsWritten_.find(name);
    if (it == buttonsWritten_.end() || it->second != v) {
      in.SetButton(name, v);
      buttonsWritten_[name] = v;
    }
  }
  // Comes after the on-screen controls were merged in, so a button held there can trigger a click
  // too.
  PressOnScreenButtons(out);

  // Touches in screen pixels with the origin at the lower left, as the game reads them.
  if (!fingers_.empty() || touchesWritten_) {
    std::vector<Touch> touches;
    for (auto& [id, f] : fingers_)
      touches.push_back({id, {f.pos.x, static_cast<float>(winH_) - f.pos.y}, {f.delta.x, -f.delta.y}, f.phase});
    in.SetTouches(std::move(touches));
    // After the last finger has gone, this stays true for one more frame, in which an empty list
    // is sent; otherwise the game would keep the ended touch.
    touchesWritten_ = !fingers_.empty();
    // Fingers that ended have now been reported and can go. The others count as resting until a
    // new motion event changes them.
    for (auto it = fingers_.begin(); it != fingers_.end();) {
      if (it->second.phase == TouchPhase::Ended) {
        it = fingers_.erase(it);
        continue;
      }
      it->second.phase = TouchPhase::Stationary;
      it->second.delta = {};
      ++it;
    }
  }
}

// Lets go of the buttons and axes that this window wrote, and of presses on the UI, the HUD and
// the touch screen. The records are reset along with the engine's input: a key still down when
// play goes on then differs from its record and is written again.
void Desktop::ReleaseInput() {
  InputState& in = engine_.input();
  for (auto& [name, v] : buttonsWritten_)
    if (v) {
      in.SetButton(name, false);
      v = false;
    }
  for (auto& [name, v] : axesWritten_)
    if (v != 0.f) {
      in.SetAxis(name, 0.f);
      v = 0.f;
    }
  ui_.CancelAll();
  hud_.CancelAll();
  mouseOnUi_ = false;
  fingers_.clear();
  in.SetTouches({});
}

void Desktop::DrawOverlay() {
  if (!overlay_ && !focusPaused_) return;
  if (overlay_) {
    ImGui::SetNextWindowPos(ImVec2(8, 8));
    ImGui::SetNextWindowBgAlpha(0.6f);
    // Without NoInputs the panel would catch clicks meant for the game beneath it.
    ImGui::Begin("frame", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
    double mean = frames_.Mean();
    // Before the first frame the mean is 0, and the test avoids dividing by it. A mean of 20 ms
    // shows as 50 fps.
    ImGui::Text("%.1f fps (target %d)", mean > 0 ? 1000.0 / mean : 0.0, engine_.application().targetFrameRate);
    ImGui::Text("frame %.2f ms  p95 %.2f ms  max %.2f ms", mean, frames_.Percentile(0.95), frames_.Max());
    ImGui::Text("game %.2f ms  draw %.2f ms", steps_.Mean(), renders_.Mean());
    const auto& s = scene_.stats();
    ImGui::Text("shapes %d  shadow casters %d  draw calls %d  widgets %d", s.drawn, s.shadowed, s.drawCalls,
                ui_.drawnWidgets());
    ImGui::Text("objects %zu  scene %s", engine_.objects().size(), engine_.activeScene().c_str());
    ImGui::End();
  }
  if (focusPaused_) {
    ImDrawList* fg = ImGui::GetForegroundDrawList();
    fg->AddRectFilled(ImVec2(0, 0), ImVec2(static_cast<float>(winW_), static_cast<float>(winH_)), IM_COL32(0, 0, 0, 110));
    const char* msg = "PAUSED - click to play";
    ImVec2 size = ImGui::CalcTextSize(msg);
    // The text is measured at ImGui's default font size of 13 but drawn at 26, so its width is
    // doubled for centring.
    fg->AddText(nullptr, 26.f, ImVec2((static_cast<float>(winW_) - size.x * 2.f) * 0.5f, static_cast<float>(winH_) * 0.5f),
                IM_COL32_WHITE, msg);
  }
}

// Draws one whole picture but does not swap: Run does that, while Screenshot reads the picture
// back instead. TrackShots has to come before the scene is drawn, because it adds its glows and
// beams to that scene.
void Desktop::Render() {
  auto t0 = Clock::now();
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  render::ViewCamera camera = render::ChooseViewCamera(engine_);
  if (!dialogPaused_ && !focusPaused_) TrackShots();
  {
    // The officer holds the gun up while aiming and for a moment after each shot.
    bool shooting = std::any_of(shots_.begin(), shots_.end(), [](const ShotTrace& t) { return t.framesLeft > 0; });
    GameObject* p = player_.get();
    bool onFoot = p && p->activeInHierarchy();
    scene_.SetAiming(onFoot && (shooting || engine_.input().GetButton("Aim")) ? p : nullptr);
  }
  scene_.Draw(engine_, camera, drawW_, drawH_);
  auto h0 = Clock::now();
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  // The window's own HUD first, so the game's dialogs come over it.
  hud_.Draw(engine_, ImGui::GetBackgroundDrawList(), winW_, winH_);
  ui_.Draw(engine_, ImGui::GetBackgroundDrawList(), winW_, winH_);
  DrawOverlay();
  DrawCrosshair();
  DrawPauseDialog();
  DrawNotices();
  ImGui::Render();
  auto h1 = Clock::now();
  // The HUD fills the whole drawable area, whatever scale the 3D scene was drawn at.
  gl::Viewport(0, 0, drawW_, drawH_);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  // GL only queues work. Without waiting, this would time the queueing, and the drawing itself
  // would be counted to the swap.
  if (passTiming_) gl::Finish();
  hudBuildMs_ = Ms(h1 - h0);
  hudDrawMs_ = Ms(Clock::now() - h1);
  lastRenderMs_ = Ms(Clock::now() - t0);
}

std::string Desktop::Screenshot(const std::string& file) {
  // Twice: a UI window that just appeared takes one frame to find its size.
  Render();
  Render();
  // The back buffer is read before any swap, while the picture just drawn is certain to be in it.
  std::vector<uint8_t> rgb = ReadFramebuffer(drawW_, drawH_);
  std::filesystem::path p(file);
  // A relative name goes below the screenshot folder, an absolute one is used as it stands.
  if (p.is_relative()) p = std::filesystem::path(options_.screenshotDir) / p;
  std::string error;
  if (!WritePng(p.string(), drawW_, drawH_, rgb, error)) return error;
  std::cout << "screenshot " << p.string() << "\n";
  return {};
}

// Reads the words without counting them; their number and values are tested by the check function
// registered with the command in AddWindowCommands.
std::string Desktop::WindowCommand(const ScriptLine& line) {
  const auto& w = line.words;
  if (w[1] == "size") {
    double width = 0, height = 0;
    ParseNumber(w[2], width);
    ParseNumber(w[3], height);
    SDL_SetWindowSize(window_, static_cast<int>(width), static_cast<int>(height));
  } else if (w[1] == "fullscreen") {
    fullscreen_ = w[2] == "on";
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  } else if (w[1] == "scale") {
    double scale = 1;
    ParseNumber(w[2], scale);
    scene_.SetRenderScale(static_cast<float>(scale));
    scene_.SetDrawDistance(0);
    // The governor would put its own scale and reach back on the next drawn frame. It is dropped
    // for the rest of the run, as only Init creates one.
    governor_.reset();
  } else if (w[1] == "reach") {
    double metres = 0;
    ParseNumber(w[2], metres);
    scene_.SetDrawDistance(static_cast<float>(metres));
    governor_.reset();
  } else if (w[1] == "night") {
    // Until the game has its own day and night, the script can switch the look to the night of
    // the city's light model: a dark sky, moonlight, and the windows lit.
    RenderSettings::look = w[2] == "on" ? look_.night : look_.day;
  } else {
    // The remaining case is "overlay".
    overlay_ = w[2] == "on";
  }
  // Let the window system answer before the next picture.
  SDL_PumpEvents();
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  // Asks again even if no size event has arrived, so the next picture and the line printed below
  // use the current size.
  UpdateScreenSize();
  std::cout << "window " << winW_ << "x" << winH_ << (fullscreen_ ? " fullscreen" : "") << "\n";
  return {};
}

std::string Desktop::MouseCommand(const ScriptLine& line) {
  const std::string& b = line.words[1];
  int button = b == "left" ? SDL_BUTTON_LEFT : b == "right" ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE;
  // Held until the script lets go: ReleaseInput leaves this set alone, so the button counts again
  // after a pause.
  if (line.words[2] == "down") scriptMouse_.insert(button);
  else scriptMouse_.erase(button);
  return {};
}

std::string Desktop::KeyCommand(const ScriptLine& line) {
  SDL_Keycode k = SDL_GetKeyFromName(line.words[1].c_str());
  SDL_Scancode code = k == SDLK_UNKNOWN ? SDL_SCANCODE_UNKNOWN : SDL_GetScancodeFromKey(k);
  // The text returned is the error for the script; an empty string would mean success.
  if (code == SDL_SCANCODE_UNKNOWN) return "no key named " + line.words[1];
  if (line.words[2] == "down") scriptKeys_.insert(static_cast<int>(code));
  else scriptKeys_.erase(static_cast<int>(code));
  return {};
}

void Desktop::FinishMeasure() {
  // The last value divides the processor time used since StartMeasure by the frames: 400 ms over
  // 100 frames gives 4.00. It can exceed the mean frame time when several threads work at once.
  // The count is taken as at least 1 to avoid a division by zero.
  std::printf("frame time over %zu frames: mean %.2f ms, 95th percentile %.2f ms, max %.2f ms "
              "(game step mean %.2f ms, drawing mean %.2f ms; %d shapes drawn of %zu objects, %d shadow casters, "
              "%d draw calls, %d triangles; the 3D scene at %.2f of the window's size, drawn out to %.0f m; processor "
              "time %.2f ms a frame over all threads)\n",
              measured_.count(), measured_.Mean(), measured_.Percentile(0.95), measured_.Max(), measuredStep_.Mean(),
              measuredRender_.Mean(), scene_.stats().drawn, engine_.objects().size(), scene_.stats().shadowed,
              scene_.stats().drawCalls, scene_.stats().triangles, scene_.renderScale(), scene_.drawDistance(),
              (ProcessCpuMs() - measureCpu0_) / static_cast<double>(std::max<size_t>(1, measured_.count())));
  if (passTiming_) {
    double n = static_cast<double>(std::max<size_t>(1, measured_.count()));
    std::printf("by pass (mean ms): gather %.2f, shadow %.2f, clear and opaque %.2f, transparent %.2f, "
                "copy over the window %.2f, HUD built %.2f, HUD drawn %.2f, swap %.2f; opaque pixels shaded %.2f "
                "times the window's\n",
                passSums_[0] / n, passSums_[1] / n, passSums_[2] / n, passSums_[3] / n, passSums_[4] / n,
                passSums_[5] / n, passSums_[6] / n, passSums_[7] / n, passSums_[8] / n);
    // Switched off again because the extra waiting for GL slows each frame down.
    passTiming_ = false;
    scene_.SetPassTiming(false);
  }
  std::fflush(stdout);
}

// Each turn handles events, then either shows one of the two pauses or plays a full frame. It ends
// on a quit from the window or the application, or when the script has run out.
int Desktop::Run() {
  if (!options_.startScene.empty()) engine_.LoadScene(options_.startScene);
  // Frames the script has asked for and that have not yet passed. At 0 the script is advanced, and
  // if that gives 0 again the run is over.
  int pending = 0;
  auto lastStep = Clock::now();
  while (!quit_) {
    auto frameStart = Clock::now();
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    opener_.Reap();
    if (quit_ || engine_.application().quitRequested) break;

    if (script_ && pending == 0) {
      pending = script_->Advance();
      if (pending == 0) break;
    }
    if (dialogPaused_) {
      // The pause dialog: the game stands still; Esc again (or its button) plays on. A script's
      // frames still pass, so it can look at the dialog and go on.
      for (const auto& [name, down] : mapper_.Evaluate(Devices()).buttons) {
        if (name != "Pause") continue;
        // Only a change from up to down closes the dialog, so the press that opened it does not
        // close it straight away.
        if (down && !pauseHeld_) SetDialogPaused(false);
        pauseHeld_ = down;
      }
      Render();
      SDL_GL_SwapWindow(window_);
      if (script_) --pending;
      else SDL_WaitEventTimeout(nullptr, 30);
      // Moved along during the pause, or the first step afterwards would take the whole pause as
      // one long frame.
      lastStep = Clock::now();
      // The press that closed the dialog may still be down. Recording it as seen keeps
      // PressOnScreenButtons from opening the dialog again at once.
      if (!dialogPaused_) pressedBefore_["Pause"] = pauseHeld_;
      continue;
    }
    pauseHeld_ = true;  // the press that opened the dialog is still down
    if (focusPaused_) {
      // Paused: keep the picture up, wait for the player to come back.
      Render();
      SDL_GL_SwapWindow(window_);
      SDL_WaitEventTimeout(nullptr, 100);
      lastStep = Clock::now();
      continue;
    }
    FeedInput();
    auto s0 = Clock::now();
    // A script steps by a fixed amount, so its game time does not depend on the machine's speed.
    // Play uses the real time since the last step, at least 0.1 ms so that it is not zero.
    double delta = script_ ? Engine::kHeadlessFrame : std::max(1e-4, std::chrono::duration<double>(s0 - lastStep).count());
    lastStep = s0;
    engine_.Step(delta);
    if (script_) --pending;
    lastStepMs_ = Ms(Clock::now() - s0);
    audio_.Feed(AudioSource::DrainStarted(), AudioListener::volume.get());
    // Asked in each frame, which costs little because an unchanged state returns at once.
    audio_.SetPaused(AudioListener::pause.get());

    // A scripted run may draw only every few frames: drawing under software rendering costs ten
    // times the game's step, and a screenshot draws its own picture.
    auto swap0 = Clock::now();
    bool drawn = false;
    // The counter moves only in a scripted run that is not measuring. With drawEvery at 3 it
    // reaches 1, 2 and 3, so each third step is drawn.
    if (!script_ || measureLeft_ > 0 || ++undrawn_ >= options_.drawEvery) {
      undrawn_ = 0;
      Render();
      // Waits for the drawing to finish, so that the time taken from swap0 holds the swap alone.
      if (measureLeft_ > 0) gl::Finish();
      swap0 = Clock::now();
      SDL_GL_SwapWindow(window_);
      drawn = true;
    }
    // Taken before the pacing below, so it tells how long the work took and not how long the loop
    // slept.
    double frameMs = Ms(Clock::now() - frameStart);
    // A step without drawing would look cheap and mislead the governor, so only drawn frames
    // count.
    if (drawn && governor_) {
      scene_.SetRenderScale(governor_->Frame(frameMs));
      scene_.SetDrawDistance(governor_->DrawDistance());
    }
    if (measureLeft_ > 0 && passTiming_) {
      const auto& s = scene_.stats();
      // The order must match the entries of passSums_ as FinishMeasure prints them.
      const double laps[9] = {s.collectMs, s.shadowMs, s.opaqueMs, s.transparentMs, s.stretchMs, hudBuildMs_, hudDrawMs_,
                              Ms(Clock::now() - swap0), s.shadedPerPixel};
      for (size_t k = 0; k < passSums_.size(); ++k) passSums_[k] += laps[k];
    }
    frames_.Add(frameMs);
    steps_.Add(lastStepMs_);
    renders_.Add(lastRenderMs_);
    if (measureLeft_ > 0) {
      measured_.Add(frameMs);
      measuredStep_.Add(lastStepMs_);
      measuredRender_.Add(lastRenderMs_);
      if (--measureLeft_ == 0) FinishMeasure();
    }

    // The game asks for the display to stay awake while the city is played.
    bool saverOn = SDL_IsScreenSaverEnabled() == SDL_TRUE;
    bool neverSleep = engine_.application().screenNeverSleeps;
    if (neverSleep && saverOn) SDL_DisableScreenSaver();
    if (!neverSleep && !saverOn) SDL_EnableScreenSaver();

    // Pacing: a scripted run goes as fast as it draws; play waits out the rest of the frame.
    int fps = engine_.application().targetFrameRate;
    // A target of 0 or less means no limit.
    if (!script_ && fps > 0) {
      auto due = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
      auto now = Clock::now();
      // A sleep can run over, so it ends 1 ms early and the loop below yields away the rest. At 60
      // fps a frame lasts 16.7 ms; after 5 ms of work it sleeps until about 15.7 ms and then waits
      // actively.
      if (due > now + std::chrono::milliseconds(2)) std::this_thread::sleep_until(due - std::chrono::milliseconds(1));
      while (Clock::now() < due) std::this_thread::yield();
    }
  }
  return script_ ? script_->exitCode() : 0;
}

}  // namespace

// Each command has a function that runs it and one that checks the line, giving an empty string if
// it is well formed and the usage text if not. The running function also sets how many frames the
// command takes: 0 for those done at once, the given count for "measure".
void AddWindowCommands(ScriptCommands& commands) {
  commands.Add(
      "screenshot",
      [](Engine&, const ScriptLine& line, int& frames) -> std::string {
        frames = 0;
        if (!g_desktop) {
          std::cout << "screenshot " << line.words[1] << " skipped: no window\n";
          return {};
        }
        return g_desktop->Screenshot(line.words[1]);
      },
      [](const ScriptLine& line) -> std::string {
        return line.words.size() == 2 ? std::string() : std::string("screenshot FILE");
      });
  commands.Add(
      "measure",
      [](Engine&, const ScriptLine& line, int& frames) -> std::string {
        double n = 0;
        ParseNumber(line.words[1], n);
        // Set with or without a window, so a headless run passes the same number of frames. With
        // one, StartMeasure counts down the same number.
        frames = static_cast<int>(n);
        if (g_desktop) g_desktop->StartMeasure(frames, line.words.size() == 3);
        else std::cout << "measure skipped: no window\n";
        return {};
      },
      [](const ScriptLine& line) -> std::string {
        double n = 0;
        bool passes = line.words.size() == 3 && line.words[2] == "passes";
        // The cast cuts off the fraction, so 2.5 becomes 2, differs and is turned away.
        if ((line.words.size() != 2 && !passes) || !ParseNumber(line.words[1], n) || n < 1 ||
            n != static_cast<int>(n))
          return "measure FRAMES [passes] (a whole number of at least 1)";
        return {};
      });
  commands.Add(
      "window",
      [](Engine&, const ScriptLine& line, int& frames) -> std::string {
        frames = 0;
        if (!g_desktop) return {};
        return g_desktop->WindowCommand(line);
      },
      [](const ScriptLine& line) -> std::string {
        const auto& w = line.words;
        double n = 0;
        // The word count is tested first in each alternative, which keeps the indexing inside the
        // line. One variable serves for width and height, as each is compared right after it is
        // parsed.
        bool ok = (w.size() == 4 && w[1] == "size" && ParseNumber(w[2], n) && n >= 160 && ParseNumber(w[3], n) &&
                   n >= 120) ||
                  (w.size() == 3 && w[1] == "scale" && ParseNumber(w[2], n) && n >= 0.25 && n <= 1) ||
                  (w.size() == 3 && w[1] == "reach" && ParseNumber(w[2], n) && n >= 0) ||
                  (w.size() == 3 && (w[1] == "fullscreen" || w[1] == "overlay" || w[1] == "night") &&
                   (w[2] == "on" || w[2] == "off"));
        return ok ? std::string()
                  : std::string("window size W H | window scale 0.25..1 | window reach METRES | window fullscreen on|off | "
                                "window overlay on|off | window night on|off");
      });
  commands.Add(
      "key",
      [](Engine& engine, const ScriptLine& line, int& frames) -> std::string {
        frames = 0;
        // Without a window the headless version takes the same line, so one script can serve both
        // kinds of run.
        if (!g_desktop) return HeadlessKey(engine, line);
        return g_desktop->KeyCommand(line);
      },
      [](const ScriptLine& line) -> std::string {
        bool ok = line.words.size() == 3 && (line.words[2] == "down" || line.words[2] == "up");
        return ok ? std::string() : std::string("key NAME down|up (NAME as in the bindings file, e.g. W, Space)");
      });
  commands.Add(
      "mouse",
      [](Engine& engine, const ScriptLine& line, int& frames) -> std::string {
        frames = 0;
        if (!g_desktop) return HeadlessMouse(engine, line);
        return g_desktop->MouseCommand(line);
      },
      [](const ScriptLine& line) -> std::string {
        const auto& w = line.words;
        bool ok = w.size() == 3 && (w[1] == "left" || w[1] == "middle" || w[1] == "right") &&
                  (w[2] == "down" || w[2] == "up");
        return ok ? std::string() : std::string("mouse left|middle|right down|up");
      });
}

bool DesktopDisplayAvailable() {
  // Only a real desktop counts: without an X or Wayland display SDL may still find a console or
  // off-screen driver, and a window there is one nobody sees.
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as not set.
  if ((!x11 || !*x11) && (!wayland || !*wayland)) return false;
  // Starts SDL's video only if it is not up yet, and leaves it running on success.
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // The variables only say that a display may exist; the driver's name tells which one SDL really
  // took.
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && (std::string_view(driver) == "x11" || std::string_view(driver) == "wayland");
}

// Returns the exit code of the program. A window that cannot open ends a player's run with 1, but
// a script is played without a window and its own exit code is returned.
int RunDesktop(Engine& engine, const DesktopOptions& options, ScriptRunner* script) {
  Desktop desktop(engine, options, script);
  std::string error;
  if (!desktop.Init(error)) {
    std::cerr << "police-duty: cannot open the window (" << error << ")";
    if (!script) {
      std::cerr << "\n";
      return 1;
    }
    std::cerr << ": playing the script headless instead.\n";
    while (int frames = script->Advance()) engine.RunFrames(frames);
    return script->exitCode();
  }
  // Points to a local object, so it has to be cleared again before this function ends.
  g_desktop = &desktop;
  int code = desktop.Run();
  g_desktop = nullptr;
  return code;
}

}  // namespace pd
