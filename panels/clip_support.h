// What the main movie's scripted clips share: the hub reached as the root of
// the display tree (or as the parent of a clip placed on the shell's
// timeline), press and click wiring of a named child, and the sound cues.
#pragma once

#include <string>
#include <string_view>

#include "runtime/display/display_object.h"
#include "runtime/display/movie_clip.h"

namespace shell {
class GameShell;
}

namespace panels {

// The hub above the clip: its root when that is the shell, else its parent;
// null when the clip is not below a shell.
shell::GameShell* hubOf(const rt::DisplayObject& clip);

// Registers listener for the pointer going down (press) or for a click on the
// part of `owner` at `path`; a missing part is said at debug level.
void onPress(const rt::DisplayObject& owner, std::string_view path, const rt::DisplayObject::Listener& listener);
void onClick(const rt::DisplayObject& owner, std::string_view path, const rt::DisplayObject::Listener& listener);

// Plays the effect class through the hub's Playsound (silent while effects
// are off, or when the clip is not below a shell).
void playCue(const rt::DisplayObject& clip, const std::string& soundClass);
// The click sound.
void clickCue(const rt::DisplayObject& clip);

// Stops the language text clip at `path` below owner on the frame labelled
// with the hub's Language.
void showLanguage(const rt::DisplayObject& owner, std::string_view path);
void showLanguage(rt::MovieClip& clip);

}  // namespace panels
