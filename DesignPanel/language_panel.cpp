/*
 * Fills a language panel and applies the player's choice to the shell. LanguageSelect has to run
 * first, since it builds the id array that select indexes and wires the clicks. A click goes
 * through selectLanguageFun, which reads the number from the button's name, to select. That writes
 * the shell's fields and record keys if a shell is found among the ancestors, and in either case
 * moves the mark and switches the texts.
 */
#include "DesignPanel/language_panel.h"

#include <charconv>

#include "CL_UI/language_frames.h"
#include "CL_UI/language_table.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "shell/game_shell.h"

namespace design_panel {

namespace {

constexpr int kButtons = static_cast<int>(cl_ui::kLanguageCount);

std::string buttonName(int n) { return "l" + std::to_string(n); }

// The n of a button named `l<n>`, or 0.
int buttonNumber(std::string_view name) {
  int n = 0;
  if (name.size() < 2) return 0;
  auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
  // The number must fill the rest of the name and lie in range: l12 gives 12, while l12x, l0 and
  // l-3 give 0.
  if (error != std::errc() || end != name.data() + name.size() || n < 1 || n > kButtons) return 0;
  return n;
}

// A language clip shown in the language of the id.
void showLanguage(const std::shared_ptr<rt::DisplayObject>& clip, const std::string& id) {
  // A missing clip, or one of another class, fails the cast and is left as it is.
  if (auto frames = std::dynamic_pointer_cast<cl_ui::LanguageFrameClip>(clip)) frames->showLanguage(id);
}

}  // namespace

LanguagePanel::LanguagePanel() { registerOperations(*this, handlers); }

shell::GameShell* LanguagePanel::shellRoot() const {
  // The main timeline: the stage holds it, so it is the nearest ancestor
  // that is the shell.
  for (rt::DisplayObject* at = parent(); at; at = at->parent())
    if (auto* g = dynamic_cast<shell::GameShell*>(at)) return g;
  return nullptr;
}

std::shared_ptr<rt::MovieClip> LanguagePanel::button(int n) const {
  return child<rt::MovieClip>(buttonName(n));
}

void LanguagePanel::LanguageSelect() {
  stop();
  // 1.
  LanguageArray.assign(1, "");
  // The assign above dropped earlier entries, so running this again does not append the ids twice.
  for (int n = 1; n <= kButtons; ++n) LanguageArray.emplace_back(cl_ui::languageId(n));
  // 2.
  for (int n = 1; n <= kButtons; ++n) {
    auto b = button(n);
    if (!b) {
      rt::log::warn("the language panel has no button " + buttonName(n));
      continue;
    }
    b->gotoAndStop(1);
    showLanguage(rt::partOf(b.get(), "txt"), LanguageArray[static_cast<std::size_t>(n)]);
    b->addEventListener(rt::events::click,
                        Listener::method(this, &LanguagePanel::selectLanguageFun));
  }
  // 3.
  shell::GameShell* g = shellRoot();
  const std::string langstr = g ? g->Langstr : std::string();
  // Putting the l in front lets buttonNumber check the saved text: "7" marks l7, and text that is
  // no number falls back to l1.
  int marked = langstr.empty() ? 1 : buttonNumber("l" + langstr);
  if (marked == 0) marked = 1;  // a saved number that names no button
  if (auto b = button(marked)) b->gotoAndStop(2);
  showTexts(g ? g->Language : std::string(cl_ui::languageId(1)));
}

void LanguagePanel::selectLanguageFun(rt::Event& event) {
  const rt::DisplayObject* pressed = event.currentTarget();
  const int n = pressed ? buttonNumber(pressed->name()) : 0;
  if (n == 0) return;
  select(n);
}

void LanguagePanel::select(int n) {
  // Before LanguageSelect has run the array is empty and the choice is ignored. A negative n
  // becomes a huge index and is refused too.
  if (LanguageArray.size() <= static_cast<std::size_t>(n)) return;
  const std::string& id = LanguageArray[static_cast<std::size_t>(n)];
  if (shell::GameShell* g = shellRoot()) {
    // 2. to 4.
    g->strlanguageno = n;
    // keep is given only a key, so the field must hold its new value before the call.
    g->keep<shell::saved::Key::strlanguageno>();
    g->Langstr = std::to_string(n);
    g->Language = id;
    g->keep<shell::saved::Key::Language>();
    g->keep<shell::saved::Key::Langstr>();
    g->str3 = n;
    g->keep<shell::saved::Key::Langstr>();
    g->keep<shell::saved::Key::str3>();
    // 5. and 6. (no level state: nothing is written)
    g->btnSoundFun();
    g->storeData1();
  }
  // 7.
  resetFrames();
  // The earlier choice is not remembered, which is why all buttons are reset before this one is
  // marked.
  if (auto b = button(n)) b->gotoAndStop(2);
  // 8.
  showTexts(id);
}

void LanguagePanel::resetFrames() {
  for (int n = 1; n <= kButtons; ++n)
    if (auto b = button(n)) b->gotoAndStop(1);
}

void LanguagePanel::showTexts(const std::string& id) {
  showLanguage(child<rt::DisplayObject>("lang_btn"), id);
  showLanguage(child<rt::DisplayObject>("_atext"), id);
  showLanguage(rt::pathOf(this, "Titlecontinue.txt1"), id);
}

}  // namespace design_panel
