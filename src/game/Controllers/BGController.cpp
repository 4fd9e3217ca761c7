#include "game/Controllers/BGController.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/ui/ui_system.hpp"

namespace ls::game {

void BGController::Awake() {
  Singleton<BGController>::Awake();
  canvas = Handle<Canvas>(gameObject().GetComponent<Canvas>());
}

SpriteRef BGController::GenerateSpriteList(const std::vector<SpriteRef>& source,
                                           const SpriteRef& lastSprite) {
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
  CoverScreen(*image);
  engine().trace().Event("background",
                         {{"type", typeBG}, {"sprite", image->sprite ? image->sprite->name : ""}});
}

void BGController::CoverScreen(Image& image) const {
  const Canvas* c = canvas.Get();
  const UiSystem* ui = engine().GetSystem<UiSystem>();
  RectTransform* rt = image.rectTransform();
  if (c == nullptr || ui == nullptr || rt == nullptr) return;
  const Vec2 view = ui->screenSize() / c->scaleFactor();  // the canvas's size in its units
  const Vec2 size = rt->rect().size();
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  // The pictures are drawn tall enough for 9:21 (their middle 1920 rows are the 9:16 screen), so
  // this only acts for a screen taller or wider than that: the picture grows about its centre, as
  // little as covers, and keeps its shape.
  const float k = std::max(view.x / size.x, view.y / size.y);
  if (k <= 1.0f) return;
  rt->SetSizeWithCurrentAnchors(0, size.x * k);
  rt->SetSizeWithCurrentAnchors(1, size.y * k);
}

void BGController::ChangeRenderMode(bool camera) {
  if (Canvas* c = canvas.Get())
    c->set_renderMode(camera ? RenderMode::ScreenSpaceCamera : RenderMode::WorldSpace);
}

}  // namespace ls::game
