/*
 * Fills the runner's tables with commands and fields that read or drive the engine. A command is a
 * pair of functions: the checker sees the line while the script is parsed and returns the expected
 * form when the line is wrong, and the command runs later and returns an empty string or the
 * reason it failed. Because a line reaches its command only after its checker passed, commands
 * index words and parse numbers without testing again. The position in the ad service's requests
 * is the one piece of state kept here between calls.
 */
#include "app/runner/EngineCommands.h"

#include <cmath>
#include <cstdio>

#include "app/runner/Script.h"
#include "platform/core/ClassWide.h"
#include "platform/core/Engine.h"
#include "platform/core/WorldHash.h"
#include "platform/render/Camera.h"
#include "platform/sdk/AdManager.h"
#include "platform/sdk/Consent.h"
#include "platform/ui/Widgets.h"

namespace pd {

namespace {

// A quoted word is text even when it consists of digits, and an index past the end is simply no
// number. out may be overwritten even when the result is false.
bool Num(const ScriptLine& l, size_t i, double& out) { return i < l.words.size() && !l.quoted[i] && ParseNumber(l.words[i], out); }

// Returns empty when all the words in the range are numbers and a bare marker otherwise; callers
// test only for emptiness. Num checks the bounds, so a short line fails here without being read
// past its end.
std::string NumbersFrom(const ScriptLine& l, size_t first, size_t count) {
  double d;
  for (size_t i = first; i < first + count; ++i)
    if (!Num(l, i, d)) return "x";
  return "";
}

std::string Format(const Vector3& v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%.3f %.3f %.3f", v.x, v.y, v.z);
  return buf;
}

// The Image on the object, else on its first descendant that has one.
Image* FindImage(GameObject* go) {
  // Null is passed through, so the result of a Find that failed can be handed straight in.
  if (!go) return nullptr;
  Image* img = go->GetComponent<Image>();
  return img ? img : go->GetComponentInChildren<Image>(true);
}

// How many of the ad service's requests "expect ad" has looked at in this run.
ClassWide<size_t> adsChecked{0};

// These words have to equal the first word of the ad service's request strings, which "expect ad"
// compares them with.
bool IsAdKind(const std::string& w) {
  return w == "interstitial" || w == "banner" || w == "rewarded" || w == "mrec" || w == "spinwheel" || w == "appopen";
}

}  // namespace

void AddEngineFields(const AddScriptField& add) {
  // The class name must equal the component's ClassName, because the runner finds the component by
  // it: Image.fillAmount looks for a component whose class is Image.
  add("Text", "text", ScriptField::Of(&Text::text));
  add("Text", "fontSize", ScriptField::Of(&Text::fontSize));
  add("Image", "fillAmount", ScriptField::Of(&Image::fillAmount));
  add("Button", "interactable", ScriptField::Of(&Button::interactable));
  add("CanvasGroup", "alpha", ScriptField::Of(&CanvasGroup::alpha));
  add("Camera", "farClipPlane", ScriptField::Of(&Camera::farClipPlane));
}

// A name of two words takes up words[0] and words[1], so the arguments of "expect position" start
// at words[2], while those of "axis" start at words[1].
void AddEngineCommands(const AddScriptCommand& add) {
  // --- time --------------------------------------------------------------------------------------
  add(
      "timescale",
      [](Engine&, const ScriptLine& l, int&) -> std::string {
        double v;
        ParseNumber(l.words[1], v);
        Time::SetTimeScale(static_cast<float>(v));
        return "";
      },
      [](const ScriptLine& l) -> std::string {
        double v;
        // The order of the tests matters: v has a value only after Num has parsed it.
        return l.words.size() == 2 && Num(l, 1, v) && v >= 0 ? "" : "timescale SCALE (0 or more)";
      });

  // --- input: the engine's axes and buttons, as the window's keys and the on-screen controls set them
  add(
      "axis",
      [](Engine& e, const ScriptLine& l, int&) -> std::string {
        double v;
        ParseNumber(l.words[2], v);
        e.input().SetAxis(l.words[1], static_cast<float>(v));
        return "";
      },
      [](const ScriptLine& l) -> std::string {
        double v;
        return l.words.size() == 3 && Num(l, 2, v) && v >= -1 && v <= 1 ? "" : "axis NAME VALUE (-1 to 1)";
      });
  add(
      "button",
      [](Engine& e, const ScriptLine& l, int&) -> std::string {
        // Any word but down would release the button; the checker admits only down and up.
        e.input().SetButton(l.words[1], l.words[2] == "down");
        return "";
      },
      [](const ScriptLine& l) -> std::string {
        return l.words.size() == 3 && (l.words[2] == "down" || l.words[2] == "up") ? "" : "button NAME down|up";
      });

  // --- where things are ----------------------------------------------------------------------------
  add(
      "expect position",
      [](Engine& e, const ScriptLine& l, int&) -> std::string {
        GameObject* go = e.Find(l.words[2]);
        if (!go) return "no object named " + l.words[2];
        double x, y, z, tolerance = 0.5;
        ParseNumber(l.words[3], x);
        ParseNumber(l.words[4], y);
        ParseNumber(l.words[5], z);
        if (l.words.size() == 7) ParseNumber(l.words[6], tolerance);
        Vector3 at = go->transform().position();
        Vector3 want{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
        // The tolerance is a radius, not a limit per axis: with the default 0.5, being 0.4 off in
        // both x and z is a distance of about 0.57 and fails.
        if (Vector3::Distance(at, want) <= tolerance) return "";
        return l.words[2] + " is at " + Format(at);
      },
      [](const ScriptLine& l) -> std::string {
        // The word count is tested first, which keeps size() - 3 from wrapping around on a line of
        // two words.
        bool ok = (l.words.size() == 6 || l.words.size() == 7) && NumbersFrom(l, 3, l.words.size() - 3).empty();
        return ok ? "" : "expect position OBJECT X Y Z [TOLERANCE]";
      });
  add(
      "print position",
      [](Engine& e, const ScriptLine& l, int&) -> std::string {
        GameObject* go = e.Find(l.words[2]);
        if (!go) return "no object named " + l.words[2];
        // Goes through the engine's announcer, which ScriptRunner points at its own time-stamped
        // output; a command has no stream of its own.
        e.Announce("position " + l.words[2] + " = " + Format(go->transform().position()));
        return "";
      },
      [](const ScriptLine& l) -> std::string { return l.words.size() == 3 ? "" : "print position OBJECT"; });

  // --- how widgets look --------------------------------------------------------------------------
  add(
      "expect fill",
      [](Engine& e, const ScriptLine& l, int&) -> std::string {
        Image* img = FindImage(e.Find(l.words[2]));
        if (!img) return l.words[2] + " shows no image";
        double want;
        ParseNumber(l.words[3], want);
        // A thousandth of slack: a fill of 0.3337 passes for 0.333, one of 0.335 does not.
        if (std::fabs(img->fillAmount - want) <= 1e-3) return "";
        return "fill of " + l.words[2] + " is " + std::to_string(img->fillAmount);
      },
      [](const ScriptLine& l) -> std::string {
        return l.words.size() == 4 && NumbersFrom(l, 3, 1).empty() ? "" : "expect fill OBJECT AMOUNT";
      });
  add(
      "expect color",
      [](Engine& e, const ScriptLine& l, int&) -> std::string {
        GameObject* go = e.Find(l.words[2]);
        if (!go) return "no object named " + l.words[2];
        // The image's colour, else the text's.
        Color c;
        // An image on a descendant is taken before a text on the object itself.
        if (Image* img = FindImage(go)) {
          c = img->color;
        } else if (Text* t = go->GetComponent<Text>() ? go->GetComponent<Text>() : go->GetComponentInChildren<Text>(true)) {
          c = t->color;
        } else {
          return l.words[2] + " shows no image or text";
        }
        double want[4];
        for (int i = 0; i < 4; ++i) ParseNumber(l.words[3 + static_cast<size_t>(i)], want[i]);
        // Each channel may differ by 0.002, enough to absorb rounding to 255 steps: 128/255 is
        // about 0.50196 and passes for 0.5.
        const float got[4] = {c.r, c.g, c.b, c.a};
        for (int i = 0; i < 4; ++i)
          if (std::fabs(got[i] - want[i]) > 2e-3) {
            char buf[128];
            // snprintf cuts the message to the buffer when the object's name is long.
            std::snprintf(buf, sizeof buf, "colour of %s is %.3f %.3f %.3f %.3f", l.words[2].c_str(), c.r, c.g, c.b, c.a);
            return buf;
          }
        return "";
      },
      [](const ScriptLine& l) -> std::string {
        return l.words.size() == 7 && NumbersFrom(l, 3, 4).empty() ? "" : "expect color OBJECT R G B A (0 to 1)";
      });

  // --- the services: the consent answer and the ad requests ---------------------------------------
  add(
      "consent",
      [](Engine&, const ScriptLine& l, int&) -> std::string {
        Consent::canRequestAds = l.words[1] == "give";
        return "";
      },
      [](const ScriptLine& l) -> std::string {
        return l.words.size() == 2 && (l.words[1] == "give" || l.words[1] == "refuse") ? "" : "consent give|refuse";
      });
  // Passes when the game asked for an ad of that kind (shown or not ready) since the last "expect ad".
  add(
      "expect ad",
      [](Engine&, const ScriptLine& l, int&) -> std::string {
        if (!AdManager::Instance) return "there is no ad service";
        const std::vector<std::string>& calls = AdManager::Instance->calls();
        const std::string& kind = l.words[2];
        std::string since;
        // The search starts after the last match. With the requests banner, interstitial, banner,
        // expecting an interstitial moves the cursor to 2; the first banner can no longer match,
        // and a following "expect ad banner" finds the last one.
        for (size_t i = adsChecked.get(); i < calls.size(); ++i) {
          // A request is the kind alone or the kind, a space and more. Including the space in the
          // comparison keeps a kind from matching a longer word that begins with it.
          if (calls[i].compare(0, kind.size() + 1, kind + " ") == 0 || calls[i] == kind) {
            adsChecked = i + 1;
            return "";
          }
          since += (since.empty() ? "" : ", ") + calls[i];
        }
        // The cursor stays where it was on a miss, so a waituntil can ask again every frame and
        // still find requests made in between.
        return "no " + kind + " ad was asked for" + (since.empty() ? "" : " (only " + since + ")");
      },
      [](const ScriptLine& l) -> std::string {
        return l.words.size() == 3 && IsAdKind(l.words[2])
                   ? ""
                   : "expect ad interstitial|banner|rewarded|mrec|spinwheel|appopen";
      });

  // --- the run's fingerprint -----------------------------------------------------------------------
  add(
      "expect hash",
      [](Engine& e, const ScriptLine& l, int&) -> std::string {
        // Compared as text, letter case included, so the script must give the hash just as "print
        // hash" shows it.
        std::string now = WorldHashText(e);
        return now == l.words[2] ? "" : "hash is " + now;
      },
      [](const ScriptLine& l) -> std::string { return l.words.size() == 3 ? "" : "expect hash HASH (16 hex digits)"; });
  add(
      "print hash",
      [](Engine& e, const ScriptLine&, int&) -> std::string {
        e.Announce("hash " + WorldHashText(e));
        return "";
      },
      [](const ScriptLine& l) -> std::string { return l.words.size() == 2 ? "" : "print hash"; });
}

}  // namespace pd
