// Language sheets: each level's text table, read from the packaged data.
#pragma once

#include "shell/part.h"

namespace shell {

class LanguageSheetsPart : public shell::ShellPart<LanguageSheetsPart> {
 public:
};

}  // namespace shell
