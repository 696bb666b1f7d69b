// Display objects made from content symbols, for symbol resolvers.
//
// A resolver that finds a symbol either makes an instance of the symbol's
// registered class and gives it the symbol's content with applySymbol, or
// lets makeDisplayObject make the runtime's own class for the symbol's kind:
// a MovieClip for a clip, a Container for a container, a TextField, a Shape
// or a Bitmap. Either way a symbol with a linkage class name gives the object
// that className; otherwise the object keeps its own.
#pragma once

#include <memory>

#include "runtime/content/symbols.h"
#include "runtime/display/display_object.h"

namespace rt {

// Null for symbols that are not display symbols (sounds, plain objects).
std::shared_ptr<DisplayObject> makeDisplayObject(std::shared_ptr<const content::SymbolDef> symbol,
                                                 std::shared_ptr<content::SymbolResolver> resolver);

// Gives an object made for the symbol the symbol's content. False (with a
// message on the log) when the object's kind does not fit the symbol's, e.g.
// a text symbol given to a clip.
bool applySymbol(DisplayObject& object, std::shared_ptr<const content::SymbolDef> symbol,
                 std::shared_ptr<content::SymbolResolver> resolver);

}  // namespace rt
