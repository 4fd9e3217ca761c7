// Choices: how the built-in player answers a choice between a free and an advert-locked option
// (--choices free|paid|mixed). Shared by the command line and the player.
#pragma once

namespace ls::autoplay {

enum class Choices { Free, Paid, Mixed };

// "free", "paid" or "mixed", as the command line spells them.
inline const char* ChoicesName(Choices c) {
  switch (c) {
    case Choices::Free:
      return "free";
    case Choices::Paid:
      return "paid";
    case Choices::Mixed:
      return "mixed";
  }
  return "free";
}

}  // namespace ls::autoplay
