// The notice that progress cannot be saved: a small panel at the top of the
// screen, in the current language, that the shell core shows the first time
// in a run a save point cannot write its file (a full disk) and that goes
// after kSaveNoticeMs.
#pragma once

#include "runtime/display/container.h"

namespace shell {

class GameShell;

// The notice's instance name, and that of its text field.
inline constexpr const char* kSaveNoticeName = "unsavedNotice";
inline constexpr const char* kSaveNoticeTextName = "txt";
// How long the notice stays.
inline constexpr double kSaveNoticeMs = 6000;

// Places the notice on top of the shell with the caption "notSaved" of the
// language column (english for a column the table has not) and removes it
// kSaveNoticeMs later.
void showSaveFailureNotice(GameShell& shell, int languageColumn);

}  // namespace shell
