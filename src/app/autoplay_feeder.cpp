/*
 * Hands the autoplay settings to the engine through a callback that reads config by reference when
 * it runs, not when it is made.
 */
#include "app/autoplay_feeder.hpp"

#include "app/app_config.hpp"
#include "autoplay/auto_player.hpp"

namespace ls::app {

std::function<void(Engine&)> AutoplayFeeder(const AppConfig& config) {
  return [&config](Engine& engine) {
    if (config.autoplay <= 0) return;
    autoplay::AutoplayOptions play;
    play.levels = config.autoplay;
    play.choices = config.choices;
    autoplay::AddAutoPlayer(engine, play);
  };
}

}  // namespace ls::app
