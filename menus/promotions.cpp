/*
 * Turns remote text and downloaded package bytes into values and movies that the menus can use,
 * and refuses what falls outside fixed limits. The value readers answer a refusal with zero, an
 * empty text or an empty optional, so a caller needs no separate error path. Package bytes pass
 * packageProblem() on the way into storage and again on the way out, before they load into a class
 * domain with a registry of its own. ExitPromotionRoot, one of the classes in that registry,
 * collects its texts once its content is ready and later ties its tiles to the callbacks handed to
 * it.
 */
#include "menus/promotions.h"

#include <algorithm>
#include <cctype>

#include "CL_UI/language_frames.h"
#include "menus/exit_promotion_root.h"
#include "platform/http/loader.h"
#include "platform/storage/storage.h"
#include "runtime/content/class_domain.h"
#include "runtime/content/class_registry.h"
#include "runtime/content/package.h"
#include "runtime/core/log.h"
#include "runtime/display/container.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/text_field.h"
#include "runtime/value/xml.h"
#include "shell/environment.h"

namespace menus::promo {

std::int32_t remoteCount(std::string_view text) {
  // Seven digits are enough for the limit of 1000000 and keep n at 9999999 at most, so the sum
  // below cannot overflow. Leading zeros count too: "00000012" has eight characters and reads as
  // 0.
  if (text.empty() || text.size() > 7) return 0;
  std::int32_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  // A number above the limit becomes 0 instead of being clamped: "1000000" stands, "1000001" gives
  // 0.
  return n <= kMaxRemoteCount ? n : 0;
}

std::string remoteVersion(std::string_view text) {
  // A text that is too long is refused whole; cut short, it would read as a different version.
  if (text.empty() || text.size() > kMaxVersionText) return {};
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '.')) return {};
  return std::string(text);
}

std::string remoteText(std::string_view text) {
  // Nothing is truncated: 256 bytes pass unchanged, 257 give the empty text. The limit counts
  // bytes, not characters.
  return text.size() <= kMaxRemoteText ? std::string(text) : std::string();
}

std::string attributeOf(const rt::Value& root, std::string_view element, std::string_view attribute) {
  // Each step down may find nothing and then ends in the empty text, so a caller cannot tell a
  // missing element from an empty attribute.
  rt::ObjectRef object = root.object();
  if (!object) return {};
  const rt::Value* child = object->find(std::string(element));
  if (child == nullptr) return {};
  rt::ObjectRef attributes = child->object();
  if (!attributes) return {};
  // For element "NewGame" and attribute "link" this looks up the member "@link" of the child
  // "NewGame".
  const rt::Value* value = attributes->find("@" + std::string(attribute));
  if (value == nullptr) return {};
  const auto text = value->getText();
  return text ? std::string(*text) : std::string();
}

std::optional<rt::Value> remoteRoot(std::string_view text) {
  // The size is tested before the parser runs, so an oversized text costs no parsing. The test
  // also covers text that did not come through fetchRemoteText().
  if (text.size() > kMaxRemoteXmlBytes) return std::nullopt;
  std::optional<rt::xml::Document> parsed = rt::xml::parseDocument(text);
  // attributeOf() walks the members of an object, so a root of another kind is of no use to the
  // callers.
  if (!parsed || !parsed->root.isObject()) return std::nullopt;
  return parsed->root;
}

void fetchRemoteText(const std::string& url, rt::OwnerId owner, std::function<void(const std::string&)> done,
                     std::function<void()> failed) {
  plat::LoadCallbacks callbacks;
  // `done` is called without a test and so must be given; `failed` may be empty and is tested
  // before its call.
  callbacks.onComplete = [done = std::move(done)](const plat::LoadedData& data) { done(data.text); };
  callbacks.onError = [failed = std::move(failed)](const std::string&) {
    if (failed) failed();
  };
  plat::LoadRequest request{url, plat::LoadKind::Text};
  request.maxBytes = kMaxRemoteXmlBytes;
  shell::Environment::current().loader->load(request, std::move(callbacks), owner);
}

bool isWebLink(std::string_view url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme(url.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return (scheme == "http" || scheme == "https") && url.compare(colon, 3, "://") == 0;
}

rt::ClassRegistry& promotionRegistry() {
  // Built on the first call and never deleted, so the loaders and domains that refer to it can
  // rely on it until the program ends.
  static rt::ClassRegistry* registry = [] {
    auto* r = new rt::ClassRegistry();
    // The display classes: a promotion's texts in every language.
    cl_ui::LanguageFrameClip::registerAs(*r, "LanguageFrames", cl_ui::LanguageFrameClip::Source::Shown,
                                         cl_ui::LanguageFrameClip::Transparency::None);
    // The promotion roots.
    r->add<ExitPromotionRoot>(ExitPromotionRoot::kBehaviour);
    return r;
  }();
  return *registry;
}

std::shared_ptr<rt::ClassDomain> newPromotionDomain(const std::string& name) {
  // The root domain is made once and shared; each call adds a separate domain under it for one
  // package.
  static std::shared_ptr<rt::ClassDomain> root = rt::ClassDomain::createGlobal("promotions", promotionRegistry());
  return rt::ClassDomain::create(name, root);
}

std::shared_ptr<rt::MovieLoader> newPromotionLoader() {
  shell::Environment& env = shell::Environment::current();
  rt::MovieLoader::Options options;
  options.registry = &promotionRegistry();
  return std::make_shared<rt::MovieLoader>(*env.loop, env.dataDir, options);
}

std::optional<std::string> packageProblem(const rt::Bytes& bytes, const std::string& name) {
  // The checks run from cheap to costly: size first, then the parse, then the class names, which
  // need the parsed package.
  if (bytes.empty()) return std::string("it is empty");
  if (bytes.size() > kMaxPackageBytes) return std::string("it is larger than a promotion may be");
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  rt::content::ParseResult parsed = rt::content::parsePackage(text, name);
  if (!parsed.package) return "it is not a content package: " + parsed.firstError();
  const std::vector<rt::content::Diagnostic> classes = rt::checkBehaviours(*parsed.package, promotionRegistry());
  if (!classes.empty()) return "it names what a promotion may not: " + classes.front().text();
  return std::nullopt;
}

bool loadStoredPromotion(rt::MovieLoader& loader, const std::string& name) {
  plat::Storage& storage = *shell::Environment::current().storage;
  // A file that is not there returns without a log line; the failures below are logged.
  if (!storage.exists(name)) return false;
  plat::ReadResult read = storage.read(name);
  if (!read.ok()) {
    rt::log::warn("promotion: the stored " + name + " cannot be read: " + read.message);
    return false;
  }
  // The bytes were checked before they were written, but the file may have changed in storage
  // since then.
  if (std::optional<std::string> problem = packageProblem(read.bytes, name)) {
    rt::log::warn("promotion: the stored " + name + " is not loaded: " + *problem);
    return false;
  }
  loader.loadBytes(read.bytes, newPromotionDomain(name), name);
  return true;
}

bool storePromotion(const rt::Bytes& bytes, const std::string& name) {
  // The check comes before the write, so a refused download does not replace a promotion stored
  // earlier.
  if (std::optional<std::string> problem = packageProblem(bytes, name)) {
    rt::log::warn("promotion: the download of " + name + " is not stored: " + *problem);
    return false;
  }
  plat::StorageResult written = shell::Environment::current().storage->write(name, bytes);
  if (!written.ok()) {
    rt::log::warn("promotion: the download of " + name + " could not be stored: " + written.message);
    return false;
  }
  return true;
}

}  // namespace menus::promo

namespace menus {

namespace {

// A missing object and one that is not a text field both give the empty text, since the cast of
// either is null.
std::string textOf(const std::shared_ptr<rt::DisplayObject>& object) {
  auto field = std::dynamic_pointer_cast<rt::TextField>(object);
  return field ? field->text() : std::string();
}

}  // namespace

void ExitPromotionRoot::onContentReady() {
  rt::MovieClip::onContentReady();
  members().set("newGameName", rt::Value(textOf(rt::partOf(this, "newGameName"))));
  for (const char* list : {"RecomondedGame_Name", "TrendingGameGame_Name", "LatestGameGame_Name"}) {
    // The list is made before the holder is looked for, so a missing holder leaves an empty list
    // under its name. Children that are not text fields are skipped and take no index.
    rt::ListRef names = rt::makeList();
    if (auto holder = std::dynamic_pointer_cast<rt::Container>(rt::partOf(this, list)))
      for (const auto& child : holder->children())
        if (auto field = std::dynamic_pointer_cast<rt::TextField>(child)) names->push(rt::Value(field->text()));
    members().set(list, rt::Value(names));
  }
}

void ExitPromotionRoot::getAccessToPromotion(ExitPromotionAccess access, std::string packageId) {
  // The callbacks must be in the member before the table below takes their addresses, because the
  // listeners keep those addresses after this call returns.
  access_ = std::move(access);
  packageId_ = std::move(packageId);
  const std::pair<const char*, std::function<void(const std::string&)>*> tiles[] = {
      {"newrelease", &access_.newRelease},
      {"recommended", &access_.recommended},
      {"trending", &access_.trending},
      {"latest", &access_.latest}};
  for (const auto& [tile, callback] : tiles) tilePressed(tile, *callback);
}

// `callback` must be a member of access_, not a temporary: the listener stores a pointer to it and
// follows that pointer at each press.
void ExitPromotionRoot::tilePressed(const char* tile, const std::function<void(const std::string&)>& callback) {
  std::shared_ptr<rt::DisplayObject> button = rt::partOf(this, tile);
  if (!button || !callback) return;
  // The button holds the listener, so a shared pointer captured in it would keep the button alive
  // through itself.
  std::weak_ptr<rt::DisplayObject> weak = button;
  const std::function<void(const std::string&)>* target = &callback;
  button->addEventListener(rt::events::press, Listener::keyed(this, std::string("tile:") + tile, [weak, target](rt::Event&) {
    // The link is read from the tile's "link" text at the moment of the press, not when the
    // listener is added.
    if (auto pressed = weak.lock()) (*target)(textOf(rt::partOf(pressed.get(), "link")));
  }));
}

}  // namespace menus
