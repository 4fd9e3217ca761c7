#include "game/Controllers/BGController.hpp"

namespace ls::game {

void BGController::Awake() {
  Singleton<BGController>::Awake();
  canvas = Handle<Canvas>(gameObject().GetComponent<Canvas>());
}

SpriteRef BGController::GenerateSpriteList(const std::vector<SpriteRef>& source, const SpriteRef& lastSprite) {
  if (source.empty()) return lastSprite;
  const int n = static_cast<int>(source.size());
  int index = 0;
  SpriteRef drawn;
  for (int draws = 0; draws < 10; ++draws) {
    index = engine().random().Range(0, n);
    drawn = source[static_cast<size_t>(index)];
    if (drawn != lastSprite) return drawn;
  }
  return source[static_cast<size_t>((index + 1) % n)];
}

void BGController::SetBG(int typeBG) {
  Image* image = bg.Get();
  if (image == nullptr) return;
  if (typeBG == 0) {
    image->sprite = GenerateSpriteList(bgMain, lastBgMain);
    lastBgMain = image->sprite;
  } else if (typeBG == 1) {
    image->sprite = GenerateSpriteList(bgGameplay, lastBgGameplay);
    lastBgGameplay = image->sprite;
  }
  image->SetNativeSize();
  engine().trace().Event("background", {{"type", typeBG}, {"sprite", image->sprite ? image->sprite->name : ""}});
}

void BGController::ChangeRenderMode(bool camera) {
  if (Canvas* c = canvas.Get()) c->set_renderMode(camera ? RenderMode::ScreenSpaceCamera : RenderMode::WorldSpace);
}

}  // namespace ls::game
