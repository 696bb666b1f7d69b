#include "economy/economy_part.h"

#include "shell/transient_fields.h"

namespace economy {

EconomyPart::EconomyPart() {
  static const shell::TransientField rows[] = {
      shell::transientField("mcEarnCoins", &EconomyPart::mcEarnCoins),
  };
  shell::registerTransientFields(rows);
}

}  // namespace economy
