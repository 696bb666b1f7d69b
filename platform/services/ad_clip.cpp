/*
 * Builds a stage-wide placeholder advert from display objects and keeps at most one on show. A
 * successful present stores the close callback and the start time, then assembles the clip and
 * attaches it to the layer; the countdown is worked out from the loop's clock rather than by
 * counting ticks. The clip decides nothing itself: a close press only runs the callback, and the
 * reward text changes only through rewardEarned. dismiss undoes present, after which present can
 * be used again.
 */
#include "platform/services/ad_clip.h"

#include <cmath>
#include <string>

#include "runtime/display/shape.h"
#include "runtime/display/stage.h"

namespace plat {

namespace {

std::shared_ptr<rt::TextField> label(const std::string& name, const std::string& text, double y, double size,
                                     std::uint32_t colour) {
  auto field = std::make_shared<rt::TextField>();
  field->setName(name);
  rt::TextFormat format;
  format.size = size;
  format.colour = colour;
  // Of the sizes used here, the 72 title and the 48 cross come out bold, the 30 and 40 lines
  // regular.
  format.bold = size >= 48;
  format.align = "center";
  field->setFormat(format);
  field->setWidth(rt::Stage::kWidth);
  field->setHeight(size * 1.6);
  field->setY(y);
  field->setSelectable(false);
  field->setMouseEnabled(false);
  field->setText(text);
  return field;
}

const char* kindTitle(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::Rewarded:
      return "rewarded video";
    case AdKind::RewardedInterstitial:
      return "rewarded interstitial";
  }
  return "";
}

}  // namespace

DisplayAdPresenter::DisplayAdPresenter(rt::EventLoop& loop, std::shared_ptr<rt::Container> layer)
    : LoopBound(loop), layer_(std::move(layer)) {}

// The layer shares ownership of the clip, so without this the advert would stay on screen after
// its presenter is gone.
DisplayAdPresenter::~DisplayAdPresenter() { dismiss(); }

bool DisplayAdPresenter::present(const AdPresentation& presentation, std::function<void()> closePressed) {
  const auto layer = layer_.lock();
  // Refused before any member changes, so a second call leaves the running advert's callback and
  // countdown intact.
  if (clip_ || !layer) return false;
  closePressed_ = std::move(closePressed);
  shownAtMs_ = loop().nowMs();
  rewardAfterMs_ = presentation.rewardAfterMs;
  rewarded_ = false;

  clip_ = std::make_shared<rt::Container>();
  clip_->setName("adPlaceholder");
  auto backdrop = std::make_shared<rt::Shape>();
  backdrop->setName("backdrop");
  backdrop->addRect(0, 0, rt::Stage::kWidth, rt::Stage::kHeight, 0x14141c, 0.96);
  clip_->addChild(backdrop);
  clip_->addChild(label("title", "ADVERTISEMENT", 380, 72, 0xffffff));
  clip_->addChild(
      label("unit", std::string(kindTitle(presentation.kind)) + " - " + presentation.unitId, 520, 30, 0xa0a0b0));
  countdown_ = label("countdown", "", 620, 40, 0xffd860);
  clip_->addChild(countdown_);

  auto close = std::make_shared<rt::Container>();
  close->setName("closeBtn");
  close->setMouseChildren(false);
  // On a stage 1920 wide the button's left edge is 1920 - 40 - 110 = 1770.
  close->setX(rt::Stage::kWidth - kCloseMargin - kCloseSize);
  close->setY(kCloseMargin);
  auto face = std::make_shared<rt::Shape>();
  rt::content::ShapeItem round;
  round.kind = rt::content::ShapeItem::Kind::RoundRect;
  round.w = round.h = kCloseSize;
  round.radius = 18;
  round.fill = rt::content::Paint{0x3a3a48, 1.0};
  face->addItem(round);
  close->addChild(face);
  auto cross = label("x", "X", kCloseSize * 0.2, 48, 0xffffff);
  // label made the field as wide as the stage; narrowing it centres the cross on the button.
  cross->setWidth(kCloseSize);
  close->addChild(cross);
  close->addEventListener(rt::events::press, rt::Callback<rt::Event&>::keyed(this, "close", [this](rt::Event&) {
                            if (closePressed_) closePressed_();
                          }));
  clip_->addChild(close);

  layer->addChild(clip_);
  if (rewardAfterMs_ > 0) {
    // Fills in the text at once, as the interval's first tick comes a second later.
    updateCountdown();
    ticker_ = loop().setInterval(owner(), 1000, [this] { updateCountdown(); });
  }
  return true;
}

void DisplayAdPresenter::updateCountdown() {
  if (!countdown_) return;
  if (rewarded_) {
    countdown_->setText("Reward earned");
    return;
  }
  // Rounded up: 5000 ms with 1200 gone leaves 3800, shown as 4 s. Past the end it stays at 0 until
  // rewardEarned.
  const double left = std::max(0.0, rewardAfterMs_ - (loop().nowMs() - shownAtMs_));
  countdown_->setText("Reward in " + std::to_string(static_cast<long>(std::ceil(left / 1000))) + " s");
}

void DisplayAdPresenter::rewardEarned() {
  // Set before the update below, which picks its text by this flag.
  rewarded_ = true;
  if (ticker_ != 0) loop().clearInterval(ticker_);
  ticker_ = 0;
  updateCountdown();
}

// Does nothing harmful when no clip is showing or when called twice.
void DisplayAdPresenter::dismiss() {
  if (ticker_ != 0) loop().clearInterval(ticker_);
  ticker_ = 0;
  if (clip_) {
    if (rt::Container* parent = clip_->parent()) parent->removeChild(clip_.get());
  }
  clip_.reset();
  countdown_.reset();
  closePressed_ = nullptr;
}

}  // namespace plat
