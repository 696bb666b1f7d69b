// The application's lifecycle and display settings as the game sets them:
// frame rate, render quality, landscape aspect, immersive full screen, the
// stage's scale mode and the request to close the application. Activate and
// deactivate reach the game as stage events (rt::Stage::activate/deactivate),
// raised by the window on focus and background changes.
//
// On the desktop immersive full screen and display cut-outs have no
// equivalent: the settings are kept (the game reads them back) and do nothing.
#pragma once

#include <functional>
#include <string>

namespace rt {
class EventLoop;
}

namespace plat {

enum class Quality { Low, Medium, High };
// The stage is drawn to fill the window exactly (stretched when the window's
// aspect differs), as the game asks.
enum class ScaleMode { ExactFit, ShowAll };

const char* qualityName(Quality q);
// "LOW", "MEDIUM", "HIGH" (any case); false for anything else.
bool parseQuality(const std::string& text, Quality& out);

class Lifecycle {
 public:
  explicit Lifecycle(rt::EventLoop& loop);

  void setFrameRate(double fps);
  double frameRate() const;

  void setQuality(Quality q);
  Quality quality() const { return quality_; }
  void setScaleMode(ScaleMode m) { scaleMode_ = m; }
  ScaleMode scaleMode() const { return scaleMode_; }
  void setLandscape(bool landscape) { landscape_ = landscape; }
  bool landscape() const { return landscape_; }
  void setImmersiveFullScreen(bool on) { immersive_ = on; }
  bool immersiveFullScreen() const { return immersive_; }
  void setUseDisplayCutouts(bool on) { cutouts_ = on; }
  bool useDisplayCutouts() const { return cutouts_; }

  // Asks the application to close; the loop stops after the current turn.
  void requestClose();
  bool closeRequested() const;

  // Called when the quality changes (the window turns it into a render hint).
  void onQualityChange(std::function<void(Quality)> fn) { qualityChanged_ = std::move(fn); }

 private:
  rt::EventLoop& loop_;
  Quality quality_ = Quality::High;
  ScaleMode scaleMode_ = ScaleMode::ExactFit;
  bool landscape_ = true;
  bool immersive_ = false;
  bool cutouts_ = false;
  std::function<void(Quality)> qualityChanged_;
};

}  // namespace plat
