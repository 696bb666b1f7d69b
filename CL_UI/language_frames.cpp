/*
 * Builds clips with one frame per language and moves them to the frame wanted. On its first build
 * a LanguageFrameClip passes its authored template to generateLanguageFrames and swaps in the
 * result, whose frames are labelled with language ids. Unless the source is Shown, frame 1 then
 * calls showSourceLanguage, which goes to the label that sourceLanguage returns. generated_ keeps
 * the swap from happening twice, and templatePass_ silences the notifications of the outer,
 * replaced build.
 */
#include "CL_UI/language_frames.h"

#include "CL_UI/common_code.h"
#include "CL_UI/language_table.h"
#include "runtime/content/class_registry.h"
#include "runtime/core/log.h"
#include "shell/game_shell.h"

namespace cl_ui {

namespace {

constexpr const char* kCaption = "caption";
constexpr const char* kPickOperation = "showSourceLanguage";

}  // namespace

std::shared_ptr<const rt::content::ClipDef> generateLanguageFrames(const rt::content::ClipDef& templ,
                                                                   bool pickOnFirstFrame) {
  using rt::content::FrameAction;
  auto def = std::make_shared<rt::content::ClipDef>();
  const int frames = static_cast<int>(kLanguageCount);
  def->totalFrames = frames;
  for (int n = 1; n <= frames; ++n) {
    def->labels[n] = std::string(languageId(n));
    def->actions[n].op = FrameAction::Op::Stop;
  }
  if (pickOnFirstFrame) {
    // Replaces the Stop set on frame 1 above. The clip still halts there, because
    // showSourceLanguage calls stop itself.
    def->actions[1].op = FrameAction::Op::Call;
    def->actions[1].method = kPickOperation;
  }
  for (const rt::content::Placement& p : templ.placements) {
    // Everything but the caption is placed once across all frames. The caption becomes one
    // placement per frame: with three languages, 1 to 1, 2 to 2 and 3 to 3.
    if (p.name != kCaption) {
      rt::content::Placement every = p;
      every.firstFrame = 1;
      every.lastFrame = frames;
      def->placements.push_back(every);
      continue;
    }
    // The template's caption text is the key into the language table, not wording to display.
    const std::string key = p.text.value_or("");
    for (int n = 1; n <= frames; ++n) {
      rt::content::Placement one = p;
      one.firstFrame = one.lastFrame = n;
      // Where the table has no text, the copy keeps the template's own. The warning is tied to
      // frame 1, so a wrong key is logged once and not once per language.
      if (const std::string_view* text = languageText(n, key)) {
        one.text = std::string(*text);
      } else if (n == 1) {
        rt::log::warn("a language frame's caption names no caption of the language table: \"" + key + "\"");
      }
      def->placements.push_back(one);
    }
  }
  return def;
}

LanguageFrameClip::LanguageFrameClip(Source source, Transparency transparency) : source_(source) {
  // The name must equal the method set on frame 1 by generateLanguageFrames, hence the shared
  // constant.
  registerOperation(kPickOperation, [this] { showSourceLanguage(); });
  if (transparency != Transparency::None) setMouseEnabled(false);
  if (transparency == Transparency::Full) setMouseChildren(false);
}

void LanguageFrameClip::buildContent() {
  // Set before setDefinition, generated_ sends the nested build of the new frames down this plain
  // path instead of generating again.
  if (generated_ || !definition()) {
    rt::MovieClip::buildContent();
    return;
  }
  // The authored template: build the generated frames in its place.
  generated_ = true;
  generating_ = true;
  setDefinition(generateLanguageFrames(*definition(), source_ != Source::Shown), resolver());
  generating_ = false;
  // Set only after the nested build, so that build's notifications go through and just the outer
  // ones are dropped.
  templatePass_ = true;
}

void LanguageFrameClip::onContentReady() {
  // Leaves the flag set; contentBuilt is what clears it.
  if (templatePass_) return;
  rt::MovieClip::onContentReady();
}

void LanguageFrameClip::contentBuilt() {
  if (templatePass_) {
    // The generated frames were built and queued their first frame already.
    templatePass_ = false;
    return;
  }
  rt::MovieClip::contentBuilt();
}

bool LanguageFrameClip::showLanguage(const std::string& id) {
  // Checked first, so an unknown id leaves the clip on its current frame.
  if (!frameOfLabel(id)) {
    rt::log::debug(describe() + " has no frame for the language \"" + id + "\"");
    return false;
  }
  gotoAndStop(id);
  return true;
}

std::string LanguageFrameClip::sourceLanguage() const {
  const std::shared_ptr<CommonCode> common = CommonCode::getInstance();
  switch (source_) {
    case Source::Shown: return {};
    case Source::Library: return common->Language;
    case Source::LibraryShell:
      if (auto shell = common->root()) return shell->Language;
      return common->Language;  // before the first hand-over: the library's copy
    case Source::DisplayRoot: {
      // The main timeline, the nearest ancestor that is the shell.
      for (const rt::DisplayObject* at = parent(); at; at = at->parent())
        if (const auto* shell = dynamic_cast<const shell::GameShell*>(at)) return shell->Language;
      // Reached when no ancestor is the shell; the first language is used.
      return std::string(languageId(1));
    }
  }
  return {};
}

void LanguageFrameClip::showSourceLanguage() {
  // Needed for the case where showLanguage finds no label and returns without stopping the clip.
  stop();
  showLanguage(sourceLanguage());
}

void LanguageFrameClip::registerAs(rt::ClassRegistry& registry, const std::string& name, Source source,
                                   Transparency transparency) {
  // The factory copies source and transparency, so one class can serve several registered names.
  registry.add(
      name, rt::ClassKind::Clip,
      [source, transparency](const rt::ClassContext&) -> std::shared_ptr<rt::Referent> {
        return std::make_shared<LanguageFrameClip>(source, transparency);
      },
      {kPickOperation});
}

ScriptFamilyClip::ScriptFamilyClip() { registerOperations(*this, handlers); }

void ScriptFamilyClip::pickFamily() {
  stop();
  // Reads the library's language at this moment; a later change shows only when pickFamily runs
  // again.
  gotoAndStop(scriptFamilyFrame(CommonCode::getInstance()->Language, totalFrames()));
}

DecorativeClip::DecorativeClip() {
  setMouseEnabled(false);
  setMouseChildren(false);
}

void registerLanguageClips(rt::ClassRegistry& registry) {
  using S = LanguageFrameClip::Source;
  using T = LanguageFrameClip::Transparency;
  // The Shown clips never pick a language themselves and stay on frame 1 until showLanguage is
  // called.
  LanguageFrameClip::registerAs(registry, "LanguageFrames", S::Shown, T::None);
  LanguageFrameClip::registerAs(registry, "LanguageClip", S::Library, T::None);
  LanguageFrameClip::registerAs(registry, "LanguageClipTransparent", S::Library, T::Full);
  LanguageFrameClip::registerAs(registry, "LanguageClipSelfTransparent", S::Library, T::Self);
  LanguageFrameClip::registerAs(registry, "LanguageClipFollowingShell", S::LibraryShell, T::None);
  LanguageFrameClip::registerAs(registry, "DesignLanguageClip", S::DisplayRoot, T::None);
  LanguageFrameClip::registerAs(registry, "DesignLanguageClipTransparent", S::DisplayRoot, T::Full);
  registry.add<ScriptFamilyClip>("ScriptFamilyClip");
  registry.add<DecorativeClip>("DecorativeClip");
}

}  // namespace cl_ui
