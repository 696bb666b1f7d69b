/*
 * Turns content symbols into display objects in two stages: choosing a class by the symbol's kind,
 * then filling the object from the symbol. makeDisplayObject does both and ends in applySymbol, so
 * a caller that brings its own object gets the same filling and the same checks. A mismatch
 * between object and symbol is logged in applySymbol and comes back from makeDisplayObject as
 * null.
 */
#include "runtime/display/factory.h"

#include "runtime/display/container.h"
#include "runtime/display/detail.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/shape.h"
#include "runtime/display/text_field.h"

namespace rt {

std::shared_ptr<DisplayObject> makeDisplayObject(std::shared_ptr<const content::SymbolDef> symbol,
                                                 std::shared_ptr<content::SymbolResolver> resolver) {
  if (!symbol || !symbol->isDisplay()) return nullptr;
  std::shared_ptr<DisplayObject> object;
  if (const content::ClipDef* clip = symbol->clip()) {
    if (clip->container)
      object = std::make_shared<Container>();
    else
      object = std::make_shared<MovieClip>();
  } else if (std::holds_alternative<content::TextDef>(symbol->body)) {
    object = std::make_shared<TextField>();
  } else if (std::holds_alternative<content::ShapeDef>(symbol->body)) {
    object = std::make_shared<Shape>();
  } else {
    // The last kind is not tested here: applySymbol looks for a bitmap body and refuses anything
    // else, which ends in null.
    object = std::make_shared<Bitmap>();
  }
  if (!applySymbol(*object, symbol, std::move(resolver))) return nullptr;
  return object;
}

bool applySymbol(DisplayObject& object, std::shared_ptr<const content::SymbolDef> symbol,
                 std::shared_ptr<content::SymbolResolver> resolver) {
  if (!symbol) return false;
  auto named = [&] {
    if (!symbol->className.empty()) object.setClassName(symbol->className);
    return true;
  };
  auto misfit = [&](const char* kind) {
    display_detail::report("symbol '" + symbol->name + "' is " + kind + " but " + object.describe() +
                           " cannot show one");
    return false;
  };
  if (const content::ClipDef* clip = symbol->clip()) {
    // A MovieClip is a Container too, so either class takes a clip symbol, whatever the
    // definition's container flag says.
    auto* container = dynamic_cast<Container*>(&object);
    if (!container) return misfit("a clip");
    named();
    // The pointer aims at the clip inside the symbol but shares the symbol's ownership, so the
    // whole symbol lives as long as this pointer is held.
    container->setDefinition(std::shared_ptr<const content::ClipDef>(symbol, clip), std::move(resolver));
    return true;
  }
  if (const auto* text = std::get_if<content::TextDef>(&symbol->body)) {
    auto* field = dynamic_cast<TextField*>(&object);
    if (!field) return misfit("a text field");
    field->applyDef(*text);
    return named();
  }
  if (const auto* shape = std::get_if<content::ShapeDef>(&symbol->body)) {
    auto* s = dynamic_cast<Shape*>(&object);
    if (!s) return misfit("a shape");
    s->setDef(*shape);
    return named();
  }
  if (const auto* bitmap = std::get_if<content::BitmapDef>(&symbol->body)) {
    auto* b = dynamic_cast<Bitmap*>(&object);
    if (!b) return misfit("a bitmap");
    b->setData(std::shared_ptr<const content::BitmapDef>(symbol, bitmap));
    return named();
  }
  return misfit("not a display symbol");
}

}  // namespace rt
